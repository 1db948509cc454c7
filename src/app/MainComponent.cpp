#include "MainComponent.h"

#include "platform/Platform.h"
#include "resources/Language.h"
#include "resources/Pictures.h"

namespace
{
// The model list: item ids 1-11; 0 is no device.
const char* const modelNames[] = { "Plexa 49", "Plexa 25", "KS4", "KS6", "KS8", "KS8H",
                                   "Lumo Series", "MOTE", "MOTE+", "Orvex", "Haldor" };

void addHidden (juce::Component& parent, juce::Component& child)
{
    parent.addAndMakeVisible (child);
    child.setVisible (false);
}
} // namespace

MainComponent::MainComponent()
{
    setOpaque (true);
    addMouseListener (this, true);

    hidDevices = enumerateHidDevices();

    addAndMakeVisible (whitePanelImage);
    whitePanelImage.setImage (Pictures::get ("panel_white"), juce::RectanglePlacement::stretchToFit);
    whitePanelImage.setVisible (false);

    addAndMakeVisible (px49BackgroundImage);
    px49BackgroundImage.setImage (Pictures::get ("px49_keyboard"), juce::RectanglePlacement::stretchToFit);
    px49BackgroundImage.setVisible (false);
    px49BackgroundImage.setName ("px49_bg_img");
    px49BackgroundImage.addMouseListener (this, false);

    // Sign-in restore and the start-up language arrive with the main window's
    // own work; the program's language choice is already made at start-up.
    translationFile = Language::currentFile();

    startTimer (600);

    // The worker is joined before this component goes, so it may call back into it.
    workers.launch ([this] (const std::atomic<bool>& stop) { gifstate (stop); });

    addAndMakeVisible (lumoSeriesPage);
    addHidden (*this, midiOutputSelector);

    addAndMakeVisible (sourceListBox);
    sourceListBox.setModel (this);
    sourceListBox.setMultipleSelectionEnabled (true);
    sourceListBox.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff1a1a1a));
    sourceListBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffffffff));
    sourceListBox.addMouseListener (this, false);
    sourceListBox.setName ("sourceListBox");

    setUpControls();

    setSize (1050, 580);
}

void MainComponent::setUpControls()
{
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
    for (int i = 0; i < (int) std::size (modelNames); ++i)
        modelSelector.addItem (modelNames[i], i + 1);
    modelSelector.addListener (this);
    modelSelector.setColour (juce::ComboBox::textColourId, juce::Colour (0xffffffff));
    modelSelector.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    modelSelector.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    modelSelector.setTextWhenNothingSelected (TRANS ("Not Connected"));
    modelSelector.setLookAndFeel (&comboboxLookAndFeel);

    addHidden (*this, onScreenKeyboard);
    onScreenKeyboardState.addListener (this);

    addHidden (*this, midiMonitorLog);
    midiMonitorLog.setMultiLine (true);
    midiMonitorLog.setReturnKeyStartsNewLine (true);
    midiMonitorLog.setReadOnly (true);
    midiMonitorLog.setScrollbarsShown (true);
    midiMonitorLog.setCaretVisible (false);
    midiMonitorLog.setPopupMenuEnabled (true);

    for (auto* b : { &sendButton, &readButton, &exportButton, &importButton, &cloudNewButton, &cloudSaveButton })
    {
        addHidden (*this, *b);
        b->addListener (this);
    }
    cloudNewButton.setEnabled (false);
    cloudSaveButton.setEnabled (false);

    addAndMakeVisible (logoButton);
    logoButton.setEnabled (false);
    addAndMakeVisible (menuButton);
    menuButton.addListener (this);

    addHidden (*this, noDeviceLabel);
    noDeviceLabel.setText (TRANS ("NO DEVICE CONNECTED"), juce::dontSendNotification);
    noDeviceLabel.setJustificationType (juce::Justification::centred);
    noDeviceLabel.setColour (juce::Label::textColourId, juce::Colour (0xff858585));

    addAndMakeVisible (blankLabel);
    addHidden (*this, productLogoImage);
    addHidden (*this, deviceStatusPicture);

    addHidden (*this, signInButton);
    signInButton.addListener (this);
    signInButton.setLookAndFeel (&textbuttonLookAndFeel);

    addHidden (*this, userIcon);
    addHidden (*this, userMenu);
    userMenu.addListener (this);
    userMenu.addItem (TRANS ("Log out"), 1);
    userMenu.setLookAndFeel (&rateSliderLookAndFeel);

    addHidden (*this, velocityCurveButton);
    velocityCurveButton.addListener (this);

    addAndMakeVisible (supportLink);
    addAndMakeVisible (sidePanel);
}

MainComponent::~MainComponent()
{
    // Stop the keyboard's input first: its thread uses the queue and its lock,
    // which are destroyed before the port would otherwise be.
    if (midiInput != nullptr)
        midiInput->stop();
    midiInput.reset();
    cancelPendingUpdate();
    stopTimer();

    // No worker may outlive this component.
    workers.stopAndJoinAll();

    userMenu.setLookAndFeel (nullptr);
    modelSelector.setLookAndFeel (nullptr);
    signInButton.setLookAndFeel (nullptr);
    onScreenKeyboardState.removeListener (this);
    sourceListBox.setModel (nullptr);
}

int MainComponent::getNumRows()
{
    return 0;
}

void MainComponent::paintListBoxItem (int, juce::Graphics&, int, int, bool) {}

void MainComponent::listBoxItemClicked (int, const juce::MouseEvent&) {}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void MainComponent::resized()
{
    modelSelector.setBoundsRelative (0.1952f, 0.0448f, 0.2238f, 0.0413f);
}

void MainComponent::mouseDown (const juce::MouseEvent&) {}
void MainComponent::mouseEnter (const juce::MouseEvent&) {}
void MainComponent::mouseExit (const juce::MouseEvent&) {}

void MainComponent::buttonClicked (juce::Button* button)
{
    if (button == &emptyButton)
        midiMonitorLog.clear();
    else if (button == &sentMidiButton && midiOutputSelector.getSelectedId() == 1)
        midiMonitorLog.clear();
}

void MainComponent::comboBoxChanged (juce::ComboBox*) {}

