#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One turn of the mouse wheel over a page whose wheel both scrolls the page and changes
// values. A turn that began by scrolling goes on scrolling until the wheel rests, whatever
// the scroll brings under the pointer: a value label that slides under a still-turning
// wheel is never changed by it, and one notch never both scrolls and changes a value.
// The notches' own times, as the window system stamps them, tell when the wheel rested.
class WheelGesture
{
public:
    // Notches closer together than this belong to one turn of the wheel.
    static constexpr juce::int64 restMilliseconds = 300;

    // Called once for every notch that reaches the page from one of its children; true when
    // the notch scrolls: it lies over a part that scrolls the page, or it goes on a turn
    // that began by scrolling.
    bool scrolls (const juce::MouseEvent& notch, bool overScrollingPart)
    {
        const auto time = notch.eventTime.toMilliseconds();
        const auto sinceLast = time - lastNotch;
        const bool turnGoesOn = scrolling && sinceLast >= 0 && sinceLast < restMilliseconds;
        scrolling = overScrollingPart || turnGoesOn;
        lastNotch = time;
        return scrolling;
    }

private:
    bool scrolling = false;
    juce::int64 lastNotch = 0;
};
