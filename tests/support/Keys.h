#pragma once

// A user's keyboard on a shown window: keys go to the window that has the window
// system's focus, which hands them to its focused component, as the window system
// delivers them.
#include "support/SystemPointer.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace testing_support
{
// The window has the window system's keyboard focus, as the window a user types in has
// it. Test programs beside this one on the same display open windows and take the
// focus; here the window gets it back, and JUCE gives it to the component that had it
// in the window, or to the window's first one.
inline bool focusWindow (juce::Component& window)
{
    auto* peer = window.getPeer();
    return peer != nullptr && pumpUntil ([&]
                                         {
                                             if (! peer->isFocused())
                                                 peer->grabFocus();
                                             return window.hasKeyboardFocus (true);
                                         },
                                         3000);
}

// The window system's focus on the window, with the focus events it brings handled. A
// window that gets the focus hands JUCE's focus to the component that wants it, and
// would take it from a field clicked before those events are handled. JUCE handles the
// window system's events when new ones arrive, and an event read along with an answer to
// a question JUCE asked waits for the next. So the pointer goes onto the window and off
// again, to the screen's far corner (where Pointer keeps it), until JUCE has seen it
// leave: then every event that came before is handled. False when the window does not
// get the focus.
inline bool giveWindowFocus (juce::Component& window)
{
    auto* peer = window.getPeer();
    auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (peer == nullptr || display == nullptr)
        return false;
    if (! pumpUntil ([peer]
                     {
                         if (! peer->isFocused())
                             peer->grabFocus();
                         return peer->isFocused();
                     },
                     3000))
        return false;

    // A point where the pointer is over something of the window's.
    std::optional<juce::Point<int>> onWindow;
    for (int y = 2; y < window.getHeight() && ! onWindow; y += 8)
        for (int x = 2; x < window.getWidth() && ! onWindow; x += 8)
            if (window.getComponentAt (x, y) != nullptr)
                onWindow = window.localPointToGlobal (juce::Point<int> (x, y));
    if (! onWindow)
        return false;

    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    auto overWindow = [&]
    {
        auto* under = mouse.getComponentUnderMouse();
        return under == &window || window.isParentOf (under);
    };
    const auto farCorner = display->totalArea.getBottomRight() - juce::Point<int> (1, 1);
    for (int attempt = 0; attempt < 50; ++attempt)
        if (moveSystemPointer (onWindow->x, onWindow->y) && pumpUntil (overWindow, 100)
            && moveSystemPointer (farCorner.x, farCorner.y) && pumpUntil ([&] { return ! overWindow(); }, 100))
            return true;
    return false;
}

// Keys as the window system delivers them: to the focused window, which hands them to
// its focused component. They come one after the other, with no window event between
// them (the focus coming back to a dialog selects its name, which the next key would
// replace).
inline void pressKeys (juce::Component& window, const juce::Array<juce::KeyPress>& keys)
{
    ASSERT_TRUE (focusWindow (window)) << "the window does not get the keyboard focus";
    for (auto& key : keys)
        window.getPeer()->handleKeyPress (key);
    pumpMessages (10);
}

// The keys that type the text.
inline juce::Array<juce::KeyPress> keysOf (const juce::String& text)
{
    juce::Array<juce::KeyPress> keys;
    for (auto ch : text)
        keys.add (juce::KeyPress ((int) ch, {}, ch));
    return keys;
}

inline void typeText (juce::Component& window, const juce::String& text)
{
    pressKeys (window, keysOf (text));
}
} // namespace testing_support
