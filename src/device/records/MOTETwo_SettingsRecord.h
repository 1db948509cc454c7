#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The MOTE+ settings: the bytes the keyboard stores, in the order of its data dump.
// Plain data, no GUI; the page and the SysEx codec (src/device) both work on it.
struct MOTETwo_SettingsRecord
{
    static constexpr std::size_t size = 96;

    std::array<uint8_t, size> bytes {};

    uint8_t& operator[] (std::size_t i)       { return bytes[i]; }
    uint8_t  operator[] (std::size_t i) const { return bytes[i]; }
};
