#pragma once

#include "device/records/KSR_SettingsRecord.h"
#include "KSR_ValueRules.h"
#include "resources/Pictures.h"
#include "widgets/LookAndFeels.h"
#include "widgets/RotaryKnob.h"
#include "widgets/SwitchButton.h"
#include "pages/PageFontLookAndFeel.h"
#include "pages/WheelGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

class PageHost;

// The editor page of the KS4, KS6, KS8 and KS8H: six framed sections (keyboard,
// X-Knob, pedals, transport, knobs, wheels) with a dial control for each of its 32
// values, the mode switches, the transport protocol and the velocity-curve button.
// It holds the keyboard's 192 settings bytes; MainComponent's device, preset and
// velocity-curve code read and write them in place and then call refreshFromRecord().
//
// The record and the controls agree from the moment the page is built: the
// constructor sets every control and the record itself, nothing is posted. A step
// of a value stores it in the record as soon as its label shows it.
class KSR_MainControl : public juce::Component,
                        public juce::Slider::Listener,
                        public juce::Button::Listener,
                        public juce::ComboBox::Listener,
                        public juce::Label::Listener
{
public:
    explicit KSR_MainControl (PageHost& owner);
    ~KSR_MainControl() override;

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override {}
    void labelTextChanged (juce::Label*) override {}

    // Hides the twelve KSR glows over MainComponent's picture of the device.
    void hideHighlightImages();
    // Every section's "on" picture hidden, its "off" picture shown.
    void deselectAllSections();
    // Shows a section selected, on the page and over MainComponent's device picture.
    void selectSection (KsrRules::Section section);
    KsrRules::Section selectedSection() const;

    // Sets every control from the record (after a device dump or a preset): the dials
    // with asynchronous notifications, the switches by the posted-click rule, the
    // protocol by a click on its button, the velocity-curve button's text from byte 3.
    // A byte the controls cannot hold is limited here, once, so that the record
    // equals what the page shows; a record the controls can hold stays unchanged.
    void refreshFromRecord();

    // Sets the page's texts and section frames again for the language now chosen.
    void applyLanguage();

    // The step routines of the value controls.
    void incrementValue (juce::Slider& dial, juce::Label& valueLabel);
    void decrementValue (juce::Slider& dial, juce::Label& valueLabel);
    void changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& dial, juce::Label& valueLabel);
    void changeValueByDrag (const juce::MouseEvent& e, juce::Slider& dial, juce::Label& valueLabel);
    void updateScaleText (const juce::String& scaleLabelName, juce::Slider& dial, juce::Label& label);

    void setLargeFonts();
    void setCompactFonts();

    // The parts of one of the 32 value controls of the rules table.
    juce::Slider& dialOf (const KsrRules::ControlInfo& control);
    juce::Label& valueLabelOf (const KsrRules::ControlInfo& control);
    juce::Button& incrementButtonOf (const KsrRules::ControlInfo& control);
    juce::Button& decrementButtonOf (const KsrRules::ControlInfo& control);

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // The velocity-curve name button: a cyan panel with near-black text, flat on its
    // connected sides.
    class LumoSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    };

    // The dark rounded box behind the protocol buttons (corner radius width / 14).
    class SliderLookAndFeel33 : public juce::LookAndFeel_V4
    {
    public:
        void drawLabel (juce::Graphics&, juce::Label&) override;
    };

    // Members, in declaration order.
    CustomFontLookAndFeel& customFontLookAndFeel;
    PageHost* owner; // the window: pages/PageHost.h names all a page may ask of it
    KSR_SettingsRecord settingsRecord;
    int dragAnchorY = 0;
    WheelGesture wheelGesture;
    float transportShrink = 0.0f, protocolRowShift = 0.0f, lowerSectionsShift = 0.0f;

    PictureComponent keyboardPictureOn, keyboardPictureOff, xKnobPictureOn, xKnobPictureOff, pedalPictureOn,
        pedalPictureOff, transportPictureOn, transportPictureOff, knobPictureOn, knobPictureOff, wheelPictureOn,
        wheelPictureOff;

    LumoSliderLookAndFeel curveButtonLookAndFeel;
    ComboboxLookAndFeel& valueLabelLookAndFeel;
    TextbuttonLookAndFeel& textButtonLookAndFeel;
    SliderLookAndFeel& numberDialLookAndFeel;

    // Keyboard section.
    juce::TextButton curveNameButton;
    juce::Label velocityCurvePanel, velocityCurveCaption;
    RotaryKnob keyboardChannelSlider;
    juce::Label keyboardChannelLabel, keyboardChannelCaption, keyboardChannelMinLabel, keyboardChannelMaxLabel;
    PictureButton keyboardChannelIncrementButton, keyboardChannelDecrementButton;
    RotaryKnob keyboardScaleSlider;
    juce::Label keyboardScaleLabel, keyboardScaleCaption;
    PictureButton keyboardScaleIncrementButton, keyboardScaleDecrementButton;
    juce::Label scaleModeCaption, scaleModeEasy1Caption, scaleModeEasy2Caption;
    jux::SwitchButton scaleModeSwitch { "Color10", false, true };

    // X-Knob section.
    juce::Label xKnobModeCaption, xKnobModeProgramCaption, xKnobModeCcCaption;
    jux::SwitchButton xKnobModeSwitch { "Color11", false, true };
    RotaryKnob xKnobNumberSlider;
    juce::Label xKnobNumberLabel, xKnobNumberCaption, xKnobNumberMinLabel, xKnobNumberMaxLabel;
    PictureButton xKnobNumberIncrementButton, xKnobNumberDecrementButton;
    RotaryKnob xKnobChannelSlider;
    juce::Label xKnobChannelLabel, xKnobChannelCaption, xKnobChannelMinLabel, xKnobChannelMaxLabel;
    PictureButton xKnobChannelIncrementButton, xKnobChannelDecrementButton;

    // Pedal section: element 0 "Sustain", element 1 "Expression".
    PictureComponent pedalFrame1, pedalFrame2;
    juce::OwnedArray<juce::Label> pedalCaptionLabels;
    juce::OwnedArray<juce::Slider> pedalNumberSliders;
    juce::OwnedArray<juce::Label> pedalNumberLabels, pedalNumberCaptions, pedalNumberMinLabels, pedalNumberMaxLabels;
    juce::OwnedArray<PictureButton> pedalNumberIncrementButtons, pedalNumberDecrementButtons;
    juce::OwnedArray<juce::Slider> pedalChannelSliders;
    juce::OwnedArray<juce::Label> pedalChannelLabels, pedalChannelCaptions, pedalChannelMinLabels,
        pedalChannelMaxLabels;
    juce::OwnedArray<PictureButton> pedalChannelIncrementButtons, pedalChannelDecrementButtons;

    // Transport section: the protocol row and six columns "B1" to "B6".
    juce::Label protocolCaption;
    SliderLookAndFeel33 panelLookAndFeel;
    juce::Label protocolPanel;
    juce::TextButton mackieButton, huiButton, ccButton;
    // The three protocol buttons' own parent, the page's size, clear and letting clicks
    // through: a radio button turning on looks at every sibling, and the page has
    // some three hundred children.
    juce::Component protocolButtonGroup;
    // 1 while "Mackie" or "HUI" shows the short transport layout (MainComponent's
    // timer then snaps the page's scroll position), 0 under "CC".
    int protocolLayoutFlag = 0;
    juce::OwnedArray<PictureComponent> transportFrames;
    juce::OwnedArray<juce::Label> transportCaptionLabels;
    juce::OwnedArray<juce::Slider> transportChannelSliders;
    juce::OwnedArray<juce::Label> transportChannelLabels, transportChannelCaptions, transportChannelMinLabels,
        transportChannelMaxLabels;
    juce::OwnedArray<PictureButton> transportChannelIncrementButtons, transportChannelDecrementButtons;
    juce::OwnedArray<juce::Slider> transportNumberSliders;
    juce::OwnedArray<juce::Label> transportNumberLabels, transportNumberCaptions, transportNumberMinLabels,
        transportNumberMaxLabels;
    juce::OwnedArray<PictureButton> transportNumberIncrementButtons, transportNumberDecrementButtons;
    juce::OwnedArray<juce::Label> transportGateCaptions, transportToggleCaptions;
    juce::OwnedArray<jux::SwitchButton> transportToggleSwitches;

    // Knob section: "K1" to "K4".
    juce::OwnedArray<PictureComponent> knobFrames;
    juce::OwnedArray<juce::Label> knobCaptionLabels;
    juce::OwnedArray<juce::Slider> knobNumberSliders;
    juce::OwnedArray<juce::Label> knobNumberLabels, knobNumberCaptions, knobNumberMinLabels, knobNumberMaxLabels;
    juce::OwnedArray<PictureButton> knobNumberIncrementButtons, knobNumberDecrementButtons;
    juce::OwnedArray<juce::Slider> knobChannelSliders;
    juce::OwnedArray<juce::Label> knobChannelLabels, knobChannelCaptions, knobChannelMinLabels, knobChannelMaxLabels;
    juce::OwnedArray<PictureButton> knobChannelIncrementButtons, knobChannelDecrementButtons;

    // Wheel section: element 0 "Pitch Bend", element 1 "Modulation".
    juce::OwnedArray<PictureComponent> wheelFrames;
    juce::OwnedArray<juce::Label> wheelCaptionLabels;
    juce::Label wheelModeCaption, wheelModePitchBendCaption, wheelModeCcCaption;
    jux::SwitchButton wheelModeSwitch { "Color18", false, true };
    juce::OwnedArray<juce::Slider> wheelNumberSliders;
    juce::OwnedArray<juce::Label> wheelNumberLabels, wheelNumberCaptions, wheelNumberMinLabels, wheelNumberMaxLabels;
    juce::OwnedArray<PictureButton> wheelNumberIncrementButtons, wheelNumberDecrementButtons;
    juce::OwnedArray<juce::Slider> wheelChannelSliders;
    juce::OwnedArray<juce::Label> wheelChannelLabels, wheelChannelCaptions, wheelChannelMinLabels,
        wheelChannelMaxLabels;
    juce::OwnedArray<PictureButton> wheelChannelIncrementButtons, wheelChannelDecrementButtons;

    int wheelScrollY = 0;
    // The flat velocity level a KSR dump carries after the curve byte (MainComponent
    // stores it and draws the flat curve from it).
    int flatCurveLevel = 0;

    juce::Label stripLabel1, stripLabel2, stripLabel3, stripLabel4;

private:
    // One value control: the dial and its value label, caption, range ends and steppers.
    struct ValueControl
    {
        juce::Slider* dial;
        juce::Label* valueLabel;
        juce::Label* caption;
        juce::Label* minLabel;  // null for the scale
        juce::Label* maxLabel;
        PictureButton* plus;
        PictureButton* minus;
        const KsrRules::ControlInfo* info;
    };

    void buildSectionPictures();
    void buildStripLabels();
    void buildKeyboardSection();
    void buildXKnobSection();
    void buildPedalSection();
    void buildTransportSection();
    void buildKnobSection();
    void buildWheelSection();

    // A value control from its members (plain or new array elements).
    ValueControl& buildValueControl (const char* labelName, juce::Slider& dial, juce::Label& value,
                                     juce::Label& caption, juce::Label* minLabel, juce::Label* maxLabel,
                                     PictureButton& plus, PictureButton& minus);
    ValueControl& buildArrayValueControl (const char* labelName, juce::OwnedArray<juce::Slider>& dials,
                                          juce::OwnedArray<juce::Label>& values, juce::OwnedArray<juce::Label>& captions,
                                          juce::OwnedArray<juce::Label>& minLabels,
                                          juce::OwnedArray<juce::Label>& maxLabels,
                                          juce::OwnedArray<PictureButton>& plusButtons,
                                          juce::OwnedArray<PictureButton>& minusButtons);
    void buildLabel (juce::Label& label, const juce::String& name, const juce::String& text, juce::Colour textColour,
                     juce::Colour backColour, juce::Justification justification);
    void buildFrame (PictureComponent& frame, const char* picture, const char* name);
    void buildSwitch (juce::Button& sw, const char* name);
    void buildProtocolButton (juce::TextButton& button, const juce::String& text);
    void listenTo (juce::Component& child);

    void step (juce::Slider& dial, juce::Label& valueLabel, KsrRules::Direction direction, bool dragging);
    const ValueControl* controlForDial (const juce::Slider*) const;
    const ValueControl* controlForInfo (const KsrRules::ControlInfo&) const;
    void applyFonts (KsrRules::FontSet set);

    void showXKnobValues (bool visible);
    void showFirstWheelValues (bool visible);
    void chooseProtocol (KsrRules::Protocol protocol);
    void showTransportPictures (bool tall);
    std::vector<juce::Component*> transportColumnComponents();

    std::vector<ValueControl> valueControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KSR_MainControl)
};
