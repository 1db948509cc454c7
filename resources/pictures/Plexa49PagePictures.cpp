// The pictures of the Plexa 49 editor page: the five section frames (selected in
// the accent colour, unselected as a white outline; English and Chinese titles),
// the dashed frames of the transport buttons and the touch-pad groups, the three
// transport symbols and the "+" and "-" buttons that the Plexa pages share.
#include "Catalogue.h"
#include "Painting.h"
#include "widgets/Fonts.h"

namespace
{
const juce::Colour orange { 0xffde7200 };
const juce::Colour cyan { 0xff00eaff };
const juce::Colour symbolGrey { 0xff858585 };

// A rounded frame whose top edge is broken by the title, with a small arrowhead on
// each side of the title pointing at it. "On" frames are drawn in the accent with a
// heavier line, "off" frames as a white outline; inside, every frame is transparent.
// The frames stand at different heights of the page (pageShare); their titles and
// lines are sized from the page's height so that all five match.
void sectionFrame (juce::Graphics& g, juce::Rectangle<float> a, const juce::String& title, bool on, juce::Colour accent,
                   float pageShare)
{
    const float shortSide = juce::jmin (a.getWidth(), a.getHeight());
    const float pageHeight = a.getHeight() / pageShare;
    const float line = juce::jmax (1.5f, pageHeight * 0.004f);
    const float titleHeight = juce::jmax (9.0f, pageHeight * 0.04f);
    const float radius = shortSide * 0.05f;
    auto r = a.reduced (line);
    const float top = r.getY() + titleHeight * 0.5f;

    // The embedded face has no bold of its own; a bold font would find no face
    // by name and draw each glyph through the fallback lookup.
    const auto font = Fonts::font (titleHeight * 0.8f);
    const float textWidth = juce::jmin (font.getStringWidthFloat (title), r.getWidth() * 0.55f);
    const float arrow = titleHeight * 0.36f;
    const float pad = titleHeight * 0.4f;
    const float cx = r.getCentreX();
    const float gapLeft = cx - textWidth * 0.5f - pad * 2.0f - arrow;
    const float gapRight = cx + textWidth * 0.5f + pad * 2.0f + arrow;

    const auto colour = on ? accent : juce::Colours::white;

    g.setColour (colour);
    g.strokePath (Painting::titledOutline (r, top, radius, gapLeft, gapRight),
                  juce::PathStrokeType (on ? line * 1.4f : line));

    // The arrowheads point inward, at the title.
    auto arrowHead = [&] (float tipX, float direction)
    {
        juce::Path p;
        p.addTriangle (tipX, top, tipX - direction * arrow, top - arrow * 0.7f, tipX - direction * arrow, top + arrow * 0.7f);
        return p;
    };
    g.fillPath (arrowHead (cx - textWidth * 0.5f - pad, 1.0f));
    g.fillPath (arrowHead (cx + textWidth * 0.5f + pad, -1.0f));

    g.setFont (font);
    Painting::drawFittedText (g, title, juce::Rectangle<float> (cx - textWidth * 0.5f, top - titleHeight * 0.5f, textWidth,
                                                     titleHeight).toNearestInt(),
                      juce::Justification::centred, 1, 0.6f);
}

void dashedFrame (juce::Graphics& g, juce::Rectangle<float> a, float radiusFraction)
{
    const float line = juce::jmax (1.5f, juce::jmin (a.getWidth(), a.getHeight()) * 0.008f);
    juce::Path outline;
    outline.addRoundedRectangle (a.reduced (line), juce::jmin (a.getWidth(), a.getHeight()) * radiusFraction);
    juce::Path dashed;
    const float pattern[] = { line * 4.0f, line * 2.5f };
    juce::PathStrokeType (line).createDashedStroke (dashed, outline, pattern, 2);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1A));
    g.fillPath (dashed);
}

// The Plexa "+" and "-": an orange sign on a dark grey disc with a soft rim.
void plexaStepButton (juce::Graphics& g, juce::Rectangle<float> a, bool plus)
{
    auto disc = a.reduced (a.getWidth() * 0.04f);
    juce::ColourGradient shade (juce::Colour (0xff333333), disc.getCentreX(), disc.getY(), juce::Colour (0xff1f1f1f),
                                disc.getCentreX(), disc.getBottom(), false);
    g.setGradientFill (shade);
    g.fillEllipse (disc);
    g.setColour (juce::Colour (0xff292929).brighter (0.25f));
    g.drawEllipse (disc.reduced (0.5f), juce::jmax (1.0f, a.getWidth() * 0.02f));

    const float arm = disc.getWidth() * 0.26f;
    const float thick = juce::jmax (1.5f, disc.getWidth() * 0.1f);
    const auto c = disc.getCentre();
    g.setColour (orange);
    g.fillRoundedRectangle (juce::Rectangle<float> (arm * 2.0f, thick).withCentre (c), thick * 0.45f);
    if (plus)
        g.fillRoundedRectangle (juce::Rectangle<float> (thick, arm * 2.0f).withCentre (c), thick * 0.45f);
}

// Page heights: the keyboard, transport and arpeggio frames 0.91, the touch pad 0.5059,
// the knobs 0.384.
Pictures::Painter frame (const char* title, bool on, float pageShare = 0.91f, juce::Colour accent = orange)
{
    return [title, on, accent, pageShare] (juce::Graphics& g, juce::Rectangle<float> a)
    { sectionFrame (g, a, juce::String::fromUTF8 (title), on, accent, pageShare); };
}
} // namespace

namespace PictureCatalogue
{
void addPlexa49PagePictures (std::vector<Pictures::Entry>& e)
{
    // Section frames, English titles, then Chinese titles.
    e.push_back ({ "px49_keyboard_frame_on", 425, 905, frame ("KEYBOARD", true) });
    e.push_back ({ "px49_keyboard_frame_off", 283, 603, frame ("KEYBOARD", false) });
    e.push_back ({ "px49_arp_frame_on", 605, 905, frame ("ARPEGGIO", true, 0.91f, cyan) });
    e.push_back ({ "px49_arp_frame_off", 605, 905, frame ("ARPEGGIO", false) });
    e.push_back ({ "px49_transport_frame_on", 1170, 905, frame ("TRANSPORT", true) });
    e.push_back ({ "px49_transport_frame_off", 780, 603, frame ("TRANSPORT", false) });
    e.push_back ({ "px49_touchpad_frame_on", 1163, 518, frame ("TOUCH PAD", true, 0.5059f) });
    e.push_back ({ "px49_touchpad_frame_off", 775, 345, frame ("TOUCH PAD", false, 0.5059f) });
    e.push_back ({ "px49_knobs_frame_on", 1163, 368, frame ("KNOBS", true, 0.384f) });
    e.push_back ({ "px49_knobs_frame_off", 775, 245, frame ("KNOBS", false, 0.384f) });

    const char* keyboard = "\xe9\x94\xae\xe7\x9b\x98";                 // keyboard
    const char* arpeggio = "\xe7\x90\xb6\xe9\x9f\xb3";                 // arpeggio
    const char* transport = "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6"; // transport control
    const char* touchPad = "\xe8\xa7\xa6\xe6\x8e\xa7\xe6\x9d\xbf";     // touch pad
    const char* knobs = "\xe6\x97\x8b\xe9\x92\xae";                    // knobs
    e.push_back ({ "px49_keyboard_frame_on_cn", 425, 911, frame (keyboard, true) });
    e.push_back ({ "px49_keyboard_frame_off_cn", 283, 607, frame (keyboard, false) });
    e.push_back ({ "px49_arp_frame_on_cn", 605, 911, frame (arpeggio, true, 0.91f, cyan) });
    e.push_back ({ "px49_arp_frame_off_cn", 605, 911, frame (arpeggio, false) });
    e.push_back ({ "px49_transport_frame_on_cn", 780, 607, frame (transport, true) });
    e.push_back ({ "px49_transport_frame_off_cn", 780, 607, frame (transport, false) });
    e.push_back ({ "px49_touchpad_frame_on_cn", 1163, 524, frame (touchPad, true, 0.5059f) });
    e.push_back ({ "px49_touchpad_frame_off_cn", 775, 349, frame (touchPad, false, 0.5059f) });
    e.push_back ({ "px49_knobs_frame_on_cn", 1163, 374, frame (knobs, true, 0.384f) });
    e.push_back ({ "px49_knobs_frame_off_cn", 775, 249, frame (knobs, false, 0.384f) });

    e.push_back ({ "px49_symbol_play", 12, 14, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   {
                       juce::Path p;
                       p.addTriangle (a.getX(), a.getY(), a.getX(), a.getBottom(), a.getRight(), a.getCentreY());
                       g.setColour (symbolGrey);
                       g.fillPath (p);
                   } });
    e.push_back ({ "px49_symbol_stop", 12, 12, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   {
                       g.setColour (symbolGrey);
                       g.fillRect (a.reduced (a.getWidth() * 0.06f));
                   } });
    e.push_back ({ "px49_symbol_record", 12, 12, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   {
                       g.setColour (symbolGrey);
                       g.fillEllipse (a.reduced (a.getWidth() * 0.04f));
                   } });
    e.push_back ({ "px49_transport_dash_frame", 240, 428,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { dashedFrame (g, a, 0.08f); } });
    e.push_back ({ "px49_touchpad_dash_frame", 543, 317,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { dashedFrame (g, a, 0.08f); } });

    // Shared by the Plexa 49 and Plexa 25 pages.
    e.push_back ({ "plexa_plus", 180, 180,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { plexaStepButton (g, a, true); } });
    e.push_back ({ "plexa_minus", 180, 180,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { plexaStepButton (g, a, false); } });
}
} // namespace PictureCatalogue
