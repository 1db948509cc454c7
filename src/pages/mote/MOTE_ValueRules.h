#pragma once

#include "device/records/MOTE_SettingsRecord.h"

#include <juce_core/juce_core.h>
#include <array>
#include <optional>

// The arithmetic of the MOTE page's value controls, free of any component: the
// kinds of value with their ranges and bounds, one step of the "+"/"-" buttons,
// the wheel and a drag, the texts a value label shows, and which record bytes a
// control writes. The page calls these; the tests check them with tables.
namespace MoteRules
{
enum class Kind
{
    keyboardChannel, // 1..16
    channel,         // 0..16
    joystickXNumber, // 0..127, and 128 for pitch bend
    number,          // 0..127
    command          // 1..5 (the knob runs 0..5; 0 is sent back to 1)
};

enum class Section
{
    none,
    keyboard,
    joystick,
    transport
};

struct KindLimits
{
    int minimum;     // knob range
    int maximum;
    int raiseBound;  // a raise step acts below this value
    int lowerBound;  // a lower step acts above this value
    int dragStep;    // a drag moves this far; buttons and wheel move 1
    bool skewed;     // channel knobs put 10 at the middle of their travel
};

KindLimits limits (Kind kind);

// A value limited to the knob's range of the kind.
int limitToRange (Kind kind, int value);

enum class Direction
{
    raise,
    lower
};

struct Step
{
    enum class Outcome
    {
        moved,    // the label shows labelValue at once and the knob is set to knobValue
        atBound,  // the label is rewritten with the value itself; the knob keeps it
        beyond    // nothing happens
    };

    Outcome outcome;
    int labelValue; // what the value label shows straight away (may lie past the range)
    int knobValue;  // the knob's new value after its range limit
};

// One step of the given size from value v.
Step step (Kind kind, int value, Direction direction, int size);

// The same step within the given limits (pages whose controls have other ranges).
Step stepWithin (const KindLimits& limits, int value, Direction direction, int size);

// A wheel event: up raises, anything else (also a purely horizontal scroll) lowers.
Direction wheelDirection (float deltaY);

enum class DragMove
{
    none,
    raise,
    lower
};

// A drag at (x, y) relative to the value label, with the y of the last stored
// position and the page's width: more than 2 pixels of travel inside the band
// 0 < x < pageWidth / 20 makes one step.
DragMove dragMove (float x, float y, int lastY, int pageWidth);

// The same with another travel than 2 pixels.
DragMove dragMove (float x, float y, int lastY, int pageWidth, int threshold);

// The wheel scrolls a page (MOTE+, Plexa 25) in its viewport by 60 pixels per event:
// up while the kept position is at least 1, down (also for a zero delta) while it is
// not negative; a position below 0 becomes 0. viewY is the view position to ask for,
// if any.
inline constexpr int scrollStep = 60;
struct WheelScroll
{
    int scrollPosition;
    std::optional<int> viewY;
};
WheelScroll wheelScroll (float deltaY, int scrollPosition, int currentViewY);

// The command names, untranslated ("Stop" .. "Record"); empty outside 1..5.
juce::String commandName (int value);

// The text a value label settles on for a knob value (translated where it is a word).
juce::String valueText (Kind kind, int value);

// The caption of the joystick X number control for a value (translated).
juce::String joystickXCaption (int value);

// The fourteen value controls: the knob's and value label's component names,
// the kind, the record byte and the section.
struct ControlInfo
{
    const char* knobName;
    const char* labelName;
    Kind kind;
    int recordByte;
    Section section;
};

inline constexpr int numControls = 14;
const std::array<ControlInfo, numControls>& controls();

// The control whose value label carries this component name, or nullptr.
const ControlInfo* controlForLabelName (const juce::String& labelName);

// Stores a knob value into the record as the page does (the joystick X number
// writes bytes 2 and 3; a command value of 0 is never stored: false is returned).
bool storeValue (MOTE_SettingsRecord& record, const ControlInfo& control, int value);

// The record a fresh page holds: every knob at 1, each transport button in its
// command view ("MMC" on), Gate chosen, curve "Linear".
MOTE_SettingsRecord initialRecord();

// The mode and Gate/Toggle bytes of the transport buttons Play, Stop and Record.
inline constexpr int playModeByte = 7, stopModeByte = 12, recordModeByte = 17;
inline constexpr int playToggleByte = 11, stopToggleByte = 16, recordToggleByte = 21;
inline constexpr int velocityCurveByte = 1;
} // namespace MoteRules
