#pragma once

#include <juce_core/juce_core.h>

#include "device/SysExMessages.h"

// The decisions of the send and read commands, apart from any window: the firmware
// gates, the modified-preset question and the read request of each family.
namespace SendRead
{
// Lumo Series keyboards below this firmware cannot take a settings write.
inline constexpr const char* lumoMinimumFirmware = "0.1.0.7";
// Orvex keyboards below this firmware cannot take a settings write or read
// (1.0.3.x and older are refused; 1.0.4.0 and 1.0.10.0 pass).
inline constexpr const char* orvexMinimumFirmware = "1.0.4";

// Compares dotted version texts part by part from the left as integers, a missing
// part counting as 0: true when a is lower than b.
bool isVersionLower (const juce::String& a, const juce::String& b);

// What the commands look at when the button is clicked.
struct DeviceState
{
    juce::String modelText;          // the model selector's text
    bool outputOpen = false;
    juce::String firmwareVersion;    // empty until the keyboard's identity reply
    bool presetModified = false;     // the record differs from the loaded preset
    bool presetRowSelected = false;  // a row of the preset list is selected
    int readNotifyState = 0;         // 1: the automatic read after connecting
};

enum class Step
{
    lumoFirmwareNotice,      // firmware too old (OK, Cancel); nothing is sent
    orvexFirmwareNotice,     // firmware too old (OK); nothing is sent
    waitForFirmwareVersion,  // an Orvex keyboard that has not told its version yet
    askModifiedPreset,       // "Modified Preset": send only on the first button
    go                       // send the record / send the read request
};

Step decideSend (const DeviceState& state);
Step decideRead (const DeviceState& state);

// True for the names under which an Orvex keyboard's input port appears.
bool isOrvexPortName (const juce::String& portName);

// The family whose read request the read command sends: the model text's family,
// Orvex also when the input port is an Orvex port and no earlier family matched.
SysEx::Family readFamily (const juce::String& modelText, const juce::String& inputPortName);
} // namespace SendRead
