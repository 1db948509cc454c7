/*
 * Draws a device picture and its hover and selection glows from the rectangles of the section
 * tables, all given as fractions of a reference window. map turns a table rectangle into drawing
 * coordinates relative to the device's pictureArea, and layoutItems and itemsIn split a section
 * into control rectangles. paintDevice draws the body, then each section through paintSection,
 * then the nameplate and any decor. paintGlow works the other way round: from a glow picture's
 * name it finds the table entry whose rectangle best matches the picture's proportions, then
 * outlines that section's controls inside the glow's own rectangle, so a glow and its drawn
 * control share one layout.
 */
#include "DevicePainting.h"
#include "Painting.h"
#include "widgets/Fonts.h"
#include "../Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DevicePainting
{
using DeviceSections::Area;
using DeviceSections::Look;
using DeviceSections::Section;
using Rect = juce::Rectangle<float>;

// A linear mapping: a's offset from frame's origin and a's size are scaled by target/frame.
// Example: frame {0.2, 0.7, 0.5, 0.2}, a 500x200 target at the origin and a = {0.3, 0.75, 0.1,
// 0.05} give {100, 50, 100, 50}.
juce::Rectangle<float> map (Area a, Area frame, Rect target)
{
    // A frame with no width or height would divide by zero, so an empty rectangle is returned and
    // nothing mapped through it gets drawn.
    if (frame.w <= 0 || frame.h <= 0)
        return {};
    return { target.getX() + (a.x - frame.x) / frame.w * target.getWidth(),
             target.getY() + (a.y - frame.y) / frame.h * target.getHeight(),
             a.w / frame.w * target.getWidth(), a.h / frame.h * target.getHeight() };
}

namespace
{
Rect centredSquare (Rect r, float fraction = 1.0f)
{
    auto d = juce::jmin (r.getWidth(), r.getHeight()) * fraction;
    return r.withSizeKeepingCentre (d, d);
}

// n cells in the grid of columns and rows that gives the largest square cells.
std::vector<Rect> grid (Rect area, int n)
{
    std::vector<Rect> cells;
    // No cells are returned for a non-positive count or an empty area.
    if (n <= 0 || area.isEmpty())
        return cells;
    int bestCols = 1;
    float bestSide = -1.0f;
    // Tries every column count. rows is the ceiling of n/cols, and the cell side is limited by
    // whichever of width or height runs out first. Example: 300x100 with n = 4 gives sides 25, 50,
    // 50 and 75, so the result is one row of four cells.
    for (int cols = 1; cols <= n; ++cols)
    {
        auto rows = (n + cols - 1) / cols;
        auto side = juce::jmin (area.getWidth() / (float) cols, area.getHeight() / (float) rows);
        // The 0.001 margin keeps the smaller column count when a larger one gives almost the same
        // side.
        if (side > bestSide + 0.001f)
        {
            bestSide = side;
            bestCols = cols;
        }
    }
    auto rows = (n + bestCols - 1) / bestCols;
    // Cells fill the whole area and need not be square, because callers fit their shapes inside
    // them. The last row may be only partly filled.
    auto cw = area.getWidth() / (float) bestCols, ch = area.getHeight() / (float) rows;
    for (int i = 0; i < n; ++i)
        cells.push_back ({ area.getX() + cw * (float) (i % bestCols), area.getY() + ch * (float) (i / bestCols), cw, ch });
    return cells;
}

// n equal-width, full-height columns side by side. A count of zero or less yields no cells.
std::vector<Rect> rowOf (Rect area, int n)
{
    std::vector<Rect> cells;
    for (int i = 0; i < n; ++i)
        cells.push_back ({ area.getX() + area.getWidth() * (float) i / (float) n, area.getY(), area.getWidth() / (float) n, area.getHeight() });
    return cells;
}

// First narrows a rectangle that is too wide, then shortens one that is too tall, both about the
// centre. A 100x40 cell with limits of 1.25 becomes 50x40.
Rect limitAspect (Rect r, float maxWidthOverHeight, float maxHeightOverWidth)
{
    if (r.getWidth() > r.getHeight() * maxWidthOverHeight)
        r = r.withSizeKeepingCentre (r.getHeight() * maxWidthOverHeight, r.getHeight());
    if (r.getHeight() > r.getWidth() * maxHeightOverWidth)
        r = r.withSizeKeepingCentre (r.getWidth(), r.getWidth() * maxHeightOverWidth);
    return r;
}
} // namespace

std::vector<Rect> layoutItems (const Section& s, Rect area)
{
    std::vector<Rect> items;
    // At least one item is laid out, even when the section's count is zero or negative.
    auto n = juce::jmax (1, s.items);
    // Single surfaces take the whole area and single round controls a centred square. Banks are
    // cut into grid cells or a row, then each cell is inset by a fraction of its size.
    switch (s.look)
    {
        case Look::keyboard:
        case Look::touchPad:
        case Look::xBand:
        case Look::arpeggiator:
            items.push_back (area);
            break;
        case Look::knob:
        case Look::joystick:
            items.push_back (centredSquare (area));
            break;
        case Look::knobs:
            for (auto& c : grid (area, n))
                items.push_back (centredSquare (c, 0.86f));
            break;
        case Look::pads:
            for (auto& c : grid (area, n))
                items.push_back (limitAspect (c.reduced (juce::jmin (c.getWidth(), c.getHeight()) * 0.09f), 1.25f, 1.25f));
            break;
        case Look::transport:
        case Look::buttons:
        case Look::pedals:
            for (auto& c : grid (area, n))
                items.push_back (limitAspect (c.reduced (juce::jmin (c.getWidth(), c.getHeight()) * 0.14f), 1.6f, 1.3f));
            break;
        case Look::touchStrips:
        case Look::wheels:
            for (auto& c : rowOf (area, n))
                items.push_back (c.reduced (c.getWidth() * 0.14f, 0.0f));
            break;
        case Look::faders:
            for (auto& c : rowOf (area, n))
                items.push_back (c.reduced (c.getWidth() * 0.08f, 0.0f));
            break;
    }
    return items;
}

bool isGroup (const Section& s)
{
    // A group is recognised by its first two glows sharing one component name, as the group
    // builders of the section tables produce. A hover/selected pair carries two different names,
    // and fewer than two glows is never a group.
    return s.glows.size() >= 2 && std::strcmp (s.glows[0].component, s.glows[1].component) == 0;
}

namespace
{
// How much of a group glow picture its control takes (width, height fractions).
struct Core
{
    // Glow picture name, compared with strcmp.
    const char* picture;
    float w, h;
    // When set, only w is used, as the fraction of the shorter side for a centred square, and h is
    // ignored.
    bool square;
};

// A picture missing from this list makes groupCore return the whole glow area.
const Core cores[] = {
    { "orvex_glow_xknob100", 0.6f, 0.6f, true },
    { "orvex_glow_knob100", 0.42f, 0.42f, true },
    { "orvex_glow_button100", 0.6f, 0.52f, false },
    { "orvex_glow_pad100", 0.7f, 0.7f, true },
    { "orvex_glow_pedal100", 0.5f, 0.45f, false },
    { "orvex_glow_pedal_middle100", 0.5f, 0.42f, false },
    { "orvex_glow_wheel100", 0.6f, 0.8f, false },
    { "haldor_glow_knob100", 0.5f, 0.5f, true },
    { "haldor_glow_button100", 0.46f, 0.46f, false },
    { "haldor_glow_pad100", 0.64f, 0.64f, true },
    { "haldor_glow_touchslider100", 0.45f, 0.8f, false },
};
} // namespace

// Looks the picture up by name. Square cores become a centred square, and other cores scale width
// and height separately. Example: a 40x30 glow area with a square entry of 0.6 gives an 18x18
// core.
Rect groupCore (const char* picture, Rect glowArea)
{
    for (auto& c : cores)
        if (std::strcmp (c.picture, picture) == 0)
        {
            if (c.square)
                return centredSquare (glowArea, c.w);
            return glowArea.withSizeKeepingCentre (glowArea.getWidth() * c.w, glowArea.getHeight() * c.h);
        }
    return glowArea;
}

std::vector<Rect> itemsIn (const DeviceSections::Device& d, const Section& s, Area frame, Rect target)
{
    // A group section has one control per glow, each the core of its mapped glow rectangle.
    if (isGroup (s))
    {
        std::vector<Rect> items;
        for (auto& glow : s.glows)
            items.push_back (groupCore (glow.picture, map (glow.area, frame, target)));
        return items;
    }
    auto area = s.hotSpotArea;
    // A hot-spot that starts above a keyboard's top edge and reaches past it is cut so that it
    // ends 0.003 of the window above the keys. Example: y 0.80 and h 0.05 with keys at 0.81 give h
    // 0.007.
    if (s.look != Look::keyboard)
        for (auto& k : d.sections)
            if (k.look == Look::keyboard && area.y < k.hotSpotArea.y && area.y + area.h > k.hotSpotArea.y)
                area.h = k.hotSpotArea.y - 0.003f - area.y;
    return layoutItems (s, map (area, frame, target));
}

// Draws into the central half of area. Most symbols build one path that is filled in colour at the
// end, while record and loop paint themselves and return early.
void symbol (juce::Graphics& g, Symbol s, Rect area, juce::Colour colour)
{
    auto r = centredSquare (area, 0.5f);
    juce::Path p;
    // A triangle filling t, pointing right or left.
    auto tri = [&p] (Rect t, bool right)
    {
        if (right)
            p.addTriangle (t.getX(), t.getY(), t.getRight(), t.getCentreY(), t.getX(), t.getBottom());
        else
            p.addTriangle (t.getRight(), t.getY(), t.getX(), t.getCentreY(), t.getRight(), t.getBottom());
    };
    switch (s)
    {
        // Two left-pointing triangles, one in each half of the square.
        case Symbol::rewind:
            tri (r.withWidth (r.getWidth() * 0.5f), false);
            tri (r.withTrimmedLeft (r.getWidth() * 0.5f), false);
            break;
        case Symbol::forward:
            tri (r.withWidth (r.getWidth() * 0.5f), true);
            tri (r.withTrimmedLeft (r.getWidth() * 0.5f), true);
            break;
        case Symbol::stop:
            p.addRectangle (r.reduced (r.getWidth() * 0.1f));
            break;
        case Symbol::play:
            tri (r.reduced (r.getWidth() * 0.08f, 0.0f), true);
            break;
        case Symbol::record:
            // Record ignores colour and uses a fixed colour of its own.
            g.setColour (juce::Colour (0xffe0322a));
            g.fillEllipse (r.reduced (r.getWidth() * 0.08f));
            return;
        // An open arc stroked in colour, with an arrowhead at the arc's starting angle of 0.4
        // radians. The head is filled in the colour still set from the stroke.
        case Symbol::loop:
        {
            juce::Path arc;
            auto c = r.reduced (r.getWidth() * 0.12f);
            arc.addCentredArc (c.getCentreX(), c.getCentreY(), c.getWidth() * 0.5f, c.getHeight() * 0.5f, 0.0f,
                               0.4f, juce::MathConstants<float>::twoPi - 0.2f, true);
            g.setColour (colour);
            // The stroke is at least 0.6 wide, so the arc stays visible at small sizes.
            g.strokePath (arc, juce::PathStrokeType (juce::jmax (0.6f, r.getWidth() * 0.14f)));
            auto tip = c.getCentre().getPointOnCircumference (c.getWidth() * 0.5f, 0.4f);
            juce::Path head;
            head.addTriangle (tip.x - r.getWidth() * 0.22f, tip.y - r.getWidth() * 0.05f,
                              tip.x + r.getWidth() * 0.18f, tip.y - r.getWidth() * 0.12f,
                              tip.x, tip.y + r.getWidth() * 0.22f);
            g.fillPath (head);
            return;
        }
    }
    g.setColour (colour);
    g.fillPath (p);
}

namespace
{
void socket (juce::Graphics& g, Rect r)
{
    // A round socket drawn in 90% of the shorter side: a disc, a gradient ring inset by 8%, and a
    // centre disc inset by 34%.
    auto d = centredSquare (r, 0.9f);
    g.setColour (juce::Colour (0xff0d0d0f));
    g.fillEllipse (d);
    juce::ColourGradient ring (juce::Colour (0xff8a8c92), d.getX(), d.getY(), juce::Colour (0xff3a3b3f), d.getRight(), d.getBottom(), false);
    g.setGradientFill (ring);
    g.drawEllipse (d.reduced (d.getWidth() * 0.08f), d.getWidth() * 0.12f);
    g.setColour (juce::Colours::black);
    g.fillEllipse (d.reduced (d.getWidth() * 0.34f));
}

// A vertical gradient fill, a faint rim and optional ribs, then a short accent bar centred just
// above the bottom edge.
void touchSurface (juce::Graphics& g, Rect r, juce::Colour accent, float corner, bool ribs)
{
    juce::ColourGradient shade (juce::Colour (0xff1b1c1f), r.getX(), r.getY(), juce::Colour (0xff0e0e10), r.getX(), r.getBottom(), false);
    g.setGradientFill (shade);
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, juce::jmax (0.5f, r.getWidth() * 0.02f));
    if (ribs)
    {
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        // Three lines each way at the quarters, inset by corner at both ends, which divide the
        // surface into 4x4 cells.
        for (int i = 1; i < 4; ++i)
        {
            // drawHorizontalLine and drawVerticalLine take an integer position, so the lines are
            // truncated to whole pixels.
            g.drawHorizontalLine ((int) (r.getY() + r.getHeight() * (float) i / 4.0f), r.getX() + corner, r.getRight() - corner);
            g.drawVerticalLine ((int) (r.getX() + r.getWidth() * (float) i / 4.0f), r.getY() + corner, r.getBottom() - corner);
        }
    }
    g.setColour (accent.withAlpha (0.5f));
    g.fillRect (r.getCentreX() - r.getWidth() * 0.08f, r.getBottom() - corner * 0.6f, r.getWidth() * 0.16f, juce::jmax (0.6f, corner * 0.25f));
}

void joystick (juce::Graphics& g, Rect r)
{
    // A base disc of 96% with an outline, then an offset shadow and a cap of 55% of the base.
    auto base = centredSquare (r, 0.96f);
    juce::ColourGradient b (juce::Colour (0xff2c2d31), base.getX(), base.getY(), juce::Colour (0xff0c0c0e), base.getRight(), base.getBottom(), false);
    g.setGradientFill (b);
    g.fillEllipse (base);
    g.setColour (juce::Colours::black);
    g.drawEllipse (base, juce::jmax (0.6f, base.getWidth() * 0.03f));
    auto cap = centredSquare (base, 0.55f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (cap.translated (cap.getWidth() * 0.06f, cap.getWidth() * 0.1f));
    // The gradient is radial, and its points are replaced so that the highlight sits up and to the
    // left of the cap's centre.
    juce::ColourGradient c (juce::Colour (0xff75777e), cap.getX(), cap.getY(), juce::Colour (0xff26272b), cap.getRight(), cap.getBottom(), true);
    c.point1 = cap.getCentre().translated (-cap.getWidth() * 0.2f, -cap.getWidth() * 0.2f);
    c.point2 = cap.getBottomRight();
    g.setGradientFill (c);
    g.fillEllipse (cap);
}

void bigKnob (juce::Graphics& g, Rect r, juce::Colour accent)
{
    auto d = centredSquare (r);
    // An accent ring of dots around the knob.
    auto c = d.getCentre();
    // Eleven dots at 27° steps from -135° to +135°. The first seven are in full accent and the
    // rest faint.
    auto radius = d.getWidth() * 0.48f;
    auto dot = juce::jmax (0.5f, d.getWidth() * 0.035f);
    for (int i = 0; i <= 10; ++i)
    {
        auto angle = juce::degreesToRadians (-135.0f + 27.0f * (float) i);
        auto p = c.getPointOnCircumference (radius, angle);
        g.setColour (i < 7 ? accent : accent.withAlpha (0.25f));
        g.fillEllipse (p.x - dot, p.y - dot, dot * 2, dot * 2);
    }
    // The knob itself is drawn inside the ring, inset by 12%.
    Painting::knob (g, d.reduced (d.getWidth() * 0.12f), 0.55f);
}

void smallButton (juce::Graphics& g, Rect r, juce::Colour tint)
{
    // Corners are 22% of the shorter side. The shadow is offset down by 8% of the height, and the
    // fill runs from a brighter to a darker version of tint.
    auto corner = juce::jmin (r.getWidth(), r.getHeight()) * 0.22f;
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (r.translated (0.0f, r.getHeight() * 0.08f), corner);
    juce::ColourGradient shade (tint.brighter (0.3f), r.getX(), r.getY(), tint.darker (0.45f), r.getX(), r.getBottom(), false);
    g.setGradientFill (shade);
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, juce::jmax (0.4f, r.getHeight() * 0.05f));
}
} // namespace

// area is the section's mapped hot-spot and items are the control rectangles from itemsIn or
// layoutItems, taken by value. unit scales insets and line widths.
void paintSection (juce::Graphics& g, const Section& s, Rect area, std::vector<Rect> items, const Style& style, float unit)
{
    const juce::Colour buttonTint (0xff3c3e43);
    switch (s.look)
    {
        case Look::keyboard:
        {
            // The key bed: a dark slot a little larger than the keys.
            auto bed = area.expanded (unit * 1.2f, unit * 0.8f);
            g.setColour (juce::Colour (0xff08080a));
            g.fillRoundedRectangle (bed, unit * 1.5f);
            // For keyboards, items and first carry the white-key count and the first-note value
            // from the tables.
            Painting::keys (g, area, s.items, s.first);
            // A thin felt strip across the back of the keys.
            g.setColour (style.accent.withAlpha (0.55f));
            // The strip lies along the top edge of the keys and is at least 0.6 high.
            g.fillRect (area.withHeight (juce::jmax (0.6f, unit * 0.7f)));
            break;
        }
        case Look::knobs:
        {
            int i = 0;
            for (auto& k : items)
                Painting::knob (g, k, 0.2f + 0.09f * (float) (i++ % 7));
            break;
        }
        case Look::knob:
            for (auto& k : items)
                bigKnob (g, k, style.accent);
            break;
        case Look::touchPad:
            for (auto& r : items)
                touchSurface (g, r.reduced (unit * 0.8f), style.accent, juce::jmin (r.getWidth(), r.getHeight()) * 0.1f, true);
            break;
        case Look::touchStrips:
        case Look::xBand:
            for (auto& r : items)
                touchSurface (g, r, style.accent, juce::jmin (r.getWidth(), r.getHeight()) * 0.35f, false);
            break;
        case Look::wheels:
            for (auto& r : items)
                Painting::wheel (g, r);
            break;
        case Look::joystick:
            for (auto& r : items)
                joystick (g, r);
            break;
        case Look::transport:
        {
            int i = 0;
            for (auto& r : items)
            {
                smallButton (g, r, buttonTint);
                // Symbols count on from the section's first value and wrap after the six Symbol
                // values. With first 3, three items show play, record and loop.
                symbol (g, (Symbol) ((s.first + i++) % 6), r, juce::Colour (0xffdadce0));
            }
            break;
        }
        case Look::buttons:
            for (auto& r : items)
            {
                smallButton (g, r, buttonTint);
                g.setColour (style.accent.withAlpha (0.8f));
                // An accent bar 40% of the width, placed 20% down from the button's top.
                g.fillRect (r.withSizeKeepingCentre (r.getWidth() * 0.4f, juce::jmax (0.5f, r.getHeight() * 0.1f))
                                .withY (r.getY() + r.getHeight() * 0.2f));
            }
            break;
        case Look::pads:
            for (auto& r : items)
            {
                Painting::pad (g, r, juce::Colour (0xff35363b));
                g.setColour (style.accent.withAlpha (0.35f));
                g.drawRoundedRectangle (r.reduced (r.getWidth() * 0.1f), r.getWidth() * 0.1f, juce::jmax (0.5f, r.getWidth() * 0.03f));
            }
            break;
        case Look::faders:
        {
            int i = 0;
            for (auto& r : items)
                Painting::fader (g, r, 0.25f + 0.08f * (float) (i++ % 6));
            break;
        }
        case Look::pedals:
            // Three items are drawn as buttons with a marked middle, and any other count as
            // sockets. The glow's round() test makes the same split.
            if (items.size() == 3)
            {
                // Octave down, sustain, octave up.
                for (auto& r : items)
                    smallButton (g, r, buttonTint);
                g.setColour (style.accent);
                auto mid = items[1];
                g.fillEllipse (mid.withSizeKeepingCentre (mid.getWidth() * 0.18f, mid.getWidth() * 0.18f));
            }
            else
            {
                for (auto& r : items)
                    socket (g, r);
            }
            break;
        case Look::arpeggiator:
            for (auto& r : items)
            {
                // Each button is inset by 8% of the item's height and carries the "ARP" label.
                auto b = r.reduced (r.getHeight() * 0.08f);
                smallButton (g, b, buttonTint);
                Painting::text (g, "ARP", b.reduced (b.getWidth() * 0.1f, b.getHeight() * 0.18f), juce::Colour (0xffdadce0));
            }
            break;
    }
}

namespace
{
// The model's name and a small display, in the widest free stretch of the
// control strip above the keys.
void nameplate (juce::Graphics& g, const DeviceSections::Device& d, Rect target, float unit, const Style& style)
{
    // When several keyboards exist the last one wins. Without any keyboard no nameplate is drawn.
    const Section* keyboard = nullptr;
    for (auto& s : d.sections)
        if (s.look == Look::keyboard)
            keyboard = &s;
    if (keyboard == nullptr)
        return;
    auto keys = keyboard->hotSpotArea;
    // The band runs from just below the picture's top to just above the keys, in window fractions.
    // Below 0.008 it is too thin to use.
    auto bandTop = d.pictureArea.y + 0.004f, bandBottom = keys.y - 0.004f;
    if (bandBottom - bandTop < 0.008f)
        return;

    // Occupied stretches of the band, then the widest gap between them.
    std::vector<std::pair<float, float>> used;
    // Each other section that overlaps the band vertically adds its horizontal span, padded by
    // 0.008 on each side. For a group the span is widened to cover every glow rectangle.
    for (auto& s : d.sections)
    {
        if (&s == keyboard)
            continue;
        auto a = s.hotSpotArea;
        for (auto& glow : s.glows)
            if (isGroup (s))
                a = { juce::jmin (a.x, glow.area.x), a.y, juce::jmax (a.x + a.w, glow.area.x + glow.area.w) - juce::jmin (a.x, glow.area.x), a.h };
        if (a.y < bandBottom && a.y + a.h > bandTop)
            used.push_back ({ a.x - 0.008f, a.x + a.w + 0.008f });
    }
    // Spans are sorted by their start, so the sweep below can find gaps in a single pass.
    std::sort (used.begin(), used.end());
    float gapStart = keys.x + 0.01f, bestStart = 0, bestWidth = 0;
    // gapStart is where the coverage so far ends, starting just inside the keys' left edge.
    // Example: keys from 0.2 and spans (0.25, 0.3) and (0.28, 0.4) give a best gap of 0.04, and
    // the coverage ends at 0.4.
    for (auto& u : used)
    {
        if (u.first - gapStart > bestWidth)
        {
            bestStart = gapStart;
            bestWidth = u.first - gapStart;
        }
        gapStart = juce::jmax (gapStart, u.second);
    }
    // The stretch after the last span, up to just inside the keys' right edge, is also a
    // candidate.
    auto end = keys.x + keys.w - 0.01f;
    if (end - gapStart > bestWidth)
    {
        bestStart = gapStart;
        bestWidth = end - gapStart;
    }
    // A gap under 0.025 of the window width gets no nameplate.
    if (bestWidth < 0.025f)
        return;

    auto gap = map ({ bestStart, bandTop, bestWidth, bandBottom - bandTop }, d.pictureArea, target);
    auto bandH = gap.getHeight();
    auto textH = juce::jmin (bandH * 0.42f, unit * 9.0f);
    // A display is added only when the gap is over four times as wide as it is high and the band
    // is taller than 10 units. It sits at the gap's right end, and the name uses the rest.
    if (gap.getWidth() > bandH * 4.0f && bandH > unit * 10.0f)
    {
        // A small dark display with a line of accent text.
        auto screenH = juce::jmin (bandH * 0.6f, unit * 12.0f);
        auto screenW = juce::jmin (gap.getWidth() * 0.4f, screenH * 3.4f);
        auto screen = gap.withTrimmedLeft (gap.getWidth() - screenW).withSizeKeepingCentre (screenW, screenH).reduced (unit * 1.0f, 0.0f);
        g.setColour (juce::Colour (0xff050607));
        g.fillRoundedRectangle (screen, unit * 1.2f);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.drawRoundedRectangle (screen, unit * 1.2f, unit * 0.4f);
        g.setFont (Fonts::font (screen.getHeight() * 0.42f));
        g.setColour (style.accent.withAlpha (0.9f));
        Painting::drawText (g, "PRESET 01", screen, juce::Justification::centred, false);
        // The name's area loses the screen's width plus a 3-unit margin.
        gap = gap.withTrimmedRight (screen.getWidth() + unit * 3.0f);
    }
    auto label = gap.withSizeKeepingCentre (gap.getWidth(), textH);
    g.setFont (Fonts::font (textH).withExtraKerningFactor (0.12f));
    g.setColour (juce::Colour (0xffc9ccd2));
    Painting::drawText (g, juce::String (d.name).toUpperCase(), label, juce::Justification::centredLeft, false);
}
} // namespace

void paintDevice (juce::Graphics& g, Rect target, const DeviceSections::Device& d, const Style& style, const Decor& decor)
{
    auto frame = d.pictureArea;
    auto unit = target.getWidth() / (frame.w * referenceWidth); // picture pixels per window pixel
    auto bodyArea = target.reduced (unit * 1.0f);
    // style.corner is a fraction of the body's shorter side.
    auto corner = juce::jmin (bodyArea.getWidth(), bodyArea.getHeight()) * style.corner;

    // The state is saved and clipped to target so nothing spills outside, then restored at the
    // end.
    g.saveState();
    g.reduceClipRegion (target.toNearestInt());

    // A soft shadow under the body, then the body lit from above.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (bodyArea.translated (0.0f, unit * 0.8f), corner);
    // The body gradient runs from bodyTop at the top, through body at 30%, to a darker body at the
    // bottom.
    juce::ColourGradient shade (style.bodyTop, bodyArea.getX(), bodyArea.getY(), style.body.darker (0.3f), bodyArea.getX(), bodyArea.getBottom(), false);
    shade.addColour (0.3, style.body);
    Painting::shadeRoundedRectangle (g, bodyArea, corner, shade);
    g.setColour (style.trim);
    g.drawRoundedRectangle (bodyArea.reduced (unit * 0.3f), corner, unit * 0.6f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // A faint highlight line under the top edge, between the corners.
    g.drawLine (bodyArea.getX() + corner, bodyArea.getY() + unit * 0.8f, bodyArea.getRight() - corner, bodyArea.getY() + unit * 0.8f, unit * 0.5f);

    // Sections paint in table order, so a later section draws over an earlier one.
    for (auto& s : d.sections)
        paintSection (g, s, map (s.hotSpotArea, frame, target), itemsIn (d, s, frame, target), style, unit);

    // The nameplate and decor come after the sections so they stay on top. The decor's mapping
    // lambda holds its own copies of frame and target.
    nameplate (g, d, target, unit, style);
    if (decor)
        decor (g, target, [frame, target] (Area a) { return map (a, frame, target); });
    g.restoreState();
}

namespace
{
struct Use
{
    // Pointers into the static table returned by all(). All three stay null when no entry matches.
    const DeviceSections::Device* device = nullptr;
    const Section* section = nullptr;
    const DeviceSections::Glow* glow = nullptr;
};

// The table entry whose rectangle matches the picture's proportions best.
Use findUse (const char* picture)
{
    Use best;
    // The picture's width/height ratio, or 1 when its nominal bounds are empty.
    auto nominal = Pictures::nominalBounds (picture);
    auto aspect = nominal.isEmpty() ? 1.0 : (double) nominal.getWidth() / nominal.getHeight();
    double bestError = 1e9;
    for (auto& d : DeviceSections::all())
        for (auto& s : d.sections)
            for (auto& glow : s.glows)
                if (std::strcmp (glow.picture, picture) == 0 && glow.area.w > 0 && glow.area.h > 0)
                {
                    // The glow rectangle's ratio in reference pixels, because table widths and
                    // heights are fractions of different lengths. The error is the absolute log
                    // ratio, so twice too wide counts the same as twice too tall.
                    auto a = (double) glow.area.w * referenceWidth / ((double) glow.area.h * referenceHeight);
                    auto error = std::abs (std::log (a / aspect));
                    // The strict comparison keeps the first of equally good entries.
                    if (error < bestError - 1e-9)
                    {
                        bestError = error;
                        best = { &d, &s, &glow };
                    }
                }
    return best;
}

bool round (const Section& s)
{
    // The sections whose glows are outlined as ellipses rather than rounded rectangles.
    return s.look == Look::knob || s.look == Look::knobs || s.look == Look::joystick
        || (s.look == Look::pedals && s.items != 3); // pedal sockets
}
} // namespace

void paintGlow (juce::Graphics& g, Rect target, const char* picture, juce::Colour accent)
{
    auto use = findUse (picture);
    // A picture found in no table gets a generic glow over the whole target.
    if (use.section == nullptr)
    {
        Painting::glow (g, target, accent);
        return;
    }
    auto& s = *use.section;
    auto unit = target.getWidth() / (use.glow->area.w * referenceWidth);

    std::vector<Rect> shapes;
    // In a group the glow holds one control, its core. Single-surface looks use the hot-spot
    // mapped relative to the glow rectangle, and the others use the full item layout relative to
    // the glow rectangle.
    if (isGroup (s))
        shapes.push_back (groupCore (picture, target));
    else if (s.look == Look::keyboard || s.look == Look::touchPad || s.look == Look::xBand || s.look == Look::faders)
        shapes.push_back (map (s.hotSpotArea, use.glow->area, target));
    else
        shapes = itemsIn (*use.device, s, use.glow->area, target);

    juce::Path outline;
    for (auto& r : shapes)
    {
        // Each shape is cut to just inside target, so the outer strokes are not clipped away on
        // that side.
        r = r.getIntersection (target.reduced (unit * 0.7f));
        if (round (s))
            outline.addEllipse (centredSquare (r));
        else
            outline.addRoundedRectangle (r, juce::jmin (r.getWidth(), r.getHeight()) * 0.18f);
    }

    g.saveState();
    g.reduceClipRegion (target.toNearestInt());
    // A soft halo of widening strokes, a faint fill and a bright rim.
    for (int i = 12; i >= 1; --i)
    {
        g.setColour (accent.withAlpha (0.045f));
        g.strokePath (outline, juce::PathStrokeType (unit * 0.55f * (float) i));
    }
    g.setColour (accent.withAlpha (0.2f));
    g.fillPath (outline);
    g.setColour (accent.withAlpha (0.95f));
    g.strokePath (outline, juce::PathStrokeType (juce::jmax (1.0f, unit * 1.2f)));
    g.restoreState();
}
} // namespace DevicePainting
