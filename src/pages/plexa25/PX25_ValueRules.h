#pragma once

#include "device/records/PX25_SettingsRecord.h"
#include "pages/mote/MOTE_ValueRules.h"

#include <juce_core/juce_core.h>
#include <array>
#include <optional>

// The arithmetic of the Plexa 25 page, free of any component: its 39 value controls
// (names, ranges, bounds, dead zones, record bytes, texts), the pad addressing, the
// switch polarities, the tempo bytes, the 0 V octave limit, one step of the "+"/"-"
// buttons, the wheel and a drag, which component names select which section and which
// scroll the page, and the record a fresh page holds. The page calls these; the tests
// check them with tables.
namespace PX25Rules
{
using MoteRules::Direction;
using MoteRules::DragMove;
using MoteRules::Step;

enum class Section
{
    none,
    keyboard,
    knobs,
    pads,
    transport,
    touch,
    arp,
    cv,
    controller
};

// The steppers come in two families: controls the page holds one of (value) and
// controls it holds in rows (option). Both step alike; each knows only its own labels.
enum class Family
{
    value,
    option
};

// What a value label shows for a value.
enum class TextKind
{
    number,        // the number itself
    numberPlusOne, // the pitch-bend range: the value plus one, "1".."24"
    omni,          // the input channel: "Omni" for 0, else the number
    padNumber,     // the pad's note name in the note view, the number in the CC view
    list           // a word or formatted text from the label's list
};

struct ControlInfo
{
    const char* labelName;  // the value label's component name
    const char* sliderName; // the dial's component name
    Family family;
    int minimum, maximum;   // the dial's range (the 0 V octave's maximum may drop to 9)
    int lowerBound;         // a step down acts above this value (1 for lists starting at 1)
    int deadZone;           // pixels a drag travels for one step
    Section section;
    TextKind text;
    int recordByte;         // -1: the pad controls, whose byte depends on the pad shown
    int settled;            // the value a fresh page shows
    bool skewed;            // the mid-point 10 sits at the middle of the dial's travel
};

// Indices into controls().
enum Control
{
    keyboardChannel = 0,
    scale = 1,
    knobNumber0 = 2,       // K1..K4: 2..5
    knobChannel0 = 6,      // K1..K4: 6..9
    padSelector = 10,
    padNumber = 11,
    padChannel = 12,
    transportChannel0 = 13, // Play, Stop, Record: 13..15
    transportNumber0 = 16,  // 16..18
    transportCommand0 = 19, // 19..21
    touchChannel0 = 22,     // MOD, PITCH: 22, 23
    touchNumber0 = 24,      // 24, 25
    swing = 26,
    tempo = 27,
    arpScale0 = 28,         // order, range, rate: 28..30
    pitchBendRange = 31,
    zeroVoltNote = 32,
    zeroVoltOctave = 33,
    cvScale0 = 34,          // note priority, maximum voltage, control source: 34..36
    inputChannel = 37,
    autoShutdown = 38,
    numControls = 39
};

const std::array<ControlInfo, numControls>& controls();
const ControlInfo* controlForLabelName (const juce::String& labelName);

// Record bytes.
inline constexpr int velocityCurveByte = 0;
inline constexpr int keyboardChannelByte = 1;
inline constexpr int scaleByte = 2;
inline constexpr int padNoteChannelByte = 11;
inline constexpr int padAftertouchByte = 12;
inline constexpr int touchModeByte = 89;
inline constexpr int tempoLowByte = 98, tempoHighByte = 99;
inline constexpr int zeroVoltNoteByte = 102, zeroVoltOctaveByte = 103;
inline constexpr int retriggerByte = 104;
inline constexpr int clockSourceByte = 107, midiThruByte = 108, inputChannelByte = 109;
inline constexpr int autoShutdownByte = 120;
inline int knobNumberByte (int knob) { return 3 + 2 * knob; }   // K1..K4 as 0..3
inline int knobChannelByte (int knob) { return 4 + 2 * knob; }
inline int padNoteByte (int pad) { return 13 + pad; }           // pad 0..15
inline int padCcNumberByte (int pad) { return 29 + 3 * pad; }
inline int padCcChannelByte (int pad) { return 30 + 3 * pad; }
inline int padCcTypeByte (int pad) { return 31 + 3 * pad; }
// Transport buttons: Play 0, Stop 1, Record 2.
inline int transportModeByte (int button) { return 77 + 4 * button; }
inline int transportNumberByte (int button) { return 78 + 4 * button; }
inline int transportChannelByte (int button) { return 79 + 4 * button; }
inline int transportToggleByte (int button) { return 80 + 4 * button; }
inline int transportCommandByte (int button) { return 140 + button; }

// The pad shown: selector 1..8, plus 8 with the second bank, minus 1; -1 outside 0..15.
int padIndex (int selector, bool secondBank);

// The record byte the pad number or channel dial or the pad's third switch edits for
// the pad shown, in the view shown; -1 when no pad is addressed (nothing is written).
int padNumberByteFor (int selector, bool secondBank, bool ccView);
int padChannelByteFor (int selector, bool secondBank, bool ccView);
int padFlagByteFor (int selector, bool secondBank, bool ccView);

// Switches and the bytes they write. Off is the left (or upper) side.
enum class Switch
{
    padAftertouch, // note view: "ON" off / "OFF" on -> byte 12: 1 / 0
    padType,       // CC view: "Gate" / "Toggle"    -> byte 31 + 3p: 0 / 1
    transportMode, // "MMC" / "CC"                   -> byte 77 + 4k: 1 / 0
    transportType, // "Gate" / "Toggle"              -> byte 80 + 4k: 0 / 1
    touchMode,     // "Pitch Bend" / "CC"            -> byte 89: 0 / 1
    retrigger,     // "ON" / "OFF"                   -> byte 104: 1 / 0
    clockSource,   // "Internal" / "USB"             -> byte 107: 0 / 1
    midiThru       // "ON" / "OFF"                   -> byte 108: 1 / 0
};
uint8_t switchByte (Switch s, bool on);
// The switch state a byte stands for; none for a byte other than 0 and 1.
std::optional<bool> switchStateFor (Switch s, int byte);

// The arpeggiator tempo 30..300 over bytes 98 (tempo mod 128) and 99 (tempo div 128).
struct TempoBytes
{
    uint8_t low, high;
};
TempoBytes tempoBytes (int tempo);
int tempoFromBytes (uint8_t low, uint8_t high);

// The 0 V octave's top for a 0 V note: 9 from G# (8) on, else 10 (the octave's
// "8" is then out of the keyboard's reach).
int zeroVoltOctaveMaximum (int note);

// The text of a list label for a value (untranslated), or none when the list has no
// entry for it (the label then keeps its text). bankOn: the pad bank switch.
std::optional<juce::String> listText (const juce::String& labelName, int value, bool secondBank = false);

// The text a value label settles on for a value of its control.
juce::String valueText (const ControlInfo& control, int value, bool padNoteView = false, bool secondBank = false);

// One step of the buttons, the wheel or a drag, from value v; upperBound is the dial's
// current maximum.
Step step (const ControlInfo& control, int value, int upperBound, Direction direction);

// A drag at (x, y) relative to the value label, with the last drag y and the page width:
// more than the dead zone of travel inside the band 0 < x < pageWidth / 20 makes one step.
DragMove dragMove (const ControlInfo& control, float x, float y, int lastY, int pageWidth);

// The wheel scrolls the page in its viewport by 60 pixels per event over the section
// pictures, captions, switches and buttons (see scrollsPage; MoteRules::wheelScroll).
using MoteRules::scrollStep;
using MoteRules::WheelScroll;
using MoteRules::wheelScroll;
bool scrollsPage (const juce::String& componentName);

// The section a press on a component of this name selects (none for names in no list).
Section sectionOfName (const juce::String& componentName);
juce::StringArray sectionNames (Section section);

// The large font set from this page width on; narrower pages take the compact set.
inline constexpr int largeFontsFromWidth = 1351;
inline bool useLargeFonts (int pageWidth) { return pageWidth >= largeFontsFromWidth; }
inline constexpr float compactFontShrink = 4.0f;

// The record a fresh page holds, agreeing with what its controls show: keyboard channel
// 1, every dial at its settled value, pad 1 in the note view with aftertouch "ON", each
// transport button in its MMC view, the PITCH strip in Pitch Bend, retrigger and MIDI
// thru "ON", clock "Internal", input "Omni", tempo 32, curve "Linear".
PX25_SettingsRecord initialRecord();
} // namespace PX25Rules
