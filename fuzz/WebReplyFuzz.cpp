// Feeds arbitrary bytes to the parsers of what the web services hand the program:
// the token refresh reply, the account service's replies (sign-in, code request,
// registration, password reset), a redirect's address and the read-only preset texts.
#include "account/AccountService.h"
#include "app/ReadOnlyPresets.h"
#include "account/SignInStorage.h"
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

// An account reply: a sign-in gives a token that fits a header line, and only on an
// accepted JSON object; words of the service come only with an answer that was read.
void checkAccountReplies (const juce::String& text)
{
    using namespace Account;
    const bool object = text.trim().startsWithChar ('{');
    for (int status : { 200, 403 })
    {
        WebResponse response;
        response.opened = true;
        response.statusCode = status;
        response.body = text;
        for (auto read : { readSignInReply, readCodeReply, readRegistrationReply, readResetReply })
        {
            const auto r = read (response);
            check (r.outcome != Outcome::noAnswer);
            check (r.outcome == Outcome::refused || r.outcome == Outcome::ok || r.message.isEmpty());
            check (r.outcome != Outcome::ok || (object && response.ok()));
            check (r.outcome == Outcome::ok || r.token.isEmpty());
        }
        const auto signIn = readSignInReply (response);
        check (signIn.outcome != Outcome::ok
               || (signIn.token.isNotEmpty() && ! signIn.token.containsAnyOf ("\r\n") && signIn.token.length() <= 8192));

        // A reply cut short is never read.
        response.truncated = true;
        for (auto read : { readSignInReply, readCodeReply, readRegistrationReply, readResetReply })
            check (read (response).outcome == Outcome::noAnswer);
    }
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

    checkAccountReplies (text);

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
