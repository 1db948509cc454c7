/*
 * Identifies the maker's keyboards waiting in bootloader mode from their HID descriptions, and
 * asks the web service for the latest program and firmware versions. Bootloaders accepts a device
 * only when both its vendor and one of the listed names match, then derives a model id and a USB
 * product id text from its product id, product name and serial prefix. VersionChecks sends each
 * request through WebClient and returns an empty or default result on failure, truncation or a
 * stop request. Replies are checked before use: version texts, JSON array size, whole-number ids
 * and the scheme and host of download addresses.
 */
#include "VersionChecks.h"

#include "platform/WebClient.h"
#include "presets/SendReadRules.h"

#include <algorithm>
#include <cmath>

namespace Bootloaders
{
namespace
{
// Compared exactly with the device's product string, so names that differ only by a trailing blank
// need entries of their own.
const char* const candidateProducts[] = {
    "Vandrel Vandrel QT25", "PLIANTO 49", "bootloader", "Plexa 49", "Plexa 25", "KS8H", "ZORVANKA DFU Device", "KS8",
    "KS6", "Lumo+", "Lumo", "Lumo ", "TRV89 Update", "Orvex 8H", "Orvex 4", "Orvex 6", "Orvex 8", "LUMO SERIES DFU",
    "MOTE", "MOTE ", "MOTE+", "MOTE DFU", "ORVX Update", "Haldor DFU",
};
// Compared with the manufacturer and product joined by one blank, for devices whose product string
// alone is not listed.
const char* const candidateDisplayNames[] = {
    "ZORVANKA bootloader", "ZORVANKA KS4", "ZORVANKA Pelxa 49", "ZORVANKA KS6", "ZORVANKA KS8", "ZORVANKA KS8H",
};

// Case-sensitive prefix test; an empty prefix list gives false.
bool startsWithAny (const juce::String& text, std::initializer_list<const char*> prefixes)
{
    for (auto* p : prefixes)
        if (text.startsWith (p))
            return true;
    return false;
}

// The third series by the serial number's hardware code; `eightH` tells whether the
// bootloader knows the 8H apart.
int thirdSeriesModel (const juce::String& serial, bool eightH)
{
    // The 8 branch holds the 8H test because "VNQ8H" also starts with "VNQ8". For example,
    // "VNE8H01" gives 6 when eightH is true and 5 when it is false. A serial matching no code
    // falls back to 3.
    if (startsWithAny (serial, { "VNQ4", "VNE4" }))
        return 3;
    if (startsWithAny (serial, { "VNQ6", "VNE6" }))
        return 4;
    if (startsWithAny (serial, { "VNQ8", "VNE8" }))
        return eightH && startsWithAny (serial, { "VNQ8H", "VNE8H" }) ? 6 : 5;
    return 3;
}
} // namespace

// The vendor and product id pairs a bootloader of this model may present; the KS models try two
// product ids. An unknown model text gives an empty vector, which isModelText relies on.
std::vector<BootloaderIds> idsForModel (const juce::String& modelText)
{
    // Pairs every given product id with the maker's vendor id.
    auto ids = [] (std::initializer_list<uint16_t> products)
    {
        std::vector<BootloaderIds> v;
        for (auto p : products)
            v.push_back ({ makerVendorId, p });
        return v;
    };
    if (modelText == "Plexa 49" || modelText == "Plexa 25")
        return ids ({ 0x2B06 });
    if (modelText == "KS4" || modelText == "KS6" || modelText == "KS8" || modelText == "KS8H")
        return ids ({ 0x2B09, 0x2B06 });
    if (modelText == "Lumo Series")
        return ids ({ 0x2B03 });
    if (modelText == "MOTE" || modelText == "MOTE " || modelText == "MOTE+")
        return ids ({ 0x2B20 });
    if (modelText == "Orvex")
        return ids ({ 0x2B64 });
    if (modelText == "Haldor")
        return ids ({ 0x2B55 });
    return {};
}

// Tests the product name alone first, then the manufacturer-plus-product form.
bool hasCandidateName (const HidDeviceInfo& device)
{
    for (auto* name : candidateProducts)
        if (device.product == name)
            return true;
    const auto display = device.manufacturer + " " + device.product;
    for (auto* name : candidateDisplayNames)
        if (display == name)
            return true;
    return false;
}

// A device with a listed name but another vendor id is rejected.
bool isCandidate (const HidDeviceInfo& device)
{
    return device.vendorId == makerVendorId && hasCandidateName (device);
}

Detection detect (const HidDeviceInfo& device)
{
    Detection d;
    // A device that is not a candidate gets a default-constructed Detection back.
    if (! isCandidate (device))
        return d;

    const auto& serial = device.serialNumber;
    // The product id text is written in lower-case hex without a prefix, the same form
    // firmwareQuery compares against ("2b66"). A serial matching none of these leaves it at its
    // default.
    if (startsWithAny (serial, { "VNQ4M", "VNE4M" }))
        d.usbProductIdText = "2b65";
    else if (startsWithAny (serial, { "VNQ6M", "VNE6M" }))
        d.usbProductIdText = "2b66";
    else if (startsWithAny (serial, { "VNQ8M", "VNE8M" }))
        d.usbProductIdText = "2b67";
    else if (startsWithAny (serial, { "VNQ8HM", "VNE8HM" }))
        d.usbProductIdText = "2b49";

    const auto& product = device.product;
    // Product id 0x2B06 is shared by several bootloader names, so the product string picks the
    // model. Both "Plexa 49" and "Pelxa 49" give model 1. A product id or name not handled here
    // leaves modelId at its default.
    switch (device.productId)
    {
        case 0x2B06:
            if (product == "bootloader")
                d.modelId = 2;
            else if (product == "Plexa 49" || product == "Pelxa 49")
                d.modelId = 1;
            else if (product == "ZORVANKA DFU Device")
                d.modelId = thirdSeriesModel (serial, false);
            break;
        case 0x2B09:
            if (product == "bootloader")
                d.modelId = thirdSeriesModel (serial, true);
            break;
        case 0x2B03:
            if (product == "LUMO SERIES DFU" || product == "TRV89 Update")
                d.modelId = 7;
            break;
        case 0x2B20:
            if (product == "MOTE DFU")
                d.modelId = serial.startsWith ("GBQ32") ? 8 : serial.startsWith ("GB32") ? 9 : 0;
            break;
        case 0x2B64:
            if (product == "ORVX Update")
                d.modelId = 10;
            break;
        case 0x2B55:
            if (product == "Haldor DFU")
                d.modelId = 11;
            break;
        default: break;
    }
    return d;
}
} // namespace Bootloaders

namespace VersionChecks
{
namespace
{
bool looksLikeVersion (const juce::String& text)
{
    return text.isNotEmpty() && text.length() <= 32
        && text.containsOnly ("0123456789.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

juce::String versionOrEmpty (const juce::String& text)
{
    return looksLikeVersion (text) ? text : juce::String();
}

// Accepts ints, whole doubles up to 1e12 in magnitude, and digit strings of at most 12 characters
// after trimming. For example, " 7 " gives 7, while 3.5 and "-1" are rejected. On false, out is
// not written.
bool isWholeNumber (const juce::var& v, juce::int64& out)
{
    if (v.isInt() || v.isInt64())
    {
        out = (juce::int64) v;
        return true;
    }
    if (v.isDouble())
    {
        const double d = v;
        if (d != std::floor (d) || std::abs (d) > 1.0e12)
            return false;
        out = (juce::int64) d;
        return true;
    }
    if (v.isString())
    {
        const auto s = v.toString().trim();
        if (s.isEmpty() || s.length() > 12 || ! s.containsOnly ("0123456789"))
            return false;
        out = s.getLargeIntValue();
        return true;
    }
    return false;
}

// The number after the first separator of a line, read as hexadecimal digits (others skipped).
uint16_t hexField (const juce::String& line, const char* separator)
{
    // For a line "VID:0x2B05" the field is "0x2B05"; the 'x' is not a hex digit and is skipped,
    // giving 0x2B05. The 0xFFFF mask keeps only the last four digits ("12345" gives 0x2345). A
    // missing field gives 0, and a trailing "\r" is skipped.
    juce::StringArray fields;
    fields.addTokens (line, separator, {});
    const auto field = fields[1];
    uint32_t value = 0;
    for (auto c : field)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (c);
        if (digit >= 0)
            value = ((value << 4) | (uint32_t) digit) & 0xFFFF;
    }
    return (uint16_t) value;
}

bool isThisMachine (const juce::String& host)
{
    // An exact textual match on the three loopback spellings; no name resolution takes place.
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

bool isAcceptableDownload (const juce::String& url)
{
    // A program download link passes only if it parses and is https, or points at this machine.
    auto a = parseWebAddress (url, true);
    return a && (a->scheme == "https" || isThisMachine (a->host));
}
} // namespace

bool isVersionLower (const juce::String& version, const juce::String& reference)
{
    // Delegates the comparison to the preset code's version order, so both checks share one
    // ordering.
    return SendRead::isVersionLower (version, reference);
}

juce::String versionServiceCode (const juce::String& modelText)
{
    // An unknown model text falls back to the Plexa 49 code; "MOTE" and "MOTE " share one code.
    if (modelText == "Plexa 49")
        return "PX49_PRC";
    if (modelText == "KS4" || modelText == "KS6" || modelText == "KS8")
        return "KSR";
    if (modelText == "KS8H")
        return "KS8H";
    if (modelText == "Plexa 25")
        return "PX25_PRC";
    if (modelText == "Lumo Series")
        return "LumoSeries";
    if (modelText == "MOTE" || modelText == "MOTE ")
        return "MOTE";
    if (modelText == "MOTE+")
        return "MOTE+";
    if (modelText == "Orvex")
        return "ORVX";
    if (modelText == "Haldor")
        return "HALDOR";
    return "PX49_PRC";
}

bool isModelText (const juce::String& modelText)
{
    // A model text counts as known when it maps to bootloader ids.
    return ! Bootloaders::idsForModel (modelText).empty();
}

LatestVersions parseVersionReply (const juce::String& body, bool modelSelected)
{
    juce::StringArray tokens;
    // Splits at double quotes. For a body such as {"firmware":"1.2","software":"2.0"} the tokens
    // are {, firmware, :, 1.2, ",", software, :, 2.0, }, so index 3 is "1.2" and index 7 is "2.0".
    // A token that fails looksLikeVersion becomes empty.
    tokens.addTokens (body, "\"", " ");
    LatestVersions v;
    if (modelSelected && tokens.size() >= 4)
        v.firmware = versionOrEmpty (tokens[3]);
    if (tokens.size() >= 8)
        v.software = versionOrEmpty (tokens[7]);
    return v;
}

LatestVersions requestLatestVersions (WebClient& web, const juce::String& serviceBase, const juce::String& modelText,
                                      int timeoutMs, const std::function<bool()>& shouldStop)
{
    // The service has always been asked with the model code written into the address
    // text, and a "+" in a query reads as a blank: it therefore knows the MOTE+ by the
    // name "MOTE " (a trailing blank, %20 on the wire), and a "MOTE+" that really
    // arrived as a plus sign (%2B) would name no model it knows.
    const auto code = versionServiceCode (modelText);
    WebRequest request;
    request.url = serviceBase + "/api/v2/app-version";
    request.parameters.set ("name", code.replaceCharacter ('+', ' '));
    request.timeoutMs = timeoutMs;
    request.shouldStop = shouldStop;
    const auto response = web.perform (request);
    if (! response.ok() || response.truncated)
        return {};
    // An unknown model text is still sent (with the fallback code), but its firmware version stays
    // empty because modelSelected is false.
    return parseVersionReply (response.body, isModelText (modelText));
}

juce::String withoutVersionPrefix (const juce::String& version)
{
    // Strips one leading "v" or "V" only: "V1.3" gives "1.3", and "vv1" gives "v1".
    return version.startsWithIgnoreCase ("v") ? version.substring (1) : version;
}

// For Orvex the model comes from the product id text that detect derives. Any other text,
// including an empty one, gives ORVX4. For Haldor only "2b57" gives HALDOR8. Models not listed
// give nullopt, and the firmware list then stays empty.
std::optional<FirmwareQuery> firmwareQuery (const juce::String& modelText, const juce::String& usbProductIdText)
{
    if (modelText == "Plexa 49")
        return FirmwareQuery { "Plexa 49", "0x2B05", "0x7E51" };
    if (modelText == "Plexa 25")
        return FirmwareQuery { "Plexa 25", "0x2B08", "0x7E51" };
    if (modelText == "KS4" || modelText == "KS6" || modelText == "KS8")
        return FirmwareQuery { "KS8", "0x2B07", "0x7E51" };
    if (modelText == "KS8H")
        return FirmwareQuery { "KS8H", "0x2B10", "0x7E51" };
    if (modelText == "Lumo Series")
        return FirmwareQuery { "Lumo", "0x0000", "0x0001" };
    if (modelText == "MOTE" || modelText == "MOTE ")
        return FirmwareQuery { "MOTE", "0x2B21", "0x7E51" };
    if (modelText == "MOTE+")
        return FirmwareQuery { "MOTE+", "0x2B23", "0x7E51" };
    if (modelText == "Orvex")
    {
        if (usbProductIdText == "2b66")
            return FirmwareQuery { "ORVX6", "0x2B66", "0x7E51" };
        if (usbProductIdText == "2b67")
            return FirmwareQuery { "ORVX8", "0x2B67", "0x7E51" };
        if (usbProductIdText == "2b49")
            return FirmwareQuery { "ORVX8H", "0x2B49", "0x7E51" };
        return FirmwareQuery { "ORVX4", "0x2B65", "0x7E51" };
    }
    if (modelText == "Haldor")
        return usbProductIdText == "2b57" ? FirmwareQuery { "HALDOR8", "0x2B57", "0x7E51" }
                                          : FirmwareQuery { "HALDOR6", "0x2B56", "0x7E51" };
    return std::nullopt;
}

std::vector<ListedFirmware> parseFirmwareListReply (const juce::String& body)
{
    std::vector<ListedFirmware> listed;
    juce::var parsed;
    parseReplyJson (body, parsed);   // a reply that is no JSON (or nests too deep) leaves it void
    const auto* array = parsed.getArray();
    // An array longer than maxFirmwareEntries is rejected whole rather than cut short.
    if (array == nullptr || array->size() > maxFirmwareEntries)
        return listed;
    for (auto& element : *array)
    {
        if (! element.isObject())
            continue;
        juce::int64 id = 0;
        // Entries need a whole id from 1 to maxFirmwareId and a non-empty firmware.url. The first
        // entry with a given id wins and later repeats are dropped. The version text is copied
        // without checking.
        if (! isWholeNumber (element.getProperty ("id", {}), id) || id < 1 || id > maxFirmwareId)
            continue;
        const auto firmware = element.getProperty ("firmware", {});
        const auto url = firmware.isObject() ? firmware.getProperty ("url", {}).toString() : juce::String();
        if (url.isEmpty())
            continue;
        const bool repeated = std::any_of (listed.begin(), listed.end(), [id] (const ListedFirmware& l) { return l.id == id; });
        if (repeated)
            continue;
        listed.push_back ({ (int) id, element.getProperty ("version", {}).toString(), url });
    }
    return listed;
}

bool isAcceptableFirmwareUrl (const juce::String& url, const juce::String& serviceBase)
{
    const auto a = parseWebAddress (url, true);
    const auto base = parseWebAddress (serviceBase, false);
    if (! a || ! base)
        return false;
    if (a->scheme != base->scheme || a->host != base->host)
        return false;
    auto portOf = [] (const WebAddress& w) { return w.port >= 0 ? w.port : (w.scheme == "https" ? 443 : 80); };
    if (portOf (*a) != portOf (*base))
        return false;
    return a->scheme == "https" || isThisMachine (a->host);
}

std::optional<FirmwareEntry> parseFirmwareText (const ListedFirmware& listed, const juce::String& text, bool ksrFamily)
{
    juce::StringArray lines;
    lines.addTokens (text, "\n", {});
    if (lines.size() < 7)
        return std::nullopt;

    FirmwareEntry e;
    e.id = listed.id;
    e.version = listed.version;
    e.textVendorId = hexField (lines[2], ":");
    e.textProductId = hexField (lines[3], ":");

    juce::StringArray countField;
    countField.addTokens (lines[6], ":", {});
    const auto count = countField[1].trim();
    // The count is limited to four digits, so getIntValue cannot overflow before the
    // maxFirmwareBlocks check; trim removes a trailing "\r".
    if (count.isEmpty() || ! count.containsOnly ("0123456789") || count.length() > 4)
        return std::nullopt;
    const int n = count.getIntValue();
    if (n < 1 || n > maxFirmwareBlocks || lines.size() < 7 + n)
        return std::nullopt;
    for (int i = 0; i < n; ++i)
        e.blockValues.push_back (hexField (lines[7 + i], "/"));

    juce::String data;
    for (int i = 7 + n; i < lines.size(); ++i)
        data += lines[i].removeCharacters ("\r");
    juce::StringArray parts;
    parts.addTokens (data, "=", {});

    // The KS family keeps one block plus a second part whatever the count says. Other models need
    // at least n parts and keep the first n. Only the blocks are then checked as hex; secondBlock
    // is not.
    if (ksrFamily)
    {
        if (parts.size() < 2)
            return std::nullopt;
        e.blockCount = 1;
        e.blocks.add (parts[0]);
        e.secondBlock = parts[1];
    }
    else
    {
        if (parts.size() < n)
            return std::nullopt;
        e.blockCount = n;
        for (int i = 0; i < n; ++i)
            e.blocks.add (parts[i]);
    }
    for (auto& b : e.blocks)
        if (b.isEmpty() || ! b.containsOnly ("0123456789abcdefABCDEF"))
            return std::nullopt;
    return e;
}

FirmwareList requestFirmwareList (WebClient& web, const juce::String& serviceBase, const juce::String& modelText,
                                  const juce::String& usbProductIdText, int timeoutMs,
                                  const std::function<bool()>& shouldStop)
{
    FirmwareList list;
    list.modelText = modelText;
    const auto query = firmwareQuery (modelText, usbProductIdText);
    if (! query)
        return list;

    WebRequest request;
    request.url = serviceBase + "/api/v2/firmwares";
    request.parameters.set ("model", query->model);
    request.parameters.set ("pid", query->pid);
    request.parameters.set ("vid", query->vid);
    request.timeoutMs = timeoutMs;
    request.shouldStop = shouldStop;
    const auto reply = web.perform (request);
    if (! reply.ok() || reply.truncated)
        return list;

    // KS8H is not in this family and is parsed as a model with n blocks.
    const bool ksrFamily = modelText == "KS4" || modelText == "KS6" || modelText == "KS8";
    for (auto& listed : parseFirmwareListReply (reply.body))
    {
        // A stop request discards everything collected so far, including modelText, and returns an
        // empty list.
        if (shouldStop && shouldStop())
            return {};
        if (! isAcceptableFirmwareUrl (listed.url, serviceBase))
            continue;
        // A "+" in the address (file names such as "MOTE+_V1.0.txt") is the character
        // itself: written as %2B, so that no server reads it as a blank in a query.
        WebRequest textRequest;
        // Each listed file is fetched separately; a rejected address, a failed fetch or an
        // unparsable text skips that entry alone.
        textRequest.url = listed.url.replace ("+", "%2B");
        textRequest.timeoutMs = timeoutMs;
        textRequest.shouldStop = shouldStop;
        const auto text = web.perform (textRequest);
        if (! text.ok() || text.truncated)
            continue;
        if (auto entry = parseFirmwareText (listed, text.body, ksrFamily))
        {
            list.entries.push_back (std::move (*entry));
            // currentId ends as the id of the last entry, in reply order, whose text parsed.
            list.currentId = listed.id;
        }
    }
    return list;
}

ProgramVersionCheckResult parseProgramVersionReply (const juce::String& body, const juce::String& currentVersion)
{
    ProgramVersionCheckResult r;
    juce::var parsed;
    parseReplyJson (body, parsed);   // a reply that is no JSON (or nests too deep) leaves it void
    const auto* array = parsed.getArray();
    if (array == nullptr || array->isEmpty())
        return r;
    // Only the last array element counts; a reply whose last element lacks a valid version or an
    // acceptable link gives the default result.
    const auto& last = array->getReference (array->size() - 1);
    const auto version = last.isObject() ? last.getProperty ("version", {}).toString() : juce::String();
    const auto link = last.isObject() ? last.getProperty ("link", {}).toString() : juce::String();
    if (! looksLikeVersion (version) || ! isAcceptableDownload (link))
        return r;
    r.version = version;
    r.updateOffered = isVersionLower (currentVersion, version);
    // The link is filled only when an update is offered, so callers can treat an empty link as no
    // update.
    if (r.updateOffered)
        r.link = link;
    return r;
}

ProgramVersionCheckResult checkProgramVersion (WebClient& web, const juce::String& serviceBase,
                                               const juce::String& currentVersion, int timeoutMs,
                                               const std::function<bool()>& shouldStop)
{
    WebRequest request;
    request.url = serviceBase + "/api/v2/app_version";
    // The query always names "mac", whatever platform runs the program.
    request.parameters.set ("type", "mac");
    request.timeoutMs = timeoutMs;
    request.shouldStop = shouldStop;
    const auto reply = web.perform (request);
    if (! reply.ok() || reply.truncated)
        return {};
    return parseProgramVersionReply (reply.body, currentVersion);
}
} // namespace VersionChecks
