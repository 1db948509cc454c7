// MainComponent: what the pages (PageHost), the velocity-curve dialog (VelocityDialogHost),
// the side panel (SidePanelHost) and the account window (AccountWindowHost) ask of the window.
#include "MainComponent.h"

#include "device/SysExMessages.h"
#include "resources/Language.h"

// ---- Pages ----------------------------------------------------------------------------------

PageSkins& MainComponent::skinsForPages()
{
    // Built on the first call and kept for the window's life, so every page that asks gets the
    // same skins; later calls return it unchanged.
    if (pageSkins == nullptr)
        pageSkins = std::make_unique<PageSkins>();
    return *pageSkins;
}

void MainComponent::clickVelocityCurveButton()
{
    // Goes through the button itself, so the velocity-curve button's own click handling runs just
    // as for a user's click.
    velocityCurveButton.triggerClick();
}

juce::Viewport& MainComponent::pedalView (SysEx::Family family)
{
    switch (family)
    {
        case SysEx::Family::plexa49: return pedalViewPX49;
        case SysEx::Family::plexa25: return pedalView25;
        case SysEx::Family::ksr:     return pedalViewKSV;
        case SysEx::Family::lumo:    return pedalViewLumoSeries;
        case SysEx::Family::mote:    return pedalViewMote;
        case SysEx::Family::moteTwo: return pedalViewMoteTwo;
        case SysEx::Family::orvex:   return pedalViewORVX;
        case SysEx::Family::haldor:  return pedalViewHALDOR;
        case SysEx::Family::none:    break;
    }
    // Only Family::none gets here, since it has no viewport; release builds then fall back to the
    // Plexa 49 viewport instead of failing.
    jassertfalse; // every page has a family
    return pedalViewPX49;
}

juce::Button& MainComponent::transferButton (TransferButton button)
{
    switch (button)
    {
        case TransferButton::send:       return sendButton;
        case TransferButton::read:       return readButton;
        case TransferButton::exportFile: return exportButton;
        case TransferButton::importFile: return importButton;
    }
    // Reached only with a value outside the enum's four cases.
    return sendButton;
}

juce::String MainComponent::selectedModelText() const
{
    return modelSelector.getText();
}

juce::String MainComponent::productIdText() const
{
    return usbProductIdText;
}

MidiInputPort* MainComponent::openInput() const
{
    return midiInput.get();
}

MidiOutputPort* MainComponent::openOutput() const
{
    return midiOutput.get();
}

juce::String MainComponent::openInputPortName() const
{
    return openInputName;
}

// ---- Velocity-curve dialog ------------------------------------------------------------------

juce::Component& MainComponent::windowComponent()
{
    return *this;
}

PX49_MainControl* MainComponent::builtPlexa49Page() { return px49Page.get(); }
PX25_MainControl* MainComponent::builtPlexa25Page() { return px25Page.get(); }
KSR_MainControl* MainComponent::builtKsrPage() { return ksrPage.get(); }
MOTE_MainControl* MainComponent::builtMotePage() { return motePage.get(); }
MOTETwo_MainControl* MainComponent::builtMoteTwoPage() { return moteTwoPage.get(); }
HALDOR_MainControl* MainComponent::builtHaldorPage() { return haldorPage.get(); }

int* MainComponent::curveWriteAnnounceFlags()
{
    // The caller gets the window's own array and writes through it, so the flags it sets are the
    // ones the window reads.
    return velocityDialogSendFlags;
}

const int* MainComponent::reportedFirstCurvePoint() const
{
    return firstCurvePoint;
}

// ---- Side panel -----------------------------------------------------------------------------

juce::SidePanel& MainComponent::sidePanelOfWindow()
{
    return sidePanel;
}

int MainComponent::matchedInputPortIndex() const
{
    return matchedInputIndex;
}

const FirmwareList& MainComponent::modelFirmwareList() const
{
    return firmwareList;
}

bool MainComponent::firmwareListArrived() const
{
    // The flag is an int; only 1 counts as arrived, and showModel and showNoDevice set it back to
    // 0 on every switch.
    return firmwareListReady == 1;
}

bool MainComponent::firmwareListLoading() const
{
    return firmwareListRunning;
}

bool MainComponent::firmwareListAsked() const
{
    // True whenever a firmware query can be formed from the selected model's text and the USB
    // product id; it does not tell whether that query has been sent.
    return VersionChecks::firmwareQuery (modelSelector.getText(), usbProductIdText).has_value();
}

bool MainComponent::latestVersionsLoading() const
{
    return versionCheckRunning;
}

juce::String MainComponent::latestProgramVersion() const
{
    return latestSoftwareVersion;
}

juce::String MainComponent::keyboardFirmwareVersion() const
{
    return deviceFirmwareVersion;
}

juce::String& MainComponent::latestFirmwareVersionText()
{
    // A non-const reference: the caller may overwrite the latest firmware text the window stores.
    return latestFirmwareVersion;
}

bool MainComponent::chineseChosen() const
{
    // Decided by the translation file chooseLanguage installed, not by the language button last
    // pressed.
    return Language::isChineseFile (translationFile);
}

void MainComponent::setUpdatingProgram (bool updating)
{
    // Locks the same controls beginFirmwareUpgrade locks, but leaves firmwareUpgradeActive and
    // portSwitchBusy as they are.
    modelSelector.setEnabled (! updating);
    sidePanel.setEnabled (! updating);
    updateModeLabel.setVisible (updating);
}

const FirmwareUpgrade* MainComponent::currentFirmwareUpgrade() const
{
    return firmwareUpgrade.get();
}

std::function<void (const juce::String& modelText)> MainComponent::firmwareUpgradeStarter()
{
    // The function keeps only a safe pointer, so it may be called after the window is gone and
    // then does nothing; beginFirmwareUpgrade still ignores a model no longer selected and an
    // upgrade already running.
    return [safe = messageThreadSelf] (const juce::String& modelText)
    {
        if (auto* m = safe.getComponent())
            m->beginFirmwareUpgrade (modelText);
    };
}
