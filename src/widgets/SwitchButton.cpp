#include "SwitchButton.h"

#include <vector>

namespace jux
{
namespace
{
// The track's faint outline as Graphics::drawRoundedRectangle strokes it, stroked once
// for each size and pixel scale and kept: a page shows several switches alike, and
// stroking costs far more than filling the stroke. A few sizes are kept (message thread).
juce::Path trackOutline (juce::Rectangle<float> track, float corner, float scale)
{
    struct Kept
    {
        juce::Rectangle<float> track;
        float corner, scale;
        juce::Path outline;
    };
    static std::vector<Kept> kept;
    constexpr size_t keptMost = 8;

    for (auto& k : kept)
        if (k.track == track && k.corner == corner && k.scale == scale)
            return k.outline;
    juce::Path edge;
    edge.addRoundedRectangle (track, corner);
    Kept made { track, corner, scale, {} };
    juce::PathStrokeType (2.0f).createStrokedPath (made.outline, edge, {}, scale);
    if (kept.size() >= keptMost)
        kept.erase (kept.begin());
    kept.push_back (made);
    return made.outline;
}
} // namespace

juce::Colour SwitchButton::accentForStyleKey (const juce::String& styleKey)
{
    if (styleKey == "ORG")
        return juce::Colour (0xFFDE7200);
    if (styleKey == "ORVX" || styleKey == "HALDOR")
        return juce::Colour (0xFFFF7300);
    if (styleKey == "GBQ")
        return juce::Colour (0xFFEE5712);
    return juce::Colour (0xFF00EAFF);
}

SwitchButton::SwitchButton (const juce::String& styleKey, bool inverted, bool vertical)
    : juce::Button ("SwitchButton"), isInverted (inverted), isVertical (vertical)
{
    const auto accent = accentForStyleKey (styleKey);

    // Registered once in the default look-and-feel; an id already there is kept.
    auto& defaults = juce::LookAndFeel::getDefaultLookAndFeel();
    if (! defaults.isColourSpecified (knobColourId))
        defaults.setColour (knobColourId, accent);
    if (! defaults.isColourSpecified (trackOutlineColourId))
        defaults.setColour (trackOutlineColourId, juce::Colour (0xFF292929));
    if (! defaults.isColourSpecified (trackColourId))
        defaults.setColour (trackColourId, juce::Colour (0xFF292929));

    setClickingTogglesState (true);

    addAndMakeVisible (circle);
    circle.setInterceptsMouseClicks (false, false);
    circle.setWantsKeyboardFocus (false);
    circle.setColour (knobColourId, accent);
}

SwitchButton::~SwitchButton()
{
    animator.cancelAllAnimations (false);
}

bool SwitchButton::getSwitchState() const
{
    return isInverted ? ! getToggleState() : getToggleState();
}

juce::Rectangle<int> SwitchButton::knobTarget() const
{
    const float tw = (float) juce::jmax (getWidth() - 8, 0);
    const float th = (float) juce::jmax (getHeight() - 8, 0);
    const bool atFarEnd = getSwitchState();

    if (! isVertical)
    {
        const int d = juce::roundToInt (juce::jmax (th - 10.0f, 0.0f));
        return { atFarEnd ? juce::roundToInt (tw - th + 10.5f) : 8, 9, d, d };
    }

    const int d = juce::roundToInt (juce::jmax (tw - 10.0f, 0.0f));
    return { 9, atFarEnd ? juce::roundToInt (th - tw + 7.5f) : 10, d, d };
}

void SwitchButton::paintButton (juce::Graphics& g, bool, bool)
{
    const float tw = (float) juce::jmax (getWidth() - 8, 0);
    const float th = (float) juce::jmax (getHeight() - 8, 0);
    const juce::Rectangle<float> track (4.0f, 4.0f, tw, th);
    const float corner = 0.5f * (isVertical ? tw : th);

    g.setColour (juce::Colour (0x1A000000));
    g.fillPath (trackOutline (track, corner, g.getInternalContext().getPhysicalPixelScaleFactor()));
    g.setColour (juce::Colour (0xFF292929));
    g.fillRoundedRectangle (track, corner);

    const auto target = knobTarget();
    if (animator.getComponentDestination (&circle) == target)
        return;
    // The knob slides when the switch's state moved it since it was last placed; drawn
    // for the first time, or at a new size, it is simply drawn at its place.
    const bool atFarEnd = getSwitchState();
    if (knobPlaced && knobAtFarEnd != atFarEnd)
        animator.animateComponent (&circle, target, 1.0f, moveDurationMs, false, 0.5, 0.5);
    else
    {
        animator.cancelAnimation (&circle, false);
        circle.setBounds (target);
    }
    knobPlaced = true;
    knobAtFarEnd = atFarEnd;
}

void SwitchButton::SwitchCircle::paint (juce::Graphics& g)
{
    g.setColour (findColour (knobColourId));
    g.fillEllipse (getLocalBounds().toFloat());
}
} // namespace jux
