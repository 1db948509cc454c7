#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace jux
{
// The animated on/off switch of the model pages: a dark rounded track with a round
// knob in the page family's accent colour that slides to the other end in 60 ms
// when the switch is clicked (or its state set). Clicks toggle the button's state.
// The first paint draws the knob at its place.
class SwitchButton : public juce::Button
{
public:
    enum ColourIds
    {
        knobColourId = 0x1B06000,
        trackColourId = 0x1B06001,
        trackOutlineColourId = 0x1B06002
    };

    // styleKey "ORG" (Plexa), "ORVX"/"HALDOR" (Orvex, Haldor), "GBQ" (MOTE); anything else is cyan.
    SwitchButton (const juce::String& styleKey, bool inverted, bool vertical);
    ~SwitchButton() override;

    // The toggle state, negated when inverted: true puts the knob at the right (or bottom) end.
    bool getSwitchState() const;

    static juce::Colour accentForStyleKey (const juce::String& styleKey);

    // The knob's place for the current state and size.
    juce::Rectangle<int> knobTarget() const;

    void resized() override {}
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    class SwitchCircle : public juce::Component
    {
    public:
        void paint (juce::Graphics&) override;
    };

    int moveDurationMs = 60;
    bool isInverted = false;
    bool isVertical = false;
    SwitchCircle circle;
    juce::ComponentAnimator animator;

private:
    // Whether a paint has placed the knob yet, and at which end.
    bool knobPlaced = false, knobAtFarEnd = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchButton)
};
} // namespace jux
