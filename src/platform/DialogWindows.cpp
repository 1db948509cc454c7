#include "DialogWindows.h"

#include <utility>

#if JUCE_LINUX
 #include "X11Windows.h"
#endif

NativeDialogWindow::NativeDialogWindow (juce::DialogWindow::LaunchOptions& options)
    : DialogWindow (options.dialogTitle, options.dialogBackgroundColour, options.escapeKeyTriggersCloseButton, false)
{
    // Everything that decides the native window before there is one.
    setUsingNativeTitleBar (options.useNativeTitleBar);
    auto* content = options.content.get();
    const int width = content != nullptr ? content->getWidth() : 0, height = content != nullptr ? content->getHeight() : 0;
    if (options.content.willDeleteObject())
        setContentOwned (options.content.release(), true);
    else
        setContentNonOwned (options.content.release(), true);
    setResizable (options.resizable, options.useBottomRightCornerResizer);
    setContentComponentSize (width, height);
}

// Closed by its close button or Escape: hidden, which ends its modal state.
void NativeDialogWindow::closeButtonPressed()
{
    setVisible (false);
}

namespace DialogWindows
{
namespace
{
juce::Component::SafePointer<juce::Component>& theMainWindow()
{
    static juce::Component::SafePointer<juce::Component> window;
    return window;
}

juce::Component* shownTopLevelOf (juce::Component* c)
{
    if (c == nullptr)
        return nullptr;
    auto* top = c->getTopLevelComponent();
    return top != nullptr && top->isOnDesktop() && top->isShowing() ? top : nullptr;
}

// A popup menu or list: a window of the moment, gone with the next click.
bool isTemporary (juce::Component& window)
{
    auto* peer = window.getPeer();
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0;
}

// The window of the component modal now, where it is a dialog on the desktop (not a popup
// menu or list, which takes the keys JUCE hands it); else nullptr.
juce::Component* modalDialog()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    auto* dialog = modal != nullptr ? modal->getTopLevelComponent() : nullptr;
    return dialog != nullptr && dialog->isOnDesktop() && ! isTemporary (*dialog) ? dialog : nullptr;
}

// A key typed into a window that a modal dialog blocks, or typed while no component of the
// dialog has the keyboard, goes to the dialog: to the component that has its keyboard (the
// one that had it last, else the one it gives it to first), as if typed there. JUCE hands
// such a key to the modal component itself, which takes only its buttons' keys: the letters
// of a name typed after a click on the main window's title bar were lost while Return worked
// the dialog's OK button. The dialog comes to the front with the keyboard, so that the user
// sees where the keys go, and the keys typed next reach it directly.
class KeysGoToTheDialog final : public juce::KeyListener
{
public:
    bool keyPressed (const juce::KeyPress& key, juce::Component* dialog) override
    {
        if (handing || dialog == nullptr || dialog->getPeer() == nullptr || ! dialog->isVisible() || hasKeyboard (*dialog))
            return false;
        const juce::ScopedValueSetter<bool> once (handing, true);
        auto* peer = dialog->getPeer();
        // (Where the window system's keyboard is, JUCE's follows: the dialog's window gets it
        // first, so that the component can take it at once.)
       #if JUCE_LINUX
        X11Windows::giveKeyboardTo ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
       #endif
        // (JUCE names the dialog itself where no component of it on the screen had it last.)
        auto* keeper = peer->getLastFocusedSubcomponent();
        (keeper->getWantsKeyboardFocus() ? keeper : dialog)->grabKeyboardFocus();
        juce::ModalComponentManager::getInstance()->bringModalComponentsToFront (true);
        // Where it could not take the keyboard, the key is the dialog's own, as JUCE has it.
        return hasKeyboard (*dialog) && peer->handleKeyPress (key);
    }

    static KeysGoToTheDialog& get()
    {
        static KeysGoToTheDialog listener;
        return listener;
    }

private:
    static bool hasKeyboard (juce::Component& dialog)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && (focused == &dialog || dialog.isParentOf (focused));
    }

    bool handing = false;
};

// The text fields JUCE makes for its alert windows and file browsers select their whole text
// each time they get the keyboard, also when their window gets it back: what the user had
// typed, or typed meanwhile into a window the dialog blocks, was selected then and replaced
// by the next key. Their text is selected once, as the dialog opens, so that a name typed
// first replaces the one proposed.
void selectTextOnlyAsItOpens (juce::Component& parent)
{
    const bool madeByJuce = dynamic_cast<juce::AlertWindow*> (&parent) != nullptr
                            || dynamic_cast<juce::FileBrowserComponent*> (&parent) != nullptr;
    for (auto* child : parent.getChildren())
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && madeByJuce)
        {
            field->setSelectAllWhenFocused (false);
            field->setHighlightedRegion ({ 0, field->getTotalNumChars() });
        }
        selectTextOnlyAsItOpens (*child);
    }
}

// Where the keyboard focus lands in a window that a modal dialog blocks (a window manager
// that ignores the modal state gives the window the user clicked the keyboard, and JUCE
// hands it to the component that last had it there), the dialog is brought to the front
// and given the keyboard, so that what the user types next is typed into it. A popup menu
// or list keeps JUCE's own way.
class KeyboardStaysInTheDialog final : public juce::FocusChangeListener
{
public:
    void globalFocusChanged (juce::Component* focused) override
    {
        if (focused == nullptr || ! focused->isCurrentlyBlockedByAnotherModalComponent())
            return;
        if (auto* dialog = modalDialog(); dialog == nullptr || ! dialog->isShowing())
            return;
        juce::ModalComponentManager::getInstance()->bringModalComponentsToFront (true);
    }

    // Listening to the desktop from the first dialog on.
    static void listen()
    {
        static KeyboardStaysInTheDialog listener;
        static juce::Desktop* listenedTo = nullptr;
        auto& desktop = juce::Desktop::getInstance();
        if (listenedTo == &desktop)
            return;
        desktop.addFocusChangeListener (&listener);
        listenedTo = &desktop;
    }
};
} // namespace

void setMainWindow (juce::Component* window)
{
    theMainWindow() = window;
}

juce::Component* mainWindow()
{
    return theMainWindow().getComponent();
}

juce::Component* ownerForNewDialog()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* top = shownTopLevelOf (modal.getModalComponent (i)); top != nullptr && ! isTemporary (*top))
            return top;
    return shownTopLevelOf (mainWindow());
}

void show (juce::DialogWindow& window)
{
    if (! window.isOnDesktop())
        window.addToDesktop();
    prepare (window);
    window.enterModalState (true, nullptr, true);
}

void prepare (juce::Component& dialog, juce::Component* owner)
{
    KeyboardStaysInTheDialog::listen();
    dialog.addKeyListener (&KeysGoToTheDialog::get());   // (once, however often prepared)
    selectTextOnlyAsItOpens (dialog);
    if (owner == nullptr || isTemporary (*owner))
        owner = ownerForNewDialog();
    if (owner == &dialog)
        owner = shownTopLevelOf (mainWindow());
    if (owner == &dialog)
        owner = nullptr;

    // Centred over the owner (JUCE keeps it 12 pixels inside the owner's screen).
    if (auto* window = dynamic_cast<juce::TopLevelWindow*> (&dialog))
        window->centreAroundComponent (owner, dialog.getWidth(), dialog.getHeight());
    else if (owner == nullptr)
        dialog.centreWithSize (dialog.getWidth(), dialog.getHeight());
    else
        dialog.setCentrePosition (owner->getScreenBounds().getCentre());

#if JUCE_LINUX
    if (owner == nullptr || ! dialog.isOnDesktop() || ! owner->isOnDesktop())
        return;
    auto* peer = dialog.getPeer();
    if (peer == nullptr)
        return;
    // Its first picture is made now, before it is shown. JUCE moves a window again when it
    // makes its first picture; shown by then, the window would be moved by the frame that the
    // window manager has put round it meanwhile.
    peer->repaint (peer->getBounds().withZeroOrigin());
    peer->performAnyPendingRepaintsNow();

    const auto frame = X11Windows::markAsModalDialogOf ((unsigned long) (juce::pointer_sized_uint) dialog.getWindowHandle(),
                                                        (unsigned long) (juce::pointer_sized_uint) owner->getWindowHandle());
    // A window manager puts a new window's frame where the window asks to be (its corner),
    // and JUCE, which knows no frame before the window is shown, asks for the window's own
    // corner: the frame's corner is asked for instead, so that the dialog is where it was
    // centred. Once shown, JUCE takes the window's place from the window manager.
    if (frame && ! peer->getFrameSizeIfPresent())
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (dialog.getScreenBounds());
        const auto scale = display != nullptr ? display->scale : 1.0;
        dialog.setTopLeftPosition (dialog.getPosition()
                                   - juce::Point<int> (juce::roundToInt (frame->left / scale), juce::roundToInt (frame->top / scale)));
    }
#endif
}
} // namespace DialogWindows
