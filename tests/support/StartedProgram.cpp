#include "support/StartedProgram.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace testing_support
{
namespace
{
std::vector<char*> pointersTo (std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back (s.data());
    out.push_back (nullptr);
    return out;
}

// A descriptor moved out of the way of those a child is given (0 to 3), closed on exec.
int outOfTheWay (int fd)
{
    if (fd < 0)
        return fd;
    const auto moved = ::fcntl (fd, F_DUPFD_CLOEXEC, 10);
    ::close (fd);
    return moved;
}

// Starts the program's file with those arguments (the first one the name it is told it was
// started under) and the environment given, in `folder` (empty: this process's), each
// descriptor `{ from, to }` of `descriptors` put at `to` in it (the `from` ones are 10 or
// above). 0, or why it did not start (an errno value).
//
// The child is told to take `deathSignal` when this process ends, however it ends (killed,
// crashed, aborted by a sanitizer, stopped by ctest's time-out), so nothing a test program
// started outlives it. The signal comes when the thread that forked ends: programs are
// started from the main thread, on which main and every test run. Between fork and exec the
// child makes only async-signal-safe calls, as a fork of a program with threads must; what
// it needs is made before the fork.
int start (pid_t& pid, const std::string& file, std::vector<std::string> arguments, std::vector<std::string> environment,
           const std::string& folder, const std::vector<std::pair<int, int>>& descriptors, int deathSignal)
{
    auto argv = pointersTo (arguments), envp = pointersTo (environment);
    // Why exec failed, written by the child; closed on a successful exec.
    int failed[2];
    if (::pipe2 (failed, O_CLOEXEC) != 0)
        return errno;
    failed[1] = outOfTheWay (failed[1]);
    sigset_t none;
    sigemptyset (&none);
    const auto parent = ::getpid();

    pid = ::fork();
    if (pid == 0)
    {
        int error = 0;
        // Should this process have ended before the signal was asked for, the child has
        // another parent already, and goes.
        if (::prctl (PR_SET_PDEATHSIG, deathSignal) != 0 || ::getppid() != parent)
            ::_exit (127);
        for (auto [from, to] : descriptors)
            if (error == 0 && ::dup2 (from, to) < 0)
                error = errno;
        if (error == 0 && ! folder.empty() && ::chdir (folder.c_str()) != 0)
            error = errno;
        if (error == 0)
        {
            // A signal this thread blocks would stay blocked in the program.
            ::sigprocmask (SIG_SETMASK, &none, nullptr);
            ::execve (file.c_str(), argv.data(), envp.data());
            error = errno;
        }
        [[maybe_unused]] const auto written = ::write (failed[1], &error, sizeof error);
        ::_exit (127);
    }
    const auto forkError = errno;
    ::close (failed[1]);
    if (pid < 0)
    {
        ::close (failed[0]);
        return forkError;
    }
    int error = 0;
    ssize_t n;
    while ((n = ::read (failed[0], &error, sizeof error)) < 0 && errno == EINTR)
        continue;
    ::close (failed[0]);
    if (n != (ssize_t) sizeof error)
        return 0;
    int status = 0;
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
        continue;
    pid = -1;
    return error;
}

void stopAndReap (pid_t pid, int signal)
{
    if (pid <= 0)
        return;
    ::kill (pid, signal);
    int status = 0;
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
        continue;
}

std::string fromEnvironment (const char* name, const std::string& otherwise)
{
    const char* value = std::getenv (name);
    return value != nullptr && *value != 0 ? std::string (value) : otherwise;
}
} // namespace

StartedProgram::StartedProgram (const std::string& program, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment, const std::string& folder,
                                const std::string& output, const std::string& startedAs)
{
    std::vector<std::string> argStore { startedAs.empty() ? program : startedAs };
    argStore.insert (argStore.end(), arguments.begin(), arguments.end());
    const auto out = outOfTheWay (::open (output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out < 0)
        return;
    start (pid, program, argStore, environment, folder, { { out, 1 }, { out, 2 } }, SIGKILL);
    ::close (out);
}

StartedProgram::~StartedProgram()
{
    if (! ended)
        stopAndReap (pid, SIGKILL);
}

bool StartedProgram::isRunning() const
{
    int status = 0;
    if (pid <= 0 || ended)
        return false;
    ended = ::waitpid (pid, &status, WNOHANG) == pid;
    return ! ended;
}

std::vector<std::string> environmentWith (const std::vector<std::string>& replacements)
{
    const auto nameOf = [] (const std::string& entry) { return entry.substr (0, entry.find ('=') + 1); };
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        bool replaced = false;
        for (auto& r : replacements)
            replaced = replaced || nameOf (entry) == nameOf (r);
        if (! replaced)
            out.push_back (entry);
    }
    out.insert (out.end(), replacements.begin(), replacements.end());
    return out;
}

OwnDisplay::OwnDisplay (int screenWidth, int screenHeight)
{
    const auto program = fromEnvironment ("TONMESA_TEST_XVFB", "/usr/bin/Xvfb");
    const auto seconds = std::max (1, std::atoi (fromEnvironment ("TONMESA_TEST_XVFB_SECONDS", "30").c_str()));

    // Xvfb picks a free display number and writes it to the descriptor it is given once it
    // takes connections.
    int ready[2];
    if (::pipe2 (ready, O_CLOEXEC) != 0)
    {
        problem = "no pipe for " + program + " to say its display: " + std::strerror (errno);
        return;
    }
    ready[1] = outOfTheWay (ready[1]);
    const auto nothing = outOfTheWay (::open ("/dev/null", O_WRONLY | O_CLOEXEC));
    constexpr int childEnd = 3;
    const auto error = start (pid, program,
                              { program, "-displayfd", std::to_string (childEnd), "-screen", "0",
                                std::to_string (screenWidth) + "x" + std::to_string (screenHeight) + "x24",
                                "-nolisten", "tcp" },
                              environmentWith ({}), {}, { { nothing, 1 }, { nothing, 2 }, { ready[1], childEnd } },
                              SIGTERM);
    ::close (ready[1]);
    ::close (nothing);
    if (error != 0)
    {
        ::close (ready[0]);
        // (A script whose interpreter is missing fails as a missing program does.)
        const auto missing = error == ENOENT && ::access (program.c_str(), F_OK) != 0;
        problem = program + (missing ? std::string (" is missing") : " cannot be run: " + std::string (std::strerror (error)));
        return;
    }

    // Until it says its display, or ends, or its time is up. Once it has closed its end
    // without a word, only its end is waited for.
    std::string number;
    int status = 0;
    bool exited = false, closed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (seconds);
    while (number.find ('\n') == std::string::npos && ! exited && std::chrono::steady_clock::now() < deadline)
    {
        pollfd p { ready[0], POLLIN, 0 };
        if (closed)
            ::poll (nullptr, 0, 20);
        else if (::poll (&p, 1, 100) > 0)
        {
            char c[16];
            const auto n = ::read (ready[0], c, sizeof c);
            if (n > 0)
                number.append (c, (size_t) n);
            else
                closed = n == 0 || errno != EINTR;
        }
        exited = number.find ('\n') == std::string::npos && ::waitpid (pid, &status, WNOHANG) == pid;
    }
    ::close (ready[0]);
    if (number.find ('\n') != std::string::npos)
        display = ":" + number.substr (0, number.find ('\n'));
    else if (exited)
    {
        pid = -1;
        problem = program
                  + (WIFEXITED (status) ? " exited with status " + std::to_string (WEXITSTATUS (status))
                                        : " was killed by signal " + std::to_string (WTERMSIG (status)))
                  + " before saying its display";
    }
    else
        problem = program + " did not say its display within " + std::to_string (seconds) + " s";
}

OwnDisplay::~OwnDisplay() { stopAndReap (pid, SIGTERM); }
} // namespace testing_support
