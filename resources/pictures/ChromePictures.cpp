/*
 * Paints the main window's chrome (panels, a divider, logos, small icons, an avatar, a USB plug
 * and the transfer buttons) and adds each to the catalogue with its nominal size. Each painter
 * measures every length from the area it is handed, as fractions of it or in units derived from
 * it, so one painter serves any size the cache draws at. Shared helpers draw the emblem, fitted
 * text and the glyphs; transferButton makes one painter per icon and caption.
 */
#include "FamilyPictures.h"
#include "PictureNames.h"
#include "widgets/Fonts.h"

using namespace Painting;
using Rect = juce::Rectangle<float>;

namespace
{
const juce::Colour ink { 0xfff2f2f4 };
const juce::Colour mutedInk { 0xff9a9ca3 };
const juce::Colour brandOrange { 0xffde7200 };
const juce::Colour brandRed { 0xffee5712 };

// A frosted white panel: translucent so that it reads as a white card on the
// black window without outshining the keyboard laid on it.
void whitePanel (juce::Graphics& g, Rect a)
{
    // Inset one pixel so the outline stays inside; the corner is 9 % of the shorter side, about
    // 23.5 px on the 1260 × 263 panel.
    auto r = a.reduced (1.0f);
    auto corner = juce::jmin (r.getWidth(), r.getHeight()) * 0.09f;
    // Fades from 17 % to 6 % white downwards and covers nothing opaquely, so the window shows
    // through the panel.
    juce::ColourGradient shade (juce::Colours::white.withAlpha (0.17f), r.getX(), r.getY(),
                                juce::Colours::white.withAlpha (0.06f), r.getX(), r.getBottom(), false);
    shadeRoundedRectangle (g, r, corner, shade);
    g.setColour (juce::Colours::white.withAlpha (0.32f));
    g.drawRoundedRectangle (r.reduced (0.5f), corner, juce::jmax (1.0f, r.getHeight() * 0.006f));
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    // A fainter highlight two pixels below the top edge, running between the corners so it avoids
    // their curves.
    g.drawLine (r.getX() + corner, r.getY() + 2.0f, r.getRight() - corner, r.getY() + 2.0f, juce::jmax (1.0f, r.getHeight() * 0.005f));
}

void dividerLine (juce::Graphics& g, Rect a)
{
    // One translucent fill over the whole area; at its nominal 1857 × 1 the picture is a hairline
    // that its component stretches.
    g.setColour (juce::Colour (0x4dffffff));
    g.fillRect (a);
}

// The maker's emblem: a T whose bar is a mesa and whose stem and sides are keys.
void emblem (juce::Graphics& g, Rect a)
{
    auto r = a.withSizeKeepingCentre (juce::jmin (a.getWidth(), a.getHeight()), juce::jmin (a.getWidth(), a.getHeight()));
    juce::ColourGradient warm (brandOrange.brighter (0.2f), r.getX(), r.getY(), brandRed, r.getRight(), r.getBottom(), false);
    g.setGradientFill (warm);
    g.fillRoundedRectangle (r, r.getWidth() * 0.24f);
    // Inner is 62 % of the square, cut into three one-unit columns: a 100 px square gives inner
    // 62, unit about 20.7, gap about 2.9. Keys start one gap below the 0.62-unit bar, each
    // narrowed by half a gap per side.
    auto inner = r.reduced (r.getWidth() * 0.19f);
    auto unit = inner.getWidth() / 3.0f;
    auto gap = unit * 0.14f;
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (inner.withHeight (unit * 0.62f), unit * 0.14f);
    auto keys = inner.withTrimmedTop (unit * 0.62f + gap);
    for (int i = 0; i < 3; ++i)
    {
        auto k = Rect (keys.getX() + unit * (float) i, keys.getY(), unit, keys.getHeight()).reduced (gap * 0.5f, 0.0f);
        // The middle key's top rises to 0.3 unit, into the bar, so the two overlap; the outer keys
        // lose 18 % of the keys' height at the top and hang lower.
        if (i == 1)
            k = k.withTop (inner.getY() + unit * 0.3f); // the stem joins the bar
        else
            k = k.withTrimmedTop (keys.getHeight() * 0.18f);
        g.fillRoundedRectangle (k, unit * 0.14f);
    }
}

// Letter-spaced capitals, fitted to the area's height.
void spacedText (juce::Graphics& g, const juce::String& s, Rect a, juce::Colour colour, float tracking, juce::Justification j)
{
    // Shrinks 5 % a step until the string fits or the height reaches 4 px, so a very narrow area
    // can still overflow. If width follows height, a string 20 % too wide at 20 px fits after four
    // steps, near 16.3 px.
    auto font = Fonts::font (a.getHeight()).withExtraKerningFactor (tracking);
    while (font.getStringWidthFloat (s) > a.getWidth() && font.getHeight() > 4.0f)
        font.setHeight (font.getHeight() * 0.95f);
    g.setFont (font);
    g.setColour (colour);
    Painting::drawText (g, s, a, j, false);
}

void makerLogo (juce::Graphics& g, Rect a)
{
    // removeFromLeft cuts the emblem's square off `a`; its height is unchanged, so the later gap
    // and text inset use the same height.
    auto mark = a.removeFromLeft (a.getHeight()).reduced (a.getHeight() * 0.06f);
    emblem (g, mark);
    a.removeFromLeft (a.getHeight() * 0.3f);
    spacedText (g, "TONMESA", a.reduced (0.0f, a.getHeight() * 0.14f), ink, 0.28f, juce::Justification::centredLeft);
}

void productLogo (juce::Graphics& g, Rect a)
{
    // Upper 68 % for emblem and name, lower 32 % for the tagline: about 116 and 54 px on the 614 ×
    // 170 picture.
    auto top = a.removeFromTop (a.getHeight() * 0.68f);
    auto mark = top.removeFromLeft (top.getHeight()).reduced (top.getHeight() * 0.1f);
    emblem (g, mark);
    top.removeFromLeft (top.getHeight() * 0.15f);
    spacedText (g, "TONMESA", top.reduced (0.0f, top.getHeight() * 0.16f), ink, 0.2f, juce::Justification::centredLeft);
    spacedText (g, "KEYBOARD CONTROLLER EDITOR", a.reduced (a.getWidth() * 0.02f, a.getHeight() * 0.22f), mutedInk, 0.3f,
                juce::Justification::centred);
}

void menuIcon (juce::Graphics& g, Rect a)
{
    // Bars 16 % tall, spread so the first touches the top and the third the bottom: on 27 px, 4.32
    // px bars start at 0, 11.34 and 22.68.
    auto barH = a.getHeight() * 0.16f;
    g.setColour (ink);
    for (int i = 0; i < 3; ++i)
    {
        auto y = a.getY() + (a.getHeight() - barH) * (float) i / 2.0f;
        g.fillRoundedRectangle (a.getX() + a.getWidth() * 0.04f, y, a.getWidth() * 0.92f, barH, barH * 0.5f);
    }
}

// Side panel icons: thin grey outlines on a transparent ground.
const juce::Colour iconGrey (0xff858585);

void languageIcon (juce::Graphics& g, Rect a)
{
    // A globe: circle, narrowed meridian, both axes and two thinner latitude lines. The stroke is
    // 7 % of the width, at least one pixel.
    auto r = a.reduced (a.getWidth() * 0.08f);
    const float stroke = juce::jmax (1.0f, a.getWidth() * 0.07f);
    g.setColour (iconGrey);
    g.drawEllipse (r, stroke);
    g.drawEllipse (r.reduced (r.getWidth() * 0.28f, 0.0f), stroke);
    g.drawLine (r.getCentreX(), r.getY(), r.getCentreX(), r.getBottom(), stroke);
    g.drawLine (r.getX(), r.getCentreY(), r.getRight(), r.getCentreY(), stroke);
    const float dy = r.getHeight() * 0.25f;
    const float inset = r.getWidth() * 0.07f;
    g.drawLine (r.getX() + inset, r.getCentreY() - dy, r.getRight() - inset, r.getCentreY() - dy, stroke * 0.8f);
    g.drawLine (r.getX() + inset, r.getCentreY() + dy, r.getRight() - inset, r.getCentreY() + dy, stroke * 0.8f);
}

void infoIcon (juce::Graphics& g, Rect a)
{
    auto r = a.reduced (a.getWidth() * 0.08f);
    const float stroke = juce::jmax (1.0f, a.getWidth() * 0.07f);
    g.setColour (iconGrey);
    g.drawEllipse (r, stroke);
    const float w = r.getWidth() * 0.11f;
    g.fillEllipse (r.getCentreX() - w * 0.75f, r.getY() + r.getHeight() * 0.2f, w * 1.5f, w * 1.5f);
    g.fillRoundedRectangle (r.getCentreX() - w * 0.5f, r.getY() + r.getHeight() * 0.42f, w, r.getHeight() * 0.38f, w * 0.3f);
}

void userAvatar (juce::Graphics& g, Rect a)
{
    auto r = a.reduced (a.getWidth() * 0.03f);
    juce::ColourGradient disc (juce::Colour (0xff4a4c52), r.getX(), r.getY(), juce::Colour (0xff2a2b2f), r.getX(), r.getBottom(), false);
    g.setGradientFill (disc);
    g.fillEllipse (r);
    // The clip keeps the figure inside the disc: the shoulders reach 1.22 w below its top, past
    // its bottom. restoreState drops the clip before the rim is drawn.
    g.saveState();
    juce::Path clip;
    clip.addEllipse (r);
    g.reduceClipRegion (clip);
    g.setColour (juce::Colour (0xffd8dade));
    auto w = r.getWidth();
    g.fillEllipse (r.getCentreX() - w * 0.19f, r.getY() + w * 0.18f, w * 0.38f, w * 0.38f);
    g.fillEllipse (r.getCentreX() - w * 0.36f, r.getY() + w * 0.62f, w * 0.72f, w * 0.6f);
    g.restoreState();
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawEllipse (r, juce::jmax (1.0f, w * 0.03f));
}

// A USB plug on its cable, seen from the side and a little from above, with
// the socket's "plug me in" arrow.
void usbPlug (juce::Graphics& g, Rect a)
{
    auto s = juce::jmin (a.getWidth(), a.getHeight());
    auto r = a.withSizeKeepingCentre (s, s);
    // Drawn on a 100-unit square, a little wider than tall for a sturdier plug.
    juce::Graphics::ScopedSaveState state (g);
    // The stretch ends when `state` leaves scope at the function's end; u is a hundredth of the
    // shorter side, 5.24 px on the nominal 524.
    g.addTransform (juce::AffineTransform::scale (1.45f, 1.0f, r.getCentreX(), r.getCentreY()));
    auto u = s / 100.0f;
    auto cx = r.getCentreX();

    // Cable from the bottom, with a gentle curve.
    juce::Path cable;
    cable.startNewSubPath (cx, r.getY() + 66 * u);
    cable.cubicTo (cx, r.getY() + 80 * u, cx - 10 * u, r.getY() + 86 * u, cx - 6 * u, r.getBottom());
    g.setColour (juce::Colour (0xff3a3c41));
    g.strokePath (cable, juce::PathStrokeType (9 * u, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.strokePath (cable, juce::PathStrokeType (2 * u, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Strain relief and the moulded grip.
    Rect relief (cx - 7 * u, r.getY() + 60 * u, 14 * u, 10 * u);
    // Order matters: the relief (60 to 70 units) covers the cable's start at 66, and the shell
    // drawn later overlaps the grip's top.
    g.setColour (juce::Colour (0xff2c2d31));
    g.fillRoundedRectangle (relief, 3 * u);
    Rect grip (cx - 14 * u, r.getY() + 34 * u, 28 * u, 28 * u);
    juce::ColourGradient gripShade (juce::Colour (0xff5b5e66), grip.getX(), grip.getY(), juce::Colour (0xff25262a), grip.getRight(), grip.getY(), false);
    gripShade.addColour (0.35, juce::Colour (0xff6c6f78));
    g.setGradientFill (gripShade);
    g.fillRoundedRectangle (grip, 4 * u);
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    for (int i = 0; i < 4; ++i)
        g.fillRect (grip.getX() + 4 * u, grip.getY() + (14.0f + 3.5f * (float) i) * u, grip.getWidth() - 8 * u, 1.2f * u);
    // The USB trident on the grip.
    g.setColour (juce::Colours::white.withAlpha (0.75f));
    auto t = Rect (cx - 5 * u, grip.getY() + 3 * u, 10 * u, 9 * u);
    // Stem, two branches ending in a ring on the left and a square on the right, and a ball at the
    // foot.
    g.drawLine (t.getCentreX(), t.getY(), t.getCentreX(), t.getBottom(), 1.1f * u);
    g.drawLine (t.getCentreX(), t.getY() + 6 * u, t.getX(), t.getY() + 3.5f * u, 1.0f * u);
    g.drawLine (t.getCentreX(), t.getY() + 7 * u, t.getRight(), t.getY() + 4.5f * u, 1.0f * u);
    g.fillEllipse (t.getX() - 1.1f * u, t.getY() + 2.4f * u, 2.2f * u, 2.2f * u);
    g.fillRect (t.getRight() - 1.0f * u, t.getY() + 3.4f * u, 2.0f * u, 2.0f * u);
    g.fillEllipse (t.getCentreX() - 1.5f * u, t.getBottom() - 1.5f * u, 3.0f * u, 3.0f * u);

    // The metal shell with its two windows.
    Rect shell (cx - 11 * u, r.getY() + 12 * u, 22 * u, 23 * u);
    juce::ColourGradient metal (juce::Colour (0xffb7bac2), shell.getX(), shell.getY(), juce::Colour (0xff6d7078), shell.getRight(), shell.getY(), false);
    metal.addColour (0.3, juce::Colour (0xffe9ebef));
    g.setGradientFill (metal);
    g.fillRoundedRectangle (shell, 1.5f * u);
    g.setColour (juce::Colour (0xff2a2b2e));
    // Two 4-unit windows at cx − 6 and cx + 2, symmetric about the centre.
    g.fillRect (cx - 6 * u, shell.getY() + 4 * u, 4 * u, 4 * u);
    g.fillRect (cx + 2 * u, shell.getY() + 4 * u, 4 * u, 4 * u);
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.drawRoundedRectangle (shell, 1.5f * u, 0.6f * u);

    // An arrow above it: plug in here.
    g.setColour (brandOrange);
    juce::Path arrow;
    // Drawn from 10 units down to 1, so the head points up.
    arrow.addArrow ({ cx, r.getY() + 10 * u, cx, r.getY() + 1 * u }, 2.2f * u, 7 * u, 5 * u);
    g.fillPath (arrow);
}

// Picks a transfer button's glyph; cloudNew and cloudSave share the cloud and differ only in its
// mark.
enum class Icon { send, read, exportFile, importFile, cloudNew, cloudSave };

void arrowIcon (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float u)
{
    juce::Path p;
    p.addArrow ({ from, to }, 5.0f * u, 16.0f * u, 13.0f * u);
    g.fillPath (p);
}

void keyboardGlyph (juce::Graphics& g, Rect r, float u)
{
    g.setColour (ink);
    g.drawRoundedRectangle (r, 3.0f * u, 3.0f * u);
    // Keys fill the outline inset 5 units, below its top 35 %; four 2-unit dividers at each fifth
    // make five keys.
    auto keys = r.reduced (5.0f * u).withTrimmedTop (r.getHeight() * 0.35f);
    auto w = keys.getWidth() / 5.0f;
    for (int i = 1; i < 5; ++i)
        g.fillRect (keys.getX() + w * (float) i - 1.0f * u, keys.getY(), 2.0f * u, keys.getHeight());
}

void documentGlyph (juce::Graphics& g, Rect r, float u)
{
    juce::Path doc;
    // The top-right corner is cut off 30 % of the width along each edge; mitered joins keep the
    // corners sharp.
    auto fold = r.getWidth() * 0.3f;
    doc.startNewSubPath (r.getX(), r.getY());
    doc.lineTo (r.getRight() - fold, r.getY());
    doc.lineTo (r.getRight(), r.getY() + fold);
    doc.lineTo (r.getRight(), r.getBottom());
    doc.lineTo (r.getX(), r.getBottom());
    doc.closeSubPath();
    g.setColour (ink);
    g.strokePath (doc, juce::PathStrokeType (3.0f * u, juce::PathStrokeType::mitered));
}

void cloudGlyph (juce::Graphics& g, Rect r, float u)
{
    juce::Path c;
    auto h = r.getHeight();
    c.addRoundedRectangle (r.getX(), r.getY() + h * 0.45f, r.getWidth(), h * 0.55f, h * 0.27f);
    c.addEllipse (r.getX() + r.getWidth() * 0.14f, r.getY() + h * 0.22f, h * 0.56f, h * 0.56f);
    c.addEllipse (r.getX() + r.getWidth() * 0.36f, r.getY(), h * 0.8f, h * 0.8f);
    g.setColour (ink);
    g.fillPath (c);
}

void icon (juce::Graphics& g, Icon which, Rect r)
{
    // Icons are laid out on a 60-unit-tall box: u is a sixtieth of the height, and offsets are
    // from the centre c.
    auto u = r.getHeight() / 60.0f;
    auto c = r.getCentre();
    switch (which)
    {
        case Icon::send:
            // Send puts the keyboard 16 units below centre with the arrow leaving it upwards; read
            // reverses the arrow, down into the keyboard.
            keyboardGlyph (g, r.withSizeKeepingCentre (46 * u, 26 * u).translated (0, 16 * u), u);
            g.setColour (brandOrange);
            arrowIcon (g, { c.x, c.y + 2 * u }, { c.x, c.y - 28 * u }, u);
            break;
        case Icon::read:
            keyboardGlyph (g, r.withSizeKeepingCentre (46 * u, 26 * u).translated (0, 16 * u), u);
            g.setColour (brandOrange);
            arrowIcon (g, { c.x, c.y - 30 * u }, { c.x, c.y + 2 * u }, u);
            break;
        case Icon::exportFile:
            // Export shifts the document left with the arrow pointing out of it; import shifts it
            // right with the arrow pointing in.
            documentGlyph (g, r.withSizeKeepingCentre (34 * u, 44 * u).translated (-6 * u, 6 * u), u);
            g.setColour (brandOrange);
            arrowIcon (g, { c.x - 2 * u, c.y + 4 * u }, { c.x + 28 * u, c.y + 4 * u }, u);
            break;
        case Icon::importFile:
            documentGlyph (g, r.withSizeKeepingCentre (34 * u, 44 * u).translated (8 * u, 6 * u), u);
            g.setColour (brandOrange);
            arrowIcon (g, { c.x - 28 * u, c.y + 4 * u }, { c.x + 4 * u, c.y + 4 * u }, u);
            break;
        case Icon::cloudNew:
        case Icon::cloudSave:
        {
            // The braces scope locals for both cloud cases. The dark mark sits 2 units right and
            // 12 below centre: a plus for a new preset, an upward arrow for saving.
            cloudGlyph (g, r.withSizeKeepingCentre (56 * u, 38 * u).translated (0, 4 * u), u);
            g.setColour (juce::Colour (0xff2a2b2f));
            auto m = c.translated (2 * u, 12 * u);
            if (which == Icon::cloudNew)
            {
                g.fillRect (m.x - 9 * u, m.y - 2.5f * u, 18 * u, 5 * u);
                g.fillRect (m.x - 2.5f * u, m.y - 9 * u, 5 * u, 18 * u);
            }
            else
            {
                juce::Path p;
                p.addArrow ({ m.x, m.y + 9 * u, m.x, m.y - 10 * u }, 5.0f * u, 15.0f * u, 10.0f * u);
                g.fillPath (p);
            }
            break;
        }
    }
}

// A transfer button: a graphite tile with its icon and caption.
Pictures::Painter transferButton (Icon which, const char* caption)
{
    // Copies `which` and the caption pointer; the captions passed below are string literals, which
    // last the whole program, so the pointer stays valid.
    return [which, caption] (juce::Graphics& g, Rect a)
    {
        // Inset 3 % with 16 % corners: about 127.8 px wide and a 20.5 px corner at the nominal 136
        // × 127.
        auto r = a.reduced (a.getWidth() * 0.03f);
        auto corner = r.getWidth() * 0.16f;
        juce::ColourGradient shade (juce::Colour (0xff3a3c41), r.getX(), r.getY(), juce::Colour (0xff1c1d20), r.getX(), r.getBottom(), false);
        g.setGradientFill (shade);
        g.fillRoundedRectangle (r, corner);
        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.drawRoundedRectangle (r.reduced (0.75f), corner, juce::jmax (1.0f, r.getWidth() * 0.012f));
        // The icon takes the top 66 %, inset and shifted down 4 %; the caption takes the bottom 32
        // %, leaving a small gap between.
        auto iconArea = r.withTrimmedBottom (r.getHeight() * 0.34f).reduced (r.getWidth() * 0.2f, r.getHeight() * 0.06f).translated (0.0f, r.getHeight() * 0.04f);
        icon (g, which, iconArea);
        auto captionArea = r.withTrimmedTop (r.getHeight() * 0.68f).reduced (r.getWidth() * 0.08f, r.getHeight() * 0.05f);
        // Starts at 82 % of the caption's height, shrinking 6 % a step down to 6 px; read as UTF-8
        // both to measure and to draw, so multi-byte captions keep their characters.
        auto font = Fonts::font (captionArea.getHeight() * 0.82f);
        while (font.getStringWidthFloat (juce::CharPointer_UTF8 (caption)) > captionArea.getWidth() && font.getHeight() > 6.0f)
            font.setHeight (font.getHeight() * 0.94f);
        g.setFont (font);
        g.setColour (ink);
        Painting::drawText (g, juce::String (juce::CharPointer_UTF8 (caption)), captionArea, juce::Justification::centred, false);
    };
}
} // namespace

namespace PictureCatalogue
{
void addChromePictures (std::vector<Pictures::Entry>& e)
{
    // Nominal sizes set each aspect ratio; one panel painter serves both panel sizes because it
    // measures everything from the area.
    e.push_back ({ PictureNames::panelWhite, 1260, 263, whitePanel });
    e.push_back ({ PictureNames::panelWhitePx25, 566, 395, whitePanel });
    e.push_back ({ PictureNames::dividerLine, 1857, 1, dividerLine });
    e.push_back ({ PictureNames::makerLogo, 490, 64, makerLogo });
    e.push_back ({ PictureNames::menuIcon, 40, 27, menuIcon });
    e.push_back ({ PictureNames::productLogo, 614, 170, productLogo });
    e.push_back ({ PictureNames::usbPlug, 524, 524, usbPlug });
    e.push_back ({ PictureNames::userAvatar, 50, 50, userAvatar });
    e.push_back ({ PictureNames::languageIcon, 20, 20, languageIcon });
    e.push_back ({ PictureNames::infoIcon, 20, 20, infoIcon });

    // The Chinese captions are in the translation table too, so that the
    // embedded font carries their characters.
    e.push_back ({ PictureNames::sendButtonEnglish, 136, 127, transferButton (Icon::send, "Send") });
    // One entry per language under its own name; only the caption differs.
    e.push_back ({ PictureNames::sendButtonChinese, 136, 127, transferButton (Icon::send, "\xe5\x8f\x91\xe9\x80\x81") });
    e.push_back ({ PictureNames::readButtonEnglish, 136, 127, transferButton (Icon::read, "Read") });
    e.push_back ({ PictureNames::readButtonChinese, 136, 127, transferButton (Icon::read, "\xe8\xaf\xbb\xe5\x8f\x96") });
    e.push_back ({ PictureNames::exportButtonEnglish, 136, 127, transferButton (Icon::exportFile, "Export") });
    e.push_back ({ PictureNames::exportButtonChinese, 136, 127, transferButton (Icon::exportFile, "\xe5\xaf\xbc\xe5\x87\xba") });
    e.push_back ({ PictureNames::importButtonEnglish, 136, 127, transferButton (Icon::importFile, "Import") });
    e.push_back ({ PictureNames::importButtonChinese, 136, 127, transferButton (Icon::importFile, "\xe5\xaf\xbc\xe5\x85\xa5") });
    e.push_back ({ PictureNames::cloudNewButtonEnglish, 136, 127, transferButton (Icon::cloudNew, "New Preset") });
    e.push_back ({ PictureNames::cloudNewButtonChinese, 136, 127, transferButton (Icon::cloudNew, "\xe6\x96\xb0\xe5\xbb\xba\xe9\xa2\x84\xe8\xae\xbe") });
    e.push_back ({ PictureNames::cloudSaveButtonEnglish, 136, 127, transferButton (Icon::cloudSave, "Save Preset") });
    e.push_back ({ PictureNames::cloudSaveButtonChinese, 136, 127, transferButton (Icon::cloudSave, "\xe4\xbf\x9d\xe5\xad\x98\xe9\xa2\x84\xe8\xae\xbe") });
}
} // namespace PictureCatalogue
