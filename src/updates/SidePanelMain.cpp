#include "SidePanelMain.h"

#include "updates/SidePanelHost.h"
#include "device/SysExMessages.h"
#include "widgets/Fonts.h"
#include "resources/Language.h"
#include "resources/pictures/PictureNames.h"
#include "updates/VersionChecks.h"
#include "updates/AppUpdateRules.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

namespace
{
const juce::Colour grey (0xff858585);
const juce::Colour white (0xffffffff);
constexpr const char* websiteAddress = "https://www.zorvanka.com";
constexpr const char* websiteName = "www.zorvanka.com";

juce::Font styledFont (float height, float kerning)
{
    auto font = Fonts::font (height);
    font.setTypefaceStyle ("Regular");
    font.setExtraKerningFactor (kerning);
    return font;
}

void setTextIfDifferent (juce::Button& b, const juce::String& text)
{
    if (b.getButtonText() != text)
        b.setButtonText (text);
}
} // namespace

juce::Colour SidePanelMain::modelAccentColour (const juce::String& modelText)
{
    static const char* const orange[] = { "Plexa 49", "Plexa 25", "Orvex", "Haldor", "MOTE", "MOTE ", "MOTE+", "Lumo Series" };
    for (auto* name : orange)
        if (modelText == name)
            return juce::Colour (0xffe17300);
    return juce::Colour (0xff00eaff);
}

SidePanelMain::SidePanelMain (SidePanelHost& owner)
    : host (owner), accent (modelAccentColour (owner.selectedModelText()))
{
    setOpaque (true);

    // The HID library is started once per process, by the HID bus on its first use.

    // Ask the keyboard for its identity; the reply brings its firmware version.
    if (host.openOutput() != nullptr)
    {
        if (host.openInput() != nullptr)
            host.openInput()->start();
        const auto request = SysEx::identityRequest();
        host.openOutput()->sendMessageNow (juce::MidiMessage (request.data(), (int) request.size()));
    }

    addAndMakeVisible (upgradeProgressSlider);
    upgradeProgressSlider.setSliderStyle (juce::Slider::LinearBar);
    upgradeProgressSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    upgradeProgressSlider.setColour (juce::Slider::trackColourId, accent);
    upgradeProgressSlider.setColour (juce::Slider::textBoxTextColourId, white);
    upgradeProgressSlider.setEnabled (false);
    upgradeProgressSlider.setRange (0.0, 100.0, 1.0);
    upgradeProgressSlider.setTextValueSuffix ("%");
    upgradeProgressSlider.setValue (0.0, juce::dontSendNotification);
    upgradeProgressSlider.setLookAndFeel (&sliderLookAndFeel);
    upgradeProgressSlider.setName ("keyboard_slider");

    firmwareUpgradeIcon.setPicture (PictureNames::infoIcon);
    addChildComponent (firmwareUpgradeIcon);
    addChildComponent (firmwareUpgradeLabel);
    firmwareUpgradeLabel.setText (TRANS ("Firmware Upgrade"), juce::dontSendNotification);
    styleLabel (firmwareUpgradeLabel, 16.0f, 0.01f, juce::Justification::centredLeft, grey);

    addChildComponent (firmwareSelector);
    firmwareSelector.addListener (this);
    firmwareSelector.clear (juce::dontSendNotification);
    firmwareSelector.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    firmwareSelector.setColour (juce::ComboBox::textColourId, white);
    firmwareSelector.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    firmwareSelector.setName ("Device_UpData");
    // The list was handed over whole on the message thread, so it is read here in one piece.
    for (auto& entry : host.modelFirmwareList().entries)
        if (entry.version.isNotEmpty() && entry.id != 0)
            firmwareSelector.addItem (entry.version, entry.id);
    firmwareSelector.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    firmwareSelector.setTextWhenNothingSelected (TRANS ("Not Device Selected"));
    firmwareSelector.setLookAndFeel (&selectorLookAndFeel);

    separatorLine.setPicture (PictureNames::dividerLine);
    addAndMakeVisible (separatorLine);

    languageIcon.setPicture (PictureNames::languageIcon);
    addAndMakeVisible (languageIcon);
    addAndMakeVisible (languageLabel);
    languageLabel.setText (TRANS ("Language"), juce::dontSendNotification);
    styleLabel (languageLabel, 15.0f, 0.01f, juce::Justification::centredLeft, grey);
    versionIcon.setPicture (PictureNames::infoIcon);
    addAndMakeVisible (versionIcon);
    addAndMakeVisible (currentVersionLabel);
    currentVersionLabel.setText (TRANS ("Current Version"), juce::dontSendNotification);
    styleLabel (currentVersionLabel, 15.0f, 0.01f, juce::Justification::centredLeft, grey);
    for (auto* b : { &englishButton, &chineseButton })
    {
        b->setRadioGroupId (1234);
        b->addListener (this);
        b->setLookAndFeel (&buttonLookAndFeel);
        addAndMakeVisible (*b);
    }
    englishButton.setButtonText (TRANS ("English"));
    chineseButton.setButtonText (juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87"));

    // Every text is built in the language chosen, so that the panel's first frame speaks it.
    const std::pair<juce::Label*, juce::String> rows[] = {
        { &currentSoftwareVersionLabel, TRANS ("Current Software Version") + ": V" + currentProgramVersion },
        { &latestSoftwareVersionLabel, {} },
        { &currentFirmwareVersionLabel, currentFirmwareText() },
        { &latestFirmwareVersionLabel, {} },   // the latest rows are filled once their buttons are there
    };
    for (auto& [label, text] : rows)
    {
        addAndMakeVisible (*label);
        label->setText (text, juce::dontSendNotification);
        styleLabel (*label, 12.0f, 0.03f, juce::Justification::centredLeft, white);
    }

    // The language button of the table in use is on from the first frame; its click, once
    // the panel is in place, sets the language again for the whole window.
    auto& chosenLanguage = host.chineseChosen() ? chineseButton : englishButton;
    chosenLanguage.setToggleState (true, juce::dontSendNotification);
    chosenLanguage.triggerClick();

    addAndMakeVisible (websiteLink);
    websiteLink.setButtonText (websiteName);
    websiteLink.setURL (juce::URL (websiteAddress));
    websiteLink.setFont (styledFont (11.0f, 0.02f), true, juce::Justification::horizontallyCentred);
    websiteLink.changeWidthToFitText();
    websiteLink.setColour (juce::HyperlinkButton::textColourId, accent);

    lookAndFeelChanged();

    for (auto* b : { &firmwareUpdateButton, &appUpdateButton })
    {
        addChildComponent (*b);
        b->setButtonText (TRANS ("Update"));
        b->addListener (this);
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        b->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        b->setColour (juce::TextButton::textColourOffId, white);
        b->setColour (juce::TextButton::textColourOnId, white);
    }

    // The program version check runs on a worker; until it answers the button stays disabled.
    appUpdateButton.setEnabled (false);
    host.checkProgramVersionFor (self);

    for (auto* l : { &firmwareLoadingLabel, &appLoadingLabel })
    {
        addChildComponent (*l);
        l->setText (TRANS ("Loading..."), juce::dontSendNotification);
        styleLabel (*l, 15.0f, 0.02f, juce::Justification::centredLeft, grey);
    }
    addChildComponent (upgradeStatusLabel);
    styleLabel (upgradeStatusLabel, 17.0f, 0.03f, juce::Justification::centred, accent);
    addChildComponent (partCounterLabel);
    addChildComponent (downloadBar);
    styleLabel (partCounterLabel, 12.0f, 0.03f, juce::Justification::centredLeft, white);

    refreshLatestRows();
    startTimer (20);
}

SidePanelMain::~SidePanelMain()
{
    stopTimer();
    // A panel that goes during a self-update (the menu button builds a new one) stops
    // the download with its worker, and gives the window back as the end of it would.
    if (appDownloadActive.load() != 0)
    {
        host.setUpdatingProgram (false);
    }
    // The HID library stays up: a transfer on another thread may still use it.
    for (auto* c : std::initializer_list<juce::Component*> { &englishButton, &chineseButton, &upgradeProgressSlider,
                                                             &firmwareSelector })
        c->setLookAndFeel (nullptr);
}

void SidePanelMain::styleLabel (juce::Label& label, float height, float kerning, juce::Justification justification,
                                juce::Colour colour)
{
    label.setFont (styledFont (height, kerning));
    label.setEditable (false, false, false);
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, colour);
    label.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
}

void SidePanelMain::lookAndFeelChanged()
{
    auto& panel = host.sidePanelOfWindow();
    auto& lf = panel.getLookAndFeel();
    titleLabel.setFont (lf.getSidePanelTitleFont (panel));
    titleLabel.setJustificationType (lf.getSidePanelTitleJustification (panel));
    titleLabel.setColour (juce::Label::textColourId, panel.findColour (juce::SidePanel::titleTextColour));
}

void SidePanelMain::paint (juce::Graphics& g)
{
    auto& panel = host.sidePanelOfWindow();
    g.fillAll (panel.findColour (juce::SidePanel::backgroundColour));
    g.setColour (panel.isEnabled() ? juce::Colours::white : juce::Colour (0xff303030));
    g.drawLine (18.0f, 15.0f, 270.0f, 15.0f, 1.5f);
}

void SidePanelMain::resized()
{
    const int updateX = updateButtonX (host.chineseChosen());
    separatorLine.setBounds (20, 90, 250, 1);
    languageIcon.setBounds (20, 115, 15, 15);
    languageLabel.setBounds (38, 113, 100, 17);
    englishButton.setBounds (20, 140, 90, 18);
    chineseButton.setBounds (20, 170, 90, 18);
    versionIcon.setBounds (20, 215, 15, 15);
    currentVersionLabel.setBounds (38, 214, 150, 17);
    currentSoftwareVersionLabel.setBounds (20, 240, 250, 17);
    latestSoftwareVersionLabel.setBounds (20, 265, 250, 17);
    appUpdateButton.setBounds (updateX, 263, 50, 23);
    currentFirmwareVersionLabel.setBounds (20, 295, 250, 17);
    latestFirmwareVersionLabel.setBounds (20, 320, 250, 17);
    firmwareUpdateButton.setBounds (updateX, 316, 50, 23);
    placeLoadingLabels();
    upgradeProgressSlider.setBounds (21, 345, 249, 25);
    downloadBar.setBounds (21, 345, 249, 25);
    partCounterLabel.setBounds ((int) (getWidth() / 2.3), 372, 40, 25);
    upgradeStatusLabel.setBounds (20, 400, 250, 25);
    websiteLink.setBounds (64, getHeight() - 30, 150, 25);
}

void SidePanelMain::timerCallback()
{
    refreshLatestRows();
    upgradeTick();
}

void SidePanelMain::refreshLatestRows()
{
    auto& mc = host;
    // With no answer of the version service yet, the newest entry of the firmware list
    // gives the version (its text without the leading "V").
    if (mc.latestFirmwareVersionText().isEmpty() && ! mc.modelFirmwareList().entries.empty())
        mc.latestFirmwareVersionText() = VersionChecks::withoutVersionPrefix (mc.modelFirmwareList().entries.front().version);

    // Each row shows its version once it is known, "Loading..." in place of its Update
    // button while its request is on its way, and says so when the request has ended
    // without a version (no network, no usable answer).
    auto rowText = [] (bool loading, const juce::String& version, const char* withVersion, const char* waiting,
                       const char* unknown) -> juce::String
    { return loading ? TRANS (waiting) : version.isNotEmpty() ? TRANS (withVersion) + version : TRANS (unknown); };

    // With no model chosen no firmware list is asked for: the row has nothing to say.
    const bool firmwareAsked = mc.firmwareListAsked();
    const bool firmwareReady = firmwareAsked && mc.firmwareListArrived();
    const bool firmwareLoading = firmwareAsked && ! firmwareReady && mc.firmwareListLoading();
    firmwareUpdateButton.setVisible (firmwareReady);
    firmwareLoadingLabel.setVisible (firmwareLoading);
    latestFirmwareVersionLabel.setText (firmwareAsked ? rowText (firmwareLoading, firmwareReady ? mc.latestFirmwareVersionText() : juce::String(),
                                                                 NEEDS_TRANS ("Latest Firmware Version: V"),
                                                                 NEEDS_TRANS ("Latest Firmware Version:"),
                                                                 NEEDS_TRANS ("Latest Firmware Version: unavailable"))
                                                      : TRANS ("Latest Firmware Version:"),
                                        juce::dontSendNotification);

    // The program's own newest version is asked for with or without a model.
    const bool softwareLoading = appDownloadActive.load() != 0 || mc.latestVersionsLoading();
    appUpdateButton.setVisible (! softwareLoading);
    appLoadingLabel.setVisible (softwareLoading);
    latestSoftwareVersionLabel.setText (rowText (softwareLoading, mc.latestProgramVersion(),
                                                 NEEDS_TRANS ("Latest Software Version: V"), NEEDS_TRANS ("Latest Software Version:"),
                                                 NEEDS_TRANS ("Latest Software Version: unavailable")),
                                        juce::dontSendNotification);
    placeLoadingLabels();
}

juce::String SidePanelMain::currentFirmwareText() const
{
    // One rule for the panel's first frame and every relabelling after it: without a
    // keyboard connected there is no version to know.
    if (host.openOutput() == nullptr || host.openInput() == nullptr)
        return TRANS ("Current Firmware Version: Not Connected");
    const auto& version = host.keyboardFirmwareVersion();
    return version.isNotEmpty() ? TRANS ("Current Firmware Version: V") + version
                                : TRANS ("Current Firmware Version: Unknown");
}

void SidePanelMain::retranslateSidePanel()
{
    setTextIfDifferent (firmwareUpdateButton, TRANS ("Update"));
    setTextIfDifferent (appUpdateButton, TRANS ("Update"));
    if (firmwareSelector.getTextWhenNothingSelected() != TRANS ("Not Device Selected"))
        firmwareSelector.setTextWhenNothingSelected (TRANS ("Not Device Selected"));
    languageLabel.setText (TRANS ("Language"), juce::dontSendNotification);
    currentVersionLabel.setText (TRANS ("Current Version"), juce::dontSendNotification);
    firmwareUpgradeLabel.setText (TRANS ("Firmware Upgrade"), juce::dontSendNotification);
    setTextIfDifferent (englishButton, TRANS ("English"));
    setTextIfDifferent (chineseButton, juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87"));
    currentSoftwareVersionLabel.setText (TRANS ("Current Software Version") + ": V" + currentProgramVersion,
                                         juce::dontSendNotification);
    currentFirmwareVersionLabel.setText (currentFirmwareText(), juce::dontSendNotification);
    firmwareLoadingLabel.setText (TRANS ("Loading..."), juce::dontSendNotification);
    appLoadingLabel.setText (TRANS ("Loading..."), juce::dontSendNotification);
    // The latest rows say in the new language what they said: a version, that it is on its
    // way, or that it is unavailable (never a bare "V" until the next tick).
    refreshLatestRows();
}

void SidePanelMain::buttonClicked (juce::Button* button)
{
    if (button == &appUpdateButton)
        startAppUpdate();
    else if (button == &firmwareUpdateButton)
        startFirmwareUpgrade();
    else if (button == &englishButton)
        switchLanguage (false);
    else if (button == &chineseButton)
        switchLanguage (true);
}

void SidePanelMain::applyProgramVersion (bool updateOffered, const juce::String& link)
{
    appUpdateButton.setEnabled (updateOffered);
    downloadLink = link;
}

// ---- Self-update --------------------------------------------------------------------------

void SidePanelMain::startAppUpdate()
{
    // The question first; its answer arrives later, when this panel may be gone.
    Platform::get().alerts.askQuestion (TRANS ("This operation will lose unsaved data. Do you want to continue?"), {},
                                        TRANS ("OK"), TRANS ("Cancel"), [self = self] (bool ok)
                                        {
                                            if (auto* panel = self.getComponent())
                                                panel->answerAppUpdate (ok);
                                        });
}

void SidePanelMain::answerAppUpdate (bool ok)
{
    if (! ok || appUpdateWorker.isRunning())
    {
        appUpdateRunning = appUpdateWorker.isRunning() ? 1 : 0;
        return;
    }

    appUpdateRunning = 1;
    progressSlider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 0, 0);
    progressSlider.setVisible (true);
    progressSlider.setValue (0.0, juce::sendNotificationAsync);
    downloadBar.setVisible (false);

    auto& mc = host;
    appUpdateButton.setEnabled (false);
    mc.setUpdatingProgram (true);

    appUpdateWorker.onProgress = [this] (juce::int64 done, juce::int64 total) { showDownloadProgress (done, total); };
    appUpdateWorker.onFinished = [this] (const AppUpdate::Outcome& outcome) { finishAppUpdate (outcome); };
    appUpdateWorker.start (appDownloadLink, Settings::serviceAddresses().firmware);
}

void SidePanelMain::macOnlineUpdate()
{
    answerAppUpdate (true);
}

void SidePanelMain::showDownloadProgress (juce::int64 downloaded, juce::int64 total)
{
    // A length the server did not announce (or announced as 0) gives a bar that
    // only says that something is happening.
    const auto percent = AppUpdateRules::downloadPercent (downloaded, total);
    progressSlider.setVisible (percent.has_value());
    downloadBar.setVisible (! percent.has_value());
    if (percent)
        progressSlider.setValue (*percent, juce::sendNotificationAsync);
}

void SidePanelMain::finishAppUpdate (const AppUpdate::Outcome& outcome)
{
    appUpdateRunning = 0;
    if (outcome.ok)
        progressSlider.setValue (100.0, juce::sendNotificationAsync);

    progressSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    progressSlider.setVisible (false);
    downloadBar.setVisible (false);
    if (! outcome.ok)
        partCounterLabel.setVisible (false);

    auto& mc = host;
    appUpdateButton.setEnabled (true);
    mc.setUpdatingProgram (false);

    Platform::get().alerts.showNotice ({}, Language::translateMessage (outcome.message), TRANS ("OK"));
}


// ---- Language -----------------------------------------------------------------------------

void SidePanelMain::switchLanguage (bool chinese)
{
    // The program's one language choice: the table, this panel's texts, then every
    // text of the main window and its pages.
    host.chooseLanguage (chinese);
    retranslateSidePanel();

    const int updateX = updateButtonX (chinese);
    firmwareUpdateButton.setBounds (updateX, 316, 50, 23);
    appUpdateButton.setBounds (updateX, 263, 50, 23);
    placeLoadingLabels();
}

void SidePanelMain::placeLoadingLabels()
{
    // Each "Loading..." sits right after the text of its row, as wide as its own text, so
    // that neither is drawn over the other in any language.
    constexpr int gap = 6;
    const std::pair<juce::Label*, juce::Label*> rows[] = { { &latestSoftwareVersionLabel, &appLoadingLabel },
                                                           { &latestFirmwareVersionLabel, &firmwareLoadingLabel } };
    for (auto& [row, loading] : rows)
    {
        const auto rowText = row->getFont().getStringWidthFloat (row->getText().trimEnd());
        const auto loadingText = loading->getFont().getStringWidthFloat (loading->getText());
        loading->setBounds (row->getX() + (int) std::ceil (rowText) + gap, row->getY(), (int) std::ceil (loadingText) + 4,
                            row->getHeight());
    }
}
