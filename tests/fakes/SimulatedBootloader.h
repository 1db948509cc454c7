#pragma once

#include "platform/HidBus.h"

#include <functional>
#include <mutex>
#include <vector>

// The USB HID bus of a test: keyboards waiting in their bootloaders and any other HID
// devices, listed like the system lists them. Installed as the program's bus for the
// object's lifetime. Every report a device is sent is recorded; a device answers feature
// report reads through its `answer` function (by default with zeros after the report id).
// Devices can be plugged and unplugged at any time; an open device that is unplugged
// fails every later transfer, as a real one does.
class SimulatedBootloader final : public HidBus
{
public:
    enum class ReportKind { feature, output };
    struct Report
    {
        juce::String path;
        ReportKind kind = ReportKind::feature;
        std::vector<uint8_t> bytes;
    };

    // Fills `buffer` (report id in byte 0 on entry) and returns the bytes read, or -1.
    using Answer = std::function<int (const std::vector<Report>& sentSoFar, uint8_t* buffer, size_t length)>;

    SimulatedBootloader();
    ~SimulatedBootloader() override;

    // Plugs a device in; a device without a path gets "/dev/hidrawN".
    HidDeviceInfo plug (HidDeviceInfo device, Answer answer = {});
    void unplug (const juce::String& path);
    void unplugAll();

    std::vector<Report> reports() const;
    int openCount() const;
    // The devices opened so far, in order (refused opens not included).
    std::vector<HidDeviceInfo> opened() const;
    int enumerateCount() const;
    // Paths refused by open (no access), as hidraw without a udev rule refuses them.
    void refuseOpen (const juce::String& path);

    // HidBus
    juce::Array<HidDeviceInfo> enumerate (uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<HidDevice> open (const juce::String& path) override;
    juce::String openError() override;
    using HidBus::open;

private:
    class Device;
    struct Plugged
    {
        HidDeviceInfo info;
        Answer answer;
        int generation = 0;
    };
    bool isPlugged (const juce::String& path, int generation) const;
    int answerRead (const juce::String& path, int generation, uint8_t* buffer, size_t length);
    bool record (const juce::String& path, int generation, ReportKind kind, const uint8_t* data, size_t length);

    mutable std::mutex lock;
    std::vector<Plugged> devices;
    std::vector<Report> sent;
    std::vector<HidDeviceInfo> openedDevices;
    juce::StringArray refused;
    juce::String lastOpenError;
    int nextNumber = 0, nextGeneration = 1, opens = 0, enumerations = 0;
    HidBus::ScopedOverride override_ { *this };
};
