/*
 * Unit tests for the OrvexRules helpers, which turn the page's settings record into screen values
 * and back. They check how scene ids and item numbers map to record offsets, and how values are
 * packed into bytes and shown as text. They also cover how a read-only scene is shown:
 * selectSceneInRecord saves the user scene in the record's backup and writes the read-only
 * assignments. Those writes stay within restoreList, so restoreUserScene and a later editable
 * selection can copy the backup back. The rest checks the name table that links component names to
 * tabs and highlights, plus wheel scrolling and font sizes.
 */
#include "pages/orvex/ORVX_ValueRules.h"

#include <gtest/gtest.h>

using namespace OrvexRules;

// Only ids 11..15 are editable scenes, each 203 bytes long from offset 46, so id 12 byte 0 is 46 +
// 203 = 249, and id 15 byte 202 is 46 + 812 + 202 = 1060, the highest index any call may return.
TEST (OrvexRules, SceneBytesOnlyForEditableScenesAndTheirBytes)
{
    // Scene ids 0..16 and scene bytes -1..203: only 11..15 and 0..202 address the record.
    for (int id = 0; id <= 16; ++id)
    {
        for (int b : { -1, 0, 1, 105, 202, 203, 255 })
        {
            const auto index = sceneByte (id, b);
            const bool valid = id >= 11 && id <= 15 && b >= 0 && b <= 202;
            // 9999 is outside every valid index, so an empty optional can never compare equal to a
            // real offset.
            const size_t none = 9999;
            EXPECT_EQ (index.value_or (none), valid ? (size_t) (46 + 203 * (id - 11) + b) : none) << id << " " << b;
            // Empty results read as 0 here, so this bound only ever tests offsets that were
            // returned.
            EXPECT_LT (index.value_or (0), 1061u);
        }
    }
    EXPECT_EQ (*sceneByte (11, 0), 46u);
    EXPECT_EQ (*sceneByte (12, 0), 249u);
    EXPECT_EQ (*sceneByte (15, 202), 1060u);
}

TEST (OrvexRules, ItemFieldsReadAndWriteNothingOutsideTheirItems)
{
    // Each field's byte for item n is firstByte + step * (n - 1) within a scene; for example
    // buttonCc item 3 is 55 + 6 * 2 = 67.
    struct Case { Field field; int last; int firstByte; int step; };
    const Case cases[] = {
        { Field::transportType, 6, 1, 3 },  { Field::transportCc, 6, 2, 3 },  { Field::transportChannel, 6, 3, 3 },
        { Field::knobCc, 8, 20, 2 },        { Field::knobChannel, 8, 21, 2 }, { Field::faderCc, 8, 37, 2 },
        { Field::faderChannel, 8, 38, 2 },  { Field::buttonCc, 8, 55, 6 },    { Field::buttonChannel, 8, 56, 6 },
        { Field::buttonType, 8, 57, 6 },    { Field::buttonSoundLow, 8, 58, 6 }, { Field::buttonSoundHigh, 8, 59, 6 },
        { Field::padNote, 16, 105, 6 },     { Field::padThird, 16, 107, 6 },  { Field::padCc, 16, 108, 6 },
        { Field::padCcChannel, 16, 109, 6 }, { Field::padType, 16, 110, 6 },
    };
    for (auto& c : cases)
    {
        // Items run from 1 to last, so item 0 and every number above last must give no byte.
        for (int item = 0; item <= 127; ++item)
        {
            const auto b = fieldSceneByte (c.field, item);
            const bool valid = item >= 1 && item <= c.last;
            EXPECT_EQ (b.value_or (-1), valid ? c.firstByte + c.step * (item - 1) : -1) << (int) c.field << " item " << item;
        }
        // The item byte in a scene: none without an editable scene.
        EXPECT_FALSE (fieldByte (1, c.field, 1).has_value());
        EXPECT_FALSE (fieldByte (16, c.field, 1).has_value());
        // 858 is scene 15's first record byte (46 + 203 * 4), so the item offset is simply added
        // to it; knobCc item 8 gives 858 + 20 + 14 = 892.
        EXPECT_EQ (*fieldByte (15, c.field, c.last), (size_t) (858 + c.firstByte + c.step * (c.last - 1)));
    }
    // The last pad's type in the last scene is the last scene byte before the aftertouch.
    EXPECT_EQ (*fieldByte (15, Field::padType, 16), 858u + 200u);
    // Pad item 127 in scene 12 (the stored-selection case) addresses nothing.
    EXPECT_FALSE (fieldByte (12, Field::padType, 127).has_value());
    // The Note mode channel is one byte for every pad.
    EXPECT_EQ (*fieldSceneByte (Field::padNoteChannel, 1), 106);
    // Pad 16 also maps to byte 106, because the Note-mode channel is a single shared byte rather
    // than one per pad.
    EXPECT_EQ (*fieldSceneByte (Field::padNoteChannel, 16), 106);
    EXPECT_FALSE (fieldSceneByte (Field::padNoteChannel, 17).has_value());
}

TEST (OrvexRules, TransportPositionsOneAndThreeExchanged)
{
    // Position 1 shows entry 3 and position 3 shows entry 1; positions 0, 2, 4, 5 and 6 map to
    // themselves.
    const int expected[] = { 0, 3, 2, 1, 4, 5, 6 };
    for (int p = 0; p <= 6; ++p)
        EXPECT_EQ (transportEntryForPosition (p), expected[p]) << p;
}

TEST (OrvexRules, EncodingsAtBothEnds)
{
    // The tempo byte pair holds row value + 30 as low seven bits and a count of 128s, so 270
    // becomes 300 = 44 + 2 * 128.
    EXPECT_EQ (tempoBytes (0), (TwoBytes { 30, 0 }));
    EXPECT_EQ (tempoBytes (90), (TwoBytes { 120, 0 }));
    EXPECT_EQ (tempoBytes (270), (TwoBytes { 44, 2 }));
    EXPECT_EQ (tempoRowValue (30, 0), 0);
    EXPECT_EQ (tempoRowValue (120, 0), 90);
    EXPECT_EQ (tempoRowValue (44, 2), 270);

    // Gate bytes rise by 5 for each row step from 5; a byte below 5, such as 4, has no row and
    // reads as -1.
    EXPECT_EQ (gateByte (0), 5);
    EXPECT_EQ (gateByte (18), 95);
    EXPECT_EQ (gateRowValue (5), 0);
    EXPECT_EQ (gateRowValue (95), 18);
    EXPECT_EQ (gateRowValue (50), 9);
    EXPECT_EQ (gateRowValue (25), 4);
    EXPECT_EQ (gateRowValue (4), -1);

    // Values up to 127 fit the first byte; from 128 the second byte is 1 and the first holds value
    // - 128, so 211 gives 83. Negative input clamps to zero.
    EXPECT_EQ (splitValue (0), (TwoBytes { 0, 0 }));
    EXPECT_EQ (splitValue (127), (TwoBytes { 127, 0 }));
    EXPECT_EQ (splitValue (128), (TwoBytes { 0, 1 }));   // X-band 128
    EXPECT_EQ (splitValue (211), (TwoBytes { 83, 1 }));  // the last sound
    EXPECT_EQ (splitValue (-3), (TwoBytes { 0, 0 }));
    EXPECT_EQ (joinValue (0, 1), 128);
    EXPECT_EQ (joinValue (83, 1), 211);

    // Row 0 is the pair (0, 0); any other row n becomes (1, n - 1), so 128 becomes (1, 127).
    EXPECT_EQ (aftertouchBytes (0), (TwoBytes { 0, 0 }));
    EXPECT_EQ (aftertouchBytes (1), (TwoBytes { 1, 0 }));
    EXPECT_EQ (aftertouchBytes (128), (TwoBytes { 1, 127 }));
    EXPECT_EQ (aftertouchRowValue (0, 0), 0);
    EXPECT_EQ (aftertouchRowValue (1, 0), 1);
    EXPECT_EQ (aftertouchRowValue (1, 127), 128);
    // A nonzero second byte reads as that byte + 1 whatever the first byte holds, so (0, 5) gives
    // 6.
    EXPECT_EQ (aftertouchRowValue (0, 5), 6);
}

TEST (OrvexRules, SwitchBytes)
{
    // An inverted switch stores on as 0; byte 5 also reads as on, while 1 reads as off.
    EXPECT_EQ (invertedSwitchByte (true), 0);
    EXPECT_EQ (invertedSwitchByte (false), 1);
    EXPECT_TRUE (switchOnForInvertedByte (0));
    EXPECT_FALSE (switchOnForInvertedByte (1));
    EXPECT_TRUE (switchOnForInvertedByte (5));
    EXPECT_EQ (directSwitchByte (true), 1);
    EXPECT_EQ (directSwitchByte (false), 0);
    // Each pedal owns six consecutive bytes starting at 22 + 6k, in the same order as the test
    // dump's pedal rows.
    const int pedalBytes[3][6] = { { 22, 23, 24, 25, 26, 27 }, { 28, 29, 30, 31, 32, 33 }, { 34, 35, 36, 37, 38, 39 } };
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ (pedalModeByte (k), pedalBytes[k][0]);
        EXPECT_EQ (pedalCcByte (k), pedalBytes[k][1]);
        EXPECT_EQ (pedalCcChannelByte (k), pedalBytes[k][2]);
        EXPECT_EQ (pedalTypeByte (k), pedalBytes[k][3]);
        EXPECT_EQ (pedalProgramZeroByte (k), pedalBytes[k][4]);
        EXPECT_EQ (pedalProgramChannelByte (k), pedalBytes[k][5]);
    }
}

TEST (OrvexRules, NameTablesAndValueTextsOnePastEachEnd)
{
    EXPECT_EQ (scaleName (0), "OFF");
    EXPECT_EQ (scaleName (20), "Western US");
    // A name table answers one past its end, and any negative index, with an empty string instead
    // of failing.
    EXPECT_EQ (scaleName (21), "");
    EXPECT_EQ (scaleName (-1), "");
    EXPECT_EQ (soundName (130), "Trumpet");
    // Sounds 130 and 131 share a name, so a sound index cannot be recovered from its text.
    EXPECT_EQ (soundName (131), "Trumpet");
    EXPECT_EQ (soundName (132), "Flugel Horn ");
    EXPECT_EQ (soundName (211), "Xun");
    EXPECT_EQ (soundName (212), "");
    EXPECT_EQ (noteName (0), "C-1");
    EXPECT_EQ (noteName (1), "C#-1");
    // Note names count the octave as n / 12 - 1, so 60 gives C4 and 0 gives C-1.
    EXPECT_EQ (noteName (60), "C4");
    EXPECT_EQ (noteName (69), "A4");
    EXPECT_EQ (noteName (127), "G9");
    EXPECT_EQ (noteName (128), "");
    // Key names cover 88 keys from A0, so key 39 is C4; the Orvex 4 split limit 63 is therefore
    // C6.
    EXPECT_EQ (keyName (0), "A0");
    EXPECT_EQ (keyName (39), "C4");
    EXPECT_EQ (keyName (87), "C8");
    EXPECT_EQ (keyName (88), "");
    EXPECT_EQ (arpOrderName (6), "Mutate");
    EXPECT_EQ (arpOrderName (7), "");
    EXPECT_EQ (arpRateName (7), "1/32T");
    EXPECT_EQ (arpRateName (8), "");

    struct Case { const char* label; int value; bool bankOn; std::optional<const char*> text; };
    // An empty optional marks cases where valueText returns nothing and the label keeps whatever
    // text it had.
    const std::optional<const char*> keeps;
    const Case cases[] = {
        { "Orvx_Pad_font", 0, true, "P0" },        { "Orvx_Pad_font", 0, false, "P8" },
        { "Orvx_Pad_font", 8, true, "P8" },        { "Orvx_Pad_font", 8, false, "P16" },
        { "Orvx_Pad_font", 9, false, "" },         { "Orvx_Pad_font", -1, true, "" },
        { "Orvx_Keyboard_font2", 20, true, "Western US" }, { "Orvx_Keyboard_font2", 21, true, "" },
        { "Orvx_Button_font3", 211, true, "Xun" }, { "Orvx_Button_font3", 212, true, "" },
        { "Orvx_Pad_font2", 60, true, "C4" },      { "Orvx_Pad_font2", 128, true, "" },
        { "Orvx_SplitRightPart_font", 87, true, "C8" }, { "Orvx_SplitRightPart_font", 88, true, "" },
        { "Orvx_Arpeggiator_font2", 7, true, "1/32T" }, { "Orvx_Arpeggiator_font2", 8, true, "" },
        { "Orvx_Arpeggiator_font4", 6, true, "Mutate" }, { "Orvx_Arpeggiator_font4", 7, true, "" },
        { "Orvx_Arpeggiator_font8", 1, true, "ON" }, { "Orvx_Arpeggiator_font8", 2, true, keeps },
        { "Orvx_Arpeggiator_font9", 2, true, "MIDI In" }, { "Orvx_Arpeggiator_font9", 3, true, keeps },
        { "Orvx_SplitControlAssign_font", 0, true, "Left Part" }, { "Orvx_SplitControlAssign_font", 2, true, "ALL" },
        { "Orvx_SplitControlAssign_font", 3, true, keeps },
        { "Orvx_Global_font2", 1, true, "20 MIN" }, { "Orvx_Global_font2", 3, true, "60 MIN" },
        { "Orvx_Global_font2", 4, true, keeps },
        { "Orvx_Transport_font", 1, true, "T1" },  { "Orvx_Knob_font2", 8, true, "K8" },
        { "Orvx_Button_font2", 0, true, keeps },   { "Orvx_Fader_font2", 9, true, keeps },
        { "Orvx_Fader_font3", 5, true, keeps },    { "orvx_pad_font", 1, true, keeps },
    };
    for (auto& c : cases)
    {
        const juce::String none ("<keeps the label>");
        // Pad labels show the value as it is when bankOn is true and add 8 when it is false, so 8
        // becomes P16. Names are matched case-sensitively, so "orvx_pad_font" keeps its text.
        const auto text = valueText (c.label, c.value, c.bankOn);
        EXPECT_EQ (text.value_or (none), c.text ? juce::String (*c.text) : none) << c.label << " " << c.value;
    }

    // Swing 50 reads as OFF, and tempo text adds 30 to the row value.
    EXPECT_EQ (swingText (50), "OFF");
    EXPECT_EQ (swingText (51), "51%");
    EXPECT_EQ (tempoText (90), "120BPM");
    EXPECT_EQ (gateText (0), "5%");
    // X-band row 0 reads as OFF and higher rows show value - 1, so 128 shows 127; pedal programs
    // likewise show value - 1 after the "+/-" at 0.
    EXPECT_EQ (xbandText (0), "OFF");
    EXPECT_EQ (xbandText (128), "127");
    EXPECT_EQ (pedalProgramText (0), "+/-");
    EXPECT_EQ (pedalProgramText (5), "4");
    EXPECT_EQ (aftertouchText (1, false), "CC0");
    EXPECT_EQ (aftertouchText (128, false), "CC127");
    // Aftertouch row n above 0 shows CC(n - 1); row 0 shows a caption whose first letter's case
    // follows the second argument.
    EXPECT_EQ (aftertouchText (0, false), "Touch Allocation");
    EXPECT_EQ (aftertouchText (0, true), "touch Allocation");
}

TEST (OrvexRules, ColourEntryVIsTableEntryVMinusOne)
{
    // Entry v reads table entry v - 1, so entry 0 and everything past 30 give no colour; entries
    // 27..30 give ARGB zero.
    EXPECT_FALSE (colourOf (0).has_value());
    EXPECT_EQ (colourOf (1)->getARGB(), 0xFFFF0000u);
    EXPECT_EQ (colourOf (4)->getARGB(), 0xFFFF7300u);
    EXPECT_EQ (colourOf (26)->getARGB(), 0xFFFF1493u);
    EXPECT_EQ (colourOf (27)->getARGB(), 0x00000000u);
    EXPECT_EQ (colourOf (30)->getARGB(), 0x00000000u);
    EXPECT_FALSE (colourOf (31).has_value());
}

TEST (OrvexRules, SplitPointRangeByProduct)
{
    // The range is chosen by the product id text; an id not listed, even an empty one, falls back
    // to the same range as "2b65".
    EXPECT_EQ (splitPointRange ("2b65"), juce::Range<int> (15, 63));
    EXPECT_EQ (splitPointRange ("2b66"), juce::Range<int> (15, 75));
    EXPECT_EQ (splitPointRange ("2b67"), juce::Range<int> (0, 87));
    EXPECT_EQ (splitPointRange ("2b49"), juce::Range<int> (0, 87));
    EXPECT_EQ (splitPointRange (""), juce::Range<int> (15, 63));
}

namespace
{
// Fills each byte with (i * 7 + 3) % 128, so every value fits seven bits and neighbouring bytes
// differ; byte 68 starts at 95, for example.
ORVX_SettingsRecord patternedRecord()
{
    ORVX_SettingsRecord r;
    for (size_t i = 0; i < r.bytes.size(); ++i)
        r.bytes[i] = (uint8_t) ((i * 7 + 3) % 128);
    return r;
}
} // namespace

TEST (OrvexRules, RestoreListIsOneListOfThirtySevenBytesWithKnobTwo)
{
    const auto& list = restoreList();
    EXPECT_EQ (list.size(), 37u);
    // Knob 2's byte must be listed even though set 1 never writes it, so that restoring undoes set
    // 2's 107.
    EXPECT_NE (std::find (list.begin(), list.end(), 68), list.end());   // knob 2 of the DAW set
    for (auto b : { 151, 152, 154, 155, 247, 248, 47 })
        EXPECT_NE (std::find (list.begin(), list.end(), b), list.end()) << b;

    // Every byte either read-only set writes is on the list.
    for (int kind : { 1, 2 })
    {
        auto r = patternedRecord();
        const auto before = r.bytes;
        // A byte written with the value it already held would not count as changed here, so the
        // check relies on the pattern differing from the written values.
        writeReadOnlyAssignments (r, kind);
        std::vector<size_t> writtenOffTheList;
        for (size_t i = 0; i < r.bytes.size(); ++i)
            if (r.bytes[i] != before[i] && std::find (list.begin(), list.end(), i) == list.end())
                writtenOffTheList.push_back (i);
        EXPECT_TRUE (writtenOffTheList.empty()) << kind;
    }
}

TEST (OrvexRules, ReadOnlyAssignments)
{
    struct Case { int kind; int recordByte; int value; };
    const Case cases[] = {
        { 1, 48, 116 }, { 1, 54, 114 }, { 1, 66, 5 },   { 1, 70, 71 },  { 1, 83, 2 },   { 1, 97, 72 },
        { 1, 101, 65 }, { 1, 143, 83 }, { 1, 247, 1 },  { 1, 248, 1 },  { 1, 47, 0 },
        { 2, 48, 114 }, { 2, 54, 116 }, { 2, 66, 106 }, { 2, 68, 107 }, { 2, 80, 113 }, { 2, 83, 87 },
        { 2, 97, 105 }, { 2, 101, 24 }, { 2, 143, 31 }, { 2, 247, 0 },  { 2, 248, 0 },  { 2, 47, 0 },
    };
    for (auto& c : cases)
    {
        auto r = patternedRecord();
        writeReadOnlyAssignments (r, c.kind);
        // Sets 1 and 2 write fixed values, such as 114 or 116 at byte 48, whatever the record held
        // before.
        EXPECT_EQ (r.bytes[(size_t) c.recordByte], c.value) << c.kind << " byte " << c.recordByte;
    }
    // The Performance set leaves knob 2 alone.
    auto r = patternedRecord();
    const auto knob2 = r.bytes[68];
    writeReadOnlyAssignments (r, 1);
    EXPECT_EQ (r.bytes[68], knob2);
}

TEST (OrvexRules, ReadOnlyThenReadOnlyThenEditableTakesOneBackupAndBringsKnobTwoBack)
{
    auto r = patternedRecord();
    // Byte 0 holds the selected scene id; 13 is editable, so the next selection takes a fresh
    // backup.
    r.bytes[0] = 13;
    const auto user = r.bytes;

    selectSceneInRecord (r, 2);     // Ableton Live: the DAW set, knob 2 = 107
    EXPECT_EQ (r.backupValid, 1);
    EXPECT_EQ (r.bytes[0], 2);
    EXPECT_EQ (r.bytes[68], 107);
    auto backup = user;
    backup[0] = 2;
    // The backup is the user record taken after byte 0 was set to the new id, which is why
    // backup[0] is 2.
    EXPECT_EQ (r.backup, backup);

    r.bytes[2] = 3;                 // a shared edit while the read-only scene is shown
    // The backup is already valid, so moving from one read-only scene to another must not
    // overwrite it with the read-only values.
    selectSceneInRecord (r, 1);     // Performance: no new backup, knob 2 keeps 107
    EXPECT_EQ (r.backup, backup);
    EXPECT_EQ (r.bytes[68], 107);

    // Selecting an editable scene copies bytes 47..248 back from the backup and clears
    // backupValid, but leaves shared byte 2 untouched, so edits made meanwhile survive.
    selectSceneInRecord (r, 13);
    EXPECT_EQ (r.backupValid, 0);
    EXPECT_EQ (r.bytes[68], user[68]);
    for (size_t i = 47; i < 249; ++i)
        EXPECT_EQ (r.bytes[i], user[i]) << i;
    EXPECT_EQ (r.bytes[2], 3);      // the shared edit survives
    EXPECT_EQ (r.bytes[0], 13);
}

TEST (OrvexRules, SceneWithoutAnItemRestoresAndTouchesNoSceneByte)
{
    auto r = patternedRecord();
    selectSceneInRecord (r, 5);
    auto expected = r.backup;
    // Scene 0 restores the backup like an editable scene but has no transport item to convert, so
    // the bytes equal the backup apart from the new id.
    selectSceneInRecord (r, 0);
    expected[0] = 0;
    EXPECT_EQ (r.bytes, expected);
    EXPECT_EQ (r.backupValid, 0);

    // An editable scene turns its stored transport entry into its selector position.
    auto s = patternedRecord();
    // Byte 249 is scene 12's byte 0, its stored transport entry; entry 1 becomes position 3
    // through the swap, while entry 4 is unchanged.
    s.bytes[249] = 1;
    selectSceneInRecord (s, 12);
    EXPECT_EQ (s.bytes[249], 3);
    s.bytes[249] = 4;
    selectSceneInRecord (s, 12);
    EXPECT_EQ (s.bytes[249], 4);
}

TEST (OrvexRules, RestoreUserSceneOnlyWhileReadOnly)
{
    auto r = patternedRecord();
    r.bytes[0] = 12;
    selectSceneInRecord (r, 5);
    const auto shown = r.bytes;
    auto copy = r;
    // Restoring copies only the restore-list bytes from the backup and keeps byte 0, the read-only
    // scene id, at 5.
    restoreUserScene (copy);
    for (auto i : restoreList())
        EXPECT_EQ (copy.bytes[i], r.backup[i]);
    EXPECT_EQ (copy.bytes[0], 5);

    auto editable = patternedRecord();
    editable.bytes[0] = 11;
    const auto before = editable.bytes;
    // With an editable scene selected there is no user scene to bring back, so every byte stays as
    // it was.
    restoreUserScene (editable);
    EXPECT_EQ (editable.bytes, before);
    // The record is copied by value, so restoring the copy leaves the original's shown bytes
    // intact.
    EXPECT_EQ (r.bytes, shown);
}

TEST (OrvexRules, NameTableRowsToTabsAndHighlights)
{
    const auto& rows = sectionNameTable();
    ASSERT_EQ (rows.size(), 107u);
    using P = PictureSection;
    using H = Highlight;
    struct Case { const char* name; int row; P pictures; int tab; H highlight; };
    const Case cases[] = {
        { "Orvx_Xknob", 1, P::xknob, -1, H::none },
        { "Orvx_Xknob_font2", 4, P::xknob, -1, H::none },
        { "Orvx_Transport", 5, P::transport, 0, H::transport },
        { "Orvx_Transport_font3", 9, P::transport, 0, H::transport },
        { "Orvx_AfterTouch_combine", 11, P::afterTouch, 9, H::none },
        { "Orvx_Knob_font", 15, P::knob, 1, H::knobs },
        { "Orvx_Button_font5", 26, P::button, 2, H::buttons },
        { "Orvx_Fader_combine", 28, P::fader, 3, H::faders },
        { "Orvx_Global_font", 35, P::global, -1, H::none },
        { "Orvx_Global_font2", 36, P::global, 8, H::none },
        { "Orvx_Global_font4", 38, P::global, -1, H::none },
        { "Orvx_Keyboard_font2", 42, P::keyboard, 7, H::keyboard },
        { "Orvx_Keyboard_font3", 43, P::keyboard, 5, H::wheels },
        { "Orvx_Modulation_font2", 47, P::modulation, 5, H::wheels },
        { "Orvx_Xband", 48, P::xband, 6, H::xband },
        { "Orvx_Pad_font3", 56, P::pad, 4, H::pads },
        { "Orvx_Pad_font4", 57, P::pad, 11, H::none },
        { "Orvx_Pedals_font6", 65, P::pedals, 11, H::none },
        { "Orvx_SplitLeftPart", 66, P::split, 10, H::none },
        { "Orvx_SplitControlAssign_font", 75, P::split, 10, H::none },
        { "Orvx_SplitControlAssign_font2", 76, P::split, -1, H::none },
        { "Orvx_SplitControlAssign_font9", 83, P::split, -1, H::none },
        { "Orvx_Arpeggiator", 84, P::arpeggiator, 12, H::none },
        { "Orvx_Arpeggiator_font9", 94, P::arpeggiator, 12, H::none },
        { "Orvx_Selec_TRANSPORT", 95, P::transport, 0, H::none },
        { "Orvx_Selec_KNOB", 96, P::knob, 1, H::none },
        { "Orvx_Selec_XBAND", 101, P::xband, 6, H::none },
        { "Orvx_Selec_ARPEGGIATOR", 107, P::arpeggiator, 12, H::none },
    };
    for (auto& c : cases)
    {
        // nameRow is 1-based and returns 0 for no row, so row r is rows[r - 1].
        ASSERT_EQ (nameRow (c.name), c.row) << c.name;
        EXPECT_TRUE (matchesNamePattern (c.name)) << c.name;
        EXPECT_EQ (rows[(size_t) c.row - 1].pictures, c.pictures) << c.name;
        // A tab of -1 means that row lights no tab; several rows share a tab, such as 43 and 47,
        // which both light tab 5 with the wheels highlight.
        const auto lights = lightsOfRow (c.row);
        EXPECT_EQ (lights.tab, c.tab) << c.name;
        EXPECT_EQ (lights.highlight, c.highlight) << c.name;
    }
    EXPECT_EQ (lightsOfRow (0).tab, -1);
    // Rows outside 1..107 light nothing.
    EXPECT_EQ (lightsOfRow (108).tab, -1);

    // Names that match the pattern but have no row, names of no section, and case.
    for (auto* name : { "Orvx_SplitLeftPart_combine_combine", "Orvx_Xknob_font3", "orvx_knob", "Orvx_KNOB" })
        EXPECT_EQ (nameRow (name), 0) << name;
    EXPECT_TRUE (matchesNamePattern ("Orvx_SplitLeftPart_combine_combine"));
    for (auto* name : { "ORVX_one_bg", "pickmode", "", "Orvx_", "Orvx_Knob_font2x" })
        EXPECT_FALSE (matchesNamePattern (name)) << name;
}

TEST (OrvexRules, WheelScrollNames)
{
    // The two lists differ in size, so membership is tested against isWheelScrollName rather than
    // either list alone.
    EXPECT_EQ (wheelScrollNames().size(), 32);
    EXPECT_EQ (wheelScrollControlNames().size(), 81);
    for (auto* name : { "Orvx_Pad_combine", "ORVX_to_bg", "Orvx_Selec_PAD", "Orvx_Pad_font", "Orvx_Transport_font",
                        "pickmode", "Orvx_SplitControlAssign_combine", "Orvx_AfterTouch_font" })
        EXPECT_TRUE (isWheelScrollName (name)) << name;
    for (auto* name : { "", "orvx_pad_combine", "Orvx_Transport_font2", "Orvx_Transport_font3",
                        "Orvx_SplitControlAssign_font9" })
        EXPECT_FALSE (isWheelScrollName (name)) << name;

    // With a 1311-high view of content and a 500-high viewport, the lowest position is 811. A
    // positive delta moves up by 80 and a zero or negative delta moves down by 80, unless the
    // position is already at 0 or 811. Results past either end, such as 890, are returned as they
    // are.
    EXPECT_EQ (scrollTarget (1.0f, 0, 500, 1311), 0);
    EXPECT_EQ (scrollTarget (1.0f, 30, 500, 1311), -50);  // the viewport keeps it at the top
    EXPECT_EQ (scrollTarget (1.0f, 160, 500, 1311), 80);
    EXPECT_EQ (scrollTarget (0.0f, 0, 500, 1311), 80);
    EXPECT_EQ (scrollTarget (-1.0f, 811, 500, 1311), 811);
    EXPECT_EQ (scrollTarget (-1.0f, 810, 500, 1311), 890);
}

TEST (OrvexRules, FontHeights)
{
    // Doubling only the first size keeps the scale at 1, while doubling both gives 2, so the scale
    // follows the smaller growth.
    EXPECT_FLOAT_EQ (fontScale (1260, 1311), 1.0f);
    EXPECT_FLOAT_EQ (fontScale (2520, 1311), 1.0f);
    EXPECT_FLOAT_EQ (fontScale (2520, 2622), 2.0f);
    // At scale 1 the tab, value, button voice and caption fonts are 17, 15, 18 and 9 pixels high.
    EXPECT_FLOAT_EQ (tabFontHeight (1.0f), 17.0f);
    EXPECT_FLOAT_EQ (valueFontHeight (1.0f), 15.0f);
    EXPECT_FLOAT_EQ (buttonVoiceFontHeight (1.0f), 18.0f);
    EXPECT_FLOAT_EQ (captionFontHeight (1.0f), 9.0f);
}
