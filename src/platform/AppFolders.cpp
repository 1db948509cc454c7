#include "AppFolders.h"

AppFolders AppFolders::system()
{
    AppFolders f;
    auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    auto configRoot = juce::File::isAbsolutePath (xdg)
                          ? juce::File (xdg)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    f.userConfig = configRoot.getChildFile ("Tonmesa");
    // The folder of the file the system ran (on Linux /proc/self/exe): JUCE's executable file
    // is there the name the program was started under, resolved against the current folder,
    // so a program started by its name through PATH looked for its data wherever the user was.
    f.executable = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getParentDirectory();
    f.installData = f.executable.getParentDirectory().getChildFile ("share").getChildFile ("tonmesa");
    f.home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    f.documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return f;
}

juce::File AppFolders::findDataFile (const juce::String& fileName) const
{
    for (auto& folder : { executable, installData })
    {
        if (folder == juce::File())
            continue;
        auto f = folder.getChildFile (fileName);
        if (f.existsAsFile())
            return f;
    }
    return {};
}

juce::File AppFolders::chooserStartFolder (const juce::File& lastUsed) const
{
    for (auto& folder : { lastUsed, documents })
        if (folder != juce::File() && folder.isDirectory())
            return folder;
    return home;
}
