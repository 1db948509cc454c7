/*
 * Tests drive a FirmwareUpgrade against a SimulatedUpgradeKeyboard on a SimulatedBootloader bus,
 * with a ManualClock standing in for time. The keyboard is built on the bus before runUpgrade, so
 * it is already listed when the upgrade looks for it. Its Script sets how it behaves: extra mode
 * answers, busy polls, restarted parts, damage or refusal. runUpgrade records each progress and
 * finished callback and steps the clock until the upgrade stops. The tests then check the final
 * state, the reason, the reports sent to each device path, the progress pairs and the elapsed
 * clock time.
 */
#include "fakes/SimulatedUpgradeKeyboard.h"
#include "fakes/TestPlatform.h"
#include "updates/FirmwareUpgrade.h"

#include <gtest/gtest.h>

namespace
{
// Each byte depends on its index, the seed and its chunk number, so chunks and parts differ; with
// seed 1, byte 0 is 13 and byte 1024 is (7168 + 13 + 1) & 0xFF = 14.
std::vector<uint8_t> pattern (int chunks, int seed)
{
    // The chunk count is widened to size_t before multiplying, so the byte count is computed in
    // size_t rather than int.
    std::vector<uint8_t> v ((size_t) chunks * 1024);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (uint8_t) ((i * 7 + (size_t) seed * 13 + i / 1024) & 0xFF);
    return v;
}

// Two parts: three chunks with the value 0x1A2B, two chunks with 0x000C.
Firmware::Image twoPartImage()
{
    Firmware::Image image;
    image.parts.push_back ({ 0x1A2B, pattern (3, 1) });
    image.parts.push_back ({ 0x000C, pattern (2, 2) });
    return image;
}

// Everything a test reads back from one upgrade run.
struct Run
{
    FirmwareUpgrade::State state = FirmwareUpgrade::State::notStarted;
    juce::String reason;
    std::vector<std::pair<int, double>> progress;   // (part, percent) after each confirmed chunk
    int finishedCalls = 0;
    // Clock time from start() to the loop's end, so always a multiple of 10 ms.
    juce::int64 elapsedMs = 0;
};

// Runs an upgrade to its end, advancing the clock 10 ms at a time; at most 10 minutes.
Run runUpgrade (SimulatedBootloader& bus, ManualClock& clock, const juce::String& model, Firmware::Image image,
                std::vector<std::pair<uint16_t, uint16_t>> bootloaders = { { 0x7E51, 0x2B64 } })
{
    Run run;
    FirmwareUpgrade upgrade (bus, clock, { model, std::move (image), std::move (bootloaders), {} });
    // Both callbacks capture run and upgrade by reference; that holds only because upgrade
    // outlives every advance() call made in this function.
    upgrade.onProgress = [&] { run.progress.push_back ({ upgrade.getPartIndex(), upgrade.getPartPercent() }); };
    upgrade.onFinished = [&] (bool, const juce::String& reason)
    {
        // Counted rather than flagged, so a test can require exactly one finish call.
        ++run.finishedCalls;
        run.reason = reason;
    };
    const auto started = clock.nowMillis();
    upgrade.start();
    // isRunning is checked before each step, so an upgrade that ends inside start() takes no
    // steps; 60000 steps of 10 ms bound a stuck upgrade instead of hanging the test.
    for (int i = 0; i < 60000 && upgrade.isRunning(); ++i)
    {
        // The clock moves before each advance(), so every step sees 10 ms more and waits and
        // timeouts can expire.
        clock.advance (10);
        upgrade.advance();
    }
    run.state = upgrade.getState();
    run.elapsedMs = clock.nowMillis() - started;
    return run;
}

// (report id, command) of every report the path was sent.
std::vector<std::pair<int, int>> commandsTo (const SimulatedBootloader& bus, const juce::String& productPath)
{
    std::vector<std::pair<int, int>> list;
    // Reads bytes[0] and bytes[1], so every recorded report is assumed to hold at least two bytes.
    for (auto& r : bus.reports())
        if (r.path == productPath)
            list.push_back ({ r.bytes[0], r.bytes[1] });
    return list;
}

} // namespace

TEST (FirmwareUpgrade, TwoPartsThroughBusyAndRestartAnswers)
{
    SimulatedBootloader bus;
    ManualClock clock;
    SimulatedUpgradeKeyboard::Script script;
    script.modeAnswersBeforeSwitch = 3;   // four mode commands
    script.startReadAgainAnswers = 2;
    script.restartPartOnce = 1;
    script.busyPollsPerCommit = 3;
    script.busyPollsPerFinish = 2;
    script.expectedPartValues = { 0x1A2B, 0x000C };
    SimulatedUpgradeKeyboard keyboard (bus, script);

    const auto image = twoPartImage();
    const auto run = runUpgrade (bus, clock, "Orvex", image);

    EXPECT_EQ (run.state, FirmwareUpgrade::State::succeeded) << run.reason;
    EXPECT_EQ (run.finishedCalls, 1);
    EXPECT_TRUE (keyboard.faults().isEmpty()) << keyboard.faults().joinIntoString ("; ");
    // Three answers that keep the keyboard in its mode, then the one that switches it: four in
    // all.
    EXPECT_EQ (keyboard.modeCommandsReceived(), 4);
    const auto received = keyboard.receivedParts();
    ASSERT_EQ (received.size(), 2u);
    EXPECT_TRUE (received.at (0) == image.parts[0].bytes);
    EXPECT_TRUE (received.at (1) == image.parts[1].bytes);
    EXPECT_EQ (keyboard.finishedParts(), (std::vector<int> { 0, 1 }));
    EXPECT_TRUE (keyboard.toldToRunApplication());

    // The bootloader's reports in order: part 0 (start, 3 x data + commit, finish), part 1
    // started twice (the bootloader asked for it), its 2 chunks, its finish, then the
    // command to run the new firmware.
    const std::vector<std::pair<int, int>> expected = {
        { 0x60, 2 }, { 0x70, 3 }, { 0x60, 4 }, { 0x70, 3 }, { 0x60, 4 }, { 0x70, 3 }, { 0x60, 4 }, { 0x60, 5 },
        { 0x61, 2 }, { 0x61, 2 }, { 0x71, 3 }, { 0x61, 4 }, { 0x71, 3 }, { 0x61, 4 }, { 0x61, 5 }, { 0x60, 1 },
    };
    // hidraw1 is where the simulated keyboard's bootloader is found; only its reports are
    // compared.
    EXPECT_EQ (commandsTo (bus, "/dev/hidraw1"), expected);

    // A part's percent is its confirmed chunk index over its last index: part 0 has 3 chunks,
    // giving 0/2, 1/2 and 2/2, so 0, 50 and 100; part 1 has 2, giving 0 and 100. The restarted
    // part does not repeat its 0.
    const std::vector<std::pair<int, double>> progress = { { 0, 0.0 }, { 0, 50.0 }, { 0, 100.0 }, { 1, 0.0 }, { 1, 100.0 } };
    EXPECT_EQ (run.progress, progress);

    // 4 mode commands 500 ms apart, then 2.16 s before the bootloader is opened, then the transfer.
    EXPECT_GT (run.elapsedMs, 4 * 500 + 2160 + 7000);
    // The lower bound is 11160 ms; the upper bound catches waits that grew far beyond the scripted
    // ones.
    EXPECT_LT (run.elapsedMs, 20000);
}

TEST (FirmwareUpgrade, FinishCarriesThePartValueAndTheLastChunk)
{
    SimulatedBootloader bus;
    ManualClock clock;
    SimulatedUpgradeKeyboard::Script script;
    script.startInBootloader = true;
    SimulatedUpgradeKeyboard keyboard (bus, script);
    Firmware::Image image;
    image.parts.push_back ({ 0xBEEF, pattern (1, 5) });   // one chunk: progress 100, no division by zero

    const auto run = runUpgrade (bus, clock, "Haldor", image, { { 0x7E51, 0x2B64 } });
    ASSERT_EQ (run.state, FirmwareUpgrade::State::succeeded) << run.reason;
    EXPECT_EQ (run.progress, (std::vector<std::pair<int, double>> { { 0, 100.0 } }));

    // Keeps the last report whose command byte is 5, the finish.
    std::vector<uint8_t> finish;
    for (auto& r : bus.reports())
        if (r.bytes[1] == 5)
            finish = r.bytes;
    // Finish reports are full 64-byte reports, so the offsets below are in range.
    ASSERT_EQ (finish.size(), 64u);
    EXPECT_EQ (finish[0], 0x60);
    EXPECT_EQ (finish[10], 0);      // chunk index 0
    EXPECT_EQ (finish[12], 1);      // of 1
    EXPECT_EQ (finish[14], 0xEF);   // the part's value, low byte first
    EXPECT_EQ (finish[15], 0xBE);
    // No mode command went to a keyboard that already waited in its bootloader.
    EXPECT_EQ (keyboard.modeCommandsReceived(), 0);
}

// The keyboard enumerates under the second listed bootloader id, 0x2B06, with the product string
// "bootloader", and accepts only part value 0x0022. The upgrade must send that part alone, so it
// must come through unchanged as the only part received.
TEST (FirmwareUpgrade, ThirdSeriesSendsTheTextItsBootloaderAsksFor)
{
    SimulatedBootloader bus;
    ManualClock clock;
    SimulatedUpgradeKeyboard::Script script;
    script.startInBootloader = true;
    script.expectedPartValues = { 0x0022 };
    SimulatedUpgradeKeyboard::Names names;
    names.bootloaderProduct = "bootloader";
    names.bootloaderProductId = 0x2B06;
    SimulatedUpgradeKeyboard keyboard (bus, script, names);

    Firmware::Image image;
    image.parts.push_back ({ 0x0011, pattern (1, 1) });
    image.parts.push_back ({ 0x0022, pattern (2, 2) });
    const auto run = runUpgrade (bus, clock, "KS6", image, { { 0x7E51, 0x2B09 }, { 0x7E51, 0x2B06 } });

    ASSERT_EQ (run.state, FirmwareUpgrade::State::succeeded) << run.reason;
    EXPECT_TRUE (keyboard.faults().isEmpty()) << keyboard.faults().joinIntoString ("; ");
    const auto received = keyboard.receivedParts();
    ASSERT_EQ (received.size(), 1u);
    EXPECT_TRUE (received.at (0) == image.parts[1].bytes);
}

TEST (FirmwareUpgrade, BusyShownAsZeroIsWaitedOutOnlyWhereTheFamilyDoesSo)
{
    // The same busy-as-zero script runs against three models; only MOTE+ and KS8H wait it out, and
    // Orvex ends without the run-application command.
    for (auto [model, succeeds] : { std::pair<const char*, bool> { "MOTE+", true }, { "KS8H", true }, { "Orvex", false } })
    {
        SCOPED_TRACE (model);
        SimulatedBootloader bus;
        ManualClock clock;
        SimulatedUpgradeKeyboard::Script script;
        script.startInBootloader = true;
        script.busyPollsPerCommit = 2;
        script.zeroWhileBusy = true;
        SimulatedUpgradeKeyboard keyboard (bus, script);
        const auto run = runUpgrade (bus, clock, model, twoPartImage());
        EXPECT_EQ (run.state == FirmwareUpgrade::State::succeeded, succeeds) << run.reason;
        EXPECT_EQ (keyboard.toldToRunApplication(), succeeds);
    }
}

// Each case injects one failure. The run must end failed, finish exactly once with a reason
// containing the expected text, end within 30 s of clock time, and never tell the keyboard to run
// its application.
TEST (FirmwareUpgrade, FailuresEndWithTheirReasonAndNeverAsSuccess)
{
    struct Case
    {
        const char* name;
        SimulatedUpgradeKeyboard::Script script;
        const char* reason;
        bool plugged = true;
    };
    // Each case starts from one busy poll per commit and then applies its own change.
    auto script = [] (auto change)
    {
        SimulatedUpgradeKeyboard::Script s;
        s.busyPollsPerCommit = 1;
        change (s);
        return s;
    };
    // "unplug" drops the keyboard after four data reports, which falls in part 2; "checksum"
    // damages data report 1, reported as block 2 of part 1.
    const std::vector<Case> cases = {
        { "checksum", script ([] (auto& s) { s.damageDataReport = 1; }), "did not take block 2 (part 1 of 2)" },
        { "timeout", script ([] (auto& s) { s.neverDone = true; }), "did not answer in time" },
        { "unplug", script ([] (auto& s) { s.vanishAfterDataReports = 4; }), "connection to the keyboard was lost (part 2 of 2)" },
        { "wrong part", script ([] (auto& s) { s.expectedPartValues = { 0x1A2B, 0x0D }; }), "refused the firmware (part 2 of 2)" },
        { "refused finish", script ([] (auto& s) { s.refuseFinishOfPart = 0; }), "refused the firmware (part 1 of 2)" },
        { "never switches", script ([] (auto& s) { s.modeAnswersBeforeSwitch = 1000; }), "did not switch to its bootloader" },
        { "no keyboard", {}, "not found", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedBootloader bus;
        ManualClock clock;
        // Left empty in the unplugged case, so the bus holds no keyboard at all.
        std::unique_ptr<SimulatedUpgradeKeyboard> keyboard;
        if (c.plugged)
            keyboard = std::make_unique<SimulatedUpgradeKeyboard> (bus, c.script);
        const auto run = runUpgrade (bus, clock, "Orvex", twoPartImage());
        EXPECT_EQ (run.state, FirmwareUpgrade::State::failed);
        EXPECT_EQ (run.finishedCalls, 1);
        EXPECT_TRUE (run.reason.contains (c.reason)) << run.reason;
        EXPECT_LT (run.elapsedMs, 30000);
        // Also holds when no keyboard exists, because of the null check.
        EXPECT_FALSE (keyboard != nullptr && keyboard->toldToRunApplication());
    }
}

TEST (FirmwareUpgrade, OnlyTheModelsOwnDevicesAreSentCommands)
{
    auto device = [] (uint16_t vendor, uint16_t product, const char* name, const char* maker)
    {
        HidDeviceInfo d;
        d.vendorId = vendor;
        d.productId = product;
        d.product = name;
        d.manufacturer = maker;
        return d;
    };
    // Listed after the Orvex, so each would be "the last one listed" by name alone.
    const HidDeviceInfo others[] = {
        device (0x1234, 0x0001, "bootloader", "Other"),   // another maker's bootloader
        device (0x1234, 0x2B65, "Orvex 4", "Other"),      // our product id, another vendor
        device (0x7E51, 0x2B06, "bootloader", "ZORVANKA"), // our Plexa bootloader: not the Orvex's
        device (0x7E51, 0x2B56, "Haldor 6", "ZORVANKA"),   // another model of ours
    };

    // Alone, none of them is addressed: the upgrade finds no keyboard and sends nothing.
    for (const auto& other : others)
    {
        // The trace names both product and vendor, because two cases share the product string
        // "bootloader".
        SCOPED_TRACE (other.product + " " + juce::String::toHexString ((int) other.vendorId));
        SimulatedBootloader bus;
        ManualClock clock;
        bus.plug (other);
        const auto run = runUpgrade (bus, clock, "Orvex", twoPartImage());
        EXPECT_EQ (run.state, FirmwareUpgrade::State::failed);
        EXPECT_TRUE (run.reason.contains ("not found")) << run.reason;
        // Nothing may even be opened, let alone written to, when no device of the model's own is
        // present.
        EXPECT_TRUE (bus.reports().empty());
        EXPECT_EQ (bus.openCount(), 0);
    }

    // Beside the Orvex keyboard: only the keyboard gets the mode command, the upgrade
    // goes through, and the others get no report at all.
    SimulatedBootloader bus;
    ManualClock clock;
    // Plugged before the others, so each of them is listed after the keyboard.
    SimulatedUpgradeKeyboard keyboard (bus, {});
    juce::StringArray otherPaths;
    for (const auto& other : others)
        otherPaths.add (bus.plug (other).path);
    const auto run = runUpgrade (bus, clock, "Orvex", twoPartImage());
    EXPECT_EQ (run.state, FirmwareUpgrade::State::succeeded) << run.reason;
    // The default script switches on its first mode command.
    EXPECT_EQ (keyboard.modeCommandsReceived(), 1);
    for (const auto& r : bus.reports())
        EXPECT_FALSE (otherPaths.contains (r.path)) << r.path << " was sent a report";
}

// Part value 1 for a KS4 must be rejected before any device is opened or written, with a reason
// mentioning both texts.
TEST (FirmwareUpgrade, ADamagedImageIsRefusedBeforeTheKeyboardIsTouched)
{
    SimulatedBootloader bus;
    ManualClock clock;
    SimulatedUpgradeKeyboard keyboard (bus, {});
    Firmware::Image onePart;
    onePart.parts.push_back ({ 1, pattern (1, 1) });

    const auto run = runUpgrade (bus, clock, "KS4", onePart, { { 0x7E51, 0x2B09 } });
    EXPECT_EQ (run.state, FirmwareUpgrade::State::failed);
    EXPECT_TRUE (run.reason.contains ("both texts")) << run.reason;
    EXPECT_TRUE (bus.reports().empty());
    // Opening counts as touching; enumeration alone does not raise this count.
    EXPECT_EQ (bus.openCount(), 0);
}
