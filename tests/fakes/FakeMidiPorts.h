#pragma once

#include "platform/MidiPorts.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A MIDI port system for tests: devices are plugged and unplugged by the test;
// what the program sends is recorded and handed to the device's handler, and the
// device can send to the program from any thread.
class FakeMidiPorts final : public MidiPortSystem
{
public:
    struct Device
    {
        juce::String inputName, outputName;
        juce::String inputIdentifier, outputIdentifier;
        int usbVendorId = -1, usbProductId = -1;

        // Called on the sending thread for every message the program sends to this device.
        std::function<void (const juce::MidiMessage&)> onReceive;

        // Everything the program sent to this device.
        std::vector<juce::MidiMessage> received() const;
        void clearReceived();

        // Delivers a message to the program's open input callback, if the input
        // is open and started; returns false otherwise.
        bool sendToProgram (const juce::MidiMessage& message);

        bool inputOpen() const;
        bool outputOpen() const;

    private:
        friend class FakeMidiPorts;
        friend class FakeInput;
        friend class FakeOutput;
        mutable std::mutex lock;
        std::vector<juce::MidiMessage> sent;
        juce::MidiInputCallback* callback = nullptr; // set while the input is started
        bool inputIsOpen = false, outputIsOpen = false;
        bool plugged = true;
    };

    // Plugs a device in (appended to the port lists) and returns it.
    std::shared_ptr<Device> plug (const juce::String& inputName, const juce::String& outputName,
                                  int usbVendorId = -1, int usbProductId = -1);
    void unplug (const std::shared_ptr<Device>& device);

    juce::Array<MidiPortInfo> getInputs() override;
    juce::Array<MidiPortInfo> getOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

private:
    std::mutex lock;
    std::vector<std::shared_ptr<Device>> devices;
    int nextClient = 20;
};
