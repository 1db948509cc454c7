#include "ProgramWindows.h"

#include <ctime>
#include <map>
#include <poll.h>
#include <set>
#include <sstream>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>   // the connection's resource mask (it defines min and max)
#include <X11/Xutil.h>
#undef min
#undef max

namespace testing_support
{
namespace
{
// A window read after it was taken down answers with an error; it is simply not read.
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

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

struct ProgramWindows::Connection
{
    Display* display = nullptr;
    Window root = None;
    std::string problem;
    XErrorHandler previousHandler = nullptr;
    std::vector<SeenWindow> made;              // in the order made
    std::map<Window, size_t> index;            // into made
    std::map<Window, Place> where;             // each window's place now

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
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty (display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
            && data != nullptr && type == XA_CARDINAL && format == 32 && count == 1)
            pid = (long) *reinterpret_cast<unsigned long*> (data);
        if (data != nullptr)
            XFree (data);
        return pid;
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
}

ProgramWindows::~ProgramWindows()
{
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
} // namespace testing_support
