// The pictures of the Orvex editor page: the dashed page frame, the fourteen
// section frames (normal in white, selected in the accent; English and Chinese
// titles, the X BAND frames English in both), the dashed panel frame of the pedal
// and split panels, the "+" and "-" buttons and the five velocity-curve pictures in
// both languages.
#include "Catalogue.h"
#include "Painting.h"
#include "widgets/Fonts.h"

#include <cmath>

namespace
{
// Selected section frames and the velocity curves are drawn in this accent. The step buttons' bars
// use a separate colour.
const juce::Colour accent { 0xffff7300 };

// A rounded outline on a transparent ground with the title in a gap of its top
// edge. shownHeight: the frame's height on the page's 1260 x 1311 design, so that
// titles and lines come out alike on frames of different sizes.
void sectionFrame (juce::Graphics& g, juce::Rectangle<float> a, const juce::String& title, bool selected, float shownHeight)
{
    // The title sits where the page's tab for the section stands, 5.5 design pixels
    // below the frame's top, so the tab covers it exactly.
    const float unit = a.getHeight() / shownHeight;
    // One design pixel in picture pixels. For a 568-high frame with shownHeight 170, the unit is
    // about 3.34. That gives a line of 5.35, a title of 36.7 and a radius of 30.
    const float line = juce::jmax (1.0f, 1.6f * unit);
    const float titleHeight = 11.0f * unit;
    const float radius = 9.0f * unit;
    auto r = a.reduced (line);
    // The top line is kept at least at the inset rectangle's top, so on small frames the title
    // never sits above the stroked area.
    const float top = juce::jmax (r.getY(), a.getY() + 5.5f * unit);

    const auto font = Fonts::font (titleHeight * 0.9f);
    // The title is capped at 70% of the frame's width; longer text is squeezed by drawFittedText.
    const float textWidth = juce::jmin (font.getStringWidthFloat (title), r.getWidth() * 0.7f);
    const float pad = titleHeight * 0.5f;
    const float cx = r.getCentreX();
    // The gap in the top edge is one pad wider than the text on each side.
    const float leftGap = cx - textWidth * 0.5f - pad;
    const float rightGap = cx + textWidth * 0.5f + pad;

    g.setColour (selected ? accent : juce::Colours::white);
    // The last argument of titledOutline is left at its default.
    g.strokePath (Painting::titledOutline (r, top, radius, leftGap, rightGap), juce::PathStrokeType (line));

    // Short ticks where the title breaks the edge.
    g.drawLine (leftGap, top - titleHeight * 0.25f, leftGap, top + titleHeight * 0.25f, line);
    // Each tick stands at one end of the gap and reaches a quarter of the title's height above and
    // below the line.
    g.drawLine (rightGap, top - titleHeight * 0.25f, rightGap, top + titleHeight * 0.25f, line);

    g.setFont (font);
    // Unlike the gap, the text box has no padding: it is exactly the capped text width.
    Painting::drawFittedText (g, title,
                      juce::Rectangle<float> (cx - textWidth * 0.5f, top - titleHeight * 0.5f, textWidth, titleHeight)
                          .toNearestInt(),
                      juce::Justification::centred, 1, 0.6f);
}

// The dash is three line widths and the gap one and a half. With a line of 2, that is 6 on and 3
// off.
void dashedOutline (juce::Graphics& g, juce::Rectangle<float> a, float lineWidth, float radius, juce::Colour colour)
{
    juce::Path outline;
    outline.addRoundedRectangle (a.reduced (lineWidth), radius);
    juce::Path dashed;
    const float pattern[] = { lineWidth * 3.0f, lineWidth * 1.5f };
    juce::PathStrokeType (lineWidth).createDashedStroke (dashed, outline, pattern, 2);
    g.setColour (colour);
    g.fillPath (dashed);
}

void pageFrame (juce::Graphics& g, juce::Rectangle<float> a)
{
    // The page frame is scaled as if it were 580 design pixels high. At 661 pixels the unit is
    // 1.14, giving a line of 1.37 and a radius of 13.7.
    const float unit = a.getHeight() / 580.0f;
    dashedOutline (g, a, juce::jmax (1.0f, 1.2f * unit), 12.0f * unit, juce::Colour (0xff5a5a5a));
}

void panelFrame (juce::Graphics& g, juce::Rectangle<float> a)
{
    // The panel frame is scaled against 140 design pixels. At 128 pixels the unit is 0.914, giving
    // a line of 1.83 and a radius of 9.1.
    const float unit = a.getHeight() / 140.0f;
    dashedOutline (g, a, juce::jmax (1.0f, 2.0f * unit), 10.0f * unit, juce::Colour (0xcc313131).brighter (0.4f));
}

// Works like the MOTE page's button, with no rim, longer bars (27% of the disc) and thicker bars
// (10%).
void stepButton (juce::Graphics& g, juce::Rectangle<float> a, bool plus)
{
    auto disc = a.reduced (a.getWidth() * 0.04f);
    juce::ColourGradient shade (juce::Colour (0xff353535), disc.getCentreX(), disc.getY(), juce::Colour (0xff292929),
                                disc.getCentreX(), disc.getBottom(), false);
    g.setGradientFill (shade);
    g.fillEllipse (disc);

    const float arm = disc.getWidth() * 0.27f;
    const float thick = juce::jmax (1.5f, disc.getWidth() * 0.1f);
    const auto c = disc.getCentre();
    g.setColour (juce::Colour (0xffde7200));
    g.fillRoundedRectangle (juce::Rectangle<float> (arm * 2.0f, thick).withCentre (c), thick * 0.4f);
    if (plus)
        g.fillRoundedRectangle (juce::Rectangle<float> (thick, arm * 2.0f).withCentre (c), thick * 0.4f);
}

// A dark square with a faint grid, the curve rising in the accent and its name below.
void curvePicture (juce::Graphics& g, juce::Rectangle<float> a, const juce::String& name, int kind)
{
    // The bottom 22% holds the caption, and the rest holds the graph. For a 136-high picture the
    // caption is about 29.9 high.
    auto caption = a.removeFromBottom (a.getHeight() * 0.22f);
    auto graph = a.reduced (a.getWidth() * 0.05f);
    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillRoundedRectangle (graph, graph.getWidth() * 0.06f);
    g.setColour (juce::Colour (0xff333333));
    // Three grid lines each way, at the quarters of the graph.
    for (int i = 1; i < 4; ++i)
    {
        const float x = graph.getX() + graph.getWidth() * (float) i / 4.0f;
        const float y = graph.getY() + graph.getHeight() * (float) i / 4.0f;
        g.drawLine (x, graph.getY(), x, graph.getBottom(), 1.0f);
        g.drawLine (graph.getX(), y, graph.getRight(), y, 1.0f);
    }

    // The curve is inset by a further 10%, so it does not touch the grid's rounded edge.
    auto inner = graph.reduced (graph.getWidth() * 0.1f);
    juce::Path curve;
    // 41 points at steps of 0.025 in t, joined by straight lines.
    for (int i = 0; i <= 40; ++i)
    {
        const float t = (float) i / 40.0f;
        float v = t;
        switch (kind)
        {
            case 1: v = 0.75f; break;                                  // fixed
            case 2: v = std::sqrt (t); break;                          // soft: loud early
            case 3: v = t * t; break;                                  // hard: loud late
            // The custom curve adds a sine wobble of up to 0.12 to the straight line. At t = 0.25,
            // v = 0.25 + 0.12 = 0.37. Any value is clamped to 0..1 before plotting.
            case 4: v = t + 0.12f * std::sin (t * juce::MathConstants<float>::twoPi); break; // custom
            default: break;                                            // normal
        }
        const juce::Point<float> p (inner.getX() + t * inner.getWidth(),
                                    inner.getBottom() - juce::jlimit (0.0f, 1.0f, v) * inner.getHeight());
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    g.setColour (accent);
    // The stroke width is 3.5% of the picture's width, at least 1.5. For a 103-wide picture it is
    // 3.6.
    g.strokePath (curve, juce::PathStrokeType (juce::jmax (1.5f, a.getWidth() * 0.035f), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));

    g.setColour (juce::Colour (0xffb0b0b0));
    g.setFont (Fonts::font (caption.getHeight() * 0.7f));
    Painting::drawFittedText (g, name, caption.toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

struct Size
{
    // A picture's size in pixels.
    int width, height;
};

struct FramePicture
{
    const char* name;
    const char* english;
    const char* chinese; // null: the English frame in both languages
    // Four sizes: Chinese and English, each unselected and selected. A few rows differ between the
    // selected and unselected sizes.
    Size normalCn, normalEn, selectedCn, selectedEn;
    // The frame's height on the page design, passed on to sectionFrame to scale lines and titles.
    float shownHeight;
};
} // namespace

namespace PictureCatalogue
{
void addOrvexPagePictures (std::vector<Pictures::Entry>& e)
{
    const FramePicture frames[] = {
        { "orvx_xknob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", { 892, 568 }, { 892, 562 }, { 892, 568 }, { 892, 562 }, 170 },
        { "orvx_transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", { 1840, 580 }, { 1840, 574 },
          { 1840, 580 }, { 1840, 580 }, 154 },
        { "orvx_aftertouch", "AFTERTOUCH", "\xe8\xa7\xa6\xe5\x90\x8e", { 892, 568 }, { 892, 562 }, { 892, 568 },
          { 892, 562 }, 170 },
        { "orvx_knob", "KNOB", "\xe6\x97\x8b\xe9\x92\xae", { 1840, 580 }, { 1840, 574 }, { 1840, 580 }, { 1840, 580 }, 155 },
        { "orvx_button", "BUTTON", "\xe6\x8c\x89\xe9\x94\xae", { 1032, 290 }, { 1032, 287 }, { 1032, 290 }, { 1032, 287 }, 180 },
        { "orvx_fader", "FADER", "\xe6\x8e\xa8\xe5\xad\x90", { 782, 290 }, { 782, 287 }, { 782, 290 }, { 782, 287 }, 180 },
        { "orvx_global", "GLOBAL", "\xe5\x85\xa8\xe5\xb1\x80", { 892, 568 }, { 892, 562 }, { 892, 568 }, { 892, 562 }, 174 },
        { "orvx_keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", { 989, 232 }, { 989, 229 }, { 989, 232 }, { 989, 229 }, 149 },
        { "orvx_modulation", "MODULATION", "\xe8\xb0\x83\xe5\x88\xb6", { 446, 284 }, { 446, 281 }, { 446, 284 },
          { 446, 281 }, 148 },
        { "orvx_xband", "X BAND", nullptr, { 446, 281 }, { 446, 281 }, { 446, 281 }, { 446, 281 }, 148 },
        { "orvx_pad", "PAD", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", { 2674, 568 }, { 2674, 562 }, { 2674, 568 },
          { 2674, 562 }, 170 },
        { "orvx_pedals", "PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf", { 1859, 293 }, { 1859, 290 }, { 1859, 293 }, { 1859, 290 }, 170 },
        { "orvx_split", "SPLIT", "\xe5\x88\x86\xe5\x89\xb2", { 2678, 572 }, { 2674, 562 }, { 2678, 572 }, { 2674, 562 }, 174 },
        { "orvx_arpeggiator", "ARPEGGIATOR", "\xe7\x90\xb6\xe9\x9f\xb3\xe5\x99\xa8", { 1859, 290 }, { 1859, 287 },
          { 1859, 290 }, { 1859, 287 }, 170 },
    };
    // Each row gives an _off and an _on entry, each in English and then Chinese. The names are
    // base + "_off"/"_on", with "_cn" appended for Chinese.
    for (auto& f : frames)
    {
        for (bool selected : { false, true })
        {
            const juce::String base = juce::String (f.name) + (selected ? "_on" : "_off");
            const auto english = juce::String (f.english);
            // Only the English sizes are taken here. The Chinese sizes are picked below, and only
            // when a Chinese title exists.
            const auto en = selected ? f.selectedEn : f.normalEn;
            e.push_back ({ keep (base), en.width, en.height,
                           [english, selected, h = f.shownHeight] (juce::Graphics& g, juce::Rectangle<float> a)
                           { sectionFrame (g, a, english, selected, h); } });
            // A null Chinese title produces no _cn entry. In this table that applies only to the X
            // BAND row.
            if (f.chinese == nullptr)
                continue;
            const auto chinese = juce::String::fromUTF8 (f.chinese);
            const auto cn = selected ? f.selectedCn : f.normalCn;
            e.push_back ({ keep (base + "_cn"), cn.width, cn.height,
                           [chinese, selected, h = f.shownHeight] (juce::Graphics& g, juce::Rectangle<float> a)
                           { sectionFrame (g, a, chinese, selected, h); } });
        }
    }

    // Both dashed frames take fixed colours and scale only from the picture's height.
    e.push_back ({ "orvx_page_frame", 1859, 661, pageFrame });
    e.push_back ({ "orvx_panel_frame", 265, 128, panelFrame });
    e.push_back ({ "orvx_plus", 180, 180, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, true); } });
    e.push_back ({ "orvx_minus", 180, 180, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, false); } });

    struct Curve { const char* name; const char* english; const char* chinese; };
    const Curve curves[] = {
        { "orvx_curve_normal", "Normal", "\xe6\xa0\x87\xe5\x87\x86" },
        { "orvx_curve_fixed", "Fixed", "\xe5\x9b\xba\xe5\xae\x9a" },
        { "orvx_curve_soft", "Soft", "\xe8\xbd\xbb\xe6\x9f\x94" },
        { "orvx_curve_hard", "Hard", "\xe9\x87\x8d\xe5\x87\xbb" },
        { "orvx_curve_custom", "Custom", "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89" },
    };
    // The curves' order in the array gives kind 0 to 4, which must match the switch in
    // curvePicture: normal, fixed, soft, hard, custom.
    int kind = 0;
    for (auto& c : curves)
    {
        const auto english = juce::String (c.english);
        const auto chinese = juce::String::fromUTF8 (c.chinese);
        // English and Chinese curve pictures share the 103 x 136 size and the curve, and differ
        // only in the caption.
        e.push_back ({ c.name, 103, 136,
                       [english, kind] (juce::Graphics& g, juce::Rectangle<float> a) { curvePicture (g, a, english, kind); } });
        e.push_back ({ keep (juce::String (c.name) + "_cn"), 103, 136,
                       [chinese, kind] (juce::Graphics& g, juce::Rectangle<float> a) { curvePicture (g, a, chinese, kind); } });
        ++kind;
    }
}
} // namespace PictureCatalogue
