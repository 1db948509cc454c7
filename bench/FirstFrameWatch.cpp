// The X side of FirstFrameWatch.h, kept apart: Xlib's names would clash with JUCE's.
//
// The server reports more than drawing as damage: a window shown has its exposed area
// damaged, a window moved has its contents copied. Those reports are made while the
// server carries out the change, before it reads this watcher's next request. So at
// each change of a window (shown, exposed, moved or resized) the watcher sends a request
// of its own, and counts as drawing only damage reported after the server has read it:
// every event carries the number of this client's last request read. A window placed
// where it already is changes nothing and damages nothing; JUCE does that just before
// it puts its first frame in the window, so such a placing is not counted as a change.
#include "FirstFrameWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <map>
#include <poll.h>
#include <utility>

namespace bench
{
namespace
{
// Windows that cannot be drawn into (input-only ones, or one gone already) refuse a
// damage record; they are simply not followed.
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

// The number of the next request, sent at once: later reports carry it or a later one.
unsigned long markChange (Display* display)
{
    const auto next = NextRequest (display);
    XNoOp (display);
    XFlush (display);
    return next;
}

Window changedWindow (const XEvent& e)
{
    switch (e.type)
    {
        case Expose: return e.xexpose.window;
        case ConfigureNotify: return e.xconfigure.window;
        case MapNotify: return e.xmap.window;
        case UnmapNotify: return e.xunmap.window;
        case GravityNotify: return e.xgravity.window;
        default: return None;
    }
}

// A followed window: where it is, and the first request of this watcher after its last
// change (damage reported from then on is drawing).
struct Followed
{
    int x = 0, y = 0, width = 0, height = 0;
    unsigned long drawnAfter = 0;
    int made = 0;   // the order in which the windows were made
    bool shown = false;

    // Takes in a change of the window; false when it was placed where it already was.
    bool changedBy (const XEvent& e)
    {
        if (e.type != ConfigureNotify)
            return true;
        const auto& c = e.xconfigure;
        if (c.x == x && c.y == y && c.width == width && c.height == height)
            return false;
        x = c.x, y = c.y, width = c.width, height = c.height;
        return true;
    }
};
} // namespace

struct FirstFrameWatch::Connection
{
    Display* display = nullptr;
    Window root = None;
    int damageEvent = 0, damageError = 0;
    std::string problem;
    std::map<Window, Followed> followed;
    int windowsMade = 0, lastSeen = 0;   // the last window seen drawn, in the order made
    int windowsShown = 0;
};

FirstFrameWatch::FirstFrameWatch() : connection (std::make_unique<Connection>())
{
    auto& c = *connection;
    c.display = XOpenDisplay (nullptr);
    if (c.display == nullptr)
    {
        c.problem = "no X display";
        return;
    }
    if (! XDamageQueryExtension (c.display, &c.damageEvent, &c.damageError))
    {
        c.problem = "the X server has no DAMAGE extension";
        return;
    }
    XSetErrorHandler (ignoreErrors);
    c.root = DefaultRootWindow (c.display);
    XSelectInput (c.display, c.root, SubstructureNotifyMask);
    XSync (c.display, False);
}

FirstFrameWatch::~FirstFrameWatch()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

const std::string& FirstFrameWatch::error() const { return connection->problem; }

FirstFrameWatch::Seen FirstFrameWatch::waitForFirstFrame (int timeoutMs)
{
    return waitForDrawing (timeoutMs, 0);
}

FirstFrameWatch::Seen FirstFrameWatch::waitForNextWindowsFrame (int timeoutMs)
{
    return waitForDrawing (timeoutMs, connection->lastSeen);
}

FirstFrameWatch::Seen FirstFrameWatch::waitForDrawing (int timeoutMs, int madeAfter)
{
    Seen seen;
    auto& c = *connection;
    if (! c.problem.empty())
        return seen;
    auto& followed = c.followed;
    pollfd socket { ConnectionNumber (c.display), POLLIN, 0 };
    timespec start {};
    clock_gettime (CLOCK_MONOTONIC, &start);
    for (;;)
    {
        timespec now {};
        clock_gettime (CLOCK_MONOTONIC, &now);
        const auto left = timeoutMs - (int) ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
        if (XPending (c.display) == 0 && (left <= 0 || poll (&socket, 1, left) <= 0))
            return seen;
        while (XPending (c.display) > 0)
        {
            XEvent e;
            XNextEvent (c.display, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == c.root)
            {
                const auto& w = e.xcreatewindow;
                XSelectInput (c.display, w.window, ExposureMask);
                XDamageCreate (c.display, w.window, XDamageReportRawRectangles);
                followed[w.window] = { w.x, w.y, w.width, w.height, markChange (c.display), ++c.windowsMade, false };
            }
            else if (auto changed = followed.find (changedWindow (e)); changed != followed.end())
            {
                if (e.type == MapNotify && ! std::exchange (changed->second.shown, true))
                    ++c.windowsShown;
                if (changed->second.changedBy (e))
                    changed->second.drawnAfter = markChange (c.display);
            }
            else if (e.type == c.damageEvent + XDamageNotify)
            {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&> (e);
                const auto window = followed.find (damage.drawable);
                if (window == followed.end() || damage.serial < window->second.drawnAfter || window->second.made <= madeAfter)
                    continue;
                c.lastSeen = window->second.made;
                seen.windowsShown = c.windowsShown;
                timespec steady {};
                clock_gettime (CLOCK_REALTIME, &seen.wall);
                clock_gettime (CLOCK_MONOTONIC, &steady);
                seen.steadyMs = (double) steady.tv_sec * 1000.0 + (double) steady.tv_nsec / 1.0e6;
                return seen;
            }
        }
    }
}
} // namespace bench
