/*
 * Holds a fixed table of 61 value-label rows, each with its minimum and maximum, and turns a
 * "+"/"-" press or a vertical drag into at most one unit step. valueLabelNames lists the table's
 * names in order. rangeOf finds a name's row and widens four rows from the page's Conditions. step
 * checks the row bound first and then the slider's range. dragStep tests x against the gate,
 * compares y with the origin using a threshold chosen from the row's maximum, and hands the move
 * to step. Apart from the name list built on first use, nothing here keeps state.
 */
#include "ORVX_StepRules.h"

namespace OrvexSteps
{
namespace
{
struct Row
{
    const char* name;
    Range range;
};

// The fixed rows; the four conditional ones carry their narrower range here.
constexpr Row rows[] = {
    { "Orvx_Xknob_font", { 1, 3 } },
    { "Orvx_Xknob_font2", { 1, 26 } },
    { "Orvx_Transport_font", { 1, 6 } },
    { "Orvx_Transport_font2", { 0, 127 } },
    { "Orvx_Transport_font3", { 0, 16 } },
    { "Orvx_AfterTouch_font", { 0, 128 } },
    { "Orvx_Knob_font", { 1, 3 } },
    { "Orvx_Knob_font2", { 1, 8 } },
    { "Orvx_Knob_font3", { 0, 127 } },
    { "Orvx_Knob_font4", { 0, 16 } },
    { "Orvx_Knob_font5", { 1, 26 } },
    { "Orvx_Button_font", { 1, 3 } },
    { "Orvx_Button_font2", { 1, 8 } },
    { "Orvx_Button_font3", { 0, 127 } },     // 0..211 in sound mode
    { "Orvx_Button_font4", { 0, 16 } },
    { "Orvx_Button_font5", { 1, 26 } },
    { "Orvx_Fader_font", { 1, 3 } },
    { "Orvx_Fader_font2", { 1, 8 } },
    { "Orvx_Fader_font3", { 0, 127 } },
    { "Orvx_Fader_font4", { 0, 16 } },
    { "Orvx_Global_font", { 1, 16 } },
    { "Orvx_Global_font2", { 0, 3 } },
    { "Orvx_Global_font3", { 0, 127 } },
    { "Orvx_Global_font4", { 0, 127 } },
    { "Orvx_Keyboard_font", { 1, 16 } },
    { "Orvx_Keyboard_font2", { 0, 20 } },
    { "Orvx_Modulation_font", { 0, 127 } },
    { "Orvx_Modulation_font2", { 0, 16 } },
    { "Orvx_Xband_font", { 0, 128 } },
    { "Orvx_Xband_font2", { 0, 16 } },
    { "Orvx_Pad_font", { 1, 8 } },
    { "Orvx_Pad_font2", { 0, 127 } },
    { "Orvx_Pad_font3", { 0, 16 } },
    { "Orvx_Pad_font4", { 1, 26 } },
    { "Orvx_Pedals_font", { 0, 127 } },      // 0..128 while pedal 1's switch is off
    { "Orvx_Pedals_font2", { 0, 16 } },
    { "Orvx_Pedals_font3", { 0, 127 } },     // pedal 2
    { "Orvx_Pedals_font4", { 0, 16 } },
    { "Orvx_Pedals_font5", { 0, 127 } },     // pedal 3
    { "Orvx_Pedals_font6", { 0, 16 } },
    { "Orvx_SplitLeftPart_font", { 0, 16 } },
    { "Orvx_SplitRightPart_font", { 0, 87 } },
    { "Orvx_SplitRightPart_font2", { 0, 16 } },
    { "Orvx_SplitControlAssign_font", { 0, 2 } },
    { "Orvx_SplitControlAssign_font2", { 0, 2 } },
    { "Orvx_SplitControlAssign_font3", { 0, 2 } },
    { "Orvx_SplitControlAssign_font4", { 0, 2 } },
    { "Orvx_SplitControlAssign_font5", { 0, 2 } },
    { "Orvx_SplitControlAssign_font6", { 0, 2 } },
    { "Orvx_SplitControlAssign_font7", { 0, 2 } },
    { "Orvx_SplitControlAssign_font8", { 0, 2 } },
    { "Orvx_SplitControlAssign_font9", { 0, 2 } },
    { "Orvx_Arpeggiator_font", { 50, 75 } },
    { "Orvx_Arpeggiator_font2", { 0, 7 } },
    { "Orvx_Arpeggiator_font3", { 0, 270 } },
    { "Orvx_Arpeggiator_font4", { 0, 6 } },
    { "Orvx_Arpeggiator_font5", { 0, 3 } },
    { "Orvx_Arpeggiator_font6", { 0, 18 } },
    { "Orvx_Arpeggiator_font7", { 0, 100 } },
    { "Orvx_Arpeggiator_font8", { 0, 1 } },
    { "Orvx_Arpeggiator_font9", { 0, 2 } },
};
// Keeps the table at the 61 names the header promises, so adding or removing a row stops the build
// until the count is changed too.
static_assert (sizeof (rows) / sizeof (rows[0]) == 61);
} // namespace

const juce::StringArray& valueLabelNames()
{
    // The list is built on the first call and then returned by reference, so every caller shares
    // one list in table order.
    static const juce::StringArray names = []
    {
        juce::StringArray n;
        for (auto& r : rows)
            n.add (r.name);
        return n;
    }();
    return names;
}

std::optional<Range> rangeOf (const juce::String& name, const Conditions& c)
{
    for (auto& r : rows)
    {
        if (name != r.name)
            continue;
        // Sound mode widens this row from 0..127 to 0..211, so a value such as 150 is reachable
        // only while buttonSoundMode is true.
        if (name == "Orvx_Button_font3" && c.buttonSoundMode)
            return Range { 0, 211 };
        // A pedal whose switch is off widens only its first row to 0..128; each pedal's second row
        // keeps 0..16.
        const juce::String pedals[] = { "Orvx_Pedals_font", "Orvx_Pedals_font3", "Orvx_Pedals_font5" };
        for (size_t k = 0; k < 3; ++k)
            if (name == pedals[k] && ! c.pedalSwitchOn[k])
                return Range { 0, 128 };
        // Any other match, or a conditional row whose condition does not apply, gets the table's
        // range.
        return r.range;
    }
    return std::nullopt;
}

std::optional<double> step (double value, bool up, Range row, Range slider)
{
    // The bound is tested on the current value, not the next one. With a 0..127 row, value 127
    // cannot step up but 126 can.
    if (up ? ! (value < row.maximum) : ! (value > row.minimum))
        return std::nullopt;
    const double next = value + (up ? 1.0 : -1.0);
    // A next value outside the slider's own range is refused rather than clamped, so the value
    // stays unchanged.
    if (next < slider.minimum || next > slider.maximum)
        return std::nullopt;
    return next;
}

int dragThreshold (Range row)
{
    // Wide rows such as 0..127 or 0..270 need 3 px per step; narrow rows such as 1..8 need 10 px.
    return row.maximum > 126 ? 3 : 10;
}

bool insideDragGate (float x, int pageWidth)
{
    // The width is divided as whole numbers first. A width of 1000 gives 50, so x must lie between
    // 0 and 50, both excluded. Widths under 20 give 0 and close the gate.
    return x > 0.0f && x < (float) (pageWidth / 20);
}

std::optional<DragStep> dragStep (float x, float y, int pageWidth, int origin, double value, Range row, Range slider)
{
    if (! insideDragGate (x, pageWidth))
        return std::nullopt;
    const auto t = (float) dragThreshold (row);
    std::optional<double> next;
    // Screen y grows downward, so moving below the origin steps down. With origin 200 and
    // threshold 3, y 204 steps down and y 202 does nothing.
    if (y > (float) origin + t)
        next = step (value, false, row, slider);
    else if (y < (float) origin - t)
        next = step (value, true, row, slider);
    if (! next)
        return std::nullopt;
    // The cast truncates, so y 204.7 becomes origin 204, and the next step needs a fresh
    // threshold's travel from there.
    return DragStep { *next, (int) y };
}
} // namespace OrvexSteps
