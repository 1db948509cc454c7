#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/X11Windows.h"

#include <memory>
#include <optional>

// The window's size limits, kept in the units of its native window: the window's own
// units times the scale the program adds to the desktop's (Desktop's global scale, from
// Xft.dpi). JUCE gives them to the window manager multiplied only by the display's own
// scale, so kept in the window's units they reached it as if they were screen pixels: at
// Xft.dpi 192 a maximum of half the screen. The window's own resizing (its corner) checks
// them in the window's units.
class WindowLimits final : public juce::ComponentBoundsConstrainer
{
public:
    // The limits (and the aspect ratio) of `inWindowUnits`, for a window drawn at
    // `addedScale` times the display's scale.
    void set (const juce::ComponentBoundsConstrainer& inWindowUnits, double addedScale);
    double getAddedScale() const noexcept { return addedScale; }

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

private:
    double addedScale = 1.0;
};

// The program's one top-level window; it owns the MainComponent.
class MainWindow : public juce::DocumentWindow,
                   public juce::ComponentListener,
                   public juce::ChangeListener,
                   private juce::AsyncUpdater
{
public:
    // `desktop`: the work area and the frame its window manager puts around a window, as the
    // start read them (in the screen's pixels); the window is placed whole in the work area,
    // its frame included. Without them it is centred on the main display.
    explicit MainWindow (juce::String name, const X11Windows::Desktop& desktop = {});
    ~MainWindow() override;

    void closeButtonPressed() override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paintOverChildren (juce::Graphics&) override;

    WindowLimits constrainer;
    int titleBarHeight = 0;   // in the window's units

private:
    // When the environment names a file in TONMESA_FIRST_FRAME_FILE, the moment the first
    // frame was painted (the monotonic clock, in ms) is written there, once: a start of the
    // program can then be timed from outside it, as a user starts it.
    juce::String firstFrameFile;

    // The size limits, the largest size covering the display with `frame` around it (in the
    // window's units; none where the window system keeps the frame in the limits: the title
    // bar inside them), and the window's size as it was built.
    void setLimits (std::optional<juce::BorderSize<int>> frame);
    int builtWidth = 0, builtHeight = 0;

    // The window manager told the window of its place or frame: where JUCE now knows a frame
    // that the largest size was not made with, it is made anew.
    void handleAsyncUpdate() override;
    std::optional<juce::BorderSize<int>> frameKnownInLimits;   // as JUCE knows it
    unsigned long followedWindow = 0;   // the native window: its notes followed, its size hints kept whole

    // The size limits, changed, given to the window manager again.
    void giveLimitsAgain();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

// The size rules of the window, as plain arithmetic.
namespace WindowRules
{
// A main display counts as large when its physical size (logical size times
// scale, each rounded) is at least 1921 wide or at least 1081 high.
bool isLargeDisplay (int logicalWidth, int logicalHeight, double scale);

// Room left on each side of the largest size for a frame not known yet, in the window's
// units: more than any window manager's frame.
constexpr int roomForAnyFrame = 64;

// Minimum 1050 x 580; on a large display a maximum of the display's logical
// width by its height less the title bar; aspect ratio width / (height + title bar).
// Where the limits cover the window with its frame, as JUCE's do on X11 (it takes the
// frame off before it tells the window manager), the frame is given: the maximum is then
// the whole display with that frame around it, the largest window the display can show.
void configure (juce::ComponentBoundsConstrainer& c, int displayWidth, int displayHeight, double scale,
                int titleBarHeight, int windowWidth, int windowHeight,
                std::optional<juce::BorderSize<int>> frameInLimits = std::nullopt);

// Where the window (width x height, in the window's units) goes so that it lies whole and
// centred in the area, with its frame around it: the window's own top-left corner.
juce::Point<int> placeInside (juce::Rectangle<int> area, int width, int height, juce::BorderSize<int> frame);

// An area of the screen, in the screen's pixels, in the window's units on a display whose
// top-left corner is `displayCornerPixels` in pixels and `displayCorner` in the window's
// units, at `scale` pixels a unit: the whole units inside it.
juce::Rectangle<int> inWindowUnits (juce::Rectangle<int> pixels, juce::Point<int> displayCornerPixels, juce::Point<int> displayCorner,
                                    double scale);
} // namespace WindowRules
