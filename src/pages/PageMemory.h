#pragma once

#include <cstddef>
#include <functional>

// The memory of the model page about to be built.
//
// A page is one object of 40 to 210 KB, and on a fresh start each 4 KiB of it costs
// a page fault on the message thread the first time the page's constructor writes
// there (about 14 µs each on a virtual machine). A keyboard's page is built as soon
// as its port opens; so the memory is mapped then and a worker faults it in, from the
// last page back, while the message thread builds the page from the front.
namespace PageMemory
{
// Maps memory for a page of `bytes` (or keeps the memory mapped earlier for that
// size) and returns the job that faults it in, to run on another thread. The job is
// empty when there is nothing to do.
std::function<void()> prepare (size_t bytes);

// The prepared memory when it was mapped for `bytes`, else operator new's.
void* allocate (size_t bytes);

// Gives back memory of either kind.
void release (void*) noexcept;

// How much memory is prepared and not yet taken, and whether an object was built in
// prepared memory (tests).
size_t preparedBytes();
bool holds (const void*);
} // namespace PageMemory

// A page class derives from this to be built in the prepared memory.
struct BuiltInPreparedMemory
{
    static void* operator new (size_t bytes) { return PageMemory::allocate (bytes); }
    static void operator delete (void* p) noexcept { PageMemory::release (p); }
};
