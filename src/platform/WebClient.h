#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

// The program's one way onto the network. Requests block the calling thread;
// every request has a total deadline (a missing or zero one is replaced by the
// default): connecting, sending, every redirect and the whole reply must fit in it.
// At the deadline the transfer is dropped and the result is "no answer"; so it is
// when the request's stop test says so, which is asked every few milliseconds while
// the request waits (a worker's stop flag: the window closing abandons it at once).
// Redirects are followed for GET only, and only to the same host, never from
// https to plain http.
struct WebRequest
{
    juce::String url;                   // full address, without the parameters below
    bool post = false;                  // POST sends the parameters form-encoded in the body
    juce::StringPairArray parameters;   // GET: query string; POST: body
    juce::StringPairArray headers;      // extra request headers
    int timeoutMs = 5000;               // total deadline of the request
    std::function<bool()> shouldStop;   // true: abandon the request (none: it runs to its deadline)
};

struct WebResponse
{
    bool opened = false;     // false: no answer (no connection, deadline, refused redirect, transport failure)
    int statusCode = 0;      // HTTP status when opened
    juce::String body;       // the whole reply as text (cut at maxBodyBytes)
    bool truncated = false;  // the reply was longer than maxBodyBytes
    bool bodyIsUtf8 = true;  // false: the bytes were no UTF-8 and `body` holds them as Latin-1

    bool ok() const noexcept { return opened && statusCode >= 200 && statusCode < 300; }
};

class WebClient
{
public:
    static constexpr int defaultTimeoutMs = 10000;
    static constexpr int maxBodyBytes = 4 * 1024 * 1024;
    static constexpr int maxRedirects = 5;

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

// The real client: libcurl, with the request's total deadline and the redirect
// rules above (JUCE's URL bounds only the connection and the transfer speed, and
// follows redirects to any address).
std::unique_ptr<WebClient> createSystemWebClient();

// Sets libcurl (and the TLS library under it) up once, on the first thread that asks;
// every use of libcurl asks first. The first request does it, on the worker that makes
// it, not the window while it is being built.
void prepareCurl();

// An http(s) address taken apart. Nothing else is accepted: no user info, no
// fragment, a host of letters, digits, '-' and '.', or an IPv6 address in brackets.
struct WebAddress
{
    juce::String scheme;   // "http" or "https", lower case
    juce::String host;     // lower case, without the brackets of an IPv6 address
    int port = -1;         // -1 when the address names none
    juce::String path;     // empty or starting with '/'
    juce::String query;    // without the '?'; only when queries are allowed
};

std::optional<WebAddress> parseWebAddress (const juce::String& text, bool allowQuery);

// True when a redirect from one address to the other stays on the same host and
// does not leave https.
bool isAllowedRedirect (const juce::String& from, const juce::String& to);

// True when the bytes are UTF-8 with no overlong form, surrogate or code point
// above U+10FFFF (a zero byte counts as a character).
bool isStrictUtf8 (const void* data, size_t size);

// Text from bytes of outside origin: UTF-8 when the bytes are valid UTF-8, otherwise
// each byte taken as one Latin-1 character (JUCE's strings assume valid UTF-8).
juce::String textFromBytes (const void* data, size_t size);

// How deep the arrays and objects of a web reply may nest. JUCE's JSON reader recurses
// once per level: a reply of a million '[' would overflow the stack.
inline constexpr int maxReplyJsonDepth = 64;

// A web reply's JSON, read with JUCE's reader only when its arrays and objects nest at
// most maxReplyJsonDepth deep; a deeper reply fails unread.
juce::Result parseReplyJson (const juce::String& text, juce::var& result);

// The request's headers as one block of "Name: value" lines for juce::URL.
juce::String formatHeaders (const juce::StringPairArray& headers);
