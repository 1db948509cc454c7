#include "PageFontLookAndFeel.h"

#include "BlackBeneath.h"

#include "widgets/Fonts.h"
#include "widgets/ComponentColours.h"
#include "widgets/LookAndFeels.h"

PageFontLookAndFeel::PageFontLookAndFeel()
{
    setBlackUnderTest ([] (const juce::Component& c, juce::Rectangle<int> area)
                       { return BlackBeneath::notBlackUnder (c, area).isEmpty(); });
}

juce::Typeface::Ptr PageFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = Fonts::embeddedTypeface())
        return typeface;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void PageFontLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto background = jux::findColour (label, juce::Label::backgroundColourId);
    if ((background.getARGB() & 0x00ffffffu) == 0 && ! background.isOpaque() && ! background.isTransparent())
    {
        // A veil of translucent black leaves black as it is: it blends only over what
        // may not be black under it.
        const juce::Graphics::ScopedSaveState state (g);
        g.setColour (background);
        for (auto r : BlackBeneath::notBlackUnder (label, g.getClipBounds()))
            g.fillRect (r);
    }
    else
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

bool PageFontLookAndFeel::drawsNothing (const juce::Label& label)
{
    return typeid (label) == typeid (juce::Label) && typeid (label.getLookAndFeel()) == typeid (PageFontLookAndFeel)
           && ! label.isBeingEdited() && label.getText().isEmpty()
           && jux::findColour (label, juce::Label::backgroundColourId).isTransparent()
           && jux::findColour (label, juce::Label::outlineColourId).isTransparent();
}
