/*
 * Unit tests for the HaldorRules functions that the Haldor page relies on: name tables,
 * value-to-text by label name, step and slider ranges, the X-knob mode and touch-strip encodings,
 * which record byte each selected item writes, the fresh record, drag and wheel decisions, scroll
 * targets, the label-name pattern, font heights and English terms. Each test calls the free
 * functions directly with fixed inputs and compares them with literal expectations, so no window,
 * keyboard or MIDI port is involved. Tables are checked at both ends and one step past them, where
 * an empty string, std::nullopt or nullptr is expected instead of a value.
 */
#include "pages/NoteNames.h"
#include "pages/haldor/HALDOR_ValueRules.h"

#include <gtest/gtest.h>

using namespace HaldorRules;

TEST (HaldorRules, NameTablesAtTheirEnds)
{
    // Seventeen scale names use indices 0 to 16, so both -1 and 17 fall outside the table and must
    // give an empty string.
    ASSERT_EQ (scaleNames().size(), 17u);
    EXPECT_EQ (scaleName (0), "OFF");
    EXPECT_EQ (scaleName (12), "HarMonic Minor");
    EXPECT_EQ (scaleName (16), "Egypt");
    EXPECT_EQ (scaleName (-1), "");
    EXPECT_EQ (scaleName (17), "");

    // 128 program names use indices 0 to 127, and 128 is the first index past the end.
    ASSERT_EQ (programNames().size(), 128u);
    EXPECT_EQ (programName (0), "Acoustic Grand Piano");
    EXPECT_EQ (programName (4), "Rhodes Piano");
    EXPECT_EQ (programName (33), "Electric Bass(finger)");
    EXPECT_EQ (programName (87), "Lead 8 (bass+lead)");
    EXPECT_EQ (programName (127), "Gunshot");
    EXPECT_EQ (programName (128), "");

    // The expected octave is note / 12 - 1 and the name is the pitch class note % 12. For example,
    // 61 gives 61 / 12 - 1 = 4 and 61 % 12 = 1, so "C#4". Note 0 is "C-1" and note 127 is "G9".
    struct Case { int note; const char* name; };
    const Case notes[] = { { 0, "C-1" }, { 1, "C#-1" }, { 11, "B-1" }, { 12, "C0" }, { 60, "C4" },
                           { 61, "C#4" }, { 127, "G9" }, { -1, "" }, { 128, "" } };
    for (auto& c : notes)
        EXPECT_EQ (noteName (c.note), c.name) << c.note;
}

TEST (HaldorRules, ValueToTextByLabelName)
{
    // An empty optional stands for valueToText returning nothing. The loop tells that apart from
    // returning an empty string, as scale 17 and note -56 do.
    struct Case { const char* label; int value; std::optional<const char*> text; };
    const std::optional<const char*> keeps;
    // Transport mode 2, knob 0 or 9, pad 0 and X-knob -1 return nothing, while transport 3, 4 and
    // 5 read MCU, HUI and CC. Sustain and Knob_font2 labels return nothing even for in-range
    // values.
    const Case cases[] = {
        { "Hald_Xknob_font", 0, "Program" },        { "Hald_Xknob_font", 1, "CC" },
        { "Hald_Xknob_font", 2, "DAW" },            { "Hald_Xknob_font", -1, keeps },
        { "Hald_ControlKnobs_font", 0, "Program" }, { "Hald_ControlKnobs_font", 1, "CC" },
        { "Hald_Transport_font", 2, keeps },        { "Hald_Transport_font", 3, "MCU" },
        { "Hald_Transport_font", 4, "HUI" },        { "Hald_Transport_font", 5, "CC" },
        { "Hald_Knob_font", 0, keeps },             { "Hald_Knob_font", 1, "K1" },
        { "Hald_Knob_font", 8, "K8" },              { "Hald_Knob_font", 9, keeps },
        { "Hald_Transport_font2", 1, "B1" },        { "Hald_Transport_font2", 6, "B6" },
        { "Hald_ControlKnobs_font2", 8, "B8" },     { "Hald_Pad_font", 1, "P1" },
        { "Hald_Pad_font", 8, "P8" },               { "Hald_Pad_font", 0, keeps },
        { "Hald_Keyboard_font", 0, "OFF" },         { "Hald_Keyboard_font", 12, "HarMonic Minor" },
        { "Hald_Keyboard_font", 16, "Egypt" },      { "Hald_Keyboard_font", 17, "" },
        { "Hald_Pad_font2", 60, "C4" },             { "Hald_Pad_font2", 0, "C-1" },
        { "Hald_Pad_font2", 127, "G9" },            { "Hald_Pad_font2", -56, "" },
        { "Hald_ControlKnobs_font3", 4, "Rhodes Piano" },
        { "Hald_ControlKnobs_font3", 33, "Electric Bass(finger)" },
        { "Hald_Sustain_font", 5, keeps },          { "Hald_Knob_font2", 0, keeps },
    };
    for (auto& c : cases)
    {
        const auto text = valueToText (c.label, c.value);
        // The presence check is an assertion, so a mismatch ends the test before *text could be
        // read from an empty optional.
        ASSERT_EQ (text.has_value(), c.text.has_value()) << c.label << " " << c.value;
        if (c.text.has_value())
        {
            EXPECT_EQ (*text, *c.text) << c.label << " " << c.value;
        }
    }

    // Channel 0 reads "Global", and touch-strip value 128 reads "Pitch" while 127 and below read
    // as the number. The caption switches between "Pitch" and "CC#" on the same value.
    EXPECT_EQ (channelText (0), "Global");
    EXPECT_EQ (channelText (16), "16");
    EXPECT_EQ (numberText (127), "127");
    EXPECT_EQ (touchStripText (128), "Pitch");
    EXPECT_EQ (touchStripText (127), "127");
    EXPECT_EQ (touchStripCaption (128), "Pitch");
    EXPECT_EQ (touchStripCaption (64), "CC#");
}

TEST (HaldorRules, StepRangesAndSliderRanges)
{
    // There are 27 ranges in all, and the table checks a sample of them. Several slider minima sit
    // one below the step minimum: X-knob -1..2 against 0..2, knob 0..8 against 1..8, transport
    // mode 2..5 against 3..5. Those extra slider values are the same ones valueToText returns
    // nothing for.
    ASSERT_EQ (valueLabelRanges().size(), 27u);
    struct Case { Section section; int item; const char* label; int stepMin, stepMax, sliderMin, sliderMax; };
    const Case cases[] = {
        { Section::keyboard, 0, "Hald_Keyboard_font", 0, 16, 0, 16 },
        { Section::keyboard, 1, "Hald_Keyboard_font2", 1, 16, 0, 16 },
        { Section::xKnob, 0, "Hald_Xknob_font", 0, 2, -1, 2 },
        { Section::xKnob, 2, "Hald_Xknob_font3", 0, 127, 0, 127 },
        { Section::knob, 0, "Hald_Knob_font", 1, 8, 0, 8 },
        { Section::transport, 0, "Hald_Transport_font", 3, 5, 2, 5 },
        { Section::transport, 1, "Hald_Transport_font2", 1, 6, 0, 6 },
        { Section::transport, 3, "Hald_Transport_font4", 0, 16, 0, 16 },
        { Section::controlButtons, 0, "Hald_ControlKnobs_font", 0, 1, -1, 1 },
        { Section::controlButtons, 1, "Hald_ControlKnobs_font2", 1, 8, 0, 8 },
        { Section::pad, 0, "Hald_Pad_font", 1, 8, 0, 8 },
        { Section::pad, 1, "Hald_Pad_font2", 0, 127, 0, 127 },
        { Section::sustain, 1, "Hald_Sustain_font2", 0, 16, 0, 16 },
        { Section::expression, 0, "Hald_Expression_font", 0, 127, 0, 127 },
        { Section::touch, 0, "Hald_TouchSliders_font", 0, 128, 0, 128 },
        { Section::touch, 2, "Hald_TouchSliders_font3", 0, 127, 0, 127 },
        { Section::touch, 3, "Hald_TouchSliders_font4", 0, 16, 0, 16 },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (valueLabelName (c.section, c.item), c.label);
        const auto* r = rangeOf (c.label);
        ASSERT_NE (r, nullptr) << c.label;
        EXPECT_EQ (r->minimum, c.stepMin) << c.label;
        EXPECT_EQ (r->maximum, c.stepMax) << c.label;
        EXPECT_EQ (sliderRange (c.section, c.item), juce::Range<int> (c.sliderMin, c.sliderMax)) << c.label;
    }
    // Combine labels carry no step range. combineName spells the X-knob combine with a capital K,
    // unlike the value labels. Expression shares the sustain combine label.
    EXPECT_EQ (rangeOf ("Hald_Keyboard_combine"), nullptr);
    EXPECT_EQ (combineName (Section::xKnob), "Hald_XKnob_combine");
    EXPECT_EQ (combineName (Section::expression), "Hald_Sustain_combine");
}

TEST (HaldorRules, XKnobModeAndTouchStripEncodings)
{
    // Only X-knob mode 2 is stored differently: it is written to the record as 5 and read back as
    // 2, while 0 and 1 are stored unchanged.
    EXPECT_EQ (xKnobModeToRecord (0), 0);
    EXPECT_EQ (xKnobModeToRecord (1), 1);
    EXPECT_EQ (xKnobModeToRecord (2), 5);
    EXPECT_EQ (xKnobModeFromRecord (5), 2);
    EXPECT_EQ (xKnobModeFromRecord (1), 1);
    EXPECT_EQ (xKnobModeFromRecord (0), 0);

    // A touch-strip value of 0..128 is split into two record bytes. For example, 128 becomes high
    // 1 and low 0, and 127 stays in the low byte with high 0. Each pair must read back to the
    // value it came from.
    struct Case { int value; uint8_t high, low; };
    const Case strips[] = { { 0, 0, 0 }, { 1, 0, 1 }, { 127, 0, 127 }, { 128, 1, 0 } };
    for (auto& c : strips)
    {
        const auto split = splitTouchStrip (c.value);
        EXPECT_EQ (split.high, c.high) << c.value;
        EXPECT_EQ (split.low, c.low) << c.value;
        EXPECT_EQ (touchStripFromRecord (c.high, c.low), c.value);
    }
    // Reading back holds any out-of-range pair at 128. High 2 and low 200 both give 128, so a byte
    // above 127 is not read as negative.
    EXPECT_EQ (touchStripFromRecord (2, 0), 128) << "beyond pitch bend is held at 128";
    EXPECT_EQ (touchStripFromRecord (0, 200), 128) << "record bytes are unsigned";
}

TEST (HaldorRules, RecordBytesOfTheSelectedItems)
{
    struct Case { Section section; int item; ItemContext context; std::optional<int> byte; };
    // ctx starts from a default ItemContext and applies one lambda to it, so each case only states
    // the fields it changes.
    auto ctx = [] (auto change) { ItemContext c; change (c); return c; };
    const ItemContext plain;
    const std::optional<int> none;
    // The context moves an item's byte. X-knob mode 2 moves items 1 and 2 from bytes 2 and 1 to
    // bytes 4 and 3. Knob selector 8 puts items 1 and 2 at 39 and 38. The pad controller view
    // moves pad 8 from 85 and 86 to 108 and 109. A selector at 0, X-knob mode 0 and touch item 0
    // give no byte.
    const Case cases[] = {
        { Section::keyboard, 0, plain, 75 },
        { Section::keyboard, 1, plain, 73 },
        { Section::xKnob, 1, plain, 2 },
        { Section::xKnob, 2, plain, 1 },
        { Section::xKnob, 1, ctx ([] (auto& c) { c.xKnobMode = 2; }), 4 },
        { Section::xKnob, 2, ctx ([] (auto& c) { c.xKnobMode = 2; }), 3 },
        { Section::xKnob, 1, ctx ([] (auto& c) { c.xKnobMode = 0; }), none },
        { Section::knob, 1, ctx ([] (auto& c) { c.knobSelector = 8; }), 39 },
        { Section::knob, 2, ctx ([] (auto& c) { c.knobSelector = 8; }), 38 },
        { Section::knob, 2, ctx ([] (auto& c) { c.knobSelector = 0; }), none },
        { Section::transport, 0, plain, 5 },
        { Section::transport, 2, ctx ([] (auto& c) { c.transportSelector = 6; }), 21 },
        { Section::transport, 3, ctx ([] (auto& c) { c.transportSelector = 6; }), 22 },
        { Section::controlButtons, 0, plain, 40 },
        { Section::controlButtons, 2, ctx ([] (auto& c) { c.controlSelector = 8; }), 69 },
        { Section::controlButtons, 2, ctx ([] (auto& c) { c.controlSelector = 8; c.controlMode = 0; }), 72 },
        { Section::controlButtons, 3, ctx ([] (auto& c) { c.controlSelector = 8; }), 70 },
        { Section::pad, 1, ctx ([] (auto& c) { c.padSelector = 8; }), 85 },
        { Section::pad, 2, ctx ([] (auto& c) { c.padSelector = 8; }), 86 },
        { Section::pad, 1, ctx ([] (auto& c) { c.padSelector = 8; c.padControllerView = true; }), 108 },
        { Section::pad, 2, ctx ([] (auto& c) { c.padSelector = 8; c.padControllerView = true; }), 109 },
        { Section::pad, 1, ctx ([] (auto& c) { c.padSelector = 0; }), none },
        { Section::sustain, 1, plain, 112 },
        { Section::expression, 0, plain, 113 },
        { Section::touch, 0, plain, none },
        { Section::touch, 1, plain, 117 },
        { Section::touch, 3, plain, 119 },
    };
    for (auto& c : cases)
        EXPECT_EQ (recordByte (c.section, c.item, c.context), c.byte)
            << "section " << (int) c.section << " item " << c.item;
}

TEST (HaldorRules, TypeSwitchBytesOnlyForSelectedItems)
{
    // Transport selectors 1 to 6 map to byte 8 + 3 * (selector - 1). Selector 3 gives 8 + 6 = 14
    // and selector 6 gives 8 + 15 = 23, so 0 and 7 fall outside.
    EXPECT_EQ (transportTypeByte (3), 14);
    EXPECT_EQ (transportTypeByte (1), 8);
    EXPECT_EQ (transportTypeByte (6), 23);
    EXPECT_EQ (transportTypeByte (0), std::nullopt) << "a selector at 0 would write byte 5";
    EXPECT_EQ (transportTypeByte (7), std::nullopt);
    EXPECT_EQ (controlButtonTypeByte (8), 71);
    EXPECT_EQ (controlButtonTypeByte (0), std::nullopt) << "a selector at 0 would write byte 39";
    EXPECT_EQ (padTypeByte (8), 110);
    EXPECT_EQ (padTypeByte (0), std::nullopt) << "a selector at 0 would write byte 86";

    // Transport selector 3, switch on (Gate) and off (Toggle).
    EXPECT_EQ (invertedSwitchByte (true), 0);
    // The stored byte is inverted: switch on (Gate) writes 0 and off (Toggle) writes 1. On
    // reading, byte 7 also shows the switch on, so a nonzero byte alone does not mean off.
    EXPECT_EQ (invertedSwitchByte (false), 1);
    EXPECT_TRUE (switchOnForInvertedByte (0));
    EXPECT_FALSE (switchOnForInvertedByte (1));
    EXPECT_TRUE (switchOnForInvertedByte (7));
}

TEST (HaldorRules, InitialRecordIsTheSettledFreshPage)
{
    const auto r = initialRecord();
    for (size_t i = 0; i < HALDOR_SettingsRecord::size; ++i)
    {
        // The expected fresh record is 0 everywhere except byte 5 = 3 and the listed bytes = 1.
        // Byte 115 stays 0 between the runs 111..114 and 116..119.
        const bool one = i == 0 || i == 6 || i == 7 || i == 40 || i == 73 || i == 75 || (i >= 111 && i <= 114)
                         || (i >= 116 && i <= 119);
        const int expected = i == 5 ? 3 : one ? 1 : 0;
        EXPECT_EQ (r[i], expected) << "byte " << i;
    }
}

TEST (HaldorRules, DragWithAndWithoutDeadBand)
{
    // A narrow range such as 1..8 gets a dead band of 10, while 0..127 and 0..128 get none.
    const auto& knobSelector = *rangeOf ("Hald_Knob_font");  // 1..8: dead band 10
    const auto& number = *rangeOf ("Hald_Xknob_font3");      // 0..127: none
    EXPECT_EQ (dragDeadBand (knobSelector), 10);
    EXPECT_EQ (dragDeadBand (number), 0);
    EXPECT_EQ (dragDeadBand (*rangeOf ("Hald_TouchSliders_font")), 0);

    struct Case { const StepRange* range; double value; float x, y; int anchor; Move move; };
    // With anchor 20 and band 10, y must pass 30 to lower or fall below 10 to raise. Without a
    // band, half a pixel is enough. No move goes past the range ends, and x outside 0 < x < 52 on
    // a 1050-wide page gives none.
    const Case cases[] = {
        { &knobSelector, 4, 10, 31, 20, Move::lower },
        { &knobSelector, 4, 10, 30, 20, Move::none },  // exactly the dead band
        { &knobSelector, 4, 10, 9, 20, Move::raise },
        { &knobSelector, 4, 10, 10, 20, Move::none },
        { &knobSelector, 1, 10, 40, 20, Move::none },  // at the minimum
        { &knobSelector, 8, 10, 0, 20, Move::none },  // at the maximum
        { &number, 50, 10, 10.5f, 10, Move::lower },
        { &number, 50, 10, 10.0f, 10, Move::none },
        { &number, 50, 10, 9.5f, 10, Move::raise },
        { &number, 50, 0, 30, 10, Move::none },         // x on the label's edge
        { &number, 50, 52, 30, 10, Move::none },        // x at the limit of a 1050 page
        { &number, 50, 51.9f, 30, 10, Move::lower },
    };
    for (auto& c : cases)
        EXPECT_EQ (dragMove (*c.range, c.value, c.x, c.y, c.anchor, 1050), c.move)
            << c.range->labelName << " v " << c.value << " y " << c.y;
}

TEST (HaldorRules, WheelAndScrollSteps)
{
    const auto& channel = *rangeOf ("Hald_Keyboard_font2"); // 1..16
    // A positive delta raises and a zero delta lowers. Nothing moves at the minimum going down, at
    // the maximum going up, outside the strip (x 60), or on NaN. Value 0, below the minimum of 1,
    // can still be raised.
    EXPECT_EQ (wheelMove (channel, 5, 10, 0.3f, 1050), Move::raise);
    EXPECT_EQ (wheelMove (channel, 5, 10, 0.0f, 1050), Move::lower) << "a horizontal scroll lowers";
    EXPECT_EQ (wheelMove (channel, 1, 10, -0.3f, 1050), Move::none);
    EXPECT_EQ (wheelMove (channel, 0, 10, -0.3f, 1050), Move::none);
    EXPECT_EQ (wheelMove (channel, 0, 10, 0.3f, 1050), Move::raise);
    EXPECT_EQ (wheelMove (channel, 16, 10, 5.0f, 1050), Move::none);
    EXPECT_EQ (wheelMove (channel, 5, 60, 0.3f, 1050), Move::none) << "outside the strip";
    EXPECT_EQ (wheelMove (channel, 5, 10, std::nanf (""), 1050), Move::none);

    // Each wheel notch moves the view by 80: a positive delta moves up and a zero or negative
    // delta moves down. Only a view already at 0, or already at the end (650 - 370 = 280), stays
    // put. From 279 the target is 359 and from 30 it is -50, with no clamping here.
    struct Case { float delta; int viewY, viewHeight, pageHeight, target; };
    const Case cases[] = {
        { 1.0f, 0, 370, 650, 0 },     // at the top
        { 1.0f, 30, 370, 650, -50 },  // 80 up; the viewport keeps 0
        { 1.0f, 200, 370, 650, 120 },
        { -1.0f, 0, 370, 650, 80 },
        { 0.0f, 0, 370, 650, 80 },    // zero scrolls down too
        { -1.0f, 280, 370, 650, 280 }, // the page's end is shown
        { -1.0f, 279, 370, 650, 359 },
    };
    for (auto& c : cases)
        EXPECT_EQ (scrollTarget (c.delta, c.viewY, c.viewHeight, c.pageHeight), c.target)
            << c.delta << " " << c.viewY;
    // Ten names are expected, and the first, "Hald_to_bg", fits the label pattern below but
    // belongs to no panel.
    EXPECT_EQ (wheelScrollNames().size(), 10);
    EXPECT_EQ (wheelScrollNames()[0], "Hald_to_bg");
}

TEST (HaldorRules, SelectionPatternAndTable)
{
    // All 45 rows must fit the name pattern and map back to their own panel through panelForName.
    ASSERT_EQ (selectionTable().size(), 45u);
    for (auto& row : selectionTable())
    {
        EXPECT_TRUE (matchesNamePattern (row.name)) << row.name;
        EXPECT_EQ (panelForName (row.name), row.panel) << row.name;
    }
    struct Case { const char* name; bool fits; Panel panel; };
    // The pattern is case-sensitive and must start the name with "Hald_". A digit is accepted only
    // directly after "_font" at the very end. Expression and sustain names both belong to the
    // pedals panel.
    const Case cases[] = {
        { "Hald_Pad_combine", true, Panel::pad },
        { "Hald_Expression_font2", true, Panel::pedals },
        { "Hald_Sustain_combine", true, Panel::pedals },
        { "Hald_XKnob_combine", true, Panel::xKnob },
        { "Hald_Xknob_font3", true, Panel::xKnob },
        { "Hald_to_bg", true, Panel::none },       // fits the pattern, stands in no row
        { "", false, Panel::none },
        { "Hald_Pad2_combine", false, Panel::none }, // a digit outside the "_font" ending
        { "Hald_Pad_font2x", false, Panel::none },
        { "hald_Pad", false, Panel::none },
        { "xHald_Pad", false, Panel::none },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (matchesNamePattern (c.name), c.fits) << c.name;
        EXPECT_EQ (panelForName (c.name), c.panel) << c.name;
    }
}

TEST (HaldorRules, FontHeightsFollowTheScale)
{
    // The scale is the smaller of width / 1050 and height / 650. So 1050 x 1300 gives min(1, 2) =
    // 1 and 525 x 650 gives 0.5.
    EXPECT_FLOAT_EQ (fontScale (1050, 650), 1.0f);
    EXPECT_FLOAT_EQ (fontScale (2100, 1300), 2.0f);
    EXPECT_FLOAT_EQ (fontScale (1050, 1300), 1.0f);
    EXPECT_FLOAT_EQ (fontScale (525, 650), 0.5f);

    struct Case { float s, value, controlValue, caption; };
    // Heights follow 20s - 5, 18s - 5 and 14s - 5. At 2 that is 35, 31 and 23. At 0.3 the caption
    // would be -0.8 and is held at 0.1.
    const Case cases[] = { { 1.0f, 15.0f, 13.0f, 9.0f }, { 2.0f, 35.0f, 31.0f, 23.0f }, { 0.5f, 5.0f, 4.0f, 2.0f },
                           { 0.3f, 1.0f, 0.4f, 0.1f } };
    for (auto& c : cases)
    {
        EXPECT_FLOAT_EQ (valueFontHeight (c.s), c.value) << c.s;
        EXPECT_FLOAT_EQ (controlValueFontHeight (c.s), c.controlValue) << c.s;
        EXPECT_FLOAT_EQ (captionFontHeight (c.s), c.caption) << c.s;
    }
}

TEST (HaldorRules, EnglishTerms)
{
    // With no table loaded every term comes back as its English text.
    EXPECT_EQ (textToEnglish (juce::String::fromUTF8 ("\xe8\xb7\x9f\xe9\x9a\x8f\xe5\x85\xa8\xe5\xb1\x80")), "Global");
    // Text that is already English, or a plain number, passes through unchanged.
    EXPECT_EQ (textToEnglish ("Global"), "Global");
    EXPECT_EQ (textToEnglish (juce::String::fromUTF8 ("\xe5\x86\x85\xe9\x83\xa8")), "Internal");
    EXPECT_EQ (textToEnglish ("12"), "12");
}
