// Feeds arbitrary bytes to the translation table's check and, for bytes that pass
// it, to JUCE's own table reader, as the program loads "translate.tnms".
#include "resources/Language.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (Language::checkTable (data, size).isNotEmpty())
        return 0;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    juce::LocalisedStrings table (text, false);
    const auto& mappings = table.getMappings();
    for (int i = 0; i < mappings.size(); ++i)
        if (mappings.getAllKeys()[i].isEmpty() || mappings.getAllValues()[i].isEmpty())
            std::abort();
    return 0;
}
