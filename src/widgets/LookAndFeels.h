#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stand-ins until the shared widgets arrive: the framework's own drawing.
class ComboboxLookAndFeel : public juce::LookAndFeel_V4 {};
class TextbuttonLookAndFeel : public juce::LookAndFeel_V4 {};
class RateSliderLookAndFeel : public juce::LookAndFeel_V4 {};
