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
void addMotePictures (std::vector<Pictures::Entry>& e)
{
    e.push_back ({ PictureNames::moteKeyboard, 3232, 1029, placeholderKeyboard });
    e.push_back ({ PictureNames::motePlusKeyboard, 3132, 998, placeholderKeyboard });
    e.push_back ({ PictureNames::moteKeyboardGlow50, 3103, 707, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::moteKeyboardGlow100, 3103, 707, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::moteJoystickGlow50, 293, 293, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::moteJoystickGlow100, 293, 293, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::moteTransportGlow50, 576, 273, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::moteTransportGlow100, 576, 273, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::motePlusPadsGlow50, 996, 380, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::motePlusPadsGlow100, 996, 380, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::motePlusKnobsGlow50, 785, 244, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::motePlusKnobsGlow100, 785, 244, glowPainter ([] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c) { glow (g, a, c); }, Colours::moteAccent, false) });
}
} // namespace PictureCatalogue
