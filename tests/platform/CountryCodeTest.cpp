/*
 * Checks that the country code is taken from the territory part of a locale name, and which of
 * three environment values supplies that name.
 */
#include "platform/CountryCode.h"
#include <gtest/gtest.h>

TEST (CountryCode, TerritoryOfLocaleNames)
{
    struct Case { const char* locale; const char* expected; };
    // The territory is the part after '_' and before any '.' or '@', uppercased. It is empty when
    // there is no '_' or nothing follows it.
    const Case cases[] = {
        { "zh_CN.UTF-8", "CN" }, { "zh_CN", "CN" }, { "zh_CN.GB18030@stroke", "CN" },
        { "en_US.UTF-8", "US" }, { "de_DE@euro", "DE" }, { "zh_TW.UTF-8", "TW" },
        { "C", "" }, { "POSIX", "" }, { "C.UTF-8", "" }, { "", "" }, { "zh", "" }, { "zh_", "" },
        { "sr_RS@latin", "RS" }, { "en_us.utf8", "US" },
    };
    for (auto& c : cases)
        EXPECT_EQ (countryCodeOfLocaleName (c.locale), juce::String (c.expected)) << c.locale;
}

TEST (CountryCode, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang)
{
    // The first value that is neither null nor empty is used, taken in order from the first
    // argument to the third.
    EXPECT_EQ (countryCodeFromEnvironment ("zh_CN.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"), "CN");
    EXPECT_EQ (countryCodeFromEnvironment (nullptr, "en_US.UTF-8", "zh_CN.UTF-8"), "US");
    EXPECT_EQ (countryCodeFromEnvironment ("", "", "zh_CN.UTF-8"), "CN");
    EXPECT_EQ (countryCodeFromEnvironment (nullptr, nullptr, nullptr), "");
    // A set LC_ALL without a territory wins over a LANG that has one, as setlocale does.
    EXPECT_EQ (countryCodeFromEnvironment ("C", nullptr, "zh_CN.UTF-8"), "");
}
