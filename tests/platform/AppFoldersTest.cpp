#include "platform/AppFolders.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

TEST (AppFolders, DataFileIsLookedUpBesideTheExecutableThenInstallData)
{
    testing_support::TempFolder temp;
    AppFolders f;
    f.executable = temp.get().getChildFile ("bin");
    f.installData = temp.get().getChildFile ("share");
    f.executable.createDirectory();
    f.installData.createDirectory();

    EXPECT_EQ (f.findDataFile ("translate.tnms"), juce::File());

    f.installData.getChildFile ("translate.tnms").replaceWithText ("x");
    EXPECT_EQ (f.findDataFile ("translate.tnms"), f.installData.getChildFile ("translate.tnms"));

    f.executable.getChildFile ("translate.tnms").replaceWithText ("y");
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
