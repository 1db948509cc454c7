#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

// The machine's MIDI ports as the program sees them. The program uses the
// JUCE/ALSA implementation; tests plug simulated keyboards into a fake.

struct MidiPortInfo
{
    juce::String name;
    juce::String identifier;
    int usbVendorId = -1;   // -1 when the port is not a USB device or the id is unknown
    int usbProductId = -1;
};

class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual juce::String getIdentifier() const = 0;
    virtual void start() = 0;
    // After stop() returns, the callback is never called again.
    virtual void stop() = 0;
};

class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual juce::String getIdentifier() const = 0;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
};

class MidiPortSystem
{
public:
    virtual ~MidiPortSystem() = default;
    virtual juce::Array<MidiPortInfo> getInputs() = 0;
    virtual juce::Array<MidiPortInfo> getOutputs() = 0;
    // Null when the port cannot be opened. The callback receives a null source.
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier,
                                                      juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;
};

std::unique_ptr<MidiPortSystem> createSystemMidiPorts();

// Names of a port list, in device order.
juce::StringArray portNames (const juce::Array<MidiPortInfo>& ports);

// The USB ids of a sound card as the kernel writes them: "/proc/asound/cardN/usbid"
// holds "vvvv:pppp", the USB device's sysfs folder "idVendor" and "idProduct" hold
// four hex digits each (a line break after them is allowed). False, and the ids
// untouched, for anything else.
namespace UsbIds
{
bool parseProcText (const juce::String& text, int& vendor, int& product);
bool parseSysfsTexts (const juce::String& vendorText, const juce::String& productText, int& vendor, int& product);
} // namespace UsbIds
