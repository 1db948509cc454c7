/*
 * Checks GifFrameReader::read against GIF files assembled byte by byte with the gifbuilder
 * helpers, always as header, blocks and then trailer. The expected colours come from entry and
 * entry32, which repeat the palettes the two header helpers write, and argb reads one pixel of a
 * decoded frame back. The tests cover delays and transparency carried from one graphic control
 * extension to later frames, the placement of interlaced rows, local colour tables, a
 * hand-compressed LZW stream, truncated, corrupt and oversized input, and frames that repeat. Most
 * tests check the frames, delaysMs and palettes arrays of the result together with image(i).
 */
#include "GifBuilder.h"
#include "support/TestHelpers.h"
#include "widgets/GifFrameReader.h"

#include <gtest/gtest.h>

#include <map>

using namespace gifbuilder;

namespace
{
// Uses default limits unless a test passes its own GifLimits.
GifFrameSet decode (const Bytes& b, GifLimits limits = {})
{
    return GifFrameReader::read (b.data(), b.size(), limits);
}

juce::uint32 argb (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

// The default header's palette: entry i is 0x102030 * (i + 1), opaque.
juce::uint32 entry (int i) { return 0xff000000u | (juce::uint32) (0x102030 * (i + 1)); }

// Header with a 32-entry table whose entry i is (i * 8, 0x40, 0x80).
Bytes header32 (int width, int height, const char* signature = "GIF89a")
{
    // Size bits 4 give 2 << 4 = 32 entries; for example entry 3 is (24 << 16) | 0x4080 = 0x184080.
    return header (width, height, 4, [] (int i) { return (i * 8) << 16 | 0x4080; }, signature);
}
juce::uint32 entry32 (int i) { return 0xff000000u | (juce::uint32) ((i * 8) << 16 | 0x4080); }

// One interlaced frame, a pixel wide and 16 high, whose data are these colour indices in
// the file's order, decoded.
GifFrameSet decodeInterlacedColumn (const std::vector<int>& pixels)
{
    auto b = header32 (1, 16);
    // Flag 0x40 marks the frame as interlaced. Code size 5 fits all 32 colours, and the literal
    // codes put a clear code every 30 pixels, so the codes stay 6 bits wide.
    descriptor (b, 1, 16, 0x40);
    literalImage (b, 5, pixels);
    trailer (b);
    return decode (b);
}
} // namespace

// A GIF87a file with no control extension gives delay 0, a palette padded out to 256 entries from
// the file's 4, and an image marked as having had no alpha.
TEST (GifFrameReader, OnePixelWithoutControlExtension)
{
    auto b = header (1, 1, 1, [] (int i) { return 0x102030 * (i + 1); }, "GIF87a");
    descriptor (b, 1, 1);
    literalImage (b, 2, { 2 });
    trailer (b);

    auto set = decode (b);
    ASSERT_EQ (set.frames.size(), 1);
    EXPECT_EQ (set.delaysMs[0], 0);
    ASSERT_EQ (set.palettes.size(), 1u);
    EXPECT_EQ (set.palettes[0].size(), 256u);
    EXPECT_EQ (set.image (0).getFormat(), juce::Image::ARGB);
    EXPECT_EQ (argb (set.image (0), 0, 0), entry (2));
    EXPECT_FALSE ((bool) set.image (0).getProperties()->getWithDefault ("originalImageHadAlpha", true));
}

// 10 hundredths of a second become 100 ms, and index 1 draws as 0 because it is transparent.
// 0xffff * 10 = 655350 shows the delay field is read as unsigned. The stored palette holds 0 at
// the transparent entry.
TEST (GifFrameReader, ControlExtensionSetsDelayAndTransparencyForLaterFrames)
{
    auto b = header (2, 1);
    controlExtension (b, 10, 1);
    descriptor (b, 2, 1);
    literalImage (b, 2, { 1, 2 });
    descriptor (b, 2, 1);   // no extension of its own: the delay and the transparent entry stay
    literalImage (b, 2, { 2, 1 });
    controlExtension (b, 0xffff);   // transparency bit clear: entry 1 stays transparent
    descriptor (b, 2, 1);
    literalImage (b, 2, { 1, 3 });
    trailer (b);

    auto set = decode (b);
    ASSERT_EQ (set.frames.size(), 3);
    EXPECT_EQ (set.delaysMs[0], 100);
    EXPECT_EQ (set.delaysMs[1], 100);
    EXPECT_EQ (set.delaysMs[2], 655350) << "the delay is unsigned";
    EXPECT_EQ (argb (set.image (0), 0, 0), 0u);
    EXPECT_EQ (argb (set.image (0), 1, 0), entry (2));
    EXPECT_EQ (argb (set.image (1), 1, 0), 0u);
    EXPECT_EQ (argb (set.image (2), 0, 0), 0u);
    EXPECT_EQ (argb (set.image (2), 1, 0), entry (3));
    EXPECT_TRUE ((bool) set.image (0).getProperties()->getWithDefault ("originalImageHadAlpha", false));
    EXPECT_EQ (set.palettes[0][1], 0);
}

// The full first extension sets 70 ms and no transparency. The 2-byte block after it has its
// transparency flag set, yet the frame keeps the 70 ms delay and stays opaque.
TEST (GifFrameReader, ShortControlExtensionChangesNothing)
{
    auto b = header (1, 1);
    controlExtension (b, 7, -1);
    b.insert (b.end(), { 0x21, 0xf9, 2, 0x01, 0x05, 0 });   // flags and half a delay only
    descriptor (b, 1, 1);
    literalImage (b, 2, { 0 });
    b.insert (b.end(), { 0x21, 0xf9, 0, 0 });   // an empty block sets the delay to 0
    descriptor (b, 1, 1);
    literalImage (b, 2, { 0 });
    trailer (b);

    auto set = decode (b);
    ASSERT_EQ (set.frames.size(), 2);
    EXPECT_EQ (set.delaysMs[0], 70);
    EXPECT_EQ (argb (set.image (0), 0, 0), entry (0)) << "no transparency from a short block";
    EXPECT_EQ (set.delaysMs[1], 0);
}

// For 16 rows the passes are rows 0 and 8, then 4 and 12, then 2, 6, 10 and 14, then the odd rows,
// so stream row k lands at rowsInFileOrder[k].
TEST (GifFrameReader, InterlacedRowsLandInTheirPlaces)
{
    std::vector<int> rowsInFileOrder { 0, 8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15 };
    std::vector<int> pixels;
    for (int k = 0; k < 16; ++k)
        pixels.push_back (k);   // the k-th row of the stream has colour k

    auto set = decodeInterlacedColumn (pixels);
    ASSERT_EQ (set.frames.size(), 1);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (argb (set.image (0), 0, rowsInFileOrder[(size_t) k]), entry32 (k)) << "stream row " << k;
}

// Rows the data never reaches stay 0, while the five rows that were reached keep their colours.
TEST (GifFrameReader, InterlacedFrameCutShortKeepsTheRowsItReached)
{
    // Five of sixteen rows arrive: the first pass (0, 8), the second (4, 12) and row 2.
    std::vector<int> pixels { 1, 2, 3, 4, 5 };
    auto set = decodeInterlacedColumn (pixels);
    ASSERT_EQ (set.frames.size(), 1);
    const auto image = set.image (0);
    const std::map<int, int> reached { { 0, 1 }, { 8, 2 }, { 4, 3 }, { 12, 4 }, { 2, 5 } };
    for (int y = 0; y < 16; ++y)
    {
        const auto colour = reached.count (y) != 0 ? entry32 (reached.at (y)) : 0u;
        EXPECT_EQ (argb (image, 0, y), colour) << "row " << y;
    }
}

// Flags 0x80 | 1 give a local table of 2 << 1 = 4 entries. Frame 1 has no table of its own yet
// still reads 0xff112202 from the local entries, and index 4, beyond the local table, falls back
// to the global table.
TEST (GifFrameReader, LocalColourTableReplacesItsEntriesForLaterFrames)
{
    auto b = header32 (1, 1);
    descriptor (b, 1, 1, 0x80 | 1);   // local table of 4 entries
    for (int i = 0; i < 4; ++i)
        b.insert (b.end(), { 0x11, 0x22, (uint8_t) i });
    literalImage (b, 5, { 3 });
    descriptor (b, 1, 1);
    literalImage (b, 5, { 2 });
    descriptor (b, 1, 1);
    literalImage (b, 5, { 4 });
    trailer (b);

    auto set = decode (b);
    ASSERT_EQ (set.frames.size(), 3);
    EXPECT_EQ (argb (set.image (0), 0, 0), 0xff112203u);
    EXPECT_EQ (argb (set.image (1), 0, 0), 0xff112202u);
    EXPECT_EQ (argb (set.image (2), 0, 0), entry32 (4)) << "entry 4 is the global one";
}

TEST (GifFrameReader, RealCompressedStreamDecodes)
{
    // A stream with table codes and a code-width change, as an encoder writes it:
    // 2-bit pixels 0 0 0 0 0 0 0 0 ... compressed by hand-checked LZW.
    // Codes (3 bits until next code reaches 8, then 4): clear, 0, 6 (00), 7 (000), 8 (0000) [4 bits], end.
    auto b = header (10, 1);
    descriptor (b, 10, 1);
    // Each code after the clear adds one more pixel than the one before, so 1 + 2 + 3 + 4 = 10
    // pixels fill the 10-pixel row. After code 7 the next free entry is 8 = 2^3, so codes 8 and
    // the end code 5 are 4 bits wide.
    imageData (b, 2, packCodes ({ { 4, 3 }, { 0, 3 }, { 6, 3 }, { 7, 3 }, { 8, 4 }, { 5, 4 } }));
    trailer (b);

    auto set = decode (b);
    ASSERT_EQ (set.frames.size(), 1);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ (argb (set.image (0), x, 0), entry (0)) << x;
}

TEST (GifFrameReader, TruncatedFileKeepsTheFramesReadSoFar)
{
    auto b = header (4, 4);
    std::vector<int> pixels (16, 1);
    // After the loop this holds where the third frame's descriptor starts; 2-byte sub-blocks let
    // the cut below land inside the data.
    size_t thirdStart = 0;
    for (int i = 0; i < 3; ++i)
    {
        thirdStart = b.size();
        descriptor (b, 4, 4);
        imageData (b, 2, packCodes (literalCodes (2, pixels)), 2);
    }
    trailer (b);

    // Cut inside the third frame's data: the descriptor, the code size and two sub-blocks.
    Bytes cut (b.begin(), b.begin() + (long) (thirdStart + 10 + 1 + 3 + 3));

    // A frame that is cut short still counts, so there are three frames, and its unreached pixels
    // are 0.
    auto set = decode (cut);
    ASSERT_EQ (set.frames.size(), 3);
    EXPECT_EQ (set.palettes.size(), 3u);
    EXPECT_EQ (argb (set.image (1), 3, 3), entry (1));
    EXPECT_EQ (argb (set.image (2), 0, 0), entry (1)) << "the start of the third frame is there";
    EXPECT_EQ (argb (set.image (2), 3, 3), 0u) << "the rest stays cleared";

    // Cut at every length: never more frames than started, never a crash.
    for (size_t n = 0; n < b.size(); ++n)
    {
        Bytes part (b.begin(), b.begin() + (long) n);
        auto s = decode (part);
        // Any prefix yields at most three frames, and always one palette per frame.
        EXPECT_LE (s.frames.size(), 3);
        EXPECT_EQ ((size_t) s.frames.size(), s.palettes.size());
    }
}

TEST (GifFrameReader, BadHeadersGiveNoFrames)
{
    struct Case { const char* what; Bytes bytes; };
    auto good = header (1, 1);
    descriptor (good, 1, 1);
    literalImage (good, 2, { 0 });
    trailer (good);

    // Byte 5 is the last signature letter, bytes 6 and 7 the little-endian width and bytes 8 and 9
    // the height; the untouched file decoding to one frame shows that only the change makes each
    // case fail.
    auto badSignature = good;
    badSignature[5] = 'b';
    auto zeroWidth = good;
    zeroWidth[6] = zeroWidth[7] = 0;
    auto zeroHeight = good;
    zeroHeight[8] = zeroHeight[9] = 0;

    for (auto& c : { Case { "GIF89b", badSignature }, Case { "zero width", zeroWidth }, Case { "zero height", zeroHeight },
                     Case { "empty", {} }, Case { "signature only", Bytes (good.begin(), good.begin() + 6) } })
        EXPECT_EQ (decode (c.bytes).frames.size(), 0) << c.what;

    EXPECT_EQ (decode (good).frames.size(), 1);
}

TEST (GifFrameReader, CorruptCodeStreamsEndOnlyTheirFrame)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> codes;
    };
    // 2-bit pixels: clear 4, end 5, first free entry 6.
    const Case cases[] = {
        { "code beyond the table", { { 4, 3 }, { 1, 3 }, { 7, 3 }, { 1, 3 } } },
        { "table code first", { { 4, 3 }, { 6, 3 }, { 1, 3 } } },
        { "two clears then a table code", { { 4, 3 }, { 4, 3 }, { 7, 3 } } },
        { "end code at once", { { 4, 3 }, { 5, 3 } } },
    };

    for (auto& c : cases)
    {
        auto b = header (4, 1);
        descriptor (b, 4, 1);
        imageData (b, 2, packCodes (c.codes));
        descriptor (b, 2, 1);
        literalImage (b, 2, { 3, 2 });
        trailer (b);

        auto set = decode (b);
        // Each broken frame still counts as a frame, pixel 3 stays 0, and the 2 by 1 frame after
        // it decodes normally.
        ASSERT_EQ (set.frames.size(), 2) << c.what;
        EXPECT_EQ (argb (set.image (0), 3, 0), 0u) << c.what << ": the unreached pixels stay cleared";
        EXPECT_EQ (argb (set.image (1), 0, 0), entry (3)) << c.what << ": the next frame is read";
        EXPECT_EQ (argb (set.image (1), 1, 0), entry (2)) << c.what;
    }
}

TEST (GifFrameReader, FramesTheTablesCannotHoldArePassedOver)
{
    struct Case
    {
        const char* what;
        int width, height, codeSize;
        GifLimits limits;
    };
    // The screen is 8 by 8. Limits {4, 1 << 20} reject an 8-pixel side, and {4096, 63} reject 8 *
    // 8 = 64 pixels, one more than the budget of 63. Code sizes 0, 1 and 9 are refused.
    const Case cases[] = {
        { "wider than the screen", 9, 1, 2, {} },
        { "taller than the screen", 1, 9, 2, {} },
        { "zero width", 0, 1, 2, {} },
        { "code size 9", 1, 1, 9, {} },
        { "code size 1", 1, 1, 1, {} },
        { "code size 0", 1, 1, 0, {} },
        { "larger than the side limit", 8, 8, 2, { 4, 1 << 20 } },
        { "beyond the pixel budget", 8, 8, 2, { 4096, 63 } },
    };

    for (auto& c : cases)
    {
        auto b = header (8, 8);
        descriptor (b, c.width, c.height);
        // The data holds the trailer byte and an image separator, so the only way the reader
        // reaches the 1 by 1 frame is by skipping the rejected frame's sub-blocks whole.
        imageData (b, c.codeSize, { 0xff, 0xff, 0xff, 0x3b, 0x2c });   // data that must be skipped as blocks
        descriptor (b, 1, 1);
        literalImage (b, 2, { 3 });
        trailer (b);

        auto set = decode (b, c.limits);
        ASSERT_EQ (set.frames.size(), 1) << c.what;
        EXPECT_EQ (set.image (0).getWidth(), 1) << c.what;
        EXPECT_EQ (argb (set.image (0), 0, 0), entry (3)) << c.what;
    }
}

// Only the first two of the nine pixels get data; the other seven must read 0 even though no index
// is transparent.
TEST (GifFrameReader, EveryFrameStartsCleared)
{
    // No transparent index: the pixels the data does not reach are still cleared.
    auto b = header (3, 3);
    descriptor (b, 3, 3);
    literalImage (b, 2, { 1, 1 });
    trailer (b);

    auto set = decode (b);
    ASSERT_EQ (set.frames.size(), 1);
    EXPECT_EQ (argb (set.image (0), 1, 0), entry (1));
    for (int y = 0; y < 3; ++y)
        for (int x = y == 0 ? 2 : 0; x < 3; ++x)
            EXPECT_EQ (argb (set.image (0), x, y), 0u);
}

TEST (GifFrameReader, AFrameRepeatingAnEarlierOneSharesItsIndices)
{
    // An animation that plays forwards and back: the third frame is the first again.
    auto b = header (2, 1);
    descriptor (b, 2, 1);
    literalImage (b, 2, { 1, 2 });
    descriptor (b, 2, 1);
    literalImage (b, 2, { 2, 1 });
    descriptor (b, 2, 1);
    literalImage (b, 2, { 1, 2 });
    trailer (b);

    auto set = decode (b);
    ASSERT_EQ (set.frames.size(), 3);
    // The test expects the indices of frames 0 and 2, which hold the same data, to compare equal,
    // and those of frame 1 to differ.
    EXPECT_EQ (set.frames[2].indices, set.frames[0].indices) << "one copy of the repeated frame";
    EXPECT_NE (set.frames[1].indices, set.frames[0].indices);
    EXPECT_EQ (argb (set.image (2), 0, 0), entry (1));
    EXPECT_EQ (argb (set.image (2), 1, 0), entry (2));
    EXPECT_EQ (argb (set.image (1), 0, 0), entry (2));
}

TEST (GifFrameReader, LeftoverSubBlocksAreNotReadAsBlocks)
{
    // The last pixel ends in the first sub-block; the end code sits in a second
    // sub-block whose byte looks like an image separator.
    auto b = header (1, 1);
    descriptor (b, 1, 1);
    // The code size 2, a 1-byte sub-block whose codes give the frame's one pixel, a second 1-byte
    // sub-block, then the terminator. Reading that second sub-block as a separator would start a
    // second frame.
    b.insert (b.end(), { 2, 1, 0x04 /* clear, 1 */, 1, 0x2c, 0 });
    trailer (b);

    auto set = decode (b);
    EXPECT_EQ (set.frames.size(), 1);
}

TEST (GifFrameReader, RandomBytesAfterAValidHeaderAreSafe)
{
    // A fixed seed makes every run use the same 300 inputs of up to 399 random bytes each.
    juce::Random random (1234);
    for (int round = 0; round < 300; ++round)
    {
        auto b = header (16, 16);
        const int n = random.nextInt (400);
        for (int i = 0; i < n; ++i)
            b.push_back ((uint8_t) random.nextInt (256));
        auto set = decode (b);
        EXPECT_EQ ((size_t) set.frames.size(), set.palettes.size());
        EXPECT_EQ (set.frames.size(), set.delaysMs.size());
    }
}
