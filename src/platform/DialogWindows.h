#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's dialogs (the account window, the velocity-curve window, notices and
// questions, the file choosers and their boxes) belong to a window: the main window, or the
// dialog they were opened from. Each is put on the desktop with its final size, placed
// over its owner and marked as the owner's dialog before it is shown: a window manager
// shows it whole where it was placed, keeps it in front of its owner and offers it no
// maximise.
namespace DialogWindows
{
// The program's main window, owner of its dialogs while it lives (nullptr: none).
void setMainWindow (juce::Component* window);
juce::Component* mainWindow();

// The window a dialog opened now belongs to: the top-level window of the dialog that is
// modal now (a dialog opened from a dialog), else the main window; nullptr when neither
// is on the screen.
juce::Component* ownerForNewDialog();

// For a dialog window that is on the desktop and not shown yet, with its final size:
// centres it over its owner (on the screen where there is none) and tells the window
// system that it is the owner's dialog. `owner` nullptr: ownerForNewDialog().
void prepare (juce::Component& dialog, juce::Component* owner = nullptr);
} // namespace DialogWindows
