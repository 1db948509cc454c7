#include "resources/Language.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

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

// The Chinese table is known by its file's exact name, in whatever folder it lies.
TEST (LanguageFile, ChineseByTheExactFileName)
{
    struct Case { const char* path; bool chinese; };
    const Case cases[] = {
        { "/any/folder/translate.tnms", true },
        { "/any/folder/translate_ES.tnms", false },
        { "/any/folder/Translate.tnms", false },
        { "/x/translate.tnms", true },
        { "/x/Translate.tnms", false },
        { "/x/translate_ES.tnms", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (Language::isChineseFile (juce::File (c.path)), c.chinese) << c.path;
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

// The Orvex page turns a value label's Chinese text back into its English key when the
// language goes back to English. It knows these Chinese texts only, so the Chinese table
// gives exactly them, and English, Chinese, English gives every text back.
TEST_F (LanguageTest, TheOrvexPagesChineseTextsAreTheTablesOwn)
{
    juce::LocalisedStrings zh (testing_support::sourceFile ("resources/translations/translate.tnms"), false);
    juce::LocalisedStrings en (testing_support::sourceFile ("resources/translations/translate_ES.tnms"), false);
    struct Pair { const char* english; const char* chinese; };
    const Pair pairs[] = {
        { "Global", "跟随全局" }, { "OFF", "禁用" }, { "ON", "开启" },
        { "Touch Allocation", "通道触后" }, { "touch Allocation", "通道触后" }, { "Program", "音色" },
        { "Left Part", "左分区" }, { "Right Part", "右分区" }, { "ALL", "全部" }, { "Internal", "内部" },
        { "20 MIN", "20分钟" }, { "30 MIN", "30分钟" }, { "60 MIN", "60分钟" },
    };
    for (auto& p : pairs)
    {
        EXPECT_EQ (zh.translate (p.english), juce::String::fromUTF8 (p.chinese)) << p.english;
        EXPECT_EQ (en.translate (p.english), p.english);
    }
}

// A Chinese text that a page turns back into English must come from its own key (or the
// key's other spellings) only: another text showing it would come back as that key.
TEST_F (LanguageTest, TheChineseTextsThePagesTurnBackComeFromTheirOwnKeysOnly)
{
    juce::LocalisedStrings zh (testing_support::sourceFile ("resources/translations/translate.tnms"), false);
    struct Turned { const char* chinese; std::set<juce::String> keys; };
    const Turned turned[] = {
        { "跟随全局", { "Global" } },
        { "禁用", { "OFF" } },
        { "开启", { "ON" } },
        { "通道触后", { "Touch Allocation", "touch Allocation" } },
        { "音色", { "Program", "Voice" } },          // both pages read it as "Program"
        { "左分区", { "Left Part" } },
        { "右分区", { "Right Part" } },
        { "全部", { "ALL", "Omni" } },                // "Omni" is shown on the Plexa 25 page only
        { "内部", { "Internal" } },
        { "20分钟", { "20 MIN" } },
        { "30分钟", { "30 MIN", "30min" } },          // "30min"/"60min": the Plexa 25 page only
        { "60分钟", { "60 MIN", "60min" } },
    };
    const auto& keys = zh.getMappings().getAllKeys();
    const auto& values = zh.getMappings().getAllValues();
    for (auto& t : turned)
    {
        std::set<juce::String> givers;
        for (int i = 0; i < keys.size(); ++i)
            if (values[i] == juce::String::fromUTF8 (t.chinese))
                givers.insert (keys[i]);
        EXPECT_EQ (givers, t.keys) << t.chinese;
    }
}

TEST_F (LanguageTest, ADamagedTableKeepsTheCurrentTextsAndSaysSo)
{
    ASSERT_TRUE (Language::load (testing_support::sourceFile ("resources/translations/translate.tnms")));

    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        { "an unclosed quote", "\"b" },
        { "an unclosed translation", "\"Log out\" = \"Sign out\n" },
        { "a quote escaped to the end", "\"Log out\" = \"Sign out\\\"\n" },
        { "three texts", "\"Log out\" = \"a\" \"b\" = \"c\"\n" },
        { "no equals sign", "\"Log out\" \"Sign out\"\n" },
        { "an odd quote on another line", "language: English\nnote \"\n\"Log out\" = \"Sign out\"\n" },
        { "not UTF-8", "\"Log out\" = \"\xc0\xaf\"\n" },
        { "a zero byte", std::string ("\"Log out\" = \"Sign\0out\"\n", 24) },
        { "too large", "\"Log out\" = \"" + std::string (Language::maxTableBytes, 'x') + "\"\n" },
    };
    for (auto& c : cases)
    {
        auto file = temp.get().getChildFile ("translate_ES.tnms");
        ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));

        testing::internal::CaptureStderr();
        EXPECT_FALSE (Language::load (file)) << c.what;
        const auto err = testing::internal::GetCapturedStderr();

        EXPECT_NE (err.find ("is damaged"), std::string::npos) << c.what;
        EXPECT_TRUE (Language::isChinese()) << c.what;
        EXPECT_EQ (TRANS ("Log out"), juce::String::fromUTF8 ("退出登录")) << c.what;
    }
}

TEST_F (LanguageTest, WellFormedTablesPassTheCheck)
{
    for (auto* name : { "translate.tnms", "translate_ES.tnms" })
    {
        juce::MemoryBlock data;
        ASSERT_TRUE (testing_support::sourceFile (juce::String ("resources/translations/") + name).loadFileAsData (data));
        EXPECT_EQ (Language::checkTable (data.getData(), data.getSize()), "") << name;
    }

    const std::string escaped = "language: Test\n\n\"Say \\\"hi\\\"\" = \"Sag \\\"hallo\\\"\"\n  \"Log out\"=\"Abmelden\"  \r\n";
    EXPECT_EQ (Language::checkTable (escaped.data(), escaped.size()), "");
    auto file = temp.get().getChildFile ("translate_ES.tnms");
    ASSERT_TRUE (file.replaceWithData (escaped.data(), escaped.size()));
    ASSERT_TRUE (Language::load (file));
    EXPECT_EQ (TRANS ("Log out"), "Abmelden");
    EXPECT_EQ (TRANS ("Say \"hi\""), "Sag \"hallo\"");
}

namespace
{
// The texts that the sources hand to the translation lookup: every string literal inside
// the parentheses of TRANS, juce::translate, NEEDS_TRANS (a text translated where it is
// shown) and the pages' own helpers that translate their argument (tr, texts,
// captionText). Literals that follow one another with only blanks between are one text.
struct SourceText
{
    juce::String text, where;
};

bool isIdentifierChar (char c)
{
    return std::isalnum ((unsigned char) c) != 0 || c == '_';
}

// The literal that starts at the quote at i (escapes undone); i ends after its closing quote.
std::string readLiteral (const std::string& s, size_t& i)
{
    std::string out;
    for (++i; i < s.size() && s[i] != '"'; ++i)
    {
        if (s[i] == '\\' && i + 1 < s.size())
            out += s[++i] == 'n' ? '\n' : s[i];
        else
            out += s[i];
    }
    ++i;
    return out;
}

std::vector<SourceText> textsHandedToTranslation (const std::string& source, const juce::String& fileName)
{
    static const std::string calls[] = { "TRANS", "juce::translate", "NEEDS_TRANS", "tr", "texts", "captionText" };
    std::vector<SourceText> found;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const char c = source[i];
        if (c == '\'' && i + 2 < source.size())   // a character literal: '"' is no string
        {
            i = source.find ('\'', i + (source[i + 1] == '\\' ? 3 : 2));
            if (i == std::string::npos)
                break;
            continue;
        }
        if (c == '"')   // a literal outside a call: skipped whole
        {
            readLiteral (source, i);
            --i;
            continue;
        }
        if (source.compare (i, 2, "/*") == 0)
        {
            i = source.find ("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
            continue;
        }
        if (source.compare (i, 2, "//") == 0)
        {
            i = source.find ('\n', i);
            if (i == std::string::npos)
                break;
            --i;
            continue;
        }
        if (i > 0 && (isIdentifierChar (source[i - 1]) || source[i - 1] == ':' || source[i - 1] == '.'
                      || source[i - 1] == '>'))
            continue;
        for (auto& call : calls)
        {
            if (source.compare (i, call.size(), call) != 0 || isIdentifierChar (source[i + call.size()]))
                continue;
            size_t j = i + call.size();
            while (j < source.size() && source[j] == ' ')
                ++j;
            if (j >= source.size() || source[j] != '(')
                continue;
            int depth = 1;
            bool lastWasLiteral = false;
            for (++j; j < source.size() && depth > 0;)
            {
                const char d = source[j];
                if (d == '"')
                {
                    const auto text = juce::String::fromUTF8 (readLiteral (source, j).c_str());
                    if (lastWasLiteral)
                        found.back().text << text;
                    else
                        found.push_back ({ text, fileName + ":" + juce::String (1 + std::count (source.begin(), source.begin() + (long) i, '\n')) });
                    lastWasLiteral = true;
                    continue;
                }
                if (d == '(' || d == '{')
                    ++depth;
                else if (d == ')' || d == '}')
                    --depth;
                if (! std::isspace ((unsigned char) d))
                    lastWasLiteral = false;
                ++j;
            }
            break;
        }
    }
    return found;
}
} // namespace

// Every text that the program hands to the translation lookup has an entry in the Chinese
// table, so that no message, caption or button shows English on a Chinese screen by
// oversight. Texts that stay English in both languages (model and protocol names) have
// entries that say so.
TEST (TranslationTables, EveryTextHandedToTranslationHasAChineseEntry)
{
    const juce::LocalisedStrings zh (testing_support::sourceFile ("resources/translations/translate.tnms"), false);
    const auto& entries = zh.getMappings();

    std::vector<SourceText> texts;
    const auto src = testing_support::sourceFile ("src");
    for (const auto& entry : juce::RangedDirectoryIterator (src, true, "*.cpp;*.h"))
    {
        const auto file = entry.getFile();
        for (auto& t : textsHandedToTranslation (file.loadFileAsString().toStdString(), "src/" + file.getRelativePathFrom (src)))
            texts.push_back (t);
    }

    // The scan finds the texts of each kind of call.
    std::set<juce::String> seen;
    for (auto& t : texts)
        seen.insert (t.text);
    for (auto* text : { "Latest Firmware Version:",                            // TRANS
                        "Global",                                              // juce::translate
                        "The keyboard's bootloader did not answer in time.",   // NEEDS_TRANS
                        "SceneSettings",                                       // tr
                        "Touch Allocation",
                        "A preset with the same name already exists and cannot be overwritten, please change the "
                        "name and try again" })                                // two literals, one text
        EXPECT_EQ (seen.count (text), 1u) << text;

    juce::StringArray missing;
    for (auto& t : texts)
        if (t.text.isNotEmpty() && ! entries.containsKey (t.text))
            missing.add (t.where + ": \"" + t.text + "\"");
    EXPECT_EQ (missing.joinIntoString ("\n"), "");
}

// A message made of a fixed sentence and data shows the sentence in the table's language
// and the data as it is; a message the table holds whole shows its entry.
TEST_F (LanguageTest, AMessageOfSentencesAndDataIsTranslatedSentenceBySentence)
{
    ASSERT_TRUE (Language::load (testing_support::sourceFile ("resources/translations/translate.tnms")));
    struct Case { const char* english; const char* chinese; };
    const Case cases[] = {
        { "The update was refused: the server answered 404.", "更新被拒绝：服务器回应 404." },
        { "The update was refused: an entry is cut short: Tonmesa/bin",
          "更新被拒绝：条目不完整: Tonmesa/bin" },
        { "The keyboard's bootloader did not take block 3 (part 2 of 2).",
          "键盘的引导程序未接受数据块 3 (part 2 of 2)." },
        { "The keyboard could not be opened.", "无法打开键盘。" },
        { "Tonmesa 2.1", "Tonmesa 2.1" },   // data alone stays as it is
        { "", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (Language::translateMessage (juce::String::fromUTF8 (c.english)), juce::String::fromUTF8 (c.chinese))
            << c.english;

    ASSERT_TRUE (Language::load (testing_support::sourceFile ("resources/translations/translate_ES.tnms")));
    for (auto& c : cases)
        EXPECT_EQ (Language::translateMessage (c.english), c.english);
}
