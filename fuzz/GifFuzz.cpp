// Feeds arbitrary bytes to the GIF reader and checks what it hands over.
#include "widgets/GifFrameReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A much smaller pixel budget than the program's (a little more than one 300 x 300
    // frame of the shipped animation) keeps every run fast: a few header bytes could
    // otherwise ask for megabytes of frame each run. The side limit is the program's own.
    GifLimits limits;
    limits.maxTotalPixels = (juce::int64) 1 << 17;

    auto set = GifFrameReader::read (data, size, limits);

    if (set.frames.size() != set.delaysMs.size() || (size_t) set.frames.size() != set.palettes.size())
        abort();

    juce::int64 pixels = 0;
    for (int i = 0; i < set.frames.size(); ++i)
    {
        const auto& frame = set.frames.getReference (i);
        if (frame.width <= 0 || frame.height <= 0 || frame.width > limits.maxSide || frame.height > limits.maxSide
            || frame.indices == nullptr || frame.indices->size() != (size_t) frame.width * (size_t) frame.height
            || frame.pixelsReached < 0 || frame.pixelsReached > frame.width * frame.height)
            abort();
        pixels += (juce::int64) frame.width * frame.height;

        // Touch every pixel of the frame in colours: it must be fully initialised memory.
        auto image = set.image (i);
        if (! image.isValid() || image.getWidth() != frame.width || image.getHeight() != frame.height)
            abort();
        juce::Image::BitmapData bits (image, juce::Image::BitmapData::readOnly);
        uint32_t sum = 0;
        for (int y = 0; y < bits.height; ++y)
        {
            auto* line = bits.getLinePointer (y);
            for (int x = 0; x < bits.width * bits.pixelStride; ++x)
                sum += line[x];
        }
        if (sum == 0xdeadbeef)
            (void) sum;
    }
    if (pixels > limits.maxTotalPixels)
        abort();

    for (auto& palette : set.palettes)
        if (palette.size() != 256)
            abort();
    return 0;
}
