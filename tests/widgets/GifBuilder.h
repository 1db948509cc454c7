#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Builds small GIF files byte by byte for the reader's tests.
namespace gifbuilder
{
using Bytes = std::vector<uint8_t>;

inline void put16 (Bytes& b, int v)
{
    b.push_back ((uint8_t) (v & 0xff));
    b.push_back ((uint8_t) ((v >> 8) & 0xff));
}

// Header, logical screen and a global colour table of 2 << sizeBits entries;
// entry i is the colour `colourOf (i)` (0xRRGGBB).
template <typename ColourOf>
Bytes header (int width, int height, int sizeBits, ColourOf colourOf, const char* signature = "GIF89a")
{
    Bytes b (signature, signature + 6);
    put16 (b, width);
    put16 (b, height);
    b.push_back ((uint8_t) (0x80 | (sizeBits & 7)));
    b.push_back (0);
    b.push_back (0);
    for (int i = 0; i < (2 << sizeBits); ++i)
    {
        const auto c = (uint32_t) colourOf (i);
        b.push_back ((uint8_t) (c >> 16));
        b.push_back ((uint8_t) (c >> 8));
        b.push_back ((uint8_t) c);
    }
    return b;
}

inline Bytes header (int width, int height)
{
    return header (width, height, 1, [] (int i) { return 0x102030 * (i + 1); });
}

inline void controlExtension (Bytes& b, int delayHundredths, int transparentIndex = -1)
{
    b.insert (b.end(), { 0x21, 0xf9, 4 });
    b.push_back (transparentIndex >= 0 ? 1 : 0);
    put16 (b, delayHundredths);
    b.push_back ((uint8_t) (transparentIndex >= 0 ? transparentIndex : 0));
    b.push_back (0);
}

inline void descriptor (Bytes& b, int width, int height, int flags = 0)
{
    b.push_back (0x2c);
    put16 (b, 0);
    put16 (b, 0);
    put16 (b, width);
    put16 (b, height);
    b.push_back ((uint8_t) flags);
}

// Packs (code, width) pairs least significant bit first.
inline Bytes packCodes (const std::vector<std::pair<int, int>>& codes)
{
    Bytes out;
    uint32_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codes)
    {
        acc |= (uint32_t) code << bits;
        bits += width;
        while (bits >= 8)
        {
            out.push_back ((uint8_t) acc);
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.push_back ((uint8_t) acc);
    return out;
}

// Codes that carry each pixel as a literal; a clear code comes often enough that
// the code width never grows.
inline std::vector<std::pair<int, int>> literalCodes (int minCodeSize, const std::vector<int>& pixels, bool endCode = true)
{
    const int clear = 1 << minCodeSize;
    const int width = minCodeSize + 1;
    std::vector<std::pair<int, int>> codes { { clear, width } };
    int sinceClear = 0;
    for (int p : pixels)
    {
        if (sinceClear == clear - 2)
        {
            codes.push_back ({ clear, width });
            sinceClear = 0;
        }
        codes.push_back ({ p, width });
        ++sinceClear;
    }
    if (endCode)
        codes.push_back ({ clear + 1, width });
    return codes;
}

// The code size byte, the data in sub-blocks of at most `blockSize` bytes and the terminator.
inline void imageData (Bytes& b, int minCodeSize, const Bytes& data, std::size_t blockSize = 255, bool terminator = true)
{
    b.push_back ((uint8_t) minCodeSize);
    for (std::size_t i = 0; i < data.size(); i += blockSize)
    {
        const auto n = std::min (blockSize, data.size() - i);
        b.push_back ((uint8_t) n);
        b.insert (b.end(), data.begin() + (long) i, data.begin() + (long) (i + n));
    }
    if (terminator)
        b.push_back (0);
}

inline void literalImage (Bytes& b, int minCodeSize, const std::vector<int>& pixels)
{
    imageData (b, minCodeSize, packCodes (literalCodes (minCodeSize, pixels)));
}

inline void trailer (Bytes& b) { b.push_back (0x3b); }
} // namespace gifbuilder
