/*
 * Recognises the keyboards for the firmware upgrade by exact string comparisons. A MIDI port name
 * is mapped to a model text, and a model text together with USB vendor and product ids tells
 * whether a HID device is that model's keyboard. A single candidate table drives both the HID
 * search and the list of product strings the transfer looks for. Each row says, separately for the
 * switch into the bootloader and for the later transfer, whether a device is matched by its
 * product string, by its display name or not at all. So one device may be found in one search and
 * ignored in the other.
 */
#include "FirmwareDevices.h"

#include <algorithm>

namespace Firmware
{
namespace
{
// How a candidate's name is compared with a HID device: none leaves the row out of that search,
// product compares the name with the product string alone, and displayName compares it with
// manufacturer, one blank and product.
enum class By
{
    none,
    product,
    displayName
};

// One table row: entry applies when the search is Search::bootloaderEntry, and transfer applies
// when it is Search::transfer.
struct Candidate
{
    const char* name;
    By entry, transfer;
};

// Every name under which a keyboard or its bootloader shows up among the HID devices.
constexpr Candidate candidates[] = {
    { "Vandrel Vandrel QT25", By::displayName, By::product },
    { "Vandrel Vandrel QT49", By::displayName, By::none },
    { "PLIANTO 49", By::product, By::product },
    { "Plexa 49", By::product, By::product },
    { "Pelxa 49", By::product, By::none },
    { "Plexa 25", By::product, By::product },
    { "KS8H", By::product, By::product },
    { "KS4", By::product, By::none },
    { "KS8", By::product, By::product },
    { "KS6", By::product, By::product },
    { "ZORVANKA bootloader", By::displayName, By::displayName },
    { "ZORVANKA DFU Device", By::product, By::product },
    { "ZORVANKA KS4", By::displayName, By::displayName },
    { "ZORVANKA KS6", By::displayName, By::displayName },
    { "ZORVANKA KS8", By::displayName, By::displayName },
    { "ZORVANKA KS8H", By::displayName, By::displayName },
    { "ZORVANKA Pelxa 49", By::product, By::displayName },
    { "Lumo+", By::product, By::product },
    { "Lumo", By::product, By::product },
    { "Lumo ", By::product, By::product },
    { "LUMO SERIES DFU", By::product, By::product },
    { "MOTE DFU", By::product, By::product },
    { "MOTE", By::product, By::product },
    { "MOTE ", By::product, By::product },
    { "MOTE+", By::product, By::product },
    { "Orvex 8H", By::product, By::product },
    { "Orvex 4", By::product, By::product },
    { "Orvex 6", By::product, By::product },
    { "Orvex 8", By::product, By::product },
    { "TRV89 Update", By::product, By::product },
    { "ZORVANKA ORVX Update", By::product, By::product },
    { "bootloader", By::product, By::product },
    { "ORVX Update", By::product, By::product },
    { "ORVXI", By::product, By::product },
    { "Haldor 8", By::product, By::product },
    { "Haldor 6", By::product, By::product },
    { "Haldor DFU", By::product, By::product },
};

// Compares with each name in turn, case-sensitively and with no trimming, so a name with a
// trailing blank is a name of its own; an empty list gives false.
bool isOneOf (const juce::String& s, std::initializer_list<const char*> names)
{
    for (auto* n : names)
        if (s == n)
            return true;
    return false;
}
} // namespace

// The checks run in order and the first match wins. The first family also matches any port whose
// name merely contains its name followed by two blanks. The four series names also match with "
// MidiOut" appended, and that suffix maps to the bare name.
juce::String upgradeModelForPort (const juce::String& portName)
{
    if (isOneOf (portName, { "Lumo", "Lumo ", "Lumo+" }) || portName.contains ("Lumo  "))
        return "Lumo Series";
    for (auto* ks : { "KS4", "KS6", "KS8", "KS8H" })
        if (portName == ks || portName == juce::String (ks) + " MidiOut")
            return ks;
    if (isOneOf (portName, { "MOTE", "MOTE " }))
        return "MOTE";
    if (portName == "MOTE+")
        return "MOTE+";
    if (isOneOf (portName, { "ORVXI", "Orvex 8", "Orvex 6", "Orvex 4", "Orvex 8H", "Orvex 8 MIDI In",
                             "Orvex 6 MIDI In", "Orvex 4 MIDI In", "Orvex 8H MIDI In" }))
        return "Orvex";
    if (isOneOf (portName, { "Haldor 8", "Haldor 6", "Haldor 8 IN1", "Haldor 6 IN1", "Haldor 8 OUT1", "Haldor 6 OUT1" }))
        return "Haldor";
    return {};
}

// Any other vendor id gives false whatever the model. Each model text then allows a fixed set of
// product ids, except the last family, which is decided by the product string because it shows no
// product id of its own. An unknown model text gives false.
bool isModelsKeyboard (const juce::String& modelText, uint16_t vendorId, uint16_t productId, const juce::String& product)
{
    constexpr uint16_t makersVendorId = 0x7E51;
    if (vendorId != makersVendorId)
        return false;
    auto oneOf = [productId] (std::initializer_list<uint16_t> ids)
    { return std::find (ids.begin(), ids.end(), productId) != ids.end(); };
    if (modelText == "Plexa 49")
        return oneOf ({ 0x2B05 });
    if (modelText == "Plexa 25")
        return oneOf ({ 0x2B08 });
    if (modelText == "KS4" || modelText == "KS6" || modelText == "KS8")
        return oneOf ({ 0x2B07 });
    if (modelText == "KS8H")
        return oneOf ({ 0x2B10 });
    if (modelText == "MOTE" || modelText == "MOTE ")
        return oneOf ({ 0x2B21 });
    if (modelText == "MOTE+")
        return oneOf ({ 0x2B23 });
    if (modelText == "Orvex")
        return oneOf ({ 0x2B65, 0x2B66, 0x2B67, 0x2B49 });
    if (modelText == "Haldor")
        return oneOf ({ 0x2B56, 0x2B57 });
    if (modelText == "Lumo Series")
        return isOneOf (product, { "Lumo", "Lumo ", "Lumo+" });
    return false;
}

// Each row adds at most one string, chosen by its transfer column: the name itself, or for a
// display name the part after its first blank, which drops the manufacturer. Rows marked none add
// nothing. A string named by several rows is kept once, at the place of its first row.
juce::StringArray transferProductNames()
{
    // The display names of the table are the maker's name, one blank and the product.
    juce::StringArray names;
    for (const auto& c : candidates)
    {
        if (c.transfer == By::product)
            names.addIfNotAlreadyThere (c.name);
        else if (c.transfer == By::displayName)
            names.addIfNotAlreadyThere (juce::String (c.name).fromFirstOccurrenceOf (" ", false, false));
    }
    return names;
}

// The display name is built once and every row is tried. The search chooses which column of the
// row counts, so a row marked none in that column never matches. Example: manufacturer "A" with
// product "B" gives "A B", which a displayName row matches only when its name is exactly "A B".
bool isUpgradeCandidate (const juce::String& manufacturer, const juce::String& product, Search search)
{
    const auto displayName = manufacturer + " " + product;
    for (const auto& c : candidates)
    {
        const auto by = search == Search::bootloaderEntry ? c.entry : c.transfer;
        if ((by == By::product && product == c.name) || (by == By::displayName && displayName == c.name))
            return true;
    }
    return false;
}
} // namespace Firmware
