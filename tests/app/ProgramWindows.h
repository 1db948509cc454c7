#pragma once

// The top-level windows another program makes on the X display, as the X server reports
// them to an event watcher: every window made on the screen, where it was when it was
// made and each time it was shown, and whether it was taken down. It needs nothing from
// the program watched. The X side is kept in ProgramWindows.cpp: Xlib's names would
// clash with JUCE's.
#include <memory>
#include <string>
#include <vector>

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

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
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
