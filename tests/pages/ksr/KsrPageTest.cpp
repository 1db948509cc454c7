/*
 * Tests the KSR settings page, whose 192-byte settings record is mirrored by its value controls
 * (dial, value label, "-" and "+" buttons), its mode switches and its protocol buttons. The tests
 * also cover section selection, wheel and drag input, refreshes from the record, layout and font
 * sets, language, look and feel, and screenshots. KsrPageFixture builds a MainComponent with its
 * port timer stopped. KsrPointerFixture also sizes the window, selects model 4 and drives a
 * Pointer through it. Tests build a page directly or through selectModel, act on it, then call
 * settle() so posted work runs before the checks. expectShownAsRecord is the shared check that
 * every control shows exactly what its byte holds.
 */
#include "app/Application.h"
#include "app/MainComponent.h"
#include "app/ReadOnlyPresets.h"
#include "fakes/TestPlatform.h"
#include "pages/ksr/KSR_MainControl.h"
#include "resources/Language.h"
#include "resources/Pictures.h"
#include "resources/pictures/PictureNames.h"
#include "support/Pointer.h"
#include "support/WindowShotChecks.h"

#include <gtest/gtest.h>

using namespace testing_support;
using KsrRules::Section;
using Record = std::array<uint8_t, 192>;

namespace
{
// Looks up a control's rules by its value label's name; an unknown name fails the test and falls
// back to the first control so the caller still gets a reference.
const KsrRules::ControlInfo& info (const char* labelName)
{
    auto* c = KsrRules::controlForLabelName (labelName);
    EXPECT_NE (c, nullptr) << labelName;
    // The fallback avoids dereferencing null; the EXPECT above has already reported the bad name.
    return c != nullptr ? *c : KsrRules::controls()[0];
}

// A KS6's settings as a dump brings them: channel 5, scale 16, curve 3, Easy 1, the
// X-Knob on Program Change, the HUI protocol with echoes, Gate/Toggle mixed, wheel 1
// on pitch bend, pedals, knobs and wheels on their own numbers and channels.
Record sampleDump()
{
    // Value-initialised, so every byte not set below is 0.
    Record r {};
    // Byte 0 is the scale mode switch, which is on only at 2, so 1 leaves it off; bytes 1 to 3 are
    // keyboard channel, scale and curve code.
    r[0] = 1; r[1] = 5; r[2] = 16; r[3] = 3;
    // Byte 34 at 1 leaves the X-Knob switch off, which hides the X-Knob number (checked in
    // DumpRefreshShowsTheRecordAndViewingNeverWrites) while byte 32 still holds 74.
    r[32] = 74; r[33] = 0; r[34] = 1;
    // Six transport columns of four bytes from 64: e.g. column 2 uses bytes 72, 73, 74 and 75.
    for (int k = 0; k < 6; ++k)
    {
        // Column 0's first byte is 64, the protocol byte, where 2 means HUI in
        // expectShownAsRecord.
        r[(size_t) (64 + 4 * k)] = 2;
        r[(size_t) (65 + 4 * k)] = (uint8_t) (20 + k);
        // Gate/Toggle byte: even columns get 1 (switch off), odd columns 2 (switch on), so both
        // states appear.
        r[(size_t) (66 + 4 * k)] = (uint8_t) (k % 2 == 0 ? 1 : 2);
        r[(size_t) (67 + 4 * k)] = (uint8_t) (k + 1);
    }
    // Four groups of four bytes from 96 with number then channel, e.g. group 1 stores number 31 at
    // byte 100 and channel 11 at byte 101.
    for (int k = 0; k < 4; ++k)
    {
        r[(size_t) (96 + 4 * k)] = (uint8_t) (30 + k);
        r[(size_t) (97 + 4 * k)] = (uint8_t) (10 + k);
    }
    // Byte 128 at 1 leaves the wheel mode switch off, hiding wheel 1's number; byte 132 has no
    // control on the page.
    r[128] = 1; r[129] = 3; r[130] = 16; r[132] = 2; r[133] = 1; r[134] = 0;
    r[160] = 64; r[161] = 2; r[164] = 11; r[165] = 3;
    return r;
}

// Reads a read-only preset's 192 bytes: the preset table holds each name followed by its data row,
// so the data is at the name's index plus one.
Record presetBytes (const juce::String& name)
{
    const auto table = ReadOnlyPresets::table (ReadOnlyPresets::Family::ksr);
    const int row = table.indexOf (name);
    EXPECT_GE (row, 0) << name;
    // Parsing checks the length against 192; on failure the record stays all zero and the EXPECT
    // below reports it.
    auto parsed = ReadOnlyPresets::parseChecked (table[row + 1], 192, true);
    EXPECT_TRUE (parsed.has_value()) << name;
    Record r {};
    if (parsed)
        std::copy (parsed->begin(), parsed->end(), r.begin());
    return r;
}

struct KsrPageFixture : public ::testing::Test
{
    void SetUp() override
    {
        // Program-wide state is prepared before the MainComponent is built, since its constructor
        // may read it.
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer(); // no port poll selects "no device" under the test
    }

    void TearDown() override
    {
        // The component goes first, then messages are pumped so callbacks it posted run out, then
        // the language resets so a loaded translation does not carry into the next test.
        mc.reset();
        pumpMessages (10);
        Language::reset();
    }

    // Sixty rounds of the message loop; each check that follows a click or a refresh depends on
    // posted work having run.
    static void settle() { pumpMessages (60); }

    // Selects a KSR model as the user does; the main component makes the page.
    KSR_MainControl& selectModel (int id)
    {
        // Drains work posted earlier before the model changes.
        pumpMessages (5);
        // A synchronous notification makes the main component build the page before this returns.
        mc->modelSelector.setSelectedId (id, juce::sendNotificationSync);
        EXPECT_NE (mc->ksrPage, nullptr);
        return *mc->ksrPage;
    }

    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
};

// Checks every control against its byte: dial value and label text match, each switch is on
// exactly when its byte is 2, and byte 64 holds 1 for Mackie, 2 for HUI, otherwise 3.
void expectShownAsRecord (KSR_MainControl& page)
{
    for (auto& c : KsrRules::controls())
    {
        const int stored = page.settingsRecord[(size_t) c.recordByte];
        EXPECT_EQ ((int) page.dialOf (c).getValue(), stored) << c.labelName;
        EXPECT_EQ (page.valueLabelOf (c).getText(), KsrRules::valueText (c.kind, stored)) << c.labelName;
    }
    EXPECT_EQ (page.scaleModeSwitch.getToggleState(), page.settingsRecord[0] == 2);
    EXPECT_EQ (page.xKnobModeSwitch.getToggleState(), page.settingsRecord[34] == 2);
    EXPECT_EQ (page.wheelModeSwitch.getToggleState(), page.settingsRecord[128] == 2);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (page.transportToggleSwitches[k]->getToggleState(), page.settingsRecord[(size_t) (66 + 4 * k)] == 2) << k;
    // Mackie is checked first and HUI second; with neither toggled the expected code is 3 (CC).
    const int protocol = page.mackieButton.getToggleState() ? 1 : page.huiButton.getToggleState() ? 2 : 3;
    EXPECT_EQ (page.settingsRecord[64], protocol);
}
} // namespace

TEST_F (KsrPageFixture, RecordAndControlsAgreeFromTheFirstMoment)
{
    // Built directly rather than through the model selector, so no message has run before the
    // first checks.
    KSR_MainControl page (*mc);

    // The page must hold the rules' initial record at construction, not after a posted update.
    const auto expected = KsrRules::initialRecord().bytes;
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "before the message loop runs";
    EXPECT_EQ (page.settingsRecord[1], 1);
    EXPECT_EQ (page.settingsRecord[2], 1);
    EXPECT_EQ (page.settingsRecord[3], 1);
    expectShownAsRecord (page);
    EXPECT_EQ (page.keyboardScaleLabel.getText(), "OFF");
    EXPECT_EQ (page.keyboardChannelCaption.getText(), "Channel");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Linear");
    EXPECT_TRUE (page.ccButton.getToggleState());
    EXPECT_FALSE (page.mackieButton.getToggleState());
    EXPECT_EQ (page.protocolLayoutFlag, 0);
    EXPECT_TRUE (page.xKnobNumberSlider.isVisible());
    EXPECT_TRUE (page.wheelNumberSliders[0]->isVisible());
    EXPECT_EQ (page.selectedSection(), Section::wheels);
    EXPECT_FALSE (page.wheelPictureOff.isVisible());

    settle();
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "nothing was left posted to change it later";
    // The initial record's byte 0 is 2, so the scale switch shows on and must stay on.
    EXPECT_TRUE (page.scaleModeSwitch.getToggleState()) << "no posted click flips a switch";
    EXPECT_EQ (page.selectedSection(), Section::wheels);

    // 12 section pictures, 4 strips, 3 curve parts, 32 value controls of 7 children
    // less the scale's 2 range ends, 3 x 4 mode parts, 2 pedal frames and captions,
    // the protocol row of 3 (caption, panel, and the group of its 3 buttons), 6
    // transport columns of frame, caption, gate, toggle and switch, 4 knob frames and
    // captions, 2 wheel frames and captions.
    EXPECT_EQ (page.getNumChildComponents(), 12 + 4 + 3 + 32 * 7 - 2 + 12 + 4 + 3 + 30 + 8 + 4);
    // The group holds only the three protocol buttons; the caption and panel are the page's own
    // children.
    EXPECT_EQ (page.protocolButtonGroup.getNumChildComponents(), 3);
}

// Each case sets the dial, clicks "-" or "+", and expects the clamped value in dial, label and
// byte. Keyboard channel stops at 1 but the X-Knob channel reaches 0; numbers stop at 127; the
// scale runs 1 to 17, where 1 reads "OFF" and 17 "Egypt".
TEST_F (KsrPageFixture, SteppersStopAtTheirBoundsAndStoreWhatTheLabelShows)
{
    KSR_MainControl page (*mc);

    struct Case { const char* label; bool plus; int start; int value; const char* text; };
    const Case cases[] = {
        { "keyboard_slider_chfont", false, 1, 1, "1" },
        { "keyboard_slider_chfont", true, 1, 2, "2" },
        { "keyboard_slider_chfont", true, 16, 16, "16" },
        { "X_Knob_Channelfont", false, 1, 0, "0" },
        { "X_Knob_Channelfont", false, 0, 0, "0" },
        { "Knob_chfont3", true, 16, 16, "16" },
        { "Knob_Numberfont3", true, 126, 127, "127" },
        { "Knob_Numberfont3", true, 127, 127, "127" },
        { "Pedas_Numberfont1", false, 0, 0, "0" },
        { "Transport_chfont2", true, 5, 6, "6" },
        { "Wheels_Numberfont1", false, 9, 8, "8" },
        { "keyboard_sliderScale_font", true, 16, 17, "Egypt" },
        { "keyboard_sliderScale_font", true, 17, 17, "Egypt" },
        { "keyboard_sliderScale_font", false, 2, 1, "OFF" },
        { "keyboard_sliderScale_font", false, 1, 1, "OFF" },
    };
    for (auto& c : cases)
    {
        auto& control = info (c.label);
        auto& dial = page.dialOf (control);
        // Sending a notification stores the start value, so the click begins from a known byte.
        dial.setValue (c.start, juce::sendNotificationSync);
        // Another section is selected before the click: only a change selects the value's own.
        const auto other = control.section == Section::wheels ? Section::keyboard : Section::wheels;
        page.selectSection (other);

        (c.plus ? page.incrementButtonOf (control) : page.decrementButtonOf (control)).triggerClick();
        settle();
        EXPECT_EQ ((int) dial.getValue(), c.value) << c.label << " from " << c.start;
        EXPECT_EQ (page.valueLabelOf (control).getText(), c.text) << c.label << " from " << c.start;
        EXPECT_EQ (page.settingsRecord[(size_t) control.recordByte], c.value) << c.label << " from " << c.start;
        // E.g. keyboard channel from 1 with "-" stays 1, so the other section stays selected; from
        // 1 with "+" it becomes 2 and the keyboard section is selected.
        EXPECT_EQ (page.selectedSection(), c.value != c.start ? control.section : other) << c.label << " from " << c.start;
    }

    // The step routine itself: the record holds the new value as soon as the label
    // shows it, before the dial's notification has run.
    auto& channel = info ("keyboard_slider_chfont");
    page.dialOf (channel).setValue (2, juce::sendNotificationSync);
    // Called directly with the dial at 2: label and byte 1 both read 3 on return, with no settle
    // in between.
    page.incrementValue (page.dialOf (channel), page.valueLabelOf (channel));
    EXPECT_EQ (page.valueLabelOf (channel).getText(), "3");
    EXPECT_EQ (page.settingsRecord[1], 3);
    auto& scale = info ("keyboard_sliderScale_font");
    // The last case left the scale at 1, so this decrement stays at 1.
    page.decrementValue (page.dialOf (scale), page.valueLabelOf (scale));
    EXPECT_EQ (page.settingsRecord[2], 1) << "the scale stops at 1";
    // Settling afterwards must not undo the direct step.
    settle();
    EXPECT_EQ (page.settingsRecord[1], 3);
}

// The page of a KS6 in the shown window, driven by the pointer through the window.
struct KsrPointerFixture : public KsrPageFixture
{
    // A 1050 by 580 window makes the page taller than its viewport, which the scroll tests rely
    // on.
    void SetUp() override
    {
        KsrPageFixture::SetUp();
        mc->setSize (1050, 580);
        page = &selectModel (4);
        settle();
        // The pointer is made after the layout has settled, so it aims at final bounds.
        pointer = std::make_unique<Pointer> (*mc);
        settle();
    }

    void TearDown() override
    {
        pointer.reset();
        KsrPageFixture::TearDown();
    }

    juce::Label& label (const char* name) { return page->valueLabelOf (info (name)); }
    int viewY() const { return mc->pedalViewKSV.getViewPositionY(); }

    KSR_MainControl* page = nullptr;
    std::unique_ptr<Pointer> pointer;
};

TEST_F (KsrPointerFixture, WheelAndDragOnValueLabels)
{
    auto& p = *page;
    auto& number = label ("Transport_Numberfont");
    // A deltaY of 0.2 counts as a step up: byte 65, column 0's number, goes from 1 to 2.
    pointer->notch (pointer->at (number), 0.2f);
    EXPECT_EQ (p.settingsRecord[65], 2);
    pointer->notch (pointer->at (number), 0.0f);
    EXPECT_EQ (p.settingsRecord[65], 1) << "a deltaY of 0 steps down";
    settle();
    // A value change selects its control's section, here transport.
    EXPECT_EQ (p.selectedSection(), Section::transport);

    // Drags act in the strip 0 < x < W / 20 at the label's left edge; the first move
    // compares with the page's anchor 0.
    ASSERT_GT (p.getWidth() / 20, 10);
    auto in = [&] (juce::Label& l, float x, float y) { return pointer->of (l, { x, y }); };
    // Start from 125 so the third drag reaches the 127 ceiling.
    p.dialOf (info ("Transport_Numberfont")).setValue (125, juce::sendNotificationSync);
    pointer->dragThrough ({ in (number, 10, 3), in (number, 10, 6) }); // 6 below the anchor 0: down by 4
    // Worked: anchor 0, move to 6 is 6 below, one step of 4 down, 125 becomes 121 and the anchor
    // moves to 6.
    EXPECT_EQ (p.settingsRecord[65], 121);
    EXPECT_EQ (p.dragAnchorY, 6);
    pointer->dragThrough ({ in (number, 10, 3), in (number, 10, 1) }); // 5 above: inside the dead band
    EXPECT_EQ (p.settingsRecord[65], 121);
    // From anchor 6 to 0 is 6 up, giving 125 and anchor 0; to -6 another 6 up gives 129, clamped
    // to 127, anchor -6.
    pointer->dragThrough ({ in (number, 10, 3), in (number, 10, 0), in (number, 10, -6), // 6 above: up by 4, twice
                            in (number, (float) p.getWidth() / 20.0f, -40) });             // outside the strip: nothing
    EXPECT_EQ (number.getText(), "127") << "125 + 4 stops at 127";
    EXPECT_EQ (p.settingsRecord[65], 127);
    EXPECT_EQ (p.dragAnchorY, -6) << "a move outside the strip keeps the anchor";

    // The X-Knob number has no dead band: one pixel steps it by 4.
    auto& xNumber = label ("X_Knob_Numberfont");
    // The anchor is still -6 from the drag above, so y -7 is 1 pixel up: byte 32 goes from 1 to 5.
    pointer->dragThrough ({ pointer->at (xNumber, juce::Point<int> (10, 3)), in (xNumber, 10, -7) });
    EXPECT_EQ (p.settingsRecord[32], 5);
    // A channel drags by 1, down to 0.
    auto& xChannel = label ("X_Knob_Channelfont");
    // Moves below the anchor step the channel down one at a time; it stops at 0, its lower bound.
    pointer->dragThrough ({ pointer->at (xChannel, juce::Point<int> (10, 3)), in (xChannel, 10, 0), in (xChannel, 10, 10) });
    EXPECT_EQ (p.settingsRecord[33], 0);
    settle();
    // After all the drags, controls and record still agree.
    expectShownAsRecord (p);
}

TEST_F (KsrPointerFixture, WheelOverASectionScrollsThePage)
{
    auto& p = *page;
    auto& view = mc->pedalViewKSV;
    // Scrolling is only possible because the page is the viewport's content and taller than it.
    ASSERT_EQ (view.getViewedComponent(), &p);
    ASSERT_GT (p.getHeight(), view.getHeight());

    view.setViewPosition (0, 0);
    // A free point of the keyboard picture is over a frame, not a value label, so the wheel
    // scrolls.
    const auto overKnobsAtTop = pointer->at (p.keyboardPictureOff, pointer->freePointOf (p.keyboardPictureOff));
    ASSERT_EQ (view.getViewPositionY(), 0);
    pointer->wheel (overKnobsAtTop, 1);
    EXPECT_EQ (view.getViewPositionY(), 0) << "up at the top scrolls nothing";
    pointer->wheel (overKnobsAtTop, -1);
    // One notch down scrolls 60 pixels; wheelScrollY keeps the same amount.
    EXPECT_EQ (view.getViewPositionY(), 60);
    EXPECT_EQ (p.wheelScrollY, 60);
    pointer->wheel (overKnobsAtTop, 1);
    EXPECT_EQ (view.getViewPositionY(), 0);

    // The pause ends the scroll gesture, so the next notch starts fresh over the value label.
    pointer->pause();
    const auto before = p.settingsRecord.bytes;
    const auto overValue = pointer->at (label ("Knob_chfont"));
    const int viewBefore = view.getViewPositionY();
    pointer->wheel (overValue, -1);
    EXPECT_EQ (view.getViewPositionY(), viewBefore) << "over a value label the value changes instead";
    // Byte 97 is the Knob_chfont channel; one notch down leaves it at 0.
    EXPECT_EQ (p.settingsRecord[97], 0);
    EXPECT_NE (p.settingsRecord.bytes, before);
}

// A turn of the wheel begun over a frame scrolls the page until the wheel rests, also when
// the scroll brings value labels under the pointer: no value changes, nothing is sent later.
TEST_F (KsrPointerFixture, AWheelTurnBegunOverAFrameScrollsAndNeverEdits)
{
    auto& p = *page;
    auto& view = mc->pedalViewKSV;
    auto& b4Number = label ("Transport_Numberfont3");

    // The point of the page that lies 60 pixels above B4's number: one notch down brings
    // the number under a pointer resting there.
    const auto b4 = p.getLocalPoint (&b4Number, b4Number.getLocalBounds().getCentre());
    // One notch scrolls 60 pixels, so after it B4's number lies under a pointer resting here.
    const auto above = b4.translated (0, -60);
    ASSERT_EQ (KsrRules::controlForLabelName (p.getComponentAt (above)->getName()), nullptr) << "not over a value";
    // Places the point 40 pixels below the view's top edge, inside the view.
    view.setViewPosition (0, above.y - 40);
    const auto start = view.getViewPositionY();
    const auto at = pointer->of (p, above.toFloat());
    // The point must belong to the transport section, so the gesture starts over a frame.
    ASSERT_EQ (KsrRules::sectionForName (pointer->under (at)->getName()), Section::transport);

    const auto before = p.settingsRecord.bytes;
    pointer->wheel (at, -3);
    settle();
    // Three notches at 60 pixels each: start + 180. The scroll continues though labels pass under
    // the pointer.
    EXPECT_EQ (view.getViewPositionY(), start + 180) << "three notches, three scrolls";
    EXPECT_EQ (p.settingsRecord.bytes, before) << "the scroll changed " << pointer->under (at)->getName();
    EXPECT_EQ (b4Number.getText(), "1");

    // Once the wheel rests, a notch over a value label changes that value and does not scroll.
    pointer->pause (WheelGesture::restMilliseconds);
    const auto overB4 = pointer->at (b4Number);
    const int y = view.getViewPositionY();
    pointer->wheel (overB4, 1);
    settle();
    EXPECT_EQ (view.getViewPositionY(), y);
    EXPECT_EQ (b4Number.getText(), "2");
    auto expected = before;
    // B4's number byte is 65 + 4 * 3 = 77; one notch up takes it from 1 to 2 and changes nothing
    // else.
    expected[77] = 2;
    EXPECT_EQ (p.settingsRecord.bytes, expected);
}
TEST_F (KsrPageFixture, SwitchesStoreTheirByteAndShowOrHideTheirControls)
{
    KSR_MainControl page (*mc);

    // The X-Knob switch starts on (byte 34 = 2); a click stores 1 and hides its number and channel
    // controls.
    page.xKnobModeSwitch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[34], 1);
    for (juce::Component* c : { (juce::Component*) &page.xKnobNumberSlider, (juce::Component*) &page.xKnobChannelLabel,
                                (juce::Component*) &page.xKnobChannelDecrementButton })
        EXPECT_FALSE (c->isVisible());
    EXPECT_TRUE (page.xKnobModeCaption.isVisible());
    EXPECT_EQ (page.settingsRecord[32], 1) << "the hidden values keep their bytes";

    // Only wheel 1 follows the wheel switch; wheel 2's number stays visible.
    page.wheelModeSwitch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[128], 1);
    EXPECT_FALSE (page.wheelNumberSliders[0]->isVisible());
    EXPECT_FALSE (page.wheelChannelDecrementButtons[0]->isVisible());
    EXPECT_TRUE (page.wheelNumberSliders[1]->isVisible());
    EXPECT_TRUE (page.wheelCaptionLabels[0]->isVisible());
    EXPECT_EQ (page.settingsRecord[132], 0) << "wheel 2's mode has no control";

    page.scaleModeSwitch.triggerClick();
    // Toggle switch 2 stores at 66 + 4 * 2 = 74, going from 2 to 1; column 1's byte 70 stays 2.
    page.transportToggleSwitches[2]->triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[0], 1);
    EXPECT_EQ (page.settingsRecord[74], 1);
    EXPECT_EQ (page.settingsRecord[70], 2);

    // Clicking again stores 2 and shows the X-Knob controls once more.
    page.xKnobModeSwitch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[34], 2);
    EXPECT_TRUE (page.xKnobNumberSlider.isVisible());

    // The curve name button hands the click on to the main component's curve button.
    int curveClicks = 0;
    // The curve button's onClick is replaced, so a click is only counted; the record must not
    // change.
    mc->velocityCurveButton.onClick = [&] { ++curveClicks; };
    const auto before = page.settingsRecord.bytes;
    page.curveNameButton.triggerClick();
    settle();
    EXPECT_EQ (curveClicks, 1);
    EXPECT_EQ (page.settingsRecord.bytes, before);
}

TEST_F (KsrPageFixture, ProtocolsSwitchTheTransportLayout)
{
    KSR_MainControl page (*mc);
    // At 1000 by 1000 the CC layout is the tall one; every child's bounds are saved for the
    // comparison at the end.
    page.setSize (1000, 1000);
    std::vector<juce::Rectangle<int>> tallBounds;
    for (auto* c : page.getChildren())
        tallBounds.push_back (c->getBounds());
    EXPECT_EQ (page.knobPictureOn.getY(), 688);
    EXPECT_EQ (page.transportPictureOn.getHeight(), 445);
    const auto columnBounds = page.transportNumberSliders[3]->getBounds();

    // Mackie stores 1 and sets protocolLayoutFlag to 1: the transport picture shrinks from 445 to
    // 111 and the knob section moves up from 688 to 368.
    page.mackieButton.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[64], 1);
    EXPECT_EQ (page.protocolLayoutFlag, 1);
    EXPECT_TRUE (page.mackieButton.getToggleState());
    EXPECT_FALSE (page.ccButton.getToggleState());
    EXPECT_EQ (page.knobPictureOn.getY(), 368);
    EXPECT_EQ (page.knobPictureOff.getBounds(), page.knobPictureOn.getBounds());
    EXPECT_EQ (page.transportPictureOn.getHeight(), 111);
    EXPECT_EQ (page.mackieButton.getY(), 283);
    // Hidden columns keep their bounds, so switching back does not need to rebuild them.
    EXPECT_EQ (page.transportNumberSliders[3]->getBounds(), columnBounds);
    EXPECT_FALSE (page.transportNumberSliders[3]->isVisible());
    EXPECT_FALSE (page.transportToggleSwitches[5]->isVisible());
    EXPECT_FALSE (page.transportFrames[0]->isVisible());
    EXPECT_EQ (page.transportPictureOn.getPicture(), "ksr_transport_short_selected");
    EXPECT_EQ (page.transportPictureOff.getPicture(), "ksr_transport_short_unselected");
    EXPECT_EQ (page.settingsRecord[65], 1) << "the hidden columns keep their bytes";

    auto before = page.settingsRecord.bytes;
    // HUI shares the short layout with Mackie, so only byte 64 changes and the flag stays 1.
    page.huiButton.triggerClick();
    settle();
    before[64] = 2;
    EXPECT_EQ (page.settingsRecord.bytes, before) << "HUI after Mackie changes only byte 64";
    EXPECT_EQ (page.protocolLayoutFlag, 1);

    // CC stores 3 and clears the flag; every child's bounds must match the tall layout saved
    // above.
    page.ccButton.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[64], 3);
    EXPECT_EQ (page.protocolLayoutFlag, 0);
    EXPECT_TRUE (page.transportNumberSliders[3]->isVisible());
    EXPECT_EQ (page.transportPictureOn.getPicture(), "ksr_transport_tall_selected");
    std::vector<juce::Rectangle<int>> after;
    for (auto* c : page.getChildren())
        after.push_back (c->getBounds());
    EXPECT_EQ (after, tallBounds) << "back to CC, every child is where it was";
}

TEST_F (KsrPageFixture, LayoutAndFontSets)
{
    KSR_MainControl page (*mc);

    // Width 1350 still uses the smaller font set; 1351 switches to the larger one, e.g. the
    // keyboard channel from 22 to 26.
    page.setSize (1350, 1000);
    EXPECT_FLOAT_EQ (page.keyboardChannelLabel.getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (page.keyboardScaleLabel.getFont().getHeight(), 11.7f);
    EXPECT_FLOAT_EQ (page.knobNumberMaxLabels[2]->getFont().getHeight(), 8.0f);
    EXPECT_FLOAT_EQ (page.transportGateCaptions[0]->getFont().getHeight(), 10.4f);
    page.setSize (1351, 1000);
    EXPECT_FLOAT_EQ (page.keyboardChannelLabel.getFont().getHeight(), 26.0f);
    EXPECT_FLOAT_EQ (page.wheelChannelLabels[1]->getFont().getHeight(), 26.0f);
    EXPECT_FLOAT_EQ (page.keyboardScaleLabel.getFont().getHeight(), 15.7f);
    EXPECT_FLOAT_EQ (page.velocityCurveCaption.getFont().getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (page.knobCaptionLabels[0]->getFont().getHeight(), 16.0f);
    EXPECT_TRUE (page.keyboardChannelLabel.getFont().isBold());

    // Every "on" picture lies on its "off" picture; every control's "-" lies left
    // of its dial's centre, its "+" right of it, the minimum left of the maximum.
    for (auto [on, off] : { std::pair { &page.keyboardPictureOn, &page.keyboardPictureOff },
                            std::pair { &page.pedalPictureOn, &page.pedalPictureOff },
                            std::pair { &page.wheelPictureOn, &page.wheelPictureOff } })
        EXPECT_EQ (on->getBounds(), off->getBounds());
    // For every control, "-" is left of the dial's centre, "+" right of it, and the value label's
    // centre lies inside the dial.
    for (auto& c : KsrRules::controls())
    {
        const auto centre = page.dialOf (c).getBounds().getCentreX();
        EXPECT_LT (page.decrementButtonOf (c).getX(), centre) << c.labelName;
        EXPECT_GT (page.incrementButtonOf (c).getX(), centre) << c.labelName;
        EXPECT_TRUE (page.dialOf (c).getBounds().contains (page.valueLabelOf (c).getBounds().getCentre())) << c.labelName;
    }
    EXPECT_LT (page.pedalNumberMinLabels[1]->getX(), page.pedalNumberMaxLabels[1]->getX());
}

TEST_F (KsrPointerFixture, PressesSelectSectionsOnThePageAndTheDevicePicture)
{
    auto& p = *page;
    int curveClicks = 0;
    // With the main component no longer listening, the curve button opens no dialog; its onClick
    // only counts.
    mc->velocityCurveButton.removeListener (mc.get()); // counted here: no dialog opens
    mc->velocityCurveButton.onClick = [&] { ++curveClicks; };

    struct Case { juce::Component* pressed; Section section; juce::Component* selectedGlow; };
    // Each press selects a section on the page and shows that section's glow on the main
    // component's device picture.
    const Case cases[] = {
        { &p.stripLabel3, Section::keyboard, &mc->ksrKeyboard100 },
        { p.knobChannelLabels[2], Section::knobs, &mc->ksrKnobs100 },
        { &p.curveNameButton, Section::keyboard, &mc->ksrKeyboard100 },
        { &p.huiButton, Section::transport, &mc->ksrTransp100 },
        { &p.pedalFrame2, Section::pedals, &mc->ksrPad100 },
        { &p.xKnobModeSwitch, Section::xKnob, &mc->ksrXKnob100 },
        { p.wheelNumberDecrementButtons[1], Section::wheels, &mc->ksrWheels100 },
    };
    for (auto& c : cases)
    {
        ASSERT_NE (c.pressed, nullptr);
        pointer->click (pointer->at (*c.pressed, pointer->freePointOf (*c.pressed)));
        EXPECT_EQ (p.selectedSection(), c.section) << c.pressed->getName();
        EXPECT_TRUE (c.selectedGlow->isVisible()) << c.pressed->getName();
        // Exactly one "on" picture and one glow are visible after each press.
        int onPictures = 0;
        for (auto* pic : { &p.keyboardPictureOn, &p.xKnobPictureOn, &p.pedalPictureOn, &p.transportPictureOn,
                           &p.knobPictureOn, &p.wheelPictureOn })
            onPictures += pic->isVisible() ? 1 : 0;
        EXPECT_EQ (onPictures, 1);
        int glows = 0;
        for (auto* g : { &mc->ksrKeyboard100, &mc->ksrXKnob100, &mc->ksrPad100, &mc->ksrTransp100, &mc->ksrKnobs100,
                         &mc->ksrWheels100 })
            glows += g->isVisible() ? 1 : 0;
        EXPECT_EQ (glows, 1);
    }
    // Of all the cases, only the curve name press reaches the main component's curve button.
    EXPECT_EQ (curveClicks, 1) << "the curve name hands its click on";

    // A name that differs from a section's only in letter case selects nothing.
    juce::Label stray;
    // Matching section names is case sensitive, so "knob" selects nothing.
    stray.setName ("knob");
    p.addAndMakeVisible (stray);
    stray.setBounds (p.knobPictureOff.getBounds().withSize (30, 30));
    stray.toFront (false);
    stray.addMouseListener (&p, false);
    pointer->click (pointer->at (stray));
    // Wheels is still selected from the last case.
    EXPECT_EQ (p.selectedSection(), Section::wheels);
    p.removeChildComponent (&stray);

    // Hiding the highlights hides both wheel glow images.
    p.hideHighlightImages();
    EXPECT_FALSE (mc->ksrWheels100.isVisible());
    EXPECT_FALSE (mc->ksrWheels50.isVisible());
}

TEST_F (KsrPointerFixture, DumpRefreshShowsTheRecordAndViewingNeverWrites)
{
    mc->velocityCurveButton.removeListener (mc.get()); // no dialog opens
    auto& page = *this->page;

    const auto dump = sampleDump();
    // The bytes are written as a dump would write them; refreshFromRecord then brings every
    // control in line.
    page.settingsRecord.bytes = dump;
    page.refreshFromRecord();
    settle();
    // The refresh only shows the record: every dump value is within range, so nothing is limited.
    ASSERT_EQ (page.settingsRecord.bytes, dump);
    expectShownAsRecord (page);
    EXPECT_EQ (page.keyboardScaleLabel.getText(), "HarMonic Minor");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Soft");
    EXPECT_TRUE (page.huiButton.getToggleState());
    EXPECT_FALSE (page.xKnobNumberSlider.isVisible());
    EXPECT_FALSE (page.wheelNumberSliders[0]->isVisible());
    EXPECT_FALSE (page.transportNumberSliders[0]->isVisible());

    // Select every section, press every child the pointer can reach (and let go without
    // clicking it), lay the page out at both font sets: the record stays as the keyboard
    // sent it.
    for (auto s : { Section::keyboard, Section::xKnob, Section::pedals, Section::transport, Section::knobs,
                    Section::wheels })
        page.selectSection (s);
    // Each reachable child is pressed and released without a click; the count over 100 shows the
    // sweep reached most of the page.
    juce::Array<juce::Component*> pressed;
    for (auto* child : page.getChildren())
    {
        if (auto where = pointer->reachablePointOf (*child))
        {
            pointer->pressWithoutClicking (*child, *where);
            pressed.add (child);
        }
    }
    settle();
    EXPECT_GT (pressed.size(), 100) << pressed.size();
    // (The dump's HUI protocol hides the transport buttons' controls, its Program Change the
    // X-Knob's number and channel: a user cannot press them.)
    for (auto* name : { "keyboard_slider_chfont", "keyboard_sliderScale_font", "Pedas_chfont", "Knob_chfont2",
                        "Wheels_Numberfont1" })
        EXPECT_TRUE (pressed.contains (&label (name))) << name;
    for (auto* reached : std::initializer_list<juce::Component*> { &page.curveNameButton, &page.protocolCaption,
                                                                   &page.xKnobModeSwitch, &page.wheelModeSwitch,
                                                                   &page.pedalFrame2, &page.stripLabel3 })
        EXPECT_TRUE (pressed.contains (reached)) << reached->getName();
    // Widths 1350 and 1600 lie on both sides of the font threshold, so both font sets are laid
    // out.
    page.setSize (1350, 1400);
    page.setSize (1600, 1400);
    settle();
    EXPECT_EQ (page.settingsRecord.bytes, dump);

    page.refreshFromRecord();
    settle();
    EXPECT_EQ (page.settingsRecord.bytes, dump) << "a second refresh changes nothing either";
}

TEST_F (KsrPageFixture, FactoryPresetsSurviveTheRefreshUnmodified)
{
    for (auto* name : { "MCU(Read only)", "HUI(Read only)", "CC(Read only)" })
    {
        SCOPED_TRACE (name);
        // Each round builds a fresh page, since the model is deselected at the end of the previous
        // round.
        auto& page = selectModel (4);
        settle();
        const auto preset = presetBytes (name);
        // As the preset list loads a row: record and reference copy, then the refresh.
        page.settingsRecord.bytes = preset;
        // The reference copy equals the record, so isPresetModified stays false unless something
        // writes a byte.
        mc->ksrReferenceCopy = preset;
        mc->refreshPageControls();
        settle();
        for (auto s : { Section::keyboard, Section::xKnob, Section::pedals, Section::transport, Section::knobs,
                        Section::wheels })
        {
            page.selectSection (s);
            settle();
        }
        EXPECT_EQ (page.settingsRecord.bytes, preset);
        EXPECT_FALSE (mc->isPresetModified());
        expectShownAsRecord (page);
        // Deselecting makes the next setSelectedId(4) a change, so the combo box notifies again.
        mc->modelSelector.setSelectedId (0, juce::sendNotificationSync);
    }
}

TEST_F (KsrPageFixture, RefreshLimitsWhatTheControlsCannotHoldOnce)
{
    // Model 5 is used; the limits here come from the control rules.
    auto& page = selectModel (5);
    settle();

    auto r = KsrRules::initialRecord().bytes;
    // Each out-of-range byte is clamped once: 0 becomes 1, 40 becomes 17, 200 becomes 127 and 20
    // becomes 16.
    r[1] = 0;      // keyboard channel below its range
    r[2] = 40;     // scale above
    r[32] = 200;
    r[33] = 20;
    // 7 is not a switch code; the switch stays on and stores 2, as does byte 66 from 0.
    r[0] = 7;      // no switch code: the switch stays on
    r[66] = 0;
    // 4 is not a protocol code; CC stays selected and stores 3.
    r[64] = 4;     // no protocol code: "CC" stays
    page.settingsRecord.bytes = r;
    page.refreshFromRecord();
    settle();

    EXPECT_EQ (page.settingsRecord[1], 1);
    EXPECT_EQ (page.settingsRecord[2], 17);
    EXPECT_EQ (page.settingsRecord[32], 127);
    EXPECT_EQ (page.settingsRecord[33], 16);
    EXPECT_EQ (page.settingsRecord[0], 2);
    EXPECT_EQ (page.settingsRecord[66], 2);
    EXPECT_EQ (page.settingsRecord[64], 3);
    expectShownAsRecord (page);

    // A protocol byte of 0 clicks "Mackie", which stores 1.
    page.settingsRecord[64] = 0;
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (page.settingsRecord[64], 1);
    EXPECT_TRUE (page.mackieButton.getToggleState());
}

TEST_F (KsrPageFixture, CurveNamesFollowTheModel)
{
    struct Case { int id; int code; const char* text; };
    // The name depends on model and code together: code 3 reads "Soft" on model 4 and
    // "Synthesizer" on model 6.
    const Case cases[] = { { 4, 3, "Soft" },        { 6, 3, "Synthesizer" }, { 4, 2, "Fixed" }, { 6, 2, "Orcjestra" },
                           { 3, 0, "Linear" },      { 6, 1, "Grand Piano" }, { 5, 6, "Linear" }, { 6, 6, "Grand Piano" } };
    for (auto& c : cases)
    {
        auto& page = selectModel (c.id);
        page.settingsRecord[3] = (uint8_t) c.code;
        mc->refreshPageControls();
        settle();
        EXPECT_EQ (page.curveNameButton.getButtonText(), c.text) << c.id << " code " << c.code;
        // The page shows the curve byte but never writes it.
        EXPECT_EQ (page.settingsRecord[3], c.code) << "the page never writes the curve byte";
    }
}

TEST_F (KsrPageFixture, ChineseTextsAndPicturesFollowTheProgramsLanguage)
{
    // The translation is loaded before the page is built, so its texts are in that language from
    // the start.
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    KSR_MainControl page (*mc);
    EXPECT_EQ (page.keyboardChannelCaption.getText(), TRANS ("Channe1"));
    EXPECT_NE (page.velocityCurveCaption.getText(), "Velocity Curve");
    EXPECT_EQ (page.keyboardScaleLabel.getText(), TRANS ("OFF"));
    EXPECT_EQ (page.scaleModeEasy1Caption.getText(), juce::String::fromUTF8 ("\xe7\xae\x80\xe6\x98\x93 1"))
        << "the switch ends read in the language of the captions beside them";
    EXPECT_EQ (page.wheelCaptionLabels[1]->getText(), juce::String::fromUTF8 ("\xe8\xb0\x83\xe5\x88\xb6"));
    EXPECT_EQ (page.transportCaptionLabels[0]->getText(), "B1");
    // The page keeps the table the program loaded instead of loading its own.
    EXPECT_EQ (Language::currentFile().getFileName(), "translate.tnms") << "the page installs no table of its own";
    // With the translation loaded, picture names gain the "_cn" suffix, which have their own
    // nominal heights.
    EXPECT_EQ (page.keyboardPictureOn.getPicture(), "ksr_keyboard_selected_cn");
    EXPECT_EQ (Pictures::nominalBounds ("ksr_keyboard_selected_cn").getHeight(), 413);
    page.mackieButton.triggerClick();
    settle();
    EXPECT_EQ (page.transportPictureOn.getPicture(), "ksr_transport_short_selected_cn");
    EXPECT_EQ (Pictures::nominalBounds ("ksr_transport_short_selected_cn").getHeight(), 234);
}

TEST_F (KsrPageFixture, ReplacingThePageKeepsTheProgramsLookAndFeel)
{
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    // Selecting model 3 then 4 replaces the page; the default look and feel must survive the old
    // page's destruction.
    selectModel (3);
    selectModel (4);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
    EXPECT_EQ (&mc->ksrPage->scaleModeCaption.getLookAndFeel(), &mc->ksrPage->customFontLookAndFeel);
    EXPECT_EQ (&mc->ksrPage->protocolPanel.getLookAndFeel(), &mc->ksrPage->panelLookAndFeel);
    EXPECT_EQ (&mc->ksrPage->curveNameButton.getLookAndFeel(), &mc->ksrPage->curveButtonLookAndFeel);
}

TEST_F (KsrPageFixture, PanelAndCurveButtonLooks)
{
    // The panel look fills the label's background; a corner pixel is mostly transparent because of
    // the rounding.
    KSR_MainControl::SliderLookAndFeel33 panelLook;
    juce::Label panel;
    panel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff292929));
    panel.setColour (juce::Label::outlineColourId, juce::Colour (0xff292929));
    panel.setLookAndFeel (&panelLook);
    panel.setSize (100, 30);
    auto image = snapshot (panel);
    EXPECT_EQ (image.getPixelAt (50, 15), juce::Colour (0xff292929));
    // Worked: 100 pixels wide / 14 gives a radius of about 7, so pixel (0, 0) lies outside the
    // rounded corner.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 60) << "the corners are rounded (radius 100 / 14 = 7)";
    panel.setLookAndFeel (nullptr);

    KSR_MainControl::LumoSliderLookAndFeel buttonLook;
    juce::TextButton button ("x");
    // Both sides are connected, so corners are square and pixel (1, 1) has the fill colour.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffde7200));
    button.setLookAndFeel (&buttonLook);
    button.setSize (80, 24);
    auto shot = snapshot (button);
    EXPECT_EQ (shot.getPixelAt (1, 1), juce::Colour (0xff00eaff)) << "connected sides are square";
    // Once the look is attached, the off text colour reads 0xff121211, not the 0xffde7200 set
    // before.
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff121211));
    button.setLookAndFeel (nullptr);
}

TEST_F (KsrPageFixture, Screenshots)
{
    struct Size { int w, h; };
    // English first, then the translation; the main component is rebuilt each time so its texts
    // use the current language.
    for (bool chinese : { false, true })
    {
        // The old component is destroyed and its messages drained before the language changes.
        mc.reset();
        pumpMessages (10);
        Language::reset();
        if (chinese)
        {
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
        }
        mc = std::make_unique<MainComponent>();
        auto& page = selectModel (4);
        page.settingsRecord.bytes = sampleDump();
        // Byte 64 is set to 3 (CC) so the shots start with the tall transport layout.
        page.settingsRecord[64] = 3;
        mc->refreshPageControls();
        settle();

        for (auto size : { Size { 1050, 580 }, Size { 1600, 884 } })
        {
            mc->setSize (size.w, size.h);
            // lit records which sections were shot lit; expectEachLit checks them after both
            // protocols at each size.
            LitSections lit;   // every section with CC, then the transport with Mackie
            for (auto* protocol : { &page.ccButton, &page.mackieButton })
            {
                protocol->triggerClick();
                settle();
                const bool cc = protocol == &page.ccButton;
                // Each section, its lit frame on the page and its place on the device picture;
                // with Mackie the transport alone.
                const std::pair<Section, ShownSection> shots[] = {
                    { Section::keyboard, { "keyboard", page.keyboardPictureOn, "ksr_keyboard_selected", &mc->KSR_KeyboardLine } },
                    { Section::xKnob, { "xknob", page.xKnobPictureOn, "ksr_xknob_selected", &mc->KSR_X_KnobLine } },
                    { Section::pedals, { "pedals", page.pedalPictureOn, "ksr_pedal_selected", &mc->KSR_PadLine } },
                    { Section::transport, { "transport", page.transportPictureOn,
                                            cc ? "ksr_transport_tall_selected" : "ksr_transport_short_selected", &mc->KSR_TranspLine } },
                    { Section::knobs, { "knobs", page.knobPictureOn, "ksr_knob_selected", &mc->KSR_KnobsLine } },
                    { Section::wheels, { "wheels", page.wheelPictureOn, "ksr_wheel_selected", &mc->KSR_WheelsLine } },
                };
                for (auto& [section, shown] : shots)
                {
                    // With Mackie only the transport section changes, so only it is shot.
                    if (! cc && section != Section::transport)
                        continue;
                    page.selectSection (section);
                    // The sections below the fold are scrolled into view, as a user does.
                    auto& view = mc->pedalViewKSV;
                    // Worked: a frame bottom at 700 in a 500-pixel view gives position 210;
                    // sections near the top clamp to 0.
                    view.setViewPosition (0, juce::jmax (0, shown.frame.getBottom() + 10 - view.getHeight()));
                    const auto at = juce::String (cc ? "cc-" : "mackie-") + juce::String (size.w) + "x" + juce::String (size.h)
                                    + (chinese ? "-zh" : "-en");
                    shootSection (*mc, lit, shown, PictureNames::ks6Keyboard, chinese, juce::String ("KS6 ") + shown.name + " " + at,
                                  juce::String ("ksr-window-") + shown.name + "-" + at + ".png");
                }
            }
            lit.expectEachLit();
        }
        // The whole page as it lies in its viewport, scrolled or not.
        page.ccButton.triggerClick();
        settle();
        juce::Image whole (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        {
            juce::Graphics g (whole);
            // The page is painted over black so transparent parts of the picture stay dark in the
            // saved file.
            g.fillAll (juce::Colours::black);
            page.paintEntireComponent (g, false);
        }
        expectTextsReadable (page, juce::String ("KS6 whole page") + (chinese ? " zh" : " en"), chinese);
        writePng (whole, juce::String ("ksr-page-whole") + (chinese ? "-zh" : "-en") + ".png");
    }
}

// The protocol buttons sit in a clear group the page's size: the mouse finds them
// where they show, and finds every other part of the page through the group.
TEST_F (KsrPageFixture, TheMouseFindsTheProtocolButtonsAndWhatLiesAroundThem)
{
    auto& page = selectModel (4);
    // At each button's centre the button itself is found, not the clear group above it.
    for (auto* button : { &page.mackieButton, &page.huiButton, &page.ccButton })
        EXPECT_EQ (page.getComponentAt (button->getBounds().getCentre()), button) << button->getButtonText();

    // Elsewhere a search through the group must reach the child at that point or one of its
    // descendants.
    for (juce::Component* other : { (juce::Component*) &page.stripLabel3, (juce::Component*) &page.protocolCaption,
                                    (juce::Component*) page.knobChannelLabels[2] })
    {
        auto* found = page.getComponentAt (other->getBounds().getCentre());
        ASSERT_NE (found, nullptr) << other->getName();
        EXPECT_TRUE (found == other || other->isParentOf (found)) << other->getName() << " found " << found->getName();
    }
}
