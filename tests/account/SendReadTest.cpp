// The send and read commands: their rules, then the main component with simulated
// keyboards on the fake MIDI ports.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/SimulatedKeyboard.h"
#include "fakes/TestPlatform.h"
#include "presets/SendReadRules.h"
#include "resources/Language.h"

#include <gtest/gtest.h>

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using SendRead::Step;
using Bytes = std::vector<uint8_t>;

namespace
{
const juce::String firmwareTooOld = "The firmware version is too old. Please upgrade to the latest firmware";

// Builds a SendRead::DeviceState from positional arguments in the order model text, output open,
// firmware version, preset modified, preset row selected, read-notify state; left out, the last
// three mean an unmodified preset, no selected row and read-notify state 0.
SendRead::DeviceState state (const char* model, bool output, const char* version, bool modified = false,
                             bool rowSelected = false, int readNotify = 0)
{
    SendRead::DeviceState s;
    s.modelText = model;
    s.outputOpen = output;
    s.firmwareVersion = version;
    s.presetModified = modified;
    s.presetRowSelected = rowSelected;
    s.readNotifyState = readNotify;
    return s;
}
} // namespace

TEST (SendReadRules, VersionComparison)
{
    struct Case
    {
        const char *a, *b;
        bool lower;
    };
    const Case cases[] = {
        { "0.1.0.6", "0.1.0.7", true }, { "0.1.0.7", "0.1.0.7", false }, { "0.1.1", "0.1.0.7", false },
        { "1.0.3.9", "1.0.4", true },   { "1.0.4.0", "1.0.4", false },   { "1.0.10.0", "1.0.4", false },
        { "", "0.1.0.7", true },        { "", "", false },               { "2", "1.9.9", false },
    };
    // Both versions go into the failure message, so a failing case names itself.
    for (auto& c : cases)
        EXPECT_EQ (SendRead::isVersionLower (c.a, c.b), c.lower) << c.a << " < " << c.b;
}

TEST (SendReadRules, SendGatesAndTheQuestion)
{
    struct Case
    {
        SendRead::DeviceState s;
        Step step;
    };
    const Case cases[] = {
        { state ("Lumo Series", true, "0.1.0.6"), Step::lumoFirmwareNotice },
        { state ("Lumo Series", true, "0.1.0.7"), Step::go },
        { state ("Lumo Series", false, "0.1.0.6"), Step::go },   // the sender reports the missing output
        { state ("Lumo Series", true, "0.1.0.7", true, true), Step::askModifiedPreset },
        { state ("Orvex", true, "1.0.3.9"), Step::orvexFirmwareNotice },
        { state ("Orvex", true, "1.0.4.0"), Step::go },
        { state ("Orvex", true, "1.0.10.0"), Step::go },          // not "the fifth character"
        { state ("Orvex", true, ""), Step::waitForFirmwareVersion },
        { state ("Orvex", false, ""), Step::go },
        { state ("MOTE", true, "1.0.0.0", true, true), Step::askModifiedPreset },
        { state ("MOTE", true, "1.0.0.0", true, false), Step::go },
        { state ("MOTE", true, "1.0.0.0", false, true), Step::go },
        { state ("", false, ""), Step::go },
    };
    for (auto& c : cases)
        EXPECT_EQ (SendRead::decideSend (c.s), c.step) << c.s.modelText << " " << c.s.firmwareVersion;
}

// The read rules differ from the send rules: the Lumo firmware notice stops only read-notify state
// 1, while states 0 and 2 go on; the Orvex gate holds for every state; and a modified preset with
// a selected row never raises a question.
TEST (SendReadRules, ReadGates)
{
    struct Case
    {
        SendRead::DeviceState s;
        Step step;
    };
    const Case cases[] = {
        { state ("Lumo Series", true, "0.1.0.6", false, false, 1), Step::lumoFirmwareNotice },
        { state ("Lumo Series", true, "0.1.0.6", false, false, 2), Step::go },   // the user's own read
        { state ("Lumo Series", true, "0.1.0.6", false, false, 0), Step::go },
        { state ("Orvex", true, "1.0.3.2", false, false, 2), Step::orvexFirmwareNotice },
        { state ("Orvex", true, "1.0.4.0", false, false, 1), Step::go },
        { state ("Orvex", true, "", false, false, 1), Step::waitForFirmwareVersion },
        { state ("MOTE", true, "", true, true, 0), Step::go },   // a read never asks
    };
    for (auto& c : cases)
        EXPECT_EQ (SendRead::decideRead (c.s), c.step) << c.s.modelText << " " << c.s.firmwareVersion;
}

// The family comes from both the model text and the port name, as the cases show: "MOTE " with a
// trailing space is mote and "MOTE+" is moteTwo; "Lumo Series" stays lumo on an Orvex port; an
// empty model falls back to the port, where "Orvex 6" matches and "Orvex 5" gives none; and a
// Haldor model on an "ORVXI" port counts as orvex.
TEST (SendReadRules, ReadRequestFamily)
{
    using SysEx::Family;
    struct Case
    {
        const char *model, *port;
        Family family;
    };
    const Case cases[] = {
        { "KS8H", "", Family::ksr },           { "MOTE ", "", Family::mote },
        { "MOTE+", "", Family::moteTwo },      { "Lumo Series", "Orvex 6 MIDI In", Family::lumo },
        { "", "Orvex 6 MIDI In", Family::orvex }, { "Haldor", "ORVXI", Family::orvex },
        { "Haldor", "Haldor 6 IN1", Family::haldor }, { "", "Orvex 6", Family::orvex },
        { "", "Orvex 5", Family::none },       { "Orvex", "", Family::orvex },
    };
    for (auto& c : cases)
        EXPECT_EQ (SendRead::readFamily (c.model, c.port), c.family) << c.model << " / " << c.port;

    // The product id is the second argument, so the same family gives a different request for
    // another id, as 2b49 and 2b66 show in the next test.
    EXPECT_EQ (SysEx::readRequest (SendRead::readFamily ("", "Orvex 6 MIDI In"), "2b66"),
               (Bytes { 0xF0, 0x66, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 }));
}

// Each family gets its own request bytes; no family gives an empty request, both for empty input
// and for an unknown model on a Plexa port, so a Plexa is found only by its model text.
TEST (SendReadRules, ReadRequestOfEveryModel)
{
    struct Case
    {
        const char *model, *port, *productId;
        Bytes request;
    };
    const Case cases[] = {
        { "Plexa 49", "", "", { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x02, 0x00, 0x00, 0xF7 } },
        { "Plexa 25", "", "", { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x02, 0x00, 0x00, 0xF7 } },
        { "KS8H", "", "", { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x51, 0x58, 0x01, 0x00, 0x02, 0x00, 0x00, 0xF7 } },
        { "MOTE ", "", "", { 0xF0, 0x21, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 } },
        { "MOTE+", "", "", { 0xF0, 0x23, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 } },
        { "Lumo Series", "", "", { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x00, 0x00, 0x00, 0xF7 } },
        { "Orvex", "", "2b49", { 0xF0, 0x68, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 } },
        { "", "Orvex 6 MIDI In", "2b66", { 0xF0, 0x66, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 } },
        { "Haldor", "", "2b57", { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xF7 } },
        { "", "", "", {} },
        { "Nothing", "Plexa 49", "", {} },
    };
    for (auto& c : cases)
        EXPECT_EQ (SysEx::readRequest (SendRead::readFamily (c.model, c.port), c.productId), c.request) << c.model;
}

namespace
{
// A preset list with rows, so that a row can be selected before the real list exists.
struct RowsModel final : juce::ListBoxModel
{
    // Four empty rows are enough for selectRow (0) to succeed; nothing is painted because the
    // tests never draw the list.
    int getNumRows() override { return 4; }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
};
} // namespace

// Each test builds a fresh MainComponent with its timer stopped, so the tests decide when ports
// are polled and how long posted messages get to run.
class SendReadCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();   // the tests run the port poll themselves
        // Gives messages posted during construction time to run before the test starts.
        pumpMessages (20);
    }

    void TearDown() override
    {
        // Hands the list box back to mc itself, undoing any selectPresetRow, before mc is
        // destroyed.
        mc->sourceListBox.setModel (mc.get());
        mc.reset();
        // Lets messages still queued run while platform is still alive.
        pumpMessages (10);
    }

    void poll (int settleMs = 150)
    {
        // Runs the port poll by hand, since SetUp stopped the timer, then gives replies settleMs
        // milliseconds to arrive (150 by default).
        mc->timerCallback();
        pumpMessages (settleMs);
    }

    // Plugs the keyboard in and waits for its model; selectId selects the model by
    // hand where the keyboard's own answers do not (yet) select it.
    void connect (SimulatedKeyboard& keyboard, const juce::String& modelText, int selectId = 0)
    {
        keyboard.plug();
        poll();
        // The selector is set by hand only when an id is given and the keyboard's answers have not
        // already chosen the right model.
        if (selectId != 0 && mc->modelSelector.getText() != modelText)
        {
            mc->modelSelector.setSelectedId (selectId, juce::sendNotificationSync);
            pumpMessages (50);
        }
        // Ready means both that the selector shows the expected model text and that an output port
        // is open, waited for up to 3 seconds.
        const bool ready = pumpUntil ([&] { return mc->modelSelector.getText() == modelText && mc->midiOutput != nullptr; }, 3000);
        // On a timeout the SysEx the keyboard did receive is printed as hex, to show how far the
        // handshake got.
        if (! ready)
            for (auto& m : keyboard.receivedSysEx())
                std::cerr << juce::String::toHexString (m.data(), (int) m.size()) << "\n";
        ASSERT_TRUE (ready) << mc->modelSelector.getText() << " matched " << mc->matchedInputIndex;
        // The handshake (it starts with the identity request) and the automatic read it
        // posts have gone out before the test starts counting.
        ASSERT_TRUE (pumpUntil ([&] { return ! keyboard.receivedSysEx().empty(); }, 15000));
        // Runs the automatic read that the handshake posted, so none of its traffic lands in the
        // test's counts.
        ASSERT_TRUE (pumpPostedMessages());
        pumpMessages (100);
        // Flushing before clearing makes sure nothing still in transit is counted later; the
        // alerts are cleared too, so each test sees only its own notices and questions.
        keyboard.flush();
        keyboard.clearReceived();
        platform.alerts.notices.clear();
        platform.alerts.questions.clear();
    }

    // Puts the four-row RowsModel in place and refreshes the list so row 0 exists; a selected row
    // is one of the two conditions for the modified-preset question.
    void selectPresetRow()
    {
        mc->sourceListBox.setModel (&rows);
        mc->sourceListBox.updateContent();
        mc->sourceListBox.selectRow (0);
        ASSERT_EQ (mc->sourceListBox.getSelectedRow(), 0);
    }

    // A click is posted, as the mouse gives it: it has been handled once the posted messages have run.
    void click (juce::Button& b, int settleMs = 50)
    {
        // triggerClick only posts the click; pumpPostedMessages returns true once it has run, and
        // settleMs then gives the MIDI traffic time.
        b.triggerClick();
        EXPECT_TRUE (pumpPostedMessages()) << "the click was not handled: " << b.getName();
        pumpMessages (settleMs);
    }

    // Declared before mc, so the platform is built before the component and outlives it.
    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
    RowsModel rows;
};

TEST_F (SendReadCommands, MoteSendsItsRecordAndReadsItBack)
{
    // The keyboard's settings come into the page with the automatic read, and the send
    // writes them back: channel 2, joystick Y number 9, the Play command Fast Forward (2).
    SimulatedKeyboard mote (platform.midi, Model::mote);
    mote.setSetting ("keyboardChannel", 2);
    mote.setSetting ("joystick.y.number", 9);
    mote.setSetting ("play.command", 2);
    connect (mote, "MOTE");
    ASSERT_NE (mc->motePage, nullptr);
    // The keyboard channel set on the simulated keyboard reaches the page's record byte 0 only
    // through the automatic read, so waiting for 2 proves that read arrived.
    ASSERT_TRUE (pumpUntil ([&] { return mc->motePage->settingsRecord[0] == 2; }, 3000));
    pumpMessages (100);

    click (mc->sendButton);
    mote.flush();
    auto sent = mote.receivedSysEx();
    // Exactly one SysEx: the whole record goes out as one write block.
    ASSERT_EQ (sent.size(), 1u);
    // The MOTE write block: header, channel and curve, 74 unused bytes, the joystick, then
    // Play, Stop and Record (mode, number, command - 1, channel, toggle).
    Bytes expected { 0xF0, 0x21, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00, 2, 0 };
    // The block is 10 header bytes, 74 zeros and a 21-byte tail, 105 bytes in all.
    expected.insert (expected.end(), 74, 0x00);
    // The tail is four groups of five, one for the joystick and one each for Play, Stop and
    // Record, closed by 0xF7; the 9 is the joystick Y number set above.
    const Bytes tail { 0, 0, 0, 9, 0,  0, 0, 2, 0, 0,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  0xF7 };
    expected.insert (expected.end(), tail.begin(), tail.end());
    EXPECT_EQ (sent[0], expected);
    // No row is selected here, so even a modified preset would not raise the question.
    EXPECT_TRUE (platform.alerts.questions.empty());

    mote.clearReceived();
    // The read count is compared with its earlier value, because connect's automatic read has
    // already been counted.
    const auto readsBefore = mote.readsReceived();
    click (mc->readButton, 150);
    mote.flush();
    sent = mote.receivedSysEx();
    ASSERT_GE (sent.size(), 1u);
    // The same MOTE request as in the ReadRequestOfEveryModel table.
    EXPECT_EQ (sent[0], (Bytes { 0xF0, 0x21, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 }));
    EXPECT_EQ (mote.readsReceived(), readsBefore + 1);
    // A read leaves the cloud save button disabled.
    EXPECT_FALSE (mc->cloudSaveButton.isEnabled());
}

TEST_F (SendReadCommands, ReadWithoutAnOutputWarnsAndDeselects)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    connect (mote, "MOTE");
    selectPresetRow();
    // Enabled first, so the test can see the failed read turn it off.
    mc->cloudSaveButton.setEnabled (true);
    // Drops the output while the selector still shows MOTE, so the read meets a model but no port.
    mc->midiOutput.reset();

    click (mc->readButton);
    // A failed read also clears the preset row selection.
    EXPECT_EQ (mc->sourceListBox.getSelectedRow(), -1);
    EXPECT_FALSE (mc->cloudSaveButton.isEnabled());
    ASSERT_EQ (platform.alerts.notices.size(), 1u);
    EXPECT_EQ (platform.alerts.notices[0].message, "Cannot read from device, please check the connectivity of your device");
    EXPECT_EQ (platform.alerts.notices[0].button, "OK");
    EXPECT_TRUE (mote.receivedSysEx().empty());
}

TEST_F (SendReadCommands, AModifiedPresetIsSentOnlyWhenConfirmed)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    connect (mote, "MOTE");
    selectPresetRow();
    // Changing byte 0 and zeroing the reference copy makes the record differ from it, so
    // isPresetModified reports true.
    mc->motePage->settingsRecord[0] = 5;
    mc->moteReferenceCopy.fill (0);
    ASSERT_TRUE (mc->isPresetModified());

    // Cancel (or Escape): nothing.
    click (mc->sendButton);
    ASSERT_EQ (platform.alerts.questions.size(), 1u);
    EXPECT_EQ (platform.alerts.questions[0].title, "Modified Preset");
    EXPECT_EQ (platform.alerts.questions[0].message, "The current preset has been modified, do you want to send it to the device?");
    EXPECT_EQ (platform.alerts.questions[0].okText, "Send");
    EXPECT_EQ (platform.alerts.questions[0].cancelText, "Cancel");
    EXPECT_TRUE (mote.receivedSysEx().empty());   // the handler only asked
    // A "no" answer sends nothing afterwards either.
    platform.alerts.answer (false);
    pumpMessages (20);
    mote.flush();
    EXPECT_TRUE (mote.receivedSysEx().empty());

    // Send: exactly one record.
    click (mc->sendButton);
    // Answering yes sends the record exactly once.
    platform.alerts.answer (true);
    pumpMessages (20);
    mote.flush();
    EXPECT_EQ (mote.receivedSysEx().size(), 1u);

    // Not modified any more after a preset load: sent at once.
    mote.clearReceived();
    // Copying the record into the reference copy makes the preset unmodified again, so the next
    // send goes out without a new question.
    std::copy (mc->motePage->settingsRecord.bytes.begin(), mc->motePage->settingsRecord.bytes.end(),
               mc->moteReferenceCopy.begin());
    const auto asked = platform.alerts.questions.size();
    click (mc->sendButton);
    mote.flush();
    EXPECT_EQ (platform.alerts.questions.size(), asked);
    EXPECT_EQ (mote.receivedSysEx().size(), 1u);
}

TEST_F (SendReadCommands, AnAnswerAfterTheModelChangedSendsNothing)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    connect (mote, "MOTE");
    selectPresetRow();
    mc->motePage->settingsRecord[0] = 5;

    // The model changes while the question is open.
    click (mc->sendButton);
    ASSERT_EQ (platform.alerts.questions.size(), 1u);
    // Id 9 is MOTE+; the question was asked for MOTE, so the late "yes" must not send.
    mc->modelSelector.setSelectedId (9, juce::sendNotificationSync);   // MOTE+
    pumpMessages (50);
    ASSERT_TRUE (platform.alerts.answer (true));
    pumpMessages (50);
    mote.flush();
    EXPECT_TRUE (mote.receivedSysEx().empty());

    // The keyboard is unplugged and plugged in again while the question is open.
    mc->modelSelector.setSelectedId (8, juce::sendNotificationSync);
    pumpMessages (50);
    selectPresetRow();
    mc->motePage->settingsRecord[0] = 5;
    click (mc->sendButton);
    // Only one question is open, so the answered one from the first part was removed.
    ASSERT_EQ (platform.alerts.questions.size(), 1u);   // answered questions are gone
    const auto readsBefore = mote.readsReceived();
    mote.unplug();
    poll();
    mote.plug();
    poll();
    // The new connection's handshake and automatic read are over before the answer comes.
    ASSERT_TRUE (pumpUntil ([&] { return mc->midiOutput != nullptr && mote.readsReceived() > readsBefore && mc->readNotifyState == 2; }, 15000))
        << "reads " << mote.readsReceived() << ", read state " << mc->readNotifyState;
    mote.flush();
    ASSERT_TRUE (pumpPostedMessages());
    mote.clearReceived();
    // The question belongs to the old connection, so answering yes after the reconnect sends
    // nothing.
    ASSERT_TRUE (platform.alerts.answer (true));
    pumpMessages (50);
    mote.flush();
    EXPECT_TRUE (mote.receivedSysEx().empty());
}

TEST_F (SendReadCommands, OrvexFirmwareGateComparesVersions)
{
    struct Case
    {
        const char* version;
        bool passes;
    };
    // The loop runs once below the 1.0.4 gate and once above it with a two-digit part, each with
    // its own keyboard.
    for (auto c : { Case { "1.0.3.9", false }, Case { "1.0.10.0", true } })
    {
        SimulatedKeyboard::Options options;
        options.firmwareVersion = c.version;
        SimulatedKeyboard orvex (platform.midi, Model::orvex6, options);
        // Id 10 selects Orvex by hand, since the keyboard's answers alone may not select it.
        connect (orvex, "Orvex", 10);
        // The version set in the options arrives through the identity reply.
        ASSERT_EQ (mc->deviceFirmwareVersion, c.version);
        // The command that passes the gate reaches the record sender, which clears the
        // velocity dialog's send flags and puts the page's record on the wire; one held
        // back leaves them set and sends nothing.
        mc->velocityDialogSendFlags[0] = mc->velocityDialogSendFlags[1] = 1;
        click (mc->sendButton);
        orvex.flush();
        EXPECT_EQ (mc->velocityDialogSendFlags[0], c.passes ? 0 : 1) << c.version;
        EXPECT_EQ (mc->velocityDialogSendFlags[1], c.passes ? 0 : 1) << c.version;
        // A passing send writes once, a held-back one never.
        EXPECT_EQ (orvex.writesReceived(), c.passes ? 1 : 0) << c.version;
        if (! c.passes)
        {
            ASSERT_EQ (platform.alerts.notices.size(), 1u);
            EXPECT_EQ (platform.alerts.notices[0].title, firmwareTooOld);
            EXPECT_EQ (platform.alerts.notices[0].button, "OK");

            // The read is held back as well.
            click (mc->readButton);
            orvex.flush();
            EXPECT_TRUE (orvex.receivedSysEx().empty());
            // The held-back read adds a second firmware notice to the first.
            EXPECT_EQ (platform.alerts.notices.size(), 2u);
        }
        else
        {
            // Only the keyboard's acknowledgement of the write, no firmware notice.
            ASSERT_TRUE (pumpUntil ([&] { return ! platform.alerts.notices.empty(); }, 2000));
            ASSERT_EQ (platform.alerts.notices.size(), 1u);
            EXPECT_EQ (platform.alerts.notices[0].title, "Data has been sent to device successfully");
            orvex.clearReceived();
            click (mc->readButton);
            orvex.flush();
            ASSERT_GE (orvex.receivedSysEx().size(), 1u);
            // The read request for this port matches the 2b66 row of the request table.
            EXPECT_EQ (orvex.receivedSysEx()[0], (Bytes { 0xF0, 0x66, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 }));
        }
        // Unplugging and polling ends the connection, so the next loop's keyboard connects fresh.
        orvex.unplug();
        poll();
    }
}

TEST_F (SendReadCommands, AnUnknownOrvexVersionWaitsForTheIdentityReply)
{
    SimulatedKeyboard orvex (platform.midi, Model::orvex6);
    connect (orvex, "Orvex", 10);
    // A send that goes on shows by reaching the record sender, which clears the velocity
    // dialog's send flags (and puts the page's record on the wire).
    auto senderReached = [&] { return mc->velocityDialogSendFlags[0] == 0 && mc->velocityDialogSendFlags[1] == 0; };
    auto armSenderFlags = [&] { mc->velocityDialogSendFlags[0] = mc->velocityDialogSendFlags[1] = 1; };

    // The reply arrives while the command waits: the command goes on.
    mc->deviceFirmwareVersion = {};
    armSenderFlags();
    // After 250 ms the send is still waiting: nothing on the wire, no flags cleared, no notice.
    click (mc->sendButton, 250);
    orvex.flush();
    EXPECT_TRUE (orvex.receivedSysEx().empty());
    EXPECT_FALSE (senderReached()) << "still waiting";
    EXPECT_TRUE (platform.alerts.notices.empty());
    // Setting the version stands in for the identity reply arriving while the command waits.
    mc->deviceFirmwareVersion = "1.0.4.0";
    pumpMessages (200);
    orvex.flush();
    EXPECT_TRUE (senderReached());
    EXPECT_EQ (orvex.writesReceived(), 1);
    ASSERT_TRUE (pumpUntil ([&] { return ! platform.alerts.notices.empty(); }, 2000));
    ASSERT_EQ (platform.alerts.notices.size(), 1u) << "no firmware notice";
    EXPECT_EQ (platform.alerts.notices[0].title, "Data has been sent to device successfully");
    platform.alerts.notices.clear();

    // No reply at all: after the wait the keyboard counts as too old.
    orvex.clearReceived();
    mc->deviceFirmwareVersion = {};
    armSenderFlags();
    click (mc->sendButton);
    EXPECT_TRUE (pumpUntil ([&] { return ! platform.alerts.notices.empty(); }, 4000));
    orvex.flush();
    EXPECT_TRUE (orvex.receivedSysEx().empty());
    EXPECT_FALSE (senderReached());
    ASSERT_FALSE (platform.alerts.notices.empty());
    EXPECT_EQ (platform.alerts.notices[0].title, firmwareTooOld);

    // The model changes during the wait: the command is dropped.
    platform.alerts.notices.clear();
    armSenderFlags();
    click (mc->sendButton, 150);
    // Switching models while the send waits drops the command, even though a passing version
    // arrives right after.
    mc->modelSelector.setSelectedId (8, juce::sendNotificationSync);
    mc->deviceFirmwareVersion = "1.0.4.0";
    pumpMessages (300);
    orvex.flush();
    EXPECT_TRUE (orvex.receivedSysEx().empty());
    EXPECT_FALSE (senderReached());
    EXPECT_TRUE (platform.alerts.notices.empty());
}

TEST_F (SendReadCommands, OldLumoFirmwareStopsTheSend)
{
    SimulatedKeyboard::Options old;
    old.firmwareVersion = "0.1.0.6";
    SimulatedKeyboard lumo (platform.midi, Model::lumo, old);
    connect (lumo, "Lumo Series");

    click (mc->sendButton);
    ASSERT_EQ (platform.alerts.questions.size(), 1u);
    EXPECT_EQ (platform.alerts.questions[0].title, firmwareTooOld);
    EXPECT_EQ (platform.alerts.questions[0].okText, "OK");
    EXPECT_EQ (platform.alerts.questions[0].cancelText, "Cancel");
    platform.alerts.answer (true);
    pumpMessages (20);
    lumo.flush();
    EXPECT_TRUE (lumo.receivedSysEx().empty());

    // The user's own read goes out even so.
    mc->readNotifyState = 2;
    click (mc->readButton);
    lumo.flush();
    ASSERT_GE (lumo.receivedSysEx().size(), 1u);
    EXPECT_EQ (lumo.receivedSysEx()[0], (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x00, 0x00, 0x00, 0xF7 }));
}

// The modified-preset question is Chinese on a Chinese screen, its buttons included.
TEST_F (SendReadCommands, TheModifiedPresetQuestionIsAskedInChinese)
{
    // Loads the Chinese translations for this test alone; Language::reset at the end brings
    // English back for later tests.
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    SimulatedKeyboard mote (platform.midi, Model::mote);
    connect (mote, "MOTE");
    selectPresetRow();
    mc->motePage->settingsRecord[0] = 5;

    click (mc->sendButton);
    ASSERT_EQ (platform.alerts.questions.size(), 1u);
    EXPECT_EQ (platform.alerts.questions[0].okText, juce::String::fromUTF8 ("发送"));
    EXPECT_EQ (platform.alerts.questions[0].cancelText, juce::String::fromUTF8 ("取消"));
    EXPECT_EQ (platform.alerts.questions[0].title, juce::String::fromUTF8 ("预设已修改"));
    EXPECT_EQ (platform.alerts.questions[0].message, juce::String::fromUTF8 ("当前预设已修改，是否发送到设备？"));
    Language::reset();
}

TEST_F (SendReadCommands, WithoutAModelNothingIsReadOrSent)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    connect (mote, "MOTE");
    // Id 0 clears the model while the keyboard stays connected.
    mc->modelSelector.setSelectedId (0, juce::sendNotificationSync);
    pumpMessages (50);
    mote.flush();
    mote.clearReceived();
    platform.alerts.notices.clear();

    ASSERT_NE (mc->midiOutput, nullptr) << "the keyboard stays connected without a model";
    click (mc->readButton);
    click (mc->sendButton);
    mote.flush();
    EXPECT_TRUE (mote.receivedSysEx().empty());
    EXPECT_TRUE (platform.alerts.questions.empty());
    // Neither ends silently: each says why nothing went out.
    ASSERT_EQ (platform.alerts.notices.size(), 2u);
    // The read notice comes first because the read was clicked first.
    EXPECT_EQ (platform.alerts.notices[0].message, "Cannot read from device, please choose the model of your device first");
    EXPECT_EQ (platform.alerts.notices[1].message, "Send failed, please choose the model of your device first");
    for (auto& n : platform.alerts.notices)
        EXPECT_EQ (n.button, "OK");
}

TEST_F (SendReadCommands, AModelWhosePageIsNotShownSendsNothingAndSaysWhy)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    connect (mote, "MOTE");
    // The model list shows Plexa 49 while its page was never made.
    mc->modelSelector.setSelectedId (1, juce::dontSendNotification);
    ASSERT_EQ (mc->px49Page, nullptr);

    click (mc->sendButton);
    mote.flush();
    EXPECT_TRUE (mote.receivedSysEx().empty());
    ASSERT_EQ (platform.alerts.notices.size(), 1u);
    EXPECT_EQ (platform.alerts.notices[0].message, "Send failed, the page of this model has no settings to send");
}

// Without connect no model is chosen, so the send gives the translated "choose the model" reason;
// TRANS checks the other reasons against the same table.
TEST_F (SendReadCommands, TheReasonsAreShownInChinese)
{
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    click (mc->sendButton);
    ASSERT_EQ (platform.alerts.notices.size(), 1u);
    EXPECT_EQ (platform.alerts.notices[0].message, juce::String::fromUTF8 ("发送失败，请先选择设备型号"));
    EXPECT_EQ (platform.alerts.notices[0].button, juce::String::fromUTF8 ("确定"));
    EXPECT_EQ (TRANS ("Send failed, the page of this model has no settings to send"),
               juce::String::fromUTF8 ("发送失败，此型号的页面没有可发送的设置"));
    EXPECT_EQ (TRANS ("Cannot read from device, please choose the model of your device first"),
               juce::String::fromUTF8 ("无法从设备读取，请先选择设备型号"));
    EXPECT_EQ (TRANS ("Cannot read from device, please check the connectivity of your device"),
               juce::String::fromUTF8 ("无法从设备读取，请检查设备连接"));
    Language::reset();
}
