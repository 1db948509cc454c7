// The pictures of the KSR editor page: the six section frames (selected in cyan,
// unselected in white; English and Chinese titles; the transport frame tall and
// short), the dashed frames of the pedal, transport, knob and wheel groups, and the
// "+" and "-" step buttons.
#include "Catalogue.h"
#include "Painting.h"
#include "widgets/Fonts.h"

namespace
{
const juce::Colour accent { 0xff00eaff };
const juce::Colour disc { 0xff292929 };

// The frames are drawn on one scale: a page about 2840 pixels wide, so that titles
// and lines come out the same size in every section however it is stretched.
constexpr float titlePixels = 40.0f;
constexpr float linePixels = 3.0f;

// An open frame: a top line broken by the title with an arrowhead on each side
// pointing outward, two sides and a bottom edge with rounded lower corners.
void sectionFrame (juce::Graphics& g, juce::Rectangle<float> a, float nominalWidth, const juce::String& title, bool on)
{
    // The scale is the drawn width over the entry's nominal width. For the keyboard frame drawn
    // 756 wide it is 1, giving a 3-pixel line, a title height of min(40, 407 * 0.3) = 40 and a
    // corner radius of min(24, 81.4) = 24. The height caps stop a very short frame, such as the
    // 227-high transport, from getting a taller title or corner than its box allows.
    const float scale = a.getWidth() / nominalWidth;
    const float line = juce::jmax (1.0f, linePixels * scale);
    const float titleHeight = juce::jmin (titlePixels * scale, a.getHeight() * 0.3f);
    const float radius = juce::jmin (24.0f * scale, a.getHeight() * 0.2f);
    auto r = a.reduced (line);
    const float top = r.getY() + titleHeight * 0.5f;

    const auto font = Fonts::font (titleHeight * 0.8f);
    // The title's measured width is capped at 60% of the frame so a long title cannot swallow the
    // top line; the text box below is given this capped width.
    const float textWidth = juce::jmin (font.getStringWidthFloat (title), r.getWidth() * 0.6f);
    const float arrow = titleHeight * 0.4f;
    const float pad = titleHeight * 0.35f;
    const float cx = r.getCentreX();
    // With a title height of 40, arrow is 16 and pad 14, so the gap in the top line runs from 44
    // pixels left of the text to 44 pixels right of it.
    const float leftGap = cx - textWidth * 0.5f - pad * 2.0f - arrow;
    const float rightGap = cx + textWidth * 0.5f + pad * 2.0f + arrow;

    g.setColour (on ? accent : juce::Colours::white);

    g.strokePath (Painting::titledOutline (r, top, radius, leftGap, rightGap, false), juce::PathStrokeType (line));

    // At a title height of 40, the left arrow's base lies 21 pixels left of the text and its tip
    // 37, which is 7 short of the gap's end at 44. The right arrow mirrors it with direction 1.
    for (auto [innerX, direction] : { std::pair { leftGap + arrow + pad * 0.5f, -1.0f },
                                      std::pair { rightGap - arrow - pad * 0.5f, 1.0f } })
    {
        juce::Path p;
        p.addTriangle (innerX, top - arrow * 0.6f, innerX, top + arrow * 0.6f, innerX + direction * arrow, top);
        g.fillPath (p);
    }

    g.setFont (font);
    // The text box spans the capped text width plus one pad on each side, centred on cx and on the
    // top line, so at a 40 title it ends 7 pixels before each arrow's base.
    Painting::drawFittedText (g, title, juce::Rectangle<float> (cx - textWidth * 0.5f - pad, top - titleHeight * 0.5f,
                                                     textWidth + pad * 2.0f, titleHeight).toNearestInt(),
                      juce::Justification::centred, 1, 0.6f);
}

void dashedFrame (juce::Graphics& g, juce::Rectangle<float> a, float nominalWidth)
{
    const float scale = a.getWidth() / nominalWidth;
    // A 492-wide dashed frame drawn at 492 gets a 2-pixel line, 9-on 4-off dashes and a corner
    // radius of min(20, 39.8) = 20; the line never drops below one pixel.
    const float line = juce::jmax (1.0f, 2.0f * scale);
    juce::Path outline;
    outline.addRoundedRectangle (a.reduced (line), juce::jmin (20.0f * scale, a.getHeight() * 0.1f));
    juce::Path dashed;
    const float pattern[] = { 9.0f * scale, 4.0f * scale };
    juce::PathStrokeType (line).createDashedStroke (dashed, outline, pattern, 2);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 26));
    g.fillPath (dashed);
}

void stepButton (juce::Graphics& g, juce::Rectangle<float> a, bool plus)
{
    const auto circle = a.reduced (0.5f);
    g.setColour (disc);
    g.fillEllipse (circle);

    // On a 120 square the circle is 119 wide, each bar is 59.5 long and max(1.5, 9.52) = 9.52
    // thick, with corners of 3.8.
    const float arm = circle.getWidth() * 0.25f;
    const float thick = juce::jmax (1.5f, circle.getWidth() * 0.08f);
    const auto c = circle.getCentre();
    g.setColour (accent);
    g.fillRoundedRectangle (juce::Rectangle<float> (arm * 2.0f, thick).withCentre (c), thick * 0.4f);
    if (plus)
        g.fillRoundedRectangle (juce::Rectangle<float> (thick, arm * 2.0f).withCentre (c), thick * 0.4f);
}

Pictures::Painter frame (float nominalWidth, const char* title, bool on)
{
    // The lambda keeps the title pointer, not a copy. Every title passed here is a string literal,
    // so it outlives the local sections array. fromUTF8 decodes the bytes at each paint, which
    // lets the UTF-8 escaped titles be drawn.
    return [nominalWidth, title, on] (juce::Graphics& g, juce::Rectangle<float> a)
    { sectionFrame (g, a, nominalWidth, juce::String::fromUTF8 (title), on); };
}

Pictures::Painter dashed (float nominalWidth)
{
    return [nominalWidth] (juce::Graphics& g, juce::Rectangle<float> a) { dashedFrame (g, a, nominalWidth); };
}
} // namespace

namespace PictureCatalogue
{
void addKsrPagePictures (std::vector<Pictures::Entry>& e)
{
    // Section frames: names, titles, width, height and the Chinese pictures' height.
    struct Section
    {
        const char* on; const char* off; const char* onChinese; const char* offChinese;
        const char* title; const char* chineseTitle; int width; int height; int chineseHeight;
    };
    const Section sections[] = {
        { "ksr_keyboard_selected", "ksr_keyboard_unselected", "ksr_keyboard_selected_cn", "ksr_keyboard_unselected_cn",
          "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 756, 407, 413 },
        { "ksr_xknob_selected", "ksr_xknob_unselected", "ksr_xknob_selected_cn", "ksr_xknob_unselected_cn",
          "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", 756, 404, 410 },
        { "ksr_pedal_selected", "ksr_pedal_unselected", "ksr_pedal_selected_cn", "ksr_pedal_unselected_cn",
          "PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf", 1134, 404, 410 },
        { "ksr_transport_tall_selected", "ksr_transport_tall_unselected", "ksr_transport_tall_selected_cn",
          "ksr_transport_tall_unselected_cn", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 2730, 920, 926 },
        { "ksr_transport_short_selected", "ksr_transport_short_unselected", "ksr_transport_short_selected_cn",
          "ksr_transport_short_unselected_cn", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 2730, 227, 234 },
        { "ksr_knob_selected", "ksr_knob_unselected", "ksr_knob_selected_cn", "ksr_knob_unselected_cn", "KNOBS",
          "\xe6\x97\x8b\xe9\x92\xae", 1800, 653, 659 },
        { "ksr_wheel_selected", "ksr_wheel_unselected", "ksr_wheel_selected_cn", "ksr_wheel_unselected_cn", "WHEELS",
          "\xe6\xbb\x9a\xe8\xbd\xae", 891, 656, 662 },
    };
    // Each of the seven sections yields four entries, 28 in all, pushed in the order on, off,
    // Chinese on, Chinese off.
    for (auto& s : sections)
    {
        const float w = (float) s.width;
        e.push_back ({ s.on, s.width, s.height, frame (w, s.title, true) });
        e.push_back ({ s.off, s.width, s.height, frame (w, s.title, false) });
        // The Chinese pictures are 6 or 7 pixels taller but keep the same width. That width is
        // also the frame's nominal width, so their lines and titles come out at the same scale as
        // the English ones.
        e.push_back ({ s.onChinese, s.width, s.chineseHeight, frame (w, s.chineseTitle, true) });
        e.push_back ({ s.offChinese, s.width, s.chineseHeight, frame (w, s.chineseTitle, false) });
    }

    e.push_back ({ "ksr_pedal_dashed_frame", 492, 398, dashed (492.0f) });
    e.push_back ({ "ksr_dashed_frame", 240, 428, dashed (240.0f) });
    e.push_back ({ "ksr_wheel_dashed_frame", 537, 318, dashed (537.0f) });

    e.push_back ({ "ksr_increment_button", 120, 120,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, true); } });
    e.push_back ({ "ksr_decrement_button", 120, 120,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, false); } });
}
} // namespace PictureCatalogue
