#pragma once

#include <juce_core/juce_core.h>
#include <memory>

// The program's one way onto the network. Requests block the calling thread;
// every request has a time-out (a missing or zero one is replaced by the default).
struct WebRequest
{
    juce::String url;                   // full address, without the parameters below
    bool post = false;                  // POST sends the parameters form-encoded in the body
    juce::StringPairArray parameters;   // GET: query string; POST: body
    juce::StringPairArray headers;      // extra request headers
    int timeoutMs = 5000;
};

struct WebResponse
{
    bool opened = false;     // false: no connection, time-out or transport failure
    int statusCode = 0;      // HTTP status when opened
    juce::String body;       // the whole reply as text (cut at maxBodyBytes)
    bool truncated = false;  // the reply was longer than maxBodyBytes

    bool ok() const noexcept { return opened && statusCode >= 200 && statusCode < 300; }
};

class WebClient
{
public:
    static constexpr int defaultTimeoutMs = 10000;
    static constexpr int maxBodyBytes = 4 * 1024 * 1024;

    virtual ~WebClient() = default;
    virtual WebResponse perform (const WebRequest& request) = 0;

    // The client the program uses (JUCE URL over libcurl), or a test's replacement.
    static WebClient& get();

    class ScopedOverride
    {
    public:
        explicit ScopedOverride (WebClient& replacement);
        ~ScopedOverride();

    private:
        WebClient* previous;
    };
};

// The real client: juce::URL with libcurl.
std::unique_ptr<WebClient> createSystemWebClient();

// Text from bytes of outside origin: UTF-8 when the bytes are valid UTF-8, otherwise
// each byte taken as one Latin-1 character (JUCE's strings assume valid UTF-8).
juce::String textFromBytes (const void* data, size_t size);

// The request's headers as one block of "Name: value" lines for juce::URL.
juce::String formatHeaders (const juce::StringPairArray& headers);
