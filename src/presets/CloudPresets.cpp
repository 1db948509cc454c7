/*
 * Builds the cloud preset service's WebRequests from an Account and reads its WebResponses into an
 * Outcome, plus the rules for preset names. Each request starts from baseRequest, and the caller
 * sends it elsewhere. The response then goes to the matching reader. Every reader first runs
 * parseJson, which sorts out transport failures, error pages and unparsable text before the reader
 * checks the reply's shape. The list reader is all-or-nothing: one bad item leaves no presets at
 * all.
 */
#include "CloudPresets.h"

namespace CloudPresets
{
namespace
{
// The URL is baseUrl and path joined as they stand. device_sn and device_name go with every
// request. When the token is refused, the request still goes out, only without an Authorization
// header.
WebRequest baseRequest (const Account& a, const char* path, bool post)
{
    WebRequest r;
    r.url = a.baseUrl + path;
    r.post = post;
    r.timeoutMs = a.timeoutMs;
    r.parameters.set ("device_sn", a.serialNumber);
    r.parameters.set ("device_name", a.deviceName);
    // A token holding a line break could add header lines: such a token is not sent.
    if (! a.token.containsAnyOf ("\r\n"))
        r.headers.set ("Authorization", "Bearer " + a.token);
    return r;
}

bool looksLikeHtml (const juce::String& body)
{
    // Only the first 64 characters after leading blanks are compared, lowercased, so "  <HTML>"
    // also counts as an error page.
    const auto start = body.trimStart().substring (0, 64).toLowerCase();
    return start.startsWith ("<!doctype") || start.startsWith ("<html");
}

// The answer as JSON, or why not.
Outcome parseJson (const WebResponse& response, juce::var& json)
{
    // Checked first, so a cut-short answer counts as noAnswer even when its status is an error.
    if (! response.opened || response.truncated)
        return Outcome::noAnswer;
    if (! response.ok() || looksLikeHtml (response.body))
        return Outcome::errorPage;
    if (parseReplyJson (response.body, json).failed())
        return Outcome::garbage;
    return Outcome::ok;
}

juce::String digitsOf (const juce::var& v)
{
    if (v.isInt() || v.isInt64())
        return (juce::int64) v >= 0 ? juce::String ((juce::int64) v) : juce::String();
    if (v.isDouble())
    {
        const double d = v;
        if (d >= 0 && d == std::floor (d) && d < 9.0e15)
            return juce::String ((juce::int64) d);
    }
    return {};
}
} // namespace

WebRequest listRequest (const Account& a)
{
    // A GET that carries only the device parameters.
    return baseRequest (a, configPath, false);
}

WebRequest saveRequest (const Account& a, const juce::String& name, const juce::String& presetText)
{
    auto r = baseRequest (a, configPath, true);
    r.parameters.set ("key", name);
    r.parameters.set ("data", presetText);
    return r;
}

WebRequest renameRequest (const Account& a, const juce::String& id, const juce::String& name,
                          const juce::String& presetText)
{
    // The preset is picked by id; key carries the new name and data the text.
    auto r = baseRequest (a, configPath, true);
    r.parameters.set ("id", id);
    r.parameters.set ("key", name);
    r.parameters.set ("data", presetText);
    return r;
}

WebRequest deleteRequest (const Account& a, const juce::String& name)
{
    // Unlike rename, delete picks the preset by name only.
    auto r = baseRequest (a, deletePath, false);
    r.parameters.set ("key", name);
    return r;
}

ListReply readListReply (const WebResponse& response)
{
    ListReply reply;
    juce::var json;
    reply.outcome = parseJson (response, json);
    if (reply.outcome != Outcome::ok)
        return reply;

    // The top level must be an array. An empty array is ok with no presets.
    auto* items = json.getArray();
    if (items == nullptr)
    {
        reply.outcome = Outcome::garbage;
        return reply;
    }
    for (auto& item : *items)
    {
        auto* object = item.getDynamicObject();
        // Members are read by position, not by name, so a different member count or order makes
        // the reply garbage.
        if (object == nullptr || object->getProperties().size() != 3)
        {
            // Resetting here drops every preset already collected, so a caller never sees part of
            // a list.
            reply = { Outcome::garbage, {} };
            return reply;
        }
        const auto& members = object->getProperties();
        const auto& id = members.getValueAt (0);
        const auto& name = members.getValueAt (1);
        const auto& data = members.getValueAt (2);
        // The name and data must be JSON strings; a number in either place is refused.
        if (digitsOf (id).isEmpty() || ! name.isString() || ! data.isString())
        {
            reply = { Outcome::garbage, {} };
            return reply;
        }
        reply.presets.push_back ({ digitsOf (id), name.toString(), data.toString() });
    }
    return reply;
}

Outcome readSaveReply (const WebResponse& response)
{
    juce::var json;
    const auto outcome = parseJson (response, json);
    if (outcome != Outcome::ok)
        return outcome;
    auto* object = json.getDynamicObject();
    // Only the first member's name is checked, not its value.
    if (object == nullptr || object->getProperties().isEmpty()
        || object->getProperties().getName (0).toString() != "data")
        return Outcome::garbage;
    return Outcome::ok;
}

Outcome readDeleteReply (const WebResponse& response)
{
    juce::var json;
    const auto outcome = parseJson (response, json);
    if (outcome != Outcome::ok)
        return outcome;
    // "移除成功": removed.
    static const auto removed = juce::String::fromUTF8 ("\xe7\xa7\xbb\xe9\x99\xa4\xe6\x88\x90\xe5\x8a\x9f");
    auto* object = json.getDynamicObject();
    // The message must match exactly; other members are ignored.
    if (object == nullptr || ! object->hasProperty ("msg") || object->getProperty ("msg").toString() != removed)
        return Outcome::garbage;
    return Outcome::ok;
}

bool isValidPresetName (const juce::String& name)
{
    // Walks the string code point by code point and stops at the first refused one.
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = (juce::uint32) *p;
        if (c == '/' || c == '\\' || c == 0x2019 || c == 0x3001 || c == 0x3002 || c == 0x3011 || c == 0xFF0C
            || c == 0xFF1B || (c >= 0x4E00 && c <= 0x29FA5))
            return false;
    }
    return true;
}

bool isReadOnlyNameForNewPreset (const juce::String& name)
{
    static const juce::StringArray names { "Preset 1(Read only)", "Preset 2(Read only)", "Preset 3(Read only)",
                                           "MCU(Read only)",      "HUI(Read only)",      "CC(Read only)",
                                           "Default(Read only)",  "Program Change(Read only)",
                                           "Note(Read only)",     "FL Studio FPC(Read only)" };
    // Case-sensitive, exact match. This list and the Save-as list differ in some entries.
    return names.contains (name, false);
}

bool isReadOnlyNameForSaveAs (const juce::String& name)
{
    static const juce::StringArray names { "DAW(Read only)",     "Preset 1(Read only)",
                                           "Preset 2(Read only)", "Preset 3(Read only)",
                                           "Default(Read only)", "Program Change(Read only)",
                                           "Note(Read only)",    "FL Studio FPC(Read only)" };
    return names.contains (name, false);
}

// Exact comparison with no trimming, so "A " and "A" are different names.
bool containsName (const std::vector<Preset>& presets, const juce::String& name)
{
    for (auto& p : presets)
        if (p.name == name)
            return true;
    return false;
}
} // namespace CloudPresets
