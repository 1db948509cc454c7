#include "DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace DesktopScale
{
namespace
{
std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr (first, s.find_last_not_of (" \t\r") - first + 1);
}

// The whole text as one decimal number, read the same in every locale.
std::optional<double> numberIn (const std::string& text)
{
    double value = 0.0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars (text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<double> xftDpiOfResources (const std::string& resources)
{
    std::optional<double> dpi;
    size_t start = 0;
    while (start < resources.size())
    {
        auto end = resources.find ('\n', start);
        if (end == std::string::npos)
            end = resources.size();
        const auto line = resources.substr (start, end - start);
        start = end + 1;

        const auto colon = line.find (':');
        if (colon != std::string::npos && trimmed (line.substr (0, colon)) == "Xft.dpi")
            dpi = numberIn (trimmed (line.substr (colon + 1)));
    }
    return dpi;
}

double scaleToAdd (double foundScale, std::optional<double> xftDpi)
{
    // Taken: above 96 (96 is 1x; a smaller one would shrink the window below the size
    // its texts are made for) up to 384 (4x, the largest scale GNOME offers). Anything
    // else is a mistake in the desktop's settings and leaves the scale alone.
    constexpr double oneTimes = 96.0, largest = 384.0;
    const bool juceFoundOne = std::abs (foundScale - 1.0) > 1.0e-6;
    if (juceFoundOne || ! xftDpi.has_value() || ! (*xftDpi > oneTimes && *xftDpi <= largest))
        return 1.0;
    return *xftDpi / oneTimes;
}

double fittingScale (double desktopScale, int windowWidth, int windowHeight, int areaWidth, int areaHeight,
                     int frameWidth, int frameHeight)
{
    const auto fits = [&] (double scale)
    {
        return std::ceil (windowWidth * scale) + frameWidth <= areaWidth && std::ceil (windowHeight * scale) + frameHeight <= areaHeight;
    };
    if (desktopScale <= 1.0 || windowWidth <= 0 || windowHeight <= 0 || fits (desktopScale))
        return desktopScale;
    // The largest scale in thousandths at which both sides fit; rounding a side up may take
    // one more pixel, so a thousandth less where it does.
    auto scale = std::floor (std::min ((double) (areaWidth - frameWidth) / windowWidth,
                                       (double) (areaHeight - frameHeight) / windowHeight) * 1000.0) / 1000.0;
    while (scale > 1.0 && ! fits (scale))
        scale -= 0.001;
    return std::max (1.0, std::min (scale, desktopScale));
}
} // namespace DesktopScale
