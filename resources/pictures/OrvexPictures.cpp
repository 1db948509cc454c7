/*
 * Registers the Orvex keyboard pictures for four device variants, painted from their device
 * sections with the Orvex accent. It also registers the glows of the keyboard, knob, button,
 * fader, pad, pedal, X band and wheel sections. Each glow here passes hover = false, so none is
 * drawn in a 0.55-opacity layer. There are only full-strength ...Glow100 pictures. Each entry's
 * name also selects, at paint time, the section or glow shape it draws.
 */
#include "FamilyPictures.h"
#include "PictureNames.h"

using namespace Painting;

namespace PictureCatalogue
{
void addOrvexPictures (std::vector<Pictures::Entry>& e)
{
    DevicePainting::Style style;
    // Only the accent departs from the default style. Each devicePainter captures its own copy.
    style.accent = Colours::orvexAccent;
    e.push_back ({ PictureNames::orvex4Keyboard, 3612, 990, devicePainter (PictureNames::orvex4Keyboard, style) });
    e.push_back ({ PictureNames::orvex6Keyboard, 3438, 786, devicePainter (PictureNames::orvex6Keyboard, style) });
    e.push_back ({ PictureNames::orvex8Keyboard, 3590, 588, devicePainter (PictureNames::orvex8Keyboard, style) });
    e.push_back ({ PictureNames::orvex8hKeyboard, 3490, 715, devicePainter (PictureNames::orvex8hKeyboard, style) });
    // The glow pictures are sized on their own, with no tie to the keyboard sizes above. For
    // example, the 4-variant glow is 6044 x 1158 while its keyboard is 3612 x 990.
    e.push_back ({ PictureNames::orvex4KeyboardGlow100, 6044, 1158, sectionGlow (PictureNames::orvex4KeyboardGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvex6KeyboardGlow100, 6158, 958, sectionGlow (PictureNames::orvex6KeyboardGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvex8KeyboardGlow100, 6368, 686, sectionGlow (PictureNames::orvex8KeyboardGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexXKnobGlow100, 516, 510, sectionGlow (PictureNames::orvexXKnobGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexKnobGlow100, 388, 414, sectionGlow (PictureNames::orvexKnobGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexButtonGlow100, 278, 214, sectionGlow (PictureNames::orvexButtonGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexFadersGlow100, 5688, 1400, sectionGlow (PictureNames::orvexFadersGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvex8FadersGlow100, 4310, 1140, sectionGlow (PictureNames::orvex8FadersGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexPadGlow100, 368, 366, sectionGlow (PictureNames::orvexPadGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexPedalGlow100, 242, 190, sectionGlow (PictureNames::orvexPedalGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexMiddlePedalGlow100, 202, 198, sectionGlow (PictureNames::orvexMiddlePedalGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexXBandGlow100, 602, 278, sectionGlow (PictureNames::orvexXBandGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::orvexWheelGlow100, 310, 644, sectionGlow (PictureNames::orvexWheelGlow100, Colours::orvexAccent, false) });
}
} // namespace PictureCatalogue
