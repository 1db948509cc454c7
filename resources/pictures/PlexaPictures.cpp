/*
 * Appends the pictures of two keyboard models to a catalogue list; each entry holds a picture
 * name, a width, a height and the painter that draws it. The two whole-device pictures share one
 * style whose accent is the model colour, and every other entry is a section glow in that same
 * colour. For the px49 sections the glows come in pairs of equal size: the 50 entry passes true to
 * sectionGlow and the 100 entry passes false. The px25 sections have only the false variant.
 */
#include "FamilyPictures.h"
#include "PictureNames.h"

using namespace Painting;

namespace PictureCatalogue
{
void addPlexaPictures (std::vector<Pictures::Entry>& e)
{
    // The accent is set on the style before either devicePainter call, so both device pictures get
    // it.
    DevicePainting::Style style;
    style.accent = Colours::plexaAccent;
    e.push_back ({ PictureNames::px49Keyboard, 1145, 191, devicePainter (PictureNames::px49Keyboard, style) });
    e.push_back ({ PictureNames::px25Keyboard, 494, 330, devicePainter (PictureNames::px25Keyboard, style) });
    e.push_back ({ PictureNames::px49KeyboardGlow50, 1521, 242, sectionGlow (PictureNames::px49KeyboardGlow50, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49KeyboardGlow100, 1521, 242, sectionGlow (PictureNames::px49KeyboardGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px49KnobsGlow50, 71, 125, sectionGlow (PictureNames::px49KnobsGlow50, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49KnobsGlow100, 71, 125, sectionGlow (PictureNames::px49KnobsGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px49TouchPadGlow50, 116, 114, sectionGlow (PictureNames::px49TouchPadGlow50, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49TouchPadGlow100, 116, 114, sectionGlow (PictureNames::px49TouchPadGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px49TransportGlow50, 69, 111, sectionGlow (PictureNames::px49TransportGlow50, Colours::plexaAccent, true) });
    e.push_back ({ PictureNames::px49TransportGlow100, 69, 111, sectionGlow (PictureNames::px49TransportGlow100, Colours::plexaAccent, false) });
    // The px25 glows start here; two of them, transport and arp, share the size 74 x 36.
    e.push_back ({ PictureNames::px25KeyboardGlow100, 482, 152, sectionGlow (PictureNames::px25KeyboardGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25KnobsGlow100, 186, 66, sectionGlow (PictureNames::px25KnobsGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25TouchGlow100, 77, 110, sectionGlow (PictureNames::px25TouchGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25TransportGlow100, 74, 36, sectionGlow (PictureNames::px25TransportGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25PadsGlow100, 186, 98, sectionGlow (PictureNames::px25PadsGlow100, Colours::plexaAccent, false) });
    e.push_back ({ PictureNames::px25ArpGlow100, 74, 36, sectionGlow (PictureNames::px25ArpGlow100, Colours::plexaAccent, false) });
}
} // namespace PictureCatalogue
