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
void addHaldorPictures (std::vector<Pictures::Entry>& e)
{
    e.push_back ({ PictureNames::haldor6Keyboard, 3292, 676, placeholderKeyboard });
    e.push_back ({ PictureNames::haldor8Keyboard, 3343, 490, placeholderKeyboard });
    e.push_back ({ PictureNames::haldor6KeyboardGlow100, 5878, 984, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldor8KeyboardGlow100, 6184, 722, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorKnobGlow100, 472, 466, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorButtonGlow100, 232, 178, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorPadGlow100, 322, 322, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorTouchSliderGlow100, 310, 672, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::orvexAccent, false) });
}
} // namespace PictureCatalogue
