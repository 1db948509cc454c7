// Data dumps into settings records, per family.
#include "device/SysExCodec.h"

#include <gtest/gtest.h>

using namespace SysEx;

namespace
{
using Bytes = std::vector<uint8_t>;

// Each byte becomes 1 + (i × 37 + seed) mod 100, so every value lies in 1..100 and fits a 7-bit
// data byte. Records with seeds 0 and 5 differ at every index: at i = 1 they hold 38 and 43. An
// equality with the sent record therefore proves the byte was written, and an equality with the
// old one proves it was not.
template <typename Record>
Record patterned (int seed = 0)
{
    Record r;
    for (size_t i = 0; i < Record::size; ++i)
        r.bytes[i] = uint8_t (1 + (i * 37 + size_t (seed)) % 100);
    return r;
}

// The dump the keyboard would send for a write: same data, the reply's header bytes.
Bytes asDump (Bytes m, std::initializer_list<std::pair<size_t, uint8_t>> header)
{
    // Each pair overwrites one header byte. A framed write differs from the keyboard's reply only
    // there, for example 0x42 at byte 9 for the Plexa and KSR dumps.
    for (auto [i, v] : header)
        m[i] = v;
    return m;
}

// Takes the first decoded reply with the wanted pattern. If none matches, it records a non-fatal
// failure and hands back an empty DataDump, so the caller's applyDump still runs.
DataDump decodedDump (const Bytes& m, int pattern)
{
    for (auto& r : decodeReply (m))
        if (r.pattern == pattern)
            return std::get<DataDump> (r.data);
    ADD_FAILURE() << "no dump of pattern " << pattern;
    return {};
}
} // namespace

// Selector bytes 15, 20 and 25 are set to fixed values so the test knows which of their dependent
// bytes the dump carries. Bytes 18, 24 and 28 are then each expected in two record bytes.
TEST (DumpMaps, Plexa49)
{
    auto sent = patterned<PX49_SettingsRecord>();
    sent.bytes[15] = 1;
    sent.bytes[20] = 2;
    sent.bytes[25] = 1;
    sent.bytes[18] = 9;     // CC: the channel goes out and comes back into both r18 and r19
    sent.bytes[24] = 4;     // MMC: the command code goes out in m27 and comes back unchanged
    sent.bytes[28] = 2;
    // Byte 9 = 0x42 with the 47-byte framed write makes the message match pattern 22.
    const auto dumpMessage = asDump (frameWriteBlock (sent), { { 9, 0x42 } });

    auto got = patterned<PX49_SettingsRecord> (5);
    // Seed 5 differs from the sent pattern at every byte, so the snapshot shows which bytes the
    // dump left alone.
    const auto untouched = got;
    ASSERT_TRUE (applyDump (decodedDump (dumpMessage, 22), got));

    for (size_t i : { 0, 1, 2, 3, 4, 15, 16, 17, 20, 21, 22, 25, 26, 27, 30, 31, 35, 36, 45, 46, 47 })
        EXPECT_EQ (got.bytes[i], sent.bytes[i]) << i;
    EXPECT_EQ (got.bytes[18], 9);
    EXPECT_EQ (got.bytes[19], 9);
    EXPECT_EQ (got.bytes[23], 4);
    EXPECT_EQ (got.bytes[24], 4);
    EXPECT_EQ (got.bytes[28], 2);
    EXPECT_EQ (got.bytes[29], 2);
    // These indices are not carried by the dump and must keep their seed-5 values.
    for (size_t i : { 5, 14, 32, 37, 44, 48, 59 })
        EXPECT_EQ (got.bytes[i], untouched.bytes[i]) << i;

    // The shared channel/command byte is stored as it came, over the whole wire range
    // (the page shows a command code it does not know as "Stop").
    for (int v = 0; v < 128; ++v)
    {
        auto m = dumpMessage;
        // Wire byte 21 carries the shared byte. Every value from 0 to 127 must land unchanged in
        // both r18 and r19.
        m[21] = uint8_t (v);
        PX49_SettingsRecord r;
        ASSERT_TRUE (storePlexa49Dump (m.data(), m.size(), r));
        EXPECT_EQ (r.bytes[18], v);
        EXPECT_EQ (r.bytes[19], v) << v;
    }
}

// With selector 77 = 0 and selectors 81 and 85 = 1, bytes 82 and 86 are not taken from the dump,
// and byte 140 keeps its old value while 141 and 142 come from it.
TEST (DumpMaps, Plexa25)
{
    auto sent = patterned<PX25_SettingsRecord>();
    sent.bytes[77] = 0;
    sent.bytes[81] = 1;
    sent.bytes[85] = 1;
    const auto dumpMessage = asDump (frameWriteBlock (sent), { { 9, 0x42 } });
    auto got = patterned<PX25_SettingsRecord> (7);
    const auto untouched = got;
    ASSERT_TRUE (applyDump (decodedDump (dumpMessage, 21), got));
    for (size_t i = 0; i <= 109; ++i)
        if (i != 82 && i != 86) {  // chosen away by their selectors
            EXPECT_EQ (got.bytes[i], sent.bytes[i]) << i;
        }
    EXPECT_EQ (got.bytes[140], untouched.bytes[140]);
    EXPECT_EQ (got.bytes[141], sent.bytes[141]);
    EXPECT_EQ (got.bytes[142], sent.bytes[142]);
    EXPECT_EQ (got.bytes[82], untouched.bytes[82]);
    // Byte 120 travels only in block 01, so the main dump leaves it alone.
    EXPECT_EQ (got.bytes[120], untouched.bytes[120]);

    // A selector of 2 changes neither of its bytes.
    auto m = dumpMessage;
    // Wire byte 17 is the selector and byte 18 its value. With selector 2, the test expects
    // neither record byte 78 nor 140 to take the 99.
    m[17] = 2;
    m[18] = 99;
    auto r = untouched;
    ASSERT_TRUE (storePlexa25MainDump (m.data(), m.size(), r));
    EXPECT_EQ (r.bytes[78], untouched.bytes[78]);
    EXPECT_EQ (r.bytes[140], untouched.bytes[140]);

    // Block 01 stores the power-off setting alone.
    sent.bytes[120] = 4;
    // The power-off block is the 13-byte message that pattern 20 matches. The test checks that
    // every byte but 120 equals the snapshot.
    const auto block01 = asDump (framePowerOffBlock (sent), { { 9, 0x42 } });
    auto p = untouched;
    ASSERT_TRUE (applyDump (decodedDump (block01, 20), p));
    EXPECT_EQ (p.bytes[120], 4);
    p.bytes[120] = untouched.bytes[120];
    EXPECT_EQ (p.bytes, untouched.bytes);
}

// The KSR dump has six 6-byte transport groups starting at byte 36, each with its protocol at
// offset 3. Record byte 64 + 4k receives it. The level at byte 106 comes back through the out
// parameter, not the record.
TEST (DumpMaps, Ksr)
{
    auto sent = patterned<KSR_SettingsRecord>();
    const auto written = frameWriteBlock (sent);
    auto dumpMessage = asDump (written, { { 9, 0x42 } });
    // The transport groups carry protocols 1, 2, 3, 1, 2, 3; the level is 20.
    const uint8_t protocols[] = { 1, 2, 3, 1, 2, 3 };
    for (size_t k = 0; k < 6; ++k)
        dumpMessage[36 + 6 * k + 3] = protocols[k];
    dumpMessage[106] = 20;

    KSR_SettingsRecord got;
    int level = 0;
    // The third argument receives the dump's level, which is byte 106 = 20 here.
    ASSERT_TRUE (applyDump (decodedDump (dumpMessage, 23), got, level));
    EXPECT_EQ (level, 20);
    for (size_t i : { 0, 1, 2, 3, 32, 33, 34, 96, 97, 100, 101, 104, 105, 108, 109, 128, 129, 130, 132, 133, 134, 160, 161, 164, 165 })
        EXPECT_EQ (got.bytes[i], sent.bytes[i]) << i;
    for (size_t k = 0; k < 6; ++k)
    {
        EXPECT_EQ (got.bytes[64 + 4 * k], protocols[k]);
        EXPECT_EQ (got.bytes[65 + 4 * k], sent.bytes[65 + 4 * k]);
        EXPECT_EQ (got.bytes[66 + 4 * k], sent.bytes[66 + 4 * k]);
        EXPECT_EQ (got.bytes[67 + 4 * k], sent.bytes[67 + 4 * k]);
    }
    // `got` was default-constructed, and byte 5 is not in the dump, so it stays at its default of
    // 0.
    EXPECT_EQ (got.bytes[5], 0);    // not in the dump
    // r64 follows the first group; a following write sends it in all six.
    const auto again = frameWriteBlock (got);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ (again[36 + 6 * k + 3], 1);
}

// Byte 4 = 0x01 and byte 6 = 0x43 with the 587-byte write make pattern 11.
TEST (DumpMaps, Lumo)
{
    auto sent = patterned<LumoSeries_SettingsRecord>();
    const auto dumpMessage = asDump (frameWriteBlock (sent), { { 4, 0x01 }, { 6, 0x43 } });
    LumoSeries_SettingsRecord got;
    ASSERT_TRUE (applyDump (decodedDump (dumpMessage, 11), got));
    // The skipped indices are 530, 536 and so on up to 572, eight bytes six apart. Byte 530 is
    // checked on its own for 0x7F rather than the patterned 11.
    for (size_t i = 0; i < 579; ++i)
        if (! (i >= 530 && i <= 572 && (i - 530) % 6 == 0)) {
            EXPECT_EQ (got.bytes[i], sent.bytes[i]) << i;
        }
    EXPECT_EQ (got.bytes[530], 0x7F);      // the flags come back as sent
}

TEST (DumpMaps, MoteAndMoteTwo)
{
    const auto sent = patterned<MOTE_SettingsRecord>();
    const auto dumpMessage = asDump (frameWriteBlock (sent), { { 3, 0x10 }, { 4, 0x01 } });
    MOTE_SettingsRecord got;
    // The MOTE dump must copy the whole record byte for byte.
    ASSERT_TRUE (applyDump (decodedDump (dumpMessage, 6), got));
    EXPECT_EQ (got.bytes, sent.bytes);
    MOTETwo_SettingsRecord wrongFamily;
    // The message's byte 1 is 0x21, so the dump carries the MOTE family, and a MOTE+ record must
    // refuse it.
    EXPECT_FALSE (applyDump (decodedDump (dumpMessage, 6), wrongFamily));

    const auto sent2 = patterned<MOTETwo_SettingsRecord>();
    const auto dumpMessage2 = asDump (frameWriteBlock (sent2), { { 3, 0x10 }, { 4, 0x01 } });
    MOTETwo_SettingsRecord got2;
    ASSERT_TRUE (applyDump (decodedDump (dumpMessage2, 6), got2));
    EXPECT_EQ (got2.bytes, sent2.bytes);
}

// The second framing argument 0x66 sets the model byte. Starting both arrays at 0xAA shows which
// bytes the dump never wrote.
TEST (DumpMaps, OrvexWritesRecordAndBackup)
{
    auto sent = patterned<ORVX_SettingsRecord>();
    sent.bytes[0] = 13;
    const auto dumpMessage = asDump (frameWriteBlock (sent, 0x66), { { 3, 0x10 }, { 4, 0x00 } });
    ORVX_SettingsRecord got;
    got.bytes.fill (0xAA);
    got.backup.fill (0xAA);
    ASSERT_TRUE (applyDump (decodedDump (dumpMessage, 27), got));

    for (size_t i = 0; i < 1080; ++i)
    {
        // Five 203-byte blocks start at byte 46. Inside each, offsets 0, 19, 36, 53, 54, 103 and
        // 104 are not written. For example, i = 249 is offset 0 of the second block and stays
        // 0xAA.
        const bool selection = i >= 46 && i < 46 + 5 * 203 && [] (size_t b) {
            return b == 0 || b == 19 || b == 36 || b == 53 || b == 54 || b == 103 || b == 104; } ((i - 46) % 203);
        // Bytes 0..45 and byte 1065 come from the dump, as do the unselected bytes of the five
        // blocks. Bytes 1061..1064 and 1066..1079 are left as they were.
        const bool sentByte = i <= 45 || i == 1065 || (i < 46 + 5 * 203 && ! selection);
        EXPECT_EQ (got.bytes[i], sentByte ? sent.bytes[i] : uint8_t (0xAA)) << i;
        // The backup copy must match the main bytes at every index, written or not.
        EXPECT_EQ (got.backup[i], got.bytes[i]) << i;
    }
}

TEST (DumpMaps, OrvexSceneIdOutsideItsRangeRefusesTheDump)
{
    auto sent = patterned<ORVX_SettingsRecord>();
    sent.bytes[0] = 13;
    auto dumpMessage = asDump (frameWriteBlock (sent, 0x66), { { 3, 0x10 }, { 4, 0x00 } });
    for (uint8_t wire : { uint8_t (15), uint8_t (127), uint8_t (0xFF) })
    {
        // Wire byte 8 is the scene id. Values 15 and above are refused, and the record must stay
        // exactly default-constructed.
        dumpMessage[8] = wire;
        ORVX_SettingsRecord got;
        EXPECT_FALSE (storeOrvexDump (dumpMessage.data(), dumpMessage.size(), got)) << int (wire);
        EXPECT_EQ (got.bytes, ORVX_SettingsRecord().bytes);
        EXPECT_EQ (got.backup, ORVX_SettingsRecord().backup);
    }
    // The stored scene is the wire value plus one, so wire 14 gives 15.
    dumpMessage[8] = 14;    // scene 15, the last one
    ORVX_SettingsRecord got;
    EXPECT_TRUE (storeOrvexDump (dumpMessage.data(), dumpMessage.size(), got));
    EXPECT_EQ (got.bytes[0], 15);
}

// Wire byte 13 maps to record byte 5: wire 1 is stored as 5, while 4 and 3 are stored as they are.
TEST (DumpMaps, Haldor)
{
    auto sent = patterned<HALDOR_SettingsRecord>();
    for (auto [wire, stored] : { std::pair<uint8_t, uint8_t> { 1, 5 }, { 4, 4 }, { 3, 3 } })
    {
        auto m = asDump (frameWriteBlock (sent, 1), { { 1, 0x41 } });
        m[13] = wire;
        HALDOR_SettingsRecord got;
        // A 130-byte message with 0x41 at byte 1 matches pattern 30.
        ASSERT_TRUE (applyDump (decodedDump (m, 30), got));
        EXPECT_EQ (got.bytes[5], stored);
        for (size_t i = 0; i < 121; ++i)
            if (i != 5) {
                EXPECT_EQ (got.bytes[i], sent.bytes[i]) << i;
            }
    }
}

TEST (DumpMaps, TooShortOrForeignDumpsChangeNothing)
{
    const auto sent = patterned<HALDOR_SettingsRecord>();
    auto m = asDump (frameWriteBlock (sent, 1), { { 1, 0x41 } });
    // One byte short of the 130 the Haldor dump needs.
    m.pop_back();
    HALDOR_SettingsRecord got;
    EXPECT_FALSE (storeHaldorDump (m.data(), m.size(), got));
    // A null pointer with length 0 must also be refused without touching the record.
    EXPECT_FALSE (storeHaldorDump (nullptr, 0, got));
    EXPECT_EQ (got.bytes, HALDOR_SettingsRecord().bytes);

    PX49_SettingsRecord px49;
    int level = 0;
    KSR_SettingsRecord ksr;
    // A dump's family decides which record it may fill. A Haldor dump must be refused by both the
    // Plexa 49 and the KSR overloads.
    const DataDump haldorDump { Family::haldor, 0, Bytes (130, 0) };
    EXPECT_FALSE (applyDump (haldorDump, px49));
    EXPECT_FALSE (applyDump (haldorDump, ksr, level));
    // The family is right, but 50 bytes are too few for a KSR dump.
    const DataDump shortKsr { Family::ksr, 0, Bytes (50, 0) };
    EXPECT_FALSE (applyDump (shortKsr, ksr, level));
}
