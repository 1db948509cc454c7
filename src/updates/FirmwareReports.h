#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The feature reports of the keyboards' bootloader protocol and the reading of
// its answers.
//
// Command report (64 bytes): report id, command, 0x0F, length 0x0040 (LE), target
// mode, 4 reserved, chunk index (LE), chunk count (LE), part value (LE), 1 reserved,
// 46 filler bytes 0x0A, checksum = sum of bytes 0..62 modulo 256.
//
// Data report (1088 bytes): report id 0x70 + part, 0x03, 0x0F, length 0x0440 (LE),
// 5 reserved, chunk index (LE), chunk count (LE), 3 reserved, 46 filler bytes 0x0A,
// checksum, then the chunk's 1024 bytes. The checksum is the end-around-carry sum of
// all 1088 bytes taken with the checksum byte as 0.
//
// Status report (64 bytes, read back with the report id of the command): byte 1 the
// state of the command, byte 2 its progress (1 busy, 2 done), byte 5 the running mode
// (0 bootloader).
namespace Firmware
{
inline constexpr size_t commandReportSize = 64;
inline constexpr size_t dataReportSize = 1088;
inline constexpr size_t statusReportSize = 64;
inline constexpr size_t payloadOffset = 64;
inline constexpr uint8_t commandReportBase = 0x60;
inline constexpr uint8_t dataReportBase = 0x70;

enum class Command : uint8_t
{
    mode = 0x01,
    start = 0x02,
    data = 0x03,
    commit = 0x04,
    finish = 0x05
};

enum class TargetMode : uint8_t
{
    bootloader = 0,
    application = 1
};

using CommandReport = std::array<uint8_t, commandReportSize>;
using DataReport = std::array<uint8_t, dataReportSize>;

uint8_t commandChecksum (const uint8_t* report);                 // over bytes 0..62
uint8_t dataChecksum (const uint8_t* report, size_t length);     // byte 63 taken as 0

CommandReport modeCommand (TargetMode target);
CommandReport partCommand (Command command, int partIndex, int chunkIndex, int chunkCount, uint16_t partValue = 0);
// payload: the chunk's chunkBytes bytes.
DataReport dataReport (int partIndex, int chunkIndex, int chunkCount, const uint8_t* payload);

// True when a received report carries the checksum its layout asks for.
bool hasValidCommandChecksum (const uint8_t* report, size_t length);
bool hasValidDataChecksum (const uint8_t* report, size_t length);

struct Status
{
    int state = 0;      // byte 1
    int progress = 0;   // byte 2
    int mode = 0;       // byte 5
};

// The answer read into a buffer whose byte 0 was the report id asked for; none when
// fewer than 6 bytes came back or the answer is for another report.
std::optional<Status> parseStatus (const uint8_t* data, size_t length, uint8_t reportIdAskedFor);

// What the program does with the answer to a start command.
enum class StartAnswer
{
    readAgain,     // accepted, not ready yet
    proceed,       // ready for the chunks
    restartPart,   // the bootloader asks for the start again
    fail
};
StartAnswer classifyStartAnswer (const Status&);

// The answer to the polls after a commit and after a finish.
enum class PollAnswer
{
    done,
    busy,
    fail
};
PollAnswer classifyCommitAnswer (const Status&, bool zeroStatusMeansBusy);
PollAnswer classifyFinishAnswer (const Status&);

// The progress bar's value after chunk chunkIndex of chunkCount: 0 after the first
// chunk, 100 after the last; a part of one chunk shows 100.
double chunkProgressPercent (int chunkIndex, int chunkCount);

// done out of total in percent, clamped to 0..100; none when the total is not known
// (0 or less): an indeterminate bar.
std::optional<double> percentOf (juce::int64 done, juce::int64 total);
} // namespace Firmware
