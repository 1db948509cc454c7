#pragma once

#include "device/ReplyDecoder.h"

#include <optional>
#include <vector>

// A write is a conversation with an end: the program sends settings, the keyboard confirms
// them with its acknowledgements, and the user hears exactly once how it went. A write waits
// for each acknowledgement it is owed (a Plexa 25 settings write for the acceptance of both
// of its blocks) until its deadline; an acknowledgement that no write waits for (a keyboard
// replaying its answers, a late answer to a write already given up) completes nothing.
//
// A newer write of the same kind on the same connection (the settings record sent again
// before the keyboard confirmed it) supersedes the older one: it carries everything the older
// one did, and the two end together, once. A keyboard may keep only the newest write it was
// sent (the Haldor takes the one it holds with its next commit, and answers one commit for
// both); matched one answer to one write, the newer one would be reported not confirmed
// although the keyboard kept it.
namespace SysEx
{
// One acknowledgement a write waits for: the reply pattern (1 to 34) that carries it and the
// family the reply names (MOTE and MOTE+ share their patterns and differ by model byte).
struct Acknowledgement
{
    int pattern = 0;
    Family family = Family::none;

    bool operator== (const Acknowledgement& o) const noexcept { return pattern == o.pattern && family == o.family; }
};

// The acknowledgements of a family's settings write (the Send command): Plexa 49 "E" (18),
// Plexa 25 one acceptance per block (19, 19), KSR "E" (17), Lumo (12), MOTE and MOTE+ (7),
// Orvex (25), Haldor the answer to the commit (32). Empty for Family::none.
std::vector<Acknowledgement> acknowledgementsOfSettingsWrite (Family family);

// The acknowledgement a decoded reply is, if it is one: every WriteAcknowledged and the
// Plexa 25 acceptance (pattern 19). Accept replies of the reads (15, 16) are none.
std::optional<Acknowledgement> acknowledgementOf (const Reply& reply);

// The writes sent on the connections and not yet confirmed, oldest first.
class WritesInFlight
{
public:
    // How long a keyboard has to confirm a write.
    static constexpr juce::int64 timeoutMs = 5000;

    enum class Outcome
    {
        none,       // no write waits for this acknowledgement: only the monitor shows it
        progressed, // a write took it and waits for more
        completed   // it was the last one a write waited for: the write is confirmed
    };

    // A write sent on this connection at `now`, waiting for these acknowledgements. An older
    // write of the connection that was sent waiting for the same ones is superseded: it ends
    // with this one and is never reported on its own.
    void open (std::vector<Acknowledgement> expected, int connection, juce::int64 now);

    // The oldest write of the connection that waits for the acknowledgement takes it.
    Outcome acknowledge (const Acknowledgement& acknowledgement, int connection);

    // True when a write of the connection waits for an acknowledgement of this pattern.
    bool awaits (int pattern, int connection) const;

    // Gives up every write whose deadline has passed; how many there were.
    int expire (juce::int64 now);

    bool isEmpty() const noexcept { return writes.empty(); }
    int size() const noexcept { return (int) writes.size(); }

private:
    struct Write
    {
        std::vector<Acknowledgement> expected;   // as sent
        std::vector<Acknowledgement> waitingFor;
        int connection = 0;
        juce::int64 deadline = 0;
    };
    std::vector<Write> writes;
};
} // namespace SysEx
