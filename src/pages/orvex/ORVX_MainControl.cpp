/*
 * Builds and runs the Orvex page. One Rows entry per section ties a slider-name prefix to the
 * arrays of knobs, value labels, captions and plus/minus buttons that buildRows fills, and every
 * knob change lands in sliderValueChanged. From there the shared sections write fixed bytes of
 * settingsRecord, while the scene sections write through OrvexRules::fieldByte for the current
 * scene id, and only when that scene is editable; selector rows load the chosen item back into
 * their sibling rows. comboBoxChanged reloads the scene rows, refreshFromRecord pushes a whole
 * record into the page, and applyLanguage re-texts the labels through the OrvexLanguage keys. The
 * constructor's order matters: the rows exist before the first scene is selected, and programmatic
 * row changes turn asynchronous only once everything has settled.
 */
#include "ORVX_MainControl.h"
#include "ORVX_LanguageRules.h"

#include "device/SysExMessages.h"
#include "pages/BlackBeneath.h"
#include "pages/PageHost.h"
#include "pages/PageRefreshRules.h"
#include "resources/Language.h"
#include "widgets/ComponentColours.h"

using OrvexRules::Field;
using OrvexRules::PictureSection;
using SectionPageParts::accent;
using SectionPageParts::captionGrey;

// The keyboard's scenes, by the ids the scene selector gives them.
const std::pair<int, const char*> sceneItems[] = {
    { 1, "Performance (Read only)" }, { 2, "Ableton Live (Read only)" }, { 4, "Cubase/Nuendo (Read only)" },
    { 5, "FL Studio (Read only)" },   { 6, "Logic Pro (Read only)" },    { 11, "Performance 1" },
    { 12, "Performance 2" },          { 13, "User 1" },                  { 14, "User 2" },
    { 15, "User 3" },
};

namespace
{

// The picture names of the section pairs, in PictureSection order.
const char* const sectionPictureKeys[] = { "orvx_xknob",  "orvx_transport", "orvx_aftertouch", "orvx_knob",
                                           "orvx_button", "orvx_fader",     "orvx_global",     "orvx_keyboard",
                                           "orvx_modulation", "orvx_xband", "orvx_pad",        "orvx_pedals",
                                           "orvx_split",  "orvx_arpeggiator" };

// Row 0 gets "<prefix>_font" and later rows a 1-based suffix: row 0 of "Orvx_Knob" is
// "Orvx_Knob_font" and row 2 is "Orvx_Knob_font3". OrvexRules::valueText and OrvexSteps::rangeOf
// are handed this name to pick the row's rule.
juce::String valueLabelName (const juce::String& sliderName, int row)
{
    return sliderName + "_font" + (row == 0 ? juce::String() : juce::String (row + 1));
}

void setVisibleAll (std::initializer_list<juce::Component*> components, bool visible)
{
    // Every pointer is dereferenced, so the list must hold no nulls.
    for (auto* c : components)
        c->setVisible (visible);
}
} // namespace

ORVX_MainControl::ORVX_MainControl (PageHost& o)
    : customFontLookAndFeel (o.skinsForPages().font),
      owner (&o),
      sceneSelectorLookAndFeel (o.skinsForPages().comboboxRedOrange),
      sliderLookAndFeel (o.skinsForPages().orvx),
      valueLabelLookAndFeel (o.skinsForPages().scale)
{
    // The page's own children draw with the embedded typeface; the program's
    // default look-and-feel stays the program's.
    setLookAndFeel (&customFontLookAndFeel);
    setWantsKeyboardFocus (true);

    // Each entry names a Section, the slider-name prefix and the five member arrays that buildRows
    // fills through it. rowsOf and every loop over sections rely on this list, so it must be
    // complete before buildSections runs.
    for (const auto& rows : std::initializer_list<Rows> {
        { Section::xknob, "Orvx_Xknob", xknobSliders, xknobValueLabels, xknobTextLabels, xknobPlusButtons, xknobMinusButtons },
        { Section::transport, "Orvx_Transport", transportSliders, transportValueLabels, transportTextLabels,
          transportPlusButtons, transportMinusButtons },
        { Section::afterTouch, "Orvx_AfterTouch", afterTouchSliders, afterTouchValueLabels, afterTouchTextLabels,
          afterTouchPlusButtons, afterTouchMinusButtons },
        { Section::knob, "Orvx_Knob", knobSliders, knobValueLabels, knobTextLabels, knobPlusButtons, knobMinusButtons },
        { Section::button, "Orvx_Button", buttonSliders, buttonValueLabels, buttonTextLabels, buttonPlusButtons,
          buttonMinusButtons },
        { Section::fader, "Orvx_Fader", faderSliders, faderValueLabels, faderTextLabels, faderPlusButtons, faderMinusButtons },
        { Section::global, "Orvx_Global", globalSliders, globalValueLabels, globalTextLabels, globalPlusButtons,
          globalMinusButtons },
        { Section::keyboard, "Orvx_Keyboard", keyboardSliders, keyboardValueLabels, keyboardTextLabels,
          keyboardPlusButtons, keyboardMinusButtons },
        { Section::modulation, "Orvx_Modulation", modulationSliders, modulationValueLabels, modulationTextLabels,
          modulationPlusButtons, modulationMinusButtons },
        { Section::xband, "Orvx_Xband", xbandSliders, xbandValueLabels, xbandTextLabels, xbandPlusButtons, xbandMinusButtons },
        { Section::pad, "Orvx_Pad", padSliders, padValueLabels, padTextLabels, padPlusButtons, padMinusButtons },
        { Section::pedals, "Orvx_Pedals", pedalsSliders, pedalsValueLabels, pedalsTextLabels, pedalsPlusButtons,
          pedalsMinusButtons },
        { Section::splitLeftPart, "Orvx_SplitLeftPart", splitLeftPartSliders, splitLeftPartValueLabels,
          splitLeftPartTextLabels, splitLeftPartPlusButtons, splitLeftPartMinusButtons },
        { Section::splitRightPart, "Orvx_SplitRightPart", splitRightPartSliders, splitRightPartValueLabels,
          splitRightPartTextLabels, splitRightPartPlusButtons, splitRightPartMinusButtons },
        { Section::splitControlAssign, "Orvx_SplitControlAssign", splitControlAssignSliders,
          splitControlAssignValueLabels, splitControlAssignTextLabels, splitControlAssignPlusButtons,
          splitControlAssignMinusButtons },
        { Section::arpeggiator, "Orvx_Arpeggiator", arpeggiatorSliders, arpeggiatorValueLabels, arpeggiatorTextLabels,
          arpeggiatorPlusButtons, arpeggiatorMinusButtons },
    })
        sections.push_back (rows);

    // Pictures first, then the rows, then the tabs and covers.
    buildPicturesAndScene();
    buildSections();
    buildTabsAndCovers();
    // settleFirstState selects scene 1, whose handler shows readOnlyOverlay and hides
    // arpeggiatorCover, so it must come after buildTabsAndCovers has added them. It also calls
    // sliderValueChanged on every row, so all rows must already exist.
    settleFirstState();
    // Built in the program's language: every text as a language switch sets it.
    applyLanguage();
    // From here on, setRowValue's changes reach sliderValueChanged asynchronously; everything
    // above was stored as it happened.
    valueNotification = juce::sendNotificationAsync;
}

ORVX_MainControl::~ORVX_MainControl()
{
    // Each component that uses one of the page's look-and-feel members is detached here, before
    // those members are destroyed with the page.
    sceneSelector.setLookAndFeel (nullptr);
    // releaseRowLooks does the same for the row knobs and value labels of each section.
    for (auto& rows : sections)
        SectionPageParts::releaseRowLooks (rows.sliders, rows.valueLabels);
    for (auto* b : { &buttonModeOffButton, &buttonModeOnButton, &padModeOffButton, &padModeOnButton })
        b->setLookAndFeel (nullptr);
    // The page's own look-and-feel is detached last, after its children.
    setLookAndFeel (nullptr);
}

bool ORVX_MainControl::isChineseChoice() const
{
    // The language is read at each call, so building, layout and images follow whatever language
    // is current at that moment.
    return Language::isChinese();
}

//==============================================================================
// Construction

void ORVX_MainControl::makeCaptionLabel (juce::Label& label, const juce::String& text, const juce::String& name)
{
    SectionPageParts::makeCaptionLabel (*this, label, text, name);
}

void ORVX_MainControl::buildRows (const Rows& g, std::initializer_list<std::pair<double, double>> ranges,
                                  std::initializer_list<const char*> firstTexts, std::initializer_list<const char*> names,
                                  std::initializer_list<int> hidden, std::initializer_list<int> swatches)
{
    // The row count comes from ranges; firstTexts and names are walked in step with it and must
    // each hold at least that many entries.
    const int n = (int) ranges.size();
    const juce::String sliderName (g.name);
    // Captions and step buttons all carry this one "_combine" name, which mouseDown looks up to
    // select the section.
    const auto combine = sliderName + "_combine";

    auto range = ranges.begin();
    for (int i = 0; i < n; ++i, ++range)
    {
        auto& s = SectionPageParts::addRowKnob (*this, g.sliders, *this, range->first, range->second, sliderName,
                                                sliderLookAndFeel);
        // The wheel never turns a row knob; wheel events are left to mouseWheelMove, which may
        // scroll the page.
        s.setScrollWheelEnabled (false);
        jux::setColour (s, juce::Slider::backgroundColourId, accent);
    }

    // Each value label gets its own name by row, and its first text before any value has been
    // stored.
    auto text = firstTexts.begin();
    for (int i = 0; i < n; ++i, ++text)
        SectionPageParts::addValueLabel (*this, g.valueLabels, *this, valueLabelLookAndFeel,
                                         valueLabelName (sliderName, i), *text);
    // Swatch rows show a colour instead of a text: a black outline, the accent background and the
    // knob's look-and-feel. Every index must be below n.
    for (int i : swatches)
    {
        auto* l = g.valueLabels[i];
        jux::setColours (*l, { { juce::Label::outlineColourId, juce::Colours::black },
                               { juce::Label::backgroundColourId, accent } });
        l->setLookAndFeel (&sliderLookAndFeel);
    }

    auto caption = names.begin();
    for (int i = 0; i < n; ++i, ++caption)
        SectionPageParts::addRowCaption (*this, g.textLabels, combine, *caption);

    for (auto* buttons : { &g.plusButtons, &g.minusButtons })
    {
        // The plus and minus rows are built by the same loop; the array being filled picks the
        // picture.
        const auto picture = buttons == &g.plusButtons ? "orvx_plus" : "orvx_minus";
        for (int i = 0; i < n; ++i)
        {
            auto& b = SectionPageParts::addStepButton (*this, *buttons, *this, picture, combine);
            jux::setColours (b, { { juce::DrawableButton::backgroundColourId, juce::Colour (0xffffff00) },
                                  { juce::DrawableButton::backgroundOnColourId, juce::Colour (0xffffff00) } });
        }
    }

    // Hidden rows are built like the rest and only then hidden, so every row index exists in all
    // five arrays whatever is shown.
    for (int i : hidden)
        showRow (g, i, false);
}

void ORVX_MainControl::showRow (const Rows& g, int row, bool visible)
{
    // All five pieces of one row change visibility together; the row must exist in each array.
    setVisibleAll ({ g.sliders[row], g.valueLabels[row], g.textLabels[row], g.plusButtons[row], g.minusButtons[row] },
                   visible);
}

void ORVX_MainControl::buildSwitch (juce::Button& sw, const juce::String& name)
{
    SectionPageParts::addSwitch (*this, sw, *this, name);
}

void ORVX_MainControl::buildModeButton (juce::TextButton& b, int radioGroup, const char* text,
                                        const juce::String& name, bool on)
{
    // Set up before it joins the page: a button switched on in a radio group looks through
    // all its siblings for others of the group to switch off, and a new pair has none on.
    b.setRadioGroupId (radioGroup);
    b.setClickingTogglesState (true);
    b.setButtonText (text);
    b.addListener (this);
    jux::setColours (b, { { juce::TextButton::buttonColourId, juce::Colour (0xff292929) },
                          { juce::TextButton::buttonOnColourId, accent } });
    b.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    jux::setColours (b, { { juce::TextButton::textColourOffId, captionGrey },
                          { juce::TextButton::textColourOnId, juce::Colours::white } });
    b.addMouseListener (this, false);
    b.setName (name);
    jux::setColour (b, juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    // Only the starting button of each pair is switched on, and without notification, so no
    // buttonClicked runs while the page is built.
    if (on)
        b.setToggleState (true, juce::dontSendNotification);
    b.setLookAndFeel (&sliderLookAndFeel);
    // Added last, as the comment above requires.
    addAndMakeVisible (b);
}

void ORVX_MainControl::buildFrame (PictureComponent& frame, const juce::String& name)
{
    frame.setImagePlacement (juce::RectanglePlacement::stretchToFit);
    SectionPageParts::addFrame (*this, frame, "orvx_panel_frame", name);
}

void ORVX_MainControl::buildPicturesAndScene()
{
    pagePicture.setPicture ("orvx_page_frame");
    pagePicture.setImagePlacement (juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible (pagePicture);
    // The page picture takes a name and a mouse listener so that presses on it reach mouseDown
    // like those on the section pictures.
    pagePicture.setName ("ORVX_one_bg");
    pagePicture.addMouseListener (this, false);

    makeCaptionLabel (pageBackgroundLabel, {}, "ORVX_to_bg");

    // Each section has two pictures: the even index is the selected one and the odd index the
    // normal one. The selected picture is added hidden, so every section starts unselected.
    for (int i = 0; i < OrvexRules::numPictureSections; ++i)
    {
        addAndMakeVisible (sectionPictures[(size_t) (2 * i)]);
        sectionPictures[(size_t) (2 * i)].setVisible (false);
        addAndMakeVisible (sectionPictures[(size_t) (2 * i + 1)]);
    }
    // Picture names are set only after all the pictures have been added.
    setSectionImages (isChineseChoice());

    addAndMakeVisible (sceneCaptionLabel);
    sceneCaptionLabel.setText ("SceneSettings", juce::dontSendNotification);
    sceneCaptionLabel.setJustificationType (juce::Justification::right);

    addAndMakeVisible (sceneSelector);
    // Items use the table's ids, which skip several numbers, so the selector is always driven by
    // id (setSelectedId, getSelectedId) and never by index.
    for (auto& [id, text] : sceneItems)
        sceneSelector.addItem (juce::translate (text), id);
    sceneSelector.addListener (this);
    jux::setColours (sceneSelector, { { juce::ComboBox::outlineColourId, juce::Colours::transparentBlack },
                                      { juce::ComboBox::textColourId, juce::Colours::white },
                                      { juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack },
                                      { juce::Label::textColourId, juce::Colours::black } });
    // Shown while no id is selected, as after refreshFromRecord selects an id that is not in the
    // list.
    sceneSelector.setTextWhenNothingSelected (juce::translate ("Not Take"));
    sceneSelector.setLookAndFeel (&sceneSelectorLookAndFeel);
}

void ORVX_MainControl::setSectionImages (bool chinese)
{
    for (int i = 0; i < OrvexRules::numPictureSections; ++i)
    {
        // Index i is cast straight to PictureSection, so sectionPictureKeys must follow that
        // enumeration's order.
        const auto section = (PictureSection) i;
        // The X BAND frames carry their English title in both languages.
        const auto language = chinese && section != PictureSection::xband ? juce::String ("_cn") : juce::String();
        const auto name = OrvexRules::pictureSectionName (section);
        auto& selected = sectionPictures[(size_t) (2 * i)];
        auto& normal = sectionPictures[(size_t) (2 * i + 1)];
        // A name is the key plus "_off" or "_on", plus "_cn" in Chinese: the knob section in
        // Chinese uses "orvx_knob_off_cn" and "orvx_knob_on_cn".
        normal.setPicture (juce::String (sectionPictureKeys[i]) + "_off" + language);
        selected.setPicture (juce::String (sectionPictureKeys[i]) + "_on" + language);
        for (auto* p : { &normal, &selected })
        {
            p->setImagePlacement (juce::RectanglePlacement::stretchToFit);
            // Both pictures carry the section's name, which mouseDown maps back to the section.
            p->setName (name);
            // Removing the listener before adding it keeps one registration per picture, however
            // often the language changes.
            p->removeMouseListener (this);
            p->addMouseListener (this, false);
        }
    }
}

void ORVX_MainControl::setCurvePicture (int curveByte)
{
    // When there is no picture for this byte, the current one stays in place.
    auto curve = page_refresh::orvexCurvePicture (curveByte);
    if (! curve)
        return;
    using C = page_refresh::CurvePicture;
    // Any curve other than the four named ones shows the custom picture.
    const char* name = *curve == C::normal ? "orvx_curve_normal"
                       : *curve == C::fixed ? "orvx_curve_fixed"
                       : *curve == C::soft ? "orvx_curve_soft"
                       : *curve == C::hard ? "orvx_curve_hard"
                                           : "orvx_curve_custom";
    // The Chinese picture is chosen by the language at the time of the call, so applyLanguage
    // calls this again.
    curveButton.setPicture (juce::String (name) + (isChineseChoice() ? "_cn" : ""));
}

void ORVX_MainControl::buildSections()
{
    using R = std::pair<double, double>;
    // Read once, so the captions that differ by language follow the language current during the
    // build; applyLanguage sets them again later.
    const bool chinese = isChineseChoice();

    // Both xknob rows are hidden; row 1 is a colour swatch.
    buildRows (rowsOf (Section::xknob), { R { 0, 3 }, R { 0, 26 } }, { "Program", "" }, { "Mode", "Color" }, { 0, 1 }, { 1 });

    // Transport has a selector of 0..6, a CC# of 0..127 and a channel of 0..16, all visible.
    buildRows (rowsOf (Section::transport), { R { 0, 6 }, R { 0, 127 }, R { 0, 16 } }, { "T1", "12", "Global" },
               { "Transport", "CC#", "Channel" }, {}, {});
    buildSwitch (transportTypeSwitch, "Orvx_Transport_combine");
    makeCaptionLabel (transportTypeCaption, "Type", "Orvx_Transport_combine");
    makeCaptionLabel (transportToggleCaption, "Toggle", "Orvx_Transport_combine");
    makeCaptionLabel (transportGateCaption, "Gate", "Orvx_Transport_combine");

    // The first text is the lowercase form keyOf gives for this key, so applyLanguage can map it
    // back.
    buildRows (rowsOf (Section::afterTouch), { R { 0, 128 } }, { "touch Allocation" }, { "Touch Allocation" }, {}, {});

    // Knob: the Mode row 0 and the Color row 4 are hidden, and row 4 is a swatch.
    buildRows (rowsOf (Section::knob), { R { 0, 3 }, R { 0, 8 }, R { 0, 127 }, R { 0, 16 }, R { 0, 26 } },
               { "CC", "K1", "12", "Global", "" }, { "Mode", "Knob", "CC#", "Channel", "Color" }, { 4, 0 }, { 4 });

    // Radio group 55 pairs the two button-mode buttons. OFF starts on, so the button section
    // starts outside sound mode, which stepConditions reads from the ON button.
    buildModeButton (buttonModeOffButton, 55, "BUTTON MODE OFF", "Orvx_Button_combine", true);
    buildModeButton (buttonModeOnButton, 55, "BUTTON MODE ON", "Orvx_Button_combine", false);
    // Button rows: Mode and Color are hidden. applyButtonMode widens the CC# range to 0..211 in
    // voice mode.
    buildRows (rowsOf (Section::button), { R { 0, 3 }, R { 0, 8 }, R { 0, 127 }, R { 0, 16 }, R { 0, 26 } },
               { "CC", "B1", "12", "Global", "" }, { "Mode", "Button", "CC#", "Channel", "Color" }, { 4, 0 }, { 4 });
    buildSwitch (buttonTypeSwitch, "Orvx_Button_combine");
    makeCaptionLabel (buttonTypeCaption, "Type", "Orvx_Button_combine");
    makeCaptionLabel (buttonToggleCaption, "Toggle", "Orvx_Button_combine");
    makeCaptionLabel (buttonGateCaption, "Gate", "Orvx_Button_combine");

    // Fader: the Mode row is hidden.
    buildRows (rowsOf (Section::fader), { R { 0, 3 }, R { 0, 8 }, R { 0, 127 }, R { 0, 16 } },
               { "CC", "F1", "12", "Global" }, { "Mode", "Fader", "CC#", "Channel" }, { 0 }, {});

    // Global: Channel, Bank MSB and Bank LSB are hidden, leaving Standby, though sharedPartChanged
    // still stores rows 1..3.
    buildRows (rowsOf (Section::global), { R { 0, 16 }, R { 0, 3 }, R { 0, 127 }, R { 0, 127 } },
               { "1", "30 MIN", "0", "0" }, { "Channel", "Standby", "Bank MSB", "Bank LSB" }, { 0, 2, 3 }, {});

    // The caption key differs by language, and applyLanguage sets the same key again.
    buildRows (rowsOf (Section::keyboard), { R { 0, 16 }, R { 0, 20 } }, { "Global", "OFF" },
               { chinese ? "channel" : "Channel", "Scale" }, {}, {});
    buildSwitch (keyboardScaleModeSwitch, "Orvx_Keyboard_combine");
    makeCaptionLabel (keyboardScaleModeCaption, "Scale Mode", "Orvx_Keyboard_combine");
    makeCaptionLabel (keyboardLearnCaption, "Learn", "Orvx_Keyboard_combine");
    makeCaptionLabel (keyboardEasyCaption, "Easy", "Orvx_Keyboard_combine");
    buildSwitch (keyboardAftertouchSwitch, "Orvx_Keyboard_combine");
    makeCaptionLabel (keyboardAftertouchCaption, "Aftertouch", "Orvx_Keyboard_combine");
    makeCaptionLabel (keyboardOnCaption, "On", "Orvx_Keyboard_combine");
    makeCaptionLabel (keyboardOffCaption, "Off", "Orvx_Keyboard_combine");
    addAndMakeVisible (curveButton);
    curveButton.addListener (this);
    // Shows byte 0's curve picture until the record is loaded.
    setCurvePicture (0);
    // Named like the keyboard's rows, so a press on the curve selects the keyboard section.
    curveButton.setName ("Orvx_Keyboard_combine");
    curveButton.addMouseListener (this, false);
    addAndMakeVisible (curveCaption);
    curveCaption.setJustificationType (juce::Justification::centred);
    curveCaption.setEditable (false, false, false);
    jux::setColours (curveCaption, { { juce::Label::textColourId, captionGrey },
                                     { juce::Label::outlineColourId, juce::Colours::black },
                                     { juce::Label::backgroundColourId, juce::Colours::black } });
    curveCaption.setText ("Vel. Curve", juce::dontSendNotification);
    curveCaption.setName ("Orvx_Keyboard_combine");
    curveCaption.addMouseListener (this, false);

    buildRows (rowsOf (Section::modulation), { R { 0, 127 }, R { 0, 16 } }, { "1", "Global" }, { "CC#", "Channel" }, {}, {});
    // The X BAND depth range comes from xbandValueRange rather than from a literal.
    buildRows (rowsOf (Section::xband), { R { (double) xbandValueRange[0], (double) xbandValueRange[1] }, R { 0, 16 } }, { "11", "Global" },
               { "CC#", "Channel" }, {}, {});

    // Radio group 56 is the pad pair, with OFF (note mode) starting on.
    buildModeButton (padModeOffButton, 56, "Pad MODE OFF", "Orvx_Pad_combine", true);
    buildModeButton (padModeOnButton, 56, "Pad MODE ON", "Orvx_Pad_combine", false);
    buildSwitch (padBankSwitch, "Orvx_Pad_combine");
    makeCaptionLabel (padBankCaption, "Page", "Orvx_Pad_combine");
    makeCaptionLabel (padBank9to16Caption, "9~16", "Orvx_Pad_combine");
    makeCaptionLabel (padBank1to8Caption, "1~8", "Orvx_Pad_combine");
    // Pad: the Color row 3 is hidden and is a swatch.
    buildRows (rowsOf (Section::pad), { R { 0, 8 }, R { 0, 127 }, R { 0, 16 }, R { 0, 26 } }, { "P1", "C#-1", "Global", "" },
               { "Pad", "Note", "Channel", "Color" }, { 3 }, { 3 });
    buildSwitch (padTypeSwitch, "Orvx_Pad_combine");
    makeCaptionLabel (padTypeCaption, "Type", "Orvx_Pad_combine");
    makeCaptionLabel (padToggleCaption, "Toggle", "Orvx_Pad_combine");
    makeCaptionLabel (padGateCaption, "Gate", "Orvx_Pad_combine");

    const char* const pedalCaptions[] = { "ASSIGN", "PROG SWITCH", "SUSTAIN" };
    // Three pedals, each with its frame, title, mode switch and captions; the index k matches rows
    // 2k and 2k + 1 below.
    for (int k = 0; k < 3; ++k)
    {
        auto& p = pedals[(size_t) k];
        buildFrame (p.frame, "Orvx_Pedals_combine");
        makeCaptionLabel (p.caption, pedalCaptions[k], "Orvx_Pedals_combine");
        buildSwitch (p.modeSwitch, "Orvx_Pedals_combine");
        makeCaptionLabel (p.modeCaption, "Mode", "Orvx_Pedals_combine");
        makeCaptionLabel (p.programCaption, "Program", "Orvx_Pedals_combine");
        makeCaptionLabel (p.ccCaption, "CC", "Orvx_Pedals_combine");
    }
    // Six rows, a number and a channel per pedal. Row 2k is pedal k's number (CC#, or Program
    // 0..128 through applyPedalMode), and row 2k + 1 is its channel.
    buildRows (rowsOf (Section::pedals), { R { 0, 127 }, R { 0, 16 }, R { 0, 128 }, R { 0, 16 }, R { 0, 127 }, R { 0, 16 } },
               { "11", "Global", "+/-", "Global", "64", "Global" },
               { "CC#", "Channel", "Program", "Channel", "CC#", "Channel" }, {}, {});
    for (auto& p : pedals)
    {
        buildSwitch (p.typeSwitch, "Orvx_Pedals_combine");
        makeCaptionLabel (p.typeCaption, "Mode", "Orvx_Pedals_combine");
        makeCaptionLabel (p.switchCaption, "Switch", "Orvx_Pedals_combine");
        makeCaptionLabel (p.linearCaption, chinese ? "linear" : "Linear", "Orvx_Pedals_combine");
        // Each pedal's type switch and its captions start hidden; applyPedalMode shows them in CC
        // mode.
        setVisibleAll ({ &p.typeCaption, &p.switchCaption, &p.linearCaption, &p.typeSwitch }, false);
    }

    // The three split frames all take the left part's name, so a press on any of them selects the
    // same section.
    for (auto* frame : { &splitLeftPartFrame, &splitRightPartFrame, &splitControlAssignFrame })
        buildFrame (*frame, "Orvx_SplitLeftPart_combine");
    makeCaptionLabel (splitLeftPartCaption, "LEFT PART", "Orvx_SplitLeftPart_combine");
    makeCaptionLabel (splitRightPartCaption, "RIGHT PART", "Orvx_SplitLeftPart_combine");
    makeCaptionLabel (splitControlAssignCaption, "CONTROL ASSIGN", "Orvx_SplitLeftPart_combine");
    // The control-assign caption stays hidden, as do rows 1..8 below, leaving only row 0.
    splitControlAssignCaption.setVisible (false);
    buildRows (rowsOf (Section::splitLeftPart), { R { 0, 16 } }, { "Global" }, { "Channel" }, {}, {});
    buildRows (rowsOf (Section::splitRightPart), { R { 0, 87 }, R { 0, 16 } }, { "12", "Global" },
               { "Split Point", "Channel" }, {}, {});
    buildRows (rowsOf (Section::splitControlAssign),
               { R { 0, 1 }, R { 0, 1 }, R { 0, 1 }, R { 0, 1 }, R { 0, 1 }, R { 0, 1 }, R { 0, 1 }, R { 0, 1 }, R { 0, 1 } },
               { "Right Part", "Right Part", "Right Part", "Right Part", "Right Part", "Right Part", "Right Part",
                 "Right Part", "Right Part" },
               { "CONTROL ASSIGN", "Octave1", "Transpose1", "Pitch Bend1", "Modulation1", "Arpeggiator1", "Chord1",
                 "Sustain1", "Aftertouch1" },
               { 1, 2, 3, 4, 5, 6, 7, 8 }, {});

    // Arpeggiator: nine rows, all visible; the swing range starts at 50.
    buildRows (rowsOf (Section::arpeggiator),
               { R { 50, 75 }, R { 0, 7 }, R { 0, 270 }, R { 0, 6 }, R { 0, 3 }, R { 0, 18 }, R { 0, 100 }, R { 0, 1 }, R { 0, 2 } },
               { "OFF", "4/1", "120", "Played", "1", "50%", "0", "OFF", "Internal" },
               { "Swing", "Rate", "Tempo", "Order", "Octave", chinese ? "gate" : "Gate", "Mutate", "Latch", "Clock" },
               {}, {});
}

void ORVX_MainControl::buildTabsAndCovers()
{
    // Thirteen tabs. OrvexRules::tabNames and tabTexts must hold at least 13 entries, and resized
    // and selectSection index the tabs by the same position.
    for (int t = 0; t < 13; ++t)
    {
        auto* l = sectionTabLabels.add (new juce::Label());
        addAndMakeVisible (l);
        l->setJustificationType (juce::Justification::centred);
        l->setEditable (false, false, false);
        jux::setColours (*l, { { juce::Label::outlineColourId, juce::Colours::transparentBlack },
                               { juce::Label::backgroundColourId, juce::Colours::black },
                               { juce::Label::textColourId, juce::Colours::white } });
        l->setName (OrvexRules::tabNames()[(size_t) t]);
        l->setText (OrvexRules::tabTexts()[(size_t) t], juce::dontSendNotification);
        l->addMouseListener (this, false);
    }

    // The page paints nothing of its own: the read-only veil darkens only what its
    // children paint over the window's black.
    BlackBeneath::markPaintsNothing (*this);
    addAndMakeVisible (readOnlyOverlay);
    // The read-only veil starts hidden; comboBoxChanged shows it for read-only scenes.
    readOnlyOverlay.setVisible (false);
    jux::setColour (readOnlyOverlay, juce::Label::backgroundColourId, juce::Colour (0xb2000000));
    readOnlyOverlay.setEditable (false, false, false);
    readOnlyOverlay.setName ("pickmode");
    readOnlyOverlay.addMouseListener (this, false);

    addAndMakeVisible (arpeggiatorCover);
    jux::setColour (arpeggiatorCover, juce::Label::backgroundColourId, juce::Colour (0xcc000000));
    arpeggiatorCover.setEditable (false, false, false);
    // The cover takes the arpeggiator's section name, so presses on it reach mouseDown with that
    // name.
    arpeggiatorCover.setName ("Orvx_Arpeggiator_combine");
    arpeggiatorCover.addMouseListener (this, false);
}

// The settled first state, reached here at once: the first scene (read-only
// "Performance") is selected, the button and pad sections are in their first modes,
// every pedal is in CC mode and every row has stored its first value. The keyboard
// switches show on, as the record's 0 in bytes 8 and 9 means.
void ORVX_MainControl::settleFirstState()
{
    // Synchronous, so comboBoxChanged runs here and loads the read-only scene 1 before the rows
    // below store their values.
    sceneSelector.setSelectedId (1, juce::sendNotificationSync);

    // Sections are visited in the order of the list built in the constructor.
    for (auto& rows : sections)
    {
        // The button and pad sections are put into their first modes, and each pedal's mode switch
        // is turned on, before that section's rows are stored.
        if (rows.section == Section::button)
            applyButtonMode (false);
        else if (rows.section == Section::pad)
            applyPadMode (false);
        else if (rows.section == Section::pedals)
            for (auto& p : pedals)
                p.modeSwitch.setToggleState (true, juce::sendNotification);

        // Each slider is passed to sliderValueChanged directly, so every row stores its first
        // value and sets its label whether or not its value changed.
        for (auto* s : rows.sliders)
            sliderValueChanged (s);
    }

    // The switches follow bytes in which 0 means on; no notification is sent, so nothing is
    // written back.
    keyboardScaleModeSwitch.setToggleState (OrvexRules::switchOnForInvertedByte (settingsRecord[OrvexRules::scaleModeByte]),
                                            juce::dontSendNotification);
    keyboardAftertouchSwitch.setToggleState (
        OrvexRules::switchOnForInvertedByte (settingsRecord[OrvexRules::aftertouchSwitchByte]), juce::dontSendNotification);
}

//==============================================================================
// Record access

int ORVX_MainControl::sceneId() const { return settingsRecord[OrvexRules::sceneIdByte]; }

// bytes holds uint8_t, so the result is 0..255.
int ORVX_MainControl::signedByte (size_t index) const { return (int) settingsRecord.bytes[index]; }

uint8_t* ORVX_MainControl::sceneField (Field field, int item)
{
    // fieldByte gives nothing for a scene without that field or item; callers then get nullptr and
    // skip the write.
    if (auto i = OrvexRules::fieldByte (sceneId(), field, item))
        return &settingsRecord.bytes[*i];
    return nullptr;
}

void ORVX_MainControl::setRowValue (juce::Slider& slider, double value)
{
    // Every programmatic row change passes through here, so valueNotification alone decides
    // whether it is synchronous or asynchronous.
    slider.setValue (value, valueNotification);
}

int ORVX_MainControl::buttonItem() const
{
    // The scene's selection byte for the button mode shown; a scene without that byte starts from
    // button 1.
    const auto b = OrvexRules::sceneByte (sceneId(), buttonVoiceMode() ? OrvexRules::buttonVoiceSelectionByte
                                                                        : OrvexRules::buttonCcSelectionByte);
    return b ? (int) settingsRecord.bytes[*b] : 1;
}

int ORVX_MainControl::padItemOfMode() const
{
    // The same for pads, by CC or note mode, and again 1 when the scene has no such byte.
    const auto b = OrvexRules::sceneByte (sceneId(), padCcMode() ? OrvexRules::padCcSelectionByte
                                                                  : OrvexRules::padNoteSelectionByte);
    return b ? (int) settingsRecord.bytes[*b] : 1;
}

const ORVX_MainControl::Rows* ORVX_MainControl::rowsOfSlider (const juce::Slider* slider, int& row) const
{
    // A linear search; row is written only when a section holds the slider.
    for (auto& rows : sections)
    {
        const int i = rows.sliders.indexOf (slider);
        if (i >= 0)
        {
            row = i;
            return &rows;
        }
    }
    return nullptr;
}

//==============================================================================
// Sliders

void ORVX_MainControl::setValueText (const Rows& rows, int row, int v)
{
    auto& label = *rows.valueLabels[row];
    // valueText picks the text by the label's name and the pad page switch; nullopt leaves the
    // label as it is.
    if (auto text = OrvexRules::valueText (label.getName(), v, padBankSwitch.getToggleState()))
        label.setText (*text, juce::dontSendNotification);
}

void ORVX_MainControl::sliderValueChanged (juce::Slider* slider)
{
    int row = 0;
    const auto* found = rowsOfSlider (slider, row);
    // A slider that belongs to no row is ignored.
    if (found == nullptr)
        return;
    // Values are truncated to int, since rows step by whole numbers.
    const int v = (int) slider->getValue();
    // Sections whose bytes live in the current scene's block go to scenePartChanged; the rest
    // write fixed record bytes in sharedPartChanged.
    switch (found->section)
    {
        case Section::xknob:
        case Section::transport:
        case Section::afterTouch:
        case Section::knob:
        case Section::button:
        case Section::fader:
        case Section::pad:
            scenePartChanged (*found, row, v);
            break;
        case Section::global:
        case Section::keyboard:
        case Section::modulation:
        case Section::xband:
        case Section::pedals:
        case Section::splitLeftPart:
        case Section::splitRightPart:
        case Section::splitControlAssign:
        case Section::arpeggiator:
            sharedPartChanged (*found, row, v);
            break;
    }
}

void ORVX_MainControl::sharedPartChanged (const Rows& g, int row, int v)
{
    using namespace OrvexRules;
    auto& r = settingsRecord;
    auto& label = *g.valueLabels[row];
    auto set = [&label] (const juce::String& text) { label.setText (text, juce::dontSendNotification); };
    // Every store is clamped to 0..255 before it is written through the record's operator[].
    auto store = [&r] (int index, int value) { r[(size_t) index] = (uint8_t) juce::jlimit (0, 255, value); };

    switch (g.section)
    {
        case Section::modulation:
            // Row 0 is the CC number and row 1 the channel, each with its own text.
            if (row == 0) { store (modulationCcByte, v); set (numberText (v)); }
            else          { store (modulationChannelByte, v); set (channelText (v)); }
            break;
        case Section::xband:
            if (row == 0)
            {
                // One row value becomes two bytes through splitValue, and the label shows the row
                // value through xbandText.
                const auto b = splitValue (v);
                store (xbandLowByte, b.low);
                store (xbandHighByte, b.high);
                set (xbandText (v));
            }
            else { store (xbandChannelByte, v); set (channelText (v)); }
            break;
        case Section::keyboard:
            if (row == 0)
            {
                store (keyboardChannelByte, v);
                // A 0 is stored, then the knob is sent to 1. That second change comes back here
                // and stores 1, so a keyboard channel of 0 does not stay in the record and its
                // label never shows it.
                if (v == 0)
                    setRowValue (*g.sliders[0], 1);
                else
                    set (numberText (v));
            }
            else { store (scaleByte, v); setValueText (g, row, v); }
            break;
        case Section::global:
            // Row 0, the hidden channel, is not stored.
            if (row == 1) { store (standbyByte, v); setValueText (g, row, v); }
            else if (row == 2) { store (bankMsbByte, v); set (numberText (v)); }
            else if (row == 3) { store (bankLsbByte, v); set (numberText (v)); }
            break;
        case Section::pedals:
        {
            // Rows pair up per pedal: row 3 is pedal 1's channel and row 4 is pedal 2's number.
            const int k = row / 2;
            const bool cc = pedals[(size_t) k].modeSwitch.getToggleState();
            if (row % 2 == 0)
            {
                // In program mode the number is only shown, not stored.
                if (cc) { store (pedalCcByte (k), v); set (numberText (v)); }
                else set (pedalProgramText (v));
            }
            else
            {
                // The channel goes to the CC channel byte or to the program channel byte, by the
                // mode shown.
                store (cc ? pedalCcChannelByte (k) : pedalProgramChannelByte (k), v);
                set (channelText (v));
            }
            break;
        }
        case Section::splitLeftPart:
            store (splitLeftChannelByte, v);
            set (channelText (v));
            break;
        case Section::splitRightPart:
            if (row == 0) { store (splitPointByte, v); setValueText (g, row, v); }
            else { store (splitRightChannelByte, v); set (channelText (v)); }
            break;
        case Section::splitControlAssign:
            // Only row 0 is stored; rows 1..8 are hidden and changes to them are ignored.
            if (row == 0) { store (controlAssignByte, v); setValueText (g, row, v); }
            break;
        case Section::arpeggiator:
            switch (row)
            {
                case 0: store (swingByte, v); set (swingText (v)); break;
                case 1: store (rateByte, v); setValueText (g, row, v); break;
                case 2:
                {
                    // Tempo is split across two bytes, like the X BAND depth.
                    const auto b = tempoBytes (v);
                    store (tempoLowByte, b.low);
                    store (tempoHighByte, b.high);
                    set (tempoText (v));
                    break;
                }
                case 3: store (orderByte, v); setValueText (g, row, v); break;
                // Stored from 0, shown from 1: a knob at 2 shows "3".
                case 4: store (octaveByte, v); set (numberText (v + 1)); break;
                // The stored byte is derived from the row value through gateByte, while the label
                // shows the row value.
                case 5: store (gateRecordByte, gateByte (v)); set (gateText (v)); break;
                case 6: store (mutateByte, v); set (numberText (v)); break;
                case 7: store (latchByte, v); setValueText (g, row, v); break;
                case 8: store (clockByte, v); setValueText (g, row, v); break;
                default: break;
            }
            break;
        case Section::xknob:
        case Section::transport:
        case Section::afterTouch:
        case Section::knob:
        case Section::button:
        case Section::fader:
        case Section::pad:
            // Scene sections never arrive here; sliderValueChanged sends them to scenePartChanged.
            break;
    }
}

void ORVX_MainControl::scenePartChanged (const Rows& g, int row, int v)
{
    using namespace OrvexRules;
    auto& label = *g.valueLabels[row];
    auto set = [&label] (const juce::String& text) { label.setText (text, juce::dontSendNotification); };
    // Evaluated once per change: every write below is skipped in a scene that is not editable,
    // while the labels still change.
    const bool editable = isEditableScene (sceneId());
    auto write = [this] (Field field, int item, int value)
    {
        // A missing field or item is skipped; values are clamped to 0..255.
        if (auto* b = sceneField (field, item))
            *b = (uint8_t) juce::jlimit (0, 255, value);
    };
    // Reads the current scene's selection byte, or 0 when the scene has none.
    auto selection = [this] (int b)
    {
        const auto i = sceneByte (sceneId(), b);
        return i ? (int) settingsRecord.bytes[*i] : 0;
    };

    switch (g.section)
    {
        case Section::xknob:
            // Only the colour row reacts, and nothing of the xknob goes into the record.
            if (row == 1)
            {
                // 0 is not a colour: the knob is sent to 1, and this case runs again for that
                // value.
                if (v == 0)
                    return setRowValue (*g.sliders[1], 1);
                // colourOf gives nothing for a value it does not know, which keeps the old colour.
                if (auto colour = colourOf (v))
                {
                    jux::setColour (label, juce::Label::backgroundColourId, *colour);
                    jux::setColour (*g.sliders[1], juce::Slider::backgroundColourId, *colour);
                }
            }
            return;

        case Section::afterTouch:
            if (editable)
            {
                // One row value becomes the on/controller pair of item 1.
                const auto b = aftertouchBytes (v);
                write (Field::aftertouchOn, 1, b.low);
                write (Field::aftertouchController, 1, b.high);
            }
            set (aftertouchText (v, isChineseChoice()));
            return;

        case Section::transport:
            // Row 0 is the transport selector, handled in selectorChanged.
            if (row == 0) return selectorChanged (g, row, v);
            // Rows 1 and 2 edit the CC# or the channel of the transport entry the selector chose.
            if (editable)
                write (row == 1 ? Field::transportCc : Field::transportChannel, selection (transportSelectionByte), v);
            set (row == 1 ? numberText (v) : channelText (v));
            return;

        case Section::knob:
        case Section::fader:
        {
            // Rows 0 (mode) and 4 (colour) store nothing.
            if (row == 0 || row == 4) return;
            if (row == 1) return selectorChanged (g, row, v);
            const bool knob = g.section == Section::knob;
            // Writes into the knob or fader that the scene's selection byte names.
            if (editable)
                write (knob ? (row == 2 ? Field::knobCc : Field::knobChannel)
                            : (row == 2 ? Field::faderCc : Field::faderChannel),
                       selection (knob ? knobSelectionByte : faderSelectionByte), v);
            set (row == 2 ? numberText (v) : channelText (v));
            return;
        }

        case Section::button:
        {
            if (row == 0 || row == 4) return;
            if (row == 1) return selectorChanged (g, row, v);
            const bool voice = buttonVoiceMode();
            // The button edited is the one chosen for the mode shown.
            const int i = selection (voice ? buttonVoiceSelectionByte : buttonCcSelectionByte);
            if (row == 2)
            {
                if (editable)
                {
                    if (voice)
                    {
                        // In voice mode the 0..211 value is split over the sound low and high
                        // fields.
                        const auto b = splitValue (v);
                        write (Field::buttonSoundLow, i, b.low);
                        write (Field::buttonSoundHigh, i, b.high);
                    }
                    else
                        write (Field::buttonCc, i, v);
                }
                // Only an editable scene in voice mode gets the named text; every other case shows
                // the number.
                if (editable && voice)
                    setValueText (g, row, v);
                else
                    set (numberText (v));
            }
            else
            {
                // In sound mode the channel row is hidden; it stands for button 2's channel.
                if (editable)
                    write (Field::buttonChannel, voice ? 2 : i, v);
                set (channelText (v));
            }
            return;
        }

        case Section::pad:
        {
            // The colour row stores nothing.
            if (row == 3) return;
            if (row == 0) return selectorChanged (g, row, v);
            const bool cc = padCcMode();
            // The pad edited is the scene's selected pad for the mode shown.
            const int p = selection (cc ? padCcSelectionByte : padNoteSelectionByte);
            if (row == 1)
            {
                if (editable)
                    write (cc ? Field::padCc : Field::padNote, p, v);
                if (cc)
                    set (numberText (v));
                else
                    setValueText (g, row, v);
            }
            else
            {
                if (editable)
                    write (cc ? Field::padCcChannel : Field::padNoteChannel, p, v);
                set (channelText (v));
            }
            return;
        }

        case Section::global:
        case Section::keyboard:
        case Section::modulation:
        case Section::xband:
        case Section::pedals:
        case Section::splitLeftPart:
        case Section::splitRightPart:
        case Section::splitControlAssign:
        case Section::arpeggiator:
            return;
    }
}

void ORVX_MainControl::selectorChanged (const Rows& g, int row, int v)
{
    using namespace OrvexRules;
    auto& slider = *g.sliders[row];
    const int id = sceneId();

    // In a scene that is not editable no selection is written: 0 becomes 1, and the label follows
    // the value.
    if (! isEditableScene (id))
    {
        if (v == 0)
            setRowValue (slider, 1);
        else
            setValueText (g, row, v);
        return;
    }

    auto writeSelection = [&] (int b, int value)
    {
        // Writes the current scene's selection byte, clamped to 0..255.
        if (auto i = sceneByte (id, b))
            settingsRecord.bytes[*i] = (uint8_t) juce::jlimit (0, 255, value);
    };
    auto fieldValue = [&] (Field field, int item)
    {
        const auto i = fieldByte (id, field, item);
        // A field the scene lacks reads as 0.
        return i ? signedByte (*i) : 0;
    };

    switch (g.section)
    {
        case Section::transport:
        {
            // The knob position is turned into an entry and stored even for 0; the forced 1 then
            // comes back here and stores its own entry.
            const int entry = transportEntryForPosition (v);
            writeSelection (transportSelectionByte, entry);
            if (v == 0)
                return setRowValue (slider, 1);
            setValueText (g, row, v);
            // The entry's values are read before any sibling row is set, since those sets may
            // store at once.
            const int cc = fieldValue (Field::transportCc, entry), channel = fieldValue (Field::transportChannel, entry);
            const int type = fieldValue (Field::transportType, entry);
            setRowValue (*transportSliders[1], cc);
            setRowValue (*transportSliders[2], channel);
            // The type switch is set only when the scene has a type byte for the entry. It
            // notifies, so buttonClicked writes the switch's state back through
            // invertedSwitchByte.
            if (fieldByte (id, Field::transportType, entry))
                transportTypeSwitch.setToggleState (switchOnForInvertedByte (type), juce::sendNotification);
            return;
        }
        case Section::knob:
        case Section::fader:
        {
            const bool knob = g.section == Section::knob;
            // The knob and fader selectors store the position itself as the selected item.
            writeSelection (knob ? knobSelectionByte : faderSelectionByte, v);
            if (v == 0)
                return setRowValue (slider, 1);
            setValueText (g, row, v);
            // The item's CC and channel are read before either sibling is set.
            const int cc = fieldValue (knob ? Field::knobCc : Field::faderCc, v);
            const int channel = fieldValue (knob ? Field::knobChannel : Field::faderChannel, v);
            setRowValue (*g.sliders[2], cc);
            setRowValue (*g.sliders[3], channel);
            return;
        }
        case Section::button:
            // The selection byte is the one for the button mode shown.
            writeSelection (buttonVoiceMode() ? buttonVoiceSelectionByte : buttonCcSelectionByte, v);
            if (v == 0)
                return setRowValue (slider, 1);
            setValueText (g, row, v);
            // loadButtonItem fills the value and channel rows from the chosen button.
            loadButtonItem (v);
            return;
        case Section::pad:
        {
            // padItem combines the selector with the page switch; the item, not the knob value, is
            // stored and tested for 0.
            const int p = padItem (v, padBankSwitch.getToggleState());
            writeSelection (padCcMode() ? padCcSelectionByte : padNoteSelectionByte, p);
            if (p == 0)
                return setRowValue (slider, 1);
            setValueText (g, row, v);
            // loadPadItem fills the note or CC row and the channel row from the chosen pad.
            loadPadItem (p);
            return;
        }
        case Section::xknob:
        case Section::afterTouch:
        case Section::global:
        case Section::keyboard:
        case Section::modulation:
        case Section::xband:
        case Section::pedals:
        case Section::splitLeftPart:
        case Section::splitRightPart:
        case Section::splitControlAssign:
        case Section::arpeggiator:
            return;
    }
}

// Values are read before any slider is set: a slider's change stores at once while
// the page is being built.
void ORVX_MainControl::loadButtonItem (int item)
{
    using namespace OrvexRules;
    const int id = sceneId();
    auto fieldValue = [&] (Field field, int i)
    {
        const auto b = fieldByte (id, field, i);
        return b ? signedByte (*b) : 0;
    };
    const bool voice = buttonVoiceMode();
    // Voice mode joins two bytes into one value; CC mode reads the CC field directly.
    const int value = voice ? joinValue ((uint8_t) fieldValue (Field::buttonSoundLow, item),
                                         (uint8_t) fieldValue (Field::buttonSoundHigh, item))
                            : fieldValue (Field::buttonCc, item);
    // In voice mode the channel is always button 2's, matching what the hidden channel row writes.
    const int channel = fieldValue (Field::buttonChannel, voice ? 2 : item);
    const int type = fieldValue (Field::buttonType, item);
    // Whether the scene has this button at all, tested on its CC field.
    const bool hasItem = fieldByte (id, Field::buttonCc, item).has_value();

    // Setting 99 first makes the second set a change unless the value is 99, so the row's store
    // and label run even when the button's value equals the one shown.
    setRowValue (*buttonSliders[2], 99);
    setRowValue (*buttonSliders[2], value);
    setRowValue (*buttonSliders[3], channel);
    // Only CC mode shows the type switch, and only a button the scene has sets it.
    if (! voice && hasItem)
        buttonTypeSwitch.setToggleState (switchOnForInvertedByte (type), juce::sendNotification);
}

void ORVX_MainControl::loadPadItem (int pad)
{
    using namespace OrvexRules;
    const int id = sceneId();
    const bool cc = padCcMode();
    // In note mode the pad's padThird byte is zeroed before anything is read.
    if (! cc)
        if (auto b = fieldByte (id, Field::padThird, pad))
            settingsRecord.bytes[*b] = 0;
    auto fieldValue = [&] (Field field)
    {
        const auto b = fieldByte (id, field, pad);
        return b ? signedByte (*b) : 0;
    };
    // The value and channel fields follow the pad mode shown.
    const int value = fieldValue (cc ? Field::padCc : Field::padNote);
    const int channel = fieldValue (cc ? Field::padCcChannel : Field::padNoteChannel);
    const int type = fieldValue (Field::padType);
    const bool hasItem = fieldByte (id, Field::padType, pad).has_value();

    // Each row is first set to a throwaway value (0 here, and 999, which the range clamps to its
    // top) so that the real value that follows is usually a change and reaches the row's store and
    // label.
    setRowValue (*padSliders[1], 0);
    setRowValue (*padSliders[1], value);
    setRowValue (*padSliders[2], 999);
    setRowValue (*padSliders[2], channel);
    // The type switch is set only in CC mode, and only for a pad the scene has.
    if (cc && hasItem)
        padTypeSwitch.setToggleState (switchOnForInvertedByte (type), juce::sendNotification);
}

//==============================================================================
// Buttons and switches

void ORVX_MainControl::buttonClicked (juce::Button* button)
{
    using namespace OrvexRules;
    auto& r = settingsRecord;
    // Read after the click, so this is the new state.
    const bool on = button->getToggleState();
    auto selection = [this] (int b)
    {
        const auto i = sceneByte (sceneId(), b);
        return i ? (int) settingsRecord.bytes[*i] : 0;
    };

    if (button == &transportTypeSwitch)
    {
        // The type byte belongs to the transport entry the scene has selected, and is stored
        // inverted.
        if (auto* b = sceneField (Field::transportType, selection (transportSelectionByte)))
            *b = (uint8_t) invertedSwitchByte (on);
        return;
    }
    // Either button of the pair re-applies the mode the pair now shows.
    if (button == &buttonModeOffButton || button == &buttonModeOnButton)
        return applyButtonMode (buttonVoiceMode());
    if (button == &padModeOffButton || button == &padModeOnButton)
        return applyPadMode (padCcMode());
    // Each of the three pedals is checked; its mode switch re-applies the pedal's mode.
    for (int k = 0; k < 3; ++k)
    {
        if (button == &pedals[(size_t) k].modeSwitch)
            return applyPedalMode (k);
        if (button == &pedals[(size_t) k].typeSwitch)
        {
            // The pedal type byte is stored directly, not inverted as the scene switches are.
            r[(size_t) pedalTypeByte (k)] = (uint8_t) directSwitchByte (on);
            return;
        }
    }
    if (button == &buttonTypeSwitch)
    {
        // The button type belongs to the button chosen for CC mode, the only mode that shows this
        // switch.
        if (auto* b = sceneField (Field::buttonType, selection (buttonCcSelectionByte)))
            *b = (uint8_t) invertedSwitchByte (on);
        return;
    }
    if (button == &curveButton)
    {
        // The owner handles the velocity curve.
        owner->clickVelocityCurveButton();
        return;
    }
    if (button == &keyboardScaleModeSwitch)
    {
        // Scale mode and aftertouch are stored inverted, the way settleFirstState and
        // refreshFromRecord read them.
        r[scaleModeByte] = (uint8_t) invertedSwitchByte (on);
        return;
    }
    if (button == &keyboardAftertouchSwitch)
    {
        r[aftertouchSwitchByte] = (uint8_t) invertedSwitchByte (on);
        return;
    }
    if (button == &padBankSwitch)
    {
        // Changing page sends the selector to 99, which the 0..8 range clamps to 8, and then back
        // to 1. Pad 1 of the new page is therefore selected and loaded even when the selector was
        // already at 1.
        setRowValue (*padSliders[0], 99);
        setRowValue (*padSliders[0], 1);
        return;
    }
    if (button == &padTypeSwitch)
    {
        // The pad type belongs to the pad chosen for CC mode.
        if (auto* b = sceneField (Field::padType, selection (padCcSelectionByte)))
            *b = (uint8_t) invertedSwitchByte (on);
        return;
    }

    // Anything else may be a step button: each section's plus and minus arrays are searched, and
    // the index found is the row that is stepped.
    for (auto& g : sections)
    {
        for (auto* buttons : { &g.plusButtons, &g.minusButtons })
        {
            // A button that is not a PictureButton casts to nullptr and is found in no array.
            const int k = buttons->indexOf (dynamic_cast<PictureButton*> (button));
            if (k < 0)
                continue;
            if (buttons == &g.plusButtons)
                incrementValue (*g.sliders[k], *g.valueLabels[k]);
            else
                decrementValue (*g.sliders[k], *g.valueLabels[k]);
            return;
        }
    }
}

void ORVX_MainControl::placeButtonRows (bool voice)
{
    const auto& g = rowsOf (Section::button);
    // Design coordinates are divided by the design size, so positions scale with the page.
    auto place = [] (juce::Component& c, float x, float y, float w, float h)
    {
        c.setBoundsRelative (x / OrvexRules::designWidth, y / OrvexRules::designHeight, w / OrvexRules::designWidth,
                             h / OrvexRules::designHeight);
    };
    auto cell = [&] (int row, float x0)
    {
        place (*g.sliders[row], x0, 280, 100, 100);
        place (*g.valueLabels[row], x0 + 20, 300, 60, 60);
        place (*g.textLabels[row], x0 + 20, 375, 60, 15);
        place (*g.plusButtons[row], x0 + 75, 375, 15, 15);
        place (*g.minusButtons[row], x0 + 10, 375, 15, 15);
    };
    // Voice mode shows only rows 1 and 2, placed further right. CC mode lays out rows 0..3 every
    // 110 units from x = 20, so row 3 sits at 350; resized places row 4.
    if (voice)
    {
        cell (1, 215);
        cell (2, 325);
    }
    else
    {
        for (int c = 0; c < 4; ++c)
            cell (c, 20.0f + 110.0f * (float) c);
    }
}

void ORVX_MainControl::applyButtonMode (bool voice)
{
    const auto& g = rowsOf (Section::button);
    // Voice numbers run 0..211 and CC numbers 0..127.
    buttonSliders[2]->setRange (0, voice ? 211 : 127, 1);
    buttonTextLabels[2]->setText (juce::translate (voice ? "Voice" : "CC#"), juce::dontSendNotification);
    const std::initializer_list<juce::Component*> typeGroup { &buttonTypeSwitch, &buttonTypeCaption,
                                                              &buttonToggleCaption, &buttonGateCaption };
    // Voice mode shows only the button and voice rows, with no type switch.
    if (voice)
    {
        showRow (g, 0, false);
        showRow (g, 3, false);
        showRow (g, 1, true);
        showRow (g, 2, true);
        setVisibleAll (typeGroup, false);
    }
    else
    {
        // CC mode shows the channel row and the type switch, while the mode row stays hidden.
        showRow (g, 0, false);
        showRow (g, 3, true);
        setVisibleAll (typeGroup, true);
        // A mode row above 1 also hides rows 1..4 and the type switch.
        if (buttonSliders[0]->getValue() > 1)
        {
            for (int i = 1; i <= 4; ++i)
                showRow (g, i, false);
            setVisibleAll (typeGroup, false);
        }
    }
    // Only once the page has a size; until then resized places the rows.
    if (getWidth() > 0)
        placeButtonRows (voice);

    // Without an editable scene the selector shows button 1 and no scene byte is read.
    const int item = buttonItem();
    // 0 first and then the item, so the selector's change arrives even when it already shows the
    // item, and it loads that button for the new mode.
    setRowValue (*buttonSliders[1], 0);
    setRowValue (*buttonSliders[1], item);
}

void ORVX_MainControl::applyPadMode (bool ccMode)
{
    padTextLabels[1]->setText (juce::translate (ccMode ? "CC#" : "Note"), juce::dontSendNotification);
    // The type switch and its captions show only in CC mode.
    setVisibleAll ({ &padTypeSwitch, &padTypeCaption, &padToggleCaption, &padGateCaption }, ccMode);
    // Without an editable scene the pads start from pad 1 and no scene byte is read.
    const int p = padItemOfMode();
    // The page switch is on for pads 1..8 and off for 9..16, and the selector then shows the pad
    // within its page. Pad 11 turns the switch off and sets the selector to 3.
    padBankSwitch.setToggleState (p < 9, juce::sendNotification);
    setRowValue (*padSliders[0], 0);
    setRowValue (*padSliders[0], p > 8 ? p - 8 : p);
}

void ORVX_MainControl::applyPedalMode (int k)
{
    using namespace OrvexRules;
    auto& p = pedals[(size_t) k];
    auto& r = settingsRecord;
    const bool cc = p.modeSwitch.getToggleState();
    const auto& g = rowsOf (Section::pedals);
    auto& number = *pedalsSliders[2 * k];
    auto& channel = *pedalsSliders[2 * k + 1];

    // Program numbers run 0..128 and CC numbers 0..127.
    number.setRange (0, cc ? 127 : 128, 1);
    pedalsTextLabels[2 * k]->setText (juce::translate (cc ? "CC#" : "Program"), juce::dontSendNotification);
    // The number row shows only in CC mode.
    showRow (g, 2 * k, cc);
    setVisibleAll ({ &p.typeSwitch, &p.typeCaption, &p.switchCaption, &p.linearCaption }, cc);
    if (cc)
    {
        // CC mode writes mode byte 1, then loads the stored CC, channel and type into the pedal's
        // rows.
        r[(size_t) pedalModeByte (k)] = 1;
        const int ccValue = r[(size_t) pedalCcByte (k)], channelValue = r[(size_t) pedalCcChannelByte (k)];
        const bool typeOn = r[(size_t) pedalTypeByte (k)] == 1;
        // 999, clamped to the range's top, goes first, so the CC value that follows is a change
        // unless it equals that top.
        setRowValue (number, 999);
        setRowValue (number, ccValue);
        setRowValue (channel, channelValue);
        // Flipped first without notification so that the second set is a change and buttonClicked
        // stores the type byte again.
        p.typeSwitch.setToggleState (! typeOn, juce::dontSendNotification);
        p.typeSwitch.setToggleState (typeOn, juce::sendNotification);
    }
    else
    {
        // Program mode writes mode byte 0 and clears the program-zero byte; only the channel is
        // loaded, from the program channel byte.
        r[(size_t) pedalModeByte (k)] = 0;
        r[(size_t) pedalProgramZeroByte (k)] = 0;
        setRowValue (channel, r[(size_t) pedalProgramChannelByte (k)]);
    }
}

//==============================================================================
// Scenes

void ORVX_MainControl::comboBoxChanged (juce::ComboBox* box)
{
    using namespace OrvexRules;
    if (box != &sceneSelector)
        return;

    const int id = sceneSelector.getSelectedId();
    // The chosen id goes into the record before anything is loaded.
    selectSceneInRecord (settingsRecord, id);

    // Read-only scenes show the veil, hide the arpeggiator cover and load fixed values. Scene 1
    // loads kind 1, and every other read-only scene loads kind 2.
    if (isReadOnlyScene (id))
    {
        readOnlyOverlay.setVisible (true);
        arpeggiatorCover.setVisible (false);
        loadReadOnlyScene (id == 1 ? 1 : 2);
        return;
    }

    readOnlyOverlay.setVisible (false);
    bool cover = true;
    // The cover is shown unless both ports are open and the input port has one of the two names
    // tested.
    if (owner->openOutput() != nullptr && owner->openInput() != nullptr)
        cover = owner->openInputPortName() == "Orvex 4 MIDI In" || owner->openInputPortName() == "Orvex 4";
    arpeggiatorCover.setVisible (cover);
    // A scene that is neither read-only nor editable keeps what the rows show.
    if (! isEditableScene (id))
        return;

    // sceneByte is dereferenced without a check, so an editable scene must have every byte read
    // below.
    auto S = [this, id] (int b) { return (int) settingsRecord.bytes[*sceneByte (id, b)]; };
    const int transport = S (transportSelectionByte);
    const int aftertouch = aftertouchRowValue ((uint8_t) S (201), (uint8_t) S (202));
    const int knob = S (knobSelectionByte), fader = S (faderSelectionByte);

    // Each selector row is first set to a throwaway value and then to the scene's selection, so
    // the selection is loaded even when it is already shown.
    setRowValue (*transportSliders[0], 99);
    setRowValue (*transportSliders[0], transport);
    setRowValue (*afterTouchSliders[0], 0);
    setRowValue (*afterTouchSliders[0], aftertouch);
    setRowValue (*knobSliders[1], 0);
    setRowValue (*knobSliders[1], knob);
    // Forcing the OFF button on makes the radio pair fire applyButtonMode for CC mode.
    if (buttonModeOnButton.getToggleState())
        buttonModeOffButton.setToggleState (true, juce::sendNotification);
    const int button = S (buttonCcSelectionByte);
    setRowValue (*buttonSliders[1], 0);
    setRowValue (*buttonSliders[1], button);
    setRowValue (*faderSliders[1], 0);
    setRowValue (*faderSliders[1], fader);
    // If the pad pair already shows note mode, no click would come, so applyPadMode runs directly.
    if (padModeOnButton.getToggleState())
        padModeOffButton.setToggleState (true, juce::sendNotification);
    else
        applyPadMode (false);
}

void ORVX_MainControl::loadReadOnlyScene (int kind)
{
    using namespace OrvexRules;
    // The kind is not used; both read-only kinds load the same values.
    juce::ignoreUnused (kind);
    // Buttons go back to CC mode, and their type switch is turned off without a notification.
    if (buttonModeOnButton.getToggleState())
        buttonModeOffButton.setToggleState (true, juce::sendNotification);
    if (buttonTypeSwitch.getToggleState())
        buttonTypeSwitch.setToggleState (false, juce::dontSendNotification);

    // Values come from the first scene's block, at offsets from firstSceneByte.
    auto first = [this] (int b) { return (int) settingsRecord.bytes[(size_t) (firstSceneByte + b)]; };
    const int knob = first (20), button = first (55), fader = first (37);
    const int aftertouch = aftertouchRowValue ((uint8_t) first (201), (uint8_t) first (202));

    // Fixed values go to the transport, the pad note and the pad channel, and each selector goes
    // to its first item.
    setRowValue (*transportSliders[0], 1);
    setRowValue (*transportSliders[1], 114);
    setRowValue (*knobSliders[1], 1);
    setRowValue (*knobSliders[2], knob);
    setRowValue (*buttonSliders[1], 1);
    setRowValue (*buttonSliders[2], button);
    setRowValue (*faderSliders[1], 1);
    setRowValue (*faderSliders[2], fader);
    setRowValue (*afterTouchSliders[0], 0);
    setRowValue (*afterTouchSliders[0], aftertouch);
    setRowValue (*padSliders[1], 0);
    setRowValue (*padSliders[1], 41);
    setRowValue (*padSliders[2], 0);
    setRowValue (*padSliders[2], 10);
    // Notifies, so buttonClicked runs for the transport type switch.
    transportTypeSwitch.setToggleState (true, juce::sendNotification);
}

//==============================================================================
// Refresh from the record

void ORVX_MainControl::refreshFromRecord()
{
    using namespace OrvexRules;
    using namespace page_refresh;
    auto& r = settingsRecord;

    // 99 is not an item id, so the selector first shows nothing; the record's id that follows is
    // then a change whenever it is an item, and comboBoxChanged runs later for it.
    sceneSelector.setSelectedId (99, juce::sendNotificationAsync);
    sceneSelector.setSelectedId (r[sceneIdByte], juce::sendNotificationAsync);

    setSliderFromByte (*modulationSliders[0], r[modulationCcByte]);
    setSliderFromByte (*modulationSliders[1], r[modulationChannelByte]);
    // The joined depth goes through the slider. The value setSlider returns is split and written
    // back into both bytes, so the record holds what the row holds.
    const auto xband = splitValue (setSlider (*xbandSliders[0], joinValue (r[xbandLowByte], r[xbandHighByte])));
    r[xbandLowByte] = xband.low;
    r[xbandHighByte] = xband.high;
    setSliderFromByte (*xbandSliders[1], r[xbandChannelByte]);

    // The curve picture and its bounds are reset along with the record.
    setCurvePicture (r[velocityCurveByte]);
    curveButton.setBoundsRelative (530.0f / designWidth, 640.0f / designHeight, 70.0f / designWidth, 85.0f / designHeight);

    setSliderFromByte (*keyboardSliders[0], r[keyboardChannelByte]);
    setSliderFromByte (*keyboardSliders[1], r[scaleByte]);
    setForcedSwitch (keyboardScaleModeSwitch, switchOnForInvertedByte (r[scaleModeByte]));
    setForcedSwitch (keyboardAftertouchSwitch, switchOnForInvertedByte (r[aftertouchSwitchByte]));
    setSliderFromByte (*globalSliders[1], r[standbyByte]);
    setSliderFromByte (*globalSliders[2], r[bankMsbByte]);
    setSliderFromByte (*globalSliders[3], r[bankLsbByte]);

    // The pads show their Note mode.
    padModeOffButton.setToggleState (true, juce::dontSendNotification);
    // Note mode is forced without notification and then applied directly, so the pad rows load
    // note values whatever mode was shown before.
    applyPadMode (false);

    // The pedal mode switches follow their mode bytes, with 1 meaning CC.
    for (int k = 0; k < 3; ++k)
        setForcedSwitch (pedals[(size_t) k].modeSwitch, r[(size_t) pedalModeByte (k)] == 1);

    setSliderFromByte (*splitLeftPartSliders[0], r[splitLeftChannelByte]);
    const auto keys = splitPointRange (owner->productIdText());
    // The split-point range depends on the product id and is set before the value, so the value is
    // not clamped to the previous range.
    splitRightPartSliders[0]->setRange (keys.getStart(), keys.getEnd(), 1);
    setSliderFromByte (*splitRightPartSliders[0], r[splitPointByte]);
    setSliderFromByte (*splitRightPartSliders[1], r[splitRightChannelByte]);
    setSliderFromByte (*splitControlAssignSliders[0], r[controlAssignByte]);

    setSliderFromByte (*arpeggiatorSliders[0], r[swingByte]);
    setSliderFromByte (*arpeggiatorSliders[1], r[rateByte]);
    // Tempo and gate go through setSlider like the X BAND depth, and their bytes are rewritten
    // from the value it returns.
    const auto tempo = tempoBytes (setSlider (*arpeggiatorSliders[2], tempoRowValue (r[tempoLowByte], r[tempoHighByte])));
    r[tempoLowByte] = tempo.low;
    r[tempoHighByte] = tempo.high;
    setSliderFromByte (*arpeggiatorSliders[3], r[orderByte]);
    setSliderFromByte (*arpeggiatorSliders[4], r[octaveByte]);
    r[gateRecordByte] = (uint8_t) gateByte (setSlider (*arpeggiatorSliders[5], gateRowValue (r[gateRecordByte])));
    setSliderFromByte (*arpeggiatorSliders[6], r[mutateByte]);
    setSliderFromByte (*arpeggiatorSliders[7], r[latchByte]);
    setSliderFromByte (*arpeggiatorSliders[8], r[clockByte]);
}

//==============================================================================
// Steps and drag

OrvexSteps::Conditions ORVX_MainControl::stepConditions() const
{
    OrvexSteps::Conditions c;
    // The steps' ranges depend on the button sound mode and on each pedal's mode switch, read
    // fresh for every step.
    c.buttonSoundMode = buttonModeOnButton.getToggleState();
    for (size_t k = 0; k < 3; ++k)
        c.pedalSwitchOn[k] = pedals[k].modeSwitch.getToggleState();
    return c;
}

void ORVX_MainControl::stepValue (juce::Slider& slider, const juce::Label& valueLabel, bool up)
{
    // The row's step rule is found by the value label's name; a label without a rule does not
    // step.
    const auto row = OrvexSteps::rangeOf (valueLabel.getName(), stepConditions());
    if (! row)
        return;
    const OrvexSteps::Range sliderRange { (int) slider.getMinimum(), (int) slider.getMaximum() };
    // When step gives nothing, the slider keeps its value; otherwise the new value is set
    // asynchronously.
    if (auto next = OrvexSteps::step (slider.getValue(), up, *row, sliderRange))
        slider.setValue (*next, juce::sendNotificationAsync);
}

void ORVX_MainControl::incrementValue (juce::Slider& slider, juce::Label& valueLabel)
{
    stepValue (slider, valueLabel, true);
}

void ORVX_MainControl::decrementValue (juce::Slider& slider, juce::Label& valueLabel)
{
    stepValue (slider, valueLabel, false);
}

void ORVX_MainControl::changeValueByDrag (juce::Slider& slider, juce::Label& valueLabel, const juce::MouseEvent& e)
{
    const auto row = OrvexSteps::rangeOf (valueLabel.getName(), stepConditions());
    if (! row)
        return;
    const OrvexSteps::Range sliderRange { (int) slider.getMinimum(), (int) slider.getMaximum() };
    // The drag is measured from lastDragY, against the page width.
    const auto step = OrvexSteps::dragStep (e.position.x, e.position.y, getWidth(), lastDragY, slider.getValue(), *row,
                                            sliderRange);
    if (! step)
        return;
    // lastDragY moves only when a step is made, so small movements add up until they pass the
    // threshold.
    lastDragY = step->origin;
    slider.setValue (step->value, juce::sendNotificationAsync);
}

void ORVX_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr)
        return;
    for (auto& g : sections)
    {
        // Only a drag on a value label steps a value; drags elsewhere do nothing.
        const int i = g.valueLabels.indexOf (dynamic_cast<juce::Label*> (e.eventComponent));
        if (i >= 0)
            return changeValueByDrag (*g.sliders[i], *g.valueLabels[i], e);
    }
}

//==============================================================================
// Section selection and scrolling

int ORVX_MainControl::selectedPictureSection() const
{
    // The first section whose selected picture is visible, or -1 when none is.
    for (int i = 0; i < OrvexRules::numPictureSections; ++i)
        if (sectionPictures[(size_t) (2 * i)].isVisible())
            return i;
    return -1;
}

void ORVX_MainControl::mouseDown (const juce::MouseEvent& e)
{
    // Recorded for every press, even one that selects nothing, so a drag is measured from where it
    // began.
    lastDragY = (int) e.position.y;
    if (e.eventComponent == nullptr)
        return;
    const auto name = e.eventComponent->getName();
    // A name outside the section pattern selects nothing.
    if (! OrvexRules::matchesNamePattern (name))
        return;
    // Row 0 means no section; other rows index sectionNameTable from 1.
    const int row = OrvexRules::nameRow (name);
    if (row == 0)
        return;
    const int section = (int) OrvexRules::sectionNameTable()[(size_t) (row - 1)].pictures;
    // Passes both pictures of the section that the name's table row points to.
    selectSection (&sectionPictures[(size_t) (2 * section)], &sectionPictures[(size_t) (2 * section + 1)], row);
}

void ORVX_MainControl::selectSection (juce::ImageComponent* selectedPicture, juce::ImageComponent* normalPicture, int index)
{
    // Every section returns to normal and every highlight is hidden first, so only one section
    // ends up selected.
    for (int i = 0; i < OrvexRules::numPictureSections; ++i)
    {
        sectionPictures[(size_t) (2 * i)].setVisible (false);
        sectionPictures[(size_t) (2 * i + 1)].setVisible (true);
    }
    hideSectionPanels();
    if (selectedPicture != nullptr)
        selectedPicture->setVisible (true);
    if (normalPicture != nullptr)
        normalPicture->setVisible (false);
    // All tabs go back to white before the lit tab is coloured.
    for (auto* tab : sectionTabLabels)
        jux::setColour (*tab, juce::Label::textColourId, juce::Colours::white);

    const auto lights = OrvexRules::lightsOfRow (index);
    using H = OrvexRules::Highlight;
    const char* group = nullptr;
    // Each highlight names one picture group for the owner to show; none shows no group.
    switch (lights.highlight)
    {
        case H::transport: group = "ORVX_Transp100"; break;
        case H::knobs:     group = "ORVX__Knobs100"; break;
        case H::buttons:   group = "ORVX_Button100"; break;
        case H::faders:    group = "ORVX__Feader100"; break;
        case H::keyboard:  group = "ORVX_Keyboard100"; break;
        case H::wheels:    group = "ORVX__While100"; break;
        case H::xband:     group = "ORVX__Xband100"; break;
        case H::pads:      group = "ORVX__Pad100"; break;
        case H::none:      break;
    }
    if (group != nullptr)
        owner->setHighlightPictureVisible (group, true);
    // A tab index outside the labels' range lights nothing.
    if (lights.tab >= 0 && lights.tab < sectionTabLabels.size())
        jux::setColour (*sectionTabLabels[lights.tab], juce::Label::textColourId, accent);
}

void ORVX_MainControl::hideSectionPanels()
{
    // Hides every highlight group the page may show.
    for (auto* group : { "ORVX_Keyboard100", "ORVX__Xknob100", "ORVX__Knobs100", "ORVX_Transp100",
                         "ORVX_Button100", "ORVX__Feader100", "ORVX__Pad100", "ORVX_Sustain100",
                         "ORVX__Xband100", "ORVX__While100" })
        owner->setHighlightPictureVisible (group, false);
}

void ORVX_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel scrolls only over the names OrvexRules lists; anywhere else this handler does
    // nothing.
    if (e.eventComponent == nullptr || ! OrvexRules::isWheelScrollName (e.eventComponent->getName()))
        return;
    auto& view = owner->pedalView (SysEx::Family::orvex);
    const auto position = view.getViewPosition();
    // The new y comes from the wheel delta, the current position, and the viewport and page
    // heights.
    const int y = OrvexRules::scrollTarget (wheel.deltaY, position.y, view.getHeight(), getHeight());
    // The view is moved only when the viewport shows a component.
    if (view.getViewedComponent() != nullptr)
        view.setViewPosition (position.x, y);
}

//==============================================================================
// Layout

void ORVX_MainControl::resized()
{
    using OrvexRules::designHeight;
    using OrvexRules::designWidth;
    // Each rectangle is given in design units and divided by the design size, giving bounds
    // relative to the page.
    auto place = [] (juce::Component& c, float x, float y, float w, float h)
    { c.setBoundsRelative (x / designWidth, y / designHeight, w / designWidth, h / designHeight); };
    const bool chinese = isChineseChoice();

    place (pagePicture, 10, 8, 1025, 580);
    place (pageBackgroundLabel, 0, 8, 1040, 1440);

    struct Frame { PictureSection section; float x, y, w, h; float cnY, cnH; };
    // Both pictures of a section share one rectangle; the Chinese pictures use cnY and cnH.
    const Frame frames[] = {
        { PictureSection::transport, 20, 56, 495, 154, 56, 154 },    { PictureSection::knob, 520, 56, 505, 155, 56, 155 },
        { PictureSection::button, 20, 220, 585, 180, 220, 180 },     { PictureSection::fader, 610, 220, 415, 180, 220, 180 },
        { PictureSection::pad, 250, 408, 775, 170, 408, 170 },       { PictureSection::afterTouch, 20, 408, 220, 170, 408, 170 },
        { PictureSection::modulation, 10, 606, 240, 148, 606, 148 }, { PictureSection::xband, 255, 606, 240, 148, 607, 148 },
        { PictureSection::keyboard, 500, 605.2f, 533, 149, 604, 150 }, { PictureSection::global, 10, 763, 210, 174, 763, 174 },
        { PictureSection::split, 225, 763, 810, 174, 763, 174 },     { PictureSection::pedals, 10, 950, 1025, 170, 950, 170 },
        { PictureSection::arpeggiator, 10, 1130, 1025, 170, 1130, 170 },
    };
    for (auto& f : frames)
        for (int k = 0; k < 2; ++k)
            place (sectionPictures[(size_t) (2 * (int) f.section + k)], f.x, chinese ? f.cnY : f.y, f.w, chinese ? f.cnH : f.h);

    place (sceneCaptionLabel, 300, 20, 100, 25);
    place (sceneSelector, 400, 20, 250, 25);
    place (readOnlyOverlay, 12, 50, 1020, 530);
    place (arpeggiatorCover, 610, 216, 415, 185);

    enum class Cell { standard, xknob, transport, knob, afterTouch, controlAssign };
    auto cell = [&] (const Rows& g, int row, Cell kind, float x, float y)
    {
        // The xknob, transport and knob cells are smaller: 94 units with a 54-unit label, instead
        // of 100 and 60.
        const bool small = kind == Cell::xknob || kind == Cell::transport || kind == Cell::knob;
        const float size = small ? 94.0f : 100.0f, labelSize = small ? 54.0f : 60.0f;
        float captionX = 20, captionW = 60, plusX = 75, minusX = 10;
        switch (kind)
        {
            case Cell::xknob: captionX = 15; plusX = 70; minusX = 5; break;
            case Cell::knob: captionX = 17; plusX = 72; minusX = 7; break;
            case Cell::afterTouch: captionX = 13; captionW = 70; plusX = 82; minusX = 0; break;
            case Cell::controlAssign: plusX = 80; minusX = 5; break;
            case Cell::standard:
            case Cell::transport: break;
        }
        place (*g.sliders[row], x, y, size, size);
        place (*g.valueLabels[row], x + 20, y + 20, labelSize, labelSize);
        place (*g.textLabels[row], x + captionX, y + 95, captionW, 15);
        place (*g.plusButtons[row], x + plusX, y + 95, 15, 15);
        place (*g.minusButtons[row], x + minusX, y + 95, 15, 15);
    };
    // Row i sits at x0 + step x i; single-row sections use a step of 0.
    auto rowOf = [&] (Section s, Cell kind, float x0, float step, float y)
    {
        const auto& g = rowsOf (s);
        for (int i = 0; i < g.sliders.size(); ++i)
            cell (g, i, kind, x0 + step * (float) i, y);
    };
    rowOf (Section::xknob, Cell::xknob, 80, 100, 80);
    rowOf (Section::transport, Cell::transport, 90, 105, 80);
    rowOf (Section::knob, Cell::knob, 510, 110, 80);
    // The button rows follow the mode, and the colour row 4 is placed only outside voice mode.
    placeButtonRows (buttonVoiceMode());
    if (! buttonVoiceMode())
        cell (rowsOf (Section::button), 4, Cell::standard, 460, 280);
    rowOf (Section::fader, Cell::standard, 550, 110, 260);
    rowOf (Section::modulation, Cell::standard, 25, 110, 630);
    rowOf (Section::xband, Cell::standard, 268, 110, 630);
    rowOf (Section::keyboard, Cell::standard, 625, 120, 630);
    // The global rows sit at fixed x positions rather than at a regular step.
    const float globalX[] = { 20, 65, 230, 335 };
    for (int i = 0; i < 4; ++i)
        cell (rowsOf (Section::global), i, Cell::standard, globalX[i], 803);
    rowOf (Section::afterTouch, Cell::afterTouch, 80, 0, 440);
    rowOf (Section::pad, Cell::standard, 450, 120, 460);
    rowOf (Section::splitLeftPart, Cell::standard, 365, 0, 820);
    rowOf (Section::splitRightPart, Cell::standard, 515, 110, 820);
    rowOf (Section::splitControlAssign, Cell::controlAssign, 777, 108, 820);
    rowOf (Section::arpeggiator, Cell::standard, 30, 110, 1165);

    auto switchGroup = [&] (juce::Component& sw, float sx, float sy, juce::Component& top, juce::Component& bottom,
                            juce::Component& caption, float cx, float topY, float bottomY, float captionY, float w)
    {
        place (sw, sx, sy, 35, 60);
        place (top, cx, topY, w, 20);
        place (bottom, cx, bottomY, w, 20);
        place (caption, cx, captionY, w, 20);
    };
    // Each group places a switch, the two texts above and below it, and its caption under them.
    switchGroup (transportTypeSwitch, 402, 100, transportToggleCaption, transportGateCaption, transportTypeCaption, 385, 80,
                 160, 175, 70);
    place (buttonModeOffButton, 191, 245, 120, 28);
    place (buttonModeOnButton, 310, 245, 120, 28);
    switchGroup (buttonTypeSwitch, 467, 300, buttonToggleCaption, buttonGateCaption, buttonTypeCaption, 450, 280, 360,
                 375, 70);
    place (curveButton, 530, 640, 70, 85);
    place (curveCaption, 530, 725, 70, 20);
    switchGroup (keyboardScaleModeSwitch, 872, 650, keyboardLearnCaption, keyboardEasyCaption, keyboardScaleModeCaption,
                 855, 630, 710, 725, 70);
    switchGroup (keyboardAftertouchSwitch, 947, 650, keyboardOnCaption, keyboardOffCaption, keyboardAftertouchCaption,
                 930, 630, 710, 725, 70);
    place (padModeOffButton, 506, 430, 120, 28);
    place (padModeOnButton, 625, 430, 120, 28);
    switchGroup (padBankSwitch, 398, 478, padBank9to16Caption, padBank1to8Caption, padBankCaption, 395, 458, 538, 553, 40);
    place (padTypeSwitch, 808, 478, 35, 60);
    place (padToggleCaption, 805, 458, 40, 20);
    place (padGateCaption, 805, 538, 40, 20);
    place (padTypeCaption, 790, 553, 70, 20);
    place (splitLeftPartFrame, 335, 794, 160, 140);
    place (splitLeftPartCaption, 380, 805, 70, 20);
    place (splitRightPartFrame, 500, 794, 240, 140);
    place (splitRightPartCaption, 590, 805, 70, 20);
    place (splitControlAssignFrame, 745, 794, 160, 140);
    place (splitControlAssignCaption, 780, 805, 90, 20);

    // Pedal panels, left to right; each title stands over its own pedal's panel.
    const float panelX[] = { 30, 363, 695 }, panelW[] = { 320, 320, 323 };
    const float modeX[] = { 42, 377, 710 }, modeCaptionX[] = { 25, 360, 693 }, programY[] = { 995, 995, 998 };
    const float channelX[] = { 85, 420, 753 }, numberX[] = { 190, 525, 858 };
    const float typeX[] = { 302, 632, 967 }, typeCaptionX[] = { 285, 615, 950 }, switchY[] = { 995, 995, 998 };
    const float titleX[] = { 148, 483, 818 };
    for (int p = 0; p < 3; ++p)
    {
        auto& g = pedals[(size_t) p];
        place (g.frame, panelX[p], 970, panelW[p], 148);
        place (g.modeSwitch, modeX[p], 1015, 35, 60);
        place (g.programCaption, modeCaptionX[p], programY[p], 70, 20);
        place (g.ccCaption, modeCaptionX[p], 1075, 70, 20);
        place (g.modeCaption, modeCaptionX[p], 1090, 70, 20);
        // Each pedal's channel row sits to the left of its number row.
        cell (rowsOf (Section::pedals), 2 * p + 1, Cell::standard, channelX[p], 995);
        cell (rowsOf (Section::pedals), 2 * p, Cell::standard, numberX[p], 995);
        place (g.typeSwitch, typeX[p], 1015, 35, 60);
        place (g.switchCaption, typeCaptionX[p], switchY[p], 70, 20);
        place (g.linearCaption, typeCaptionX[p], 1075, 70, 20);
        place (g.typeCaption, typeCaptionX[p], 1090, 70, 20);
        place (g.caption, titleX[p], 977, 70, 20);
    }

    struct Tab { float x, y, w, cnX, cnY, cnW; };
    const Tab tabs[] = {
        { 218, 51, 100, 231, 53, 72 },  { 745, 51, 53, 751, 52, 45 },   { 274, 216, 77, 284, 218, 45 },
        { 790, 216, 56, 796, 218, 45 }, { 614, 404, 45, 605, 405, 60 }, { 73, 601, 113, 100, 602, 60 },
        { 342, 601, 65, 342, 602, 65 }, { 721, 601, 90, 743, 602, 45 }, { 83, 759, 63, 80, 760, 70 },
        { 79, 404, 102, 95, 405, 68 },  { 598, 759, 63, 592, 761, 75 }, { 485, 947, 75, 485, 948, 75 },
        { 462, 1125, 120, 487, 1128, 73 },
    };
    // One rectangle per tab, in the same order as tabNames; Chinese uses cnX, cnY and cnW.
    for (int t = 0; t < sectionTabLabels.size(); ++t)
    {
        const auto& b = tabs[t];
        place (*sectionTabLabels[t], chinese ? b.cnX : b.x, chinese ? b.cnY : b.y, chinese ? b.cnW : b.w, 20);
    }

    // Fonts follow one scale factor.
    const float s = OrvexRules::fontScale (getWidth(), getHeight());
    auto setFont = [] (juce::Label& l, const juce::Font& f)
    {
        // A matching font is not set again, so a resize that keeps the scale leaves the labels
        // alone.
        if (l.getFont() != f)
            l.setFont (f);
    };
    // Every font height is kept at 0.1 or more, whatever the scale gives.
    const juce::Font tabFont (juce::jmax (0.1f, OrvexRules::tabFontHeight (s)), juce::Font::plain);
    const juce::Font valueFont (juce::jmax (0.1f, OrvexRules::valueFontHeight (s)), juce::Font::bold);
    const juce::Font voiceFont (juce::jmax (0.1f, OrvexRules::buttonVoiceFontHeight (s)), juce::Font::bold);
    const auto rowCaptionFont = juce::Font (juce::jmax (0.1f, OrvexRules::captionFontHeight (s)), juce::Font::plain)
                                    .withTypefaceStyle ("Regular")
                                    .withExtraKerningFactor (0.02f);
    const juce::Font captionFont (juce::jmax (0.1f, OrvexRules::captionFontHeight (s)), juce::Font::plain);
    for (auto* tab : sectionTabLabels)
        setFont (*tab, tabFont);
    setFont (sceneCaptionLabel, juce::Font (juce::jmax (0.1f, OrvexRules::valueFontHeight (s)), juce::Font::plain));
    for (auto& g : sections)
    {
        for (auto* l : g.valueLabels)
            setFont (*l, valueFont);
        for (auto* l : g.textLabels)
            setFont (*l, rowCaptionFont);
    }
    // Set after the loop so that the button voice label keeps its own font instead of the value
    // font.
    setFont (*buttonValueLabels[2], voiceFont);
    for (auto* l : { &transportTypeCaption, &transportToggleCaption, &transportGateCaption, &buttonTypeCaption,
                     &buttonToggleCaption, &buttonGateCaption, &curveCaption, &keyboardScaleModeCaption,
                     &keyboardLearnCaption, &keyboardEasyCaption, &keyboardAftertouchCaption, &keyboardOnCaption,
                     &keyboardOffCaption, &padBankCaption, &padBank9to16Caption, &padBank1to8Caption, &padTypeCaption,
                     &padToggleCaption, &padGateCaption, &splitLeftPartCaption, &splitRightPartCaption,
                     &splitControlAssignCaption })
        setFont (*l, captionFont);
    for (auto& p : pedals)
        for (auto* l : { &p.caption, &p.modeCaption, &p.programCaption, &p.ccCaption, &p.typeCaption, &p.switchCaption,
                         &p.linearCaption })
            setFont (*l, captionFont);
}

//==============================================================================
// Language

void ORVX_MainControl::applyLanguage()
{
    // The language is read once for the whole pass.
    const bool chinese = isChineseChoice();
    auto tr = [] (const char* text) { return juce::translate (text); };
    auto set = [] (juce::Label& l, const juce::String& text) { l.setText (text, juce::dontSendNotification); };
    // The label's text, in either language, is turned into its key and translated into the current
    // language.
    auto toEnglish = [&] (juce::Label& l) { set (l, juce::translate (OrvexLanguage::keyOf (l.getText(), chinese))); };
    // Keys go to the first labels in order. Labels past the end of the key list keep their text,
    // and a null label is skipped.
    auto texts = [&] (Labels& labels, std::initializer_list<const char*> keys)
    {
        int i = 0;
        for (auto* k : keys)
            if (auto* l = labels[i++])
                set (*l, tr (k));
    };
    auto buttonText = [] (juce::Button& b, const juce::String& text)
    {
        // Button texts are set only when they differ.
        if (b.getButtonText() != text)
            b.setButtonText (text);
    };

    // The layout follows the language; a page not given its size yet (as while it is
    // built) is laid out when it gets it.
    if (! getLocalBounds().isEmpty())
        resized();

    for (int t = 0; t < sectionTabLabels.size(); ++t)
        set (*sectionTabLabels[t], tr (OrvexRules::tabTexts()[(size_t) t]));
    setSectionImages (chinese);
    set (sceneCaptionLabel, tr ("SceneSettings"));
    const auto shownScene = sceneSelector.getSelectedId();   // read before the names change
    // Only item names that differ are changed.
    for (auto& [id, text] : sceneItems)
        if (sceneSelector.getItemText (sceneSelector.indexOfItemId (id)) != tr (text))
            sceneSelector.changeItemText (id, tr (text));
    sceneSelector.setSelectedId (shownScene, juce::dontSendNotification);   // the shown scene too
    if (const auto nothing = tr ("Not Take"); sceneSelector.getTextWhenNothingSelected() != nothing)
        sceneSelector.setTextWhenNothingSelected (nothing);

    texts (xknobTextLabels, { "Mode", "Color" });

    texts (transportTextLabels, { "Transport" });
    // Value labels that may show a key word are re-texted from their current text.
    toEnglish (*transportValueLabels[2]);
    set (*transportTextLabels[2], tr ("Channel"));
    set (transportTypeCaption, tr ("Type"));
    set (transportToggleCaption, tr ("Toggle"));
    set (transportGateCaption, tr ("Gate"));

    set (*afterTouchTextLabels[0], tr ("Touch Allocation"));
    toEnglish (*afterTouchValueLabels[0]);

    texts (knobTextLabels, { "Mode", "Knob", "CC#", "Channel", "Color" });

    buttonText (buttonModeOnButton, tr ("BUTTON MODE ON"));
    buttonText (buttonModeOffButton, tr ("BUTTON MODE OFF"));
    // The third caption follows the button mode shown.
    texts (buttonTextLabels, { "Mode", "Button", buttonVoiceMode() ? "Voice" : "CC#", "Channel", "Color" });
    set (buttonTypeCaption, tr ("Type"));
    set (buttonToggleCaption, tr ("Toggle"));
    set (buttonGateCaption, tr ("Gate"));

    texts (faderTextLabels, { "Mode", "Fader", "CC#", "Channel" });

    // The standby text is re-texted only when it is one of the known standby texts.
    if (auto key = OrvexLanguage::standbyKeyOf (globalValueLabels[1]->getText()))
        set (*globalValueLabels[1], juce::translate (*key));
    texts (globalTextLabels, { "Channel", "Standby" });

    toEnglish (*knobValueLabels[3]);
    toEnglish (*buttonValueLabels[3]);
    toEnglish (*faderValueLabels[3]);
    toEnglish (*keyboardValueLabels[0]);
    // The scale label is rebuilt from the slider's value, not from its text.
    set (*keyboardValueLabels[1], juce::translate (OrvexRules::scaleName ((int) keyboardSliders[1]->getValue())));

    set (*modulationTextLabels[1], tr ("Channel"));
    toEnglish (*modulationValueLabels[1]);

    texts (keyboardTextLabels, { chinese ? "channel" : "Channel", "Scale" });
    // The curve byte is read as a signed byte, so a byte above 127 reaches setCurvePicture as a
    // negative number.
    setCurvePicture ((int) (int8_t) settingsRecord[OrvexRules::velocityCurveByte]);
    curveButton.setBoundsRelative (530.0f / OrvexRules::designWidth, 640.0f / OrvexRules::designHeight,
                                   70.0f / OrvexRules::designWidth, 85.0f / OrvexRules::designHeight);
    set (keyboardScaleModeCaption, tr ("Scale Mode"));
    set (keyboardLearnCaption, tr ("Learn"));
    set (keyboardEasyCaption, tr ("Easy"));
    set (keyboardAftertouchCaption, tr ("Aftertouch"));
    set (keyboardOnCaption, tr ("On"));
    set (keyboardOffCaption, tr ("Off"));
    set (curveCaption, tr ("Vel. Curve"));

    toEnglish (*xbandValueLabels[0]);   // a depth of 0 reads "OFF"
    toEnglish (*xbandValueLabels[1]);
    set (*xbandTextLabels[1], tr ("Channel"));

    buttonText (padModeOffButton, tr ("Pad MODE OFF"));
    buttonText (padModeOnButton, tr ("Pad MODE ON"));
    set (padBankCaption, tr ("Page"));
    toEnglish (*padValueLabels[2]);
    // The second row names what it edits in the mode shown.
    texts (padTextLabels, { "Pad", padCcMode() ? "CC#" : "Note", "Channel", "Color" });
    set (padTypeCaption, tr ("Type"));
    set (padToggleCaption, tr ("Toggle"));
    set (padGateCaption, tr ("Gate"));

    const char* const pedalCaptions[] = { "ASSIGN", "PROG SWITCH", "SUSTAIN" };
    for (size_t k = 0; k < 3; ++k)
    {
        auto& p = pedals[k];
        set (p.caption, tr (pedalCaptions[k]));
        set (p.modeCaption, tr ("Mode"));
        set (p.programCaption, tr ("Program"));
        set (p.ccCaption, tr ("CC"));
        set (p.typeCaption, tr ("Mode"));
        set (p.switchCaption, tr ("Switch"));
        set (p.linearCaption, tr (chinese ? "linear" : "Linear"));
        // A pedal's number row is named by its mode, as its mode switch names it.
        set (*pedalsTextLabels[(int) (2 * k)], tr (p.modeSwitch.getToggleState() ? "CC#" : "Program"));
        // Each pedal's channel label is mapped through keyOf like the other channel labels.
        toEnglish (*pedalsValueLabels[(int) (2 * k + 1)]);
        set (*pedalsTextLabels[(int) (2 * k + 1)], tr ("Channel"));
    }

    set (splitLeftPartCaption, tr ("LEFT PART"));
    set (splitRightPartCaption, tr ("RIGHT PART"));
    set (splitControlAssignCaption, tr ("CONTROL ASSIGN"));
    toEnglish (*splitLeftPartValueLabels[0]);
    set (*splitLeftPartTextLabels[0], tr ("Channel"));
    set (*splitRightPartTextLabels[0], tr ("Split Point"));
    set (*splitRightPartTextLabels[1], tr ("Channel"));
    toEnglish (*splitRightPartValueLabels[1]);
    // Every control-assign value label is re-texted, hidden rows included.
    for (auto* l : splitControlAssignValueLabels)
        toEnglish (*l);
    // In English the control-assignment rows show the page's own texts, whatever the table says.
    const char* const assignKeys[] = { "CONTROL ASSIGN", "Octave1", "Transpose1", "Pitch Bend1", "Modulation1",
                                       "Arpeggiator1", "Chord1", "Sustain1", "Aftertouch1" };
    // At most nine labels are set, matching the nine keys.
    for (int i = 0; i < splitControlAssignTextLabels.size() && i < 9; ++i)
        set (*splitControlAssignTextLabels[i], chinese ? tr (assignKeys[i]) : juce::String (assignKeys[i]));

    texts (arpeggiatorTextLabels, { "Swing", "Rate", "Tempo", "Order", "Octave", chinese ? "gate" : "Gate", "Mutate",
                                    "Latch", "Clock" });
    // The arpeggiator's value labels name their sliders' values in the language.
    for (int i = 0; i < arpeggiatorValueLabels.size() && i < arpeggiatorSliders.size(); ++i)
    {
        auto& label = *arpeggiatorValueLabels[i];
        // A label with a named value text is rebuilt from its slider; any other label has its
        // current text mapped through keyOf.
        if (auto text = OrvexRules::valueText (label.getName(), (int) arpeggiatorSliders[i]->getValue(),
                                               padBankSwitch.getToggleState()))
            set (label, *text);
        else
            toEnglish (label);
    }
}
