#include "FileChoosers.h"

namespace
{
class SystemFileChoosers final : public FileChoosers
{
public:
    void choose (std::unique_ptr<juce::FileChooser>& holder, const FileChooserRequest& request,
                 std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        holder = std::make_unique<juce::FileChooser> (request.title, request.initialFile, request.patterns, false);
        int flags = juce::FileBrowserComponent::canSelectFiles;
        flags |= request.save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode;
        if (! request.save && request.several)
            flags |= juce::FileBrowserComponent::canSelectMultipleItems;
        holder->launchAsync (flags, [onChosen = std::move (onChosen)] (const juce::FileChooser& chooser)
                             {
                                 juce::Array<juce::File> files;
                                 for (auto& f : chooser.getResults())
                                     if (f != juce::File())
                                         files.add (f);
                                 onChosen (files);
                             });
    }
};

FileChoosers* current = nullptr;
} // namespace

FileChoosers& FileChoosers::get()
{
    static SystemFileChoosers system;
    return current != nullptr ? *current : system;
}

FileChoosers::ScopedOverride::ScopedOverride (FileChoosers& replacement) : previous (current)
{
    current = &replacement;
}

FileChoosers::ScopedOverride::~ScopedOverride()
{
    current = previous;
}
