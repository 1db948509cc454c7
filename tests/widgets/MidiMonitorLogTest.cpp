#include "widgets/MidiMonitorLog.h"

#include <gtest/gtest.h>

// Hidden, the monitor holds its lines as plain text; its text, length and clearing
// still cover them, and showing it lays them out in the editor in their order.
TEST (MidiMonitorLog, HiddenHoldsTheTextShownLaysItOut)
{
    MidiMonitorLog log;
    ASSERT_FALSE (log.isVisible());
    EXPECT_TRUE (log.isReadOnly());
    EXPECT_TRUE (log.isMultiLine());

    log.appendText ("00:00:00.010 -f0 7e 7f 06 01 f7(KS6)\n");
    log.appendText ("a\r\nb\n");
    const juce::String expected ("00:00:00.010 -f0 7e 7f 06 01 f7(KS6)\na\nb\n");
    EXPECT_EQ (log.getText(), expected);
    EXPECT_EQ (log.getTotalNumChars(), expected.length());
    EXPECT_EQ (log.juce::TextEditor::getTotalNumChars(), 0) << "nothing laid out while hidden";

    log.setVisible (true);
    EXPECT_EQ (log.juce::TextEditor::getText(), expected);
    EXPECT_EQ (log.getText(), expected);

    // Visible: lines go into the editor at its end, wherever the caret is.
    log.moveCaretToTop (false);
    log.appendText ("c\n");
    EXPECT_EQ (log.juce::TextEditor::getText(), expected + "c\n");

    // Hidden again: what is laid out stays, new lines follow it.
    log.setVisible (false);
    log.appendText ("d\n");
    EXPECT_EQ (log.getText(), expected + "c\nd\n");
    EXPECT_EQ (log.getTotalNumChars(), expected.length() + 4);

    log.clear();
    EXPECT_EQ (log.getText(), "");
    EXPECT_EQ (log.getTotalNumChars(), 0);
    log.setVisible (true);
    EXPECT_EQ (log.juce::TextEditor::getText(), "");
}
