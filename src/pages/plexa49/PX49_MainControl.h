#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// Empty stand-in: the Plexa 49 page arrives with its own work. It already has the
// page's place in MainComponent so that model switching can create and show it.
class PX49_MainControl : public juce::Component
{
public:
    explicit PX49_MainControl (MainComponent& owner) : mainComponent (owner) { setName ("PX49_MainControl"); }

    MainComponent& mainComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PX49_MainControl)
};
