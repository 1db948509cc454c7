// One edit from end to end with a simulated Plexa 49: plug in, the handshake selects
// "Plexa 49", the automatic read fills the page, values are changed through the
// page's own controls, send, the write block on the wire, the keyboard's settings,
// the acknowledgement's notice; and unplugging in the middle of it.
#include "pages/plexa49/PX49_MainControl.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's own settings, by the names of its byte map: the touch pad as
// "XY Pad", PLAY in MMC with code 4 ("Fast Forward"), STOP in CC on channel 9 as a
// toggle, RECORD in MMC with code 6 ("Record"), channel 5, scale 5 ("Blues").
const std::vector<std::pair<std::string, int>> keyboardSettings {
    { "touchPad.mode", 1 },          { "touchPad.x.number", 20 },  { "touchPad.x.channel", 2 },
    { "touchPad.y.number", 21 },     { "touchPad.y.channel", 3 },
    { "play.mode", 1 },              { "play.toggle", 0 },          { "play.number", 40 },
    { "play.channelOrCommand", 4 },
    { "stop.mode", 0 },              { "stop.toggle", 1 },          { "stop.number", 41 },
    { "stop.channelOrCommand", 9 },
    { "record.mode", 1 },            { "record.toggle", 0 },        { "record.number", 42 },
    { "record.channelOrCommand", 6 },
    { "knob1.number", 70 },          { "knob1.channel", 11 },       { "knob2.number", 71 },
    { "knob2.channel", 12 },         { "velocity", 0 },             { "keyboardChannel", 5 },
    { "scale", 5 },
};

// The page's record after the read: what the dump carries, the rest as a fresh page.
std::array<uint8_t, 60> recordAfterRead()
{
    std::array<uint8_t, 60> r {};
    const std::pair<int, uint8_t> bytes[] = {
        { 0, 1 },   { 1, 20 },  { 2, 2 },   { 3, 21 },  { 4, 3 },
        { 15, 2 },  { 16, 0 },  { 17, 40 }, { 18, 4 },  { 19, 4 },
        { 20, 1 },  { 21, 1 },  { 22, 41 }, { 23, 9 },  { 24, 1 },  // STOP's channel 9 is no command: "Stop"
        { 25, 2 },  { 26, 0 },  { 27, 42 }, { 28, 6 },  { 29, 6 },
        { 30, 70 }, { 31, 11 }, { 35, 71 }, { 36, 12 },
        { 45, 0 },  { 46, 5 },  { 47, 6 },  { 55, 1 },  { 56, 30 },
    };
    for (auto [at, value] : bytes)
        r[(size_t) at] = value;
    return r;
}

class Px49RoadTest : public MainWindowRoad<>
{
protected:
    void plugKeyboard (SimulatedKeyboard& keyboard)
    {
        giveSettings (keyboard, keyboardSettings);
        keyboard.plug();
        poll();
    }

    // The frames the keyboard receives for one press of Send, once its write has arrived
    // and the window has had the time to handle the answer.
    std::vector<Bytes> framesSentBy (SimulatedKeyboard& keyboard, const std::function<void()>& pressSend, int settleMs)
    {
        keyboard.clearReceived();
        const int writesBefore = keyboard.writesReceived();
        pressSend();
        EXPECT_TRUE (pumpUntil ([&] { return keyboard.writesReceived() > writesBefore; }, 3000)) << "the write arrives";
        keyboard.flush();
        pumpMessages (settleMs);
        return keyboard.receivedSysEx();
    }

    static void typeInto (juce::Label& label, const juce::String& text)
    {
        label.showEditor();
        auto* editor = label.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (text, false);
        label.hideEditor (false);
    }
};
} // namespace

TEST_F (Px49RoadTest, ReadEditSendAcknowledge)
{
    SimulatedKeyboard plexa (platform.midi, Model::plexa49);
    plugKeyboard (plexa);

    ASSERT_EQ (mc->modelSelector.getText(), "Plexa 49");
    ASSERT_NE (mc->px49Page, nullptr);
    auto& page = *mc->px49Page;

    // The automatic read brings the keyboard's settings into the page and its controls.
    const auto afterRead = recordAfterRead();
    ASSERT_TRUE (pumpUntil ([&] { return page.settingsRecord.bytes == afterRead; }, 3000))
        << "reads " << plexa.readsReceived() << " record "
        << juce::String::toHexString (page.settingsRecord.bytes.data(), 60) << "\n"
        << mc->midiMonitorLog.getText();
    pumpMessages (150);
    EXPECT_GE (plexa.readsReceived(), 1) << "the automatic read asked for the settings block";
    EXPECT_EQ (page.settingsRecord.bytes, afterRead) << "showing the record changed nothing";
    EXPECT_EQ (page.control ("Slider_PlayScale").valueLabel.getText(), "Fast Forward");
    EXPECT_EQ (page.control ("Slider_RecordScale").valueLabel.getText(), "Record");
    EXPECT_EQ (page.control ("keyboard_slider").valueLabel.getText(), "Blues");
    EXPECT_EQ (page.control ("Slider_StopChannel").valueLabel.getText(), "9");
    EXPECT_FALSE (page.transportButtons[1].modeSwitch.getToggleState());

    // Edits through the page's own controls: raise the scale with "+", put STOP into
    // MMC and choose "Rewind" (Stop, Play, Fast Forward, Rewind), type tempo 120.
    page.control ("keyboard_slider").plus.triggerClick();
    page.transportButtons[1].modeSwitch.triggerClick();
    pumpMessages (100);
    auto& stopCommand = page.control ("Slider_StopScale");
    ASSERT_TRUE (stopCommand.plus.isVisible());
    EXPECT_EQ (stopCommand.valueLabel.getText(), "Stop") << "a channel byte read as a command code shows Stop";
    for (int i = 0; i < 3; ++i)
    {
        stopCommand.plus.triggerClick();
        pumpMessages (60);
    }
    typeInto (page.Arp_slider_LSBCCText, "120");
    pumpMessages (100);

    auto edited = afterRead;
    edited[47] = 7;  // "Bebop"
    edited[20] = 2;  // STOP in MMC
    edited[24] = 5;  // "Rewind"
    edited[56] = 120;
    ASSERT_EQ (page.settingsRecord.bytes, edited);
    EXPECT_EQ (stopCommand.valueLabel.getText(), "Rewind");
    EXPECT_EQ (page.Arp_slider_LSBCCText.getText(), "120");

    // Send: exactly the Plexa 49 write block of the edited record goes out.
    const auto sent = framesSentBy (plexa, [&] { mc->sendButton.triggerClick(); }, 150);

    const Bytes expectedFrame {
        0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x01, 0x2C, 0x00,
        0x01, 0x00, 0x14, 0x02, 0x15, 0x03,        // touch pad: XY Pad, X 20/2, Y 21/3
        0x01, 0x00, 0x28, 0x04, 0x00, 0x00,        // PLAY: MMC, momentary, 40, command 4
        0x01, 0x01, 0x29, 0x05, 0x00, 0x00,        // STOP: MMC, toggle, 41, command 5 (Rewind)
        0x01, 0x00, 0x2A, 0x06, 0x00, 0x00,        // RECORD: MMC, momentary, 42, command 6
        0x46, 0x0B, 0x00, 0x00, 0x47, 0x0C, 0x00, 0x00, // K1 70/11, K2 71/12
        0x00, 0x05, 0x06,                          // velocity curve 0, channel 5, scale 6 (Bebop)
        0x00, 0x00, 0x00,
        0xF7 };
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front(), expectedFrame);

    // The keyboard's settings equal the page's keyboard bytes.
    const auto& r = page.settingsRecord;
    auto channelOrCommand = [&] (int modeByte) { return (int) r[(size_t) (r[(size_t) modeByte] == 2 ? modeByte + 4 : modeByte + 3)]; };
    const std::map<std::string, int> fromPage {
        { "touchPad.mode", r[0] },      { "touchPad.x.number", r[1] },   { "touchPad.x.channel", r[2] },
        { "touchPad.y.number", r[3] },  { "touchPad.y.channel", r[4] },
        { "play.mode", r[15] - 1 },     { "play.toggle", r[16] },        { "play.number", r[17] },
        { "play.channelOrCommand", channelOrCommand (15) },
        { "stop.mode", r[20] - 1 },     { "stop.toggle", r[21] },        { "stop.number", r[22] },
        { "stop.channelOrCommand", channelOrCommand (20) },
        { "record.mode", r[25] - 1 },   { "record.toggle", r[26] },      { "record.number", r[27] },
        { "record.channelOrCommand", channelOrCommand (25) },
        { "knob1.number", r[30] },      { "knob1.channel", r[31] },      { "knob2.number", r[35] },
        { "knob2.channel", r[36] },     { "velocity", r[45] },           { "keyboardChannel", r[46] },
        { "scale", r[47] - 1 },
    };
    EXPECT_EQ (plexa.settings(), fromPage);
    EXPECT_EQ (plexa.setting ("stop.channelOrCommand"), 5);
    EXPECT_TRUE (pumpUntil ([&] { return noticeShown ("Data has been sent to device successfully"); }, 2000));
    EXPECT_EQ (page.settingsRecord.bytes, edited) << "the acknowledgement changes nothing";
}

TEST_F (Px49RoadTest, ACommandCodeThePageDoesNotKnowIsSentAsTheStopItShows)
{
    // STOP is in CC on channel 9: the read brings 9 into the command byte as well.
    SimulatedKeyboard plexa (platform.midi, Model::plexa49);
    plugKeyboard (plexa);
    ASSERT_NE (mc->px49Page, nullptr);
    auto& page = *mc->px49Page;
    ASSERT_TRUE (pumpUntil ([&] { return page.settingsRecord[22] == 41; }, 3000));
    pumpMessages (150);
    showWindow();

    // The user puts STOP into MMC: its command shows "Stop", and Send writes Stop's code.
    clickInWindow (page.transportButtons[1].modeSwitch);
    ASSERT_TRUE (page.transportButtons[1].modeSwitch.getToggleState());
    EXPECT_EQ (page.control ("Slider_StopScale").valueLabel.getText(), "Stop");

    const auto sent = framesSentBy (plexa, [&] { clickInWindow (mc->sendButton); }, 100);

    const Bytes expectedFrame {
        0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x01, 0x2C, 0x00,
        0x01, 0x00, 0x14, 0x02, 0x15, 0x03,        // touch pad: XY Pad, X 20/2, Y 21/3
        0x01, 0x00, 0x28, 0x04, 0x00, 0x00,        // PLAY: MMC, momentary, 40, command 4
        0x01, 0x01, 0x29, 0x01, 0x00, 0x00,        // STOP: MMC, toggle, 41, command 1 (Stop, as shown)
        0x01, 0x00, 0x2A, 0x06, 0x00, 0x00,        // RECORD: MMC, momentary, 42, command 6
        0x46, 0x0B, 0x00, 0x00, 0x47, 0x0C, 0x00, 0x00, // K1 70/11, K2 71/12
        0x00, 0x05, 0x05,                          // velocity curve 0, channel 5, scale 5 (Blues)
        0x00, 0x00, 0x00,
        0xF7 };
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front(), expectedFrame);
    EXPECT_EQ (plexa.setting ("stop.channelOrCommand"), 1);
    EXPECT_EQ (page.control ("Slider_StopScale").valueLabel.getText(), "Stop");
}

TEST_F (Px49RoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard plexa (platform.midi, Model::plexa49);
    plugKeyboard (plexa);
    ASSERT_NE (mc->px49Page, nullptr);
    auto* page = mc->px49Page.get();
    const auto afterRead = recordAfterRead();
    ASSERT_TRUE (pumpUntil ([&] { return page->settingsRecord.bytes == afterRead; }, 3000));

    // An edit whose notification is still pending when the keyboard goes away.
    page->control ("keyboard_slider_ch").plus.triggerClick(); // 5 -> 6
    plexa.unplug();
    pumpMessages (150);

    auto expected = afterRead;
    expected[46] = 6;
    ASSERT_EQ (mc->px49Page.get(), page);
    EXPECT_EQ (page->settingsRecord.bytes, expected);
    EXPECT_EQ (page->control ("keyboard_slider_ch").valueLabel.getText(), "6");

    // Send reaches nothing: no success notice, the page and its record stay.
    mc->sendButton.triggerClick();
    pumpMessages (200);
    ASSERT_EQ (mc->px49Page.get(), page);
    EXPECT_EQ (page->settingsRecord.bytes, expected);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // The next poll notices the unplug and clears the model; nothing crashes.
    page->control ("Slider_K1CC").plus.triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Plugged in again, the road opens anew with the keyboard's settings.
    plexa.plug();
    poll();
    ASSERT_NE (mc->px49Page, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return mc->px49Page->settingsRecord.bytes == afterRead; }, 3000));
}

TEST_F (Px49RoadTest, WindowScreenshots)
{
    for (bool chinese : { false, true })
    {
        ASSERT_TRUE (reopenWindow (chinese));

        SimulatedKeyboard plexa (platform.midi, Model::plexa49);
        plugKeyboard (plexa);
        ASSERT_NE (mc->px49Page, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return mc->px49Page->settingsRecord.bytes == recordAfterRead(); }, 3000));

        // Each section, its lit frame on the page and its place on the device picture (the
        // arpeggiator has none there).
        auto& page = *mc->px49Page;
        using S = Px49Rules::Section;
        const std::pair<S, ShownSection> sections[] = {
            { S::arpeggiator, { "arpeggio", page.keyboard_bg_on2, "px49_arp_frame_on", nullptr } },
            { S::keyboard, { "keyboard", page.keyboard_bg_on, "px49_keyboard_frame_on", &mc->KeyboardLine } },
            { S::transport, { "transport", page.transport_bg_on, "px49_transport_frame_on", &mc->TranspRightLine } },
            { S::knobs, { "knobs", page.knobs_bg_on, "px49_knobs_frame_on", &mc->KnobsLine } },
            { S::touchPad, { "touchpad", page.touchpad_bg_on, "px49_touchpad_frame_on", &mc->TouchLine } },
        };
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            LitSections lit;
            for (auto& [section, shown] : sections)
            {
                mc->px49Page->selectSection (section);
                // The arpeggiator lies right of the view's first screen: scroll to it.
                mc->pedalViewPX49.setViewPosition (section == S::arpeggiator ? 10000 : 0, 0);
                const auto at = juce::String (size.x) + "x" + juce::String (size.y) + (chinese ? "-zh" : "-en");
                shootSection (*mc, lit, shown, PictureNames::px49Keyboard, chinese, juce::String ("Plexa 49 ") + shown.name + " " + at,
                              juce::String ("px49-window-") + shown.name + "-" + at + ".png");
            }
            lit.expectEachLit();
        }
        plexa.unplug();
        poll();
    }
}
