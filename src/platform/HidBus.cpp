/*
 * Puts the hidapi library behind the HidBus and HidDevice interfaces and supplies the bus the
 * program uses. HidBus::get returns the bus of the innermost ScopedOverride, or else a HidapiBus
 * built on first use. Overrides nest because each one remembers the pointer it replaced and puts
 * it back when it goes. HidapiBus turns hidapi's enumeration records into HidDeviceInfo values,
 * and it opens a device only after finding its path in a fresh listing, so the returned
 * HidapiDevice carries that record. The text of the last failed open is kept behind a mutex for
 * openError().
 */
#include "HidBus.h"

#include <atomic>
#include <mutex>

#include <hidapi.h>

namespace
{
// Swapped atomically by ScopedOverride; null means get() falls through to the system bus. The bus
// it points at is not owned here.
std::atomic<HidBus*> replacement { nullptr };

// Maps each path byte to one code point, so bytes 0x80–0xFF become U+0080–U+00FF rather than being
// decoded as UTF-8. A null path gives an empty string.
juce::String textFromPath (const char* path)
{
    juce::String text;
    if (path != nullptr)
        for (auto p = reinterpret_cast<const unsigned char*> (path); *p != 0; ++p)
            text += (juce::juce_wchar) *p;   // each byte is the character of the same code
    return text;
}

// Copies one hidapi enumeration record field by field. The three wide strings go through
// textFromWide, so null strings and invalid code points never reach the record.
HidDeviceInfo toInfo (const hid_device_info& d)
{
    HidDeviceInfo info;
    info.path = textFromPath (d.path);
    info.vendorId = d.vendor_id;
    info.productId = d.product_id;
    info.serialNumber = textFromWide (d.serial_number);
    info.releaseNumber = d.release_number;
    info.manufacturer = textFromWide (d.manufacturer_string);
    info.product = textFromWide (d.product_string);
    info.usagePage = d.usage_page;
    info.usage = d.usage;
    info.interfaceNumber = d.interface_number;
    return info;
}

// hidapi is started once for the whole process and shut down at its end; nothing
// stops it while another thread may still use a device.
class HidLibrary
{
public:
    // The function-local static runs hid_init once, on the first call from any thread, and runs
    // hid_exit during static destruction.
    static HidLibrary& instance()
    {
        static HidLibrary library;
        return library;
    }
    bool started() const noexcept { return ok; }

private:
    // ok records whether hid_init returned 0. It is never retried, so a failed start stays failed
    // for the rest of the process.
    HidLibrary() : ok (hid_init() == 0) {}
    ~HidLibrary() { hid_exit(); }
    bool ok;
};

// Owns one hid_device handle and closes it in the destructor. Each override forwards to the
// matching hidapi call on that handle and returns hidapi's result unchanged.
class HidapiDevice final : public HidDevice
{
public:
    HidapiDevice (hid_device* d, HidDeviceInfo i) : device (d), deviceInfo (std::move (i)) {}
    ~HidapiDevice() override { hid_close (device); }

    int sendFeatureReport (const uint8_t* data, size_t length) override
    {
        return hid_send_feature_report (device, data, length);
    }
    int getFeatureReport (uint8_t* buffer, size_t length) override
    {
        return hid_get_feature_report (device, buffer, length);
    }
    int write (const uint8_t* data, size_t length) override { return hid_write (device, data, length); }
    int read (uint8_t* buffer, size_t length, int timeoutMs) override
    {
        return hid_read_timeout (device, buffer, length, timeoutMs);
    }
    // hidapi takes an int flag and returns 0 on success, which is mapped here to true.
    bool setNonBlocking (bool nonBlocking) override { return hid_set_nonblocking (device, nonBlocking ? 1 : 0) == 0; }
    juce::String lastError() override { return textFromWide (hid_error (device)); }
    const HidDeviceInfo& info() const override { return deviceInfo; }

private:
    hid_device* device;
    HidDeviceInfo deviceInfo;
};

class HidapiBus final : public HidBus
{
public:
    // Touching the library here starts hidapi when the bus is made rather than at its first
    // listing.
    HidapiBus() { HidLibrary::instance(); }

    // If hidapi did not start, this returns an empty list without calling it. Zero ids act as
    // wildcards in hid_enumerate. hidapi's list is freed after every record has been copied.
    juce::Array<HidDeviceInfo> enumerate (uint16_t vendorId, uint16_t productId) override
    {
        juce::Array<HidDeviceInfo> devices;
        if (! HidLibrary::instance().started())
            return devices;
        auto* list = hid_enumerate (vendorId, productId);
        for (auto* d = list; d != nullptr; d = d->next)
            devices.add (toInfo (*d));
        hid_free_enumeration (list);
        return devices;
    }

    std::unique_ptr<HidDevice> open (const juce::String& path) override
    {
        if (! HidLibrary::instance().started())
        {
            setOpenError ("the HID library could not be started");
            return nullptr;
        }
        // The info comes from the listing, so the record matches the device opened.
        HidDeviceInfo info;
        bool listed = false;
        // Lists every device (ids 0, 0) and takes the first record whose path equals the requested
        // text exactly.
        for (auto& d : enumerate (0, 0))
            if (d.path == path)
            {
                info = d;
                listed = true;
                break;
            }
        if (! listed)
        {
            setOpenError ("no such device");
            return nullptr;
        }
        auto* device = hid_open_path (path.toRawUTF8());
        if (device == nullptr)
        {
            // There is no handle yet, so the message comes from hid_error with a null device.
            setOpenError (textFromWide (hid_error (nullptr)));
            return nullptr;
        }
        // A success clears the previous message, so openError() always describes the latest open.
        setOpenError ({});
        return std::make_unique<HidapiDevice> (device, std::move (info));
    }

    juce::String openError() override
    {
        std::lock_guard<std::mutex> g (lock);
        return lastOpenError;
    }

private:
    void setOpenError (const juce::String& text)
    {
        std::lock_guard<std::mutex> g (lock);
        lastOpenError = text;
    }

    std::mutex lock;
    juce::String lastOpenError;
};
} // namespace

// Appends each element as one code point and drops values above U+10FFFF and in D800–DFFF. For
// example, L"A\xD800B" gives "AB". Where wchar_t is 16 bits wide, both halves of a surrogate pair
// are dropped.
juce::String textFromWide (const wchar_t* text)
{
    juce::String result;
    if (text == nullptr)
        return result;
    for (auto p = text; *p != 0; ++p)
    {
        const auto c = (uint32_t) *p;
        if (c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF))
            result += (juce::juce_wchar) c;
    }
    return result;
}

// Checks both ids again on each record, so the result does not depend on how a bus implementation
// filters in enumerate. A zero id matches only a device whose id is zero. Only the first match is
// tried; if it cannot be opened, later matches are not tried.
std::unique_ptr<HidDevice> HidBus::open (uint16_t vendorId, uint16_t productId)
{
    for (auto& d : enumerate (vendorId, productId))
        if (d.vendorId == vendorId && d.productId == productId)
            return open (d.path);
    return nullptr;
}

std::unique_ptr<HidBus> createSystemHidBus()
{
    return std::make_unique<HidapiBus>();
}

// An installed override wins. Otherwise the system bus is created on the first call made with no
// override, and it lives until static destruction.
HidBus& HidBus::get()
{
    if (auto* r = replacement.load())
        return *r;
    static auto system = createSystemHidBus();
    return *system;
}

// exchange stores the new bus and returns the old one in a single step, so nested overrides are
// undone in reverse order.
HidBus::ScopedOverride::ScopedOverride (HidBus& r) : previous (replacement.exchange (&r)) {}

HidBus::ScopedOverride::~ScopedOverride()
{
    replacement.store (previous);
}
