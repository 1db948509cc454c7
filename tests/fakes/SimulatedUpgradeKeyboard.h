#pragma once

#include "SimulatedBootloader.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// A keyboard on the simulated HID bus that takes new firmware as the maker's
// bootloaders do, written from the protocol's byte layout alone (nothing of
// src/updates). It first shows up under its own name; mode commands with a good
// checksum make it leave the bus and come back as its bootloader device. The
// bootloader checks every report it is sent (size, checksum, command, part order,
// chunk index and count), notes every fault in `faults()`, and rebuilds the image it
// received part by part. It answers status reads from what it was sent, and can be
// told to answer busy, to ask for a part's restart, to refuse, to take a report as
// damaged on the line, or to vanish mid-transfer.
class SimulatedUpgradeKeyboard
{
public:
    struct Names
    {
        juce::String manufacturer { "ZORVANKA" };
        juce::String keyboardProduct { "Orvex 4" };
        uint16_t keyboardProductId = 0x2B65;
        juce::String bootloaderProduct { "ORVX Update" };
        uint16_t bootloaderProductId = 0x2B64;
        uint16_t vendorId = 0x7E51;
        std::optional<uint16_t> bootloaderVendorId;   // when the bootloader shows another vendor id
    };

    struct Script
    {
        int modeAnswersBeforeSwitch = 0;    // mode reads answered "application" before the switch
        bool startInBootloader = false;     // plugged in as the bootloader device already
        int startReadAgainAnswers = 0;      // per start: answers "accepted, not ready" first
        std::optional<int> restartPartOnce; // that part's first start is answered "start again"
        int busyPollsPerCommit = 0;         // reads answered busy after each commit
        int busyPollsPerFinish = 0;
        bool zeroWhileBusy = false;         // busy shown as progress 0 (MOTE bootloaders)
        bool neverDone = false;             // commits stay busy for ever
        std::optional<int> damageDataReport;   // that data report (0 = first) arrives with a flipped byte
        std::optional<int> vanishAfterDataReports; // leaves the bus once that many data reports arrived
        std::optional<int> refuseFinishOfPart;     // answers "refused" to that part's finish
        std::vector<uint16_t> expectedPartValues;  // when set, a finish with another value is refused
    };

    SimulatedUpgradeKeyboard (SimulatedBootloader& bus, Script script, Names names);
    SimulatedUpgradeKeyboard (SimulatedBootloader& bus, Script script) : SimulatedUpgradeKeyboard (bus, script, Names {}) {}

    // What the bootloader received, part by part (only chunks that passed its checks).
    std::map<int, std::vector<uint8_t>> receivedParts() const;
    // Parts whose finish was accepted, in order.
    std::vector<int> finishedParts() const;
    juce::StringArray faults() const;
    int modeCommandsReceived() const;
    bool toldToRunApplication() const;
    bool isInBootloader() const;
    bool isOnBus() const;

private:
    struct State;
    std::shared_ptr<State> state;
};
