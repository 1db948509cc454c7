#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Painters of the MOTE pages' pictures that the MOTE and MOTE+ pages share.
namespace MotePagePainting
{
// An open section frame: a top line broken by the title with a wedge on each side
// pointing outward, two sides and a bottom edge with rounded lower corners; in the
// accent colour when on, in white when off. The title is titleFraction of the height.
void sectionFrame (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool on,
                   float titleFraction = 0.05f);

// A rounded rectangle outlined by a dashed line, transparent inside.
void dashedRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, float lineWidth,
                        float dash, float gap, juce::Colour colour);
} // namespace MotePagePainting
