#include "MOTE_MainControl.h"

#include "pages/PageHost.h"
#include "pages/PageRefreshRules.h"
#include "resources/Language.h"
#include "resources/Pictures.h"
#include "pages/SectionPageParts.h"
#include "widgets/ComponentColours.h"
#include "widgets/ToldAtOnce.h"

using MoteRules::Direction;
using MoteRules::Kind;
using MoteRules::Section;

namespace
{
// Text colour of the velocity-curve panel, the one place this grey is used.
const juce::Colour captionGrey { 0xff858585 };
// Text colour of the CC/MMC and Gate/Toggle labels beside the transport switches and of the
// joystick's axis captions.
const juce::Colour switchGrey { 0xff999999 };
// Colour of the number drawn inside each knob and of the curve button's text.
const juce::Colour valueRed { 0xffee5712 };

// Finds a control's MoteRules entry by its knob name with a case-sensitive linear search. The
// returned reference is the table entry itself, and knobOf and valueLabelOf later find a row by
// comparing that address, so rows must be built from what this returns.
const MoteRules::ControlInfo& info (const char* knobName)
{
    for (auto& c : MoteRules::controls())
        if (juce::String (knobName) == c.knobName)
            return c;
    // An unknown name stops a debug build here; a release build carries on with the table's first
    // entry, so the name is treated as the first control.
    jassertfalse;
    return MoteRules::controls()[0];
}

// Caption font: plain weight, the "Regular" typeface style and extra letter spacing given as a
// factor of the height. applyFonts calls it again with the shrunken height, so both font sets keep
// the same kerning.
juce::Font captionFont (float height, float kerning)
{
    return juce::Font (height, juce::Font::plain).withTypefaceStyle ("Regular").withExtraKerningFactor (kerning);
}

// The names that select each section when pressed.
const juce::StringArray& keyboardNames()
{
    // Compared case-sensitively with the pressed child's name in mouseDown. The velocity-curve
    // panel, its caption and the curve button all carry the name "moteOne_keyboard_VelCur_text",
    // so a press on any of the three selects the keyboard.
    static const juce::StringArray names { "moteOne_keyboard_bg_on", "moteOne_keyboard_bg_off",
                                           "moteOne_keyboard_slider_ch", "moteOne_keyboard_VelCur_text",
                                           "moteOne_keyboard_slider_chfont", "moteOne_keyboard_slider_chText",
                                           "moteOne_keyboard_slider_chText1", "moteOne_keyboard_slider_chText16",
                                           "moteOne_keyboard_slider_add", "moteOne_keyboard_slider_del" };
    return names;
}

// Every name in the joystick section: the two section frames, the axis frames and captions, and,
// for each axis, the seven names of one value row.
const juce::StringArray& joystickNames()
{
    // Built once on first use by an immediately called lambda, so later presses only search the
    // finished array; 6 fixed names plus 4 axes of 7 names give 34 entries.
    static const juce::StringArray names = []
    {
        juce::StringArray n { "moteOne_joyStick_bg_on", "moteOne_joyStick_bg_off", "moteOne_joyStick_Ximg",
                              "moteOne_joyStick_Yimg", "moteOne_joyStick_Mode3", "moteOne_joyStick_Mode4" };
        // The axis codes supply the name parts buildJoystickSection uses: "XCC" gives the knob
        // "moteOne_joyStick_Slider_XCC" and the value label "moteOne_joyStick_slider_XCCfont".
        // Only the knob's name has the capital "Slider".
        for (auto* axis : { "XCC", "XCH", "YCC", "YCH" })
        {
            juce::String a (axis);
            // A CC row's top range label ends in "Text127" and a channel row's in "Text16", the
            // same suffixes the builder gives; for example "XCH" gives
            // "moteOne_joyStick_slider_XCHText16".
            const auto high = a.endsWith ("CC") ? "Text127" : "Text16";
            n.addArray ({ "moteOne_joyStick_Slider_" + a, "moteOne_joyStick_slider_" + a + "font",
                          "moteOne_joyStick_slider_" + a + "Text", "moteOne_joyStick_slider_" + a + "Text1",
                          "moteOne_joyStick_slider_" + a + high, "moteOne_joyStick_slider_" + a + "Add",
                          "moteOne_joyStick_slider_" + a + "Del" });
        }
        return n;
    }();
    return names;
}

const juce::StringArray& transportNames()
{
    // Built once like the joystick list. It covers the frames, the three block lines, the
    // captions, the switches and their labels, and the numeric and command rows of Play, Stop and
    // Record.
    static const juce::StringArray names = []
    {
        juce::StringArray n { "moteOne_transport_bg_on", "moteOne_transport_bg_off", "moteOne_transport_play_line",
                              "moteOne_transport_stop_line", "moteOne_transport_record_line" };
        // Each switch label takes the mode name of its switch; for example playCcLabel is named
        // "Transport_PlayMode". The three transport symbols are also named "Transport_PlayMode",
        // so a press on any of them lands in this list.
        n.addArray ({ "Transport_RecordText", "Transport_RecordMode", "Transport_RecordSwitch", "Transport_RecordMode4",
                      "Transport_RecordSwitch4", "Transport_StopText", "Transport_StopMode", "Transport_StopSwitch",
                      "Transport_StopMode3", "Transport_StopSwitch3", "Transport_PlayText", "Transport_PlayMode",
                      "Transport_PlaySwitch", "Transport_PlayMode2", "Transport_PlaySwitch2" });
        // knob is the knob's name and label the prefix of its labels and buttons. minus is the
        // minus button's full name, kept apart because for numeric rows it is not always the label
        // prefix plus "Del".
        struct Prefix { const char* knob; const char* label; const char* minus; };
        const Prefix numeric[] = {
            { "Slider_RecordNumber", "Transport_slider_RecordNumber", "Transport_slider_RecordNumberDel" },
            { "Slider_RecordChannel", "Transport_slider_RecordChannel", "Transport_slider_RecordChannelDel" },
            { "Slider_StopNumber", "Transport_slider_StopNumber", "Transport_slider_StipNumberDel" },
            { "Slider_StopChannel", "Transport_slider_StopChannel", "Transport_slider_StopChannelDel" },
            { "Slider_PlayNumber", "Transport_slider_Number", "Transport_slider_NumberDel" },
            { "Slider_PlayChannel", "Transport_slider_Channel", "Transport_slider_ChannelDel" },
        };
        // Each numeric row adds 7 names: knob, value label, caption, low and high range labels,
        // plus and minus. A prefix ending in "Number" gets "Text127"; a channel prefix gets
        // "Text16".
        for (auto& p : numeric)
        {
            juce::String l (p.label);
            n.addArray ({ p.knob, l + "font", l + "Text", l + "Text1", l + (l.endsWith ("Number") ? "Text127" : "Text16"),
                          l + "Add", p.minus });
        }
        // Command rows have no range labels, and their minus name is the prefix plus "Del", so the
        // third field stays empty and is never read.
        const Prefix command[] = { { "Slider_RecordScale", "Transport_slider__RecordScale", "" },
                                   { "Slider_StopScale", "Transport_slider__StopScale", "" },
                                   { "Slider_PlayScale", "Transport_slider_Scale", "" } };
        for (auto& p : command)
        {
            juce::String l (p.label);
            // Five names per command row, the same five that buildCommand names.
            n.addArray ({ p.knob, l + "font", l + "Text", l + "Add", l + "Del" });
        }
        return n;
    }();
    return names;
}
} // namespace

// The look-and-feel members are made from the host's page skins before any child is built, since
// buildKnob and the other builders hand them to children.
MOTE_MainControl::MOTE_MainControl (PageHost& ownerComponent)
    : customFontLookAndFeel (ownerComponent.skinsForPages().font),
      owner (&ownerComponent),
      channelSliderLookAndFeel (ownerComponent.skinsForPages().channelRedOrange),
      scaleSliderLookAndFeel (ownerComponent.skinsForPages().scale),
      numberSliderLookAndFeel (ownerComponent.skinsForPages().numberRedOrange),
      lumoSliderLookAndFeel (ownerComponent.skinsForPages().lumoRedOrange),
      orderSliderLookAndFeel (ownerComponent.skinsForPages().orderRedOrange)
{
    // The page's own children draw with the embedded typeface; the program's
    // default look-and-feel stays the program's.
    setLookAndFeel (&customFontLookAndFeel);

    // Must be set before the transport loop below, which reads the mode and toggle bytes from it.
    settingsRecord = MoteRules::initialRecord();

    // Build order sets the stacking order: the section frames are added first, so every control
    // added after them lies in front.
    buildSectionPictures();
    buildKeyboardSection();
    buildJoystickSection();
    // The transport build fills transportBlocks, which the loop below walks.
    buildTransportSection();

    // The page opens as it settles after a fresh start: each transport button in
    // its command view, every knob at 1, the transport section framed.
    for (auto& block : transportBlocks)
    {
        // dontSendNotification keeps buttonClicked from running, so loading the switches from the
        // record neither writes the record back nor moves the Play channel knob.
        block.modeSwitch.setToggleState (settingsRecord[(size_t) block.modeByte] != 0, juce::dontSendNotification);
        block.toggleSwitch.setToggleState (settingsRecord[(size_t) block.toggleByte] != 0, juce::dontSendNotification);
        // A mode switch that is on shows the command row. One that is off shows the number and
        // channel rows with the Gate/Toggle switch.
        showTransportView (block, block.modeSwitch.getToggleState());
    }
    // The value labels were built with placeholder text ("1", or "Record" for command rows). Here
    // each takes valueText of its knob's value, which buildKnob set to 1.
    for (auto& c : valueControls)
        c.valueLabel.setText (MoteRules::valueText (c.info.kind, (int) c.knob.getValue()), juce::dontSendNotification);

    // The frames are set directly rather than through selectSection, so building the page leaves
    // the host's highlight pictures as they are.
    moteOne_keyboard_bg_on.setVisible (false);
    moteOne_keyboard_bg_off.setVisible (true);
    moteOne_joyStick_bg_on.setVisible (false);
    moteOne_joyStick_bg_off.setVisible (true);
    moteOne_transport_bg_on.setVisible (true);
    moteOne_transport_bg_off.setVisible (false);
}

// The page and some of its children point at look-and-feel members of this class. They are
// detached first, so no component still refers to one while the members are destroyed.
MOTE_MainControl::~MOTE_MainControl()
{
    for (auto& c : valueControls)
    {
        c.knob.setLookAndFeel (nullptr);
        c.valueLabel.setLookAndFeel (nullptr);
    }
    curveButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
// Construction

void MOTE_MainControl::listenTo (juce::Component& child)
{
    // Makes the page a mouse listener of the child. The page's mouseDown, mouseDrag and
    // mouseWheelMove then run for events on that child, with e.eventComponent set to it, and every
    // one of those handlers dispatches by that child's name. false leaves out the child's own
    // children.
    child.addMouseListener (this, false);
}

void MOTE_MainControl::buildSectionPictures()
{
    // The frame pictures have a language variant: "mote_keyboard_frame_on" becomes
    // "mote_keyboard_frame_on_cn" when the language is Chinese. applyLanguage makes the same
    // choice again when the language changes.
    const bool chinese = Language::isChinese();
    auto picture = [chinese] (const juce::String& name) { return chinese ? name + "_cn" : name; };

    // component is the picture child, name the component name mouseDown matches, picture the base
    // picture name (null for the three block lines), and on marks a highlighted frame.
    struct Entry { PictureComponent& component; const char* name; const char* picture; bool on; };
    const Entry entries[] = {
        { moteOne_keyboard_bg_on, "moteOne_keyboard_bg_on", "mote_keyboard_frame_on", true },
        { moteOne_keyboard_bg_off, "moteOne_keyboard_bg_off", "mote_keyboard_frame_off", false },
        { moteOne_joyStick_bg_on, "moteOne_joyStick_bg_on", "mote_joystick_frame_on", true },
        { moteOne_joyStick_bg_off, "moteOne_joyStick_bg_off", "mote_joystick_frame_off", false },
        { moteOne_transport_play_line, "moteOne_transport_play_line", nullptr, false },
        { moteOne_transport_stop_line, "moteOne_transport_stop_line", nullptr, false },
        { moteOne_transport_record_line, "moteOne_transport_record_line", nullptr, false },
        { moteOne_transport_bg_on, "moteOne_transport_bg_on", "mote_transport_frame_on", true },
        { moteOne_transport_bg_off, "moteOne_transport_bg_off", "mote_transport_frame_off", false },
    };
    for (auto& e : entries)
    {
        // The three block lines share one picture, which has no language variant.
        e.component.setPicture (e.picture != nullptr ? picture (e.picture) : juce::String ("mote_transport_line"));
        addAndMakeVisible (e.component);
        // Highlighted frames start hidden; the constructor then shows the transport one.
        if (e.on)
            e.component.setVisible (false);
        e.component.setName (e.name);
        listenTo (e.component);
    }
}

// Sets up one value knob from its MoteRules limits. The knob has no text box; its number is drawn
// by a separate value label laid over it.
void MOTE_MainControl::buildKnob (juce::Slider& knob, const MoteRules::ControlInfo& control, juce::LookAndFeel& look)
{
    const auto l = MoteRules::limits (control.kind);
    addAndMakeVisible (knob);
    jux::tellValueAtOnce (knob);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.addListener (this);
    knob.setEnabled (true);
    // The interval of 1 keeps the knob on whole numbers, which the (int) casts in the handlers
    // rely on.
    knob.setRange (l.minimum, l.maximum, 1.0);
    if (l.skewed)
        knob.setSkewFactorFromMidPoint (10.0);
    knob.setLookAndFeel (&look);
    // Starts at 1 without notification, so sliderValueChanged stores nothing into the record
    // during construction.
    knob.setValue (1.0, juce::dontSendNotification);
    knob.setName (control.knobName);
    // A command knob crosses its whole range in 35 pixels of drag.
    if (control.kind == Kind::command)
        knob.setMouseDragSensitivity (35);
    listenTo (knob);
}

void MOTE_MainControl::buildValueLabel (juce::Label& label, const juce::String& name, const juce::String& text, float height)
{
    // The value label is added through SectionPageParts with the red text and the scale
    // look-and-feel, then given a bold font of the given height. applyFonts later resets that
    // height by page width.
    SectionPageParts::addValueText (*this, label, name, text, valueRed, scaleSliderLookAndFeel);
    label.setFont (juce::Font (height, juce::Font::bold));
}

void MOTE_MainControl::buildCaption (juce::Label& label, const juce::String& name, const juce::String& text,
                                     float height, float kerning)
{
    // Name and text are set through SectionPageParts, then the caption font is applied; callers
    // may replace it afterwards.
    SectionPageParts::addCaption (*this, label, name, text);
    label.setFont (captionFont (height, kerning));
}

void MOTE_MainControl::buildRangeLabel (juce::Label& label, const juce::String& name, const juce::String& text)
{
    // Goes through buildCaption for the name and text, then replaces the caption font with a plain
    // 12-pixel font without kerning.
    buildCaption (label, name, text, 12.0f, 0.0f);
    label.setFont (juce::Font (12.0f, juce::Font::plain));
}

// Step buttons report to buttonClicked, which matches each row's plus and minus by address.
void MOTE_MainControl::buildStepButton (PictureButton& button, const juce::String& name, bool plus)
{
    addAndMakeVisible (button);
    button.addListener (this);
    button.setPicture (plus ? "mote_plus" : "mote_minus");
    button.setName (name);
    listenTo (button);
}

// Switch labels use the 15-pixel caption font with kerning 0.01 and the switch grey.
void MOTE_MainControl::buildSwitchLabel (juce::Label& label, const juce::String& name, const juce::String& text)
{
    buildCaption (label, name, text, 15.0f, 0.01f);
    jux::setColour (label, juce::Label::textColourId, switchGrey);
}

// Switches report to buttonClicked, which reads their toggle state and stores it in the record.
void MOTE_MainControl::buildSwitch (juce::Button& sw, const juce::String& name)
{
    addAndMakeVisible (sw);
    sw.addListener (this);
    sw.setName (name);
    listenTo (sw);
}

// Keyboard section: one channel knob row, plus the velocity-curve panel with its caption and curve
// button.
void MOTE_MainControl::buildKeyboardSection()
{
    buildKnob (moteOne_keyboard_slider_ch, info ("moteOne_keyboard_slider_ch"), channelSliderLookAndFeel);
    buildValueLabel (moteOne_keyboard_slider_chfont, "moteOne_keyboard_slider_chfont", "1", 26.0f);
    // In Chinese the text goes through TRANS with the key "Channe1"; in other languages "Channel"
    // is shown untranslated.
    buildCaption (moteOne_keyboard_slider_chText, "moteOne_keyboard_slider_chText",
                  Language::isChinese() ? TRANS ("Channe1") : juce::String ("Channel"), 14.5f, 0.02f);
    buildRangeLabel (moteOne_keyboard_slider_chText1, "moteOne_keyboard_slider_chText1", "1");
    buildRangeLabel (moteOne_keyboard_slider_chText16, "moteOne_keyboard_slider_chText16", "16");
    buildStepButton (moteOne_keyboard_slider_add, "moteOne_keyboard_slider_add", true);
    buildStepButton (moteOne_keyboard_slider_del, "moteOne_keyboard_slider_del", false);

    // The panel is added before its caption and the curve button, so it is drawn behind both.
    // resized makes it cover them: y 0.1251 to 0.2751, against 0.1211 to 0.1951 for the caption
    // and 0.196 to 0.272 for the button.
    addAndMakeVisible (velocityCurvePanel);
    velocityCurvePanel.setJustificationType (juce::Justification::centred);
    // Not editable: a press on it only selects the keyboard section through its name.
    velocityCurvePanel.setEditable (false, false, false);
    jux::setColours (velocityCurvePanel, { { juce::Label::outlineColourId, juce::Colours::transparentBlack },
                                           { juce::Label::backgroundColourId, juce::Colour (0xff292929) },
                                           { juce::Label::textColourId, captionGrey } });
    velocityCurvePanel.setName ("moteOne_keyboard_VelCur_text");
    listenTo (velocityCurvePanel);

    buildCaption (velocityCurveCaption, "moteOne_keyboard_VelCur_text", TRANS ("VELOCITY CURVE"), 15.3f, 0.01f);
    addAndMakeVisible (curveButton);
    curveButton.setButtonText (TRANS ("Linear"));
    curveButton.addListener (this);
    // A transparent fill in both states leaves only the red text visible over the panel.
    jux::setColours (curveButton, { { juce::TextButton::buttonColourId, juce::Colours::transparentBlack },
                                    { juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack } });
    curveButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    jux::setColours (curveButton, { { juce::TextButton::textColourOffId, valueRed },
                                    { juce::TextButton::textColourOnId, valueRed } });
    listenTo (curveButton);
    // This look-and-feel is cleared in the destructor along with those of the value rows.
    curveButton.setLookAndFeel (&lumoSliderLookAndFeel);
    // Shares the panel's name, so a press on the button also selects the keyboard.
    curveButton.setName ("moteOne_keyboard_VelCur_text");

    // The keyboard's only value row, and the first in valueControls, so it is the row that knobOf
    // and valueLabelOf fall back to.
    valueControls.push_back ({ moteOne_keyboard_slider_ch, moteOne_keyboard_slider_chfont, moteOne_keyboard_slider_add,
                               moteOne_keyboard_slider_del, info ("moteOne_keyboard_slider_ch") });
}

// Joystick section: two axis frames with captions and four value rows, a CC number and a channel
// for each of X and Y.
void MOTE_MainControl::buildJoystickSection()
{
    for (auto* frame : { &moteOne_joyStick_Ximg, &moteOne_joyStick_Yimg })
    {
        frame->setPicture ("mote_joystick_axis_frame");
        addAndMakeVisible (*frame);
        // Each frame is named after the member it is; both names are in joystickNames, so pressing
        // a frame selects the joystick.
        frame->setName (frame == &moteOne_joyStick_Ximg ? "moteOne_joyStick_Ximg" : "moteOne_joyStick_Yimg");
        listenTo (*frame);
    }
    buildCaption (moteOne_joyStick_Mode3, "moteOne_joyStick_Mode3", TRANS ("X-axis"), 14.5f, 0.01f);
    buildCaption (moteOne_joyStick_Mode4, "moteOne_joyStick_Mode4", TRANS ("Y-axis"), 14.5f, 0.01f);
    // The axis captions get grey text on a black fill and a black outline.
    for (auto* axis : { &moteOne_joyStick_Mode3, &moteOne_joyStick_Mode4 })
    {
        jux::setColours (*axis, { { juce::Label::textColourId, switchGrey },
                                  { juce::Label::outlineColourId, juce::Colours::black },
                                  { juce::Label::backgroundColourId, juce::Colours::black } });
    }

    // One value row. number marks a CC number row, which gets the number look-and-feel, the "CC
    // Number" caption and a "Text127" top label; a channel row gets the channel look-and-feel,
    // "Channel" and "Text16".
    struct Unit
    {
        juce::Slider& knob; juce::Label& value; juce::Label& caption; juce::Label& low; juce::Label& high;
        PictureButton& plus; PictureButton& minus; const char* axis; bool number;
    };
    Unit units[] = {
        { moteOne_joyStick_Slider_XCC, moteOne_joyStick_slider_XCCfont, moteOne_joyStick_slider_XCCText,
          moteOne_joyStick_slider_XCCText1, moteOne_joyStick_slider_XCCText127, moteOne_joyStick_slider_XCCAdd,
          moteOne_joyStick_slider_XCCDel, "XCC", true },
        { moteOne_joyStick_Slider_XCH, moteOne_joyStick_slider_XCHfont, moteOne_joyStick_slider_XCHText,
          moteOne_joyStick_slider_XCHText1, moteOne_joyStick_slider_XCHText16, moteOne_joyStick_slider_XCHAdd,
          moteOne_joyStick_slider_XCHDel, "XCH", false },
        { moteOne_joyStick_Slider_YCC, moteOne_joyStick_slider_YCCfont, moteOne_joyStick_slider_YCCText,
          moteOne_joyStick_slider_YCCText1, moteOne_joyStick_slider_YCCText127, moteOne_joyStick_slider_YCCAdd,
          moteOne_joyStick_slider_YCCDel, "YCC", true },
        { moteOne_joyStick_Slider_YCH, moteOne_joyStick_slider_YCHfont, moteOne_joyStick_slider_YCHText,
          moteOne_joyStick_slider_YCHText1, moteOne_joyStick_slider_YCHText16, moteOne_joyStick_slider_YCHAdd,
          moteOne_joyStick_slider_YCHDel, "YCH", false },
    };
    for (auto& u : units)
    {
        const juce::String a (u.axis);
        // The knob's entry is found by name. toRawUTF8 points into the temporary String, which
        // lives until the full expression ends, after info has returned.
        auto& control = info (("moteOne_joyStick_Slider_" + a).toRawUTF8());
        // The casts give both branches of the conditional the one type juce::LookAndFeel&,
        // whatever the two members' own types are.
        buildKnob (u.knob, control, u.number ? (juce::LookAndFeel&) numberSliderLookAndFeel
                                             : (juce::LookAndFeel&) channelSliderLookAndFeel);
        buildValueLabel (u.value, "moteOne_joyStick_slider_" + a + "font", "1", 26.0f);
        buildCaption (u.caption, "moteOne_joyStick_slider_" + a + "Text",
                      u.number ? TRANS ("CC Number") : TRANS ("Channel"), 13.0f, 0.02f);
        // Every row's low range label reads 0.
        buildRangeLabel (u.low, "moteOne_joyStick_slider_" + a + "Text1", "0");
        // Top labels: the X number row shows 128, the Y number row 127, and channel rows 16. X
        // values above 127 get a different caption through joystickXCaption.
        const juce::String highText = a == "XCC" ? "128" : a == "YCC" ? "127" : "16";
        buildRangeLabel (u.high, "moteOne_joyStick_slider_" + a + (u.number ? "Text127" : "Text16"), highText);
        buildStepButton (u.plus, "moteOne_joyStick_slider_" + a + "Add", true);
        buildStepButton (u.minus, "moteOne_joyStick_slider_" + a + "Del", false);
        // The row is stored with the entry info returned, which knobOf and valueLabelOf later
        // compare by address.
        valueControls.push_back ({ u.knob, u.value, u.plus, u.minus, control });
    }
}

// Transport section. Play, Stop and Record each get a mode switch choosing between a command row
// and a view made of a number row, a channel row and a Gate/Toggle switch.
void MOTE_MainControl::buildTransportSection()
{
    struct SymbolEntry { PictureComponent& symbol; const char* picture; };
    const SymbolEntry symbols[] = { { recordSymbol, "mote_symbol_record" },
                                    { playSymbol, "mote_symbol_play" },
                                    { stopSymbol, "mote_symbol_stop" } };
    // All three symbols are named "Transport_PlayMode", a name in transportNames, so a press on
    // any of them selects the transport section.
    for (auto& s : symbols)
    {
        s.symbol.setPicture (s.picture);
        addAndMakeVisible (s.symbol);
        s.symbol.setName ("Transport_PlayMode");
        listenTo (s.symbol);
    }

    // The knobs first, so that every label and button lies in front of its knob.
    buildKnob (Slider_PlayChannel, info ("Slider_PlayChannel"), channelSliderLookAndFeel);
    buildKnob (Slider_PlayNumber, info ("Slider_PlayNumber"), numberSliderLookAndFeel);
    buildKnob (Slider_PlayScale, info ("Slider_PlayScale"), orderSliderLookAndFeel);
    buildKnob (Slider_StopNumber, info ("Slider_StopNumber"), numberSliderLookAndFeel);
    buildKnob (Slider_StopChannel, info ("Slider_StopChannel"), channelSliderLookAndFeel);
    buildKnob (Slider_StopScale, info ("Slider_StopScale"), orderSliderLookAndFeel);
    buildKnob (Slider_RecordNumber, info ("Slider_RecordNumber"), numberSliderLookAndFeel);
    buildKnob (Slider_RecordChannel, info ("Slider_RecordChannel"), channelSliderLookAndFeel);
    buildKnob (Slider_RecordScale, info ("Slider_RecordScale"), orderSliderLookAndFeel);

    // The three mode switches. Each block's second switch (Gate/Toggle) is built further down with
    // its views.
    buildSwitch (Transport_RecordSwitch, "Transport_RecordSwitch");
    buildSwitch (Transport_StopSwitch, "Transport_StopSwitch");
    buildSwitch (Transport_PlaySwitch, "Transport_PlaySwitch");

    buildCaption (Transport_PlayText, "Transport_PlayText", TRANS ("PLAY"), 14.5f, 0.0f);
    // The Play caption drops the caption font for a plain bold one; applyFonts also keeps it bold.
    Transport_PlayText.setFont (juce::Font (14.5f, juce::Font::bold));
    // Both labels of a pair take their switch's mode name. "CC" and "MMC" are not passed through
    // TRANS.
    buildSwitchLabel (playMmcLabel, "Transport_PlayMode", "MMC");
    buildSwitchLabel (playCcLabel, "Transport_PlayMode", "CC");
    buildCaption (Transport_StopText, "Transport_StopText", TRANS ("STOP"), 14.5f, 0.01f);
    buildSwitchLabel (stopCcLabel, "Transport_StopMode", "CC");
    buildSwitchLabel (stopMmcLabel, "Transport_StopMode", "MMC");
    buildCaption (Transport_RecordText, "Transport_RecordText", TRANS ("RECORD"), 14.5f, 0.01f);
    buildSwitchLabel (recordCcLabel, "Transport_RecordMode", "CC");
    buildSwitchLabel (recordMmcLabel, "Transport_RecordMode", "MMC");

    struct Numeric
    {
        juce::Slider& knob; juce::Label& value; juce::Label& caption; juce::Label& low; juce::Label& high;
        // minusName is separate from labelPrefix because the Stop number row's minus button is
        // named "Transport_slider_StipNumberDel" while its prefix is
        // "Transport_slider_StopNumber".
        PictureButton& plus; PictureButton& minus; const char* labelPrefix; const char* minusName; bool number;
    };
    struct Command
    {
        juce::Slider& knob; juce::Label& value; juce::Label& caption; PictureButton& plus; PictureButton& minus;
        const char* labelPrefix;
    };
    // Adds the labels and buttons of one number or channel row. Its knob must already be built,
    // because the row's entry is looked up by the knob's name, which buildKnob set.
    auto buildNumeric = [this] (const Numeric& n)
    {
        const juce::String p (n.labelPrefix);
        buildValueLabel (n.value, p + "font", "1", 26.0f);
        buildCaption (n.caption, p + "Text", n.number ? TRANS ("CC Number") : TRANS ("Channel"),
                      n.number ? 14.0f : 14.5f, 0.02f);
        buildRangeLabel (n.low, p + "Text1", "0");
        // Number rows read 0 to 127 and channel rows 0 to 16.
        buildRangeLabel (n.high, p + (n.number ? "Text127" : "Text16"), n.number ? "127" : "16");
        buildStepButton (n.plus, p + "Add", true);
        buildStepButton (n.minus, n.minusName, false);
        valueControls.push_back ({ n.knob, n.value, n.plus, n.minus, info (n.knob.getName().toRawUTF8()) });
    };
    // Adds one command row. Its value label reads "Record" until the constructor replaces it with
    // valueText of the knob.
    auto buildCommand = [this] (const Command& c)
    {
        const juce::String p (c.labelPrefix);
        buildValueLabel (c.value, p + "font", TRANS ("Record"), 15.7f);
        buildCaption (c.caption, p + "Text", TRANS ("Command"), 14.5f, 0.02f);
        buildStepButton (c.plus, p + "Add", true);
        buildStepButton (c.minus, p + "Del", false);
        valueControls.push_back ({ c.knob, c.value, c.plus, c.minus, info (c.knob.getName().toRawUTF8()) });
    };

    // Play.
    buildSwitch (Transport_PlaySwitch2, "Transport_PlaySwitch2");
    buildSwitchLabel (playGateLabel, "Transport_PlayMode2", TRANS ("Gate"));
    buildSwitchLabel (playToggleLabel, "Transport_PlayMode2", TRANS ("Toggle"));
    buildNumeric ({ Slider_PlayChannel, Transport_slider_Channelfont, Transport_slider_ChannelText,
                    Transport_slider_ChannelText1, Transport_slider_ChannelText16, Transport_slider_ChannelAdd,
                    Transport_slider_ChannelDel, "Transport_slider_Channel", "Transport_slider_ChannelDel", false });
    buildNumeric ({ Slider_PlayNumber, Transport_slider_Numberfont, Transport_slider_NumberText,
                    Transport_slider_NumberText1, Transport_slider_NumberText127, Transport_slider_NumberAdd,
                    Transport_slider_NumberDel, "Transport_slider_Number", "Transport_slider_NumberDel", true });
    buildCommand ({ Slider_PlayScale, Transport_slider_Scalefont, Transport_slider_ScaleText, Transport_slider_ScaleAdd,
                    Transport_slider_ScaleDel, "Transport_slider_Scale" });

    // Stop.
    buildSwitch (Transport_StopSwitch3, "Transport_StopSwitch3");
    buildSwitchLabel (stopGateLabel, "Transport_StopMode3", TRANS ("Gate"));
    buildSwitchLabel (stopToggleLabel, "Transport_StopMode3", TRANS ("Toggle"));
    // Stop adds its number row before its channel row, the reverse of Play; this only changes the
    // order of rows in valueControls.
    buildNumeric ({ Slider_StopNumber, Transport_slider_StopNumberfont, Transport_slider_StopNumberText,
                    Transport_slider_StopNumberText1, Transport_slider_StopNumberText127,
                    Transport_slider_StopNumberAdd, Transport_slider_StipNumberDel, "Transport_slider_StopNumber",
                    "Transport_slider_StipNumberDel", true });
    buildNumeric ({ Slider_StopChannel, Transport_slider_StopChannelfont, Transport_slider_StopChannelText,
                    Transport_slider_StopChannelText1, Transport_slider_StopChannelText16,
                    Transport_slider_StopChannelAdd, Transport_slider_StopChannelDel, "Transport_slider_StopChannel",
                    "Transport_slider_StopChannelDel", false });
    buildCommand ({ Slider_StopScale, Transport_slider_StopScalefont, Transport_slider_StopScaleText,
                    Transport_slider_StopScaleAdd, Transport_slider_StopScaleDel, "Transport_slider__StopScale" });

    // Record.
    buildSwitch (Transport_RecordSwitch4, "Transport_RecordSwitch4");
    buildSwitchLabel (recordGateLabel, "Transport_RecordMode4", TRANS ("Gate"));
    buildSwitchLabel (recordToggleLabel, "Transport_RecordMode4", TRANS ("Toggle"));
    buildNumeric ({ Slider_RecordNumber, Transport_slider_RecordNumberfont, Transport_slider_RecordNumberText,
                    Transport_slider_RecordNumberText1, Transport_slider_RecordNumberText127,
                    Transport_slider_RecordNumberAdd, Transport_slider_RecordNumberDel,
                    "Transport_slider_RecordNumber", "Transport_slider_RecordNumberDel", true });
    buildNumeric ({ Slider_RecordChannel, Transport_slider_RecordChannelfont, Transport_slider_RecordChannelText,
                    Transport_slider_RecordChannelText1, Transport_slider_RecordChannelText16,
                    Transport_slider_RecordChannelAdd, Transport_slider_RecordChannelDel,
                    "Transport_slider_RecordChannel", "Transport_slider_RecordChannelDel", false });
    buildCommand ({ Slider_RecordScale, Transport_slider_RecordScalefont, Transport_slider_RecordScaleText,
                    Transport_slider_RecordScaleAdd, Transport_slider_RecordScaleDel,
                    "Transport_slider__RecordScale" });

    // Collects a block's controller view: the Gate/Toggle labels and switch plus the whole number
    // and channel rows, everything shown while the mode switch is off.
    auto views = [] (juce::Label& gate, juce::Label& toggle, juce::Button& toggleSwitch, juce::Slider& numKnob,
                     juce::Label& numValue, juce::Label& numCaption, juce::Label& numLow, juce::Label& numHigh,
                     juce::Button& numPlus, juce::Button& numMinus, juce::Slider& chKnob, juce::Label& chValue,
                     juce::Label& chCaption, juce::Label& chLow, juce::Label& chHigh, juce::Button& chPlus,
                     juce::Button& chMinus)
    {
        return std::vector<juce::Component*> { &gate, &toggle, &toggleSwitch, &numKnob, &numValue, &numCaption,
                                               &numLow, &numHigh, &numPlus, &numMinus, &chKnob, &chValue,
                                               &chCaption, &chLow, &chHigh, &chPlus, &chMinus };
    };

    // Each block holds its mode and toggle switches, the record bytes they are stored in, the
    // controller view and the command view (the Scale knob row). showTransportView makes exactly
    // one of the two views visible.
    transportBlocks.push_back ({ Transport_PlaySwitch, Transport_PlaySwitch2, MoteRules::playModeByte,
                                 MoteRules::playToggleByte,
                                 views (playGateLabel, playToggleLabel, Transport_PlaySwitch2, Slider_PlayNumber,
                                        Transport_slider_Numberfont, Transport_slider_NumberText,
                                        Transport_slider_NumberText1, Transport_slider_NumberText127,
                                        Transport_slider_NumberAdd, Transport_slider_NumberDel, Slider_PlayChannel,
                                        Transport_slider_Channelfont, Transport_slider_ChannelText,
                                        Transport_slider_ChannelText1, Transport_slider_ChannelText16,
                                        Transport_slider_ChannelAdd, Transport_slider_ChannelDel),
                                 { &Slider_PlayScale, &Transport_slider_Scalefont, &Transport_slider_ScaleText,
                                   &Transport_slider_ScaleAdd, &Transport_slider_ScaleDel } });
    transportBlocks.push_back ({ Transport_StopSwitch, Transport_StopSwitch3, MoteRules::stopModeByte,
                                 MoteRules::stopToggleByte,
                                 views (stopGateLabel, stopToggleLabel, Transport_StopSwitch3, Slider_StopNumber,
                                        Transport_slider_StopNumberfont, Transport_slider_StopNumberText,
                                        Transport_slider_StopNumberText1, Transport_slider_StopNumberText127,
                                        Transport_slider_StopNumberAdd, Transport_slider_StipNumberDel,
                                        Slider_StopChannel, Transport_slider_StopChannelfont,
                                        Transport_slider_StopChannelText, Transport_slider_StopChannelText1,
                                        Transport_slider_StopChannelText16, Transport_slider_StopChannelAdd,
                                        Transport_slider_StopChannelDel),
                                 { &Slider_StopScale, &Transport_slider_StopScalefont, &Transport_slider_StopScaleText,
                                   &Transport_slider_StopScaleAdd, &Transport_slider_StopScaleDel } });
    transportBlocks.push_back ({ Transport_RecordSwitch, Transport_RecordSwitch4, MoteRules::recordModeByte,
                                 MoteRules::recordToggleByte,
                                 views (recordGateLabel, recordToggleLabel, Transport_RecordSwitch4,
                                        Slider_RecordNumber, Transport_slider_RecordNumberfont,
                                        Transport_slider_RecordNumberText, Transport_slider_RecordNumberText1,
                                        Transport_slider_RecordNumberText127, Transport_slider_RecordNumberAdd,
                                        Transport_slider_RecordNumberDel, Slider_RecordChannel,
                                        Transport_slider_RecordChannelfont, Transport_slider_RecordChannelText,
                                        Transport_slider_RecordChannelText1, Transport_slider_RecordChannelText16,
                                        Transport_slider_RecordChannelAdd, Transport_slider_RecordChannelDel),
                                 { &Slider_RecordScale, &Transport_slider_RecordScalefont,
                                   &Transport_slider_RecordScaleText, &Transport_slider_RecordScaleAdd,
                                   &Transport_slider_RecordScaleDel } });
}

//==============================================================================
// Section selection

void MOTE_MainControl::setOwnerPictureVisible (const char* name, bool visible)
{
    // Guarded against a null host, in which case the highlight pictures are left alone.
    if (owner != nullptr)
        owner->setHighlightPictureVisible (name, visible);
}

void MOTE_MainControl::hideSectionLines()
{
    // All ten highlight pictures named here are hidden, including the "50" ones and the "moteTwo"
    // ones, which this page never shows.
    for (auto* name : { "moteOne_keyboard50", "moteOne_keyboard100", "moteOne_joystick50", "moteOne_joystick100",
                        "mote_transport50", "mote_transport100", "moteTwo_knobs50", "moteTwo_knobs100",
                        "moteTwo_pads50", "moteTwo_pads100" })
        setOwnerPictureVisible (name, false);
}

// Frames one section and shows its highlight picture on the host. All three frames are first reset
// to off and every highlight hidden, so exactly one section is framed afterwards.
void MOTE_MainControl::selectSection (Section section)
{
    // Section::none changes nothing and leaves the current frames and highlights in place.
    if (section == Section::none)
        return;

    moteOne_keyboard_bg_on.setVisible (false);
    moteOne_keyboard_bg_off.setVisible (true);
    moteOne_joyStick_bg_on.setVisible (false);
    moteOne_joyStick_bg_off.setVisible (true);
    moteOne_transport_bg_on.setVisible (false);
    moteOne_transport_bg_off.setVisible (true);
    hideSectionLines();

    switch (section)
    {
        case Section::keyboard:
            moteOne_keyboard_bg_on.setVisible (true);
            moteOne_keyboard_bg_off.setVisible (false);
            setOwnerPictureVisible ("moteOne_keyboard100", true);
            break;
        case Section::joystick:
            moteOne_joyStick_bg_on.setVisible (true);
            moteOne_joyStick_bg_off.setVisible (false);
            setOwnerPictureVisible ("moteOne_joystick100", true);
            break;
        case Section::transport:
            moteOne_transport_bg_on.setVisible (true);
            moteOne_transport_bg_off.setVisible (false);
            setOwnerPictureVisible ("mote_transport100", true);
            break;
        // Unreachable after the early return; listed so the switch covers every Section value.
        case Section::none:
            break;
    }
}

// The selection is kept only in which highlighted frame is visible. The order of the checks would
// matter only if more than one frame were visible, which selectSection prevents.
Section MOTE_MainControl::selectedSection() const
{
    if (moteOne_keyboard_bg_on.isVisible())
        return Section::keyboard;
    if (moteOne_joyStick_bg_on.isVisible())
        return Section::joystick;
    if (moteOne_transport_bg_on.isVisible())
        return Section::transport;
    return Section::none;
}

// Records the press position for the drag handler, then selects the section whose name list holds
// the pressed child's name.
void MOTE_MainControl::mouseDown (const juce::MouseEvent& e)
{
    // Only y is read later, as the baseline changeValueByDrag measures each drag position against.
    lastMousePosition = { (int) e.position.x, (int) e.position.y };

    // A null event component gives an empty name, which none of the three lists contains.
    const auto name = e.eventComponent != nullptr ? e.eventComponent->getName() : juce::String();
    // The three checks are independent. A name in no list selects nothing and leaves the frames as
    // they were.
    if (keyboardNames().contains (name, false))
        selectSection (Section::keyboard);
    if (joystickNames().contains (name, false))
        selectSection (Section::joystick);
    if (transportNames().contains (name, false))
        selectSection (Section::transport);
}

//==============================================================================
// Value controls

juce::Slider& MOTE_MainControl::knobOf (const MoteRules::ControlInfo& control)
{
    // Linear search by the address of the ControlInfo, so the argument must be the same table
    // entry the row was built with.
    for (auto& c : valueControls)
        if (&c.info == &control)
            return c.knob;
    // Not found: a debug build stops here, and a release build falls back to the first row, which
    // requires valueControls to be non-empty.
    jassertfalse;
    return valueControls.front().knob;
}

juce::Label& MOTE_MainControl::valueLabelOf (const MoteRules::ControlInfo& control)
{
    for (auto& c : valueControls)
        if (&c.info == &control)
            return c.valueLabel;
    jassertfalse;
    return valueControls.front().valueLabel;
}

// Maps a slider to its value row. It returns null for a slider in no row, and sliderValueChanged
// then ignores that slider.
const MOTE_MainControl::ValueControl* MOTE_MainControl::controlForKnob (const juce::Slider* knob) const
{
    for (auto& c : valueControls)
        if (&c.knob == knob)
            return &c;
    return nullptr;
}

// Shows a command row's command text for its knob's value. Labels of other kinds, and names with
// no entry, are left alone.
void MOTE_MainControl::transportCommandText (juce::Slider& knob, juce::Label& valueLabel)
{
    auto* control = MoteRules::controlForLabelName (valueLabel.getName());
    if (control == nullptr || control->kind != Kind::command)
        return;
    auto text = MoteRules::valueText (Kind::command, (int) knob.getValue());
    // An empty text from valueText keeps what the label showed before.
    if (text.isNotEmpty())
        valueLabel.setText (text, juce::dontSendNotification);
}

// Moves a knob by size in one direction through MoteRules::step. That returns the new knob value,
// the value to show, and whether the move stayed inside the range, reached a bound or went beyond
// it.
void MOTE_MainControl::step (juce::Slider& knob, juce::Label& valueLabel, Direction direction, int size)
{
    auto* control = MoteRules::controlForLabelName (valueLabel.getName());
    if (control == nullptr)
        return;

    const auto result = MoteRules::step (control->kind, (int) knob.getValue(), direction, size);
    using Outcome = MoteRules::Step::Outcome;
    // beyond: the knob is already at its end in that direction, so neither the knob nor the label
    // changes.
    if (result.outcome == Outcome::beyond)
        return;

    if (control->kind != Kind::command)
    {
        // At a bound the label takes valueText of the value; inside the range it shows the bare
        // number.
        const auto text = result.outcome == Outcome::atBound
                              ? MoteRules::valueText (control->kind, result.labelValue)
                              : juce::String (result.labelValue);
        valueLabel.setText (text, juce::dontSendNotification);
    }
    // The knob is set with an asynchronous notification, so sliderValueChanged runs later, stores
    // the value and sets the label again from valueText.
    knob.setValue (result.knobValue, juce::sendNotificationAsync);

    // Command labels show command text rather than the number, so they are rewritten from the
    // knob's new value.
    if (control->kind == Kind::command)
        transportCommandText (knob, valueLabel);
}

void MOTE_MainControl::incrementValue (juce::Slider& knob, juce::Label& valueLabel)
{
    // A step button press moves by exactly one.
    step (knob, valueLabel, Direction::raise, 1);
}

void MOTE_MainControl::decrementValue (juce::Slider& knob, juce::Label& valueLabel)
{
    step (knob, valueLabel, Direction::lower, 1);
}

void MOTE_MainControl::changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& knob,
                                           juce::Label& valueLabel)
{
    // Each wheel event moves one step, with the direction taken from the vertical delta through
    // MoteRules::wheelDirection; the size of the delta does not change the step.
    step (knob, valueLabel, MoteRules::wheelDirection (wheel.deltaY), 1);
}

void MOTE_MainControl::changeValueByDrag (const juce::MouseEvent& e, juce::Slider& knob, juce::Label& valueLabel)
{
    // The row's kind is needed for its drag step size.
    auto* control = MoteRules::controlForLabelName (valueLabel.getName());
    if (control == nullptr)
        return;

    // dragMove decides from the current position, the y of the last counted move and the page
    // width. none leaves the stored y unchanged, so small movements add up until one counts.
    const auto move = MoteRules::dragMove (e.position.x, e.position.y, lastMousePosition.y, getWidth());
    if (move == MoteRules::DragMove::none)
        return;

    // The baseline moves only when a step is taken, so the next step is measured from here.
    lastMousePosition.y = (int) e.position.y;
    // A counted drag moves by the kind's dragStep rather than by 1.
    step (knob, valueLabel, move == MoteRules::DragMove::raise ? Direction::raise : Direction::lower,
          MoteRules::limits (control->kind).dragStep);
}

// Only a child named like an entry's labelName steps a row; the knobs turn through their own
// rotary drag.
void MOTE_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr)
        return;
    // The loop does not stop at a match, so every row whose label name equals the child's name
    // takes a step.
    for (auto& c : valueControls)
        if (e.eventComponent->getName() == c.info.labelName)
            changeValueByDrag (e, c.knob, c.valueLabel);
}

// A wheel event over a value label steps its row by one; rows are matched as in mouseDrag.
void MOTE_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent == nullptr)
        return;
    for (auto& c : valueControls)
        if (e.eventComponent->getName() == c.info.labelName)
            changeValueByWheel (wheel, c.knob, c.valueLabel);
}

//==============================================================================
// Edit handlers

void MOTE_MainControl::sliderValueChanged (juce::Slider* slider)
{
    // Runs for user turns of a knob and for the asynchronous updates sent by step, by the command
    // reset below and by buttonClicked.
    auto* control = controlForKnob (slider);
    if (control == nullptr)
        return;

    const int value = (int) slider->getValue();
    const auto& ci = control->info;

    // Checked before storing, so 0 never reaches the record for a command knob.
    if (ci.kind == Kind::command && value == 0)
    {
        // A command is never 0: the knob goes back to 1 and reports again.
        slider->setValue (1.0, juce::sendNotificationAsync);
        return;
    }

    // storeValue writes the value into the record at the entry's bytes; the label then follows the
    // stored value.
    MoteRules::storeValue (settingsRecord, ci, value);
    control->valueLabel.setText (MoteRules::valueText (ci.kind, value), juce::dontSendNotification);
    // The X number row also rewrites its caption, which joystickXCaption picks from the value.
    if (ci.kind == Kind::joystickXNumber)
        moteOne_joyStick_slider_XCCText.setText (MoteRules::joystickXCaption (value), juce::dontSendNotification);
    // Any knob change frames the knob's section, just as a press on it would.
    selectSection (ci.section);
}

// commandView true shows the Scale row and hides the controller view; false does the reverse. Both
// lists are set on every call, so no component of the other view stays visible.
void MOTE_MainControl::showTransportView (const TransportBlock& block, bool commandView)
{
    for (auto* c : block.controllerView)
        c->setVisible (! commandView);
    for (auto* c : block.commandView)
        c->setVisible (commandView);
}

// Handles the curve button, the step buttons and the transport switches, checking every row and
// every block by address.
void MOTE_MainControl::buttonClicked (juce::Button* button)
{
    if (button == &curveButton)
    {
        // The curve button only tells the host; the record's curve byte is not changed here.
        if (owner != nullptr)
            owner->clickVelocityCurveButton();
        return;
    }

    for (auto& c : valueControls)
    {
        if (button == &c.plus)
            incrementValue (c.knob, c.valueLabel);
        if (button == &c.minus)
            decrementValue (c.knob, c.valueLabel);
    }

    for (auto& block : transportBlocks)
    {
        // Mode switch: its state picks the view and is stored as 1 or 0 in the block's mode byte.
        if (button == &block.modeSwitch)
        {
            const bool on = block.modeSwitch.getToggleState();
            showTransportView (block, on);
            settingsRecord[(size_t) block.modeByte] = on ? 1 : 0;
            // Turning Play's mode switch on also sets the Play channel knob to the record byte of
            // its entry, asynchronously. If that value differs from the knob, sliderValueChanged
            // then stores it and frames the entry's section.
            if (on && &block.modeSwitch == &Transport_PlaySwitch)
                Slider_PlayChannel.setValue (settingsRecord[(size_t) info ("Slider_PlayChannel").recordByte],
                                             juce::sendNotificationAsync);
        }
        // Gate/Toggle switch: only the record byte changes, since no view depends on it.
        if (button == &block.toggleSwitch)
            settingsRecord[(size_t) block.toggleByte] = block.toggleSwitch.getToggleState() ? 1 : 0;
    }
}

// Pushes the whole record onto the page's controls: curve text, every knob and every switch, block
// by block.
void MOTE_MainControl::refreshFromRecord()
{
    using namespace page_refresh;
    // The curve text comes from the record's velocity-curve byte, through the shared refresh
    // helpers' mote column.
    setCurveButtonText (curveButton, CurveTextColumn::mote, recordValue (settingsRecord[MoteRules::velocityCurveByte]));

    // Sets one knob from its entry's record byte.
    auto setKnob = [this] (const char* knobName)
    {
        auto& control = info (knobName);
        const auto at = (size_t) control.recordByte;
        // Every kind except the joystick X number is stored in a single byte.
        if (control.kind != Kind::joystickXNumber)
        {
            setSliderFromByte (knobOf (control), settingsRecord[at]);
            return;
        }
        // The joystick X number and its pitch flag make one value: 128 is pitch bend.
        const auto arrived = twoByteValue (settingsRecord[at], settingsRecord[at + 1]);
        // setSlider returns the value the knob took. When that differs from the arrived value, it
        // is stored back so that record and knob agree.
        const auto limited = setSlider (knobOf (control), arrived);
        if (limited != arrived)
            MoteRules::storeValue (settingsRecord, control, limited);
    };
    // A switch's state comes straight from one record byte.
    auto setSwitch = [this] (juce::Button& sw, int byte) { setDirectSwitch (sw, settingsRecord[(size_t) byte]); };

    setKnob ("moteOne_keyboard_slider_ch");
    setKnob ("moteOne_joyStick_Slider_XCC");
    setKnob ("moteOne_joyStick_Slider_XCH");
    setKnob ("moteOne_joyStick_Slider_YCC");
    setKnob ("moteOne_joyStick_Slider_YCH");
    setSwitch (Transport_PlaySwitch, MoteRules::playModeByte);
    setKnob ("Slider_PlayNumber");
    setKnob ("Slider_PlayScale");
    setKnob ("Slider_PlayChannel");
    setSwitch (Transport_PlaySwitch2, MoteRules::playToggleByte);
    setSwitch (Transport_StopSwitch, MoteRules::stopModeByte);
    setKnob ("Slider_StopNumber");
    setKnob ("Slider_StopScale");
    setKnob ("Slider_StopChannel");
    setSwitch (Transport_StopSwitch3, MoteRules::stopToggleByte);
    setSwitch (Transport_RecordSwitch, MoteRules::recordModeByte);
    setKnob ("Slider_RecordNumber");
    setKnob ("Slider_RecordScale");
    setKnob ("Slider_RecordChannel");
    setSwitch (Transport_RecordSwitch4, MoteRules::recordToggleByte);
}

//==============================================================================
// Layout

void MOTE_MainControl::resized()
{
    // All bounds are fractions of the page, so the layout scales with it; setBoundsRelative
    // multiplies each one by the page's width or height.
    auto place = [] (juce::Component& c, float x, float y, float w, float h) { c.setBoundsRelative (x, y, w, h); };

    // The on and off frames share bounds, so switching between them in selectSection moves
    // nothing.
    place (moteOne_keyboard_bg_on, 0.0119999945f, 0.0475f, 0.13f, 0.91f);
    place (moteOne_keyboard_bg_off, 0.0119999945f, 0.0475f, 0.13f, 0.91f);
    place (moteOne_joyStick_bg_on, 0.14539999f, 0.0475f, 0.2545f, 0.91f);
    place (moteOne_joyStick_bg_off, 0.14539999f, 0.0475f, 0.2545f, 0.91f);
    place (moteOne_transport_bg_on, 0.4045f, 0.0475f, 0.4185f, 0.91f);
    place (moteOne_transport_bg_off, 0.4045f, 0.0475f, 0.4185f, 0.91f);

    place (velocityCurveCaption, 0.025999993f, 0.1211f, 0.102f, 0.074f);
    place (curveButton, 0.025999993f, 0.196f, 0.102f, 0.076f);
    // The panel overlaps the caption above it and the button below it, forming one box behind
    // both.
    place (velocityCurvePanel, 0.025999993f, 0.1251f, 0.102f, 0.15f);
    // Each value label sits inside its knob: here x 0.0541 to 0.0966, within the knob's 0.0297 to
    // 0.122.
    place (moteOne_keyboard_slider_ch, 0.029699996f, 0.2998f, 0.0923f, 0.2572f);
    place (moteOne_keyboard_slider_chfont, 0.054099992f, 0.3567f, 0.0425f, 0.1396f);
    place (moteOne_keyboard_slider_chText1, 0.050599992f, 0.4905f, 0.019f, 0.0672f);
    place (moteOne_keyboard_slider_chText16, 0.07819998f, 0.4905f, 0.019f, 0.0672f);
    place (moteOne_keyboard_slider_chText, 0.050599992f, 0.5544f, 0.0476f, 0.0408f);
    place (moteOne_keyboard_slider_add, 0.09719998f, 0.5544f, 0.0142f, 0.0408f);
    place (moteOne_keyboard_slider_del, 0.040299997f, 0.5544f, 0.0142f, 0.0408f);

    place (moteOne_joyStick_Ximg, 0.15439999f, 0.13f, 0.115f, 0.8265f);
    place (moteOne_joyStick_Yimg, 0.276f, 0.13f, 0.115f, 0.8265f);
    place (moteOne_joyStick_Mode3, 0.19049999f, 0.19f, 0.0428f, 0.0301f);
    place (moteOne_joyStick_Mode4, 0.3121f, 0.19f, 0.0428f, 0.0301f);

    // One joystick row with its offset from the X CC row's place; highWidth is the width of its
    // top range label.
    struct Axis
    {
        juce::Slider& knob; juce::Label& value; juce::Label& caption; juce::Label& low; juce::Label& high;
        juce::Component& plus; juce::Component& minus; float dx, dy, highWidth;
    };
    // X rows have dx 0 and Y rows dx 0.1216; CC rows have dy 0 and channel rows dy 0.3295.
    const Axis axes[] = {
        { moteOne_joyStick_Slider_XCC, moteOne_joyStick_slider_XCCfont, moteOne_joyStick_slider_XCCText,
          moteOne_joyStick_slider_XCCText1, moteOne_joyStick_slider_XCCText127, moteOne_joyStick_slider_XCCAdd,
          moteOne_joyStick_slider_XCCDel, 0.0f, 0.0f, 0.035f },
        { moteOne_joyStick_Slider_XCH, moteOne_joyStick_slider_XCHfont, moteOne_joyStick_slider_XCHText,
          moteOne_joyStick_slider_XCHText1, moteOne_joyStick_slider_XCHText16, moteOne_joyStick_slider_XCHAdd,
          moteOne_joyStick_slider_XCHDel, 0.0f, 0.3295f, 0.038f },
        { moteOne_joyStick_Slider_YCC, moteOne_joyStick_slider_YCCfont, moteOne_joyStick_slider_YCCText,
          moteOne_joyStick_slider_YCCText1, moteOne_joyStick_slider_YCCText127, moteOne_joyStick_slider_YCCAdd,
          moteOne_joyStick_slider_YCCDel, 0.1216f, 0.0f, 0.035f },
        { moteOne_joyStick_Slider_YCH, moteOne_joyStick_slider_YCHfont, moteOne_joyStick_slider_YCHText,
          moteOne_joyStick_slider_YCHText1, moteOne_joyStick_slider_YCHText16, moteOne_joyStick_slider_YCHAdd,
          moteOne_joyStick_slider_YCHDel, 0.1216f, 0.3295f, 0.038f },
    };
    for (auto& a : axes)
    {
        // For example, the Y channel knob lands at x 0.169 + 0.1216 = 0.2906 and y 0.2601 + 0.3295
        // = 0.5896, sized 0.0857 by 0.24.
        place (a.knob, 0.169f + a.dx, 0.2601f + a.dy, 0.0857f, 0.24f);
        place (a.value, 0.1936f + a.dx, 0.31730002f + a.dy, 0.037f, 0.1256f);
        place (a.caption, 0.16600001f + a.dx, 0.4988f + a.dy, 0.0928f, 0.0408f);
        place (a.low, 0.19099998f + a.dx, 0.4443f + a.dy, 0.019f, 0.0672f);
        place (a.high, 0.20199999f + a.dx, 0.4403f + a.dy, a.highWidth, 0.0772f);
        place (a.plus, 0.232f + a.dx, 0.4988f + a.dy, 0.0142f, 0.0408f);
        place (a.minus, 0.17899999f + a.dx, 0.4988f + a.dy, 0.0142f, 0.0408f);
    }

    struct Block
    {
        int index; // 0 Play, 1 Stop, 2 Record
        juce::Component& line; juce::Component& caption; juce::Component& symbol; juce::Component& modeSwitch;
        juce::Component& cc; juce::Component& mmc; float ccWidth;
        juce::Component& numKnob; juce::Component& numValue; juce::Component& numCaption; juce::Component& numLow;
        juce::Component& numHigh; float numHighWidth; juce::Component& numPlus; juce::Component& numMinus;
        juce::Component& chKnob; juce::Component& chValue; juce::Component& chCaption; juce::Component& chLow;
        juce::Component& chHigh; juce::Component& chPlus; juce::Component& chMinus;
        juce::Component& cmdKnob; juce::Component& cmdValue; juce::Component& cmdCaption; juce::Component& cmdPlus;
        juce::Component& cmdMinus;
        juce::Component& toggleSwitch; juce::Component& gate; juce::Component& toggle;
    };
    // Play, Stop and Record in that order. index must match the order, because x() picks each
    // position by it.
    const Block blocks[] = {
        { 0, moteOne_transport_play_line, Transport_PlayText, playSymbol, Transport_PlaySwitch, playCcLabel,
          playMmcLabel, 0.0345f, Slider_PlayNumber, Transport_slider_Numberfont, Transport_slider_NumberText,
          Transport_slider_NumberText1, Transport_slider_NumberText127, 0.035f, Transport_slider_NumberAdd,
          Transport_slider_NumberDel, Slider_PlayChannel, Transport_slider_Channelfont, Transport_slider_ChannelText,
          Transport_slider_ChannelText1, Transport_slider_ChannelText16, Transport_slider_ChannelAdd,
          Transport_slider_ChannelDel, Slider_PlayScale, Transport_slider_Scalefont, Transport_slider_ScaleText,
          Transport_slider_ScaleAdd, Transport_slider_ScaleDel, Transport_PlaySwitch2, playGateLabel,
          playToggleLabel },
        { 1, moteOne_transport_stop_line, Transport_StopText, stopSymbol, Transport_StopSwitch, stopCcLabel,
          stopMmcLabel, 0.035f, Slider_StopNumber, Transport_slider_StopNumberfont, Transport_slider_StopNumberText,
          Transport_slider_StopNumberText1, Transport_slider_StopNumberText127, 0.035f,
          Transport_slider_StopNumberAdd, Transport_slider_StipNumberDel, Slider_StopChannel,
          Transport_slider_StopChannelfont, Transport_slider_StopChannelText, Transport_slider_StopChannelText1,
          Transport_slider_StopChannelText16, Transport_slider_StopChannelAdd, Transport_slider_StopChannelDel,
          Slider_StopScale, Transport_slider_StopScalefont, Transport_slider_StopScaleText,
          Transport_slider_StopScaleAdd, Transport_slider_StopScaleDel, Transport_StopSwitch3, stopGateLabel,
          stopToggleLabel },
        { 2, moteOne_transport_record_line, Transport_RecordText, recordSymbol, Transport_RecordSwitch,
          recordCcLabel, recordMmcLabel, 0.0345f, Slider_RecordNumber, Transport_slider_RecordNumberfont,
          Transport_slider_RecordNumberText, Transport_slider_RecordNumberText1,
          Transport_slider_RecordNumberText127, 0.038f, Transport_slider_RecordNumberAdd,
          Transport_slider_RecordNumberDel, Slider_RecordChannel, Transport_slider_RecordChannelfont,
          Transport_slider_RecordChannelText, Transport_slider_RecordChannelText1,
          Transport_slider_RecordChannelText16, Transport_slider_RecordChannelAdd, Transport_slider_RecordChannelDel,
          Slider_RecordScale, Transport_slider_RecordScalefont, Transport_slider_RecordScaleText,
          Transport_slider_RecordScaleAdd, Transport_slider_RecordScaleDel, Transport_RecordSwitch4,
          recordGateLabel, recordToggleLabel },
    };
    // The x positions of one element in the Play, Stop and Record blocks (the
    // blocks are not exact copies of one another at one offset).
    struct Xs { float play, stop, record; };
    // Index 0 takes the Play value, 1 the Stop value, and any other index the Record value.
    auto x = [] (const Block& b, Xs v) { return b.index == 0 ? v.play : b.index == 1 ? v.stop : v.record; };

    for (auto& b : blocks)
    {
        // Stop's line is 0.136 right of Play's, and Record's another 0.136 further. Other columns
        // differ slightly from that spacing: Stop's caption is 0.1355 right of Play's.
        place (b.line, x (b, { 0.413f, 0.549f, 0.685f }), 0.13f, 0.13f, 0.8265f);
        place (b.caption, x (b, { 0.446f, 0.582f, 0.718f }), 0.15f, 0.0761f, 0.0344f);
        place (b.symbol, x (b, { 0.459f, 0.595f, 0.731f }), 0.16f, 0.0055f, 0.0187f);
        place (b.modeSwitch, x (b, { 0.4542f, 0.5902f, 0.7262f }), 0.2f, 0.0475f, 0.0935f);
        place (b.cc, x (b, { 0.4242f, 0.5602f, 0.6962f }), 0.225f, b.ccWidth, 0.0421f);
        place (b.mmc, x (b, { 0.5f, 0.636f, 0.772f }), 0.225f, b.ccWidth, 0.0421f);

        const float knobX = x (b, { 0.4335f, 0.5695f, 0.7055f });
        const float valueX = x (b, { 0.458f, 0.594f, 0.7299f });
        const float captionX = x (b, { 0.405f, 0.5405f, 0.6776f });
        const float lowX = x (b, { 0.4545f, 0.5915f, 0.7264f });
        const float highX = x (b, { 0.467f, 0.6045f, 0.7405f });
        const float plusX = x (b, { 0.5f, 0.6363f, 0.7735f });
        const float minusX = x (b, { 0.4385f, 0.5745f, 0.7095f });

        // The number knob and the command knob share one place; showTransportView keeps only one
        // of them visible. The same holds for the value labels, captions and step buttons below.
        for (auto* knob : { &b.numKnob, &b.cmdKnob })
            place (*knob, knobX, 0.2898f, 0.0857f, 0.24f);
        for (auto* value : { &b.numValue, &b.cmdValue })
            place (*value, valueX, 0.3467f, 0.037f, 0.1256f);
        for (auto* caption : { &b.numCaption, &b.cmdCaption })
            place (*caption, captionX, 0.5304f, 0.1428f, 0.0408f);
        for (auto* plus : { &b.numPlus, &b.cmdPlus })
            place (*plus, plusX, 0.5304f, 0.0142f, 0.0408f);
        for (auto* minus : { &b.numMinus, &b.cmdMinus })
            place (*minus, minusX, 0.5304f, 0.0142f, 0.0408f);
        place (b.numLow, lowX, 0.4755f, 0.019f, 0.0672f);
        place (b.numHigh, highX, 0.4735f, b.numHighWidth, 0.0772f);

        // The channel row repeats the number row's columns 0.2742 lower for the knob (0.564
        // against 0.2898).
        place (b.chKnob, knobX, 0.564f, 0.0857f, 0.24f);
        place (b.chValue, valueX, 0.6222f, 0.037f, 0.1256f);
        place (b.chCaption, captionX, 0.8f, 0.1428f, 0.0408f);
        place (b.chLow, lowX, 0.7438f, 0.019f, 0.0672f);
        place (b.chHigh, highX, 0.7375f, 0.038f, 0.0772f);
        place (b.chPlus, plusX, 0.8f, 0.0142f, 0.0408f);
        place (b.chMinus, minusX, 0.8f, 0.0142f, 0.0408f);

        place (b.toggleSwitch, x (b, { 0.4542f, 0.5902f, 0.7262f }), 0.8475f, 0.0445f, 0.0935f);
        place (b.gate, x (b, { 0.4131f, 0.5497f, 0.6844f }), 0.8737f, 0.0458f, 0.05f);
        place (b.toggle, x (b, { 0.4902f, 0.6267f, 0.763f }), 0.8737f, 0.0428f, 0.05f);
    }

    // Below 1351 pixels of width the compact fonts are used, from 1351 up the large ones; fonts
    // are reapplied on every resize.
    if (getWidth() < 1351)
        setCompactFonts();
    else
        setLargeFonts();
}

// Sets every page label's font with shrink pixels taken off each height. Kerning factors and bold
// weights stay the same in both sets.
void MOTE_MainControl::applyFonts (float shrink)
{
    auto plain = [shrink] (juce::Label& l, float h, bool bold)
    { l.setFont (juce::Font (h - shrink, bold ? juce::Font::bold : juce::Font::plain)); };
    auto caption = [shrink] (juce::Label& l, float h, float k) { l.setFont (captionFont (h - shrink, k)); };

    // Command value labels use 15.7 pixels and number value labels 26, both bold.
    for (auto& c : valueControls)
    {
        if (c.info.kind == Kind::command)
            plain (c.valueLabel, 15.7f, true);
        else
            plain (c.valueLabel, 26.0f, true);
    }
    caption (moteOne_keyboard_slider_chText, 14.5f, 0.02f);
    for (auto* l : { &moteOne_joyStick_slider_XCCText, &moteOne_joyStick_slider_XCHText,
                     &moteOne_joyStick_slider_YCCText, &moteOne_joyStick_slider_YCHText })
        caption (*l, 13.0f, 0.02f);
    for (auto* l : { &Transport_slider_NumberText, &Transport_slider_StopNumberText, &Transport_slider_RecordNumberText })
        caption (*l, 14.0f, 0.02f);
    for (auto* l : { &Transport_slider_ChannelText, &Transport_slider_StopChannelText,
                     &Transport_slider_RecordChannelText, &Transport_slider_ScaleText, &Transport_slider_StopScaleText,
                     &Transport_slider_RecordScaleText })
        caption (*l, 14.5f, 0.02f);
    // Range labels: the compact set gives 12 - 4 = 8 pixels.
    for (auto* l : { &moteOne_keyboard_slider_chText1, &moteOne_keyboard_slider_chText16,
                     &moteOne_joyStick_slider_XCCText1, &moteOne_joyStick_slider_XCCText127,
                     &moteOne_joyStick_slider_XCHText1, &moteOne_joyStick_slider_XCHText16,
                     &moteOne_joyStick_slider_YCCText1, &moteOne_joyStick_slider_YCCText127,
                     &moteOne_joyStick_slider_YCHText1, &moteOne_joyStick_slider_YCHText16,
                     &Transport_slider_NumberText1, &Transport_slider_NumberText127, &Transport_slider_ChannelText1,
                     &Transport_slider_ChannelText16, &Transport_slider_StopNumberText1,
                     &Transport_slider_StopNumberText127, &Transport_slider_StopChannelText1,
                     &Transport_slider_StopChannelText16, &Transport_slider_RecordNumberText1,
                     &Transport_slider_RecordNumberText127, &Transport_slider_RecordChannelText1,
                     &Transport_slider_RecordChannelText16 })
        plain (*l, 12.0f, false);
    caption (velocityCurveCaption, 15.3f, 0.01f);
    caption (moteOne_joyStick_Mode3, 14.5f, 0.01f);
    caption (moteOne_joyStick_Mode4, 14.5f, 0.01f);
    // Stays plain bold, as built.
    plain (Transport_PlayText, 14.5f, true);
    caption (Transport_StopText, 14.5f, 0.01f);
    caption (Transport_RecordText, 14.5f, 0.01f);
    for (auto* l : { &playCcLabel, &playMmcLabel, &stopCcLabel, &stopMmcLabel, &recordCcLabel, &recordMmcLabel,
                     &playGateLabel, &playToggleLabel, &stopGateLabel, &stopToggleLabel, &recordGateLabel,
                     &recordToggleLabel })
        caption (*l, 15.0f, 0.01f);
}

void MOTE_MainControl::setLargeFonts()
{
    // Full heights, e.g. 26 pixels for a number value label.
    applyFonts (0.0f);
}

void MOTE_MainControl::setCompactFonts()
{
    // Takes 4 pixels off every height: a number value goes from 26 to 22 and a command value from
    // 15.7 to 11.7.
    applyFonts (4.0f);
}

//==============================================================================
// Language

void MOTE_MainControl::applyLanguage()
{
    // Rewrites every translated text and reloads the frame pictures for the current language; knob
    // values and the record are not changed.
    const bool chinese = Language::isChinese();
    auto set = [] (juce::Label& l, const juce::String& text) { l.setText (text, juce::dontSendNotification); };

    // The same choice the keyboard build makes: the "Channe1" key in Chinese, otherwise
    // untranslated "Channel".
    set (moteOne_keyboard_slider_chText, chinese ? TRANS ("Channe1") : juce::String ("Channel"));

    // The curve button names the record's curve; a code outside the table keeps its text.
    static const char* const curves[] = { "Linear", "Custom" };
    // Byte 1 of the record holds the curve code: 0 shows "Linear" and 1 "Custom", while any other
    // code keeps the button's current text.
    const auto curve = (int) settingsRecord[1];
    // The text is set only when it differs from the translated name.
    if (curve < 2 && curveButton.getButtonText() != TRANS (curves[curve]))
        curveButton.setButtonText (TRANS (curves[curve]));
    set (velocityCurveCaption, TRANS ("VELOCITY CURVE"));

    // Only the six frames have language variants; the three block lines keep
    // "mote_transport_line".
    auto picture = [chinese] (const juce::String& name) { return chinese ? name + "_cn" : name; };
    moteOne_keyboard_bg_on.setPicture (picture ("mote_keyboard_frame_on"));
    moteOne_keyboard_bg_off.setPicture (picture ("mote_keyboard_frame_off"));
    moteOne_joyStick_bg_on.setPicture (picture ("mote_joystick_frame_on"));
    moteOne_joyStick_bg_off.setPicture (picture ("mote_joystick_frame_off"));
    moteOne_transport_bg_on.setPicture (picture ("mote_transport_frame_on"));
    moteOne_transport_bg_off.setPicture (picture ("mote_transport_frame_off"));

    set (moteOne_joyStick_Mode3, TRANS ("X-axis"));
    set (moteOne_joyStick_Mode4, TRANS ("Y-axis"));

    // Joystick X: "Pitch" above 127, else its number.
    const auto x = (int) moteOne_joyStick_Slider_XCC.getValue();
    // The X caption depends on the value. Above 127 the value label is also rewritten in the new
    // language; at 127 or below it keeps its number.
    set (moteOne_joyStick_slider_XCCText, MoteRules::joystickXCaption (x));
    if (x > 127)
        set (moteOne_joyStick_slider_XCCfont, MoteRules::valueText (Kind::joystickXNumber, x));
    set (moteOne_joyStick_slider_XCHText, TRANS ("Channel"));
    set (moteOne_joyStick_slider_YCCText, TRANS ("CC Number"));
    set (moteOne_joyStick_slider_YCHText, TRANS ("Channel"));

    set (Transport_PlayText, TRANS ("PLAY"));
    set (Transport_StopText, TRANS ("STOP"));
    set (Transport_RecordText, TRANS ("RECORD"));
    for (auto* l : { &playGateLabel, &stopGateLabel, &recordGateLabel })
        set (*l, TRANS ("Gate"));
    for (auto* l : { &playToggleLabel, &stopToggleLabel, &recordToggleLabel })
        set (*l, TRANS ("Toggle"));
    for (auto* l : { &Transport_slider_ChannelText, &Transport_slider_StopChannelText, &Transport_slider_RecordChannelText })
        set (*l, TRANS ("Channel"));
    for (auto* l : { &Transport_slider_NumberText, &Transport_slider_StopNumberText, &Transport_slider_RecordNumberText })
        set (*l, TRANS ("CC Number"));
    for (auto* l : { &Transport_slider_ScaleText, &Transport_slider_StopScaleText, &Transport_slider_RecordScaleText })
        set (*l, TRANS ("Command"));

    // Command labels show translated command text, so each is regenerated from its knob's value.
    transportCommandText (Slider_PlayScale, Transport_slider_Scalefont);
    transportCommandText (Slider_StopScale, Transport_slider_StopScalefont);
    transportCommandText (Slider_RecordScale, Transport_slider_RecordScalefont);
}
