#include "X11Windows.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include <poll.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace X11Windows
{
namespace
{
// An error on our connection (a window gone in the meantime) is only counted: Xlib's
// default handler would end the process at the first one.
int errorsSeen = 0;
int countError (Display*, XErrorEvent*)
{
    ++errorsSeen;
    return 0;
}

// The display JUCE opens: DISPLAY, or ":0.0" where it is not set.
Display* openJucesDisplay()
{
    const char* name = std::getenv ("DISPLAY");
    return XOpenDisplay (name != nullptr && *name != 0 ? name : ":0.0");
}

// JUCE's display for one short use, with errors counted while it is open; the handler
// before is back when it closes.
class Connection
{
public:
    Connection() : display (openJucesDisplay())
    {
        if (display != nullptr)
        {
            previous = XSetErrorHandler (countError);
            errorsSeen = 0;
        }
    }

    ~Connection()
    {
        if (display == nullptr)
            return;
        XSync (display, False);
        XSetErrorHandler (previous);
        XCloseDisplay (display);
    }

    Connection (const Connection&) = delete;
    Connection& operator= (const Connection&) = delete;

    Display* display = nullptr;

private:
    XErrorHandler previous = nullptr;
};

// A property of 32-bit items, as the longs Xlib hands them in; empty where it is missing or
// of another type.
std::vector<long> longsOf (Display* display, Window w, Atom property, Atom type, long most = 64);

std::vector<long> longsOf (Display* display, Window w, const char* name, Atom type, long most)
{
    return longsOf (display, w, XInternAtom (display, name, True), type, most);
}

std::vector<long> longsOf (Display* display, Window w, Atom property, Atom type, long most)
{
    std::vector<long> values;
    if (property == None)
        return values;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display, w, property, 0, most, False, type, &actual, &format, &count, &after, &data) == Success
        && data != nullptr && actual == type && format == 32)
    {
        const auto* items = reinterpret_cast<const long*> (data);
        values.assign (items, items + count);
    }
    if (data != nullptr)
        XFree (data);
    return values;
}

// A window manager runs that says it answers frame requests (EWMH: its check window names
// itself, and _NET_SUPPORTED lists the request).
bool windowManagerAnswersFrameRequests (Display* display, Window root)
{
    const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);
    const auto supported = XInternAtom (display, "_NET_SUPPORTED", True);
    const auto request = XInternAtom (display, "_NET_REQUEST_FRAME_EXTENTS", True);
    if (check == None || supported == None || request == None)
        return false;
    const auto checkWindow = longsOf (display, root, check, XA_WINDOW, 1);
    if (checkWindow.size() != 1)
        return false;
    const auto itself = longsOf (display, (Window) checkWindow[0], check, XA_WINDOW, 1);
    if (itself.size() != 1 || itself[0] != checkWindow[0])
        return false;
    for (auto atom : longsOf (display, root, supported, XA_ATOM, 1024))
        if ((Atom) atom == request)
            return true;
    return false;
}

// The frame the window manager says it will put around the window, asked for and waited
// for at most timeoutMs.
std::optional<Frame> askFrameOf (Display* display, Window window, int timeoutMs)
{
    const auto request = XInternAtom (display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const auto extents = XInternAtom (display, "_NET_FRAME_EXTENTS", False);
    XSelectInput (display, window, PropertyChangeMask);
    XEvent ask {};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = window;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush (display);

    std::optional<Frame> frame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    pollfd socket { ConnectionNumber (display), POLLIN, 0 };
    while (! frame)
    {
        // XPending reads what the server has sent; only this connection's events are here.
        while (! frame && XPending (display) > 0)
        {
            XEvent e;
            XNextEvent (display, &e);
            if (e.type == PropertyNotify && e.xproperty.window == window && e.xproperty.atom == extents)
                if (const auto v = longsOf (display, window, extents, XA_CARDINAL, 4); v.size() == 4)
                    frame = Frame { (int) v[0], (int) v[1], (int) v[2], (int) v[3] };
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        if (frame || left <= 0)
            break;
        poll (&socket, 1, (int) left);
    }
    XSelectInput (display, window, NoEventMask);
    return frame;
}

std::optional<Frame> askFrameOfNewWindow (Display* display, Window root, int timeoutMs)
{
    if (! windowManagerAnswersFrameRequests (display, root))
        return std::nullopt;
    // A window with the window manager's full decoration, as the main window has, never shown.
    const auto probe = XCreateSimpleWindow (display, root, 0, 0, 64, 64, 0, 0, 0);
    const auto frame = askFrameOf (display, probe, timeoutMs);
    XDestroyWindow (display, probe);
    return frame;
}
} // namespace

Desktop readDesktop (bool askFrame, int frameTimeoutMs)
{
    Desktop desktop;
    Connection connection;
    auto* display = connection.display;
    if (display == nullptr)
        return desktop;
    const auto root = DefaultRootWindow (display);

    // The root window's RESOURCE_MANAGER as it was when the display was opened.
    if (const char* resources = XResourceManagerString (display))
        desktop.resources = resources;

    // The work area of the current desktop (one x, y, width, height per desktop).
    const auto workAreas = longsOf (display, root, XInternAtom (display, "_NET_WORKAREA", True), XA_CARDINAL, 4 * 64);
    auto current = longsOf (display, root, XInternAtom (display, "_NET_CURRENT_DESKTOP", True), XA_CARDINAL, 1);
    const size_t index = current.size() == 1 && current[0] >= 0 ? (size_t) current[0] : 0;
    if (workAreas.size() >= 4 * (index + 1) && workAreas[4 * index + 2] > 0 && workAreas[4 * index + 3] > 0)
        desktop.workArea = Area { (int) workAreas[4 * index], (int) workAreas[4 * index + 1], (int) workAreas[4 * index + 2],
                                  (int) workAreas[4 * index + 3] };
    else if (workAreas.size() >= 4 && workAreas[2] > 0 && workAreas[3] > 0)
        desktop.workArea = Area { (int) workAreas[0], (int) workAreas[1], (int) workAreas[2], (int) workAreas[3] };

    if (askFrame)
        desktop.frameOfNewWindow = askFrameOfNewWindow (display, root, frameTimeoutMs);
    return desktop;
}

struct SizeLimitsKeeper::Connection
{
    Display* display = nullptr;
};

SizeLimitsKeeper::SizeLimitsKeeper() : connection (std::make_unique<Connection>())
{
    connection->display = openJucesDisplay();
}

SizeLimitsKeeper::~SizeLimitsKeeper()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

bool SizeLimitsKeeper::check (unsigned long window)
{
    auto* display = connection->display;
    if (display == nullptr || window == 0)
        return false;
    // Errors (the window gone meanwhile) are only counted while this runs.
    const auto previous = XSetErrorHandler (countError);
    errorsSeen = 0;
    bool asked = false;
    XSizeHints hints {};
    long supplied = 0;
    Window root = None, child = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetWMNormalHints (display, (Window) window, &hints, &supplied) != 0 && (hints.flags & PMinSize) == 0
        && XGetGeometry (display, (Window) window, &root, &x, &y, &width, &height, &border, &depth) != 0
        && XTranslateCoordinates (display, (Window) window, root, 0, 0, &x, &y, &child) != 0)
    {
        XEvent note {};
        note.xconfigure.type = ConfigureNotify;
        note.xconfigure.event = (Window) window;
        note.xconfigure.window = (Window) window;
        note.xconfigure.x = x;
        note.xconfigure.y = y;
        note.xconfigure.width = (int) width;
        note.xconfigure.height = (int) height;
        note.xconfigure.border_width = (int) border;
        note.xconfigure.above = None;
        note.xconfigure.override_redirect = False;
        XSendEvent (display, (Window) window, False, StructureNotifyMask, &note);
        asked = true;
    }
    XSync (display, False);
    XSetErrorHandler (previous);
    return asked && errorsSeen == 0;
}

std::optional<Frame> markAsDialogOf (unsigned long window, unsigned long owner, int frameTimeoutMs)
{
    if (window == 0 || owner == 0 || window == owner)
        return std::nullopt;
    Connection connection;
    auto* display = connection.display;
    if (display == nullptr)
        return std::nullopt;

    const auto typeAtom = XInternAtom (display, "_NET_WM_WINDOW_TYPE", False);
    const auto dialogType = XInternAtom (display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const auto noDecoration = XInternAtom (display, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", True);

    std::vector<Atom> types;
    if (noDecoration != None)
        for (auto type : longsOf (display, (Window) window, typeAtom, XA_ATOM, 16))
            if ((Atom) type == noDecoration)
                types.push_back (noDecoration);
    types.push_back (dialogType);
    const auto mark = [&] (Window w)
    {
        XSetTransientForHint (display, w, (Window) owner);
        XChangeProperty (display, w, typeAtom, XA_ATOM, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (types.data()), (int) types.size());
    };
    mark ((Window) window);
    XSync (display, False);
    if (errorsSeen != 0 || ! windowManagerAnswersFrameRequests (display, DefaultRootWindow (display)))
        return std::nullopt;

    // The frame it will get, asked for a window of our own that looks the same to the window
    // manager (a dialog of the same owner, with the same decorations), never shown. Asked for
    // the dialog itself, the answer would land on it, and JUCE would take it for the frame of
    // a window already framed.
    const auto probe = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 64, 64, 0, 0, 0);
    mark (probe);
    const auto motif = XInternAtom (display, "_MOTIF_WM_HINTS", True);
    if (motif != None)
        if (const auto hints = longsOf (display, (Window) window, "_MOTIF_WM_HINTS", motif, 5); ! hints.empty())
            XChangeProperty (display, probe, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (hints.data()),
                             (int) hints.size());
    const auto frame = askFrameOf (display, probe, frameTimeoutMs);
    XDestroyWindow (display, probe);
    return frame;
}
} // namespace X11Windows
