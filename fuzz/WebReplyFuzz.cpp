// Feeds arbitrary bytes to the parsers of what the web services and the user's
// config folder hand the program: the token refresh reply, the stored expiry, the
// service settings file and preset texts.
#include "app/ReadOnlyPresets.h"
#include "app/SignInStorage.h"
#include "platform/Settings.h"
#include "platform/WebClient.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // As the program makes text of a reply or a file.
    const auto text = textFromBytes (data, size);

    const auto token = SignIn::parseRefreshReply (text);
    if (token.containsAnyOf ("\r\n") || (token.isNotEmpty() && ! text.contains ("access_token")))
        abort();

    (void) SignIn::parseExpiry (text);

    const auto addresses = Settings::parse (text, Settings::defaults());
    for (auto& a : { addresses.account, addresses.version, addresses.firmware })
        if (! Settings::isAcceptableBaseAddress (a))
            abort();

    if (auto bytes = ReadOnlyPresets::parseChecked (text, 22, false))
    {
        if (bytes->size() != 22)
            abort();
        for (auto b : *bytes)
            if (b > 127)
                abort();
    }
    return 0;
}
