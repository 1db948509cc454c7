#include "InSight.h"

namespace InSight
{
bool shownInWindow (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
    {
        if (! p->isVisible())
            return false;
        if (p->isOnDesktop())
            return true;
    }
    return false;
}

namespace
{
// Some part of it lies inside each of its parents (a page scrolled in its
// viewport shows only part of its pictures).
bool inSightOfItsWindow (const juce::Component& c)
{
    auto area = c.getLocalBounds();
    for (auto* p = &c; p->getParentComponent() != nullptr; p = p->getParentComponent())
    {
        area = (area + p->getPosition()).getIntersection (p->getParentComponent()->getLocalBounds());
        if (area.isEmpty())
            return false;
    }
    return ! area.isEmpty();
}
} // namespace

bool inSightInItsWindow (const juce::Component& c)
{
    return shownInWindow (c) && inSightOfItsWindow (c);
}

float pixelsPerUnit (const juce::Component& c)
{
    // JUCE's approximate scale of a component is the scale of its transforms and of its
    // window's desktop scale, divided by the global scale. The window's peer paints at
    // the global scale times its own platform scale: the scale of the display it is on
    // divided by the global scale (on X, GNOME's window scale). The approximate scale
    // alone left both out, and pictures drawn ahead by it came out at 1x on a desktop
    // scaled either way; the paint then drew each of them again at the screen's scale.
    auto scale = juce::Component::getApproximateScaleFactorForComponent (&c)
                 * juce::Desktop::getInstance().getGlobalScaleFactor();
    if (auto* peer = c.getPeer())
        scale *= (float) peer->getPlatformScaleFactor();
    return scale;
}
} // namespace InSight
