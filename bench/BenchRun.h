#pragma once

#include "BenchClock.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <functional>

// Shared by the runs of the start-up benchmark (startup_bench, plugin_bench).
//
// Under callgrind (valgrind --tool=callgrind --separate-threads=yes) the runs mark
// what they count; without valgrind's headers the marks are empty.
#if __has_include(<valgrind/callgrind.h>)
 #include <valgrind/callgrind.h>
#else
 #define CALLGRIND_START_INSTRUMENTATION
 #define CALLGRIND_STOP_INSTRUMENTATION
 #define CALLGRIND_ZERO_STATS
 #define CALLGRIND_DUMP_STATS_AT(name)
 #define RUNNING_ON_VALGRIND 0
#endif

namespace bench
{
constexpr int modelCount = 11;
// How long a run lets the program settle before it measures memory or goes on.
constexpr int settleMs = 700;

// One line of results for the driver (see bench::report).
inline void say (const juce::String& line)
{
    report (line.toStdString());
}

inline void after (int ms, std::function<void()> f)
{
    juce::Timer::callAfterDelay (ms, std::move (f));
}
} // namespace bench
