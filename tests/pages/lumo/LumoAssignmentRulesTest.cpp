// The rules of editing a Lumo Series assignment, by tables: controls and their record
// slots, the byte each editor writes, the editors' limits, the stores of the button
// panel, the note/octave narrowing, the reading of an overlay text and the channels.
#include "pages/lumo/LumoSeries_AssignmentRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace LumoAssignmentRules;

namespace
{
// Prints an optional as its number or "none", so a failing comparison of two optionals shows both
// values readably.
std::string show (const std::optional<int>& v) { return v ? std::to_string (*v) : "none"; }
} // namespace

// The cases fix the record slot of each control. A continuous control's record r holds four bytes
// from 4 × r, so Fader 8 (record 7) starts at byte 28. A button's record r holds six bytes from 68
// + 6 × r, so Cycle (record 76) starts at byte 524. Solo and Mute interleave: Solo n is record 14
// + 2n and Mute n is 15 + 2n, giving Mute 8 the record 31.
TEST (LumoAssignmentRules, ControlsTheirKindsAndRecordSlots)
{
    struct Case { const char* name; Kind kind; int record; bool onStrips; bool twoLine; };
    const Case cases[] = {
        { "Fader 1", Kind::fader, 0, true, true },
        { "Fader 8", Kind::fader, 7, true, true },
        { "VPot 1 Rotate", Kind::encoder, 8, true, false },
        { "VPot 3 Rotate", Kind::encoder, 10, true, false },
        { "Jog Wheel Rotate", Kind::jogWheel, 16, false, false },
        { "F 1", Kind::button, 0, true, false },
        { "VPot 3 Switch", Kind::button, 10, true, false },
        { "Solo 1", Kind::button, 16, true, true },
        { "Mute 1", Kind::button, 17, true, true },
        { "Solo 2", Kind::button, 18, true, true },
        { "Mute 8", Kind::button, 31, true, true },
        { "Sel 1", Kind::button, 32, true, true },
        { "Function", Kind::button, 40, false, false },
        { "Track", Kind::button, 41, false, true },
        { "S Clear", Kind::button, 47, false, true },
        { "Channel", Kind::button, 74, false, true },
        { "Jog Wheel Switch", Kind::button, 75, false, false },
        { "Cycle", Kind::button, 76, false, true },
        { "Fader 1 Touch", Kind::faderTouch, 77, true, false },
        { "Fader 8 Touch", Kind::faderTouch, 84, true, false },
    };
    // Each expectation is tagged with the control's name so a failing row can be found in the
    // table.
    for (auto& c : cases)
    {
        auto control = findControl (c.name);
        ASSERT_TRUE (control.has_value()) << c.name;
        EXPECT_EQ (control->kind, c.kind) << c.name;
        EXPECT_EQ (control->record, c.record) << c.name;
        EXPECT_EQ (control->onStrips, c.onStrips) << c.name;
        EXPECT_EQ (control->twoLine, c.twoLine) << c.name;
    }
    // The lookup matches exactly: case, a trailing space or newline, a missing space, a fader
    // beyond 8 and an editor's component name all find nothing.
    for (const char* name : { "", "fader 1", "Fader 1 ", "Fader 9", "F1", "teFaderCC", "Mute 1\n" })
        EXPECT_FALSE (findControl (name).has_value()) << '"' << name << '"';

    // Every name once; 64 on the channel-strip picture, 102 on the full one.
    std::set<juce::String> names;
    // Counts the controls that belong on the channel-strip picture; every name also lands in one
    // set so any repeat would show as a short count.
    int onStrips = 0;
    for (auto* n : faderControlNames())
    {
        names.insert (n);
        onStrips += findControl (n)->onStrips ? 1 : 0;
        EXPECT_TRUE (isContinuous (findControl (n)->kind)) << n;
    }
    for (auto* n : buttonControlNames())
    {
        names.insert (n);
        onStrips += findControl (n)->onStrips ? 1 : 0;
        EXPECT_FALSE (isContinuous (findControl (n)->kind)) << n;
    }
    // 102 distinct names across both lists: a name listed twice, or listed under both kinds, would
    // leave fewer.
    EXPECT_EQ (names.size(), 102u);
    // 64 of the 102 carry onStrips; the rest appear only on the full-surface picture.
    EXPECT_EQ (onStrips, 64);
}

// panelForName picks the editing panel from the name alone; an empty or unknown name falls back to
// the button panel.
TEST (LumoAssignmentRules, PanelOfAPressedControl)
{
    struct Case { const char* name; Panel panel; };
    const Case cases[] = {
        { "VPot 3 Rotate", Panel::knob }, { "Jog Wheel Rotate", Panel::knob },
        { "VPot 3 Switch", Panel::button }, { "Jog Wheel Switch", Panel::button },
        { "Fader 2", Panel::fader },
        { "Fader 2 Touch", Panel::fader },  // the fill then shows the button panel
        { "F 1", Panel::button }, { "Cycle", Panel::button }, { "", Panel::button },
    };
    for (auto& c : cases)
        EXPECT_EQ (panelForName (c.name), c.panel) << c.name;
}

// Each editor writes one byte inside the selected control's slot, or none where the control has no
// such field. For example, Fader 3 Touch is record 79, so its slot starts at 68 + 6 × 79 = 542 and
// its velocity sits 4 bytes in, at 546.
TEST (LumoAssignmentRules, TheByteEachEditorWritesForTheSelectedControl)
{
    struct Case { Editor editor; const char* control; std::optional<int> byte; };
    // A four-byte slot holds controller, maximum, minimum and channel in that order: Jog Wheel
    // Rotate (record 16) has its maximum at 65 and its minimum at 66. A touch has no controller or
    // bank byte, since it offers only Note or Disable.
    const Case cases[] = {
        { Editor::velocity, "Fader 3 Touch", 546 },
        { Editor::knobMin, "Jog Wheel Rotate", 66 },
        { Editor::onValue, "Cycle", 526 },
        { Editor::controlChange, "Fader 3 Touch", std::nullopt },
        { Editor::controlChange, "Cycle", 525 },
        { Editor::controlChange, "Mute 1", 171 },
        { Editor::faderMax, "Fader 8", 29 },
        { Editor::faderCC, "Fader 1", 0 },
        { Editor::faderMin, "Fader 2", 6 },
        { Editor::faderCC, "Fader 1 Touch", std::nullopt },
        { Editor::faderCC, "VPot 1 Rotate", std::nullopt },
        { Editor::knobCC, "VPot 1 Rotate", 32 },
        { Editor::knobCC, "VPot 4 Rotate", 44 },
        { Editor::knobMax, "Jog Wheel Rotate", 65 },
        { Editor::knobCC, "Fader 1", std::nullopt },
        { Editor::knobCC, "VPot 1 Switch", std::nullopt },
        { Editor::offValue, "F 1", 71 },
        { Editor::velocity, "Solo 1", 168 },
        { Editor::programChange, "F 1", 69 },
        { Editor::programChange, "Jog Wheel Switch", 519 },
        { Editor::bankMSB, "Sel 8", 304 },
        { Editor::bankLSB, "Channel", 515 },
        { Editor::bankLSB, "Fader 8 Touch", std::nullopt },
        { Editor::velocity, "Fader 1", std::nullopt },
        { Editor::onValue, "fader 1", std::nullopt },
        { Editor::onValue, "F 1 ", std::nullopt },
        { Editor::onValue, "", std::nullopt },
    };
    // Optionals are compared through show so a wrong byte and a missing one print differently.
    for (auto& c : cases)
        EXPECT_EQ (show (editorByte (c.editor, c.control)), show (c.byte))
            << editorComponentName (c.editor) << " with " << c.control;

    // All 13 editors survive the trip to their component name and back; a widget name that is no
    // editor, such as the mode combo box, gives none.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (editorNamed (editorComponentName ((Editor) i)), (Editor) i);
    EXPECT_FALSE (editorNamed ("combMode").has_value());
}

// clampedText changes the text only when the number falls outside the editor's range. Otherwise it
// keeps leading zeros, trailing letters and an empty field, while storedValue reads the leading
// digits.
TEST (LumoAssignmentRules, EditorsHoldTheirNumbersToTheirLimits)
{
    struct Case { Editor editor; const char* text; const char* shown; int stored; };
    // Program Change runs 1..127 rather than 0..127, so "0", "", and "-5" all show and store 1.
    const Case cases[] = {
        { Editor::controlChange, "-1", "0", 0 },
        { Editor::controlChange, "0", "0", 0 },
        { Editor::controlChange, "127", "127", 127 },
        { Editor::controlChange, "128", "127", 127 },
        { Editor::controlChange, "129", "127", 127 },
        { Editor::knobCC, "007", "007", 7 },
        { Editor::onValue, "", "", 0 },
        { Editor::bankMSB, "128", "127", 127 },
        { Editor::velocity, "99999999999999999999", "127", 127 },
        { Editor::faderMin, "-99999999999999999999", "0", 0 },
        { Editor::offValue, "12abc", "12abc", 12 },
        // The program number is stored as shown, 1..127.
        { Editor::programChange, "0", "1", 1 },
        { Editor::programChange, "1", "1", 1 },
        { Editor::programChange, "127", "127", 127 },
        { Editor::programChange, "128", "127", 127 },
        { Editor::programChange, "", "1", 1 },
        { Editor::programChange, "-5", "1", 1 },
    };
    for (auto& c : cases)
    {
        // The shown text and the stored byte are checked separately, since "12abc" shows unchanged
        // yet stores 12.
        EXPECT_EQ (clampedText (c.editor, c.text), c.shown) << editorComponentName (c.editor) << " " << c.text;
        EXPECT_EQ ((int) storedValue (c.editor, c.text), c.stored) << editorComponentName (c.editor) << " " << c.text;
    }
    // Both overflowing inputs give the same number, so parsing saturates instead of wrapping.
    EXPECT_EQ (parseNumber ("2147483648"), parseNumber ("99999999999999999999")) << "saturates";
    // Leading spaces are skipped and parsing stops at the first non-digit; text that starts with a
    // letter parses as 0.
    EXPECT_EQ (parseNumber (" 42x"), 42);
    EXPECT_EQ (parseNumber ("x42"), 0);
}

// filterDigits drops every non-digit and keeps at most `free` digits. For example, "45" with one
// free place keeps "4", and "0 0 7" keeps "007" with its zeros.
TEST (LumoAssignmentRules, TypingKeepsAtMostThreeDigits)
{
    struct Case { const char* input; int free; const char* kept; };
    const Case cases[] = {
        { "1a-2 3", 3, "123" },
        { "12345678901234567890", 3, "123" },
        { "45", 1, "4" },
        { "7", 0, "" },
        { "abc", 3, "" },
        { "0 0 7", 3, "007" },
    };
    // Each case gives the input and the number of free places left in the field.
    for (auto& c : cases)
        EXPECT_EQ (filterDigits (c.input, c.free), c.kept) << c.input;
}

// steppedText parses, adds the delta, then clamps. For example, an empty velocity plus 1 gives
// "1", and a saturated bank LSB plus 1 stays at "127".
TEST (LumoAssignmentRules, StepButtonsSaturate)
{
    struct Case { Editor editor; const char* text; int delta; const char* result; };
    const Case cases[] = {
        { Editor::controlChange, "41", 1, "42" },
        { Editor::onValue, "127", 1, "127" },
        { Editor::onValue, "0", -1, "0" },
        { Editor::velocity, "", 1, "1" },
        { Editor::programChange, "1", -1, "1" },
        { Editor::programChange, "127", 1, "127" },
        { Editor::programChange, "", 1, "1" },
        { Editor::bankLSB, "99999999999999999999", 1, "127" },
    };
    // Each case steps the shown text once by its delta.
    for (auto& c : cases)
        EXPECT_EQ (steppedText (c.editor, c.text, c.delta), c.result) << editorComponentName (c.editor) << " " << c.text;

    // What the panel shows for a record byte.
    EXPECT_EQ (shownText (Editor::programChange, 0), "1");
    // A record byte outside an editor's range is clamped before it is shown: 0 shows as Program
    // Change 1, and 128 shows as 127.
    EXPECT_EQ (shownText (Editor::programChange, 128), "127");
    EXPECT_EQ (shownText (Editor::velocity, 200), "127");
    EXPECT_EQ (shownText (Editor::onValue, 64), "64");
}

// The type combo box ids count from 1. After a refill the previous id is kept if the new list has
// that many items, and otherwise falls to 1 (Note). For example, a touch coming from Program
// Change (id 3) lands on Note, while id 2 turns Control Change into Disable.
TEST (LumoAssignmentRules, TypeListAfterARefill)
{
    struct Case { bool faderTouch; int previous; int selected; };
    const Case cases[] = {
        { true, 3, 1 },   // "Feader" after Program Change: Note
        { true, 2, 2 },   // after Control Change: Disable
        { true, 1, 1 },
        { false, 2, 2 },  // "S&M" after Disable: Control Change
        { false, 3, 3 },
        { false, 0, 1 },  // nothing selected: never left without a selection
        { true, 99, 1 },
    };
    // The cases switch between the touch list and the full list and back, plus an empty selection
    // (0) and an id far out of range (99).
    for (auto& c : cases)
        EXPECT_EQ (typeIdAfterRefill (c.faderTouch, c.previous), c.selected) << c.faderTouch << " " << c.previous;
    // A touch lists only Note and Disable, so type index 1 means Disable on a touch but Control
    // Change on any other button.
    EXPECT_EQ (typeItems (true), juce::StringArray ({ "Note", "Disable" }));
    EXPECT_EQ (typeItems (false), juce::StringArray ({ "Note", "Control Change", "Program Change" }));
}

// buttonRecordWrites turns the button panel into byte writes for the control's six-byte slot. The
// first write is the type index; the rest follow that type's layout. Any unreadable selection
// yields no writes at all.
TEST (LumoAssignmentRules, ButtonPanelStores)
{
    // Fills the controller and program fields as well, to show that a Note store writes none of
    // them.
    auto note = [] (int noteIndex, int octaveIndex, int gate, const char* velocity, int channel)
    {
        ButtonPanelState p;
        p.typeIndex = 0;
        p.noteIndex = noteIndex;
        p.octaveIndex = octaveIndex;
        p.gateIndex = gate;
        p.velocity = velocity;
        p.channelIndex = channel;
        p.controlChange = "99";
        p.programChange = "98";
        return p;
    };
    // Copies the panel, so one Note panel can be stored both as Note and as a disabled touch.
    auto withType = [] (ButtonPanelState p, int type) { p.typeIndex = type; return p; };
    // Control Change layout: controller, on value, off value, gate index and channel index at
    // offsets 1 to 5.
    ButtonPanelState cc;
    cc.typeIndex = 1;
    cc.controlChange = "41";
    cc.onValue = "127";
    cc.offValue = "0";
    cc.gateIndex = 1;
    cc.channelIndex = 3;
    // Program Change layout: program, bank MSB, bank LSB and channel at offsets 1 to 4. The sixth
    // byte is not written and its old value stays, so the gate set here goes unused.
    ButtonPanelState pc;
    pc.typeIndex = 2;
    pc.programChange = "5";
    pc.bankMSB = "0";
    pc.bankLSB = "3";
    pc.channelIndex = 2;
    pc.gateIndex = 1;

    struct Case { const char* control; ButtonPanelState panel; std::vector<ByteWrite> writes; };
    const Case cases[] = {
        { "F 1", pc, { { 68, 2 }, { 69, 5 }, { 70, 0 }, { 71, 3 }, { 72, 2 } } },
        { "Cycle", cc, { { 524, 1 }, { 525, 41 }, { 526, 127 }, { 527, 0 }, { 528, 1 }, { 529, 3 } } },
        { "Mute 1", note (1, 5, 0, "100", 0), { { 170, 0 }, { 171, 1 }, { 172, 5 }, { 173, 0 }, { 174, 100 }, { 175, 0 } } },
        { "Sel 2", note (7, 10, 1, "300", 16), { { 266, 0 }, { 267, 7 }, { 268, 10 }, { 269, 1 }, { 270, 127 }, { 271, 16 } } },
        // A disabled touch: type 1 and the Note fields the hidden widgets show.
        { "Fader 3 Touch", withType (note (6, 6, 0, "127", 0), 1), { { 542, 1 }, { 543, 6 }, { 544, 6 }, { 545, 0 }, { 546, 127 }, { 547, 0 } } },
        { "Fader 3 Touch", note (6, 6, 0, "127", 0), { { 542, 0 }, { 543, 6 }, { 544, 6 }, { 545, 0 }, { 546, 127 }, { 547, 0 } } },
        { "Fader 3 Touch", pc, {} },       // no third type for a touch
        // Nothing stored without a key or with a combo box that shows nothing.
        { "Fader 1", cc, {} },
        { "", cc, {} },
        { "F 1", withType (cc, -1), {} },
        { "F 1", note (12, 5, 0, "1", 0), {} },
        { "F 1", note (9, 10, 0, "1", 0), {} },  // A9 is no MIDI note
        { "F 1", note (1, 5, 0, "1", -1), {} },
        { "F 1", note (1, 5, 2, "1", 0), {} },
    };
    // Note rows show velocity "300" stored as 127, and the channel index stored as is: index 16
    // stays 16.
    for (auto& c : cases)
        EXPECT_EQ (buttonRecordWrites (c.control, c.panel), c.writes) << c.control << " type " << c.panel.typeIndex;

    // F 2 is record 1, so its slot begins at 74 and its program byte is at 75.
    auto program128 = pc;
    program128.programChange = "128";
    // The second write is the program byte; "128" clamps to 127 before it is stored.
    EXPECT_EQ (buttonRecordWrites ("F 2", program128)[1], (ByteWrite { 75, 127 })) << "never 0x80";
}

// buttonOverlay gives the label text for the edited control and the tag of the widget behind it.
// Two-line controls break "CC#" or "PC#" from the number, and a disabled touch reads "NONE".
TEST (LumoAssignmentRules, OverlayTextsOfAnEdit)
{
    ButtonPanelState pc;
    pc.typeIndex = 2;
    pc.programChange = "5";
    ButtonPanelState cc;
    cc.typeIndex = 1;
    cc.controlChange = "9";
    ButtonPanelState note;
    note.noteIndex = 1;
    note.octaveIndex = 5;
    auto disabled = note;
    disabled.typeIndex = 1;

    struct Case { const char* control; ButtonPanelState panel; const char* changed; const char* text; const char* tag; };
    // Note labels are never split. Octave index 5 is written as octave 4, so the names run from
    // octave -1 at index 0.
    const Case cases[] = {
        { "F 1", pc, "combMode", "PC#5", "teProgramChange" },
        { "Solo 2", pc, "combChannel", "PC#\n5", "teProgramChange" },
        { "Track", cc, "combType", "CC#\n9", "teControlChange" },
        { "Function", cc, "combMode", "CC#9", "teControlChange" },
        { "Mute 1", note, "combType", "C#4", "combType" },
        { "Mute 1", note, "combNote", "C#4", "combNote" },
        { "Fader 3 Touch", disabled, "combMode", "NONE", "Fader 1 Touch" },
        { "Fader 5 Touch", note, "combChannel", "C#4", "Fader 1 Touch" },
    };
    for (auto& c : cases)
    {
        // Every touch in these cases answers with the tag "Fader 1 Touch", whichever touch was
        // edited.
        auto update = buttonOverlay (c.control, c.panel, c.changed);
        ASSERT_TRUE (update.has_value()) << c.control;
        EXPECT_EQ (update->text, c.text) << c.control;
        EXPECT_EQ (update->tag, c.tag) << c.control;
    }
    // A fader has no button panel, so no label text comes from it.
    EXPECT_FALSE (buttonOverlay ("Fader 1", cc, "combMode").has_value());

    // editorOverlay builds the label text from the editor's text as typed, without clamping, so
    // "007" stays "007". Only controller and program editors carry a tag that rewrites the label;
    // the on value, the bank and the fader range do not.
    struct EditorCase { Editor editor; const char* control; const char* text; const char* overlay; bool rewrites; };
    const EditorCase editorCases[] = {
        { Editor::faderCC, "Fader 1", "88", "CC#\n88", true },
        { Editor::knobCC, "VPot 1 Rotate", "007", "CC#007", true },
        { Editor::knobCC, "Jog Wheel Rotate", "5", "CC#5", true },
        { Editor::controlChange, "Cycle", "7", "CC#\n7", true },
        { Editor::programChange, "F 1", "5", "PC#5", true },
        { Editor::programChange, "Mute 1", "5", "PC#\n5", true },
        { Editor::onValue, "Cycle", "7", "CC#\n7", false },
        { Editor::bankMSB, "F 1", "7", "PC#7", false },
        { Editor::faderMax, "Fader 8", "100", "CC#\n100", false },
    };
    for (auto& c : editorCases)
    {
        auto update = editorOverlay (c.editor, c.control, c.text);
        ASSERT_TRUE (update.has_value()) << c.control;
        EXPECT_EQ (update->text, c.overlay) << c.control;
        // The tag returned, not the editor, decides whether the label is rewritten.
        EXPECT_EQ (tagRewritesOverlay (update->tag), c.rewrites) << c.control;
    }
    // A velocity, and a controller on a touch, give no label text.
    EXPECT_FALSE (editorOverlay (Editor::velocity, "Mute 1", "1").has_value()) << "velocity shows on no label";
    EXPECT_FALSE (editorOverlay (Editor::controlChange, "Fader 3 Touch", "1").has_value());
    // Neither a touch tag nor the type combo box rewrites a label through this path.
    EXPECT_FALSE (tagRewritesOverlay ("Fader 2 Touch"));
    EXPECT_FALSE (tagRewritesOverlay ("combType"));
}

// narrow keeps the note and the octave within MIDI note 127 and returns each list's length. Octave
// 9 (index 10) allows only C..G, so its note list has 8 items. Whichever side was not changed
// gives way: A with octave 9 becomes G9, while A# stays and the octave drops to 8.
TEST (LumoAssignmentRules, NarrowingNeverLeavesAListWithoutASelection)
{
    // The expected NoteChoice gives the note index, the octave index, the note count and the
    // octave count.
    struct Case { int note, octave; Changed changed; NoteChoice result; };
    const Case cases[] = {
        { 9, 10, Changed::octave, { 7, 10, 8, 11 } },   // octave 9 with note A: G9
        { 10, 10, Changed::note, { 10, 9, 12, 10 } },   // note A# with octave 9: A#8
        { 7, 10, Changed::octave, { 7, 10, 8, 11 } },   // G9 stays
        { 7, 10, Changed::note, { 7, 10, 8, 11 } },
        { 11, 10, Changed::none, { 7, 10, 8, 11 } },    // B9 from a record: G9, the nearest note
        { 12, 11, Changed::none, { 7, 10, 8, 11 } },
        { -1, -1, Changed::none, { 0, 0, 12, 11 } },
        { 0, 5, Changed::none, { 0, 5, 12, 11 } },
        { 8, 3, Changed::note, { 8, 3, 12, 10 } },
    };
    for (auto& c : cases)
    {
        // Changed::none reads a record's value, so an impossible B9 or an index past the end
        // settles on G9, the highest note.
        auto r = narrow (c.note, c.octave, c.changed);
        EXPECT_EQ (r.noteIndex, c.result.noteIndex) << c.note << "/" << c.octave;
        EXPECT_EQ (r.octaveIndex, c.result.octaveIndex) << c.note << "/" << c.octave;
        EXPECT_EQ (r.noteItems, c.result.noteItems) << c.note << "/" << c.octave;
        EXPECT_EQ (r.octaveItems, c.result.octaveItems) << c.note << "/" << c.octave;
        // These three checks hold for every case: the note is at most 127 and each index stays
        // inside its own list.
        EXPECT_LE (12 * r.octaveIndex + r.noteIndex, 127);
        EXPECT_LT (r.noteIndex, r.noteItems);
        EXPECT_LT (r.octaveIndex, r.octaveItems);
    }
}

// parseOverlayText reads a label back into a type, a number and a note. The line break in two-line
// labels is ignored, and text that is neither a controller, a program nor NONE counts as a note.
// An unreadable note leaves both indices empty.
TEST (LumoAssignmentRules, ReadingAnOverlayTextBack)
{
    using Type = ParsedText::Type;
    struct Case { const char* text; Type type; const char* number; std::optional<int> note, octave; };
    const Case cases[] = {
        { "C#4", Type::note, "", 1, 5 },
        { "C4", Type::note, "", 0, 5 },
        { "A-1", Type::note, "", 9, 0 },
        { "G9", Type::note, "", 7, 10 },
        { "B9", Type::note, "", 11, 10 },
        { "CC#\n51", Type::controlChange, "51", std::nullopt, std::nullopt },
        { "CC#41", Type::controlChange, "41", std::nullopt, std::nullopt },
        { "PC#5", Type::programChange, "5", std::nullopt, std::nullopt },
        { "PC#\n5", Type::programChange, "5", std::nullopt, std::nullopt },
        { "NONE", Type::disable, "", std::nullopt, std::nullopt },
        { "", Type::note, "", std::nullopt, std::nullopt },
        { "4", Type::note, "", std::nullopt, std::nullopt },
    };
    for (auto& c : cases)
    {
        // "A-1" gives octave index 0 and "G9" gives index 10, matching the octave offset used when
        // the labels are written.
        auto p = parseOverlayText (c.text);
        EXPECT_EQ (p.type, c.type) << c.text;
        EXPECT_EQ (p.number, c.number) << c.text;
        EXPECT_EQ (show (p.noteIndex), show (c.note)) << c.text;
        EXPECT_EQ (show (p.octaveIndex), show (c.octave)) << c.text;
    }
    // nearestIndex clamps a value into 0..count - 1: 17 among 17 items gives 16, and -1 gives 0.
    EXPECT_EQ (nearestIndex (17, 17), 16);
    EXPECT_EQ (nearestIndex (200, 2), 1);
    EXPECT_EQ (nearestIndex (-1, 12), 0);
}

// Channels: a four-byte slot keeps its channel at offset 3, so Fader 2 (record 1) stores it at
// byte 7. Touches and buttons have no channelByte here.
TEST (LumoAssignmentRules, ChannelSelectors)
{
    struct Case { const char* control; std::optional<int> byte; bool knob; };
    const Case cases[] = {
        { "Fader 1", 3, false },
        { "Fader 2", 7, false },
        { "VPot 2 Rotate", 39, true },
        { "Jog Wheel Rotate", 67, true },
        { "Fader 1 Touch", std::nullopt, false },
        { "Shift", std::nullopt, false },
        { "", std::nullopt, false },
    };
    for (auto& c : cases)
    {
        // channelFromKnobPanel is true only for the VPot and jog rotations; the faders take their
        // channel from the fader panel.
        EXPECT_EQ (show (channelByte (c.control)), show (c.byte)) << c.control;
        EXPECT_EQ (channelFromKnobPanel (c.control), c.knob) << c.control;
    }
    // A control's channel index 0..16 is stored unchanged, and anything outside gives nothing.
    EXPECT_EQ (channelValue (0), std::optional<uint8_t> (0));
    EXPECT_EQ (channelValue (16), std::optional<uint8_t> (16));
    EXPECT_FALSE (channelValue (17).has_value());
    EXPECT_FALSE (channelValue (-1).has_value());
    // The global channel index 0..15 is stored as 1..16, so nothing valid is stored as 0.
    EXPECT_EQ (globalChannelValue (0), std::optional<uint8_t> (1));
    EXPECT_EQ (globalChannelValue (15), std::optional<uint8_t> (16));
    EXPECT_FALSE (globalChannelValue (-1).has_value()) << "no selection stores nothing, never 0";
    EXPECT_FALSE (globalChannelValue (16).has_value());
    // Byte 578 is the last byte of the 579-byte record that the road test builds.
    EXPECT_EQ (globalChannelByte, 578);
}
