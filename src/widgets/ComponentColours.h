#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>

namespace jux
{
// Sets a component's colours as Component::setColour does, under the same property
// names, and tells the component once (colourChanged) if any of them changed.
//
// Component::setColour names a colour by building its property name and looking it
// up in JUCE's global string pool, under the pool's lock, every time; and it tells
// the component after every colour (a combo box builds a new text label each time).
// A page sets a few thousand colours while it is built, so here each name is made
// once and kept.
void setColours (juce::Component&, std::initializer_list<std::pair<int, juce::Colour>> colours);

inline void setColour (juce::Component& c, int colourId, juce::Colour colour)
{
    setColours (c, { { colourId, colour } });
}

// The colour Component::findColour gives, found without naming it anew when the
// component holds it itself.
juce::Colour findColour (const juce::Component&, int colourId);
} // namespace jux
