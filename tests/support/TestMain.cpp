#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <unistd.h>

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
    // Each test program puts its windows on an X server of its own: the test programs that
    // ctest runs side by side never take the keyboard focus from one another's windows (a
    // program that loses it sees its pop-up menus close and its keys go elsewhere). Without
    // Xvfb, the display this process was given, if any.
    std::unique_ptr<testing_support::OwnDisplay> display;
    if (::access ("/usr/bin/Xvfb", X_OK) == 0)
    {
        display = std::make_unique<testing_support::OwnDisplay>();
        if (! display->name().empty())
        {
            ::setenv ("DISPLAY", display->name().c_str(), 1);
            ::unsetenv ("XAUTHORITY");
        }
    }

    // Without an application instance JUCE does not install its X error handler,
    // and a window under a bare Xvfb dies on a harmless error.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
