// The MOTE+ page on its own (inside a MainComponent that has no keyboard): the first
// moment, the steppers, the pads of the four banks, the refresh from a record, viewing
// without writing, wheel and drag, layout and fonts.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "pages/NoteNames.h"
#include "pages/motetwo/MOTETwo_MainControl.h"
#include "resources/Language.h"

#include "support/Pointer.h"

#include <gtest/gtest.h>

using namespace testing_support;
using MoteTwoRules::Section;
using Record = std::array<uint8_t, 96>;

namespace
{
// A MOTE+ keyboard's settings as a dump brings them, every byte inside its range:
// pad notes 36 + slot, pad numbers 50 + slot, pad channels 1 + slot, odd slots Toggle.
Record sampleRecord()
{
    // Layout used throughout: 0 is the keyboard channel, 1 the curve, 2..9 the knob number/channel
    // pairs and 10 the pad view (0 = notes). Then come notes at 11 + slot, the shared note-view
    // channel at 27, CC numbers at 28 + slot, CC channels at 44 + slot and pad types at 60 + slot.
    // The joystick and transport bytes follow from 76.
    Record r {};
    const uint8_t head[] = { 5, 1, 20, 2, 21, 3, 22, 4, 23, 5, 0 };
    std::copy (std::begin (head), std::end (head), r.begin());
    for (int p = 0; p < 16; ++p)
    {
        r[(size_t) (11 + p)] = (uint8_t) (36 + p);
        r[(size_t) (28 + p)] = (uint8_t) (50 + p);
        r[(size_t) (44 + p)] = (uint8_t) (1 + p);
        r[(size_t) (60 + p)] = (uint8_t) (p % 2);
    }
    // Byte 27 is the one channel that every pad shares in the note view. It is set after the loop
    // because the loop's ranges skip it.
    r[27] = 10;
    // Bytes 76..95: the joystick bytes come first, then five bytes each for Play (from 81), Stop
    // (from 86) and Record (from 91). The first of each five is the mode and the third is the
    // command. Here Play shows "Play", and Stop is in CC mode with a Toggle type.
    const uint8_t tail[] = { 74, 0, 1, 75, 2, /* Play */ 1, 40, 2, 3, 0, /* Stop */ 0, 41, 1, 4, 1,
                             /* Record */ 1, 42, 5, 5, 0 };
    std::copy (std::begin (tail), std::end (tail), r.begin() + 76);
    return r;
}

struct MoteTwoPageTest : public ::testing::Test
{
    // TearDown resets the language, so that the test that loads a translation leaves no table
    // behind for later tests.
    void SetUp() override { prepareProgramWideState(); }
    void TearDown() override { Language::reset(); }

    // Knob changes are sent with sendNotificationAsync and button clicks are posted, so messages
    // must be pumped before their effects can be read.
    static void settle() { pumpMessages (60); }

    static void click (juce::Button& b)
    {
        // juce::Button::triggerClick delivers the click through the message loop, so the settle is
        // needed before checking anything.
        b.triggerClick();
        settle();
    }

    // Shows pad 1..4 of bank 0..3 through the bank button and the selector's "+".
    static void showPad (MOTETwo_MainControl& page, int pad, int bank)
    {
        // The bank is clicked first because choosing a bank resets the selector to pad 1. The "+"
        // clicks then count up from there. A failed ASSERT only leaves this helper.
        click (page.bankButtons[(size_t) bank]);
        for (int i = 1; i < pad; ++i)
            click (page.padSelector.plus);
        ASSERT_EQ ((int) page.padSelector.knob.getValue(), pad);
    }

    TestPlatform platform;
};

// Searches only the direct children of the MainComponent by name and returns nullptr when none
// matches.
juce::Component* ownerPicture (MainComponent& mc, const char* name)
{
    for (auto* c : mc.getChildren())
        if (c->getName() == name)
            return c;
    return nullptr;
}
} // namespace

TEST_F (MoteTwoPageTest, RecordAndControlsAgreeFromTheFirstMoment)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);

    // Of the initial record, only these bytes are 1 and all the rest are 0. The check runs both
    // before and after the message loop, so the constructor must write the whole record
    // synchronously.
    Record expected {};
    for (int b : { 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 27, 76, 78, 79, 80, 81, 82, 83, 84, 86, 87, 88, 89, 91, 92, 93, 94 })
        expected[(size_t) b] = 1;
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "before the message loop runs";
    EXPECT_EQ (page.keyboardChannel.value.getText(), "1");
    EXPECT_EQ (page.keyboardChannel.caption.getText(), "Channel");
    EXPECT_EQ (page.padNumber.value.getText(), "C#-1") << "note 1 in the note view";
    EXPECT_EQ (page.padNumber.caption.getText(), "MIDI Note");
    EXPECT_EQ (page.padSelector.value.getText(), "PAD1");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Linear");
    EXPECT_TRUE (page.bankButtons[0].getToggleState());
    EXPECT_FALSE (page.moteTwo_PADs_type_Switch.isVisible());
    EXPECT_FALSE (page.padTypeLabels[0]->isVisible());
    for (auto& t : page.transport)
    {
        EXPECT_TRUE (t.modeSwitch.getToggleState());
        EXPECT_FALSE (t.typeSwitch.getToggleState());
        EXPECT_EQ (t.command.value.getText(), "Stop");
        EXPECT_TRUE (t.command.knob.isVisible());
        EXPECT_FALSE (t.number.knob.isVisible());
        EXPECT_FALSE (t.typeSwitch.isVisible());
    }
    EXPECT_EQ (page.selectedSection(), Section::transport);
    // The child count is pinned, so any component added to or removed from the page shows up here.
    EXPECT_EQ (page.getNumChildComponents(), 237);

    settle();
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "nothing was left posted to change it later";
    EXPECT_TRUE (page.transport[0].modeSwitch.getToggleState()) << "no posted click flips a switch back";
}

TEST_F (MoteTwoPageTest, StepButtonsStopAtTheirBounds)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);

    using VC = MOTETwo_MainControl::ValueControl;
    // Each case first sets the knob and settles, so that the click starts from a known value the
    // page has already stored. Worked case: joystick X number 127 plus gives 128, "Pitch" and flag
    // byte 77 = 1. The next case shows byte 76 holds 0 at 128.
    struct Case { VC& control; bool plus; int start; int value; const char* text; int byte; int stored; };
    auto& play = page.transport[MOTETwo_MainControl::play];
    const Case cases[] = {
        { page.keyboardChannel, true, 16, 16, "16", 0, 16 },
        { page.keyboardChannel, false, 1, 1, "1", 0, 1 },
        { page.joystickXChannel, false, 0, 0, "0", 78, 0 },
        { page.joystickXNumber, true, 127, 128, "Pitch", 77, 1 },
        { page.joystickXNumber, true, 128, 128, "Pitch", 76, 0 },
        { page.joystickXNumber, false, 128, 127, "127", 76, 127 },
        { page.joystickYNumber, true, 127, 127, "127", 79, 127 },
        { page.knobChannels[2], true, 6, 7, "7", 7, 7 },
        { page.padNumber, true, 127, 127, "G9", 11, 127 },
        { play.command, false, 1, 1, "Stop", 83, 1 },
        { play.command, true, 5, 5, "Record", 83, 5 },
    };
    for (auto& c : cases)
    {
        // The settle lets the page's listener handle the new value before the button is clicked.
        c.control.knob.setValue (c.start, juce::sendNotificationAsync);
        settle();
        click (c.plus ? c.control.plus : c.control.minus);
        EXPECT_EQ ((int) c.control.knob.getValue(), c.value) << c.control.info->knobName;
        EXPECT_EQ (c.control.value.getText(), c.text) << c.control.info->knobName;
        EXPECT_EQ (page.settingsRecord[(size_t) c.byte], c.stored) << c.control.info->knobName;
    }
    EXPECT_EQ (page.joystickXNumber.caption.getText(), "CC Number");

    // The pad selector stops at 4, with bank D on the label reads "PAD16".
    click (page.bankButtons[3]);
    for (int i = 0; i < 5; ++i)
        click (page.padSelector.plus);
    EXPECT_EQ (page.padSelector.knob.getValue(), 4.0);
    EXPECT_EQ (page.padSelector.value.getText(), "PAD16");
}

TEST_F (MoteTwoPageTest, ZeroSpringsBackToOneOnCommandsAndTheSelector)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);
    auto& stop = page.transport[MOTETwo_MainControl::stop];
    // A command knob set to 0 returns to 1 in the knob, the record byte and the text alike.
    stop.command.knob.setValue (4, juce::sendNotificationAsync);
    settle();
    ASSERT_EQ (page.settingsRecord[88], 4);
    stop.command.knob.setValue (0, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (stop.command.knob.getValue(), 1.0);
    EXPECT_EQ (page.settingsRecord[88], 1);
    EXPECT_EQ (stop.command.value.getText(), "Stop");

    // The pad selector does the same, and under bank C its pad 1 reads "PAD9".
    click (page.bankButtons[2]);
    page.padSelector.knob.setValue (0, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (page.padSelector.knob.getValue(), 1.0);
    EXPECT_EQ (page.padSelector.value.getText(), "PAD9");
}

TEST_F (MoteTwoPageTest, PadEditsGoToTheSlotOfPadAndBank)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);
    // The bytes are replaced without a refresh. The pad controls pick them up when the bank and
    // pad are chosen.
    page.settingsRecord.bytes = sampleRecord();

    // Pad 2 of bank C, note view: the note goes to byte 17, the channel to the shared 27.
    showPad (page, 2, 2);
    EXPECT_EQ (page.padSelector.value.getText(), "PAD10");
    EXPECT_EQ (page.padNumber.value.getText(), "F#2") << "note 42";
    click (page.padNumber.plus);
    click (page.padChannel.minus);
    EXPECT_EQ (page.settingsRecord[17], 43);
    EXPECT_EQ (page.padNumber.value.getText(), "G2");
    EXPECT_EQ (page.settingsRecord[27], 9);

    // The CC view of the same pad: bytes 34, 50 and 66.
    click (page.moteTwo_PADs_Mode_Switch);
    EXPECT_EQ (page.settingsRecord[10], 1);
    EXPECT_EQ (page.padNumber.caption.getText(), "CC Number");
    EXPECT_TRUE (page.moteTwo_PADs_type_Switch.isVisible());
    EXPECT_EQ (page.padNumber.value.getText(), "56");
    EXPECT_EQ (page.padChannel.value.getText(), "7");
    EXPECT_FALSE (page.moteTwo_PADs_type_Switch.getToggleState());
    click (page.padNumber.plus);
    click (page.padChannel.plus);
    click (page.moteTwo_PADs_type_Switch);
    EXPECT_EQ (page.settingsRecord[34], 57);
    EXPECT_EQ (page.settingsRecord[50], 8);
    EXPECT_EQ (page.settingsRecord[66], 1);

    // Bank D loads its pad 1 (slot 3) whatever pad was shown.
    click (page.bankButtons[3]);
    EXPECT_EQ (page.padSelector.value.getText(), "PAD13");
    EXPECT_EQ (page.padNumber.value.getText(), "53");
    EXPECT_TRUE (page.moteTwo_PADs_type_Switch.getToggleState()) << "slot 3 is a Toggle pad";

    // Back to the note view: the switch and its labels go, the caption follows.
    click (page.moteTwo_PADs_Mode_Switch);
    EXPECT_EQ (page.settingsRecord[10], 0);
    EXPECT_FALSE (page.moteTwo_PADs_type_Switch.isVisible());
    EXPECT_EQ (page.padNumber.caption.getText(), "MIDI Note");
    EXPECT_EQ (page.padNumber.value.getText(), "D#2") << "note 39 of slot 3";
}

TEST_F (MoteTwoPageTest, ARecordSurvivesRefreshAndViewingEveryPadAndSection)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);
    page.setSize (1512, 592);
    const auto record = sampleRecord();
    page.settingsRecord.bytes = record;
    // refreshFromRecord pushes every byte into the controls. The listeners these changes trigger
    // then write the same values back, which leaves the record unchanged.
    page.refreshFromRecord();
    settle();
    ASSERT_EQ (page.settingsRecord.bytes, record) << "the refresh writes back what it shows";
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Custom");
    EXPECT_EQ (page.keyboardChannel.value.getText(), "5");
    EXPECT_EQ (page.knobNumbers[1].value.getText(), "21");
    EXPECT_EQ (page.padNumber.value.getText(), "C2") << "pad 1 of bank A, note 36";
    EXPECT_EQ (page.padChannel.value.getText(), "10");
    EXPECT_FALSE (page.transport[MOTETwo_MainControl::stop].modeSwitch.getToggleState());
    EXPECT_TRUE (page.transport[MOTETwo_MainControl::stop].typeSwitch.getToggleState());
    EXPECT_EQ (page.transport[MOTETwo_MainControl::play].command.value.getText(), "Play");

    // Every pad is visited in both views. The label counts pad + 4 * bank while the slot is 4 *
    // (pad - 1) + bank: for bank 1 pad 2 the label is PAD6 but the slot is 5.
    for (bool ccView : { false, true })
    {
        if (page.moteTwo_PADs_Mode_Switch.getToggleState() != ccView)
            click (page.moteTwo_PADs_Mode_Switch);
        for (int bank = 0; bank < 4; ++bank)
        {
            click (page.bankButtons[(size_t) bank]);
            for (int pad = 1; pad <= 4; ++pad)
            {
                if (pad > 1)
                    click (page.padSelector.plus);
                const int slot = 4 * (pad - 1) + bank;
                EXPECT_EQ (page.padSelector.value.getText(), "PAD" + juce::String (pad + 4 * bank));
                if (ccView)
                {
                    EXPECT_EQ (page.padNumber.value.getText(), juce::String (50 + slot)) << slot;
                    EXPECT_EQ (page.padChannel.value.getText(), juce::String (1 + slot)) << slot;
                    EXPECT_EQ (page.moteTwo_PADs_type_Switch.getToggleState(), slot % 2 == 1) << slot;
                }
                else
                {
                    EXPECT_EQ (page.padNumber.value.getText(), noteName (36 + slot)) << slot;
                    EXPECT_EQ (page.padChannel.value.getText(), "10") << slot;
                }
            }
        }
    }
    auto viewed = record;
    viewed[10] = 1; // the mode switch is the one click that writes
    EXPECT_EQ (page.settingsRecord.bytes, viewed) << "viewing the pads wrote nothing else";

    // Each section is selected by clicking a free point of its unlit frame. Transport is clicked
    // last, so it stays selected.
    Pointer pointer (page);
    for (auto* picture : { &page.moteTwo_keyboard_bg_off, &page.moteTwo_joyStick_bg_off, &page.moteTwo_KnobOff,
                           &page.moteTwo_PadsOff, &page.moteTwo_transport_bg_off })
    {
        pointer.click (pointer.at (*picture, pointer.freePointOf (*picture)));
        settle();
    }
    EXPECT_EQ (page.selectedSection(), Section::transport);
    EXPECT_EQ (page.settingsRecord.bytes, viewed) << "selecting sections writes nothing";
}

TEST_F (MoteTwoPageTest, RefreshShowsThePadOfSelectorAndBank)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);
    page.settingsRecord.bytes = sampleRecord();
    // Pad 2 of bank B is slot 5, so the edited bytes are 28 + 5, 44 + 5 and 60 + 5. The refresh
    // keeps the shown bank and pad while switching to the CC view.
    showPad (page, 2, 1);

    auto record = sampleRecord();
    record[10] = 1;   // CC view
    record[33] = 99;  // pad 2 of bank B: slot 5
    record[49] = 12;
    record[65] = 1;
    page.settingsRecord.bytes = record;
    page.refreshFromRecord();
    settle();
    EXPECT_TRUE (page.moteTwo_PADs_Mode_Switch.getToggleState());
    EXPECT_EQ (page.padNumber.value.getText(), "99");
    EXPECT_EQ (page.padChannel.value.getText(), "12");
    EXPECT_TRUE (page.moteTwo_PADs_type_Switch.getToggleState());
    EXPECT_EQ (page.padSelector.value.getText(), "PAD6");
    EXPECT_EQ (page.settingsRecord.bytes, record);
}

TEST_F (MoteTwoPageTest, SelectingASectionShowsItsFrameAndTheOwnersHighlight)
{
    MainComponent mc;
    int curveClicks = 0;
    // The MainComponent's own listener is removed so that the click opens no curve dialog and is
    // only counted.
    mc.velocityCurveButton.removeListener (&mc); // counted here: no dialog opens
    mc.velocityCurveButton.onClick = [&] { ++curveClicks; };
    MOTETwo_MainControl page (mc);
    page.setSize (1512, 592);
    Pointer pointer (page);

    // A click on a value label records the press point as dragAnchor and selects that label's
    // section. It also lights the section's frame and the owner's matching picture.
    pointer.click (pointer.at (page.padSelector.value, juce::Point<int> (3, 4)));
    EXPECT_EQ (page.dragAnchor, juce::Point<int> (3, 4));
    EXPECT_EQ (page.selectedSection(), Section::pads);
    EXPECT_TRUE (page.moteTwo_PadsOn.isVisible());
    EXPECT_FALSE (page.moteTwo_PadsOff.isVisible());
    EXPECT_TRUE (page.moteTwo_transport_bg_off.isVisible());
    ASSERT_NE (ownerPicture (mc, "moteTwo_pads100"), nullptr);
    EXPECT_TRUE (ownerPicture (mc, "moteTwo_pads100")->isVisible());

    // The curve name selects the keyboard section and also passes the click on to the
    // MainComponent's velocity curve button.
    pointer.click (pointer.at (page.curveNameButton, juce::Point<int> (1, 1)));
    EXPECT_EQ (page.selectedSection(), Section::keyboard);
    EXPECT_FALSE (ownerPicture (mc, "moteTwo_pads100")->isVisible());
    EXPECT_TRUE (ownerPicture (mc, "moteOne_keyboard100")->isVisible());
    EXPECT_EQ (curveClicks, 1) << "the curve name hands its click on";

    pointer.click (pointer.at (*page.transportModeCaptions[0], juce::Point<int> (1, 1)));
    EXPECT_EQ (page.selectedSection(), Section::keyboard) << "the MODE captions select nothing";

    page.deselectAllSections();
    EXPECT_EQ (page.selectedSection(), Section::none);
}

TEST_F (MoteTwoPageTest, WheelAndDrag)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);
    page.setSize (1512, 592);
    Pointer pointer (page);

    // The wheel over a value label steps by one, up for a positive delta, down otherwise.
    auto& k4 = page.knobNumbers[3];
    const auto overK4 = pointer.at (k4.value, juce::Point<int> (5, 5));
    pointer.notch (overK4, 0.5f);
    settle();
    EXPECT_EQ (page.settingsRecord[8], 2);
    pointer.notch (overK4, 0.0f);
    pointer.notch (overK4, 0.0f);
    settle();
    EXPECT_EQ (page.settingsRecord[8], 0);
    EXPECT_EQ (k4.value.getText(), "0");

    // A drag on the pad selector's label needs more than 10 pixels per step.
    auto& selector = page.padSelector.value;
    // The press starts near the bottom of the selector label. Moving up 10 pixels does nothing,
    // while 10.5 steps once. The anchor then moves to y0 - 11, so the next step is measured from
    // there.
    const int y0 = selector.getHeight() - 2;
    auto in = [&] (juce::Component& c, float x, float y) { return pointer.of (c, { x, y }); };
    pointer.press (pointer.at (selector, juce::Point<int> (10, y0)));
    pointer.dragTo (in (selector, 10, (float) y0 - 10.0f));
    settle();
    EXPECT_EQ (page.padSelector.knob.getValue(), 1.0);
    pointer.dragTo (in (selector, 10, (float) y0 - 10.5f));
    pointer.release (in (selector, 10, (float) y0 - 10.5f));
    settle();
    EXPECT_EQ (page.padSelector.knob.getValue(), 2.0);
    EXPECT_EQ (page.padSelector.value.getText(), "PAD2");
    EXPECT_EQ (page.dragAnchor.y, y0 - 11);

    // A number drags by 4 and stops at its bound; outside the band nothing moves.
    auto& yNumber = page.joystickYNumber;
    // Joystick Y's number starts at 1. Dragging 2.5 pixels down passes the 2-pixel threshold and
    // lowers by 4, which stops at 0. At x 80 the pointer is beyond 1512 / 20 = 75.6, so nothing
    // moves.
    pointer.press (pointer.at (yNumber.value, juce::Point<int> (10, 10)));
    pointer.dragTo (in (yNumber.value, 10, 12.5f));
    settle();
    EXPECT_EQ (page.settingsRecord[79], 0) << "1 - 4 stops at 0";
    EXPECT_EQ (yNumber.value.getText(), "0");
    pointer.dragTo (in (yNumber.value, 80, 1));
    pointer.release (in (yNumber.value, 80, 1));
    settle();
    EXPECT_EQ (page.settingsRecord[79], 0) << "x 80 lies beyond 1512 / 20";
}

TEST_F (MoteTwoPageTest, WheelScrollsThePageInItsViewport)
{
    MainComponent mc;
    mc.stopTimer(); // no port poll selects "no device" under the test
    mc.setSize (1050, 580);
    // Choosing this model id builds the MOTE+ page inside the viewport. The pump lets that posted
    // change run.
    mc.modelSelector.setSelectedId (9, juce::sendNotificationAsync);
    pumpMessages (100);
    ASSERT_NE (mc.moteTwoPage, nullptr);
    auto& page = *mc.moteTwoPage;
    auto& view = mc.pedalViewMoteTwo;
    ASSERT_EQ (view.getViewedComponent(), &page);
    ASSERT_GT (page.getHeight(), view.getHeight()) << "the page is taller than its view";

    Pointer pointer (mc);
    pointer.notch (pointer.at (page.moteTwo_KnobOff, pointer.freePointOf (page.moteTwo_KnobOff)), 1.0f);
    EXPECT_EQ (view.getViewPositionY(), 0) << "up at the top does nothing";
    const auto before = page.settingsRecord.bytes;

    // One downward notch over a caption scrolls by 60, limited by how far the viewport can scroll.
    pointer.notch (pointer.at (page.keyboardChannel.caption, juce::Point<int> (5, 5)), -1.0f);
    EXPECT_EQ (page.scrollPosition, 60);
    EXPECT_EQ (view.getViewPositionY(), juce::jmin (60, page.getHeight() - view.getHeight()));
    const auto overPads = pointer.at (page.moteTwo_PadsOff, pointer.freePointOf (page.moteTwo_PadsOff));
    ASSERT_EQ (page.scrollPosition, 60) << "the pads lie in sight";
    // With the pads in sight at 60, an upward notch over them scrolls back to 0 instead of
    // stepping any value.
    pointer.notch (overPads, 1.0f);
    EXPECT_EQ (view.getViewPositionY(), 0);
    EXPECT_EQ (page.scrollPosition, 0);
    settle();
    EXPECT_EQ (page.settingsRecord.bytes, before) << "scrolling changes no value";
}

TEST_F (MoteTwoPageTest, LayoutAndFontSets)
{
    MainComponent mc;
    MOTETwo_MainControl page (mc);
    page.setSize (1260, 592);
    // Bounds are checked at a width of 1260, where the page's fixed layout numbers apply.
    EXPECT_EQ (page.keyboardChannel.knob.getBounds(), juce::Rectangle<int> (171, 40, 116, 95));
    EXPECT_EQ (page.moteTwo_transport_bg_on.getBounds(), juce::Rectangle<int> (18, 370, 1007, 217));
    EXPECT_EQ (page.bankButtons[0].getBounds(), juce::Rectangle<int> (933, 90, 83, 21));
    EXPECT_EQ (page.transport[MOTETwo_MainControl::play].number.knob.getBounds(),
               juce::Rectangle<int> (62, 435, 108, 89));
    page.setSize (1260, 708);
    EXPECT_EQ (page.moteTwo_transport_bg_off.getY(), 442) << "442.5 rounds to even";

    struct Case { int width; float value, range, command, selector; };
    // Between widths 1350 and 1351 the page switches font sets, and each of the four fonts grows
    // by 4. The knob captions and the bold Play caption are not affected.
    const Case cases[] = { { 1350, 22.0f, 8.0f, 11.7f, 15.0f }, { 1351, 26.0f, 12.0f, 15.7f, 19.0f } };
    for (auto& c : cases)
    {
        page.setSize (c.width, 600);
        EXPECT_FLOAT_EQ (page.knobNumbers[0].value.getFont().getHeight(), c.value) << c.width;
        EXPECT_FLOAT_EQ (page.knobNumbers[0].high.getFont().getHeight(), c.range) << c.width;
        EXPECT_FLOAT_EQ (page.transport[0].command.value.getFont().getHeight(), c.command) << c.width;
        EXPECT_FLOAT_EQ (page.padSelector.value.getFont().getHeight(), c.selector) << c.width;
        EXPECT_FLOAT_EQ (page.knobCaptions[0].getFont().getHeight(), 14.5f) << "the knob captions keep theirs";
        EXPECT_TRUE (page.transport[MOTETwo_MainControl::play].caption.getFont().isBold());
        EXPECT_FALSE (page.transport[MOTETwo_MainControl::stop].caption.getFont().isBold());
    }
}

TEST_F (MoteTwoPageTest, SectionPicturesFollowTheProgramsLanguage)
{
    MainComponent mc;
    {
        MOTETwo_MainControl page (mc);
        // Without a translation loaded, the plain picture names are used and the transport frame
        // is 1839 x 388.
        EXPECT_EQ (page.moteTwo_KnobOff.getPicture(), "motetwo_knobs_frame_off");
        EXPECT_EQ (page.moteTwo_PadsOn.getPicture(), "motetwo_pads_frame_on");
        EXPECT_EQ (Pictures::nominalBounds (page.moteTwo_transport_bg_on.getPicture()), juce::Rectangle<int> (1839, 388));
    }
    // With the translation loaded, some pictures take a "_cn" name and the transport frame becomes
    // 388 → 391 high. The play line keeps the shared picture.
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    const auto* table = juce::LocalisedStrings::getCurrentMappings();
    {
        MOTETwo_MainControl page (mc);
        EXPECT_EQ (page.moteTwo_KnobOff.getPicture(), "motetwo_knobs_frame_off_cn");
        EXPECT_EQ (Pictures::nominalBounds (page.moteTwo_transport_bg_on.getPicture()), juce::Rectangle<int> (1839, 391));
        EXPECT_EQ (page.moteTwo_transport_play_line.getPicture(), "motetwo_transport_line");
    }
    EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), table) << "the page installs no table of its own";
}
