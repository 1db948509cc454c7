#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small ZIP writer for tests: stored entries only, each with the name bytes, the
// unix mode and the content the test gives, so that a test can make the archives
// a careful reader must refuse (paths out of the folder, links, bad check sums).
namespace test_zip
{
struct Entry
{
    std::string name;
    std::string content;
    uint32_t unixMode = 0100644;   // regular file, rw-r--r--
    bool badCrc = false;           // the directory's CRC-32 is off by one
};

inline uint32_t crc (const std::string& s)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s)
    {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void put16 (std::string& out, uint32_t v)
{
    out += (char) (v & 0xFF);
    out += (char) ((v >> 8) & 0xFF);
}

inline void put32 (std::string& out, uint32_t v)
{
    put16 (out, v & 0xFFFF);
    put16 (out, v >> 16);
}

inline std::string build (const std::vector<Entry>& entries)
{
    std::string out, directory;
    for (auto& e : entries)
    {
        const auto offset = (uint32_t) out.size();
        const auto sum = crc (e.content) + (e.badCrc ? 1u : 0u);
        put32 (out, 0x04034b50);
        put16 (out, 10); put16 (out, 0); put16 (out, 0); put16 (out, 0); put16 (out, 0);
        put32 (out, sum);
        put32 (out, (uint32_t) e.content.size());
        put32 (out, (uint32_t) e.content.size());
        put16 (out, (uint32_t) e.name.size());
        put16 (out, 0);
        out += e.name;
        out += e.content;

        put32 (directory, 0x02014b50);
        put16 (directory, (3u << 8) | 20u);   // made by unix
        put16 (directory, 10); put16 (directory, 0); put16 (directory, 0); put16 (directory, 0); put16 (directory, 0);
        put32 (directory, sum);
        put32 (directory, (uint32_t) e.content.size());
        put32 (directory, (uint32_t) e.content.size());
        put16 (directory, (uint32_t) e.name.size());
        put16 (directory, 0); put16 (directory, 0); put16 (directory, 0); put16 (directory, 0);
        put32 (directory, e.unixMode << 16);
        put32 (directory, offset);
        directory += e.name;
    }
    const auto directoryOffset = (uint32_t) out.size();
    out += directory;
    put32 (out, 0x06054b50);
    put16 (out, 0); put16 (out, 0);
    put16 (out, (uint32_t) entries.size());
    put16 (out, (uint32_t) entries.size());
    put32 (out, (uint32_t) directory.size());
    put32 (out, directoryOffset);
    put16 (out, 0);
    return out;
}
} // namespace test_zip
