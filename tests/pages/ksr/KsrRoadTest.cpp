// The KSR page from end to end with simulated keyboards: plug in, the handshake selects
// the model, the automatic read fills the page, three edits through the page's own
// controls, send, the exact write block on the wire, the keyboard's settings, the
// acknowledgement's notice; the KS8H's curve names; and unplugging in the middle.
#include "pages/ksr/KSR_MainControl.h"
#include "support/MainWindowRoad.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's own settings as its dump carries them (16 groups of six data bytes;
// modes, keyboard channel, scale and curve counted from 0): wheels, pedals, the six
// transport buttons on CC, the knobs, the X-Knob, the keyboard group.
const Bytes keyboardData {
    0x00, 0x02, 0x01, 0x01, 0x00, 0x7F,   // wheel 1: channel 2, number 1, mode CC
    0x00, 0x03, 0x0B, 0x00, 0x00, 0x7F,   // wheel 2: channel 3, number 11
    0x00, 0x04, 0x40, 0x00, 0x00, 0x7F,   // pedal 1: channel 4, number 64
    0x00, 0x05, 0x0B, 0x00, 0x00, 0x7F,   // pedal 2: channel 5, number 11
    0x00, 0x01, 0x14, 0x03, 0x00, 0x7F,   // transport B1: Gate, channel 1, number 20, CC
    0x00, 0x02, 0x15, 0x03, 0x00, 0x7F,
    0x00, 0x03, 0x16, 0x03, 0x00, 0x7F,
    0x00, 0x04, 0x17, 0x03, 0x00, 0x7F,
    0x00, 0x05, 0x18, 0x03, 0x00, 0x7F,
    0x00, 0x06, 0x19, 0x03, 0x00, 0x7F,   // transport B6
    0x00, 0x09, 0x46, 0x00, 0x00, 0x7F,   // knob 1: channel 9, number 70
    0x00, 0x0A, 0x47, 0x00, 0x00, 0x7F,
    0x00, 0x0B, 0x48, 0x00, 0x00, 0x7F,
    0x00, 0x0C, 0x49, 0x00, 0x00, 0x7F,   // knob 4
    0x00, 0x06, 0x4A, 0x01, 0x00, 0x7F,   // X-Knob: channel 6, number 74, CC
    0x00, 0x02, 0x04, 0x02, 0x00, 0x7F,   // Easy 1, keyboard channel 3, scale 5, curve 2
};

// The page's record after the read: the same settings, modes one higher.
std::array<uint8_t, 192> recordAfterRead()
{
    std::array<uint8_t, 192> r {};
    r[0] = 1; r[1] = 3; r[2] = 5; r[3] = 3;
    r[32] = 74; r[33] = 6; r[34] = 2;
    for (int k = 0; k < 6; ++k)
    {
        r[(size_t) (64 + 4 * k)] = 3;          // the protocol and its echoes
        r[(size_t) (65 + 4 * k)] = (uint8_t) (20 + k);
        r[(size_t) (66 + 4 * k)] = 1;
        r[(size_t) (67 + 4 * k)] = (uint8_t) (k + 1);
    }
    for (int j = 0; j < 4; ++j)
    {
        r[(size_t) (96 + 4 * j)] = (uint8_t) (70 + j);
        r[(size_t) (97 + 4 * j)] = (uint8_t) (9 + j);
    }
    r[128] = 2; r[129] = 1; r[130] = 2;
    r[132] = 1; r[133] = 11; r[134] = 3;
    r[160] = 64; r[161] = 4; r[164] = 11; r[165] = 5;
    return r;
}

// The write block of the edited record: keyboard channel 4, protocol HUI in every
// transport group, B3 on Toggle.
const Bytes expectedWriteBlock {
    0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6D, 0x00,
    0x00, 0x02, 0x01, 0x01, 0x00, 0x7F,
    0x00, 0x03, 0x0B, 0x00, 0x00, 0x7F,
    0x00, 0x04, 0x40, 0x00, 0x00, 0x7F,
    0x00, 0x05, 0x0B, 0x00, 0x00, 0x7F,
    0x00, 0x01, 0x14, 0x02, 0x00, 0x7F,
    0x00, 0x02, 0x15, 0x02, 0x00, 0x7F,
    0x01, 0x03, 0x16, 0x02, 0x00, 0x7F,
    0x00, 0x04, 0x17, 0x02, 0x00, 0x7F,
    0x00, 0x05, 0x18, 0x02, 0x00, 0x7F,
    0x00, 0x06, 0x19, 0x02, 0x00, 0x7F,
    0x00, 0x09, 0x46, 0x00, 0x00, 0x7F,
    0x00, 0x0A, 0x47, 0x00, 0x00, 0x7F,
    0x00, 0x0B, 0x48, 0x00, 0x00, 0x7F,
    0x00, 0x0C, 0x49, 0x00, 0x00, 0x7F,
    0x00, 0x06, 0x4A, 0x01, 0x00, 0x7F,
    0x00, 0x03, 0x04, 0x02, 0x00, 0x7F,
    0xF7,
};

// Where the keyboard keeps each setting the page sends: its name in the keyboard's
// byte map, the record byte, and whether the record holds it one higher.
struct SettingPlace { std::string name; int recordByte; bool oneHigher; };

std::vector<SettingPlace> settingPlaces()
{
    std::vector<SettingPlace> p {
        { "wheel1.channel", 130, false }, { "wheel1.number", 129, false }, { "wheel1.mode", 128, true },
        { "wheel2.channel", 134, false }, { "wheel2.number", 133, false }, { "wheel2.mode", 132, true },
        { "pedal1.channel", 161, false }, { "pedal1.number", 160, false },
        { "pedal2.channel", 165, false }, { "pedal2.number", 164, false },
        { "xKnob.channel", 33, false },   { "xKnob.number", 32, false },   { "xKnob.mode", 34, true },
        { "scaleMode", 0, true },         { "keyboardChannel", 1, true },  { "scale", 2, true },
        { "velocityCurve", 3, true },
    };
    for (int k = 0; k < 6; ++k)
    {
        const auto b = "transport" + std::to_string (k + 1) + ".";
        p.push_back ({ b + "toggle", 66 + 4 * k, true });
        p.push_back ({ b + "channel", 67 + 4 * k, false });
        p.push_back ({ b + "number", 65 + 4 * k, false });
        p.push_back ({ b + "protocol", 64, false });   // every group carries byte 64
    }
    for (int j = 0; j < 4; ++j)
    {
        const auto k = "knob" + std::to_string (j + 1) + ".";
        p.push_back ({ k + "channel", 97 + 4 * j, false });
        p.push_back ({ k + "number", 96 + 4 * j, false });
    }
    return p;
}

class KsrRoadTest : public MainWindowRoad<>
{
protected:
    // Plugs the keyboard in and waits for the automatic read to fill the page.
    KSR_MainControl& plugAndRead (SimulatedKeyboard& keyboard, const char* modelText)
    {
        keyboard.setPayload (keyboardData);
        keyboard.plug();
        poll();
        EXPECT_EQ (mc->modelSelector.getText(), modelText);
        EXPECT_NE (mc->ksrPage, nullptr);
        auto& page = *mc->ksrPage;
        EXPECT_TRUE (pumpUntil ([&] { return page.settingsRecord.bytes == recordAfterRead(); }, 3000))
            << "the page holds the keyboard's settings after the automatic read; reads " << keyboard.readsReceived()
            << "\n" << mc->midiMonitorLog.getText();
        pumpMessages (100);
        return page;
    }
};
} // namespace

TEST_F (KsrRoadTest, ReadEditSendAcknowledge)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    auto& page = plugAndRead (ks6, "KS6");
    ASSERT_EQ (mc->ksrPage.get(), &page);

    EXPECT_EQ (page.settingsRecord.bytes, recordAfterRead()) << "showing the record changed nothing";
    EXPECT_EQ (page.keyboardChannelLabel.getText(), "3");
    EXPECT_EQ (page.keyboardScaleLabel.getText(), "Japan2");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Soft") << "curve 2 on the wire, 3 in the record";
    EXPECT_EQ (page.transportNumberLabels[5]->getText(), "25");
    EXPECT_TRUE (page.ccButton.getToggleState());
    EXPECT_FALSE (page.scaleModeSwitch.getToggleState());
    EXPECT_FALSE (page.transportToggleSwitches[2]->getToggleState());

    // Three edits through the page's own controls: the keyboard channel's "+", the
    // "HUI" protocol, transport 3's Gate/Toggle switch.
    page.keyboardChannelIncrementButton.triggerClick();
    page.huiButton.triggerClick();
    page.transportToggleSwitches[2]->triggerClick();
    pumpMessages (100);

    auto edited = recordAfterRead();
    edited[1] = 4;
    edited[64] = 2;
    edited[74] = 2;
    ASSERT_EQ (page.settingsRecord.bytes, edited);
    EXPECT_EQ (page.keyboardChannelLabel.getText(), "4");
    EXPECT_FALSE (page.transportNumberSliders[0]->isVisible()) << "HUI shows the short transport";

    // Send: exactly the KSR write block of the edited record goes out, every data byte
    // below 0x80; the keyboard takes it over and acknowledges.
    ks6.clearReceived();
    const int writesBefore = ks6.writesReceived();
    mc->sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ks6.writesReceived() > writesBefore; }, 3000));
    ks6.flush();
    ASSERT_TRUE (pumpUntil ([&] { return noticeShown ("Data has been sent to device successfully"); }, 3000));

    const auto sent = ks6.receivedSysEx();
    ASSERT_GE (sent.size(), 1u);
    EXPECT_EQ (sent.front(), expectedWriteBlock);
    for (size_t i = 1; i + 1 < sent.front().size(); ++i)
        EXPECT_LT (sent.front()[i], 0x80) << "data byte " << i;
    EXPECT_EQ (ks6.messagesRefused(), 0);

    // The keyboard's settings equal the page's.
    for (auto& p : settingPlaces())
        EXPECT_EQ (ks6.setting (p.name), page.settingsRecord[(size_t) p.recordByte] - (p.oneHigher ? 1 : 0)) << p.name;
    EXPECT_EQ (ks6.setting ("keyboardChannel"), 3);
    EXPECT_EQ (ks6.setting ("transport3.toggle"), 1);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ (ks6.setting ("transport" + std::to_string (k) + ".protocol"), 2) << k;
}

TEST_F (KsrRoadTest, TheKs8hNamesItsCurves)
{
    SimulatedKeyboard ks8h (platform.midi, Model::ks8h);
    auto& page = plugAndRead (ks8h, "KS8H");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Synthesizer") << "record code 3 on the KS8H";

    ks8h.setSetting ("velocityCurve", 1);
    mc->readButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return page.curveNameButton.getButtonText() == "Orcjestra"; }, 3000))
        << page.curveNameButton.getButtonText();
    EXPECT_EQ (page.settingsRecord[3], 2);
}

TEST_F (KsrRoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    auto* page = &plugAndRead (ks6, "KS6");

    // An edit whose notification is still pending when the keyboard goes away; the
    // program has not polled the ports yet, so the page is still shown.
    page->xKnobNumberIncrementButton.triggerClick(); // 74 -> 75
    pumpMessages (5);
    ks6.unplug();
    pumpMessages (100);

    auto expected = recordAfterRead();
    expected[32] = 75;
    ASSERT_EQ (mc->ksrPage.get(), page);
    EXPECT_EQ (page->settingsRecord.bytes, expected);
    EXPECT_EQ (page->xKnobNumberLabel.getText(), "75");

    // Send reaches nothing: no success notice, the page and its record stay as they were.
    mc->sendButton.triggerClick();
    pumpMessages (200);
    ASSERT_EQ (mc->ksrPage.get(), page);
    EXPECT_EQ (page->settingsRecord.bytes, expected);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Another edit pending while the next poll notices the unplug: the program clears
    // the model (its own rule removes the page), and nothing crashes.
    page->mackieButton.triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Plugged in again, the road opens anew with the keyboard's record.
    ks6.plug();
    poll();
    ASSERT_NE (mc->ksrPage, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return mc->ksrPage->settingsRecord.bytes == recordAfterRead(); }, 3000));
}
