#include "app/Application.h"
#include "app/MainComponent.h"
#include "app/MainWindow.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace testing_support;

// A real window: needs a display (the test command runs under xvfb-run).
TEST (MainWindow, OpensAt1050By580TitledTonmesa)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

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
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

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
