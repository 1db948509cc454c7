/*
 * Holds the checks that stand between an offered download and files on disk. It checks the
 * download link against the update service's address, works out a percent for progress, and reads
 * ZIP archives. readZipDirectory reads the end record and the central directory and checks each
 * entry's name, mode, sizes, method and position before anything is written. extractEntry then
 * compares an entry's local header with its directory entry, copies or inflates its data, and
 * checks the length and the CRC-32. Each check returns an English reason, empty when all is well.
 */
#include "AppUpdateRules.h"

#include "platform/WebClient.h"

#include <array>
#include <set>

namespace
{
// Only these exact loopback spellings count; a service at one of them may use plain http.
bool isThisMachine (const juce::String& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

int portOf (const WebAddress& a)
{
    if (a.port >= 0)
        return a.port;
    return a.scheme == "https" ? 443 : 80;
}

// ZIP fields are little-endian; for example, the bytes 0x34 0x12 read as 0x1234.
juce::uint16 le16 (const juce::uint8* p)
{
    return (juce::uint16) (p[0] | (p[1] << 8));
}

juce::uint32 le32 (const juce::uint8* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

// True only when the seek landed exactly at position and all size bytes arrived; a short read
// counts as a failure.
bool readExactly (juce::InputStream& in, juce::int64 position, void* buffer, int size)
{
    return in.setPosition (position) && in.getPosition() == position && in.read (buffer, size) == size;
}

constexpr juce::uint32 endSignature = 0x06054b50;
constexpr juce::uint32 centralSignature = 0x02014b50;
constexpr juce::uint32 localSignature = 0x04034b50;
constexpr int endRecordBytes = 22;
constexpr int centralHeaderBytes = 46;
constexpr int localHeaderBytes = 30;
// The end record's comment length is a 16-bit field, which bounds how far from the end of the file
// the record can start.
constexpr int maxCommentBytes = 0xFFFF;
constexpr juce::int64 maxDirectoryBytes = 64 * 1024 * 1024;
} // namespace

namespace AppUpdateRules
{
juce::String checkDownloadLink (const juce::String& link, const juce::String& serviceBase)
{
    if (link.trim().isEmpty())
        return NEEDS_TRANS ("no download address was offered");
    const auto service = parseWebAddress (serviceBase, false);
    if (! service)
        return NEEDS_TRANS ("the update service's address is not usable");
    const auto target = parseWebAddress (link, true);
    if (! target)
        return NEEDS_TRANS ("the download address is not a web address");

    const bool localService = service->scheme == "http" && isThisMachine (service->host);
    if (target->scheme != "https" && ! (localService && target->scheme == "http"))
        return NEEDS_TRANS ("the download address is not https");
    // Host texts must match exactly.
    if (target->host != service->host)
        return juce::String (NEEDS_TRANS ("the download address is on another host")) + " (" + target->host + ")";
    if (portOf (*target) != portOf (*service) || target->scheme != service->scheme)
        return NEEDS_TRANS ("the download address is on another port or scheme of the host");
    return {};
}

// For example, 1499 of 3000 bytes gives 149900 / 3000 = 49. nullopt means the total is unknown or
// zero.
std::optional<int> downloadPercent (juce::int64 downloaded, juce::int64 total)
{
    if (total <= 0)
        return std::nullopt;
    if (downloaded <= 0)
        return 0;
    if (downloaded >= total)
        return 100;
    return (int) ((downloaded * 100) / total);   // whole percent, rounded down
}

// Works on the raw name bytes from the archive, before any conversion to a String.
juce::String checkEntryName (const void* data, size_t size)
{
    if (size == 0)
        return NEEDS_TRANS ("an entry without a name");
    if (size > (size_t) maxEntryNameBytes)
        return juce::String (NEEDS_TRANS ("an entry name longer than")) + " " + juce::String (maxEntryNameBytes) + " bytes";
    auto* bytes = static_cast<const juce::uint8*> (data);
    for (size_t i = 0; i < size; ++i)
    {
        const auto c = bytes[i];
        // Control bytes, NUL included, are refused.
        if (c < 0x20 || c == 0x7F)
            return NEEDS_TRANS ("an entry name with a control character");
        // A backslash or colon could be read as a separator or a drive on other systems.
        if (c == '\\' || c == ':')
            return NEEDS_TRANS ("an entry name with a backslash or colon");
    }
    if (! isStrictUtf8 (bytes, size))
        return NEEDS_TRANS ("an entry name that is not UTF-8");
    if (bytes[0] == '/')
        return NEEDS_TRANS ("an entry with an absolute path");

    auto name = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) size);
    // Only one trailing slash marks a folder: "a/" passes as folder a, but "a//" leaves an empty
    // part and is refused.
    if (name.endsWithChar ('/'))
        name = name.dropLastCharacters (1);
    juce::StringArray parts;
    parts.addTokens (name, "/", {});
    for (auto& part : parts)
    {
        if (part.isEmpty())
            return NEEDS_TRANS ("an entry name with an empty part");
        // For example, "x/../y" is refused at its "..", even though it would stay inside the
        // folder.
        if (part == "." || part == "..")
            return juce::String (NEEDS_TRANS ("an entry that leads out of its folder")) + ": " + part;
        // A part starting with ~ is refused anywhere in the path, so "docs/~old" is refused too.
        if (part.startsWithChar ('~'))
            return juce::String (NEEDS_TRANS ("an entry that names a home folder")) + ": " + part;
    }
    return {};
}

juce::String checkEntryMode (juce::uint32 externalAttributes, int madeByHost)
{
    // Hosts that keep a unix mode in the high half: 3 unix, 19 macOS.
    if (madeByHost != 3 && madeByHost != 19)
        return {};
    // The top four bits of the high half hold the unix file type.
    const auto type = (externalAttributes >> 28) & 0xF;
    switch (type)
    {
        case 0x0: // none given
        case 0x8: // plain file
        case 0x4: // folder
            return {};
        case 0xA:
            return NEEDS_TRANS ("an entry that is a link");
        default:
            return NEEDS_TRANS ("an entry that is no plain file or folder");
    }
}

// entries is cleared first; when a problem is returned, it holds the entries accepted before it.
juce::String readZipDirectory (juce::InputStream& archive, std::vector<ZipEntry>& entries)
{
    entries.clear();
    const auto length = archive.getTotalLength();
    if (length < endRecordBytes)
        return NEEDS_TRANS ("not a ZIP archive (too short)");
    if (length > maxArchiveBytes)
        return NEEDS_TRANS ("an archive larger than the limit");

    // The end record: the last one whose comment reaches exactly to the end.
    const auto tailBytes = (int) juce::jmin<juce::int64> (length, endRecordBytes + maxCommentBytes);
    // At most 22 + 65535 bytes are read from the end, or the whole file when it is shorter.
    juce::HeapBlock<juce::uint8> tail ((size_t) tailBytes);
    if (! readExactly (archive, length - tailBytes, tail.get(), tailBytes))
        return NEEDS_TRANS ("the archive cannot be read");
    int endAt = -1;
    // Searching backwards and requiring the comment length to end the file exactly keeps a
    // signature inside a comment from being taken. For example, a record at i = 100 in a 150-byte
    // tail needs a comment length of 28.
    for (int i = tailBytes - endRecordBytes; i >= 0; --i)
    {
        if (le32 (tail + i) == endSignature && i + endRecordBytes + le16 (tail + i + 20) == tailBytes)
        {
            endAt = i;
            break;
        }
    }
    if (endAt < 0)
        return NEEDS_TRANS ("not a ZIP archive (no end record)");

    const auto* end = tail.get() + endAt;
    const auto endPosition = length - tailBytes + endAt;
    const int count = le16 (end + 10);
    const juce::int64 directorySize = le32 (end + 12);
    const juce::int64 directoryOffset = le32 (end + 16);
    // The disk numbers must be 0, and the count on this disk must equal the total count.
    if (le16 (end + 4) != 0 || le16 (end + 6) != 0 || le16 (end + 8) != count)
        return NEEDS_TRANS ("an archive spread over several disks");
    // All-ones fields mean the real values sit in ZIP64 records, which are not read.
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        return NEEDS_TRANS ("a ZIP64 archive");
    if (count == 0)
        return NEEDS_TRANS ("an empty archive");
    if (count > maxEntries)
        return NEEDS_TRANS ("an archive with too many entries");
    if (directorySize > maxDirectoryBytes)
        return NEEDS_TRANS ("an archive whose directory is larger than the limit");
    // The directory must lie directly before the end record; since endPosition is below length,
    // this also keeps it inside the file.
    if (directoryOffset + directorySize != endPosition)
        return NEEDS_TRANS ("the archive's directory does not end where its end record starts");

    // jmax keeps the block from being empty.
    juce::HeapBlock<juce::uint8> directory ((size_t) juce::jmax<juce::int64> (directorySize, 1));
    // Each entry needs at least 46 bytes, so 3 entries in a 100-byte directory are refused before
    // anything is read.
    if (directorySize < (juce::int64) count * centralHeaderBytes
        || ! readExactly (archive, directoryOffset, directory.get(), (int) directorySize))
        return NEEDS_TRANS ("the archive's directory is cut short");

    std::set<juce::String> names;
    juce::int64 unpacked = 0;
    juce::int64 pos = 0;
    // pos walks the directory entry by entry, and each record's full size is checked against
    // directorySize before its fields are used.
    for (int i = 0; i < count; ++i)
    {
        if (pos + centralHeaderBytes > directorySize)
            return NEEDS_TRANS ("the archive's directory is cut short");
        const auto* h = directory.get() + pos;
        if (le32 (h) != centralSignature)
            return NEEDS_TRANS ("the archive's directory is damaged");
        const int flags = le16 (h + 8);
        const int nameBytes = le16 (h + 28);
        const int extraBytes = le16 (h + 30);
        const int commentBytes = le16 (h + 32);
        if (pos + centralHeaderBytes + nameBytes + extraBytes + commentBytes > directorySize)
            return NEEDS_TRANS ("the archive's directory is cut short");

        ZipEntry e;
        e.method = le16 (h + 10);
        e.crc = le32 (h + 16);
        e.compressedSize = le32 (h + 20);
        e.uncompressedSize = le32 (h + 24);
        e.localHeaderOffset = le32 (h + 42);

        // Bits 0 and 6 of the flags.
        if ((flags & 0x41) != 0)
            return NEEDS_TRANS ("an encrypted entry");
        if (e.method != 0 && e.method != 8)
            return NEEDS_TRANS ("an entry packed in an unknown way");
        if (e.compressedSize == 0xFFFFFFFF || e.uncompressedSize == 0xFFFFFFFF || e.localHeaderOffset == 0xFFFFFFFF
            || le16 (h + 34) != 0)
            return NEEDS_TRANS ("a ZIP64 entry");

        const auto* nameData = h + centralHeaderBytes;
        const auto nameProblem = checkEntryName (nameData, (size_t) nameBytes);
        if (nameProblem.isNotEmpty())
            return nameProblem;
        // h[5] is the high byte of the version-made-by field, the host that made the entry.
        const auto modeProblem = checkEntryMode (le32 (h + 38), h[5]);
        if (modeProblem.isNotEmpty())
            return modeProblem;
        e.name = juce::String::fromUTF8 (reinterpret_cast<const char*> (nameData), nameBytes);
        e.isFolder = e.name.endsWithChar ('/');

        if (e.isFolder && e.uncompressedSize != 0)
            return NEEDS_TRANS ("a folder entry with content");
        if (e.method == 0 && e.compressedSize != e.uncompressedSize)
            return NEEDS_TRANS ("a stored entry whose sizes differ");
        // The local header, name and data must fit before the directory. The local extra field's
        // length is only known in extractEntry, which checks the end again.
        if (e.localHeaderOffset + localHeaderBytes + nameBytes + e.compressedSize > directoryOffset)
            return NEEDS_TRANS ("an entry whose data lies outside the archive");

        // One name once, also for a file system that ignores case.
        const auto key = e.isFolder ? e.name.dropLastCharacters (1).toLowerCase() : e.name.toLowerCase();
        // For example, "Readme" and "README", or folder "a/" and file "a", share a key.
        if (! names.insert (key).second)
            return NEEDS_TRANS ("an entry name given twice");

        // The sum uses the declared sizes. extractEntry holds each entry to its own declared size,
        // so what lands on disk stays within maxUnpackedBytes.
        unpacked += e.uncompressedSize;
        if (unpacked > maxUnpackedBytes)
            return NEEDS_TRANS ("an archive whose content is larger than the limit");

        entries.push_back (e);
        pos += centralHeaderBytes + nameBytes + extraBytes + commentBytes;
    }
    // Bytes left over after the last entry are refused.
    if (pos != directorySize)
        return NEEDS_TRANS ("the archive's directory holds more than its entries");
    return {};
}

// Checks the local header against the directory entry, then copies or inflates exactly
// compressedSize bytes. The output is held to uncompressedSize and to the directory's CRC.
juce::String extractEntry (juce::InputStream& archive, const ZipEntry& entry, juce::OutputStream& out)
{
    juce::uint8 header[localHeaderBytes];
    if (! readExactly (archive, entry.localHeaderOffset, header, localHeaderBytes) || le32 (header) != localSignature)
        return juce::String (NEEDS_TRANS ("an entry has no local header")) + ": " + entry.name;
    if (le16 (header + 8) != entry.method)
        return juce::String (NEEDS_TRANS ("an entry is packed otherwise than its directory says")) + ": " + entry.name;
    const int nameBytes = le16 (header + 26);
    const int extraBytes = le16 (header + 28);
    const auto stored = entry.name.toUTF8();
    juce::HeapBlock<char> localName ((size_t) nameBytes + 1);
    // The toUTF8 size counts the terminating zero, hence the -1; the local name must match the
    // directory name byte for byte.
    if (nameBytes != (int) stored.sizeInBytes() - 1
        || ! readExactly (archive, entry.localHeaderOffset + localHeaderBytes, localName.get(), nameBytes)
        || std::memcmp (localName.get(), stored.getAddress(), (size_t) nameBytes) != 0)
        return juce::String (NEEDS_TRANS ("an entry is named otherwise than its directory says")) + ": " + entry.name;

    const auto dataStart = entry.localHeaderOffset + localHeaderBytes + nameBytes + extraBytes;
    // Checked here because the local extra length can push dataStart past what readZipDirectory
    // checked.
    if (dataStart + entry.compressedSize > archive.getTotalLength())
        return juce::String (NEEDS_TRANS ("an entry is cut short")) + ": " + entry.name;

    // The subregion keeps the reader from running into the next entry's bytes; false leaves the
    // archive stream owned by the caller.
    juce::SubregionStream data (&archive, dataStart, entry.compressedSize, false);
    std::unique_ptr<juce::InputStream> inflated;
    juce::InputStream* source = &data;
    if (entry.method == 8)
    {
        // Raw deflate data without a zlib or gzip header, as ZIP method 8 stores it.
        inflated = std::make_unique<juce::GZIPDecompressorInputStream> (
            &data, false, juce::GZIPDecompressorInputStream::deflateFormat, entry.uncompressedSize);
        source = inflated.get();
    }

    std::array<char, 32768> buffer;
    juce::int64 written = 0;
    juce::uint32 crc = 0;
    for (;;)
    {
        // Up to one byte more than declared is asked for, so data running past uncompressedSize is
        // seen rather than silently cut. For example, with 10 bytes declared and 10 written, one
        // more byte is requested, and the entry is refused if it arrives.
        const auto want = (int) juce::jmin<juce::int64> ((juce::int64) buffer.size(), entry.uncompressedSize - written + 1);
        const auto n = want > 0 ? source->read (buffer.data(), want) : 0;
        if (n <= 0)
            break;
        written += n;
        if (written > entry.uncompressedSize)
            return juce::String (NEEDS_TRANS ("an entry holds more than its directory says")) + ": " + entry.name;
        crc = crc32 (crc, buffer.data(), (size_t) n);
        if (! out.write (buffer.data(), (size_t) n))
            return juce::String (NEEDS_TRANS ("an entry could not be written")) + ": " + entry.name;
    }
    if (written != entry.uncompressedSize)
        return juce::String (NEEDS_TRANS ("an entry is cut short")) + ": " + entry.name;
    if (crc != entry.crc)
        return juce::String (NEEDS_TRANS ("an entry is damaged (its check sum differs)")) + ": " + entry.name;
    return {};
}

// The CRC-32 that ZIP entries carry, computed so it can be continued: start from 0 and pass each
// result as crc to the next call to get the sum of the joined data.
juce::uint32 crc32 (juce::uint32 crc, const void* data, size_t size)
{
    // The lookup table is built once, on the first call; C++ makes this static initialisation run
    // once, even with several threads.
    static const auto table = []
    {
        std::array<juce::uint32, 256> t {};
        for (juce::uint32 i = 0; i < 256; ++i)
        {
            auto c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    auto* p = static_cast<const juce::uint8*> (data);
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
} // namespace AppUpdateRules
