#include <gtest/gtest.h>

#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "platform/Settings.h"
#include "platform/WebClient.h"

TEST (ServiceSettings, DefaultsAreHttpsAndTheFileOverridesThem)
{
    TestPlatform tp;
    const auto d = Settings::defaults();
    for (auto& a : { d.account, d.version, d.firmware })
        EXPECT_TRUE (a.startsWith ("https://")) << a;
    EXPECT_EQ (Settings::serviceAddresses(), d);

    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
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
    };
    for (auto& c : cases)
        EXPECT_EQ (Settings::isAcceptableBaseAddress (c.address), c.accepted) << c.address;
}

TEST (ServiceSettings, ParsesKeysCommentsAndTrailingSlashes)
{
    const auto base = Settings::defaults();
    const auto s = Settings::parse ("# local services\n"
                                    "accountService = http://127.0.0.1:1234/   # the account\n"
                                    "versionService=http://plain.example.com\n"
                                    "unknownKey = https://x.example.com\n"
                                    "garbage line\n",
                                    base);
    EXPECT_EQ (s.account, "http://127.0.0.1:1234");
    EXPECT_EQ (s.version, base.version);   // refused: plain http to another machine
    EXPECT_EQ (s.firmware, base.firmware);
}

TEST (WebClientEdge, ReportsStatusBodyAndTransportFailure)
{
    FakeServices services;
    auto& web = WebClient::get();

    WebRequest get;
    get.url = services.baseUrl() + "/api/v2/app-version";
    get.parameters.set ("name", "MOTE");
    get.headers.set ("X-Test", "one\r\nX-Injected: two");
    get.timeoutMs = 0;   // replaced by the default, never "no time-out"
    const auto reply = web.perform (get);
    EXPECT_TRUE (reply.opened);
    EXPECT_EQ (reply.statusCode, 404);
    EXPECT_FALSE (reply.ok());
    EXPECT_TRUE (reply.body.contains ("not found"));

    const auto seen = services.requests();
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].method, "GET");
    EXPECT_EQ (seen[0].path, "/api/v2/app-version");
    EXPECT_EQ (seen[0].header ("X-Test"), "oneX-Injected: two");
    EXPECT_EQ (seen[0].header ("X-Injected"), "");

    WebRequest post;
    post.url = services.baseUrl() + "/api/v2/auth/refresh";
    post.post = true;
    post.parameters.set ("a", "1 2");
    const auto ok = web.perform (post);
    EXPECT_TRUE (ok.ok());
    EXPECT_TRUE (ok.body.contains ("access_token"));
    EXPECT_EQ (services.requests().back().body, "a=1%202");

    services.stop();
    EXPECT_FALSE (web.perform (get).opened);
}

TEST (WebClientEdge, TextFromOutsideBytesIsAlwaysAValidString)
{
    struct Case
    {
        std::string bytes;
        juce::String text;
    };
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
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (t.toRawUTF8(), (int) t.getNumBytesAsUTF8() + 1));
    }
}
