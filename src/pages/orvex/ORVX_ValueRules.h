#pragma once

#include "device/records/ORVX_SettingsRecord.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <vector>

// The arithmetic of the Orvex page, free of any component: where a scene's bytes
// lie, which bytes an item's fields use, the two-byte encodings, the read-only
// scenes with their backup and restore list, the name tables and value texts, the
// colour table, the names that select a section or scroll the page, the split-key
// range by model and the font heights. The page calls these; the tests check them
// with tables.
namespace OrvexRules
{
// Record layout -------------------------------------------------------------------------

inline constexpr int sceneIdByte = 0;
inline constexpr int firstSceneByte = 46;
inline constexpr int sceneSize = 203;
inline constexpr int firstEditableScene = 11, lastEditableScene = 15;
inline constexpr int xbandHighByte = 1065;

// Scene ids 1..10 show a read-only scene (1 Performance, the others the DAW set);
// 11..15 are the five editable scene records.
inline bool isReadOnlyScene (int id) noexcept { return id >= 1 && id <= 10; }
inline bool isEditableScene (int id) noexcept { return id >= firstEditableScene && id <= lastEditableScene; }

// The record index of byte b of the scene with this id: only for ids 11..15 and scene
// bytes 0..202; none otherwise, so nothing outside the five scene records is addressed.
std::optional<size_t> sceneByte (int sceneId, int b);

// The page's item selection bytes of a scene (never sent).
inline constexpr int transportSelectionByte = 0, knobSelectionByte = 19, faderSelectionByte = 36,
                     buttonCcSelectionByte = 53, buttonVoiceSelectionByte = 54, padNoteSelectionByte = 103,
                     padCcSelectionByte = 104;

// The fields of an item. Every field has its item range (transport 1..6, knobs,
// faders and buttons 1..8, pads 1..16); an item outside it has no byte.
enum class Field
{
    transportType, transportCc, transportChannel,
    knobCc, knobChannel,
    faderCc, faderChannel,
    buttonCc, buttonChannel, buttonType, buttonSoundLow, buttonSoundHigh,
    padNote, padThird, padCc, padCcChannel, padType,
    padNoteChannel, // one byte for every pad (scene byte 106), item 1..16 accepted
    aftertouchOn, aftertouchController // scene bytes 201, 202 (item ignored)
};

// The scene byte of a field of item `item`; none outside the field's items.
std::optional<int> fieldSceneByte (Field field, int item);

// The record index of a field of an item in a scene; none without an editable scene
// or outside the items.
std::optional<size_t> fieldByte (int sceneId, Field field, int item);

// The transport selector shows entries 1 and 3 exchanged; 2, 4, 5, 6 as they are.
int transportEntryForPosition (int position) noexcept;

// Pads: the selector (1..8) addresses pads 1..8 while the bank switch is on and
// 9..16 while it is off.
inline int padItem (int selectorValue, bool bankOn) noexcept { return bankOn ? selectorValue : selectorValue + 8; }

// Encodings -------------------------------------------------------------------------------

struct TwoBytes
{
    uint8_t low, high;
    bool operator== (const TwoBytes& o) const noexcept { return low == o.low && high == o.high; }
};

// A value over two bytes: value % 128 and value / 128 (the X-band value 0..128, a
// button's sound 0..211). Negative values count as 0.
TwoBytes splitValue (int value);
inline int joinValue (uint8_t low, uint8_t high) noexcept { return (int) low + 128 * (int) high; }

// The arpeggiator tempo: BPM = row value + 30 over bytes 14 and 15; back as
// byte 14 + 128 x byte 15 - 30.
TwoBytes tempoBytes (int rowValue);
int tempoRowValue (uint8_t low, uint8_t high) noexcept;

// The arpeggiator gate: byte 18 = (row + 1) x 5; back as byte / 5 - 1.
int gateByte (int rowValue) noexcept;
int gateRowValue (uint8_t byte) noexcept;

// Aftertouch: row 0 is off (0, 0); row v of 1..128 is controller v - 1 (1, v - 1).
// Back as controller + 1 while either byte is set, else 0.
TwoBytes aftertouchBytes (int rowValue);
int aftertouchRowValue (uint8_t on, uint8_t controller) noexcept;

// Switch bytes: the type, scale-mode and aftertouch switches store 0 when on and 1
// when off (a loaded byte shows on unless it is 1); the pedal mode and pedal type
// switches store 1 when on.
inline int invertedSwitchByte (bool on) noexcept { return on ? 0 : 1; }
inline bool switchOnForInvertedByte (int byte) noexcept { return byte != 1; }
inline int directSwitchByte (bool on) noexcept { return on ? 1 : 0; }

// Shared settings bytes.
inline constexpr int modulationChannelByte = 1, standbyByte = 2, bankMsbByte = 3, bankLsbByte = 4,
                     velocityCurveByte = 5, keyboardChannelByte = 6, scaleByte = 7, scaleModeByte = 8,
                     aftertouchSwitchByte = 9, modulationCcByte = 11, swingByte = 12, rateByte = 13,
                     tempoLowByte = 14, tempoHighByte = 15, orderByte = 16, octaveByte = 17, gateRecordByte = 18,
                     mutateByte = 19, latchByte = 20, clockByte = 21, splitLeftChannelByte = 40,
                     splitRightChannelByte = 41, splitPointByte = 42, controlAssignByte = 43, xbandLowByte = 44,
                     xbandChannelByte = 45;

// Pedal k (0..2): its mode byte and the others of its six.
inline int pedalModeByte (int k) noexcept { return 22 + 6 * k; }
inline int pedalCcByte (int k) noexcept { return 23 + 6 * k; }
inline int pedalCcChannelByte (int k) noexcept { return 24 + 6 * k; }
inline int pedalTypeByte (int k) noexcept { return 25 + 6 * k; }
inline int pedalProgramZeroByte (int k) noexcept { return 26 + 6 * k; }
inline int pedalProgramChannelByte (int k) noexcept { return 27 + 6 * k; }

// Read-only scenes and the backup -------------------------------------------------------

// The record bytes a read-only scene overwrites in the first scene record, which the
// backup puts back: the scene handler and the sender share this one list (the sender's).
const std::array<uint16_t, 37>& restoreList();

// Writes the Performance (kind 1) or DAW (any other kind) assignments into the first
// scene record, and its transport entry 1's type byte (scene byte 1) as 0.
void writeReadOnlyAssignments (ORVX_SettingsRecord& record, int kind);

// The record part of choosing scene `id` (0 for no item): byte 0 becomes the id; a
// read-only id takes one backup (not again while one is held) and writes its
// assignments; any other id puts the restore list back from a held backup. An
// editable scene's transport selection byte is then turned into its selector
// position (1 and 3 exchanged).
void selectSceneInRecord (ORVX_SettingsRecord& record, int id);

// Copies the restore list back from the backup while a read-only scene is shown (the
// sender and a preset save work on such a copy); otherwise leaves the record.
void restoreUserScene (ORVX_SettingsRecord& record);

// Name tables -------------------------------------------------------------------------------

const std::array<const char*, 21>& scaleNames();
const std::array<const char*, 212>& soundNames();
const std::array<const char*, 8>& arpRateNames();
const std::array<const char*, 7>& arpOrderNames();

// Table entries; the empty text for an index outside the table.
juce::String scaleName (int index);
juce::String soundName (int index);
juce::String noteName (int index);   // 0 "C-1" .. 127 "G9"
juce::String keyName (int index);    // 0 "A0" .. 87 "C8"
juce::String padName (int index);    // 0 "P0" .. 16 "P16"
juce::String arpRateName (int index);
juce::String arpOrderName (int index);

// The colour of colour entry v (1..30; v is the table's entry v - 1; 27..30 are
// transparent); none outside.
std::optional<juce::Colour> colourOf (int v);

// Value texts -------------------------------------------------------------------------------

juce::String numberText (int value);
juce::String channelText (int value);   // translated "Global" for 0

// The text of a value label chosen by its component name (the rate, order, latch,
// clock, scale, sound, note, split key, control assignment, standby, selector and pad
// labels). Translated where the table is: rate, scale, note, key and pad names.
// None when the label has no rule or a listed rule has no text for the value (the
// label keeps its text); an index outside a table gives the empty text.
std::optional<juce::String> valueText (const juce::String& labelName, int value, bool padBankOn);

juce::String swingText (int value);          // 50 "OFF", else "55%"
juce::String tempoText (int rowValue);       // "120BPM"
juce::String gateText (int rowValue);        // "50%"
juce::String xbandText (int value);          // 0 "OFF", else value - 1
juce::String pedalProgramText (int value);   // 0 "+/-", else value - 1
juce::String aftertouchText (int value, bool chinese); // "CC0".."CC127"; 0 "touch Allocation" / "Touch Allocation"

// The split key's range by the USB product id: the 61-key "2b66" 15..75, the 88-key
// "2b67" and "2b49" 0..87, every other (the 49-key Orvex 4) 15..63.
juce::Range<int> splitPointRange (const juce::String& usbProductId);

// Sections, selection and scrolling -----------------------------------------------------

// The fourteen picture pairs, in the order the page builds them.
enum class PictureSection
{
    xknob, transport, afterTouch, knob, button, fader, global, keyboard, modulation, xband, pad, pedals, split,
    arpeggiator
};
inline constexpr int numPictureSections = 14;

// The "_combine" name every component of a picture pair's section carries.
juce::String pictureSectionName (PictureSection s);

// "Orvx_[a-zA-Z]+(_[a-zA-Z]+)*(_font\d*)?" over the whole name.
bool matchesNamePattern (const juce::String& componentName);

// The 107 names that select a section, numbered from 1, each with its section's
// pictures.
struct NameRow
{
    const char* name;
    PictureSection pictures;
};
const std::vector<NameRow>& sectionNameTable();

// The row of the first entry equal to the name (exact, case-sensitive), 0 for none.
int nameRow (const juce::String& componentName);

// The main window's highlight groups a selection shows.
enum class Highlight { none, transport, knobs, buttons, faders, keyboard, wheels, xband, pads };

// What a selection with this row number lights: the tab (0..12, -1 for none) and the
// highlight group.
struct RowLights
{
    int tab = -1;
    Highlight highlight = Highlight::none;
};
RowLights lightsOfRow (int row);

// The thirteen tabs: names and texts, in tab order.
const std::array<const char*, 13>& tabNames();
const std::array<const char*, 13>& tabTexts();

// The names over which the wheel scrolls the page: the 32 surfaces and the 81
// control names.
const juce::StringArray& wheelScrollNames();
const juce::StringArray& wheelScrollControlNames();
bool isWheelScrollName (const juce::String& componentName);

// The wheel's scroll: 80 px up while the view's y is at least 1, 80 px down while the
// view ends above the page's bottom; the new y.
inline constexpr int scrollStep = 80;
int scrollTarget (float deltaY, int viewY, int viewHeight, int pageHeight) noexcept;

// Layout and language -----------------------------------------------------------------------

inline constexpr float designWidth = 1260.0f, designHeight = 1311.0f;

// scale = min(width / 1260, height / 1311); the font heights of the page.
float fontScale (int pageWidth, int pageHeight) noexcept;
inline float tabFontHeight (float s) noexcept { return 22.0f * s - 5.0f; }
inline float valueFontHeight (float s) noexcept { return 20.0f * s - 5.0f; }
inline float buttonVoiceFontHeight (float s) noexcept { return 18.0f * s; }
inline float captionFontHeight (float s) noexcept { return 14.0f * s - 5.0f; }
} // namespace OrvexRules
