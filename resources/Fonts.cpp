#include "Fonts.h"

extern const unsigned char tonmesaFontData[];
extern const unsigned int tonmesaFontData_size;

namespace
{
struct TypefaceHolder final : public juce::DeletedAtShutdown
{
    TypefaceHolder()
        : typeface (juce::Typeface::createSystemTypefaceFor (tonmesaFontData, tonmesaFontData_size))
    {
    }
    ~TypefaceHolder() override { clearSingletonInstance(); }

    juce::Typeface::Ptr typeface;
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (TypefaceHolder)
};
JUCE_IMPLEMENT_SINGLETON (TypefaceHolder)
} // namespace

namespace Fonts
{
juce::Typeface::Ptr embeddedTypeface()
{
    return TypefaceHolder::getInstance()->typeface;
}

void installAsDefault()
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (embeddedTypeface());
}

juce::Font font (float height)
{
    return juce::Font (embeddedTypeface()).withHeight (height);
}

juce::String familyName()
{
    return embeddedTypeface()->getName();
}
} // namespace Fonts
