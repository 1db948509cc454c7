/*
 * Supplies Platform::get. It returns the platform of the innermost ScopedOverride, or else a
 * system platform built on first use from function-local statics that live until the program ends.
 * Because each override restores the previous pointer, overrides nest.
 */
#include "Platform.h"
#include "CountryCode.h"

namespace
{
Platform* current = nullptr;

Platform& systemPlatform()
{
    static auto midi = createSystemMidiPorts();
    static auto alerts = createSystemAlerts();
    static SystemClock clock;
    static Platform platform (*midi, *alerts, clock, AppFolders::system(), systemCountryCode());
    return platform;
}
} // namespace

Platform& Platform::get()
{
    return current != nullptr ? *current : systemPlatform();
}

Platform::ScopedOverride::ScopedOverride (Platform& replacement) : previous (current)
{
    current = &replacement;
}

Platform::ScopedOverride::~ScopedOverride()
{
    current = previous;
}
