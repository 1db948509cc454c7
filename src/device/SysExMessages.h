#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/records/HALDOR_SettingsRecord.h"
#include "device/records/KSR_SettingsRecord.h"
#include "device/records/LumoSeries_SettingsRecord.h"
#include "device/records/MOTE_SettingsRecord.h"
#include "device/records/MOTETwo_SettingsRecord.h"
#include "device/records/ORVX_SettingsRecord.h"
#include "device/records/PX25_SettingsRecord.h"
#include "device/records/PX49_SettingsRecord.h"

// The messages the program sends to the keyboards. Every function returns one complete
// SysEx message (F0 ... F7), ready for juce::MidiMessage (data, size). Every data byte
// between F0 and F7 is 0..127: record bytes are clamped on the way out.
namespace SysEx
{
using Message = std::vector<uint8_t>;

// The keyboard families, each with its own settings record and frame layout.
enum class Family
{
    none,       // no family (model text unknown, or a reply that names none)
    plexa49,
    plexa25,
    ksr,        // KS4, KS6, KS8, KS8H
    lumo,       // Lumo Series
    mote,       // MOTE (model byte 21)
    moteTwo,    // MOTE+ (model byte 23)
    orvex,
    haldor
};

// The family of a model selector text: "Plexa 49", "Plexa 25", "KS4", "KS6", "KS8", "KS8H",
// "Lumo Series", "MOTE" or "MOTE ", "MOTE+", "Orvex", "Haldor"; Family::none otherwise.
Family familyOfModelText (const juce::String& modelSelectorText);

// Device byte of the signature frame requests: 03 Plexa 49, 04 Plexa 25, 01 KSR; 0 for others.
uint8_t signatureDeviceByte (Family family);

// Orvex model byte by USB product id text: "2b65" 65, "2b66" 66, "2b67" 67, "2b49" 68,
// otherwise 00: no Orvex answers to model byte 00, so a message for an unknown product is
// not sent at all (see isModelKnown).
uint8_t orvexModelByte (const juce::String& usbProductIdText);

// Haldor model by USB product id text: "2b56" 1 (Haldor 6), "2b57" 2 (Haldor 8), otherwise 0
// (unknown: nothing is sent).
uint8_t haldorModel (const juce::String& usbProductIdText);

// False for an Orvex or Haldor whose model the product id does not tell: its messages would
// carry a model byte that no keyboard has. True for every other family.
bool isModelKnown (Family family, const juce::String& usbProductIdText);

// ---- Requests --------------------------------------------------------------------------
Message identityRequest();                                  // F0 7E 7F 06 01 F7
Message modelNameQuery();                                   // F0 00 01 3C 7F F7
Message serialNumberRequest (uint8_t signatureDevice);      // 14 bytes, device 03, 04 or 01
Message orvexSerialNumberRequest (uint8_t orvexModel);      // 9 bytes
Message signatureReadRequest (uint8_t signatureDevice);     // 13 bytes, device 03, 04 or 01
Message lumoReadRequest();                                  // F0 00 00 5B 01 00 00 00 F7
Message moteReadRequest (uint8_t moteModel);                // 21 MOTE, 23 MOTE+
Message orvexReadRequest (uint8_t orvexModel);
Message haldorReadRequest (uint8_t haldorModelNumber);
// The family's read request; the Orvex model byte and Haldor model come from the product id.
// Empty for Family::none and for an Orvex or Haldor of unknown model.
Message readRequest (Family family, const juce::String& usbProductIdText);
Message blockRequest (uint8_t signatureDevice);             // 14 bytes, 01 KSR or 03 Plexa 49
Message haldorCommitRequest (uint8_t haldorModelNumber);    // F0 01 00 <model> 00 03 00 00 F7

// ---- Settings writes -------------------------------------------------------------------
Message frameWriteBlock (const PX49_SettingsRecord& record);          // 51 bytes, block 2C
Message frameWriteBlock (const PX25_SettingsRecord& record);          // 123 bytes, block 6E
Message framePowerOffBlock (const PX25_SettingsRecord& record);       // 14 bytes, block 01
Message frameWriteBlock (const KSR_SettingsRecord& record);           // 109 bytes, block 6D
Message frameWriteBlock (const LumoSeries_SettingsRecord& record);    // 588 bytes
Message frameWriteBlock (const MOTE_SettingsRecord& record);          // 105 bytes, model 21
Message frameWriteBlock (const MOTETwo_SettingsRecord& record);       // 105 bytes, model 23
// 1036 bytes. Call prepareOrvexRecordForWrite on the page's record first.
Message frameWriteBlock (const ORVX_SettingsRecord& record, uint8_t orvexModel);
Message frameWriteBlock (const HALDOR_SettingsRecord& record, uint8_t haldorModelNumber); // 130 bytes

// The 37 record bytes that showing a read-only scene overwrites in the first user scene
// (transport, knob, fader and button numbers, the first transport type, pad 1's note channel
// and neighbours, aftertouch). The page's scene selection and the sender both put exactly
// these back from the backup.
const std::array<uint16_t, 37>& orvexRestoreList();

// The two changes the Orvex record takes before it is sent (they stay in the record): while a
// read-only scene (id 1 to 10) is shown, the restore list is copied back from the backup; in
// every scene the Note-mode channel of pads 2 to 16 takes pad 1's value.
void prepareOrvexRecordForWrite (ORVX_SettingsRecord& record);

// ---- Byte rules shared by the framers (exposed for tests and pages) -----------------------
// Unsigned record byte on the wire: above 127 goes out as 127.
inline uint8_t wireByte (uint8_t v) noexcept                { return v > 0x7F ? uint8_t (0x7F) : v; }
// Signed record byte (Lumo, Orvex): negative goes out as 0.
inline uint8_t wireSignedByte (uint8_t v) noexcept          { return v > 0x7F ? uint8_t (0) : v; }
// 1-based record byte sent 0-based: 0 goes out as 0 (never FF), above 128 as 127.
inline uint8_t wireOneBased (uint8_t v) noexcept            { return v == 0 ? uint8_t (0) : wireByte (uint8_t (v - 1)); }
} // namespace SysEx
