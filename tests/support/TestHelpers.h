#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <ostream>
#include <utility>

namespace testing_support
{
// Runs the message loop for a while (timers, async calls, async updates).
void pumpMessages (int milliseconds);

// Runs the message loop until the condition holds or the time runs out.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);

// Runs the message loop until everything posted before the call has been delivered
// (async calls and updates, posted clicks); false if that takes longer than the timeout.
// Timers are not waited for.
bool pumpPostedMessages (int timeoutMilliseconds = 15000);

// Renders a component off-screen.
juce::Image snapshot (juce::Component& component, float scale = 1.0f);

// Writes a PNG into the build's test-output folder and returns the file.
juce::File writePng (const juce::Image& image, const juce::String& fileName);

// A file of the source tree.
juce::File sourceFile (const juce::String& relativePath);

// Counts the pixels of an area that differ from the colour (by more than a small tolerance).
int countPixelsDifferentFrom (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area = {});

// Pixels of the area that differ between two shots.
int countPixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);

// Of the opaque pixels of a drawing shown at that place of a shot (those within the area
// of the shot, when one is given): how many there are, how many of them lie outside the
// areas left out (what is known to lie over the drawing), and how many of those the shot
// shows in another colour (by more than a small tolerance).
struct DrawingInShot
{
    int opaque = 0, compared = 0, other = 0;
};
DrawingInShot compareDrawingWithShot (const juce::Image& shot, const juce::Image& drawing, juce::Point<int> at,
                                      juce::Rectangle<int> within = {}, const juce::RectangleList<int>& leftOut = {});

// The desktops on which what is drawn ahead is checked: unscaled, scaled by the program
// from an Xft.dpi of 192 (its global scale), and by GNOME's window scale; a unit of a
// window takes `pixels` pixels of the screen on each.
struct DesktopScaleCase
{
    const char* desktop;
    float globalScale;
    double gnomeWindowScale;
    int pixels;
};
inline constexpr DesktopScaleCase scaledDesktops[] = {
    { "no scale", 1.0f, 1.0, 1 },
    { "Xft.dpi 192: global scale 2", 2.0f, 1.0, 2 },
    { "GNOME's window scale 2", 1.0f, 2.0, 2 },
};

// The scale the desktop asks windows to be drawn at, as JUCE takes it, for the object's
// life: the program's global scale (what it takes from Xft.dpi, which JUCE multiplies into
// every display's scale) and GNOME's window scale (a display's own scale). Windows put on
// the desktop meanwhile are drawn at both; the object restores the unscaled desktop.
class ScaledDesktop
{
public:
    ScaledDesktop (float globalScale, double gnomeWindowScale);
    explicit ScaledDesktop (const DesktopScaleCase& c);
    ~ScaledDesktop();
    ScaledDesktop (const ScaledDesktop&) = delete;
    ScaledDesktop& operator= (const ScaledDesktop&) = delete;
};

// A window that tells when the desktop painted it, and at how many physical pixels a unit.
class PaintedWindow : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        ++paints;
        paintedAt = g.getInternalContext().getPhysicalPixelScaleFactor();
    }

    // Repaints the window on the desktop as the desktop paints it (through its peer, in
    // its pixels on the screen) and waits for that paint; false if none came in time.
    bool paintNow (int timeoutMilliseconds = 5000);

    int paints = 0;
    float paintedAt = 0.0f;
};

// A fresh temporary folder, deleted with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};
} // namespace testing_support

namespace juce
{
// A file in a test's failure message: its path.
inline void PrintTo (const File& file, std::ostream* out) { *out << file.getFullPathName(); }
} // namespace juce
