#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

// The decoded device-status animation: one ARGB image per image descriptor, the
// delay in force for each and a copy of the colour table after each frame.
// Copied by value; the copies share the images.
struct GifFrameSet
{
    juce::Array<juce::Image> frames;
    juce::Array<int> delaysMs;
    std::vector<std::vector<int>> palettes;
};

// What the reader accepts: the largest frame side and the pixels of all frames together.
struct GifLimits
{
    int maxSide = 4096;
    juce::int64 maxTotalPixels = (juce::int64) 64 << 20;   // 256 MB of decoded pixels
};

// Decodes every frame of a GIF87a or GIF89a stream. No GUI: bytes in, frames out;
// it may run on any thread.
//
// The frames are decoded independently (no logical screen, offsets or disposal),
// with one colour table for the whole file: the global table, overwritten by
// local tables, the transparent entry cleared. The file comes from outside the
// program, so the reader is strict about what its tables can hold: frames larger
// than the logical screen or than 4096 x 4096, or with an LZW code size outside
// 2..8, are passed over; a code beyond the table, a self-referring chain or a
// stream that ends early ends the frame; every frame starts cleared.
class GifFrameReader
{
public:
    using Limits = GifLimits;

    explicit GifFrameReader (juce::InputStream& source, Limits limitsToUse = {});

    // Runs the block loop over the whole stream; `result` holds what was read.
    void readAll();

    // Convenience: decodes a whole stream or a block of bytes.
    static GifFrameSet read (juce::InputStream& source, Limits limitsToUse = {});
    static GifFrameSet read (const void* data, size_t numBytes, Limits limitsToUse = {});

    // The next pixel value of the current frame; -1 when the frame's data has
    // ended; -2 when the data is corrupt.
    int readLZWByte();

    // The next code of `bits` bits from the frame's data sub-blocks; -1 when the
    // data has ended.
    int getCode (int bits);

    GifFrameSet result;

private:
    static constexpr int tableSize = 4096;
    static constexpr int stackSize = 8192;

    bool readBytes (void* dest, int numBytes);
    int readByte();
    bool readColourTable (int packedFlags);
    bool skipSubBlocks();
    void readGraphicControlExtension();
    bool readImage();
    void startCodeState (int minimumCodeSize);
    void resetTables();
    int readFirstCodeAfterClear();
    bool push (int value);
    void decodePixels (juce::Image& image, bool interlaced);

    juce::InputStream& input;
    Limits limits;

    int screenWidth = 0, screenHeight = 0;
    juce::int64 totalPixels = 0;
    int transparentIndex = -1;
    int currentDelayMs = 0;

    // Bytes 0 and 1: the last two bytes of the previous data sub-block; from
    // byte 2: the current sub-block (at most 255 bytes).
    std::array<uint8_t, 260> blockBuffer {};
    std::array<uint32_t, 256> palette {};

    bool lastBlockWasEmpty = false;
    bool startOfImage = false;
    bool dataFinished = false;
    int bitPosition = 16;
    int bitCount = 16;
    int bufferBytes = 2;
    int codeSize = 0;
    int initialCodeSize = 0;
    int nextCode = 0;
    int codeLimit = 0;
    int firstCode = 0;
    int previousCode = 0;
    int clearCode = 0;
    int endCode = 0;
    std::vector<int> prefixTable, suffixTable, outputStack;
    int stackTop = 0;
};
