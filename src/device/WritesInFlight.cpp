/*
 * Keeps the list of writes awaiting confirmation and matches incoming replies against it, per
 * connection. A write is opened with the acknowledgements it is owed. acknowledge removes one from
 * the oldest matching write, takeEcho turns a Haldor block's echo into a sent commit, and expire
 * drops writes past their deadline. Haldor writes go open, then takeEcho, then acknowledge; other
 * families go straight from open to acknowledge.
 */
#include "device/WritesInFlight.h"

#include <algorithm>

namespace SysEx
{
WriteKind kindOfSettingsWrite (Family family)
{
    return family == Family::haldor ? WriteKind::haldorBlock : WriteKind::answered;
}

std::vector<Acknowledgement> acknowledgementsOfSettingsWrite (Family family)
{
    switch (family)
    {
        case Family::plexa49: return { { 18, Family::plexa49 } };
        // The two entries are identical: acknowledge removes one per matching reply, so a Plexa 25
        // write progresses on the first pattern 19 and completes on the second.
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
    // An AcceptReply counts only when it names Plexa 25; any other accept returns nullopt.
    if (auto* accept = std::get_if<AcceptReply> (&reply.data); accept != nullptr && accept->family == Family::plexa25)
        return Acknowledgement { reply.pattern, accept->family };
    return std::nullopt;
}

void WritesInFlight::open (WriteKind kind, std::vector<Acknowledgement> expected, int connection, juce::int64 now)
{
    // With nothing to wait for, no write is recorded, so a Family::none settings write leaves the
    // list unchanged.
    if (expected.empty())
        return;

    int blocksToEcho = 0;
    if (kind == WriteKind::haldorBlock)
    {
        blocksToEcho = 1;
        // The keyboard will keep this block in place of any older one still held uncommitted:
        // their echoes are this write's now, and so is the one answer their commits get.
        writes.erase (std::remove_if (writes.begin(), writes.end(), [&] (const Write& w)
                      {
                          if (w.connection != connection || w.blocksToEcho == 0 || w.commitSent)
                              return false;
                          blocksToEcho += w.blocksToEcho;
                          return true;
                      }),
                      writes.end());
    }
    // expected stays as sent while waitingFor shrinks as acknowledgements arrive.
    auto waitingFor = expected;
    writes.push_back ({ std::move (expected), std::move (waitingFor), connection, now + timeoutMs, blocksToEcho, false });
}

WritesInFlight::Outcome WritesInFlight::acknowledge (const Acknowledgement& acknowledgement, int connection)
{
    for (auto w = writes.begin(); w != writes.end(); ++w)
    {
        if (w->connection != connection)
            continue;
        // A Haldor block is answered through its commit: while it waits for its echo, an
        // answer is another block's.
        if (w->blocksToEcho > 0 && ! w->commitSent)
            continue;
        auto owed = std::find (w->waitingFor.begin(), w->waitingFor.end(), acknowledgement);
        if (owed == w->waitingFor.end())
            continue;
        w->waitingFor.erase (owed);
        if (! w->waitingFor.empty())
            return Outcome::progressed;
        // Erasing and returning at once means the invalidated iterator is never used again.
        writes.erase (w);
        return Outcome::completed;
    }
    return Outcome::none;
}

bool WritesInFlight::takeEcho (int connection, const std::function<bool()>& sendCommit)
{
    for (auto& w : writes)
    {
        if (w.connection != connection || w.blocksToEcho == 0)
            continue;
        // Marked only once the commit is out: the answer to a commit never sent is another's.
        if (! sendCommit())
            return false;
        // With blocksToEcho 2, a second echo also sends a commit; the write still waits for its
        // single answer.
        --w.blocksToEcho;
        w.commitSent = true;
        return true;
    }
    return false;
}

int WritesInFlight::expire (juce::int64 now)
{
    const auto before = writes.size();
    writes.erase (std::remove_if (writes.begin(), writes.end(), [now] (const Write& w) { return now >= w.deadline; }),
                  writes.end());
    // remove_if keeps the surviving writes in their order, so oldest-first still holds after
    // expiry.
    return (int) (before - writes.size());
}
} // namespace SysEx
