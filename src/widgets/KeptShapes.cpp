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
// A shape's picture and how a paint puts it on the window: copying a pixel costs
// JUCE several times filling one, so the rectangle in the middle where every pixel is
// the shape's own opaque colour is filled, and only the parts around it are copied
// (each trimmed to where it has pixels). Filling an opaque colour leaves the pixels
// that copying it would.
struct Kept
{
    juce::Image picture;   // empty when the shape shows no pixel
    juce::Rectangle<int> core;
    std::vector<std::pair<juce::Point<int>, juce::Image>> parts;   // where, and what
    size_t bytes = 0;
};

// The largest rectangle about the picture's middle whose pixels are all `solid`.
juce::Rectangle<int> solidCore (const juce::Image::BitmapData& data, juce::uint32 solid)
{
    const int w = data.width, h = data.height, cx = w / 2, cy = h / 2;
    auto pixel = [&data] (int x, int y) { return reinterpret_cast<const juce::uint32*> (data.getLinePointer (y))[x]; };
    juce::Rectangle<int> best;
    int left = 0, right = w;
    for (int k = 0; cy - k >= 0 && cy + k < h; ++k)
    {
        for (int y : { cy - k, cy + k })
        {
            if (pixel (cx, y) != solid)
                return best;
            int l = cx, r = cx + 1;
            while (l > left && pixel (l - 1, y) == solid)
                --l;
            while (r < right && pixel (r, y) == solid)
                ++r;
            left = l;
            right = r;
        }
        const juce::Rectangle<int> here (left, cy - k, right - left, 2 * k + 1);
        if (here.getWidth() * here.getHeight() > best.getWidth() * best.getHeight())
            best = here;
    }
    return best;
}

// Where a part of the picture has pixels.
juce::Rectangle<int> usedIn (const juce::Image::BitmapData& data, juce::Rectangle<int> area)
{
    int left = area.getRight(), right = area.getX(), top = area.getBottom(), bottom = area.getY();
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* row = reinterpret_cast<const juce::uint32*> (data.getLinePointer (y));
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (row[x] != 0)
            {
                left = std::min (left, x);
                right = std::max (right, x + 1);
                top = std::min (top, y);
                bottom = std::max (bottom, y + 1);
            }
    }
    return right > left ? juce::Rectangle<int> (left, top, right - left, bottom - top) : juce::Rectangle<int>();
}

void planCopy (Kept& k, juce::Colour fill)
{
    const juce::Image::BitmapData data (k.picture, juce::Image::BitmapData::readOnly);
    const auto whole = k.picture.getBounds();
    if (fill.isOpaque())
        k.core = solidCore (data, fill.getPixelARGB().getNativeARGB());
    // A small core saves less than the copies around it cost.
    if (k.core.getWidth() * k.core.getHeight() * 4 < whole.getWidth() * whole.getHeight())
        k.core = {};
    const auto c = k.core;
    const juce::Rectangle<int> around[] = { whole.withBottom (c.getY()), whole.withTop (c.getBottom()),
                                            { 0, c.getY(), c.getX(), c.getHeight() },
                                            c.withLeft (c.getRight()).withRight (whole.getRight()) };
    for (auto area : c.isEmpty() ? std::vector<juce::Rectangle<int>> { whole }
                                 : std::vector<juce::Rectangle<int>> (std::begin (around), std::end (around)))
        if (const auto used = usedIn (data, area); ! used.isEmpty())
            k.parts.emplace_back (used.getPosition(), k.picture.getClippedImage (used));
}

std::shared_ptr<const Kept> keep (const Shape& s)
{
    auto k = std::make_shared<Kept>();
    if (s.width <= 0 || s.height <= 0 || (s.fill.isTransparent() && s.outline.isTransparent()))
        return k;
    k->picture = juce::Image (juce::Image::ARGB, s.width, s.height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (k->picture);
        fillDirectly (g, s);
        outlineDirectly (g, s);
    }
    planCopy (*k, s.fill);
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

    // A label drawn at every size a window drag passes through would keep a picture for
    // each: the pictures used longest ago go first beyond these bounds, which a page's
    // shapes shown at once fit in well, even on a large screen.
    static constexpr size_t keptMost = 32;
    static constexpr size_t keptMostBytes = 2u << 20;

    struct Entry
    {
        Shape shape;
        std::shared_ptr<const Kept> kept;
        juce::uint64 used;   // when it was last drawn or kept, on `clock`
    };

    juce::CriticalSection lock;
    std::vector<Entry> kept;
    size_t bytes = 0;
    juce::uint64 clock = 0;

    std::shared_ptr<const Kept> find (const Shape& s)
    {
        const juce::ScopedLock sl (lock);
        for (auto& e : kept)
            if (e.shape == s)
            {
                e.used = ++clock;
                return e.kept;
            }
        return {};
    }

    std::shared_ptr<const Kept> add (const Shape& s, std::shared_ptr<const Kept> k)
    {
        const juce::ScopedLock sl (lock);
        for (auto& e : kept)
            if (e.shape == s)
                return e.kept;
        while (! kept.empty() && (kept.size() >= keptMost || bytes + k->bytes > keptMostBytes))
            erase (std::min_element (kept.begin(), kept.end(), [] (auto& a, auto& b) { return a.used < b.used; }));
        kept.push_back ({ s, k, ++clock });
        bytes += k->bytes;
        return k;
    }

    std::vector<Entry>::iterator erase (std::vector<Entry>::iterator it)
    {
        bytes -= it->kept->bytes;
        return kept.erase (it);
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

    if (! k->core.isEmpty())
    {
        g.setColour (s.fill);
        g.fillRect (k->core);
    }
    for (auto& [at, part] : k->parts)
        g.drawImageAt (part, at.x, at.y);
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
        for (auto it = store.kept.begin(); it != store.kept.end();)
            it = isShown (it->shape) ? std::next (it) : store.erase (it);
        for (auto& s : shown)
            if (std::find (wanted.begin(), wanted.end(), s) == wanted.end()
                && std::none_of (store.kept.begin(), store.kept.end(), [&s] (auto& entry) { return entry.shape == s; }))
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
    return store.bytes;
}

bool isKept (const Shape& s)
{
    auto& store = *Store::getInstance();
    const juce::ScopedLock sl (store.lock);
    return std::any_of (store.kept.begin(), store.kept.end(), [&s] (auto& entry) { return entry.shape == s; });
}
} // namespace KeptShapes
