#pragma once

// The scale an X desktop asks its programs to draw at, where it says it with the Xft.dpi
// X resource (KDE Plasma; a window manager set up through ~/.Xresources) rather than with
// GNOME's window scale, which JUCE reads itself. No X11 header here: Xlib's names clash
// with JUCE's.
#include <optional>
#include <string>

namespace DesktopScale
{
// The value of the Xft.dpi resource in the resource text xrdb leaves on the root window
// (RESOURCE_MANAGER: "Xft.dpi:\t192", one resource a line), as a number; nothing when no
// line names it or its value is not a number. The last such line holds, as in xrdb.
std::optional<double> xftDpiOfResources (const std::string& resources);

// The global scale to add to the one JUCE found for the main display (its scale, 1 where
// it found none): Xft.dpi / 96 where JUCE found none and the desktop's dpi lies in the
// range taken, otherwise 1 (leave the scale as it is).
double scaleToAdd (double foundScale, std::optional<double> xftDpi);

// The scale to draw a window of windowWidth x windowHeight (at 1x) at, so that the whole
// window with its frame (frameWidth, frameHeight: the frame's left and right, top and
// bottom together) lies in an area of the screen (all in the screen's pixels): the
// desktop's scale where the window fits at it, else the largest scale at which it fits,
// but never below 1 (a screen too small for the window at 1x keeps 1).
double fittingScale (double desktopScale, int windowWidth, int windowHeight, int areaWidth, int areaHeight,
                     int frameWidth, int frameHeight);
} // namespace DesktopScale
