#include "KeptShapes.h"

#include "DrawnAhead.h"

#include <algorithm>
#include <memory>

namespace KeptShapes
{
bool Shape::operator== (const Shape& o) const
{
    return kind == o.kind && area == o.area && corner == o.corner && thickness == o.thickness && fill == o.fill
           && outline == o.outline && width == o.width && height == o.height;
}

void fillDirectly (juce::Graphics& g, const Shape& s)
{
    if (s.fill.isTransparent())
        return;
    g.setColour (s.fill);
    if (s.kind == Shape::ellipse)
        g.fillEllipse (s.area);
    else
        g.fillRoundedRectangle (s.area, s.corner);
}

void outlineDirectly (juce::Graphics& g, const Shape& s)
{
    if (s.outline.isTransparent())
        return;
    g.setColour (s.outline);
    if (s.kind == Shape::ellipse)
        g.drawEllipse (s.area, s.thickness);
    else
        g.drawRoundedRectangle (s.area, s.corner, s.thickness);
}

namespace
{
struct Kept
{
    juce::Image picture;   // empty when the shape shows no pixel
    size_t bytes = 0;
};

std::shared_ptr<const Kept> keep (const Shape& s)
{
    auto k = std::make_shared<Kept>();
    if (s.width <= 0 || s.height <= 0 || (s.fill.isTransparent() && s.outline.isTransparent()))
        return k;
    k->picture = juce::Image (juce::Image::ARGB, s.width, s.height, true, juce::SoftwareImageType());
    juce::Graphics g (k->picture);
    fillDirectly (g, s);
    outlineDirectly (g, s);
    k->bytes = (size_t) s.width * (size_t) s.height * 4;
    return k;
}

struct Store final : public juce::DeletedAtShutdown
{
    ~Store() override
    {
        // Shapes handed to the picture threads are kept into this store.
        DrawnAhead::finish();
        clearSingletonInstance();
    }

    juce::CriticalSection lock;
    std::vector<std::pair<Shape, std::shared_ptr<const Kept>>> kept;

    std::shared_ptr<const Kept> find (const Shape& s)
    {
        const juce::ScopedLock sl (lock);
        for (auto& [shape, k] : kept)
            if (shape == s)
                return k;
        return {};
    }

    std::shared_ptr<const Kept> add (const Shape& s, std::shared_ptr<const Kept> k)
    {
        const juce::ScopedLock sl (lock);
        for (auto& [shape, already] : kept)
            if (shape == s)
                return already;
        kept.emplace_back (s, k);
        return k;
    }

    JUCE_DECLARE_SINGLETON (Store, false)
};
JUCE_IMPLEMENT_SINGLETON (Store)

bool oneToOne (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
}
} // namespace

void draw (juce::Graphics& g, const Shape& s)
{
    if (! oneToOne (g))
    {
        fillDirectly (g, s);
        outlineDirectly (g, s);
        return;
    }
    auto& store = *Store::getInstance();
    auto k = store.find (s);
    if (k == nullptr)
    {
        // It may be among the paintings a model switch handed to the picture threads.
        DrawnAhead::finish();
        k = store.find (s);
    }
    if (k == nullptr)
        k = store.add (s, keep (s));

    if (k->picture.isValid())
        g.drawImageAt (k->picture, 0, 0);
}

std::vector<std::function<void()>> keepOnly (const std::vector<Shape>& shown)
{
    JUCE_ASSERT_MESSAGE_THREAD
    DrawnAhead::finish();
    auto& store = *Store::getInstance();
    std::vector<Shape> wanted;
    {
        const juce::ScopedLock sl (store.lock);
        auto isShown = [&shown] (const Shape& s) { return std::find (shown.begin(), shown.end(), s) != shown.end(); };
        store.kept.erase (std::remove_if (store.kept.begin(), store.kept.end(),
                                          [&isShown] (auto& entry) { return ! isShown (entry.first); }),
                          store.kept.end());
        for (auto& s : shown)
            if (std::find (wanted.begin(), wanted.end(), s) == wanted.end()
                && std::none_of (store.kept.begin(), store.kept.end(), [&s] (auto& entry) { return entry.first == s; }))
                wanted.push_back (s);
    }
    std::vector<std::function<void()>> jobs;
    for (auto& s : wanted)
        jobs.push_back ([s] { Store::getInstance()->add (s, keep (s)); });
    return jobs;
}

size_t keptCount()
{
    auto& store = *Store::getInstance();
    const juce::ScopedLock sl (store.lock);
    return store.kept.size();
}

size_t keptBytes()
{
    auto& store = *Store::getInstance();
    const juce::ScopedLock sl (store.lock);
    size_t bytes = 0;
    for (auto& [shape, k] : store.kept)
        bytes += k->bytes;
    return bytes;
}
} // namespace KeptShapes
