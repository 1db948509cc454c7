#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's one top-level window; it owns the MainComponent.
class MainWindow : public juce::DocumentWindow,
                   public juce::ComponentListener,
                   public juce::ChangeListener
{
public:
    explicit MainWindow (juce::String name);
    ~MainWindow() override;

    void closeButtonPressed() override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paintOverChildren (juce::Graphics&) override;

    juce::ComponentBoundsConstrainer constrainer;
    int titleBarHeight = 0;

private:
    // When the environment names a file in TONMESA_FIRST_FRAME_FILE, the moment the first
    // frame was painted (the monotonic clock, in ms) is written there, once: a start of the
    // program can then be timed from outside it, as a user starts it.
    juce::String firstFrameFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

// The size rules of the window, as plain arithmetic.
namespace WindowRules
{
// A main display counts as large when its physical size (logical size times
// scale, each rounded) is at least 1921 wide or at least 1081 high.
bool isLargeDisplay (int logicalWidth, int logicalHeight, double scale);

// Minimum 1050 x 580; on a large display a maximum of the display's logical
// width by its height less the title bar; aspect ratio width / (height + title bar).
void configure (juce::ComponentBoundsConstrainer& c, int displayWidth, int displayHeight, double scale,
                int titleBarHeight, int windowWidth, int windowHeight);
} // namespace WindowRules
