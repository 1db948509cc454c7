/*
 * Tests the pure checks in AppUpdateRules: whether a download link is taken, the progress
 * percentage, the checks on entry names and modes, the ZIP directory reader, extraction and
 * CRC-32. Archives come from JUCE's ZipFile::Builder or from test_zip::build, and some copies are
 * patched byte by byte to damage one field. readZipDirectory fills a vector of ZipEntry, and
 * extractEntry then takes the same bytes and one of those entries and writes out its content.
 * Every check returns an empty string when the input is taken and a message otherwise, so the
 * tests compare isEmpty with whether a case should pass.
 */
#include "TestZip.h"
#include "updates/AppUpdateRules.h"

#include <gtest/gtest.h>

using namespace AppUpdateRules;

namespace
{
// Reads the central directory straight from the test's bytes. The stream keeps no copy, so `bytes`
// must outlive the call. An empty result means the directory was accepted and `entries` was
// filled.
juce::String directoryProblem (const std::string& bytes, std::vector<ZipEntry>& entries)
{
    juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
    return readZipDirectory (in, entries);
}

// A ZIP archive written by JUCE's own writer, deflated, from the given files.
std::string juceArchive (const std::vector<std::pair<juce::String, std::string>>& files, int compression)
{
    // Each entry gets its own stream holding a copy of its content, and the builder takes
    // ownership of it. Compression 0 stores the data and 9 deflates it.
    juce::ZipFile::Builder builder;
    for (auto& [name, content] : files)
        builder.addEntry (new juce::MemoryInputStream (content.data(), content.size(), true), compression, name,
                          juce::Time (2026, 11, 13, 12, 0));
    juce::MemoryOutputStream out;
    // No progress counter is passed. The whole archive is returned as a byte string so the tests
    // can patch it.
    builder.writeToStream (out, nullptr);
    return std::string ((const char*) out.getData(), out.getDataSize());
}
} // namespace

TEST (AppUpdateRules, DownloadLinksAreTakenOnlyOverHttpsFromTheServiceHost)
{
    // A link is judged against this base. It is taken only when its scheme, host and port match
    // the base: scheme and host match regardless of case, and an explicit 443 counts the same as
    // no port.
    const juce::String service = "https://firmware.zorvanka.com";
    // A plain-http base on the loopback address is matched exactly, with its own port, while a
    // plain-http base on an outside host lets nothing through.
    const juce::String local = "http://127.0.0.1:8123";
    struct Case
    {
        const char* link;
        juce::String base;
        bool taken;
    };
    const Case cases[] = {
        { "https://firmware.zorvanka.com/app/Tonmesa.zip", service, true },
        { "https://firmware.zorvanka.com/app/Tonmesa.zip?v=1.0.3", service, true },
        { "HTTPS://Firmware.Zorvanka.com/Tonmesa.zip", service, true },
        { "https://firmware.zorvanka.com:443/Tonmesa.zip", service, true },
        { "http://firmware.zorvanka.com/Tonmesa.zip", service, false },            // not https
        { "https://firmware.zorvanka.com:8443/Tonmesa.zip", service, false },      // another port
        { "https://downloads.example.net/Tonmesa.zip", service, false },           // another host
        { "https://firmware.zorvanka.com.example.net/Tonmesa.zip", service, false },
        { "https://user@firmware.zorvanka.com/Tonmesa.zip", service, false },      // user info
        { "ftp://firmware.zorvanka.com/Tonmesa.zip", service, false },
        { "file:///etc/passwd", service, false },
        { "", service, false },
        { "Tonmesa.zip", service, false },
        { "http://127.0.0.1:8123/download/Tonmesa.zip", local, true },            // the local service itself
        { "http://localhost:8123/download/Tonmesa.zip", local, false },           // another host name
        { "http://127.0.0.1:9999/download/Tonmesa.zip", local, false },           // another port
        { "https://127.0.0.1:8123/download/Tonmesa.zip", local, false },          // another scheme
        { "http://127.0.0.1/Tonmesa.zip", "http://example.com", false },           // a plain-http service counts for nothing
        { "https://firmware.zorvanka.com/Tonmesa.zip", "", false },
    };
    // A link is taken exactly when checkDownloadLink returns an empty string.
    for (auto& c : cases)
        EXPECT_EQ (checkDownloadLink (c.link, c.base).isEmpty(), c.taken) << c.link << " from " << c.base;
}

TEST (AppUpdateRules, ProgressIsAWholePercentOrIndeterminate)
{
    struct Case
    {
        juce::int64 done, total;
        std::optional<int> percent;
    };
    // A total of zero or below means the length is unknown and gives no percentage. Otherwise the
    // share is rounded down and capped: 199 of 200 gives 99, and 300 of 200 gives 100.
    const Case cases[] = {
        { 0, -1, std::nullopt },   // no length announced
        { 5000, -1, std::nullopt },
        { 0, 0, std::nullopt },    // an announced length of 0: no division by zero
        { 7, 0, std::nullopt },
        { 0, 200, 0 },
        { 50, 200, 25 },
        { 199, 200, 99 },
        { 200, 200, 100 },
        { 300, 200, 100 },
        { 10'000'000'000LL, 10'000'000'001LL, 99 },
    };
    // In the ten-billion case, done times 100 is 10^12, which needs 64-bit arithmetic. Divided by
    // a total one larger, it still rounds down to 99 rather than reaching 100 early.
    for (auto& c : cases)
        EXPECT_EQ (downloadPercent (c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST (AppUpdateRules, EntryNamesStayInsideTheirFolder)
{
    struct Case
    {
        std::string name;
        bool taken;
    };
    // The cases refuse an empty component, ".", "..", a lone "~", a leading slash, a drive letter,
    // a double slash, a backslash, a NUL, a newline, bytes that are not UTF-8, and a name of 1025
    // bytes. A tilde inside a component is allowed.
    const Case cases[] = {
        { "Tonmesa.pkg", true },
        { "Docs/", true },
        { "Docs/read me.txt", true },
        { "\xe8\xaf\xb4\xe6\x98\x8e.txt", true },   // UTF-8
        { "..", false },
        { "../evil.txt", false },
        { "Docs/../../evil.txt", false },
        { "Docs/..", false },
        { "./Tonmesa.pkg", false },
        { "~root/.ssh/authorized_keys", false },
        { "Docs/~", false },
        { "Docs/a~b.txt", true },
        { "/etc/evil", false },
        { "//server/share", false },
        { "C:/evil.txt", false },
        { "Docs\\..\\evil.txt", false },
        { "Docs//evil.txt", false },
        { "Docs//", false },
        { "", false },
        { std::string ("a\0b", 3), false },
        { "a\nb", false },
        { "\xc0\xae\xc0\xae/evil", false },           // an overlong "..": not UTF-8
        { std::string (1025, 'a'), false },
    };
    // The name goes in as pointer and length, so the NUL in the three-byte case reaches the check
    // instead of ending the string.
    for (auto& c : cases)
        EXPECT_EQ (checkEntryName (c.name.data(), c.name.size()).isEmpty(), c.taken) << c.name;
}

TEST (AppUpdateRules, OnlyPlainFilesAndFoldersAreUnpacked)
{
    struct Case
    {
        juce::uint32 attributes;
        int host;
        bool taken;
    };
    // The attributes carry a unix file mode in their upper 16 bits. That mode counts when the host
    // byte is 3 (Unix) or 19 (macOS). A DOS host (0) keeps no mode there, so even link bits are
    // taken.
    const Case cases[] = {
        { 0100644u << 16, 3, true },   // file
        { 0100755u << 16, 3, true },   // file with execute bits (written without them)
        { 0040755u << 16, 3, true },   // folder
        { 0, 3, true },                // no mode given
        { 0120777u << 16, 3, false },  // link
        { 0120777u << 16, 19, false }, // link, made on macOS
        { 0010644u << 16, 3, false },  // pipe
        { 0060644u << 16, 3, false },  // block device
        { 0120777u << 16, 0, true },   // a DOS host keeps no unix mode there
    };
    // A zero mode passes as a plain file. Links, pipes and block devices are refused, while
    // execute bits pass this check.
    for (auto& c : cases)
        EXPECT_EQ (checkEntryMode (c.attributes, c.host).isEmpty(), c.taken) << std::oct << c.attributes;
}

TEST (AppUpdateRules, AnArchiveOfJucesWriterIsReadAndUnpackedIntact)
{
    // A 100000-byte text cycling through the letters: repetitive enough to deflate, yet not one
    // repeated byte.
    std::string big;
    for (int i = 0; i < 100000; ++i)
        big += (char) ('a' + (i * 7) % 26);
    for (int compression : { 0, 9 })
    {
        // The three files cover a large entry, a name inside a folder and an empty file. The
        // directory lists them in the order they were added.
        const auto zip = juceArchive ({ { "Tonmesa.pkg", big }, { "Docs/readme.txt", "hello" }, { "empty.txt", "" } },
                                      compression);
        ASSERT_FALSE (zip.empty());
        std::vector<ZipEntry> entries;
        ASSERT_EQ (directoryProblem (zip, entries), "") << compression;
        ASSERT_EQ (entries.size(), 3u);
        EXPECT_EQ (entries[0].name, "Tonmesa.pkg");
        EXPECT_EQ (entries[0].method, compression == 0 ? 0 : 8);
        EXPECT_EQ (entries[0].uncompressedSize, 100000);
        EXPECT_EQ (entries[1].name, "Docs/readme.txt");

        // One stream serves all three extractions, so each entry is found by its own offset, not
        // by reading on from the last one.
        juce::MemoryInputStream in (zip.data(), zip.size(), false);
        const std::string expected[] = { big, "hello", "" };
        for (size_t i = 0; i < entries.size(); ++i)
        {
            juce::MemoryOutputStream out;
            EXPECT_EQ (extractEntry (in, entries[i], out), "") << entries[i].name;
            EXPECT_EQ (std::string ((const char*) out.getData(), out.getDataSize()), expected[i]) << entries[i].name;
        }
    }
}

TEST (AppUpdateRules, DamagedOrUnsafeArchivesAreRefusedBeforeAnythingIsWritten)
{
    // The third field is a unix mode. 040755 marks `Docs/` as a folder, which the reader reports
    // through isFolder.
    const auto good = test_zip::build ({ { "Tonmesa.pkg", "package" }, { "Docs/", "" , 040755 } });
    std::vector<ZipEntry> entries;
    ASSERT_EQ (directoryProblem (good, entries), "");
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_TRUE (entries[1].isFolder);

    auto encrypted = good;
    // The first central directory header is found by its signature. At offset 8 in it are the
    // general purpose flags, whose low bit marks encryption. At offset 10 is the compression
    // method, and 9 there means Deflate64.
    const auto directoryAt = good.find ("PK\x01\x02");
    encrypted[directoryAt + 8] = 1;
    auto deflate64 = good;
    deflate64[directoryAt + 10] = 9;
    auto moreEntries = good;
    // With no archive comment, the end record is the last 22 bytes. Its entry count for this disk
    // sits 14 bytes from the end and its total 12 bytes from the end. Both are raised from 2 to 3
    // while only two headers exist.
    moreEntries[moreEntries.size() - 12] = 3;          // the end record counts three
    moreEntries[moreEntries.size() - 14] = 3;

    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each of these copies must be refused by the directory reader alone, before any extraction.
    // "twice" shows that names differing only in case count as the same entry.
    const Case cases[] = {
        { "empty", "" },
        { "no archive", std::string (200, 'x') },
        { "cut short", good.substr (0, good.size() - 10) },
        { "cut at the front", good.substr (20) },
        { "encrypted", encrypted },
        { "unknown method", deflate64 },
        { "count disagrees", moreEntries },
        { "parent folder", test_zip::build ({ { "../../evil.txt", "x" } }) },
        { "absolute path", test_zip::build ({ { "/tmp/evil.txt", "x" } }) },
        { "link", test_zip::build ({ { "Tonmesa.pkg", "/etc/passwd", 0120777 } }) },
        { "twice", test_zip::build ({ { "a.txt", "1" }, { "A.txt", "2" } }) },
        { "folder with content", test_zip::build ({ { "Docs/", "x", 040755 } }) },
        { "no entries", test_zip::build ({}) },
    };
    // `entries` is reused across cases, and only a non-empty message is checked, not what the
    // vector holds afterwards.
    for (auto& c : cases)
        EXPECT_NE (directoryProblem (c.bytes, entries), "") << c.what;
}

TEST (AppUpdateRules, AnEntryWhoseContentDisagreesWithItsDirectoryIsNotTaken)
{
    // The fourth field writes a wrong CRC while the directory stays consistent. The directory is
    // therefore accepted, and only extraction shows the mismatch.
    const auto badCrc = test_zip::build ({ { "Tonmesa.pkg", "package", 0100644, true } });
    std::vector<ZipEntry> entries;
    ASSERT_EQ (directoryProblem (badCrc, entries), "");
    juce::MemoryInputStream in (badCrc.data(), badCrc.size(), false);
    juce::MemoryOutputStream out;
    EXPECT_NE (extractEntry (in, entries[0], out), "");

    auto renamed = test_zip::build ({ { "Tonmesa.pkg", "package" } });
    // The single entry's local header starts at offset 0, and its name begins right after the
    // 30-byte fixed part. This changes the name's first letter there but not in the central
    // directory.
    renamed[30] = 'X';   // the local header's name differs from the directory's
    ASSERT_EQ (directoryProblem (renamed, entries), "");
    juce::MemoryInputStream in2 (renamed.data(), renamed.size(), false);
    EXPECT_NE (extractEntry (in2, entries[0], out), "");

    // Deflated data that is damaged in the middle.
    std::string text (5000, 'q');
    // Every third character varies, so deflating gives real compressed data rather than one
    // trivial run.
    for (size_t i = 0; i < text.size(); i += 3)
        text[i] = (char) ('a' + i % 17);
    auto deflated = juceArchive ({ { "Tonmesa.pkg", text } }, 9);
    ASSERT_EQ (directoryProblem (deflated, entries), "");
    // Skips the 30-byte local header and the 11-byte name, since JUCE's writer adds no extra field
    // here. It then flips bits 40 bytes into the compressed data, and extraction must report the
    // damage.
    deflated[(size_t) entries[0].localHeaderOffset + 30 + 11 + 40] ^= 0x5A;
    juce::MemoryInputStream in3 (deflated.data(), deflated.size(), false);
    juce::MemoryOutputStream out3;
    EXPECT_NE (extractEntry (in3, entries[0], out3), "");
}

TEST (AppUpdateRules, Crc32OfKnownTexts)
{
    // The first argument carries a running CRC. Over nothing from 0 it stays 0, and feeding the
    // text in two parts gives the same value as feeding it in one.
    EXPECT_EQ (crc32 (0, "", 0), 0u);
    EXPECT_EQ (crc32 (0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ (crc32 (crc32 (0, "12345", 5), "6789", 4), 0xCBF43926u);
}
