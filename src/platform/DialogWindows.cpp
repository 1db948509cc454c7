#include "DialogWindows.h"

#if JUCE_LINUX
 #include "X11Windows.h"
#endif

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
    if (auto* modal = shownTopLevelOf (juce::Component::getCurrentlyModalComponent()))
        return modal;
    return shownTopLevelOf (mainWindow());
}

void prepare (juce::Component& dialog, juce::Component* owner)
{
    if (owner == nullptr)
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
    const auto frame = X11Windows::markAsDialogOf ((unsigned long) (juce::pointer_sized_uint) dialog.getWindowHandle(),
                                                   (unsigned long) (juce::pointer_sized_uint) owner->getWindowHandle());
    // A window manager puts a new window's frame where the window asks to be (its
    // north-west corner), and JUCE, which knows no frame before the window is shown, asks
    // for the window's own corner: the frame's corner is asked for instead, so that the
    // dialog itself is where it was centred.
    auto* peer = dialog.getPeer();
    if (frame && peer != nullptr && ! peer->getFrameSizeIfPresent())
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (dialog.getScreenBounds());
        const auto scale = display != nullptr ? display->scale : 1.0;
        dialog.setTopLeftPosition (dialog.getPosition()
                                   - juce::Point<int> (juce::roundToInt (frame->left / scale), juce::roundToInt (frame->top / scale)));
    }
#endif
}
} // namespace DialogWindows
