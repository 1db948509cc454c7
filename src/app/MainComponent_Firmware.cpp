// The firmware upgrade as the main component runs it: the firmware checked before
// the keyboard is touched, the window held still while it runs, and everything
// given back whatever the outcome.
#include "app/MainComponent.h"

#include "platform/Platform.h"
#include "resources/Language.h"
#include "updates/FirmwareUpgrade.h"
#include "updates/SidePanelMain.h"
#include "updates/VersionChecks.h"

#include <algorithm>

namespace
{
// Runs the call once the program's clock has reached the time (looked at every 20 ms),
// while the main component exists.
void whenClockReaches (juce::int64 time, juce::Component::SafePointer<MainComponent> safe,
                       std::function<void (MainComponent&)> call)
{
    juce::Timer::callAfterDelay (20, [time, safe, call]
    {
        if (auto* mc = safe.getComponent())
        {
            if (Platform::get().clock.nowMillis() >= time)
                call (*mc);
            else
                whenClockReaches (time, safe, call);
        }
    });
}
} // namespace

SidePanelMain* MainComponent::currentSidePanel()
{
    return dynamic_cast<SidePanelMain*> (sidePanel.getContent());
}

void MainComponent::beginFirmwareUpgrade (const juce::String& modelText)
{
    // The answer may come late: only for the model it was asked about, and only once.
    if (modelSelector.getText() != modelText || (firmwareUpgrade != nullptr && firmwareUpgrade->isRunning()))
        return;

    auto& alerts = Platform::get().alerts;
    auto refuse = [&alerts] (const juce::String& reason)
    { alerts.showNotice ({}, TRANS ("Upgrade failed") + "\n" + Language::translateMessage (reason), TRANS ("OK")); };

    const auto* entry = firmwareList.modelText == modelText ? firmwareList.current() : nullptr;
    if (entry == nullptr)
        return refuse (NEEDS_TRANS ("No firmware is listed for this keyboard."));
    const bool keyboardSeries = Firmware::rulesForModel (modelText).keyboardSeries;
    auto image = Firmware::imageFromBlocks (entry->blocks, entry->blockValues, entry->secondBlock, keyboardSeries);
    if (! image.image)
        return refuse (image.error);
    if (auto problem = Firmware::checkBeforeUpgrade (*image.image, modelText); problem.isNotEmpty())
        return refuse (problem);

    FirmwareUpgrade::Target target;
    target.modelText = modelText;
    target.image = std::move (*image.image);
    for (const auto& ids : Bootloaders::idsForModel (modelText))
        target.bootloaders.push_back ({ ids.vendorId, ids.productId });
    // Besides the model's known bootloaders, the one its firmware text names: a keyboard
    // may come back under ids that are none of the maker's (the Lumo's text names vendor
    // 0x0001). A device under those is taken only under a bootloader's name.
    const std::pair<uint16_t, uint16_t> named { entry->textVendorId, entry->textProductId };
    if (named != std::pair<uint16_t, uint16_t> {}
        && std::find (target.bootloaders.begin(), target.bootloaders.end(), named) == target.bootloaders.end())
        target.namedBootloader = named;

    firmwareUpgrade = std::make_unique<FirmwareUpgrade> (HidBus::get(), Platform::get().clock, std::move (target));
    firmwareUpgrade->onProgress = [this]
    {
        if (auto* panel = currentSidePanel())
            panel->showUpgradeProgress();
    };
    firmwareUpgrade->onFinished = [this] (bool succeeded, const juce::String& reason)
    {
        // After the upgrade's own step has returned.
        juce::MessageManager::callAsync ([safe = messageThreadSelf, succeeded, reason]
        {
            if (auto* mc = safe.getComponent())
                mc->firmwareUpgradeEnded (succeeded, reason);
        });
    };

    // Held still while it runs: no model switch, no port switch, no bootloader search.
    firmwareUpgradeActive = true;
    portSwitchBusy = 1;
    modelSelector.setEnabled (false);
    sidePanel.setEnabled (false);
    updateModeLabel.setVisible (true);
    if (auto* panel = currentSidePanel())
        panel->showUpgradeProgress();

    firmwareUpgrade->start();
}

void MainComponent::firmwareUpgradeEnded (bool succeeded, const juce::String& reason)
{
    firmwareUpgradeActive = false;
    modelSelector.setEnabled (true);
    sidePanel.setEnabled (true);
    updateModeLabel.setVisible (false);
    if (auto* panel = currentSidePanel())
        panel->restoreUpgradePanel();

    auto& alerts = Platform::get().alerts;
    if (! succeeded)
    {
        // The port scan takes over again: the keyboard may be back, or in its bootloader.
        portSwitchBusy = 0;
        alerts.showNotice ({}, TRANS ("Upgrade failed") + (reason.isNotEmpty() ? "\n" + Language::translateMessage (reason) : juce::String()),
                           TRANS ("OK"));
        return;
    }

    if (firmwareUpgrade != nullptr && firmwareUpgrade->getModelText() == "Lumo Series")
        lumoQueryPending = true;
    alerts.showNotice ({}, TRANS ("Upgrade Success"), TRANS ("OK"));
    whenClockReaches (Platform::get().clock.nowMillis() + 1000, messageThreadSelf,
                      [] (MainComponent& mc) { mc.resetAfterUpgrade(); });
}

void MainComponent::resetAfterUpgrade()
{
    // The keyboard restarts with its new firmware: back to no device, so that the port
    // scan finds it again.
    if (midiInput != nullptr)
    {
        midiInput->stop();
        midiInput.reset();
        const juce::ScopedLock sl (incomingMidiLock);
        openInputName = {};
    }
    inputDeviceNames.clear();
    previousInputDeviceNames.clear();
    midiOutput.reset();
    ++connectionTag;

    cloudNewButton.setEnabled (false);
    cloudSaveButton.setEnabled (false);
    showNoDeviceState();

    midiOutputSelector.setSelectedId (0, juce::dontSendNotification);
    midiInputSelector.setSelectedId (0, juce::dontSendNotification);
    currentInputIndex = 0;
    portSwitchBusy = 0;
    cloudPresetCount = 0;
    sourceListBox.updateContent();
    selectModelForPort (0);
}
