// Feeds arbitrary MIDI port names and identifiers to the port rules and to the firmware
// upgrade's choice of model by port name: each line of the input is one port,
// "name|identifier"; the lines are both the input and the output list.
#include "device/PortMatching.h"
#include "platform/WebClient.h"
#include "updates/FirmwareDevices.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace port_matching;
    juce::StringArray lines;
    lines.addLines (textFromBytes (data, size));

    juce::Array<MidiPortInfo> ports;
    juce::StringArray names;
    for (auto& line : lines)
    {
        MidiPortInfo p;
        p.name = line.upToFirstOccurrenceOf ("|", false, false);
        p.identifier = line.fromFirstOccurrenceOf ("|", false, false);
        ports.add (p);
        names.add (p.name);

        const auto model = modelForPortName (p.name);
        (void) model;
        (void) keyboardOfPort (p.name);
        (void) clientOfIdentifier (p.identifier);
        (void) isKnownInputPort (p.name);
        (void) isKnownOutputPort (p.name);
        (void) isLumoPortName (p.name);
        (void) orvexProductIdForPortName (p.name);
        (void) haldorProductIdForPortName (p.name);
        const auto upgradeModel = Firmware::upgradeModelForPort (p.name);
        check (upgradeModel.isEmpty()
               || juce::StringArray ({ "Lumo Series", "KS4", "KS6", "KS8", "KS8H", "MOTE", "MOTE+", "Orvex", "Haldor" })
                      .contains (upgradeModel));
        juce::String vendor, product;
        if (usbIdsFromIdentifier (p.identifier, vendor, product))
            check (vendor.isNotEmpty() && product.isNotEmpty());
    }

    const auto first = firstKnownInput (names);
    const auto last = lastKnownInput (names);
    const auto out = firstKnownOutput (names);
    check (first >= -1 && first < names.size() && last >= -1 && last < names.size());
    check (out >= -1 && out < names.size());
    // The program pairs the one input it opened with the whole output list; the first
    // eight lines as that input are enough (all of them would make each run quadratic).
    for (int i = 0; i < juce::jmin (8, ports.size()); ++i)
    {
        const auto paired = pairedOutput (ports.getReference (i), ports);
        check (paired >= -1 && paired < ports.size());
    }
    check (! portListsDiffer (names, names));
    return 0;
}
