#include "app/Application.h"
#include "app/MainComponent.h"
#include "app/MainWindow.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include <gtest/gtest.h>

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
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_NE (dynamic_cast<MainComponent*> (window->getContentComponent()), nullptr);
    EXPECT_EQ (window->getWidth(), 1050);
    EXPECT_EQ (window->getHeight(), 580);
    EXPECT_EQ (window->constrainer.getMinimumWidth(), 1050);
    EXPECT_EQ (window->constrainer.getMinimumHeight(), 580);
    EXPECT_EQ (window->getConstrainer(), &window->constrainer);

    EXPECT_TRUE (pumpUntil ([&] { return ! window->isAlwaysOnTop(); }, 2000)) << "on top only for 60 ms";

    pumpMessages (200);
    auto shot = window->getContentComponent()->createComponentSnapshot (window->getContentComponent()->getLocalBounds());
    writePng (shot, "main-window.png");
    window.reset();
    Language::reset();
}
