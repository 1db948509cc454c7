#pragma once

// A user's mouse on a shown window. Every press, release, drag step and wheel notch goes to
// the window's peer in the peer's own coordinates, as the window system delivers it, so the
// framework's hit test chooses the component under the pointer and tells it and its mouse
// listeners. Points are found from a component's bounds on screen; a component below the
// fold of its viewport is scrolled into view first, as a user scrolls.
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace testing_support
{
class Pointer
{
public:
    using Point = juce::Point<float>;

    // Puts the window on the (virtual) screen unless it is there already.
    explicit Pointer (juce::Component& w) : window (w)
    {
        ownsPeer = ! window.isOnDesktop();
        showOnScreen (window);
        peer = window.getPeer();
    }

    // Puts a window on the (virtual) screen, where it stays. The real pointer goes to the
    // screen's far corner first, away from every test window: a window that opens (or
    // closes) over the real pointer makes the window system send it enter and leave events
    // with no button held, which arrive whenever the window system gets round to them and
    // would cut a drag short.
    static void showOnScreen (juce::Component& w)
    {
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));
        if (! w.isOnDesktop())
            w.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        w.setVisible (true);
        pumpMessages (50); // the window system's own events of the new window come first
    }

    ~Pointer()
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        if (ownsPeer)
            window.removeFromDesktop();
    }

    Pointer (const Pointer&) = delete;
    Pointer& operator= (const Pointer&) = delete;

    // Where the pointer lies over a point of the component (its own coordinates; its
    // centre when none is given). Fails the test when something else is hit there.
    Point at (juce::Component& c, std::optional<juce::Point<int>> where = {})
    {
        const auto local = where.value_or (c.getLocalBounds().getCentre());
        bringIntoView (c, local);
        const auto p = window.getLocalPoint (&c, local);
        auto* hit = window.getComponentAt (p);
        EXPECT_TRUE (hit == &c || c.isParentOf (hit))
            << "the pointer at " << c.getName() << (c.isShowing() ? "" : " (hidden)") << " hits "
            << (hit != nullptr ? hit->getName() : juce::String ("nothing"));
        return p.toFloat();
    }

    // A point of the component where the hit test picks the component itself, none of its
    // children or neighbours (its own coordinates).
    juce::Point<int> freePointOf (juce::Component& c) const
    {
        if (auto p = reachablePointOf (c))
            return *p;
        ADD_FAILURE() << "no free point on " << c.getName();
        return {};
    }

    // The same, or none where the user cannot reach the component: it is not showing, or
    // other components cover it everywhere. A point in sight of the enclosing viewport comes
    // first, so that pointing at it scrolls nothing.
    std::optional<juce::Point<int>> reachablePointOf (juce::Component& c) const
    {
        if (! c.isShowing())
            return {};
        auto* view = c.findParentComponentOfClass<juce::Viewport>();
        auto& root = view != nullptr && view->getViewedComponent() != nullptr ? *view->getViewedComponent() : window;
        const auto inSight = view != nullptr ? view->getViewArea().reduced (2) : root.getLocalBounds();
        for (bool mustBeInSight : { true, false })
            for (int y = 2; y < c.getHeight() - 1; y += 4)
                for (int x = 2; x < c.getWidth() - 1; x += 4)
                {
                    const auto p = root.getLocalPoint (&c, juce::Point<int> (x, y));
                    if ((inSight.contains (p) || ! mustBeInSight) && root.getComponentAt (p) == &c)
                        return juce::Point<int> { x, y };
                }
        return {};
    }

    // A point given in a component's coordinates, in the window's (no hit test: for the
    // moves of a drag, which may leave the component).
    Point of (juce::Component& c, Point local) const { return window.getLocalPoint (&c, local); }

    // The component the hit test picks at a point of the window.
    juce::Component* under (Point p) const { return window.getComponentAt (p.roundToInt()); }

    void moveTo (Point p) { send (p, {}); }
    // (Whatever the window system still has to deliver arrives first, not in the middle of a
    // drag. The left button unless another is named, for example the right one for a menu.)
    void press (Point p, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        settle();
        send (p, {});
        send (p, button);
    }
    void release (Point p) { send (p, {}); settle(); }
    void click (Point p, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        press (p, button);
        release (p);
    }
    void click (juce::Component& c) { click (at (c)); }

    // A click whose outcome is looked at the moment the button comes up: nothing that the
    // click posted (a timer's tick, a posted click, an asynchronous call) has been delivered
    // yet, so the test sees the first frame that the click brought.
    void clickWithoutWaiting (juce::Component& c)
    {
        const auto p = at (c);
        press (p);
        send (p, {});
    }

    // A press the user takes back: the button goes down on the point of the component (its
    // own coordinates) and, over a button, the pointer slides off it before it is let go, so
    // nothing is clicked.
    void pressWithoutClicking (juce::Component& c, juce::Point<int> local)
    {
        const auto p = at (c, local);
        press (p);
        const auto off = dynamic_cast<juce::Button*> (&c) != nullptr ? of (c, { -10.0f, (float) local.y }) : p;
        dragTo (off);
        release (off);
    }

    // Press at one point, move to the other in equal steps with the button held, let go.
    void drag (Point from, Point to, int steps = 4)
    {
        std::vector<Point> path { from };
        for (int i = 1; i <= steps; ++i)
            path.push_back (from + (to - from) * ((float) i / (float) steps));
        dragThrough (path);
    }

    // Press at the first point, move through the others with the button held, let go at the last.
    void dragThrough (const std::vector<Point>& path)
    {
        press (path.front());
        for (auto p : path)
            dragTo (p);
        release (path.back());
    }

    // With the button held since a press: one move.
    void dragTo (Point p)
    {
        send (p, juce::ModifierKeys::leftButtonModifier);
        settle();
    }

    // Wheel notches at a point: positive turns away from the user (up), negative towards;
    // the notches follow each other 40 ms apart, as a quick turn of the wheel.
    void wheel (Point p, int notches)
    {
        for (int i = 0; i < std::abs (notches); ++i)
            notch (p, (notches > 0 ? 1.0f : -1.0f) * 50.0f / 256.0f); // one notch, as X11 reports it
    }

    // One wheel event of the given vertical movement, 40 ms after the last.
    void notch (Point p, float deltaY)
    {
        moveTo (p);
        juce::MouseWheelDetails w {};
        w.deltaY = deltaY;
        time += 40;
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p, time, w);
        settle();
    }

    // The user waits (the wheel comes to rest).
    void pause (int milliseconds = 1000) { time += milliseconds; }

    static void settle() { pumpMessages (15); }

    juce::Component& window;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();

private:
    void send (Point p, juce::ModifierKeys buttons)
    {
        // The window system keeps the buttons it last reported, as it does for a real button:
        // while one is held, an enter or leave event of another window does not let it go.
        juce::ModifierKeys::currentModifiers =
            juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags (buttons.getRawFlags());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, buttons, 0.0f, 0.0f, ++time);
    }

    // Scrolls the enclosing viewport (if any) so that the point of the component is inside it.
    static void bringIntoView (juce::Component& c, juce::Point<int> local)
    {
        auto* view = c.findParentComponentOfClass<juce::Viewport>();
        if (view == nullptr || view->getViewedComponent() == nullptr)
            return;
        const auto p = view->getViewedComponent()->getLocalPoint (&c, local);
        auto pos = view->getViewPosition();
        if (p.x < pos.x + 2 || p.x > pos.x + view->getViewWidth() - 2)
            pos.x = p.x - view->getViewWidth() / 2;
        if (p.y < pos.y + 2 || p.y > pos.y + view->getViewHeight() - 2)
            pos.y = p.y - view->getViewHeight() / 2;
        view->setViewPosition (pos);
    }

    bool ownsPeer = false;
};
} // namespace testing_support
