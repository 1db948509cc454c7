#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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

// A program started as a user's shell starts it: in the home folder, with the environment of
// a session on the display and nothing else of this test's (among it the font folder this
// test program set for itself). What it writes goes to a file. It is killed with the object.
class StartedProgram
{
public:
    StartedProgram (const juce::File& program, const juce::File& home, const juce::StringArray& extraEnvironment,
                    const juce::File& output)
    {
        juce::StringArray environment { "HOME=" + home.getFullPathName(), "PATH=/usr/local/bin:/usr/bin:/bin",
                                        "LC_ALL=C.UTF-8" };
        for (auto* name : { "DISPLAY", "XAUTHORITY" })
            if (const auto value = juce::SystemStats::getEnvironmentVariable (name, {}); value.isNotEmpty())
                environment.add (juce::String (name) + "=" + value);
        environment.addArray (extraEnvironment);

        std::vector<std::string> argStore { program.getFullPathName().toStdString() }, envStore;
        for (auto& e : environment)
            envStore.push_back (e.toStdString());
        auto pointers = [] (std::vector<std::string>& from)
        {
            std::vector<char*> to;
            for (auto& x : from)
                to.push_back (x.data());
            to.push_back (nullptr);
            return to;
        };
        auto argv = pointers (argStore), envp = pointers (envStore);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addchdir_np (&actions, home.getFullPathName().toRawUTF8());
        posix_spawn_file_actions_addopen (&actions, 1, output.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2 (&actions, 1, 2);
        if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy (&actions);
    }

    ~StartedProgram()
    {
        if (pid <= 0)
            return;
        ::kill (pid, SIGKILL);
        int status = 0;
        while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
            continue;
    }

    pid_t id() const { return pid; }

    bool isRunning() const
    {
        int status = 0;
        return pid > 0 && ::waitpid (pid, &status, WNOHANG) == 0;
    }

private:
    pid_t pid = -1;
};
} // namespace

// Installed with `cmake --install` and started from the prefix's bin folder, the program
// finds its font in the installed data folder (share/tonmesa/fonts, its licence beside it)
// and maps that file, reading only what it draws, as the program in the build tree does with
// the font folder beside it; it does not copy the whole font built into it into memory at
// each start. The rest of its data is installed as well.
TEST (InstalledProgram, ReadsItsFontFromTheInstalledFileNotACopy)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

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
    const StartedProgram program (prefix.getChildFile ("bin/Tonmesa"), homeFolder.get(),
                                  { "TONMESA_FIRST_FRAME_FILE=" + firstFrame.getFullPathName() }, output);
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
