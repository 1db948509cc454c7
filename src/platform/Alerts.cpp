#include "Alerts.h"

namespace
{
class JuceAlerts final : public Alerts
{
public:
    void showNotice (const juce::String& title, const juce::String& message,
                     const juce::String& buttonText) override
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                title, message, buttonText);
    }

    void askQuestion (const juce::String& title, const juce::String& message,
                      const juce::String& okText, const juce::String& cancelText,
                      std::function<void (bool)> onAnswer) override
    {
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, message,
                                            okText, cancelText, nullptr,
                                            juce::ModalCallbackFunction::create (
                                                [cb = std::move (onAnswer)] (int result)
                                                {
                                                    if (cb)
                                                        cb (result == 1);
                                                }));
    }
};
} // namespace

std::unique_ptr<Alerts> createSystemAlerts()
{
    return std::make_unique<JuceAlerts>();
}
