#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "updates/AppUpdate.h"
#include "updates/SidePanelMain.h"

using testing_support::pumpMessages;
using testing_support::pumpUntil;

namespace
{
// A small archive with the package at its top.
std::string packageArchive()
{
    // Builds a zip in memory holding one 20000-byte entry at its root, compressed at level 9. The
    // stream keeps its own copy of the bytes, and the builder takes ownership of the stream, so
    // nothing depends on the local string once addEntry returns.
    juce::ZipFile::Builder builder;
    const std::string package (20000, 'p');
    builder.addEntry (new juce::MemoryInputStream (package.data(), package.size(), true), 9, "Tonmesa.pkg",
                      juce::Time (2026, 11, 13, 12, 0));
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    // The archive bytes are returned as a std::string so that setDownload can serve them as the
    // body of the download path.
    return std::string ((const char*) out.getData(), out.getDataSize());
}

// The main window's content on fake edges with the translation tables beside the
// program, its web services on 127.0.0.1 offering a newer program.
class SidePanelButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base table and the _ES table are copied into the executable folder before anything
        // else runs, because the fixture's window expects its translation tables beside the
        // program.
        for (auto* name : { "translate.tnms", "translate_ES.tnms" })
            testing_support::sourceFile (juce::String ("resources/translations/") + name)
                .copyFileTo (platform.platform.folders.executable.getChildFile (name));
        prepareProgramWideState();
        services.pointSettingsAt (platform.platform.folders.userConfig);
        services.setAppVersionBody ("[{\"version\":\"1.0.3.0\",\"link\":\"" + services.downloadUrl().toStdString()
                                    + "\"}]");
        services.setDownload (packageArchive());
        // The window content is built only after the replies are staged, then given a fixed size
        // and a few message-loop turns to settle.
        mc = std::make_unique<MainComponent>();
        mc->setSize (1050, 580);
        pumpMessages (5);
    }
    void TearDown() override
    {
        // The window is destroyed before the language state is reset, which is the reverse of the
        // order SetUp uses.
        mc.reset();
        Language::reset();
    }

    // Opens the panel as the user does and waits until the version check has answered.
    SidePanelMain& open()
    {
        // The previous content is remembered so that the wait below ends only on a newly built
        // panel, not on one left over from an earlier open.
        auto* previous = mc->sidePanel.getContent();
        mc->menuButton.triggerClick();
        EXPECT_TRUE (pumpUntil ([this, previous]
                                {
                                    auto* now = dynamic_cast<SidePanelMain*> (mc->sidePanel.getContent());
                                    // A non-empty download link on the new panel means the version
                                    // check has answered with an offer.
                                    return now != nullptr && now != previous && now->appDownloadLink.isNotEmpty();
                                }));
        // The extra turns let messages queued after the answer run before the test touches the
        // panel.
        pumpMessages (60);
        return *dynamic_cast<SidePanelMain*> (mc->sidePanel.getContent());
    }

    TestPlatform platform;
    FakeServices services;
    std::unique_ptr<MainComponent> mc;
    // Holds the files the program would reveal in the file manager, recorded in order instead of
    // opening anything.
    std::vector<juce::File> shown;
    // Declared after shown, so it is built after the vector and destroyed before it. Every call
    // the override receives appends to shown.
    FileManager::ScopedOverride recordShown { [this] (const juce::File& f) { shown.push_back (f); } };
};
} // namespace

TEST_F (SidePanelButtons, TheUpdateButtonAsksThenDownloadsUnpacksAndShowsThePackage)
{
    auto& panel = open();
    ASSERT_TRUE (panel.appUpdateButton.isEnabled());

    // Cancel: nothing happens.
    panel.appUpdateButton.triggerClick();
    pumpMessages (10);
    ASSERT_EQ (platform.alerts.questions.size(), 1u);
    // Answering no must leave the running count at zero and the download path never requested.
    ASSERT_TRUE (platform.alerts.answer (false));
    pumpMessages (10);
    EXPECT_EQ (panel.appUpdateRunning.load(), 0);
    EXPECT_EQ (services.requestCount (FakeServices::downloadPath), 0);

    // The second click must raise a fresh question, which shows that a refusal does not leave the
    // flow in a state that skips asking.
    panel.appUpdateButton.triggerClick();
    pumpMessages (10);
    ASSERT_EQ (platform.alerts.questions.size(), 1u) << "the question is asked again";
    ASSERT_TRUE (platform.alerts.answer (true));
    // The notice is the last step of the flow. Waiting for it, with a limit of 10000, lets the
    // download and unpacking take as long as they need instead of a fixed number of turns.
    ASSERT_TRUE (pumpUntil ([this] { return ! platform.alerts.notices.empty(); }, 10000));

    EXPECT_EQ (services.requestCount (FakeServices::downloadPath), 1);
    ASSERT_EQ (shown.size(), 1u);
    // The archive's single entry is unpacked into a subfolder of the private folder, and that
    // unpacked file is the one shown.
    EXPECT_EQ (shown[0], AppUpdate::privateFolder().getChildFile ("Tonmesa/Tonmesa.pkg"));
    EXPECT_TRUE (platform.alerts.notices.back().message.contains ("file manager"));
    // The panel and the window are usable again.
    EXPECT_EQ (panel.appUpdateRunning.load(), 0);
    EXPECT_FALSE (panel.progressSlider.isVisible());
    EXPECT_TRUE (panel.appUpdateButton.isEnabled());
    EXPECT_TRUE (mc->modelSelector.isEnabled());
    EXPECT_TRUE (mc->sidePanel.isEnabled());
    EXPECT_FALSE (mc->updateModeLabel.isVisible());
}

TEST_F (SidePanelButtons, ARefusedUpdateSaysWhyAndRestoresThePanel)
{
    // The truncated mode serves the same archive cut short, so the download fails after the user
    // has said yes.
    services.setDownload (packageArchive(), FakeServices::DownloadMode::truncated);
    auto& panel = open();
    panel.appUpdateButton.triggerClick();
    pumpMessages (10);
    ASSERT_TRUE (platform.alerts.answer (true));
    ASSERT_TRUE (pumpUntil ([this] { return ! platform.alerts.notices.empty(); }, 10000));

    EXPECT_TRUE (platform.alerts.notices.back().message.contains ("cut short")) << platform.alerts.notices.back().message;
    EXPECT_TRUE (shown.empty());
    // A failed download must leave no unpacked folder behind, and every progress display must be
    // hidden again.
    EXPECT_FALSE (AppUpdate::privateFolder().getChildFile ("Tonmesa").exists());
    EXPECT_FALSE (panel.partCounterLabel.isVisible());
    EXPECT_FALSE (panel.progressSlider.isVisible());
    EXPECT_TRUE (panel.appUpdateButton.isEnabled());
    EXPECT_TRUE (mc->modelSelector.isEnabled());
    EXPECT_FALSE (mc->updateModeLabel.isVisible());
}

TEST_F (SidePanelButtons, AnUnknownOrZeroLengthShowsAnIndeterminateBar)
{
    auto& panel = open();
    struct Case
    {
        juce::int64 done, total;
        bool percent;
        double value;
    };
    // Each case gives done, total, whether the percentage slider shows, and its value. 500 of 1000
    // gives 50 and 1000 of 1000 gives 100. An unknown total of -1, or a total of 0, shows the
    // indeterminate bar instead and no percentage.
    const Case cases[] = { { 500, 1000, true, 50.0 }, { 500, -1, false, -1.0 }, { 0, 0, false, -1.0 },
                           { 1000, 1000, true, 100.0 } };
    for (auto& c : cases)
    {
        panel.showDownloadProgress (c.done, c.total);
        EXPECT_EQ (panel.progressSlider.isVisible(), c.percent) << c.done << "/" << c.total;
        EXPECT_EQ (panel.downloadBar.isVisible(), ! c.percent) << c.done << "/" << c.total;
        // -1.0 stands for a hidden slider, so one comparison covers both states.
        EXPECT_EQ (panel.progressSlider.isVisible() ? panel.progressSlider.getValue() : -1.0, c.value);
    }
}

TEST_F (SidePanelButtons, APanelRebuiltDuringTheDownloadGivesTheWindowBack)
{
    auto& panel = open();
    panel.appUpdateButton.triggerClick();
    pumpMessages (10);
    ASSERT_TRUE (platform.alerts.answer (true));
    // While the download runs, the model selector is disabled and the update-mode label is shown.
    // These are the states that must come back once the panel is replaced.
    ASSERT_FALSE (mc->modelSelector.isEnabled());
    ASSERT_TRUE (mc->updateModeLabel.isVisible());

    open();   // the menu button builds a new panel; the old one and its download go

    EXPECT_TRUE (mc->modelSelector.isEnabled());
    EXPECT_TRUE (mc->sidePanel.isEnabled());
    EXPECT_FALSE (mc->updateModeLabel.isVisible());
}
