// MainComponent: the send and read commands and the questions that guard them.
#include "MainComponent.h"

#include "device/SysExMessages.h"
#include "platform/Platform.h"
#include "presets/SendReadRules.h"
#include "resources/Language.h"

namespace
{
const char* const firmwareTooOld = "The firmware version is too old.Please upgrade to the latest firmware";
} // namespace

MainComponent::CommandContext MainComponent::captureCommandContext() const
{
    CommandContext c;
    c.modelText = modelSelector.getText();
    c.page = currentModelPage();
    c.output = midiOutput.get();
    c.connection = connectionTag;
    return c;
}

bool MainComponent::isCommandContextCurrent (const CommandContext& c) const
{
    return c.modelText == modelSelector.getText() && c.page == currentModelPage() && c.output == midiOutput.get()
           && c.connection == connectionTag;
}

juce::Component* MainComponent::currentModelPage() const
{
    switch (SysEx::familyOfModelText (modelSelector.getText()))
    {
        case SysEx::Family::plexa49: return px49Page.get();
        case SysEx::Family::plexa25: return px25Page.get();
        case SysEx::Family::ksr:     return ksrPage.get();
        case SysEx::Family::lumo:    return const_cast<LumoSeries_MainControl*> (&lumoSeriesPage);
        case SysEx::Family::mote:    return motePage.get();
        case SysEx::Family::moteTwo: return moteTwoPage.get();
        case SysEx::Family::orvex:   return const_cast<ORVX_MainControl*> (&orvxPage);
        case SysEx::Family::haldor:  return haldorPage.get();
        case SysEx::Family::none:    break;
    }
    return nullptr;
}

SendRead::DeviceState MainComponent::commandDeviceState()
{
    SendRead::DeviceState s;
    s.modelText = modelSelector.getText();
    s.outputOpen = midiOutput != nullptr;
    s.firmwareVersion = deviceFirmwareVersion;
    s.presetRowSelected = sourceListBox.getSelectedRow() >= 0;
    // Asked only where it matters: the check may raise bytes of the reference copy.
    s.presetModified = s.presetRowSelected && isPresetModified();
    s.readNotifyState = readNotifyState;
    return s;
}

void MainComponent::showFirmwareTooOld (bool withCancel)
{
    auto& alerts = Platform::get().alerts;
    if (withCancel)
        alerts.askQuestion (TRANS (firmwareTooOld), {}, "OK", "Cancel", [] (bool) {});
    else
        alerts.showNotice (TRANS (firmwareTooOld), {}, "OK");
}

// An Orvex keyboard that has not yet answered the identity request: the command
// waits for the answer (every 100 ms, up to two seconds) as long as nothing else
// changes, then decides again; without an answer the keyboard counts as too old.
void MainComponent::waitForFirmwareVersion (bool isSend, const CommandContext& context, int attempt)
{
    juce::Timer::callAfterDelay (firmwareWaitStepMs,
                                 [self = juce::Component::SafePointer<MainComponent> (this), isSend, context, attempt]
                                 {
                                     if (self == nullptr || ! self->isCommandContextCurrent (context))
                                         return;
                                     if (self->deviceFirmwareVersion.isEmpty())
                                     {
                                         if (attempt + 1 < firmwareWaitSteps)
                                             self->waitForFirmwareVersion (isSend, context, attempt + 1);
                                         else
                                             self->showFirmwareTooOld (false);
                                         return;
                                     }
                                     if (isSend)
                                         self->sendCommand();
                                     else
                                         self->readCommand();
                                 });
}

void MainComponent::sendCommand()
{
    using SendRead::Step;
    const auto context = captureCommandContext();

    switch (SendRead::decideSend (commandDeviceState()))
    {
        case Step::lumoFirmwareNotice:
            showFirmwareTooOld (true);
            return;
        case Step::orvexFirmwareNotice:
            showFirmwareTooOld (false);
            return;
        case Step::waitForFirmwareVersion:
            waitForFirmwareVersion (true, context, 0);
            return;
        case Step::askModifiedPreset:
        {
            // The answer comes later: it sends only to the model, page and keyboard
            // it was asked about.
            const auto sendText = Language::isChinese() ? "SEND" : "Send";
            Platform::get().alerts.askQuestion (
                TRANS ("Modifiled Preset"), "The current preset has been modifiled, do you want to send to device?",
                sendText, "Cancel",
                [self = juce::Component::SafePointer<MainComponent> (this), context] (bool confirmed)
                {
                    if (confirmed && self != nullptr && self->isCommandContextCurrent (context))
                        self->sendPageRecord();
                });
            return;
        }
        case Step::go:
            sendPageRecord();
            return;
    }
}

void MainComponent::readCommand()
{
    using SendRead::Step;
    const auto context = captureCommandContext();

    switch (SendRead::decideRead (commandDeviceState()))
    {
        case Step::lumoFirmwareNotice:
            showFirmwareTooOld (true);
            return;
        case Step::orvexFirmwareNotice:
            showFirmwareTooOld (false);
            return;
        case Step::waitForFirmwareVersion:
            waitForFirmwareVersion (false, context, 0);
            return;
        case Step::askModifiedPreset:
        case Step::go:
            break;
    }

    // The page is about to show the keyboard's settings, not a preset of the list.
    if (sourceListBox.getSelectedRow() >= 0)
        sourceListBox.deselectAllRows();
    cloudSaveButton.setEnabled (false);

    const auto inputs = Platform::get().midi.getInputs();
    const auto portName = juce::isPositiveAndBelow (matchedInputIndex, inputs.size()) ? inputs[matchedInputIndex].name
                                                                                      : juce::String();
    if (midiOutput == nullptr)
    {
        Platform::get().alerts.showNotice ({}, TRANS ("Cannot read from device, please check the connectivity of your device"),
                                           TRANS ("OK"));
        return;
    }

    // readNotifyState stays as it is: the reply decoder decides whether the dump is announced.
    sendToDevice (SysEx::readRequest (SendRead::readFamily (modelSelector.getText(), portName), usbProductIdText));
}

// Stand-in until the preset list's change detection is linked in: nothing counts as
// modified. The preset list's own definition replaces this one.
__attribute__ ((weak)) bool MainComponent::isPresetModified()
{
    return false;
}
