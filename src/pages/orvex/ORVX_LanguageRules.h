#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// How the Orvex page gives its word-showing labels their text again when the language
// changes, free of any component. A label's current text, in English or in Chinese, names
// its English key; the page then shows the key's translation in the new language.
namespace OrvexLanguage
{
// The key of a value label's text: "Global", "OFF", "ON", "Touch Allocation" (as
// "touch Allocation" while Chinese is becoming active), "Program", "Left Part",
// "Right Part", "ALL", "Internal" from either language's text; any other text is its
// own key. "音色" is "Program" (a program number's caption, never "Voice").
juce::String keyOf (const juce::String& text, bool chineseActive);

// The key of the Global section's standby text ("20 MIN", "30 MIN", "60 MIN", "OFF", or
// their Chinese texts); nothing for any other text, which the label then keeps.
std::optional<juce::String> standbyKeyOf (const juce::String& text);
} // namespace OrvexLanguage
