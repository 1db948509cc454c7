#include "platform/Workers.h"
#include <gtest/gtest.h>
#include <chrono>

TEST (Workers, DestructorStopsAndJoinsRunningTasks)
{
    std::atomic<int> finished { 0 };
    {
        Workers workers;
        for (int i = 0; i < 4; ++i)
            workers.launch ([&finished] (const std::atomic<bool>& stop)
                            {
                                while (! stop.load())
                                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                ++finished;
                            });
        EXPECT_EQ (workers.runningCount(), 4);
    }
    EXPECT_EQ (finished.load(), 4);
}

TEST (Workers, InlineModeRunsAtOnceAndNothingRunsAfterStop)
{
    Workers workers (true);
    int runs = 0;
    workers.launch ([&runs] (const std::atomic<bool>&) { ++runs; });
    EXPECT_EQ (runs, 1);
    workers.stopAndJoinAll();
    workers.launch ([&runs] (const std::atomic<bool>&) { ++runs; });
    EXPECT_EQ (runs, 1);
}

TEST (Workers, FinishedThreadsAreReaped)
{
    Workers workers;
    std::atomic<int> runs { 0 };
    for (int i = 0; i < 50; ++i)
    {
        workers.launch ([&runs] (const std::atomic<bool>&) { ++runs; });
        while (workers.runningCount() > 0)
            std::this_thread::yield();
    }
    EXPECT_EQ (runs.load(), 50);
}
