/*
 * Implements the simulated HID bus behind a single mutex: plug and unplug keep a list of devices,
 * each stamped with a new generation number, and open hands out a Device that remembers the path
 * and generation it was opened with. Every call on a Device goes back to the bus, which checks
 * that the same path and generation are still plugged. A device unplugged and plugged again at the
 * same path gets a new generation, so handles to the old one keep failing. Writes and feature
 * reports are appended to the shared sent list, and feature reads are answered by the device's
 * Answer function, which sees the reports sent to that path so far.
 */
#include "SimulatedBootloader.h"

#include <algorithm>
#include <cstring>

// A handle to one plugged device. Apart from the last error it keeps no state; each call asks the
// bus whether its path and generation are still plugged, so the bus it refers to must outlive
// every handle it opened.
class SimulatedBootloader::Device final : public HidDevice
{
public:
    Device (SimulatedBootloader& b, HidDeviceInfo i, int g) : bus (b), deviceInfo (std::move (i)), generation (g) {}

    // Feature and output reports take the same route through transfer and differ only in the kind
    // recorded.
    int sendFeatureReport (const uint8_t* data, size_t length) override
    {
        return transfer (ReportKind::feature, data, length);
    }
    int write (const uint8_t* data, size_t length) override { return transfer (ReportKind::output, data, length); }
    int getFeatureReport (uint8_t* buffer, size_t length) override
    {
        // A null or empty buffer is refused before the bus sees it; the default answer in
        // answerRead zeroes from byte 1 up to length, which needs at least one byte.
        if (buffer == nullptr || length == 0)
            return fail ("invalid buffer");
        // answerRead returns -1 only when the device is gone; any other value, including whatever
        // a test's Answer returns, is passed back as the byte count.
        const auto got = bus.answerRead (deviceInfo.path, generation, buffer, length);
        if (got < 0)
            return fail ("device disconnected");
        return got;
    }
    // No input reports ever arrive: a plugged device reads 0 bytes and an unplugged one fails.
    int read (uint8_t*, size_t, int) override
    {
        if (! bus.isPlugged (deviceInfo.path, generation))
            return fail ("device disconnected");
        return 0;
    }
    // Reports success exactly when the device is still plugged, so a stale handle fails here as
    // well.
    bool setNonBlocking (bool) override { return bus.isPlugged (deviceInfo.path, generation); }
    juce::String lastError() override { return error; }
    const HidDeviceInfo& info() const override { return deviceInfo; }

private:
    int transfer (ReportKind kind, const uint8_t* data, size_t length)
    {
        // A null pointer with length 0 is allowed and records an empty report.
        if (data == nullptr && length > 0)
            return fail ("invalid buffer");
        // On success the whole length counts as written; the bus refuses only when this generation
        // is no longer plugged.
        if (! bus.record (deviceInfo.path, generation, kind, data, length))
            return fail ("device disconnected");
        return (int) length;
    }
    // Keeps the text for lastError and gives the -1 that every failing call returns.
    int fail (const char* text)
    {
        error = text;
        return -1;
    }

    SimulatedBootloader& bus;
    HidDeviceInfo deviceInfo;
    int generation;
    juce::String error;
};

SimulatedBootloader::SimulatedBootloader() = default;
SimulatedBootloader::~SimulatedBootloader() = default;

// The counter advances on every plug, even when the device brings its own path: plugging "/dev/x"
// and then a device without a path gives "/dev/hidraw1". The returned info carries the filled-in
// path.
HidDeviceInfo SimulatedBootloader::plug (HidDeviceInfo device, Answer answer)
{
    std::lock_guard<std::mutex> g (lock);
    if (device.path.isEmpty())
        device.path = "/dev/hidraw" + juce::String (nextNumber);
    ++nextNumber;
    // Generations start at 1 and are never reused, so each plug is told apart from every earlier
    // one at the same path.
    devices.push_back ({ device, std::move (answer), nextGeneration++ });
    return device;
}

// Removes every entry at that path. Open handles fail from then on because their generation is no
// longer found, while the reports already recorded stay in sent.
void SimulatedBootloader::unplug (const juce::String& path)
{
    std::lock_guard<std::mutex> g (lock);
    devices.erase (std::remove_if (devices.begin(), devices.end(), [&] (const Plugged& p) { return p.info.path == path; }),
                   devices.end());
}

void SimulatedBootloader::unplugAll()
{
    std::lock_guard<std::mutex> g (lock);
    devices.clear();
}

std::vector<SimulatedBootloader::Report> SimulatedBootloader::reports() const
{
    std::lock_guard<std::mutex> g (lock);
    return sent;
}

int SimulatedBootloader::openCount() const
{
    std::lock_guard<std::mutex> g (lock);
    return opens;
}

std::vector<HidDeviceInfo> SimulatedBootloader::opened() const
{
    std::lock_guard<std::mutex> g (lock);
    return openedDevices;
}

int SimulatedBootloader::enumerateCount() const
{
    std::lock_guard<std::mutex> g (lock);
    return enumerations;
}

void SimulatedBootloader::refuseOpen (const juce::String& path)
{
    std::lock_guard<std::mutex> g (lock);
    refused.add (path);
}

// A vendor or product id of 0 matches any value; matches come back as copies, in plug order.
juce::Array<HidDeviceInfo> SimulatedBootloader::enumerate (uint16_t vendorId, uint16_t productId)
{
    std::lock_guard<std::mutex> g (lock);
    ++enumerations;
    juce::Array<HidDeviceInfo> list;
    for (auto& d : devices)
        if ((vendorId == 0 || d.info.vendorId == vendorId) && (productId == 0 || d.info.productId == productId))
            list.add (d.info);
    return list;
}

// Every attempt is counted, found or not. The refusal is checked only once a plugged device
// matches, so a refused path that is not plugged reports "No such device". Opening the same device
// twice gives two handles with the same generation.
std::unique_ptr<HidDevice> SimulatedBootloader::open (const juce::String& path)
{
    std::lock_guard<std::mutex> g (lock);
    ++opens;
    for (auto& d : devices)
        if (d.info.path == path)
        {
            if (refused.contains (path))
            {
                lastOpenError = "Permission denied";
                return nullptr;
            }
            lastOpenError = {};
            openedDevices.push_back (d.info);
            return std::make_unique<Device> (*this, d.info, d.generation);
        }
    lastOpenError = "No such device";
    return nullptr;
}

juce::String SimulatedBootloader::openError()
{
    std::lock_guard<std::mutex> g (lock);
    return lastOpenError;
}

bool SimulatedBootloader::isPlugged (const juce::String& path, int generation) const
{
    std::lock_guard<std::mutex> g (lock);
    return std::any_of (devices.begin(), devices.end(),
                        [&] (const Plugged& p) { return p.info.path == path && p.generation == generation; });
}

// Copies the device's Answer and the reports sent to the path, then calls the Answer after
// releasing the lock, so an Answer may call back into the bus (reports, unplug) without
// deadlocking on the non-recursive mutex. Reports are matched by path alone, so they include those
// sent to an earlier device at that path.
int SimulatedBootloader::answerRead (const juce::String& path, int generation, uint8_t* buffer, size_t length)
{
    Answer answer;
    std::vector<Report> soFar;
    {
        std::lock_guard<std::mutex> g (lock);
        auto it = std::find_if (devices.begin(), devices.end(),
                                [&] (const Plugged& p) { return p.info.path == path && p.generation == generation; });
        if (it == devices.end())
            return -1;
        answer = it->answer;
        for (auto& r : sent)
            if (r.path == path)
                soFar.push_back (r);
    }
    if (answer)
        return answer (soFar, buffer, length);
    // With no Answer, byte 0 (the report id the caller put there) is kept and the rest is zeroed;
    // the whole length counts as read.
    std::memset (buffer + 1, 0, length - 1);
    return (int) length;
}

// The check and the append happen under one lock, so a report is never recorded for a device that
// was unplugged between the two.
bool SimulatedBootloader::record (const juce::String& path, int generation, ReportKind kind, const uint8_t* data,
                                  size_t length)
{
    std::lock_guard<std::mutex> g (lock);
    auto plugged = std::any_of (devices.begin(), devices.end(),
                                [&] (const Plugged& p) { return p.info.path == path && p.generation == generation; });
    if (! plugged)
        return false;
    sent.push_back ({ path, kind, std::vector<uint8_t> (data, data + length) });
    return true;
}
