#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The Orvex page's "+"/"-" steppers and its drag on value labels, free of any component.
// Every value label has a row of minimum and maximum; four rows depend on what the page
// shows at the moment of the step (the Button section's sound mode, the three pedal mode
// switches), so the page passes that state with every look-up. A step never wraps and
// never leaves the slider's own range either.
namespace OrvexSteps
{
struct Range
{
    int minimum = 0, maximum = 0;
    bool operator== (const Range& o) const { return minimum == o.minimum && maximum == o.maximum; }
};

// What the four conditional rows read, taken from the page when it steps.
struct Conditions
{
    bool buttonSoundMode = false;                  // "BUTTON MODE ON" is on: sound 0..211
    std::array<bool, 3> pedalSwitchOn { true, true, true }; // on: CC# 0..127; off: program 0..128
};

// The 61 value-label names ("Orvx_Xknob_font" .. "Orvx_Arpeggiator_font9"), in section order.
const juce::StringArray& valueLabelNames();

// The row of a value label, the conditional rows read from the conditions; nothing for a
// name that is no value label.
std::optional<Range> rangeOf (const juce::String& valueLabelName, const Conditions& conditions);

// One "+" (up) or "-" (down) step from value: the slider's new value, or nothing when the
// value is already at the row's bound or the next value lies outside the slider's range.
std::optional<double> step (double value, bool up, Range row, Range sliderRange);

// The drag on a value label. Threshold: 3 px for rows whose maximum is above 126, else
// 10 px. Gate: only 0 < x < W / 20 (W the page width, divided as whole numbers) counts.
int dragThreshold (Range row);
bool insideDragGate (float x, int pageWidth);

struct DragStep
{
    double value;   // the slider's new value
    int origin;     // the new drag origin: this event's y, truncated toward zero
};

// At most one step per event: down by one when y lies more than the threshold below the
// origin, up by one when more than the threshold above it. Nothing (the origin stays) when
// x is outside the gate, y is within the threshold, or the value cannot move that way.
std::optional<DragStep> dragStep (float x, float y, int pageWidth, int origin, double value,
                                  Range row, Range sliderRange);
} // namespace OrvexSteps
