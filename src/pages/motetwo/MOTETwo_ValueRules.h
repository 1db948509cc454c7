#pragma once

#include "device/records/MOTETwo_SettingsRecord.h"
#include "pages/mote/MOTE_ValueRules.h"

#include <juce_core/juce_core.h>
#include <array>
#include <optional>

// The arithmetic of the MOTE+ page's value controls, free of any component: the
// kinds of value with their bounds (the MOTE page's kinds where the rule is the
// same), one step of the "+"/"-" buttons, the wheel and a drag, the pad slots of
// the four banks, the texts a value label shows, which record bytes a control
// writes, which component names select which section and which scroll the page.
// The page calls these; the tests check them with tables.
namespace MoteTwoRules
{
using MoteRules::Direction;
using MoteRules::DragMove;
using MoteRules::KindLimits;
using MoteRules::Step;

enum class Kind
{
    keyboardChannel, // 1..16                       (as the MOTE page)
    channel,         // 0..16                       (as the MOTE page)
    joystickXNumber, // 0..127, and 128 for pitch bend (as the MOTE page)
    number,          // 0..127                      (as the MOTE page)
    command,         // 1..5 on a 0..5 knob          (as the MOTE page)
    padNote,         // 0..127: a note name in the note view, the number in the CC view
    padSelector      // pad 1..4 on a 0..4 knob; 0 is sent back to 1
};

enum class Section
{
    none,
    keyboard,
    joystick,
    knobs,
    pads,
    transport
};

// The MOTE page's kind that has the same range, bounds and steps, if any.
std::optional<MoteRules::Kind> sharedKind (Kind kind);

KindLimits limits (Kind kind);

// The pixels a drag must travel for one step: 10 for the pad selector, else 2.
int dragThreshold (Kind kind);

// One step of the given size from value v (buttons and wheel: 1; drag: the kind's drag step).
Step step (Kind kind, int value, Direction direction, int size);

// A drag at (x, y) relative to the pressed component, with the y of the last stored
// position and the page's width: more than the kind's threshold of travel inside the
// band 0 < x < pageWidth / 20 makes one step.
DragMove dragMove (Kind kind, float x, float y, int lastY, int pageWidth);

// The wheel scrolls the page in its viewport by 60 pixels per event (MoteRules::wheelScroll).
using MoteRules::scrollStep;
using MoteRules::WheelScroll;
using MoteRules::wheelScroll;

// The large font set from this page width on; narrower pages take the compact set
// (every height 4 points less).
inline constexpr int largeFontsFromWidth = 1351;
inline bool useLargeFonts (int pageWidth) { return pageWidth >= largeFontsFromWidth; }
inline constexpr float compactFontShrink = 4.0f;

// Pads: sixteen slots, pad-major with the four banks interleaved.
inline constexpr int numPads = 4, numBanks = 4;
// The slot of pad 1..4 in bank 0..3 (A..D): 4 x (pad - 1) + bank; -1 for no slot.
int padSlot (int pad, int bank);
// "PAD" followed by pad + 4 x bank ("PAD1".."PAD16"); empty for no slot.
juce::String padLabel (int pad, int bank);
// The first bank button that is on, in the order A, B, C, D; -1 when none is.
int bankOf (const std::array<bool, numBanks>& bankButtonsOn);
// The text the pad selector's label takes for a knob value: B, C and D add 4, 8, 12
// (A, and no bank at all, add nothing); empty unless the number is 1..16.
juce::String selectorText (int value, const std::array<bool, numBanks>& bankButtonsOn);

// Record bytes.
inline constexpr int keyboardChannelByte = 0;
inline constexpr int velocityCurveByte = 1;
inline constexpr int padModeByte = 10;
inline constexpr int padNoteChannelByte = 27;
inline constexpr int joystickXByte = 76, joystickXPitchByte = 77;
inline int knobNumberByte (int knob) { return 2 + 2 * knob; }   // K1..K4 as 0..3
inline int knobChannelByte (int knob) { return 3 + 2 * knob; }
inline int padNoteByte (int slot) { return 11 + slot; }
inline int padNumberByte (int slot) { return 28 + slot; }
inline int padChannelByte (int slot) { return 44 + slot; }
inline int padToggleByte (int slot) { return 60 + slot; }
// Transport buttons: Play 0, Stop 1, Record 2.
inline int transportModeByte (int button) { return 81 + 5 * button; }
inline int transportNumberByte (int button) { return 82 + 5 * button; }
inline int transportCommandByte (int button) { return 83 + 5 * button; }
inline int transportChannelByte (int button) { return 84 + 5 * button; }
inline int transportToggleByte (int button) { return 85 + 5 * button; }

// The text a value label settles on for a knob value ("Pitch" for the joystick X at
// 128, the command names, the note name of a pad note in the note view).
juce::String valueText (Kind kind, int value, bool padNoteView = false);
// The caption of the joystick X number control for a value.
juce::String joystickXCaption (int value);

// The 25 value controls: the component names of their seven pieces (a control
// without range labels has null there), the kind, the record byte (-1 where the
// pad slot decides) and the section.
struct ControlInfo
{
    const char* knobName;
    const char* labelName;
    const char* captionName;
    const char* lowName;
    const char* highName;
    const char* plusName;
    const char* minusName;
    Kind kind;
    int recordByte;
    Section section;
};

inline constexpr int numControls = 25;
const std::array<ControlInfo, numControls>& controls();

// The control whose value label carries this component name, or nullptr.
const ControlInfo* controlForLabelName (const juce::String& labelName);
// The control whose knob carries this component name, or nullptr.
const ControlInfo* controlForKnobName (const juce::String& knobName);

// The section a press on a component of this name selects (none for names in no list,
// such as the transport "MODE"/"TYPE" captions, the bank buttons and the empty name).
Section sectionOfName (const juce::String& componentName);
// Every name that selects the section.
juce::StringArray sectionNames (Section section);

// The names over which the wheel scrolls the page instead of stepping a value.
const juce::StringArray& scrollNames();
inline bool scrollsPage (const juce::String& componentName) { return scrollNames().contains (componentName); }

// Stores a knob value into the record as the page does: the joystick X number writes
// bytes 76 and 77; a command of 0 is never stored; the pad controls are not stored
// here (false is returned), they go through the pad functions below.
bool storeValue (MOTETwo_SettingsRecord& record, const ControlInfo& control, int value);

// What the pad section shows: the selector's pad (its knob value), the bank and the view.
struct PadView
{
    int pad;     // the selector's value
    int bank;    // 0..3, or -1 with no bank button on
    bool ccView; // the mode switch is on
};
// The pad number/note knob: byte 28 + p in the CC view, 11 + p in the note view; nothing without a slot.
bool storePadNumber (MOTETwo_SettingsRecord& record, const PadView& view, int value);
// The pad channel knob: byte 44 + p in the CC view (nothing without a slot), byte 27 in the note view.
bool storePadChannel (MOTETwo_SettingsRecord& record, const PadView& view, int value);
// The pad type switch: byte 60 + p; nothing without a slot.
bool storePadToggle (MOTETwo_SettingsRecord& record, const PadView& view, bool toggle);

// The record bytes that loading the shown pad puts into the pad controls: the number
// knob's, the channel knob's and the type switch's (-1 leaves that control as it is),
// and the selector's label (empty leaves it). The CC view loads the slot's number,
// channel and type; the note view the slot's note and the one note channel (also
// without a slot).
struct PadBytes
{
    int number = -1;
    int channel = -1;
    int toggle = -1;
    juce::String label;
};
PadBytes padBytes (const PadView& view);

// The record a fresh page holds, agreeing with its controls: keyboard channel 1,
// every other knob at 1, pad 1 of bank A shown in the note view, each transport button
// in its command view, Gate and Momentary chosen, curve "Linear".
MOTETwo_SettingsRecord initialRecord();
} // namespace MoteTwoRules
