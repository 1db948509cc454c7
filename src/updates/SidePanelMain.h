#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <atomic>

#include "resources/Pictures.h"
#include "updates/AppUpdate.h"
#include "widgets/LookAndFeels.h"

class SidePanelHost;

// The content of the main window's side panel: the language switch, the program's and
// the keyboard firmware's versions with their Update buttons, the firmware upgrade's
// progress and a link to the maker's web site. The menu button builds a new one at
// every click; the side panel owns it and deletes the previous one.
class SidePanelMain : public juce::Component,
                      public juce::Button::Listener,
                      public juce::ComboBox::Listener,
                      public juce::Timer,
                      public juce::Slider::Listener
{
public:
    explicit SidePanelMain (SidePanelHost& owner);
    ~SidePanelMain() override;

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox*) override {}
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override {}

    // Re-applies every text of the panel in the current language.
    void retranslateSidePanel();

    // ---- Handlers of the Update and language buttons ----
    // The firmware upgrade (SidePanelMain_Firmware.cpp): the check of the keyboard on
    // the port and the confirmation; the upgrade itself is the main component's.
    void startFirmwareUpgrade();
    // Each timer tick: the progress of an upgrade under way, also in a panel built during it.
    void upgradeTick();
    void showUpgradeProgress();
    // The panel as before the upgrade: its Update button enabled, no progress shown.
    void restoreUpgradePanel();
    // The program's self-update: confirmation, then the download of downloadLink.
    void startAppUpdate();
    void macOnlineUpdate();
    // The language switch (English: "translate_ES.tnms", Chinese: "translate.tnms").
    void switchLanguage (bool chinese);
    // The download's progress: a percentage, or a bar that only moves when the length is unknown.
    void showDownloadProgress (juce::int64 downloaded, juce::int64 total);

    // The x of both Update buttons: further left while the Chinese table is in use.
    static int updateButtonX (bool chinese) { return chinese ? 160 : 230; }

    // The accent colour of the model named by the model list's text.
    static juce::Colour modelAccentColour (const juce::String& modelText);

    // The program's own version, as the panel shows and the version check compares it.
    static constexpr const char* currentProgramVersion = "1.0.2.2";

    // The result of the program version check reaches the panel here (message thread).
    void applyProgramVersion (bool updateOffered, const juce::String& link);

    SidePanelHost& host;
    juce::Label titleLabel;
    PictureComponent separatorLine;
    PictureComponent languageIcon;
    juce::Label languageLabel;
    PictureComponent versionIcon;
    juce::Label currentVersionLabel;
    juce::ToggleButton englishButton;
    juce::ToggleButton chineseButton;
    juce::Label currentSoftwareVersionLabel;
    juce::Label latestSoftwareVersionLabel;
    juce::Label currentFirmwareVersionLabel;
    juce::Label latestFirmwareVersionLabel;
    juce::HyperlinkButton websiteLink;
    ModSliderLookAndFeel sliderLookAndFeel;
    TextbuttonLookAndFeel buttonLookAndFeel;
    ComboboxLookAndFeel selectorLookAndFeel;
    PictureComponent firmwareUpgradeIcon;
    juce::Label firmwareUpgradeLabel;
    juce::ComboBox firmwareSelector;
    juce::TextButton firmwareUpdateButton;
    juce::TextButton appUpdateButton;
    juce::String downloadLink;
    // 1 while the self-update runs; its worker clears it.
    std::atomic<int> appDownloadActive { 0 };
    juce::Label firmwareLoadingLabel;
    juce::Label appLoadingLabel;

    juce::Label upgradeStatusLabel;
    juce::Slider upgradeProgressSlider;
    juce::Label partCounterLabel;
    // Stands in for the progress bar while a download's length is unknown.
    double unknownProgress = -1.0;
    juce::ProgressBar downloadBar { unknownProgress };
    AppUpdate::Worker appUpdateWorker;

    // The names the update code uses for the same members.
    juce::Slider& progressSlider { upgradeProgressSlider };
    std::atomic<int>& appUpdateRunning { appDownloadActive };
    juce::String& appDownloadLink { downloadLink };

private:
    void styleLabel (juce::Label&, float height, float kerning, juce::Justification, juce::Colour);
    void refreshLatestRows();
    void placeLoadingLabels();
    juce::String currentFirmwareText() const;
    void answerAppUpdate (bool ok);
    void finishAppUpdate (const AppUpdate::Outcome&);

    const juce::Colour accent;
    juce::Component::SafePointer<SidePanelMain> self { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelMain)
};
