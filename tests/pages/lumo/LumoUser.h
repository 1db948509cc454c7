#pragma once

// A user at the main window with the Lumo Series page: the window is on the (virtual)
// screen, and every click arrives through the window system's road (the shared pointer),
// so JUCE finds the component under the mouse and tells it and its listeners as it does
// for a person; key presses go to the widget being typed in. Components below the fold
// are scrolled into view first, as a user scrolls.
#include "app/MainComponent.h"
#include "pages/lumo/LumoSeries_MainControl.h"
#include "support/Pointer.h"

#include <gtest/gtest.h>

struct LumoUser
{
    explicit LumoUser (MainComponent& m) : mc (m), pointer (m) {}

    LumoSeries_MainControl& page() { return *mc.lumoSeriesPage; }

    static void settle() { testing_support::pumpMessages (40); }

    // Scrolls the page's view so that the component lies inside it.
    void bringIntoView (juce::Component& c) { pointer.at (c); }

    // A point of a component where none of its children lies.
    juce::Point<int> emptyPointOf (juce::Component& c) { return pointer.freePointOf (c); }

    // A left click at a point of a component.
    void clickAt (juce::Component& c, juce::Point<int> point)
    {
        pointer.click (pointer.at (c, point));
        settle();
    }

    // A left click: the mouse arrives, presses and lets go.
    void click (juce::Component& c)
    {
        pointer.click (c);
        settle();
    }

    // A click on a control's overlay label on the shown picture.
    void clickControl (const char* name)
    {
        auto& p = page();
        auto picture = p.channelStripPicture.isVisible() ? LumoHotSpots::Picture::channelStrip
                                                          : LumoHotSpots::Picture::fullSurface;
        auto* label = p.findOverlayLabel (picture, name);
        ASSERT_NE (label, nullptr) << name;
        click (*label);
        ASSERT_EQ (p.selectedControlTitle.getText(), name);
    }

    // Key presses go to the widget the user works in, as the window passes them on to the
    // component with the keyboard focus. (They are handed to the widget itself: other test
    // programs' windows on the same X server may take the window system's focus meanwhile.)
    void press (juce::Component& target, const juce::KeyPress& key)
    {
        target.keyPressed (key);
        settle();
    }

    // Typing into a number editor: a click into it, select all, then each character.
    void type (juce::TextEditor& editor, const juce::String& text)
    {
        click (editor);
        editor.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        for (auto ch : text)
            editor.keyPressed (juce::KeyPress ((int) ch, {}, ch));
        settle();
    }

    // Picking an item of a combo box with the keyboard (the arrow keys move the selection
    // one item at a time, as the framework's combo box does for a user).
    void pick (juce::ComboBox& combo, const juce::String& itemText)
    {
        bringIntoView (combo);
        ASSERT_TRUE (combo.isShowing()) << combo.getName();
        int target = -1;
        for (int i = 0; i < combo.getNumItems(); ++i)
            if (combo.getItemText (i) == itemText)
                target = i;
        ASSERT_GE (target, 0) << combo.getName() << " has no " << itemText;
        for (int guard = 0; combo.getSelectedItemIndex() != target && guard < 40; ++guard)
        {
            const bool down = combo.getSelectedItemIndex() < target;
            combo.keyPressed (down ? juce::KeyPress (juce::KeyPress::downKey) : juce::KeyPress (juce::KeyPress::upKey));
        }
        settle();
        ASSERT_EQ (combo.getText(), itemText);
    }

    MainComponent& mc;
    testing_support::Pointer pointer;
};
