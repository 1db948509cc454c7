#include <gtest/gtest.h>

#include <set>

#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/FakeServices.h"
#include "fakes/SimulatedKeyboard.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "support/Pointer.h"
#include "support/WindowShotChecks.h"
#include "widgets/SidePanelHeader.h"
#include "updates/SidePanelMain.h"

using testing_support::pumpMessages;
using testing_support::pumpUntil;

namespace
{
const std::string twoBlocks = "name\nboard\nVID:7e51\nPID:2b20\nx\ny\nblocks:2\nb0/1A2B\nb1/0C\nAABB\r\nCC=DDEE\r\n";

// The main window's content on fake edges, its web services on 127.0.0.1; the requests
// run at once on the thread that makes them unless the test asks for worker threads.
class SidePanel : public ::testing::Test
{
protected:
    explicit SidePanel (bool inlineWorkers = true, juce::String countryCode = {})
        : platform (std::move (countryCode), inlineWorkers)
    {
    }

    void SetUp() override
    {
        // A Chinese screen finds its table beside the program, as an installed one does.
        if (platform.platform.countryCode == "CN")
            for (auto* name : { "translate.tnms", "translate_ES.tnms" })
                testing_support::sourceFile (juce::String ("resources/translations/") + name)
                    .copyFileTo (platform.platform.folders.executable.getChildFile (name));
        prepareProgramWideState();
        services.pointSettingsAt (platform.platform.folders.userConfig);
        services.setLatestVersions ("1.0.4.0", "1.0.3");
        mc = std::make_unique<MainComponent>();
        mc->setSize (1050, 580);
        pumpMessages (5);   // what the start-up port scan posted
    }
    void TearDown() override
    {
        mc.reset();
        Language::reset();
    }

    void select (int id) { mc->modelSelector.setSelectedId (id, juce::sendNotificationSync); }

    // Opens the panel as the user does and waits until it is filled.
    SidePanelMain& open()
    {
        auto* previous = mc->sidePanel.getContent();
        mc->menuButton.triggerClick();
        return newPanelAfter (previous);
    }

    // The same with the user's pointer: a click on the menu button, and the panel slides in.
    SidePanelMain& open (testing_support::Pointer& pointer)
    {
        auto* previous = mc->sidePanel.getContent();
        pointer.click (mc->menuButton);
        auto& panel = newPanelAfter (previous);
        pumpMessages (400);
        return panel;
    }

    // A click on the cross of the panel's title bar, and the panel slides out.
    void close (testing_support::Pointer& pointer)
    {
        auto* header = dynamic_cast<SidePanelHeader*> (mc->sidePanel.getTitleBarComponent());
        ASSERT_NE (header, nullptr);
        pointer.click (header->closeButton);
        EXPECT_FALSE (mc->sidePanel.isPanelShowing());
        pumpMessages (400);
    }

    SidePanelMain& newPanelAfter (juce::Component* previous)
    {
        EXPECT_TRUE (pumpUntil ([this, previous]
                                {
                                    auto* now = mc->sidePanel.getContent();
                                    return now != previous && dynamic_cast<SidePanelMain*> (now) != nullptr;
                                }));
        auto& panel = *dynamic_cast<SidePanelMain*> (mc->sidePanel.getContent());
        pumpMessages (60);   // timer ticks, the posted language click, the version check's answer
        return panel;
    }

    // The two "latest" rows: their texts, "Loading..." beside each while its request runs
    // (in place of the Update button), the firmware Update button only beside a version.
    static void expectLatestRows (SidePanelMain& panel, const juce::String& software, const juce::String& firmware,
                                  bool loading)
    {
        EXPECT_EQ (panel.latestSoftwareVersionLabel.getText(), software);
        EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), firmware);
        EXPECT_EQ (panel.appLoadingLabel.isVisible(), loading);
        EXPECT_EQ (panel.firmwareLoadingLabel.isVisible(), loading);
        EXPECT_EQ (panel.appUpdateButton.isVisible(), ! loading);
        EXPECT_EQ (panel.firmwareUpdateButton.isVisible(), firmware.startsWith ("Latest Firmware Version: V"));
    }

    // Each "Loading..." lies right of the text of its row, on the row's line, whole.
    static void expectLoadingBesideItsRow (SidePanelMain& panel)
    {
        const std::pair<juce::Label*, juce::Label*> rows[] = { { &panel.latestSoftwareVersionLabel, &panel.appLoadingLabel },
                                                               { &panel.latestFirmwareVersionLabel, &panel.firmwareLoadingLabel } };
        for (auto& [row, loading] : rows)
        {
            const float rowTextEnd = (float) row->getX() + row->getFont().getStringWidthFloat (row->getText());
            EXPECT_GT ((float) loading->getX(), rowTextEnd) << row->getText();
            EXPECT_EQ (loading->getY(), row->getY());
            EXPECT_GE ((float) loading->getWidth(), loading->getFont().getStringWidthFloat (loading->getText()));
        }
    }

    TestPlatform platform;
    FakeServices services;
    std::unique_ptr<MainComponent> mc;
};
} // namespace

TEST_F (SidePanel, ShowsTheVersionsAndTheFirmwareList)
{
    services.addFirmware ("MOTE", 5, "V1.0.3.5", twoBlocks);
    services.addFirmware ("MOTE", 9, "V1.0.4.0", twoBlocks);
    services.setAppVersionBody (R"([{"version":"1.0.3.0","link":"https://downloads.example.com/Tonmesa-1.0.3.zip"}])");
    select (8);
    ASSERT_TRUE (pumpUntil ([this] { return mc->firmwareListReady == 1 && mc->latestSoftwareVersion.isNotEmpty(); }));
    EXPECT_EQ (mc->latestFirmwareVersion, "1.0.4.0");
    EXPECT_EQ (mc->firmwareList.entries.size(), 2u);

    auto& panel = open();
    EXPECT_TRUE (mc->sidePanel.isPanelShowing());
    EXPECT_EQ (panel.currentSoftwareVersionLabel.getText(), "Current Software Version: V1.0.2.2");
    EXPECT_EQ (panel.latestSoftwareVersionLabel.getText(), "Latest Software Version: V1.0.3");
    EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), "Latest Firmware Version: V1.0.4.0");
    EXPECT_TRUE (panel.firmwareUpdateButton.isVisible());
    EXPECT_FALSE (panel.firmwareLoadingLabel.isVisible());
    EXPECT_TRUE (panel.appUpdateButton.isVisible());
    EXPECT_TRUE (panel.appUpdateButton.isEnabled()) << "a newer program is offered";
    EXPECT_EQ (panel.appDownloadLink, "https://downloads.example.com/Tonmesa-1.0.3.zip");
    EXPECT_TRUE (panel.englishButton.getToggleState());

    ASSERT_EQ (panel.firmwareSelector.getNumItems(), 2);
    EXPECT_EQ (panel.firmwareSelector.getItemText (0), "V1.0.3.5");
    EXPECT_EQ (panel.firmwareSelector.getItemId (1), 9);
    EXPECT_EQ (panel.firmwareSelector.getName(), "Device_UpData");
    EXPECT_EQ (panel.progressSlider.getName(), "keyboard_slider");

    panel.setSize (300, 580);
    EXPECT_EQ (panel.appUpdateButton.getBounds(), juce::Rectangle<int> (230, 263, 50, 23));
    EXPECT_EQ (panel.firmwareUpdateButton.getBounds(), juce::Rectangle<int> (230, 316, 50, 23));
    EXPECT_EQ (panel.partCounterLabel.getX(), 130);

    auto shot = testing_support::snapshot (panel);
    for (auto* row : { &panel.currentSoftwareVersionLabel, &panel.latestSoftwareVersionLabel, &panel.latestFirmwareVersionLabel })
        testing_support::expectComponentShown (panel, shot, *row, "the side panel's row \"" + row->getText() + "\"");
    testing_support::expectTextsReadable (panel, "the side panel of a MOTE", false);
    EXPECT_TRUE (testing_support::writePng (shot, "sidepanel-mote.png").existsAsFile());
}

TEST_F (SidePanel, WithoutAFirmwareListTheRowSaysSo)
{
    services.setAppVersionBody (R"([{"version":"1.0.1.0","link":"https://downloads.example.com/old.zip"}])");
    select (11);   // the service lists no firmware for Haldor
    auto& panel = open();
    EXPECT_EQ (mc->firmwareListReady, 0);
    EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), "Latest Firmware Version: unavailable");
    EXPECT_FALSE (panel.firmwareUpdateButton.isVisible());
    EXPECT_FALSE (panel.firmwareLoadingLabel.isVisible());
    EXPECT_EQ (panel.firmwareSelector.getNumItems(), 0);
    EXPECT_FALSE (panel.appUpdateButton.isEnabled()) << "an older program is never offered";
    EXPECT_TRUE (panel.appDownloadLink.isEmpty());
}

// With no keyboard and no model chosen, no firmware list is asked for, and the firmware row
// claims nothing: its title with nothing after it, neither a version, nor "Loading...", nor
// that one is unavailable. The program's own newest version is asked for all the same and
// shows. Once a keyboard of any model connects, its model's list is asked for and the row
// names the newest firmware the list holds; once the keyboard goes, the row is bare again.
TEST_F (SidePanel, WithNoModelTheFirmwareRowClaimsNothingUntilAKeyboardConnects)
{
    using Model = SimulatedKeyboard::Model;
    struct Row
    {
        int modelId;
        Model keyboard;
        int usbProductId;        // the port's USB product id (vendor 7E51); -1: the port names none
        const char* listModel;   // the "model" of the firmware list asked for
        const char* listed;      // the newest firmware of that list
        const char* shown;       // the row, once the list has come
    };
    const Row rows[] = {
        { 1, Model::plexa49, -1, "Plexa 49", "V1.0.4.1", "Latest Firmware Version: V1.0.4.1" },
        { 2, Model::plexa25, -1, "Plexa 25", "V1.0.4.2", "Latest Firmware Version: V1.0.4.2" },
        { 3, Model::ks4, -1, "KS8", "V1.0.4.3", "Latest Firmware Version: V1.0.4.3" },
        { 4, Model::ks6, -1, "KS8", "V1.0.4.3", "Latest Firmware Version: V1.0.4.3" },
        { 5, Model::ks8, -1, "KS8", "V1.0.4.3", "Latest Firmware Version: V1.0.4.3" },
        { 6, Model::ks8h, -1, "KS8H", "V1.0.4.6", "Latest Firmware Version: V1.0.4.6" },
        { 7, Model::lumo, -1, "Lumo", "V0.1.0.9", "Latest Firmware Version: V0.1.0.9" },
        { 8, Model::mote, -1, "MOTE", "V1.0.4.8", "Latest Firmware Version: V1.0.4.8" },
        { 9, Model::moteTwo, -1, "MOTE+", "V1.0.4.9", "Latest Firmware Version: V1.0.4.9" },
        { 10, Model::orvex8h, 0x2B49, "ORVX8H", "V1.0.5.0", "Latest Firmware Version: V1.0.5.0" },
        { 11, Model::haldor6, 0x2B56, "HALDOR6", "V1.0.5.1", "Latest Firmware Version: V1.0.5.1" },
        { 11, Model::haldor8, 0x2B57, "HALDOR8", "V1.0.5.2", "Latest Firmware Version: V1.0.5.2" },
    };
    services.setLatestVersions ("", "1.0.3");   // the newest firmware comes from each model's list
    std::set<std::string> listed;
    for (const auto& row : rows)
        if (listed.insert (row.listModel).second)
            services.addFirmware (row.listModel, row.modelId, row.listed, twoBlocks);

    testing_support::Pointer pointer (*mc);
    auto expectBareRow = [&] (const juce::String& when)
    {
        SCOPED_TRACE (when);
        ASSERT_EQ (mc->modelSelector.getSelectedId(), 0);
        const int listsAsked = services.requestCount ("/api/v2/firmwares");
        auto& panel = open (pointer);
        EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), "Latest Firmware Version:");
        EXPECT_FALSE (panel.firmwareLoadingLabel.isVisible());
        EXPECT_FALSE (panel.firmwareUpdateButton.isVisible());
        EXPECT_EQ (panel.latestSoftwareVersionLabel.getText(), "Latest Software Version: V1.0.3");
        EXPECT_TRUE (panel.appUpdateButton.isVisible());
        EXPECT_FALSE (panel.appLoadingLabel.isVisible());
        EXPECT_EQ (services.requestCount ("/api/v2/firmwares"), listsAsked) << "no firmware list without a model";
    };

    expectBareRow ("nothing connected since the start");
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.modelId);
        SimulatedKeyboard::Options options;
        if (row.usbProductId >= 0)
        {
            options.usbVendorId = 0x7E51;
            options.usbProductId = row.usbProductId;
        }
        SimulatedKeyboard keyboard (platform.midi, row.keyboard, options);
        keyboard.plug();
        mc->timerCallback();   // the port poll finds it; the model switch closes the panel
        ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getSelectedId() == row.modelId && mc->firmwareListReady == 1; }))
            << mc->modelSelector.getText();
        pumpMessages (400);   // the panel slides out
        std::string asked;
        for (const auto& request : services.requests())
            if (request.path == "/api/v2/firmwares")
                asked = request.param ("model");
        EXPECT_EQ (asked, row.listModel) << "the list of the model connected";
        auto& panel = open (pointer);
        EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), row.shown);
        EXPECT_TRUE (panel.firmwareUpdateButton.isVisible());
        EXPECT_FALSE (panel.firmwareLoadingLabel.isVisible());

        keyboard.unplug();
        mc->timerCallback();
        ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getSelectedId() == 0; }));
        pumpMessages (400);
        expectBareRow ("the keyboard went");
    }
}

// Offline, or with services that answer nothing usable, both rows say that the latest
// versions are unavailable instead of waiting for ever; the next model switch, or the
// panel opened again, asks again, and the answer then shows.
TEST_F (SidePanel, RowsSayUnavailableUntilALaterAnswer)
{
    services.addFirmware ("MOTE", 5, "V1.0.4.0", twoBlocks);
    services.addFirmware ("MOTE+", 6, "V1.0.4.0", twoBlocks);
    FakeServices gone;   // its port takes no connection any more
    gone.stop();
    const auto& config = platform.platform.folders.userConfig;

    enum class Retry
    {
        modelSwitch,
        reopen
    };
    struct Case
    {
        const char* name;
        std::function<void()> fail;
        Retry retry;
    };
    const Case cases[] = {
        { "refused", [&] { gone.pointSettingsAt (config); }, Retry::reopen },
        { "server error", [&] { services.setUpdatesMode (FakeServices::UpdatesMode::serverError); }, Retry::modelSwitch },
        { "garbage", [&] { services.setUpdatesMode (FakeServices::UpdatesMode::garbage); }, Retry::reopen },
        { "empty", [&] { services.setUpdatesMode (FakeServices::UpdatesMode::empty); }, Retry::modelSwitch },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.fail();
        mc = std::make_unique<MainComponent>();
        mc->setSize (1050, 580);
        testing_support::Pointer pointer (*mc);
        select (8);   // MOTE
        auto& failed = open (pointer);
        expectLatestRows (failed, "Latest Software Version: unavailable", "Latest Firmware Version: unavailable", false);
        testing_support::expectTextsReadable (failed, "the side panel without the latest versions", false);

        services.setUpdatesMode (FakeServices::UpdatesMode::normal);
        services.pointSettingsAt (config);
        if (c.retry == Retry::reopen)
            close (pointer);
        else
        {
            select (9);   // MOTE+: the switch closes the panel and asks for the new model
            EXPECT_TRUE (pumpUntil ([this] { return mc->firmwareListReady == 1 && mc->latestSoftwareVersion == "1.0.3"; }));
        }
        expectLatestRows (open (pointer), "Latest Software Version: V1.0.3", "Latest Firmware Version: V1.0.4.0", false);
    }
}

// A panel that opens, or switches language, while the latest versions are unavailable
// says so from its first frame, in the language chosen: never the bare "V" of a row
// whose version is unknown, not even until the panel's next tick.
TEST_F (SidePanel, ALanguageSwitchKeepsSayingTheVersionsAreUnavailable)
{
    for (auto* name : { "translate.tnms", "translate_ES.tnms" })
        testing_support::sourceFile (juce::String ("resources/translations/") + name)
            .copyFileTo (platform.platform.folders.executable.getChildFile (name));
    FakeServices gone;
    gone.stop();
    gone.pointSettingsAt (platform.platform.folders.userConfig);
    mc = std::make_unique<MainComponent>();
    mc->setSize (1050, 580);
    testing_support::Pointer pointer (*mc);
    select (8);   // MOTE: both requests are refused
    pumpMessages (50);

    SidePanelMain panel (*mc);
    EXPECT_EQ (panel.latestSoftwareVersionLabel.getText(), "Latest Software Version: unavailable");
    EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), "Latest Firmware Version: unavailable");

    auto& shown = open (pointer);
    struct Step
    {
        juce::Button* button;
        const char* software;
        const char* firmware;
    };
    const Step steps[] = {
        { &shown.chineseButton, "\xe6\x9c\x80\xe6\x96\xb0\xe8\xbd\xaf\xe4\xbb\xb6\xe7\x89\x88\xe6\x9c\xac\xef\xbc\x9a\xe4\xb8\x8d\xe5\x8f\xaf\xe7\x94\xa8",
          "\xe6\x9c\x80\xe6\x96\xb0\xe5\x9b\xba\xe4\xbb\xb6\xe7\x89\x88\xe6\x9c\xac\xef\xbc\x9a\xe4\xb8\x8d\xe5\x8f\xaf\xe7\x94\xa8" },
        { &shown.englishButton, "Latest Software Version: unavailable", "Latest Firmware Version: unavailable" },
    };
    for (const auto& step : steps)
    {
        pointer.click (*step.button);   // read at once: no tick of the panel in between
        EXPECT_EQ (shown.latestSoftwareVersionLabel.getText(), juce::String::fromUTF8 (step.software));
        EXPECT_EQ (shown.latestFirmwareVersionLabel.getText(), juce::String::fromUTF8 (step.firmware));
    }
}

TEST_F (SidePanel, AFailedProgramCheckLeavesTheButtonDisabled)
{
    services.setUpdatesMode (FakeServices::UpdatesMode::garbage);
    auto& panel = open();
    EXPECT_FALSE (panel.appUpdateButton.isEnabled());
    EXPECT_TRUE (panel.appDownloadLink.isEmpty());
}

TEST_F (SidePanel, TheConstructorAndTheRelabellingSayTheSameOfTheKeyboardsFirmware)
{
    SidePanelMain panel (*mc);
    EXPECT_EQ (panel.currentFirmwareVersionLabel.getText(), "Current Firmware Version: Not Connected");
    EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), "Latest Firmware Version:") << "no model chosen";
    EXPECT_FALSE (panel.firmwareUpdateButton.isVisible());
    EXPECT_FALSE (panel.appUpdateButton.isEnabled()) << "until the version check answers";
    EXPECT_TRUE (panel.upgradeProgressSlider.isVisible());
    EXPECT_FALSE (panel.upgradeProgressSlider.isEnabled());

    // No keyboard, no HID device, no model: the relabelling names what is known and says
    // what is not, never a bare "V", in the same words as the first frame.
    mc->latestSoftwareVersion = "1.0.3";
    panel.retranslateSidePanel();
    EXPECT_EQ (panel.currentFirmwareVersionLabel.getText(), "Current Firmware Version: Not Connected");
    EXPECT_EQ (panel.latestSoftwareVersionLabel.getText(), "Latest Software Version: V1.0.3");
    EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), "Latest Firmware Version:");

    // A keyboard connected: its version once its identity answer told it, else "Unknown".
    SimulatedKeyboard mote (platform.midi, SimulatedKeyboard::Model::mote);
    mote.plug();
    mc->timerCallback();
    ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getSelectedId() == 8 && mc->deviceFirmwareVersion == "1.0.2.0"; }));
    struct Case
    {
        const char* version;
        const char* shown;
    };
    for (const auto& c : { Case { "1.0.2.0", "Current Firmware Version: V1.0.2.0" },
                           Case { "", "Current Firmware Version: Unknown" } })
    {
        SCOPED_TRACE (c.shown);
        mc->deviceFirmwareVersion = c.version;
        SidePanelMain connected (*mc);
        EXPECT_EQ (connected.currentFirmwareVersionLabel.getText(), c.shown);
        connected.retranslateSidePanel();
        EXPECT_EQ (connected.currentFirmwareVersionLabel.getText(), c.shown);
    }
    mote.unplug();
    mc->timerCallback();
    ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getSelectedId() == 0; }));
    panel.retranslateSidePanel();
    EXPECT_EQ (panel.currentFirmwareVersionLabel.getText(), "Current Firmware Version: Not Connected");
}

TEST_F (SidePanel, EachOpeningBuildsANewPanel)
{
    juce::Component::SafePointer<SidePanelMain> first (&open());
    ASSERT_NE (first.getComponent(), nullptr);
    auto& second = open();
    EXPECT_EQ (first.getComponent(), nullptr) << "the side panel deleted the earlier content";
    EXPECT_EQ (mc->sidePanel.getContent(), &second);
    EXPECT_EQ (services.requestCount ("/api/v2/app_version"), 2);
}

TEST_F (SidePanel, AnOlderFirmwareListEntryFillsAMissingLatestVersion)
{
    services.setLatestVersions ("", "1.0.3");   // the version service knows no firmware
    services.addFirmware ("MOTE", 5, "V1.0.10.5", twoBlocks);
    select (8);
    ASSERT_TRUE (pumpUntil ([this] { return mc->firmwareListReady == 1; }));
    auto& panel = open();
    EXPECT_EQ (mc->latestFirmwareVersion, "1.0.10.5") << "the whole version, however long its parts";
    EXPECT_EQ (panel.latestFirmwareVersionLabel.getText(), "Latest Firmware Version: V1.0.10.5");
}

namespace
{
class SidePanelOnWorkers : public SidePanel
{
protected:
    SidePanelOnWorkers() : SidePanel (false) {}
};
} // namespace

// "Loading..." shows while a request is on its way, and only then: the services hold
// their answers for a while, and when the answers come with nothing usable in them the
// rows say so.
TEST_F (SidePanelOnWorkers, LoadingShowsOnlyWhileTheRequestsRun)
{
    services.setSlowDelayMs (3000);
    services.setUpdatesMode (FakeServices::UpdatesMode::slow);
    testing_support::Pointer pointer (*mc);
    select (8);
    auto& panel = open (pointer);
    expectLatestRows (panel, "Latest Software Version:", "Latest Firmware Version:", true);

    ASSERT_TRUE (pumpUntil ([&panel] { return ! panel.appLoadingLabel.isVisible() && ! panel.firmwareLoadingLabel.isVisible(); },
                            10000));
    expectLatestRows (panel, "Latest Software Version: unavailable", "Latest Firmware Version: unavailable", false);
}

TEST (SidePanelAccent, ModelsGiveTheirAccentColour)
{
    const std::pair<const char*, juce::uint32> cases[] = {
        { "Plexa 49", 0xffe17300 }, { "MOTE", 0xffe17300 }, { "MOTE ", 0xffe17300 }, { "Lumo Series", 0xffe17300 },
        { "Haldor", 0xffe17300 },   { "KS8H", 0xff00eaff }, { "KS4", 0xff00eaff },   { "", 0xff00eaff },
    };
    for (auto& [model, colour] : cases)
        EXPECT_EQ (SidePanelMain::modelAccentColour (model).getARGB(), colour) << model;
}

TEST_F (SidePanel, TheLanguageButtonsSwitchTheWholeWindowAndBack)
{
    for (auto* name : { "translate.tnms", "translate_ES.tnms" })
        testing_support::sourceFile (juce::String ("resources/translations/") + name)
            .copyFileTo (platform.platform.folders.executable.getChildFile (name));

    auto& panel = open();
    ASSERT_TRUE (panel.englishButton.getToggleState());
    EXPECT_EQ (panel.languageLabel.getText(), "Language");
    EXPECT_EQ (mc->noDeviceLabel.getText(), "NO DEVICE CONNECTED");

    panel.chineseButton.triggerClick();
    pumpMessages (20);
    EXPECT_TRUE (Language::isChinese());
    EXPECT_EQ (mc->translationFile.getFileName(), "translate.tnms");
    EXPECT_NE (panel.languageLabel.getText(), "Language");
    EXPECT_NE (mc->noDeviceLabel.getText(), "NO DEVICE CONNECTED");
    EXPECT_EQ (panel.appUpdateButton.getX(), 160);
    EXPECT_EQ (panel.firmwareUpdateButton.getX(), 160);
    expectLoadingBesideItsRow (panel);

    panel.englishButton.triggerClick();
    pumpMessages (20);
    EXPECT_FALSE (Language::isChinese());
    EXPECT_EQ (panel.languageLabel.getText(), "Language");
    EXPECT_EQ (mc->noDeviceLabel.getText(), "NO DEVICE CONNECTED");
    EXPECT_EQ (panel.appUpdateButton.getX(), 230);
    expectLoadingBesideItsRow (panel);

    // A panel opened after a Chinese choice starts with Chinese chosen.
    panel.chineseButton.triggerClick();
    pumpMessages (20);
    auto& again = open();
    EXPECT_TRUE (again.chineseButton.getToggleState());
    EXPECT_TRUE (Language::isChinese());
}

namespace
{
// The window on a Chinese screen (country code CN, its table beside the program), its
// requests on worker threads.
class SidePanelOnAChineseScreen : public SidePanel
{
protected:
    SidePanelOnAChineseScreen() : SidePanel (false, "CN") {}
};
} // namespace

// Every opening of the panel is in the chosen language from its very first frame: the
// frame drawn the moment the menu button comes up under the pointer, before the panel's
// timer has ticked or the language click it posts for itself has run. On a Chinese screen
// with nothing connected, with a keyboard whose newest versions are known, after the
// panel's own switch to English and back, and while the requests are on their way.
TEST_F (SidePanelOnAChineseScreen, EveryOpeningSpeaksTheChosenLanguageFromItsFirstFrame)
{
    ASSERT_TRUE (Language::isChinese());
    services.addFirmware ("MOTE", 5, "V1.0.4.0", twoBlocks);
    services.addFirmware ("MOTE+", 6, "V1.0.4.0", twoBlocks);
    testing_support::Pointer pointer (*mc);
    SimulatedKeyboard mote (platform.midi, SimulatedKeyboard::Model::mote);
    SimulatedKeyboard moteTwo (platform.midi, SimulatedKeyboard::Model::moteTwo);
    auto switchTo = [&] (juce::ToggleButton SidePanelMain::*button)
    {
        auto& panel = open (pointer);
        pointer.click (panel.*button);
        close (pointer);
    };

    using Label = juce::Label SidePanelMain::*;
    using Rows = std::vector<std::pair<Label, juce::String>>;
    // The panel's rows in Chinese or English, with what follows the three version titles.
    const auto rows = [] (bool chinese, const char* latestSoftware, const char* currentFirmware, const char* latestFirmware)
    {
        const auto text = [chinese] (const char* zh, const char* en) { return chinese ? juce::String::fromUTF8 (zh) : juce::String (en); };
        // A version title, then what follows it (Chinese: after a full-width colon, no blank).
        const auto titled = [&] (const char* zh, const char* en, const char* value)
        {
            return text (zh, en) + (chinese || *value == 0 ? "" : " ") + juce::String::fromUTF8 (value);
        };
        return Rows { { &SidePanelMain::languageLabel, text ("语言", "Language") },
                      { &SidePanelMain::currentVersionLabel, text ("当前版本", "Current Version") },
                      { &SidePanelMain::currentSoftwareVersionLabel, text ("当前软件版本: V1.0.2.2", "Current Software Version: V1.0.2.2") },
                      { &SidePanelMain::latestSoftwareVersionLabel, titled ("最新软件版本：", "Latest Software Version:", latestSoftware) },
                      { &SidePanelMain::currentFirmwareVersionLabel, titled ("当前固件版本：", "Current Firmware Version:", currentFirmware) },
                      { &SidePanelMain::latestFirmwareVersionLabel, titled ("最新固件版本：", "Latest Firmware Version:", latestFirmware) } };
    };
    struct Case
    {
        const char* name;
        std::function<void()> before;
        bool chinese;
        bool loading;   // both requests on their way: "Loading..." in place of the Update buttons
        const char* update;
        const char* loadingText;
        Rows texts;
    };
    const Case cases[] = {
        { "nothing-connected",
          [&] { ASSERT_TRUE (pumpUntil ([&] { return mc->latestSoftwareVersion == "1.0.3" && ! mc->latestVersionsLoading(); })); },
          true, false, "更新", "加载中...", rows (true, "V1.0.3", "未连接", "") },
        { "mote",
          [&]
          {
              mote.plug();
              ASSERT_TRUE (pumpUntil ([&] {
                  return mc->modelSelector.getSelectedId() == 8 && mc->firmwareListReady == 1 && ! mc->latestVersionsLoading()
                         && mc->deviceFirmwareVersion == "1.0.2.0";
              }));
          },
          true, false, "更新", "加载中...", rows (true, "V1.0.3", "V1.0.2.0", "V1.0.4.0") },
        { "mote-english", [&] { switchTo (&SidePanelMain::englishButton); }, false, false, "Update", "Loading...",
          rows (false, "V1.0.3", "V1.0.2.0", "V1.0.4.0") },
        { "mote-chinese-again", [&] { switchTo (&SidePanelMain::chineseButton); }, true, false, "更新", "加载中...",
          rows (true, "V1.0.3", "V1.0.2.0", "V1.0.4.0") },
        { "moteplus-loading",
          [&]
          {
              services.setSlowDelayMs (3000);
              services.setUpdatesMode (FakeServices::UpdatesMode::slow);
              mote.unplug();
              ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getSelectedId() == 0; }));
              moteTwo.plug();
              ASSERT_TRUE (pumpUntil ([&] {
                  return mc->modelSelector.getSelectedId() == 9 && mc->deviceFirmwareVersion == "1.0.2.0";
              }));
              ASSERT_TRUE (mc->latestVersionsLoading() && mc->firmwareListLoading());
          },
          true, true, "更新", "加载中...", rows (true, "", "V1.0.2.0", "") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.before();
        pumpMessages (400);   // a panel the model switch closed has slid out
        auto* previous = mc->sidePanel.getContent();
        pointer.clickWithoutWaiting (mc->menuButton);

        // The first frame: nothing the click posted has run.
        auto* panel = dynamic_cast<SidePanelMain*> (mc->sidePanel.getContent());
        ASSERT_TRUE (panel != nullptr && panel != previous) << "the click built a new panel";
        const auto frame = testing_support::snapshot (*panel);
        testing_support::writePng (frame, juce::String ("sidepanel-first-frame-") + c.name + ".png");
        for (const auto& [label, text] : c.texts)
        {
            auto& shown = (*panel).*label;
            EXPECT_EQ (shown.getText(), text);
            testing_support::expectComponentShown (*panel, frame, shown, "the row \"" + shown.getText() + "\"");
        }
        EXPECT_TRUE ((c.chinese ? panel->chineseButton : panel->englishButton).getToggleState()) << "the language chosen";
        for (auto* button : { &panel->appUpdateButton, &panel->firmwareUpdateButton })
            EXPECT_EQ (button->getButtonText(), juce::String::fromUTF8 (c.update));
        for (auto* loading : { &panel->appLoadingLabel, &panel->firmwareLoadingLabel })
        {
            EXPECT_EQ (loading->getText(), juce::String::fromUTF8 (c.loadingText));
            EXPECT_EQ (loading->isVisible(), c.loading);
        }
        EXPECT_EQ (panel->appUpdateButton.isVisible(), ! c.loading);
        testing_support::expectTextsReadable (*panel, juce::String ("the first frame of the side panel, ") + c.name, c.chinese);

        // And so it stays, the same texts, once the panel has ticked and taken its language click.
        pumpMessages (300);
        testing_support::expectTextsReadable (*panel, juce::String ("the side panel, ") + c.name, c.chinese);
        for (const auto& [label, text] : c.texts)
            EXPECT_EQ (((*panel).*label).getText(), text) << "after the language click";
        close (pointer);
    }
}
