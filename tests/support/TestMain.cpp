#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// TONMESA_TEST_NEEDS_DISPLAY: this main is that of a test program that puts windows on the
// screen (tonmesa_add_test's NEEDS_DISPLAY).
#ifndef TONMESA_TEST_NEEDS_DISPLAY
    #define TONMESA_TEST_NEEDS_DISPLAY 0
#endif

namespace
{
// JUCE's GUI set up once for the whole test binary; components that are never
// put on the desktop need no display.
class JuceEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { init = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { init.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> init;
};
} // namespace

int main (int argc, char** argv)
{
#if TONMESA_TEST_NEEDS_DISPLAY
    // A test program that puts windows on the screen puts them on an X server of its own,
    // started here before any thread: the test programs that ctest runs side by side never
    // take the keyboard focus from one another's windows (a program that loses it sees its
    // pop-up menus close and its keys go elsewhere). Without one it runs no test: it says
    // why and ends, rather than crash at its first window or use a display it was not
    // meant to.
    const testing_support::OwnDisplay display;
    if (display.name().empty())
    {
        std::fprintf (stderr, "cannot start the X server this test program needs: %s\n", display.error().c_str());
        return EXIT_FAILURE;
    }
    ::setenv ("DISPLAY", display.name().c_str(), 1);
    ::unsetenv ("XAUTHORITY");
#else
    // A test program that needs no display reaches none. JUCE opens the display DISPLAY
    // names, ":0" when there is none, and ":0" is then often the X server that another test
    // program started beside this one: when that program ends, its server goes and takes this
    // one with it. Xlib refuses this name (no display number) before it connects anywhere.
    ::setenv ("DISPLAY", "unix:/no-display", 1);
#endif

    // Without an application instance JUCE does not install its X error handler,
    // and a window under a bare Xvfb dies on a harmless error.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
