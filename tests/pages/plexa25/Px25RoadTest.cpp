// The Plexa 25 road from end to end with a simulated Plexa 25: plug in, the handshake
// selects "Plexa 25", the automatic read fills the page from both blocks, edits through
// the page's own buttons and switches, send, the two blocks on the wire, the keyboard's
// settings, the acknowledgement's notice after the second acceptance only; unplugging
// in the middle of it; and screenshots of every section.
#include "fakes/keyboards/KeyboardByteMap.h"
#include "pages/plexa25/PX25_MainControl.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;
namespace R = PX25Rules;

namespace
{
// The keyboard's settings as the page keeps them (145 bytes): curve "Soft", channel 3,
// scale 4, the knobs, pads with notes 36 + p, CC numbers 40 + p, channels 1 + p and
// alternating types, Play in CC, Stop and Record in MMC ("Stop", "Record"), the touch
// strips, the arpeggiator at tempo 120, the CV outputs, clock "USB", auto shutdown 15min.
Bytes keyboardSettings()
{
    Bytes r (145, 0);
    const uint8_t head[] = { 1, 3, 4, 20, 1, 21, 2, 22, 3, 23, 4, 2, 0 };
    std::copy (std::begin (head), std::end (head), r.begin());
    for (int p = 0; p < 16; ++p)
    {
        r[(size_t) (13 + p)] = (uint8_t) (36 + p);
        r[(size_t) (29 + 3 * p)] = (uint8_t) (40 + p);
        r[(size_t) (30 + 3 * p)] = (uint8_t) (1 + p);
        r[(size_t) (31 + 3 * p)] = (uint8_t) (p % 2 == 1 ? 1 : 0);
    }
    // Play: CC 50 on channel 5, Toggle. Stop and Record: MMC, their numbers untouched (1).
    const uint8_t transport[] = { 0, 50, 5, 1, 1, 1, 6, 0, 1, 1, 7, 0 };
    std::copy (std::begin (transport), std::end (transport), r.begin() + 77);
    const uint8_t rest[] = { 1, 60, 8, 61, 9, 10, 2, 3, 4, 120, 0, 11, 2, 5, 4, 0, 3, 2, 1, 0, 0 };
    std::copy (std::begin (rest), std::end (rest), r.begin() + 89);
    r[120] = 2;
    r[140] = 1; // Play's command (not sent while Play is CC)
    r[141] = 3; // "Stop"
    r[142] = 1; // "Record"
    return r;
}

// The byte map of the main block: data byte i (after the 12-byte header) carries record
// byte recordByte[i]; a record byte counted from 1 travels as its value - 1. The transport
// value byte carries the number in the CC mode and the command in the MMC mode.
struct WireByte { int recordByte; bool fromOne; };
std::vector<WireByte> mainBlockMap (const Bytes& r)
{
    std::vector<WireByte> m;
    for (int b = 89; b <= 93; ++b) m.push_back ({ b, false });
    for (int k = 0; k < 3; ++k)
    {
        const bool mmc = r[(size_t) (77 + 4 * k)] == 1;
        m.push_back ({ 77 + 4 * k, false });
        m.push_back (mmc ? WireByte { 140 + k, true } : WireByte { 78 + 4 * k, false });
        m.push_back ({ 79 + 4 * k, false });
        m.push_back ({ 80 + 4 * k, false });
    }
    for (int b = 3; b <= 10; ++b) m.push_back ({ b, false });
    const WireByte middle[] = { { 0, false },  { 1, false },   { 2, true },   { 100, false }, { 101, true },
                                { 102, false }, { 103, false }, { 104, false }, { 105, true },  { 106, true },
                                { 94, false },  { 95, true },   { 96, true },  { 97, true },   { 98, false },
                                { 99, false } };
    m.insert (m.end(), std::begin (middle), std::end (middle));
    for (int b = 11; b <= 76; ++b) m.push_back ({ b, false });
    for (int b = 107; b <= 109; ++b) m.push_back ({ b, false });
    return m;
}

Bytes payloadOf (const Bytes& r)
{
    Bytes p;
    for (auto& w : mainBlockMap (r))
        p.push_back ((uint8_t) (r[(size_t) w.recordByte] - (w.fromOne ? 1 : 0)));
    return p;
}

Bytes mainBlockOf (const Bytes& r)
{
    Bytes m { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6E, 0x00 };
    const auto p = payloadOf (r);
    m.insert (m.end(), p.begin(), p.end());
    m.push_back (0xF7);
    return m;
}

Bytes powerOffBlockOf (const Bytes& r)
{
    return { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x01, 0x00, (uint8_t) (r[120] - 1), 0xF7 };
}

const Bytes acceptance { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x41, 0xF7 };
const char* const sentText = "Data has been sent to device successfully";

// The road runs in the large window, and a click lets the page settle 40 ms.
class Px25RoadTest : public MainWindowRoad<>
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

    void prepare (SimulatedKeyboard& keyboard)
    {
        const auto r = keyboardSettings();
        keyboard.setPayload (payloadOf (r));
        keyboard.setSetting ("autoShutdown", r[120] - 1);
    }
};
} // namespace

TEST_F (Px25RoadTest, ReadEditSendAcknowledgeAfterBothBlocks)
{
    SimulatedKeyboard keyboard (platform.midi, Model::plexa25);
    prepare (keyboard);
    keyboard.plug();
    poll();

    ASSERT_EQ (mc->modelSelector.getText(), "Plexa 25");
    ASSERT_NE (mc->px25Page, nullptr);
    auto& page = *mc->px25Page;

    // The automatic read brings both blocks into the page and its controls.
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == keyboardSettings(); }, 3000))
        << "reads " << keyboard.readsReceived() << "\n" << mc->midiMonitorLog.getText();
    pumpMessages (200);
    EXPECT_EQ (bytesOf (page.settingsRecord), keyboardSettings()) << "showing the record changed nothing";
    EXPECT_EQ (page.value (R::keyboardChannel).label.getText(), "3");
    EXPECT_EQ (page.value (R::knobNumber0 + 1).label.getText(), "21");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Soft");
    EXPECT_EQ (page.value (R::padNumber).label.getText(), "C2");
    EXPECT_EQ (page.value (R::autoShutdown).label.getText(), "15min");
    EXPECT_EQ (page.value (R::tempo).label.getText(), "120");
    EXPECT_TRUE (page.playModeSwitch.getToggleState()) << "Play is CC";
    EXPECT_FALSE (page.stopModeSwitch.getToggleState());
    EXPECT_EQ (page.value (R::transportCommand0 + 1).label.getText(), "Stop");

    // K2's number with "+"; STOP into CC; PAD11 in the CC view made "Toggle"; auto
    // shutdown to "30min".
    click (page.value (R::knobNumber0 + 1).addButton);
    click (page.stopModeSwitch);
    click (page.padModeSwitch);
    click (page.padBankSwitch);
    click (page.value (R::padSelector).addButton);
    click (page.value (R::padSelector).addButton);
    EXPECT_TRUE (pumpUntil ([&] { return page.value (R::padSelector).label.getText() == "PAD11"; }, 2000));
    EXPECT_EQ (page.value (R::padNumber).label.getText(), "50") << "PAD11's CC number";
    EXPECT_FALSE (page.padAftertouchSwitch.getToggleState()) << "PAD11 is Gate";
    click (page.padAftertouchSwitch);
    click (page.value (R::autoShutdown).addButton);
    EXPECT_EQ (page.value (R::autoShutdown).label.getText(), "30min");

    auto edited = keyboardSettings();
    edited[5] = 22;  // K2 number
    edited[81] = 0;  // Stop sends a controller
    edited[61] = 1;  // PAD11 toggles
    edited[120] = 3; // 30min
    pumpMessages (100);
    ASSERT_EQ (bytesOf (page.settingsRecord), edited);
    EXPECT_TRUE (page.value (R::transportNumber0 + 1).slider.isVisible());
    EXPECT_FALSE (page.value (R::transportCommand0 + 1).slider.isVisible());

    // An acceptance left over from an earlier write.
    ASSERT_TRUE (keyboard.sendToProgram (acceptance));
    pumpMessages (100);
    ASSERT_EQ (noticesShown (sentText), 0) << "one acceptance is half a write";

    // Send: the main block then block 01 of the edited record; the keyboard takes both
    // over through its own byte map and accepts each.
    keyboard.clearReceived();
    click (mc->sendButton);
    ASSERT_TRUE (pumpUntil ([&] { return keyboard.receivedSysEx().size() >= 2; }, 3000));
    keyboard.flush();
    pumpMessages (200);

    const auto sent = keyboard.receivedSysEx();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].size(), 123u);
    EXPECT_EQ (sent[0], mainBlockOf (edited));
    EXPECT_EQ (sent[1], powerOffBlockOf (edited));
    EXPECT_EQ (sent[1], (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x01, 0x00, 0x02, 0xF7 }));

    // The keyboard's own settings, by its own names, are the page's.
    ASSERT_TRUE (keyboard.hasByteMap());
    EXPECT_EQ (keyboard.setting ("knob.2.number"), 22);
    EXPECT_EQ (keyboard.setting ("stop.mode"), 0);
    EXPECT_EQ (keyboard.setting ("stop.value"), 1) << "Stop's CC number";
    EXPECT_EQ (keyboard.setting ("record.value"), 0) << "Record's command, counted from 0";
    EXPECT_EQ (keyboard.setting ("pad.11.type"), 1);
    EXPECT_EQ (keyboard.setting ("autoShutdown"), 2);
    EXPECT_EQ (keyboard.payload(), payloadOf (bytesOf (page.settingsRecord)));

    // The notice comes once, at the second acceptance of this write: a further lone
    // acceptance starts a new count and shows nothing.
    EXPECT_EQ (noticesShown (sentText), 1);
    ASSERT_TRUE (keyboard.sendToProgram (acceptance));
    pumpMessages (100);
    EXPECT_EQ (noticesShown (sentText), 1);
}

TEST_F (Px25RoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard keyboard (platform.midi, Model::plexa25);
    prepare (keyboard);
    keyboard.plug();
    poll();
    ASSERT_NE (mc->px25Page, nullptr);
    auto* page = mc->px25Page.get();
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page->settingsRecord) == keyboardSettings(); }, 3000));
    pumpMessages (150);

    page->value (R::keyboardChannel).addButton.triggerClick();
    keyboard.unplug();
    pumpMessages (100);

    auto expected = keyboardSettings();
    expected[1] = 4;
    ASSERT_EQ (mc->px25Page.get(), page);
    EXPECT_TRUE (pumpUntil ([&] { return bytesOf (page->settingsRecord) == expected; }, 2000));
    EXPECT_EQ (page->value (R::keyboardChannel).label.getText(), "4");

    click (mc->sendButton);
    pumpMessages (200);
    ASSERT_EQ (mc->px25Page.get(), page);
    EXPECT_EQ (bytesOf (page->settingsRecord), expected);
    EXPECT_EQ (noticesShown (sentText), 0);

    // An edit pending while the next poll notices the unplug: the model is cleared (the
    // page goes), and nothing crashes.
    page->value (R::tempo).addButton.triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_EQ (noticesShown (sentText), 0);

    keyboard.plug();
    poll();
    ASSERT_NE (mc->px25Page, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return bytesOf (mc->px25Page->settingsRecord) == keyboardSettings(); }, 3000));
}

TEST_F (Px25RoadTest, WindowScreenshots)
{
    using S = R::Section;
    for (bool chinese : { false, true })
    {
        ASSERT_TRUE (reopenWindow (chinese));

        SimulatedKeyboard keyboard (platform.midi, Model::plexa25);
        prepare (keyboard);
        keyboard.plug();
        poll();
        ASSERT_NE (mc->px25Page, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return bytesOf (mc->px25Page->settingsRecord) == keyboardSettings(); }, 3000));

        // Each section, its lit frame on the page and its place on the device picture (the
        // CV and controller sections have none there).
        auto& page = *mc->px25Page;
        const std::pair<S, ShownSection> sections[] = {
            { S::keyboard, { "keyboard", page.keyOnPicture, "px25_keyboard_frame_on", &mc->PX25_KeyboardLine } },
            { S::knobs, { "knobs", page.knobOnPicture, "px25_knobs_frame_on", &mc->PX25_KnobsLine } },
            { S::pads, { "pads", page.padOnPicture, "px25_pads_frame_on", &mc->PX25_PadLine } },
            { S::transport, { "transport", page.transportOnPicture, "px25_transport_frame_on", &mc->PX25_TranspLine } },
            { S::touch, { "touch", page.touchOnPicture, "px25_touch_frame_on", &mc->PX25_TouchLine } },
            { S::arp, { "arp", page.arpOnPicture, "px25_arp_frame_on", &mc->PX25_ArpLine } },
            { S::cv, { "cv", page.cvOnPicture, "px25_cv_frame_on", nullptr } },
            { S::controller, { "controller", page.controllerOnPicture, "px25_controller_frame_on", nullptr } },
        };
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            LitSections lit;
            for (auto& [section, shown] : sections)
            {
                mc->px25Page->selectSection (section);
                const bool lower = section == S::touch || section == S::arp || section == S::cv || section == S::controller;
                mc->pedalView25.setViewPosition (0, lower ? 10000 : 0);
                const auto at = juce::String (size.x) + "x" + juce::String (size.y) + (chinese ? "-zh" : "-en");
                shootSection (*mc, lit, shown, PictureNames::px25Keyboard, chinese, juce::String ("Plexa 25 ") + shown.name + " " + at,
                              juce::String ("plexa25-window-") + shown.name + "-" + at + ".png");
            }
            lit.expectEachLit();
        }
        keyboard.unplug();
        poll();
    }
}
