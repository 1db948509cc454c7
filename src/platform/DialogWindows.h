#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's dialogs (the account window, the velocity-curve window, notices and
// questions, the file choosers and their boxes) belong to a window: the main window, or the
// dialog they were opened from, never a popup menu or list. Each is put on the desktop with
// its final size, placed over its owner and marked as the owner's modal dialog before it is
// shown: a window manager shows it whole where it was placed, keeps it in front of its owner,
// keeps the keyboard in it while the user clicks its owner and offers it no maximise.
//
// A key typed into a window that a modal dialog blocks goes to the dialog, to the component
// that has its keyboard, in the order typed, and the dialog comes to the front with the
// keyboard; where the keyboard lands in the blocked window (a click on its title bar), it is
// handed to the dialog at once. A text field the dialog opens with has its text selected
// once, as it opens, not again each time its window gets the keyboard back.
// A dialog window with the window system's title bar, built off the screen with its final
// style, content and size, and put on the desktop only by DialogWindows::show. (JUCE's
// launch options make the window on the screen with its own title bar and, when they give it
// the native one, make it anew and show it at once, at the size it had for its own title bar
// and border: a window manager then kept that size for a window that cannot be resized.)
class NativeDialogWindow final : public juce::DialogWindow
{
public:
    // The title, background, Escape, content, resizing and title bar of `options` (whose
    // content it takes, at the size the content has).
    explicit NativeDialogWindow (juce::DialogWindow::LaunchOptions& options);

    void closeButtonPressed() override;
};

namespace DialogWindows
{
// The program's main window, owner of its dialogs while it lives (nullptr: none).
void setMainWindow (juce::Component* window);
juce::Component* mainWindow();

// The window a dialog opened now belongs to: the top-level window of the topmost modal
// dialog on the screen (a dialog opened from a dialog), else the main window; a popup menu
// or list, modal while it is open, is passed over. nullptr when there is none on the screen.
juce::Component* ownerForNewDialog();

// Puts a dialog window that is not on the desktop yet onto it (not shown), prepares it, and
// shows it as a modal dialog that is deleted when dismissed.
void show (juce::DialogWindow& window);

// For a dialog window that is on the desktop and not shown yet, with its final size:
// centres it over its owner (on the screen where there is none) and tells the window system
// that it is the owner's modal dialog. `owner` nullptr: ownerForNewDialog().
void prepare (juce::Component& dialog, juce::Component* owner = nullptr);
} // namespace DialogWindows
