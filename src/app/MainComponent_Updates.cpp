// The main component's side of the updates: the side panel, the bootloader search, the
// per-model version check and the firmware list request.
#include "app/MainComponent.h"

#include "platform/Settings.h"
#include "platform/WebClient.h"
#include "updates/SidePanelMain.h"
#include "widgets/SidePanelHeader.h"

namespace
{
// Lowest firmware a Lumo Series device may run without the too-old prompt; the version check's
// answer compares the device's version against it with VersionChecks::isVersionLower.
constexpr const char* lumoMinimumFirmware = "0.1.0.7";
}

// A check that is already running is not started twice. The firmware list is asked for again only
// while it is not ready (firmwareListReady != 1) and firmwareListAsked() holds.
void MainComponent::openSidePanel()
{
    // What the last requests could not learn (no network then, or no usable answer) is
    // asked for again.
    if (! versionCheckRunning && latestSoftwareVersion.isEmpty())
        doLongAction();
    if (! firmwareListRunning && firmwareListReady != 1 && firmwareListAsked())
        GetDeviceUpgradeVersion();

    // A new header and a new main page are built on each opening. The panel deletes them when they
    // are replaced, and the header keeps no dismiss button.
    sidePanel.setTitleBarComponent (new SidePanelHeader (sidePanel), false, true);
    sidePanel.setContent (new SidePanelMain (*this), true);
    sidePanel.showOrHide (true);
}

// ---- Bootloader search ------------------------------------------------------------------

void MainComponent::detectBootloaderDevice()
{
    // The HID list is read anew on every call and replaces the last one; the searches below go
    // only through this copy.
    hidDevices = enumerateHidDevices();
    const int n = hidDevices.size();

    // Afterwards hidDeviceMark is n - 1 when any candidate is present, wherever it sits in the
    // list, and n when none is. With an empty list the loop does not run and the mark keeps its
    // old value.
    bool candidatePresent = false;
    for (auto& d : hidDevices)
    {
        if (Bootloaders::isCandidate (d))
        {
            hidDeviceMark = n - 1;
            candidatePresent = true;
            break;
        }
        hidDeviceMark = n;
    }

    if (! candidatePresent)
    {
        // Only a bootloader that was found before (reset state 1) starts this: the search is
        // re-armed (state 1) and the selection is cleared once, because reset state 2 keeps it
        // from running again.
        if (bootloaderResetState == 1)
        {
            bootloaderSearchState = 1;
            bootloaderResetState = 2;
            // Through an id that no item has, so the change to no device is always reported.
            modelSelector.setSelectedId (99, juce::sendNotificationAsync);
            modelSelector.setSelectedId (0, juce::sendNotificationAsync);
        }
        return;
    }

    // Once a bootloader has been taken up (search state 2), it is not taken up again until it has
    // disappeared and the branch above has re-armed the search.
    if (bootloaderSearchState != 1)
        return;

    // Every candidate is taken in turn, so with several present the last one's ids, name and
    // serial number remain, and the selector is set once for each.
    for (auto& d : hidDevices)
    {
        if (! Bootloaders::isCandidate (d))
            continue;
        bootloaderVendorId = d.vendorId;
        bootloaderProductId = d.productId;
        bootloaderProductName = d.product;
        bootloaderSerialNumber = d.serialNumber;
        const auto found = Bootloaders::detect (d);
        // An empty product id from detect keeps the one known before.
        if (found.usbProductIdText.isNotEmpty())
            usbProductIdText = found.usbProductIdText;
        bootloaderSearchState = 2;
        bootloaderResetState = 1;
        // A model id of 0 leaves the selector as it is.
        if (found.modelId != 0)
            modelSelector.setSelectedId (found.modelId, juce::sendNotificationAsync);
        // The Lumo Series page shows the picture of the keyboard its serial number names.
        if (found.modelId == 7)
            lumoPageFor (bootloaderSerialNumber);
    }
}

// ---- Per-model version check -------------------------------------------------------------

void MainComponent::doLongAction()
{
    // Raising the tag marks the check that is running as stale. It restarts itself when its answer
    // comes back, so at most one check runs and the newest request wins.
    ++versionCheckTag;
    if (! versionCheckRunning)
        startVersionCheck();
}

void MainComponent::startVersionCheck()
{
    // Everything the worker needs is copied here on the message thread, so the worker never
    // touches the component. The tag is kept to tell a stale answer on its return.
    const auto modelText = modelSelector.getText();
    const auto base = Settings::serviceAddresses().version;
    const auto timeout = updateRequestTimeoutMs;
    const int tag = versionCheckTag;
    versionCheckRunning = true;
    workers.launch ([self = messageThreadSelf, modelText, base, timeout, tag] (const std::atomic<bool>& stop)
    {
        const auto latest = VersionChecks::requestLatestVersions (WebClient::get(), base, modelText, timeout,
                                                                  [&stop] { return stop.load(); });
        // A stopped worker posts nothing back.
        if (stop)
            return;
        juce::MessageManager::callAsync ([self, latest, modelText, tag]
        {
            // The component may be gone by the time the answer arrives. In that case the answer is
            // dropped.
            auto* mc = self.getComponent();
            if (mc == nullptr)
                return;
            // Cleared before the restart below, because startVersionCheck sets it again.
            mc->versionCheckRunning = false;
            // Another model was selected meanwhile: its check goes now.
            if (tag != mc->versionCheckTag)
                return mc->startVersionCheck();
            // The model changed without a new request: the answer is dropped and the versions
            // known before stay.
            if (mc->modelSelector.getText() != modelText)
                return;
            mc->latestFirmwareVersion = latest.firmware;
            mc->latestSoftwareVersion = latest.software;
            // The prompt needs all four: a Lumo Series answer, an open MIDI output, no earlier
            // prompt, and a device firmware below the minimum.
            if (modelText == "Lumo Series" && mc->midiOutput != nullptr && mc->firmwareTooOldShown == 0
                && VersionChecks::isVersionLower (mc->deviceFirmwareVersion, lumoMinimumFirmware))
                mc->showFirmwareTooOldPrompt();
        });
    });
}

void MainComponent::showFirmwareTooOldPrompt()
{
    // Marked at once, so that a second check before the answer does not ask again.
    firmwareTooOldShown = 1;
    showFirmwareTooOld (true);
}

// ---- Firmware list -----------------------------------------------------------------------

void MainComponent::GetDeviceUpgradeVersion()
{
    // Works on the same tag scheme as doLongAction. The old list is emptied at once, so no list
    // for another model is used while the request runs.
    ++firmwareListTag;
    firmwareList = {};
    if (! firmwareListRunning)
        startFirmwareListRequest();
}

void MainComponent::startFirmwareListRequest()
{
    const auto modelText = modelSelector.getText();
    // The request depends on the USB product id as well as the model text, so both are taken as
    // they are now.
    const auto productId = usbProductIdText;
    const auto base = Settings::serviceAddresses().firmware;
    const auto timeout = updateRequestTimeoutMs;
    const int tag = firmwareListTag;
    firmwareListRunning = true;
    workers.launch ([self = messageThreadSelf, modelText, productId, base, timeout, tag] (const std::atomic<bool>& stop)
    {
        auto list = VersionChecks::requestFirmwareList (WebClient::get(), base, modelText, productId, timeout,
                                                        [&stop] { return stop.load(); });
        if (stop)
            return;
        juce::MessageManager::callAsync ([self, list = std::move (list), modelText, tag]() mutable
        {
            auto* mc = self.getComponent();
            if (mc == nullptr)
                return;
            mc->firmwareListRunning = false;
            // Another model was selected meanwhile: its list is asked for now.
            if (tag != mc->firmwareListTag)
                return mc->startFirmwareListRequest();
            // An empty list, or one for a model no longer selected, is not stored. firmwareList
            // then stays empty and firmwareListReady is unchanged, so the next openSidePanel asks
            // again.
            if (list.entries.empty() || mc->modelSelector.getText() != modelText)
                return;
            mc->firmwareList = std::move (list);
            mc->enableUpgradeButton();
        });
    });
}

// Setting firmwareListReady to 1 is what stops openSidePanel from asking for the list again.
void MainComponent::enableUpgradeButton()
{
    menuButton.setEnabled (true);
    modelSelector.setEnabled (true);
    firmwareListReady = 1;
}

// ---- Program version ---------------------------------------------------------------------

void MainComponent::checkProgramVersionFor (juce::Component::SafePointer<SidePanelMain> panel)
{
    // No tag or running flag here: every call starts its own request. The answer goes only to a
    // panel still open, through the SafePointer.
    const auto base = Settings::serviceAddresses().firmware;
    const auto timeout = updateRequestTimeoutMs;
    workers.launch ([panel, base, timeout] (const std::atomic<bool>& stop)
    {
        const auto result = VersionChecks::checkProgramVersion (WebClient::get(), base,
                                                                SidePanelMain::currentProgramVersion, timeout,
                                                                [&stop] { return stop.load(); });
        if (stop)
            return;
        juce::MessageManager::callAsync ([panel, result]
        {
            if (auto* p = panel.getComponent())
                p->applyProgramVersion (result.updateOffered, result.link);
        });
    });
}
