/*
 * Appends the Haldor family's pictures to the catalogue vector e, in the order they are pushed.
 * Two keyboard pictures are painted by devicePainter with a Style whose accent is set to
 * Colours::orvexAccent. Six glow pictures come from sectionGlow in the same colour. Each entry
 * pairs a PictureNames name with an integer width and height and the painter that draws it.
 */
#include "FamilyPictures.h"
#include "PictureNames.h"

using namespace Painting;

namespace PictureCatalogue
{
void addHaldorPictures (std::vector<Pictures::Entry>& e)
{
    DevicePainting::Style style;
    style.accent = Colours::orvexAccent;
    e.push_back ({ PictureNames::haldor6Keyboard, 3292, 676, devicePainter (PictureNames::haldor6Keyboard, style) });
    e.push_back ({ PictureNames::haldor8Keyboard, 3343, 490, devicePainter (PictureNames::haldor8Keyboard, style) });
    // Every glow here passes false as sectionGlow's last argument.
    e.push_back ({ PictureNames::haldor6KeyboardGlow100, 5878, 984, sectionGlow (PictureNames::haldor6KeyboardGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldor8KeyboardGlow100, 6184, 722, sectionGlow (PictureNames::haldor8KeyboardGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorKnobGlow100, 472, 466, sectionGlow (PictureNames::haldorKnobGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorButtonGlow100, 232, 178, sectionGlow (PictureNames::haldorButtonGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorPadGlow100, 322, 322, sectionGlow (PictureNames::haldorPadGlow100, Colours::orvexAccent, false) });
    e.push_back ({ PictureNames::haldorTouchSliderGlow100, 310, 672, sectionGlow (PictureNames::haldorTouchSliderGlow100, Colours::orvexAccent, false) });
}
} // namespace PictureCatalogue
