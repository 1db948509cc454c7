#include "device/WritesInFlight.h"

#include <algorithm>

namespace SysEx
{
std::vector<Acknowledgement> acknowledgementsOfSettingsWrite (Family family)
{
    switch (family)
    {
        case Family::plexa49: return { { 18, Family::plexa49 } };
        case Family::plexa25: return { { 19, Family::plexa25 }, { 19, Family::plexa25 } };
        case Family::ksr:     return { { 17, Family::ksr } };
        case Family::lumo:    return { { 12, Family::lumo } };
        case Family::mote:    return { { 7, Family::mote } };
        case Family::moteTwo: return { { 7, Family::moteTwo } };
        case Family::orvex:   return { { 25, Family::orvex } };
        case Family::haldor:  return { { 32, Family::haldor } };
        case Family::none:    break;
    }
    return {};
}

std::optional<Acknowledgement> acknowledgementOf (const Reply& reply)
{
    if (auto* ack = std::get_if<WriteAcknowledged> (&reply.data))
        return Acknowledgement { reply.pattern, ack->family };
    if (auto* accept = std::get_if<AcceptReply> (&reply.data); accept != nullptr && accept->family == Family::plexa25)
        return Acknowledgement { reply.pattern, accept->family };
    return std::nullopt;
}

void WritesInFlight::open (std::vector<Acknowledgement> expected, int connection, juce::int64 now)
{
    if (expected.empty())
        return;
    writes.erase (std::remove_if (writes.begin(), writes.end(), [&] (const Write& w)
                  {
                      return w.connection == connection
                          && std::is_permutation (w.expected.begin(), w.expected.end(), expected.begin(), expected.end());
                  }),
                  writes.end());
    auto waitingFor = expected;
    writes.push_back ({ std::move (expected), std::move (waitingFor), connection, now + timeoutMs });
}

WritesInFlight::Outcome WritesInFlight::acknowledge (const Acknowledgement& acknowledgement, int connection)
{
    for (auto w = writes.begin(); w != writes.end(); ++w)
    {
        if (w->connection != connection)
            continue;
        auto owed = std::find (w->waitingFor.begin(), w->waitingFor.end(), acknowledgement);
        if (owed == w->waitingFor.end())
            continue;
        w->waitingFor.erase (owed);
        if (! w->waitingFor.empty())
            return Outcome::progressed;
        writes.erase (w);
        return Outcome::completed;
    }
    return Outcome::none;
}

bool WritesInFlight::awaits (int pattern, int connection) const
{
    return std::any_of (writes.begin(), writes.end(), [&] (const Write& w)
    {
        return w.connection == connection
            && std::any_of (w.waitingFor.begin(), w.waitingFor.end(), [&] (const Acknowledgement& a) { return a.pattern == pattern; });
    });
}

int WritesInFlight::expire (juce::int64 now)
{
    const auto before = writes.size();
    writes.erase (std::remove_if (writes.begin(), writes.end(), [now] (const Write& w) { return now >= w.deadline; }),
                  writes.end());
    return (int) (before - writes.size());
}
} // namespace SysEx
