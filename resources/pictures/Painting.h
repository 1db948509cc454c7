#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing kit shared by the picture painters: keyboards seen from above, in
// charcoal and graphite with soft shading.
namespace Painting
{
namespace Colours
{
inline const juce::Colour body { 0xff2a2b2e };
inline const juce::Colour bodyEdge { 0xff3c3e42 };
inline const juce::Colour panel { 0xff1c1d20 };
inline const juce::Colour label { 0xffb8bcc4 };
inline const juce::Colour plexaAccent { 0xffde7200 };
inline const juce::Colour moteAccent { 0xffee5712 };
inline const juce::Colour ksrAccent { 0xff00eaff };
inline const juce::Colour orvexAccent { 0xffff7300 };
} // namespace Colours

// A rounded rectangle filled with a top-to-bottom shade: `shade` runs straight
// down (any other gradient is filled as it is). A shade has one colour per row of
// pixels, so a large area is filled a row at a time in plain colours, which costs
// a fraction of a gradient fill and looks the same.
void shadeRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float corner, const juce::ColourGradient& shade);

// A rounded instrument body with a soft top light and a darker rim.
void body (juce::Graphics& g, juce::Rectangle<float> area, float cornerFraction = 0.04f);

// White and black keys in true proportion (black keys 0.6 of the white key width,
// 0.62 of its length), starting at the given note (0 = C).
void keys (juce::Graphics& g, juce::Rectangle<float> area, int numWhiteKeys, int firstNoteInOctave = 0);

// A shaded disc with a pointer at the given position (0..1 across a 300 degree sweep).
void knob (juce::Graphics& g, juce::Rectangle<float> area, float position = 0.3f);

// A slot with a cap at the given position (0 bottom .. 1 top).
void fader (juce::Graphics& g, juce::Rectangle<float> area, float position = 0.6f);

// A rounded square pad.
void pad (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour tint = juce::Colour (0xff3a3b40));

// A small rounded button.
void button (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour tint = juce::Colour (0xff45474c));

// A wheel seen from above (pitch or modulation).
void wheel (juce::Graphics& g, juce::Rectangle<float> area);

// Text in the embedded font, fitted into the area.
// Graphics::drawText and drawFittedText for pictures: the same layout, the glyphs
// filled as outlines. Pictures are drawn on several threads at once, and JUCE's
// glyph cache, which Graphics' own text goes through, makes every thread wait
// while one of them makes a glyph it has not drawn at that size before.
void drawText (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area, juce::Justification j,
               bool useEllipsesIfTooBig = true);
void drawFittedText (juce::Graphics& g, const juce::String& s, juce::Rectangle<int> area, juce::Justification j,
                     int maximumLines, float minimumHorizontalScale = 0.0f);

void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area,
           juce::Colour colour = Colours::label, juce::Justification j = juce::Justification::centred);

// The outline of a section frame: a rounded rectangle on r whose top edge lies at
// `top` and leaves a gap from gapLeft to gapRight for the title. The path starts at
// the gap's left end and runs round anticlockwise to its right end; with roundTop
// false the two top corners are square.
juce::Path titledOutline (juce::Rectangle<float> r, float top, float radius, float gapLeft, float gapRight,
                          bool roundTop = true);

// A glow in a section's shape: the accent colour, bright at the rim, soft inside.
void glow (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float cornerFraction = 0.08f);
} // namespace Painting
