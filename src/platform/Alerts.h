#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Notices and questions. Both are asynchronous: nothing waits in a modal loop.
class Alerts
{
public:
    virtual ~Alerts() = default;
    virtual void showNotice (const juce::String& title, const juce::String& message,
                             const juce::String& buttonText) = 0;
    // onAnswer(true) for OK; Escape, closing the box or Cancel give false.
    virtual void askQuestion (const juce::String& title, const juce::String& message,
                              const juce::String& okText, const juce::String& cancelText,
                              std::function<void (bool)> onAnswer) = 0;
};

std::unique_ptr<Alerts> createSystemAlerts();
