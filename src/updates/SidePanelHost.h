#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>

class FirmwareUpgrade;
class MidiInputPort;
class MidiOutputPort;
class SidePanelMain;
struct FirmwareList;

// What the side panel's content asks of the window that opens it, for the panel's
// whole life. The window implements it.
class SidePanelHost
{
public:
    virtual ~SidePanelHost() = default;

    // The window's side panel, which holds this content.
    virtual juce::SidePanel& sidePanelOfWindow() = 0;
    // The model list's text, the ports open to the keyboard (null while none is open), the
    // input port index that matched a keyboard and whether any HID keyboard is attached.
    virtual juce::String selectedModelText() const = 0;
    virtual MidiInputPort* openInput() const = 0;
    virtual MidiOutputPort* openOutput() const = 0;
    virtual int matchedInputPortIndex() const = 0;
    // The selected model's firmware list, whether it has arrived, and the versions: the
    // program's latest, the keyboard's, and the latest firmware (the panel fills it from
    // the list while the version service has not answered).
    virtual const FirmwareList& modelFirmwareList() const = 0;
    virtual bool firmwareListArrived() const = 0;
    // Whether the firmware list request, and the check of the latest versions, are on their
    // way; when one has ended without an answer the panel says its version is unavailable.
    virtual bool firmwareListLoading() const = 0;
    // Whether a model is chosen whose firmware list is asked for; with no model nothing is.
    virtual bool firmwareListAsked() const = 0;
    virtual bool latestVersionsLoading() const = 0;
    virtual juce::String latestProgramVersion() const = 0;
    virtual juce::String keyboardFirmwareVersion() const = 0;
    virtual juce::String& latestFirmwareVersionText() = 0;
    // The program's one language choice: the one in use, and the switch.
    virtual bool chineseChosen() const = 0;
    virtual void chooseLanguage (bool chinese) = 0;
    // The program version check; its answer reaches the panel if it still exists.
    virtual void checkProgramVersionFor (juce::Component::SafePointer<SidePanelMain> panel) = 0;
    // While the program updates itself the model list and the side panel take no clicks
    // and the window says so.
    virtual void setUpdatingProgram (bool updating) = 0;
    // The firmware upgrade under way or the last one (null before any), and the start
    // of one for a model, which does nothing once the window has gone.
    virtual const FirmwareUpgrade* currentFirmwareUpgrade() const = 0;
    virtual std::function<void (const juce::String& modelText)> firmwareUpgradeStarter() = 0;
};
