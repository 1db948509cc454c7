#pragma once

#include <juce_core/juce_core.h>
#include <cstdint>
#include <optional>
#include <vector>

// The factory presets compiled into the program: for each model family a flat
// list of (name, preset text) pairs, element 2r the name of built-in row r and
// element 2r + 1 its text (one decimal number per record byte, single blanks).
namespace ReadOnlyPresets
{
enum class Family
{
    plexa49,
    plexa25,
    ksr,
    mote,
    moteTwo,
    lumoSeries,
    orvex,
    haldor
};

inline constexpr Family allFamilies[] = { Family::plexa49, Family::plexa25, Family::ksr, Family::mote,
                                          Family::moteTwo, Family::lumoSeries, Family::orvex, Family::haldor };

// Bytes in the family's settings record (60, 145, 192, 22, 96, 579, 1080, 121).
int recordSize (Family family);

// True where the family's texts end with one blank after the last number (Plexa 25, KSR).
bool endsWithBlank (Family family);

// The table, built from the compiled-in rows; every text has been checked.
juce::StringArray table (Family family);

// The bytes of a preset text that must hold exactly recordSize numbers 0..127 separated
// by single blanks (and one trailing blank when trailingBlank). Nothing on any error.
std::optional<std::vector<std::uint8_t>> parseChecked (const juce::String& text, int recordSize,
                                                       bool trailingBlank, juce::String* error = nullptr);

// Empty when every pair of the table is a name ending "(Read only)" and a text that
// parseChecked accepts; otherwise what is wrong.
juce::String checkTable (const juce::StringArray& table, int recordSize, bool trailingBlank);
} // namespace ReadOnlyPresets
