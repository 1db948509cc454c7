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
    };

    void choose (std::unique_ptr<juce::FileChooser>&, const FileChooserRequest& request,
                 std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        opened.push_back ({ request, std::move (onChosen) });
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
