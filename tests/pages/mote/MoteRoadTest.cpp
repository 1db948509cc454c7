// One edit from end to end with a simulated MOTE keyboard: plug in, the handshake
// selects "MOTE", the automatic read fills the page, three values are changed through
// the page's own controls, send, the write block on the wire, the keyboard's record,
// the acknowledgement's notice; and unplugging in the middle of it.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "device/SysExMessages.h"
#include "fakes/SimulatedKeyboard.h"
#include "fakes/TestPlatform.h"
#include "pages/mote/MOTE_MainControl.h"
#include "resources/Language.h"

#include <gtest/gtest.h>

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's own settings, different from a fresh page's in every control kind.
const Bytes keyboardSettings { 4, 0, 33, 0, 2, 71, 3, 1, 40, 3, 5, 0, 0, 50, 1, 6, 1, 1, 60, 5, 7, 0 };

// The settings as the keyboard keeps them: the data bytes of the MOTE write block
// (the 96 bytes between its 8-byte header and the closing F7).
Bytes wireDataOf (const Bytes& settings)
{
    MOTE_SettingsRecord r;
    std::copy (settings.begin(), settings.end(), r.bytes.begin());
    const auto block = SysEx::frameWriteBlock (r);
    return Bytes (block.begin() + 8, block.end() - 1);
}

class MoteRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer(); // the port poll runs by hand
        pumpMessages (20);
    }

    void TearDown() override
    {
        mc.reset();
        pumpMessages (10);
        Language::reset();
    }

    void poll (int settleMs = 200)
    {
        mc->timerCallback();
        pumpMessages (settleMs);
    }

    static Bytes bytesOf (const MOTE_SettingsRecord& r) { return Bytes (r.bytes.begin(), r.bytes.end()); }

    bool noticeShown (const juce::String& text) const
    {
        for (auto& n : platform.alerts.notices)
            if (n.message == text || n.title == text)
                return true;
        return false;
    }

    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
};
} // namespace

TEST_F (MoteRoadTest, ReadEditSendAcknowledge)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    mote.setPayload (wireDataOf (keyboardSettings));
    mote.plug();
    poll();

    ASSERT_EQ (mc->modelSelector.getText(), "MOTE");
    ASSERT_NE (mc->motePage, nullptr);
    auto& page = *mc->motePage;

    // The automatic read brings the keyboard's record into the page and its controls.
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == keyboardSettings; }, 3000))
        << "the page holds the keyboard's settings after the automatic read; reads " << mote.readsReceived()
        << " record " << juce::String::toHexString (page.settingsRecord.bytes.data(), 22) << "\n"
        << mc->midiMonitorLog.getText();
    pumpMessages (100);
    EXPECT_EQ (bytesOf (page.settingsRecord), keyboardSettings) << "showing the record changed nothing";
    EXPECT_EQ (page.moteOne_keyboard_slider_chfont.getText(), "4");
    EXPECT_EQ (page.Transport_slider_Numberfont.getText(), "40");
    EXPECT_TRUE (page.Transport_PlaySwitch.getToggleState());
    EXPECT_FALSE (page.Transport_StopSwitch.getToggleState());

    // Three edits through the page's own controls: a knob, a switch, a transport command.
    page.buttonClicked (&page.moteOne_joyStick_slider_YCCAdd);    // knob: joystick Y number 71 -> 72
    page.Transport_StopSwitch3.triggerClick();                    // switch: Stop Gate -> ... Toggle state flips
    page.buttonClicked (&page.Transport_slider_RecordScaleDel);   // command: Record 5 "Record" -> 4 "Rewind"
    pumpMessages (100);

    auto edited = keyboardSettings;
    edited[5] = 72;
    edited[16] = 0; // the Stop toggle byte was 1
    edited[19] = 4;
    ASSERT_EQ (bytesOf (page.settingsRecord), edited);
    EXPECT_EQ (page.Transport_slider_RecordScalefont.getText(), "Rewind");

    // Send: exactly the MOTE write block of the edited record goes out, the keyboard
    // takes it over, and its acknowledgement brings the notice.
    mote.clearReceived();
    const int writesBefore = mote.writesReceived();
    mc->sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return mote.writesReceived() > writesBefore; }, 3000));
    mote.flush();
    pumpMessages (150);

    const auto sent = mote.receivedSysEx();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front(), SysEx::frameWriteBlock (page.settingsRecord));
    EXPECT_EQ (mote.payload(), wireDataOf (bytesOf (page.settingsRecord))) << "the keyboard's record equals the page's";
    EXPECT_EQ (mote.payload(), wireDataOf (edited));
    EXPECT_TRUE (noticeShown ("Data has been sent to device successfully"));
}

TEST_F (MoteRoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard mote (platform.midi, Model::mote);
    mote.setPayload (wireDataOf (keyboardSettings));
    mote.plug();
    poll();
    ASSERT_NE (mc->motePage, nullptr);
    auto* page = mc->motePage.get();
    ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page->settingsRecord) == keyboardSettings; }, 3000));

    // An edit whose notification is still pending when the keyboard goes away; the
    // program has not polled the ports yet, so the page is still shown.
    page->buttonClicked (&page->moteOne_keyboard_slider_add); // 4 -> 5
    mote.unplug();
    pumpMessages (100);

    auto expected = keyboardSettings;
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
    page->buttonClicked (&page->moteOne_joyStick_slider_XCCAdd);
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // Plugged in again, the road opens anew with the keyboard's record.
    mote.plug();
    poll();
    ASSERT_NE (mc->motePage, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return bytesOf (mc->motePage->settingsRecord) == keyboardSettings; }, 3000));
}

TEST_F (MoteRoadTest, WindowScreenshots)
{
    for (bool chinese : { false, true })
    {
        mc.reset();
        pumpMessages (10);
        Language::reset();
        if (chinese)
        {
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
        }
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();

        SimulatedKeyboard mote (platform.midi, Model::mote);
        mote.setPayload (wireDataOf (keyboardSettings));
        mote.plug();
        poll();
        ASSERT_NE (mc->motePage, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return bytesOf (mc->motePage->settingsRecord) == keyboardSettings; }, 3000));

        const char* sections[] = { "keyboard", "joystick", "transport" };
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            for (int s = 0; s < 3; ++s)
            {
                mc->motePage->selectSection ((MoteRules::Section) (s + 1));
                snapshot (*mc);
                pumpMessages (120); // the switches slide their knobs after the first paint
                auto image = snapshot (*mc);
                EXPECT_GT (countPixelsDifferentFrom (image, juce::Colours::black, mc->motePage->getBoundsInParent()), 5000);
                writePng (image, juce::String ("mote-window-") + sections[s] + "-" + juce::String (size.x) + "x"
                                     + juce::String (size.y) + (chinese ? "-zh" : "-en") + ".png");
            }
        }
        mote.unplug();
        poll();
    }
}
