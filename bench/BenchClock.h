#pragma once

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>

// Shared by the start-up benchmark and the minimal window: a clock that every
// process of the machine reads alike, and the resident memory of this process.
namespace bench
{
inline double monotonicMs()
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

// This thread's time in the kernel and its page faults so far.
struct KernelShare
{
    double sysMs = 0;
    long faults = 0;
};

inline KernelShare threadKernelShare()
{
    rusage u {};
    getrusage (RUSAGE_THREAD, &u);
    return { (double) u.ru_stime.tv_sec * 1000.0 + (double) u.ru_stime.tv_usec / 1000.0, u.ru_minflt + u.ru_majflt };
}

inline long residentKib()
{
    long kib = -1;
    if (auto* f = std::fopen ("/proc/self/status", "r"))
    {
        char line[256];
        while (std::fgets (line, sizeof line, f) != nullptr)
            if (std::strncmp (line, "VmRSS:", 6) == 0)
                kib = std::atol (line + 6);
        std::fclose (f);
    }
    return kib;
}
} // namespace bench
