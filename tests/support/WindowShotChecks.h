#pragma once

// What a screenshot of the main window must show: the connected model's own device
// picture where it lies, the selected section lit, and every text readable in the
// chosen language.
#include "app/MainComponent.h"
#include "resources/Pictures.h"
#include "support/ShotChecks.h"
#include "support/ShownTextChecks.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace testing_support
{
// How closely a screenshot must show a picture where it lies.
struct ShownPicture
{
    int coverPercent = 5;    // its opaque pixels cover at least this share of what is on screen of it
    int otherPercent = 10;   // of those, at most this share is shown otherwise (labels and marks lie over it)
    juce::RectangleList<int> leftOut = {};   // in the root: what is known to lie over it
    int comparedPercent = 25;                // of its opaque pixels, at least this share lies outside those
};

// The component shows that picture, it and every parent up to the root are visible, and
// the screenshot of the root shows the picture's drawing where it lies, pixel for pixel
// but for what lies over it and what its parents cut off (a scrolled view).
inline void expectDrawingShown (juce::Component& root, const juce::Image& shot, const juce::Component& shown,
                                const juce::String& shownPicture, const juce::Image& drawn,
                                juce::Rectangle<int> pictureArea, const juce::String& picture, const juce::String& what,
                                const ShownPicture& limits)
{
    bool visible = true;
    auto onScreen = root.getLocalArea (&shown, pictureArea);
    const auto at = onScreen.getPosition();
    for (auto* c = &shown; c != &root && c != nullptr; c = c->getParentComponent())
    {
        visible = visible && c->isVisible();
        onScreen = onScreen.getIntersection (root.getLocalArea (c, c->getLocalBounds()));
    }
    EXPECT_TRUE (visible) << what << ": " << picture << " is shown";
    EXPECT_EQ (shownPicture, picture) << what;
    ASSERT_TRUE (drawn.isValid()) << what << ": " << picture << " is drawn";
    ASSERT_EQ (drawn.getBounds(), pictureArea.withZeroOrigin()) << what;
    ASSERT_FALSE (onScreen.isEmpty()) << what << ": " << picture << " lies on screen";
    const auto seen = compareDrawingWithShot (shot, drawn, at, onScreen, limits.leftOut);
    EXPECT_GT (seen.opaque, onScreen.getWidth() * onScreen.getHeight() / 100 * limits.coverPercent)
        << what << ": " << picture << " covers its place";
    EXPECT_GT (seen.compared, seen.opaque * limits.comparedPercent / 100) << what << ": enough of " << picture << " is in sight to compare";
    EXPECT_LE (seen.other, seen.compared * limits.otherPercent / 100)
        << what << ": the screenshot shows " << picture << " there (but for what lies over it)";
}

inline void expectPictureShown (juce::Component& root, const juce::Image& shot, const PictureComponent& shown,
                                const juce::String& picture, const juce::String& what, const ShownPicture& limits = {})
{
    expectDrawingShown (root, shot, shown, shown.getPicture(), shown.getDrawnImage(), shown.getLocalBounds(), picture, what,
                        limits);
}

// A button's picture is drawn a little translucent over what lies behind it, which shades
// its brightest pixels.
inline void expectPictureShown (juce::Component& root, const juce::Image& shot, const PictureButton& shown,
                                const juce::String& picture, const juce::String& what,
                                const ShownPicture& limits = { 5, 25 })
{
    expectDrawingShown (root, shot, shown, shown.getPicture(), shown.getDrawnImage(), shown.pictureArea(), picture, what,
                        limits);
}

// A section's lit frame on a page, in the chosen language: compared along its top, where
// its title lies (the controls inside lie over its other lines in places), but for what
// else is known to lie over it there (in the root).
inline void expectFrameShown (juce::Component& root, const juce::Image& shot, const PictureComponent& frame,
                              const juce::String& picture, const juce::String& what,
                              juce::RectangleList<int> alsoOver = {})
{
    const auto area = root.getLocalArea (&frame, frame.getLocalBounds());
    alsoOver.add (area.withTrimmedTop (area.getHeight() / 8));
    expectPictureShown (root, shot, frame, picture, what, { 0, 10, alsoOver, 3 });
}

// The pictures laid over the device picture that are shown now: the glows of the lit
// sections.
inline juce::RectangleList<int> glowsOver (MainComponent& mc, const PictureComponent& device)
{
    juce::RectangleList<int> glows;
    for (int i = mc.getIndexOfChildComponent (&device) + 1; i > 0 && i < mc.getNumChildComponents(); ++i)
        if (auto* glow = dynamic_cast<PictureComponent*> (mc.getChildComponent (i));
            glow != nullptr && glow->isVisible() && glow->getBounds().intersects (device.getBounds()))
            glows.addWithoutMerging (glow->getBounds());
    return glows;
}

// The device picture shown is the model's own, and it is what the screenshot shows
// over most of its place (but for the lit sections' glows, which may hide most of the
// keys).
inline void expectDevicePicture (MainComponent& mc, const juce::Image& shot, const PictureComponent& device,
                                 const char* picture, const juce::String& what)
{
    expectPictureShown (mc, shot, device, picture, what, { 25, 10, glowsOver (mc, device), 20 });
}

inline void expectDevicePicture (MainComponent& mc, const juce::Image& shot, const char* picture, const juce::String& what)
{
    expectDevicePicture (mc, shot, mc.px49BackgroundImage, picture, what);
}

// A section is lit: a shot with it selected differs in the section's area (in the shot)
// from a shot with another section selected or none, in more than that share of it (a
// glow over the device picture lights much of its area, a lit outline less).
inline void expectSectionLit (const juce::Image& lit, const juce::Image& unlit, juce::Rectangle<int> section,
                              const juce::String& what, int percent = 10)
{
    ASSERT_FALSE (section.isEmpty()) << what;
    EXPECT_GT (countPixelsDiffering (unlit, lit, section), section.getWidth() * section.getHeight() * percent / 100)
        << what << ": the selected section is lit";
}

// Shots of the window at one size, each taken with another section selected: each
// shows its own section lit on the device picture, against the shot taken after it
// (the last against the first), where that section is not selected.
class LitSections
{
public:
    explicit LitSections (int percentLit = 10) : percent (percentLit) {}

    void add (const juce::Image& shot, juce::Rectangle<int> section, const juce::String& what)
    {
        shots.push_back ({ shot, section, what });
    }

    void expectEachLit()
    {
        ASSERT_GE (shots.size(), 2u) << "two sections at least, to compare";
        for (size_t i = 0; i < shots.size(); ++i)
        {
            const auto& next = shots[(i + 1) % shots.size()];
            expectSectionLit (shots[i].image, next.image, shots[i].section, shots[i].what + " (against " + next.what + ")",
                              percent);
        }
        shots.clear();
    }

private:
    struct Shot
    {
        juce::Image image;
        juce::Rectangle<int> section;
        juce::String what;
    };
    std::vector<Shot> shots;
    int percent;
};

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

// A section of a page as its screenshots show it: its lit frame on the page (the frame's
// picture named in English; the Chinese one adds "_cn") and its place on the device
// picture, where it has one.
struct ShownSection
{
    const char* name;
    PictureComponent& frame;
    const char* framePicture;
    juce::Label* line;
};

// Waits until the pictures shown at a new size have been drawn anew: the settle time,
// then as long as any picture still waits for its size to settle (a loaded machine
// runs the settle timers late).
inline void waitForPicturesToSettle()
{
    pumpMessages (Pictures::Holder::resizeSettleMs + 50);
    pumpUntil ([] { return Pictures::Holder::sizesSettling() == 0; }, 10000);
}

// A shot of the window with a section of the page selected, taken once the switches have
// slid their knobs and a picture shown at a new size is drawn anew. It shows the model's
// own picture, the section's frame lit in the chosen language and every text readable in
// it; the section's place on the device picture is kept to be compared, and the shot is
// written to the file.
inline void shootSection (MainComponent& mc, LitSections& lit, const ShownSection& section, const char* devicePicture,
                          bool chinese, const juce::String& what, const juce::String& file)
{
    snapshot (mc);
    waitForPicturesToSettle();
    const auto image = snapshot (mc);
    expectWindowShot (mc, image, devicePicture, chinese, what);
    expectFrameShown (mc, image, section.frame, juce::String (section.framePicture) + (chinese ? "_cn" : ""), what);
    if (section.line != nullptr)
        lit.add (image, section.line->getBounds(), what);
    writePng (image, file);
}
} // namespace testing_support
