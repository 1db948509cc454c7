// The program's windows as the X server and a window manager see them: what the program makes
// of the window manager's notes on a window's place, and whose modal dialog a notice is when
// a popup list is open. Windows on the test program's own X server, read back through Xlib.
#include "platform/Alerts.h"
#include "platform/DialogWindows.h"
#include "platform/X11Windows.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// A connection of the test's own to the display the program's windows are on.
struct XConnection
{
    XConnection() : display (XOpenDisplay (std::getenv ("DISPLAY"))) {}
    ~XConnection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    XConnection (const XConnection&) = delete;
    XConnection& operator= (const XConnection&) = delete;

    Display* display;
};

// The test's connection for the whole test program, left open until the program ends (after
// its X server). An X server starts anew when its last connection closes, and refuses
// connections meanwhile.
Display* testConnection()
{
    static Display* connection = XOpenDisplay (std::getenv ("DISPLAY"));
    return connection;
}

struct Geometry
{
    int x, y, width, height;
};

// A window manager's note to a window: a ConfigureNotify it sends (so the server marks it
// as sent), saying where the window is.
void sendNote (Display* wm, Window window, Geometry g)
{
    XEvent note {};
    note.xconfigure.type = ConfigureNotify;
    note.xconfigure.event = window;
    note.xconfigure.window = window;
    note.xconfigure.x = g.x;
    note.xconfigure.y = g.y;
    note.xconfigure.width = g.width;
    note.xconfigure.height = g.height;
    XSendEvent (wm, window, False, StructureNotifyMask, &note);
    XSync (wm, False);
}

// The next event of the window's structure that the connection reads, waited for at most
// 20 seconds: its type, or 0 for none.
int nextStructureEvent (Display* d, Window window)
{
    for (int waited = 0; waited < 20000; waited += 5)
    {
        XEvent e;
        if (XCheckWindowEvent (d, window, StructureNotifyMask, &e))
            return e.type;
        juce::Thread::sleep (5);
    }
    return 0;
}

std::string nameOf (int type)
{
    return type == ConfigureNotify ? "ConfigureNotify" : type == GravityNotify ? "GravityNotify" : "event " + std::to_string (type);
}

// The atoms of a property of 32-bit items, by name.
std::vector<std::string> atomNames (Display* d, Window w, const char* property)
{
    std::vector<std::string> names;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (d, w, XInternAtom (d, property, False), 0, 64, False, XA_ATOM, &actual, &format, &count, &after, &data)
            == Success
        && data != nullptr && format == 32)
        for (unsigned long i = 0; i < count; ++i)
            if (char* name = XGetAtomName (d, (Atom) reinterpret_cast<const long*> (data)[i]))
            {
                names.emplace_back (name);
                XFree (name);
            }
    if (data != nullptr)
        XFree (data);
    return names;
}

Window transientFor (Display* d, Window w)
{
    Window owner = None;
    return XGetTransientForHint (d, w, &owner) != 0 ? owner : None;
}

Window windowOf (juce::Component& c)
{
    return (Window) (juce::pointer_sized_uint) c.getWindowHandle();
}

template <typename Condition>
bool pumpUntil (Condition done, int ms = 20000)
{
    for (int waited = 0; waited < ms; waited += 10)
    {
        if (done())
            return true;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return done();
}

// The component modal now, where it is a popup menu or list (a window of the moment).
juce::Component* openPopup()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    auto* peer = modal != nullptr ? modal->getPeer() : nullptr;
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0 && modal->isShowing()
               ? modal
               : nullptr;
}

juce::AlertWindow* openAlert()
{
    return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
}

// A panel with a button that opens a popup list.
class ListPanel final : public juce::Component
{
public:
    ListPanel()
    {
        setSize (600, 400);
        addAndMakeVisible (button);
        button.setBounds (20, 20, 120, 30);
    }

    void openList()
    {
        juce::PopupMenu list;
        list.addItem (1, "Plexa 49");
        list.addItem (2, "MOTE");
        list.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button));
    }

    juce::TextButton button { "List" };
};

// A window with the window system's title bar, as the program's main window is.
class TitledWindow final : public juce::DocumentWindow
{
public:
    explicit TitledWindow (const juce::String& title, juce::Point<int> at)
        : DocumentWindow (title, juce::Colours::darkgrey, DocumentWindow::allButtons, false)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&panel, true);
        setTopLeftPosition (at);
        addToDesktop();
        setVisible (true);
    }

    ~TitledWindow() override { clearContentComponent(); }

    void closeButtonPressed() override { setVisible (false); }

    ListPanel panel;
};
} // namespace

// The notes a window manager sends a window say where it is. One that repeats the last note
// the window had (the answer to a request that moved nothing) says nothing new and reaches
// the program as the note that the window may have moved; the first note, a move, a new size
// and the server's own note of a move reach it as they are, each window's notes apart.
TEST (WindowManagerNotes, ANoteThatRepeatsWhereTheWindowIsSaysNothingNew)
{
    XConnection program;
    auto* wm = testConnection();
    ASSERT_NE (program.display, nullptr);
    ASSERT_NE (wm, nullptr);
    X11Windows::readWindowManagerNotesOn (program.display);
    const auto root = DefaultRootWindow (program.display);
    const Window windows[] = { XCreateSimpleWindow (program.display, root, 100, 100, 400, 300, 0, 0, 0),
                               XCreateSimpleWindow (program.display, root, 100, 100, 400, 300, 0, 0, 0) };
    for (auto w : windows)
        XSelectInput (program.display, w, StructureNotifyMask);
    XSync (program.display, False);

    struct Case
    {
        const char* what;
        int window;          // 0 or 1
        bool fromServer;     // the window really moved to `g` (the server's own note)
        Geometry g;
        int read;
    };
    const Case cases[] = {
        { "the first note", 0, false, { 100, 100, 400, 300 }, ConfigureNotify },
        { "the same note again", 0, false, { 100, 100, 400, 300 }, GravityNotify },
        { "and again", 0, false, { 100, 100, 400, 300 }, GravityNotify },
        { "the other window's first note, at the same place", 1, false, { 100, 100, 400, 300 }, ConfigureNotify },
        { "moved", 0, false, { 120, 100, 400, 300 }, ConfigureNotify },
        { "the moved place again", 0, false, { 120, 100, 400, 300 }, GravityNotify },
        { "a new size", 0, false, { 120, 100, 500, 300 }, ConfigureNotify },
        { "back where it was", 0, false, { 120, 100, 400, 300 }, ConfigureNotify },
        { "the server's note of a real move", 0, true, { 140, 110, 400, 300 }, ConfigureNotify },
        { "the other window's note again", 1, false, { 100, 100, 400, 300 }, GravityNotify },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto w = windows[c.window];
        if (c.fromServer)
        {
            XMoveResizeWindow (program.display, w, c.g.x, c.g.y, (unsigned) c.g.width, (unsigned) c.g.height);
            XSync (program.display, False);
        }
        else
            sendNote (wm, w, c.g);
        EXPECT_EQ (nameOf (nextStructureEvent (program.display, w)), nameOf (c.read));
    }
    for (auto w : windows)
        XDestroyWindow (program.display, w);
}

// A notice asked for while a popup list is open belongs to the window beneath the list: the
// main window, or the dialog the list was opened from. It is that window's modal dialog for
// the window manager, never the list's.
TEST (DialogWindows, ANoticeOpenedOverAListBelongsToTheWindowBeneath)
{
    auto* x = testConnection();
    ASSERT_NE (x, nullptr);
    TitledWindow main ("Main", { 100, 100 });
    DialogWindows::setMainWindow (&main);
    auto alerts = createSystemAlerts();

    // Over the main window.
    main.panel.openList();
    ASSERT_TRUE (pumpUntil ([] { return openPopup() != nullptr; })) << "no list opened";
    const auto list = windowOf (*openPopup());
    alerts->showNotice ("Notice", "Over the list", "OK");
    ASSERT_TRUE (pumpUntil ([] { return openAlert() != nullptr && openAlert()->isShowing(); })) << "no notice";
    auto* notice = openAlert();
    EXPECT_EQ (transientFor (x, windowOf (*notice)), windowOf (main)) << "the dialog of 0x" << std::hex << list;
    const auto states = atomNames (x, windowOf (*notice), "_NET_WM_STATE");
    EXPECT_NE (std::find (states.begin(), states.end(), "_NET_WM_STATE_MODAL"), states.end());
    notice->exitModalState (0);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));

    // Over a dialog of the main window.
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Dialog";
    options.useNativeTitleBar = true;
    options.resizable = false;
    auto* content = new ListPanel();
    options.content.setOwned (content);
    auto* dialog = new NativeDialogWindow (options);
    DialogWindows::show (*dialog);
    ASSERT_TRUE (pumpUntil ([&] { return dialog->isShowing(); }));
    EXPECT_EQ (transientFor (x, windowOf (*dialog)), windowOf (main));
    content->openList();
    ASSERT_TRUE (pumpUntil ([] { return openPopup() != nullptr; })) << "no list opened over the dialog";
    alerts->showNotice ("Notice", "Over the dialog's list", "OK");
    ASSERT_TRUE (pumpUntil ([] { return openAlert() != nullptr && openAlert()->isShowing(); })) << "no notice";
    EXPECT_EQ (transientFor (x, windowOf (*openAlert())), windowOf (*dialog));
    openAlert()->exitModalState (0);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (pumpUntil ([&] { return juce::Component::getCurrentlyModalComponent() == dialog; }));
    dialog->exitModalState (0);
    pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
    DialogWindows::setMainWindow (nullptr);
}
