#pragma once

#include "FakeMidiPorts.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

struct KeyboardByteMap;

// A keyboard of one of the eight families on the fake MIDI ports. It answers the
// SysEx protocol from the settings it holds: identity, serial number and model name,
// data dumps on read, acknowledgements on write (with the Haldor's commit step), and
// velocity-curve data. Plug it in and out between the program's port polls.
//
// Like a real keyboard, it works on its own thread: the sending thread only hands a
// request over (as a real port's send returns once the bytes are on their way), and the
// keyboard's thread takes it, updates its settings and sends every answer to the program.
// What the keyboard holds (settings, counts, curve) is read once every request handed
// over before has been taken.
// A test that sends through the program pumps the message loop until the answer has
// arrived (or calls flush() first when it talks to the ports directly).
//
// It refuses every message that carries a data byte of 0x80 or more between its F0 and
// F7: such a message is taken over nowhere and gets no answer (messagesRefused() counts it).
//
// Settings. A family with a byte map keeps its settings by name, the way the keyboard
// itself knows them: a write block's data bytes go through the map into the named
// settings, and a dump is built from them (bytes the map does not name go out as 00).
// The map is the keyboard's own reading of the protocol, written from the byte map of
// the family's write block, and does not use the program's codec (src/device), so a
// road test that checks a setting checks the codec too. A family without a map keeps
// the data bytes of its last write raw, as they travelled, and dumps them unchanged.
//
// Adding a family's map: create tests/fakes/keyboards/<Family>KeyboardMap.cpp (the build
// picks up every .cpp file of that folder, nothing else to edit) holding
//
//     #include "fakes/keyboards/KeyboardByteMap.h"
//     namespace
//     {
//     const bool registered = registerKeyboardByteMap ({
//         { SimulatedKeyboard::Model::ks4, SimulatedKeyboard::Model::ks6 },  // the models
//         96,                                                                // data bytes
//         { { "keyboardChannel", 0 }, { "transport.play.number", 82 }, ... }  // name, position
//     });
//     }
//
// Positions count from the first data byte after the header of the write block (the same
// position in the dump). See tests/fakes/keyboards/MoteKeyboardMap.cpp.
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
        bool legacyFirmware = false;            // Orvex: answers a read with the old-firmware reply
        int writeAnswers = -1;                  // settings write blocks it answers: -1 all, n the first n
                                                // (a block it does not answer is still taken over)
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

    // Sends a message to the program's input at once, from the calling thread (time-stamped
    // now); false when the input is not open.
    bool sendToProgram (const std::vector<uint8_t>& bytes);
    bool sendToProgram (const juce::MidiMessage& message);
    // Waits until the keyboard's own thread has sent everything it queued (while it is
    // paused: until the request or answer under way is done).
    void flush();

    // A keyboard busy with something else (writing its memory, say): from pause() on, what
    // the program sends waits on the keyboard's thread, untaken and unanswered, until
    // resume(); then it is taken and answered in order, as if it had all arrived at once.
    // What the keyboard holds is read after resume().
    void pause();
    void resume();

    // The settings as the data bytes of the keyboard's dump; setting them is taking them
    // over as from a write (through the byte map where the family has one).
    std::vector<uint8_t> payload() const;
    void setPayload (std::vector<uint8_t> bytes);

    // Families with a byte map: the settings by the map's names. setting() of a name the
    // map does not have throws std::out_of_range.
    bool hasByteMap() const { return byteMap != nullptr; }
    int setting (const std::string& name) const;
    void setSetting (const std::string& name, int value);
    std::map<std::string, int> settings() const;
    // Plexa 25: the automatic power-off byte (block 01); with a byte map the keyboard
    // keeps it by the map's name once a block 01 has arrived.
    uint8_t powerOffByte = 0;
    uint8_t powerOffPayload() const;
    // Velocity curve: six points x0, y0, ..., or flat mode.
    std::array<int, 12> curvePoints { 0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31 };
    bool flatCurve = false;
    int flatLevel = 20;          // Orvex flat level (byte 36)
    uint8_t ksrFlatLevel = 0;    // KSR: byte 106 of the dump

    // Velocity-curve writes (the curve's own messages) taken and acknowledged: the curve
    // code goes into the map's curve setting, the points into curvePoints, the table as
    // it travelled (highest entry first) into curveTable.
    int curveWritesReceived() const;
    std::vector<uint8_t> curveTable() const;
    std::array<int, 12> storedCurvePoints() const;

    int readsReceived() const;
    int writesReceived() const;   // write blocks taken over (Haldor: after the commit)
    int messagesRefused() const;  // messages with a data byte of 0x80 or more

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
    // Takes a write block's data bytes over (through the byte map where there is one); stateLock held.
    void store (std::vector<uint8_t> bytes);
    // A velocity-curve write: taken and acknowledged; false for any other message.
    bool takeCurveWrite (const std::vector<uint8_t>& m);
    std::vector<uint8_t> storedPayload() const; // stateLock held
    uint8_t storedPowerOff() const;             // stateLock held
    // False once the keyboard has answered as many write blocks as its options allow.
    bool answersWrite();

    FakeMidiPorts& ports;
    const KeyboardByteMap* const byteMap;
    mutable std::mutex stateLock;
    std::vector<uint8_t> data;                   // without a byte map
    std::map<std::string, int> namedSettings;    // with a byte map
    std::vector<uint8_t> pendingHaldorWrite;
    int reads = 0, writes = 0, refused = 0, curveWrites = 0;
    int writeAnswersLeft = -1;
    std::vector<uint8_t> lastCurveTable;

    // Waits until the keyboard's thread has taken every request handed over so far.
    void waitForRequests() const;

    // The keyboard's own thread: requests to take and answers to send, in order.
    struct Job
    {
        std::vector<uint8_t> bytes;
        bool request = false;
    };
    std::thread thread;
    mutable std::mutex queueLock;
    mutable std::condition_variable queueChanged;
    std::deque<Job> queue;
    int requestsWaiting = 0;
    bool busy = false, stopping = false, paused = false;
};
