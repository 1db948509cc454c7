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
    const auto background = jux::findColour (label, juce::Label::backgroundColourId);
    g.fillAll (background); // nothing when transparent
    const auto outline = drawLabelText (*this, g, label);
    if (outline.has_value() && outline->isTransparent())
        return;
    // An outline in the opaque background's own colour changes no pixel the text keeps off.
    if (outline == background && background.isOpaque()
        && labelTextKeepsWithin (*this, label, label.getLocalBounds().reduced (1).toFloat()))
        return;
    g.drawRect (label.getLocalBounds());
}
