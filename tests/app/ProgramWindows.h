#pragma once

// The top-level windows another program makes on the X display, as the X server reports
// them to an event watcher: every window made on the screen, where it was when it was
// made and each time it was shown, and whether it was taken down. It needs nothing from
// the program watched. The X side is kept in ProgramWindows.cpp: Xlib's names would
// clash with JUCE's.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/StartedProgram.h"

namespace testing_support
{
struct Place
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator== (const Place& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// Pixels read off the screen, row by row from the top-left, each 0xRRGGBB.
struct ScreenPixels
{
    int width = 0, height = 0;
    std::vector<unsigned> rgb;

    unsigned at (int x, int y) const { return rgb[(size_t) (y * width + x)]; }
};

// The frame a window manager put around a window (its title bar on top), in pixels.
struct Frame
{
    int left = 0, right = 0, top = 0, bottom = 0;
};

// A program's top-level window as a window manager shows it.
struct ManagedWindow
{
    unsigned long id = 0;                // the program's own window, inside the frame
    std::string title;                   // WM_NAME
    bool framed = false;                 // inside a window manager's frame (not a child of the root)
    Place place;                         // where the window is on the screen, its frame not included
    Frame frame;                         // as the window manager says (_NET_FRAME_EXTENTS)
    unsigned long transientFor = 0;      // the window it is a dialog of (WM_TRANSIENT_FOR)
    std::vector<std::string> types;      // its window types (_NET_WM_WINDOW_TYPE), by name
    std::vector<std::string> states;     // its states as the window manager keeps them (_NET_WM_STATE), by name
    bool popup = false;                  // a pop-up no window manager handles (override-redirect)
    // The size limits it gives the window manager (WM_NORMAL_HINTS); 0 where it gives none.
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    // Whether those hints give the window's place too (a program-given or user-given position).
    bool givesPlace = false;

    // The window with its frame.
    Place outer() const
    {
        return { place.x - frame.left, place.y - frame.top, place.width + frame.left + frame.right,
                 place.height + frame.top + frame.bottom };
    }
};

// A window's size hints (WM_NORMAL_HINTS) as read at one moment: whether they give its place
// (and which), and its minimum size (0 x 0 where they give none).
struct SizeHints
{
    bool givesPlace = false;
    int x = 0, y = 0;
    int minWidth = 0, minHeight = 0;
};

struct SeenWindow
{
    unsigned long id = 0;
    Place made;                 // where the server made it
    std::vector<Place> shown;   // where it was each time it was mapped
    bool destroyed = false;
};

// "made at (0,0) 1x1, shown at (435,250) 1050x580, destroyed", one window a line.
std::string describe (const std::vector<SeenWindow>& windows);

class ProgramWindows
{
public:
    // Opens the display (":<n>") and follows the windows made on its screen from now on;
    // error() says why it cannot.
    explicit ProgramWindows (const std::string& displayName);
    ~ProgramWindows();
    ProgramWindows (const ProgramWindows&) = delete;
    ProgramWindows& operator= (const ProgramWindows&) = delete;

    const std::string& error() const;

    // The screen's size.
    int screenWidth() const;
    int screenHeight() const;

    // What the screen shows in the area now (empty where it cannot be read).
    ScreenPixels pixels (const Place& area);

    // Takes in what the server reports for the next `ms` milliseconds.
    void follow (int ms);

    // The top-level windows the process `pid` has made since the watch began, in the
    // order made. A program's windows are told by the process id its toolkit puts on
    // them (_NET_WM_PID), and the ones taken down before that could be read, by the
    // connection they were made through (every window a client makes carries its
    // client's part of the window id). The input-only window of a client that receives
    // messages but is never shown is left out: it is no window on the screen.
    std::vector<SeenWindow> windowsOf (int pid);

    // The shown top-level windows of the process `pid`, wherever a window manager put them
    // (inside its frames), from the back to the front.
    std::vector<ManagedWindow> shownWindows (int pid);

    // The one whose title (WM_NAME) is `title`; nothing when there is none.
    std::optional<ManagedWindow> shownWindow (int pid, const std::string& title);

    // True when the window manager stacks window `a` (with its frame) in front of window `b`.
    bool inFront (unsigned long a, unsigned long b);

    // The work area the window manager says it leaves to windows (_NET_WORKAREA of the current
    // desktop); nothing where it says none.
    std::optional<Place> workArea();

    // Waits at most `ms` until the window manager has handled everything the server sent it
    // before the call (the clicks on its frames, the windows shown and taken down): it is asked
    // something it answers in turn, the frame it would put round a window of ours. False when
    // no answer came (no window manager, or one that does not answer such a question).
    bool waitForWindowManager (int ms);

    // The size hints of the window as they were when it first went on the screen: read the
    // moment a window manager took it into its frame or, without one, the server showed it
    // (by a watcher of its own, from when this object was made); nothing where that was not seen.
    std::optional<SizeHints> hintsWhenFirstShown (unsigned long id);

    // From now on the window `id` is watched closely (see WindowReports).
    void watch (unsigned long id);

    // What the server reported of a watched window since watch() began, up to the last follow().
    struct WindowReports
    {
        // ConfigureNotify events that a client sent it (XSendEvent) rather than the server.
        int sentConfigures = 0;
        // The new pictures of it that reached the screen (each area the DAMAGE extension
        // reported drawn), and how many came while its size limits (WM_NORMAL_HINTS, as last
        // changed before that picture) gave the window manager no minimum size.
        int repaints = 0, repaintsWithoutMinimumSize = 0;
        // The times its size hints were written. JUCE writes them only when it sends the
        // window's bounds: when the program moves or sizes it, and when JUCE makes a new
        // picture of it after it let the last one go (three seconds without painting).
        int sizeHintWrites = 0;
    };
    WindowReports reportsOf (unsigned long id);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};

// A user's mouse and keys, through the X server's XTEST extension: what is pressed goes to
// whatever is at that point of the screen, a window manager's frame too, and keys to the
// window that has the focus.
class UserInput
{
public:
    explicit UserInput (const std::string& displayName);
    ~UserInput();
    UserInput (const UserInput&) = delete;
    UserInput& operator= (const UserInput&) = delete;

    const std::string& error() const;

    void moveTo (int x, int y);
    void click (int x, int y, int button = 1);
    void doubleClick (int x, int y);
    // A key by its X name ("Return", "Escape", "Down").
    void key (const std::string& name);
    // The text typed key by key (letters, digits, a space), Shift held for a capital.
    void type (const std::string& text);
    // A press at one point, the pointer moved in steps to another and released there, with a
    // modifier key held throughout ("Alt_L"; none when empty).
    void drag (int fromX, int fromY, int toX, int toY, int button, const std::string& heldKey = {});

    // The pointer moved a pixel and back, as a hand on the mouse moves it while the user waits.
    // JUCE handles the X events it has read only when more arrive (one read along with the
    // answer to a question it asked waits for the next), so a click with nothing after it could
    // wait until the user next moves the mouse.
    void stir();

    // The keyboard focus given to the window, as a window manager gives it (one that knows
    // nothing of which window waits for which).
    void focus (unsigned long window);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};

// A window manager on the display while the object lives, with its own settings (those it
// comes with), in a home folder of its own, started as a session starts it: openbox, icewm
// with its task bar along the bottom of the screen, or xfwm4. error() says why it did not start
// or does not manage the screen within 30 seconds.
class WindowManager
{
public:
    enum class Kind
    {
        openbox,
        icewm,
        xfwm4   // Xfce's, with a session bus of its own, without its compositor
    };

    WindowManager (const std::string& displayName, const std::string& homeFolder, Kind kind = Kind::openbox);
    ~WindowManager();
    WindowManager (const WindowManager&) = delete;
    WindowManager& operator= (const WindowManager&) = delete;

    const std::string& error() const { return problem; }

    // Stops the window manager (SIGSTOP), as a window manager busy elsewhere answers nothing,
    // and lets it go on (SIGCONT).
    void stopAnswering();
    void answerAgain();

private:
    const std::string display, home;
    // xfwm4's session bus (a message bus of its own, which it reads its settings through).
    std::unique_ptr<StartedProgram> bus;
    std::unique_ptr<StartedProgram> program;
    std::string problem;
};

// What a desktop tells the programs on its X display, put there as its own programs do:
// xrdb's resources, the work area a window manager sets, and GNOME's settings daemon as
// the XSETTINGS manager. The settings stay while the object lives.
class DesktopSettings
{
public:
    explicit DesktopSettings (const std::string& displayName);
    ~DesktopSettings();
    DesktopSettings (const DesktopSettings&) = delete;
    DesktopSettings& operator= (const DesktopSettings&) = delete;

    const std::string& error() const;

    // The root window's resource text (RESOURCE_MANAGER), as `xrdb` leaves it: "Xft.dpi:\t192\n".
    void setResources (const std::string& text);

    // The work area of the screen (_NET_WORKAREA on the root window).
    void setWorkArea (const Place& area);

    // Becomes the XSETTINGS manager of screen 0 holding one integer setting
    // ("Gdk/WindowScalingFactor", 2).
    void publishIntegerSetting (const std::string& name, int value);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
} // namespace testing_support
