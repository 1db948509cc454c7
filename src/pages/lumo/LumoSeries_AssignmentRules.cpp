/*
 * Maps control names to records and record bytes, turns panel edits into byte writes, and reads
 * overlay texts back. findControl is the hub. A name found in the fader table becomes a continuous
 * record at that position, and one found in the button table becomes a key record. editorByte,
 * buttonRecordWrites, buttonOverlay, editorOverlay and the channel functions all start from
 * findControl. Continuous records take 4 bytes from byte 0, and key records 6 bytes from byte 68.
 * Edited numbers go through parseNumber and are then clamped between editorMinimum and
 * editorMaximum.
 */
#include "LumoSeries_AssignmentRules.h"
#include "LumoSeries_ValueRules.h"

namespace LumoAssignmentRules
{
namespace
{
// The highest note index octave "9" offers ("G"), and the octave index of "9" and "8".
constexpr int highestNoteOfTopOctave = 7;
constexpr int topOctave = 10;

// Returns the first position whose entry equals text, compared whole and case-sensitively.
template <size_t N>
std::optional<int> positionIn (const std::array<const char*, N>& table, const juce::String& text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == table[i])
            return (int) i;
    return std::nullopt;
}

// The same search over names produced by nameOf(0) up to nameOf(count - 1).
template <typename NameOf>
std::optional<int> positionIn (int count, NameOf nameOf, const juce::String& text)
{
    for (int i = 0; i < count; ++i)
        if (text == nameOf (i))
            return i;
    return std::nullopt;
}

bool twoLineLabel (LumoRules::Slot::Kind kind, int record)
{
    return LumoRules::labelFormOf ({ kind, record }) == LumoRules::LabelForm::twoLine;
}

// Positions 0 to 7 are faders and 8 to 15 encoders, both on the strips; any later position is the
// jog wheel, which is off the strips. The two-line check asks with the fader slot kind for all
// three.
Control continuousControl (int record)
{
    const bool twoLine = twoLineLabel (LumoRules::Slot::Kind::fader, record);
    if (record < 8)
        return { Kind::fader, record, true, twoLine };
    if (record < 16)
        return { Kind::encoder, record, true, twoLine };
    return { Kind::jogWheel, record, false, twoLine };
}

Control keyControl (int record)
{
    // The channel strips carry the F keys, the encoder presses, Solo, Mute, Sel and the
    // touches; the function keys, the jog wheel press and "Cycle" are on the full surface only.
    const bool onStrips = record < 40 || record >= LumoRules::firstTouchButton;
    // From firstTouchButton on, records are fader touches, and touches never get a two-line label.
    const auto kind = record >= LumoRules::firstTouchButton ? Kind::faderTouch : Kind::button;
    return { kind, record, onStrips, kind == Kind::button && twoLineLabel (LumoRules::Slot::Kind::button, record) };
}

bool isKey (Kind kind) noexcept { return kind == Kind::button || kind == Kind::faderTouch; }

bool validIndex (int index, int count) noexcept { return index >= 0 && index < count; }
} // namespace

// Controls ------------------------------------------------------------------------------

const std::array<const char*, 17>& faderControlNames() { return LumoRules::faderControlNames(); }
const std::array<const char*, 85>& buttonControlNames() { return LumoRules::buttonControlNames(); }

std::optional<Control> findControl (const juce::String& name)
{
    // The fader table is searched first, so a name that is in both tables resolves as continuous.
    if (auto k = positionIn (faderControlNames(), name))
        return continuousControl (*k);
    if (auto k = positionIn (buttonControlNames(), name))
        return keyControl (*k);
    return std::nullopt;
}

bool isContinuous (Kind kind) noexcept
{
    return kind == Kind::fader || kind == Kind::encoder || kind == Kind::jogWheel;
}

// Encoders and the jog wheel go to the knob panel. Any other name containing "Fader" goes to the
// fader panel, and everything else, unknown names included, goes to the button panel.
Panel panelForName (const juce::String& name)
{
    auto control = findControl (name);
    if (control && (control->kind == Kind::encoder || control->kind == Kind::jogWheel))
        return Panel::knob;
    if (name.contains ("Fader"))
        return Panel::fader;
    return Panel::button;
}

// For example, continuous record 3 starts at byte 12, and key record 2 at 68 + 12 = 80.
int continuousRecordByte (int record) noexcept { return 4 * record; }
int keyRecordByte (int record) noexcept { return 68 + 6 * record; }

// Assignment texts ---------------------------------------------------------------------

juce::String noteNameOf (int noteIndex) { return LumoRules::noteNameText (noteIndex); }
juce::String octaveNameOf (int octaveIndex) { return LumoRules::octaveNameText (octaveIndex); }

// A two-line control puts the number under the prefix.
juce::String ccPrefix (const Control& control) { return control.twoLine ? "CC#\n" : "CC#"; }
juce::String pcPrefix (const Control& control) { return control.twoLine ? "PC#\n" : "PC#"; }

bool tagRewritesOverlay (const juce::String& tag)
{
    for (const char* t : { "combMode", "combNote", "combOctave", "teControlChange", "teProgramChange",
                           "teFaderCC", "teKnobCC", "Fader 1 Touch" })
        if (tag == t)
            return true;
    return false;
}

// Number editors ------------------------------------------------------------------------

namespace
{
struct EditorEntry
{
    Editor editor;
    const char* name;
    bool continuous;     // writes a continuous record (else a key record)
    bool knob;           // continuous: the encoders and jog wheel (else the faders)
    int offset;          // byte within the record
};

// entryOf indexes this table by the Editor value, so the entries must stay in the enum's order.
const std::array<EditorEntry, 13> editorTable { {
    { Editor::faderCC,       "teFaderCC",       true,  false, 0 },
    { Editor::faderMax,      "teFaderMaxValue", true,  false, 1 },
    { Editor::faderMin,      "teFaderMinValue", true,  false, 2 },
    { Editor::knobCC,        "teKnobCC",        true,  true,  0 },
    { Editor::knobMax,       "teKnobMaxValue",  true,  true,  1 },
    { Editor::knobMin,       "teKnobMinValue",  true,  true,  2 },
    { Editor::controlChange, "teControlChange", false, false, 1 },
    { Editor::onValue,       "teOnValue",       false, false, 2 },
    { Editor::offValue,      "teOffValue",      false, false, 3 },
    { Editor::velocity,      "teVelocity",      false, false, 4 },
    { Editor::programChange, "teProgramChange", false, false, 1 },
    { Editor::bankMSB,       "teBankMSB",       false, false, 2 },
    { Editor::bankLSB,       "teBankLSB",       false, false, 3 },
} };

const EditorEntry& entryOf (Editor editor) { return editorTable[(size_t) editor]; }

// Far outside every range, and far from overflowing.
constexpr int parseLimit = 1000000;
} // namespace

std::optional<Editor> editorNamed (const juce::String& componentName)
{
    for (auto& e : editorTable)
        if (componentName == e.name)
            return e.editor;
    return std::nullopt;
}

const char* editorComponentName (Editor editor) { return entryOf (editor).name; }

// Gives the byte an editor writes for a control, or nullopt if that editor does not serve the
// control. For example, "teKnobMaxValue" on encoder record 9 gives 36 + 1 = 37, and velocity on
// button record 0 gives 68 + 4 = 72. Control change and program change both use offset 1, so they
// share a byte.
std::optional<int> editorByte (Editor editor, const juce::String& controlName)
{
    auto control = findControl (controlName);
    if (! control)
        return std::nullopt;
    auto& e = entryOf (editor);
    if (e.continuous)
    {
        bool serves = e.knob ? (control->kind == Kind::encoder || control->kind == Kind::jogWheel)
                             : control->kind == Kind::fader;
        if (! serves)
            return std::nullopt;
        return continuousRecordByte (control->record) + e.offset;
    }
    // The touches are a Note or disabled: of the key editors only the velocity serves them.
    bool serves = control->kind == Kind::button || (control->kind == Kind::faderTouch && editor == Editor::velocity);
    if (! serves)
        return std::nullopt;
    return keyRecordByte (control->record) + e.offset;
}

// Keeps digits in order until free of them are collected, dropping everything else. For example,
// "1a2b3" with free 2 gives "12", and free 0 gives an empty string.
juce::String filterDigits (const juce::String& input, int free)
{
    juce::String digits;
    for (auto c : input)
    {
        if (digits.length() >= free)
            break;
        if (c >= '0' && c <= '9')
            digits << juce::String::charToString (c);
    }
    return digits;
}

// Skips leading whitespace, takes one sign, then reads digits up to the first non-digit. "  -42x"
// gives -42, while "" and "abc" give 0. Capping at parseLimit keeps n * 10 + digit at most
// 10000009, well inside int.
int parseNumber (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    int n = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        n = juce::jmin (parseLimit, n * 10 + (int) (*p - '0'));
    return negative ? -n : n;
}

// Program change starts at 1; every other editor starts at 0.
int editorMinimum (Editor editor) noexcept { return editor == Editor::programChange ? 1 : 0; }

// Text within range comes back unchanged (so "007" stays "007"); only text out of range is
// replaced by the bound. For example, program change "0" becomes "1".
juce::String clampedText (Editor editor, const juce::String& text)
{
    auto n = parseNumber (text);
    if (n > editorMaximum)
        return juce::String (editorMaximum);
    if (n < editorMinimum (editor))
        return juce::String (editorMinimum (editor));
    return text;
}

uint8_t storedValue (Editor editor, const juce::String& text)
{
    return (uint8_t) juce::jlimit (editorMinimum (editor), editorMaximum, parseNumber (text));
}

// Parses, adds delta, then clamps: "5" with -1 gives "4", and a value at the minimum stays there.
juce::String steppedText (Editor editor, const juce::String& text, int delta)
{
    return juce::String (juce::jlimit (editorMinimum (editor), editorMaximum, parseNumber (text) + delta));
}

juce::String shownText (Editor editor, int value)
{
    return juce::String (juce::jlimit (editorMinimum (editor), editorMaximum, value));
}

// Button panel --------------------------------------------------------------------------

juce::StringArray typeItems (bool faderTouch)
{
    // NEEDS_TRANS only marks these strings for translation; the combo box shows them translated.
    if (faderTouch)
        return { NEEDS_TRANS ("Note"), NEEDS_TRANS ("Disable") };
    return { NEEDS_TRANS ("Note"), NEEDS_TRANS ("Control Change"), NEEDS_TRANS ("Program Change") };
}

int typeIdAfterRefill (bool faderTouch, int previousId)
{
    // Item ids are 1-based. An id that is still in the refilled list is kept, and any other falls
    // back to 1: id 3 becomes 1 when the list refills with the two touch items.
    return previousId >= 1 && previousId <= typeItems (faderTouch).size() ? previousId : 1;
}

namespace
{
bool validNoteFields (const ButtonPanelState& p)
{
    // The note must fit MIDI's 0 to 127. Octave 10 with note 7 gives 127 and passes, while note 8
    // gives 128 and fails. The gate must be 0 or 1 and the channel 0 to 16.
    return validIndex (p.noteIndex, noteCount) && validIndex (p.octaveIndex, octaveCount)
        && 12 * p.octaveIndex + p.noteIndex <= 127
        && validIndex (p.gateIndex, 2) && validIndex (p.channelIndex, 17);
}

juce::String noteText (const ButtonPanelState& p)
{
    return noteNameOf (p.noteIndex) + octaveNameOf (p.octaveIndex);
}
} // namespace

// The type goes to the record's first byte and the parameters to the bytes after it. For example,
// a control change on key record 0 writes 68 = 1, then cc to 69, on to 70, off to 71, gate to 72
// and channel to 73. An unknown name, a non-key or an invalid field gives no writes at all.
std::vector<ByteWrite> buttonRecordWrites (const juce::String& controlName, const ButtonPanelState& p)
{
    auto control = findControl (controlName);
    if (! control || ! isKey (control->kind))
        return {};
    const int base = keyRecordByte (control->record);
    auto fields = [base] (int type, std::initializer_list<int> params)
    {
        std::vector<ByteWrite> writes { { base, (uint8_t) type } };
        int i = 1;
        for (auto v : params)
            writes.push_back ({ base + i++, (uint8_t) v });
        return writes;
    };
    auto noteFields = [&] (int type)
    {
        return fields (type, { p.noteIndex, p.octaveIndex, p.gateIndex, storedValue (Editor::velocity, p.velocity),
                               p.channelIndex });
    };

    if (control->kind == Kind::faderTouch)
    {
        // A disabled touch keeps its Note fields; the keyboard reads any type but 0 as Disable.
        if (! validIndex (p.typeIndex, 2) || ! validNoteFields (p))
            return {};
        // typeIndex 0 (Note) or 1 (Disable) becomes the type byte, and the note fields are written
        // in both cases.
        return noteFields (p.typeIndex);
    }

    switch (p.typeIndex)
    {
        case 0:
            return validNoteFields (p) ? noteFields (0) : std::vector<ByteWrite> {};
        case 1:
            if (! validIndex (p.gateIndex, 2) || ! validIndex (p.channelIndex, 17))
                return {};
            return fields (1, { storedValue (Editor::controlChange, p.controlChange), storedValue (Editor::onValue, p.onValue),
                                storedValue (Editor::offValue, p.offValue), p.gateIndex, p.channelIndex });
        case 2:
            // The fifth parameter keeps what it held.
            if (! validIndex (p.channelIndex, 17))
                return {};
            return fields (2, { storedValue (Editor::programChange, p.programChange), storedValue (Editor::bankMSB, p.bankMSB),
                                storedValue (Editor::bankLSB, p.bankLSB), p.channelIndex });
        default:
            return {};
    }
}

std::optional<OverlayUpdate> buttonOverlay (const juce::String& controlName, const ButtonPanelState& p,
                                            const juce::String& changedComboName)
{
    // A panel state that yields no writes gets no overlay. This also makes the dereference of
    // findControl below valid.
    if (buttonRecordWrites (controlName, p).empty())
        return std::nullopt;
    auto control = *findControl (controlName);
    if (control.kind == Kind::faderTouch)
        return OverlayUpdate { p.typeIndex == 0 ? noteText (p) : juce::String ("NONE"), "Fader 1 Touch" };
    switch (p.typeIndex)
    {
        case 0:  return OverlayUpdate { noteText (p), changedComboName };
        case 1:  return OverlayUpdate { ccPrefix (control) + p.controlChange, "teControlChange" };
        default: return OverlayUpdate { pcPrefix (control) + p.programChange, "teProgramChange" };
    }
}

std::optional<OverlayUpdate> editorOverlay (Editor editor, const juce::String& controlName, const juce::String& editorText)
{
    // Velocity has no overlay. editorByte also rejects a name the editor does not serve, which
    // keeps the later dereference valid.
    if (editor == Editor::velocity || ! editorByte (editor, controlName))
        return std::nullopt;
    auto control = *findControl (controlName);
    bool program = editor == Editor::programChange || editor == Editor::bankMSB || editor == Editor::bankLSB;
    auto prefix = program ? pcPrefix (control) : ccPrefix (control);
    return OverlayUpdate { prefix + editorText, editorComponentName (editor) };
}

// Note and octave lists ------------------------------------------------------------------

int nearestIndex (int value, int count) noexcept { return juce::jlimit (0, count - 1, value); }

// Both indexes are clamped to their lists. In the top octave, a note above index 7 is resolved by
// whichever side did not change. For example, note 9 in octave 10 moves to octave 9 if the note
// changed, or becomes note 7 if the octave changed. The returned counts shorten the note list in
// the top octave and drop the top octave while a note above 7 is chosen.
NoteChoice narrow (int noteIndex, int octaveIndex, Changed changed)
{
    int note = nearestIndex (noteIndex, noteCount);
    int octave = nearestIndex (octaveIndex, octaveCount);
    if (octave == topOctave && note > highestNoteOfTopOctave)
    {
        if (changed == Changed::note)
            octave = topOctave - 1;
        else
            note = highestNoteOfTopOctave;
    }
    return { note, octave, octave == topOctave ? highestNoteOfTopOctave + 1 : noteCount,
             note > highestNoteOfTopOctave ? octaveCount - 1 : octaveCount };
}

// Reading an overlay text back -----------------------------------------------------------

ParsedText parseOverlayText (const juce::String& text)
{
    // Removing line breaks lets two-line texts read like one-line ones: "CC#\n64" becomes "CC#64"
    // with the number "64". The checks run in the order CC#, then NONE, then PC#.
    auto t = text.removeCharacters ("\n");
    ParsedText parsed;
    if (t.contains ("CC#"))
    {
        parsed.type = ParsedText::Type::controlChange;
        parsed.number = t.substring (3);
    }
    else if (t.contains ("NONE"))
    {
        parsed.type = ParsedText::Type::disable;
    }
    else if (t.contains ("PC#"))
    {
        parsed.type = ParsedText::Type::programChange;
        parsed.number = t.substring (3);
    }
    else
    {
        // A text containing '#' takes its first two characters as the note name, otherwise one.
        // The rest must equal an octave name, and any part that matches nothing stays nullopt.
        int nameLength = t.contains ("#") ? 2 : 1;
        parsed.noteIndex = positionIn (noteCount, noteNameOf, t.substring (0, nameLength));
        parsed.octaveIndex = positionIn (octaveCount, octaveNameOf, t.substring (nameLength));
    }
    return parsed;
}

// Channel selectors ----------------------------------------------------------------------

std::optional<int> channelByte (const juce::String& controlName)
{
    auto control = findControl (controlName);
    if (! control || ! isContinuous (control->kind))
        return std::nullopt;
    // The channel is the fourth byte of a continuous record: record 8 gives 32 + 3 = 35. Keys have
    // no channel byte here.
    return continuousRecordByte (control->record) + 3;
}

bool channelFromKnobPanel (const juce::String& controlName)
{
    auto control = findControl (controlName);
    return control && (control->kind == Kind::encoder || control->kind == Kind::jogWheel);
}

std::optional<uint8_t> channelValue (int index) noexcept
{
    // Indexes 0 to 16 are stored as they are, and anything else gives nullopt.
    return validIndex (index, 17) ? std::optional<uint8_t> ((uint8_t) index) : std::nullopt;
}

std::optional<uint8_t> globalChannelValue (int index) noexcept
{
    // Indexes 0 to 15 are stored one higher, as 1 to 16.
    return validIndex (index, 16) ? std::optional<uint8_t> ((uint8_t) (index + 1)) : std::nullopt;
}
} // namespace LumoAssignmentRules
