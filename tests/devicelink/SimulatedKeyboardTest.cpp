// The simulated keyboards speak the protocol the codec speaks: a record written with
// the codec's write block comes back unchanged in the keyboard's dump.
#include "device/SysExCodec.h"
#include "fakes/SimulatedKeyboard.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;
using SysEx::Family;

namespace
{
// The program's side of the ports: collects what the keyboard answers.
struct Program final : juce::MidiInputCallback
{
    Program (FakeMidiPorts& ports, SimulatedKeyboard& keyboard)
    {
        input = ports.openInput (keyboard.device->inputIdentifier, this);
        input->start();
        output = ports.openOutput (keyboard.device->outputIdentifier);
    }

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
    {
        std::lock_guard<std::mutex> g (lock);
        answers.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    std::vector<Bytes> take()
    {
        std::lock_guard<std::mutex> g (lock);
        return std::exchange (answers, {});
    }

    void send (const Bytes& m) { output->sendMessageNow (juce::MidiMessage (m.data(), (int) m.size())); }

    // Sends and returns the decoded answers, in order.
    std::vector<SysEx::Reply> ask (const Bytes& m)
    {
        send (m);
        std::vector<SysEx::Reply> replies;
        for (auto& a : take())
            for (auto& r : SysEx::decodeReply (a))
                replies.push_back (r);
        return replies;
    }

    std::mutex lock;
    std::vector<Bytes> answers;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
};

template <typename Record>
void fillPattern (Record& r)
{
    for (size_t i = 0; i < r.bytes.size(); ++i)
        r.bytes[i] = (uint8_t) ((i * 37 + 11) % 100 + 1);
}

// Reads the keyboard's dump, going through the acceptance where the family has one.
SysEx::DataDump readDump (Program& program, Family family, const juce::String& productId)
{
    auto replies = program.ask (SysEx::readRequest (family, productId));
    std::vector<SysEx::Reply> blocks;
    for (auto& r : replies)
        if (auto* accept = std::get_if<SysEx::AcceptReply> (&r.data))
            blocks = program.ask (SysEx::blockRequest (SysEx::signatureDeviceByte (accept->family)));
    replies.insert (replies.end(), blocks.begin(), blocks.end());
    for (auto& r : replies)
        if (auto* dump = std::get_if<SysEx::DataDump> (&r.data))
            if (dump->family == family && dump->block != 0x01)
                return *dump;
    ADD_FAILURE() << "no dump";
    return {};
}
} // namespace

template <typename Record, typename... Extra>
void roundTrip (Model model, Family family, const juce::String& productId, Extra... extra)
{
    FakeMidiPorts ports;
    SimulatedKeyboard keyboard (ports, model);
    keyboard.plug();
    Program program (ports, keyboard);

    Record written;
    fillPattern (written);
    // Selector bytes hold their defined values.
    if constexpr (std::is_same_v<Record, PX25_SettingsRecord>)
    {
        written.bytes[77] = 0;
        written.bytes[81] = 1;
        written.bytes[85] = 0;
    }
    if constexpr (std::is_same_v<Record, PX49_SettingsRecord>)
    {
        written.bytes[15] = 1;
        written.bytes[20] = 1;   // 2 would send r24, which comes back narrowed
        written.bytes[25] = 1;
    }
    auto block = SysEx::frameWriteBlock (written, extra...);
    program.send (block);
    EXPECT_EQ (keyboard.writesReceived(), 1) << (int) model;

    auto dump = readDump (program, family, productId);
    Record read;
    if constexpr (std::is_same_v<Record, KSR_SettingsRecord>)
    {
        int level = 0;
        ASSERT_TRUE (SysEx::applyDump (dump, read, level));
    }
    else
    {
        ASSERT_TRUE (SysEx::applyDump (dump, read)) << (int) model;
    }
    EXPECT_EQ (SysEx::frameWriteBlock (read, extra...), block) << (int) model;
}

TEST (SimulatedKeyboard, WriteThenReadGivesTheSameBlock)
{
    roundTrip<PX49_SettingsRecord> (Model::plexa49, Family::plexa49, {});
    roundTrip<PX25_SettingsRecord> (Model::plexa25, Family::plexa25, {});
    roundTrip<KSR_SettingsRecord> (Model::ks8h, Family::ksr, {});
    roundTrip<LumoSeries_SettingsRecord> (Model::lumo, Family::lumo, {});
    roundTrip<MOTE_SettingsRecord> (Model::mote, Family::mote, {});
    roundTrip<MOTETwo_SettingsRecord> (Model::moteTwo, Family::moteTwo, {});
}

TEST (SimulatedKeyboard, OrvexAndHaldorRoundTrips)
{
    {
        FakeMidiPorts ports;
        SimulatedKeyboard keyboard (ports, Model::orvex6);
        keyboard.plug();
        Program program (ports, keyboard);
        ORVX_SettingsRecord written;
        fillPattern (written);
        written.bytes[0] = 12;
        SysEx::prepareOrvexRecordForWrite (written);
        auto block = SysEx::frameWriteBlock (written, SysEx::orvexModelByte ("2b66"));
        auto replies = program.ask (block);
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (replies[0].pattern, 25);
        ORVX_SettingsRecord read;
        ASSERT_TRUE (SysEx::applyDump (readDump (program, Family::orvex, "2b66"), read));
        EXPECT_EQ (SysEx::frameWriteBlock (read, SysEx::orvexModelByte ("2b66")), block);
        // Another model byte is not this keyboard's.
        EXPECT_TRUE (program.ask (SysEx::orvexReadRequest (0x67)).empty());
    }
    {
        // The Haldor takes a write only with the commit that follows its echo.
        FakeMidiPorts ports;
        SimulatedKeyboard keyboard (ports, Model::haldor8);
        keyboard.plug();
        Program program (ports, keyboard);
        HALDOR_SettingsRecord written;
        fillPattern (written);
        auto block = SysEx::frameWriteBlock (written, SysEx::haldorModel ("2b57"));
        auto replies = program.ask (block);
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_TRUE (std::holds_alternative<SysEx::HaldorWriteEcho> (replies[0].data));
        EXPECT_EQ (keyboard.writesReceived(), 0);
        replies = program.ask (SysEx::haldorCommitRequest (2));
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (replies[0].pattern, 32);
        EXPECT_EQ (keyboard.writesReceived(), 1);
        HALDOR_SettingsRecord read;
        ASSERT_TRUE (SysEx::applyDump (readDump (program, Family::haldor, "2b57"), read));
        EXPECT_EQ (SysEx::frameWriteBlock (read, SysEx::haldorModel ("2b57")), block);
    }
}

TEST (SimulatedKeyboard, AnswersAndAcknowledgements)
{
    struct Case { Model model; Bytes request; int pattern; };
    const Case cases[] = {
        { Model::ks4, SysEx::identityRequest(), 9 },
        { Model::ks4, SysEx::serialNumberRequest (1), 14 },
        { Model::plexa49, SysEx::serialNumberRequest (3), 14 },
        { Model::orvex4, SysEx::orvexSerialNumberRequest (0x65), 24 },
        { Model::lumo, SysEx::modelNameQuery(), 13 },
        { Model::haldor6, SysEx::modelNameQuery(), 13 },
        { Model::ks6, SysEx::signatureReadRequest (1), 16 },
        { Model::plexa49, SysEx::signatureReadRequest (3), 15 },
        { Model::mote, SysEx::frameWriteBlock (MOTE_SettingsRecord {}), 7 },
        { Model::lumo, SysEx::frameWriteBlock (LumoSeries_SettingsRecord {}), 12 },
        { Model::ks6, SysEx::frameWriteBlock (KSR_SettingsRecord {}), 17 },
        { Model::plexa49, SysEx::frameWriteBlock (PX49_SettingsRecord {}), 18 },
        { Model::plexa25, SysEx::frameWriteBlock (PX25_SettingsRecord {}), 19 },
        { Model::plexa25, SysEx::framePowerOffBlock (PX25_SettingsRecord {}), 19 },
        // Velocity-curve requests.
        { Model::ks8, { 0xF0, 0, 0, 0x5B, 1, 5, 0xF7 }, 2 },
        { Model::plexa25, { 0xF0, 0, 0, 0x5B, 4, 0x51, 0x58, 1, 0, 0x25, 0x15, 0xF7 }, 3 },
        { Model::moteTwo, { 0xF0, 0x23, 0x35, 0, 3, 0, 0, 0, 0xF7 }, 4 },
        { Model::orvex8h, { 0xF0, 0x68, 0x35, 0, 3, 0, 0, 0, 0xF7 }, 28 },
        { Model::haldor6, { 0xF0, 1, 0, 1, 0, 4, 0, 0, 0xF7 }, 33 },
    };
    for (auto& c : cases)
    {
        FakeMidiPorts ports;
        SimulatedKeyboard keyboard (ports, c.model);
        keyboard.plug();
        Program program (ports, keyboard);
        auto replies = program.ask (c.request);
        ASSERT_FALSE (replies.empty()) << (int) c.model << " pattern " << c.pattern;
        EXPECT_EQ (replies.front().pattern, c.pattern) << (int) c.model;
    }
}

TEST (SimulatedKeyboard, CurvesFlatModeAndOldFirmware)
{
    FakeMidiPorts ports;
    SimulatedKeyboard::Options old;
    old.legacyFirmware = true;
    SimulatedKeyboard orvex (ports, Model::orvex4, old);
    orvex.plug();
    orvex.flatCurve = true;
    orvex.flatLevel = 20;
    Program program (ports, orvex);

    auto replies = program.ask ({ 0xF0, 0x65, 0x35, 0, 3, 0, 0, 0, 0xF7 });
    ASSERT_EQ (replies.size(), 1u);
    auto& curve = std::get<SysEx::VelocityCurveReply> (replies[0].data);
    EXPECT_EQ (SysEx::curvePoints (curve, 0), SysEx::flatCurvePoints (20));

    replies = program.ask (SysEx::orvexReadRequest (0x65));
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_TRUE (std::holds_alternative<SysEx::LegacyFirmwareReply> (replies[0].data));
}

TEST (SimulatedKeyboard, AnswersFromItsOwnThread)
{
    FakeMidiPorts ports;
    SimulatedKeyboard::Options own;
    own.answerOnOwnThread = true;
    own.firmwareVersion = "0.1.0.7";
    SimulatedKeyboard keyboard (ports, Model::ks6, own);
    keyboard.plug();
    Program program (ports, keyboard);
    program.send (SysEx::identityRequest());
    keyboard.flush();
    auto answers = program.take();
    ASSERT_EQ (answers.size(), 1u);
    auto replies = SysEx::decodeReply (answers[0]);
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (std::get<SysEx::IdentityReply> (replies[0].data).firmwareVersion, "0.1.0.7");

    keyboard.unplug();
    EXPECT_FALSE (keyboard.sendToProgram (SysEx::identityRequest()));
}
