#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Orvex settings: the bytes the keyboard stores, in the order of its data dump.
// Plain data, no GUI; the page and the SysEx codec (src/device) both work on it.
//
// Byte 0 is the scene shown (1..10 read-only, 11..15 editable), bytes 1..45 the
// settings of every scene, then five scene records of 203 bytes from byte 46, and a
// tail of which only byte 1065 (the X-band value's high part) is used.
struct ORVX_SettingsRecord
{
    static constexpr std::size_t size = 1080;

    std::array<uint8_t, size> bytes {};

    // Page-only, never sent or saved: 1 while `backup` holds the user's own first scene
    // that showing a read-only scene has overwritten.
    uint8_t backupValid = 0;

    // The page's backup copy of the record, index for index. A dump and a list preset
    // write it together with the record; the scene handler and the sender copy the
    // restore list back from it while a read-only scene (scene id 1 to 10) is shown.
    std::array<uint8_t, size> backup {};

    uint8_t& operator[] (std::size_t i)       { return bytes[i]; }
    uint8_t  operator[] (std::size_t i) const { return bytes[i]; }
};
