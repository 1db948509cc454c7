#pragma once

#include <juce_core/juce_core.h>

// Where the program finds and keeps its files.
struct AppFolders
{
    juce::File userConfig;   // per-user settings (XDG config folder / Tonmesa), created on demand
    juce::File executable;   // the folder holding the running program
    juce::File installData;  // installed data (<prefix>/share/tonmesa)
    juce::File home;         // the user's home folder
    juce::File documents;    // the user's documents folder (XDG); a machine may have none

    static AppFolders system();

    // The first existing file of that name beside the executable, then in the install data folder.
    juce::File findDataFile (const juce::String& fileName) const;

    // The folder a file chooser opens in: the folder last used, while it still exists, else
    // the documents folder where there is one, else the home folder.
    juce::File chooserStartFolder (const juce::File& lastUsed = {}) const;
};
