/*
 * Simulates an upgradeable keyboard on a fake HID bus. It starts in application mode, where it
 * counts valid mode commands and, after a scripted number of replies, leaves the bus and comes
 * back as its bootloader. The bootloader checks command and data reports, collects each part's
 * 1024-byte chunks and answers status reads. All of this lives in a shared State, guarded by one
 * mutex and held both by the bus callbacks and by the public object. Reports are taken lazily:
 * each status read first takes every report sent since the last one, and the query methods call
 * catchUp() to take the final reports that no read follows. A Script adds misbehaviour such as
 * busy polls, restarts, damaged or refused reports and vanishing, and protocol breaches are
 * collected as text in faults rather than thrown.
 */
#include "SimulatedUpgradeKeyboard.h"

#include <cstring>

namespace
{
// The bootloader's own reading of the protocol.
constexpr size_t commandSize = 64, dataSize = 1088, chunkSize = 1024;
// The command byte sits at position 1 of every report; the report id at position 0 selects the
// part (0x60 + part for commands, 0x70 + part for data).
constexpr uint8_t modeCmd = 0x01, startCmd = 0x02, dataCmd = 0x03, commitCmd = 0x04, finishCmd = 0x05;
// These are the progress values answered in status byte 2; busy with state 0 after a start also
// asks the program to start the part again.
constexpr uint8_t busy = 1, done = 2, refused = 3;

int le16 (const std::vector<uint8_t>& r, size_t at)
{
    // A little-endian 16-bit field: bytes 0x40, 0x04 at positions 3 and 4 give 1088, the size a
    // data report must declare.
    return r[at] | (r[at + 1] << 8);
}

// A command's checksum is the low byte of the sum of its first 63 bytes, stored in byte 63;
// callers check the size through goodHeader first, since this reads indexes up to 63.
bool goodCommandSum (const std::vector<uint8_t>& r)
{
    unsigned s = 0;
    for (size_t i = 0; i < 63; ++i)
        s += r[i];
    return (s & 0xFF) == r[63];
}

// The sum runs over every byte except the checksum byte 63 and is folded back into one byte by
// subtracting 255 whenever it passes 255; for example 250 plus 10 makes 260, kept as 5.
bool goodDataSum (const std::vector<uint8_t>& r)
{
    unsigned s = 0;
    for (size_t i = 0; i < r.size(); ++i)
    {
        s += i == 63 ? 0 : r[i];
        if (s > 255)
            s -= 255;
    }
    return s == r[63];
}

// A valid header has exactly the expected size, 0x0F at byte 2, the same size again at bytes 3–4,
// and filler 0x0A at every byte from 17 to 62.
bool goodHeader (const std::vector<uint8_t>& r, size_t size)
{
    if (r.size() != size || r[2] != 0x0F || (size_t) le16 (r, 3) != size)
        return false;
    for (size_t i = 17; i < 63; ++i)
        if (r[i] != 0x0A)
            return false;
    return true;
}
} // namespace

// The bus callbacks capture a shared_ptr to the State, so it stays alive as long as the bus holds
// them, even past the public object.
struct SimulatedUpgradeKeyboard::State : std::enable_shared_from_this<SimulatedUpgradeKeyboard::State>
{
    State (SimulatedBootloader& b, Script s, Names n) : bus (b), script (std::move (s)), names (std::move (n)) {}

    SimulatedBootloader& bus;
    const Script script;
    const Names names;

    mutable std::mutex lock;
    juce::String appPath, bootPath;
    // onBus turns false only when the bootloader vanishes by script; toldApplication records a
    // 'run the application' command received in the bootloader.
    bool inBootloader = false, onBus = true, toldApplication = false;
    // The loops resume from these indexes, so when a report list is given again only its new
    // entries are taken.
    size_t appProcessed = 0, bootProcessed = 0;
    // modeCommands counts valid mode commands aimed at the bootloader; applicationAnswers counts
    // the 'still the application' replies given after the first such command.
    int modeCommands = 0, applicationAnswers = 0;

    // The bootloader's view of the transfer.
    int nextPart = 0, currentPart = -1, announcedCount = 0, nextChunk = 0, lastGoodChunk = -1;
    // restarted makes restartPartOnce act once; lastChunkBad is true from the arrival of a data
    // report until it passes every check, and it makes the next commit refused.
    bool restarted = false, lastChunkBad = false;
    // Counts every data report, good or bad, as the index used by damageDataReport and
    // vanishAfterDataReports.
    int dataReports = 0;
    // The status the next read returns, set by the last command or data report taken.
    uint8_t answerReportId = 0, answerState = 0, answerProgress = 0;
    // The number of status reads still to answer busy (-1: forever) and still to answer 'accepted,
    // not ready'.
    int busyLeft = 0, readAgainLeft = 0;
    std::map<int, std::vector<uint8_t>> parts;
    std::vector<int> finished;
    juce::StringArray faults;

    // Faults are only collected, never thrown, so a test reads them through faults() after the
    // run.
    void fault (const juce::String& text) { faults.add (text); }

    // Caller holds lock. Plugs the bootloader, using the keyboard's vendor id when the names give
    // no bootloader vendor id.
    void plugBootloader()
    {
        HidDeviceInfo info;
        info.vendorId = names.bootloaderVendorId.value_or (names.vendorId);
        info.productId = names.bootloaderProductId;
        info.manufacturer = names.manufacturer;
        info.product = names.bootloaderProduct;
        auto self = shared_from_this();
        bootPath = bus.plug (info, [self] (const std::vector<SimulatedBootloader::Report>& sent, uint8_t* buffer, size_t length)
                             { return self->answerBoot (sent, buffer, length); }).path;
        inBootloader = true;
    }

    // ---- the keyboard under its own name ----
    int answerApp (const std::vector<SimulatedBootloader::Report>& sent, uint8_t* buffer, size_t length)
    {
        // The switch to the bootloader happens after this block, so the application device is
        // unplugged without the state lock held.
        bool switchNow = false;
        {
            std::lock_guard<std::mutex> g (lock);
            for (; appProcessed < sent.size(); ++appProcessed)
            {
                const auto& r = sent[appProcessed].bytes;
                // Anything that is not a 64-byte mode command with a good header and checksum is
                // logged and skipped.
                if (r.size() != commandSize || r[1] != modeCmd || ! goodHeader (r, commandSize) || ! goodCommandSum (r))
                {
                    fault ("keyboard: report that is no good mode command");
                    continue;
                }
                // Only report id 0x60 with target 0 (the bootloader) counts as a request to
                // switch.
                if (r[0] != 0x60 || r[5] != 0)
                    fault ("keyboard: mode command with report id or target other than 0x60 / bootloader");
                else
                    ++modeCommands;
            }
            // Byte 0 holds the report id the program asked for and is left as it is; byte 5
            // reports which code is running.
            std::memset (buffer + 1, 0, length - 1);
            buffer[5] = 1;   // running its application
            if (modeCommands > 0)
            {
                // For example, with modeAnswersBeforeSwitch of 2 the first two reads after a mode
                // command still answer 1, and the third answers 0 and triggers the switch.
                if (applicationAnswers >= script.modeAnswersBeforeSwitch)
                {
                    buffer[5] = 0;
                    switchNow = true;
                }
                else
                    ++applicationAnswers;
            }
        }
        if (switchNow)
        {
            // The application device is removed before the bootloader is plugged, so the two are
            // never on the bus together.
            bus.unplug (appPath);
            std::lock_guard<std::mutex> g (lock);
            plugBootloader();
        }
        return (int) length;
    }

    // ---- the bootloader ----
    void takeReport (std::vector<uint8_t> r)
    {
        if (r.empty())
            return fault ("empty report");
        const uint8_t id = r[0];
        // Ids 0x70 to 0x7F carry data for part id minus 0x70.
        if (id >= 0x70 && id < 0x80)
            return takeData (std::move (r), id - 0x70);
        if (id < 0x60 || id >= 0x70)
            return fault ("unknown report id " + juce::String::toHexString (id));
        // A malformed command still sets the answer to 'refused' for its report id, so the next
        // read reports it.
        if (! goodHeader (r, commandSize) || ! goodCommandSum (r))
        {
            answerReportId = id;
            answerState = 0;
            answerProgress = refused;
            return fault ("command report with a bad layout or checksum");
        }
        const int part = id - 0x60;
        switch (r[1])
        {
            case modeCmd:
                // In the bootloader only 'run the application' (target 1 on id 0x60) is accepted;
                // it is recorded but does not change the mode.
                if (id == 0x60 && r[5] == 1)
                    toldApplication = true;
                else
                    fault ("mode command other than 'run the application' in the bootloader");
                return;
            case startCmd: return takeStart (r, part);
            case commitCmd: return takeCommit (r, part);
            case finishCmd: return takeFinish (r, part);
            default: return fault ("unknown command " + juce::String (r[1]));
        }
    }

    // A start is accepted for the part that is due or as a repeat of the current one; it resets
    // the chunk count and discards that part's earlier data.
    void takeStart (const std::vector<uint8_t>& r, int part)
    {
        answerReportId = r[0];
        if (part != nextPart && part != currentPart)
        {
            answerState = 0;
            answerProgress = refused;
            return fault ("start of part " + juce::String (part) + " while part " + juce::String (nextPart) + " was due");
        }
        // A wrong chunk index or a zero count is logged, but the start still goes on.
        if (le16 (r, 10) != 0 || le16 (r, 12) == 0)
            fault ("start with a chunk index or a chunk count of 0");
        // Busy polls left over from an earlier finish must not carry into this part.
        busyLeft = 0;
        currentPart = part;
        announcedCount = le16 (r, 12);
        nextChunk = 0;
        lastGoodChunk = -1;
        parts[part].clear();
        // The first start of this part answers state 0 with busy, which asks the program to start
        // again; the repeated start is then accepted.
        if (script.restartPartOnce && *script.restartPartOnce == part && ! restarted)
        {
            restarted = true;
            answerState = 0;
            answerProgress = busy;   // start this part again
            return;
        }
        // The next reads answer 'accepted, not ready' this many times before done shows.
        readAgainLeft = script.startReadAgainAnswers;
        answerState = 2;
        answerProgress = done;
    }

    void takeData (std::vector<uint8_t> r, int part)
    {
        const int index = dataReports++;
        // Flipping one bit of byte 100 breaks the data checksum, which the checks below then
        // catch.
        if (script.damageDataReport && *script.damageDataReport == index && r.size() > 100)
            r[100] ^= 0x10;   // damaged on the line
        // The answer is set to busy with state 2 before any check, so a read after any data
        // report, good or bad, sees busy.
        answerReportId = (uint8_t) (0x60 + part);
        answerState = 2;
        answerProgress = busy;
        busyLeft = 0;
        lastChunkBad = true;
        if (! goodHeader (r, dataSize) || r[1] != dataCmd)
            return fault ("data report with a bad layout");
        if (! goodDataSum (r))
            return fault ("data report " + juce::String (index) + " with a bad checksum");
        if (part != currentPart)
            return fault ("data of part " + juce::String (part) + " during part " + juce::String (currentPart));
        if (le16 (r, 10) != nextChunk || le16 (r, 12) != announcedCount)
            return fault ("data chunk " + juce::String (le16 (r, 10)) + "/" + juce::String (le16 (r, 12)) + " where chunk "
                          + juce::String (nextChunk) + "/" + juce::String (announcedCount) + " was due");
        lastChunkBad = false;
        lastGoodChunk = nextChunk;
        // The 1024 payload bytes after the 64-byte header are appended; nextChunk advances only on
        // commit.
        parts[part].insert (parts[part].end(), r.begin() + 64, r.end());
    }

    // A commit must name the chunk that last arrived good and the announced count. The fault is
    // skipped when that chunk was bad, because its data report already logged one.
    void takeCommit (const std::vector<uint8_t>& r, int part)
    {
        answerReportId = r[0];
        answerState = 2;
        if (part != currentPart || lastChunkBad || le16 (r, 10) != lastGoodChunk || le16 (r, 12) != announcedCount)
        {
            answerProgress = refused;
            if (! lastChunkBad)
                fault ("commit of chunk " + juce::String (le16 (r, 10)) + " that did not arrive last");
            return;
        }
        ++nextChunk;
        // A busyLeft of -1 never reaches 0 in answerBoot, so with neverDone every later read stays
        // busy.
        busyLeft = script.neverDone ? -1 : script.busyPollsPerCommit;
        answerProgress = done;
    }

    void takeFinish (const std::vector<uint8_t>& r, int part)
    {
        answerReportId = r[0];
        answerState = 2;
        // For example, with 3 chunks announced the finish is complete only after three commits,
        // and it must name index 2 and count 3.
        const bool complete = part == currentPart && nextChunk == announcedCount && le16 (r, 10) == announcedCount - 1
                           && le16 (r, 12) == announcedCount;
        // When expectedPartValues is given, it must hold an entry for this part equal to the value
        // at bytes 14–15. A wrong value or a scripted refusal is refused without a fault.
        const bool valueOk = script.expectedPartValues.empty()
                          || (part < (int) script.expectedPartValues.size() && le16 (r, 14) == script.expectedPartValues[(size_t) part]);
        if (! complete)
            fault ("finish of part " + juce::String (part) + " before all its chunks arrived");
        if (! complete || ! valueOk || (script.refuseFinishOfPart && *script.refuseFinishOfPart == part))
        {
            answerProgress = refused;
            return;
        }
        finished.push_back (part);
        nextPart = part + 1;
        busyLeft = script.busyPollsPerFinish;
        answerProgress = done;
    }

    // Takes what the bootloader was sent since the last read (the last report of a
    // transfer is followed by no read).
    void catchUp()
    {
        // The path is copied under the lock and the bus's report list is fetched without it; the
        // reports are then taken under the lock again.
        juce::String path;
        {
            std::lock_guard<std::mutex> g (lock);
            path = bootPath;
        }
        if (path.isEmpty())
            return;
        // bootProcessed counts into this filtered list, so it must list the reports in the same
        // order as the list the bus hands answerBoot.
        std::vector<SimulatedBootloader::Report> sent;
        for (auto& r : bus.reports())
            if (r.path == path)
                sent.push_back (r);
        std::lock_guard<std::mutex> g (lock);
        takeAll (sent);
    }

    // Caller holds lock. Output reports are logged and skipped; only feature reports are taken.
    void takeAll (const std::vector<SimulatedBootloader::Report>& sent)
    {
        for (; bootProcessed < sent.size(); ++bootProcessed)
        {
            if (sent[bootProcessed].kind != SimulatedBootloader::ReportKind::feature)
            {
                fault ("output report");
                continue;
            }
            takeReport (sent[bootProcessed].bytes);
        }
    }

    int answerBoot (const std::vector<SimulatedBootloader::Report>& sent, uint8_t* buffer, size_t length)
    {
        bool vanish = false;
        {
            std::lock_guard<std::mutex> g (lock);
            // Every pending report is taken before the status is built, so the read answers the
            // latest command.
            takeAll (sent);
            // Once the scripted number of data reports has arrived, the read fails with -1 and the
            // bootloader leaves the bus.
            vanish = script.vanishAfterDataReports && dataReports >= *script.vanishAfterDataReports;
            if (! vanish)
            {
                std::memset (buffer + 1, 0, length - 1);
                // The program must read status with the report id of the last command or data
                // report's part.
                if (buffer[0] != answerReportId)
                    fault ("status read with report id " + juce::String::toHexString (buffer[0]) + " after a command to "
                           + juce::String::toHexString (answerReportId));
                buffer[1] = answerState;
                buffer[2] = answerProgress;
                buffer[5] = 0;   // running the bootloader
                // For example, a busyPollsPerCommit of 2 makes the two reads after a commit show
                // busy (or 0 with zeroWhileBusy) and the third show done; the not-ready answers
                // come only once busyLeft is 0.
                if (answerProgress == done && buffer[1] == 2 && busyLeft != 0)
                {
                    buffer[2] = script.zeroWhileBusy ? 0 : busy;
                    if (busyLeft > 0)
                        --busyLeft;
                }
                else if (answerProgress == done && readAgainLeft > 0)
                {
                    buffer[1] = 1;   // accepted, not ready
                    --readAgainLeft;
                }
            }
        }
        if (vanish)
        {
            bus.unplug (bootPath);
            std::lock_guard<std::mutex> g (lock);
            onBus = false;
            return -1;
        }
        return (int) length;
    }
};

SimulatedUpgradeKeyboard::SimulatedUpgradeKeyboard (SimulatedBootloader& bus, Script script, Names names)
    : state (std::make_shared<State> (bus, std::move (script), std::move (names)))
{
    std::lock_guard<std::mutex> g (state->lock);
    // With startInBootloader the keyboard appears as its bootloader at once; otherwise it appears
    // as the keyboard, and its mode commands trigger the switch.
    if (state->script.startInBootloader)
    {
        state->plugBootloader();
        return;
    }
    HidDeviceInfo info;
    info.vendorId = state->names.vendorId;
    info.productId = state->names.keyboardProductId;
    info.manufacturer = state->names.manufacturer;
    info.product = state->names.keyboardProduct;
    auto self = state;
    state->appPath = bus.plug (info, [self] (const std::vector<SimulatedBootloader::Report>& sent, uint8_t* buffer, size_t length)
                               { return self->answerApp (sent, buffer, length); }).path;
}

std::map<int, std::vector<uint8_t>> SimulatedUpgradeKeyboard::receivedParts() const
{
    // Queries that depend on the bootloader's reports call catchUp first, so reports sent after
    // the last status read count too.
    state->catchUp();
    std::lock_guard<std::mutex> g (state->lock);
    return state->parts;
}

std::vector<int> SimulatedUpgradeKeyboard::finishedParts() const
{
    state->catchUp();
    std::lock_guard<std::mutex> g (state->lock);
    return state->finished;
}

juce::StringArray SimulatedUpgradeKeyboard::faults() const
{
    state->catchUp();
    std::lock_guard<std::mutex> g (state->lock);
    return state->faults;
}

int SimulatedUpgradeKeyboard::modeCommandsReceived() const
{
    // Mode commands are counted inside answerApp's reads, so this query needs no catchUp.
    std::lock_guard<std::mutex> g (state->lock);
    return state->modeCommands;
}

bool SimulatedUpgradeKeyboard::toldToRunApplication() const
{
    state->catchUp();
    std::lock_guard<std::mutex> g (state->lock);
    return state->toldApplication;
}

bool SimulatedUpgradeKeyboard::isInBootloader() const
{
    std::lock_guard<std::mutex> g (state->lock);
    return state->inBootloader;
}

bool SimulatedUpgradeKeyboard::isOnBus() const
{
    std::lock_guard<std::mutex> g (state->lock);
    return state->onBus;
}
