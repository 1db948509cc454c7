#include "Pictures.h"
#include "pictures/Catalogue.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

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

using SizedKey = std::tuple<juce::String, int, int>;

// Drawn pictures, shared by every component that shows one at the same pixel
// size, and the holders that keep them (message thread only).
struct ImageCache final : public juce::DeletedAtShutdown
{
    ~ImageCache() override { clearSingletonInstance(); }
    std::map<juce::String, juce::Image> nominal;
    std::map<SizedKey, juce::Image> sized;
    std::vector<Pictures::Holder*> holders;
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ImageCache)
};
JUCE_IMPLEMENT_SINGLETON (ImageCache)

ImageCache& cache()
{
    return *ImageCache::getInstance();
}

juce::Image drawPicture (const Pictures::Entry& e, int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    e.paint (g, { 0.0f, 0.0f, (float) w, (float) h });
    return image;
}

// Drops a holder's drawing, and the shared one too when nobody else holds it.
void letGo (juce::Image& image)
{
    if (! image.isValid())
        return;
    auto& sized = cache().sized;
    for (auto it = sized.begin(); it != sized.end(); ++it)
        if (it->second.getPixelData() == image.getPixelData())
        {
            // The cache, this holder, and nobody else.
            if (it->second.getReferenceCount() <= 2)
                sized.erase (it);
            break;
        }
    image = {};
}

juce::Point<int> pixelSize (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return { juce::roundToInt (area.getWidth() * scale), juce::roundToInt (area.getHeight() * scale) };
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

juce::Image drawnAt (const juce::String& name, int pixelWidth, int pixelHeight)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return {};

    auto& sized = cache().sized;
    const SizedKey key { name, pixelWidth, pixelHeight };
    auto cached = sized.find (key);
    if (cached != sized.end())
        return cached->second;

    auto it = table().find (name);
    if (it == table().end())
        return {};
    auto image = drawPicture (it->second, pixelWidth, pixelHeight);
    sized.emplace (key, image);
    return image;
}

void paint (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area, float opacity)
{
    const auto size = pixelSize (g, area);
    auto image = drawnAt (name, size.x, size.y);
    if (! image.isValid())
        return;
    g.setOpacity (opacity);
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}

void releaseHidden()
{
    JUCE_ASSERT_MESSAGE_THREAD
    for (auto* holder : cache().holders)
        if (! holder->getOwner().isShowing())
            holder->release();

    auto& sized = cache().sized;
    for (auto it = sized.begin(); it != sized.end();)
        it = it->second.getReferenceCount() <= 1 ? sized.erase (it) : std::next (it);
}

int drawnCount()
{
    return (int) (cache().sized.size() + cache().nominal.size());
}

size_t drawnBytes()
{
    size_t bytes = 0;
    auto add = [&bytes] (const juce::Image& image) { bytes += (size_t) image.getWidth() * (size_t) image.getHeight() * 4; };
    for (auto& [key, image] : cache().sized)
        add (image);
    for (auto& [key, image] : cache().nominal)
        add (image);
    return bytes;
}

std::vector<Drawn> drawnPictures()
{
    std::vector<Drawn> drawn;
    for (auto& [key, image] : cache().sized)
        drawn.push_back ({ std::get<0> (key), image.getWidth(), image.getHeight() });
    for (auto& [name, image] : cache().nominal)
        drawn.push_back ({ name, image.getWidth(), image.getHeight() });
    return drawn;
}

juce::Image get (const juce::String& name)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& nominal = cache().nominal;
    auto cached = nominal.find (name);
    if (cached != nominal.end())
        return cached->second;

    auto it = table().find (name);
    if (it == table().end())
        return {};

    auto& e = it->second;
    auto scale = juce::jmin (1.0, (double) maxDrawnSide / juce::jmax (e.width, e.height));
    auto w = juce::jmax (1, juce::roundToInt (e.width * scale));
    auto h = juce::jmax (1, juce::roundToInt (e.height * scale));
    auto image = drawPicture (e, w, h);
    nominal.emplace (name, image);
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
    for (auto* holder : cache().holders)
        holder->release();
    cache().nominal.clear();
    cache().sized.clear();
}

//==============================================================================
Holder::Holder (juce::Component& o) : owner (o)
{
    cache().holders.push_back (this);
}

Holder::~Holder()
{
    stopTimer();
    // A component that outlives JUCE's shutdown finds the cache gone.
    if (auto* c = ImageCache::getInstanceWithoutCreating())
    {
        letGo (image);
        c->holders.erase (std::remove (c->holders.begin(), c->holders.end(), this), c->holders.end());
    }
}

void Holder::setName (const juce::String& newName)
{
    if (newName == name)
        return;
    release();
    name = newName;
    owner.repaint();
}

void Holder::release()
{
    stopTimer();
    redrawNow = false;
    letGo (image);
}

juce::Image Holder::imageFor (juce::Graphics& g, juce::Rectangle<float> area)
{
    if (name.isEmpty())
        return {};
    const auto want = pixelSize (g, area);
    if (want.x <= 0 || want.y <= 0)
        return {};
    if (image.isValid() && image.getWidth() == want.x && image.getHeight() == want.y)
        return image;

    if (image.isValid() && ! redrawNow)
    {
        // The size is changing: show the old drawing until it stops.
        if (pendingSize != want || ! isTimerRunning())
        {
            pendingSize = want;
            startTimer (resizeSettleMs);
        }
        return image;
    }

    stopTimer();
    redrawNow = false;
    auto fresh = drawnAt (name, want.x, want.y);
    letGo (image);
    image = fresh;
    return image;
}

void Holder::paint (juce::Graphics& g, juce::Rectangle<float> area, float opacity)
{
    auto drawn = imageFor (g, area);
    if (! drawn.isValid())
        return;
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (drawn, area, juce::RectanglePlacement::stretchToFit);
}

void Holder::timerCallback()
{
    stopTimer();
    redrawNow = true;
    owner.repaint();
}
} // namespace Pictures

//==============================================================================
PictureComponent::PictureComponent() = default;

PictureComponent::PictureComponent (const juce::String& pictureName)
{
    setPicture (pictureName);
}

void PictureComponent::setPicture (const juce::String& pictureName)
{
    holder.setName (pictureName);
}

void PictureComponent::paint (juce::Graphics& g)
{
    if (holder.getName().isEmpty())
        juce::ImageComponent::paint (g);
    else
        holder.paint (g, getLocalBounds().toFloat());
}

//==============================================================================
PictureButton::PictureButton() = default;

PictureButton::PictureButton (const juce::String& pictureName)
{
    setPicture (pictureName);
}

void PictureButton::setPicture (const juce::String& pictureName)
{
    holder.setName (pictureName);
}

juce::Rectangle<int> PictureButton::pictureArea() const
{
    auto nominal = Pictures::nominalBounds (holder.getName());
    if (nominal.isEmpty() || getWidth() <= 0 || getHeight() <= 0)
        return {};
    // As ImageButton keeps an image's proportions.
    const float imageRatio = (float) nominal.getHeight() / (float) nominal.getWidth();
    const float boundsRatio = (float) getHeight() / (float) getWidth();
    int w = getWidth(), h = getHeight();
    if (imageRatio > boundsRatio)
        w = juce::roundToInt ((float) h / imageRatio);
    else
        h = juce::roundToInt ((float) w * imageRatio);
    return { (getWidth() - w) / 2, (getHeight() - h) / 2, w, h };
}

void PictureButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (holder.getName().isEmpty())
    {
        juce::ImageButton::paintButton (g, highlighted, down);
        return;
    }
    if (! isEnabled())
        highlighted = down = false;

    auto area = pictureArea();
    auto image = holder.imageFor (g, area.toFloat());
    if (! image.isValid())
        return;
    const bool useDown = down || getToggleState();
    getLookAndFeel().drawImageButton (g, &image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                      useDown ? downOverlay : juce::Colours::transparentBlack,
                                      useDown ? downOpacity : (highlighted ? overOpacity : normalOpacity), *this);
}
