/*
 * Implements the KSR page's rules without touching any component: section names, value limits and
 * stepping, wheel and drag direction, the static table of 32 value controls, scale names, protocol
 * codes and layouts, font specs and the starting record. controls() is the one shared table.
 * controlForLabelName and sectionForName search it, and initialRecord writes into each of its
 * record bytes. Apart from that table, built once on first use, every function depends only on its
 * arguments, so the page may call them in any order.
 */
#include "KSR_ValueRules.h"

namespace KsrRules
{
// These strings are the component names the page gives a section's children, so they must match
// exactly; none returns the empty string.
const char* sectionName (Section section)
{
    switch (section)
    {
        case Section::keyboard:  return "key";
        case Section::xKnob:     return "X-Knob";
        case Section::pedals:    return "pedas";
        case Section::transport: return "transprot";
        case Section::knobs:     return "Knob";
        case Section::wheels:    return "Wheels";
        case Section::none:      break;
    }
    return "";
}

// Section names are tried first, then value label names through the table. For example,
// "Knob_chfont2" is no section name, but its table entry gives Section::knobs.
Section sectionForName (const juce::String& componentName)
{
    for (auto s : { Section::keyboard, Section::xKnob, Section::pedals, Section::transport, Section::knobs,
                    Section::wheels })
        if (componentName == sectionName (s))
            return s;
    if (auto* c = controlForLabelName (componentName))
        return c->section;
    return Section::none;
}

// Reached only for a value outside the enum, and gives an empty range with a step of 1.
KindLimits limits (Kind kind)
{
    switch (kind)
    {
        case Kind::keyboardChannel: return { 1, 16, 1, true };
        case Kind::scale:           return { 1, 17, 1, false };
        case Kind::channel:         return { 0, 16, 1, true };
        case Kind::number:          return { 0, 127, 4, false };
    }
    return { 0, 0, 1, false };
}

// For example, a number at 125 raised by 4 gives min(129, 127) = 127, and at 127 it stays. A
// channel at 2 lowered by 4 gives max(-2, 0) = 0. Raising never pulls a value that is already
// above the maximum back down.
int step (Kind kind, int value, Direction direction, int size)
{
    const auto l = limits (kind);
    if (direction == Direction::raise)
        return value < l.maximum ? juce::jmin (value + size, l.maximum) : value;
    return value > l.minimum ? juce::jmax (value - size, l.minimum) : value;
}

Direction wheelDirection (float deltaY)
{
    return deltaY > 0.0f ? Direction::raise : Direction::lower;
}

DragMove dragMove (float x, float y, int anchorY, int pageWidth, int deadBand)
{
    // The strip is pageWidth / 20 in whole numbers: a page width of 1400 gives 70, so only 0 < x <
    // 70 counts.
    const int strip = pageWidth / 20;
    if (! (x > 0.0f && x < (float) strip))
        return DragMove::none;
    // With anchor 300 and dead band 5, y = 294 raises, 295 to 305 do nothing, and 306 lowers.
    if (y < (float) (anchorY - deadBand))
        return DragMove::raise;
    if (y > (float) (anchorY + deadBand))
        return DragMove::lower;
    return DragMove::none;
}

const std::array<ControlInfo, numControls>& controls()
{
    using S = Section;
    // Each entry holds the label name, kind, record byte, section and drag dead band.
    // initialRecord writes bytes in this order.
    static const std::array<ControlInfo, numControls> table { {
        { "keyboard_slider_chfont", Kind::keyboardChannel, 1, S::keyboard, 5 },
        { "keyboard_sliderScale_font", Kind::scale, 2, S::keyboard, 5 },
        { "X_Knob_Numberfont", Kind::number, 32, S::xKnob, 0 },
        { "X_Knob_Channelfont", Kind::channel, 33, S::xKnob, 5 },
        { "Pedas_Numberfont", Kind::number, 160, S::pedals, 0 },
        { "Pedas_chfont", Kind::channel, 161, S::pedals, 5 },
        { "Pedas_Numberfont1", Kind::number, 164, S::pedals, 0 },
        { "Pedas_chfont1", Kind::channel, 165, S::pedals, 5 },
        { "Transport_Numberfont", Kind::number, 65, S::transport, 5 },
        { "Transport_chfont", Kind::channel, 67, S::transport, 5 },
        { "Transport_Numberfont1", Kind::number, 69, S::transport, 5 },
        { "Transport_chfont1", Kind::channel, 71, S::transport, 5 },
        { "Transport_Numberfont2", Kind::number, 73, S::transport, 5 },
        { "Transport_chfont2", Kind::channel, 75, S::transport, 5 },
        { "Transport_Numberfont3", Kind::number, 77, S::transport, 5 },
        { "Transport_chfont3", Kind::channel, 79, S::transport, 5 },
        { "Transport_Numberfont4", Kind::number, 81, S::transport, 5 },
        { "Transport_chfont4", Kind::channel, 83, S::transport, 5 },
        { "Transport_Numberfont5", Kind::number, 85, S::transport, 5 },
        { "Transport_chfont5", Kind::channel, 87, S::transport, 5 },
        { "Knob_Numberfont", Kind::number, 96, S::knobs, 5 },
        { "Knob_chfont", Kind::channel, 97, S::knobs, 5 },
        { "Knob_Numberfont1", Kind::number, 100, S::knobs, 5 },
        { "Knob_chfont1", Kind::channel, 101, S::knobs, 5 },
        { "Knob_Numberfont2", Kind::number, 104, S::knobs, 5 },
        { "Knob_chfont2", Kind::channel, 105, S::knobs, 5 },
        { "Knob_Numberfont3", Kind::number, 108, S::knobs, 5 },
        { "Knob_chfont3", Kind::channel, 109, S::knobs, 5 },
        { "Wheels_Numberfont", Kind::number, 129, S::wheels, 5 },
        { "Wheels_chfont", Kind::channel, 130, S::wheels, 5 },
        { "Wheels_Numberfont1", Kind::number, 133, S::wheels, 5 },
        { "Wheels_chfont1", Kind::channel, 134, S::wheels, 5 },
    } };
    return table;
}

const ControlInfo* controlForLabelName (const juce::String& labelName)
{
    for (auto& c : controls())
        if (labelName == c.labelName)
            return &c;
    return nullptr;
}

juce::String scaleName (int value)
{
    static const char* const names[] = { "OFF",        "China1",    "China2",      "Japan1", "Japan2",
                                         "Blues",      "Blues2",    "Bebop",       "Whole Tone",
                                         "Middle East", "Dorian",   "Lydian",      "Hungarian Minor",
                                         "Minor",      "Phrygian",  "HarMonic Minor", "Egypt" };
    // Value 1 maps to names[0] ("OFF") and 17 to names[16]; 0, 18 and beyond give an empty string.
    if (value >= 1 && value <= 17)
        return names[value - 1];
    return {};
}

juce::String valueText (Kind kind, int value)
{
    if (kind == Kind::scale)
    {
        const auto name = scaleName (value);
        // An empty name is returned as is and never passed to translate. Other kinds print the
        // plain decimal, so number 64 shows as "64".
        return name.isEmpty() ? juce::String() : juce::translate (name);
    }
    return juce::String (value);
}

// Codes 0 and 1 both choose Mackie. Any other code returns false and leaves protocol unchanged.
bool protocolForCode (int code, Protocol& protocol)
{
    switch (code)
    {
        case 0: case 1: protocol = Protocol::mackie; return true;
        case 2: protocol = Protocol::hui; return true;
        case 3: protocol = Protocol::cc; return true;
        default: return false;
    }
}

ProtocolLayout protocolLayout (Protocol protocol)
{
    // CC uses the tall layout with nothing shifted; Mackie and HUI both get the short layout's
    // flag and three page fractions.
    if (protocol == Protocol::cc)
        return { 0, 0.0f, 0.0f, 0.0f };
    return { 1, 0.334f, 0.006f, 0.32f };
}

FontSet fontSetForWidth (int pageWidth)
{
    // A width of 1350 gives the compact set and 1351 the large one.
    return pageWidth < 1351 ? FontSet::compact : FontSet::large;
}

FontSpec font (FontRole role, FontSet set)
{
    FontSpec f { 0.0f, false, false, 0.0f };
    switch (role)
    {
        case FontRole::stripAndCurveCaption: f = { 17.0f, false, true, 0.005f }; break;
        case FontRole::value:                f = { 26.0f, true, false, 0.0f }; break;
        case FontRole::scaleValue:           f = { 15.7f, true, false, 0.0f }; break;
        case FontRole::channelCaption:       f = { 14.5f, false, true, 0.02f }; break;
        case FontRole::numberCaption:        f = { 14.0f, false, true, 0.02f }; break;
        case FontRole::rangeEnd:             f = { 12.0f, false, false, 0.0f }; break;
        case FontRole::switchCaption:        f = { 14.5f, false, true, 0.01f }; break;
        case FontRole::groupCaption:         f = { 16.0f, false, true, 0.01f }; break;
        case FontRole::protocolPanel:        f = { 13.0f, false, true, 0.01f }; break;
        case FontRole::gateToggle:           f = { 14.4f, false, false, 0.0f }; break;
    }
    // Only the height changes for the compact set. For example, the value font drops from 26 to
    // 22, while bold, style and kerning stay.
    if (set == FontSet::compact)
        f.height -= 4.0f;
    return f;
}

// Switch bytes are set on, the protocol byte to CC, and then the loop writes 1 into each table
// byte. None of these byte numbers overlap, so the order of the writes does not change the result.
KSR_SettingsRecord initialRecord()
{
    KSR_SettingsRecord r;
    r[scaleModeByte] = switchOn;
    r[1] = 1;               // keyboard channel
    r[2] = 1;               // scale "OFF"
    r[velocityCurveByte] = 1;
    r[xKnobModeByte] = switchOn;
    r[protocolByte] = (uint8_t) Protocol::cc;
    for (int k = 0; k < 6; ++k)
        r[(size_t) transportToggleByte (k)] = switchOn;
    r[wheelModeByte] = switchOn;
    for (auto& c : controls())
        r[(size_t) c.recordByte] = 1;
    return r;
}
} // namespace KsrRules
