#pragma once

// A user at the main window with the Lumo Series page: the window is on the (virtual)
// screen, and every click arrives through the window system's road, so JUCE finds the
// component under the mouse and tells it and its listeners as it does for a person; key
// presses go to the widget being typed in. Components below the fold are scrolled into
// view first, as a user scrolls.
#include "app/MainComponent.h"
#include "pages/lumo/LumoSeries_MainControl.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

struct LumoUser
{
    explicit LumoUser (MainComponent& m) : mc (m)
    {
        mc.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        mc.setVisible (true);
        peer = mc.getPeer();
    }

    ~LumoUser()
    {
        mc.removeFromDesktop();
    }

    static bool canRun() { return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty(); }

    LumoSeries_MainControl& page() { return *mc.lumoSeriesPage; }

    static void settle() { testing_support::pumpMessages (40); }

    // Scrolls the page's view so that the component lies inside it.
    void bringIntoView (juce::Component& c)
    {
        auto& view = mc.pedalViewLumoSeries;
        auto* viewed = view.getViewedComponent();
        if (viewed == nullptr || ! viewed->isParentOf (&c))
            return;
        const auto r = viewed->getLocalArea (&c, c.getLocalBounds());
        auto pos = view.getViewPosition();
        if (r.getRight() > pos.x + view.getViewWidth())
            pos.x = r.getRight() - view.getViewWidth();
        if (r.getX() < pos.x)
            pos.x = r.getX();
        if (r.getBottom() > pos.y + view.getViewHeight())
            pos.y = r.getBottom() - view.getViewHeight();
        if (r.getY() < pos.y)
            pos.y = r.getY();
        view.setViewPosition (pos);
    }

    // Where a click on the component lands, in the window; fails the test when another
    // component lies on top of it there.
    juce::Point<float> pointOn (juce::Component& c)
    {
        bringIntoView (c);
        const auto at = mc.getLocalPoint (&c, c.getLocalBounds().getCentre());
        auto* hit = mc.getComponentAt (at);
        EXPECT_TRUE (hit == &c || c.isParentOf (hit)) << "something covers " << c.getName()
                                                      << (hit != nullptr ? " : " + hit->getName() : juce::String());
        return at.toFloat();
    }

    // A point of a component where none of its children lies.
    juce::Point<int> emptyPointOf (juce::Component& c)
    {
        for (int y = 2; y < c.getHeight(); y += 7)
            for (int x = 2; x < c.getWidth(); x += 7)
                if (c.getComponentAt (x, y) == &c)
                    return { x, y };
        ADD_FAILURE() << "no free point on " << c.getName();
        return {};
    }

    // A left click at a point of a component.
    void clickAt (juce::Component& c, juce::Point<int> point)
    {
        bringIntoView (c);
        if (&c == mc.pedalViewLumoSeries.getViewedComponent())
            mc.pedalViewLumoSeries.setViewPosition (juce::jmax (0, point.x - 10), juce::jmax (0, point.y - 10));
        const auto at = mc.getLocalPoint (&c, point);
        EXPECT_EQ (mc.getComponentAt (at), &c);
        press (at.toFloat());
    }

    // A left click: the mouse arrives, presses and lets go.
    void click (juce::Component& c)
    {
        press (pointOn (c));
    }

    void press (juce::Point<float> at)
    {
        using Source = juce::MouseInputSource::InputSourceType;
        peer->handleMouseEvent (Source::mouse, at, {}, 0.0f, 0.0f, ++time);
        peer->handleMouseEvent (Source::mouse, at, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, ++time);
        peer->handleMouseEvent (Source::mouse, at, {}, 0.0f, 0.0f, ++time);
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
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};
