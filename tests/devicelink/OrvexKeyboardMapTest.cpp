// The simulated Orvex keeps its settings by name through its own byte map: every data byte
// of the 1036-byte write block has one name, a write lands in the named settings, the dump
// is built from them, and the acknowledgement comes from the keyboard's own thread.
#include "fakes/SimulatedKeyboard.h"
#include "fakes/keyboards/KeyboardByteMap.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The program's side of the ports: what the keyboard answers, and on which thread.
struct Listener final : juce::MidiInputCallback
{
    Listener (FakeMidiPorts& ports, SimulatedKeyboard& k) : keyboard (k)
    {
        input = ports.openInput (keyboard.device->inputIdentifier, this);
        input->start();
        output = ports.openOutput (keyboard.device->outputIdentifier);
    }

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
    {
        std::lock_guard<std::mutex> g (lock);
        answers.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        threads.push_back (std::this_thread::get_id());
    }

    std::vector<Bytes> ask (const Bytes& m)
    {
        output->sendMessageNow (juce::MidiMessage (m.data(), (int) m.size()));
        keyboard.flush();
        std::lock_guard<std::mutex> g (lock);
        return std::exchange (answers, {});
    }

    SimulatedKeyboard& keyboard;
    std::mutex lock;
    std::vector<Bytes> answers;
    std::vector<std::thread::id> threads;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
};

// An Orvex 8 write block: model byte 67, header 35 00 01 00 03 08, 1027 data bytes, F7.
Bytes orvex8Write()
{
    Bytes m { 0xF0, 0x67, 0x35, 0x00, 0x01, 0x00, 0x03, 0x08 };
    m.resize (1035, 0);
    m.push_back (0xF7);
    return m;
}

// Message byte of a setting, as the write block carries it.
struct Row { const char* name; int messageByte; };
const Row rows[] = {
    { "scene", 8 },
    { "modulation.channel", 9 },
    { "global.standby", 10 },
    { "keyboard.velocityCurve", 13 },
    { "keyboard.channel", 14 },
    { "keyboard.scaleMode", 16 },
    { "keyboard.aftertouch", 17 },
    { "unexplained10", 18 },
    { "modulation.number", 19 },
    { "arp.tempo.low", 22 },
    { "arp.tempo.high", 23 },
    { "arp.clock", 29 },
    { "pedal1.mode", 30 },
    { "pedal2.mode", 36 },
    { "pedal2.number", 37 },
    { "pedal3.programChannel", 47 },
    { "split.point", 50 },
    { "split.controlAssign", 51 },
    { "xband.high", 52 },
    { "xband.low", 53 },
    { "xband.channel", 54 },
    { "scene1.transport1.type", 55 },
    { "scene1.transport3.number", 62 },
    { "scene1.transport6.channel", 72 },
    { "scene1.knob1.number", 73 },
    { "scene1.knob2.number", 75 },
    { "scene1.fader1.number", 89 },
    { "scene1.fader8.channel", 104 },
    { "scene1.button1.number", 105 },
    { "scene1.button8.sound.low", 150 },
    { "scene1.button8.sixth", 152 },
    { "scene1.pad1.note", 153 },
    { "scene1.pad1.noteChannel", 154 },
    { "scene1.pad2.noteChannel", 160 },
    { "scene1.pad16.type", 248 },
    { "scene1.aftertouch.on", 249 },
    { "scene1.aftertouch.number", 250 },
    { "scene2.transport1.type", 251 },
    { "scene2.transport3.number", 258 },
    { "scene2.knob2.number", 271 },
    { "scene3.knob2.number", 467 },
    { "scene4.pad4.third", 761 },
    { "scene5.transport1.type", 839 },
    { "scene5.pad16.type", 1032 },
    { "scene5.aftertouch.number", 1034 },
};
} // namespace

TEST (OrvexKeyboardMap, NamesEveryDataByteOnceForTheFourSizes)
{
    const auto* map = findKeyboardByteMap (Model::orvex4);
    ASSERT_NE (map, nullptr);
    for (auto m : { Model::orvex6, Model::orvex8, Model::orvex8h })
        EXPECT_EQ (findKeyboardByteMap (m), map);
    EXPECT_EQ (map->payloadSize, 1027);
    std::set<int> positions;
    for (auto& s : map->settings)
        EXPECT_TRUE (positions.insert (s.position).second) << s.name << " shares its byte";
    EXPECT_EQ (positions.size(), 1027u);
}

// Each row's byte of a write lands in its name; the next dump carries it at the same place.
TEST (OrvexKeyboardMap, AWriteLandsInTheNamedSettingsAndComesBackInTheDump)
{
    FakeMidiPorts ports;
    SimulatedKeyboard keyboard (ports, Model::orvex8);
    keyboard.plug();
    Listener program (ports, keyboard);

    auto write = orvex8Write();
    int value = 1;
    for (auto& r : rows)
        write[(size_t) r.messageByte] = (uint8_t) (value++ % 128);
    auto answers = program.ask (write);
    ASSERT_EQ (answers, (std::vector<Bytes> { { 0xF0, 0x67, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7 } }));
    EXPECT_EQ (keyboard.writesReceived(), 1);
    value = 1;
    for (auto& r : rows)
        EXPECT_EQ (keyboard.setting (r.name), value++ % 128) << r.name;

    keyboard.setSetting ("scene2.knob2.number", 107);
    answers = program.ask ({ 0xF0, 0x67, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 });
    ASSERT_EQ (answers.size(), 1u);
    auto dump = write;
    dump[3] = 0x10;
    dump[4] = 0x00;
    dump[271] = 107;
    EXPECT_EQ (answers[0], dump);
    EXPECT_EQ (keyboard.readsReceived(), 1);
    {
        std::lock_guard<std::mutex> g (program.lock);
        for (auto id : program.threads)
            EXPECT_NE (id, std::this_thread::get_id()) << "answered on the sending thread";
    }
}

TEST (OrvexKeyboardMap, AnswersTheHandshakeOfAnOrvex8)
{
    FakeMidiPorts ports;
    SimulatedKeyboard::Options options;
    options.usbVendorId = 0x1c75;
    options.usbProductId = 0x2b67;
    options.firmwareVersion = "1.0.4.0";
    options.serialNumber = "OX8";
    SimulatedKeyboard keyboard (ports, Model::orvex8, options);
    keyboard.plug();
    Listener program (ports, keyboard);

    EXPECT_EQ (program.ask ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }),
               (std::vector<Bytes> { { 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x02, 1, 0, 4, 0, 0xF7 } }));
    auto serial = program.ask ({ 0xF0, 0x67, 0x35, 0x00, 0x02, 0x00, 0x00, 0x00, 0xF7 });
    ASSERT_EQ (serial.size(), 1u);
    ASSERT_EQ (serial[0].size(), 41u);
    EXPECT_EQ (Bytes (serial[0].begin(), serial[0].begin() + 11),
               (Bytes { 0xF0, 0x67, 0x35, 0x10, 0x02, 0x00, 0x20, 0x00, 'O', 'X', '8' }));
    // Another size's model byte is not this keyboard's.
    EXPECT_TRUE (program.ask ({ 0xF0, 0x66, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 }).empty());
    EXPECT_EQ (keyboard.readsReceived(), 0);
}

// A write with a data byte of 0x80 or more is no message the keyboard can take: nothing is
// stored and nothing acknowledged; a write of the wrong length is not taken either.
TEST (OrvexKeyboardMap, RefusesBytesOf0x80OrMoreAndShortWrites)
{
    FakeMidiPorts ports;
    SimulatedKeyboard keyboard (ports, Model::orvex8);
    keyboard.plug();
    Listener program (ports, keyboard);

    struct Case { int messageByte; uint8_t value; };
    for (auto c : { Case { 8, 0xFF }, Case { 75, 0x80 }, Case { 1034, 0xF7 } })
    {
        auto write = orvex8Write();
        write[14] = 5; // keyboard channel
        write[(size_t) c.messageByte] = c.value;
        EXPECT_TRUE (program.ask (write).empty()) << c.messageByte;
    }
    EXPECT_EQ (keyboard.messagesRefused(), 3);

    auto shortWrite = orvex8Write();
    shortWrite[14] = 5;
    shortWrite.erase (shortWrite.end() - 2);
    EXPECT_TRUE (program.ask (shortWrite).empty());
    EXPECT_EQ (keyboard.writesReceived(), 0);
    EXPECT_EQ (keyboard.setting ("keyboard.channel"), 0);
    EXPECT_EQ (keyboard.setting ("scene1.knob2.number"), 0);
}
