#pragma once

#include "device/records/HALDOR_SettingsRecord.h"
#include "HALDOR_ValueRules.h"
#include "pages/PageFontLookAndFeel.h"
#include "pages/SectionPageParts.h"
#include "pages/WheelGesture.h"
#include "widgets/LookAndFeels.h"
#include "resources/Pictures.h"
#include "widgets/SwitchButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PageHost;

// The Haldor 6 and Haldor 8 editor page: nine sections (keyboard, X-knob, knobs,
// transport buttons, control buttons, pads, the two pedals, the two touch strips)
// on eight framed panels, every value a knob with a value label and "+"/"-"
// buttons, five switches and the velocity-curve picture button. It holds the
// keyboard's 121 settings bytes; MainComponent's device and preset code read and
// write them in place and then call refreshFromRecord().
//
// The record and the controls agree from the moment the page is built: the
// constructor sets every control from the record itself, nothing is posted.
class HALDOR_MainControl : public juce::Component,
                           public juce::Slider::Listener,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public juce::Label::Listener
{
public:
    explicit HALDOR_MainControl (PageHost& owner);
    ~HALDOR_MainControl() override;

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

    // Sets the controls from the record (after a device dump, a preset or an import):
    // the curve picture and its bounds, then the knobs with asynchronous
    // notifications (modes and the knob selector forced) and the scale-mode and pad
    // mode switches with click notifications. The handlers then store the same
    // values back, so a record within the controls' ranges comes out unchanged.
    void refreshFromRecord();

    // Re-texts the captions and value texts and swaps the section and curve pictures
    // to the program's language choice (after the side panel switched it).
    void applyLanguage();

    // The panel drawn selected; none while no section was pressed.
    HaldorRules::Panel selectedPanel() const;

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // Members, in declaration order. The look-and-feels are the main component's, lent to the page.
    CustomFontLookAndFeel& customFontLookAndFeel;
    PageHost* mainComponent; // the window: pages/PageHost.h names all a page may ask of it
    HALDOR_SettingsRecord settingsRecord;
    juce::Label backgroundLabel;
    ORVXSliderLookAndFeel& sliderLookAndFeel;
    ScaleSliderLookAndFeel& valueLabelLookAndFeel;

    PictureComponent keyboardSelectedPicture, keyboardPicture, xKnobSelectedPicture, xKnobPicture,
        knobSelectedPicture, knobPicture, transportSelectedPicture, transportPicture, controlButtonSelectedPicture,
        controlButtonPicture, padSelectedPicture, padPicture, sustainSelectedPicture, sustainPicture,
        touchSelectedPicture, touchPicture;

    juce::OwnedArray<juce::Slider> keyboardSliders;
    juce::OwnedArray<juce::Label> keyboardValueLabels, keyboardTextLabels;
    juce::OwnedArray<PictureButton> keyboardPlusButtons, keyboardMinusButtons;
    juce::Label scaleModeCaption, scaleModeLearnCaption, scaleModeEasyCaption;
    jux::SwitchButton scaleModeSwitch { "HALDOR", false, true };
    PictureButton curvePictureButton;
    juce::Label velocityCurveCaption;

    juce::OwnedArray<juce::Slider> xKnobSliders;
    juce::OwnedArray<juce::Label> xKnobValueLabels, xKnobTextLabels;
    juce::OwnedArray<PictureButton> xKnobPlusButtons, xKnobMinusButtons;

    juce::OwnedArray<juce::Slider> knobSliders;
    juce::OwnedArray<juce::Label> knobValueLabels, knobTextLabels;
    juce::OwnedArray<PictureButton> knobPlusButtons, knobMinusButtons;

    juce::OwnedArray<juce::Slider> transportSliders;
    juce::OwnedArray<juce::Label> transportValueLabels, transportTextLabels;
    juce::OwnedArray<PictureButton> transportPlusButtons, transportMinusButtons;
    juce::Label transportTypeCaption, transportToggleCaption, transportGateCaption;
    jux::SwitchButton transportTypeSwitch { "HALDOR", false, true };

    juce::OwnedArray<juce::Slider> controlButtonSliders;
    juce::OwnedArray<juce::Label> controlButtonValueLabels, controlButtonTextLabels;
    juce::OwnedArray<PictureButton> controlButtonPlusButtons, controlButtonMinusButtons;
    juce::Label controlButtonTypeCaption, controlButtonToggleCaption, controlButtonGateCaption;
    jux::SwitchButton controlButtonTypeSwitch { "HALDOR", false, true };

    juce::Label padModeCaption, padNoteCaption, padCCCaption;
    jux::SwitchButton padModeSwitch { "HALDOR", false, true };
    juce::OwnedArray<juce::Slider> padSliders;
    juce::OwnedArray<juce::Label> padValueLabels, padTextLabels;
    juce::OwnedArray<PictureButton> padPlusButtons, padMinusButtons;
    juce::Label padTypeCaption, padToggleCaption, padGateCaption;
    jux::SwitchButton padTypeSwitch { "HALDOR", false, true };

    PictureComponent sustainFrame;
    juce::Label sustainCaption;
    PictureComponent expressionFrame;
    juce::Label expressionCaption;
    juce::OwnedArray<juce::Slider> sustainSliders;
    juce::OwnedArray<juce::Label> sustainValueLabels, sustainTextLabels;
    juce::OwnedArray<PictureButton> sustainPlusButtons, sustainMinusButtons;
    juce::OwnedArray<juce::Slider> expressionSliders;
    juce::OwnedArray<juce::Label> expressionValueLabels, expressionTextLabels;
    juce::OwnedArray<PictureButton> expressionPlusButtons, expressionMinusButtons;

    PictureComponent pitchFrame;
    juce::Label pitchCaption;
    PictureComponent modulationFrame;
    juce::Label modulationCaption;
    juce::OwnedArray<juce::Slider> touchSliders;
    juce::OwnedArray<juce::Label> touchValueLabels, touchTextLabels;
    juce::OwnedArray<PictureButton> touchPlusButtons, touchMinusButtons;

    juce::StringArray wheelScrollNames;
    WheelGesture wheelGesture;
    juce::Point<int> lastMouseDownPosition;

private:
    using Section = HaldorRules::Section;

    // The five parallel arrays of a section; element i of each forms item i.
    struct Group
    {
        Section section;
        juce::OwnedArray<juce::Slider>& sliders;
        juce::OwnedArray<juce::Label>& valueLabels;
        juce::OwnedArray<juce::Label>& textLabels;
        juce::OwnedArray<PictureButton>& plusButtons;
        juce::OwnedArray<PictureButton>& minusButtons;
    };

    struct PicturePair
    {
        HaldorRules::Panel panel;
        PictureComponent& selected;
        PictureComponent& unselected;
        const char* pictureName; // without the "_on"/"_off" and "_cn" endings
    };

    // Construction.
    void makeCaptionLabel (juce::Label& label, const juce::String& text, const juce::String& name);
    void buildGroup (const Group& group, std::initializer_list<const char*> firstTexts,
                     std::initializer_list<const char*> captions);
    void buildSwitch (juce::Button& sw, const juce::String& name);
    void buildFrame (PictureComponent& frame, const juce::String& name);
    void buildKeyboardSection();
    void buildSections();
    void setSectionImages (bool chinese);
    void setSelectedSectionImages (bool chinese);
    void setCurvePicture (int curveByte, bool chinese);
    void placeCurveButtonForLanguage (bool chinese);

    // The record shown at once, without notifications (the constructor).
    void showRecordNow();

    // Slider handling.
    const Group* groupOf (const juce::Slider*, int& item) const;
    const Group& groupFor (Section section) const;
    HaldorRules::ItemContext itemContext() const;
    void storeAndShow (const Group& group, int item, int v);
    void writeValueLabel (const Group& group, int item, int v);
    void loadSelectedItem (Section section, juce::NotificationType notification);
    void setKnob (juce::Slider& slider, int value, juce::NotificationType notification);
    void showXKnobMode();
    void showTransportMode();
    void showControlButtonMode();
    void showPadView();
    void step (juce::Slider& slider, juce::Label& valueLabel, HaldorRules::Move move);

    bool isChineseChoice() const;

    std::vector<Group> groups;
    std::vector<PicturePair> picturePairs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HALDOR_MainControl)
};
