#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The rules of the program's self-update, as plain functions: which download
// addresses are taken, how the progress is shown, and how the downloaded ZIP
// archive is read. The archive comes from outside the program: its directory is
// read strictly and every entry is checked before anything is written.
namespace AppUpdateRules
{
inline constexpr juce::int64 maxArchiveBytes = 1024LL * 1024 * 1024;     // the download
inline constexpr juce::int64 maxUnpackedBytes = 2048LL * 1024 * 1024;    // all entries together
inline constexpr int maxEntries = 20000;
inline constexpr int maxEntryNameBytes = 1024;

// Why the download address is refused; empty when it is taken. Taken are https
// addresses on the host and port of the service that offered it. A service that
// is itself a plain-http address of this machine (a local test run) also offers
// plain-http addresses, on exactly its own host and port.
juce::String checkDownloadLink (const juce::String& link, const juce::String& serviceBase);

// The whole percentage to show for a download, 0..100; none when the total is
// unknown or zero (an indeterminate bar).
std::optional<int> downloadPercent (juce::int64 downloaded, juce::int64 total);

// One entry of an archive's central directory.
struct ZipEntry
{
    juce::String name;              // as stored, "/" separated; a folder ends in "/"
    bool isFolder = false;
    int method = 0;                 // 0 stored, 8 deflated
    juce::uint32 crc = 0;
    juce::int64 compressedSize = 0;
    juce::int64 uncompressedSize = 0;
    juce::int64 localHeaderOffset = 0;
};

// Why the raw bytes of an entry name are no name to unpack; empty when they are
// one: strict UTF-8, no control character, no backslash or colon, not absolute,
// no empty, "." or ".." part (a folder's one trailing "/" aside), no part that
// starts with "~" (a home folder to the file functions).
juce::String checkEntryName (const void* data, size_t size);

// Why the unix mode in an entry's external attributes is not that of a plain file
// or folder (a link, a device, a pipe); empty when it is one or none is given.
juce::String checkEntryMode (juce::uint32 externalAttributes, int madeByHost);

// Reads the central directory of the archive in the stream. Refused: no end
// record, a directory that does not fit in the archive or disagrees with its
// count, ZIP64, encryption, a method other than stored or deflated, a bad entry
// name or mode, a name given twice, too many entries, sizes above the limits.
// Returns why; empty when the whole directory is sound.
juce::String readZipDirectory (juce::InputStream& archive, std::vector<ZipEntry>& entries);

// Writes the data of one entry of the archive to the stream, checking its local
// header, its length and its CRC-32. Returns why it failed; empty when the bytes
// written are the entry's whole, intact content.
juce::String extractEntry (juce::InputStream& archive, const ZipEntry& entry, juce::OutputStream& out);

// CRC-32 (the ZIP polynomial), continued from an earlier value.
juce::uint32 crc32 (juce::uint32 crc, const void* data, size_t size);
} // namespace AppUpdateRules
