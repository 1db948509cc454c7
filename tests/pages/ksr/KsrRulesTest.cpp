/*
 * Tests the KSR page's value rules as plain functions, with no window or keyboard: each kind's
 * bounds and steps, the wheel and drag gestures, the table that ties label names to record bytes
 * and sections, the scale and curve names, the protocol codes and layouts, the font sets, and the
 * fresh record. Every test is a table of cases run in a loop, so adding a row extends the
 * coverage. No test shares state with another, so they can run in any order.
 */
#include "pages/PageRefreshRules.h"
#include "pages/ksr/KSR_ValueRules.h"

#include <gtest/gtest.h>
#include <set>

using namespace KsrRules;

// Only numbers drag by 4; the others drag by 1. The keyboard channel starts at 1, while the other
// channels start at 0.
TEST (KsrRules, KindLimits)
{
    struct Case { Kind kind; int minimum, maximum, drag; bool skewed; };
    const Case cases[] = {
        { Kind::keyboardChannel, 1, 16, 1, true },
        { Kind::scale, 1, 17, 1, false },
        { Kind::channel, 0, 16, 1, true },
        { Kind::number, 0, 127, 4, false },
    };
    for (auto& c : cases)
    {
        const auto l = limits (c.kind);
        EXPECT_EQ (l.minimum, c.minimum);
        EXPECT_EQ (l.maximum, c.maximum);
        EXPECT_EQ (l.dragStep, c.drag);
        EXPECT_EQ (l.skewed, c.skewed);
    }
}

// A step clamps at the bound and never wraps. With a step of 4 from 122, the result is 126; from
// 123 it lands exactly on 127; from 125 it is cut to 127; and from 2 downward it stops at 0.
TEST (KsrRules, StepsStopAtTheEndsOfEachBound)
{
    const auto up = Direction::raise, down = Direction::lower;
    struct Case { Kind kind; int value; Direction direction; int size; int expected; };
    const Case cases[] = {
        // The keyboard channel stops at 1 and 16.
        { Kind::keyboardChannel, 1, down, 1, 1 },
        { Kind::keyboardChannel, 2, down, 1, 1 },
        { Kind::keyboardChannel, 16, up, 1, 16 },
        { Kind::keyboardChannel, 15, up, 1, 16 },
        // Other channels stop at 0 and 16.
        { Kind::channel, 1, down, 1, 0 },
        { Kind::channel, 0, down, 1, 0 },
        { Kind::channel, 16, up, 1, 16 },
        // Numbers stop at 0 and 127, also with the drag's step of 4.
        { Kind::number, 127, up, 1, 127 },
        { Kind::number, 126, up, 1, 127 },
        { Kind::number, 125, up, 4, 127 },
        { Kind::number, 123, up, 4, 127 },
        { Kind::number, 122, up, 4, 126 },
        { Kind::number, 2, down, 4, 0 },
        { Kind::number, 0, down, 4, 0 },
        { Kind::number, 0, up, 4, 4 },
        // The scale stops at 1 and 17.
        { Kind::scale, 17, up, 1, 17 },
        { Kind::scale, 16, up, 1, 17 },
        { Kind::scale, 1, down, 1, 1 },
    };
    // The kind is printed as its integer, so a failing row can be found in the table.
    for (auto& c : cases)
        EXPECT_EQ (step (c.kind, c.value, c.direction, c.size), c.expected)
            << "kind " << (int) c.kind << " from " << c.value << (c.direction == up ? " up " : " down ") << c.size;
}

// A positive wheel delta raises the value. Zero and negative deltas both lower it.
TEST (KsrRules, WheelAndDrag)
{
    EXPECT_EQ (wheelDirection (0.1f), Direction::raise);
    EXPECT_EQ (wheelDirection (0.0f), Direction::lower) << "a deltaY of 0 steps down";
    EXPECT_EQ (wheelDirection (-0.3f), Direction::lower);

    // Page width 1400: the strip is 0 < x < 70.
    struct Case { float x, y; int anchor, deadBand; DragMove expected; };
    // The strip is one twentieth of the page width, so 1400 gives 70. It counts only when 0 < x <
    // 70, which is why x = 0, x = 70 and x = -1 give none. A move counts only when it is more than
    // the dead band away from the anchor. With anchor 20 and dead band 5, y = 14 is 6 above and
    // raises, while y = 15 is exactly 5 and stays none. With no dead band, a single pixel is
    // enough.
    const Case cases[] = {
        { 10.0f, 14.0f, 20, 5, DragMove::raise },   // 6 above the anchor
        { 10.0f, 15.0f, 20, 5, DragMove::none },    // 5 above: inside the dead band
        { 10.0f, 26.0f, 20, 5, DragMove::lower },
        { 10.0f, 25.0f, 20, 5, DragMove::none },
        { 10.0f, 19.0f, 20, 0, DragMove::raise },   // no dead band: 1 pixel is enough
        { 10.0f, 20.0f, 20, 0, DragMove::none },
        { 0.0f, 0.0f, 20, 0, DragMove::none },      // x must lie inside the strip
        { 70.0f, 0.0f, 20, 0, DragMove::none },
        { 69.5f, 0.0f, 20, 0, DragMove::raise },
        { -1.0f, 40.0f, 20, 0, DragMove::none },
    };
    for (auto& c : cases)
        EXPECT_EQ (dragMove (c.x, c.y, c.anchor, 1400, c.deadBand), c.expected) << c.x << ", " << c.y;
    // Whole-number division makes the strip of a 1019-wide page 50, not 50.95. So x = 50 sits on
    // its edge and gives none.
    EXPECT_EQ (dragMove (50.0f, 0.0f, 20, 1019, 0), DragMove::none) << "1019 / 20 = 50 in whole numbers";
}

// The byte column follows the record's layout. Transport group k starts at 64 + 4k, so
// Transport_Numberfont5 is 65 + 20 = 85. Knob j starts at 96 + 4j, so Knob_chfont2 is 97 + 8 =
// 105. In these rows, only the X-Knob's and the pedal's number have a dead band of 0.
TEST (KsrRules, ThirtyTwoControlsWithTheirBytes)
{
    struct Case { const char* label; Kind kind; int byte; Section section; int deadBand; };
    const Case cases[] = {
        { "keyboard_slider_chfont", Kind::keyboardChannel, 1, Section::keyboard, 5 },
        { "keyboard_sliderScale_font", Kind::scale, 2, Section::keyboard, 5 },
        { "X_Knob_Numberfont", Kind::number, 32, Section::xKnob, 0 },
        { "X_Knob_Channelfont", Kind::channel, 33, Section::xKnob, 5 },
        { "Pedas_Numberfont", Kind::number, 160, Section::pedals, 0 },
        { "Pedas_chfont1", Kind::channel, 165, Section::pedals, 5 },
        { "Transport_Numberfont", Kind::number, 65, Section::transport, 5 },
        { "Transport_chfont", Kind::channel, 67, Section::transport, 5 },
        { "Transport_Numberfont5", Kind::number, 85, Section::transport, 5 },
        { "Transport_chfont5", Kind::channel, 87, Section::transport, 5 },
        { "Knob_Numberfont3", Kind::number, 108, Section::knobs, 5 },
        { "Knob_chfont2", Kind::channel, 105, Section::knobs, 5 },
        { "Wheels_Numberfont", Kind::number, 129, Section::wheels, 5 },
        { "Wheels_chfont", Kind::channel, 130, Section::wheels, 5 },
        { "Wheels_Numberfont1", Kind::number, 133, Section::wheels, 5 },
        { "Wheels_chfont1", Kind::channel, 134, Section::wheels, 5 },
    };
    for (auto& c : cases)
    {
        auto* info = controlForLabelName (c.label);
        // The ASSERT stops this test at the first unknown label, so the dereferences below never
        // see null.
        ASSERT_NE (info, nullptr) << c.label;
        EXPECT_EQ (info->kind, c.kind) << c.label;
        EXPECT_EQ (info->recordByte, c.byte) << c.label;
        EXPECT_EQ (info->section, c.section) << c.label;
        EXPECT_EQ (info->deadBand, c.deadBand) << c.label;
    }
    EXPECT_EQ (controlForLabelName ("knob_chfont2"), nullptr) << "names compare case-sensitively";

    // Every byte appears once; 31 channels and numbers and the scale.
    std::set<int> bytes;
    int scales = 0;
    for (auto& c : controls())
    {
        // set::insert reports false for a byte already seen, and the message names that byte.
        EXPECT_TRUE (bytes.insert (c.recordByte).second) << c.recordByte;
        scales += c.kind == Kind::scale ? 1 : 0;
    }
    EXPECT_EQ (scales, 1);
}

// Both the short section keys and whole label names map to a section, spelled exactly as the table
// has them. Case matters, so "knob" gives none. The correctly spelled "transport" and the empty
// string also give none.
TEST (KsrRules, SectionNames)
{
    struct Case { const char* name; Section section; };
    const Case cases[] = {
        { "key", Section::keyboard },       { "X-Knob", Section::xKnob },    { "pedas", Section::pedals },
        { "transprot", Section::transport }, { "Knob", Section::knobs },      { "Wheels", Section::wheels },
        { "Knob_chfont2", Section::knobs }, { "X_Knob_Numberfont", Section::xKnob },
        { "keyboard_sliderScale_font", Section::keyboard },
        { "knob", Section::none },          { "transport", Section::none },  { "", Section::none },
    };
    for (auto& c : cases)
        EXPECT_EQ (sectionForName (c.name), c.section) << c.name;
}

// Scales 1 to 17 have names, and 0 and 18 have none. For a scale, valueText is the scale's name;
// for a number, it is the decimal digits.
TEST (KsrRules, ScaleAndCurveNames)
{
    struct ScaleCase { int value; const char* name; };
    const ScaleCase scales[] = { { 1, "OFF" },       { 2, "China1" },  { 9, "Whole Tone" }, { 13, "Hungarian Minor" },
                                 { 16, "HarMonic Minor" }, { 17, "Egypt" }, { 0, "" },   { 18, "" } };
    for (auto& c : scales)
        EXPECT_EQ (scaleName (c.value), c.name) << c.value;
    EXPECT_EQ (valueText (Kind::scale, 16), "HarMonic Minor");
    EXPECT_EQ (valueText (Kind::scale, 18), "") << "a value without a name leaves the text";
    EXPECT_EQ (valueText (Kind::number, 127), "127");

    // The curve names of the shared refresh rules: the KS8H names its own.
    using page_refresh::CurveTextColumn;
    struct CurveCase { int code; const char* ks; const char* ks8h; };
    const CurveCase curves[] = {
        { 0, "Linear", "Grand Piano" }, { 1, "Linear", "Grand Piano" }, { 2, "Fixed", "Orcjestra" },
        { 3, "Soft", "Synthesizer" },   { 4, "Hard", "Fixed Max" },     { 5, "Custom", "Custom" },
        { 6, "", "" },                  { -1, "", "" },
    };
    // curveName returns null for a code with no name, and this lambda turns that into an empty
    // string so both columns compare as text.
    auto name = [] (CurveTextColumn column, int code)
    {
        auto* n = page_refresh::curveName (column, code);
        return juce::String (n != nullptr ? n : "");
    };
    // Codes 0 and 1 share a name in each column, and 5 reads "Custom" in both. Codes outside 0..5
    // are empty. The road test shows record code 3 as "Soft" on the KS6 and "Synthesizer" on the
    // KS8H.
    for (auto& c : curves)
    {
        EXPECT_EQ (name (CurveTextColumn::ks, c.code), c.ks) << c.code;
        EXPECT_EQ (name (CurveTextColumn::ks8h, c.code), c.ks8h) << c.code;
    }
}

// protocolForCode returns whether the code has a protocol button, and it writes the protocol only
// then. Codes 0 and 1 both mean Mackie, 2 means HUI and 3 means CC. Codes 4 and 255 return false.
TEST (KsrRules, ProtocolCodesAndLayouts)
{
    struct Case { int code; bool clicks; Protocol protocol; };
    const Case cases[] = { { 0, true, Protocol::mackie }, { 1, true, Protocol::mackie }, { 2, true, Protocol::hui },
                           { 3, true, Protocol::cc },     { 4, false, Protocol::cc },    { 255, false, Protocol::cc } };
    for (auto& c : cases)
    {
        Protocol p = Protocol::cc; // a code without a button leaves it as it was
        // Starting every case from cc makes a failed write and a write of cc look the same. The
        // return value tells them apart.
        EXPECT_EQ (protocolForCode (c.code, p), c.clicks) << c.code;
        EXPECT_EQ (p, c.protocol) << c.code;
    }

    // Mackie and HUI share one compact layout: the flag set, the transport shrunk by 0.334, and
    // the rows below shifted. CC keeps every offset at 0.
    struct LayoutCase { Protocol protocol; int flag; float shrink, rowShift, lowerShift; };
    const LayoutCase layouts[] = { { Protocol::mackie, 1, 0.334f, 0.006f, 0.32f },
                                   { Protocol::hui, 1, 0.334f, 0.006f, 0.32f },
                                   { Protocol::cc, 0, 0.0f, 0.0f, 0.0f } };
    for (auto& c : layouts)
    {
        const auto l = protocolLayout (c.protocol);
        EXPECT_EQ (l.compactLayoutFlag, c.flag);
        EXPECT_FLOAT_EQ (l.transportShrink, c.shrink);
        EXPECT_FLOAT_EQ (l.protocolRowShift, c.rowShift);
        EXPECT_FLOAT_EQ (l.lowerSectionsShift, c.lowerShift);
    }
}

// The large set starts at width 1351. Any width up to 1350, including 0, gets the compact set.
TEST (KsrRules, FontSetsSwitchAt1351)
{
    EXPECT_EQ (fontSetForWidth (1350), FontSet::compact);
    EXPECT_EQ (fontSetForWidth (1351), FontSet::large);
    EXPECT_EQ (fontSetForWidth (0), FontSet::compact);

    struct Case { FontRole role; float large; bool bold; bool regular; float kerning; };
    const Case cases[] = {
        { FontRole::stripAndCurveCaption, 17.0f, false, true, 0.005f },
        { FontRole::value, 26.0f, true, false, 0.0f },
        { FontRole::scaleValue, 15.7f, true, false, 0.0f },
        { FontRole::channelCaption, 14.5f, false, true, 0.02f },
        { FontRole::numberCaption, 14.0f, false, true, 0.02f },
        { FontRole::rangeEnd, 12.0f, false, false, 0.0f },
        { FontRole::switchCaption, 14.5f, false, true, 0.01f },
        { FontRole::groupCaption, 16.0f, false, true, 0.01f },
        { FontRole::protocolPanel, 13.0f, false, true, 0.01f },
        { FontRole::gateToggle, 14.4f, false, false, 0.0f },
    };
    // The compact height is always the large height less 4, so a value of 26 becomes 22. Bold,
    // regular style and kerning are the same in both sets. Range ends and the Gate/Toggle caption
    // are neither bold nor regular.
    for (auto& c : cases)
    {
        const auto large = font (c.role, FontSet::large);
        const auto compact = font (c.role, FontSet::compact);
        EXPECT_FLOAT_EQ (large.height, c.large);
        EXPECT_FLOAT_EQ (compact.height, c.large - 4.0f) << "the compact set is 4 points smaller";
        for (auto& f : { large, compact })
        {
            EXPECT_EQ (f.bold, c.bold);
            EXPECT_EQ (f.regularStyle, c.regular);
            EXPECT_FLOAT_EQ (f.kerning, c.kerning);
        }
    }
}

// Apart from the bytes set here, the whole 192-byte fresh record is 0. As in recordAfterRead, byte
// 64 holds the protocol code 3 (CC) once for all six transport groups.
TEST (KsrRules, AFreshRecordHoldsTheSettledValues)
{
    const auto r = initialRecord();
    std::array<uint8_t, 192> expected {};
    expected[0] = 2;                          // scale mode "Easy 2"
    expected[1] = expected[2] = expected[3] = 1; // keyboard channel 1, scale "OFF", curve 1
    expected[32] = expected[33] = 1;
    expected[34] = 2;
    expected[64] = 3;                         // "CC"
    // Transport group k fills bytes 65 to 67 + 4k, so k = 5 ends at byte 87, just before the knobs
    // at 96.
    for (int k = 0; k < 6; ++k)
    {
        expected[(size_t) (65 + 4 * k)] = 1;
        expected[(size_t) (66 + 4 * k)] = 2;
        expected[(size_t) (67 + 4 * k)] = 1;
    }
    for (int k = 0; k < 4; ++k)
        expected[(size_t) (96 + 4 * k)] = expected[(size_t) (97 + 4 * k)] = 1;
    expected[128] = 2;
    for (size_t b : { 129u, 130u, 133u, 134u, 160u, 161u, 164u, 165u })
        expected[b] = 1;
    EXPECT_EQ (r.bytes, expected);
}
