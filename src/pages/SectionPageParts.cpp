/*
 * Adds the parts of a section page's value rows to the page. Each helper makes its part a visible
 * child, names it, sets its colours and listener, and sends its mouse events to the page. The
 * owned arrays get one entry per call, in call order. A caller that adds each kind once per row
 * therefore keeps index i of knobs, value labels, captions and buttons on the same row. Looks
 * given to knobs and value labels are only referred to, so releaseRowLooks has to run before those
 * looks are destroyed.
 */
#include "SectionPageParts.h"

#include "widgets/ComponentColours.h"
#include "widgets/RotaryKnob.h"
#include "widgets/ToldAtOnce.h"

namespace SectionPageParts
{
void addCaption (juce::Component& page, juce::Label& label, const juce::String& name, const juce::String& text)
{
    page.addAndMakeVisible (label);
    jux::tellTextAtOnce (label);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    jux::setColours (label, { { juce::Label::outlineColourId, juce::Colours::transparentBlack },
                              { juce::Label::backgroundColourId, juce::Colours::transparentBlack },
                              { juce::Label::textColourId, captionGrey } });
    label.setName (name);
    label.addMouseListener (&page, false);
}

void makeCaptionLabel (juce::Component& page, juce::Label& label, const juce::String& text, const juce::String& name)
{
    // An empty text is kept empty instead of being passed to translate.
    addCaption (page, label, name, text.isEmpty() ? juce::String() : juce::translate (text));
}

juce::Slider& addRowKnob (juce::Component& page, juce::OwnedArray<juce::Slider>& sliders,
                          juce::Slider::Listener& listener, double minimum, double maximum, const juce::String& name,
                          juce::LookAndFeel& look)
{
    auto* s = sliders.add (new RotaryKnob());
    page.addAndMakeVisible (s);
    jux::tellValueAtOnce (*s);
    s->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    s->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s->addListener (&listener);
    // An interval of 1.0 keeps the knob on whole numbers, which the page reads back through int
    // casts.
    s->setRange (minimum, maximum, 1.0);
    // The start value is 1 clamped into the range. A knob of 0..127 starts at 1, one of 5..20 at
    // 5, and one of -1..0 at 0. No listener runs for it.
    s->setValue (juce::jlimit (minimum, maximum, 1.0), juce::dontSendNotification);
    s->setName (name);
    s->addMouseListener (&page, false);
    // The knob only points at the look. It must drop it (releaseRowLooks) before the look is
    // destroyed.
    s->setLookAndFeel (&look);
    return *s;
}

void addValueText (juce::Component& page, juce::Label& label, const juce::String& name, const juce::String& text,
                   juce::Colour colour, juce::LookAndFeel& look)
{
    page.addAndMakeVisible (label);
    jux::tellTextAtOnce (label);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    jux::setColours (label, { { juce::Label::outlineColourId, juce::Colours::black },
                              { juce::Label::backgroundColourId, juce::Colours::black },
                              { juce::Label::textColourId, colour } });
    label.setLookAndFeel (&look);
    label.addMouseListener (&page, false);
    label.setName (name);
    label.setText (text, juce::dontSendNotification);
}

juce::Label& addValueLabel (juce::Component& page, juce::OwnedArray<juce::Label>& labels,
                            juce::Label::Listener& listener, juce::LookAndFeel& look, const juce::String& name,
                            const juce::String& text)
{
    auto* l = labels.add (new juce::Label());
    // Every row's value label takes the one accent colour; only the colour of a plain value text
    // can be chosen.
    addValueText (page, *l, name, text, accent, look);
    l->addListener (&listener);
    return *l;
}

juce::Label& addRowCaption (juce::Component& page, juce::OwnedArray<juce::Label>& labels, const juce::String& name,
                            const juce::String& text)
{
    auto* l = labels.add (new juce::Label());
    addCaption (page, *l, name, text);
    return *l;
}

PictureButton& addStepButton (juce::Component& page, juce::OwnedArray<PictureButton>& buttons,
                              juce::Button::Listener& listener, const char* pictureName, const juce::String& name)
{
    // The picture is chosen by name when the button is made. The owned array deletes the button
    // together with its other entries.
    auto* b = buttons.add (new PictureButton (pictureName));
    page.addAndMakeVisible (b);
    b->addListener (&listener);
    b->setName (name);
    b->addMouseListener (&page, false);
    return *b;
}

void addSwitch (juce::Component& page, juce::Button& button, juce::Button::Listener& listener, const juce::String& name)
{
    page.addAndMakeVisible (button);
    button.addListener (&listener);
    button.setName (name);
    button.addMouseListener (&page, false);
}

void addFrame (juce::Component& page, PictureComponent& frame, const char* pictureName, const juce::String& name)
{
    frame.setPicture (pictureName);
    page.addAndMakeVisible (frame);
    frame.setName (name);
    frame.addMouseListener (&page, false);
}

void releaseRowLooks (const juce::OwnedArray<juce::Slider>& sliders, const juce::OwnedArray<juce::Label>& valueLabels)
{
    // Setting nullptr makes each knob and value label fall back to its parent's look. After that
    // no part still points at a row look.
    for (auto* s : sliders)
        s->setLookAndFeel (nullptr);
    for (auto* l : valueLabels)
        l->setLookAndFeel (nullptr);
}
} // namespace SectionPageParts
