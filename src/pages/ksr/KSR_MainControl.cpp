/*
 * Builds and runs the KSR controller page, which has six sections: keyboard, X-knob, pedals,
 * transport, knobs and wheels. Each section is drawn as a selected/unselected picture pair with
 * switches, captions and value controls. A value control is a dial, a value label, a caption,
 * optional range labels and plus/minus buttons, tied to a KsrRules::ControlInfo found by the value
 * label's name. Every dial, switch and protocol button writes its byte into settingsRecord, and
 * refreshFromRecord pushes the record back into the widgets. Every child forwards its mouse events
 * to the page, which maps the child's name to a section to select or a value label to step.
 * resized places children by fractions of the page, shifted by the protocol's layout, and picks
 * fonts by width.
 */
#include "KSR_MainControl.h"

#include "device/SysExMessages.h"
#include "pages/PageHost.h"
#include "pages/PageRefreshRules.h"
#include "resources/Language.h"
#include "resources/Pictures.h"
#include "widgets/ComponentColours.h"
#include "widgets/ToldAtOnce.h"

#include <map>

using KsrRules::Direction;
using KsrRules::Kind;
using KsrRules::Protocol;
using KsrRules::Section;

namespace
{
const juce::Colour cyan { 0xff00eaff };
const juce::Colour captionGrey { 0xff858585 };
const juce::Colour switchGrey { 0xff999999 };
const juce::Colour black { 0xff000000 };
const juce::Colour panelGrey { 0xff292929 };

// Picture names get the "_cn" suffix while the language is Chinese, so every section frame and the
// transport frame need a variant per language; applyLanguage calls this again to swap them after a
// language change.
juce::String picture (const char* name)
{
    return Language::isChinese() ? juce::String (name) + "_cn" : juce::String (name);
}

// Turns a KsrRules font spec into a font: height and bold come from the spec, and only a spec
// marked regularStyle also gets the "Regular" typeface style and the spec's kerning; for every
// other spec the kerning is not used.
juce::Font fontOf (const KsrRules::FontSpec& spec)
{
    juce::Font f (spec.height, spec.bold ? juce::Font::bold : juce::Font::plain);
    if (spec.regularStyle)
        f = f.withTypefaceStyle ("Regular").withExtraKerningFactor (spec.kerning);
    return f;
}
} // namespace

//==============================================================================
// Look-and-feels

void KSR_MainControl::LumoSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                                   const juce::Colour&, bool, bool)
{
    // Draws the button in cyan, ignoring the colour and the highlight and down flags passed in.
    // The bounds are inset by half a pixel so a 1 px outline falls inside the button, and jmax
    // keeps the size at zero for a button narrower than one pixel.
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const juce::Rectangle<float> bounds (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    const float corner = 6.0f;

    g.setColour (cyan);
    // Dark text on the cyan panel; the id is rewritten only when it differs, so the
    // button asks for no further repaint once it holds this colour.
    const juce::Colour darkText (0xff121211);
    if (jux::findColour (button, juce::TextButton::textColourOffId) != darkText)
        jux::setColour (button, juce::TextButton::textColourOffId, darkText);

    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
    // A button with no connected edge becomes a fully rounded cyan shape with a green 1 px
    // outline; connected buttons below get no outline at all.
    if (! (left || right || top || bottom))
    {
        g.fillRoundedRectangle (bounds, corner);
        g.setColour (juce::Colours::green);
        g.drawRoundedRectangle (bounds, corner, 1.0f);
        return;
    }

    // A corner stays rounded only when neither edge that meets there is connected. For a button
    // connected on left and right only, every corner flag is false, so all four corners come out
    // square and such buttons join side by side into one bar.
    juce::Path path;
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner, corner,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    g.fillPath (path);
}

// Fills the label's background colour as a rounded box, draws its text, then strokes the same
// outline. The radius is the width over 14 in whole pixels: a 70 px label gets 5, a label under 14
// px wide gets square corners.
void KSR_MainControl::SliderLookAndFeel33::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const int w = label.getWidth(), h = label.getHeight();
    const float radius = (float) (w / 14);
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) w, (float) h);

    g.setColour (jux::findColour (label, juce::Label::backgroundColourId));
    g.fillRoundedRectangle (area, radius);
    drawLabelText (*this, g, label);
    g.drawRoundedRectangle (area, radius, 1.0f);
}

//==============================================================================
// Construction

KSR_MainControl::KSR_MainControl (PageHost& ownerComponent)
    : customFontLookAndFeel (ownerComponent.skinsForPages().font),
      owner (&ownerComponent),
      valueLabelLookAndFeel (ownerComponent.skinsForPages().combobox),
      textButtonLookAndFeel (ownerComponent.skinsForPages().textButton),
      numberDialLookAndFeel (ownerComponent.skinsForPages().dial)
{
    // The page's own children draw with the embedded typeface; the program's
    // default look-and-feel stays the program's.
    setLookAndFeel (&customFontLookAndFeel);

    // The record starts as KsrRules' initial record; the dial and label loop below reads it, so it
    // must be set before that loop. Reserving room keeps the vector from reallocating while the
    // builders push controls, so the references they return and the pointers controlForDial and
    // controlForInfo hand out stay valid as long as no more than numControls are added.
    settingsRecord = KsrRules::initialRecord();
    valueControls.reserve ((size_t) KsrRules::numControls);

    // The build order is also the stacking order: each addAndMakeVisible puts a child in front of
    // those added before, so the section pictures lie beneath everything. It also fixes the order
    // of valueControls, which the plus/minus search and the font and language passes walk.
    buildSectionPictures();
    buildStripLabels();
    buildKeyboardSection();
    buildXKnobSection();
    buildPedalSection();
    buildTransportSection();
    buildKnobSection();
    buildWheelSection();

    // The page opens as it settles after a fresh start, set here at once: every dial
    // and label from the record, every switch on, the "CC" protocol with its tall
    // transport, the wheel section framed.
    for (auto& c : valueControls)
    {
        // Each dial and label take the control's byte without notification, so sliderValueChanged
        // does not run and no section is selected at start; the label text comes from valueText,
        // so a scale control shows its name rather than its number.
        const int v = settingsRecord[(size_t) c.info->recordByte];
        c.dial->setValue (v, juce::dontSendNotification);
        c.valueLabel->setText (KsrRules::valueText (c.info->kind, v), juce::dontSendNotification);
    }
    // The switches are set without notification, so buttonClicked does not run and their record
    // bytes keep whatever initialRecord put there.
    scaleModeSwitch.setToggleState (true, juce::dontSendNotification);
    xKnobModeSwitch.setToggleState (true, juce::dontSendNotification);
    wheelModeSwitch.setToggleState (true, juce::dontSendNotification);
    for (auto* sw : transportToggleSwitches)
        sw->setToggleState (true, juce::dontSendNotification);
    // CC is the protocol button turned on at start, matching the tall transport pictures and the
    // visible transport columns; chooseProtocol is not called, so the layout shift fields keep
    // their initial member values.
    ccButton.setToggleState (true, juce::dontSendNotification);

    // Only the wheel section shows its selected picture, since buildSectionPictures hid every
    // selected one; selectedSection therefore reports wheels, while none of the owner's highlight
    // pictures are turned on.
    wheelPictureOn.setVisible (true);
    wheelPictureOff.setVisible (false);

    // Large fonts at first; resized switches to the set that suits the page width on every layout
    // pass.
    applyFonts (KsrRules::FontSet::large);
}

KSR_MainControl::~KSR_MainControl()
{
    // The page's look-and-feel is cleared before the member look-and-feel it points to is
    // destroyed, as JUCE expects a look-and-feel to be detached from its components before it is
    // deleted.
    setLookAndFeel (nullptr);
}

void KSR_MainControl::listenTo (juce::Component& child)
{
    // The page registers as a mouse listener on the child, so presses, drags and wheel moves over
    // any child reach mouseDown, mouseDrag and mouseWheelMove with eventComponent set to that
    // child and positions relative to it; the child's name then decides what happens.
    child.addMouseListener (this, false);
}

void KSR_MainControl::buildSectionPictures()
{
    // Each section has a selected and an unselected picture at the same bounds, and only the
    // unselected one stays visible here. Both carry the section's name, so a press on either
    // reaches selectSection through sectionForName. The transport pictures start tall, matching
    // the CC protocol turned on in the constructor.
    struct Entry { PictureComponent& component; const char* picture; Section section; bool on; };
    const Entry entries[] = {
        { keyboardPictureOn, "ksr_keyboard_selected", Section::keyboard, true },
        { keyboardPictureOff, "ksr_keyboard_unselected", Section::keyboard, false },
        { xKnobPictureOn, "ksr_xknob_selected", Section::xKnob, true },
        { xKnobPictureOff, "ksr_xknob_unselected", Section::xKnob, false },
        { pedalPictureOn, "ksr_pedal_selected", Section::pedals, true },
        { pedalPictureOff, "ksr_pedal_unselected", Section::pedals, false },
        { transportPictureOn, "ksr_transport_tall_selected", Section::transport, true },
        { transportPictureOff, "ksr_transport_tall_unselected", Section::transport, false },
        { knobPictureOn, "ksr_knob_selected", Section::knobs, true },
        { knobPictureOff, "ksr_knob_unselected", Section::knobs, false },
        { wheelPictureOn, "ksr_wheel_selected", Section::wheels, true },
        { wheelPictureOff, "ksr_wheel_unselected", Section::wheels, false },
    };
    for (auto& e : entries)
    {
        e.component.setPicture (picture (e.picture));
        addAndMakeVisible (e.component);
        if (e.on)
            e.component.setVisible (false);
        e.component.setName (KsrRules::sectionName (e.section));
        listenTo (e.component);
    }
}

void KSR_MainControl::buildLabel (juce::Label& label, const juce::String& name, const juce::String& text,
                                  juce::Colour textColour, juce::Colour backColour, juce::Justification justification)
{
    // Every page label is built here: added and listened to, not editable, with outline and
    // background in the same colour. The name is what later lookups use: a section name makes a
    // press select that section, a value-label name ties the label to its ControlInfo.
    addAndMakeVisible (label);
    jux::tellTextAtOnce (label);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    jux::setColours (label, { { juce::Label::outlineColourId, backColour },
                              { juce::Label::backgroundColourId, backColour },
                              { juce::Label::textColourId, textColour } });
    label.setName (name);
    listenTo (label);
}

void KSR_MainControl::buildStripLabels()
{
    // The four strip labels carry the name "key", as the keyboard section's captions and switch
    // do, so a press on a strip selects the same section as a press on those.
    for (auto* strip : { &stripLabel1, &stripLabel2, &stripLabel3, &stripLabel4 })
        buildLabel (*strip, "key", {}, cyan, juce::Colours::transparentBlack, juce::Justification::centred);
}

void KSR_MainControl::buildFrame (PictureComponent& frame, const char* pictureName, const char* name)
{
    // Dashed frames take the picture name as given, with no language suffix, and carry their
    // section's name so a press on them selects it.
    frame.setPicture (pictureName);
    addAndMakeVisible (frame);
    frame.setName (name);
    listenTo (frame);
}

void KSR_MainControl::buildSwitch (juce::Button& sw, const char* name)
{
    // Switches send their clicks to buttonClicked, which writes the matching record byte and shows
    // or hides dependent controls.
    addAndMakeVisible (sw);
    sw.addListener (this);
    sw.setName (name);
    listenTo (sw);
}

KSR_MainControl::ValueControl& KSR_MainControl::buildValueControl (const char* labelName, juce::Slider& dial,
                                                                   juce::Label& value, juce::Label& caption,
                                                                   juce::Label* minLabel, juce::Label* maxLabel,
                                                                   PictureButton& plus, PictureButton& minus)
{
    // The label name is the key into KsrRules' control table; the ControlInfo gives the section,
    // kind and record byte, and through limits the dial range, the range-label numbers and the
    // drag step. The pointer is kept in the ValueControl and later compared by address in
    // controlForInfo.
    const auto* info = KsrRules::controlForLabelName (labelName);
    jassert (info != nullptr);
    const auto l = KsrRules::limits (info->kind);
    const juce::String section (KsrRules::sectionName (info->section));

    addAndMakeVisible (dial);
    jux::tellValueAtOnce (dial);
    dial.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    dial.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    dial.addListener (this);
    dial.setEnabled (true);
    // Whole-number steps over the kind's limits. A skewed kind puts 10 at the middle of the dial's
    // travel, so values up to 10 take half the rotation.
    dial.setRange (l.minimum, l.maximum, 1.0);
    if (l.skewed)
        dial.setSkewFactorFromMidPoint (10.0);
    dial.setLookAndFeel (info->kind == Kind::number ? static_cast<juce::LookAndFeel*> (&numberDialLookAndFeel)
                                                    : static_cast<juce::LookAndFeel*> (&textButtonLookAndFeel));
    // The dial carries the section name, not the label name: pressing or turning it selects the
    // section, while stepping by drag and wheel is looked up through the value label's name
    // instead.
    dial.setName (section);
    // The wheel over a dial's ring scrolls the page (the ring carries its section's name);
    // the dial itself leaves the wheel alone, so that one notch never both scrolls and
    // changes the value.
    dial.setScrollWheelEnabled (false);
    listenTo (dial);

    // The value label is the one child named with the label name; its "1" is replaced by the
    // constructor from the record.
    buildLabel (value, labelName, "1", cyan, black, juce::Justification::centred);
    value.setLookAndFeel (&valueLabelLookAndFeel);

    juce::String captionText;
    // The caption follows the kind. The keyboard channel uses the "Channe1" translation key in
    // Chinese and the untranslated "Channel" otherwise, apart from the other channels' translated
    // "Channel"; applyLanguage repeats the same choice.
    switch (info->kind)
    {
        case Kind::keyboardChannel:
            captionText = Language::isChinese() ? TRANS ("Channe1") : juce::String ("Channel");
            break;
        case Kind::scale:   captionText = TRANS ("Scale"); break;
        case Kind::channel: captionText = TRANS ("Channel"); break;
        case Kind::number:  captionText = TRANS ("CC Number"); break;
    }
    buildLabel (caption, section, captionText, captionGrey, juce::Colours::transparentBlack,
                juce::Justification::centred);

    // Range labels show the kind's limits as numbers and are built only when both pointers are
    // given; the keyboard scale passes none, so its ValueControl holds null there and resized and
    // applyFonts skip them.
    if (minLabel != nullptr && maxLabel != nullptr)
    {
        buildLabel (*minLabel, section, juce::String (l.minimum), captionGrey, juce::Colours::transparentBlack,
                    juce::Justification::centredBottom);
        buildLabel (*maxLabel, section, juce::String (l.maximum), captionGrey, juce::Colours::transparentBlack,
                    juce::Justification::centredBottom);
    }

    // Plus and minus share the section name, so a press on either also selects the section;
    // buttonClicked finds which control they belong to by comparing against each ValueControl's
    // pointers.
    for (auto* button : { &plus, &minus })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
        button->setPicture (button == &plus ? "ksr_increment_button" : "ksr_decrement_button");
        button->setName (section);
        listenTo (*button);
    }

    // The ValueControl keeps pointers to every child and to the ControlInfo; the returned
    // reference stays valid because valueControls was reserved in the constructor.
    valueControls.push_back ({ &dial, &value, &caption, minLabel, maxLabel, &plus, &minus, info });
    return valueControls.back();
}

KSR_MainControl::ValueControl& KSR_MainControl::buildArrayValueControl (
    const char* labelName, juce::OwnedArray<juce::Slider>& dials, juce::OwnedArray<juce::Label>& values,
    juce::OwnedArray<juce::Label>& captions, juce::OwnedArray<juce::Label>& minLabels,
    juce::OwnedArray<juce::Label>& maxLabels, juce::OwnedArray<PictureButton>& plusButtons,
    juce::OwnedArray<PictureButton>& minusButtons)
{
    // Makes a fresh set of children owned by the given arrays and builds them as one control, so
    // entry k of each array belongs to the k-th name in the caller's loop; resized,
    // showFirstWheelValues and transportColumnComponents rely on that indexing.
    return buildValueControl (labelName, *dials.add (new RotaryKnob()), *values.add (new juce::Label()),
                              *captions.add (new juce::Label()), minLabels.add (new juce::Label()),
                              maxLabels.add (new juce::Label()), *plusButtons.add (new PictureButton()),
                              *minusButtons.add (new PictureButton()));
}

void KSR_MainControl::buildKeyboardSection()
{
    // The curve caption sits on a grey panel, with the curve name button over the right part of
    // the same row.
    buildLabel (velocityCurvePanel, "key", {}, captionGrey, juce::Colours::transparentBlack,
                juce::Justification::centred);
    jux::setColour (velocityCurvePanel, juce::Label::backgroundColourId, panelGrey);
    buildLabel (velocityCurveCaption, "key", TRANS ("Velocity Curve"), cyan, juce::Colours::transparentBlack,
                juce::Justification::centred);

    // The curve button only shows the curve's name in orange over the grey panel, with transparent
    // button colours; buttonClicked hands its click to the owner.
    addAndMakeVisible (curveNameButton);
    curveNameButton.setButtonText (TRANS ("Linear"));
    curveNameButton.addListener (this);
    jux::setColours (curveNameButton, { { juce::TextButton::buttonColourId, juce::Colours::transparentBlack },
                                        { juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack } });
    curveNameButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    jux::setColours (curveNameButton, { { juce::TextButton::textColourOffId, juce::Colour (0xffde7200) },
                                        { juce::TextButton::textColourOnId, juce::Colour (0xffde7200) } });
    listenTo (curveNameButton);
    curveNameButton.setLookAndFeel (&curveButtonLookAndFeel);
    curveNameButton.setName ("key");

    // The keyboard channel gets range labels; the scale control below does not.
    buildValueControl ("keyboard_slider_chfont", keyboardChannelSlider, keyboardChannelLabel, keyboardChannelCaption,
                       &keyboardChannelMinLabel, &keyboardChannelMaxLabel, keyboardChannelIncrementButton,
                       keyboardChannelDecrementButton);
    buildValueControl ("keyboard_sliderScale_font", keyboardScaleSlider, keyboardScaleLabel, keyboardScaleCaption,
                       nullptr, nullptr, keyboardScaleIncrementButton, keyboardScaleDecrementButton);

    // The scale mode captions read Easy 1 above and Easy 2 below the switch, matching the
    // positions resized gives them.
    buildLabel (scaleModeCaption, "key", TRANS ("Scale Mode"), switchGrey, black, juce::Justification::centred);
    buildLabel (scaleModeEasy1Caption, "key", TRANS ("Easy 1"), switchGrey, black, juce::Justification::centred);
    buildLabel (scaleModeEasy2Caption, "key", TRANS ("Easy 2"), switchGrey, black, juce::Justification::centred);
    buildSwitch (scaleModeSwitch, "key");
}

void KSR_MainControl::buildXKnobSection()
{
    // The X-knob's two controls are hidden together by showXKnobValues whenever its mode switch is
    // turned off.
    buildValueControl ("X_Knob_Numberfont", xKnobNumberSlider, xKnobNumberLabel, xKnobNumberCaption,
                       &xKnobNumberMinLabel, &xKnobNumberMaxLabel, xKnobNumberIncrementButton,
                       xKnobNumberDecrementButton);
    buildValueControl ("X_Knob_Channelfont", xKnobChannelSlider, xKnobChannelLabel, xKnobChannelCaption,
                       &xKnobChannelMinLabel, &xKnobChannelMaxLabel, xKnobChannelIncrementButton,
                       xKnobChannelDecrementButton);

    buildLabel (xKnobModeCaption, "X-Knob", TRANS ("Mode"), switchGrey, black, juce::Justification::centred);
    buildLabel (xKnobModeProgramCaption, "X-Knob", TRANS ("Program Change"), switchGrey, black, juce::Justification::centred);
    buildLabel (xKnobModeCcCaption, "X-Knob", "CC", switchGrey, black, juce::Justification::centred);
    buildSwitch (xKnobModeSwitch, "X-Knob");
}

void KSR_MainControl::buildPedalSection()
{
    // Pedal frames and captions carry "pedas"; caption 0 is Sustain and caption 1 Expression, the
    // order resized and applyLanguage index them by.
    buildFrame (pedalFrame1, "ksr_pedal_dashed_frame", "pedas");
    buildFrame (pedalFrame2, "ksr_pedal_dashed_frame", "pedas");
    for (auto* caption : { "Sustain", "Expression" })
        buildLabel (*pedalCaptionLabels.add (new juce::Label()), "pedas", TRANS (caption), switchGrey, black,
                    juce::Justification::centredTop);

    // Numbers are built before channels, and the first name of each loop is the first pedal, so
    // index 0 of each array belongs to it.
    for (auto* name : { "Pedas_Numberfont", "Pedas_Numberfont1" })
        buildArrayValueControl (name, pedalNumberSliders, pedalNumberLabels, pedalNumberCaptions,
                                pedalNumberMinLabels, pedalNumberMaxLabels, pedalNumberIncrementButtons,
                                pedalNumberDecrementButtons);
    for (auto* name : { "Pedas_chfont", "Pedas_chfont1" })
        buildArrayValueControl (name, pedalChannelSliders, pedalChannelLabels, pedalChannelCaptions,
                                pedalChannelMinLabels, pedalChannelMaxLabels, pedalChannelIncrementButtons,
                                pedalChannelDecrementButtons);
}

void KSR_MainControl::buildProtocolButton (juce::TextButton& button, const juce::String& text)
{
    // Protocol buttons are children of protocolButtonGroup, not of the page. Radio group 123 with
    // clicking toggling the state means a click turns the clicked button on and the other two off,
    // so buttonClicked sees the new one with its toggle on.
    protocolButtonGroup.addAndMakeVisible (button);
    button.setButtonText (text);
    button.addListener (this);
    jux::setColours (button, { { juce::TextButton::buttonColourId, juce::Colours::transparentBlack },
                               { juce::TextButton::buttonOnColourId, juce::Colour (0xffff0000) },
                               { juce::TextButton::textColourOffId, juce::Colours::white },
                               { juce::TextButton::textColourOnId, cyan } });
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    button.setLookAndFeel (&textButtonLookAndFeel);
    button.setRadioGroupId (123);
    button.setClickingTogglesState (true);
    button.setName ("transprot");
    listenTo (button);
}

void KSR_MainControl::buildTransportSection()
{
    buildLabel (protocolCaption, "transprot", TRANS ("Mode"), switchGrey, black, juce::Justification::centred);
    buildLabel (protocolPanel, "transprot", {}, switchGrey, panelGrey, juce::Justification::centred);
    protocolPanel.setLookAndFeel (&panelLookAndFeel);
    addAndMakeVisible (protocolButtonGroup);
    // The group covers the whole page (resized gives it the local bounds) and lies above the
    // keyboard, X-knob and pedal children added before it; refusing clicks on itself while passing
    // them to its children keeps it from swallowing presses meant for those.
    protocolButtonGroup.setInterceptsMouseClicks (false, true);
    buildProtocolButton (mackieButton, TRANS ("Mackie"));
    buildProtocolButton (huiButton, TRANS ("HUI"));
    buildProtocolButton (ccButton, TRANS ("CC"));

    // Six transport columns, one per button B1..B6; each array gets six entries in column order,
    // and transportColumnComponents shows or hides all of them together.
    for (int k = 0; k < 6; ++k)
        buildFrame (*transportFrames.add (new PictureComponent()), "ksr_dashed_frame", "transprot");

    const char* numberNames[] = { "Transport_Numberfont",  "Transport_Numberfont1", "Transport_Numberfont2",
                                  "Transport_Numberfont3", "Transport_Numberfont4", "Transport_Numberfont5" };
    const char* channelNames[] = { "Transport_chfont",  "Transport_chfont1", "Transport_chfont2",
                                   "Transport_chfont3", "Transport_chfont4", "Transport_chfont5" };
    for (auto* name : numberNames)
        buildArrayValueControl (name, transportNumberSliders, transportNumberLabels, transportNumberCaptions,
                                transportNumberMinLabels, transportNumberMaxLabels, transportNumberIncrementButtons,
                                transportNumberDecrementButtons);
    for (auto* name : channelNames)
        buildArrayValueControl (name, transportChannelSliders, transportChannelLabels, transportChannelCaptions,
                                transportChannelMinLabels, transportChannelMaxLabels,
                                transportChannelIncrementButtons, transportChannelDecrementButtons);

    for (int k = 0; k < 6; ++k)
        buildLabel (*transportCaptionLabels.add (new juce::Label()), "transprot", "B" + juce::String (k + 1),
                    switchGrey, black, juce::Justification::centredTop);
    for (int k = 0; k < 6; ++k)
        buildLabel (*transportGateCaptions.add (new juce::Label()), "transprot", TRANS ("Gate"), switchGrey, black,
                    juce::Justification::centred);
    for (int k = 0; k < 6; ++k)
        buildLabel (*transportToggleCaptions.add (new juce::Label()), "transprot", TRANS ("Toggle"), switchGrey,
                    black, juce::Justification::centred);
    // Toggle switches come last; switch k writes the byte transportToggleByte (k) when clicked.
    for (int k = 0; k < 6; ++k)
        buildSwitch (*transportToggleSwitches.add (new jux::SwitchButton ("Color" + juce::String (12 + k), false, false)),
                     "transprot");
}

void KSR_MainControl::buildKnobSection()
{
    // Four knob columns, K1..K4, built like the transport columns but without toggle switches.
    for (int k = 0; k < 4; ++k)
        buildFrame (*knobFrames.add (new PictureComponent()), "ksr_dashed_frame", "Knob");
    for (int k = 0; k < 4; ++k)
        buildLabel (*knobCaptionLabels.add (new juce::Label()), "Knob", "K" + juce::String (k + 1), switchGrey, black,
                    juce::Justification::centredTop);

    for (auto* name : { "Knob_Numberfont", "Knob_Numberfont1", "Knob_Numberfont2", "Knob_Numberfont3" })
        buildArrayValueControl (name, knobNumberSliders, knobNumberLabels, knobNumberCaptions, knobNumberMinLabels,
                                knobNumberMaxLabels, knobNumberIncrementButtons, knobNumberDecrementButtons);
    for (auto* name : { "Knob_chfont", "Knob_chfont1", "Knob_chfont2", "Knob_chfont3" })
        buildArrayValueControl (name, knobChannelSliders, knobChannelLabels, knobChannelCaptions,
                                knobChannelMinLabels, knobChannelMaxLabels, knobChannelIncrementButtons,
                                knobChannelDecrementButtons);
}

void KSR_MainControl::buildWheelSection()
{
    // Frame and caption 0 belong to the pitch-bend wheel, 1 to the modulation wheel.
    for (int w = 0; w < 2; ++w)
        buildFrame (*wheelFrames.add (new PictureComponent()), "ksr_wheel_dashed_frame", "Wheels");
    for (auto* caption : { "Pitch Bend", "Modulation" })
        buildLabel (*wheelCaptionLabels.add (new juce::Label()), "Wheels", TRANS (caption), switchGrey, black,
                    juce::Justification::centredTop);

    buildLabel (wheelModeCaption, "Wheels", TRANS ("Mode"), switchGrey, black, juce::Justification::centred);
    buildLabel (wheelModePitchBendCaption, "Wheels", TRANS ("Pitch Bend"), switchGrey, black, juce::Justification::centred);
    buildLabel (wheelModeCcCaption, "Wheels", "CC", switchGrey, black, juce::Justification::centred);
    buildSwitch (wheelModeSwitch, "Wheels");

    // Index 0 of the wheel arrays is the first wheel; showFirstWheelValues hides those controls
    // when the wheel mode switch is off.
    for (auto* name : { "Wheels_Numberfont", "Wheels_Numberfont1" })
        buildArrayValueControl (name, wheelNumberSliders, wheelNumberLabels, wheelNumberCaptions,
                                wheelNumberMinLabels, wheelNumberMaxLabels, wheelNumberIncrementButtons,
                                wheelNumberDecrementButtons);
    for (auto* name : { "Wheels_chfont", "Wheels_chfont1" })
        buildArrayValueControl (name, wheelChannelSliders, wheelChannelLabels, wheelChannelCaptions,
                                wheelChannelMinLabels, wheelChannelMaxLabels, wheelChannelIncrementButtons,
                                wheelChannelDecrementButtons);
}

//==============================================================================
// Value controls

const KSR_MainControl::ValueControl* KSR_MainControl::controlForDial (const juce::Slider* dial) const
{
    // Linear search by address over the built controls; a slider that is not a value-control dial
    // gives null, which sliderValueChanged ignores.
    for (auto& c : valueControls)
        if (c.dial == dial)
            return &c;
    return nullptr;
}

const KSR_MainControl::ValueControl* KSR_MainControl::controlForInfo (const KsrRules::ControlInfo& info) const
{
    // Matches by address, so the info must be the table entry controlForLabelName returned, not a
    // copy of it.
    for (auto& c : valueControls)
        if (c.info == &info)
            return &c;
    return nullptr;
}

juce::Slider& KSR_MainControl::dialOf (const KsrRules::ControlInfo& control)
{
    // With no matching control, debug builds assert and release builds fall back to the first
    // control's dial, so valueControls must not be empty. The three accessors below follow the
    // same rule for the value label and the plus and minus buttons.
    auto* c = controlForInfo (control);
    jassert (c != nullptr);
    return *(c != nullptr ? c : &valueControls.front())->dial;
}

juce::Label& KSR_MainControl::valueLabelOf (const KsrRules::ControlInfo& control)
{
    auto* c = controlForInfo (control);
    jassert (c != nullptr);
    return *(c != nullptr ? c : &valueControls.front())->valueLabel;
}

juce::Button& KSR_MainControl::incrementButtonOf (const KsrRules::ControlInfo& control)
{
    auto* c = controlForInfo (control);
    jassert (c != nullptr);
    return *(c != nullptr ? c : &valueControls.front())->plus;
}

juce::Button& KSR_MainControl::decrementButtonOf (const KsrRules::ControlInfo& control)
{
    auto* c = controlForInfo (control);
    jassert (c != nullptr);
    return *(c != nullptr ? c : &valueControls.front())->minus;
}

void KSR_MainControl::updateScaleText (const juce::String& scaleLabelName, juce::Slider& dial, juce::Label& label)
{
    // Only the label carrying this scale name is rewritten; the dial's value becomes the scale's
    // name, and an empty text leaves the label as it was.
    if (label.getName() != scaleLabelName)
        return;
    const auto text = KsrRules::valueText (Kind::scale, (int) dial.getValue());
    if (text.isNotEmpty())
        label.setText (text, juce::dontSendNotification);
}

void KSR_MainControl::step (juce::Slider& dial, juce::Label& valueLabel, Direction direction, bool dragging)
{
    // The value label's name selects the control; a label of no control is ignored. Buttons and
    // wheel move one step, a drag moves the kind's dragStep, and KsrRules::step works out the next
    // value within the kind's limits.
    auto* info = KsrRules::controlForLabelName (valueLabel.getName());
    if (info == nullptr)
        return;

    const int size = dragging ? KsrRules::limits (info->kind).dragStep : 1;
    const int value = (int) dial.getValue();
    const int next = KsrRules::step (info->kind, value, direction, size);

    // Numbers are shown at once; the dial takes the value now but tells its listeners later.
    if (info->kind != Kind::scale)
        valueLabel.setText (juce::String (next), juce::dontSendNotification);
    // When next equals the current value, as at a range end, the dial sends no notification, so
    // the section is not selected and the record is not written.
    dial.setValue (next, juce::sendNotificationAsync);
    // Scale names come after setValue because updateScaleText reads the dial, which already holds
    // the new value while its notification is still pending.
    if (info->kind == Kind::scale)
        updateScaleText (info->labelName, dial, valueLabel);

    // The record holds what the label shows from this moment; the dial's notification
    // then selects the section.
    if (next != value)
        settingsRecord[(size_t) info->recordByte] = (uint8_t) next;
}

void KSR_MainControl::incrementValue (juce::Slider& dial, juce::Label& valueLabel)
{
    step (dial, valueLabel, Direction::raise, false);
}

void KSR_MainControl::decrementValue (juce::Slider& dial, juce::Label& valueLabel)
{
    step (dial, valueLabel, Direction::lower, false);
}

void KSR_MainControl::changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& dial,
                                          juce::Label& valueLabel)
{
    step (dial, valueLabel, KsrRules::wheelDirection (wheel.deltaY), false);
}

void KSR_MainControl::changeValueByDrag (const juce::MouseEvent& e, juce::Slider& dial, juce::Label& valueLabel)
{
    // As in step, the control is found by the value label's name, so a drag on a dial's own ring
    // is left to the slider.
    auto* info = KsrRules::controlForLabelName (valueLabel.getName());
    if (info == nullptr)
        return;

    // dragMove weighs x against the page width and y against dragAnchorY with the control's dead
    // band. The anchor moves to the pointer only after a step, so travel short of the dead band
    // adds up over several events until it is enough for one step.
    const auto move = KsrRules::dragMove (e.position.x, e.position.y, dragAnchorY, getWidth(), info->deadBand);
    if (move == KsrRules::DragMove::none)
        return;

    dragAnchorY = (int) e.position.y;
    step (dial, valueLabel, move == KsrRules::DragMove::raise ? Direction::raise : Direction::lower, true);
}

void KSR_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    // Drag events from any child arrive here; only a component carrying a value-label name steps a
    // value, with the position relative to that label.
    if (e.eventComponent == nullptr)
        return;
    if (auto* info = KsrRules::controlForLabelName (e.eventComponent->getName()))
        changeValueByDrag (e, dialOf (*info), valueLabelOf (*info));
}

void KSR_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Wheel moves on the page itself are left alone; only those forwarded from children count.
    if (e.eventComponent == nullptr || e.eventComponent == this)
        return;
    const auto name = e.eventComponent->getName();
    const auto* info = KsrRules::controlForLabelName (name);

    // wheelGesture decides whether this notch scrolls the page; the flag passed is true when the
    // child belongs to a section but is not a value label, as dials, captions and frames are.
    if (wheelGesture.scrolls (e, KsrRules::sectionForName (name) != Section::none && info == nullptr))
    {
        auto& view = owner->pedalView (SysEx::Family::ksr);
        if (view.getViewedComponent() == nullptr)
            return;
        // The scroll moves 60 px from the scrollbar's current start. Going up needs wheelScrollY
        // of at least 1, going down at least 0, and a negative result is set back to 0. Example:
        // at top 100 one notch up gives 40, the next gives -20 which becomes 0, and further
        // notches up leave the view there.
        const double top = view.getVerticalScrollBar().getCurrentRangeStart();
        if (wheel.deltaY > 0.0f && wheelScrollY >= 1)
        {
            wheelScrollY = (int) (top - 60.0);
            view.setViewPosition (0, wheelScrollY);
        }
        else if (wheel.deltaY <= 0.0f && wheelScrollY >= 0)
        {
            wheelScrollY = (int) (top + 60.0);
            view.setViewPosition (0, wheelScrollY);
        }
        if (wheelScrollY < 0)
        {
            wheelScrollY = 0;
            view.setViewPosition (0, 0);
        }
        return;
    }

    // A wheel over a value label steps its value by one, up or down as wheelDirection reads
    // deltaY.
    if (info != nullptr)
        changeValueByWheel (wheel, dialOf (*info), valueLabelOf (*info));
}

void KSR_MainControl::sliderValueChanged (juce::Slider* slider)
{
    // Runs when a user turns a dial and, later, for the asynchronous notification step sends. It
    // sets the label, writes the value into the control's record byte as a single byte and selects
    // the dial's section.
    auto* control = controlForDial (slider);
    if (control == nullptr)
        return;

    const int value = (int) slider->getValue();
    if (control->info->kind == Kind::scale)
        updateScaleText (control->info->labelName, *slider, *control->valueLabel);
    else
        control->valueLabel->setText (juce::String (value), juce::dontSendNotification);
    settingsRecord[(size_t) control->info->recordByte] = (uint8_t) value;
    selectSection (control->info->section);
}

//==============================================================================
// Buttons and switches

void KSR_MainControl::showXKnobValues (bool visible)
{
    // Shows or hides all seven children of both X-knob controls, fourteen components, together.
    for (juce::Component* c : { (juce::Component*) &xKnobNumberSlider, (juce::Component*) &xKnobNumberLabel,
                                (juce::Component*) &xKnobNumberCaption, (juce::Component*) &xKnobNumberMinLabel,
                                (juce::Component*) &xKnobNumberMaxLabel, (juce::Component*) &xKnobNumberIncrementButton,
                                (juce::Component*) &xKnobNumberDecrementButton, (juce::Component*) &xKnobChannelSlider,
                                (juce::Component*) &xKnobChannelLabel, (juce::Component*) &xKnobChannelCaption,
                                (juce::Component*) &xKnobChannelMinLabel, (juce::Component*) &xKnobChannelMaxLabel,
                                (juce::Component*) &xKnobChannelIncrementButton,
                                (juce::Component*) &xKnobChannelDecrementButton })
        c->setVisible (visible);
}

void KSR_MainControl::showFirstWheelValues (bool visible)
{
    // Shows or hides the number and channel controls at index 0 of the wheel arrays, the first
    // wheel's; the second wheel's controls are not touched here.
    for (juce::Component* c : { (juce::Component*) wheelNumberSliders[0], (juce::Component*) wheelNumberLabels[0],
                                (juce::Component*) wheelNumberCaptions[0], (juce::Component*) wheelNumberMinLabels[0],
                                (juce::Component*) wheelNumberMaxLabels[0],
                                (juce::Component*) wheelNumberIncrementButtons[0],
                                (juce::Component*) wheelNumberDecrementButtons[0],
                                (juce::Component*) wheelChannelSliders[0], (juce::Component*) wheelChannelLabels[0],
                                (juce::Component*) wheelChannelCaptions[0], (juce::Component*) wheelChannelMinLabels[0],
                                (juce::Component*) wheelChannelMaxLabels[0],
                                (juce::Component*) wheelChannelIncrementButtons[0],
                                (juce::Component*) wheelChannelDecrementButtons[0] })
        c->setVisible (visible);
}

std::vector<juce::Component*> KSR_MainControl::transportColumnComponents()
{
    // Gathers every child of the six transport columns from nineteen arrays, 114 components, so
    // chooseProtocol can show or hide them as a whole.
    std::vector<juce::Component*> all;
    auto add = [&all] (auto& array)
    {
        for (auto* c : array)
            all.push_back (c);
    };
    add (transportFrames);
    add (transportCaptionLabels);
    add (transportNumberSliders);
    add (transportNumberLabels);
    add (transportNumberCaptions);
    add (transportNumberMinLabels);
    add (transportNumberMaxLabels);
    add (transportNumberIncrementButtons);
    add (transportNumberDecrementButtons);
    add (transportChannelSliders);
    add (transportChannelLabels);
    add (transportChannelCaptions);
    add (transportChannelMinLabels);
    add (transportChannelMaxLabels);
    add (transportChannelIncrementButtons);
    add (transportChannelDecrementButtons);
    add (transportGateCaptions);
    add (transportToggleCaptions);
    add (transportToggleSwitches);
    return all;
}

void KSR_MainControl::showTransportPictures (bool tall)
{
    // Tall pictures go with the CC protocol's columns, short ones with Mackie and HUI; both pass
    // through picture so the language suffix is kept.
    transportPictureOn.setPicture (picture (tall ? "ksr_transport_tall_selected" : "ksr_transport_short_selected"));
    transportPictureOff.setPicture (picture (tall ? "ksr_transport_tall_unselected" : "ksr_transport_short_unselected"));
}

void KSR_MainControl::chooseProtocol (Protocol protocol)
{
    // The layout fields feed resized: transportShrink lowers the transport picture's height,
    // protocolRowShift moves the protocol row down and lowerSectionsShift raises the knob and
    // wheel sections. Only CC shows the transport columns and the tall pictures.
    const auto layout = KsrRules::protocolLayout (protocol);
    const bool tall = protocol == Protocol::cc;

    protocolLayoutFlag = layout.compactLayoutFlag;
    // Choosing CC turns the pedal view's vertical scrollbar on; no protocol turns scrollbars off
    // here.
    if (tall)
        owner->pedalView (SysEx::Family::ksr).setScrollBarsShown (true, false, true, false);
    // The record byte takes the Protocol value itself, which refreshFromRecord's protocolForCode
    // reads back.
    settingsRecord[(size_t) KsrRules::protocolByte] = (uint8_t) protocol;
    for (auto* c : transportColumnComponents())
        c->setVisible (tall);
    showTransportPictures (tall);
    transportShrink = layout.transportShrink;
    protocolRowShift = layout.protocolRowShift;
    lowerSectionsShift = layout.lowerSectionsShift;
    // resized runs at once so the new shifts place every child before the next paint.
    resized();
}

void KSR_MainControl::buttonClicked (juce::Button* button)
{
    // The curve button's click belongs to the owner, and nothing else is done for it.
    if (button == &curveNameButton)
    {
        owner->clickVelocityCurveButton();
        return;
    }

    // A plus or minus press steps its own control; the search does not stop, but none of the
    // switch checks below match these buttons.
    for (auto& c : valueControls)
    {
        if (button == c.plus)
            incrementValue (*c.dial, *c.valueLabel);
        else if (button == c.minus)
            decrementValue (*c.dial, *c.valueLabel);
    }

    // Read after the click, so the byte reflects the switch's new state.
    auto switchByte = [button] { return (uint8_t) (button->getToggleState() ? KsrRules::switchOn : KsrRules::switchOff); };

    // Switches write switchOn or switchOff into their bytes; a protocol button acts only when its
    // click leaves it on, which the radio group ensures for the one clicked.
    if (button == &scaleModeSwitch)
        settingsRecord[(size_t) KsrRules::scaleModeByte] = switchByte();
    else if (button == &xKnobModeSwitch)
    {
        settingsRecord[(size_t) KsrRules::xKnobModeByte] = switchByte();
        // Turning the X-knob switch off hides both X-knob controls; the wheel switch below does
        // the same for the first wheel's controls.
        showXKnobValues (button->getToggleState());
    }
    else if (button == &wheelModeSwitch)
    {
        settingsRecord[(size_t) KsrRules::wheelModeByte] = switchByte();
        showFirstWheelValues (button->getToggleState());
    }
    else if (button == &mackieButton && button->getToggleState())
        chooseProtocol (Protocol::mackie);
    else if (button == &huiButton && button->getToggleState())
        chooseProtocol (Protocol::hui);
    else if (button == &ccButton && button->getToggleState())
        chooseProtocol (Protocol::cc);

    // Toggle switch k writes the byte the rules give for column k.
    for (int k = 0; k < transportToggleSwitches.size(); ++k)
        if (button == transportToggleSwitches[k])
            settingsRecord[(size_t) KsrRules::transportToggleByte (k)] = switchByte();
}

//==============================================================================
// Refresh from the record

void KSR_MainControl::refreshFromRecord()
{
    using namespace page_refresh;

    // The KS8H names its curves apart.
    const bool ks8h = owner->selectedModelText() == "KS8H";
    setCurveButtonText (curveNameButton, ks8h ? CurveTextColumn::ks8h : CurveTextColumn::ks,
                        settingsRecord[(size_t) KsrRules::velocityCurveByte]);

    // A dial takes its byte limited to its range; a byte it cannot hold is limited in
    // the record here, so the record equals what the dial shows.
    auto dial = [this] (const char* labelName)
    {
        // Each name must be one of KsrRules' control labels; the dial is found through its info
        // and set from the byte at the info's record index.
        auto* info = KsrRules::controlForLabelName (labelName);
        setSliderFromByte (dialOf (*info), settingsRecord[(size_t) info->recordByte]);
    };
    // Switches: 2 on, 1 off by the posted-click rule; any other code leaves the switch
    // and the record then holds what the switch shows.
    auto switchFrom = [this] (juce::Button& sw, int byteIndex)
    {
        // The byte is held by reference, so the rewrite lands in the record. Example: a byte of 0
        // while the switch is on becomes switchOn before the switch is set from it.
        auto& byte = settingsRecord[(size_t) byteIndex];
        if (byte != KsrRules::switchOn && byte != KsrRules::switchOff)
            byte = (uint8_t) (sw.getToggleState() ? KsrRules::switchOn : KsrRules::switchOff);
        setPostedClickSwitch (sw, byte, KsrRules::switchOn, KsrRules::switchOff);
    };

    // Sections are refreshed in page order: keyboard, X-knob, protocol and transport, knobs,
    // wheels, then pedals.
    dial ("keyboard_slider_chfont");
    dial ("keyboard_sliderScale_font");
    switchFrom (scaleModeSwitch, KsrRules::scaleModeByte);
    dial ("X_Knob_Numberfont");
    dial ("X_Knob_Channelfont");
    switchFrom (xKnobModeSwitch, KsrRules::xKnobModeByte);

    Protocol protocol;
    auto& protocolByte = settingsRecord[(size_t) KsrRules::protocolByte];
    // A known protocol code clicks its button. triggerClick posts the click, so the radio group
    // change, buttonClicked and chooseProtocol's layout arrive after this method returns, as for a
    // user click.
    if (KsrRules::protocolForCode (protocolByte, protocol))
    {
        auto& button = protocol == Protocol::mackie ? mackieButton : protocol == Protocol::hui ? huiButton : ccButton;
        button.triggerClick();
    }
    else
    {
        // An unknown code is replaced by the protocol whose button is on, CC when neither Mackie
        // nor HUI is, so the record names what the page shows.
        protocolByte = (uint8_t) (mackieButton.getToggleState() ? Protocol::mackie
                                  : huiButton.getToggleState()  ? Protocol::hui
                                                                : Protocol::cc);
    }

    const char* transportChannels[] = { "Transport_chfont",  "Transport_chfont1", "Transport_chfont2",
                                        "Transport_chfont3", "Transport_chfont4", "Transport_chfont5" };
    const char* transportNumbers[] = { "Transport_Numberfont",  "Transport_Numberfont1", "Transport_Numberfont2",
                                       "Transport_Numberfont3", "Transport_Numberfont4", "Transport_Numberfont5" };
    // Column k refreshes its channel, its number and its toggle switch; the name arrays must stay
    // in the same column order as the builders' arrays.
    for (int k = 0; k < 6; ++k)
    {
        dial (transportChannels[k]);
        dial (transportNumbers[k]);
        switchFrom (*transportToggleSwitches[k], KsrRules::transportToggleByte (k));
    }

    const char* knobChannels[] = { "Knob_chfont", "Knob_chfont1", "Knob_chfont2", "Knob_chfont3" };
    const char* knobNumbers[] = { "Knob_Numberfont", "Knob_Numberfont1", "Knob_Numberfont2", "Knob_Numberfont3" };
    for (int k = 0; k < 4; ++k)
    {
        dial (knobChannels[k]);
        dial (knobNumbers[k]);
    }

    switchFrom (wheelModeSwitch, KsrRules::wheelModeByte);
    dial ("Wheels_chfont");
    dial ("Wheels_Numberfont");
    dial ("Wheels_chfont1");
    dial ("Wheels_Numberfont1");
    dial ("Pedas_chfont");
    dial ("Pedas_Numberfont");
    dial ("Pedas_chfont1");
    dial ("Pedas_Numberfont1");
}

//==============================================================================
// Section selection

void KSR_MainControl::hideHighlightImages()
{
    // Hides both highlight pictures of all six sections in the owner; the pedals' pair is the
    // "ksrPad" one.
    for (auto* glow : { "ksrPad50", "ksrPad100", "ksrXKnob50", "ksrXKnob100", "ksrKeyboard50",
                        "ksrKeyboard100", "ksrKnobs50", "ksrKnobs100", "ksrTransp50", "ksrTransp100",
                        "ksrWheels50", "ksrWheels100" })
        owner->setHighlightPictureVisible (glow, false);
}

void KSR_MainControl::deselectAllSections()
{
    // Every section goes back to its unselected picture.
    for (auto [on, off] : { std::pair { &keyboardPictureOn, &keyboardPictureOff },
                            std::pair { &xKnobPictureOn, &xKnobPictureOff },
                            std::pair { &pedalPictureOn, &pedalPictureOff },
                            std::pair { &transportPictureOn, &transportPictureOff },
                            std::pair { &knobPictureOn, &knobPictureOff },
                            std::pair { &wheelPictureOn, &wheelPictureOff } })
    {
        on->setVisible (false);
        off->setVisible (true);
    }
}

void KSR_MainControl::selectSection (Section section)
{
    // A name of no section changes nothing, so a press on an unrelated component keeps the current
    // selection.
    if (section == Section::none)
        return;

    // Clearing every highlight and picture first leaves exactly one section shown as selected
    // after the switch below.
    hideHighlightImages();
    deselectAllSections();

    struct Glows { const char* hover; const char* selected; juce::Component* on; juce::Component* off; };
    Glows p {};
    switch (section)
    {
        case Section::keyboard:  p = { "ksrKeyboard50", "ksrKeyboard100", &keyboardPictureOn, &keyboardPictureOff }; break;
        case Section::xKnob:     p = { "ksrXKnob50", "ksrXKnob100", &xKnobPictureOn, &xKnobPictureOff }; break;
        case Section::pedals:    p = { "ksrPad50", "ksrPad100", &pedalPictureOn, &pedalPictureOff }; break;
        case Section::transport: p = { "ksrTransp50", "ksrTransp100", &transportPictureOn, &transportPictureOff }; break;
        case Section::knobs:     p = { "ksrKnobs50", "ksrKnobs100", &knobPictureOn, &knobPictureOff }; break;
        case Section::wheels:    p = { "ksrWheels50", "ksrWheels100", &wheelPictureOn, &wheelPictureOff }; break;
        case Section::none:      return;
    }
    // Both the "50" and "100" highlights of the section are shown in the owner, and its selected
    // picture replaces the unselected one.
    owner->setHighlightPictureVisible (p.hover, true);
    owner->setHighlightPictureVisible (p.selected, true);
    p.on->setVisible (true);
    p.off->setVisible (false);
}

Section KSR_MainControl::selectedSection() const
{
    // The answer is read from the pictures: the first selected picture found visible, in this
    // order, wins, and none visible gives none. Right after construction it is wheels.
    if (keyboardPictureOn.isVisible()) return Section::keyboard;
    if (xKnobPictureOn.isVisible()) return Section::xKnob;
    if (pedalPictureOn.isVisible()) return Section::pedals;
    if (transportPictureOn.isVisible()) return Section::transport;
    if (knobPictureOn.isVisible()) return Section::knobs;
    if (wheelPictureOn.isVisible()) return Section::wheels;
    return Section::none;
}

void KSR_MainControl::mouseDown (const juce::MouseEvent& e)
{
    // Any press on a child selects the section its name maps to; presses on the page itself are
    // ignored.
    if (e.eventComponent == nullptr || e.eventComponent == this)
        return;
    selectSection (KsrRules::sectionForName (e.eventComponent->getName()));
}

//==============================================================================
// Layout

void KSR_MainControl::resized()
{
    // All bounds are fractions of the page. T shortens the transport picture, P moves the protocol
    // row down and L lifts the knob and wheel sections; chooseProtocol sets all three. Example on
    // a 1050 x 650 page: the keyboard picture starts near 20, 9 and is about 289 x 131 px.
    const float T = transportShrink, P = protocolRowShift, L = lowerSectionsShift;
    auto place = [] (juce::Component& c, float x, float y, float w, float h) { c.setBoundsRelative (x, y, w, h); };
    // The protocol group is sized first and covers the page, so its children, the protocol
    // buttons, use the same fractions as the page's own children.
    protocolButtonGroup.setBounds (getLocalBounds());

    for (auto* c : { &keyboardPictureOn, &keyboardPictureOff })
        place (*c, 0.019f, 0.0137f, 0.275f, 0.202f);
    for (auto* c : { &xKnobPictureOn, &xKnobPictureOff })
        place (*c, 0.301f, 0.0137f, 0.275f, 0.202f);
    for (auto* c : { &pedalPictureOn, &pedalPictureOff })
        place (*c, 0.583f, 0.0137f, 0.4f, 0.202f);
    for (auto* c : { &transportPictureOn, &transportPictureOff })
        place (*c, 0.019f, 0.23f, 0.962f, 0.445f - T);
    for (auto* c : { &knobPictureOn, &knobPictureOff })
        place (*c, 0.019f, 0.688f - L, 0.632f, 0.305f);
    for (auto* c : { &wheelPictureOn, &wheelPictureOff })
        place (*c, 0.659f, 0.688f - L, 0.322f, 0.305f);
    // The strip labels are thin bars: one down the left edge and three across the page between
    // section rows.
    place (stripLabel1, 0.002f, 0.0251f, 0.0169f, 0.966f);
    place (stripLabel2, 0.017f, 0.2201f, 0.966f, 0.0169f);
    place (stripLabel3, 0.017f, 0.3401f, 0.966f, 0.03f);
    place (stripLabel4, 0.017f, 0.6781f, 0.966f, 0.0169f);

    place (velocityCurvePanel, 0.1f, 0.0401f, 0.17f, 0.032f);
    place (velocityCurveCaption, 0.1f, 0.0401f, 0.0869f, 0.032f);
    place (curveNameButton, 0.19f, 0.0401f, 0.0869f, 0.032f);
    place (scaleModeCaption, 0.028f, 0.036f, 0.06f, 0.0351f);
    place (scaleModeEasy1Caption, 0.039f, 0.068f, 0.035f, 0.026f);
    place (scaleModeEasy2Caption, 0.039f, 0.18f, 0.035f, 0.026f);
    place (scaleModeSwitch, 0.04f, 0.098f, 0.032f, 0.08f);
    place (xKnobModeCaption, 0.32f, 0.036f, 0.06f, 0.0351f);
    place (xKnobModeProgramCaption, 0.308f, 0.068f, 0.085f, 0.026f);
    place (xKnobModeCcCaption, 0.33f, 0.18f, 0.035f, 0.026f);
    place (xKnobModeSwitch, 0.33f, 0.098f, 0.032f, 0.08f);

    place (pedalFrame1, 0.59f, 0.0455f, 0.19f, 0.168f);
    place (pedalFrame2, 0.785f, 0.0455f, 0.19f, 0.168f);
    place (*pedalCaptionLabels[0], 0.655f, 0.05f, 0.046f, 0.026f);
    place (*pedalCaptionLabels[1], 0.855f, 0.05f, 0.064f, 0.026f);

    // The protocol row moves down by P as a whole; the transport frames, captions and switches
    // below keep fixed heights.
    place (protocolCaption, 0.485f, 0.249f + P, 0.041f, 0.029f);
    place (protocolPanel, 0.357f, 0.273f + P, 0.3f, 0.042f);
    place (mackieButton, 0.35f, 0.277f + P, 0.0869f, 0.0335f);
    place (huiButton, 0.463f, 0.277f + P, 0.0869f, 0.0335f);
    place (ccButton, 0.585f, 0.277f + P, 0.0869f, 0.0335f);

    // Per-column x positions of the six transport columns; their y and sizes are shared.
    const float frameX[] = { 0.035f, 0.192f, 0.349f, 0.506f, 0.663f, 0.821f };
    const float captionX[] = { 0.085f, 0.243f, 0.401f, 0.557f, 0.713f, 0.875f };
    const float gateX[] = { 0.039f, 0.198f, 0.355f, 0.51f, 0.67f, 0.83f };
    const float toggleX[] = { 0.132f, 0.289f, 0.448f, 0.603f, 0.761f, 0.918f };
    const float switchX[] = { 0.077f, 0.236f, 0.396f, 0.552f, 0.71f, 0.868f };
    for (int k = 0; k < 6; ++k)
    {
        place (*transportFrames[k], frameX[k], 0.3255f, 0.145f, 0.35f);
        place (*transportCaptionLabels[k], captionX[k], 0.33f, 0.043f, 0.023f);
        place (*transportGateCaptions[k], gateX[k], 0.632f, 0.045f, 0.026f);
        place (*transportToggleCaptions[k], toggleX[k], 0.632f, 0.045f, 0.026f);
        place (*transportToggleSwitches[k], switchX[k], 0.623f, 0.055f, 0.042f);
    }

    const float knobFrameX[] = { 0.031f, 0.186f, 0.34f, 0.495f };
    const float knobCaptionX[] = { 0.035f, 0.193f, 0.346f, 0.502f };
    for (int k = 0; k < 4; ++k)
    {
        place (*knobFrames[k], knobFrameX[k], 0.7155f - L, 0.145f, 0.275f);
        place (*knobCaptionLabels[k], knobCaptionX[k], 0.7205f - L, 0.03f, 0.023f);
    }

    place (*wheelFrames[0], 0.66f, 0.712f - L, 0.32f, 0.145f);
    place (*wheelFrames[1], 0.66f, 0.856f - L, 0.32f, 0.138f);
    place (*wheelCaptionLabels[0], 0.665f, 0.715f - L, 0.065f, 0.023f);
    place (*wheelCaptionLabels[1], 0.665f, 0.8605f - L, 0.065f, 0.023f);
    place (wheelModeCaption, 0.735f, 0.716f - L, 0.035f, 0.025f);
    place (wheelModePitchBendCaption, 0.723f, 0.735f - L, 0.06f, 0.026f);
    place (wheelModeCcCaption, 0.738f, 0.83f - L, 0.025f, 0.02f);
    place (wheelModeSwitch, 0.735f, 0.755f - L, 0.032f, 0.08f);

    // The value controls: where each child of a control lies (x, y); every control's
    // children have the same sizes.
    struct Spot { float x, y; };
    // highWidth is the high range label's width: 0.0202 after numbers and 0.0172 after channels in
    // the fixed table, and 0.0202 for every column control.
    struct ControlPlace
    {
        const char* labelName;
        Spot dial, value, caption, low, high;
        float highWidth;
        Spot plus, minus;
    };
    // Controls with a fixed place: keyboard, X-knob, pedal and wheel. The scale has no range
    // labels, so its empty spots are never used.
    std::vector<ControlPlace> places {
        { "keyboard_slider_chfont", { 0.092f, 0.07f }, { 0.112f, 0.102f }, { 0.1127f, 0.188f }, { 0.1127f, 0.173f },
          { 0.1403f, 0.173f }, 0.0172f, { 0.1593f, 0.188f }, { 0.1004f, 0.188f } },
        { "keyboard_sliderScale_font", { 0.19f, 0.07f }, { 0.211f, 0.102f }, { 0.2107f, 0.188f }, {}, {}, 0.0f,
          { 0.2573f, 0.188f }, { 0.1984f, 0.188f } },
        { "X_Knob_Numberfont", { 0.375f, 0.07f }, { 0.395f, 0.102f }, { 0.3957f, 0.188f }, { 0.3957f, 0.173f },
          { 0.4233f, 0.173f }, 0.0202f, { 0.4423f, 0.188f }, { 0.3834f, 0.188f } },
        { "X_Knob_Channelfont", { 0.473f, 0.07f }, { 0.493f, 0.102f }, { 0.4937f, 0.188f }, { 0.4937f, 0.173f },
          { 0.5213f, 0.173f }, 0.0172f, { 0.5403f, 0.188f }, { 0.4814f, 0.188f } },
        { "Pedas_Numberfont", { 0.593f, 0.07f }, { 0.613f, 0.102f }, { 0.6137f, 0.188f }, { 0.6137f, 0.173f },
          { 0.6413f, 0.173f }, 0.0202f, { 0.6603f, 0.188f }, { 0.6014f, 0.188f } },
        { "Pedas_chfont", { 0.685f, 0.07f }, { 0.705f, 0.102f }, { 0.7057f, 0.188f }, { 0.7057f, 0.173f },
          { 0.7333f, 0.173f }, 0.0172f, { 0.7523f, 0.188f }, { 0.6934f, 0.188f } },
        { "Pedas_Numberfont1", { 0.788f, 0.07f }, { 0.808f, 0.102f }, { 0.8087f, 0.188f }, { 0.8087f, 0.173f },
          { 0.8363f, 0.173f }, 0.0202f, { 0.8533f, 0.188f }, { 0.7934f, 0.188f } },
        { "Pedas_chfont1", { 0.88f, 0.07f }, { 0.9f, 0.102f }, { 0.9007f, 0.188f }, { 0.9007f, 0.173f },
          { 0.9283f, 0.173f }, 0.0172f, { 0.9453f, 0.188f }, { 0.8854f, 0.188f } },
        { "Wheels_Numberfont", { 0.778f, 0.711f - L }, { 0.798f, 0.7425f - L }, { 0.7987f, 0.829f - L },
          { 0.7987f, 0.814f - L }, { 0.8263f, 0.814f - L }, 0.0202f, { 0.8433f, 0.829f - L }, { 0.7834f, 0.829f - L } },
        { "Wheels_chfont", { 0.88f, 0.711f - L }, { 0.9f, 0.743f - L }, { 0.9007f, 0.829f - L },
          { 0.9007f, 0.814f - L }, { 0.9283f, 0.814f - L }, 0.0172f, { 0.9453f, 0.829f - L }, { 0.8854f, 0.829f - L } },
        { "Wheels_Numberfont1", { 0.778f, 0.849f - L }, { 0.798f, 0.8805f - L }, { 0.7987f, 0.967f - L },
          { 0.7987f, 0.952f - L }, { 0.8263f, 0.952f - L }, 0.0202f, { 0.8433f, 0.967f - L }, { 0.7834f, 0.967f - L } },
        { "Wheels_chfont1", { 0.88f, 0.849f - L }, { 0.9f, 0.8805f - L }, { 0.9007f, 0.967f - L },
          { 0.9007f, 0.952f - L }, { 0.9283f, 0.952f - L }, 0.0172f, { 0.9453f, 0.967f - L }, { 0.8854f, 0.967f - L } },
    };
    // The transport and knob columns repeat one pattern from their dial.
    auto column = [&places] (const char* name, float x, float y, float valueDy)
    {
        // Every part is offset from the dial's corner. Example: the first transport number at
        // (0.061, 0.347) puts its value label at (0.081, 0.379), its caption at (0.0817, 0.465),
        // its range labels at y 0.45 with x 0.0817 and 0.1093, plus at x 0.1283 and minus at x
        // 0.0694.
        places.push_back ({ name, { x, y }, { x + 0.02f, y + valueDy }, { x + 0.0207f, y + 0.118f },
                            { x + 0.0207f, y + 0.103f }, { x + 0.0483f, y + 0.103f }, 0.0202f,
                            { x + 0.0673f, y + 0.118f }, { x + 0.0084f, y + 0.118f } });
    };
    const float transportX[] = { 0.061f, 0.22f, 0.378f, 0.5345f, 0.6925f, 0.8515f };
    const char* transportNumbers[] = { "Transport_Numberfont",  "Transport_Numberfont1", "Transport_Numberfont2",
                                       "Transport_Numberfont3", "Transport_Numberfont4", "Transport_Numberfont5" };
    const char* transportChannels[] = { "Transport_chfont",  "Transport_chfont1", "Transport_chfont2",
                                        "Transport_chfont3", "Transport_chfont4", "Transport_chfont5" };
    for (int k = 0; k < 6; ++k)
    {
        column (transportNumbers[k], transportX[k], 0.347f, 0.032f);
        column (transportChannels[k], transportX[k], 0.48f, 0.032f);
    }
    const float knobX[] = { 0.056f, 0.213f, 0.369f, 0.526f };
    const char* knobNumbers[] = { "Knob_Numberfont", "Knob_Numberfont1", "Knob_Numberfont2", "Knob_Numberfont3" };
    const char* knobChannels[] = { "Knob_chfont", "Knob_chfont1", "Knob_chfont2", "Knob_chfont3" };
    for (int k = 0; k < 4; ++k)
    {
        column (knobNumbers[k], knobX[k], 0.712f - L, 0.031f);
        column (knobChannels[k], knobX[k], 0.845f - L, 0.032f);
    }

    // A place whose name has no built control is skipped; range labels are placed only where the
    // control has them, and every control's parts share the sizes below.
    for (auto& p : places)
    {
        auto* info = KsrRules::controlForLabelName (p.labelName);
        auto* c = info != nullptr ? controlForInfo (*info) : nullptr;
        if (c == nullptr)
            continue;
        place (*c->dial, p.dial.x, p.dial.y, 0.09f, 0.13f);
        place (*c->valueLabel, p.value.x, p.value.y, 0.05f, 0.067f);
        place (*c->caption, p.caption.x, p.caption.y, 0.0476f, 0.0208f);
        if (c->minLabel != nullptr)
            place (*c->minLabel, p.low.x, p.low.y, 0.0172f, 0.0172f);
        if (c->maxLabel != nullptr)
            place (*c->maxLabel, p.high.x, p.high.y, p.highWidth, 0.0172f);
        place (*c->plus, p.plus.x, p.plus.y, 0.0142f, 0.0208f);
        place (*c->minus, p.minus.x, p.minus.y, 0.0142f, 0.0208f);
    }

    // The font set follows the page width on every resize, so the fonts track the page as it is
    // scaled.
    if (KsrRules::fontSetForWidth (getWidth()) == KsrRules::FontSet::compact)
        setCompactFonts();
    else
        setLargeFonts();
}

void KSR_MainControl::applyFonts (KsrRules::FontSet set)
{
    using KsrRules::FontRole;
    // Each role's font is made once and shared by its labels (a font is a shared value).
    std::map<FontRole, juce::Font> fonts;
    // Looks the role up in the map and makes its font only on first use within this call, so each
    // role's spec is turned into a font once per pass.
    auto apply = [set, &fonts] (juce::Label& label, FontRole role)
    {
        auto font = fonts.find (role);
        if (font == fonts.end())
            font = fonts.emplace (role, fontOf (KsrRules::font (role, set))).first;
        label.setFont (font->second);
    };

    for (auto* l : { &stripLabel1, &stripLabel2, &stripLabel3, &stripLabel4, &velocityCurveCaption })
        apply (*l, FontRole::stripAndCurveCaption);

    for (auto& c : valueControls)
    {
        const auto kind = c.info->kind;
        // Scale controls use their own value font for the names; number controls get the number
        // caption font, every other kind the channel caption font.
        apply (*c.valueLabel, kind == Kind::scale ? FontRole::scaleValue : FontRole::value);
        apply (*c.caption, kind == Kind::number ? FontRole::numberCaption : FontRole::channelCaption);
        if (c.minLabel != nullptr)
            apply (*c.minLabel, FontRole::rangeEnd);
        if (c.maxLabel != nullptr)
            apply (*c.maxLabel, FontRole::rangeEnd);
    }

    for (auto* l : { &scaleModeCaption, &scaleModeEasy1Caption, &scaleModeEasy2Caption, &xKnobModeCaption,
                     &xKnobModeProgramCaption, &xKnobModeCcCaption, &wheelModeCaption, &wheelModePitchBendCaption,
                     &wheelModeCcCaption, &protocolCaption })
        apply (*l, FontRole::switchCaption);
    for (auto* l : pedalCaptionLabels)
        apply (*l, FontRole::switchCaption);
    for (auto* group : { &wheelCaptionLabels, &transportCaptionLabels, &knobCaptionLabels })
        for (auto* l : *group)
            apply (*l, FontRole::groupCaption);
    apply (protocolPanel, FontRole::protocolPanel);
    for (auto* group : { &transportGateCaptions, &transportToggleCaptions })
        for (auto* l : *group)
            apply (*l, FontRole::gateToggle);
}

void KSR_MainControl::setLargeFonts()
{
    applyFonts (KsrRules::FontSet::large);
}

void KSR_MainControl::setCompactFonts()
{
    applyFonts (KsrRules::FontSet::compact);
}

//==============================================================================
// Language

void KSR_MainControl::applyLanguage()
{
    const bool chinese = Language::isChinese();
    auto set = [] (juce::Label& l, const juce::String& text) { l.setText (text, juce::dontSendNotification); };

    set (velocityCurveCaption, TRANS ("Velocity Curve"));
    // The curve button names the record's curve (other names on a KS8H); a code
    // outside the table keeps its text.
    static const char* const curves[] = { "Linear", "Linear", "Fixed", "Soft", "Hard", "Custom" };
    // Curve codes 0 and 1 give the same name, and a KS8H uses its own names. Codes 6 and above
    // keep the button's text, and a byte read as int is never negative, so the index stays within
    // 0..5.
    static const char* const ks8hCurves[] = { "Grand Piano", "Grand Piano", "Orcjestra", "Synthesizer", "Fixed Max",
                                              "Custom" };
    const auto curve = (int) settingsRecord[3];
    if (curve < 6)
    {
        // The owner is checked for null here before the model text is asked for.
        const auto* names = owner != nullptr && owner->selectedModelText() == "KS8H" ? ks8hCurves : curves;
        const auto text = TRANS (names[curve]);
        // The text is set only when it differs, so an unchanged name leaves the button as it is.
        if (curveNameButton.getButtonText() != text)
            curveNameButton.setButtonText (text);
    }

    set (scaleModeCaption, TRANS ("Scale Mode"));
    set (scaleModeEasy1Caption, TRANS ("Easy 1"));
    set (scaleModeEasy2Caption, TRANS ("Easy 2"));
    set (xKnobModeProgramCaption, TRANS ("Program Change"));
    set (wheelModePitchBendCaption, TRANS ("Pitch Bend"));
    static const char* const pedalCaptions[] = { "Sustain", "Expression" };
    // jmin keeps the loop inside both the name table and the labels built.
    for (int k = 0; k < juce::jmin (2, pedalCaptionLabels.size()); ++k)
        set (*pedalCaptionLabels[k], TRANS (pedalCaptions[k]));
    static const char* const wheelCaptions[] = { "Pitch Bend", "Modulation" };
    for (int k = 0; k < juce::jmin (2, wheelCaptionLabels.size()); ++k)
        set (*wheelCaptionLabels[k], TRANS (wheelCaptions[k]));
    // Captions follow the kind as in buildValueControl; a scale control also gets its value name
    // again in the new language, keeping the old text when the name is empty.
    for (auto& c : valueControls)
    {
        switch (c.info->kind)
        {
            case Kind::keyboardChannel: set (*c.caption, chinese ? TRANS ("Channe1") : juce::String ("Channel")); break;
            case Kind::scale:
            {
                set (*c.caption, TRANS ("Scale"));
                const auto text = KsrRules::valueText (Kind::scale, (int) c.dial->getValue());
                if (text.isNotEmpty())
                    set (*c.valueLabel, text);
                break;
            }
            case Kind::channel: set (*c.caption, TRANS ("Channel")); break;
            case Kind::number:  set (*c.caption, TRANS ("CC Number")); break;
        }
    }

    for (auto* l : { &xKnobModeCaption, &protocolCaption, &wheelModeCaption })
        set (*l, TRANS ("Mode"));
    for (auto* l : transportGateCaptions)
        set (*l, TRANS ("Gate"));
    for (auto* l : transportToggleCaptions)
        set (*l, TRANS ("Toggle"));
    // The protocol buttons' texts are replaced only when the translation differs from what they
    // show.
    const std::pair<juce::TextButton*, const char*> protocols[] = { { &mackieButton, "Mackie" }, { &huiButton, "HUI" },
                                                                    { &ccButton, "CC" } };
    for (auto& [button, text] : protocols)
        if (button->getButtonText() != TRANS (text))
            button->setButtonText (TRANS (text));

    // The section frames in the language; the transport frame as tall or short as
    // the protocol shown wants it.
    const std::pair<PictureComponent*, const char*> frames[] = {
        { &keyboardPictureOn, "ksr_keyboard_selected" }, { &keyboardPictureOff, "ksr_keyboard_unselected" },
        { &xKnobPictureOn, "ksr_xknob_selected" },       { &xKnobPictureOff, "ksr_xknob_unselected" },
        { &pedalPictureOn, "ksr_pedal_selected" },       { &pedalPictureOff, "ksr_pedal_unselected" },
        { &knobPictureOn, "ksr_knob_selected" },         { &knobPictureOff, "ksr_knob_unselected" },
        { &wheelPictureOn, "ksr_wheel_selected" },       { &wheelPictureOff, "ksr_wheel_unselected" },
    };
    // The section pictures are reloaded with or without the "_cn" suffix; the transport pair is
    // left to showTransportPictures.
    for (auto& [component, name] : frames)
        component->setPicture (picture (name));
    // Short transport pictures only while Mackie or HUI is on and CC is off; with no protocol
    // button on, the tall ones are shown.
    const bool shortFrames = (mackieButton.getToggleState() || huiButton.getToggleState()) && ! ccButton.getToggleState();
    showTransportPictures (! shortFrames);
}
