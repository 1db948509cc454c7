/*
 * Checks the read-only preset tables, where each family's table alternates a name entry with a row
 * of blank-separated byte values, so row r has its name at index 2r and its data at 2r+1. The
 * tests pin each table's shape and record size, compare parsed rows to fix exactly where factory
 * presets differ, and check the known start and end of the longest records. The last test feeds
 * parseChecked and checkTable malformed input and expects each one to be refused with a reason.
 */
#include <gtest/gtest.h>

#include "app/ReadOnlyPresets.h"

using ReadOnlyPresets::Family;

namespace
{
// Parses the data entry of one row, for example index 3 for row 1, and returns an empty vector
// when parseChecked yields no value.
std::vector<std::uint8_t> bytesOf (Family f, int row)
{
    auto t = ReadOnlyPresets::table (f);
    auto b = ReadOnlyPresets::parseChecked (t[2 * row + 1], ReadOnlyPresets::recordSize (f),
                                            ReadOnlyPresets::endsWithBlank (f));
    return b ? *b : std::vector<std::uint8_t> {};
}

// Compares only up to the shorter length, so a difference in size alone is not reported, and it
// returns the indices in ascending order.
std::vector<int> differingBytes (const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::vector<int> d;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        if (a[i] != b[i])
            d.push_back ((int) i);
    return d;
}
} // namespace

TEST (ReadOnlyPresets, EveryRowFitsItsRecordAndEveryValueIs0To127)
{
    struct Case
    {
        Family family;
        int size, rows;
        const char* firstName;
    };
    // Expected record size, row count and first name for each family, which is also the message
    // printed when the table size is wrong.
    const Case cases[] = {
        { Family::plexa49, 60, 3, "Preset 1(Read only)" },     { Family::plexa25, 145, 2, "Preset 1(Read only)" },
        { Family::ksr, 192, 3, "MCU(Read only)" },             { Family::mote, 22, 1, "Preset 1(Read only)" },
        { Family::moteTwo, 96, 2, "Preset 1(Read only)" },     { Family::lumoSeries, 579, 3, "Default(Read only)" },
        { Family::orvex, 1080, 1, "Factory Preset(Read only)" }, { Family::haldor, 121, 2, "Preset 1(Read only)" },
    };
    for (auto& c : cases)
    {
        const auto t = ReadOnlyPresets::table (c.family);
        EXPECT_EQ (ReadOnlyPresets::recordSize (c.family), c.size);
        EXPECT_EQ (t.size(), 2 * c.rows) << c.firstName;
        EXPECT_EQ (t[0], c.firstName);
        // An empty string from checkTable means the whole table passed.
        EXPECT_EQ (ReadOnlyPresets::checkTable (t, c.size, ReadOnlyPresets::endsWithBlank (c.family)), "");

        // What the preset list does: split at blanks, one token per record byte (and
        // one empty token after a trailing blank).
        for (int r = 0; r < c.rows; ++r)
        {
            juce::StringArray tokens;
            tokens.addTokens (t[2 * r + 1], " ", {});
            const bool trailing = ReadOnlyPresets::endsWithBlank (c.family);
            // A 22-byte family without a trailing blank yields 22 tokens, while one with a
            // trailing blank yields one more, and that last token is empty.
            EXPECT_EQ (tokens.size(), c.size + (trailing ? 1 : 0)) << t[2 * r];
            if (trailing)
            {
                EXPECT_TRUE (tokens[c.size].isEmpty());
            }
        }
    }
}

TEST (ReadOnlyPresets, RowsDifferWhereTheFactoryPresetsDiffer)
{
    // The two plexa25 rows are expected to be identical.
    EXPECT_EQ (bytesOf (Family::plexa25, 0), bytesOf (Family::plexa25, 1));
    // The three ksr rows differ only at byte 64, which holds 1, 2 and 3 in turn.
    EXPECT_EQ (differingBytes (bytesOf (Family::ksr, 0), bytesOf (Family::ksr, 1)), std::vector<int> { 64 });
    EXPECT_EQ (differingBytes (bytesOf (Family::ksr, 0), bytesOf (Family::ksr, 2)), std::vector<int> { 64 });
    EXPECT_EQ (bytesOf (Family::ksr, 0)[64], 1);
    EXPECT_EQ (bytesOf (Family::ksr, 1)[64], 2);
    EXPECT_EQ (bytesOf (Family::ksr, 2)[64], 3);
    EXPECT_EQ (differingBytes (bytesOf (Family::plexa49, 1), bytesOf (Family::plexa49, 2)), std::vector<int> { 0 });

    // Because the indices are ascending, checking only the front and the back keeps every moteTwo
    // difference within bytes 11 to 26.
    const auto moteTwo = differingBytes (bytesOf (Family::moteTwo, 0), bytesOf (Family::moteTwo, 1));
    ASSERT_FALSE (moteTwo.empty());
    EXPECT_GE (moteTwo.front(), 11);
    EXPECT_LE (moteTwo.back(), 26);

    EXPECT_EQ (bytesOf (Family::mote, 0),
               (std::vector<std::uint8_t> { 1, 0, 0, 1, 0, 1, 0, 1, 9, 2, 0, 0, 1, 10, 1, 0, 0, 1, 11, 5, 0, 0 }));
    EXPECT_EQ (bytesOf (Family::haldor, 0).back(), 127);
    EXPECT_EQ (bytesOf (Family::haldor, 1).back(), 0);
}

TEST (ReadOnlyPresets, CompletedPresetsKeepTheirKnownBeginningAndEnd)
{
    // Pins the first 24 bytes and a zero tail of exactly 23 bytes, since byte 1056 must be
    // nonzero.
    const auto orvex = bytesOf (Family::orvex, 0);
    const std::vector<std::uint8_t> head { 1, 0, 2, 0, 0, 0, 1, 0, 0, 1, 1, 1, 50, 2, 120, 0, 0, 0, 50, 0, 0, 0, 1, 64 };
    ASSERT_EQ (orvex.size(), 1080u);
    EXPECT_TRUE (std::equal (head.begin(), head.end(), orvex.begin()));
    EXPECT_TRUE (std::all_of (orvex.end() - 23, orvex.end(), [] (auto b) { return b == 0; }));
    EXPECT_NE (orvex[1080 - 24], 0);

    struct Lumo
    {
        int row;
        std::vector<std::uint8_t> firstButtons;
    };
    // Every lumoSeries row shares the same 24-byte start and ends in 1, while the three bytes from
    // offset 68 differ per row.
    const Lumo lumo[] = { { 0, { 1, 41, 127 } }, { 1, { 2, 24, 0 } }, { 2, { 0, 8, 3 } } };
    const std::vector<std::uint8_t> faders { 88, 127, 0, 0, 89, 127, 0, 0, 90, 127, 0, 0,
                                              98, 127, 0, 0, 99, 127, 0, 0, 100, 127, 0, 0 };
    for (auto& l : lumo)
    {
        const auto b = bytesOf (Family::lumoSeries, l.row);
        ASSERT_EQ (b.size(), 579u);
        EXPECT_TRUE (std::equal (faders.begin(), faders.end(), b.begin()));
        EXPECT_TRUE (std::equal (l.firstButtons.begin(), l.firstButtons.end(), b.begin() + 68));
        EXPECT_EQ (b.back(), 1);
    }
}

TEST (ReadOnlyPresets, TheCheckRefusesBadRows)
{
    struct Case
    {
        const char* text;
        int size;
        bool trailing;
        bool ok;
    };
    // The refused rows cover a wrong token count, an extra or missing trailing blank, values
    // outside 0 to 127, an empty token, a non-digit and a leading zero, while empty text for a
    // size of 0 is accepted.
    const Case cases[] = {
        { "1 2 3", 3, false, true },
        { "1 2 3 ", 3, true, true },
        { "1 2 3 ", 3, false, false },   // one token too many
        { "1 2 3", 3, true, false },     // the trailing blank is missing
        { "1 2", 3, false, false },
        { "1 2 3 4", 3, false, false },
        { "1 128 3", 3, false, false },
        { "1 -1 3", 3, false, false },
        { "1  3", 3, false, false },     // an empty token
        { "1 x 3", 3, false, false },
        { "1 0127 3", 3, false, false },
        { "", 0, false, true },
    };
    for (auto& c : cases)
    {
        juce::String why;
        EXPECT_EQ (ReadOnlyPresets::parseChecked (c.text, c.size, c.trailing, &why).has_value(), c.ok) << c.text;
        // The reason stays empty exactly when the row is accepted, so every refusal must fill it
        // in.
        EXPECT_EQ (why.isEmpty(), c.ok) << c.text;
    }
    // A name without the read-only suffix fails, and so does a name with no data row after it.
    EXPECT_NE (ReadOnlyPresets::checkTable ({ "Preset 1", "1 2 3" }, 3, false), "");
    EXPECT_NE (ReadOnlyPresets::checkTable ({ "Preset 1(Read only)" }, 3, false), "");
    EXPECT_EQ (ReadOnlyPresets::checkTable ({ "Preset 1(Read only)", "1 2 3" }, 3, false), "");
}
