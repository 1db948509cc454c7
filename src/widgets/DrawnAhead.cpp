/*
 * Keeps the picture threads' finisher in an atomic; finish calls it only while one is set.
 */
#include "DrawnAhead.h"

#include <atomic>

namespace DrawnAhead
{
namespace
{
std::atomic<Finisher> finisher { nullptr };
}

void setFinisher (Finisher f)
{
    finisher.store (f);
}

void finish()
{
    if (auto f = finisher.load())
        f();
}
} // namespace DrawnAhead
