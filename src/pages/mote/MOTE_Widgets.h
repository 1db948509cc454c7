#pragma once

#include "widgets/LookAndFeels.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The shared widgets the MOTE page uses: the knob looks, the value-label look, the
// velocity-curve button look and the on/off switch. Until the shared widgets
// library provides them, the page draws with these local versions of the same look.
namespace MoteWidgets
{
inline const juce::Colour redOrange { 0xffee5712 };
inline const juce::Colour orange { 0xffde7200 };

// A rotary knob drawn as a dashed ring: accent up to the value, grey beyond it,
// with a mark at the value.
class DashedKnobLook : public juce::LookAndFeel_V4
{
public:
    explicit DashedKnobLook (float dashLength, float gapLength) : dash (dashLength), gap (gapLength) {}

    bool redOrangeAccent = false;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override
    {
        auto bounds = juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height).reduced (4.0f);
        auto radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f;
        auto centre = bounds.getCentre();
        auto lineW = juce::jmax (2.0f, radius * 0.09f);
        auto arcRadius = radius - lineW;
        auto angle = startAngle + position * (endAngle - startAngle);
        auto accent = redOrangeAccent ? redOrange : orange;

        auto strokeArc = [&] (float from, float to, juce::Colour colour)
        {
            if (to <= from)
                return;
            juce::Path arc;
            arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, from, to, true);
            juce::Path dashed;
            const float pattern[] = { dash, gap };
            juce::PathStrokeType (lineW, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
                .createDashedStroke (dashed, arc, pattern, 2);
            g.setColour (colour);
            g.fillPath (dashed);
        };
        strokeArc (startAngle, angle, accent);
        strokeArc (angle, endAngle, juce::Colour (0xff3a3a3a));

        auto mark = juce::Point<float> (centre.x + arcRadius * std::sin (angle), centre.y - arcRadius * std::cos (angle));
        g.setColour (accent.brighter (0.2f));
        g.fillEllipse (juce::Rectangle<float> (lineW * 2.2f, lineW * 2.2f).withCentre (mark));
    }

private:
    float dash, gap;
};

class ChannelSliderLook : public DashedKnobLook
{
public:
    ChannelSliderLook() : DashedKnobLook (3.0f, 2.0f) {}
};

class NumberSliderLook : public DashedKnobLook
{
public:
    NumberSliderLook() : DashedKnobLook (1.5f, 1.5f) {}
};

class OrderSliderLook : public DashedKnobLook
{
public:
    OrderSliderLook() : DashedKnobLook (6.0f, 3.0f) {}
};

// A value label: a box inset by a pixel in the label's background colour, its
// text, and a 1-pixel outline.
class ScaleSliderLook : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics& g, juce::Label& label) override
    {
        auto area = label.getLocalBounds().reduced (1);
        g.setColour (label.findColour (juce::Label::backgroundColourId));
        g.fillRect (area);
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        if (! label.isBeingEdited())
        {
            g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
            g.setFont (getLabelFont (label));
            auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
            g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                              juce::jmax (1, (int) ((float) textArea.getHeight() / g.getCurrentFont().getHeight())),
                              label.getMinimumHorizontalScale());
        }
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
        g.drawRect (area, 1);
    }
};

// The velocity-curve button: filled in the accent, square where its edges connect,
// white text.
class LumoSliderLook : public juce::LookAndFeel_V4
{
public:
    bool redOrangeAccent = false;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool down) override
    {
        auto area = button.getLocalBounds().toFloat().reduced (0.5f);
        auto fill = redOrangeAccent ? redOrange : juce::Colour (0xffde6200);
        if (down)
            fill = fill.darker (0.2f);
        g.setColour (fill);
        const bool connected = button.isConnectedOnLeft() || button.isConnectedOnRight()
                               || button.isConnectedOnTop() || button.isConnectedOnBottom();
        if (connected)
            g.fillRect (area);
        else
            g.fillRoundedRectangle (area, 6.0f);
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    }
};

// A horizontal on/off switch: rounded track, round knob in the accent colour, at
// the left while off and at the right while on. A click flips it.
class Switch : public juce::Button
{
public:
    Switch (const juce::String& styleKey, bool invertedFlag, bool verticalFlag)
        : juce::Button ("SwitchButton"), inverted (invertedFlag), vertical (verticalFlag)
    {
        accent = styleKey == "ORG" ? orange
                 : (styleKey == "ORVX" || styleKey == "HALDOR") ? juce::Colour (0xffff7300)
                 : styleKey == "GBQ" ? redOrange
                                     : juce::Colour (0xff00eaff);
        setClickingTogglesState (true);
    }

    void paintButton (juce::Graphics& g, bool over, bool) override
    {
        auto area = getLocalBounds().toFloat();
        auto h = juce::jmin (area.getHeight() * 0.5f, area.getWidth() * 0.45f);
        auto track = area.withSizeKeepingCentre (juce::jmin (area.getWidth(), h * 2.1f), h);
        const bool on = getToggleState() != inverted;
        g.setColour (juce::Colour (0xff292929));
        g.fillRoundedRectangle (track, h * 0.5f);
        g.setColour (juce::Colour (over ? 0xff4a4a4a : 0xff3a3a3a));
        g.drawRoundedRectangle (track.reduced (0.5f), h * 0.5f, 1.0f);
        auto knob = juce::Rectangle<float> (h - 4.0f, h - 4.0f)
                        .withCentre ({ on ? track.getRight() - h * 0.5f : track.getX() + h * 0.5f, track.getCentreY() });
        g.setColour (accent);
        g.fillEllipse (knob);
    }

private:
    juce::Colour accent;
    bool inverted, vertical;
};
} // namespace MoteWidgets
