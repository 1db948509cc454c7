#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The title bar of the main window's side panel: the panel's title and a small
// cross that slides the panel out.
class SidePanelHeader : public juce::Component,
                        private juce::Timer
{
public:
    explicit SidePanelHeader (MainComponent& owner);
    ~SidePanelHeader() override = default;

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // The framework's cross shape.
    static juce::Path crossShape();

    MainComponent& owner;
    juce::Label titleLabel { {}, {} };
    juce::ShapeButton closeButton { "Home", juce::Colours::transparentBlack, juce::Colours::transparentBlack,
                                    juce::Colours::transparentBlack };

private:
    void timerCallback() override {}
    void updateCloseButtonColours();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelHeader)
};
