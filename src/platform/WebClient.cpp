#include "WebClient.h"

#include <atomic>
#include <cstring>

namespace
{
std::atomic<WebClient*> replacement { nullptr };

class JuceWebClient final : public WebClient
{
public:
    WebResponse perform (const WebRequest& request) override
    {
        WebResponse response;

        juce::URL url (request.url);
        const auto& keys = request.parameters.getAllKeys();
        const auto& values = request.parameters.getAllValues();
        for (int i = 0; i < keys.size(); ++i)
            url = url.withParameter (keys[i], values[i]);

        const auto timeout = request.timeoutMs > 0 ? request.timeoutMs : defaultTimeoutMs;
        int status = 0;
        auto options = juce::URL::InputStreamOptions (request.post ? juce::URL::ParameterHandling::inPostData
                                                                   : juce::URL::ParameterHandling::inAddress)
                           .withConnectionTimeoutMs (timeout)
                           .withExtraHeaders (formatHeaders (request.headers))
                           .withStatusCode (&status)
                           .withNumRedirectsToFollow (request.post ? 0 : 5)
                           .withHttpRequestCmd (request.post ? "POST" : "GET");

        auto stream = url.createInputStream (options);
        if (stream == nullptr)
            return response;

        response.opened = true;
        response.statusCode = status;

        juce::MemoryOutputStream data;
        char buffer[8192];
        for (;;)
        {
            const auto room = (int) juce::jmin ((juce::int64) sizeof (buffer),
                                                (juce::int64) maxBodyBytes - (juce::int64) data.getDataSize());
            if (room <= 0)
            {
                response.truncated = ! stream->isExhausted();
                break;
            }
            const auto n = stream->read (buffer, room);
            if (n <= 0)
                break;
            data.write (buffer, (size_t) n);
        }
        response.body = textFromBytes (data.getData(), data.getDataSize());
        return response;
    }
};
} // namespace

namespace
{
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF (JUCE's own
// check lets overlong forms through, and its strings then miscount their bytes).
bool isStrictUtf8 (const unsigned char* p, size_t size)
{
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
        if (i + extra >= size)   // cut short
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}
} // namespace

juce::String textFromBytes (const void* data, size_t size)
{
    auto* bytes = static_cast<const char*> (data);
    size = ::strnlen (bytes, size);   // a string ends at its first zero byte
    if (size == 0)
        return {};
    if (isStrictUtf8 (reinterpret_cast<const unsigned char*> (bytes), size))
        return juce::String::fromUTF8 (bytes, (int) size);

    juce::String text;
    text.preallocateBytes (size * 2);
    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) bytes[i]);
    return text;
}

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
    return std::make_unique<JuceWebClient>();
}

WebClient& WebClient::get()
{
    if (auto* r = replacement.load())
        return *r;
    static auto system = createSystemWebClient();
    return *system;
}

WebClient::ScopedOverride::ScopedOverride (WebClient& r) : previous (replacement.exchange (&r)) {}

WebClient::ScopedOverride::~ScopedOverride()
{
    replacement.store (previous);
}
