// Writes a seed corpus for ReplyDecoderFuzz: one message of every reply form, built from the
// program's own write blocks with the reply's header bytes. Usage: ReplyDecoderSeeds <folder>
#include "device/SysExCodec.h"

#include <cstdio>
#include <string>

namespace
{
using Bytes = std::vector<uint8_t>;

// Returns a copy of m with each part's bytes written from its offset on, in list order, so a later
// part wins where two overlap; bytes that would fall past the end are dropped, e.g. seven bytes at
// offset 3 of a 9-byte message fill indices 3..8 and lose the last one.
Bytes withBytes (Bytes m, std::initializer_list<std::pair<size_t, Bytes>> parts)
{
    for (const auto& [at, bytes] : parts)
        for (size_t i = 0; i < bytes.size() && at + i < m.size(); ++i)
            m[at + i] = bytes[i];
    return m;
}

// Builds an n-byte message of 0x01 fill between 0xF0 and 0xF7, so every byte left untouched is
// already a valid data byte; e.g. sized (9, { { 3, { 0x5B, 0x01, 0x06, 0x40, 0x01 } } }) gives F0
// 01 01 5B 01 06 40 01 F7.
Bytes sized (size_t n, std::initializer_list<std::pair<size_t, Bytes>> parts)
{
    Bytes m (n, 0x01);
    m.front() = 0xF0;
    m.back() = 0xF7;
    return withBytes (m, parts);
}

// Fills a record with 1 + (i * 37) % 100, so every byte lies in 1..100: under 0x80 and never zero,
// and neighbouring bytes differ (i = 0, 1, 2, 3 give 1, 38, 75, 12).
template <typename Record>
Record patterned()
{
    Record r;
    for (size_t i = 0; i < Record::size; ++i)
        r.bytes[i] = uint8_t (1 + (i * 37) % 100);
    return r;
}
} // namespace

int main (int argc, char** argv)
{
    // Exit code 2 is kept for wrong usage, apart from the 1 for a failed seed or write.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    using namespace SysEx;
    // The first byte gets 12 instead of the patterned 1; the fuzzer checks this byte with
    // isValidOrvexSceneId whenever it is not 0.
    auto orvex = patterned<ORVX_SettingsRecord>();
    orvex.bytes[0] = 12;

    // Each name is also the seed's file name. The dump seeds start from a framed write block and
    // have header bytes overwritten, so their data comes from the same framing code the fuzzer
    // exercises.
    const std::pair<const char*, Bytes> seeds[] = {
        { "ksr-curve-ack", sized (9, { { 3, { 0x5B, 0x01, 0x06, 0x40, 0x01 } } }) },
        { "ksr-curve", sized (33, { { 3, { 0x5B, 0x01, 0x05, 0x40, 0x00 } } }) },
        { "ksr-curve-flat", sized (9, { { 3, { 0x5B, 0x01, 0x05, 0x40, 0x01 } } }) },
        { "plexa-curve", sized (36, { { 9, { 0x25, 0x40 } } }) },
        { "mote-curve", sized (34, { { 1, { 0x21, 0x35, 0x10, 0x03, 0x00, 0x18, 0x02 } } }) },
        { "mote-curve-ack", sized (9, { { 1, { 0x21, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00 } } }) },
        { "mote-dump", withBytes (frameWriteBlock (patterned<MOTE_SettingsRecord>()), { { 3, { 0x10, 0x01 } } }) },
        { "motetwo-dump", withBytes (frameWriteBlock (patterned<MOTETwo_SettingsRecord>()), { { 3, { 0x10, 0x01 } } }) },
        { "mote-ack", sized (9, { { 1, { 0x23, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00 } } }) },
        { "any-ack", sized (13, { { 9, { 0x05, 0x10, 0x40 } } }) },
        { "identity", sized (15, { { 1, { 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x07 } } }) },
        { "identity-2", sized (15, { { 1, { 0x7E, 0x00, 0x06, 0x02 } } }) },
        { "lumo-dump", withBytes (frameWriteBlock (patterned<LumoSeries_SettingsRecord>()), { { 4, { 0x01 } } }) },
        { "lumo-ack", sized (9, { { 1, { 0x00, 0x00, 0x5B, 0x02, 0x00, 0x00, 0x00 } } }) },
        { "model-name", sized (12, { { 2, { 0x01, 0x3C, 0x7F, 'T', 'R', 'V', '0', '9' } } }) },
        { "serial", sized (46, { { 9, { 0x05, 0x01, 0x00, 0x09, 'A', 'B' } } }) },
        { "px49-accept", sized (11, { { 2, { 0x00, 0x5B, 0x03 } }, { 9, { 0x41 } } }) },
        { "ksr-accept", sized (11, { { 3, { 0x5B, 0x02, 0x51, 0x58 } }, { 9, { 0x41 } } }) },
        { "ksr-ack", sized (11, { { 3, { 0x5B, 0x02, 0x51, 0x58, 0x01 } }, { 9, { 0x45 } } }) },
        { "px49-ack", sized (11, { { 3, { 0x5B, 0x03, 0x51, 0x58, 0x01 } }, { 9, { 0x45 } } }) },
        { "px25-accept", sized (11, { { 2, { 0x00, 0x5B, 0x04 } }, { 9, { 0x41 } } }) },
        { "px25-block01", withBytes (framePowerOffBlock (patterned<PX25_SettingsRecord>()), { { 9, { 0x42 } } }) },
        { "px25-dump", withBytes (frameWriteBlock (patterned<PX25_SettingsRecord>()), { { 9, { 0x42 } } }) },
        { "px49-dump", withBytes (frameWriteBlock (patterned<PX49_SettingsRecord>()), { { 9, { 0x42 } } }) },
        { "ksr-dump", withBytes (frameWriteBlock (patterned<KSR_SettingsRecord>()), { { 9, { 0x42 } } }) },
        { "orvex-serial", sized (41, { { 1, { 0x65, 0x35, 0x10, 0x02, 0x00, 0x20, 0x00, '1', '2' } } }) },
        { "orvex-ack", sized (9, { { 1, { 0x65, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00 } } }) },
        { "orvex-legacy", sized (9, { { 1, { 0x65, 0x35, 0x10, 0x00, 0x00, 0x02, 0x08 } } }) },
        { "orvex-dump", withBytes (frameWriteBlock (orvex, 0x65), { { 3, { 0x10 } } }) },
        { "orvex-curve", sized (33, { { 1, { 0x65, 0x35, 0x10, 0x03, 0x00, 0x19, 0x00, 0x05 } } }) },
        { "orvex-curve-flat", sized (38, { { 1, { 0x65, 0x35, 0x10, 0x03, 0x00, 0x19, 0x01 } } }) },
        { "orvex-curve-ack", sized (9, { { 1, { 0x65, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00 } } }) },
        { "haldor-dump", withBytes (frameWriteBlock (patterned<HALDOR_SettingsRecord>(), 1), { { 1, { 0x41 } } }) },
        { "haldor-echo", sized (9, { { 1, { 0x41, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00 } } }) },
        { "haldor-ack", sized (9, { { 1, { 0x41, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00 } } }) },
        { "haldor-curve", sized (34, { { 1, { 0x41, 0x00, 0x01, 0x00, 0x04, 0x01, 0x25, 0x00 } } }) },
        { "haldor-curve-flat", sized (10, { { 1, { 0x41, 0x00, 0x01, 0x00, 0x04, 0x01, 0x25, 0x04 } } }) },
        { "haldor-curve-ack", sized (9, { { 1, { 0x41, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00 } } }) },
    };

    // Counts seeds that decodeReply turns into no reply; such a seed is still written, but it
    // makes the exit code 1.
    int missing = 0;
    for (const auto& [name, bytes] : seeds)
    {
        if (decodeReply (bytes).empty())
        {
            std::fprintf (stderr, "seed %s matches no reply\n", name);
            ++missing;
        }
        // The folder is not created here, so it must already exist.
        const auto path = std::string (argv[1]) + "/" + name;
        if (auto* f = std::fopen (path.c_str(), "wb"))
        {
            std::fwrite (bytes.data(), 1, bytes.size(), f);
            std::fclose (f);
        }
        else
        {
            // Stops at the first file that cannot be opened, leaving the seeds already written in
            // place.
            std::fprintf (stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // Returns 0 only when every seed decoded to at least one reply and all files were written.
    return missing == 0 ? 0 : 1;
}
