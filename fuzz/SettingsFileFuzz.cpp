// Feeds arbitrary bytes to the settings file's reader as the program reads
// "settings.conf": the check first, the parser only for bytes that pass it.
#include "platform/Settings.h"
#include "platform/WebClient.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (Settings::checkFile (data, size).isNotEmpty())
        return 0;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    const auto addresses = Settings::parse (text, Settings::defaults());
    for (auto& a : { addresses.account, addresses.version, addresses.firmware })
        if (! Settings::isAcceptableBaseAddress (a) || a.containsAnyOf ("?#@ "))
            std::abort();
    return 0;
}
