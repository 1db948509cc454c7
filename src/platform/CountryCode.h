#pragma once

#include <juce_core/juce_core.h>

// The territory of a POSIX locale name: "zh_CN.UTF-8" gives "CN", "en_US@euro"
// gives "US"; "C", "POSIX" and names without a territory give "".
juce::String countryCodeOfLocaleName (const juce::String& localeName);

// The country code of the user's locale, taken like setlocale does for
// messages: LC_ALL, then LC_MESSAGES, then LANG (the first one set and non-empty).
juce::String countryCodeFromEnvironment (const char* lcAll, const char* lcMessages, const char* lang);
juce::String systemCountryCode();
