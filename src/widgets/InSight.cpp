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
} // namespace InSight
