#pragma once

#include <juce_core/juce_core.h>

// One USB HID device as the HID layer lists it.
struct HidDeviceInfo
{
    juce::String path;
    int vendorId = 0;
    int productId = 0;
    juce::String serialNumber;
    int releaseNumber = 0;
    juce::String manufacturer;
    juce::String product;
    int usagePage = 0;
    int usage = 0;
    int interfaceNumber = -1;
};

// Stand-in until the HID layer arrives: no devices.
inline juce::Array<HidDeviceInfo> enumerateHidDevices()
{
    return {};
}
