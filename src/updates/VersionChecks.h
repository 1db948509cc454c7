#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/HidBus.h"

class WebClient;

// ---- Firmware list ---------------------------------------------------------------------

// One firmware image of the firmware service, cut into what the upgrade sends.
struct FirmwareEntry
{
    int id = 0;
    juce::String version;
    int blockCount = 0;                 // blocks the upgrade sends (1 for the KS4, KS6 and KS8)
    std::vector<uint16_t> blockValues;  // the 16-bit value of each block
    juce::StringArray blocks;           // the hexadecimal text of each block
    juce::String secondBlock;           // KS4, KS6, KS8: the second part of the data
    // The bootloader's vendor and product id as the firmware text names them (lines 2 and 3);
    // the upgrade takes a device under them as well as under the model's known ids.
    uint16_t textVendorId = 0, textProductId = 0;
};

// The firmware images of one model, as one request listed them, keyed by their ids.
struct FirmwareList
{
    juce::String modelText;             // the model list's text the request was made for
    std::vector<FirmwareEntry> entries; // in the reply's order
    int currentId = 0;                  // the entry processed last (the one an upgrade sends)

    const FirmwareEntry* find (int id) const
    {
        for (auto& e : entries)
            if (e.id == id)
                return &e;
        return nullptr;
    }
    const FirmwareEntry* current() const { return find (currentId); }
};

// ---- Bootloaders -------------------------------------------------------------------------

struct BootloaderIds
{
    uint16_t vendorId = 0, productId = 0;
    bool operator== (const BootloaderIds& o) const { return vendorId == o.vendorId && productId == o.productId; }
};

namespace Bootloaders
{
// The maker's USB vendor id, of the keyboards and of their bootloaders.
inline constexpr uint16_t makerVendorId = 0x7E51;

// The bootloaders a model's keyboard shows when it waits for firmware (the program's own
// list: the device to flash is always one of these).
std::vector<BootloaderIds> idsForModel (const juce::String& modelText);

// True when the device's product string or display name is one of the names the maker's
// keyboards and bootloaders show.
bool hasCandidateName (const HidDeviceInfo& device);

// A device of the maker with one of those names (a foreign device with the same
// name is none).
bool isCandidate (const HidDeviceInfo& device);

// What a candidate device selects: the model id (0: none) and the product id text its
// serial number's hardware code names (empty: none).
struct Detection
{
    int modelId = 0;
    juce::String usbProductIdText;
};
Detection detect (const HidDeviceInfo& device);
} // namespace Bootloaders

// ---- Version service ---------------------------------------------------------------------

namespace VersionChecks
{
// numeric comparison of dotted versions: "1.0.10" is newer than "1.0.9".
bool isVersionLower (const juce::String& version, const juce::String& reference);

// The code of the per-model version service for the model list's text; "PX49_PRC" when
// no model is selected.
juce::String versionServiceCode (const juce::String& modelText);
bool isModelText (const juce::String& modelText);

struct LatestVersions
{
    juce::String firmware, software;
};
// Tokens 3 and 7 of the reply split at double quotes (blanks group); a token that is no
// version text (digits, letters and dots, at most 32) reads as empty.
LatestVersions parseVersionReply (const juce::String& body, bool modelSelected);

// The per-model request: one GET, the reply parsed; empty versions on any failure. The
// request is abandoned (no answer) as soon as shouldStop says so.
LatestVersions requestLatestVersions (WebClient&, const juce::String& serviceBase, const juce::String& modelText,
                                      int timeoutMs, const std::function<bool()>& shouldStop = {});

// "V1.2.3.4" -> "1.2.3.4".
juce::String withoutVersionPrefix (const juce::String& version);

// ---- Firmware service --------------------------------------------------------------------

struct FirmwareQuery
{
    juce::String model, pid, vid;
};
std::optional<FirmwareQuery> firmwareQuery (const juce::String& modelText, const juce::String& usbProductIdText);

inline constexpr int maxFirmwareEntries = 64;
inline constexpr int maxFirmwareBlocks = 64;
inline constexpr int maxFirmwareId = 0xFFFF;

struct ListedFirmware
{
    int id = 0;
    juce::String version, url;
};
// The entries of a list reply. Not a JSON array, or more than maxFirmwareEntries entries:
// none. An entry whose id is no whole number in 1..maxFirmwareId, repeats an earlier
// id, or has no url is left out.
std::vector<ListedFirmware> parseFirmwareListReply (const juce::String& body);

// A firmware text's address is taken only on the firmware service's own host and port,
// with its scheme, and over https unless the service itself is this machine's plain http.
bool isAcceptableFirmwareUrl (const juce::String& url, const juce::String& serviceBase);

// Cuts a firmware text into the entry's blocks; nullopt when the text is not one (fewer
// than 7 lines, no or too many blocks, fewer value lines than blocks, fewer parts than blocks).
std::optional<FirmwareEntry> parseFirmwareText (const ListedFirmware& listed, const juce::String& text,
                                                bool ksrFamily);

// The whole request: the list, then each entry's firmware text; shouldStop abandons the
// request in flight and every one after it.
FirmwareList requestFirmwareList (WebClient&, const juce::String& serviceBase, const juce::String& modelText,
                                  const juce::String& usbProductIdText, int timeoutMs,
                                  const std::function<bool()>& shouldStop);

// ---- Program version ---------------------------------------------------------------------

struct ProgramVersionCheckResult
{
    bool updateOffered = false;
    juce::String link;
    juce::String version;
};
// The last element of the reply's array decides; an update is offered only for a version
// newer than the program's with an https (or this machine's) link.
ProgramVersionCheckResult parseProgramVersionReply (const juce::String& body, const juce::String& currentVersion);
ProgramVersionCheckResult checkProgramVersion (WebClient&, const juce::String& serviceBase,
                                               const juce::String& currentVersion, int timeoutMs,
                                               const std::function<bool()>& shouldStop = {});
} // namespace VersionChecks
