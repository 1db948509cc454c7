// The memory of the page about to be built: mapped and faulted in on another thread
// when a keyboard's port opens, then taken by that page.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/SimulatedKeyboard.h"
#include "fakes/TestPlatform.h"
#include "pages/PageMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

using namespace testing_support;

namespace
{
// How many of the pages of [p, p + bytes) are in memory.
size_t residentPages (const void* p, size_t bytes)
{
    const auto pageSize = (size_t) ::sysconf (_SC_PAGESIZE);
    const auto count = (bytes + pageSize - 1) / pageSize;
    std::vector<unsigned char> in (count);
    if (::mincore (const_cast<void*> (p), bytes, in.data()) != 0)
        return 0;
    size_t n = 0;
    for (auto c : in)
        n += (c & 1) != 0 ? 1 : 0;
    return n;
}

template <size_t bytes>
struct Sized : BuiltInPreparedMemory
{
    unsigned char data[bytes];
};

constexpr size_t pageSize4k = 4096;
} // namespace

TEST (PageMemory, TheJobFaultsInThePreparedMemoryAndOnlyThePageOfThatSizeTakesIt)
{
    constexpr size_t bytes = 150 * 1000;
    auto job = PageMemory::prepare (sizeof (Sized<bytes>));
    ASSERT_TRUE (job);
    EXPECT_GE (PageMemory::preparedBytes(), bytes);
    EXPECT_FALSE (PageMemory::prepare (sizeof (Sized<bytes>))) << "already prepared for that size";

    // Another size takes its memory from the heap and leaves the prepared memory.
    auto other = std::make_unique<Sized<bytes / 2>>();
    EXPECT_FALSE (PageMemory::holds (other.get()));
    EXPECT_GE (PageMemory::preparedBytes(), bytes);

    job();
    job = nullptr;
    std::unique_ptr<Sized<bytes>> page (new Sized<bytes>); // default-initialised: nothing written yet
    ASSERT_TRUE (PageMemory::holds (page.get()));
    EXPECT_EQ (PageMemory::preparedBytes(), 0u);
    const auto pages = (bytes + pageSize4k - 1) / pageSize4k;
    EXPECT_EQ (residentPages (page.get(), bytes), pages) << "every page is in memory before the page writes to it";

    std::memset (page->data, 0x5a, bytes); // the object's memory is all usable
    const void* where = page.get();
    page.reset();
    EXPECT_FALSE (PageMemory::holds (where));
    EXPECT_EQ (residentPages (where, bytes), 0u) << "given back to the system";
}

TEST (PageMemory, AJobThatRunsAfterThePageHasGoneDoesNoHarm)
{
    constexpr size_t bytes = 90 * 1000;
    auto job = PageMemory::prepare (sizeof (Sized<bytes>));
    ASSERT_TRUE (job);
    auto page = std::make_unique<Sized<bytes>>();
    ASSERT_TRUE (PageMemory::holds (page.get()));
    const void* where = page.get();
    page.reset();
    EXPECT_GT (residentPages (where, 4096), 0u) << "still mapped while the job holds it";
    job();
    job = nullptr;
    EXPECT_EQ (residentPages (where, bytes), 0u);
}

// Plugging a keyboard in builds its page in memory made ready for it while the port opened.
TEST (PageMemory, APluggedKeyboardsPageIsBuiltInItsPreparedMemory)
{
    TestPlatform platform;
    prepareProgramWideState();
    auto mc = std::make_unique<MainComponent>();
    mc->stopTimer(); // the test runs the port poll itself
    pumpMessages (20);

    SimulatedKeyboard keyboard (platform.midi, SimulatedKeyboard::Model::plexa25);
    keyboard.plug();
    mc->timerCallback();
    ASSERT_TRUE (pumpUntil ([&] { return mc->px25Page != nullptr; }, 3000));
    EXPECT_TRUE (PageMemory::holds (mc->px25Page.get()));
    EXPECT_EQ (residentPages (mc->px25Page.get(), sizeof (PX25_MainControl)),
               (sizeof (PX25_MainControl) + pageSize4k - 1) / pageSize4k);

    keyboard.unplug();
    mc->timerCallback();
    pumpMessages (50);
    mc.reset();
    pumpMessages (10);
}
