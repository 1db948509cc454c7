/*
 * Paints the skins' controls (rotary knobs with dashed rings, buttons, toggles, labels, text
 * editors, popup menu rows, combo boxes and title bars) and keeps costly results for later paints.
 * Laid-out label text is kept in each label's properties, sometimes as a picture. Knob ring
 * outlines and knob pictures are kept in one locked singleton. Label shapes go through KeptShapes.
 * paintingsAhead walks the shown tree once, lets go of what is no longer shown, and returns jobs
 * that paint the missing knob and shape pictures on any thread, plus one job that lays out label
 * text. A knob painted later first looks for its picture and, on a miss, waits for those jobs with
 * DrawnAhead::finish before painting it itself.
 */
#include "LookAndFeels.h"
#include "ComponentColours.h"

#include "widgets/Fonts.h"
#include "DrawnAhead.h"
#include "OpaqueCopy.h"
#include "widgets/InSight.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using juce::Colour;
using juce::PathStrokeType;

//==============================================================================
namespace
{
// A label's text laid out in its text area, kept with the label (in its
// properties) and made again only when the text, the font or the area changes.
struct LabelTextLayout final : public juce::ReferenceCountedObject
{
    // The inputs the layout was made from. isFor compares all of them with the current ones, so a
    // layout is reused only when none has changed.
    juce::String text;
    juce::Font font;
    juce::Rectangle<int> area;
    juce::Justification justification { 0 };
    int lines = 0;
    float minimumHorizontalScale = 0.0f;
    // Filled only by layOut; it stays empty while laidOut is false.
    juce::GlyphArrangement glyphs;

    bool isFor (const juce::String& t, const juce::Font& f, juce::Rectangle<int> a, juce::Justification j, int n,
                float s) const
    {
        // The cheap comparisons come first, so a changed area or justification returns before any
        // string or font comparison runs.
        return area == a && justification == j && lines == n && minimumHorizontalScale == s && text == t && font == f;
    }

    // newLayout leaves this false so that arranging the glyphs happens later: in
    // drawFittedLabelText or labelTextReach on the message thread, or in the job that
    // labelTextsFor returns.
    bool laidOut = false;

    // As Graphics::drawFittedText lays it out.
    void layOut()
    {
        // addFittedText adds to the arrangement rather than replacing it, so the other callers
        // check laidOut before calling this.
        laidOut = true;
        glyphs.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                              (float) area.getHeight(), justification, lines, minimumHorizontalScale);
    }

    // The text drawn in `colour` into a picture placed at `pictureAt` in the label, kept
    // when copying it costs less than drawing its glyphs one by one (each glyph costs
    // JUCE a cache look-up and an edge table walked; a copied pixel far less). Glyphs
    // land on the picture as they would on the window: the picture lies on whole
    // pixels of the label, and is copied only where one unit is one pixel.
    juce::Image picture;
    // The picture's top-left in label coordinates, where drawFittedLabelText copies it with
    // drawImageAt.
    juce::Point<int> pictureAt;
    // The colour the glyphs were drawn in. A paint in any other colour draws the glyphs instead of
    // copying.
    juce::Colour pictureColour;

    void keepPicture (juce::Colour colour, juce::Rectangle<int> labelBounds)
    {
        // The picture is kept only when width × height × 27 + 4000 is below 7000 per drawn glyph.
        // For example, a 40 × 16 box costs 640 × 27 + 4000 = 21280: three glyphs (21000) keep
        // nothing, four (28000) keep the picture.
        constexpr int perGlyph = 7000, perPixel = 27, perCopy = 4000;   // instructions, as measured
        int drawnGlyphs = 0;
        // Whitespace glyphs draw no ink, so they are left out of the count.
        for (auto& glyph : glyphs)
            drawnGlyphs += glyph.isWhitespace() ? 0 : 1;
        // Ink may reach a little beyond a glyph's box; the window clips to the label.
        const auto box = glyphs.getBoundingBox (0, -1, true).getSmallestIntegerContainer().expanded (2)
                             .getIntersection (labelBounds);
        // An empty box, such as text lying wholly outside the label, keeps no picture.
        if (box.isEmpty() || box.getWidth() * box.getHeight() * perPixel + perCopy >= drawnGlyphs * perGlyph)
            return;
        // Cleared to transparent, so a copy blends only the glyphs' own pixels over what lies
        // beneath.
        juce::Image drawn (juce::Image::ARGB, box.getWidth(), box.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (drawn);
            // The box's top-left lands on the picture's origin, while the glyphs keep their label
            // coordinates.
            g.setOrigin (-box.getPosition());
            g.setColour (colour);
            g.setFont (font);
            glyphs.draw (g);
        }
        // Assigned only once drawing is done. A layout without a valid picture is drawn glyph by
        // glyph.
        picture = drawn;
        pictureAt = box.getPosition();
        pictureColour = colour;
    }
};

const juce::Identifier& textLayoutProperty()
{
    // A function-local static, so the identifier is made on first use and not during static
    // initialisation.
    static const juce::Identifier id ("tonmesaTextLayout");
    return id;
}

// The label's kept layout, when it is for this text, font and area.
LabelTextLayout* keptLayout (juce::Label& label, const juce::Font& font, juce::Rectangle<int> area, int lines)
{
    // Null when the label has no such property or the property holds some other kind of object;
    // the dynamic_cast filters out the latter.
    auto* layout = dynamic_cast<LabelTextLayout*> (label.getProperties()[textLayoutProperty()].getObject());
    if (layout != nullptr
        && layout->isFor (label.getText(), font, area, label.getJustificationType(), lines, label.getMinimumHorizontalScale()))
        return layout;
    return nullptr;
}

// The labels that keep a layout (message thread), so that a model switch finds the
// layouts of the labels it hid without looking through every page.
std::vector<juce::Component::SafePointer<juce::Label>>& labelsKeepingLayouts()
{
    // Can hold null SafePointers to labels deleted since; releaseHiddenLabelTexts drops those.
    static std::vector<juce::Component::SafePointer<juce::Label>> labels;
    return labels;
}

// A layout, not yet laid out, kept with the label in place of its earlier one.
juce::ReferenceCountedObjectPtr<LabelTextLayout> newLayout (juce::Label& label, const juce::Font& font,
                                                            juce::Rectangle<int> area, int lines)
{
    // A label is listed only when it has no layout property yet, so giving it a new layout never
    // adds a second entry.
    if (! label.getProperties().contains (textLayoutProperty()))
        labelsKeepingLayouts().emplace_back (&label);
    // The label's property holds a reference too, so the layout lives as long as either the
    // property or the returned pointer does.
    juce::ReferenceCountedObjectPtr<LabelTextLayout> made (new LabelTextLayout());
    made->text = label.getText();
    made->font = font;
    made->area = area;
    made->justification = label.getJustificationType();
    made->lines = lines;
    made->minimumHorizontalScale = label.getMinimumHorizontalScale();
    // Setting the property releases whatever layout the label held before.
    label.getProperties().set (textLayoutProperty(), juce::var (made.get()));
    return made;
}

// Where and in what font the skins draw a label's text, and in how many lines at most.
struct LabelTextPlace
{
    juce::Font font;
    juce::Rectangle<int> area;
    int lines;
};

LabelTextPlace labelTextPlace (juce::LookAndFeel& lf, juce::Label& label)
{
    const auto font = lf.getLabelFont (label);
    // The text area is the label's bounds less the skin's border.
    const auto area = lf.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // The number of lines that fit is the area's height over the font's height, truncated, and at
    // least one. For example, a 40-high area with a 15-high font gives 2 lines.
    return { font, area, juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())) };
}

// Draws the label's text as Graphics::drawFittedText draws it, from the kept layout.
void drawFittedLabelText (juce::Graphics& g, juce::Label& label, const juce::Font& font, juce::Rectangle<int> area,
                          int lines, juce::Colour colour)
{
    // What Graphics::drawFittedText skips.
    if (label.getText().isEmpty() || area.isEmpty() || ! g.getInternalContext().clipRegionIntersects (area))
        return;

    // The kept layout is used only when every input matches; otherwise a new one replaces it in
    // the label's properties.
    auto* layout = keptLayout (label, font, area, lines);
    if (layout == nullptr)
        layout = newLayout (label, font, area, lines).get(); // the label holds it
    if (! layout->laidOut)
        layout->layOut();
    // The picture was drawn at scale 1 in pictureColour, so it is copied only for that colour at
    // one pixel per unit. Any other case draws the kept glyphs in g's current colour and font,
    // which drawLabelText set just before.
    if (layout->picture.isValid() && layout->pictureColour == colour
        && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        g.drawImageAt (layout->picture, layout->pictureAt.x, layout->pictureAt.y);
    else
        layout->glyphs.draw (g);
}
} // namespace

// Returns the outline colour it leaves set on g, so that the caller can stroke an outline in it.
// The text is drawn only while the label is not being edited; being edited and disabled returns
// nothing.
std::optional<juce::Colour> drawLabelText (juce::LookAndFeel& lf, juce::Graphics& g, juce::Label& label,
                                           std::optional<juce::Colour> outlineOverride)
{
    if (! label.isBeingEdited())
    {
        // A disabled label's text and outline are drawn at half alpha.
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto place = labelTextPlace (lf, label);

        const auto colour = jux::findColour (label, juce::Label::textColourId).withMultipliedAlpha (alpha);
        g.setColour (colour);
        g.setFont (place.font);
        drawFittedLabelText (g, label, place.font, place.area, place.lines, colour);

        // An override replaces the label's outline colour outright, dimming included.
        const auto outline = outlineOverride ? *outlineOverride
                                             : jux::findColour (label, juce::Label::outlineColourId).withMultipliedAlpha (alpha);
        g.setColour (outline);
        return outline;
    }
    if (label.isEnabled())
    {
        // While editing, the outline is not dimmed, since only an enabled label reaches this
        // branch.
        const auto outline = outlineOverride ? *outlineOverride : jux::findColour (label, juce::Label::outlineColourId);
        g.setColour (outline);
        return outline;
    }
    // Being edited and disabled: g's colour is left as it was.
    return {};
}

namespace
{
// The colours drawShapedLabel gives a label's shape and its outline: the outline's
// is the one drawLabelText leaves, the background's when it leaves none.
void colourShape (juce::Label& label, KeptShapes::Shape& shape, std::optional<juce::Colour> outlineOverride = {})
{
    // The outline is chosen exactly as drawLabelText chooses it, so the kept picture's outline
    // matches the one a direct paint strokes. Where drawLabelText returns nothing (edited and
    // disabled), the outline takes the fill colour.
    shape.fill = jux::findColour (label, juce::Label::backgroundColourId);
    const auto own = jux::findColour (label, juce::Label::outlineColourId);
    if (! label.isBeingEdited())
        shape.outline = outlineOverride ? *outlineOverride : own.withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f);
    else if (label.isEnabled())
        shape.outline = outlineOverride ? *outlineOverride : own;
    else
        shape.outline = shape.fill;
}

// Where the label's text, as drawLabelText draws it, may touch pixels: its glyphs'
// boxes, grown for antialiasing and for ink beyond a glyph's box. Nothing when no
// text is drawn. The text is laid out now if it is not yet (drawLabelText draws that
// layout).
std::optional<juce::Rectangle<float>> labelTextReach (juce::LookAndFeel& lf, juce::Label& label)
{
    // No text is drawn while editing or for empty text, the same cases in which drawLabelText and
    // drawFittedLabelText draw nothing.
    if (label.isBeingEdited() || label.getText().isEmpty())
        return std::nullopt;
    const auto place = labelTextPlace (lf, label);
    // drawFittedLabelText also draws nothing in an empty area.
    if (place.area.isEmpty())
        return std::nullopt;
    auto* layout = keptLayout (label, place.font, place.area, place.lines);
    if (layout == nullptr)
        layout = newLayout (label, place.font, place.area, place.lines).get(); // the label holds it
    if (! layout->laidOut)
        layout->layOut();
    // The box of every glyph, whitespace included, grown by 2 units on each side.
    return layout->glyphs.getBoundingBox (0, -1, true).expanded (2.0f);
}

// Whether a point lies inside a rounded rectangle.
bool insideRounded (juce::Point<float> p, juce::Rectangle<float> r, float corner)
{
    // A point outside the bounding rectangle is outside the rounded one too.
    if (! r.contains (p))
        return false;
    // Clamped so that the inner rectangle below never has a negative size.
    corner = juce::jmin (corner, r.getWidth() / 2.0f, r.getHeight() / 2.0f);
    // The inner rectangle holds the centres of the corner arcs, and a point lies inside exactly
    // when its nearest point on that rectangle is within `corner`. For example, r = (0, 0, 20, 20)
    // with corner 5 gives inner (5, 5, 10, 10); p = (1, 1) is about 5.66 from (5, 5), so it is
    // outside.
    const auto inner = r.reduced (corner);
    const auto nearest = juce::Point<float> (juce::jlimit (inner.getX(), inner.getRight(), p.x),
                                             juce::jlimit (inner.getY(), inner.getBottom(), p.y));
    return p.getDistanceFrom (nearest) <= corner;
}

// Whether every pixel the label's text may touch lies well inside the shape's outline,
// so that the outline drawn before the text or after it gives the same pixels. The
// text is laid out now if it is not yet (drawLabelText draws that layout).
bool textKeepsClearOfOutline (juce::LookAndFeel& lf, juce::Label& label, const KeptShapes::Shape& shape)
{
    // A transparent outline paints nothing, so the drawing order cannot matter.
    if (shape.outline.isTransparent())
        return true;
    const auto reach = labelTextReach (lf, label);
    if (! reach)
        return true;   // no text drawn
    const auto text = *reach;
    // The outline's inner edge, less a pixel for its antialiasing.
    const auto inside = shape.area.reduced (shape.thickness / 2.0f + 1.0f);
    // A shape too small to have an inside cannot keep any text clear of its outline.
    if (inside.isEmpty())
        return false;
    // Only the text box's four corners are tested: both shapes are convex, so a box whose corners
    // lie inside lies wholly inside.
    const juce::Point<float> corners[] = { text.getTopLeft(), text.getTopRight(), text.getBottomLeft(), text.getBottomRight() };
    for (auto c : corners)
    {
        if (shape.kind == KeptShapes::Shape::rounded)
        {
            // The inner edge's corner shrinks by the same amount as the rectangle, but never below
            // zero.
            if (! insideRounded (c, inside, juce::jmax (0.0f, shape.corner - shape.thickness / 2.0f - 1.0f)))
                return false;
            continue;
        }
        // The corner is scaled to the ellipse's semi-axes, and it lies outside when dx² + dy²
        // exceeds 1. For example, an inside ellipse 40 × 20 centred at (20, 10) with corner (35,
        // 15) gives dx = 0.75 and dy = 0.5; the sum is 0.8125, so the corner is inside.
        const float dx = (c.x - inside.getCentreX()) / (inside.getWidth() / 2.0f);
        const float dy = (c.y - inside.getCentreY()) / (inside.getHeight() / 2.0f);
        if (dx * dx + dy * dy > 1.0f)
            return false;
    }
    return true;
}
} // namespace

bool labelTextKeepsWithin (juce::LookAndFeel& lf, juce::Label& label, juce::Rectangle<float> area)
{
    const auto reach = labelTextReach (lf, label);
    // True when no text is drawn, or when the text's grown glyph box lies wholly within `area`.
    return ! reach || area.contains (*reach);
}

namespace
{
//==============================================================================
// Rotary sliders

// A length r / c in double precision, rounded to float.
float over (float r, double c) { return (float) ((double) r / c); }

RotaryRingStyle dotted (float r, float dashFactor, float gapFactor, float thicknessFactor, Colour colour)
{
    // Dash, gap and thickness all scale with the radius. Rounded caps draw each very short dash as
    // a round dot. remainderFirst is false.
    return { dashFactor * r, gapFactor * r, thicknessFactor * r, PathStrokeType::curved, PathStrokeType::rounded, colour, false };
}

RotaryRingStyle segmented (float r, double dashDivisor, double gapDivisor, float thicknessFactor, Colour colour)
{
    // Dash and gap are the radius over the divisors, taken in double precision through over. For
    // example, r = 30 with divisors 1.435 and 5.915 gives dashes about 20.9 long and gaps about
    // 5.07.
    return { over (r, dashDivisor), over (r, gapDivisor), thicknessFactor * r, PathStrokeType::mitered,
             PathStrokeType::square, colour, false };
}

Colour accentOrRedOrange (bool redOrange)
{
    return Colour (redOrange ? Accent::redOrange : Accent::orange);
}

//==============================================================================
// Buttons

// A rounded rectangle whose corners are square where an edge is connected.
juce::Path connectedRoundedRectangle (juce::Button& button, juce::Rectangle<float> bounds, float corner)
{
    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
    juce::Path path;
    // A corner stays rounded only when neither edge meeting at it is connected. For example, a
    // button connected on its left keeps only its top-right and bottom-right corners rounded.
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner, corner,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return path;
}

bool isConnectedOnAnyEdge (juce::Button& button)
{
    return button.isConnectedOnLeft() || button.isConnectedOnRight() || button.isConnectedOnTop()
           || button.isConnectedOnBottom();
}

void drawRoundedButton (juce::Graphics& g, juce::Button& button, Colour fill, Colour outline, Colour connectedOutline)
{
    // Inset by half a pixel, so that a 1-wide outline centred on the edge covers whole pixels.
    // jmax keeps a zero-sized button from getting a negative size.
    const auto bounds = juce::Rectangle<float> (0.5f, 0.5f, (float) juce::jmax (button.getWidth() - 1, 0),
                                                (float) juce::jmax (button.getHeight() - 1, 0));
    constexpr float corner = 6.0f;

    // A shape in a colour with no alpha changes no pixel: it is not drawn.
    if (! isConnectedOnAnyEdge (button))
    {
        g.setColour (fill);
        if (! fill.isTransparent())
            g.fillRoundedRectangle (bounds, corner);
        g.setColour (outline);
        if (! outline.isTransparent())
            g.drawRoundedRectangle (bounds, corner, 1.0f);
        return;
    }

    // A connected button is drawn as a path and stroked in connectedOutline, not in outline.
    auto path = connectedRoundedRectangle (button, bounds, corner);
    g.setColour (fill);
    if (! fill.isTransparent())
        g.fillPath (path);
    g.setColour (connectedOutline);
    if (! connectedOutline.isTransparent())
        g.strokePath (path, PathStrokeType (1.0f));
}

// The shaded button of the number and KSR skins: a lozenge whose corner follows its size.
void drawShadedButton (juce::Graphics& g, juce::Button& button, const Colour& backgroundColour, bool highlighted, bool down)
{
    // Focus multiplies saturation by 1.3, otherwise by 0.9. Alpha is multiplied by 0.9 when
    // enabled and by 0.5 when disabled.
    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                    .withMultipliedAlpha (button.isEnabled() ? 0.9f : 0.5f);
    // Being pressed contrasts more than hover, and it wins when both hold.
    if (down)
        base = base.contrasting (0.2f);
    else if (highlighted)
        base = base.contrasting (0.1f);

    // One unit less than the size, because the shape starts at 0.5.
    const float w = (float) button.getWidth() - 1.0f;
    const float h = (float) button.getHeight() - 1.0f;
    if (w <= 0 || h <= 0)
        return;

    // The corner is 45% of the shorter side, at most 15. For example, a 100 × 30 button gives w =
    // 99, h = 29, corner 13.05 and t = 1.305.
    const float corner = juce::jmin (15.0f, 0.45f * juce::jmin (w, h));
    const float t = 0.1f * corner;
    // Inset by half of t on each side, so the shape is t narrower and t shorter than the
    // half-pixel box.
    auto path = connectedRoundedRectangle (button, { 0.5f + t / 2, 0.5f + t / 2, w - t, h - t }, corner);
    g.setColour (base);
    g.fillPath (path);
}

//==============================================================================
// Toggle buttons and tick boxes

void drawToggle (juce::LookAndFeel& lf, juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down,
                 float maxFontSize)
{
    // The font is three quarters of the height, capped by the skin's maximum, and the tick box is
    // 1.1 times the font. For example, a 20-high button with a cap of 16 gives font 15, tick 16.5,
    // and a box top at 0.95 × 3.5 = 3.325.
    const float fontSize = juce::jmin (0.75f * (float) button.getHeight(), maxFontSize);
    const float tick = 1.1f * fontSize;

    lf.drawTickBox (g, button, 4.0f, 0.95f * ((float) button.getHeight() - tick), tick, tick, button.getToggleState(),
                    button.isEnabled(), highlighted, down);

    g.setColour (jux::findColour (button, juce::ToggleButton::textColourId));
    g.setFont (juce::Font (fontSize));
    // setOpacity halves the alpha of the text colour set just above.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The text starts 10 units right of the rounded tick width and keeps 2 units clear of the
    // right edge; it may wrap to 10 lines.
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tick) + 10).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

// The white ring with a small tick; the box is always 13 x 13.
void drawRingTickBox (juce::LookAndFeel_V4& lf, juce::Graphics& g, juce::Component& component, float x, float y,
                      bool ticked, Colour ringColour, Colour tickColour)
{
    g.setColour (ringColour);
    // The ring ignores any box size, and it is offset one unit from (x, y).
    g.drawEllipse (x + 1.0f, y + 1.0f, 13.0f, 13.0f, 1.8f);

    if (ticked)
    {
        auto tick = lf.getTickShape (0.75f);
        g.setColour (tickColour);
        // The tick is fitted into a 7 × 5 area inside the ring, without keeping its proportions
        // (the false argument).
        g.fillPath (tick, tick.getTransformToScaleToFit ({ x + 4.0f, y + 5.0f, 7.0f, 5.0f }, false));
    }
}

//==============================================================================
// Labels and text editors

// A label's background shape, its text, then the shape's outline. When the text keeps
// clear of the outline, the order does not change a pixel: the shape and its outline
// are copied together from their kept picture before the text.
void drawShapedLabel (juce::LookAndFeel& lf, juce::Graphics& g, juce::Label& label, const KeptShapes::Shape& shape,
                      std::optional<juce::Colour> outlineOverride = {})
{
    // Checking the text lays it out first, and drawLabelText then reuses that layout. Only this
    // branch copies the kept picture.
    if (textKeepsClearOfOutline (lf, label, shape))
    {
        KeptShapes::draw (g, shape);
        drawLabelText (lf, g, label, outlineOverride);
        return;
    }
    // Fill, then text, then outline: here the outline lands over any text that reaches it.
    KeptShapes::fillDirectly (g, shape);
    drawLabelText (lf, g, label, outlineOverride);
    KeptShapes::outlineDirectly (g, shape);
}

KeptShapes::Shape roundedShape (juce::Label& label, float corner)
{
    // The whole label as a rounded rectangle with an outline 1 wide. The colours are left empty
    // for colourShape.
    return { KeptShapes::Shape::rounded, label.getLocalBounds().toFloat(), corner, 1.0f, {}, {},
             label.getWidth(), label.getHeight() };
}

KeptShapes::Shape ellipseShape (juce::Label& label, juce::Rectangle<float> ellipse)
{
    return { KeptShapes::Shape::ellipse, ellipse, 0.0f, 1.0f, {}, {}, label.getWidth(), label.getHeight() };
}

juce::Rectangle<float> labelEllipse (juce::Label& label)
{
    // Inset one unit on each side, so that the 1-wide outline, centred on this edge, stays within
    // the label.
    return { 1.0f, 1.0f, (float) label.getWidth() - 2.0f, (float) label.getHeight() - 2.0f };
}

std::vector<KeptShapes::Shape> coloured (juce::Label& label, KeptShapes::Shape shape)
{
    // Returns a one-element vector, so one expression serves both drawLabel, which takes element
    // 0, and labelShapes.
    colourShape (label, shape);
    return { shape };
}

void drawRoundedLabel (juce::LookAndFeel& lf, juce::Graphics& g, juce::Label& label, float corner)
{
    drawShapedLabel (lf, g, label, coloured (label, roundedShape (label, corner))[0]);
}

void drawEllipseLabel (juce::LookAndFeel& lf, juce::Graphics& g, juce::Label& label)
{
    drawShapedLabel (lf, g, label, coloured (label, ellipseShape (label, labelEllipse (label)))[0]);
}

void fillEditorBackground (juce::Graphics& g, juce::TextEditor& editor, float corner)
{
    g.setColour (jux::findColour (editor, juce::TextEditor::backgroundColourId));
    // The background fills the editor's whole bounds, with the corner each skin passes in.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) editor.getWidth(), (float) editor.getHeight(), corner);
}

void drawEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    const float ew = (float) editor.getWidth(), eh = (float) editor.getHeight();
    // The corner follows the width. For example, a 190-wide editor gets corners of 20.
    const float corner = ew / 9.5f;

    // A focused, editable editor gets the focused outline colour and a 4-wide bevel in a shadow
    // dimmed to 75%. Otherwise it gets the plain outline colour and a 3-wide bevel at full shadow.
    // In both cases the bevel is 2 pixels taller than the given height.
    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (jux::findColour (editor, juce::TextEditor::focusedOutlineColourId));
        g.drawRoundedRectangle (0.0f, 0.0f, ew, eh, corner, 1.0f);
        g.setOpacity (1.0f);
        const auto shadow = jux::findColour (editor, juce::TextEditor::shadowColourId).withMultipliedAlpha (0.75f);
        juce::LookAndFeel_V2::drawBevel (g, 0, 0, width, height + 2, 4, shadow, shadow);
    }
    else
    {
        g.setColour (jux::findColour (editor, juce::TextEditor::outlineColourId));
        g.drawRoundedRectangle (0.0f, 0.0f, ew, eh, corner, 1.0f);
        g.setOpacity (1.0f);
        const auto shadow = jux::findColour (editor, juce::TextEditor::shadowColourId);
        juce::LookAndFeel_V2::drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
    }
}

bool editorOutlineHidden (juce::TextEditor& editor)
{
    // Editors inside an alert window, and disabled editors, draw no outline.
    return dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr || ! editor.isEnabled();
}

//==============================================================================
// Popup menus

enum class Separator { single, red, triple };

struct RowColours
{
    // Empty means the row is not filled, and whatever lies beneath shows through.
    std::optional<Colour> fill;   // nothing: no fill
    Colour text;
};

struct RowStyle
{
    // Set for the column skins, whose rows are filled edge to edge.
    bool wholeArea = false;         // no 1-pixel inset
    bool keepSideInset = true;      // the reference's horizontal inset
    bool fixedFontHeights = false;  // text 15, shortcut 13.5 in the context's current font
    Separator separator = Separator::single;
};

// The framework's row drawing with the differences of each skin. `colours`
// receives whether the row is drawn highlighted (highlighted and active) and the
// reference text colour.
void drawMenuRow (juce::LookAndFeel_V4& lf, juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                  bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                  const juce::String& shortcutKeyText, const juce::Drawable* icon, const Colour* textColour,
                  const RowStyle& style, const std::function<RowColours (bool highlighted, Colour referenceText)>& colours)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // The line sits at the row's middle, 5 units in from each side. For example, an 11-high
        // row skips round(5.5 − 0.5) = 5 rows, then takes a 1-high line.
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
        const auto line = r.removeFromTop (1);

        if (style.separator == Separator::red)
        {
            // The red style draws the line in opaque red and nothing else.
            g.setColour (Colour (0xFFFF0000));
            g.fillRect (line);
            return;
        }

        // Alpha 0x4C of the menu's text colour. The triple style fills the same line three times,
        // so the translucent colour builds up where the fills overlap.
        g.setColour (lf.findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x4C));
        for (int i = 0; i < (style.separator == Separator::triple ? 3 : 1); ++i)
            g.fillRect (line);
        return;
    }

    // The item's own text colour wins over the menu's. An inactive item's colour is halved in
    // alpha before the skin's callback sees it.
    const auto baseText = textColour != nullptr ? *textColour : lf.findColour (juce::PopupMenu::textColourId);
    const auto referenceText = baseText.withMultipliedAlpha (isActive ? 1.0f : 0.5f);
    // The callback is told highlighted only for active rows, so an inactive row is never drawn
    // highlighted.
    const auto rowColours = colours (isHighlighted && isActive, referenceText);

    auto r = style.wholeArea ? area : area.reduced (1);
    if (rowColours.fill)
    {
        g.setColour (*rowColours.fill);
        g.fillRect (r);
    }
    // The text colour stays set for the tick, the arrow and both texts below.
    g.setColour (rowColours.text);

    if (style.keepSideInset)
        r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = lf.getPopupMenuFont();
    // The font height is capped at the row's height over 1.3. For example, a 20-high area caps it
    // near 15.4.
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    if (style.fixedFontHeights)
        g.setFont (15.0f);
    else
        g.setFont (font);

    // The icon column is as wide as the capped height even with no icon or tick, so the text of
    // every row lines up.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();

    // An icon is followed by a further gap of half the height; a tick is not.
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        auto tick = lf.getTickShape (1.0f);
        // The tick is fitted into the icon column, a fifth narrower on each side, keeping its
        // proportions.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5, 0), true));
    }

    if (hasSubMenu)
    {
        // The arrow is sized from the menu font's ascent, not from the capped font, and its width
        // is taken off the right of the row.
        const auto arrowH = 0.6f * lf.getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto halfH = (float) r.getCentreY();

        juce::Path path;
        path.startNewSubPath (x, halfH - arrowH * 0.5f);
        path.lineTo (x + arrowH * 0.6f, halfH);
        path.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (path, PathStrokeType (2.0f));
    }

    // Keeps 3 units between the text and the arrow or the right edge.
    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        if (style.fixedFontHeights)
        {
            g.setFont (13.5f);
        }
        else
        {
            auto f2 = font;
            f2.setHeight (f2.getHeight() * 0.75f);
            f2.setHorizontalScale (0.95f);
            g.setFont (f2);
        }
        // Right-aligned in the same area the text used.
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

// The dark column of the page skins: every row filled, the highlighted one darker.
RowStyle columnStyle()
{
    RowStyle s;
    // Together with keepSideInset off, the fill and the text reach the row's full width.
    s.wholeArea = true;
    s.keepSideInset = false;
    return s;
}

//==============================================================================
// Combo boxes

enum class ArrowPlacement { bottomAnchored, centred, byWidth };

void drawBox (juce::Graphics& g, int width, int height, juce::ComboBox& box, Colour frame, ArrowPlacement placement,
              Colour arrowColour)
{
    const float w = (float) width, h = (float) height;

    // The background is filled with a corner of 1, then the frame is stroked 2.3 wide with a
    // corner of 3.4, inset half a unit.
    g.setColour (jux::findColour (box, juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 1.0f);

    g.setColour (frame);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 3.4f, 2.3f);

    // The arrow's three points: its left end, its tip, and its right end.
    int x1 = 0, y1 = 0, xa = 0, ya = 0, x3 = 0, y3 = 0;
    switch (placement)
    {
        case ArrowPlacement::bottomAnchored:
            // For example, a 120 × 30 box gives the points (107, 13), (111, 19) and (115, 13).
            x1 = width - 13; y1 = height - 17; xa = width - 9; ya = height - 11; x3 = width - 5; y3 = height - 17;
            break;
        case ArrowPlacement::centred:
        {
            // A 6-high arrow centred vertically; for a 30-high box its top is at 12.
            const int top = (height - 6) / 2;
            x1 = width - 18; y1 = top; xa = width - 14; ya = top + 6; x3 = width - 10; y3 = top;
            break;
        }
        case ArrowPlacement::byWidth:
        {
            // A box exactly 300 pixels wide takes the narrow boxes' place.
            const int lift = width <= 300 ? 15 : (width <= 330 ? 18 : 21);
            x1 = width - 18; y1 = height - lift; xa = width - 14; ya = height - lift + 6; x3 = width - 10; y3 = height - lift;
            break;
        }
    }

    juce::Path arrow;
    arrow.addTriangle ((float) x1, (float) y1, (float) xa, (float) ya, (float) x3, (float) y3);
    g.setColour (arrowColour);
    // Stroked, then filled, so the arrow is slightly larger than its bare triangle.
    g.strokePath (arrow, PathStrokeType (1.0f, PathStrokeType::mitered, PathStrokeType::butt));
    g.fillPath (arrow);
}

juce::Font comboBoxFont()
{
    // The combo box skins all share this 19-high font from Fonts.
    return Fonts::font (19.0f);
}

//==============================================================================
// Title bar

void drawTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX, int titleSpaceW,
                   const juce::Image* icon, bool drawTitleTextOnLeft)
{
    // Nothing is drawn for a zero width or height.
    if (w * h == 0)
        return;

    g.setColour (Colour (0xFF6D6D6D));
    g.fillAll();

    // The font is three quarters of the bar's height.
    const juce::Font font (0.75f * (float) h);
    g.setFont (font);

    int textW = (int) std::ceil (font.getStringWidthFloat (window.getName()));
    int iconW = 0, iconH = 0;
    if (icon != nullptr && icon->isValid())
    {
        iconH = (int) font.getHeight();
        // The icon is scaled to the font's height, keeping its aspect ratio, plus 4 for a gap;
        // jmax avoids division by zero. For example, a 32 × 32 icon in a 20-high bar gives font
        // 15, iconH 15 and iconW 19.
        iconW = icon->getWidth() * iconH / juce::jmax (1, icon->getHeight()) + 4;
    }

    // The icon and text together are clamped to the title space.
    textW = juce::jmin (titleSpaceW, textW + iconW);
    // Centred in the whole bar, but never left of the title space, and pulled back left when it
    // would run past the title space's end.
    int textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (icon != nullptr && icon->isValid())
    {
        // The icon of an inactive window is drawn at 60% opacity.
        g.setOpacity (window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    // Setting white here also ends the icon's reduced opacity.
    g.setColour (juce::Colours::white);
    g.drawText (window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}
} // namespace

//==============================================================================
namespace
{
// The knob's ring, dashed and stroked, is the costly part of painting a knob and
// depends only on its geometry and value: a page shows many knobs of one size
// and value, and repaints a knob (hover, focus) without a change. The outlines
// are kept for the last few geometries and filled as they are.
struct RingKey
{
    // Every input that shapes the ring's outlines, pixel scale included. Colour is left out, since
    // the outlines are filled in any colour.
    float cx, cy, r, start, end, angle, dash, gap, thickness, scale;
    int joint, cap;

    // Compared through std::tie, so the floats must be exactly equal to match.
    auto tied() const { return std::tie (cx, cy, r, start, end, angle, dash, gap, thickness, scale, joint, cap); }
    bool operator== (const RingKey& other) const { return tied() == other.tied(); }
};

struct RingOutlines
{
    // value is the arc from the start angle to the knob's angle; remainder is the arc from the end
    // angle back to it.
    juce::Path value, remainder;
};

struct KnobKey
{
    // Everything that changes a knob's pixels. x and y are in the slider's own coordinates, so
    // identical knobs anywhere on a page share one key.
    int x, y, width, height;
    float angle, start, end, dash, gap, thickness, scale;
    int joint, cap;
    juce::uint32 colour;
    bool remainderFirst, enabled;

    auto tied() const
    {
        return std::tie (x, y, width, height, angle, start, end, dash, gap, thickness, scale, joint, cap, colour,
                         remainderFirst, enabled);
    }
    bool operator== (const KnobKey& other) const { return tied() == other.tied(); }
};

// A knob's picture, and the same flattened onto opaque black: what the window shows
// of it where it lies on black, copied there rather than blended.
struct KeptKnob
{
    juce::Image image, onBlack;

    bool isValid() const { return image.isValid(); }
    // 4 bytes a pixel for image plus 3 more counted for onBlack, the figure the budget in
    // paintKeptKnob adds up.
    size_t bytes() const { return (size_t) image.getWidth() * (size_t) image.getHeight() * (4 + 3); }
};

// Set through setBlackUnderTest. While it is null, every knob copies its blended picture.
BlackUnderTest blackUnderTest = nullptr;

// What the knobs keep, gone at shutdown with the rest of JUCE's singletons.
struct KeptKnobParts final : public juce::DeletedAtShutdown
{
    ~KeptKnobParts() override
    {
        // Knobs handed to the picture threads are painted into these parts.
        DrawnAhead::finish();
        // Clears the singleton's pointer, so a getInstance after shutdown makes a fresh object
        // rather than returning a deleted one.
        clearSingletonInstance();
    }

    // Guards rings, knobs and knobBytes, which both the message thread and the picture threads
    // reach.
    juce::CriticalSection lock;
    // Oldest first, 48 entries at most.
    std::vector<std::pair<RingKey, RingOutlines>> rings;
    // Least recently used first; knobBytes holds the sum of their bytes, at most 2 MiB.
    std::vector<std::pair<KnobKey, KeptKnob>> knobs;
    size_t knobBytes = 0;

    // With false, getInstance may make a new instance after the old one has been deleted.
    JUCE_DECLARE_SINGLETON (KeptKnobParts, false)
};
JUCE_IMPLEMENT_SINGLETON (KeptKnobParts)

RingOutlines ringOutlines (const RingKey& key, const PathStrokeType& ring)
{
    auto& parts = *KeptKnobParts::getInstance();
    auto& kept = parts.rings;
    constexpr size_t keptMost = 48;

    // The lock covers the search, the stroking and the insertion, so two threads asking for one
    // ring stroke it only once; all ring stroking is serialised.
    const juce::ScopedLock sl (parts.lock);
    // A hit returns a copy of the paths and does not move the entry, so the ring made earliest
    // goes first, however often it is used.
    for (auto& [k, outlines] : kept)
        if (k == key)
            return outlines;

    RingOutlines made;
    const float dashes[] = { key.dash, key.gap };
    // An arc from `from` to the knob's angle is split into dashes, then turned into an outline at
    // the key's scale, so filling it gives the pixels strokePath would.
    auto outline = [&] (float from, juce::Path& into)
    {
        juce::Path part;
        part.addCentredArc (key.cx, key.cy, key.r, key.r, 0.0f, from, key.angle, true);
        // The dashed path replaces `part` in place.
        ring.createDashedStroke (part, part, dashes, 2, juce::AffineTransform(), 1.0f);
        // As Graphics::strokePath strokes it, at the context's pixel scale.
        ring.createStrokedPath (into, part, juce::AffineTransform(), key.scale);
    };
    outline (key.start, made.value);
    outline (key.end, made.remainder);

    // When 48 are kept, the oldest is dropped.
    if (kept.size() >= keptMost)
        kept.erase (kept.begin());
    kept.emplace_back (key, made);
    return made;
}
} // namespace

//==============================================================================
namespace
{
void paintSegmentedRotary (juce::Graphics& g, int x, int y, int width, int height, float angle, float startAngle,
                           float endAngle, bool enabled, const RotaryRingStyle& style, float scale)
{
    // A 10-unit margin on each side, with r half the shorter inner side. For example, a 60 × 80
    // box at (0, 0) gives w = 40, h = 60, r = 20, centre (30, 40) and k = 17.
    const float w = (float) juce::jmax (width - 20, 0);
    const float h = (float) juce::jmax (height - 20, 0);
    const float r = juce::jmin (w, h) / 2.0f;
    const float cx = (float) x + 10.0f + w / 2.0f;
    const float cy = (float) y + 10.0f + h / 2.0f;
    // k is the radius of the central disc and also the pointer's reach, never below zero.
    const float k = (float) juce::jmax (0.9 * (double) r - 1.0, 0.0);

    // One gradient, from grey at the box's top-left to a twice-darkened grey, serves both the
    // pointer and the disc.
    const juce::ColourGradient knob (Colour (0xFF808080), (float) x, (float) y,
                                     Colour (0xFF555555).darker().darker(),
                                     (float) (x + width) / 2.0f, (float) (y + width) / 2.0f, false);

    const PathStrokeType ring (style.thickness, style.joint, style.cap);

    // A disabled knob, or one with no room for a ring, draws only the pointer and the disc.
    if (enabled && r > 0.0f)
    {
        const RingKey key { cx, cy, r, startAngle, endAngle, angle, style.dash, style.gap, style.thickness,
                            scale, (int) style.joint, (int) style.cap };
        const auto parts = ringOutlines (key, ring);
        auto drawPart = [&] (const juce::Path& outline, Colour colour)
        {
            g.setColour (colour);
            g.fillPath (outline);
        };

        // Where the two parts meet, the one drawn second lies on top.
        if (style.remainderFirst)
        {
            drawPart (parts.remainder, Colour (0xFF555555));
            drawPart (parts.value, style.valueColour);
        }
        else
        {
            drawPart (parts.value, style.valueColour);
            drawPart (parts.remainder, Colour (0xFF555555));
        }
    }

    juce::Path pointer;
    // Before rotation the pointer runs up the negative y axis, so angle 0 points straight up, and
    // it ends 1 − k from the centre.
    pointer.startNewSubPath (0.0f, 1.0f - k);
    pointer.lineTo (0.0f, 0.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (cx, cy));
    g.setGradientFill (knob);
    g.strokePath (pointer, PathStrokeType (3.0f, PathStrokeType::curved, PathStrokeType::rounded));

    // The disc is drawn last, over the pointer's inner end.
    g.fillEllipse (cx - k, cy - k, 2.0f * k, 2.0f * k);
}

// A knob, once painted, is kept as a picture of its pixels: a page shows many knobs
// of one size and value, and a model switch paints them all at once. The picture is
// painted exactly as the knob is on the window (same coordinates, whole-pixel
// placement) and copied without resampling; the last few are kept.
KeptKnob findKeptKnob (const KnobKey& key)
{
    auto& parts = *KeptKnobParts::getInstance();
    auto& kept = parts.knobs;
    const juce::ScopedLock sl (parts.lock);
    // The search and the reorder happen under the lock, so picture threads inserting at the same
    // time see a consistent vector.
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->first == key)
        {
            // The most recently used go last, so that the oldest go first.
            std::rotate (it, std::next (it), kept.end());
            // After the rotate the found entry is last; its picture is returned by copy.
            return kept.back().second;
        }
    // A miss returns an empty KeptKnob, which isValid reports.
    return {};
}

// Paints the knob into a picture of `drawn` (the part of the knob's box that the
// ring covers) and keeps it; painted with no lock held, so that several threads
// may paint knobs at once.
KeptKnob paintKeptKnob (const KnobKey& key, const RotaryRingStyle& style, juce::Rectangle<int> drawn)
{
    // The picture's size in physical pixels. For example, a 44 × 44 drawn box at scale 2 gives an
    // 88 × 88 picture.
    const int pixelWidth = juce::roundToInt ((float) drawn.getWidth() * key.scale);
    const int pixelHeight = juce::roundToInt ((float) drawn.getHeight() * key.scale);
    juce::Image image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
    {
        juce::Graphics ig (image);
        // Moves the drawn box's top-left to the origin, then scales, so the knob is painted at its
        // own coordinates just as on a window of this scale.
        ig.addTransform (juce::AffineTransform::translation ((float) -drawn.getX(), (float) -drawn.getY()).scaled (key.scale));
        paintSegmentedRotary (ig, key.x, key.y, key.width, key.height, key.angle, key.start, key.end, key.enabled,
                              style, key.scale);
    }
    const KeptKnob made { image, withoutAlpha (image, image.getBounds()) };

    auto& parts = *KeptKnobParts::getInstance();
    auto& kept = parts.knobs;
    auto& keptBytes = parts.knobBytes;
    // The budget is 2 MiB in KeptKnob::bytes terms.
    constexpr size_t keptMostBytes = 2u << 20;
    const juce::ScopedLock sl (parts.lock);
    for (auto& [k, other] : kept)
        if (k == key)
            return other; // painted meanwhile on another thread
    const auto bytes = made.bytes();
    // Evicts from the front, least recently used first, until the new picture fits. A picture
    // larger than the whole budget empties the store and is kept anyway.
    while (! kept.empty() && keptBytes + bytes > keptMostBytes)
    {
        keptBytes -= kept.front().second.bytes();
        kept.erase (kept.begin());
    }
    kept.emplace_back (key, made);
    keptBytes += bytes;
    return made;
}

// What a knob painted with these arguments keeps: its key, and the part of its box
// the ring covers. Nothing when it is painted straight onto the window instead
// (a scale that is not a whole number, or a very large knob).
struct KnobPlacement
{
    KnobKey key;
    RotaryRingStyle style;
    juce::Rectangle<int> drawn;
};

std::optional<KnobPlacement> placeKnob (int x, int y, int width, int height, float sliderPos, float startAngle,
                                        float endAngle, bool enabled, float scale, const RotaryRingStyle& style)
{
    // Fractional scales, scales below 1, empty boxes and boxes over 65536 square units (300 × 300,
    // for instance) are painted directly.
    if (scale != std::round (scale) || scale < 1.0f || width <= 0 || height <= 0 || width * height > 256 * 256)
        return std::nullopt;
    // The knob's angle. For example, start −2.4, end 2.4 and position 0.25 give −1.2.
    const float angle = startAngle + sliderPos * (endAngle - startAngle);
    const KnobKey key { x, y, width, height, angle, startAngle, endAngle, style.dash, style.gap, style.thickness,
                        scale, (int) style.joint, (int) style.cap, style.valueColour.getARGB(), style.remainderFirst,
                        enabled };
    // The kept picture covers the ring and what lies inside it, not the rest of a
    // wide knob's box, which a copy would blend pixel by pixel for nothing.
    const float r = juce::jmin ((float) juce::jmax (width - 20, 0), (float) juce::jmax (height - 20, 0)) / 2.0f;
    const float cx = (float) x + 10.0f + (float) juce::jmax (width - 20, 0) / 2.0f;
    const float cy = (float) y + 10.0f + (float) juce::jmax (height - 20, 0) / 2.0f;
    // The ring's reach with a margin: r plus twice the thickness plus 2. For example, r = 20 with
    // thickness 1.1 gives 24.2, a box 48.4 wide around the centre, rounded out to whole pixels.
    const float reach = r + 2.0f * style.thickness + 2.0f;
    const auto drawn = juce::Rectangle<float> (cx - reach, cy - reach, 2.0f * reach, 2.0f * reach)
                           .getSmallestIntegerContainer()
                           .getIntersection ({ x, y, width, height });
    return KnobPlacement { key, style, drawn };
}

// The rotary knobs and the labels shown under a component, found in one walk: a
// page has hundreds of components, and each costs a type check or two.
struct ShownControls
{
    std::vector<juce::Slider*> knobs;
    std::vector<juce::Label*> labels;
};

void collectShown (juce::Component& c, ShownControls& into)
{
    // A hidden component hides its whole subtree, so the walk stops there.
    if (! c.isVisible())
        return;
    // A label is not checked as a slider; the children of any component are still walked.
    if (auto* label = dynamic_cast<juce::Label*> (&c))
        into.labels.push_back (label);
    else if (auto* slider = dynamic_cast<juce::Slider*> (&c); slider != nullptr && slider->isRotary())
        into.knobs.push_back (slider);
    for (auto* child : c.getChildren())
        collectShown (*child, into);
}

ShownControls shownUnder (juce::Component& root)
{
    ShownControls shown;
    collectShown (root, shown);
    return shown;
}
} // namespace

void drawSegmentedRotary (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                          float endAngle, juce::Slider& slider,
                          const std::function<RotaryRingStyle (float radius)>& styleForRadius)
{
    // Each paint also makes the slider's text box read-only.
    slider.setTextBoxIsEditable (false);

    const float r = juce::jmin ((float) juce::jmax (width - 20, 0), (float) juce::jmax (height - 20, 0)) / 2.0f;
    // The skin's style is computed for this knob's radius on every paint.
    const auto style = styleForRadius (r);
    // The context's physical pixel scale decides whether a kept picture can be used.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // Kept pictures land on whole pixels only at a whole-number scale; any other
    // scale paints the knob straight onto the window.
    const auto placed = placeKnob (x, y, width, height, sliderPos, startAngle, endAngle, slider.isEnabled(), scale, style);
    if (! placed)
    {
        const float angle = startAngle + sliderPos * (endAngle - startAngle);
        paintSegmentedRotary (g, x, y, width, height, angle, startAngle, endAngle, slider.isEnabled(), style, scale);
        return;
    }
    // Nothing of the knob's box is covered, so nothing is drawn.
    if (placed->drawn.isEmpty())
        return;
    // Looked up first without waiting; only a miss waits for the jobs handed out earlier.
    auto knob = findKeptKnob (placed->key);
    if (! knob.isValid())
    {
        // It may be among the paintings a model switch handed to the picture threads.
        DrawnAhead::finish();
        knob = findKeptKnob (placed->key);
    }
    if (! knob.isValid())
        knob = paintKeptKnob (placed->key, style, placed->drawn);
    // Where only opaque black lies under it, the flattened picture lands as the blended one.
    const bool onBlack = blackUnderTest != nullptr && blackUnderTest (slider, placed->drawn);
    // The picture is in physical pixels, so it is scaled down by the scale and placed at the drawn
    // box's corner; at a whole-number scale each picture pixel lands on one window pixel.
    g.drawImageTransformed (onBlack ? knob.onBlack : knob.image,
                            juce::AffineTransform::scale (1.0f / scale)
                                .translated ((float) placed->drawn.getX(), (float) placed->drawn.getY()));
}

void setBlackUnderTest (BlackUnderTest test)
{
    blackUnderTest = test;
}

size_t keptKnobPictures()
{
    auto& parts = *KeptKnobParts::getInstance();
    // Locked, since picture threads may be inserting at the same time.
    const juce::ScopedLock sl (parts.lock);
    return parts.knobs.size();
}

namespace
{
// What the rotary knobs shown under `root` keep, or will keep once painted: one
// placement for each kept picture they show.
std::vector<KnobPlacement> shownKnobs (const std::vector<juce::Slider*>& sliders)
{
    std::vector<KnobPlacement> shown;
    for (auto* slider : sliders)
    {
        // Only sliders whose skin is a SegmentedRingSkin and that are in sight in their window are
        // counted.
        auto* skin = dynamic_cast<const SegmentedRingSkin*> (&slider->getLookAndFeel());
        if (skin == nullptr || ! InSight::inSightInItsWindow (*slider))
            continue;
        // Where and how Slider::paint asks the skin to draw it.
        const auto box = slider->getLookAndFeel().getSliderLayout (*slider).sliderBounds;
        const auto rotary = slider->getRotaryParameters();
        // The same value-to-angle proportion that the paint receives as sliderPos.
        const auto pos = (float) slider->valueToProportionOfLength (slider->getValue());
        const float r = juce::jmin ((float) juce::jmax (box.getWidth() - 20, 0), (float) juce::jmax (box.getHeight() - 20, 0)) / 2.0f;
        // This must equal the scale the paint's context reports later, or the keys differ and the
        // knob is painted again at paint time.
        const auto scale = InSight::pixelsPerUnit (*slider);
        auto placed = placeKnob (box.getX(), box.getY(), box.getWidth(), box.getHeight(), pos, rotary.startAngleRadians,
                                 rotary.endAngleRadians, slider->isEnabled(), scale, skin->ringStyle (r));
        // Knobs painted directly, knobs with nothing to draw, and knobs whose key is already
        // listed are skipped, so each picture is painted once.
        if (! placed || placed->drawn.isEmpty()
            || std::any_of (shown.begin(), shown.end(), [&placed] (auto& w) { return w.key == placed->key; }))
            continue;
        shown.push_back (*placed);
    }
    return shown;
}

// The ring a knob painted with this key strokes (as paintSegmentedRotary keys it).
RingKey ringOf (const KnobKey& k)
{
    // The centre and radius must be worked out exactly as paintSegmentedRotary works them out, or
    // a shown knob's ring would not match and would be dropped.
    const float w = (float) juce::jmax (k.width - 20, 0), h = (float) juce::jmax (k.height - 20, 0);
    return { (float) k.x + 10.0f + w / 2.0f, (float) k.y + 10.0f + h / 2.0f, juce::jmin (w, h) / 2.0f, k.start, k.end,
             k.angle, k.dash, k.gap, k.thickness, k.scale, k.joint, k.cap };
}

// Lets go of the kept pictures and ring outlines of every knob but these.
void keepOnlyKnobs (const std::vector<KnobPlacement>& shown)
{
    // Both look-ups are linear, once for each kept entry.
    auto isShown = [&shown] (const KnobKey& key)
    { return std::any_of (shown.begin(), shown.end(), [&key] (auto& s) { return s.key == key; }); };
    auto ringShown = [&shown] (const RingKey& key)
    { return std::any_of (shown.begin(), shown.end(), [&key] (auto& s) { return ringOf (s.key) == key; }); };

    // Waits for the pending picture jobs first, so that none inserts an entry after the sweep.
    DrawnAhead::finish();
    auto& parts = *KeptKnobParts::getInstance();
    const juce::ScopedLock sl (parts.lock);
    auto& knobs = parts.knobs;
    for (auto it = knobs.begin(); it != knobs.end();)
    {
        if (isShown (it->first))
        {
            ++it;
            continue;
        }
        // Keeps knobBytes equal to the sum of the remaining pictures' bytes.
        parts.knobBytes -= it->second.bytes();
        it = knobs.erase (it);
    }
    auto& rings = parts.rings;
    // A ring stays whenever some shown knob uses it, whether or not that knob's picture is kept.
    rings.erase (std::remove_if (rings.begin(), rings.end(), [&ringShown] (auto& ring) { return ! ringShown (ring.first); }),
                 rings.end());
}
} // namespace

namespace
{
std::vector<std::function<void()>> knobPaintingsFor (const std::vector<juce::Slider*>& sliders)
{
    // Sweeps first, then lists only the shown knobs still without a picture, so the jobs paint
    // only what is missing.
    const auto shown = shownKnobs (sliders);
    keepOnlyKnobs (shown);
    std::vector<KnobPlacement> wanted;
    for (auto& placed : shown)
        if (! findKeptKnob (placed.key).isValid())
            wanted.push_back (placed);
    std::vector<std::function<void()>> jobs;
    for (auto& w : wanted)
        jobs.push_back ([w] { paintKeptKnob (w.key, w.style, w.drawn); });
    return jobs;
}

} // namespace

void releaseHiddenLabelTexts()
{
    // The list and the labels' properties are only touched on the message thread.
    JUCE_ASSERT_MESSAGE_THREAD
    auto& labels = labelsKeepingLayouts();
    labels.erase (std::remove_if (labels.begin(), labels.end(),
                                  [] (const juce::Component::SafePointer<juce::Label>& label)
                                  {
                                      // Deleted labels are dropped from the list.
                                      if (label == nullptr)
                                          return true;
                                      // Labels still shown keep their layout and stay listed.
                                      if (InSight::shownInWindow (*label))
                                          return false;
                                      // Removing the property releases the label's reference to
                                      // the layout; a job still holding it keeps it alive.
                                      label->getProperties().remove (textLayoutProperty());
                                      return true;
                                  }),
                  labels.end());
}

bool keepsTextLayout (juce::Label& label)
{
    // True while the label holds a layout, whether or not it is laid out yet.
    return label.getProperties().contains (textLayoutProperty());
}

bool keepsTextPicture (juce::Label& label)
{
    auto* layout = dynamic_cast<LabelTextLayout*> (label.getProperties()[textLayoutProperty()].getObject());
    // True only once a job or a paint has kept a picture for the label's text.
    return layout != nullptr && layout->picture.isValid();
}

namespace
{
std::function<void()> labelTextsFor (const std::vector<juce::Label*>& labels)
{
    const auto embedded = Fonts::embeddedTypeface();

    struct Wanted
    {
        juce::ReferenceCountedObjectPtr<LabelTextLayout> layout;
        float scale;
        juce::Colour colour;   // as drawLabelText draws the text
        juce::Rectangle<int> bounds;
    };
    std::vector<Wanted> wanted;
    for (auto* label : labels)
    {
        // Labels with no text, labels being edited and labels out of sight are skipped, just as
        // paint draws no text for the first two.
        if (label->getText().isEmpty() || label->isBeingEdited() || ! InSight::inSightInItsWindow (*label))
            continue;
        const auto place = labelTextPlace (label->getLookAndFeel(), *label);
        // Only the embedded face answers on any thread (see Fonts); the font finds
        // its face here, on the message thread.
        if (place.area.isEmpty() || place.font.getTypefacePtr() != embedded || keptLayout (*label, place.font, place.area, place.lines) != nullptr)
            continue;
        // The new layout, not yet laid out, is attached to the label now on the message thread;
        // the job lays it out later.
        wanted.push_back ({ newLayout (*label, place.font, place.area, place.lines),
                            InSight::pixelsPerUnit (*label),
                            jux::findColour (*label, juce::Label::textColourId).withMultipliedAlpha (label->isEnabled() ? 1.0f : 0.5f),
                            label->getLocalBounds() });
    }
    // An empty function when nothing is wanted; calling an empty std::function throws, so callers
    // check it first.
    if (wanted.empty())
        return {};

    // The vector is moved into the job, and the layouts it holds stay alive through their
    // reference counts even if the labels let go of them.
    return [wanted = std::move (wanted)]
    {
        // Drawn where no pixel is: the glyph cache makes each glyph all the same. The
        // cache keeps the glyphs used last when it has too few places for all: drawn
        // from the last label painted to the first, it keeps those the frame draws first.
        juce::Image nowhere (juce::Image::ARGB, 1, 1, true, juce::SoftwareImageType());
        juce::Graphics g (nowhere);
        // A reversed copy, so the list is walked from the last label to the first.
        for (auto& w : std::vector<Wanted> (wanted.rbegin(), wanted.rend()))
        {
            w.layout->layOut();
            // A text kept as a picture is drawn there, its glyphs with it.
            if (w.scale == 1.0f)
                w.layout->keepPicture (w.colour, w.bounds);
            if (w.layout->picture.isValid())
                continue;
            // Each label's scale is applied inside a saved state, so scales do not build up from
            // one label to the next.
            const juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::scale (w.scale));
            g.setFont (w.layout->font);
            w.layout->glyphs.draw (g);
        }
    };
}

} // namespace

std::vector<std::function<void()>> knobPaintingsAhead (juce::Component& root)
{
    // Walks the tree itself; paintingsAhead walks it once for both kinds.
    return knobPaintingsFor (shownUnder (root).knobs);
}

std::function<void()> labelTextsAhead (juce::Component& root)
{
    return labelTextsFor (shownUnder (root).labels);
}

namespace
{
// The kept shapes of the shaped labels shown, and the jobs that paint those not kept.
std::vector<std::function<void()>> labelShapePaintingsFor (const std::vector<juce::Label*>& labels)
{
    std::vector<KeptShapes::Shape> shapes;
    for (auto* label : labels)
        if (auto* skin = dynamic_cast<const ShapedLabelSkin*> (&label->getLookAndFeel());
            skin != nullptr && InSight::inSightInItsWindow (*label))
            for (auto& shape : skin->labelShapes (*label))
                shapes.push_back (shape);
    // keepOnly also lets go of the kept shapes of labels not in this list.
    return KeptShapes::keepOnly (shapes);
}
} // namespace

PaintingsAhead paintingsAhead (juce::Component& root)
{
    // One walk serves both. The knob sweep and the shape sweep run here on the calling thread; the
    // jobs run later.
    const auto shown = shownUnder (root);
    auto paintings = knobPaintingsFor (shown.knobs);
    for (auto& job : labelShapePaintingsFor (shown.labels))
        paintings.push_back (std::move (job));
    // The label texts' job is returned apart from the picture jobs.
    return { std::move (paintings), labelTextsFor (shown.labels) };
}

// Each rotary skin gets a ringStyle and a drawRotarySlider that hands it to drawSegmentedRotary.
// shownKnobs calls ringStyle directly, so the ahead path and the paint path get the same style for
// a radius.
#define TONMESA_ROTARY(Class, styleExpression)                                                                         \
    RotaryRingStyle Class::ringStyle (float r) const { return styleExpression; }                                       \
    void Class::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float pos, float start,      \
                                  float end, juce::Slider& slider)                                                     \
    {                                                                                                                  \
        drawSegmentedRotary (g, x, y, width, height, pos, start, end, slider,                                          \
                             [this] (float r) { return ringStyle (r); });                                              \
    }

TONMESA_ROTARY (LumoSliderLookAndFeel, segmented (r, 1.435, 5.915, 0.055f, accentOrRedOrange (redOrangeAccent)))
TONMESA_ROTARY (ChannelSliderLookAndFeel, dotted (r, 0.01375f, 0.25f, 0.055f, accentOrRedOrange (redOrangeAccent)))
TONMESA_ROTARY (NumberSliderLookAndFeel, dotted (r, 0.0058f, 0.13f, 0.055f, accentOrRedOrange (redOrangeAccent)))
TONMESA_ROTARY (ScaleSliderLookAndFeel, segmented (r, 10.14, 3.942, 0.058f, Colour (Accent::orange)))
TONMESA_ROTARY (OVSliderLookAndFeel, dotted (r, 0.0058f, 0.45f, 0.055f, Colour (Accent::orange)))
TONMESA_ROTARY (ModSliderLookAndFeel, segmented (r, 1.43, 5.915, 0.055f, Colour (Accent::orange)))
TONMESA_ROTARY (NoteSliderLookAndFeel, segmented (r, 0.638, 5.915, 0.055f, Colour (Accent::orange)))
TONMESA_ROTARY (OrderSliderLookAndFeel, segmented (r, 1.145, 5.915, 0.055f, accentOrRedOrange (redOrangeAccent)))
TONMESA_ROTARY (PadSliderLookAndFeel,
                (RotaryRingStyle { r / 35.5f, over (r, 1.24), 0.095f * r, PathStrokeType::curved, PathStrokeType::rounded,
                                   Colour (Accent::orange), false }))
TONMESA_ROTARY (RangeSliderLookAndFeel, segmented (r, 0.887, 5.915, 0.055f, accentOrRedOrange (redOrangeAccent)))
TONMESA_ROTARY (RateSliderLookAndFeel, segmented (r, 2.088, 5.915, 0.055f, Colour (Accent::orange)))
TONMESA_ROTARY (ORVXSliderLookAndFeel,
                (RotaryRingStyle { over (r, 0.135), over (r, 5.915), 0.065f * r, PathStrokeType::mitered,
                                   PathStrokeType::rounded, Colour (Accent::orvexOrange), true }))
TONMESA_ROTARY (SlidertoLookAndFeel, segmented (r, 1.145, 5.915, 0.055f, Colour (Accent::cyan)))
TONMESA_ROTARY (SliderLookAndFeel, dotted (r, 0.0058f, 0.13f, 0.055f, Colour (Accent::cyan)))
TONMESA_ROTARY (ComboboxLookAndFeel, segmented (r, 6.46, 5.2, 0.058f, Colour (Accent::cyan)))
TONMESA_ROTARY (TextbuttonLookAndFeel, dotted (r, 0.01375f, 0.25f, 0.055f, Colour (Accent::cyan)))

#undef TONMESA_ROTARY

//==============================================================================
void ModSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                             float minSliderPos, float maxSliderPos,
                                             const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Linear sliders that are not bars keep the V4 drawing.
    if (! slider.isBar())
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    // Each paint also sets the text box outline to black.
    slider.setColour (juce::Slider::textBoxOutlineColourId, Colour (0xFF000000));
    g.setColour (jux::findColour (slider, juce::Slider::trackColourId).darker().darker());

    // A horizontal bar fills from x up to the thumb position; a vertical one fills from the thumb
    // position down to the bottom.
    if (slider.isHorizontal())
        g.fillRoundedRectangle ((float) x, (float) y + 0.5f, sliderPos - (float) x, (float) height - 1.0f, 5.0f);
    else
        g.fillRoundedRectangle ((float) x + 0.5f, sliderPos, (float) width - 1.0f, (float) (y + height) - sliderPos, 5.0f);
}

//==============================================================================
// Buttons

void LumoSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour&, bool, bool)
{
    // Painting the background also sets the off text colour; the passed colour and states are
    // ignored.
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    // The Lumo button's orange is its own (0xFFDE6200), not the knobs' accent.
    drawRoundedButton (g, button, Colour (redOrangeAccent ? Accent::redOrange : 0xFFDE6200), Colour (0xFF008000),
                       juce::Colours::transparentBlack);
}

void ChannelSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour&, bool, bool down)
{
    // Being pressed turns the text cyan. With a transparent fill and connected outline, only an
    // unconnected button shows anything: its green outline.
    button.setColour (juce::TextButton::textColourOffId, down ? Colour (Accent::cyan) : juce::Colours::white);
    drawRoundedButton (g, button, juce::Colours::transparentBlack, Colour (0xFF008000), juce::Colours::transparentBlack);
}

void TextbuttonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour&, bool, bool down)
{
    button.setColour (juce::TextButton::textColourOffId, down ? Colour (Accent::cyan) : juce::Colours::white);
    drawRoundedButton (g, button, juce::Colours::transparentBlack, Colour (0xFF008000), juce::Colours::transparentBlack);
}

void SlidertoLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour&, bool, bool down)
{
    // The text is dark grey, lighter while pressed, on a cyan fill.
    button.setColour (juce::TextButton::textColourOffId, Colour (down ? 0xFF858585 : 0xFF292929));
    drawRoundedButton (g, button, Colour (Accent::cyan), Colour (0xFF008000), juce::Colours::transparentBlack);
}

void ORVXSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour& background,
                                                  bool highlighted, bool down)
{
    // Being pressed contrasts by 0.2, hover by 0.05, pressed winning.
    auto fill = background;
    if (down)
        fill = background.contrasting (0.2f);
    else if (highlighted)
        fill = background.contrasting (0.05f);

    // The combo box outline colour serves for both plain and connected buttons.
    const auto outline = jux::findColour (button, juce::ComboBox::outlineColourId);
    drawRoundedButton (g, button, fill, outline, outline);
}

void NumberSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour& background,
                                                    bool highlighted, bool down)
{
    drawShadedButton (g, button, background, highlighted, down);
}

void SliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour& background,
                                              bool highlighted, bool down)
{
    drawShadedButton (g, button, background, highlighted, down);
}

juce::Font ChannelSliderLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // 60% of the button's height, at most 28.
    return juce::Font (juce::jmin (0.6f * (float) buttonHeight, 28.0f));
}

juce::Font ORVXSliderLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (0.45f * (float) buttonHeight);
}

juce::Font TextbuttonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (0.5f * (float) buttonHeight);
}

//==============================================================================
// Toggle buttons

void ChannelSliderLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    // Toggle text is at most 16 high for this skin, 13 for the two below.
    drawToggle (*this, g, button, highlighted, down, 16.0f);
}

void ScaleSliderLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    drawToggle (*this, g, button, highlighted, down, 13.0f);
}

void TextbuttonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    drawToggle (*this, g, button, highlighted, down, 13.0f);
}

void ChannelSliderLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float, float,
                                            bool ticked, bool, bool, bool)
{
    // The ring is always white and the tick is in the button's tick colour, whatever the states.
    drawRingTickBox (*this, g, component, x, y, ticked, juce::Colours::white,
                     jux::findColour (component, juce::ToggleButton::tickColourId));
}

void TextbuttonLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float, float,
                                         bool ticked, bool isEnabled, bool, bool)
{
    // When disabled, the ring and the tick share one dark grey.
    const Colour disabled (0xFF303030);
    drawRingTickBox (*this, g, component, x, y, ticked, isEnabled ? juce::Colours::white : disabled,
                     isEnabled ? jux::findColour (component, juce::ToggleButton::tickColourId) : disabled);
}

void ScaleSliderLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                          bool ticked, bool, bool, bool)
{
    // k lifts the ring and the dot by y over the constant, except when that quotient is exactly 1,
    // where no lift is made.
    float k = y / 3.4912493f;
    if (k == 1.0f)
        k = 0.0f;

    g.setColour (Colour (0xFF747474));
    // The ring is 8 units smaller than the box and the dot 6 smaller, both set left of x.
    g.drawEllipse (x - 3.2f, y + 2.3f - k, juce::jmax (w - 8.0f, 0.0f), juce::jmax (h - 8.0f, 0.0f), 1.8f);

    if (ticked)
    {
        g.setColour (Colour (Accent::redOrange));
        g.fillEllipse (x - 4.0f, y + 1.5f - k, w - 6.0f, h - 6.0f);
    }
}

//==============================================================================
// Labels

namespace
{
// The rounded labels' corners follow their width.
float channelCorner (juce::Label& label) { return (float) label.getWidth() / 2.7f; }
float numberCorner (juce::Label& label) { return (float) label.getWidth() / 3.5f; }
// Integer division, so the corner steps in whole units; for example, a 50-wide label gets 6.
float corner33 (juce::Label& label) { return (float) (label.getWidth() / 8); }

void channelLabel (juce::LookAndFeel& lf, juce::Graphics& g, juce::Label& label)
{
    drawRoundedLabel (lf, g, label, channelCorner (label));
}

void numberLabel (juce::LookAndFeel& lf, juce::Graphics& g, juce::Label& label)
{
    drawRoundedLabel (lf, g, label, numberCorner (label));
}

void label33 (juce::LookAndFeel& lf, juce::Graphics& g, juce::Label& label)
{
    drawRoundedLabel (lf, g, label, corner33 (label));
}
} // namespace

// A skin's shaped label: its paint, and the shapes that paint keeps (one place for both).
#define TONMESA_SHAPED_LABEL(Class, draw, shape)                                                                       \
    void Class::drawLabel (juce::Graphics& g, juce::Label& label) { draw (*this, g, label); }                          \
    std::vector<KeptShapes::Shape> Class::labelShapes (juce::Label& label) const { return coloured (label, shape); }

// Each skin's drawLabel and labelShapes take their corner from the same function, so the shape
// kept ahead is the one drawn.
TONMESA_SHAPED_LABEL (ChannelSliderLookAndFeel, channelLabel, roundedShape (label, channelCorner (label)))
TONMESA_SHAPED_LABEL (TextbuttonLookAndFeel, channelLabel, roundedShape (label, channelCorner (label)))
TONMESA_SHAPED_LABEL (NumberSliderLookAndFeel, numberLabel, roundedShape (label, numberCorner (label)))
TONMESA_SHAPED_LABEL (SlidertoLookAndFeel, numberLabel, roundedShape (label, numberCorner (label)))
TONMESA_SHAPED_LABEL (SliderLookAndFeel, numberLabel, roundedShape (label, numberCorner (label)))
TONMESA_SHAPED_LABEL (SliderLookAndFeel33, label33, roundedShape (label, corner33 (label)))
TONMESA_SHAPED_LABEL (ScaleSliderLookAndFeel, drawEllipseLabel, ellipseShape (label, labelEllipse (label)))
TONMESA_SHAPED_LABEL (ComboboxLookAndFeel, drawEllipseLabel, ellipseShape (label, labelEllipse (label)))

#undef TONMESA_SHAPED_LABEL

void SliderLookAndFeel34::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Background, text, then a rectangle in the colour drawLabelText left on g: the outline
    // colour, or g's earlier colour when it set none.
    g.fillAll (jux::findColour (label, juce::Label::backgroundColourId));
    drawLabelText (*this, g, label);
    g.drawRect (label.getLocalBounds());
}

namespace
{
// The ORVX value label: a black ellipse around the value, and a smaller one in the
// label's own colours inside it.
juce::Rectangle<float> orvxInnerEllipse (juce::Label& label)
{
    // For example, a 90 × 90 label gives an inner ellipse at (20, 20), 50 across, centred in the
    // label.
    const float w = (float) label.getWidth(), h = (float) label.getHeight();
    return { w / 4.5f, h / 4.5f, w / 1.8f, h / 1.8f };
}
} // namespace

void ORVXSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The outer ellipse and its ring are black whatever the label's colours.
    const auto black = Colour (0xFF000000);
    auto outer = ellipseShape (label, labelEllipse (label));
    // The outer shape's colours are fixed, and the override makes drawLabelText leave black for
    // its outline too.
    outer.fill = outer.outline = black;
    // The text is drawn once with each shape, so the inner ellipse drawn second does not cover it.
    drawShapedLabel (*this, g, label, outer, black);
    drawShapedLabel (*this, g, label, coloured (label, ellipseShape (label, orvxInnerEllipse (label)))[0]);
}

std::vector<KeptShapes::Shape> ORVXSliderLookAndFeel::labelShapes (juce::Label& label) const
{
    // The same two shapes, in the same colours, that drawLabel draws, so keepOnly keeps both.
    auto outer = ellipseShape (label, labelEllipse (label));
    outer.fill = outer.outline = Colour (0xFF000000);
    return { outer, coloured (label, ellipseShape (label, orvxInnerEllipse (label)))[0] };
}

//==============================================================================
// Text editors

void ChannelSliderLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    // The corner is the width over 9.5, the same as drawEditorOutline's.
    fillEditorBackground (g, editor, (float) editor.getWidth() / 9.5f);
}

void TextbuttonLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    // editorStyle 1 uses a fixed corner of 7, matching its white 3.5-wide outline below.
    fillEditorBackground (g, editor, editorStyle == 1 ? 7.0f : (float) editor.getWidth() / 9.5f);
}

void ChannelSliderLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editorOutlineHidden (editor))
        drawEditorOutline (g, width, height, editor);
}

void TextbuttonLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (editorOutlineHidden (editor))
        return;

    if (editorStyle == 1)
    {
        g.setColour (juce::Colours::white);
        // Style 1 draws no bevel, only this outline.
        g.drawRoundedRectangle (0.0f, 0.0f, (float) editor.getWidth(), (float) editor.getHeight(), 7.0f, 3.5f);
        return;
    }

    drawEditorOutline (g, width, height, editor);
}

//==============================================================================
// Popup menus

void ChannelSliderLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                  const juce::String& text, const juce::String& shortcutKeyText,
                                                  const juce::Drawable* icon, const Colour* textColour)
{
    drawMenuRow (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                 textColour, columnStyle(), [] (bool highlighted, Colour reference) {
                     // Highlighted rows are darker and take cyan text; other rows keep the
                     // reference text colour.
                     return highlighted ? RowColours { Colour (0xFF121212), Colour (Accent::cyan) }
                                        : RowColours { Colour (0xFF212121), reference };
                 });
}

void TextbuttonLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const Colour* textColour)
{
    drawMenuRow (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                 textColour, columnStyle(), [] (bool highlighted, Colour reference) {
                     return highlighted ? RowColours { Colour (0xFF121212), Colour (Accent::cyan) }
                                        : RowColours { Colour (0xFF212121), reference };
                 });
}

void RateSliderLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const Colour* textColour)
{
    drawMenuRow (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                 textColour, columnStyle(), [] (bool highlighted, Colour reference) {
                     // The same column, highlighted in orange text.
                     return highlighted ? RowColours { Colour (0xFF121212), Colour (Accent::orange) }
                                        : RowColours { Colour (0xFF212121), reference };
                 });
}

void ScaleSliderLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                const juce::String& text, const juce::String& shortcutKeyText,
                                                const juce::Drawable* icon, const Colour* textColour)
{
    auto style = columnStyle();
    // Text 15 and shortcut 13.5, in the context's current font.
    style.fixedFontHeights = true;
    drawMenuRow (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                 textColour, style, [] (bool highlighted, Colour reference) {
                     // A highlighted row is filled cyan with black text.
                     return highlighted ? RowColours { Colour (Accent::cyan), Colour (0xFF000000) }
                                        : RowColours { Colour (0xFF101010), reference };
                 });
}

std::optional<Colour> ComboboxLookAndFeel::modelFamilyColour (const juce::String& text)
{
    // Exact, case-sensitive matches only; any other text gets no family colour.
    for (auto* name : { "Plexa 49", "Plexa 25", "Lumo Series" })
        if (text == name)
            return Colour (Accent::orange);
    for (auto* name : { "KS4", "KS6", "KS8", "KS8H" })
        if (text == name)
            return Colour (Accent::cyan);
    for (auto* name : { "MOTE", "MOTE+", "Orvex", "Haldor" })
        if (text == name)
            return Colour (Accent::redOrange);
    return {};
}

void ComboboxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (Colour (0xFF101010));
    g.drawRect (0, 0, width, height);   // in the context's current colour
}

void ComboboxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                             bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                             const juce::String& text, const juce::String& shortcutKeyText,
                                             const juce::Drawable* icon, const Colour* textColour)
{
    // The 1-pixel inset is kept and the side inset dropped; separators are filled three times.
    RowStyle style;
    style.keepSideInset = false;
    style.fixedFontHeights = true;
    style.separator = Separator::triple;

    drawMenuRow (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                 textColour, style, [this, &text] (bool highlighted, Colour reference) {
                     if (! highlighted)
                         return RowColours { Colour (0xFF101010), greyHighlight == 1 ? Colour (0xFFA7A7A7) : reference };
                     // A highlighted model name takes its family's colour before any grey
                     // highlight is considered.
                     if (auto family = modelFamilyColour (text))
                         return RowColours { *family, Colour (0xFF000000) };
                     if (greyHighlight == 1)
                         return RowColours { Colour (0xFF616161), Colour (0xFFFFFEFE) };
                     // Otherwise red-orange or cyan, as redOrangeAccent chooses.
                     return RowColours { Colour (redOrangeAccent == 1 ? Accent::redOrange : Accent::cyan), Colour (0xFF000000) };
                 });
}

void PresetPopupLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    // A translucent black, so what lies behind the menu shows through.
    g.fillAll (Colour (0xD9000000));
}

void PresetPopupLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                const juce::String& text, const juce::String& shortcutKeyText,
                                                const juce::Drawable* icon, const Colour* textColour)
{
    RowStyle style;
    style.separator = Separator::red;
    // The menu's highlight colour, made fully opaque.
    const auto highlight = findColour (juce::PopupMenu::highlightedBackgroundColourId).withAlpha ((juce::uint8) 0xFF);

    drawMenuRow (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                 textColour, style, [highlight] (bool highlighted, Colour reference) {
                     // Unhighlighted rows are not filled, leaving the translucent background.
                     return highlighted ? RowColours { highlight, juce::Colours::white } : RowColours { {}, reference };
                 });
}

void PresetPopupLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    // A window already shown at full alpha is not faded in again.
    if (window.isVisible() && window.getAlpha() == 1.0f)
        return;

    window.setAlpha (0.0f);
    window.setVisible (true);
    // Fades in place from alpha 0 to 1 over 80 ms, without a proxy component.
    juce::Desktop::getInstance().getAnimator().animateComponent (&window, window.getBounds(), 1.0f, 80, false, 1.0, 1.0);
}

//==============================================================================
// Combo boxes

void ChannelSliderLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                             juce::ComboBox& box)
{
    // No frame; a cyan arrow anchored to the bottom right.
    drawBox (g, width, height, box, juce::Colours::transparentBlack, ArrowPlacement::bottomAnchored, Colour (Accent::cyan));
}

void TextbuttonLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                          juce::ComboBox& box)
{
    drawBox (g, width, height, box, juce::Colours::transparentBlack, ArrowPlacement::bottomAnchored, Colour (Accent::cyan));
}

void RateSliderLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                          juce::ComboBox& box)
{
    // No frame; an orange arrow centred vertically.
    drawBox (g, width, height, box, juce::Colours::transparentBlack, ArrowPlacement::centred, Colour (Accent::orange));
}

void ComboboxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    // A white frame and a white arrow centred vertically.
    drawBox (g, width, height, box, juce::Colours::white, ArrowPlacement::centred, juce::Colours::white);
}

void ScaleSliderLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    // A white frame, with the arrow's lift chosen by the box's width.
    drawBox (g, width, height, box, juce::Colours::white, ArrowPlacement::byWidth, juce::Colours::white);
}

juce::Font ChannelSliderLookAndFeel::getComboBoxFont (juce::ComboBox&) { return comboBoxFont(); }
juce::Font TextbuttonLookAndFeel::getComboBoxFont (juce::ComboBox&) { return comboBoxFont(); }
juce::Font RateSliderLookAndFeel::getComboBoxFont (juce::ComboBox&) { return comboBoxFont(); }

//==============================================================================
// Title bars

void ScaleSliderLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                         int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                         bool drawTitleTextOnLeft)
{
    // Both skins share one title bar drawing.
    drawTitleBar (window, g, w, h, titleSpaceX, titleSpaceW, icon, drawTitleTextOnLeft);
}

void ComboboxLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                      int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                      bool drawTitleTextOnLeft)
{
    drawTitleBar (window, g, w, h, titleSpaceX, titleSpaceW, icon, drawTitleTextOnLeft);
}
