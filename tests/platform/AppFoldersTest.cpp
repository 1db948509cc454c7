/*
 * Checks how AppFolders finds data files, what AppFolders::system() reports for config,
 * executable, home and documents folders, and where a file chooser starts. The chooser test swaps
 * HOME through ScopedHome and rebuilds the folders for each case, so every case sees the HOME and
 * folders it has just set up.
 */
#include "platform/AppFolders.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

TEST (AppFolders, DataFileIsLookedUpBesideTheExecutableThenInstallData)
{
    testing_support::TempFolder temp;
    AppFolders f;
    f.executable = temp.get().getChildFile ("bin");
    f.installData = temp.get().getChildFile ("share");
    f.executable.createDirectory();
    f.installData.createDirectory();

    // With the file in neither folder, the lookup returns a default juce::File rather than a path
    // that does not exist.
    EXPECT_EQ (f.findDataFile ("translate.tnms"), juce::File());

    f.installData.getChildFile ("translate.tnms").replaceWithText ("x");
    EXPECT_EQ (f.findDataFile ("translate.tnms"), f.installData.getChildFile ("translate.tnms"));

    f.executable.getChildFile ("translate.tnms").replaceWithText ("y");
    // The executable's folder is searched before installData, so a copy there wins once it exists.
    EXPECT_EQ (f.findDataFile ("translate.tnms"), f.executable.getChildFile ("translate.tnms"));

    // A folder of that name is not a data file.
    f.executable.getChildFile ("DeviceStatus.gif").createDirectory();
    EXPECT_EQ (f.findDataFile ("DeviceStatus.gif"), juce::File());
}

TEST (AppFolders, SystemConfigFolderFollowsXdg)
{
    auto f = AppFolders::system();
    EXPECT_EQ (f.userConfig.getFileName(), "Tonmesa");
    EXPECT_TRUE (f.executable.isDirectory());
}

namespace
{
// HOME set to another folder for the object's lifetime.
class ScopedHome
{
public:
    // The old value is kept only if HOME was set, so the destructor can tell a missing HOME from
    // an empty one.
    explicit ScopedHome (const juce::File& folder)
    {
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    // Restores HOME as it was, or removes it if it had been unset, so later tests see the original
    // environment.
    ~ScopedHome()
    {
        if (previous.has_value())
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");
    }

private:
    std::optional<std::string> previous;
};
} // namespace

// A file chooser opens in a folder that exists: the one last used, the documents folder,
// or home on a machine that has no documents folder.
TEST (AppFolders, ChooserStartsInAFolderThatExists)
{
    testing_support::TempFolder temp;
    const auto home = temp.get().getChildFile ("home");
    const auto documents = home.getChildFile ("Documents");
    const auto used = temp.get().getChildFile ("presets");
    // ASSERT stops the test here, because later cases would otherwise read whatever HOME the
    // machine has.
    ASSERT_TRUE (home.createDirectory());
    ScopedHome scopedHome (home);

    struct Case
    {
        const char* what;
        bool withDocuments;
        juce::File lastUsed;
        bool lastUsedExists;
        juce::File expected;
    };
    const Case cases[] = {
        { "no documents folder", false, {}, false, home },
        { "a documents folder", true, {}, false, documents },
        { "a folder used before", true, used, true, used },
        { "a folder used before, removed since", true, used, false, documents },
        { "neither", false, used, false, home },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case creates or deletes both folders itself, so the outcome does not depend on what
        // earlier cases left behind.
        ASSERT_TRUE (c.withDocuments ? documents.createDirectory().wasOk() : documents.deleteRecursively());
        ASSERT_TRUE (c.lastUsedExists ? used.createDirectory().wasOk() : used.deleteRecursively());
        // system() is called again in every case because it reads HOME and checks the folders on
        // disk when it is called.
        const auto folders = AppFolders::system();
        EXPECT_EQ (folders.home, home);
        // documents is expected to equal home/Documents even when that folder is missing. Only
        // chooserStartFolder checks whether it exists.
        EXPECT_EQ (folders.documents, documents);
        EXPECT_EQ (folders.chooserStartFolder (c.lastUsed), c.expected);
    }
}
