#pragma once

// Pixels read off an X server's screen as a JUCE image, for the shot checks and for a PNG
// of what a test saw.
#include "ProgramWindows.h"
#include <juce_graphics/juce_graphics.h>

namespace testing_support
{
inline juce::Image imageOf (const ScreenPixels& pixels)
{
    juce::Image image (juce::Image::RGB, juce::jmax (1, pixels.width), juce::jmax (1, pixels.height), true);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) (0xff000000u | pixels.at (x, y))));
    return image;
}
} // namespace testing_support
