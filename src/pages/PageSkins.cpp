#include "PageSkins.h"

PageSkins::PageSkins()
{
    // The MOTE family's red-orange accent.
    channelRedOrange.redOrangeAccent = true;
    numberRedOrange.redOrangeAccent = true;
    lumoRedOrange.redOrangeAccent = true;
    orderRedOrange.redOrangeAccent = true;
    rangeRedOrange.redOrangeAccent = true;
    comboboxRedOrange.redOrangeAccent = 1; // the Orvex scene list

    // The Lumo page's lists and editors.
    comboboxGreyHighlight.greyHighlight = 1;
    textButtonEditor.editorStyle = 1;
}
