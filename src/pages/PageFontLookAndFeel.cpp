#include "PageFontLookAndFeel.h"

#include "resources/Fonts.h"

juce::Typeface::Ptr PageFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = Fonts::embeddedTypeface())
        return typeface;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}
