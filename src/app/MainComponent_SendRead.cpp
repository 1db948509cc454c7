// MainComponent: the send and read commands and the questions that guard them.
#include "MainComponent.h"

#include "device/SysExMessages.h"
#include "platform/Platform.h"
#include "presets/SendReadRules.h"
#include "resources/Language.h"

namespace
{
const char* const firmwareTooOld = NEEDS_TRANS ("The firmware version is too old. Please upgrade to the latest firmware");
const char* const noModelToRead = NEEDS_TRANS ("Cannot read from device, please choose the model of your device first");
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
        case SysEx::Family::lumo:    return lumoSeriesPage.get();
        case SysEx::Family::mote:    return motePage.get();
        case SysEx::Family::moteTwo: return moteTwoPage.get();
        case SysEx::Family::orvex:   return orvxPage.get();
        case SysEx::Family::haldor:  return haldorPage.get();
        case SysEx::Family::none:    break;
    }
    return nullptr;
}

SendRead::DeviceState MainComponent::commandDeviceState (bool forSend)
{
    SendRead::DeviceState s;
    s.modelText = modelSelector.getText();
    s.outputOpen = midiOutput != nullptr;
    s.firmwareVersion = deviceFirmwareVersion;
    s.presetRowSelected = sourceListBox.getSelectedRow() >= 0;
    // Only the send asks.
    s.presetModified = forSend && isPresetModified();
    s.readNotifyState = readNotifyState;
    return s;
}

void MainComponent::showFirmwareTooOld (bool withCancel)
{
    auto& alerts = Platform::get().alerts;
    if (withCancel)
        alerts.askQuestion (TRANS (firmwareTooOld), {}, TRANS ("OK"), TRANS ("Cancel"), [] (bool) {});
    else
        alerts.showNotice (TRANS (firmwareTooOld), {}, TRANS ("OK"));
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

// The firmware gates that send and read share; true when the step was one of them.
bool MainComponent::handleFirmwareGate (SendRead::Step step, bool isSend, const CommandContext& context)
{
    switch (step)
    {
        case SendRead::Step::lumoFirmwareNotice:
            showFirmwareTooOld (true);
            return true;
        case SendRead::Step::orvexFirmwareNotice:
            showFirmwareTooOld (false);
            return true;
        case SendRead::Step::waitForFirmwareVersion:
            waitForFirmwareVersion (isSend, context, 0);
            return true;
        case SendRead::Step::askModifiedPreset:
        case SendRead::Step::go:
            break;
    }
    return false;
}

void MainComponent::sendCommand()
{
    using SendRead::Step;
    const auto context = captureCommandContext();

    const auto step = SendRead::decideSend (commandDeviceState (true));
    if (handleFirmwareGate (step, true, context))
        return;

    if (step == Step::go)
    {
        sendPageRecord();
        return;
    }

    // A modified preset: the answer comes later, and it sends only to the model,
    // page and keyboard it was asked about.
    Platform::get().alerts.askQuestion (
        TRANS ("Modified Preset"), TRANS ("The current preset has been modified, do you want to send it to the device?"),
        TRANS ("Send"), TRANS ("Cancel"),
        [self = juce::Component::SafePointer<MainComponent> (this), context] (bool confirmed)
        {
            if (confirmed && self != nullptr && self->isCommandContextCurrent (context))
                self->sendPageRecord();
        });
}

void MainComponent::readCommand()
{
    const auto context = captureCommandContext();

    const auto step = SendRead::decideRead (commandDeviceState (false));
    if (handleFirmwareGate (step, false, context))
        return;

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

    // An Orvex or Haldor of unknown model is not asked.
    const auto family = SendRead::readFamily (modelSelector.getText(), portName);
    if (refuseUnknownModel (family))
        return;

    // No model chosen and none known from the port: there is nothing to ask for.
    const auto request = SysEx::readRequest (family, usbProductIdText);
    if (request.empty())
    {
        Platform::get().alerts.showNotice ({}, TRANS (noModelToRead), TRANS ("OK"));
        return;
    }

    // readNotifyState stays as it is: the reply decoder decides whether the dump is announced.
    sendToDevice (request);
}

namespace
{
// The page's record bytes, or null while there is no page or its record has another size.
template <typename Page>
uint8_t* recordBytesOf (Page* page, size_t expectedSize)
{
    if (page != nullptr && page->settingsRecord.bytes.size() == expectedSize)
        return page->settingsRecord.bytes.data();
    return nullptr;
}

} // namespace

// The current family's record against its reference copy (the preset last loaded,
// as the page shows it, or saved). Orvex compares only the shared block while a
// read-only scene (1 to 10) is shown.
bool MainComponent::isPresetModified()
{
    using SysEx::Family;
    uint8_t* record = nullptr;
    uint8_t* copy = nullptr;
    size_t size = 0;

    auto take = [&] (auto* page, auto& reference)
    {
        size = reference.size();
        copy = reference.data();
        record = recordBytesOf (page, size);
    };

    const auto family = SysEx::familyOfModelText (modelSelector.getText());
    switch (family)
    {
        case Family::plexa49: take (px49Page.get(), px49ReferenceCopy); break;
        case Family::plexa25: take (px25Page.get(), px25ReferenceCopy); break;
        case Family::ksr:     take (ksrPage.get(), ksrReferenceCopy); break;
        case Family::lumo:    take (&lumoPage(), lumoSeriesReferenceCopy); break;
        case Family::mote:    take (motePage.get(), moteReferenceCopy); break;
        case Family::moteTwo: take (moteTwoPage.get(), moteTwoReferenceCopy); break;
        case Family::orvex:   take (&orvexPage(), orvxReferenceCopy); break;
        case Family::haldor:  take (haldorPage.get(), haldorReferenceCopy); break;
        case Family::none:    return false;
    }

    if (record == nullptr)
        return false;

    size_t first = 0, end = size;
    if (family == Family::orvex)
    {
        if (record[0] != copy[0])
            return true;
        first = 1;
        end = (record[0] >= 1 && record[0] <= 10) ? 46 : size;
    }
    for (size_t i = first; i < end; ++i)
        if (record[i] != copy[i])
            return true;
    return false;
}
