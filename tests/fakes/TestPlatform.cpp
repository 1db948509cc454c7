#include "TestPlatform.h"

namespace
{
AppFolders foldersIn (const juce::File& root)
{
    AppFolders f;
    f.userConfig = root.getChildFile ("config");
    f.executable = root.getChildFile ("bin");
    f.installData = root.getChildFile ("share");
    f.executable.createDirectory();
    f.installData.createDirectory();
    return f;
}
} // namespace

TestPlatform::TestPlatform (juce::String countryCode, bool inlineWorkers)
    : platform (midi, alerts, clock, foldersIn (temp.get()), std::move (countryCode), inlineWorkers),
      override_ (platform)
{
}
