#pragma once

// What the program asks and tells the X display and its window manager, through a short
// connection of its own to the display JUCE draws on (DISPLAY): the desktop's resources and
// work area, the frame the window manager puts around a window, and whose dialog a window
// is. JUCE tells the window manager a window's title, size and decorations, but never whose
// dialog it is, and asks it nothing before a window is shown. No X11 header here: Xlib's
// names clash with JUCE's.
#include <memory>
#include <optional>
#include <string>

namespace X11Windows
{
// A rectangle of the screen, in the screen's pixels.
struct Area
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator== (const Area& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// The frame a window manager puts around a window (its title bar on top), in pixels.
struct Frame
{
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator== (const Frame& o) const
    {
        return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
    }
};

struct Desktop
{
    std::string resources;       // the root window's RESOURCE_MANAGER text, as xrdb leaves it
    std::optional<Area> workArea;             // _NET_WORKAREA of the current desktop
    std::optional<Frame> frameOfNewWindow;    // see readDesktop
};

// What the desktop tells its programs now. With `askFrame`, and where a window manager runs
// that answers _NET_REQUEST_FRAME_EXTENTS, also the frame it would put around a new window
// with a title bar: asked for a window of our own that is never shown, waiting for the answer
// at most `frameTimeoutMs`. Without a window manager nothing is waited for.
Desktop readDesktop (bool askFrame, int frameTimeoutMs = 250);

// Keeps a resizable window's size limits with the window manager. JUCE gives them when the
// window hears where it is (a ConfigureNotify), and leaves them out each time it moves or
// sizes the window itself (it writes the size hints anew with its place only); a window
// manager need not say anything after a move that changed nothing, and then has no limits
// until the window is next moved. check() looks at the window's size hints through a
// connection of its own, kept open while the keeper lives, and where they name no smallest
// size sends the window the note a window manager sends when it has placed a window (a
// synthetic ConfigureNotify, ICCCM 4.1.5) with where it is now: JUCE gives them again.
class SizeLimitsKeeper
{
public:
    SizeLimitsKeeper();
    ~SizeLimitsKeeper();
    SizeLimitsKeeper (const SizeLimitsKeeper&) = delete;
    SizeLimitsKeeper& operator= (const SizeLimitsKeeper&) = delete;

    // True when the window's limits had to be asked for again.
    bool check (unsigned long window);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};

// Marks a top-level window that is not shown yet as a dialog of the owner window: the
// owner in WM_TRANSIENT_FOR and the dialog type first among its window types. A window
// manager then keeps the dialog in front of its owner, raises and minimises the two
// together and offers the dialog no maximise. A type JUCE gave the window to ask for no
// decoration (KDE's override) is kept. Gives the frame the window manager will put around
// it (waited for at most frameTimeoutMs); nothing where no window manager answers, the
// display cannot be opened or either window is gone.
std::optional<Frame> markAsDialogOf (unsigned long window, unsigned long owner, int frameTimeoutMs = 250);
} // namespace X11Windows
