#pragma once

#include "resources/Pictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Building blocks of the pages laid out as framed sections of value rows (Orvex,
// Haldor): a row is a knob, its value label, its caption and "+"/"-" buttons.
// Every part is added to the page, made visible and reports its mouse events to
// the page, which finds the section of a press by the part's name.
namespace SectionPageParts
{
inline const juce::Colour captionGrey { 0xff858585 };
inline const juce::Colour accent { 0xffff7300 };

// A centred grey caption on a transparent ground; the text as given.
void addCaption (juce::Component& page, juce::Label& label, const juce::String& name, const juce::String& text);

// A caption (addCaption) whose text is translated (an empty text stays empty).
void makeCaptionLabel (juce::Component& page, juce::Label& label, const juce::String& text, const juce::String& name);

// A row's knob: rotary, no text box, reporting to the listener, with the range in
// whole steps and the value 1 (limited to the range) set without a notification.
juce::Slider& addRowKnob (juce::Component& page, juce::OwnedArray<juce::Slider>& sliders,
                          juce::Slider::Listener& listener, double minimum, double maximum, const juce::String& name,
                          juce::LookAndFeel& look);

// A value text: centred, in the colour on black, drawn with the look; the text as given.
void addValueText (juce::Component& page, juce::Label& label, const juce::String& name, const juce::String& text,
                   juce::Colour colour, juce::LookAndFeel& look);

// A row's value label: a value text (addValueText) in the accent, reporting to the listener.
juce::Label& addValueLabel (juce::Component& page, juce::OwnedArray<juce::Label>& labels,
                            juce::Label::Listener& listener, juce::LookAndFeel& look, const juce::String& name,
                            const juce::String& text);

// A row's caption: grey on a transparent ground; the text as given.
juce::Label& addRowCaption (juce::Component& page, juce::OwnedArray<juce::Label>& labels, const juce::String& name,
                            const juce::String& text);

// A row's "+" or "-" button with its picture.
PictureButton& addStepButton (juce::Component& page, juce::OwnedArray<PictureButton>& buttons,
                              juce::Button::Listener& listener, const char* pictureName, const juce::String& name);

// A switch or other button of a section.
void addSwitch (juce::Component& page, juce::Button& button, juce::Button::Listener& listener, const juce::String& name);

// A framed panel picture of a section.
void addFrame (juce::Component& page, PictureComponent& frame, const char* pictureName, const juce::String& name);

// Takes the row looks off the knobs and value labels, before the looks go.
void releaseRowLooks (const juce::OwnedArray<juce::Slider>& sliders, const juce::OwnedArray<juce::Label>& valueLabels);
} // namespace SectionPageParts
