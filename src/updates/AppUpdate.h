#pragma once

#include "platform/Workers.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

// The edge that shows a file to the user in the system's file manager. The
// program never opens or runs what it downloaded: it shows it, and the user
// decides. Tests replace the edge and record the call.
namespace FileManager
{
using Edge = std::function<void (const juce::File&)>;

void show (const juce::File& file);

class ScopedOverride
{
public:
    explicit ScopedOverride (Edge replacement);
    ~ScopedOverride();

private:
    Edge previous;
};
} // namespace FileManager

// The program's self-update: downloads the offered archive, checks it whole,
// unpacks it inside the program's private update folder and shows the result in
// the file manager. Nothing is unpacked before the download is complete (the
// announced length, a readable archive whose every entry is sound), nothing lands
// outside the folder, nothing is executed, and a failed update leaves the files of
// an earlier one as they were.
namespace AppUpdate
{
inline constexpr const char* folderName = "updates";
inline constexpr const char* archiveName = "Tonmesa.zip";
inline constexpr const char* unpackedName = "Tonmesa";
inline constexpr const char* packageName = "Tonmesa.pkg";

// Downloaded byte count and total (-1 when the server announces none).
using Progress = std::function<void (juce::int64 downloaded, juce::int64 total)>;

struct Outcome
{
    bool ok = false;
    juce::String message;   // what happened, for the user (English; the caller translates)
    juce::File shown;       // what was shown in the file manager
};

// The private folder of the program's updates (in the per-user config folder).
juce::File privateFolder();

// Runs the whole update on the calling thread. The link must pass
// AppUpdateRules::checkDownloadLink against the service's base address. Progress is
// reported at most every progressPeriodMs (the first and the last report always).
Outcome run (const juce::String& link, const juce::String& serviceBase, const juce::File& folder,
             const Progress& progress, const std::atomic<bool>& shouldStop);

inline constexpr int progressPeriodMs = 500;

// One self-update at a time on a worker thread; progress and the outcome reach the
// message thread. Destroying the worker stops the download, waits for the thread,
// and drops the reports that are still on their way.
class Worker
{
public:
    Worker();
    ~Worker();

    // Called on the message thread.
    std::function<void (juce::int64 downloaded, juce::int64 total)> onProgress;
    std::function<void (const Outcome&)> onFinished;

    // False when an update is running already.
    bool start (const juce::String& link, const juce::String& serviceBase);
    bool isRunning() const noexcept { return running.load(); }

private:
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
    std::atomic<bool> running { false };
    Workers workers;
};
} // namespace AppUpdate
