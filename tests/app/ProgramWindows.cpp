#include "ProgramWindows.h"

#include <csignal>
#include <ctime>
#include <algorithm>
#include <map>
#include <poll.h>
#include <cstddef>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <set>
#include <sstream>

#include <atomic>
#include <functional>
#include <chrono>
#include <mutex>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xlibint.h>   // the connection's resource mask (it defines min and max)
#include <X11/XKBlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#undef min
#undef max

namespace testing_support
{
namespace
{
// A window read after it was taken down answers with an error; it is simply not read.
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

// A property of 32-bit items, as the longs Xlib hands them in; empty where it is missing.
std::vector<long> longsOf (Display* display, Window w, Atom property, Atom type, long most = 64)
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

std::vector<long> longsOf (Display* display, Window w, const char* name, Atom type, long most = 64)
{
    return longsOf (display, w, XInternAtom (display, name, True), type, most);
}

double nowMs()
{
    timespec t {};
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

std::string text (const Place& p)
{
    std::ostringstream out;
    out << "(" << p.x << "," << p.y << ") " << p.width << "x" << p.height;
    return out.str();
}
} // namespace

std::string describe (const std::vector<SeenWindow>& windows)
{
    std::ostringstream out;
    for (auto& w : windows)
    {
        out << "window 0x" << std::hex << w.id << std::dec << ": made at " << text (w.made);
        for (auto& place : w.shown)
            out << ", shown at " << text (place);
        if (w.shown.empty())
            out << ", never shown";
        if (w.destroyed)
            out << ", destroyed";
        out << "\n";
    }
    return out.str();
}

// Whether the window's size limits (WM_NORMAL_HINTS) give a minimum size now.
bool givesMinimumSize (Display* display, Window w)
{
    XSizeHints hints {};
    long supplied = 0;
    return XGetWMNormalHints (display, w, &hints, &supplied) != 0 && (hints.flags & PMinSize) != 0;
}

// A connection of its own to the display, read on a thread of its own as soon as the server
// reports anything: each event is handed to `take` on that thread, from start() until the
// reader goes (declared last in its owner, it goes first, before what `take` uses).
class ReaderAtOnce
{
public:
    explicit ReaderAtOnce (const std::string& displayName) : display (XOpenDisplay (displayName.c_str())) {}

    ~ReaderAtOnce()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
        if (display != nullptr)
            XCloseDisplay (display);
    }

    void start (std::function<void (const XEvent&)> take)
    {
        if (display == nullptr)
            return;
        thread = std::thread ([this, take = std::move (take)]
                              {
                                  pollfd socket { ConnectionNumber (display), POLLIN, 0 };
                                  while (! stopping)
                                  {
                                      while (XPending (display) > 0)
                                      {
                                          XEvent e;
                                          XNextEvent (display, &e);
                                          take (e);
                                      }
                                      poll (&socket, 1, 5);
                                  }
                              });
    }

    Display* const display;

private:
    std::atomic<bool> stopping { false };
    std::thread thread;
};

// One window watched closely: the window's size limits are read the moment they change, so
// that each new picture is counted with the limits it came with (read later, they could have
// changed back meanwhile and hide the picture that came without them).
class WindowWatch
{
public:
    WindowWatch (const std::string& displayName, Window watched) : window (watched), reader (displayName)
    {
        auto* display = reader.display;
        if (display == nullptr)
            return;
        int damageError = 0;
        if (XDamageQueryExtension (display, &damageEvents, &damageError) == 0)
            damageEvents = -1;
        XSelectInput (display, window, StructureNotifyMask | PropertyChangeMask);
        if (damageEvents >= 0)
            XDamageCreate (display, window, XDamageReportRawRectangles);
        XSync (display, False);
        minimumSize = givesMinimumSize (display, window);
        reader.start ([this] (const XEvent& e) { take (e); });
    }

    ProgramWindows::WindowReports reports()
    {
        std::lock_guard<std::mutex> hold (lock);
        return seen;
    }

private:
    void take (const XEvent& e)
    {
        std::lock_guard<std::mutex> hold (lock);
        if (damageEvents >= 0 && e.type == damageEvents + XDamageNotify)
        {
            ++seen.repaints;
            if (! minimumSize)
                ++seen.repaintsWithoutMinimumSize;
        }
        else if (e.type == ConfigureNotify && e.xconfigure.window == window && e.xconfigure.send_event)
            ++seen.sentConfigures;
        else if (e.type == PropertyNotify && e.xproperty.window == window && e.xproperty.atom == XA_WM_NORMAL_HINTS)
        {
            ++seen.sizeHintWrites;
            minimumSize = givesMinimumSize (reader.display, window);
        }
    }

    const Window window;
    int damageEvents = -1;   // the DAMAGE extension's first event code; -1 without it
    bool minimumSize = false;   // as the window's size limits were last read
    std::mutex lock;
    ProgramWindows::WindowReports seen;
    ReaderAtOnce reader;
};

SizeHints sizeHintsOf (Display* display, Window w)
{
    SizeHints read;
    XSizeHints hints {};
    long supplied = 0;
    if (XGetWMNormalHints (display, w, &hints, &supplied) == 0)
        return read;
    if ((hints.flags & (USPosition | PPosition)) != 0)
        read.givesPlace = true, read.x = hints.x, read.y = hints.y;
    if ((hints.flags & PMinSize) != 0)
        read.minWidth = hints.min_width, read.minHeight = hints.min_height;
    return read;
}

// Every top-level window made on the screen, watched from when it is made: its size hints
// are read the moment it first goes on the screen, as the window manager reads them to
// place it (it takes the window into its frame then; on a bare X server the server shows
// it). Read later, they could have been written anew.
class FirstShownWatch
{
public:
    explicit FirstShownWatch (const std::string& displayName) : reader (displayName)
    {
        if (reader.display == nullptr)
            return;
        root = DefaultRootWindow (reader.display);
        XSelectInput (reader.display, root, SubstructureNotifyMask);
        XSync (reader.display, False);
        reader.start ([this] (const XEvent& e) { take (e); });
    }

    std::optional<SizeHints> hintsOf (Window w)
    {
        std::lock_guard<std::mutex> hold (lock);
        const auto found = shown.find (w);
        return found == shown.end() ? std::nullopt : std::optional<SizeHints> (found->second);
    }

private:
    void take (const XEvent& e)
    {
        Window first = None;
        if (e.type == CreateNotify && e.xcreatewindow.parent == root)
            made.insert (e.xcreatewindow.window);
        else if (e.type == ReparentNotify && e.xreparent.event == root && e.xreparent.parent != root)
            first = e.xreparent.window;
        else if (e.type == MapNotify && e.xmap.event == root)
            first = e.xmap.window;
        if (first == None || made.count (first) == 0)
            return;
        made.erase (first);
        const auto hints = sizeHintsOf (reader.display, first);
        std::lock_guard<std::mutex> hold (lock);
        shown.emplace (first, hints);
    }

    Window root = None;
    std::set<Window> made;                  // made on the root, not on the screen yet
    std::mutex lock;
    std::map<Window, SizeHints> shown;      // as they were when first shown
    ReaderAtOnce reader;
};

struct ProgramWindows::Connection
{
    Display* display = nullptr;
    Window root = None;
    std::string problem;
    XErrorHandler previousHandler = nullptr;
    std::vector<SeenWindow> made;              // in the order made
    std::map<Window, size_t> index;            // into made
    std::map<Window, Place> where;             // each window's place now

    // The windows watched closely, each from a connection and a thread of its own.
    std::map<Window, std::unique_ptr<WindowWatch>> watched;
    std::unique_ptr<FirstShownWatch> firstShown;

    // A window of our own the window manager is asked about, and whether it answered.
    Window question = None;
    bool answered = false;

    SeenWindow* find (Window w)
    {
        auto i = index.find (w);
        return i == index.end() ? nullptr : &made[i->second];
    }

    void take (const XEvent& e)
    {
        switch (e.type)
        {
            case CreateNotify:
                if (const auto& c = e.xcreatewindow; c.parent == root)
                {
                    index[c.window] = made.size();
                    where[c.window] = { c.x, c.y, c.width, c.height };
                    made.push_back ({ c.window, where[c.window], {}, false });
                }
                break;
            case ConfigureNotify:
                if (const auto& c = e.xconfigure; c.event == root && find (c.window) != nullptr)
                    where[c.window] = { c.x, c.y, c.width, c.height };
                break;
            case PropertyNotify:
                if (e.xproperty.window == question && e.xproperty.atom == XInternAtom (display, "_NET_FRAME_EXTENTS", False))
                    answered = true;
                break;
            case MapNotify:
                if (auto* w = find (e.xmap.window); w != nullptr && e.xmap.event == root)
                    w->shown.push_back (where[e.xmap.window]);
                break;
            case DestroyNotify:
                if (auto* w = find (e.xdestroywindow.window); w != nullptr && e.xdestroywindow.event == root)
                    w->destroyed = true;
                break;
            default:
                break;
        }
    }

    void takePending()
    {
        while (XPending (display) > 0)
        {
            XEvent e;
            XNextEvent (display, &e);
            take (e);
        }
    }

    // The process id on a window, or -1.
    long pidOn (Window w, Atom pidAtom)
    {
        const auto pid = longsOf (display, w, pidAtom, XA_CARDINAL, 1);
        return pid.size() == 1 ? pid[0] : -1;
    }
};

ProgramWindows::ProgramWindows (const std::string& displayName) : connection (std::make_unique<Connection>())
{
    auto& c = *connection;
    c.display = XOpenDisplay (displayName.c_str());
    if (c.display == nullptr)
    {
        c.problem = "no X display";
        return;
    }
    c.previousHandler = XSetErrorHandler (ignoreErrors);
    c.root = DefaultRootWindow (c.display);
    XSelectInput (c.display, c.root, SubstructureNotifyMask);
    XSync (c.display, False);
    c.firstShown = std::make_unique<FirstShownWatch> (displayName);
}

ProgramWindows::~ProgramWindows()
{
    connection->watched.clear();
    connection->firstShown.reset();
    if (connection->display != nullptr)
    {
        XCloseDisplay (connection->display);
        XSetErrorHandler (connection->previousHandler);
    }
}

const std::string& ProgramWindows::error() const { return connection->problem; }

int ProgramWindows::screenWidth() const
{
    return connection->display == nullptr ? 0 : DisplayWidth (connection->display, DefaultScreen (connection->display));
}

int ProgramWindows::screenHeight() const
{
    return connection->display == nullptr ? 0 : DisplayHeight (connection->display, DefaultScreen (connection->display));
}

ScreenPixels ProgramWindows::pixels (const Place& area)
{
    auto& c = *connection;
    ScreenPixels out;
    if (c.display == nullptr || area.width <= 0 || area.height <= 0)
        return out;
    XSync (c.display, False);
    auto* image = XGetImage (c.display, c.root, area.x, area.y, (unsigned) area.width, (unsigned) area.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return out;
    out.width = area.width;
    out.height = area.height;
    out.rgb.reserve ((size_t) (area.width * area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            out.rgb.push_back ((unsigned) (XGetPixel (image, x, y) & 0xffffff));
    XDestroyImage (image);
    return out;
}

void ProgramWindows::follow (int ms)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    pollfd socket { ConnectionNumber (c.display), POLLIN, 0 };
    const auto end = nowMs() + ms;
    for (;;)
    {
        c.takePending();
        const auto left = (int) (end - nowMs());
        if (left <= 0)
            break;
        poll (&socket, 1, left);
    }
    // Everything the server did before it read this request is reported now.
    XSync (c.display, False);
    c.takePending();
}

std::vector<SeenWindow> ProgramWindows::windowsOf (int pid)
{
    auto& c = *connection;
    std::vector<SeenWindow> found;
    if (c.display == nullptr)
        return found;
    XSync (c.display, False);
    c.takePending();
    const auto pidAtom = XInternAtom (c.display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return found;

    // The client part of a window id: the bits above the server's resource mask.
    const auto clientOf = [mask = c.display->resource_mask] (Window w) { return w & ~mask; };
    std::set<Window> clients;
    for (auto& w : c.made)
        if (! w.destroyed && c.pidOn (w.id, pidAtom) == pid)
            clients.insert (clientOf (w.id));

    for (auto& w : c.made)
    {
        if (clients.count (clientOf (w.id)) == 0)
            continue;
        XWindowAttributes attributes {};
        if (! w.destroyed && XGetWindowAttributes (c.display, w.id, &attributes) != 0 && attributes.c_class == InputOnly)
            continue;
        found.push_back (w);
    }
    return found;
}

namespace
{
std::vector<Window> childrenOf (Display* display, Window w)
{
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> out;
    if (XQueryTree (display, w, &root, &parent, &children, &count) != 0 && children != nullptr)
        out.assign (children, children + count);
    if (children != nullptr)
        XFree (children);
    return out;
}

// The child of the root window that holds `w` (a window manager's frame, or `w` itself).
Window topOf (Display* display, Window w)
{
    for (;;)
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, w, &root, &parent, &children, &count) == 0)
            return None;
        if (children != nullptr)
            XFree (children);
        if (parent == root || parent == None)
            return w;
        w = parent;
    }
}

// The window's title: _NET_WM_NAME (UTF-8), else WM_NAME in whatever text type it has.
std::string titleOf (Display* display, Window w)
{
    std::string title;
    const auto netName = XInternAtom (display, "_NET_WM_NAME", True), utf8 = XInternAtom (display, "UTF8_STRING", True);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (netName != None && utf8 != None
        && XGetWindowProperty (display, w, netName, 0, 1024, False, utf8, &actual, &format, &count, &after, &data) == Success
        && data != nullptr && actual == utf8 && format == 8)
        title.assign (reinterpret_cast<const char*> (data), count);
    if (data != nullptr)
        XFree (data);
    XTextProperty name {};
    if (title.empty() && XGetWMName (display, w, &name) != 0 && name.value != nullptr)
        title.assign (reinterpret_cast<const char*> (name.value), name.nitems);
    if (name.value != nullptr)
        XFree (name.value);
    return title;
}

void pause (int ms)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (ms));
}
} // namespace

std::vector<ManagedWindow> ProgramWindows::shownWindows (int pid)
{
    std::vector<ManagedWindow> found;
    auto& c = *connection;
    if (c.display == nullptr)
        return found;
    XSync (c.display, False);
    c.takePending();
    auto* d = c.display;

    // The program's windows are the root's children, or a frame's (a window manager puts
    // each into a frame of its own, a window or two deep).
    std::vector<Window> candidates;
    for (auto top : childrenOf (d, c.root))
    {
        candidates.push_back (top);
        for (auto inner : childrenOf (d, top))
        {
            candidates.push_back (inner);
            for (auto innermost : childrenOf (d, inner))
                candidates.push_back (innermost);
        }
    }
    for (auto w : candidates)
    {
        const auto pid_ = longsOf (d, w, "_NET_WM_PID", XA_CARDINAL, 1);
        XWindowAttributes a {};
        if (pid_.size() != 1 || pid_[0] != pid || XGetWindowAttributes (d, w, &a) == 0 || a.map_state != IsViewable
            || a.c_class == InputOnly)
            continue;
        ManagedWindow m;
        m.id = w;
        m.title = titleOf (d, w);
        m.framed = topOf (d, w) != w;
        Window child = None;
        int x = 0, y = 0;
        XTranslateCoordinates (d, w, c.root, 0, 0, &x, &y, &child);
        m.place = { x, y, a.width, a.height };
        if (const auto f = longsOf (d, w, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4); f.size() == 4)
            m.frame = { (int) f[0], (int) f[1], (int) f[2], (int) f[3] };
        Window owner = None;
        if (XGetTransientForHint (d, w, &owner) != 0)
            m.transientFor = owner;
        const auto names = [d] (const std::vector<long>& atoms)
        {
            std::vector<std::string> out;
            for (auto atom : atoms)
                if (char* name = XGetAtomName (d, (Atom) atom))
                {
                    out.push_back (name);
                    XFree (name);
                }
            return out;
        };
        m.types = names (longsOf (d, w, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16));
        m.states = names (longsOf (d, w, "_NET_WM_STATE", XA_ATOM, 32));
        m.popup = a.override_redirect != 0;
        XSizeHints hints {};
        long supplied = 0;
        if (XGetWMNormalHints (d, w, &hints, &supplied) != 0)
        {
            if ((hints.flags & PMinSize) != 0)
                m.minWidth = hints.min_width, m.minHeight = hints.min_height;
            if ((hints.flags & PMaxSize) != 0)
                m.maxWidth = hints.max_width, m.maxHeight = hints.max_height;
            m.givesPlace = (hints.flags & (USPosition | PPosition)) != 0;
        }
        found.push_back (m);
    }
    return found;
}

std::optional<ManagedWindow> ProgramWindows::shownWindow (int pid, const std::string& title)
{
    for (auto& w : shownWindows (pid))
        if (w.title == title)
            return w;
    return std::nullopt;
}

bool ProgramWindows::inFront (unsigned long a, unsigned long b)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return false;
    XSync (c.display, False);
    const auto topA = topOf (c.display, a), topB = topOf (c.display, b);
    const auto order = childrenOf (c.display, c.root);   // from the back to the front
    const auto at = [&] (Window w) { return std::find (order.begin(), order.end(), w) - order.begin(); };
    return topA != None && topB != None && topA != topB && at (topA) > at (topB);
}

std::optional<Place> ProgramWindows::workArea()
{
    auto& c = *connection;
    if (c.display == nullptr)
        return std::nullopt;
    const auto areas = longsOf (c.display, c.root, "_NET_WORKAREA", XA_CARDINAL, 4 * 64);
    const auto current = longsOf (c.display, c.root, "_NET_CURRENT_DESKTOP", XA_CARDINAL, 1);
    const size_t desktop = current.size() == 1 && current[0] >= 0 ? (size_t) current[0] : 0;
    if (areas.size() < 4 * (desktop + 1))
        return std::nullopt;
    const auto* a = &areas[4 * desktop];
    return Place { (int) a[0], (int) a[1], (int) a[2], (int) a[3] };
}

bool ProgramWindows::waitForWindowManager (int ms)
{
    auto& c = *connection;
    if (c.display == nullptr || longsOf (c.display, c.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).empty())
        return false;
    // A window manager handles what the server sends it in turn: once it has answered a
    // question sent after everything else, it has handled everything else.
    c.question = XCreateSimpleWindow (c.display, c.root, 0, 0, 64, 64, 0, 0, 0);
    c.answered = false;
    XSelectInput (c.display, c.question, PropertyChangeMask);
    XEvent ask {};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = c.question;
    ask.xclient.message_type = XInternAtom (c.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    ask.xclient.format = 32;
    XSendEvent (c.display, c.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XSync (c.display, False);
    pollfd socket { ConnectionNumber (c.display), POLLIN, 0 };
    const auto end = nowMs() + ms;
    for (;;)
    {
        c.takePending();
        const auto left = (int) (end - nowMs());
        if (c.answered || left <= 0)
            break;
        poll (&socket, 1, left);
    }
    XDestroyWindow (c.display, c.question);
    c.question = None;
    XSync (c.display, False);
    return c.answered;
}

std::optional<SizeHints> ProgramWindows::hintsWhenFirstShown (unsigned long id)
{
    auto& c = *connection;
    return c.firstShown != nullptr ? c.firstShown->hintsOf (id) : std::nullopt;
}

void ProgramWindows::watch (unsigned long id)
{
    auto& c = *connection;
    if (c.display == nullptr || c.watched.count (id) != 0)
        return;
    c.watched[id] = std::make_unique<WindowWatch> (DisplayString (c.display), id);
}

ProgramWindows::WindowReports ProgramWindows::reportsOf (unsigned long id)
{
    auto& c = *connection;
    const auto w = c.watched.find (id);
    return w == c.watched.end() ? WindowReports {} : w->second->reports();
}

struct UserInput::Connection
{
    Display* display = nullptr;
    std::string problem;

    void flush()
    {
        XSync (display, False);
        pause (40);
    }

    // A hand on the mouse is never quite still: the pointer moves a pixel and back. JUCE
    // handles the X events it has read only when more arrive (one read along with the answer
    // to a question it asked waits for the next event), so a click or key with nothing after
    // it could wait until the user next moves the mouse.
    void stirAfter()
    {
        for (int i = 0; i < 3; ++i)
        {
            pause (60);
            XTestFakeRelativeMotionEvent (display, 1, 0, CurrentTime);
            XTestFakeRelativeMotionEvent (display, -1, 0, CurrentTime);
            XSync (display, False);
        }
    }
};

UserInput::UserInput (const std::string& displayName) : connection (std::make_unique<Connection>())
{
    auto& c = *connection;
    c.display = XOpenDisplay (displayName.c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    if (c.display == nullptr)
        c.problem = "no X display";
    else if (XTestQueryExtension (c.display, &event, &error, &major, &minor) == 0)
        c.problem = "the X server has no XTEST extension";
}

UserInput::~UserInput()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

const std::string& UserInput::error() const { return connection->problem; }

void UserInput::moveTo (int x, int y)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    XTestFakeMotionEvent (c.display, -1, x, y, CurrentTime);
    c.flush();
}

void UserInput::click (int x, int y, int button)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    // The pointer comes to rest on the point before the button goes down, as a user's does.
    moveTo (x, y);
    pause (120);
    XTestFakeButtonEvent (c.display, (unsigned) button, True, CurrentTime);
    XSync (c.display, False);
    pause (20);
    XTestFakeButtonEvent (c.display, (unsigned) button, False, CurrentTime);
    c.flush();
    c.stirAfter();
}

void UserInput::doubleClick (int x, int y)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    moveTo (x, y);
    for (int i = 0; i < 2; ++i)
    {
        XTestFakeButtonEvent (c.display, 1, True, CurrentTime);
        XSync (c.display, False);
        pause (20);
        XTestFakeButtonEvent (c.display, 1, False, CurrentTime);
        XSync (c.display, False);
        pause (20);
    }
    c.flush();
    c.stirAfter();
}

void UserInput::key (const std::string& name)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    const auto code = XKeysymToKeycode (c.display, XStringToKeysym (name.c_str()));
    XTestFakeKeyEvent (c.display, code, True, CurrentTime);
    XSync (c.display, False);
    pause (20);
    XTestFakeKeyEvent (c.display, code, False, CurrentTime);
    c.flush();
    c.stirAfter();
}

void UserInput::type (const std::string& text)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    const auto shift = XKeysymToKeycode (c.display, XK_Shift_L);
    for (const char letter : text)
    {
        const auto symbol = letter == ' ' ? (KeySym) XK_space : XStringToKeysym (std::string (1, letter).c_str());
        const auto code = XKeysymToKeycode (c.display, symbol);
        if (symbol == NoSymbol || code == 0)
            continue;
        // A key whose first symbol is another (a capital's key gives the small letter) takes Shift.
        const bool shifted = XkbKeycodeToKeysym (c.display, code, 0, 0) != symbol;
        if (shifted)
            XTestFakeKeyEvent (c.display, shift, True, CurrentTime);
        XTestFakeKeyEvent (c.display, code, True, CurrentTime);
        XSync (c.display, False);
        pause (20);
        XTestFakeKeyEvent (c.display, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent (c.display, shift, False, CurrentTime);
        c.flush();
    }
    c.stirAfter();
}

void UserInput::focus (unsigned long window)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    XSetInputFocus (c.display, (Window) window, RevertToParent, CurrentTime);
    c.flush();
    c.stirAfter();
}

void UserInput::stir()
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    XTestFakeRelativeMotionEvent (c.display, 1, 0, CurrentTime);
    XTestFakeRelativeMotionEvent (c.display, -1, 0, CurrentTime);
    XSync (c.display, False);
}

void UserInput::drag (int fromX, int fromY, int toX, int toY, int button, const std::string& heldKey)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    const auto held = heldKey.empty() ? 0 : XKeysymToKeycode (c.display, XStringToKeysym (heldKey.c_str()));
    moveTo (fromX, fromY);
    if (held != 0)
        XTestFakeKeyEvent (c.display, held, True, CurrentTime);
    XTestFakeButtonEvent (c.display, (unsigned) button, True, CurrentTime);
    c.flush();
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i)
    {
        XTestFakeMotionEvent (c.display, -1, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps, CurrentTime);
        c.flush();
    }
    XTestFakeButtonEvent (c.display, (unsigned) button, False, CurrentTime);
    if (held != 0)
        XTestFakeKeyEvent (c.display, held, False, CurrentTime);
    c.flush();
    c.stirAfter();
}

namespace
{
// Whether a server listens on the abstract unix socket `name`, asked until it does or `ms` passed.
bool waitForBus (const std::string& name, int ms)
{
    for (int waited = 0; waited < ms; waited += 20)
    {
        const int s = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // An abstract name: a zero byte, then the name, not zero-terminated.
        const auto length = std::min (name.size(), sizeof address.sun_path - 1);
        std::copy (name.begin(), name.begin() + (long) length, address.sun_path + 1);
        const bool listening = s >= 0
                               && ::connect (s, reinterpret_cast<const sockaddr*> (&address),
                                             (socklen_t) (offsetof (sockaddr_un, sun_path) + 1 + length)) == 0;
        if (s >= 0)
            ::close (s);
        if (listening)
            return true;
        pause (20);
    }
    return false;
}
} // namespace

WindowManager::WindowManager (const std::string& displayName, const std::string& homeFolder, Kind kind)
    : display (displayName), home (homeFolder)
{
    // Each started as a session starts it; openbox and xfwm4 told not to look for a session manager.
    struct Started
    {
        std::string package;
        std::vector<std::string> arguments;
    };
    const auto started = kind == Kind::icewm   ? Started { "icewm", {} }
                         : kind == Kind::xfwm4 ? Started { "xfwm4", { "--compositor=off", "--sm-client-disable" } }
                                               : Started { "openbox", { "--sm-disable" } };
    const auto& package = started.package;
    const auto file = "/usr/bin/" + package;
    std::vector<std::string> environment { "DISPLAY=" + display, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                           "XDG_CACHE_HOME=" + home + "/.cache" };
    if (kind == Kind::xfwm4)
    {
        // xfwm4 reads its settings through a session bus and ends without one: a bus of its
        // own, on an abstract socket (gone with the bus), whose services it starts go with it.
        static int buses = 0;
        const auto address = "unix:abstract=/tonmesa-tests/bus-" + std::to_string (::getpid()) + "-" + std::to_string (++buses);
        bus = std::make_unique<StartedProgram> ("/usr/bin/dbus-daemon",
                                                std::vector<std::string> { "--session", "--nofork", "--address=" + address },
                                                environmentWith (environment), home, home + "/bus-output.txt");
        if (bus->id() <= 0)
        {
            problem = "/usr/bin/dbus-daemon did not start (is the dbus-daemon package installed?)";
            return;
        }
        if (! waitForBus (address.substr (std::string ("unix:abstract=").size()), 30000))
        {
            problem = "the session bus for xfwm4 does not answer after 30 s";
            return;
        }
        environment.push_back ("DBUS_SESSION_BUS_ADDRESS=" + address);
        environment.push_back ("NO_AT_BRIDGE=1");   // no accessibility bus
    }
    Display* d = XOpenDisplay (display.c_str());
    if (d == nullptr)
    {
        problem = "no X display " + display + " for the window manager";
        return;
    }
    const auto selection = XInternAtom (d, "WM_S0", False);
    program = std::make_unique<StartedProgram> (file, started.arguments, environmentWith (environment), home,
                                                home + "/window-manager-output.txt");
    // It manages the screen once it owns the screen's window manager selection and has
    // said so on the root window; icewm has set the work area its task bar leaves by then.
    bool managing = false;
    for (int waited = 0; waited < 30000 && program->isRunning() && ! managing; waited += 20)
    {
        managing = XGetSelectionOwner (d, selection) != None
                   && ! longsOf (d, DefaultRootWindow (d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).empty()
                   && (kind != Kind::icewm || ! longsOf (d, DefaultRootWindow (d), "_NET_WORKAREA", XA_CARDINAL, 4).empty());
        if (! managing)
            pause (20);
    }
    XCloseDisplay (d);
    if (program->id() <= 0)
        problem = file + " did not start (is the " + package + " package installed?)";
    else if (! program->isRunning())
        problem = file + " ended at once";
    else if (! managing)
        problem = file + " does not manage the screen after 30 s";
}

WindowManager::~WindowManager()
{
    // (A stopped program would not end on the signal it is sent.)
    answerAgain();
}

void WindowManager::stopAnswering()
{
    if (program != nullptr && program->id() > 0)
        ::kill (program->id(), SIGSTOP);
}

void WindowManager::answerAgain()
{
    if (program != nullptr && program->id() > 0)
        ::kill (program->id(), SIGCONT);
}

struct DesktopSettings::Connection
{
    Display* display = nullptr;
    Window root = None;
    std::string problem;
};

DesktopSettings::DesktopSettings (const std::string& displayName) : connection (std::make_unique<Connection>())
{
    auto& c = *connection;
    c.display = XOpenDisplay (displayName.c_str());
    if (c.display == nullptr)
    {
        c.problem = "no X display";
        return;
    }
    c.root = DefaultRootWindow (c.display);
}

DesktopSettings::~DesktopSettings()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

const std::string& DesktopSettings::error() const { return connection->problem; }

void DesktopSettings::setResources (const std::string& text)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    XChangeProperty (c.display, c.root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (text.data()), (int) text.size());
    XSync (c.display, False);
}

void DesktopSettings::setWorkArea (const Place& area)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    const long values[] = { area.x, area.y, area.width, area.height };
    XChangeProperty (c.display, c.root, XInternAtom (c.display, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (values), 4);
    XSync (c.display, False);
}

// The XSETTINGS property: a header (byte order, serial, number of settings), then each
// setting as its type (0 for an integer), its name padded to four bytes, the serial it
// last changed at, and its value; numbers in the byte order the header names.
void DesktopSettings::publishIntegerSetting (const std::string& name, int value)
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    std::vector<unsigned char> bytes;
    const auto card16 = [&] (uint16_t v) { bytes.push_back ((unsigned char) (v & 0xff)); bytes.push_back ((unsigned char) (v >> 8)); };
    const auto card32 = [&] (uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back ((unsigned char) ((v >> (8 * i)) & 0xff)); };
    bytes.insert (bytes.end(), { LSBFirst, 0, 0, 0 });
    card32 (1);                             // the settings' serial
    card32 (1);                             // one setting
    bytes.insert (bytes.end(), { 0, 0 });   // an integer
    card16 ((uint16_t) name.size());
    bytes.insert (bytes.end(), name.begin(), name.end());
    bytes.resize ((bytes.size() + 3) & ~(size_t) 3, 0);
    card32 (1);                             // changed at serial 1
    card32 ((uint32_t) value);

    const auto settingsAtom = XInternAtom (c.display, "_XSETTINGS_SETTINGS", False);
    const auto manager = XCreateSimpleWindow (c.display, c.root, -1, -1, 1, 1, 0, 0, 0);
    XChangeProperty (c.display, manager, settingsAtom, settingsAtom, 8, PropModeReplace, bytes.data(), (int) bytes.size());
    XSetSelectionOwner (c.display, XInternAtom (c.display, "_XSETTINGS_S0", False), manager, CurrentTime);
    XSync (c.display, False);
}
} // namespace testing_support
