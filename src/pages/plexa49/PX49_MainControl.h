#pragma once

#include "device/records/PX49_SettingsRecord.h"
#include "PX49_ValueRules.h"
#include "resources/Pictures.h"
#include "widgets/LookAndFeels.h"
#include "widgets/PageComboBox.h"
#include "widgets/RotaryKnob.h"
#include "widgets/SwitchButton.h"
#include "pages/PageFontLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PageHost;

// The Plexa 49 keyboard's editor page: five framed sections (keyboard, transport,
// touch pad, knobs K1 and K2, arpeggiator and clock) with a knob control for every
// number, the transport and touch-pad switches, the arpeggiator's combo boxes, its
// typed tempo and the velocity-curve button. It holds the keyboard's 60 settings
// bytes; MainComponent's device, preset and velocity-curve code read and write them
// in place and then call refreshFromRecord().
//
// The record and the controls agree from the moment the page is built: the
// constructor sets every control and the record itself, nothing is posted.
class PX49_MainControl : public juce::Component,
                         public juce::Slider::Listener,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public juce::Label::Listener
{
public:
    explicit PX49_MainControl (PageHost& owner);
    ~PX49_MainControl() override;

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void labelTextChanged (juce::Label*) override;

    // Shows every section's "off" picture and hides every "on" picture.
    void deselectAllSections();

    // Hides the ten Plexa 49 highlight pictures over MainComponent's device picture.
    void hideHighlightImages();

    // Sets every control from the record (after a device dump or a preset): sliders
    // with asynchronous notifications, switches by the posted-click rule, the combo
    // boxes by id, the tempo label and the velocity-curve button's text. The
    // listeners then store the same values back, so a record the controls can show
    // comes out unchanged; a command code the keyboard does not know shows "Stop"
    // and stays in the record.
    void refreshFromRecord();

    // Sets the page's texts and section frames again for the language now chosen.
    void applyLanguage();

    // The name of the scale or command value in its label (other labels unchanged).
    void updateValueText (juce::Slider* slider, juce::Label* valueLabel);

    // The step routines of the value controls.
    void incrementValue (juce::Slider* slider, juce::Label* valueLabel);
    void decrementValue (juce::Slider* slider, juce::Label* valueLabel);
    void changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider* slider, juce::Label* valueLabel);
    void changeValueByDrag (const juce::MouseEvent& e, juce::Slider* slider, juce::Label* valueLabel);

    void setLargeFonts();
    void setCompactFonts();

    // The section whose "on" picture is shown, and selecting one as a click does.
    Px49Rules::Section selectedSection() const;
    void selectSection (Px49Rules::Section section, bool hideOwnerHighlights = true);

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // One value control: knob, value label over its centre, caption, range-end
    // labels (none for scale and commands) and the "+" and "-" buttons.
    struct ValueControl
    {
        RotaryKnob knob;
        juce::Label valueLabel, caption, low, high;
        PictureButton plus, minus;
        const Px49Rules::ControlInfo* info = nullptr;
    };

    // One transport button (PLAY, STOP, RECORD): its column of components and the
    // indexes of its number, channel and command controls.
    struct TransportButton
    {
        juce::Label caption, ccLabel, mmcLabel, momentaryLabel, toggleLabel;
        PictureComponent symbol, dashedFrame;
        jux::SwitchButton modeSwitch { "ORG", false, false };
        jux::SwitchButton toggleSwitch { "ORG", false, false };
        int number = 0, channel = 0, command = 0;
        int modeByte = 0, toggleByte = 0;
    };

    // The value control of a knob or value label component name.
    ValueControl& control (const juce::String& knobName);
    ValueControl* controlForLabel (const juce::String& labelName);

    // Members, in declaration order. The look-and-feels are the main component's, lent to the page.
    CustomFontLookAndFeel& customFontLookAndFeel;
    ChannelSliderLookAndFeel& channelSliderLookAndFeel;
    NumberSliderLookAndFeel& numberSliderLookAndFeel;
    OrderSliderLookAndFeel& orderSliderLookAndFeel;
    ScaleSliderLookAndFeel& scaleSliderLookAndFeel;
    LumoSliderLookAndFeel& lumoSliderLookAndFeel;

    PageHost* owner; // the window: pages/PageHost.h names all a page may ask of it
    PX49_SettingsRecord settingsRecord;
    juce::Point<int> lastMousePosition;

    PictureComponent keyboard_bg_on, keyboard_bg_off, keyboard_bg_on2, keyboard_bg_off2, transport_bg_on,
        transport_bg_off, touchpad_bg_on, touchpad_bg_off, knobs_bg_on, knobs_bg_off;

    // The twenty value controls, in the order of Px49Rules::controls().
    std::array<ValueControl, Px49Rules::numControls> valueControls;

    // Keyboard: fixed-velocity switch with its titles ("Linear" left, "Fixed" right).
    jux::SwitchButton darkModeSwitch { "ORG", false, false };
    juce::Label darkModeTitle, linerTitle;

    // Transport: PLAY, STOP, RECORD.
    std::array<TransportButton, 3> transportButtons;

    // Touch pad and knobs: switch, captions and the four dashed frames.
    jux::SwitchButton TouchPad_Switch { "ORG", false, false };
    juce::Label touchPadModeCaption, pitchModLabel, xyPadLabel, xAxisLabel, yAxisLabel, k1Caption, k2Caption;
    std::array<PictureComponent, 4> touchPadFrames; // X, Y, K1, K2

    // Arpeggiator and clock.
    jux::SwitchButton Arp_Switch { "ORG", false, false };
    juce::Label clockSourceLabel, internalClockLabel, usbClockLabel;
    juce::Label Arp_slider_LSBCCText, Arp_slider_LSBCCText2;
    PictureButton Arp_slider_LSBCCAdd, Arp_slider_LSBCCDel;
    jux::PageComboBox Arp_Order, Arp_Range, Arp_Swing, Arp_Rate;
    juce::Label Arp_OrderText, Arp_RangeText, Arp_SwingText, Arp_RateText;

    // Velocity curve.
    juce::Label velocityCurvePanel, velocityCurveCaption;
    juce::TextButton curveNameButton;

private:
    void buildSectionPictures();
    void buildKeyboardSection();
    void buildTransportSection();
    void buildTouchPadSection();
    void buildArpeggiatorSection();
    void buildVelocityCurveBlock();

    void buildValueControl (ValueControl& c, const juce::String& captionText);
    void buildLabel (juce::Label& label, const juce::String& name, const juce::String& text, juce::Colour textColour,
                     juce::Colour background);
    void buildStepButton (PictureButton& button, const juce::String& name, bool plus);
    void buildSwitch (juce::Button& sw, const juce::String& name);
    void buildPicture (PictureComponent& picture, const juce::String& name, const juce::String& pictureName);
    void buildComboBox (juce::ComboBox& box, const juce::String& name, const juce::StringArray& items,
                        juce::Label& caption, const juce::String& captionName, const juce::String& captionText);
    void listenTo (juce::Component& child);

    void showTransportView (TransportButton& button, bool commandView);
    void showFixedVelocity (bool show);
    void showTouchPadAxes (bool show);
    void applyFonts (float shrink);
    void stepControl (ValueControl& c, Px49Rules::Direction direction, Px49Rules::Source source);
    void setOwnerPictureVisible (const char* name, bool visible);
    void showTempo();
    void storeTempo (int tempo);
    ValueControl* controlForKnob (const juce::Slider*);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PX49_MainControl)
};
