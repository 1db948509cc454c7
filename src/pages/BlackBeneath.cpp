/*
 * Records in each component's properties what it paints, and walks from a component up through its
 * parents to find where pixels that may not be black lie beneath it. The mark functions set the
 * property. notBlackUnder reads it on each ancestor to decide whether to stop with the gathered
 * areas, keep climbing, or give up and return the whole area.
 */
#include "BlackBeneath.h"

#include "PageFontLookAndFeel.h"
#include "resources/Pictures.h"

namespace BlackBeneath
{
namespace
{
const juce::Identifier& paintsKey()
{
    static const juce::Identifier key ("blackBeneathPaints");
    return key;
}

enum Paints
{
    unknown = 0,
    nothing = 1,
    black = 2
};

Paints paintsOf (const juce::Component& c)
{
    // A component that was never marked reads as unknown, which notBlackUnder treats as possibly
    // painting anywhere.
    return (Paints) (int) c.getProperties().getWithDefault (paintsKey(), (int) unknown);
}
} // namespace

void markPaintsNothing (juce::Component& c)
{
    c.getProperties().set (paintsKey(), (int) nothing);
}

void markFillsBlack (juce::Component& c)
{
    c.getProperties().set (paintsKey(), (int) black);
}

juce::RectangleList<int> notBlackUnder (const juce::Component& c, juce::Rectangle<int> within)
{
    within = within.getIntersection (c.getLocalBounds());
    juce::RectangleList<int> under;
    const juce::Component* above = &c;
    for (auto* parent = c.getParentComponent(); parent != nullptr; above = parent, parent = parent->getParentComponent())
    {
        if (above->isTransformed())
            return within;
        // The siblings painted before `above`, each where it may put pixels.
        const auto origin = c.getLocalPoint (parent, juce::Point<int>());
        for (auto* sibling : parent->getChildren())
        {
            // getChildren is in paint order, so stopping at above keeps only the siblings painted
            // beneath it.
            if (sibling == above)
                break;
            if (! sibling->isVisible() || sibling->getAlpha() <= 0.0f)
                continue;
            if (sibling->isTransformed() || sibling->isPaintingUnclipped())
                return within;
            const auto offset = origin + sibling->getPosition();
            if (! within.intersects (sibling->getLocalBounds() + offset))
                continue;
            if (auto* label = dynamic_cast<const juce::Label*> (sibling); label != nullptr && PageFontLookAndFeel::drawsNothing (*label))
                continue;
            const auto* picture = dynamic_cast<const PictureComponent*> (sibling);
            auto area = picture != nullptr ? picture->paintedArea() : juce::RectangleList<int> (sibling->getLocalBounds());
            area.offsetAll (offset);
            area.clipTo (within);
            for (auto r : area)
                under.add (r);   // without overlaps: each pixel is darkened once
        }
        const auto paints = paintsOf (*parent);
        // An ancestor that fills black ends the walk: nothing beneath it can show through, so the
        // areas collected so far are the whole answer.
        if (paints == black)
            return under;
        if (paints != nothing)
            return within;
    }
    return within;
}
} // namespace BlackBeneath
