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

// Start-up steps shared by the program and the tests: the embedded font as the
// default sans-serif typeface, and the language that the country code chooses.
void prepareProgramWideState();
