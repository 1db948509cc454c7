#include "Pictures.h"
#include "PicturePixels.h"
#include "pictures/Catalogue.h"
#include "widgets/DrawnAhead.h"
#include "widgets/InSight.h"
#include "widgets/OpaqueCopy.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <map>
#include <tuple>
#include <vector>

namespace
{
// Picture names are ASCII: compared as bytes, which orders them as juce::String does,
// without decoding them character by character.
struct NameLess
{
    bool operator() (const juce::String& a, const juce::String& b) const noexcept
    {
        return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0;
    }
};

const std::map<juce::String, Pictures::Entry, NameLess>& table()
{
    static const auto entries = []
    {
        std::map<juce::String, Pictures::Entry, NameLess> m;
        for (auto& e : PictureCatalogue::all())
        {
            jassert (m.count (e.name) == 0);
            m.emplace (e.name, e);
        }
        return m;
    }();
    return entries;
}

// Threads that draw pictures, and bands of a large one. Jobs are handed over in
// batches: a batch is done when all its jobs have run. A model switch hands over
// its pictures and returns; the frame that shows them waits for each one it
// paints. A picture asked for at a paint with none drawn ahead is drawn at once,
// the message thread taking jobs from the same queue until its own are done.
class BandDrawers
{
public:
    struct Batch
    {
        size_t unfinished = 0; // guarded by the drawers' lock
    };
    using BatchPtr = std::shared_ptr<Batch>;
    struct Job
    {
        std::function<void()> run;
        BatchPtr batch;
    };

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

    // std::thread asks the system for its processor count; JUCE's count reads and
    // parses /proc/cpuinfo, a cost the first frame would bear.
    static int threadsToUse() { return juce::jlimit (0, 3, (int) std::thread::hardware_concurrency() - 1); }
    int count() const { return (int) threads.size(); }

    // Queues the jobs, in their order, and returns. With no thread to run them
    // they run here and now.
    void post (std::vector<Job> jobs)
    {
        if (threads.empty())
        {
            for (auto& job : jobs)
                job.run();
            return;
        }
        {
            const std::lock_guard<std::mutex> lock (mutex);
            for (auto& job : jobs)
            {
                ++job.batch->unfinished;
                queue.push_back (std::move (job));
            }
        }
        wake.notify_all();
    }

    // Waits until the batch is done. `help`: the caller runs queued jobs meanwhile
    // (its own among them), instead of only waiting.
    void wait (const BatchPtr& batch, bool help)
    {
        std::unique_lock<std::mutex> lock (mutex);
        while (batch->unfinished > 0)
        {
            if (help && ! queue.empty())
                runOne (lock);
            else
                finished.wait (lock);
        }
    }

    bool isDone (const BatchPtr& batch)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return batch->unfinished == 0;
    }

    // Runs every job, here and on the threads, and returns when all are done.
    void runAll (std::vector<std::function<void()>> jobs)
    {
        auto batch = std::make_shared<Batch>();
        std::vector<Job> batched;
        for (auto& job : jobs)
            batched.push_back ({ std::move (job), batch });
        post (std::move (batched));
        wait (batch, true);
    }

private:
    // Takes the next job and runs it with the lock let go.
    void runOne (std::unique_lock<std::mutex>& lock)
    {
        auto job = std::move (queue.front());
        queue.pop_front();
        lock.unlock();
        job.run();
        job.run = nullptr; // what it holds goes with the lock let go
        lock.lock();
        if (--job.batch->unfinished == 0)
            finished.notify_all();
    }

    void work()
    {
        std::unique_lock<std::mutex> lock (mutex);
        for (;;)
        {
            wake.wait (lock, [this] { return stopping || ! queue.empty(); });
            if (stopping)
                return;
            runOne (lock);
        }
    }

    std::mutex mutex;
    std::condition_variable wake, finished;
    std::deque<Job> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

// A drawing's name and pixel size. The sizes are compared first: most drawings kept
// at once differ in size.
struct SizedKey
{
    juce::String name;
    int width, height;
    bool onBlack = false;   // flattened onto black (Holder::setShownOnBlack)

    bool operator< (const SizedKey& other) const noexcept
    {
        if (width != other.width)
            return width < other.width;
        if (height != other.height)
            return height < other.height;
        if (onBlack != other.onBlack)
            return onBlack < other.onBlack;
        return NameLess() (name, other.name);
    }
};

// A drawing, where it has any pixel at all (empty when that is most of it), and the
// rectangle inside it where every pixel is opaque, without alpha (null when small):
// put on the window, that part is copied rather than blended.
struct Kept
{
    juce::Image image;
    juce::RectangleList<int> content;
    Pictures::Core core;
};

// A picture being drawn ahead on the picture threads, band by band. The thread
// that draws its last band finishes it (where it has pixels, its opaque core).
struct Ahead
{
    Ahead (juce::Image i, int bands) : bandsLeft (bands) { drawn.image = std::move (i); }

    Kept drawn;
    std::atomic<int> bandsLeft;
    BandDrawers::BatchPtr batch = std::make_shared<BandDrawers::Batch>();
};

// Drawn pictures, shared by every component that shows one at the same pixel
// size, and the holders that keep them (message thread only). Drawings under way
// on the picture threads are in `ahead` until they are done and taken in.
struct ImageCache final : public juce::DeletedAtShutdown
{
    // While the picture threads exist, a knob skin that finds its painting not kept yet
    // waits for them.
    ImageCache() { DrawnAhead::setFinisher (&Pictures::finishDrawingAhead); }
    ~ImageCache() override
    {
        DrawnAhead::setFinisher (nullptr);
        clearSingletonInstance();
    }
    std::map<juce::String, juce::Image> nominal;
    std::map<SizedKey, Kept> sized;
    std::map<SizedKey, std::shared_ptr<Ahead>> ahead;
    std::vector<BandDrawers::BatchPtr> otherAhead; // the other paintings handed over with them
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
std::function<void()> drawJob (const Pictures::Entry& e, juce::Image band, int top, juce::Rectangle<int> full)
{
    return [&e, band = std::move (band), top, full]
    {
        juce::Graphics g (band);
        g.setOrigin (0, -top);
        e.paint (g, full.toFloat());
    };
}

// The rectangle of a drawing grown from the middle of its middle row: the run there
// that `keep` accepts, grown up and down while `keepRow` accepts the row's part of it.
template <typename Keep, typename KeepRow>
juce::Rectangle<int> middleRectangle (const juce::Image::BitmapData& data, Keep&& keep, KeepRow&& keepRow)
{
    const int w = data.width, h = data.height, middle = h / 2;
    int left = w / 2, right = w / 2;
    if (! keep (left, middle))
        return {};
    while (left > 0 && keep (left - 1, middle))
        --left;
    while (right < w && keep (right, middle))
        ++right;
    int top = middle, bottom = middle + 1;
    while (top > 0 && keepRow (top - 1, left, right))
        --top;
    while (bottom < h && keepRow (bottom, left, right))
        ++bottom;
    return { left, top, right - left, bottom - top };
}

// The colour that JUCE fills with exactly this premultiplied pixel, if there is one:
// a row filled with it lands as the row's pixels blended would.
std::optional<juce::Colour> colourOf (juce::PixelARGB pixel)
{
    const auto a = pixel.getAlpha();
    if (a == 0)
        return std::nullopt;
    auto component = [a] (juce::uint8 premultiplied) -> int
    {
        for (int c = juce::jmax (0, ((int) premultiplied * 255) / a - 2); c < 256; ++c)
            if (juce::Colour ((juce::uint8) c, 0, 0, a).getPixelARGB().getRed() == premultiplied)
                return c;
        return -1;
    };
    const int r = component (pixel.getRed()), g = component (pixel.getGreen()), b = component (pixel.getBlue());
    if (r < 0 || g < 0 || b < 0)
        return std::nullopt;
    const juce::Colour colour ((juce::uint8) r, (juce::uint8) g, (juce::uint8) b, a);
    if (colour.getPixelARGB().getNativeARGB() != pixel.getNativeARGB())
        return std::nullopt;
    return colour;
}

// The core of a drawing, when it is most of the drawing: rows of one colour when they
// can be, else opaque pixels.
Pictures::Core coreOf (const juce::Image& drawing)
{
    constexpr int leastPixels = 96 * 96;
    const int w = drawing.getWidth(), h = drawing.getHeight();
    if (w * h < leastPixels)
        return {};
    const juce::Image::BitmapData data (drawing, juce::Image::BitmapData::readOnly);
    auto pixel = [&data] (int x, int y) { return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y))->getNativeARGB(); };
    auto most = [w, h] (juce::Rectangle<int> r)
    { return r.getWidth() * r.getHeight() * 2 >= w * h && r.getWidth() * r.getHeight() >= leastPixels; };

    // Rows of one colour: the middle row's run of the colour at its middle.
    const auto centre = pixel (w / 2, h / 2);
    std::vector<juce::Colour> colours;
    const auto flat = middleRectangle (
        data, [&] (int x, int y) { return pixel (x, y) == centre; },
        [&] (int y, int left, int right)
        {
            const auto first = pixel (left, y);
            for (int x = left + 1; x < right; ++x)
                if (pixel (x, y) != first)
                    return false;
            return true;
        });
    if (most (flat))
    {
        for (int y = flat.getY(); y < flat.getBottom(); ++y)
        {
            const auto p = *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (flat.getX(), y));
            if (p.getAlpha() == 0)
                colours.push_back ({});   // nothing to fill
            else if (auto colour = colourOf (p))
                colours.push_back (*colour);
            else
                break;
        }
        if ((int) colours.size() == flat.getHeight())
            return { flat, std::move (colours), {} };
    }

    auto opaqueAt = [&pixel] (int x, int y) { return (pixel (x, y) >> 24) == 0xff; };
    const auto opaque = middleRectangle (data, opaqueAt,
                                         [&] (int y, int left, int right)
                                         {
                                             for (int x = left; x < right; ++x)
                                                 if (! opaqueAt (x, y))
                                                     return false;
                                             return true;
                                         });
    if (most (opaque))
        return { opaque, {}, withoutAlpha (drawing, opaque) };
    return {};
}

juce::Image drawPicture (const Pictures::Entry& e, int w, int h)
{
    auto image = PicturePixels::make (w, h);
    auto bands = bandsOf (image, cache().drawers.count() + 1);
    std::vector<std::function<void()>> jobs;
    for (auto& band : bands)
        jobs.push_back (drawJob (e, band.image, band.top, image.getBounds()));
    cache().drawers.runAll (std::move (jobs));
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

// Finds where a fresh drawing has pixels and its core; an opaque picture is kept
// without alpha altogether. A drawing shown on black is kept as the window shows it
// there, opaque: blended over opaque black, a premultiplied pixel keeps its colour
// bytes and becomes opaque, and so do its core's rows.
void finishDrawing (const Pictures::Entry& e, Kept& drawn, bool onBlack)
{
    if (onBlack && ! e.opaque)
    {
        drawn.core = coreOf (drawn.image);
        for (auto& row : drawn.core.rows)
        {
            const auto p = row.getPixelARGB();
            row = juce::Colour (p.getRed(), p.getGreen(), p.getBlue());
        }
        drawn.image = withoutAlpha (drawn.image, drawn.image.getBounds());
        return;
    }
    drawn.content = contentOf (drawn.image);
    if (e.opaque)
    {
        drawn.image = withoutAlpha (drawn.image, drawn.image.getBounds());
        return;
    }
    if (! drawn.content.isEmpty())
        return;   // mostly empty: copied only where it has pixels
    drawn.core = coreOf (drawn.image);
}

// Copies a drawing into `area`. A drawing made at exactly the area's pixel size
// lands pixel for pixel, and only where it has content; at full opacity its opaque
// core is copied from its pixels without alpha. True when it landed pixel for pixel.
bool drawKept (juce::Graphics& g, const juce::Image& image, const juce::RectangleList<int>& content,
               const Pictures::Core& core, juce::Rectangle<float> area, juce::Point<int> wanted, float opacity)
{
    const bool fits = image.getWidth() == wanted.x && image.getHeight() == wanted.y;
    const auto at = area.getPosition().toInt();
    const bool oneToOne = fits && area.getWidth() == (float) wanted.x && area.getHeight() == (float) wanted.y
                          && at.toFloat() == area.getPosition() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;

    // Each part is copied by itself, and together they cover the drawing once.
    auto copy = [&g, &image, at] (juce::Rectangle<int> r)
    {
        if (! r.isEmpty())
            g.drawImage (image, at.x + r.getX(), at.y + r.getY(), r.getWidth(), r.getHeight(), r.getX(), r.getY(),
                         r.getWidth(), r.getHeight());
    };
    if (oneToOne && ! core.area.isEmpty() && opacity == 1.0f)
    {
        const auto inner = core.area;
        if (core.pixels.isValid())
            g.drawImageAt (core.pixels, at.x + inner.getX(), at.y + inner.getY());
        else
        {
            // Rows of one colour, filled together while the colour stays.
            const juce::Graphics::ScopedSaveState state (g);
            for (int y = 0; y < inner.getHeight();)
            {
                int end = y + 1;
                while (end < inner.getHeight() && core.rows[(size_t) end] == core.rows[(size_t) y])
                    ++end;
                if (! core.rows[(size_t) y].isTransparent())
                {
                    g.setColour (core.rows[(size_t) y]);
                    g.fillRect (juce::Rectangle<int> (inner.getX(), inner.getY() + y, inner.getWidth(), end - y) + at);
                }
                y = end;
            }
        }
        copy (image.getBounds().withBottom (inner.getY()));
        copy (image.getBounds().withTop (inner.getBottom()));
        copy ({ 0, inner.getY(), inner.getX(), inner.getHeight() });
        copy (inner.withLeft (inner.getRight()).withRight (image.getWidth()));
        return true;
    }

    if (content.isEmpty() || ! fits)
    {
        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
        return oneToOne;
    }

    // One to one: each span is copied by itself. Cutting the clip to all the
    // spans at once would make JUCE turn them into an edge table and cut out the
    // space between them row by row, which costs more than the copy.
    if (oneToOne)
    {
        for (auto r : content)
            copy (r);
        return true;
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
    return false;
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

// Takes in a drawing made ahead, waiting for the picture threads to finish it.
Kept takeIn (std::map<SizedKey, std::shared_ptr<Ahead>>::iterator it)
{
    auto& c = cache();
    c.drawers.wait (it->second->batch, false);
    Kept kept = it->second->drawn;
    c.sized.emplace (it->first, kept);
    c.ahead.erase (it);
    return kept;
}

// Waits for every drawing and painting handed over ahead and takes the drawings in.
void finishAhead()
{
    auto& c = cache();
    while (! c.ahead.empty())
        takeIn (c.ahead.begin());
    for (auto& batch : c.otherAhead)
        c.drawers.wait (batch, false);
    c.otherAhead.clear();
}

Kept keptAt (const juce::String& name, int pixelWidth, int pixelHeight, bool onBlack = false)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return {};

    auto& sized = cache().sized;
    const SizedKey key { name, pixelWidth, pixelHeight, onBlack };
    auto cached = sized.find (key);
    if (cached != sized.end())
        return cached->second;
    auto ahead = cache().ahead.find (key);
    if (ahead != cache().ahead.end())
        return takeIn (ahead);

    auto it = table().find (name);
    if (it == table().end())
        return {};
    Kept kept;
    kept.image = drawPicture (it->second, pixelWidth, pixelHeight);
    finishDrawing (it->second, kept, onBlack);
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

bool isOpaque (const juce::String& name)
{
    auto it = table().find (name);
    return it != table().end() && it->second.opaque;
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

Core coreOfDrawn (const juce::String& name, int pixelWidth, int pixelHeight)
{
    return keptAt (name, pixelWidth, pixelHeight).core;
}

void paint (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area, float opacity)
{
    const auto size = pixelSize (g, area);
    const auto kept = keptAt (name, size.x, size.y);
    if (! kept.image.isValid())
        return;
    g.setOpacity (opacity);
    drawKept (g, kept.image, kept.content, kept.core, area, size, opacity);
}

void releaseHidden()
{
    JUCE_ASSERT_MESSAGE_THREAD
    finishAhead();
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

void drawShownAhead (std::vector<std::function<void()>> alsoRun, std::function<void()> first)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& c = cache();
    // One job a band of a picture (a small picture is one band); the band drawn
    // last finds where the picture has pixels.
    struct Cut
    {
        const Entry* entry;
        std::shared_ptr<Ahead> picture;
        Band band;
        bool onBlack;
    };
    std::vector<Cut> cuts;
    for (auto* holder : c.holders)
    {
        auto& owner = holder->getOwner();
        if (holder->getName().isEmpty() || ! inSightInItsWindow (owner))
            continue;
        const auto area = holder->areaShown();
        const auto scale = InSight::pixelsPerUnit (owner);
        const int w = juce::roundToInt (area.getWidth() * scale), h = juce::roundToInt (area.getHeight() * scale);
        if (w <= 0 || h <= 0 || (holder->current().getWidth() == w && holder->current().getHeight() == h))
            continue;
        SizedKey key { holder->getName(), w, h, holder->isShownOnBlack() };
        if (c.sized.count (key) != 0 || c.ahead.count (key) != 0)
            continue;
        auto it = table().find (holder->getName());
        if (it == table().end())
            continue;
        // Each band is cleared where it is drawn, on its picture thread.
        auto image = PicturePixels::make (w, h, false);
        auto bands = bandsOf (image, c.drawers.count() + 1);
        auto x = std::make_shared<Ahead> (image, (int) bands.size());
        c.ahead.emplace (std::move (key), x);
        for (auto& band : bands)
            cuts.push_back ({ &it->second, x, band, holder->isShownOnBlack() });
    }

    // The largest first, so that no large one is left to start last.
    auto pixels = [] (const Cut& cut) { return cut.band.image.getWidth() * cut.band.image.getHeight(); };
    std::stable_sort (cuts.begin(), cuts.end(), [&pixels] (const Cut& a, const Cut& b) { return pixels (a) > pixels (b); });

    std::vector<BandDrawers::Job> jobs;
    auto firstDone = std::make_shared<BandDrawers::Batch>();
    if (first != nullptr)
        jobs.push_back ({ std::move (first), firstDone });
    for (auto& cut : cuts)
    {
        auto draw = drawJob (*cut.entry, cut.band.image, cut.band.top, cut.picture->drawn.image.getBounds());
        jobs.push_back ({ [draw = std::move (draw), band = cut.band.image, x = cut.picture, entry = cut.entry, onBlack = cut.onBlack]
                          {
                              juce::Image (band).clear (band.getBounds());
                              draw();
                              if (x->bandsLeft.fetch_sub (1, std::memory_order_acq_rel) == 1)
                                  finishDrawing (*entry, x->drawn, onBlack);
                          },
                          cut.picture->batch });
    }
    if (! alsoRun.empty())
    {
        auto others = std::make_shared<BandDrawers::Batch>();
        for (auto& job : alsoRun)
            jobs.push_back ({ std::move (job), others });
        c.otherAhead.push_back (std::move (others));
    }
    c.drawers.post (std::move (jobs));
    c.drawers.wait (firstDone, false);
}

void finishDrawingAhead()
{
    if (ImageCache::getInstanceWithoutCreating() == nullptr)
        return;
    JUCE_ASSERT_MESSAGE_THREAD
    finishAhead();
}

int drawnCount()
{
    finishAhead();
    return (int) (cache().sized.size() + cache().nominal.size());
}

size_t drawnBytes()
{
    finishAhead();
    size_t bytes = 0;
    auto add = [&bytes] (const juce::Image& image)
    { bytes += (size_t) image.getWidth() * (size_t) image.getHeight() * (image.getFormat() == juce::Image::RGB ? 3u : 4u); };
    for (auto& [key, kept] : cache().sized)
    {
        add (kept.image);
        add (kept.core.pixels);
    }
    for (auto& [key, image] : cache().nominal)
        add (image);
    return bytes;
}

std::vector<Drawn> drawnPictures()
{
    finishAhead();
    std::vector<Drawn> drawn;
    for (auto& [key, kept] : cache().sized)
        drawn.push_back ({ key.name, kept.image.getWidth(), kept.image.getHeight() });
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
    finishAhead();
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
    stopSettling();
    // A component that outlives JUCE's shutdown finds the cache gone.
    if (auto* c = ImageCache::getInstanceWithoutCreating())
    {
        letGo (image);
        c->holders.erase (std::remove (c->holders.begin(), c->holders.end(), this), c->holders.end());
    }
}

void Holder::setShownOnBlack (bool shownOnBlack)
{
    if (shownOnBlack == onBlack)
        return;
    release();
    onBlack = shownOnBlack;
    owner.repaint();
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
    stopSettling();
    redrawNow = false;
    shownAt.reset();
    letGo (image);
    content.clear();
    core = {};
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
            startSettling();
        }
        return image;
    }

    stopSettling();
    redrawNow = false;
    auto fresh = keptAt (name, want.x, want.y, onBlack);
    letGo (image);
    image = fresh.image;
    content = fresh.content;
    core = fresh.core;
    return image;
}

void Holder::paint (juce::Graphics& g, juce::Rectangle<float> area, float opacity)
{
    auto drawn = imageFor (g, area);
    if (! drawn.isValid())
        return;
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    shownAt = drawKept (g, drawn, content, core, area, pixelSize (g, area), opacity) ? area.getPosition().toInt()
                                                                                     : std::optional<juce::Point<int>>();
}

juce::RectangleList<int> Holder::paintedArea() const
{
    const auto bounds = owner.getLocalBounds();
    if (! shownAt.has_value() || ! image.isValid())
        return bounds;
    juce::RectangleList<int> painted;
    if (! content.isEmpty())
        painted = content;
    else
    {
        painted.add (image.getBounds());
        // Rows of no colour at all put nothing on the window.
        for (int y = 0; y < (int) core.rows.size(); ++y)
            if (core.rows[(size_t) y].isTransparent())
                painted.subtract (juce::Rectangle<int> (core.area.getX(), core.area.getY() + y, core.area.getWidth(), 1));
    }
    painted.offsetAll (*shownAt);
    painted.clipTo (bounds);
    return painted;
}

void Holder::timerCallback()
{
    stopSettling();
    redrawNow = true;
    owner.repaint();
}

namespace
{
int holdersSettling = 0;   // message thread only
} // namespace

void Holder::startSettling()
{
    if (! isTimerRunning())
        ++holdersSettling;
    startTimer (resizeSettleMs);
}

void Holder::stopSettling()
{
    if (isTimerRunning())
        --holdersSettling;
    stopTimer();
}

int Holder::sizesSettling() noexcept
{
    return holdersSettling;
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
    // What lies under an opaque picture is not painted.
    setOpaque (Pictures::isOpaque (pictureName) || holder.isShownOnBlack());
}

void PictureComponent::setShownOnBlack (bool shownOnBlack)
{
    holder.setShownOnBlack (shownOnBlack);
    setOpaque (Pictures::isOpaque (holder.getName()) || shownOnBlack);
}

juce::RectangleList<int> PictureComponent::paintedArea() const
{
    if (holder.getName().isEmpty())
        return getLocalBounds();
    return holder.paintedArea();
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
