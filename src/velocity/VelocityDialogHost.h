#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
    // What the device link tells of a curve write: per Plexa model (49, 25) 1 while the
    // record's acknowledgement is not the write's, the Plexa 25 acceptances counted, and
    // the first point of the curve the keyboard last reported.
    virtual int* curveWriteAnnounceFlags() = 0;
    virtual int& plexa25Acceptances() = 0;
    virtual const int* reportedFirstCurvePoint() const = 0;
};
