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
void addKsrPictures (std::vector<Pictures::Entry>& e)
{
    e.push_back ({ PictureNames::ks4Keyboard, 2985, 725, placeholderKeyboard });
    e.push_back ({ PictureNames::ks6Keyboard, 3224, 648, placeholderKeyboard });
    e.push_back ({ PictureNames::ks8Keyboard, 3236, 468, placeholderKeyboard });
    e.push_back ({ PictureNames::ks8hKeyboard, 3358, 623, placeholderKeyboard });
    e.push_back ({ PictureNames::ksrXKnobGlow50, 60, 61, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrXKnobGlow100, 60, 61, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrKnobsGlow50, 137, 38, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrKnobsGlow100, 137, 38, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrTransportGlow50, 244, 54, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrTransportGlow100, 244, 54, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrWheelsGlow50, 104, 143, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrWheelsGlow100, 104, 143, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrPedalGlow50, 61, 21, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrPedalGlow100, 61, 21, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks4KeyboardGlow50, 1115, 214, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks4KeyboardGlow100, 1115, 214, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks6KeyboardGlow50, 1182, 190, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks6KeyboardGlow100, 1182, 190, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks8KeyboardGlow50, 1254, 136, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks8KeyboardGlow100, 1254, 136, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks8hKeyboardGlow50, 1530, 168, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks8hKeyboardGlow100, 1530, 168, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::ksrAccent, false) });
}
} // namespace PictureCatalogue
