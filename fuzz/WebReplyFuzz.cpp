// Feeds arbitrary bytes to the parsers of what the web services hand the program:
// the token refresh reply, a redirect's address and the read-only preset texts.
#include "app/ReadOnlyPresets.h"
#include "app/SignInStorage.h"
#include "platform/WebClient.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // As the program makes text of a reply.
    const auto text = textFromBytes (data, size);
    check (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8() + 1));

    const auto token = SignIn::parseRefreshReply (text);
    check (! token.containsAnyOf ("\r\n"));
    check (token.isEmpty() || text.contains ("access_token"));

    // A redirect's address: only ever to the service's host, never off https.
    for (auto allowQuery : { false, true })
        if (const auto a = parseWebAddress (text, allowQuery))
        {
            check (a->scheme == "http" || a->scheme == "https");
            check (a->host.isNotEmpty() && ! a->host.containsAnyOf ("@/?#\\ "));
            check (a->port == -1 || (a->port >= 1 && a->port <= 65535));
            check (allowQuery || a->query.isEmpty());
        }
    if (isAllowedRedirect ("https://account.zorvanka.com/api/v2/auth/refresh", text))
    {
        const auto to = parseWebAddress (text, true);
        check (to && to->scheme == "https" && to->host == "account.zorvanka.com");
    }

    if (auto bytes = ReadOnlyPresets::parseChecked (text, 22, false))
    {
        check (bytes->size() == 22);
        for (auto b : *bytes)
            check (b <= 127);
    }
    return 0;
}
