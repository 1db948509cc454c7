#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The arithmetic of editing a Lumo Series control's assignment, free of any component:
// the 102 controls with their kinds and record slots, the assignment texts, which record
// byte each edit-panel widget writes for the selected control, the limits of the number
// editors, the note/octave narrowing, the reading of an overlay text back into the panel
// and the channel selectors. The page calls these; the tests check them with tables.
//
// The record is the keyboard's payload (579 bytes: 17 continuous controls of 4 bytes from
// byte 0, 85 keys of 6 bytes from byte 68, the global channel at byte 578), so every byte
// these rules produce is 0..127.
namespace LumoAssignmentRules
{
// Controls ------------------------------------------------------------------------------

enum class Kind
{
    fader,       // "Fader 1" .. "Fader 8": fader panel
    encoder,     // "VPot 1 Rotate" .. "VPot 8 Rotate": knob panel
    jogWheel,    // "Jog Wheel Rotate": knob panel
    button,      // every key: button panel, Note / Control Change / Program Change
    faderTouch   // "Fader 1 Touch" .. "Fader 8 Touch": button panel, Note / Disable
};

struct Control
{
    Kind kind;
    int record;          // continuous record 0..16, or key record 0..84
    bool onStrips;       // the smaller (channel-strip) picture carries it too
    bool twoLine;        // its overlay puts the number on a second line
};

// The 17 continuous controls and the 85 keys, in record order.
const std::array<const char*, 17>& faderControlNames();
const std::array<const char*, 85>& buttonControlNames();

// The control of that exact name (case-sensitive, untrimmed), or none.
std::optional<Control> findControl (const juce::String& name);

bool isContinuous (Kind kind) noexcept;   // fader, encoder or jog wheel

// The panel a press on a control shows: the knob panel for the encoders and the jog
// wheel, the fader panel for any other name containing "Fader", else the button panel.
enum class Panel { button, fader, knob };
Panel panelForName (const juce::String& name);

// First byte of a record.
int continuousRecordByte (int record) noexcept;   // 4 x record
int keyRecordByte (int record) noexcept;          // 68 + 6 x record
inline constexpr int globalChannelByte = 578;

// Assignment texts ---------------------------------------------------------------------

inline constexpr int noteCount = 12;
inline constexpr int octaveCount = 11;
// "C" .. "B" and "-1" .. "9"; empty outside the table.
juce::String noteNameOf (int noteIndex);
juce::String octaveNameOf (int octaveIndex);

// The prefix of a Control Change or Program Change overlay: "CC#" / "PC#", with a line
// feed after it for the two-line controls.
juce::String ccPrefix (const Control& control);
juce::String pcPrefix (const Control& control);

// The overlay tags that rewrite a label; every other tag leaves the labels alone.
bool tagRewritesOverlay (const juce::String& tag);

// Number editors ------------------------------------------------------------------------

enum class Editor
{
    faderCC, faderMax, faderMin, knobCC, knobMax, knobMin,
    controlChange, onValue, offValue, velocity, programChange, bankMSB, bankLSB
};

// The editor of a component name ("teFaderCC" ...), or none.
std::optional<Editor> editorNamed (const juce::String& componentName);
const char* editorComponentName (Editor editor);

// The record byte an editor writes for the selected control, or none when the editor
// does not serve that control (the velocity of "Fader 3 Touch" is byte 546; the CC
// number of "Fader 3 Touch" is nothing).
std::optional<int> editorByte (Editor editor, const juce::String& controlName);

// At most three digits fit an editor.
inline constexpr int editorMaxDigits = 3;

// What typing or pasting may add: the digits of the input, in order, as many as fit
// beside the digits that stay (free = three less the length that is not replaced).
juce::String filterDigits (const juce::String& input, int free);

// An editor's text as a number: an optional sign and the leading digits; no digits is 0.
// Saturates far outside every range instead of overflowing.
int parseNumber (const juce::String& text) noexcept;

// The editor's limits: 1..127 for the program number (stored as shown), 0..127 else.
int editorMinimum (Editor editor) noexcept;
inline constexpr int editorMaximum = 127;

// The text an editor shows after its text changed: the nearest limit when the number lies
// outside, else the text as it is (leading zeros stay, an empty text stays empty except
// in the program editor, whose empty text becomes "1").
juce::String clampedText (Editor editor, const juce::String& text);

// The stored value of a clamped text: the number held to the editor's limits.
uint8_t storedValue (Editor editor, const juce::String& text);

// A step button's new text: the number one up or down, held to the editor's limits.
juce::String steppedText (Editor editor, const juce::String& text, int delta);

// The text the panel fill shows for a record byte: the byte held to the editor's limits.
juce::String shownText (Editor editor, int value);

// Button panel --------------------------------------------------------------------------

// The type combo box: "Note", "Control Change", "Program Change" (ids 1..3), or for a
// fader touch "Note", "Disable" (ids 1, 2).
juce::StringArray typeItems (bool faderTouch);
// The id selected after the list is refilled: the id selected before, id 1 where that id
// is not in the new list (or nothing was selected).
int typeIdAfterRefill (bool faderTouch, int previousId);

// What the panel shows, as item indexes (0 for the first) and editor texts.
struct ButtonPanelState
{
    int typeIndex = 0;      // Note 0, Control Change 1, Program Change 2 (touch: Note 0, Disable 1)
    int noteIndex = 0;      // 0..11
    int octaveIndex = 0;    // 0..10
    int gateIndex = 0;      // Gate 0, Toggle 1
    int channelIndex = 0;   // Global 0, channels 1..16
    juce::String velocity, controlChange, onValue, offValue, programChange, bankMSB, bankLSB;
};

struct ByteWrite
{
    int position;
    uint8_t value;
    bool operator== (const ByteWrite& other) const { return position == other.position && value == other.value; }
};

// The bytes a change of one of the button panel's combo boxes stores into the selected
// key's record: the type and every field of that type (a Program Change leaves the fifth
// parameter; a disabled touch stores type 1 and the Note fields). Nothing when the title
// names no key, or when a combo box the type needs shows no item.
std::vector<ByteWrite> buttonRecordWrites (const juce::String& controlName, const ButtonPanelState& panel);

// The overlay text of that store and the tag the page's refreshOverlayText takes with it:
// the note text with the changed combo box's name, "CC#" or "PC#" and the editor's text,
// "NONE"; the touches use the tag "Fader 1 Touch".
struct OverlayUpdate
{
    juce::String text, tag;
};
std::optional<OverlayUpdate> buttonOverlay (const juce::String& controlName, const ButtonPanelState& panel,
                                            const juce::String& changedComboName);

// The overlay text after an edit of a number editor, with its tag (the editor's name), or
// none when the editor does not serve the control. Only the CC and program editors'
// tags rewrite a label.
std::optional<OverlayUpdate> editorOverlay (Editor editor, const juce::String& controlName, const juce::String& editorText);

// Note and octave lists ------------------------------------------------------------------

// Octave "9" offers only "C" .. "G"; "G#" .. "B" only octaves "-1" .. "8".
struct NoteChoice
{
    int noteIndex;
    int octaveIndex;
    int noteItems;     // 8 or 12
    int octaveItems;   // 10 or 11
};
enum class Changed { none, note, octave };
// The pair both lists are rebuilt from: a pair above G9 moves to the nearest valid item
// of the list that did not change (the note for an octave change, the octave for a note
// change; the note when neither changed, G9 being the nearest note); indexes outside
// the tables move to the nearest item.
NoteChoice narrow (int noteIndex, int octaveIndex, Changed changed);

// Reading an overlay text back -----------------------------------------------------------

// What the panel fill reads from an overlay text (line feeds removed): the type and the
// number after "CC#" / "PC#", or the note name and octave of a note text (a part that is
// not in its table is none).
struct ParsedText
{
    enum class Type { note, controlChange, programChange, disable } type = Type::note;
    juce::String number;
    std::optional<int> noteIndex, octaveIndex;
};
ParsedText parseOverlayText (const juce::String& text);

// A combo box index for a record byte: the nearest item of a list of `count` items.
int nearestIndex (int value, int count) noexcept;

// Channel selectors ----------------------------------------------------------------------

// The byte a fader or knob channel change writes: byte 4k + 3 of the selected continuous
// control, or none when the title names no continuous control.
std::optional<int> channelByte (const juce::String& controlName);
// Whether that control's channel is read from the knob panel's combo box (encoders and
// jog wheel) or the fader panel's.
bool channelFromKnobPanel (const juce::String& controlName);
// A channel combo index as a byte: 0..16, none for no selection.
std::optional<uint8_t> channelValue (int index) noexcept;
// The global channel combo index as byte 578: index + 1, none for no selection.
std::optional<uint8_t> globalChannelValue (int index) noexcept;
} // namespace LumoAssignmentRules
