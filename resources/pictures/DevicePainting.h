#pragma once

#include "DeviceSections.h"
#include "Painting.h"

#include <functional>
#include <vector>

// Draws the device pictures and their section glows from the section tables,
// so that every control lies under its hot-spot and every glow over its control.
namespace DevicePainting
{
// The window size the rectangles of the tables are drawn for: line widths and
// glow radii are chosen so that they look right at this size.
inline constexpr float referenceWidth = 1050.0f;
inline constexpr float referenceHeight = 580.0f;

// Maps a window-relative rectangle into a picture drawn into `target` whose
// own window-relative rectangle is `frame`.
juce::Rectangle<float> map (DeviceSections::Area a, DeviceSections::Area frame, juce::Rectangle<float> target);

// The controls of a section within the section's own rectangle (already mapped):
// knobs, pads, buttons, strips laid out in a grid or row that fits the rectangle.
std::vector<juce::Rectangle<float>> layoutItems (const DeviceSections::Section& s, juce::Rectangle<float> area);

// True when the section's glows are an image group with one picture per control.
bool isGroup (const DeviceSections::Section& s);

// The control inside one group glow picture: the picture's central part of this size.
juce::Rectangle<float> groupCore (const char* picture, juce::Rectangle<float> glowArea);

// The controls of a section of a device in window-relative terms, mapped into
// `frame` / `target`. Controls above the keys stop short of them where the
// section's hot-spot reaches over the keys.
std::vector<juce::Rectangle<float>> itemsIn (const DeviceSections::Device& d, const DeviceSections::Section& s,
                                            DeviceSections::Area frame, juce::Rectangle<float> target);

struct Style
{
    juce::Colour accent;
    juce::Colour body { 0xff2a2b2e };
    juce::Colour bodyTop { 0xff3a3c40 };
    juce::Colour trim { 0xff17181a };
    float corner = 0.06f; // of the body's shorter side
    bool miniKeys = false;
};

// Extra drawing on top of the body and sections (name plate, display, speaker...).
// `mapArea` maps a window-relative rectangle into the picture.
using Decor = std::function<void (juce::Graphics&, juce::Rectangle<float> picture,
                                  std::function<juce::Rectangle<float> (DeviceSections::Area)> mapArea)>;

// The whole device picture: body, every section, then the decor.
void paintDevice (juce::Graphics& g, juce::Rectangle<float> target, const DeviceSections::Device& d,
                  const Style& style, const Decor& decor = {});

// One section's controls (used by paintDevice, and by painters of their own).
void paintSection (juce::Graphics& g, const DeviceSections::Section& s, juce::Rectangle<float> area,
                   std::vector<juce::Rectangle<float>> items, const Style& style, float unit);

// The glow picture of this name, in the shape of its section, drawn from the
// first table entry that uses it.
void paintGlow (juce::Graphics& g, juce::Rectangle<float> target, const char* picture, juce::Colour accent);

// Transport symbols, in the order the tables count them.
enum class Symbol { rewind, forward, stop, play, record, loop };
void symbol (juce::Graphics& g, Symbol s, juce::Rectangle<float> area, juce::Colour colour);
} // namespace DevicePainting
