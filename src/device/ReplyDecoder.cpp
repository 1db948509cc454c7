/*
 * Classifies incoming SysEx messages from several keyboard families and copies dump bytes into
 * each family's settings record. decodeReply wraps the raw bytes in a bounds-checked Bytes view
 * and runs every pattern test in a fixed order, appending one Reply per match, so a single message
 * can yield several. Dump patterns keep the whole message in a DataDump. applyDump later checks
 * the family and passes the bytes to the matching store function, which re-checks header and
 * length itself before writing any record byte. The velocity-curve helpers turn curve replies into
 * twelve clamped coordinates.
 */
#include "device/ReplyDecoder.h"

#include <algorithm>
#include <initializer_list>

namespace SysEx
{
namespace
{
    // A view of one received message; every read is checked against its length.
    struct Bytes
    {
        const uint8_t* data;
        std::size_t size;

        // True when the message holds at least length bytes, so index length - 1 is readable.
        bool has (std::size_t length) const noexcept { return size >= length; }

        // Bytes first.. equal the given values (false when the message ends before).
        bool at (std::size_t first, std::initializer_list<uint8_t> values) const noexcept
        {
            // Checks the whole range up front, so the loop below never reads past the end; an
            // empty value list returns true whenever first is no greater than size.
            if (size < first + values.size())
                return false;
            auto i = first;
            for (auto v : values)
                if (data[i++] != v)
                    return false;
            return true;
        }

        // Single-byte test; an index at or past the end counts as a mismatch rather than a read.
        bool is (std::size_t index, uint8_t value) const noexcept { return index < size && data[index] == value; }

        // Unlike at and is, this does no length check. Callers must first confirm the message
        // covers last, as each curve pattern does with has before calling curveReply. The range is
        // inclusive: zero (8, 23) checks 16 bytes.
        bool zero (std::size_t first, std::size_t last) const noexcept
        {
            for (auto i = first; i <= last; ++i)
                if (data[i] != 0)
                    return false;
            return true;
        }
    };

    // The MOTE and MOTE+ model bytes at position 1; moteFamily then tells the two apart.
    bool isMoteModel (const Bytes& m) noexcept   { return m.is (1, 0x21) || m.is (1, 0x23); }
    // The Orvex model bytes 65 (Orvex 4) to 68 (Orvex 8H): the Orvex replies share their
    // other bytes with the MOTE family's.
    bool isOrvexModel (const Bytes& m) noexcept  { return m.size > 1 && m.data[1] >= 0x65 && m.data[1] <= 0x68; }
    // Called only after isMoteModel passed, so byte 1 exists and is 0x21 or 0x23.
    Family moteFamily (const Bytes& m) noexcept  { return m.data[1] == 0x23 ? Family::moteTwo : Family::mote; }

    // Letters, digits and '+'; every other byte, spaces and control bytes included, is dropped
    // from model names and serials.
    bool permitted (uint8_t c) noexcept
    {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '+';
    }

    // The permitted characters of bytes first..last, never past the end of the message.
    juce::String text (const Bytes& m, std::size_t first, std::size_t last)
    {
        // At most 64 characters are kept; a longer run is cut off without notice.
        char buffer[64];
        std::size_t n = 0;
        // Stops at the first of three limits: past last, the end of the message, or a full buffer.
        // Example: text (m, 5, 30) on a 12-byte message reads bytes 5..11 only.
        for (auto i = first; i <= last && i < m.size && n < sizeof (buffer); ++i)
            if (permitted (m.data[i]))
                buffer[n++] = char (m.data[i]);
        return juce::String (buffer, n);
    }

    // Reads bytes first..first+3 without a check and prints each as a decimal number; pattern 9
    // guards this with has (11) for first 7 and has (14) for first 10.
    juce::String version (const Bytes& m, std::size_t first)
    {
        return juce::String (int (m.data[first])) + "." + juce::String (int (m.data[first + 1])) + "."
             + juce::String (int (m.data[first + 2])) + "." + juce::String (int (m.data[first + 3]));
    }

    // Curve coordinates are kept within 0..512.
    int clampPoint (int v) noexcept { return std::clamp (v, 0, 512); }

    // Each point is two 7-bit bytes, low first: value = low + 128 * high. Example: 0x10, 0x05
    // gives 16 + 640 = 656, clamped to 512. Reads 24 bytes from first, so the caller must have
    // checked the length.
    std::array<int, 12> decodePoints (const Bytes& m, std::size_t first)
    {
        std::array<int, 12> p {};
        for (std::size_t i = 0; i < 12; ++i)
            p[i] = clampPoint (int (m.data[first + 2 * i]) + 128 * int (m.data[first + 2 * i + 1]));
        return p;
    }

    // Curve data with points from pointsFirst, unless every byte of the zero test is 0.
    VelocityCurveReply curveReply (Family family, const Bytes& m, std::size_t pointsFirst,
                                   std::size_t zeroFirst, std::size_t zeroLast, bool zeroTest)
    {
        VelocityCurveReply c;
        c.family = family;
        // With zeroTest false (the Plexa pattern) the points are always decoded. With it true, an
        // all-zero range replaces them with defaultCurvePoints.
        if (zeroTest && m.zero (zeroFirst, zeroLast))
        {
            c.mode = VelocityCurveReply::Mode::defaults;
            c.points = defaultCurvePoints();
        }
        else
        {
            c.mode = VelocityCurveReply::Mode::points;
            c.points = decodePoints (m, pointsFirst);
        }
        return c;
    }

    // With levelFromPage true the points stay zeroed, because the level lives on the page (KSR,
    // Haldor) and curvePoints fills them later. Otherwise the points are built now from the
    // reply's own level.
    VelocityCurveReply flatReply (Family family, bool levelFromPage, int level)
    {
        VelocityCurveReply c;
        c.family = family;
        c.mode = VelocityCurveReply::Mode::flat;
        c.levelFromPage = levelFromPage;
        c.level = level;
        if (! levelFromPage)
            c.points = flatCurvePoints (level);
        return c;
    }

    // Copies the entire message, so applyDump can run later without the receive buffer; block
    // stays 0 for every family except the Plexa 25.
    DataDump dump (Family family, const Bytes& m, uint8_t block = 0)
    {
        return { family, block, std::vector<uint8_t> (m.data, m.data + m.size) };
    }
}

std::vector<Reply> decodeReply (const uint8_t* data, std::size_t size)
{
    std::vector<Reply> out;
    // A null pointer yields no replies; a zero size simply matches nothing, since every test
    // checks the length.
    if (data == nullptr)
        return out;

    const Bytes m { data, size };
    // Built in place (a variant holding a vector, moved through a temporary, trips GCC 12's
    // uninitialised-use warning in optimised builds).
    auto add = [&out] (int pattern, auto&& value)
    {
        auto& reply = out.emplace_back();
        reply.pattern = pattern;
        // std::decay_t strips reference and const, so the argument's own type names the variant
        // alternative, for example WriteAcknowledged for pattern 1.
        reply.data.emplace<std::decay_t<decltype (value)>> (std::forward<decltype (value)> (value));
    };

    // 1: KSR velocity-curve write acknowledgement.
    if (m.at (3, { 0x5B, 0x01, 0x06, 0x40, 0x01 }))
        add (1, WriteAcknowledged { Family::ksr, true });

    // 2: KSR velocity-curve data; flat mode needs 8 bytes, points 32.
    if (m.has (8) && m.at (3, { 0x5B, 0x01, 0x05, 0x40 }))
    {
        // Byte 7 of 0x01 means flat mode, whose level the KSR keeps on the page. Any other value
        // is a points reply, which is dropped when shorter than 32 bytes. Patterns 1 and 2 differ
        // in byte 5 (0x06 acknowledgement, 0x05 data).
        if (m.data[7] == 0x01)
            add (2, flatReply (Family::ksr, true, 0));
        else if (m.has (32))
            add (2, curveReply (Family::ksr, m, 8, 8, 23, true));
    }

    // 3: Plexa velocity-curve data (either Plexa; the model selector decides).
    if (m.has (35) && m.at (9, { 0x25, 0x40 }))
        add (3, curveReply (Family::plexa49, m, 11, 0, 0, false));

    // 4: MOTE family velocity-curve data.
    if (m.has (33) && isMoteModel (m) && m.at (2, { 0x35, 0x10, 0x03, 0x00, 0x18, 0x02 }))
        add (4, curveReply (moteFamily (m), m, 9, 9, 32, true));

    // 5: MOTE family velocity-curve write acknowledgement.
    if (m.has (9) && isMoteModel (m) && m.at (2, { 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }))
        add (5, WriteAcknowledged { moteFamily (m), true });

    // 6: MOTE family data dump.
    if (m.has (105) && isMoteModel (m) && m.at (2, { 0x35, 0x10, 0x01, 0x00, 0x60, 0x00 }) && m.is (104, 0xF7))
        add (6, dump (moteFamily (m), m));

    // 7: MOTE family write acknowledgement.
    if (m.has (9) && isMoteModel (m) && m.at (2, { 0x35, 0x10, 0x02, 0x00, 0x00, 0x00, 0xF7 }))
        add (7, WriteAcknowledged { moteFamily (m), false });

    // 8: write acknowledgement of any family.
    if (m.has (13) && m.at (9, { 0x05, 0x10, 0x40, 0xF7 }))
        add (8, WriteAcknowledged { Family::none, false });

    // 9: identity reply; the version sits in bytes 7..10 or 10..13.
    if (m.has (11) && m.at (1, { 0x7E, 0x7F, 0x06, 0x02 }))
    {
        // Byte 6 of 0x02, or bytes 5..6 of 00 01, put the version at 7..10, which has (11) covers.
        // Any other form needs 14 bytes for 10..13. Example: 0x02 at byte 6 of an 11-byte message
        // gives version (m, 7).
        if (m.data[6] == 0x02 || (m.data[5] == 0x00 && m.data[6] == 0x01))
            add (9, IdentityReply { version (m, 7) });
        else if (m.has (14))
            add (9, IdentityReply { version (m, 10) });
    }

    // 10: identity reply, second form.
    if (m.has (14) && m.at (1, { 0x7E, 0x00, 0x06, 0x02 }))
        add (10, IdentityReply { version (m, 10) });

    // 11: Lumo data dump.
    if (m.has (587) && m.at (1, { 0x00, 0x00, 0x5B, 0x01, 0x00, 0x43, 0x04 }))
        add (11, dump (Family::lumo, m));

    // 12: Lumo write acknowledgement.
    if (m.has (9) && m.at (1, { 0x00, 0x00, 0x5B, 0x02, 0x00, 0x00, 0x00, 0xF7 }))
        add (12, WriteAcknowledged { Family::lumo, false });

    // 13: model-name reply.
    if (m.has (5) && m.at (2, { 0x01, 0x3C, 0x7F }))
        add (13, ModelNameReply { text (m, 5, 30) });

    // 14: serial number, signature frame.
    if (m.has (13) && m.at (9, { 0x05, 0x01, 0x00, 0x09 }))
        add (14, SerialNumberReply { Family::none, text (m, 13, 44) });

    // 15, 16: Plexa 49 and KSR accept replies; 17, 18: KSR and Plexa 49 write completed;
    // 19: Plexa 25 accept reply.
    if (m.has (10))
    {
        // has (10) above makes data[9] readable here. Patterns 15 and 19 differ in byte 4 (0x03
        // Plexa 49, 0x04 Plexa 25). Patterns 16 and 17 share bytes 3..6, and byte 9 (0x41 accept,
        // 0x45 written) keeps them apart.
        if (m.at (2, { 0x00, 0x5B, 0x03 }) && m.data[9] == 0x41)
            add (15, AcceptReply { Family::plexa49 });
        if (m.at (3, { 0x5B, 0x02, 0x51, 0x58 }) && m.data[9] == 0x41)
            add (16, AcceptReply { Family::ksr });
        if (m.at (3, { 0x5B, 0x02, 0x51, 0x58, 0x01 }) && m.data[9] == 0x45)
            add (17, WriteAcknowledged { Family::ksr, false });
        if (m.at (3, { 0x5B, 0x03, 0x51, 0x58, 0x01 }) && m.data[9] == 0x45)
            add (18, WriteAcknowledged { Family::plexa49, false });
        if (m.at (2, { 0x00, 0x5B, 0x04 }) && m.data[9] == 0x41)
            add (19, AcceptReply { Family::plexa25 });
    }

    // 20, 21: Plexa 25 dumps of block 01 and block 6E.
    if (m.has (13) && m.at (3, { 0x5B, 0x04 }) && m.at (9, { 0x42, 0x01 }))
        add (20, dump (Family::plexa25, m, 0x01));
    // The block number in byte 10 goes into DataDump::block, and applyDump uses it to choose
    // between the power-off store and the main store.
    if (m.has (122) && m.at (3, { 0x5B, 0x04 }) && m.at (9, { 0x42, 0x6E }))
        add (21, dump (Family::plexa25, m, 0x6E));

    // 22: Plexa 49 dump of block 2C.
    if (m.has (47) && m.at (3, { 0x5B, 0x03 }) && m.at (9, { 0x42, 0x2C }))
        add (22, dump (Family::plexa49, m, 0x2C));

    // 23: KSR dump.
    if (m.has (107) && m.at (3, { 0x5B, 0x02 }) && m.data[9] == 0x42)
        add (23, dump (Family::ksr, m));

    // 24 to 29: Orvex, each with an Orvex model byte.
    if (isOrvexModel (m))
    {
        // 24: Orvex serial number.
        if (m.has (8) && m.at (2, { 0x35, 0x10, 0x02, 0x00, 0x20, 0x00 }))
            add (24, SerialNumberReply { Family::orvex, text (m, 8, 39) });

        // 25: Orvex write acknowledgement.
        if (m.has (9) && m.at (2, { 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7 }))
            add (25, WriteAcknowledged { Family::orvex, false });

        // 26: Orvex firmware too old.
        if (m.has (8) && m.at (2, { 0x35, 0x10 }) && m.at (6, { 0x02, 0x08 }))
            add (26, LegacyFirmwareReply {});

        // 27: Orvex dump.
        if (m.has (1035) && m.at (2, { 0x35, 0x10 }) && m.at (6, { 0x03, 0x08 }))
            add (27, dump (Family::orvex, m));

        // 28: Orvex velocity-curve data; flat mode needs 37 bytes, points 32.
        if (m.has (8) && m.at (2, { 0x35, 0x10, 0x03 }) && m.data[6] == 0x19)
        {
            // Flat replies carry their level in byte 36, so they need 37 bytes. Points replies
            // read bytes 8..31 and run a zero test over 9..24.
            if (m.data[7] == 0x01)
            {
                if (m.has (37))
                    add (28, flatReply (Family::orvex, false, int (m.data[36])));
            }
            else if (m.has (32))
            {
                add (28, curveReply (Family::orvex, m, 8, 9, 24, true));
            }
        }

        // 29: Orvex velocity-curve write acknowledgement.
        if (m.has (8) && m.at (2, { 0x35, 0x10, 0x04, 0x00, 0x00, 0x00 }))
            add (29, WriteAcknowledged { Family::orvex, true });
    }

    // 30 to 34: Haldor.
    if (m.at (1, { 0x41, 0x00 }))
    {
        // Every test in this block already knows bytes 1..2 are 41 00. Patterns 31, 32 and 34
        // differ only in byte 5 (0x01, 0x03, 0x05).
        if (m.has (130) && m.data[129] == 0xF7)
            add (30, dump (Family::haldor, m));
        if (m.has (9) && m.at (4, { 0x00, 0x01, 0x00, 0x00, 0xF7 }))
            add (31, HaldorWriteEcho {});
        if (m.has (9) && m.at (4, { 0x00, 0x03, 0x00, 0x00, 0xF7 }))
            add (32, WriteAcknowledged { Family::haldor, false });
        if (m.has (9) && m.at (4, { 0x00, 0x04, 0x01, 0x25 }))
        {
            // Byte 8 of 0x04 means flat mode with the level taken from the page (haldorFlatLevel).
            // Otherwise the points start at byte 9 and need 33 bytes.
            if (m.data[8] == 0x04)
                add (33, flatReply (Family::haldor, true, 0));
            else if (m.has (33))
                add (33, curveReply (Family::haldor, m, 9, 9, 24, true));
        }
        if (m.has (9) && m.at (4, { 0x00, 0x05, 0x00, 0x00, 0xF7 }))
            add (34, WriteAcknowledged { Family::haldor, true });
    }

    return out;
}

// ---- Storing dumps -------------------------------------------------------------------------

namespace
{
    // Marks the fields that the record keeps one higher than the wire byte; the matching
    // frameWriteBlock sends those fields through wireOneBased. The uint8_t cast wraps 255 to 0.
    uint8_t plusOne (uint8_t v) noexcept { return uint8_t (v + 1); }

    // Combines the null check, the minimum length and a byte comparison, so each store function
    // stands alone and can take a raw message that never went through decodeReply.
    bool headerIs (const uint8_t* m, std::size_t size, std::size_t length, std::size_t first,
                   std::initializer_list<uint8_t> values)
    {
        return m != nullptr && size >= length && Bytes { m, size }.at (first, values);
    }
}

bool storePlexa49Dump (const uint8_t* m, std::size_t size, PX49_SettingsRecord& rec)
{
    // Needs 47 bytes, block 2C in bytes 9..10 and the Plexa 49 device byte 0x03 at position 4; the
    // last byte read is 46.
    if (! headerIs (m, size, 47, 9, { 0x42, 0x2C }) || ! Bytes { m, size }.at (3, { 0x5B, 0x03 }))
        return false;

    auto& r = rec.bytes;
    r[0] = m[12];
    for (size_t i = 1; i <= 4; ++i)
        r[i] = m[13 + i];
    for (size_t g = 0; g < 3; ++g)
    {
        // Wire groups are six bytes apart from byte 18, record groups five apart from byte 15:
        // group 2 reads m30..m33 into r25..r29. The wire holds only the chosen byte, so both
        // record slots receive it.
        const size_t mm = 18 + 6 * g, rr = 15 + 5 * g;
        r[rr]     = plusOne (m[mm]);
        r[rr + 1] = m[mm + 1];
        r[rr + 2] = m[mm + 2];
        r[rr + 3] = m[mm + 3];
        r[rr + 4] = m[mm + 3]; // the keyboard's command code, as the page stores it
    }
    r[30] = m[36];
    r[31] = m[37];
    r[35] = m[40];
    r[36] = m[41];
    r[45] = m[44];
    r[46] = m[45];
    r[47] = plusOne (m[46]);
    return true;
}

bool storePlexa25MainDump (const uint8_t* m, std::size_t size, PX25_SettingsRecord& rec)
{
    // Accepts only a block 6E main dump of at least 122 bytes; the last byte read is 121.
    if (! headerIs (m, size, 122, 9, { 0x42, 0x6E }) || ! Bytes { m, size }.at (3, { 0x5B, 0x04 }))
        return false;

    auto& r = rec.bytes;
    auto copy = [&] (size_t mFirst, size_t rFirst, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            r[rFirst + i] = m[mFirst + i];
    };
    copy (12, 89, 5);
    // Group g starts at wire byte 17 + 4g, and the third group (g = 2, bytes 25..26) has only a
    // selector and a chosen byte. Selector 0 stores the next byte beside the selector. Selector 1
    // stores it plus one in slot 140 + g. Any other selector stores only itself.
    const size_t selectors[] = { 77, 81, 85 }, oneBased[] = { 140, 141, 142 };
    for (int g = 0; g < 3; ++g)
    {
        const size_t mm = size_t (17 + 4 * g), rr = selectors[g];
        r[rr] = m[mm];
        if (m[mm] == 0)
            r[rr + 1] = m[mm + 1];
        else if (m[mm] == 1)
            r[oneBased[g]] = plusOne (m[mm + 1]);
        if (g < 2)
        {
            r[rr + 2] = m[mm + 2];
            r[rr + 3] = m[mm + 3];
        }
    }
    copy (27, 87, 2);
    copy (29, 3, 8);
    copy (37, 0, 2);
    r[2] = plusOne (m[39]);
    r[100] = m[40];
    r[101] = plusOne (m[41]);
    copy (42, 102, 3);
    r[105] = plusOne (m[45]);
    r[106] = plusOne (m[46]);
    r[94] = m[47];
    r[95] = plusOne (m[48]);
    r[96] = plusOne (m[49]);
    r[97] = plusOne (m[50]);
    copy (51, 98, 2);
    copy (53, 11, 66);
    copy (119, 107, 3);
    return true;
}

bool storePlexa25PowerOffDump (const uint8_t* m, std::size_t size, PX25_SettingsRecord& rec)
{
    if (! headerIs (m, size, 13, 9, { 0x42, 0x01 }) || ! Bytes { m, size }.at (3, { 0x5B, 0x04 }))
        return false;
    // The power-off block holds one setting: wire byte 12 plus one goes into record byte 120,
    // which framePowerOffBlock sends back through wireOneBased.
    rec.bytes[120] = plusOne (m[12]);
    return true;
}

bool storeKsrDump (const uint8_t* m, std::size_t size, KSR_SettingsRecord& rec, int& flatCurveLevel)
{
    // m[9] is readable here because headerIs already required 107 bytes.
    if (! headerIs (m, size, 107, 3, { 0x5B, 0x02 }) || m[9] != 0x42)
        return false;

    auto& r = rec.bytes;
    // g (group, k) reads byte k of the six-byte group that starts at 12 + 6 * group; for example,
    // g (4, 2) is byte 38. Groups 4..9 fill the four-byte record runs from 64, and groups 10..13
    // fill those from 96.
    auto g = [m] (int group, int k) { return m[size_t (12 + 6 * group + k)]; };
    r[130] = g (0, 1); r[129] = g (0, 2); r[128] = plusOne (g (0, 3));
    r[134] = g (1, 1); r[133] = g (1, 2); r[132] = plusOne (g (1, 3));
    r[161] = g (2, 1); r[160] = g (2, 2);
    r[165] = g (3, 1); r[164] = g (3, 2);
    for (int k = 0; k < 6; ++k)
    {
        const size_t b = size_t (4 * k);
        r[66 + b] = plusOne (g (4 + k, 0));
        r[67 + b] = g (4 + k, 1);
        r[65 + b] = g (4 + k, 2);
        r[64 + b] = g (4 + k, 3);
    }
    for (int j = 0; j < 4; ++j)
    {
        const size_t b = size_t (4 * j);
        r[97 + b] = g (10 + j, 1);
        r[96 + b] = g (10 + j, 2);
    }
    r[33] = g (14, 1); r[32] = g (14, 2); r[34] = plusOne (g (14, 3));
    // Bytes 102..105 are group 15's first four, each stored plus one into r0..r3. Byte 106 is the
    // flat curve level, which goes out through the reference rather than into the record.
    for (size_t i = 0; i < 4; ++i)
        r[i] = plusOne (m[102 + i]);
    flatCurveLevel = m[106];
    return true;
}

bool storeLumoDump (const uint8_t* m, std::size_t size, LumoSeries_SettingsRecord& rec)
{
    if (! headerIs (m, size, 587, 1, { 0x00, 0x00, 0x5B, 0x01, 0x00, 0x43, 0x04 }))
        return false;
    // Copies LumoSeries_SettingsRecord::size bytes starting at byte 8 as they are, with no
    // per-field mapping.
    std::copy (m + 8, m + 8 + LumoSeries_SettingsRecord::size, rec.bytes.begin());
    return true;
}

bool storeMoteDump (const uint8_t* m, std::size_t size, MOTE_SettingsRecord& rec)
{
    // Byte 1 must be 0x21, so a MOTE+ dump (0x23) fails here and belongs to storeMoteTwoDump.
    if (! headerIs (m, size, 105, 1, { 0x21, 0x35, 0x10, 0x01, 0x00, 0x60, 0x00 }) || m[104] != 0xF7)
        return false;

    auto& r = rec.bytes;
    r[0] = m[8];
    r[1] = m[9];
    // Wire bytes 84..103 go to r2..r21, with r9, r14 and r19 stored one higher (for example, r9
    // from m91); wire bytes 10..83 are not read.
    for (size_t i = 2; i <= 21; ++i)
        r[i] = (i == 9 || i == 14 || i == 19) ? plusOne (m[82 + i]) : m[82 + i];
    return true;
}

bool storeMoteTwoDump (const uint8_t* m, std::size_t size, MOTETwo_SettingsRecord& rec)
{
    if (! headerIs (m, size, 105, 1, { 0x23, 0x35, 0x10, 0x01, 0x00, 0x60, 0x00 }) || m[104] != 0xF7)
        return false;

    // Record byte i comes from wire byte 8 + i; only i = 83, 88 and 93 are stored one higher.
    for (size_t i = 0; i < MOTETwo_SettingsRecord::size; ++i)
        rec.bytes[i] = (i == 83 || i == 88 || i == 93) ? plusOne (m[8 + i]) : m[8 + i];
    return true;
}

namespace
{
    // Six runs per scene, 196 wire bytes in all, matching the writer's table: scenes lie 196 bytes
    // apart on the wire and 203 apart in the record. Example: for scene 2, run {105, 101, 48}
    // copies m497..m544 into r507..r554.
    struct OrvexRun { size_t wire, record, count; };
    constexpr OrvexRun orvexSceneRuns[] = {
        { 55, 47, 18 }, { 73, 66, 16 }, { 89, 83, 16 }, { 105, 101, 48 }, { 153, 151, 96 }, { 249, 247, 2 }
    };
}

bool storeOrvexDump (const uint8_t* m, std::size_t size, ORVX_SettingsRecord& rec)
{
    // The 1035-byte minimum covers the last byte of the last scene run: 249 + 196 * 4 + 1 = 1034.
    if (! headerIs (m, size, 1035, 2, { 0x35, 0x10 }) || ! Bytes { m, size }.at (6, { 0x03, 0x08 }))
        return false;

    // The scene id indexes the page's scenes: a dump with any other id is refused whole.
    const int sceneId = int (m[8]) + 1;
    if (! isValidOrvexSceneId (sceneId))
        return false;

    auto& r = rec.bytes;
    auto& b = rec.backup;
    // Each value goes into both bytes and backup, so prepareOrvexRecordForWrite can later restore
    // fields from what the keyboard last sent.
    auto put = [&r, &b] (size_t index, uint8_t v) { r[index] = v; b[index] = v; };

    put (0, uint8_t (sceneId));
    for (size_t i = 1; i <= 43; ++i)
        put (i, m[8 + i]);
    // Wire byte 52 is stored far from its neighbours, at record byte 1065, and frameWriteBlock
    // reads it back from there.
    put (1065, m[52]);
    put (44, m[53]);
    put (45, m[54]);
    for (size_t s = 0; s < 5; ++s)
        for (const auto& run : orvexSceneRuns)
            for (size_t i = 0; i < run.count; ++i)
                put (run.record + 203 * s + i, m[run.wire + 196 * s + i]);
    return true;
}

bool storeHaldorDump (const uint8_t* m, std::size_t size, HALDOR_SettingsRecord& rec)
{
    if (! headerIs (m, size, 130, 1, { 0x41, 0x00 }) || m[129] != 0xF7)
        return false;

    std::copy (m + 8, m + 8 + HALDOR_SettingsRecord::size, rec.bytes.begin());
    // Record byte 5 stores wire 0x01 as 5, and frameWriteBlock turns a 5 back into 0x01; other
    // values are stored as received.
    rec.bytes[5] = m[13] == 0x01 ? uint8_t (5) : m[13];
    return true;
}

bool applyDump (const DataDump& d, PX49_SettingsRecord& r)
{
    // The family test keeps a dump of another family out of a Plexa 49 record; the store then
    // repeats its own header checks.
    return d.family == Family::plexa49 && storePlexa49Dump (d.message.data(), d.message.size(), r);
}

bool applyDump (const DataDump& d, PX25_SettingsRecord& r)
{
    if (d.family != Family::plexa25)
        return false;
    // Block 0x01 picks the power-off store. Any other block goes to the main store, which accepts
    // only a 6E header.
    return d.block == 0x01 ? storePlexa25PowerOffDump (d.message.data(), d.message.size(), r)
                           : storePlexa25MainDump (d.message.data(), d.message.size(), r);
}

bool applyDump (const DataDump& d, KSR_SettingsRecord& r, int& flatCurveLevel)
{
    return d.family == Family::ksr && storeKsrDump (d.message.data(), d.message.size(), r, flatCurveLevel);
}

bool applyDump (const DataDump& d, LumoSeries_SettingsRecord& r)
{
    return d.family == Family::lumo && storeLumoDump (d.message.data(), d.message.size(), r);
}

bool applyDump (const DataDump& d, MOTE_SettingsRecord& r)
{
    return d.family == Family::mote && storeMoteDump (d.message.data(), d.message.size(), r);
}

bool applyDump (const DataDump& d, MOTETwo_SettingsRecord& r)
{
    return d.family == Family::moteTwo && storeMoteTwoDump (d.message.data(), d.message.size(), r);
}

bool applyDump (const DataDump& d, ORVX_SettingsRecord& r)
{
    return d.family == Family::orvex && storeOrvexDump (d.message.data(), d.message.size(), r);
}

bool applyDump (const DataDump& d, HALDOR_SettingsRecord& r)
{
    return d.family == Family::haldor && storeHaldorDump (d.message.data(), d.message.size(), r);
}

// ---- Velocity curves -------------------------------------------------------------------------

std::array<int, 12> defaultCurvePoints()
{
    // Fixed x, y pairs on the same x grid as flatCurvePoints (0, 110, 220, 320, 425, 512).
    return { 0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31 };
}

std::array<int, 12> flatCurvePoints (int level)
{
    // The level is clamped to -1000..1000 before doubling, so the int cannot overflow. Example:
    // level 10 gives y = 234; level 200 gives -146, clamped to 0; level -200 gives 654, clamped to
    // 512.
    const int y = clampPoint (254 - 2 * std::clamp (level, -1000, 1000));
    return { 0, y, 110, y, 220, y, 320, y, 425, y, 512, y };
}

std::array<int, 12> curvePoints (const VelocityCurveReply& reply, int pageLevel)
{
    // Only KSR and Haldor flat replies set levelFromPage. Orvex flat replies already carry points
    // built from byte 36, and points and defaults replies return what decodeReply stored.
    if (reply.mode == VelocityCurveReply::Mode::flat && reply.levelFromPage)
        return flatCurvePoints (pageLevel);
    return reply.points;
}

bool setsFirstCurvePoint (const VelocityCurveReply& reply)
{
    // Defaults and flat replies return false, as does every Plexa and MOTE reply.
    return reply.mode == VelocityCurveReply::Mode::points
        && (reply.family == Family::ksr || reply.family == Family::orvex || reply.family == Family::haldor);
}
} // namespace SysEx
