#include "widgets/Fonts.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <iconv.h>

namespace
{
// A line of text drawn white on black in the embedded typeface, its baseline at (4, 56).
juce::Image drawnText (const juce::String& text, float height = 40.0f)
{
    juce::Image image (juce::Image::RGB, 800, 80, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (Fonts::font (height));
    g.drawSingleLineText (text, 4, 56);
    return image;
}

int inkOf (const juce::String& text, float height = 40.0f)
{
    return testing_support::countPixelsDifferentFrom (drawnText (text, height), juce::Colours::black);
}

// The smallest rectangle holding every pixel that is not black.
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != juce::Colours::black)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

// True when the embedded typeface draws the character with a glyph of its own (a
// character it lacks gets no outline: the subset's fallback glyph is blank).
bool hasGlyph (juce::juce_wchar c)
{
    juce::Path outline;
    return Fonts::embeddedTypeface()->getOutlineForGlyph ((int) c, outline) && ! outline.isEmpty();
}

// Every character of GB2312, decoded by the C library from each two-byte code
// (rows and columns A1..FE) that is a character.
juce::Array<juce::juce_wchar> gb2312Characters()
{
    juce::Array<juce::juce_wchar> result;
    auto cd = iconv_open ("UTF-32LE", "GB2312");
    if (cd == (iconv_t) -1)
        return result;
    for (int row = 0xA1; row <= 0xFE; ++row)
        for (int column = 0xA1; column <= 0xFE; ++column)
        {
            char in[2] = { (char) row, (char) column };
            uint8_t out[8] {};
            char* inPtr = in;
            char* outPtr = reinterpret_cast<char*> (out);
            size_t inLeft = 2, outLeft = sizeof (out);
            iconv (cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv (cd, &inPtr, &inLeft, &outPtr, &outLeft) != (size_t) -1 && inLeft == 0 && outLeft == 4)
                result.add ((juce::juce_wchar) (out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24)));
        }
    iconv_close (cd);
    return result;
}

juce::String allTranslationText()
{
    juce::String all;
    for (auto name : { "translate.tnms", "translate_ES.tnms" })
        all << testing_support::sourceFile (juce::String ("resources/translations/") + name).loadFileAsString();
    return all;
}
} // namespace

TEST (Font, EmbeddedTypefaceIsOurs)
{
    EXPECT_EQ (Fonts::familyName(), "Tonmesa Sans");
}

// Beside this test program, as beside the program itself, lies the font folder: the face
// maps the font file there (and reads only what it draws) instead of copying the whole
// font into memory. The other tests of this program draw with that face.
TEST (Font, TheFontFileBesideTheProgramIsMappedNotCopied)
{
    EXPECT_TRUE (Fonts::readFromItsFile());
    const auto maps = juce::File ("/proc/self/maps").loadFileAsString();
    EXPECT_TRUE (maps.contains ("/fonts/TonmesaSans.otf")) << "FreeType maps the file";
}

// Latin and Chinese text leave ink, and only where the embedded typeface lays the text
// out; another text of the same length leaves other ink.
TEST (Font, LatinAndChineseTextIsDrawn)
{
    struct Case
    {
        juce::String text, other;
        int ink;
    };
    const Case cases[] = { { "Tonmesa", "Harmony", 200 },
                           { juce::String::fromUTF8 ("未连接设备"), juce::String::fromUTF8 ("已连接键盘"), 400 } };
    for (auto& c : cases)
    {
        const auto image = drawnText (c.text);
        EXPECT_GT (testing_support::countPixelsDifferentFrom (image, juce::Colours::black), c.ink) << c.text;
        juce::GlyphArrangement laidOut;
        laidOut.addLineOfText (Fonts::font (40.0f), c.text, 4.0f, 56.0f);
        const auto glyphs = laidOut.getBoundingBox (0, -1, true).getSmallestIntegerContainer().expanded (1);
        EXPECT_TRUE (glyphs.contains (inkBounds (image))) << c.text << ": ink " << inkBounds (image).toString()
                                                          << " outside the glyphs " << glyphs.toString();
        EXPECT_GT (testing_support::countPixelsDiffering (image, drawnText (c.other), image.getBounds()), c.ink / 2)
            << c.text << " against " << c.other;
    }
}

TEST (Font, EveryCharacterOfTheTranslationTablesHasAGlyph)
{
    auto text = allTranslationText();
    ASSERT_TRUE (text.isNotEmpty());
    juce::Array<juce::juce_wchar> seen;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        auto c = *p;
        if (juce::CharacterFunctions::isWhitespace (c) || seen.contains (c))
            continue;
        seen.add (c);
        EXPECT_GT (inkOf (juce::String::charToString (c)), 0) << "no glyph for U+" << juce::String::toHexString ((int) c);
    }
}

TEST (Font, DefaultLookAndFeelUsesTheEmbeddedTypeface)
{
    Fonts::installAsDefault();
    juce::Label label ({}, juce::String::fromUTF8 ("未连接"));
    label.setBounds (0, 0, 200, 40);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
    label.setFont (juce::Font (30.0f));
    auto image = testing_support::snapshot (label);
    EXPECT_GT (testing_support::countPixelsDifferentFrom (image, juce::Colours::black), 200);

    // The label's pixels are the text as the embedded typeface draws it in the label's place.
    juce::Image embedded (image.getFormat(), image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (embedded);
        g.fillAll (juce::Colours::black);
        g.setColour (juce::Colours::white);
        g.setFont (Fonts::font (30.0f));
        g.drawFittedText (label.getText(), label.getBorderSize().subtractedFrom (label.getLocalBounds()),
                          label.getJustificationType(), 1, label.getMinimumHorizontalScale());
    }
    EXPECT_LE (testing_support::countPixelsDiffering (image, embedded, image.getBounds()), 20);
}

// Names that users type (presets, user names, web replies) carry any common Chinese,
// not only our translation tables': the font holds all of GB2312 and Latin-1.
TEST (Font, EveryCharacterOfGb2312AndLatin1HasAGlyph)
{
    // A character the font lacks shows as missing, so the check can fail.
    EXPECT_FALSE (hasGlyph (0x0E01)) << "a Thai letter is not in the font";

    const auto gb2312 = gb2312Characters();
    ASSERT_EQ (gb2312.size(), 7445);
    int han = 0;
    juce::StringArray missing;
    auto check = [&missing] (juce::juce_wchar c)
    {
        if (! hasGlyph (c))
            missing.add ("U+" + juce::String::toHexString ((int) c).toUpperCase());
    };
    for (auto c : gb2312)
    {
        han += (c >= 0x4E00 && c <= 0x9FFF) ? 1 : 0;
        if (c != 0x3000) // the ideographic space has no outline
            check (c);
    }
    EXPECT_EQ (han, 6763);
    // Latin-1's printable characters (not the no-break space, which has no outline).
    for (juce::juce_wchar c = 0x21; c <= 0x7E; ++c)
        check (c);
    for (juce::juce_wchar c = 0xA1; c <= 0xFF; ++c)
        check (c);
    EXPECT_TRUE (missing.isEmpty()) << missing.size() << " without a glyph, first "
                                    << missing.joinIntoString (" ").substring (0, 200);
}

// A preset name typed in Chinese, with characters our translation tables never use,
// is drawn whole: every character has its glyph, and a label shows it.
TEST (Font, APresetNameTypedInChineseIsDrawnWhole)
{
    const auto name = juce::String::fromUTF8 ("蝴蝶泉边·夜曲（贰）—藕荷");
    const auto tables = allTranslationText();
    int outsideTables = 0;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        outsideTables += tables.containsChar (*p) ? 0 : 1;
        EXPECT_TRUE (hasGlyph (*p)) << "no glyph for U+" << juce::String::toHexString ((int) *p);
    }
    EXPECT_GE (outsideTables, 8) << "the name is mostly outside the translation tables";

    Fonts::installAsDefault();
    juce::Label label ({}, name);
    label.setBounds (0, 0, 560, 48);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
    label.setFont (juce::Font (30.0f));
    const auto image = testing_support::snapshot (label);
    testing_support::writePng (image, "font-preset-name-zh.png");

    // Each of the fourteen characters leaves ink in its own column of the label.
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    label.getFont().getGlyphPositions (name, glyphs, offsets);
    ASSERT_EQ (glyphs.size(), name.length());
    const auto textLeft = label.getBorderSize().getLeft();
    for (int i = 0; i < glyphs.size(); ++i)
    {
        const auto column = juce::Rectangle<float> (textLeft + offsets[i], 0.0f, offsets[i + 1] - offsets[i], 48.0f).toNearestInt();
        EXPECT_GT (testing_support::countPixelsDifferentFrom (image, juce::Colours::black, column), 10)
            << "character " << i << " U+" << juce::String::toHexString ((int) name[i]);
    }
}
