/*
 * Holds the Haldor page's value rules as free functions: each section's control names and item
 * counts, every value label's step range, the mapping from a section item plus the current
 * selectors and modes to a settings-record byte, and how a knob value becomes display text. A
 * label's StepRange is found by name through rangeOf; slider ranges are derived from it, and mouse
 * drags and wheel turns become Move decisions against it. Component names also drive panel
 * selection: panelForName checks a name against a regex, then looks it up in selectionTable. The
 * rest covers font heights scaled to a 1050 by 650 design page and mapping fixed texts in either
 * language back to translated English.
 */
#include "HALDOR_ValueRules.h"

#include "pages/NoteNames.h"

#include <cmath>
#include <regex>

namespace HaldorRules
{
namespace
{
// Per-section control names and item count, looked up by namesOf.
struct SectionNames
{
    const char* slider;
    const char* combine;
    int items;
};

const SectionNames& namesOf (Section section)
{
    // Row order must follow the Section enumeration, because namesOf indexes this array by the
    // enumerator's integer value.
    static const SectionNames names[numSections] = {
        { "Hald_Keyboard", "Hald_Keyboard_combine", 2 },
        { "Hald_Xknob", "Hald_XKnob_combine", 3 },
        { "Hald_Knob", "Hald_Knob_combine", 3 },
        { "Hald_Transport", "Hald_Transport_combine", 4 },
        { "Hald_ControlKnobs", "Hald_ControlKnobs_combine", 4 },
        { "Hald_Pad", "Hald_Pad_combine", 3 },
        { "Hald_Sustain", "Hald_Sustain_combine", 2 },
        { "Hald_Expression", "Hald_Sustain_combine", 2 },
        { "Hald_TouchSliders", "Hald_TouchSliders_combine", 4 },
    };
    // There is no bounds check, so section must be a valid enumerator below numSections.
    return names[(int) section];
}

// Any index outside 0..N-1, negative ones included, yields an empty string instead of reading past
// the table.
template <size_t N>
juce::String entryOf (const std::array<const char*, N>& table, int index)
{
    if (index < 0 || index >= (int) N)
        return {};
    return juce::String (table[(size_t) index]);
}

// Empty entries are not passed to translate, so an out-of-range lookup stays empty after
// translation.
juce::String translatedEntry (const juce::String& entry)
{
    return entry.isEmpty() ? juce::String() : juce::translate (entry);
}

// Selectors count from 1, so 0 and anything above count are rejected.
bool inItems (int selector, int count) noexcept { return selector >= 1 && selector <= count; }
} // namespace

// Index 0 is "OFF"; the keyboard scale label's step range 0..16 covers all 17 entries.
const std::array<const char*, 17>& scaleNames()
{
    static const std::array<const char*, 17> names { "OFF", "China1", "China2", "Japan1", "Japan2", "Blues1",
                                                     "Blues2", "Bebop", "Whole Tone", "Middle East", "Dorian",
                                                     "Lydian", "HarMonic Minor", "Minor", "Phrygian",
                                                     "Hungarian Minor", "Egypt" };
    return names;
}

// Indexed by program number 0..127, matching the 0..127 step range of the control-button label
// that shows program names.
const std::array<const char*, 128>& programNames()
{
    static const std::array<const char*, 128> names {
        "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano", "Rhodes Piano",
        "Chorused Piano", "Harpsichord", "Clavichord", "Celesta", "Glockenspiel", "Music box", "Vibraphone",
        "Marimba", "Xylophone", "Tubular Bell", "Dulcimer", "Drawbar Organ", "Percussive Organ", "Rock Organ",
        "Church Organ", "Reed Organ", "Accordion", "Harmonica", "Tango Accordion", "Acoustic Guitar (nylon)",
        "Acoustic Guitar (steel)", "Electric Guitar (jazz)", "Electric Guitar (clean)", "Electric Guitar (muted)",
        "Overdriven Guitar", "Distortion Guitar", "Guitar Harmonics", "Acoustic Bass", "Electric Bass(finger)",
        "Electric Bass (pick)", "Fretless Bass", "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
        "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzicato Strings", "Orchestral Harp",
        "Timpani", "String Ensemble 1", "String Ensemble 2", "Synth Strings 1", "Synth Strings 2", "Choir Aahs",
        "Voice Oohs", "Synth Voice", "Orchestra Hit", "Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn",
        "Brass Section", "Synth Brass 1", "Synth Brass 2", "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax",
        "Oboe", "English Horn", "Bassoon", "Clarinet", "Piccolo", "Flute", "Recorder", "Pan Flute", "Bottle Blow",
        "Shakuhachi", "Whistle", "Ocarina", "Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope lead)",
        "Lead 4 (chiff lead)", "Lead 5 (charang)", "Lead 6 (voice)", "Lead 7 (fifths)", "Lead 8 (bass+lead)",
        "Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)", "Pad 5 (bowed)", "Pad 6 (metallic)",
        "Pad 7 (halo)", "Pad 8 (sweep)", "FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)", "FX 4 (atmosphere)",
        "FX 5 (brightness)", "FX 6 (goblins)", "FX 7 (echoes)", "FX 8 (sci-fi)", "Sitar", "Banjo", "Shamisen", "Koto",
        "Kalimba", "Bagpipe", "Fiddle", "Shanai", "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum",
        "Melodic Tom", "Synth Drum", "Reverse Cymbal", "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet",
        "Telephone Ring", "Helicopter", "Applause", "Gunshot"
    };
    return names;
}

juce::String scaleName (int index) { return entryOf (scaleNames(), index); }
juce::String programName (int index) { return entryOf (programNames(), index); }

juce::String sliderName (Section section) { return namesOf (section).slider; }
juce::String combineName (Section section) { return namesOf (section).combine; }
int itemCount (Section section) { return namesOf (section).items; }

// Item 0's label has no number and item i above 0 gets i+1 appended, e.g. (pad, 2) gives
// "Hald_Pad_font3".
juce::String valueLabelName (Section section, int item)
{
    auto name = sliderName (section) + "_font";
    return item == 0 ? name : name + juce::String (item + 1);
}

juce::String numberText (int value) { return juce::String (value); }

// Channel 0 shows the translated word "Global" instead of a number.
juce::String channelText (int value) { return value == 0 ? juce::translate ("Global") : numberText (value); }

// 128, one above the highest CC number, shows as "Pitch"; 0..127 show as plain numbers.
juce::String touchStripText (int value) { return value == 128 ? juce::translate ("Pitch") : numberText (value); }

juce::String touchStripCaption (int value) { return juce::translate (value == 128 ? "Pitch" : "CC#"); }

// nullopt means the label has no named text for v; a label outside the cases below always gives
// nullopt.
std::optional<juce::String> valueToText (const juce::String& label, int v)
{
    if (label == "Hald_Xknob_font" || label == "Hald_ControlKnobs_font")
    {
        // Mode knobs name 0..2; the value one below the lowest, which sliderRange allows, gets no
        // text.
        static const char* const modes[] = { "Program", "CC", "DAW" };
        if (v >= 0 && v <= 2)
            return juce::String (modes[v]);
        return std::nullopt;
    }
    if (label == "Hald_Transport_font")
    {
        // Transport modes are stored as 3..5, so v - 3 indexes the names; e.g. 4 gives "HUI".
        static const char* const modes[] = { "MCU", "HUI", "CC" };
        if (v >= 3 && v <= 5)
            return juce::String (modes[v - 3]);
        return std::nullopt;
    }
    // Selector labels join a letter and the item number, e.g. pad selector 3 gives "P3"; values
    // outside 1..8 get nullopt.
    const char* prefix = label == "Hald_Knob_font"                                          ? "K"
                         : label == "Hald_ControlKnobs_font2" || label == "Hald_Transport_font2" ? "B"
                         : label == "Hald_Pad_font"                                          ? "P"
                                                                                             : nullptr;
    if (prefix != nullptr)
    {
        if (v >= 1 && v <= 8)
            return juce::String (prefix) + juce::String (v);
        return std::nullopt;
    }
    // These table lookups give an empty string, not nullopt, when v is out of the table's range.
    if (label == "Hald_Keyboard_font")
        return translatedEntry (scaleName (v));
    if (label == "Hald_Pad_font2")
        return translatedEntry (noteName (v));
    if (label == "Hald_ControlKnobs_font3")
        return translatedEntry (programName (v));
    return std::nullopt;
}

// Each entry pairs a value label name with its inclusive minimum and maximum.
const std::array<StepRange, 27>& valueLabelRanges()
{
    static const std::array<StepRange, 27> ranges { {
        { "Hald_Keyboard_font", 0, 16 },      { "Hald_Keyboard_font2", 1, 16 },
        { "Hald_Xknob_font", 0, 2 },          { "Hald_Xknob_font2", 0, 16 },
        { "Hald_Xknob_font3", 0, 127 },       { "Hald_Knob_font", 1, 8 },
        { "Hald_Knob_font2", 0, 16 },         { "Hald_Knob_font3", 0, 127 },
        { "Hald_Transport_font", 3, 5 },      { "Hald_Transport_font2", 1, 6 },
        { "Hald_Transport_font3", 0, 127 },   { "Hald_Transport_font4", 0, 16 },
        { "Hald_ControlKnobs_font", 0, 1 },   { "Hald_ControlKnobs_font2", 1, 8 },
        { "Hald_ControlKnobs_font3", 0, 127 }, { "Hald_ControlKnobs_font4", 0, 16 },
        { "Hald_Pad_font", 1, 8 },            { "Hald_Pad_font2", 0, 127 },
        { "Hald_Pad_font3", 0, 16 },          { "Hald_Sustain_font", 0, 127 },
        { "Hald_Sustain_font2", 0, 16 },      { "Hald_Expression_font", 0, 127 },
        { "Hald_Expression_font2", 0, 16 },   { "Hald_TouchSliders_font", 0, 128 },
        { "Hald_TouchSliders_font2", 0, 16 }, { "Hald_TouchSliders_font3", 0, 127 },
        { "Hald_TouchSliders_font4", 0, 16 },
    } };
    return ranges;
}

// Linear search over the 27 entries; an unknown name gives nullptr.
const StepRange* rangeOf (const juce::String& labelName)
{
    for (auto& r : valueLabelRanges())
        if (labelName == r.labelName)
            return &r;
    return nullptr;
}

juce::Range<int> sliderRange (Section section, int item)
{
    // The modes and selectors reach one below their lowest named value; every other
    // knob's range is its step range, except the key channel, which reaches 0.
    const auto* r = rangeOf (valueLabelName (section, item));
    // An item without a step range gets an empty range.
    if (r == nullptr)
        return {};
    // E.g. transport item 0 has step range 3..5, so its slider runs 2..5; pedal items keep their
    // step ranges unchanged.
    const bool oneBelow = (section == Section::xKnob && item == 0) || (section == Section::transport && item <= 1)
                          || (section == Section::controlButtons && item <= 1) || (section == Section::knob && item == 0)
                          || (section == Section::pad && item == 0) || (section == Section::keyboard && item == 1);
    return { oneBelow ? r->minimum - 1 : r->minimum, r->maximum };
}

// Gives the record byte index an item is stored in, given the current selectors and modes; nullopt
// for items with no single byte or with an invalid selector.
std::optional<int> recordByte (Section section, int item, const ItemContext& c)
{
    switch (section)
    {
        case Section::keyboard:
            return item == 0 ? scaleByte : keyboardChannelByte;
        case Section::xKnob:
        {
            if (item == 0)
                return std::nullopt; // mapped: 2 is stored as 5
            // X-knob mode 1 gives p = 0 and mode 2 gives p = 1; mode 0 gives p = -1 and is
            // rejected. E.g. mode 2, item 1 is byte 4 and item 2 is byte 3.
            const int p = c.xKnobMode == 2 ? 1 : c.xKnobMode - 1;
            if (p < 0 || p > 1)
                return std::nullopt;
            return item == 1 ? 2 + 2 * p : 1 + 2 * p;
        }
        case Section::knob:
            if (item == 0 || ! inItems (c.knobSelector, 8))
                return std::nullopt;
            // Two bytes per knob starting at 24: knob 3, item 1 is byte 29 and item 2 is byte 28.
            return item == 1 ? 25 + 2 * (c.knobSelector - 1) : 24 + 2 * (c.knobSelector - 1);
        case Section::transport:
            if (item == 0)
                return transportModeByte;
            if (item == 1 || ! inItems (c.transportSelector, 6))
                return std::nullopt;
            // Three bytes per transport button starting at 6; the third of each is
            // transportTypeByte. E.g. button 2, item 2 is byte 9 and item 3 is byte 10.
            return item == 2 ? 6 + 3 * (c.transportSelector - 1) : 7 + 3 * (c.transportSelector - 1);
        case Section::controlButtons:
        {
            if (item == 0)
                return controlModeByte;
            if (item == 1 || ! inItems (c.controlSelector, 8))
                return std::nullopt;
            // Four bytes per control button starting at 41: item 2 uses offset 0 in mode 1 and
            // offset 3 otherwise, item 3 and up use offset 1, and offset 2 is
            // controlButtonTypeByte.
            const int i = c.controlSelector - 1;
            if (item == 2)
                return c.controlMode == 1 ? 41 + 4 * i : 44 + 4 * i;
            return 42 + 4 * i;
        }
        case Section::pad:
        {
            if (item == 0 || ! inItems (c.padSelector, 8))
                return std::nullopt;
            const int i = c.padSelector - 1;
            // In controller view each pad has three bytes starting at 87, the third being
            // padTypeByte; otherwise item 1 is one byte per pad from 78 and item 2 is byte 86,
            // shared by all pads. E.g. pad 2, controller view, item 1 is byte 90.
            if (item == 1)
                return c.padControllerView ? 87 + 3 * i : 78 + i;
            return c.padControllerView ? 88 + 3 * i : 86;
        }
        case Section::sustain:
            // Sustain items 0 and 1 use bytes 111 and 112; expression's use 113 and 114.
            return 111 + item;
        case Section::expression:
            return 113 + item;
        case Section::touch:
            if (item == 0)
                return std::nullopt; // two bytes
            // Touch items 1..3 use bytes 117..119.
            return 116 + item;
    }
    // Reached only for a section value outside the listed enumerators.
    return std::nullopt;
}

std::optional<int> transportTypeByte (int selector)
{
    return inItems (selector, 6) ? std::optional<int> (8 + 3 * (selector - 1)) : std::nullopt;
}

std::optional<int> controlButtonTypeByte (int selector)
{
    return inItems (selector, 8) ? std::optional<int> (43 + 4 * (selector - 1)) : std::nullopt;
}

std::optional<int> padTypeByte (int selector)
{
    return inItems (selector, 8) ? std::optional<int> (89 + 3 * (selector - 1)) : std::nullopt;
}

// The knob shows mode 0..2 while the record stores mode 2 as 5; xKnobModeFromRecord undoes this,
// so 5 reads back as 2 and other bytes pass unchanged.
int xKnobModeToRecord (int knobValue) { return knobValue == 2 ? 5 : knobValue; }

int xKnobModeFromRecord (uint8_t byte)
{
    return byte == 5 ? 2 : (int) byte;
}

// Clamps to 0..128 and splits into high and low parts: 128 gives {1, 0}, 100 gives {0, 100}.
TouchStripBytes splitTouchStrip (int value)
{
    const int v = juce::jlimit (0, 128, value);
    return { (uint8_t) (v / 128), (uint8_t) (v % 128) };
}

// Inverse of splitTouchStrip: {1, 0} gives 128, and any combination above 128, such as a high byte
// of 2, clamps to 128.
int touchStripFromRecord (uint8_t high, uint8_t low)
{
    return juce::jlimit (0, 128, (int) low + 128 * (int) high);
}

// Bytes not set here keep the value HALDOR_SettingsRecord's default construction gives them.
HALDOR_SettingsRecord initialRecord()
{
    HALDOR_SettingsRecord r;
    r[xKnobModeByte] = 1;
    r[transportModeByte] = 3;
    r[6] = 1;
    r[7] = 1;
    r[controlModeByte] = 1;
    r[keyboardChannelByte] = 1;
    r[scaleByte] = 1;
    for (size_t i = 111; i <= 114; ++i)
        r[i] = 1;
    for (size_t i = 116; i <= 119; ++i)
        r[i] = 1;
    return r;
}

// Ranges wider than 126 steps respond to any vertical motion; narrower ones need the pointer more
// than 10 pixels past the anchor.
int dragDeadBand (const StepRange& range) { return range.maximum > 126 ? 0 : 10; }

// Only the leftmost twentieth of the page counts, using integer division: a 1050-wide page accepts
// x strictly between 0 and 52.
bool insideStepStrip (float x, int pageWidth)
{
    const int limit = pageWidth / 20;
    return x > 0.0f && x < (float) limit;
}

// Screen y grows downward, so dragging below the anchor lowers and above raises; at a range edge
// the result is none instead of a step past it. E.g. range 0..16, anchor 200: y 211 lowers, y 205
// does nothing.
Move dragMove (const StepRange& range, double value, float x, float y, int anchorY, int pageWidth)
{
    if (! insideStepStrip (x, pageWidth))
        return Move::none;
    const int d = dragDeadBand (range);
    if (y > (float) (anchorY + d))
        return value > range.minimum ? Move::lower : Move::none;
    if (y < (float) (anchorY - d))
        return value < range.maximum ? Move::raise : Move::none;
    return Move::none;
}

// Positive deltaY raises; zero or negative deltaY lowers while above the minimum; NaN is ignored.
Move wheelMove (const StepRange& range, double value, float x, float deltaY, int pageWidth)
{
    if (! insideStepStrip (x, pageWidth) || std::isnan (deltaY))
        return Move::none;
    if (deltaY > 0.0f)
        return value < range.maximum ? Move::raise : Move::none;
    return value > range.minimum ? Move::lower : Move::none;
}

// Positive deltaY moves the view up by scrollStep while viewY is at least 1; otherwise it moves
// down while the view's bottom is above the page height; NaN keeps the position.
int scrollTarget (float deltaY, int viewY, int viewHeight, int pageHeight)
{
    if (std::isnan (deltaY))
        return viewY;
    if (deltaY > 0.0f && viewY >= 1)
        return viewY - scrollStep;
    if (deltaY <= 0.0f && viewY + viewHeight < pageHeight)
        return viewY + scrollStep;
    return viewY;
}

// The background name and every section's combine name, gathered for the page's wheel handling.
const juce::StringArray& wheelScrollNames()
{
    static const juce::StringArray names { "Hald_to_bg", "Hald_Keyboard_combine", "Hald_XKnob_combine",
                                           "Hald_Knob_combine", "Hald_Transport_combine", "Hald_ControlKnobs_combine",
                                           "Hald_Pad_combine", "Hald_Sustain_combine", "Hald_Expression_combine",
                                           "Hald_TouchSliders_combine" };
    return names;
}

// Whole-name match: "Hald_", words of letters joined by underscores, then an optional "_font" with
// digits; "Hald_Pad_font3" matches, "Hald_Pad2" does not. The static regex is compiled once.
bool matchesNamePattern (const juce::String& componentName)
{
    static const std::regex pattern (R"(Hald_[a-zA-Z]+(_[a-zA-Z]+)*(_font\d*)?)", std::regex::ECMAScript);
    return std::regex_match (componentName.toStdString(), pattern);
}

// Maps every section's slider, value-label and combine names to its panel; sustain and expression
// names share the pedals panel.
const std::array<SelectionRow, 45>& selectionTable()
{
    using P = Panel;
    static const std::array<SelectionRow, 45> rows { {
        { "Hald_Keyboard", P::keyboard }, { "Hald_Keyboard_font", P::keyboard }, { "Hald_Keyboard_font2", P::keyboard },
        { "Hald_Keyboard_combine", P::keyboard },
        { "Hald_Xknob", P::xKnob }, { "Hald_Xknob_font", P::xKnob }, { "Hald_Xknob_font2", P::xKnob },
        { "Hald_Xknob_font3", P::xKnob }, { "Hald_XKnob_combine", P::xKnob },
        { "Hald_Knob", P::knob }, { "Hald_Knob_font", P::knob }, { "Hald_Knob_font2", P::knob },
        { "Hald_Knob_font3", P::knob }, { "Hald_Knob_combine", P::knob },
        { "Hald_Transport", P::transport }, { "Hald_Transport_font", P::transport },
        { "Hald_Transport_combine", P::transport }, { "Hald_Transport_font2", P::transport },
        { "Hald_Transport_font3", P::transport }, { "Hald_Transport_font4", P::transport },
        { "Hald_ControlKnobs", P::controlButtons }, { "Hald_ControlKnobs_font", P::controlButtons },
        { "Hald_ControlKnobs_font2", P::controlButtons }, { "Hald_ControlKnobs_font3", P::controlButtons },
        { "Hald_ControlKnobs_font4", P::controlButtons }, { "Hald_ControlKnobs_combine", P::controlButtons },
        { "Hald_Pad", P::pad }, { "Hald_Pad_font2", P::pad }, { "Hald_Pad_font", P::pad }, { "Hald_Pad_font3", P::pad },
        { "Hald_Pad_combine", P::pad },
        { "Hald_Sustain", P::pedals }, { "Hald_Sustain_font", P::pedals }, { "Hald_Sustain_font2", P::pedals },
        { "Hald_Sustain_combine", P::pedals },
        { "Hald_Expression", P::pedals }, { "Hald_Expression_font", P::pedals }, { "Hald_Expression_font2", P::pedals },
        { "Hald_Expression_combine", P::pedals },
        { "Hald_TouchSliders", P::touch }, { "Hald_TouchSliders_font", P::touch }, { "Hald_TouchSliders_font2", P::touch },
        { "Hald_TouchSliders_font3", P::touch }, { "Hald_TouchSliders_font4", P::touch },
        { "Hald_TouchSliders_combine", P::touch },
    } };
    return rows;
}

// A name passing the pattern but absent from the table still gives Panel::none.
Panel panelForName (const juce::String& componentName)
{
    if (! matchesNamePattern (componentName))
        return Panel::none;
    for (auto& row : selectionTable())
        if (componentName == row.name)
            return row.panel;
    return Panel::none;
}

// Uses the smaller ratio to the 1050 by 650 design size, so a 2100 by 650 page gets 1.0.
float fontScale (int pageWidth, int pageHeight)
{
    return juce::jmin ((float) pageWidth / 1050.0f, (float) pageHeight / 650.0f);
}

namespace
{
// Keeps font heights positive: at scale 0.25, 20 * 0.25 - 5 is 0, which becomes 0.1.
float limitedHeight (float h) { return juce::jlimit (0.1f, 10000.0f, h); }
} // namespace

float valueFontHeight (float s) { return limitedHeight (20.0f * s - 5.0f); }
float controlValueFontHeight (float s) { return limitedHeight (18.0f * s - 5.0f); }
float captionFontHeight (float s) { return limitedHeight (14.0f * s - 5.0f); }

// Accepts either the English key or its paired UTF-8 string and returns the translation of the
// English key; any other text is translated as given.
juce::String textToEnglish (const juce::String& text)
{
    struct Pair { const char* english; const char* chinese; };
    static const Pair pairs[] = {
        { "Global", "\xe8\xb7\x9f\xe9\x9a\x8f\xe5\x85\xa8\xe5\xb1\x80" },
        { "OFF", "\xe7\xa6\x81\xe7\x94\xa8" },
        { "ON", "\xe5\xbc\x80\xe5\x90\xaf" },
        { "Touch Allocation", "\xe8\xa7\xa6\xe5\x90\x8e\xe5\x88\x86\xe9\x85\x8d" },
        { "Program", "\xe9\x9f\xb3\xe8\x89\xb2" },
        { "Left Part", "\xe5\xb7\xa6\xe5\x88\x86\xe5\x8c\xba" },
        { "Right Part", "\xe5\x8f\xb3\xe5\x88\x86\xe5\x8c\xba" },
        { "ALL", "\xe5\x85\xa8\xe9\x83\xa8" },
        { "Internal", "\xe5\x86\x85\xe9\x83\xa8" },
    };
    for (auto& p : pairs)
        if (text == p.english || text == juce::String::fromUTF8 (p.chinese))
            return juce::translate (p.english);
    return juce::translate (text);
}
} // namespace HaldorRules
