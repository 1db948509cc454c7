/*
 * Implements web access with libcurl, together with the text and address checks around it.
 * CurlWebClient::perform encodes the parameters, then runs one curl transfer per hop under a
 * single deadline. It follows GET redirects itself, at most maxRedirects of them, only to the same
 * host and never from https to http, and turns the final reply into a WebResponse. Any failure
 * yields an empty response. Each transfer runs through a multi handle so the request's stop test
 * can be checked between short waits. Reply bytes become text through textFromBytes, and
 * parseReplyJson limits nesting depth before JUCE's parser sees the text.
 */
#include "WebClient.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include <curl/curl.h>

namespace
{
// Swapped atomically by ScopedOverride; null means get() uses the curl client.
std::atomic<WebClient*> replacement { nullptr };

// Escapes each key and value with addEscapeChars in parameter mode before joining them with '&'
// and '=', so a key such as "a&b" cannot split its pair. Pairs keep the array's order.
juce::String formEncoded (const juce::StringPairArray& parameters)
{
    juce::StringArray pairs;
    const auto& keys = parameters.getAllKeys();
    const auto& values = parameters.getAllValues();
    for (int i = 0; i < keys.size(); ++i)
        pairs.add (juce::URL::addEscapeChars (keys[i], true) + "=" + juce::URL::addEscapeChars (values[i], true));
    return pairs.joinIntoString ("&");
}

// Only these statuses are treated as redirects by perform.
bool isRedirectStatus (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// How often a waiting request looks at its stop test.
constexpr int stopPollMs = 20;

// A request without a stop test is never stopped.
bool stopped (const WebRequest& request)
{
    return request.shouldStop && request.shouldStop();
}

// curl_easy_perform, except that the wait for the network is cut into short waits with
// the request's stop test between them; a stopped transfer ends as abandoned.
CURLcode performUnlessStopped (CURL* c, const WebRequest& request)
{
    // A fresh multi handle is made for each transfer and freed by the unique_ptr on every return
    // path.
    std::unique_ptr<CURLM, decltype (&curl_multi_cleanup)> multi (curl_multi_init(), &curl_multi_cleanup);
    if (multi == nullptr || curl_multi_add_handle (multi.get(), c) != CURLM_OK)
        return CURLE_FAILED_INIT;
    // The transfer leaves the multi handle before either is cleaned up.
    struct Detach
    {
        CURLM* multi;
        CURL* easy;
        ~Detach() { curl_multi_remove_handle (multi, easy); }
    } detach { multi.get(), c };

    // Without a stop test there is nothing to check between waits, so each wait lasts up to one
    // second. curl_multi_poll still returns early when the transfer has work to do.
    const int waitMs = request.shouldStop ? stopPollMs : 1000;
    for (;;)
    {
        int running = 0;
        // Advances the transfer. running is the number of handles still active, and 0 once this
        // one has finished or failed.
        if (curl_multi_perform (multi.get(), &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0)
            break;
        // The stop test runs between polls, so a stop takes effect within about one wait of 20 ms.
        if (stopped (request))
            return CURLE_ABORTED_BY_CALLBACK;
        if (curl_multi_poll (multi.get(), nullptr, 0, waitMs, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }

    // Reads this handle's own result code from the DONE message. With no such message, the
    // transfer is reported as an init failure.
    int left = 0;
    while (auto* message = curl_multi_info_read (multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == c)
            return message->data.result;
    return CURLE_FAILED_INIT;
}

class CurlWebClient final : public WebClient
{
public:
    // Every hop gets whatever remains of one deadline: with timeoutMs 5000 and a first hop that
    // takes 1200 ms, the redirect target has about 3800 ms. A POST is never redirected, so a
    // redirect status on a POST is returned as the response.
    WebResponse perform (const WebRequest& request) override
    {
        prepareCurl();
        // A zero or negative timeout means defaultTimeoutMs.
        const auto timeout = request.timeoutMs > 0 ? request.timeoutMs : defaultTimeoutMs;
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeout;
        const auto parameters = formEncoded (request.parameters);

        auto address = request.url;
        if (! request.post && parameters.isNotEmpty())
            address << (address.containsChar ('?') ? "&" : "?") << parameters;

        for (int redirects = 0;; ++redirects)
        {
            const auto left = (long) (deadline - juce::Time::getMillisecondCounterHiRes());
            // A stop, or a deadline already reached before a hop, gives a default WebResponse
            // whose opened flag is not set.
            if (left <= 0 || stopped (request))
                return {};

            Transfer t;
            if (! transfer (address, request, parameters, left, t))
                return {};   // no answer within the deadline

            // A redirect status without a Location is returned like any other response.
            if (! request.post && isRedirectStatus (t.status) && t.location.isNotEmpty())
            {
                // redirects counts the hops already followed, so at most maxRedirects are
                // followed.
                if (redirects >= maxRedirects || ! isAllowedRedirect (address, t.location))
                    return {};
                address = t.location;
                continue;
            }

            WebResponse response;
            response.opened = true;
            response.statusCode = t.status;
            response.truncated = t.truncated;
            response.body = textFromBytes (t.body.getData(), t.body.getSize());
            // bodyIsUtf8 is judged on all the raw bytes, whereas body stops at the first zero
            // byte.
            response.bodyIsUtf8 = isStrictUtf8 (t.body.getData(), t.body.getSize());
            return response;
        }
    }

private:
    // The result of one hop. status stays 0 unless curl reports a response code.
    struct Transfer
    {
        int status = 0;
        juce::MemoryBlock body;
        bool truncated = false;
        juce::String location;
    };

    // curl's write callback. It keeps at most maxBodyBytes in total. When a chunk does not fit,
    // the part that fits is kept and truncated is set; for example, with a limit of 1000, 900
    // bytes held and a chunk of 300, 100 bytes are appended. Returning less than the chunk size
    // makes curl end the transfer with CURLE_WRITE_ERROR.
    static size_t write (char* data, size_t size, size_t count, void* user)
    {
        auto& t = *static_cast<Transfer*> (user);
        const auto n = size * count;
        const auto room = (size_t) maxBodyBytes - t.body.getSize();
        if (n > room)
        {
            t.body.append (data, room);
            t.truncated = true;
            return 0;   // ends the transfer: the rest is not wanted
        }
        t.body.append (data, n);
        return n;
    }

    // Makes one hop without following redirects. It returns false when curl cannot be set up or
    // the transfer fails, except when the body was cut at the limit, which still counts as
    // received.
    static bool transfer (const juce::String& address, const WebRequest& request, const juce::String& parameters,
                          long timeoutMs, Transfer& t)
    {
        std::unique_ptr<CURL, decltype (&curl_easy_cleanup)> curl (curl_easy_init(), &curl_easy_cleanup);
        if (curl == nullptr)
            return false;

        struct curl_slist* headerList = nullptr;
        juce::StringArray lines;
        // The headers pass through formatHeaders, which strips line breaks, and are split back
        // into lines; empty lines are not appended.
        lines.addLines (formatHeaders (request.headers));
        lines.add ("Expect:");   // no waiting for "100 Continue"
        for (auto& line : lines)
            if (line.isNotEmpty())
                headerList = curl_slist_append (headerList, line.toRawUTF8());
        std::unique_ptr<curl_slist, decltype (&curl_slist_free_all)> headers (headerList, &curl_slist_free_all);

        auto* c = curl.get();
        const auto url = address.toStdString();
        const auto body = parameters.toStdString();
        // Only http and https are allowed, redirects are left to perform, and NOSIGNAL stops curl
        // from using signals for its timeouts. Both the total and the connect timeout are set to
        // the time that remains.
        bool ok = curl_easy_setopt (c, CURLOPT_URL, url.c_str()) == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
               // A transfer dropped while its host name is being looked up leaves the
               // lookup to finish on its own thread instead of waiting for it.
               && curl_easy_setopt (c, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_USERAGENT, "Tonmesa") == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_WRITEFUNCTION, &CurlWebClient::write) == CURLE_OK
               && curl_easy_setopt (c, CURLOPT_WRITEDATA, &t) == CURLE_OK;
        if (ok && request.post)
            ok = curl_easy_setopt (c, CURLOPT_POST, 1L) == CURLE_OK
              && curl_easy_setopt (c, CURLOPT_POSTFIELDSIZE, (long) body.size()) == CURLE_OK
              && curl_easy_setopt (c, CURLOPT_COPYPOSTFIELDS, body.c_str()) == CURLE_OK;
        if (! ok)
            return false;

        const auto result = performUnlessStopped (c, request);
        // CURLE_WRITE_ERROR with truncated set is the stop that write() asked for, so that reply
        // is kept.
        if (result != CURLE_OK && ! (result == CURLE_WRITE_ERROR && t.truncated))
            return false;

        long status = 0;
        // A hop that got no HTTP reply leaves status 0.
        curl_easy_getinfo (c, CURLINFO_RESPONSE_CODE, &status);
        t.status = (int) status;
        char* location = nullptr;
        // Gives the target curl would have followed, or null when the reply names none.
        if (curl_easy_getinfo (c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
            t.location = textFromBytes (location, std::strlen (location));
        return true;
    }
};
} // namespace

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF (JUCE's own
// check lets overlong forms through, and its strings then miscount their bytes).
bool isStrictUtf8 (const void* data, size_t size)
{
    // Reads one sequence at a time. The lead byte sets how many continuation bytes follow and the
    // smallest code point allowed for that length. For example, C0 80 decodes to 0, which is below
    // 0x80 and so rejected as overlong. ED A0 80 decodes to D800 and is rejected as a surrogate.
    auto* p = static_cast<const unsigned char*> (data);
    size_t i = 0;
    while (i < size)
    {
        const auto c = p[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        size_t extra;
        juce::uint32 cp, min;
        if ((c & 0xE0) == 0xC0)      { extra = 1; cp = c & 0x1Fu; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0Fu; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07u; min = 0x10000; }
        else return false;
        // For example, with size 4 and a two-byte lead at i = 3, 3 + 1 >= 4 fails because the
        // continuation byte is missing.
        if (i + extra >= size)   // cut short
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        // For example, F4 90 80 80 decodes to 0x110000, which is above the limit.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Decodes the bytes as UTF-8 when they are strictly valid, and as Latin-1 otherwise. For example,
// 48 E9 is not valid UTF-8 and becomes "Hé".
juce::String textFromBytes (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};   // an empty reply has no buffer at all
    auto* bytes = static_cast<const char*> (data);
    size = ::strnlen (bytes, size);   // a string ends at its first zero byte
    if (size == 0)
        return {};
    if (isStrictUtf8 (bytes, size))
        return juce::String::fromUTF8 (bytes, (int) size);

    // Latin-1: each byte is its own code point, written out as UTF-8 in one go.
    std::string utf8;
    // Each Latin-1 byte needs at most two UTF-8 bytes.
    utf8.reserve (size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        const auto c = (unsigned char) bytes[i];
        if (c < 0x80)
            utf8 += (char) c;
        else
        {
            // For example, 0xE9 gives C3 A9: 0xC0 | (0xE9 >> 6) = 0xC3 and 0x80 | (0xE9 & 0x3F) =
            // 0xA9.
            utf8 += (char) (0xC0 | (c >> 6));
            utf8 += (char) (0x80 | (c & 0x3F));
        }
    }
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

// Scans the text once before parsing, so a reply nested deeper than maxReplyJsonDepth fails
// without reaching JSON::parse, and result is cleared. A closing bracket at depth 0 is ignored.
// For example, with a limit of 2, [[[1]]] fails at the third '[', while ["[[["] counts only one
// level.
juce::Result parseReplyJson (const juce::String& text, juce::var& result)
{
    // Counts the open arrays and objects as JUCE's reader would meet them: brackets inside
    // a string (quoted with " or ', a backslash escaping the next character) do not count.
    int depth = 0;
    juce::juce_wchar quote = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (quote != 0)
        {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == '\\' && ! p.isEmpty())
                ++p;
            else if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxReplyJsonDepth)
            {
                result = juce::var();
                return juce::Result::fail ("the reply nests deeper than " + juce::String (maxReplyJsonDepth) + " levels");
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return juce::JSON::parse (text, result);
}

// Writes "name: value\r\n" for each pair. CR and LF are removed from both parts, and ':' from
// names as well; a pair whose name ends up empty is dropped. For example, the value "1\r\nY: 2"
// becomes "1Y: 2" on a single line.
juce::String formatHeaders (const juce::StringPairArray& headers)
{
    juce::String text;
    const auto& keys = headers.getAllKeys();
    const auto& values = headers.getAllValues();
    for (int i = 0; i < keys.size(); ++i)
    {
        // A header line never carries a line break of its own.
        auto value = values[i].removeCharacters ("\r\n");
        auto name = keys[i].removeCharacters ("\r\n:");
        if (name.isNotEmpty())
            text << name << ": " << value << "\r\n";
    }
    return text;
}

std::unique_ptr<WebClient> createSystemWebClient()
{
    return std::make_unique<CurlWebClient>();
}

void prepareCurl()
{
    static std::once_flag once;
    // call_once runs curl_global_init only once, even when several threads make their first
    // request at the same time.
    std::call_once (once, [] { curl_global_init (CURL_GLOBAL_DEFAULT); });
}

// An installed override wins. Otherwise the curl client is created on the first call made with no
// override and lives until static destruction.
WebClient& WebClient::get()
{
    if (auto* r = replacement.load())
        return *r;
    static auto system = createSystemWebClient();
    return *system;
}

// exchange stores the new client and returns the old one in a single step, so nested overrides are
// undone in reverse order.
WebClient::ScopedOverride::ScopedOverride (WebClient& r) : previous (replacement.exchange (&r)) {}

WebClient::ScopedOverride::~ScopedOverride()
{
    replacement.store (previous);
}

namespace
{
// Allows ASCII letters, digits, '-' and '.'; the c < 128 guard keeps isLetterOrDigit from
// admitting letters outside ASCII.
bool isHostCharacter (juce::juce_wchar c)
{
    return (c < 128 && juce::CharacterFunctions::isLetterOrDigit (c)) || c == '-' || c == '.';
}

bool isPathCharacter (juce::juce_wchar c)
{
    return (c < 128 && juce::CharacterFunctions::isLetterOrDigit (c)) || juce::String ("-._~/%+=,;:!$*()&'").containsChar (c);
}
} // namespace

std::optional<WebAddress> parseWebAddress (const juce::String& text, bool allowQuery)
{
    // Addresses longer than 2048 characters are refused outright.
    if (text.isEmpty() || text.length() > 2048)
        return {};
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p <= ' ' || *p >= 127)
            return {};   // no spaces, control characters or anything outside ASCII

    WebAddress a;
    const auto schemeEnd = text.indexOf ("://");
    // Both schemeEnd 0 ("://x") and -1 (no separator) fail.
    if (schemeEnd <= 0)
        return {};
    a.scheme = text.substring (0, schemeEnd).toLowerCase();
    if (a.scheme != "http" && a.scheme != "https")
        return {};

    auto rest = text.substring (schemeEnd + 3);
    // A '#' anywhere after the scheme is refused, even inside the query.
    if (rest.containsChar ('#'))
        return {};
    const auto queryStart = rest.indexOfChar ('?');
    if (queryStart >= 0)
    {
        if (! allowQuery)
            return {};
        a.query = rest.substring (queryStart + 1);
        rest = rest.substring (0, queryStart);
    }

    const auto pathStart = rest.indexOfChar ('/');
    const auto authority = pathStart >= 0 ? rest.substring (0, pathStart) : rest;
    a.path = pathStart >= 0 ? rest.substring (pathStart) : juce::String();
    // '@' would introduce user info, and a backslash is refused as well.
    if (authority.containsChar ('@') || authority.containsChar ('\\'))
        return {};   // no user names or passwords
    for (auto p = a.path.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isPathCharacter (*p))
            return {};

    juce::String portText;
    if (authority.startsWithChar ('['))
    {
        const auto close = authority.indexOfChar (']');
        if (close < 0)
            return {};
        a.host = authority.substring (1, close).toLowerCase();
        // For example, "[::1]:8080" gives host ::1 and port text 8080, while "[::1]x" fails
        // because only ':' may follow ']'.
        if (a.host.isEmpty() || ! a.host.containsOnly ("0123456789abcdef:.") || ! a.host.containsChar (':'))
            return {};
        const auto after = authority.substring (close + 1);
        if (after.isNotEmpty())
        {
            if (! after.startsWithChar (':'))
                return {};
            portText = after.substring (1);
            if (portText.isEmpty())
                return {};
        }
    }
    else
    {
        // Only the first ':' splits host from port, so "a:1:2" leaves the port text "1:2", which
        // then fails the digit check.
        const auto colon = authority.indexOfChar (':');
        a.host = (colon >= 0 ? authority.substring (0, colon) : authority).toLowerCase();
        if (colon >= 0)
        {
            portText = authority.substring (colon + 1);
            if (portText.isEmpty())
                return {};
        }
        if (a.host.isEmpty() || a.host.startsWithChar ('.') || a.host.startsWithChar ('-'))
            return {};
        for (auto p = a.host.getCharPointer(); ! p.isEmpty(); ++p)
            if (! isHostCharacter (*p))
                return {};
    }

    if (portText.isNotEmpty())
    {
        // Allows up to five digits with a value from 1 to 65535. "0" and "70000" fail, while
        // "08080" passes as 8080.
        if (portText.length() > 5 || ! portText.containsOnly ("0123456789"))
            return {};
        a.port = portText.getIntValue();
        if (a.port < 1 || a.port > 65535)
            return {};
    }
    return a;
}

// Both addresses must parse, with queries allowed, and name the same lowercased host; ports are
// not compared. On schemes, https→https, http→http and http→https pass, and https→http is refused.
bool isAllowedRedirect (const juce::String& from, const juce::String& to)
{
    const auto a = parseWebAddress (from, true);
    const auto b = parseWebAddress (to, true);
    if (! a || ! b || a->host != b->host)
        return false;
    return b->scheme == "https" || a->scheme == "http";
}
