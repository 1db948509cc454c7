// Editing Lumo assignments on the page in the main window, through clicks on the labels,
// picks in the combo boxes and key presses in the editors: showing a control never
// stores; an edit stores exactly its bytes, held to 0..127; the note and octave lists
// narrow each other; the channel selectors; the refresh selects the control again; and
// screenshots of every panel and type in both languages at two sizes.
#include "app/Application.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "LumoUser.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using LumoHotSpots::Picture;
using Bytes = std::vector<uint8_t>;

namespace
{
// A record in which every control has an assignment of its own: continuous control k on
// controller 20 + k, range 3..120, channel k; key k a Control Change on 30 + k, on 100,
// off 2, Gate, channel k % 16 + 1; the touches notes with velocity 90; global channel 3.
Bytes plainRecord()
{
    Bytes b (579, 0);
    for (int k = 0; k < 17; ++k)
    {
        const uint8_t entry[] = { (uint8_t) (20 + k), 120, 3, (uint8_t) k };
        std::copy (std::begin (entry), std::end (entry), b.begin() + 4 * k);
    }
    for (int k = 0; k < 85; ++k)
    {
        const uint8_t touch[] = { 0, (uint8_t) (k - 76), 5, 0, 90, 0 };
        const uint8_t key[] = { 1, (uint8_t) (30 + k), 100, 2, 0, (uint8_t) (k % 16 + 1) };
        std::copy (std::begin (k >= 77 ? touch : key), std::end (k >= 77 ? touch : key), b.begin() + 68 + 6 * k);
    }
    b[578] = 3;
    return b;
}

// Writes one record entry: bytes from a position.
void put (Bytes& b, size_t position, std::initializer_list<uint8_t> bytes)
{
    std::copy (bytes.begin(), bytes.end(), b.begin() + (long) position);
}

// A record as a dump or a file may bring it: bytes no editor would store.
Bytes oddRecord()
{
    auto b = plainRecord();
    b[3] = 17;                                  // Fader 1: channel 17
    b[33] = 200;                                // VPot 1 Rotate: maximum 200
    put (b, 74, { 1, 44, 127, 0, 0, 17 });      // F 2: Control Change on channel 17
    put (b, 80, { 2, 0, 0, 0, 0, 0 });          // F 3: Program Change 0
    put (b, 86, { 5, 7, 1, 2, 3, 4 });          // F 4: type 5 (shown as a Program Change)
    put (b, 164, { 0, 12, 5, 0, 100, 0 });      // Solo 1: note 12
    put (b, 170, { 0, 11, 10, 0, 100, 0 });     // Mute 1: B in octave 9 (index 10)
    put (b, 176, { 0, 4, 5, 7, 200, 0 });       // Solo 2: Gate/Toggle 7, velocity 200
    put (b, 260, { 1, 200, 200, 200, 3, 0 });   // Sel 1: controller, on and off 200, Gate/Toggle 3
    b[542] = 0x7F;                              // Fader 3 Touch: disabled, as the keyboard reports it
    b[578] = 0;                                 // no global channel
    return b;
}

struct LumoEditing : public ::testing::Test
{
    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();
        mc->setSize (1600, 884);
        pumpMessages (5);
        mc->modelSelector.setSelectedId (7, juce::sendNotificationSync);
        user = std::make_unique<LumoUser> (*mc);
        user->settle();
    }

    void TearDown() override
    {
        user.reset();
        mc.reset();
        pumpMessages (5);
        Language::reset();
    }

    LumoSeries_MainControl& page() { return *mc->lumoSeriesPage; }
    Bytes record() { return Bytes (page().settingsRecord.bytes.begin(), page().settingsRecord.bytes.end()); }

    // What the device link does with a dump or a preset: the record, then the refresh.
    void load (const Bytes& bytes)
    {
        std::copy (bytes.begin(), bytes.end(), page().settingsRecord.bytes.begin());
        mc->refreshPageControls();
        user->settle();
    }

    juce::String labelText (const char* name)
    {
        auto picture = page().channelStripPicture.isVisible() ? Picture::channelStrip : Picture::fullSurface;
        return page().findOverlayLabel (picture, name)->getText();
    }

    std::unique_ptr<MainComponent> mc;
    std::unique_ptr<LumoUser> user;
};
} // namespace

TEST_F (LumoEditing, ClickingEveryControlOfBothPicturesChangesNoByte)
{
    auto& p = page();
    load (oddRecord());
    ASSERT_EQ (record(), oddRecord());
    EXPECT_EQ (labelText ("Fader 3 Touch"), "NONE");

    for (auto deviceName : { "TRV08", "TRV09" })
    {
        p.showModelPicture (deviceName);
        const auto picture = p.channelStripPicture.isVisible() ? Picture::channelStrip : Picture::fullSurface;
        int clicked = 0;
        for (auto& v : p.spotsOn (picture))
        {
            for (int i = 0; i < v.spec->labelCount; ++i)
            {
                const juce::String name = v.spec->names[i];
                SCOPED_TRACE (juce::String (deviceName) + " " + name);
                user->click (v.parts->labels[i]);
                ++clicked;
                ASSERT_EQ (p.selectedControlTitle.getText(), name);
                EXPECT_TRUE (v.parts->selected.isVisible());
                EXPECT_EQ (record(), oddRecord());

                // Every shown combo box shows an item, every shown editor a number in range.
                for (auto* combo : { &p.combMode, &p.combNote, &p.combOctave, &p.combType, &p.combChannel,
                                     &p.combFaderChannel, &p.combKnobChannel })
                {
                    if (combo->isShowing())
                    {
                        EXPECT_GT (combo->getSelectedId(), 0) << combo->getName();
                    }
                }
                for (auto& e : p.numberEditors())
                {
                    const auto n = e.editor->getText().getIntValue();
                    if (e.editor->isShowing())
                    {
                        EXPECT_TRUE (n >= 0 && n <= 127) << e.editor->getName() << " " << e.editor->getText();
                    }
                }
            }
        }
        EXPECT_EQ (clicked, picture == Picture::channelStrip ? 64 : 102);
    }

    // What the odd bytes show as: the nearest item or limit.
    p.showModelPicture ("TRV08");
    user->clickControl ("Fader 1");
    EXPECT_EQ (p.combFaderChannel.getText(), "16");
    user->clickControl ("VPot 1 Rotate");
    EXPECT_EQ (p.teKnobMaxValue().getText(), "127");
    user->clickControl ("F 3");
    EXPECT_EQ (p.combMode.getText(), "Program Change");
    EXPECT_EQ (p.teProgramChange().getText(), "1");
    user->clickControl ("F 4");
    EXPECT_EQ (p.combMode.getText(), "Program Change");
    EXPECT_EQ (p.teProgramChange().getText(), "7");
    user->clickControl ("Solo 1");
    EXPECT_EQ (p.combMode.getText(), "Note");
    EXPECT_EQ (p.combNote.getText(), "B") << "note 12: the nearest item";
    user->clickControl ("Mute 1");
    EXPECT_EQ (p.combNote.getText() + p.combOctave.getText(), "G9") << "B9 is no MIDI note: the nearest is G9";
    EXPECT_EQ (p.combNote.getNumItems(), 8);
    user->clickControl ("Solo 2");
    EXPECT_EQ (p.combType.getText(), "Toggle");
    EXPECT_EQ (p.teVelocity().getText(), "127");
    user->clickControl ("Sel 1");
    EXPECT_EQ (p.teControlChange().getText(), "127");
    EXPECT_EQ (p.teOnValue().getText(), "127");
    user->clickControl ("Fader 3 Touch");
    EXPECT_EQ (p.combMode.getText(), "Disable");
    EXPECT_EQ (p.combGlobalChannel.getSelectedId(), 0) << "no item for a global channel 0";

    // A press on the page itself clears the marks and keeps the selection.
    const auto spots = p.spotsOn (Picture::fullSurface);
    user->clickAt (p, user->emptyPointOf (p));
    for (auto& v : spots)
        EXPECT_FALSE (v.parts->selected.isVisible()) << v.spec->key;
    EXPECT_EQ (p.selectedControlTitle.getText(), "Fader 3 Touch");
    EXPECT_EQ (record(), oddRecord());
}

TEST_F (LumoEditing, TheRefreshShowsTheSelectedControlsNewValues)
{
    auto& p = page();
    load (plainRecord());

    // A key, from Control Change to Program Change 9, bank 1/2, channel 3.
    user->clickControl ("F 1");
    EXPECT_EQ (p.combMode.getText(), "Control Change");
    auto changed = plainRecord();
    put (changed, 68, { 2, 9, 1, 2, 3, 0 });
    load (changed);
    EXPECT_EQ (p.combMode.getText(), "Program Change");
    EXPECT_TRUE (p.teProgramChange().isVisible());
    EXPECT_EQ (p.teProgramChange().getText(), "9");
    EXPECT_EQ (p.teBankMSB().getText(), "1");
    EXPECT_EQ (p.teBankLSB().getText(), "2");
    EXPECT_EQ (p.combChannel.getText(), "3");
    EXPECT_EQ (record(), changed);

    // A fader touch, disabled by the keyboard.
    user->clickControl ("Fader 3 Touch");
    EXPECT_EQ (p.combMode.getText(), "Note");
    changed[542] = 0x7F;
    load (changed);
    EXPECT_TRUE (p.buttonPanel.isVisible());
    EXPECT_EQ (p.combMode.getText(), "Disable");
    EXPECT_EQ (record(), changed) << "the 7F stays until the user edits the touch";

    // A function button while only the channel strips show (it has no label there).
    user->clickControl ("Track");
    p.showModelPicture ("TRV09");
    put (changed, 314, { 1, 77, 50, 3, 1, 5 });
    load (changed);
    EXPECT_TRUE (p.buttonPanel.isVisible());
    EXPECT_EQ (p.combMode.getText(), "Control Change");
    EXPECT_EQ (p.teControlChange().getText(), "77");
    EXPECT_EQ (p.teOnValue().getText(), "50");
    EXPECT_EQ (p.teOffValue().getText(), "3");
    EXPECT_EQ (p.combType.getText(), "Toggle");
    EXPECT_EQ (p.combChannel.getText(), "5");
    EXPECT_EQ (record(), changed);

    // A fader.
    user->clickControl ("Fader 2");
    put (changed, 4, { 60, 110, 10, 9 });
    load (changed);
    EXPECT_EQ (p.teFaderCC().getText(), "60");
    EXPECT_EQ (p.teFaderMaxValue().getText(), "110");
    EXPECT_EQ (p.teFaderMinValue().getText(), "10");
    EXPECT_EQ (p.combFaderChannel.getText(), "9");
    EXPECT_EQ (record(), changed);
}

TEST_F (LumoEditing, NoteAndOctaveListsNarrowEachOther)
{
    auto& p = page();
    load (plainRecord());

    // "Solo 2" (key 18, bytes 176..181) is a Control Change; make it a note in octave 9:
    // the notes stop at G.
    user->clickControl ("Solo 2");
    user->pick (p.combMode, "Note");
    user->pick (p.combNote, "C");
    user->pick (p.combOctave, "9");
    EXPECT_EQ (p.combNote.getNumItems(), 8) << "octave 9 offers C .. G";
    EXPECT_EQ (p.combOctave.getNumItems(), 11);
    user->pick (p.combNote, "G");
    EXPECT_EQ (labelText ("Solo 2"), "G9");
    EXPECT_EQ (record()[176], 0);
    EXPECT_EQ (record()[177], 7);
    EXPECT_EQ (record()[178], 10);

    // Octave 8, then A#: the octaves stop at 8.
    user->pick (p.combOctave, "8");
    EXPECT_EQ (p.combNote.getNumItems(), 12);
    user->pick (p.combNote, "A#");
    EXPECT_EQ (p.combOctave.getNumItems(), 10) << "A# offers -1 .. 8";
    EXPECT_EQ (p.combOctave.getText(), "8");
    EXPECT_EQ (labelText ("Solo 2"), "A#8");
    EXPECT_EQ (record()[177], 10);
    EXPECT_EQ (record()[178], 9);

    // A9 from a record shows as G9 (the nearest MIDI note) and stays A9 until an edit;
    // then the note stored is the one shown.
    auto fromFile = record();
    put (fromFile, 176, { 0, 9, 10, 0, 100, 0 });
    load (fromFile);
    EXPECT_EQ (p.combNote.getText() + p.combOctave.getText(), "G9");
    EXPECT_EQ (record(), fromFile);
    user->pick (p.combType, "Toggle");
    auto expected = fromFile;
    put (expected, 176, { 0, 7, 10, 1, 100, 0 });
    EXPECT_EQ (record(), expected);
    for (auto b : record())
        EXPECT_LT (b, 0x80);
}

TEST_F (LumoEditing, EditorsAndChannelSelectors)
{
    auto& p = page();
    auto odd = oddRecord();
    load (odd);
    auto expected = odd;

    // "Cycle" (key 76, bytes 524..529) on the full surface.
    user->clickControl ("Cycle");
    user->type (p.teOnValue(), "1a-2 3");
    EXPECT_EQ (p.teOnValue().getText(), "123") << "digits only";
    expected[526] = 123;
    EXPECT_EQ (labelText ("Cycle"), "CC#\n106") << "the on value shows on no label";
    user->type (p.teControlChange(), "128");
    EXPECT_EQ (p.teControlChange().getText(), "127");
    expected[525] = 127;
    EXPECT_EQ (labelText ("Cycle"), "CC#\n127");
    // A paste of twenty digits keeps three.
    user->click (p.teOffValue());
    user->press (p.teOffValue(), juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    p.teOffValue().insertTextAtCaret ("99999999999999999999");
    user->settle();
    EXPECT_EQ (p.teOffValue().getText(), "127");
    expected[527] = 127;
    user->click (p.teOffValueUp());
    EXPECT_EQ (p.teOffValue().getText(), "127") << "the step stops at the top";
    EXPECT_EQ (record(), expected);

    // The program number: 0 from the record shows "1" and is kept until the user edits it;
    // typed 128 becomes 127, never the byte 0x80.
    user->clickControl ("F 3");
    EXPECT_EQ (p.teProgramChange().getText(), "1");
    EXPECT_EQ (record(), expected);
    user->type (p.teProgramChange(), "128");
    EXPECT_EQ (p.teProgramChange().getText(), "127");
    expected[81] = 127;
    EXPECT_EQ (labelText ("F 3"), "PC#127");
    user->click (p.teProgramChangeDown());
    EXPECT_EQ (p.teProgramChange().getText(), "126");
    expected[81] = 126;
    EXPECT_EQ (record(), expected);

    // An encoder's controller typed with leading zeros stays so in the editor and its label.
    user->clickControl ("VPot 1 Rotate");
    user->type (p.teKnobCC(), "007");
    EXPECT_EQ (p.teKnobCC().getText(), "007");
    expected[32] = 7;
    EXPECT_EQ (labelText ("VPot 1 Rotate"), "CC#007");
    // Its channel comes from the knob panel (byte 4k + 3 of record 8).
    user->pick (p.combKnobChannel, "5");
    expected[35] = 5;
    user->clickControl ("Jog Wheel Rotate");
    user->pick (p.combKnobChannel, "16");
    expected[67] = 16;
    user->clickControl ("Fader 8");
    user->pick (p.combFaderChannel, "Global");
    expected[31] = 0;
    // The global channel: the index plus one.
    user->pick (p.combGlobalChannel, "1");
    expected[578] = 1;
    user->pick (p.combGlobalChannel, "16");
    expected[578] = 16;

    // The velocity of a fader touch (key 78, byte 540) while it is a note.
    user->clickControl ("Fader 2 Touch");
    user->type (p.teVelocity(), "64");
    expected[540] = 64;
    EXPECT_EQ (record(), expected);

    // A fader touch the keyboard reported as 7F: choosing Note stores type 0.
    user->clickControl ("Fader 3 Touch");
    user->pick (p.combMode, "Note");
    expected[542] = 0;
    EXPECT_EQ (labelText ("Fader 3 Touch"), "D#4");
    EXPECT_EQ (record(), expected);
}

TEST_F (LumoEditing, TheTypeListOfAFaderTouchAndOfAKey)
{
    auto& p = page();
    p.combMode.setSelectedId (3, juce::dontSendNotification);
    p.fillTypeCombo ("Feader");
    EXPECT_EQ (p.combMode.getNumItems(), 2);
    EXPECT_EQ (p.combMode.getText(), "Note");
    p.fillTypeCombo ("S&M");
    EXPECT_EQ (p.combMode.getNumItems(), 3);
    EXPECT_EQ (p.combMode.getText(), "Note");
    p.fillTypeCombo ("Feader");
    p.combMode.setSelectedId (2, juce::dontSendNotification);
    p.fillTypeCombo ("S&M");
    EXPECT_EQ (p.combMode.getText(), "Control Change") << "after Disable";
    user->settle();
    const auto defaults = LumoRules::defaultRecord();
    EXPECT_EQ (record(), Bytes (defaults.bytes.begin(), defaults.bytes.end())) << "refilling the list stores nothing";
}

TEST (LumoEditingScreenshots, EveryPanelAndTypeInBothLanguagesAtTwoSizes)
{
    prepareProgramWideState();
    TestPlatform platform;
    for (bool chinese : { false, true })
    {
        Language::reset();
        if (chinese)
        {
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
        }
        auto mc = std::make_unique<MainComponent>();
        mc->stopTimer();
        mc->setSize (1050, 580);
        pumpMessages (5);
        mc->modelSelector.setSelectedId (7, juce::sendNotificationSync);
        auto& page = *mc->lumoSeriesPage;
        auto record = plainRecord();
        put (record, 86, { 2, 12, 0, 5, 0, 0 }); // F 4: Program Change 12, bank LSB 5
        put (record, 164, { 0, 0, 5, 1, 100, 2 }); // Solo 1: C4, Toggle, channel 2
        record[542] = 0x7F;                         // Fader 3 Touch: disabled
        std::copy (record.begin(), record.end(), page.settingsRecord.bytes.begin());
        mc->refreshPageControls();
        {
            LumoUser user (*mc);
            const std::pair<const char*, const char*> shots[] = {
                { "note", "Solo 1" }, { "control-change", "F 1" }, { "program-change", "F 4" },
                { "disable", "Fader 3 Touch" }, { "fader", "Fader 2" }, { "knob", "VPot 3 Rotate" },
            };
            // The selected glow of a control on the picture shown.
            auto selectedGlowOf = [&page] (const juce::String& control) -> const PictureComponent*
            {
                const PictureComponent* glow = nullptr;
                for (auto picture : { LumoHotSpots::Picture::channelStrip, LumoHotSpots::Picture::fullSurface })
                    for (auto& v : page.spotsOn (picture))
                        for (int i = 0; i < v.spec->labelCount; ++i)
                            glow = v.parts->labels[i].getName() == control && v.parts->labels[i].isShowing() ? &v.parts->selected : glow;
                return glow;
            };
            for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
            {
                mc->setSize (size.x, size.y);
                user.settle();
                LitSections lit;
                for (auto& [type, control] : shots)
                {
                    user.clickControl (control);
                    mc->pedalViewLumoSeries.setViewPosition (0, 0);
                    snapshot (*mc);
                    waitForPicturesToSettle();   // pictures shown at a new size drawn anew
                    auto image = snapshot (*mc);
                    const auto what = juce::String ("Lumo panel ") + type + " " + juce::String (size.x) + (chinese ? " zh" : " en");
                    expectWindowShot (*mc, image, page.fullSurfacePicture, "lumo_full_surface", chinese, what);
                    auto* glow = selectedGlowOf (control);
                    ASSERT_NE (glow, nullptr) << what;
                    EXPECT_TRUE (glow->isVisible()) << what;
                    lit.add (image, mc->getLocalArea (glow, glow->getLocalBounds()), what + " " + control);
                    writePng (image, juce::String ("lumo-panel-") + type + "-" + juce::String (size.x) + "x"
                                         + juce::String (size.y) + (chinese ? "-zh" : "-en") + ".png");
                }
                lit.expectEachLit();
            }
            EXPECT_EQ (Bytes (page.settingsRecord.bytes.begin(), page.settingsRecord.bytes.end()), record)
                << "showing every panel stored nothing";
        }
        mc.reset();
        pumpMessages (10);
    }
    Language::reset();
}
