// The SysEx codec's cost per message: decoding replies (a full Orvex dump must stay well
// under 20 microseconds, decode and store) and framing every family's write.
#include "device/SysExCodec.h"

#include <benchmark/benchmark.h>

namespace
{
// Fills every byte with 1 + (i * 37) % 100, so each value lies between 1 and 100: none is zero and
// each fits in a MIDI data byte's seven bits. For example, i = 0 gives 1, i = 1 gives 38, and i =
// 3 gives 1 + 111 % 100 = 12.
template <typename Record>
Record patterned()
{
    Record r;
    for (size_t i = 0; i < Record::size; ++i)
        r.bytes[i] = uint8_t (1 + (i * 37) % 100);
    return r;
}

// Builds a reply from a write: the patterned record is framed as the program would send it, then
// byte 3 is overwritten so the codec reads the message as a dump coming from the keyboard.
SysEx::Message orvexDump()
{
    auto record = patterned<ORVX_SettingsRecord>();
    record.bytes[0] = 12;
    auto m = SysEx::frameWriteBlock (record, 0x65);
    m[3] = 0x10;    // from the keyboard
    return m;
}

void OrvexDumpDecodeAndStore (benchmark::State& state)
{
    const auto message = orvexDump();
    ORVX_SettingsRecord record;
    // Each pass decodes the whole message and stores every data dump found in it. ClobberMemory
    // keeps the writes into record from being dropped. The bytes-processed figure below counts the
    // full message once per pass.
    for (auto _ : state)
    {
        for (const auto& reply : SysEx::decodeReply (message))
            if (auto* dump = std::get_if<SysEx::DataDump> (&reply.data))
                benchmark::DoNotOptimize (SysEx::applyDump (*dump, record));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed (int64_t (state.iterations()) * int64_t (message.size()));
}
BENCHMARK (OrvexDumpDecodeAndStore);

// Measures the store step alone on the same message, skipping decodeReply, so the decode's share
// is the difference from the benchmark above.
void OrvexDumpStoreOnly (benchmark::State& state)
{
    const auto message = orvexDump();
    ORVX_SettingsRecord record;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (SysEx::storeOrvexDump (message.data(), message.size(), record));
        benchmark::ClobberMemory();
    }
}
BENCHMARK (OrvexDumpStoreOnly);

void ShortAcknowledgementDecode (benchmark::State& state)
{
    const SysEx::Message ack { 0xF0, 0x65, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7 };
    for (auto _ : state)
        benchmark::DoNotOptimize (SysEx::decodeReply (ack));
}
BENCHMARK (ShortAcknowledgementDecode);

// The records are built once, outside the timed loop. The Orvex record is not const because
// prepareOrvexRecordForWrite changes it in place on every pass. The PX25 record is framed twice,
// once as a write and once as a power-off block.
void FrameEveryFamilyWrite (benchmark::State& state)
{
    const auto px49 = patterned<PX49_SettingsRecord>();
    const auto px25 = patterned<PX25_SettingsRecord>();
    const auto ksr = patterned<KSR_SettingsRecord>();
    const auto lumo = patterned<LumoSeries_SettingsRecord>();
    const auto mote = patterned<MOTE_SettingsRecord>();
    const auto moteTwo = patterned<MOTETwo_SettingsRecord>();
    auto orvex = patterned<ORVX_SettingsRecord>();
    const auto haldor = patterned<HALDOR_SettingsRecord>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (px49));
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (px25));
        benchmark::DoNotOptimize (SysEx::framePowerOffBlock (px25));
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (ksr));
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (lumo));
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (mote));
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (moteTwo));
        SysEx::prepareOrvexRecordForWrite (orvex);
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (orvex, 0x65));
        benchmark::DoNotOptimize (SysEx::frameWriteBlock (haldor, 1));
    }
}
BENCHMARK (FrameEveryFamilyWrite);

// These overloads give each family the arguments its frameWriteBlock call needs, so FrameWrite can
// call one name for every record type. Orvex and Haldor take the same extra argument here as in
// the benchmarks above.
inline SysEx::Message frameOf (const PX49_SettingsRecord& r)        { return SysEx::frameWriteBlock (r); }
inline SysEx::Message frameOf (const PX25_SettingsRecord& r)        { return SysEx::frameWriteBlock (r); }
inline SysEx::Message frameOf (const KSR_SettingsRecord& r)         { return SysEx::frameWriteBlock (r); }
inline SysEx::Message frameOf (const LumoSeries_SettingsRecord& r)  { return SysEx::frameWriteBlock (r); }
inline SysEx::Message frameOf (const MOTE_SettingsRecord& r)        { return SysEx::frameWriteBlock (r); }
inline SysEx::Message frameOf (const MOTETwo_SettingsRecord& r)     { return SysEx::frameWriteBlock (r); }
inline SysEx::Message frameOf (const ORVX_SettingsRecord& r)        { return SysEx::frameWriteBlock (r, 0x65); }
inline SysEx::Message frameOf (const HALDOR_SettingsRecord& r)      { return SysEx::frameWriteBlock (r, 1); }

// Registered once per record type by the lines below, so each family's framing cost is reported on
// its own rather than summed.
template <typename Record>
void FrameWrite (benchmark::State& state)
{
    const auto record = patterned<Record>();
    for (auto _ : state)
        benchmark::DoNotOptimize (frameOf (record));
}
BENCHMARK_TEMPLATE (FrameWrite, PX49_SettingsRecord);
BENCHMARK_TEMPLATE (FrameWrite, PX25_SettingsRecord);
BENCHMARK_TEMPLATE (FrameWrite, KSR_SettingsRecord);
BENCHMARK_TEMPLATE (FrameWrite, LumoSeries_SettingsRecord);
BENCHMARK_TEMPLATE (FrameWrite, MOTE_SettingsRecord);
BENCHMARK_TEMPLATE (FrameWrite, MOTETwo_SettingsRecord);
BENCHMARK_TEMPLATE (FrameWrite, ORVX_SettingsRecord);
BENCHMARK_TEMPLATE (FrameWrite, HALDOR_SettingsRecord);
} // namespace
