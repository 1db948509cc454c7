#pragma once

#include <juce_graphics/juce_graphics.h>

// An area of a premultiplied ARGB image as three bytes a pixel, without its alpha: what
// the window shows of it where it lies on opaque black (blended over black, a
// premultiplied pixel keeps its colour bytes), and the pixels themselves where the area
// is opaque. Put on the window it is copied rather than blended.
inline juce::Image withoutAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Image rgb (juce::Image::RGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
    const juce::Image::BitmapData from (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (rgb, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
    {
        auto* source = reinterpret_cast<const juce::PixelARGB*> (from.getPixelPointer (area.getX(), area.getY() + y));
        auto* target = to.getLinePointer (y);
        for (int x = 0; x < area.getWidth(); ++x)
            reinterpret_cast<juce::PixelRGB*> (target + x * to.pixelStride)->set (source[x]);
    }
    return rgb;
}
