#pragma once

#include <juce_core/juce_core.h>

#include "platform/WebClient.h"

// The account service, apart from any window: the six requests of the account window,
// the reading of their replies, the e-mail check of the code requests and the files of
// remembered sign-in fields.
//
// Requests are POSTs to "<account service>/api/v2/...", form-encoded. Replies are read
// as JSON objects; a reply that is no JSON object is "garbage", never half-read. The
// password travels only in the body of the sign-in, registration and reset requests:
// it is never kept, logged or written anywhere.
namespace Account
{
inline constexpr const char* loginPath = "/api/v2/auth/login";
inline constexpr const char* signInCodePath = "/api/v2/verifycodes";
inline constexpr const char* registrationCodePath = "/api/v2/verifycodes/register";
inline constexpr const char* registerPath = "/api/v2/users";
inline constexpr const char* resetPath = "/api/v2/user/retrieve-password";
inline constexpr const char* appName = "Tonmesa";
inline constexpr int codeRequestTimeoutMs = 5000;

// The words the service answers a code request with when the code went out ("obtained
// successfully").
juce::String codeSentMessage();

// "email" when the identifier holds an '@', else "phone".
juce::String identifierKind (const juce::String& identifier);

// True when the text is an e-mail address the service takes: word characters (ASCII
// letters, digits, '_') in dot-separated groups, an '@', then at least two
// dot-separated groups. Hyphens, plus signs and non-ASCII letters fail.
bool isAcceptedEmail (const juce::String& text);

WebRequest signInWithPassword (const juce::String& base, const juce::String& user, const juce::String& password,
                               int timeoutMs);
WebRequest signInWithCode (const juce::String& base, const juce::String& identifier, const juce::String& code,
                           int timeoutMs);
WebRequest requestRegistrationCode (const juce::String& base, const juce::String& identifier);
WebRequest requestSignInCode (const juce::String& base, const juce::String& identifier);
WebRequest registerAccount (const juce::String& base, const juce::String& name, const juce::String& identifier,
                            const juce::String& password, const juce::String& code, int timeoutMs);
WebRequest resetPassword (const juce::String& base, const juce::String& phone, const juce::String& password,
                          const juce::String& code, int timeoutMs);

enum class Outcome
{
    ok,
    noAnswer,   // no connection, time-out, or an answer cut short
    refused,    // the service said no; message holds its words (may be empty)
    garbage     // an answer that is not a JSON object of the expected form
};

struct Reply
{
    Outcome outcome = Outcome::noAnswer;
    juce::String token;     // the access token of a sign-in
    juce::String message;   // the service's own words on a refusal
};

// Sign-in: {"access_token": "...", ...}. The token must fit a header line.
Reply readSignInReply (const WebResponse&);
// Code request: {"message": "获取成功"} is success; any other message is a refusal.
Reply readCodeReply (const WebResponse&);
// Registration: an object with a "token" member is success (the token is not kept).
Reply readRegistrationReply (const WebResponse&);
// Password reset: {"message": ""} (an empty message) with a 2xx status is success.
Reply readResetReply (const WebResponse&);

// ---- Remembered sign-in fields ---------------------------------------------------------
// "tnms.md" remembers the user name of the last password sign-in, "tnms2.md" the phone
// or e-mail of the last code sign-in: one UTF-8 text and a zero byte, in the per-user
// config folder, mode 0600, written atomically. No password is ever written there.
inline constexpr const char* passwordFieldsFile = "tnms.md";
inline constexpr const char* codeFieldsFile = "tnms2.md";
inline constexpr size_t maxRememberedBytes = 4096;

juce::File rememberedFile (const char* name);
// The first text of the file (up to a zero byte, CR or LF); empty when the file is
// missing, unreadable, too large or not UTF-8.
juce::String readRemembered (const char* name);
bool writeRemembered (const char* name, const juce::String& text);
// Keeps only the first text of "tnms.md": anything after it (a password an older
// program left there) is removed. Called by "Log out".
void forgetRememberedPassword();
} // namespace Account
