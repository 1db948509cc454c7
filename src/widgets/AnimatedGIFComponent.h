#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stand-in until the GIF reader arrives: an empty component.
class AnimatedGIFComponent : public juce::Component
{
};
