#include "DialogWindows.h"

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

// Its content may add buttons with shortcuts after it was shown, whose keys would be looked
// at before a listener's: the window itself takes only the keys typed into it.
bool NativeDialogWindow::keyPressed (const juce::KeyPress& key)
{
    if (DialogWindows::keyIsForAnotherWindow (*this))
    {
        juce::ModalComponentManager::getInstance()->bringModalComponentsToFront (true);
        return true;
    }
    return DialogWindow::keyPressed (key);
}

bool NativeDialogWindow::keyStateChanged (bool isKeyDown)
{
    return DialogWindows::keyIsForAnotherWindow (*this) || DialogWindow::keyStateChanged (isKeyDown);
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

// Listens to the keys JUCE hands a dialog (added after its buttons, so it hears them first):
// those typed into another window are dropped, and a key pressed there brings the dialog to
// the front with the keyboard.
class KeysOfItsOwn final : public juce::KeyListener
{
public:
    bool keyPressed (const juce::KeyPress&, juce::Component* dialog) override
    {
        if (dialog == nullptr || ! DialogWindows::keyIsForAnotherWindow (*dialog))
            return false;
        juce::ModalComponentManager::getInstance()->bringModalComponentsToFront (true);
        return true;
    }

    bool keyStateChanged (bool, juce::Component* dialog) override
    {
        return dialog != nullptr && DialogWindows::keyIsForAnotherWindow (*dialog);
    }

    static KeysOfItsOwn& get()
    {
        static KeysOfItsOwn listener;
        return listener;
    }
};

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
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (focused == nullptr || modal == nullptr || ! focused->isCurrentlyBlockedByAnotherModalComponent())
            return;
        auto* dialog = modal->getTopLevelComponent();
        if (dialog == nullptr || ! dialog->isShowing() || isTemporary (*dialog))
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

// JUCE gives a modal dialog the keys of a window it blocks: then the component with the
// keyboard focus is in that window (or none has it, and the dialog's window has not the
// window system's focus).
bool keyIsForAnotherWindow (juce::Component& dialog)
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        return focused != &dialog && ! dialog.isParentOf (focused);
    auto* peer = dialog.getPeer();
    return peer != nullptr && ! peer->isFocused();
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
    dialog.removeKeyListener (&KeysOfItsOwn::get());
    dialog.addKeyListener (&KeysOfItsOwn::get());
    KeyboardStaysInTheDialog::listen();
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
