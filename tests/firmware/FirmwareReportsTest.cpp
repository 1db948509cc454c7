/*
 * Checks the upgrade's byte-level protocol: the 64-byte command reports, the 1088-byte data
 * reports and their checksums, the classification of status answers into next steps, progress
 * figures, and the recognition of upgrade ports and USB devices. commandBytes builds an expected
 * command from its first 17 bytes, the 0x0A filler in bytes 17 to 62 and the checksum in byte 63,
 * so whole reports can be compared at once. Start, commit and finish answers are classified
 * separately, so the same status can lead to different steps depending on the command it answers.
 */
#include "updates/FirmwareDevices.h"
#include "updates/FirmwareReports.h"

#include <gtest/gtest.h>

using namespace Firmware;

namespace
{
// A 64-byte command report from its first 17 bytes and its checksum, with the filler between.
CommandReport commandBytes (std::initializer_list<uint8_t> head, uint8_t checksum)
{
    CommandReport r {};
    size_t i = 0;
    for (auto b : head)
        r[i++] = b;
    for (size_t f = 17; f < 63; ++f)
        r[f] = 0x0A;
    r[63] = checksum;
    return r;
}
} // namespace

TEST (FirmwareReports, ModeCommands)
{
    // The expected checksum is the low eight bits of the sum of bytes 0 to 62: 0x60 + 0x01 + 0x0F
    // + 0x40 = 176, plus 46 × 0x0A = 460, gives 636, and 636 - 512 = 124 = 0x7C. The application
    // mode adds 1 and gives 0x7D.
    EXPECT_EQ (modeCommand (TargetMode::bootloader),
               commandBytes ({ 0x60, 0x01, 0x0F, 0x40, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0x7C));
    EXPECT_EQ (modeCommand (TargetMode::application),
               commandBytes ({ 0x60, 0x01, 0x0F, 0x40, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0x7D));
}

TEST (FirmwareReports, PartCommands)
{
    // start of part 0 with 3 chunks; commit of chunk 258 of 300 in part 2; finish of part 1 with its value.
    EXPECT_EQ (partCommand (Command::start, 0, 0, 3),
               commandBytes ({ 0x60, 0x02, 0x0F, 0x40, 0x00, 0, 0, 0, 0, 0, 0x00, 0x00, 0x03, 0x00, 0, 0, 0 }, 0x80));
    // The chunk index and the chunk count go little-endian into bytes 10 to 13: 258 = 0x0102 gives
    // 0x02, 0x01 and 300 = 0x012C gives 0x2C, 0x01. Byte 0 is 0x60 plus the part, and the finish
    // value fills bytes 14 and 15 the same way.
    EXPECT_EQ (partCommand (Command::commit, 2, 258, 300),
               commandBytes ({ 0x62, 0x04, 0x0F, 0x40, 0x00, 0, 0, 0, 0, 0, 0x02, 0x01, 0x2C, 0x01, 0, 0, 0 }, 0xB1));
    EXPECT_EQ (partCommand (Command::finish, 1, 2, 3, 0x1A2B),
               commandBytes ({ 0x61, 0x05, 0x0F, 0x40, 0x00, 0, 0, 0, 0, 0, 0x02, 0x00, 0x03, 0x00, 0x2B, 0x1A, 0 }, 0xCB));

    const auto r = partCommand (Command::commit, 2, 258, 300);
    EXPECT_TRUE (hasValidCommandChecksum (r.data(), r.size()));
    auto damaged = r;
    // Flipping one filler bit must break the checksum, and a length of 63 drops the checksum byte,
    // so that check must fail too.
    damaged[40] ^= 0x01;
    EXPECT_FALSE (hasValidCommandChecksum (damaged.data(), damaged.size()));
    EXPECT_FALSE (hasValidCommandChecksum (r.data(), 63));
}

TEST (FirmwareReports, DataReportLayout)
{
    std::array<uint8_t, 1024> payload {};
    payload[0] = 0x01;
    payload[1023] = 0xEE;
    // The payload fills bytes 64 to 1087 behind a command-like head whose byte 0 is 0x70 plus the
    // part; the checksum in byte 63 covers the payload too.
    const auto r = dataReport (1, 2, 3, payload.data());

    const uint8_t head[] = { 0x71, 0x03, 0x0F, 0x40, 0x04, 0, 0, 0, 0, 0, 0x02, 0x00, 0x03, 0x00, 0, 0, 0 };
    for (size_t i = 0; i < sizeof (head); ++i)
        EXPECT_EQ (r[i], head[i]) << "byte " << i;
    for (size_t i = 17; i < 63; ++i)
        EXPECT_EQ (r[i], 0x0A) << "byte " << i;
    // Header 664, +1, +0xEE: 903 - 3 * 255 = 138.
    EXPECT_EQ (r[63], 138);
    EXPECT_EQ (r[64], 0x01);
    EXPECT_EQ (r[1087], 0xEE);
    EXPECT_EQ (r.size(), 1088u);
    EXPECT_TRUE (hasValidDataChecksum (r.data(), r.size()));
}

TEST (FirmwareReports, DataChecksumCarriesAround)
{
    struct Case
    {
        std::vector<std::pair<size_t, uint8_t>> bytes;
        uint8_t expected;
    };
    // The data checksum adds every byte except byte 63 and folds each carry back in: 256 gives 1,
    // and 765 gives 765 - 2 × 255 = 255. Only an all-zero sum gives 0.
    const Case cases[] = {
        { {}, 0 },
        { { { 0, 200 }, { 100, 55 } }, 255 },             // exactly 255 stays 255
        { { { 0, 200 }, { 100, 56 } }, 1 },               // 256 gives 1
        { { { 0, 255 }, { 1, 255 }, { 2, 255 } }, 255 },
        { { { 0, 255 }, { 1, 1 } }, 1 },
        { { { 63, 0x77 }, { 64, 3 } }, 3 },               // byte 63 counts as 0
    };
    for (const auto& c : cases)
    {
        std::array<uint8_t, 1088> r {};
        for (auto [at, value] : c.bytes)
            r[at] = value;
        EXPECT_EQ (dataChecksum (r.data(), r.size()), c.expected);
    }
}

TEST (FirmwareReports, StatusAnswers)
{
    const uint8_t good[] = { 0x61, 2, 1, 0, 0, 1, 9 };
    // The answer must start with the expected report id. State is byte 1, progress byte 2 and mode
    // byte 5, so 5 bytes cannot reach the mode.
    const auto s = parseStatus (good, sizeof (good), 0x61);
    ASSERT_TRUE (s.has_value());
    EXPECT_EQ (s->state, 2);
    EXPECT_EQ (s->progress, 1);
    EXPECT_EQ (s->mode, 1);
    EXPECT_FALSE (parseStatus (good, 5, 0x61).has_value());          // too short
    EXPECT_FALSE (parseStatus (good, sizeof (good), 0x60).has_value()); // another report's answer
    EXPECT_FALSE (parseStatus (nullptr, 64, 0x60).has_value());

    struct StartCase { int state, progress; StartAnswer expected; };
    // A start answer with progress 2 is read again at state 1 and accepted at state 2. Progress 1
    // restarts the part whatever the state. Every other pair fails.
    const StartCase starts[] = {
        { 1, 2, StartAnswer::readAgain }, { 2, 2, StartAnswer::proceed }, { 0, 1, StartAnswer::restartPart },
        { 7, 1, StartAnswer::restartPart }, { 0, 2, StartAnswer::fail }, { 3, 2, StartAnswer::fail },
        { 2, 0, StartAnswer::fail }, { 2, 3, StartAnswer::fail },
    };
    for (const auto& c : starts)
        EXPECT_EQ (classifyStartAnswer ({ c.state, c.progress, 0 }), c.expected) << c.state << "," << c.progress;

    struct PollCase { int progress; bool zeroBusy; PollAnswer commit, finish; };
    // Progress 2 means done and progress 1 means busy. Progress 0 counts as busy only for a commit
    // under zeroStatusMeansBusy; a finish ignores that flag. Any other progress fails.
    const PollCase polls[] = {
        { 2, false, PollAnswer::done, PollAnswer::done }, { 1, false, PollAnswer::busy, PollAnswer::busy },
        { 0, false, PollAnswer::fail, PollAnswer::fail }, { 0, true, PollAnswer::busy, PollAnswer::fail },
        { 3, true, PollAnswer::fail, PollAnswer::fail }, { 255, false, PollAnswer::fail, PollAnswer::fail },
    };
    for (const auto& c : polls)
    {
        EXPECT_EQ (classifyCommitAnswer ({ 0, c.progress, 0 }, c.zeroBusy), c.commit) << c.progress;
        EXPECT_EQ (classifyFinishAnswer ({ 0, c.progress, 0 }), c.finish) << c.progress;
    }
}

TEST (FirmwareReports, Progress)
{
    // The result is index / (count - 1) × 100, capped at 100: chunk 1 of 3 gives 50. A count of 0
    // or 1 gives 100 without dividing.
    EXPECT_EQ (chunkProgressPercent (0, 1), 100.0);   // one chunk: no division by zero
    EXPECT_EQ (chunkProgressPercent (0, 0), 100.0);
    EXPECT_EQ (chunkProgressPercent (0, 3), 0.0);
    EXPECT_EQ (chunkProgressPercent (1, 3), 50.0);
    EXPECT_EQ (chunkProgressPercent (2, 3), 100.0);
    EXPECT_EQ (chunkProgressPercent (5, 3), 100.0);

    // A total of zero or below gives no value, and the rest is clamped to 0 to 100.
    EXPECT_FALSE (percentOf (5, 0).has_value());
    EXPECT_FALSE (percentOf (5, -1).has_value());
    EXPECT_EQ (percentOf (50, 200).value_or (-1), 25.0);
    EXPECT_EQ (percentOf (300, 200).value_or (-1), 100.0);
    EXPECT_EQ (percentOf (-3, 200).value_or (-1), 0.0);
}

TEST (FirmwareDevices, PortNamesGiveTheModel)
{
    // Matching is case-sensitive ("ks8"), and a trailing blank passes for "Lumo " and "MOTE " but
    // not for "KS8 ". "Orvex 4" is accepted while "Orvex 5" and "Lumo MIDI" are not.
    const std::pair<const char*, const char*> cases[] = {
        { "Lumo", "Lumo Series" }, { "Lumo ", "Lumo Series" }, { "Lumo+", "Lumo Series" },
        { "ZORVANKA Lumo  MIDI 1", "Lumo Series" }, { "Lumo MIDI", "" },
        { "KS4", "KS4" }, { "KS4 MidiOut", "KS4" }, { "KS6 MidiOut", "KS6" }, { "KS8", "KS8" }, { "KS8H MidiOut", "KS8H" },
        { "ks8", "" }, { "KS8 ", "" },
        { "MOTE", "MOTE" }, { "MOTE ", "MOTE" }, { "MOTE+", "MOTE+" },
        { "ORVXI", "Orvex" }, { "Orvex 8H MIDI In", "Orvex" }, { "Orvex 4", "Orvex" }, { "Orvex 5", "" },
        { "Haldor 6 OUT1", "Haldor" }, { "Haldor 8", "Haldor" }, { "Haldor 8 IN2", "" },
        { "Plexa 49", "" }, { "", "" },
    };
    for (auto [port, model] : cases)
        EXPECT_EQ (upgradeModelForPort (port), juce::String (model)) << port;
}

TEST (FirmwareDevices, CandidatesOfEachSearch)
{
    struct Case { const char* manufacturer; const char* product; bool entry, transfer; };
    // A "ZORVANKA" manufacturer, or a product such as "bootloader", "Haldor DFU" or "ORVX Update",
    // passes both searches. Display names like "Vandrel QT25" pass only the entry search, and
    // lower-case "lumo" passes neither.
    const Case cases[] = {
        { "Vandrel", "Vandrel QT25", true, false },        // display name for the entry only
        { "Other", "Vandrel Vandrel QT25", false, true },  // product string for the transfer
        { "Vandrel", "Vandrel QT49", true, false },
        { "X", "Pelxa 49", true, false },
        { "X", "KS4", true, false },
        { "ZORVANKA", "KS4", true, true },
        { "ZORVANKA", "Pelxa 49", true, true },             // display name: a product "Pelxa 49" for the entry
        { "X", "ZORVANKA Pelxa 49", true, false },
        { "ZORVANKA", "bootloader", true, true },
        { "", "bootloader", true, true },
        { "X", "Haldor DFU", true, true },
        { "X", "ORVX Update", true, true },
        { "X", "Lumo ", true, true },
        { "X", "lumo", false, false },
        { "X", "Orvex 8 ", false, false },
        { "X", "Keyboard", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.manufacturer) + "|" + c.product);
        EXPECT_EQ (isUpgradeCandidate (c.manufacturer, c.product, Search::bootloaderEntry), c.entry);
        EXPECT_EQ (isUpgradeCandidate (c.manufacturer, c.product, Search::transfer), c.transfer);
    }
}
