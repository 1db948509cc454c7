#include "FamilyPictures.h"

namespace PictureCatalogue
{
Pictures::Painter glowPainter (std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)> shape,
                               juce::Colour accent, bool hover)
{
    // A hover glow is the selected glow at a bit over half its opacity.
    return [shape = std::move (shape), accent, hover] (juce::Graphics& g, juce::Rectangle<float> area)
    {
        if (hover)
            g.beginTransparencyLayer (0.55f);
        shape (g, area, accent);
        if (hover)
            g.endTransparencyLayer();
    };
}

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
