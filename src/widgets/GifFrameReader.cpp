/*
 * Decodes a GIF stream into frames of colour indices and turns them back into ARGB images. The
 * static read functions make a reader whose readAll walks the header and then the block loop. Each
 * image descriptor goes to readImage, which checks the frame against the limits, starts the LZW
 * state and pulls pixels through decodePixels, readLZWByte and getCode. The palette, the
 * transparent index and the delay are reader state that extensions and colour tables update and
 * that each later frame inherits. paintInto and GifFrameSet::image paint the stored indices
 * through the palette copy kept after each frame.
 */
#include "GifFrameReader.h"

// The three vectors are sized once here (4096 prefix and suffix entries, an 8192-entry output
// stack) and reused for every frame; resetTables only refills them.
GifFrameReader::GifFrameReader (juce::InputStream& source, Limits limitsToUse)
    : input (source), limits (limitsToUse),
      prefixTable ((size_t) tableSize), suffixTable ((size_t) tableSize), outputStack ((size_t) stackSize)
{
}

GifFrameSet GifFrameReader::read (juce::InputStream& source, Limits limitsToUse)
{
    // The tables are large: keep them on the heap, never on a worker's stack.
    auto reader = std::make_unique<GifFrameReader> (source, limitsToUse);
    reader->readAll();
    return std::move (reader->result);
}

GifFrameSet GifFrameReader::read (const void* data, size_t numBytes, Limits limitsToUse)
{
    // The stream reads the caller's bytes in place without copying them, so they need only outlive
    // this call.
    juce::MemoryInputStream stream (data, numBytes, false);
    return read (stream, limitsToUse);
}

bool GifFrameReader::readBytes (void* dest, int numBytes)
{
    // A short read of any length counts as failure, while a non-positive count reads nothing and
    // succeeds.
    return numBytes <= 0 || input.read (dest, numBytes) == numBytes;
}

int GifFrameReader::readByte()
{
    uint8_t b = 0;
    // End of stream gives -1, so it stays apart from the byte values 0 to 255.
    return readBytes (&b, 1) ? (int) b : -1;
}

bool GifFrameReader::readColourTable (int packedFlags)
{
    // The low three bits give 2 to the power (bits + 1) entries: 0 gives 2, and 7 gives 256 (768
    // bytes), so the local buffer always fits.
    const int entries = 2 << (packedFlags & 7);
    uint8_t rgb[3 * 256];
    if (! readBytes (rgb, 3 * entries))
        return false;
    // Only the entries read are overwritten and each is made opaque; a smaller table leaves the
    // higher entries of an earlier table in place.
    for (int i = 0; i < entries; ++i)
        palette[(size_t) i] = 0xff000000u | ((uint32_t) rgb[3 * i] << 16) | ((uint32_t) rgb[3 * i + 1] << 8)
                              | (uint32_t) rgb[3 * i + 2];
    return true;
}

bool GifFrameReader::skipSubBlocks()
{
    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the run;
    // this fails only when the stream ends first.
    for (;;)
    {
        const int length = readByte();
        if (length < 0)
            return false;
        lastBlockWasEmpty = (length == 0);
        if (length == 0)
            return true;
        uint8_t discard[255];
        if (! readBytes (discard, length))
            return false;
    }
}

void GifFrameReader::readGraphicControlExtension()
{
    // Only the first sub-block is read here; readAll's skipSubBlocks then passes over anything
    // after it.
    const int n = readByte();
    if (n < 0)
        return;
    lastBlockWasEmpty = (n == 0);
    if (n == 0)
    {
        currentDelayMs = 0;
        return;
    }

    uint8_t b[255];
    if (! readBytes (b, n))
        return;

    // A block too short for its four fields changes nothing.
    if (n < 4)
        return;

    // The delay is an unsigned count of hundredths of a second.
    currentDelayMs = 10 * ((int) b[1] | ((int) b[2] << 8));
    // Bit 0 of the packed byte makes b[3] the transparent index. With the delay bytes 5 and 0, the
    // delay is 50 ms. Nothing else sets transparentIndex, so it stays in force for later frames.
    if ((b[0] & 1) != 0)
        transparentIndex = b[3];
}

void GifFrameReader::readAll()
{
    // Only the two GIF versions are accepted; anything else leaves the result empty.
    char signature[6];
    if (! readBytes (signature, 6))
        return;
    if (memcmp (signature, "GIF87a", 6) != 0 && memcmp (signature, "GIF89a", 6) != 0)
        return;

    uint8_t screen[7];
    if (! readBytes (screen, 7))
        return;
    // The screen size is little-endian; it bounds each frame's size in readImage, but frames are
    // not placed on it.
    screenWidth = screen[0] | (screen[1] << 8);
    screenHeight = screen[2] | (screen[3] << 8);
    if (screenWidth == 0 || screenHeight == 0)
        return;
    // Bit 7 of the packed byte marks a global colour table, whose size is in the low three bits.
    if ((screen[4] & 0x80) != 0 && ! readColourTable (screen[4]))
        return;

    for (;;)
    {
        // 0x3b is the trailer, 0x21 introduces an extension and 0x2c an image descriptor; the end
        // of the stream also ends the loop.
        const int block = readByte();
        if (block < 0 || block == 0x3b)
            return;

        if (block == 0x21)
        {
            const int label = readByte();
            if (label < 0)
                return;
            // 0xf9 labels the graphic control extension; the sub-blocks of any other label are
            // skipped whole.
            if (label == 0xf9)
                readGraphicControlExtension();
            if (! skipSubBlocks())
                return;
        }
        else if (block == 0x2c)
        {
            if (! readImage())
                return;
        }
        // Any other byte is passed over.
    }
}

bool GifFrameReader::readImage()
{
    // The descriptor holds the left, top, width and height (two bytes each, little-endian) and a
    // packed byte; frames are decoded apart from their position, so only bytes 4 to 8 are used.
    uint8_t d[9];
    if (! readBytes (d, 9))
        return true;   // the next read ends the loop

    const int width = d[4] | (d[5] << 8);
    const int height = d[6] | (d[7] << 8);
    const int flags = d[8];

    // A local table overwrites the shared palette and stays in force for later frames.
    if ((flags & 0x80) != 0 && ! readColourTable (flags))
        return false;

    // With the default budget of 64 Mi pixels and 60 Mi already decoded, a 2048 x 2048 frame (4
    // Mi) still fits, but the next such frame does not.
    const bool fits = width > 0 && height > 0 && width <= screenWidth && height <= screenHeight
                      && width <= limits.maxSide && height <= limits.maxSide
                      && totalPixels + (juce::int64) width * height <= limits.maxTotalPixels;

    // The skip first reads the code-size byte and then the data sub-blocks, so the block loop
    // resumes at the next block.
    if (! fits)
    {
        // A frame the tables or the budget cannot hold: pass over its data.
        if (readByte() < 0)
            return false;
        return skipSubBlocks();
    }

    // A -1 here means the stream ended: the frame is still added with no pixels reached, and
    // reading stops.
    const int minimumCodeSize = readByte();
    // With a code size outside 2..8 the data is skipped, no frame is added and the pixel budget is
    // unchanged.
    if (minimumCodeSize >= 0 && (minimumCodeSize < 2 || minimumCodeSize > 8))
        return skipSubBlocks();

    totalPixels += (juce::int64) width * height;

    // Every frame starts cleared, so pixels the data does not reach are transparent.
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.interlaced = (flags & 0x40) != 0;
    frame.hadTransparency = transparentIndex >= 0;
    auto indices = std::make_shared<std::vector<uint8_t>> ((size_t) width * (size_t) height);

    bool keepReading = true;
    if (minimumCodeSize >= 0)
    {
        startCodeState (minimumCodeSize);
        // The transparent entry is zeroed in the shared palette before the copy for this frame is
        // taken; it stays zero for later frames until a colour table rewrites it.
        if (transparentIndex >= 0)
            palette[(size_t) transparentIndex] = 0;

        // pixelsReached counts pixels in file order, and writeRows relies on that to find where
        // the data stopped.
        frame.pixelsReached = decodePixels (*indices, width, height, frame.interlaced);

        // Leave the stream at the first byte after the frame's data.
        if (! dataFinished)
            keepReading = skipSubBlocks();
    }
    else
    {
        keepReading = false;
    }

    // An animation that plays forwards and back repeats its frames: a frame with the
    // indices of an earlier one shares them.
    frame.indices = std::move (indices);
    // Frames are compared by the whole contents of their index vectors, against every earlier
    // frame in turn.
    for (auto& earlier : result.frames)
        if (earlier.indices != nullptr && *earlier.indices == *frame.indices)
        {
            frame.indices = earlier.indices;
            break;
        }
    result.frames.add (std::move (frame));
    result.delaysMs.add (currentDelayMs);
    // A full 256-entry copy is stored for each frame, since later tables and transparency change
    // the shared palette.
    result.palettes.emplace_back (palette.begin(), palette.end());
    return keepReading;
}

int GifFrameReader::decodePixels (std::vector<uint8_t>& indices, int width, int height, bool interlaced)
{
    int reached = 0;
    // A false return stops the row walk at the first ended or corrupt value, leaving the rest of
    // the frame at index zero.
    GifFrame::forEachRowInFileOrder (height, interlaced, [&] (int y)
    {
        auto* row = indices.data() + (size_t) y * (size_t) width;
        for (int x = 0; x < width; ++x)
        {
            const int index = readLZWByte();
            if (index < 0 || index >= 256)
                return false;
            row[x] = (uint8_t) index;
            ++reached;
        }
        return true;
    });
    return reached;
}

//==============================================================================
namespace
{
template <typename Pixel>
void writeRows (const GifFrame& frame, const std::vector<int>& colours, juce::Image::BitmapData& pixels)
{
    // The count runs down along file order: with width 10 and 25 pixels reached, the first rows
    // written get 10, 10 and 5 coloured pixels, and every later row is transparent.
    int left = frame.pixelsReached;
    GifFrame::forEachRowInFileOrder (frame.height, frame.interlaced, [&] (int y)
    {
        const auto* row = frame.indices->data() + (size_t) y * (size_t) frame.width;
        auto* line = pixels.getLinePointer (y);
        const int reached = juce::jlimit (0, frame.width, left);
        left -= reached;
        for (int x = 0; x < frame.width; ++x)
        {
            const auto argb = x < reached ? (juce::uint32) colours[row[x]] : 0u;
            reinterpret_cast<Pixel*> (line + x * pixels.pixelStride)
                ->setARGB ((uint8_t) (argb >> 24), (uint8_t) (argb >> 16), (uint8_t) (argb >> 8), (uint8_t) argb);
        }
        return true;
    });
}
} // namespace

void GifFrame::paintInto (const std::vector<int>& colours, juce::Image& target) const
{
    // An RGB target has no alpha, so it is accepted only when every pixel is opaque.
    const bool fits = target.getFormat() == juce::Image::ARGB || (target.getFormat() == juce::Image::RGB && isOpaque());
    jassert (target.getWidth() == width && target.getHeight() == height && fits);
    if (indices == nullptr || colours.size() < 256 || target.getWidth() != width || target.getHeight() != height || ! fits)
        return;

    target.getProperties()->set ("originalImageHadAlpha", hadTransparency);
    juce::Image::BitmapData pixels (target, juce::Image::BitmapData::writeOnly);
    if (target.getFormat() == juce::Image::RGB)
        writeRows<juce::PixelRGB> (*this, colours, pixels);
    else
        writeRows<juce::PixelARGB> (*this, colours, pixels);
}

juce::Image GifFrameSet::image (int index) const
{
    if (! juce::isPositiveAndBelow (index, frames.size()))
        return {};
    const auto& frame = frames.getReference (index);
    juce::Image picture (juce::Image::ARGB, frame.width, frame.height, false, juce::SoftwareImageType());
    if ((size_t) index < palettes.size())
        frame.paintInto (palettes[(size_t) index], picture);
    return picture;
}

void GifFrameReader::resetTables()
{
    for (int i = 0; i < tableSize; ++i)
    {
        prefixTable[(size_t) i] = 0;
        // Codes below clearCode stand for their own byte; the chain walk stops before reading
        // their prefix.
        suffixTable[(size_t) i] = i < clearCode ? i : 0;
    }
    // A minimum code size of 2 gives clear 4, end 5, first free code 6, and 3-bit codes until the
    // table reaches 8.
    codeSize = initialCodeSize + 1;
    codeLimit = 2 * clearCode;
    nextCode = clearCode + 2;
    stackTop = 0;
}

void GifFrameReader::startCodeState (int minimumCodeSize)
{
    initialCodeSize = minimumCodeSize;
    clearCode = 1 << minimumCodeSize;
    endCode = clearCode + 1;
    resetTables();

    // With bitPosition equal to bitCount the buffer counts as spent, so the first getCode reads
    // the first data sub-block; the two zero bytes stand for the previous block's tail.
    bitPosition = bitCount = 16;
    bufferBytes = 2;
    blockBuffer[0] = blockBuffer[1] = 0;
    startOfImage = true;
    dataFinished = false;
}

bool GifFrameReader::push (int value)
{
    // The stack is drained before each new code, so it holds one string at a time; this bound
    // refuses a longer chain.
    if (stackTop >= stackSize)
        return false;
    outputStack[(size_t) stackTop++] = value;
    return true;
}

int GifFrameReader::readFirstCodeAfterClear()
{
    for (;;)
    {
        // Repeated clear codes are passed over.
        const int code = getCode (codeSize);
        if (code < 0)
            return code;
        if (code == clearCode)
            continue;
        if (code == endCode)
            return -1;
        if (code > endCode)
            return -2;   // no table entry exists yet
        // The first code after a clear is a literal that is emitted as it is and adds no entry; it
        // becomes the prefix of the next entry.
        firstCode = previousCode = code;
        return code;
    }
}

int GifFrameReader::readLZWByte()
{
    if (startOfImage)
    {
        startOfImage = false;
        return readFirstCodeAfterClear();
    }

    // The bytes of a decoded string are handed out one per call, last pushed first.
    if (stackTop > 0)
        return outputStack[(size_t) --stackTop];

    int code = getCode (codeSize);
    if (code < 0)
        return code;

    if (code == clearCode)
    {
        resetTables();
        return readFirstCodeAfterClear();
    }

    if (code == endCode)
        return -1;

    const int incomingCode = code;

    if (code > nextCode)
        return -2;   // beyond the table

    // The code is the entry about to be made: the previous string plus its own first byte. That
    // byte is pushed first so that it comes out last.
    if (code == nextCode)
    {
        push (firstCode);
        code = previousCode;
    }

    // Following prefixes pushes the string's bytes back to front, so popping yields them in order;
    // the walk ends at a literal.
    while (code >= clearCode)
    {
        if (! push (suffixTable[(size_t) code]))
            return -2;
        if (prefixTable[(size_t) code] == code)
            return -2;
        code = prefixTable[(size_t) code];
    }

    firstCode = suffixTable[(size_t) code];
    if (! push (firstCode))
        return -2;

    // Once 4096 entries exist no more are added, and the code size stays at 12 bits until a clear
    // code.
    if (nextCode < tableSize)
    {
        prefixTable[(size_t) nextCode] = previousCode;
        suffixTable[(size_t) nextCode] = firstCode;
        ++nextCode;
        // With codeSize 3 and codeLimit 8, adding entry 7 makes nextCode 8, so codes become 4 bits
        // wide and the limit becomes 16.
        if (nextCode >= codeLimit && codeLimit < tableSize)
        {
            codeLimit *= 2;
            ++codeSize;
        }
    }

    // The code as read, not the code substituted for it above, is the prefix of the next entry.
    previousCode = incomingCode;
    return outputStack[(size_t) --stackTop];
}

int GifFrameReader::getCode (int bits)
{
    while (bitPosition + bits > bitCount)
    {
        if (dataFinished)
            return -1;

        // Keep the last two bytes: the unread bits of the previous sub-block lie there.
        blockBuffer[0] = blockBuffer[(size_t) bufferBytes - 2];
        blockBuffer[1] = blockBuffer[(size_t) bufferBytes - 1];

        // A failed length read or a short read of the data shrinks the length, and a zero length
        // marks the end of the data.
        int length = readByte();
        if (length < 0)
            length = 0;
        else if (length > 0)
            length = juce::jmax (0, input.read (blockBuffer.data() + 2, length));

        lastBlockWasEmpty = (length == 0);
        if (length == 0)
            dataFinished = true;   // the terminator, or the stream ended

        // For a full block, bitCount is 2056; at position 2050, a 9-bit code needs 2059, so it
        // moves to 2050 - 2056 + 16 = 10, which is bit 2 of the carried byte 1, where the six
        // unread bits now lie.
        bitPosition = bitPosition - bitCount + 16;
        bufferBytes = 2 + length;
        bitCount = bufferBytes * 8;
    }

    int value = 0;
    // Codes are read least significant bit first: bit i of the value comes from bit (bitPosition &
    // 7) of byte bitPosition / 8.
    for (int i = 0; i < bits; ++i, ++bitPosition)
        if ((blockBuffer[(size_t) (bitPosition >> 3)] >> (bitPosition & 7)) & 1)
            value |= 1 << i;
    return value;
}
