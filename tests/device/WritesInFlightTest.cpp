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

// The Haldor's echo on the connection, its commit sent whenever a write waits for it: true when
// the commit went out.
bool echo (WritesInFlight& writes, int connection = 1)
{
    return writes.takeEcho (connection, [] { return true; });
}

// Each family's settings write, of its kind, and the answers to it, as its keyboard sends them:
// all of them needed, in this order (the Haldor's to the commit that follows its echo).
struct SettingsWriteAnswers
{
    Family family;
    WriteKind kind;
    std::vector<Bytes> answers;
};
const Bytes plexa25Accept { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x41, 0xF7 };
const SettingsWriteAnswers settingsWriteAnswers[] = {
    { Family::plexa49, WriteKind::answered, { { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x45, 0xF7 } } },
    { Family::plexa25, WriteKind::answered, { plexa25Accept, plexa25Accept } },
    { Family::ksr,     WriteKind::answered, { { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x45, 0xF7 } } },
    { Family::lumo,    WriteKind::answered, { { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x00, 0x00, 0x00, 0xF7 } } },
    { Family::mote,    WriteKind::answered, { { 0xF0, 0x21, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00, 0xF7 } } },
    { Family::moteTwo, WriteKind::answered, { { 0xF0, 0x23, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00, 0xF7 } } },
    { Family::orvex,   WriteKind::answered, { { 0xF0, 0x66, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7 } } },
    { Family::haldor,  WriteKind::haldorBlock, { { 0xF0, 0x41, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0xF7 } } },
};
} // namespace

// Each family's settings write is confirmed by its keyboard's own answer, and by nothing
// else: the answers as the keyboards send them.
TEST (WritesInFlight, EachSettingsWriteEndsWithItsKeyboardsAcknowledgement)
{
    const auto& cases = settingsWriteAnswers;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (int (c.family));
        EXPECT_EQ (kindOfSettingsWrite (c.family), c.kind);
        WritesInFlight writes;
        writes.open (c.kind, acknowledgementsOfSettingsWrite (c.family), 1, sentAt);
        ASSERT_EQ (writes.size(), 1);

        // Every other family's answers leave it waiting.
        for (const auto& other : cases)
        {
            if (other.family == c.family)
                continue;
            for (const auto& answer : other.answers)
                EXPECT_EQ (receive (writes, answer), Outcome::none) << "answer of family " << int (other.family);
        }

        // Only the Haldor echoes its block and waits for the commit the program then sends.
        EXPECT_EQ (echo (writes), c.family == Family::haldor);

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
    writes.open (WriteKind::answered, { { 5, Family::moteTwo } }, 1, sentAt);
    EXPECT_EQ (receive (writes, { 0xF0, 0x21, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), Outcome::none) << "a MOTE's";
    EXPECT_EQ (receive (writes, { 0xF0, 0x65, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }), Outcome::none) << "an Orvex's";
    EXPECT_EQ (receive (writes, moteTwoCurveAck), Outcome::completed);
    EXPECT_EQ (receive (writes, moteTwoCurveAck), Outcome::none);
}

TEST (WritesInFlight, APlexa25WriteNeedsBothBlocksAccepted)
{
    const Bytes accept { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x41, 0xF7 };
    WritesInFlight writes;
    writes.open (WriteKind::answered, acknowledgementsOfSettingsWrite (Family::plexa25), 1, sentAt);
    EXPECT_EQ (receive (writes, accept), Outcome::progressed);
    EXPECT_EQ (writes.expire (sentAt + WritesInFlight::timeoutMs), 1) << "one acceptance is no confirmation";
    EXPECT_EQ (receive (writes, accept), Outcome::none) << "the late second acceptance confirms nothing";
}

TEST (WritesInFlight, AWriteHasFiveSecondsAndOnlyItsConnection)
{
    const Bytes ksrAck { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x51, 0x58, 0x01, 0x00, 0x45, 0xF7 };
    WritesInFlight writes;
    writes.open (WriteKind::answered, acknowledgementsOfSettingsWrite (Family::ksr), 7, sentAt);
    EXPECT_EQ (writes.expire (sentAt + 4999), 0);
    EXPECT_EQ (receive (writes, ksrAck, 8), Outcome::none) << "an answer on a later connection";
    EXPECT_EQ (writes.expire (sentAt + 5000), 1);
    EXPECT_TRUE (writes.isEmpty());
    EXPECT_EQ (receive (writes, ksrAck, 7), Outcome::none) << "the write was given up";
}

// The Haldor keeps the newest block it was sent until a commit takes it, and answers the
// commit: two blocks that reach it before either is committed end as one write, with one
// answer; a block whose commit went out ends with that commit's answer, and a later block is a
// write of its own, echoed and committed in turn. Curve writes, and another keyboard's writes,
// keep their own answers.
TEST (WritesInFlight, AHaldorBlockIsTakenOverOnlyWhileItsCommitHasNotGoneOut)
{
    const Bytes commitAnswer { 0xF0, 0x41, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0xF7 };
    const Bytes curveAnswer { 0xF0, 0x41, 0x00, 0x02, 0x00, 0x05, 0x00, 0x00, 0xF7 };
    struct Step
    {
        // echo: a write's commit is sent when one waits for the echo; echoUnsent: the program
        // cannot send it (the keyboard was unplugged before the echo was read, say).
        enum Kind { sendBlock, sendCurve, echo, echoUnsent, answerCommit, answerCurve } kind;
        int connection;
        int expected;   // writes waiting after a send; 1 or 0 for an echo a write waits for; an Outcome
    };
    using S = Step;
    constexpr int completed = int (Outcome::completed), none = int (Outcome::none);
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "two blocks before any echo",
          { { S::sendBlock, 1, 1 }, { S::sendBlock, 1, 1 }, { S::echo, 1, 1 }, { S::echo, 1, 1 }, { S::echo, 1, 0 },
            { S::answerCommit, 1, completed }, { S::answerCommit, 1, none } } },
        { "a block sent after the first one's commit went out",
          { { S::sendBlock, 1, 1 }, { S::echo, 1, 1 }, { S::sendBlock, 1, 2 },
            { S::answerCommit, 1, completed }, { S::echo, 1, 1 }, { S::answerCommit, 1, completed } } },
        { "a commit answer before the block was echoed",
          { { S::sendBlock, 1, 1 }, { S::answerCommit, 1, none }, { S::echo, 1, 1 }, { S::answerCommit, 1, completed } } },
        { "the record, then a curve",
          { { S::sendBlock, 1, 1 }, { S::sendCurve, 1, 2 }, { S::echo, 1, 1 },
            { S::answerCurve, 1, completed }, { S::answerCommit, 1, completed } } },
        { "an echo whose commit could not go out",
          { { S::sendBlock, 1, 1 }, { S::echoUnsent, 1, 1 }, { S::answerCommit, 1, none }, { S::echoUnsent, 1, 1 },
            { S::echo, 1, 1 }, { S::answerCommit, 1, completed } } },
        { "to two keyboards",
          { { S::sendBlock, 1, 1 }, { S::sendBlock, 2, 2 }, { S::echo, 2, 1 }, { S::answerCommit, 1, none },
            { S::answerCommit, 2, completed }, { S::echo, 1, 1 }, { S::answerCommit, 1, completed } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WritesInFlight writes;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto& step = c.steps[i];
            SCOPED_TRACE ("step " + std::to_string (i));
            switch (step.kind)
            {
                case S::sendBlock:
                    writes.open (WriteKind::haldorBlock, acknowledgementsOfSettingsWrite (Family::haldor), step.connection, sentAt);
                    EXPECT_EQ (writes.size(), step.expected);
                    break;
                case S::sendCurve:
                    writes.open (WriteKind::answered, { { 34, Family::haldor } }, step.connection, sentAt);
                    EXPECT_EQ (writes.size(), step.expected);
                    break;
                case S::echo:
                case S::echoUnsent:
                {
                    // The commit is asked for only when a write waits for the echo, and counts
                    // only when it went out.
                    bool commitAsked = false;
                    const bool committed = writes.takeEcho (step.connection, [&]
                    {
                        commitAsked = true;
                        return step.kind == S::echo;
                    });
                    EXPECT_EQ (commitAsked, step.expected == 1);
                    EXPECT_EQ (committed, step.expected == 1 && step.kind == S::echo);
                    break;
                }
                case S::answerCommit:
                    EXPECT_EQ (int (receive (writes, commitAnswer, step.connection)), step.expected);
                    break;
                case S::answerCurve:
                    EXPECT_EQ (int (receive (writes, curveAnswer, step.connection)), step.expected);
                    break;
            }
        }
        EXPECT_TRUE (writes.isEmpty());
    }

    // A keyboard that answers neither of two blocks: one write is given up, when the newer
    // one's time is out.
    WritesInFlight writes;
    writes.open (WriteKind::haldorBlock, acknowledgementsOfSettingsWrite (Family::haldor), 1, sentAt);
    writes.open (WriteKind::haldorBlock, acknowledgementsOfSettingsWrite (Family::haldor), 1, sentAt + 4000);
    EXPECT_EQ (writes.expire (sentAt + 5000), 0);
    EXPECT_EQ (writes.expire (sentAt + 9000), 1);
    EXPECT_TRUE (writes.isEmpty());
}

// Every other family answers each write: two writes of the same kind wait for an answer each,
// the oldest takes the first, and the one left unanswered runs out of time on its own.
TEST (WritesInFlight, EveryOtherFamilyAnswersEachWriteOnItsOwn)
{
    for (const auto& c : settingsWriteAnswers)
    {
        if (c.family == Family::haldor)
            continue;   // it answers the commit of the block it keeps (above)
        SCOPED_TRACE (int (c.family));
        for (const bool bothAnswered : { false, true })
        {
            SCOPED_TRACE (bothAnswered ? "both answered" : "the first answered");
            WritesInFlight writes;
            writes.open (c.kind, acknowledgementsOfSettingsWrite (c.family), 1, sentAt);
            writes.open (c.kind, acknowledgementsOfSettingsWrite (c.family), 1, sentAt + 100);
            EXPECT_EQ (writes.size(), 2);
            EXPECT_FALSE (echo (writes));

            for (int write = 0; write < (bothAnswered ? 2 : 1); ++write)
            {
                for (size_t i = 0; i < c.answers.size(); ++i)
                    EXPECT_EQ (receive (writes, c.answers[i]),
                               i + 1 < c.answers.size() ? Outcome::progressed : Outcome::completed);
                EXPECT_EQ (writes.size(), 1 - write);
            }
            EXPECT_EQ (writes.expire (sentAt + 100 + WritesInFlight::timeoutMs), bothAnswered ? 0 : 1);
            EXPECT_TRUE (writes.isEmpty());
        }
    }

    // A Plexa 49 curve write (the record and the velocity table) and a Send after it: each
    // answer goes to the oldest write that waits for it.
    WritesInFlight writes;
    writes.open (WriteKind::answered, { { 18, Family::plexa49 }, { 8, Family::none } }, 1, sentAt);
    writes.open (WriteKind::answered, acknowledgementsOfSettingsWrite (Family::plexa49), 1, sentAt);
    const Bytes recordAnswer { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x45, 0xF7 };
    const Bytes tableAnswer { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x05, 0x10, 0x40, 0xF7 };
    EXPECT_EQ (receive (writes, recordAnswer), Outcome::progressed);
    EXPECT_EQ (receive (writes, tableAnswer), Outcome::completed);
    EXPECT_EQ (receive (writes, recordAnswer), Outcome::completed);
    EXPECT_TRUE (writes.isEmpty());
}
