// The pictures of the Haldor editor page: the eight section panels (unselected in
// white with outlined arrows, selected in the accent with filled arrows; English and
// Chinese titles), the five velocity-curve pictures in both languages, the "+" and
// "-" buttons and the dashed frame around each pedal and touch strip.
#include "Catalogue.h"
#include "Painting.h"
#include "widgets/Fonts.h"

#include <cmath>

namespace
{
// The one accent colour used by the selected panels, the curve lines and the "+" and "-" symbols,
// so all three match.
const juce::Colour accent { 0xffff7300 };

// A black field with a rounded outline; the title sits in the top edge between two
// small arrows pointing outwards.
// shownHeight: the panel's height on the page's 1050 x 650 design, so that titles and
// lines come out alike on panels of different sizes.
void sectionPanel (juce::Graphics& g, juce::Rectangle<float> a, const juce::String& title, bool on, float shownHeight)
{
    // Every size below scales with unit. For example, a 350-pixel-tall picture with shownHeight
    // 150 gives unit 2.33, a line of 3.5, a title band of 35 and a radius of 18.7, the same
    // proportions as the 150-tall panel on the design.
    const float unit = a.getHeight() / shownHeight;
    const float line = juce::jmax (1.0f, 1.5f * unit);
    const float titleHeight = 15.0f * unit;
    const float radius = 8.0f * unit;
    auto r = a.reduced (line);
    // The body starts half a title band below the top, so the title and arrows sit centred on the
    // body's top edge.
    const float top = r.getY() + titleHeight * 0.5f;
    juce::Rectangle<float> body (r.getX(), top, r.getWidth(), r.getBottom() - top);

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (body, radius);

    const auto font = Fonts::font (titleHeight * 0.8f);
    // The title's width is capped at 60% of the panel so that long titles leave room for the
    // arrows. The text box is later drawn at this width, so text wider than the cap has to be
    // squeezed to fit.
    const float textWidth = juce::jmin (font.getStringWidthFloat (title), r.getWidth() * 0.6f);
    const float wedge = titleHeight * 0.4f;
    const float pad = titleHeight * 0.35f;
    const float cx = r.getCentreX();
    // leftGap and rightGap are the x positions passed to titledOutline: the title box (textWidth
    // plus one pad on each side), another pad and one wedge on each side.
    const float leftGap = cx - textWidth * 0.5f - pad * 2.0f - wedge;
    const float rightGap = cx + textWidth * 0.5f + pad * 2.0f + wedge;

    const auto colour = on ? accent : juce::Colours::white;
    g.setColour (colour);

    g.strokePath (Painting::titledOutline (r, top, radius, leftGap, rightGap), juce::PathStrokeType (line));

    // Each arrow is a triangle whose upright base lies at innerX, spanning 1.2 wedges in height.
    // Its tip lies one wedge away, towards direction.
    auto arrow = [&] (float innerX, float direction)
    {
        juce::Path p;
        p.addTriangle (innerX, top - wedge * 0.6f, innerX, top + wedge * 0.6f, innerX + direction * wedge, top);
        return p;
    };
    // With innerX set one wedge plus half a pad inside each gap end, each tip lands half a pad
    // inside that end. Each base lands half a pad short of the title box, so the arrows point away
    // from the title.
    for (auto& w : { arrow (leftGap + wedge + pad * 0.5f, -1.0f), arrow (rightGap - wedge - pad * 0.5f, 1.0f) })
    {
        if (on)
            g.fillPath (w);
        else
            g.strokePath (w, juce::PathStrokeType (line * 0.7f));
    }

    g.setFont (font);
    Painting::drawFittedText (g, title,
                      juce::Rectangle<float> (cx - textWidth * 0.5f - pad, top - titleHeight * 0.5f,
                                              textWidth + pad * 2.0f, titleHeight).toNearestInt(),
                      juce::Justification::centred, 1, 0.6f);
}

// A small dark grid with the curve in the accent and its name below.
void curvePicture (juce::Graphics& g, juce::Rectangle<float> a, const juce::String& name, int kind)
{
    // The bottom 22% holds the name. Removing it changes only the height, so a's width below is
    // still the picture's full width.
    auto caption = a.removeFromBottom (a.getHeight() * 0.22f);
    auto graph = a.reduced (a.getWidth() * 0.06f);

    g.setColour (juce::Colour (0xff141414));
    g.fillRoundedRectangle (graph, graph.getWidth() * 0.05f);
    g.setColour (juce::Colour (0xff333333));
    // Three lines each way split the grid into quarters.
    for (int i = 1; i < 4; ++i)
    {
        const float x = graph.getX() + graph.getWidth() * (float) i / 4.0f;
        const float y = graph.getY() + graph.getHeight() * (float) i / 4.0f;
        g.drawLine (x, graph.getY(), x, graph.getBottom(), 1.0f);
        g.drawLine (graph.getX(), y, graph.getRight(), y, 1.0f);
    }

    auto inner = graph.reduced (graph.getWidth() * 0.08f);
    juce::Path curve;
    // The curve has 41 points for t from 0 to 1, with v as the height measured from inner's
    // bottom.
    for (int i = 0; i <= 40; ++i)
    {
        const float t = (float) i / 40.0f;
        float v = t;
        // The kind comes from the curves' order in addHaldorPagePictures; 0 and any unknown kind
        // draw the straight line v = t. For example, with kind 1 at t = 0.25, v = 0.5, so the soft
        // curve is already halfway up a quarter of the way across.
        switch (kind)
        {
            case 1: v = std::sqrt (t); break;                         // soft: loud early
            case 2: v = t * t; break;                                 // hard: loud late
            case 3: v = 0.7f; break;                                  // fixed
            case 4: v = 0.5f - 0.5f * std::cos (t * juce::MathConstants<float>::pi); break; // custom
            default: break;
        }
        const juce::Point<float> p (inner.getX() + t * inner.getWidth(), inner.getBottom() - v * inner.getHeight());
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    g.setColour (accent);
    // The stroke is at least 1.5 pixels wide. At the 103-pixel width it comes to about 3.1.
    g.strokePath (curve, juce::PathStrokeType (juce::jmax (1.5f, a.getWidth() * 0.03f), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));

    g.setColour (juce::Colour (0xffb0b0b0));
    g.setFont (Fonts::font (caption.getHeight() * 0.7f));
    Painting::drawFittedText (g, name, caption.toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

void stepButton (juce::Graphics& g, juce::Rectangle<float> a, bool plus)
{
    // The disc is shaded from a lighter top to a darker bottom, then ringed by a thin lighter
    // outline.
    auto disc = a.reduced (a.getWidth() * 0.04f);
    juce::ColourGradient shade (juce::Colour (0xff333335), disc.getCentreX(), disc.getY(), juce::Colour (0xff18181a),
                                disc.getCentreX(), disc.getBottom(), false);
    g.setGradientFill (shade);
    g.fillEllipse (disc);
    g.setColour (juce::Colour (0xff424244));
    g.drawEllipse (disc.reduced (0.5f), juce::jmax (1.0f, a.getWidth() * 0.02f));

    // The bar spans 52% of the disc and is a tenth of it thick, with at least 1.5 pixels. The "+"
    // adds the same bar turned upright, sharing its centre.
    const float arm = disc.getWidth() * 0.26f;
    const float thick = juce::jmax (1.5f, disc.getWidth() * 0.1f);
    const auto c = disc.getCentre();
    g.setColour (accent);
    g.fillRoundedRectangle (juce::Rectangle<float> (arm * 2.0f, thick).withCentre (c), thick * 0.4f);
    if (plus)
        g.fillRoundedRectangle (juce::Rectangle<float> (thick, arm * 2.0f).withCentre (c), thick * 0.4f);
}

void dashedFrame (juce::Graphics& g, juce::Rectangle<float> a)
{
    const float lineWidth = juce::jmax (1.0f, a.getHeight() * 0.016f);
    juce::Path outline;
    outline.addRoundedRectangle (a.reduced (lineWidth), a.getHeight() * 0.1f);
    juce::Path dashed;
    // The dashes are 2.5 line widths long with gaps of half a line width, so they scale with the
    // frame's height.
    const float pattern[] = { lineWidth * 2.5f, lineWidth * 0.5f };
    juce::PathStrokeType (lineWidth).createDashedStroke (dashed, outline, pattern, 2);
    g.setColour (juce::Colour (0x993a3a3a));
    g.fillPath (dashed);
}

// The sizes of one panel picture: Chinese and English widths and heights, and shownHeight, which
// is the height that sectionPanel's unit is measured against.
struct PanelPicture
{
    const char* name;
    const char* english;
    const char* chinese;
    int widthCn, heightCn, widthEn, heightEn;
    float shownHeight;
};
} // namespace

namespace PictureCatalogue
{
void addHaldorPagePictures (std::vector<Pictures::Entry>& e)
{
    // Panels shown 150 tall on the page design have shownHeight 150, and the taller ones 295, so
    // titles come out the same size on both.
    const PanelPicture panels[] = {
        { "haldor_keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 948, 350, 948, 344, 150.0f },
        { "haldor_xknob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", 891, 350, 891, 344, 150.0f },
        { "haldor_knob", "KNOB", "\xe6\x97\x8b\xe9\x92\xae", 891, 350, 891, 344, 150.0f },
        { "haldor_transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 1840, 464, 1840, 464, 150.0f },
        { "haldor_control_buttons", "CONTROL BUTTONS", "\xe6\x8e\xa7\xe5\x88\xb6\xe6\x8c\x89\xe9\x94\xae", 1314, 348,
          1840, 464, 150.0f },
        { "haldor_pad", "PAD", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", 1840, 942, 1840, 942, 295.0f },
        { "haldor_pedal", "PEDAL", "\xe8\xb8\x8f\xe6\x9d\xbf", 900, 942, 900, 942, 295.0f },
        { "haldor_touch_strip", "TOUCH STRIP", "\xe8\xa7\xa6\xe6\x91\xb8\xe6\x9d\xa1", 900, 942, 900, 942, 295.0f },
    };
    // Each panel yields four entries: off and on, each in English and with the "_cn" suffix, 32 in
    // all. The English entry takes the English size and the "_cn" entry the Chinese size.
    for (auto& p : panels)
    {
        for (bool on : { false, true })
        {
            const juce::String base = juce::String (p.name) + (on ? "_on" : "_off");
            const auto english = juce::String (p.english);
            // The Chinese titles are UTF-8 byte sequences, so they are read with fromUTF8. Both
            // strings are captured by value, so each painter keeps its own copy after the loop
            // ends.
            const auto chinese = juce::String::fromUTF8 (p.chinese);
            e.push_back ({ keep (base), p.widthEn, p.heightEn,
                           [english, on, h = p.shownHeight] (juce::Graphics& g, juce::Rectangle<float> a)
                           { sectionPanel (g, a, english, on, h); } });
            e.push_back ({ keep (base + "_cn"), p.widthCn, p.heightCn,
                           [chinese, on, h = p.shownHeight] (juce::Graphics& g, juce::Rectangle<float> a)
                           { sectionPanel (g, a, chinese, on, h); } });
        }
    }

    struct Curve { const char* name; const char* english; const char* chinese; int heightCn, heightEn; };
    const Curve curves[] = {
        { "haldor_curve_normal", "Normal", "\xe6\xa0\x87\xe5\x87\x86", 136, 125 },
        { "haldor_curve_soft", "Soft", "\xe8\xbd\xbb\xe6\x9f\x94", 127, 134 },
        { "haldor_curve_hard", "Hard", "\xe9\x87\x8d\xe5\x87\xbb", 128, 134 },
        { "haldor_curve_fixed", "Fixed", "\xe5\x9b\xba\xe5\xae\x9a", 128, 134 },
        { "haldor_curve_custom", "Custom", "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89", 128, 133 },
    };
    // kind counts up with the array, so the order normal, soft, hard, fixed, custom fixes the
    // kinds 0 to 4 that curvePicture switches on. Reordering the array would change which curve
    // each name shows.
    int kind = 0;
    for (auto& c : curves)
    {
        const auto english = juce::String (c.english);
        const auto chinese = juce::String::fromUTF8 (c.chinese);
        // Every curve picture is 103 wide; only the heights differ between languages and curves.
        e.push_back ({ c.name, 103, c.heightEn,
                       [english, kind] (juce::Graphics& g, juce::Rectangle<float> a) { curvePicture (g, a, english, kind); } });
        e.push_back ({ keep (juce::String (c.name) + "_cn"), 103, c.heightCn,
                       [chinese, kind] (juce::Graphics& g, juce::Rectangle<float> a) { curvePicture (g, a, chinese, kind); } });
        ++kind;
    }

    e.push_back ({ "haldor_plus", 180, 180, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, true); } });
    e.push_back ({ "haldor_minus", 180, 180, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, false); } });
    // dashedFrame already has the painter's signature, so it is passed directly.
    e.push_back ({ "haldor_frame", 265, 128, dashedFrame });
}
} // namespace PictureCatalogue
