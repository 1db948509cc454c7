#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// The number after `key` in a /proc file of this process (kiB for memory), or -1.
inline long procField (const char* path, const char* key)
{
    long value = -1;
    const auto keyLength = std::strlen (key);
    if (auto* f = std::fopen (path, "r"))
    {
        char line[256];
        while (std::fgets (line, sizeof line, f) != nullptr)
            if (std::strncmp (line, key, keyLength) == 0)
                value = std::atol (line + keyLength);
        std::fclose (f);
    }
    return value;
}

inline long residentKib()
{
    return procField ("/proc/self/status", "VmRSS:");
}

// Another process's resident memory, read from outside it.
inline long residentKibOf (int pid)
{
    return procField (("/proc/" + std::to_string (pid) + "/status").c_str(), "VmRSS:");
}

// A line of results: to the file the environment names in TONMESA_BENCH_OUT (the
// driver reads it once the run has ended), or else to the standard output.
inline void report (const std::string& line)
{
    const char* path = std::getenv ("TONMESA_BENCH_OUT");
    auto* out = path != nullptr && *path != 0 ? std::fopen (path, "a") : stdout;
    if (out == nullptr)
        return;
    std::fputs ((line + "\n").c_str(), out);
    std::fflush (out);
    if (out != stdout)
        std::fclose (out);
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
    const long rss = procField ("/proc/self/smaps_rollup", "Rss:");
    r.anonKib = procField ("/proc/self/smaps_rollup", "Anonymous:");
    r.shmemKib = procField ("/proc/self/status", "RssShmem:");
    if (rss >= 0 && r.anonKib >= 0 && r.shmemKib >= 0)
        r.fileKib = rss - r.anonKib - r.shmemKib;
    return r;
}
} // namespace bench
