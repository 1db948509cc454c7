// MainComponent: construction of the main window, its controls, the device
// pictures with their hot-spots and highlight pictures, and the layout.
#include "MainComponent.h"

#include <cstring>
#include <utility>

#include "pages/BlackBeneath.h"
#include "platform/DialogWindows.h"
#include "platform/Platform.h"
#include "widgets/Fonts.h"
#include "resources/Language.h"
#include "resources/Pictures.h"
#include "resources/pictures/PictureNames.h"

namespace
{
// The model list: item ids 1-11; 0 is no device.
const char* const modelNames[] = { "Plexa 49", "Plexa 25", "KS4", "KS6", "KS8", "KS8H",
                                   "Lumo Series", "MOTE", "MOTE+", "Orvex", "Haldor" };

// Gives the child its parent but keeps it hidden, so the layout can place it before anything shows
// it.
void addHidden (juce::Component& parent, juce::Component& child)
{
    parent.addAndMakeVisible (child);
    child.setVisible (false);
}

// Fonts::font's face with the Regular style and a small extra kerning. The no-device label and the
// support link use it.
juce::Font regularFont (float height)
{
    auto font = Fonts::font (height);
    font.setTypefaceStyle ("Regular");
    font.setExtraKerningFactor (0.02f);
    return font;
}
} // namespace

// Every child and every lookup table is built before setSize, because setSize runs resized(),
// which finds each part by key in the tables filled below.
MainComponent::MainComponent()
{
    setOpaque (true);
    BlackBeneath::markFillsBlack (*this);   // paint() fills the window black
    // With nested events on, mouse events over any child also reach this component's mouse
    // handlers.
    addMouseListener (this, true);

    hidDevices = enumerateHidDevices();

    addAndMakeVisible (whitePanelImage);
    whitePanelImage.setPicture (PictureNames::panelWhite);
    // The lowest of the window's parts: only the window's black lies under it.
    whitePanelImage.setShownOnBlack (true);
    whitePanelImage.setVisible (false);

    addAndMakeVisible (px49BackgroundImage);
    px49BackgroundImage.setPicture (PictureNames::px49Keyboard);
    px49BackgroundImage.setVisible (false);
    // The name matches the "px49_bg_img" key in the parts table built in
    // buildOrvexHaldorAndKsrOverlays.
    px49BackgroundImage.setName ("px49_bg_img");
    px49BackgroundImage.addMouseListener (this, false);

    restoreSignInState();
    // The program's language choice is already made at start-up.
    translationFile = Language::currentFile();

    startTimer (600);

    // The worker is joined before this component goes, so it may call back into it.
    decodeDeviceStatusAnimation();

    addHidden (*this, midiOutputSelector);

    addAndMakeVisible (sourceListBox);
    // This component supplies the list's rows as its model; the destructor clears the model before
    // this component goes.
    sourceListBox.setModel (this);
    sourceListBox.setMultipleSelectionEnabled (true);
    sourceListBox.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff1a1a1a));
    sourceListBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffffffff));
    sourceListBox.addMouseListener (this, false);
    sourceListBox.setName ("sourceListBox");

    // The build order below is also the stacking order, since each part added later lies above the
    // earlier ones. The hot-spot table is built only after every hot-spot and picture exists.
    setUpControls();
    buildPlexaAndMoteOverlays();
    buildOrvexHaldorAndKsrOverlays();
    buildHotSpotTable();

    // Triggers the first resized(), which places every part built above.
    setSize (1050, 580);
}

void MainComponent::setUpControls()
{
    // The three test buttons stay hidden; their text and listener are set after they join the
    // window.
    for (auto* b : { &sentMidiButton, &rescanButton, &emptyButton })
        addHidden (*this, *b);
    sentMidiButton.setButtonText ("Sent MIDI");
    rescanButton.setButtonText ("Rescan");
    emptyButton.setButtonText ("Empty");
    for (auto* b : { &sentMidiButton, &rescanButton, &emptyButton })
        b->addListener (this);

    addHidden (*this, midiInputLabel);
    addHidden (*this, midiInputSelector);
    midiInputLabel.setText ("MIDI Input:", juce::dontSendNotification);
    midiInputLabel.attachToComponent (&midiInputSelector, true);

    addAndMakeVisible (modelSelector);
    // Item ids run from 1 to 11 in modelNames order, which leaves 0 for no selection.
    for (int i = 0; i < (int) std::size (modelNames); ++i)
        modelSelector.addItem (modelNames[i], i + 1);
    modelSelector.addListener (this);
    modelSelector.setColour (juce::ComboBox::textColourId, juce::Colour (0xffffffff));
    modelSelector.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    modelSelector.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    modelSelector.setTextWhenNothingSelected (TRANS ("Not Connected"));
    // The destructor clears this look-and-feel pointer before the look-and-feel member it points
    // to is destroyed.
    modelSelector.setLookAndFeel (&comboboxLookAndFeel);
    // The start-up scan of the MIDI input names against the known port names,
    // and the first setMiDiInput when the two readings of the list agree.
    scanPortsAtStartUp();

    addHidden (*this, onScreenKeyboard);
    // The destructor removes this listener again.
    onScreenKeyboardState.addListener (this);

    addHidden (*this, midiMonitorLog);
    midiMonitorLog.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x32ffffff));
    midiMonitorLog.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x1c000000));
    midiMonitorLog.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x16000000));

    // Pairs each transfer button with its button text. All six start hidden and report their
    // clicks to this component.
    const std::pair<juce::ImageButton*, const char*> transferButtons[] = {
        { &sendButton, "Sent" }, { &readButton, "read" }, { &exportButton, "Export" },
        { &importButton, "Import" }, { &cloudNewButton, "Import" }, { &cloudSaveButton, "Import" },
    };
    for (auto& [button, text] : transferButtons)
    {
        addHidden (*this, *button);
        button->setButtonText (text);
        button->addListener (this);
    }
    // Runs after the constructor has read translationFile, so the pictures match the language in
    // use.
    setTransferButtonPictures();
    // The two cloud buttons start disabled.
    cloudNewButton.setEnabled (false);
    cloudSaveButton.setEnabled (false);

    auto setPicture = [] (PictureButton& b, const char* picture) { b.setPicture (picture); };
    addAndMakeVisible (logoButton);
    logoButton.setButtonText ("px49logo");
    logoButton.addListener (this);
    setPicture (logoButton, PictureNames::makerLogo);
    // The logo shows but takes no clicks.
    logoButton.setEnabled (false);
    addAndMakeVisible (menuButton);
    menuButton.setButtonText ("px49menu");
    menuButton.addListener (this);
    setPicture (menuButton, PictureNames::menuIcon);

    addHidden (*this, noDeviceLabel);
    noDeviceLabel.setText (TRANS ("NO DEVICE CONNECTED"), juce::dontSendNotification);
    noDeviceLabel.setFont (regularFont (20.0f));
    noDeviceLabel.setJustificationType (juce::Justification::centred);
    noDeviceLabel.setEditable (false, false, false);
    noDeviceLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    noDeviceLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    noDeviceLabel.setColour (juce::Label::textColourId, juce::Colour (0xff858585));

    addAndMakeVisible (blankLabel);

    productLogoImage.setPicture (PictureNames::productLogo);
    addHidden (*this, productLogoImage);
    deviceStatusPicture.setPicture (PictureNames::usbPlug);
    addHidden (*this, deviceStatusPicture);

    addHidden (*this, signInButton);
    signInButton.addListener (this);
    signInButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    signInButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff0000));
    signInButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffffff));
    signInButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff0000));
    signInButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    signInButton.setLookAndFeel (&textbuttonLookAndFeel);

    userIcon.setPicture (PictureNames::userAvatar);
    addHidden (*this, userIcon);

    addHidden (*this, userMenu);
    userMenu.addListener (this);
    userMenu.setJustificationType (juce::Justification::centred);
    userMenu.addItem (TRANS ("Log out"), 1);
    // Nothing is selected yet, so the text is empty and the default look and colour apply.
    applyUserMenuLook (modelSelector.getText());
    userMenu.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    userMenu.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);

    addHidden (*this, velocityCurveButton);
}

// The six transfer buttons in the language of the loaded translation table.
void MainComponent::setTransferButtonPictures()
{
    using namespace PictureNames;
    // Each button gets its Chinese picture when the loaded translation file is the Chinese one,
    // and its English picture otherwise.
    const bool chinese = Language::isChineseFile (translationFile);
    const std::tuple<PictureButton*, const char*, const char*> pictures[] = {
        { &sendButton, sendButtonEnglish, sendButtonChinese },
        { &readButton, readButtonEnglish, readButtonChinese },
        { &exportButton, exportButtonEnglish, exportButtonChinese },
        { &importButton, importButtonEnglish, importButtonChinese },
        { &cloudNewButton, cloudNewButtonEnglish, cloudNewButtonChinese },
        { &cloudSaveButton, cloudSaveButtonEnglish, cloudSaveButtonChinese },
    };
    for (auto& [button, english, chineseName] : pictures)
        button->setPicture (chinese ? chineseName : english);
}

void MainComponent::applyUserMenuLook (const juce::String& modelText)
{
    // KSR models use the text-button look; every other text, empty included, uses the slider look.
    const bool ksr = Layout::isKsrModel (modelText);
    userMenu.setLookAndFeel (ksr ? static_cast<juce::LookAndFeel*> (&textbuttonLookAndFeel) : &rateSliderLookAndFeel);

    // The default colour for any model not named below, including the MOTE models and empty text.
    juce::Colour colour (0xffee5712);
    if (modelText == "Plexa 25" || modelText == "Plexa 49" || modelText == "Orvex" || modelText == "Haldor")
        colour = juce::Colour (0xffde7200);
    else if (ksr)
        colour = juce::Colour (0xff00eaff);
    else if (modelText == "Lumo Series")
        colour = juce::Colour (0xfffe6601);
    userMenu.setColour (juce::ComboBox::textColourId, colour);
}

// ---- Device pictures: highlight pictures, hot-spots and page viewports -----------

void MainComponent::addHighlightPicture (PictureComponent& picture, const char* name, const char* pictureName)
{
    // A single highlight picture: stretched to its bounds, named for mouse handling, and hidden.
    // It goes into the parts table for the layout and into the list that
    // setHighlightPictureVisible walks.
    picture.setPicture (pictureName);
    picture.setImagePlacement (juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible (picture);
    picture.setName (name);
    picture.addMouseListener (this, false);
    picture.setVisible (false);
    partsByKey[name] = &picture;
    highlightPictures.emplace_back (name, &picture);
}

void MainComponent::setHighlightPictureVisible (const char* name, bool visible)
{
    // Compared by content, so every picture registered under this name is switched, whatever the
    // address of the name string.
    for (auto& [pictureName, picture] : highlightPictures)
        if (std::strcmp (pictureName, name) == 0)
            picture->setVisible (visible);
    // Also switches every element of a group with the same name, so one call serves single
    // pictures and groups alike.
    if (auto group = groupsByName.find (std::string_view (name)); group != groupsByName.end())
        for (auto* picture : *group->second)
            picture->setVisible (visible);
}

// Hot-spots are hidden until the model switch shows its model's own: a hidden
// hot-spot takes no mouse event on the no-device screen or over another model.
void MainComponent::addHotSpotLine (juce::Label& line, const char* name)
{
    addAndMakeVisible (line);
    line.setVisible (false);
    line.setEditable (false, false, false);
    line.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    // It shows nothing (no text, no background, no outline) and only takes the mouse:
    // fully transparent, the window skips painting it.
    line.setAlpha (0.0f);
    line.setName (name);
    line.addMouseListener (this, false);
    // Registered under its name, so the layout's Line keys reach it.
    partsByKey[name] = &line;
}

void MainComponent::addGroupPictures (juce::OwnedArray<PictureComponent>& group, int count, const char* name,
                                      const char* pictureName)
{
    // Makes count pictures owned by the group, all with one name and one picture. The group is
    // then registered by name, so findPart can reach element i and setHighlightPictureVisible can
    // reach all of them.
    for (int i = 0; i < count; ++i)
    {
        auto* picture = group.add (new PictureComponent());
        addAndMakeVisible (picture);
        picture->setPicture (pictureName);
        picture->setImagePlacement (juce::RectanglePlacement::stretchToFit);
        picture->setName (name);
        picture->addMouseListener (this, false);
        picture->setVisible (false);
    }
    // Registering under a name already present replaces the earlier group in the map.
    groupsByName[name] = &group;
}

void MainComponent::addPageViewport (juce::Viewport& view, juce::Component* page, const char* name,
                                     bool verticalScrollBar, juce::Colour thumb, bool listen)
{
    // Adds a hidden page viewport, with a vertical bar only when asked. The page may be null, for
    // a page keptPage builds later.
    addAndMakeVisible (view);
    // The viewport and the holder of its page paint nothing: a page lies on the window's black.
    BlackBeneath::markPaintsNothing (view);
    // Scroll bars keep painting; only the viewport's other children, such as its content holder,
    // are marked.
    for (auto* child : view.getChildren())
        if (dynamic_cast<juce::ScrollBar*> (child) == nullptr)
            BlackBeneath::markPaintsNothing (*child);
    if (page != nullptr)
        view.setViewedComponent (page, false);
    view.setScrollBarsShown (verticalScrollBar, false, false, false);
    view.setVisible (false);
    // A transparent colour means the thumb keeps its default colour.
    if (! thumb.isTransparent())
        view.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, thumb);
    // A null name leaves the viewport's default name.
    if (name != nullptr)
        view.setName (name);
    if (listen)
        view.addMouseListener (this, false);
}

void MainComponent::buildPlexaAndMoteOverlays()
{
    velocityCurveButton.setButtonText ("px49VelocityCurveLogo");
    velocityCurveButton.addListener (this);
    velocityCurveButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0xffffff00));
    velocityCurveButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0xffffff00));

    using namespace PictureNames;
    // In build order: later pictures lie above earlier ones.
    addHighlightPicture (keyboard50, "keyboard50", px49KeyboardGlow50);
    addHighlightPicture (moteOne_keyboard50, "moteOne_keyboard50", moteKeyboardGlow50);
    addHighlightPicture (keyboard100, "keyboard100", px49KeyboardGlow100);
    addHighlightPicture (moteOne_keyboard100, "moteOne_keyboard100", moteKeyboardGlow100);
    addHighlightPicture (knobs50, "knobs50", px49KnobsGlow50);
    addHighlightPicture (knobs100, "knobs100", px49KnobsGlow100);
    addHighlightPicture (TouchPad50, "TouchPad50", px49TouchPadGlow50);
    addHighlightPicture (moteOne_joystick50, "moteOne_joystick50", moteJoystickGlow50);
    addHighlightPicture (moteTwo_pads50, "moteTwo_pads50", motePlusPadsGlow50);
    addHighlightPicture (moteTwo_pads100, "moteTwo_pads100", motePlusPadsGlow100);
    addHighlightPicture (moteTwo_knobs50, "moteTwo_knobs50", motePlusKnobsGlow50);
    addHighlightPicture (moteTwo_knobs100, "moteTwo_knobs100", motePlusKnobsGlow100);
    addHighlightPicture (mote_transport50, "mote_transport50", moteTransportGlow50);
    addHighlightPicture (mote_transport100, "mote_transport100", moteTransportGlow100);
    addHighlightPicture (TouchPad100, "TouchPad100", px49TouchPadGlow100);
    addHighlightPicture (moteOne_joystick100, "moteOne_joystick100", moteJoystickGlow100);
    addHighlightPicture (TransportLeft50, "TransportLeft50", px49TransportGlow50);
    addHighlightPicture (TransportLeft100, "TransportLeft100", px49TransportGlow100);
    addHighlightPicture (TransportRight50, "TransportRight50", px49TransportGlow50);
    addHighlightPicture (TransportRight100, "TransportRight100", px49TransportGlow100);

    // The hot-spots are added after the glows above, so they lie above them.
    addHotSpotLine (KeyboardLine, "KeyboardLine");
    addHotSpotLine (moteOne_KeyboardLine, "moteOne_KeyboardLine");
    addHotSpotLine (moteTwo_PadsLine, "moteTwo_PadsLine");
    addHotSpotLine (moteTwo_KnobsLine, "moteTwo_KnobsLine");
    addHotSpotLine (mote_TransportLine, "mote_TransportLine");
    addHotSpotLine (KnobsLine, "KnobsLine");
    addHotSpotLine (TouchLine, "TouchLine");
    addHotSpotLine (moteOne_joystickLine, "moteOne_joystickLine");
    addHotSpotLine (TranspLeftLine, "TranspLeftLine");
    addHotSpotLine (TranspRightLine, "TranspRightLine");

    addHighlightPicture (PX25_Keyboard100, "PX25_Keyboard100", px25KeyboardGlow100);
    addHighlightPicture (PX25_Knobs100, "PX25_Knobs100", px25KnobsGlow100);
    addHighlightPicture (PX25_Touch100, "PX25_Touch100", px25TouchGlow100);
    addHighlightPicture (PX25_Transp100, "PX25_Transp100", px25TransportGlow100);
    addHighlightPicture (PX25_Pad100, "PX25_Pad100", px25PadsGlow100);
    addHighlightPicture (PX25_Arp100, "PX25_Arp100", px25ArpGlow100);
    addHotSpotLine (PX25_KeyboardLine, "PX25_KeyboardLine");
    addHotSpotLine (PX25_KnobsLine, "PX25_KnobsLine");
    addHotSpotLine (PX25_TouchLine, "PX25_TouchLine");
    addHotSpotLine (PX25_TranspLine, "PX25_TranspLine");
    addHotSpotLine (PX25_PadLine, "PX25_PadLine");
    addHotSpotLine (PX25_ArpLine, "PX25_ArpLine");

    const juce::Colour none (0x00000000);
    // px49Page and px25Page are passed as they are now; a null page leaves its viewport empty
    // until a page is set.
    addPageViewport (pedalViewPX49, px49Page.get(), nullptr, false, none, false);
    addPageViewport (pedalViewMote, nullptr, nullptr, false, none, false);
    addPageViewport (pedalViewMoteTwo, nullptr, "pedalViewMoteTwo", true, juce::Colour (0xffee5712), true);
    addPageViewport (pedalViewLumoSeries, nullptr, nullptr, false, none, false);
    addPageViewport (pedalViewKSV, nullptr, "pedalViewKSV", true, none, true);
    // The KSR viewport's bar takes the viewport's name, reports scrolling and mouse events to this
    // component, and starts disabled.
    auto& ksvBar = pedalViewKSV.getVerticalScrollBar();
    ksvBar.addListener (this);
    ksvBar.addMouseListener (this, false);
    ksvBar.setName ("pedalViewKSV");
    ksvBar.setEnabled (false);
    addPageViewport (pedalView25, px25Page.get(), "pedalView25", true, juce::Colour (0xffde7200), true);
}

void MainComponent::buildOrvexHaldorAndKsrOverlays()
{
    using namespace PictureNames;

    addPageViewport (pedalViewORVX, nullptr, "pedalViewORVX", true, juce::Colour (0xffee5712), true);

    // The group is created before applyOrvexKeyboardPicture, which does nothing while the group is
    // empty, so the keyboard glow follows the product id from the start.
    addGroupPictures (orvxKeyboard100, 1, "ORVX_Keyboard100", orvex4KeyboardGlow100);
    applyOrvexKeyboardPicture();
    addGroupPictures (orvxXknob100, 1, "ORVX__Xknob100", orvexXKnobGlow100);
    addGroupPictures (orvxKnobs100, 8, "ORVX__Knobs100", orvexKnobGlow100);
    addGroupPictures (orvxTransp100, 6, "ORVX_Transp100", orvexButtonGlow100);
    addGroupPictures (orvxButton100, 8, "ORVX_Button100", orvexButtonGlow100);
    addGroupPictures (orvxFeader100, 8, "ORVX__Feader100", orvexFadersGlow100);
    addGroupPictures (orvxPad100, 8, "ORVX__Pad100", orvexPadGlow100);
    addGroupPictures (orvxSustain100, 3, "ORVX_Sustain100", orvexPedalGlow100);
    // The middle of the three pedals gets its own picture; elements 0 and 2 keep the outer pedal
    // picture.
    orvxSustain100[1]->setPicture (orvexMiddlePedalGlow100);
    addGroupPictures (orvxXband100, 1, "ORVX__Xband100", orvexXBandGlow100);
    addGroupPictures (orvxWhile100, 2, "ORVX__While100", orvexWheelGlow100);

    addHotSpotLine (ORVX_KeyboardLine, "ORVX_KeyboardLine");
    addHotSpotLine (ORVX_XknobLine, "ORVX_XknobLine");
    addHotSpotLine (ORVX_KnobsLine, "ORVX_KnobsLine");
    addHotSpotLine (ORVX_TranspLine, "ORVX_TranspLine");
    addHotSpotLine (ORVX_ButtonLine, "ORVX_ButtonLine");
    addHotSpotLine (ORVX_FeaderLine, "ORVX_FeaderLine");
    addHotSpotLine (ORVX_PadLine, "ORVX_PadLine");
    addHotSpotLine (ORVX_SustainLine, "ORVX_SustainLine");
    addHotSpotLine (ORVX_XbandLine, "ORVX_XbandLine");
    addHotSpotLine (ORVX_WhileLine, "ORVX_WhileLine");

    addPageViewport (pedalViewHALDOR, nullptr, "pedalViewHALDOR", true, juce::Colour (0xffee5712), true);

    // Starts with the Haldor 6 glow; applyHaldorKeyboardPicture switches to the Haldor 8 glow once
    // Haldor is selected with that product id.
    addGroupPictures (haldorKeyboard100, 1, "HALDOR_Keyboard100", haldor6KeyboardGlow100);
    addGroupPictures (haldorXknob100, 1, "HALDOR__Xknob100", haldorKnobGlow100);
    addGroupPictures (haldorKnobs100, 8, "HALDOR__Knobs100", haldorKnobGlow100);
    addGroupPictures (haldorTransp100, 6, "HALDOR_Transp100", haldorButtonGlow100);
    addGroupPictures (haldorControlKnobs100, 8, "HALDOR__ControlKnobs100", haldorButtonGlow100);
    addGroupPictures (haldorPad100, 8, "HALDOR__Pad100", haldorPadGlow100);
    addGroupPictures (haldorSustain100, 3, "HALDOR_Sustain100", orvexPedalGlow100);
    haldorSustain100[1]->setPicture (orvexMiddlePedalGlow100);
    addGroupPictures (haldorTouchSliders100, 2, "HALDOR__TouchSliders100", haldorTouchSliderGlow100);

    addHotSpotLine (HALDOR_KeyboardLine, "HALDOR_KeyboardLine");
    addHotSpotLine (HALDOR_XknobLine, "HALDOR_XknobLine");
    addHotSpotLine (HALDOR_KnobsLine, "HALDOR_KnobsLine");
    addHotSpotLine (HALDOR_TranspLine, "HALDOR_TranspLine");
    addHotSpotLine (HALDOR_ControlKnobsLine, "HALDOR_ControlKnobsLine");
    addHotSpotLine (HALDOR_PadLine, "HALDOR_PadLine");
    addHotSpotLine (HALDOR_SustainLine, "HALDOR_SustainLine");
    addHotSpotLine (HALDOR_TouchSlidersLine, "HALDOR_TouchSlidersLine");

    // The KSR pictures keep empty names and take no mouse listener.
    const std::tuple<PictureComponent*, const char*, const char*> ksrPictures[] = {
        { &ksrXKnob100, "ksrXKnob100", ksrXKnobGlow100 },    { &ksrKeyboard100, "ksrKeyboard100", ks6KeyboardGlow100 },
        { &ksrKnobs100, "ksrKnobs100", ksrKnobsGlow100 },    { &ksrTransp100, "ksrTransp100", ksrTransportGlow100 },
        { &ksrWheels100, "ksrWheels100", ksrWheelsGlow100 }, { &ksrPad100, "ksrPad100", ksrPedalGlow100 },
        { &ksrXKnob50, "ksrXKnob50", ksrXKnobGlow50 },       { &ksrKeyboard50, "ksrKeyboard50", ks6KeyboardGlow50 },
        { &ksrKnobs50, "ksrKnobs50", ksrKnobsGlow50 },       { &ksrTransp50, "ksrTransp50", ksrTransportGlow50 },
        { &ksrWheels50, "ksrWheels50", ksrWheelsGlow50 },    { &ksrPad50, "ksrPad50", ksrPedalGlow50 },
    };
    // Unlike addHighlightPicture, these get no name and no mouse listener. They are still placed
    // through partsByKey and switched through highlightPictures.
    for (auto& [picture, key, pictureName] : ksrPictures)
    {
        picture->setPicture (pictureName);
        picture->setImagePlacement (juce::RectanglePlacement::stretchToFit);
        addAndMakeVisible (picture);
        picture->setVisible (false);
        partsByKey[key] = picture;
        highlightPictures.emplace_back (key, picture);
    }

    addHotSpotLine (KSR_KeyboardLine, "KSR_KeyboardLine");
    addHotSpotLine (KSR_KnobsLine, "KSR_KnobsLine");
    addHotSpotLine (KSR_X_KnobLine, "KSR_X_KnobLine");
    addHotSpotLine (KSR_TranspLine, "KSR_TranspLine");
    addHotSpotLine (KSR_PadLine, "KSR_PadLine");
    addHotSpotLine (KSR_WheelsLine, "KSR_WheelsLine");

    dividerLine.setPicture (PictureNames::dividerLine);
    dividerLine.setImagePlacement (juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible (dividerLine);

    addAndMakeVisible (supportLink);
    // Empty text, then a width fitted to that text.
    supportLink.setButtonText ({});
    supportLink.setURL (juce::URL ("https://www.zorvanka.com/support.aspx?id=1"));
    supportLink.setFont (regularFont (11.0f), true, juce::Justification::horizontallyCentred);
    supportLink.changeWidthToFitText();
    supportLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xff00eaff));

    addAndMakeVisible (updateModeLabel);
    updateModeLabel.setVisible (false);
    updateModeLabel.setText ({}, juce::dontSendNotification);
    updateModeLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xb2000000));
    updateModeLabel.setEditable (false, false, false);
    // This component listens to this label's mouse events, and resized() always stretches the
    // label over the whole window.
    updateModeLabel.setName ("UpdataMode");
    updateModeLabel.addMouseListener (this, false);

    addAndMakeVisible (sidePanel);
    sidePanel.setColour (juce::SidePanel::backgroundColour, juce::Colour (0xff000000));
    sidePanel.setTitleBarHeight (60);
    sidePanel.setMouseClickGrabsKeyboardFocus (false);

    // Every named part the layout places, by its key.
    const std::pair<const char*, juce::Component*> parts[] = {
        { "whitePanelImage", &whitePanelImage }, { "px49_bg_img", &px49BackgroundImage },
        { "readButton", &readButton }, { "sendButton", &sendButton }, { "exportButton", &exportButton },
        { "importButton", &importButton }, { "cloudNewButton", &cloudNewButton }, { "cloudSaveButton", &cloudSaveButton },
        { "sourceListBox", &sourceListBox }, { "signInButton", &signInButton }, { "userIcon", &userIcon },
        { "userMenu", &userMenu }, { "logoButton", &logoButton }, { "velocityCurveButton", &velocityCurveButton },
        { "menuButton", &menuButton }, { "dividerLine", &dividerLine }, { "deviceStatusPicture", &deviceStatusPicture },
        { "noDeviceLabel", &noDeviceLabel }, { "productLogoImage", &productLogoImage }, { "modelSelector", &modelSelector },
        { "blankLabel", &blankLabel }, { "midiOutputSelector", &midiOutputSelector }, { "sentMidiButton", &sentMidiButton },
        { "rescanButton", &rescanButton }, { "emptyButton", &emptyButton }, { "midiInputSelector", &midiInputSelector },
        { "onScreenKeyboard", &onScreenKeyboard }, { "midiMonitorLog", &midiMonitorLog },
        { "pedalViewPX49", &pedalViewPX49 }, { "pedalViewMote", &pedalViewMote }, { "pedalViewMoteTwo", &pedalViewMoteTwo },
        { "pedalViewLumoSeries", &pedalViewLumoSeries },
        { "pedalView25", &pedalView25 }, { "pedalViewKSV", &pedalViewKSV },
        { "pedalViewORVX", &pedalViewORVX }, { "pedalViewHALDOR", &pedalViewHALDOR },
    };
    // The keys here must equal the Layout table keys; a key missing here leaves that part
    // unplaced, with no warning.
    for (auto& [key, component] : parts)
        partsByKey[key] = component;
}

void MainComponent::applyOrvexKeyboardPicture()
{
    // Nothing to set before the group exists, as in a call made before
    // buildOrvexHaldorAndKsrOverlays.
    if (orvxKeyboard100.isEmpty())
        return;

    const char* picture = PictureNames::orvex4KeyboardGlow100;
    switch (Layout::orvexSize (usbProductIdText))
    {
        case Layout::OrvexSize::orvex6: picture = PictureNames::orvex6KeyboardGlow100; break;
        // The 8 and the 8H share one keyboard glow.
        case Layout::OrvexSize::orvex8:
        case Layout::OrvexSize::orvex8H: picture = PictureNames::orvex8KeyboardGlow100; break;
        case Layout::OrvexSize::orvex4: break;
    }
    orvxKeyboard100[0]->setPicture (picture);
    orvxKeyboard100[0]->repaint();
}

void MainComponent::applyHaldorKeyboardPicture()
{
    // Acts only while Haldor is selected; the device picture and the keyboard glow both follow
    // haldorSize.
    if (modelSelector.getText() != "Haldor" || haldorKeyboard100.isEmpty())
        return;

    // The same choice devicePicture makes for resized(), so the picture and the glow agree.
    if (auto device = Layout::devicePicture ("Haldor", usbProductIdText))
        px49BackgroundImage.setPicture (device->picture);
    const bool eight = Layout::haldorSize (usbProductIdText) == Layout::HaldorSize::haldor8;
    haldorKeyboard100[0]->setPicture (eight ? PictureNames::haldor8KeyboardGlow100 : PictureNames::haldor6KeyboardGlow100);
}

// With an index, only the groups are searched. Without one, the on-demand pages and the animation
// are checked by name, then the parts table. An unknown key gives nullptr.
juce::Component* MainComponent::findPart (std::string_view key, int index) const
{
    if (index >= 0)
    {
        auto group = groupsByName.find (key);
        // OwnedArray's [] gives nullptr for an index out of range, so a layout row for an element
        // the group lacks is skipped.
        return group != groupsByName.end() ? (*group->second)[index] : nullptr;
    }

    // The on-demand pages come and go.
    if (key == "px49Page") return px49Page.get();
    if (key == "px25Page") return px25Page.get();
    if (key == "motePage") return motePage.get();
    if (key == "moteTwoPage") return moteTwoPage.get();
    if (key == "ksrPage") return ksrPage.get();
    if (key == "haldorPage") return haldorPage.get();
    if (key == "lumoSeriesPage") return lumoSeriesPage.get();
    if (key == "orvxPage") return orvxPage.get();
    // Null until the animation exists; resized() also drops this row until the animation is ready.
    if (key == "deviceStatusAnimation") return deviceStatusAnimation.get();

    auto part = partsByKey.find (key);
    return part != partsByKey.end() ? part->second : nullptr;
}

// A page that stays once built: it is built in its viewport, placed as the layout
// says, the first time it is needed.
template <typename Page>
Page& MainComponent::keptPage (std::unique_ptr<Page>& slot, juce::Viewport& view, const char* layoutKey,
                               const std::function<void (Page&)>& beforePlacing)
{
    // The page is built only once. Later calls return the same page and ignore beforePlacing.
    if (slot == nullptr)
    {
        // The page is given this component at construction.
        slot = std::make_unique<Page> (*this);
        // Runs before the first setBounds, so the page's first layout already reflects it.
        if (beforePlacing)
            beforePlacing (*slot);
        // Laid out at its size before it joins the window (on screen every part would also
        // make its accessibility handler as it moves), put straight into its viewport, which
        // clips what it repaints, and placed again there.
        const auto place = Layout::find (Layout::pages(), layoutKey);
        // When the key has no row in the pages table, the page keeps the size it was constructed
        // with.
        if (place)
            slot->setBounds (Layout::toPixels (*place, getWidth(), getHeight()));
        view.setViewedComponent (slot.get(), false);
        if (place)
            slot->setBounds (Layout::toPixels (*place, getWidth(), getHeight()));
    }
    return *slot;
}

LumoSeries_MainControl& MainComponent::lumoPage()
{
    return keptPage (lumoSeriesPage, pedalViewLumoSeries, "lumoSeriesPage");
}

LumoSeries_MainControl& MainComponent::lumoPageFor (const juce::String& deviceName)
{
    // An existing page only switches its model picture.
    if (lumoSeriesPage != nullptr)
    {
        lumoSeriesPage->showModelPicture (deviceName);
        return *lumoSeriesPage;
    }
    // A new page shows the model picture before it is first placed.
    return keptPage<LumoSeries_MainControl> (lumoSeriesPage, pedalViewLumoSeries, "lumoSeriesPage",
                                             [&deviceName] (auto& p) { p.showModelPicture (deviceName); });
}

ORVX_MainControl& MainComponent::orvexPage()
{
    return keptPage (orvxPage, pedalViewORVX, "orvxPage");
}

void MainComponent::applyPlacements (const std::vector<Layout::Placement>& placements)
{
    // Parts that are not found, such as pages not made yet or unknown keys, are skipped. Rows
    // apply in list order, so a later row for the same part wins.
    for (auto& p : placements)
        if (auto* c = findPart (p.key, p.index))
            c->setBounds (Layout::toPixels (p.rect, getWidth(), getHeight()));
}

// ---- Dialog windows ------------------------------------------------------------------

void MainComponent::trackDialog (juce::Component* dialogWindow)
{
    // Entries whose dialog has been deleted read as null and are dropped first, so the list holds
    // only live dialogs plus the new one.
    trackedDialogs.removeIf ([] (auto& d) { return d == nullptr; });
    if (dialogWindow != nullptr)
        trackedDialogs.add (dialogWindow);
}

void MainComponent::showDialog()
{
    // Created with new; once tracked, closeTrackedDialogs deletes it unless it is modal at that
    // time.
    auto* window = new NativeDialogWindow (dialogLaunchOptions);
    DialogWindows::show (*window);
    trackDialog (window);
}

int MainComponent::getNumTrackedDialogs() const
{
    // Counts only the entries whose dialog still exists.
    int n = 0;
    for (auto& d : trackedDialogs)
        if (d != nullptr)
            ++n;
    return n;
}

// A dialog in a modal state (launched asynchronously, or with a modal loop
// still running further down the stack) is dismissed; its launcher or the
// framework deletes it. Only a dialog without a modal state is deleted here.
void MainComponent::closeTrackedDialogs()
{
    // Works on a copy and clears the member first, so a dialog that calls trackDialog while
    // closing cannot change the list being walked.
    auto dialogs = trackedDialogs;
    trackedDialogs.clear();
    for (auto& d : dialogs)
    {
        if (d == nullptr)
            continue;
        // isCurrentlyModal (false) also counts a dialog that is modal but not the topmost one.
        if (d->isCurrentlyModal (false))
            d->exitModalState (0);
        else
            delete d.getComponent();
    }
}

MainComponent::~MainComponent()
{
    // Stop the keyboard's input first: its thread uses the queue and its lock,
    // which are destroyed before the port would otherwise be.
    if (midiInput != nullptr)
        midiInput->stop();
    midiInput.reset();
    // Drops any queued async update and stops the timer, so neither runs during the teardown
    // below.
    cancelPendingUpdate();
    stopTimer();

    // No worker may outlive this component.
    workers.stopAndJoinAll();
    // The side panel's content goes while every member it reaches is still here.
    sidePanel.setContent (nullptr);

    closeTrackedDialogs();

    // The look-and-feel pointers are cleared before the member look-and-feel objects they point to
    // are destroyed.
    userMenu.setLookAndFeel (nullptr);
    modelSelector.setLookAndFeel (nullptr);
    signInButton.setLookAndFeel (nullptr);
    onScreenKeyboardState.removeListener (this);
    sourceListBox.setModel (nullptr);
    // Undoes the listener added to the KSR viewport's bar in buildPlexaAndMoteOverlays.
    pedalViewKSV.getVerticalScrollBar().removeListener (this);
}

// ---- Painting and layout ---------------------------------------------------------------

void MainComponent::paint (juce::Graphics& g)
{
    // The component is opaque, so this fill must cover every pixel.
    g.fillAll (juce::Colours::black);

    // Once this frame is on screen the page skins are made, ready for a keyboard's page.
    if (! std::exchange (pageSkinsAsked, true) && pageSkins == nullptr)
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MainComponent> (this)]
                                         {
                                             // The SafePointer turns the callback into a no-op if
                                             // this component was deleted before it runs.
                                             if (safe != nullptr)
                                                 safe->skinsForPages();
                                         });

    // Read on every paint so the button follows the current translation. The text is set only when
    // it differs, so an unchanged text costs nothing.
    const auto signIn = TRANS ("Sign in");
    if (signInButton.getButtonText() != signIn)
        signInButton.setButtonText (signIn);
}

void MainComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    const auto modelText = modelSelector.getText();

    // The update-mode label always covers the whole window.
    updateModeLabel.setBounds (0, 0, w, h);

    // The pages lie in their viewports; a page not made yet is skipped.
    applyPlacements (Layout::pages());

    // Only a known model places its picture and transfer block; otherwise they keep their last
    // bounds.
    if (auto device = Layout::devicePicture (modelText, usbProductIdText))
    {
        px49BackgroundImage.setBounds (Layout::toPixels (device->bounds, w, h));
        applyPlacements (Layout::transferArrangement (device->rowArrangement));
    }

    auto header = Layout::header (modelText, Language::isChineseFile (translationFile));
    // Unless deviceStatusAnimationReady equals 1, the animation's row is removed, and only the
    // still status picture is placed.
    if (deviceStatusAnimationReady != 1)
        header.erase (std::remove_if (header.begin(), header.end(),
                                      [] (auto& p) { return juce::String (p.key) == "deviceStatusAnimation"; }),
                      header.end());
    applyPlacements (header);

    // The overlays are rebuilt from the current model text and product id on every resize.
    applyPlacements (Layout::overlays (modelText, usbProductIdText));

    // Fixed pixel bounds, applied last and unaffected by the window's size.
    for (auto& p : Layout::hiddenControls())
        if (auto* c = findPart (p.key, -1))
            c->setBounds (p.bounds);
}
