// One edit from end to end with a simulated MOTE keyboard: plug in, the handshake
// selects "MOTE", the automatic read fills the page, three values are changed by
// clicking the page's own controls, send, the write block on the wire, the keyboard's
// settings, the acknowledgement's notice; and unplugging in the middle of it. The
// keyboard answers from its own thread, and keeps its settings through its own byte map.
#include "pages/mote/MOTE_MainControl.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's own settings, different from a fresh page's in every control kind. The
// transport commands are the keyboard's codes (0 Stop .. 4 Record); the page shows them
// one higher (1 Stop .. 5 Record).
const std::map<std::string, int> keyboardSettings {
    { "keyboardChannel", 4 }, { "velocityCurve", 0 },
    { "joystick.x.number", 33 }, { "joystick.x.pitch", 0 }, { "joystick.x.channel", 2 },
    { "joystick.y.number", 71 }, { "joystick.y.channel", 3 },
    { "play.mode", 1 }, { "play.number", 40 }, { "play.command", 2 }, { "play.channel", 5 }, { "play.toggle", 0 },
    { "stop.mode", 0 }, { "stop.number", 50 }, { "stop.command", 0 }, { "stop.channel", 6 }, { "stop.toggle", 1 },
    { "record.mode", 1 }, { "record.number", 60 }, { "record.command", 4 }, { "record.channel", 7 }, { "record.toggle", 0 },
};

// The same settings as the page's record holds them.
const Bytes recordAfterRead { 4, 0, 33, 0, 2, 71, 3, 1, 40, 3, 5, 0, 0, 50, 1, 6, 1, 1, 60, 5, 7, 0 };

class MoteRoadTest : public MainWindowRoad<>
{
};
} // namespace

TEST_F (MoteRoadTest, ReadEditSendAcknowledge)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    giveSettings (mote, keyboardSettings);
    mote.plug();
    poll();

    ASSERT_EQ (mc->modelSelector.getText(), "MOTE");
    ASSERT_NE (mc->motePage, nullptr);
    auto& page = *mc->motePage;

    // The automatic read brings the keyboard's settings into the page and its controls.
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == recordAfterRead; }, 3000))
        << "the page holds the keyboard's settings after the automatic read; reads " << mote.readsReceived()
        << " record " << juce::String::toHexString (page.settingsRecord.bytes.data(), 22) << "\n"
        << mc->midiMonitorLog.getText();
    pumpMessages (100);
    EXPECT_EQ (bytesOf (page.settingsRecord), recordAfterRead) << "showing the record changed nothing";
    EXPECT_EQ (page.moteOne_keyboard_slider_chfont.getText(), "4");
    EXPECT_EQ (page.Transport_slider_Numberfont.getText(), "40");
    EXPECT_EQ (page.Transport_slider_Scalefont.getText(), "Fast Forward");
    EXPECT_TRUE (page.Transport_PlaySwitch.getToggleState());
    EXPECT_FALSE (page.Transport_StopSwitch.getToggleState());

    // Three edits by clicking the page's controls: a knob's "+", a switch, a command's "-".
    page.moteOne_joyStick_slider_YCCAdd.triggerClick();     // joystick Y number 71 -> 72
    page.Transport_StopSwitch3.triggerClick();              // Stop: Toggle -> Gate
    page.Transport_slider_RecordScaleDel.triggerClick();    // Record: "Record" -> "Rewind"
    pumpMessages (150);

    EXPECT_EQ (page.moteOne_joyStick_slider_YCCfont.getText(), "72");
    EXPECT_FALSE (page.Transport_StopSwitch3.getToggleState());
    EXPECT_EQ (page.Transport_slider_RecordScalefont.getText(), "Rewind");

    // Send: exactly one MOTE write block goes out, the keyboard takes it over, and its
    // acknowledgement brings the notice.
    mote.clearReceived();
    const int writesBefore = mote.writesReceived();
    mc->sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return mote.writesReceived() > writesBefore; }, 3000));
    ASSERT_TRUE (pumpUntil ([&] { return noticeShown ("Data has been sent to device successfully"); }, 3000));

    // The write block: header, channel and curve, 74 unused bytes, then the joystick
    // (X number, pitch, X channel, Y number, Y channel) and Play, Stop, Record (mode,
    // number, command - 1, channel, toggle).
    Bytes expected { 0xF0, 0x21, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00, 4, 0 };
    expected.insert (expected.end(), 74, 0x00);
    const Bytes tail { 33, 0, 2, 72, 3,
                       1, 40, 2, 5, 0,
                       0, 50, 0, 6, 0,
                       1, 60, 3, 7, 0,
                       0xF7 };
    expected.insert (expected.end(), tail.begin(), tail.end());
    ASSERT_EQ (expected.size(), 105u);

    const auto sent = mote.receivedSysEx();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front(), expected);

    // The keyboard's settings now hold the three edits and nothing else changed.
    auto edited = keyboardSettings;
    edited["joystick.y.number"] = 72;
    edited["stop.toggle"] = 0;
    edited["record.command"] = 3; // Rewind
    EXPECT_EQ (mote.settings(), edited);
}

TEST_F (MoteRoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    giveSettings (mote, keyboardSettings);
    mote.plug();
    poll();
    ASSERT_NE (mc->motePage, nullptr);
    auto* page = mc->motePage.get();
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page->settingsRecord) == recordAfterRead; }, 3000));

    // An edit still pending when the keyboard goes away; the program has not polled
    // the ports yet, so the page is still shown.
    page->moteOne_keyboard_slider_add.triggerClick(); // 4 -> 5
    mote.unplug();
    pumpMessages (100);

    auto expected = recordAfterRead;
    expected[0] = 5;
    ASSERT_EQ (mc->motePage.get(), page);
    EXPECT_EQ (bytesOf (page->settingsRecord), expected);
    EXPECT_EQ (page->moteOne_keyboard_slider_chfont.getText(), "5");

    // Send reaches nothing: no success notice, the page and its record stay as they were.
    mc->sendButton.triggerClick();
    pumpMessages (200);
    ASSERT_EQ (mc->motePage.get(), page);
    EXPECT_EQ (bytesOf (page->settingsRecord), expected);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Another edit pending while the next poll notices the unplug: the program
    // clears the model (its own rule removes the page), and nothing crashes.
    page->moteOne_joyStick_slider_XCCAdd.triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Plugged in again, the road opens anew with the keyboard's record.
    mote.plug();
    poll();
    ASSERT_NE (mc->motePage, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return bytesOf (mc->motePage->settingsRecord) == recordAfterRead; }, 3000));
}

TEST_F (MoteRoadTest, WindowScreenshots)
{
    for (bool chinese : { false, true })
    {
        ASSERT_TRUE (reopenWindow (chinese));

        SimulatedKeyboard mote (platform.midi, Model::mote);
        giveSettings (mote, keyboardSettings);
        mote.plug();
        poll();
        ASSERT_NE (mc->motePage, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return bytesOf (mc->motePage->settingsRecord) == recordAfterRead; }, 3000));

        // Each section, its lit frame on the page and its place on the device picture.
        auto& page = *mc->motePage;
        const std::pair<MoteRules::Section, ShownSection> sections[] = {
            { MoteRules::Section::keyboard, { "keyboard", page.moteOne_keyboard_bg_on, "mote_keyboard_frame_on", &mc->moteOne_KeyboardLine } },
            { MoteRules::Section::joystick, { "joystick", page.moteOne_joyStick_bg_on, "mote_joystick_frame_on", &mc->moteOne_joystickLine } },
            { MoteRules::Section::transport, { "transport", page.moteOne_transport_bg_on, "mote_transport_frame_on", &mc->mote_TransportLine } },
        };
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            LitSections lit;
            for (auto& [section, shown] : sections)
            {
                mc->motePage->selectSection (section);
                const auto at = juce::String (size.x) + "x" + juce::String (size.y) + (chinese ? "-zh" : "-en");
                shootSection (*mc, lit, shown, PictureNames::moteKeyboard, chinese, juce::String ("MOTE ") + shown.name + " " + at,
                              juce::String ("mote-window-") + shown.name + "-" + at + ".png");
            }
            lit.expectEachLit();
        }
        mote.unplug();
        poll();
    }
}
