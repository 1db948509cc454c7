#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a component can be seen in its window, and at what size, asked by what draws
// ahead of a paint.
namespace InSight
{
// Visible, as are all its parents, up to a window on the desktop. Unlike
// Component::isShowing() it does not ask whether the window is minimised, which on X
// is a round trip to the server each time.
bool shownInWindow (const juce::Component&);

// Shown in its window, and some part of it inside each parent (a page scrolled in its
// viewport shows only part of its controls).
bool inSightInItsWindow (const juce::Component&);

// How many pixels of its screen one unit of the component takes in its window: the
// physical pixel scale a paint of it there finds in its graphics context, which is what
// a picture drawn ahead for that paint must be sized by. In no window, the scale of its
// transforms.
float pixelsPerUnit (const juce::Component&);
} // namespace InSight
