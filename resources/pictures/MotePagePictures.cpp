// The pictures of the MOTE editor page: the three section frames (selected in the
// accent, unselected in white; English and Chinese titles), the dashed frames of
// the joystick axes and the transport buttons, the "+" and "-" buttons and the
// three transport symbols.
#include "Catalogue.h"
#include "MotePagePainting.h"
#include "Painting.h"
#include "widgets/Fonts.h"

namespace
{
// The accent colours the selected frames and the bars of the "+" and "-" buttons. symbolGrey is
// used for all three transport symbols.
const juce::Colour accent { 0xffee5712 };
const juce::Colour symbolGrey { 0xff858585 };
} // namespace

namespace MotePagePainting
{
// An open frame: a top line broken by the title with a wedge on each side pointing
// outward, two sides and a bottom edge with rounded lower corners.
void sectionFrame (juce::Graphics& g, juce::Rectangle<float> a, const juce::String& title, bool on,
                   float titleFraction)
{
    // The stroke width follows the height, with a floor of 1.5. For a 538-high frame it is 538 *
    // 0.0042 = 2.26.
    const float line = juce::jmax (1.5f, a.getHeight() * 0.0042f);
    // With the default fraction of 0.05, a 538-high frame gets a 26.9-high title.
    const float titleHeight = a.getHeight() * titleFraction;
    // The corner radius is 6% of the shorter side. A 243-wide frame gets 14.58.
    const float radius = juce::jmin (a.getWidth(), a.getHeight()) * 0.06f;
    auto r = a.reduced (line);
    // The top line runs through the middle of the title's height, so the title sits centred on the
    // broken edge.
    const float top = r.getY() + titleHeight * 0.5f;

    const auto font = Fonts::font (titleHeight * 0.82f);
    // The title width is capped at 60% of the frame, so the gaps and wedges stay inside it.
    // drawFittedText squeezes any longer text.
    const float textWidth = juce::jmin (font.getStringWidthFloat (title), r.getWidth() * 0.6f);
    const float wedge = titleHeight * 0.42f;
    const float pad = titleHeight * 0.35f;
    const float cx = r.getCentreX();
    // The top line stops two pads plus one wedge away from the text on each side. That leaves room
    // for the wedge and its spacing.
    const float leftGap = cx - textWidth * 0.5f - pad * 2.0f - wedge;
    const float rightGap = cx + textWidth * 0.5f + pad * 2.0f + wedge;

    const auto colour = on ? accent : juce::Colours::white;
    g.setColour (colour);

    // Passing false gives square top corners, so only the lower corners are rounded.
    g.strokePath (Painting::titledOutline (r, top, radius, leftGap, rightGap, false), juce::PathStrokeType (line));

    // The wedges: a triangle on each side of the title, pointing outward.
    auto wedgePath = [&] (float innerX, float direction)
    {
        juce::Path p;
        p.addTriangle (innerX, top - wedge * 0.6f, innerX, top + wedge * 0.6f, innerX + direction * wedge, top);
        return p;
    };
    // The inner edge sits at leftGap + wedge + pad/2, and the tip points back toward leftGap +
    // pad/2. This leaves half a pad between the line's end and the tip. The right wedge mirrors
    // this.
    const auto leftWedge = wedgePath (leftGap + wedge + pad * 0.5f, -1.0f);
    const auto rightWedge = wedgePath (rightGap - wedge - pad * 0.5f, 1.0f);
    for (auto& w : { leftWedge, rightWedge })
    {
        // A selected frame gets solid wedges. An unselected one gets outlined wedges at 0.6 of the
        // line width.
        if (on)
            g.fillPath (w);
        else
            g.strokePath (w, juce::PathStrokeType (line * 0.6f));
    }

    g.setFont (font);
    // The text box is textWidth plus one pad on each side, centred on the frame. It holds one line
    // and may be squeezed to 60% of its width.
    Painting::drawFittedText (g, title, juce::Rectangle<float> (cx - textWidth * 0.5f - pad, top - titleHeight * 0.5f,
                                                     textWidth + pad * 2.0f, titleHeight).toNearestInt(),
                      juce::Justification::centred, 1, 0.6f);
}

void dashedRoundedRect (juce::Graphics& g, juce::Rectangle<float> a, float cornerRadius, float lineWidth, float dash,
                        float gap, juce::Colour colour)
{
    juce::Path outline;
    // The outline is inset by the line width, so the dashes stay within the picture's bounds.
    outline.addRoundedRectangle (a.reduced (lineWidth), cornerRadius);
    juce::Path dashed;
    const float pattern[] = { dash, gap };
    // The two-value pattern alternates a dash of length dash with a gap of length gap along the
    // outline.
    juce::PathStrokeType (lineWidth).createDashedStroke (dashed, outline, pattern, 2);
    g.setColour (colour);
    g.fillPath (dashed);
}
} // namespace MotePagePainting

namespace
{
using MotePagePainting::dashedRoundedRect;
using MotePagePainting::sectionFrame;

// A round button on a dark top-to-bottom gradient with a thin rim. The minus is one horizontal
// accent bar; the plus adds a vertical bar of the same size.
void stepButton (juce::Graphics& g, juce::Rectangle<float> a, bool plus)
{
    auto disc = a.reduced (a.getWidth() * 0.04f);
    juce::ColourGradient shade (juce::Colour (0xff2e2e30), disc.getCentreX(), disc.getY(), juce::Colour (0xff161617),
                                disc.getCentreX(), disc.getBottom(), false);
    g.setGradientFill (shade);
    g.fillEllipse (disc);
    g.setColour (juce::Colour (0xff3c3c3e));
    g.drawEllipse (disc.reduced (0.5f), juce::jmax (1.0f, a.getWidth() * 0.025f));

    // Each bar spans 48% of the disc (twice 0.24) and is 9% thick, at least 1.5. For a 40-wide
    // picture the disc is 36.8, so the bars are 17.7 long and 3.3 thick.
    const float arm = disc.getWidth() * 0.24f;
    const float thick = juce::jmax (1.5f, disc.getWidth() * 0.09f);
    const auto c = disc.getCentre();
    g.setColour (accent);
    g.fillRoundedRectangle (juce::Rectangle<float> (arm * 2.0f, thick).withCentre (c), thick * 0.4f);
    if (plus)
        g.fillRoundedRectangle (juce::Rectangle<float> (thick, arm * 2.0f).withCentre (c), thick * 0.4f);
}

void playSymbol (juce::Graphics& g, juce::Rectangle<float> a)
{
    juce::Path p;
    // The triangle starts 10% in from the left and points right to the box's edge.
    p.addTriangle (a.getX() + a.getWidth() * 0.1f, a.getY(), a.getX() + a.getWidth() * 0.1f, a.getBottom(),
                   a.getRight(), a.getCentreY());
    g.setColour (symbolGrey);
    g.fillPath (p);
}

void stopSymbol (juce::Graphics& g, juce::Rectangle<float> a)
{
    g.setColour (symbolGrey);
    g.fillRect (a.reduced (a.getWidth() * 0.08f));
}

void recordSymbol (juce::Graphics& g, juce::Rectangle<float> a)
{
    g.setColour (symbolGrey);
    g.fillEllipse (a.reduced (a.getWidth() * 0.04f));
}

// The title is stored as UTF-8 bytes and turned into a String on each paint. Because it is
// captured as a pointer, it must be a string that lives as long as the painter.
Pictures::Painter frame (const char* title, bool on)
{
    return [title, on] (juce::Graphics& g, juce::Rectangle<float> a)
    { sectionFrame (g, a, juce::String::fromUTF8 (title), on); };
}
} // namespace

namespace PictureCatalogue
{
// Each entry is a name, a width and height in pixels, and a painter. The on/off pairs differ only
// in the flag passed to sectionFrame.
void addMotePagePictures (std::vector<Pictures::Entry>& e)
{
    // Section frames, English and Chinese titles (the Chinese set is a little taller).
    e.push_back ({ "mote_keyboard_frame_on", 243, 538, frame ("KEYBOARD", true) });
    e.push_back ({ "mote_keyboard_frame_off", 243, 538, frame ("KEYBOARD", false) });
    e.push_back ({ "mote_joystick_frame_on", 537, 539, frame ("JOYSTICK", true) });
    e.push_back ({ "mote_joystick_frame_off", 537, 539, frame ("JOYSTICK", false) });
    e.push_back ({ "mote_transport_frame_on", 1018, 537, frame ("TRANSPORT", true) });
    e.push_back ({ "mote_transport_frame_off", 1018, 537, frame ("TRANSPORT", false) });
    e.push_back ({ "mote_keyboard_frame_on_cn", 243, 542, frame ("\xe9\x94\xae\xe7\x9b\x98", true) });
    e.push_back ({ "mote_keyboard_frame_off_cn", 243, 542, frame ("\xe9\x94\xae\xe7\x9b\x98", false) });
    e.push_back ({ "mote_joystick_frame_on_cn", 537, 542, frame ("\xe6\x91\x87\xe6\x9d\x86", true) });
    e.push_back ({ "mote_joystick_frame_off_cn", 537, 542, frame ("\xe6\x91\x87\xe6\x9d\x86", false) });
    e.push_back ({ "mote_transport_frame_on_cn", 1018, 540,
                   frame ("\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", true) });
    e.push_back ({ "mote_transport_frame_off_cn", 1018, 540,
                   frame ("\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", false) });

    e.push_back ({ "mote_transport_line", 295, 493, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   { dashedRoundedRect (g, a, 18.0f, 2.0f, 8.0f, 4.0f, juce::Colour (0xff313131)); } });
    e.push_back ({ "mote_joystick_axis_frame", 240, 428, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   { dashedRoundedRect (g, a, 20.0f, 2.0f, 8.5f, 3.5f, juce::Colours::white.withAlpha ((juce::uint8) 26)); } });

    // Both step buttons are 40 x 40 and share stepButton; only the plus flag differs.
    e.push_back ({ "mote_plus", 40, 40, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, true); } });
    e.push_back ({ "mote_minus", 40, 40, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepButton (g, a, false); } });

    // The transport symbols are tiny. The play symbol is 12 x 14, taller than the 12 x 12 stop and
    // record symbols.
    e.push_back ({ "mote_symbol_play", 12, 14, playSymbol });
    e.push_back ({ "mote_symbol_stop", 12, 12, stopSymbol });
    e.push_back ({ "mote_symbol_record", 12, 12, recordSymbol });
}
} // namespace PictureCatalogue
