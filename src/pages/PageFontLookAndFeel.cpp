#include "PageFontLookAndFeel.h"

#include "resources/Fonts.h"
#include "widgets/ComponentColours.h"

juce::Typeface::Ptr PageFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = Fonts::embeddedTypeface())
        return typeface;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void PageFontLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (jux::findColour (label, juce::Label::backgroundColourId)); // nothing when transparent

    juce::Colour outline;
    if (! label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const juce::Font font (getLabelFont (label));
        g.setColour (jux::findColour (label, juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                          juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());
        outline = jux::findColour (label, juce::Label::outlineColourId).withMultipliedAlpha (alpha);
    }
    else if (label.isEnabled())
    {
        outline = jux::findColour (label, juce::Label::outlineColourId);
    }
    else
    {
        g.drawRect (label.getLocalBounds()); // in the colour the context holds, as JUCE draws it
        return;
    }

    if (! outline.isTransparent())
    {
        g.setColour (outline);
        g.drawRect (label.getLocalBounds());
    }
}
