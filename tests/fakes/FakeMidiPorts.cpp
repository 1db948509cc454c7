/*
 * Simulates MIDI hardware for tests. plug() creates a shared Device and adds it to the system's
 * list, and the port queries and open calls search that list. Each opened port holds the Device,
 * so the Device outlives unplug(). Each Device's own mutex guards its recorded messages, open
 * flags, plugged flag and started input callback, while the system mutex guards only the device
 * list and the client counter. Messages reach the device through FakeOutput::sendMessageNow and
 * reach the program through Device::sendToProgram, via the callback that FakeInput installs on
 * start().
 */
#include "FakeMidiPorts.h"

std::vector<juce::MidiMessage> FakeMidiPorts::Device::received() const
{
    std::lock_guard<std::mutex> g (lock);
    // Returns a copy, so the test can inspect it while the program keeps sending from another
    // thread.
    return sent;
}

void FakeMidiPorts::Device::clearReceived()
{
    std::lock_guard<std::mutex> g (lock);
    sent.clear();
}

bool FakeMidiPorts::Device::sendToProgram (const juce::MidiMessage& message)
{
    // The lock is held during the callback, so stop() waits for a delivery in progress.
    std::lock_guard<std::mutex> g (lock);
    // Returns false before start() and after stop() or unplug(), since each of those leaves
    // callback null.
    if (callback == nullptr || ! plugged)
        return false;
    callback->handleIncomingMidiMessage (nullptr, message);
    return true;
}

bool FakeMidiPorts::Device::inputOpen() const
{
    std::lock_guard<std::mutex> g (lock);
    return inputIsOpen;
}

bool FakeMidiPorts::Device::outputOpen() const
{
    std::lock_guard<std::mutex> g (lock);
    return outputIsOpen;
}

class FakeInput final : public MidiInputPort
{
public:
    FakeInput (std::shared_ptr<FakeMidiPorts::Device> d, juce::MidiInputCallback* cb) : device (std::move (d)), callback (cb)
    {
        std::lock_guard<std::mutex> g (device->lock);
        device->inputIsOpen = true;
    }
    ~FakeInput() override
    {
        // Stops first, so no delivery can reach the program's callback once this port is gone.
        stop();
        std::lock_guard<std::mutex> g (device->lock);
        device->inputIsOpen = false;
    }
    juce::String getIdentifier() const override { return device->inputIdentifier; }
    void start() override
    {
        std::lock_guard<std::mutex> g (device->lock);
        // Only after start() can sendToProgram reach the program; the constructor merely marks the
        // input open.
        device->callback = callback;
    }
    void stop() override
    {
        std::lock_guard<std::mutex> g (device->lock);
        device->callback = nullptr;
    }

private:
    std::shared_ptr<FakeMidiPorts::Device> device;
    juce::MidiInputCallback* callback;
};

class FakeOutput final : public MidiOutputPort
{
public:
    explicit FakeOutput (std::shared_ptr<FakeMidiPorts::Device> d) : device (std::move (d))
    {
        std::lock_guard<std::mutex> g (device->lock);
        device->outputIsOpen = true;
    }
    ~FakeOutput() override
    {
        std::lock_guard<std::mutex> g (device->lock);
        device->outputIsOpen = false;
    }
    juce::String getIdentifier() const override { return device->outputIdentifier; }
    void sendMessageNow (const juce::MidiMessage& m) override
    {
        // The handler is copied under the lock and run after releasing it, so it may call
        // sendToProgram, which takes the same non-recursive mutex, without deadlocking.
        std::function<void (const juce::MidiMessage&)> handler;
        {
            std::lock_guard<std::mutex> g (device->lock);
            // Messages sent after unplug() are dropped, neither recorded nor handed to the
            // handler.
            if (! device->plugged)
                return;
            device->sent.push_back (m);
            handler = device->onReceive;
        }
        if (handler)
            handler (m);
    }

private:
    std::shared_ptr<FakeMidiPorts::Device> device;
};

std::shared_ptr<FakeMidiPorts::Device> FakeMidiPorts::plug (const juce::String& inputName, const juce::String& outputName,
                                                            int usbVendorId, int usbProductId)
{
    auto d = std::make_shared<Device>();
    d->inputName = inputName;
    d->outputName = outputName;
    std::lock_guard<std::mutex> g (lock);
    // Each device takes the next client number: the first one plugged gets "20-0" and "20-1", the
    // next "21-0" and "21-1", and numbers are not reused after unplug().
    auto client = nextClient++;
    d->inputIdentifier = juce::String (client) + "-0";
    d->outputIdentifier = juce::String (client) + "-1";
    d->usbVendorId = usbVendorId;
    d->usbProductId = usbProductId;
    devices.push_back (d);
    return d;
}

void FakeMidiPorts::unplug (const std::shared_ptr<Device>& device)
{
    {
        std::lock_guard<std::mutex> g (device->lock);
        // The device is marked before it leaves the list, so ports the program still holds stop
        // exchanging messages even though their shared_ptr keeps the Device alive.
        device->plugged = false;
        device->callback = nullptr;
    }
    std::lock_guard<std::mutex> g (lock);
    devices.erase (std::remove (devices.begin(), devices.end(), device), devices.end());
}

juce::Array<MidiPortInfo> FakeMidiPorts::getInputs()
{
    std::lock_guard<std::mutex> g (lock);
    juce::Array<MidiPortInfo> result;
    // A device with an empty input name is output-only and is left out here; getOutputs skips
    // empty output names the same way.
    for (auto& d : devices)
        if (d->inputName.isNotEmpty())
            result.add ({ d->inputName, d->inputIdentifier, d->usbVendorId, d->usbProductId });
    return result;
}

juce::Array<MidiPortInfo> FakeMidiPorts::getOutputs()
{
    std::lock_guard<std::mutex> g (lock);
    juce::Array<MidiPortInfo> result;
    for (auto& d : devices)
        if (d->outputName.isNotEmpty())
            result.add ({ d->outputName, d->outputIdentifier, d->usbVendorId, d->usbProductId });
    return result;
}

std::unique_ptr<MidiInputPort> FakeMidiPorts::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    std::lock_guard<std::mutex> g (lock);
    // Unplugged devices are no longer listed, so opening one yields an empty pointer, as an
    // unknown identifier does.
    for (auto& d : devices)
        if (d->inputIdentifier == identifier && d->inputName.isNotEmpty())
            return std::make_unique<FakeInput> (d, callback);
    return {};
}

std::unique_ptr<MidiOutputPort> FakeMidiPorts::openOutput (const juce::String& identifier)
{
    std::lock_guard<std::mutex> g (lock);
    for (auto& d : devices)
        if (d->outputIdentifier == identifier && d->outputName.isNotEmpty())
            return std::make_unique<FakeOutput> (d);
    return {};
}
