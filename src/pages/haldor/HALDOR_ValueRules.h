#pragma once

#include "device/records/HALDOR_SettingsRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The arithmetic of the Haldor page, free of any component: the name tables, the
// value texts by value-label name, the step ranges, which record byte each knob
// writes for the selected item, the mode and touch-strip encodings, the drag, wheel
// and scroll steps, the section a pressed component belongs to and the font
// heights. The page calls these; the tests check them with tables.
namespace HaldorRules
{
// The nine value sections, in the order the page builds them.
enum class Section
{
    keyboard, xKnob, knob, transport, controlButtons, pad, sustain, expression, touch
};
inline constexpr int numSections = 9;

// The eight section pictures (the two pedals share one).
enum class Panel
{
    none, keyboard, xKnob, knob, transport, controlButtons, pad, pedals, touch
};

// Names -------------------------------------------------------------------------------

// The 17 scale names (0 "OFF" .. 16 "Egypt") and the 128 program names; the
// entries are also the keys of the translation.
const std::array<const char*, 17>& scaleNames();
const std::array<const char*, 128>& programNames();

// A table entry, untranslated; empty outside the table.
juce::String scaleName (int index);
juce::String programName (int index);

// The knob name of a section ("Hald_Keyboard" ...), the value-label name of item i
// ("Hald_Keyboard_font", "Hald_Keyboard_font2" ...) and the name every other
// component of the section carries ("Hald_XKnob_combine"; the expression pedal's
// other components carry the sustain pedal's "Hald_Sustain_combine").
juce::String sliderName (Section section);
juce::String valueLabelName (Section section, int item);
juce::String combineName (Section section);
int itemCount (Section section);

// Value texts ---------------------------------------------------------------------------

// A whole number in decimal, not translated.
juce::String numberText (int value);
// The translation of "Global" for channel 0, else the number.
juce::String channelText (int value);
// The first touch strip: the translation of "Pitch" for 128, else the number; its
// caption reads "Pitch" or "CC#" (translated).
juce::String touchStripText (int value);
juce::String touchStripCaption (int value);

// The text of a mode, item or table label for a value, chosen by the label's name:
// "Program"/"CC"/"DAW" for the X-knob and control-button modes, "MCU"/"HUI"/"CC"
// for the transport mode (all untranslated), "K1".."K8", "B1".."B6"/"B8" and
// "P1".."P8" for the selectors, and the translated scale, note and program names
// for "Hald_Keyboard_font", "Hald_Pad_font2" and "Hald_ControlKnobs_font3" (empty
// outside their tables). No value: the label keeps its text (an unnamed mode, a
// selector outside 1..8, a label of no rule).
std::optional<juce::String> valueToText (const juce::String& labelName, int value);

// Step ranges -------------------------------------------------------------------------

// The bounds within which "+", "-", drag and wheel move a value, by value-label name.
struct StepRange
{
    const char* labelName;
    int minimum;
    int maximum;
};
const std::array<StepRange, 27>& valueLabelRanges();
const StepRange* rangeOf (const juce::String& labelName);

// The slider range each knob is built with (the step range, or one below it for the
// modes and selectors, whose lowest value is set back).
juce::Range<int> sliderRange (Section section, int item);

// Record bytes --------------------------------------------------------------------------

// What the page's other controls show when a knob's byte is chosen.
struct ItemContext
{
    int xKnobMode = 1;       // the X-knob mode knob: 0 Program, 1 CC, 2 DAW
    int knobSelector = 1;    // 1..8
    int transportSelector = 1; // 1..6
    int controlSelector = 1; // 1..8
    int controlMode = 1;     // record byte 40: 1 CC numbers, otherwise programs
    int padSelector = 1;     // 1..8
    bool padControllerView = false; // the pad mode switch is on
};

// The record byte knob `item` of `section` stores into and loads from; none for
// the selectors, the modes that are mapped, the first touch strip (two bytes), an
// X-knob entry in mode Program, or a selector outside its items.
std::optional<int> recordByte (Section section, int item, const ItemContext& context);

// The Toggle/Gate byte of the selected transport button (1..6), control button or
// pad (1..8); none outside those, so a selector at 0 writes nothing.
std::optional<int> transportTypeByte (int selector);
std::optional<int> controlButtonTypeByte (int selector);
std::optional<int> padTypeByte (int selector);

// The Toggle/Gate and scale-mode bytes hold 1 minus the switch state (1 Toggle or
// Learn); a loaded byte shows the switch on unless it is 1.
inline int invertedSwitchByte (bool switchOn) noexcept { return switchOn ? 0 : 1; }
inline bool switchOnForInvertedByte (int byte) noexcept { return byte != 1; }

inline constexpr int xKnobModeByte = 0, transportModeByte = 5, controlModeByte = 40, keyboardChannelByte = 73,
                     velocityCurveByte = 74, scaleByte = 75, scaleModeByte = 76, padModeByte = 77,
                     pitchStripHighByte = 115, pitchStripLowByte = 116;

// The X-knob mode knob's 2 ("DAW") is stored as 5; a stored 5 shows 2.
int xKnobModeToRecord (int knobValue);
int xKnobModeFromRecord (uint8_t byte);

// The first touch strip, 0..128 (128 pitch bend), over two bytes: high = v / 128,
// low = v % 128. Shown as low + 128 x high, limited to 0..128.
struct TouchStripBytes { uint8_t high; uint8_t low; };
TouchStripBytes splitTouchStrip (int value);
int touchStripFromRecord (uint8_t high, uint8_t low);

// The settled record of a fresh page: X-knob "CC", transport "MCU", control
// buttons "CC", key channel 1, scale 1 (China1), the first entries of each
// section's items at their starting values, all else 0.
HALDOR_SettingsRecord initialRecord();

// Drag, wheel and scrolling ------------------------------------------------------------

enum class Move { none, raise, lower };

// Values up to 0..127 drag without a dead band; the smaller ranges need more than
// 10 px of travel.
int dragDeadBand (const StepRange& range);

// Drag and wheel act only inside the strip 0 < x < pageWidth / 20 of the value label.
bool insideStepStrip (float x, int pageWidth);

// One drag event at y with the anchor y (the press, or the last step): down lowers,
// up raises, within the range.
Move dragMove (const StepRange& range, double value, float x, float y, int anchorY, int pageWidth);

// One wheel event: up raises, anything else (a horizontal scroll too) lowers.
Move wheelMove (const StepRange& range, double value, float x, float deltaY, int pageWidth);

// The page's wheel scroll: 80 px up while the view is not at the top, 80 px down
// while the page reaches below the view; the new view y (the viewport keeps it
// inside the page).
inline constexpr int scrollStep = 80;
int scrollTarget (float deltaY, int viewY, int viewHeight, int pageHeight);

// The ten component names over which the wheel scrolls the page.
const juce::StringArray& wheelScrollNames();

// Section selection -------------------------------------------------------------------

// "Hald_[a-zA-Z]+(_[a-zA-Z]+)*(_font\d*)?" over the whole name.
bool matchesNamePattern (const juce::String& componentName);

// The 45 names that select a panel when pressed.
struct SelectionRow
{
    const char* name;
    Panel panel;
};
const std::array<SelectionRow, 45>& selectionTable();

// The panel a press on a component of this name selects; none for other names.
Panel panelForName (const juce::String& componentName);

// Fonts --------------------------------------------------------------------------------

// s = min(width / 1050, height / 650); heights below 0.1 become 0.1.
float fontScale (int pageWidth, int pageHeight);
float valueFontHeight (float s);          // 20 s - 5, bold
float controlValueFontHeight (float s);   // 18 s - 5, the control buttons' program or number
float captionFontHeight (float s);        // 14 s - 5

// Language -----------------------------------------------------------------------------

// A value text in either language, back to its English term and then translated
// ("跟随全局" and "Global" both give translate ("Global")); other texts are translated
// as they stand.
juce::String textToEnglish (const juce::String& text);
} // namespace HaldorRules
