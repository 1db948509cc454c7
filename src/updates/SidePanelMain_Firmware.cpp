// The side panel's part of the firmware upgrade: the Update button's checks and
// confirmation, and the progress display. The upgrade itself belongs to the main
// component (MainComponent_Firmware.cpp), so it goes on when the panel is rebuilt.
#include "SidePanelMain.h"

#include "updates/SidePanelHost.h"
#include "platform/Platform.h"
#include "updates/FirmwareDevices.h"
#include "updates/FirmwareUpgrade.h"

void SidePanelMain::startFirmwareUpgrade()
{
    auto& mc = host;
    if (mc.currentFirmwareUpgrade() != nullptr && mc.currentFirmwareUpgrade()->isRunning())
        return;

    // The keyboard on the open port must be the selected model; a port of no known
    // keyboard (or none) passes.
    const auto inputs = Platform::get().midi.getInputs();
    const auto portName = juce::isPositiveAndBelow (mc.matchedInputPortIndex(), inputs.size())
                              ? inputs[mc.matchedInputPortIndex()].name
                              : juce::String();
    const auto portModel = Firmware::upgradeModelForPort (portName);
    const auto modelText = mc.selectedModelText();
    auto& alerts = Platform::get().alerts;
    if (portModel.isNotEmpty() && portModel != modelText)
    {
        alerts.showNotice ({}, TRANS ("Current device does not match the upgraded device"), TRANS ("OK"));
        return;
    }

    alerts.askQuestion (TRANS ("Sure to upgrade to the latest firmware?"),
                        TRANS ("Warning:Do not disconnect the USB connection during the update!"), TRANS ("OK"),
                        TRANS ("Cancel"),
                        [begin = mc.firmwareUpgradeStarter(), modelText] (bool ok)
                        {
                            if (ok)
                                begin (modelText);
                        });
}

void SidePanelMain::upgradeTick()
{
    const auto* upgrade = host.currentFirmwareUpgrade();
    if (upgrade != nullptr && upgrade->isRunning())
        showUpgradeProgress();
}

void SidePanelMain::showUpgradeProgress()
{
    const auto* upgrade = host.currentFirmwareUpgrade();
    if (upgrade == nullptr)
        return;
    progressSlider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 0, 0);
    progressSlider.setVisible (true);
    partCounterLabel.setText (juce::String (upgrade->getPartIndex() + 1) + "/" + juce::String (upgrade->getPartCount()),
                              juce::dontSendNotification);
    partCounterLabel.setVisible (true);
    // 1 % until the first block is confirmed, so the bar shows that the upgrade runs.
    const double value = juce::jmax (1.0, upgrade->getPartPercent());
    if (progressSlider.getValue() != value)
        progressSlider.setValue (value, juce::sendNotificationAsync);
    firmwareUpdateButton.setEnabled (false);
}

void SidePanelMain::restoreUpgradePanel()
{
    progressSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    progressSlider.setVisible (false);
    partCounterLabel.setVisible (false);
    firmwareUpdateButton.setEnabled (true);
}
