#pragma once

#include <juce_core/juce_core.h>

// How the firmware upgrade recognises the keyboard: by the name of its MIDI input
// port, and among the HID devices by their product string or display name
// (manufacturer, one blank, product).
namespace Firmware
{
// The model that a MIDI input port's name belongs to ("Lumo Series", "KS4", ...,
// "Orvex", "Haldor"); empty for a port of no known keyboard. Case-sensitive.
juce::String upgradeModelForPort (const juce::String& portName);

// Which search asks: the switch into the bootloader, or the transfer that looks
// for the keyboard again once it runs its bootloader.
enum class Search
{
    bootloaderEntry,
    transfer
};

// True when a HID device with these strings is a keyboard (or its bootloader) for
// that search. Exact, case-sensitive comparisons.
bool isUpgradeCandidate (const juce::String& manufacturer, const juce::String& product, Search search);

// The USB product strings of the devices the transfer looks for: the product strings of
// its names, and of its display names the product after the maker's name. A device under
// the ids a firmware text names is taken only under one of these, so the udev rule
// (resources/udev/70-tonmesa-keyboards.rules) lets the user open HID devices with these
// product strings besides those of the maker's vendor id.
juce::StringArray transferProductNames();

// True when a HID device is the model's own keyboard running its firmware: the maker's
// vendor id with one of the model's product ids. The Lumo Series keyboards show no
// product id of their own: for them one of the maker's devices under a Lumo name.
bool isModelsKeyboard (const juce::String& modelText, uint16_t vendorId, uint16_t productId,
                       const juce::String& product);
} // namespace Firmware
