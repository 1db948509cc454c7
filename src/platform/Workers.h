#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Owned worker threads. Each task gets a stop flag it should poll; the owner's
// destructor raises every flag and joins every thread, so no task outlives the
// object that launched it. Tasks hand results to the message thread themselves
// (MessageManager::callAsync with a SafePointer).
//
// A task starts at once: on a thread that has finished its earlier task and waits
// for the next, or on a new thread when every thread is busy. Threads are kept for
// the next tasks rather than made anew for each (a model switch starts two), since
// making a thread costs the launching thread far more than handing it a task.
// Every task launched runs, one still waiting for its thread when the flag rises too
// (with the flag raised).
//
// In inline mode (tests) launch() runs the task at once on the calling thread.
class Workers
{
public:
    using Task = std::function<void (const std::atomic<bool>& shouldStop)>;

    explicit Workers (bool runInline = false);
    ~Workers();

    void launch (Task task);
    void stopAndJoinAll();
    // Tasks handed over and not finished yet.
    int runningCount() const;

private:
    void work();

    const bool runInline;
    std::atomic<bool> stopRequested { false };
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<Task> waiting;     // handed over, not taken by a thread yet
    std::vector<std::thread> threads;
    int idle = 0;                 // threads waiting for a task
    int unfinished = 0;           // tasks waiting or running
};
