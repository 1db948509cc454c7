#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// Empty stand-in: the MOTE page arrives with its own work. It already has the
// page's place in MainComponent so that model switching can create and show it.
class MOTE_MainControl : public juce::Component
{
public:
    explicit MOTE_MainControl (MainComponent& owner) : mainComponent (owner) { setName ("MOTE_MainControl"); }

    MainComponent& mainComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MOTE_MainControl)
};
