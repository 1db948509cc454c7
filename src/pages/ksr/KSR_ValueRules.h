#pragma once

#include "device/records/KSR_SettingsRecord.h"

#include <juce_core/juce_core.h>
#include <array>

// The arithmetic of the KSR page, free of any component: the 32 value controls with
// their record bytes, ranges and drag rules, one step of the "+"/"-" buttons, the
// wheel and a drag, the scale and curve names, the record a fresh page holds, the
// transport protocol's layout and the two font sets. The page calls these; the tests
// check them with tables.
namespace KsrRules
{
enum class Section
{
    none,
    keyboard,
    xKnob,
    pedals,
    transport,
    knobs,
    wheels
};

// The component name every child of a section carries ("key", "X-Knob", "pedas",
// "transprot", "Knob", "Wheels", spelled so); empty for none.
const char* sectionName (Section section);

// The section a component name belongs to: a section name or a value label's name,
// compared whole and case-sensitively; none for any other name.
Section sectionForName (const juce::String& componentName);

enum class Kind
{
    keyboardChannel, // 1..16
    scale,           // 1..17, shown by name
    channel,         // 0..16
    number           // 0..127
};

struct KindLimits
{
    int minimum;
    int maximum;
    int dragStep;  // a drag moves this far; buttons and wheel move 1
    bool skewed;   // channel dials put 10 at the middle of their travel
};

KindLimits limits (Kind kind);

enum class Direction
{
    raise,
    lower
};

// One step of the given size from v: towards the bound of the direction and never
// past it; at the bound the value stays.
int step (Kind kind, int value, Direction direction, int size);

// A wheel event: up raises, anything else (deltaY of 0 too) lowers.
Direction wheelDirection (float deltaY);

enum class DragMove
{
    none,
    raise,
    lower
};

// A drag at (x, y) in the value label's coordinates against the anchor row: it acts
// only inside the strip 0 < x < pageWidth / 20 (whole-number division) and only when
// y lies more than deadBand pixels above (raise) or below (lower) the anchor.
DragMove dragMove (float x, float y, int anchorY, int pageWidth, int deadBand);

// The 32 value controls of the page.
struct ControlInfo
{
    const char* labelName;  // the value label's component name
    Kind kind;
    int recordByte;
    Section section;
    int deadBand;           // pixels of drag travel ignored (0 for the X-Knob and pedal numbers)
};

inline constexpr int numControls = 32;
const std::array<ControlInfo, numControls>& controls();

// The control whose value label carries this name, or nullptr.
const ControlInfo* controlForLabelName (const juce::String& labelName);

// The scale names of values 1..17 ("OFF" .. "Egypt"), untranslated; empty outside.
juce::String scaleName (int value);

// The text a value label shows for a dial value (the scale translated by name).
juce::String valueText (Kind kind, int value);

// The switch-like bytes: 2 means on, 1 off.
inline constexpr int switchOn = 2, switchOff = 1;
inline constexpr int scaleModeByte = 0, velocityCurveByte = 3, xKnobModeByte = 34, protocolByte = 64,
                     wheelModeByte = 128, secondWheelModeByte = 132;
inline constexpr int transportToggleByte (int k) { return 66 + 4 * k; }

// Transport protocols as byte 64 holds them.
enum class Protocol
{
    mackie = 1,
    hui = 2,
    cc = 3
};

// The button a refresh clicks for a protocol byte: 0 and 1 Mackie, 2 HUI, 3 CC; none
// (false) for any other code.
bool protocolForCode (int code, Protocol& protocol);

// The transport section's layout for a protocol: the per-button controls are shown
// (tall, "CC") or hidden (short, "Mackie" and "HUI"); three page fractions move the
// pictures below it.
struct ProtocolLayout
{
    int compactLayoutFlag;     // 1 for the short layout
    float transportShrink;     // taken off the transport pictures' height
    float protocolRowShift;    // added to the protocol row's y
    float lowerSectionsShift;  // taken off the y of the knob and wheel sections
};

ProtocolLayout protocolLayout (Protocol protocol);

// The two font sets: the large one from a page width of 1351 pixels, the compact one
// (every height 4 points smaller) below.
enum class FontSet
{
    large,
    compact
};

FontSet fontSetForWidth (int pageWidth);

enum class FontRole
{
    stripAndCurveCaption,  // the strip labels and "Velocity Curve"
    value,                 // the 31 channel and number value labels (bold)
    scaleValue,            // the scale's name (bold)
    channelCaption,        // "Channel" and "Scale"
    numberCaption,         // "CC Number"
    rangeEnd,              // "0", "16", "127"
    switchCaption,         // mode captions, pedal captions, "Mode"
    groupCaption,          // "Pitch Bend", "Modulation", "B1".."B6", "K1".."K4"
    protocolPanel,
    gateToggle             // "Gate" and "Toggle"
};

struct FontSpec
{
    float height;
    bool bold;
    bool regularStyle;  // typeface style "Regular" with the kerning below
    float kerning;
};

FontSpec font (FontRole role, FontSet set);

// The record a fresh page holds: the values its controls show from the first moment
// (every switch on, the "CC" protocol, every dial at 1, keyboard channel, scale and
// curve 1).
KSR_SettingsRecord initialRecord();
} // namespace KsrRules
