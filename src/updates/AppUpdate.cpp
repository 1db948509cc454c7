/*
 * Carries out the self-update in stages. The link is checked first. The archive is then downloaded
 * with libcurl into a .part file in the private folder. Its directory and entries are checked and
 * unpacked into a hidden staging folder. Only after that do the staging folder and the archive
 * take the place of the earlier update's files, and the result is shown through the file manager
 * edge. Each failing stage deletes the .part file and the staging folder and returns a refused
 * outcome with its reason. Worker runs this on a worker thread and posts progress and the outcome
 * to the message thread, guarded by a shared alive flag that the destructor clears.
 */
#include "AppUpdate.h"

#include "AppUpdateRules.h"
#include "platform/Platform.h"
#include "platform/WebClient.h"

#include <juce_events/juce_events.h>

#include <curl/curl.h>
#include <sys/stat.h>

#include <mutex>

//==============================================================================
namespace
{
// Guards currentEdge, since show may run on the worker thread while an override is installed or
// removed on another thread.
std::mutex edgeLock;

// A function-local static, so the edge exists on first use; an empty edge means the system file
// manager is used.
FileManager::Edge& currentEdge()
{
    static FileManager::Edge edge;
    return edge;
}

// The folder in the system's file manager: xdg-open with the folder as its one
// argument (no shell). A file is shown by its folder, never opened.
void showWithSystem (const juce::File& file)
{
    const auto folder = file.isDirectory() ? file : file.getParentDirectory();
    juce::ChildProcess process;
    process.start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0);
}
} // namespace

namespace FileManager
{
void show (const juce::File& file)
{
    Edge edge;
    {
        std::lock_guard<std::mutex> g (edgeLock);
        // The edge is copied under the lock and called outside it, so an edge that itself installs
        // or removes an override does not wait on edgeLock while it runs.
        edge = currentEdge();
    }
    if (edge)
        edge (file);
    else
        showWithSystem (file);
}

ScopedOverride::ScopedOverride (Edge replacement)
{
    std::lock_guard<std::mutex> g (edgeLock);
    // Keeps the edge that was in place so the destructor restores it; overrides nested in scope
    // unwind to each other in reverse order.
    previous = std::exchange (currentEdge(), std::move (replacement));
}

ScopedOverride::~ScopedOverride()
{
    std::lock_guard<std::mutex> g (edgeLock);
    currentEdge() = std::move (previous);
}
} // namespace FileManager

//==============================================================================
namespace
{
// Redirects are followed by hand, with CURLOPT_FOLLOWLOCATION off, so each target is checked. With
// 5, five redirects are followed and the sixth redirect response ends the download.
constexpr int maxRedirects = 5;
constexpr long connectTimeoutMs = 15000;
constexpr long stalledSeconds = 30;   // a transfer that moves no byte for this long is dropped

// State shared between one pass of download and the two libcurl callbacks, which get it back
// through the WRITEDATA and XFERINFODATA pointers.
struct Transfer
{
    // Points to the stream of the current pass of download; the pointers below all refer to
    // objects that outlive curl_easy_perform.
    juce::FileOutputStream* out = nullptr;
    juce::int64 written = 0;
    bool tooLarge = false;
    bool writeFailed = false;

    const std::atomic<bool>* shouldStop = nullptr;
    const AppUpdate::Progress* progress = nullptr;
    CURL* curl = nullptr;
    // Together with reported, lets the first report go out at once and later ones only after
    // progressPeriodMs.
    juce::uint32 lastReport = 0;
    bool reported = false;
};

// libcurl's write callback. Returning fewer bytes than were handed over makes curl_easy_perform
// stop with an error, which download then explains through tooLarge or writeFailed rather than
// through the curl code.
size_t writeBody (char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*> (user);
    const auto n = (juce::int64) (size * count);
    // The running total is checked before writing, so the file never grows past maxArchiveBytes,
    // even when the server announces no length or a false one.
    if (t.written + n > AppUpdateRules::maxArchiveBytes)
    {
        t.tooLarge = true;
        return 0;
    }
    if (! t.out->write (data, (size_t) n))
    {
        t.writeFailed = true;
        return 0;
    }
    t.written += n;
    return (size_t) n;
}

// The length libcurl took from the response, or -1 when none is known.
juce::int64 announcedLength (CURL* curl)
{
    curl_off_t length = -1;
    if (curl_easy_getinfo (curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    return (juce::int64) length;
}

// libcurl's progress callback. It is called repeatedly during the transfer, also while no data
// arrives, so a stop request can end a stalled transfer.
int onTransferProgress (void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transfer*> (user);
    if (t.shouldStop->load())
        return 1;   // ends the transfer
    const auto now = juce::Time::getMillisecondCounter();
    // Nothing is reported before the first byte. The unsigned subtraction of millisecond counters
    // stays right across their wrap-around.
    if (*t.progress && t.written > 0 && (! t.reported || now - t.lastReport >= (juce::uint32) AppUpdate::progressPeriodMs))
    {
        t.reported = true;
        t.lastReport = now;
        (*t.progress) (t.written, announcedLength (t.curl));
    }
    return 0;
}

struct DownloadResult
{
    // The byte counts are only filled in when the problem is empty.
    juce::String problem;   // empty when the whole body arrived
    juce::int64 bytes = 0;
    juce::int64 total = -1;
};

// One GET of the address into the file, following redirects that stay where the
// service allows downloads.
DownloadResult download (const juce::String& link, const juce::String& serviceBase, const juce::File& target,
                         const AppUpdate::Progress& progress, const std::atomic<bool>& shouldStop)
{
    prepareCurl();

    auto address = link;
    // Each pass is one request; a checked redirect starts the next pass with a fresh file and a
    // fresh handle.
    for (int redirects = 0;; ++redirects)
    {
        // FileOutputStream writes after any existing content, so the file is deleted first;
        // otherwise a redirect's body or an earlier run's bytes would stay in front of the
        // archive.
        target.deleteFile();
        juce::FileOutputStream out (target);
        if (! out.openedOk())
            return { juce::String (NEEDS_TRANS ("the download cannot be stored")) + " (" + out.getStatus().getErrorMessage() + ")" };

        // The handle is cleaned up at the end of each pass, on every early return too.
        std::unique_ptr<CURL, decltype (&curl_easy_cleanup)> curl (curl_easy_init(), &curl_easy_cleanup);
        if (curl == nullptr)
            return { NEEDS_TRANS ("the download cannot be started") };
        auto* c = curl.get();

        Transfer t;
        t.out = &out;
        t.shouldStop = &shouldStop;
        t.progress = &progress;
        t.curl = c;

        const auto url = address.toStdString();
        // Only http and https are allowed and libcurl follows no redirects. NOSIGNAL keeps libcurl
        // from using signals on this worker thread. A speed below 1 byte per second for
        // stalledSeconds ends the transfer with an error.
        const bool ok = curl_easy_setopt (c, CURLOPT_URL, url.c_str()) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_LOW_SPEED_TIME, stalledSeconds) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t) AppUpdateRules::maxArchiveBytes) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_USERAGENT, "Tonmesa") == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_WRITEFUNCTION, &writeBody) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_WRITEDATA, &t) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_XFERINFOFUNCTION, &onTransferProgress) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_XFERINFODATA, &t) == CURLE_OK
                     && curl_easy_setopt (c, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
        if (! ok)
            return { NEEDS_TRANS ("the download cannot be started") };

        // Runs the whole transfer on this thread; both callbacks run inside this call.
        const auto result = curl_easy_perform (c);
        out.flush();
        // A stop is checked before every other result, because the progress callback's abort also
        // shows up as a libcurl error.
        if (shouldStop.load())
            return { NEEDS_TRANS ("the download was stopped") };
        // tooLarge is set when writeBody refused more bytes; libcurl's own size limit catches an
        // announced length above maxArchiveBytes.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            return { NEEDS_TRANS ("the download is larger than the limit") };
        if (t.writeFailed || out.getStatus().failed())
            return { NEEDS_TRANS ("the download cannot be stored") };
        if (result == CURLE_PARTIAL_FILE)
            return { NEEDS_TRANS ("the download was cut short") };
        if (result != CURLE_OK)
            return { juce::String (NEEDS_TRANS ("the download failed")) + " (" + curl_easy_strerror (result) + ")" };

        long status = 0;
        curl_easy_getinfo (c, CURLINFO_RESPONSE_CODE, &status);
        // For a redirect, the Location target must pass the same link check as the first address,
        // so it cannot lead to another host, port or scheme.
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
        {
            char* location = nullptr;
            curl_easy_getinfo (c, CURLINFO_REDIRECT_URL, &location);
            // A redirect without a Location gives an empty address, which checkDownloadLink
            // refuses.
            const auto next = location != nullptr ? juce::String::fromUTF8 (location) : juce::String();
            const auto problem = AppUpdateRules::checkDownloadLink (next, serviceBase);
            if (problem.isNotEmpty())
                return { juce::String (NEEDS_TRANS ("the server sent the download elsewhere:")) + " " + problem };
            if (redirects >= maxRedirects)
                return { NEEDS_TRANS ("the server sent the download round in circles") };
            address = next;
            continue;
        }
        // Anything but 200 after the redirects is refused, other 2xx answers included.
        if (status != 200)
            return { juce::String (NEEDS_TRANS ("the server answered")) + " " + juce::String ((int) status) };

        DownloadResult r;
        r.bytes = t.written;
        r.total = announcedLength (c);
        // When a length was announced, the body must match it exactly; for example, 900 of 1000
        // bytes counts as cut short. Without one (-1), any length up to the limit is taken.
        if (r.total >= 0 && r.bytes != r.total)
            return { juce::String (NEEDS_TRANS ("the download was cut short")) + " (" + juce::String (r.bytes) + " of " + juce::String (r.total) + " bytes)" };
        // This final report goes out even within progressPeriodMs of the last one, so the caller
        // always sees the final count.
        if (progress)
            progress (r.bytes, r.total);
        return r;
    }
}

// Gives the folder owner-only access (mode 0700), so other users of the machine cannot list or
// read the update files.
void makePrivate (const juce::File& folder)
{
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
}

// The file of an entry below the root; its name has passed the archive checks.
juce::File entryFile (const juce::File& root, const juce::String& name)
{
    // Empty tokens are dropped, so a folder name's trailing slash adds no part; for example,
    // "a/b/" becomes root/a/b.
    juce::StringArray parts;
    parts.addTokens (name, "/", {});
    parts.removeEmptyStrings();
    auto f = root;
    for (auto& part : parts)
        f = f.getChildFile (part);
    return f;
}

// Unpacks every entry into the folder (which is fresh and empty); why it failed, or empty.
juce::String unpack (const juce::File& archiveFile, const juce::File& folder, const std::atomic<bool>& shouldStop)
{
    juce::FileInputStream in (archiveFile);
    if (! in.openedOk())
        return NEEDS_TRANS ("the archive cannot be read");

    std::vector<AppUpdateRules::ZipEntry> entries;
    const auto problem = AppUpdateRules::readZipDirectory (in, entries);
    if (problem.isNotEmpty())
        return problem;

    // Entries are made in directory order. A file whose folders have no entries of their own gets
    // them made on the way.
    for (const auto& e : entries)
    {
        if (shouldStop.load())
            return NEEDS_TRANS ("the update was stopped");
        const auto target = entryFile (folder, e.name);
        // A check on the resolved file itself, beside the name checks done while reading the
        // directory.
        if (! target.isAChildOf (folder))
            return NEEDS_TRANS ("an entry that leads out of its folder");
        if (e.isFolder)
        {
            // createDirectory also succeeds for a folder that already exists, for example one made
            // earlier as a file's parent.
            if (! target.createDirectory())
                return juce::String (NEEDS_TRANS ("a folder cannot be made")) + ": " + e.name;
            continue;
        }
        // An existing file is refused, so no entry overwrites another.
        if (target.exists() || ! target.getParentDirectory().createDirectory())
            return juce::String (NEEDS_TRANS ("a file cannot be made")) + ": " + e.name;
        juce::FileOutputStream out (target);
        if (! out.openedOk())
            return juce::String (NEEDS_TRANS ("a file cannot be made")) + ": " + e.name;
        // extractEntry seeks to the entry's own offsets in the same stream, so the order of the
        // data in the file does not matter.
        const auto failed = AppUpdateRules::extractEntry (in, e, out);
        out.flush();
        if (failed.isNotEmpty())
            return failed;
        if (out.getStatus().failed())
            return juce::String (NEEDS_TRANS ("a file cannot be written")) + ": " + e.name;
    }
    return {};
}

// Builds a failed outcome: ok stays false and shown stays an empty File.
AppUpdate::Outcome refused (const juce::String& why)
{
    AppUpdate::Outcome o;
    o.message = juce::String (NEEDS_TRANS ("The update was refused:")) + " " + why + ".";
    return o;
}
} // namespace

namespace AppUpdate
{
juce::File privateFolder()
{
    return Platform::get().folders.userConfig.getChildFile (folderName);
}

Outcome run (const juce::String& link, const juce::String& serviceBase, const juce::File& folder,
             const Progress& progress, const std::atomic<bool>& shouldStop)
{
    const auto linkProblem = AppUpdateRules::checkDownloadLink (link, serviceBase);
    if (linkProblem.isNotEmpty())
        return refused (linkProblem);

    // createDirectory also succeeds for a folder left by an earlier update.
    if (! folder.createDirectory())
        return refused (NEEDS_TRANS ("the update folder cannot be made"));
    makePrivate (folder);

    // Everything is prepared beside the files of an earlier update, which stay as
    // they are until the new ones are complete.
    const auto part = folder.getChildFile (juce::String (archiveName) + ".part");
    // Hidden names beside unpackedName. The cleanUp call right below removes leftovers of an
    // earlier run that ended before its own cleanup.
    const auto staging = folder.getChildFile (juce::String (".") + unpackedName + ".unpacking");
    const auto previous = folder.getChildFile (juce::String (".") + unpackedName + ".previous");
    // cleanUp never touches unpacked or archive, so every failure path keeps the earlier update's
    // files.
    auto cleanUp = [&] { part.deleteFile(); staging.deleteRecursively (false); };
    cleanUp();

    const auto got = download (link, serviceBase, part, progress, shouldStop);
    if (got.problem.isNotEmpty())
    {
        cleanUp();
        return refused (got.problem);
    }

    if (! staging.createDirectory())
    {
        cleanUp();
        return refused (NEEDS_TRANS ("the update folder cannot be written"));
    }
    const auto unpackProblem = unpack (part, staging, shouldStop);
    if (unpackProblem.isNotEmpty())
    {
        cleanUp();
        return refused (unpackProblem);
    }

    // Both complete: they take the place of the earlier update's files.
    const auto unpacked = folder.getChildFile (unpackedName);
    const auto archive = folder.getChildFile (archiveName);
    // Emptied first so the move below has a free target.
    previous.deleteRecursively (false);
    // The swap moves the old unpacked folder aside to previous, then makes staging the new
    // unpacked folder. If either move fails, the old folder is moved back when it is no longer in
    // place, and staging is removed.
    if ((unpacked.exists() && ! unpacked.moveFileTo (previous)) || ! staging.moveFileTo (unpacked))
    {
        if (! unpacked.exists())
            previous.moveFileTo (unpacked);
        cleanUp();
        return refused (NEEDS_TRANS ("the update folder cannot be written"));
    }
    // The old folder is dropped only once the new one is in place.
    previous.deleteRecursively (false);
    // The archive is kept beside the unpacked folder. If renaming it fails, the part file is
    // removed and the update still counts as done.
    if (! part.moveFileTo (archive))
        part.deleteFile();

    const auto package = unpacked.getChildFile (packageName);
    Outcome o;
    o.ok = true;
    // The package file when the archive held it at its top level; otherwise the unpacked folder.
    o.shown = package.existsAsFile() ? package : unpacked;
    o.message = NEEDS_TRANS ("The update was downloaded and unpacked. Its package is shown in the file manager: install it from there.");
    FileManager::show (o.shown);
    return o;
}

//==============================================================================
Worker::Worker() : workers (Platform::get().inlineWorkers) {}

// Clearing alive first makes every report still queued on the message thread do nothing when it
// runs, since each checks the token. The thread is then waited for.
Worker::~Worker()
{
    alive->store (false);
    workers.stopAndJoinAll();
}

bool Worker::start (const juce::String& link, const juce::String& serviceBase)
{
    // exchange checks and claims in one step, so two calls at the same time cannot both start.
    if (running.exchange (true))
        return false;

    const auto folder = privateFolder();
    // The shared token is copied into every posted call and outlives the Worker, so a call that
    // runs after destruction reads false instead of touching the freed object.
    auto token = alive;
    workers.launch ([this, token, link, serviceBase, folder] (const std::atomic<bool>& shouldStop)
    {
        auto post = [token] (std::function<void()> f)
        {
            juce::MessageManager::callAsync ([token, f = std::move (f)]
            {
                if (token->load())
                    f();
            });
        };

        // Each report is posted on its own. onProgress and onFinished are read on the message
        // thread when the posted call runs.
        const Progress progress = [this, post] (juce::int64 done, juce::int64 total)
        {
            post ([this, done, total] { if (onProgress) onProgress (done, total); });
        };
        auto outcome = run (link, serviceBase, folder, progress, shouldStop);
        // running is cleared before the outcome is posted, so onFinished already sees isRunning
        // false and can start another update.
        running.store (false);
        post ([this, outcome] { if (onFinished) onFinished (outcome); });
    });
    return true;
}
} // namespace AppUpdate
