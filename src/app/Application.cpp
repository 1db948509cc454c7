#include "Application.h"

#if defined(__GLIBC__)
 #include <malloc.h>
#endif

#include "platform/DesktopScale.h"
#include "platform/Platform.h"
#include "widgets/Fonts.h"
#include "resources/Language.h"

// JUCE scales its windows only where the desktop publishes GNOME's window scale; a desktop
// that says its scale with the Xft.dpi resource (KDE Plasma, a window manager set up
// through ~/.Xresources) got a window drawn at 1x, its smallest labels a few pixels tall
// on a 4K screen. There the program takes Xft.dpi / 96 as its global scale, which JUCE
// multiplies into every display's scale, so the windows are drawn at the screen's own
// pixels. Where JUCE found a scale itself it is kept: GNOME's factor 2 comes with an
// Xft.dpi of 192, and both together would draw the window four times as large.
static void takeTheDesktopsScale()
{
    auto& desktop = juce::Desktop::getInstance();
    const auto* main = desktop.getDisplays().getPrimaryDisplay();
    const auto scale = DesktopScale::scaleToAdd (main != nullptr ? main->scale : 1.0, DesktopScale::xftDpiOfDisplay());
    if (scale != 1.0)
        desktop.setGlobalScaleFactor ((float) scale);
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

    takeTheDesktopsScale();
    prepareProgramWideState();
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
    mainWindow->setResizable (true, true);
    mainWindow->setBounds (mainWindow->getX(), mainWindow->getY(), 1050, 580);
}

void ZorvankaControllerEditorApplication::shutdown()
{
    mainWindow.reset();
}
