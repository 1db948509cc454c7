#include "Pictures.h"
#include "pictures/Catalogue.h"

#include <map>

namespace
{
const std::map<juce::String, Pictures::Entry>& table()
{
    static const auto entries = []
    {
        std::map<juce::String, Pictures::Entry> m;
        for (auto& e : PictureCatalogue::all())
        {
            jassert (m.count (e.name) == 0);
            m.emplace (e.name, e);
        }
        return m;
    }();
    return entries;
}

// Drawn pictures live until JUCE shuts down, like every other JUCE resource.
struct ImageCache final : public juce::DeletedAtShutdown
{
    ~ImageCache() override { clearSingletonInstance(); }
    std::map<juce::String, juce::Image> images;
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ImageCache)
};
JUCE_IMPLEMENT_SINGLETON (ImageCache)

std::map<juce::String, juce::Image>& cache()
{
    return ImageCache::getInstance()->images;
}
} // namespace

namespace Pictures
{
bool contains (const juce::String& name)
{
    return table().count (name) != 0;
}

juce::StringArray allNames()
{
    juce::StringArray names;
    for (auto& [name, e] : table())
        names.add (name);
    return names;
}

juce::Rectangle<int> nominalBounds (const juce::String& name)
{
    auto it = table().find (name);
    if (it == table().end())
        return {};
    return { it->second.width, it->second.height };
}

juce::Image get (const juce::String& name)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto cached = cache().find (name);
    if (cached != cache().end())
        return cached->second;

    auto it = table().find (name);
    if (it == table().end())
        return {};

    auto& e = it->second;
    auto scale = juce::jmin (1.0, (double) maxDrawnSide / juce::jmax (e.width, e.height));
    auto w = juce::jmax (1, juce::roundToInt (e.width * scale));
    auto h = juce::jmax (1, juce::roundToInt (e.height * scale));
    juce::Image image (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (image);
        e.paint (g, { 0.0f, 0.0f, (float) w, (float) h });
    }
    cache().emplace (name, image);
    return image;
}

void draw (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area)
{
    auto it = table().find (name);
    if (it != table().end())
        it->second.paint (g, area);
}

void clearCache()
{
    cache().clear();
}
} // namespace Pictures
