/*
 * Tests the MOTE settings page on its own, inside a fresh MainComponent. The page keeps a 22-byte
 * settings record that its knobs, value labels, step buttons and switches are expected to mirror.
 * Edits made through the controls or the pointer must land in the record, and refreshFromRecord
 * must show a record on the controls, limiting bytes that are out of range. The page also selects
 * and lights a section, asks MainComponent to show the matching device picture, sizes its fonts by
 * width and follows the loaded translation. Value changes are posted with sendNotificationAsync,
 * so each step calls settle() before it reads the record or a label.
 */
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "pages/mote/MOTE_MainControl.h"
#include "resources/Language.h"

#include "support/Pointer.h"
#include "support/WindowShotChecks.h"

#include <gtest/gtest.h>

using namespace testing_support;
using MoteRules::Section;

namespace
{
// Returns a copy of the page's whole record, so a test can compare all 22 bytes against an
// expected array in one EXPECT_EQ.
std::array<uint8_t, 22> bytesOf (const MOTE_MainControl& page)
{
    return page.settingsRecord.bytes;
}

// A MOTE keyboard's settings as a dump brings them: channel 3, custom curve, the
// joystick X on pitch bend, Play in CC mode as a toggle, Stop and Record as commands.
const std::array<uint8_t, 22> sampleDump { 3, 1, 0, 1, 5, 74, 9, 0, 64, 2, 11, 1, 1, 20, 1, 2, 0, 1, 30, 5, 16, 1 };

// Each test builds its own MainComponent and page, so no control state carries over from one test
// to the next.
struct PageFixture : public ::testing::Test
{
    void SetUp() override { prepareProgramWideState(); }
    // Resetting the language here keeps a translation loaded by the Chinese tests from changing
    // the texts that later tests expect.
    void TearDown() override { Language::reset(); }

    // The page pumps nothing until asked; this lets the asynchronous notifications run.
    static void settle() { pumpMessages (60); }

    TestPlatform platform;
};

// Searches only MainComponent's direct children, by component name, and returns the first match or
// nullptr. Callers assert that the result is non-null before they use it.
juce::Component* ownerPicture (MainComponent& mc, const char* name)
{
    for (auto* c : mc.getChildren())
        if (c->getName() == name)
            return c;
    return nullptr;
}
} // namespace

// Construction alone must leave the record and the controls agreeing. The test checks before any
// message is pumped, then again after settle(), to catch a posted notification that changes a byte
// or flips a switch later.
TEST_F (PageFixture, RecordAndControlsAgreeFromTheFirstMoment)
{
    MainComponent mc;
    MOTE_MainControl page (mc);

    // Byte 0 is the keyboard channel (1, shown as "1"), byte 1 the curve (0, "Linear"), and bytes
    // 2 and 3 the X number and pitch flag (1 and 0, so "CC Number"). Bytes 7, 12 and 17 are the
    // Play, Stop and Record modes, and 11, 16 and 21 their toggles. Byte 9, Play's command, is 1
    // and shows as "Stop".
    const std::array<uint8_t, 22> expected { 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0 };
    EXPECT_EQ (bytesOf (page), expected) << "before the message loop runs";
    EXPECT_EQ (page.moteOne_keyboard_slider_ch.getValue(), 1.0);
    EXPECT_EQ (page.moteOne_keyboard_slider_chfont.getText(), "1");
    EXPECT_EQ (page.moteOne_keyboard_slider_chText.getText(), "Channel");
    EXPECT_EQ (page.Transport_slider_Scalefont.getText(), "Stop");
    EXPECT_EQ (page.moteOne_joyStick_slider_XCCText.getText(), "CC Number");
    EXPECT_EQ (page.curveButton.getButtonText(), "Linear");
    // Mode bytes 7, 12 and 17 are 1, so each mode switch is expected on.
    for (auto* sw : { &page.Transport_PlaySwitch, &page.Transport_StopSwitch, &page.Transport_RecordSwitch })
        EXPECT_TRUE (sw->getToggleState());
    // Toggle bytes 11, 16 and 21 are 0, so each toggle switch is expected off.
    for (auto* sw : { &page.Transport_PlaySwitch2, &page.Transport_StopSwitch3, &page.Transport_RecordSwitch4 })
        EXPECT_FALSE (sw->getToggleState());
    // With Play's mode byte at 1, the command view is the one expected visible, and the number
    // knob and toggle switch are hidden.
    EXPECT_TRUE (page.Slider_PlayScale.isVisible());
    EXPECT_FALSE (page.Slider_PlayNumber.isVisible());
    EXPECT_FALSE (page.Transport_PlaySwitch2.isVisible());
    EXPECT_EQ (page.selectedSection(), Section::transport);
    EXPECT_TRUE (page.moteOne_transport_bg_on.isVisible());
    EXPECT_FALSE (page.moteOne_transport_bg_off.isVisible());

    settle();
    EXPECT_EQ (bytesOf (page), expected) << "nothing was left posted to change it later";
    EXPECT_TRUE (page.Transport_PlaySwitch.getToggleState()) << "no posted click flips a switch back";

    // Pins the page's full set of children, hidden views included.
    EXPECT_EQ (page.getNumChildComponents(), 132);
}

// Each case sets the knob, clicks its '+' or '-' and checks the knob, the label and one record
// byte. At the ends the value holds: channel '+' at 16 stays 16, and '-' at 1 stays 1. The X
// number goes past 127 to 128, which shows "Pitch" and stores the pitch flag (byte 3) as 1.
// Commands stay within 1..5, with 1 shown as "Stop" and 5 as "Record".
TEST_F (PageFixture, ButtonsStepTheirOwnControlAndStopAtTheEnds)
{
    MainComponent mc;
    MOTE_MainControl page (mc);

    // start is set before the click and value is expected after it. byte indexes the record, and
    // stored is what that byte must then hold.
    struct Case { juce::Button& button; juce::Slider& knob; juce::Label& label; int start; int value; const char* text; size_t byte; int stored; };
    Case cases[] = {
        { page.moteOne_keyboard_slider_add, page.moteOne_keyboard_slider_ch, page.moteOne_keyboard_slider_chfont, 16, 16, "16", 0, 16 },
        { page.moteOne_keyboard_slider_del, page.moteOne_keyboard_slider_ch, page.moteOne_keyboard_slider_chfont, 1, 1, "1", 0, 1 },
        { page.moteOne_keyboard_slider_add, page.moteOne_keyboard_slider_ch, page.moteOne_keyboard_slider_chfont, 7, 8, "8", 0, 8 },
        { page.moteOne_joyStick_slider_XCHDel, page.moteOne_joyStick_Slider_XCH, page.moteOne_joyStick_slider_XCHfont, 0, 0, "0", 4, 0 },
        { page.moteOne_joyStick_slider_YCCAdd, page.moteOne_joyStick_Slider_YCC, page.moteOne_joyStick_slider_YCCfont, 127, 127, "127", 5, 127 },
        { page.moteOne_joyStick_slider_XCCAdd, page.moteOne_joyStick_Slider_XCC, page.moteOne_joyStick_slider_XCCfont, 127, 128, "Pitch", 3, 1 },
        { page.moteOne_joyStick_slider_XCCAdd, page.moteOne_joyStick_Slider_XCC, page.moteOne_joyStick_slider_XCCfont, 128, 128, "Pitch", 3, 1 },
        { page.moteOne_joyStick_slider_XCCDel, page.moteOne_joyStick_Slider_XCC, page.moteOne_joyStick_slider_XCCfont, 128, 127, "127", 2, 127 },
        { page.Transport_slider_ScaleAdd, page.Slider_PlayScale, page.Transport_slider_Scalefont, 5, 5, "Record", 9, 5 },
        { page.Transport_slider_ScaleDel, page.Slider_PlayScale, page.Transport_slider_Scalefont, 1, 1, "Stop", 9, 1 },
        { page.Transport_slider_StipNumberDel, page.Slider_StopNumber, page.Transport_slider_StopNumberfont, 40, 39, "39", 13, 39 },
        { page.Transport_slider_RecordScaleAdd, page.Slider_RecordScale, page.Transport_slider_RecordScalefont, 2, 3, "Fast Forward", 19, 3 },
    };
    for (auto& c : cases)
    {
        // The start value is settled before the click, so the click steps from a known value and
        // not from one that is still posted.
        c.knob.setValue (c.start, juce::sendNotificationAsync);
        settle();
        c.button.triggerClick();
        settle();
        // The button's name in the failure message identifies which case failed.
        EXPECT_EQ ((int) c.knob.getValue(), c.value) << c.button.getName();
        EXPECT_EQ (c.label.getText(), c.text) << c.button.getName();
        EXPECT_EQ (page.settingsRecord[c.byte], c.stored) << c.button.getName();
    }

    EXPECT_EQ (page.moteOne_joyStick_slider_XCCText.getText(), "CC Number");
    // Setting the X knob straight to 128, with no button, must also switch the caption and store
    // the number byte as 0 with the pitch flag at 1.
    page.moteOne_joyStick_Slider_XCC.setValue (128, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (page.moteOne_joyStick_slider_XCCText.getText(), "Pitch");
    EXPECT_EQ (page.settingsRecord[2], 0);
    EXPECT_EQ (page.settingsRecord[3], 1);
}

// A command knob set to 0 is expected to come back to 1, with byte 14 (Stop's command) following
// it and the label reading "Stop".
TEST_F (PageFixture, CommandNeverStaysAtZero)
{
    MainComponent mc;
    MOTE_MainControl page (mc);
    page.Slider_StopScale.setValue (4, juce::sendNotificationAsync);
    settle();
    ASSERT_EQ (page.settingsRecord[14], 4);
    page.Slider_StopScale.setValue (0, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (page.Slider_StopScale.getValue(), 1.0);
    EXPECT_EQ (page.settingsRecord[14], 1);
    EXPECT_EQ (page.Transport_slider_StopScalefont.getText(), "Stop");
}

// Turning Stop's mode off shows its number view, so Slider_StopNumber's label is the one visible
// and reachable.
TEST_F (PageFixture, WheelAndDragOnValueLabels)
{
    MainComponent mc;
    MOTE_MainControl page (mc);
    page.setSize (1260, 370);
    Pointer pointer (page);
    page.Transport_StopSwitch.setToggleState (false, juce::sendNotification); // Stop's controller view

    auto& label = page.Transport_slider_StopNumberfont;
    page.Slider_StopNumber.setValue (50, juce::sendNotificationAsync);
    settle();

    const auto overLabel = pointer.at (label, juce::Point<int> (5, 5));
    // A notch moves exactly one step, and only the sign of the delta matters: delta 0 takes 50 to
    // 49, and delta 3 takes it back to 50.
    pointer.notch (overLabel, 0.0f); // horizontal scrolls lower
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 49.0);
    pointer.notch (overLabel, 3.0f); // any size of delta moves one step
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 50.0);

    const int y0 = label.getHeight() / 2;
    auto in = [&] (float x, float y) { return pointer.of (label, { x, y }); };
    pointer.press (pointer.at (label, juce::Point<int> (10, y0)));
    // The press stores its position, and later drags are measured from that stored point.
    EXPECT_EQ (page.lastMousePosition, juce::Point<int> (10, y0));
    // A travel of exactly 2 pixels is at the threshold and changes nothing. A travel of 2.5 pixels
    // passes it and moves the value by 4.
    pointer.dragTo (in (10, (float) y0 - 2.0f)); // exactly 2 pixels: nothing
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 50.0);
    pointer.dragTo (in (10, (float) y0 - 2.5f)); // up raises by 4
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 54.0);
    // The stored position is an integer point, so the drag to y0 - 2.5 is expected to be stored as
    // y0 - 3.
    EXPECT_EQ (page.lastMousePosition.y, y0 - 3);
    // The band in x is a twentieth of the page's width, counted from the label: 1260 / 20 = 63. So
    // x = 100 is outside the band and x = 10 inside it.
    pointer.dragTo (in (100, (float) y0 + 20.0f)); // outside the band
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 54.0);
    // Going from y0 - 3 to y0 + 20 is 23 pixels down, yet the value drops by only 4 (54 to 50). A
    // qualifying drag moves one step of four, whatever its length.
    pointer.dragTo (in (10, (float) y0 + 20.0f)); // back inside: the travel counts
    pointer.release (in (10, (float) y0 + 20.0f));
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 50.0);
    EXPECT_EQ (page.settingsRecord[13], 50);

    // Wheel and drag over a caption change nothing.
    auto& caption = page.Transport_slider_StopNumberText;
    // The Text caption sits beside the value label, but neither the wheel nor a drag over it may
    // reach the knob.
    const auto overCaption = pointer.at (caption, juce::Point<int> (5, 5));
    pointer.notch (overCaption, 3.0f);
    pointer.drag (overCaption, pointer.of (caption, { 5.0f, 80.0f }), 1);
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 50.0);
}

// The same through the window system's road: the page is on the (virtual) screen and
// the wheel and the drag arrive at the point where the value label lies, so JUCE finds
// the label under the mouse and tells the page, as it does for a user.
TEST_F (PageFixture, WheelAndDragReachTheValueLabelThroughTheWindow)
{
    MainComponent mc;
    MOTE_MainControl page (mc);
    page.setSize (1260, 370);
    Pointer pointer (page);
    // The transport section is selected first, so the Stop label is showing on the window and the
    // mouse actually finds it.
    page.selectSection (Section::transport);
    page.Transport_StopSwitch.setToggleState (false, juce::sendNotification); // Stop's controller view
    page.Slider_StopNumber.setValue (50, juce::sendNotificationAsync);
    settle();

    auto& label = page.Transport_slider_StopNumberfont;
    ASSERT_TRUE (label.isShowing());
    const auto at = pointer.at (label); // the label is what lies under the mouse

    // A notch of 0.5 over the label takes 50 to 51, with the label and byte 13 following.
    pointer.notch (at, 0.5f);
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 51.0) << "one turn, one step";
    EXPECT_EQ (label.getText(), "51");
    EXPECT_EQ (page.settingsRecord[13], 51);

    // Press, drag up by more than two pixels inside the band at the page's left edge
    // (x below a twentieth of its width, relative to the label), release.
    const auto press = pointer.at (label, juce::Point<int> (10, label.getHeight() / 2));
    // A press at x = 10 is inside the band (1260 / 20 = 63). Dragging 3 pixels up passes the
    // 2-pixel threshold and moves 51 to 55.
    pointer.drag (press, press.translated (0.0f, -3.0f), 1);
    settle();
    EXPECT_EQ (page.Slider_StopNumber.getValue(), 55.0) << "a drag up raises by four";
    EXPECT_EQ (page.settingsRecord[13], 55);
}

TEST_F (PageFixture, ModeAndToggleSwitches)
{
    MainComponent mc;
    MOTE_MainControl page (mc);

    // Stop's mode off writes byte 12 as 0 and swaps the command view for the number view. The gate
    // label and the toggle switch show, and the shared caption stays visible.
    page.Transport_StopSwitch.setToggleState (false, juce::sendNotification);
    EXPECT_EQ (page.settingsRecord[12], 0);
    EXPECT_TRUE (page.Slider_StopNumber.isVisible());
    EXPECT_TRUE (page.Transport_StopSwitch3.isVisible());
    EXPECT_TRUE (page.stopGateLabel.isVisible());
    EXPECT_FALSE (page.Slider_StopScale.isVisible());
    EXPECT_FALSE (page.Transport_slider_StopScalefont.isVisible());
    EXPECT_TRUE (page.Transport_StopText.isVisible()) << "the caption belongs to neither view";

    // Stop's toggle on writes byte 16.
    page.Transport_StopSwitch3.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (page.settingsRecord[16], 1);

    // A real click flips a switch too.
    page.Transport_RecordSwitch4.triggerClick();
    settle();
    EXPECT_TRUE (page.Transport_RecordSwitch4.getToggleState());
    EXPECT_EQ (page.settingsRecord[21], 1);

    page.Transport_StopSwitch.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (page.settingsRecord[12], 1);
    EXPECT_FALSE (page.Slider_StopNumber.isVisible());
    EXPECT_TRUE (page.Slider_StopScale.isVisible());

    // Play: turning it on sets the Play channel knob from its byte.
    page.Transport_PlaySwitch.setToggleState (false, juce::sendNotification);
    // The byte is written directly while Play is off. Turning Play on must read it into the
    // channel knob (9) and leave the byte as it was.
    page.settingsRecord[10] = 9;
    page.Transport_PlaySwitch.setToggleState (true, juce::sendNotification);
    settle();
    EXPECT_EQ (page.Slider_PlayChannel.getValue(), 9.0);
    EXPECT_EQ (page.settingsRecord[10], 9);
}

// The curve button's click is handed to MainComponent's velocityCurveButton. Its listener is
// swapped for a counter, so the test counts the click and no dialog opens.
TEST_F (PageFixture, PressesSelectSectionsOnThePageAndTheDevicePicture)
{
    MainComponent mc;
    int curveClicks = 0;
    mc.velocityCurveButton.removeListener (&mc); // counted here: no dialog opens
    mc.velocityCurveButton.onClick = [&] { ++curveClicks; };
    MOTE_MainControl page (mc);
    page.setSize (1260, 370);
    Pointer pointer (page);
    // Turns Stop's mode off so the number view, with its '-' button, is visible and can be pressed
    // in the cases below.
    pointer.click (page.Transport_StopSwitch); // Stop's controller view: its number's '-' shows

    struct Case { juce::Component& pressed; Section section; const char* highlight; };
    Case cases[] = {
        { page.curveButton, Section::keyboard, "moteOne_keyboard100" },
        { page.moteOne_joyStick_Ximg, Section::joystick, "moteOne_joystick100" },
        { page.Transport_StopText, Section::transport, "mote_transport100" }, // lies over the stop symbol
        { page.velocityCurvePanel, Section::keyboard, "moteOne_keyboard100" },
        { page.Transport_slider_StipNumberDel, Section::transport, "mote_transport100" },
        { page.moteOne_joyStick_slider_YCHText16, Section::joystick, "moteOne_joystick100" },
    };
    // Each press must select its section and light only that section's frame on the page. Among
    // MainComponent's pictures, only the one named in highlight may be visible;
    // "moteOne_keyboard50" is never a highlight, so it is expected hidden in every case.
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.pressed.getName());
        pointer.click (pointer.at (c.pressed, pointer.freePointOf (c.pressed)));
        settle();
        EXPECT_EQ (page.selectedSection(), c.section);
        EXPECT_EQ (page.moteOne_keyboard_bg_on.isVisible(), c.section == Section::keyboard);
        EXPECT_EQ (page.moteOne_keyboard_bg_off.isVisible(), c.section != Section::keyboard);
        EXPECT_EQ (page.moteOne_joyStick_bg_on.isVisible(), c.section == Section::joystick);
        EXPECT_EQ (page.moteOne_transport_bg_on.isVisible(), c.section == Section::transport);
        for (auto* name : { "moteOne_keyboard100", "moteOne_joystick100", "mote_transport100", "moteOne_keyboard50" })
        {
            auto* picture = ownerPicture (mc, name);
            ASSERT_NE (picture, nullptr) << name;
            EXPECT_EQ (picture->isVisible(), juce::String (name) == c.highlight) << name;
        }
    }
    // Only the curveButton case should reach MainComponent's button, so the counter ends at 1.
    EXPECT_EQ (curveClicks, 1) << "the curve name hands its click on";

    // The page itself has no name: a press only stores its position.
    const auto free = pointer.freePointOf (page);
    pointer.click (pointer.at (page, free));
    EXPECT_EQ (page.selectedSection(), Section::joystick);
    EXPECT_EQ (page.lastMousePosition, free);
}

TEST_F (PageFixture, DumpRefreshShowsTheRecordAndViewingNeverWrites)
{
    MainComponent mc;
    mc.velocityCurveButton.removeListener (&mc); // no dialog opens
    MOTE_MainControl page (mc);
    page.setSize (1260, 370);
    Pointer pointer (page);

    // sampleDump is read as follows. Byte 1 = 1 gives "Custom" and byte 3 = 1 gives "Pitch". Byte
    // 7 = 0 switches Play to its number view, showing 64 from byte 8, and byte 11 = 1 turns its
    // toggle on. Byte 14 = 1 gives "Stop" and byte 19 = 5 gives "Record".
    page.settingsRecord.bytes = sampleDump;
    page.refreshFromRecord();
    settle();
    ASSERT_EQ (bytesOf (page), sampleDump);

    EXPECT_EQ (page.curveButton.getButtonText(), "Custom");
    EXPECT_EQ (page.moteOne_keyboard_slider_chfont.getText(), "3");
    EXPECT_EQ (page.moteOne_joyStick_slider_XCCfont.getText(), "Pitch");
    EXPECT_EQ (page.moteOne_joyStick_slider_YCCfont.getText(), "74");
    EXPECT_FALSE (page.Transport_PlaySwitch.getToggleState());
    EXPECT_TRUE (page.Slider_PlayNumber.isVisible());
    EXPECT_TRUE (page.Transport_PlaySwitch2.getToggleState());
    EXPECT_EQ (page.Transport_slider_Numberfont.getText(), "64");
    EXPECT_EQ (page.Transport_slider_StopScalefont.getText(), "Stop");
    EXPECT_EQ (page.Transport_slider_RecordScalefont.getText(), "Record");
    EXPECT_TRUE (page.Transport_RecordSwitch4.getToggleState());

    // Select every section, press every control the pointer can reach (and let go without
    // clicking it), lay the page out at both font sets: the record stays as the keyboard
    // sent it.
    for (auto s : { Section::keyboard, Section::joystick, Section::transport })
        page.selectSection (s);
    // Collects every child that the pointer could press, so the count and the named controls below
    // show that the pass really touched the page.
    juce::Array<juce::Component*> pressed;
    for (auto* child : page.getChildren())
    {
        if (auto where = pointer.reachablePointOf (*child))
        {
            pointer.pressWithoutClicking (*child, *where);
            pressed.add (child);
        }
    }
    settle();
    EXPECT_GT (pressed.size(), 60) << pressed.size();
    for (auto* reached : std::initializer_list<juce::Component*> {
             &page.moteOne_keyboard_slider_chfont, &page.curveButton,
             &page.velocityCurvePanel, &page.moteOne_joyStick_Ximg, &page.moteOne_joyStick_slider_YCCfont,
             &page.Transport_PlaySwitch, &page.Transport_PlaySwitch2, &page.Transport_slider_Numberfont,
             &page.Transport_slider_NumberAdd, &page.Transport_slider_StopScalefont, &page.Transport_RecordSwitch })
        EXPECT_TRUE (pressed.contains (reached)) << reached->getName();
    // Width 1260 lays the page out with the smaller font set and 1920 with the larger; the
    // threshold lies between 1350 and 1351.
    page.setSize (1260, 370);
    page.setSize (1920, 564);
    settle();
    EXPECT_EQ (bytesOf (page), sampleDump);

    // Refreshing again with the same record changes nothing either.
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (bytesOf (page), sampleDump);
}

TEST_F (PageFixture, LayoutAndFontSets)
{
    MainComponent mc;
    MOTE_MainControl page (mc);

    // At width 1350 the smaller font set applies (22, 11.7, 8). One pixel wider, at 1351, the
    // larger set takes over (26, 15.7).
    page.setSize (1350, 400);
    EXPECT_FLOAT_EQ (page.moteOne_keyboard_slider_chfont.getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (page.Transport_slider_Scalefont.getFont().getHeight(), 11.7f);
    EXPECT_FLOAT_EQ (page.moteOne_keyboard_slider_chText1.getFont().getHeight(), 8.0f);
    page.setSize (1351, 400);
    EXPECT_FLOAT_EQ (page.moteOne_keyboard_slider_chfont.getFont().getHeight(), 26.0f);
    EXPECT_FLOAT_EQ (page.Transport_slider_Scalefont.getFont().getHeight(), 15.7f);
    EXPECT_TRUE (page.Transport_PlayText.getFont().isBold());
    EXPECT_FALSE (page.Transport_StopText.getFont().isBold());

    // The command view and the number view share one place, so changing a mode swaps them without
    // moving anything.
    EXPECT_EQ (page.Slider_PlayScale.getBounds(), page.Slider_PlayNumber.getBounds());
    EXPECT_EQ (page.Transport_slider_RecordScalefont.getBounds(), page.Transport_slider_RecordNumberfont.getBounds());
    EXPECT_EQ (page.moteOne_keyboard_bg_on.getBounds(), page.moteOne_keyboard_bg_off.getBounds());
    // At 1350 by 400 the keyboard frame sits at (16, 19), 176 wide and 364 high, with the lit and
    // unlit pictures on the same bounds.
    EXPECT_EQ (page.moteOne_keyboard_bg_on.getBounds(), juce::Rectangle<int> (16, 19, 176, 364));
    EXPECT_FALSE (page.Slider_PlayNumber.getBounds().isEmpty()) << "hidden children are placed too";
}

TEST_F (PageFixture, ChineseTextsAndPicturesFollowTheProgramsLanguage)
{
    // The translation is loaded before the page is built, so the page takes its texts and picture
    // names from it.
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    MainComponent mc;
    MOTE_MainControl page (mc);
    // The translation key is spelled "Channe1", and the shown text must differ from the English
    // "Channel".
    EXPECT_EQ (page.moteOne_keyboard_slider_chText.getText(), TRANS ("Channe1"));
    EXPECT_NE (page.moteOne_keyboard_slider_chText.getText(), "Channel");
    EXPECT_EQ (page.Transport_slider_Scalefont.getText(), TRANS ("Stop"));
    EXPECT_EQ (Language::currentFile().getFileName(), "translate.tnms") << "the page installs no table of its own";
    // With the translation loaded, the frame picture's name takes the "_cn" suffix.
    EXPECT_EQ (page.moteOne_keyboard_bg_on.getPicture(), "mote_keyboard_frame_on_cn");
}

TEST_F (PageFixture, ReplacingThePageKeepsTheProgramsLookAndFeel)
{
    MainComponent mc;
    // The program-wide default look and feel must stay the same while two pages exist and after
    // both are destroyed.
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    {
        MOTE_MainControl first (mc);
        auto second = std::make_unique<MOTE_MainControl> (mc);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
        EXPECT_EQ (&second->moteOne_joyStick_Mode3.getLookAndFeel(), &second->customFontLookAndFeel);
        // Two pages with different font sizes and names are expected to resolve to the same
        // typeface.
        EXPECT_EQ (second->customFontLookAndFeel.getTypefaceForFont (juce::Font (30.0f)).get(),
                   first.customFontLookAndFeel.getTypefaceForFont (juce::Font ("Other", 9.0f, 0)).get());
    }
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
}

TEST_F (PageFixture, Screenshots)
{
    struct Size { int w, h; };
    for (bool chinese : { false, true })
    {
        // Each pass starts from no translation, so the English pass is not affected by an earlier
        // Chinese load.
        Language::reset();
        if (chinese)
        {
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
        }
        for (auto size : { Size { 1050, 580 }, Size { 1600, 884 } })
        {
            MainComponent mc;
            MOTE_MainControl page (mc);
            // The size MainComponent's layout gives the page inside its viewport.
            page.setSize (juce::roundToInt (1.2 * size.w), juce::roundToInt (0.6379 * size.h));
            page.settingsRecord.bytes = sampleDump;
            page.refreshFromRecord();
            settle();

            struct Shot { Section section; const char* name; PictureComponent& frame; const char* framePicture; };
            for (auto shot : { Shot { Section::keyboard, "keyboard", page.moteOne_keyboard_bg_on, "mote_keyboard_frame_on" },
                               Shot { Section::joystick, "joystick", page.moteOne_joyStick_bg_on, "mote_joystick_frame_on" },
                               Shot { Section::transport, "transport", page.moteOne_transport_bg_on, "mote_transport_frame_on" } })
            {
                page.selectSection (shot.section);
                juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
                // Painted twice: the switches slide their knobs into place after the first paint.
                for (int pass = 0; pass < 2; ++pass)
                {
                    juce::Graphics g (image);
                    g.fillAll (juce::Colours::black);
                    page.paintEntireComponent (g, false);
                    settle();
                    // The extra pumping lets the switches finish moving their knobs before the
                    // second paint.
                    pumpMessages (100);
                }
                const auto what = juce::String ("MOTE page ") + shot.name + " " + juce::String (size.w) + (chinese ? " zh" : " en");
                // The lit frame must show the language's picture, and every text must be readable,
                // before the image is written as a PNG.
                expectFrameShown (page, image, shot.frame, juce::String (shot.framePicture) + (chinese ? "_cn" : ""), what);
                expectTextsReadable (page, what, chinese);
                writePng (image, juce::String ("mote-page-") + shot.name + "-" + juce::String (size.w) + "x"
                                     + juce::String (size.h) + (chinese ? "-zh" : "-en") + ".png");
            }
        }
    }
}

TEST_F (PageFixture, RefreshEdges)
{
    MainComponent mc;
    MOTE_MainControl page (mc);

    // An unknown curve code leaves the button's text; X pitch and plain numbers.
    page.settingsRecord[1] = 2;
    page.settingsRecord[2] = 20;
    page.settingsRecord[3] = 0;
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (page.curveButton.getButtonText(), "Linear");
    EXPECT_EQ (page.moteOne_joyStick_Slider_XCC.getValue(), 20.0);
    EXPECT_EQ (page.moteOne_joyStick_slider_XCCfont.getText(), "20");
    EXPECT_EQ (page.settingsRecord[1], 2) << "the page never writes the curve byte";

    // A channel byte beyond its range is shown at the range end and stored back so.
    page.settingsRecord[4] = 20;
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (page.moteOne_joyStick_Slider_XCH.getValue(), 16.0);
    EXPECT_EQ (page.settingsRecord[4], 16);

    // A command byte of 0 comes back as 1 ("Stop").
    page.settingsRecord[19] = 0;
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (page.settingsRecord[19], 1);
    EXPECT_EQ (page.Transport_slider_RecordScalefont.getText(), "Stop");

    // Bytes are unsigned, and a value beyond the range is limited where it arrives, also
    // when the control already shows the range end: the Y number is at 127 before the
    // refresh, 200 arrives, and the record holds 127; a mode byte of 5 becomes 1.
    page.settingsRecord[5] = 127;
    page.refreshFromRecord();
    settle();
    ASSERT_EQ (page.moteOne_joyStick_Slider_YCC.getValue(), 127.0);
    page.settingsRecord[5] = 200;
    // X number 5 with the pitch flag set means 5 + 128 = 133, which is limited to 128, pitch bend.
    // So byte 2 is expected to be stored as 0, with byte 3 staying at 1.
    page.settingsRecord[2] = 5;
    page.settingsRecord[3] = 1;
    // A mode byte of 5 is above the 0..1 range, so it is expected back as 1.
    page.settingsRecord[7] = 5;
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (page.settingsRecord[5], 127);
    EXPECT_EQ (page.moteOne_joyStick_slider_YCCfont.getText(), "127");
    EXPECT_EQ (page.settingsRecord[2], 0) << "5 + 128 is pitch bend";
    EXPECT_EQ (page.settingsRecord[3], 1);
    EXPECT_EQ (page.moteOne_joyStick_slider_XCCfont.getText(), "Pitch");
    EXPECT_EQ (page.settingsRecord[7], 1);

}
