#pragma once

#include "platform/Alerts.h"
#include <vector>

// Records notices; questions wait until the test answers them.
class FakeAlerts final : public Alerts
{
public:
    struct Notice
    {
        juce::String title, message, button;
    };
    struct Question
    {
        juce::String title, message, okText, cancelText;
        std::function<void (bool)> onAnswer;
    };

    void showNotice (const juce::String& title, const juce::String& message, const juce::String& button) override
    {
        notices.push_back ({ title, message, button });
    }

    void askQuestion (const juce::String& title, const juce::String& message, const juce::String& okText,
                      const juce::String& cancelText, std::function<void (bool)> onAnswer) override
    {
        questions.push_back ({ title, message, okText, cancelText, std::move (onAnswer) });
    }

    // Answers the oldest open question; false when there is none.
    bool answer (bool ok);

    std::vector<Notice> notices;
    std::vector<Question> questions;
};
