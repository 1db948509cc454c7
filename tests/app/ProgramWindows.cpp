#include "ProgramWindows.h"

#include <ctime>
#include <map>
#include <poll.h>
#include <set>
#include <sstream>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
