#pragma once

#include <juce_core/juce_core.h>

// Wall-clock time in milliseconds since 1970 (token expiry, version checks).
class Clock
{
public:
    virtual ~Clock() = default;
    virtual juce::int64 nowMillis() const = 0;
};

class SystemClock final : public Clock
{
public:
    juce::int64 nowMillis() const override { return juce::Time::currentTimeMillis(); }
};
