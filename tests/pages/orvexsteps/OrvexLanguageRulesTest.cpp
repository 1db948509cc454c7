// The Orvex page's word-showing labels name their English key in either language.
#include "pages/orvex/ORVX_LanguageRules.h"

#include <gtest/gtest.h>

using namespace OrvexLanguage;

namespace
{
// Builds the string from the literal's UTF-8 bytes, so the Chinese texts in the tables hold the
// same characters keyOf and standbyKeyOf compare against.
juce::String u (const char* s) { return juce::String::fromUTF8 (s); }
} // namespace

// Each row gives a label's text, the chinese flag passed to keyOf, and the key keyOf must return;
// the key can depend on the flag, as "Touch Allocation" shows, giving "touch Allocation" with true
// and "Touch Allocation" with false in either language.
TEST (OrvexLanguage, AValueTextNamesItsKeyInEitherLanguage)
{
    struct Case { const char* text; bool chinese; const char* key; };
    const Case cases[] = {
        { "Global", true, "Global" },           { "跟随全局", false, "Global" },
        { "OFF", true, "OFF" },                 { "禁用", false, "OFF" },
        { "ON", true, "ON" },                   { "开启", false, "ON" },
        { "Touch Allocation", true, "touch Allocation" },
        { "Touch Allocation", false, "Touch Allocation" },
        { "通道触后", true, "touch Allocation" }, { "通道触后", false, "Touch Allocation" },
        { "Program", true, "Program" },         { "音色", false, "Program" },   // never "Voice"
        { "Voice", true, "Voice" },
        { "Left Part", true, "Left Part" },     { "左分区", false, "Left Part" },
        { "Right Part", true, "Right Part" },   { "右分区", false, "Right Part" },
        { "ALL", true, "ALL" },                 { "全部", false, "ALL" },
        { "Internal", true, "Internal" },       { "内部", false, "Internal" },
        // Anything else is its own key: numbers, notes, words of other labels.
        { "12", true, "12" },                   { "C#-1", false, "C#-1" },
        { "", true, "" },                       { "global", false, "global" },
        { "关", false, "关" },                  { "Off", true, "Off" },
    };
    // The trace names the text and the direction, so a failing row can be found among the rows
    // that share a text.
    for (auto& c : cases)
        EXPECT_EQ (keyOf (u (c.text), c.chinese), u (c.key)) << c.text << (c.chinese ? " to Chinese" : " to English");
}

// standbyKeyOf maps the standby texts of both languages to their English key.
TEST (OrvexLanguage, StandbyTextsNameTheirKeyOthersStay)
{
    struct Case { const char* text; const char* key; };
    const Case cases[] = {
        { "20 MIN", "20 MIN" }, { "30 MIN", "30 MIN" }, { "60 MIN", "60 MIN" }, { "OFF", "OFF" },
        { "禁用", "OFF" }, { "20分钟", "20 MIN" }, { "30分钟", "30 MIN" }, { "60分钟", "60 MIN" },
    };
    for (auto& c : cases)
        EXPECT_EQ (standbyKeyOf (u (c.text)), std::optional<juce::String> (u (c.key))) << c.text;
    // Texts outside the standby set give nullopt, including a lower-case "20 min", a bare "60",
    // and "Global", which keyOf does accept.
    for (auto* text : { "", "10 MIN", "20 min", "Global", "关", "60" })
        EXPECT_EQ (standbyKeyOf (u (text)), std::nullopt) << text;
}
