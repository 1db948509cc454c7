#pragma once

#include "device/records/PX25_SettingsRecord.h"
#include "PX25_ValueRules.h"
#include "resources/Pictures.h"
#include "widgets/LookAndFeels.h"
#include "widgets/RotaryKnob.h"
#include "widgets/SwitchButton.h"
#include "pages/PageFontLookAndFeel.h"
#include "pages/WheelGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

class PageHost;

// The Plexa 25 keyboard's editor page: eight framed sections (keyboard, control knobs,
// pads, transport, touch strips, arpeggiator, CV outputs, controller settings) with a
// dial control for every value, the switches and the velocity-curve button. It holds
// the keyboard's 145 settings bytes; MainComponent's device, preset and velocity-curve
// code read and write them in place and then call refreshFromRecord().
//
// The record and the controls agree from the moment the page is built: the constructor
// sets every control and the record itself, nothing is posted. Loading a pad into the
// shared pad controls writes nothing and posts nothing.
class PX25_MainControl : public juce::Component,
                         public juce::Slider::Listener,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public juce::Label::Listener
{
public:
    explicit PX25_MainControl (PageHost& owner);
    ~PX25_MainControl() override;

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override {}
    void labelTextChanged (juce::Label*) override {}

    // Every section shows its unselected frame (MainComponent then selects one).
    void deselectAllSections();
    // The section whose selected frame shows (none when every frame is unselected).
    PX25Rules::Section selectedSection() const;
    // Selects a section as a click on it does.
    void selectSection (PX25Rules::Section section);

    // Sets every control from the record (after a device dump or a preset): the dials
    // with asynchronous notifications, the switches by the posted-click rule, the pad
    // bank switch back to pads 1 to 8 through a posted click (which reloads the pad
    // controls), the velocity-curve button's text from byte 0. The callbacks store the
    // same values back, so a record within its ranges comes out unchanged.
    void refreshFromRecord();

    // Sets the page's texts and section frames again for the language now chosen.
    void applyLanguage();
    // Sets the auto-shutdown control from byte 120 (the keyboard's block 01 holds it alone).
    void refreshAutoShutdown();

    // The value texts and the steppers.
    void updateValueText (juce::Slider& slider, juce::Label& label);
    void updateOptionText (juce::Slider& slider, juce::Label& label);
    void incrementValue (juce::Slider& slider, juce::Label& label);
    void decrementValue (juce::Slider& slider, juce::Label& label);
    void incrementOption (juce::Slider& slider, juce::Label& label);
    void decrementOption (juce::Slider& slider, juce::Label& label);
    void changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& slider, juce::Label& label);
    void changeOptionByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& slider, juce::Label& label);
    void changeValueByDrag (const juce::MouseEvent& e, juce::Slider& slider, juce::Label& label);
    void changeOptionByDrag (const juce::MouseEvent& e, juce::Slider& slider, juce::Label& label);

    // The transport button k (0 Play, 1 Stop, 2 Record) in its CC form or its MMC form.
    void showTransportSettings (int k);
    void hideTransportSettings (int k);

    void setLargeFonts();
    void setCompactFonts();

    // The pad the pad section shows (0..15), or -1.
    int padIndex() const;
    bool padCcView() const { return padModeSwitch.getToggleState(); }
    // The pads' MODE chosen from outside (a built-in preset): the switch, the pad captions
    // and the pad shown follow at once; the mode is not kept in the record, so nothing is
    // stored. A switch already in that state is left alone.
    void choosePadMode (bool ccView);

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // One value: a dial, its value label over the dial's centre, a caption, the range-end
    // labels (where the value has them) and the "+" and "-" buttons. The caption and the
    // range-end labels are made only for a value that shows them.
    struct ValueControl
    {
        RotaryKnob slider;
        juce::Label label;
        std::optional<juce::Label> caption, minLabel, maxLabel;
        PictureButton addButton, delButton;
        const PX25Rules::ControlInfo* info = nullptr;
        bool hasRangeLabels = false, hasCaption = true;
        juce::String captionKey;   // the English text of the caption, set again on a language switch
    };

    // Members, in declaration order.
    CustomFontLookAndFeel& customFontLookAndFeel;
    PageHost* owner; // the window: pages/PageHost.h names all a page may ask of it

    PictureComponent arpOnPicture, arpOffPicture, controllerOnPicture, controllerOffPicture, cvOnPicture, cvOffPicture,
        keyOnPicture, keyOffPicture, knobOnPicture, knobOffPicture, padOnPicture, padOffPicture, touchOnPicture,
        touchOffPicture, transportOnPicture, transportOffPicture;

    // The look-and-feels the page borrows from the main component, which outlives the page.
    ScaleSliderLookAndFeel& scaleSliderLookAndFeel;
    ChannelSliderLookAndFeel& channelSliderLookAndFeel;
    NumberSliderLookAndFeel& numberSliderLookAndFeel;
    PadSliderLookAndFeel& padSliderLookAndFeel;
    LumoSliderLookAndFeel& lumoSliderLookAndFeel;
    OrderSliderLookAndFeel& orderSliderLookAndFeel;
    RangeSliderLookAndFeel& rangeSliderLookAndFeel;
    RateSliderLookAndFeel& rateSliderLookAndFeel;
    ModSliderLookAndFeel& modSliderLookAndFeel;
    NoteSliderLookAndFeel& noteSliderLookAndFeel;
    OVSliderLookAndFeel& ovSliderLookAndFeel;

    // Velocity-curve row of the keyboard section.
    juce::TextButton curveNameButton;
    juce::Label velocityCurveBackLabel, velocityCurveLabel;

    // Every value control, indexed by PX25Rules::Control.
    std::array<ValueControl, PX25Rules::numControls> values;
    ValueControl& value (int control) { return values[(size_t) control]; }

    // Knob section.
    std::array<PictureComponent, 4> knobFrames;
    std::array<juce::Label, 4> knobTitleLabels;

    // Pad section: index 0 the MODE switch's labels, 1 the bank switch's, 2 the third switch's.
    jux::SwitchButton padBankSwitch { "ORG", false, false };
    jux::SwitchButton padModeSwitch { "ORG", false, false };
    jux::SwitchButton padAftertouchSwitch { "ORG", false, false };
    std::array<juce::Label, 3> padSwitchCaptions, padSwitchLeftTexts, padSwitchRightTexts;

    // Transport section: 0 Play, 1 Stop, 2 Record.
    std::array<PictureComponent, 3> transportPanelImages, transportIconImages;
    std::array<juce::Label, 3> transportTitleLabels;
    jux::SwitchButton playModeSwitch { "ORG", false, false }, stopModeSwitch { "ORG", false, false },
        recordModeSwitch { "ORG", false, false };
    jux::SwitchButton playTypeSwitch { "ORG", false, false }, stopTypeSwitch { "ORG", false, false },
        recordTypeSwitch { "ORG", false, false };
    std::array<juce::Label, 3> transportModeCaptions, transportMmcLabels, transportCcLabels;
    std::array<juce::Label, 3> transportTypeCaptions, transportGateLabels, transportToggleLabels;
    jux::SwitchButton& modeSwitch (int k);
    jux::SwitchButton& typeSwitch (int k);

    // Touch-strip section: 0 MOD, 1 PITCH.
    PictureComponent modStripPanelImage, pitchStripPanelImage;
    juce::Label touchModeCaption;
    jux::SwitchButton touchModeSwitch { "ORG", false, true };
    juce::Label touchPitchBendLabel, touchCcLabel;
    std::array<juce::Label, 2> touchStripCaptions;

    // CV output section.
    std::array<PictureComponent, 3> cvGroupPictures;
    PictureComponent cvNoteBackPicture;
    std::array<juce::Label, 3> cvOutputLabels;
    juce::Label retriggerCaption;
    jux::SwitchButton retriggerSwitch { "ORG", false, true };
    juce::Label retriggerOnLabel, retriggerOffLabel;

    // Controller section (the clock-source switch stands in the arpeggiator frame).
    jux::SwitchButton clockSourceSwitch { "ORG", false, true };
    jux::SwitchButton midiThruSwitch { "ORG", false, false };
    std::array<juce::Label, 2> controllerSwitchCaptions, controllerSwitchFirstTexts, controllerSwitchSecondTexts;

    PX25_SettingsRecord settingsRecord;
    int lastDragY = 0, scrollY = 0;
    WheelGesture wheelGesture;

    juce::Label spacerLabel1, spacerLabel2, spacerLabel3, spacerLabel4;

private:
    void buildSectionPictures();
    void buildValueControl (int control, juce::LookAndFeel& look, const juce::String& caption,
                            const juce::String& minText, const juce::String& maxText);
    void buildPicture (PictureComponent& picture, const juce::String& pictureName, const juce::String& name);
    void buildText (juce::Label& label, const juce::String& name, const juce::String& text, float height, float kerning,
                    bool regular, juce::Colour colour, bool blackBackground,
                    juce::Justification justification = juce::Justification::centred);
    void buildSwitch (juce::Button& sw, const juce::String& name);
    // A text font of the page, made once and shared by every label that uses it (a font
    // is a shared value).
    const juce::Font& sharedFont (float height, float kerning, bool regular, bool bold);
    std::map<std::tuple<float, float, bool, bool>, juce::Font> fonts;
    void buildSwitchTexts (juce::Label& caption, juce::Label& first, juce::Label& second, const juce::String& name,
                           const juce::String& captionText, const juce::String& firstText,
                           const juce::String& secondText, bool besideSwitch);
    void buildKeyboardSection();
    void buildKnobSection();
    void buildPadSection();
    void buildTransportSection();
    void buildTouchSection();
    void buildArpSection();
    void buildCvSection();
    void buildControllerSection();
    void buildFrameTail();
    void settleStartState();

    ValueControl* controlForSlider (const juce::Slider*);
    ValueControl* controlForLabel (const juce::Label&);
    // A value's components that it has, in building order.
    static std::vector<juce::Component*> partsOf (ValueControl&);
    void setValueLabel (ValueControl& c, int v);
    void step (juce::Slider& slider, juce::Label& label, PX25Rules::Family family, PX25Rules::Direction direction);
    void storeValue (ValueControl& c, int v);
    void showPadView (bool ccView);
    void loadPad();
    void limitZeroVoltOctave();
    void setTouchPitchRowsVisible (bool visible);
    void setOwnerHighlights (PX25Rules::Section section);
    void applyFonts (float shrink);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PX25_MainControl)
};
