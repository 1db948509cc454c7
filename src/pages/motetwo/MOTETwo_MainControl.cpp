/*
 * Builds and runs one settings page with keyboard, joystick, knob, pad and transport sections.
 * Each editable value is a ValueControl: a knob, a value label, a caption, optional range labels
 * and plus/minus buttons, listed in valueControls and tied to a MoteTwoRules info record that
 * gives its kind and the names of its parts. Clicks, drags, wheel notches and knob notifications
 * go through step and sliderValueChanged, which write into settingsRecord through MoteTwoRules and
 * refresh the label texts; refreshFromRecord goes the other way, from the record to the widgets. A
 * press on any named child selects that child's section by swapping on/off frame pictures and the
 * owner's highlight picture, and resized places every part in proportions of the page.
 */
#include "MOTETwo_MainControl.h"

#include "device/SysExMessages.h"
#include "pages/PageHost.h"
#include "pages/PageRefreshRules.h"
#include "pages/NoteNames.h"
#include "resources/Language.h"
#include "resources/Pictures.h"
#include "pages/SectionPageParts.h"
#include "widgets/ComponentColours.h"
#include "widgets/ToldAtOnce.h"

using MoteRules::Direction;
using MoteTwoRules::Kind;
using MoteTwoRules::Section;

// The pad banks, as the switch beside the pads names them.
const char* const bankTexts[] = { "bank A", "bank B", "bank C", "bank D" };

namespace
{
// Caption grey colours the velocity-curve panel text, switch grey colours the labels beside
// switches, and value red colours every value text and the curve name.
const juce::Colour captionGrey { 0xff858585 };
const juce::Colour switchGrey { 0xff999999 };
const juce::Colour valueRed { 0xffee5712 };

// Looks up the rules' control record for a knob name. An unknown name trips the assertion in debug
// builds and otherwise falls back to the first entry of controls(), so every info pointer set from
// it is non-null.
const MoteTwoRules::ControlInfo& info (const char* knobName)
{
    auto* c = MoteTwoRules::controlForKnobName (knobName);
    jassert (c != nullptr);
    return c != nullptr ? *c : MoteTwoRules::controls()[0];
}

// Caption font with the "Regular" typeface style and the given extra kerning; applyFonts reuses it
// with reduced heights.
juce::Font captionFont (float height, float kerning)
{
    return juce::Font (height, juce::Font::plain).withTypefaceStyle ("Regular").withExtraKerningFactor (kerning);
}

// Value label names for which updateSelectorText writes a translated command name instead of a
// number.
const char* const commandValueLabels[] = { "Transport_slider_Scalefont", "Transport_slider__StopScalefont",
                                           "Transport_slider__RecordScalefont" };
} // namespace

// Each look-and-feel member is built from one of the owner's page skins. The owner is kept as a
// pointer, and the later calls through it first check it for null.
MOTETwo_MainControl::MOTETwo_MainControl (PageHost& ownerComponent)
    : customFontLookAndFeel (ownerComponent.skinsForPages().font),
      owner (&ownerComponent),
      channelSliderLookAndFeel (ownerComponent.skinsForPages().channelRedOrange),
      scaleSliderLookAndFeel (ownerComponent.skinsForPages().scale),
      numberSliderLookAndFeel (ownerComponent.skinsForPages().numberRedOrange),
      lumoSliderLookAndFeel (ownerComponent.skinsForPages().lumoRedOrange),
      rangeSliderLookAndFeel (ownerComponent.skinsForPages().rangeRedOrange),
      orderSliderLookAndFeel (ownerComponent.skinsForPages().orderRedOrange)
{
    // The page's own children draw with the embedded typeface; the program's
    // default look-and-feel stays the program's.
    setLookAndFeel (&customFontLookAndFeel);

    // The record is filled before any widget exists, because sliderValueChanged writes into it and
    // applyLanguage, at the end of this constructor, reads it.
    settingsRecord = MoteTwoRules::initialRecord();

    // Children added later are drawn in front of earlier ones, so the section frames come first
    // and stay behind every control built after them.
    buildSectionPictures();
    buildKeyboardSection();
    buildJoystickSection();
    buildKnobSection();
    buildPadSection();
    buildTransportSection();

    // The page opens as it settles after a fresh start: every knob at 1, pad 1 of
    // bank A in the note view, each transport button in its command view, the
    // transport section framed.
    for (auto* c : valueControls)
        c->value.setText (textFor (*c, (int) c->knob.getValue()), juce::dontSendNotification);
    // The loop above gave the pad selector the text textFor makes for 1; the selector shows its
    // pad label instead, so this line must follow the loop.
    padSelector.value.setText ("PAD1", juce::dontSendNotification);
    // The mode switch starts untoggled, so the page opens in the note view, with the pad type
    // switch, its TYPE caption and the Gate/Toggle row hidden.
    showPadView (false);
    for (int button = 0; button < 3; ++button)
    {
        // The switch is set without a notification, so buttonClicked does not run and the
        // transport mode bytes stay as initialRecord has them; showTransportView then shows the
        // command view directly.
        transport[(size_t) button].modeSwitch.setToggleState (true, juce::dontSendNotification);
        showTransportView (button, true);
    }
    // Only the frame pictures are swapped here; unlike selectSection, this sets no highlight
    // picture on the owner.
    moteTwo_transport_bg_on.setVisible (true);
    moteTwo_transport_bg_off.setVisible (false);

    // The texts in the program's language.
    applyLanguage();
}

// Every child given one of this page's look-and-feel members is reset to none before those members
// are destroyed, since JUCE components must not keep pointing at a deleted LookAndFeel.
MOTETwo_MainControl::~MOTETwo_MainControl()
{
    for (auto* c : valueControls)
    {
        c->knob.setLookAndFeel (nullptr);
        c->value.setLookAndFeel (nullptr);
    }
    for (auto& b : bankButtons)
        b.setLookAndFeel (nullptr);
    curveNameButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
// Construction

void MOTETwo_MainControl::listenTo (juce::Component& child)
{
    // The page listens to the child rather than to nested children, so mouseDown, mouseDrag and
    // mouseWheelMove arrive here with eventComponent set to that child, and its name decides what
    // the event does.
    child.addMouseListener (this, false);
}

void MOTETwo_MainControl::buildSectionPictures()
{
    // With Chinese chosen, each frame picture name gets a "_cn" suffix, e.g.
    // "motetwo_keyboard_frame_on" becomes "motetwo_keyboard_frame_on_cn".
    const bool chinese = Language::isChinese();
    auto picture = [chinese] (const juce::String& name) { return chinese ? name + "_cn" : name; };

    // An entry with a null picture is one of the three transport line pictures; they all share the
    // plain "motetwo_transport_line" picture, which has no language variant.
    struct Entry { PictureComponent& component; const char* name; const char* picture; bool on; };
    const Entry entries[] = {
        { moteTwo_keyboard_bg_on, "moteTwo_keyboard_bg_on", "motetwo_keyboard_frame_on", true },
        { moteTwo_keyboard_bg_off, "moteTwo_keyboard_bg_off", "motetwo_keyboard_frame_off", false },
        { moteTwo_KnobOn, "moteTwo_KnobOn", "motetwo_knobs_frame_on", true },
        { moteTwo_KnobOff, "moteTwo_KnobOff", "motetwo_knobs_frame_off", false },
        { moteTwo_joyStick_bg_on, "moteTwo_joyStick_bg_on", "motetwo_joystick_frame_on", true },
        { moteTwo_joyStick_bg_off, "moteTwo_joyStick_bg_off", "motetwo_joystick_frame_off", false },
        { moteTwo_PadsOn, "moteTwo_PadsOn", "motetwo_pads_frame_on", true },
        { moteTwo_PadsOff, "moteTwo_PadsOff", "motetwo_pads_frame_off", false },
        { moteTwo_transport_play_line, "moteTwo_transport_play_line", nullptr, false },
        { moteTwo_transport_stop_line, "moteTwo_transport_stop_line", nullptr, false },
        { moteTwo_transport_record_line, "moteTwo_transport_record_line", nullptr, false },
        { moteTwo_transport_bg_on, "moteTwo_transport_bg_on", "motetwo_transport_frame_on", true },
        { moteTwo_transport_bg_off, "moteTwo_transport_bg_off", "motetwo_transport_frame_off", false },
    };
    for (auto& e : entries)
    {
        // A null picture name falls back to the shared transport line picture.
        e.component.setPicture (e.picture != nullptr ? picture (e.picture) : juce::String ("motetwo_transport_line"));
        e.component.setImagePlacement (juce::RectanglePlacement::stretchToFit);
        addAndMakeVisible (e.component);
        // The "on" frame of each pair starts hidden, so at first only the "off" frame of every
        // section shows; the constructor later shows the transport one.
        if (e.on)
            e.component.setVisible (false);
        e.component.setName (e.name);
        listenTo (e.component);
    }
}

void MOTETwo_MainControl::buildKnob (ValueControl& c, juce::LookAndFeel& look)
{
    // The limits give the knob's range, whether it is skewed, and the drag step changeValueByDrag
    // uses for this kind.
    const auto l = MoteTwoRules::limits (c.info->kind);
    addAndMakeVisible (c.knob);
    jux::tellValueAtOnce (c.knob);
    c.knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    c.knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    c.knob.addListener (this);
    c.knob.setEnabled (true);
    // An interval of 1 keeps the knob on whole numbers, which every int cast of getValue on this
    // page relies on.
    c.knob.setRange (l.minimum, l.maximum, 1.0);
    // With a skew midpoint of 10, the value 10 sits at half the rotation, so low values get more
    // travel than high ones.
    if (l.skewed)
        c.knob.setSkewFactorFromMidPoint (10.0);
    // For the command and pad selector kinds, JUCE's drag sensitivity means 35 pixels of drag
    // cover the whole range.
    if (c.info->kind == Kind::command || c.info->kind == Kind::padSelector)
        c.knob.setMouseDragSensitivity (35);
    c.knob.setLookAndFeel (&look);
    // The value is set without a notification, so building the knob stores nothing in the record.
    c.knob.setValue (1.0, juce::dontSendNotification);
    c.knob.setName (c.info->knobName);
    // The page steps the value for a wheel notch over the knob; the knob itself leaves the
    // wheel alone, so one notch is one step.
    c.knob.setScrollWheelEnabled (false);
    listenTo (c.knob);
    // The order of registration is the order in which mouseDrag, mouseWheelMove, buttonClicked and
    // applyFonts walk the controls.
    valueControls.push_back (&c);
}

void MOTETwo_MainControl::buildValueLabel (ValueControl& c, const juce::String& text, float height)
{
    auto& label = c.value;
    // Every value label gets the red text colour and the scale slider look-and-feel; the bold font
    // set next overrides the font addValueText leaves.
    SectionPageParts::addValueText (*this, label, c.info->labelName, text, valueRed, scaleSliderLookAndFeel);
    label.setFont (juce::Font (height, juce::Font::bold));
}

void MOTETwo_MainControl::buildCaption (juce::Label& label, const juce::String& name, const juce::String& text,
                                        float height, float kerning)
{
    SectionPageParts::addCaption (*this, label, name, text);
    label.setFont (captionFont (height, kerning));
}

void MOTETwo_MainControl::buildRangeLabels (ValueControl& c)
{
    const auto l = MoteTwoRules::limits (c.info->kind);
    // The range labels show the kind's minimum and maximum as plain numbers, e.g. "1" and "16" for
    // a range of 1 to 16.
    buildCaption (c.low, c.info->lowName, juce::String (l.minimum), 12.0f, 0.0f);
    buildCaption (c.high, c.info->highName, juce::String (l.maximum), 12.0f, 0.0f);
    // The captions are made with captionFont first; this replaces that font with a plain 12-point
    // one without extra kerning.
    for (auto* label : { &c.low, &c.high })
        label->setFont (juce::Font (12.0f, juce::Font::plain));
}

void MOTETwo_MainControl::buildStepButtons (ValueControl& c)
{
    // Drawn at 96.5 % opacity, fully under the mouse, darkened while pressed.
    for (auto* button : { &c.plus, &c.minus })
    {
        // Each button takes its picture and its name from the control's info, so mouse events on
        // it resolve to the same control as the knob does.
        const bool plus = button == &c.plus;
        addAndMakeVisible (*button);
        button->addListener (this);
        button->setPicture (plus ? "mote_plus" : "mote_minus");
        button->setName (plus ? c.info->plusName : c.info->minusName);
        listenTo (*button);
    }
}

// A caption with switch-grey text and the given justification, used for the texts beside switches
// and for the section sub-captions.
void MOTETwo_MainControl::buildGreyLabel (juce::Label& label, const juce::String& name, const juce::String& text,
                                          float height, float kerning, juce::Justification justification)
{
    buildCaption (label, name, text, height, kerning);
    jux::setColour (label, juce::Label::textColourId, switchGrey);
    label.setJustificationType (justification);
}

void MOTETwo_MainControl::buildSwitch (juce::Button& sw, const juce::String& name)
{
    addAndMakeVisible (sw);
    sw.addListener (this);
    sw.setName (name);
    listenTo (sw);
}

void MOTETwo_MainControl::buildKeyboardSection()
{
    // The panel is a non-editable dark label that forms the background for the curve caption and
    // the curve button; resized gives it exactly their combined height.
    addAndMakeVisible (velocityCurvePanel);
    velocityCurvePanel.setJustificationType (juce::Justification::centred);
    velocityCurvePanel.setEditable (false, false, false);
    jux::setColours (velocityCurvePanel, { { juce::Label::outlineColourId, juce::Colours::transparentBlack },
                                           { juce::Label::backgroundColourId, juce::Colour (0xff292929) },
                                           { juce::Label::textColourId, captionGrey } });
    velocityCurvePanel.setName ("moteTwo_keyboard_VelCur_text");
    listenTo (velocityCurvePanel);

    // The caption, the panel and the button all carry the same name, so a press on any of them
    // selects the same section.
    buildCaption (velocityCurveCaption, "moteTwo_keyboard_VelCur_text", "VELOCITY CURVE", 15.3f, 0.01f);
    addAndMakeVisible (curveNameButton);
    // "Linear" is only the starting text; applyLanguage and refreshFromRecord replace it with the
    // curve the record holds.
    curveNameButton.setButtonText ("Linear");
    curveNameButton.addListener (this);
    jux::setColours (curveNameButton, { { juce::TextButton::buttonColourId, juce::Colours::transparentBlack },
                                        { juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack } });
    // With both edges connected, the look-and-feel draws the button without rounded side corners.
    curveNameButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    jux::setColours (curveNameButton, { { juce::TextButton::textColourOffId, valueRed },
                                        { juce::TextButton::textColourOnId, valueRed } });
    curveNameButton.setLookAndFeel (&lumoSliderLookAndFeel);
    curveNameButton.setName ("moteTwo_keyboard_VelCur_text");
    listenTo (curveNameButton);
    // The info must be set before buildKnob, which reads c.info->kind for the range, skew and drag
    // sensitivity.
    keyboardChannel.info = &info ("moteTwo_keyboard_slider_ch");
    buildKnob (keyboardChannel, channelSliderLookAndFeel);
    buildValueLabel (keyboardChannel, "1", 26.0f);
    buildCaption (keyboardChannel.caption, keyboardChannel.info->captionName, "Channel", 14.5f, 0.02f);
    buildRangeLabels (keyboardChannel);
    buildStepButtons (keyboardChannel);
}

void MOTETwo_MainControl::buildJoystickSection()
{
    for (auto* frame : { &moteTwo_joyStick_Ximg, &moteTwo_joyStick_Yimg })
    {
        frame->setPicture ("motetwo_dashed_frame");
        frame->setImagePlacement (juce::RectanglePlacement::stretchToFit);
        addAndMakeVisible (*frame);
        frame->setName (frame == &moteTwo_joyStick_Ximg ? "moteTwo_joyStick_Ximg" : "moteTwo_joyStick_Yimg");
        listenTo (*frame);
    }
    for (auto* axis : { &moteTwo_joyStick_Mode3, &moteTwo_joyStick_Mode4 })
    {
        const bool x = axis == &moteTwo_joyStick_Mode3;
        buildGreyLabel (*axis, x ? "moteTwo_joyStick_Mode3" : "moteTwo_joyStick_Mode4", x ? "X-axis" : "Y-axis", 14.5f,
                        0.01f, juce::Justification::centred);
        jux::setColours (*axis, { { juce::Label::outlineColourId, juce::Colours::black },
                                  { juce::Label::backgroundColourId, juce::Colours::black } });
    }
    // The number flag picks both the look-and-feel and the caption: CC numbers draw with the
    // number skin, channels with the channel skin.
    struct Unit { ValueControl& control; const char* knob; bool number; };
    const Unit units[] = { { joystickXNumber, "moteTwo_joyStick_Slider_XCC", true },
                           { joystickXChannel, "moteTwo_joyStick_Slider_XCH", false },
                           { joystickYNumber, "moteTwo_joyStick_Slider_YCC", true },
                           { joystickYChannel, "moteTwo_joyStick_Slider_YCH", false } };
    for (auto& u : units)
    {
        u.control.info = &info (u.knob);
        // Both arms are cast to the base LookAndFeel reference so the conditional has one type.
        buildKnob (u.control, u.number ? (juce::LookAndFeel&) numberSliderLookAndFeel
                                       : (juce::LookAndFeel&) channelSliderLookAndFeel);
        buildValueLabel (u.control, "1", 26.0f);
        buildCaption (u.control.caption, u.control.info->captionName, u.number ? "CC Number" : "Channel", 13.0f, 0.02f);
        buildRangeLabels (u.control);
        buildStepButtons (u.control);
    }
}

void MOTETwo_MainControl::buildKnobSection()
{
    // The dashed frames and K captions are added before the eight knob controls, so they lie
    // behind them.
    for (int k = 0; k < 4; ++k)
    {
        auto& panel = knobPanels[(size_t) k];
        panel.setPicture ("motetwo_dashed_frame");
        panel.setImagePlacement (juce::RectanglePlacement::stretchToFit);
        addAndMakeVisible (panel);
        panel.setName ("moteTwo_knobs_K" + juce::String (k + 1) + "Img");
        listenTo (panel);
    }
    for (int k = 0; k < 4; ++k)
    {
        auto& caption = knobCaptions[(size_t) k];
        buildGreyLabel (caption, "moteTwo_knobs_K" + juce::String (k + 1) + "Lab", "K" + juce::String (k + 1), 14.5f,
                        0.01f, juce::Justification::centred);
        jux::setColours (caption, { { juce::Label::outlineColourId, juce::Colours::black },
                                    { juce::Label::backgroundColourId, juce::Colours::black } });
    }
    for (int k = 0; k < 4; ++k)
    {
        const juce::String kn ("K" + juce::String (k + 1));
        for (bool number : { true, false })
        {
            auto& c = number ? knobNumbers[(size_t) k] : knobChannels[(size_t) k];
            // The knob name is composed from the knob number and the kind, e.g. k = 0 with number
            // true gives "moteTwo_knobs_Slider_K1CC".
            c.info = &info (("moteTwo_knobs_Slider_" + kn + (number ? "CC" : "CH")).toRawUTF8());
            buildKnob (c, number ? (juce::LookAndFeel&) numberSliderLookAndFeel
                                 : (juce::LookAndFeel&) channelSliderLookAndFeel);
            buildValueLabel (c, "1", 26.0f);
            buildCaption (c.caption, c.info->captionName, number ? "CC Number" : "Channel", 13.0f, 0.02f);
            buildRangeLabels (c);
            buildStepButtons (c);
        }
    }
}

void MOTETwo_MainControl::buildPadSection()
{
    buildSwitch (moteTwo_PADs_Mode_Switch, "moteTwo_PADs_Mode_Switch");
    buildSwitch (moteTwo_PADs_type_Switch, "moteTwo_PADs_type_Switch");

    // Every pad label is named "moteTwo_pads", so a press on one selects the pad section. The font
    // set here replaces the caption font buildGreyLabel gives, adding extra kerning only when it
    // is positive.
    auto padLabel = [this] (juce::OwnedArray<juce::Label>& list, const char* text, float kerning,
                            juce::Justification justification)
    {
        auto* label = list.add (new juce::Label());
        buildGreyLabel (*label, "moteTwo_pads", text, 14.4f, kerning, justification);
        label->setFont (kerning > 0.0f ? juce::Font (14.4f, juce::Font::plain).withExtraKerningFactor (kerning)
                                       : juce::Font (14.4f, juce::Font::plain));
        jux::setColours (*label, { { juce::Label::outlineColourId, juce::Colours::black },
                                   { juce::Label::backgroundColourId, juce::Colours::black } });
    };
    // Index 0 of each list is the row beside the mode switch (Note/CC), and index 1 the row beside
    // the type switch (Gate/Toggle); showPadView hides index 1.
    padLabel (padLeftLabels, "Note", 0.0f, juce::Justification::right);
    padLabel (padLeftLabels, "Gate", 0.0f, juce::Justification::right);
    padLabel (padRightLabels, "CC", 0.04f, juce::Justification::left);
    padLabel (padRightLabels, "Toggle", 0.04f, juce::Justification::left);

    moteTwo_pads_bank_bg.setPicture ("motetwo_bank_frame");
    moteTwo_pads_bank_bg.setImagePlacement (juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible (moteTwo_pads_bank_bg);
    moteTwo_pads_bank_bg.setName ("moteTwo_pads_bank_bg");
    listenTo (moteTwo_pads_bank_bg);

    // The four bank buttons share one radio group id, so JUCE keeps at most one of them on; bank A
    // starts on.
    for (size_t b = 0; b < bankButtons.size(); ++b)
    {
        auto& button = bankButtons[b];
        button.setRadioGroupId (88);
        button.setButtonText (TRANS (bankTexts[b]));
        button.addListener (this);
        button.setLookAndFeel (&scaleSliderLookAndFeel);
        jux::setColour (button, juce::ToggleButton::textColourId, juce::Colour (0xffa2a2a2));
        if (b == 0)
            button.setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (button);
    }

    // The pad number and pad channel knobs show the values of the pad the selector names; loadPad
    // refills them whenever the pad, the bank or the mode changes.
    padNumber.info = &info ("moteTwo_pads_Slider_CC");
    buildKnob (padNumber, numberSliderLookAndFeel);
    buildValueLabel (padNumber, "1", 26.0f);
    buildCaption (padNumber.caption, padNumber.info->captionName, "MIDI Note", 13.0f, 0.02f);
    buildRangeLabels (padNumber);
    buildStepButtons (padNumber);

    padChannel.info = &info ("moteTwo_pads_Slider_CH");
    buildKnob (padChannel, channelSliderLookAndFeel);
    buildValueLabel (padChannel, "1", 26.0f);
    buildCaption (padChannel.caption, padChannel.info->captionName, "Channel", 13.0f, 0.02f);
    buildRangeLabels (padChannel);
    buildStepButtons (padChannel);

    // This TYPE caption labels the pad type switch and is hidden together with it in the note
    // view.
    auto* typeLabel = padTypeLabels.add (new juce::Label());
    buildCaption (*typeLabel, "moteTwo_pads", "TYPE", 14.4f, 0.01f);
    // The pad selector gets no range labels, which is why applyFonts and showTransportView treat
    // its low and high parts separately.
    padSelector.info = &info ("moteTwo_pads_Slider_pad");
    buildKnob (padSelector, rangeSliderLookAndFeel);
    buildValueLabel (padSelector, "PAD1", 19.0f);
    buildCaption (padSelector.caption, padSelector.info->captionName, "Pad", 14.5f, 0.02f);
    buildStepButtons (padSelector);
}

void MOTETwo_MainControl::buildTransportSection()
{
    // One row of part names per transport button. The rows are indexed by play, stop and record,
    // so those values pick the PLAY, STOP and RECORD rows in that order.
    struct Names
    {
        const char* caption; const char* text; const char* mode; const char* typeLabels; const char* modeSwitch;
        const char* typeSwitch; const char* symbol; const char* number; const char* channel; const char* command;
    };
    const Names names[] = {
        { "Transport_PlayText", "PLAY", "Transport_PlayMode", "Transport_PlayMode2", "Transport_PlaySwitch",
          "Transport_PlaySwitch2", "mote_symbol_play", "Slider_PlayNumber", "Slider_PlayChannel", "Slider_PlayScale" },
        { "Transport_StopText", "STOP", "Transport_StopMode", "Transport_StopMode3", "Transport_StopSwitch",
          "Transport_StopSwitch3", "mote_symbol_stop", "Slider_StopNumber", "Slider_StopChannel", "Slider_StopScale" },
        { "Transport_RecordText", "RECORD", "Transport_RecordMode", "Transport_RecordMode4", "Transport_RecordSwitch",
          "Transport_RecordSwitch4", "mote_symbol_record", "Slider_RecordNumber", "Slider_RecordChannel",
          "Slider_RecordScale" },
    };

    // The symbols are added before the captions and the knobs, so they lie behind them.
    for (int button : { record, play, stop })
    {
        auto& symbol = transport[(size_t) button].symbol;
        symbol.setPicture (names[button].symbol);
        symbol.setImagePlacement (juce::RectanglePlacement::stretchToFit);
        addAndMakeVisible (symbol);
        symbol.setName ("Transport_PlayMode");
        listenTo (symbol);
    }

    // Three MODE and three TYPE captions, each list kept in Record, Stop, Play order, so the
    // caption of button k is at index 2 − k.
    for (auto* list : { &transportModeCaptions, &transportTypeCaptions })
        for (int i = 0; i < 3; ++i)
            buildCaption (*list->add (new juce::Label()), "Transport", list == &transportModeCaptions ? "MODE" : "TYPE",
                          14.4f, 0.01f);

    // The knobs first, so that every label and button lies in front of its knob.
    for (int button : { play, stop, record })
    {
        auto& t = transport[(size_t) button];
        t.number.info = &info (names[button].number);
        t.channel.info = &info (names[button].channel);
        t.command.info = &info (names[button].command);
        buildKnob (t.number, numberSliderLookAndFeel);
        buildKnob (t.channel, channelSliderLookAndFeel);
        buildKnob (t.command, orderSliderLookAndFeel);
    }
    // The mode switches are added after the knobs, so they are drawn in front of them.
    for (int button : { record, stop, play })
        buildSwitch (transport[(size_t) button].modeSwitch, names[button].modeSwitch);

    for (int button : { play, stop, record })
    {
        auto& t = transport[(size_t) button];
        const auto& n = names[button];
        buildCaption (t.caption, n.caption, n.text, 14.5f, 0.01f);
        buildGreyLabel (t.ccLabel, n.mode, "CC", 15.0f, 0.01f, juce::Justification::centred);
        buildGreyLabel (t.mmcLabel, n.mode, "MMC", 15.0f, 0.01f, juce::Justification::centred);
    }
    // Only Play's caption is bold; the other two keep captionFont, and applyFonts repeats this
    // rule.
    transport[play].caption.setFont (juce::Font (14.5f, juce::Font::bold));

    for (int button : { play, stop, record })
    {
        auto& t = transport[(size_t) button];
        const auto& n = names[button];
        buildSwitch (t.typeSwitch, n.typeSwitch);
        buildGreyLabel (t.momentaryLabel, n.typeLabels, "Momentary", 15.0f, 0.01f, juce::Justification::centred);
        buildGreyLabel (t.toggleLabel, n.typeLabels, "Toggle", 15.0f, 0.01f, juce::Justification::centred);

        // The number and channel controls get range labels and step buttons; the command control
        // gets no range labels, and its value starts as "Stop".
        for (auto* c : { &t.number, &t.channel })
        {
            const bool number = c == &t.number;
            buildValueLabel (*c, "1", 26.0f);
            buildCaption (c->caption, c->info->captionName, number ? "CC Number" : "Channel", number ? 14.0f : 14.5f,
                          0.02f);
            buildRangeLabels (*c);
            buildStepButtons (*c);
        }
        buildValueLabel (t.command, "Stop", 15.7f);
        buildCaption (t.command.caption, t.command.info->captionName, "Command", 14.5f, 0.02f);
        buildStepButtons (t.command);
    }
}

//==============================================================================
// Lookups

MOTETwo_MainControl::ValueControl& MOTETwo_MainControl::controlOf (const MoteTwoRules::ControlInfo& control)
{
    // Matches by the address of the info record, not by name. An unknown record trips the
    // assertion and falls back to keyboardChannel, so the result is never null.
    for (auto* c : valueControls)
        if (c->info == &control)
            return *c;
    jassertfalse;
    return keyboardChannel;
}

// A linear search over the registered knobs; a slider that was never registered yields null, and
// sliderValueChanged then ignores it.
MOTETwo_MainControl::ValueControl* MOTETwo_MainControl::controlForKnob (const juce::Slider* knob)
{
    for (auto* c : valueControls)
        if (&c->knob == knob)
            return c;
    return nullptr;
}

MOTETwo_MainControl::ValueControl* MOTETwo_MainControl::controlForLabel (const juce::Label& label)
{
    // Maps the label's name to a rules record and then to its control; a name with no record
    // yields null, and step and changeValueByDrag then do nothing.
    auto* control = MoteTwoRules::controlForLabelName (label.getName());
    return control != nullptr ? &controlOf (*control) : nullptr;
}

// The four bank toggle states in bank order, A to D, for the rules to turn into a bank index or
// selector text.
std::array<bool, 4> MOTETwo_MainControl::bankStates() const
{
    return { bankButtons[0].getToggleState(), bankButtons[1].getToggleState(), bankButtons[2].getToggleState(),
             bankButtons[3].getToggleState() };
}

MoteTwoRules::PadView MOTETwo_MainControl::padView() const
{
    // The current pad as the rules see it: the selector's pad number, the bank from the four
    // toggles, and whether the mode switch shows the CC view.
    return { (int) padSelector.knob.getValue(), MoteTwoRules::bankOf (bankStates()),
             moteTwo_PADs_Mode_Switch.getToggleState() };
}

// For example, Play (0) reads index 2 and Record (2) reads index 0.
juce::Label& MOTETwo_MainControl::transportTypeCaption (int button)
{
    // The TYPE captions are kept Record, Stop, Play.
    return *transportTypeCaptions[2 - button];
}

juce::String MOTETwo_MainControl::textFor (const ValueControl& c, int value) const
{
    // The third argument is true while the pad mode switch is off, so the same value can be shown
    // differently in the note view.
    return MoteTwoRules::valueText (c.info->kind, value, ! moteTwo_PADs_Mode_Switch.getToggleState());
}

//==============================================================================
// Section selection

void MOTETwo_MainControl::setOwnerPictureVisible (const char* name, bool visible)
{
    // Without an owner, the highlight pictures are simply left alone.
    if (owner != nullptr)
        owner->setHighlightPictureVisible (name, visible);
}

void MOTETwo_MainControl::hideSectionLines()
{
    // Both the 50 and 100 highlight pictures of every section are hidden, so only the one
    // selectSection shows afterwards remains.
    for (auto* name : { "moteOne_keyboard50", "moteOne_keyboard100", "moteOne_joystick50", "moteOne_joystick100",
                        "moteTwo_pads50", "moteTwo_pads100", "moteTwo_knobs50", "moteTwo_knobs100",
                        "mote_transport50", "mote_transport100" })
        setOwnerPictureVisible (name, false);
}

void MOTETwo_MainControl::deselectAllSections()
{
    // Each pair is the section's "on" frame and its "off" frame.
    for (auto [on, off] : { std::pair { &moteTwo_keyboard_bg_on, &moteTwo_keyboard_bg_off },
                            { &moteTwo_joyStick_bg_on, &moteTwo_joyStick_bg_off }, { &moteTwo_KnobOn, &moteTwo_KnobOff },
                            { &moteTwo_PadsOn, &moteTwo_PadsOff },
                            { &moteTwo_transport_bg_on, &moteTwo_transport_bg_off } })
    {
        on->setVisible (false);
        off->setVisible (true);
    }
}

// A press whose component names no section leaves the current selection as it is; any other
// section first clears every frame and highlight, then shows only its own "on" frame and its 100
// highlight.
void MOTETwo_MainControl::selectSection (Section section)
{
    if (section == Section::none)
        return;

    deselectAllSections();
    hideSectionLines();

    struct Row { Section section; juce::Component& on; juce::Component& off; const char* highlight; };
    const Row rows[] = { { Section::keyboard, moteTwo_keyboard_bg_on, moteTwo_keyboard_bg_off, "moteOne_keyboard100" },
                         { Section::joystick, moteTwo_joyStick_bg_on, moteTwo_joyStick_bg_off, "moteOne_joystick100" },
                         { Section::knobs, moteTwo_KnobOn, moteTwo_KnobOff, "moteTwo_knobs100" },
                         { Section::pads, moteTwo_PadsOn, moteTwo_PadsOff, "moteTwo_pads100" },
                         { Section::transport, moteTwo_transport_bg_on, moteTwo_transport_bg_off, "mote_transport100" } };
    for (auto& r : rows)
    {
        if (r.section != section)
            continue;
        r.on.setVisible (true);
        r.off.setVisible (false);
        setOwnerPictureVisible (r.highlight, true);
    }
}

// The first visible "on" frame in keyboard, joystick, knobs, pads, transport order decides; none
// visible gives Section::none.
Section MOTETwo_MainControl::selectedSection() const
{
    if (moteTwo_keyboard_bg_on.isVisible())
        return Section::keyboard;
    if (moteTwo_joyStick_bg_on.isVisible())
        return Section::joystick;
    if (moteTwo_KnobOn.isVisible())
        return Section::knobs;
    if (moteTwo_PadsOn.isVisible())
        return Section::pads;
    if (moteTwo_transport_bg_on.isVisible())
        return Section::transport;
    return Section::none;
}

// The press position, relative to the pressed child, becomes the anchor changeValueByDrag compares
// against; then the child's name picks the section to select.
void MOTETwo_MainControl::mouseDown (const juce::MouseEvent& e)
{
    dragAnchor = { (int) e.position.x, (int) e.position.y };
    if (e.eventComponent != nullptr)
        selectSection (MoteTwoRules::sectionOfName (e.eventComponent->getName()));
}

//==============================================================================
// Value controls

void MOTETwo_MainControl::updateSelectorText (juce::Slider& knob, juce::Label& valueLabel)
{
    // The label's name decides the text: the pad selector shows the rules' selector text for the
    // current banks, and the command labels show the translated command name. An empty text from
    // either lookup keeps the label as it was.
    const int value = (int) knob.getValue();
    if (valueLabel.getName() == padSelector.info->labelName)
    {
        const auto text = MoteTwoRules::selectorText (value, bankStates());
        if (text.isNotEmpty())
            valueLabel.setText (text, juce::dontSendNotification);
    }
    for (auto* name : commandValueLabels)
    {
        if (valueLabel.getName() != name)
            continue;
        const auto text = MoteRules::commandName (value);
        if (text.isNotEmpty())
            valueLabel.setText (juce::translate (text), juce::dontSendNotification);
    }
}

// Shared by the buttons, the wheel and drags. A step the rules report as beyond the range changes
// nothing. The knob's value changes at once, but its notification is asynchronous, so
// sliderValueChanged stores the value later.
void MOTETwo_MainControl::step (juce::Slider& knob, juce::Label& valueLabel, Direction direction, int size)
{
    auto* control = controlForLabel (valueLabel);
    if (control == nullptr)
        return;

    const auto kind = control->info->kind;
    const auto result = MoteTwoRules::step (kind, (int) knob.getValue(), direction, size);
    if (result.outcome == MoteRules::Step::Outcome::beyond)
        return;

    // For these two kinds, the label text is derived from the knob after its value has changed,
    // since setValue updates the value synchronously and only the notification is delayed.
    if (kind == Kind::command || kind == Kind::padSelector)
    {
        knob.setValue (result.knobValue, juce::sendNotificationAsync);
        updateSelectorText (knob, valueLabel);
        return;
    }
    valueLabel.setText (textFor (*control, result.knobValue), juce::dontSendNotification);
    knob.setValue (result.knobValue, juce::sendNotificationAsync);
}

void MOTETwo_MainControl::incrementValue (juce::Slider& knob, juce::Label& valueLabel)
{
    step (knob, valueLabel, Direction::raise, 1);
}

void MOTETwo_MainControl::decrementValue (juce::Slider& knob, juce::Label& valueLabel)
{
    step (knob, valueLabel, Direction::lower, 1);
}

// Each wheel event is one step of size 1, whatever its delta; only the direction comes from
// deltaY.
void MOTETwo_MainControl::changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& knob,
                                              juce::Label& valueLabel)
{
    step (knob, valueLabel, MoteRules::wheelDirection (wheel.deltaY), 1);
}

// The rules decide from the pointer, the anchor's y and the page width whether the drag moves the
// value. After a move, the anchor moves to the pointer, so the next step needs a fresh stretch of
// drag.
void MOTETwo_MainControl::changeValueByDrag (const juce::MouseEvent& e, juce::Slider& knob, juce::Label& valueLabel)
{
    auto* control = controlForLabel (valueLabel);
    if (control == nullptr)
        return;

    const auto kind = control->info->kind;
    const auto move = MoteTwoRules::dragMove (kind, e.position.x, e.position.y, dragAnchor.y, getWidth());
    if (move == MoteRules::DragMove::none)
        return;

    dragAnchor.y = (int) e.position.y;
    step (knob, valueLabel, move == MoteRules::DragMove::raise ? Direction::raise : Direction::lower,
          MoteTwoRules::limits (kind).dragStep);
}

// A drag over either the value label or the knob of a control steps that control; other names do
// nothing.
void MOTETwo_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr)
        return;
    const auto name = e.eventComponent->getName();
    for (auto* c : valueControls)
        if (name == c->info->labelName || name == c->info->knobName)
            changeValueByDrag (e, c->knob, c->value);
}

// Wheel events on the page itself are ignored. wheelGesture decides whether the gesture scrolls
// the page, given whether the rules let this child scroll it; otherwise the wheel steps the
// matching control.
void MOTETwo_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent == nullptr || e.eventComponent == this)
        return;
    const auto name = e.eventComponent->getName();

    if (wheelGesture.scrolls (e, MoteTwoRules::scrollsPage (name)))
    {
        if (owner == nullptr)
            return;
        auto& view = owner->pedalView (SysEx::Family::moteTwo);
        // The rules keep their own scroll position and may or may not return a new view y; the
        // view moves only when one is returned and the view holds a component.
        const auto scroll = MoteTwoRules::wheelScroll (wheel.deltaY, scrollPosition, view.getViewPositionY());
        scrollPosition = scroll.scrollPosition;
        if (scroll.viewY.has_value() && view.getViewedComponent() != nullptr)
            view.setViewPosition (0, *scroll.viewY);
        return;
    }

    for (auto* c : valueControls)
        if (name == c->info->labelName || name == c->info->knobName)
            changeValueByWheel (wheel, c->knob, c->value);
}

//==============================================================================
// Edit handlers

void MOTETwo_MainControl::loadPad (const MoteTwoRules::PadView& view)
{
    // A byte outside its control's range is limited once, here, as the refresh does.
    const auto bytes = MoteTwoRules::padBytes (view);
    if (bytes.number >= 0)
    {
        page_refresh::setSliderFromByte (padNumber.knob, settingsRecord[(size_t) bytes.number]);
        // The note or number goes through textFor, which depends on the mode switch, while the
        // channel below is shown as a plain number.
        padNumber.value.setText (textFor (padNumber, (int) padNumber.knob.getValue()), juce::dontSendNotification);
    }
    if (bytes.channel >= 0)
    {
        page_refresh::setSliderFromByte (padChannel.knob, settingsRecord[(size_t) bytes.channel]);
        padChannel.value.setText (juce::String ((int) padChannel.knob.getValue()), juce::dontSendNotification);
    }
    if (bytes.toggle >= 0)
        page_refresh::setSilentSwitch (moteTwo_PADs_type_Switch, settingsRecord[(size_t) bytes.toggle]);
    if (bytes.label.isNotEmpty())
        padSelector.value.setText (bytes.label, juce::dontSendNotification);
}

// The CC view shows the type switch, its TYPE caption and the CC/Toggle row; the note view hides
// them and renames the number caption "MIDI Note".
void MOTETwo_MainControl::showPadView (bool ccView)
{
    padNumber.caption.setText (TRANS (ccView ? "CC Number" : "MIDI Note"), juce::dontSendNotification);
    for (auto* c : std::initializer_list<juce::Component*> { &moteTwo_PADs_type_Switch, padTypeLabels[0],
                                                             padLeftLabels[1], padRightLabels[1] })
        c->setVisible (ccView);
}

// The command view shows only the command knob, its value, caption and step buttons; the other
// view shows the number and channel controls and the type switch with its labels. The mode switch
// and its CC/MMC labels are never touched here.
void MOTETwo_MainControl::showTransportView (int button, bool commandView)
{
    auto& t = transport[(size_t) button];
    for (auto* c : std::initializer_list<juce::Component*> { &t.momentaryLabel, &t.toggleLabel, &t.typeSwitch,
                                                             &transportTypeCaption (button) })
        c->setVisible (! commandView);
    for (auto* c : { &t.number, &t.channel })
        for (auto* part : std::initializer_list<juce::Component*> { &c->knob, &c->value, &c->caption, &c->low,
                                                                    &c->high, &c->plus, &c->minus })
            part->setVisible (! commandView);
    for (auto* part : std::initializer_list<juce::Component*> { &t.command.knob, &t.command.value, &t.command.caption,
                                                                &t.command.plus, &t.command.minus })
        part->setVisible (commandView);
}

// Runs for every knob notification, including the asynchronous ones step sends and the knob's own
// drags; unregistered sliders are ignored. Except for a command reset to 1, the edit then selects
// the control's section.
void MOTETwo_MainControl::sliderValueChanged (juce::Slider* slider)
{
    auto* control = controlForKnob (slider);
    if (control == nullptr)
        return;

    const int value = (int) slider->getValue();
    const auto& ci = *control->info;

    switch (ci.kind)
    {
        // A valid command updates its label text and is stored in the record through its info.
        case Kind::command:
            if (value == 0)
            {
                // A command is never 0: the knob goes back to 1 and reports again.
                slider->setValue (1.0, juce::sendNotificationAsync);
                return;
            }
            updateSelectorText (control->knob, control->value);
            MoteTwoRules::storeValue (settingsRecord, ci, value);
            break;

        // A selector at 0 is set back to 1, and the notification that follows loads pad 1; any
        // other value reloads the pad, bank and mode it now names. Nothing is stored for the
        // selector itself.
        case Kind::padSelector:
            if (value == 0)
            {
                slider->setValue (1.0, juce::sendNotificationAsync);
                break;
            }
            loadPad (padView());
            break;

        // When the rules give the pad and bank no slot, the value is neither shown nor stored.
        case Kind::padNote:
        {
            const auto view = padView();
            if (MoteTwoRules::padSlot (view.pad, view.bank) >= 0)
            {
                control->value.setText (textFor (*control, value), juce::dontSendNotification);
                MoteTwoRules::storePadNumber (settingsRecord, view, value);
            }
            break;
        }

        case Kind::keyboardChannel:
        case Kind::channel:
        case Kind::number:
        case Kind::joystickXNumber:
            // The pad channel shares its kind with the other channels but is stored per pad, and
            // its text changes only when the rules accept the store.
            if (control == &padChannel)
            {
                if (MoteTwoRules::storePadChannel (settingsRecord, padView(), value))
                    control->value.setText (juce::String (value), juce::dontSendNotification);
                break;
            }
            control->value.setText (textFor (*control, value), juce::dontSendNotification);
            // The joystick X caption changes with the value, since the rules derive it from the
            // value.
            if (ci.kind == Kind::joystickXNumber)
                joystickXNumber.caption.setText (MoteTwoRules::joystickXCaption (value), juce::dontSendNotification);
            MoteTwoRules::storeValue (settingsRecord, ci, value);
            break;
    }
    selectSection (ci.section);
}

// The curve button is handled by the owner. For every other button, each check below compares
// against its own button and the first match acts.
void MOTETwo_MainControl::buttonClicked (juce::Button* button)
{
    if (button == &curveNameButton)
    {
        if (owner != nullptr)
            owner->clickVelocityCurveButton();
        return;
    }

    for (auto* c : valueControls)
    {
        if (button == &c->plus)
            incrementValue (c->knob, c->value);
        if (button == &c->minus)
            decrementValue (c->knob, c->value);
    }

    // The mode byte is stored as 1 for the CC view and 0 for the note view, then the page switches
    // view and reloads the pad in that view.
    if (button == &moteTwo_PADs_Mode_Switch)
    {
        const bool ccView = moteTwo_PADs_Mode_Switch.getToggleState();
        settingsRecord[MoteTwoRules::padModeByte] = ccView ? 1 : 0;
        showPadView (ccView);
        loadPad (padView());
        return;
    }

    for (int b = 0; b < (int) bankButtons.size(); ++b)
    {
        // The radio group turns the bank that was on off with a click of its own; only
        // the bank that is now on loads its first pad.
        if (button != &bankButtons[(size_t) b] || ! button->getToggleState())
            continue;
        // For example, a click on bank C (b = 2) loads pad 1 of bank 2 in the current mode, moves
        // the selector back to 1, and shows the rules' label for that pad.
        loadPad ({ 1, b, moteTwo_PADs_Mode_Switch.getToggleState() });
        padSelector.knob.setValue (1.0, juce::sendNotificationAsync);
        padSelector.value.setText (MoteTwoRules::padLabel (1, b), juce::dontSendNotification);
        return;
    }

    // The toggle is stored for the pad, bank and mode currently shown.
    if (button == &moteTwo_PADs_type_Switch)
    {
        MoteTwoRules::storePadToggle (settingsRecord, padView(), moteTwo_PADs_type_Switch.getToggleState());
        return;
    }

    for (int k = 0; k < 3; ++k)
    {
        auto& t = transport[(size_t) k];
        if (button == &t.modeSwitch)
        {
            // The mode byte of button k follows the switch: 1 for the command view, 0 otherwise.
            const bool commandView = t.modeSwitch.getToggleState();
            showTransportView (k, commandView);
            settingsRecord[(size_t) MoteTwoRules::transportModeByte (k)] = commandView ? 1 : 0;
            // Only Play, when entering its command view, reloads its channel knob from the record,
            // with an asynchronous notification that then passes through sliderValueChanged.
            if (commandView && k == play)
                t.channel.knob.setValue (settingsRecord[(size_t) MoteTwoRules::transportChannelByte (play)],
                                         juce::sendNotificationAsync);
        }
        // The toggle byte of button k follows the type switch: 1 when on, 0 when off.
        if (button == &t.typeSwitch)
            settingsRecord[(size_t) MoteTwoRules::transportToggleByte (k)] = t.typeSwitch.getToggleState() ? 1 : 0;
    }
}

// Pushes the whole record into the widgets. Most knobs are set through page_refresh, which limits
// each byte to the knob's range; the pad part depends on the mode switch being settled first.
void MOTETwo_MainControl::refreshFromRecord()
{
    using namespace page_refresh;
    auto& r = settingsRecord;

    setCurveButtonText (curveNameButton, CurveTextColumn::mote, recordValue (r[MoteTwoRules::velocityCurveByte]));

    for (int k = 0; k < 4; ++k)
    {
        setSliderFromByte (knobNumbers[(size_t) k].knob, r[(size_t) MoteTwoRules::knobNumberByte (k)]);
        setSliderFromByte (knobChannels[(size_t) k].knob, r[(size_t) MoteTwoRules::knobChannelByte (k)]);
    }

    // Only 0 and 1 move the switch; any other byte leaves it as it was. JUCE sends the click only
    // when the state changes, and buttonClicked then stores the byte, switches the view and loads
    // the pad.
    const auto mode = r[MoteTwoRules::padModeByte];
    if (mode == 0 || mode == 1)
        moteTwo_PADs_Mode_Switch.setToggleState (mode == 1, juce::sendNotification);

    // The pad the page shows, in the view the mode switch now stands in. The note view
    // shows the note's name, as every other way of loading a pad does.
    loadPad (padView());

    setSliderFromByte (keyboardChannel.knob, r[MoteTwoRules::keyboardChannelByte]);

    // The joystick X number and its pitch flag make one value: 128 is pitch bend.
    const auto arrived = twoByteValue (r[MoteTwoRules::joystickXByte], r[MoteTwoRules::joystickXPitchByte]);
    // When the arrived value lies outside the knob's range, the limited value is written back, so
    // the record matches what the knob shows.
    const auto limited = setSlider (joystickXNumber.knob, arrived);
    if (limited != arrived)
        MoteTwoRules::storeValue (r, *joystickXNumber.info, limited);

    setSliderFromByte (joystickXChannel.knob, r[78]);
    setSliderFromByte (joystickYNumber.knob, r[79]);
    setSliderFromByte (joystickYChannel.knob, r[80]);

    // For each transport button, the mode switch is set before its knobs and the type switch after
    // them.
    for (int k = 0; k < 3; ++k)
    {
        auto& t = transport[(size_t) k];
        setDirectSwitch (t.modeSwitch, r[(size_t) MoteTwoRules::transportModeByte (k)]);
        setSliderFromByte (t.number.knob, r[(size_t) MoteTwoRules::transportNumberByte (k)]);
        setSliderFromByte (t.command.knob, r[(size_t) MoteTwoRules::transportCommandByte (k)]);
        setSliderFromByte (t.channel.knob, r[(size_t) MoteTwoRules::transportChannelByte (k)]);
        setDirectSwitch (t.typeSwitch, r[(size_t) MoteTwoRules::transportToggleByte (k)]);
    }
}

//==============================================================================
// Layout

void MOTETwo_MainControl::resized()
{
    // Every bound is a fraction of the page's size; for example, at a width of 1000 pixels the
    // keyboard frame starts 14 pixels from the left and is 220 pixels wide.
    auto place = [] (juce::Component& c, float x, float y, float w, float h) { c.setBoundsRelative (x, y, w, h); };

    // Each on/off pair shares one rectangle, so switching which one is visible changes only the
    // picture.
    place (moteTwo_keyboard_bg_on, 0.014f, 0.0250157f, 0.2201f, 0.267042f);
    place (moteTwo_keyboard_bg_off, 0.014f, 0.0250157f, 0.2201f, 0.267042f);
    place (moteTwo_KnobOn, 0.014f, 0.306442f, 0.6106f, 0.306442f);
    place (moteTwo_KnobOff, 0.014f, 0.306442f, 0.6106f, 0.306442f);
    place (moteTwo_joyStick_bg_on, 0.2421f, 0.0250157f, 0.3835f, 0.267042f);
    place (moteTwo_joyStick_bg_off, 0.2421f, 0.0250157f, 0.3835f, 0.267042f);
    place (moteTwo_PadsOn, 0.6336f, 0.0250157f, 0.18f, 0.587869f);
    place (moteTwo_PadsOff, 0.6336f, 0.0250157f, 0.18f, 0.587869f);
    place (moteTwo_transport_bg_on, 0.014f, 0.625f, 0.799f, 0.367f);
    place (moteTwo_transport_bg_off, 0.014f, 0.625f, 0.799f, 0.367f);

    // Keyboard section.
    place (velocityCurveCaption, 0.024f, 0.114759f, 0.102f, 0.046279f);
    place (curveNameButton, 0.024f, 0.161038f, 0.102f, 0.0475298f);
    // The panel covers the caption and the button exactly: 0.114759 + 0.046279 gives the button's
    // top, 0.161038, and 0.161038 + 0.0475298 = 0.114759 + 0.0938088 ≈ 0.2086 gives their shared
    // bottom.
    place (velocityCurvePanel, 0.024f, 0.114759f, 0.102f, 0.0938088f);
    place (keyboardChannel.knob, 0.136f, 0.0678551f, 0.0923f, 0.160851f);
    place (keyboardChannel.value, 0.1604f, 0.10344f, 0.0425f, 0.0873047f);
    place (keyboardChannel.caption, 0.1569f, 0.22708f, 0.0476f, 0.025516f);
    place (keyboardChannel.low, 0.1569f, 0.187117f, 0.019f, 0.0420264f);
    place (keyboardChannel.high, 0.1845f, 0.187117f, 0.019f, 0.0420264f);
    place (keyboardChannel.plus, 0.2035f, 0.22708f, 0.0142f, 0.025516f);
    place (keyboardChannel.minus, 0.1466f, 0.22708f, 0.0142f, 0.025516f);

    // Joystick frames and captions.
    place (moteTwo_joyStick_Ximg, 0.2551f, 0.0656662f, 0.1722f, 0.228331f);
    place (moteTwo_joyStick_Yimg, 0.4403f, 0.0656662f, 0.1722f, 0.228331f);
    place (moteTwo_joyStick_Mode3, 0.3198f, 0.0844279f, 0.0428f, 0.0188243f);
    place (moteTwo_joyStick_Mode4, 0.505f, 0.0844279f, 0.0428f, 0.0188243f);

    // The fourteen standard value controls share one arrangement around their knob's x.
    struct Row { float knob, value, caption, low, high; };
    // The y positions of one row of controls: knob, value, caption, low label, high label. The
    // step buttons share the caption's y.
    const Row joystickRow { 0.0906819f, 0.126454f, 0.239963f, 0.205879f, 0.202127f };
    const Row knobRow { 0.400251f, 0.436023f, 0.549532f, 0.515448f, 0.511696f };
    const Row padRow { 0.320201f, 0.355973f, 0.469482f, 0.435398f, 0.431646f };
    // Places a control's parts at fixed offsets from its knob's x; a channel's high label is 0.038
    // wide instead of 0.035.
    auto standard = [&place] (ValueControl& c, float x, const Row& row, float valueX)
    {
        const float highWidth = c.info->kind == Kind::channel ? 0.038f : 0.035f;
        place (c.knob, x, row.knob, 0.0857f, 0.150094f);
        place (c.value, valueX, row.value, 0.037f, 0.0785493f);
        place (c.caption, x - 0.003f, row.caption, 0.0928f, 0.025516f);
        place (c.low, x + 0.022f, row.low, 0.019f, 0.0420264f);
        place (c.high, x + 0.033f, row.high, highWidth, 0.0482803f);
        place (c.plus, x + 0.063f, row.caption, 0.0142f, 0.025516f);
        place (c.minus, x + 0.01f, row.caption, 0.0142f, 0.025516f);
    };
    // The value text sits 0.0246 right of the knob; for example, joystickXNumber at 0.2551 puts
    // its value at 0.2797.
    auto standardAt = [&standard] (ValueControl& c, float x, const Row& row) { standard (c, x, row, x + 0.0246f); };

    standardAt (joystickXNumber, 0.2551f, joystickRow);
    standardAt (joystickXChannel, 0.3414f, joystickRow);
    standardAt (joystickYNumber, 0.4403f, joystickRow);
    standardAt (joystickYChannel, 0.5256f, joystickRow);

    const float knobNumberX[] = { 0.0145f, 0.1648f, 0.3151f, 0.4654f };
    const float knobChannelX[] = { 0.0872f, 0.2375f, 0.3878f, 0.5381f };
    const float panelX[] = { 0.0235f, 0.1738f, 0.3241f, 0.4744f };
    const float captionX[] = { 0.0725f, 0.2228f, 0.3731f, 0.5234f };
    for (size_t k = 0; k < 4; ++k)
    {
        place (knobPanels[k], panelX[k], 0.3596f, 0.1408f, 0.253346f);
        place (knobCaptions[k], captionX[k], 0.375235f, 0.0428f, 0.0188243f);
        standardAt (knobNumbers[k], knobNumberX[k], knobRow);
        // The second knob's channel value sits at 0.2624, not at 0.2375 + 0.0246 = 0.2621 as for
        // the others.
        standard (knobChannels[k], knobChannelX[k], knobRow, k == 1 ? 0.2624f : knobChannelX[k] + 0.0246f);
    }

    // Pad section.
    standardAt (padNumber, 0.6386f, padRow);
    standardAt (padChannel, 0.7236f, padRow);
    place (moteTwo_PADs_Mode_Switch, 0.7006f, 0.0656662f, 0.046f, 0.0545342f);
    // Index 0 of the left and right pad labels flanks the mode switch; index 1, placed further
    // down, flanks the type switch.
    place (*padLeftLabels[0], 0.6506f, 0.0762978f, 0.0476f, 0.0252658f);
    place (*padRightLabels[0], 0.7486f, 0.0762978f, 0.0476f, 0.0252658f);
    place (moteTwo_pads_bank_bg, 0.7346f, 0.13571f, 0.0657f, 0.174797f);
    const float bankY[] = { 0.151345f, 0.188868f, 0.226392f, 0.263916f };
    for (size_t b = 0; b < 4; ++b)
        place (bankButtons[b], 0.7406f, bankY[b], 0.0657f, 0.0347093f);
    place (padSelector.knob, 0.6386f, 0.13571f, 0.0857f, 0.150094f);
    place (padSelector.value, 0.6622f, 0.169606f, 0.04f, 0.0804254f);
    place (padSelector.caption, 0.6356f, 0.272483f, 0.0928f, 0.025516f);
    place (padSelector.plus, 0.7016f, 0.272483f, 0.0142f, 0.025516f);
    place (padSelector.minus, 0.6486f, 0.272483f, 0.0142f, 0.025516f);
    place (*padTypeLabels[0], 0.6841f, 0.513259f, 0.0793f, 0.0252658f);
    place (moteTwo_PADs_type_Switch, 0.7006f, 0.538275f, 0.046f, 0.0545342f);
    place (*padLeftLabels[1], 0.6506f, 0.548907f, 0.0476f, 0.0252658f);
    place (*padRightLabels[1], 0.7486f, 0.548907f, 0.0476f, 0.0252658f);

    // Transport section: the Stop group is the Play group 0.261 to the right, the
    // Record group 0.522, with a few pieces of their own.
    place (moteTwo_transport_play_line, 0.03f, 0.665f, 0.245f, 0.327f);
    place (moteTwo_transport_stop_line, 0.291f, 0.665f, 0.245f, 0.327f);
    place (moteTwo_transport_record_line, 0.552f, 0.665f, 0.245f, 0.327f);
    for (int k = 0; k < 3; ++k)
    {
        auto& t = transport[(size_t) k];
        // For example, Stop's number knob lands at 0.0496 + 0.261 = 0.3106, and Record's at 0.0496
        // + 0.522 = 0.5716.
        const float dx = k == play ? 0.0f : k == stop ? 0.261f : 0.522f;
        const float modeLabelWidth = k == stop ? 0.035f : 0.0345f;
        const float stepY = k == record ? 0.8836f : 0.8856f;

        place (t.symbol, 0.061f + dx, 0.685f, 0.0055f, 0.0116948f);
        // Record's caption is placed at 0.569 rather than at 0.042 + 0.522 = 0.564.
        place (t.caption, k == record ? 0.569f : 0.042f + dx, 0.678f, 0.0761f, 0.0215135f);
        // The MODE captions are kept in Record, Stop, Play order, so button k uses index 2 − k.
        place (*transportModeCaptions[2 - k], 0.1244f + dx, 0.678f, 0.0561f, 0.0215135f);
        place (t.modeSwitch, 0.1287f + dx, 0.699f, 0.0475f, 0.0584742f);
        place (t.ccLabel, 0.0994f + dx, 0.714f, modeLabelWidth, 0.026329f);
        place (t.mmcLabel, 0.1737f + dx, 0.714f, modeLabelWidth, 0.026329f);

        place (t.number.knob, 0.0496f + dx, 0.735f, 0.0857f, 0.150094f);
        place (t.number.value, 0.074f + dx, 0.7699f, 0.037f, 0.0785493f);
        place (t.number.caption, 0.0217f + dx, 0.8836f, 0.1428f, 0.025516f);
        place (t.number.low, 0.0707f + dx, 0.8487f, 0.019f, 0.0420264f);
        place (t.number.high, 0.0827f + dx, 0.8467f, k == record ? 0.038f : 0.035f, 0.0482803f);
        place (t.number.plus, 0.1176f + dx, stepY, 0.0142f, 0.025516f);
        place (t.number.minus, 0.0536f + dx, stepY, 0.0142f, 0.025516f);

        place (t.channel.knob, 0.1706f + dx, 0.735f, 0.0857f, 0.150094f);
        place (t.channel.value, 0.195f + dx, 0.7699f, 0.037f, 0.0785493f);
        place (t.channel.caption, 0.1427f + dx, 0.8836f, 0.1428f, 0.025516f);
        place (t.channel.low, 0.1917f + dx, 0.8487f, 0.019f, 0.0420264f);
        place (t.channel.high, 0.2037f + dx, 0.8467f, 0.038f, 0.0482803f);
        place (t.channel.plus, 0.2386f + dx, stepY, 0.0142f, 0.025516f);
        place (t.channel.minus, 0.1746f + dx, stepY, 0.0142f, 0.025516f);

        place (t.command.knob, 0.1096f + dx, 0.755f, 0.0857f, 0.150094f);
        // Record's command value is placed at 0.656, just above 0.1339 + 0.522 = 0.6559.
        place (t.command.value, k == record ? 0.656f : 0.1339f + dx, 0.7899f, 0.037f, 0.0785493f);
        place (t.command.caption, 0.0817f + dx, 0.8956f, 0.1428f, 0.025516f);
        place (t.command.plus, 0.1776f + dx, 0.8956f, 0.0142f, 0.025516f);
        place (t.command.minus, 0.1136f + dx, 0.8956f, 0.0142f, 0.025516f);

        place (transportTypeCaption (k), 0.1128f + dx, 0.91f, 0.0793f, 0.0252658f);
        place (t.typeSwitch, 0.1287f + dx, 0.9306f, 0.0445f, 0.0584742f);
        place (t.momentaryLabel, 0.0911f + dx, 0.9426f, 0.0458f, 0.0312696f);
        place (t.toggleLabel, 0.1654f + dx, 0.9426f, 0.0428f, 0.0312696f);
    }

    // The font set is chosen again on every resize, so crossing the rules' width threshold
    // switches between the full and the shrunk sizes.
    if (MoteTwoRules::useLargeFonts (getWidth()))
        setLargeFonts();
    else
        setCompactFonts();
}

// Every font height is reduced by shrink, e.g. a 26-point value with a shrink of 2 becomes 24
// points. Later calls overwrite earlier ones, so the keyboard, pad selector and transport captions
// end up with their own sizes rather than the 13-point default set in the loop.
void MOTETwo_MainControl::applyFonts (float shrink)
{
    auto plain = [shrink] (juce::Label& l, float h, bool bold)
    { l.setFont (juce::Font (h - shrink, bold ? juce::Font::bold : juce::Font::plain)); };
    auto caption = [shrink] (juce::Label& l, float h, float k) { l.setFont (captionFont (h - shrink, k)); };

    for (auto* c : valueControls)
    {
        // The value font depends only on the kind, and these cases match the heights the build
        // functions used for each kind.
        switch (c->info->kind)
        {
            case Kind::command:     plain (c->value, 15.7f, true); break;
            case Kind::padSelector: plain (c->value, 19.0f, true); break;
            case Kind::keyboardChannel:
            case Kind::channel:
            case Kind::joystickXNumber:
            case Kind::number:
            case Kind::padNote:     plain (c->value, 26.0f, true); break;
        }
        // Controls whose info has no low-label name, such as the pad selector and the commands,
        // are skipped here.
        if (c->info->lowName != nullptr)
        {
            plain (c->low, 12.0f, false);
            plain (c->high, 12.0f, false);
        }
        caption (c->caption, 13.0f, 0.02f);
    }
    caption (keyboardChannel.caption, 14.5f, 0.02f);
    caption (padSelector.caption, 14.5f, 0.02f);
    for (auto& t : transport)
    {
        caption (t.number.caption, 14.0f, 0.02f);
        caption (t.channel.caption, 14.5f, 0.02f);
        caption (t.command.caption, 14.5f, 0.02f);
        for (auto* l : { &t.ccLabel, &t.mmcLabel, &t.momentaryLabel, &t.toggleLabel })
            caption (*l, 15.0f, 0.01f);
        caption (t.caption, 14.5f, 0.01f);
    }
    // As in the build, Play's caption is bold and the other two keep the caption font.
    plain (transport[play].caption, 14.5f, true);
    for (auto* list : { &transportModeCaptions, &transportTypeCaptions })
        for (auto* l : *list)
            caption (*l, 14.4f, 0.01f);
    caption (velocityCurveCaption, 15.3f, 0.01f);
    caption (moteTwo_joyStick_Mode3, 14.5f, 0.01f);
    caption (moteTwo_joyStick_Mode4, 14.5f, 0.01f);
}

void MOTETwo_MainControl::setLargeFonts()
{
    applyFonts (0.0f);
}

void MOTETwo_MainControl::setCompactFonts()
{
    applyFonts (MoteTwoRules::compactFontShrink);
}

//==============================================================================
// Language

void MOTETwo_MainControl::applyLanguage()
{
    // Called at the end of the constructor; it sets every text, and reselects every frame picture,
    // in the current language.
    const bool chinese = Language::isChinese();
    auto set = [] (juce::Label& l, const juce::String& text) { l.setText (text, juce::dontSendNotification); };

    set (keyboardChannel.caption, chinese ? TRANS ("Channe1") : juce::String ("Channel"));

    // The curve button names the record's curve; a code outside the table keeps its text.
    static const char* const curves[] = { "Linear", "Custom" };
    // The record's byte 1 indexes the two curve names, 0 and 1. The text is set only when it
    // differs, so an unchanged button does not repaint.
    const auto curve = (int) settingsRecord[1];
    if (curve < 2 && curveNameButton.getButtonText() != TRANS (curves[curve]))
        curveNameButton.setButtonText (TRANS (curves[curve]));
    set (velocityCurveCaption, TRANS ("VELOCITY CURVE"));

    auto picture = [chinese] (const juce::String& name) { return chinese ? name + "_cn" : name; };
    const std::pair<PictureComponent*, const char*> frames[] = {
        { &moteTwo_keyboard_bg_on, "motetwo_keyboard_frame_on" },   { &moteTwo_keyboard_bg_off, "motetwo_keyboard_frame_off" },
        { &moteTwo_KnobOn, "motetwo_knobs_frame_on" },              { &moteTwo_KnobOff, "motetwo_knobs_frame_off" },
        { &moteTwo_joyStick_bg_on, "motetwo_joystick_frame_on" },   { &moteTwo_joyStick_bg_off, "motetwo_joystick_frame_off" },
        { &moteTwo_PadsOn, "motetwo_pads_frame_on" },               { &moteTwo_PadsOff, "motetwo_pads_frame_off" },
        { &moteTwo_transport_bg_on, "motetwo_transport_frame_on" }, { &moteTwo_transport_bg_off, "motetwo_transport_frame_off" },
    };
    // The frame pictures are re-picked so the "_cn" suffix follows the current language.
    for (auto& [component, name] : frames)
        component->setPicture (picture (name));

    set (moteTwo_joyStick_Mode3, TRANS ("X-axis"));
    set (moteTwo_joyStick_Mode4, TRANS ("Y-axis"));
    const auto x = (int) joystickXNumber.knob.getValue();
    set (joystickXNumber.caption, MoteTwoRules::joystickXCaption (x));
    // Only values above 127 get their value text rewritten here; lower values keep the text they
    // already show.
    if (x > 127)
        set (joystickXNumber.value, textFor (joystickXNumber, x));
    set (joystickXChannel.caption, TRANS ("Channel"));
    set (joystickYNumber.caption, TRANS ("CC Number"));
    set (joystickYChannel.caption, TRANS ("Channel"));
    for (size_t k = 0; k < knobNumbers.size(); ++k)
    {
        set (knobNumbers[k].caption, TRANS ("CC Number"));
        set (knobChannels[k].caption, TRANS ("Channel"));
    }

    set (padNumber.caption, TRANS (moteTwo_PADs_Mode_Switch.getToggleState() ? "CC Number" : "MIDI Note"));
    set (padChannel.caption, TRANS ("Channel"));
    set (padSelector.caption, TRANS ("Pad"));
    // A bank button's text is set only when its translation differs, which avoids a needless
    // repaint.
    for (size_t b = 0; b < bankButtons.size(); ++b)
        if (bankButtons[b].getButtonText() != TRANS (bankTexts[b]))
            bankButtons[b].setButtonText (TRANS (bankTexts[b]));
    for (auto* l : padTypeLabels)
        set (*l, TRANS ("TYPE"));
    set (*padLeftLabels[0], TRANS ("Note"));
    set (*padLeftLabels[1], TRANS ("Gate"));
    set (*padRightLabels[0], TRANS ("CC"));
    set (*padRightLabels[1], TRANS ("Toggle"));

    const char* const titles[] = { "PLAY", "STOP", "RECORD" };
    for (int button : { play, stop, record })
    {
        auto& t = transport[(size_t) button];
        set (t.caption, TRANS (titles[button]));
        set (t.momentaryLabel, TRANS ("Momentary"));   // the text the page is built with
        set (t.toggleLabel, TRANS ("Toggle"));
        set (t.number.caption, TRANS ("CC Number"));
        set (t.channel.caption, TRANS ("Channel"));
        set (t.command.caption, TRANS ("Command"));
        // The command value text is rebuilt through updateSelectorText, so the command name also
        // appears in the current language.
        updateSelectorText (t.command.knob, t.command.value);
    }
    for (auto* l : transportModeCaptions)
        set (*l, TRANS ("MODE"));
    for (auto* l : transportTypeCaptions)
        set (*l, TRANS ("TYPE"));
}
