/*
 * Gives the program plain functions over HidBus::get(): listing devices, finding one by its ids,
 * and one process-wide session holding an open device behind a mutex. Each device call returns its
 * failure as a text, which is empty on success.
 */
#include "HidDevices.h"

#include <mutex>

namespace
{
// An empty error text becomes "Unknown Error", so callers never get an empty text on failure.
juce::String orUnknown (const juce::String& text)
{
    return text.isEmpty() ? juce::String ("Unknown Error") : text;
}

// With no device, the result is always "Unknown Error".
juce::String failureText (HidDevice* device)
{
    return orUnknown (device != nullptr ? TRANS (device->lastError()) : juce::String());
}

struct Session
{
    std::mutex lock;
    std::unique_ptr<HidDevice> device;
    HidDeviceInfo info;
    bool open = false;
};

// The single session is built on first use.
Session& session()
{
    static Session s;
    return s;
}
} // namespace

juce::Array<HidDeviceInfo> enumerateHidDevices()
{
    return HidBus::get().enumerate (0, 0);
}

juce::String getHidDisplayName (const HidDeviceInfo& info)
{
    return info.manufacturer + " " + info.product;
}

bool isHidDevicePresent (uint16_t vendorId, uint16_t productId)
{
    for (auto& d : HidBus::get().enumerate (vendorId, productId))
        if (d.vendorId == vendorId && d.productId == productId)
            return true;
    return false;
}

HidDeviceInfo getFirstHidDevice (uint16_t vendorId, uint16_t productId)
{
    for (auto& d : HidBus::get().enumerate (vendorId, productId))
        if (d.vendorId == vendorId && d.productId == productId)
            return d;
    return {};
}

// With query set, open and info are ignored. Example: open with a path that fails leaves no device
// and open false, but keeps the previous info.
HidSession accessHidSession (bool open, const HidDeviceInfo& info, bool query)
{
    auto& s = session();
    std::lock_guard<std::mutex> g (s.lock);
    if (! query)
    {
        s.open = false;
        s.device.reset();   // a device still held is closed before another is opened
        if (open)
        {
            s.device = HidBus::get().open (info.path);
            if (s.device != nullptr)
            {
                s.info = info;
                s.open = true;
            }
        }
    }
    // Returns the session's device pointer after the lock is released, so a caller must not use it
    // across another open or close.
    return { s.device.get(), s.info };
}

HidSession getCurrentHidSession()
{
    return accessHidSession (false, HidDeviceInfo(), true);
}

void closeHidSession()
{
    accessHidSession (false, HidDeviceInfo(), false);
}

bool isHidSessionOpen()
{
    auto& s = session();
    std::lock_guard<std::mutex> g (s.lock);
    return s.open;
}

juce::String setHidNonBlocking (HidDevice* device)
{
    if (device == nullptr)
        return failureText (nullptr);
    if (! device->setNonBlocking (true))
        return failureText (device);
    return {};
}

juce::String sendHidFeatureReport (HidDevice* device, const uint8_t* data, size_t length)
{
    // A null data pointer is accepted only for a zero length.
    if (device == nullptr || (data == nullptr && length > 0))
        return failureText (nullptr);
    const auto sent = device->sendFeatureReport (data, length);
    if (sent < 0)
        return failureText (device);
    // A write of zero bytes is reported separately from an error.
    if (sent == 0)
        return orUnknown (TRANS ("no bytes written"));
    return {};
}

juce::String getHidFeatureReport (HidDevice* device, uint8_t* buffer)
{
    if (device == nullptr || buffer == nullptr)
        return failureText (nullptr);
    const auto got = device->getFeatureReport (buffer, hidCommandReportSize);
    if (got < 0)
        return failureText (device);
    // Fewer than 2 bytes is treated as no answer.
    if (got < 2)
        return orUnknown (TRANS ("no bytes read"));
    return {};
}
