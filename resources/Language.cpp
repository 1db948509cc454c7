#include "Language.h"

namespace
{
juce::File& current()
{
    static juce::File file;
    return file;
}
} // namespace

namespace Language
{
bool load (const juce::File& translationFile)
{
    if (! translationFile.existsAsFile())
        return false;

    auto text = translationFile.loadFileAsString();
    if (text.isEmpty())
        return false;

    auto table = std::make_unique<juce::LocalisedStrings> (text, false);
    if (table->getMappings().size() == 0)
        return false;

    juce::LocalisedStrings::setCurrentMappings (table.release());
    current() = translationFile;
    return true;
}

juce::File currentFile()
{
    return current();
}

bool isChinese()
{
    return current().getFileName() == chineseFileName;
}

void reset()
{
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    current() = juce::File();
}
} // namespace Language
