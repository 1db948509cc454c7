/*
 * Builds a table of all 128 MIDI note names on the first call and answers each lookup from it. A
 * number outside 0..127 gets empty text.
 */
#include "NoteNames.h"

#include <array>
#include <cstdlib>

juce::String noteName (int noteNumber)
{
    static const std::array<juce::String, 128> names = []
    {
        static const char* const pitchClasses[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
        // Each name written out in place and made a string once ("C#-1" .. "G9").
        std::array<juce::String, 128> table;
        for (int n = 0; n < 128; ++n)
        {
            char name[8] {};
            size_t length = 0;
            for (auto* c = pitchClasses[n % 12]; *c != 0; ++c)
                name[length++] = *c;
            const int octave = n / 12 - 1;
            if (octave < 0)
                name[length++] = '-';
            // Octaves run from -1 to 9, so the absolute value is always one digit. Note 0 gives 0
            // / 12 - 1 = -1, written as '-' then '1'.
            name[length++] = (char) ('0' + std::abs (octave));
            table[(size_t) n] = juce::String (name, length);
        }
        return table;
    }();

    if (noteNumber < 0 || noteNumber >= (int) names.size())
        return {};
    return names[(size_t) noteNumber];
}
