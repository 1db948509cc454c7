/*
 * Appends the KSR family's pictures to the catalogue vector e, in the order they are pushed. Four
 * keyboard pictures come first, each painted by devicePainter from its own name with one shared
 * Style whose accent is Colours::ksrAccent. Then follow nine pairs of glow pictures from
 * sectionGlow, all in the same accent. Each pair shares one width and height and differs only in
 * its name, Glow50 or Glow100, and in sectionGlow's last argument: true for the 50 and false for
 * the 100. Every entry carries its name, its integer width and height, and the painter that draws
 * it.
 */
#include "FamilyPictures.h"
#include "PictureNames.h"

using namespace Painting;

namespace PictureCatalogue
{
void addKsrPictures (std::vector<Pictures::Entry>& e)
{
    // One style, with only its accent set here, serves all four keyboard painters.
    DevicePainting::Style style;
    style.accent = Colours::ksrAccent;
    e.push_back ({ PictureNames::ks4Keyboard, 2985, 725, devicePainter (PictureNames::ks4Keyboard, style) });
    e.push_back ({ PictureNames::ks6Keyboard, 3224, 648, devicePainter (PictureNames::ks6Keyboard, style) });
    e.push_back ({ PictureNames::ks8Keyboard, 3236, 468, devicePainter (PictureNames::ks8Keyboard, style) });
    e.push_back ({ PictureNames::ks8hKeyboard, 3358, 623, devicePainter (PictureNames::ks8hKeyboard, style) });
    // The first five glow pairs cover the X knob, the knobs, the transport, the wheels and the
    // pedal. The last four cover the keyboards in the same ks4, ks6, ks8, ks8h order as the
    // keyboard pictures.
    e.push_back ({ PictureNames::ksrXKnobGlow50, 60, 61, sectionGlow (PictureNames::ksrXKnobGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrXKnobGlow100, 60, 61, sectionGlow (PictureNames::ksrXKnobGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrKnobsGlow50, 137, 38, sectionGlow (PictureNames::ksrKnobsGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrKnobsGlow100, 137, 38, sectionGlow (PictureNames::ksrKnobsGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrTransportGlow50, 244, 54, sectionGlow (PictureNames::ksrTransportGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrTransportGlow100, 244, 54, sectionGlow (PictureNames::ksrTransportGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrWheelsGlow50, 104, 143, sectionGlow (PictureNames::ksrWheelsGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrWheelsGlow100, 104, 143, sectionGlow (PictureNames::ksrWheelsGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ksrPedalGlow50, 61, 21, sectionGlow (PictureNames::ksrPedalGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ksrPedalGlow100, 61, 21, sectionGlow (PictureNames::ksrPedalGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks4KeyboardGlow50, 1115, 214, sectionGlow (PictureNames::ks4KeyboardGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks4KeyboardGlow100, 1115, 214, sectionGlow (PictureNames::ks4KeyboardGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks6KeyboardGlow50, 1182, 190, sectionGlow (PictureNames::ks6KeyboardGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks6KeyboardGlow100, 1182, 190, sectionGlow (PictureNames::ks6KeyboardGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks8KeyboardGlow50, 1254, 136, sectionGlow (PictureNames::ks8KeyboardGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks8KeyboardGlow100, 1254, 136, sectionGlow (PictureNames::ks8KeyboardGlow100, Colours::ksrAccent, false) });
    e.push_back ({ PictureNames::ks8hKeyboardGlow50, 1530, 168, sectionGlow (PictureNames::ks8hKeyboardGlow50, Colours::ksrAccent, true) });
    e.push_back ({ PictureNames::ks8hKeyboardGlow100, 1530, 168, sectionGlow (PictureNames::ks8hKeyboardGlow100, Colours::ksrAccent, false) });
}
} // namespace PictureCatalogue
