#pragma once

#include "pages/PageFontLookAndFeel.h"
#include "widgets/LookAndFeels.h"

// The skins the editor pages draw with, one of each kind and accent, made once with
// the main component and lent to every page it builds. A skin holds nothing of a
// page's own, and making one sets a few hundred colours: a page that made its own
// dozen skins spent a tenth of its plug-in on them. Pages set colour ids on their
// controls, never on these skins.
struct PageSkins
{
    PageSkins();

    PageFontLookAndFeel font;

    ChannelSliderLookAndFeel channel, channelRedOrange;
    NumberSliderLookAndFeel number, numberRedOrange;
    LumoSliderLookAndFeel lumo, lumoRedOrange;
    OrderSliderLookAndFeel order, orderRedOrange;
    RangeSliderLookAndFeel range, rangeRedOrange;
    ScaleSliderLookAndFeel scale;
    PadSliderLookAndFeel pad;
    RateSliderLookAndFeel rate;
    ModSliderLookAndFeel mod;
    NoteSliderLookAndFeel note;
    OVSliderLookAndFeel ov;
    ORVXSliderLookAndFeel orvx;
    SliderLookAndFeel dial;

    ComboboxLookAndFeel combobox, comboboxGreyHighlight, comboboxRedOrange;
    TextbuttonLookAndFeel textButton, textButtonEditor;

    JUCE_DECLARE_NON_COPYABLE (PageSkins)
};
