#pragma once

#include "resources/Pictures.h"

#include "device/records/MOTE_SettingsRecord.h"
#include "MOTE_ValueRules.h"
#include "widgets/LookAndFeels.h"
#include "widgets/RotaryKnob.h"
#include "widgets/SwitchButton.h"
#include "pages/PageFontLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PageHost;

// The MOTE keyboard's editor page: three framed sections (keyboard, joystick and
// transport buttons) with a knob control for every number, the velocity-curve
// button and the transport switches. It holds the keyboard's 22 settings bytes;
// MainComponent's device, preset and velocity-curve code read and write them in
// place and then call refreshFromRecord().
//
// The record and the controls agree from the moment the page is built: the
// constructor sets every control and the record itself, nothing is posted.
class MOTE_MainControl : public juce::Component,
                         public juce::Slider::Listener,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public juce::Label::Listener
{
public:
    explicit MOTE_MainControl (PageHost& owner);
    ~MOTE_MainControl() override;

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

    // Hides the ten section highlights over MainComponent's picture of the device.
    void hideSectionLines();

    // Sets every control from the record (after a device dump or a preset): the
    // knobs with asynchronous notifications, the switches with click notifications,
    // the velocity-curve button's text from byte 1. The callbacks then store the
    // same values back, so a record within its ranges comes out unchanged.
    void refreshFromRecord();

    // Sets the page's texts and section frames again for the language now chosen.
    void applyLanguage();

    // The step routines of the value controls.
    void transportCommandText (juce::Slider& knob, juce::Label& valueLabel);
    void incrementValue (juce::Slider& knob, juce::Label& valueLabel);
    void decrementValue (juce::Slider& knob, juce::Label& valueLabel);
    void changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& knob, juce::Label& valueLabel);
    void changeValueByDrag (const juce::MouseEvent& e, juce::Slider& knob, juce::Label& valueLabel);

    void setLargeFonts();
    void setCompactFonts();

    // The section whose frame is drawn selected (also when MainComponent selected it
    // from its picture of the device).
    MoteRules::Section selectedSection() const;
    void selectSection (MoteRules::Section section);

    // The knob and value label of a control of the rules table.
    juce::Slider& knobOf (const MoteRules::ControlInfo& control);
    juce::Label& valueLabelOf (const MoteRules::ControlInfo& control);

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // Members, in declaration order.
    CustomFontLookAndFeel& customFontLookAndFeel;
    PageHost* owner; // the window: pages/PageHost.h names all a page may ask of it
    MOTE_SettingsRecord settingsRecord;

    PictureComponent moteOne_keyboard_bg_on, moteOne_keyboard_bg_off, moteOne_joyStick_bg_on,
        moteOne_joyStick_bg_off, moteOne_transport_bg_on, moteOne_transport_bg_off;

    ChannelSliderLookAndFeel& channelSliderLookAndFeel;
    ScaleSliderLookAndFeel& scaleSliderLookAndFeel;
    NumberSliderLookAndFeel& numberSliderLookAndFeel;
    juce::Label velocityCurveCaption;
    LumoSliderLookAndFeel& lumoSliderLookAndFeel;
    juce::TextButton curveButton;
    juce::Label velocityCurvePanel;

    // Keyboard channel.
    RotaryKnob moteOne_keyboard_slider_ch;
    juce::Label moteOne_keyboard_slider_chfont, moteOne_keyboard_slider_chText, moteOne_keyboard_slider_chText1,
        moteOne_keyboard_slider_chText16;
    PictureButton moteOne_keyboard_slider_add, moteOne_keyboard_slider_del;

    // Joystick frames and captions.
    PictureComponent moteOne_joyStick_Ximg, moteOne_joyStick_Yimg;
    juce::Label moteOne_joyStick_Mode3, moteOne_joyStick_Mode4;

    // Joystick X number (128 = pitch bend), X channel, Y number, Y channel.
    RotaryKnob moteOne_joyStick_Slider_XCC;
    juce::Label moteOne_joyStick_slider_XCCfont, moteOne_joyStick_slider_XCCText, moteOne_joyStick_slider_XCCText1,
        moteOne_joyStick_slider_XCCText127;
    PictureButton moteOne_joyStick_slider_XCCAdd, moteOne_joyStick_slider_XCCDel;

    RotaryKnob moteOne_joyStick_Slider_XCH;
    juce::Label moteOne_joyStick_slider_XCHfont, moteOne_joyStick_slider_XCHText, moteOne_joyStick_slider_XCHText1,
        moteOne_joyStick_slider_XCHText16;
    PictureButton moteOne_joyStick_slider_XCHAdd, moteOne_joyStick_slider_XCHDel;

    RotaryKnob moteOne_joyStick_Slider_YCC;
    juce::Label moteOne_joyStick_slider_YCCfont, moteOne_joyStick_slider_YCCText, moteOne_joyStick_slider_YCCText1,
        moteOne_joyStick_slider_YCCText127;
    PictureButton moteOne_joyStick_slider_YCCAdd, moteOne_joyStick_slider_YCCDel;

    RotaryKnob moteOne_joyStick_Slider_YCH;
    juce::Label moteOne_joyStick_slider_YCHfont, moteOne_joyStick_slider_YCHText, moteOne_joyStick_slider_YCHText1,
        moteOne_joyStick_slider_YCHText16;
    PictureButton moteOne_joyStick_slider_YCHAdd, moteOne_joyStick_slider_YCHDel;

    PictureComponent moteOne_transport_play_line, moteOne_transport_stop_line, moteOne_transport_record_line;

    // Record button.
    juce::Label Transport_RecordText, recordCcLabel, recordMmcLabel;
    jux::SwitchButton Transport_RecordSwitch { "GBQ", false, false };
    PictureComponent recordSymbol;
    juce::Label recordGateLabel, recordToggleLabel;
    jux::SwitchButton Transport_RecordSwitch4 { "GBQ", false, false };

    RotaryKnob Slider_RecordNumber;
    juce::Label Transport_slider_RecordNumberfont, Transport_slider_RecordNumberText,
        Transport_slider_RecordNumberText1, Transport_slider_RecordNumberText127;
    PictureButton Transport_slider_RecordNumberAdd, Transport_slider_RecordNumberDel;

    RotaryKnob Slider_RecordChannel;
    juce::Label Transport_slider_RecordChannelfont, Transport_slider_RecordChannelText,
        Transport_slider_RecordChannelText1, Transport_slider_RecordChannelText16;
    PictureButton Transport_slider_RecordChannelAdd, Transport_slider_RecordChannelDel;

    RotaryKnob Slider_RecordScale;
    juce::Label Transport_slider_RecordScalefont, Transport_slider_RecordScaleText;
    PictureButton Transport_slider_RecordScaleAdd, Transport_slider_RecordScaleDel;

    // Stop button.
    juce::Label Transport_StopText, stopCcLabel, stopMmcLabel;
    jux::SwitchButton Transport_StopSwitch { "GBQ", false, false };
    PictureComponent stopSymbol;
    juce::Label stopGateLabel, stopToggleLabel;
    jux::SwitchButton Transport_StopSwitch3 { "GBQ", false, false };

    RotaryKnob Slider_StopNumber;
    juce::Label Transport_slider_StopNumberfont, Transport_slider_StopNumberText, Transport_slider_StopNumberText1,
        Transport_slider_StopNumberText127;
    PictureButton Transport_slider_StopNumberAdd, Transport_slider_StipNumberDel;

    RotaryKnob Slider_StopChannel;
    juce::Label Transport_slider_StopChannelfont, Transport_slider_StopChannelText,
        Transport_slider_StopChannelText1, Transport_slider_StopChannelText16;
    PictureButton Transport_slider_StopChannelAdd, Transport_slider_StopChannelDel;

    RotaryKnob Slider_StopScale;
    juce::Label Transport_slider_StopScalefont, Transport_slider_StopScaleText;
    PictureButton Transport_slider_StopScaleAdd, Transport_slider_StopScaleDel;

    // Play button.
    juce::Label Transport_PlayText, playCcLabel, playMmcLabel;
    jux::SwitchButton Transport_PlaySwitch { "GBQ", false, false };
    PictureComponent playSymbol;
    juce::Label playGateLabel, playToggleLabel;
    jux::SwitchButton Transport_PlaySwitch2 { "GBQ", false, false };

    RotaryKnob Slider_PlayNumber;
    juce::Label Transport_slider_Numberfont, Transport_slider_NumberText, Transport_slider_NumberText1,
        Transport_slider_NumberText127;
    PictureButton Transport_slider_NumberAdd, Transport_slider_NumberDel;

    RotaryKnob Slider_PlayChannel;
    juce::Label Transport_slider_Channelfont, Transport_slider_ChannelText, Transport_slider_ChannelText1,
        Transport_slider_ChannelText16;
    PictureButton Transport_slider_ChannelAdd, Transport_slider_ChannelDel;

    RotaryKnob Slider_PlayScale;
    juce::Label Transport_slider_Scalefont, Transport_slider_ScaleText;
    PictureButton Transport_slider_ScaleAdd, Transport_slider_ScaleDel;

    OrderSliderLookAndFeel& orderSliderLookAndFeel;
    juce::Point<int> lastMousePosition;

private:
    struct TransportBlock
    {
        juce::Button& modeSwitch;
        juce::Button& toggleSwitch;
        int modeByte;
        int toggleByte;
        std::vector<juce::Component*> controllerView;
        std::vector<juce::Component*> commandView;
    };

    struct ValueControl
    {
        juce::Slider& knob;
        juce::Label& valueLabel;
        juce::Button& plus;
        juce::Button& minus;
        const MoteRules::ControlInfo& info;
    };

    void buildSectionPictures();
    void buildKeyboardSection();
    void buildJoystickSection();
    void buildTransportSection();
    void buildKnob (juce::Slider& knob, const MoteRules::ControlInfo& info, juce::LookAndFeel& look);
    void buildValueLabel (juce::Label& label, const juce::String& name, const juce::String& text, float height);
    void buildCaption (juce::Label& label, const juce::String& name, const juce::String& text, float height, float kerning);
    void buildRangeLabel (juce::Label& label, const juce::String& name, const juce::String& text);
    void buildStepButton (PictureButton& button, const juce::String& name, bool plus);
    void buildSwitchLabel (juce::Label& label, const juce::String& name, const juce::String& text);
    void buildSwitch (juce::Button& sw, const juce::String& name);
    void listenTo (juce::Component& child);

    void showTransportView (const TransportBlock& block, bool commandView);
    void applyFonts (float shrink);
    void step (juce::Slider& knob, juce::Label& valueLabel, MoteRules::Direction direction, int size);
    void setOwnerPictureVisible (const char* name, bool visible);
    const ValueControl* controlForKnob (const juce::Slider*) const;

    std::vector<TransportBlock> transportBlocks;
    std::vector<ValueControl> valueControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MOTE_MainControl)
};
