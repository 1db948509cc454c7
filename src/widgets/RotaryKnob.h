#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A page's rotary knob, without a value box (its value shows in a label of its own).
// JUCE's default slider is a horizontal one with a value box, and each later change of
// style or box makes the slider's look again, a new value box included; a page of
// fifty knobs made that way spends most of its building time on boxes it throws
// away, so the knob is made as what it ends up.
class RotaryKnob final : public juce::Slider
{
public:
    RotaryKnob() : juce::Slider (RotaryHorizontalVerticalDrag, NoTextBox) {}
};
