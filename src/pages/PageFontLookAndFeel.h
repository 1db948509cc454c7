#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/PageComboBox.h"

// The font look of an editor page: every text takes the program's one embedded
// typeface. A page gives it to itself, so its own children draw with it; the
// program's default look-and-feel is left alone.
class PageFontLookAndFeel : public juce::LookAndFeel_V4, public jux::BuildsPlainComboLabel
{
public:
    // Tells the knobs how to find whether only black lies under them (BlackBeneath).
    PageFontLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // JUCE's label, drawn the same, without framing it in a colour that is wholly
    // transparent: a page paints a few hundred labels in its first frame, and most
    // have no outline.
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // A plain label drawn by this look that shows nothing at all: no text, no background,
    // no outline (a page's mouse catchers).
    static bool drawsNothing (const juce::Label&);
};
