#pragma once

// Programs a test starts as a user's shell starts them: a process of its own, spawned with
// the environment it is given, its output (what it and its toolkit print) going to a file,
// killed and reaped when the test lets go of it. And an X server of the test's own for such
// a program: a window that comes to the front there takes the keyboard focus from no other
// test's window (a test program that loses the focus sees its pop-up menus close).
//
// Both end with the test program however it ends, killed or crashed too: the system sends
// them a signal when the thread that started them ends. Make them on the main thread (where
// main and every test run), never on a thread that ends before the test lets go of them.
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support
{
class StartedProgram
{
public:
    // `environment` holds the whole environment, "NAME=value" each; `folder` is where it
    // starts (empty: this process's own folder). The program's first argument, the name it is
    // told it was started under, is `startedAs`, or the program's file where that is empty:
    // a shell that finds a name on PATH runs the file it found under the name that was typed.
    StartedProgram (const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, const std::string& folder, const std::string& output,
                    const std::string& startedAs = {});
    ~StartedProgram();
    StartedProgram (const StartedProgram&) = delete;
    StartedProgram& operator= (const StartedProgram&) = delete;

    pid_t id() const { return pid; }
    bool isRunning() const;

private:
    pid_t pid = -1;
    mutable bool ended = false; // reaped: its id may be another process's by now
};

// This process's environment with the entries of `replacements` ("NAME=value") put over it.
std::vector<std::string> environmentWith (const std::vector<std::string>& replacements);

// An Xvfb server with one screen of the size given, running while the object lives. The
// program started is TONMESA_TEST_XVFB when that is set (a test of the test support gives
// one that fails), /usr/bin/Xvfb otherwise; it has TONMESA_TEST_XVFB_SECONDS (30 by default)
// to say its display.
class OwnDisplay
{
public:
    explicit OwnDisplay (int screenWidth = 1920, int screenHeight = 1080);
    ~OwnDisplay();
    OwnDisplay (const OwnDisplay&) = delete;
    OwnDisplay& operator= (const OwnDisplay&) = delete;

    // ":<n>", the value of DISPLAY for a program to run on it; empty when it did not start,
    // and then error() says why in a few words, starting with the program's path
    // ("/usr/bin/Xvfb is missing").
    const std::string& name() const { return display; }
    const std::string& error() const { return problem; }

private:
    pid_t pid = -1;
    std::string display, problem;
};
} // namespace testing_support
