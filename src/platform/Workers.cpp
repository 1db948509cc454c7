#include "Workers.h"

Workers::Workers (bool inlineMode) : runInline (inlineMode) {}

Workers::~Workers()
{
    stopAndJoinAll();
}

void Workers::launch (Task task)
{
    if (stopRequested.load())
        return;

    if (runInline)
    {
        task (stopRequested);
        return;
    }

    std::lock_guard<std::mutex> g (lock);
    if (stopRequested.load())
        return;
    waiting.push_back (std::move (task));
    ++unfinished;
    // Every waiting thread takes one task: a new thread only when none is left over.
    if (idle >= (int) waiting.size())
        wake.notify_one();
    else
        threads.emplace_back ([this] { work(); });
}

void Workers::work()
{
    std::unique_lock<std::mutex> g (lock);
    for (;;)
    {
        ++idle;
        wake.wait (g, [this] { return stopRequested.load() || ! waiting.empty(); });
        --idle;
        if (waiting.empty())
            return; // stopped, and every task handed over has been taken
        auto task = std::move (waiting.front());
        waiting.pop_front();
        g.unlock();
        task (stopRequested);
        task = nullptr; // what it holds goes before the task counts as finished
        g.lock();
        --unfinished;
    }
}

void Workers::stopAndJoinAll()
{
    std::vector<std::thread> all;
    {
        std::lock_guard<std::mutex> g (lock);
        stopRequested = true;
        all.swap (threads);
    }
    wake.notify_all();
    for (auto& t : all)
        if (t.joinable())
            t.join();
}

int Workers::runningCount() const
{
    std::lock_guard<std::mutex> g (lock);
    return unfinished;
}
