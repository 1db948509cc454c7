// Feeds arbitrary bytes to the self-update's archive reader as the program reads a
// downloaded "Tonmesa.zip": the directory first, then every entry's data, which
// must come out whole and intact or be refused. A taken entry name never leads
// out of its folder.
#include "updates/AppUpdateRules.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The raw bytes as one entry name: a taken name has no absolute start, no
    // backslash and no empty, "." or ".." part, none starting with "~".
    if (AppUpdateRules::checkEntryName (data, size).isEmpty())
    {
        auto name = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
        if (name.startsWithChar ('/') || name.containsChar ('\\'))
            std::abort();
        if (name.endsWithChar ('/'))
            name = name.dropLastCharacters (1);
        for (auto& part : juce::StringArray::fromTokens (name, "/", {}))
            if (part.isEmpty() || part == "." || part == ".." || part.startsWithChar ('~'))
                std::abort();
    }

    juce::MemoryInputStream in (data, size, false);
    std::vector<AppUpdateRules::ZipEntry> entries;
    if (AppUpdateRules::readZipDirectory (in, entries).isNotEmpty())
        return 0;

    const auto root = juce::File ("/nonexistent/fuzz-root");
    for (const auto& e : entries)
    {
        auto target = root;
        for (auto& part : juce::StringArray::fromTokens (e.name, "/", {}))
            if (part.isNotEmpty())
                target = target.getChildFile (part);
        if (! target.isAChildOf (root))
            std::abort();

        juce::MemoryOutputStream out;
        if (AppUpdateRules::extractEntry (in, e, out).isEmpty() && (juce::int64) out.getDataSize() != e.uncompressedSize)
            std::abort();
    }
    return 0;
}
