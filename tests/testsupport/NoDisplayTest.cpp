// A test program that needs no display reaches no X server: neither the one DISPLAY names nor
// ":0", where JUCE looks when DISPLAY is unset. That is then often the X server another test
// program started beside this one (Xvfb takes the lowest free number), and when that program
// ends its server goes, taking this one with it mid-test.
#include "support/StartedProgram.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <thread>

using namespace testing_support;

TEST (WithoutADisplay, JuceFindsNoScreen)
{
    EXPECT_TRUE (juce::Desktop::getInstance().getDisplays().displays.isEmpty());
}

// This program run anew, told of an X server that runs beside it, still finds no screen.
TEST (WithoutADisplay, AnXServerBesideItIsNotReached)
{
    const OwnDisplay beside;
    ASSERT_FALSE (beside.name().empty()) << beside.error();
    const TempFolder folder;
    const auto output = folder.get().getChildFile ("output.txt");

    {
        const StartedProgram run ("/proc/self/exe", { "--gtest_filter=WithoutADisplay.JuceFindsNoScreen" },
                                  environmentWith ({ "DISPLAY=" + beside.name() }), {},
                                  output.getFullPathName().toStdString());
        ASSERT_GT (run.id(), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
        while (run.isRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        ASSERT_FALSE (run.isRunning()) << "it did not end within 60 s";
    }
    const auto said = output.loadFileAsString();
    EXPECT_TRUE (said.contains ("[  PASSED  ] 1 test.")) << said;
}
