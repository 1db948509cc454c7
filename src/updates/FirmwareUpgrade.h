#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/HidBus.h"
#include "updates/FirmwareImage.h"
#include "updates/FirmwareReports.h"

class Clock;

// One firmware upgrade of a keyboard over USB HID, from the switch into the
// bootloader to the restart into the new firmware. It runs on the message thread in
// short steps (one report exchange each), driven by its own timer against the clock,
// so no step blocks the window and no thread can outlive it. Every wait and every
// repeated answer is bounded; the upgrade ends in success or in a failure with its
// reason, never silently.
//
// The switch into the bootloader: the keyboard (the last of the HID devices that
// carries a keyboard's name) is sent the mode command every 500 ms until it answers
// that it runs its bootloader. The transfer: after 2 s the bootloader device is
// opened and every part goes as start, then per 1024-byte chunk data, commit and
// polls until done, then finish; the keyboard is then told to run its firmware.
class FirmwareUpgrade : private juce::Timer
{
public:
    struct Target
    {
        juce::String modelText;   // the model selector's text: the family's rules
        Firmware::Image image;    // checked before the upgrade starts
        // The (vendor id, product id) pairs of the model's bootloaders, in order of preference.
        std::vector<std::pair<uint16_t, uint16_t>> bootloaders;
        // The pair the firmware text names, when it is none of those: tried after them, and
        // a device under it is taken only when it carries a name the transfer looks for
        // (the pair may be another maker's).
        std::optional<std::pair<uint16_t, uint16_t>> namedBootloader;
    };

    enum class State
    {
        notStarted,
        enteringBootloader,
        transferring,
        succeeded,
        failed
    };

    // Limits of the waits and repeats.
    static constexpr int modeCommandIntervalMs = 500;
    static constexpr int maxModeCommands = 20;
    static constexpr int delayBeforeTransferMs = 160 + 2000;
    static constexpr int bootloaderSearchMs = 8000;
    static constexpr int bootloaderSearchIntervalMs = 250;
    static constexpr int waitAfterStartMs = 200;
    static constexpr int waitAfterFinishMs = 200;
    static constexpr int repeatReadMs = 10;
    static constexpr int maxStartReads = 100;
    static constexpr int maxPartRestarts = 5;
    static constexpr int pollIntervalMs = 30;
    static constexpr int maxCommitPollMs = 10000;
    static constexpr int maxFinishWaitMs = 10000;

    FirmwareUpgrade (HidBus& bus, const Clock& clock, Target target);
    ~FirmwareUpgrade() override;

    // Called on the message thread: after each confirmed chunk, and once at the end.
    std::function<void()> onProgress;
    std::function<void (bool succeeded, const juce::String& reason)> onFinished;

    void start();
    // Runs every step that is due now (the timer calls it).
    void advance();

    State getState() const noexcept { return state; }
    bool isRunning() const noexcept { return state == State::enteringBootloader || state == State::transferring; }
    int getPartIndex() const noexcept { return partIndex; }
    int getPartCount() const noexcept;
    // 0..100 within the part being sent.
    double getPartPercent() const noexcept { return partPercent; }
    const juce::String& getFailureReason() const noexcept { return failureReason; }
    const juce::String& getModelText() const noexcept { return target.modelText; }

private:
    enum class Step
    {
        findKeyboard,
        sendModeCommand,
        readMode,
        findBootloader,
        sendStart,
        readStart,
        sendChunk,
        readCommit,
        examineCommit,
        sendFinish,
        readFinish,
        complete,
        none
    };

    void timerCallback() override;
    void runStep();
    void next (Step step, int afterMs = 0);
    void fail (const juce::String& reason);
    std::optional<Firmware::Status> readStatus (uint8_t reportId, bool& deviceLost);
    bool send (const uint8_t* data, size_t length);
    juce::int64 now() const;

    void findKeyboard();
    void sendModeCommand();
    void readMode();
    void findBootloader();
    void sendStart();
    void readStart();
    void sendChunk();
    void readCommit();
    void examineCommit();
    void sendFinish();
    void readFinish();
    void complete();

    HidBus& bus;
    const Clock& clock;
    Target target;
    Firmware::FamilyRules rules;
    Firmware::TransferPlan plan;
    std::unique_ptr<HidDevice> device;

    State state = State::notStarted;
    Step step = Step::none;
    juce::int64 dueAt = 0, deadline = 0;
    int modeCommandsSent = 0;
    int partIndex = 0, chunkIndex = 0, partRestarts = 0, startReads = 0;
    bool firstCommitWaited = false;
    std::optional<Firmware::Status> lastStatus;
    double partPercent = 0.0;
    juce::String failureReason;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgrade)
};
