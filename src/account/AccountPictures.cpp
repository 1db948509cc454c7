// The account window's pictures, drawn by our own code at the size they are shown.
#include "Window2Component.h"

namespace AccountPictures
{
namespace
{
juce::Image blank (int w, int h)
{
    // The image is never smaller than 1 x 1 and is cleared to transparent, so pictures that draw
    // no background (eye, arrow, balloon) show whatever lies behind them.
    return juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
}

juce::Font labelFont (float height)
{
    return juce::Font (height, juce::Font::plain);
}
} // namespace

// A keyboard controller seen from above on a dark stage, with the program's name.
juce::Image sidePicture (int w, int h)
{
    auto img = blank (w, h);
    juce::Graphics g (img);
    const auto fw = (float) w, fh = (float) h;
    // A vertical gradient runs from dark grey at the top to near black at the bottom.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2c30), 0, 0, juce::Colour (0xff0b0b0d), 0, fh, false));
    g.fillAll();

    // The controller body, tilted a little.
    const juce::Rectangle<float> body (fw * 0.08f, fh * 0.40f, fw * 0.84f, fh * 0.30f);
    // The saved state is restored only after the keys, so the rotation applies to the body, knobs,
    // pads and keys but not to the title text.
    g.saveState();
    // Rotates by -0.12 radians about the body's centre.
    g.addTransform (juce::AffineTransform::rotation (-0.12f, body.getCentreX(), body.getCentreY()));
    g.setColour (juce::Colour (0xff3a3a3e));
    g.fillRoundedRectangle (body, 10.0f);
    g.setColour (juce::Colour (0xff55555a));
    g.drawRoundedRectangle (body, 10.0f, 1.5f);

    // Knobs and pads in the upper half.
    for (int i = 0; i < 4; ++i)
    {
        // Four knobs sit across 14% to 44% of the body width. Each is 16 pixels across whatever
        // the image size and has a short orange pointer line.
        const auto c = juce::Point<float> (body.getX() + body.getWidth() * (0.14f + 0.1f * (float) i),
                                           body.getY() + body.getHeight() * 0.22f);
        g.setColour (juce::Colour (0xff1c1c1f));
        g.fillEllipse (juce::Rectangle<float> (16.0f, 16.0f).withCentre (c));
        g.setColour (juce::Colour (0xffde7200));
        g.drawLine (c.x, c.y, c.x + 4.0f, c.y - 6.0f, 2.0f);
    }
    for (int i = 0; i < 4; ++i)
    {
        // Four pads start at 56% of the width; the odd-numbered ones are slightly brighter than
        // the even ones.
        g.setColour (juce::Colour (0xff26262a).brighter (0.1f * (float) (i % 2)));
        g.fillRoundedRectangle (body.getX() + body.getWidth() * (0.56f + 0.1f * (float) i), body.getY() + body.getHeight() * 0.1f,
                                body.getWidth() * 0.08f, body.getHeight() * 0.26f, 3.0f);
    }

    // The keys.
    const auto keys = body.withTrimmedTop (body.getHeight() * 0.48f).reduced (body.getWidth() * 0.04f, body.getHeight() * 0.06f);
    const int whites = 15;
    const float kw = keys.getWidth() / (float) whites;
    for (int i = 0; i < whites; ++i)
    {
        g.setColour (juce::Colour (0xfff2f2ee));
        g.fillRect (keys.getX() + kw * (float) i + 0.5f, keys.getY(), kw - 1.0f, keys.getHeight());
    }
    for (int i = 0; i < whites - 1; ++i)
    {
        // Skipping gaps 2 and 6 of each seven gives the piano pattern of two and three black keys.
        // Of the 14 gaps between 15 white keys, 10 get a black key.
        const int n = i % 7;
        if (n == 2 || n == 6)
            continue;
        g.setColour (juce::Colour (0xff111113));
        // A black key starts at 0.68 of a white key and is 0.64 wide, so it is centred on the
        // boundary at i + 1.
        g.fillRect (keys.getX() + kw * ((float) i + 0.68f), keys.getY(), kw * 0.64f, keys.getHeight() * 0.6f);
    }
    g.restoreState();

    g.setColour (juce::Colours::white);
    g.setFont (labelFont (fh * 0.07f).boldened());
    // The title and subtitle are centred across the full width and sized from the image height.
    g.drawText ("TONMESA", juce::Rectangle<float> (0, fh * 0.12f, fw, fh * 0.1f), juce::Justification::centred);
    g.setColour (juce::Colour (0xff858585));
    g.setFont (labelFont (fh * 0.032f));
    g.drawText ("controller editor", juce::Rectangle<float> (0, fh * 0.21f, fw, fh * 0.05f), juce::Justification::centred);
    return img;
}

// An orange speech balloon or a cyan bar with the word WELCOME (or its Chinese).
juce::Image welcomeBadge (bool bar, bool chinese, int w, int h)
{
    auto img = blank (w, h);
    juce::Graphics g (img);
    const auto fw = (float) w, fh = (float) h;
    juce::Rectangle<float> textArea;
    if (bar)
    {
        // The bar fills the middle 60% of the height and is shaded from left to right.
        const juce::Rectangle<float> r (0, fh * 0.2f, fw, fh * 0.6f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff00eaff), r.getX(), 0, juce::Colour (0xff0090c0),
                                                 r.getRight(), 0, false));
        g.fillRoundedRectangle (r, fh * 0.12f);
        textArea = r;
    }
    else
    {
        const juce::Rectangle<float> r (fw * 0.02f, fh * 0.04f, fw * 0.96f, fh * 0.72f);
        juce::Path p;
        p.addRoundedRectangle (r, fh * 0.3f);
        // The tail triangle starts one pixel inside the rounded body, so the two shapes join
        // without a seam, and it points down to 97% of the height.
        p.addTriangle (fw * 0.22f, r.getBottom() - 1.0f, fw * 0.36f, r.getBottom() - 1.0f, fw * 0.16f, fh * 0.97f);
        g.setColour (juce::Colour (0xffde7200));
        g.fillPath (p);
        textArea = r;
    }
    g.setColour (juce::Colours::black);
    // The text is bold at 62% of the height of whichever shape was drawn.
    g.setFont (labelFont (textArea.getHeight() * 0.62f).boldened());
    g.drawText (chinese ? juce::String::fromUTF8 ("\xe6\xac\xa2\xe8\xbf\x8e") : juce::String ("WELCOME"), textArea,
                juce::Justification::centred);
    return img;
}

// A grey eye, struck through or open, on a transparent ground.
juce::Image eye (bool struck, int w, int h)
{
    auto img = blank (w, h);
    juce::Graphics g (img);
    const auto fw = (float) w, fh = (float) h;
    const juce::Colour grey (0xffa2a2a2);
    juce::Path lid;
    lid.startNewSubPath (fw * 0.05f, fh * 0.5f);
    // Two quadratic curves meet at both corners of the eye. Their control points lie outside the
    // image, at -0.15 and 1.15 of the height, which puts the curves' extremes at 17.5% and 82.5%
    // of the height.
    lid.quadraticTo (fw * 0.5f, -fh * 0.15f, fw * 0.95f, fh * 0.5f);
    lid.quadraticTo (fw * 0.5f, fh * 1.15f, fw * 0.05f, fh * 0.5f);
    g.setColour (grey);
    g.strokePath (lid, juce::PathStrokeType (juce::jmax (1.0f, fh * 0.1f)));
    // The pupil's diameter is 42% of the height, and it is centred.
    g.fillEllipse (juce::Rectangle<float> (fh * 0.42f, fh * 0.42f).withCentre ({ fw * 0.5f, fh * 0.5f }));
    if (struck)
        g.drawLine (fw * 0.15f, fh * 0.95f, fw * 0.85f, fh * 0.05f, juce::jmax (1.0f, fh * 0.1f));
    return img;
}

// A grey pill outline around an arrow pointing right.
juce::Image confirmArrow (int w, int h)
{
    auto img = blank (w, h);
    juce::Graphics g (img);
    const auto fw = (float) w, fh = (float) h;
    const juce::Colour grey (0xffa2a2a2);
    const float stroke = juce::jmax (1.5f, fh * 0.05f);
    g.setColour (grey);
    // The outline is inset by the stroke width so it is not clipped at the image edge, and a
    // radius of 0.45 h rounds the ends almost fully.
    g.drawRoundedRectangle (juce::Rectangle<float> (fw, fh).reduced (stroke), fh * 0.45f, stroke);
    juce::Path arrow;
    // The shaft runs from 28% to 72% of the width at mid-height; the head is 32% of the height
    // wide and 14% of the width long.
    arrow.addArrow ({ fw * 0.28f, fh * 0.5f, fw * 0.72f, fh * 0.5f }, stroke * 1.4f, fh * 0.32f, fw * 0.14f);
    g.fillPath (arrow);
    return img;
}
} // namespace AccountPictures
