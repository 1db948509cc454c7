/*
 * Tests the pure rules in VersionChecks with tables of cases and no network. The rules covered are
 * numeric version comparison, the model codes and firmware query parameters per model, reading the
 * version and program-version replies, filtering firmware list entries by id, accepting firmware
 * URLs only on the service's own host, and cutting a firmware text into blocks. Each test loops
 * over a case array and prints the input on failure, so a broken row is easy to find.
 */
#include <gtest/gtest.h>

#include "updates/VersionChecks.h"

using namespace VersionChecks;

TEST (VersionRules, VersionsCompareAsNumbers)
{
    struct Case
    {
        const char* version;
        const char* reference;
        bool lower;
    };
    // Parts compare as integers, so 0.10 is above 0.9, 1.0.9 is below 1.0.10 and 2 is below 10.
    // Missing or empty parts count as zero, so 1.2 is not below 1.2.0 and "1..3" equals 1.0.3. An
    // empty version is below any non-empty one but not below another empty one.
    const Case cases[] = {
        { "0.1.0.6", "0.1.0.7", true },  { "0.1.0.7", "0.1.0.7", false }, { "0.1.1", "0.1.0.7", false },
        { "", "0.1.0.7", true },         { "", "", false },               { "1.2", "1.2.0", false },
        { "0.10.0.0", "0.9.9.9", false }, { "0.9.9.9", "0.10.0.0", true }, { "1..3", "1.0.3", false },
        { "1.0.9", "1.0.10", true },     { "1.0.2.2", "1.0.2.10", true },  { "2", "10", true },
    };
    for (auto& c : cases)
        EXPECT_EQ (isVersionLower (c.version, c.reference), c.lower) << c.version << " < " << c.reference;
}

TEST (VersionRules, ModelCodesOfTheVersionService)
{
    // KS4, KS6 and KS8 share one code while KS8H keeps its own. A trailing blank is dropped, and
    // an empty model gets the PX49_PRC code.
    const std::pair<const char*, const char*> cases[] = {
        { "Plexa 49", "PX49_PRC" }, { "KS4", "KSR" },   { "KS6", "KSR" },     { "KS8", "KSR" },
        { "KS8H", "KS8H" },         { "Plexa 25", "PX25_PRC" }, { "Lumo Series", "LumoSeries" },
        { "MOTE", "MOTE" },         { "MOTE ", "MOTE" }, { "MOTE+", "MOTE+" }, { "Orvex", "ORVX" },
        { "Haldor", "HALDOR" },     { "", "PX49_PRC" },
    };
    for (auto& [model, code] : cases)
        EXPECT_EQ (versionServiceCode (model), code) << model;
}

TEST (VersionRules, TheVersionReplyGivesTokensThreeAndSeven)
{
    struct Case
    {
        const char* body;
        bool modelSelected;
        const char* firmware;
        const char* software;
    };
    // Values are taken by position in the reply, not by key. The last case names its keys "a" and
    // "b" and still yields "1" as the program version, while its overlong firmware value is
    // refused, as is the markup. A reply cut short after the firmware has no seventh token, so
    // only the firmware is read.
    const Case cases[] = {
        { R"({"firmware":"0.1.0.9","app":"1.0.3"})", true, "0.1.0.9", "1.0.3" },
        { R"({"firmware":"0.1.0.9","app":"1.0.3"})", false, "", "1.0.3" },
        { R"({"firmware":"0.1.0.9")", true, "0.1.0.9", "" },                   // five tokens
        { "", true, "", "" },
        { R"({"firmware":"<script>x</script>","app":"1.0.3"})", true, "", "1.0.3" },
        { R"({"a":"1.0.0.0000000000000000000000000000001","b":"1"})", true, "", "1" },
    };
    for (auto& c : cases)
    {
        const auto v = parseVersionReply (c.body, c.modelSelected);
        EXPECT_EQ (v.firmware, c.firmware) << c.body;
        EXPECT_EQ (v.software, c.software) << c.body;
    }
}

TEST (VersionRules, BlanksInTheVersionReplyGroupOtherTokens)
{
    // The same reply with a blank after each colon and comma must not yield the values, because
    // the blanks shift which tokens fall at those positions.
    const auto v = parseVersionReply (R"({"firmware": "0.1.0.9", "app": "1.0.3"})", true);
    EXPECT_NE (v.firmware, "0.1.0.9");
    EXPECT_NE (v.software, "1.0.3");
}

TEST (VersionRules, FirmwareQueryByModelAndProductId)
{
    struct Case
    {
        const char* model;
        const char* productId;
        const char* name;
        const char* pid;
        const char* vid;
    };
    // Each model maps to the name, product id and vendor id the firmware service expects, and KS6
    // is asked for as KS8. The two-variant models choose their name from the product id, which is
    // given in lower case and sent as "0x" plus upper case. When the product id is empty they
    // default to one variant.
    const Case cases[] = {
        { "Plexa 49", "", "Plexa 49", "0x2B05", "0x7E51" }, { "Plexa 25", "", "Plexa 25", "0x2B08", "0x7E51" },
        { "KS6", "", "KS8", "0x2B07", "0x7E51" },           { "KS8H", "", "KS8H", "0x2B10", "0x7E51" },
        { "Lumo Series", "", "Lumo", "0x0000", "0x0001" },  { "MOTE ", "", "MOTE", "0x2B21", "0x7E51" },
        { "MOTE+", "", "MOTE+", "0x2B23", "0x7E51" },       { "Orvex", "2b66", "ORVX6", "0x2B66", "0x7E51" },
        { "Orvex", "2b49", "ORVX8H", "0x2B49", "0x7E51" },  { "Orvex", "", "ORVX4", "0x2B65", "0x7E51" },
        { "Haldor", "2b57", "HALDOR8", "0x2B57", "0x7E51" }, { "Haldor", "", "HALDOR6", "0x2B56", "0x7E51" },
    };
    for (auto& c : cases)
    {
        const auto q = firmwareQuery (c.model, c.productId);
        ASSERT_TRUE (q.has_value()) << c.model;
        EXPECT_EQ (q->model, c.name) << c.model;
        EXPECT_EQ (q->pid, c.pid) << c.model;
        EXPECT_EQ (q->vid, c.vid) << c.model;
    }
    // With no model there is no query at all.
    EXPECT_FALSE (firmwareQuery ("", "").has_value());
}

TEST (VersionRules, FirmwareListEntriesAreKeyedByAValidId)
{
    // Only ids 5 and 9 survive. 0 and -3 are not positive, 70000 is out of range, and 2.5 and "7x"
    // are not whole numbers. The second 5 repeats an id, and the entry with no url and the bare
    // string are dropped. The id given as the string "9" is read as 9.
    const auto listed = parseFirmwareListReply (R"([
        {"id":5,"version":"V1.0.3.5","firmware":{"url":"https://fw.example.com/a"}},
        {"id":0,"version":"V0","firmware":{"url":"https://fw.example.com/zero"}},
        {"id":-3,"version":"V0","firmware":{"url":"https://fw.example.com/negative"}},
        {"id":"9","version":"V1.0.4.0","firmware":{"url":"https://fw.example.com/b"}},
        {"id":70000,"version":"V9","firmware":{"url":"https://fw.example.com/huge"}},
        {"id":2.5,"version":"V9","firmware":{"url":"https://fw.example.com/half"}},
        {"id":"7x","version":"V9","firmware":{"url":"https://fw.example.com/text"}},
        {"id":5,"version":"V5 again","firmware":{"url":"https://fw.example.com/again"}},
        {"id":11,"version":"V1","firmware":{}},
        "not an object"
    ])");
    ASSERT_EQ (listed.size(), 2u);
    EXPECT_EQ (listed[0].id, 5);
    // Of the two entries with id 5, the first is kept, not the later duplicate.
    EXPECT_EQ (listed[0].version, "V1.0.3.5");
    EXPECT_EQ (listed[0].url, "https://fw.example.com/a");
    EXPECT_EQ (listed[1].id, 9);

    // Anything but an array gives an empty list.
    EXPECT_TRUE (parseFirmwareListReply (R"({"id":5})").empty());
    EXPECT_TRUE (parseFirmwareListReply ("").empty());
    EXPECT_TRUE (parseFirmwareListReply ("[]").empty());

    // One entry more than maxFirmwareEntries, each entry otherwise valid, makes the whole reply
    // empty rather than trimmed.
    juce::String many = "[";
    for (int i = 1; i <= maxFirmwareEntries + 1; ++i)
        many << (i > 1 ? "," : "") << R"({"id":)" << i << R"(,"version":"V1","firmware":{"url":"https://fw.example.com/x"}})";
    EXPECT_TRUE (parseFirmwareListReply (many + "]").empty()) << "an absurd count is refused as a whole";
}

TEST (VersionRules, FirmwareTextsComeOnlyFromTheServicesOwnHost)
{
    struct Case
    {
        const char* url;
        const char* base;
        bool accepted;
    };
    const Case cases[] = {
        { "https://firmware.zorvanka.com/files/ks8.txt", "https://firmware.zorvanka.com", true },
        { "https://firmware.zorvanka.com:443/files/ks8.txt?v=2", "https://firmware.zorvanka.com", true },
        { "http://firmware.zorvanka.com/files/ks8.txt", "https://firmware.zorvanka.com", false },
        { "https://evil.example.com/files/ks8.txt", "https://firmware.zorvanka.com", false },
        { "https://firmware.zorvanka.com.evil.example/ks8.txt", "https://firmware.zorvanka.com", false },
        { "https://firmware.zorvanka.com:8443/ks8.txt", "https://firmware.zorvanka.com", false },
        { "https://user@firmware.zorvanka.com/ks8.txt", "https://firmware.zorvanka.com", false },
        { "file:///etc/passwd", "https://firmware.zorvanka.com", false },
        { "/files/ks8.txt", "https://firmware.zorvanka.com", false },
        { "http://127.0.0.1:8081/firmware/3", "http://127.0.0.1:8081", true },
        { "http://localhost:8081/firmware/3", "http://127.0.0.1:8081", false },
        { "http://127.0.0.1:9999/firmware/3", "http://127.0.0.1:8081", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (isAcceptableFirmwareUrl (c.url, c.base), c.accepted) << c.url;
}

TEST (VersionRules, AFirmwareTextIsCutIntoBlocks)
{
    // Two blocks: values 1A2B and 0C; the data lines end in "\r" and the second holds one "=".
    const juce::String text = "name\nboard\nVID:7e51\nPID:2b06\nx\ny\nblocks:2\nb0/1A2B\nb1/0C\nAABB\r\nCC=DDEE\r\n";
    // Six header lines come first, of which the third and fourth give the hexadecimal vendor and
    // product ids. The seventh, "blocks:N", gives the count, then N value lines of the form
    // "name/hex", then the data lines, which are joined and split at "=".
    const auto e = parseFirmwareText ({ 5, "V1.0.3.5", "u" }, text, false);
    ASSERT_TRUE (e.has_value());
    EXPECT_EQ (e->id, 5);
    EXPECT_EQ (e->blockCount, 2);
    // The values are the hexadecimal after each slash: 1A2B and 0C.
    EXPECT_EQ (e->blockValues, (std::vector<uint16_t> { 0x1A2B, 0x000C }));
    ASSERT_EQ (e->blocks.size(), 2);
    EXPECT_EQ (e->blocks[0], "AABBCC");
    EXPECT_EQ (e->blocks[1], "DDEE");
    EXPECT_EQ (e->textVendorId, 0x7E51);
    EXPECT_EQ (e->textProductId, 0x2B06);

    // The KS4, KS6 and KS8 send one block and keep the second part apart; a third is ignored.
    const juce::String ks = "a\nb\nVID:7e51\nPID:2b09\nx\ny\nblocks:3\nv/1\nv/2\nv/3\n0011=2233=4455\n";
    // With the third argument true the count becomes 1 and the first part is the only block. The
    // second part is kept in secondBlock and the third is dropped, yet blockValues still holds all
    // three value lines.
    const auto k = parseFirmwareText ({ 9, "V2", "u" }, ks, true);
    ASSERT_TRUE (k.has_value());
    EXPECT_EQ (k->blockCount, 1);
    EXPECT_EQ (k->blocks, juce::StringArray ("0011"));
    EXPECT_EQ (k->secondBlock, "2233");
    EXPECT_EQ (k->blockValues, (std::vector<uint16_t> { 1, 2, 3 }));
}

TEST (VersionRules, BrokenFirmwareTextsGiveNoEntry)
{
    const char* texts[] = {
        "",                                                        // nothing came
        "a\nb\nc\nd\ne\nf",                                        // six lines
        "a\nb\nc\nd\ne\nf\nblocks:0\nDATA",                        // no block
        "a\nb\nc\nd\ne\nf\nblocks:999999\nv/1\nAA",                // absurd count
        "a\nb\nc\nd\ne\nf\nblocks:-1\nv/1\nAA",                    // negative count
        "a\nb\nc\nd\ne\nf\nblocks:3\nv/1\nv/2\nAA=BB=CC",          // fewer value lines than blocks
        "a\nb\nc\nd\ne\nf\nblocks:2\nv/1\nv/2\nAABB",              // fewer parts than blocks
        "a\nb\nc\nd\ne\nf\nblocks:1\nv/1\nAA;rm -rf",              // not hexadecimal
    };
    // Each text fails one check and must give no entry at all, not a partial one.
    for (auto* t : texts)
        EXPECT_FALSE (parseFirmwareText ({ 1, "V1", "u" }, t, false).has_value()) << t;
}

TEST (VersionRules, OnlyANewerProgramIsOffered)
{
    struct Case
    {
        const char* body;
        bool offered;
        const char* link;
    };
    const Case cases[] = {
        { "[]", false, "" },
        { R"([{"version":"1.0.2.2","link":"https://d.example.com/a.zip"}])", false, "" },
        { R"([{"version":"1.0.3","link":"https://d.example.com/b.zip"}])", true, "https://d.example.com/b.zip" },
        { R"([{"version":"1.0.2.10","link":"https://d.example.com/c.zip"}])", true, "https://d.example.com/c.zip" },
        { R"([{"version":"1.0.1","link":"https://d.example.com/old.zip"}])", false, "" },   // older: never offered
        { R"([{"version":"9.0","link":"https://d.example.com/x.zip"},{"version":"1.0.2.2","link":"https://d.example.com/a.zip"}])",
          false, "" },
        { R"([{"version":"9.0","link":"https://d.example.com/x.zip"},{"link":"https://d.example.com/a.zip"}])", false, "" },
        { R"({"version":"9.0","link":"https://d.example.com/x.zip"})", false, "" },
        { R"([{"version":2,"link":"https://d.example.com/n.zip"}])", true, "https://d.example.com/n.zip" },
        { R"([{"version":"9.0","link":"http://d.example.com/x.zip"}])", false, "" },   // not https
        { R"x([{"version":"9.0","link":"javascript:alert(1)"}])x", false, "" },
        { "garbage", false, "" },
    };
    for (auto& c : cases)
    {
        // A reply that gives no offer returns an empty link, never the refused one.
        const auto r = parseProgramVersionReply (c.body, "1.0.2.2");
        EXPECT_EQ (r.updateOffered, c.offered) << c.body;
        EXPECT_EQ (r.link, c.link) << c.body;
    }
}
