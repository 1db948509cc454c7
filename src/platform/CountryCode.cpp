/*
 * Extracts an uppercase territory code from POSIX locale names read from the environment.
 */
#include "CountryCode.h"

#include <cstdlib>

juce::String countryCodeOfLocaleName (const juce::String& localeName)
{
    // Codeset and modifier are cut first: "de_DE.UTF-8@euro" becomes "de_DE", which gives "DE".
    auto name = localeName.upToFirstOccurrenceOf (".", false, false)
                          .upToFirstOccurrenceOf ("@", false, false);
    if (! name.containsChar ('_'))
        return {};
    auto territory = name.fromFirstOccurrenceOf ("_", false, false);
    // Digits pass too, so "es_419" gives "419".
    if (territory.length() < 2 || ! territory.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
        return {};
    return territory.toUpperCase();
}

juce::String countryCodeFromEnvironment (const char* lcAll, const char* lcMessages, const char* lang)
{
    // The first set variable decides even without a territory: LC_ALL="C" gives "" without
    // consulting LANG.
    for (auto* v : { lcAll, lcMessages, lang })
        if (v != nullptr && *v != 0)
            return countryCodeOfLocaleName (juce::String::fromUTF8 (v));
    return {};
}

juce::String systemCountryCode()
{
    return countryCodeFromEnvironment (std::getenv ("LC_ALL"), std::getenv ("LC_MESSAGES"), std::getenv ("LANG"));
}
