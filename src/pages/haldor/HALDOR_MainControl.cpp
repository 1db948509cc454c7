/*
 * Edits the Haldor's settings record on a page of framed sections. Each row has a knob, its value
 * label, a caption and step buttons, with switches, a curve button and section pictures around the
 * rows. The record is the one store: showRecordNow and refreshFromRecord put its bytes into the
 * controls. Every change the user makes comes back through sliderValueChanged or buttonClicked,
 * which write bytes back. Rows whose byte depends on a selector knob or a mode are reloaded by
 * loadSelectedItem when that choice changes. Presses select a section picture; drags and wheel
 * notches over a value label step its knob, or scroll the page.
 */
#include "HALDOR_MainControl.h"

#include "device/SysExMessages.h"
#include "pages/PageHost.h"
#include "pages/PageRefreshRules.h"
#include "resources/Language.h"
#include "resources/Pictures.h"
#include "widgets/ComponentColours.h"

using HaldorRules::Move;
using HaldorRules::Panel;
using SectionPageParts::captionGrey;

namespace
{

// The layout is written in this 1050 x 650 design space, and every placement divides by these
// sizes. For example, x 525 always lands at half the page's width, whatever the page's size.
constexpr float designWidth = 1050.0f;
constexpr float designHeight = 650.0f;

// The curve picture of a curve byte (1 Normal, 2 Soft, 3 Hard, 4 Fixed, 5 Custom).
juce::String curvePictureName (page_refresh::CurvePicture curve, bool chinese)
{
    using C = page_refresh::CurvePicture;
    // Example: soft with chinese true gives "haldor_curve_soft_cn". Custom is the last branch,
    // taken by every value not named before it.
    const char* name = curve == C::normal ? "haldor_curve_normal"
                       : curve == C::soft ? "haldor_curve_soft"
                       : curve == C::hard ? "haldor_curve_hard"
                       : curve == C::fixed ? "haldor_curve_fixed"
                                           : "haldor_curve_custom";
    return chinese ? juce::String (name) + "_cn" : juce::String (name);
}

} // namespace

// All looks are taken by reference from the host's skins, which outlive the page, so the page
// makes none of its own.
HALDOR_MainControl::HALDOR_MainControl (PageHost& owner)
    : customFontLookAndFeel (owner.skinsForPages().font),
      mainComponent (&owner),
      sliderLookAndFeel (owner.skinsForPages().orvx),
      valueLabelLookAndFeel (owner.skinsForPages().scale)
{
    // The page's own children draw with the embedded typeface; the program's
    // default look-and-feel stays the program's.
    setLookAndFeel (&customFontLookAndFeel);
    // The record starts from the rules' initial bytes, so showRecordNow at the end of the
    // constructor has values to show.
    settingsRecord = HaldorRules::initialRecord();
    // These are the names of the parts over which a wheel notch scrolls the page instead of
    // changing a value (used in mouseWheelMove).
    wheelScrollNames = HaldorRules::wheelScrollNames();
    setWantsKeyboardFocus (true);

    // Added first, so it lies behind every other child. resized stretches it over the whole page,
    // so a press on empty ground still reaches the page under this label's name.
    makeCaptionLabel (backgroundLabel, {}, "Hald_to_bg");

    for (const auto& pair : std::initializer_list<PicturePair> {
        { Panel::keyboard, keyboardSelectedPicture, keyboardPicture, "haldor_keyboard" },
        { Panel::xKnob, xKnobSelectedPicture, xKnobPicture, "haldor_xknob" },
        { Panel::knob, knobSelectedPicture, knobPicture, "haldor_knob" },
        { Panel::transport, transportSelectedPicture, transportPicture, "haldor_transport" },
        { Panel::controlButtons, controlButtonSelectedPicture, controlButtonPicture, "haldor_control_buttons" },
        { Panel::pad, padSelectedPicture, padPicture, "haldor_pad" },
        { Panel::pedals, sustainSelectedPicture, sustainPicture, "haldor_pedal" },
        { Panel::touch, touchSelectedPicture, touchPicture, "haldor_touch_strip" },
    })
        picturePairs.push_back (pair);
    // Both pictures of each panel are children from the start. Only the unselected one shows until
    // mouseDown selects the panel.
    for (auto& pair : picturePairs)
    {
        addAndMakeVisible (pair.selected);
        addAndMakeVisible (pair.unselected);
        pair.selected.setVisible (false);
    }
    // Picture names depend on the language, so the current choice is read before any picture is
    // set.
    const bool chinese = isChineseChoice();
    setSectionImages (chinese);
    setSelectedSectionImages (chinese);

    // groupFor indexes this list by the Section's value. Each entry must therefore sit at the
    // index of its own Section's value; adding, removing or reordering a section has to keep this
    // list in step.
    for (const auto& group : std::initializer_list<Group> {
        { Section::keyboard, keyboardSliders, keyboardValueLabels, keyboardTextLabels, keyboardPlusButtons, keyboardMinusButtons },
        { Section::xKnob, xKnobSliders, xKnobValueLabels, xKnobTextLabels, xKnobPlusButtons, xKnobMinusButtons },
        { Section::knob, knobSliders, knobValueLabels, knobTextLabels, knobPlusButtons, knobMinusButtons },
        { Section::transport, transportSliders, transportValueLabels, transportTextLabels, transportPlusButtons,
          transportMinusButtons },
        { Section::controlButtons, controlButtonSliders, controlButtonValueLabels, controlButtonTextLabels,
          controlButtonPlusButtons, controlButtonMinusButtons },
        { Section::pad, padSliders, padValueLabels, padTextLabels, padPlusButtons, padMinusButtons },
        { Section::sustain, sustainSliders, sustainValueLabels, sustainTextLabels, sustainPlusButtons, sustainMinusButtons },
        { Section::expression, expressionSliders, expressionValueLabels, expressionTextLabels, expressionPlusButtons,
          expressionMinusButtons },
        { Section::touch, touchSliders, touchValueLabels, touchTextLabels, touchPlusButtons, touchMinusButtons },
    })
        groups.push_back (group);
    // The rows must exist before showRecordNow, which reads and sets knobs through these arrays by
    // index.
    buildSections();
    showRecordNow();
}

HALDOR_MainControl::~HALDOR_MainControl()
{
    // Each knob and value label drops its borrowed look, then the page drops its own, so no
    // component still points at a skin afterwards.
    for (auto& g : groups)
        SectionPageParts::releaseRowLooks (g.sliders, g.valueLabels);
    setLookAndFeel (nullptr);
}

bool HALDOR_MainControl::isChineseChoice() const
{
    return Language::isChinese();
}

//==============================================================================
// Construction

void HALDOR_MainControl::makeCaptionLabel (juce::Label& label, const juce::String& text, const juce::String& name)
{
    SectionPageParts::makeCaptionLabel (*this, label, text, name);
}

// firstTexts and captions are each read once per row, so both need at least itemCount(section)
// entries. Parts are added kind by kind, all knobs first. A value label added later therefore lies
// in front of the knob it is placed on, and it receives the drags and wheel notches there.
void HALDOR_MainControl::buildGroup (const Group& g, std::initializer_list<const char*> firstTexts,
                                     std::initializer_list<const char*> captions)
{
    // All knobs of a section share one name, and all captions and step buttons share the combine
    // name. Only the value labels are named per row, which is how drags, wheel notches and step
    // buttons find a row's range.
    const int n = HaldorRules::itemCount (g.section);
    const auto sliderName = HaldorRules::sliderName (g.section);
    const auto combine = HaldorRules::combineName (g.section);

    for (int i = 0; i < n; ++i)
    {
        const auto range = HaldorRules::sliderRange (g.section, i);
        SectionPageParts::addRowKnob (*this, g.sliders, *this, range.getStart(), range.getEnd(), sliderName,
                                      sliderLookAndFeel);
    }

    auto text = firstTexts.begin();
    for (int i = 0; i < n; ++i)
        SectionPageParts::addValueLabel (*this, g.valueLabels, *this, valueLabelLookAndFeel,
                                         HaldorRules::valueLabelName (g.section, i), juce::translate (*text++));

    auto caption = captions.begin();
    for (int i = 0; i < n; ++i)
        SectionPageParts::addRowCaption (*this, g.textLabels, combine, juce::translate (*caption++));

    // All plus buttons are built before the minus buttons, each in row order, so index i of either
    // array belongs to row i.
    for (auto* buttons : { &g.plusButtons, &g.minusButtons })
    {
        const auto picture = buttons == &g.plusButtons ? "haldor_plus" : "haldor_minus";
        for (int i = 0; i < n; ++i)
            SectionPageParts::addStepButton (*this, *buttons, *this, picture, combine);
    }
}

void HALDOR_MainControl::buildSwitch (juce::Button& sw, const juce::String& name)
{
    SectionPageParts::addSwitch (*this, sw, *this, name);
}

void HALDOR_MainControl::buildFrame (PictureComponent& frame, const juce::String& name)
{
    SectionPageParts::addFrame (*this, frame, "haldor_frame", name);
}

void HALDOR_MainControl::buildKeyboardSection()
{
    // The keyboard rows are scale and channel. The scale-mode switch sits beside them, with
    // "Learn" placed above it and "Easy" below it in resized.
    buildGroup (groupFor (Section::keyboard), { "OFF", "Global" }, { "Scale", "Channel" });
    buildSwitch (scaleModeSwitch, "Hald_Keyboard_combine");
    makeCaptionLabel (scaleModeCaption, "Scale Mode", "Hald_Keyboard_combine");
    makeCaptionLabel (scaleModeLearnCaption, "Learn", "Hald_Keyboard_combine");
    makeCaptionLabel (scaleModeEasyCaption, "Easy", "Hald_Keyboard_combine");

    // Clicks on the curve button go to buttonClicked, which passes them on to the host's
    // velocity-curve button. The button shows the normal picture until refreshFromRecord or
    // applyLanguage sets the record's curve.
    addAndMakeVisible (curvePictureButton);
    curvePictureButton.addListener (this);
    curvePictureButton.setPicture (curvePictureName (page_refresh::CurvePicture::normal, isChineseChoice()));
    curvePictureButton.setName ("Hald_Keyboard_combine");
    curvePictureButton.addMouseListener (this, false);

    addAndMakeVisible (velocityCurveCaption);
    velocityCurveCaption.setJustificationType (juce::Justification::centred);
    velocityCurveCaption.setEditable (false, false, false);
    // Unlike the captions made by addCaption, this one has a black ground and a black outline.
    jux::setColours (velocityCurveCaption, { { juce::Label::textColourId, captionGrey },
                                             { juce::Label::outlineColourId, juce::Colours::black },
                                             { juce::Label::backgroundColourId, juce::Colours::black } });
    velocityCurveCaption.setText (juce::translate ("Vel. Curve"), juce::dontSendNotification);
    velocityCurveCaption.setName ("Hald_Keyboard_combine");
    velocityCurveCaption.addMouseListener (this, false);
}

void HALDOR_MainControl::buildSections()
{
    buildKeyboardSection();

    buildGroup (groupFor (Section::xKnob), { "CC", "Global", "0" }, { "Mode", "Channel", "CC#" });
    buildGroup (groupFor (Section::knob), { "K1", "Global", "0" }, { "Knob", "Channel", "CC#" });

    buildGroup (groupFor (Section::transport), { "MCU", "B1", "0", "Global" }, { "Mode", "Button", "CC#", "Channel" });
    buildSwitch (transportTypeSwitch, "Hald_Transport_combine");
    makeCaptionLabel (transportTypeCaption, "Type", "Hald_Transport_combine");
    makeCaptionLabel (transportToggleCaption, "Toggle", "Hald_Transport_combine");
    makeCaptionLabel (transportGateCaption, "Gate", "Hald_Transport_combine");

    buildGroup (groupFor (Section::controlButtons), { "CC", "B1", "0", "Global" }, { "Mode", "Button", "CC#", "Channel" });
    buildSwitch (controlButtonTypeSwitch, "Hald_ControlKnobs_combine");
    makeCaptionLabel (controlButtonTypeCaption, "Type", "Hald_ControlKnobs_combine");
    makeCaptionLabel (controlButtonToggleCaption, "Toggle", "Hald_ControlKnobs_combine");
    makeCaptionLabel (controlButtonGateCaption, "Gate", "Hald_ControlKnobs_combine");

    buildSwitch (padModeSwitch, "Hald_Pad_combine");
    makeCaptionLabel (padModeCaption, "Mode", "Hald_Pad_combine");
    makeCaptionLabel (padNoteCaption, "Note", "Hald_Pad_combine");
    makeCaptionLabel (padCCCaption, "CC", "Hald_Pad_combine");
    buildGroup (groupFor (Section::pad), { "P1", "0", "Global" }, { "Pad", "Note", "Channel" });
    buildSwitch (padTypeSwitch, "Hald_Pad_combine");
    makeCaptionLabel (padTypeCaption, "Type", "Hald_Pad_combine");
    makeCaptionLabel (padToggleCaption, "Toggle", "Hald_Pad_combine");
    makeCaptionLabel (padGateCaption, "Gate", "Hald_Pad_combine");

    // Each frame is added before the rows placed on it, so the frame picture lies behind the knobs
    // of its section.
    buildFrame (sustainFrame, "Hald_Sustain_combine");
    makeCaptionLabel (sustainCaption, "Sustain", "Hald_Sustain_combine");
    buildFrame (expressionFrame, "Hald_Sustain_combine");
    makeCaptionLabel (expressionCaption, "Expression", "Hald_Sustain_combine");
    buildGroup (groupFor (Section::sustain), { "0", "Global" }, { "CC#", "Channel" });
    buildGroup (groupFor (Section::expression), { "0", "Global" }, { "CC#", "Channel" });

    buildFrame (pitchFrame, "Hald_TouchSliders_combine");
    makeCaptionLabel (pitchCaption, "Pitch", "Hald_TouchSliders_combine");
    buildFrame (modulationFrame, "Hald_TouchSliders_combine");
    makeCaptionLabel (modulationCaption, "Moudulation", "Hald_TouchSliders_combine");
    buildGroup (groupFor (Section::touch), { "0", "Global", "0", "Global" }, { "CC#", "Channel", "CC#", "Channel" });
}

void HALDOR_MainControl::setSectionImages (bool chinese)
{
    for (auto& pair : picturePairs)
    {
        // Example: the keyboard pair with chinese true gives "haldor_keyboard_off_cn".
        auto name = juce::String (pair.pictureName) + "_off" + (chinese ? "_cn" : "");
        pair.unselected.setPicture (name);
        // The pedals panel takes the sustain section's name, and the last branch gives the touch
        // section's name. A press on either picture of a pair then reaches mouseDown under a
        // section name.
        pair.unselected.setName (HaldorRules::combineName (pair.panel == Panel::keyboard ? Section::keyboard
                                                          : pair.panel == Panel::xKnob ? Section::xKnob
                                                          : pair.panel == Panel::knob ? Section::knob
                                                          : pair.panel == Panel::transport ? Section::transport
                                                          : pair.panel == Panel::controlButtons ? Section::controlButtons
                                                          : pair.panel == Panel::pad ? Section::pad
                                                          : pair.panel == Panel::pedals ? Section::sustain
                                                                                        : Section::touch));
        pair.unselected.addMouseListener (this, false);
    }
}

void HALDOR_MainControl::setSelectedSectionImages (bool chinese)
{
    for (auto& pair : picturePairs)
    {
        auto name = juce::String (pair.pictureName) + "_on" + (chinese ? "_cn" : "");
        pair.selected.setPicture (name);
        // The selected picture copies its twin's name, so setSectionImages must run first. Both
        // pictures of a pair then report the same name.
        pair.selected.setName (pair.unselected.getName());
        pair.selected.addMouseListener (this, false);
    }
}

void HALDOR_MainControl::setCurvePicture (int curveByte, bool chinese)
{
    // A byte outside 1..5 has no picture and leaves the current one.
    if (auto curve = page_refresh::haldorCurvePicture (curveByte))
        curvePictureButton.setPicture (curvePictureName (*curve, chinese));
}

void HALDOR_MainControl::placeCurveButtonForLanguage (bool chinese)
{
    // The frame depends on the language: Chinese pictures take 70 x 85 design units at (30, 55),
    // the others 65 x 96 at (32, 48).
    if (chinese)
        curvePictureButton.setBoundsRelative (30.0f / designWidth, 55.0f / designHeight, 70.0f / designWidth,
                                              85.0f / designHeight);
    else
        curvePictureButton.setBoundsRelative (32.0f / designWidth, 48.0f / designHeight, 65.0f / designWidth,
                                              96.0f / designHeight);
}

//==============================================================================
// Showing the record

const HALDOR_MainControl::Group& HALDOR_MainControl::groupFor (Section section) const
{
    // There is no bounds check: section must be one of the values the constructor filled groups
    // with.
    return groups[(size_t) section];
}

// Finds the group that owns the knob, and the knob's row within it. A knob that no group holds
// returns null and leaves item unchanged.
const HALDOR_MainControl::Group* HALDOR_MainControl::groupOf (const juce::Slider* slider, int& item) const
{
    for (auto& g : groups)
    {
        const int i = g.sliders.indexOf (slider);
        if (i >= 0)
        {
            item = i;
            return &g;
        }
    }
    return nullptr;
}

// The byte a selector-dependent row edits is chosen from the current knobs, the pad switch and the
// record. Callers must therefore set the selector knob or the mode before asking. The selectors
// are knob 0 of the knob and pad sections and knob 1 of the transport and control-button sections.
HaldorRules::ItemContext HALDOR_MainControl::itemContext() const
{
    HaldorRules::ItemContext c;
    c.xKnobMode = (int) xKnobSliders[0]->getValue();
    c.knobSelector = (int) knobSliders[0]->getValue();
    c.transportSelector = (int) transportSliders[1]->getValue();
    c.controlSelector = (int) controlButtonSliders[1]->getValue();
    c.controlMode = settingsRecord[HaldorRules::controlModeByte];
    c.padSelector = (int) padSliders[0]->getValue();
    c.padControllerView = padModeSwitch.getToggleState();
    return c;
}

void HALDOR_MainControl::setKnob (juce::Slider& slider, int value, juce::NotificationType notification)
{
    slider.setValue (value, notification);
}

// Sets every control from the record without notifications, so no listener writes back, and every
// selector starts at 1. The selector-dependent rows are loaded only after modes and selectors are
// set, because itemContext reads them. Visibility follows the modes, and last every value label is
// rewritten from its knob.
void HALDOR_MainControl::showRecordNow()
{
    const auto& r = settingsRecord;
    const auto silent = juce::dontSendNotification;

    setKnob (*keyboardSliders[0], page_refresh::recordValue (r[HaldorRules::scaleByte]), silent);
    setKnob (*keyboardSliders[1], page_refresh::recordValue (r[HaldorRules::keyboardChannelByte]), silent);
    scaleModeSwitch.setToggleState (HaldorRules::switchOnForInvertedByte (r[HaldorRules::scaleModeByte]), silent);
    setKnob (*xKnobSliders[0], HaldorRules::xKnobModeFromRecord (r[HaldorRules::xKnobModeByte]), silent);
    setKnob (*knobSliders[0], 1, silent);
    setKnob (*transportSliders[0], page_refresh::recordValue (r[HaldorRules::transportModeByte]), silent);
    setKnob (*transportSliders[1], 1, silent);
    setKnob (*controlButtonSliders[0], page_refresh::recordValue (r[HaldorRules::controlModeByte]), silent);
    setKnob (*controlButtonSliders[1], 1, silent);
    // The pad switch shows the controller (CC) view only for byte 1; any other value shows notes.
    padModeSwitch.setToggleState (r[HaldorRules::padModeByte] == 1, silent);
    setKnob (*padSliders[0], 1, silent);
    setKnob (*sustainSliders[0], page_refresh::recordValue (r[111]), silent);
    setKnob (*sustainSliders[1], page_refresh::recordValue (r[112]), silent);
    setKnob (*expressionSliders[0], page_refresh::recordValue (r[113]), silent);
    setKnob (*expressionSliders[1], page_refresh::recordValue (r[114]), silent);
    setKnob (*touchSliders[0], HaldorRules::touchStripFromRecord (r[115], r[116]), silent);
    setKnob (*touchSliders[1], page_refresh::recordValue (r[117]), silent);
    setKnob (*touchSliders[2], page_refresh::recordValue (r[118]), silent);
    setKnob (*touchSliders[3], page_refresh::recordValue (r[119]), silent);

    for (auto s : { Section::xKnob, Section::knob, Section::transport, Section::controlButtons, Section::pad })
        loadSelectedItem (s, silent);

    showXKnobMode();
    showTransportMode();
    showControlButtonMode();
    showPadView();
    for (auto& g : groups)
        for (int i = 0; i < g.sliders.size(); ++i)
            writeValueLabel (g, i, (int) g.sliders[i]->getValue());
}

// Unlike showRecordNow, this goes through the page_refresh rules. Values are limited and written
// back, and listeners run: the knob listeners later (asynchronously), the forced switches at once.
// The dependent rows, visibility and labels are then redone by sliderValueChanged and
// buttonClicked.
void HALDOR_MainControl::refreshFromRecord()
{
    using namespace page_refresh;
    auto& r = settingsRecord;

    const bool chinese = isChineseChoice();
    setCurvePicture (r[HaldorRules::velocityCurveByte], chinese);
    placeCurveButtonForLanguage (chinese);

    setSliderFromByte (*keyboardSliders[0], r[HaldorRules::scaleByte]);
    setSliderFromByte (*keyboardSliders[1], r[HaldorRules::keyboardChannelByte]);
    // The scale mode comes from its own byte (1 "Learn" shows the switch off).
    setForcedSwitch (scaleModeSwitch, HaldorRules::switchOnForInvertedByte (r[HaldorRules::scaleModeByte]));
    // Forced, so the mode listener runs even when the knob already shows this mode. The listener
    // rewrites the mode byte, the visibility and the selected rows.
    setForcedSlider (*xKnobSliders[0], HaldorRules::xKnobModeFromRecord (r[HaldorRules::xKnobModeByte]));
    setSliderFromByte (*xKnobSliders[1], r[2]);
    setSliderFromByte (*xKnobSliders[2], r[1]);
    // Forced to 1, so the selector listener loads the first knob's rows even when the knob already
    // showed 1.
    setForcedSlider (*knobSliders[0], 1);
    // The transport and control modes are forced in the same way. Their listeners reset the
    // selector to 1, and that reset in turn loads the selected rows.
    setForcedSlider (*transportSliders[0], recordValue (r[HaldorRules::transportModeByte]));
    setForcedSlider (*controlButtonSliders[0], recordValue (r[HaldorRules::controlModeByte]));
    // Forcing the pad switch runs buttonClicked exactly once. That call stores the byte, updates
    // the pad view and resets the pad selector.
    setForcedSwitch (padModeSwitch, r[HaldorRules::padModeByte] == 1);
    setSliderFromByte (*sustainSliders[0], r[111]);
    setSliderFromByte (*sustainSliders[1], r[112]);
    setSliderFromByte (*expressionSliders[0], r[113]);
    setSliderFromByte (*expressionSliders[1], r[114]);
    // The pitch strip spans two bytes. For example, low 0 and high 64 give 0 + 128 x 64 = 8192.
    // The value limited to the knob is split back, so that both bytes agree with the knob.
    const auto strip = HaldorRules::splitTouchStrip (
        setSlider (*touchSliders[0], twoByteValue (r[HaldorRules::pitchStripLowByte], r[HaldorRules::pitchStripHighByte])));
    r[HaldorRules::pitchStripHighByte] = strip.high;
    r[HaldorRules::pitchStripLowByte] = strip.low;
    setSliderFromByte (*touchSliders[1], r[117]);
    setSliderFromByte (*touchSliders[2], r[118]);
    setSliderFromByte (*touchSliders[3], r[119]);
}

// Loads the rows whose record byte depends on the section's selector or mode. A row for which
// recordByte gives no byte keeps its knob and label.
void HALDOR_MainControl::loadSelectedItem (Section section, juce::NotificationType notification)
{
    const auto& g = groupFor (section);
    const auto c = itemContext();
    auto& r = settingsRecord;

    auto load = [&] (int item)
    {
        if (auto byte = HaldorRules::recordByte (section, item, c))
        {
            // A byte the knob cannot hold is limited where it arrives, and written back.
            auto& slider = *g.sliders[item];
            // For example, a byte of 200 for a knob of 0..127 becomes 127 in both the knob and the
            // record.
            const int value = page_refresh::limitToSlider (slider, page_refresh::recordValue (r[(size_t) *byte]));
            r[(size_t) *byte] = (uint8_t) value;
            setKnob (slider, value, notification);
            writeValueLabel (g, item, value);
        }
    };
    // Any type that notifies becomes the synchronous sendNotification for the switches, so an
    // asynchronous request for the knobs still reaches buttonClicked.
    const auto switchNotification = notification == juce::dontSendNotification ? juce::dontSendNotification
                                                                                : juce::sendNotification;
    auto loadSwitch = [&] (juce::Button& sw, std::optional<int> byte)
    {
        if (byte)
            sw.setToggleState (HaldorRules::switchOnForInvertedByte (r[(size_t) *byte]), switchNotification);
    };

    switch (section)
    {
        case Section::xKnob:
        case Section::knob:
            load (1);
            load (2);
            break;
        case Section::transport:
            // Rows 2 and 3 and the type switch exist only in transport mode 5 (showTransportMode
            // shows them), so only then are they loaded.
            if (r[HaldorRules::transportModeByte] == 5)
            {
                load (2);
                load (3);
                loadSwitch (transportTypeSwitch, HaldorRules::transportTypeByte (c.transportSelector));
            }
            break;
        case Section::controlButtons:
            load (2);
            // Row 2 is loaded in every control mode. Mode 1 adds row 3 and the type switch.
            if (r[HaldorRules::controlModeByte] == 1)
            {
                load (3);
                loadSwitch (controlButtonTypeSwitch, HaldorRules::controlButtonTypeByte (c.controlSelector));
            }
            break;
        case Section::pad:
            load (1);
            load (2);
            // The pad type switch belongs to the controller view only.
            if (c.padControllerView)
                loadSwitch (padTypeSwitch, HaldorRules::padTypeByte (c.padSelector));
            break;
        // These sections have no selector. Their rows read fixed bytes in showRecordNow and
        // refreshFromRecord.
        case Section::keyboard:
        case Section::sustain:
        case Section::expression:
        case Section::touch:
            break;
    }
}

void HALDOR_MainControl::showXKnobMode()
{
    const int mode = settingsRecord[HaldorRules::xKnobModeByte];
    // X-knob modes 1 and 5 show all three rows. Any other mode leaves only the mode row showing.
    const bool entry = mode == 1 || mode == 5;
    const auto& g = groupFor (Section::xKnob);
    for (int i = 0; i < 3; ++i)
    {
        const bool visible = i == 0 || entry;
        for (juce::Component* c : { (juce::Component*) g.sliders[i], (juce::Component*) g.valueLabels[i],
                                    (juce::Component*) g.textLabels[i], (juce::Component*) g.plusButtons[i],
                                    (juce::Component*) g.minusButtons[i] })
            c->setVisible (visible);
    }
}

void HALDOR_MainControl::showTransportMode()
{
    const bool cc = settingsRecord[HaldorRules::transportModeByte] == 5;
    const auto& g = groupFor (Section::transport);
    for (int i = 0; i < 4; ++i)
    {
        const bool visible = i == 0 || cc;
        for (juce::Component* c : { (juce::Component*) g.sliders[i], (juce::Component*) g.valueLabels[i],
                                    (juce::Component*) g.textLabels[i], (juce::Component*) g.plusButtons[i],
                                    (juce::Component*) g.minusButtons[i] })
            c->setVisible (visible);
    }
    for (juce::Component* c : { (juce::Component*) &transportTypeCaption, (juce::Component*) &transportToggleCaption,
                                (juce::Component*) &transportGateCaption, (juce::Component*) &transportTypeSwitch })
        c->setVisible (cc);
}

void HALDOR_MainControl::showControlButtonMode()
{
    const bool cc = settingsRecord[HaldorRules::controlModeByte] == 1;
    const auto& g = groupFor (Section::controlButtons);
    for (int i = 0; i < 4; ++i)
    {
        // Rows 0 to 2 always show. Row 3 and the type switch show only in mode 1, where row 2's
        // caption reads "CC#" instead of "Program".
        const bool visible = i < 3 || cc;
        for (juce::Component* c : { (juce::Component*) g.sliders[i], (juce::Component*) g.valueLabels[i],
                                    (juce::Component*) g.textLabels[i], (juce::Component*) g.plusButtons[i],
                                    (juce::Component*) g.minusButtons[i] })
            c->setVisible (visible);
    }
    for (juce::Component* c : { (juce::Component*) &controlButtonTypeCaption, (juce::Component*) &controlButtonToggleCaption,
                                (juce::Component*) &controlButtonGateCaption, (juce::Component*) &controlButtonTypeSwitch })
        c->setVisible (cc);
    g.textLabels[2]->setText (juce::translate (cc ? "CC#" : "Program"), juce::dontSendNotification);
}

void HALDOR_MainControl::showPadView()
{
    const bool cc = padModeSwitch.getToggleState();
    // Pad row 1's caption follows the view: "CC#" in the controller view, "Note" otherwise.
    padTextLabels[1]->setText (juce::translate (cc ? "CC#" : "Note"), juce::dontSendNotification);
    for (juce::Component* c : { (juce::Component*) &padTypeCaption, (juce::Component*) &padToggleCaption,
                                (juce::Component*) &padGateCaption, (juce::Component*) &padTypeSwitch })
        c->setVisible (cc);
}

// Writes a row's text from v by section and row. The text is a number, a channel text, or the
// result of rule(), which looks v up by the label's name and leaves the text unchanged when the
// rules have none.
void HALDOR_MainControl::writeValueLabel (const Group& g, int item, int v)
{
    auto& label = *g.valueLabels[item];
    auto set = [&label] (const juce::String& text) { label.setText (text, juce::dontSendNotification); };
    auto rule = [&] { if (auto text = HaldorRules::valueToText (label.getName(), v)) set (*text); };

    switch (g.section)
    {
        case Section::keyboard:
            if (item == 0) rule();
            else if (v != 0) set (HaldorRules::numberText (v));
            break;
        case Section::xKnob:
        case Section::knob:
            if (item == 0) rule();
            else if (item == 1) set (HaldorRules::channelText (v));
            else set (HaldorRules::numberText (v));
            break;
        case Section::transport:
            if (item <= 1) rule();
            else if (item == 2) set (HaldorRules::numberText (v));
            else set (HaldorRules::channelText (v));
            break;
        case Section::controlButtons:
            if (item <= 1) rule();
            else if (item == 2)
            {
                // Control row 2 is a CC number in mode 1 and a named value from the rules
                // otherwise. Pad row 1 follows the same pattern with its view switch.
                if (settingsRecord[HaldorRules::controlModeByte] == 1) set (HaldorRules::numberText (v));
                else rule();
            }
            else set (HaldorRules::channelText (v));
            break;
        case Section::pad:
            if (item == 0) rule();
            else if (item == 1)
            {
                if (padModeSwitch.getToggleState()) set (HaldorRules::numberText (v));
                else rule();
            }
            else set (HaldorRules::channelText (v));
            break;
        case Section::sustain:
        case Section::expression:
            set (item == 0 ? HaldorRules::numberText (v) : HaldorRules::channelText (v));
            break;
        case Section::touch:
            if (item == 0)
            {
                // The pitch strip's value also renames its caption, so both labels follow v.
                set (HaldorRules::touchStripText (v));
                touchTextLabels[0]->setText (HaldorRules::touchStripCaption (v), juce::dontSendNotification);
            }
            else if (item == 2) set (HaldorRules::numberText (v));
            else set (HaldorRules::channelText (v));
            break;
    }
}

//==============================================================================
// Slider edits

void HALDOR_MainControl::storeAndShow (const Group& g, int item, int v)
{
    // Only the low 8 bits are stored: v 300 would be kept as 44. A row with no byte in the current
    // context changes neither the record nor its label.
    if (auto byte = HaldorRules::recordByte (g.section, item, itemContext()))
    {
        settingsRecord[(size_t) *byte] = (uint8_t) (v & 0xff);
        writeValueLabel (g, item, v);
    }
}

// Runs for every knob on the page, including knobs that code sets with a notification. It sorts
// the change by section and row, writes the record, and reloads or reshows whatever depends on it.
void HALDOR_MainControl::sliderValueChanged (juce::Slider* slider)
{
    int item = 0;
    const auto* found = groupOf (slider, item);
    if (found == nullptr)
        return;
    const auto& g = *found;
    const int v = (int) slider->getValue();
    const auto async = juce::sendNotificationAsync;
    auto& r = settingsRecord;

    // Values a knob can hold but the record does not use are set back before
    // anything is stored; the knob's own handling then stores the value it settles on.
    auto setBack = [&] (int settled) { slider->setValue (settled, async); };

    // A selector at 0 goes to 1; the item it then shows is loaded at once.
    auto selector = [&] (Section section)
    {
        // setBack moves the knob at once and notifies only later, so loadSelectedItem below
        // already reads selector 1. The later notification with 1 writes the label and loads the
        // rows again.
        if (v == 0)
            setBack (1);
        else
            writeValueLabel (g, item, v);
        loadSelectedItem (section, async);
    };
    // Setting 0 and then 1 makes the selector's listener run even when the selector already showed
    // 1, as page_refresh::setForcedSlider does. A new mode therefore reloads the rows for item 1.
    auto resetSelector = [&] (juce::Slider& s)
    {
        s.setValue (0, async);
        s.setValue (1, async);
    };

    switch (g.section)
    {
        case Section::keyboard:
            // Channel 0 is not stored. The knob goes back to 1, and the notification that follows
            // stores 1.
            if (item == 1 && v == 0)
                return setBack (1);
            storeAndShow (g, item, v);
            break;

        case Section::xKnob:
            if (item != 0)
                return storeAndShow (g, item, v);
            if (v == -1)
                return setBack (0);
            // The mode is converted for the record, so the knob value and the byte may differ.
            // Visibility and the selected rows then follow from the new byte.
            r[HaldorRules::xKnobModeByte] = (uint8_t) HaldorRules::xKnobModeToRecord (v);
            writeValueLabel (g, 0, v);
            showXKnobMode();
            loadSelectedItem (Section::xKnob, async);
            break;

        case Section::knob:
            if (item == 0)
                return selector (Section::knob);
            storeAndShow (g, item, v);
            break;

        case Section::transport:
            if (item == 0)
            {
                // Transport mode 2 is never stored: the knob moves to 3, and the next notification
                // stores 3.
                if (v == 2)
                    return setBack (3);
                // The new mode is stored at once. The rows are then reshown and the selector is
                // reset, and the selector's listener loads the rows for this mode.
                r[HaldorRules::transportModeByte] = (uint8_t) v;
                writeValueLabel (g, 0, v);
                showTransportMode();
                resetSelector (*transportSliders[1]);
                return;
            }
            if (item == 1)
                return selector (Section::transport);
            storeAndShow (g, item, v);
            break;

        case Section::controlButtons:
            if (item == 0)
            {
                if (v == -1)
                    return setBack (0);
                r[HaldorRules::controlModeByte] = (uint8_t) v;
                writeValueLabel (g, 0, v);
                showControlButtonMode();
                resetSelector (*controlButtonSliders[1]);
                return;
            }
            if (item == 1)
                return selector (Section::controlButtons);
            storeAndShow (g, item, v);
            break;

        case Section::pad:
            if (item == 0)
                return selector (Section::pad);
            storeAndShow (g, item, v);
            break;

        case Section::sustain:
        case Section::expression:
            storeAndShow (g, item, v);
            break;

        case Section::touch:
            if (item == 0)
            {
                // The inverse of the low + 128 x high reading: the knob's value goes back into the
                // two record bytes.
                const auto split = HaldorRules::splitTouchStrip (v);
                r[HaldorRules::pitchStripHighByte] = split.high;
                r[HaldorRules::pitchStripLowByte] = split.low;
                writeValueLabel (g, 0, v);
                return;
            }
            storeAndShow (g, item, v);
            break;
    }
}

//==============================================================================
// Step buttons and switches

void HALDOR_MainControl::step (juce::Slider& slider, juce::Label& valueLabel, Move move)
{
    juce::ignoreUnused (valueLabel);
    // One whole step in either direction; Move::none changes nothing. The asynchronous
    // notification later runs sliderValueChanged, which stores the new value.
    if (move == Move::raise)
        slider.setValue (slider.getValue() + 1.0, juce::sendNotificationAsync);
    else if (move == Move::lower)
        slider.setValue (slider.getValue() - 1.0, juce::sendNotificationAsync);
}

void HALDOR_MainControl::buttonClicked (juce::Button* button)
{
    auto& r = settingsRecord;
    // The state after the click. Switches are matched by identity first, and any other button is
    // then looked up among the step buttons.
    const bool on = button->getToggleState();

    if (button == &curvePictureButton)
    {
        mainComponent->clickVelocityCurveButton();
        return;
    }
    if (button == &transportTypeSwitch)
    {
        // The type byte depends on the current selector; a selector with no type byte stores
        // nothing. The switch state is written through invertedSwitchByte.
        if (auto byte = HaldorRules::transportTypeByte ((int) transportSliders[1]->getValue()))
            r[(size_t) *byte] = (uint8_t) HaldorRules::invertedSwitchByte (on);
        return;
    }
    if (button == &controlButtonTypeSwitch)
    {
        if (auto byte = HaldorRules::controlButtonTypeByte ((int) controlButtonSliders[1]->getValue()))
            r[(size_t) *byte] = (uint8_t) HaldorRules::invertedSwitchByte (on);
        return;
    }
    if (button == &scaleModeSwitch)
    {
        r[HaldorRules::scaleModeByte] = (uint8_t) HaldorRules::invertedSwitchByte (on);
        return;
    }
    if (button == &padModeSwitch)
    {
        // Changing the pad view stores 1 or 0, relabels the pad rows and resets the pad selector
        // (0 then 1), so the rows for the new view are loaded.
        r[HaldorRules::padModeByte] = on ? 1 : 0;
        showPadView();
        padSliders[0]->setValue (0, juce::sendNotificationAsync);
        padSliders[0]->setValue (1, juce::sendNotificationAsync);
        return;
    }
    if (button == &padTypeSwitch)
    {
        // The pad type switch writes to the record only in the controller view.
        if (padModeSwitch.getToggleState())
            if (auto byte = HaldorRules::padTypeByte ((int) padSliders[0]->getValue()))
                r[(size_t) *byte] = (uint8_t) HaldorRules::invertedSwitchByte (on);
        return;
    }

    for (auto& g : groups)
    {
        for (auto* buttons : { &g.plusButtons, &g.minusButtons })
        {
            // dynamic_cast gives null for a button that is not a PictureButton, and no step array
            // holds null, so k is -1.
            const int k = buttons->indexOf (dynamic_cast<PictureButton*> (button));
            if (k < 0)
                continue;
            auto& slider = *g.sliders[k];
            auto& label = *g.valueLabels[k];
            // The range comes from the row's value label's name, and a step stays within it. For a
            // range of 0..127, plus at 127 does nothing.
            const auto* range = HaldorRules::rangeOf (label.getName());
            if (range == nullptr)
                return;
            const double value = slider.getValue();
            if (buttons == &g.plusButtons && value < range->maximum)
                step (slider, label, Move::raise);
            else if (buttons == &g.minusButtons && value > range->minimum)
                step (slider, label, Move::lower);
            return;
        }
    }
}

//==============================================================================
// Section selection, drag and wheel

HaldorRules::Panel HALDOR_MainControl::selectedPanel() const
{
    // The selected panel is the one whose selected picture is visible. It is none before the first
    // press on a section.
    for (auto& pair : picturePairs)
        if (pair.selected.isVisible())
            return pair.panel;
    return Panel::none;
}

void HALDOR_MainControl::mouseDown (const juce::MouseEvent& e)
{
    // Kept for every press as the drag's reference point, even when the press selects no panel.
    lastMouseDownPosition = e.position.toInt();

    // The pressed part's name gives the panel. A part whose name gives no panel leaves the
    // selection as it is.
    const auto panel = HaldorRules::panelForName (e.eventComponent != nullptr ? e.eventComponent->getName() : juce::String());
    if (panel == Panel::none)
        return;
    // Every picture is reset to unselected first, so afterwards only the pressed panel's selected
    // picture shows.
    for (auto& pair : picturePairs)
    {
        pair.selected.setVisible (false);
        pair.unselected.setVisible (true);
    }
    for (auto& pair : picturePairs)
    {
        if (pair.panel == panel)
        {
            pair.selected.setVisible (true);
            pair.unselected.setVisible (false);
        }
    }
}

void HALDOR_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr)
        return;
    const auto name = e.eventComponent->getName();
    // Only a part whose name has a range, such as a value label, can drag a value.
    const auto* range = HaldorRules::rangeOf (name);
    if (range == nullptr)
        return;
    for (auto& g : groups)
    {
        for (int i = 0; i < g.valueLabels.size(); ++i)
        {
            if (g.valueLabels[i]->getName() != name)
                continue;
            auto& slider = *g.sliders[i];
            // dragMove compares the pointer with the reference y. After each step the reference
            // moves to the pointer, so each further step needs a fresh movement measured from
            // there.
            const auto move = HaldorRules::dragMove (*range, slider.getValue(), e.position.x, e.position.y,
                                                     lastMouseDownPosition.y, getWidth());
            if (move != Move::none)
            {
                lastMouseDownPosition.y = (int) e.position.y;
                step (slider, *g.valueLabels[i], move);
            }
            return;
        }
    }
}

void HALDOR_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Only notches over the page's children are handled here.
    if (e.eventComponent == nullptr || e.eventComponent == this)
        return;
    const auto name = e.eventComponent->getName();

    // scrolls() must see every child notch, even one over a value label. A turn that began by
    // scrolling then keeps scrolling and changes no value.
    if (wheelGesture.scrolls (e, wheelScrollNames.contains (name)))
    {
        auto& view = mainComponent->pedalView (SysEx::Family::haldor);
        const auto position = view.getViewPosition();
        const int y = HaldorRules::scrollTarget (wheel.deltaY, position.y, view.getHeight(), getHeight());
        // The view is moved only while it shows a component.
        if (view.getViewedComponent() != nullptr)
            view.setViewPosition (position.x, y);
        return;
    }

    const auto* range = HaldorRules::rangeOf (name);
    if (range == nullptr)
        return;
    for (auto& g : groups)
    {
        for (int i = 0; i < g.valueLabels.size(); ++i)
        {
            if (g.valueLabels[i]->getName() != name)
                continue;
            auto& slider = *g.sliders[i];
            // wheelMove picks raise, lower or none from the range, the value, the pointer's x and
            // the wheel direction.
            step (slider, *g.valueLabels[i],
                  HaldorRules::wheelMove (*range, slider.getValue(), e.position.x, wheel.deltaY, getWidth()));
            return;
        }
    }
}

//==============================================================================
// Layout

void HALDOR_MainControl::resized()
{
    auto place = [] (juce::Component& c, float x, float y, float w, float h)
    { c.setBoundsRelative (x / designWidth, y / designHeight, w / designWidth, h / designHeight); };

    // Panel rectangles in design units. Both pictures of a pair take the same rectangle, so
    // selecting a panel swaps them in place.
    const struct { Panel panel; float x, y, w, h; } panels[] = {
        { Panel::keyboard, 20, 20, 360, 150 },        { Panel::xKnob, 386, 20, 320, 150 },
        { Panel::knob, 712, 20, 320, 150 },           { Panel::transport, 20, 185, 500, 150 },
        { Panel::controlButtons, 530, 185, 500, 150 }, { Panel::pedals, 20, 350, 270, 295 },
        { Panel::touch, 296, 350, 270, 295 },         { Panel::pad, 574, 350, 456, 295 },
    };
    for (auto& p : panels)
        for (auto& pair : picturePairs)
            if (pair.panel == p.panel)
            {
                place (pair.selected, p.x, p.y, p.w, p.h);
                place (pair.unselected, p.x, p.y, p.w, p.h);
            }

    // Places a row at (x, y): a 100 x 100 knob with its 60 x 60 value label centred on it, and the
    // caption and step buttons beneath at y + 95, moved right by shift. Example: x 397, y 45 puts
    // the label at (417, 65).
    auto cell = [&] (const Group& g, int item, float x, float y, float shift)
    {
        place (*g.sliders[item], x, y, 100, 100);
        place (*g.valueLabels[item], x + 20, y + 20, 60, 60);
        place (*g.textLabels[item], x + 17 + shift, y + 95, 60, 15);
        place (*g.plusButtons[item], x + 72 + shift, y + 95, 15, 15);
        place (*g.minusButtons[item], x + 7 + shift, y + 95, 15, 15);
    };
    for (int i = 0; i < 2; ++i)
        cell (groupFor (Section::keyboard), i, 110.0f + 105.0f * (float) i, 45, 3);
    for (int i = 0; i < 3; ++i)
        cell (groupFor (Section::xKnob), i, 397.0f + 100.0f * (float) i, 45, 0);
    // The knob section's rows are placed 0, 2, 1 from the left, so row 2 (CC#) sits between the
    // selector and row 1 (Channel).
    cell (groupFor (Section::knob), 0, 723, 45, 0);
    cell (groupFor (Section::knob), 2, 823, 45, 0);
    cell (groupFor (Section::knob), 1, 923, 45, 0);
    for (int i = 0; i < 4; ++i)
    {
        cell (groupFor (Section::transport), i, 41.0f + 100.0f * (float) i, 215, 0);
        cell (groupFor (Section::controlButtons), i, 553.0f + 100.0f * (float) i, 215, 0);
    }
    for (int i = 0; i < 3; ++i)
        cell (groupFor (Section::pad), i, 643.0f + 110.0f * (float) i, 445, 0);
    for (int i = 0; i < 2; ++i)
    {
        cell (groupFor (Section::sustain), i, 45.0f + 120.0f * (float) i, 388, 0);
        cell (groupFor (Section::expression), i, 45.0f + 120.0f * (float) i, 530, 0);
        cell (groupFor (Section::touch), i, 321.0f + 120.0f * (float) i, 388, 0);
        // Touch rows 2 and 3 form a second line under rows 0 and 1, like expression under sustain.
        cell (groupFor (Section::touch), i + 2, 321.0f + 120.0f * (float) i, 530, 0);
    }

    auto switchGroup = [&] (juce::Component& sw, juce::Component& above, juce::Component& below,
                            juce::Component& caption, float sx, float sy)
    {
        // A switch is 35 x 60, with one caption above it, one below it, and its title under that.
        place (sw, sx, sy, 35, 60);
        place (above, sx - 17, sy - 20, 70, 20);
        place (below, sx - 17, sy + 60, 70, 20);
        place (caption, sx - 17, sy + 75, 70, 20);
    };
    switchGroup (scaleModeSwitch, scaleModeLearnCaption, scaleModeEasyCaption, scaleModeCaption, 327, 65);
    switchGroup (transportTypeSwitch, transportToggleCaption, transportGateCaption, transportTypeCaption, 455, 235);
    switchGroup (controlButtonTypeSwitch, controlButtonToggleCaption, controlButtonGateCaption, controlButtonTypeCaption,
                 965, 235);
    switchGroup (padModeSwitch, padNoteCaption, padCCCaption, padModeCaption, 595, 465);
    switchGroup (padTypeSwitch, padToggleCaption, padGateCaption, padTypeCaption, 975, 465);

    // These bounds equal the Chinese bounds of placeCurveButtonForLanguage. refreshFromRecord and
    // applyLanguage set the bounds by language.
    place (curvePictureButton, 30, 55, 70, 85);
    place (velocityCurveCaption, 30, 140, 70, 20);
    place (sustainFrame, 35, 385, 240, 120);
    place (sustainCaption, 120, 390, 70, 20);
    place (expressionFrame, 35, 527, 240, 120);
    place (expressionCaption, 120, 530, 70, 20);
    place (pitchFrame, 310, 385, 240, 120);
    place (pitchCaption, 395, 390, 70, 20);
    place (modulationFrame, 310, 527, 240, 120);
    place (modulationCaption, 395, 530, 70, 20);

    // Fonts follow one scale factor.
    const float s = HaldorRules::fontScale (getWidth(), getHeight());
    auto setFont = [] (juce::Label& l, const juce::Font& f)
    {
        // A font is set only when it differs, so a resize at the same scale leaves every label
        // untouched.
        if (l.getFont() != f)
            l.setFont (f);
    };
    const juce::Font valueFont (HaldorRules::valueFontHeight (s), juce::Font::bold);
    const juce::Font controlValueFont (HaldorRules::controlValueFontHeight (s), juce::Font::bold);
    const auto itemCaptionFont = juce::Font (HaldorRules::captionFontHeight (s), juce::Font::plain)
                                     .withTypefaceStyle ("Regular")
                                     .withExtraKerningFactor (0.02f);
    const juce::Font captionFont (HaldorRules::captionFontHeight (s), juce::Font::plain);
    for (auto& g : groups)
    {
        for (int i = 0; i < g.valueLabels.size(); ++i)
            setFont (*g.valueLabels[i], g.section == Section::controlButtons && i == 2 ? controlValueFont : valueFont);
        for (auto* l : g.textLabels)
            setFont (*l, itemCaptionFont);
    }
    for (auto* l : { &velocityCurveCaption, &scaleModeCaption, &scaleModeLearnCaption, &scaleModeEasyCaption,
                     &transportTypeCaption, &transportToggleCaption, &transportGateCaption, &controlButtonTypeCaption,
                     &controlButtonToggleCaption, &controlButtonGateCaption, &padModeCaption, &padNoteCaption,
                     &padCCCaption, &padTypeCaption, &padToggleCaption, &padGateCaption, &sustainCaption,
                     &expressionCaption, &pitchCaption, &modulationCaption })
        setFont (*l, captionFont);

    // Placed last, but it stays behind every other part because it was added first.
    place (backgroundLabel, 0, 8, 1040, 650);
}

//==============================================================================
// Language

void HALDOR_MainControl::applyLanguage()
{
    // Rewrites every text and picture that depends on the language, from the current knobs,
    // switches and record. No listener runs, so the record is not changed.
    const bool chinese = isChineseChoice();
    auto tr = [] (const char* text) { return juce::translate (text); };
    auto set = [] (juce::Label& l, const juce::String& text) { l.setText (text, juce::dontSendNotification); };
    // Channel value labels are passed through textToEnglish instead of being translated again.
    auto toEnglish = [&set] (juce::Label& l) { set (l, HaldorRules::textToEnglish (l.getText())); };
    auto captions = [&] (juce::OwnedArray<juce::Label>& labels, std::initializer_list<const char*> texts)
    {
        int i = 0;
        for (auto* t : texts)
            set (*labels[i++], tr (t));
    };

    setSectionImages (chinese);
    setSelectedSectionImages (chinese);

    captions (keyboardTextLabels, { "Scale", "Channel" });
    set (*keyboardValueLabels[0], tr (HaldorRules::scaleName ((int) keyboardSliders[0]->getValue()).toRawUTF8()));
    set (velocityCurveCaption, tr ("Vel. Curve"));

    const int curve = page_refresh::recordValue (settingsRecord[HaldorRules::velocityCurveByte]);
    // A curve byte of 0, for which haldorCurvePicture gives no picture, is shown as 1, the normal
    // curve.
    setCurvePicture (curve == 0 ? 1 : curve, chinese);
    placeCurveButtonForLanguage (chinese);

    set (scaleModeCaption, tr ("Scale Mode"));
    set (scaleModeLearnCaption, tr ("Learn"));
    set (scaleModeEasyCaption, tr ("Easy"));

    captions (xKnobTextLabels, { "Mode", "Channel", "CC#" });
    toEnglish (*xKnobValueLabels[1]);
    captions (knobTextLabels, { "Knob", "Channel", "CC#" });
    toEnglish (*knobValueLabels[1]);
    captions (transportTextLabels, { "Mode", "Button", "CC#", "Channel" });
    toEnglish (*transportValueLabels[3]);
    set (transportTypeCaption, tr ("Type"));
    set (transportToggleCaption, tr ("Toggle"));
    set (transportGateCaption, tr ("Gate"));

    captions (controlButtonTextLabels, { "Mode", "Button", "CC#", "Channel" });
    const int controlMode = settingsRecord[HaldorRules::controlModeByte];
    set (*controlButtonTextLabels[2], tr (controlMode == 1 ? "CC#" : "Program"));
    toEnglish (*controlButtonValueLabels[3]);
    set (controlButtonTypeCaption, tr ("Type"));
    set (controlButtonToggleCaption, tr ("Toggle"));
    set (controlButtonGateCaption, tr ("Gate"));
    // In control mode 0, row 2 shows a program name, which is translated here. An empty name
    // leaves the label empty.
    if (controlMode == 0)
    {
        const auto program = HaldorRules::programName ((int) controlButtonSliders[2]->getValue());
        set (*controlButtonValueLabels[2], program.isEmpty() ? juce::String() : juce::translate (program));
    }

    set (padModeCaption, tr ("Mode"));
    captions (padTextLabels, { "Pad", padModeSwitch.getToggleState() ? "CC#" : "Note", "Channel" });
    toEnglish (*padValueLabels[2]);
    set (padTypeCaption, tr ("Type"));
    set (padToggleCaption, tr ("Toggle"));
    set (padGateCaption, tr ("Gate"));
    set (padNoteCaption, tr ("Note"));
    set (padCCCaption, tr ("CC"));

    set (*sustainTextLabels[1], tr ("Channel"));
    toEnglish (*sustainValueLabels[1]);
    set (*expressionTextLabels[1], tr ("Channel"));
    toEnglish (*expressionValueLabels[1]);
    // The pedals' number captions and the pad's "CC" end caption follow too, so
    // that every text switches back.
    set (*sustainTextLabels[0], tr ("CC#"));
    set (*expressionTextLabels[0], tr ("CC#"));

    set (*touchTextLabels[1], tr ("Channel"));
    set (*touchTextLabels[3], tr ("Channel"));
    set (*touchTextLabels[2], tr ("CC#"));
    toEnglish (*touchValueLabels[1]);
    toEnglish (*touchValueLabels[3]);
    // The pitch strip's value text and caption are worked out again from its knob, as
    // writeValueLabel does.
    const int strip = (int) touchSliders[0]->getValue();
    set (*touchValueLabels[0], HaldorRules::touchStripText (strip));
    set (*touchTextLabels[0], HaldorRules::touchStripCaption (strip));

    set (sustainCaption, tr ("Sustain"));
    set (expressionCaption, tr ("Expression"));
    set (pitchCaption, tr ("Pitch"));
    set (modulationCaption, tr ("Moudulation"));
}
