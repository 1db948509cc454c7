/*
 * Runs AppUpdate end to end against a local FakeServices server, with files inside a TestPlatform
 * temporary folder. The AppUpdateRoad fixture aims each run at AppUpdate::privateFolder(), records
 * every file handed to the file manager, and logs each (done, total) progress report. Tests
 * compare snapshots of the folder tree taken before and after a run to show what was or was not
 * written. They also use stat for permission bits and count the fake's download requests to tell
 * whether a refused link was fetched at all. The last test drives AppUpdate::Worker through the
 * message loop instead of calling run directly.
 */
#include "TestZip.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "updates/AppUpdate.h"
#include "updates/AppUpdateRules.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

namespace
{
// Every file and folder below the root with its content, except those below `skip`.
std::map<juce::String, juce::String> snapshot (const juce::File& root, const juce::File& skip)
{
    // Relative paths map to file contents, with "<folder>" for directories, so two equal maps mean
    // the same tree with the same files.
    std::map<juce::String, juce::String> all;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto f = entry.getFile();
        // The skipped folder itself and everything below it are left out. Passing an empty File
        // snapshots the whole tree.
        if (f == skip || f.isAChildOf (skip))
            continue;
        all[f.getRelativePathFrom (root)] = f.isDirectory() ? juce::String ("<folder>") : f.loadFileAsString();
    }
    return all;
}

bool anyExecutable (const juce::File& root)
{
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles))
    {
        struct stat st {};
        // Any of the owner, group or other execute bits counts. A file that stat cannot read is
        // passed over.
        if (::stat (entry.getFile().getFullPathName().toRawUTF8(), &st) == 0 && (st.st_mode & 0111) != 0)
            return true;
    }
    return false;
}

std::string packageArchive (const std::string& package)
{
    // The package is packed with mode 0100755 so the tests can check that its execute bits are
    // dropped on unpacking.
    return test_zip::build ({ { "Tonmesa.pkg", package, 0100755 }, { "Docs/", "", 040755 },
                              { "Docs/readme.txt", "Install Tonmesa by opening the package." } });
}

class AppUpdateRoad : public ::testing::Test
{
protected:
    TestPlatform platform;
    FakeServices services;
    // Members are initialised in declaration order, so `root` and `folder` are read only after
    // `platform` exists. privateFolder() then lies under the test platform's config folder, as the
    // first test checks.
    juce::File root = platform.temp.get();
    juce::File folder = AppUpdate::privateFolder();
    std::vector<juce::File> shown;
    // While the fixture lives, every file the update hands to the file manager is appended to
    // `shown`.
    FileManager::ScopedOverride recordShown { [this] (const juce::File& f) { shown.push_back (f); } };
    std::vector<std::pair<juce::int64, juce::int64>> reports;
    // The stop flag handed to run stays false in these tests.
    std::atomic<bool> stop { false };

    AppUpdate::Outcome update (const juce::String& link, const juce::String& service)
    {
        return AppUpdate::run (link, service, folder,
                               [this] (juce::int64 done, juce::int64 total) { reports.emplace_back (done, total); }, stop);
    }

    // The default link and base are the fake's own addresses, which pass the link check.
    AppUpdate::Outcome update() { return update (services.downloadUrl(), services.baseUrl()); }
};
} // namespace

TEST_F (AppUpdateRoad, AWholeArchiveIsUnpackedInThePrivateFolderAndShownNeverRun)
{
    const auto package = std::string (300000, 'p');
    const auto zip = packageArchive (package);
    services.setDownload (zip);
    // The config folder is made beforehand so it is already in the snapshot, which leaves out only
    // the private folder.
    ASSERT_TRUE (platform.platform.folders.userConfig.createDirectory());
    const auto outside = snapshot (root, folder);

    const auto outcome = update();

    ASSERT_TRUE (outcome.ok) << outcome.message;
    EXPECT_TRUE (folder.isAChildOf (platform.platform.folders.userConfig));
    const auto unpacked = folder.getChildFile ("Tonmesa");
    EXPECT_EQ (unpacked.getChildFile ("Tonmesa.pkg").loadFileAsString().toStdString(), package);
    EXPECT_EQ (unpacked.getChildFile ("Docs/readme.txt").loadFileAsString(), "Install Tonmesa by opening the package.");
    // The downloaded archive is kept at its full size next to the unpacked files, and no ".part"
    // file remains.
    EXPECT_EQ (folder.getChildFile ("Tonmesa.zip").getSize(), (juce::int64) zip.size());
    EXPECT_FALSE (folder.getChildFile ("Tonmesa.zip.part").exists());
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0], unpacked.getChildFile ("Tonmesa.pkg"));
    EXPECT_EQ (outcome.shown, shown[0]);
    EXPECT_FALSE (anyExecutable (folder));   // the package's execute bits are not taken
    EXPECT_EQ (snapshot (root, folder), outside);

    struct stat st {};
    ASSERT_EQ (::stat (folder.getFullPathName().toRawUTF8(), &st), 0);
    // The private folder is readable, writable and searchable by its owner only.
    EXPECT_EQ (st.st_mode & 0777, 0700u);

    ASSERT_FALSE (reports.empty());
    // The last report gives the archive's size as both done and total, which is 100 percent. The
    // fake sees exactly one download request.
    EXPECT_EQ (reports.back(), std::make_pair ((juce::int64) zip.size(), (juce::int64) zip.size()));
    EXPECT_EQ (AppUpdateRules::downloadPercent (reports.back().first, reports.back().second), 100);
    EXPECT_EQ (services.requestCount (FakeServices::downloadPath), 1);
}

TEST_F (AppUpdateRoad, WithoutAnnouncedLengthTheBarIsIndeterminateAndTheArchiveStillChecked)
{
    services.setDownload (packageArchive ("pkg"), FakeServices::DownloadMode::noLength);
    const auto outcome = update();
    ASSERT_TRUE (outcome.ok) << outcome.message;
    ASSERT_FALSE (reports.empty());
    for (auto& [done, total] : reports)
        EXPECT_EQ (AppUpdateRules::downloadPercent (done, total), std::nullopt) << done << "/" << total;

    // Sixty bytes is far short of the archive. With no length to compare against, the failure has
    // to come from the archive check.
    services.setDownload (packageArchive ("pkg").substr (0, 60), FakeServices::DownloadMode::noLength);
    EXPECT_FALSE (update().ok);   // cut short with no length to tell: the archive shows it
}

TEST_F (AppUpdateRoad, EveryFaultyDownloadIsRefusedWithAMessageAndLeavesTheEarlierUpdate)
{
    // An earlier update's files, which every refused one must leave as they are.
    services.setDownload (packageArchive ("earlier package"));
    ASSERT_TRUE (update().ok);
    shown.clear();
    // The snapshot includes the private folder, so each refusal below is compared against the
    // earlier update's files too.
    const auto before = snapshot (root, {});

    const auto zip = packageArchive (std::string (50000, 'n'));
    auto corrupt = zip;
    // 100 bytes past the first run of 'n' lies inside the package's data, so the directory still
    // reads and only the check sum disagrees.
    corrupt[corrupt.find ("nnnn") + 100] = 'X';   // a byte of the package's data
    const auto port = juce::String (services.port());

    struct Case
    {
        const char* what;
        std::string bytes;
        FakeServices::DownloadMode mode;
        juce::String link, service;   // empty: the fake's download and base address
        const char* said;             // part of the message
        bool requested;               // whether the download was asked for at all
    };
    // The two link cases are refused before any request is sent. The redirect case is fetched
    // first and refused when the redirect names another host.
    const Case cases[] = {
        { "truncated download", zip, FakeServices::DownloadMode::truncated, {}, {}, "cut short", true },
        { "corrupt archive", corrupt, FakeServices::DownloadMode::whole, {}, {}, "check sum", true },
        { "no archive", std::string (4000, 'z'), FakeServices::DownloadMode::whole, {}, {}, "not a ZIP archive", true },
        { "../ entries", test_zip::build ({ { "Tonmesa.pkg", "x" }, { "../../../../evil.txt", "evil" } }),
          FakeServices::DownloadMode::whole, {}, {}, "out of its folder", true },
        { "absolute path", test_zip::build ({ { root.getChildFile ("evil.txt").getFullPathName().toStdString(), "evil" } }),
          FakeServices::DownloadMode::whole, {}, {}, "absolute path", true },
        { "link", test_zip::build ({ { "Tonmesa.pkg", root.getFullPathName().toStdString(), 0120777 } }),
          FakeServices::DownloadMode::whole, {}, {}, "link", true },
        { "http link", zip, FakeServices::DownloadMode::whole, "http://127.0.0.1:" + port + FakeServices::downloadPath,
          "https://127.0.0.1:" + port, "not https", false },
        { "another host", zip, FakeServices::DownloadMode::whole, "http://localhost:" + port + FakeServices::downloadPath,
          {}, "another host", false },
        { "redirect to another host", zip, FakeServices::DownloadMode::redirect, {}, {}, "another host", true },
        { "empty reply", "", FakeServices::DownloadMode::whole, {}, {}, "not a ZIP archive", true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        services.setDownload (c.bytes, c.mode);
        // The redirect points at "localhost", a host name other than the base's.
        if (c.mode == FakeServices::DownloadMode::redirect)
            services.setDownloadRedirect (("http://localhost:" + port + FakeServices::downloadPath).toStdString());
        // Counting before and after shows whether this case sent a request.
        const auto requestsBefore = services.requestCount (FakeServices::downloadPath);

        const auto outcome = update (c.link.isNotEmpty() ? c.link : services.downloadUrl(),
                                     c.service.isNotEmpty() ? c.service : services.baseUrl());

        EXPECT_FALSE (outcome.ok);
        EXPECT_TRUE (outcome.message.contains (c.said)) << outcome.message;
        EXPECT_TRUE (outcome.message.startsWith ("The update was refused")) << outcome.message;
        EXPECT_EQ (services.requestCount (FakeServices::downloadPath) > requestsBefore, c.requested);
        EXPECT_TRUE (shown.empty());                  // nothing shown, nothing opened
        // A refusal writes nothing anywhere and leaves the earlier update's files unchanged.
        EXPECT_EQ (snapshot (root, {}), before);      // nothing written anywhere, the earlier update intact
        EXPECT_FALSE (anyExecutable (root));
    }
}

TEST_F (AppUpdateRoad, RedirectsOnTheServiceHostAreFollowedAFewTimesOnly)
{
    // The download path redirects to itself, so the chain never ends on its own.
    services.setDownloadRedirect (services.downloadUrl().toStdString());   // to itself, for ever
    const auto outcome = update();
    EXPECT_FALSE (outcome.ok);
    EXPECT_TRUE (outcome.message.contains ("round in circles")) << outcome.message;
    // Six requests reach the fake, the first and five redirects, before the run gives up.
    EXPECT_EQ (services.requestCount (FakeServices::downloadPath), 6);
    EXPECT_TRUE (shown.empty());
}

TEST_F (AppUpdateRoad, TheWorkerReportsOnTheMessageThreadAndIsQuietOnceGone)
{
    services.setDownload (packageArchive ("pkg"));
    std::vector<juce::int64> progress;
    std::optional<AppUpdate::Outcome> finished;
    {
        AppUpdate::Worker worker;
        worker.onProgress = [&] (juce::int64 done, juce::int64) { progress.push_back (done); };
        worker.onFinished = [&] (const AppUpdate::Outcome& o) { finished = o; };
        // start returns at once, and the outcome arrives only once the message loop is pumped.
        ASSERT_TRUE (worker.start (services.downloadUrl(), services.baseUrl()));
        EXPECT_FALSE (finished.has_value());   // reported through the message loop only
        // pumps the message loop until the outcome arrives, and the assertion fails if it never
        // does.
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return finished.has_value(); }));
        EXPECT_TRUE (finished->ok) << finished->message;
        EXPECT_FALSE (progress.empty());
        EXPECT_FALSE (worker.isRunning());
    }

    // Cleared so the second block can show that no outcome arrives.
    finished.reset();
    {
        AppUpdate::Worker worker;
        worker.onFinished = [&] (const AppUpdate::Outcome& o) { finished = o; };
        // The worker is destroyed right after start, before its report can be pumped.
        ASSERT_TRUE (worker.start (services.downloadUrl(), services.baseUrl()));
    }
    // Pumping afterwards delivers nothing, because a destroyed worker's pending report is dropped.
    testing_support::pumpMessages (200);
    EXPECT_FALSE (finished.has_value());   // the worker went before its report arrived
}
