#include "app/MainWindow.h"
#include <gtest/gtest.h>

TEST (WindowRules, LargeDisplayIsOver1920By1080PhysicalPixels)
{
    struct Case { int w, h; double scale; bool large; };
    const Case cases[] = {
        { 1920, 1080, 1.0, false }, { 1921, 1080, 1.0, true }, { 1920, 1081, 1.0, true },
        { 1280, 720, 2.0, true },   { 1440, 900, 2.0, true },  { 960, 540, 2.0, false },
        { 1536, 864, 1.25, false }, { 2560, 1000, 1.0, true }, { 1366, 768, 1.0, false },
        { 1600, 900, 1.2, false },  { 1601, 901, 1.2, true },  // 1921.2 and 1081.2 round to 1921 and 1081
    };
    for (auto& c : cases)
        EXPECT_EQ (WindowRules::isLargeDisplay (c.w, c.h, c.scale), c.large) << c.w << "x" << c.h << "@" << c.scale;
}

TEST (WindowRules, ConstrainerLimits)
{
    {
        juce::ComponentBoundsConstrainer c;
        WindowRules::configure (c, 1920, 1080, 1.0, 28, 1050, 580);
        EXPECT_EQ (c.getMinimumWidth(), 1050);
        EXPECT_EQ (c.getMinimumHeight(), 580);
        EXPECT_GT (c.getMaximumWidth(), 100000) << "no maximum on a small display";
        EXPECT_NEAR (c.getFixedAspectRatio(), 1050.0 / 608.0, 1e-6);
    }
    {
        juce::ComponentBoundsConstrainer c;
        WindowRules::configure (c, 1280, 720, 2.0, 28, 1050, 580);
        EXPECT_EQ (c.getMaximumWidth(), 1280);
        EXPECT_EQ (c.getMaximumHeight(), 692);
    }
    {
        // A maximum below the minimum is raised to it.
        juce::ComponentBoundsConstrainer c;
        WindowRules::configure (c, 1000, 560, 2.0, 28, 1050, 580);
        EXPECT_EQ (c.getMaximumWidth(), 1050);
        EXPECT_EQ (c.getMaximumHeight(), 580);
    }
}
