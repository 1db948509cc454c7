#pragma once

#include "platform/FileChoosers.h"
#include <vector>

// Records each chooser the program opens; the test answers for the user.
class FakeFileChoosers final : public FileChoosers
{
public:
    struct Open
    {
        FileChooserRequest request;
        std::function<void (const juce::Array<juce::File>&)> onChosen;
        juce::File startFolder;   // the folder the chooser showed first, as it was then
    };

    void choose (std::unique_ptr<ShownFileChooser>&, const FileChooserRequest& request,
                 std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        // A chooser given a folder shows it; given a file, it shows the file's folder.
        const auto& initial = request.initialFile;
        opened.push_back ({ request, std::move (onChosen), initial.isDirectory() ? initial : initial.getParentDirectory() });
    }

    // Answers the newest chooser that is still open (no files: cancelled); false when none is.
    bool answer (const juce::Array<juce::File>& files)
    {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if (it->onChosen)
            {
                auto callback = std::move (it->onChosen);
                it->onChosen = nullptr;
                callback (files);
                return true;
            }
        return false;
    }

    std::vector<Open> opened;
    ScopedOverride installed { *this };
};
