#pragma once

#include "device/SysExMessages.h"

#include <array>
#include <variant>

// Recognising the keyboards' replies. decodeReply only describes what a message is; the
// device link decides what to do with it (alerts, requests, storing dumps, curve views).
// A message shorter than a pattern needs does not match it, and nothing is ever read past
// the end of a message.
namespace SysEx
{
// The keyboard confirms a write (see WritesInFlight).
// Pattern 1 (family ksr, velocityCurve true): the caller also re-reads the KSR settings
// silently. Pattern 8 (the Plexa velocity table) names no family (Family::none).
struct WriteAcknowledged
{
    Family family = Family::none;
    bool velocityCurve = false;     // acknowledgement of a velocity-curve write
};

// Patterns 9 and 10: the firmware version, four decimal numbers joined by points ("0.1.0.7").
struct IdentityReply
{
    juce::String firmwareVersion;
};

// Pattern 13: the permitted characters (0-9, A-Z, a-z, "+") of bytes 5 to 30.
struct ModelNameReply
{
    juce::String name;
};

// Patterns 14 (signature frame) and 24 (family orvex): the permitted characters of the serial.
struct SerialNumberReply
{
    Family family = Family::none;
    juce::String serialNumber;
};

// Patterns 15, 16, 19: the keyboard accepted a request or a block (plexa49, ksr, plexa25).
// plexa49 and ksr (a read): the caller sends blockRequest (signatureDeviceByte (family)).
// plexa25: the acceptance of a write block, one for each of the write's blocks.
struct AcceptReply
{
    Family family = Family::none;
};

// Patterns 6, 11, 20, 21, 22, 23, 27, 30: a data dump; store it with applyDump.
struct DataDump
{
    Family family = Family::none;   // mote or moteTwo by the model byte
    uint8_t block = 0;              // plexa25: 0x6E main block, 0x01 power-off block
    std::vector<uint8_t> message;   // the complete message as received
};

// Pattern 26: the Orvex firmware is too old.
struct LegacyFirmwareReply {};

// Pattern 31: the Haldor echoed a write; the caller sends haldorCommitRequest.
struct HaldorWriteEcho {};

// Patterns 2, 3, 4, 28, 33: velocity-curve data (six points, x0, y0, ..., x5, y5).
struct VelocityCurveReply
{
    enum class Mode
    {
        points,     // the keyboard's own points, clamped to 0..512
        defaults,   // the zero test passed: the default set
        flat        // flat mode: curvePoints (reply, level) gives the set
    };

    Family family = Family::none;   // ksr, plexa49 (pattern 3: either Plexa; the model text decides), mote, orvex, haldor
    Mode mode = Mode::points;
    bool levelFromPage = false;     // flat mode of KSR (flatCurveLevel) and Haldor (haldorFlatLevel)
    int level = 0;                  // flat level carried by the reply (Orvex byte 36)
    std::array<int, 12> points {};  // filled for points, defaults and Orvex flat mode
};

using ReplyData = std::variant<WriteAcknowledged, IdentityReply, ModelNameReply, SerialNumberReply,
                               AcceptReply, DataDump, LegacyFirmwareReply, HaldorWriteEcho,
                               VelocityCurveReply>;

struct Reply
{
    int pattern = 0;    // 1 to 34, the test order
    ReplyData data;
};

// Tests the message against the 34 reply patterns in their order; one message can match
// several (a MOTE velocity-curve acknowledgement matches 5 and 29). Empty when none matches.
std::vector<Reply> decodeReply (const uint8_t* data, std::size_t size);
inline std::vector<Reply> decodeReply (const std::vector<uint8_t>& message)
{
    return decodeReply (message.data(), message.size());
}

// ---- Storing dumps (message to record) -------------------------------------------------
// Each returns false and leaves the record unchanged when the dump is of another family or
// too short (or, for the Orvex, carries a scene id outside 1 to 15).
bool applyDump (const DataDump& dump, PX49_SettingsRecord& record);
bool applyDump (const DataDump& dump, PX25_SettingsRecord& record);   // block 6E or block 01
bool applyDump (const DataDump& dump, KSR_SettingsRecord& record, int& flatCurveLevel);
bool applyDump (const DataDump& dump, LumoSeries_SettingsRecord& record);
bool applyDump (const DataDump& dump, MOTE_SettingsRecord& record);
bool applyDump (const DataDump& dump, MOTETwo_SettingsRecord& record);
bool applyDump (const DataDump& dump, ORVX_SettingsRecord& record);   // record and backup
bool applyDump (const DataDump& dump, HALDOR_SettingsRecord& record);

// The same maps over a raw message (complete, F0 first), used by applyDump.
bool storePlexa49Dump (const uint8_t* m, std::size_t size, PX49_SettingsRecord& record);
bool storePlexa25MainDump (const uint8_t* m, std::size_t size, PX25_SettingsRecord& record);
bool storePlexa25PowerOffDump (const uint8_t* m, std::size_t size, PX25_SettingsRecord& record);
bool storeKsrDump (const uint8_t* m, std::size_t size, KSR_SettingsRecord& record, int& flatCurveLevel);
bool storeLumoDump (const uint8_t* m, std::size_t size, LumoSeries_SettingsRecord& record);
bool storeMoteDump (const uint8_t* m, std::size_t size, MOTE_SettingsRecord& record);
bool storeMoteTwoDump (const uint8_t* m, std::size_t size, MOTETwo_SettingsRecord& record);
bool storeOrvexDump (const uint8_t* m, std::size_t size, ORVX_SettingsRecord& record);
bool storeHaldorDump (const uint8_t* m, std::size_t size, HALDOR_SettingsRecord& record);

// Scene ids the Orvex record may hold from a dump: 1 to 10 read-only, 11 to 15 editable.
inline bool isValidOrvexSceneId (int sceneId) noexcept { return sceneId >= 1 && sceneId <= 15; }

// ---- Velocity curves ---------------------------------------------------------------------
std::array<int, 12> defaultCurvePoints();
// Flat at level v: six points x = 0, 110, 220, 320, 425, 512 with y = 254 - 2v, clamped to 0..512.
std::array<int, 12> flatCurvePoints (int level);
// The points to store for a reply. pageLevel is used only when reply.levelFromPage:
// KSR_MainControl::flatCurveLevel, or haldorFlatLevel (record) for the Haldor.
std::array<int, 12> curvePoints (const VelocityCurveReply& reply, int pageLevel);
// True when the reply's first point goes to firstCurvePoint (KSR, Orvex, Haldor with points).
bool setsFirstCurvePoint (const VelocityCurveReply& reply);
// Haldor record byte 120 read as a signed 8-bit value.
inline int haldorFlatLevel (const HALDOR_SettingsRecord& record) noexcept { return int (int8_t (record.bytes[120])); }
} // namespace SysEx
