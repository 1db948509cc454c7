#include "app/Application.h"
#include "app/MainComponent.h"
#include "app/MainWindow.h"
#include "fakes/TestPlatform.h"
#include "ProgramOnScreen.h"
#include "ScreenImages.h"
#include "resources/Language.h"
#include "support/StartedProgram.h"
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// The environment of a user's session on the display, with a home folder of its own.
std::vector<std::string> environmentOfAUser (const OwnDisplay& display, const TempFolder& home)
{
    const auto path = [] (const juce::File& f) { return f.getFullPathName().toStdString(); };
    return environmentWith ({ "DISPLAY=" + display.name(), "HOME=" + path (home.get()),
                              "XDG_CONFIG_HOME=" + path (home.get().getChildFile (".config")) });
}
} // namespace

// A real window, on the test program's own X server.
TEST (MainWindow, OpensAt1050By580TitledTonmesa)
{
    TestPlatform platform;
    prepareProgramWideState();
    auto window = std::make_unique<MainWindow> ("Tonmesa");
    window->setResizable (true, true);
    window->setBounds (window->getX(), window->getY(), 1050, 580);

    EXPECT_EQ (window->getName(), "Tonmesa");
    auto* const firstWindow = window->getWindowHandle();
    ASSERT_NE (firstWindow, nullptr);
    EXPECT_NE (dynamic_cast<MainComponent*> (window->getContentComponent()), nullptr);
    EXPECT_EQ (window->getWidth(), 1050);
    EXPECT_EQ (window->getHeight(), 580);
    EXPECT_EQ (window->constrainer.getMinimumWidth(), 1050);
    EXPECT_EQ (window->constrainer.getMinimumHeight(), 580);
    EXPECT_EQ (window->getConstrainer(), &window->constrainer);
    // Its native window has its final style (native title bar, resizable) and the window's
    // own size rules.
    ASSERT_NE (window->getPeer(), nullptr);
    EXPECT_NE (window->getPeer()->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar, 0);
    EXPECT_NE (window->getPeer()->getStyleFlags() & juce::ComponentPeer::windowIsResizable, 0);
    EXPECT_EQ (window->getPeer()->getConstrainer(), &window->constrainer);

    // It comes up in front, and is an ordinary window from its first moments on. The
    // window the user saw appear is the one that stays: it is never taken down and made
    // again (as an X11 window whose always-on-top is lifted would be).
    EXPECT_TRUE (pumpUntil ([&] { return ! window->isAlwaysOnTop(); }, 2000)) << "on top at most for 60 ms";
    pumpMessages (200);
    EXPECT_EQ (window->getWindowHandle(), firstWindow) << "the same window as the one first shown";
    EXPECT_TRUE (window->isShowing());

    auto shot = window->getContentComponent()->createComponentSnapshot (window->getContentComponent()->getLocalBounds());
    writePng (shot, "main-window.png");
    window.reset();
    Language::reset();
}

// Started with TONMESA_FIRST_FRAME_FILE naming a file, the window writes the moment of its
// first painted frame there (the monotonic clock, in ms), and only once.
TEST (MainWindow, WritesTheMomentOfItsFirstFrameToTheNamedFile)
{
    TestPlatform platform;
    prepareProgramWideState();
    const juce::TemporaryFile stamp (".txt");
    setenv ("TONMESA_FIRST_FRAME_FILE", stamp.getFile().getFullPathName().toRawUTF8(), 1);
    const auto now = [] { return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count(); };
    const auto before = now();
    auto window = std::make_unique<MainWindow> ("Tonmesa");
    unsetenv ("TONMESA_FIRST_FRAME_FILE");

    ASSERT_TRUE (pumpUntil ([&] { return stamp.getFile().existsAsFile(); }, 5000)) << "no first frame written";
    const auto after = now();
    const auto text = stamp.getFile().loadFileAsString();
    ASSERT_TRUE (text.startsWith ("first_frame_ms=")) << text;
    ASSERT_TRUE (text.endsWith ("\n")) << text;
    const auto painted = text.fromFirstOccurrenceOf ("=", false, false).getDoubleValue();
    EXPECT_GT (painted, before);
    EXPECT_LT (painted, after);

    ASSERT_TRUE (stamp.getFile().deleteFile());
    window->repaint();
    pumpMessages (300);
    EXPECT_FALSE (stamp.getFile().exists()) << "a later frame wrote the file again";
    window.reset();
    Language::reset();
}

// The program started as a user starts it puts one window on the screen, once, with its
// final style, at its centred place: an event watcher on the X server sees exactly one
// window of the program made and shown from the start to well after its first frame, shown
// once, centred on the screen at 1050 x 580, and never taken down. (A window put on the
// screen and then given a title bar and made resizable is made anew by JUCE for each
// change, and each new one is shown at the screen's top-left corner.)
TEST (MainWindow, TheProgramShowsOneWindowFromItsStartAtItsCentredPlace)
{
    // On a display of its own, where the program's window takes the focus from nobody.
    const OwnDisplay display;
    ASSERT_EQ (display.error(), "");
    const TempFolder home;
    ProgramOnScreen shown (display.name(), TONMESA_PROGRAM_FILE, environmentOfAUser (display, home), home.get());
    ASSERT_EQ (shown.error(), "");
    // Up to its first frame, then a second on.
    auto& watch = shown.watch();
    watch.follow (1000);
    ASSERT_TRUE (shown.program().isRunning());

    const auto windows = watch.windowsOf (shown.program().id());
    const Place centred { watch.screenWidth() / 2 - 1050 / 2, watch.screenHeight() / 2 - 580 / 2, 1050, 580 };
    ASSERT_EQ (windows.size(), 1u) << describe (windows);
    EXPECT_EQ (windows[0].shown, std::vector<Place> { centred }) << describe (windows);
    EXPECT_FALSE (windows[0].destroyed) << describe (windows);
}

namespace
{
// Of the window's 2 x 2 blocks of pixels (counted from its top-left corner) that have
// detail, in them or against the blocks right of and below them, the share that are not
// of one colour. A window drawn at 1x and enlarged twice has none: each of its pixels is
// a block of one colour.
double shareOfMixedBlocks (const ScreenPixels& p)
{
    int detailed = 0, mixed = 0;
    for (int y = 0; y + 3 < p.height; y += 2)
        for (int x = 0; x + 3 < p.width; x += 2)
        {
            const auto c = p.at (x, y);
            const bool oneColour = p.at (x + 1, y) == c && p.at (x, y + 1) == c && p.at (x + 1, y + 1) == c;
            const bool edge = p.at (x + 2, y) != c || p.at (x, y + 2) != c;
            detailed += (! oneColour || edge) ? 1 : 0;
            mixed += oneColour ? 0 : 1;
        }
    return detailed == 0 ? 0.0 : (double) mixed / (double) detailed;
}

} // namespace

// The program started on a 3840 x 2160 screen takes the desktop's scale before it makes
// its window: the one GNOME's settings daemon publishes (Gdk/WindowScalingFactor, which
// JUCE reads itself), or else the one the desktop's Xft.dpi resource says (dpi / 96, as
// KDE Plasma and a window manager set up through ~/.Xresources say it), never both. Its
// window is shown at 1050 x 580 times that scale, centred in the work area, and drawn at
// the scale: its pictures and texts are not a 1x window enlarged (at 2x, the blocks of 2 x 2
// pixels where the picture has detail are often of more than one colour).
TEST (MainWindow, TheProgramTakesTheDesktopsScaleOnA4KScreen)
{
    const std::string otherResources = "Xcursor.size:\t24\nXcursor.theme:\tbreeze_cursors\nXft.antialias:\t1\n";
    struct Case { const char* desktop; std::string resources; int gnomeWindowScale; int width, height; };
    const Case cases[] = {
        { "no scale said", otherResources, 0, 1050, 580 },
        { "Xft.dpi 144", otherResources + "Xft.dpi:\t144\nXft.hinting:\t1\n", 0, 1575, 870 },
        { "Xft.dpi 192", otherResources + "Xft.dpi:\t192\nXft.hinting:\t1\n", 0, 2100, 1160 },
        { "GNOME's scale 2 and its Xft.dpi 192", otherResources + "Xft.dpi:\t192\n", 2, 2100, 1160 },
    };
    const Place workArea { 0, 0, 3840, 2160 };
    int n = 0;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.desktop);
        const OwnDisplay display (3840, 2160);
        ASSERT_EQ (display.error(), "");
        // What the desktop says is there before the program starts, as it is at a log-in.
        DesktopSettings desktop (display.name());
        ASSERT_EQ (desktop.error(), "");
        desktop.setResources (c.resources);
        desktop.setWorkArea (workArea);
        if (c.gnomeWindowScale != 0)
            desktop.publishIntegerSetting ("Gdk/WindowScalingFactor", c.gnomeWindowScale);

        const TempFolder home;
        ProgramOnScreen program (display.name(), TONMESA_PROGRAM_FILE, environmentOfAUser (display, home), home.get());
        ASSERT_EQ (program.error(), "");
        auto& watch = program.watch();
        watch.follow (1500);
        ASSERT_TRUE (program.program().isRunning());

        const auto windows = watch.windowsOf (program.program().id());
        ASSERT_EQ (windows.size(), 1u) << describe (windows);
        ASSERT_EQ (windows[0].shown.size(), 1u) << describe (windows);
        const auto shown = windows[0].shown[0];
        EXPECT_EQ (shown.width, c.width) << describe (windows);
        EXPECT_EQ (shown.height, c.height) << describe (windows);
        // Centred within a pixel: at 1.5 the centre of an odd margin falls between two.
        EXPECT_NEAR (shown.x - workArea.x, workArea.width - shown.x - shown.width, 1) << describe (windows);
        EXPECT_NEAR (shown.y - workArea.y, workArea.height - shown.y - shown.height, 1) << describe (windows);

        const auto pixels = watch.pixels (shown);
        writePng (imageOf (pixels), "desktop-scale-" + juce::String (++n) + ".png");
        EXPECT_GT (shareOfMixedBlocks (pixels), 0.4);
    }
}
