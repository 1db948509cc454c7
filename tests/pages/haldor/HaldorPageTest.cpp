// The Haldor page inside the main window: its first state, the steps, switches,
// selection, drag, wheel and scrolling, the refresh from a record and the language
// switch, all driven through the page's components.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "app/ReadOnlyPresets.h"
#include "fakes/TestPlatform.h"
#include "pages/haldor/HALDOR_MainControl.h"
#include "presets/PresetFormat.h"
#include "resources/Language.h"

#include "support/Pointer.h"

#include <gtest/gtest.h>

using namespace testing_support;
using HaldorRules::Panel;
using Bytes = std::vector<uint8_t>;

namespace
{
// Finds a read-only Haldor preset by name. The table holds each name followed by its data, so the
// data sits at row + 1, and it is parsed into 121 bytes. An unknown name or a failed parse gives
// an empty vector, which the tests catch by asserting a size of 121.
Bytes presetBytes (const char* name)
{
    const auto table = ReadOnlyPresets::table (ReadOnlyPresets::Family::haldor);
    const int row = table.indexOf (name);
    if (row < 0)
        return {};
    auto parsed = ReadOnlyPresets::parseChecked (table[row + 1], 121, false);
    return parsed ? *parsed : Bytes {};
}

// The fixture shows the Haldor page, model 11, in a 1050 by 580 main window whose port poll timer
// is stopped.
struct HaldorPage : public ::testing::Test
{
    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();
        mc->setSize (1050, 580);
        pumpMessages (5);
        // Sent synchronously so the model change is handled before haldorPage is checked.
        mc->modelSelector.setSelectedId (11, juce::sendNotificationSync);
        ASSERT_NE (mc->haldorPage, nullptr);
        settle();
    }

    void TearDown() override
    {
        // The pointer was made from the window, so it is destroyed before it; the language is
        // reset because one test loads translations.
        pointer.reset();
        mc.reset();
        pumpMessages (5);
        Language::reset();
    }

    HALDOR_MainControl& page() { return *mc->haldorPage; }
    // Copies the page's record so a snapshot keeps its value when the page is edited later.
    Bytes record() { return Bytes (page().settingsRecord.bytes.begin(), page().settingsRecord.bytes.end()); }

    // Overwrites the record from its start with the given bytes, then has the page show them;
    // refreshing before the copy would show the old values. Every record used here is 121 bytes.
    void load (const Bytes& bytes)
    {
        std::copy (bytes.begin(), bytes.end(), page().settingsRecord.bytes.begin());
        page().refreshFromRecord();
        settle();
    }

    // triggerClick posts the click as a message, so the loop is pumped before any result is read.
    void click (juce::Button& b)
    {
        b.triggerClick();
        settle();
    }

    // A click through the shown window, at a point of the component that nothing covers.
    void press (juce::Component& c)
    {
        // The pointer is made on the first press only, when the page is already shown; the
        // listener is removed with it, so that happens once.
        if (pointer == nullptr)
        {
            pointer = std::make_unique<Pointer> (*mc);
            mc->velocityCurveButton.removeListener (mc.get()); // the curve picture's click opens no dialog here
            settle();
        }
        // freePointOf picks a point of the component that no other component covers, so the
        // window's hit test lands on the component itself and not on an overlapping sibling.
        pointer->click (pointer->at (c, pointer->freePointOf (c)));
    }

    // Forty message rounds after each action, so asynchronous slider notifications reach the page
    // before anything is checked.
    static void settle() { pumpMessages (40); }

    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
    std::unique_ptr<Pointer> pointer;
};
} // namespace

TEST_F (HaldorPage, RecordAndControlsAgreeFromTheFirstMoment)
{
    // A second window and page are built outside the fixture and checked before any message runs,
    // so every value shown must come from the constructor itself.
    MainComponent owner;
    HALDOR_MainControl fresh (owner);

    // The record is compared with the rules' initial record both now and after settle, to catch
    // work posted by the constructor that would change it later.
    const auto expected = HaldorRules::initialRecord();
    EXPECT_EQ (fresh.settingsRecord.bytes, expected.bytes) << "before the message loop runs";
    EXPECT_EQ (fresh.keyboardValueLabels[0]->getText(), "China1");
    EXPECT_EQ (fresh.keyboardValueLabels[1]->getText(), "1");
    EXPECT_EQ (fresh.xKnobValueLabels[0]->getText(), "CC");
    EXPECT_EQ (fresh.transportValueLabels[0]->getText(), "MCU");
    EXPECT_FALSE (fresh.transportSliders[1]->isVisible()) << "MCU shows only the mode";
    EXPECT_EQ (fresh.controlButtonValueLabels[0]->getText(), "CC");
    EXPECT_EQ (fresh.padValueLabels[1]->getText(), "C-1");
    EXPECT_EQ (fresh.touchValueLabels[0]->getText(), "1");
    EXPECT_TRUE (fresh.scaleModeSwitch.getToggleState()) << "byte 76 = 0 is Easy";
    EXPECT_FALSE (fresh.padTypeSwitch.isVisible()) << "note view";
    EXPECT_EQ (fresh.selectedPanel(), Panel::none);

    settle();
    EXPECT_EQ (fresh.settingsRecord.bytes, expected.bytes) << "nothing was left posted to change it later";
}

TEST_F (HaldorPage, StepButtonsStopAtTheirBounds)
{
    auto& p = page();
    // Each case sets a slider to start, clicks the item's plus or minus and expects end: at a
    // bound the click leaves the value unchanged, and one step inside it the click moves it by
    // one. Touch strip item 0 reaches 128, while item 2 stops at 127.
    struct Case { juce::OwnedArray<PictureButton>& buttons; juce::OwnedArray<juce::Slider>& sliders; int item, start, end; };
    Case cases[] = {
        { p.keyboardPlusButtons, p.keyboardSliders, 1, 16, 16 },
        { p.keyboardMinusButtons, p.keyboardSliders, 1, 1, 1 },
        { p.keyboardMinusButtons, p.keyboardSliders, 1, 2, 1 },
        { p.xKnobPlusButtons, p.xKnobSliders, 2, 127, 127 },
        { p.xKnobMinusButtons, p.xKnobSliders, 0, 0, 0 },
        { p.touchPlusButtons, p.touchSliders, 0, 127, 128 },
        { p.touchPlusButtons, p.touchSliders, 0, 128, 128 },
        { p.touchPlusButtons, p.touchSliders, 2, 127, 127 },
        { p.knobMinusButtons, p.knobSliders, 0, 1, 1 },
        { p.knobPlusButtons, p.knobSliders, 0, 8, 8 },
        { p.transportPlusButtons, p.transportSliders, 0, 5, 5 },
        { p.transportMinusButtons, p.transportSliders, 0, 3, 3 },
        { p.sustainMinusButtons, p.sustainSliders, 1, 0, 0 },
        { p.expressionPlusButtons, p.expressionSliders, 1, 16, 16 },
    };
    for (auto& c : cases)
    {
        // Sent asynchronously, then settled, so the page has handled the new value before the
        // click.
        c.sliders[c.item]->setValue (c.start, juce::sendNotificationAsync);
        settle();
        click (*c.buttons[c.item]);
        EXPECT_EQ ((int) c.sliders[c.item]->getValue(), c.end) << c.sliders[c.item]->getName() << " " << c.item;
    }

    // The first touch strip at 128 is "Pitch", stored as 1, 0; one down is 127 (0, 127).
    p.touchSliders[0]->setValue (128, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (p.touchValueLabels[0]->getText(), "Pitch");
    EXPECT_EQ (p.touchTextLabels[0]->getText(), "Pitch");
    EXPECT_EQ (p.settingsRecord[115], 1);
    EXPECT_EQ (p.settingsRecord[116], 0);
    click (*p.touchMinusButtons[0]);
    EXPECT_EQ (p.touchValueLabels[0]->getText(), "127");
    EXPECT_EQ (p.touchTextLabels[0]->getText(), "CC#");
    EXPECT_EQ (p.settingsRecord[115], 0);
    EXPECT_EQ (p.settingsRecord[116], 127);
}

TEST_F (HaldorPage, OutOfRangeValuesAreNeverStored)
{
    auto& p = page();
    // Each case drives a slider below its range and names the value it settles at and the byte
    // that holds it: keyboard channel 0 settles at 1 in byte 73, and transport mode 2 settles at 3
    // in byte 5.
    struct Case { juce::Slider& slider; int low, settled; size_t byte; };
    Case cases[] = {
        { *p.keyboardSliders[1], 0, 1, 73 },
        { *p.xKnobSliders[0], -1, 0, 0 },
        { *p.transportSliders[0], 2, 3, 5 },
        { *p.controlButtonSliders[0], -1, 0, 40 },
    };
    for (auto& c : cases)
    {
        // Watch every state the record passes through while the knob settles.
        c.slider.setValue (c.low, juce::sendNotificationAsync);
        for (int i = 0; i < 20; ++i)
        {
            pumpMessages (2);
            // The byte is read as signed, so a stored -1 shows as -1 and not 255 and is caught. It
            // is sampled every two message rounds, twenty times.
            EXPECT_NE ((int) (int8_t) p.settingsRecord[c.byte], c.low) << c.slider.getName();
        }
        EXPECT_EQ ((int) c.slider.getValue(), c.settled) << c.slider.getName();
        EXPECT_EQ (p.settingsRecord[c.byte], c.settled) << c.slider.getName();
    }
}

TEST_F (HaldorPage, ModesShowTheirItemsAndSelectorsLoadThem)
{
    auto& p = page();
    // Starts from 121 zero bytes and fills each group at its stride: six 3-byte items from byte 6,
    // eight 2-byte items from 24, eight 4-byte items from 41, eight single bytes from 78 and eight
    // 3-byte items from 87. Each item gets different values, so a label shows which item's bytes
    // it reads.
    Bytes bytes (121, 0);
    bytes[0] = 5; bytes[1] = 11; bytes[2] = 3; bytes[3] = 85; bytes[4] = 1;
    bytes[5] = 5;
    for (int i = 0; i < 6; ++i) { bytes[6 + 3 * i] = (uint8_t) (20 + i); bytes[7 + 3 * i] = (uint8_t) i; bytes[8 + 3 * i] = (uint8_t) (i % 2); }
    for (int i = 0; i < 8; ++i) { bytes[24 + 2 * i] = (uint8_t) (30 + i); bytes[25 + 2 * i] = (uint8_t) (i + 1); }
    bytes[40] = 0;
    // Item i of this group keeps its program in byte 44 + 4i, so B2's program is in byte 48 and
    // holds 4 here.
    for (int i = 0; i < 8; ++i) { bytes[41 + 4 * i] = (uint8_t) (50 + i); bytes[42 + 4 * i] = 2; bytes[44 + 4 * i] = (uint8_t) (i * 4); }
    bytes[73] = 2; bytes[74] = 3; bytes[75] = 16; bytes[76] = 1; bytes[77] = 1;
    for (int i = 0; i < 8; ++i) { bytes[78 + i] = (uint8_t) (60 + i); bytes[87 + 3 * i] = (uint8_t) (70 + i); bytes[88 + 3 * i] = 9; bytes[89 + 3 * i] = 1; }
    bytes[86] = 10;
    bytes[111] = 64; bytes[112] = 0; bytes[113] = 11; bytes[114] = 16; bytes[115] = 0; bytes[116] = 1; bytes[117] = 3; bytes[118] = 1; bytes[119] = 0;
    load (bytes);

    EXPECT_EQ (record(), bytes) << "showing the record changed nothing";
    EXPECT_EQ (p.xKnobValueLabels[0]->getText(), "DAW");
    EXPECT_EQ (p.xKnobValueLabels[1]->getText(), "1") << "DAW shows bytes 3 and 4";
    EXPECT_EQ (p.xKnobValueLabels[2]->getText(), "85");
    EXPECT_EQ (p.keyboardValueLabels[0]->getText(), "Egypt");
    EXPECT_FALSE (p.scaleModeSwitch.getToggleState()) << "byte 76 = 1 is Learn, whatever the curve";
    EXPECT_EQ (p.transportValueLabels[0]->getText(), "CC");
    EXPECT_EQ (p.transportValueLabels[1]->getText(), "B1");
    EXPECT_EQ (p.transportValueLabels[2]->getText(), "20");
    EXPECT_EQ (p.transportValueLabels[3]->getText(), "Global");
    EXPECT_TRUE (p.transportTypeSwitch.isVisible());
    EXPECT_EQ (p.controlButtonTextLabels[2]->getText(), "Program");
    EXPECT_EQ (p.controlButtonValueLabels[2]->getText(), "Acoustic Grand Piano");
    EXPECT_FALSE (p.controlButtonSliders[3]->isVisible());
    EXPECT_TRUE (p.padModeSwitch.getToggleState());
    EXPECT_EQ (p.padTextLabels[1]->getText(), "CC#");
    EXPECT_EQ (p.padValueLabels[1]->getText(), "70");
    EXPECT_TRUE (p.padTypeSwitch.isVisible());
    EXPECT_EQ (p.touchValueLabels[0]->getText(), "1");

    // Selectors: the chosen item's bytes, its switch, and the stores go to that item.
    click (*p.knobPlusButtons[0]);
    // Moving the knob selector to K2 shows item 1's pair, bytes 26 and 27, which hold 31 and 2.
    EXPECT_EQ (p.knobValueLabels[0]->getText(), "K2");
    EXPECT_EQ (p.knobValueLabels[2]->getText(), "31");
    EXPECT_EQ (p.knobValueLabels[1]->getText(), "2");
    click (*p.controlButtonPlusButtons[1]);
    EXPECT_EQ (p.controlButtonValueLabels[2]->getText(), "Rhodes Piano");
    // B2 starts at program 4; the plus makes it 5, which is written to byte 48.
    click (*p.controlButtonPlusButtons[2]);
    EXPECT_EQ (p.controlButtonValueLabels[2]->getText(), "Chorused Piano");
    EXPECT_EQ (p.settingsRecord[48], 5) << "program of B2";
    // Two steps reach B3, item index 2, whose type byte is 6 + 3 * 2 + 2 = 14 and holds 2 % 2 = 0.
    for (int i = 0; i < 2; ++i)
        click (*p.transportPlusButtons[1]);
    EXPECT_EQ (p.transportValueLabels[1]->getText(), "B3");
    EXPECT_TRUE (p.transportTypeSwitch.getToggleState()) << "byte 14 = 0 is Gate";
    click (p.transportTypeSwitch);
    EXPECT_EQ (p.settingsRecord[14], 1) << "Toggle";

    // The pad mode switch back to Note: caption, hidden type controls, P1 with its note.
    for (int i = 0; i < 4; ++i)
        click (*p.padPlusButtons[0]);
    EXPECT_EQ (p.padValueLabels[0]->getText(), "P5");
    // Back in note view the pads show P1 with note byte 78 = 60, which is named C4.
    click (p.padModeSwitch);
    EXPECT_EQ (p.settingsRecord[77], 0);
    EXPECT_EQ (p.padTextLabels[1]->getText(), "Note");
    EXPECT_FALSE (p.padTypeSwitch.isVisible());
    EXPECT_EQ (p.padValueLabels[0]->getText(), "P1");
    EXPECT_EQ (p.padValueLabels[1]->getText(), "C4");
    EXPECT_EQ (p.padValueLabels[2]->getText(), "10");
}

TEST_F (HaldorPage, TypeSwitchesWriteOnlyTheSelectedItem)
{
    auto& p = page();
    // The DAW preset with byte 77 set to 1 puts the pads in the view that shows their type switch.
    Bytes bytes (presetBytes ("DAW(Read only)"));
    ASSERT_EQ (bytes.size(), 121u);
    bytes[77] = 1;
    load (bytes);

    // A selector held at 0 (as while a reset is pending) writes nothing anywhere.
    for (auto* s : { p.transportSliders[1], p.controlButtonSliders[1], p.padSliders[0] })
        s->setValue (0, juce::dontSendNotification);
    // The selectors were moved with dontSendNotification, so the page did not react to them; the
    // toggles below then meet a selector that names no item.
    const auto before = record();
    for (auto* sw : { &p.transportTypeSwitch, &p.controlButtonTypeSwitch, &p.padTypeSwitch })
        sw->setToggleState (! sw->getToggleState(), juce::sendNotification);
    EXPECT_EQ (record(), before);

    struct Case { juce::Slider& selector; int value; juce::Button& sw; size_t byte; };
    // Selector value v picks item v - 1, so the type byte is 6 + 3 * 2 + 2 = 14 for transport item
    // 3, 41 + 4 * 7 + 2 = 71 for control button 8, and 87 + 3 * 7 + 2 = 110 for pad 8.
    Case cases[] = {
        { *p.transportSliders[1], 3, p.transportTypeSwitch, 14 },
        { *p.controlButtonSliders[1], 8, p.controlButtonTypeSwitch, 71 },
        { *p.padSliders[0], 8, p.padTypeSwitch, 110 },
    };
    for (auto& c : cases)
    {
        // Settled so the page has moved to that item before its switch is toggled.
        c.selector.setValue (c.value, juce::sendNotificationAsync);
        settle();
        c.sw.setToggleState (false, juce::sendNotification);
        EXPECT_EQ (p.settingsRecord[c.byte], 1) << "Toggle";
        c.sw.setToggleState (true, juce::sendNotification);
        EXPECT_EQ (p.settingsRecord[c.byte], 0) << "Gate";
    }

    // In note view the pad type switch stores nothing.
    click (p.padModeSwitch);
    // The click leaves the CC view; the assertion guards the premise that the last check rests on.
    ASSERT_FALSE (p.padModeSwitch.getToggleState());
    const auto noteView = record();
    p.padTypeSwitch.setToggleState (! p.padTypeSwitch.getToggleState(), juce::sendNotification);
    EXPECT_EQ (record(), noteView);
}

TEST_F (HaldorPage, PresetsAndDumpsSurviveRefreshAndSelection)
{
    auto& p = page();
    // Four records are checked: the two presets, then one variant with its curve and scale bytes
    // changed and one DAW variant with byte 5 set to 4.
    auto withCurve = presetBytes ("Preset 1(Read only)");
    withCurve[74] = 3; // Hard: the scale mode keeps its own byte
    withCurve[76] = 1;
    auto dawInHui = presetBytes ("DAW(Read only)");
    dawInHui[5] = 4;

    for (const auto& bytes : { presetBytes ("Preset 1(Read only)"), presetBytes ("DAW(Read only)"), withCurve, dawInHui })
    {
        ASSERT_EQ (bytes.size(), 121u);
        load (bytes);
        // The window's reference copy gets the same bytes, so the modified check below starts from
        // an unedited record.
        std::copy (bytes.begin(), bytes.end(), mc->haldorReferenceCopy.begin());
        EXPECT_EQ (record(), bytes);
        // (Buttons and switches act on a click: each section is clicked on its picture, a
        // knob or a label, whichever every record shows.)
        for (auto* c : std::initializer_list<juce::Component*> { p.keyboardSliders[0], &p.xKnobPicture,
                                                                 &p.knobPicture, &p.transportPicture,
                                                                 &p.controlButtonPicture, p.padValueLabels[1],
                                                                 &p.expressionCaption, p.touchValueLabels[3],
                                                                 &p.keyboardPicture, &p.velocityCurveCaption })
        {
            // Each press goes through the shown window, so it selects its section as a user's
            // press would; the record must stay the same through all of them.
            press (*c);
            settle();
        }
        EXPECT_EQ (record(), bytes) << "selecting every section changes nothing";
        EXPECT_FALSE (mc->isPresetModified());
    }

    // A dump with values the controls cannot hold: those are limited and written back
    // (where the control's value changes; the touch strip shows 5 before).
    p.touchSliders[0]->setValue (5, juce::sendNotificationAsync);
    settle();
    // Byte 73 = 0 lies below the channel range and byte 115 = 2 lies above the strip's top of 128,
    // so the page writes back 1 and then 1, 0.
    auto odd = presetBytes ("Preset 1(Read only)");
    odd[73] = 0;   // key channel 0
    odd[115] = 2;  // touch strip beyond pitch bend
    odd[116] = 0;
    load (odd);
    EXPECT_EQ (p.settingsRecord[73], 1);
    EXPECT_EQ (p.settingsRecord[115], 1);
    EXPECT_EQ (p.settingsRecord[116], 0);
    EXPECT_EQ (p.touchValueLabels[0]->getText(), "Pitch");
}

TEST_F (HaldorPage, PressingASectionSelectsItsPanel)
{
    auto& p = page();
    // Each case presses a component and names the panel that must then be selected; after each
    // press exactly one selected picture may be visible.
    struct Case { juce::Component& component; Panel panel; };
    Case cases[] = {
        { *p.padPlusButtons[0], Panel::pad },
        { *p.expressionValueLabels[1], Panel::pedals },
        { *p.expressionTextLabels[0], Panel::pedals },
        { p.xKnobPicture, Panel::xKnob },
        { *p.xKnobValueLabels[0], Panel::xKnob },
        { p.curvePictureButton, Panel::keyboard },
        { *p.touchSliders[3], Panel::touch },
        { p.controlButtonTypeSwitch, Panel::controlButtons },
        { p.backgroundLabel, Panel::controlButtons }, // names no section: the selection stays
    };
    for (auto& c : cases)
    {
        press (c.component);
        EXPECT_EQ (p.selectedPanel(), c.panel) << c.component.getName();
        int selected = 0;
        for (auto* picture : { &p.keyboardSelectedPicture, &p.xKnobSelectedPicture, &p.knobSelectedPicture,
                               &p.transportSelectedPicture, &p.controlButtonSelectedPicture, &p.padSelectedPicture,
                               &p.sustainSelectedPicture, &p.touchSelectedPicture })
            selected += picture->isVisible() ? 1 : 0;
        EXPECT_EQ (selected, 1);
    }
    // The click lands 0.7 and 0.2 px past the free point, yet the page stores the press at that
    // whole-pixel point.
    const auto free = pointer->freePointOf (p.backgroundLabel);
    pointer->click (pointer->at (p.backgroundLabel, free) + juce::Point<float> (0.7f, 0.2f));
    EXPECT_EQ (p.lastMouseDownPosition, free);
}

TEST_F (HaldorPage, DragWheelAndPageScrolling)
{
    // This test uses a pointer of its own on the shown window; the page is 1050 by 650, taller
    // than its view, so it can scroll.
    Pointer pointer (*mc);
    settle();
    auto& p = page();
    ASSERT_EQ (p.getWidth(), 1050);
    ASSERT_EQ (p.getHeight(), 650);
    auto in = [&] (juce::Component& c, float x, float y) { return pointer.of (c, { x, y }); };

    // Knob selector: more than 10 px of travel per step.
    auto& selectorLabel = *p.knobValueLabels[0];
    // The press is 2 px above the label's bottom. An 11 px drag is one step, from 1 to 2, and
    // going on to 20 px adds only 9 more, short of the next step.
    const float y0 = (float) selectorLabel.getHeight() - 2.0f;
    pointer.press (pointer.at (selectorLabel, juce::Point<int> (10, (int) y0)));
    pointer.dragTo (in (selectorLabel, 10, y0 - 11));
    settle();
    EXPECT_EQ (p.knobSliders[0]->getValue(), 2.0);
    pointer.dragTo (in (selectorLabel, 10, y0 - 20));
    pointer.release (in (selectorLabel, 10, y0 - 20));
    settle();
    EXPECT_EQ (p.knobSliders[0]->getValue(), 2.0) << "9 px from the last step";

    // A number: no dead band.
    auto& numberLabel = *p.sustainValueLabels[0];
    p.sustainSliders[0]->setValue (50, juce::sendNotificationAsync);
    settle();
    // Moves to the label first, so the press and drag below start over it.
    pointer.at (numberLabel, juce::Point<int> (10, 10));
    pointer.press (in (numberLabel, 10, 10.7f));
    pointer.dragTo (in (numberLabel, 10, 10.5f));
    pointer.release (in (numberLabel, 10, 10.5f));
    settle();
    // Even a fraction of a pixel moves a number by one: 50 becomes 49, and byte 111 follows it.
    EXPECT_EQ (p.sustainSliders[0]->getValue(), 49.0);
    EXPECT_EQ (p.settingsRecord[111], 49);

    pointer.notch (pointer.at (numberLabel, juce::Point<int> (5, 5)), 0.0f);
    settle();
    EXPECT_EQ (p.sustainSliders[0]->getValue(), 48.0);
    // At the 1050 px page width this needs width - 3 to exceed 52 px.
    ASSERT_GT (numberLabel.getWidth() - 3, p.getWidth() / 20);
    pointer.notch (pointer.at (numberLabel, juce::Point<int> (numberLabel.getWidth() - 3, 5)), 4.0f);
    settle();
    EXPECT_EQ (p.sustainSliders[0]->getValue(), 48.0) << "outside the strip";

    // The page scrolls 80 px over captions and the background, not over value labels.
    auto& view = mc->pedalViewHALDOR;
    ASSERT_EQ (view.getViewedComponent(), &p);
    ASSERT_LT (view.getHeight(), p.getHeight());
    pointer.pause();
    view.setViewPosition (0, 0);
    const auto overBackground = pointer.at (p.backgroundLabel, pointer.freePointOf (p.backgroundLabel));
    ASSERT_EQ (view.getViewPositionY(), 0);
    pointer.wheel (overBackground, -1);
    EXPECT_EQ (view.getViewPositionY(), 80);
    pointer.pause();
    const auto overCaption = pointer.at (*p.padTextLabels[0]);
    const int y = view.getViewPositionY();
    pointer.wheel (overCaption, -1);
    // The view cannot pass the page's bottom, so the expected position is capped at the page
    // height minus the view height.
    EXPECT_EQ (view.getViewPositionY(), juce::jmin (y + 80, p.getHeight() - view.getHeight()));
    pointer.pause();
    const auto overValue = pointer.at (*p.padValueLabels[2]);
    const int yValue = view.getViewPositionY();
    pointer.wheel (overValue, -1);
    EXPECT_EQ (view.getViewPositionY(), yValue);
    pointer.pause();
    view.setViewPosition (0, 160);
    const auto overPicture = pointer.at (p.keyboardPicture, pointer.freePointOf (p.keyboardPicture));
    // An upward wheel of 3 from 160 ends at 0, the top of the page.
    pointer.wheel (overPicture, 3);
    EXPECT_EQ (view.getViewPositionY(), 0);
}

TEST_F (HaldorPage, LayoutAtTheDesignSize)
{
    auto& p = page();
    // Bounds are checked at the design size. At 2100 by 1300 they double, so 215, 45, 100, 100
    // becomes 430, 90, 200, 200, while the font grows from 15 to 35 and does not double.
    EXPECT_EQ (p.keyboardSliders[1]->getBoundsInParent(), juce::Rectangle<int> (215, 45, 100, 100));
    EXPECT_EQ (p.keyboardTextLabels[1]->getBoundsInParent(), juce::Rectangle<int> (235, 140, 60, 15));
    EXPECT_EQ (p.keyboardMinusButtons[1]->getBoundsInParent(), juce::Rectangle<int> (225, 140, 15, 15));
    EXPECT_EQ (p.padValueLabels[2]->getBoundsInParent(), juce::Rectangle<int> (883, 465, 60, 60));
    EXPECT_EQ (p.padPlusButtons[2]->getBoundsInParent(), juce::Rectangle<int> (935, 540, 15, 15));
    EXPECT_EQ (p.knobSliders[2]->getX(), 823) << "the middle cell holds item 2";
    EXPECT_EQ (p.padPicture.getBoundsInParent(), p.padSelectedPicture.getBoundsInParent());
    EXPECT_EQ (p.backgroundLabel.getBoundsInParent(), juce::Rectangle<int> (0, 8, 1040, 650));
    EXPECT_FLOAT_EQ (p.knobValueLabels[0]->getFont().getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (p.controlButtonValueLabels[2]->getFont().getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (p.touchTextLabels[0]->getFont().getHeight(), 9.0f);

    p.setSize (2100, 1300);
    EXPECT_EQ (p.keyboardSliders[1]->getBoundsInParent(), juce::Rectangle<int> (430, 90, 200, 200));
    EXPECT_FLOAT_EQ (p.knobValueLabels[0]->getFont().getHeight(), 35.0f);
}

TEST_F (HaldorPage, LanguageThereAndBackRestoresEveryText)
{
    auto& p = page();
    load (presetBytes ("Preset 1(Read only)"));
    // Knob selector 0 makes the label named Hald_Knob_font2 read Global in English, the text
    // checked in each language.
    p.knobSliders[1]->setValue (0, juce::sendNotificationAsync);
    settle();

    // Collects name=text for every direct child label of the page, so a single comparison covers
    // all labels at once.
    auto texts = [&p]
    {
        juce::StringArray all;
        for (auto* child : p.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                all.add (label->getName() + "=" + label->getText());
        return all;
    };
    const auto english = texts();
    EXPECT_TRUE (english.contains ("Hald_Knob_font2=Global"));

    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    // applyLanguage is called directly after each load; the curve picture's bounds also follow the
    // loaded language file.
    p.applyLanguage();
    const auto chinese = texts();
    EXPECT_TRUE (chinese.contains (juce::String::fromUTF8 ("Hald_Knob_font2=\xe8\xb7\x9f\xe9\x9a\x8f\xe5\x85\xa8\xe5\xb1\x80")));
    EXPECT_NE (chinese, english);
    EXPECT_EQ (p.curvePictureButton.getBoundsInParent(), juce::Rectangle<int> (30, 55, 70, 85));

    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate_ES.tnms")));
    p.applyLanguage();
    // Loading the second translation file and applying it again must give back every English text.
    EXPECT_EQ (texts(), english);
    EXPECT_EQ (p.curvePictureButton.getBoundsInParent(), juce::Rectangle<int> (32, 48, 65, 96));
}

TEST_F (HaldorPage, ExportThenImportGivesTheSameRecord)
{
    auto& p = page();
    // The format is looked up by its family name and must exist before any file is written.
    const auto* format = Presets::formatOf ("Haldor");
    ASSERT_NE (format, nullptr);
    TempFolder folder;

    for (const auto& preset : { presetBytes ("Preset 1(Read only)"), presetBytes ("DAW(Read only)") })
    {
        load (preset);
        // Two edits make the exported record differ from the preset, so a round trip that returned
        // the preset would fail.
        click (*p.knobPlusButtons[2]);   // an edit before the export
        click (p.scaleModeSwitch);
        const auto exported = record();
        ASSERT_NE (exported, preset);

        // The target is made by the presets helpers inside a temporary folder, and the second pass
        // replaces mine.txt.
        const auto target = Presets::exportTarget (folder.get().getChildFile ("mine.txt"), *format);
        ASSERT_TRUE (Presets::writeFileReplacing (target, Presets::toPresetFile (*format, exported.data(), exported.size())));
        const auto imported = Presets::readPresetFile (target, *format);
        ASSERT_TRUE (imported.ok()) << imported.error;
        EXPECT_EQ (imported.bytes, exported);

        // The import is shown on a page that holds other settings: the same 121 bytes.
        load (presetBytes ("Preset 1(Read only)"));
        load (imported.bytes);
        EXPECT_EQ (record(), exported);

        // The same bytes also make a round trip through the text form alone, without a file.
        const auto text = Presets::parsePresetText (Presets::toPresetText (exported.data(), exported.size(), format->form),
                                                    *format);
        ASSERT_TRUE (text.ok()) << text.error;
        EXPECT_EQ (text.bytes, exported);
    }
}
