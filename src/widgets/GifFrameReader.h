#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One decoded frame, as the file stores it: a colour index per pixel, rows from the
// top, and how many pixels its data reached (in the file's order, interlaced or not;
// the pixels beyond stay transparent). A byte a pixel instead of four: the indices are
// shared by every copy of the frame, and by a later frame of the file that repeats it.
struct GifFrame
{
    int width = 0, height = 0;
    bool interlaced = false;
    bool hadTransparency = false;   // a transparent colour was in force
    int pixelsReached = 0;
    std::shared_ptr<const std::vector<uint8_t>> indices;   // width * height

    // True when every pixel is drawn in an opaque colour: no transparent colour was in
    // force and the data reached the whole frame.
    bool isOpaque() const noexcept { return ! hadTransparency && pixelsReached == width * height; }

    // Writes the frame's pixels through `colours` (its 256 ARGB values) into `target`, an
    // image of the frame's size: the one image an animation needs for all its frames.
    // ARGB always serves; RGB serves an opaque frame.
    void paintInto (const std::vector<int>& colours, juce::Image& target) const;

    // Calls rowFn (y) for each row in the order the file stores them, while it returns true.
    template <typename RowFn>
    static void forEachRowInFileOrder (int height, bool interlaced, RowFn&& rowFn)
    {
        static constexpr int passStart[] = { 0, 4, 2, 1 };
        static constexpr int passStep[] = { 8, 8, 4, 2 };
        for (int pass = interlaced ? 0 : 3; pass < 4; ++pass)
            for (int y = interlaced ? passStart[pass] : 0; y < height; y += interlaced ? passStep[pass] : 1)
                if (! rowFn (y))
                    return;
    }
};

// The decoded device-status animation: one frame per image descriptor, the delay in
// force for each and a copy of the colour table after each frame (ARGB values; the
// transparent entry cleared). Copied by value; the copies share the pixels.
struct GifFrameSet
{
    juce::Array<GifFrame> frames;
    juce::Array<int> delaysMs;
    std::vector<std::vector<int>> palettes;

    // Frame `index` in ARGB pixels through its colour table; invalid for an index
    // outside the frames.
    juce::Image image (int index) const;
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
    int decodePixels (std::vector<uint8_t>& indices, int width, int height, bool interlaced);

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
