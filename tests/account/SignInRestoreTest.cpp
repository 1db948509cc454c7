#include <gtest/gtest.h>

#include "app/MainComponent.h"
#include "account/SignInStorage.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"

using testing_support::pumpMessages;

namespace
{
void storeSignIn (const juce::String& token, const juce::String& user, juce::int64 expiry)
{
    SignInProperties p (SignInProperties::defaultFile());
    p.setValue ("token", token);
    p.setValue ("user", user);
    p.setValue ("expirationTime", juce::String (expiry));
}
} // namespace

TEST (SignInRestore, AStoredUnexpiredSignInIsRestoredAtConstruction)
{
    TestPlatform tp;
    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
    storeSignIn ("tok-valid", "alice", tp.clock.now + 60000);

    MainComponent mc;
    EXPECT_EQ (mc.signedIn, 1);
    EXPECT_EQ (mc.accessToken, "tok-valid");
    EXPECT_EQ (mc.userName, "alice");
    EXPECT_EQ (mc.userMenu.getText(), "alice");
    ASSERT_NE (mc.userProperties, nullptr);
    EXPECT_EQ (mc.userProperties->getFile(), SignInProperties::defaultFile());
    EXPECT_TRUE (services.requests().empty());
    pumpMessages (50);
}

TEST (SignInRestore, AnExpiredTokenIsRefreshedFromTheConfiguredService)
{
    TestPlatform tp;
    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
    services.setRefreshToken ("tok-fresh");
    storeSignIn ("tok-old", "alice", tp.clock.now - 1);

    MainComponent mc;
    EXPECT_EQ (mc.signedIn, 1);
    EXPECT_EQ (mc.accessToken, "tok-fresh");
    EXPECT_EQ (mc.userMenu.getText(), "alice");
    EXPECT_EQ (services.requestCount ("/api/v2/auth/refresh"), 1);
    EXPECT_EQ (SignInProperties (SignInProperties::defaultFile()).getValue ("expirationTime"),
               juce::String (tp.clock.now + 518400000));
    pumpMessages (50);
}

TEST (SignInRestore, AFailedRefreshStartsSignedOut)
{
    TestPlatform tp;
    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
    services.setRefreshMode (FakeServices::RefreshMode::rejected);
    storeSignIn ("tok-old", "alice", 0);

    MainComponent mc;
    EXPECT_EQ (mc.signedIn, 0);
    EXPECT_TRUE (mc.accessToken.isEmpty());
    EXPECT_TRUE (mc.userName.isEmpty());
    EXPECT_TRUE (tp.alerts.notices.empty());   // silent
    pumpMessages (50);
}

TEST (SignInRestore, NoStoredSignInMakesNoRequest)
{
    TestPlatform tp;
    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
    MainComponent mc;
    EXPECT_EQ (mc.signedIn, 0);
    EXPECT_TRUE (services.requests().empty());
    EXPECT_FALSE (SignInProperties::defaultFile().exists());
    pumpMessages (50);
}
