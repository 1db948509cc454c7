#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "resources/Pictures.h"
#include "device/CurveRules.h"
#include "velocity/NthGraph.h"
#include "widgets/LookAndFeels.h"

class VelocityDialogHost;

// The content of the "Velocity Curve" dialog. It asks the keyboard for its curve when it
// opens, offers five curves on picture buttons (Linear, Soft, Hard, Fixed, Custom; the
// MOTE models Linear and Custom only), shows the chosen curve as a picture or as the
// family's editable curve view, and "Apply" writes the curve into the page's record and
// sends it to the keyboard. The keyboard's acknowledgement, decoded by MainComponent,
// tells the user that it arrived.
//
// The two curve views belong to MainComponent; the dialog shows them as its children
// while it is open and leaves them, with their points, when it closes.
class Window3Component : public juce::Component, public juce::Button::Listener
{
public:
    // Sends the request and builds every child. A failure throws: no half-built dialog.
    Window3Component (VelocityDialogHost& owner, NthGraph& curveGraph, PX25NthGraph& px25CurveGraph);
    ~Window3Component() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // Gives every picture, caption and text the program's current language (the language
    // switch calls it on an open dialog).
    void applyLanguage();

    // Gives the curve buttons of the model their unselected pictures and their places.
    void updateCurveButtonImages();
    // Sends the Plexa curve points of the model's view (Fixed and Custom).
    void sendPlexaCurveMessage();
    // Sends the Plexa page's settings record as the page's own send does (no power-off block).
    void sendPlexaRecord();

    int graphIndex = 0;
    int tableIndex = 0;
    int selectedCurve = 1;
    VelocityDialogHost& owner;
    NthGraph& curveGraph;
    PX25NthGraph& px25CurveGraph;
    SliderLookAndFeel applyButtonLookAndFeel;
    SliderLookAndFeel34 labelLookAndFeel;
    juce::Label curveNameLabel;
    VelocityCurve::Values256 px25CustomValues {};
    VelocityCurve::Values256 px25FixedValues {};
    VelocityCurve::Values128 customValues {};
    VelocityCurve::Values128 fixedValues {};
    VelocityCurve::Values256 moteCustomValues {};
    VelocityCurve::Values256 moteTwoCustomValues {};
    PictureComponent curvePicture1, curvePicture2, curvePicture3, curvePicture4, curvePicture5;
    PictureButton curveButton1, curveButton2, curveButton3, curveButton4, curveButton5;
    juce::TextButton applyButton;

private:
    bool isChinese() const;
    juce::String modelText() const;
    PictureComponent* curvePicture (int n);
    PictureButton* curveButton (int n);
    void selectPresetCurve (int n);
    void selectEditableCurve (int n);
    void apply();
    // The family's record and messages; true when the record was written.
    bool writeCurve (int curve);
    void showPagePicture (int curve);
    void nameCurveOnPage();
    void send (const SysEx::Message& message);
    void startInput();

    juce::Component::SafePointer<juce::Component> ownerAlive;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Window3Component)
};
