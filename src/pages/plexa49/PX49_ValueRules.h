#pragma once

#include "device/records/PX49_SettingsRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The arithmetic of the Plexa 49 page's value controls, free of any component: the
// kinds of value with their step bounds, one step of the "+"/"-" buttons, the wheel
// and a drag, the arpeggiator tempo and its typed entry, the transport command
// positions and codes, the names a value label shows, and which record byte each
// control writes. The page calls these; the tests check them with tables.
namespace Px49Rules
{
enum class Kind
{
    scale,           // 1..15 (the knob runs 0..15; 0 is sent back to 1)
    keyboardChannel, // 1..16
    fixedVelocity,   // 1..127
    channel,         // 0..16
    number,          // 0..127
    command          // positions 1..5 (the knob runs 0..5; 0 is sent back to 1)
};

enum class Section
{
    none,
    arpeggiator,
    keyboard,
    transport,
    knobs,
    touchPad
};

// The knob range and the bounds each way of stepping stops at.
struct KindLimits
{
    int minimum, maximum;         // knob range
    int plusUpTo, minusDownTo;    // "+" and "-" buttons
    int wheelUpTo, wheelDownTo;   // mouse wheel
    int dragUpTo, dragDownTo;     // drag on the value label
    int dragStep;                 // buttons and wheel move 1
    bool skewed;                  // channel knobs put 10 at the middle of their travel
    bool showsName;               // the label shows a name, not the number
};

KindLimits limits (Kind kind);

enum class Direction
{
    up,
    down
};

enum class Source
{
    button,
    wheel,
    drag
};

// One step from value v: the new value, or nothing when v already lies past the
// bound in that direction. At the bound the value itself comes back.
std::optional<int> step (Kind kind, int value, Direction direction, Source source);

// A wheel event: up raises, anything else (also a purely horizontal scroll) lowers.
Direction wheelDirection (float deltaY);

enum class DragMove
{
    none,
    up,
    down
};

// A drag at (x, y) relative to the value label, with the y of the last stored row
// and the page's width: inside the band 0 < x < pageWidth / 20, a pointer below the
// row lowers the value, above it raises it.
DragMove dragMove (float x, float y, int lastY, int pageWidth);

// ---- Names --------------------------------------------------------------------------------

// The scale names 1..15 ("OFF" .. "Hungarian Minor"), untranslated; empty otherwise.
juce::String scaleName (int value);

// The command names of the knob positions 1..5 ("Stop" .. "Record"); empty otherwise.
juce::String commandName (int position);

// The text a value label settles on for a knob value (translated where it is a
// name); empty where a name-showing kind has no name for the value.
juce::String valueText (Kind kind, int value);

// ---- Transport commands -------------------------------------------------------------------

// The keyboard's MMC code of a knob position: 1, 2, 3, 4, 5 give 1, 2, 4, 5, 6.
// Position 0 (the knob's bottom) springs back to 1 and gives code 1.
int commandCode (int position);

// The knob position that shows a stored code: codes 1, 2, 4, 5, 6 give 1..5; a code
// the keyboard does not know shows "Stop" (position 1).
int commandPosition (int code);

// The code of the command a stored code shows: the code itself when the keyboard knows
// it, Stop's code (1) for any other.
inline uint8_t shownCommandCode (uint8_t code) { return (uint8_t) commandCode (commandPosition (code)); }

// ---- Arpeggiator tempo --------------------------------------------------------------------

inline constexpr int minTempo = 30, maxTempo = 300;
inline constexpr int tempoLowByte = 56, tempoHighByte = 57;

struct TempoBytes
{
    uint8_t low, high;
};

TempoBytes tempoToBytes (int tempo);

// The tempo the record holds: byte 56 + 128 x byte 57.
int tempoFromRecord (const PX49_SettingsRecord& record);

// A typed tempo: digits only, at most three once leading zeros are dropped, and
// 30..300. Anything else is refused.
std::optional<int> parseTempoEntry (const juce::String& text);

// The tempo after one "+" or "-": the shown value is first brought into 30..300; a
// step that would leave the range (or a value already at its end) gives nothing.
std::optional<int> stepTempo (int shown, Direction direction);

// ---- Layout -------------------------------------------------------------------------------

// The large font set from 1351 pixels of page width, the compact one below.
inline bool largeFonts (int pageWidth) { return pageWidth >= 1351; }
inline constexpr float compactShrink = 4.0f;

// ---- Controls and record ------------------------------------------------------------------

// The twenty value controls: knob and value label component names, kind, record
// byte and section.
struct ControlInfo
{
    const char* knobName;
    const char* labelName;
    Kind kind;
    int recordByte;
    Section section;
};

inline constexpr int numControls = 20;
const std::array<ControlInfo, numControls>& controls();

const ControlInfo* controlForLabelName (const juce::String& labelName);
const ControlInfo* controlForKnobName (const juce::String& knobName);

// The section a press on a component of this name selects (none for a name that
// belongs to no section, such as the fixed-velocity control's).
Section sectionForComponentName (const juce::String& name);

// The byte a knob value stores (commands store their code, scale and command 0 are
// never stored: nothing comes back).
std::optional<uint8_t> storedByte (Kind kind, int knobValue);

// The record bytes.
inline constexpr int touchPadByte = 0;
inline constexpr int playModeByte = 15, stopModeByte = 20, recordModeByte = 25;
inline constexpr int playToggleByte = 16, stopToggleByte = 21, recordToggleByte = 26;
inline constexpr int velocityByte = 45, keyboardChannelByte = 46, scaleByte = 47;
inline constexpr int arpOrderByte = 50, arpRangeByte = 51, arpSwingByte = 52, arpRateByte = 53;
inline constexpr int clockSourceByte = 55;

// A mode byte: 2 = "MMC" (switch on), 1 = "CC".
inline constexpr uint8_t mmcMode = 2, ccMode = 1;

// The record a fresh page holds, equal to what its controls show: the touch pad as
// "XY Pad", each transport button in "MMC" with "Stop", every number and channel at
// 1, keyboard channel 1, scale "OFF", curve "Linear", "USB Clock", tempo 30.
PX49_SettingsRecord initialRecord();
} // namespace Px49Rules
