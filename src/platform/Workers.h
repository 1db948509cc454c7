#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// Owned worker threads. Each task gets a stop flag it should poll; the owner's
// destructor raises every flag and joins every thread, so no task outlives the
// object that launched it. Tasks hand results to the message thread themselves
// (MessageManager::callAsync with a SafePointer).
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
    int runningCount() const;

private:
    struct Worker
    {
        std::thread thread;
        std::atomic<bool> finished { false };
    };

    void joinFinished();

    const bool runInline;
    std::atomic<bool> stopRequested { false };
    mutable std::mutex lock;
    std::list<std::unique_ptr<Worker>> workers;
};
