/*
 * Append text while the editor is hidden and it waits in heldText. When the editor becomes
 * visible, or on the next append while visible, the waiting text is inserted at the end ahead of
 * anything newer, so the order of appends is kept either way.
 */
#include "MidiMonitorLog.h"

MidiMonitorLog::MidiMonitorLog()
{
    setMultiLine (true, true);
    setReturnKeyStartsNewLine (true);
    setReadOnly (true);
    setScrollbarsShown (true);
    setCaretVisible (false);
    setPopupMenuEnabled (true);
}

void MidiMonitorLog::appendText (const juce::String& text)
{
    const auto newText = text.replace ("\r\n", "\n");
    if (newText.isEmpty())
        return;
    if (! isVisible())
    {
        heldText += newText;
        return;
    }
    // Held text goes in first so that it stays before the new text.
    layOutHeldText();
    moveCaretToEnd();
    insertTextAtCaret (newText);
}

juce::String MidiMonitorLog::getText() const
{
    return juce::TextEditor::getText() + heldText;
}

int MidiMonitorLog::getTotalNumChars() const
{
    return juce::TextEditor::getTotalNumChars() + heldText.length();
}

void MidiMonitorLog::clear()
{
    heldText = {};
    juce::TextEditor::clear();
}

void MidiMonitorLog::visibilityChanged()
{
    juce::TextEditor::visibilityChanged();
    if (isVisible())
        layOutHeldText();
}

void MidiMonitorLog::layOutHeldText()
{
    if (heldText.isEmpty())
        return;
    // heldText is emptied before the insert so that getText and getTotalNumChars never count this
    // text twice.
    const auto text = std::exchange (heldText, {});
    moveCaretToEnd();
    insertTextAtCaret (text);
}
