// JUCE's own X connection (its display and lock) is declared only with its X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "X11Windows.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include <poll.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xlibint.h>   // a display's event converters (it defines min and max)
#undef min
#undef max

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

// The display JUCE draws on: DISPLAY, or ":0.0" where it is not set.
Display* openJucesDisplay()
{
    const char* name = std::getenv ("DISPLAY");
    return XOpenDisplay (name != nullptr && *name != 0 ? name : ":0.0");
}

// A short connection of our own to the display JUCE draws on. While it is open, an error
// on any connection (a window gone meanwhile) is only counted; the handler before is back
// when it closes.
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

namespace
{
// JUCE's display, where JUCE has opened it.
Display* jucesDisplay()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

// Marks `w` as a modal dialog of `owner`, with these window types and states.
void markDialog (Display* display, Window w, Window owner, const std::vector<long>& types, const std::vector<long>& states)
{
    XSetTransientForHint (display, w, owner);
    XChangeProperty (display, w, XInternAtom (display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (types.data()), (int) types.size());
    XChangeProperty (display, w, XInternAtom (display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (states.data()), (int) states.size());
}

// What the window manager said of the program's windows, as a connection (JUCE's) reads it.
struct Notes
{
    using Converter = Bool (*) (Display*, XEvent*, xEvent*);

    std::mutex lock;
    // The place and size (x, y, width, height, border) each window was last told of by a
    // note the window manager sent (a synthetic ConfigureNotify).
    std::map<Window, std::array<int, 5>> lastSaid;
    std::map<Window, std::function<void()>> news;
    // Xlib's own converters, for each connection read.
    std::map<Display*, std::array<Converter, LASTEvent>> previous;
    std::map<Display*, Atom> frameExtents;

    static Notes& get()
    {
        static Notes notes;
        return notes;
    }
};

// Xlib's converter of one event from the wire, for the events read below: each is made as
// Xlib makes it, then looked at.
Bool takeNote (Display* display, XEvent* event, xEvent* wire)
{
    auto& notes = Notes::get();
    const auto type = wire->u.u.type & 0x7f;
    Notes::Converter previous = nullptr;
    Atom frameExtents = None;
    {
        std::lock_guard<std::mutex> hold (notes.lock);
        if (const auto found = notes.previous.find (display); found != notes.previous.end() && type < LASTEvent)
            previous = found->second[(size_t) type];
        frameExtents = notes.frameExtents[display];
    }
    // (Xlib's own, for a note read while the converters are being installed.)
    if (previous == nullptr)
        previous = _XWireToEvent;
    if (! previous (display, event, wire))
        return False;

    std::function<void()> news;
    {
        std::lock_guard<std::mutex> hold (notes.lock);
        const auto newsOf = [&notes] (Window w)
        {
            const auto found = notes.news.find (w);
            return found != notes.news.end() ? found->second : std::function<void()>();
        };
        switch (event->type)
        {
            case ConfigureNotify:
            {
                auto& note = event->xconfigure;
                if (note.send_event)
                {
                    const std::array<int, 5> said { note.x, note.y, note.width, note.height, note.border_width };
                    auto& last = notes.lastSaid[note.window];
                    // A GravityNotify has a ConfigureNotify's first fields: the window and its place.
                    if (last == said)
                        event->type = GravityNotify;
                    last = said;
                }
                news = newsOf (note.window);
                break;
            }
            case ReparentNotify:
                news = newsOf (event->xreparent.window);
                break;
            case PropertyNotify:
                if (event->xproperty.atom == frameExtents)
                    news = newsOf (event->xproperty.window);
                break;
            case DestroyNotify:
                notes.lastSaid.erase (event->xdestroywindow.window);
                break;
            default:
                break;
        }
    }
    if (news)
        news();
    return True;
}
} // namespace

std::optional<Frame> markAsModalDialogOf (unsigned long window, unsigned long owner, int frameTimeoutMs)
{
    if (window == 0 || owner == 0 || window == owner)
        return std::nullopt;
    auto* display = jucesDisplay();
    if (display == nullptr)
        return std::nullopt;

    // Opened first: an error on JUCE's connection too is only counted while it is open.
    Connection connection;
    auto* own = connection.display;

    std::vector<long> types, states, motifHints;
    {
        // On JUCE's connection, after what JUCE asked for the window (making it, its type and
        // state), so that the marks meet a window the server knows and are not written over.
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        const auto typeAtom = XInternAtom (display, "_NET_WM_WINDOW_TYPE", False);
        const auto stateAtom = XInternAtom (display, "_NET_WM_STATE", False);
        const auto dialogType = (long) XInternAtom (display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        const auto modal = (long) XInternAtom (display, "_NET_WM_STATE_MODAL", False);
        const auto noDecoration = (long) XInternAtom (display, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", True);

        for (auto type : longsOf (display, (Window) window, typeAtom, XA_ATOM, 16))
            if (noDecoration != None && type == noDecoration)
                types.push_back (type);
        types.push_back (dialogType);
        // The states JUCE gave it (not on the taskbar), and modal.
        for (auto state : longsOf (display, (Window) window, stateAtom, XA_ATOM, 16))
            if (state != modal)
                states.push_back (state);
        states.push_back (modal);
        errorsSeen = 0;
        markDialog (display, (Window) window, (Window) owner, types, states);
        if (const auto motif = XInternAtom (display, "_MOTIF_WM_HINTS", True); motif != None)
            motifHints = longsOf (display, (Window) window, motif, motif, 5);
        XSync (display, False);
    }
    if (errorsSeen != 0)
        return std::nullopt;

    // The frame it will get, asked for a window of our own that looks the same to the window
    // manager (a modal dialog of the same owner, with the same decorations), never shown, on
    // our own connection, whose answer JUCE never reads. Asked for the dialog itself, the
    // answer would land on it, and JUCE would take it for the frame of a window already
    // framed.
    if (own == nullptr || ! windowManagerAnswersFrameRequests (own, DefaultRootWindow (own)))
        return std::nullopt;
    const auto probe = XCreateSimpleWindow (own, DefaultRootWindow (own), 0, 0, 64, 64, 0, 0, 0);
    // (Atoms are the server's: the same on every connection.)
    markDialog (own, probe, (Window) owner, types, states);
    if (const auto motif = XInternAtom (own, "_MOTIF_WM_HINTS", False); ! motifHints.empty())
        XChangeProperty (own, probe, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (motifHints.data()),
                         (int) motifHints.size());
    XSync (own, False);
    if (errorsSeen != 0)
    {
        XDestroyWindow (own, probe);
        return std::nullopt;
    }
    const auto frame = askFrameOf (own, probe, frameTimeoutMs);
    XDestroyWindow (own, probe);
    return frame;
}

void giveSizeLimitsAgain (unsigned long window)
{
    if (window != 0 && jucesDisplay() != nullptr)
        juce::XWindowSystem::getInstance()->updateConstraints ((::Window) window);
}

void giveKeyboardTo (unsigned long window)
{
    auto* display = jucesDisplay();
    if (window == 0 || display == nullptr)
        return;
    juce::XWindowSystemUtilities::ScopedXLock xLock;
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, (Window) window, &attributes) != 0 && attributes.map_state == IsViewable)
        XSetInputFocus (display, (Window) window, RevertToParent, CurrentTime);
}

namespace
{
// The windows whose size hints keep what a write does not say, and JUCE's own writer of
// size hints (Xlib's), which the keeper is put in front of. Used on the message thread.
struct KeptHints
{
    std::set<Window> windows;
    juce::X11Symbols::XSetWMNormalHints jucesWriter = nullptr;

    static KeptHints& get()
    {
        static KeptHints kept;
        return kept;
    }
};

// The hints as they are, with what this write says in place of what they said of the same
// things (place, size, limits, steps, aspect, base size, gravity); then written.
void writeHintsKeepingTheRest (Display* display, Window window, XSizeHints* hints)
{
    auto& kept = KeptHints::get();
    if (hints == nullptr || kept.windows.count (window) == 0)
    {
        kept.jucesWriter (display, window, hints);
        return;
    }
    XSizeHints merged {};
    long supplied = 0;
    if (XGetWMNormalHints (display, window, &merged, &supplied) == 0)
        merged.flags = 0;
    const auto take = [&merged, hints] (long flags, auto copy)
    {
        if ((hints->flags & flags) == 0)
            return;
        merged.flags = (merged.flags & ~flags) | (hints->flags & flags);
        copy();
    };
    take (USPosition | PPosition, [&] { merged.x = hints->x; merged.y = hints->y; });
    take (USSize | PSize, [&] { merged.width = hints->width; merged.height = hints->height; });
    take (PMinSize, [&] { merged.min_width = hints->min_width; merged.min_height = hints->min_height; });
    take (PMaxSize, [&] { merged.max_width = hints->max_width; merged.max_height = hints->max_height; });
    take (PResizeInc, [&] { merged.width_inc = hints->width_inc; merged.height_inc = hints->height_inc; });
    take (PAspect, [&] { merged.min_aspect = hints->min_aspect; merged.max_aspect = hints->max_aspect; });
    take (PBaseSize, [&] { merged.base_width = hints->base_width; merged.base_height = hints->base_height; });
    take (PWinGravity, [&] { merged.win_gravity = hints->win_gravity; });
    kept.jucesWriter (display, window, &merged);
}
} // namespace

void keepPlaceAndLimitsTogether (unsigned long window, bool keep)
{
    auto* display = jucesDisplay();
    if (window == 0 || display == nullptr)
        return;
    auto& kept = KeptHints::get();
    auto& writer = juce::X11Symbols::getInstance()->xSetWMNormalHints;
    if (kept.jucesWriter == nullptr && writer != &writeHintsKeepingTheRest)
    {
        kept.jucesWriter = writer;
        writer = &writeHintsKeepingTheRest;
    }
    if (! keep)
    {
        kept.windows.erase ((Window) window);
        return;
    }
    kept.windows.insert ((Window) window);
    // The limits as JUCE has them now, with the place the hints hold.
    giveSizeLimitsAgain (window);
}

void readWindowManagerNotes()
{
    if (auto* display = jucesDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        readWindowManagerNotesOn (display);
    }
}

void readWindowManagerNotesOn (void* connection)
{
    auto* display = static_cast<Display*> (connection);
    auto& notes = Notes::get();
    if (display == nullptr)
        return;
    {
        std::lock_guard<std::mutex> hold (notes.lock);
        if (notes.previous.count (display) != 0)
            return;
    }
    const auto frameExtents = XInternAtom (display, "_NET_FRAME_EXTENTS", False);
    std::array<Notes::Converter, LASTEvent> previous {};
    // (Xlib's lock is taken inside: the connection's events are not read meanwhile.)
    for (const int type : { ConfigureNotify, ReparentNotify, PropertyNotify, DestroyNotify })
        previous[(size_t) type] = XESetWireToEvent (display, type, takeNote);
    std::lock_guard<std::mutex> hold (notes.lock);
    notes.previous[display] = previous;
    notes.frameExtents[display] = frameExtents;
}

void followFrameNews (unsigned long window, std::function<void()> news)
{
    auto& notes = Notes::get();
    std::lock_guard<std::mutex> hold (notes.lock);
    if (news)
        notes.news[(Window) window] = std::move (news);
    else
        notes.news.erase ((Window) window);
}
} // namespace X11Windows
