#pragma once

#include <juce_core/juce_core.h>

// The base addresses of the maker's web services. Each has a compiled-in default
// and may be overridden in the per-user config folder, in the file "settings.conf":
//
//     # comments start with '#'
//     accountService  = https://account.example.com
//     versionService  = http://127.0.0.1:8080
//     firmwareService = http://localhost:8081
//
// An override is taken only when it is an https address, or an http address of
// this machine (127.0.0.1, localhost, ::1); anything else keeps the default.
struct ServiceAddresses
{
    juce::String account;   // sign-in, access token, cloud presets
    juce::String version;   // per-model version check ("app-version")
    juce::String firmware;  // firmware list and the program's own version

    bool operator== (const ServiceAddresses& o) const
    {
        return account == o.account && version == o.version && firmware == o.firmware;
    }
};

namespace Settings
{
inline constexpr const char* fileName = "settings.conf";
inline constexpr size_t maxFileBytes = 64 * 1024;

ServiceAddresses defaults();

// The defaults with the overrides of the settings file in Platform::get().folders.userConfig,
// read on every call. A missing file gives the defaults; so does a damaged one (too
// large, not UTF-8 text, a control character, a line that is not a comment or
// "key = value"), which is said on stderr.
ServiceAddresses serviceAddresses();

// The same from the text of a settings file (for tests and tools).
ServiceAddresses parse (const juce::String& text, const ServiceAddresses& base);

// Why the bytes of a settings file are not one; empty when they are.
juce::String checkFile (const void* data, size_t size);

// True for https addresses and for http addresses of this machine (127.0.0.1,
// localhost, ::1), each with a host, an optional port and path, and no user info,
// query or fragment.
bool isAcceptableBaseAddress (const juce::String& address);
} // namespace Settings
