#include "resources/Language.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

class LanguageTest : public ::testing::Test
{
protected:
    void TearDown() override { Language::reset(); }
    testing_support::TempFolder temp;
};

TEST_F (LanguageTest, ChineseTableTranslatesAndIsRecognisedByItsFileName)
{
    auto file = testing_support::sourceFile ("resources/translations/translate.tnms");
    ASSERT_TRUE (Language::load (file));
    EXPECT_TRUE (Language::isChinese());
    EXPECT_EQ (TRANS ("Not Connected"), juce::String::fromUTF8 ("未连接"));

    ASSERT_TRUE (Language::load (testing_support::sourceFile ("resources/translations/translate_ES.tnms")));
    EXPECT_FALSE (Language::isChinese());
    EXPECT_EQ (TRANS ("Not Connected"), "Not Connected");
}

TEST_F (LanguageTest, MissingOrEmptyFileKeepsTheCurrentTable)
{
    ASSERT_TRUE (Language::load (testing_support::sourceFile ("resources/translations/translate.tnms")));

    auto empty = temp.get().getChildFile ("translate_ES.tnms");
    empty.replaceWithText ("");
    auto junk = temp.get().getChildFile ("junk.tnms");
    junk.replaceWithText ("this is not a table\n");

    for (auto& f : { temp.get().getChildFile ("missing.tnms"), empty, junk, temp.get() })
    {
        EXPECT_FALSE (Language::load (f)) << f.getFullPathName();
        EXPECT_TRUE (Language::isChinese());
        EXPECT_EQ (TRANS ("Log out"), juce::String::fromUTF8 ("退出登录"));
    }
}

TEST_F (LanguageTest, BothTablesTranslateTheSameTexts)
{
    juce::LocalisedStrings zh (testing_support::sourceFile ("resources/translations/translate.tnms"), false);
    juce::LocalisedStrings en (testing_support::sourceFile ("resources/translations/translate_ES.tnms"), false);
    auto zhKeys = zh.getMappings().getAllKeys();
    auto enKeys = en.getMappings().getAllKeys();
    zhKeys.sort (false);
    enKeys.sort (false);
    EXPECT_EQ (zhKeys, enKeys);
}
