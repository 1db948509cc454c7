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
    for (auto& frame : set.frames)
    {
        if (! frame.isValid() || frame.getWidth() > limits.maxSide || frame.getHeight() > limits.maxSide)
            abort();
        pixels += (juce::int64) frame.getWidth() * frame.getHeight();

        // Touch every pixel: the frames must be fully initialised memory.
        juce::Image::BitmapData bits (frame, juce::Image::BitmapData::readOnly);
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
