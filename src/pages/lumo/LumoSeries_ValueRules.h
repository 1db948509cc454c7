#pragma once

// The rules of the Lumo Series page as plain functions: the control names and their
// record slots, the factory record, the text an overlay label shows for a record entry,
// which edit panel a control takes, the rows' slots, the step buttons' pixels, the fonts
// by page width and the device picture by device name. No components.

#include "device/records/LumoSeries_SettingsRecord.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace LumoRules
{
inline constexpr int faderCount = 17;  // faders 1..8, VPot 1..8 rotations, the jog wheel's rotation
inline constexpr int buttonCount = 85; // keys, switches and the eight fader touches
inline constexpr int faderRecordSize = 4;
inline constexpr int buttonRecordSize = 6;
inline constexpr int firstButtonByte = 68;
inline constexpr int globalChannelByte = 578;
inline constexpr int firstTouchButton = 77; // "Fader 1 Touch" .. "Fader 8 Touch" are buttons 77..84

// The names of the controls in record order (the component names of the overlay labels).
const std::array<const char*, faderCount>& faderControlNames();
const std::array<const char*, buttonCount>& buttonControlNames();
// "Function" .. "Channel": buttons 40..74.
const std::array<const char*, 35>& functionButtonNames();

// The byte where a record entry starts.
constexpr int faderByte (int fader) noexcept { return faderRecordSize * fader; }
constexpr int buttonByte (int button) noexcept { return firstButtonByte + buttonRecordSize * button; }

// The record entry of a control name; kind none for a name that is no control.
struct Slot
{
    enum class Kind
    {
        none,
        fader,
        button
    } kind = Kind::none;
    int index = -1;

    bool operator== (const Slot& o) const noexcept { return kind == o.kind && index == o.index; }
};
Slot slotOf (const juce::String& controlName);

// The factory settings: every control's assignment and global channel 1.
LumoSeries_SettingsRecord defaultRecord();

// Note and octave names ("C" .. "B", "-1" .. "9"); an index outside gives "".
juce::String noteNameText (int noteIndex);
juce::String octaveNameText (int octaveIndex);

// How a label writes a Control Change or Program Change number: "CC#41" on one line or
// "CC#", a line feed, "41" on two.
enum class LabelForm
{
    oneLine,
    twoLine
};
LabelForm labelFormOf (Slot slot);

// The text of a button entry's label: a note (type 0), "CC#" (type 1) or "PC#" (any
// other type) with the first parameter; a fader touch shows its note or "NONE" for any
// type but 0. Bytes are read unsigned.
juce::String buttonLabelText (int button, uint8_t type, uint8_t param1, uint8_t param2);
// The text of a fader entry's label: "CC#" and the controller number.
juce::String faderLabelText (int fader, uint8_t ccNumber);
// The text a control's label shows for the record; empty for a name that is no control.
juce::String labelTextFor (const LumoSeries_SettingsRecord& record, const juce::String& controlName);
juce::String labelTextFor (const LumoSeries_SettingsRecord& record, Slot slot);

// The edit panel of a selected control: the knob panel for the encoder and jog-wheel
// rotations, the fader panel for every name with "Fader" in it, the button panel otherwise.
enum class Panel
{
    button,
    fader,
    knob
};
Panel panelFor (const juce::String& controlName);

// The six row slots of a panel (1..6): caption and value rectangles as fractions of the panel.
struct Rel
{
    float x, y, w, h;
};
Rel captionSlot (int slot);
Rel valueSlot (int slot);
// The "Channel1" row of the button panel: slot 6 while the type selector holds its first
// or second item, slot 5 (the place of the hidden "Type1" row) otherwise.
int channelSlotFor (int modeSelectedId) noexcept;

// The step buttons inside a number editor of w x h pixels.
juce::Rectangle<int> upStepBounds (int editorWidth, int editorHeight) noexcept;
juce::Rectangle<int> downStepBounds (int editorWidth, int editorHeight) noexcept;

// A step button's new editor value: the number the text starts with, read as the C
// library reads one (leading blanks, a sign, the digits up to the first other character;
// no number gives 0) and held within -99999..99999, plus the step.
int steppedValue (const juce::String& editorText, int step) noexcept;

// Fonts by page width: from 1351 px the large set (grown by two whole-number deltas), below
// it the compact one; the number editors' text border grows with the width in both. The
// labels on the device pictures are never smaller than minimumOverlayHeight: below that
// they could not be read.
inline constexpr float minimumOverlayHeight = 8.0f;
struct PageFonts
{
    bool large;
    int panelDelta, overlayDelta; // large set only, 0 otherwise
    float caption, title, overlay;
    int borderTop, borderLeft;
};
PageFonts fontsForWidth (int pageWidth) noexcept;

// Which device picture a device name shows: the channel strips for names starting
// "TRV09", the full surface for every other name.
enum class DevicePicture
{
    channelStrip,
    fullSurface
};
DevicePicture pictureForDeviceName (const juce::String& deviceName);
} // namespace LumoRules
