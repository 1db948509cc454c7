// A write and its acknowledgements: which replies confirm which write, once, within its time.
#include "device/SysExCodec.h"

#include <gtest/gtest.h>

using namespace SysEx;
using Outcome = WritesInFlight::Outcome;

namespace
{
using Bytes = std::vector<uint8_t>;

// The acknowledgements a received message carries, in pattern order.
std::vector<Acknowledgement> acknowledgementsIn (const Bytes& message)
{
    std::vector<Acknowledgement> out;
    for (const auto& reply : decodeReply (message))
        if (auto a = acknowledgementOf (reply))
            out.push_back (*a);
    return out;
}

// Feeds every acknowledgement of the message to the writes; the outcome of the last.
Outcome receive (WritesInFlight& writes, const Bytes& message, int connection = 1)
{
    auto outcome = Outcome::none;
    for (const auto& a : acknowledgementsIn (message))
        outcome = writes.acknowledge (a, connection);
    return outcome;
}

constexpr juce::int64 sentAt = 1'700'000'000'000;
} // namespace

// Each family's settings write is confirmed by its keyboard's own answer, and by nothing
// else: the answers as the keyboards send them.
TEST (WritesInFlight, EachSettingsWriteEndsWithItsKeyboardsAcknowledgement)
{
    struct Case
    {
        Family family;
        std::vector<Bytes> answers;   // all of them needed, in this order
    };
    const Bytes plexa25Accept { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x41, 0xF7 };
    const Case cases[] = {
        { Family::plexa49, { { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x45, 0xF7 } } },
        { Family::plexa25, { plexa25Accept, plexa25Accept } },
        { Family::ksr,     { { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x45, 0xF7 } } },
        { Family::lumo,    { { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x00, 0x00, 0x00, 0xF7 } } },
        { Family::mote,    { { 0xF0, 0x21, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00, 0xF7 } } },
        { Family::moteTwo, { { 0xF0, 0x23, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00, 0xF7 } } },
        { Family::orvex,   { { 0xF0, 0x66, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7 } } },
        { Family::haldor,  { { 0xF0, 0x41, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0xF7 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (int (c.family));
        WritesInFlight writes;
        writes.open (acknowledgementsOfSettingsWrite (c.family), 1, sentAt);
        ASSERT_EQ (writes.size(), 1);

        // Every other family's answers leave it waiting.
        for (const auto& other : cases)
        {
            if (other.family == c.family)
                continue;
            for (const auto& answer : other.answers)
                EXPECT_EQ (receive (writes, answer), Outcome::none) << "answer of family " << int (other.family);
        }

        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ (receive (writes, c.answers[i]), i + 1 < c.answers.size() ? Outcome::progressed : Outcome::completed);
        EXPECT_TRUE (writes.isEmpty());

        // The same answer again: no write waits for it.
        EXPECT_EQ (receive (writes, c.answers.back()), Outcome::none);
    }
}

TEST (WritesInFlight, OneMoteTwoCurveAcknowledgementConfirmsOneWriteOnce)
{
    const Bytes moteTwoCurveAck { 0xF0, 0x23, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 };
    ASSERT_EQ (acknowledgementsIn (moteTwoCurveAck), (std::vector<Acknowledgement> { { 5, Family::moteTwo } }))
        << "one acknowledgement, not the Orvex's too";

    WritesInFlight writes;
    writes.open ({ { 5, Family::moteTwo } }, 1, sentAt);
    EXPECT_EQ (receive (writes, { 0xF0, 0x21, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), Outcome::none) << "a MOTE's";
    EXPECT_EQ (receive (writes, { 0xF0, 0x65, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), Outcome::none) << "an Orvex's";
    EXPECT_EQ (receive (writes, moteTwoCurveAck), Outcome::completed);
    EXPECT_EQ (receive (writes, moteTwoCurveAck), Outcome::none);
}

TEST (WritesInFlight, APlexa25WriteNeedsBothBlocksAccepted)
{
    const Bytes accept { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x41, 0xF7 };
    WritesInFlight writes;
    writes.open (acknowledgementsOfSettingsWrite (Family::plexa25), 1, sentAt);
    EXPECT_EQ (receive (writes, accept), Outcome::progressed);
    EXPECT_EQ (writes.expire (sentAt + WritesInFlight::timeoutMs), 1) << "one acceptance is no confirmation";
    EXPECT_EQ (receive (writes, accept), Outcome::none) << "the late second acceptance confirms nothing";
}

TEST (WritesInFlight, AWriteHasFiveSecondsAndOnlyItsConnection)
{
    const Bytes ksrAck { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x45, 0xF7 };
    WritesInFlight writes;
    writes.open (acknowledgementsOfSettingsWrite (Family::ksr), 7, sentAt);
    EXPECT_EQ (writes.expire (sentAt + 4999), 0);
    EXPECT_EQ (receive (writes, ksrAck, 8), Outcome::none) << "an answer on a later connection";
    EXPECT_TRUE (writes.awaits (17, 7));
    EXPECT_FALSE (writes.awaits (17, 8));
    EXPECT_EQ (writes.expire (sentAt + 5000), 1);
    EXPECT_TRUE (writes.isEmpty());
    EXPECT_EQ (receive (writes, ksrAck, 7), Outcome::none) << "the write was given up";
}

// The settings record sent again before the keyboard confirmed it: the Haldor keeps the newest
// block it was sent and answers one commit for both, so the older write ends with the newer,
// once. Writes of other kinds, or to another keyboard, keep their own answers.
TEST (WritesInFlight, ANewerWriteOfTheSameKindSupersedesTheOlder)
{
    const Bytes haldorCommitAnswer { 0xF0, 0x41, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0xF7 };
    const Bytes haldorCurveAnswer { 0xF0, 0x41, 0x00, 0x02, 0x00, 0x05, 0x00, 0x00, 0xF7 };
    const std::vector<Acknowledgement> record { { 32, Family::haldor } }, curve { { 34, Family::haldor } };
    struct Case
    {
        const char* name;
        std::vector<Acknowledgement> second;
        int secondConnection;
        int waiting;                          // writes in flight once both are sent
        std::vector<Bytes> answers;           // as the keyboards send them
        std::vector<Outcome> outcomes;
    };
    const Case cases[] = {
        { "the record twice", record, 1, 1, { haldorCommitAnswer, haldorCommitAnswer }, { Outcome::completed, Outcome::none } },
        { "the record, then a curve", curve, 1, 2, { haldorCommitAnswer, haldorCurveAnswer }, { Outcome::completed, Outcome::completed } },
        { "to two keyboards", record, 2, 2, { haldorCommitAnswer, haldorCommitAnswer }, { Outcome::completed, Outcome::completed } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WritesInFlight writes;
        writes.open (record, 1, sentAt);
        writes.open (c.second, c.secondConnection, sentAt + 100);
        EXPECT_EQ (writes.size(), c.waiting);
        const int connections[] = { 1, c.secondConnection };
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ (receive (writes, c.answers[i], connections[i]), c.outcomes[i]) << "answer " << i;
        EXPECT_TRUE (writes.isEmpty());
    }

    // A keyboard that answers neither: one write is given up, when the newer one's time is out.
    WritesInFlight writes;
    writes.open (record, 1, sentAt);
    writes.open (record, 1, sentAt + 4000);
    EXPECT_EQ (writes.expire (sentAt + 5000), 0);
    EXPECT_EQ (writes.expire (sentAt + 9000), 1);
    EXPECT_TRUE (writes.isEmpty());
}
