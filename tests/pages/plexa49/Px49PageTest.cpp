// The Plexa 49 page on its own: its first state, the refresh from a record, the
// typed tempo, stepping, switches, section selection, layout and fonts, presets, and
// screenshots of every section in English and Chinese.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "app/ReadOnlyPresets.h"
#include "device/ReplyDecoder.h"
#include "fakes/TestPlatform.h"
#include "pages/plexa49/PX49_MainControl.h"
#include "presets/PresetFormat.h"
#include "resources/Language.h"

#include "support/Pointer.h"
#include "support/WindowShotChecks.h"

#include <gtest/gtest.h>

using namespace testing_support;
using Px49Rules::Section;
using Record = std::array<uint8_t, 60>;

namespace
{
// Splits the text on spaces into up to 60 byte values. Repeated spaces leave empty tokens, which
// are dropped, and tokens past the 60th are ignored. Missing tokens leave 0, a non-numeric token
// reads as 0 through getIntValue, and the cast keeps only the low 8 bits of larger numbers.
Record recordFromText (const juce::String& text)
{
    juce::StringArray values;
    values.addTokens (text, " ", {});
    values.removeEmptyStrings();
    Record r {};
    for (int i = 0; i < values.size() && i < 60; ++i)
        r[(size_t) i] = (uint8_t) values[i].getIntValue();
    return r;
}

// A Plexa 49 data dump as the keyboard sends it: PLAY in MMC with "Fast Forward",
// STOP in CC on channel 9 (its byte is the channel), RECORD in MMC with "Record",
// the touch pad as "Pitch & Mod", fixed velocity 100, channel 5, scale "Blues".
Record recordFromDump()
{
    // Builds a 51-byte message: the 12-byte header, data bytes at fixed positions, zeros
    // elsewhere, and F7 at the end. Position 27 carries STOP's 9, which lands in record byte 24,
    // as the dump test checks.
    std::vector<uint8_t> m (51, 0);
    const uint8_t header[] = { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x42, 0x2C, 0x00 };
    std::copy (std::begin (header), std::end (header), m.begin());
    const std::pair<int, uint8_t> data[] = { { 12, 0 },  { 14, 20 }, { 15, 2 },  { 16, 21 }, { 17, 3 },
                                             { 18, 1 },  { 19, 1 },  { 20, 40 }, { 21, 4 },
                                             { 24, 0 },  { 25, 0 },  { 26, 41 }, { 27, 9 },
                                             { 30, 1 },  { 31, 0 },  { 32, 42 }, { 33, 6 },
                                             { 36, 70 }, { 37, 11 }, { 40, 71 }, { 41, 12 },
                                             { 44, 100 }, { 45, 5 }, { 46, 5 } };
    for (auto [at, value] : data)
        m[(size_t) at] = value;
    m.back() = 0xF7;
    PX49_SettingsRecord r;
    // Decoding starts from the fresh record, so any byte the dump does not carry keeps its initial
    // value. If decoding is refused, the EXPECT fails the calling test, but the bytes are still
    // returned.
    r.bytes = Px49Rules::initialRecord().bytes;
    EXPECT_TRUE (SysEx::storePlexa49Dump (m.data(), m.size(), r));
    return r.bytes;
}

struct Px49PageFixture : public ::testing::Test
{
    // Language is reset after every test, so a test that loads the Chinese table leaves the others
    // in English.
    void SetUp() override { prepareProgramWideState(); }
    void TearDown() override { Language::reset(); }

    // Runs the message loop so that updates the page posts, such as its queued switch clicks, have
    // landed before the next check.
    static void settle() { pumpMessages (60); }

    TestPlatform platform;
};

juce::Component* ownerPicture (MainComponent& mc, const char* name)
{
    // Searches only the direct children of the main component and returns the first one with the
    // name, or nullptr.
    for (auto* c : mc.getChildren())
        if (c->getName() == name)
            return c;
    return nullptr;
}

// A click on one component of each section, as a user selects them all in turn.
void selectEverySection (PX49_MainControl& page)
{
    Pointer pointer (page);
    // The six components lie in different sections. Each is clicked at the point freePointOf picks
    // for it, and the loop is pumped after every click so posted work finishes before the next
    // one.
    for (auto* c : std::initializer_list<juce::Component*> { &page.clockSourceLabel, &page.valueControls[1].valueLabel,
                                                             &page.transportButtons[1].caption,
                                                             &page.control ("Slider_K1CC").valueLabel,
                                                             &page.touchPadModeCaption, &page.Arp_SwingText })
    {
        pointer.click (pointer.at (*c, pointer.freePointOf (*c)));
        pumpMessages (20);
    }
}
} // namespace

TEST_F (Px49PageFixture, RecordAndControlsAgreeFromTheFirstMoment)
{
    MainComponent mc;
    PX49_MainControl page (mc);

    // Checked before any message runs: the constructor alone must leave the record equal to the
    // fresh one.
    const auto expected = Px49Rules::initialRecord().bytes;
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "before the message loop runs";
    EXPECT_EQ (page.settingsRecord[46], 1) << "the keyboard channel its control shows";
    EXPECT_EQ (page.settingsRecord[56], 30) << "the tempo its label shows";
    EXPECT_EQ (page.control ("keyboard_slider_ch").valueLabel.getText(), "1");
    EXPECT_EQ (page.control ("keyboard_slider_ch").caption.getText(), "Channel");
    EXPECT_EQ (page.control ("keyboard_slider").valueLabel.getText(), "OFF");
    EXPECT_EQ (page.control ("Slider_StopScale").valueLabel.getText(), "Stop");
    EXPECT_EQ (page.Arp_slider_LSBCCText.getText(), "30");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Linear");
    // In the fresh state every transport button is in MMC: its mode switch is on, its command knob
    // shows, and both its number knob and its toggle switch are hidden.
    for (auto& t : page.transportButtons)
    {
        EXPECT_TRUE (t.modeSwitch.getToggleState());
        EXPECT_FALSE (t.toggleSwitch.getToggleState());
        EXPECT_TRUE (page.valueControls[(size_t) t.command].knob.isVisible());
        EXPECT_FALSE (page.valueControls[(size_t) t.number].knob.isVisible());
        EXPECT_FALSE (t.toggleSwitch.isVisible());
    }
    EXPECT_TRUE (page.TouchPad_Switch.getToggleState());
    EXPECT_TRUE (page.control ("Slider_XCC").knob.isVisible());
    EXPECT_TRUE (page.Arp_Switch.getToggleState());
    EXPECT_FALSE (page.darkModeSwitch.getToggleState());
    EXPECT_FALSE (page.control ("keyboard_slider_value").knob.isVisible());
    // Selected id 0 means none of the four arpeggiator boxes has an item chosen yet.
    for (auto* box : { &page.Arp_Order, &page.Arp_Range, &page.Arp_Swing, &page.Arp_Rate })
        EXPECT_EQ (box->getSelectedId(), 0);
    EXPECT_EQ (page.selectedSection(), Section::knobs);

    // After the loop runs, the record, PLAY's mode switch and the section must be unchanged, so
    // construction posts nothing that edits them.
    settle();
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "nothing was left posted to change it later";
    EXPECT_TRUE (page.transportButtons[0].modeSwitch.getToggleState()) << "no posted click flips a switch back";
    EXPECT_EQ (page.selectedSection(), Section::knobs);
}

TEST_F (Px49PageFixture, RefreshShowsCommandCodesTempoAndSwitches)
{
    MainComponent mc;
    PX49_MainControl page (mc);

    // Command codes 4, 5, 6 in MMC mode; tempo 44 + 128 x 1; play mode 1 (CC),
    // stop mode 0 (leaves its switch), record mode 2 (MMC).
    auto r = Px49Rules::initialRecord().bytes;
    // Each transport button owns five bytes, starting at 15, 20 and 25: the mode in the first and
    // the command in the last (19, 24, 29), and 16 is PLAY's toggle. Tempo 172 is stored as 44 in
    // byte 56 and 1 in byte 57. Byte 55 at 0 turns the arpeggiator switch off, byte 0 at 0 the
    // touch pad switch, byte 45 at 2 gives the Hard curve, and byte 52 sets the swing box.
    r[19] = 4;
    r[24] = 5;
    r[29] = 6;
    r[15] = 1;
    r[20] = 0;
    r[25] = 2;
    r[16] = 1;
    r[56] = 44;
    r[57] = 1;
    r[55] = 0;
    r[0] = 0;
    r[45] = 2;
    r[52] = 8;
    page.settingsRecord.bytes = r;
    page.refreshFromRecord();
    settle();

    EXPECT_EQ (page.control ("Slider_PlayScale").valueLabel.getText(), "Fast Forward");
    EXPECT_EQ (page.control ("Slider_StopScale").valueLabel.getText(), "Rewind");
    EXPECT_EQ (page.control ("Slider_RecordScale").valueLabel.getText(), "Record");
    // The command knob counts only known codes, so Fast Forward, code 4, sits at position 3, since
    // code 3 is no command.
    EXPECT_EQ (page.control ("Slider_PlayScale").knob.getValue(), 3.0);
    EXPECT_EQ (page.Arp_slider_LSBCCText.getText(), "172");
    // Mode code 1 turns the switch off only once the posted click runs, which is why the settle
    // above is needed.
    EXPECT_FALSE (page.transportButtons[0].modeSwitch.getToggleState()) << "code 1: off through the posted click";
    EXPECT_TRUE (page.transportButtons[0].toggleSwitch.isVisible()) << "the CC view";
    EXPECT_TRUE (page.transportButtons[1].modeSwitch.getToggleState()) << "code 0 leaves the switch as it was";
    EXPECT_TRUE (page.transportButtons[2].modeSwitch.getToggleState()) << "code 2: on";
    EXPECT_TRUE (page.transportButtons[0].toggleSwitch.getToggleState());
    EXPECT_FALSE (page.Arp_Switch.getToggleState());
    EXPECT_FALSE (page.TouchPad_Switch.getToggleState());
    EXPECT_FALSE (page.control ("Slider_XCC").knob.isVisible()) << "Pitch & Mod hides the X and Y controls";
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Hard");
    EXPECT_EQ (page.Arp_Swing.getText(), "7");
    EXPECT_EQ (page.settingsRecord.bytes, r) << "the record stays byte for byte the same after the message loop";

    // A code the keyboard does not know shows "Stop", and the record holds Stop's code
    // (1) at once, as it holds the code of every command shown; a fixed velocity in
    // byte 45 leaves the curve button's text.
    for (uint8_t unknown : { 0, 3, 7, 9, 127, 200 })
    {
        // Every unknown code, including 0 and values past 127, shows Stop and is rewritten to 1 by
        // refreshFromRecord itself, before the loop runs. Byte 45 at 100 is a fixed velocity,
        // which leaves the curve text from the earlier refresh.
        r[24] = unknown;
        r[45] = 100;
        page.settingsRecord.bytes = r;
        page.refreshFromRecord();
        auto expected = r;
        expected[24] = 1;
        EXPECT_EQ (page.settingsRecord.bytes, expected) << "code " << (int) unknown << ", before the message loop";
        settle();
        EXPECT_EQ (page.control ("Slider_StopScale").valueLabel.getText(), "Stop");
        EXPECT_EQ (page.curveNameButton.getButtonText(), "Hard");
        EXPECT_EQ (page.settingsRecord.bytes, expected) << "code " << (int) unknown;
    }
    r[24] = 1;

    // The user then chooses a command: its code is stored.
    page.control ("Slider_StopScale").plus.triggerClick();
    settle();
    EXPECT_EQ (page.control ("Slider_StopScale").valueLabel.getText(), "Play");
    EXPECT_EQ (page.settingsRecord[24], 2);
}

TEST_F (Px49PageFixture, DumpPresetsAndExportSurviveRefreshAndSelectingEverySection)
{
    MainComponent mc;
    // The dump's STOP is in CC on channel 9: its command byte holds the 9 as well, a
    // code that is no command, shown as "Stop" and held as Stop's code.
    struct Case { juce::String name; Record given, shown; };
    // The dump carries 9 in STOP's command byte, and the page holds 1 there. The expected record
    // therefore differs from the given one in that byte only.
    auto dumpShown = recordFromDump();
    ASSERT_EQ (dumpShown[24], 9);
    dumpShown[24] = 1;
    std::vector<Case> records { { "dump", recordFromDump(), dumpShown } };
    const auto presets = ReadOnlyPresets::table (ReadOnlyPresets::Family::plexa49);
    // The preset table is flat, a name followed by its byte text, so entries are read in pairs; a
    // trailing odd entry is skipped by the i + 1 < size test.
    for (int i = 0; i + 1 < presets.size(); i += 2)
        records.push_back ({ presets[i], recordFromText (presets[i + 1]), recordFromText (presets[i + 1]) });
    // The dump plus three presets.
    ASSERT_EQ (records.size(), 4u);
    // Presets 2 and 3 keep their transport buttons in CC with command byte 0, no command:
    // shown as "Stop", held as Stop's code.
    for (auto* preset : { &records[2], &records[3] })
    {
        for (int b : { 19, 24, 29 })
        {
            // All three command bytes, 19, 24 and 29, must be 0 in these presets, and each is
            // expected as 1.
            ASSERT_EQ (preset->given[(size_t) b], 0);
            preset->shown[(size_t) b] = 1;
        }
    }

    for (auto& [name, given, record] : records)
    {
        SCOPED_TRACE (name);
        // Each record gets a fresh page. The record must come through the refresh, and then a
        // click in every section, unchanged.
        PX49_MainControl page (mc);
        page.setSize (1400, 560);
        page.settingsRecord.bytes = given;
        page.refreshFromRecord();
        settle();
        EXPECT_EQ (page.settingsRecord.bytes, record);
        selectEverySection (page);
        EXPECT_EQ (page.settingsRecord.bytes, record);

        // Export, then import into a fresh page: the same 60 bytes.
        const auto& format = *Presets::formatOf ("Plexa 49");
        // The round trip writes the 60 bytes into a file of the Plexa 49 format, parses it back
        // and loads the bytes into another page, which must settle on the same record.
        const auto file = Presets::toPresetFile (format, page.settingsRecord.bytes.data(), 60);
        const auto read = Presets::parsePresetFile (file.getData(), file.getSize(), format);
        ASSERT_TRUE (read.ok()) << read.error;
        PX49_MainControl imported (mc);
        std::copy (read.bytes.begin(), read.bytes.end(), imported.settingsRecord.bytes.begin());
        imported.refreshFromRecord();
        settle();
        EXPECT_EQ (imported.settingsRecord.bytes, record);
    }

    // What the dump shows.
    PX49_MainControl page (mc);
    page.settingsRecord.bytes = recordFromDump();
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (page.control ("Slider_PlayScale").valueLabel.getText(), "Fast Forward");
    EXPECT_EQ (page.control ("Slider_RecordScale").valueLabel.getText(), "Record");
    // STOP is in CC, so its mode switch is off and its channel control shows the dump's 9.
    EXPECT_FALSE (page.transportButtons[1].modeSwitch.getToggleState());
    EXPECT_EQ (page.control ("Slider_StopChannel").valueLabel.getText(), "9");
    EXPECT_EQ (page.control ("keyboard_slider").valueLabel.getText(), "Blues");
    EXPECT_EQ (page.control ("keyboard_slider_ch").valueLabel.getText(), "5");
}

TEST_F (Px49PageFixture, TypedTempo)
{
    MainComponent mc;
    PX49_MainControl page (mc);
    auto& label = page.Arp_slider_LSBCCText;

    struct Case { const char* text; const char* shown; uint8_t low, high; bool warned; };
    // Accepted entries lie in 30..300, leading zeros allowed; 200 = 128 + 72 gives bytes 72 and 1.
    // A refused entry restores the last accepted text (300 here), leaves the record and adds one
    // Warning notice. 4294967496 is 2^32 + 200, and it is refused even though its low 32 bits read
    // 200.
    const Case cases[] = {
        { "0120", "120", 120, 0, false }, { "200", "200", 72, 1, false }, { "300", "300", 44, 2, false },
        { "29", "300", 44, 2, true },     { "301", "300", 44, 2, true },  { "12a", "300", 44, 2, true },
        { "-50", "300", 44, 2, true },    { "", "300", 44, 2, true },     { "4294967496", "300", 44, 2, true },
        { "30", "30", 30, 0, false },
    };
    for (auto& c : cases)
    {
        const auto before = page.settingsRecord.bytes;
        const auto warnings = platform.alerts.notices.size();
        label.setText (c.text, juce::sendNotificationSync); // as the label's editor ends an edit
        EXPECT_EQ (label.getText(), c.shown) << c.text;
        EXPECT_EQ (page.settingsRecord[56], c.low) << c.text;
        EXPECT_EQ (page.settingsRecord[57], c.high) << c.text;
        ASSERT_EQ (platform.alerts.notices.size(), warnings + (c.warned ? 1 : 0)) << c.text;
        if (c.warned)
        {
            EXPECT_EQ (platform.alerts.notices.back().title, "Warning");
            EXPECT_EQ (platform.alerts.notices.back().message, "Please enter a value for '30 - 300'");
            auto after = page.settingsRecord.bytes;
            EXPECT_EQ (after, before) << "a refused entry leaves the record";
        }
    }

    // The tempo buttons step within 30..300, also from a label outside the range.
    page.Arp_slider_LSBCCDel.triggerClick();
    settle();
    EXPECT_EQ (label.getText(), "30");
    page.Arp_slider_LSBCCAdd.triggerClick();
    settle();
    EXPECT_EQ (label.getText(), "31");
    EXPECT_EQ (page.settingsRecord[56], 31);
    // The refresh shows a record tempo of 0 as it is, outside the range. Add from that 0 then
    // gives 31, one above the minimum, not 1.
    page.settingsRecord[56] = 0;
    page.settingsRecord[57] = 0;
    page.refreshFromRecord();
    settle();
    EXPECT_EQ (label.getText(), "0");
    page.Arp_slider_LSBCCAdd.triggerClick();
    settle();
    EXPECT_EQ (label.getText(), "31");
    EXPECT_EQ (page.settingsRecord[56], 31);
}

TEST_F (Px49PageFixture, SteppingByButtonsWheelAndDrag)
{
    MainComponent mc;
    PX49_MainControl page (mc);
    page.setSize (1400, 560);
    Pointer pointer (page);

    // A drag on a number moves 4 per event: 120, 124, 127, 127.
    page.transportButtons[0].modeSwitch.triggerClick(); // PLAY to CC: the number shows
    settle();
    auto& number = page.control ("Slider_PlayNumber");
    number.knob.setValue (120, juce::sendNotificationAsync);
    settle();
    auto& label = number.valueLabel;
    const int y0 = label.getHeight() / 2;
    // The press lands 10 px in from the label's left edge at its vertical middle. Each further
    // pixel of upward drag is one event, and byte 17, PLAY's number, ends at the capped 127.
    pointer.press (pointer.at (label, juce::Point<int> (10, y0)));
    std::vector<double> seen;
    for (float up : { 1.0f, 2.0f, 3.0f })
    {
        pointer.dragTo (pointer.of (label, { 10.0f, (float) y0 - up }));
        settle();
        seen.push_back (number.knob.getValue());
    }
    EXPECT_EQ (seen, (std::vector<double> { 124, 127, 127 }));
    EXPECT_EQ (page.settingsRecord[17], 127);
    EXPECT_EQ (number.valueLabel.getText(), "127");
    // At x 100 the pointer is outside the band, so the 40 px drop leaves the value at 127.
    pointer.dragTo (pointer.of (label, { 100.0f, (float) y0 + 40.0f })); // outside the band
    pointer.release (pointer.of (label, { 100.0f, (float) y0 + 40.0f }));
    settle();
    EXPECT_EQ (number.knob.getValue(), 127.0);

    // The keyboard channel stops at 16 and 1; its plus at 16 changes nothing.
    auto& channel = page.control ("keyboard_slider_ch");
    channel.knob.setValue (16, juce::sendNotificationAsync);
    settle();
    channel.plus.triggerClick();
    settle();
    EXPECT_EQ (channel.knob.getValue(), 16.0);
    EXPECT_EQ (page.settingsRecord[46], 16);

    // The wheel down on the scale at "OFF" reaches 0, which springs back to 1.
    auto& scale = page.control ("keyboard_slider");
    // The wheel over the scale label steps the value rather than scrolling. Byte 47 holds the
    // scale, and one plus from OFF gives value 2, China1.
    pointer.notch (pointer.at (scale.valueLabel, juce::Point<int> (5, 5)), 0.0f);
    settle();
    EXPECT_EQ (scale.knob.getValue(), 1.0);
    EXPECT_EQ (scale.valueLabel.getText(), "OFF");
    EXPECT_EQ (page.settingsRecord[47], 1);
    scale.plus.triggerClick();
    settle();
    EXPECT_EQ (scale.valueLabel.getText(), "China1");
    EXPECT_EQ (page.settingsRecord[47], 2);

    // A command: Fast Forward stores 4, Record 6; the minus stops at Stop.
    auto& command = page.control ("Slider_RecordScale");
    // Two plus from Stop reach Fast Forward (code 4), five more end at Record (6), the last
    // command, and seven minus end at Stop (1), the first.
    for (int i = 0; i < 2; ++i)
        command.plus.triggerClick();
    settle();
    EXPECT_EQ (command.valueLabel.getText(), "Fast Forward");
    EXPECT_EQ (page.settingsRecord[29], 4);
    for (int i = 0; i < 5; ++i)
        command.plus.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[29], 6);
    for (int i = 0; i < 7; ++i)
        command.minus.triggerClick();
    settle();
    EXPECT_EQ (command.valueLabel.getText(), "Stop");
    EXPECT_EQ (page.settingsRecord[29], 1);
}

TEST_F (Px49PageFixture, Switches)
{
    MainComponent mc;
    PX49_MainControl page (mc);

    // The dark mode switch turns on a fixed velocity: byte 45 becomes 1, the fixed value's knob
    // appears, and its plus stores 2. Switching back writes 0 and hides that knob.
    page.darkModeSwitch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[45], 1) << "the fixed velocity of a slider never moved";
    EXPECT_TRUE (page.control ("keyboard_slider_value").knob.isVisible());
    page.control ("keyboard_slider_value").plus.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[45], 2);
    page.darkModeSwitch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[45], 0);
    EXPECT_FALSE (page.control ("keyboard_slider_value").knob.isVisible());

    // PLAY's mode switch writes 1 to byte 15 and shows the toggle switch, whose click then writes
    // 1 to byte 16.
    page.transportButtons[0].modeSwitch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[15], 1);
    EXPECT_TRUE (page.transportButtons[0].toggleSwitch.isVisible());
    page.transportButtons[0].toggleSwitch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[16], 1);
    // Turning the touch pad and arpeggiator switches off writes 0 to bytes 0 and 55. Touch pad
    // frame 0 hides, while frame 2 stays.
    page.TouchPad_Switch.triggerClick();
    page.Arp_Switch.triggerClick();
    settle();
    EXPECT_EQ (page.settingsRecord[0], 0);
    EXPECT_EQ (page.settingsRecord[55], 0);
    EXPECT_FALSE (page.touchPadFrames[0].isVisible());
    EXPECT_TRUE (page.touchPadFrames[2].isVisible()) << "the knobs' frames stay";
}

TEST_F (Px49PageFixture, PressesSelectSectionsOnThePageAndTheDevicePicture)
{
    MainComponent mc;
    PX49_MainControl page (mc);
    page.setSize (1400, 560);
    Pointer pointer (page);
    pointer.click (page.darkModeSwitch); // Fixed: the fixed-velocity value shows

    struct Case { juce::Component* pressed; Section section; const char* owner; };
    // Each press sets a section. owner names the device picture on the main component that must be
    // the only one of the five shown; the arpeggiator has none, so all five stay hidden for it.
    const Case cases[] = {
        { &page.internalClockLabel, Section::arpeggiator, nullptr },
        { &page.linerTitle, Section::keyboard, "keyboard100" },
        { &page.control ("Slider_StopScale").minus, Section::transport, "TransportRight100" },
        { &page.control ("Slider_K2CC").valueLabel, Section::knobs, "knobs100" },
        { &page.touchPadFrames[2], Section::touchPad, "TouchPad100" },
    };
    for (auto& c : cases)
    {
        const auto free = pointer.freePointOf (*c.pressed);
        // The click lands a fraction of a pixel past the free point. lastMousePosition must equal
        // the whole-pixel point, so the fraction is dropped.
        pointer.click (pointer.at (*c.pressed, free) + juce::Point<float> (0.7f, 0.9f));
        EXPECT_EQ (page.selectedSection(), c.section);
        EXPECT_EQ (page.lastMousePosition, free);
        for (auto* name : { "keyboard100", "knobs100", "TouchPad100", "TransportLeft100", "TransportRight100" })
        {
            auto* picture = ownerPicture (mc, name);
            ASSERT_NE (picture, nullptr) << name;
            EXPECT_EQ (picture->isVisible(), c.owner != nullptr && juce::String (name) == c.owner) << name;
        }
    }

    // The fixed-velocity label selects nothing; a combo box change selects the
    // arpeggiator and leaves the owner's picture.
    auto& fixedValue = page.control ("keyboard_slider_value").valueLabel;
    // The fixed-velocity label selects nothing, so the touch pad section from the last press
    // stays.
    pointer.click (pointer.at (fixedValue, pointer.freePointOf (fixedValue)));
    EXPECT_EQ (page.selectedSection(), Section::touchPad);
    // A synchronous change of the rate box stores its id 3 in byte 53 and selects the arpeggiator.
    // The arpeggiator has no picture, so TouchPad100 stays shown.
    page.Arp_Rate.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (page.settingsRecord[53], 3);
    EXPECT_EQ (page.selectedSection(), Section::arpeggiator);
    EXPECT_TRUE (ownerPicture (mc, "TouchPad100")->isVisible());

    // A changed value selects its section.
    page.control ("Slider_K1CC").plus.triggerClick();
    settle();
    EXPECT_EQ (page.selectedSection(), Section::knobs);
    EXPECT_TRUE (ownerPicture (mc, "knobs100")->isVisible());
}

TEST_F (Px49PageFixture, LayoutAndFontSets)
{
    MainComponent mc;
    PX49_MainControl page (mc);

    // Width 1350 gets the smaller font set and 1351 the larger, so the switch lies between them.
    // The tempo label keeps 15.1 in both.
    page.setSize (1350, 560);
    EXPECT_FLOAT_EQ (page.control ("keyboard_slider_ch").valueLabel.getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (page.control ("Slider_PlayScale").valueLabel.getFont().getHeight(), 11.7f);
    EXPECT_FLOAT_EQ (page.control ("Slider_XCC").low.getFont().getHeight(), 8.0f);
    EXPECT_FLOAT_EQ (page.Arp_OrderText.getFont().getHeight(), 10.5f);
    EXPECT_FLOAT_EQ (page.Arp_slider_LSBCCText.getFont().getHeight(), 15.1f) << "the tempo keeps its font";
    EXPECT_FLOAT_EQ (page.control ("keyboard_slider_value").valueLabel.getFont().getHeight(), 26.0f);
    page.setSize (1351, 560);
    EXPECT_FLOAT_EQ (page.control ("keyboard_slider_ch").valueLabel.getFont().getHeight(), 26.0f);
    EXPECT_FLOAT_EQ (page.control ("Slider_PlayScale").valueLabel.getFont().getHeight(), 15.7f);
    EXPECT_FLOAT_EQ (page.control ("Slider_YCC").caption.getFont().getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (page.Arp_slider_LSBCCText.getFont().getHeight(), 15.1f);
    EXPECT_TRUE (page.transportButtons[0].caption.getFont().isBold());
    EXPECT_FALSE (page.transportButtons[1].caption.getFont().isBold());

    // PLAY's command and number knobs share one place, since only one shows at a time. The on and
    // off backgrounds also share bounds, and hidden children still get bounds.
    EXPECT_EQ (page.control ("Slider_PlayScale").knob.getBounds(), page.control ("Slider_PlayNumber").knob.getBounds());
    EXPECT_EQ (page.knobs_bg_on.getBounds(), page.knobs_bg_off.getBounds());
    EXPECT_FALSE (page.control ("Slider_PlayNumber").knob.getBounds().isEmpty()) << "hidden children are placed too";
    EXPECT_FALSE (page.darkModeSwitch.getBounds().intersects (page.curveNameButton.getBounds()));
}

TEST_F (Px49PageFixture, ChineseTextsAndPicturesFollowTheProgramsLanguage)
{
    // The table is loaded before the page is built, so the page takes its captions and its _cn
    // picture names from it at construction. The current file stays the one loaded here.
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    MainComponent mc;
    PX49_MainControl page (mc);
    EXPECT_EQ (page.control ("keyboard_slider_ch").caption.getText(), TRANS ("Channe1"));
    EXPECT_EQ (page.knobs_bg_on.getPicture(), "px49_knobs_frame_on_cn");
    EXPECT_EQ (Language::currentFile().getFileName(), "translate.tnms") << "the page installs no table of its own";
}

// The arpeggiator's order and range read in the program's language, as their captions
// do: built in Chinese, and re-texted by a switch each way, the chosen items kept.
TEST_F (Px49PageFixture, TheArpeggiatorsOrderAndRangeReadInTheLanguage)
{
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    MainComponent mc;
    PX49_MainControl page (mc);
    // Bytes 50 and 51 become the selected ids of the order and range boxes. applyLanguage rewrites
    // their item texts for the current table but keeps ids 2 and 3 and every record byte.
    page.settingsRecord[50] = 2;   // "Down"
    page.settingsRecord[51] = 3;   // "3 Oct"
    page.refreshFromRecord();
    const auto record = page.settingsRecord.bytes;
    EXPECT_EQ (page.Arp_Order.getText(), juce::String::fromUTF8 ("下行"));
    EXPECT_EQ (page.Arp_Range.getText(), juce::String::fromUTF8 ("3个八度"));
    EXPECT_EQ (page.Arp_Order.getItemText (5), juce::String::fromUTF8 ("随机"));

    Language::reset();
    page.applyLanguage();
    EXPECT_EQ (page.Arp_Order.getText(), "Down");
    EXPECT_EQ (page.Arp_Range.getText(), "3 Oct");
    EXPECT_EQ (page.Arp_Order.getItemText (5), "Random");

    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    page.applyLanguage();
    EXPECT_EQ (page.Arp_Order.getText(), juce::String::fromUTF8 ("下行"));
    EXPECT_EQ (page.Arp_Order.getSelectedId(), 2);
    EXPECT_EQ (page.Arp_Range.getSelectedId(), 3);
    EXPECT_EQ (page.settingsRecord.bytes, record) << "re-texting stores nothing";
}

TEST_F (Px49PageFixture, ReplacingThePageKeepsTheProgramsLookAndFeel)
{
    MainComponent mc;
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    {
        // Two pages exist at once and are destroyed second first. Neither building nor destroying
        // a page may change the program's default LookAndFeel, while each page's captions use that
        // page's own customFontLookAndFeel.
        PX49_MainControl first (mc);
        auto second = std::make_unique<PX49_MainControl> (mc);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
        EXPECT_EQ (&second->k1Caption.getLookAndFeel(), &second->customFontLookAndFeel);
    }
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
}

TEST_F (Px49PageFixture, Screenshots)
{
    struct Size { int w, h; };
    for (bool chinese : { false, true })
    {
        // Each language starts from a reset table, and each size builds a new main component and
        // page.
        Language::reset();
        if (chinese)
        {
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
        }
        for (auto size : { Size { 1050, 580 }, Size { 1600, 884 } })
        {
            MainComponent mc;
            PX49_MainControl page (mc);
            // The size MainComponent's layout gives the page inside its viewport.
            page.setSize (juce::roundToInt (1.2 * size.w), juce::roundToInt (0.6379 * size.h));
            page.settingsRecord.bytes = recordFromDump();
            // Arpeggiator bytes 50 to 53 are set so that each of the four boxes shows a chosen
            // item.
            page.settingsRecord[50] = 2;
            page.settingsRecord[51] = 3;
            page.settingsRecord[52] = 4;
            page.settingsRecord[53] = 5;
            page.refreshFromRecord();
            settle();

            struct Shot { Section section; const char* name; PictureComponent& frame; const char* framePicture; };
            for (auto shot : { Shot { Section::keyboard, "keyboard", page.keyboard_bg_on, "px49_keyboard_frame_on" },
                               Shot { Section::transport, "transport", page.transport_bg_on, "px49_transport_frame_on" },
                               Shot { Section::touchPad, "touchpad", page.touchpad_bg_on, "px49_touchpad_frame_on" },
                               Shot { Section::knobs, "knobs", page.knobs_bg_on, "px49_knobs_frame_on" },
                               Shot { Section::arpeggiator, "arpeggio", page.keyboard_bg_on2, "px49_arp_frame_on" } })
            {
                page.selectSection (shot.section);
                juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
                // The page is painted twice, each time over a fresh black fill with the loop
                // pumped afterwards. The image kept is the second paint, made after whatever the
                // first paint posted has run.
                for (int pass = 0; pass < 2; ++pass)
                {
                    juce::Graphics g (image);
                    g.fillAll (juce::Colours::black);
                    page.paintEntireComponent (g, false);
                    settle();
                    pumpMessages (100);
                }
                const auto what = juce::String ("Plexa 49 page ") + shot.name + " " + juce::String (size.w) + (chinese ? " zh" : " en");
                // The lit frame must show its picture, with _cn added in Chinese, and the texts
                // must be readable before the image is written.
                expectFrameShown (page, image, shot.frame, juce::String (shot.framePicture) + (chinese ? "_cn" : ""), what);
                expectTextsReadable (page, what, chinese);
                writePng (image, juce::String ("px49-page-") + shot.name + "-" + juce::String (size.w) + "x"
                                     + juce::String (size.h) + (chinese ? "-zh" : "-en") + ".png");
            }
        }
    }
}
