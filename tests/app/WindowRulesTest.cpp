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

// Where the limits cover the window with its frame (JUCE's on X11 take the frame off before
// the window manager hears them), the largest window is the whole display, its frame around it.
TEST (WindowRules, WhereTheLimitsCoverTheFrameTheLargestWindowIsTheWholeDisplay)
{
    struct Case { int w, h; double scale; std::optional<juce::BorderSize<int>> frame; int maxW, maxH; };
    const Case cases[] = {
        { 3840, 2160, 1.0, juce::BorderSize<int> (20, 1, 5, 1), 3842, 2185 },
        { 1920, 1080, 2.0, juce::BorderSize<int> (16, 1, 3, 1), 1922, 1099 },
        { 3840, 2160, 1.0, juce::BorderSize<int>(), 3840, 2160 },   // no window manager
        { 3840, 2160, 1.0, std::nullopt, 3840, 2132 },               // the title bar inside the limits
        { 1920, 1080, 2.0, std::nullopt, 1920, 1052 },
    };
    for (auto& c : cases)
    {
        juce::ComponentBoundsConstrainer limits;
        WindowRules::configure (limits, c.w, c.h, c.scale, 28, 1050, 580, c.frame);
        EXPECT_EQ (limits.getMinimumWidth(), 1050);
        EXPECT_EQ (limits.getMinimumHeight(), 580);
        EXPECT_EQ (limits.getMaximumWidth(), c.maxW) << c.w << "x" << c.h << (c.frame ? " with its frame" : "");
        EXPECT_EQ (limits.getMaximumHeight(), c.maxH) << c.w << "x" << c.h << (c.frame ? " with its frame" : "");
        EXPECT_NEAR (limits.getFixedAspectRatio(), 1050.0 / 608.0, 1e-6);
    }
}

// The window with its frame lies whole and centred in the area: the window's own corner.
TEST (WindowRules, TheWindowWithItsFrameIsCentredInTheArea)
{
    struct Case { juce::Rectangle<int> area; juce::BorderSize<int> frame; juce::Point<int> corner; };
    const Case cases[] = {
        { { 0, 0, 1920, 1080 }, { 20, 1, 5, 1 }, { 435, 258 } },     // 1052 x 605 at (434, 238)
        { { 0, 0, 1920, 1080 }, {}, { 435, 250 } },
        { { 0, 30, 1920, 1050 }, { 20, 1, 5, 1 }, { 435, 273 } },    // a panel of 30 above
        { { 0, 0, 1056, 620 }, { 32, 1, 5, 1 }, { 3, 34 } },         // 1052 x 617 at (2, 2): hardly larger
    };
    for (auto& c : cases)
        EXPECT_EQ (WindowRules::placeInside (c.area, 1050, 580, c.frame), c.corner) << c.area.toString();
}

// The limits are held in the native window's units (the window's times the scale added to
// the desktop's), as JUCE hands them to the window manager; the window's own resizing checks
// them in the window's units.
TEST (WindowRules, TheLimitsAreKeptInTheNativeWindowsUnitsAndCheckedInTheWindows)
{
    for (const double added : { 1.0, 1.5, 2.0 })
    {
        SCOPED_TRACE (added);
        juce::ComponentBoundsConstrainer rules;
        rules.setSizeLimits (1050, 580, 1920, 1052);
        WindowLimits limits;
        limits.set (rules, added);
        EXPECT_EQ (limits.getMinimumWidth(), juce::roundToInt (1050 * added));
        EXPECT_EQ (limits.getMinimumHeight(), juce::roundToInt (580 * added));
        EXPECT_EQ (limits.getMaximumWidth(), juce::roundToInt (1920 * added));
        EXPECT_EQ (limits.getMaximumHeight(), juce::roundToInt (1052 * added));

        // Dragged smaller and larger than the limits, in the window's units.
        juce::Rectangle<int> small (10, 10, 700, 400), large (10, 10, 2500, 1500);
        const juce::Rectangle<int> before (10, 10, 1200, 700), screen (0, 0, 100000, 100000);
        limits.checkBounds (small, before, screen, false, false, true, true);
        limits.checkBounds (large, before, screen, false, false, true, true);
        EXPECT_EQ (small.getWidth(), 1050);
        EXPECT_EQ (small.getHeight(), 580);
        EXPECT_EQ (large.getWidth(), 1920);
        EXPECT_EQ (large.getHeight(), 1052);
    }

    // No maximum stays none.
    juce::ComponentBoundsConstrainer rules;
    rules.setMinimumSize (1050, 580);
    WindowLimits limits;
    limits.set (rules, 2.0);
    EXPECT_GT (limits.getMaximumWidth(), 100000);
    EXPECT_GT (limits.getMaximumHeight(), 100000);
}

// An area of the screen in pixels (a work area) in the window's units: the whole units inside
// it, on the display it is on, at the display's scale (the desktop's times the one the program
// adds).
TEST (WindowRules, AnAreaOfTheScreenInTheWindowsUnits)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> pixels;
        juce::Point<int> cornerPixels, corner;
        double scale;
        juce::Rectangle<int> units;
    };
    const Case cases[] = {
        { "no scale", { 0, 0, 1920, 1054 }, {}, {}, 1.0, { 0, 0, 1920, 1054 } },
        { "a taskbar below, at 1.767", { 0, 0, 1920, 1054 }, {}, {}, 1.767, { 0, 0, 1086, 596 } },
        { "a panel above, at 2", { 0, 60, 3840, 2100 }, {}, {}, 2.0, { 0, 30, 1920, 1050 } },
        { "a panel of 25 above, at 1.5", { 0, 25, 1920, 1055 }, {}, {}, 1.5, { 0, 17, 1280, 703 } },
        { "the display to the right", { 3940, 0, 1000, 500 }, { 3840, 0 }, { 1920, 0 }, 2.0, { 1970, 0, 500, 250 } },
    };
    for (auto& c : cases)
        EXPECT_EQ (WindowRules::inWindowUnits (c.pixels, c.cornerPixels, c.corner, c.scale), c.units) << c.what;
}
