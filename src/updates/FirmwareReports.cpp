/*
 * Builds the bootloader's fixed-size feature reports and reads its status answers. Every outgoing
 * report first gets the common header and filler from writeHeader. The checksum byte 63 is set
 * last, after all other bytes, because both checksums cover the bytes around it. parseStatus turns
 * a received answer into a Status, and the classify functions turn that into what the transfer
 * does next. The percent helpers give the progress bar's value.
 */
#include "FirmwareReports.h"

#include "FirmwareImage.h"

namespace Firmware
{
namespace
{
// Byte 63 holds the checksum in both report kinds: the command checksum sums the bytes before it,
// and the data checksum counts it as zero.
constexpr size_t checksumIndex = 63;
// The filler runs from byte 17 up to the checksum, which is 46 bytes.
constexpr size_t fillerStart = 17;

void putLe16 (uint8_t* at, int value)
{
    at[0] = (uint8_t) (value & 0xFF);
    at[1] = (uint8_t) ((value >> 8) & 0xFF);
}

template <size_t size>
void writeHeader (std::array<uint8_t, size>& report, uint8_t reportId, Command command)
{
    // Zeroes the reserved bytes and the data report's payload area before anything else is
    // written.
    report.fill (0);
    report[0] = reportId;
    report[1] = (uint8_t) command;
    report[2] = 0x0F;
    // The report's own size is the length field: 64 gives 0x40 0x00, and 1088 gives 0x40 0x04.
    putLe16 (report.data() + 3, (int) size);
    for (size_t i = fillerStart; i < checksumIndex; ++i)
        report[i] = 0x0A;
}
} // namespace

uint8_t commandChecksum (const uint8_t* report)
{
    // Takes a plain sum of bytes 0..62 modulo 256, so the caller must supply at least 63 bytes.
    unsigned sum = 0;
    for (size_t i = 0; i < checksumIndex; ++i)
        sum += report[i];
    return (uint8_t) (sum & 0xFF);
}

uint8_t dataChecksum (const uint8_t* report, size_t length)
{
    unsigned sum = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // Whenever the running sum passes 255, 255 is taken off, which adds the carry back in, so
        // 200 + 100 = 300 becomes 45. Because byte 63 counts as zero, the result is the same
        // whether that byte already holds a checksum or not.
        sum += (i == checksumIndex) ? 0u : report[i];
        if (sum > 255)
            sum -= 255;
    }
    return (uint8_t) sum;
}

CommandReport modeCommand (TargetMode target)
{
    CommandReport report;
    writeHeader (report, commandReportBase, Command::mode);
    // Only byte 5, the target mode, differs between the two mode commands; the chunk fields stay
    // zero.
    report[5] = (uint8_t) target;
    report[checksumIndex] = commandChecksum (report.data());
    return report;
}

CommandReport partCommand (Command command, int partIndex, int chunkIndex, int chunkCount, uint16_t partValue)
{
    jassert (partIndex >= 0 && partIndex < maxParts);
    CommandReport report;
    // The report id carries the part, so part 2's commands go out with id 0x62.
    writeHeader (report, (uint8_t) (commandReportBase + partIndex), command);
    putLe16 (report.data() + 10, chunkIndex);
    putLe16 (report.data() + 12, chunkCount);
    putLe16 (report.data() + 14, partValue);
    report[checksumIndex] = commandChecksum (report.data());
    return report;
}

DataReport dataReport (int partIndex, int chunkIndex, int chunkCount, const uint8_t* payload)
{
    jassert (partIndex >= 0 && partIndex < maxParts);
    DataReport report;
    writeHeader (report, (uint8_t) (dataReportBase + partIndex), Command::data);
    putLe16 (report.data() + 10, chunkIndex);
    putLe16 (report.data() + 12, chunkCount);
    // Copies exactly chunkBytes bytes to offset 64, so payload must point to a full chunk; 64 +
    // 1024 fills the report to its end.
    std::copy (payload, payload + chunkBytes, report.begin() + (std::ptrdiff_t) payloadOffset);
    // The checksum covers the payload too, so it must be computed after the copy.
    report[checksumIndex] = dataChecksum (report.data(), report.size());
    return report;
}

bool hasValidCommandChecksum (const uint8_t* report, size_t length)
{
    // A wrong length is refused before the checksum byte is read.
    return length == commandReportSize && report[checksumIndex] == commandChecksum (report);
}

bool hasValidDataChecksum (const uint8_t* report, size_t length)
{
    return length == dataReportSize && report[checksumIndex] == dataChecksum (report, length);
}

std::optional<Status> parseStatus (const uint8_t* data, size_t length, uint8_t reportIdAskedFor)
{
    // The report id must match, so that an answer to another report is not taken for this one.
    if (data == nullptr || length < 6 || data[0] != reportIdAskedFor)
        return std::nullopt;
    return Status { data[1], data[2], data[5] };
}

StartAnswer classifyStartAnswer (const Status& status)
{
    // The state matters only when progress is 2. Progress 1 restarts the part whatever the state,
    // and every other combination fails.
    if (status.progress == 2 && status.state == 1) return StartAnswer::readAgain;
    if (status.progress == 2 && status.state == 2) return StartAnswer::proceed;
    if (status.progress == 1) return StartAnswer::restartPart;
    return StartAnswer::fail;
}

PollAnswer classifyCommitAnswer (const Status& status, bool zeroStatusMeansBusy)
{
    switch (status.progress)
    {
        case 2: return PollAnswer::done;
        case 1: return PollAnswer::busy;
        // Progress 0 is read as still busy only for the families whose rules ask for it.
        case 0: return zeroStatusMeansBusy ? PollAnswer::busy : PollAnswer::fail;
        default: return PollAnswer::fail;
    }
}

PollAnswer classifyFinishAnswer (const Status& status)
{
    switch (status.progress)
    {
        case 2: return PollAnswer::done;
        case 1: return PollAnswer::busy;
        default: return PollAnswer::fail;
    }
}

double chunkProgressPercent (int chunkIndex, int chunkCount)
{
    if (chunkCount <= 1)
        return 100.0;
    // Example with 5 chunks: chunk 0 gives 0, chunk 2 gives 50 and chunk 4 gives 100, and the
    // clamp keeps an index past the end at 100.
    return juce::jlimit (0.0, 100.0, chunkIndex * 100.0 / (chunkCount - 1));
}

std::optional<double> percentOf (juce::int64 done, juce::int64 total)
{
    if (total <= 0)
        return std::nullopt;
    return juce::jlimit (0.0, 100.0, (double) done * 100.0 / (double) total);
}
} // namespace Firmware
