#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "device/WritesInFlight.h"

#include <vector>

class MidiInputPort;
class MidiOutputPort;
class PX49_MainControl;
class PX25_MainControl;
class KSR_MainControl;
class MOTE_MainControl;
class MOTETwo_MainControl;
class ORVX_MainControl;
class HALDOR_MainControl;

// What the velocity-curve dialog asks of the window that opens it, for the dialog's
// whole life. The window implements it.
class VelocityDialogHost
{
public:
    virtual ~VelocityDialogHost() = default;

    // The window as a component: a dialog left open after it went does nothing.
    virtual juce::Component& windowComponent() = 0;

    // The model list's text and the keyboard's USB product id text ("2b66").
    virtual juce::String selectedModelText() const = 0;
    virtual juce::String productIdText() const = 0;
    // The ports open to the keyboard; null while none is open.
    virtual MidiInputPort* openInput() const = 0;
    virtual MidiOutputPort* openOutput() const = 0;
    // The pages whose records the dialog writes and whose curve controls it names;
    // null for a page not built yet (the Orvex page is always built).
    virtual PX49_MainControl* builtPlexa49Page() = 0;
    virtual PX25_MainControl* builtPlexa25Page() = 0;
    virtual KSR_MainControl* builtKsrPage() = 0;
    virtual MOTE_MainControl* builtMotePage() = 0;
    virtual MOTETwo_MainControl* builtMoteTwoPage() = 0;
    virtual HALDOR_MainControl* builtHaldorPage() = 0;
    virtual ORVX_MainControl& orvexPage() = 0;
    // A write of this kind just sent, waiting for these acknowledgements of the keyboard: the
    // last of them brings the one success notice, or the user is told they did not all come.
    virtual void beginWrite (SysEx::WriteKind kind, std::vector<SysEx::Acknowledgement> expected) = 0;
    // True, and the user told that nothing was sent, for an Orvex or Haldor whose model
    // the product id does not tell.
    virtual bool refuseUnknownModel (SysEx::Family family) = 0;
    // The window's marks of a curve write under way, one per Plexa model (49, 25), and
    // the first point of the curve the keyboard last reported.
    virtual int* curveWriteAnnounceFlags() = 0;
    virtual const int* reportedFirstCurvePoint() const = 0;
};
