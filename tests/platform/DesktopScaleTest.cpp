#include "platform/DesktopScale.h"
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (DesktopScale, XftDpiOfTheRootWindowsResourceText)
{
    struct Case { const char* resources; std::optional<double> dpi; };
    const Case cases[] = {
        { "Xft.dpi:\t192\n", 192.0 },
        { "Xcursor.size:\t24\nXcursor.theme:\tbreeze_cursors\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0 },
        { "Xft.dpi:\t120", 120.0 },                          // the last line without its newline
        { "Xft.dpi: 130.5\n", 130.5 },
        { "Xft.dpi :  168 \r\n", 168.0 },
        { "Xft.dpi:\t96\nXft.dpi:\t192\n", 192.0 },          // the last one holds
        { "", std::nullopt },
        { "Xcursor.size:\t24\nXft.antialias:\t1\n", std::nullopt },
        { "Xft.dpi:\n", std::nullopt },
        { "Xft.dpi:\tlarge\n", std::nullopt },
        { "Xft.dpi:\t192px\n", std::nullopt },
        { "Xft.dpis:\t192\n", std::nullopt },
        { "MyXft.dpi:\t192\n", std::nullopt },
        { "!Xft.dpi:\t192\n", std::nullopt },                // a comment
        { "Xft.dpi\t192\n", std::nullopt },                  // no colon
        { "Xft.dpi:\t-192\n", -192.0 },                      // a number, left to the range to refuse
    };
    for (auto& c : cases)
        EXPECT_EQ (DesktopScale::xftDpiOfResources (c.resources), c.dpi) << c.resources;
}

// Xft.dpi / 96 where JUCE found no scale (1) and the dpi lies above 96 and at most 384;
// where JUCE found a scale (GNOME's), the window is never scaled again.
TEST (DesktopScale, ScaleToAddForXftDpi)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case { double found; std::optional<double> dpi; double scale; };
    const Case cases[] = {
        { 1.0, 192.0, 2.0 },  { 1.0, 144.0, 1.5 },  { 1.0, 120.0, 1.25 }, { 1.0, 97.0, 97.0 / 96.0 },
        { 1.0, 288.0, 3.0 },  { 1.0, 384.0, 4.0 },
        { 1.0, std::nullopt, 1.0 }, { 1.0, 96.0, 1.0 }, { 1.0, 72.0, 1.0 }, { 1.0, 0.0, 1.0 }, { 1.0, -192.0, 1.0 },
        { 1.0, 385.0, 1.0 }, { 1.0, 9600.0, 1.0 }, { 1.0, nan, 1.0 }, { 1.0, inf, 1.0 },
        { 2.0, 192.0, 1.0 },  { 2.0, 144.0, 1.0 },  { 1.5, 192.0, 1.0 },  { 3.0, std::nullopt, 1.0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (DesktopScale::scaleToAdd (c.found, c.dpi), c.scale) << "found " << c.found << ", dpi " << c.dpi.value_or (-1.0);
}

// The window (1050 x 580 at 1x) and its frame fit the work area at the desktop's scale, or
// at the largest scale (in thousandths) at which they do, never below 1; each side rounded
// up to whole pixels.
TEST (DesktopScale, TheLargestScaleAtWhichTheWindowFitsItsScreen)
{
    struct Case { const char* screen; double desktop; int areaWidth, areaHeight, frameWidth, frameHeight; double scale; };
    const Case cases[] = {
        { "4K at Xft.dpi 192", 2.0, 3840, 2160, 2, 37, 2.0 },
        { "4K at Xft.dpi 144", 1.5, 3840, 2160, 2, 25, 1.5 },
        { "1920 x 1080 at Xft.dpi 144", 1.5, 1920, 1080, 2, 25, 1.5 },
        { "1920 x 1080 at Xft.dpi 192, a tall title bar", 2.0, 1920, 1080, 2, 37, 1.798 },   // 1888 x 1043 and its frame
        { "1920 x 1080 at Xft.dpi 192, no window manager", 2.0, 1920, 1080, 0, 0, 1.828 },  // 1920 x 1061
        { "a panel of 40 below", 2.0, 1920, 1040, 2, 25, 1.75 },                              // 1838 x 1015 and its frame
        { "1280 x 720 at 2x", 2.0, 1280, 720, 2, 25, 1.198 },                                 // 1258 x 695 and its frame
        { "a screen too small even at 1x", 2.0, 1024, 600, 2, 25, 1.0 },
        { "1x on a screen too small", 1.0, 1024, 600, 2, 25, 1.0 },
    };
    for (auto& c : cases)
    {
        const auto scale = DesktopScale::fittingScale (c.desktop, 1050, 580, c.areaWidth, c.areaHeight, c.frameWidth, c.frameHeight);
        EXPECT_DOUBLE_EQ (scale, c.scale) << c.screen;
        if (scale > 1.0)
        {
            EXPECT_LE (std::ceil (1050 * scale) + c.frameWidth, c.areaWidth) << c.screen;
            EXPECT_LE (std::ceil (580 * scale) + c.frameHeight, c.areaHeight) << c.screen;
        }
    }
}
