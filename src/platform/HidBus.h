#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

// One USB HID device as the bus lists it.
struct HidDeviceInfo
{
    juce::String path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    juce::String serialNumber;
    uint16_t releaseNumber = 0;
    juce::String manufacturer;
    juce::String product;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    int interfaceNumber = 0;
};

// One open HID device. The object owns the device: it is closed when the object goes,
// so no caller can use a handle after its device was closed.
class HidDevice
{
public:
    virtual ~HidDevice() = default;

    // Each returns the number of bytes moved, or -1 on failure (lastError() says why).
    // A feature report's first byte is its report id.
    virtual int sendFeatureReport (const uint8_t* data, size_t length) = 0;
    virtual int getFeatureReport (uint8_t* buffer, size_t length) = 0;
    virtual int write (const uint8_t* data, size_t length) = 0;
    // Waits up to timeoutMs for an input report (0: only what is there, -1: blocks).
    virtual int read (uint8_t* buffer, size_t length, int timeoutMs) = 0;

    virtual bool setNonBlocking (bool nonBlocking) = 0;
    virtual juce::String lastError() = 0;

    virtual const HidDeviceInfo& info() const = 0;
};

// The machine's USB HID devices. The program uses the real one (hidapi over
// hidraw); tests install a simulated bus with ScopedOverride.
class HidBus
{
public:
    virtual ~HidBus() = default;

    // Every attached device, or those with the ids (0 matches any), in the system's order.
    virtual juce::Array<HidDeviceInfo> enumerate (uint16_t vendorId = 0, uint16_t productId = 0) = 0;

    // Opens the device at the path; null when it cannot be opened (why: openError()).
    virtual std::unique_ptr<HidDevice> open (const juce::String& path) = 0;
    virtual juce::String openError() = 0;

    // Opens the first device listed with both ids; null when there is none or it cannot be opened.
    std::unique_ptr<HidDevice> open (uint16_t vendorId, uint16_t productId);

    // The bus the program uses, or a test's replacement.
    static HidBus& get();

    class ScopedOverride
    {
    public:
        explicit ScopedOverride (HidBus& replacement);
        ~ScopedOverride();

    private:
        HidBus* previous;
    };
};

// The real bus: hidapi over hidraw. hidapi is started once per process, when the
// first bus is made, and shut down when the process ends.
std::unique_ptr<HidBus> createSystemHidBus();

// Text of a wide C string from hidapi: one code point per element, invalid ones skipped.
juce::String textFromWide (const wchar_t* text);
