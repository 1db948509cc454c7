#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// Empty stand-in: the Lumo Series page arrives with its own work. It already has the
// page's place in MainComponent so that model switching can create and show it.
class LumoSeries_MainControl : public juce::Component
{
public:
    explicit LumoSeries_MainControl (MainComponent& owner) : mainComponent (owner) { setName ("LumoSeries_MainControl"); }

    MainComponent& mainComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumoSeries_MainControl)
};
