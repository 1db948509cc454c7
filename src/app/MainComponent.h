#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "resources/Pictures.h"

#include "pages/haldor/HALDOR_MainControl.h"
#include "pages/ksr/KSR_MainControl.h"
#include "pages/lumo/LumoSeries_MainControl.h"
#include "pages/mote/MOTE_MainControl.h"
#include "pages/motetwo/MOTETwo_MainControl.h"
#include "pages/orvex/ORVX_MainControl.h"
#include "pages/plexa25/PX25_MainControl.h"
#include "pages/plexa49/PX49_MainControl.h"
#include "pages/PageHost.h"
#include "pages/PageSkins.h"
#include "account/AccountWindowHost.h"
#include "app/Layout.h"
#include "app/ReadOnlyPresets.h"
#include "device/WritesInFlight.h"
#include "platform/FileChoosers.h"
#include "platform/MidiPorts.h"
#include "platform/Platform.h"
#include "platform/Workers.h"
#include "presets/CloudPresets.h"
#include "presets/PresetFormat.h"
#include "updates/FirmwareUpgrade.h"
#include "updates/HidDevices.h"
#include "updates/SidePanelHost.h"
#include "updates/VersionChecks.h"
#include "velocity/NthGraph.h"
#include "velocity/VelocityDialogHost.h"
#include "widgets/AnimatedGIFComponent.h"
#include "widgets/LookAndFeels.h"
#include "widgets/MidiMonitorLog.h"

namespace SysEx { struct Reply; }
namespace SendRead { struct DeviceState; enum class Step; }

// The main window's content and the controller of the whole user interface: it
// owns every page, selector, button and picture and the shared state of the
// device link, the preset list, the account and the updates. The pages, the dialogs
// and the side panel see it only through the hosts it implements (MainComponent_Hosts.cpp).
class SidePanelMain;

class MainComponent : public juce::ListBoxModel,
                      public juce::Component,
                      public juce::Button::Listener,
                      public juce::ComboBox::Listener,
                      public juce::MidiInputCallback,
                      public juce::MidiKeyboardState::Listener,
                      public juce::Timer,
                      public juce::AsyncUpdater,
                      public juce::ScrollBar::Listener,
                      public PageHost,
                      public VelocityDialogHost,
                      public SidePanelHost,
                      public AccountWindowHost
{
public:
    MainComponent();
    ~MainComponent() override;

    // juce::ListBoxModel
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    // juce::Component
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void timerCallback() override;
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage&) override;
    void handleAsyncUpdate() override;
    void handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;

    // Shows or hides the highlight picture of that name over the device picture (the
    // pages mark their selected section with them); a name without one does nothing.
    void setHighlightPictureVisible (const char* name, bool visible) override;
    void scrollBarMoved (juce::ScrollBar*, double) override {}

    // Closes the open ports and opens the input and output at these indexes of
    // the current port lists (none where an index lies outside its list).
    void setMiDiInput (int inputIndex, int outputIndex);
    // The constructor's port scan: fills the selectors and opens the first known keyboard.
    void scanPortsAtStartUp();
    // Sets the current model's page controls from its settings record.
    void refreshPageControls();
    // Sends the current model's settings record to the keyboard.
    void sendPageRecord();
    // Looks for a keyboard in bootloader mode (posted by the port poll).
    void detectBootloaderDevice();

    // ---- Updates (MainComponent_Updates.cpp) ----
    // The menu button: a new header and content for the side panel, then it slides in.
    void openSidePanel();
    // The per-model version check and the firmware list request: each runs on a worker
    // with the model it was started for; its result is taken on the message thread
    // only while that model is still the selected one. One of each is on its way at a
    // time: asked again meanwhile, the request for the model then selected goes once
    // the earlier one has ended.
    void doLongAction();
    void GetDeviceUpgradeVersion();
    // The firmware list has arrived: the menu button and the model list work again.
    void enableUpgradeButton();
    // The old-firmware warning of the Lumo Series (once per connection).
    void showFirmwareTooOldPrompt();
    // The program version check of a side panel; the answer reaches the panel if it still exists.
    void checkProgramVersionFor (juce::Component::SafePointer<SidePanelMain> panel) override;

    // ---- Firmware upgrade (MainComponent_Firmware.cpp) ----
    // The confirmed upgrade of the selected model's keyboard with the listed firmware;
    // a firmware that fails its check is refused before the keyboard is touched.
    void beginFirmwareUpgrade (const juce::String& modelText);
    // The upgrade's end: the window and the side panel work again, then its notice.
    void firmwareUpgradeEnded (bool succeeded, const juce::String& reason);
    // A second after a successful upgrade: no device, until the port scan finds the
    // restarted keyboard.
    void resetAfterUpgrade();
    // The side panel's content, when it is built.
    SidePanelMain* currentSidePanel();

    // Hides every page, viewport, device picture, hot-spot and highlight picture,
    // puts the no-device animation in place while no model is selected, and
    // marks the next settings dump as an automatic read (not with Orvex).
    void hideAllModelViews();

    // Gives the Orvex keyboard glow the picture of the size usbProductIdText
    // names ("2b66" Orvex 6; "2b67", "2b49" Orvex 8 and 8H; else Orvex 4). The
    // connection handshake calls it once it has read the product id.
    void applyOrvexKeyboardPicture();
    // Gives the Haldor page's device picture and keyboard glow the size usbProductIdText
    // names ("2b57" Haldor 8, else Haldor 6) while the Haldor is shown. The model switch
    // calls it, and the connection handshake again once it has read the product id.
    void applyHaldorKeyboardPicture();

    // ---- Writes to the keyboard (MainComponent_DeviceLink.cpp) ----
    // A write of this kind just sent on the open connection, waiting for these acknowledgements
    // of the keyboard (a Haldor block once its commit went out): the last of them brings the one
    // success notice; when they have not all come within 5 s (the program's clock) the user is
    // told the settings were not confirmed.
    void beginWrite (SysEx::WriteKind kind, std::vector<SysEx::Acknowledgement> expected) override;
    // True, and the user told that nothing was sent, when the family is an Orvex or a
    // Haldor whose model the product id does not tell: no message may go to it.
    bool refuseUnknownModel (SysEx::Family family) override;
    // Gives up the writes whose time has run out and tells the user (every 100 ms while
    // a write waits).
    void checkWritesInFlight();

    // Dialog windows we open (account window, velocity-curve dialog) are
    // registered here; a model switch closes the ones still open. Windows that
    // are not ours (alerts, other programs' windows) are never touched.
    void trackDialog (juce::Component* dialogWindow);
    // Shows a dialog window made from dialogLaunchOptions, its content at the final size
    // the content was given: placed over the main window and marked as its dialog before
    // it is shown, then modal, deleted when dismissed, and tracked as ours.
    void showDialog();
    // Opens the velocity-curve dialog (Window3Component) with both curve views, tracked as our dialog.
    void openVelocityCurveDialog();
    int getNumTrackedDialogs() const;

    // Gives the six transfer buttons their pictures in the language of
    // translationFile ("translate.tnms": Chinese); the language switch calls it again.
    void setTransferButtonPictures();

    // ---- Language (MainComponent_Language.cpp) ----
    // Makes English or Chinese the program's one language and re-texts the window.
    void chooseLanguage (bool chinese) override;
    // Sets every text and language-dependent picture of the window and of every page
    // built so far again, for the language now chosen.
    void retranslateAll();

    // Shows the signed-in widgets and loads the selected model's cloud presets.
    void refreshCloudPresetList();

    // ---- Presets (MainComponent_Presets.cpp) ----
    // The shown model's record as the preset commands see it: its format, the page's
    // bytes (null while the page keeps no record), the family's reference copy and, for
    // Orvex, the backup that is written together with the record.
    struct PresetRecord
    {
        const Presets::ModelFormat* format = nullptr;
        uint8_t* bytes = nullptr;
        uint8_t* reference = nullptr;
        uint8_t* backup = nullptr;
    };
    PresetRecord presetRecord();
    // Number of built-in rows of the shown model (0 for no model).
    int builtInPresetCount();
    // Stores a preset text into the record; a text that is not exactly one record is
    // refused with a notice and changes nothing. The caller refreshes the page, then keeps
    // the record as the reference copy.
    bool applyPresetText (const juce::String& text, bool fromCloud);
    // The page's record, as a preset stores it, becomes the reference copy that later
    // changes are measured against.
    void keepRecordAsReference();
    void exportPresetFile (const juce::Array<juce::File>& chosen, const juce::String& modelText);
    void importPresetFile (const juce::Array<juce::File>& chosen, const juce::String& modelText);
    void handlePresetMenuResult (int row, int result);
    void cloudSaveCommand();
    void newPresetCommand();
    // Reloads the cloud list after a change; a failed reload keeps the list and says so.
    bool reloadCloudPresetList (bool deselect, const juce::String& errorTitle);

    // Opens "user.properties" and restores the stored sign-in, refreshing an expired token.
    void restoreSignInState();
    // When "user.properties" did not take the change just made to the sign-in, a notice
    // says what the next start will find, with the file and the cause: after a sign-in
    // (or a refreshed token), that it will not be signed in with it; after a sign-out,
    // that the sign-in the file still holds signs it in again.
    void tellWhenSignInNotStored (bool signedOut);

    // ---- Account (MainComponent_Account.cpp) ----
    // Opens the "User Center" account window (Window2Component), tracked as our dialog.
    void openAccountWindow();
    // Ends a sign-in that the service accepted: loads the cloud list with the new token,
    // stores the token, its expiry and the user (never a password), remembers the user
    // text in the named file and closes our dialogs. False when the cloud service
    // answered with its error page: then nothing is stored and the window stays.
    bool completeSignIn (const juce::String& user, const juce::String& token, const char* rememberedFileName) override;

    // ---- What the pages, the dialogs and the side panel ask (MainComponent_Hosts.cpp) ----
    PageSkins& skinsForPages() override;
    bool pageSkinsMade() const noexcept { return pageSkins != nullptr; }
    void clickVelocityCurveButton() override;
    juce::Viewport& pedalView (SysEx::Family) override;
    juce::Button& transferButton (TransferButton) override;
    juce::String selectedModelText() const override;
    juce::String productIdText() const override;
    MidiInputPort* openInput() const override;
    MidiOutputPort* openOutput() const override;
    juce::String openInputPortName() const override;
    juce::Component& windowComponent() override;
    PX49_MainControl* builtPlexa49Page() override;
    PX25_MainControl* builtPlexa25Page() override;
    KSR_MainControl* builtKsrPage() override;
    MOTE_MainControl* builtMotePage() override;
    MOTETwo_MainControl* builtMoteTwoPage() override;
    HALDOR_MainControl* builtHaldorPage() override;
    // The Orvex page, built in its viewport when it does not exist yet.
    ORVX_MainControl& orvexPage() override;
    int* curveWriteAnnounceFlags() override;
    const int* reportedFirstCurvePoint() const override;
    juce::SidePanel& sidePanelOfWindow() override;
    int matchedInputPortIndex() const override;
    const FirmwareList& modelFirmwareList() const override;
    bool firmwareListArrived() const override;
    bool firmwareListLoading() const override;
    bool firmwareListAsked() const override;
    bool latestVersionsLoading() const override;
    juce::String latestProgramVersion() const override;
    juce::String keyboardFirmwareVersion() const override;
    juce::String& latestFirmwareVersionText() override;
    bool chineseChosen() const override;
    void setUpdatingProgram (bool updating) override;
    const FirmwareUpgrade* currentFirmwareUpgrade() const override;
    std::function<void (const juce::String& modelText)> firmwareUpgradeStarter() override;

    // The "Sent" and "read" commands: firmware gates and the modified-preset question,
    // then the settings record or the family's read request goes to the keyboard.
    void sendCommand();
    void readCommand();
    // True when the selected family's record differs from the preset last loaded.
    bool isPresetModified();

    // Loads the device-status animation (worker thread) and hands it over.
    void gifstate (const std::atomic<bool>& shouldStop);
    // Starts gifstate on a worker, unless a run is already on its way: its hand-over
    // serves the no-device screen as well.
    void decodeDeviceStatusAnimation();

    // Messages taken from the incoming queue so far (the reply decoder reads them).
    int getDecodedMessageCount() const noexcept { return decodedMessageCount; }

    class PopupLF : public PresetPopupLookAndFeel
    {
    };

    // Members, in declaration order; they are destroyed in the reverse order.
    juce::String usbVendorIdText;
    juce::String usbProductIdText;
    int portSwitchBusy = 0;

    // Before the pages: they draw with these skins until they go. No screen before a
    // keyboard's page draws with them, and making them sets a few thousand colours, so
    // they are made once the window's first frame is up, or by the first page built
    // before then (skinsForPages).
    std::unique_ptr<PageSkins> pageSkins;
    bool pageSkinsAsked = false;

    // Built the first time it is needed (chosen, or a Lumo keyboard naming its picture);
    // then it stays, and keeps its record across connections.
    std::unique_ptr<LumoSeries_MainControl> lumoSeriesPage;
    // Built the first time it is needed (chosen, or an Orvex keyboard's dump arriving);
    // then it stays, as the Lumo Series page does.
    std::unique_ptr<ORVX_MainControl> orvxPage;
    std::unique_ptr<PX49_MainControl> px49Page;
    std::unique_ptr<PX25_MainControl> px25Page;
    std::unique_ptr<MOTE_MainControl> motePage;
    std::unique_ptr<MOTETwo_MainControl> moteTwoPage;
    std::unique_ptr<KSR_MainControl> ksrPage;
    std::unique_ptr<HALDOR_MainControl> haldorPage;

    juce::ComboBox midiOutputSelector;
    juce::TextButton sentMidiButton, rescanButton, emptyButton;
    juce::ComboBox midiInputSelector;
    juce::Label midiInputLabel;
    int currentInputIndex = 0;
    // Above 0 while a device message is handled (MIDI thread) or decoded (message
    // thread): the note handlers then log nothing.
    std::atomic<int> noteFromMidiInput { 0 };
    juce::MidiKeyboardState onScreenKeyboardState;
    juce::MidiKeyboardComponent onScreenKeyboard { onScreenKeyboardState, juce::MidiKeyboardComponent::horizontalKeyboard };
    MidiMonitorLog midiMonitorLog;
    double monitorStartTime = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    juce::StringArray inputDeviceNames;
    juce::StringArray previousInputDeviceNames;
    // The connected keyboard's ports (the machine's MIDI edge replaces JUCE's
    // MidiInput/MidiOutput and the AudioDeviceManager that routed the callback).
    std::unique_ptr<MidiInputPort> midiInput;
    std::unique_ptr<MidiOutputPort> midiOutput;
    juce::CriticalSection incomingMidiLock;
    // A received message and the connection it arrived on (connectionTag then): an answer
    // read after its keyboard was unplugged still belongs to the writes sent to that keyboard.
    struct IncomingMessage
    {
        juce::MidiMessage message;
        int connection = 0;
    };
    juce::Array<IncomingMessage> incomingMidiQueue;
    // The queue holds at most this many messages: beyond it the oldest are dropped (a
    // keyboard flooding a message thread that is held up) and the monitor says how many.
    static constexpr int maxQueuedMessages = 1024;
    int droppedIncomingMessages = 0;   // under incomingMidiLock
    int matchedInputIndex = 0, matchedOutputIndex = 0, inputPortCount = 0;
    juce::ComboBox modelSelector;
    PopupLF popupLookAndFeel;
    std::unique_ptr<ShownFileChooser> presetFileChooser;
    juce::File lastPresetFolder;   // the folder of the file last chosen for export or import
    PictureButton sendButton, readButton, exportButton, importButton, cloudNewButton, cloudSaveButton;
    juce::ListBox sourceListBox { "D+D source", nullptr };
    juce::File translationFile;
    PictureButton logoButton;
    juce::ImageButton velocityCurveButton;
    PictureButton menuButton;
    PictureComponent dividerLine;
    std::unique_ptr<AnimatedGIFComponent> deviceStatusAnimation;
    juce::Label noDeviceLabel;
    PictureComponent productLogoImage;
    PictureComponent deviceStatusPicture;
    int deviceStatusAnimationReady = 0;
    bool deviceStatusDecoding = false;
    ComboboxLookAndFeel comboboxLookAndFeel;
    juce::SidePanel sidePanel { {}, 300, false, nullptr, true };
    juce::Label blankLabel;
    NthGraph curveGraph;
    PX25NthGraph px25CurveGraph;
    // The signed-in user's cloud presets of the connected model, as the service listed them.
    std::vector<CloudPresets::Preset> cloudPresets;
    // The read-only preset tables: (name, preset text) pairs of the factory presets.
    juce::StringArray px49ReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::plexa49) };
    juce::StringArray px25ReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::plexa25) };
    juce::StringArray ksrReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::ksr) };
    juce::StringArray moteReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::mote) };
    juce::StringArray moteTwoReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::moteTwo) };
    juce::StringArray lumoSeriesReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::lumoSeries) };
    juce::StringArray orvxReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::orvex) };
    juce::StringArray haldorReadOnlyPresets { ReadOnlyPresets::table (ReadOnlyPresets::Family::haldor) };
    // Reference copies: each family's record as the preset list last loaded it or the
    // cloud last saved it; the send command asks before sending a record that differs.
    std::array<uint8_t, 60> px49ReferenceCopy {};
    std::array<uint8_t, 145> px25ReferenceCopy {};
    std::array<uint8_t, 192> ksrReferenceCopy {};
    std::array<uint8_t, 1080> orvxReferenceCopy {};
    std::array<uint8_t, 579> lumoSeriesReferenceCopy {};
    std::array<uint8_t, 22> moteReferenceCopy {};
    std::array<uint8_t, 96> moteTwoReferenceCopy {};
    std::array<uint8_t, 121> haldorReferenceCopy {};
    int cloudPresetCount = 0;
    // The preset list row last painted as selected or left-clicked; -1 before any.
    int selectedPresetRow = -1;
    // How long a cloud request may take (the requests block the message thread).
    int cloudRequestTimeoutMs = 8000;
    juce::String deviceSerialNumber;
    juce::String connectedModelName;
    juce::DialogWindow::LaunchOptions dialogLaunchOptions;
    juce::TextButton signInButton;
    PictureComponent userIcon;
    TextbuttonLookAndFeel textbuttonLookAndFeel;
    RateSliderLookAndFeel rateSliderLookAndFeel;
    juce::ComboBox userMenu;
    juce::String userName;
    juce::String latestFirmwareVersion, deviceFirmwareVersion, latestSoftwareVersion;
    juce::Label updateModeLabel;
    juce::Viewport pedalViewPX49, pedalView25, pedalViewKSV, pedalViewMote, pedalViewMoteTwo,
        pedalViewLumoSeries, pedalViewORVX, pedalViewHALDOR;
    PictureComponent whitePanelImage;
    PictureComponent px49BackgroundImage;
    // The highlight pictures and hot-spot labels laid over the device pictures.
    // Each carries its member's name as its component name (the KSR pictures stay
    // unnamed); pages show and hide them by these names. Pictures ending in 50 are the
    // hover glows, those ending in 100 the selected glows.
    PictureComponent keyboard50, keyboard100, knobs50, knobs100, TouchPad50, TouchPad100,
        TransportLeft50, TransportLeft100, TransportRight50, TransportRight100;
    PictureComponent moteOne_keyboard50, moteOne_keyboard100, moteOne_joystick50, moteOne_joystick100,
        mote_transport50, mote_transport100, moteTwo_knobs50, moteTwo_knobs100, moteTwo_pads50, moteTwo_pads100;
    juce::Label KeyboardLine, KnobsLine, TouchLine, TranspLeftLine, TranspRightLine;
    juce::Label moteOne_KeyboardLine, moteOne_joystickLine, moteTwo_PadsLine, moteTwo_KnobsLine, mote_TransportLine;
    juce::Label PX25_KeyboardLine, PX25_KnobsLine, PX25_TouchLine, PX25_TranspLine, PX25_PadLine, PX25_ArpLine;
    PictureComponent PX25_Keyboard100, PX25_Knobs100, PX25_Touch100, PX25_Transp100, PX25_Pad100, PX25_Arp100;
    PictureComponent ksrXKnob100, ksrKeyboard100, ksrKnobs100, ksrTransp100, ksrWheels100, ksrPad100;
    PictureComponent ksrXKnob50, ksrKeyboard50, ksrKnobs50, ksrTransp50, ksrWheels50, ksrPad50;
    juce::Label KSR_KeyboardLine, KSR_KnobsLine, KSR_X_KnobLine, KSR_TranspLine, KSR_PadLine, KSR_WheelsLine;
    juce::Label HALDOR_KeyboardLine, HALDOR_XknobLine, HALDOR_KnobsLine, HALDOR_TranspLine, HALDOR_ControlKnobsLine,
        HALDOR_PadLine, HALDOR_SustainLine, HALDOR_TouchSlidersLine;
    // Highlight groups: every picture of a group bears the group's component name.
    juce::OwnedArray<PictureComponent> haldorKeyboard100, haldorXknob100, haldorKnobs100, haldorTransp100,
        haldorControlKnobs100, haldorPad100, haldorSustain100, haldorTouchSliders100;
    juce::Label ORVX_KeyboardLine, ORVX_XknobLine, ORVX_KnobsLine, ORVX_TranspLine, ORVX_ButtonLine,
        ORVX_FeaderLine, ORVX_PadLine, ORVX_SustainLine, ORVX_XbandLine, ORVX_WhileLine;
    juce::OwnedArray<PictureComponent> orvxKeyboard100, orvxXknob100, orvxKnobs100, orvxTransp100, orvxButton100,
        orvxFeader100, orvxPad100, orvxSustain100, orvxXband100, orvxWhile100;
    // 1 while the velocity-curve dialog was the last to send (Plexa 49, Plexa 25); the
    // record sender clears both.
    int velocityDialogSendFlags[2] = { 0, 0 };
    // The writes sent and not yet confirmed by the keyboard.
    SysEx::WritesInFlight writesInFlight;
    juce::HyperlinkButton supportLink;
    juce::String accessToken;
    juce::Array<HidDeviceInfo> hidDevices;
    bool firmwareUpgradeActive = false;
    // The upgrade under way, or the last one; it outlives the side panels that show it.
    std::unique_ptr<FirmwareUpgrade> firmwareUpgrade;
    // The bootloader search: the candidate found last and where the search stands
    // (1: the next candidate selects its model, 2: handled; reset 1: the selector is reset
    // when no candidate is left, 2: done; it starts done, so that a model chosen before the
    // first search is kept). hidDeviceMark: the device count minus one while
    // a candidate is attached, else the count.
    int bootloaderVendorId = 0, bootloaderProductId = 0;
    juce::String bootloaderProductName, bootloaderSerialNumber;
    int bootloaderSearchState = 1, bootloaderResetState = 2;
    int hidDeviceMark = 0;
    // The selected model's firmware images, handed over whole by the firmware list request.
    FirmwareList firmwareList;
    // 1 once the old-firmware warning was shown on this connection.
    int firmwareTooOldShown = 0;
    // How long a version or firmware request may take.
    int updateRequestTimeoutMs = 8000;
    int signedIn = 0;
    bool lumoQueryPending = false;
    // 0 dumps silent, 1 the next dump silent (then 2), 2 every dump announced.
    int readNotifyState = 0;
    int firstCurvePoint[2] = { 0, 0 };
    int firmwareNoticeFlag = 0;
    // Changes whenever ports close or open; a handshake scheduled for an older connection does nothing.
    int connectionTag = 0;
    // The next tick rescans the ports even when the input names look unchanged.
    bool rescanPorts = false;
    // Name and connection tag of the open input; the MIDI thread reads them under incomingMidiLock.
    juce::String openInputName;
    int openInputConnection = 0;
    // MIDI monitor lines prepared on any thread; the message thread writes them within
    // 50 ms. The writer's timer runs only while lines wait (under monitorLineLock).
    juce::CriticalSection monitorLineLock;
    juce::StringArray pendingMonitorLines;
    void postMonitorLine (const juce::MidiMessage& message, const juce::String& sourceName);
    void writeMonitorLines();
    struct MonitorWriter final : juce::Timer
    {
        explicit MonitorWriter (MainComponent& o) : owner (o) {}
        ~MonitorWriter() override { stopTimer(); }
        void timerCallback() override { owner.writeMonitorLines(); }
        MainComponent& owner;
    };
    MonitorWriter monitorWriter { *this };
    struct WriteWatch final : juce::Timer
    {
        explicit WriteWatch (MainComponent& o) : owner (o) {}
        ~WriteWatch() override { stopTimer(); }
        void timerCallback() override { owner.checkWritesInFlight(); }
        MainComponent& owner;
    };
    WriteWatch writeWatch { *this };
    // Made on the message thread at construction; posted calls reach this component through copies.
    juce::Component::SafePointer<MainComponent> messageThreadSelf { this };
    std::unique_ptr<juce::PropertiesFile> userProperties;

    // 1 once the firmware list of the selected model has arrived; the side panel
    // shows the latest firmware version only then. Every model switch clears it.
    int firmwareListReady = 0;

private:
    // Changes with every model selection: results of requests made for an earlier one are dropped.
    int firmwareListTag = 0, versionCheckTag = 0;
    // A request of that kind is on its way.
    bool firmwareListRunning = false, versionCheckRunning = false;
    void startVersionCheck();
    void startFirmwareListRequest();

    enum class HotSpotFamily { plexa49, mote, moteTwo, plexa25, ksr, orvex, haldor };

    // One hot-spot over a section of a device picture and what the mouse does there.
    struct HotSpot
    {
        juce::Label* line = nullptr;
        HotSpotFamily family = HotSpotFamily::plexa49;
        juce::Array<juce::Component*> hover;      // shown on entry, hidden on exit
        juce::Array<juce::Component*> selected;   // shown by a press
        juce::String pageOn, pageOff;             // the section's picture pair on the family's page
        juce::String secondPageOn, secondPageOff; // the pair on the MOTE Two page (MOTE sections)
        int orvexSection = 0;                     // the Orvex page's section index
        bool pressable = true;                    // Haldor sections only light up
    };

    void setUpControls();
    void buildPlexaAndMoteOverlays();
    void buildOrvexHaldorAndKsrOverlays();
    void buildHotSpotTable();
    void addHighlightPicture (PictureComponent&, const char* name, const char* picture);
    // The highlight pictures by their names (each the only child of that name; the KSR
    // pictures, unnamed, by their layout keys).
    std::vector<std::pair<const char*, juce::Component*>> highlightPictures;
    void addHotSpotLine (juce::Label&, const char* name);
    void addGroupPictures (juce::OwnedArray<PictureComponent>&, int count, const char* name, const char* picture);
    void addPageViewport (juce::Viewport&, juce::Component* page, const char* name, bool verticalScrollBar,
                          juce::Colour thumb, bool listen);
    void applyUserMenuLook (const juce::String& modelText);

    juce::Component* findPart (std::string_view key, int index) const;
    void applyPlacements (const std::vector<Layout::Placement>&);

    // The selected id, also one without an item (99 re-applies the next model).
    int selectedModelId();
    void switchModel();
    void showNoDevice();
    void showModel (int id);
    void askToSignOut();
    void closeTrackedDialogs();

    const HotSpot* hotSpotFor (const juce::MouseEvent&) const;
    void closeSidePanelOnOutsidePress (const juce::MouseEvent&);
    void pressHotSpot (const HotSpot&);
    void connectionHandshake (int tag, const juce::String& portName);
    // A reply that arrived on the connection of that tag.
    void applyReply (const SysEx::Reply& reply, int connection);
    void acknowledgementArrived (const SysEx::Acknowledgement& acknowledgement, int connection);
    void postMonitorText (const juce::String& text);
    void announceDump();
    void showNoDeviceState();
    void hidePageVisuals();
    void selectModelForPort (int modelId);
    void sendToDevice (const std::vector<uint8_t>& message);
    void showDeviceStatusAnimation (const GifFrameSet& frameSet);

    // Preset dialogs (name questions and confirmations), tracked so a model switch closes them.
    struct PresetDialog;
    void launchPresetDialog (const PresetDialog&, std::function<void (bool ok, const juce::String& name)> onAnswer);
    CloudPresets::Account cloudAccount();
    const juce::StringArray* readOnlyPresetsOf (SysEx::Family family) const;
    void showPresetNotice (const juce::String& message, const juce::String& title = {});
    void showCloudFailure (CloudPresets::Outcome outcome, const juce::String& errorPageTitle = {});
    bool fetchCloudListForNameCheck();
    void renamePreset (const CloudPresets::Preset& preset);
    void saveAsPreset();
    void deletePreset (const CloudPresets::Preset& preset);

    // What a send or read was asked for; an answer that comes later acts only while
    // model, page and keyboard connection are still these.
    struct CommandContext
    {
        juce::String modelText;
        juce::Component* page = nullptr;
        MidiOutputPort* output = nullptr;
        int connection = 0;
    };
    CommandContext captureCommandContext() const;
    bool isCommandContextCurrent (const CommandContext&) const;
    // The Lumo Series page, built in its viewport when it does not exist yet
    // (orvexPage() does the same for the Orvex page). Built for a keyboard that has named
    // itself, it shows that keyboard's picture from the start (and builds no other).
    LumoSeries_MainControl& lumoPage();
    LumoSeries_MainControl& lumoPageFor (const juce::String& deviceName);
    template <typename Page>
    Page& keptPage (std::unique_ptr<Page>& slot, juce::Viewport& view, const char* layoutKey,
                    const std::function<void (Page&)>& beforePlacing = {});
    juce::Component* currentModelPage() const;
    SendRead::DeviceState commandDeviceState (bool forSend);
    void showFirmwareTooOld (bool withCancel);
    void waitForFirmwareVersion (bool isSend, const CommandContext&, int attempt);
    bool handleFirmwareGate (SendRead::Step step, bool isSend, const CommandContext& context);
    static constexpr int firmwareWaitStepMs = 100, firmwareWaitSteps = 20;

    int decodedMessageCount = 0;

    std::vector<HotSpot> hotSpots;
    // Keyed by the layout's own names, looked up without making a string each time.
    std::map<std::string, juce::Component*, std::less<>> partsByKey;
    std::map<std::string, juce::OwnedArray<PictureComponent>*, std::less<>> groupsByName;
    juce::Array<juce::Component::SafePointer<juce::Component>> trackedDialogs;

    // Worker threads are owned and joined before any member goes.
    Workers workers { Platform::get().inlineWorkers };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
