#pragma once

#include "FakeAlerts.h"
#include "FakeMidiPorts.h"
#include "platform/Platform.h"
#include "support/TestHelpers.h"

class ManualClock final : public Clock
{
public:
    juce::int64 nowMillis() const override { return now; }
    void advance (juce::int64 ms) { now += ms; }
    juce::int64 now = 1700000000000;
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

private:
    Platform::ScopedOverride override_;
};
