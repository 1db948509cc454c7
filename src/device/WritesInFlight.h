#pragma once

#include "device/ReplyDecoder.h"

#include <functional>
#include <optional>
#include <vector>

// A write is a conversation with an end: the program sends settings, the keyboard confirms
// them with its acknowledgements, and the user hears exactly once how it went. A write waits
// for each acknowledgement it is owed (a Plexa 25 settings write for the acceptance of both
// of its blocks) until its deadline; an acknowledgement that no write waits for (a keyboard
// replaying its answers, a late answer to a write already given up) completes nothing.
//
// Every family but the Haldor answers each write it is sent: each answer confirms the oldest
// write that waits for it, and a write its keyboard leaves unanswered runs out of time on its
// own, whatever the writes around it heard.
//
// The Haldor echoes a write block and keeps it until the program sends the commit; it then
// takes the newest block it holds and answers the commit. Two blocks that both reach it before
// either is committed are therefore kept as one, with one answer: the newer block's write takes
// the older one over while the older one's commit has not gone out, and the two end together.
// A block whose commit went out is never taken over: the commit's answer is its own. Each
// echoed block whose write still waits gets a commit, and a commit's answer confirms only a
// write whose commit went out.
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

// How a write ends, said where it is opened. An answered write is confirmed by the keyboard's
// answers to what was sent (every family's writes, the Haldor's curve writes among them). A
// Haldor block (the settings record, as Send and the Fixed curve send it) is first echoed; the
// program answers the echo with the commit, and the keyboard answers the commit.
enum class WriteKind
{
    answered,
    haldorBlock
};

// The kind of a family's settings write (the Send command): a Haldor block for the Haldor,
// answered for every other family.
WriteKind kindOfSettingsWrite (Family family);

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

    // A write of this kind sent on this connection at `now`, waiting for these
    // acknowledgements. A Haldor block waits for its echo first, and takes over an older block
    // of the connection whose commit has not gone out.
    void open (WriteKind kind, std::vector<Acknowledgement> expected, int connection, juce::int64 now);

    // The oldest write of the connection that waits for the acknowledgement takes it (the
    // answer to a Haldor commit: the oldest write whose commit went out).
    Outcome acknowledge (const Acknowledgement& acknowledgement, int connection);

    // The Haldor echoed a write block on this connection. When a write waits for that echo,
    // sendCommit is called to answer it with the commit; only a commit it sent (it returns
    // true) counts, and the write then waits for the commit's answer. True when a commit went
    // out. An echo that no write waits for asks for no commit; one whose commit could not go
    // out (the keyboard gone, its model unknown) leaves the write waiting for its echo.
    bool takeEcho (int connection, const std::function<bool()>& sendCommit);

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
        int blocksToEcho = 0;     // Haldor write blocks sent for this write and not echoed yet
        bool commitSent = false;  // a commit went out for one of its blocks
    };
    std::vector<Write> writes;
};
} // namespace SysEx
