/*
 * Tests SignIn::restore on its own, given a SignInProperties, the process-wide WebClient, the
 * services object's base URL and the platform clock. It also tests the two parsers SignIn exposes,
 * one for the refresh reply and one for the stored expiry. An unexpired token is taken without a
 * request. An expired one is refreshed by one POST and stored with a new expiry. Any failure
 * leaves the restore signed out and the file as it was.
 */
#include <gtest/gtest.h>

#include "account/SignInStorage.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "platform/WebClient.h"

namespace
{
constexpr const char* refreshPath = "/api/v2/auth/refresh";

struct StoredSignIn
{
    juce::String token, user, expiry;
};

// Empty fields are not written, so a test can leave a key out of the file altogether; the object
// is returned so that restore writes through that same object.
std::unique_ptr<SignInProperties> storeSignIn (const StoredSignIn& s)
{
    auto p = std::make_unique<SignInProperties> (SignInProperties::defaultFile());
    if (s.token.isNotEmpty())
        p->setValue ("token", s.token);
    if (s.user.isNotEmpty())
        p->setValue ("user", s.user);
    if (s.expiry.isNotEmpty())
        p->setValue ("expirationTime", s.expiry);
    return p;
}

// gtest builds a new fixture for each test, so the clock, the services and their request log start
// afresh; web is the one shared WebClient.
class TokenRefresh : public ::testing::Test
{
protected:
    TestPlatform tp;
    FakeServices services;
    WebClient& web = WebClient::get();
    juce::int64 now() const { return tp.clock.now; }
};
} // namespace

TEST_F (TokenRefresh, AnUnexpiredTokenIsTakenWithoutARequest)
{
    auto p = storeSignIn ({ "tok-valid", "alice", juce::String (now() + 1) });
    const auto r = SignIn::restore (*p, web, services.baseUrl(), tp.clock);
    EXPECT_TRUE (r.signedIn);
    EXPECT_FALSE (r.refreshed);
    EXPECT_EQ (r.token, "tok-valid");
    EXPECT_EQ (r.user, "alice");
    EXPECT_EQ (services.requests().size(), 0u);
}

TEST_F (TokenRefresh, AnExpiredTokenIsRefreshedAndStoredWithSixDaysToLive)
{
    services.setRefreshToken ("tok-new");
    auto p = storeSignIn ({ "tok-old", "alice", juce::String (now()) });   // equal to now counts as expired

    const auto r = SignIn::restore (*p, web, services.baseUrl(), tp.clock);
    ASSERT_TRUE (r.signedIn);
    EXPECT_TRUE (r.refreshed);
    EXPECT_EQ (r.token, "tok-new");
    EXPECT_EQ (r.user, "alice");

    // Stored at once, with the expiry measured from the reply.
    SignInProperties reread (SignInProperties::defaultFile());
    EXPECT_EQ (reread.getValue ("token"), "tok-new");
    // 518400000 ms is 6 × 86400000, six days from the clock's now.
    EXPECT_EQ (reread.getValue ("expirationTime"), juce::String (now() + 518400000));

    // The request: POST to the refresh path, the token only in the Authorization header.
    const auto requests = services.requests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "POST");
    EXPECT_EQ (requests[0].path, refreshPath);
    EXPECT_EQ (requests[0].header ("Authorization"), "Bearer tok-old");
    EXPECT_EQ (juce::String (requests[0].body).indexOf ("tok-old"), -1);
}

TEST_F (TokenRefresh, AMissingOrUnreadableExpiryCountsAsExpired)
{
    // The cases are an empty expiry, text without a leading number, and a negative number;
    // parseExpiry reads them as 0, 0 and -5.
    for (auto expiry : { juce::String(), juce::String ("soon"), juce::String ("-5") })
    {
        // Deleted each round, so the previous round's refreshed token and expiry are gone before
        // the next store.
        SignInProperties::defaultFile().deleteFile();
        auto p = storeSignIn ({ "tok-old", "alice", expiry });
        EXPECT_TRUE (SignIn::restore (*p, web, services.baseUrl(), tp.clock).refreshed) << expiry;
    }
    EXPECT_EQ (services.requestCount (refreshPath), 3);
}

TEST_F (TokenRefresh, NothingIsRestoredWithoutATokenOrAUser)
{
    // Each round leaves out either the token or the user; an expiry of 0 would otherwise call for
    // a refresh, yet no request goes out.
    for (auto s : { StoredSignIn { "", "alice", "0" }, StoredSignIn { "tok", "", "0" } })
    {
        SignInProperties::defaultFile().deleteFile();
        auto p = storeSignIn (s);
        EXPECT_FALSE (SignIn::restore (*p, web, services.baseUrl(), tp.clock).signedIn);
    }
    EXPECT_EQ (services.requests().size(), 0u);
}

TEST_F (TokenRefresh, AFailedRefreshLeavesTheStoredSignInAsItWas)
{
    struct Case
    {
        FakeServices::RefreshMode mode;
        const char* what;
    };
    const Case cases[] = {
        { FakeServices::RefreshMode::serverError, "server error" },
        { FakeServices::RefreshMode::rejected, "token rejected" },
        { FakeServices::RefreshMode::emptyToken, "empty token" },
        { FakeServices::RefreshMode::garbage, "garbage reply" },
        { FakeServices::RefreshMode::latin1Token, "a token whose bytes are no UTF-8" },
    };
    for (auto& c : cases)
    {
        services.setRefreshMode (c.mode);
        SignInProperties::defaultFile().deleteFile();
        auto p = storeSignIn ({ "tok-old", "alice", "1000" });
        const auto r = SignIn::restore (*p, web, services.baseUrl(), tp.clock);
        EXPECT_FALSE (r.signedIn) << c.what;
        EXPECT_TRUE (r.token.isEmpty()) << c.what;
        SignInProperties reread (SignInProperties::defaultFile());
        // The failed refresh writes nothing: the token and the expiry 1000 are still the stored
        // ones.
        EXPECT_EQ (reread.getValue ("token"), "tok-old") << c.what;
        EXPECT_EQ (reread.getValue ("expirationTime"), "1000") << c.what;
    }
    // One request per case, so every failure happened after the request was sent.
    EXPECT_EQ (services.requestCount (refreshPath), (int) std::size (cases));
}

TEST_F (TokenRefresh, ASlowServerTimesOut)
{
    services.setRefreshMode (FakeServices::RefreshMode::slow);
    services.setSlowDelayMs (5000);
    auto p = storeSignIn ({ "tok-old", "alice", "1000" });

    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The last argument, 1000, is lower than the 5000 ms the server waits; the call must return in
    // under 4000 ms, signed out and with the file unchanged.
    const auto r = SignIn::restore (*p, web, services.baseUrl(), tp.clock, 1000);
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_FALSE (r.signedIn);
    EXPECT_LT (took, 4000.0);
    EXPECT_EQ (SignInProperties (SignInProperties::defaultFile()).getValue ("token"), "tok-old");
}

TEST_F (TokenRefresh, NoServerMeansSignedOut)
{
    // With the services stopped, nothing answers at the base URL, and the restore must end signed
    // out.
    services.stop();
    auto p = storeSignIn ({ "tok-old", "alice", "1000" });
    EXPECT_FALSE (SignIn::restore (*p, web, services.baseUrl(), tp.clock).signedIn);
}

TEST (TokenRefreshReply, OnlyANonEmptyAccessTokenOfAJsonObjectCounts)
{
    struct Case
    {
        const char* body;
        const char* token;
    };
    const Case cases[] = {
        { R"({"access_token":"abc"})", "abc" },
        { R"({"code":0,"access_token":"x.y.z","expires_in":3600})", "x.y.z" },
        { R"({"access_token":12345})", "12345" },
        { R"({"access_token":""})", "" },
        { R"({"token":"abc"})", "" },
        { R"(["access_token"])", "" },
        { R"({"access_token":{"a":1}})", "" },
        { R"({"access_token":"line\r\nX-Injected: 1"})", "" },
        { "access_token", "" },
        { "", "" },
    };
    // An access_token counts only inside a JSON object and only as a non-empty value; a number is
    // taken as its text, and a value with CR LF in it is refused.
    for (auto& c : cases)
        EXPECT_EQ (SignIn::parseRefreshReply (c.body), juce::String (c.token)) << c.body;
}

TEST (TokenRefreshReply, ExpiryIsTheLeadingDecimalNumber)
{
    struct Case
    {
        const char* text;
        juce::int64 value;
    };
    const Case cases[] = {
        { "1700000000000", 1700000000000LL },
        { "1700000000000ms", 1700000000000LL },
        { "-12", -12 },
        { "+7", 7 },
        { "", 0 },
        { "abc", 0 },
        { " 5", 0 },
        { "99999999999999999999999", std::numeric_limits<juce::int64>::max() },
    };
    // The number is read from the first character, with an optional sign, and ends at the first
    // non-digit; a leading space or no digit gives 0, and a value past the int64 range gives the
    // int64 maximum.
    for (auto& c : cases)
        EXPECT_EQ (SignIn::parseExpiry (c.text), c.value) << c.text;
}
