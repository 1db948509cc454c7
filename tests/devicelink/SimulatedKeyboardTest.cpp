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
    Program (FakeMidiPorts& ports, SimulatedKeyboard& k) : keyboard (k)
    {
        // The input is opened and started before the output exists, so the callback is already
        // running when the first request can go out.
        input = ports.openInput (keyboard.device->inputIdentifier, this);
        input->start();
        output = ports.openOutput (keyboard.device->outputIdentifier);
    }

    // This runs on the keyboard's thread. The lock guards answers against take() on the test
    // thread, and the recorded thread id lets tests prove the answer did not come on the sending
    // thread.
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
    {
        std::lock_guard<std::mutex> g (lock);
        answers.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        answeringThreads.push_back (std::this_thread::get_id());
    }

    std::vector<Bytes> take()
    {
        std::lock_guard<std::mutex> g (lock);
        // std::exchange empties the list under the lock, so each answer is returned exactly once.
        return std::exchange (answers, {});
    }

    void send (const Bytes& m) { output->sendMessageNow (juce::MidiMessage (m.data(), (int) m.size())); }

    // Sends, waits until the keyboard's thread has answered, and returns the decoded
    // answers, in order.
    std::vector<SysEx::Reply> ask (const Bytes& m)
    {
        send (m);
        keyboard.flush();
        // One raw answer can decode into several replies; they are flattened here in arrival
        // order.
        std::vector<SysEx::Reply> replies;
        for (auto& a : take())
            for (auto& r : SysEx::decodeReply (a))
                replies.push_back (r);
        return replies;
    }

    SimulatedKeyboard& keyboard;
    std::mutex lock;
    std::vector<Bytes> answers;
    std::vector<std::thread::id> answeringThreads;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
};

// Gives each byte the value (i × 37 + 11) % 100 + 1, which always lies from 1 to 100, below 0x80,
// so it can travel in SysEx. Neighbours differ, so a byte landing at the wrong position shows up:
// i = 0 gives 12, i = 1 gives 49 and i = 3 gives 23.
template <typename Record>
void fillPattern (Record& r)
{
    for (size_t i = 0; i < r.bytes.size(); ++i)
        r.bytes[i] = (uint8_t) ((i * 37 + 11) % 100 + 1);
}

// Reads the keyboard's dump, going through the acceptance where the family has one.
SysEx::DataDump readDump (Program& program, Family family, const juce::String& productId)
{
    // When a read is answered with an AcceptReply, a block request is sent with the device byte
    // for the accepted family, and its replies are searched together with the first ones.
    auto replies = program.ask (SysEx::readRequest (family, productId));
    std::vector<SysEx::Reply> blocks;
    for (auto& r : replies)
        if (auto* accept = std::get_if<SysEx::AcceptReply> (&r.data))
            blocks = program.ask (SysEx::blockRequest (SysEx::signatureDeviceByte (accept->family)));
    replies.insert (replies.end(), blocks.begin(), blocks.end());
    // Returns the first dump of the asked family whose block is not 0x01; those are passed over.
    for (auto& r : replies)
        if (auto* dump = std::get_if<SysEx::DataDump> (&r.data))
            if (dump->family == family && dump->block != 0x01)
                return *dump;
    // ADD_FAILURE rather than an ASSERT, because the function has to return a value; the empty
    // dump then fails applyDump in the caller.
    ADD_FAILURE() << "no dump";
    return {};
}
} // namespace

// Extra carries the family-specific framing arguments, and the same ones are used for both
// framings, so only the record can make the blocks differ.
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
        written.bytes[20] = 1;   // CC: the channel byte goes out (MMC would send the command in its place)
        written.bytes[25] = 1;
    }
    // The framed block is kept as the reference for the final byte-for-byte comparison.
    auto block = SysEx::frameWriteBlock (written, extra...);
    // The acknowledgement's content is not checked here; writesReceived confirms that the write
    // was taken.
    program.ask (block);
    EXPECT_EQ (keyboard.writesReceived(), 1) << (int) model;

    auto dump = readDump (program, family, productId);
    Record read;
    // The KSR overload of applyDump needs an extra level out-argument.
    if constexpr (std::is_same_v<Record, KSR_SettingsRecord>)
    {
        int level = 0;
        ASSERT_TRUE (SysEx::applyDump (dump, read, level));
    }
    else
    {
        ASSERT_TRUE (SysEx::applyDump (dump, read)) << (int) model;
    }
    // Framed blocks are compared rather than records, so any byte the keyboard lost or moved makes
    // the blocks differ.
    EXPECT_EQ (SysEx::frameWriteBlock (read, extra...), block) << (int) model;
}

TEST (SimulatedKeyboard, WriteThenReadGivesTheSameBlock)
{
    // Every family here is read with an empty product id.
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
        // The same product id, "2b66", is used to choose the model byte here and for the read
        // below, so the keyboard takes both as its own.
        auto block = SysEx::frameWriteBlock (written, SysEx::orvexModelByte ("2b66"));
        auto replies = program.ask (block);
        ASSERT_EQ (replies.size(), 1u);
        // The acknowledgement of the Orvex write decodes as pattern 25.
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
        // The write alone only gets an echo: writesReceived stays 0 until the commit below.
        auto replies = program.ask (block);
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_TRUE (std::holds_alternative<SysEx::HaldorWriteEcho> (replies[0].data));
        EXPECT_EQ (keyboard.writesReceived(), 0);
        replies = program.ask (SysEx::haldorCommitRequest (2));
        ASSERT_EQ (replies.size(), 1u);
        // Only after the commit is there an acknowledgement, decoded as pattern 32, and the write
        // counted.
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
        // Every case builds fresh ports and a fresh keyboard, so no state from an earlier request
        // carries over.
        FakeMidiPorts ports;
        SimulatedKeyboard keyboard (ports, c.model);
        keyboard.plug();
        Program program (ports, keyboard);
        auto replies = program.ask (c.request);
        ASSERT_FALSE (replies.empty()) << (int) c.model << " pattern " << c.pattern;
        // Only the first decoded reply's pattern is checked; any further replies are ignored.
        EXPECT_EQ (replies.front().pattern, c.pattern) << (int) c.model;
    }
}

TEST (SimulatedKeyboard, CurvesFlatModeAndOldFirmware)
{
    FakeMidiPorts ports;
    SimulatedKeyboard::Options old;
    old.legacyFirmware = true;
    // legacyFirmware is fixed at construction. flatCurve and flatLevel are public fields, set
    // after plug but before any request arrives.
    SimulatedKeyboard orvex (ports, Model::orvex4, old);
    orvex.plug();
    orvex.flatCurve = true;
    orvex.flatLevel = 20;
    Program program (ports, orvex);

    auto replies = program.ask ({ 0xF0, 0x65, 0x35, 0, 3, 0, 0, 0, 0xF7 });
    ASSERT_EQ (replies.size(), 1u);
    auto& curve = std::get<SysEx::VelocityCurveReply> (replies[0].data);
    // With the flat curve on, the curve answer equals the flat points for level 20.
    EXPECT_EQ (SysEx::curvePoints (curve, 0), SysEx::flatCurvePoints (20));

    replies = program.ask (SysEx::orvexReadRequest (0x65));
    ASSERT_EQ (replies.size(), 1u);
    // The old firmware answers a settings read with a LegacyFirmwareReply instead of a dump.
    EXPECT_TRUE (std::holds_alternative<SysEx::LegacyFirmwareReply> (replies[0].data));
}

TEST (SimulatedKeyboard, AnswersFromItsOwnThread)
{
    FakeMidiPorts ports;
    SimulatedKeyboard::Options options;
    options.firmwareVersion = "0.1.0.7";
    SimulatedKeyboard keyboard (ports, Model::ks6, options);
    keyboard.plug();
    Program program (ports, keyboard);
    // Uses send, flush and take instead of ask, so the raw answer bytes and the thread ids stay
    // visible.
    program.send (SysEx::identityRequest());
    keyboard.flush();
    auto answers = program.take();
    ASSERT_EQ (answers.size(), 1u);
    auto replies = SysEx::decodeReply (answers[0]);
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (std::get<SysEx::IdentityReply> (replies[0].data).firmwareVersion, "0.1.0.7");
    {
        std::lock_guard<std::mutex> g (program.lock);
        ASSERT_EQ (program.answeringThreads.size(), 1u);
        EXPECT_NE (program.answeringThreads[0], std::this_thread::get_id()) << "not on the sending thread";
    }

    keyboard.unplug();
    // Once unplugged, the keyboard can no longer deliver messages, and sendToProgram reports
    // false.
    EXPECT_FALSE (keyboard.sendToProgram (SysEx::identityRequest()));
}

// A byte of 0x80 or more cannot travel inside a SysEx message: the keyboard takes such a
// write nowhere and does not acknowledge it.
TEST (SimulatedKeyboard, RefusesAWriteWithAByteOf0x80OrMore)
{
    // The MOTE write block: header, 96 data bytes, F7. Keyboard channel 3 at the first data
    // byte, the Play number at data byte 82.
    auto moteWrite = [] (uint8_t playNumber)
    {
        // The header is 8 bytes, the data occupies bytes 8 to 103, and F7 is byte 104.
        Bytes m { 0xF0, 0x21, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 };
        m.resize (8 + 96, 0);
        m[8] = 3;
        m[8 + 82] = playNumber;
        m.push_back (0xF7);
        return m;
    };
    FakeMidiPorts ports;
    SimulatedKeyboard keyboard (ports, Model::mote);
    keyboard.plug();
    Program program (ports, keyboard);

    EXPECT_TRUE (program.ask (moteWrite (0x80)).empty()) << "no acknowledgement";
    // Nothing of the refused write is stored, not even the valid channel byte 3.
    EXPECT_EQ (keyboard.writesReceived(), 0);
    EXPECT_EQ (keyboard.messagesRefused(), 1);
    EXPECT_EQ (keyboard.setting ("keyboardChannel"), 0) << "nothing taken over";
    EXPECT_EQ (keyboard.setting ("play.number"), 0);

    // The same write with 7F is acknowledged and taken over.
    auto replies = program.ask (moteWrite (0x7F));
    ASSERT_EQ (replies.size(), 1u);
    // 0x7F, the highest value below 0x80, is taken and acknowledged as pattern 7.
    EXPECT_EQ (replies[0].pattern, 7);
    EXPECT_EQ (keyboard.setting ("keyboardChannel"), 3);
    EXPECT_EQ (keyboard.setting ("play.number"), 127);

    // A family without a byte map refuses as well: a KSR write with FF in a data byte.
    SimulatedKeyboard ks6 (ports, Model::ks6);
    ks6.plug();
    Program ksProgram (ports, ks6);
    // The KSR header is 12 bytes long, so byte 20 is data byte 8.
    Bytes ksrWrite { 0xF0, 0, 0, 0x5B, 2, 0x51, 0x58, 1, 0, 1, 0x6D, 0 };
    ksrWrite.resize (12 + 96, 0);
    ksrWrite[20] = 0xFF;
    ksrWrite.push_back (0xF7);
    EXPECT_TRUE (ksProgram.ask (ksrWrite).empty());
    EXPECT_EQ (ks6.writesReceived(), 0);
    EXPECT_EQ (ks6.messagesRefused(), 1);
}

// The MOTE keeps its settings by name through its own byte map: a write's data bytes land
// in the named settings, the dump is built from them, and unused bytes go out as 00.
TEST (SimulatedKeyboard, MoteKeepsItsSettingsThroughItsByteMap)
{
    FakeMidiPorts ports;
    SimulatedKeyboard keyboard (ports, Model::mote);
    // The byte map is there before plug. It names 22 settings for 96 data bytes, so most bytes
    // have no name.
    ASSERT_TRUE (keyboard.hasByteMap());
    EXPECT_EQ (keyboard.settings().size(), 22u);
    keyboard.plug();
    Program program (ports, keyboard);

    Bytes write { 0xF0, 0x21, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 };
    write.resize (8 + 96, 0);
    write[8 + 0] = 9;     // keyboard channel
    // No setting holds this byte, so it is dropped, and the dump below carries 00 at that
    // position.
    write[8 + 5] = 0x55;  // an unused byte
    write[8 + 79] = 71;   // joystick Y number
    write[8 + 93] = 4;    // Record command: Record
    write.push_back (0xF7);
    ASSERT_EQ (program.ask (write).size(), 1u);
    EXPECT_EQ (keyboard.setting ("keyboardChannel"), 9);
    EXPECT_EQ (keyboard.setting ("joystick.y.number"), 71);
    EXPECT_EQ (keyboard.setting ("record.command"), 4);
    // Asking for a name the map does not hold throws std::out_of_range.
    EXPECT_THROW (keyboard.setting ("pad.1.note"), std::out_of_range);

    // setSetting changes the held state directly, and the dump carries the new value at data byte
    // 89.
    keyboard.setSetting ("stop.channel", 12);
    program.send ({ 0xF0, 0x21, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 });
    keyboard.flush();
    // The dump differs from the write header at bytes 3 and 4, where 10 01 replaces 00 02.
    Bytes dump { 0xF0, 0x21, 0x35, 0x10, 0x01, 0x00, 0x60, 0x00 };
    dump.resize (8 + 96, 0);
    dump[8 + 0] = 9;
    dump[8 + 79] = 71;
    dump[8 + 89] = 12;
    dump[8 + 93] = 4;
    dump.push_back (0xF7);
    EXPECT_EQ (program.take(), std::vector<Bytes> { dump });
}

// The Lumo keeps its 579 settings by name through its own byte map. The write block is
// F0 00 00 5B 02 00 43 04, 579 data bytes, F7; the acknowledgement F0 00 00 5B 02 00 00 00 F7;
// the dump F0 00 00 5B 01 00 43 04, 579 data bytes, F7.
TEST (SimulatedKeyboard, LumoKeepsItsSettingsThroughItsByteMap)
{
    struct Row { const char* name; int position; int value; };
    const Row rows[] = {
        { "fader1.cc", 0, 88 },
        { "fader2.channel", 7, 16 },
        { "vpot1.cc", 32, 7 },
        { "vpot4.cc", 44, 62 },
        { "jogWheel.min", 66, 5 },
        { "jogWheel.channel", 67, 3 },
        { "f1.type", 68, 2 },
        { "f1.param1", 69, 5 },
        { "f1.param3", 71, 3 },
        { "f1.param4", 72, 1 },
        { "f8.param5", 115, 9 },
        { "vpot1.switch.type", 116, 1 },
        { "solo1.param1", 165, 11 },
        { "mute1.param1", 171, 51 },
        { "solo2.type", 176, 1 },
        { "mute8.param5", 259, 4 },
        { "sel1.type", 260, 2 },
        { "function.param1", 309, 3 },
        { "sClear.param1", 351, 17 },
        { "channel.param1", 513, 114 },
        { "jogWheel.switch.param1", 519, 116 },
        { "cycle.param2", 526, 100 },
        { "fader1.touch.type", 530, 0 },
        { "fader3.touch.type", 542, 0x7F },
        { "fader3.touch.param4", 546, 127 },
        { "fader8.touch.param5", 577, 12 },
        { "globalChannel", 578, 16 },
    };

    FakeMidiPorts ports;
    SimulatedKeyboard keyboard (ports, Model::lumo);
    ASSERT_TRUE (keyboard.hasByteMap());
    // Here the map covers all 579 data bytes, unlike the MOTE map.
    EXPECT_EQ (keyboard.settings().size(), 579u) << "every data byte is a setting";
    keyboard.plug();
    Program program (ports, keyboard);

    Bytes write { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x00, 0x43, 0x04 };
    write.resize (8 + 579, 0);
    for (auto& r : rows)
        write[8 + (size_t) r.position] = (uint8_t) r.value;
    write.push_back (0xF7);

    program.send (write);
    keyboard.flush();
    // The acknowledgement repeats the write's command byte, 02, but carries no data.
    const Bytes acknowledgement { 0xF0, 0, 0, 0x5B, 0x02, 0, 0, 0, 0xF7 };
    EXPECT_EQ (program.take(), std::vector<Bytes> { acknowledgement });
    EXPECT_EQ (keyboard.writesReceived(), 1);
    for (auto& r : rows)
        EXPECT_EQ (keyboard.setting (r.name), r.value) << r.name;
    // A setting the write left at 00 reads as 0, because every byte of the write is taken over.
    EXPECT_EQ (keyboard.setting ("f2.param1"), 0) << "a byte the write left 00";
    // Names past the last fader or parameter are not in the map and throw.
    EXPECT_THROW (keyboard.setting ("fader9.cc"), std::out_of_range);
    EXPECT_THROW (keyboard.setting ("function.param6"), std::out_of_range);

    // The read answers with a dump of exactly the settings held, the touch's 7F included.
    keyboard.setSetting ("vpot8.max", 100);
    program.send ({ 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x00, 0x00, 0x00, 0xF7 });
    keyboard.flush();
    Bytes dump { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x00, 0x43, 0x04 };
    dump.resize (8 + 579, 0);
    for (auto& r : rows)
        dump[8 + (size_t) r.position] = (uint8_t) r.value;
    dump[8 + 61] = 100;
    dump.push_back (0xF7);
    {
        std::lock_guard<std::mutex> g (program.lock);
        // The thread ids are not cleared by take(), so the acknowledgement's and the dump's make
        // two.
        ASSERT_EQ (program.answeringThreads.size(), 2u);
        for (auto id : program.answeringThreads)
            EXPECT_NE (id, std::this_thread::get_id()) << "answers come from the keyboard's thread";
    }
    EXPECT_EQ (program.take(), std::vector<Bytes> { dump });
    EXPECT_EQ (keyboard.readsReceived(), 1);

    // A write with a byte of 0x80 or more (an unclamped program number 128) is taken nowhere.
    auto broken = write;
    broken[8 + 69] = 0x80;
    // Byte 0 changes to a legal 1, yet fader1.cc still reads 88 afterwards, so a refused write
    // leaves every setting untouched.
    broken[8 + 0] = 1;
    program.send (broken);
    keyboard.flush();
    EXPECT_TRUE (program.take().empty()) << "no acknowledgement";
    EXPECT_EQ (keyboard.messagesRefused(), 1);
    EXPECT_EQ (keyboard.writesReceived(), 1);
    EXPECT_EQ (keyboard.setting ("f1.param1"), 5);
    EXPECT_EQ (keyboard.setting ("fader1.cc"), 88);

    // A block one byte short is no write either.
    Bytes shortWrite (write.begin(), write.end() - 2);
    shortWrite.push_back (0xF7);
    program.send (shortWrite);
    keyboard.flush();
    EXPECT_TRUE (program.take().empty());
    EXPECT_EQ (keyboard.writesReceived(), 1);
}
