#pragma once

// The first frame of a program seen from outside it, from the X server: a watcher
// follows the display's top-level windows from the moment it is made, and waits for the
// first drawing into a window made after that (the first frame a program puts on screen).
// Used by first_frame_watch (and through it bench/outside-start.sh) and by the start-up
// benchmark's driver; it needs nothing from the program watched.
#include <ctime>
#include <memory>
#include <string>

namespace bench
{
class FirstFrameWatch
{
public:
    // Opens the display and follows its windows; error() says why it cannot.
    FirstFrameWatch();
    ~FirstFrameWatch();
    FirstFrameWatch (const FirstFrameWatch&) = delete;
    FirstFrameWatch& operator= (const FirstFrameWatch&) = delete;

    const std::string& error() const;

    struct Seen
    {
        timespec wall {};       // CLOCK_REALTIME
        double steadyMs = -1;   // CLOCK_MONOTONIC, ms; below zero when nothing was drawn in time
        int windowsShown = 0;   // windows made since the watch began and shown (mapped) by then
    };

    // Waits up to timeoutMs for the first drawing.
    Seen waitForFirstFrame (int timeoutMs);

    // Then, up to timeoutMs, for the first drawing into a window made after the one seen
    // drawn last: a program that takes its window down and makes it again shows this one.
    Seen waitForNextWindowsFrame (int timeoutMs);

private:
    Seen waitForDrawing (int timeoutMs, int madeAfter);

    struct Connection;
    std::unique_ptr<Connection> connection;
};
} // namespace bench
