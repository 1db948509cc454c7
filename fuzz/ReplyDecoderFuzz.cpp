// Fuzzes the reply decoder and the dump maps: any bytes from the MIDI input must be
// recognised or dropped without reading past the message, and whatever a dump stores must
// frame into a write whose data bytes are all 0..127. The MIDI monitor's text of the
// message rides along.
#include "device/MidiMonitorText.h"
#include "device/SysExCodec.h"

#include <cstdlib>
#include <variant>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

void checkMessage (const SysEx::Message& m)
{
    check (m.size() >= 2 && m.front() == 0xF0 && m.back() == 0xF7);
    for (size_t i = 1; i + 1 < m.size(); ++i)
        check (m[i] <= 0x7F);
}

void checkPoints (const std::array<int, 12>& points)
{
    for (int v : points)
        check (v >= 0 && v <= 512);
}

struct Records
{
    PX49_SettingsRecord px49;
    PX25_SettingsRecord px25;
    KSR_SettingsRecord ksr;
    LumoSeries_SettingsRecord lumo;
    MOTE_SettingsRecord mote;
    MOTETwo_SettingsRecord moteTwo;
    ORVX_SettingsRecord orvex;
    HALDOR_SettingsRecord haldor;
    int ksrFlatLevel = 0;

    void apply (const SysEx::DataDump& d)
    {
        const int stored = SysEx::applyDump (d, px49) + SysEx::applyDump (d, px25)
                         + SysEx::applyDump (d, ksr, ksrFlatLevel) + SysEx::applyDump (d, lumo)
                         + SysEx::applyDump (d, mote) + SysEx::applyDump (d, moteTwo)
                         + SysEx::applyDump (d, orvex) + SysEx::applyDump (d, haldor);
        check (stored <= 1);    // a dump lands in one family's record at most
        check (orvex.bytes[0] == 0 || SysEx::isValidOrvexSceneId (orvex.bytes[0]));
    }

    void storeRaw (const uint8_t* data, size_t size)
    {
        SysEx::storePlexa49Dump (data, size, px49);
        SysEx::storePlexa25MainDump (data, size, px25);
        SysEx::storePlexa25PowerOffDump (data, size, px25);
        SysEx::storeKsrDump (data, size, ksr, ksrFlatLevel);
        SysEx::storeLumoDump (data, size, lumo);
        SysEx::storeMoteDump (data, size, mote);
        SysEx::storeMoteTwoDump (data, size, moteTwo);
        SysEx::storeOrvexDump (data, size, orvex);
        SysEx::storeHaldorDump (data, size, haldor);
        check (orvex.bytes[0] == 0 || SysEx::isValidOrvexSceneId (orvex.bytes[0]));
    }

    void frameAll()
    {
        checkMessage (SysEx::frameWriteBlock (px49));
        checkMessage (SysEx::frameWriteBlock (px25));
        checkMessage (SysEx::framePowerOffBlock (px25));
        checkMessage (SysEx::frameWriteBlock (ksr));
        checkMessage (SysEx::frameWriteBlock (lumo));
        checkMessage (SysEx::frameWriteBlock (mote));
        checkMessage (SysEx::frameWriteBlock (moteTwo));
        SysEx::prepareOrvexRecordForWrite (orvex);
        checkMessage (SysEx::frameWriteBlock (orvex, 0x65));
        checkMessage (SysEx::frameWriteBlock (haldor, 1));
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    Records records;

    for (const auto& reply : SysEx::decodeReply (data, size))
    {
        check (reply.pattern >= 1 && reply.pattern <= 34);
        if (auto* dump = std::get_if<SysEx::DataDump> (&reply.data))
        {
            check (dump->message.size() == size);
            records.apply (*dump);
        }
        else if (auto* curve = std::get_if<SysEx::VelocityCurveReply> (&reply.data))
        {
            checkPoints (SysEx::curvePoints (*curve, records.ksrFlatLevel));
            checkPoints (SysEx::curvePoints (*curve, SysEx::haldorFlatLevel (records.haldor)));
        }
        else if (auto* name = std::get_if<SysEx::ModelNameReply> (&reply.data))
        {
            check (name->name.length() <= 26);
        }
        else if (auto* serial = std::get_if<SysEx::SerialNumberReply> (&reply.data))
        {
            check (serial->serialNumber.length() <= 32);
        }
    }

    // The monitor shows every byte as two hex digits, blank-separated, at most with "::" before.
    const auto shown = midi_monitor::describe (data, (int) size);
    const auto plain = shown.startsWith ("::") ? shown.substring (2) : shown;
    check (size == 0 ? shown.isEmpty() : plain.length() == (int) size * 3 - 1);
    check (plain.containsOnly ("0123456789abcdef "));

    records.storeRaw (data, size);
    records.frameAll();

    // The input as record contents: whatever a page holds frames into valid data bytes.
    Records raw;
    auto fill = [data, size] (auto& bytes)
    {
        for (size_t i = 0; i < bytes.size() && size > 0; ++i)
            bytes[i] = data[i % size];
    };
    fill (raw.px49.bytes); fill (raw.px25.bytes); fill (raw.ksr.bytes); fill (raw.lumo.bytes);
    fill (raw.mote.bytes); fill (raw.moteTwo.bytes); fill (raw.orvex.bytes); fill (raw.orvex.backup);
    fill (raw.haldor.bytes);
    raw.frameAll();
    return 0;
}
