/*
 * Registers the MOTE and MOTE+ keyboard pictures and the glow of each of their sections, all in
 * the MOTE accent. The keyboards are painted from their device sections through devicePainter. The
 * glows are named ...Glow50 and ...Glow100. The 50 names pass hover = true, which draws them at
 * 0.55 opacity; the 100 names draw at full strength. Each picture's name is also the key used to
 * find its section or glow shape at paint time.
 */
#include "FamilyPictures.h"
#include "PictureNames.h"

using namespace Painting;


namespace PictureCatalogue
{
void addMotePictures (std::vector<Pictures::Entry>& e)
{
    // The style is otherwise default-constructed, and only the accent is set. Each devicePainter
    // captures its own copy.
    DevicePainting::Style style;
    style.accent = Colours::moteAccent;
    e.push_back ({ PictureNames::moteKeyboard, 3232, 1029, devicePainter (PictureNames::moteKeyboard, style) });
    e.push_back ({ PictureNames::motePlusKeyboard, 3132, 998, devicePainter (PictureNames::motePlusKeyboard, style) });
    // The "Glow50" pictures pass true, so glowPainter draws them in a 0.55-opacity layer, not at
    // exactly half.
    e.push_back ({ PictureNames::moteKeyboardGlow50, 3103, 707, sectionGlow (PictureNames::moteKeyboardGlow50, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::moteKeyboardGlow100, 3103, 707, sectionGlow (PictureNames::moteKeyboardGlow100, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::moteJoystickGlow50, 293, 293, sectionGlow (PictureNames::moteJoystickGlow50, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::moteJoystickGlow100, 293, 293, sectionGlow (PictureNames::moteJoystickGlow100, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::moteTransportGlow50, 576, 273, sectionGlow (PictureNames::moteTransportGlow50, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::moteTransportGlow100, 576, 273, sectionGlow (PictureNames::moteTransportGlow100, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::motePlusPadsGlow50, 996, 380, sectionGlow (PictureNames::motePlusPadsGlow50, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::motePlusPadsGlow100, 996, 380, sectionGlow (PictureNames::motePlusPadsGlow100, Colours::moteAccent, false) });
    e.push_back ({ PictureNames::motePlusKnobsGlow50, 785, 244, sectionGlow (PictureNames::motePlusKnobsGlow50, Colours::moteAccent, true) });
    e.push_back ({ PictureNames::motePlusKnobsGlow100, 785, 244, sectionGlow (PictureNames::motePlusKnobsGlow100, Colours::moteAccent, false) });
}
} // namespace PictureCatalogue
