#include "support/StartedProgram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

void stopAndReap (pid_t pid, int signal)
{
    if (pid <= 0)
        return;
    ::kill (pid, signal);
    int status = 0;
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
        continue;
}
} // namespace

StartedProgram::StartedProgram (const std::string& program, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment, const std::string& folder,
                                const std::string& output, const std::string& startedAs)
{
    std::vector<std::string> argStore { startedAs.empty() ? program : startedAs }, envStore (environment);
    argStore.insert (argStore.end(), arguments.begin(), arguments.end());
    auto argv = pointersTo (argStore), envp = pointersTo (envStore);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    if (! folder.empty())
        posix_spawn_file_actions_addchdir_np (&actions, folder.c_str());
    posix_spawn_file_actions_addopen (&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    if (posix_spawn (&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy (&actions);
}

StartedProgram::~StartedProgram() { stopAndReap (pid, SIGKILL); }

bool StartedProgram::isRunning() const
{
    int status = 0;
    return pid > 0 && ::waitpid (pid, &status, WNOHANG) == 0;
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
    // Xvfb picks a free display number and writes it to the descriptor it is given once it
    // takes connections.
    int ready[2];
    if (::pipe2 (ready, O_CLOEXEC) != 0)
    {
        problem = "no pipe";
        return;
    }
    constexpr int childEnd = 3;
    std::vector<std::string> argStore { "/usr/bin/Xvfb", "-displayfd", std::to_string (childEnd), "-screen", "0",
                                        std::to_string (screenWidth) + "x" + std::to_string (screenHeight) + "x24",
                                        "-nolisten", "tcp" };
    auto argv = pointersTo (argStore);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, ready[1], childEnd);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy (&actions);
    ::close (ready[1]);
    if (pid <= 0)
    {
        ::close (ready[0]);
        problem = "Xvfb did not start";
        return;
    }

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (number.find ('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        pollfd p { ready[0], POLLIN, 0 };
        if (::poll (&p, 1, 100) <= 0)
            continue;
        char c[16];
        const auto n = ::read (ready[0], c, sizeof c);
        if (n <= 0)
            break;
        number.append (c, (size_t) n);
    }
    ::close (ready[0]);
    if (number.find ('\n') == std::string::npos)
    {
        problem = "Xvfb did not say its display";
        return;
    }
    display = ":" + number.substr (0, number.find ('\n'));
}

OwnDisplay::~OwnDisplay() { stopAndReap (pid, SIGTERM); }
} // namespace testing_support
