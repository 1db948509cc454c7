#pragma once

// A user's keyboard on a shown window: keys go to the window that has the window
// system's focus, which hands them to its focused component, as the window system
// delivers them.
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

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
