#pragma once

// What a screenshot shows of one component, for shots of any component (a window, a
// panel, a gallery of widgets).
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace testing_support
{
// A component is what the screenshot of the root shows where it lies: the root drawn
// without it, with it drawn alone over that, gives the shot's pixels of its place nearly to
// the last one (a label's text with its smoothed edges), but for what lies over it. And
// it draws something there. (It is hidden for a moment to draw the root without it.)
inline void expectComponentShown (juce::Component& root, const juce::Image& shot, juce::Component& shown,
                                  const juce::String& what, int minimumPixels = 20)
{
    const auto area = root.getLocalArea (&shown, shown.getLocalBounds()).getIntersection (shot.getBounds());
    ASSERT_FALSE (area.isEmpty()) << what << " lies on the shot";
    shown.setVisible (false);
    auto expected = root.createComponentSnapshot (area, true, 1.0f).convertedToFormat (juce::Image::ARGB);
    shown.setVisible (true);
    const auto without = expected.createCopy();
    {
        juce::Graphics g (expected);
        g.setOrigin (root.getLocalPoint (&shown, juce::Point<int>()) - area.getPosition());
        shown.paintEntireComponent (g, true);
    }
    // What lies over it: the siblings after it that are shown.
    juce::RectangleList<int> over;
    if (auto* parent = shown.getParentComponent())
        for (int i = parent->getIndexOfChildComponent (&shown) + 1; i < parent->getNumChildComponents(); ++i)
            if (auto* sibling = parent->getChildComponent (i); sibling->isVisible())
                over.add (root.getLocalArea (parent, sibling->getBounds()));
    auto differ = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue())
               > 24;
    };
    int drawn = 0, other = 0;   // by more than a small tolerance
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto e = expected.getPixelAt (x, y);
            drawn += differ (e, without.getPixelAt (x, y)) ? 1 : 0;
            other += ! over.containsPoint ({ area.getX() + x, area.getY() + y })
                             && differ (e, shot.getPixelAt (area.getX() + x, area.getY() + y)) ? 1 : 0;
        }
    EXPECT_GE (drawn, minimumPixels) << what << " draws something";
    EXPECT_LE (other, area.getWidth() * area.getHeight() / 100) << what << ": the screenshot shows it where it lies";
}
} // namespace testing_support
