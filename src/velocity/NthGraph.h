#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Empty stand-ins: the velocity-curve views arrive with the velocity-curve editor.
class NthGraph : public juce::Component
{
public:
    NthGraph() { setSize (256, 127); }
};

class PX25NthGraph : public juce::Component
{
public:
    PX25NthGraph() { setSize (256, 127); }
};
