// The MOTE+ road from end to end with a simulated MOTE+: plug in, the handshake selects
// "MOTE+", the automatic read fills the page, edits through the page's own buttons and
// switches, send, the write frame on the wire, the keyboard's settings, the
// acknowledgement's notice; unplugging in the middle of it; and screenshots.
#include "fakes/keyboards/KeyboardByteMap.h"
#include "pages/motetwo/MOTETwo_MainControl.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's own settings, as the page keeps them (bytes 0..95): channel 5, a
// custom curve, the knobs, pads in the note view with notes 36 + slot, CC numbers
// 50 + slot and channels 1 + slot, the joystick, Play and Record as commands, Stop as CC.
Bytes keyboardSettings()
{
    Bytes r (96, 0);
    const uint8_t head[] = { 5, 1, 20, 2, 21, 3, 22, 4, 23, 5, 0 };
    std::copy (std::begin (head), std::end (head), r.begin());
    for (int p = 0; p < 16; ++p)
    {
        r[(size_t) (11 + p)] = (uint8_t) (36 + p);
        r[(size_t) (28 + p)] = (uint8_t) (50 + p);
        r[(size_t) (44 + p)] = (uint8_t) (1 + p);
        r[(size_t) (60 + p)] = (uint8_t) (p % 2);
    }
    r[27] = 10;
    const uint8_t tail[] = { 74, 0, 1, 75, 2, 1, 40, 2, 3, 0, 0, 41, 1, 4, 1, 1, 42, 5, 5, 0 };
    std::copy (std::begin (tail), std::end (tail), r.begin() + 76);
    return r;
}

// The MOTE+ byte map on the wire: the three transport commands (bytes 83, 88, 93,
// 1..5 on the page) travel as 0..4; every other byte as it stands.
const int commandBytes[] = { 83, 88, 93 };

Bytes wireOf (Bytes settings)
{
    for (int b : commandBytes)
        settings[(size_t) b] = (uint8_t) (settings[(size_t) b] - 1);
    return settings;
}

Bytes settingsOfWire (Bytes wire)
{
    for (int b : commandBytes)
        wire[(size_t) b] = (uint8_t) (wire[(size_t) b] + 1);
    return wire;
}

// The MOTE+ write frame: F0, model 23, 35 00 02 00 60 00, the 96 wire bytes, F7.
Bytes writeFrameOf (const Bytes& settings)
{
    Bytes m { 0xF0, 0x23, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 };
    const auto wire = wireOf (settings);
    m.insert (m.end(), wire.begin(), wire.end());
    m.push_back (0xF7);
    return m;
}

// The road runs in the large window, and a click lets the page settle 40 ms.
class MoteTwoRoadTest : public MainWindowRoad<>
{
protected:
    void SetUp() override
    {
        MainWindowRoad::SetUp();
        mc->setSize (1600, 884);
    }

    void click (juce::Button& b)
    {
        MainWindowRoad::click (b);
        pumpMessages (10);
    }
};
} // namespace

TEST_F (MoteTwoRoadTest, ReadEditSendAcknowledge)
{
    SimulatedKeyboard keyboard (platform.midi, Model::moteTwo);
    keyboard.setPayload (wireOf (keyboardSettings()));
    keyboard.plug();
    poll();

    ASSERT_EQ (mc->modelSelector.getText(), "MOTE+");
    ASSERT_NE (mc->moteTwoPage, nullptr);
    auto& page = *mc->moteTwoPage;

    // The automatic read brings the keyboard's settings into the page and its controls.
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == keyboardSettings(); }, 3000))
        << "reads " << keyboard.readsReceived() << "\n" << mc->midiMonitorLog.getText();
    pumpMessages (150);
    EXPECT_EQ (bytesOf (page.settingsRecord), keyboardSettings()) << "showing the record changed nothing";
    EXPECT_EQ (page.keyboardChannel.value.getText(), "5");
    EXPECT_EQ (page.knobNumbers[1].value.getText(), "21");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Custom");
    EXPECT_EQ (page.padNumber.value.getText(), "C2");
    EXPECT_TRUE (page.transport[MOTETwo_MainControl::play].modeSwitch.getToggleState());
    EXPECT_EQ (page.transport[MOTETwo_MainControl::play].command.value.getText(), "Play");

    // K2's CC with "+"; pad 2 of bank C in the CC view, its number raised; Play to CC.
    click (page.knobNumbers[1].plus);
    click (page.moteTwo_PADs_Mode_Switch);
    click (page.bankButtons[2]);
    click (page.padSelector.plus);
    // (A loaded machine may deliver the posted clicks late: wait for what each shows.)
    EXPECT_TRUE (pumpUntil ([&] { return page.padSelector.value.getText() == "PAD10"; }, 2000));
    EXPECT_TRUE (pumpUntil ([&] { return page.padNumber.value.getText() == "56"; }, 2000));
    click (page.padNumber.plus);
    click (page.transport[MOTETwo_MainControl::play].modeSwitch);

    auto edited = keyboardSettings();
    edited[4] = 22;  // K2 CC
    edited[10] = 1;  // pads in the CC view
    edited[34] = 57; // pad 2 of bank C: slot 6
    edited[81] = 0;  // Play sends a controller
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == edited; }, 3000));
    pumpMessages (100);
    ASSERT_EQ (bytesOf (page.settingsRecord), edited) << "and nothing else changed after";
    EXPECT_TRUE (page.transport[MOTETwo_MainControl::play].number.knob.isVisible());

    // Send: exactly the MOTE+ write frame of the edited settings goes out, the keyboard
    // takes them over, and its acknowledgement brings the notice.
    keyboard.clearReceived();
    const int writesBefore = keyboard.writesReceived();
    click (mc->sendButton);
    ASSERT_TRUE (pumpUntil ([&] { return keyboard.writesReceived() > writesBefore; }, 3000));
    keyboard.flush();
    pumpMessages (150);

    const auto sent = keyboard.receivedSysEx();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front(), writeFrameOf (edited));
    EXPECT_EQ (sent.front().size(), 105u);
    EXPECT_EQ (settingsOfWire (keyboard.payload()), bytesOf (page.settingsRecord)) << "the keyboard's settings are the page's";

    // The keyboard's own settings, by its own names: the edited ones, and every one the
    // page's byte of the same position (the commands in the keyboard's codes 0..4).
    ASSERT_TRUE (keyboard.hasByteMap());
    EXPECT_EQ (keyboard.setting ("knob.2.number"), 22);
    EXPECT_EQ (keyboard.setting ("pads.mode"), 1);
    EXPECT_EQ (keyboard.setting ("pad.slot6.number"), 57);
    EXPECT_EQ (keyboard.setting ("play.mode"), 0);
    EXPECT_EQ (keyboard.setting ("play.command"), 1) << "Play";
    EXPECT_EQ (keyboard.setting ("record.command"), 4) << "Record";
    const auto* map = findKeyboardByteMap (Model::moteTwo);
    ASSERT_NE (map, nullptr);
    ASSERT_EQ (map->settings.size(), 96u);
    for (auto& s : map->settings)
    {
        const bool command = juce::String (s.name).endsWith (".command");
        EXPECT_EQ (keyboard.setting (s.name), page.settingsRecord[(size_t) s.position] - (command ? 1 : 0)) << s.name;
    }
    EXPECT_TRUE (noticeShown ("Data has been sent to device successfully"));
}

TEST_F (MoteTwoRoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard keyboard (platform.midi, Model::moteTwo);
    keyboard.setPayload (wireOf (keyboardSettings()));
    keyboard.plug();
    poll();
    ASSERT_NE (mc->moteTwoPage, nullptr);
    auto* page = mc->moteTwoPage.get();
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page->settingsRecord) == keyboardSettings(); }, 3000));
    pumpMessages (100);

    // An edit whose notification is still pending when the keyboard goes away; the
    // program has not polled the ports yet, so the page is still shown.
    page->keyboardChannel.plus.triggerClick();
    keyboard.unplug();
    pumpMessages (100);

    auto expected = keyboardSettings();
    expected[0] = 6;
    ASSERT_EQ (mc->moteTwoPage.get(), page);
    EXPECT_TRUE (pumpUntil ([&] { return bytesOf (page->settingsRecord) == expected; }, 2000));
    EXPECT_EQ (page->keyboardChannel.value.getText(), "6");

    // Send reaches nothing: no success notice, the page and its record stay as they were.
    click (mc->sendButton);
    pumpMessages (200);
    ASSERT_EQ (mc->moteTwoPage.get(), page);
    EXPECT_EQ (bytesOf (page->settingsRecord), expected);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Another edit pending while the next poll notices the unplug: the program clears
    // the model (which removes the page), and nothing crashes.
    page->joystickXNumber.plus.triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Plugged in again, the road opens anew with the keyboard's settings.
    keyboard.plug();
    poll();
    ASSERT_NE (mc->moteTwoPage, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return bytesOf (mc->moteTwoPage->settingsRecord) == keyboardSettings(); }, 3000));
}

TEST_F (MoteTwoRoadTest, WindowScreenshots)
{
    using MoteTwoRules::Section;
    for (bool chinese : { false, true })
    {
        ASSERT_TRUE (reopenWindow (chinese));

        SimulatedKeyboard keyboard (platform.midi, Model::moteTwo);
        keyboard.setPayload (wireOf (keyboardSettings()));
        keyboard.plug();
        poll();
        ASSERT_NE (mc->moteTwoPage, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return bytesOf (mc->moteTwoPage->settingsRecord) == keyboardSettings(); }, 3000));

        // Each section, its lit frame on the page and its place on the device picture.
        auto& page = *mc->moteTwoPage;
        const std::pair<Section, ShownSection> sections[] = {
            { Section::keyboard, { "keyboard", page.moteTwo_keyboard_bg_on, "motetwo_keyboard_frame_on", &mc->moteOne_KeyboardLine } },
            { Section::joystick, { "joystick", page.moteTwo_joyStick_bg_on, "motetwo_joystick_frame_on", &mc->moteOne_joystickLine } },
            { Section::knobs, { "knobs", page.moteTwo_KnobOn, "motetwo_knobs_frame_on", &mc->moteTwo_KnobsLine } },
            { Section::pads, { "pads", page.moteTwo_PadsOn, "motetwo_pads_frame_on", &mc->moteTwo_PadsLine } },
            { Section::transport, { "transport", page.moteTwo_transport_bg_on, "motetwo_transport_frame_on", &mc->mote_TransportLine } },
        };
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            LitSections lit;
            for (auto& [section, shown] : sections)
            {
                mc->moteTwoPage->selectSection (section);
                // The transport section lies below the view's first screen: scroll to it.
                mc->pedalViewMoteTwo.setViewPosition (0, section == Section::transport ? 10000 : 0);
                const auto at = juce::String (size.x) + "x" + juce::String (size.y) + (chinese ? "-zh" : "-en");
                shootSection (*mc, lit, shown, PictureNames::motePlusKeyboard, chinese, juce::String ("MOTE+ ") + shown.name + " " + at,
                              juce::String ("motetwo-window-") + shown.name + "-" + at + ".png");
            }
            lit.expectEachLit();
        }
        keyboard.unplug();
        poll();
    }
}
