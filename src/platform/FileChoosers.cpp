#include "FileChoosers.h"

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

template <typename Type>
Type* findInside (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<Type*> (child))
            return found;
        if (auto* found = findInside<Type> (*child))
            return found;
    }
    return nullptr;
}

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

// JUCE's box that asks New Folder's name gives the keyboard focus to its first button,
// where typing does nothing. The name field takes it instead, and comes first in the
// box's focus order, so that it keeps it when the window system hands the box its focus.
// The field passes Return and Escape on to the box, whose buttons take them: Return
// makes the folder, Escape cancels.
void focusNewFolderName()
{
    if (auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
        if (auto* field = box->getTextEditor ("Folder Name"))
        {
            field->setExplicitFocusOrder (1);
            field->grabKeyboardFocus();
        }
}

// JUCE's dialog takes the keyboard focus for itself, where typing does nothing. The user
// types at once instead: when saving, into the file name field, whose proposed name is
// selected so that the first key replaces it, and Return saves; when opening, where the
// field only shows the files picked in the list, in the list, whose arrow keys pick a file
// and Return opens it. The dialog no longer takes the focus itself, so the field or the
// list keeps it when the window system hands the window its focus. The field keeps Escape
// to itself, so there Escape closes the dialog as the Cancel button does. The New Folder
// button's box, which the button opens at once, takes the typed name too.
void prepareDialog (juce::FileChooserDialogBox& dialog)
{
    if (auto* newFolder = findTextButton (dialog, TRANS ("New Folder")))
        newFolder->onClick = [openBox = newFolder->onClick]
        {
            openBox();
            focusNewFolderName();
        };

    auto* browser = findInside<juce::FileBrowserComponent> (dialog);
    if (browser == nullptr)
        return;
    auto* list = dynamic_cast<juce::Component*> (browser->getDisplayComponent());
    if (list != nullptr)
        list->setLookAndFeel (ChooserListLook::getInstance());

    juce::Component* typedInto = list;
    for (auto* child : browser->getChildren())
        if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && ! field->isReadOnly())
        {
            field->onEscapeKey = [safeDialog = juce::Component::SafePointer<juce::Component> (&dialog)]
            {
                if (safeDialog != nullptr)
                    safeDialog->exitModalState (0);
            };
            typedInto = field;
        }
    if (typedInto == nullptr)
        return;
    typedInto->setExplicitFocusOrder (1);
    dialog.setWantsKeyboardFocus (false);
    typedInto->grabKeyboardFocus();
}

class SystemFileChoosers final : public FileChoosers
{
public:
    void choose (std::unique_ptr<juce::FileChooser>& holder, const FileChooserRequest& request,
                 std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        holder = std::make_unique<juce::FileChooser> (request.title, request.initialFile, request.patterns, false);
        int flags = juce::FileBrowserComponent::canSelectFiles;
        flags |= request.save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode;
        if (! request.save && request.several)
            flags |= juce::FileBrowserComponent::canSelectMultipleItems;
        holder->launchAsync (flags, [onChosen = std::move (onChosen)] (const juce::FileChooser& chooser)
                             {
                                 juce::Array<juce::File> files;
                                 for (auto& f : chooser.getResults())
                                     if (f != juce::File())
                                         files.add (f);
                                 onChosen (files);
                             });
        // The dialog is shown and modal now, the newest modal component.
        if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent()))
            prepareDialog (*dialog);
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
