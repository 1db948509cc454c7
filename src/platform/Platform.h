#pragma once

#include "Alerts.h"
#include "AppFolders.h"
#include "Clock.h"
#include "MidiPorts.h"

// The program's one view of the machine. The program uses the real edges;
// a test installs its fakes with Platform::ScopedOverride for its lifetime.
class Platform
{
public:
    MidiPortSystem& midi;
    Alerts& alerts;
    const Clock& clock;
    AppFolders folders;
    juce::String countryCode;
    bool inlineWorkers = false;   // tests run worker tasks on the calling thread

    Platform (MidiPortSystem& m, Alerts& a, const Clock& c, AppFolders f, juce::String country, bool inlineTasks = false)
        : midi (m), alerts (a), clock (c), folders (std::move (f)), countryCode (std::move (country)), inlineWorkers (inlineTasks) {}

    static Platform& get();

    class ScopedOverride
    {
    public:
        explicit ScopedOverride (Platform& replacement);
        ~ScopedOverride();

    private:
        Platform* previous;
    };
};
