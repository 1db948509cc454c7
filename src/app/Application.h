#pragma once

#include "MainWindow.h"

class ZorvankaControllerEditorApplication : public juce::JUCEApplication,
                                            public juce::ChangeBroadcaster
{
public:
    ZorvankaControllerEditorApplication();
    ~ZorvankaControllerEditorApplication() override;

    const juce::String getApplicationName() override { return "Tonmesa"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }

    std::unique_ptr<MainWindow> mainWindow;
};

// The heap's settings (set when the application object is made): blocks up to 1 MiB
// come from the heap, and it keeps up to topReserve free at its top for the next
// allocations (MainComponent touches that reserve after each model switch).
namespace Heap
{
inline constexpr size_t topReserve = 1 << 20;
}

// Start-up steps shared by the program and the tests: the embedded font as the
// default sans-serif typeface, and the language that the country code chooses.
void prepareProgramWideState();
