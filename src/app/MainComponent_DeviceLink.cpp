// MainComponent: the MIDI device link (port poll, opening ports, the connection
// handshake, the incoming queue and its decoder, the MIDI monitor, the page refresh
// and the settings sender).
#include "MainComponent.h"

#include "device/MidiMonitorText.h"
#include "device/PortMatching.h"
#include "device/SysExCodec.h"
#include "platform/Platform.h"


namespace
{
// The family's own refresh (it lives with the page): sets the controls from the record.
template <typename Page>
void refreshPage (Page* page)
{
    if (page != nullptr)
        page->refreshFromRecord();
}

// The view holds the points within its area and shows them.
void storeCurvePoints (CurveView& graph, const std::array<int, 12>& points)
{
    graph.storePoints (points);
}

// Stores a dump into a page's record; false when the page is absent or the dump does
// not fit the record.
template <typename Page, typename... Extra>
bool storeDump (Page* page, const SysEx::DataDump& dump, Extra&... extra)
{
    return page != nullptr && SysEx::applyDump (dump, page->settingsRecord, extra...);
}

// The Haldor flat level: record byte 120, signed; false without the page.
bool haldorFlatLevelOf (HALDOR_MainControl* page, int& level)
{
    if (page == nullptr)
        return false;
    level = SysEx::haldorFlatLevel (page->settingsRecord);
    return true;
}

// The page record's write block; empty without the page.
template <typename Page, typename... Extra>
SysEx::Message writeBlockOf (Page* page, Extra... extra)
{
    return page != nullptr ? SysEx::frameWriteBlock (page->settingsRecord, extra...) : SysEx::Message {};
}

SysEx::Message powerOffBlockOf (PX25_MainControl* page)
{
    return page != nullptr ? SysEx::framePowerOffBlock (page->settingsRecord) : SysEx::Message {};
}

// The Orvex record takes its two pre-send changes, then its write block.
SysEx::Message orvexWriteBlockOf (ORVX_MainControl& page, uint8_t modelByte)
{
    SysEx::prepareOrvexRecordForWrite (page.settingsRecord);
    return SysEx::frameWriteBlock (page.settingsRecord, modelByte);
}

const char* const noModelToSend = NEEDS_TRANS ("Send failed, please choose the model of your device first");
const char* const noSettingsToSend = NEEDS_TRANS ("Send failed, the page of this model has no settings to send");

// A send or read that has nothing to put on the wire says why, and leaves everything as it is.
void showNothingSent (const char* reason)
{
    Platform::get().alerts.showNotice (TRANS (""), TRANS (reason), TRANS ("OK"));
}

const char* const sentSuccessfully = NEEDS_TRANS ("Data has been sent to device successfully");
const char* const notConfirmed = NEEDS_TRANS ("The keyboard did not confirm the settings; please check the connection and send again");
const char* const unknownModel = NEEDS_TRANS ("The model of this keyboard could not be recognised; nothing was sent");
const char* const readSuccessfully = NEEDS_TRANS ("Read from device successfully");
const char* const onScreenKeyboardName = "On-Screen Keyboard";

void showAcknowledgement()
{
    Platform::get().alerts.showNotice (TRANS (sentSuccessfully), {}, TRANS ("OK"));
}

bool isListed (const juce::String& identifier, const juce::Array<MidiPortInfo>& ports)
{
    for (auto& p : ports)
        if (p.identifier == identifier)
            return true;
    return false;
}

// Counts a handler of a device message for the note handlers (see noteFromMidiInput).
struct DeviceMessageScope
{
    explicit DeviceMessageScope (std::atomic<int>& c) : counter (c) { ++counter; }
    ~DeviceMessageScope() { --counter; }
    std::atomic<int>& counter;
};
} // namespace

// Any thread: the monitor line for a message of this source, written by the message
// thread within 50 ms. Lines are written in batches on a timer rather than by a posted
// message per line: a device that floods the input then costs one insertion per batch,
// and the message loop is never kept busy by a stream of monitor messages.
void MainComponent::postMonitorLine (const juce::MidiMessage& message, const juce::String& sourceName)
{
    postMonitorText (midi_monitor::line (message, monitorStartTime, sourceName));
}

// Any thread: one complete line.
void MainComponent::postMonitorText (const juce::String& line)
{
    // A flood faster than the monitor takes lines keeps only the newest ones (the poll
    // empties the monitor every 600 ms anyway).
    const juce::ScopedLock sl (monitorLineLock);
    if (pendingMonitorLines.isEmpty())
        monitorWriter.startTimer (50);
    pendingMonitorLines.add (line);
    if (pendingMonitorLines.size() > midi_monitor::maxWaitingLines)
        pendingMonitorLines.removeRange (0, pendingMonitorLines.size() - midi_monitor::maxWaitingLines);
}

void MainComponent::writeMonitorLines()
{
    juce::StringArray lines;
    {
        // Nothing waits once these are taken: the timer stops until the next line comes.
        const juce::ScopedLock sl (monitorLineLock);
        lines.swapWith (pendingMonitorLines);
        monitorWriter.stopTimer();
    }
    lines.removeRange (0, midi_monitor::firstOfNewestFitting (lines, midi_monitor::maxShownChars));
    if (lines.isEmpty())
        return;

    // A flood between two polls starts the monitor afresh rather than letting every
    // insertion lay out an ever longer text; the monitor never holds more than
    // maxShownChars characters.
    int incoming = 0;
    for (auto& l : lines)
        incoming += l.length() + 1;
    if (midiMonitorLog.getTotalNumChars() + incoming > midi_monitor::maxShownChars)
        midiMonitorLog.clear();

    // Every line is appended at the end, wherever the caret was, with its line break.
    midiMonitorLog.appendText (lines.joinIntoString ("\n") + "\n");
}

//==============================================================================
// Port poll

void MainComponent::timerCallback()
{
    // 1. The status animation goes once a model is selected.
    if (modelSelector.getSelectedId() != 0 && deviceStatusAnimation != nullptr)
    {
        auto animation = std::move (deviceStatusAnimation);
        removeChildComponent (animation.get());
    }

    // 2. The KSR page's scroll snap while it shows the Mackie or HUI layout.
    if (ksrPage != nullptr && ksrPage->protocolLayoutFlag == 1 && pedalViewKSV.getViewedComponent() != nullptr)
    {
        auto y = port_matching::ksrSnapPosition (getWidth(), pedalViewKSV.getVerticalScrollBar().getCurrentRangeStart());
        if (y >= 0)
            pedalViewKSV.setViewPosition (0, y);
    }

    // 3. Look for a keyboard in bootloader mode while nothing is connected.
    if (! firmwareUpgradeActive && midiInput == nullptr)
        juce::MessageManager::callAsync ([safe = messageThreadSelf]
        {
            if (auto* mc = safe.getComponent())
                mc->detectBootloaderDevice();
        });

    // 4. to 7. Hot-plug, unless the keyboard is being switched into its bootloader.
    if (portSwitchBusy == 0)
    {
        auto& midi = Platform::get().midi;
        auto inputs = midi.getInputs();
        inputDeviceNames = portNames (inputs);
        midiMonitorLog.clear();

        // A port that reappears under the same name is another port: the identifier of
        // the open input must still be listed.
        bool changed = rescanPorts || port_matching::portListsDiffer (inputDeviceNames, previousInputDeviceNames)
                    || (midiInput != nullptr && ! isListed (midiInput->getIdentifier(), inputs));
        rescanPorts = false;

        if (changed)
        {
            midiInputSelector.clear (juce::dontSendNotification);
            midiInputSelector.addItemList (inputDeviceNames, 1);
            inputPortCount = inputDeviceNames.size();

            // Only a known port opens, and only with its own keyboard's output.
            matchedInputIndex = port_matching::lastKnownInput (inputDeviceNames);

            auto outputs = midi.getOutputs();
            midiOutputSelector.clear (juce::dontSendNotification);
            midiOutputSelector.addItemList (portNames (outputs), 1);
            matchedOutputIndex = matchedInputIndex >= 0 ? port_matching::pairedOutput (inputs[matchedInputIndex], outputs) : -1;

            setMiDiInput (matchedInputIndex, matchedOutputIndex);
        }

        previousInputDeviceNames = inputDeviceNames;
    }

    // 8. Ask a Lumo keyboard for its model name until it answers.
    if (lumoQueryPending && midiOutput != nullptr)
    {
        sendToDevice (SysEx::modelNameQuery());
        sendToDevice (SysEx::identityRequest());
    }
}

void MainComponent::scanPortsAtStartUp()
{
    auto& midi = Platform::get().midi;

    midiOutputSelector.clear (juce::dontSendNotification);
    midiOutputSelector.addItemList (portNames (midi.getOutputs()), 1);

    previousInputDeviceNames = portNames (midi.getInputs());
    midiInputSelector.clear (juce::dontSendNotification);
    midiInputSelector.addItemList (previousInputDeviceNames, 1);

    if (midiInputSelector.getSelectedId() != 0)
        return;

    auto inputs = midi.getInputs();
    inputDeviceNames = portNames (inputs);

    if (port_matching::portListsDiffer (inputDeviceNames, previousInputDeviceNames))
    {
        // The ports changed while they were read: the first tick scans again.
        rescanPorts = true;
        previousInputDeviceNames = inputDeviceNames;
        return;
    }

    midiInputSelector.clear (juce::dontSendNotification);
    midiInputSelector.addItemList (inputDeviceNames, 1);
    inputPortCount = inputDeviceNames.size();
    matchedInputIndex = port_matching::firstKnownInput (inputDeviceNames);

    auto outputs = midi.getOutputs();
    midiOutputSelector.clear (juce::dontSendNotification);
    midiOutputSelector.addItemList (portNames (outputs), 1);
    matchedOutputIndex = matchedInputIndex >= 0 ? port_matching::pairedOutput (inputs[matchedInputIndex], outputs) : -1;

    setMiDiInput (matchedInputIndex, matchedOutputIndex);
    previousInputDeviceNames = inputDeviceNames;
}


//==============================================================================
// Opening ports and model selection

void MainComponent::selectModelForPort (int modelId)
{
    // 99 is no item: the model switch runs once, after this call, even when the
    // wanted model is already selected.
    modelSelector.setSelectedId (99, juce::sendNotificationAsync);
    modelSelector.setSelectedId (modelId, juce::sendNotificationAsync);
}

void MainComponent::showNoDeviceState()
{
    if (px49Page != nullptr)
        px49Page->setVisible (false);
    deviceStatusPicture.setVisible (false);
    if (deviceStatusAnimation != nullptr)
    {
        deviceStatusAnimation->setVisible (true);
        addChildComponent (deviceStatusAnimation.get(), -1);
        deviceStatusAnimation->setBoundsRelative (0.3571f, 0.1724f, 0.2857f, 0.5172f);
        deviceStatusAnimation->start();
    }
    modelSelector.setVisible (true);
}

void MainComponent::hidePageVisuals()
{
    velocityCurveButton.setVisible (false);
    for (auto* view : { &pedalViewPX49, &pedalView25, &pedalViewKSV, &pedalViewMote, &pedalViewMoteTwo, &pedalViewLumoSeries })
        view->setVisible (false);
}

void MainComponent::setMiDiInput (int inputIndex, int outputIndex)
{
    auto& midi = Platform::get().midi;

    // 1. to 4. The port name chooses the model.
    auto inputs = midi.getInputs();
    auto portName = juce::isPositiveAndBelow (inputIndex, inputs.size()) ? inputs[inputIndex].name : juce::String();
    auto model = port_matching::modelForPortName (portName);
    selectModelForPort (model.modelId);
    if (model.connectedModelName.isNotEmpty())
        connectedModelName = model.connectedModelName;

    // 5. A port of another device leaves the open ports as they are, unless the open
    // input has gone: then they close and nothing opens.
    bool otherDevice = portName.isNotEmpty() && ! port_matching::isKnownInputPort (portName);
    bool openInputGone = midiInput != nullptr && ! isListed (midiInput->getIdentifier(), inputs);

    if (! otherDevice || openInputGone)
    {
        auto portsClosed = [this]
        {
            readNotifyState = 0;
            cloudNewButton.setEnabled (false);
            cloudSaveButton.setEnabled (false);
            firmwareNoticeFlag = 0;
            firmwareTooOldShown = 0;
            cloudPresetCount = 0;
            sourceListBox.updateContent();
            hidePageVisuals();
            lumoQueryPending = false;
            ++connectionTag;
        };

        // 6. Close the output.
        if (midiOutput != nullptr)
        {
            midiOutput.reset();
            portsClosed();
            showNoDeviceState();
            selectModelForPort (0);
        }

        // 7. Open the output.
        if (! otherDevice)
        {
            auto outputs = midi.getOutputs();
            if (juce::isPositiveAndBelow (outputIndex, outputs.size()))
                midiOutput = midi.openOutput (outputs[outputIndex].identifier);
            if (midiOutput != nullptr)
                readNotifyState = 1;
        }

        // 8. Close the input; its thread is stopped before the port goes.
        if (midiInput != nullptr)
        {
            midiInput->stop();
            midiInput.reset();
            {
                const juce::ScopedLock sl (incomingMidiLock);
                openInputName = {};
            }
            portsClosed();
            if (midiOutput == nullptr)
                showNoDeviceState();
        }

        // 9. Open the input and schedule the handshake.
        if (! otherDevice && juce::isPositiveAndBelow (inputIndex, inputs.size()))
        {
            midiInput = midi.openInput (inputs[inputIndex].identifier, this);
            if (midiInput != nullptr)
            {
                ++connectionTag;
                {
                    const juce::ScopedLock sl (incomingMidiLock);
                    openInputName = portName;
                    openInputConnection = connectionTag;
                }
                midiInput->start();
                selectModelForPort (model.modelId);

                juce::Timer::callAfterDelay (50, [safe = messageThreadSelf, tag = connectionTag, portName]
                {
                    if (auto* mc = safe.getComponent())
                        mc->connectionHandshake (tag, portName);
                });
            }
        }
    }

    // 11. and 12.
    midiOutputSelector.setSelectedId (outputIndex + 1, juce::dontSendNotification);
    midiInputSelector.setSelectedId (inputIndex + 1, juce::dontSendNotification);
    currentInputIndex = inputIndex;
}

//==============================================================================
// Connection handshake

void MainComponent::sendToDevice (const std::vector<uint8_t>& message)
{
    if (midiOutput != nullptr && ! message.empty())
        midiOutput->sendMessageNow (juce::MidiMessage (message.data(), (int) message.size()));
}

void MainComponent::connectionHandshake (int tag, const juce::String& portName)
{
    // A handshake for a connection that has since closed does nothing.
    if (tag != connectionTag || midiInput == nullptr)
        return;

    const juce::MessageManagerLock lock;
    auto modelText = modelSelector.getText();
    bool outputOpen = midiOutput != nullptr;

    // The USB ids of the open input: from its identifier when it carries "vid_" and
    // "pid_", else from the USB device behind the port.
    auto takeUsbIds = [this]
    {
        auto identifier = midiInput->getIdentifier();
        juce::String vendor, product;
        if (port_matching::usbIdsFromIdentifier (identifier, vendor, product))
        {
            usbVendorIdText = vendor;
            usbProductIdText = product;
            return true;
        }
        for (auto& p : Platform::get().midi.getInputs())
        {
            if (p.identifier == identifier && p.usbVendorId >= 0 && p.usbProductId >= 0)
            {
                usbVendorIdText = port_matching::usbIdText (p.usbVendorId);
                usbProductIdText = port_matching::usbIdText (p.usbProductId);
                return true;
            }
        }
        return false;
    };

    if (outputOpen)
    {
        // 1. and 2. Identity and serial number (the serial request only where the
        // family has a device byte for it).
        sendToDevice (SysEx::identityRequest());
        if (auto device = SysEx::signatureDeviceByte (SysEx::familyOfModelText (modelText)))
            sendToDevice (SysEx::serialNumberRequest (device));

        // 3. A Lumo keyboard tells its model by name.
        if (port_matching::isLumoPortName (portName))
        {
            lumoQueryPending = true;
            sendToDevice (SysEx::modelNameQuery());
        }

        // 4. MOTE, MOTE+ and Haldor.
        if (modelText == "MOTE" || modelText == "MOTE " || modelText == "MOTE+" || modelText == "Haldor")
        {
            if (modelText == "Haldor")
            {
                const auto listAskedFor = VersionChecks::firmwareQuery (modelText, usbProductIdText);
                if (! takeUsbIds())
                {
                    auto product = port_matching::haldorProductIdForPortName (portName);
                    if (product.isNotEmpty())
                        usbProductIdText = product;
                }
                // The model switch chose the picture, and asked for the firmware list and the
                // latest versions, before the product id was known: a Haldor 8 gets its own
                // picture, and both are asked again for it, as the model switch asks.
                applyHaldorKeyboardPicture();
                resized();
                const auto listNow = VersionChecks::firmwareQuery (modelText, usbProductIdText);
                if (listAskedFor && listNow && listAskedFor->model != listNow->model)
                {
                    firmwareListReady = 0;
                    GetDeviceUpgradeVersion();
                    doLongAction();
                }
            }
            sendToDevice (SysEx::modelNameQuery());
        }

        // 5. Orvex: the product id chooses the model byte and the keyboard picture.
        if (port_matching::isOrvexInputPortName (portName))
        {
            if (! takeUsbIds())
                usbProductIdText = port_matching::orvexProductIdForPortName (portName);
            // An Orvex of unknown model is not asked (its automatic read tells the user).
            if (SysEx::isModelKnown (SysEx::Family::orvex, usbProductIdText))
                sendToDevice (SysEx::orvexSerialNumberRequest (SysEx::orvexModelByte (usbProductIdText)));
            applyOrvexKeyboardPicture();
            resized();
        }
    }

    // 6. The automatic read; a Lumo keyboard is read once its model is known.
    bool lumoWithoutRead = portName == "Lumo" || portName == "Lumo+"
                        || portName == juce::String::fromUTF8 ("Lumo  \xe7\xab\xaf\xe5\x8f\xa3" "1")
                        || (portName == "Lumo " && outputOpen);
    if (! lumoWithoutRead)
    {
        readButton.triggerClick();
        readNotifyState = 1;
    }
}

//==============================================================================
// Incoming queue and MIDI monitor

// MIDI input thread: the keyboard state, a monitor line and a copy in the queue.
void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    DeviceMessageScope scope (noteFromMidiInput);

    onScreenKeyboardState.processNextMidiEvent (message);

    juce::String source;
    int connection = 0;
    {
        const juce::ScopedLock sl (incomingMidiLock);
        source = openInputName;
        connection = openInputConnection;
    }
    postMonitorLine (message, source);

    const juce::ScopedLock sl (incomingMidiLock);
    if (incomingMidiQueue.size() >= maxQueuedMessages)
    {
        const int excess = incomingMidiQueue.size() - maxQueuedMessages + 1;
        incomingMidiQueue.removeRange (0, excess);
        droppedIncomingMessages += excess;
    }
    incomingMidiQueue.add ({ message, connection });
    triggerAsyncUpdate();
}

void MainComponent::handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity)
{
    if (noteFromMidiInput.load() > 0)
        return;
    auto m = juce::MidiMessage::noteOn (midiChannel, midiNoteNumber, velocity);
    m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    postMonitorLine (m, onScreenKeyboardName);
}

void MainComponent::handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float)
{
    if (noteFromMidiInput.load() > 0)
        return;
    auto m = juce::MidiMessage::noteOff (midiChannel, midiNoteNumber);
    m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    postMonitorLine (m, onScreenKeyboardName);
}

//==============================================================================
// Reply decoder

void MainComponent::handleAsyncUpdate()
{
    juce::Array<IncomingMessage> messages;
    int dropped = 0;
    {
        const juce::ScopedLock sl (incomingMidiLock);
        messages.swapWith (incomingMidiQueue);
        std::swap (dropped, droppedIncomingMessages);
    }
    decodedMessageCount += messages.size();
    if (dropped > 0)
        postMonitorText (midi_monitor::timeText (juce::Time::getMillisecondCounterHiRes() * 0.001 - monitorStartTime) + " -"
                         + juce::String (dropped) + " oldest incoming messages dropped: the program could not keep up");

    for (auto& incoming : messages)
    {
        DeviceMessageScope scope (noteFromMidiInput);
        const auto& message = incoming.message;
        for (auto& reply : SysEx::decodeReply (message.getRawData(), (size_t) message.getRawDataSize()))
            applyReply (reply, incoming.connection);
    }
}

void MainComponent::announceDump()
{
    if (readNotifyState == 1)
        readNotifyState = 2;
    else if (readNotifyState == 2)
        Platform::get().alerts.showNotice ({}, TRANS (readSuccessfully), TRANS ("OK"));
}

void MainComponent::applyReply (const SysEx::Reply& reply, int connection)
{
    using namespace SysEx;

    if (auto acknowledgement = acknowledgementOf (reply))
    {
        acknowledgementArrived (*acknowledgement, connection);
    }
    else if (auto* identity = std::get_if<IdentityReply> (&reply.data))
    {
        deviceFirmwareVersion = identity->firmwareVersion;
    }
    else if (auto* modelName = std::get_if<ModelNameReply> (&reply.data))
    {
        deviceSerialNumber = {};
        if (port_matching::isLumoPortName (openInputName))
        {
            lumoQueryPending = false;
            readNotifyState = 1;
            connectedModelName = {};
            modelSelector.setSelectedId (7, juce::sendNotificationAsync);
            connectedModelName = "Lumo Series";
        }
        deviceSerialNumber << modelName->name;
        auto trv = deviceSerialNumber.indexOf ("TRV0");
        if (trv >= 0)
        {
            deviceSerialNumber = deviceSerialNumber.substring (deviceSerialNumber.indexOf ("TRV"));
            lumoPageFor (deviceSerialNumber);
        }
    }
    else if (auto* serial = std::get_if<SerialNumberReply> (&reply.data))
    {
        deviceSerialNumber = serial->serialNumber;
    }
    else if (auto* accept = std::get_if<AcceptReply> (&reply.data))
    {
        // A read accepted (the Plexa 25's acceptances are acknowledgements, above).
        if (midiOutput != nullptr)
            sendToDevice (blockRequest (signatureDeviceByte (accept->family)));
    }
    else if (auto* dump = std::get_if<DataDump> (&reply.data))
    {
        bool stored = false;
        switch (dump->family)
        {
            case Family::plexa49: stored = storeDump (px49Page.get(), *dump); break;
            case Family::plexa25:
                if (dump->block == 0x01)
                {
                    // The power-off byte only; its control then shows what the record holds.
                    if (storeDump (px25Page.get(), *dump) && px25Page != nullptr)
                        px25Page->refreshAutoShutdown();
                    return;
                }
                stored = storeDump (px25Page.get(), *dump);
                break;
            case Family::ksr:
            {
                if (ksrPage != nullptr)
                    stored = storeDump (ksrPage.get(), *dump, ksrPage->flatCurveLevel);
                break;
            }
            case Family::lumo:    stored = storeDump (&lumoPage(), *dump); break;
            case Family::mote:    stored = storeDump (motePage.get(), *dump); break;
            case Family::moteTwo: stored = storeDump (moteTwoPage.get(), *dump); break;
            case Family::haldor:  stored = storeDump (haldorPage.get(), *dump); break;
            case Family::orvex:
            {
                if (! storeDump (&orvexPage(), *dump))
                    return;
                if (readNotifyState == 1)
                {
                    readNotifyState = 2;
                    selectModelForPort (10);
                }
                else if (readNotifyState == 2)
                {
                    Platform::get().alerts.showNotice ({}, TRANS (readSuccessfully), TRANS ("OK"));
                }
                refreshPageControls();
                return;
            }
            case Family::none: break;
        }
        if (stored)
        {
            refreshPageControls();
            announceDump();
        }
    }
    else if (std::holds_alternative<LegacyFirmwareReply> (reply.data))
    {
        selectModelForPort (10);
        juce::MessageManager::callAsync ([]
        {
            Platform::get().alerts.showNotice (TRANS ("The firmware version is too old. Please upgrade to the latest firmware"), {}, TRANS ("OK"));
        });
    }
    else if (std::holds_alternative<HaldorWriteEcho> (reply.data))
    {
        // The echo of a write block we sent is answered with the commit, on the connection it
        // came from; an echo that no write waits for commits nothing. A commit that cannot go
        // out (the echo came from a keyboard unplugged since) leaves its write waiting.
        writesInFlight.takeEcho (connection, [&]
        {
            if (connection != connectionTag || midiOutput == nullptr || ! isModelKnown (Family::haldor, usbProductIdText))
                return false;
            sendToDevice (haldorCommitRequest (haldorModel (usbProductIdText)));
            return true;
        });
    }
    else if (auto* curve = std::get_if<VelocityCurveReply> (&reply.data))
    {
        int pageLevel = 0;
        if (curve->levelFromPage)
        {
            // The flat level lives with the page: without it the reply is ignored.
            if (curve->family == Family::ksr)
            {
                if (ksrPage == nullptr)
                    return;
                pageLevel = ksrPage->flatCurveLevel;
            }
            else if (curve->family == Family::haldor && ! haldorFlatLevelOf (haldorPage.get(), pageLevel))
            {
                return;
            }
        }

        auto points = curvePoints (*curve, pageLevel);
        switch (curve->family)
        {
            case Family::plexa49:
            case Family::plexa25:
            {
                auto text = modelSelector.getText();
                if (text == "Plexa 49")
                    storeCurvePoints (curveGraph, points);
                else if (text == "Plexa 25")
                    storeCurvePoints (px25CurveGraph, points);
                return;
            }
            case Family::mote:
            case Family::moteTwo:
                storeCurvePoints (px25CurveGraph, points);
                return;
            case Family::ksr:
            case Family::orvex:
            case Family::haldor:
                storeCurvePoints (curveGraph, points);
                if (setsFirstCurvePoint (*curve))
                {
                    firstCurvePoint[0] = points[0];
                    firstCurvePoint[1] = points[1];
                }
                return;
            case Family::lumo:
            case Family::none:
                return;
        }
    }
}

void MainComponent::acknowledgementArrived (const SysEx::Acknowledgement& acknowledgement, int connection)
{
    // An acknowledgement that no write waits for (a replayed answer, or one that came
    // after its write was given up) only shows in the monitor, as every message does.
    // One that arrived before its keyboard was unplugged still confirms the write sent to it.
    if (writesInFlight.acknowledge (acknowledgement, connection) != SysEx::WritesInFlight::Outcome::completed)
        return;
    if (writesInFlight.isEmpty())
        writeWatch.stopTimer();

    showAcknowledgement();
    if (acknowledgement.pattern == 1 && connection == connectionTag && midiOutput != nullptr)
    {
        // After a KSR curve write the settings are read again, silently (from the keyboard
        // that confirmed it, not from one plugged in since).
        readNotifyState = 1;
        sendToDevice (SysEx::signatureReadRequest (SysEx::signatureDeviceByte (SysEx::Family::ksr)));
    }
}

//==============================================================================
// Writes in flight

void MainComponent::beginWrite (SysEx::WriteKind kind, std::vector<SysEx::Acknowledgement> expected)
{
    writesInFlight.open (kind, std::move (expected), connectionTag, Platform::get().clock.nowMillis());
    if (! writesInFlight.isEmpty() && ! writeWatch.isTimerRunning())
        writeWatch.startTimer (100);
}

void MainComponent::checkWritesInFlight()
{
    if (writesInFlight.expire (Platform::get().clock.nowMillis()) > 0)
        Platform::get().alerts.showNotice (TRANS (""), TRANS (notConfirmed), TRANS ("OK"));
    if (writesInFlight.isEmpty())
        writeWatch.stopTimer();
}

bool MainComponent::refuseUnknownModel (SysEx::Family family)
{
    if (SysEx::isModelKnown (family, usbProductIdText))
        return false;
    Platform::get().alerts.showNotice (TRANS (""), TRANS (unknownModel), TRANS ("OK"));
    return true;
}

//==============================================================================
// Page refresh and settings sender

void MainComponent::refreshPageControls()
{
    // Each family's refresh lives with its page; a page that does not exist (a dump
    // during a model switch) is left alone.
    switch (SysEx::familyOfModelText (modelSelector.getText()))
    {
        case SysEx::Family::plexa49: { const juce::MessageManagerLock lock; refreshPage (px49Page.get()); break; }
        case SysEx::Family::plexa25: { const juce::MessageManagerLock lock; refreshPage (px25Page.get()); break; }
        case SysEx::Family::ksr:     { const juce::MessageManagerLock lock; refreshPage (ksrPage.get()); break; }
        case SysEx::Family::mote:    refreshPage (motePage.get()); break;
        case SysEx::Family::moteTwo: refreshPage (moteTwoPage.get()); break;
        case SysEx::Family::lumo:    refreshPage (lumoSeriesPage.get()); break;
        case SysEx::Family::orvex:   refreshPage (orvxPage.get()); break;
        case SysEx::Family::haldor:  refreshPage (haldorPage.get()); break;
        case SysEx::Family::none:    break;
    }
}

void MainComponent::sendPageRecord()
{
    using namespace SysEx;

    velocityDialogSendFlags[0] = velocityDialogSendFlags[1] = 0;

    auto family = familyOfModelText (modelSelector.getText());
    if (family == Family::none)
    {
        showNothingSent (noModelToSend);
        return;
    }

    if (midiOutput == nullptr)
    {
        Platform::get().alerts.showNotice (TRANS (""), TRANS ("Send failed, please check the connectivity of your device"), TRANS ("OK"));
        return;
    }

    // Before the Orvex record takes its pre-send changes: an unknown model changes nothing.
    if (refuseUnknownModel (family))
        return;

    Message write;
    switch (family)
    {
        case Family::plexa49: write = writeBlockOf (px49Page.get()); break;
        case Family::plexa25: write = writeBlockOf (px25Page.get()); break;
        case Family::ksr:     write = writeBlockOf (ksrPage.get()); break;
        case Family::lumo:    write = writeBlockOf (&lumoPage()); break;
        case Family::mote:    write = writeBlockOf (motePage.get()); break;
        case Family::moteTwo: write = writeBlockOf (moteTwoPage.get()); break;
        case Family::orvex:   write = orvexWriteBlockOf (orvexPage(), orvexModelByte (usbProductIdText)); break;
        case Family::haldor:  write = writeBlockOf (haldorPage.get(), haldorModel (usbProductIdText)); break;
        case Family::none:    break;
    }

    // A model whose page is not shown (or keeps no settings) has nothing to send.
    if (write.empty())
    {
        showNothingSent (noSettingsToSend);
        return;
    }

    beginWrite (kindOfSettingsWrite (family), acknowledgementsOfSettingsWrite (family));
    sendToDevice (write);
    if (family == Family::plexa25 && midiOutput != nullptr)
        sendToDevice (powerOffBlockOf (px25Page.get()));
}
