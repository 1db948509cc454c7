#include "Catalogue.h"
#include "Painting.h"

using namespace Painting;

namespace
{
void whitePanel (juce::Graphics& g, juce::Rectangle<float> a)
{
    auto corner = a.getHeight() * 0.08f;
    juce::ColourGradient shade (juce::Colour (0xfffafafa), a.getX(), a.getY(),
                                juce::Colour (0xffe4e4e6), a.getX(), a.getBottom(), false);
    g.setGradientFill (shade);
    g.fillRoundedRectangle (a.reduced (1.0f), corner);
}

// Plexa 49: 49 keys (C to C) with wheels on the left and a control strip above.
void plexa49Keyboard (juce::Graphics& g, juce::Rectangle<float> a)
{
    body (g, a, 0.05f);
    auto inner = a.reduced (a.getWidth() * 0.012f, a.getHeight() * 0.06f);
    auto wheels = inner.removeFromLeft (inner.getWidth() * 0.075f);
    auto strip = inner.removeFromTop (inner.getHeight() * 0.30f);
    inner.removeFromTop (a.getHeight() * 0.03f);
    keys (g, inner, 29);

    auto wheelArea = wheels.withTrimmedTop (wheels.getHeight() * 0.35f);
    wheel (g, wheelArea.removeFromLeft (wheelArea.getWidth() * 0.5f).reduced (wheels.getWidth() * 0.05f, 0));
    wheel (g, wheelArea.reduced (wheels.getWidth() * 0.05f, 0));

    auto logo = strip.removeFromLeft (strip.getWidth() * 0.22f);
    text (g, "PLEXA 49", logo.reduced (logo.getWidth() * 0.08f, logo.getHeight() * 0.28f), Colours::plexaAccent,
          juce::Justification::centredLeft);
    for (int i = 0; i < 8; ++i)
        knob (g, strip.removeFromLeft (strip.getWidth() / (float) (8 - i) * 0.55f).reduced (2.0f), 0.15f + i * 0.1f);
    for (int i = 0; i < 6; ++i)
        button (g, strip.removeFromLeft (strip.getWidth() / (float) (6 - i)).reduced (strip.getHeight() * 0.22f));
}
} // namespace

namespace PictureCatalogue
{
void addMainWindowPictures (std::vector<Pictures::Entry>& e)
{
    e.push_back ({ "panel_white", 1260, 263, whitePanel });
    e.push_back ({ "px49_keyboard", 1145, 191, plexa49Keyboard });
}
} // namespace PictureCatalogue
