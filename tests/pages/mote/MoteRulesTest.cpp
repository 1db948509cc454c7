/*
 * Checks the value rules behind the MOTE page's controls: the limits of each kind, single and drag
 * steps that stop at both ends, wheel and drag direction, the texts a value shows, how the control
 * table covers the record bytes, and how values are stored in a settings record. Each test walks a
 * table of cases through one rule function. The failure messages carry the kind and value, so a
 * failing case can be found. The only state is a local record that storeValue writes into.
 */
#include "pages/mote/MOTE_ValueRules.h"

#include <gtest/gtest.h>

using namespace MoteRules;
using Outcome = Step::Outcome;

TEST (MoteRules, KindLimits)
{
    // The command kind is the one case where lowerBound differs from minimum: its knob runs 0..5,
    // but a step cannot go below 1. The two channel kinds are the ones marked skewed.
    struct Case { Kind kind; int minimum, maximum, raise, lower, drag; bool skewed; };
    const Case cases[] = {
        { Kind::keyboardChannel, 1, 16, 16, 1, 1, true },
        { Kind::channel, 0, 16, 16, 0, 1, true },
        { Kind::joystickXNumber, 0, 128, 128, 0, 4, false },
        { Kind::number, 0, 127, 127, 0, 4, false },
        { Kind::command, 0, 5, 5, 1, 1, false },
    };
    for (auto& c : cases)
    {
        auto l = limits (c.kind);
        EXPECT_EQ (l.minimum, c.minimum);
        EXPECT_EQ (l.maximum, c.maximum);
        EXPECT_EQ (l.raiseBound, c.raise);
        EXPECT_EQ (l.lowerBound, c.lower);
        EXPECT_EQ (l.dragStep, c.drag);
        EXPECT_EQ (l.skewed, c.skewed);
    }
}

TEST (MoteRules, StepsStopAtEachEndWithoutWrapping)
{
    // label is the value a step reaches before clamping, and knob is the value after it. The two
    // differ only when a drag step of 4 passes an end.
    struct Case { Kind kind; int value; Direction dir; int size; Outcome outcome; int label; int knob; };
    const auto up = Direction::raise, down = Direction::lower;
    // Worked case: number 126 raised by 4 gives label 130 and knob 127, with outcome moved rather
    // than atBound, because the start was not yet at the bound. Command 0 lowered gives beyond,
    // since 0 already lies under the lower bound of 1.
    const Case cases[] = {
        // keyboard channel 1..16
        { Kind::keyboardChannel, 1, up, 1, Outcome::moved, 2, 2 },
        { Kind::keyboardChannel, 15, up, 1, Outcome::moved, 16, 16 },
        { Kind::keyboardChannel, 16, up, 1, Outcome::atBound, 16, 16 },
        { Kind::keyboardChannel, 1, down, 1, Outcome::atBound, 1, 1 },
        { Kind::keyboardChannel, 2, down, 1, Outcome::moved, 1, 1 },
        // channels 0..16
        { Kind::channel, 0, down, 1, Outcome::atBound, 0, 0 },
        { Kind::channel, 16, up, 1, Outcome::atBound, 16, 16 },
        { Kind::channel, 1, down, 1, Outcome::moved, 0, 0 },
        // numbers 0..127, drag steps of 4 stop at the ends
        { Kind::number, 127, up, 1, Outcome::atBound, 127, 127 },
        { Kind::number, 0, down, 1, Outcome::atBound, 0, 0 },
        { Kind::number, 123, up, 4, Outcome::moved, 127, 127 },
        { Kind::number, 126, up, 4, Outcome::moved, 130, 127 },
        { Kind::number, 2, down, 4, Outcome::moved, -2, 0 },
        { Kind::number, 4, down, 4, Outcome::moved, 0, 0 },
        // joystick X number: 128 is pitch bend
        { Kind::joystickXNumber, 127, up, 1, Outcome::moved, 128, 128 },
        { Kind::joystickXNumber, 128, up, 1, Outcome::atBound, 128, 128 },
        { Kind::joystickXNumber, 128, down, 1, Outcome::moved, 127, 127 },
        { Kind::joystickXNumber, 127, up, 4, Outcome::moved, 131, 128 },
        { Kind::joystickXNumber, 1, down, 4, Outcome::moved, -3, 0 },
        // commands 1..5 on a 0..5 knob
        { Kind::command, 5, up, 1, Outcome::atBound, 5, 5 },
        { Kind::command, 1, down, 1, Outcome::atBound, 1, 1 },
        { Kind::command, 0, up, 1, Outcome::moved, 1, 1 },
        { Kind::command, 0, down, 1, Outcome::beyond, 0, 0 },
        { Kind::command, 3, down, 1, Outcome::moved, 2, 2 },
    };
    for (auto& c : cases)
    {
        auto s = step (c.kind, c.value, c.dir, c.size);
        // The kind, cast to int, and the start value are streamed so that a failing row can be
        // found in the table.
        EXPECT_EQ (s.outcome, c.outcome) << (int) c.kind << " " << c.value;
        EXPECT_EQ (s.labelValue, c.label) << (int) c.kind << " " << c.value;
        EXPECT_EQ (s.knobValue, c.knob) << (int) c.kind << " " << c.value;
    }
}

TEST (MoteRules, WheelMovesOneStepByTheSignOfItsVerticalDelta)
{
    // Only a strictly positive vertical delta raises; zero and negative deltas both lower.
    EXPECT_EQ (wheelDirection (0.1f), Direction::raise);
    EXPECT_EQ (wheelDirection (50.0f), Direction::raise);
    EXPECT_EQ (wheelDirection (0.0f), Direction::lower); // a purely horizontal scroll lowers
    EXPECT_EQ (wheelDirection (-0.1f), Direction::lower);
}

TEST (MoteRules, DragNeedsMoreThanTwoPixelsInsideTheBand)
{
    // dragMove compares y with lastY and needs a difference of more than 2 pixels: 52.0 against 50
    // does nothing, 52.5 lowers. x must lie strictly between 0 and pageWidth / 20, so at 1260 the
    // band is 0 < x < 63.
    struct Case { float x, y; int lastY, pageWidth; DragMove move; };
    const Case cases[] = {
        { 10, 52.0f, 50, 1260, DragMove::none },  // exactly 2 pixels
        { 10, 52.5f, 50, 1260, DragMove::lower }, // down lowers
        { 10, 47.5f, 50, 1260, DragMove::raise }, // up raises
        { 10, 48.0f, 50, 1260, DragMove::none },
        { 0, 60.0f, 50, 1260, DragMove::none },   // band starts after x = 0
        { 62.9f, 60.0f, 50, 1260, DragMove::lower }, // band ends before 1260 / 20 = 63
        { 63, 60.0f, 50, 1260, DragMove::none },
        { -1, 60.0f, 50, 1260, DragMove::none },
        { 0.5f, 60.0f, 50, 19, DragMove::none },  // a page narrower than 20 pixels has no band
    };
    for (auto& c : cases)
        EXPECT_EQ (dragMove (c.x, c.y, c.lastY, c.pageWidth), c.move) << c.x << "," << c.y;
}

TEST (MoteRules, ValueTexts)
{
    struct Case { Kind kind; int value; const char* text; };
    const Case cases[] = {
        { Kind::keyboardChannel, 1, "1" },    { Kind::keyboardChannel, 16, "16" },
        { Kind::channel, 0, "0" },            { Kind::number, 127, "127" },
        { Kind::joystickXNumber, 0, "0" },    { Kind::joystickXNumber, 127, "127" },
        { Kind::joystickXNumber, 128, "Pitch" },
        { Kind::command, 1, "Stop" },         { Kind::command, 2, "Play" },
        { Kind::command, 3, "Fast Forward" }, { Kind::command, 4, "Rewind" },
        { Kind::command, 5, "Record" },       { Kind::command, 0, "" },
        { Kind::command, 6, "" },
    };
    // A command value outside 1..5, such as 0 or 6, gives an empty text rather than a name.
    for (auto& c : cases)
        EXPECT_EQ (valueText (c.kind, c.value), juce::String (c.text)) << c.value;

    // The joystick X caption follows the value: "CC Number" up to 127, "Pitch" at 128.
    EXPECT_EQ (joystickXCaption (127), "CC Number");
    EXPECT_EQ (joystickXCaption (128), "Pitch");
}

TEST (MoteRules, ControlsCoverEveryKnobByteOnce)
{
    // One counter for each of the 22 record bytes. Every byte must end at exactly 1, so a byte
    // claimed twice or by nobody fails.
    std::array<int, 22> uses {};
    for (auto& c : controls())
    {
        uses[(size_t) c.recordByte]++;
        // A joystick X number takes two bytes: its own and the next. The next byte holds the flag
        // for 128, as the storing test shows.
        if (c.kind == Kind::joystickXNumber)
            uses[(size_t) c.recordByte + 1]++;
        // The label name of each control must look up the same table entry, compared by address.
        EXPECT_EQ (controlForLabelName (c.labelName), &c);
    }
    // These bytes are written by switches, not by controls in the table, so they are counted here
    // by hand.
    const int switchBytes[] = { 7, 11, 12, 16, 17, 21 };
    for (int b : switchBytes)
        uses[(size_t) b]++;
    uses[1]++; // the velocity curve, written by its dialog
    for (size_t i = 0; i < uses.size(); ++i)
        EXPECT_EQ (uses[i], 1) << "byte " << i;
    EXPECT_EQ (controlForLabelName ("Transport_slider_StopScalefont"), nullptr) << "the name has two underscores";
}

TEST (MoteRules, StoringAndReadingRecordBytes)
{
    // The three controls under test are looked up by their label names.
    const auto& xcc = *controlForLabelName ("moteOne_joyStick_slider_XCCfont");
    const auto& playCommand = *controlForLabelName ("Transport_slider_Scalefont");
    const auto& keyboard = *controlForLabelName ("moteOne_keyboard_slider_chfont");

    MOTE_SettingsRecord r;
    // Storing 128 writes 0 to byte 2 and sets the flag byte 3 to 1. Storing 127 afterwards writes
    // the number and clears the flag again.
    EXPECT_TRUE (storeValue (r, xcc, 128));
    EXPECT_EQ (r[2], 0);
    EXPECT_EQ (r[3], 1);
    EXPECT_TRUE (storeValue (r, xcc, 127));
    EXPECT_EQ (r[2], 127);
    EXPECT_EQ (r[3], 0);

    EXPECT_FALSE (storeValue (r, playCommand, 0)) << "a command is never 0";
    EXPECT_TRUE (storeValue (r, playCommand, 5));
    EXPECT_EQ (r[9], 5);

    // An out-of-range value is clamped and still reported as stored: 40 becomes 16.
    EXPECT_TRUE (storeValue (r, keyboard, 40)); // limited to the range
    EXPECT_EQ (r[0], 16);
}

TEST (MoteRules, InitialRecordAgreesWithTheInitialControls)
{
    // The 22 bytes expected from initialRecord, compared byte by byte, so a mismatch names its
    // position.
    const uint8_t expected[] = { 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0 };
    auto r = initialRecord();
    for (size_t i = 0; i < 22; ++i)
        EXPECT_EQ (r[i], expected[i]) << "byte " << i;
}
