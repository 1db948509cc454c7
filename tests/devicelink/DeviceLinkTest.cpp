// The device link end to end: simulated keyboards plugged into the fake MIDI ports,
// the port poll run by hand, the message loop pumped.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "device/SysExCodec.h"
#include "device/MidiMonitorText.h"
#include "fakes/SimulatedKeyboard.h"
#include "fakes/TestPlatform.h"

#include <gtest/gtest.h>
#include <functional>
#include <regex>
#include <thread>

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
juce::String hex (const Bytes& bytes)
{
    juce::StringArray parts;
    for (auto b : bytes)
        parts.add (juce::String::toHexString ((int) b).toUpperCase().paddedLeft ('0', 2));
    return parts.joinIntoString (" ");
}

std::vector<juce::String> hexAll (const std::vector<Bytes>& messages)
{
    std::vector<juce::String> result;
    for (auto& m : messages)
        result.push_back (hex (m));
    return result;
}

// The messages of the handshake: everything before the automatic read's requests.
std::vector<juce::String> handshakeOf (const SimulatedKeyboard& keyboard, size_t count)
{
    auto all = hexAll (keyboard.receivedSysEx());
    if (all.size() > count)
        all.resize (count);
    return all;
}

int countOf (const SimulatedKeyboard& keyboard, const juce::String& message)
{
    auto all = hexAll (keyboard.receivedSysEx());
    return (int) std::count (all.begin(), all.end(), message);
}

const juce::String identityRequest = "F0 7E 7F 06 01 F7";
const juce::String modelNameQuery = "F0 00 01 3C 7F F7";
const juce::String port1 = juce::String::fromUTF8 (" \xe7\xab\xaf\xe5\x8f\xa3" "1");

struct ClickCounter final : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

// A port system whose input list changes while the start-up scan reads it.
class ChangingPorts final : public MidiPortSystem
{
public:
    explicit ChangingPorts (FakeMidiPorts& p) : inner (p) {}
    juce::Array<MidiPortInfo> getInputs() override
    {
        if (++listings == changeAtListing && onChange)
            onChange();
        return inner.getInputs();
    }
    juce::Array<MidiPortInfo> getOutputs() override { return inner.getOutputs(); }
    std::unique_ptr<MidiInputPort> openInput (const juce::String& id, juce::MidiInputCallback* cb) override { return inner.openInput (id, cb); }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& id) override { return inner.openOutput (id); }

    FakeMidiPorts& inner;
    int listings = 0, changeAtListing = -1;
    std::function<void()> onChange;
};
} // namespace

class DeviceLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer(); // the tests run the port poll themselves
        mc->readButton.addListener (&readClicks);
        pumpMessages (20);
    }

    void TearDown() override
    {
        if (mc != nullptr)
            mc->readButton.removeListener (&readClicks);
        mc.reset();
        pumpMessages (10);
    }

    // One port poll, then time for the handshake (50 ms) and what it causes.
    void poll (int settleMs = 150)
    {
        mc->timerCallback();
        pumpMessages (settleMs);
    }

    // One port poll that connects this keyboard: waits for its handshake and the answers.
    void pollUntilHandshake (const SimulatedKeyboard& keyboard)
    {
        mc->timerCallback();
        EXPECT_TRUE (pumpUntil ([&] { return countOf (keyboard, identityRequest) > 0; }, 5000));
        pumpMessages (150);
    }

    // Long enough for a machine so loaded that the message thread waits seconds for its turn.
    static constexpr int settleMs = 15000;

    // Runs the message loop until the condition holds; a generous deadline, as the
    // keyboard answers from its own thread.
    bool settle (const std::function<bool()>& condition) { return pumpUntil (condition, settleMs); }

    // Waits until the handshake's automatic read has been answered and the dump taken,
    // and every answer of the keyboard is decoded and shown in the monitor.
    void waitForTheAutomaticRead (SimulatedKeyboard& keyboard)
    {
        EXPECT_TRUE (settle ([&] { return keyboard.readsReceived() > 0 && mc->readNotifyState == 2; }))
            << "reads " << keyboard.readsReceived() << ", read state " << mc->readNotifyState;
        keyboard.flush();
        EXPECT_TRUE (pumpPostedMessages (settleMs));
        waitForMonitorLines();
    }

    // Waits until no monitor line waits for the message thread any more.
    void waitForMonitorLines()
    {
        EXPECT_TRUE (settle ([&]
        {
            const juce::ScopedLock sl (mc->monitorLineLock);
            return mc->pendingMonitorLines.isEmpty();
        }));
    }

    // Connects the keyboard, empties the monitor, then sends controller messages b0 10 <i & 7f>
    // from another thread; the message thread (this one) decodes nothing meanwhile. The
    // decoded count before them.
    int sendFromTheInputThread (SimulatedKeyboard& keyboard, int count)
    {
        keyboard.plug();
        pollUntilHandshake (keyboard);
        waitForTheAutomaticRead (keyboard);
        mc->midiMonitorLog.clear();
        const auto before = mc->getDecodedMessageCount();
        std::thread sender ([&]
        {
            for (int i = 0; i < count; ++i)
                keyboard.sendToProgram (Bytes { 0xB0, 0x10, (uint8_t) (i & 0x7f) });
        });
        sender.join();
        return before;
    }

    juce::StringArray monitorLines() const
    {
        juce::StringArray lines;
        lines.addLines (mc->midiMonitorLog.getText());
        lines.removeEmptyStrings();
        return lines;
    }

    bool monitorHas (const juce::String& line) const
    {
        for (auto& l : monitorLines())
            if (l.endsWith (" -" + line))
                return true;
        return false;
    }

    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
    ClickCounter readClicks;
};

TEST_F (DeviceLinkTest, FourKeyboardsOneAfterAnother)
{
    // KS6: identity, the serial-number request, the read; no model-name query.
    {
        SimulatedKeyboard ks6 (platform.midi, Model::ks6);
        ks6.plug();
        pollUntilHandshake (ks6);
        waitForTheAutomaticRead (ks6);
        ASSERT_TRUE (ks6.device->inputOpen());
        ASSERT_TRUE (ks6.device->outputOpen());
        EXPECT_EQ (handshakeOf (ks6, 2), (std::vector<juce::String> { identityRequest, "F0 00 00 5B 01 51 58 01 00 05 01 00 09 F7" }));
        EXPECT_EQ (countOf (ks6, modelNameQuery), 0);
        EXPECT_EQ (mc->modelSelector.getSelectedId(), 4);
        EXPECT_EQ (mc->connectedModelName, "KS6");
        EXPECT_EQ (mc->deviceFirmwareVersion, "1.0.2.0");
        EXPECT_EQ (mc->deviceSerialNumber, "SN20260001");
        EXPECT_EQ (mc->midiInputSelector.getSelectedId(), 1);
        EXPECT_EQ (mc->midiOutputSelector.getSelectedId(), 1);
        EXPECT_TRUE (monitorHas ("f0 7e 7f 06 02 00 02 01 00 02 00 f7(KS6)")) << mc->midiMonitorLog.getText();
        // The handshake's automatic read: one click on the enabled read button, one read request.
        EXPECT_TRUE (mc->readButton.isEnabled());
        EXPECT_EQ (readClicks.clicks, 1);
        EXPECT_EQ (countOf (ks6, "F0 00 00 5B 01 51 58 01 00 02 00 00 F7"), 1);

        std::regex lineForm (R"(^\d\d:\d\d:\d\d\.\d\d\d -(::)?[0-9a-f]{2}( [0-9a-f]{2})*\(.+\)$)");
        for (auto& line : monitorLines())
            EXPECT_TRUE (std::regex_match (line.toStdString(), lineForm)) << line;

        ks6.unplug();
        poll();
        EXPECT_EQ (mc->midiInput, nullptr);
        EXPECT_EQ (mc->midiOutput, nullptr);
        EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    }

    // Orvex 8: the product id comes from the port name; the Orvex serial request carries 67.
    {
        SimulatedKeyboard orvex (platform.midi, Model::orvex8);
        orvex.plug();
        pollUntilHandshake (orvex);
        const juce::String serialAnswer ("f0 67 35 10 02 00 20 00 53 4e 32 30 32 36 30 30 30 31 "
                                         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 f7(Orvex 8 MIDI In)");
        settle ([&] { return monitorHas (serialAnswer) && mc->connectedModelName == "Orvex"; });
        EXPECT_EQ (handshakeOf (orvex, 2), (std::vector<juce::String> { identityRequest, "F0 67 35 00 02 00 00 00 F7" }));
        EXPECT_EQ (mc->usbProductIdText, "2b67");
        EXPECT_EQ (mc->connectedModelName, "Orvex");
        EXPECT_EQ (mc->deviceSerialNumber, "SN20260001");
        EXPECT_TRUE (monitorHas (serialAnswer)) << mc->midiMonitorLog.getText();
        orvex.unplug();
        poll();
    }

    // Haldor 6: model 11, the model-name query, the product id from "Haldor 6 IN1".
    {
        SimulatedKeyboard haldor (platform.midi, Model::haldor6);
        haldor.plug();
        pollUntilHandshake (haldor);
        settle ([&] { return mc->deviceSerialNumber == "Haldor6" && mc->modelSelector.getSelectedId() == 11; });
        EXPECT_EQ (handshakeOf (haldor, 2), (std::vector<juce::String> { identityRequest, modelNameQuery }));
        EXPECT_EQ (mc->modelSelector.getSelectedId(), 11);
        EXPECT_EQ (mc->usbProductIdText, "2b56");
        EXPECT_EQ (mc->deviceSerialNumber, "Haldor6");
        haldor.unplug();
        poll();
    }

    // Lumo (TRV09): chosen by its model-name answer, no automatic read.
    {
        // (Old firmware, so that the model switch does not read either.)
        auto clicksBefore = readClicks.clicks;
        SimulatedKeyboard::Options old;
        old.firmwareVersion = "0.1.0.6";
        SimulatedKeyboard lumo (platform.midi, Model::lumo, old);
        lumo.plug();
        pollUntilHandshake (lumo);
        // The model-name answer chooses the model; a read the switch would start is
        // posted before the switch ends.
        const juce::String nameAnswer ("f0 00 01 3c 7f 54 52 56 30 39 f7(Lumo )");
        settle ([&] { return monitorHas (nameAnswer) && mc->deviceSerialNumber == "TRV09" && mc->pedalViewLumoSeries.isVisible(); });
        EXPECT_TRUE (pumpPostedMessages (settleMs));
        EXPECT_EQ (handshakeOf (lumo, 2), (std::vector<juce::String> { identityRequest, modelNameQuery }));
        EXPECT_FALSE (mc->lumoQueryPending);
        EXPECT_EQ (mc->modelSelector.getSelectedId(), 7);
        EXPECT_EQ (mc->connectedModelName, "Lumo Series");
        EXPECT_EQ (mc->deviceSerialNumber, "TRV09");
        EXPECT_TRUE (monitorHas (nameAnswer)) << mc->midiMonitorLog.getText();
        EXPECT_EQ (readClicks.clicks, clicksBefore);
    }
}

TEST_F (DeviceLinkTest, UsbIdsOfThePortWin)
{
    SimulatedKeyboard::Options options;
    options.inputName = "Haldor 8 OUT1";
    options.usbVendorId = 0x1c75;
    options.usbProductId = 0x2b57;
    SimulatedKeyboard haldor (platform.midi, Model::haldor8, options);
    haldor.plug();
    pollUntilHandshake (haldor);
    EXPECT_EQ (mc->usbVendorIdText, "1c75");
    EXPECT_EQ (mc->usbProductIdText, "2b57");
    EXPECT_EQ (countOf (haldor, modelNameQuery), 1);

    // "Haldor 8 OUT1" without USB ids keeps the texts of the last Haldor.
    haldor.unplug();
    poll();
    SimulatedKeyboard::Options plain;
    plain.inputName = "Haldor 8 OUT1";
    SimulatedKeyboard other (platform.midi, Model::haldor8, plain);
    other.plug();
    pollUntilHandshake (other);
    EXPECT_EQ (mc->usbProductIdText, "2b57");
    EXPECT_EQ (countOf (other, modelNameQuery), 1);
}

TEST_F (DeviceLinkTest, TwoKeyboardsNeverCrossPair)
{
    // The poll takes the last known input; the output must be that keyboard's own,
    // although the first known output belongs to the other keyboard.
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    SimulatedKeyboard plexa (platform.midi, Model::plexa49);
    ks6.plug();
    plexa.plug();
    pollUntilHandshake (plexa);
    EXPECT_TRUE (plexa.device->inputOpen());
    EXPECT_TRUE (plexa.device->outputOpen());
    EXPECT_FALSE (ks6.device->inputOpen());
    EXPECT_FALSE (ks6.device->outputOpen());
    EXPECT_TRUE (ks6.receivedSysEx().empty());
    EXPECT_EQ (handshakeOf (plexa, 2), (std::vector<juce::String> { identityRequest, "F0 00 00 5B 03 51 58 01 00 05 01 00 09 F7" }));
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 1);
    EXPECT_EQ (mc->midiOutputSelector.getSelectedId(), 2);

    // The same model twice: the second one's ports, never a mix.
    plexa.unplug();
    SimulatedKeyboard second (platform.midi, Model::ks6);
    second.plug();
    pollUntilHandshake (second);
    EXPECT_TRUE (second.device->inputOpen());
    EXPECT_TRUE (second.device->outputOpen());
    EXPECT_FALSE (ks6.device->outputOpen());
    EXPECT_EQ (mc->midiInputSelector.getSelectedId(), 2);
    EXPECT_EQ (mc->midiOutputSelector.getSelectedId(), 2);
}

TEST_F (DeviceLinkTest, AKeyboardWithoutItsOutputOpensNoOtherOutput)
{
    SimulatedKeyboard plexa (platform.midi, Model::plexa49);
    SimulatedKeyboard::Options noOutput;
    noOutput.outputName = "Some Synth";
    SimulatedKeyboard mote (platform.midi, Model::mote, noOutput);
    plexa.plug();
    mote.plug();
    poll();
    EXPECT_TRUE (mote.device->inputOpen());
    EXPECT_EQ (mc->midiOutput, nullptr);
    EXPECT_FALSE (plexa.device->outputOpen());
    EXPECT_TRUE (plexa.receivedSysEx().empty());
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 8);
}

TEST_F (DeviceLinkTest, OnlyKnownPortsOpen)
{
    auto through = platform.midi.plug ("Midi Through Port-0", "Midi Through Port-0");
    poll();
    EXPECT_FALSE (through->inputOpen());
    EXPECT_FALSE (through->outputOpen());
    EXPECT_EQ (mc->midiInput, nullptr);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);

    // A keyboard beside it opens; unplugging the keyboard closes it even though
    // another device's port now sits at its old index.
    SimulatedKeyboard ks4 (platform.midi, Model::ks4);
    ks4.plug();
    pollUntilHandshake (ks4);
    EXPECT_TRUE (ks4.device->inputOpen());
    ks4.unplug();
    platform.midi.plug ("USB Drum Pad", "USB Drum Pad");
    poll();
    EXPECT_EQ (mc->midiInput, nullptr);
    EXPECT_EQ (mc->midiOutput, nullptr);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
}

TEST_F (DeviceLinkTest, AHandshakeForAnOlderConnectionDoesNothing)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    mc->timerCallback();   // opens KS6 and schedules its handshake
    ks6.unplug();
    SimulatedKeyboard ks8 (platform.midi, Model::ks8);
    ks8.plug();
    mc->timerCallback();   // KS6's handshake is still due when KS8 opens
    EXPECT_TRUE (pumpUntil ([&] { return countOf (ks8, identityRequest) > 0; }));
    pumpMessages (200);

    EXPECT_EQ (countOf (ks8, identityRequest), 1);
    EXPECT_EQ (handshakeOf (ks8, 2), (std::vector<juce::String> { identityRequest, "F0 00 00 5B 01 51 58 01 00 05 01 00 09 F7" }));
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 5);
}

TEST_F (DeviceLinkTest, UnplugMidHandshake)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    auto clicksBefore = readClicks.clicks;
    mc->timerCallback();
    ks6.unplug();
    mc->timerCallback();
    pumpMessages (200);
    EXPECT_EQ (mc->midiInput, nullptr);
    EXPECT_EQ (mc->midiOutput, nullptr);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_EQ (readClicks.clicks, clicksBefore);
}

TEST_F (DeviceLinkTest, ThePortOfAReplugIsOpenedAgain)
{
    // Same names, new identifiers: the open port has gone, so the poll rescans.
    SimulatedKeyboard a (platform.midi, Model::mote);
    a.plug();
    pollUntilHandshake (a);
    a.unplug();
    SimulatedKeyboard b (platform.midi, Model::mote);
    b.plug();
    pollUntilHandshake (b);
    EXPECT_TRUE (b.device->inputOpen());
    EXPECT_TRUE (b.device->outputOpen());
    EXPECT_EQ (handshakeOf (b, 2), (std::vector<juce::String> { identityRequest, modelNameQuery }));
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 8);
}

TEST_F (DeviceLinkTest, TheLumoQueryEndsWhenThePortsClose)
{
    // A keyboard on a Lumo port that never answers the model-name query.
    SimulatedKeyboard::Options silent;
    silent.inputName = silent.outputName = "Lumo";
    SimulatedKeyboard lumo (platform.midi, Model::plexa49, silent);
    lumo.plug();
    pollUntilHandshake (lumo);
    EXPECT_TRUE (mc->lumoQueryPending);
    lumo.clearReceived();
    mc->timerCallback();
    EXPECT_EQ (hexAll (lumo.receivedSysEx()), (std::vector<juce::String> { modelNameQuery, identityRequest }));

    // While the keyboard is switched into its bootloader the ports are not read, the query goes on.
    mc->portSwitchBusy = 1;
    SimulatedKeyboard ks4 (platform.midi, Model::ks4);
    ks4.plug();
    lumo.clearReceived();
    poll();
    EXPECT_EQ (hexAll (lumo.receivedSysEx()), (std::vector<juce::String> { modelNameQuery, identityRequest }));
    EXPECT_FALSE (ks4.device->inputOpen());
    mc->portSwitchBusy = 0;
    ks4.unplug();

    lumo.unplug();
    poll();
    EXPECT_FALSE (mc->lumoQueryPending);

    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    pollUntilHandshake (ks6);
    ks6.clearReceived();
    poll();
    EXPECT_TRUE (ks6.receivedSysEx().empty());
}

TEST_F (DeviceLinkTest, AStartUpScanDisturbedByAPlugRescansAtTheFirstTick)
{
    mc.reset();
    ChangingPorts ports (platform.midi);
    Platform changing (ports, platform.alerts, platform.clock, platform.platform.folders, {}, true);
    Platform::ScopedOverride use (changing);

    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    mc = std::make_unique<MainComponent>();
    mc->stopTimer();

    ports.changeAtListing = ports.listings + 2; // between the scan's two readings
    ports.onChange = [&] { ks6.plug(); };
    mc->scanPortsAtStartUp();
    pumpMessages (100);
    ASSERT_TRUE (ks6.isPlugged());
    EXPECT_FALSE (ks6.device->inputOpen());

    poll();
    EXPECT_TRUE (ks6.device->inputOpen());
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 4);
    mc.reset();
}

TEST_F (DeviceLinkTest, StartUpScanTakesTheFirstKnownInput)
{
    mc.reset();
    SimulatedKeyboard ks4 (platform.midi, Model::ks4);
    SimulatedKeyboard ks8 (platform.midi, Model::ks8);
    ks4.plug();
    ks8.plug();
    mc = std::make_unique<MainComponent>();
    mc->stopTimer();
    mc->scanPortsAtStartUp();
    waitForTheAutomaticRead (ks4);
    EXPECT_TRUE (ks4.device->inputOpen());
    EXPECT_TRUE (ks4.device->outputOpen());
    EXPECT_FALSE (ks8.device->outputOpen());
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 3);

    // No change: the next tick neither refills nor reopens.
    ks4.clearReceived();
    const auto tag = mc->connectionTag;
    poll();
    EXPECT_EQ (mc->connectionTag, tag) << "the ports were opened again";
    EXPECT_TRUE (ks4.receivedSysEx().empty());
}

TEST_F (DeviceLinkTest, NoPortsAtAll)
{
    mc->setMiDiInput (-1, -1);
    pumpMessages (20);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_EQ (mc->currentInputIndex, -1);
    EXPECT_EQ (mc->midiInputSelector.getSelectedId(), 0);
    EXPECT_EQ (mc->midiOutputSelector.getSelectedId(), 0);
    EXPECT_EQ (mc->midiInput, nullptr);
}

TEST_F (DeviceLinkTest, MonitorLinesForDeviceAndOnScreenNotes)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    pollUntilHandshake (ks6);
    mc->midiMonitorLog.clear();

    ASSERT_TRUE (ks6.sendToProgram (Bytes { 0x90, 0x3C, 0x64 }));
    EXPECT_TRUE (mc->onScreenKeyboardState.isNoteOn (1, 60));
    pumpUntil ([&] { return monitorLines().size() >= 1; });
    pumpMessages (30);
    EXPECT_EQ (monitorLines().size(), 1);
    EXPECT_TRUE (monitorHas ("90 3c 64(KS6)"));

    ks6.sendToProgram (Bytes { 0x90, 0x3C, 0x00 });   // a note-on with velocity 0 ends the note
    ks6.sendToProgram (Bytes { 0xB0, 0x78, 0x00 });
    ks6.sendToProgram (Bytes { 0xC0, 0x05 });
    pumpUntil ([&] { return monitorLines().size() >= 4; });
    pumpMessages (30);
    EXPECT_FALSE (mc->onScreenKeyboardState.isNoteOn (1, 60));
    EXPECT_TRUE (monitorHas ("90 3c 00(KS6)"));
    EXPECT_TRUE (monitorHas ("::b0 78 00(KS6)"));
    EXPECT_TRUE (monitorHas ("c0 05(KS6)"));
    EXPECT_EQ (monitorLines().size(), 4) << "device notes get no second line";

    mc->onScreenKeyboardState.noteOn (1, 62, 1.0f);
    mc->onScreenKeyboardState.noteOff (1, 62, 0.5f);
    pumpUntil ([&] { return monitorLines().size() >= 6; });
    EXPECT_TRUE (monitorHas ("90 3e 7f(On-Screen Keyboard)"));
    EXPECT_TRUE (monitorHas ("80 3e 00(On-Screen Keyboard)"));
    EXPECT_EQ (mc->noteFromMidiInput.load(), 0);

    // The poll empties the monitor on every tick.
    mc->timerCallback();
    EXPECT_EQ (mc->midiMonitorLog.getText(), "");
}

// The monitor's writer wakes the message thread only while a line waits: idle, no timer
// runs; a message from the input thread starts it; once the line is written it stops.
TEST_F (DeviceLinkTest, TheMonitorWriterRunsOnlyWhileALineWaits)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    pollUntilHandshake (ks6);
    waitForTheAutomaticRead (ks6);
    EXPECT_FALSE (mc->monitorWriter.isTimerRunning()) << "nothing to write";

    std::thread input ([&] { EXPECT_TRUE (ks6.sendToProgram (Bytes { 0x90, 0x3C, 0x64 })); });
    input.join();
    EXPECT_TRUE (mc->monitorWriter.isTimerRunning()) << "a line waits";

    EXPECT_TRUE (settle ([&] { return monitorHas ("90 3c 64(KS6)"); }));
    EXPECT_FALSE (mc->monitorWriter.isTimerRunning()) << "the line is written";
}

TEST_F (DeviceLinkTest, ABurstFromTheInputThreadIsDecodedInOrder)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    auto before = sendFromTheInputThread (ks6, 100);
    ASSERT_TRUE (settle ([&] { return mc->getDecodedMessageCount() == before + 100; }));
    waitForMonitorLines();

    auto lines = monitorLines();
    ASSERT_EQ (lines.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE (lines[i].endsWith ("-b0 10 " + juce::String::toHexString (i).paddedLeft ('0', 2) + "(KS6)")) << lines[i];
}

// While the message thread is held up, the queue keeps the newest 1024 messages; the
// monitor says how many of the oldest were dropped.
TEST_F (DeviceLinkTest, TheIncomingQueueKeepsTheNewestMessages)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    auto before = sendFromTheInputThread (ks6, 1500);
    {
        const juce::ScopedLock sl (mc->incomingMidiLock);
        EXPECT_EQ (mc->incomingMidiQueue.size(), 1024);
        EXPECT_EQ (mc->incomingMidiQueue.getLast().message.getControllerValue(), 1499 & 0x7f) << "the newest is kept";
    }
    ASSERT_TRUE (settle ([&] { return mc->getDecodedMessageCount() > before; }));
    EXPECT_EQ (mc->getDecodedMessageCount(), before + 1024);
    waitForMonitorLines();
    EXPECT_TRUE (mc->midiMonitorLog.getText().contains ("-476 oldest incoming messages dropped: the program could not keep up"))
        << mc->midiMonitorLog.getText().getLastCharacters (300);
}

// A keyboard that floods the input between two port polls: at most 500 lines wait for the
// message thread and the monitor never holds more than 30,000 characters, while the
// newest lines still show.
TEST_F (DeviceLinkTest, MonitorStaysBoundedUnderAFlood)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    pollUntilHandshake (ks6);
    waitForTheAutomaticRead (ks6);
    mc->midiMonitorLog.clear();

    std::atomic<bool> done { false };
    std::atomic<int> mostWaiting { 0 };
    std::thread flood ([&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            // Long lines too, so that the character bound is reached before the line bound.
            if (i % 10 == 0)
            {
                Bytes sysEx { 0xF0 };
                sysEx.insert (sysEx.end(), 200, (uint8_t) (i & 0x7f));
                sysEx.push_back (0xF7);
                ks6.sendToProgram (sysEx);
            }
            else
            {
                ks6.sendToProgram (Bytes { 0xB0, 0x10, (uint8_t) (i & 0x7f) });
            }
            const juce::ScopedLock sl (mc->monitorLineLock);
            mostWaiting = juce::jmax (mostWaiting.load(), mc->pendingMonitorLines.size());
        }
        done = true;
    });

    int mostShown = 0;
    while (! done)
    {
        pumpMessages (5);
        mostShown = juce::jmax (mostShown, mc->midiMonitorLog.getTotalNumChars());
    }
    flood.join();
    waitForMonitorLines();
    mostShown = juce::jmax (mostShown, mc->midiMonitorLog.getTotalNumChars());

    EXPECT_LE (mostWaiting.load(), 500);
    EXPECT_GE (mostWaiting.load(), 400) << "the flood outran the monitor, or this shows nothing";
    EXPECT_LE (mostShown, 30000);
    EXPECT_GT (mostShown, 20000) << "the monitor filled up";
    const auto lines = monitorLines();
    ASSERT_FALSE (lines.isEmpty());
    EXPECT_TRUE (lines[lines.size() - 1].endsWith ("-b0 10 " + juce::String::toHexString (19999 & 0x7f).paddedLeft ('0', 2) + "(KS6)"))
        << "the newest line shows: " << lines[lines.size() - 1];
}

TEST (MidiMonitorText, TheNewestLinesThatFit)
{
    const juce::StringArray lines { "aaaa", "bbb", "cc", "d" };
    EXPECT_EQ (midi_monitor::firstOfNewestFitting (lines, 100), 0);
    EXPECT_EQ (midi_monitor::firstOfNewestFitting (lines, 5), 2);   // "cc\n" + "d\n"
    EXPECT_EQ (midi_monitor::firstOfNewestFitting (lines, 4), 3);
    EXPECT_EQ (midi_monitor::firstOfNewestFitting (lines, 1), 4);
    EXPECT_EQ (midi_monitor::firstOfNewestFitting ({}, 10), 0);
}

TEST_F (DeviceLinkTest, RepliesThatActOnTheirOwn)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    pollUntilHandshake (ks6);
    waitForTheAutomaticRead (ks6);
    auto& notices = platform.alerts.notices;
    notices.clear();
    ks6.clearReceived();

    // The message is queued at once; the decoder runs on a posted update.
    auto inject = [&] (Bytes bytes)
    {
        ks6.sendToProgram (bytes);
        EXPECT_TRUE (pumpPostedMessages (settleMs));
        pumpMessages (20);
    };

    // A KSR curve acknowledgement that no write waits for: nothing but its monitor line.
    const Bytes ksrCurveAck { 0xF0, 0, 0, 0x5B, 1, 6, 0x40, 1, 0xF7 };
    inject (ksrCurveAck);
    EXPECT_TRUE (notices.empty());
    EXPECT_TRUE (ks6.receivedSysEx().empty()) << "no re-read";

    // KSR curve write acknowledged: the alert, then a silent re-read.
    mc->beginWrite (SysEx::WriteKind::answered, { { 1, SysEx::Family::ksr } });
    inject (ksrCurveAck);
    ASSERT_EQ (notices.size(), 1u);
    EXPECT_EQ (notices[0].title, "Data has been sent to device successfully");
    EXPECT_EQ (countOf (ks6, "F0 00 00 5B 01 51 58 01 00 02 00 00 F7"), 1);
    // The keyboard's dump answers the re-read and is taken without a notice.
    EXPECT_TRUE (settle ([&] { return mc->readNotifyState == 2; })) << mc->readNotifyState;
    EXPECT_EQ (notices.size(), 1u);

    // A MOTE curve acknowledgement is one acknowledgement: one alert for its write.
    notices.clear();
    mc->beginWrite (SysEx::WriteKind::answered, { { 5, SysEx::Family::mote } });
    inject ({ 0xF0, 0x21, 0x35, 0x10, 4, 0, 0, 0, 0xF7 });
    EXPECT_EQ (notices.size(), 1u);

    // Plexa 25 acceptances: the write's two blocks make one alert; the third acceptance
    // finds no write.
    notices.clear();
    mc->beginWrite (SysEx::WriteKind::answered, SysEx::acknowledgementsOfSettingsWrite (SysEx::Family::plexa25));
    for (int i = 0; i < 3; ++i)
        inject ({ 0xF0, 0, 0, 0x5B, 4, 0x51, 0x58, 1, 0, 0x41, 0xF7 });
    EXPECT_EQ (notices.size(), 1u);
    EXPECT_TRUE (mc->writesInFlight.isEmpty());

    // A Plexa 49 acknowledgement that no write waits for is silent.
    notices.clear();
    inject ({ 0xF0, 0, 0, 0x5B, 3, 0x51, 0x58, 1, 0, 0x45, 0xF7 });
    EXPECT_TRUE (notices.empty());

    // The Haldor's echo of a write is answered with the commit request; an echo that no
    // write waits for commits nothing.
    ks6.clearReceived();
    mc->usbProductIdText = "2b57";
    inject ({ 0xF0, 0x41, 0, 2, 0, 1, 0, 0, 0xF7 });
    EXPECT_TRUE (ks6.receivedSysEx().empty());
    mc->beginWrite (SysEx::WriteKind::haldorBlock, SysEx::acknowledgementsOfSettingsWrite (SysEx::Family::haldor));
    inject ({ 0xF0, 0x41, 0, 2, 0, 1, 0, 0, 0xF7 });
    EXPECT_EQ (hexAll (ks6.receivedSysEx()), (std::vector<juce::String> { "F0 01 00 02 00 03 00 00 F7" }));
    inject ({ 0xF0, 0x41, 0, 2, 0, 3, 0, 0, 0xF7 });
    EXPECT_EQ (notices.size(), 1u);

    // A model name on a port that is not a Lumo port: only the texts change.
    inject ({ 0xF0, 0, 1, 0x3C, 0x7F, 'x', '-', 'T', 'R', 'V', '0', '8', 0xF7 });
    EXPECT_EQ (mc->deviceSerialNumber, "TRV08");
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 4);

    // Identity: the version from bytes 7 to 10.
    inject ({ 0xF0, 0x7E, 0x7F, 6, 2, 0, 1, 0, 1, 0, 7, 0xF7 });
    EXPECT_EQ (mc->deviceFirmwareVersion, "0.1.0.7");

    // An Orvex with old firmware: the Orvex model, then the firmware notice.
    notices.clear();
    inject ({ 0xF0, 0x65, 0x35, 0x10, 0, 0, 2, 8, 0xF7 });
    pumpMessages (30);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 10);
    ASSERT_EQ (notices.size(), 1u);
    EXPECT_EQ (notices[0].title, "The firmware version is too old. Please upgrade to the latest firmware");

    // Short and unknown messages do nothing.
    notices.clear();
    inject ({ 0xF0, 0, 0, 0x5B, 1, 6, 0xF7 });
    inject ({ 0xF0, 0x7E, 0x7F, 6, 2, 0xF7 });
    EXPECT_TRUE (notices.empty());
    EXPECT_EQ (mc->deviceFirmwareVersion, "0.1.0.7");
}

TEST_F (DeviceLinkTest, SendingWithoutAnOutputWarns)
{
    mc->sendPageRecord();
    ASSERT_EQ (platform.alerts.notices.size(), 1u) << "no model: nothing sent, and the user is told why";
    EXPECT_EQ (platform.alerts.notices[0].message, "Send failed, please choose the model of your device first");
    platform.alerts.notices.clear();

    mc->modelSelector.setSelectedId (8, juce::dontSendNotification);
    mc->velocityDialogSendFlags[0] = mc->velocityDialogSendFlags[1] = 1;
    mc->sendPageRecord();
    ASSERT_EQ (platform.alerts.notices.size(), 1u);
    EXPECT_EQ (platform.alerts.notices[0].message, "Send failed, please check the connectivity of your device");
    EXPECT_EQ (platform.alerts.notices[0].button, "OK");
    EXPECT_EQ (mc->velocityDialogSendFlags[0], 0);
    EXPECT_EQ (mc->velocityDialogSendFlags[1], 0);
}

TEST_F (DeviceLinkTest, TeardownWhileTheKeyboardKeepsSending)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    ks6.plug();
    pollUntilHandshake (ks6);
    ks6.flush();

    std::atomic<bool> stop { false };
    std::thread sender ([&]
    {
        for (int i = 0; i < 400 && ! stop; ++i)
        {
            ks6.sendToProgram (Bytes { 0x90, 0x40, 0x40 });
            std::this_thread::sleep_for (std::chrono::microseconds (100));
        }
    });
    pumpMessages (5);
    mc.reset();          // stops the input first; queued monitor lines find no owner
    pumpMessages (30);
    stop = true;
    sender.join();
    EXPECT_FALSE (ks6.device->inputOpen());
}

TEST_F (DeviceLinkTest, TheAutomaticReadIsSilentAndALaterReadIsAnnounced)
{
    // Settings every MOTE control can show as they are, as the keyboard holds them
    // (commands 0 Stop .. 4 Record) and as the page's record holds them (1 .. 5).
    const std::map<std::string, int> keyboardSettings {
        { "keyboardChannel", 4 }, { "velocityCurve", 0 },
        { "joystick.x.number", 33 }, { "joystick.x.pitch", 0 }, { "joystick.x.channel", 2 },
        { "joystick.y.number", 71 }, { "joystick.y.channel", 3 },
        { "play.mode", 1 }, { "play.number", 40 }, { "play.command", 2 }, { "play.channel", 5 }, { "play.toggle", 0 },
        { "stop.mode", 0 }, { "stop.number", 50 }, { "stop.command", 0 }, { "stop.channel", 6 }, { "stop.toggle", 1 },
        { "record.mode", 1 }, { "record.number", 60 }, { "record.command", 4 }, { "record.channel", 7 }, { "record.toggle", 0 },
    };
    const Bytes values { 4, 0, 33, 0, 2, 71, 3, 1, 40, 3, 5, 0, 0, 50, 1, 6, 1, 1, 60, 5, 7, 0 };

    SimulatedKeyboard mote (platform.midi, Model::mote);
    for (auto& [name, value] : keyboardSettings)
        mote.setSetting (name, value);
    mote.plug();
    pollUntilHandshake (mote);
    waitForTheAutomaticRead (mote);

    ASSERT_NE (mc->motePage, nullptr);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 8);
    EXPECT_EQ (mc->readNotifyState, 2);
    auto announced = [&]
    {
        return (int) std::count_if (platform.alerts.notices.begin(), platform.alerts.notices.end(),
                                    [] (auto& n) { return n.message == "Read from device successfully"; });
    };
    EXPECT_EQ (announced(), 0);
    EXPECT_EQ (Bytes (mc->motePage->settingsRecord.bytes.begin(), mc->motePage->settingsRecord.bytes.end()), values);

    // A dump of a family whose page does not exist changes nothing and shows nothing:
    // the KSR dump, its header and 96 data bytes.
    Bytes ksrDump { 0xF0, 0, 0, 0x5B, 2, 0x51, 0x58, 1, 0, 0x42, 0x6D, 0 };
    ksrDump.resize (12 + 96, 0);
    ksrDump.push_back (0xF7);
    mote.sendToProgram (ksrDump);
    pumpMessages (50);
    EXPECT_EQ (announced(), 0);

    // The user's read is announced.
    mc->readButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return mote.readsReceived() > 1; }));
    ASSERT_TRUE (pumpUntil ([&] { return announced() == 1; }));
}
