/*
 * Presents warning notices and OK/Cancel questions through JUCE alert windows without a blocking
 * loop. Both public methods build MessageBoxOptions and hand them to showAlert. showAlert creates
 * the window from the owner's look and feel, prepares it through DialogWindows and enters modal
 * state with the caller's callback. createSystemAlerts returns this implementation behind the
 * Alerts interface.
 */
#include "Alerts.h"
#include "DialogWindows.h"

namespace
{
// JUCE's own alert window, as JUCE's asynchronous message boxes make it, but shown only
// once it is placed over the window it belongs to and marked as that window's dialog.
void showAlert (const juce::MessageBoxOptions& options, std::function<void (int)> onResult)
{
    auto* owner = DialogWindows::ownerForNewDialog();
    // With no owner window, the default look and feel builds the box.
    auto& look = owner != nullptr ? owner->getLookAndFeel() : juce::LookAndFeel::getDefaultLookAndFeel();
    std::unique_ptr<juce::AlertWindow> box (look.createAlertWindow (options.getTitle(), options.getMessage(),
                                                                    options.getButtonText (0), options.getButtonText (1),
                                                                    options.getButtonText (2), options.getIconType(),
                                                                    options.getNumButtons(), owner));
    // If the look and feel gives no window, nothing is shown and onResult is never called.
    if (box == nullptr)
        return;
    DialogWindows::prepare (*box, owner);
    // deleteWhenDismissed is true, so the modal manager deletes the box when it is dismissed.
    // Releasing afterwards keeps the unique_ptr from deleting it at scope end.
    box->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), true);
    box.release();
}

class JuceAlerts final : public Alerts
{
public:
    void showNotice (const juce::String& title, const juce::String& message,
                     const juce::String& buttonText) override
    {
        // The result is ignored, and an empty button text falls back to a translated OK.
        showAlert (juce::MessageBoxOptions()
                       .withIconType (juce::MessageBoxIconType::WarningIcon)
                       .withTitle (title)
                       .withMessage (message)
                       .withButton (buttonText.isEmpty() ? TRANS ("OK") : buttonText),
                   [] (int) {});
    }

    void askQuestion (const juce::String& title, const juce::String& message,
                      const juce::String& okText, const juce::String& cancelText,
                      std::function<void (bool)> onAnswer) override
    {
        // The first button (OK) answers 1; the second, Escape and closing answer 0.
        showAlert (juce::MessageBoxOptions()
                       .withIconType (juce::MessageBoxIconType::QuestionIcon)
                       .withTitle (title)
                       .withMessage (message)
                       .withButton (okText.isEmpty() ? TRANS ("OK") : okText)
                       .withButton (cancelText.isEmpty() ? TRANS ("Cancel") : cancelText),
                   [cb = std::move (onAnswer)] (int result)
                   {
                       // An empty onAnswer is skipped, so callers may pass none.
                       if (cb)
                           cb (result == 1);
                   });
    }
};
} // namespace

std::unique_ptr<Alerts> createSystemAlerts()
{
    return std::make_unique<JuceAlerts>();
}
