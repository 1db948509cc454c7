#pragma once

#include "FakeMidiPorts.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

// A keyboard of one of the eight families on the fake MIDI ports. It answers the
// SysEx protocol from the settings it holds: identity, serial number and model name,
// data dumps on read, acknowledgements on write (with the Haldor's commit step), and
// velocity-curve data. Its settings are kept as they travel on the wire (the data bytes
// of a write block, which a dump carries back unchanged). Plug it in and out between
// the program's port polls.
class SimulatedKeyboard
{
public:
    enum class Model
    {
        plexa49, plexa25, ks4, ks6, ks8, ks8h, lumo, mote, moteTwo,
        orvex4, orvex6, orvex8, orvex8h, haldor6, haldor8
    };

    struct Options
    {
        juce::String inputName, outputName;     // empty: the family's usual names
        int usbVendorId = -1, usbProductId = -1; // -1: the port carries no USB ids
        juce::String firmwareVersion = "1.0.2.0";
        juce::String serialNumber = "SN20260001";
        juce::String modelName;                 // the model-name answer; empty: the family's
        bool answerOnOwnThread = false;         // otherwise answers on the sending thread
        bool legacyFirmware = false;            // Orvex: answers a read with the old-firmware reply
    };

    SimulatedKeyboard (FakeMidiPorts& ports, Model model);
    SimulatedKeyboard (FakeMidiPorts& ports, Model model, Options options);
    ~SimulatedKeyboard();

    void plug();
    void unplug();
    bool isPlugged() const { return device != nullptr; }

    // The usual port names of a model: { input, output }.
    static std::pair<juce::String, juce::String> portNamesOf (Model model);
    // Number of data bytes of the model's write block and dump.
    static int payloadSizeOf (Model model);

    // Every SysEx message the program sent, as complete bytes (F0 ... F7), oldest first.
    std::vector<std::vector<uint8_t>> receivedSysEx() const;
    std::vector<juce::MidiMessage> received() const;
    void clearReceived();

    // Sends a message to the program's input (time-stamped now); false when the input is not open.
    bool sendToProgram (const std::vector<uint8_t>& bytes);
    bool sendToProgram (const juce::MidiMessage& message);
    // Waits until the keyboard's own thread has sent everything it queued.
    void flush();

    // The settings as the keyboard holds them (the data bytes of its dump).
    std::vector<uint8_t> payload() const;
    void setPayload (std::vector<uint8_t> bytes);
    // Plexa 25: the automatic power-off byte (block 01).
    uint8_t powerOffByte = 0;
    // Velocity curve: six points x0, y0, ..., or flat mode.
    std::array<int, 12> curvePoints { 0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31 };
    bool flatCurve = false;
    int flatLevel = 20;          // Orvex flat level (byte 36)
    uint8_t ksrFlatLevel = 0;    // KSR: byte 106 of the dump

    int readsReceived() const;
    int writesReceived() const;   // write blocks taken over (Haldor: after the commit)

    const Model model;
    const Options options;
    std::shared_ptr<FakeMidiPorts::Device> device;

private:
    void receive (const juce::MidiMessage& message);
    void answer (std::vector<uint8_t> bytes);
    void answerRequest (const std::vector<uint8_t>& m);
    std::vector<uint8_t> dump() const;
    std::vector<uint8_t> curveReply() const;
    uint8_t modelByte() const;
    bool isOrvex() const;
    bool isHaldor() const;
    bool isKsr() const;

    FakeMidiPorts& ports;
    mutable std::mutex stateLock;
    std::vector<uint8_t> data;
    std::vector<uint8_t> pendingHaldorWrite;
    int reads = 0, writes = 0;

    // The keyboard's own sending thread.
    std::thread thread;
    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::vector<uint8_t>> queue;
    bool busy = false, stopping = false;
};
