#include "support/StartedProgram.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace
{
// The program this build made, installed with `cmake --install` into a prefix of its own.
juce::String installInto (const juce::File& prefix)
{
    juce::ChildProcess install;
    if (! install.start (juce::StringArray { TONMESA_CMAKE_COMMAND, "--install", TONMESA_BUILD_DIR, "--prefix",
                                             prefix.getFullPathName() }))
        return "cmake did not start";
    const auto output = install.readAllProcessOutput();
    if (! install.waitForProcessToFinish (120000) || install.getExitCode() != 0)
        return "cmake --install failed: " + output;
    return {};
}

// The environment of a session on the display, as a user's shell starts a program: the home
// folder and nothing else of this test's (among it the font folder this test program set for
// itself).
std::vector<std::string> sessionEnvironment (const juce::File& home, const std::string& display,
                                             const std::vector<std::string>& extra)
{
    std::vector<std::string> environment { "HOME=" + home.getFullPathName().toStdString(),
                                           "PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8", "DISPLAY=" + display };
    environment.insert (environment.end(), extra.begin(), extra.end());
    return environment;
}
} // namespace

// Installed with `cmake --install` and started from the prefix's bin folder, the program
// finds its font in the installed data folder (share/tonmesa/fonts, its licence beside it)
// and maps that file, reading only what it draws, as the program in the build tree does with
// the font folder beside it; it does not copy the whole font built into it into memory at
// each start. The rest of its data is installed as well.
TEST (InstalledProgram, ReadsItsFontFromTheInstalledFileNotACopy)
{
    const TempFolder prefixFolder, homeFolder;
    const auto& prefix = prefixFolder.get();
    const auto installError = installInto (prefix);
    ASSERT_TRUE (installError.isEmpty()) << installError;

    const char* const installed[] = { "bin/Tonmesa",
                                      "share/tonmesa/fonts/TonmesaSans.otf",
                                      "share/tonmesa/fonts/NOTO-COPYRIGHT",
                                      "share/tonmesa/translate.tnms",
                                      "share/tonmesa/translate_ES.tnms",
                                      "share/tonmesa/DeviceStatus.gif",
                                      "lib/udev/rules.d/70-tonmesa-keyboards.rules" };
    for (auto* path : installed)
        EXPECT_TRUE (prefix.getChildFile (path).existsAsFile()) << path << " is not installed";
    const auto font = prefix.getChildFile ("share/tonmesa/fonts/TonmesaSans.otf");
    ASSERT_TRUE (font.hasIdenticalContentTo (sourceFile ("resources/font/TonmesaSans.otf")));
    ASSERT_FALSE (prefix.getChildFile ("bin/fonts").exists()) << "the installed program has no font folder beside it";

    // The program tells when it has drawn its first frame, and so has its font and has drawn text.
    const auto firstFrame = homeFolder.get().getChildFile ("first-frame.txt");
    const auto output = homeFolder.get().getChildFile ("program-output.txt");
    const OwnDisplay display;
    ASSERT_EQ (display.error(), "");
    const StartedProgram program (prefix.getChildFile ("bin/Tonmesa").getFullPathName().toStdString(), {},
                                  sessionEnvironment (homeFolder.get(), display.name(),
                                                      { "TONMESA_FIRST_FRAME_FILE=" + firstFrame.getFullPathName().toStdString() }),
                                  homeFolder.get().getFullPathName().toStdString(), output.getFullPathName().toStdString());
    ASSERT_GT (program.id(), 0) << "the installed program did not start";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (120);
    while (! firstFrame.loadFileAsString().endsWith ("\n") && program.isRunning()
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    ASSERT_TRUE (firstFrame.loadFileAsString().endsWith ("\n"))
        << "the installed program drew no frame; it wrote:\n" << output.loadFileAsString();

    // The program makes its face either from a font file or from the copy built into it:
    // FreeType keeps the file it reads from mapped for as long as the face lives.
    const auto maps = juce::StringArray::fromLines (juce::File ("/proc/" + juce::String (program.id()) + "/maps").loadFileAsString());
    juce::StringArray installedFilesMapped;
    for (auto& line : maps)
        if (line.contains (prefix.getFullPathName()))
            installedFilesMapped.addIfNotAlreadyThere (line.fromFirstOccurrenceOf (prefix.getFullPathName(), true, false));
    EXPECT_TRUE (installedFilesMapped.contains (font.getFullPathName()))
        << "the installed files it maps: " << installedFilesMapped.joinIntoString (", ");
}
