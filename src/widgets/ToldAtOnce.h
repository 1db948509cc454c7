#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A label keeps its text, and a slider its value, in a juce::Value that the control
// itself listens to. JUCE's plain value tells its listeners through a posted message,
// so every text or value set posts one message and wakes the message thread again:
// a page sets a few hundred of them while it is built and filled from a keyboard's
// dump. These give the control a value that tells its listeners before the set
// returns, so nothing is posted. The control shows, gives and reports what it did
// before (Label::Listener and Slider::Listener as before; the value's own listeners
// hear of a change at once instead of a moment later).
namespace jux
{
void tellTextAtOnce (juce::Label&);
void tellValueAtOnce (juce::Slider&);
} // namespace jux
