// first_frame_watch: the start of a program seen from outside it, from the X server.
// It follows the display's top-level windows and prints "ready" once it does. Then,
// at the first drawing into a window made after that (the first frame a program puts
// on screen), it prints the wall clock as bash's EPOCHREALTIME does (seconds, six
// decimals) and the monotonic clock (ms), and quits. Without a drawing within 30 s it
// prints nothing more and fails. bench/outside-start.sh uses it; it needs nothing from
// the program watched.
//
// The server reports more than drawing as damage: a window shown has its exposed area
// damaged, a window moved has its contents copied. Those reports are made while the
// server carries out the change, before it reads this watcher's next request. So at
// each change of a window (shown, exposed, moved or resized) the watcher sends a request
// of its own, and counts as drawing only damage reported after the server has read it:
// every event carries the number of this client's last request read.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <poll.h>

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
} // namespace

int main()
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fputs ("first_frame_watch: no X display\n", stderr);
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (! XDamageQueryExtension (display, &damageEvent, &damageError))
    {
        std::fputs ("first_frame_watch: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    XSetErrorHandler (ignoreErrors);
    const Window root = DefaultRootWindow (display);
    XSelectInput (display, root, SubstructureNotifyMask);
    XSync (display, False);
    std::puts ("ready");
    std::fflush (stdout);

    std::map<Window, unsigned long> drawnAfter;   // each followed window: damage from this request on is drawing
    pollfd connection { ConnectionNumber (display), POLLIN, 0 };
    for (;;)
    {
        if (XPending (display) == 0 && poll (&connection, 1, 30000) <= 0)
            return 1;
        while (XPending (display) > 0)
        {
            XEvent e;
            XNextEvent (display, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == root)
            {
                XSelectInput (display, e.xcreatewindow.window, ExposureMask);
                XDamageCreate (display, e.xcreatewindow.window, XDamageReportRawRectangles);
                drawnAfter[e.xcreatewindow.window] = markChange (display);
            }
            else if (auto changed = drawnAfter.find (changedWindow (e)); changed != drawnAfter.end())
            {
                changed->second = markChange (display);
            }
            else if (e.type == damageEvent + XDamageNotify)
            {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&> (e);
                const auto followed = drawnAfter.find (damage.drawable);
                if (followed == drawnAfter.end() || damage.serial < followed->second)
                    continue;
                timespec now {}, steady {};
                clock_gettime (CLOCK_REALTIME, &now);
                clock_gettime (CLOCK_MONOTONIC, &steady);
                std::printf ("%ld.%06ld %.3f\n", (long) now.tv_sec, now.tv_nsec / 1000,
                             (double) steady.tv_sec * 1000.0 + (double) steady.tv_nsec / 1.0e6);
                std::fflush (stdout);
                XCloseDisplay (display);
                return 0;
            }
        }
    }
}
