// The one note-name function the pages share.
#include "pages/NoteNames.h"

#include <gtest/gtest.h>

// Octaves count from -1, so the octave is note / 12 - 1: note 127 gives 127 / 12 - 1 = 9, and 127
// - 120 = 7 semitones gives G9.
TEST (NoteNames, NamesAtTheTellingNotes)
{
    struct Case { int note; const char* name; };
    const Case cases[] = {
        { 0, "C-1" }, { 1, "C#-1" }, { 11, "B-1" }, { 12, "C0" }, { 59, "B3" }, { 60, "C4" },
        { 61, "C#4" }, { 69, "A4" }, { 70, "A#4" }, { 120, "C9" }, { 126, "F#9" }, { 127, "G9" },
    };
    for (auto& c : cases)
        EXPECT_EQ (noteName (c.note), c.name) << "note " << c.note;
}

TEST (NoteNames, EveryNoteHasASharpNameAndTheOctaveOfItsTwelve)
{
    for (int n = 0; n < 128; ++n)
    {
        const auto name = noteName (n);
        EXPECT_FALSE (name.containsChar ('b')) << n << ": no flat names";
        // Note 61 gives 61 / 12 - 1 = 4 and so ends in 4; the lengths run from 2, as in C0, to 4,
        // as in C#-1.
        EXPECT_TRUE (name.endsWith (juce::String (n / 12 - 1))) << n << " " << name;
        EXPECT_GE (name.length(), 2) << n;
        EXPECT_LE (name.length(), 4) << n;
    }
}

TEST (NoteNames, NumbersOutsideTheMidiRangeHaveNoName)
{
    // Any number below 0 or above 127 gives the empty string.
    for (int n : { -129, -1, 128, 200, 255 })
        EXPECT_TRUE (noteName (n).isEmpty()) << n;
}
