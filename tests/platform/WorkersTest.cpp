#include "platform/Workers.h"
#include <gtest/gtest.h>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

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

// A task launched once the earlier ones have finished runs on a thread kept from them:
// the launcher hands it over rather than making a thread for it. Tasks that overlap
// still each start at once, on threads of their own.
TEST (Workers, AFinishedTasksThreadTakesTheNextTask)
{
    Workers workers;
    std::mutex lock;
    std::vector<std::thread::id> ran;
    auto record = [&] (const std::atomic<bool>&)
    {
        std::lock_guard<std::mutex> g (lock);
        ran.push_back (std::this_thread::get_id());
    };
    auto waitIdle = [&workers]
    {
        while (workers.runningCount() > 0)
            std::this_thread::yield();
    };

    workers.launch (record);
    waitIdle();
    workers.launch (record);
    waitIdle();
    ASSERT_EQ (ran.size(), 2u);
    EXPECT_EQ (ran[0], ran[1]);
    EXPECT_NE (ran[0], std::this_thread::get_id());

    // Two at once, the first holding its thread until the second has run.
    std::atomic<bool> secondRan { false };
    workers.launch ([&secondRan] (const std::atomic<bool>& stop)
                    {
                        while (! secondRan.load() && ! stop.load())
                            std::this_thread::sleep_for (std::chrono::milliseconds (1));
                    });
    workers.launch ([&secondRan] (const std::atomic<bool>&) { secondRan = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (! secondRan.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE (secondRan.load()) << "the second task waited for the first one's thread";
    waitIdle();
}
