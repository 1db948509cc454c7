#include "Pictures.h"
#include "PicturePixels.h"
#include "pictures/Catalogue.h"
#include "widgets/InSight.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <map>
#include <numeric>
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

// Threads that draw pictures, and bands of a large one, beside the message
// thread, which takes jobs from the same list until none is left and then waits
// for the last ones running: a model's first frame holds a few megabytes of them.
class BandDrawers
{
public:
    BandDrawers()
    {
        for (int i = 0; i < threadsToUse(); ++i)
            threads.emplace_back ([this] { work(); });
    }

    ~BandDrawers()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& t : threads)
            t.join();
    }

    static int threadsToUse() { return juce::jlimit (0, 3, juce::SystemStats::getNumCpus() - 1); }
    int count() const { return (int) threads.size(); }

    // Runs every job, here and on the threads, and returns when all are done.
    void runAll (std::vector<std::function<void()>>& jobs)
    {
        if (jobs.empty())
            return;
        std::unique_lock<std::mutex> lock (mutex);
        queue = &jobs;
        next = 0;
        unfinished = jobs.size();
        wake.notify_all();
        while (next < jobs.size())
            runOne (lock);
        finished.wait (lock, [this] { return unfinished == 0; });
        queue = nullptr;
    }

private:
    // Takes the next job and runs it with the lock let go.
    void runOne (std::unique_lock<std::mutex>& lock)
    {
        auto& job = (*queue)[next++];
        lock.unlock();
        job();
        lock.lock();
        if (--unfinished == 0)
            finished.notify_all();
    }

    void work()
    {
        std::unique_lock<std::mutex> lock (mutex);
        for (;;)
        {
            wake.wait (lock, [this] { return stopping || (queue != nullptr && next < queue->size()); });
            if (stopping)
                return;
            runOne (lock);
        }
    }

    std::mutex mutex;
    std::condition_variable wake, finished;
    std::vector<std::function<void()>>* queue = nullptr;
    size_t next = 0, unfinished = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

using SizedKey = std::tuple<juce::String, int, int>;

// A drawing and where it has any pixel at all (empty when that is most of it).
struct Kept
{
    juce::Image image;
    juce::RectangleList<int> content;
};

// Drawn pictures, shared by every component that shows one at the same pixel
// size, and the holders that keep them (message thread only).
struct ImageCache final : public juce::DeletedAtShutdown
{
    ~ImageCache() override { clearSingletonInstance(); }
    std::map<juce::String, juce::Image> nominal;
    std::map<SizedKey, Kept> sized;
    std::vector<Pictures::Holder*> holders;
    BandDrawers drawers;
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ImageCache)
};
JUCE_IMPLEMENT_SINGLETON (ImageCache)

ImageCache& cache()
{
    return *ImageCache::getInstance();
}

struct Band
{
    juce::Image image; // the picture itself when it is not cut
    int top;
};

// A large picture is drawn in bands of rows, each on its own thread, straight
// into its rows of the one image; a small one in one piece.
std::vector<Band> bandsOf (const juce::Image& image, int most)
{
    constexpr int leastPixelsToSplit = 200 * 200, leastRows = 24;
    const int w = image.getWidth(), h = image.getHeight();
    const int bands = juce::jmin (most, h / leastRows);
    if (bands < 2 || w * h < leastPixelsToSplit)
        return { { image, 0 } };
    std::vector<Band> out;
    for (int b = 0; b < bands; ++b)
    {
        const int top = h * b / bands;
        out.push_back ({ PicturePixels::rows (image, top, h * (b + 1) / bands - top), top });
    }
    return out;
}

// Draws the picture, whole size `full`, cut to the rows of `band` from `top` on.
// The band image is held by the caller until the job has run.
std::function<void()> drawJob (const Pictures::Entry& e, const juce::Image& band, int top, juce::Rectangle<int> full)
{
    return [&e, &band, top, full]
    {
        juce::Graphics g (band);
        g.setOrigin (0, -top);
        e.paint (g, full.toFloat());
    };
}

juce::Image drawPicture (const Pictures::Entry& e, int w, int h)
{
    auto image = PicturePixels::make (w, h);
    auto bands = bandsOf (image, cache().drawers.count() + 1);
    std::vector<std::function<void()>> jobs;
    for (auto& band : bands)
        jobs.push_back (drawJob (e, band.image, band.top, image.getBounds()));
    cache().drawers.runAll (jobs);
    return image;
}

// Frames, outlines and dashed boxes are mostly empty inside: copying one onto the
// window blends every pixel of its box. This finds, in bands of rows, the spans
// that hold any pixel, so that a paint copies only those. Empty when the spans
// would cover most of the drawing anyway, or be too many to be worth it.
juce::RectangleList<int> contentOf (const juce::Image& image)
{
    constexpr int band = 8, smallGap = 16, mostRectangles = 96;
    const int w = image.getWidth(), h = image.getHeight();
    juce::RectangleList<int> content;
    if (w < 2 * smallGap || h < 2 * band)
        return content;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    auto pixels = [&data] (int y) { return reinterpret_cast<const juce::uint32*> (data.getLinePointer (y)); };

    // A drawing with pixels across most of its middle row has content nearly
    // everywhere (frames and outlines are empty there): not worth the look.
    int middleUsed = 0;
    for (auto* line = pixels (h / 2); line != pixels (h / 2) + w; ++line)
        middleUsed += *line != 0 ? 1 : 0;
    if (middleUsed * 2 > w)
        return content;

    std::vector<juce::uint32> used ((size_t) w);
    std::vector<juce::Rectangle<int>> current, spans;
    std::vector<size_t> previousIndex, currentIndex;
    juce::int64 covered = 0;

    for (int y0 = 0; y0 < h; y0 += band)
    {
        const int y1 = juce::jmin (h, y0 + band);
        // Premultiplied: a pixel with nothing in it is all zero.
        std::fill (used.begin(), used.end(), 0u);
        for (int y = y0; y < y1; ++y)
        {
            auto* line = pixels (y);
            for (int x = 0; x < w; ++x)
                used[(size_t) x] |= line[x];
        }

        current.clear();
        for (int x = 0; x < w;)
        {
            if (used[(size_t) x] == 0)
            {
                ++x;
                continue;
            }
            int end = x + 1;
            for (int gapEnd = end; gapEnd < w && gapEnd - end < smallGap; ++gapEnd)
                if (used[(size_t) gapEnd] != 0)
                    end = gapEnd + 1;
            current.push_back ({ x, y0, end - x, y1 - y0 });
            x = end;
        }

        // A span that continues one of the band above grows it downwards.
        currentIndex.clear();
        for (auto& span : current)
        {
            size_t index = spans.size();
            for (auto i : previousIndex)
                if (spans[i].getX() == span.getX() && spans[i].getWidth() == span.getWidth() && spans[i].getBottom() == y0)
                    index = i;
            if (index == spans.size())
                spans.push_back (span);
            else
                spans[index].setHeight (spans[index].getHeight() + span.getHeight());
            currentIndex.push_back (index);
        }
        std::swap (previousIndex, currentIndex);
        if ((int) spans.size() > mostRectangles)
            return {};
    }

    for (auto& s : spans)
        covered += (juce::int64) s.getWidth() * s.getHeight();
    if (covered * 4 > (juce::int64) w * h * 3)
        return {};
    for (auto& s : spans)
        content.addWithoutMerging (s);
    return content;
}

// Copies a drawing into `area`. A drawing made at exactly the area's pixel size
// lands pixel for pixel, and only where it has content.
void drawKept (juce::Graphics& g, const juce::Image& image, const juce::RectangleList<int>& content,
               juce::Rectangle<float> area, juce::Point<int> wanted)
{
    if (content.isEmpty() || image.getWidth() != wanted.x || image.getHeight() != wanted.y)
    {
        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
        return;
    }

    // One to one: each span is copied by itself. Cutting the clip to all the
    // spans at once would make JUCE turn them into an edge table and cut out the
    // space between them row by row, which costs more than the copy.
    const auto at = area.getPosition().toInt();
    if (area.getWidth() == (float) wanted.x && area.getHeight() == (float) wanted.y && at.toFloat() == area.getPosition()
        && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        for (auto r : content)
            g.drawImage (image, at.x + r.getX(), at.y + r.getY(), r.getWidth(), r.getHeight(), r.getX(), r.getY(),
                         r.getWidth(), r.getHeight());
        return;
    }

    const float sx = area.getWidth() / (float) image.getWidth();
    const float sy = area.getHeight() / (float) image.getHeight();
    // Two pixels more on each side take in what resampling spreads at a scale
    // that does not map the drawing one to one.
    juce::RectangleList<int> clip;
    for (auto r : content)
    {
        const auto around = r.expanded (2).toFloat();
        clip.add (juce::Rectangle<float> (area.getX() + around.getX() * sx, area.getY() + around.getY() * sy,
                                          around.getWidth() * sx, around.getHeight() * sy)
                      .getSmallestIntegerContainer());
    }
    const juce::Graphics::ScopedSaveState state (g);
    if (g.reduceClipRegion (clip))
        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}

using InSight::shownInWindow;

// Drops a holder's drawing, and the shared one too when nobody else holds it.
void letGo (juce::Image& image)
{
    if (! image.isValid())
        return;
    auto& sized = cache().sized;
    for (auto it = sized.begin(); it != sized.end(); ++it)
        if (it->second.image.getPixelData() == image.getPixelData())
        {
            // The cache, this holder, and nobody else.
            if (it->second.image.getReferenceCount() <= 2)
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

Kept keptAt (const juce::String& name, int pixelWidth, int pixelHeight)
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
    Kept kept;
    kept.image = drawPicture (it->second, pixelWidth, pixelHeight);
    kept.content = contentOf (kept.image);
    sized.emplace (key, kept);
    return kept;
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
    return keptAt (name, pixelWidth, pixelHeight).image;
}

void paint (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area, float opacity)
{
    const auto size = pixelSize (g, area);
    const auto kept = keptAt (name, size.x, size.y);
    if (! kept.image.isValid())
        return;
    g.setOpacity (opacity);
    drawKept (g, kept.image, kept.content, area, size);
}

void releaseHidden()
{
    JUCE_ASSERT_MESSAGE_THREAD
    for (auto* holder : cache().holders)
        if (! shownInWindow (holder->getOwner()))
            holder->release();

    auto& sized = cache().sized;
    for (auto it = sized.begin(); it != sized.end();)
        it = it->second.image.getReferenceCount() <= 1 ? sized.erase (it) : std::next (it);
}

bool inSightInItsWindow (const juce::Component& c)
{
    return InSight::inSightInItsWindow (c);
}

void drawShownAhead (std::vector<std::function<void()>> alsoRun)
{
    JUCE_ASSERT_MESSAGE_THREAD
    struct Wanted
    {
        const Entry* entry;
        SizedKey key;
        juce::Image image;
        juce::RectangleList<int> content;
    };
    std::vector<Wanted> wanted;
    auto& sized = cache().sized;
    for (auto* holder : cache().holders)
    {
        auto& owner = holder->getOwner();
        if (holder->getName().isEmpty() || ! inSightInItsWindow (owner))
            continue;
        const auto area = holder->areaShown();
        const auto scale = juce::Component::getApproximateScaleFactorForComponent (&owner);
        const int w = juce::roundToInt (area.getWidth() * scale), h = juce::roundToInt (area.getHeight() * scale);
        if (w <= 0 || h <= 0 || (holder->current().getWidth() == w && holder->current().getHeight() == h))
            continue;
        SizedKey key { holder->getName(), w, h };
        if (sized.count (key) != 0 || std::any_of (wanted.begin(), wanted.end(), [&key] (auto& x) { return x.key == key; }))
            continue;
        auto it = table().find (holder->getName());
        if (it == table().end())
            continue;
        wanted.push_back ({ &it->second, key, PicturePixels::make (w, h), {} });
    }
    if (wanted.empty())
    {
        cache().drawers.runAll (alsoRun);
        return;
    }

    // One job a picture, a large one cut in bands; then where each has pixels.
    std::vector<Band> bands;
    std::vector<const Wanted*> bandOf;
    for (auto& x : wanted)
        for (auto& band : bandsOf (x.image, cache().drawers.count() + 1))
            bands.push_back (band), bandOf.push_back (&x);
    std::vector<std::function<void()>> jobs;
    // The largest first, so that no large one is left to start last.
    std::vector<size_t> order (bands.size());
    std::iota (order.begin(), order.end(), (size_t) 0);
    auto pixels = [&bands] (size_t i) { return bands[i].image.getWidth() * bands[i].image.getHeight(); };
    std::stable_sort (order.begin(), order.end(), [&pixels] (size_t x, size_t y) { return pixels (x) > pixels (y); });
    for (auto i : order)
        jobs.push_back (drawJob (*bandOf[i]->entry, bands[i].image, bands[i].top, bandOf[i]->image.getBounds()));
    for (auto& job : alsoRun)
        jobs.push_back (std::move (job));
    cache().drawers.runAll (jobs);
    bands.clear();
    jobs.clear();
    for (auto& x : wanted)
        jobs.push_back ([&x] { x.content = contentOf (x.image); });
    cache().drawers.runAll (jobs);

    for (auto& x : wanted)
        sized.emplace (x.key, Kept { x.image, x.content });
}

int drawnCount()
{
    return (int) (cache().sized.size() + cache().nominal.size());
}

size_t drawnBytes()
{
    size_t bytes = 0;
    auto add = [&bytes] (const juce::Image& image) { bytes += (size_t) image.getWidth() * (size_t) image.getHeight() * 4; };
    for (auto& [key, kept] : cache().sized)
        add (kept.image);
    for (auto& [key, image] : cache().nominal)
        add (image);
    return bytes;
}

std::vector<Drawn> drawnPictures()
{
    std::vector<Drawn> drawn;
    for (auto& [key, kept] : cache().sized)
        drawn.push_back ({ std::get<0> (key), kept.image.getWidth(), kept.image.getHeight() });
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
Holder::Holder (juce::Component& o, std::function<juce::Rectangle<float>()> area) : owner (o), shownArea (std::move (area))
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

juce::Rectangle<float> Holder::areaShown() const
{
    return shownArea != nullptr ? shownArea() : owner.getLocalBounds().toFloat();
}

void Holder::release()
{
    stopTimer();
    redrawNow = false;
    letGo (image);
    content.clear();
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
    auto fresh = keptAt (name, want.x, want.y);
    letGo (image);
    image = fresh.image;
    content = fresh.content;
    return image;
}

void Holder::paint (juce::Graphics& g, juce::Rectangle<float> area, float opacity)
{
    auto drawn = imageFor (g, area);
    if (! drawn.isValid())
        return;
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    drawKept (g, drawn, content, area, pixelSize (g, area));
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
