/*
 * Builds the account service's POST requests (password and code sign-in, code requests,
 * registration and password reset) and turns their replies into a Reply outcome: ok, refused with
 * the server's message, garbage, or no answer. A reply is read only when it arrived complete and
 * parses as a JSON object, and a text "message" field in it marks a refusal. Remembered sign-in
 * fields are kept as small files in the user config folder. Only their first text is read back, as
 * strict UTF-8, and writes go through writePrivateFileAtomically. No mutable state is kept here.
 */
#include "AccountService.h"

#include "account/SignInStorage.h"
#include "platform/Platform.h"

namespace Account
{
namespace
{
WebRequest post (const juce::String& base, const char* path, int timeoutMs)
{
    WebRequest r;
    // Base and path are joined as they are, with nothing added between them.
    r.url = base + path;
    r.post = true;
    r.timeoutMs = timeoutMs;
    return r;
}

bool isWordChar (juce::juce_wchar c)
{
    // Only ASCII letters, digits and underscore count; any other character, accented letters
    // included, fails.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// One or more groups of word characters separated by single dots; `groups` counts them.
bool isDottedWords (const juce::String& text, int& groups)
{
    // Traced: "a.b" gives 2 groups and true; "a..b" fails at the second dot and ".a" at the first;
    // "a." ends outside a group and so gives false; an empty text gives false.
    groups = 0;
    bool inGroup = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (isWordChar (c))
        {
            if (! inGroup)
                ++groups;
            inGroup = true;
        }
        else if (c == '.' && inGroup)
            inGroup = false;
        else
            return false;
    }
    return inGroup;
}

// The reply as a JSON object, or a void var when it is none (or came cut short).
juce::var objectOf (const WebResponse& response)
{
    // An unopened or cut-short response is never parsed, even if part of a body arrived.
    if (! response.opened || response.truncated)
        return {};
    const auto text = response.body.trim();
    // Only a body starting with a brace is passed to parseReplyJson, so arrays and plain values
    // stop here.
    if (! text.startsWithChar ('{'))
        return {};
    juce::var parsed;
    if (parseReplyJson (text, parsed).failed() || ! parsed.isObject())
        return {};
    return parsed;
}

bool isText (const juce::var& v) { return v.isString(); }

Reply refusalOrGarbage (const juce::var& object)
{
    Reply r;
    // A text message means the server refused with that message; a missing or non-text message
    // makes the whole reply garbage.
    const auto message = object.getProperty ("message", {});
    if (isText (message))
    {
        r.outcome = Outcome::refused;
        r.message = message.toString();
    }
    else
        r.outcome = Outcome::garbage;
    return r;
}

Reply noAnswerOr (const WebResponse& response)
{
    Reply r;
    // Used when no JSON object came. It gives noAnswer if the exchange itself failed, and garbage
    // if a complete body arrived but was not an object.
    r.outcome = (! response.opened || response.truncated) ? Outcome::noAnswer : Outcome::garbage;
    return r;
}
} // namespace

juce::String codeSentMessage()
{
    // readCodeReply treats only this exact message, together with an ok status, as success.
    return juce::String::fromUTF8 ("\xe8\x8e\xb7\xe5\x8f\x96\xe6\x88\x90\xe5\x8a\x9f");   // 获取成功
}

juce::String identifierKind (const juce::String& identifier)
{
    // Any '@' makes the identifier an email; everything else counts as a phone number, with no
    // further check.
    return identifier.containsChar ('@') ? "email" : "phone";
}

bool isAcceptedEmail (const juce::String& text)
{
    const int at = text.indexOfChar ('@');
    // Requires exactly one '@', and not at the start.
    if (at <= 0 || text.lastIndexOfChar ('@') != at)
        return false;
    int userGroups = 0, domainGroups = 0;
    return isDottedWords (text.substring (0, at), userGroups) && isDottedWords (text.substring (at + 1), domainGroups)
           && domainGroups >= 2;
}

WebRequest signInWithPassword (const juce::String& base, const juce::String& user, const juce::String& password,
                               int timeoutMs)
{
    auto r = post (base, loginPath, timeoutMs);
    r.parameters.set ("reg_type", appName);
    r.parameters.set ("login", user);
    r.parameters.set ("password", password);
    return r;
}

WebRequest signInWithCode (const juce::String& base, const juce::String& identifier, const juce::String& code,
                           int timeoutMs)
{
    auto r = post (base, loginPath, timeoutMs);
    r.parameters.set ("reg_type", appName);
    r.parameters.set ("login", identifier);
    r.parameters.set ("verifiable_code", code);
    return r;
}

WebRequest requestRegistrationCode (const juce::String& base, const juce::String& identifier)
{
    // Code requests use codeRequestTimeoutMs rather than a caller's timeout, and they add the
    // app-name header, which the other requests do not.
    auto r = post (base, registrationCodePath, codeRequestTimeoutMs);
    r.parameters.set (identifierKind (identifier), identifier);
    r.headers.set ("app-name", "tonmesa");
    return r;
}

WebRequest requestSignInCode (const juce::String& base, const juce::String& identifier)
{
    auto r = post (base, signInCodePath, codeRequestTimeoutMs);
    r.parameters.set (identifierKind (identifier), identifier);
    r.headers.set ("app-name", "tonmesa");
    return r;
}

WebRequest registerAccount (const juce::String& base, const juce::String& name, const juce::String& identifier,
                            const juce::String& password, const juce::String& code, int timeoutMs)
{
    auto r = post (base, registerPath, timeoutMs);
    r.parameters.set (identifierKind (identifier), identifier);
    r.parameters.set ("verifiable_code", code);
    r.parameters.set ("password", password);
    r.parameters.set ("reg_type", appName);
    // Chosen by the same '@' test as identifierKind, so the identifier field and the verification
    // type always agree.
    r.parameters.set ("verifiable_type", identifier.containsChar ('@') ? "mail" : "sms");
    r.parameters.set ("name", name);
    return r;
}

WebRequest resetPassword (const juce::String& base, const juce::String& phone, const juce::String& password,
                          const juce::String& code, int timeoutMs)
{
    auto r = post (base, resetPath, timeoutMs);
    // A reset always goes by phone and SMS code.
    r.parameters.set ("phone", phone);
    r.parameters.set ("password", password);
    r.parameters.set ("verifiable_type", "sms");
    r.parameters.set ("verifiable_code", code);
    return r;
}

Reply readSignInReply (const WebResponse& response)
{
    const auto object = objectOf (response);
    if (! object.isObject())
        return noAnswerOr (response);
    const auto token = object.getProperty ("access_token", {});
    // Success needs both an ok status and a text access_token; otherwise a text message still
    // makes the reply a refusal.
    if (response.ok() && isText (token))
    {
        const auto text = token.toString();
        // The token goes back out in a header line: nothing that could end or split it.
        if (text.isEmpty() || text.containsAnyOf ("\r\n") || text.length() > 8192)
            return { Outcome::garbage, {}, {} };
        return { Outcome::ok, text, {} };
    }
    return refusalOrGarbage (object);
}

Reply readCodeReply (const WebResponse& response)
{
    const auto object = objectOf (response);
    if (! object.isObject())
        return noAnswerOr (response);
    auto r = refusalOrGarbage (object);
    // Success is recognised from the message text, not from the status alone, so an ok reply with
    // any other message stays refused.
    if (r.outcome == Outcome::refused && response.ok() && r.message == codeSentMessage())
        r.outcome = Outcome::ok;
    return r;
}

Reply readRegistrationReply (const WebResponse& response)
{
    const auto object = objectOf (response);
    if (! object.isObject())
        return noAnswerOr (response);
    // Only the presence of a token key is checked, not its value.
    if (response.ok() && object.hasProperty ("token"))
        return { Outcome::ok, {}, {} };
    return refusalOrGarbage (object);
}

Reply readResetReply (const WebResponse& response)
{
    const auto object = objectOf (response);
    if (! object.isObject())
        return noAnswerOr (response);
    auto r = refusalOrGarbage (object);
    // Success is an ok reply whose message is present as text but empty; an ok reply with no
    // message at all counts as garbage.
    if (r.outcome == Outcome::refused && response.ok() && r.message.isEmpty())
        r.outcome = Outcome::ok;
    return r;
}

// ---- Remembered sign-in fields ---------------------------------------------------------

juce::File rememberedFile (const char* name)
{
    return Platform::get().folders.userConfig.getChildFile (name);
}

namespace
{
juce::MemoryBlock readSmallFile (const juce::File& file)
{
    juce::MemoryBlock data;
    // A missing or oversized file gives an empty block.
    if (! file.existsAsFile() || file.getSize() > (juce::int64) maxRememberedBytes)
        return data;
    juce::FileInputStream in (file);
    // Reads up to one byte past the limit, so a file that grew after the size check is caught
    // below and dropped.
    if (in.openedOk())
        in.readIntoMemoryBlock (data, (ssize_t) maxRememberedBytes + 1);
    if (data.getSize() > maxRememberedBytes)
        data.reset();
    return data;
}

// The length of the first text: up to a zero byte, CR or LF.
size_t firstTextLength (const juce::MemoryBlock& data)
{
    auto* p = static_cast<const char*> (data.getData());
    size_t n = 0;
    // Empty data gives 0.
    while (n < data.getSize() && p[n] != 0 && p[n] != '\r' && p[n] != '\n')
        ++n;
    return n;
}
} // namespace

juce::String readRemembered (const char* name)
{
    const auto data = readSmallFile (rememberedFile (name));
    const auto n = firstTextLength (data);
    // An empty first text and text that is not strict UTF-8 both read as an empty string, the same
    // as a missing file.
    if (n == 0 || ! isStrictUtf8 (data.getData(), n))
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) n);
}

bool writeRemembered (const char* name, const juce::String& text)
{
    juce::MemoryOutputStream out;
    // JUCE's writeString stores UTF-8 followed by a zero byte, so the file holds the first line of
    // text plus a terminator, and firstTextLength stops at that zero.
    out.writeString (text.upToFirstOccurrenceOf ("\n", false, false).upToFirstOccurrenceOf ("\r", false, false));
    return writePrivateFileAtomically (rememberedFile (name), out.getMemoryBlock());
}

void forgetRememberedPassword()
{
    const auto file = rememberedFile (passwordFieldsFile);
    if (! file.existsAsFile())
        return;
    auto data = readSmallFile (file);
    const auto n = firstTextLength (data);
    // A file written by writeRemembered is exactly the text plus one zero byte; "bob" with its
    // zero is 4 bytes with n = 3, so it is left alone. Anything longer has more after the first
    // text.
    if (data.getSize() == n + 1 && static_cast<const char*> (data.getData())[n] == 0)
        return;   // the user name alone: nothing to forget
    // An empty, oversized or non-UTF-8 first text clears the file.
    if (n == 0 || ! isStrictUtf8 (data.getData(), n))
    {
        writePrivateFileAtomically (file, {});
        return;
    }
    // Rewriting keeps only the first text and drops whatever followed it.
    writeRemembered (passwordFieldsFile, juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) n));
}
} // namespace Account
