// The udev rule that lets the user at the seat open the keyboards' HID devices: one line
// for the maker's vendor id, and one for each product string under which the firmware
// transfer takes a bootloader of another vendor id. Read from the source tree, the file
// that is installed.
#include <gtest/gtest.h>

#include "support/TestHelpers.h"
#include "updates/FirmwareDevices.h"

#include <regex>
#include <set>
#include <string>

namespace
{
// One rule line, its keys written again in one form: KEY{attr}op"value", joined by ", ".
// Empty when the line is anything else than such keys separated by commas (an unquoted
// value, a quote left open, a key this file has no use for).
std::string canonicalRule (const std::string& line)
{
    static const std::regex key (R"re(\s*(SUBSYSTEM|KERNEL|ATTRS\{[a-zA-Z]+\}|MODE|GROUP|TAG)\s*(==|!=|\+=|=)\s*"([^"\\]*)"\s*)re");
    std::string out;
    size_t at = 0;
    while (at < line.size())
    {
        const auto comma = line.find (',', at);
        const auto piece = line.substr (at, comma == std::string::npos ? std::string::npos : comma - at);
        std::smatch m;
        if (! std::regex_match (piece, m, key))
            return {};
        out += (out.empty() ? "" : ", ") + m[1].str() + m[2].str() + "\"" + m[3].str() + "\"";
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return out;
}

std::string grantByProduct (const juce::String& product)
{
    return "SUBSYSTEM==\"hidraw\", ATTRS{product}==\"" + product.toStdString() + "\", MODE=\"0660\", TAG+=\"uaccess\"";
}
} // namespace

TEST (UdevRule, ParsesKeysAsUdevWritesThem)
{
    EXPECT_EQ (canonicalRule (R"(SUBSYSTEM=="hidraw",ATTRS{product}=="Lumo ",  MODE="0660", TAG+="uaccess")"),
               R"(SUBSYSTEM=="hidraw", ATTRS{product}=="Lumo ", MODE="0660", TAG+="uaccess")");
    EXPECT_EQ (canonicalRule (R"(SUBSYSTEM=="hidraw", ATTRS{product}=="Lumo, MODE="0660")"), "");
    EXPECT_EQ (canonicalRule (R"(SUBSYSTEM=="hidraw" ATTRS{product}=="Lumo")"), "");
    EXPECT_EQ (canonicalRule (R"(SUBSYSTEM=="hidraw", ATTRS{product}=="Lumo", MODE=0660)"), "");
    EXPECT_EQ (canonicalRule (R"(SUBSYSTEM=="hidraw", ATTRS{product}="Lumo", PRODUCT=="x")"), "");
}

// Every line of the file is a rule udev reads as meant; the maker's vendor id keeps its
// line, each product string the transfer looks for has one, and there is no other.
TEST (UdevRule, GrantsAccessToEveryNameTheFirmwareTransferTakes)
{
    const auto file = testing_support::sourceFile ("resources/udev/70-tonmesa-keyboards.rules");
    ASSERT_TRUE (file.existsAsFile());
    juce::StringArray lines;
    file.readLines (lines);

    std::set<std::string> rules;
    for (const auto& line : lines)
    {
        const auto text = line.trim();
        if (text.isEmpty() || text.startsWithChar ('#'))
            continue;
        const auto rule = canonicalRule (text.toStdString());
        EXPECT_NE (rule, "") << "not a rule: " << text;
        rules.insert (rule);
    }

    const auto names = Firmware::transferProductNames();
    // The product strings of names and of display names ("ZORVANKA KS4") alike.
    for (auto* name : { "LUMO SERIES DFU", "bootloader", "Lumo ", "MOTE+", "KS4", "Pelxa 49", "ZORVANKA DFU Device" })
        EXPECT_TRUE (names.contains (name)) << name;

    std::set<std::string> expected { R"(SUBSYSTEM=="hidraw", KERNEL=="hidraw*", ATTRS{idVendor}=="7e51", MODE="0660", TAG+="uaccess")" };
    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        // A device with the maker's name and this product string is one the transfer takes.
        EXPECT_TRUE (Firmware::isUpgradeCandidate ("ZORVANKA", name, Firmware::Search::transfer));
        // udev reads a match value as a pattern: the names must match only themselves.
        EXPECT_FALSE (name.containsAnyOf ("*?[]|\"\\"));
        expected.insert (grantByProduct (name));
    }

    for (const auto& rule : expected)
        EXPECT_EQ (rules.count (rule), 1u) << "missing: " << rule;
    for (const auto& rule : rules)
        EXPECT_EQ (expected.count (rule), 1u) << "not asked for: " << rule;
}
