// Feeds arbitrary texts to the version comparison of the firmware gates: two
// versions split at the first line break. The comparison is a strict order.
#include "platform/WebClient.h"
#include "presets/SendReadRules.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = textFromBytes (data, size);
    const auto a = text.upToFirstOccurrenceOf ("\n", false, false);
    const auto b = text.fromFirstOccurrenceOf ("\n", false, false);

    const bool ab = SendRead::isVersionLower (a, b);
    const bool ba = SendRead::isVersionLower (b, a);
    if ((ab && ba) || SendRead::isVersionLower (a, a))
        std::abort();
    (void) SendRead::isVersionLower (a, SendRead::lumoMinimumFirmware);
    (void) SendRead::isVersionLower (a, SendRead::orvexMinimumFirmware);
    return 0;
}
