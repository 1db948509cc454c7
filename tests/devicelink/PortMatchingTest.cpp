/*
 * Tests the port-name rules that decide which MIDI inputs and outputs belong to supported
 * keyboards, and which output is paired with a chosen input. They also cover the model, USB ids
 * and product ids derived from names and identifiers, the comparison of port lists, a scroll snap
 * helper, and the MIDI monitor's line format. Each helper is a free function fed names, lists or
 * identifiers directly, so no MIDI device is needed.
 */
#include "device/MidiMonitorText.h"
#include "device/PortMatching.h"

#include <gtest/gtest.h>

using namespace port_matching;

namespace
{
// Built from explicit UTF-8 bytes so the non-ASCII suffix is the same whatever the source
// encoding. It begins with exactly one blank, which several cases below depend on.
const juce::String port1 = juce::String::fromUTF8 (" \xe7\xab\xaf\xe5\x8f\xa3" "1");

// Turns a braced list into the juce::Array that pairedOutput takes.
juce::Array<MidiPortInfo> portList (std::initializer_list<MidiPortInfo> ports)
{
    juce::Array<MidiPortInfo> result;
    for (auto& p : ports)
        result.add (p);
    return result;
}
}

TEST (PortMatching, NamesAreComparedWholeAndExactly)
{
    struct Case { juce::String name; bool input, output; };
    const Case cases[] = {
        { "KS4", true, true },
        { "KS4 MidiOut", true, true },
        { "KS4" + port1, false, true },
        { "ks4", false, false },
        { "KS4 ", false, false },
        { " KS4", false, false },
        { "Lumo", true, true },
        { "Lumo ", true, true },
        { "Lumo  ", false, false },
        { "Lumo" + port1, false, false },          // one blank only
        { "Lumo  " + port1.substring (1), true, true }, // "Lumo  端口1"
        { "MOTE ", true, true },
        { "MOTE  ", false, false },
        { "Orvex 8 MIDI In", true, false },
        { "Orvex 8 MIDI Out", false, true },
        { "Orvex 8", true, true },
        { "Haldor 8 OUT1", true, true },
        { "Haldor 6 IN1", true, true },
        { "Midi Through Port-0", false, false },
        { "", false, false },
    };
    // Matching is case- and blank-sensitive. KS4 rejects any leading or trailing blank. Lumo and
    // MOTE accept one trailing blank but not two. The suffixed KS4 name is an output only.
    for (auto& c : cases)
    {
        EXPECT_EQ (isKnownInputPort (c.name), c.input) << c.name;
        EXPECT_EQ (isKnownOutputPort (c.name), c.output) << c.name;
    }
    // The counts pin the size of both name tables, so any name added to or removed from a table
    // fails here.
    EXPECT_EQ (knownInputPortNames().size(), 36);
    EXPECT_EQ (knownOutputPortNames().size(), 40);
}

TEST (PortMatching, ScansPickTheirPorts)
{
    juce::StringArray inputs { "Other A", "KS4", "Other B", "KS4 MidiOut" };
    EXPECT_EQ (lastKnownInput (inputs), 3);   // the hot-plug scan: highest index
    EXPECT_EQ (firstKnownInput (inputs), 1);  // the start-up scan: first
    // Both a list without known names and an empty list give -1.
    EXPECT_EQ (lastKnownInput ({ "Other A", "Other B" }), -1);
    EXPECT_EQ (lastKnownInput ({}), -1);

    // The output scan accepts the suffixed KS4 name at index 1, which the input check above
    // rejects.
    EXPECT_EQ (firstKnownOutput ({ "Other", "KS4" + port1, "KS4" }), 1);
    EXPECT_EQ (firstKnownOutput ({ "Other", "Another" }), -1);
}

TEST (PortMatching, TheOutputIsTheChosenKeyboardsOwn)
{
    // Two keyboards: the input of the Plexa 49 never pairs with the KS6's output.
    auto outputs = portList ({ { "KS6" + port1, "20-1" }, { "Plexa 49", "21-1" }, { "Midi Through", "14-0" } });
    // Identifiers of the form "21-0" pair by the part before the dash: input 21-0 finds output
    // 21-1 at index 1, whatever the names say.
    EXPECT_EQ (pairedOutput ({ "Plexa 49", "21-0" }, outputs), 1);
    EXPECT_EQ (pairedOutput ({ "KS6", "20-0" }, outputs), 0);
    // Same client, whatever the names say.
    EXPECT_EQ (pairedOutput ({ "KS6 MidiOut", "20-0" }, outputs), 0);
    // A keyboard with no output of its own gets none.
    EXPECT_EQ (pairedOutput ({ "MOTE", "22-0" }, outputs), -1);
    EXPECT_EQ (pairedOutput ({}, outputs), -1);

    // Identifiers without a client: the names decide, with the USB ids when both carry them.
    auto named = portList ({ { "Orvex 8 MIDI Out", "out-a", 0x1234, 0x2b67 }, { "Orvex 8 MIDI Out", "out-b", 0x1234, 0x2b66 },
                             { "Haldor 8 IN1", "out-c" } });
    EXPECT_EQ (pairedOutput ({ "Orvex 8 MIDI In", "in-b", 0x1234, 0x2b66 }, named), 1);
    EXPECT_EQ (pairedOutput ({ "Orvex 8 MIDI In", "in-x" }, named), 0);
    // An input named "OUT1" pairs with an output named "IN1" of the same size; Haldor 6 finds no
    // Haldor 6 output and gets -1.
    EXPECT_EQ (pairedOutput ({ "Haldor 8 OUT1", "in-c" }, named), 2);
    EXPECT_EQ (pairedOutput ({ "Haldor 6 OUT1", "in-d" }, named), -1);
}

TEST (PortMatching, ModelByPortName)
{
    struct Case { juce::String name; int id; juce::String family; };
    const Case cases[] = {
        { "Vandrel QT49", 1, "Plexa 49" }, { "PLIANTO 25", 2, "Plexa 25" }, { "KS4 MidiOut", 3, "KS4" },
        { "KS6", 4, "KS6" }, { "KS8", 5, "KS8" }, { "KS8H MidiOut", 6, "KS8H" }, { "MOTE ", 8, "MOTE" },
        { "MOTE+", 9, "MOTE+" }, { "ORVXI", 0, "Orvex" }, { "Orvex 8H MIDI In", 0, "Orvex" },
        { "Haldor 8 OUT1", 11, "Haldor" }, { "Lumo", 0, "" }, { "Other", 0, "" }, { "", 0, "" },
    };
    for (auto& c : cases)
    {
        // Orvex names share id 0 with the family "Orvex". Lumo also gets id 0 but an empty family,
        // the same as unknown and empty names.
        auto m = modelForPortName (c.name);
        EXPECT_EQ (m.modelId, c.id) << c.name;
        EXPECT_EQ (m.connectedModelName, c.family) << c.name;
    }
}

TEST (PortMatching, UsbIdsAndProductTexts)
{
    juce::String v, p;
    // vid and pid are each the four characters after "vid_" and "pid_".
    ASSERT_TRUE (usbIdsFromIdentifier ("\\\\?\\usb#vid_1c75&pid_2b57&mi_00", v, p));
    EXPECT_EQ (v, "1c75");
    EXPECT_EQ (p, "2b57");
    // The pid still takes four characters even when they run into the "vid_" marker, and the vid
    // takes only what is left at the end. Both markers are needed: "vid_1234" alone fails.
    ASSERT_TRUE (usbIdsFromIdentifier ("pid_2b5vid_ab", v, p)); // fewer than four characters at the end
    EXPECT_EQ (v, "ab");
    EXPECT_EQ (p, "2b5v");
    EXPECT_FALSE (usbIdsFromIdentifier ("24-0", v, p));
    EXPECT_FALSE (usbIdsFromIdentifier ("vid_1234", v, p));

    // The text is padded to four lowercase hex digits, and a negative id gives an empty string.
    EXPECT_EQ (usbIdText (0x2b66), "2b66");
    EXPECT_EQ (usbIdText (0x0a), "000a");
    EXPECT_EQ (usbIdText (-1), "");

    EXPECT_EQ (orvexProductIdForPortName ("Orvex 6 MIDI In"), "2b66");
    EXPECT_EQ (orvexProductIdForPortName ("Orvex 8 MIDI In"), "2b67");
    EXPECT_EQ (orvexProductIdForPortName ("Orvex 8H MIDI In"), "2b49") << "not the Orvex 4's model byte";
    EXPECT_EQ (orvexProductIdForPortName ("Orvex 4 MIDI In"), "2b65");
    EXPECT_EQ (orvexProductIdForPortName ("ORVXI"), "2b65");
    // A name without a recognised size, such as "Orvex 8" with no suffix, falls back to the same
    // id as the Orvex 4.
    EXPECT_EQ (orvexProductIdForPortName ("Orvex 8"), "2b65");
    EXPECT_EQ (haldorProductIdForPortName ("Haldor 6 IN1"), "2b56");
    EXPECT_EQ (haldorProductIdForPortName ("Haldor 8 IN1"), "2b57");
    // Only input names ending in "IN1" give a Haldor product id; "OUT1" gives an empty string.
    EXPECT_EQ (haldorProductIdForPortName ("Haldor 8 OUT1"), "");
}

TEST (PortMatching, PortListsDiffer)
{
    // Lists are compared in order and string by string, so a reordering or a single trailing blank
    // counts as a difference.
    EXPECT_FALSE (portListsDiffer ({}, {}));
    EXPECT_FALSE (portListsDiffer ({ "A", "B" }, { "A", "B" }));
    EXPECT_TRUE (portListsDiffer ({ "A", "B" }, { "B", "A" }));
    EXPECT_TRUE (portListsDiffer ({ "A" }, { "A", "B" }));
    EXPECT_TRUE (portListsDiffer ({ "Lumo " }, { "Lumo" }));
}

TEST (PortMatching, KsrScrollSnap)
{
    EXPECT_EQ (ksrSnapPosition (1200, 160), 190);
    EXPECT_EQ (ksrSnapPosition (1200, 150), -1);
    // The snap only happens strictly above the threshold: 250 gives -1 and 251 snaps.
    EXPECT_EQ (ksrSnapPosition (1820, 250), -1);   // not above the threshold
    EXPECT_EQ (ksrSnapPosition (1820, 251), 280);
    EXPECT_EQ (ksrSnapPosition (1050, 126), 160);
    EXPECT_EQ (ksrSnapPosition (1800, 261), 280);
}

TEST (MidiMonitorText, Lines)
{
    struct Case { std::vector<uint8_t> bytes; double time; const char* line; };
    const Case cases[] = {
        { { 0x90, 0x3C, 0x64 }, 102.5, "00:00:02.500 -90 3c 64(KS8)" },
        { { 0xB0, 0x7B, 0x00 }, 110.0, "00:00:10.000 -::b0 7b 00(KS8)" },
        { { 0xF0, 0, 0, 0x5B, 2, 0, 0, 0, 0xF7 }, 165.25, "00:01:05.250 -f0 00 00 5b 02 00 00 00 f7(KS8)" },
        { { 0xB3, 0x78, 0x00 }, 100.0, "00:00:00.000 -::b3 78 00(KS8)" },
        { { 0xB0, 0x79, 0x00 }, 100.0, "00:00:00.000 -b0 79 00(KS8)" },
        { { 0xC0, 0x05 }, 100.0, "00:00:00.000 -c0 05(KS8)" },
        { { 0x90, 0x3C, 0x00 }, 100.0, "00:00:00.000 -90 3c 00(KS8)" },
        { { 0xFF }, 100.0, "00:00:00.000 -::ff(KS8)" },
        { { 0xF8 }, 100.0 + 25 * 3600 + 61.5, "01:01:01.500 -f8(KS8)" },
        { { 0xF8 }, 50.0, "00:00:00.000 -f8(KS8)" },   // no time stamp yet
    };
    for (auto& c : cases)
    {
        juce::MidiMessage m (c.bytes.data(), (int) c.bytes.size(), c.time);
        // Time is elapsed since the reference 100.0 in hh:mm:ss.mmm, then the bytes in lowercase
        // hex and the port name in brackets. Some messages, such as B0 7B, B3 78 and FF, get a
        // "::" mark that B0 79 does not. For example, 102.5 gives 00:00:02.500. An elapsed time of
        // 25 h 1 min 1.5 s shows as 01:01:01.500, so the hours wrap at 24, and a time before the
        // reference shows as zero.
        EXPECT_EQ (midi_monitor::line (m, 100.0, "KS8"), juce::String (c.line));
    }
    // A null message pointer with length 0 describes as an empty string.
    EXPECT_EQ (midi_monitor::describe (nullptr, 0), "");
}
