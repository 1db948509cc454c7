// The pictures of the Lumo Series page: the channel-strip and the full-surface device
// pictures (every key, fader, encoder and the jog wheel drawn where the page lays its
// hot-spots), the hover and selected overlay of each kind of control, and the two step
// arrows of the number editors.
#include "Catalogue.h"
#include "Painting.h"
#include "resources/pictures/LumoSeries_HotSpots.h"

namespace
{
using LumoHotSpots::Family;
using LumoHotSpots::Picture;

// Orange frames the F keys and square keys, and cyan the solo and mute keys and the encoder rings;
// ringCyan is used only for the jog wheel ring.
const juce::Colour orange { 255, 103, 0 };
const juce::Colour cyan { 40, 205, 225 };
const juce::Colour ringCyan { 0, 255, 255 };

// Maps a hot-spot given as fractions of the picture into a. On the 1009 by 893 channel strip drawn
// at its own size, the first F key (0.073, 0.043, 0.062, 0.035) lands at about x 73.7 and y 38.4,
// 62.6 wide and 31.3 high.
juce::Rectangle<float> place (juce::Rectangle<float> a, const LumoHotSpots::Rect& r)
{
    return { a.getX() + r.x * a.getWidth(), a.getY() + r.y * a.getHeight(), r.w * a.getWidth(), r.h * a.getHeight() };
}

// A key cap seen from above: a shaded rounded square, slightly inset from its hot-spot.
void keyCap (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour tint)
{
    const float inset = juce::jmin (r.getWidth(), r.getHeight()) * 0.1f;
    Painting::button (g, r.reduced (inset), tint);
}

// The display window of a strip: a dark glass panel with two faint lines of text.
void display (juce::Graphics& g, juce::Rectangle<float> r, int channel)
{
    g.setColour (juce::Colour (0xff06090c));
    g.fillRoundedRectangle (r, r.getHeight() * 0.08f);
    g.setColour (juce::Colour (0xff2b3a44));
    g.drawRoundedRectangle (r, r.getHeight() * 0.08f, juce::jmax (1.0f, r.getHeight() * 0.02f));
    // The text area is the window less 10% of its width and 18% of its height on each side. Its
    // top half shows the channel number and its bottom half a fixed 0 dB.
    auto lines = r.reduced (r.getWidth() * 0.1f, r.getHeight() * 0.18f);
    Painting::text (g, "CH " + juce::String (channel), lines.removeFromTop (lines.getHeight() * 0.5f),
                    juce::Colour (0xff4fb7c9));
    Painting::text (g, "0 dB", lines, juce::Colour (0xff2f7381));
}

void jogWheel (juce::Graphics& g, juce::Rectangle<float> r)
{
    const float d = juce::jmin (r.getWidth(), r.getHeight());
    auto disc = r.withSizeKeepingCentre (d, d).reduced (d * 0.06f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (disc.translated (d * 0.015f, d * 0.03f));
    juce::ColourGradient shade (juce::Colour (0xff4a4c52), disc.getX(), disc.getY(), juce::Colour (0xff141517),
                                disc.getRight(), disc.getBottom(), false);
    g.setGradientFill (shade);
    g.fillEllipse (disc);
    g.setColour (juce::Colour (0xff0c0c0e));
    g.drawEllipse (disc, juce::jmax (1.0f, d * 0.02f));
    // Grip ridges around the rim and a finger dimple.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    const auto c = disc.getCentre();
    const float radius = disc.getWidth() * 0.5f;
    for (int i = 0; i < 48; ++i)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) i / 48.0f;
        g.drawLine ({ c.getPointOnCircumference (radius * 0.86f, angle), c.getPointOnCircumference (radius * 0.97f, angle) },
                    juce::jmax (1.0f, d * 0.006f));
    }
    // The dimple is 12% of d across, centred 60% of the way out at -0.7 radians. With juce's
    // angles measured clockwise from the top, that puts it upper left of the centre.
    const auto dimple = juce::Rectangle<float> (d * 0.12f, d * 0.12f).withCentre (c.getPointOnCircumference (radius * 0.6f, -0.7f));
    g.setColour (juce::Colour (0xff202124));
    g.fillEllipse (dimple);
}

void deviceSurface (juce::Graphics& g, juce::Rectangle<float> a, Picture picture)
{
    // The black fill comes first, so the whole area is opaque before the body, displays and
    // controls are drawn over it. The body is inset by 0.4% of the width.
    g.fillAll (juce::Colours::black);
    Painting::body (g, a.reduced (a.getWidth() * 0.004f), 0.02f);

    const auto& spots = LumoHotSpots::spotsOf (picture);

    // Strip dividers and the display window of each strip, from the encoders' places.
    int strip = 0;
    // The first pass runs only over encoders. Each one centres a display window above itself and
    // numbers it by its order among the encoders; addStrips adds eight, so the numbers run 1 to 8.
    for (auto& s : spots)
    {
        if (s.family != Family::encoder)
            continue;
        auto knob = place (a, s.hover);
        const float centre = knob.getCentreX();
        // On the 1009-wide channel strip a window is about 92.8 wide, and on the 1210-wide full
        // surface about 90.8.
        const float width = a.getWidth() * (picture == Picture::channelStrip ? 0.092f : 0.075f);
        display (g, { centre - width * 0.5f, a.getY() + a.getHeight() * 0.095f, width, a.getHeight() * 0.085f }, ++strip);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        const float divider = centre + width * 0.61f;
        // A divider sits 61% of a window's width right of its centre. It is drawn only after
        // strips 1 to 7, so seven dividers separate the eight strips.
        if (strip < 8)
            g.drawLine (divider, a.getY() + a.getHeight() * 0.04f, divider, a.getY() + a.getHeight() * 0.92f,
                        juce::jmax (1.0f, a.getWidth() * 0.0015f));
    }

    for (auto& s : spots)
    {
        const auto r = place (a, s.hover);
        switch (s.family)
        {
            case Family::fKey:      keyCap (g, r, juce::Colour (0xff3b3d42)); break;
            // Solo keys are named S1 to S8 and mute keys M1 to M8, so the first letter picks the
            // tint. S_Clear also starts with S, but it is a squareKey and never reaches this case.
            case Family::soloMute:  keyCap (g, r, juce::String (s.key).startsWith ("S") ? juce::Colour (0xff4a4631) : juce::Colour (0xff4a3131)); break;
            case Family::squareKey: keyCap (g, r, juce::Colour (0xff404247)); break;
            case Family::fader:
            {
                // The fader's travel runs down the strip from its hot-spot.
                auto travel = r.withHeight (r.getHeight() * 2.3f).reduced (r.getWidth() * 0.22f, 0.0f);
                // On the channel strip at its own size, the first fader spot is 134.8 high from y
                // 382.2. Its travel is therefore 310.1 high and ends at 692.3, above the clamp at
                // 750.1.
                travel.setBottom (juce::jmin (travel.getBottom(), a.getY() + a.getHeight() * 0.84f));
                Painting::fader (g, travel, 0.7f);
                break;
            }
            case Family::encoder:   Painting::knob (g, r, 0.35f); break;
            case Family::jogWheel:  jogWheel (g, r); break;
        }
    }

    // These five keys have no hot-spot. They take columnKey's 0.033 by 0.045 size and sit in two
    // rows, the lower on Cycle's y of 0.8535, leaving Cycle's x of 0.88 free.
    if (picture == Picture::fullSurface)
    {
        // The transport keys around "Cycle", which has its own hot-spot.
        const LumoHotSpots::Rect transport[] = {
            { 0.86f, 0.775f, 0.033f, 0.045f }, { 0.90f, 0.775f, 0.033f, 0.045f }, { 0.94f, 0.775f, 0.033f, 0.045f },
            { 0.84f, 0.8535f, 0.033f, 0.045f }, { 0.92f, 0.8535f, 0.033f, 0.045f },
        };
        for (auto& t : transport)
            keyCap (g, place (a, t), juce::Colour (0xff404247));
        Painting::text (g, "LUMO", place (a, { 0.865f, 0.055f, 0.11f, 0.05f }), juce::Colour (0xffd8dadf));
    }
}

// A key's frame in the accent: faint for the hover overlay, opaque when selected.
void keyFrame (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour colour, float alpha)
{
    // For the 97 by 45 F-key overlay, the line is max(1.5, 4.05) = 4.05 and the corner radius 9.
    // The inset of half a line keeps the stroke inside the picture.
    const float line = juce::jmax (1.5f, juce::jmin (a.getWidth(), a.getHeight()) * 0.09f);
    g.setColour (colour.withAlpha (alpha));
    g.drawRoundedRectangle (a.reduced (line * 0.5f), juce::jmin (a.getWidth(), a.getHeight()) * 0.2f, line);
}

// A soft glow around a fader's slot.
void faderGlow (juce::Graphics& g, juce::Rectangle<float> a, float strength)
{
    const auto accent = juce::Colour (0xffee5712);
    // Each of the five layers shrinks by a further 5% of the width and 2% of the height per side,
    // at alpha strength * 0.12. The layers overlap, so the innermost area is covered by all five.
    for (int i = 0; i < 5; ++i)
    {
        const auto r = a.reduced (a.getWidth() * 0.05f * (float) i, a.getHeight() * 0.02f * (float) i);
        g.setColour (accent.withAlpha (strength * 0.12f));
        g.fillRoundedRectangle (r, r.getWidth() * 0.25f);
    }
    g.setColour (accent.withAlpha (strength));
    const float line = juce::jmax (1.5f, a.getWidth() * 0.035f);
    g.drawRoundedRectangle (a.reduced (line), a.getWidth() * 0.2f, line);
}

// A glowing ring around an encoder or the jog wheel.
void ring (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour colour, float strength)
{
    const float d = juce::jmin (a.getWidth(), a.getHeight());
    auto circle = a.withSizeKeepingCentre (d, d);
    // Four faint rings step inward by 2% of d per side from 3%. The strong ring, inset 5%, lands
    // on the second faint ring.
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (colour.withAlpha (strength * 0.25f));
        g.drawEllipse (circle.reduced (d * (0.03f + 0.02f * (float) i)), juce::jmax (1.0f, d * 0.02f));
    }
    g.setColour (colour.withAlpha (strength));
    g.drawEllipse (circle.reduced (d * 0.05f), juce::jmax (1.5f, d * 0.035f));
}

void stepArrow (juce::Graphics& g, juce::Rectangle<float> a, bool up)
{
    juce::Path p;
    if (up)
        p.addTriangle (a.getX(), a.getBottom(), a.getRight(), a.getBottom(), a.getCentreX(), a.getY());
    else
        p.addTriangle (a.getX(), a.getY(), a.getRight(), a.getY(), a.getCentreX(), a.getBottom());
    g.setColour (juce::Colours::white);
    g.fillPath (p);
}
} // namespace

namespace PictureCatalogue
{
void addLumoPagePictures (std::vector<Pictures::Entry>& e)
{
    // The surfaces are opaque: they begin by filling their area black.
    e.push_back ({ "lumo_channel_strip", LumoHotSpots::channelStripWidth, LumoHotSpots::channelStripHeight,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { deviceSurface (g, a, Picture::channelStrip); }, true });
    e.push_back ({ "lumo_full_surface", LumoHotSpots::fullSurfaceWidth, LumoHotSpots::fullSurfaceHeight,
                   [] (juce::Graphics& g, juce::Rectangle<float> a) { deviceSurface (g, a, Picture::fullSurface); }, true });

    // 0x4d / 255 is about 0.30. Every key hover overlay uses it, while each selected key overlay
    // draws at full alpha.
    const float hover = 0x4d / 255.0f;
    e.push_back ({ "lumo_fkey50", 97, 45, [hover] (juce::Graphics& g, juce::Rectangle<float> a) { keyFrame (g, a, orange, hover); } });
    e.push_back ({ "lumo_fkey100", 99, 47, [] (juce::Graphics& g, juce::Rectangle<float> a) { keyFrame (g, a, orange, 1.0f); } });
    e.push_back ({ "lumo_solomute50", 59, 57, [hover] (juce::Graphics& g, juce::Rectangle<float> a) { keyFrame (g, a, cyan, hover); } });
    e.push_back ({ "lumo_solomute100", 59, 57, [] (juce::Graphics& g, juce::Rectangle<float> a) { keyFrame (g, a, cyan, 1.0f); } });
    e.push_back ({ "lumo_squarekey50", 59, 58, [hover] (juce::Graphics& g, juce::Rectangle<float> a) { keyFrame (g, a, orange, hover); } });
    e.push_back ({ "lumo_squarekey100", 59, 58, [] (juce::Graphics& g, juce::Rectangle<float> a) { keyFrame (g, a, orange, 1.0f); } });
    // Faders and encoders use strengths 0.45 and 0.95; the jog wheel's 0x55 and 0xaa over 255 are
    // about 0.33 and 0.67.
    e.push_back ({ "lumo_fader50", 141, 205, [] (juce::Graphics& g, juce::Rectangle<float> a) { faderGlow (g, a, 0.45f); } });
    e.push_back ({ "lumo_fader100", 141, 205, [] (juce::Graphics& g, juce::Rectangle<float> a) { faderGlow (g, a, 0.95f); } });
    e.push_back ({ "lumo_encoder50", 96, 100, [] (juce::Graphics& g, juce::Rectangle<float> a) { ring (g, a, cyan, 0.45f); } });
    e.push_back ({ "lumo_encoder100", 98, 100, [] (juce::Graphics& g, juce::Rectangle<float> a) { ring (g, a, cyan, 0.95f); } });
    e.push_back ({ "lumo_jogwheel50", 254, 249, [] (juce::Graphics& g, juce::Rectangle<float> a) { ring (g, a, ringCyan, 0x55 / 255.0f); } });
    e.push_back ({ "lumo_jogwheel100", 255, 249, [] (juce::Graphics& g, juce::Rectangle<float> a) { ring (g, a, ringCyan, 0xaa / 255.0f); } });

    e.push_back ({ "lumo_step_up", 10, 7, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepArrow (g, a, true); } });
    e.push_back ({ "lumo_step_down", 10, 7, [] (juce::Graphics& g, juce::Rectangle<float> a) { stepArrow (g, a, false); } });
}
} // namespace PictureCatalogue
