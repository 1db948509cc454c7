#include "Application.h"

#include <cmath>

#if defined(__GLIBC__)
 #include <malloc.h>
#endif

#include "platform/DesktopScale.h"
#include "platform/Platform.h"
#include "platform/X11Windows.h"
#include "widgets/Fonts.h"
#include "resources/Language.h"

// JUCE scales its windows only where the desktop publishes GNOME's window scale; a desktop
// that says its scale with the Xft.dpi resource (KDE Plasma, a window manager set up
// through ~/.Xresources) got a window drawn at 1x, its smallest labels a few pixels tall
// on a 4K screen. There the program takes Xft.dpi / 96 as its global scale, which JUCE
// multiplies into every display's scale, so the windows are drawn at the screen's own
// pixels. Where JUCE found a scale itself it is kept: GNOME's factor 2 comes with an
// Xft.dpi of 192, and both together would draw the window four times as large.
//
// A window that would not fit its screen at that scale (2100 x 1160 on a 1920 x 1080
// screen at Xft.dpi 192) ran off every edge, its title bar out of reach. There the scale is
// the largest at which the whole window, with the frame the window manager puts around it,
// fits the screen's work area, and never below 1.
//
// What the desktop said (its work area and the frame of a window) is handed on to the
// main window, which places itself whole in that area.
static X11Windows::Desktop takeTheDesktopsScale()
{
    auto& desktop = juce::Desktop::getInstance();
    const auto* main = desktop.getDisplays().getPrimaryDisplay();
    const double found = main != nullptr ? main->scale : 1.0;
    auto seen = X11Windows::readDesktop (true);
    auto scale = found * DesktopScale::scaleToAdd (found, DesktopScale::xftDpiOfResources (seen.resources));
    if (main != nullptr && scale > 1.0)
    {
        // The main display and its work area in the screen's pixels.
        const auto size = (main->totalArea.toDouble() * found).getSmallestIntegerContainer();
        auto area = juce::Rectangle<int> (main->topLeftPhysical.x, main->topLeftPhysical.y, size.getWidth(), size.getHeight());
        if (seen.workArea)
        {
            const auto& w = *seen.workArea;
            if (auto inside = area.getIntersection ({ w.x, w.y, w.width, w.height }); ! inside.isEmpty())
                area = inside;
        }
        const auto frame = seen.frameOfNewWindow.value_or (X11Windows::Frame {});
        scale = DesktopScale::fittingScale (scale, 1050, 580, area.getWidth(), area.getHeight(), frame.left + frame.right,
                                            frame.top + frame.bottom);
    }
    if (std::abs (scale / found - 1.0) > 1.0e-6)
        desktop.setGlobalScaleFactor ((float) (scale / found));
    return seen;
}

void prepareProgramWideState()
{
    Fonts::installAsDefault();

    // One language choice for the whole program: exactly "CN" loads the Chinese
    // table; a missing table keeps English.
    auto& platform = Platform::get();
    if (platform.countryCode == "CN")
        Language::load (platform.folders.findDataFile (Language::chineseFileName));
}

// The renderer builds an edge table of a few hundred kilobytes for every large
// shape it fills, and a page's first frame fills hundreds of them. Above 128 KiB
// glibc maps each such block afresh and returns it on free, so every fill touched
// new memory page by page; a model switch took a few hundred page faults for them.
// Blocks up to 1 MiB now come from the heap, and up to 1 MiB of freed memory at
// its top stays for the next frame (and the next page built).
//
// Every thread allocates from the one heap. Given arenas of their own, the picture
// threads each kept a megabyte or more of freed memory (their own top reserve and
// what they freed below it) that the message thread, which builds the pages, could
// not use: some 2.5 MiB in a session of model switches.
ZorvankaControllerEditorApplication::ZorvankaControllerEditorApplication()
{
#if defined(__GLIBC__)
    mallopt (M_ARENA_MAX, 1);
    mallopt (M_MMAP_THRESHOLD, 1 << 20);
    mallopt (M_TRIM_THRESHOLD, (int) Heap::topReserve);
    mallopt (M_TOP_PAD, (int) Heap::topReserve);
#endif
}

ZorvankaControllerEditorApplication::~ZorvankaControllerEditorApplication()
{
    mainWindow.reset();
}

void ZorvankaControllerEditorApplication::initialise (const juce::String&)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        std::fputs ("Tonmesa needs a display. Without one, run it under xvfb-run (xvfb-run -a make run).\n", stderr);
        setApplicationReturnValue (1);
        quit();
        return;
    }

    const auto desktop = takeTheDesktopsScale();
    prepareProgramWideState();
    mainWindow = std::make_unique<MainWindow> (getApplicationName(), desktop);
    mainWindow->setResizable (true, true);
    mainWindow->setBounds (mainWindow->getX(), mainWindow->getY(), 1050, 580);
}

void ZorvankaControllerEditorApplication::shutdown()
{
    mainWindow.reset();
}
