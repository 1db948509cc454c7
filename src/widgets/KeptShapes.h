#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The shapes that label skins draw behind and around a label's text (an ellipse and
// its ring, a rounded rectangle and its outline) cost JUCE two edge tables built and
// walked at every paint. When the text keeps clear of the outline, a shape and its
// outline are painted once for their size and colours into a picture of the label's
// size, kept, and copied at each paint. A bounded number are kept: the pictures drawn
// longest ago go first.
namespace KeptShapes
{
struct Shape
{
    enum Kind
    {
        ellipse,   // `area`'s ellipse
        rounded    // `area` with corners of `corner`
    };

    Kind kind = ellipse;
    juce::Rectangle<float> area;
    float corner = 0.0f, thickness = 1.0f;
    juce::Colour fill, outline;   // the outline `thickness` wide, centred on the shape's edge
    int width = 0, height = 0;    // the label's size: the picture's

    bool operator== (const Shape&) const;
};

// The shape filled, then its outline stroked, straight onto `g` as JUCE draws them; a
// colour with no alpha changes no pixel and is not drawn.
void fillDirectly (juce::Graphics& g, const Shape& shape);
void outlineDirectly (juce::Graphics& g, const Shape& shape);

// Draws the shape and its outline at the origin of `g`: from the kept picture when `g`
// maps one unit to one pixel (the picture kept now when it is not yet), else straight.
void draw (juce::Graphics& g, const Shape& shape);

// The model switch: lets go of the kept pictures of every shape but these, and gives
// the jobs (any thread) that paint the ones not kept yet.
std::vector<std::function<void()>> keepOnly (const std::vector<Shape>& shown);

// How many shapes are kept, and their pictures' bytes (tests, memory); whether this one is.
size_t keptCount();
size_t keptBytes();
bool isKept (const Shape&);
} // namespace KeptShapes
