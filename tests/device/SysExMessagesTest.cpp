// The bytes of every message the program sends, per family.
#include "device/SysExCodec.h"

#include <gtest/gtest.h>

using namespace SysEx;

namespace
{
using Bytes = std::vector<uint8_t>;

// A record whose bytes are all different and 1..100, so that a byte in the wrong place shows.
template <typename Record>
Record patterned()
{
    // Byte i becomes 1 + (37·i + i/100) mod 100, so bytes 0 to 3 hold 1, 38, 75 and 13. No byte is
    // 0 or above 100. Each one fits a data byte unchanged, and a one-based byte minus one still
    // lies in 0..99.
    Record r;
    for (size_t i = 0; i < Record::size; ++i)
        r.bytes[i] = uint8_t (1 + (i * 37 + i / 100) % 100);
    return r;
}

// One row of a family's data layout: `count` message bytes from `m` carry record bytes from `r`
// with a rule.
enum class Rule { copy, oneBased, zero, constant };
// m is the message offset, r the record offset and count the length of the run. value is read only
// by Rule::constant, and zero and constant rows ignore r.
struct Row { size_t m; size_t r; size_t count; Rule rule; uint8_t value = 0; };

// The message starts filled, takes the header at its front and F7 at its end, and then each row
// writes its run in the order given. Rows are meant to stay between the header and the last byte.
// For example, the Plexa 49 row {18, 15, 1, oneBased} with record byte 15 set to 1 writes 0 at
// message byte 18.
template <typename Record>
Bytes expectedMessage (size_t length, const Bytes& header, const Record& rec, std::initializer_list<Row> rows)
{
    // EE lies above 7F, so a position no row names cannot match a data byte emitted within range,
    // and a row left out of a table shows as a mismatch.
    Bytes m (length, 0xEE);         // every byte the rows do not name shows as EE
    std::copy (header.begin(), header.end(), m.begin());
    // This is set after the header copy, so a header as long as the whole message would lose its
    // last byte to F7.
    m.back() = 0xF7;
    for (const auto& row : rows)
        for (size_t i = 0; i < row.count; ++i)
        {
            // Only the rules that carry record bytes read the record: a zero or constant
            // row may be longer than the record (the MOTE's zero run of 74 bytes).
            uint8_t out = 0;
            switch (row.rule)
            {
                // at() throws std::out_of_range when a row reaches past the record, so a mistyped
                // record offset fails the test instead of reading outside the array.
                case Rule::copy:     out = rec.bytes.at (row.r + i); break;
                // The subtraction wraps to FF for a record byte of 0. The tables use oneBased only
                // on bytes that patterned() or the test sets to 1 or more.
                case Rule::oneBased: out = uint8_t (rec.bytes.at (row.r + i) - 1); break;
                case Rule::zero:     out = 0; break;
                case Rule::constant: out = row.value; break;
            }
            m[row.m + i] = out;
        }
    return m;
}

// The ASSERT ends only this helper, so a message shorter than two bytes, such as an empty request,
// reports a failure and the calling test goes on.
void expectDataBytesInRange (const Bytes& m)
{
    ASSERT_GE (m.size(), 2u);
    EXPECT_EQ (m.front(), 0xF0);
    EXPECT_EQ (m.back(), 0xF7);
    for (size_t i = 1; i + 1 < m.size(); ++i)
        EXPECT_LE (m[i], 0x7F) << "byte " << i;
}
} // namespace

// An empty expected vector means the builder returns no message: for an unknown Orvex or Haldor
// model, or for Family::none. The three serial requests differ only in byte 4, the value passed
// in, so signatureDeviceByte gives 04 for the Plexa 25 and 01 for the KSR. The two block requests
// likewise differ only in byte 4.
TEST (SysExMessages, RequestsHaveTheirExactBytes)
{
    struct Case { const char* name; Bytes actual, expected; };
    const Case cases[] = {
        { "identity", identityRequest(), { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } },
        { "model name", modelNameQuery(), { 0xF0, 0x00, 0x01, 0x3C, 0x7F, 0xF7 } },
        { "serial Plexa 49", serialNumberRequest (3), { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x05, 0x01, 0x00, 0x09, 0xF7 } },
        { "serial Plexa 25", serialNumberRequest (signatureDeviceByte (Family::plexa25)), { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x05, 0x01, 0x00, 0x09, 0xF7 } },
        { "serial KSR", serialNumberRequest (signatureDeviceByte (Family::ksr)), { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x51, 0x58, 0x01, 0x00, 0x05, 0x01, 0x00, 0x09, 0xF7 } },
        { "serial Orvex", orvexSerialNumberRequest (0x66), { 0xF0, 0x66, 0x35, 0x00, 0x02, 0x00, 0x00, 0x00, 0xF7 } },
        { "read Plexa 49", readRequest (Family::plexa49, {}), { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x02, 0x00, 0x00, 0xF7 } },
        { "read Plexa 25", readRequest (Family::plexa25, {}), { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x02, 0x00, 0x00, 0xF7 } },
        { "read KSR", readRequest (Family::ksr, {}), { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x51, 0x58, 0x01, 0x00, 0x02, 0x00, 0x00, 0xF7 } },
        { "read Lumo", readRequest (Family::lumo, {}), { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x00, 0x00, 0x00, 0xF7 } },
        { "read MOTE", readRequest (Family::mote, {}), { 0xF0, 0x21, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 } },
        { "read MOTE+", readRequest (Family::moteTwo, {}), { 0xF0, 0x23, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 } },
        { "read Orvex 8H", readRequest (Family::orvex, "2b49"), { 0xF0, 0x68, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 } },
        { "read Orvex unknown", readRequest (Family::orvex, "1234"), {} },      // no Orvex has model byte 00
        { "read Haldor unknown", readRequest (Family::haldor, ""), {} },
        { "read Haldor 8", readRequest (Family::haldor, "2b57"), { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xF7 } },
        { "read none", readRequest (Family::none, {}), {} },
        { "block KSR", blockRequest (1), { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x51, 0x58, 0x01, 0x00, 0x05, 0x01, 0x00, 0x01, 0xF7 } },
        { "block Plexa 49", blockRequest (3), { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x05, 0x01, 0x00, 0x01, 0xF7 } },
        { "commit Haldor 6", haldorCommitRequest (haldorModel ("2b56")), { 0xF0, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0xF7 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;
}

// familyOfModelText matches exactly, except that "MOTE " still gives mote: "KS8 " and the
// lower-case "plexa 49" give none.
TEST (SysExMessages, ModelTextsAndProductIdsChooseFamilyAndModel)
{
    const std::pair<const char*, Family> texts[] = {
        { "Plexa 49", Family::plexa49 }, { "Plexa 25", Family::plexa25 }, { "KS4", Family::ksr }, { "KS6", Family::ksr },
        { "KS8", Family::ksr }, { "KS8H", Family::ksr }, { "Lumo Series", Family::lumo }, { "MOTE", Family::mote },
        { "MOTE ", Family::mote }, { "MOTE+", Family::moteTwo }, { "Orvex", Family::orvex }, { "Haldor", Family::haldor },
        { "", Family::none }, { "KS8 ", Family::none }, { "plexa 49", Family::none },
    };
    for (const auto& [text, family] : texts)
        EXPECT_EQ (familyOfModelText (text), family) << '"' << text << '"';

    EXPECT_EQ (orvexModelByte ("2b65"), 0x65);
    EXPECT_EQ (orvexModelByte ("2b66"), 0x66);
    EXPECT_EQ (orvexModelByte ("2b67"), 0x67);
    EXPECT_EQ (orvexModelByte ("2b49"), 0x68);
    // An id that is not an Orvex's gives model byte 0, and haldorModel gives 0 for an id that is
    // not a Haldor's. For such ids readRequest builds no message.
    EXPECT_EQ (orvexModelByte ("2b56"), 0x00);
    EXPECT_EQ (haldorModel ("2b56"), 1);
    EXPECT_EQ (haldorModel ("2b57"), 2);
    EXPECT_EQ (haldorModel ("2b65"), 0);

    // Only an Orvex or a Haldor can be of unknown model.
    EXPECT_TRUE (isModelKnown (Family::orvex, "2b49"));
    // "2b57" is a Haldor id, so a known id of the wrong family still counts as unknown.
    EXPECT_FALSE (isModelKnown (Family::orvex, "2b70"));
    EXPECT_FALSE (isModelKnown (Family::orvex, "2b57"));
    EXPECT_TRUE (isModelKnown (Family::haldor, "2b57"));
    EXPECT_FALSE (isModelKnown (Family::haldor, ""));
    EXPECT_FALSE (isModelKnown (Family::haldor, "2b65"));
    // Every other family counts as known whatever the text, even an empty one.
    for (auto family : { Family::plexa49, Family::plexa25, Family::ksr, Family::lumo, Family::mote, Family::moteTwo, Family::none })
        EXPECT_TRUE (isModelKnown (family, "")) << int (family);
}

TEST (SysExMessages, Plexa49WriteBlock)
{
    // The three bytes set here feed one-based rows. Record byte 15 of 1 makes message byte 18
    // zero, byte 20 of 2 makes message byte 24 one, and byte 25 of 1 makes message byte 30 zero.
    auto r = patterned<PX49_SettingsRecord>();
    r.bytes[15] = 1;    // sends r18
    r.bytes[20] = 2;    // sends r24
    r.bytes[25] = 1;    // sends r28
    // The rows cover message bytes 12 to 49 without a gap, so a correct message keeps no EE. Zero
    // rows name record offset 0 only to fill the field.
    const auto expected = expectedMessage (51, { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x01, 0x2C, 0x00 }, r, {
        { 12, 0, 1, Rule::copy }, { 13, 0, 1, Rule::zero }, { 14, 1, 4, Rule::copy },
        { 18, 15, 1, Rule::oneBased }, { 19, 16, 2, Rule::copy }, { 21, 18, 1, Rule::copy }, { 22, 0, 2, Rule::zero },
        { 24, 20, 1, Rule::oneBased }, { 25, 21, 2, Rule::copy }, { 27, 24, 1, Rule::copy }, { 28, 0, 2, Rule::zero },
        { 30, 25, 1, Rule::oneBased }, { 31, 26, 2, Rule::copy }, { 33, 28, 1, Rule::copy }, { 34, 0, 2, Rule::zero },
        { 36, 30, 2, Rule::copy }, { 38, 0, 2, Rule::zero }, { 40, 35, 2, Rule::copy }, { 42, 0, 2, Rule::zero },
        { 44, 45, 2, Rule::copy }, { 46, 47, 1, Rule::oneBased }, { 47, 0, 3, Rule::zero } });
    EXPECT_EQ (frameWriteBlock (r), expected);
}

TEST (SysExMessages, Plexa25WriteBlocks)
{
    auto r = patterned<PX25_SettingsRecord>();
    r.bytes[77] = 0;    // sends r78
    r.bytes[81] = 1;    // sends r141 - 1
    r.bytes[85] = 1;    // sends r142 - 1
    // The layout is not in record order. Message bytes 12 to 16 come from record bytes 89 to 93,
    // and the one-based bytes at 22 and 26 read record bytes 141 and 142. One run of 66 carries
    // record bytes 11 to 76 to message bytes 53 to 118. The rows cover bytes 12 to 121, and F7
    // sits at 122.
    const auto expected = expectedMessage (123, { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6E, 0x00 }, r, {
        { 12, 89, 5, Rule::copy }, { 17, 77, 1, Rule::copy }, { 18, 78, 1, Rule::copy }, { 19, 79, 3, Rule::copy },
        { 22, 141, 1, Rule::oneBased }, { 23, 83, 3, Rule::copy }, { 26, 142, 1, Rule::oneBased }, { 27, 87, 2, Rule::copy },
        { 29, 3, 8, Rule::copy }, { 37, 0, 2, Rule::copy }, { 39, 2, 1, Rule::oneBased }, { 40, 100, 1, Rule::copy },
        { 41, 101, 1, Rule::oneBased }, { 42, 102, 3, Rule::copy }, { 45, 105, 2, Rule::oneBased }, { 47, 94, 1, Rule::copy },
        { 48, 95, 3, Rule::oneBased }, { 51, 98, 2, Rule::copy }, { 53, 11, 66, Rule::copy }, { 119, 107, 3, Rule::copy } });
    EXPECT_EQ (frameWriteBlock (r), expected);

    // With record byte 120 at 3, the power-off block carries 02 as its only data byte, at message
    // byte 12.
    r.bytes[120] = 3;
    EXPECT_EQ (framePowerOffBlock (r), (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x01, 0x00, 0x02, 0xF7 }));
}

TEST (SysExMessages, KsrWriteBlock)
{
    auto r = patterned<KSR_SettingsRecord>();
    // Header byte 4 is 02, not the 01 carried by the KSR read and block requests.
    const Bytes header { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6D, 0x00 };
    // Each group ends with 00 7F.
    auto end = [] (size_t group) { return Row { 12 + 6 * group + 4, 0, 1, Rule::zero }; };
    auto sev = [] (size_t group) { return Row { 12 + 6 * group + 5, 0, 1, Rule::constant, 0x7F }; };
    // In most groups the record bytes run backwards, as 130, 129, 128 do in group 0. Groups 4 to 9
    // all take record byte 64 at their fourth byte. Group 15 carries record bytes 0 to 3
    // one-based.
    const auto expected = expectedMessage (109, header, r, {
        { 12, 0, 1, Rule::zero }, { 13, 130, 1, Rule::copy }, { 14, 129, 1, Rule::copy }, { 15, 128, 1, Rule::oneBased }, end (0), sev (0),
        { 18, 0, 1, Rule::zero }, { 19, 134, 1, Rule::copy }, { 20, 133, 1, Rule::copy }, { 21, 132, 1, Rule::oneBased }, end (1), sev (1),
        { 24, 0, 1, Rule::zero }, { 25, 161, 1, Rule::copy }, { 26, 160, 1, Rule::copy }, { 27, 0, 1, Rule::zero }, end (2), sev (2),
        { 30, 0, 1, Rule::zero }, { 31, 165, 1, Rule::copy }, { 32, 164, 1, Rule::copy }, { 33, 0, 1, Rule::zero }, end (3), sev (3),
        { 36, 66, 1, Rule::oneBased }, { 37, 67, 1, Rule::copy }, { 38, 65, 1, Rule::copy }, { 39, 64, 1, Rule::copy }, end (4), sev (4),
        { 42, 70, 1, Rule::oneBased }, { 43, 71, 1, Rule::copy }, { 44, 69, 1, Rule::copy }, { 45, 64, 1, Rule::copy }, end (5), sev (5),
        { 48, 74, 1, Rule::oneBased }, { 49, 75, 1, Rule::copy }, { 50, 73, 1, Rule::copy }, { 51, 64, 1, Rule::copy }, end (6), sev (6),
        { 54, 78, 1, Rule::oneBased }, { 55, 79, 1, Rule::copy }, { 56, 77, 1, Rule::copy }, { 57, 64, 1, Rule::copy }, end (7), sev (7),
        { 60, 82, 1, Rule::oneBased }, { 61, 83, 1, Rule::copy }, { 62, 81, 1, Rule::copy }, { 63, 64, 1, Rule::copy }, end (8), sev (8),
        { 66, 86, 1, Rule::oneBased }, { 67, 87, 1, Rule::copy }, { 68, 85, 1, Rule::copy }, { 69, 64, 1, Rule::copy }, end (9), sev (9),
        { 72, 0, 1, Rule::zero }, { 73, 97, 1, Rule::copy }, { 74, 96, 1, Rule::copy }, { 75, 0, 1, Rule::zero }, end (10), sev (10),
        { 78, 0, 1, Rule::zero }, { 79, 101, 1, Rule::copy }, { 80, 100, 1, Rule::copy }, { 81, 0, 1, Rule::zero }, end (11), sev (11),
        { 84, 0, 1, Rule::zero }, { 85, 105, 1, Rule::copy }, { 86, 104, 1, Rule::copy }, { 87, 0, 1, Rule::zero }, end (12), sev (12),
        { 90, 0, 1, Rule::zero }, { 91, 109, 1, Rule::copy }, { 92, 108, 1, Rule::copy }, { 93, 0, 1, Rule::zero }, end (13), sev (13),
        { 96, 0, 1, Rule::zero }, { 97, 33, 1, Rule::copy }, { 98, 32, 1, Rule::copy }, { 99, 34, 1, Rule::oneBased }, end (14), sev (14),
        { 102, 0, 4, Rule::oneBased }, end (15), sev (15) });
    const auto actual = frameWriteBlock (r);
    EXPECT_EQ (actual, expected);
    // The model text "KS8H" starts its write like this.
    EXPECT_EQ (Bytes (actual.begin(), actual.begin() + 11), (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6D }));
}

TEST (SysExMessages, LumoWriteBlock)
{
    auto r = patterned<LumoSeries_SettingsRecord>();
    // Read as a signed byte, FB is -5, and a negative value goes out as 00.
    r.bytes[10] = 0xFB;     // -5 goes out as 00
    r.bytes[530] = 2;       // flags go out as 7F
    r.bytes[536] = 0;
    // The message is 8 header bytes, 579 data bytes and F7, so record byte i sits at message byte
    // 8 + i.
    const auto m = frameWriteBlock (r);
    ASSERT_EQ (m.size(), 588u);
    EXPECT_EQ (Bytes (m.begin(), m.begin() + 8), (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x00, 0x43, 0x04 }));
    EXPECT_EQ (m[8 + 10], 0x00);
    EXPECT_EQ (m[8 + 530], 0x7F);
    EXPECT_EQ (m[8 + 536], 0x00);
    // Every sixth byte from 530 to 572 is a flag. A non-zero flag goes out as 7F and a zero one as
    // 00, so the non-zero patterned values at 542 to 572 show as 7F.
    for (size_t i = 542; i <= 572; i += 6)
        EXPECT_EQ (m[8 + i], 0x7F) << i;
    // The patterned values are at most 100, within 0..7F, so passing unchanged makes any misplaced
    // byte visible.
    for (size_t i = 0; i < 579; ++i)
        if (i != 10 && ! (i >= 530 && i <= 572 && (i - 530) % 6 == 0)) {
            EXPECT_EQ (m[8 + i], r.bytes[i]) << i;
        }
    EXPECT_EQ (m[587], 0xF7);
}

TEST (SysExMessages, MoteWriteBlocks)
{
    const auto r = patterned<MOTE_SettingsRecord>();
    // The message is 8 header bytes, 96 data bytes and F7 at byte 104. A run of 74 zeros at
    // message bytes 10 to 83 sits between record bytes 1 and 2.
    const auto expected = expectedMessage (105, { 0xF0, 0x21, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 }, r, {
        { 8, 0, 2, Rule::copy }, { 10, 0, 74, Rule::zero }, { 84, 2, 7, Rule::copy }, { 91, 9, 1, Rule::oneBased },
        { 92, 10, 4, Rule::copy }, { 96, 14, 1, Rule::oneBased }, { 97, 15, 4, Rule::copy }, { 101, 19, 1, Rule::oneBased },
        { 102, 20, 2, Rule::copy } });
    EXPECT_EQ (frameWriteBlock (r), expected);

    const auto r2 = patterned<MOTETwo_SettingsRecord>();
    // MOTE+ copies record bytes 0 to 82 straight, then keeps the MOTE's tail with record offsets
    // 74 higher. Message byte 91 takes record byte 83 one-based, where the MOTE's takes byte 9.
    const auto expected2 = expectedMessage (105, { 0xF0, 0x23, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 }, r2, {
        { 8, 0, 83, Rule::copy }, { 91, 83, 1, Rule::oneBased }, { 92, 84, 4, Rule::copy }, { 96, 88, 1, Rule::oneBased },
        { 97, 89, 4, Rule::copy }, { 101, 93, 1, Rule::oneBased }, { 102, 94, 2, Rule::copy } });
    EXPECT_EQ (frameWriteBlock (r2), expected2);
}

TEST (SysExMessages, OrvexWriteBlock)
{
    auto r = patterned<ORVX_SettingsRecord>();
    // Record byte 0 holds the scene id, sent one-based: 12 goes out as 11 at message byte 8.
    r.bytes[0] = 12;
    const auto m = frameWriteBlock (r, orvexModelByte ("2b49"));
    ASSERT_EQ (m.size(), 1036u);
    EXPECT_EQ (Bytes (m.begin(), m.begin() + 8), (Bytes { 0xF0, 0x68, 0x35, 0x00, 0x01, 0x00, 0x03, 0x08 }));
    EXPECT_EQ (m[8], 11);
    for (size_t i = 1; i <= 43; ++i)
        EXPECT_EQ (m[8 + i], r.bytes[i]);
    // Record byte 1065 lies past the scenes but goes out between the copies of record bytes 43 and
    // 44.
    EXPECT_EQ (m[52], r.bytes[1065]);
    EXPECT_EQ (m[53], r.bytes[44]);
    EXPECT_EQ (m[54], r.bytes[45]);
    // Each scene: record bytes 1..202 except the selection bytes 19, 36, 53, 54, 103, 104.
    for (size_t s = 0; s < 5; ++s)
    {
        // Scene s starts at record byte 46 + 203 s and at message byte 55 + 196 s. Dropping 6 of
        // its 202 bytes leaves 196, so the fifth scene ends at byte 1034, just before F7.
        size_t wire = 55 + 196 * s;
        for (size_t b = 1; b <= 202; ++b)
        {
            if (b == 19 || b == 36 || b == 53 || b == 54 || b == 103 || b == 104)
                continue;
            EXPECT_EQ (m[wire], r.bytes[46 + 203 * s + b]) << "scene " << s << " byte " << b;
            ++wire;
        }
        EXPECT_EQ (wire, 55 + 196 * (s + 1));
    }
    EXPECT_EQ (m[1035], 0xF7);
    // An unknown product id gives model byte 0, and the write still goes out with 00 in byte 1.
    EXPECT_EQ (frameWriteBlock (r, orvexModelByte ("ffff"))[1], 0x00);
}

TEST (SysExMessages, OrvexRecordRestoredFromBackupOnlyForReadOnlyScenes)
{
    for (int sceneId : { 0, 1, 10, 11, 15 })
    {
        // Patterned bytes 47 and 248 hold 40 and 79, so neither equals the 55 in the backup unless
        // it is restored.
        auto r = patterned<ORVX_SettingsRecord>();
        r.bytes[0] = uint8_t (sceneId);
        r.backup.fill (0x55);
        const auto before = r.bytes;
        prepareOrvexRecordForWrite (r);
        // Only scene ids 1 to 10 are restored from the backup; 0, 11 and 15 keep their bytes.
        const bool restore = sceneId >= 1 && sceneId <= 10;
        EXPECT_EQ (r.bytes[47] == 0x55, restore) << sceneId;
        EXPECT_EQ (r.bytes[248] == 0x55, restore) << sceneId;
        EXPECT_EQ (r.bytes[49], before[49]) << sceneId;     // not among the 36 bytes
        // Pad records 2 to 16 take pad record 1's second byte in every scene.
        for (size_t s = 0; s < 5; ++s)
            for (size_t i = 158; i <= 242; i += 6)
                EXPECT_EQ (r.bytes[i + 203 * s], r.bytes[152 + 203 * s]);
        // Byte 157 lies between pad record 1's byte 152 and the copied byte 158, and it keeps its
        // value.
        EXPECT_EQ (r.bytes[157], before[157]);
    }
}

// Sending while "Ableton Live (Read only)" is shown: the first user scene goes out as the
// user's own, from the backup, knob 2 included; the scene id goes out as shown (01); bytes
// outside the restore list keep what the page holds. Positions are those of the write block:
// message 62 transport 3's number (record 54), 75 knob 2's number (68), 57 transport 1's
// channel (49), 154 + 6 (j - 1) pad j's Note channel in scene 1 (152 + 6 (j - 1)).
TEST (SysExMessages, OrvexSendWhileAReadOnlySceneIsShown)
{
    // All 37 offsets lie within the first scene's record bytes or before them, so no later scene
    // is restored.
    EXPECT_EQ (orvexRestoreList(), (std::array<uint16_t, 37> { 47, 48, 51, 54, 57, 60, 63, 66, 68, 70, 72, 74, 76, 78, 80, 83,
                                                               85, 87, 89, 91, 93, 95, 97, 101, 107, 113, 119, 125, 131,
                                                               137, 143, 151, 152, 154, 155, 247, 248 }));
    ORVX_SettingsRecord r;
    // Scene id 2 lies in 1..10, so preparation restores the list from the backup, and the id goes
    // out as 01.
    r.bytes[0] = 2;
    for (auto i : orvexRestoreList())
    {
        r.backup[i] = 5;      // the user's own
        r.bytes[i] = 100;     // what the DAW set shows
    }
    // A record byte maps to the first scene's message bytes by skipping the selection bytes.
    // Record 68 is scene byte 22, with one skipped byte below it, so it lands at 55 + 21 − 1 = 75.
    // Likewise record 54 lands at 62 and record 49 at 57. Record 152, scene byte 106 with six
    // skipped, lands at 154.
    r.bytes[68] = 107;  r.backup[68] = 22;    // knob 2
    r.bytes[54] = 116;  r.backup[54] = 40;    // transport 3
    r.bytes[49] = 9;    r.backup[49] = 3;     // transport 1's channel: not restored
    r.bytes[152] = 100; r.backup[152] = 7;    // pad 1's Note channel
    r.bytes[158] = 12;                        // pad 2's, replaced by pad 1's
    r.bytes[6] = 4;     r.backup[6] = 1;      // keyboard channel: the page's value goes out
    // This is the second scene's pad 1 at message 154 + 196. No restore offset reaches it, so it
    // keeps 11, and that scene's pads copy it.
    r.bytes[249 + 106] = 11;                  // scene 2, pad 1's Note channel

    prepareOrvexRecordForWrite (r);
    const auto m = frameWriteBlock (r, 0x67);
    ASSERT_EQ (m.size(), 1036u);
    EXPECT_EQ (Bytes (m.begin(), m.begin() + 9), (Bytes { 0xF0, 0x67, 0x35, 0x00, 0x01, 0x00, 0x03, 0x08, 0x01 }));
    // Record byte 6 sits at message 8 + 6 and is outside the restore list, so the page's 4 goes
    // out rather than the backup's 1.
    EXPECT_EQ (m[14], 4);
    EXPECT_EQ (m[75], 22);
    EXPECT_EQ (m[62], 40);
    EXPECT_EQ (m[57], 9);
    for (int j = 1; j <= 16; ++j)
    {
        // In the first scene, pad 1 takes 7 from the backup and pads 2 to 16 then take it from pad
        // 1.
        EXPECT_EQ (m[(size_t) (154 + 6 * (j - 1))], 7) << "scene 1 pad " << j;
        EXPECT_EQ (m[(size_t) (154 + 196 + 6 * (j - 1))], 11) << "scene 2 pad " << j;
    }
    EXPECT_EQ (m[1035], 0xF7);
    // The record keeps both changes; the backup is untouched.
    EXPECT_EQ (r.bytes[68], 22);
    EXPECT_EQ (r.bytes[158], 7);
    EXPECT_EQ (r.backup[68], 22);
    EXPECT_EQ (r.backup[6], 1);

    // An editable scene sends what it holds: nothing comes from the backup.
    r.bytes[0] = 12;
    r.bytes[68] = 107;
    // The comma operator runs the preparation before r is passed, so the record is framed after it
    // has been prepared.
    const auto m12 = frameWriteBlock ((prepareOrvexRecordForWrite (r), r), 0x67);
    EXPECT_EQ (m12[8], 11);
    // Record byte 68 keeps 107 because scene id 12 lies outside 1..10.
    EXPECT_EQ (m12[75], 107);
}

TEST (SysExMessages, HaldorWriteBlock)
{
    auto r = patterned<HALDOR_SettingsRecord>();
    // Record byte 5 is translated at message byte 13: 5 goes out as 1, while 3 and 4 go out
    // unchanged. Record bytes 0 to 4 go to message 8 to 12 and bytes 6 to 120 to 14 to 128, with
    // F7 at 129.
    for (auto [mode, wire] : { std::pair<int, int> { 5, 1 }, { 3, 3 }, { 4, 4 } })
    {
        r.bytes[5] = uint8_t (mode);
        // The model number, 2 for "2b57", appears as header byte 3, as in the Haldor read request.
        const auto m = frameWriteBlock (r, haldorModel ("2b57"));
        const auto expected = expectedMessage (130, { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x79 }, r,
                                               { { 8, 0, 5, Rule::copy }, { 13, 0, 1, Rule::constant, uint8_t (wire) }, { 14, 6, 115, Rule::copy } });
        EXPECT_EQ (m, expected) << mode;
    }
}

// Every data byte of every write is 0..127 whatever the record holds; a 1-based byte of 0 goes
// out as 0, a signed (Lumo, Orvex) negative byte as 0, other bytes above 127 as 7F.
TEST (SysExMessages, EveryWriteClampsItsDataBytes)
{
    // 0 tests the low end; 80 and FF lie above 7F as unsigned bytes and are negative as signed
    // ones.
    for (uint8_t fill : { uint8_t (0x00), uint8_t (0x80), uint8_t (0xFF) })
    {
        SCOPED_TRACE (int (fill));
        PX49_SettingsRecord px49;     px49.bytes.fill (fill);
        PX25_SettingsRecord px25;     px25.bytes.fill (fill);
        KSR_SettingsRecord ksr;       ksr.bytes.fill (fill);
        LumoSeries_SettingsRecord lumo; lumo.bytes.fill (fill);
        MOTE_SettingsRecord mote;     mote.bytes.fill (fill);
        MOTETwo_SettingsRecord mote2; mote2.bytes.fill (fill);
        // The backup gets the same fill, so whatever preparation restores holds the fill too.
        ORVX_SettingsRecord orvex;    orvex.bytes.fill (fill); orvex.backup.fill (fill);
        HALDOR_SettingsRecord haldor; haldor.bytes.fill (fill);

        // A one-based 0 goes out as 0 rather than wrapping, and any value above 7F goes out as 7F.
        const uint8_t unsignedOut = fill == 0 ? 0 : 0x7F;
        const uint8_t signedOut = 0;

        auto px49m = frameWriteBlock (px49);
        expectDataBytesInRange (px49m);
        EXPECT_EQ (px49m[18], unsignedOut);     // 1-based r15
        EXPECT_EQ (px49m[12], unsignedOut);

        auto px25m = frameWriteBlock (px25);
        expectDataBytesInRange (px25m);
        EXPECT_EQ (px25m[39], unsignedOut);     // 1-based r2
        auto px25b = framePowerOffBlock (px25);
        expectDataBytesInRange (px25b);
        EXPECT_EQ (px25b[12], unsignedOut);

        auto ksrm = frameWriteBlock (ksr);
        expectDataBytesInRange (ksrm);
        EXPECT_EQ (ksrm[102], unsignedOut);     // 1-based r0

        auto lumom = frameWriteBlock (lumo);
        expectDataBytesInRange (lumom);
        EXPECT_EQ (lumom[8], signedOut);
        // Lumo's flag at record byte 530 goes out as 7F when non-zero, even where a signed reading
        // would be negative.
        EXPECT_EQ (lumom[8 + 530], fill == 0 ? 0 : 0x7F);

        auto motem = frameWriteBlock (mote);
        expectDataBytesInRange (motem);
        EXPECT_EQ (motem[91], unsignedOut);     // 1-based r9
        auto mote2m = frameWriteBlock (mote2);
        expectDataBytesInRange (mote2m);
        EXPECT_EQ (mote2m[8 + 83], unsignedOut);

        prepareOrvexRecordForWrite (orvex);
        auto orvexm = frameWriteBlock (orvex, 0x65);
        expectDataBytesInRange (orvexm);
        EXPECT_EQ (orvexm[8], unsignedOut);     // 1-based scene id
        EXPECT_EQ (orvexm[9], signedOut);
        EXPECT_EQ (orvexm[52], unsignedOut);    // r1065 goes out unchanged, within range

        auto haldorm = frameWriteBlock (haldor, 1);
        expectDataBytesInRange (haldorm);
        EXPECT_EQ (haldorm[8], unsignedOut);
    }
}

TEST (SysExMessages, RequestsKeepOutOfRangeIdsWithinDataBytes)
{
    // Each builder is given an id above 7F. The test requires only that the framed message's data
    // bytes stay within 0..7F, not how the id is brought into range.
    for (const auto& m : { serialNumberRequest (0x90), orvexReadRequest (0xFF), haldorCommitRequest (0x80),
                           blockRequest (0xF7), moteReadRequest (0xF0) })
        expectDataBytesInRange (m);
}
