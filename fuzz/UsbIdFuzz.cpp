// Feeds arbitrary texts to the readers of a sound card's USB ids, as the kernel's
// files give them: the whole input as "/proc/asound/cardN/usbid", and split at its
// first line break as sysfs "idVendor" and "idProduct".
#include "platform/MidiPorts.h"
#include "platform/WebClient.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = textFromBytes (data, size);
    int vendor = -1, product = -1;
    if (UsbIds::parseProcText (text, vendor, product) && (vendor < 0 || vendor > 0xffff || product < 0 || product > 0xffff))
        std::abort();

    vendor = product = -1;
    const auto v = text.upToFirstOccurrenceOf ("\n", false, false);
    const auto p = text.fromFirstOccurrenceOf ("\n", false, false);
    if (UsbIds::parseSysfsTexts (v, p, vendor, product) && (vendor < 0 || vendor > 0xffff || product < 0 || product > 0xffff))
        std::abort();
    return 0;
}
