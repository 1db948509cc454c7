// first_frame_watch: the start of a program seen from outside it, from the X server
// (FirstFrameWatch.h). It prints "ready" once it follows the display's windows; then,
// at the first drawing into a window made after that, the wall clock as bash's
// EPOCHREALTIME gives it (seconds, six decimals) and the monotonic clock (ms), and quits.
// Without a drawing within 30 s it prints nothing more and fails. bench/outside-start.sh
// uses it.
#include "FirstFrameWatch.h"

#include <cstdio>

int main()
{
    bench::FirstFrameWatch watch;
    if (! watch.error().empty())
    {
        std::fprintf (stderr, "first_frame_watch: %s\n", watch.error().c_str());
        return 1;
    }
    std::puts ("ready");
    std::fflush (stdout);
    const auto seen = watch.waitForFirstFrame (30000);
    if (seen.steadyMs < 0)
        return 1;
    std::printf ("%ld.%06ld %.3f\n", (long) seen.wall.tv_sec, seen.wall.tv_nsec / 1000, seen.steadyMs);
    return 0;
}
