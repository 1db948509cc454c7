// MainComponent: the preset list, preset files, cloud presets and their dialogs.
//
// The rules of the texts, files, requests and names are plain functions in src/presets;
// this file wires them to the list, the buttons and the dialogs. A page is reached
// through presetRecord(): a page that has its settingsRecord takes part in loading,
// export, import and the cloud commands with no change here.
#include "MainComponent.h"

#include "platform/DialogWindows.h"
#include "platform/FileChoosers.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "resources/Language.h"

namespace
{
// Files offered by the export and import choosers.
const char* const presetFilePattern =
    "*.ZORVANKA;*.plexa49;*.plexa25;*.KS8;*.KS4;*.KS6;*.KS8H;*.MOTE;*.MOTE+;*.LumoSeries;*.ORVEX;*.HALDOR;";

const char* const networkAbnormal = NEEDS_TRANS ("Network abnormal, please check your network connection");
const char* const connectDevice = NEEDS_TRANS ("Please connect the device");
const char* const logInFirst = NEEDS_TRANS ("Please log in first");
const char* const enterName = NEEDS_TRANS ("Please enter the preset name");
const char* const invalidName = NEEDS_TRANS ("The name contains invalid characters, please change the name and try again");
const char* const duplicateName = NEEDS_TRANS ("A preset with the same name already exists, please change the name and try again");

template <typename Page, size_t N>
void takeRecord (MainComponent::PresetRecord& r, Page* page, std::array<uint8_t, N>& reference)
{
    // The reference pointer is set for every known family, even when the page is absent. Bytes
    // stay null unless a page exists and its record holds exactly N bytes, which is the length of
    // the reference copy. Callers treat null bytes as "nothing to load or save".
    r.reference = reference.data();
    if (page != nullptr && page->settingsRecord.bytes.size() == N)
        r.bytes = page->settingsRecord.bytes.data();
}

// The Orvex record keeps the user's first scene in its backup while a read-only scene shows.
template <size_t N>
void takeOrvexRecord (MainComponent::PresetRecord& r, ORVX_MainControl& page, std::array<uint8_t, N>& reference)
{
    // The backup pointer is only taken when takeRecord accepted the record, so a null bytes
    // pointer always comes with a null backup.
    takeRecord (r, &page, reference);
    if (r.bytes != nullptr)
        r.backup = page.settingsRecord.backup.data();
}

// What a preset stores of the page's record: the record as it stands, except that while the
// Orvex page shows a read-only scene its first user scene is taken as the user's own, put
// back from the backup in a copy as a send does; the page keeps showing the read-only set.
std::vector<uint8_t> bytesToSave (const MainComponent::PresetRecord& r)
{
    // Copies exactly recordSize bytes starting at r.bytes, so callers must have checked that
    // format and bytes are set; presetRecord() only sets bytes when the page's record has the
    // reference array's length.
    const auto size = (size_t) r.format->recordSize;
    std::vector<uint8_t> bytes (r.bytes, r.bytes + size);
    // The restore only happens when there is a backup, which only the orvex family provides, and
    // when the first byte lies between 1 and 10. Each index is checked against the size so that a
    // list entry past the record is skipped rather than read.
    if (r.format->family == SysEx::Family::orvex && r.backup != nullptr && bytes[0] >= 1 && bytes[0] <= 10)
        for (auto i : SysEx::orvexRestoreList())
            if (i < size)
                bytes[i] = r.backup[i];
    return bytes;
}

// The text a new cloud preset starts from, where it is fixed.
const char* const px49NewPresetText =
    "1 72 1 75 1 0 0 0 0 0 0 0 0 0 0 2 1 1 3 1 2 1 1 2 2 2 1 1 7 6 13 1 0 0 0 14 1 0 0 0 0 0 0 0 0 2 1 1 0 0 1 1 1 1 "
    "0 0 120 0 0 0";
const char* const moteNewPresetText = "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0";
const char* const moteTwoNewPresetText =
    "1 0 93 0 91 0 71 0 74 0 0 36 36 40 44 38 37 41 45 42 38 42 46 49 39 43 47 0 12 16 20 24 13 17 21 25 14 18 22 26 "
    "15 19 23 27 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 "
    "5 0 0";
} // namespace

// The name and confirmation questions of the preset commands.
struct MainComponent::PresetDialog
{
    // The title and message are passed to the alert window as given, so callers translate them
    // first.
    juce::String title, message;
    // When set, launchPresetDialog adds the editor under the id "option", and the answer callback
    // reads the typed name from it. Without the editor the name passed back is empty.
    bool withName = false;            // a text editor "option" for a name
    juce::String initialName;
    juce::String placeholder;         // shown grey while the name is empty
    // When set, Return is bound to the OK button; otherwise only the button itself, or Escape for
    // Cancel, closes the dialog.
    bool returnPressesOk = false;
};

// ---- Records ---------------------------------------------------------------------------

MainComponent::PresetRecord MainComponent::presetRecord()
{
    // A default record has a null format, bytes, reference and backup. An unknown model text
    // therefore returns a record that every caller rejects on its format check.
    PresetRecord r;
    r.format = Presets::formatOf (modelSelector.getText());
    if (r.format == nullptr)
        return r;
    // Each family pairs its page with the reference array of the same record length; the lumo and
    // orvex pages are reached through accessors rather than smart pointers.
    switch (r.format->family)
    {
        case SysEx::Family::plexa49: takeRecord (r, px49Page.get(), px49ReferenceCopy); break;
        case SysEx::Family::plexa25: takeRecord (r, px25Page.get(), px25ReferenceCopy); break;
        case SysEx::Family::ksr:     takeRecord (r, ksrPage.get(), ksrReferenceCopy); break;
        case SysEx::Family::lumo:    takeRecord (r, &lumoPage(), lumoSeriesReferenceCopy); break;
        case SysEx::Family::mote:    takeRecord (r, motePage.get(), moteReferenceCopy); break;
        case SysEx::Family::moteTwo: takeRecord (r, moteTwoPage.get(), moteTwoReferenceCopy); break;
        case SysEx::Family::orvex:   takeOrvexRecord (r, orvexPage(), orvxReferenceCopy); break;
        case SysEx::Family::haldor:  takeRecord (r, haldorPage.get(), haldorReferenceCopy); break;
        case SysEx::Family::none:    break;
    }
    return r;
}

// Each built-in table alternates a display name and a preset text. Row n's name is at 2n and its
// text at 2n+1. An unknown family has no table and yields nullptr.
const juce::StringArray* MainComponent::readOnlyPresetsOf (SysEx::Family family) const
{
    switch (family)
    {
        case SysEx::Family::plexa49: return &px49ReadOnlyPresets;
        case SysEx::Family::plexa25: return &px25ReadOnlyPresets;
        case SysEx::Family::ksr:     return &ksrReadOnlyPresets;
        case SysEx::Family::lumo:    return &lumoSeriesReadOnlyPresets;
        case SysEx::Family::mote:    return &moteReadOnlyPresets;
        case SysEx::Family::moteTwo: return &moteTwoReadOnlyPresets;
        case SysEx::Family::orvex:   return &orvxReadOnlyPresets;
        case SysEx::Family::haldor:  return &haldorReadOnlyPresets;
        case SysEx::Family::none:    break;
    }
    return nullptr;
}

int MainComponent::builtInPresetCount()
{
    // Example: a table of 10 strings gives 5 built-in rows. An odd trailing entry is dropped by
    // the integer division, and an unknown model gives 0.
    auto* table = readOnlyPresetsOf (SysEx::familyOfModelText (modelSelector.getText()));
    return table != nullptr ? table->size() / 2 : 0;
}

bool MainComponent::applyPresetText (const juce::String& text, bool)
{
    // Returns false without a notice when the model is unknown or the page's record is missing or
    // of a different size. A notice is only shown for text that does not parse.
    auto record = presetRecord();
    if (record.format == nullptr || record.bytes == nullptr)
        return false;

    // Parsing follows the format of the model currently selected, so a text written for another
    // model is refused here rather than written into this record.
    const auto parsed = Presets::parsePresetText (text, *record.format);
    if (! parsed.ok())
    {
        showPresetNotice (TRANS ("The preset cannot be loaded, the file may be damaged or incomplete!") + "\n("
                          + parsed.error + ")");
        return false;
    }
    const auto& bytes = parsed.bytes;
    // Each parsed byte goes into both the record and its backup. On the orvex page the backup then
    // holds the loaded scene, and a later save restores from the same values.
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        record.bytes[i] = bytes[i];
        if (record.backup != nullptr)
            record.backup[i] = bytes[i];
    }
    return true;
}

// A preset is compared with what the page made of it: the refresh limits a value its
// control cannot hold (a channel 0, an unknown command code) and writes it back into the
// record, so the reference copy is taken from the record after the refresh, never from
// the text. Everything the page can show stays as the preset gave it.
void MainComponent::keepRecordAsReference()
{
    // Nothing is stored when there is no record to read; the reference array keeps the last preset
    // it held.
    const auto record = presetRecord();
    if (record.format == nullptr || record.bytes == nullptr)
        return;
    // Going through bytesToSave makes the reference equal to what a save or export would store
    // now. For orvex this includes the backup restore, so a read-only scene showing does not count
    // as a change.
    const auto shown = bytesToSave (record);
    std::copy (shown.begin(), shown.end(), record.reference);
}

void MainComponent::showPresetNotice (const juce::String& message, const juce::String& title)
{
    // The title defaults as declared in the header; callers that pass an empty message and a
    // title, as the save confirmation does, show only the title.
    Platform::get().alerts.showNotice (title, message, TRANS ("OK"));
}

// ---- The preset list -------------------------------------------------------------------

int MainComponent::getNumRows()
{
    // Built-in rows come first and cloud rows follow. Example: 5 built-ins and 3 cloud presets
    // give 8 rows, and row 6 is cloud preset 1.
    return builtInPresetCount() + cloudPresetCount;
}

void MainComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // Painting a selected row also records it as selectedPresetRow, which cloudSaveCommand later
    // reads to find the cloud preset to overwrite.
    if (selected)
    {
        selectedPresetRow = row;
        g.fillAll (juce::Colour (0xff1a1a1a));
    }
    const auto modelText = modelSelector.getText();
    const auto family = SysEx::familyOfModelText (modelText);
    auto* table = readOnlyPresetsOf (family);
    if (table == nullptr)
        return;

    // The text colour of the selected row and the scrollbar thumb are chosen per family. Families
    // not named below keep the first colour for both.
    juce::Colour accent (0xffee5712);
    juce::Colour thumb = accent;
    if (family == SysEx::Family::plexa49 || family == SysEx::Family::ksr)
    {
        accent = family == SysEx::Family::ksr ? juce::Colour (0xff00eaff) : juce::Colour (0xffde7200);
        thumb = juce::Colours::white;
    }
    else if (family == SysEx::Family::plexa25)
        accent = thumb = juce::Colour (0xffde7200);
    else if (family == SysEx::Family::lumo)
        accent = thumb = juce::Colour (0xfffe6601);
    // The thumb colour is only set when it differs, so painting each row does not reset the
    // scrollbar's colour over and over.
    auto& bar = sourceListBox.getVerticalScrollBar();
    if (bar.findColour (juce::ScrollBar::thumbColourId) != thumb)
        bar.setColour (juce::ScrollBar::thumbColourId, thumb);

    // A row past both the built-in and cloud ranges draws an empty name rather than reading
    // outside cloudPresets.
    const int k = table->size() / 2;
    juce::String name;
    if (row < k)
        name = juce::translate ((*table)[2 * row]);   // the built-in names in the language; the users' as they wrote them
    else if (juce::isPositiveAndBelow (row - k, (int) cloudPresets.size()))
        name = cloudPresets[(size_t) (row - k)].name;

    g.setColour (selected ? accent : juce::Colours::white);
    // The selected row is drawn at 60% of the row height, the others at 50%, and long names are
    // cut with an ellipsis by drawText.
    g.setFont ((float) height * (selected ? 0.6f : 0.5f));
    g.drawText (name, 5, 0, width, height, juce::Justification::centredLeft, true);
}

void MainComponent::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    const auto modelText = modelSelector.getText();
    // k splits the rows: rows below k load built-in texts and rows from k onwards load
    // cloudPresets[row - k].
    const int k = builtInPresetCount();
    const bool known = Presets::formatOf (modelText) != nullptr;

    if (e.mods.isRightButtonDown())
    {
        if (! known)
            return;
        // Rename and Delete are only enabled for a row that maps onto a current cloud preset; Save
        // as is offered on any row of a known model.
        const bool cloudRow = row >= k && juce::isPositiveAndBelow (row - k, (int) cloudPresets.size());
        juce::PopupMenu menu;
        menu.setLookAndFeel (&popupLookAndFeel);
        menu.addItem (1, TRANS ("Rename"), cloudRow);
        menu.addItem (2, TRANS ("Save as"), true);
        menu.addItem (3, TRANS ("Delete"), cloudRow);
        // The menu is asynchronous, so the callback checks that the component still exists and the
        // same model is selected. A result of 0, from dismissing the menu, reaches
        // handlePresetMenuResult and does nothing there.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&sourceListBox),
                            [self = juce::Component::SafePointer<MainComponent> (this), row, modelText] (int result)
                            {
                                if (self != nullptr && self->modelSelector.getText() == modelText)
                                    self->handlePresetMenuResult (row, result);
                            });
        return;
    }
    if (! e.mods.isLeftButtonDown())
        return;

    bool loaded = false;
    if (known)
    {
        // The row is remembered even when loading fails, so cloudSaveCommand targets the row the
        // user last clicked.
        selectedPresetRow = row;
        if (row < k)
        {
            // Row n's text is entry 2n+1 of the table. Loading a built-in disables cloud save,
            // since only cloud presets can be overwritten.
            loaded = applyPresetText ((*readOnlyPresetsOf (SysEx::familyOfModelText (modelText)))[2 * row + 1], false);
            cloudSaveButton.setEnabled (false);
        }
        else if (juce::isPositiveAndBelow (row - k, (int) cloudPresets.size()))
        {
            // Cloud save is enabled only after the cloud preset's text parsed and was written into
            // the record.
            loaded = applyPresetText (cloudPresets[(size_t) (row - k)].data, true);
            if (loaded)
                cloudSaveButton.setEnabled (true);
        }
        // The Plexa 25 built-in presets choose the pads' MODE as well: Note for the
        // first, CC for the second.
        if (row < k && SysEx::familyOfModelText (modelText) == SysEx::Family::plexa25 && px25Page != nullptr)
            px25Page->choosePadMode (row == 1);
    }
    // The controls are refreshed even when nothing loaded. The reference is captured afterwards
    // because the refresh may clamp values in the record.
    refreshPageControls();
    if (loaded)
        keepRecordAsReference();
}

// ---- Dialogs ---------------------------------------------------------------------------

void MainComponent::launchPresetDialog (const PresetDialog& d,
                                        std::function<void (bool ok, const juce::String& name)> onAnswer)
{
    // A dialog of the window it is opened from (the main window, or a dialog over it), placed
    // over it. The alert window itself keeps no pointer to that window, which may go first.
    auto* window = new juce::AlertWindow (d.title, d.message, juce::MessageBoxIconType::NoIcon, nullptr);
    // The window is created with no associated component, so it does not depend on the window it
    // opened over.
    window->setComponentID ("presetDialog");
    if (d.withName)
    {
        // The editor's id "option" is the key the answer callback uses to read the name back.
        window->addTextEditor ("option", d.initialName, {}, false);
        if (auto* editor = window->getTextEditor ("option"))
        {
            editor->setTextToShowWhenEmpty (d.placeholder, juce::Colour (0xff696969));
            // Before the buttons in the focus order (the window puts its buttons first), so
            // the dialog opens with the name field focused, ready for typing.
            editor->setExplicitFocusOrder (1);
        }
    }
    // OK returns 1 and Cancel returns 0; the callback reports ok only for 1, so Escape or closing
    // the window counts as a refusal.
    window->addButton (TRANS ("OK"), 1, d.returnPressesOk ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress());
    window->addButton (TRANS ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The modal state is entered with deletion on dismissal. The callback therefore reaches the
    // window only through this SafePointer and passes an empty name if the window is already gone.
    juce::Component::SafePointer<juce::AlertWindow> safeWindow (window);
    DialogWindows::prepare (*window);
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [safeWindow, onAnswer = std::move (onAnswer)] (int result)
                                 {
                                     juce::String name;
                                     if (safeWindow != nullptr)
                                         if (auto* editor = safeWindow->getTextEditor ("option"))
                                             name = editor->getText();
                                     // onAnswer runs whatever the result, and each caller ignores
                                     // the name when ok is false.
                                     onAnswer (result == 1, name);
                                 }),
                             true);
    trackDialog (window);
}

// ---- Main window commands --------------------------------------------------------------

void MainComponent::buttonClicked (juce::Button* button)
{
    // The monitor log is cleared by the empty button, and by the sent-MIDI button only while the
    // output selector's id is 1.
    if (button == &emptyButton)
        midiMonitorLog.clear();
    else if (button == &sentMidiButton && midiOutputSelector.getSelectedId() == 1)
        midiMonitorLog.clear();
    else if (button == &sendButton)
        sendCommand();
    else if (button == &readButton)
        readCommand();
    else if (button == &exportButton || button == &importButton)
    {
        const auto modelText = modelSelector.getText();
        // Export and import do nothing for a model with no preset format.
        if (Presets::formatOf (modelText) == nullptr)
            return;
        // Export asks for one file to save, offered as "MyFile" in the start folder. Import lets
        // several files be chosen from the folder itself.
        const bool save = button == &exportButton;
        FileChooserRequest request;
        request.title = TRANS (save ? "Export your preset..." : "Import your preset...");
        // The start folder comes from the folder remembered after the last choice.
        const auto folder = Platform::get().folders.chooserStartFolder (lastPresetFolder);
        request.initialFile = save ? folder.getChildFile ("MyFile") : folder;
        request.patterns = presetFilePattern;
        request.save = save;
        request.several = ! save;
        // The model text is captured so the handlers can refuse files chosen after the user
        // switched models while the chooser was open.
        FileChoosers::get().choose (presetFileChooser, request,
                                    [self = juce::Component::SafePointer<MainComponent> (this), save,
                                     modelText] (const juce::Array<juce::File>& files)
                                    {
                                        if (self == nullptr)
                                            return;
                                        // The folder is remembered from the first chosen file even
                                        // when the export or import later fails.
                                        if (! files.isEmpty())
                                            self->lastPresetFolder = files.getFirst().getParentDirectory();
                                        if (save)
                                            self->exportPresetFile (files, modelText);
                                        else
                                            self->importPresetFile (files, modelText);
                                    });
    }
    else if (button == &cloudSaveButton)
        cloudSaveCommand();
    else if (button == &cloudNewButton)
        newPresetCommand();
    else if (button == &signInButton)
        openAccountWindow();
    else if (button == &velocityCurveButton)
        openVelocityCurveDialog();
    else if (button == &menuButton)
        openSidePanel();
}

// ---- Files -----------------------------------------------------------------------------

// Writes the shown model's record to the chosen file, with the model's extension; an
// existing file is replaced only after the user agreed, and through a temporary file.
void MainComponent::exportPresetFile (const juce::Array<juce::File>& chosen, const juce::String& modelText)
{
    // Returns when the chooser was cancelled (no files) or when the selected model changed since
    // the chooser opened.
    if (chosen.isEmpty() || modelSelector.getText() != modelText)
        return;
    const auto record = presetRecord();
    if (record.format == nullptr || record.bytes == nullptr)
        return;
    // exportTarget gives the file with the model's extension; an empty File ends the export
    // without a notice.
    const auto target = Presets::exportTarget (chosen.getFirst(), *record.format);
    if (target == juce::File())
        return;

    // The bytes are taken now, when the user chose the file.
    const auto saved = bytesToSave (record);
    const auto content = Presets::toPresetFile (*record.format, saved.data(), saved.size());
    // The write runs even if the component is gone; the SafePointer only governs whether a failure
    // notice can still be shown.
    auto write = [self = juce::Component::SafePointer<MainComponent> (this), target, content]
    {
        const auto result = Presets::writeFileReplacing (target, content);
        if (result.failed() && self != nullptr)
            self->showPresetNotice (TRANS ("Unable to save the file") + "\n(" + result.getErrorMessage() + ")");
    };
    // A new file is written at once, while an existing file waits for the confirmation dialog. The
    // captured content means edits made while the question is open are not written.
    if (! target.exists())
    {
        write();
        return;
    }
    PresetDialog question;
    question.title = TRANS ("The file already exists, do you want to replace it?");
    question.message = target.getFileName();
    question.returnPressesOk = true;
    launchPresetDialog (question, [write] (bool ok, const juce::String&)
                        {
                            if (ok)
                                write();
                        });
}

// Reads each chosen file into the shown model's record; a file that is not exactly one
// record of this model is refused with a notice and changes nothing.
void MainComponent::importPresetFile (const juce::Array<juce::File>& chosen, const juce::String& modelText)
{
    // Unlike export, an empty selection passes this check and simply loops over no files.
    if (modelSelector.getText() != modelText)
        return;
    auto record = presetRecord();
    if (record.format == nullptr)
        return;
    // For the lumo family the list selection and cloud save are cleared before the record check,
    // even when the page turns out to be missing.
    if (record.format->family == SysEx::Family::lumo)
    {
        sourceListBox.deselectAllRows();
        sourceListBox.updateContent();
        cloudSaveButton.setEnabled (false);
    }
    if (record.bytes == nullptr)
        return;

    for (auto& file : chosen)
    {
        // Each file is read on its own, so a bad file only gets a notice and the next file is
        // still tried. When several files load, the last good one is what the record holds.
        const auto read = Presets::readPresetFile (file, *record.format);
        if (! read.ok())
        {
            showPresetNotice (TRANS ("Unable to load file, please verify and try again") + "\n" + file.getFileName()
                              + ": " + read.error);
            continue;
        }
        // As in applyPresetText, the backup receives the same bytes, so an orvex restore on save
        // uses the imported values.
        for (size_t i = 0; i < read.bytes.size(); ++i)
        {
            record.bytes[i] = read.bytes[i];
            if (record.backup != nullptr)
                record.backup[i] = read.bytes[i];
        }
        // The controls refresh after each file that loaded, not once at the end.
        refreshPageControls();
    }
}

// ---- Cloud -----------------------------------------------------------------------------

CloudPresets::Account MainComponent::cloudAccount()
{
    // The account is built afresh on each call, so a serial number replaced earlier in a command
    // reaches that command's request.
    CloudPresets::Account a;
    a.baseUrl = Settings::serviceAddresses().account;
    a.token = accessToken;
    a.serialNumber = deviceSerialNumber;
    a.deviceName = connectedModelName;
    a.timeoutMs = cloudRequestTimeoutMs;
    return a;
}

void MainComponent::showCloudFailure (CloudPresets::Outcome outcome, const juce::String& errorPageTitle)
{
    // An error-page outcome is shown as a device connection notice under the caller's title; every
    // other failure is shown as a network notice with the default title.
    if (outcome == CloudPresets::Outcome::errorPage)
        showPresetNotice (TRANS (connectDevice), errorPageTitle);
    else
        showPresetNotice (TRANS (networkAbnormal));
}

void MainComponent::refreshCloudPresetList()
{
    // Without an access token nothing changes, neither the sign-in controls nor the list.
    if (accessToken.isEmpty())
        return;

    signInButton.setVisible (false);
    userIcon.setVisible (true);
    applyUserMenuLook (modelSelector.getText());
    userMenu.setVisible (signedIn == 1);
    cloudNewButton.setEnabled (true);

    // The list of the model left goes at once; the new model's list follows.
    cloudPresetCount = 0;
    cloudPresets.clear();
    sourceListBox.deselectAllRows();
    sourceListBox.updateContent();
    // An empty serial number is replaced with CloudPresets::unknownSerialNumber, which
    // cloudAccount() then sends.
    if (deviceSerialNumber.isEmpty())
        deviceSerialNumber = CloudPresets::unknownSerialNumber;

    // The reply is taken from the perform call directly, so the list is filled before this method
    // returns.
    const auto reply = CloudPresets::readListReply (WebClient::get().perform (CloudPresets::listRequest (cloudAccount())));
    if (reply.outcome != CloudPresets::Outcome::ok)
    {
        showCloudFailure (reply.outcome);
        return;
    }
    cloudPresets = reply.presets;
    // cloudPresetCount is kept equal to the vector's size, since getNumRows uses the count.
    cloudPresetCount = (int) cloudPresets.size();
    sourceListBox.updateContent();
}

bool MainComponent::reloadCloudPresetList (bool deselect, const juce::String& errorTitle)
{
    // On failure the current list is kept as it was and false is returned after the notice.
    const auto reply = CloudPresets::readListReply (WebClient::get().perform (CloudPresets::listRequest (cloudAccount())));
    if (reply.outcome != CloudPresets::Outcome::ok)
    {
        showCloudFailure (reply.outcome, errorTitle);
        return false;
    }
    cloudPresets = reply.presets;
    cloudPresetCount = (int) cloudPresets.size();
    sourceListBox.updateContent();
    // Callers pass true after a delete, when the selected row may now point at a different preset
    // or at none.
    if (deselect)
        sourceListBox.deselectAllRows();
    sourceListBox.repaint();
    return true;
}

// The duplicate-name checks read a fresh list; false when it could not be read (said so).
bool MainComponent::fetchCloudListForNameCheck()
{
    // Unlike reloadCloudPresetList, this neither deselects nor repaints, and its failure notice
    // uses the default title.
    const auto reply = CloudPresets::readListReply (WebClient::get().perform (CloudPresets::listRequest (cloudAccount())));
    if (reply.outcome != CloudPresets::Outcome::ok)
    {
        showCloudFailure (reply.outcome);
        return false;
    }
    cloudPresets = reply.presets;
    cloudPresetCount = (int) cloudPresets.size();
    sourceListBox.updateContent();
    return true;
}

// Stores the page's settings under the name of the selected cloud preset. The reference
// copy follows only when the service confirmed the save.
void MainComponent::cloudSaveCommand()
{
    // Cloud save needs a login; the other checks return silently.
    if (accessToken.isEmpty())
    {
        showPresetNotice (TRANS (logInFirst));
        return;
    }
    const auto record = presetRecord();
    if (record.format == nullptr || record.bytes == nullptr)
        return;
    // The selected row is mapped to a cloud index. Example: with 5 built-ins, row 7 is cloud
    // preset 2. A built-in row gives a negative value and disables the button.
    const int r = selectedPresetRow - builtInPresetCount();
    if (selectedPresetRow < 0 || ! juce::isPositiveAndBelow (r, (int) cloudPresets.size()))
    {
        cloudSaveButton.setEnabled (false);
        return;
    }

    const auto size = (size_t) record.format->recordSize;
    const auto saved = bytesToSave (record);
    // The text is made from the same bytes that become the reference, so the page compares against
    // exactly what the service stored.
    const auto text = Presets::toPresetText (saved.data(), size, record.format->form);
    const auto outcome = CloudPresets::readSaveReply (
        WebClient::get().perform (CloudPresets::saveRequest (cloudAccount(), cloudPresets[(size_t) r].name, text)));
    if (outcome != CloudPresets::Outcome::ok)
    {
        // The message depends on whether a serial number is known; only the literal text goes
        // through translation in the first branch.
        showPresetNotice (TRANS (deviceSerialNumber.isEmpty()
                                     ? "Unable to save the preset, please check the connectivity of your device"
                                     : networkAbnormal));
        return;
    }
    // What was saved is now the preset the page is compared with.
    std::copy (saved.begin(), saved.end(), record.reference);
    if (reloadCloudPresetList (false, {}))
        showPresetNotice ({}, TRANS ("Saved successfully"));
}

void MainComponent::newPresetCommand()
{
    // A missing token is checked here and again in the answer, since the user may log out while
    // the dialog is open.
    if (accessToken.isEmpty())
    {
        showPresetNotice (TRANS (logInFirst));
        return;
    }
    PresetDialog d;
    d.title = TRANS ("New  preset");
    d.withName = true;
    d.placeholder = TRANS (enterName);
    d.returnPressesOk = true;
    const auto modelText = modelSelector.getText();
    launchPresetDialog (d, [self = juce::Component::SafePointer<MainComponent> (this), modelText]
                           (bool ok, const juce::String& name)
                        {
                            // Answers given after the model changed are ignored, so a preset is
                            // never made from another model's record.
                            if (! ok || self == nullptr || self->modelSelector.getText() != modelText)
                                return;
                            auto& mc = *self;
                            if (mc.accessToken.isEmpty())
                                return;
                            // The checks run in order: empty name, reserved name, invalid
                            // characters, then duplicates. Only the last one needs a request.
                            if (name.isEmpty())
                            {
                                mc.showPresetNotice (TRANS (enterName));
                                return;
                            }
                            if (CloudPresets::isReadOnlyNameForNewPreset (name))
                            {
                                mc.showPresetNotice (TRANS ("A preset with the same name already exists and cannot be "
                                                            "overwritten, please change the name and try again"));
                                return;
                            }
                            if (! CloudPresets::isValidPresetName (name))
                            {
                                mc.showPresetNotice (TRANS (invalidName));
                                return;
                            }
                            // A list that cannot be fetched stops the command; containsName then
                            // checks the fresh list, not the one shown.
                            if (! mc.fetchCloudListForNameCheck())
                                return;
                            if (CloudPresets::containsName (mc.cloudPresets, name))
                            {
                                mc.showPresetNotice (TRANS (duplicateName));
                                return;
                            }

                            // The text a new preset starts from.
                            const auto record = mc.presetRecord();
                            if (record.format == nullptr)
                                return;
                            juce::String data;
                            switch (record.format->family)
                            {
                                case SysEx::Family::plexa49: data = px49NewPresetText; break;
                                case SysEx::Family::mote:    data = moteNewPresetText; break;
                                case SysEx::Family::moteTwo: data = moteTwoNewPresetText; break;
                                // Index 5 is the text of the third built-in row, because names and
                                // texts alternate (row 2 has its name at 4 and its text at 5).
                                case SysEx::Family::ksr:     data = mc.ksrReadOnlyPresets[5]; break;   // "CC(Read only)"
                                // Index 1 is the text of the first built-in row for both this
                                // family and haldor.
                                case SysEx::Family::plexa25: data = mc.px25ReadOnlyPresets[1]; break;
                                case SysEx::Family::haldor:  data = mc.haldorReadOnlyPresets[1]; break;
                                case SysEx::Family::lumo:
                                case SysEx::Family::orvex:
                                {
                                    if (record.bytes == nullptr)
                                        return;
                                    // These families start a new preset from the page's current
                                    // settings, with the orvex backup restored as a save does.
                                    const auto saved = bytesToSave (record);
                                    data = Presets::toPresetText (saved.data(), saved.size(), record.format->form);
                                    break;
                                }
                                case SysEx::Family::none: return;
                            }
                            // The substituted serial number stays in the member, so later requests
                            // reuse it.
                            if (mc.deviceSerialNumber.isEmpty())
                                mc.deviceSerialNumber = CloudPresets::unknownSerialNumber;
                            const auto outcome = CloudPresets::readSaveReply (WebClient::get().perform (
                                CloudPresets::saveRequest (mc.cloudAccount(), name, data)));
                            if (outcome != CloudPresets::Outcome::ok)
                            {
                                mc.showPresetNotice (TRANS (networkAbnormal));
                                return;
                            }
                            // A failed reload shows its own notice, and the new preset then
                            // appears on the next successful list read.
                            mc.reloadCloudPresetList (false, {});
                        });
}

// ---- The preset menu -------------------------------------------------------------------

void MainComponent::handlePresetMenuResult (int row, int result)
{
    // Example: with 5 built-ins, row 5 is cloud index 0. Rows below the built-in count give a
    // negative r and are not cloud rows.
    const int r = row - builtInPresetCount();
    const bool cloudRow = r >= 0 && juce::isPositiveAndBelow (r, (int) cloudPresets.size());
    // Save as works from any row; Rename and Delete need a row that still maps onto a cloud
    // preset.
    if (result == 2)
        saveAsPreset();
    else if ((result == 1 || result == 3) && cloudRow)
    {
        // The preset is taken now: the list may change before the user answers.
        const auto preset = cloudPresets[(size_t) r];
        // The copied preset keeps its id, name and data even if a later reload replaces
        // cloudPresets.
        if (result == 1)
            renamePreset (preset);
        else
            deletePreset (preset);
    }
}

void MainComponent::renamePreset (const CloudPresets::Preset& preset)
{
    PresetDialog d;
    d.title = TRANS ("Rename");
    d.message = TRANS ("Please enter the new name");
    d.withName = true;
    // The field starts with the current name; with no placeholder set, emptying it shows nothing
    // grey.
    d.initialName = preset.name;
    const auto modelText = modelSelector.getText();
    launchPresetDialog (d, [self = juce::Component::SafePointer<MainComponent> (this), modelText, preset]
                           (bool ok, const juce::String& name)
                        {
                            if (! ok || self == nullptr || self->modelSelector.getText() != modelText)
                                return;
                            auto& mc = *self;
                            // The name is validated before the login check, so an invalid name
                            // gets its notice even when logged out.
                            if (! CloudPresets::isValidPresetName (name))
                                return mc.showPresetNotice (TRANS (invalidName));
                            if (mc.accessToken.isEmpty())
                                return mc.showPresetNotice (TRANS (logInFirst));
                            if (! mc.fetchCloudListForNameCheck())
                                return;
                            // The current name of this preset is in the fresh list, so answering
                            // with the unchanged name is refused as a duplicate.
                            if (CloudPresets::containsName (mc.cloudPresets, name))
                                return mc.showPresetNotice (TRANS (duplicateName));
                            // The rename request sends the preset's id with the new name and the
                            // data it held when the menu was used.
                            const auto outcome = CloudPresets::readSaveReply (WebClient::get().perform (
                                CloudPresets::renameRequest (mc.cloudAccount(), preset.id, name, preset.data)));
                            // Failures are shown under the title "Warning", which is passed as
                            // written rather than through translation.
                            if (outcome != CloudPresets::Outcome::ok)
                                return mc.showCloudFailure (outcome, "Warning");
                            mc.reloadCloudPresetList (false, "Warning");
                        });
}

void MainComponent::saveAsPreset()
{
    PresetDialog d;
    d.title = TRANS ("Save as new preset");
    d.withName = true;
    d.placeholder = TRANS (enterName);
    const auto modelText = modelSelector.getText();
    launchPresetDialog (d, [self = juce::Component::SafePointer<MainComponent> (this), modelText]
                           (bool ok, const juce::String& name)
                        {
                            if (! ok || self == nullptr || self->modelSelector.getText() != modelText)
                                return;
                            auto& mc = *self;
                            // An invalid name returns at once. The next three checks each show
                            // their own notice before returning together, so one answer can bring
                            // several notices.
                            if (! CloudPresets::isValidPresetName (name))
                                return mc.showPresetNotice (TRANS (invalidName));
                            bool fault = false;
                            if (name.isEmpty())
                            {
                                mc.showPresetNotice (TRANS (enterName));
                                fault = true;
                            }
                            if (CloudPresets::isReadOnlyNameForSaveAs (name))
                            {
                                mc.showPresetNotice (TRANS ("The default default name cannot be the same"));
                                fault = true;
                            }
                            // Save as refuses when no serial number is known, where new preset
                            // substitutes one.
                            if (mc.deviceSerialNumber.isEmpty())
                            {
                                mc.showPresetNotice (TRANS ("Save failed, device not connected"));
                                fault = true;
                            }
                            if (fault)
                                return;
                            if (mc.accessToken.isEmpty())
                                return mc.showPresetNotice (TRANS (logInFirst));
                            const auto record = mc.presetRecord();
                            if (record.format == nullptr || record.bytes == nullptr)
                                return;
                            // The page's settings as they are now (the record is only read).
                            const auto saved = bytesToSave (record);
                            const auto text = Presets::toPresetText (saved.data(), saved.size(), record.format->form);
                            if (! mc.fetchCloudListForNameCheck())
                                return;
                            // The duplicate check uses the list just fetched, which
                            // fetchCloudListForNameCheck also puts into the view.
                            if (CloudPresets::containsName (mc.cloudPresets, name))
                                return mc.showPresetNotice (TRANS (duplicateName));
                            const auto outcome = CloudPresets::readSaveReply (
                                WebClient::get().perform (CloudPresets::saveRequest (mc.cloudAccount(), name, text)));
                            if (outcome != CloudPresets::Outcome::ok)
                                return mc.showPresetNotice (TRANS (networkAbnormal));
                            mc.reloadCloudPresetList (false, {});
                        });
}

void MainComponent::deletePreset (const CloudPresets::Preset& preset)
{
    PresetDialog d;
    // The preset's name is shown as the message under this title.
    d.title = TRANS ("Are you want to delete the preset?");
    d.message = preset.name;
    d.returnPressesOk = true;
    const auto modelText = modelSelector.getText();
    launchPresetDialog (d, [self = juce::Component::SafePointer<MainComponent> (this), modelText, preset]
                           (bool ok, const juce::String&)
                        {
                            if (! ok || self == nullptr || self->modelSelector.getText() != modelText)
                                return;
                            auto& mc = *self;
                            // The login is checked only after the user confirmed the deletion.
                            if (mc.accessToken.isEmpty())
                                return mc.showPresetNotice (TRANS (logInFirst));
                            // The delete request names the preset by the name captured when the
                            // menu was used, not by its id.
                            const auto outcome = CloudPresets::readDeleteReply (
                                WebClient::get().perform (CloudPresets::deleteRequest (mc.cloudAccount(), preset.name)));
                            if (outcome != CloudPresets::Outcome::ok)
                                return mc.showCloudFailure (outcome);
                            // The list is reloaded with the selection cleared, since the deleted
                            // row's index may now belong to another preset.
                            mc.reloadCloudPresetList (true, {});
                        });
}
