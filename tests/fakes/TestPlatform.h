#pragma once

#include "FakeAlerts.h"
#include "FakeMidiPorts.h"
#include "SimulatedBootloader.h"
#include "platform/WebClient.h"

#include <atomic>
#include "platform/Platform.h"
#include "support/TestHelpers.h"

class ManualClock final : public Clock
{
public:
    juce::int64 nowMillis() const override { return now; }
    void advance (juce::int64 ms) { now += ms; }
    juce::int64 now = 1700000000000;
};

// Requests to this machine go through the real client; any other address gets no answer
// at once, so that no test ever leaves the machine.
class LocalOnlyWebClient final : public WebClient
{
public:
    WebResponse perform (const WebRequest& request) override;
    int refusedCount() const noexcept { return refused.load(); }

private:
    std::atomic<int> refused { 0 };
};

// Fakes for every edge of the machine, installed as the program's platform for
// the object's lifetime. The folders are a fresh temporary folder per test.
class TestPlatform
{
public:
    explicit TestPlatform (juce::String countryCode = {}, bool inlineWorkers = true);

    FakeMidiPorts midi;
    FakeAlerts alerts;
    ManualClock clock;
    testing_support::TempFolder temp;
    Platform platform;
    SimulatedBootloader hid;   // no HID device until a test plugs one in
    LocalOnlyWebClient web;

private:
    Platform::ScopedOverride override_;
    WebClient::ScopedOverride webOverride_ { web };
};
