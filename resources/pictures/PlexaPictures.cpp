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
void addPlexaPictures (std::vector<Pictures::Entry>& e)
{
    e.push_back ({ PictureNames::px49Keyboard, 1145, 191, placeholderKeyboard });
    e.push_back ({ PictureNames::px25Keyboard, 494, 330, placeholderKeyboard });
    e.push_back ({ PictureNames::px49KeyboardGlow50, 1521, 242, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49KeyboardGlow100, 1521, 242, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px49KnobsGlow50, 71, 125, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49KnobsGlow100, 71, 125, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px49TouchPadGlow50, 116, 114, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49TouchPadGlow100, 116, 114, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px49TransportGlow50, 69, 111, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49TransportGlow100, 69, 111, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25KeyboardGlow100, 482, 152, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25KnobsGlow100, 186, 66, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25TouchGlow100, 77, 110, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25TransportGlow100, 74, 36, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25PadsGlow100, 186, 98, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25ArpGlow100, 74, 36, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::plexaAccent, false) });
}
} // namespace PictureCatalogue
