/*
 * Shared painting helpers for the picture catalogue: shaded rounded boxes, device bodies, keys,
 * knobs, faders, pads, wheels, text and open titled frames, and glows. Each helper sizes its parts
 * from the area it is given and sets its own colour or gradient, which stays set on the Graphics
 * afterwards. The text helpers draw glyphs as filled outline paths using the Graphics' current
 * font and fill, so callers set these first.
 */
#include "Painting.h"
#include "widgets/Fonts.h"

#include <cmath>

namespace Painting
{
// A vertical linear gradient is painted as solid rows, one physical pixel high. Each row is
// clipped to the rounded box. Any other gradient, or an unusable scale or height, falls back to a
// plain gradient fill.
void shadeRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float corner, const juce::ColourGradient& shade)
{
    const auto top = shade.point1.y, height = shade.point2.y - shade.point1.y;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Radial gradients, gradients whose two points differ in x, near-zero heights, a non-positive
    // scale and empty areas all take the plain path.
    if (shade.isRadial || std::abs (shade.point1.x - shade.point2.x) > 0.001f || std::abs (height) < 0.001f
        || scale <= 0.0f || area.isEmpty())
    {
        g.setGradientFill (shade);
        g.fillRoundedRectangle (area, corner);
        return;
    }

    juce::Path box;
    box.addRoundedRectangle (area, corner);
    // Saving the state keeps the clip from leaking past this function.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (box);

    // Whole rows of pixels, a little wider than the box: its outline, as the clip,
    // alone gives the edges their softness.
    const float row = 1.0f / scale;
    // The rows reach two rows beyond the box on each side, so only the clip outline shapes the
    // edges.
    const auto across = area.expanded (2.0f * row, 0.0f);
    // The start is snapped down to the physical pixel grid. At scale 2 and y = 10.3, this gives
    // floor(20.6) / 2 = 10.0.
    for (float y = std::floor (area.getY() * scale) / scale; y < area.getBottom(); y += row)
    {
        // Each row takes the gradient's colour at its centre, as a proportion of the gradient's
        // height. A row centred at top + height/2 gets the colour at 0.5.
        g.setColour (shade.getColourAtPosition ((double) ((y + 0.5f * row - top) / height)));
        g.fillRect (juce::Rectangle<float> (across.getX(), y, across.getWidth(), row));
    }
}

// Corners are cornerFraction of the shorter side. The fill shades down from the edge colour to a
// darkened body colour, then a dark rim and a faint highlight line are added.
void body (juce::Graphics& g, juce::Rectangle<float> area, float cornerFraction)
{
    auto corner = juce::jmin (area.getWidth(), area.getHeight()) * cornerFraction;
    juce::ColourGradient shade (Colours::bodyEdge, area.getX(), area.getY(),
                                Colours::body.darker (0.35f), area.getX(), area.getBottom(), false);
    shadeRoundedRectangle (g, area, corner, shade);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area.reduced (0.5f), corner, juce::jmax (1.0f, area.getHeight() * 0.006f));
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    // The highlight runs half a corner below the top, between the two corners.
    g.drawHorizontalLine ((int) (area.getY() + corner * 0.5f), area.getX() + corner, area.getRight() - corner);
}

void keys (juce::Graphics& g, juce::Rectangle<float> area, int numWhiteKeys, int firstNoteInOctave)
{
    // A count of zero or less draws nothing, which also avoids dividing by zero below.
    if (numWhiteKeys <= 0)
        return;
    static const int whiteNotes[] = { 0, 2, 4, 5, 7, 9, 11 };
    int whiteIndex = 0;
    // A first note that is not a white note leaves the start at index 0, the C.
    for (int i = 0; i < 7; ++i)
        if (whiteNotes[i] == firstNoteInOctave)
            whiteIndex = i;

    auto keyW = area.getWidth() / (float) numWhiteKeys;
    auto gap = juce::jmax (0.5f, keyW * 0.06f);

    g.setColour (juce::Colour (0xff101012));
    g.fillRect (area);
    // The keys of a colour share one shade from their top to their bottom, so
    // each colour is one path filled once.
    juce::Path white;
    // Each white key is inset by half the gap on each side, so dark lines of the background show
    // between keys.
    for (int k = 0; k < numWhiteKeys; ++k)
        white.addRoundedRectangle (juce::Rectangle<float> (area.getX() + (float) k * keyW + gap * 0.5f, area.getY(),
                                                           keyW - gap, area.getHeight()),
                                   keyW * 0.08f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xfff4f4f2), area.getY(), juce::Colour (0xffd6d6d2),
                                                       area.getBottom()));
    g.fillPath (white);

    auto blackW = keyW * 0.6f, blackH = area.getHeight() * 0.62f;
    juce::Path black;
    // A black key sits over the boundary after white key k, except after E and B. Starting on C
    // with 7 white keys, black keys follow C, D, F, G and A: five in all.
    for (int k = 0; k < numWhiteKeys - 1; ++k)
    {
        auto note = whiteNotes[(whiteIndex + k) % 7];
        if (note == 4 || note == 11) // no black key after E and B
            continue;
        black.addRoundedRectangle (juce::Rectangle<float> (area.getX() + (float) (k + 1) * keyW - blackW * 0.5f,
                                                           area.getY(), blackW, blackH),
                                   blackW * 0.12f);
    }
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff3a3a3e), area.getY(), juce::Colour (0xff0c0c0e),
                                                       area.getY() + blackH));
    g.fillPath (black);
}

// The pointer angle maps position, clamped to 0..1, onto -150 to +150 degrees. Position 0.5 gives
// 0, which JUCE's getPointOnCircumference places straight up.
void knob (juce::Graphics& g, juce::Rectangle<float> area, float position)
{
    auto d = juce::jmin (area.getWidth(), area.getHeight());
    auto disc = area.withSizeKeepingCentre (d, d).reduced (d * 0.05f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The shadow is the disc shifted right and down by 2% and 4% of the size.
    g.fillEllipse (disc.translated (d * 0.02f, d * 0.04f));
    juce::ColourGradient shade (juce::Colour (0xff5a5c62), disc.getX(), disc.getY(),
                                juce::Colour (0xff1e1f22), disc.getRight(), disc.getBottom(), false);
    g.setGradientFill (shade);
    g.fillEllipse (disc);
    g.setColour (juce::Colour (0xff121214));
    g.drawEllipse (disc, juce::jmax (1.0f, d * 0.03f));
    auto angle = juce::degreesToRadians (-150.0f + 300.0f * juce::jlimit (0.0f, 1.0f, position));
    auto c = disc.getCentre();
    auto r = disc.getWidth() * 0.5f;
    juce::Line<float> pointer (c.getPointOnCircumference (r * 0.25f, angle), c.getPointOnCircumference (r * 0.85f, angle));
    g.setColour (juce::Colour (0xffe8e8e8));
    g.drawLine (pointer, juce::jmax (1.0f, d * 0.06f));
}

void fader (juce::Graphics& g, juce::Rectangle<float> area, float position)
{
    auto slot = area.withSizeKeepingCentre (juce::jmax (1.0f, area.getWidth() * 0.14f), area.getHeight() * 0.92f);
    g.setColour (juce::Colour (0xff0b0b0c));
    g.fillRoundedRectangle (slot, slot.getWidth() * 0.5f);
    auto capH = area.getHeight() * 0.16f;
    // The cap's top runs from the slot's bottom minus the cap height at 0 to the slot's top at 1.
    // For a 100-high area, the slot spans 4 to 96 and the cap is 16 high. Position 0 gives y = 80,
    // and position 1 gives y = 4.
    auto y = slot.getBottom() - capH - (slot.getHeight() - capH) * juce::jlimit (0.0f, 1.0f, position);
    juce::Rectangle<float> cap (area.getX() + area.getWidth() * 0.12f, y, area.getWidth() * 0.76f, capH);
    juce::ColourGradient shade (juce::Colour (0xff6a6c72), cap.getX(), cap.getY(),
                                juce::Colour (0xff2a2b2f), cap.getX(), cap.getBottom(), false);
    g.setGradientFill (shade);
    g.fillRoundedRectangle (cap, capH * 0.2f);
    g.setColour (juce::Colour (0xffdddddd));
    g.drawHorizontalLine ((int) cap.getCentreY(), cap.getX() + cap.getWidth() * 0.15f, cap.getRight() - cap.getWidth() * 0.15f);
}

// Corner radius and rim width both follow the inset width. The rim is at least 1.
void pad (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour tint)
{
    auto r = area.reduced (juce::jmin (area.getWidth(), area.getHeight()) * 0.04f);
    juce::ColourGradient shade (tint.brighter (0.25f), r.getX(), r.getY(), tint.darker (0.4f), r.getX(), r.getBottom(), false);
    g.setGradientFill (shade);
    g.fillRoundedRectangle (r, r.getWidth() * 0.12f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (r, r.getWidth() * 0.12f, juce::jmax (1.0f, r.getWidth() * 0.02f));
}

void button (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour tint)
{
    // A button is drawn exactly like a pad.
    pad (g, area, tint);
}

void wheel (juce::Graphics& g, juce::Rectangle<float> area)
{
    auto slot = area.reduced (area.getWidth() * 0.12f, area.getHeight() * 0.04f);
    g.setColour (juce::Colour (0xff0b0b0c));
    g.fillRoundedRectangle (slot, slot.getWidth() * 0.3f);
    auto w = slot.reduced (slot.getWidth() * 0.12f, slot.getHeight() * 0.03f);
    // Both gradient ends share one dark colour, and the stop added below brightens the middle.
    juce::ColourGradient shade (juce::Colour (0xff1a1b1e), w.getX(), w.getY(), juce::Colour (0xff1a1b1e), w.getX(), w.getBottom(), false);
    shade.addColour (0.5, juce::Colour (0xff55575d));
    g.setGradientFill (shade);
    g.fillRoundedRectangle (w, w.getWidth() * 0.25f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // Nine ridges, at each tenth of the wheel's height.
    for (int i = 1; i < 10; ++i)
        g.drawHorizontalLine ((int) (w.getY() + w.getHeight() * i / 10.0f), w.getX(), w.getRight());
}

namespace
{
// The glyphs are turned into one path and filled with the Graphics' current colour or gradient.
void fillGlyphs (juce::Graphics& g, const juce::GlyphArrangement& glyphs)
{
    juce::Path outlines;
    glyphs.createPath (outlines);
    g.fillPath (outlines);
}
} // namespace

void drawText (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area, juce::Justification j,
               bool useEllipsesIfTooBig)
{
    // Empty text, or an area wholly outside the clip, returns without laying out any glyphs.
    if (s.isEmpty() || ! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    juce::GlyphArrangement glyphs;
    // The line is laid out at the origin and cut to the area's width, with an ellipsis if asked.
    // It is then moved into place by justification.
    glyphs.addCurtailedLineOfText (g.getCurrentFont(), s, 0.0f, 0.0f, area.getWidth(), useEllipsesIfTooBig);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), j);
    fillGlyphs (g, glyphs);
}

void drawFittedText (juce::Graphics& g, const juce::String& s, juce::Rectangle<int> area, juce::Justification j,
                     int maximumLines, float minimumHorizontalScale)
{
    // Empty text, an empty area or an area outside the clip draws nothing.
    if (s.isEmpty() || area.isEmpty() || ! g.clipRegionIntersects (area))
        return;
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (g.getCurrentFont(), s, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), j, maximumLines, minimumHorizontalScale);
    fillGlyphs (g, glyphs);
}

void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area, juce::Colour colour, juce::Justification j)
{
    g.setColour (colour);
    // The font is 80% of the area's height. One line may be squeezed to half its width before it
    // is cut.
    g.setFont (Fonts::font (area.getHeight() * 0.8f));
    drawFittedText (g, s, area.toNearestInt(), j, 1, 0.5f);
}

// An open outline of a rectangle with a gap in its top edge. It starts at gapLeft and runs left
// along the top, down the left side, along the bottom and up the right side, ending at gapRight.
// The path is not closed, so the gap stays unstroked. roundTop rounds the top corners as well as
// the bottom ones.
juce::Path titledOutline (juce::Rectangle<float> r, float top, float radius, float gapLeft, float gapRight, bool roundTop)
{
    juce::Path frame;
    frame.startNewSubPath (gapLeft, top);
    if (roundTop)
    {
        frame.lineTo (r.getX() + radius, top);
        frame.quadraticTo (r.getX(), top, r.getX(), top + radius);
    }
    else
    {
        frame.lineTo (r.getX(), top);
    }
    frame.lineTo (r.getX(), r.getBottom() - radius);
    frame.quadraticTo (r.getX(), r.getBottom(), r.getX() + radius, r.getBottom());
    frame.lineTo (r.getRight() - radius, r.getBottom());
    frame.quadraticTo (r.getRight(), r.getBottom(), r.getRight(), r.getBottom() - radius);
    if (roundTop)
    {
        frame.lineTo (r.getRight(), top + radius);
        frame.quadraticTo (r.getRight(), top, r.getRight() - radius, top);
    }
    else
    {
        frame.lineTo (r.getRight(), top);
    }
    frame.lineTo (gapRight, top);
    return frame;
}

// The glow is a translucent fill at 0.22 alpha with a strong rim at 0.95. The rim is 5% of the
// shorter side, at least 1.5, and inset by half its width so the stroke stays inside the area.
void glow (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float cornerFraction)
{
    auto corner = juce::jmin (area.getWidth(), area.getHeight()) * cornerFraction;
    auto rim = juce::jmax (1.5f, juce::jmin (area.getWidth(), area.getHeight()) * 0.05f);
    g.setColour (accent.withAlpha (0.22f));
    g.fillRoundedRectangle (area, corner);
    g.setColour (accent.withAlpha (0.95f));
    g.drawRoundedRectangle (area.reduced (rim * 0.5f), corner, rim);
}
} // namespace Painting
