// The Lumo assignment road from end to end with a simulated Lumo: plug in, the model
// name selects "Lumo Series", the read fills the page; through the page's own labels,
// combo boxes and editors the user gives "F 1" a Program Change, disables a fader touch,
// sets a fader's and the global channel and types a controller number; the page's SEND
// puts exactly the edited record on the wire, the keyboard keeps it through its own byte
// map, and its acknowledgement brings the notice.
#include "LumoUser.h"
#include "support/MainWindowRoad.h"

using namespace testing_support;
using LumoHotSpots::Picture;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's settings as its dump carries them: continuous control k on controller
// 20 + k, range 3..120, channel k; every key a Control Change on controller 30 + k, on 100,
// off 2, Gate/Toggle alternating, channel k % 16 + 1; the touches notes (C#4 .. G#4 by
// touch, velocity 90, Gate, global); global channel 3.
Bytes keyboardSettings()
{
    Bytes b (579, 0);
    for (int k = 0; k < 17; ++k)
    {
        const auto at = (size_t) (4 * k);
        b[at] = (uint8_t) (20 + k);
        b[at + 1] = 120;
        b[at + 2] = 3;
        b[at + 3] = (uint8_t) k;
    }
    for (int k = 0; k < 85; ++k)
    {
        const auto at = (size_t) (68 + 6 * k);
        if (k >= 77)
        {
            const uint8_t touch[] = { 0, (uint8_t) (k - 76), 5, 0, 90, 0 };
            std::copy (std::begin (touch), std::end (touch), b.begin() + (long) at);
        }
        else
        {
            const uint8_t key[] = { 1, (uint8_t) (30 + k), 100, 2, (uint8_t) (k % 2), (uint8_t) (k % 16 + 1) };
            std::copy (std::begin (key), std::end (key), b.begin() + (long) at);
        }
    }
    b[578] = 3;
    return b;
}

Bytes lumoWriteBlock (const Bytes& data)
{
    Bytes m { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x00, 0x43, 0x04 };
    m.insert (m.end(), data.begin(), data.end());
    m.push_back (0xF7);
    return m;
}

struct LumoRoad : public MainWindowRoad<>
{
    // The user's window leaves the screen before the window goes.
    void TearDown() override
    {
        user.reset();
        MainWindowRoad::TearDown();
    }

    Bytes record() { return bytesOf (mc->lumoSeriesPage->settingsRecord); }

    // Plugs the keyboard in and polls until its read has filled the page.
    void connect (SimulatedKeyboard& lumo)
    {
        lumo.setPayload (keyboardSettings());
        lumo.plug();
        ASSERT_TRUE (pumpUntil ([&]
        {
            poll (50);
            return mc->modelSelector.getText() == "Lumo Series" && record() == keyboardSettings();
        }, 5000)) << "reads " << lumo.readsReceived() << "\n" << mc->midiMonitorLog.getText();
        pumpMessages (100);
        user = std::make_unique<LumoUser> (*mc);
        user->settle();
    }

    std::unique_ptr<LumoUser> user;
};
} // namespace

TEST_F (LumoRoad, EditAssignmentsThroughThePageThenSend)
{
    SimulatedKeyboard lumo (platform.midi, Model::lumo); // names itself "TRV09": the channel strips show
    connect (lumo);
    auto& page = *mc->lumoSeriesPage;
    ASSERT_TRUE (page.channelStripPicture.isVisible());
    EXPECT_EQ (record(), keyboardSettings()) << "showing the keyboard's settings changed nothing";
    EXPECT_EQ (page.findOverlayLabel (Picture::channelStrip, "F 1")->getText(), "CC#30");

    // "F 1": Program Change 5, bank LSB 3, channel "2".
    user->clickControl ("F 1");
    EXPECT_EQ (page.teControlChange().getText(), "30");
    EXPECT_EQ (record(), keyboardSettings()) << "selecting stores nothing";
    user->pick (page.combMode, "Program Change");
    EXPECT_TRUE (page.teProgramChange().isVisible());
    user->type (page.teProgramChange(), "5");
    user->type (page.teBankLSB(), "3");
    user->pick (page.combChannel, "2");

    // "Fader 3 Touch": disabled.
    user->clickControl ("Fader 3 Touch");
    EXPECT_EQ (page.combMode.getText(), "Note");
    user->pick (page.combMode, "Disable");
    EXPECT_FALSE (page.combChannel.isVisible()) << "a disabled touch shows the type row only";

    // "Fader 2": channel "16".
    user->clickControl ("Fader 2");
    ASSERT_TRUE (page.faderPanel.isVisible());
    EXPECT_EQ (page.combFaderChannel.getText(), "1");
    user->pick (page.combFaderChannel, "16");

    // "VPot 4 Rotate": controller 7, typed.
    user->clickControl ("VPot 4 Rotate");
    ASSERT_TRUE (page.knobPanel.isVisible());
    EXPECT_EQ (page.teKnobCC().getText(), "31");
    user->type (page.teKnobCC(), "7");

    // The global channel: 16.
    user->pick (page.combGlobalChannel, "16");

    EXPECT_EQ (page.findOverlayLabel (Picture::channelStrip, "F 1")->getText(), "PC#5");
    EXPECT_EQ (page.findOverlayLabel (Picture::channelStrip, "Fader 3 Touch")->getText(), "NONE");
    EXPECT_EQ (page.findOverlayLabel (Picture::channelStrip, "VPot 4 Rotate")->getText(), "CC#7");
    EXPECT_EQ (page.findOverlayLabel (Picture::fullSurface, "F 1")->getText(), "PC#5") << "the other picture shows it too";

    // The edited record, byte by byte: F 1 (bytes 68..73) type 2, program 5, bank MSB 0,
    // bank LSB 3, channel 2, the fifth parameter kept; Fader 3 Touch (542) type 1; Fader 2's
    // channel (7) 16; VPot 4's controller (44) 7; the global channel (578) 16.
    auto expected = keyboardSettings();
    const struct { size_t byte; uint8_t value; } edits[] = {
        { 68, 2 }, { 69, 5 }, { 70, 0 }, { 71, 3 }, { 72, 2 }, { 73, 1 },
        { 542, 1 }, { 7, 16 }, { 44, 7 }, { 578, 16 },
    };
    for (auto& e : edits)
        expected[e.byte] = e.value;
    EXPECT_EQ (record(), expected);

    // SEND: the write block of the edited record, the disabled touch's type as 7F.
    lumo.clearReceived();
    const int writesBefore = lumo.writesReceived();
    user->click (page.pageSendButton);
    ASSERT_TRUE (pumpUntil ([&] { return lumo.writesReceived() > writesBefore; }, 3000));
    lumo.flush();
    ASSERT_TRUE (pumpUntil ([&] { return noticeShown ("Data has been sent to device successfully"); }, 3000));

    auto onTheWire = expected;
    onTheWire[542] = 0x7F;
    EXPECT_EQ (lumo.receivedSysEx(), std::vector<Bytes> { lumoWriteBlock (onTheWire) });
    EXPECT_EQ (lumo.payload(), onTheWire) << "the keyboard holds the page's record (a disabled touch as 7F)";
    EXPECT_EQ (lumo.setting ("f1.type"), 2);
    EXPECT_EQ (lumo.setting ("f1.param1"), 5);
    EXPECT_EQ (lumo.setting ("f1.param3"), 3);
    EXPECT_EQ (lumo.setting ("f1.param4"), 2);
    EXPECT_EQ (lumo.setting ("f1.param5"), 1);
    EXPECT_EQ (lumo.setting ("fader3.touch.type"), 0x7F);
    EXPECT_EQ (lumo.setting ("fader3.touch.param1"), 3) << "the touch keeps its note";
    EXPECT_EQ (lumo.setting ("fader2.channel"), 16);
    EXPECT_EQ (lumo.setting ("vpot4.cc"), 7);
    EXPECT_EQ (lumo.setting ("globalChannel"), 16);
    EXPECT_EQ (lumo.messagesRefused(), 0);
    EXPECT_EQ (record(), expected) << "sending changed nothing in the page";
}
