// Feeds arbitrary texts to the readers of what the machine says about a USB device:
// a sound card's USB ids as the kernel's files give them (the whole input as
// "/proc/asound/cardN/usbid", and split at its first line break as sysfs "idVendor"
// and "idProduct"), and a HID device's strings as hidapi gives them (wide texts; the
// first three lines as manufacturer, product and serial number) for the bootloader
// search. The locale name of the environment (the country code) rides along.
#include "platform/CountryCode.h"
#include "platform/HidBus.h"
#include "platform/MidiPorts.h"
#include "platform/WebClient.h"
#include "updates/FirmwareDevices.h"
#include "updates/VersionChecks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

void checkHidStrings (const uint8_t* data, size_t size, const juce::String& text)
{
    // hidapi's wide strings: any 32-bit values, up to the first zero.
    std::vector<wchar_t> wide (size / sizeof (wchar_t) + 1, 0);
    std::memcpy (wide.data(), data, (size / sizeof (wchar_t)) * sizeof (wchar_t));
    const auto fromWide = textFromWide (wide.data());
    check (fromWide.length() < (int) wide.size());
    check (juce::CharPointer_UTF8::isValidString (fromWide.toRawUTF8(), (int) fromWide.getNumBytesAsUTF8() + 1));

    juce::StringArray lines;
    lines.addLines (text);
    HidDeviceInfo info;
    info.manufacturer = lines[0];
    info.product = lines[1];
    info.serialNumber = lines[2];
    info.vendorId = Bootloaders::makerVendorId;
    for (uint16_t productId : { 0x2B03, 0x2B06, 0x2B09, 0x2B20, 0x2B55, 0x2B64, 0x1234 })
    {
        info.productId = productId;
        const auto found = Bootloaders::detect (info);
        check (found.modelId >= 0 && found.modelId <= 11);
        check (found.modelId == 0 || Bootloaders::isCandidate (info));
        check (found.usbProductIdText.isEmpty()
               || juce::StringArray ({ "2b65", "2b66", "2b67", "2b49" }).contains (found.usbProductIdText));
    }
    info.vendorId = 0x1234;
    check (Bootloaders::detect (info).modelId == 0);
    (void) Firmware::isUpgradeCandidate (info.manufacturer, info.product, Firmware::Search::bootloaderEntry);
    (void) Firmware::isUpgradeCandidate (info.manufacturer, info.product, Firmware::Search::transfer);
}
} // namespace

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

    checkHidStrings (data, size, text);

    // A country code is two or more letters or digits, upper case, or nothing.
    const auto country = countryCodeOfLocaleName (text);
    check (country.isEmpty() || (country.length() >= 2 && country.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")));
    return 0;
}
