#pragma once

#include <juce_core/juce_core.h>

// Where the program finds and keeps its files.
struct AppFolders
{
    juce::File userConfig;   // per-user settings (XDG config folder / Tonmesa), created on demand
    juce::File executable;   // the folder holding the running program
    juce::File installData;  // installed data (<prefix>/share/tonmesa)

    static AppFolders system();

    // The first existing file of that name beside the executable, then in the install data folder.
    juce::File findDataFile (const juce::String& fileName) const;
};
