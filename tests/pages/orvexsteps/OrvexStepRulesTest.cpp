// The Orvex page's "+"/"-" and drag rules: the range of every value label, its four rows
// that follow the page's modes, no wrap at either end, the slider's own range as the outer
// limit, and the drag's threshold, gate and one step per event.
#include "pages/orvex/ORVX_StepRules.h"

#include <gtest/gtest.h>

using namespace OrvexSteps;

namespace
{
struct Row { const char* name; int minimum, maximum; };

// Every value label with its range, as the page's sections use them (the conditional rows
// in their first state: controller mode, pedal switches on).
const Row table[] = {
    { "Orvx_Xknob_font", 1, 3 }, { "Orvx_Xknob_font2", 1, 26 },
    { "Orvx_Transport_font", 1, 6 }, { "Orvx_Transport_font2", 0, 127 }, { "Orvx_Transport_font3", 0, 16 },
    { "Orvx_AfterTouch_font", 0, 128 },
    { "Orvx_Knob_font", 1, 3 }, { "Orvx_Knob_font2", 1, 8 }, { "Orvx_Knob_font3", 0, 127 },
    { "Orvx_Knob_font4", 0, 16 }, { "Orvx_Knob_font5", 1, 26 },
    { "Orvx_Button_font", 1, 3 }, { "Orvx_Button_font2", 1, 8 }, { "Orvx_Button_font3", 0, 127 },
    { "Orvx_Button_font4", 0, 16 }, { "Orvx_Button_font5", 1, 26 },
    { "Orvx_Fader_font", 1, 3 }, { "Orvx_Fader_font2", 1, 8 }, { "Orvx_Fader_font3", 0, 127 },
    { "Orvx_Fader_font4", 0, 16 },
    { "Orvx_Global_font", 1, 16 }, { "Orvx_Global_font2", 0, 3 }, { "Orvx_Global_font3", 0, 127 },
    { "Orvx_Global_font4", 0, 127 },
    { "Orvx_Keyboard_font", 1, 16 }, { "Orvx_Keyboard_font2", 0, 20 },
    { "Orvx_Modulation_font", 0, 127 }, { "Orvx_Modulation_font2", 0, 16 },
    { "Orvx_Xband_font", 0, 128 }, { "Orvx_Xband_font2", 0, 16 },
    { "Orvx_Pad_font", 1, 8 }, { "Orvx_Pad_font2", 0, 127 }, { "Orvx_Pad_font3", 0, 16 }, { "Orvx_Pad_font4", 1, 26 },
    { "Orvx_Pedals_font", 0, 127 }, { "Orvx_Pedals_font2", 0, 16 }, { "Orvx_Pedals_font3", 0, 127 },
    { "Orvx_Pedals_font4", 0, 16 }, { "Orvx_Pedals_font5", 0, 127 }, { "Orvx_Pedals_font6", 0, 16 },
    { "Orvx_SplitLeftPart_font", 0, 16 },
    { "Orvx_SplitRightPart_font", 0, 87 }, { "Orvx_SplitRightPart_font2", 0, 16 },
    { "Orvx_SplitControlAssign_font", 0, 2 }, { "Orvx_SplitControlAssign_font2", 0, 2 },
    { "Orvx_SplitControlAssign_font3", 0, 2 }, { "Orvx_SplitControlAssign_font4", 0, 2 },
    { "Orvx_SplitControlAssign_font5", 0, 2 }, { "Orvx_SplitControlAssign_font6", 0, 2 },
    { "Orvx_SplitControlAssign_font7", 0, 2 }, { "Orvx_SplitControlAssign_font8", 0, 2 },
    { "Orvx_SplitControlAssign_font9", 0, 2 },
    { "Orvx_Arpeggiator_font", 50, 75 }, { "Orvx_Arpeggiator_font2", 0, 7 }, { "Orvx_Arpeggiator_font3", 0, 270 },
    { "Orvx_Arpeggiator_font4", 0, 6 }, { "Orvx_Arpeggiator_font5", 0, 3 }, { "Orvx_Arpeggiator_font6", 0, 18 },
    { "Orvx_Arpeggiator_font7", 0, 100 }, { "Orvx_Arpeggiator_font8", 0, 1 }, { "Orvx_Arpeggiator_font9", 0, 2 },
};

const Range wide { -1000, 1000 }; // a slider whose own range is no limit
} // namespace

TEST (OrvexSteps, EveryRowStopsAtItsMinimumAndMaximum)
{
    ASSERT_EQ (std::size (table), 61u);
    EXPECT_EQ (valueLabelNames().size(), 61);
    const Conditions first;
    for (auto& r : table)
    {
        SCOPED_TRACE (r.name);
        auto row = rangeOf (r.name, first);
        ASSERT_TRUE (row.has_value());
        EXPECT_EQ (*row, (Range { r.minimum, r.maximum }));
        EXPECT_TRUE (valueLabelNames().contains (r.name));

        EXPECT_EQ (step (r.maximum, true, *row, wide), std::nullopt) << "+ at the maximum";
        EXPECT_EQ (step (r.minimum, false, *row, wide), std::nullopt) << "- at the minimum";
        EXPECT_EQ (step (r.maximum, false, *row, wide), std::optional<double> (r.maximum - 1));
        EXPECT_EQ (step (r.minimum, true, *row, wide), std::optional<double> (r.minimum + 1));
        // Beyond a bound (the table does not clamp) the value moves back toward it only.
        EXPECT_EQ (step (r.maximum + 5, true, *row, wide), std::nullopt);
        EXPECT_EQ (step (r.minimum - 5, false, *row, wide), std::nullopt);
    }
    for (auto* name : { "", "Orvx_Knob_font6", "Orvx_Knob", "orvx_knob_font3", "Orvx_Pedals_font7", "Hald_Keyboard_font" })
        EXPECT_EQ (rangeOf (name, first), std::nullopt) << name;
}

TEST (OrvexSteps, FourRowsFollowTheModesAtTheMomentOfUse)
{
    struct Case { const char* name; Conditions conditions; int maximum; };
    Conditions sound;
    sound.buttonSoundMode = true;
    auto pedalOff = [] (size_t k) { Conditions c; c.pedalSwitchOn[k] = false; return c; };
    const Case cases[] = {
        { "Orvx_Button_font3", {}, 127 },
        { "Orvx_Button_font3", sound, 211 },
        { "Orvx_Pedals_font", {}, 127 },
        { "Orvx_Pedals_font", pedalOff (0), 128 },
        { "Orvx_Pedals_font", pedalOff (1), 127 },  // another pedal's switch
        { "Orvx_Pedals_font3", {}, 127 },
        { "Orvx_Pedals_font3", pedalOff (1), 128 },
        { "Orvx_Pedals_font5", {}, 127 },
        { "Orvx_Pedals_font5", pedalOff (2), 128 },
        { "Orvx_Pedals_font2", pedalOff (0), 16 },   // a channel stays 0..16
        { "Orvx_Knob_font3", sound, 127 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name + juce::String (" max ") + juce::String (c.maximum));
        auto row = rangeOf (c.name, c.conditions);
        ASSERT_TRUE (row.has_value());
        EXPECT_EQ (*row, (Range { 0, c.maximum }));
        EXPECT_EQ (step (127, true, *row, { 0, 211 }), c.maximum > 127 ? std::optional<double> (128) : std::nullopt);
        EXPECT_EQ (step (c.maximum, true, *row, { 0, 211 }), std::nullopt);
    }
}

TEST (OrvexSteps, TheSlidersOwnRangeIsTheOuterLimit)
{
    struct Case { double value; bool up; Range row, slider; std::optional<double> result; };
    const Case cases[] = {
        { 1, false, { 1, 16 }, { 0, 16 }, std::nullopt },   // Global channel: the row stops at 1
        { 1, true, { 0, 2 }, { 0, 1 }, std::nullopt },      // control assignment built 0..1
        { 0, true, { 0, 2 }, { 0, 1 }, 1.0 },
        { 127, true, { 0, 211 }, { 0, 127 }, std::nullopt }, // sound mode, slider not widened yet
        { 15, false, { 0, 87 }, { 15, 75 }, std::nullopt },  // split point of an Orvex 6
        { 75, true, { 0, 87 }, { 15, 75 }, std::nullopt },
        { 74, true, { 0, 87 }, { 15, 75 }, 75.0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (step (c.value, c.up, c.row, c.slider), c.result) << c.value << (c.up ? " +" : " -");
}

TEST (OrvexSteps, DragThresholdAndGate)
{
    EXPECT_EQ (dragThreshold ({ 0, 127 }), 3);
    EXPECT_EQ (dragThreshold ({ 0, 128 }), 3);
    EXPECT_EQ (dragThreshold ({ 0, 211 }), 3);
    EXPECT_EQ (dragThreshold ({ 0, 270 }), 3);
    EXPECT_EQ (dragThreshold ({ 0, 126 }), 10);
    EXPECT_EQ (dragThreshold ({ 0, 100 }), 10);
    EXPECT_EQ (dragThreshold ({ 50, 75 }), 10);

    // 1260 px wide: W / 20 = 63; 1279 px: still 63.
    struct Case { float x; int width; bool inside; };
    const Case cases[] = {
        { 0.0f, 1260, false }, { 0.5f, 1260, true }, { 1.0f, 1260, true }, { 62.0f, 1260, true },
        { 62.9f, 1260, true }, { 63.0f, 1260, false }, { 200.0f, 1260, false }, { -1.0f, 1260, false },
        { 63.5f, 1279, false }, { 63.5f, 1280, true }, { 1.0f, 19, false },
    };
    for (auto& c : cases)
        EXPECT_EQ (insideDragGate (c.x, c.width), c.inside) << c.x << " in " << c.width;
}

TEST (OrvexSteps, DragStepsOncePerEventAndMovesTheOriginOnlyWithAStep)
{
    const Range knob { 0, 127 }, mutate { 0, 100 };
    struct Case
    {
        const char* what;
        float x, y;
        int width, origin;
        double value;
        Range row;
        std::optional<double> value2;
        int origin2; // only read when a step is taken
    };
    const Case cases[] = {
        { "t below: nothing", 10, 15, 1260, 12, 64, knob, std::nullopt, 0 },
        { "t + 1 below: down", 10, 16, 1260, 12, 64, knob, 63.0, 16 },
        { "t above: nothing", 10, 9, 1260, 12, 64, knob, std::nullopt, 0 },
        { "t + 1 above: up", 10, 8, 1260, 12, 64, knob, 65.0, 8 },
        { "10 px on a small row: nothing", 10, 22, 1260, 12, 50, mutate, std::nullopt, 0 },
        { "11 px on a small row: down", 10, 23, 1260, 12, 50, mutate, 49.0, 23 },
        { "11 px up on a small row", 10, 1, 1260, 12, 50, mutate, 51.0, 1 },
        { "40 px: one step", 10, 52, 1260, 12, 64, knob, 63.0, 52 },
        { "40 px up: one step", 10, -28, 1260, 12, 64, knob, 65.0, -28 },
        { "fraction truncated toward zero", 10, 16.9f, 1260, 12, 64, knob, 63.0, 16 },
        { "x = 0", 0, 52, 1260, 12, 64, knob, std::nullopt, 0 },
        { "x = W/20 - 1", 62, 52, 1260, 12, 64, knob, 63.0, 52 },
        { "x = W/20", 63, 52, 1260, 12, 64, knob, std::nullopt, 0 },
        { "at the minimum going down", 10, 52, 1260, 12, 0, knob, std::nullopt, 0 },
        { "at the maximum going up", 10, -28, 1260, 12, 127, knob, std::nullopt, 0 },
        { "at the minimum going up", 10, 8, 1260, 12, 0, knob, 1.0, 8 },
    };
    for (auto& c : cases)
    {
        auto result = dragStep (c.x, c.y, c.width, c.origin, c.value, c.row, wide);
        ASSERT_EQ (result.has_value(), c.value2.has_value()) << c.what;
        if (result.has_value())
        {
            EXPECT_EQ (result->value, *c.value2) << c.what;
            EXPECT_EQ (result->origin, c.origin2) << c.what;
        }
    }

    // The slider's own range holds for a drag as for a step.
    EXPECT_FALSE (dragStep (10, 8, 1260, 12, 1, { 0, 2 }, { 0, 1 }).has_value());
}

// A drag of many events: the value changes once for each move of more than t pixels from
// the press or from the last step, and the origin stays where a step could not be taken.
TEST (OrvexSteps, ADragSequenceFromAPress)
{
    const Range knob { 0, 127 };
    int origin = 12;  // the press
    double value = 2;
    const float ys[] = { 13, 15, 16, 18, 19, 20, 24, 30, 40, 50, 45, 40 };
    const double values[] = { 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0 };
    const int origins[] = { 12, 12, 16, 16, 16, 20, 20, 20, 20, 20, 20, 20 };
    for (size_t i = 0; i < std::size (ys); ++i)
    {
        if (auto s = dragStep (20, ys[i], 1260, origin, value, knob, wide))
        {
            value = s->value;
            origin = s->origin;
        }
        EXPECT_EQ (value, values[i]) << "event " << i;
        EXPECT_EQ (origin, origins[i]) << "event " << i;
    }
    // Back up: a step only once y < origin - t.
    auto s = dragStep (20, 17, 1260, origin, value, knob, wide);
    EXPECT_FALSE (s.has_value());
    s = dragStep (20, 16, 1260, origin, value, knob, wide);
    ASSERT_TRUE (s.has_value());
    EXPECT_EQ (s->value, 1);
    EXPECT_EQ (s->origin, 16);
}
