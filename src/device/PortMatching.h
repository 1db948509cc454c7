#pragma once

// Which MIDI ports belong to a keyboard, and which model a port name selects.
// Plain rules over names and identifiers; the port poll and the handshake of
// MainComponent call them. Names are compared whole and exactly: case, blanks
// and trailing blanks count.

#include "platform/MidiPorts.h"

#include <juce_core/juce_core.h>

namespace port_matching
{
// The names of the keyboards' MIDI input ports.
inline const juce::StringArray& knownInputPortNames()
{
    static const juce::StringArray names {
        "Plexa 49", "PLIANTO 49", "Vandrel QT49",
        "Plexa 25", "PLIANTO 25", "Vandrel QT25",
        "KS4", "KS6", "KS8", "KS8H", "KS4 MidiOut", "KS6 MidiOut", "KS8 MidiOut", "KS8H MidiOut",
        "Lumo ", "Lumo", "Lumo+", juce::String::fromUTF8 ("Lumo  \xe7\xab\xaf\xe5\x8f\xa3" "1"),
        "MOTE", "MOTE ", "MOTE+",
        "ORVXI", "Orvex 8", "Orvex 6", "Orvex 4", "Orvex 8H",
        "Orvex 8 MIDI In", "Orvex 6 MIDI In", "Orvex 4 MIDI In", "Orvex 8H MIDI In",
        "Haldor 8", "Haldor 6", "Haldor 8 IN1", "Haldor 6 IN1", "Haldor 8 OUT1", "Haldor 6 OUT1"
    };
    return names;
}

// The names of the keyboards' MIDI output ports.
inline const juce::StringArray& knownOutputPortNames()
{
    static const juce::StringArray names {
        "Plexa 49", "PLIANTO 49", "Vandrel QT49",
        "Plexa 25", "PLIANTO 25", "Vandrel QT25",
        "KS4", "KS6", "KS8", "KS8H", "KS4 MidiOut", "KS6 MidiOut", "KS8 MidiOut", "KS8H MidiOut",
        juce::String::fromUTF8 ("KS4 \xe7\xab\xaf\xe5\x8f\xa3" "1"), juce::String::fromUTF8 ("KS6 \xe7\xab\xaf\xe5\x8f\xa3" "1"),
        juce::String::fromUTF8 ("KS8 \xe7\xab\xaf\xe5\x8f\xa3" "1"), juce::String::fromUTF8 ("KS8H \xe7\xab\xaf\xe5\x8f\xa3" "1"),
        "Lumo ", "Lumo", "Lumo+", juce::String::fromUTF8 ("Lumo  \xe7\xab\xaf\xe5\x8f\xa3" "1"),
        "MOTE", "MOTE ", "MOTE+",
        "ORVXI", "Orvex 8", "Orvex 6", "Orvex 4", "Orvex 8H",
        "Orvex 8 MIDI Out", "Orvex 6 MIDI Out", "Orvex 4 MIDI Out", "Orvex 8H MIDI Out",
        "Haldor 8", "Haldor 6", "Haldor 8 IN1", "Haldor 6 IN1", "Haldor 8 OUT1", "Haldor 6 OUT1"
    };
    return names;
}

inline bool isKnownInputPort (const juce::String& name)  { return knownInputPortNames().contains (name, false); }
inline bool isKnownOutputPort (const juce::String& name) { return knownOutputPortNames().contains (name, false); }

// "Lumo ", "Lumo", "Lumo+" and "Lumo  端口1".
inline bool isLumoPortName (const juce::String& name)
{
    return name == "Lumo " || name == "Lumo" || name == "Lumo+"
        || name == juce::String::fromUTF8 ("Lumo  \xe7\xab\xaf\xe5\x8f\xa3" "1");
}

// The nine Orvex input names.
inline bool isOrvexInputPortName (const juce::String& name)
{
    static const juce::StringArray names { "ORVXI", "Orvex 8", "Orvex 6", "Orvex 4", "Orvex 8H",
                                           "Orvex 8 MIDI In", "Orvex 6 MIDI In", "Orvex 4 MIDI In", "Orvex 8H MIDI In" };
    return names.contains (name, false);
}

// The six Haldor input names.
inline bool isHaldorInputPortName (const juce::String& name)
{
    static const juce::StringArray names { "Haldor 8", "Haldor 6", "Haldor 8 IN1", "Haldor 6 IN1",
                                           "Haldor 8 OUT1", "Haldor 6 OUT1" };
    return names.contains (name, false);
}

// The start-up scan takes the first known input port, -1 when there is none.
inline int firstKnownInput (const juce::StringArray& names)
{
    for (int i = 0; i < names.size(); ++i)
        if (isKnownInputPort (names[i]))
            return i;
    return -1;
}

// The hot-plug scan takes the last known input port, -1 when there is none.
inline int lastKnownInput (const juce::StringArray& names)
{
    for (int i = names.size(); --i >= 0;)
        if (isKnownInputPort (names[i]))
            return i;
    return -1;
}

// The first known output port, -1 when there is none.
inline int firstKnownOutput (const juce::StringArray& names)
{
    for (int i = 0; i < names.size(); ++i)
        if (isKnownOutputPort (names[i]))
            return i;
    return -1;
}

// A port name without the suffix that tells its direction ("KS4 端口1" and
// "KS4 MidiOut" are both "KS4"; "Orvex 8 MIDI In" and "Orvex 8 MIDI Out" are
// both "Orvex 8"), with surrounding blanks removed.
inline juce::String keyboardOfPort (const juce::String& name)
{
    static const char* const suffixes[] = { " MidiOut", " MIDI In", " MIDI Out", " IN1", " OUT1",
                                            (" \xe7\xab\xaf\xe5\x8f\xa3" "1") };
    for (auto* s : suffixes)
    {
        auto suffix = juce::String::fromUTF8 (s);
        if (name.endsWith (suffix))
            return name.dropLastCharacters (suffix.length()).trim();
    }
    return name.trim();
}

// The ALSA client of a port ("24-0" is client 24), empty for identifiers of other forms.
inline juce::String clientOfIdentifier (const juce::String& identifier)
{
    auto client = identifier.upToFirstOccurrenceOf ("-", false, false);
    if (client.isEmpty() || client.length() == identifier.length() || ! client.containsOnly ("0123456789"))
        return {};
    return client;
}

// The known output port of the same keyboard as this input, -1 when that keyboard
// has none: a port of the same device (same ALSA client) first, then a port whose
// name names the same keyboard (and, when both carry USB ids, with the same ids).
// Another keyboard's output is never taken.
inline int pairedOutput (const MidiPortInfo& input, const juce::Array<MidiPortInfo>& outputs)
{
    if (input.name.isEmpty())
        return -1;

    auto client = clientOfIdentifier (input.identifier);
    if (client.isNotEmpty())
        for (int j = 0; j < outputs.size(); ++j)
            if (isKnownOutputPort (outputs[j].name) && clientOfIdentifier (outputs[j].identifier) == client)
                return j;

    auto keyboard = keyboardOfPort (input.name);
    for (int j = 0; j < outputs.size(); ++j)
    {
        auto& out = outputs.getReference (j);
        if (! isKnownOutputPort (out.name) || keyboardOfPort (out.name) != keyboard)
            continue;
        if (client.isNotEmpty() && clientOfIdentifier (out.identifier).isNotEmpty())
            continue; // both ports are ALSA ports of different devices
        bool idsKnown = input.usbVendorId >= 0 && out.usbVendorId >= 0;
        if (idsKnown && (input.usbVendorId != out.usbVendorId || input.usbProductId != out.usbProductId))
            continue;
        return j;
    }
    return -1;
}

// Two name lists differ when their sizes or the names at some index differ.
inline bool portListsDiffer (const juce::StringArray& a, const juce::StringArray& b)
{
    if (a.size() != b.size())
        return true;
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return true;
    return false;
}

// The model a port name selects: an item id of the model list (0 for none) and the
// family name it gives connectedModelName (empty when the name leaves it unchanged).
struct PortModel
{
    int modelId = 0;
    juce::String connectedModelName;
};

inline PortModel modelForPortName (const juce::String& name)
{
    struct Row { const char* names[3]; int id; const char* family; };
    static const Row rows[] = {
        { { "Plexa 49", "PLIANTO 49", "Vandrel QT49" }, 1, "Plexa 49" },
        { { "Plexa 25", "PLIANTO 25", "Vandrel QT25" }, 2, "Plexa 25" },
        { { "KS4", "KS4 MidiOut", nullptr }, 3, "KS4" },
        { { "KS6", "KS6 MidiOut", nullptr }, 4, "KS6" },
        { { "KS8", "KS8 MidiOut", nullptr }, 5, "KS8" },
        { { "KS8H", "KS8H MidiOut", nullptr }, 6, "KS8H" },
        { { "MOTE", "MOTE ", nullptr }, 8, "MOTE" },
        { { "MOTE+", nullptr, nullptr }, 9, "MOTE+" },
    };
    for (auto& row : rows)
        for (auto* n : row.names)
            if (n != nullptr && name == n)
                return { row.id, row.family };
    if (isOrvexInputPortName (name))
        return { 0, "Orvex" };
    if (isHaldorInputPortName (name))
        return { 11, "Haldor" };
    return {};
}

// Four lower-case hex digits of a USB id, empty when it is unknown.
inline juce::String usbIdText (int id)
{
    if (id < 0 || id > 0xffff)
        return {};
    return juce::String::toHexString (id).toLowerCase().paddedLeft ('0', 4);
}

// The USB ids carried by an identifier such as "\\?\usb#vid_2b66&pid_2b67#...":
// the four characters after the first "vid_" and after the first "pid_" (fewer at
// the end of the text). False when the identifier does not hold both markers.
inline bool usbIdsFromIdentifier (const juce::String& identifier, juce::String& vendor, juce::String& product)
{
    auto v = identifier.indexOf ("vid_");
    auto p = identifier.indexOf ("pid_");
    if (v < 0 || p < 0)
        return false;
    vendor = identifier.substring (v + 4, v + 8);
    product = identifier.substring (p + 4, p + 8);
    return true;
}

// The Orvex product id chosen by the port name when the port carries no USB ids. The
// Orvex 8H's port names it too: taken for an Orvex 4, it would be asked with the Orvex 4's
// model byte, which it does not answer.
inline juce::String orvexProductIdForPortName (const juce::String& name)
{
    if (name == "Orvex 6 MIDI In") return "2b66";
    if (name == "Orvex 8 MIDI In") return "2b67";
    if (name == "Orvex 8H MIDI In") return "2b49";
    return "2b65";
}

// The Haldor product id chosen by the port name; empty leaves the texts unchanged.
inline juce::String haldorProductIdForPortName (const juce::String& name)
{
    if (name == "Haldor 6 IN1") return "2b56";
    if (name == "Haldor 8 IN1") return "2b57";
    return {};
}

// The KSR page's scroll snap: the view position for a window width and scroll
// position, or -1 when the view stays where it is.
inline int ksrSnapPosition (int width, double position)
{
    struct Row { int minWidth, maxWidth; double threshold; int y; };
    static const Row rows[] = {
        { 1820, 1 << 30, 250, 280 }, { 0, 1050, 125, 160 },   { 1051, 1149, 135, 170 },
        { 1150, 1249, 155, 190 },    { 1250, 1349, 165, 200 }, { 1350, 1449, 185, 220 },
        { 1450, 1549, 205, 240 },    { 1550, 1649, 225, 260 }, { 1650, 1749, 245, 260 },
        { 1750, 1819, 260, 280 },
    };
    for (auto& r : rows)
        if (width >= r.minWidth && width <= r.maxWidth)
            return position > r.threshold ? r.y : -1;
    return -1;
}
} // namespace port_matching
