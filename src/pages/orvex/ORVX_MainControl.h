#pragma once

#include "device/records/ORVX_SettingsRecord.h"
#include "ORVX_StepRules.h"
#include "ORVX_ValueRules.h"
#include "pages/PageFontLookAndFeel.h"
#include "pages/SectionPageParts.h"
#include "resources/Pictures.h"
#include "widgets/LookAndFeels.h"
#include "widgets/PageComboBox.h"
#include "widgets/SwitchButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PageHost;

// The Orvex 4/6/8/8H editor page, one tall form in the main window's scrolling view:
// the scene selector (five read-only and five editable scenes), sixteen sections of
// value rows (a knob, its value label, its name and "+"/"-" buttons), their switches
// and mode buttons, fourteen framed section pictures, thirteen tabs and two covers.
// It holds the keyboard's 1080 settings bytes with the backup a read-only scene
// needs; MainComponent's device and preset code read and write them in place and
// then call refreshFromRecord().
//
// The record and the controls agree from the moment the page is built: the
// constructor selects the first scene and lets every row store its first value at
// once, nothing is left posted.
class ORVX_MainControl : public juce::Component,
                         public juce::Slider::Listener,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public juce::Label::Listener
{
public:
    explicit ORVX_MainControl (PageHost& owner);
    ~ORVX_MainControl() override;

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
    void labelTextChanged (juce::Label*) override {}

    // Shows the record's shared settings on the controls and selects its scene again,
    // which loads the scene's items (after a device dump, a preset or an import).
    // Values the controls cannot hold are limited once, here, and the record takes
    // the limited value.
    void refreshFromRecord();

    // Shows one section: its selected picture, its tab lit and the main window's
    // highlight pictures of its row (see OrvexRules::lightsOfRow).
    void selectSection (juce::ImageComponent* selectedPicture, juce::ImageComponent* normalPicture, int index);

    // Hides every Orvex highlight picture of the main window.
    void hideSectionPanels();

    // One step of a row (the "+"/"-" buttons), within the row's range as the page's modes
    // set it now and within its slider's range, never wrapping; the drag on a value label
    // steps at most once per event (see OrvexSteps).
    void incrementValue (juce::Slider& slider, juce::Label& valueLabel);
    void decrementValue (juce::Slider& slider, juce::Label& valueLabel);
    void changeValueByDrag (juce::Slider& slider, juce::Label& valueLabel, const juce::MouseEvent& e);

    // Gives every fixed text, section picture and word-showing value label the program's
    // current language again (the language switch calls it after the table changed).
    void applyLanguage();

    // The section drawn selected; none (-1) while no section was chosen.
    int selectedPictureSection() const;

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // Members, in declaration order. The look-and-feels are the main component's, lent to the page.
    CustomFontLookAndFeel& customFontLookAndFeel;
    PageHost* owner; // the window: pages/PageHost.h names all a page may ask of it
    ORVX_SettingsRecord settingsRecord;
    ComboboxLookAndFeel& sceneSelectorLookAndFeel;
    ORVXSliderLookAndFeel& sliderLookAndFeel;
    ScaleSliderLookAndFeel& valueLabelLookAndFeel;

    // 14 pairs: selected picture 2i, normal picture 2i + 1, in OrvexRules::PictureSection order.
    std::array<PictureComponent, 28> sectionPictures;
    PictureComponent pagePicture;
    juce::Label pageBackgroundLabel;
    jux::PageComboBox sceneSelector;
    juce::Label sceneCaptionLabel;
    juce::Label readOnlyOverlay;
    juce::Label arpeggiatorCover;

    using Sliders = juce::OwnedArray<juce::Slider>;
    using Labels = juce::OwnedArray<juce::Label>;
    using Steppers = juce::OwnedArray<PictureButton>;

    Sliders xknobSliders;
    Labels xknobValueLabels, xknobTextLabels;
    Steppers xknobPlusButtons, xknobMinusButtons;

    Sliders transportSliders;
    Labels transportValueLabels, transportTextLabels;
    Steppers transportPlusButtons, transportMinusButtons;
    juce::Label transportTypeCaption, transportToggleCaption, transportGateCaption;
    jux::SwitchButton transportTypeSwitch { "ORVX", false, true };

    Sliders afterTouchSliders;
    Labels afterTouchValueLabels, afterTouchTextLabels;
    Steppers afterTouchPlusButtons, afterTouchMinusButtons;

    Sliders knobSliders;
    Labels knobValueLabels, knobTextLabels;
    Steppers knobPlusButtons, knobMinusButtons;

    juce::TextButton buttonModeOffButton, buttonModeOnButton;
    Sliders buttonSliders;
    Labels buttonValueLabels, buttonTextLabels;
    Steppers buttonPlusButtons, buttonMinusButtons;
    juce::Label buttonTypeCaption, buttonToggleCaption, buttonGateCaption;
    jux::SwitchButton buttonTypeSwitch { "ORVX", false, true };

    Sliders faderSliders;
    Labels faderValueLabels, faderTextLabels;
    Steppers faderPlusButtons, faderMinusButtons;

    Sliders modulationSliders;
    Labels modulationValueLabels, modulationTextLabels;
    Steppers modulationPlusButtons, modulationMinusButtons;

    std::array<int, 2> xbandValueRange { 0, 128 };
    Sliders xbandSliders;
    Labels xbandValueLabels, xbandTextLabels;
    Steppers xbandPlusButtons, xbandMinusButtons;

    Sliders keyboardSliders;
    Labels keyboardValueLabels, keyboardTextLabels;
    Steppers keyboardPlusButtons, keyboardMinusButtons;
    juce::Label keyboardScaleModeCaption, keyboardLearnCaption, keyboardEasyCaption;
    jux::SwitchButton keyboardScaleModeSwitch { "ORVX", false, true };
    juce::Label keyboardAftertouchCaption, keyboardOnCaption, keyboardOffCaption;
    jux::SwitchButton keyboardAftertouchSwitch { "ORVX", false, true };
    PictureButton curveButton;
    juce::Label curveCaption;

    Sliders globalSliders;
    Labels globalValueLabels, globalTextLabels;
    Steppers globalPlusButtons, globalMinusButtons;

    juce::TextButton padModeOffButton, padModeOnButton;
    juce::Label padBankCaption, padBank9to16Caption, padBank1to8Caption;
    jux::SwitchButton padBankSwitch { "ORVX", false, true };
    Sliders padSliders;
    Labels padValueLabels, padTextLabels;
    Steppers padPlusButtons, padMinusButtons;
    juce::Label padTypeCaption, padToggleCaption, padGateCaption;
    jux::SwitchButton padTypeSwitch { "ORVX", false, true };

    // Per pedal (ASSIGN, PROG SWITCH, SUSTAIN): frame, caption, the mode captions and switch.
    struct PedalGroup
    {
        PictureComponent frame;
        juce::Label caption, modeCaption, programCaption, ccCaption;
        jux::SwitchButton modeSwitch { "ORVX", false, true };
        juce::Label typeCaption, switchCaption, linearCaption;
        jux::SwitchButton typeSwitch { "ORVX", false, true };
    };
    std::array<PedalGroup, 3> pedals;
    Sliders pedalsSliders;
    Labels pedalsValueLabels, pedalsTextLabels;
    Steppers pedalsPlusButtons, pedalsMinusButtons;

    PictureComponent splitLeftPartFrame;
    juce::Label splitLeftPartCaption;
    Sliders splitLeftPartSliders;
    Labels splitLeftPartValueLabels, splitLeftPartTextLabels;
    Steppers splitLeftPartPlusButtons, splitLeftPartMinusButtons;
    PictureComponent splitRightPartFrame;
    juce::Label splitRightPartCaption;
    Sliders splitRightPartSliders;
    Labels splitRightPartValueLabels, splitRightPartTextLabels;
    Steppers splitRightPartPlusButtons, splitRightPartMinusButtons;
    PictureComponent splitControlAssignFrame;
    juce::Label splitControlAssignCaption;
    Sliders splitControlAssignSliders;
    Labels splitControlAssignValueLabels, splitControlAssignTextLabels;
    Steppers splitControlAssignPlusButtons, splitControlAssignMinusButtons;

    Sliders arpeggiatorSliders;
    Labels arpeggiatorValueLabels, arpeggiatorTextLabels;
    Steppers arpeggiatorPlusButtons, arpeggiatorMinusButtons;

    Labels sectionTabLabels;

    // The y of the last press (the drag steps from there).
    int lastDragY = 0;

    // The sixteen value sections, in building order.
    enum class Section
    {
        xknob, transport, afterTouch, knob, button, fader, global, keyboard, modulation, xband, pad, pedals,
        splitLeftPart, splitRightPart, splitControlAssign, arpeggiator
    };

    // The five parallel arrays of a section; element i of each forms row i.
    struct Rows
    {
        Section section;
        const char* name; // "Orvx_Knob"
        Sliders& sliders;
        Labels& valueLabels;
        Labels& textLabels;
        Steppers& plusButtons;
        Steppers& minusButtons;
    };
    const Rows& rowsOf (Section section) const { return sections[(size_t) section]; }

private:
    // Construction.
    void makeCaptionLabel (juce::Label& label, const juce::String& text, const juce::String& name);
    void buildRows (const Rows& rows, std::initializer_list<std::pair<double, double>> ranges,
                    std::initializer_list<const char*> firstTexts, std::initializer_list<const char*> names,
                    std::initializer_list<int> hidden, std::initializer_list<int> swatches);
    void buildSwitch (juce::Button& sw, const juce::String& name);
    void buildModeButton (juce::TextButton& b, int radioGroup, const char* text, const juce::String& name, bool on);
    void buildFrame (PictureComponent& frame, const juce::String& name);
    void buildPicturesAndScene();
    void buildSections();
    void buildTabsAndCovers();
    void setSectionImages (bool chinese);
    void setCurvePicture (int curveByte);
    void settleFirstState();

    // Handlers.
    const Rows* rowsOfSlider (const juce::Slider*, int& row) const;
    int sceneId() const;
    uint8_t* sceneField (OrvexRules::Field field, int item);
    int signedByte (size_t index) const;
    void setRowValue (juce::Slider& slider, double value);
    void setValueText (const Rows& rows, int row, int v);
    void selectorChanged (const Rows& rows, int row, int v);
    void loadButtonItem (int item);
    void loadPadItem (int pad);
    void scenePartChanged (const Rows& rows, int row, int v);
    void sharedPartChanged (const Rows& rows, int row, int v);
    void applyButtonMode (bool voice);
    void applyPadMode (bool ccMode);
    void applyPedalMode (int k);
    void loadReadOnlyScene (int kind);
    void showRow (const Rows& rows, int row, bool visible);
    void placeButtonRows (bool voice);
    bool isChineseChoice() const;
    OrvexSteps::Conditions stepConditions() const;
    void stepValue (juce::Slider& slider, const juce::Label& valueLabel, bool up);
    bool buttonVoiceMode() const { return buttonModeOnButton.getToggleState(); }
    bool padCcMode() const { return padModeOnButton.getToggleState(); }
    int buttonItem() const;
    int padItemOfMode() const;

    std::vector<Rows> sections;

    // Slider values set by the handlers: at once while the page is being built,
    // asynchronously afterwards (as a user's change arrives).
    juce::NotificationType valueNotification = juce::sendNotificationSync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ORVX_MainControl)
};
