// The Orvex page inside the main window: the settled first state right after
// construction, the scenes with their backup, the mode buttons and switches, the
// selection of sections, the wheel, the layout and the refresh from a record, all
// driven through the page's components.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "pages/orvex/ORVX_MainControl.h"
#include "resources/Language.h"

#include "support/Pointer.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;
using Bytes = std::vector<uint8_t>;

namespace
{
// The record of a fresh page: the read-only "Performance" scene shown with its
// assignments in the first scene record, every shared row at its first value, the
// pedals in CC mode; every other byte 0.
Bytes settledRecord()
{
    // 1080 bytes, the size the page's record is compared at; any byte not listed stays 0.
    Bytes r (1080, 0);
    // Byte 0 = 1 selects the first scene. The pairs from 48 on are the assignments that scene puts
    // into the scene part of the record.
    const std::pair<int, int> bytes[] = {
        { 0, 1 },    { 1, 1 },    { 2, 1 },    { 3, 1 },    { 4, 1 },    { 6, 1 },    { 7, 1 },    { 11, 1 },
        { 12, 50 },  { 13, 1 },   { 14, 31 },  { 16, 1 },   { 17, 1 },   { 18, 10 },  { 19, 1 },   { 20, 1 },
        { 21, 1 },   { 22, 1 },   { 28, 1 },   { 34, 1 },   { 40, 1 },   { 41, 1 },   { 42, 1 },   { 43, 1 },
        { 44, 1 },   { 45, 1 },
        // Performance assignments: transport, knobs (knob 2 left alone), faders, buttons, aftertouch.
        { 48, 116 }, { 51, 115 }, { 54, 114 }, { 57, 117 }, { 60, 118 }, { 63, 119 }, { 66, 5 },   { 70, 71 },
        { 72, 74 },  { 74, 93 },  { 76, 91 },  { 78, 10 },  { 80, 7 },   { 83, 2 },   { 85, 76 },  { 87, 77 },
        { 89, 94 },  { 91, 92 },  { 93, 95 },  { 95, 73 },  { 97, 72 },  { 101, 65 }, { 107, 66 }, { 113, 67 },
        { 119, 68 }, { 125, 80 }, { 131, 81 }, { 137, 82 }, { 143, 83 }, { 247, 1 },  { 248, 1 },
    };
    for (auto& [i, v] : bytes)
        r[(size_t) i] = (uint8_t) v;
    return r;
}

Bytes patterned()
{
    // (i * 7 + 3) % 17 gives 3, 10, 0, 7 and so on. Neighbouring bytes always differ by 7 modulo
    // 17, so a copy or restore that shifts by one byte is caught. Tests overwrite byte 0 to pick a
    // scene.
    Bytes b (1080, 0);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = (uint8_t) ((i * 7 + 3) % 17);
    return b;
}

struct OrvexPage : public ::testing::Test
{
    // Builds the main window, sizes it and lets its first messages run. It then selects model
    // selector entry 10 synchronously and settles before the tests reach the page through
    // orvxPage.
    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        // With the timer stopped, only messages pumped here run, so no timer callback changes
        // state between checks.
        mc->stopTimer();
        mc->setSize (1050, 580);
        pumpMessages (5);
        mc->modelSelector.setSelectedId (10, juce::sendNotificationSync);
        settle();
    }

    void TearDown() override
    {
        // The pointer holds a reference to the window, so it is destroyed first. Pumping after the
        // window is gone lets pending messages run before the language is reset for the next test.
        pointer.reset();
        mc.reset();
        pumpMessages (5);
        Language::reset();
    }

    ORVX_MainControl& page() { return *mc->orvxPage; }
    // A copy, so later comparisons see the bytes as they were at this moment.
    Bytes record() { return Bytes (page().settingsRecord.bytes.begin(), page().settingsRecord.bytes.end()); }

    // A record from outside (a dump writes record and backup alike), then the refresh.
    void load (const Bytes& bytes)
    {
        // Writing the bytes and the backup alike mirrors a dump. Each caller passes 1080 bytes,
        // which both arrays must be able to hold.
        std::copy (bytes.begin(), bytes.end(), page().settingsRecord.bytes.begin());
        std::copy (bytes.begin(), bytes.end(), page().settingsRecord.backup.begin());
        // The refresh runs only after both arrays hold the dump, so it sees a consistent record
        // and backup.
        page().refreshFromRecord();
        settle();
    }

    void chooseScene (int id)
    {
        // Synchronous notification runs the scene change inside this call; settle then drains
        // whatever it posted.
        page().sceneSelector.setSelectedId (id, juce::sendNotificationSync);
        settle();
    }

    void click (juce::Button& b)
    {
        // triggerClick reaches the button directly, without the hit test, so a cover over it does
        // not stop this click.
        b.triggerClick();
        settle();
    }

    // The window on the (virtual) screen with the user's pointer over it.
    Pointer& showWindow()
    {
        // The pointer keeps a reference to mc, so it must not outlive the window.
        pointer = std::make_unique<Pointer> (*mc);
        settle();
        return *pointer;
    }

    // A click through the window at a point of the component that the hit test gives it.
    void press (juce::Component& c)
    {
        // Unlike click, this goes through the window's hit test, so a component covered by another
        // never receives it.
        pointer->click (pointer->at (c, pointer->freePointOf (c)));
        settle();
    }

    // Forty rounds of the message loop after each action, so that posted work runs before the next
    // check.
    static void settle() { pumpMessages (40); }

    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
    std::unique_ptr<Pointer> pointer;
};

} // namespace

TEST (OrvexPageFirstState, SettledRightAfterConstructionAndNothingPending)
{
    // Built by hand instead of by the fixture, so the page can be checked before any message has
    // been pumped.
    prepareProgramWideState();
    TestPlatform platform;
    auto mc = std::make_unique<MainComponent>();
    mc->stopTimer();
    auto& page = mc->orvexPage();   // built the first time it is needed

    // Before the message loop has run once.
    const Bytes atOnce (page.settingsRecord.bytes.begin(), page.settingsRecord.bytes.end());
    // The record is already in its settled form before the message loop has run.
    EXPECT_EQ (atOnce, settledRecord());
    // The constructor already holds a backup for the read-only first scene: the empty record with
    // only byte 0 set to 1.
    EXPECT_EQ (page.settingsRecord.backupValid, 1);
    Bytes backup (1080, 0);
    backup[0] = 1;
    EXPECT_EQ (Bytes (page.settingsRecord.backup.begin(), page.settingsRecord.backup.end()), backup);

    // The switches agree with the record: bytes 8 and 9 hold 0, which shows on.
    EXPECT_TRUE (page.keyboardScaleModeSwitch.getToggleState());
    EXPECT_TRUE (page.keyboardAftertouchSwitch.getToggleState());
    for (auto& p : page.pedals)
        EXPECT_TRUE (p.modeSwitch.getToggleState());
    EXPECT_TRUE (page.buttonModeOffButton.getToggleState());
    EXPECT_TRUE (page.padModeOffButton.getToggleState());
    EXPECT_TRUE (page.padBankSwitch.getToggleState());
    // The first scene is read-only, so its cover is up from the start.
    EXPECT_TRUE (page.readOnlyOverlay.isVisible());
    EXPECT_FALSE (page.arpeggiatorCover.isVisible());
    EXPECT_EQ (page.sceneSelector.getSelectedId(), 1);

    struct Text { juce::Label* label; const char* text; };
    const Text texts[] = {
        { page.transportValueLabels[0], "T1" },     { page.transportValueLabels[1], "114" },
        { page.knobValueLabels[1], "K1" },          { page.knobValueLabels[2], "5" },
        { page.buttonValueLabels[1], "B1" },        { page.buttonValueLabels[2], "65" },
        { page.faderValueLabels[2], "2" },          { page.afterTouchValueLabels[0], "CC1" },
        { page.padValueLabels[0], "P1" },           { page.padValueLabels[1], "F2" },
        { page.padValueLabels[2], "10" },           { page.globalValueLabels[1], "20 MIN" },
        { page.keyboardValueLabels[1], "China1" },  { page.xbandValueLabels[0], "0" },
        { page.pedalsValueLabels[4], "0" },         { page.pedalsValueLabels[5], "Global" },
        { page.splitRightPartValueLabels[0], "A#0" }, { page.splitControlAssignValueLabels[0], "Right Part" },
        { page.arpeggiatorValueLabels[0], "OFF" },  { page.arpeggiatorValueLabels[2], "31BPM" },
        { page.arpeggiatorValueLabels[5], "10%" },  { page.arpeggiatorValueLabels[8], "USB" },
    };
    for (auto& t : texts)
        EXPECT_EQ (t.label->getText(), juce::String (t.text)) << t.label->getName();
    EXPECT_EQ (page.padTextLabels[1]->getText(), "Note");
    EXPECT_FALSE (page.padTypeSwitch.isVisible());
    EXPECT_EQ (page.pedalsTextLabels[2]->getText(), "CC#");

    // Nothing was left posted: the message loop changes neither record nor texts.
    juce::StringArray shown;
    // A snapshot of every label's text, taken before pumping, to compare with the texts
    // afterwards.
    for (auto* l : page.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (l))
            shown.add (label->getText());
    // Many more rounds than settle uses, so anything the constructor left posted has run by now.
    pumpMessages (200);
    EXPECT_EQ (Bytes (page.settingsRecord.bytes.begin(), page.settingsRecord.bytes.end()), atOnce);
    juce::StringArray after;
    for (auto* l : page.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (l))
            after.add (label->getText());
    EXPECT_EQ (after, shown);
    // The window is destroyed and its remaining messages drained while platform is still alive.
    mc.reset();
    pumpMessages (5);
}

TEST_F (OrvexPage, ComponentsNamesAndCounts)
{
    auto& p = page();
    struct Count { const ORVX_MainControl::Section section; int n; };
    using S = ORVX_MainControl::Section;
    // Row counts per section. The slider, value label and plus button lists each hold one entry
    // per row.
    const Count counts[] = { { S::xknob, 2 },  { S::transport, 3 }, { S::afterTouch, 1 }, { S::knob, 5 },
                             { S::button, 5 }, { S::fader, 4 },     { S::global, 4 },     { S::keyboard, 2 },
                             { S::modulation, 2 }, { S::xband, 2 }, { S::pad, 4 },        { S::pedals, 6 },
                             { S::splitLeftPart, 1 }, { S::splitRightPart, 2 }, { S::splitControlAssign, 9 },
                             { S::arpeggiator, 9 } };
    for (auto& c : counts)
    {
        const auto& rows = p.rowsOf (c.section);
        EXPECT_EQ (rows.sliders.size(), c.n) << rows.name;
        EXPECT_EQ (rows.valueLabels.size(), c.n);
        EXPECT_EQ (rows.plusButtons.size(), c.n);
        // The first slider carries the section name itself. Value labels add "_font" and, from the
        // second row on, their 1-based row number. So the last of five knob labels ends in
        // "_font5", and a one-row section has no number.
        EXPECT_EQ (rows.sliders[0]->getName(), rows.name);
        EXPECT_EQ (rows.valueLabels[0]->getName(), juce::String (rows.name) + "_font");
        EXPECT_EQ (rows.valueLabels[c.n - 1]->getName(),
                   juce::String (rows.name) + "_font" + (c.n > 1 ? juce::String (c.n) : juce::String()));
        EXPECT_EQ (rows.textLabels[0]->getName(), juce::String (rows.name) + "_combine");
    }
    EXPECT_EQ (p.sectionTabLabels.size(), 13);
    EXPECT_EQ (p.sectionTabLabels[6]->getText(), "X BAND");
    EXPECT_EQ (p.sectionTabLabels[6]->getName(), "Orvx_Selec_XBAND");
    // Some rows exist but are hidden in the settled state, such as knob row 5 and the first global
    // row.
    EXPECT_FALSE (p.xknobSliders[0]->isVisible());
    EXPECT_FALSE (p.knobSliders[4]->isVisible());
    EXPECT_FALSE (p.globalSliders[0]->isVisible());
    EXPECT_TRUE (p.globalSliders[1]->isVisible());
    EXPECT_FALSE (p.splitControlAssignSliders[1]->isVisible());
    EXPECT_FALSE (p.splitControlAssignCaption.isVisible());
    EXPECT_TRUE (p.getWantsKeyboardFocus());
    // X-band values run 0..128, the upper edge the refresh test clamps to.
    EXPECT_EQ (p.xbandValueRange[0], 0);
    EXPECT_EQ (p.xbandValueRange[1], 128);
    // The page leaves the program's default look-and-feel alone.
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &p.customFontLookAndFeel);
}

TEST_F (OrvexPage, ReadOnlyReadOnlyEditableTakesOneBackupAndBringsKnobTwoBack)
{
    // Walks from user scene 11 to read-only scene 2, then read-only scene 1, then back to 11. The
    // first read-only choice takes the only backup, and the second keeps it. Returning restores
    // bytes 47 to 248, while an edit made in between to a lower shared byte survives.
    auto bytes = patterned();
    bytes[0] = 11;
    load (bytes);
    ASSERT_EQ (page().sceneSelector.getSelectedId(), 11);
    const auto user = record();

    chooseScene (2);   // "Ableton Live (Read only)"
    EXPECT_EQ (page().settingsRecord.backupValid, 1);
    // Scene 2 writes its own knob-two assignment, 107 in byte 68, which the label shows as 106.
    EXPECT_EQ (record()[68], 107);
    EXPECT_EQ (page().knobValueLabels[2]->getText(), "106");
    EXPECT_TRUE (page().readOnlyOverlay.isVisible());
    const auto backup = page().settingsRecord.backup;

    // A shared edit while the read-only scene is shown is kept.
    click (*page().globalPlusButtons[1]);
    const auto standby = record()[2];

    chooseScene (1);   // "Performance (Read only)": no second backup, knob 2 stays 107
    // Compared whole: choosing a second read-only scene must not overwrite the backup with scene
    // 2's bytes.
    EXPECT_EQ (page().settingsRecord.backup, backup);
    EXPECT_EQ (record()[68], 107);

    chooseScene (11);
    // Returning to a user scene clears the backup flag.
    EXPECT_EQ (page().settingsRecord.backupValid, 0);
    EXPECT_FALSE (page().readOnlyOverlay.isVisible());
    const auto after = record();
    // Bytes 47 to 248 form the scene part restored from the backup.
    for (size_t i = 47; i < 249; ++i)
        EXPECT_EQ (after[i], user[i]) << "byte " << i;
    EXPECT_EQ (after[2], standby);
}

TEST_F (OrvexPage, ReadOnlyViewingWritesNoSceneByte)
{
    // Even clicks delivered straight to the buttons, past the read-only cover, must leave every
    // byte of the shown scene as it was.
    chooseScene (4);
    const auto shown = record();
    click (*page().knobPlusButtons[2]);
    click (*page().padPlusButtons[1]);
    click (page().transportTypeSwitch);
    click (page().buttonModeOnButton);
    click (page().padModeOnButton);
    click (page().padBankSwitch);
    EXPECT_EQ (record(), shown);
    // Without an editable scene the mode buttons use item 1.
    EXPECT_EQ (page().buttonValueLabels[1]->getText(), "B1");
}

TEST_F (OrvexPage, DumpWhileReadOnlySceneIsShown)
{
    // A dump while a read-only scene holds a backup replaces the record and the backup and clears
    // the flag. The new scene's bytes then come straight from the dump.
    chooseScene (5);
    ASSERT_EQ (page().settingsRecord.backupValid, 1);
    auto bytes = patterned();
    bytes[0] = 12;
    load (bytes);
    EXPECT_EQ (page().sceneSelector.getSelectedId(), 12);
    EXPECT_EQ (page().settingsRecord.backupValid, 0);
    const auto r = record();
    // These bytes are left out of the comparison because they hold mode-layout selections that the
    // refresh may set itself; 100 = 46 + 54, for example, is the sound mode item.
    const std::set<size_t> selectionBytes { 65, 82, 99, 100, 149, 150 };
    for (size_t i = 47; i < 249; ++i)
    {
        if (selectionBytes.count (i) != 0)
            continue;
        EXPECT_EQ (r[i], bytes[i]) << "byte " << i;
    }
    EXPECT_FALSE (page().readOnlyOverlay.isVisible());
}

TEST_F (OrvexPage, ScenesWithoutAnItemShowNotTake)
{
    for (int id : { 3, 7, 8, 9, 10 })
    {
        auto bytes = patterned();
        bytes[0] = (uint8_t) id;
        load (bytes);
        EXPECT_EQ (page().sceneSelector.getSelectedId(), 0) << id;
        EXPECT_TRUE (page().sceneSelector.getText().isEmpty()) << id;
        EXPECT_EQ (page().sceneSelector.getTextWhenNothingSelected(), "Not Take") << id;
        EXPECT_EQ (record()[0], 0) << id;
        EXPECT_FALSE (page().readOnlyOverlay.isVisible());
    }
}

TEST_F (OrvexPage, SwitchBytes)
{
    auto bytes = patterned();
    bytes[0] = 12;
    bytes[249] = 3;   // transport entry 3 shows at selector position 1
    bytes[22] = bytes[28] = bytes[34] = 1;   // every pedal in CC mode
    load (bytes);
    ASSERT_EQ (page().transportValueLabels[0]->getText(), "T1");

    // Reading the state first keeps the test independent of what the patterned byte 256 holds.
    const bool on = page().transportTypeSwitch.getToggleState();
    click (page().transportTypeSwitch);
    EXPECT_EQ (record()[256], on ? 1 : 0);   // entry 3's type: 0 when on
    click (page().transportTypeSwitch);
    EXPECT_EQ (record()[256], on ? 0 : 1);

    click (page().keyboardScaleModeSwitch);
    // Both keyboard switches store inverted: 0 when on.
    EXPECT_EQ (record()[8], page().keyboardScaleModeSwitch.getToggleState() ? 0 : 1);
    click (page().keyboardAftertouchSwitch);
    EXPECT_EQ (record()[9], page().keyboardAftertouchSwitch.getToggleState() ? 0 : 1);

    click (page().pedals[2].typeSwitch);
    // Unlike the keyboard switches, a pedal type switch stores 1 when on; pedal index 2 writes
    // byte 37.
    EXPECT_EQ (record()[37], page().pedals[2].typeSwitch.getToggleState() ? 1 : 0);

    // Pedal 2 to Program mode and back.
    const auto b29 = record()[29], b30 = record()[30];
    // Program mode stores 0 in byte 28 and clears byte 32. It also turns row 2 into a Program row
    // whose range reaches 128.
    click (page().pedals[1].modeSwitch);
    EXPECT_EQ (record()[28], 0);
    EXPECT_EQ (record()[32], 0);
    EXPECT_FALSE (page().pedalsSliders[2]->isVisible());
    EXPECT_EQ (page().pedalsTextLabels[2]->getText(), "Program");
    EXPECT_EQ (page().pedalsSliders[2]->getMaximum(), 128.0);
    // Back in CC mode, bytes 29 and 30 must match the values saved above, so the round trip loses
    // nothing.
    click (page().pedals[1].modeSwitch);
    EXPECT_EQ (record()[28], 1);
    EXPECT_EQ (record()[29], b29);
    EXPECT_EQ (record()[30], b30);
    EXPECT_TRUE (page().pedalsSliders[2]->isVisible());
}

TEST_F (OrvexPage, ButtonAndPadModeLayouts)
{
    auto bytes = patterned();
    bytes[0] = 11;
    bytes[46 + 54] = 2;    // sound mode item 2
    bytes[46 + 104] = 5;   // CC mode pad 5
    bytes[46 + 103] = 12;  // Note mode pad 12
    load (bytes);
    // The design size, where the fixed x positions checked below hold.
    page().setSize (1260, 1311);

    // Mode on hides row 3 and the type switch and moves rows 1 and 2 to the right. Row 2 becomes a
    // voice choice reaching 211.
    click (page().buttonModeOnButton);
    EXPECT_FALSE (page().buttonModeOffButton.getToggleState());
    EXPECT_EQ (page().buttonSliders[1]->getX(), 215);
    EXPECT_EQ (page().buttonSliders[2]->getX(), 325);
    EXPECT_EQ (page().buttonTextLabels[2]->getText(), "Voice");
    EXPECT_EQ (page().buttonSliders[2]->getMaximum(), 211.0);
    EXPECT_FALSE (page().buttonTypeSwitch.isVisible());
    EXPECT_FALSE (page().buttonSliders[3]->isVisible());
    EXPECT_EQ (page().buttonValueLabels[1]->getText(), "B2");

    // Mode off returns to three rows at x 130, 240 and 350, with CC numbers reaching 127.
    click (page().buttonModeOffButton);
    EXPECT_EQ (page().buttonSliders[1]->getX(), 130);
    EXPECT_EQ (page().buttonSliders[2]->getX(), 240);
    EXPECT_EQ (page().buttonSliders[3]->getX(), 350);
    EXPECT_EQ (page().buttonTextLabels[2]->getText(), "CC#");
    EXPECT_EQ (page().buttonSliders[2]->getMaximum(), 127.0);
    EXPECT_TRUE (page().buttonTypeSwitch.isVisible());
    EXPECT_FALSE (page().buttonSliders[0]->isVisible());
    EXPECT_FALSE (page().buttonSliders[4]->isVisible());

    // CC mode shows pad 5 from byte 150 with the bank switch on. Note mode, from byte 149 = 12,
    // turns the bank switch off, puts the slider at 4 and shows P12.
    click (page().padModeOnButton);
    EXPECT_EQ (page().padTextLabels[1]->getText(), "CC#");
    EXPECT_TRUE (page().padTypeSwitch.isVisible());
    EXPECT_TRUE (page().padBankSwitch.getToggleState());
    EXPECT_EQ (page().padSliders[0]->getValue(), 5.0);
    click (page().padModeOffButton);
    EXPECT_EQ (page().padTextLabels[1]->getText(), "Note");
    EXPECT_FALSE (page().padTypeSwitch.isVisible());
    EXPECT_FALSE (page().padBankSwitch.getToggleState());
    EXPECT_EQ (page().padSliders[0]->getValue(), 4.0);
    EXPECT_EQ (page().padValueLabels[0]->getText(), "P12");
}

TEST_F (OrvexPage, LayoutAtDesignSizeAndTwiceTheWidth)
{
    auto& p = page();
    // At 1260 by 1311 every bound below is exact.
    p.setSize (1260, 1311);
    struct Case { juce::Component* c; juce::Rectangle<int> bounds; };
    const Case cases[] = {
        { &p.pagePicture, { 10, 8, 1025, 580 } },          { &p.pageBackgroundLabel, { 0, 8, 1040, 1440 } },
        { &p.sceneCaptionLabel, { 300, 20, 100, 25 } },    { &p.sceneSelector, { 400, 20, 250, 25 } },
        { &p.readOnlyOverlay, { 12, 50, 1020, 530 } },     { &p.arpeggiatorCover, { 610, 216, 415, 185 } },
        { p.transportSliders[0], { 90, 80, 94, 94 } },     { p.transportValueLabels[0], { 110, 100, 54, 54 } },
        { p.knobSliders[1], { 620, 80, 94, 94 } },         { p.knobTextLabels[1], { 637, 175, 60, 15 } },
        { p.afterTouchMinusButtons[0], { 80, 535, 15, 15 } },
        { p.globalSliders[1], { 65, 803, 100, 100 } },     { p.splitControlAssignSliders[4], { 1209, 820, 100, 100 } },
        { p.arpeggiatorSliders[8], { 910, 1165, 100, 100 } },
        { &p.transportTypeSwitch, { 402, 100, 35, 60 } },  { &p.curveButton, { 530, 640, 70, 85 } },
        { &p.pedals[0].frame, { 30, 970, 320, 148 } },     { p.pedalsSliders[5], { 753, 995, 100, 100 } },
        { p.sectionTabLabels[0], { 218, 51, 100, 20 } },   { p.sectionTabLabels[12], { 462, 1125, 120, 20 } },
        { &p.sectionPictures[2], { 20, 56, 495, 154 } },   { &p.sectionPictures[3], { 20, 56, 495, 154 } },
    };
    for (auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.bounds) << c.c->getName();
    // Font heights are fixed rather than derived from the width, as the checks after doubling the
    // width confirm.
    EXPECT_FLOAT_EQ (p.sectionTabLabels[0]->getFont().getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (p.knobValueLabels[1]->getFont().getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (p.sceneCaptionLabel.getFont().getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (p.buttonValueLabels[2]->getFont().getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (p.knobTextLabels[1]->getFont().getHeight(), 9.0f);
    EXPECT_FLOAT_EQ (p.transportGateCaption.getFont().getHeight(), 9.0f);

    // At twice the width, x and width double to within a pixel of rounding, while y and height
    // stay: the layout scales horizontally only.
    p.setSize (2520, 1311);
    for (auto& c : cases)
    {
        const auto b = c.c->getBounds();
        EXPECT_EQ (b.getY(), c.bounds.getY()) << c.c->getName();
        EXPECT_EQ (b.getHeight(), c.bounds.getHeight()) << c.c->getName();
        EXPECT_NEAR (b.getX(), 2 * c.bounds.getX(), 1) << c.c->getName();
        EXPECT_NEAR (b.getWidth(), 2 * c.bounds.getWidth(), 1) << c.c->getName();
    }
    EXPECT_FLOAT_EQ (p.sectionTabLabels[0]->getFont().getHeight(), 17.0f);
    EXPECT_FLOAT_EQ (p.buttonValueLabels[2]->getFont().getHeight(), 18.0f);
}

TEST_F (OrvexPage, SelectionByNamesTabsAndHotSpots)
{
    auto& p = page();
    auto& pointer = showWindow();

    // While a read-only scene is current its cover lies over the scene's sections, their
    // tabs included: a click there is a click on the cover, which selects nothing.
    ASSERT_TRUE (p.readOnlyOverlay.isVisible());
    // A point inside the knob tab that the cover still overlaps; the hit test returns the cover,
    // not the tab.
    const auto overKnobTab = pointer.of (*p.sectionTabLabels[1], { 20.0f, 10.0f });
    EXPECT_EQ (pointer.under (overKnobTab), &p.readOnlyOverlay);
    const int before = p.selectedPictureSection();
    pointer.click (overKnobTab);
    EXPECT_EQ (p.selectedPictureSection(), before);
    // The tab keeps its unselected white because the click never reached it.
    EXPECT_EQ (p.sectionTabLabels[1]->findColour (juce::Label::textColourId), juce::Colours::white);

    chooseScene (12); // a scene of the user's own: the cover goes
    // Pressing a tab selects its section but leaves the main window's knob glow pictures hidden;
    // pressing a value label below shows them too.
    press (*p.sectionTabLabels[1]);   // "Orvx_Selec_KNOB"
    EXPECT_EQ (p.selectedPictureSection(), (int) OrvexRules::PictureSection::knob);
    EXPECT_EQ (p.sectionTabLabels[1]->findColour (juce::Label::textColourId), juce::Colour (0xffff7300));
    for (auto* pic : mc->orvxKnobs100)
        EXPECT_FALSE (pic->isVisible());

    press (*p.knobValueLabels[1]);    // "Orvx_Knob_font2": the knob glows too
    for (auto* pic : mc->orvxKnobs100)
        EXPECT_TRUE (pic->isVisible());

    press (*p.padValueLabels[2]);     // row 56: PAD lit, only the pad glows
    EXPECT_EQ (p.selectedPictureSection(), (int) OrvexRules::PictureSection::pad);
    for (auto* pic : mc->orvxKnobs100)
        EXPECT_FALSE (pic->isVisible());
    for (auto* pic : mc->orvxPad100)
        EXPECT_TRUE (pic->isVisible());
    EXPECT_EQ (p.sectionTabLabels[1]->findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_EQ (p.sectionTabLabels[4]->findColour (juce::Label::textColourId), juce::Colour (0xffff7300));

    // The page picture "ORVX_one_bg" lies under the caption "ORVX_to_bg"; neither selects.
    ASSERT_FALSE (pointer.reachablePointOf (p.pagePicture).has_value());
    // The background label selects nothing, so the section stays pad.
    press (p.pageBackgroundLabel);
    EXPECT_EQ (p.selectedPictureSection(), (int) OrvexRules::PictureSection::pad);

    // The main window's hot spot over the knobs.
    pointer.click (pointer.at (mc->ORVX_KnobsLine));
    settle();
    EXPECT_EQ (p.selectedPictureSection(), (int) OrvexRules::PictureSection::knob);
    for (auto* pic : mc->orvxKnobs100)
        EXPECT_TRUE (pic->isVisible());
    for (auto* pic : mc->orvxPad100)
        EXPECT_FALSE (pic->isVisible());
}

TEST_F (OrvexPage, WheelScrollsOverNamedSurfacesOnly)
{
    auto& view = mc->pedalViewORVX;
    // The view can scroll only if the page is taller than it, which is checked first.
    ASSERT_GT (page().getHeight(), view.getHeight());
    auto& pointer = showWindow();
    chooseScene (12); // a scene of the user's own: no cover lies over its sections
    // One notch at a point of the component (scrolled into sight first, as a user does),
    // after the wheel has come to rest: how far the notch scrolled the page.
    auto wheel = [&] (juce::Component& c, int notches)
    {
        // Pausing lets the previous wheel gesture end, so each notch is measured on its own.
        pointer.pause();
        const auto at = pointer.at (c, pointer.freePointOf (c));
        const int before = view.getViewPosition().y;
        pointer.wheel (at, notches);
        return view.getViewPosition().y - before;
    };

    // The scene selector is not a scrolling surface, so the view stays at the top.
    EXPECT_EQ (wheel (page().sceneSelector, -1), 0);
    EXPECT_EQ (view.getViewPosition().y, 0);
    EXPECT_EQ (wheel (*page().transportValueLabels[1], -1), 0);   // "Orvx_Transport_font2" is not listed
    // Over a listed surface, one notch down moves the view by 80 pixels.
    EXPECT_EQ (wheel (*page().padValueLabels[0], -1), 80);
    EXPECT_EQ (wheel (page().sectionPictures[21], -1), 80);   // "Orvx_Pad_combine"
    // A positive notch scrolls back up by the same 80.
    EXPECT_EQ (wheel (page().pageBackgroundLabel, 1), -80);
    // The wheel never changes a value.
    const auto r = record();
    // Wheeling over a slider must not step its value, so the whole record stays equal.
    wheel (*page().knobSliders[2], 1);
    settle();
    EXPECT_EQ (record(), r);
}

TEST_F (OrvexPage, RefreshLimitsWhatTheControlsCannotHold)
{
    mc->usbProductIdText = "2b65";   // Orvex 4: split keys 15..63
    auto bytes = patterned();
    bytes[0] = 13;
    // 70 lies above this product's split range, so it must be clamped into it.
    bytes[42] = 70;
    bytes[14] = 120;
    bytes[15] = 0;
    bytes[18] = 25;
    bytes[44] = 5;
    bytes[1065] = 1;   // X-band 133 is beyond 128
    bytes[5] = 3;
    load (bytes);
    // The clamped value is written back to the record as 63 in byte 42 and shown as C6.
    EXPECT_EQ (page().splitRightPartSliders[0]->getValue(), 63.0);
    EXPECT_EQ (record()[42], 63);
    EXPECT_EQ (page().splitRightPartValueLabels[0]->getText(), "C6");
    // A tempo byte of 120 puts the slider at 90 while the label shows 120BPM.
    EXPECT_EQ (page().arpeggiatorSliders[2]->getValue(), 90.0);
    EXPECT_EQ (page().arpeggiatorValueLabels[2]->getText(), "120BPM");
    // The slider stops at 4, yet byte 18 keeps 25: not every limit is written back to the record.
    EXPECT_EQ (page().arpeggiatorSliders[5]->getValue(), 4.0);
    EXPECT_EQ (record()[18], 25);
    EXPECT_EQ (page().xbandSliders[0]->getValue(), 128.0);
    // Byte 44, loaded as 5, becomes 0 in the record.
    EXPECT_EQ (record()[44], 0);
    // The X-band is limited on the slider only; byte 1065 keeps its 1.
    EXPECT_EQ (record()[1065], 1);
    // Byte 5 = 3 selects the hard curve picture.
    EXPECT_EQ (page().curveButton.getPicture(), "orvx_curve_hard");

    // Under the other product id the same 70 loads unchanged, so the split limit depends on the
    // product id.
    mc->usbProductIdText = "2b67";
    bytes[42] = 70;
    load (bytes);
    EXPECT_EQ (record()[42], 70);
}
