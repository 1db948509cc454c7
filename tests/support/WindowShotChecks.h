#pragma once

// What a screenshot of the main window must show: the connected model's own device
// picture where it lies, the selected section lit, and every text readable in the
// chosen language.
#include "app/MainComponent.h"
#include "support/ShownTextChecks.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace testing_support
{
// The component shows that picture, it and every parent up to the root are visible, and
// the screenshot of the root shows the picture's drawing where it lies, pixel for pixel
// but for what lies over it (labels and marks). Its opaque pixels cover at least that
// share of its place (an outline little, a device picture much).
inline void expectDrawingShown (juce::Component& root, const juce::Image& shot, const juce::Component& shown,
                                const juce::String& shownPicture, const juce::Image& drawn,
                                juce::Rectangle<int> pictureArea, const char* picture, const juce::String& what,
                                int coverPercent = 5)
{
    bool visible = true;
    for (auto* c = &shown; c != &root && c != nullptr; c = c->getParentComponent())
        visible = visible && c->isVisible();
    EXPECT_TRUE (visible) << what << ": " << picture << " is shown";
    EXPECT_EQ (shownPicture, juce::String (picture)) << what;
    ASSERT_TRUE (drawn.isValid()) << what << ": " << picture << " is drawn";
    ASSERT_EQ (drawn.getBounds(), pictureArea.withZeroOrigin()) << what;
    const auto area = root.getLocalArea (&shown, pictureArea);
    const auto [other, opaque] = opaquePixelsShownOtherwise (shot, drawn, area.getPosition());
    EXPECT_GT (opaque, area.getWidth() * area.getHeight() / 100 * coverPercent) << what << ": " << picture << " covers its place";
    EXPECT_LT (other, opaque / 10) << what << ": the screenshot shows " << picture << " there (labels and marks aside)";
}

inline void expectPictureShown (juce::Component& root, const juce::Image& shot, const PictureComponent& shown,
                                const char* picture, const juce::String& what, int coverPercent = 5)
{
    expectDrawingShown (root, shot, shown, shown.getPicture(), shown.getDrawnImage(), shown.getLocalBounds(), picture, what,
                        coverPercent);
}

inline void expectPictureShown (juce::Component& root, const juce::Image& shot, const PictureButton& shown,
                                const char* picture, const juce::String& what)
{
    expectDrawingShown (root, shot, shown, shown.getPicture(), shown.getDrawnImage(), shown.pictureArea(), picture, what);
}

// The device picture shown is the model's own, and it is what the screenshot shows
// over most of its place.
inline void expectDevicePicture (MainComponent& mc, const juce::Image& shot, const PictureComponent& device,
                                 const char* picture, const juce::String& what)
{
    expectPictureShown (mc, shot, device, picture, what, 25);
}

inline void expectDevicePicture (MainComponent& mc, const juce::Image& shot, const char* picture, const juce::String& what)
{
    expectDevicePicture (mc, shot, mc.px49BackgroundImage, picture, what);
}

// A section is lit: a shot with it selected differs in the section's area (in the shot)
// from a shot with another section selected or none.
inline void expectSectionLit (const juce::Image& lit, const juce::Image& unlit, juce::Rectangle<int> section,
                              const juce::String& what)
{
    ASSERT_FALSE (section.isEmpty()) << what;
    EXPECT_GT (countPixelsDiffering (unlit, lit, section), section.getWidth() * section.getHeight() / 10)
        << what << ": the selected section is lit";
}

// What every screenshot of the window shows: the connected model's own device picture,
// and every text readable in the chosen language.
inline void expectWindowShot (MainComponent& mc, const juce::Image& shot, const PictureComponent& device,
                              const char* picture, bool chinese, const juce::String& what)
{
    expectDevicePicture (mc, shot, device, picture, what);
    expectTextsReadable (mc, what, chinese);
}

inline void expectWindowShot (MainComponent& mc, const juce::Image& shot, const char* picture, bool chinese,
                              const juce::String& what)
{
    expectWindowShot (mc, shot, mc.px49BackgroundImage, picture, chinese, what);
}
} // namespace testing_support
