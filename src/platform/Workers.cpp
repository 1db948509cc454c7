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

    joinFinished();

    auto worker = std::make_unique<Worker>();
    auto* w = worker.get();
    {
        std::lock_guard<std::mutex> g (lock);
        workers.push_back (std::move (worker));
    }
    w->thread = std::thread ([this, w, t = std::move (task)]
                             {
                                 t (stopRequested);
                                 w->finished = true;
                             });
}

void Workers::stopAndJoinAll()
{
    stopRequested = true;
    std::list<std::unique_ptr<Worker>> all;
    {
        std::lock_guard<std::mutex> g (lock);
        all.swap (workers);
    }
    for (auto& w : all)
        if (w->thread.joinable())
            w->thread.join();
}

void Workers::joinFinished()
{
    std::list<std::unique_ptr<Worker>> done;
    {
        std::lock_guard<std::mutex> g (lock);
        for (auto it = workers.begin(); it != workers.end();)
        {
            if ((*it)->finished.load())
            {
                done.push_back (std::move (*it));
                it = workers.erase (it);
            }
            else
                ++it;
        }
    }
    for (auto& w : done)
        if (w->thread.joinable())
            w->thread.join();
}

int Workers::runningCount() const
{
    std::lock_guard<std::mutex> g (lock);
    int n = 0;
    for (auto& w : workers)
        if (! w->finished.load())
            ++n;
    return n;
}
