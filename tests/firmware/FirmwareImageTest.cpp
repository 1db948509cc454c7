/*
 * Checks the firmware-file reader and the upgrade planning built on it, using texts assembled here
 * whose bytes are known in advance. hexOf and bytesOf produce the same wrapping byte pattern, one
 * as hexadecimal text and one as raw bytes, so a part written with hexOf(n, s) must read back
 * equal to bytesOf(n, s). firmwareText puts those digits behind a fixed header. Each test then
 * parses the text and checks either the image (ids, part values, bytes padded to 1024-byte chunks)
 * or the error text that names the broken line or rule. Parsed images are also handed to
 * rulesForModel, planTransfer and checkBeforeUpgrade to see which parts each model family is sent.
 */
#include "updates/FirmwareImage.h"

#include <gtest/gtest.h>

using namespace Firmware;

namespace
{
// count bytes of the pattern (start + i) & 0xFF as upper-case hexadecimal text.
std::string hexOf (int count, int start)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < count; ++i)
    {
        // Masking with 0xFF wraps the pattern every 256 bytes: in hexOf(2048, 7), byte 249 is (7 +
        // 249) & 0xFF = 0x00, so long parts repeat the pattern instead of overflowing a byte.
        const int b = (start + i) & 0xFF;
        // The high nibble comes first, so the byte 0x1A is written "1A"; the digits are upper case
        // here, while AcceptedForms feeds lower case.
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Same pattern as hexOf, given as the bytes a correct parse must produce.
std::vector<uint8_t> bytesOf (int count, int start)
{
    std::vector<uint8_t> v;
    for (int i = 0; i < count; ++i)
        v.push_back ((uint8_t) ((start + i) & 0xFF));
    return v;
}

// A firmware text with the given header lines 2, 3, 6, the value lines and the data.
std::string firmwareText (const std::string& vendor, const std::string& product, const std::string& count,
                          const std::vector<std::string>& values, const std::string& data)
{
    std::string s = "ZORVANKA firmware\nmodel: ORVX4\nVID:" + vendor + "\nPID:" + product + "\nversion:V1.0.4.0\n\nparts:" + count + "\n";
    for (auto& v : values)
        s += "part/" + v + "\n";
    // The data follows the last value line directly; parts are separated by "=" and no final line
    // end is needed.
    return s + data;
}

// Two parts (1 chunk, 2 chunks), the data cut into lines ending in "\r\n".
std::string twoPartText()
{
    // 1024 bytes give 2048 digits, then "=" sits at index 2048, then 4096 more digits follow, 6145
    // characters in all. The "=" shifts the digit pairs by one, so from the fourth 1000-character
    // line on each break falls inside a byte (3000 - 2049 = 951 digits into part 2). The reader
    // therefore has to join the lines before it pairs digits.
    const auto data = hexOf (1024, 0) + "=" + hexOf (2048, 7);
    std::string lines;
    for (size_t at = 0; at < data.size(); at += 1000)
        lines += data.substr (at, 1000) + "\r\n";
    // The lower-case "2b64" and the two-digit value "0C" must read as 0x2B64 and 0x000C.
    return firmwareText ("0x7E51", "2b64", "2", { "1A2B", "0C" }, lines);
}
} // namespace

TEST (FirmwareImage, TwoPartsReadExactly)
{
    const auto result = parseFirmwareText (twoPartText());
    ASSERT_TRUE (result.image.has_value()) << result.error;
    EXPECT_TRUE (result.error.isEmpty());
    const auto& image = *result.image;
    EXPECT_EQ (image.bootloaderVendorId, 0x7E51);
    EXPECT_EQ (image.bootloaderProductId, 0x2B64);
    ASSERT_EQ (image.parts.size(), 2u);
    EXPECT_EQ (image.parts[0].value, 0x1A2B);
    EXPECT_EQ (image.parts[1].value, 0x000C);
    EXPECT_EQ (image.parts[0].bytes, bytesOf (1024, 0));
    EXPECT_EQ (image.parts[1].bytes, bytesOf (2048, 7));
    // A chunk is 1024 bytes, so 1024 and 2048 bytes give one and two chunks.
    EXPECT_EQ (image.parts[0].chunkCount(), 1);
    EXPECT_EQ (image.parts[1].chunkCount(), 2);
}

TEST (FirmwareImage, AcceptedForms)
{
    // One "=" after the last part, lower-case digits, blanks around header numbers, a final newline.
    const auto text = firmwareText (" 7e51 ", "0X2B64", " 1 ", { " 00ff " }, hexOf (1024, 200) + "=\n");
    // Blanks around header numbers, the "0X" prefix and lower-case digits are all accepted.
    // hexOf(1024, 200) wraps at its 57th byte, and the "=" before the final newline adds no empty
    // part.
    const auto result = parseFirmwareText (text);
    ASSERT_TRUE (result.image.has_value()) << result.error;
    EXPECT_EQ (result.image->parts.size(), 1u);
    EXPECT_EQ (result.image->parts[0].value, 0x00FF);
    EXPECT_EQ (result.image->parts[0].bytes, bytesOf (1024, 200));

    // The juce::String overload must yield the same bytes as the std::string one.
    const auto asJuce = parseFirmwareText (juce::String (text));
    ASSERT_TRUE (asJuce.image.has_value());
    EXPECT_EQ (asJuce.image->parts[0].bytes, result.image->parts[0].bytes);
}

TEST (FirmwareImage, APartsShortLastChunkIsFilledWithZeros)
{
    struct Case
    {
        const char* name;
        int partBytes;
        size_t paddedBytes;
    };
    // A short part is padded up to the next multiple of 1024: 2748 bytes become 3072 with 324
    // zeros, 1025 become 2048, and both 1 and 1023 become 1024.
    const Case cases[] = {
        { "700 bytes after two whole chunks", 2048 + 700, 3072 },
        { "one byte over a chunk", 1025, 2048 },
        { "a part of one byte", 1, 1024 },
        { "a part of 1023 bytes", 1023, 1024 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Part 1 is exactly one chunk, so only part 2 is ever padded.
        const auto text = firmwareText ("7E51", "2B64", "2", { "1", "2" }, hexOf (1024, 3) + "=" + hexOf (c.partBytes, 5));
        const auto result = parseFirmwareText (text);
        ASSERT_TRUE (result.image.has_value()) << result.error;
        ASSERT_EQ (result.image->parts.size(), 2u);
        EXPECT_EQ (result.image->parts[0].bytes, bytesOf (1024, 3));
        auto expected = bytesOf (c.partBytes, 5);
        // resize appends zeros only, so the expected part is the pattern followed by the filler.
        expected.resize (c.paddedBytes, 0);
        EXPECT_EQ (result.image->parts[1].bytes, expected);
        EXPECT_EQ (result.image->parts[1].chunkCount(), (int) c.paddedBytes / 1024);
    }
}

TEST (FirmwareImage, DamagedFilesAreRefusedWithAReason)
{
    const auto k = hexOf (1024, 0);
    struct Case
    {
        const char* name;
        std::string text;
        const char* errorPart;
    };
    // Each error must contain the given fragment: a line number for header faults, a part number
    // or count for data faults. Five vendor digits, vendor zero and 17 parts are refused. The
    // blank at index 1000 shows that spaces are skipped around header numbers but not inside the
    // data. A lone "\r" is refused, while "\r\n" line ends are not. In "a letter in a short last
    // chunk" the digit count stays even (2048 + 1398 + 2), so "G" is what gets reported, not
    // parity.
    const std::vector<Case> cases = {
        { "empty", "", "too short" },
        { "seven lines", "a\nb\nVID:7E51\nPID:2B64\n\n\nparts:1", "too short" },
        { "vendor with a stray character", firmwareText ("7E5G", "2B64", "1", { "1" }, k), "line 3" },
        { "vendor with five digits", firmwareText ("17E51", "2B64", "1", { "1" }, k), "line 3" },
        { "vendor zero", firmwareText ("0", "2B64", "1", { "1" }, k), "line 3" },
        { "product missing", firmwareText ("7E51", "", "1", { "1" }, k), "line 4" },
        { "product after two colons", firmwareText ("7E51", "2B64:1", "1", { "1" }, k), "line 4" },
        { "part count not decimal", firmwareText ("7E51", "2B64", "2a", { "1", "2" }, k + "=" + k), "line 7" },
        { "part count zero", firmwareText ("7E51", "2B64", "0", {}, k), "line 7" },
        { "part count too large", firmwareText ("7E51", "2B64", "17", {}, k), "line 7" },
        { "value not hexadecimal", firmwareText ("7E51", "2B64", "1", { "12Z4" }, k), "line 8" },
        { "fewer parts than announced", firmwareText ("7E51", "2B64", "3", { "1", "2", "3" }, k + "=" + k), "announces 3 parts and holds 2" },
        { "more parts than announced", firmwareText ("7E51", "2B64", "1", { "1" }, k + "=" + k), "announces 1 part and holds 2" },
        { "an empty part", firmwareText ("7E51", "2B64", "2", { "1", "2" }, "=" + k), "part 1 holds no bytes" },
        { "odd digit count", firmwareText ("7E51", "2B64", "1", { "1" }, k + "0"), "odd number" },
        { "a blank in the data", firmwareText ("7E51", "2B64", "1", { "1" }, k.substr (0, 1000) + " " + k.substr (1001)), "no hexadecimal digit" },
        { "odd digit count in a short part", firmwareText ("7E51", "2B64", "2", { "1", "2" }, k + "=" + hexOf (700, 0) + "A"), "part 2 has an odd number" },
        { "a letter in a short last chunk", firmwareText ("7E51", "2B64", "1", { "1" }, k + hexOf (699, 0) + "G1"), "no hexadecimal digit" },
        { "a stray carriage return", firmwareText ("7E51", "2B64", "1", { "1" }, k.substr (0, 10) + "\r" + k.substr (10)), "carriage return" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = parseFirmwareText (c.text);
        EXPECT_FALSE (result.image.has_value());
        EXPECT_TRUE (result.error.contains (c.errorPart)) << result.error;
        EXPECT_TRUE (result.error.isNotEmpty());
    }

    // A value line without its "/".
    auto noSlash = firmwareText ("7E51", "2B64", "1", { "1" }, k);
    noSlash.replace (noSlash.find ("part/1"), 6, "part 1");
    const auto result = parseFirmwareText (noSlash);
    EXPECT_FALSE (result.image.has_value());
    EXPECT_TRUE (result.error.contains ("line 8")) << result.error;
}

TEST (FirmwareImage, FamilyRules)
{
    struct Case
    {
        const char* model;
        bool ks;
        int commitWait, firstCommitWait;
        bool zeroBusy;
    };
    // keyboardSeries holds for KS4, KS6 and KS8 but not for KS8H. Orvex and Haldor wait 7000 ms
    // before their first commit and 50 ms after it. "MOTE " with a trailing blank gets the rules
    // of "MOTE", and an empty model falls back to 50/50 with neither flag set.
    const Case cases[] = {
        { "KS4", true, 80, 80, false },     { "KS6", true, 80, 80, false },    { "KS8", true, 80, 80, false },
        { "KS8H", false, 80, 80, true },    { "Plexa 25", false, 80, 80, false },
        { "Plexa 49", false, 50, 50, false }, { "MOTE", false, 50, 50, true }, { "MOTE ", false, 50, 50, true },
        { "MOTE+", false, 50, 50, true },   { "Lumo Series", false, 30, 30, false },
        { "Orvex", false, 50, 7000, false }, { "Haldor", false, 50, 7000, false }, { "", false, 50, 50, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        const auto rules = rulesForModel (c.model);
        EXPECT_EQ (rules.keyboardSeries, c.ks);
        EXPECT_EQ (rules.commitWaitMs, c.commitWait);
        EXPECT_EQ (rules.firstCommitWaitMs, c.firstCommitWait);
        EXPECT_EQ (rules.zeroStatusMeansBusy, c.zeroBusy);
    }
}

TEST (FirmwareImage, PlanSendsEveryPartInOrderWithItsValue)
{
    const auto image = *parseFirmwareText (twoPartText()).image;
    for (auto* model : { "Orvex", "Haldor", "Lumo Series", "KS8H", "Plexa 49", "MOTE+" })
    {
        SCOPED_TRACE (model);
        // For these models the found id 0x1234 does not change the plan: every part is sent, in
        // file order.
        const auto plan = planTransfer (image, model, 0x1234);
        EXPECT_TRUE (plan.error.isEmpty());
        ASSERT_EQ (plan.parts.size(), 2u);
        // source points into image.parts, so a plan stays valid only while the image it was made
        // from lives.
        EXPECT_EQ (plan.parts[0].source, &image.parts[0]);
        EXPECT_EQ (plan.parts[0].finishValue, 0x1A2B);
        EXPECT_EQ (plan.parts[1].source, &image.parts[1]);
        EXPECT_EQ (plan.parts[1].finishValue, 0x000C);
        EXPECT_TRUE (checkBeforeUpgrade (image, model).isEmpty());
    }
}

TEST (FirmwareImage, ThirdSeriesTakesOneOfTwoTextsByItsBootloader)
{
    const auto image = *parseFirmwareText (twoPartText()).image;
    struct Case
    {
        std::optional<int> found;
        int part;
        int value;
    };
    // Only a found id of 0x2B06 selects the second part (value 0x000C); 0x2B09, 0x2B07 and no id
    // at all select the first part, and each plan holds exactly one part.
    const Case cases[] = {
        { 0x2B06, 1, 0x000C },
        { 0x2B09, 0, 0x1A2B },
        { 0x2B07, 0, 0x1A2B },
        { std::nullopt, 0, 0x1A2B },
    };
    for (auto* model : { "KS4", "KS6", "KS8" })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (model) + " " + juce::String (c.found.value_or (-1)));
            const auto plan = planTransfer (image, model, c.found);
            EXPECT_TRUE (plan.error.isEmpty());
            ASSERT_EQ (plan.parts.size(), 1u);
            EXPECT_EQ (plan.parts[0].source, &image.parts[(size_t) c.part]);
            EXPECT_EQ (plan.parts[0].finishValue, c.value);
        }

    // A third-series keyboard needs both texts; a one-part file is refused before anything is sent.
    const auto onePart = *parseFirmwareText (firmwareText ("7E51", "2B09", "1", { "5" }, hexOf (1024, 0))).image;
    // A one-part image is refused for a KS model, which also gets an empty plan, while the same
    // image passes for Orvex.
    EXPECT_TRUE (checkBeforeUpgrade (onePart, "KS6").contains ("both texts"));
    EXPECT_TRUE (planTransfer (onePart, "KS8", 0x2B06).parts.empty());
    EXPECT_TRUE (checkBeforeUpgrade (onePart, "Orvex").isEmpty());
}

TEST (FirmwareImage, BlocksOfAFirmwareListReadStrictly)
{
    const juce::String k1 (hexOf (1024, 0)), k2 (hexOf (2048, 9));
    // With ks false, each block becomes one part and takes the value at the same index.
    const auto two = imageFromBlocks ({ k1, k2 }, { 0x11, 0x22 }, {}, false);
    ASSERT_TRUE (two.image.has_value()) << two.error;
    ASSERT_EQ (two.image->parts.size(), 2u);
    EXPECT_EQ (two.image->parts[0].bytes, bytesOf (1024, 0));
    EXPECT_EQ (two.image->parts[1].bytes, bytesOf (2048, 9));
    EXPECT_EQ (two.image->parts[1].value, 0x22);

    // The third series: the block and the second block, with the first two values.
    const auto ks = imageFromBlocks ({ k1 }, { 0x11, 0x22, 0x33 }, k2, true);
    // With ks true, the single block and the second block make two parts; only the first two
    // values are used, so 0x33 is dropped.
    ASSERT_TRUE (ks.image.has_value()) << ks.error;
    ASSERT_EQ (ks.image->parts.size(), 2u);
    EXPECT_EQ (ks.image->parts[1].bytes, bytesOf (2048, 9));
    EXPECT_EQ (ks.image->parts[1].value, 0x22);

    struct Case
    {
        const char* name;
        juce::StringArray blocks;
        std::vector<uint16_t> values;
        juce::String second;
        bool ks;
        const char* errorPart;
    };
    // Block and value lists of different lengths are refused, even when both are empty. The "x0"
    // tail replaces four digits with two, so the count stays even and the stray letter is reported
    // rather than parity. ks without a second block is refused as the wrong size, and ks with a
    // single value lacks both texts.
    const Case cases[] = {
        { "no block", {}, {}, {}, false, "do not agree" },
        { "values missing", { k1, k2 }, { 1 }, {}, false, "do not agree" },
        { "an empty block", { juce::String() }, { 1 }, {}, false, "holds no bytes" },
        { "a short block with a stray letter", { k1.dropLastCharacters (4) + "x0" }, { 1 }, {}, false, "no hexadecimal digit" },
        { "a blank in a block", { k1.replaceSection (10, 1, " ") }, { 1 }, {}, false, "no hexadecimal digit" },
        { "odd digits", { k1 + "A" }, { 1 }, {}, false, "odd number" },
        { "third series without its second block", { k1 }, { 1, 2 }, {}, true, "wrong size" },
        { "third series with one value", { k1 }, { 1 }, k2, true, "both texts" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = imageFromBlocks (c.blocks, c.values, c.second, c.ks);
        EXPECT_FALSE (result.image.has_value());
        EXPECT_TRUE (result.error.contains (c.errorPart)) << result.error;
    }
}
