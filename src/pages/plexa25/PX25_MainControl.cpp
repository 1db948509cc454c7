/*
 * Builds one settings page out of rotary value controls, switches, labels and section frame
 * pictures, and keeps all of them in step with the byte record `settingsRecord`. The constructor
 * builds each section in turn and then calls `settleStartState`, which loads the rules' initial
 * record and sets the starting texts, pad view and visibility. User edits come in through the
 * slider and button listener callbacks and the mouse drag and wheel handlers. These funnel into
 * `step` or `sliderValueChanged`, which write the value's text and its record byte and then select
 * the edited section's frame. `refreshFromRecord` runs the other way, from record bytes into
 * sliders and switches. `resized` places every part by fractions of the page size and picks a font
 * set by width, and `applyLanguage` re-reads every translated text.
 */
#include "PX25_MainControl.h"

#include "device/SysExMessages.h"
#include "pages/PageHost.h"
#include "pages/PageRefreshRules.h"
#include "resources/Language.h"
#include "widgets/ComponentColours.h"
#include "widgets/ToldAtOnce.h"


using PX25Rules::Direction;
using PX25Rules::Family;
using PX25Rules::Section;
using PX25Rules::Switch;
namespace R = PX25Rules;

namespace
{
// `captionGrey` colours captions and range labels, `textGrey` colours switch texts and titles, and
// `valueOrange` colours the value readouts and the velocity curve texts.
const juce::Colour captionGrey { 0xff858585 };
const juce::Colour textGrey { 0xff999999 };
const juce::Colour valueOrange { 0xffde7200 };

// Only `sharedFont` calls this, to fill its cache. `regular` asks for the "Regular" typeface style
// and `bold` picks the bold flag.
juce::Font textFont (float height, float kerning, bool regular, bool bold)
{
    juce::Font f (height, bold ? juce::Font::bold : juce::Font::plain);
    if (regular)
        f = f.withTypefaceStyle ("Regular");
    // A zero kerning returns the font without an extra kerning factor, so plain fonts are not
    // rebuilt for nothing.
    return kerning != 0.0f ? f.withExtraKerningFactor (kerning) : f;
}

// Gives the name that a section's captions, range labels and +/- buttons carry. `mouseDown` hands
// component names to `R::sectionOfName` to choose which section to select. `Section::none` falls
// through to the empty string.
const char* tagOf (Section s)
{
    switch (s)
    {
        case Section::keyboard:   return "key";
        case Section::knobs:      return "knob";
        case Section::pads:       return "pad";
        case Section::transport:  return "Transport";
        case Section::touch:      return "touch";
        case Section::arp:        return "arp";
        case Section::cv:         return "cv";
        case Section::controller: return "Controller";
        case Section::none:       break;
    }
    // Reached only for `Section::none`.
    return "";
}

// Indexes the rules table directly by control number, so the number must lie within
// `R::controls()`.
bool isListRow (int control)
{
    return R::controls()[(size_t) control].text == R::TextKind::list;
}

// A list row whose dial reaches 0 below a list that starts at 1: the 0 is sent back to 1.
bool pushesBack (int control)
{
    // For example, a list row with minimum 0 and lower bound 1 pushes back. A list row whose
    // minimum is already 1 never shows a 0, so it does not.
    const auto& c = R::controls()[(size_t) control];
    return c.text == R::TextKind::list && c.minimum == 0 && c.lowerBound == 1;
}
} // namespace

// Each look-and-feel member is built from the owner's page skins, and the owner is kept as a
// pointer. The steps in the body must run in the order shown.
PX25_MainControl::PX25_MainControl (PageHost& ownerComponent)
    : customFontLookAndFeel (ownerComponent.skinsForPages().font),
      owner (&ownerComponent),
      scaleSliderLookAndFeel (ownerComponent.skinsForPages().scale),
      channelSliderLookAndFeel (ownerComponent.skinsForPages().channel),
      numberSliderLookAndFeel (ownerComponent.skinsForPages().number),
      padSliderLookAndFeel (ownerComponent.skinsForPages().pad),
      lumoSliderLookAndFeel (ownerComponent.skinsForPages().lumo),
      orderSliderLookAndFeel (ownerComponent.skinsForPages().order),
      rangeSliderLookAndFeel (ownerComponent.skinsForPages().range),
      rateSliderLookAndFeel (ownerComponent.skinsForPages().rate),
      modSliderLookAndFeel (ownerComponent.skinsForPages().mod),
      noteSliderLookAndFeel (ownerComponent.skinsForPages().note),
      ovSliderLookAndFeel (ownerComponent.skinsForPages().ov)
{
    setName ("PX25_MainControl");
    // The page paints all of itself black, so the window does not paint under it.
    setOpaque (true);
    // The page's own children draw with the embedded typeface; the program's default
    // look-and-feel stays the program's.
    setLookAndFeel (&customFontLookAndFeel);

    // `values[i]` is bound to rules entry i, so `values` and `R::controls()` share one order.
    // `value(control)`, the pointer difference in `sliderValueChanged` and every read of `c.info`
    // in the build functions rely on this having run first.
    for (size_t i = 0; i < values.size(); ++i)
        values[i].info = &R::controls()[i];

    // Children added later lie in front of earlier ones, so the section frame pictures added here
    // sit behind every control built after them.
    buildSectionPictures();
    buildKeyboardSection();
    buildKnobSection();
    buildPadSection();
    buildTransportSection();
    buildTouchSection();
    buildArpSection();
    buildCvSection();
    buildControllerSection();
    buildFrameTail();
    // Must run last, because it reads sliders, switches and pad captions that the build calls
    // above create.
    settleStartState();
}

// Clears the look-and-feel pointers from the value sliders, value labels, curve button and the
// page itself before the look-and-feel members are destroyed. JUCE asserts when a look-and-feel
// dies while a component still points at it.
PX25_MainControl::~PX25_MainControl()
{
    for (auto& c : values)
    {
        c.slider.setLookAndFeel (nullptr);
        c.label.setLookAndFeel (nullptr);
    }
    curveNameButton.setLookAndFeel (nullptr);
    // The page's own look-and-feel pointer is cleared last, after the children.
    setLookAndFeel (nullptr);
}

//==============================================================================
// Construction

void PX25_MainControl::buildPicture (PictureComponent& picture, const juce::String& pictureName, const juce::String& name)
{
    // The picture is stretched to whatever bounds `resized` gives it. Its name routes a press on
    // it to section selection through `mouseDown`.
    picture.setPicture (pictureName);
    picture.setImagePlacement (juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible (picture);
    picture.setName (name);
    // The page receives this child's mouse events. The `false` means events of the child's own
    // children are not forwarded.
    picture.addMouseListener (this, false);
}

void PX25_MainControl::buildSectionPictures()
{
    // The language is read once here. The "_cn" suffix picks the Chinese variant of each frame
    // image, and `applyLanguage` repeats the same choice later.
    const bool chinese = Language::isChinese();
    struct Entry { PictureComponent& component; const char* name; const char* picture; bool on; };
    const Entry entries[] = {
        { arpOnPicture, "ArpOn", "px25_arp_frame_on", true },
        { arpOffPicture, "ArpOff", "px25_arp_frame_off", false },
        { controllerOnPicture, "ControllerOn", "px25_controller_frame_on", true },
        { controllerOffPicture, "ControllerOff", "px25_controller_frame_off", false },
        { cvOnPicture, "CVOn", "px25_cv_frame_on", true },
        { cvOffPicture, "CVOff", "px25_cv_frame_off", false },
        { keyOnPicture, "keyOn", "px25_keyboard_frame_on", true },
        { keyOffPicture, "keyOff", "px25_keyboard_frame_off", false },
        { knobOnPicture, "KnobOn", "px25_knobs_frame_on", true },
        { knobOffPicture, "KnobOff", "px25_knobs_frame_off", false },
        { padOnPicture, "PadOn", "px25_pads_frame_on", true },
        { padOffPicture, "PadOff", "px25_pads_frame_off", false },
        { touchOnPicture, "TouchOn", "px25_touch_frame_on", true },
        { touchOffPicture, "TouchOff", "px25_touch_frame_off", false },
        { transportOnPicture, "TransportOn", "px25_transport_frame_on", true },
        { transportOffPicture, "TransportOff", "px25_transport_frame_off", false },
    };
    // Each on/off pair shares one name, so a press on either frame selects the same section.
    for (auto& e : entries)
    {
        buildPicture (e.component, chinese ? juce::String (e.picture) + "_cn" : juce::String (e.picture), e.name);
        // Every "on" frame starts hidden and every "off" frame visible. The page therefore opens
        // with no section selected, and `selectedSection` returns none until `selectSection` runs.
        e.component.setVisible (! e.on);
    }
}

// Adds a non-editable label with its text, a cached font, its justification and colours. Its name
// and the mouse listener make a press on it select the section that the name maps to.
void PX25_MainControl::buildText (juce::Label& label, const juce::String& name, const juce::String& text, float height,
                                  float kerning, bool regular, juce::Colour colour, bool blackBackground,
                                  juce::Justification justification)
{
    addAndMakeVisible (label);
    jux::tellTextAtOnce (label);
    label.setText (text, juce::dontSendNotification);
    // Labels with the same size and style share one cached font object instead of each holding a
    // copy.
    label.setFont (sharedFont (height, kerning, regular, false));
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    // A black background blanks whatever frame image lies behind the label. A transparent one lets
    // the image show through.
    const auto back = blackBackground ? juce::Colours::black : juce::Colours::transparentBlack;
    jux::setColours (label, { { juce::Label::outlineColourId, back },
                              { juce::Label::backgroundColourId, back },
                              { juce::Label::textColourId, colour } });
    label.setName (name);
    label.addMouseListener (this, false);
}

// Looks up the font by its full key of height, kerning, regular and bold. A miss creates and
// stores it; later calls with the same four values return the same stored font. Entries are never
// removed here, so the returned reference stays usable while the page lives.
const juce::Font& PX25_MainControl::sharedFont (float height, float kerning, bool regular, bool bold)
{
    const auto key = std::make_tuple (height, kerning, regular, bold);
    auto font = fonts.find (key);
    // For example, two requests for 14.4, 0, false, false make one entry; a request for 14.4,
    // 0.01, true, false makes a second.
    if (font == fonts.end())
        font = fonts.emplace (key, textFont (height, kerning, regular, bold)).first;
    return font->second;
}

// Clicks reach `buttonClicked` through the listener, and presses reach `mouseDown` through the
// mouse listener. The name is the section tag used for selection.
void PX25_MainControl::buildSwitch (juce::Button& sw, const juce::String& name)
{
    addAndMakeVisible (sw);
    sw.addListener (this);
    sw.setName (name);
    sw.addMouseListener (this, false);
}

// All three texts get the switch's section name, so a press on any of them selects that section.
void PX25_MainControl::buildSwitchTexts (juce::Label& caption, juce::Label& first, juce::Label& second,
                                         const juce::String& name, const juce::String& captionText,
                                         const juce::String& firstText, const juce::String& secondText,
                                         bool besideSwitch)
{
    // With `besideSwitch` the two texts are aligned right and left so they hug a horizontal switch
    // from both sides. Otherwise they are centred, for the upright switches whose texts `resized`
    // places above and below.
    buildText (caption, name, captionText, 14.4f, 0.01f, true, captionGrey, false);
    buildText (first, name, firstText, 14.4f, 0.0f, false, textGrey, true,
               besideSwitch ? juce::Justification::right : juce::Justification::centred);
    buildText (second, name, secondText, 14.4f, 0.04f, false, textGrey, true,
               besideSwitch ? juce::Justification::left : juce::Justification::centred);
}

// Builds one value control: rotary slider, value label, an optional caption, optional range
// labels, and add/delete buttons. It configures them all from the control's rules entry.
void PX25_MainControl::buildValueControl (int control, juce::LookAndFeel& look, const juce::String& caption,
                                          const juce::String& minText, const juce::String& maxText)
{
    auto& c = value (control);
    const auto& info = *c.info;
    // Caption, range labels and buttons are named with the section tag. Slider and value label
    // instead get the rules' own names, which `mouseDrag` and `mouseWheelMove` match against
    // `labelName`.
    const auto tag = juce::String (tagOf (info.section));

    addAndMakeVisible (c.slider);
    jux::tellValueAtOnce (c.slider);
    c.slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    c.slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    c.slider.addListener (this);
    c.slider.setEnabled (true);
    // The range comes from the rules with an interval of 1, so slider values are whole numbers and
    // the `(int)` casts used throughout are exact.
    c.slider.setRange (info.minimum, info.maximum, 1.0);
    // A skewed control puts the value 10 at the middle of the dial's travel.
    if (info.skewed)
        c.slider.setSkewFactorFromMidPoint (10.0);
    // Most list rows get a 35-pixel drag for their full range, so short lists change entry
    // quickly. The five named list rows, and every non-list row, keep the default sensitivity.
    if (isListRow (control) && control != R::padSelector && control != R::swing && control != R::zeroVoltNote
        && control != R::zeroVoltOctave && control != R::scale)
        c.slider.setMouseDragSensitivity (35);
    c.slider.setLookAndFeel (&look);
    // The starting value is set without notification, so building neither writes the record nor
    // selects a section.
    c.slider.setValue (info.settled, juce::dontSendNotification);
    c.slider.setName (info.sliderName);
    c.slider.addMouseListener (this, false);

    // The value label is built with a plain font and then switched to the bold cached font of the
    // same size.
    buildText (c.label, info.labelName, {}, 26.0f, 0.0f, false, valueOrange, true);
    c.label.setFont (sharedFont (26.0f, 0.0f, false, true));
    c.label.setLookAndFeel (&scaleSliderLookAndFeel);

    // `captionKey` keeps the untranslated caption so `applyLanguage` can translate it again.
    // `hasCaption` records whether the optional caption was created; `resized` and `applyFonts`
    // check it before dereferencing.
    c.hasCaption = caption.isNotEmpty();
    c.captionKey = caption;
    if (c.hasCaption)
        buildText (c.caption.emplace(), tag, TRANS (caption), 14.5f, 0.02f, true, captionGrey, false);

    // The minimum and maximum labels are created together, and only when a minimum text is given.
    // `hasRangeLabels` therefore guards both, and the max text alone never creates a label.
    c.hasRangeLabels = minText.isNotEmpty();
    if (c.hasRangeLabels)
    {
        buildText (c.minLabel.emplace(), tag, minText, 12.0f, 0.0f, false, captionGrey, false);
        // The touch strips' "127" carries a name of its own: a press on it selects nothing.
        const bool touchNumber = control == R::touchNumber0 || control == R::touchNumber0 + 1;
        buildText (c.maxLabel.emplace(), touchNumber ? juce::String ("Touch_NumberText127") : tag, maxText, 12.0f, 0.0f, false,
                   captionGrey, false);
    }

    // Both buttons carry the section tag. Their clicks are matched back to this control by address
    // in the last loop of `buttonClicked`.
    for (auto* button : { &c.addButton, &c.delButton })
    {
        const bool plus = button == &c.addButton;
        addAndMakeVisible (*button);
        button->addListener (this);
        button->setPicture (plus ? "plexa_plus" : "plexa_minus");
        button->setName (tag);
        button->addMouseListener (this, false);
    }
}

// The keyboard channel's caption key is chosen by the language at build time, and `applyLanguage`
// sets this caption again by the current language. Scale has neither caption range labels nor a
// range.
void PX25_MainControl::buildKeyboardSection()
{
    buildValueControl (R::scale, scaleSliderLookAndFeel, "Scale", {}, {});
    buildValueControl (R::keyboardChannel, channelSliderLookAndFeel,
                       Language::isChinese() ? "Channe1" : "Channel", "1", "16");
}

// Four knob frames, four channel dials, four CC number dials, and titles K1 to K4. The title for k
// = 0 is "K" + 1 = "K1".
void PX25_MainControl::buildKnobSection()
{
    for (size_t k = 0; k < knobFrames.size(); ++k)
        buildPicture (knobFrames[k], "px25_knob_frame", "knob");
    for (int k = 0; k < 4; ++k)
        buildValueControl (R::knobChannel0 + k, channelSliderLookAndFeel, "Channel", "0", "16");
    for (int k = 0; k < 4; ++k)
        buildValueControl (R::knobNumber0 + k, numberSliderLookAndFeel, "CC Number", "0", "127");
    for (size_t k = 0; k < knobTitleLabels.size(); ++k)
        buildText (knobTitleLabels[k], "knob", "K" + juce::String (k + 1), 14.5f, 0.01f, true, textGrey, true);
}

// One shared set of channel, number and selector dials edits whichever pad the selector and bank
// switch point at. `loadPad` fills them from the record.
void PX25_MainControl::buildPadSection()
{
    buildSwitch (padBankSwitch, "pad");
    buildSwitch (padModeSwitch, "pad");
    buildSwitch (padAftertouchSwitch, "pad");
    const char* const captions[] = { "MODE", "PAD", "AFTERTOUCH" };
    const char* const left[] = { "Note", "Pad1-8", "ON" };
    const char* const right[] = { "CC", "Pad9-16", "OFF" };
    // Index 0 is the mode switch, 1 the bank switch ("PAD") and 2 the aftertouch switch. `resized`
    // pairs the caption arrays with the switches in the same order.
    for (size_t i = 0; i < 3; ++i)
        buildSwitchTexts (padSwitchCaptions[i], padSwitchLeftTexts[i], padSwitchRightTexts[i], "pad",
                          TRANS (captions[i]), TRANS (left[i]), TRANS (right[i]), true);
    padSwitchCaptions[1].setVisible (false); // the bank switch's sides name it

    buildValueControl (R::padChannel, channelSliderLookAndFeel, "Channel", "0", "16");
    buildValueControl (R::padNumber, numberSliderLookAndFeel, "MIDI Note", "0", "127");
    // The selector's range labels start as "1" and "8". The bank switch's handler rewrites them to
    // "9" and "16" for the second bank.
    buildValueControl (R::padSelector, padSliderLookAndFeel, "Pad", "1", "8");
}

// Three transport columns (play, stop, record). Each has channel, number and command dials plus a
// mode and a type switch; the mode switch decides which of them are shown.
void PX25_MainControl::buildTransportSection()
{
    for (auto& p : transportPanelImages)
        buildPicture (p, "px25_transport_panel", "Transport");
    for (int k = 0; k < 3; ++k)
        buildValueControl (R::transportChannel0 + k, channelSliderLookAndFeel, "Channel", "0", "16");
    for (int k = 0; k < 3; ++k)
        buildValueControl (R::transportNumber0 + k, numberSliderLookAndFeel, "CC Number", "0", "127");
    for (int k = 0; k < 3; ++k)
        buildValueControl (R::transportCommand0 + k, orderSliderLookAndFeel, "Command", {}, {});

    const char* const titles[] = { "PLAY", "STOP", "RECORD" };
    const char* const icons[] = { "px25_symbol_play", "px25_symbol_stop", "px25_symbol_record" };
    for (size_t k = 0; k < 3; ++k)
        buildText (transportTitleLabels[k], "Transport", TRANS (titles[k]), 14.5f, 0.01f, true, textGrey, true);
    for (size_t k = 0; k < 3; ++k)
        buildPicture (transportIconImages[k], icons[k], "Transport");

    // `modeSwitch` and `typeSwitch` map k = 0, 1, 2 to the play, stop and record switches.
    for (int k = 0; k < 3; ++k)
        buildSwitch (modeSwitch (k), "Transport");
    for (size_t k = 0; k < 3; ++k)
        buildSwitchTexts (transportModeCaptions[k], transportMmcLabels[k], transportCcLabels[k], "Transport",
                          TRANS ("MODE"), "MMC", "CC", true);
    for (int k = 0; k < 3; ++k)
        buildSwitch (typeSwitch (k), "Transport");
    for (size_t k = 0; k < 3; ++k)
        buildSwitchTexts (transportTypeCaptions[k], transportGateLabels[k], transportToggleLabels[k], "Transport",
                          TRANS ("TYPE"), TRANS ("Gate"), TRANS ("Toggle"), true);
}

// Index 0 of the touch controls belongs to the MOD strip and index 1 to the PITCH strip.
// `setTouchPitchRowsVisible` shows or hides the index-1 rows.
void PX25_MainControl::buildTouchSection()
{
    buildPicture (modStripPanelImage, "px25_mod_strip_frame", "touch");
    buildPicture (pitchStripPanelImage, "px25_pitch_strip_frame", "touch");
    for (int k = 0; k < 2; ++k)
        buildValueControl (R::touchChannel0 + k, channelSliderLookAndFeel, "Channel", "0", "16");
    for (int k = 0; k < 2; ++k)
        buildValueControl (R::touchNumber0 + k, numberSliderLookAndFeel, "CC Number", "0", "127");
    buildSwitch (touchModeSwitch, "touch");
    buildSwitchTexts (touchModeCaption, touchPitchBendLabel, touchCcLabel, "touch", TRANS ("MODE"), TRANS ("Pitch Bend"), "CC",
                      false);
    const char* const captions[] = { "MOD", "PITCH" };
    for (size_t k = 0; k < 2; ++k)
        buildText (touchStripCaptions[k], "touch", TRANS (captions[k]), 14.5f, 0.01f, true, textGrey, true);
}

// Swing shows a translated "OFF" as its minimum text. Order, range and rate are list rows without
// range labels.
void PX25_MainControl::buildArpSection()
{
    buildValueControl (R::swing, numberSliderLookAndFeel, "Swing", TRANS ("OFF"), "75");
    buildValueControl (R::tempo, numberSliderLookAndFeel, "Tempo", "30", "300");
    buildValueControl (R::arpScale0, orderSliderLookAndFeel, "Order", {}, {});
    buildValueControl (R::arpScale0 + 1, rangeSliderLookAndFeel, "Range", {}, {});
    buildValueControl (R::arpScale0 + 2, rateSliderLookAndFeel, "Rate", {}, {});
}

// Three group pictures and a note background sit behind the CV dials.
void PX25_MainControl::buildCvSection()
{
    buildPicture (cvGroupPictures[0], "px25_cv_group_wide", "cv");
    buildPicture (cvGroupPictures[1], "px25_cv_group", "cv");
    buildPicture (cvGroupPictures[2], "px25_cv_group", "cv");
    buildPicture (cvNoteBackPicture, "px25_cv_note_back", "cv");

    // The zero-volt octave dial is built without a caption, so `hasCaption` stays false for it and
    // its placement caption is never read.
    buildValueControl (R::pitchBendRange, channelSliderLookAndFeel, "Pitch Bend Range", "1", "24");
    buildValueControl (R::zeroVoltNote, ovSliderLookAndFeel, "0V MIDI Note", "C", "B");
    buildValueControl (R::zeroVoltOctave, ovSliderLookAndFeel, {}, "-2", "8");
    buildValueControl (R::cvScale0, noteSliderLookAndFeel, "Note Priority", {}, {});
    buildValueControl (R::cvScale0 + 1, modSliderLookAndFeel, "Max Voltage", {}, {});
    buildValueControl (R::cvScale0 + 2, modSliderLookAndFeel, "Control Source", {}, {});

    buildSwitch (retriggerSwitch, "cv");
    buildSwitchTexts (retriggerCaption, retriggerOnLabel, retriggerOffLabel, "cv", TRANS ("RETRIGGER"), TRANS ("ON"),
                      TRANS ("OFF"), false);
    const char* const outputs[] = { "PITCH OUT", "GATE OUT", "MOD OUT" };
    for (size_t k = 0; k < 3; ++k)
        buildText (cvOutputLabels[k], "cv", TRANS (outputs[k]), 14.5f, 0.01f, true, textGrey, true);
}

// The input channel shows a translated "Omni" at its low end.
void PX25_MainControl::buildControllerSection()
{
    buildValueControl (R::inputChannel, channelSliderLookAndFeel, "Input Channel", TRANS ("Omni"), "16");
    // The clock source switch and its texts carry the "arp" name, not "Controller", so a press on
    // them selects by that name.
    buildSwitch (clockSourceSwitch, "arp");
    buildSwitch (midiThruSwitch, "Controller");
    buildSwitchTexts (controllerSwitchCaptions[0], controllerSwitchFirstTexts[0], controllerSwitchSecondTexts[0], "arp",
                      TRANS ("CLOCK SOURCE"), TRANS ("Internal"), "USB", false);
    buildSwitchTexts (controllerSwitchCaptions[1], controllerSwitchFirstTexts[1], controllerSwitchSecondTexts[1],
                      "Controller", TRANS ("MIDI THRU"), TRANS ("ON"), TRANS ("OFF"), false);
    buildValueControl (R::autoShutdown, rangeSliderLookAndFeel, "Auto Shutdown", {}, {});
}

// The back label gets its own dark background colour and sits behind the velocity curve label and
// the curve name button.
void PX25_MainControl::buildFrameTail()
{
    buildText (velocityCurveBackLabel, "key3", {}, 15.0f, 0.0f, false, captionGrey, false);
    jux::setColour (velocityCurveBackLabel, juce::Label::backgroundColourId, juce::Colour (0xff292929));
    buildText (velocityCurveLabel, "key3", TRANS ("Velocity Curve"), 14.4f, 0.025f, true, valueOrange, false);

    // The curve button draws transparent with orange text in both states. Its click is passed to
    // the owner in `buttonClicked`, and its text follows the record's curve byte.
    addAndMakeVisible (curveNameButton);
    curveNameButton.setButtonText (TRANS ("Linear"));
    curveNameButton.addListener (this);
    jux::setColours (curveNameButton, { { juce::TextButton::buttonColourId, juce::Colours::transparentBlack },
                                        { juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack } });
    curveNameButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    jux::setColours (curveNameButton, { { juce::TextButton::textColourOffId, valueOrange },
                                        { juce::TextButton::textColourOnId, valueOrange } });
    curveNameButton.addMouseListener (this, false);
    curveNameButton.setLookAndFeel (&lumoSliderLookAndFeel);
    curveNameButton.setName ("key3");

    // Four transparent spacer labels named "key". `resized` places them as thin strips beside and
    // between the section rows.
    for (auto* spacer : { &spacerLabel1, &spacerLabel2, &spacerLabel3, &spacerLabel4 })
        buildText (*spacer, "key", {}, 15.0f, 0.0f, false, captionGrey, false);
}

void PX25_MainControl::settleStartState()
{
    // The page opens as it settles: every dial at its starting value with its text, pad 1
    // of the first bank in the note view, each transport button in its MMC form, the
    // PITCH strip in Pitch Bend; the record holds exactly what the controls show.
    settingsRecord = R::initialRecord();
    for (auto& c : values)
        setValueLabel (c, (int) c.slider.getValue());
    // Shows the note-view captions and the aftertouch ON/OFF texts.
    showPadView (false);
    // Fills the pad dials and aftertouch switch for the selected pad from the new record. This may
    // limit an out-of-range pad byte in place.
    loadPad();
    // Every transport column starts with only its command dial shown.
    for (int k = 0; k < 3; ++k)
        hideTransportSettings (k);
    setTouchPitchRowsVisible (false);
}

//==============================================================================
// Lookups

jux::SwitchButton& PX25_MainControl::modeSwitch (int k)
{
    // Any k other than 0 or 1 returns the record switch; callers here pass 0 to 2.
    return k == 0 ? playModeSwitch : k == 1 ? stopModeSwitch : recordModeSwitch;
}

jux::SwitchButton& PX25_MainControl::typeSwitch (int k)
{
    return k == 0 ? playTypeSwitch : k == 1 ? stopTypeSwitch : recordTypeSwitch;
}

// Linear search by address. A slider that belongs to no value control gives `nullptr`, which
// `sliderValueChanged` ignores.
PX25_MainControl::ValueControl* PX25_MainControl::controlForSlider (const juce::Slider* slider)
{
    for (auto& c : values)
        if (&c.slider == slider)
            return &c;
    return nullptr;
}

// Lists the parts of one value control that actually exist, so they can be shown or hidden
// together. For example, a transport command has no range labels, which gives five parts: slider,
// label, caption, add and delete.
std::vector<juce::Component*> PX25_MainControl::partsOf (ValueControl& c)
{
    std::vector<juce::Component*> parts { &c.slider, &c.label };
    for (auto* label : { &c.caption, &c.minLabel, &c.maxLabel })
        if (label->has_value())
            parts.push_back (&**label);
    parts.push_back (&c.addButton);
    parts.push_back (&c.delButton);
    return parts;
}

// Same lookup as `controlForSlider`, matched by the value label's address.
PX25_MainControl::ValueControl* PX25_MainControl::controlForLabel (const juce::Label& label)
{
    for (auto& c : values)
        if (&c.label == &label)
            return &c;
    return nullptr;
}

// Combines the selector's dial value with the bank switch state through the rules.
int PX25_MainControl::padIndex() const
{
    return R::padIndex ((int) values[R::padSelector].slider.getValue(), padBankSwitch.getToggleState());
}

//==============================================================================
// Texts

void PX25_MainControl::setValueLabel (ValueControl& c, int v)
{
    // The note view is the pad mode switch's off state. It affects only how `R::valueText` writes
    // values and whether pad numbers are translated.
    const bool noteView = ! padModeSwitch.getToggleState();
    if (c.info->text == R::TextKind::list)
    {
        // A list text depends on the bank state as well as the value. If the rules give no text
        // for this value, the label keeps whatever it showed before.
        if (auto text = R::listText (c.info->labelName, v, padBankSwitch.getToggleState()))
            c.label.setText (TRANS (*text), juce::dontSendNotification);
        return;
    }
    // Omni texts, and pad numbers in the note view, are words that need translating. Other value
    // texts are used as the rules write them.
    auto text = R::valueText (*c.info, v, noteView);
    if (c.info->text == R::TextKind::omni || (c.info->text == R::TextKind::padNumber && noteView))
        text = TRANS (text);
    c.label.setText (text, juce::dontSendNotification);
}

void PX25_MainControl::updateValueText (juce::Slider& slider, juce::Label& label)
{
    // Refreshes the text only when the label and slider belong to the same control, and only for
    // value-family list or omni rows. Any other pair leaves the label unchanged.
    if (auto* c = controlForLabel (label); c != nullptr && &c->slider == &slider && c->info->family == Family::value
        && (c->info->text == R::TextKind::list || c->info->text == R::TextKind::omni))
        setValueLabel (*c, (int) slider.getValue());
}

void PX25_MainControl::updateOptionText (juce::Slider& slider, juce::Label& label)
{
    // Option-family counterpart of `updateValueText`; here only list rows are refreshed.
    if (auto* c = controlForLabel (label); c != nullptr && &c->slider == &slider && c->info->family == Family::option
        && c->info->text == R::TextKind::list)
        setValueLabel (*c, (int) slider.getValue());
}

//==============================================================================
// Sections

void PX25_MainControl::deselectAllSections()
{
    // Hides every "on" frame and shows every "off" frame for all eight sections, leaving no
    // section selected.
    const std::pair<PictureComponent*, PictureComponent*> pairs[] = {
        { &arpOnPicture, &arpOffPicture },   { &controllerOnPicture, &controllerOffPicture },
        { &cvOnPicture, &cvOffPicture },     { &keyOnPicture, &keyOffPicture },
        { &knobOnPicture, &knobOffPicture }, { &padOnPicture, &padOffPicture },
        { &touchOnPicture, &touchOffPicture }, { &transportOnPicture, &transportOffPicture },
    };
    for (auto& pair : pairs)
    {
        pair.first->setVisible (false);
        pair.second->setVisible (true);
    }
}

namespace
{
// Pairs each section with pointers-to-member for its two frame pictures. One table can then serve
// both `selectedSection` and `selectSection` through `this->*`.
struct Frames
{
    Section section;
    PictureComponent PX25_MainControl::*on;
    PictureComponent PX25_MainControl::*off;
};
// If more than one "on" frame were visible, the first row in this order would win in
// `selectedSection`. `selectSection` keeps at most one visible.
const Frames sectionFrames[] = {
    { Section::keyboard, &PX25_MainControl::keyOnPicture, &PX25_MainControl::keyOffPicture },
    { Section::knobs, &PX25_MainControl::knobOnPicture, &PX25_MainControl::knobOffPicture },
    { Section::pads, &PX25_MainControl::padOnPicture, &PX25_MainControl::padOffPicture },
    { Section::transport, &PX25_MainControl::transportOnPicture, &PX25_MainControl::transportOffPicture },
    { Section::touch, &PX25_MainControl::touchOnPicture, &PX25_MainControl::touchOffPicture },
    { Section::arp, &PX25_MainControl::arpOnPicture, &PX25_MainControl::arpOffPicture },
    { Section::cv, &PX25_MainControl::cvOnPicture, &PX25_MainControl::cvOffPicture },
    { Section::controller, &PX25_MainControl::controllerOnPicture, &PX25_MainControl::controllerOffPicture },
};
} // namespace

PX25Rules::Section PX25_MainControl::selectedSection() const
{
    // Returns the first section whose "on" frame is visible, or none when every section is
    // deselected.
    for (auto& f : sectionFrames)
        if ((this->*f.on).isVisible())
            return f.section;
    return Section::none;
}

void PX25_MainControl::setOwnerHighlights (Section section)
{
    // With no owner there are no highlight pictures to change.
    if (owner == nullptr)
        return;
    struct Highlight { Section section; const char* picture; };
    const Highlight highlights[] = {
        { Section::keyboard, "PX25_Keyboard100" }, { Section::knobs, "PX25_Knobs100" },
        { Section::touch, "PX25_Touch100" },       { Section::transport, "PX25_Transp100" },
        { Section::pads, "PX25_Pad100" },          { Section::arp, "PX25_Arp100" },
    };
    // Shows the owner's highlight for the chosen section and hides the other five. For example,
    // knobs shows "PX25_Knobs100" and hides the keyboard, touch, transport, pad and arp
    // highlights.
    for (auto& h : highlights)
        owner->setHighlightPictureVisible (h.picture, h.section == section);
}

void PX25_MainControl::selectSection (Section section)
{
    // A press on a component whose name maps to no section leaves the current selection as it is.
    if (section == Section::none)
        return;
    // Everything is deselected first, so exactly one pair shows its "on" frame afterwards.
    deselectAllSections();
    for (auto& f : sectionFrames)
    {
        if (f.section != section)
            continue;
        (this->*f.on).setVisible (true);
        (this->*f.off).setVisible (false);
    }
    // The CV and controller sections have no place on the picture of the keyboard: its
    // highlight stays as it was.
    if (section != Section::cv && section != Section::controller)
        setOwnerHighlights (section);
}

void PX25_MainControl::mouseDown (const juce::MouseEvent& e)
{
    // Every child built with `addMouseListener(this, …)` reports presses here. Its name alone
    // decides which section is selected.
    if (e.eventComponent != nullptr)
        selectSection (R::sectionOfName (e.eventComponent->getName()));
}

//==============================================================================
// Stepping

void PX25_MainControl::step (juce::Slider& slider, juce::Label& label, Family family, Direction direction)
{
    // The label, slider and family must all belong to the same control; any mismatch is ignored.
    // This lets the four wrappers below share one body.
    auto* c = controlForLabel (label);
    if (c == nullptr || &c->slider != &slider || c->info->family != family)
        return;
    const int v = (int) slider.getValue();
    // The rules work out the next dial value from the current value, the slider's current maximum
    // (which the zero-volt octave changes at run time) and the direction.
    const auto s = R::step (*c->info, v, (int) slider.getMaximum(), direction);
    if (s.outcome == R::Step::Outcome::beyond)
        return;
    // When the rules keep the dial where it is, only the text is rewritten. No notification is
    // sent, and neither the record nor the section changes.
    if (s.knobValue == v)
    {
        setValueLabel (*c, v); // at the bound: the bound's text
        return;
    }
    // The slider's listener stores the new value and writes its text at once, so label
    // and record never disagree.
    slider.setValue (s.knobValue, juce::sendNotificationSync);
}

// The wrappers fix the family and direction. Through the family check in `step`, incrementValue on
// an option control does nothing.
void PX25_MainControl::incrementValue (juce::Slider& s, juce::Label& l) { step (s, l, Family::value, Direction::raise); }
void PX25_MainControl::decrementValue (juce::Slider& s, juce::Label& l) { step (s, l, Family::value, Direction::lower); }
void PX25_MainControl::incrementOption (juce::Slider& s, juce::Label& l) { step (s, l, Family::option, Direction::raise); }
void PX25_MainControl::decrementOption (juce::Slider& s, juce::Label& l) { step (s, l, Family::option, Direction::lower); }

void PX25_MainControl::changeValueByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& s, juce::Label& l)
{
    // `MoteRules::wheelDirection` turns the wheel's vertical delta into raise or lower for `step`.
    step (s, l, Family::value, MoteRules::wheelDirection (wheel.deltaY));
}

void PX25_MainControl::changeOptionByWheel (const juce::MouseWheelDetails& wheel, juce::Slider& s, juce::Label& l)
{
    step (s, l, Family::option, MoteRules::wheelDirection (wheel.deltaY));
}

void PX25_MainControl::changeValueByDrag (const juce::MouseEvent& e, juce::Slider& s, juce::Label& l)
{
    // Only value-family controls are dragged here; options go through `changeOptionByDrag`.
    auto* c = controlForLabel (l);
    if (c == nullptr || c->info->family != Family::value)
        return;
    const auto at = e.getEventRelativeTo (&l).position;
    // The pointer position is taken relative to the value label. The rules compare it with
    // `lastDragY` and the page width to decide whether this drag step moves the dial.
    const auto move = R::dragMove (*c->info, at.x, at.y, lastDragY, getWidth());
    if (move == R::DragMove::none)
        return;
    // `lastDragY` moves only when a step happens, so small drags add up until the rules see enough
    // movement for one step.
    lastDragY = (int) at.y;
    step (s, l, Family::value, move == R::DragMove::raise ? Direction::raise : Direction::lower);
}

void PX25_MainControl::changeOptionByDrag (const juce::MouseEvent& e, juce::Slider& s, juce::Label& l)
{
    // Option-family copy of `changeValueByDrag`. Both share `lastDragY`.
    auto* c = controlForLabel (l);
    if (c == nullptr || c->info->family != Family::option)
        return;
    const auto at = e.getEventRelativeTo (&l).position;
    const auto move = R::dragMove (*c->info, at.x, at.y, lastDragY, getWidth());
    if (move == R::DragMove::none)
        return;
    lastDragY = (int) at.y;
    step (s, l, Family::option, move == R::DragMove::raise ? Direction::raise : Direction::lower);
}

void PX25_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr)
        return;
    // Only components named like a value label start a drag step. The first control with that name
    // is used, and any other name does nothing here.
    const auto name = e.eventComponent->getName();
    for (auto& c : values)
    {
        if (name != c.info->labelName)
            continue;
        if (c.info->family == Family::value)
            changeValueByDrag (e, c.slider, c.label);
        else
            changeOptionByDrag (e, c.slider, c.label);
        return;
    }
}

void PX25_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Wheel events on the page's own background are ignored; only children's events are handled.
    if (e.eventComponent == nullptr || e.eventComponent == this)
        return;
    const auto name = e.eventComponent->getName();

    // The gesture object decides, from the event and whether the rules let this component's name
    // scroll, if the wheel scrolls the page or steps a control.
    if (wheelGesture.scrolls (e, R::scrollsPage (name)))
    {
        if (owner == nullptr)
            return;
        // The page sits inside the owner's view for this device family, and scrolling moves that
        // view.
        auto& view = owner->pedalView (SysEx::Family::plexa25);
        const auto scroll = R::wheelScroll (wheel.deltaY, scrollY, view.getViewPositionY());
        // The stored scroll position is updated even when the rules give no new view position or
        // the view has no component to show.
        scrollY = scroll.scrollPosition;
        if (scroll.viewY.has_value() && view.getViewedComponent() != nullptr)
            view.setViewPosition (0, *scroll.viewY);
        return;
    }

    // When the wheel does not scroll, it steps the first control whose label name matches, by
    // family.
    for (auto& c : values)
    {
        if (name != c.info->labelName)
            continue;
        if (c.info->family == Family::value)
            changeValueByWheel (wheel, c.slider, c.label);
        else
            changeOptionByWheel (wheel, c.slider, c.label);
        return;
    }
}

//==============================================================================
// Edit handlers

void PX25_MainControl::storeValue (ValueControl& c, int v)
{
    // A control with a negative record byte keeps no byte. Others are clamped to 0..127 before
    // storing, so 130 would be stored as 127.
    if (c.info->recordByte >= 0)
        settingsRecord[(size_t) c.info->recordByte] = (uint8_t) juce::jlimit (0, 127, v);
}

void PX25_MainControl::showPadView (bool ccView)
{
    // In the CC view the pad number's caption reads "CC Number" and the aftertouch switch is
    // relabelled TYPE with Gate/Toggle. Pad number and pad channel are both built with captions,
    // so the optional dereferences hold.
    value (R::padNumber).caption->setText (TRANS (ccView ? "CC Number" : "MIDI Note"), juce::dontSendNotification);
    value (R::padChannel).caption->setText (TRANS ("Channel"), juce::dontSendNotification);
    padSwitchCaptions[2].setText (TRANS (ccView ? "TYPE" : "AFTERTOUCH"), juce::dontSendNotification);
    padSwitchLeftTexts[2].setText (TRANS (ccView ? "Gate" : "ON"), juce::dontSendNotification);
    padSwitchRightTexts[2].setText (TRANS (ccView ? "Toggle" : "OFF"), juce::dontSendNotification);
}

void PX25_MainControl::choosePadMode (bool ccView)
{
    // Nothing happens when the requested view is already shown.
    if (padModeSwitch.getToggleState() == ccView)
        return;
    // Without notification `buttonClicked` does not run, so the relabelling and reload are done
    // here directly.
    padModeSwitch.setToggleState (ccView, juce::dontSendNotification);
    showPadView (ccView);
    loadPad();
}

void PX25_MainControl::loadPad()
{
    // The pad shown, in the view shown, goes into the shared pad controls without any
    // notification: loading writes nothing, except that a byte outside its control's
    // range is limited once, here, so that record and controls agree.
    const bool ccView = padModeSwitch.getToggleState();
    const bool bank = padBankSwitch.getToggleState();
    const int selector = (int) value (R::padSelector).slider.getValue();

    // A negative byte means the rules keep no byte for that pad, view and bank, and the dial is
    // left as it is.
    auto load = [this] (int control, int byte)
    {
        if (byte < 0)
            return;
        auto& c = value (control);
        auto& b = settingsRecord[(size_t) byte];
        // If the limit function returns 16 for a stored byte of 20, the byte is rewritten to 16
        // and the dial shows 16. An in-range byte is left untouched.
        const int limited = page_refresh::limitToSlider (c.slider, page_refresh::recordValue (b));
        if (limited != (int) b)
            b = (uint8_t) limited;
        c.slider.setValue (limited, juce::dontSendNotification);
        setValueLabel (c, limited);
    };
    load (R::padChannel, R::padChannelByteFor (selector, bank, ccView));
    load (R::padNumber, R::padNumberByteFor (selector, bank, ccView));

    // In the CC view the flag byte is read as the pad's type, and in the note view as its
    // aftertouch. A byte that the rules map to no state leaves the switch unchanged.
    const int flagByte = R::padFlagByteFor (selector, bank, ccView);
    if (flagByte >= 0)
        if (auto state = R::switchStateFor (ccView ? Switch::padType : Switch::padAftertouch, settingsRecord[(size_t) flagByte]))
            padAftertouchSwitch.setToggleState (*state, juce::dontSendNotification);
}

void PX25_MainControl::limitZeroVoltOctave()
{
    // The octave dial's maximum depends on the selected zero-volt note.
    auto& octave = value (R::zeroVoltOctave);
    const int maximum = R::zeroVoltOctaveMaximum ((int) value (R::zeroVoltNote).slider.getValue());
    // When the maximum is unchanged, the range and value are left alone.
    if ((int) octave.slider.getMaximum() == maximum)
        return;
    const int before = (int) octave.slider.getValue();
    // The range is rebuilt from 0, and the value is clamped to the new maximum without
    // notification.
    octave.slider.setRange (0.0, maximum, 1.0);
    octave.slider.setValue (juce::jmin (before, maximum), juce::dontSendNotification);
    // Only when the value had to drop are the record byte and text rewritten to the new maximum. A
    // value that still fits keeps its byte and text.
    if (before > maximum)
    {
        settingsRecord[R::zeroVoltOctaveByte] = (uint8_t) maximum;
        setValueLabel (octave, maximum);
    }
}

void PX25_MainControl::sliderValueChanged (juce::Slider* slider)
{
    // Sliders that are not value controls are ignored.
    auto* c = controlForSlider (slider);
    if (c == nullptr)
        return;
    // The pointer difference is the control number, because `values` has the same order as
    // `R::controls()`.
    const int control = (int) (c - values.data());
    const int v = (int) slider->getValue();

    // A 0 on a list that starts at 1 is sent back to 1 asynchronously. This callback then runs
    // again with 1 and stores it, so a 0 never reaches the record from here.
    if (pushesBack (control) && v == 0)
    {
        slider->setValue (1.0, juce::sendNotificationAsync);
        selectSection (c->info->section);
        return;
    }

    // The text is written before the record, so every path below, including the early return,
    // shows the new value.
    setValueLabel (*c, v);
    const bool ccView = padModeSwitch.getToggleState();
    const bool bank = padBankSwitch.getToggleState();
    const int selector = (int) value (R::padSelector).slider.getValue();

    switch (control)
    {
        // The selector stores nothing itself; it loads the newly selected pad into the shared
        // dials.
        case R::padSelector:
            loadPad();
            break;
        case R::padNumber:
        case R::padChannel:
        {
            const int byte = control == R::padNumber ? R::padNumberByteFor (selector, bank, ccView)
                                                     : R::padChannelByteFor (selector, bank, ccView);
            // With no byte for this pad and view, nothing is stored and no section is selected.
            if (byte < 0)
                return;
            settingsRecord[(size_t) byte] = (uint8_t) juce::jlimit (0, 127, v);
            break;
        }
        case R::tempo:
        {
            // Tempo is the one value kept in two bytes, split by the rules' tempo encoding.
            const auto t = R::tempoBytes (v);
            settingsRecord[R::tempoLowByte] = t.low;
            settingsRecord[R::tempoHighByte] = t.high;
            break;
        }
        // A new note can lower the octave's maximum, so the octave is limited right after the note
        // is stored.
        case R::zeroVoltNote:
            storeValue (*c, v);
            limitZeroVoltOctave();
            break;
        default:
            storeValue (*c, v);
            break;
    }
    // Any stored edit selects the edited control's section frame.
    selectSection (c->info->section);
}

void PX25_MainControl::setTouchPitchRowsVisible (bool visible)
{
    // Shows or hides every existing part of the PITCH strip's number and channel controls. The
    // touch mode switch's on state shows them.
    for (int control : { R::touchNumber0 + 1, R::touchChannel0 + 1 })
    {
        auto& c = value (control);
        for (auto* child : partsOf (c))
            child->setVisible (visible);
    }
}

void PX25_MainControl::showTransportSettings (int k)
{
    // CC mode of transport column k: the number, channel and type controls are shown and the
    // command dial is hidden.
    for (int control : { R::transportNumber0 + k, R::transportChannel0 + k })
    {
        auto& c = value (control);
        for (auto* child : partsOf (c))
            child->setVisible (true);
    }
    auto& command = value (R::transportCommand0 + k);
    for (auto* child : partsOf (command))
        child->setVisible (false);
    transportTypeCaptions[(size_t) k].setVisible (true);
    transportGateLabels[(size_t) k].setVisible (true);
    transportToggleLabels[(size_t) k].setVisible (true);
    typeSwitch (k).setVisible (true);
}

void PX25_MainControl::hideTransportSettings (int k)
{
    // MMC mode, the reverse of `showTransportSettings`: type, number and channel are hidden and
    // the command dial is shown.
    transportTypeCaptions[(size_t) k].setVisible (false);
    transportGateLabels[(size_t) k].setVisible (false);
    transportToggleLabels[(size_t) k].setVisible (false);
    typeSwitch (k).setVisible (false);
    for (int control : { R::transportNumber0 + k, R::transportChannel0 + k })
    {
        auto& c = value (control);
        for (auto* child : partsOf (c))
            child->setVisible (false);
    }
    auto& command = value (R::transportCommand0 + k);
    for (auto* child : partsOf (command))
        child->setVisible (true);
}

void PX25_MainControl::buttonClicked (juce::Button* button)
{
    // Every test below compares addresses and none returns early. Each branch acts only for the
    // button that matches it.
    auto& r = settingsRecord;

    // Each plain switch writes its record byte from its new toggle state through the rules'
    // mapping for that switch.
    if (button == &clockSourceSwitch)
        r[R::clockSourceByte] = R::switchByte (Switch::clockSource, button->getToggleState());
    if (button == &midiThruSwitch)
        r[R::midiThruByte] = R::switchByte (Switch::midiThru, button->getToggleState());
    if (button == &retriggerSwitch)
        r[R::retriggerByte] = R::switchByte (Switch::retrigger, button->getToggleState());
    if (button == &touchModeSwitch)
    {
        r[R::touchModeByte] = R::switchByte (Switch::touchMode, button->getToggleState());
        setTouchPitchRowsVisible (button->getToggleState());
    }
    // For a transport mode switch, the column's visible parts change first and then its mode byte
    // is written. A type switch writes only its byte.
    for (int k = 0; k < 3; ++k)
    {
        if (button == &modeSwitch (k))
        {
            if (button->getToggleState())
                showTransportSettings (k);
            else
                hideTransportSettings (k);
            r[(size_t) R::transportModeByte (k)] = R::switchByte (Switch::transportMode, button->getToggleState());
        }
        if (button == &typeSwitch (k))
            r[(size_t) R::transportToggleByte (k)] = R::switchByte (Switch::transportType, button->getToggleState());
    }

    // Changing the pad view relabels the pad parts and reloads the selected pad from the bytes of
    // the new view.
    if (button == &padModeSwitch)
    {
        showPadView (padModeSwitch.getToggleState());
        loadPad();
    }
    if (button == &padBankSwitch)
    {
        // The bank switch relabels the selector's range, resets it to its first entry and reloads
        // the pad. The range labels exist because the selector was built with "1" and "8".
        const bool second = padBankSwitch.getToggleState();
        auto& selector = value (R::padSelector);
        selector.minLabel->setText (second ? "9" : "1", juce::dontSendNotification);
        selector.maxLabel->setText (second ? "16" : "8", juce::dontSendNotification);
        // Set without notification, so `sliderValueChanged` does not run. The text is written by
        // hand, chosen with the new bank state.
        selector.slider.setValue (1.0, juce::dontSendNotification);
        setValueLabel (selector, 1);
        loadPad();
    }
    // The pad's flag byte is written as type in the CC view or as aftertouch in the note view, for
    // the pad currently selected.
    if (button == &padAftertouchSwitch)
    {
        const bool ccView = padModeSwitch.getToggleState();
        const int byte = R::padFlagByteFor ((int) value (R::padSelector).slider.getValue(),
                                            padBankSwitch.getToggleState(), ccView);
        if (byte >= 0)
            r[(size_t) byte] = R::switchByte (ccView ? Switch::padType : Switch::padAftertouch,
                                              padAftertouchSwitch.getToggleState());
    }

    // The curve button changes nothing here; the owner handles the velocity curve.
    if (button == &curveNameButton && owner != nullptr)
        owner->clickVelocityCurveButton();

    // The +/- buttons step their own control by its family. `step` then updates text, record and
    // section through the slider's notification.
    for (auto& c : values)
    {
        const bool option = c.info->family == Family::option;
        if (button == &c.addButton)
            option ? incrementOption (c.slider, c.label) : incrementValue (c.slider, c.label);
        if (button == &c.delButton)
            option ? decrementOption (c.slider, c.label) : decrementValue (c.slider, c.label);
    }
}

//==============================================================================
// Refresh

void PX25_MainControl::refreshFromRecord()
{
    using namespace page_refresh;
    // Writing into `r` changes `settingsRecord` itself.
    auto& r = settingsRecord;

    // A list that starts at 1 shows a 0 from outside as its first entry (its dial would
    // push the 0 back later): the byte becomes 1 here, where it arrives.
    for (int i = 0; i < R::numControls; ++i)
        if (const auto b = R::controls()[(size_t) i].recordByte; b >= 0 && pushesBack (i) && r[(size_t) b] == 0)
            r[(size_t) b] = 1;

    // The curve button's text is set from the velocity curve byte through the plexa column of the
    // shared curve texts.
    setCurveButtonText (curveNameButton, CurveTextColumn::plexa, recordValue (r[R::velocityCurveByte]));
    setSliderFromByte (value (R::keyboardChannel).slider, r[R::keyboardChannelByte]);
    setSliderFromByte (value (R::scale).slider, r[R::scaleByte]);
    for (int k = 0; k < 4; ++k)
    {
        setSliderFromByte (value (R::knobNumber0 + k).slider, r[(size_t) R::knobNumberByte (k)]);
        setSliderFromByte (value (R::knobChannel0 + k).slider, r[(size_t) R::knobChannelByte (k)]);
    }

    // Back to pads 1 to 8: the posted click turns the bank switch off and reloads the pads.
    padBankSwitch.setToggleState (true, juce::dontSendNotification);
    // `triggerClick` posts the click, so `buttonClicked` runs after this function returns, and the
    // pads load from the record as it stands then.
    padBankSwitch.triggerClick();

    for (int k = 0; k < 3; ++k)
    {
        // In each transport column, the mode and type switches take their states from the column's
        // record bytes, and the three dials from theirs.
        setPostedClickSwitch (modeSwitch (k), recordValue (r[(size_t) R::transportModeByte (k)]), 0, 1);
        setSliderFromByte (value (R::transportNumber0 + k).slider, r[(size_t) R::transportNumberByte (k)]);
        setSliderFromByte (value (R::transportChannel0 + k).slider, r[(size_t) R::transportChannelByte (k)]);
        setSliderFromByte (value (R::transportCommand0 + k).slider, r[(size_t) R::transportCommandByte (k)]);
        setPostedClickSwitch (typeSwitch (k), recordValue (r[(size_t) R::transportToggleByte (k)]), 1, 0);
    }

    setPostedClickSwitch (touchModeSwitch, recordValue (r[R::touchModeByte]), 1, 0);
    // The touch rows read fixed byte positions rather than rules lookups: the PITCH strip's rows
    // read 90 and 91, the MOD strip's 92 and 93.
    setSliderFromByte (value (R::touchNumber0 + 1).slider, r[90]);
    setSliderFromByte (value (R::touchChannel0 + 1).slider, r[91]);
    setSliderFromByte (value (R::touchNumber0).slider, r[92]);
    setSliderFromByte (value (R::touchChannel0).slider, r[93]);

    setSliderFromByte (value (R::swing).slider, r[94]);
    // Tempo arrives as two bytes and is combined before it is set on the dial.
    const int arrived = twoByteValue (r[R::tempoLowByte], r[R::tempoHighByte]);
    const int limited = setSlider (value (R::tempo).slider, arrived);
    // When the dial limits the tempo, the limited tempo is encoded back into both bytes, so the
    // record matches what the dial shows.
    if (limited != arrived)
    {
        const auto t = R::tempoBytes (limited);
        r[R::tempoLowByte] = t.low;
        r[R::tempoHighByte] = t.high;
    }
    for (int k = 0; k < 3; ++k)
        setSliderFromByte (value (R::arpScale0 + k).slider, r[(size_t) (95 + k)]);

    setSliderFromByte (value (R::pitchBendRange).slider, r[100]);
    setSliderFromByte (value (R::zeroVoltNote).slider, r[R::zeroVoltNoteByte]);
    setSliderFromByte (value (R::zeroVoltOctave).slider, r[R::zeroVoltOctaveByte]);
    setPostedClickSwitch (retriggerSwitch, recordValue (r[R::retriggerByte]), 0, 1);
    // The three CV list rows read fixed bytes 101, 105 and 106.
    setSliderFromByte (value (R::cvScale0).slider, r[101]);
    setSliderFromByte (value (R::cvScale0 + 1).slider, r[105]);
    setSliderFromByte (value (R::cvScale0 + 2).slider, r[106]);

    setPostedClickSwitch (clockSourceSwitch, recordValue (r[R::clockSourceByte]), 1, 0);
    setPostedClickSwitch (midiThruSwitch, recordValue (r[R::midiThruByte]), 0, 1);
    setSliderFromByte (value (R::inputChannel).slider, r[R::inputChannelByte]);
    setSliderFromByte (value (R::autoShutdown).slider, r[R::autoShutdownByte]);
}

void PX25_MainControl::refreshAutoShutdown()
{
    // Reloads only the auto shutdown dial, leaving every other control as it is.
    page_refresh::setSliderFromByte (value (R::autoShutdown).slider, settingsRecord[R::autoShutdownByte]);
}

//==============================================================================
// Layout

void PX25_MainControl::paint (juce::Graphics& g)
{
    // The whole page is filled black, which matches `setOpaque(true)` in the constructor.
    g.fillAll (juce::Colours::black);
}

namespace
{
// One value control's rectangles (x, y; sizes where they differ from the standard ones).
struct Spot { float x, y, w = 0.0f, h = 0.0f; };
// One row per placed value control. Each Spot gives x and y as fractions of the page, plus width
// and height only where they differ from the defaults in `resized`. A `{}` Spot marks a part the
// control does not have and is never read.
struct Placement
{
    int control;
    Spot slider, label, caption, minLabel, maxLabel, add, del;
};

// clang-format off
const Placement placements[] = {
    { R::keyboardChannel,     { 0.0628f, 0.093f },  { 0.0853f, 0.1215f }, { 0.0847f, 0.2075f }, { 0.0847f, 0.1965f }, { 0.1133f, 0.1965f }, { 0.1323f, 0.2075f }, { 0.0704f, 0.2075f } },
    { R::scale,               { 0.1538f, 0.093f },  { 0.176f, 0.1215f },  { 0.1757f, 0.2075f }, {}, {}, { 0.2233f, 0.2075f }, { 0.1614f, 0.2075f } },
    { R::knobNumber0,         { 0.2958f, 0.073f, 0.0823f, 0.1252f }, { 0.316f, 0.1046f, 0.042f, 0.06f },  { 0.3115f, 0.1875f }, { 0.312f, 0.1765f },  { 0.329f, 0.1765f, 0.035f, 0.0172f },  { 0.3563f, 0.1875f }, { 0.3004f, 0.1875f } },
    { R::knobChannel0,        { 0.3798f, 0.073f, 0.0823f, 0.1252f }, { 0.4f, 0.1046f, 0.042f, 0.06f },    { 0.3967f, 0.1875f }, { 0.3967f, 0.1765f }, { 0.4253f, 0.1765f }, { 0.4453f, 0.1875f }, { 0.3824f, 0.1875f } },
    { R::knobNumber0 + 1,     { 0.4658f, 0.073f, 0.0823f, 0.1252f }, { 0.486f, 0.1046f, 0.042f, 0.06f },  { 0.4827f, 0.1875f }, { 0.4827f, 0.1765f }, { 0.5013f, 0.1765f, 0.035f, 0.0172f }, { 0.5313f, 0.1875f }, { 0.4684f, 0.1875f } },
    { R::knobChannel0 + 1,    { 0.5508f, 0.073f, 0.0823f, 0.1252f }, { 0.5707f, 0.1046f, 0.042f, 0.06f }, { 0.5677f, 0.1875f }, { 0.5677f, 0.1765f }, { 0.5963f, 0.1765f }, { 0.6163f, 0.1875f }, { 0.5534f, 0.1875f } },
    { R::knobNumber0 + 2,     { 0.6378f, 0.073f, 0.0823f, 0.1252f }, { 0.6577f, 0.1046f, 0.042f, 0.06f }, { 0.6547f, 0.1875f }, { 0.6547f, 0.1765f }, { 0.6733f, 0.1765f, 0.035f, 0.0172f }, { 0.7033f, 0.1875f }, { 0.6404f, 0.1875f } },
    { R::knobChannel0 + 2,    { 0.7208f, 0.073f, 0.0823f, 0.1252f }, { 0.7407f, 0.1046f, 0.042f, 0.06f }, { 0.7377f, 0.1875f }, { 0.7377f, 0.1765f }, { 0.7663f, 0.1765f }, { 0.7863f, 0.1875f }, { 0.7234f, 0.1875f } },
    { R::knobNumber0 + 3,     { 0.8078f, 0.073f, 0.0823f, 0.1252f }, { 0.8277f, 0.1046f, 0.042f, 0.06f }, { 0.8247f, 0.1875f }, { 0.8247f, 0.1765f }, { 0.8433f, 0.1765f, 0.035f, 0.0172f }, { 0.8733f, 0.1875f }, { 0.8104f, 0.1875f } },
    { R::knobChannel0 + 3,    { 0.8908f, 0.073f, 0.0823f, 0.1252f }, { 0.9107f, 0.1046f, 0.042f, 0.06f }, { 0.9077f, 0.1875f }, { 0.9077f, 0.1765f }, { 0.9363f, 0.1765f }, { 0.9563f, 0.1875f }, { 0.8934f, 0.1875f } },
    { R::padSelector,         { 0.0508f, 0.33f }, { 0.0736f, 0.3585f }, { 0.0727f, 0.4445f }, { 0.0727f, 0.4335f }, { 0.0903f, 0.4335f, 0.035f, 0.0172f }, { 0.1203f, 0.4445f }, { 0.0584f, 0.4445f } },
    { R::padNumber,           { 0.1638f, 0.33f }, { 0.1866f, 0.3585f }, { 0.1857f, 0.4445f }, { 0.1857f, 0.4335f }, { 0.2033f, 0.4335f, 0.035f, 0.0172f }, { 0.2333f, 0.4445f }, { 0.1714f, 0.4445f } },
    { R::padChannel,          { 0.2778f, 0.33f }, { 0.3013f, 0.3585f }, { 0.2997f, 0.4445f }, { 0.2997f, 0.4335f }, { 0.3283f, 0.4335f }, { 0.3523f, 0.4445f }, { 0.2804f, 0.4445f } },
    { R::transportNumber0,    { 0.4188f, 0.33f }, { 0.4416f, 0.3585f }, { 0.4407f, 0.4445f }, { 0.4407f, 0.4335f }, { 0.4583f, 0.4335f, 0.035f, 0.0172f }, { 0.4883f, 0.4445f }, { 0.4264f, 0.4445f } },
    { R::transportCommand0,   { 0.4658f, 0.33f }, { 0.4886f, 0.3585f }, { 0.4877f, 0.4445f }, {}, {}, { 0.5353f, 0.4445f }, { 0.4734f, 0.4445f } },
    { R::transportChannel0,   { 0.5078f, 0.33f }, { 0.5313f, 0.3585f }, { 0.5297f, 0.4445f }, { 0.5297f, 0.4335f }, { 0.5583f, 0.4335f }, { 0.5813f, 0.4445f }, { 0.5114f, 0.4445f } },
    { R::transportNumber0 + 1, { 0.6038f, 0.33f }, { 0.6266f, 0.3585f }, { 0.6257f, 0.4445f }, { 0.6257f, 0.4335f }, { 0.6433f, 0.4335f, 0.035f, 0.0172f }, { 0.6733f, 0.4445f }, { 0.6114f, 0.4445f } },
    { R::transportCommand0 + 1, { 0.6508f, 0.33f }, { 0.6736f, 0.3585f }, { 0.6727f, 0.4445f }, {}, {}, { 0.7203f, 0.4445f }, { 0.6584f, 0.4445f } },
    { R::transportChannel0 + 1, { 0.6918f, 0.33f }, { 0.7143f, 0.3585f }, { 0.7127f, 0.4445f }, { 0.7127f, 0.4335f }, { 0.7413f, 0.4335f }, { 0.7643f, 0.4445f }, { 0.6954f, 0.4445f } },
    { R::transportNumber0 + 2, { 0.7888f, 0.33f }, { 0.8116f, 0.3585f }, { 0.8107f, 0.4445f }, { 0.8107f, 0.4335f }, { 0.8283f, 0.4335f, 0.035f, 0.0172f }, { 0.8583f, 0.4445f }, { 0.7964f, 0.4445f } },
    { R::transportCommand0 + 2, { 0.8428f, 0.33f }, { 0.8656f, 0.3585f }, { 0.8647f, 0.4445f }, {}, {}, { 0.9123f, 0.4445f }, { 0.8504f, 0.4445f } },
    { R::transportChannel0 + 2, { 0.8778f, 0.33f }, { 0.9013f, 0.3585f }, { 0.8997f, 0.4445f }, { 0.8997f, 0.4335f }, { 0.9283f, 0.4335f }, { 0.95f, 0.4445f }, { 0.8834f, 0.4445f } },
    { R::touchNumber0,        { 0.0288f, 0.59f }, { 0.0516f, 0.6185f }, { 0.0507f, 0.7045f }, { 0.0507f, 0.6935f }, { 0.0683f, 0.6935f, 0.035f, 0.0172f }, { 0.0983f, 0.7045f }, { 0.0364f, 0.7045f } },
    { R::touchChannel0,       { 0.1228f, 0.59f }, { 0.1453f, 0.6195f }, { 0.1447f, 0.7045f }, { 0.1457f, 0.6935f }, { 0.1733f, 0.6935f }, { 0.1963f, 0.7045f }, { 0.1284f, 0.7045f } },
    { R::touchNumber0 + 1,    { 0.2858f, 0.59f }, { 0.3086f, 0.6185f }, { 0.3077f, 0.7045f }, { 0.3077f, 0.6935f }, { 0.3253f, 0.6935f, 0.035f, 0.0172f }, { 0.3553f, 0.7045f }, { 0.2934f, 0.7045f } },
    { R::touchChannel0 + 1,   { 0.3778f, 0.59f }, { 0.4013f, 0.6195f }, { 0.3997f, 0.7045f }, { 0.4007f, 0.6935f }, { 0.4283f, 0.6935f }, { 0.4513f, 0.7045f }, { 0.3854f, 0.7045f } },
    { R::swing,               { 0.5458f, 0.58f }, { 0.5686f, 0.6085f }, { 0.5677f, 0.6945f }, { 0.5697f, 0.684f, 0.023f, 0.0172f }, { 0.5853f, 0.6835f, 0.035f, 0.0172f }, { 0.6153f, 0.6945f }, { 0.5534f, 0.6945f } },
    { R::arpScale0,           { 0.6318f, 0.58f }, { 0.6546f, 0.6085f }, { 0.6537f, 0.6945f }, {}, {}, { 0.7013f, 0.6945f }, { 0.6414f, 0.6945f } },
    { R::arpScale0 + 1,       { 0.7158f, 0.58f }, { 0.7386f, 0.6085f }, { 0.7387f, 0.6945f }, {}, {}, { 0.7853f, 0.6945f }, { 0.7254f, 0.6945f } },
    { R::arpScale0 + 2,       { 0.7998f, 0.58f }, { 0.8226f, 0.6085f }, { 0.8217f, 0.6945f }, {}, {}, { 0.8693f, 0.6945f }, { 0.8094f, 0.6945f } },
    { R::tempo,               { 0.8858f, 0.58f }, { 0.9086f, 0.6085f }, { 0.9077f, 0.6945f }, { 0.9077f, 0.6835f }, { 0.9253f, 0.6835f, 0.035f, 0.0172f }, { 0.9553f, 0.6945f }, { 0.8954f, 0.6945f } },
    { R::pitchBendRange,      { 0.0388f, 0.81f }, { 0.0616f, 0.8385f }, { 0.0487f, 0.9245f, 0.07f, 0.0258f }, { 0.0617f, 0.9135f }, { 0.0863f, 0.9135f }, { 0.117f, 0.9245f }, { 0.0364f, 0.9245f } },
    { R::cvScale0,            { 0.1448f, 0.81f }, { 0.1673f, 0.8385f }, { 0.1607f, 0.9245f, 0.063f, 0.0258f }, {}, {}, { 0.2223f, 0.9245f }, { 0.1494f, 0.9245f } },
    { R::zeroVoltNote,        { 0.2438f, 0.81f }, { 0.2666f, 0.8385f }, { 0.2967f, 0.9345f, 0.07f, 0.0258f }, { 0.2667f, 0.9135f }, { 0.2913f, 0.9135f }, { 0.317f, 0.9135f }, { 0.2484f, 0.9135f } },
    { R::zeroVoltOctave,      { 0.3338f, 0.81f }, { 0.3566f, 0.8385f }, {}, { 0.3567f, 0.9135f }, { 0.3813f, 0.9135f }, { 0.407f, 0.9135f }, { 0.3384f, 0.9135f } },
    { R::cvScale0 + 1,        { 0.4978f, 0.81f }, { 0.5213f, 0.8385f }, { 0.5137f, 0.9245f, 0.063f, 0.0258f }, {}, {}, { 0.5753f, 0.9245f }, { 0.5024f, 0.9245f } },
    { R::cvScale0 + 2,        { 0.5948f, 0.81f }, { 0.6183f, 0.8385f }, { 0.6107f, 0.9245f, 0.063f, 0.0258f }, {}, {}, { 0.6713f, 0.9245f }, { 0.598f, 0.9245f } },
    { R::autoShutdown,        { 0.7388f, 0.84f }, { 0.7616f, 0.8695f }, { 0.7507f, 0.9475f, 0.07f, 0.0258f }, {}, {}, { 0.819f, 0.9475f }, { 0.7384f, 0.9475f } },
    { R::inputChannel,        { 0.8588f, 0.83f }, { 0.8816f, 0.8595f }, { 0.8707f, 0.9475f, 0.07f, 0.0258f }, { 0.8817f, 0.9365f, 0.025f, 0.0172f }, { 0.9063f, 0.9365f }, { 0.939f, 0.9475f }, { 0.8584f, 0.9475f } },
};
// clang-format on
} // namespace

void PX25_MainControl::resized()
{
    // Bounds are fractions of the page's size, so on a 1000-pixel-wide page an x of 0.019 puts the
    // left edge at 19 pixels.
    auto place = [] (juce::Component& c, float x, float y, float w, float h) { c.setBoundsRelative (x, y, w, h); };
    // A zero width or height in a Spot falls back to the default passed in. For example, the knob
    // dials use their own 0.0823 width instead of the default 0.0923.
    auto spot = [&place] (juce::Component& c, const Spot& s, float w, float h)
    { place (c, s.x, s.y, s.w > 0.0f ? s.w : w, s.h > 0.0f ? s.h : h); };

    // Each on/off frame pair shares one rectangle, so selecting a section swaps the image in
    // place.
    place (keyOnPicture, 0.019f, 0.0137f, 0.2642f, 0.2256f);
    place (keyOffPicture, 0.019f, 0.0137f, 0.2642f, 0.2256f);
    place (knobOnPicture, 0.288f, 0.0137f, 0.695f, 0.2256f);
    place (knobOffPicture, 0.288f, 0.0137f, 0.695f, 0.2256f);
    place (padOnPicture, 0.019f, 0.2441f, 0.3904f, 0.2965f);
    place (padOffPicture, 0.019f, 0.2441f, 0.3904f, 0.2965f);
    place (transportOnPicture, 0.4142f, 0.2441f, 0.5666f, 0.2965f);
    place (transportOffPicture, 0.4142f, 0.2441f, 0.5666f, 0.2965f);
    place (touchOnPicture, 0.019f, 0.5517f, 0.476f, 0.1931f);
    place (touchOffPicture, 0.019f, 0.5517f, 0.476f, 0.1931f);
    place (arpOnPicture, 0.5028f, 0.5517f, 0.478f, 0.1931f);
    place (arpOffPicture, 0.5028f, 0.5517f, 0.478f, 0.1931f);
    place (cvOnPicture, 0.019f, 0.7586f, 0.6857f, 0.2206f);
    place (cvOffPicture, 0.019f, 0.7586f, 0.6857f, 0.2206f);
    place (controllerOnPicture, 0.7104f, 0.7586f, 0.2685f, 0.2206f);
    place (controllerOffPicture, 0.7104f, 0.7586f, 0.2685f, 0.2206f);

    // One upright spacer runs down the left edge, and three flat ones run between the section
    // rows.
    place (spacerLabel1, 0.002f, 0.0251f, 0.0169f, 0.966f);
    place (spacerLabel2, 0.017f, 0.2351f, 0.966f, 0.0169f);
    place (spacerLabel3, 0.017f, 0.5401f, 0.966f, 0.0169f);
    place (spacerLabel4, 0.017f, 0.7471f, 0.966f, 0.019f);
    // The curve label and button sit inside the dark back label's rectangle.
    place (velocityCurveBackLabel, 0.0521f, 0.0501f, 0.195f, 0.0391f);
    place (velocityCurveLabel, 0.055f, 0.0511f, 0.0952f, 0.0361f);
    place (curveNameButton, 0.16f, 0.0511f, 0.087f, 0.0381f);

    // Optional caption and range labels are placed only when they were built, matching the `{}`
    // entries in the table.
    for (auto& p : placements)
    {
        auto& c = value (p.control);
        spot (c.slider, p.slider, 0.0923f, 0.1252f);
        spot (c.label, p.label, 0.047f, 0.0675f);
        if (c.hasCaption)
            spot (*c.caption, p.caption, 0.0476f, 0.0258f);
        if (c.hasRangeLabels)
        {
            spot (*c.minLabel, p.minLabel, 0.019f, 0.0172f);
            spot (*c.maxLabel, p.maxLabel, 0.019f, 0.0172f);
        }
        spot (c.addButton, p.add, 0.0142f, 0.0258f);
        spot (c.delButton, p.del, 0.0142f, 0.0258f);
    }

    // Switch rows: the switch, its caption, its first (left or upper) and second text.
    struct SwitchRow { juce::Component& sw; juce::Label& caption; juce::Label& first; juce::Label& second;
                       Spot s, c, f, t; };
    // The three pad switches and MIDI thru lie flat with texts at their sides. Touch mode,
    // retrigger and clock source stand upright with texts above and below.
    const SwitchRow rows[] = {
        { padModeSwitch, padSwitchCaptions[0], padSwitchLeftTexts[0], padSwitchRightTexts[0],
          { 0.1859f, 0.2881f, 0.0552f, 0.0445f }, { 0.1659f, 0.2712f, 0.0952f, 0.0206f }, { 0.1278f, 0.3025f, 0.0571f, 0.0206f }, { 0.2402f, 0.3012f, 0.0571f, 0.0206f } },
        { padBankSwitch, padSwitchCaptions[1], padSwitchLeftTexts[1], padSwitchRightTexts[1],
          { 0.1019f, 0.4921f, 0.0552f, 0.0445f }, { 0.0819f, 0.4752f, 0.0952f, 0.0206f }, { 0.0438f, 0.5065f, 0.0571f, 0.0206f }, { 0.1562f, 0.5052f, 0.0571f, 0.0206f } },
        { padAftertouchSwitch, padSwitchCaptions[2], padSwitchLeftTexts[2], padSwitchRightTexts[2],
          { 0.2819f, 0.4921f, 0.0552f, 0.0445f }, { 0.2619f, 0.4752f, 0.0952f, 0.0206f }, { 0.2238f, 0.5065f, 0.0571f, 0.0206f }, { 0.3362f, 0.5052f, 0.0571f, 0.0206f } },
        { touchModeSwitch, touchModeCaption, touchPitchBendLabel, touchCcLabel,
          { 0.245f, 0.6321f, 0.0322f, 0.0845f }, { 0.2159f, 0.585f, 0.0952f, 0.0206f }, { 0.2378f, 0.6065f, 0.0501f, 0.0206f }, { 0.2492f, 0.7152f, 0.0271f, 0.0206f } },
        { retriggerSwitch, retriggerCaption, retriggerOnLabel, retriggerOffLabel,
          { 0.44f, 0.8621f, 0.0322f, 0.0845f }, { 0.4299f, 0.8242f, 0.0552f, 0.0206f }, { 0.4418f, 0.8435f, 0.0271f, 0.0206f }, { 0.4418f, 0.9452f, 0.0271f, 0.0206f } },
        { clockSourceSwitch, controllerSwitchCaptions[0], controllerSwitchFirstTexts[0], controllerSwitchSecondTexts[0],
          { 0.5149f, 0.6302f, 0.0322f, 0.0845f }, { 0.503f, 0.5852f, 0.0602f, 0.0206f }, { 0.51f, 0.6052f, 0.0421f, 0.0206f }, { 0.518f, 0.7152f, 0.0271f, 0.0206f } },
        { midiThruSwitch, controllerSwitchCaptions[1], controllerSwitchFirstTexts[1], controllerSwitchSecondTexts[1],
          { 0.759f, 0.7992f, 0.0552f, 0.0445f }, { 0.7369f, 0.7802f, 0.0952f, 0.0206f }, { 0.7318f, 0.8105f, 0.0271f, 0.0206f }, { 0.8142f, 0.8092f, 0.0271f, 0.0206f } },
    };
    // All four parts of every switch row are placed from their own full rectangles.
    for (auto& row : rows)
    {
        place (row.sw, row.s.x, row.s.y, row.s.w, row.s.h);
        place (row.caption, row.c.x, row.c.y, row.c.w, row.c.h);
        place (row.first, row.f.x, row.f.y, row.f.w, row.f.h);
        place (row.second, row.t.x, row.t.y, row.t.w, row.t.h);
    }
    // The "CLOCK SOURCE" caption moves slightly left for the wider Chinese text.
    if (getWidth() >= 1451 && Language::isChinese())
        place (controllerSwitchCaptions[0], 0.5015f, 0.5852f, 0.0602f, 0.0206f);

    // Mode and type switches share layout offsets per column: the caption starts 0.02 left of the
    // switch, and the first text ends just left of it. For play, the MMC label runs from 0.4278 to
    // 0.4849 with the switch at 0.4859.
    const float modeX[] = { 0.4859f, 0.6709f, 0.8609f };
    const float typeX[] = { 0.4769f, 0.6669f, 0.8519f };
    for (size_t k = 0; k < 3; ++k)
    {
        const float mx = modeX[k], tx = typeX[k];
        place (modeSwitch ((int) k), mx, 0.2881f, 0.0552f, 0.0445f);
        place (transportModeCaptions[k], mx - 0.02f, 0.2712f, 0.0952f, 0.0206f);
        place (transportMmcLabels[k], mx - 0.0581f, 0.3025f, 0.0571f, 0.0206f);
        place (transportCcLabels[k], mx + 0.0543f, 0.3012f, 0.0571f, 0.0206f);
        place (typeSwitch ((int) k), tx, 0.4921f, 0.0552f, 0.0445f);
        place (transportTypeCaptions[k], tx - 0.02f, 0.4752f, 0.0952f, 0.0206f);
        place (transportGateLabels[k], tx - 0.0581f, 0.5065f, 0.0571f, 0.0206f);
        place (transportToggleLabels[k], tx + 0.0543f, 0.5052f, 0.0571f, 0.0206f);
    }
    // Transport panels are placed with the titles over them, and the record title is wider.
    const float panelX[] = { 0.42f, 0.6053f, 0.7915f };
    const float titleX[] = { 0.44f, 0.63f, 0.812f };
    const float titleW[] = { 0.0308f, 0.0308f, 0.0418f };
    for (size_t k = 0; k < 3; ++k)
    {
        place (transportPanelImages[k], panelX[k], 0.2704f, 0.183f, 0.2701f);
        place (transportTitleLabels[k], titleX[k], 0.272f, titleW[k], 0.0251f);
    }
    place (transportIconImages[0], 0.43f, 0.277f, 0.0075f, 0.0157f);
    place (transportIconImages[1], 0.616f, 0.278f, 0.0095f, 0.0137f);
    place (transportIconImages[2], 0.801f, 0.278f, 0.0095f, 0.0137f);

    // Four knob frames, each with a K title.
    const float knobFrameX[] = { 0.295f, 0.466f, 0.637f, 0.8075f };
    const float knobTitleX[] = { 0.355f, 0.53f, 0.7f, 0.87f };
    for (size_t k = 0; k < 4; ++k)
    {
        place (knobFrames[k], knobFrameX[k], 0.0424f, 0.168f, 0.1951f);
        place (knobTitleLabels[k], knobTitleX[k], 0.059f, 0.0428f, 0.0301f);
    }

    // Touch strip panels with their captions, then the CV group pictures, note background and
    // output labels.
    place (modStripPanelImage, 0.025f, 0.5774f, 0.199f, 0.1671f);
    place (pitchStripPanelImage, 0.228f, 0.5774f, 0.26f, 0.1671f);
    place (touchStripCaptions[0], 0.108f, 0.58f, 0.03f, 0.0201f);
    place (touchStripCaptions[1], 0.358f, 0.58f, 0.0358f, 0.0201f);
    place (cvGroupPictures[0], 0.027f, 0.789f, 0.399f, 0.19f);
    place (cvGroupPictures[2], 0.491f, 0.789f, 0.207f, 0.19f);
    place (cvNoteBackPicture, 0.2887f, 0.9045f, 0.09f, 0.0458f);
    place (cvOutputLabels[0], 0.21f, 0.79f, 0.0628f, 0.0301f);
    place (cvOutputLabels[1], 0.425f, 0.785f, 0.0658f, 0.0301f);
    place (cvOutputLabels[2], 0.561f, 0.79f, 0.0658f, 0.0301f);

    // The font set is chosen again at every resize from the page width, using the rules'
    // threshold.
    if (R::useLargeFonts (getWidth()))
        setLargeFonts();
    else
        setCompactFonts();
}

void PX25_MainControl::applyFonts (float shrink)
{
    // Every size goes through the font cache, so switching sets repeatedly creates each font only
    // once.
    auto shared = [this] (float h, float kerning, bool regular, bool isBold) -> const juce::Font&
    { return sharedFont (h, kerning, regular, isBold); };
    // Value texts shrink without a floor; captions and texts shrink with `plain`, which never goes
    // below 8 px. For example, an 11 px range label with a shrink of 4 stays at 8 px.
    auto bold = [shrink, &shared] (juce::Label& l, float h) { l.setFont (shared (h - shrink, 0.0f, false, true)); };
    // The compact set shrinks the captions, never below 8 px.
    auto plain = [shrink, &shared] (juce::Label& l, float h, float kerning, bool regular)
    { l.setFont (shared (juce::jmax (8.0f, h - shrink), kerning, regular, false)); };

    for (int i = 0; i < R::numControls; ++i)
    {
        auto& c = value (i);
        // Value text sizes by row: 26 px for most, smaller for list rows whose entries are words.
        float height = 26.0f;
        if (i == R::scale || (i >= R::cvScale0 && i < R::cvScale0 + 3))
            height = 14.0f;
        else if ((i >= R::transportCommand0 && i < R::transportCommand0 + 3) || (i >= R::arpScale0 && i < R::arpScale0 + 3))
            height = 15.7f;
        else if (i == R::autoShutdown)
            height = 16.0f;
        else if (i == R::padSelector)
            height = 19.0f;
        else if (i == R::inputChannel)
            height = 21.0f;
        // The touch numbers keep 22 px in both sets. Swing and tempo switch between 26 and 18 px
        // however large the shrink is.
        if (i == R::touchNumber0 || i == R::touchNumber0 + 1)
            c.label.setFont (sharedFont (22.0f, 0.0f, false, true)); // the same in both sets
        else if (i == R::swing || i == R::tempo)
            c.label.setFont (sharedFont (shrink > 0.0f ? 18.0f : 26.0f, 0.0f, false, true));
        else
            bold (c.label, height);

        // Captions of CC number and similar number dials use 13.4 px instead of 14.5.
        const bool numberCaption = (i >= R::knobNumber0 && i < R::knobNumber0 + 4) || i == R::padNumber
                                   || (i >= R::transportNumber0 && i < R::transportNumber0 + 3)
                                   || i == R::touchNumber0 || i == R::touchNumber0 + 1 || i == R::swing || i == R::tempo;
        if (c.hasCaption)
            plain (*c.caption, numberCaption ? 13.4f : 14.5f, 0.02f, true);
        if (c.hasRangeLabels)
        {
            // The input channel's minimum text ("Omni") is 1 px smaller than other range labels.
            plain (*c.minLabel, i == R::inputChannel ? 11.0f : 12.0f, 0.0f, false);
            plain (*c.maxLabel, 12.0f, 0.0f, false);
        }
    }

    // These sizes replace the ones set at build time, so after the first resize the fonts always
    // come from here.
    for (auto* title : { &knobTitleLabels[0], &knobTitleLabels[1], &knobTitleLabels[2], &knobTitleLabels[3],
                         &transportTitleLabels[0], &transportTitleLabels[1], &transportTitleLabels[2],
                         &touchStripCaptions[0], &touchStripCaptions[1], &cvOutputLabels[0], &cvOutputLabels[1],
                         &cvOutputLabels[2] })
        plain (*title, 14.5f, 0.01f, true);

    for (auto* caption : { &padSwitchCaptions[0], &padSwitchCaptions[1], &transportModeCaptions[0],
                           &transportModeCaptions[1], &transportModeCaptions[2], &transportTypeCaptions[0],
                           &transportTypeCaptions[1], &transportTypeCaptions[2], &touchModeCaption, &retriggerCaption })
        plain (*caption, 14.4f, 0.01f, true);
    // The aftertouch caption, which also reads "TYPE" in the CC view, is 1.1 px smaller than the
    // other switch captions.
    plain (padSwitchCaptions[2], 13.3f, 0.01f, true);
    plain (controllerSwitchCaptions[0], 13.4f, 0.0f, true);
    plain (controllerSwitchCaptions[1], 14.4f, 0.0f, true);

    // First (left or upper) switch texts have no extra kerning, while second texts get 0.04.
    for (auto* first : { &padSwitchLeftTexts[0], &padSwitchLeftTexts[1], &padSwitchLeftTexts[2], &transportMmcLabels[0],
                         &transportMmcLabels[1], &transportMmcLabels[2], &transportGateLabels[0], &transportGateLabels[1],
                         &transportGateLabels[2], &touchPitchBendLabel, &retriggerOnLabel,
                         &controllerSwitchFirstTexts[0], &controllerSwitchFirstTexts[1] })
        plain (*first, 14.4f, 0.0f, false);
    for (auto* second : { &padSwitchRightTexts[0], &padSwitchRightTexts[1], &padSwitchRightTexts[2],
                          &transportCcLabels[0], &transportCcLabels[1], &transportCcLabels[2], &touchCcLabel,
                          &retriggerOffLabel, &controllerSwitchSecondTexts[0], &controllerSwitchSecondTexts[1] })
        plain (*second, 14.4f, 0.04f, false);
    // The transport Toggle labels are 1 px smaller than the other second texts.
    for (auto& toggle : transportToggleLabels)
        plain (toggle, 13.4f, 0.04f, false);

    plain (velocityCurveLabel, 14.4f, 0.025f, true);
}

void PX25_MainControl::setLargeFonts()
{
    applyFonts (0.0f);
}

void PX25_MainControl::setCompactFonts()
{
    // The compact set subtracts the rules' shrink constant from each size.
    applyFonts (R::compactFontShrink);
}

//==============================================================================
// Language

void PX25_MainControl::applyLanguage()
{
    // The language is read once. Every text that was translated when built is translated again
    // here.
    const bool chinese = Language::isChinese();
    auto set = [] (juce::Label& l, const juce::String& text) { l.setText (text, juce::dontSendNotification); };

    // The section frames carry their titles in the language.
    const std::pair<PictureComponent*, const char*> frames[] = {
        { &arpOnPicture, "px25_arp_frame_on" },             { &arpOffPicture, "px25_arp_frame_off" },
        { &controllerOnPicture, "px25_controller_frame_on" }, { &controllerOffPicture, "px25_controller_frame_off" },
        { &cvOnPicture, "px25_cv_frame_on" },               { &cvOffPicture, "px25_cv_frame_off" },
        { &keyOnPicture, "px25_keyboard_frame_on" },        { &keyOffPicture, "px25_keyboard_frame_off" },
        { &knobOnPicture, "px25_knobs_frame_on" },          { &knobOffPicture, "px25_knobs_frame_off" },
        { &padOnPicture, "px25_pads_frame_on" },            { &padOffPicture, "px25_pads_frame_off" },
        { &touchOnPicture, "px25_touch_frame_on" },         { &touchOffPicture, "px25_touch_frame_off" },
        { &transportOnPicture, "px25_transport_frame_on" }, { &transportOffPicture, "px25_transport_frame_off" },
    };
    // The frame images are swapped for the same "_cn" variants that `buildSectionPictures`
    // chooses.
    for (auto& [component, name] : frames)
        component->setPicture (chinese ? juce::String (name) + "_cn" : juce::String (name));

    // The curve button names the record's curve; a code outside the table keeps its text.
    static const char* const curves[] = { "Linear", "Soft", "Hard", "Fixed", "Custom" };
    // The record byte is unsigned, so only codes 0 to 4 name a curve; any larger code keeps the
    // button's current text. The text is reset only when it differs.
    const auto curve = (int) settingsRecord[0];
    if (curve < 5 && curveNameButton.getButtonText() != TRANS (curves[curve]))
        curveNameButton.setButtonText (TRANS (curves[curve]));
    set (velocityCurveLabel, TRANS ("Velocity Curve"));

    // Every caption from the text it was built with; the value texts that are names.
    for (auto& c : values)
    {
        if (c.info == nullptr)
            continue;
        if (c.hasCaption)
            set (*c.caption, TRANS (c.captionKey));
        // Value texts that are words (list, omni, and pad numbers in the note view) are rewritten
        // in the new language.
        const bool noteView = ! padModeSwitch.getToggleState();
        if (c.info->text == R::TextKind::list || c.info->text == R::TextKind::omni
            || (c.info->text == R::TextKind::padNumber && noteView))
            setValueLabel (c, (int) c.slider.getValue());
    }
    // This overrides the loop's text for the keyboard channel, whose caption key was picked by the
    // language at build time.
    set (*value (R::keyboardChannel).caption, chinese ? TRANS ("Channe1") : juce::String ("Channel"));
    // Range labels are not in the loop above, so the two translated minimum texts are set here.
    set (*value (R::swing).minLabel, TRANS ("OFF"));
    set (*value (R::inputChannel).minLabel, TRANS ("Omni"));

    // The pad texts follow the view currently shown, matching `showPadView`.
    const bool ccView = padModeSwitch.getToggleState();
    set (*value (R::padNumber).caption, TRANS (ccView ? "CC Number" : "MIDI Note"));
    set (padSwitchCaptions[0], TRANS ("MODE"));
    set (padSwitchCaptions[1], TRANS ("PAD"));
    set (padSwitchCaptions[2], TRANS (ccView ? "TYPE" : "AFTERTOUCH"));
    set (padSwitchLeftTexts[0], TRANS ("Note"));
    set (padSwitchRightTexts[0], TRANS ("CC"));
    set (padSwitchLeftTexts[1], TRANS ("Pad1-8"));
    set (padSwitchRightTexts[1], TRANS ("Pad9-16"));
    set (padSwitchLeftTexts[2], TRANS (ccView ? "Gate" : "ON"));
    set (padSwitchRightTexts[2], TRANS (ccView ? "Toggle" : "OFF"));

    // MMC, CC and USB were built untranslated and are left as they are.
    const char* const titles[] = { "PLAY", "STOP", "RECORD" };
    for (size_t k = 0; k < 3; ++k)
    {
        set (transportTitleLabels[k], TRANS (titles[k]));
        set (transportModeCaptions[k], TRANS ("MODE"));
        set (transportTypeCaptions[k], TRANS ("TYPE"));
        set (transportGateLabels[k], TRANS ("Gate"));
        set (transportToggleLabels[k], TRANS ("Toggle"));
    }
    set (touchModeCaption, TRANS ("MODE"));
    set (touchPitchBendLabel, TRANS ("Pitch Bend"));
    const char* const strips[] = { "MOD", "PITCH" };
    for (size_t k = 0; k < 2; ++k)
        set (touchStripCaptions[k], TRANS (strips[k]));

    set (retriggerCaption, TRANS ("RETRIGGER"));
    set (retriggerOnLabel, TRANS ("ON"));
    set (retriggerOffLabel, TRANS ("OFF"));
    const char* const outputs[] = { "PITCH OUT", "GATE OUT", "MOD OUT" };
    for (size_t k = 0; k < 3; ++k)
        set (cvOutputLabels[k], TRANS (outputs[k]));

    // The clock source caption's text length changes with the language, and `resized` below places
    // it again.
    set (controllerSwitchCaptions[0], TRANS ("CLOCK SOURCE"));
    set (controllerSwitchFirstTexts[0], TRANS ("Internal"));
    set (controllerSwitchCaptions[1], TRANS ("MIDI THRU"));
    set (controllerSwitchFirstTexts[1], TRANS ("ON"));
    set (controllerSwitchSecondTexts[1], TRANS ("OFF"));

    resized();   // the "CLOCK SOURCE" caption sits by width and language
}
