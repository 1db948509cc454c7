#pragma once

#include "device/records/MOTETwo_SettingsRecord.h"
#include "MOTETwo_ValueRules.h"
#include "resources/Pictures.h"
#include "widgets/LookAndFeels.h"
#include "widgets/RotaryKnob.h"
#include "widgets/SwitchButton.h"
#include "pages/PageFontLookAndFeel.h"
#include "pages/WheelGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PageHost;

// The MOTE+ keyboard's editor page: five framed sections (keyboard, joystick, the
// knobs K1 to K4, the pads in four banks, and the transport buttons) with a knob
// control for every number, the velocity-curve button and the switches. It holds the
// keyboard's 96 settings bytes; MainComponent's device, preset and velocity-curve
// code read and write them in place and then call refreshFromRecord().
//
// The record and the controls agree from the moment the page is built: the
// constructor sets every control and the record itself, nothing is posted.
class MOTETwo_MainControl : public juce::Component,
                            public juce::Slider::Listener,
                            public juce::Button::Listener,
                            public juce::ComboBox::Listener,
                            public juce::Label::Listener
{
public:
    explicit MOTETwo_MainControl (PageHost& owner);
    ~MOTETwo_MainControl() override;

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

    // Every section shows its unselected frame (MainComponent then selects one).
    void deselectAllSections();
    // Hides the ten section highlights over MainComponent's picture of the device.
    void hideSectionLines();

    // Sets every control from the record (after a device dump or a preset): the knobs
    // with asynchronous notifications, the pad mode and transport switches with click
    // notifications, the pad type switch silently, the pad shown by the selector and
    // bank, the velocity-curve button's text from byte 1. The callbacks then store the
    // same values back, so a record within its ranges comes out unchanged.
    void refreshFromRecord();

    // Sets the page's texts and section frames again for the language now chosen.
    void applyLanguage();

    // The step routines of the value controls.
    void updateSelectorText (juce::Slider& knob, juce::Label& valueLabel);
    void incrementValue (juce::Slider& knob, juce::Label& valueLabel);
    void decrementValue (juce::Slider& knob, juce::Label& valueLabel);
    void changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& knob, juce::Label& valueLabel);
    void changeValueByDrag (const juce::MouseEvent& e, juce::Slider& knob, juce::Label& valueLabel);

    void setLargeFonts();
    void setCompactFonts();

    // The section whose frame is drawn selected (also when MainComponent selected it
    // from its picture of the device).
    MoteTwoRules::Section selectedSection() const;
    void selectSection (MoteTwoRules::Section section);

    // The pad the pad section shows: the selector's pad, the bank, the view.
    MoteTwoRules::PadView padView() const;

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // One number of the record: a rotary knob, its value label on the knob's centre,
    // a caption, the range-start and range-end labels and the "+" and "-" buttons.
    struct ValueControl
    {
        RotaryKnob knob;
        juce::Label value, caption, low, high;
        PictureButton plus, minus;
        const MoteTwoRules::ControlInfo* info = nullptr;
    };

    // One transport button (Play, Stop or Record): its symbol and caption, the mode
    // switch ("CC" off, "MMC" on), the type switch ("Momentary" off, "Toggle" on),
    // and its number, channel and command controls.
    struct TransportButton
    {
        PictureComponent symbol;
        juce::Label caption, ccLabel, mmcLabel;
        jux::SwitchButton modeSwitch { "GBQ", false, false };
        juce::Label momentaryLabel, toggleLabel;
        jux::SwitchButton typeSwitch { "GBQ", false, false };
        ValueControl number, channel, command;
    };
    static constexpr int play = 0, stop = 1, record = 2;

    // Members, in declaration order.
    CustomFontLookAndFeel& customFontLookAndFeel;
    PageHost* owner; // the window: pages/PageHost.h names all a page may ask of it
    MOTETwo_SettingsRecord settingsRecord;

    PictureComponent moteTwo_keyboard_bg_on, moteTwo_keyboard_bg_off, moteTwo_KnobOn, moteTwo_KnobOff,
        moteTwo_joyStick_bg_on, moteTwo_joyStick_bg_off, moteTwo_PadsOn, moteTwo_PadsOff, moteTwo_transport_bg_on,
        moteTwo_transport_bg_off;

    // The look-and-feels the page borrows from the main component, which outlives the page.
    ChannelSliderLookAndFeel& channelSliderLookAndFeel;
    ScaleSliderLookAndFeel& scaleSliderLookAndFeel;
    NumberSliderLookAndFeel& numberSliderLookAndFeel;
    LumoSliderLookAndFeel& lumoSliderLookAndFeel;
    RangeSliderLookAndFeel& rangeSliderLookAndFeel;
    OrderSliderLookAndFeel& orderSliderLookAndFeel;

    // Keyboard section.
    juce::Label velocityCurveCaption;
    juce::TextButton curveNameButton;
    juce::Label velocityCurvePanel;
    ValueControl keyboardChannel;

    // Joystick section.
    PictureComponent moteTwo_joyStick_Ximg, moteTwo_joyStick_Yimg;
    juce::Label moteTwo_joyStick_Mode3, moteTwo_joyStick_Mode4;
    ValueControl joystickXNumber, joystickXChannel, joystickYNumber, joystickYChannel;

    // Knob section, K1 to K4.
    std::array<PictureComponent, 4> knobPanels;
    std::array<juce::Label, 4> knobCaptions;
    std::array<ValueControl, 4> knobNumbers, knobChannels;

    // Pad section.
    jux::SwitchButton moteTwo_PADs_Mode_Switch { "GBQ", false, false };
    jux::SwitchButton moteTwo_PADs_type_Switch { "GBQ", false, false };
    juce::OwnedArray<juce::Label> padTypeLabels;  // [0] "TYPE"
    juce::OwnedArray<juce::Label> padLeftLabels;  // [0] "Note", [1] "Gate"
    juce::OwnedArray<juce::Label> padRightLabels; // [0] "CC", [1] "Toggle"
    PictureComponent moteTwo_pads_bank_bg;
    std::array<juce::ToggleButton, 4> bankButtons; // A, B, C, D
    ValueControl padNumber, padChannel, padSelector;

    // Transport section. The MODE and TYPE captions: index 0 Record, 1 Stop, 2 Play.
    juce::OwnedArray<juce::Label> transportModeCaptions, transportTypeCaptions;
    PictureComponent moteTwo_transport_play_line, moteTwo_transport_stop_line, moteTwo_transport_record_line;
    std::array<TransportButton, 3> transport; // play, stop, record

    juce::Point<int> dragAnchor;
    int scrollPosition = 0;
    WheelGesture wheelGesture;

private:
    void buildSectionPictures();
    void buildKeyboardSection();
    void buildJoystickSection();
    void buildKnobSection();
    void buildPadSection();
    void buildTransportSection();
    void buildKnob (ValueControl& control, juce::LookAndFeel& look);
    void buildValueLabel (ValueControl& control, const juce::String& text, float height);
    void buildCaption (juce::Label& label, const juce::String& name, const juce::String& text, float height, float kerning);
    void buildRangeLabels (ValueControl& control);
    void buildStepButtons (ValueControl& control);
    void buildGreyLabel (juce::Label& label, const juce::String& name, const juce::String& text, float height,
                         float kerning, juce::Justification justification);
    void buildSwitch (juce::Button& sw, const juce::String& name);
    void listenTo (juce::Component& child);

    ValueControl& controlOf (const MoteTwoRules::ControlInfo& info);
    ValueControl* controlForKnob (const juce::Slider*);
    ValueControl* controlForLabel (const juce::Label&);
    std::array<bool, 4> bankStates() const;
    juce::Label& transportTypeCaption (int button);
    void showTransportView (int button, bool commandView);
    void showPadView (bool ccView);
    void loadPad (const MoteTwoRules::PadView& view);
    void step (juce::Slider& knob, juce::Label& valueLabel, MoteRules::Direction direction, int size);
    juce::String textFor (const ValueControl& control, int value) const;
    void applyFonts (float shrink);
    void setOwnerPictureVisible (const char* name, bool visible);

    std::vector<ValueControl*> valueControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MOTETwo_MainControl)
};
