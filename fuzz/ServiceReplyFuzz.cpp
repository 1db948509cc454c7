// Feeds arbitrary bytes, as the text of a web reply, to the readers of the version and
// firmware services: the per-model version reply, the firmware list, a listed firmware
// text (cut into blocks, then built into the image the upgrade sends), the addresses
// the lists give, and the program's version reply with the self-update's download link.
#include "platform/WebClient.h"
#include "updates/AppUpdateRules.h"
#include "updates/FirmwareImage.h"
#include "updates/VersionChecks.h"

#include <cstdint>
#include <cstdlib>
#include <set>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

const char* const firmwareService = "https://fw.zorvanka.com";
const char* const localService = "http://127.0.0.1:8080";

bool isVersionText (const juce::String& v)
{
    return v.isNotEmpty() && v.length() <= 32
        && v.containsOnly ("0123456789.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

bool isLocalHost (const juce::String& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// A taken address is https, or plain http on this machine only.
void checkSafeAddress (const juce::String& url)
{
    const auto a = parseWebAddress (url, true);
    check (a.has_value());
    check (a->scheme == "https" || (a->scheme == "http" && isLocalHost (a->host)));
}

void checkTakenFirmwareUrl (const juce::String& url, const juce::String& service)
{
    if (! VersionChecks::isAcceptableFirmwareUrl (url, service))
        return;
    checkSafeAddress (url);
    check (parseWebAddress (url, true)->host == parseWebAddress (service, false)->host);
}

void checkTakenDownloadLink (const juce::String& link, const juce::String& service)
{
    if (AppUpdateRules::checkDownloadLink (link, service).isNotEmpty())
        return;
    checkSafeAddress (link);
    check (parseWebAddress (link, true)->host == parseWebAddress (service, false)->host);
}

// A listed firmware text: whole hexadecimal blocks, each with its value; what the
// upgrade builds of them is a sound image or an error.
void checkFirmwareText (const juce::String& text, bool ksrFamily)
{
    const auto entry = VersionChecks::parseFirmwareText ({ 7, "V1.0.0.1", "https://fw.zorvanka.com/f.txt" }, text,
                                                         ksrFamily);
    if (! entry)
        return;
    check (entry->id == 7);
    check (entry->blockValues.size() >= 1 && entry->blockValues.size() <= (size_t) VersionChecks::maxFirmwareBlocks);
    check (entry->blockCount == entry->blocks.size());
    check (ksrFamily ? entry->blockCount == 1 : entry->blockCount == (int) entry->blockValues.size());
    for (auto& b : entry->blocks)
        check (b.isNotEmpty() && b.containsOnly ("0123456789abcdefABCDEF"));

    const auto image = Firmware::imageFromBlocks (entry->blocks, entry->blockValues, entry->secondBlock, ksrFamily);
    check (image.image.has_value() != image.error.isNotEmpty());
    if (! image.image)
        return;
    check (! image.image->parts.empty() && image.image->parts.size() <= (size_t) Firmware::maxParts);
    for (auto& part : image.image->parts)
        check (! part.bytes.empty() && part.bytes.size() % Firmware::chunkBytes == 0);
    for (auto* model : { "KS6", "Orvex", "Haldor" })
        if (Firmware::checkBeforeUpgrade (*image.image, model).isEmpty())
            for (auto& planned : Firmware::planTransfer (*image.image, model, std::nullopt).parts)
                check (planned.source != nullptr && planned.source->chunkCount() >= 1
                       && planned.source->chunkCount() <= Firmware::maxChunksPerPart);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace VersionChecks;
    const auto text = textFromBytes (data, size);

    // The per-model version reply: each version is a version text or nothing.
    for (bool modelSelected : { false, true })
    {
        const auto v = parseVersionReply (text, modelSelected);
        check (v.firmware.isEmpty() || (modelSelected && isVersionText (v.firmware)));
        check (v.software.isEmpty() || isVersionText (v.software));
    }

    // The firmware list: at most 64 entries of distinct ids in 1..65535, each with an address.
    const auto listed = parseFirmwareListReply (text);
    check (listed.size() <= (size_t) maxFirmwareEntries);
    std::set<int> ids;
    for (auto& l : listed)
    {
        check (l.id >= 1 && l.id <= maxFirmwareId);
        check (ids.insert (l.id).second);
        check (l.url.isNotEmpty());
        checkTakenFirmwareUrl (l.url, firmwareService);
        checkTakenFirmwareUrl (l.url, localService);
    }
    checkTakenFirmwareUrl (text, firmwareService);

    checkFirmwareText (text, false);
    checkFirmwareText (text, true);

    // The program's version reply: an update is offered only for a newer version text,
    // with an https link (or this machine's, for a local test service).
    for (auto* current : { "1.0.2.2", "0" })
    {
        const auto offer = parseProgramVersionReply (text, current);
        check (offer.version.isEmpty() || isVersionText (offer.version));
        check (offer.updateOffered == offer.link.isNotEmpty());
        if (offer.updateOffered)
        {
            check (isVersionLower (current, offer.version));
            checkSafeAddress (offer.link);
            checkTakenDownloadLink (offer.link, firmwareService);
        }
    }
    checkTakenDownloadLink (text, firmwareService);
    checkTakenDownloadLink (text, localService);
    return 0;
}
