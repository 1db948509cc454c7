/*
 * Works out the service base addresses. serviceAddresses finds the settings file in the user
 * config folder, reads at most one byte more than the limit, and validates the whole file with
 * checkFile before parse applies it on top of the defaults. checkFile rejects the file as a whole,
 * while parse skips a single key whose value fails isAcceptableBaseAddress and says so on stderr.
 * Unknown keys are ignored silently.
 */
#include "Settings.h"
#include "Platform.h"
#include "WebClient.h"

#include <cstdio>
#include <cstring>

namespace
{
juce::String withoutTrailingSlash (juce::String s)
{
    while (s.endsWithChar ('/'))
        s = s.dropLastCharacters (1);
    return s;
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
    const auto a = parseWebAddress (address, false);
    if (! a)
        return false;
    if (a->scheme == "https")
        return true;
    return a->host == "127.0.0.1" || a->host == "localhost" || a->host == "::1";
}

// Runs its checks in this order: size, zero byte, strict UTF-8, then for each line control
// characters other than tab, then the key shape. The first failure found is the message. Line
// breaks are consumed by addLines, so only characters inside a line are tested. Values are not
// judged here: "anyKey = x" passes.
juce::String checkFile (const void* data, size_t size)
{
    // Because the caller reads maxFileBytes + 1 bytes, a file even one byte over the limit lands
    // here.
    if (size > maxFileBytes)
        return "larger than " + juce::String ((int) maxFileBytes) + " bytes";
    auto* bytes = static_cast<const char*> (data);
    // An empty block may have no buffer, so memchr runs only when there are bytes to scan.
    if (size > 0 && std::memchr (bytes, 0, size) != nullptr)
        return "a zero byte";
    if (! isStrictUtf8 (bytes, size))
        return "not UTF-8 text";
    juce::StringArray lines;
    lines.addLines (juce::String::fromUTF8 (bytes, (int) size));
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        for (auto p = line.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p < ' ' && *p != '\t')
                return "a control character in line " + juce::String (i + 1);
        // Everything after '#' is a comment, even after a value, so a value can never contain '#'.
        const auto content = line.upToFirstOccurrenceOf ("#", false, false).trim();
        if (content.isEmpty())
            continue;
        const auto key = content.upToFirstOccurrenceOf ("=", false, false).trim();
        // For example, "my-key = 1" fails on the '-' and "= x" fails on its empty key.
        if (! content.containsChar ('=') || key.isEmpty() || ! key.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
            return "line " + juce::String (i + 1) + " is not \"key = value\"";
    }
    return {};
}

// Later lines win for the same key. A rejected value leaves whatever was there before, whether the
// base address or an earlier accepted line. Lines without '=' are skipped, so text that checkFile
// would reject can still be parsed.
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

        // Keys are compared case-sensitively.
        juce::String* target = key == "accountService"    ? &result.account
                               : key == "versionService"  ? &result.version
                               : key == "firmwareService" ? &result.firmware
                                                          : nullptr;
        if (target == nullptr)
            continue;
        if (isAcceptableBaseAddress (value))
            *target = value;
        else
            std::fprintf (stderr, "Tonmesa: settings.conf: ignoring %s (not https, nor http on this machine)\n",
                          key.toRawUTF8());
    }
    return result;
}

ServiceAddresses serviceAddresses()
{
    const auto folder = Platform::get().folders.userConfig;
    // A default-constructed File means no config folder is known.
    if (folder == juce::File())
        return defaults();
    const auto file = folder.getChildFile (fileName);
    if (! file.existsAsFile())
        return defaults();

    // Read at most one byte more than a settings file may hold, then check it
    // before the parser sees it: a damaged file counts as absent.
    juce::MemoryBlock data;
    juce::String problem;
    juce::FileInputStream in (file);
    if (! in.openedOk())
        problem = "cannot be read";
    else
        in.readIntoMemoryBlock (data, (ssize_t) maxFileBytes + 1);
    // problem is still empty only when the read succeeded, so checkFile runs only on bytes that
    // were actually read.
    if (problem.isEmpty())
        problem = checkFile (data.getData(), data.getSize());
    if (problem.isNotEmpty())
    {
        std::fprintf (stderr, "Tonmesa: %s is damaged (%s); using the default service addresses\n",
                      file.getFullPathName().toRawUTF8(), problem.toRawUTF8());
        return defaults();
    }
    // The bytes have passed strict UTF-8 and contain no zero byte, so the whole block converts
    // unchanged.
    return parse (juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize()), defaults());
}
} // namespace Settings
