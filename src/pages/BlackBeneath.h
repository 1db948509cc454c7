#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A translucent black cover (a read-only page's veil) darkens what lies under it, and
// black under black stays black: it needs to blend only where something under it put
// a pixel that may not be black. The window fills itself black, the page and the
// viewports that hold it paint nothing of their own, and each says so here, so a
// cover can tell what under it is black.
namespace BlackBeneath
{
// The component paints nothing of its own (its children may).
void markPaintsNothing (juce::Component&);
// The component paints every pixel of itself opaque black (its children may paint over it).
void markFillsBlack (juce::Component&);

// The parts of `c`'s bounds, without overlaps, in its own coordinates, where what is painted under it
// in its window may not be opaque black: the areas of the siblings under it, and of
// its ancestors' siblings under them, down to an ancestor that fills itself black
// (a picture counts only where its drawing has pixels). Its whole bounds when
// something under it may paint anywhere: an ancestor on the way that is not marked,
// a sibling turned by a transform or painting outside its bounds, or no ancestor
// that fills black.
// Only the part `within` is looked at (the area a paint is clipped to).
juce::RectangleList<int> notBlackUnder (const juce::Component& c, juce::Rectangle<int> within);
} // namespace BlackBeneath
