// A test program that needs a display puts its windows on an X server it starts for itself.
// When it cannot start one it stops at once, says why in one line and runs no test; and
// however it ends, killed too, that X server and the programs its tests started end with it.
// The program run here is this test program itself, started anew with the X server program
// it is given (TONMESA_TEST_XVFB) replaced.
#include "support/StartedProgram.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace testing_support;

namespace
{
const std::string thisProgram = "/proc/self/exe";

std::string path (const juce::File& f) { return f.getFullPathName().toStdString(); }

// A script of the test's own, runnable or not.
juce::File writeScript (const juce::File& file, const juce::String& text, bool runnable)
{
    file.replaceWithText (text, false, false, "\n");
    ::chmod (file.getFullPathName().toRawUTF8(), runnable ? 0755 : 0644);
    return file;
}

// Still running: there and not a zombie waiting to be reaped (an orphan's reaper may be slow,
// or absent in a container).
bool running (pid_t pid)
{
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    const auto state = stat.fromLastOccurrenceOf (") ", false, false).substring (0, 1);
    return state.isNotEmpty() && state != "Z";
}

bool stopsWithin (pid_t pid, std::chrono::seconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (running (pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    return ! running (pid);
}

// Processes killed when the object goes, those still running.
struct TakenDown
{
    std::vector<pid_t> ids;
    ~TakenDown()
    {
        for (auto pid : ids)
            if (pid > 0 && running (pid))
                ::kill (pid, SIGKILL);
    }
};

// How this test program ended, run anew with the environment and arguments given.
struct Ended
{
    bool exited = false; // on its own, not by a signal
    int status = -1;
    std::string output, errors;
    double seconds = 0;
};

Ended runThisProgram (const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                      const juce::File& folder)
{
    const auto out = folder.getChildFile ("output.txt"), err = folder.getChildFile ("errors.txt");
    std::vector<std::string> argStore { thisProgram }, envStore (environment);
    argStore.insert (argStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (auto& a : argStore)
        argv.push_back (a.data());
    argv.push_back (nullptr);
    for (auto& e : envStore)
        envp.push_back (e.data());
    envp.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, path (out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen (&actions, 2, path (err).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const auto spawned = posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy (&actions);
    Ended ended;
    if (spawned != 0)
        return ended;

    // At most two minutes: a program that runs its tests against a real X server may take
    // that long, and is then stopped.
    int status = 0;
    while (::waitpid (pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes (2))
            ::kill (pid, SIGKILL);
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    ended.seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    ended.exited = WIFEXITED (status);
    ended.status = WIFEXITED (status) ? WEXITSTATUS (status) : WTERMSIG (status);
    ended.output = out.loadFileAsString().toStdString();
    ended.errors = err.loadFileAsString().toStdString();
    return ended;
}

// An X server program that cannot give the test program its display.
struct Unusable
{
    const char* name;
    const char* program;   // a path, or the name of a script written into the test's folder
    const char* script;    // that script's text; nullptr: the path is used as it is
    bool runnable;         // whether the script may be run
    const char* says;      // what the test program says of it, after its path
};

const Unusable unusable[] = {
    { "Missing", "/nonexistent/Xvfb", nullptr, false, " is missing" },
    { "NotRunnable", "xserver", "#!/bin/sh\nexit 0\n", false, " cannot be run: Permission denied" },
    { "ExitsAtOnce", "/bin/false", nullptr, false, " exited with status 1 before saying its display" },
    { "KilledAtOnce", "xserver", "#!/bin/sh\nkill -9 $$\n", true, " was killed by signal 9 before saying its display" },
    { "NeverSaysItsDisplay", "xserver", "#!/bin/sh\nexec sleep 60\n", true, " did not say its display within 1 s" },
};

void PrintTo (const Unusable& u, std::ostream* out) { *out << u.name; }

class WithoutItsXServer : public ::testing::TestWithParam<Unusable>
{
};
} // namespace

// What the test programs that start anew run: a window of this program goes to an X server
// that this program started, the one DISPLAY names.
TEST (OwnDisplay, TheProgramsWindowsGoToAnXServerItStarted)
{
    const char* display = ::getenv ("DISPLAY");
    ASSERT_NE (display, nullptr);
    EXPECT_EQ (std::string (display).rfind (':', 0), 0u) << display;

    juce::StringArray serversStarted;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
        const auto parent = stat.fromLastOccurrenceOf (") ", false, false).fromFirstOccurrenceOf (" ", false, false).getIntValue();
        if (parent == (int) ::getpid() && stat.contains ("(Xvfb)"))
            serversStarted.add (entry.getFile().getFileName());
    }
    EXPECT_EQ (serversStarted.size(), 1) << serversStarted.joinIntoString (", ");

    juce::Component window;
    window.setSize (200, 100);
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    EXPECT_NE (window.getPeer(), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return window.isShowing(); }, 2000));
}

// With an X server program it cannot use, the test program ends at once, not on a crash nor
// by skipping its window tests: one line on its error output says why, and no test runs.
TEST_P (WithoutItsXServer, TheTestProgramStopsAtOnceSayingWhyInOneLine)
{
    const auto& row = GetParam();
    const TempFolder folder;
    const auto program = row.script != nullptr
                             ? path (writeScript (folder.get().getChildFile (row.program), row.script, row.runnable))
                             : std::string (row.program);
    const auto ended = runThisProgram (environmentWith ({ "TONMESA_TEST_XVFB=" + program, "TONMESA_TEST_XVFB_SECONDS=1" }),
                                       { "--gtest_filter=OwnDisplay.TheProgramsWindowsGoToAnXServerItStarted" },
                                       folder.get());

    EXPECT_TRUE (ended.exited) << "ended by signal " << ended.status;
    EXPECT_NE (ended.status, 0);
    EXPECT_EQ (ended.errors, "cannot start the X server this test program needs: " + program + row.says + "\n");
    EXPECT_EQ (ended.output, "") << "it ran tests";
    EXPECT_LT (ended.seconds, 20.0);
}

INSTANTIATE_TEST_SUITE_P (EveryWay, WithoutItsXServer, ::testing::ValuesIn (unusable),
                          [] (const ::testing::TestParamInfo<Unusable>& p) { return std::string (p.param.name); });

// Run only by the test below, in a test program started anew: starts a program as a test
// does, says its process id in the file TONMESA_TEST_STARTED_FILE names, and waits to be
// killed.
TEST (OwnDisplay, DISABLED_StartsAProgramAndWaits)
{
    const char* file = ::getenv ("TONMESA_TEST_STARTED_FILE");
    ASSERT_NE (file, nullptr);
    const StartedProgram program ("/bin/sleep", { "120" }, environmentWith ({}), {}, "/dev/null");
    ASSERT_GT (program.id(), 0);
    juce::File (file).replaceWithText (juce::String (program.id()) + "\n");
    std::this_thread::sleep_for (std::chrono::seconds (60));
}

// A test program killed with SIGKILL, as a time-out or a sanitizer's abort ends it, leaves
// neither its X server nor a program one of its tests started running.
TEST (OwnDisplay, AKilledTestProgramLeavesNeitherItsXServerNorAProgramItStartedRunning)
{
    const TempFolder folder;
    const auto serverFile = folder.get().getChildFile ("xserver.pid"), startedFile = folder.get().getChildFile ("started.pid");
    // The X server program it is given says its process id, then becomes the real Xvfb.
    const auto server = writeScript (folder.get().getChildFile ("xserver"),
                                     "#!/bin/sh\necho $$ > '" + serverFile.getFullPathName() + "'\nexec /usr/bin/Xvfb \"$@\"\n",
                                     true);
    StartedProgram testProgram (thisProgram,
                                { "--gtest_also_run_disabled_tests", "--gtest_filter=OwnDisplay.DISABLED_StartsAProgramAndWaits" },
                                environmentWith ({ "TONMESA_TEST_XVFB=" + path (server),
                                                   "TONMESA_TEST_STARTED_FILE=" + path (startedFile) }),
                                {}, path (folder.get().getChildFile ("output.txt")));
    ASSERT_GT (testProgram.id(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (! startedFile.loadFileAsString().endsWith ("\n") && testProgram.isRunning()
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    const auto serverId = (pid_t) serverFile.loadFileAsString().getIntValue();
    const auto startedId = (pid_t) startedFile.loadFileAsString().getIntValue();
    // What a failed run leaves running is taken down at the end, not left to the machine.
    const TakenDown takenDown { { serverId, startedId } };
    ASSERT_TRUE (startedFile.loadFileAsString().endsWith ("\n"))
        << "its test started nothing; it printed:\n" << folder.get().getChildFile ("output.txt").loadFileAsString();
    ASSERT_GT (serverId, 0) << "the X server program given was not started";
    ASSERT_TRUE (running (serverId));
    ASSERT_TRUE (running (startedId));

    ::kill (testProgram.id(), SIGKILL);
    EXPECT_TRUE (stopsWithin (serverId, std::chrono::seconds (5))) << "its X server still runs";
    EXPECT_TRUE (stopsWithin (startedId, std::chrono::seconds (5))) << "the program its test started still runs";
}
