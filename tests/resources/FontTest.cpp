#include "resources/Fonts.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

namespace
{
int inkOf (const juce::String& text, float height = 40.0f)
{
    juce::Image image (juce::Image::RGB, 800, 80, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (Fonts::font (height));
    g.drawSingleLineText (text, 4, 56);
    return testing_support::countPixelsDifferentFrom (image, juce::Colours::black);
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

TEST (Font, LatinAndChineseTextIsDrawn)
{
    EXPECT_GT (inkOf ("Tonmesa"), 200);
    EXPECT_GT (inkOf (juce::String::fromUTF8 ("未连接设备")), 400);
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
}
