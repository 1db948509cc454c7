#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

// The title bar of the main window's side panel: the panel's title and a small
// cross that slides the panel out. It knows the panel it heads, nothing else.
class SidePanelHeader : public juce::Component,
                        private juce::Timer
{
public:
    explicit SidePanelHeader (juce::SidePanel& panel);
    ~SidePanelHeader() override = default;

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // The framework's cross shape.
    static juce::Path crossShape();

    juce::SidePanel& panel;
    juce::Label titleLabel { {}, {} };
    juce::ShapeButton closeButton { "Home", juce::Colours::transparentBlack, juce::Colours::transparentBlack,
                                    juce::Colours::transparentBlack };

private:
    void timerCallback() override {}
    void updateCloseButtonColours();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelHeader)
};
