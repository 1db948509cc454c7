#include "WebClient.h"

#include <atomic>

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
        response.body = juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getDataSize());
        return response;
    }
};
} // namespace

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
