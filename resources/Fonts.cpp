#include "Fonts.h"

#include <cstdlib>

extern const unsigned char tonmesaFontData[];
extern const unsigned int tonmesaFontData_size;

namespace
{
// JUCE lists every font of the system the first time it loads one, even from
// memory. The program draws only with its embedded face, so the list is pointed
// at the program's own font folder, which holds none, unless the user chose
// another with JUCE_FONT_PATH.
juce::Typeface::Ptr loadEmbeddedTypeface()
{
    if (juce::SystemStats::getEnvironmentVariable ("JUCE_FONT_PATH", {}).isEmpty())
    {
        auto ownFonts = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("fonts");
        ::setenv ("JUCE_FONT_PATH", ownFonts.getFullPathName().toRawUTF8(), 0);
    }
    return juce::Typeface::createSystemTypefaceFor (tonmesaFontData, tonmesaFontData_size);
}

struct TypefaceHolder final : public juce::DeletedAtShutdown
{
    TypefaceHolder() : typeface (loadEmbeddedTypeface()) {}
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
