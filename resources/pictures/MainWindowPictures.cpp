/*
 * Builds the painters for the main window's device pictures and section glows, and collects every
 * family's catalogue entries into one list. devicePainter looks its section up by name each time
 * it paints. sectionGlow hands DevicePainting::paintGlow to glowPainter. For hover, glowPainter
 * draws the glow inside a transparency layer at 0.55 opacity. addMainWindowPictures appends the
 * families to the caller's vector in the order of its calls.
 */
#include "FamilyPictures.h"

namespace PictureCatalogue
{
Pictures::Painter glowPainter (std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)> shape,
                               juce::Colour accent, bool hover)
{
    // A hover glow is the selected glow at a bit over half its opacity.
    return [shape = std::move (shape), accent, hover] (juce::Graphics& g, juce::Rectangle<float> area)
    {
        // The layer fades the whole shape as one, so parts of the glow that overlap are not
        // blended twice on top of each other.
        if (hover)
            g.beginTransparencyLayer (0.55f);
        shape (g, area, accent);
        if (hover)
            g.endTransparencyLayer();
    };
}

// The picture name is captured as a raw pointer, so the text it points to must live as long as the
// returned painter.
Pictures::Painter devicePainter (const char* picture, DevicePainting::Style style, DevicePainting::Decor decor)
{
    return [picture, style, decor] (juce::Graphics& g, juce::Rectangle<float> area)
    {
        // A name with no matching section paints nothing, and leaves an empty picture rather than
        // failing.
        if (auto* d = DeviceSections::findByPicture (picture))
            DevicePainting::paintDevice (g, area, *d, style, decor);
    };
}

Pictures::Painter sectionGlow (const char* picture, juce::Colour accent, bool hover)
{
    return glowPainter ([picture] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour c)
                        { DevicePainting::paintGlow (g, a, picture, c); },
                        accent, hover);
}

// Entries land in the vector in the order of these calls, family after family.
void addMainWindowPictures (std::vector<Pictures::Entry>& e)
{
    addChromePictures (e);
    addPlexaPictures (e);
    addMotePictures (e);
    addKsrPictures (e);
    addOrvexPictures (e);
    addHaldorPictures (e);
}
} // namespace PictureCatalogue
