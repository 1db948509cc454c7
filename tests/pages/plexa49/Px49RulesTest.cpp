/*
 * Checks the Px49 value rules as plain functions on numbers, text and a PX49_SettingsRecord, with
 * no page or device involved. The rules cover how a tempo splits into two record bytes and reads
 * back, which typed tempos are accepted, and how each kind of value steps by button, wheel or drag
 * within its range. They also cover how command knob positions map to stored codes, which texts
 * values show, and how the control table ties names to record bytes and page sections. Each test
 * walks a table of cases and streams the inputs into its failure message.
 */
#include "pages/plexa49/PX49_ValueRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace Px49Rules;

TEST (Px49Rules, TempoToBytesAndBack)
{
    struct Case { int tempo; uint8_t low, high; };
    // The low byte holds the tempo modulo 128 and the high byte holds the tempo divided by 128.
    // For example, 300 gives 300 - 2 * 128 = 44 low and 2 high, and 128 is the first tempo that
    // needs the high byte.
    const Case cases[] = { { 30, 30, 0 }, { 127, 127, 0 }, { 128, 0, 1 }, { 200, 72, 1 }, { 300, 44, 2 } };
    for (auto& c : cases)
    {
        const auto b = tempoToBytes (c.tempo);
        EXPECT_EQ (b.low, c.low) << c.tempo;
        EXPECT_EQ (b.high, c.high) << c.tempo;
        PX49_SettingsRecord r;
        r[tempoLowByte] = b.low;
        r[tempoHighByte] = b.high;
        // Each case is also read back through a record, so tempoToBytes and tempoFromRecord must
        // stay inverses over 30..300.
        EXPECT_EQ (tempoFromRecord (r), c.tempo);
    }
    // Reading does not depend on the pair having come from tempoToBytes: 1 * 128 + 44 gives 172.
    PX49_SettingsRecord r;
    r[tempoLowByte] = 44;
    r[tempoHighByte] = 1;
    EXPECT_EQ (tempoFromRecord (r), 172);
}

TEST (Px49Rules, TempoEntries)
{
    struct Case { const char* text; std::optional<int> tempo; };
    // The text is accepted only when it is all ASCII digits and the value lies in 30..300. Leading
    // zeros are allowed ("000030"), but a sign, a space, an empty text or a number too large for
    // 32 bits is refused rather than wrapped.
    const Case cases[] = {
        { "0120", 120 }, { "300", 300 }, { "30", 30 }, { "200", 200 }, { "000030", 30 },
        { "29", std::nullopt }, { "301", std::nullopt }, { "12a", std::nullopt }, { "-50", std::nullopt },
        { "", std::nullopt }, { "4294967496", std::nullopt }, { " 120", std::nullopt }, { "1000", std::nullopt },
        { "0", std::nullopt }, { "+120", std::nullopt },
    };
    for (auto& c : cases)
        EXPECT_EQ (parseTempoEntry (juce::String (c.text)), c.tempo) << c.text;
}

TEST (Px49Rules, TempoStepsClampInto30To300)
{
    struct Case { int shown; Direction direction; std::optional<int> next; };
    // The shown value is first clamped into 30..300 and then moved by one and clamped again. The
    // result is nullopt only when that leaves the shown value unchanged. For example, 0 up clamps
    // to 30 and steps to 31, while 500 up gives 300 because 300 differs from 500.
    const Case cases[] = {
        { 127, Direction::up, 128 },   { 299, Direction::up, 300 },  { 300, Direction::up, std::nullopt },
        { 31, Direction::down, 30 },   { 30, Direction::down, std::nullopt },
        { 0, Direction::up, 31 },      { 0, Direction::down, 30 },   // a record with tempo bytes 0, 0
        { 500, Direction::down, 299 }, { 500, Direction::up, 300 },
    };
    for (auto& c : cases)
        EXPECT_EQ (stepTempo (c.shown, c.direction), c.next) << c.shown;
}

TEST (Px49Rules, CommandPositionsAndCodes)
{
    struct Case { int position, code; };
    // Code 3 has no knob position, so positions 1..5 map to codes 1, 2, 4, 5 and 6.
    for (auto c : { Case { 1, 1 }, Case { 2, 2 }, Case { 3, 4 }, Case { 4, 5 }, Case { 5, 6 } })
    {
        EXPECT_EQ (commandCode (c.position), c.code);
        EXPECT_EQ (commandPosition (c.code), c.position);
    }
    // Position 0, the knob's lowest stop, writes the code for position 1.
    EXPECT_EQ (commandCode (0), 1) << "the knob's bottom springs back to Stop";
    // Any code outside the five known ones, including 3, reads back as position 1.
    for (int unknown : { 0, 3, 7, 9, 127, -1 })
        EXPECT_EQ (commandPosition (unknown), 1) << unknown << " shows Stop";
    // A command at position 0 or a scale of 0 stores nothing. Other values are stored as their
    // code (command position 4 becomes 5) or clamped into range (channel 20 becomes 16).
    EXPECT_EQ (storedByte (Kind::command, 0), std::nullopt);
    EXPECT_EQ (storedByte (Kind::command, 4), std::optional<uint8_t> (5));
    EXPECT_EQ (storedByte (Kind::scale, 0), std::nullopt);
    EXPECT_EQ (storedByte (Kind::scale, 15), std::optional<uint8_t> (15));
    EXPECT_EQ (storedByte (Kind::channel, 20), std::optional<uint8_t> (16));
}

TEST (Px49Rules, ValueTextsAtBothEnds)
{
    EXPECT_EQ (scaleName (1), "OFF");
    EXPECT_EQ (scaleName (12), "HarMonic Minor");
    EXPECT_EQ (scaleName (15), "Hungarian Minor");
    // Names exist only for 1..15 for scales and 1..5 for commands, and anything else gives an
    // empty text.
    EXPECT_EQ (scaleName (0), "");
    EXPECT_EQ (scaleName (16), "");
    EXPECT_EQ (commandName (1), "Stop");
    EXPECT_EQ (commandName (3), "Fast Forward");
    EXPECT_EQ (commandName (5), "Record");
    EXPECT_EQ (commandName (0), "");
    EXPECT_EQ (commandName (6), "");
    // For commands, valueText goes through the name table, so a value without a name gives an
    // empty text. Channels and numbers are shown as plain decimals, 0 included.
    EXPECT_EQ (valueText (Kind::command, 4), "Rewind");
    EXPECT_EQ (valueText (Kind::command, 0), "") << "a value without a name leaves the label";
    EXPECT_EQ (valueText (Kind::channel, 0), "0");
    EXPECT_EQ (valueText (Kind::number, 127), "127");
}

TEST (Px49Rules, StepsAtEachBound)
{
    const auto up = Direction::up, down = Direction::down;
    struct Case { Kind kind; int value; Direction dir; Source source; std::optional<int> next; };
    // Unlike stepTempo, a step at a bound returns the unchanged value rather than nullopt. Nullopt
    // appears only where the current value lies below the range that buttons reach (scale 0,
    // command 0).
    const Case cases[] = {
        // scale: buttons 1..15, wheel and drag reach 0 (which springs back to 1)
        { Kind::scale, 15, up, Source::button, 15 },
        { Kind::scale, 1, down, Source::button, 1 },
        { Kind::scale, 0, down, Source::button, std::nullopt },
        { Kind::scale, 1, down, Source::wheel, 0 },
        { Kind::scale, 1, down, Source::drag, 0 },
        { Kind::scale, 14, up, Source::wheel, 15 },
        // keyboard channel 1..16
        { Kind::keyboardChannel, 16, up, Source::button, 16 },
        { Kind::keyboardChannel, 1, down, Source::button, 1 },
        { Kind::keyboardChannel, 1, down, Source::wheel, 1 },
        // fixed velocity 1..127, drag by 1
        { Kind::fixedVelocity, 127, up, Source::drag, 127 },
        { Kind::fixedVelocity, 2, down, Source::drag, 1 },
        { Kind::fixedVelocity, 1, down, Source::button, 1 },
        // channels 0..16
        { Kind::channel, 0, down, Source::button, 0 },
        { Kind::channel, 16, up, Source::wheel, 16 },
        { Kind::channel, 1, down, Source::drag, 0 },
        // numbers: a drag moves 4, never past the ends
        { Kind::number, 120, up, Source::drag, 124 },
        { Kind::number, 124, up, Source::drag, 127 },
        { Kind::number, 127, up, Source::drag, 127 },
        { Kind::number, 3, down, Source::drag, 0 },
        { Kind::number, 0, down, Source::drag, 0 },
        { Kind::number, 126, up, Source::button, 127 },
        // commands 1..5 on a 0..5 knob
        { Kind::command, 5, up, Source::button, 5 },
        { Kind::command, 1, down, Source::wheel, 1 },
        { Kind::command, 0, down, Source::button, std::nullopt },
        { Kind::command, 2, down, Source::drag, 1 },
    };
    // The failure message casts the enums to int so that gtest can print which kind and source
    // failed.
    for (auto& c : cases)
        EXPECT_EQ (step (c.kind, c.value, c.dir, c.source), c.next)
            << (int) c.kind << " from " << c.value << (c.dir == up ? " up" : " down") << " by " << (int) c.source;
}

TEST (Px49Rules, WheelAndDrag)
{
    // Only a positive vertical delta raises the value, and zero counts as lowering.
    EXPECT_EQ (wheelDirection (0.1f), Direction::up);
    EXPECT_EQ (wheelDirection (0.0f), Direction::down) << "a purely horizontal scroll lowers";
    EXPECT_EQ (wheelDirection (-2.0f), Direction::down);

    struct Case { float x, y; int lastY, width; DragMove move; };
    // The direction compares y with the last stored row: below it moves down, above it moves up,
    // and equal does nothing. x must lie strictly inside 0 and width / 20; with a width of 1400
    // that is 0 < x < 70.
    const Case cases[] = {
        { 10.0f, 21.0f, 20, 1400, DragMove::down },
        { 10.0f, 19.5f, 20, 1400, DragMove::up },
        { 10.0f, 20.0f, 20, 1400, DragMove::none },
        { 10.0f, 10.5f, 10, 1400, DragMove::down },  // a row stored as 10 after a step at 10.5
        { 0.0f, 40.0f, 20, 1400, DragMove::none },   // at the left edge: outside the band
        { 70.0f, 40.0f, 20, 1400, DragMove::none },  // 1400 / 20 = 70: outside
        { 69.9f, 40.0f, 20, 1400, DragMove::down },
        { 5.0f, 40.0f, 20, 19, DragMove::none },     // a page narrower than 20 pixels has no band
    };
    for (auto& c : cases)
        EXPECT_EQ (dragMove (c.x, c.y, c.lastY, c.width), c.move) << c.x << "," << c.y;
}

TEST (Px49Rules, FontSetsSwitchAt1351)
{
    // The larger fonts start at a width of 1351, one pixel above 1350.
    EXPECT_FALSE (largeFonts (1350));
    EXPECT_TRUE (largeFonts (1351));
    EXPECT_FALSE (largeFonts (0));
}

TEST (Px49Rules, ControlsCoverEveryValueByteOnce)
{
    std::set<int> bytes;
    // Every control must own a distinct record byte and be found again by both its label name and
    // its knob name. Its label must resolve to its own section, except that fixed-velocity labels
    // belong to none.
    for (auto& c : controls())
    {
        EXPECT_TRUE (bytes.insert (c.recordByte).second) << c.knobName;
        EXPECT_EQ (controlForLabelName (c.labelName), &c);
        EXPECT_EQ (controlForKnobName (c.knobName), &c);
        EXPECT_EQ (sectionForComponentName (c.labelName), c.kind == Kind::fixedVelocity ? Section::none : c.section)
            << c.labelName;
    }
    // These 20 bytes are the complete set the control table covers, so adding or dropping a
    // control changes this set.
    const std::set<int> expected { 1, 2, 3, 4, 17, 18, 19, 22, 23, 24, 27, 28, 29, 30, 31, 35, 36, 45, 46, 47 };
    EXPECT_EQ (bytes, expected);
}

TEST (Px49Rules, SectionsByComponentName)
{
    struct Case { const char* name; Section section; };
    const Case cases[] = {
        { "Arp_Mode", Section::arpeggiator },         { "keyboard_bg_off2", Section::arpeggiator },
        { "darkModeTitle", Section::keyboard },       { "keyboard_VelCur_text", Section::keyboard },
        { "keyboard_value_font", Section::none },     { "keyboard_value_add", Section::none },
        { "Transport_PlayMode", Section::transport }, { "Transport_slider__StopScaleDel", Section::transport },
        { "Transport_slider_StipNumberDel", Section::transport },
        { "Slider_K1CH", Section::knobs },            { "TouchPad_slider_K2CCText127", Section::knobs },
        { "TouchPad_Text", Section::touchPad },       { "TouchPad_slider_YCHDel", Section::touchPad },
        { "", Section::none },                        { "transport_BG_on", Section::none },
    };
    for (auto& c : cases)
        EXPECT_EQ (sectionForComponentName (c.name), c.section) << c.name;
}

TEST (Px49Rules, InitialRecordIsTheSettledFreshPage)
{
    const auto r = initialRecord();
    // Every byte of the 60 not set below is expected to be zero.
    std::array<uint8_t, 60> expected {};
    expected[0] = 1;
    for (int b : { 1, 2, 3, 4, 30, 31, 35, 36, 17, 18, 19, 22, 23, 24, 27, 28, 29 })
        expected[(size_t) b] = 1;
    // Bytes 15, 20 and 25 start at 2, and byte 0 and the listed control bytes start at 1.
    expected[15] = expected[20] = expected[25] = 2;
    expected[46] = 1;  // the keyboard channel its control shows
    expected[47] = 1;  // scale "OFF"
    expected[55] = 1;  // "USB Clock"
    expected[56] = 30; // the tempo its label shows
    EXPECT_EQ (r.bytes, expected);
}
