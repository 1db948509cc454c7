#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Orvex settings: the bytes the keyboard stores, in the order of its data dump.
// Plain data, no GUI; the page and the SysEx codec (src/device) both work on it.
struct ORVX_SettingsRecord
{
    static constexpr std::size_t size = 1080;

    std::array<uint8_t, size> bytes {};
    // The page's backup copy of the record, index for index. A dump writes it together
    // with the record; the sender copies some bytes back from it while a read-only scene
    // (scene id 1 to 10) is shown. Only bytes 0 to 1072 are ever used.
    std::array<uint8_t, size> backup {};

    uint8_t& operator[] (std::size_t i)       { return bytes[i]; }
    uint8_t  operator[] (std::size_t i) const { return bytes[i]; }
};
