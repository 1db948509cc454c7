/*
 * Builds the SysEx messages the program sends: identity and model-name queries, per-family serial
 * and read requests, and write blocks that turn a settings record back into wire bytes. Each write
 * block mirrors a store function of the reply decoder field for field, passing record values
 * through wireByte, wireOneBased or wireSignedByte. readRequest picks the request for a family;
 * for Orvex and Haldor it needs a product id text known to one of the model tables.
 * prepareOrvexRecordForWrite adjusts an Orvex record in place, using the backup that the dump
 * store filled.
 */
#include "device/SysExMessages.h"

#include <initializer_list>

namespace SysEx
{
namespace
{
    // A message of the given length: header bytes first, zeros after them, F7 last.
    Message frame (std::size_t length, std::initializer_list<uint8_t> header)
    {
        // Example: frame (51, twelve header bytes) leaves bytes 12..49 zero and sets byte 50 to
        // F7; the header must be shorter than the length.
        Message m (length, 0);
        std::size_t i = 0;
        for (auto b : header)
            m[i++] = b;
        m.back() = 0xF7;
        return m;
    }

    // Plexa 49: the channel or the command byte, chosen by the 1-based mode (1 CC, 2 MMC).
    uint8_t choose (uint8_t selector, uint8_t whenOne, uint8_t whenTwo)
    {
        // A selector that is neither 1 nor 2 sends the first byte.
        return wireByte (selector == 2 ? whenTwo : whenOne);
    }
}

Family familyOfModelText (const juce::String& t)
{
    // Exact, case-sensitive text comparisons. "MOTE" with or without a trailing space counts as
    // MOTE, and any unlisted text gives Family::none.
    if (t == "Plexa 49")                                  return Family::plexa49;
    if (t == "Plexa 25")                                  return Family::plexa25;
    if (t == "KS4" || t == "KS6" || t == "KS8" || t == "KS8H") return Family::ksr;
    if (t == "Lumo Series")                               return Family::lumo;
    if (t == "MOTE" || t == "MOTE ")                      return Family::mote;
    if (t == "MOTE+")                                     return Family::moteTwo;
    if (t == "Orvex")                                     return Family::orvex;
    if (t == "Haldor")                                    return Family::haldor;
    return Family::none;
}

uint8_t signatureDeviceByte (Family family)
{
    // The device byte placed at position 4 of signature, serial and block requests; families
    // outside the three signature families get 0.
    switch (family)
    {
        case Family::plexa49: return 0x03;
        case Family::plexa25: return 0x04;
        case Family::ksr:     return 0x01;
        default:              return 0x00;
    }
}

uint8_t orvexModelByte (const juce::String& pid)
{
    // Model bytes 0x65..0x68 are the ones isOrvexModel accepts in replies. An unknown product id
    // gives 0, which isModelKnown treats as unknown.
    if (pid == "2b65") return 0x65;
    if (pid == "2b66") return 0x66;
    if (pid == "2b67") return 0x67;
    if (pid == "2b49") return 0x68;
    return 0x00;
}

uint8_t haldorModel (const juce::String& pid)
{
    // 0 marks an unknown product id.
    if (pid == "2b56") return 1;
    if (pid == "2b57") return 2;
    return 0;
}

bool isModelKnown (Family family, const juce::String& pid)
{
    // Only Orvex and Haldor need a recognised product id; every other family passes.
    switch (family)
    {
        case Family::orvex:  return orvexModelByte (pid) != 0;
        case Family::haldor: return haldorModel (pid) != 0;
        default:             return true;
    }
}

// ---- Requests ----------------------------------------------------------------------------

Message identityRequest()   { return { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }; }
Message modelNameQuery()    { return { 0xF0, 0x00, 0x01, 0x3C, 0x7F, 0xF7 }; }

Message serialNumberRequest (uint8_t device)
{
    // Identical to blockRequest except byte 12 (0x09 here, 0x01 there); the signature-frame serial
    // reply (pattern 14) repeats bytes 9..12 of this request.
    return { 0xF0, 0x00, 0x00, 0x5B, wireByte (device), 0x51, 0x58, 0x01, 0x00, 0x05, 0x01, 0x00, 0x09, 0xF7 };
}

Message orvexSerialNumberRequest (uint8_t model)
{
    return { 0xF0, wireByte (model), 0x35, 0x00, 0x02, 0x00, 0x00, 0x00, 0xF7 };
}

Message signatureReadRequest (uint8_t device)
{
    return { 0xF0, 0x00, 0x00, 0x5B, wireByte (device), 0x51, 0x58, 0x01, 0x00, 0x02, 0x00, 0x00, 0xF7 };
}

Message lumoReadRequest()   { return { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x00, 0x00, 0x00, 0xF7 }; }

Message moteReadRequest (uint8_t model)
{
    return { 0xF0, wireByte (model), 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 };
}

Message orvexReadRequest (uint8_t model)
{
    return { 0xF0, wireByte (model), 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7 };
}

Message haldorReadRequest (uint8_t model)
{
    return { 0xF0, 0x01, 0x00, wireByte (model), 0x00, 0x00, 0x00, 0x00, 0xF7 };
}

Message readRequest (Family family, const juce::String& usbProductIdText)
{
    // An unknown Orvex or Haldor model returns an empty message here, and Family::none reaches the
    // empty message below.
    if (! isModelKnown (family, usbProductIdText))
        return {};
    switch (family)
    {
        case Family::plexa49:
        case Family::plexa25:
        // The three signature families share one request that differs only in the device byte.
        case Family::ksr:     return signatureReadRequest (signatureDeviceByte (family));
        case Family::lumo:    return lumoReadRequest();
        case Family::mote:    return moteReadRequest (0x21);
        case Family::moteTwo: return moteReadRequest (0x23);
        case Family::orvex:   return orvexReadRequest (orvexModelByte (usbProductIdText));
        case Family::haldor:  return haldorReadRequest (haldorModel (usbProductIdText));
        case Family::none:    break;
    }
    return {};
}

Message blockRequest (uint8_t device)
{
    return { 0xF0, 0x00, 0x00, 0x5B, wireByte (device), 0x51, 0x58, 0x01, 0x00, 0x05, 0x01, 0x00, 0x01, 0xF7 };
}

Message haldorCommitRequest (uint8_t model)
{
    return { 0xF0, 0x01, 0x00, wireByte (model), 0x00, 0x03, 0x00, 0x00, 0xF7 };
}

// ---- Settings writes ---------------------------------------------------------------------

Message frameWriteBlock (const PX49_SettingsRecord& rec)
{
    const auto& r = rec.bytes;
    // 51 bytes with block 2C in byte 10. Wire bytes with no record field, such as 13, 38..39 and
    // 42..43, stay zero from frame.
    auto m = frame (51, { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x01, 0x2C, 0x00 });
    m[12] = wireByte (r[0]);
    for (int i = 1; i <= 4; ++i)
        m[size_t (13 + i)] = wireByte (r[size_t (i)]);              // m14..m17
    // Three groups: 1-based selector, two bytes, the chosen byte.
    for (int g = 0; g < 3; ++g)
    {
        // Example: group 1 sends r20 through wireOneBased into m24, then picks m27 from r23 or r24
        // by that selector.
        const size_t mm = size_t (18 + 6 * g), rr = size_t (15 + 5 * g);
        m[mm]     = wireOneBased (r[rr]);
        m[mm + 1] = wireByte (r[rr + 1]);
        m[mm + 2] = wireByte (r[rr + 2]);
        m[mm + 3] = choose (r[rr], r[rr + 3], r[rr + 4]);
    }
    m[36] = wireByte (r[30]);
    m[37] = wireByte (r[31]);
    m[40] = wireByte (r[35]);
    m[41] = wireByte (r[36]);
    m[44] = wireByte (r[45]);
    m[45] = wireByte (r[46]);
    m[46] = wireOneBased (r[47]);
    return m;
}

Message frameWriteBlock (const PX25_SettingsRecord& rec)
{
    const auto& r = rec.bytes;
    auto m = frame (123, { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6E, 0x00 });
    auto copy = [&] (size_t mFirst, size_t rFirst, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            m[mFirst + i] = wireByte (r[rFirst + i]);
    };
    copy (12, 89, 5);                                               // m12..m16 = r89..r93
    // Three groups: selector (0 or 1), the chosen byte, two bytes.
    const size_t selectors[] = { 77, 81, 85 }, oneBased[] = { 140, 141, 142 };
    for (int g = 0; g < 3; ++g)
    {
        // Group g starts at wire byte 17 + 4g; the third group (g = 2) writes only bytes 25 and
        // 26.
        const size_t mm = size_t (17 + 4 * g), rr = selectors[g];
        m[mm]     = wireByte (r[rr]);
        // A selector that is neither 0 nor 1 sends the byte of selector 0.
        m[mm + 1] = r[rr] == 1 ? wireOneBased (r[oneBased[g]]) : wireByte (r[rr + 1]);
        if (g < 2)
        {
            m[mm + 2] = wireByte (r[rr + 2]);
            m[mm + 3] = wireByte (r[rr + 3]);
        }
    }
    copy (27, 87, 2);                                               // m27..m28 = r87..r88
    copy (29, 3, 8);                                                // m29..m36 = r3..r10
    copy (37, 0, 2);                                                // m37..m38 = r0..r1
    m[39] = wireOneBased (r[2]);
    m[40] = wireByte (r[100]);
    m[41] = wireOneBased (r[101]);
    copy (42, 102, 3);                                              // m42..m44 = r102..r104
    m[45] = wireOneBased (r[105]);
    m[46] = wireOneBased (r[106]);
    m[47] = wireByte (r[94]);
    m[48] = wireOneBased (r[95]);
    m[49] = wireOneBased (r[96]);
    m[50] = wireOneBased (r[97]);
    copy (51, 98, 2);                                               // m51..m52 = r98..r99
    copy (53, 11, 66);                                              // m53..m118 = r11..r76
    copy (119, 107, 3);                                             // m119..m121 = r107..r109
    return m;
}

Message framePowerOffBlock (const PX25_SettingsRecord& rec)
{
    // Fourteen bytes, block 01 in byte 10, carrying only record byte 120.
    auto m = frame (14, { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x01, 0x00 });
    m[12] = wireOneBased (rec.bytes[120]);
    return m;
}

Message frameWriteBlock (const KSR_SettingsRecord& rec)
{
    const auto& r = rec.bytes;
    auto m = frame (109, { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6D, 0x00 });
    // Each six-byte group ends in 00 7F. Sixteen groups from byte 12 fill bytes 12..107, which
    // leaves the F7 at byte 108.
    auto group = [&] (int g, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
    {
        const size_t at = size_t (12 + 6 * g);
        m[at] = a; m[at + 1] = b; m[at + 2] = c; m[at + 3] = d;
        m[at + 4] = 0x00;
        m[at + 5] = 0x7F;
    };
    auto w = [&] (size_t i) { return wireByte (r[i]); };
    auto w1 = [&] (size_t i) { return wireOneBased (r[i]); };

    group (0, 0, w (130), w (129), w1 (128));
    group (1, 0, w (134), w (133), w1 (132));
    group (2, 0, w (161), w (160), 0);
    group (3, 0, w (165), w (164), 0);
    for (int k = 0; k < 6; ++k)
    {
        const size_t b = size_t (4 * k);
        group (4 + k, w1 (66 + b), w (67 + b), w (65 + b), w (64));
    }
    for (int j = 0; j < 4; ++j)
    {
        const size_t b = size_t (4 * j);
        group (10 + j, 0, w (97 + b), w (96 + b), 0);
    }
    // Group 15 sends r0..r3 one-based; these are the fields storeKsrDump reads from bytes
    // 102..105.
    group (14, 0, w (33), w (32), w1 (34));
    group (15, w1 (0), w1 (1), w1 (2), w1 (3));
    return m;
}

Message frameWriteBlock (const LumoSeries_SettingsRecord& rec)
{
    // 588 bytes: an eight-byte header, then the record from byte 8, every byte through
    // wireSignedByte before the flags below override eight of them (record bytes 530, 536, ...,
    // 572).
    auto m = frame (588, { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x00, 0x43, 0x04 });
    for (size_t i = 0; i < LumoSeries_SettingsRecord::size; ++i)
        m[8 + i] = wireSignedByte (rec.bytes[i]);
    // The first byte of each of the last eight button records is an on/off flag.
    for (size_t i = 530; i <= 572; i += 6)
        m[8 + i] = rec.bytes[i] != 0 ? 0x7F : 0x00;
    return m;
}

Message frameWriteBlock (const MOTE_SettingsRecord& rec)
{
    const auto& r = rec.bytes;
    auto m = frame (105, { 0xF0, 0x21, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 });
    m[8] = wireByte (r[0]);
    m[9] = wireByte (r[1]);                                         // m10..m83 stay 00
    for (size_t i = 2; i <= 21; ++i)
        m[82 + i] = (i == 9 || i == 14 || i == 19) ? wireOneBased (r[i]) : wireByte (r[i]);
    return m;
}

Message frameWriteBlock (const MOTETwo_SettingsRecord& rec)
{
    auto m = frame (105, { 0xF0, 0x23, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 });
    for (size_t i = 0; i < MOTETwo_SettingsRecord::size; ++i)
        m[8 + i] = (i == 83 || i == 88 || i == 93) ? wireOneBased (rec.bytes[i]) : wireByte (rec.bytes[i]);
    return m;
}

namespace
{
    // One Orvex scene on the wire: 196 bytes from scene record bytes 1..202, without the
    // page's selection bytes 19, 36, 53, 54, 103 and 104.
    struct OrvexRun { size_t wire, record, count; };
    // Six runs totalling 196 bytes (18 + 16 + 16 + 48 + 96 + 2); scenes repeat every 196 wire
    // bytes and every 203 record bytes.
    constexpr OrvexRun orvexSceneRuns[] = {
        { 55, 47, 18 }, { 73, 66, 16 }, { 89, 83, 16 }, { 105, 101, 48 }, { 153, 151, 96 }, { 249, 247, 2 }
    };
}

Message frameWriteBlock (const ORVX_SettingsRecord& rec, uint8_t model)
{
    const auto& r = rec.bytes;
    // 1036 bytes: the header, the scene id at 8, record bytes 1..43 at 9..51, record byte 1065 at
    // 52, bytes 44..45 at 53..54, then five scenes from byte 55, with the F7 at 1035.
    auto m = frame (1036, { 0xF0, wireByte (model), 0x35, 0x00, 0x01, 0x00, 0x03, 0x08 });
    m[8] = wireOneBased (r[0]);
    for (size_t i = 1; i <= 43; ++i)
        m[8 + i] = wireSignedByte (r[i]);
    m[52] = wireByte (r[1065]);
    m[53] = wireByte (r[44]);
    m[54] = wireByte (r[45]);
    for (size_t s = 0; s < 5; ++s)
        for (const auto& run : orvexSceneRuns)
            for (size_t i = 0; i < run.count; ++i)
                m[run.wire + 196 * s + i] = wireSignedByte (r[run.record + 203 * s + i]);
    return m;
}

const std::array<uint16_t, 37>& orvexRestoreList()
{
    // Record indexes within the first scene's range (47..248); prepareOrvexRecordForWrite restores
    // these from the backup.
    static constexpr std::array<uint16_t, 37> list { 47, 48, 51, 54, 57, 60, 63, 66, 68, 70, 72, 74, 76, 78, 80, 83, 85,
                                                     87, 89, 91, 93, 95, 97, 101, 107, 113, 119, 125, 131, 137, 143,
                                                     151, 152, 154, 155, 247, 248 };
    return list;
}

void prepareOrvexRecordForWrite (ORVX_SettingsRecord& rec)
{
    // Scene ids 1..10 restore the listed bytes from the backup, so edits to those fields give way
    // to what the dump stored; any other id leaves them as they are. Only the first scene's
    // offsets are listed, with no 203 stride.
    if (rec.bytes[0] >= 1 && rec.bytes[0] <= 10)
        for (auto i : orvexRestoreList())
            rec.bytes[i] = rec.backup[i];

    for (size_t s = 0; s < 5; ++s)
    {
        const size_t R = 203 * s;
        // In each of the five scenes, byte 152 is copied to the fifteen bytes 158, 164, ..., 242.
        // Example: scene 1 (R = 203) copies byte 355 into 361..445.
        for (size_t i = 158; i <= 242; i += 6)
            rec.bytes[i + R] = rec.bytes[152 + R];
    }
}

Message frameWriteBlock (const HALDOR_SettingsRecord& rec, uint8_t model)
{
    // 130 bytes with the model in byte 3; a record byte 5 of 5 goes out as 0x01, the reverse of
    // storeHaldorDump's mapping.
    auto m = frame (130, { 0xF0, 0x01, 0x00, wireByte (model), 0x00, 0x01, 0x00, 0x79 });
    for (size_t i = 0; i < HALDOR_SettingsRecord::size; ++i)
        m[8 + i] = wireByte (rec.bytes[i]);
    if (rec.bytes[5] == 5)
        m[13] = 0x01;                                               // transport mode "CC"
    return m;
}
} // namespace SysEx
