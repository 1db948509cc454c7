#pragma once

// What the program asks and tells the X display and its window manager, and what it makes
// of the window manager's notes. The desktop (its resources, work area and the frame a new
// window gets) is read through a short connection of its own to the display JUCE draws on
// (DISPLAY); what concerns JUCE's own windows is written on JUCE's connection, under its
// lock, after the requests JUCE made for them. JUCE tells the window manager a window's
// title, size and decorations, but never whose dialog it is nor that it is modal, and asks
// it nothing before a window is shown. No X11 header here: Xlib's names clash with JUCE's.
#include <functional>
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

// Marks a top-level window of JUCE's that is not shown yet as a modal dialog of the owner
// window: the owner in WM_TRANSIENT_FOR, the dialog type first among its window types and
// the modal state among its states. A window manager then keeps the dialog in front of its
// owner, keeps the keyboard in it while the user clicks the owner, raises and minimises the
// two together and offers the dialog no maximise. A type JUCE gave the window to ask for no
// decoration (KDE's override) is kept. Gives the frame the window manager will put around
// it (waited for at most frameTimeoutMs); nothing where no window manager answers, JUCE has
// no display or either window is gone.
std::optional<Frame> markAsModalDialogOf (unsigned long window, unsigned long owner, int frameTimeoutMs = 250);

// Gives the window manager the size limits of a JUCE window (resizable: its constrainer's,
// else its size) again, on JUCE's connection.
void giveSizeLimitsAgain (unsigned long window);

// From now on every write of a JUCE window's size hints (WM_NORMAL_HINTS) keeps what the
// write does not say: JUCE writes them whole each time, with the window's place and size
// only when it moves or sizes the window, with its size limits only when it gives those,
// so the window manager saw one or the other, and a window shown without its place was
// put where the window manager chose. The hints are written at once with what they hold
// now. `keep` false: written as JUCE writes them again (a window about to go).
void keepPlaceAndLimitsTogether (unsigned long window, bool keep = true);

// Gives the keyboard to a JUCE window on the screen at once (the X input focus, at the
// current time: a focus change the user made before does not make the server refuse it).
void giveKeyboardTo (unsigned long window);

// How the program reads its window manager's notes on JUCE's connection, from the first
// call on (later calls change nothing). JUCE takes every ConfigureNotify of a window with a
// title bar for a drag of that title bar, and closes the popup menu or list open over it.
// A window manager answers each request to move or size a window, even one that changes
// nothing, with such a note saying where the window is; JUCE makes such a request itself
// when it draws a window again after three seconds without drawing (it sends the window's
// bounds again), so the click that opened a list after a pause also closed it. A note that
// repeats the last one the window manager sent for that window (same place, same size) says
// nothing new: JUCE is given it as the note that a window may have moved (a GravityNotify),
// and so reads the window's place and its size limits again without closing anything.
void readWindowManagerNotes();
// The same for another Xlib connection (a Display*) of the program's, read as JUCE's is.
void readWindowManagerNotesOn (void* connection);

// From readWindowManagerNotes() on: `news` is called whenever the window manager tells
// `window` about its place or its frame, once JUCE has the note in its queue (it may not
// have handled it yet). It is called on the thread that reads JUCE's display, inside Xlib:
// it must only post something for later (an AsyncUpdater's trigger), never call Xlib.
// An empty `news` stops it.
void followFrameNews (unsigned long window, std::function<void()> news);
} // namespace X11Windows
