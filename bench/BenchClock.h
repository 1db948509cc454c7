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

// The resident memory by kind: anonymous (heap, pixels, stacks), file pages (the
// program and its libraries) and shared memory (the window's pixels on X).
struct ResidentShares
{
    long anonKib = -1, fileKib = -1, shmemKib = -1;
};

inline ResidentShares residentShares()
{
    ResidentShares r;
    long rss = -1;
    if (auto* f = std::fopen ("/proc/self/smaps_rollup", "r"))
    {
        char line[256];
        while (std::fgets (line, sizeof line, f) != nullptr)
        {
            if (std::strncmp (line, "Rss:", 4) == 0)
                rss = std::atol (line + 4);
            else if (std::strncmp (line, "Anonymous:", 10) == 0)
                r.anonKib = std::atol (line + 10);
        }
        std::fclose (f);
    }
    if (auto* f = std::fopen ("/proc/self/status", "r"))
    {
        char line[256];
        while (std::fgets (line, sizeof line, f) != nullptr)
            if (std::strncmp (line, "RssShmem:", 9) == 0)
                r.shmemKib = std::atol (line + 9);
        std::fclose (f);
    }
    if (rss >= 0 && r.anonKib >= 0 && r.shmemKib >= 0)
        r.fileKib = rss - r.anonKib - r.shmemKib;
    return r;
}
} // namespace bench
