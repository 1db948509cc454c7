#pragma once

#include <juce_core/juce_core.h>
#include <vector>

#include "platform/WebClient.h"

// The cloud preset service, apart from any window: the four requests, the reading of
// its replies and the rules for preset names.
//
// Requests go to "<account service>/api/v2/device/config" (list: GET; save, rename:
// POST, form-encoded) and "/api/v2/device/config/delete" (GET), with the parameters
// device_sn, device_name and key, id, data as each needs. The access token travels in
// the Authorization header only, never in the address or the body.
//
// Replies are JSON. The list is an array of objects of three members: the preset's
// identifier (a number), its name and its preset text, in this order (the member names
// are the service's own and are not read). A save or rename succeeded when the reply is
// an object whose first member is "data"; a delete when it is {"msg": "移除成功"}.
namespace CloudPresets
{
inline constexpr const char* configPath = "/api/v2/device/config";
inline constexpr const char* deletePath = "/api/v2/device/config/delete";

// Serial number sent for a keyboard that has not told its own.
inline constexpr const char* unknownSerialNumber = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";

struct Preset
{
    juce::String id;     // the identifier's decimal digits
    juce::String name;
    juce::String data;   // a preset text
};

// Who the requests are for.
struct Account
{
    juce::String baseUrl;        // the account service
    juce::String token;          // the access token
    juce::String serialNumber;   // device_sn
    juce::String deviceName;     // device_name
    int timeoutMs = 8000;
};

WebRequest listRequest (const Account&);
WebRequest saveRequest (const Account&, const juce::String& name, const juce::String& presetText);
WebRequest renameRequest (const Account&, const juce::String& id, const juce::String& name,
                          const juce::String& presetText);
WebRequest deleteRequest (const Account&, const juce::String& name);

enum class Outcome
{
    ok,
    noAnswer,    // no connection, time-out, or an answer cut short
    errorPage,   // an HTML page or an HTTP error status
    garbage      // an answer that is not the reply the request expects
};

struct ListReply
{
    Outcome outcome = Outcome::noAnswer;
    std::vector<Preset> presets;
};

ListReply readListReply (const WebResponse&);
Outcome readSaveReply (const WebResponse&);     // save and rename
Outcome readDeleteReply (const WebResponse&);

// ---- Names --------------------------------------------------------------------------

// False when the name holds a character the service refuses: '/', '\', U+2019, U+3001,
// U+3002, U+3011, U+FF0C, U+FF1B, or any code point from U+4E00 to U+29FA5. An empty
// name passes (the commands test it on their own).
bool isValidPresetName (const juce::String& name);

// Names of built-in presets that the new-preset command refuses.
bool isReadOnlyNameForNewPreset (const juce::String& name);
// Names of built-in presets that Save as refuses.
bool isReadOnlyNameForSaveAs (const juce::String& name);

// True when one of the presets has exactly this name (case and blanks count).
bool containsName (const std::vector<Preset>& presets, const juce::String& name);
} // namespace CloudPresets
