/*
 * Runs one firmware upgrade as a chain of short steps. The timer calls advance every tick, and
 * advance runs each step that is due. Each step makes one report exchange, then either names its
 * successor and delay through next, or ends the upgrade through fail or complete. The steps share
 * several pieces of state: device, the open HID device (first the keyboard, then its bootloader);
 * deadline, which bounds each run of polls; and plan, partIndex and chunkIndex, which say where
 * the transfer stands. The order is the keyboard switch, the bootloader search, then for each part
 * a start, each chunk with its commit polls, and a finish, and last the restart command.
 */
#include "FirmwareUpgrade.h"

#include <algorithm>

#include "platform/Clock.h"
#include "updates/FirmwareDevices.h"
#include "updates/FirmwareReports.h"

using namespace Firmware;

namespace
{
// The timer period; a step's delay is only honoured to within one tick.
constexpr int tickMs = 10;
// Steps run back to back within one tick at most this often; the rest waits for the next tick.
constexpr int maxStepsPerTick = 64;

// Example: part 0 of 2 gives " (part 1 of 2)"; a single part gives an empty text, so messages read
// the same as for a one-part image.
juce::String partName (int part, int count)
{
    return count > 1 ? " (part " + juce::String (part + 1) + " of " + juce::String (count) + ")" : juce::String();
}
} // namespace

// The family rules are chosen once here, from the model text, and stay fixed for the whole
// upgrade.
FirmwareUpgrade::FirmwareUpgrade (HidBus& b, const Clock& c, Target t)
    : bus (b), clock (c), target (std::move (t)), rules (rulesForModel (target.modelText))
{
}

FirmwareUpgrade::~FirmwareUpgrade()
{
    stopTimer();
}

// Before the plan exists, the count is the expected one: 1 for the keyboard series, else the
// image's part count. Once findBootloader has planned the transfer, the plan's own count replaces
// it.
int FirmwareUpgrade::getPartCount() const noexcept
{
    return plan.parts.empty() ? (rules.keyboardSeries ? 1 : (int) target.image.parts.size()) : (int) plan.parts.size();
}

juce::int64 FirmwareUpgrade::now() const
{
    return clock.nowMillis();
}

void FirmwareUpgrade::start()
{
    // start may be called once only, from notStarted.
    jassert (state == State::notStarted);
    // An image that fails its check ends the upgrade at once, through fail, before any device is
    // touched or the timer runs.
    const auto problem = checkBeforeUpgrade (target.image, target.modelText);
    if (problem.isNotEmpty())
    {
        state = State::enteringBootloader;
        fail (problem);
        return;
    }
    state = State::enteringBootloader;
    // The first step is due at once and runs on the first tick.
    next (Step::findKeyboard);
    startTimer (tickMs);
}

void FirmwareUpgrade::timerCallback()
{
    advance();
}

void FirmwareUpgrade::advance()
{
    // Steps run back to back while each is due. A step scheduled with no delay runs in the same
    // tick, and the loop stops at the first step due later or once fail or complete ends the run.
    // Example: sendModeCommand runs, schedules readMode 500 ms ahead, and the loop stops.
    for (int i = 0; i < maxStepsPerTick && isRunning() && step != Step::none && now() >= dueAt; ++i)
        runStep();
}

void FirmwareUpgrade::next (Step s, int afterMs)
{
    // dueAt is absolute clock time, so a late tick runs the step as soon as it comes rather than
    // adding the delay again.
    step = s;
    dueAt = now() + afterMs;
}

void FirmwareUpgrade::runStep()
{
    switch (step)
    {
        case Step::findKeyboard:    findKeyboard(); break;
        case Step::sendModeCommand: sendModeCommand(); break;
        case Step::readMode:        readMode(); break;
        case Step::findBootloader:  findBootloader(); break;
        case Step::sendStart:       sendStart(); break;
        case Step::readStart:       readStart(); break;
        case Step::sendChunk:       sendChunk(); break;
        case Step::readCommit:      readCommit(); break;
        case Step::examineCommit:   examineCommit(); break;
        case Step::sendFinish:      sendFinish(); break;
        case Step::readFinish:      readFinish(); break;
        case Step::complete:        complete(); break;
        case Step::none:            break;
    }
}

// The failure is recorded before onFinished is called, so the listener sees state failed and can
// read getFailureReason. Closing the device here releases it on every failure path.
void FirmwareUpgrade::fail (const juce::String& reason)
{
    stopTimer();
    device.reset();
    step = Step::none;
    state = State::failed;
    failureReason = reason;
    if (onFinished)
        onFinished (false, reason);
}

bool FirmwareUpgrade::send (const uint8_t* data, size_t length)
{
    // A partial write counts as a failure just like a closed device.
    return device != nullptr && device->sendFeatureReport (data, length) == (int) length;
}

std::optional<Status> FirmwareUpgrade::readStatus (uint8_t reportId, bool& deviceLost)
{
    // deviceLost separates a missing device or a read error from an answer parseStatus could not
    // use; only the first makes callers fail with "connection lost".
    deviceLost = false;
    if (device == nullptr)
    {
        deviceLost = true;
        return std::nullopt;
    }
    // The buffer starts zeroed, and byte 0 names the report wanted.
    uint8_t buffer[statusReportSize] = {};
    buffer[0] = reportId;
    const int got = device->getFeatureReport (buffer, sizeof (buffer));
    if (got < 0)
    {
        deviceLost = true;
        return std::nullopt;
    }
    return parseStatus (buffer, (size_t) got, reportId);
}

//==============================================================================
// The switch into the bootloader

void FirmwareUpgrade::findKeyboard()
{
    // Only the model's own devices are addressed: its keyboard, or its bootloader. Another
    // device under one of the names (another maker's "bootloader", another model of
    // ours) is never sent a command.
    auto isBootloader = [this] (const HidDeviceInfo& d)
    {
        const std::pair<uint16_t, uint16_t> ids { d.vendorId, d.productId };
        return std::find (target.bootloaders.begin(), target.bootloaders.end(), ids) != target.bootloaders.end()
            || ids == target.namedBootloader;
    };
    // When several devices match, the last one listed wins.
    std::optional<HidDeviceInfo> keyboard;
    for (const auto& d : bus.enumerate())
        if (isUpgradeCandidate (d.manufacturer, d.product, Search::bootloaderEntry)
            && (isBootloader (d) || isModelsKeyboard (target.modelText, d.vendorId, d.productId, d.product)))
            keyboard = d;   // the last one listed

    if (! keyboard)
        return fail (NEEDS_TRANS ("The keyboard was not found among the USB devices."));

    // A keyboard already in its bootloader skips the switch. The search starts after 2160 ms and
    // may go on for 8000 ms more.
    if (isBootloader (*keyboard))
    {
        // Already waiting in its bootloader.
        state = State::transferring;
        deadline = now() + delayBeforeTransferMs + bootloaderSearchMs;
        return next (Step::findBootloader, delayBeforeTransferMs);
    }

    device = bus.open (keyboard->path);
    // Non-blocking reads keep a missing answer from stalling the message thread.
    if (device == nullptr || ! device->setNonBlocking (true))
        return fail (NEEDS_TRANS ("The keyboard could not be opened."));
    modeCommandsSent = 0;
    next (Step::sendModeCommand);
}

void FirmwareUpgrade::sendModeCommand()
{
    const auto report = modeCommand (TargetMode::bootloader);
    // The count includes this send, so maxModeCommands bounds the sends (20 at 500 ms, about 10
    // s).
    ++modeCommandsSent;
    if (! send (report.data(), report.size()))
        return fail (NEEDS_TRANS ("The keyboard did not take the command to start its bootloader."));
    next (Step::readMode, modeCommandIntervalMs);
}

void FirmwareUpgrade::readMode()
{
    bool lost = false;
    const auto status = readStatus (commandReportBase, lost);
    // A keyboard that says it runs its bootloader, or that has left the bus to restart
    // as its bootloader, is switched; the transfer looks for the bootloader device.
    if (lost || (status && status->mode == 0))
    {
        // The bootloader is a separate device, so the keyboard's handle is dropped before
        // findBootloader opens the new one.
        device.reset();
        state = State::transferring;
        deadline = now() + delayBeforeTransferMs + bootloaderSearchMs;
        return next (Step::findBootloader, delayBeforeTransferMs);
    }
    if (modeCommandsSent >= maxModeCommands)
        return fail (NEEDS_TRANS ("The keyboard did not switch to its bootloader."));
    next (Step::sendModeCommand);
}

//==============================================================================
// The transfer

void FirmwareUpgrade::findBootloader()
{
    // The product id of the last device listed under a keyboard's or bootloader's name
    // decides between the bootloaders of a model that has several.
    const auto devices = bus.enumerate();
    // Only the last candidate's product id is kept.
    std::optional<int> foundProductId;
    for (const auto& d : devices)
        if (isUpgradeCandidate (d.manufacturer, d.product, Search::transfer))
            foundProductId = d.productId;

    // The model's own bootloaders are taken under any name; under the pair its firmware
    // text names only a device with a name the transfer looks for. Another device there is
    // never opened.
    struct Wanted
    {
        uint16_t vendorId, productId;
        bool byNameOnly;
    };
    // The model's own pairs come first, in order of preference, and the named pair comes last.
    std::vector<Wanted> wanted;
    for (const auto& ids : target.bootloaders)
        wanted.push_back ({ ids.first, ids.second, false });
    if (target.namedBootloader)
        wanted.push_back ({ target.namedBootloader->first, target.namedBootloader->second, true });

    std::optional<juce::String> foreignName;
    // Returns the first device under the pair that may be taken. A device under a by-name-only
    // pair that lacks a wanted name is skipped, and its name is kept for the failure message.
    auto listed = [&devices, &foreignName] (const Wanted& w) -> std::optional<HidDeviceInfo>
    {
        for (const auto& d : devices)
            if (d.vendorId == w.vendorId && d.productId == w.productId)
            {
                if (! w.byNameOnly || isUpgradeCandidate (d.manufacturer, d.product, Search::transfer))
                    return d;
                foreignName = d.product;
            }
        return std::nullopt;
    };

    std::optional<HidDeviceInfo> chosen;
    // First pass: a bootloader whose product id matches the listed candidate; if several wanted
    // pairs match, the later one wins. Second pass: the first pair found, in preference order.
    for (const auto& w : wanted)
        if (foundProductId && w.productId == *foundProductId)
            if (auto d = listed (w))
                chosen = d;
    for (size_t i = 0; i < wanted.size() && ! chosen; ++i)
        chosen = listed (wanted[i]);

    if (! chosen)
    {
        // Until the deadline the search repeats every 250 ms.
        if (now() < deadline)
            return next (Step::findBootloader, bootloaderSearchIntervalMs);
        if (foreignName)
            return fail (juce::String (NEEDS_TRANS ("The device under the USB ids of the keyboard's bootloader does not "
                                                    "carry a keyboard's name and was left alone:"))
                         + " \"" + *foreignName + "\".");
        return fail (NEEDS_TRANS ("The keyboard's bootloader was not found among the USB devices."));
    }

    device = bus.open (chosen->path);
    if (device == nullptr || ! device->setNonBlocking (true))
        return fail (NEEDS_TRANS ("The keyboard's bootloader could not be opened."));

    // The plan depends on which bootloader answered, so it is made only now; a plan error ends the
    // upgrade before any report is sent.
    plan = planTransfer (target.image, target.modelText, (int) chosen->productId);
    if (plan.error.isNotEmpty())
        return fail (plan.error);

    partIndex = 0;
    partRestarts = 0;
    next (Step::sendStart);
}

void FirmwareUpgrade::sendStart()
{
    // Each (re)start begins its part from chunk 0 with progress at 0.
    const int chunks = plan.parts[(size_t) partIndex].source->chunkCount();
    chunkIndex = 0;
    partPercent = 0.0;
    const auto report = partCommand (Command::start, partIndex, 0, chunks);
    if (! send (report.data(), report.size()))
        return fail (NEEDS_TRANS ("The connection to the keyboard was lost") + partName (partIndex, (int) plan.parts.size()) + ".");
    // Each start gets its own allowance of reads; partRestarts is not reset here, so restarts add
    // up across the part.
    startReads = 0;
    next (Step::readStart, waitAfterStartMs);
}

void FirmwareUpgrade::readStart()
{
    bool lost = false;
    // Each part is answered under its own report id, the base plus the part index.
    const auto status = readStatus ((uint8_t) (commandReportBase + partIndex), lost);
    if (lost)
        return fail (NEEDS_TRANS ("The connection to the keyboard was lost") + partName (partIndex, (int) plan.parts.size()) + ".");

    // An unreadable answer counts as a refusal.
    switch (status ? classifyStartAnswer (*status) : StartAnswer::fail)
    {
        case StartAnswer::proceed:
            return next (Step::sendChunk);
        case StartAnswer::readAgain:
            // This allows up to 100 reads at 10 ms, roughly one extra second.
            if (++startReads >= maxStartReads)
                return fail (NEEDS_TRANS ("The keyboard's bootloader did not get ready in time."));
            return next (Step::readStart, repeatReadMs);
        case StartAnswer::restartPart:
            // The sixth restart request for the same part fails.
            if (++partRestarts > maxPartRestarts)
                return fail (NEEDS_TRANS ("The keyboard's bootloader asked again and again to start over."));
            return next (Step::sendStart);
        case StartAnswer::fail:
            break;
    }
    fail (NEEDS_TRANS ("The keyboard's bootloader refused the firmware") + partName (partIndex, (int) plan.parts.size()) + ".");
}

void FirmwareUpgrade::sendChunk()
{
    const auto& part = *plan.parts[(size_t) partIndex].source;
    const int chunks = part.chunkCount();
    // The chunk starts at chunkIndex * chunkBytes in the part's bytes.
    const auto data = dataReport (partIndex, chunkIndex, chunks, part.bytes.data() + (size_t) chunkIndex * chunkBytes);
    if (! send (data.data(), data.size()))
        return fail (NEEDS_TRANS ("The connection to the keyboard was lost") + partName (partIndex, (int) plan.parts.size()) + ".");

    // The answer right after the data tells nothing yet; the polls after the commit do.
    bool lost = false;
    (void) readStatus ((uint8_t) (commandReportBase + partIndex), lost);

    const auto commit = partCommand (Command::commit, partIndex, chunkIndex, chunks);
    if (lost || ! send (commit.data(), commit.size()))
        return fail (NEEDS_TRANS ("The connection to the keyboard was lost") + partName (partIndex, (int) plan.parts.size()) + ".");

    int wait = rules.commitWaitMs;
    // The longer first wait applies once per upgrade, not once per part, because the flag is never
    // cleared.
    if (! firstCommitWaited)
    {
        wait = rules.firstCommitWaitMs;
        firstCommitWaited = true;
    }
    // Polling is cut off 10 s after the first poll is due.
    deadline = now() + wait + maxCommitPollMs;
    next (Step::readCommit, wait);
}

void FirmwareUpgrade::readCommit()
{
    bool lost = false;
    // The answer is kept so that examineCommit, 30 ms later, can classify it.
    lastStatus = readStatus ((uint8_t) (commandReportBase + partIndex), lost);
    if (lost)
        return fail (NEEDS_TRANS ("The connection to the keyboard was lost") + partName (partIndex, (int) plan.parts.size()) + ".");
    next (Step::examineCommit, pollIntervalMs);
}

void FirmwareUpgrade::examineCommit()
{
    // An answer too short to read counts as no progress.
    const auto answer = classifyCommitAnswer (lastStatus.value_or (Status {}), rules.zeroStatusMeansBusy);
    if (answer == PollAnswer::fail)
        return fail (juce::String (NEEDS_TRANS ("The keyboard's bootloader did not take block")) + " " + juce::String (chunkIndex + 1)
                     + partName (partIndex, (int) plan.parts.size()) + ".");
    if (answer == PollAnswer::busy)
    {
        if (now() >= deadline)
            return fail (NEEDS_TRANS ("The keyboard's bootloader did not answer in time."));
        // readCommit runs at once and schedules the next examine 30 ms later, so a busy commit is
        // polled about every 30 ms until the deadline.
        return next (Step::readCommit);
    }

    const int chunks = plan.parts[(size_t) partIndex].source->chunkCount();
    // Progress counts only confirmed chunks.
    partPercent = chunkProgressPercent (chunkIndex, chunks);
    if (onProgress)
        onProgress();
    // Stops here if the upgrade is no longer running once onProgress returns.
    if (! isRunning())
        return;

    if (chunkIndex + 1 < chunks)
    {
        ++chunkIndex;
        return next (Step::sendChunk);
    }
    next (Step::sendFinish);
}

void FirmwareUpgrade::sendFinish()
{
    const auto& planned = plan.parts[(size_t) partIndex];
    const int chunks = planned.source->chunkCount();
    // The finish names the last chunk and carries the plan's finishValue for this part.
    const auto report = partCommand (Command::finish, partIndex, chunks - 1, chunks, planned.finishValue);
    if (! send (report.data(), report.size()))
        return fail (NEEDS_TRANS ("The connection to the keyboard was lost") + partName (partIndex, (int) plan.parts.size()) + ".");
    deadline = now() + waitAfterFinishMs + maxFinishWaitMs;
    next (Step::readFinish, waitAfterFinishMs);
}

void FirmwareUpgrade::readFinish()
{
    bool lost = false;
    const auto status = readStatus ((uint8_t) (commandReportBase + partIndex), lost);
    if (lost)
        return fail (NEEDS_TRANS ("The connection to the keyboard was lost") + partName (partIndex, (int) plan.parts.size()) + ".");

    // A read with nothing usable is classified as an empty Status, just like a short answer.
    switch (classifyFinishAnswer (status.value_or (Status {})))
    {
        case PollAnswer::busy:
            if (now() >= deadline)
                return fail (NEEDS_TRANS ("The keyboard's bootloader did not answer in time."));
            return next (Step::readFinish, repeatReadMs);
        case PollAnswer::fail:
            return fail (NEEDS_TRANS ("The keyboard's bootloader refused the firmware") + partName (partIndex, (int) plan.parts.size()) + ".");
        case PollAnswer::done:
            break;
    }

    // The next part gets a fresh restart allowance; after the last part comes complete.
    if (partIndex + 1 < (int) plan.parts.size())
    {
        ++partIndex;
        partRestarts = 0;
        return next (Step::sendStart);
    }
    next (Step::complete);
}

void FirmwareUpgrade::complete()
{
    // The keyboard restarts into its new firmware; whether it heard this is seen when
    // it shows up again among the MIDI ports.
    const auto report = modeCommand (TargetMode::application);
    (void) send (report.data(), report.size());
    stopTimer();
    device.reset();
    step = Step::none;
    state = State::succeeded;
    if (onFinished)
        onFinished (true, {});
}
