#include "PageMemory.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>
#include <new>

#if JUCE_LINUX
 #include <sys/mman.h>
 #include <unistd.h>
 #define TONMESA_PAGE_MEMORY 1
#else
 #define TONMESA_PAGE_MEMORY 0
#endif

namespace PageMemory
{
namespace
{
#if TONMESA_PAGE_MEMORY
// One mapping; it goes when the last holder (the page, or a job still faulting it in)
// lets it go.
struct Mapping
{
    explicit Mapping (size_t wanted)
    {
        const auto pageSize = (size_t) ::sysconf (_SC_PAGESIZE);
        size = (wanted + pageSize - 1) / pageSize * pageSize;
        auto* p = ::mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base = p == MAP_FAILED ? nullptr : static_cast<char*> (p);
    }

    ~Mapping()
    {
        if (base != nullptr)
            ::munmap (base, size);
    }

    // Faults the pages in without writing to them, in steps from the end back to the
    // front. A kernel without MADV_POPULATE_WRITE (before 5.14) refuses the first step.
    void faultIn() const
    {
       #ifndef MADV_POPULATE_WRITE
        constexpr int MADV_POPULATE_WRITE = 23;
       #endif
        constexpr size_t step = 32 * 1024;
        for (size_t end = size; end > 0;)
        {
            const size_t start = end > step ? end - step : 0;
            if (::madvise (base + start, end - start, MADV_POPULATE_WRITE) != 0)
                return;
            end = start;
        }
    }

    char* base = nullptr;
    size_t size = 0;
};

struct State
{
    std::mutex lock;
    std::shared_ptr<Mapping> prepared;
    size_t preparedFor = 0; // the page size it was mapped for
    std::map<void*, std::shared_ptr<Mapping>> inUse;
};

State& state()
{
    static auto* s = new State(); // lives to the end: pages may go during static destruction
    return *s;
}
#endif
} // namespace

std::function<void()> prepare (size_t bytes)
{
   #if TONMESA_PAGE_MEMORY
    if (bytes == 0)
        return {};
    auto& s = state();
    const std::lock_guard<std::mutex> hold (s.lock);
    if (s.prepared != nullptr && s.preparedFor == bytes)
        return {};
    auto mapping = std::make_shared<Mapping> (bytes);
    if (mapping->base == nullptr)
        return {};
    s.prepared = mapping;
    s.preparedFor = bytes;
    return [mapping] { mapping->faultIn(); };
   #else
    juce::ignoreUnused (bytes);
    return {};
   #endif
}

void* allocate (size_t bytes)
{
   #if TONMESA_PAGE_MEMORY
    auto& s = state();
    {
        const std::lock_guard<std::mutex> hold (s.lock);
        // Only the page it was mapped for takes it: a smaller one would leave the rest
        // faulted in for nothing.
        if (s.prepared != nullptr && s.preparedFor == bytes)
        {
            auto mapping = std::move (s.prepared);
            void* p = mapping->base;
            s.inUse.emplace (p, std::move (mapping));
            return p;
        }
    }
   #endif
    return ::operator new (bytes);
}

void release (void* p) noexcept
{
    if (p == nullptr)
        return;
   #if TONMESA_PAGE_MEMORY
    std::shared_ptr<Mapping> mapping;
    {
        auto& s = state();
        const std::lock_guard<std::mutex> hold (s.lock);
        if (auto it = s.inUse.find (p); it != s.inUse.end())
        {
            mapping = std::move (it->second);
            s.inUse.erase (it);
        }
    }
    if (mapping != nullptr)
        return; // unmapped here, or by the job that still holds it
   #endif
    ::operator delete (p);
}

bool holds (const void* p)
{
   #if TONMESA_PAGE_MEMORY
    auto& s = state();
    const std::lock_guard<std::mutex> hold (s.lock);
    return s.inUse.count (const_cast<void*> (p)) > 0;
   #else
    juce::ignoreUnused (p);
    return false;
   #endif
}

size_t preparedBytes()
{
   #if TONMESA_PAGE_MEMORY
    auto& s = state();
    const std::lock_guard<std::mutex> hold (s.lock);
    return s.prepared != nullptr ? s.prepared->size : 0;
   #else
    return 0;
   #endif
}
} // namespace PageMemory
