#include "Fonts.h"

#include <cstdlib>

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <sys/mman.h>
 #include <unistd.h>
#endif

extern const unsigned char tonmesaFontData[];
extern const unsigned int tonmesaFontData_size;

namespace
{
const char* const fontFileName = "TonmesaSans.otf";
const char* const ownFamilyName = "Tonmesa Sans";

// Whether the file is the font the program was built with: one of another size is not.
bool isOurFontFile (const juce::File& file)
{
    return file.getSize() == (juce::int64) tonmesaFontData_size;
}

// The program's own font folder: "fonts" beside the program (as the build lays it out),
// else the one of the installed data, <prefix>/share/tonmesa/fonts for a program in
// <prefix>/bin (where its other data is found too); the first that holds our font file.
// With neither, the folder beside the program, which holds nothing to read.
juce::File ownFontFolder()
{
    // The file the system ran, however the program was started (see AppFolders).
    const auto programFolder = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getParentDirectory();
    const juce::File folders[] = { programFolder.getChildFile ("fonts"),
                                   programFolder.getSiblingFile ("share").getChildFile ("tonmesa").getChildFile ("fonts") };
    for (auto& folder : folders)
        if (isOurFontFile (folder.getChildFile (fontFileName)))
            return folder;
    return folders[0];
}

// The face made from memory reads the font from a copy of its own. The program's bytes
// of it (1.5 MiB), read once to make that copy, stay mapped but need not stay in memory:
// the pages wholly inside them are dropped from the process (read again from the
// program's file should anything read them).
void letGoOfEmbeddedBytes()
{
   #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    const auto page = (uintptr_t) ::sysconf (_SC_PAGESIZE);
    const auto start = reinterpret_cast<uintptr_t> (tonmesaFontData);
    const auto from = (start + page - 1) / page * page;
    const auto to = (start + tonmesaFontData_size) / page * page;
    if (to > from)
        ::madvise (reinterpret_cast<void*> (from), to - from, MADV_DONTNEED);
   #endif
}

// The same font from the file in the program's font folder, when it is there: FreeType
// maps the file and reads only what is drawn (the tables and the glyphs asked for), where
// the face made from memory copies the whole 1.5 MiB first, page by page, at every start.
juce::Typeface::Ptr typefaceFromOwnFile (const juce::File& ownFolder)
{
   #if JUCE_LINUX || JUCE_BSD
    const auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("JUCE_FONT_PATH", {}));
    if (folder != ownFolder || ! isOurFontFile (folder.getChildFile (fontFileName)))
        return nullptr;
    auto face = juce::Typeface::createSystemTypefaceFor (juce::Font (ownFamilyName, "Regular", 12.0f));
    if (face == nullptr || face->getName() != ownFamilyName || face->getStringWidth ("A") <= 0.0f)
        return nullptr;
    return face;
   #else
    return nullptr;
   #endif
}

bool fromOwnFile = false;

// JUCE lists every font of the system the first time it loads one, even from memory.
// The program draws only with its own face, so the list is pointed at the program's own
// font folder, which holds only that face, unless the user chose another with
// JUCE_FONT_PATH.
juce::Typeface::Ptr loadEmbeddedTypeface()
{
    const auto ownFolder = ownFontFolder();
    if (juce::SystemStats::getEnvironmentVariable ("JUCE_FONT_PATH", {}).isEmpty())
        ::setenv ("JUCE_FONT_PATH", ownFolder.getFullPathName().toRawUTF8(), 0);
    if (auto face = typefaceFromOwnFile (ownFolder))
    {
        fromOwnFile = true;
        return face;
    }
    auto face = juce::Typeface::createSystemTypefaceFor (tonmesaFontData, tonmesaFontData_size);
    letGoOfEmbeddedBytes();
    return face;
}

// JUCE's FreeType face loads each glyph into its list the first time it is
// asked for it, with no lock. Pictures are drawn on several threads, and text
// lays out on the message thread meanwhile, so every call goes to the
// face under one lock (a recursive one: the face may ask its fallback, which
// may be this one).
class LockedTypeface final : public juce::Typeface
{
public:
    explicit LockedTypeface (juce::Typeface::Ptr face)
        : juce::Typeface (face->getName(), face->getStyle()), inner (std::move (face))
    {
    }

    bool isSuitableForFont (const juce::Font& f) const override
    {
        const juce::ScopedLock sl (lock);
        return inner->isSuitableForFont (f);
    }
    float getAscent() const override
    {
        const juce::ScopedLock sl (lock);
        return inner->getAscent();
    }
    float getDescent() const override
    {
        const juce::ScopedLock sl (lock);
        return inner->getDescent();
    }
    float getHeightToPointsFactor() const override
    {
        const juce::ScopedLock sl (lock);
        return inner->getHeightToPointsFactor();
    }
    float getStringWidth (const juce::String& text) override
    {
        const juce::ScopedLock sl (lock);
        return inner->getStringWidth (text);
    }
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        const juce::ScopedLock sl (lock);
        inner->getGlyphPositions (text, glyphs, xOffsets);
    }
    bool getOutlineForGlyph (int glyph, juce::Path& path) override
    {
        const juce::ScopedLock sl (lock);
        return inner->getOutlineForGlyph (glyph, path);
    }
    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& t, float height) override
    {
        const juce::ScopedLock sl (lock);
        return inner->getEdgeTableForGlyph (glyph, t, height);
    }
    bool isHinted() const override
    {
        const juce::ScopedLock sl (lock);
        return inner->isHinted();
    }

private:
    juce::Typeface::Ptr inner;
    juce::CriticalSection lock;
};

struct TypefaceHolder final : public juce::DeletedAtShutdown
{
    TypefaceHolder() : typeface (new LockedTypeface (loadEmbeddedTypeface())) {}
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

bool readFromItsFile()
{
    embeddedTypeface();
    return fromOwnFile;
}

juce::String familyName()
{
    return embeddedTypeface()->getName();
}
} // namespace Fonts
