#include "Settings.h"
#include "Platform.h"
#include "WebClient.h"

namespace
{
juce::String withoutTrailingSlash (juce::String s)
{
    while (s.endsWithChar ('/'))
        s = s.dropLastCharacters (1);
    return s;
}

juce::String hostOf (const juce::String& address)
{
    // scheme://host[:port][/path]; an IPv6 host is written in brackets.
    auto rest = address.fromFirstOccurrenceOf ("://", false, false);
    rest = rest.upToFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf ("?", false, false);
    if (rest.containsChar ('@'))
        return {};   // no user names or passwords in a service address
    if (rest.startsWithChar ('['))
        return rest.fromFirstOccurrenceOf ("[", false, false).upToFirstOccurrenceOf ("]", false, false);
    return rest.upToFirstOccurrenceOf (":", false, false);
}
} // namespace

namespace Settings
{
ServiceAddresses defaults()
{
    return { "https://account.zorvanka.com", "https://version.zorvanka.com", "https://firmware.zorvanka.com" };
}

bool isAcceptableBaseAddress (const juce::String& address)
{
    if (address.containsAnyOf (" \t\r\n"))
        return false;
    const auto host = hostOf (address);
    if (host.isEmpty())
        return false;
    if (address.startsWithIgnoreCase ("https://"))
        return true;
    if (address.startsWithIgnoreCase ("http://"))
        return host == "127.0.0.1" || host.equalsIgnoreCase ("localhost") || host == "::1";
    return false;
}

ServiceAddresses parse (const juce::String& text, const ServiceAddresses& base)
{
    auto result = base;
    juce::StringArray lines;
    lines.addLines (text);
    for (auto line : lines)
    {
        line = line.upToFirstOccurrenceOf ("#", false, false).trim();
        if (! line.containsChar ('='))
            continue;
        const auto key = line.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto value = withoutTrailingSlash (line.fromFirstOccurrenceOf ("=", false, false).trim());

        juce::String* target = key == "accountService"    ? &result.account
                               : key == "versionService"  ? &result.version
                               : key == "firmwareService" ? &result.firmware
                                                          : nullptr;
        if (target == nullptr)
            continue;
        if (isAcceptableBaseAddress (value))
            *target = value;
        else
            DBG ("settings.conf: ignoring " << key << " (not https, nor http on this machine)");
    }
    return result;
}

ServiceAddresses serviceAddresses()
{
    const auto folder = Platform::get().folders.userConfig;
    if (folder == juce::File())
        return defaults();
    const auto file = folder.getChildFile (fileName);
    if (! file.existsAsFile() || file.getSize() > 64 * 1024)
        return defaults();
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return defaults();
    return parse (textFromBytes (data.getData(), data.getSize()), defaults());
}
} // namespace Settings
