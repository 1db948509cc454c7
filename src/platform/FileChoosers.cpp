#include "FileChoosers.h"
#include "DialogWindows.h"

namespace
{
// The rows of JUCE's file list, with a file's size and time in the current language: JUCE
// writes "1 byte", "12 bytes" and "21 Mar '24 10:05" itself, past the translation table.
// Everything else is drawn as JUCE's own look draws it.
class ChooserListLook final : public juce::LookAndFeel_V4, public juce::DeletedAtShutdown
{
public:
    ~ChooserListLook() override { clearSingletonInstance(); }

    void drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file, const juce::String& filename,
                             juce::Image* icon, const juce::String& size, const juce::String& time, bool isDirectory,
                             bool isItemSelected, int itemIndex, juce::DirectoryContentsDisplayComponent& list) override
    {
        juce::LookAndFeel_V4::drawFileBrowserRow (g, width, height, file, filename, icon, sizeText (size),
                                                  timeText (file, time), isDirectory, isItemSelected, itemIndex, list);
    }

    JUCE_DECLARE_SINGLETON (ChooserListLook, false)

private:
    // JUCE's "N bytes" and "1 byte" (KB, MB and GB read the same in every language).
    static juce::String sizeText (const juce::String& size)
    {
        if (size.endsWith (" bytes"))
            return size.dropLastCharacters (5) + TRANS ("bytes");
        if (size.endsWith (" byte"))
            return size.dropLastCharacters (4) + TRANS ("byte");
        return size;
    }

    // JUCE's form of a file's time, unless the language has its own.
    static juce::String timeText (const juce::File& file, const juce::String& time)
    {
        const auto form = TRANS ("%d %b '%y %H:%M");
        return form == "%d %b '%y %H:%M" ? time : file.getLastModificationTime().formatted (form);
    }
};
JUCE_IMPLEMENT_SINGLETON (ChooserListLook)

// The text button under the component with this text, or nullptr.
juce::TextButton* findTextButton (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* found = findTextButton (*child, text))
            return found;
    }
    return nullptr;
}

// The chooser: JUCE's file browser in JUCE's own dialog box, made and shown as the program's
// other dialogs are (over the window it belongs to, as that window's dialog). The user types
// at once: its name field has the keyboard focus when it opens, whenever it shows another
// folder (a folder opened in the list, the up button, the path box, a new folder) and when
// the New Folder box closes; a typed name and Return save into the folder shown or open
// that file. Escape in the field closes it as Cancel does.
class ChooserDialog final : public ShownFileChooser, private juce::FileBrowserListener
{
public:
    ChooserDialog (const FileChooserRequest& request, std::function<void (const juce::Array<juce::File>&)> chosen)
        : onChosen (std::move (chosen)),
          filter (request.patterns, {}, {}),
          browser (flagsOf (request), request.initialFile, &filter, nullptr),
          box (request.title, {}, browser, false, browser.findColour (juce::AlertWindow::backgroundColourId), nullptr)
    {
        // Called before the box, which enables its OK button for what the field names.
        browser.addListener (this);
        nameField = findNameField();
        if (auto* list = dynamic_cast<juce::Component*> (browser.getDisplayComponent()))
            list->setLookAndFeel (ChooserListLook::getInstance());

        if (nameField != nullptr)
        {
            // Typed names are taken in both modes; several files picked in the list of an
            // open chooser are shown there as a list of names, not typed over.
            nameField->setReadOnly (false);
            nameField->onEscapeKey = [this] { box.exitModalState (0); };
            nameField->setExplicitFocusOrder (1);
            box.setWantsKeyboardFocus (false);
        }
        if (auto* newFolder = findTextButton (box, TRANS ("New Folder")))
            newFolder->onClick = [this] { askNewFolder(); };
        // A click on a button (New Folder, up, OK) leaves the keyboard where it is: the name
        // field, which the chooser's window gives back whenever it gets the keyboard again.
        keepTheKeyboardOnClicks (box);

        // JUCE's default size for a chooser without a preview.
        box.setSize (600, 500);
        DialogWindows::prepare (box);
        box.enterModalState (true, juce::ModalCallbackFunction::create ([safe = juce::Component::SafePointer<juce::Component> (&box),
                                                                         this] (int result)
                                                                        {
                                                                            if (safe != nullptr)
                                                                                finished (result);
                                                                        }),
                             false);
        focusNameField();
    }

    ~ChooserDialog() override
    {
        browser.removeListener (this);
        if (auto* list = dynamic_cast<juce::Component*> (browser.getDisplayComponent()))
            list->setLookAndFeel (nullptr);
        box.exitModalState (0);
    }

private:
    static int flagsOf (const FileChooserRequest& request)
    {
        int flags = juce::FileBrowserComponent::canSelectFiles;
        flags |= request.save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode;
        if (! request.save && request.several)
            flags |= juce::FileBrowserComponent::canSelectMultipleItems;
        return flags;
    }

    static void keepTheKeyboardOnClicks (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* button = dynamic_cast<juce::Button*> (child))
                button->setMouseClickGrabsKeyboardFocus (false);
            keepTheKeyboardOnClicks (*child);
        }
    }

    juce::TextEditor* findNameField()
    {
        for (auto* child : browser.getChildren())
            if (auto* field = dynamic_cast<juce::TextEditor*> (child))
                return field;
        return nullptr;
    }

    // Taken back from elsewhere in the chooser, the field has its name selected, so that a
    // name typed next replaces it; where it has the keyboard already, what is typed stays.
    void focusNameField()
    {
        if (nameField == nullptr || ! box.isShowing() || nameField->hasKeyboardFocus (false))
            return;
        nameField->setHighlightedRegion ({ 0, nameField->getTotalNumChars() });
        nameField->grabKeyboardFocus();
    }

    // After whatever took the focus with the click or key that showed another folder.
    void focusNameFieldSoon()
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (&box), this]
                                         {
                                             if (safe != nullptr)
                                                 focusNameField();
                                         });
    }

    // The box is no longer modal: it goes from the screen, then the answer is given (which
    // may delete this chooser).
    void finished (int result)
    {
        box.setVisible (false);
        juce::Array<juce::File> files;
        if (result != 0)
            for (int i = 0; i < browser.getNumSelectedFiles(); ++i)
                if (auto f = browser.getSelectedFile (i); f != juce::File())
                    files.add (f);
        if (auto chosen = std::move (onChosen))
            chosen (files);
    }

    // The name field names one file: where several are picked in the list it shows them
    // and cannot be typed in (the OK button then takes the picked files).
    void selectionChanged() override
    {
        if (nameField == nullptr)
            return;
        auto* list = browser.getDisplayComponent();
        nameField->setReadOnly (list != nullptr && list->getNumSelectedFiles() > 1);
    }

    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override {}
    void browserRootChanged (const juce::File&) override { focusNameFieldSoon(); }

    // JUCE's New Folder box, made here so that it is shown as the chooser's dialog and
    // takes the typed name at once; a folder made becomes the folder shown, so that the
    // name typed next is saved into it.
    void askNewFolder()
    {
        auto* ask = new juce::AlertWindow (TRANS ("New Folder"), TRANS ("Please enter the name for the folder"),
                                           juce::MessageBoxIconType::NoIcon, &box);
        ask->addTextEditor ("Folder Name", {}, {}, false);
        ask->addButton (TRANS ("Create Folder"), 1, juce::KeyPress (juce::KeyPress::returnKey));
        ask->addButton (TRANS ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
        // The name field comes first in the box's focus order, so that it keeps the focus
        // when the window system hands the box its focus; it passes Return and Escape on to
        // the box's buttons.
        auto* folderName = ask->getTextEditor ("Folder Name");
        folderName->setExplicitFocusOrder (1);
        // Create Folder (its click, or Return) with no name to make a folder of leaves the
        // box open with the keyboard in its name field, instead of closing it with nothing
        // made.
        if (auto* create = findTextButton (*ask, TRANS ("Create Folder")))
            create->onClick = [safeAsk = juce::Component::SafePointer<juce::AlertWindow> (ask)]
            {
                if (safeAsk == nullptr)
                    return;
                if (juce::File::createLegalFileName (safeAsk->getTextEditorContents ("Folder Name")).isNotEmpty())
                    safeAsk->exitModalState (1);
                else if (auto* field = safeAsk->getTextEditor ("Folder Name"))
                    field->grabKeyboardFocus();
            };
        DialogWindows::prepare (*ask, &box);
        ask->enterModalState (true,
                              juce::ModalCallbackFunction::create (
                                  [safe = juce::Component::SafePointer<juce::Component> (&box),
                                   safeAsk = juce::Component::SafePointer<juce::AlertWindow> (ask), this] (int result)
                                  {
                                      if (safe == nullptr)
                                          return;
                                      if (result != 0 && safeAsk != nullptr)
                                          makeFolder (safeAsk->getTextEditorContents ("Folder Name"));
                                      // At once, for the keys typed on as the box closed, and
                                      // again after whatever takes the keyboard meanwhile.
                                      focusNameField();
                                      focusNameFieldSoon();
                                  }),
                              true);
        folderName->grabKeyboardFocus();
    }

    void makeFolder (const juce::String& typed)
    {
        const auto name = juce::File::createLegalFileName (typed);
        if (name.isEmpty())
            return;
        const auto folder = browser.getRoot().getChildFile (name);
        if (folder.createDirectory().failed() || ! folder.isDirectory())
        {
            auto* cannot = new juce::AlertWindow (TRANS ("New Folder"), TRANS ("Couldn't create the folder!"),
                                                  juce::MessageBoxIconType::WarningIcon, &box);
            cannot->addButton (TRANS ("OK"), 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
            DialogWindows::prepare (*cannot, &box);
            cannot->enterModalState (true,
                                     juce::ModalCallbackFunction::create (
                                         [safe = juce::Component::SafePointer<juce::Component> (&box), this] (int)
                                         {
                                             if (safe != nullptr)
                                                 focusNameFieldSoon();
                                         }),
                                     true);
            return;
        }
        browser.setRoot (folder);
    }

    std::function<void (const juce::Array<juce::File>&)> onChosen;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    juce::FileChooserDialogBox box;
    juce::TextEditor* nameField = nullptr;
};

class SystemFileChoosers final : public FileChoosers
{
public:
    void choose (std::unique_ptr<ShownFileChooser>& holder, const FileChooserRequest& request,
                 std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        // The earlier chooser closes before the new one is shown.
        holder.reset();
        holder = std::make_unique<ChooserDialog> (request, std::move (onChosen));
    }
};

FileChoosers* current = nullptr;
} // namespace

FileChoosers& FileChoosers::get()
{
    return current != nullptr ? *current : system();
}

FileChoosers& FileChoosers::system()
{
    static SystemFileChoosers choosers;
    return choosers;
}

FileChoosers::ScopedOverride::ScopedOverride (FileChoosers& replacement) : previous (current)
{
    current = &replacement;
}

FileChoosers::ScopedOverride::~ScopedOverride()
{
    current = previous;
}
