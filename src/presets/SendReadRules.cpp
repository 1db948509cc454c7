/*
 * Decides, from a DeviceState snapshot, what must happen before a send to or a read from the
 * keyboard, as a Step. Checks run in a fixed order and the first match wins. It also maps the
 * model text, or failing that the input port's name, to the SysEx family a read uses.
 */
#include "SendReadRules.h"

namespace SendRead
{
namespace
{
bool orvexVersionGateApplies (const DeviceState& s)
{
    return s.outputOpen && s.modelText == "Orvex";
}
} // namespace

// Compares dot-separated numbers part by part, with a missing part reading as 0. "1.2" is lower
// than "1.10"; "1.0" and "1" are equal. An empty version is lower than any version with a nonzero
// part.
bool isVersionLower (const juce::String& a, const juce::String& b)
{
    juce::StringArray pa, pb;
    pa.addTokens (a, ".", {});
    pb.addTokens (b, ".", {});
    for (int i = 0; i < juce::jmax (pa.size(), pb.size()); ++i)
    {
        const auto x = pa[i].getLargeIntValue();
        const auto y = pb[i].getLargeIntValue();
        if (x != y)
            return x < y;
    }
    return false;
}

Step decideSend (const DeviceState& s)
{
    // Unlike decideRead, a send is held back for old firmware whoever started it.
    if (s.outputOpen && s.modelText == "Lumo Series" && isVersionLower (s.firmwareVersion, lumoMinimumFirmware))
        return Step::lumoFirmwareNotice;

    if (orvexVersionGateApplies (s))
    {
        // An unknown version means waiting for it, not a notice.
        if (s.firmwareVersion.isEmpty())
            return Step::waitForFirmwareVersion;
        if (isVersionLower (s.firmwareVersion, orvexMinimumFirmware))
            return Step::orvexFirmwareNotice;
    }

    // Asks only when the preset is both modified and its row selected.
    if (s.presetModified && s.presetRowSelected)
        return Step::askModifiedPreset;
    return Step::go;
}

Step decideRead (const DeviceState& s)
{
    // Only the automatic read after connecting is held back for an old Lumo Series
    // keyboard; the user's own read goes out.
    if (s.readNotifyState == 1 && s.outputOpen && s.modelText == "Lumo Series"
        && isVersionLower (s.firmwareVersion, lumoMinimumFirmware))
        return Step::lumoFirmwareNotice;

    if (orvexVersionGateApplies (s))
    {
        if (s.firmwareVersion.isEmpty())
            return Step::waitForFirmwareVersion;
        if (isVersionLower (s.firmwareVersion, orvexMinimumFirmware))
            return Step::orvexFirmwareNotice;
    }
    return Step::go;
}

bool isOrvexPortName (const juce::String& name)
{
    static const juce::StringArray names { "ORVXI",           "Orvex 8",         "Orvex 6",
                                           "Orvex 4",         "Orvex 8H",        "Orvex 8 MIDI In",
                                           "Orvex 6 MIDI In", "Orvex 4 MIDI In", "Orvex 8H MIDI In" };
    // Exact, case-sensitive match against the listed port names.
    return names.contains (name);
}

SysEx::Family readFamily (const juce::String& modelText, const juce::String& inputPortName)
{
    using SysEx::Family;
    const auto family = SysEx::familyOfModelText (modelText);
    // The listed families are returned as they are. haldor and none fall through to the port
    // check, so a port from that list makes the read use Family::orvex.
    switch (family)
    {
        case Family::plexa49:
        case Family::plexa25:
        case Family::ksr:
        case Family::mote:
        case Family::moteTwo:
        case Family::lumo:
        case Family::orvex:
            return family;
        case Family::haldor:
        case Family::none:
            break;
    }
    if (isOrvexPortName (inputPortName))
        return Family::orvex;
    return family;
}
} // namespace SendRead
