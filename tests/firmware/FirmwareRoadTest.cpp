// The firmware upgrade as the user runs it: the side panel's Update button, the
// confirmation, then the simulated keyboard switched into its bootloader and sent the
// firmware that the firmware service lists, with the panel and the window given back
// at the end. Time passes through the test's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/FakeServices.h"
#include "fakes/SimulatedUpgradeKeyboard.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "updates/SidePanelMain.h"

using testing_support::pumpMessages;
using testing_support::pumpUntil;

namespace
{
constexpr int lumoModelId = 7, orvexModelId = 10;

std::vector<uint8_t> pattern (int chunks, int seed)
{
    std::vector<uint8_t> v ((size_t) chunks * 1024);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (uint8_t) ((i * 31 + (size_t) seed * 7 + i / 1024) & 0xFF);
    return v;
}

std::string hex (const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (auto b : bytes)
    {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Two parts of three and two 1024-byte chunks, as the firmware service serves them.
const std::vector<uint8_t> part0 = pattern (3, 1), part1 = pattern (2, 2);

// Lines 2 and 3 name the bootloader's vendor and product id.
std::string firmwareText (const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                          const std::string& bootloaderIds = "VID:7e51\nPID:2b64")
{
    std::string data = hex (first) + "=" + hex (second);
    std::string text = "firmware\nboard\n" + bootloaderIds + "\nversion\n\nblocks:2\nb0/1A2B\nb1/000C\n";
    for (size_t at = 0; at < data.size(); at += 512)
        text += data.substr (at, 512) + "\r\n";
    return text;
}

class FirmwareRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepareProgramWideState();
        services.pointSettingsAt (platform.platform.folders.userConfig);
        services.setLatestVersions ("1.0.5.0", "1.0.3");
    }

    void TearDown() override
    {
        mc.reset();
        Language::reset();
    }

    // The main window with Orvex selected and its firmware list arrived, and the side
    // panel opened through the menu button.
    SidePanelMain& openPanelWith (const std::string& text)
    {
        services.addFirmware ("ORVX4", 7, "V1.0.5.0", text);
        return openPanelFor (orvexModelId);
    }

    // The same with the model selected whose firmware the services list.
    SidePanelMain& openPanelFor (int modelId)
    {
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();   // no MIDI here: the port poll has nothing to do
        mc->setSize (1050, 580);
        pumpMessages (5);
        mc->modelSelector.setSelectedId (modelId, juce::sendNotificationSync);
        EXPECT_TRUE (pumpUntil ([this] { return mc->firmwareListReady == 1; }));
        return reopenPanel();
    }

    SidePanelMain& reopenPanel()
    {
        auto* before = mc->sidePanel.getContent();
        mc->menuButton.triggerClick();
        EXPECT_TRUE (pumpUntil ([this, before]
        {
            auto* p = dynamic_cast<SidePanelMain*> (mc->sidePanel.getContent());
            return p != nullptr && p != before;
        }));
        pumpMessages (60);   // the panel's timer shows the Update button
        return panel();
    }

    SidePanelMain& panel() { return *dynamic_cast<SidePanelMain*> (mc->sidePanel.getContent()); }

    // Clicks the firmware Update button and answers the confirmation.
    void clickUpdateAndConfirm (bool ok = true)
    {
        ASSERT_TRUE (panel().firmwareUpdateButton.isVisible());
        ASSERT_TRUE (panel().firmwareUpdateButton.isEnabled());
        panel().firmwareUpdateButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([this] { return ! platform.alerts.questions.empty(); }));
        EXPECT_EQ (platform.alerts.questions.back().title, "Sure to upgrade to the latest firmware?");
        EXPECT_EQ (platform.alerts.questions.back().message, "Warning:Do not disconnect the USB connection during the update!");
        platform.alerts.answer (ok);
    }

    // Lets the test's clock run until a notice appears (at most two simulated minutes);
    // calls `during` on every step.
    void runUntilNotice (const std::function<void()>& during = {})
    {
        const auto before = platform.alerts.notices.size();
        for (int i = 0; i < 1200 && platform.alerts.notices.size() == before; ++i)
        {
            platform.clock.advance (100);
            pumpMessages (12);
            if (during)
                during();
        }
        ASSERT_GT (platform.alerts.notices.size(), before) << "the upgrade did not end";
    }

    // The window and the panel given back after an upgrade; `started` false: untouched
    // (a new panel shows its empty bar).
    void expectRestored (bool started = true)
    {
        EXPECT_FALSE (mc->firmwareUpgradeActive);
        EXPECT_TRUE (mc->modelSelector.isEnabled());
        EXPECT_TRUE (mc->sidePanel.isEnabled());
        EXPECT_FALSE (mc->updateModeLabel.isVisible());
        EXPECT_TRUE (panel().firmwareUpdateButton.isEnabled());
        EXPECT_EQ (panel().progressSlider.isVisible(), ! started);
        EXPECT_FALSE (panel().partCounterLabel.isVisible());
    }

    bool anyNotice (const juce::String& message) const
    {
        for (auto& n : platform.alerts.notices)
            if (n.message == message)
                return true;
        return false;
    }

    TestPlatform platform;
    FakeServices services;
    SimulatedBootloader bus;
    std::unique_ptr<MainComponent> mc;
};
} // namespace

TEST_F (FirmwareRoad, TwoPartsThroughBusyAndRestartToUpgradeSuccess)
{
    SimulatedUpgradeKeyboard::Script script;
    script.modeAnswersBeforeSwitch = 2;
    script.startReadAgainAnswers = 1;
    script.restartPartOnce = 1;
    script.busyPollsPerCommit = 2;
    script.busyPollsPerFinish = 1;
    script.expectedPartValues = { 0x1A2B, 0x000C };
    SimulatedUpgradeKeyboard keyboard (bus, script);

    openPanelWith (firmwareText (part0, part1));
    clickUpdateAndConfirm();

    // While it runs, the window is held still and the panel shows which part goes.
    ASSERT_TRUE (pumpUntil ([this] { return mc->firmwareUpgradeActive; }));
    EXPECT_FALSE (mc->modelSelector.isEnabled());
    EXPECT_FALSE (mc->sidePanel.isEnabled());
    EXPECT_TRUE (mc->updateModeLabel.isVisible());
    EXPECT_EQ (mc->updateModeLabel.getName(), "UpdataMode");
    EXPECT_FALSE (panel().firmwareUpdateButton.isEnabled());
    EXPECT_TRUE (panel().progressSlider.isVisible());
    EXPECT_EQ (panel().partCounterLabel.getText(), "1/2");

    juce::StringArray countersSeen;
    runUntilNotice ([&]
    {
        if (panel().partCounterLabel.isVisible())
            countersSeen.addIfNotAlreadyThere (panel().partCounterLabel.getText());
    });

    EXPECT_EQ (platform.alerts.notices.back().message, "Upgrade Success");
    EXPECT_EQ (platform.alerts.notices.back().title, "");
    EXPECT_EQ (countersSeen, juce::StringArray ({ "1/2", "2/2" }));
    EXPECT_TRUE (keyboard.faults().isEmpty()) << keyboard.faults().joinIntoString ("; ");
    const auto received = keyboard.receivedParts();
    ASSERT_EQ (received.size(), 2u);
    EXPECT_TRUE (received.at (0) == part0);
    EXPECT_TRUE (received.at (1) == part1);
    EXPECT_EQ (keyboard.modeCommandsReceived(), 3);
    EXPECT_TRUE (keyboard.toldToRunApplication());
    expectRestored();

    // A second later the window has no device, so that the port scan finds the restarted keyboard.
    EXPECT_EQ (mc->modelSelector.getSelectedId(), orvexModelId);
    platform.clock.advance (1000);
    EXPECT_TRUE (pumpUntil ([this] { return mc->modelSelector.getSelectedId() == 0; }));
    EXPECT_EQ (mc->portSwitchBusy, 0);
}

TEST_F (FirmwareRoad, APartWithAShortLastChunkGoesFilledWithZeros)
{
    SimulatedUpgradeKeyboard::Script script;
    script.expectedPartValues = { 0x1A2B, 0x000C };
    SimulatedUpgradeKeyboard keyboard (bus, script);

    // The second part is two whole chunks and 700 bytes.
    auto shortPart = pattern (3, 4);
    shortPart.resize (2048 + 700);
    openPanelWith (firmwareText (part0, shortPart));
    clickUpdateAndConfirm();
    runUntilNotice();

    EXPECT_EQ (platform.alerts.notices.back().message, "Upgrade Success");
    EXPECT_TRUE (keyboard.faults().isEmpty()) << keyboard.faults().joinIntoString ("; ");
    const auto received = keyboard.receivedParts();
    ASSERT_EQ (received.size(), 2u);
    EXPECT_TRUE (received.at (0) == part0);
    ASSERT_EQ (received.at (1).size(), 3072u) << "three chunks";
    EXPECT_TRUE (std::equal (shortPart.begin(), shortPart.end(), received.at (1).begin()));
    EXPECT_EQ (std::count (received.at (1).begin() + 2748, received.at (1).end(), 0), 324) << "the rest is zeros";
    EXPECT_EQ (keyboard.finishedParts(), (std::vector<int> { 0, 1 }));
    EXPECT_TRUE (keyboard.toldToRunApplication());
    expectRestored();
}

TEST_F (FirmwareRoad, FailuresRestoreThePanelAndSaySo)
{
    struct Case
    {
        const char* name;
        SimulatedUpgradeKeyboard::Script script;
        const char* reason;
    };
    auto script = [] (auto change)
    {
        SimulatedUpgradeKeyboard::Script s;
        s.busyPollsPerCommit = 1;
        change (s);
        return s;
    };
    const std::vector<Case> cases = {
        { "checksum", script ([] (auto& s) { s.damageDataReport = 3; }), "did not take block 1 (part 2 of 2)" },
        { "timeout", script ([] (auto& s) { s.neverDone = true; }), "did not answer in time" },
        { "unplug", script ([] (auto& s) { s.vanishAfterDataReports = 2; }), "connection to the keyboard was lost (part 1 of 2)" },
        { "wrong part", script ([] (auto& s) { s.expectedPartValues = { 0x1A2B, 0x000D }; }), "refused the firmware (part 2 of 2)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedUpgradeKeyboard keyboard (bus, c.script);
        platform.alerts.notices.clear();

        openPanelWith (firmwareText (part0, part1));
        clickUpdateAndConfirm();
        runUntilNotice();

        const auto& notice = platform.alerts.notices.back();
        EXPECT_TRUE (notice.message.startsWith ("Upgrade failed")) << notice.message;
        EXPECT_TRUE (notice.message.contains (c.reason)) << notice.message;
        EXPECT_EQ (notice.button, "OK");
        EXPECT_FALSE (anyNotice ("Upgrade Success"));
        EXPECT_FALSE (keyboard.toldToRunApplication());
        expectRestored();
        EXPECT_EQ (mc->portSwitchBusy, 0);
        EXPECT_EQ (mc->modelSelector.getSelectedId(), orvexModelId);

        mc.reset();
        bus.unplugAll();
    }
}

// The Lumo's firmware text names its bootloader under the vendor id 0x0001, none of the
// maker's: the keyboard is switched and its bootloader, found under the text's pair, is
// sent the firmware. A device under any other pair is left alone, and so is one under the
// text's pair whose name is no keyboard's: another maker may use that pair. Under the
// maker's own ids the bootloader is taken whatever its name.
TEST_F (FirmwareRoad, TheBootloaderIsFoundUnderTheIdsItsFirmwareTextNames)
{
    services.addFirmware ("Lumo", 12, "V0.1.0.9", firmwareText (part0, part1, "VID:0001\nPID:2b03"));
    struct Case
    {
        const char* name;
        uint16_t vendorId, productId;   // the bootloader's on the bus
        const char* bootloaderProduct;
        bool otherDeviceFirst;          // another device under the text's pair, listed before the bootloader
        bool flashed;
        juce::String notice;
        juce::StringArray opened;       // the products of the devices opened, in order
    };
    const juce::String success ("Upgrade Success");
    const juce::String notFound ("Upgrade failed\nThe keyboard's bootloader was not found among the USB devices.");
    const juce::String leftAlone ("Upgrade failed\nThe device under the USB ids of the keyboard's bootloader does not carry "
                                  "a keyboard's name and was left alone: \"USB Receiver\".");
    const Case cases[] = {
        { "the text's pair", 0x0001, 0x2B03, "LUMO SERIES DFU", false, true, success, { "Lumo", "LUMO SERIES DFU" } },
        { "another vendor", 0x0002, 0x2B03, "LUMO SERIES DFU", false, false, notFound, { "Lumo" } },
        { "another product", 0x0001, 0x2B04, "LUMO SERIES DFU", false, false, notFound, { "Lumo" } },
        { "the text's pair under a foreign name", 0x0001, 0x2B03, "USB Receiver", false, false, leftAlone, { "Lumo" } },
        { "a foreign device first under the text's pair", 0x0001, 0x2B03, "LUMO SERIES DFU", true, true, success,
          { "Lumo", "LUMO SERIES DFU" } },
        { "the maker's ids under a foreign name", 0x7E51, 0x2B03, "USB Receiver", false, true, success,
          { "Lumo", "USB Receiver" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.otherDeviceFirst)
        {
            HidDeviceInfo other;
            other.vendorId = 0x0001;
            other.productId = 0x2B03;
            other.manufacturer = "Generic";
            other.product = "USB Receiver";
            bus.plug (other);
        }
        SimulatedUpgradeKeyboard::Script script;
        script.expectedPartValues = { 0x1A2B, 0x000C };
        SimulatedUpgradeKeyboard::Names names;
        names.keyboardProduct = "Lumo";
        names.keyboardProductId = 0x2B02;
        names.bootloaderProduct = c.bootloaderProduct;
        names.bootloaderVendorId = c.vendorId;
        names.bootloaderProductId = c.productId;
        SimulatedUpgradeKeyboard keyboard (bus, script, names);
        platform.alerts.notices.clear();
        const auto reportsBefore = bus.reports().size();
        const auto openedBefore = bus.opened().size();

        openPanelFor (lumoModelId);
        clickUpdateAndConfirm();
        runUntilNotice();

        EXPECT_EQ (keyboard.modeCommandsReceived(), 1) << "the keyboard is switched into its bootloader";
        EXPECT_TRUE (keyboard.isInBootloader());
        EXPECT_EQ (platform.alerts.notices.back().message, c.notice);
        EXPECT_TRUE (keyboard.faults().isEmpty()) << keyboard.faults().joinIntoString ("; ");
        const std::map<int, std::vector<uint8_t>> sentParts = { { 0, part0 }, { 1, part1 } };
        EXPECT_TRUE (keyboard.receivedParts() == (c.flashed ? sentParts : std::map<int, std::vector<uint8_t>> {}));
        EXPECT_EQ (keyboard.toldToRunApplication(), c.flashed);

        // Only the devices opened are sent anything, and the keyboard nothing but the mode command.
        const auto opened = bus.opened();
        juce::StringArray openedProducts;
        for (auto d = opened.begin() + (std::ptrdiff_t) openedBefore; d != opened.end(); ++d)
            openedProducts.add (d->product);
        EXPECT_EQ (openedProducts.joinIntoString (", "), c.opened.joinIntoString (", "));
        const auto reports = bus.reports();
        const auto keyboardPath = opened.at (openedBefore).path;
        EXPECT_EQ (std::count_if (reports.begin() + (std::ptrdiff_t) reportsBefore, reports.end(),
                                  [&] (const SimulatedBootloader::Report& r)
                                  { return r.path == keyboardPath && ! (r.bytes.size() == 64 && r.bytes[1] == 0x01); }),
                   0);
        expectRestored();

        mc.reset();
        bus.unplugAll();
    }
}

TEST_F (FirmwareRoad, TheUpgradeOutlivesARebuiltSidePanel)
{
    SimulatedUpgradeKeyboard::Script script;
    script.startInBootloader = true;
    SimulatedUpgradeKeyboard keyboard (bus, script);

    juce::Component::SafePointer<SidePanelMain> first (&openPanelWith (firmwareText (part0, part1)));
    clickUpdateAndConfirm();

    // The menu button builds a new panel while the second part goes.
    for (int i = 0; i < 600 && keyboard.receivedParts().size() < 2; ++i)
    {
        platform.clock.advance (100);
        pumpMessages (12);
    }
    ASSERT_EQ (keyboard.receivedParts().size(), 2u);
    reopenPanel();
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_TRUE (mc->firmwareUpgradeActive);
    EXPECT_EQ (panel().partCounterLabel.getText(), "2/2");
    EXPECT_TRUE (panel().progressSlider.isVisible());
    EXPECT_FALSE (panel().firmwareUpdateButton.isEnabled());

    runUntilNotice();
    EXPECT_EQ (platform.alerts.notices.back().message, "Upgrade Success");
    EXPECT_TRUE (keyboard.receivedParts().at (1) == part1);
    expectRestored();
}

TEST_F (FirmwareRoad, ADamagedFirmwareIsRefusedBeforeTheKeyboardIsTouched)
{
    SimulatedUpgradeKeyboard keyboard (bus, {});
    // The second part ends in half a byte: an odd count of digits.
    openPanelWith (firmwareText (part0, std::vector<uint8_t> (1000, 0x5A)) + "5\r\n");
    clickUpdateAndConfirm();
    ASSERT_TRUE (pumpUntil ([this] { return ! platform.alerts.notices.empty(); }));

    const auto& notice = platform.alerts.notices.back();
    EXPECT_TRUE (notice.message.startsWith ("Upgrade failed")) << notice.message;
    EXPECT_TRUE (notice.message.contains ("odd number of digits")) << notice.message;
    EXPECT_TRUE (bus.reports().empty());
    EXPECT_EQ (keyboard.modeCommandsReceived(), 0);
    expectRestored (false);
}

TEST_F (FirmwareRoad, CancelAndAnotherKeyboardOnThePortChangeNothing)
{
    SimulatedUpgradeKeyboard keyboard (bus, {});
    openPanelWith (firmwareText (part0, part1));

    clickUpdateAndConfirm (false);
    pumpMessages (50);
    EXPECT_FALSE (mc->firmwareUpgradeActive);
    EXPECT_TRUE (bus.reports().empty());
    expectRestored (false);

    // The open port belongs to a KS4 while Orvex is selected.
    platform.midi.plug ("KS4 MidiOut", "KS4");
    mc->matchedInputIndex = 0;
    panel().firmwareUpdateButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return ! platform.alerts.notices.empty(); }));
    EXPECT_EQ (platform.alerts.notices.back().message, "Current device does not match the upgraded device");
    EXPECT_EQ (platform.alerts.questions.size(), 0u);
    EXPECT_TRUE (bus.reports().empty());
}
