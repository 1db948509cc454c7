#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Every picture the program shows is drawn by our own code. A picture has a
// name and a nominal pixel size (its aspect ratio, and the size code that asks
// for it gets); it is drawn on first use and kept.
namespace Pictures
{
using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float> area)>;

struct Entry
{
    const char* name;
    int width;
    int height;
    Painter paint;
};

bool contains (const juce::String& name);
juce::StringArray allNames();

// The nominal size; empty for an unknown name.
juce::Rectangle<int> nominalBounds (const juce::String& name);

// The picture, drawn once and cached. Pictures whose longest side exceeds
// maxDrawnSide are drawn smaller with the same aspect ratio (they are always
// stretched to their bounds when shown). An unknown name gives a null image.
juce::Image get (const juce::String& name);
inline constexpr int maxDrawnSide = 2400;

// Draws the picture straight into an area, at that area's resolution.
void draw (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area);

// Drops every cached image (tests; the language switch).
void clearCache();
} // namespace Pictures
