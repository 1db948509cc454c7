#include "PageFontLookAndFeel.h"

#include "widgets/Fonts.h"
#include "widgets/ComponentColours.h"
#include "widgets/LookAndFeels.h"

juce::Typeface::Ptr PageFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = Fonts::embeddedTypeface())
        return typeface;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void PageFontLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (jux::findColour (label, juce::Label::backgroundColourId)); // nothing when transparent
    const auto outline = drawLabelText (*this, g, label);
    if (! outline.has_value() || ! outline->isTransparent())
        g.drawRect (label.getLocalBounds());
}
