// The Haldor road from end to end with a simulated Haldor 8 and Haldor 6: plug in,
// the handshake selects "Haldor", the automatic read fills the page, four edits
// through the page's own buttons, send, the write block on the wire, the keyboard's
// commit step and its acknowledgement's notice; unplugging in the middle of it; and
// screenshots of every section in both languages.
#include "pages/haldor/HALDOR_MainControl.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/Pointer.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's settings as they travel on the wire (the 121 data bytes of its
// dump): scale 3 "Japan1", transport "MCU" (3), B3 a Gate button (byte 14 = 0), the
// first touch strip on controller 127 (bytes 115, 116 = 0, 127); every other byte
// differs from a fresh page's.
Bytes keyboardSettings()
{
    Bytes b (121, 0);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = (uint8_t) ((i * 7 + 3) % 17);   // channels and numbers within every range
    b[0] = 1;                                     // X-knob "CC"
    b[5] = 3;                                     // transport "MCU"
    for (size_t i = 8; i <= 23; i += 3)
        b[i] = i == 14 ? 0 : 1;                   // Toggle/Gate
    b[40] = 1;                                    // control buttons "CC"
    for (size_t i = 43; i <= 72; i += 4)
        b[i] = 1;
    b[73] = 9;
    b[74] = 2;                                    // curve "Soft"
    b[75] = 3;
    b[76] = 1;                                    // "Learn"
    b[77] = 0;                                    // pads send notes
    for (size_t i = 89; i <= 110; i += 3)
        b[i] = 0;
    b[115] = 0;
    b[116] = 127;
    b[120] = 100;
    return b;
}

// A Haldor write block: F0 01 00 <model> 00 01 00 79, the 121 data bytes, F7.
Bytes writeBlock (uint8_t model, const Bytes& data)
{
    Bytes m { 0xF0, 0x01, 0x00, model, 0x00, 0x01, 0x00, 0x79 };
    m.insert (m.end(), data.begin(), data.end());
    m.push_back (0xF7);
    return m;
}

class HaldorRoadTest : public MainWindowRoad<::testing::TestWithParam<Model>>
{
};

class HaldorScreenshots : public MainWindowRoad<>
{
};
} // namespace

TEST_P (HaldorRoadTest, ReadEditSendCommitAcknowledge)
{
    const auto model = GetParam();
    const uint8_t modelNumber = model == Model::haldor8 ? 2 : 1;
    SimulatedKeyboard haldor (platform.midi, model);
    haldor.setPayload (keyboardSettings());
    haldor.plug();
    poll();

    ASSERT_EQ (mc->modelSelector.getText(), "Haldor");
    ASSERT_NE (mc->haldorPage, nullptr);
    auto& page = *mc->haldorPage;

    // The automatic read brings the keyboard's record into the page and its controls.
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == keyboardSettings(); }, 3000))
        << "reads " << haldor.readsReceived() << "\n" << mc->midiMonitorLog.getText();
    pumpMessages (150);
    EXPECT_EQ (bytesOf (page.settingsRecord), keyboardSettings()) << "showing the record changed nothing";
    EXPECT_EQ (page.keyboardValueLabels[0]->getText(), "Japan1");
    EXPECT_EQ (page.keyboardValueLabels[1]->getText(), "9");
    EXPECT_EQ (page.transportValueLabels[0]->getText(), "MCU");
    EXPECT_FALSE (page.scaleModeSwitch.getToggleState()) << "Learn";
    EXPECT_EQ (page.touchValueLabels[0]->getText(), "127");

    // Four edits through the page's own buttons: the scale, the transport mode to
    // "CC", B3 to "Toggle", the first touch strip to "Pitch".
    click (*page.keyboardPlusButtons[0]);
    click (*page.transportPlusButtons[0], 2);
    ASSERT_EQ (page.transportValueLabels[0]->getText(), "CC");
    click (*page.transportPlusButtons[1], 2);
    ASSERT_EQ (page.transportValueLabels[1]->getText(), "B3");
    ASSERT_TRUE (page.transportTypeSwitch.getToggleState()) << "B3 is a Gate button";
    click (page.transportTypeSwitch);
    click (*page.touchPlusButtons[0]);
    EXPECT_EQ (page.keyboardValueLabels[0]->getText(), "Japan2");
    EXPECT_EQ (page.touchValueLabels[0]->getText(), "Pitch");

    // The edited settings as the keyboard must receive them: byte 5 goes out as 01 for "CC".
    auto expected = keyboardSettings();
    const struct { size_t byte; uint8_t value; } edits[] = {
        { 75, 4 }, { 5, 0x01 }, { 14, 1 }, { 115, 1 }, { 116, 0 },
    };
    for (auto& e : edits)
        expected[e.byte] = e.value;
    EXPECT_EQ (page.settingsRecord[5], 5) << "the record keeps 5 for CC";

    // Send: exactly the write block goes out, the keyboard's echo brings the commit,
    // and the acknowledgement after the commit brings the notice.
    haldor.clearReceived();
    const int writesBefore = haldor.writesReceived();
    mc->sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return haldor.writesReceived() > writesBefore; }, 3000));
    haldor.flush();
    ASSERT_TRUE (pumpUntil ([&] { return noticeShown ("Data has been sent to device successfully"); }, 3000));

    const auto sent = haldor.receivedSysEx();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0], writeBlock (modelNumber, expected));
    EXPECT_EQ (sent[1], (Bytes { 0xF0, 0x01, 0x00, modelNumber, 0x00, 0x03, 0x00, 0x00, 0xF7 })) << "the commit";
    EXPECT_EQ (haldor.payload(), expected) << "the keyboard took the edited settings over";
    ASSERT_TRUE (haldor.hasByteMap());
    EXPECT_EQ (haldor.setting ("keyboard.scale"), 4);
    EXPECT_EQ (haldor.setting ("transport.mode"), 1) << "CC";
    EXPECT_EQ (haldor.setting ("transport.b3.toggle"), 1);
    EXPECT_EQ (haldor.setting ("touch1.assignment.high"), 1) << "pitch bend";
    EXPECT_EQ (haldor.setting ("touch1.assignment.low"), 0);
    EXPECT_EQ (haldor.setting ("keyboard.scaleMode"), 1) << "Learn, untouched";
}

TEST_P (HaldorRoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard haldor (platform.midi, GetParam());
    haldor.setPayload (keyboardSettings());
    haldor.plug();
    poll();
    ASSERT_NE (mc->haldorPage, nullptr);
    auto* page = mc->haldorPage.get();
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page->settingsRecord) == keyboardSettings(); }, 3000));
    pumpMessages (150);

    // An edit whose click is still pending when the keyboard goes away; the program
    // has not polled the ports yet, so the page is still shown.
    page->sustainPlusButtons[0]->triggerClick();
    haldor.unplug();
    pumpMessages (100);

    auto expected = keyboardSettings();
    expected[111] = (uint8_t) (expected[111] + 1);
    ASSERT_EQ (mc->haldorPage.get(), page);
    EXPECT_EQ (bytesOf (page->settingsRecord), expected);

    mc->sendButton.triggerClick();
    pumpMessages (200);
    ASSERT_EQ (mc->haldorPage.get(), page);
    EXPECT_EQ (bytesOf (page->settingsRecord), expected);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Another edit pending while the next poll notices the unplug: the model is
    // cleared (which removes the page) and nothing crashes.
    page->touchPlusButtons[2]->triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);

    haldor.plug();
    poll();
    ASSERT_NE (mc->haldorPage, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return bytesOf (mc->haldorPage->settingsRecord) == keyboardSettings(); }, 3000));
}

INSTANTIATE_TEST_SUITE_P (BothSizes, HaldorRoadTest, ::testing::Values (Model::haldor8, Model::haldor6),
                          [] (const ::testing::TestParamInfo<Model>& p) { return p.param == Model::haldor8 ? "Haldor8" : "Haldor6"; });

TEST_F (HaldorScreenshots, EverySectionInBothLanguagesAtTwoSizes)
{
    for (bool chinese : { false, true })
    {
        ASSERT_TRUE (reopenWindow (chinese));

        SimulatedKeyboard haldor (platform.midi, Model::haldor8);
        haldor.setPayload (keyboardSettings());
        haldor.plug();
        poll();
        ASSERT_NE (mc->haldorPage, nullptr);
        auto& page = *mc->haldorPage;
        ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == keyboardSettings(); }, 3000));

        // Each section: the frame a click selects it by, and the lit frame that takes its place.
        struct Shot
        {
            const char* name;
            juce::Component* picture;
            PictureComponent& lit;
            const char* litPicture;
        };
        const Shot sections[] = {
            { "keyboard", &page.keyboardPicture, page.keyboardSelectedPicture, "haldor_keyboard_on" },
            { "xknob", &page.xKnobPicture, page.xKnobSelectedPicture, "haldor_xknob_on" },
            { "knob", &page.knobPicture, page.knobSelectedPicture, "haldor_knob_on" },
            { "transport", &page.transportPicture, page.transportSelectedPicture, "haldor_transport_on" },
            { "control-buttons", &page.controlButtonPicture, page.controlButtonSelectedPicture, "haldor_control_buttons_on" },
            { "pad", &page.padPicture, page.padSelectedPicture, "haldor_pad_on" },
            { "pedal", &page.sustainPicture, page.sustainSelectedPicture, "haldor_pedal_on" },
            { "touch-strip", &page.touchPicture, page.touchSelectedPicture, "haldor_touch_strip_on" },
        };
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            Pointer pointer (*mc);
            for (auto& [name, picture, lit, litPicture] : sections)
            {
                pointer.click (pointer.at (*picture, pointer.freePointOf (*picture)));
                // The sections below the fold are scrolled into view, as a user does.
                auto& view = mc->pedalViewHALDOR;
                view.setViewPosition (0, juce::jmax (0, picture->getBottom() + 10 - view.getHeight()));
                snapshot (*mc);
                // The switches slide their knobs after the first paint, and a picture shown at a new
                // size is drawn anew once the size has settled.
                waitForPicturesToSettle();
                auto image = snapshot (*mc);
                const auto what = juce::String ("Haldor 8 ") + name + " " + juce::String (size.x) + (chinese ? " zh" : " en");
                expectWindowShot (*mc, image, PictureNames::haldor8Keyboard, chinese, what);
                expectFrameShown (*mc, image, lit, juce::String (litPicture) + (chinese ? "_cn" : ""), what);
                writePng (image, juce::String ("haldor-window-") + name + "-" + juce::String (size.x) + "x"
                                     + juce::String (size.y) + (chinese ? "-zh" : "-en") + ".png");
            }
        }
        haldor.unplug();
        poll (50);
    }
}
