/*
 * Maps a label's shown text, in English or Chinese, back to the English key the page translates
 * again after a language switch. keyOf returns the text itself when nothing matches; standbyKeyOf
 * returns nothing.
 */
#include "ORVX_LanguageRules.h"

namespace OrvexLanguage
{
namespace
{
// One table row: the key returned, and the two texts that map to it.
struct Pair
{
    const char* key;
    const char* english;
    const char* chinese;
};
} // namespace

juce::String keyOf (const juce::String& text, bool chineseActive)
{
    // In this order: the first text that matches decides.
    static const Pair pairs[] = {
        { "Global", "Global", "\xe8\xb7\x9f\xe9\x9a\x8f\xe5\x85\xa8\xe5\xb1\x80" },       // 跟随全局
        { "OFF", "OFF", "\xe7\xa6\x81\xe7\x94\xa8" },                                    // 禁用
        { "ON", "ON", "\xe5\xbc\x80\xe5\x90\xaf" },                                      // 开启
        { "Touch Allocation", "Touch Allocation", "\xe9\x80\x9a\xe9\x81\x93\xe8\xa7\xa6\xe5\x90\x8e" }, // 通道触后
        { "Program", "Program", "\xe9\x9f\xb3\xe8\x89\xb2" },                            // 音色
        { "Voice", "Voice", "\xe9\x9f\xb3\xe8\x89\xb2" },
        { "Left Part", "Left Part", "\xe5\xb7\xa6\xe5\x88\x86\xe5\x8c\xba" },            // 左分区
        { "Right Part", "Right Part", "\xe5\x8f\xb3\xe5\x88\x86\xe5\x8c\xba" },          // 右分区
        { "ALL", "ALL", "\xe5\x85\xa8\xe9\x83\xa8" },                                    // 全部
        { "Internal", "Internal", "\xe5\x86\x85\xe9\x83\xa8" },                          // 内部
    };
    // Rows are tried in order, so when two rows share a Chinese text, as Program and Voice do, the
    // earlier row's key, Program, is returned.
    for (auto& p : pairs)
    {
        if (text != p.english && text != juce::CharPointer_UTF8 (p.chinese))
            continue;
        // This is the only key that depends on the language being switched to: it takes a
        // lowercase "t" while Chinese becomes active.
        if (juce::String (p.key) == "Touch Allocation")
            return chineseActive ? "touch Allocation" : "Touch Allocation";
        return p.key;
    }
    // No match: the text is its own key.
    return text;
}

std::optional<juce::String> standbyKeyOf (const juce::String& text)
{
    static const std::pair<const char*, const char*> keys[] = {
        { "20 MIN", "20 MIN" },
        { "30 MIN", "30 MIN" },
        { "60 MIN", "60 MIN" },
        { "OFF", "OFF" },
        { "\xe7\xa6\x81\xe7\x94\xa8", "OFF" },           // 禁用
        { "20\xe5\x88\x86\xe9\x92\x9f", "20 MIN" },       // 20分钟
        { "30\xe5\x88\x86\xe9\x92\x9f", "30 MIN" },
        { "60\xe5\x88\x86\xe9\x92\x9f", "60 MIN" },
    };
    // Both the English and the Chinese texts map to the English key; any other text gives nullopt,
    // and the caller leaves that label alone.
    for (auto& [shown, key] : keys)
        if (text == juce::CharPointer_UTF8 (shown))
            return juce::String (key);
    return std::nullopt;
}
} // namespace OrvexLanguage
