/*
 * Runs a settings page that edits one byte record, settingsRecord, through rotary value controls,
 * switches, combo boxes and an editable tempo label, grouped into keyboard, transport, touch pad,
 * knobs and arpeggiator sections. The constructor builds every section, seeds the widgets from
 * Px49Rules::initialRecord() without notifications and frames the knobs section. User edits arrive
 * through the slider, button, combo box, label and mouse callbacks, which write the record and
 * light the section the edited part belongs to. refreshFromRecord runs the other way, pushing the
 * record into the widgets through the page_refresh helpers. Px49Rules supplies limits, steps,
 * texts and byte positions, and component names tie mouse events to controls and sections, so
 * names set while building must match what those lookups expect. resized places every child by
 * fractions of the page and then chooses a font set by width.
 */
#include "PX49_MainControl.h"

#include "pages/PageHost.h"
#include "pages/PageRefreshRules.h"
#include "platform/Platform.h"
#include "resources/Language.h"
#include "resources/Pictures.h"
#include "widgets/ComponentColours.h"
#include "widgets/ToldAtOnce.h"

using Px49Rules::Direction;
using Px49Rules::Kind;
using Px49Rules::Section;
using Px49Rules::Source;

namespace
{
// Orange used for value-label text and the velocity-curve button text.
const juce::Colour accent { Accent::orange };
// Grey for captions and range-end labels; switchGrey is for the texts beside switches and combo
// boxes.
const juce::Colour captionGrey { 0xff858585 };
const juce::Colour switchGrey { 0xff999999 };

// Builds a plain "Regular" font with extra kerning; applyFonts passes the height already reduced
// by its shrink, e.g. 14.5 minus compactShrink.
juce::Font captionFont (float height, float kerning)
{
    return juce::Font (height, juce::Font::plain).withTypefaceStyle ("Regular").withExtraKerningFactor (kerning);
}

// The component names and texts of each value control's parts, in the order of
// Px49Rules::controls(). Controls without range-end labels leave them empty.
struct PartNames
{
    const char* caption;
    const char* captionText;
    const char* low;
    const char* lowText;
    const char* high;
    const char* highText;
    // The plus and minus names are also used as the step buttons' texts, because buildStepButton
    // sets the button text to the name.
    const char* plus;
    const char* minus;
};

// Row i describes the control at Px49Rules::controls()[i] and valueControls[i]. buildValueControl
// finds its row by pointer difference into controls(), so this table must keep the same order and
// count (numControls). The scale row and the three command rows have empty range-end names and get
// no low or high labels.
const PartNames partNames[Px49Rules::numControls] = {
    { "keyboard_sliderScale_Text", "Scale", "", "", "", "", "keyboard_sliderScale_add", "keyboard_sliderScale_del" },
    { "keyboard_slider_chText", "Channel", "keyboard_slider_chText1", "1", "keyboard_slider_chText16", "16",
      "keyboard_slider_add", "keyboard_slider_del" },
    { "keyboard_value_Text", "Value", "keyboard_value_Text1", "1", "keyboard_value_Text127", "127",
      "keyboard_value_add", "keyboard_value_del" },
    { "Transport_slider_NumberText", "CC Number", "Transport_slider_NumberText1", "0",
      "Transport_slider_NumberText127", "127", "Transport_slider_NumberAdd", "Transport_slider_NumberDel" },
    { "Transport_slider_ChannelText", "Channel", "Transport_slider_ChannelText1", "0",
      "Transport_slider_ChannelText16", "16", "Transport_slider_ChannelAdd", "Transport_slider_ChannelDel" },
    { "Transport_slider_StopNumberText", "CC Number", "Transport_slider_StopNumberText1", "0",
      "Transport_slider_StopNumberText127", "127", "Transport_slider_StopNumberAdd", "Transport_slider_StipNumberDel" },
    { "Transport_slider_StopChannelText", "Channel", "Transport_slider_StopChannelText1", "0",
      "Transport_slider_StopChannelText16", "16", "Transport_slider_StopChannelAdd", "Transport_slider_StopChannelDel" },
    { "Transport_slider_RecordNumberText", "CC Number", "Transport_slider_RecordNumberText1", "0",
      "Transport_slider_RecordNumberText127", "127", "Transport_slider_RecordNumberAdd",
      "Transport_slider_RecordNumberDel" },
    { "Transport_slider_RecordChannelText", "Channel", "Transport_slider_RecordChannelText1", "0",
      "Transport_slider_RecordChannelText16", "16", "Transport_slider_RecordChannelAdd",
      "Transport_slider_RecordChannelDel" },
    { "TouchPad_slider_XCCText", "CC Number", "TouchPad_slider_XCCText1", "0", "TouchPad_slider_XCCText127", "127",
      "TouchPad_slider_XCCAdd", "TouchPad_slider_XCCDel" },
    { "TouchPad_slider_XCHText", "Channel", "TouchPad_slider_XCHText1", "0", "TouchPad_slider_XCHText16", "16",
      "TouchPad_slider_XCHAdd", "TouchPad_slider_XCHDel" },
    { "TouchPad_slider_YCCText", "CC Number", "TouchPad_slider_YCCText1", "0", "TouchPad_slider_YCCText127", "127",
      "TouchPad_slider_YCCAdd", "TouchPad_slider_YCCDel" },
    { "TouchPad_slider_YCHText", "Channel", "TouchPad_slider_YCHText1", "0", "TouchPad_slider_YCHText16", "16",
      "TouchPad_slider_YCHAdd", "TouchPad_slider_YCHDel" },
    { "TouchPad_slider_K1CCText", "CC Number", "TouchPad_slider_K1CCText1", "0", "TouchPad_slider_K1CCText127", "127",
      "TouchPad_slider_K1CCAdd", "TouchPad_slider_K1CCDel" },
    { "TouchPad_slider_K1CHText", "Channel", "TouchPad_slider_K1CHText1", "0", "TouchPad_slider_K1CHText16", "16",
      "TouchPad_slider_K1CHAdd", "TouchPad_slider_K1CHDel" },
    { "TouchPad_slider_K2CCText", "CC Number", "TouchPad_slider_K2CCText1", "0", "TouchPad_slider_K2CCText127", "127",
      "TouchPad_slider_K2CCAdd", "TouchPad_slider_K2CCDel" },
    { "TouchPad_slider_K2CHText", "Channel", "TouchPad_slider_K2CHText1", "0", "TouchPad_slider_K2CHText16", "16",
      "TouchPad_slider_K2CHAdd", "TouchPad_slider_K2CHDel" },
    { "Transport_slider_ScaleText", "Command", "", "", "", "", "Transport_slider_ScaleAdd", "Transport_slider_ScaleDel" },
    { "Transport_slider__StopScaleText", "Command", "", "", "", "", "Transport_slider__StopScaleAdd",
      "Transport_slider__StopScaleDel" },
    { "Transport_slider__RecordScaleText", "Command", "", "", "", "", "Transport_slider__RecordScaleAdd",
      "Transport_slider__RecordScaleDel" },
};

// Indexes into the control table.
enum ControlIndex
{
    // Values 0 to 19 index partNames and valueControls. xNumber through k2Channel must stay
    // contiguous in the order X, Y, K1, K2 with number before channel: the touch-pad loops walk
    // that range, and resized computes xNumber + row * 4 + col, so row 1, col 2 gives k2Number.
    scaleControl, keyboardChannelControl, fixedVelocityControl,
    playNumber, playChannel, stopNumber, stopChannel, recordNumber, recordChannel,
    xNumber, xChannel, yNumber, yChannel, k1Number, k1Channel, k2Number, k2Channel,
    playCommand, stopCommand, recordCommand
};

// The arpeggiator's orders and ranges, by item id from 1; shown in the language.
const char* const arpOrderNames[] = { "Up", "Down", "Excl", "Incl", "Order", "Random" };
const char* const arpRangeNames[] = { "1 Oct", "2 Oct", "3 Oct", "4 Oct" };

// Translates each name in array order; position i becomes combo item id i + 1 in buildComboBox and
// is the id renamed by applyLanguage, so the array order fixes the ids stored in the record.
template <size_t n>
juce::StringArray translated (const char* const (&names)[n])
{
    juce::StringArray texts;
    for (auto* name : names)
        texts.add (TRANS (name));
    return texts;
}

// The section pictures: page picture name, catalogue picture.
struct SectionPictures
{
    // selectSection reads only section and ownerHighlight from these rows.
    Section section;
    const char* onPicture;
    const char* offPicture;
    const char* ownerHighlight; // MainComponent's selected glow, or null
};

// The arpeggiator row has no owner highlight, so selecting it lights only this page's frame.
const SectionPictures sectionPictures[] = {
    { Section::arpeggiator, "px49_arp_frame_on", "px49_arp_frame_off", nullptr },
    { Section::keyboard, "px49_keyboard_frame_on", "px49_keyboard_frame_off", "keyboard100" },
    { Section::transport, "px49_transport_frame_on", "px49_transport_frame_off", "TransportRight100" },
    { Section::knobs, "px49_knobs_frame_on", "px49_knobs_frame_off", "knobs100" },
    { Section::touchPad, "px49_touchpad_frame_on", "px49_touchpad_frame_off", "TouchPad100" },
};
} // namespace

// Each look-and-feel member is made from the host's page skins; owner is kept for the highlight
// pictures and the velocity-curve button.
PX49_MainControl::PX49_MainControl (PageHost& ownerComponent)
    : customFontLookAndFeel (ownerComponent.skinsForPages().font),
      channelSliderLookAndFeel (ownerComponent.skinsForPages().channel),
      numberSliderLookAndFeel (ownerComponent.skinsForPages().number),
      orderSliderLookAndFeel (ownerComponent.skinsForPages().order),
      scaleSliderLookAndFeel (ownerComponent.skinsForPages().scale),
      lumoSliderLookAndFeel (ownerComponent.skinsForPages().lumo),
      owner (&ownerComponent)
{
    // The page's own children draw with the embedded typeface; the program's
    // default look-and-feel stays the program's.
    setLookAndFeel (&customFontLookAndFeel);

    // The record is seeded first so the loops further down can show its bytes.
    settingsRecord = Px49Rules::initialRecord();

    // Each control's info must be set before any build call: buildValueControl dereferences c.info
    // and uses its address to find the control's partNames row.
    for (size_t i = 0; i < valueControls.size(); ++i)
        valueControls[i].info = &Px49Rules::controls()[i];

    // Children added later are drawn on top, so the section frames are built first and stay behind
    // every control built after them.
    buildSectionPictures();
    buildKeyboardSection();
    buildTransportSection();
    buildTouchPadSection();
    buildArpeggiatorSection();
    buildVelocityCurveBlock();

    // The page opens as a fresh keyboard settles: each transport button in its
    // command view on "Stop", the touch pad as "XY Pad", "USB Clock", every number
    // and channel at 1, scale "OFF", the knobs section framed. The record above
    // holds exactly this.
    for (auto& c : valueControls)
    {
        // A command knob shows the position of its stored code, the fixed-velocity knob starts at
        // 1 because its byte is read as the curve code, and every other knob shows its byte as is,
        // e.g. a channel byte of 5 shows 5.
        const auto kind = c.info->kind;
        const int shown = kind == Kind::command ? Px49Rules::commandPosition (settingsRecord[(size_t) c.info->recordByte])
                        : kind == Kind::fixedVelocity ? 1
                                                      : (int) settingsRecord[(size_t) c.info->recordByte];
        // No notification, so seeding does not run sliderValueChanged, which would write the
        // record back and change the selected section.
        c.knob.setValue (shown, juce::dontSendNotification);
        c.valueLabel.setText (Px49Rules::valueText (kind, shown), juce::dontSendNotification);
    }
    for (auto& t : transportButtons)
    {
        // A mode switch is on when its byte equals mmcMode; on shows the command knob, off shows
        // the number and channel controls with the momentary/toggle switch.
        t.modeSwitch.setToggleState (settingsRecord[(size_t) t.modeByte] == Px49Rules::mmcMode, juce::dontSendNotification);
        t.toggleSwitch.setToggleState (settingsRecord[(size_t) t.toggleByte] == 1, juce::dontSendNotification);
        showTransportView (t, t.modeSwitch.getToggleState());
    }
    // The touch-pad switch is on when its byte is 1, and only then are the X and Y axis controls
    // shown.
    TouchPad_Switch.setToggleState (settingsRecord[Px49Rules::touchPadByte] == 1, juce::dontSendNotification);
    showTouchPadAxes (TouchPad_Switch.getToggleState());
    // The clock-source switch follows its byte the same way: 1 is on, any other value is off.
    Arp_Switch.setToggleState (settingsRecord[Px49Rules::clockSourceByte] == 1, juce::dontSendNotification);
    // The fixed-velocity switch starts off, so the scale control shows in the place the two share.
    showFixedVelocity (false);
    // Fills the tempo label from the two tempo bytes.
    showTempo();

    // All frames go to their off picture, then the knobs frame alone is lit, so selectedSection
    // reports knobs; the owner's highlight pictures are left as they are.
    deselectAllSections();
    knobs_bg_on.setVisible (true);
    knobs_bg_off.setVisible (false);
}

// Every child given one of this page's look-and-feel members is reset first, so no child still
// points at a member when those members are destroyed after this body.
PX49_MainControl::~PX49_MainControl()
{
    for (auto& c : valueControls)
    {
        c.knob.setLookAndFeel (nullptr);
        c.valueLabel.setLookAndFeel (nullptr);
    }
    for (auto* box : { &Arp_Order, &Arp_Range, &Arp_Swing, &Arp_Rate })
        box->setLookAndFeel (nullptr);
    curveNameButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
// Construction

void PX49_MainControl::listenTo (juce::Component& child)
{
    // The page receives the child's own mouse events but not those of the child's children;
    // mouseDown, mouseDrag and mouseWheelMove then use the child's name to pick a section or a
    // value control.
    child.addMouseListener (this, false);
}

// The name set here is what sectionForComponentName reads on a click, so each picture's name
// decides the section it selects.
void PX49_MainControl::buildPicture (PictureComponent& picture, const juce::String& name,
                                     const juce::String& pictureName)
{
    picture.setPicture (pictureName);
    addAndMakeVisible (picture);
    picture.setName (name);
    listenTo (picture);
}

void PX49_MainControl::buildSectionPictures()
{
    // The "_cn" suffix picks the frame pictures whose titles are in that language; applyLanguage
    // applies the same suffix again when the language changes.
    const juce::String suffix = Language::isChinese() ? "_cn" : "";
    struct Entry { PictureComponent& component; const char* name; const char* picture; bool on; };
    const Entry entries[] = {
        { keyboard_bg_on, "keyboard_bg_on", "px49_keyboard_frame_on", true },
        { keyboard_bg_off, "keyboard_bg_off", "px49_keyboard_frame_off", false },
        { keyboard_bg_on2, "keyboard_bg_on2", "px49_arp_frame_on", true },
        { keyboard_bg_off2, "keyboard_bg_off2", "px49_arp_frame_off", false },
        { transport_bg_on, "transport_bg_on", "px49_transport_frame_on", true },
        { transport_bg_off, "transport_bg_off", "px49_transport_frame_off", false },
        { touchpad_bg_on, "touchpad_bg_on", "px49_touchpad_frame_on", true },
        { touchpad_bg_off, "touchpad_bg_off", "px49_touchpad_frame_off", false },
        { knobs_bg_on, "knobs_bg_on", "px49_knobs_frame_on", true },
        { knobs_bg_off, "knobs_bg_off", "px49_knobs_frame_off", false },
    };
    // On-frames start hidden and off-frames visible; the constructor then lights the knobs frame.
    for (auto& e : entries)
    {
        buildPicture (e.component, e.name, e.picture + suffix);
        if (e.on)
            e.component.setVisible (false);
    }
}

// Outline and background take one colour, the text is set without notification, and the label is
// read-only; the tempo label turns editing back on after this call.
void PX49_MainControl::buildLabel (juce::Label& label, const juce::String& name, const juce::String& text,
                                   juce::Colour textColour, juce::Colour background)
{
    addAndMakeVisible (label);
    jux::tellTextAtOnce (label);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    jux::setColours (label, { { juce::Label::outlineColourId, background },
                              { juce::Label::backgroundColourId, background },
                              { juce::Label::textColourId, textColour } });
    label.setName (name);
    listenTo (label);
}

// The page is both the button's click listener, which steps a value in buttonClicked, and its
// mouse listener, so the same click also selects the section in mouseDown.
void PX49_MainControl::buildStepButton (PictureButton& button, const juce::String& name, bool plus)
{
    addAndMakeVisible (button);
    button.setButtonText (name);
    button.addListener (this);
    button.setPicture (plus ? "plexa_plus" : "plexa_minus");
    button.setName (name);
    listenTo (button);
}

// Switch state is read in buttonClicked by comparing the button's address with each member.
void PX49_MainControl::buildSwitch (juce::Button& sw, const juce::String& name)
{
    addAndMakeVisible (sw);
    sw.addListener (this);
    sw.setName (name);
    listenTo (sw);
}

// The row is found by pointer difference: info at controls()[5] gives partNames[5], the stop
// number. The look-and-feel follows the kind: the two channel kinds use the channel skin, command
// the order skin, scale the scale skin and every other kind the number skin. The range comes from
// Px49Rules::limits with a step of 1.
void PX49_MainControl::buildValueControl (ValueControl& c, const juce::String& captionText)
{
    const auto& info = *c.info;
    const auto index = (size_t) (&info - Px49Rules::controls().data());
    const auto& names = partNames[index];
    const auto l = Px49Rules::limits (info.kind);

    juce::LookAndFeel* look = &numberSliderLookAndFeel;
    if (info.kind == Kind::channel || info.kind == Kind::keyboardChannel)
        look = &channelSliderLookAndFeel;
    else if (info.kind == Kind::command)
        look = &orderSliderLookAndFeel;
    else if (info.kind == Kind::scale)
        look = &scaleSliderLookAndFeel;

    addAndMakeVisible (c.knob);
    jux::tellValueAtOnce (c.knob);
    c.knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    c.knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    c.knob.addListener (this);
    c.knob.setRange (l.minimum, l.maximum, 1.0);
    // Puts value 10 at the halfway point of the knob's travel for kinds whose limits ask for a
    // skew.
    if (l.skewed)
        c.knob.setSkewFactorFromMidPoint (10.0);
    c.knob.setLookAndFeel (look);
    c.knob.setName (info.knobName);
    // A command knob crosses its whole range in 35 pixels of drag.
    if (info.kind == Kind::command)
        c.knob.setMouseDragSensitivity (35);
    listenTo (c.knob);

    // The "1" is a placeholder; the constructor writes the real value text afterwards.
    buildLabel (c.valueLabel, info.labelName, "1", accent, juce::Colours::black);
    // Named kinds show a word, so they take 15.7 instead of the 26 used for numbers; applyFonts
    // keeps the same pair.
    c.valueLabel.setFont (juce::Font (l.showsName ? 15.7f : 26.0f, juce::Font::bold));
    c.valueLabel.setLookAndFeel (&scaleSliderLookAndFeel);
    if (info.kind == Kind::scale)
        c.valueLabel.setMouseClickGrabsKeyboardFocus (false);

    buildLabel (c.caption, names.caption, captionText, captionGrey, juce::Colours::transparentBlack);
    c.caption.setFont (captionFont (info.kind == Kind::fixedVelocity ? 13.4f : 14.5f, 0.02f));

    // Only rows with a non-empty low name get range-end labels; the scale and command rows skip
    // both labels, yet resized and the show functions still size and toggle these unbuilt labels.
    if (*names.low != 0)
    {
        buildLabel (c.low, names.low, names.lowText, captionGrey, juce::Colours::transparentBlack);
        buildLabel (c.high, names.high, names.highText, captionGrey, juce::Colours::transparentBlack);
        c.low.setFont (juce::Font (12.0f, juce::Font::plain));
        c.high.setFont (juce::Font (12.0f, juce::Font::plain));
    }
    buildStepButton (c.plus, names.plus, true);
    buildStepButton (c.minus, names.minus, false);
}

// Built in the order scale, fixed velocity, channel. The keyboard channel caption is translated
// through its own key only in Chinese; otherwise it stays the literal "Channel".
void PX49_MainControl::buildKeyboardSection()
{
    for (auto index : { scaleControl, fixedVelocityControl, keyboardChannelControl })
    {
        auto& c = valueControls[(size_t) index];
        juce::String caption = TRANS (partNames[index].captionText);
        if (index == keyboardChannelControl)
            caption = Language::isChinese() ? TRANS ("Channe1") : juce::String ("Channel");
        buildValueControl (c, caption);
    }

    // darkModeSwitch is the fixed-velocity switch handled in buttonClicked, with "Fixed" and
    // "Linear" titles on either side.
    buildSwitch (darkModeSwitch, "darkModeSwitch");
    buildLabel (darkModeTitle, "darkModeTitle", TRANS ("Fixed"), switchGrey, juce::Colours::black);
    // This label shares the name darkModeTitle with the one above, so a click on either resolves
    // the same way in mouseDown.
    buildLabel (linerTitle, "darkModeTitle", TRANS ("Linear"), switchGrey, juce::Colours::black);
}

// One row per transport button in PLAY, STOP, RECORD order, the same order as transportButtons,
// the titles in applyLanguage and the position tables in resized.
void PX49_MainControl::buildTransportSection()
{
    struct Column
    {
        const char* caption; const char* captionName; const char* modeName; const char* switchName;
        const char* dashName; const char* toggleSwitchName; const char* toggleLabelName; const char* symbol;
        int number, channel, command, modeByte, toggleByte;
    };
    const Column columns[] = {
        { "PLAY", "Transport_PlayText", "Transport_PlayMode", "Transport_PlaySwitch", "Transport_PlayDashend",
          "Transport_PlaySwitch2", "Transport_PlayMode2", "px49_symbol_play", playNumber, playChannel, playCommand,
          Px49Rules::playModeByte, Px49Rules::playToggleByte },
        { "STOP", "Transport_StopText", "Transport_StopMode", "Transport_StopSwitch", "Transport_StopDashend",
          "Transport_StopSwitch3", "Transport_StopMode3", "px49_symbol_stop", stopNumber, stopChannel, stopCommand,
          Px49Rules::stopModeByte, Px49Rules::stopToggleByte },
        { "RECORD", "Transport_RecordText", "Transport_RecordMode", "Transport_RecordSwitch", "Transport_RecordDashend",
          "Transport_RecordSwitch4", "Transport_RecordMode4", "px49_symbol_record", recordNumber, recordChannel,
          recordCommand, Px49Rules::recordModeByte, Px49Rules::recordToggleByte },
    };

    // The control indexes and record bytes are copied into the button so later handlers reach them
    // without this table.
    for (size_t i = 0; i < 3; ++i)
    {
        auto& t = transportButtons[i];
        const auto& col = columns[i];
        t.number = col.number;
        t.channel = col.channel;
        t.command = col.command;
        t.modeByte = col.modeByte;
        t.toggleByte = col.toggleByte;

        buildPicture (t.dashedFrame, col.dashName, "px49_transport_dash_frame");
        buildLabel (t.caption, col.captionName, TRANS (col.caption), captionGrey, juce::Colours::transparentBlack);
        // All three symbols carry the same name, "Transport_PlayMode", whatever the column.
        buildPicture (t.symbol, "Transport_PlayMode", col.symbol);
        buildSwitch (t.modeSwitch, col.switchName);
        // The CC and MMC labels share the column's mode name.
        buildLabel (t.ccLabel, col.modeName, "CC", switchGrey, juce::Colours::transparentBlack);
        buildLabel (t.mmcLabel, col.modeName, "MMC", switchGrey, juce::Colours::transparentBlack);
        buildSwitch (t.toggleSwitch, col.toggleSwitchName);
        buildLabel (t.momentaryLabel, col.toggleLabelName, TRANS ("Momentary"), switchGrey,
                    juce::Colours::transparentBlack);
        buildLabel (t.toggleLabel, col.toggleLabelName, TRANS ("Toggle"), switchGrey, juce::Colours::transparentBlack);

        // All three controls are built for each column; showTransportView decides which of them
        // are visible.
        for (int index : { col.number, col.channel, col.command })
        {
            auto& c = valueControls[(size_t) index];
            buildValueControl (c, TRANS (partNames[index].captionText));
        }
    }
}

// The four dashed frames and the mode caption share the name "TouchPad_Text".
void PX49_MainControl::buildTouchPadSection()
{
    const char* const frameNames[] = { "px49_touchpad_dash_frame", "px49_touchpad_dash_frame",
                                       "px49_touchpad_dash_frame", "px49_touchpad_dash_frame" };
    for (size_t i = 0; i < touchPadFrames.size(); ++i)
        buildPicture (touchPadFrames[i], "TouchPad_Text", frameNames[i]);

    buildLabel (touchPadModeCaption, "TouchPad_Text", TRANS ("MODE"), captionGrey, juce::Colours::black);
    buildSwitch (TouchPad_Switch, "TouchPad_Switch");
    buildLabel (pitchModLabel, "TouchPad_Mode", TRANS ("Pitch & Mod"), switchGrey, juce::Colours::black);
    buildLabel (xyPadLabel, "TouchPad_Mode", TRANS ("XY Pad"), switchGrey, juce::Colours::black);
    buildLabel (xAxisLabel, "TouchPad_Mode", TRANS ("X-axis"), switchGrey, juce::Colours::black);
    buildLabel (yAxisLabel, "TouchPad_Mode", TRANS ("Y-axis"), switchGrey, juce::Colours::black);
    buildLabel (k1Caption, "Slider_K1CH", "K1", switchGrey, juce::Colours::black);
    buildLabel (k2Caption, "Slider_K1CH", "K2", switchGrey, juce::Colours::black);

    // Builds the eight touch-pad controls xNumber to k2Channel, relying on that range being
    // contiguous.
    for (int index = xNumber; index <= k2Channel; ++index)
    {
        auto& c = valueControls[(size_t) index];
        buildValueControl (c, TRANS (partNames[index].captionText));
    }
}

// Items get ids 1, 2, 3 in the order of items, and comboBoxChanged stores the selected id as the
// record byte.
void PX49_MainControl::buildComboBox (juce::ComboBox& box, const juce::String& name, const juce::StringArray& items,
                                      juce::Label& caption, const juce::String& captionName,
                                      const juce::String& captionText)
{
    // Its own look first: then going onto the page keeps its text label.
    box.setLookAndFeel (&scaleSliderLookAndFeel);
    addAndMakeVisible (box);
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);
    box.addListener (this);
    jux::setColours (box, { { juce::ComboBox::outlineColourId, juce::Colours::transparentBlack },
                            { juce::ComboBox::textColourId, juce::Colours::white },
                            { juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack },
                            { juce::Label::textColourId, juce::Colours::black } });
    listenTo (box);
    box.setName (name);

    // The caption sits beside the box and is left-justified rather than centred like other labels.
    buildLabel (caption, captionName, captionText, switchGrey, juce::Colours::black);
    caption.setJustificationType (juce::Justification::left);
}

// Builds the clock-source switch, the tempo entry with its step buttons and the four combo boxes;
// each combo box's items fix the ids written to the record.
void PX49_MainControl::buildArpeggiatorSection()
{
    buildLabel (clockSourceLabel, "Arp_Mode", TRANS ("Clock Source"), switchGrey, juce::Colours::black);
    buildSwitch (Arp_Switch, "Arp_Switch");
    buildLabel (internalClockLabel, "Arp_Mode", TRANS ("Internal Clock"), switchGrey, juce::Colours::black);
    buildLabel (usbClockLabel, "Arp_Mode", TRANS ("USB Clock"), switchGrey, juce::Colours::black);

    // The "30" is replaced by showTempo in the constructor.
    buildLabel (Arp_slider_LSBCCText, "Arp_slider_LSBCCText", "30", juce::Colours::white, juce::Colours::darkgrey);
    Arp_slider_LSBCCText.setFont (captionFont (15.1f, 0.02f));
    // Editable on single and double click, and losing focus keeps the typed text, so leaving the
    // field still ends in labelTextChanged.
    Arp_slider_LSBCCText.setEditable (true, true, false);
    Arp_slider_LSBCCText.addListener (this);
    buildLabel (Arp_slider_LSBCCText2, "Arp_slider_LSBCCText2", TRANS ("Arpeggio Tempo"), switchGrey,
                juce::Colours::black);
    buildStepButton (Arp_slider_LSBCCAdd, "Arp_slider_LSBCCAdd", true);
    buildStepButton (Arp_slider_LSBCCDel, "Arp_slider_LSBCCDel", false);

    // Items "0" to "25" get ids 1 to 26, so the stored id is the swing plus one: choosing "12"
    // stores 13.
    juce::StringArray swing;
    for (int i = 0; i <= 25; ++i)
        swing.add (juce::String (i));
    buildComboBox (Arp_Swing, "Arp_Swing", swing, Arp_SwingText, "Arp_SwingText", TRANS ("Arpeggio Swing"));
    // Ids 1 to 8 follow this list, so "1/4" is 1 and "1/32T" is 8.
    buildComboBox (Arp_Rate, "Arp_Rate", { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" },
                   Arp_RateText, "Arp_RateText", TRANS ("Arpeggio Rate"));
    buildComboBox (Arp_Order, "Arp_Order", translated (arpOrderNames), Arp_OrderText, "Arp_OrderText",
                   TRANS ("Arpeggio Order"));
    buildComboBox (Arp_Range, "Arp_Range", translated (arpRangeNames), Arp_RangeText, "Arp_RangeText",
                   TRANS ("Arpeggio Range"));
}

// A dark panel label sits behind the caption and the curve-name button; the button shows the curve
// name and a click is forwarded to the owner.
void PX49_MainControl::buildVelocityCurveBlock()
{
    buildLabel (velocityCurvePanel, "keyboard_VelCur_text", {}, captionGrey, juce::Colours::transparentBlack);
    jux::setColour (velocityCurvePanel, juce::Label::backgroundColourId, juce::Colour (0xff292929));
    buildLabel (velocityCurveCaption, "keyboard_VelCur_text", TRANS ("VELOCITY CURVE"), captionGrey,
                juce::Colours::transparentBlack);

    addAndMakeVisible (curveNameButton);
    curveNameButton.setButtonText (TRANS ("Linear"));
    curveNameButton.addListener (this);
    jux::setColours (curveNameButton, { { juce::TextButton::buttonColourId, juce::Colours::transparentBlack },
                                        { juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack } });
    // Both sides are marked connected, so the button draws without rounded ends on either side.
    curveNameButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    jux::setColours (curveNameButton, { { juce::TextButton::textColourOffId, accent },
                                        { juce::TextButton::textColourOnId, accent } });
    listenTo (curveNameButton);
    curveNameButton.setLookAndFeel (&lumoSliderLookAndFeel);
    curveNameButton.setName ("keyboard_VelCur_text");
}

//==============================================================================
// Section selection

void PX49_MainControl::setOwnerPictureVisible (const char* name, bool visible)
{
    // Does nothing when there is no owner.
    if (owner != nullptr)
        owner->setHighlightPictureVisible (name, visible);
}

// Afterwards no on-frame is visible, so selectedSection returns none until a section is lit again.
void PX49_MainControl::deselectAllSections()
{
    for (auto pair : { std::make_pair (&keyboard_bg_on, &keyboard_bg_off), std::make_pair (&knobs_bg_on, &knobs_bg_off),
                        std::make_pair (&touchpad_bg_on, &touchpad_bg_off),
                        std::make_pair (&transport_bg_on, &transport_bg_off),
                        std::make_pair (&keyboard_bg_on2, &keyboard_bg_off2) })
    {
        pair.first->setVisible (false);
        pair.second->setVisible (true);
    }
}

// Hides both the 50 and 100 variants of each of the owner's five highlight groups.
void PX49_MainControl::hideHighlightImages()
{
    for (auto* name : { "keyboard50", "keyboard100", "knobs50", "knobs100", "TouchPad50", "TouchPad100",
                        "TransportLeft50", "TransportLeft100", "TransportRight50", "TransportRight100" })
        setOwnerPictureVisible (name, false);
}

// Clicks on parts that map to no section return at once, so the current selection stays. Otherwise
// every frame is turned off, the owner's highlights are optionally cleared, the chosen frame is
// lit and the owner's matching "100" picture is shown. comboBoxChanged passes false, which leaves
// the owner's pictures untouched.
void PX49_MainControl::selectSection (Section section, bool hideOwnerHighlights)
{
    if (section == Section::none)
        return;

    deselectAllSections();
    if (hideOwnerHighlights)
        hideHighlightImages();

    PictureComponent* on = nullptr;
    PictureComponent* off = nullptr;
    // Section::none was handled above; the repeated case keeps the switch complete so on and off
    // are set before use.
    switch (section)
    {
        case Section::arpeggiator: on = &keyboard_bg_on2; off = &keyboard_bg_off2; break;
        case Section::keyboard:    on = &keyboard_bg_on; off = &keyboard_bg_off; break;
        case Section::transport:   on = &transport_bg_on; off = &transport_bg_off; break;
        case Section::knobs:       on = &knobs_bg_on; off = &knobs_bg_off; break;
        case Section::touchPad:    on = &touchpad_bg_on; off = &touchpad_bg_off; break;
        case Section::none:        return;
    }
    on->setVisible (true);
    off->setVisible (false);

    if (hideOwnerHighlights)
        for (auto& p : sectionPictures)
            if (p.section == section && p.ownerHighlight != nullptr)
                setOwnerPictureVisible (p.ownerHighlight, true);
}

// Selection is kept only in frame visibility and is checked in this order; selectSection leaves at
// most one on-frame visible.
Section PX49_MainControl::selectedSection() const
{
    if (keyboard_bg_on2.isVisible()) return Section::arpeggiator;
    if (keyboard_bg_on.isVisible())  return Section::keyboard;
    if (transport_bg_on.isVisible()) return Section::transport;
    if (knobs_bg_on.isVisible())     return Section::knobs;
    if (touchpad_bg_on.isVisible())  return Section::touchPad;
    return Section::none;
}

// Fires for clicks on the page and on every child registered through listenTo.
void PX49_MainControl::mouseDown (const juce::MouseEvent& e)
{
    // The y stored here is the baseline changeValueByDrag compares against for the drag that
    // follows.
    lastMousePosition = { (int) e.position.x, (int) e.position.y };
    if (e.eventComponent != nullptr)
        selectSection (Px49Rules::sectionForComponentName (e.eventComponent->getName()));
}

//==============================================================================
// Value controls

PX49_MainControl::ValueControl& PX49_MainControl::control (const juce::String& knobName)
{
    // Linear search by knob name; an unknown name asserts in debug builds and returns the first
    // control, the scale control.
    for (auto& c : valueControls)
        if (knobName == c.info->knobName)
            return c;
    jassertfalse;
    return valueControls.front();
}

PX49_MainControl::ValueControl* PX49_MainControl::controlForLabel (const juce::String& labelName)
{
    // Matches only components whose name is a control's labelName, normally its value label;
    // captions, range labels and knobs do not match.
    for (auto& c : valueControls)
        if (labelName == c.info->labelName)
            return &c;
    return nullptr;
}

PX49_MainControl::ValueControl* PX49_MainControl::controlForKnob (const juce::Slider* knob)
{
    // Matches by address, so only this page's own knobs are found.
    for (auto& c : valueControls)
        if (&c.knob == knob)
            return &c;
    return nullptr;
}

// Only named kinds (scale and command) get their text here; numeric kinds return, because their
// callers set the number directly. An empty text from valueText leaves the label as it was.
void PX49_MainControl::updateValueText (juce::Slider* slider, juce::Label* valueLabel)
{
    if (slider == nullptr || valueLabel == nullptr)
        return;
    auto* info = Px49Rules::controlForLabelName (valueLabel->getName());
    if (info == nullptr || ! Px49Rules::limits (info->kind).showsName)
        return;
    const auto text = Px49Rules::valueText (info->kind, (int) slider->getValue());
    if (text.isNotEmpty())
        valueLabel->setText (text, juce::dontSendNotification);
}

// Px49Rules::step gives the next value or none; with none the control is left unchanged. The knob
// takes the new value at once and sliderValueChanged runs later because the notification is async,
// so the record write and the section selection come after this returns.
void PX49_MainControl::stepControl (ValueControl& c, Direction direction, Source source)
{
    const auto kind = c.info->kind;
    const auto next = Px49Rules::step (kind, (int) c.knob.getValue(), direction, source);
    if (! next)
        return;

    const bool named = Px49Rules::limits (kind).showsName;
    // A numeric label is set before the knob moves; a named label is set after, because
    // updateValueText reads the knob's new value.
    if (! named)
        c.valueLabel.setText (juce::String (*next), juce::dontSendNotification);
    c.knob.setValue (*next, juce::sendNotificationAsync);
    if (named)
        updateValueText (&c.knob, &c.valueLabel);
}

// The slider argument is ignored; the control is found from the label's name.
void PX49_MainControl::incrementValue (juce::Slider*, juce::Label* valueLabel)
{
    if (valueLabel != nullptr)
        if (auto* c = controlForLabel (valueLabel->getName()))
            stepControl (*c, Direction::up, Source::button);
}

void PX49_MainControl::decrementValue (juce::Slider*, juce::Label* valueLabel)
{
    if (valueLabel != nullptr)
        if (auto* c = controlForLabel (valueLabel->getName()))
            stepControl (*c, Direction::down, Source::button);
}

// Px49Rules::wheelDirection turns the wheel's vertical delta into up or down, and Source::wheel
// lets step treat wheel steps differently from button steps.
void PX49_MainControl::changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider*, juce::Label* valueLabel)
{
    if (valueLabel != nullptr)
        if (auto* c = controlForLabel (valueLabel->getName()))
            stepControl (*c, Px49Rules::wheelDirection (wheel.deltaY), Source::wheel);
}

// dragMove compares the current y with the stored baseline, also using x and the page width. Only
// when it reports a move does the baseline advance to the current y, so small movements add up
// until they are enough for one step.
void PX49_MainControl::changeValueByDrag (const juce::MouseEvent& e, juce::Slider*, juce::Label* valueLabel)
{
    if (valueLabel == nullptr)
        return;
    auto* c = controlForLabel (valueLabel->getName());
    if (c == nullptr)
        return;

    const auto move = Px49Rules::dragMove (e.position.x, e.position.y, lastMousePosition.y, getWidth());
    if (move == Px49Rules::DragMove::none)
        return;
    lastMousePosition.y = (int) e.position.y;
    stepControl (*c, move == Px49Rules::DragMove::up ? Direction::up : Direction::down, Source::drag);
}

// Only drags that start on a value label step a control; drags on knobs are handled by the slider
// itself.
void PX49_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent != nullptr)
        if (auto* c = controlForLabel (e.eventComponent->getName()))
            changeValueByDrag (e, &c->knob, &c->valueLabel);
}

// Wheel events over a value label step its control; over other parts they do nothing here.
void PX49_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent != nullptr)
        if (auto* c = controlForLabel (e.eventComponent->getName()))
            changeValueByWheel (wheel, &c->knob, &c->valueLabel);
}

//==============================================================================
// Edit handlers

void PX49_MainControl::sliderValueChanged (juce::Slider* slider)
{
    // Knobs that are not value-control knobs are ignored.
    auto* c = controlForKnob (slider);
    if (c == nullptr)
        return;

    const auto& info = *c->info;
    const int value = (int) slider->getValue();
    // The record byte is written in place through this reference.
    auto& byte = settingsRecord[(size_t) info.recordByte];

    if (Px49Rules::limits (info.kind).showsName)
    {
        // Example: the scale knob turned to 0 is set back to 1; the async call that follows
        // reports 1, and that call writes storedByte(scale, 1).
        if (value == 0)
        {
            // Scale and command are never 0: the knob goes back to 1 and reports again.
            slider->setValue (1.0, juce::sendNotificationAsync);
            return;
        }
        updateValueText (slider, &c->valueLabel);
        // A command stores the code of the command the knob shows.
        byte = *Px49Rules::storedByte (info.kind, value);
    }
    else
    {
        // A numeric label always shows the knob value, even when the byte below is not written.
        c->valueLabel.setText (juce::String (value), juce::dontSendNotification);
        // The fixed velocity shares byte 45 with the curve code: it is stored only
        // while the fixed-velocity switch is on.
        if (info.kind != Kind::fixedVelocity || darkModeSwitch.getToggleState())
            byte = *Px49Rules::storedByte (info.kind, value);
    }
    // Any value edit lights the edited control's section.
    selectSection (info.section);
}

// The command view shows only the command knob, its value label, caption and step buttons; the
// other view shows the number and channel controls with their range labels plus the
// momentary/toggle switch and labels. The mode switch and its CC/MMC labels show in both views.
void PX49_MainControl::showTransportView (TransportButton& t, bool commandView)
{
    auto& number = valueControls[(size_t) t.number];
    auto& channel = valueControls[(size_t) t.channel];
    auto& command = valueControls[(size_t) t.command];
    for (juce::Component* c : { (juce::Component*) &t.momentaryLabel, (juce::Component*) &t.toggleLabel,
                                (juce::Component*) &t.toggleSwitch })
        c->setVisible (! commandView);
    for (auto* v : { &number, &channel })
        for (juce::Component* c : { (juce::Component*) &v->knob, (juce::Component*) &v->valueLabel,
                                    (juce::Component*) &v->caption, (juce::Component*) &v->low,
                                    (juce::Component*) &v->high, (juce::Component*) &v->plus,
                                    (juce::Component*) &v->minus })
            c->setVisible (! commandView);
    for (juce::Component* c : { (juce::Component*) &command.knob, (juce::Component*) &command.valueLabel,
                                (juce::Component*) &command.caption, (juce::Component*) &command.plus,
                                (juce::Component*) &command.minus })
        c->setVisible (commandView);
}

// Only the fixed-velocity control has range-end labels, so only its low and high labels are
// toggled.
void PX49_MainControl::showFixedVelocity (bool show)
{
    // The fixed-velocity control lies where the scale control lies: one of the two shows.
    for (auto index : { fixedVelocityControl, scaleControl })
    {
        auto& v = valueControls[(size_t) index];
        const bool visible = index == fixedVelocityControl ? show : ! show;
        for (juce::Component* c : { (juce::Component*) &v.knob, (juce::Component*) &v.valueLabel,
                                    (juce::Component*) &v.caption, (juce::Component*) &v.plus,
                                    (juce::Component*) &v.minus })
            c->setVisible (visible);
        if (index == fixedVelocityControl)
        {
            v.low.setVisible (visible);
            v.high.setVisible (visible);
        }
    }
}

// Only the X and Y controls, the first two frames and the axis labels are toggled; the K1 and K2
// controls and the last two frames stay as they are.
void PX49_MainControl::showTouchPadAxes (bool show)
{
    touchPadFrames[0].setVisible (show);
    touchPadFrames[1].setVisible (show);
    xAxisLabel.setVisible (show);
    yAxisLabel.setVisible (show);
    for (int index = xNumber; index <= yChannel; ++index)
    {
        auto& v = valueControls[(size_t) index];
        for (juce::Component* c : { (juce::Component*) &v.knob, (juce::Component*) &v.valueLabel,
                                    (juce::Component*) &v.caption, (juce::Component*) &v.low,
                                    (juce::Component*) &v.high, (juce::Component*) &v.plus,
                                    (juce::Component*) &v.minus })
            c->setVisible (show);
    }
}

// Shows the tempo decoded from the record, so the label always reflects the stored bytes rather
// than the typed text.
void PX49_MainControl::showTempo()
{
    page_refresh::setLabelNumber (Arp_slider_LSBCCText, Px49Rules::tempoFromRecord (settingsRecord));
}

// Splits the tempo into low and high bytes and redisplays it by decoding those bytes back.
void PX49_MainControl::storeTempo (int tempo)
{
    const auto bytes = Px49Rules::tempoToBytes (tempo);
    settingsRecord[Px49Rules::tempoLowByte] = bytes.low;
    settingsRecord[Px49Rules::tempoHighByte] = bytes.high;
    showTempo();
}

// Dispatches by the button's address; each branch except the final step-button loop returns once
// handled.
void PX49_MainControl::buttonClicked (juce::Button* button)
{
    if (button == &curveNameButton)
    {
        if (owner != nullptr)
            owner->clickVelocityCurveButton();
        return;
    }

    if (button == &Arp_slider_LSBCCAdd || button == &Arp_slider_LSBCCDel)
    {
        // The step starts from the label's text; text that is not a number reads as 0 with
        // getIntValue.
        const auto next = Px49Rules::stepTempo (Arp_slider_LSBCCText.getText().getIntValue(),
                                                button == &Arp_slider_LSBCCAdd ? Direction::up : Direction::down);
        if (next)
            storeTempo (*next);
        return;
    }

    if (button == &Arp_Switch)
    {
        settingsRecord[Px49Rules::clockSourceByte] = Arp_Switch.getToggleState() ? 1 : 0;
        return;
    }

    for (auto& t : transportButtons)
    {
        if (button == &t.modeSwitch)
        {
            const bool on = t.modeSwitch.getToggleState();
            showTransportView (t, on);
            // On stores mmcMode and shows the command view; off stores ccMode and shows number and
            // channel.
            settingsRecord[(size_t) t.modeByte] = on ? Px49Rules::mmcMode : Px49Rules::ccMode;
            return;
        }
        if (button == &t.toggleSwitch)
        {
            settingsRecord[(size_t) t.toggleByte] = t.toggleSwitch.getToggleState() ? 1 : 0;
            return;
        }
    }

    if (button == &darkModeSwitch)
    {
        const bool on = darkModeSwitch.getToggleState();
        auto& velocity = valueControls[(size_t) fixedVelocityControl];
        // Example: with the fixed-velocity knob at 64, turning the switch on stores 64 in the
        // velocity byte, and turning it off stores 0.
        settingsRecord[Px49Rules::velocityByte] = on ? (uint8_t) (int) velocity.knob.getValue() : 0;
        showFixedVelocity (on);
        return;
    }

    if (button == &TouchPad_Switch)
    {
        const bool on = TouchPad_Switch.getToggleState();
        showTouchPadAxes (on);
        settingsRecord[Px49Rules::touchPadByte] = on ? 1 : 0;
        return;
    }

    // Every control is checked, but a button matches at most one plus or one minus.
    for (auto& c : valueControls)
    {
        if (button == &c.plus)
            incrementValue (&c.knob, &c.valueLabel);
        if (button == &c.minus)
            decrementValue (&c.knob, &c.valueLabel);
    }
}

void PX49_MainControl::comboBoxChanged (juce::ComboBox* box)
{
    // Pairs each arpeggiator box with its record byte.
    const std::pair<juce::ComboBox*, int> boxes[] = { { &Arp_Order, Px49Rules::arpOrderByte },
                                                      { &Arp_Range, Px49Rules::arpRangeByte },
                                                      { &Arp_Swing, Px49Rules::arpSwingByte },
                                                      { &Arp_Rate, Px49Rules::arpRateByte } };
    for (auto& [b, byte] : boxes)
    {
        if (box != b)
            continue;
        // The id is read from the box's value: an id the box does not hold (from a
        // preset) stays in the record as it came.
        settingsRecord[(size_t) byte] = (uint8_t) (int) b->getSelectedIdAsValue().getValue();
        // Selects the arpeggiator frame but leaves the owner's highlight pictures as they are.
        selectSection (Section::arpeggiator, false);
    }
}

void PX49_MainControl::labelTextChanged (juce::Label* label)
{
    // Only the tempo entry is handled; other labels are read-only.
    if (label != &Arp_slider_LSBCCText)
        return;

    // A valid entry is stored and redisplayed from the record.
    if (auto tempo = Px49Rules::parseTempoEntry (label->getText()))
    {
        storeTempo (*tempo);
        return;
    }

    // An invalid entry leaves the record unchanged, and the label is rewritten from it after the
    // notice.
    Platform::get().alerts.showNotice (TRANS ("Warning"), TRANS ("Please enter a value for '30 - 300'"), TRANS ("OK"));
    showTempo();
}

//==============================================================================
// Refresh from the record

void PX49_MainControl::refreshFromRecord()
{
    using namespace page_refresh;
    // r is the read-only view; the command lambda writes through settingsRecord itself.
    const auto& r = settingsRecord;

    // Sets a knob from its record byte through page_refresh::setSliderFromByte.
    auto slider = [this] (int index)
    {
        auto& c = valueControls[(size_t) index];
        setSliderFromByte (c.knob, settingsRecord[(size_t) c.info->recordByte]);
    };
    auto command = [this] (int index)
    {
        // The knob shows the position of the stored code, and the record holds the code
        // of what the knob shows: a code the keyboard does not know shows "Stop" and
        // becomes Stop's code at once, so that a send carries what the page shows.
        auto& c = valueControls[(size_t) index];
        auto& byte = settingsRecord[(size_t) c.info->recordByte];
        byte = Px49Rules::shownCommandCode (byte);
        setForcedSlider (c.knob, Px49Rules::commandPosition (recordValue (byte)));
    };
    // Each transport button's two switches and its three value controls; the mode switch is
    // matched against mmcMode for on and ccMode for off.
    auto transport = [&] (TransportButton& t)
    {
        setPostedClickSwitch (t.modeSwitch, recordValue (r[(size_t) t.modeByte]), Px49Rules::mmcMode, Px49Rules::ccMode);
        setPostedClickSwitch (t.toggleSwitch, recordValue (r[(size_t) t.toggleByte]), 1, 0);
        slider (t.number);
        slider (t.channel);
        command (t.command);
    };

    // Switches, knobs, the curve button, the tempo and the four combo boxes are set from the
    // record in this order.
    setPostedClickSwitch (TouchPad_Switch, recordValue (r[Px49Rules::touchPadByte]), 1, 0);
    slider (xNumber);
    slider (xChannel);
    slider (yNumber);
    slider (yChannel);
    for (auto& t : transportButtons)
        transport (t);
    slider (k1Number);
    slider (k1Channel);
    slider (k2Number);
    slider (k2Channel);
    // The curve button's text follows the velocity byte through the plexa column of the curve
    // names.
    setCurveButtonText (curveNameButton, CurveTextColumn::plexa, recordValue (r[Px49Rules::velocityByte]));
    slider (keyboardChannelControl);
    slider (scaleControl);
    setPostedClickSwitch (Arp_Switch, recordValue (r[Px49Rules::clockSourceByte]), 1, 0);
    // The tempo shown is the two tempo bytes combined by twoByteValue.
    setLabelNumber (Arp_slider_LSBCCText, twoByteValue (r[Px49Rules::tempoLowByte], r[Px49Rules::tempoHighByte]));
    setComboBox (Arp_Order, recordValue (r[Px49Rules::arpOrderByte]));
    setComboBox (Arp_Range, recordValue (r[Px49Rules::arpRangeByte]));
    setComboBox (Arp_Swing, recordValue (r[Px49Rules::arpSwingByte]));
    setComboBox (Arp_Rate, recordValue (r[Px49Rules::arpRateByte]));
}

//==============================================================================
// Layout

void PX49_MainControl::resized()
{
    // Bounds are fractions of the page's width and height, so the whole layout scales with the
    // page.
    auto place = [] (juce::Component& c, float x, float y, float w, float h) { c.setBoundsRelative (x, y, w, h); };

    // Each on/off frame pair shares one box, so switching their visibility swaps the pictures in
    // place; keyboard_bg_on2 and keyboard_bg_off2 are the arpeggiator frame at the right.
    place (keyboard_bg_on2, 0.835f, 0.0475f, 0.1588f, 0.91f);
    place (keyboard_bg_off2, 0.835f, 0.0475f, 0.1588f, 0.91f);
    place (keyboard_bg_on, 0.015f, 0.0475f, 0.1142f, 0.91f);
    place (keyboard_bg_off, 0.015f, 0.0475f, 0.1142f, 0.91f);
    place (transport_bg_on, 0.1326f, 0.0475f, 0.375f, 0.91f);
    place (transport_bg_off, 0.1326f, 0.0475f, 0.375f, 0.91f);
    place (touchpad_bg_on, 0.511f, 0.0475f, 0.32f, 0.5059f);
    place (touchpad_bg_off, 0.511f, 0.0475f, 0.32f, 0.5059f);
    place (knobs_bg_on, 0.511f, 0.5745f, 0.32f, 0.384f);
    place (knobs_bg_off, 0.511f, 0.5745f, 0.32f, 0.384f);

    // The value controls: x, y of slider, value label, caption, low end, high end,
    // minus and plus; the sizes follow the control's area.
    struct At { float x, y; };
    // Boxes holds positions and Sizes holds sizes; wideHigh picks the highChannel size instead of
    // highNumber for the high label.
    struct Boxes { At knob, value, caption, low, high, minus, plus; };
    struct Sizes { At knob, value, caption, low, highChannel, highNumber, button; };
    const Sizes keyboardSizes { { 0.0923f, 0.2572f }, { 0.0425f, 0.1396f }, { 0.0476f, 0.0408f }, { 0.019f, 0.0672f },
                                { 0.019f, 0.0672f }, { 0.019f, 0.0672f }, { 0.0142f, 0.0408f } };
    const Sizes transportSizes { { 0.0857f, 0.24f }, { 0.037f, 0.1256f }, { 0.1428f, 0.0408f }, { 0.019f, 0.0672f },
                                 { 0.038f, 0.0772f }, { 0.035f, 0.0772f }, { 0.0142f, 0.0408f } };
    const Sizes touchSizes { { 0.0857f, 0.24f }, { 0.037f, 0.1256f }, { 0.0928f, 0.0408f }, { 0.019f, 0.0672f },
                             { 0.038f, 0.0772f }, { 0.035f, 0.0772f }, { 0.0142f, 0.0408f } };

    auto placeControl = [&] (int index, const Boxes& b, const Sizes& s, bool wideHigh)
    {
        auto& c = valueControls[(size_t) index];
        place (c.knob, b.knob.x, b.knob.y, s.knob.x, s.knob.y);
        place (c.valueLabel, b.value.x, b.value.y, s.value.x, s.value.y);
        place (c.caption, b.caption.x, b.caption.y, s.caption.x, s.caption.y);
        place (c.low, b.low.x, b.low.y, s.low.x, s.low.y);
        const auto high = wideHigh ? s.highChannel : s.highNumber;
        place (c.high, b.high.x, b.high.y, high.x, high.y);
        place (c.minus, b.minus.x, b.minus.y, s.button.x, s.button.y);
        place (c.plus, b.plus.x, b.plus.y, s.button.x, s.button.y);
    };

    // The keyboard channel control sits in the upper half of the keyboard frame.
    placeControl (keyboardChannelControl,
                  { { 0.0248f, 0.2998f }, { 0.0492f, 0.3567f }, { 0.0457f, 0.5544f }, { 0.0457f, 0.4905f },
                    { 0.0733f, 0.4905f }, { 0.0354f, 0.5544f }, { 0.0923f, 0.5544f } },
                  keyboardSizes, true);
    // Scale and fixed velocity take the same boxes; showFixedVelocity shows one of them.
    for (auto index : { scaleControl, fixedVelocityControl })
        placeControl (index,
                      { { 0.0248f, 0.6041f }, { 0.0492f, 0.662f }, { 0.0457f, 0.8506f }, { 0.0457f, 0.8006f },
                        { 0.0733f, 0.8006f }, { 0.0354f, 0.8506f }, { 0.0923f, 0.8506f } },
                      keyboardSizes, true);

    // Transport: per button (PLAY, STOP, RECORD) the x of each part.
    struct TransportXs { float knob, value, caption, low, high, minus, plus; };
    // Rows are PLAY, STOP, RECORD, placed right to left: the PLAY knob is at x 0.3985 and the
    // RECORD knob at 0.15.
    const TransportXs xs[] = { { 0.3985f, 0.423f, 0.37f, 0.4195f, 0.432f, 0.4035f, 0.465f },
                               { 0.278f, 0.3025f, 0.249f, 0.3f, 0.313f, 0.283f, 0.3448f },
                               { 0.15f, 0.1744f, 0.1221f, 0.1709f, 0.185f, 0.154f, 0.218f } };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& x = xs[i];
        auto& t = transportButtons[i];
        const Boxes upper { { x.knob, 0.2898f }, { x.value, 0.3467f }, { x.caption, 0.5304f }, { x.low, 0.4755f },
                            { x.high, 0.4735f }, { x.minus, 0.5304f }, { x.plus, 0.5304f } };
        // Example: STOP (i = 1) has its number and command knobs at x 0.278, y 0.2898 and its
        // channel knob at x 0.278, y 0.564; RECORD's value label is moved 0.0001 to the right.
        const Boxes lower { { x.knob, 0.564f }, { x.value + (i == 2 ? 0.0001f : 0.0f), 0.6222f }, { x.caption, 0.8f },
                            { x.low, 0.7438f }, { x.high, 0.7375f }, { x.minus, 0.8f }, { x.plus, 0.8f } };
        placeControl (t.number, upper, transportSizes, i == 2);
        // The number and command controls share the upper boxes; showTransportView shows one of
        // them.
        placeControl (t.command, upper, transportSizes, false);
        placeControl (t.channel, lower, transportSizes, true);
    }

    // One x list per touch-pad column in Boxes order (knob, value, caption, low, high, minus,
    // plus); row 1 uses the same xs, 0.4 lower.
    const float touchXs[4][7] = { { 0.507f, 0.5316f, 0.5055f, 0.529f, 0.54f, 0.517f, 0.574f },
                                  { 0.586f, 0.61f, 0.584f, 0.607f, 0.62f, 0.595f, 0.651f },
                                  { 0.664f, 0.6885f, 0.661f, 0.685f, 0.698f, 0.675f, 0.731f },
                                  { 0.741f, 0.766f, 0.739f, 0.763f, 0.778f, 0.751f, 0.805f } };
    for (int row = 0; row < 2; ++row)
    {
        const float dy = row == 0 ? 0.0f : 0.4f;
        for (int col = 0; col < 4; ++col)
        {
            const auto* x = touchXs[col];
            const Boxes b { { x[0], 0.2358f + dy }, { x[1], 0.293f + dy }, { x[2], 0.4745f + dy }, { x[3], 0.42f + dy },
                            { x[4], 0.416f + dy }, { x[5], 0.4745f + dy }, { x[6], 0.4745f + dy } };
            // Example: row 1, col 2 is xNumber + 6, k2Number, with its knob at x 0.664, y 0.6358;
            // odd columns are the channel controls and take the wide high label.
            placeControl (xNumber + row * 4 + col, b, touchSizes, col % 2 == 1);
        }
    }

    // Keyboard: the velocity-curve block above the fixed-velocity switch row, both
    // above the channel knob, so that neither covers the other.
    place (velocityCurvePanel, 0.0211f, 0.1f, 0.102f, 0.1f);
    place (velocityCurveCaption, 0.0211f, 0.1f, 0.102f, 0.05f);
    place (curveNameButton, 0.0211f, 0.15f, 0.102f, 0.05f);
    place (darkModeSwitch, 0.051f, 0.2063f, 0.0435f, 0.0935f);
    place (darkModeTitle, 0.0925f, 0.2275f, 0.0345f, 0.0401f);
    place (linerTitle, 0.018f, 0.2251f, 0.0345f, 0.0451f);

    struct Column { float frame, caption, symbol, modeSwitch, cc, ccWidth, mmc, toggleSwitch, momentary, toggle; };
    const Column columns[] = { { 0.3825f, 0.41f, 0.427f, 0.416f, 0.3876f, 0.0345f, 0.4596f, 0.423f, 0.3819f, 0.459f },
                               { 0.262f, 0.29f, 0.3058f, 0.295f, 0.2657f, 0.035f, 0.34f, 0.3005f, 0.26f, 0.337f },
                               { 0.141f, 0.163f, 0.1778f, 0.168f, 0.1388f, 0.0345f, 0.213f, 0.1813f, 0.1395f,
                                 0.2181f } };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& c = columns[i];
        auto& t = transportButtons[i];
        place (t.dashedFrame, c.frame, 0.1155f, 0.115f, 0.839f);
        place (t.caption, c.caption, 0.1357f, 0.0761f, 0.0344f);
        place (t.symbol, c.symbol, 0.144f, 0.0055f, 0.0187f);
        place (t.modeSwitch, c.modeSwitch, 0.1832f, 0.0475f, 0.0935f);
        place (t.ccLabel, c.cc, 0.2044f, c.ccWidth, 0.0421f);
        place (t.mmcLabel, c.mmc, 0.2044f, c.ccWidth, 0.0421f);
        place (t.toggleSwitch, c.toggleSwitch, 0.8475f, 0.0445f, 0.0935f);
        place (t.momentaryLabel, c.momentary, 0.8737f, 0.0458f, 0.05f);
        place (t.toggleLabel, c.toggle, 0.8737f, 0.0428f, 0.05f);
    }

    place (touchPadModeCaption, 0.569f, 0.084f, 0.0561f, 0.0344f);
    place (TouchPad_Switch, 0.574f, 0.1162f, 0.0475f, 0.0935f);
    place (pitchModLabel, 0.513f, 0.1414f, 0.065f, 0.0551f);
    place (xyPadLabel, 0.617f, 0.1414f, 0.0428f, 0.0551f);
    place (xAxisLabel, 0.568f, 0.248f, 0.0428f, 0.0301f);
    place (yAxisLabel, 0.725f, 0.248f, 0.0428f, 0.0301f);
    place (touchPadFrames[0], 0.516f, 0.227f, 0.1528f, 0.3251f);
    place (touchPadFrames[1], 0.672f, 0.227f, 0.1518f, 0.3251f);
    place (touchPadFrames[2], 0.516f, 0.6284f, 0.1528f, 0.3251f);
    place (touchPadFrames[3], 0.672f, 0.6284f, 0.1518f, 0.3251f);
    place (k1Caption, 0.568f, 0.665f, 0.0428f, 0.0301f);
    place (k2Caption, 0.725f, 0.665f, 0.0428f, 0.0301f);

    place (clockSourceLabel, 0.845f, 0.1084f, 0.1428f, 0.0651f);
    place (Arp_Switch, 0.898f, 0.1702f, 0.0475f, 0.0935f);
    place (internalClockLabel, 0.837f, 0.1884f, 0.065f, 0.0551f);
    place (usbClockLabel, 0.947f, 0.1884f, 0.0428f, 0.0551f);
    place (Arp_OrderText, 0.838f, 0.255f, 0.1228f, 0.0551f);
    place (Arp_Order, 0.84f, 0.315f, 0.1438f, 0.07f);
    place (Arp_RangeText, 0.838f, 0.39f, 0.1228f, 0.0551f);
    place (Arp_Range, 0.84f, 0.457f, 0.1438f, 0.07f);
    place (Arp_SwingText, 0.838f, 0.538f, 0.1228f, 0.0551f);
    place (Arp_Swing, 0.84f, 0.6f, 0.1438f, 0.07f);
    place (Arp_RateText, 0.838f, 0.677f, 0.1228f, 0.0551f);
    place (Arp_Rate, 0.84f, 0.737f, 0.1438f, 0.07f);
    place (Arp_slider_LSBCCText2, 0.852f, 0.8084f, 0.1228f, 0.0651f);
    place (Arp_slider_LSBCCDel, 0.845f, 0.8745f, 0.0142f, 0.0508f);
    place (Arp_slider_LSBCCText, 0.867f, 0.8745f, 0.0928f, 0.0508f);
    place (Arp_slider_LSBCCAdd, 0.967f, 0.8745f, 0.0142f, 0.0508f);

    // The font set is chosen again on every resize from the page width.
    if (Px49Rules::largeFonts (getWidth()))
        setLargeFonts();
    else
        setCompactFonts();
}

// Every height is reduced by shrink, which is 0 for the large set and compactShrink for the
// compact set.
void PX49_MainControl::applyFonts (float shrink)
{
    auto plain = [shrink] (juce::Label& l, float h, bool bold)
    { l.setFont (juce::Font (h - shrink, bold ? juce::Font::bold : juce::Font::plain)); };
    auto caption = [shrink] (juce::Label& l, float h, float k) { l.setFont (captionFont (h - shrink, k)); };

    for (auto& c : valueControls)
    {
        // The fixed-velocity control keeps the caption size and fonts it got in buildValueControl.
        if (c.info->kind == Kind::fixedVelocity)
            continue; // keeps the fonts it was built with
        const bool named = Px49Rules::limits (c.info->kind).showsName;
        plain (c.valueLabel, named ? 15.7f : 26.0f, true);
        // Range labels are set only for numeric kinds; named kinds have none.
        if (! named)
        {
            plain (c.low, 12.0f, false);
            plain (c.high, 12.0f, false);
        }
        // Captions are 14.5 in the keyboard section, 14.0 for transport numbers and 14.5 for the
        // other transport kinds, and 13.0 elsewhere.
        float height = 13.0f; // touch pad and knobs
        if (c.info->section == Section::keyboard)
            height = 14.5f;
        else if (c.info->section == Section::transport)
            height = c.info->kind == Kind::number ? 14.0f : 14.5f;
        caption (c.caption, height, 0.02f);
    }
    caption (velocityCurveCaption, 15.3f, 0.01f);
    plain (darkModeTitle, 15.4f, false);
    // This title gets kerning without the "Regular" style that captionFont adds.
    linerTitle.setFont (juce::Font (15.9f - shrink, juce::Font::plain).withExtraKerningFactor (0.04f));
    for (auto& t : transportButtons)
    {
        // The PLAY caption uses a bold plain font; STOP and RECORD use the kerned caption font.
        if (&t == &transportButtons[0])
            plain (t.caption, 14.5f, true);
        else
            caption (t.caption, 14.5f, 0.01f);
        for (auto* l : { &t.ccLabel, &t.mmcLabel, &t.momentaryLabel, &t.toggleLabel })
            caption (*l, 15.0f, 0.01f);
    }
    for (auto* l : { &touchPadModeCaption, &pitchModLabel, &xyPadLabel, &xAxisLabel, &yAxisLabel, &k1Caption,
                     &k2Caption })
        caption (*l, 14.5f, 0.01f);
    for (auto* l : { &clockSourceLabel, &internalClockLabel, &usbClockLabel, &Arp_slider_LSBCCText2, &Arp_OrderText,
                     &Arp_RangeText, &Arp_SwingText, &Arp_RateText })
        plain (*l, 14.5f, false);
}

// Full-size fonts, with no reduction.
void PX49_MainControl::setLargeFonts()
{
    applyFonts (0.0f);
}

// Every height is reduced by Px49Rules::compactShrink.
void PX49_MainControl::setCompactFonts()
{
    applyFonts (Px49Rules::compactShrink);
}

//==============================================================================
// Language

void PX49_MainControl::applyLanguage()
{
    // Rewrites every translated text in place; layout, fonts and the stored ids stay, so the
    // record is not touched.
    const bool chinese = Language::isChinese();
    auto set = [] (juce::Label& l, const juce::String& text) { l.setText (text, juce::dontSendNotification); };

    for (int index = 0; index < Px49Rules::numControls; ++index)
    {
        auto& c = valueControls[(size_t) index];
        set (c.caption, index == keyboardChannelControl ? (chinese ? TRANS ("Channe1") : juce::String ("Channel"))
                                                        : TRANS (partNames[index].captionText));
        // Refreshes the command and scale names in the new language; numeric labels return
        // unchanged.
        updateValueText (&c.knob, &c.valueLabel);
    }

    // The curve button names the record's curve; a code outside the table keeps its text.
    static const char* const curves[] = { "Linear", "Soft", "Hard", "Fixed", "Custom" };
    // The byte is read through uint8_t, giving 0 to 255; codes 0 to 4 name a curve from the table,
    // and any higher code keeps the button's current text.
    const auto curve = (int) (uint8_t) settingsRecord[45];
    if (curve < 5 && curveNameButton.getButtonText() != TRANS (curves[curve]))
        curveNameButton.setButtonText (TRANS (curves[curve]));

    set (velocityCurveCaption, TRANS ("VELOCITY CURVE"));
    set (darkModeTitle, TRANS ("Fixed"));
    set (linerTitle, TRANS ("Linear"));

    const char* const titles[] = { "PLAY", "STOP", "RECORD" };
    for (size_t i = 0; i < transportButtons.size(); ++i)
    {
        auto& t = transportButtons[i];
        set (t.caption, TRANS (titles[i]));
        set (t.momentaryLabel, TRANS ("Momentary"));   // the text the page is built with
        set (t.toggleLabel, TRANS ("Toggle"));
    }

    set (touchPadModeCaption, TRANS ("MODE"));
    set (pitchModLabel, TRANS ("Pitch & Mod"));
    set (xyPadLabel, TRANS ("XY Pad"));
    set (xAxisLabel, TRANS ("X-axis"));
    set (yAxisLabel, TRANS ("Y-axis"));

    set (clockSourceLabel, TRANS ("Clock Source"));
    set (internalClockLabel, TRANS ("Internal Clock"));
    set (usbClockLabel, TRANS ("USB Clock"));
    set (Arp_slider_LSBCCText2, TRANS ("Arpeggio Tempo"));
    set (Arp_SwingText, TRANS ("Arpeggio Swing"));
    set (Arp_RateText, TRANS ("Arpeggio Rate"));
    set (Arp_OrderText, TRANS ("Arpeggio Order"));
    set (Arp_RangeText, TRANS ("Arpeggio Range"));
    // The order and range items, and the one shown, in the language; the ids stay.
    for (auto& [box, items] : { std::pair { &Arp_Order, translated (arpOrderNames) },
                                std::pair { &Arp_Range, translated (arpRangeNames) } })
    {
        const int shown = box->getSelectedId();   // found by its text: taken before the texts change
        for (int i = 0; i < items.size(); ++i)
            box->changeItemText (i + 1, items[i]);
        // The selection is put back without notification, so comboBoxChanged does not rewrite the
        // record byte.
        box->setSelectedId (shown, juce::dontSendNotification);
    }

    // The section frames carry their titles in the language.
    const juce::String suffix = chinese ? "_cn" : "";
    const std::pair<PictureComponent*, const char*> frames[] = {
        { &keyboard_bg_on, "px49_keyboard_frame_on" },   { &keyboard_bg_off, "px49_keyboard_frame_off" },
        { &keyboard_bg_on2, "px49_arp_frame_on" },       { &keyboard_bg_off2, "px49_arp_frame_off" },
        { &transport_bg_on, "px49_transport_frame_on" }, { &transport_bg_off, "px49_transport_frame_off" },
        { &touchpad_bg_on, "px49_touchpad_frame_on" },   { &touchpad_bg_off, "px49_touchpad_frame_off" },
        { &knobs_bg_on, "px49_knobs_frame_on" },         { &knobs_bg_off, "px49_knobs_frame_off" },
    };
    // Swaps each frame to the picture for the current language, as buildSectionPictures did at
    // build time.
    for (auto& [component, picture] : frames)
        component->setPicture (picture + suffix);
}
