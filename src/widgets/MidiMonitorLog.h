#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI monitor: a read-only, multi-line text editor that takes lines at its end.
// The program keeps it hidden, and laying text out measures every word (a settings
// dump is a thousand two-digit words), so while hidden it holds what it is given as
// plain text and lays that text out only when it is made visible. Its text, length
// and clearing always cover everything it holds, laid out or not.
class MidiMonitorLog final : public juce::TextEditor
{
public:
    MidiMonitorLog();

    // Appends the text at the end, wherever the caret is (a "\r\n" becomes "\n").
    void appendText (const juce::String& text);

    juce::String getText() const;
    int getTotalNumChars() const override;
    void clear();

    void visibilityChanged() override;

private:
    void layOutHeldText();

    // Text appended while hidden, not yet in the editor; it follows the editor's own text.
    juce::String heldText;
};
