#include "FamilyPictures.h"
#include "PictureNames.h"

using namespace Painting;

namespace
{
[[maybe_unused]] void placeholder (juce::Graphics& g, juce::Rectangle<float> a)
{
    body (g, a);
}

[[maybe_unused]] void placeholderKeyboard (juce::Graphics& g, juce::Rectangle<float> a)
{
    body (g, a);
    keys (g, a.reduced (a.getWidth() * 0.05f, a.getHeight() * 0.2f).withTrimmedTop (a.getHeight() * 0.2f), 29);
}
} // namespace

namespace PictureCatalogue
{
void addOrvexPictures (std::vector<Pictures::Entry>& e)
{
    e.push_back ({ PictureNames::orvex4Keyboard, 3612, 990, placeholderKeyboard });
    e.push_back ({ PictureNames::orvex6Keyboard, 3438, 786, placeholderKeyboard });
    e.push_back ({ PictureNames::orvex8Keyboard, 3590, 588, placeholderKeyboard });
    e.push_back ({ PictureNames::orvex8hKeyboard, 3490, 715, placeholderKeyboard });
    e.push_back ({ PictureNames::orvex4KeyboardGlow100, 6044, 1158, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvex6KeyboardGlow100, 6158, 958, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvex8KeyboardGlow100, 6368, 686, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexXKnobGlow100, 516, 510, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexKnobGlow100, 388, 414, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexButtonGlow100, 278, 214, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexFadersGlow100, 5688, 1400, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvex8FadersGlow100, 4310, 1140, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexPadGlow100, 368, 366, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexPedalGlow100, 242, 190, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexMiddlePedalGlow100, 202, 198, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexXBandGlow100, 602, 278, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexWheelGlow100, 310, 644, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
}
} // namespace PictureCatalogue
