#pragma once

// What a screenshot of the main window shows of the device picture and the sections.
#include "app/MainComponent.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace testing_support
{
// Pixels of the area that differ between two shots of the window.
inline int countPixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

// Of the opaque pixels of a drawing shown at that place of the shot: how many the shot
// shows in another colour, and how many there are.
inline std::pair<int, int> opaquePixelsShownOtherwise (const juce::Image& shot, const juce::Image& drawing, juce::Point<int> at)
{
    int other = 0, opaque = 0;
    for (int y = 0; y < drawing.getHeight(); ++y)
        for (int x = 0; x < drawing.getWidth(); ++x)
        {
            const auto d = drawing.getPixelAt (x, y);
            if (d.getAlpha() != 255 || ! shot.getBounds().contains (at.x + x, at.y + y))
                continue;
            ++opaque;
            const auto s = shot.getPixelAt (at.x + x, at.y + y);
            other += std::abs (s.getRed() - d.getRed()) + std::abs (s.getGreen() - d.getGreen())
                             + std::abs (s.getBlue() - d.getBlue()) > 24 ? 1 : 0;
        }
    return { other, opaque };
}

// The device picture shown is the model's own, and it is what the screenshot shows
// where it lies: the picture's own drawing, pixel for pixel but for what lies over it.
inline void expectDevicePicture (MainComponent& mc, const juce::Image& shot, const PictureComponent& device,
                                 const char* picture, const juce::String& what)
{
    bool shown = true;   // it and every parent up to the window's content
    for (auto* c = static_cast<const juce::Component*> (&device); c != &mc && c != nullptr; c = c->getParentComponent())
        shown = shown && c->isVisible();
    EXPECT_TRUE (shown) << what;
    EXPECT_EQ (device.getPicture(), juce::String (picture)) << what;
    const auto& drawn = device.getDrawnImage();
    ASSERT_TRUE (drawn.isValid()) << what << ": the device picture is drawn";
    ASSERT_EQ (drawn.getBounds(), device.getLocalBounds()) << what;
    const auto area = mc.getLocalArea (&device, device.getLocalBounds());
    const auto [other, opaque] = opaquePixelsShownOtherwise (shot, drawn, area.getPosition());
    EXPECT_GT (opaque, area.getWidth() * area.getHeight() / 4) << what << ": the picture covers its place";
    EXPECT_LT (other, opaque / 10) << what << ": the screenshot shows that picture there (labels and marks aside)";
}

inline void expectDevicePicture (MainComponent& mc, const juce::Image& shot, const char* picture, const juce::String& what)
{
    expectDevicePicture (mc, shot, mc.px49BackgroundImage, picture, what);
}

} // namespace testing_support
