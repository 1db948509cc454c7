// Recognition of the keyboards' replies: every pattern, its length guard, and what it carries.
#include "device/SysExCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace SysEx;

namespace
{
using Bytes = std::vector<uint8_t>;

// A message of `length` bytes: F0, the given bytes at their positions, zeros elsewhere.
Bytes msg (size_t length, std::initializer_list<std::pair<size_t, Bytes>> parts)
{
    // Every byte not set is zero, so the message ends in 0xF7 only if a part puts it there.
    Bytes m (length, 0);
    m[0] = 0xF0;
    for (const auto& [at, bytes] : parts)
        std::copy (bytes.begin(), bytes.end(), m.begin() + long (at));
    return m;
}

// A message can match several patterns at once, so the set collects every pattern number that
// decodeReply reports.
std::set<int> patterns (const Bytes& m)
{
    std::set<int> s;
    for (const auto& r : decodeReply (m))
        s.insert (r.pattern);
    return s;
}

// Returns the first match's payload as T. std::get throws std::bad_variant_access if that reply
// carries another alternative.
template <typename T>
T only (const Bytes& m, int pattern)
{
    for (const auto& r : decodeReply (m))
        if (r.pattern == pattern)
            return std::get<T> (r.data);
    ADD_FAILURE() << "pattern " << pattern << " did not match";
    return {};
}

// One pattern can have several shapes, such as flat and points curves, each with its own minimum
// length.
struct PatternCase
{
    int pattern;
    // The one-byte-shorter check in the coverage test relies on this being the minimum.
    Bytes message;      // exactly as long as the pattern needs
};

// The shortest message each pattern matches.
std::vector<PatternCase> shortestMatches()
{
    // The list holds 38 cases over patterns 1 to 34. Patterns 2, 9, 28 and 33 appear twice because
    // their needed length depends on a mode or version byte.
    return {
        { 1, msg (8, { { 3, { 0x5B, 0x01, 0x06, 0x40, 0x01 } } }) },
        { 2, msg (8, { { 3, { 0x5B, 0x01, 0x05, 0x40, 0x01 } } }) },                       // flat
        { 2, msg (32, { { 3, { 0x5B, 0x01, 0x05, 0x40, 0x00, 0x05 } } }) },                // points
        { 3, msg (35, { { 9, { 0x25, 0x40 } } }) },
        { 4, msg (33, { { 1, { 0x21, 0x35, 0x10, 0x03, 0x00, 0x18, 0x02 } } }) },
        { 5, msg (9, { { 1, { 0x23, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 } } }) },
        { 6, msg (105, { { 1, { 0x21, 0x35, 0x10, 0x01, 0x00, 0x60, 0x00 } }, { 104, { 0xF7 } } }) },
        { 7, msg (9, { { 1, { 0x21, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00, 0xF7 } } }) },
        { 8, msg (13, { { 9, { 0x05, 0x10, 0x40, 0xF7 } } }) },
        { 9, msg (11, { { 1, { 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x02 } } }) },                // version at 7
        { 9, msg (14, { { 1, { 0x7E, 0x7F, 0x06, 0x02, 0x05, 0x05 } } }) },                // version at 10
        { 10, msg (14, { { 1, { 0x7E, 0x00, 0x06, 0x02 } } }) },
        { 11, msg (587, { { 1, { 0x00, 0x00, 0x5B, 0x01, 0x00, 0x43, 0x04 } } }) },
        { 12, msg (9, { { 1, { 0x00, 0x00, 0x5B, 0x02, 0x00, 0x00, 0x00, 0xF7 } } }) },
        { 13, msg (5, { { 2, { 0x01, 0x3C, 0x7F } } }) },
        { 14, msg (13, { { 9, { 0x05, 0x01, 0x00, 0x09 } } }) },
        { 15, msg (10, { { 2, { 0x00, 0x5B, 0x03 } }, { 9, { 0x41 } } }) },
        { 16, msg (10, { { 3, { 0x5B, 0x02, 0x51, 0x58 } }, { 9, { 0x41 } } }) },
        { 17, msg (10, { { 3, { 0x5B, 0x02, 0x51, 0x58, 0x01 } }, { 9, { 0x45 } } }) },
        { 18, msg (10, { { 3, { 0x5B, 0x03, 0x51, 0x58, 0x01 } }, { 9, { 0x45 } } }) },
        { 19, msg (10, { { 2, { 0x00, 0x5B, 0x04 } }, { 9, { 0x41 } } }) },
        { 20, msg (13, { { 3, { 0x5B, 0x04 } }, { 9, { 0x42, 0x01 } } }) },
        { 21, msg (122, { { 3, { 0x5B, 0x04 } }, { 9, { 0x42, 0x6E } } }) },
        { 22, msg (47, { { 3, { 0x5B, 0x03 } }, { 9, { 0x42, 0x2C } } }) },
        { 23, msg (107, { { 3, { 0x5B, 0x02 } }, { 9, { 0x42 } } }) },
        { 24, msg (8, { { 1, { 0x65, 0x35, 0x10, 0x02, 0x00, 0x20, 0x00 } } }) },
        { 25, msg (9, { { 1, { 0x66, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7 } } }) },
        { 26, msg (8, { { 1, { 0x67, 0x35, 0x10 } }, { 6, { 0x02, 0x08 } } }) },
        { 27, msg (1035, { { 1, { 0x68, 0x35, 0x10 } }, { 6, { 0x03, 0x08 } } }) },
        { 28, msg (37, { { 1, { 0x65, 0x35, 0x10, 0x03 } }, { 6, { 0x19, 0x01 } } }) },  // flat
        { 28, msg (32, { { 1, { 0x66, 0x35, 0x10, 0x03 } }, { 6, { 0x19, 0x00 } } }) },  // points
        { 29, msg (8, { { 1, { 0x67, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00 } } }) },
        { 30, msg (130, { { 1, { 0x41, 0x00 } }, { 129, { 0xF7 } } }) },
        { 31, msg (9, { { 1, { 0x41, 0x00 } }, { 4, { 0x00, 0x01, 0x00, 0x00, 0xF7 } } }) },
        { 32, msg (9, { { 1, { 0x41, 0x00 } }, { 4, { 0x00, 0x03, 0x00, 0x00, 0xF7 } } }) },
        { 33, msg (9, { { 1, { 0x41, 0x00 } }, { 4, { 0x00, 0x04, 0x01, 0x25, 0x04 } } }) },   // flat
        { 33, msg (33, { { 1, { 0x41, 0x00 } }, { 4, { 0x00, 0x04, 0x01, 0x25, 0x00 } } }) },  // points
        { 34, msg (9, { { 1, { 0x41, 0x00 } }, { 4, { 0x00, 0x05, 0x00, 0x00, 0xF7 } } }) },
    };
}
} // namespace

// Each case must match its pattern and must stop matching when its last byte is dropped, which
// pins each length guard to that exact size.
TEST (ReplyDecoder, EveryPatternMatchesItsShortestMessageAndNotOneByteLess)
{
    std::set<int> covered;
    for (const auto& c : shortestMatches())
    {
        SCOPED_TRACE ("pattern " + std::to_string (c.pattern) + ", " + std::to_string (c.message.size()) + " bytes");
        EXPECT_EQ (patterns (c.message).count (c.pattern), 1u);
        covered.insert (c.pattern);

        // Drops only the final byte, so the other bytes the pattern checks are still present.
        Bytes shorter (c.message.begin(), c.message.end() - 1);
        EXPECT_EQ (patterns (shorter).count (c.pattern), 0u);
    }
    // 34 distinct pattern numbers prove that the table covers every pattern from 1 to 34.
    EXPECT_EQ (covered.size(), 34u);
}

TEST (ReplyDecoder, ShortMessagesAreNeverReadPastTheirEnd)
{
    // Every prefix of every pattern's message decodes from a buffer exactly its size; under
    // AddressSanitizer a read past the end would fail here.
    for (const auto& c : shortestMatches())
        for (size_t n = 0; n <= c.message.size(); ++n)
        {
            // For n = 0 one byte is allocated, but length 0 is passed, so the decoder may read
            // nothing at all.
            std::unique_ptr<uint8_t[]> exact (new uint8_t[n == 0 ? 1 : n]);
            std::copy (c.message.begin(), c.message.begin() + long (n), exact.get());
            (void) decodeReply (exact.get(), n);
        }
    // A null buffer with a nonzero length must yield no replies.
    EXPECT_TRUE (decodeReply (nullptr, 10).empty());
}

TEST (ReplyDecoder, PatternsThatShareBytes)
{
    // A 9-byte KSR curve acknowledgement matches pattern 1 only.
    EXPECT_EQ (patterns ({ 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x06, 0x40, 0x01, 0xF7 }), (std::set<int> { 1 }));
    // A MOTE or MOTE+ curve acknowledgement is the MOTE family's only: the Orvex patterns
    // check their model byte (65 to 68).
    EXPECT_EQ (patterns ({ 0xF0, 0x21, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), (std::set<int> { 5 }));
    // Model byte 0x23 is the MOTE+ form of the same acknowledgement.
    EXPECT_EQ (patterns ({ 0xF0, 0x23, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), (std::set<int> { 5 }));
    // Model bytes 0x65 and 0x68 are the ends of the Orvex range and give pattern 29 instead.
    EXPECT_EQ (patterns ({ 0xF0, 0x65, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), (std::set<int> { 29 }));
    EXPECT_EQ (patterns ({ 0xF0, 0x68, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), (std::set<int> { 29 }));
    // Orvex replies with any other model byte are none of the Orvex's.
    for (uint8_t model : { 0x00, 0x21, 0x23, 0x64, 0x69 })
    {
        // 0x64 and 0x69 sit just outside the Orvex range, and 0x21 and 0x23 are the MOTE model
        // bytes.
        SCOPED_TRACE (int (model));
        EXPECT_EQ (patterns ({ 0xF0, model, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7 }).count (25), 0u);
        EXPECT_EQ (patterns ({ 0xF0, model, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }).count (29), 0u);
        EXPECT_EQ (patterns ({ 0xF0, model, 0x35, 0x10, 0x00, 0x00, 0x02, 0x08, 0xF7 }).count (26), 0u);
        // It has the pattern 24 header with one text byte, which is long enough for pattern 24 if
        // the model byte were accepted.
        Bytes serial { 0xF0, model, 0x35, 0x10, 0x02, 0x00, 0x20, 0x00, 'A', 0xF7 };
        EXPECT_EQ (patterns (serial).count (24), 0u);
    }

    // A KSR dump never matches the KSR accept reply, and the accept reply is no dump.
    auto ksrDump = msg (109, { { 1, { 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x42 } } });
    // At 109 bytes, with 0x42 at byte 9, the message meets pattern 23's 107-byte minimum. Pattern
    // 16 needs 0x41 there.
    ksrDump.back() = 0xF7;
    EXPECT_EQ (patterns (ksrDump).count (16), 0u);
    EXPECT_EQ (patterns (ksrDump).count (23), 1u);
    // The same header with 0x41 at byte 9 makes the 11-byte accept reply.
    const auto accept = msg (11, { { 1, { 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x41 } }, { 10, { 0xF7 } } });
    EXPECT_EQ (patterns (accept).count (16), 1u);
    EXPECT_EQ (patterns (accept).count (23), 0u);

    // Any message with 25 40 at bytes 9..10 and 35 bytes is Plexa curve data.
    auto plexa = msg (35, { { 1, { 0x7E, 0x55 } }, { 9, { 0x25, 0x40 } } });
    // Only the 35-byte length and bytes 9..10 are checked, so the other header bytes here do not
    // matter.
    EXPECT_EQ (patterns (plexa).count (3), 1u);

    // A four-byte message fits no pattern, so the decoder returns an empty list.
    EXPECT_TRUE (decodeReply (Bytes { 0xF0, 0x01, 0x02, 0xF7 }).empty());
}

TEST (ReplyDecoder, RepliesCarryTheirFamilies)
{
    EXPECT_EQ (only<WriteAcknowledged> (msg (8, { { 3, { 0x5B, 0x01, 0x06, 0x40, 0x01 } } }), 1).family, Family::ksr);
    EXPECT_TRUE (only<WriteAcknowledged> (msg (8, { { 3, { 0x5B, 0x01, 0x06, 0x40, 0x01 } } }), 1).velocityCurve);
    EXPECT_EQ (only<WriteAcknowledged> (msg (9, { { 1, { 0x23, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00, 0xF7 } } }), 7).family, Family::moteTwo);
    // Pattern 8 is recognised by bytes 9..12 alone and names no family.
    EXPECT_EQ (only<WriteAcknowledged> (msg (13, { { 9, { 0x05, 0x10, 0x40, 0xF7 } } }), 8).family, Family::none);
    EXPECT_EQ (only<AcceptReply> (msg (10, { { 2, { 0x00, 0x5B, 0x03 } }, { 9, { 0x41 } } }), 15).family, Family::plexa49);
    EXPECT_EQ (only<AcceptReply> (msg (10, { { 2, { 0x00, 0x5B, 0x04 } }, { 9, { 0x41 } } }), 19).family, Family::plexa25);
    EXPECT_EQ (only<WriteAcknowledged> (msg (10, { { 3, { 0x5B, 0x03, 0x51, 0x58, 0x01 } }, { 9, { 0x45 } } }), 18).family, Family::plexa49);
    EXPECT_EQ (only<WriteAcknowledged> (msg (9, { { 1, { 0x41, 0x00 } }, { 4, { 0x00, 0x03, 0x00, 0x00, 0xF7 } } }), 32).family, Family::haldor);

    const auto mote = only<DataDump> (msg (105, { { 1, { 0x21, 0x35, 0x10, 0x01, 0x00, 0x60, 0x00 } }, { 104, { 0xF7 } } }), 6);
    EXPECT_EQ (mote.family, Family::mote);
    EXPECT_EQ (mote.message.size(), 105u);
    EXPECT_EQ (only<DataDump> (msg (105, { { 1, { 0x23, 0x35, 0x10, 0x01, 0x00, 0x60, 0x00 } }, { 104, { 0xF7 } } }), 6).family, Family::moteTwo);
    // The block number is taken from byte 10: 0x01 here and 0x6E below.
    EXPECT_EQ (only<DataDump> (msg (13, { { 3, { 0x5B, 0x04 } }, { 9, { 0x42, 0x01 } } }), 20).block, 0x01);
    EXPECT_EQ (only<DataDump> (msg (122, { { 3, { 0x5B, 0x04 } }, { 9, { 0x42, 0x6E } } }), 21).block, 0x6E);
}

TEST (ReplyDecoder, IdentityVersionText)
{
    // Byte 5 = 00 and byte 6 = 01: version in bytes 7..10.
    EXPECT_EQ (only<IdentityReply> ({ 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x07, 0x00, 0x00, 0x00, 0xF7 }, 9).firmwareVersion, "0.1.0.7");
    // Otherwise bytes 10..13.
    EXPECT_EQ (only<IdentityReply> ({ 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x11, 0x22, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0A, 0x00, 0xF7 }, 9).firmwareVersion, "1.0.10.0");
    // With byte 2 = 0x00 (pattern 10), the version is also read from bytes 10..13.
    EXPECT_EQ (only<IdentityReply> ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0x04, 0x05, 0xF7 }, 10).firmwareVersion, "2.3.4.5");
    // The second form needs 14 bytes.
    EXPECT_EQ (patterns ({ 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x11, 0x22, 0x00, 0x00, 0x00, 0x01, 0x00, 0xF7 }).count (9), 0u);
}

TEST (ReplyDecoder, NamesAndSerialsKeepPermittedCharactersWithinTheMessage)
{
    // A 12-byte model-name reply gives at most bytes 5..10; F7 is never part of the name.
    const Bytes name { 0xF0, 0x00, 0x01, 0x3C, 0x7F, 'T', 'R', 'V', '-', '0', '9', 0xF7 };
    // The dash is dropped and the closing F7 ends the text, so "TRV-09" becomes "TRV09".
    EXPECT_EQ (only<ModelNameReply> (name, 13).name, "TRV09");

    // Bytes 5 to 30 at most.
    Bytes longName { 0xF0, 0x00, 0x01, 0x3C, 0x7F };
    for (int i = 0; i < 40; ++i)
        longName.push_back (uint8_t ('a' + i % 26));
    longName.push_back (0xF7);
    // 40 letters are sent, but only the 26 in bytes 5..30 are kept.
    EXPECT_EQ (only<ModelNameReply> (longName, 13).name, "abcdefghijklmnopqrstuvwxyz");
    // A reply with no text bytes still matches and gives an empty name.
    EXPECT_EQ (only<ModelNameReply> ({ 0xF0, 0x00, 0x01, 0x3C, 0x7F }, 13).name, "");

    auto serial = msg (20, { { 9, { 0x05, 0x01, 0x00, 0x09, 'A', 'b', '+', ' ', '3', 0x80 } } });
    serial.back() = 0xF7;
    // Text starts at byte 13. The space and 0x80 are dropped and '+' is kept, so "Ab+ 3" becomes
    // "Ab+3".
    EXPECT_EQ (only<SerialNumberReply> (serial, 14).serialNumber, "Ab+3");

    // Text starts at byte 8, and the 40 digits are cut to the 32 in bytes 8..39.
    Bytes orvex { 0xF0, 0x65, 0x35, 0x10, 0x02, 0x00, 0x20, 0x00 };
    for (int i = 0; i < 40; ++i)
        orvex.push_back (uint8_t ('0' + i % 10));
    orvex.push_back (0xF7);
    const auto s = only<SerialNumberReply> (orvex, 24);
    EXPECT_EQ (s.family, Family::orvex);
    EXPECT_EQ (s.serialNumber, "01234567890123456789012345678901");     // bytes 8..39
}

TEST (ReplyDecoder, CurvePointsAreDecodedAndClamped)
{
    // KSR points: x0 = 0x7F + 128 * 3 = 511, y0 = 200; x1 far beyond 512 is clamped.
    auto ksr = msg (33, { { 3, { 0x5B, 0x01, 0x05, 0x40, 0x00 } }, { 8, { 0x7F, 0x03, 0x48, 0x01, 0x7F, 0x7F } } });
    // Each value is a low byte plus 128 × the high byte. For y0, 0x48 + 128 × 1 = 200. For x1,
    // 0x7F + 128 × 0x7F = 16383, which is clamped to 512.
    const auto k = only<VelocityCurveReply> (ksr, 2);
    EXPECT_EQ (k.mode, VelocityCurveReply::Mode::points);
    EXPECT_EQ (k.points[0], 511);
    EXPECT_EQ (k.points[1], 200);
    EXPECT_EQ (k.points[2], 512);
    EXPECT_TRUE (setsFirstCurvePoint (k));
    for (int v : k.points)
    {
        EXPECT_GE (v, 0);
        EXPECT_LE (v, 512);
    }

    // KSR bytes 8..23 zero but 24..31 not: the default set.
    auto ksrZero = msg (32, { { 3, { 0x5B, 0x01, 0x05, 0x40, 0x00 } }, { 24, { 1, 2, 3 } } });
    // Bytes 24..31 are not in the zero test, so they cannot keep the default set away.
    const auto kz = only<VelocityCurveReply> (ksrZero, 2);
    EXPECT_EQ (kz.mode, VelocityCurveReply::Mode::defaults);
    EXPECT_EQ (kz.points, defaultCurvePoints());
    EXPECT_FALSE (setsFirstCurvePoint (kz));

    // KSR flat mode with the page's level 20: y = 214.
    const auto kf = only<VelocityCurveReply> (msg (8, { { 3, { 0x5B, 0x01, 0x05, 0x40, 0x01 } } }), 2);
    EXPECT_EQ (kf.mode, VelocityCurveReply::Mode::flat);
    EXPECT_TRUE (kf.levelFromPage);
    // The flat points use x = 0, 110, 220, 320, 425, 512 with one y. The levels in this test (20
    // gives 214, 10 gives 234, -1 gives 256) fit y = 254 - 2 × level.
    EXPECT_EQ (curvePoints (kf, 20), (std::array<int, 12> { 0, 214, 110, 214, 220, 214, 320, 214, 425, 214, 512, 214 }));

    // Orvex byte 8 = 05 and bytes 9..24 zero: the default set.
    const auto oz = only<VelocityCurveReply> (msg (32, { { 1, { 0x65, 0x35, 0x10, 0x03 } }, { 6, { 0x19, 0x00, 0x05 } } }), 28);
    EXPECT_EQ (oz.mode, VelocityCurveReply::Mode::defaults);
    // Orvex flat at byte 36 = 10: y = 234.
    const auto of = only<VelocityCurveReply> (msg (37, { { 1, { 0x65, 0x35, 0x10, 0x03 } }, { 6, { 0x19, 0x01 } }, { 36, { 10 } } }), 28);
    EXPECT_FALSE (of.levelFromPage);
    EXPECT_EQ (curvePoints (of, 0)[1], 234);

    // Haldor flat with record byte 120 = FF (-1): y = 256.
    HALDOR_SettingsRecord haldor;
    // The record byte is read as signed, so 0xFF is level -1.
    haldor.bytes[120] = 0xFF;
    const auto hf = only<VelocityCurveReply> (msg (9, { { 1, { 0x41, 0x00 } }, { 4, { 0x00, 0x04, 0x01, 0x25, 0x04 } } }), 33);
    EXPECT_EQ (curvePoints (hf, haldorFlatLevel (haldor))[5], 256);

    // Plexa points have no zero test.
    const auto pz = only<VelocityCurveReply> (msg (35, { { 9, { 0x25, 0x40 } } }), 3);
    EXPECT_EQ (pz.mode, VelocityCurveReply::Mode::points);
    EXPECT_EQ (pz.points, (std::array<int, 12> {}));
    EXPECT_FALSE (setsFirstCurvePoint (pz));

    // MOTE zero test covers all 24 point bytes.
    auto mote = msg (33, { { 1, { 0x21, 0x35, 0x10, 0x03, 0x00, 0x18, 0x02 } }, { 32, { 0x01 } } });
    EXPECT_EQ (only<VelocityCurveReply> (mote, 4).mode, VelocityCurveReply::Mode::points);
    EXPECT_EQ (only<VelocityCurveReply> (mote, 4).points[11], 128);

    // Flat levels far out of range stay inside the view.
    for (int v : flatCurvePoints (127))
        EXPECT_GE (v, 0);
    for (int v : flatCurvePoints (-128))
        EXPECT_LE (v, 512);
}
