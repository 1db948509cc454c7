/*
 * Tests the service settings, the web client and the readers of service replies.
 * Settings::serviceAddresses gives https defaults unless a settings file in the platform's
 * user-config folder overrides them, and a damaged file falls back to the defaults with a message
 * on stderr. Each address must pass isAcceptableBaseAddress: https to any host, or plain http only
 * to this machine. WebClient requests go to a FakeServices server that records what it sees, and
 * every JSON reply reader is checked against the nesting limit maxReplyJsonDepth. Redirects are
 * judged by isAllowedRedirect from the original address to the target.
 */
#include <gtest/gtest.h>

#include "account/AccountService.h"
#include "account/SignInStorage.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "platform/Settings.h"
#include "platform/WebClient.h"
#include "presets/CloudPresets.h"
#include "updates/VersionChecks.h"

TEST (ServiceSettings, DefaultsAreHttpsAndTheFileOverridesThem)
{
    TestPlatform tp;
    const auto d = Settings::defaults();
    // All three defaults must be https, and with no settings file serviceAddresses returns them
    // unchanged.
    for (auto& a : { d.account, d.version, d.firmware })
        EXPECT_TRUE (a.startsWith ("https://")) << a;
    EXPECT_EQ (Settings::serviceAddresses(), d);

    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
    // After pointSettingsAt, all three services read back as the local server's base address.
    const auto s = Settings::serviceAddresses();
    EXPECT_EQ (s.account, services.baseUrl());
    EXPECT_EQ (s.version, services.baseUrl());
    EXPECT_EQ (s.firmware, services.baseUrl());
}

TEST (ServiceSettings, OnlyHttpsOrThisMachineIsAccepted)
{
    struct Case
    {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        { "https://api.example.com", true },
        { "https://api.example.com:8443/base", true },
        { "http://127.0.0.1:8080", true },
        { "http://localhost:9", true },
        { "http://[::1]:9", true },
        { "http://api.example.com", false },
        { "http://127.0.0.1.evil.com", false },
        { "https://user:pw@api.example.com", false },
        { "ftp://127.0.0.1", false },
        { "file:///etc/passwd", false },
        { "https://", false },
        { "https://a b", false },
        { "", false },
        { "http://127.0.0.1?@evil.example", false },   // a query: the rest would become the body
        { "http://127.0.0.1#@evil.example", false },
        { "http://127.0.0.1:80@evil.example", false },
        { "http://127.0.0.1\\@evil.example", false },
        { "https://api.example.com/base?x=1", false },
        { "https://api.example.com/base#top", false },
        { "https://api.example.com:", false },
        { "http://127.0.0.1:0", false },
        { "http://127.0.0.1:65536", false },
        { "http://[::2]:9", false },
        { "http://[::1", false },
        { "http://localhost.evil.example", false },
        { "https://ex%41mple.com", false },
        { "https://ex_ample.com", false },
        { "https://api.example.com/a b", false },
        { "HTTPS://API.Example.com", true },
        { "http://LOCALHOST", true },
        { "http://[::1]", true },
        { "http://127.0.0.1:65535/base/v2", true },
    };
    for (auto& c : cases)
        EXPECT_EQ (Settings::isAcceptableBaseAddress (c.address), c.accepted) << c.address;
}

TEST (ServiceSettings, ParsesKeysCommentsAndTrailingSlashes)
{
    const auto base = Settings::defaults();
    // The text has a comment line, spaces around "=" or none, a trailing comment, a trailing
    // slash, an unknown key and a garbage line.
    const auto s = Settings::parse ("# local services\n"
                                    "accountService = http://127.0.0.1:1234/   # the account\n"
                                    "versionService=http://plain.example.com\n"
                                    "unknownKey = https://x.example.com\n"
                                    "garbage line\n",
                                    base);
    // The trailing slash and the trailing comment are stripped from the kept address.
    EXPECT_EQ (s.account, "http://127.0.0.1:1234");
    EXPECT_EQ (s.version, base.version);   // refused: plain http to another machine
    // parse ignores the unknown key and the garbage line line by line; serviceAddresses, tested
    // below, throws away the whole file for a garbage line.
    EXPECT_EQ (s.firmware, base.firmware);
}

TEST (WebClientEdge, ReportsStatusBodyAndTransportFailure)
{
    FakeServices services;
    auto& web = WebClient::get();

    WebRequest get;
    get.url = services.baseUrl() + "/api/v2/no-such-service";
    get.parameters.set ("name", "MOTE");
    // The value carries a CR LF; the server sees it with the line break removed and no separate
    // X-Injected header.
    get.headers.set ("X-Test", "one\r\nX-Injected: two");
    get.timeoutMs = 0;   // replaced by the default, never "no time-out"
    const auto reply = web.perform (get);
    EXPECT_TRUE (reply.opened);
    EXPECT_EQ (reply.statusCode, 404);
    EXPECT_FALSE (reply.ok());
    // A 404 still counts as opened and keeps its body; only ok() reports the failure.
    EXPECT_TRUE (reply.body.contains ("not found"));

    const auto seen = services.requests();
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].method, "GET");
    EXPECT_EQ (seen[0].path, "/api/v2/no-such-service");
    EXPECT_EQ (seen[0].header ("X-Test"), "oneX-Injected: two");
    EXPECT_EQ (seen[0].header ("X-Injected"), "");

    WebRequest post;
    post.url = services.baseUrl() + "/api/v2/auth/refresh";
    post.post = true;
    post.parameters.set ("a", "1 2");
    const auto ok = web.perform (post);
    EXPECT_TRUE (ok.ok());
    EXPECT_TRUE (ok.body.contains ("access_token"));
    // The form body encodes the space as %20.
    EXPECT_EQ (services.requests().back().body, "a=1%202");

    services.stop();
    // After the server stops, the same request is not even opened.
    EXPECT_FALSE (web.perform (get).opened);
}

TEST (WebClientEdge, TextFromOutsideBytesIsAlwaysAValidString)
{
    struct Case
    {
        std::string bytes;
        juce::String text;
    };
    // Valid UTF-8 decodes normally; an overlong form, a surrogate or a cut-short sequence makes
    // the bytes read one character per byte, as Latin-1 does; a zero byte ends the text.
    const Case cases[] = {
        { "plain", "plain" },
        { "caf\xc3\xa9", juce::String::fromUTF8 ("caf\xc3\xa9") },
        { "\xe9\n", juce::String::charToString (0xe9) + "\n" },               // Latin-1
        { "\xc0\xb6", juce::String::charToString (0xc0) + juce::String::charToString (0xb6) }, // overlong
        { "\xed\xa0\x80", juce::String::charToString (0xed) + juce::String::charToString (0xa0)
                              + juce::String::charToString (0x80) },          // a surrogate
        { "\xe4\xb8", juce::String::charToString (0xe4) + juce::String::charToString (0xb8) }, // cut short
        { std::string ("ab\0cd", 5), "ab" },
        { "", "" },
    };
    for (auto& c : cases)
    {
        const auto t = textFromBytes (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (t, c.text) << c.bytes;
        // The length passed includes the terminating zero, so the check covers the whole string.
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (t.toRawUTF8(), (int) t.getNumBytesAsUTF8() + 1));
    }
}

TEST (WebClientEdge, JsonRepliesNestedTooDeepAreRefusedUnread)
{
    // A million '[' (1 MB, well within a reply's 4 MB) once overflowed the stack of JUCE's
    // recursive reader; every reader of a JSON reply now refuses it as garbage.
    const juce::String deep = juce::String::repeatedString ("[", 1000000);
    // Starts like a sign-in reply with an access token, so a reader that looks for that key must
    // still refuse the whole reply.
    const juce::String deepObject = "{\"access_token\":\"t\",\"x\":" + juce::String::repeatedString ("{\"a\":", 100000);
    for (auto& body : { deep, deepObject })
    {
        juce::var parsed;
        EXPECT_TRUE (parseReplyJson (body, parsed).failed());
        EXPECT_TRUE (parsed.isVoid());

        WebResponse response;
        response.opened = true;
        response.statusCode = 200;
        response.body = body;
        // Each reader refuses in its own way: a garbage outcome, an empty token, an empty firmware
        // list, or no update offered.
        EXPECT_EQ (Account::readSignInReply (response).outcome, Account::Outcome::garbage);
        EXPECT_EQ (CloudPresets::readListReply (response).outcome, CloudPresets::Outcome::garbage);
        EXPECT_EQ (SignIn::parseRefreshReply (body), "");
        EXPECT_TRUE (VersionChecks::parseFirmwareListReply (body).empty());
        EXPECT_FALSE (VersionChecks::parseProgramVersionReply (body, "1.0.0").updateOffered);
    }

    // Up to the limit a reply reads; brackets inside strings (either quote, escapes) are no nesting.
    struct Case
    {
        juce::String text;
        bool read;
    };
    const auto nested = [] (int levels)
    { return juce::String::repeatedString ("[", levels) + juce::String::repeatedString ("]", levels); };
    const Case cases[] = {
        { nested (maxReplyJsonDepth), true },
        { nested (maxReplyJsonDepth + 1), false },
        { "[\"" + juce::String::repeatedString ("[", 500) + "\"]", true },
        { "['" + juce::String::repeatedString ("{", 500) + "']", true },
        { "[\"\\\"" + juce::String::repeatedString ("[", 500) + "\"]", true },   // an escaped quote stays inside
        { "[\"x\\\"]" + juce::String::repeatedString ("[", 500), false },          // a string that never closes: no nesting, JUCE fails at its end
    };
    for (auto& c : cases)
    {
        juce::var parsed;
        EXPECT_EQ (parseReplyJson (c.text, parsed).failed(), ! c.read) << c.text.substring (0, 40);
    }
}

TEST (ServiceSettings, AddressesAreTakenApartAsUrls)
{
    // Scheme and host are lowercased, the IPv6 brackets are dropped from the host, and the path is
    // kept apart from the port.
    const auto a = parseWebAddress ("HTTP://[::1]:8080/api/v2", false);
    ASSERT_TRUE (a.has_value());
    EXPECT_EQ (a->scheme, "http");
    EXPECT_EQ (a->host, "::1");
    EXPECT_EQ (a->port, 8080);
    EXPECT_EQ (a->path, "/api/v2");

    const auto b = parseWebAddress ("https://Files.Example.com/x?y=1", true);
    ASSERT_TRUE (b.has_value());
    EXPECT_EQ (b->host, "files.example.com");
    // No port in the address gives -1.
    EXPECT_EQ (b->port, -1);
    EXPECT_EQ (b->path, "/x");
    EXPECT_EQ (b->query, "y=1");
    // The second argument decides whether a query is allowed; a user part is refused even when it
    // is.
    EXPECT_FALSE (parseWebAddress ("https://files.example.com/x?y=1", false).has_value());
    EXPECT_FALSE (parseWebAddress ("https://u@files.example.com/x", true).has_value());
}

TEST (ServiceSettings, ADamagedSettingsFileGivesTheDefaultsAndSaysSo)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each damaged file starts with this valid line, so falling back to the defaults drops even
    // its good account address.
    const std::string good = "accountService = http://127.0.0.1:1234\n";
    const Case cases[] = {
        { "not UTF-8", good + "versionService = http://127.0.0.1:1\xff\n" },
        { "a zero byte", good + std::string ("#\0\n", 3) },
        { "a control character", good + "\x1b[2J\n" },
        { "a line that is no setting", good + "garbage line\n" },
        { "a key that is no word", good + "account service = https://a.example.com\n" },
        { "too large", good + "# " + std::string (Settings::maxFileBytes, 'x') + "\n" },
    };
    for (auto& c : cases)
    {
        TestPlatform tp;
        const auto file = tp.platform.folders.userConfig.getChildFile (Settings::fileName);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));

        // Captures stderr so the test can check that the damage is reported.
        testing::internal::CaptureStderr();
        const auto s = Settings::serviceAddresses();
        const auto err = testing::internal::GetCapturedStderr();
        EXPECT_EQ (s, Settings::defaults()) << c.what;
        EXPECT_NE (err.find ("settings.conf is damaged"), std::string::npos) << c.what;
    }

    TestPlatform tp;
    const auto file = tp.platform.folders.userConfig.getChildFile (Settings::fileName);
    file.getParentDirectory().createDirectory();
    // A tab before a comment, CR LF line ends and blank lines are not damage, so the account
    // address is read.
    ASSERT_TRUE (file.replaceWithText ("\t# fine\r\n\n" + good));
    EXPECT_EQ (Settings::serviceAddresses().account, "http://127.0.0.1:1234");
}

TEST (WebClientEdge, RedirectsStayOnTheHostAndOnHttps)
{
    struct Case
    {
        const char* from;
        const char* to;
        bool allowed;
    };
    // The cases fix the rule: from https only to https on the same host, in any letter case and on
    // any port, without a user part; relative targets are refused; from local http the same host
    // may be reached over http or https, and localhost does not count as 127.0.0.1.
    const Case cases[] = {
        { "https://files.example.com/a", "https://files.example.com/b?x=1", true },
        { "https://files.example.com/a", "https://FILES.example.com:8443/b", true },
        { "https://files.example.com/a", "http://files.example.com/b", false },
        { "https://files.example.com/a", "https://evil.example/b", false },
        { "https://files.example.com/a", "https://files.example.com.evil.example/b", false },
        { "https://files.example.com/a", "https://user@files.example.com/b", false },
        { "https://files.example.com/a", "ftp://files.example.com/b", false },
        { "https://files.example.com/a", "/relative", false },
        { "http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", true },
        { "http://127.0.0.1:8080/a", "https://127.0.0.1/b", true },
        { "http://127.0.0.1:8080/a", "http://localhost:8080/b", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (isAllowedRedirect (c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}
