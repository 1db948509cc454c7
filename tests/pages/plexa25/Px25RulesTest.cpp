// The Plexa 25 page's rules, checked with tables: pad addressing, switch polarities,
// value and option texts, note names, the 0 V octave limit, the tempo bytes, steps at
// every bound, drags and their dead zones, section names, the fresh record.
#include "pages/NoteNames.h"
#include "pages/plexa25/PX25_ValueRules.h"

#include <gtest/gtest.h>

namespace R = PX25Rules;
using R::Switch;

// A pad is selector - 1, plus 8 in bank 2. So selector 3 in bank 2 is pad 10: its note number lies
// at byte 13 + 10 = 23, and its CC number, channel and flag lie at 29 + 3 × 10 = 59, 60 and 61. In
// the note view every pad shares channel byte 11 and flag byte 12, so those stay the same even
// with no pad. A selector outside 1..8 yields -1 for the index and for every per-pad byte, which
// the page takes as nothing to write.
TEST (Px25Rules, PadAddressing)
{
    struct Case { int selector; bool bank; int pad; int noteNumber, noteChannel, noteFlag, ccNumber, ccChannel, ccFlag; };
    const Case cases[] = {
        { 3, false, 2, 15, 11, 12, 35, 36, 37 },
        { 3, true, 10, 23, 11, 12, 59, 60, 61 },  // PAD11
        { 8, true, 15, 28, 11, 12, 74, 75, 76 },  // PAD16
        { 1, false, 0, 13, 11, 12, 29, 30, 31 },
        { 0, false, -1, -1, 11, 12, -1, -1, -1 }, // no pad: nothing is written
        { 9, true, -1, -1, 11, 12, -1, -1, -1 },
    };
    for (auto& c : cases)
    {
        // The trace names selector and bank, because the rows carry no label of their own and
        // several share a selector.
        SCOPED_TRACE (juce::String (c.selector) + (c.bank ? " bank 2" : " bank 1"));
        EXPECT_EQ (R::padIndex (c.selector, c.bank), c.pad);
        EXPECT_EQ (R::padNumberByteFor (c.selector, c.bank, false), c.noteNumber);
        EXPECT_EQ (R::padChannelByteFor (c.selector, c.bank, false), c.noteChannel);
        EXPECT_EQ (R::padFlagByteFor (c.selector, c.bank, false), c.noteFlag);
        EXPECT_EQ (R::padNumberByteFor (c.selector, c.bank, true), c.ccNumber);
        EXPECT_EQ (R::padChannelByteFor (c.selector, c.bank, true), c.ccChannel);
        EXPECT_EQ (R::padFlagByteFor (c.selector, c.bank, true), c.ccFlag);
    }
}

TEST (Px25Rules, SwitchPolarities)
{
    // Each switch's byte holds the meaning of the side its knob stands on.
    struct Case { Switch s; int offByte, onByte; };
    // offByte is written when the knob stands on its off side and onByte on its on side. The
    // polarity differs from switch to switch: padAftertouch writes 1 when off, while padType
    // writes 0.
    const Case cases[] = {
        { Switch::padAftertouch, 1, 0 }, // "ON" | "OFF"
        { Switch::padType, 0, 1 },       // "Gate" | "Toggle"
        { Switch::transportMode, 1, 0 }, // "MMC" | "CC"
        { Switch::transportType, 0, 1 }, // "Gate" | "Toggle"
        { Switch::touchMode, 0, 1 },     // "Pitch Bend" | "CC"
        { Switch::retrigger, 1, 0 },     // "ON" | "OFF"
        { Switch::clockSource, 0, 1 },   // "Internal" | "USB"
        { Switch::midiThru, 1, 0 },      // "ON" | "OFF"
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE ((int) c.s);
        EXPECT_EQ (R::switchByte (c.s, false), c.offByte);
        EXPECT_EQ (R::switchByte (c.s, true), c.onByte);
        EXPECT_EQ (R::switchStateFor (c.s, c.offByte), std::optional<bool> (false));
        EXPECT_EQ (R::switchStateFor (c.s, c.onByte), std::optional<bool> (true));
        // Only the two bytes a switch writes map back to a side. Any other byte, such as 2 or 255,
        // gives an empty optional rather than off or on.
        EXPECT_FALSE (R::switchStateFor (c.s, 2).has_value());
        EXPECT_FALSE (R::switchStateFor (c.s, 255).has_value());
    }
}

TEST (Px25Rules, ValueAndOptionTextsAtBothEnds)
{
    struct Case { const char* label; int value; bool bank; const char* text; };
    // The bank flag shifts pad names by 8, so PAD_Pad_font 1 reads PAD9 in bank 2. Two lists read
    // as offsets: CV__chfont2 shows value - 2 (0 is -2, 10 is 8), and Arpegglo_Numberfont shows
    // value + 50 with 0 as OFF (25 is 75).
    const Case cases[] = {
        { "Controller_channel_chfont", 0, false, "Omni" },
        { "Controller_channel_chfont", 16, false, "16" },
        { "keyboard_Scale_font", 1, false, "OFF" },
        { "keyboard_Scale_font", 15, false, "Hungarian Minor" },
        { "PAD_Pad_font", 1, false, "PAD1" },
        { "PAD_Pad_font", 8, false, "PAD8" },
        { "PAD_Pad_font", 1, true, "PAD9" },
        { "PAD_Pad_font", 8, true, "PAD16" },
        { "Controller_Scalefont", 1, false, "OFF" },
        { "Controller_Scalefont", 3, false, "30min" },
        { "Controller_Scalefont", 4, false, "60min" },
        { "CV_Scalefont2", 1, false, "Mod Touch Strip" },
        { "CV_Scalefont2", 6, false, "Encoder K4" },
        { "CV_Scalefont1", 1, false, "5V" },
        { "CV_Scalefont1", 6, false, "10V" },
        { "CV_Scalefont", 2, false, "High" },
        { "CV_Scalefont", 3, false, "Last" },
        { "CV__chfont1", 0, false, "C" },
        { "CV__chfont1", 11, false, "B" },
        { "CV__chfont2", 0, false, "-2" },
        { "CV__chfont2", 2, false, "0" },
        { "CV__chfont2", 10, false, "8" },
        { "Arpegglo_Scalefont", 1, false, "0rder" },
        { "Arpegglo_Scalefont", 5, false, "Random" },
        { "Arpegglo_Scalefont1", 4, false, "4 Oct" },
        { "Arpegglo_Scalefont2", 1, false, "1/4" },
        { "Arpegglo_Scalefont2", 8, false, "1/32T" },
        { "transport_Scalefont", 1, false, "Record" },
        { "transport_Scalefont2", 5, false, "Fast Forward" },
        { "Arpegglo_Numberfont", 0, false, "OFF" },
        { "Arpegglo_Numberfont", 1, false, "51" },
        { "Arpegglo_Numberfont", 25, false, "75" },
    };
    // value_or turns a missing text into (none), so a failure prints a readable mismatch instead
    // of an empty optional.
    for (auto& c : cases)
        EXPECT_EQ (R::listText (c.label, c.value, c.bank).value_or ("(none)"), c.text) << c.label << " " << c.value;

    // Values a list has no entry for leave the label's text; other labels have no list.
    const std::pair<const char*, int> none[] = { { "keyboard_Scale_font", 0 }, { "transport_Scalefont", 0 },
                                                 { "Arpegglo_Numberfont", 26 }, { "CV__chfont2", 11 },
                                                 { "Controller_channel_chfont", 17 }, { "PAD_Pad_font", 0 },
                                                 { "PAD_Number_font", 5 } };
    // Each value sits just outside a list: 0 below lists that start at 1, and 26, 11 and 17 above
    // their last entries. PAD_Number_font has no list at all, so in each case the label keeps its
    // own text.
    for (auto& [label, value] : none)
        EXPECT_FALSE (R::listText (label, value).has_value()) << label << " " << value;
}

TEST (Px25Rules, NumberTextsAndNoteNames)
{
    const auto& c = R::controls();
    // With the note-view flag set, pad numbers read as note names with 0 as C-1, so 60 is C4 and
    // 127 is G9. With the flag clear, the same 60 reads as a plain number.
    EXPECT_EQ (R::valueText (c[R::padNumber], 0, true), "C-1");
    EXPECT_EQ (R::valueText (c[R::padNumber], 1, true), "C#-1");
    EXPECT_EQ (R::valueText (c[R::padNumber], 60, true), "C4");
    EXPECT_EQ (R::valueText (c[R::padNumber], 127, true), "G9");
    EXPECT_EQ (R::valueText (c[R::padNumber], 60, false), "60") << "the CC view shows the number";
    // pitchBendRange shows value + 1 (0 is 1, 23 is 24), inputChannel shows 0 as Omni, and tempo
    // shows its value unchanged.
    EXPECT_EQ (R::valueText (c[R::pitchBendRange], 0), "1");
    EXPECT_EQ (R::valueText (c[R::pitchBendRange], 23), "24");
    EXPECT_EQ (R::valueText (c[R::inputChannel], 0), "Omni");
    EXPECT_EQ (R::valueText (c[R::inputChannel], 5), "5");
    EXPECT_EQ (R::valueText (c[R::tempo], 300), "300");
}

TEST (Px25Rules, ZeroVoltOctaveLimit)
{
    // The top drops from 10 to 9 between notes 7 and 8; rows 0 and 11 check the two ends.
    const std::pair<int, int> cases[] = { { 0, 10 }, { 7, 10 }, { 8, 9 }, { 11, 9 } };
    for (auto& [note, top] : cases)
        EXPECT_EQ (R::zeroVoltOctaveMaximum (note), top) << note;
}

TEST (Px25Rules, TempoBytes)
{
    struct Case { int tempo; int low, high; };
    // The low byte carries tempo mod 128 and the high byte tempo / 128. So 128 becomes 0 and 1,
    // and 300 = 2 × 128 + 44 becomes 44 and 2; tempoFromBytes must rebuild each tempo.
    const Case cases[] = { { 30, 30, 0 }, { 32, 32, 0 }, { 127, 127, 0 }, { 128, 0, 1 }, { 300, 44, 2 } };
    for (auto& c : cases)
    {
        const auto b = R::tempoBytes (c.tempo);
        EXPECT_EQ (b.low, c.low) << c.tempo;
        EXPECT_EQ (b.high, c.high) << c.tempo;
        EXPECT_EQ (R::tempoFromBytes (b.low, b.high), c.tempo);
    }
}

TEST (Px25Rules, StepsAtEveryBound)
{
    using O = R::Step::Outcome;
    using D = R::Direction;
    struct Case { int control; int value; D direction; O outcome; int result; };
    // Each row steps once. atBound keeps a value already at its minimum or maximum, and moved
    // gives the next value. beyond marks a value below the range (scale 0): lowering leaves it
    // unchanged, while raising brings it to 1. inputChannel can reach 0, its Omni, but
    // keyboardChannel stops at 1.
    const Case cases[] = {
        { R::keyboardChannel, 16, D::raise, O::atBound, 16 },
        { R::keyboardChannel, 1, D::lower, O::atBound, 1 },
        { R::keyboardChannel, 5, D::raise, O::moved, 6 },
        { R::inputChannel, 1, D::lower, O::moved, 0 },
        { R::inputChannel, 0, D::lower, O::atBound, 0 },
        { R::autoShutdown, 4, D::raise, O::atBound, 4 },
        { R::autoShutdown, 1, D::lower, O::atBound, 1 },
        { R::scale, 0, D::lower, O::beyond, 0 },   // waiting to be pushed back to 1
        { R::scale, 0, D::raise, O::moved, 1 },
        { R::pitchBendRange, 23, D::raise, O::atBound, 23 },
        { R::pitchBendRange, 0, D::lower, O::atBound, 0 },
        { R::tempo, 300, D::raise, O::atBound, 300 },
        { R::tempo, 30, D::lower, O::atBound, 30 },
        { R::arpScale0 + 1, 4, D::raise, O::atBound, 4 },
        { R::transportCommand0, 1, D::lower, O::atBound, 1 },
        { R::swing, 0, D::lower, O::atBound, 0 },
        { R::padNumber, 0, D::lower, O::atBound, 0 },
        { R::padNumber, 127, D::raise, O::atBound, 127 },
    };
    for (auto& c : cases)
    {
        const auto& info = R::controls()[(size_t) c.control];
        // The third argument is the upper limit for the step; here it is each control's own
        // maximum.
        const auto s = R::step (info, c.value, info.maximum, c.direction);
        EXPECT_EQ (s.outcome, c.outcome) << info.labelName << " " << c.value;
        EXPECT_EQ (s.knobValue, c.result) << info.labelName << " " << c.value;
    }
    // The 0 V octave's top follows its dial's maximum.
    const auto& octave = R::controls()[R::zeroVoltOctave];
    // For the 0 V octave the limit is passed in. With 9 the raise stops, and with 10 the same
    // value 9 moves to 10, matching the 9-or-10 top that zeroVoltOctaveMaximum gives by note.
    EXPECT_EQ (R::step (octave, 9, 9, R::Direction::raise).outcome, O::atBound);
    EXPECT_EQ (R::step (octave, 9, 10, R::Direction::raise).knobValue, 10);
}

TEST (Px25Rules, DragsNeedMoreThanTheDeadZone)
{
    const auto& channel = R::controls()[R::keyboardChannel];   // 5 px
    const auto& number = R::controls()[R::knobNumber0];        // 0 px
    const auto& command = R::controls()[R::transportCommand0]; // 10 px
    using M = R::DragMove;
    // Starting from y 100, a drag lowers only when it goes down by more than the control's dead
    // zone. 106 is 6 px down, past 5, while 105 equals the zone and does nothing; 94 is 6 px up
    // and raises. A zone of 0 reacts to half a pixel, and the command's 10 px zone needs 111.
    EXPECT_EQ (R::dragMove (channel, 10.0f, 106.0f, 100, 1000), M::lower);
    EXPECT_EQ (R::dragMove (channel, 10.0f, 105.0f, 100, 1000), M::none);
    EXPECT_EQ (R::dragMove (channel, 10.0f, 94.0f, 100, 1000), M::raise);
    EXPECT_EQ (R::dragMove (number, 10.0f, 100.5f, 100, 1000), M::lower);
    EXPECT_EQ (R::dragMove (command, 10.0f, 110.0f, 100, 1000), M::none);
    EXPECT_EQ (R::dragMove (command, 10.0f, 111.0f, 100, 1000), M::lower);
    // Only inside the band 0 < x < width / 20.
    EXPECT_EQ (R::dragMove (channel, 0.0f, 120.0f, 100, 1000), M::none);
    // With width 1000 the band is 0 < x < 50, so x 0 and x 50 are refused and x 49 is accepted,
    // all with the same 20 px drop.
    EXPECT_EQ (R::dragMove (channel, 50.0f, 120.0f, 100, 1000), M::none);
    EXPECT_EQ (R::dragMove (channel, 49.0f, 120.0f, 100, 1000), M::lower);
}

TEST (Px25Rules, SectionNamesAndWheelScrolling)
{
    using S = R::Section;
    // Names are not mapped to sections by prefix alone. Controller_Scalefont and
    // Touch_NumberText127 begin like section names yet map to none, as does the empty name.
    const std::pair<const char*, S> cases[] = {
        { "key", S::keyboard },           { "key3", S::keyboard },         { "keyOff", S::keyboard },
        { "Knob_K1ch_chfont3", S::knobs }, { "KnobOn", S::knobs },          { "pad", S::pads },
        { "PAD_Pad_font", S::pads },      { "Transport_slider", S::transport }, { "transport_Scalefont2", S::transport },
        { "touch", S::touch },            { "Touch_Numberfont1", S::touch }, { "arp", S::arp },
        { "Arpegglo_Numberfont1", S::arp }, { "CV__chfont2", S::cv },       { "cv_slider", S::cv },
        { "Controller_channel_chfont", S::controller }, { "ControllerOff", S::controller },
        { "Controller_Scalefont", S::none }, { "Touch_NumberText127", S::none }, { "", S::none },
    };
    for (auto& [name, section] : cases)
        EXPECT_EQ (R::sectionOfName (name), section) << name;

    // The wheel over background pictures such as KnobOff scrolls the page; over a value label it
    // steps the value instead.
    EXPECT_TRUE (R::scrollsPage ("KnobOff"));
    EXPECT_TRUE (R::scrollsPage ("Controller"));
    EXPECT_FALSE (R::scrollsPage ("Knob_K1ch_chfont")) << "the wheel over a value label steps it";

    // A downward notch from the top sets the scroll position to 60. An upward notch from 0 gives
    // no view position, and from 60 it returns to 0 with the view set to 0.
    auto s = R::wheelScroll (-1.0f, 0, 0);
    EXPECT_EQ (s.scrollPosition, 60);
    s = R::wheelScroll (1.0f, 0, 0);
    EXPECT_FALSE (s.viewY.has_value()) << "up does nothing before the page was scrolled down";
    s = R::wheelScroll (1.0f, 60, 30);
    EXPECT_EQ (s.scrollPosition, 0);
    EXPECT_EQ (s.viewY, std::optional<int> (0));
}

TEST (Px25Rules, FreshRecordAgreesWithTheControls)
{
    // Sampled bytes of the fresh record must match what the controls start at. Byte 1, the
    // keyboard channel, is 1; byte 98 is 32; byte 120, auto shutdown, is 1, which reads OFF in its
    // list.
    const auto r = R::initialRecord();
    struct Case { int byte; int value; };
    const Case cases[] = {
        { 0, 0 },    { 1, 1 },    { 2, 1 },    { 3, 1 },     { 10, 1 },    { 11, 1 },  { 12, 1 },
        { 13, 1 },   { 14, 0 },   { 29, 0 },   { 77, 1 },    { 78, 1 },    { 79, 1 },  { 80, 0 },
        { 81, 1 },   { 85, 1 },   { 89, 0 },   { 90, 1 },    { 93, 1 },    { 94, 1 },  { 97, 1 },
        { 98, 32 },  { 99, 0 },   { 100, 1 },  { 103, 1 },   { 104, 1 },   { 106, 1 }, { 107, 0 },
        { 108, 1 },  { 109, 0 },  { 110, 0 },  { 120, 1 },   { 140, 1 },   { 142, 1 }, { 143, 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (r[(size_t) c.byte], c.value) << "byte " << c.byte;
}
