/*
 * Hands out pixel memory for ARGB images from large mappings shared by all pictures, under one
 * mutex. Block keeps the free ranges of one mapping and a high-water mark, so that only memory
 * handed out before needs clearing. Blocks owns the list of mappings: it takes from the first one
 * with room, maps a new one when none has room, and returns empty ones to the system.
 * BlockPixelData takes its pixels from Blocks, or from the heap when that fails, and gives them
 * back when it goes. RowsPixelData is a view of a run of rows of a BlockPixelData and keeps that
 * data alive.
 */
#include "PicturePixels.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/mman.h>
 // Where mmap exists, blocks are anonymous mappings that can be aligned to 2 MiB; elsewhere they
 // come from calloc.
 #define TONMESA_MMAP 1
#else
 #define TONMESA_MMAP 0
#endif

namespace
{
constexpr size_t blockBytes = (size_t) 2 << 20;
// Every request is rounded up to 64 bytes, in take and in give alike, so both sides agree on a
// range's length.
constexpr size_t alignment = 64;

size_t roundUp (size_t n, size_t to)
{
    // For example, roundUp (100, 64) gives 128, and roundUp (128, 64) stays 128.
    return (n + to - 1) / to * to;
}

// One mapping of whole 2 MiB pages; free space as offset -> length, neighbours merged.
class Block
{
public:
    // The size is a whole number of 2 MiB blocks, so wanting 5 MiB maps 6 MiB. A failed mapping
    // leaves base null, so valid() is false and there is no free range.
    explicit Block (size_t wanted) : size (roundUp (wanted, blockBytes))
    {
       #if TONMESA_MMAP
        // Map one block more, so that a start on a 2 MiB boundary lies inside, and
        // give back what lies outside it: a huge page needs an aligned range.
        const size_t mapped = size + blockBytes;
        auto* raw = static_cast<char*> (::mmap (nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (raw == MAP_FAILED)
            return;
        // If raw lies 0.5 MiB past a boundary, aligned is 1.5 MiB further on. That head is
        // unmapped, and so is the 0.5 MiB tail after aligned + size.
        auto* aligned = reinterpret_cast<char*> (roundUp (reinterpret_cast<uintptr_t> (raw), blockBytes));
        if (aligned > raw)
            ::munmap (raw, (size_t) (aligned - raw));
        if (auto tail = (size_t) ((raw + mapped) - (aligned + size)); tail > 0)
            ::munmap (aligned + size, tail);
        base = aligned;
        #ifdef MADV_HUGEPAGE
        ::madvise (base, size, MADV_HUGEPAGE);
        #endif
       #else
        // calloc gives zeroed memory, as anonymous mappings do, which the high-water count in take
        // relies on.
        base = static_cast<char*> (std::calloc (1, size));
       #endif
        if (base != nullptr)
            freeRanges.emplace (0, size);
    }

    ~Block()
    {
        if (base == nullptr)
            return;
       #if TONMESA_MMAP
        ::munmap (base, size);
       #else
        std::free (base);
       #endif
    }

    bool valid() const { return base != nullptr; }
    bool empty() const { return used == 0; }
    bool holds (const void* p) const { return p >= base && p < base + size; }
    size_t bytes() const { return size; }
    size_t usedBytes() const { return used; }

    // n bytes, and how many of them from the start were used before (and are
    // not zero any more); the rest were never touched.
    char* take (size_t n, size_t& usedBefore)
    {
        // First fit: free ranges are scanned in offset order, and the first one long enough is
        // split, its rest staying free.
        for (auto it = freeRanges.begin(); it != freeRanges.end(); ++it)
        {
            if (it->second < n)
                continue;
            const auto [offset, length] = *it;
            freeRanges.erase (it);
            if (length > n)
                freeRanges.emplace (offset + n, length - n);
            used += n;
            // With highWater at 256, 128 bytes taken at offset 192 have 64 bytes used before, and
            // highWater becomes 320. Everything below highWater may be dirty and nothing above it
            // ever was, so the dirty part is always a prefix of the range.
            usedBefore = highWater > offset ? juce::jmin (n, highWater - offset) : 0;
            highWater = juce::jmax (highWater, offset + n);
            return base + offset;
        }
        return nullptr;
    }

    void give (const char* p, size_t n)
    {
        // p and n must be a range that take handed out of this block, with the same length. The
        // range is merged with the free ranges right after and right before it: free {0:64,
        // 128:64} plus 64 bytes given at 64 becomes {0:192}.
        auto offset = (size_t) (p - base);
        used -= n;
        auto next = freeRanges.lower_bound (offset);
        if (next != freeRanges.end() && offset + n == next->first)
        {
            n += next->second;
            next = freeRanges.erase (next);
        }
        if (next != freeRanges.begin())
        {
            auto before = std::prev (next);
            if (before->first + before->second == offset)
            {
                before->second += n;
                return;
            }
        }
        freeRanges.emplace (offset, n);
    }

private:
    size_t size;
    char* base = nullptr;
    size_t used = 0;
    size_t highWater = 0; // nothing above it was ever handed out
    // Offset to length of each free run, ordered by offset; merging in give keeps two runs from
    // ever touching.
    std::map<size_t, size_t> freeRanges;
};

class Blocks
{
public:
    // Never destroyed: an image kept by a static of its own may go after any static here.
    static Blocks& get()
    {
        static auto* blocks = new Blocks();
        return *blocks;
    }

    // Memory for n bytes, cleared unless told not to; null when the system has none.
    char* take (size_t n, bool cleared)
    {
        // A request for 0 bytes becomes 64, and one for 100 becomes 128.
        n = roundUp (juce::jmax ((size_t) 1, n), alignment);
        char* p = nullptr;
        // dirty is how much of the range was used before; only that much is cleared, after the
        // lock is let go, so other threads do not wait on the memset.
        size_t dirty = 0;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            for (auto& b : blocks)
                if ((p = b->take (n, dirty)) != nullptr)
                    break;
            if (p == nullptr)
            {
                // With no room in any block, a new one of at least n is made, rounded to whole
                // blocks, so a picture larger than 2 MiB gets a block of its own size.
                auto fresh = std::make_unique<Block> (n);
                if (! fresh->valid())
                    return nullptr;
                p = fresh->take (n, dirty);
                blocks.push_back (std::move (fresh));
            }
        }
        // Fresh pages are zero; memory a model's pictures let go is not.
        if (cleared)
            std::memset (p, 0, dirty);
        return p;
    }

    void give (const char* p, size_t n)
    {
        // Rounded as in take, so the block gets back exactly the length it handed out.
        n = roundUp (juce::jmax ((size_t) 1, n), alignment);
        const std::lock_guard<std::mutex> lock (mutex);
        for (auto it = blocks.begin(); it != blocks.end(); ++it)
        {
            if (! (*it)->holds (p))
                continue;
            (*it)->give (p, n);
            if ((*it)->empty())
            {
                // One empty block of the usual size waits for the next pictures.
                const bool keep = (*it)->bytes() == blockBytes
                               && std::none_of (blocks.begin(), blocks.end(),
                                                [&it] (auto& b) { return b != *it && b->empty(); });
                // Erasing destroys the block and so unmaps or frees its memory. An empty block
                // larger than 2 MiB always goes, and at most one empty 2 MiB block stays.
                if (! keep)
                    blocks.erase (it);
            }
            return;
        }
        jassertfalse; // not from these blocks
    }

    size_t reserved() { return total (&Block::bytes); }
    size_t used() { return total (&Block::usedBytes); }

private:
    // Sums one Block member over every block under the lock: reserved counts whole mappings, used
    // only the ranges handed out.
    size_t total (size_t (Block::*of)() const)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        size_t n = 0;
        for (auto& b : blocks)
            n += ((*b).*of)();
        return n;
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<Block>> blocks;
};

// ARGB pixels in the blocks, or on the heap when the blocks could not be had.
class BlockPixelData final : public juce::ImagePixelData
{
public:
    BlockPixelData (int w, int h, bool cleared = true)
        : juce::ImagePixelData (juce::Image::ARGB, w, h), lineStride (4 * juce::jmax (1, w)),
          bytes ((size_t) lineStride * (size_t) juce::jmax (1, h))
    {
        // When cleared is false, memory that earlier pictures used keeps their pixels.
        pixels = Blocks::get().take (bytes, cleared);
        if (pixels == nullptr)
        {
            // The heap fallback is zeroed whatever cleared says; the destructor tells the two
            // cases apart by whether fallback holds memory.
            fallback.allocate (bytes, true);
            pixels = reinterpret_cast<char*> (fallback.get());
        }
    }

    ~BlockPixelData() override
    {
        if (fallback.get() == nullptr)
            Blocks::get().give (pixels, bytes);
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode) override
    {
        point (bitmap, 0, x, y);
    }

    juce::ImagePixelData::Ptr clone() override
    {
        // The copy is a cleared block image of the same size, and all bytes are then copied over
        // it.
        auto* copy = new BlockPixelData (width, height);
        std::memcpy (copy->pixels, pixels, bytes);
        return *copy;
    }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    // Fills in a bitmap of the rows from `top` on, at (x, y) within them.
    void point (juce::Image::BitmapData& bitmap, int top, int x, int y) const
    {
        // A width of 100 gives a lineStride of 400. x 3 and y 2 in rows starting at top 10 give an
        // offset of 12 + 12 * 400 = 4812, and size counts from there to the end of the whole
        // image.
        const auto offset = (size_t) x * 4 + (size_t) (top + y) * (size_t) lineStride;
        bitmap.data = reinterpret_cast<juce::uint8*> (pixels) + offset;
        bitmap.size = bytes - offset;
        bitmap.pixelFormat = juce::Image::ARGB;
        bitmap.lineStride = lineStride;
        bitmap.pixelStride = 4;
    }

private:
    const int lineStride;
    const size_t bytes;
    // Points either into a block or into fallback's memory.
    char* pixels = nullptr;
    juce::HeapBlock<juce::uint8> fallback;
};

class RowsPixelData final : public juce::ImagePixelData
{
public:
    // Holds a reference to the whole image's pixel data, so these rows stay valid after the whole
    // Image is gone; top is their first row in it.
    RowsPixelData (juce::ImagePixelData::Ptr whole, int firstRow, int rowCount)
        : juce::ImagePixelData (juce::Image::ARGB, whole->width, rowCount), source (std::move (whole)), top (firstRow)
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode) override
    {
        // The cast holds because rows() builds this only over a BlockPixelData.
        static_cast<BlockPixelData&> (*source).point (bitmap, top, x, y);
    }

    juce::ImagePixelData::Ptr clone() override
    {
        // A clone is a block image of just these rows, copied line by line because they do not
        // start at the beginning of the source.
        auto* copy = new BlockPixelData (width, height);
        juce::Image::BitmapData from (juce::Image (this), juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (juce::Image (copy), juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) width * 4);
        return *copy;
    }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    juce::ImagePixelData::Ptr source;
    int top;
};
} // namespace

namespace PicturePixels
{
juce::Image make (int width, int height, bool cleared)
{
    // A non-positive side gives a null image rather than a zero-sized allocation.
    if (width <= 0 || height <= 0)
        return {};
    return juce::Image (new BlockPixelData (width, height, cleared));
}

juce::Image rows (const juce::Image& image, int top, int count)
{
    auto* whole = dynamic_cast<BlockPixelData*> (image.getPixelData());
    jassert (whole != nullptr);
    // An image 100 rows high with top 90 and count 20 would end at row 110, so it gives a null
    // image, as does an image not made by make().
    if (whole == nullptr || top < 0 || count <= 0 || top + count > image.getHeight())
        return {};
    return juce::Image (new RowsPixelData (whole, top, count));
}

size_t reservedBytes()
{
    return Blocks::get().reserved();
}

size_t usedBytes()
{
    return Blocks::get().used();
}
} // namespace PicturePixels
