// The account window driven as a user drives it: fields typed into, tabs, links and
// buttons clicked, against the fake account service on 127.0.0.1; what a sign-in
// leaves in the config folder, and what it must never leave there.
#include "account/AccountService.h"
#include "account/Window2Component.h"
#include "app/Application.h"
#include "app/MainComponent.h"
#include "account/SignInStorage.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "support/Keys.h"
#include "support/Pointer.h"
#include "support/ShownTextChecks.h"
#include "support/UnwritableFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testing_support;

namespace
{
const char* const password = "s3cret-Pa55";   // 11 bytes
const char* const token = "cloud-token-1";   // what the fake's sign-in hands out

// CityHash64 (release 1.0) of texts of up to 32 bytes: the hash an older sign-in file
// kept of the password. The tests look for it in every file written.
namespace city
{
constexpr uint64_t k0 = 0xc3a5c85c97cb3127ULL, k1 = 0xb492b66fbe98f273ULL, k2 = 0x9ae16a3b2f90404fULL,
                   k3 = 0xc949d7c7509e6557ULL;
uint64_t fetch64 (const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}
uint32_t fetch32 (const uint8_t* p) { return (uint32_t) p[0] | (uint32_t) p[1] << 8 | (uint32_t) p[2] << 16 | (uint32_t) p[3] << 24; }
uint64_t rotate (uint64_t v, int s) { return s == 0 ? v : ((v >> s) | (v << (64 - s))); }
uint64_t shiftMix (uint64_t v) { return v ^ (v >> 47); }
uint64_t hashLen16 (uint64_t u, uint64_t v)
{
    const uint64_t mul = 0x9ddfea08eb382d69ULL;
    uint64_t a = (u ^ v) * mul;
    a ^= (a >> 47);
    uint64_t b = (v ^ a) * mul;
    b ^= (b >> 47);
    return b * mul;
}
uint64_t hash (const std::string& text)
{
    const auto* s = reinterpret_cast<const uint8_t*> (text.data());
    const uint64_t len = text.size();
    if (len > 16)
    {
        const uint64_t a = fetch64 (s) * k1, b = fetch64 (s + 8), c = fetch64 (s + len - 8) * k2,
                       d = fetch64 (s + len - 16) * k0;
        return hashLen16 (rotate (a - b, 43) + rotate (c, 30) + d, a + rotate (b ^ k3, 20) - c + len);
    }
    if (len > 8)
    {
        const uint64_t a = fetch64 (s), b = fetch64 (s + len - 8);
        return hashLen16 (a, rotate (b + len, (int) len)) ^ b;
    }
    if (len >= 4)
        return hashLen16 (len + ((uint64_t) fetch32 (s) << 3), fetch32 (s + len - 4));
    if (len > 0)
    {
        const uint32_t y = (uint32_t) s[0] + ((uint32_t) s[len >> 1] << 8);
        const uint32_t z = (uint32_t) len + ((uint32_t) s[len - 1] << 2);
        return shiftMix (y * k2 ^ z * k3) * k2;
    }
    return k2;
}
} // namespace city

class AccountWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepareProgramWideState();
        services.pointSettingsAt (platform.platform.folders.userConfig);
        services.addAccountUser ("alice", "alice@example.com", password);
        services.addAccountUser ("bob", "13800000000", "old-pass");
        services.setSlowDelayMs (3000);
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();
        mc->setSize (1050, 580);
        mc->cloudRequestTimeoutMs = 1000;
        openWindow();
    }

    void TearDown() override
    {
        window.reset();
        mc.reset();
        pumpMessages (10);
        Language::reset();
    }

    void openWindow()
    {
        window = std::make_unique<Window2Component> (*mc);
        window->requestTimeoutMs = 1000;
        window->codeRequestTimeoutMs = 1000;
        // The password sign-in screen comes by itself, as a click on the sign-in tab 20 ms
        // after the window is made; it must have come before the test clicks anything.
        struct ClickSeen final : juce::Button::Listener
        {
            void buttonClicked (juce::Button*) override { seen = true; }
            bool seen = false;
        } firstScreen;
        window->signInTab.addListener (&firstScreen);
        const bool came = pumpUntil ([&] { return firstScreen.seen; }, 15000);
        window->signInTab.removeListener (&firstScreen);
        ASSERT_TRUE (came) << "the first screen did not come";
        ASSERT_TRUE (pumpPostedMessages());
        ASSERT_TRUE (window->signInTab.getToggleState());
        ASSERT_EQ (window->currentScreen(), Window2Component::Screen::passwordSignIn);
    }

    // A click as the mouse gives it: posted, then handled by the message loop.
    void click (juce::Button& b)
    {
        b.triggerClick();
        EXPECT_TRUE (pumpPostedMessages()) << "the click was not handled: " << b.getName();
        pumpMessages (40);
    }

    static void type (juce::TextEditor& field, const juce::String& text)
    {
        field.setText (text, true);
        EXPECT_EQ (field.getText(), text) << field.getName();
    }

    void signInWithPassword (const juce::String& user, const juce::String& pass)
    {
        type (window->userField, user);
        type (window->passwordField, pass);
        click (window->signInConfirmButton);
    }

    juce::String lastNotice() const
    {
        return platform.alerts.notices.empty() ? juce::String() : platform.alerts.notices.back().message;
    }

    FakeServices::Request lastRequest (const std::string& path)
    {
        auto all = services.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == path)
                return *it;
        return {};
    }

    juce::File config() const { return platform.platform.folders.userConfig; }

    TestPlatform platform;
    FakeServices services;
    std::unique_ptr<MainComponent> mc;
    std::unique_ptr<Window2Component> window;
};

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    return m;
}

bool contains (const juce::MemoryBlock& data, const std::string& needle)
{
    const std::string s (static_cast<const char*> (data.getData()), data.getSize());
    return s.find (needle) != std::string::npos;
}

int modeOf (const juce::File& f)
{
    struct stat st {};
    ::stat (f.getFullPathName().toRawUTF8(), &st);
    return (int) (st.st_mode & 0777);
}
} // namespace

// ---- The replies and the e-mail rule, apart from the window --------------------------------

TEST (AccountReplies, EachReplyIsReadAsJsonOrRefused)
{
    auto reply = [] (int status, const char* body)
    {
        WebResponse r;
        r.opened = true;
        r.statusCode = status;
        r.body = juce::String::fromUTF8 (body);
        return r;
    };
    using O = Account::Outcome;
    struct Case
    {
        Account::Reply (*reader) (const WebResponse&);
        WebResponse response;
        O outcome;
        const char* tokenOrMessage;
    };
    WebResponse none;
    WebResponse cut = reply (200, "{\"access_token\":\"abc\"}");
    cut.truncated = true;
    const Case cases[] = {
        { Account::readSignInReply, reply (200, "{\"access_token\":\"abc\",\"token_type\":\"Bearer\"}"), O::ok, "abc" },
        { Account::readSignInReply, reply (422, "{\"message\":\"Wrong user name or password\"}"), O::refused, "Wrong user name or password" },
        { Account::readSignInReply, reply (200, "{\"access_token\":\"a\\r\\nX-Evil: 1\"}"), O::garbage, "" },
        { Account::readSignInReply, reply (200, "{\"access_token\":\"\"}"), O::garbage, "" },
        { Account::readSignInReply, reply (200, "<html>access_token</html>"), O::garbage, "" },
        { Account::readSignInReply, reply (200, "[\"access_token\"]"), O::garbage, "" },
        { Account::readSignInReply, reply (500, "{\"access_token\":\"abc\"}"), O::garbage, "" },
        { Account::readSignInReply, none, O::noAnswer, "" },
        { Account::readSignInReply, cut, O::noAnswer, "" },
        { Account::readCodeReply, reply (200, "{\"message\":\"\\u83b7\\u53d6\\u6210\\u529f\"}"), O::ok, "\xe8\x8e\xb7\xe5\x8f\x96\xe6\x88\x90\xe5\x8a\x9f" },
        { Account::readCodeReply, reply (200, "{\"message\":\"\xe8\x8e\xb7\xe5\x8f\x96\xe6\x88\x90\xe5\x8a\x9f\"}"), O::ok, "\xe8\x8e\xb7\xe5\x8f\x96\xe6\x88\x90\xe5\x8a\x9f" },
        { Account::readCodeReply, reply (422, "{\"message\":\"\\u83b7\\u53d6\\u6210\\u529f\"}"), O::refused, "\xe8\x8e\xb7\xe5\x8f\x96\xe6\x88\x90\xe5\x8a\x9f" },
        { Account::readCodeReply, reply (429, "{\"message\":\"Too many requests\"}"), O::refused, "Too many requests" },
        { Account::readCodeReply, reply (200, "{\"msg\":1}"), O::garbage, "" },
        { Account::readRegistrationReply, reply (201, "{\"token\":\"t\",\"user\":{}}"), O::ok, "" },
        { Account::readRegistrationReply, reply (422, "{\"message\":\"The name has already been taken.\"}"), O::refused, "The name has already been taken." },
        { Account::readRegistrationReply, reply (200, "{ \"message\":\"token\"}"), O::refused, "token" },
        { Account::readResetReply, reply (200, "{\"message\":\"\"}"), O::ok, "" },
        { Account::readResetReply, reply (422, "{\"message\":\"\"}"), O::refused, "" },
        { Account::readResetReply, reply (200, "{\"message\":\"The verification code is wrong.\"}"), O::refused, "The verification code is wrong." },
        { Account::readResetReply, reply (200, "{}"), O::garbage, "" },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto r = c.reader (c.response);
        EXPECT_EQ (r.outcome, c.outcome) << "case " << i;
        EXPECT_EQ (c.outcome == O::ok && c.reader == Account::readSignInReply ? r.token : r.message,
                   c.outcome == O::ok && c.reader != Account::readSignInReply ? r.message : juce::String::fromUTF8 (c.tokenOrMessage))
            << "case " << i;
    }
}

TEST (AccountReplies, EmailRule)
{
    const std::pair<const char*, bool> cases[] = {
        { "first.last@mail.example.com", true }, { "a_1@x.cn", true }, { "a@b", false }, { "a-b@x.com", false },
        { "a+b@x.com", false }, { "\xc3\xa9t\xc3\xa9@x.com", false }, { "@x.com", false }, { "a@@x.com", false },
        { "a.@x.com", false }, { "a@x..com", false }, { "a@x.com.", false },
    };
    for (auto& [text, ok] : cases)
        EXPECT_EQ (Account::isAcceptedEmail (juce::String::fromUTF8 (text)), ok) << text;
}

// ---- Sign-in by password -------------------------------------------------------------------

TEST_F (AccountWindowTest, PasswordSignInStoresTheTokenAndNoPasswordMaterial)
{
    // A file an older program left, holding a password after the user name.
    ASSERT_TRUE (writePrivateFileAtomically (config().getChildFile ("tnms.md"), juce::MemoryBlock ("old\0older-pass\0", 16)));
    signInWithPassword ("alice", password);

    const auto request = lastRequest ("/api/v2/auth/login");
    EXPECT_EQ (request.method, "POST");
    EXPECT_EQ (request.param ("reg_type"), "Tonmesa");
    EXPECT_EQ (request.param ("login"), "alice");
    EXPECT_EQ (request.param ("password"), password);
    EXPECT_EQ (request.target.find (password), std::string::npos) << "the password goes in the body only";
    EXPECT_EQ (lastRequest ("/api/v2/device/config").header ("Authorization"), std::string ("Bearer ") + token);

    EXPECT_EQ (mc->accessToken, token);
    EXPECT_EQ (mc->signedIn, 1);
    EXPECT_EQ (mc->userName, "alice");
    EXPECT_FALSE (mc->signInButton.isVisible());
    EXPECT_TRUE (mc->userMenu.isVisible());
    EXPECT_EQ (mc->userMenu.getText(), "alice");
    EXPECT_TRUE (platform.alerts.notices.empty()) << lastNotice();

    // The stored sign-in: token, expiry six days on, user; 0600.
    const auto stored = config().getChildFile ("user.properties");
    ASSERT_TRUE (stored.existsAsFile());
    EXPECT_EQ (modeOf (stored), 0600);
    {
        SignInProperties reread (stored);
        EXPECT_EQ (reread.getValue ("token"), token);
        EXPECT_EQ (reread.getValue ("user"), "alice");
        EXPECT_EQ (reread.getValue ("expirationTime"), juce::String (platform.clock.now + 518400000));
        EXPECT_FALSE (reread.containsKey ("pass"));
    }
    const auto remembered = config().getChildFile ("tnms.md");
    EXPECT_EQ (bytesOf (remembered), juce::MemoryBlock ("alice", 6));
    EXPECT_EQ (modeOf (remembered), 0600);

    // Every file written holds neither the password nor its hash, in any usual form.
    const auto hash = city::hash (password);
    const std::string forms[] = { password, std::to_string (hash), juce::String::toHexString ((juce::int64) hash).toStdString(),
                                  juce::String::toHexString ((juce::int64) hash).toUpperCase().toStdString(),
                                  "older-pass", "pass" };
    int files = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (platform.temp.get(), true, "*", juce::File::findFiles))
    {
        ++files;
        const auto data = bytesOf (entry.getFile());
        for (auto& f : forms)
            EXPECT_FALSE (contains (data, f)) << entry.getFile().getFullPathName() << " holds " << f;
    }
    for (auto* name : { "user.properties", "tnms.md" })
        EXPECT_EQ (modeOf (config().getChildFile (name)), 0600) << name;
    EXPECT_GE (files, 3);   // settings.conf, user.properties, tnms.md

    // A restart is signed in, with no request to refresh the token.
    window.reset();
    mc.reset();
    MainComponent restarted;
    EXPECT_EQ (restarted.accessToken, token);
    EXPECT_EQ (restarted.signedIn, 1);
    EXPECT_EQ (restarted.userName, "alice");
    EXPECT_EQ (services.requestCount ("/api/v2/auth/refresh"), 0);
}

TEST_F (AccountWindowTest, TheNextWindowOffersTheRememberedUserNameOnly)
{
    signInWithPassword ("alice", password);
    window.reset();
    openWindow();
    EXPECT_EQ (window->userField.getText(), "alice");
    EXPECT_TRUE (window->passwordField.isEmpty());
    EXPECT_EQ (window->passwordField.getPasswordCharacter(), (juce::juce_wchar) 0x2022);
}

TEST_F (AccountWindowTest, EmptyFieldsSendNothing)
{
    signInWithPassword ("alice", "");
    EXPECT_EQ (lastNotice(), "Username or password cannot be empty");
    signInWithPassword ("", password);
    EXPECT_EQ (lastNotice(), "Username or password cannot be empty");
    EXPECT_EQ (services.requestCount ("/api/v2/auth/login"), 0);
    EXPECT_EQ (mc->signedIn, 0);
}

// Every failure says so, keeps the fields and stores nothing.
TEST_F (AccountWindowTest, FailedSignInsSaySoAndChangeNothing)
{
    struct Case
    {
        FakeServices::AccountMode mode;
        const char* pass;
        const char* message;
    };
    const Case cases[] = {
        { FakeServices::AccountMode::normal, "wrong", "Wrong user name or password" },
        { FakeServices::AccountMode::serverError, password, "internal error" },
        { FakeServices::AccountMode::errorPage, password, "The service's answer could not be read" },
        { FakeServices::AccountMode::garbage, password, "The service's answer could not be read" },
        { FakeServices::AccountMode::slow, password, "Network abnormal, please check your network connection" },
    };
    for (auto& c : cases)
    {
        services.setAccountMode (c.mode);
        const auto before = platform.alerts.notices.size();
        signInWithPassword ("alice", c.pass);
        ASSERT_EQ (platform.alerts.notices.size(), before + 1) << c.message;
        SCOPED_TRACE (c.message);
        EXPECT_EQ (lastNotice(), c.message);
        EXPECT_EQ (window->userField.getText(), "alice");
        EXPECT_EQ (window->passwordField.getText(), c.pass);
        EXPECT_TRUE (mc->accessToken.isEmpty());
        EXPECT_EQ (mc->signedIn, 0);
        EXPECT_FALSE (config().getChildFile ("user.properties").existsAsFile()
                      && SignInProperties (config().getChildFile ("user.properties")).containsKey ("token"));
        EXPECT_FALSE (config().getChildFile ("tnms.md").existsAsFile());
    }
}

TEST_F (AccountWindowTest, CloudErrorPageAtSignInStoresNothing)
{
    services.setCloudMode (FakeServices::CloudMode::errorPage);
    signInWithPassword ("alice", password);
    EXPECT_EQ (lastNotice(), "Please connect the device");
    EXPECT_TRUE (mc->accessToken.isEmpty());
    EXPECT_TRUE (mc->userName.isEmpty());
    EXPECT_FALSE (config().getChildFile ("tnms.md").existsAsFile());
    EXPECT_EQ (window->userField.getText(), "alice");
}

// ---- Sign-in by code, and the code requests ------------------------------------------------

TEST_F (AccountWindowTest, CodeSignInWithCountdown)
{
    click (window->codeSignInLink);
    EXPECT_EQ (window->accountMode, 2);
    EXPECT_TRUE (window->sendCodeButton.isVisible());
    EXPECT_EQ (window->passwordField.getPasswordCharacter(), (juce::juce_wchar) 0);

    type (window->userField, "alice@example.com");
    click (window->sendCodeButton);
    const auto codeRequest = lastRequest ("/api/v2/verifycodes");
    EXPECT_EQ (codeRequest.param ("email"), "alice@example.com");
    EXPECT_EQ (codeRequest.header ("app-name"), "tonmesa");
    EXPECT_FALSE (window->sendCodeButton.isVisible());
    EXPECT_TRUE (window->countdownLabel.isVisible());
    EXPECT_EQ (window->countdownLabel.getText(), "60");
    EXPECT_TRUE (window->isTimerRunning());
    EXPECT_EQ (window->getTimerInterval(), 1000);
    // Sixty ticks of the second timer bring "Send" back.
    for (int i = 59; i >= 1; --i)
    {
        window->timerCallback();
        ASSERT_EQ (window->countdownLabel.getText(), juce::String (i));
    }
    window->timerCallback();
    EXPECT_TRUE (window->sendCodeButton.isVisible());
    EXPECT_FALSE (window->countdownLabel.isVisible());
    EXPECT_FALSE (window->isTimerRunning());

    type (window->passwordField, FakeServices::verificationCode);
    click (window->signInConfirmButton);
    EXPECT_EQ (lastRequest ("/api/v2/auth/login").param ("verifiable_code"), FakeServices::verificationCode);
    EXPECT_EQ (mc->accessToken, token);
    EXPECT_EQ (mc->userName, "alice@example.com");
    EXPECT_EQ (bytesOf (config().getChildFile ("tnms2.md")), juce::MemoryBlock ("alice@example.com", 18));
    EXPECT_FALSE (config().getChildFile ("tnms.md").existsAsFile());
}

// The countdown on the window's own one-second timer.
TEST_F (AccountWindowTest, CountdownTicksOnceASecond)
{
    click (window->codeSignInLink);
    type (window->userField, "13800000000");
    click (window->sendCodeButton);
    ASSERT_EQ (window->countdownLabel.getText(), "60");
    EXPECT_EQ (window->getTimerInterval(), 1000);
    // The first tick takes one step; a busy machine may hold the message loop back a while.
    ASSERT_TRUE (pumpUntil ([this] { return window->countdownLabel.getText() != "60"; }, 15000));
    EXPECT_EQ (window->countdownLabel.getText(), "59");
    EXPECT_TRUE (window->countdownLabel.isVisible());
    EXPECT_FALSE (window->sendCodeButton.isVisible());
}

TEST_F (AccountWindowTest, CodeRequestChecksAndFailures)
{
    click (window->codeSignInLink);
    click (window->sendCodeButton);
    ASSERT_NE (window->fieldBubble, nullptr);
    EXPECT_EQ (services.requestCount ("/api/v2/verifycodes"), 0);

    for (auto* bad : { "a@b", "a-b@x.com", "a+b@x.com", "\xc3\xa9t\xc3\xa9@x.com" })
    {
        type (window->userField, juce::String::fromUTF8 (bad));
        click (window->sendCodeButton);
        EXPECT_EQ (lastNotice(), "Email account format error") << bad;
    }
    EXPECT_EQ (services.requestCount ("/api/v2/verifycodes"), 0);

    type (window->userField, "13800000000");
    click (window->sendCodeButton);
    EXPECT_EQ (lastRequest ("/api/v2/verifycodes").param ("phone"), "13800000000");
    EXPECT_FALSE (lastRequest ("/api/v2/verifycodes").hasParam ("email"));
    // Switching screens ends the countdown.
    click (window->passwordSignInLink);
    click (window->codeSignInLink);
    EXPECT_TRUE (window->sendCodeButton.isVisible());
    EXPECT_FALSE (window->isTimerRunning());

    struct Case { FakeServices::AccountMode mode; const char* identifier; const char* message; };
    const Case cases[] = {
        { FakeServices::AccountMode::normal, "nobody@example.com", "No account with this phone or e-mail" },
        { FakeServices::AccountMode::garbage, "13800000000", "The service's answer could not be read" },
        { FakeServices::AccountMode::slow, "13800000000", "Network abnormal, please check your network connection" },
    };
    for (auto& c : cases)
    {
        services.setAccountMode (c.mode);
        type (window->userField, c.identifier);
        click (window->sendCodeButton);
        EXPECT_EQ (lastNotice(), c.message);
        EXPECT_TRUE (window->sendCodeButton.isVisible());
        EXPECT_FALSE (window->isTimerRunning());
    }
}

// ---- Registration and reset ----------------------------------------------------------------

TEST_F (AccountWindowTest, Registration)
{
    click (window->signUpTab);
    EXPECT_EQ (window->accountMode, 1);
    EXPECT_TRUE (window->phoneField.isVisible());
    EXPECT_EQ (window->passwordField.getPasswordCharacter(), (juce::juce_wchar) 0x2022);

    // Each empty field in turn gets its bubble and nothing is sent.
    click (window->registerConfirmButton);
    ASSERT_NE (window->fieldBubble, nullptr);
    EXPECT_EQ (services.requestCount ("/api/v2/users"), 0);

    type (window->userField, "carol");
    type (window->phoneField, "carol@example.org");
    click (window->sendCodeButton);
    EXPECT_EQ (lastRequest ("/api/v2/verifycodes/register").param ("email"), "carol@example.org");
    type (window->passwordField, "carols-pass");
    type (window->codeField, "000000");
    click (window->registerConfirmButton);
    EXPECT_EQ (lastNotice(), "The verification code is wrong.");
    EXPECT_EQ (window->userField.getText(), "carol");

    type (window->codeField, FakeServices::verificationCode);
    click (window->registerConfirmButton);
    EXPECT_EQ (services.requestCount ("/api/v2/users"), 2);
    const auto request = lastRequest ("/api/v2/users");
    EXPECT_EQ (request.param ("verifiable_type"), "mail");
    EXPECT_EQ (request.param ("name"), "carol");
    EXPECT_EQ (request.param ("reg_type"), "Tonmesa");
    EXPECT_EQ (lastNotice(), "Registration succeeded");
    EXPECT_TRUE (window->userField.isEmpty() && window->phoneField.isEmpty() && window->passwordField.isEmpty()
                 && window->codeField.isEmpty());
    EXPECT_TRUE (window->sendCodeButton.isVisible());
    EXPECT_EQ (services.accountUsers().back().name, "carol");
    // Registering does not sign in.
    EXPECT_EQ (mc->signedIn, 0);
    EXPECT_FALSE (config().getChildFile ("user.properties").existsAsFile()
                  && SignInProperties (config().getChildFile ("user.properties")).containsKey ("token"));

    services.setAccountMode (FakeServices::AccountMode::slow);
    type (window->userField, "dave");
    type (window->phoneField, "13900000000");
    type (window->passwordField, "x");
    type (window->codeField, "1");
    click (window->registerConfirmButton);
    EXPECT_EQ (lastNotice(), "Network abnormal, please check your network connection");
    EXPECT_EQ (window->userField.getText(), "dave");
}

TEST_F (AccountWindowTest, PasswordReset)
{
    click (window->forgotPasswordButton);
    EXPECT_EQ (window->accountMode, 2);
    EXPECT_FALSE (window->signInTab.getToggleState());
    EXPECT_FALSE (window->signUpTab.getToggleState());
    EXPECT_TRUE (window->codeField.isVisible());

    // Sent even with every field empty; the service refuses.
    click (window->registerConfirmButton);
    EXPECT_EQ (services.requestCount ("/api/v2/user/retrieve-password"), 1);
    EXPECT_EQ (lastNotice(), "Please check whether the entered mobile phone or verification code is wrong");

    type (window->userField, "13800000000");
    click (window->sendCodeButton);
    type (window->passwordField, "new-pass");
    type (window->codeField, FakeServices::verificationCode);
    click (window->registerConfirmButton);
    EXPECT_EQ (lastRequest ("/api/v2/user/retrieve-password").param ("verifiable_type"), "sms");
    EXPECT_EQ (lastNotice(), "Password  modification succeeded");
    EXPECT_TRUE (window->userField.isEmpty() && window->passwordField.isEmpty() && window->codeField.isEmpty());
    EXPECT_EQ (services.accountUsers()[1].password, "new-pass");

    services.setAccountMode (FakeServices::AccountMode::garbage);
    click (window->registerConfirmButton);
    EXPECT_EQ (lastNotice(), "Please check whether the entered mobile phone or verification code is wrong");
    services.setAccountMode (FakeServices::AccountMode::slow);
    click (window->registerConfirmButton);
    EXPECT_EQ (lastNotice(), "Network abnormal, please check your network connection");
}

TEST_F (AccountWindowTest, EyeButtonsAndReturnKey)
{
    type (window->passwordField, "abc");
    click (window->revealPasswordButton);
    EXPECT_EQ (window->passwordField.getPasswordCharacter(), (juce::juce_wchar) 0);
    EXPECT_TRUE (window->maskPasswordButton.isVisible());
    click (window->maskPasswordButton);
    EXPECT_EQ (window->passwordField.getPasswordCharacter(), (juce::juce_wchar) 0x2022);

    // Return in a field confirms (the empty user name is refused); with shift it does not.
    EXPECT_FALSE (window->keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0),
                                      &window->passwordField));
    EXPECT_TRUE (window->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), &window->passwordField));
    pumpMessages (40);
    EXPECT_EQ (lastNotice(), "Username or password cannot be empty");
    EXPECT_TRUE (window->signInConfirmButton.getToggleState());
}

// ---- The main window's side ----------------------------------------------------------------

TEST_F (AccountWindowTest, SignInButtonOpensTheTrackedWindowAndAModelSwitchClosesIt)
{
    window.reset();
    mc->signInButton.setVisible (true);
    click (mc->signInButton);
    ASSERT_EQ (mc->getNumTrackedDialogs(), 1);
    Window2Component* content = nullptr;
    juce::DialogWindow* dialog = nullptr;
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* d = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
        {
            dialog = d;
            content = dynamic_cast<Window2Component*> (d->getContentComponent());
        }
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (dialog->getName(), "User Center");
    EXPECT_EQ (content->getWidth(), 730 - dialog->getBorderThickness().getLeftAndRight());
    ASSERT_TRUE (pumpUntil ([content] { return content->forgotPasswordButton.isVisible(); }, 2000));

    mc->modelSelector.setSelectedId (8, juce::sendNotificationSync);
    ASSERT_TRUE (pumpUntil ([this] { return mc->getNumTrackedDialogs() == 0; }, 2000));
    pumpMessages (50);
}

TEST_F (AccountWindowTest, LogOutClearsTheTokenAndTheRememberedPassword)
{
    signInWithPassword ("alice", password);
    ASSERT_EQ (mc->signedIn, 1);
    // An older program's file with a password after the name.
    ASSERT_TRUE (writePrivateFileAtomically (config().getChildFile ("tnms.md"), juce::MemoryBlock ("alice\0old-pass\0", 16)));
    mc->userMenu.setSelectedId (1, juce::sendNotificationSync);
    pumpMessages (20);
    ASSERT_TRUE (platform.alerts.answer (true));
    EXPECT_EQ (mc->signedIn, 0);
    EXPECT_TRUE (mc->accessToken.isEmpty());
    EXPECT_FALSE (SignInProperties (config().getChildFile ("user.properties")).containsKey ("token"));
    EXPECT_EQ (bytesOf (config().getChildFile ("tnms.md")), juce::MemoryBlock ("alice", 6));
}

// ---- A sign-in file that cannot be written ------------------------------------------------

namespace
{
// The window in each language, with the notices that the stored sign-in's file did not
// take the change, as the user reads them.
struct NoticeCase
{
    bool chinese;
    const char* signedOut;   // after Log out, before the file and the cause
    const char* signedIn;    // after a sign-in
    // The cause, on the line after the file: the file's folder, which cannot be written,
    // comes between these two.
    const char* beforeFolder;
    const char* afterFolder;
};
const NoticeCase noticeCases[] = {
    { false, "Signed out for now, but the sign-in stays stored, so the next start signs in again:",
      "Signed in for now, but the sign-in cannot be stored, so you will not stay signed in:",
      "(its folder ", " cannot be written to: permission denied)" },
    { true, "暂时已退出登录，但登录信息仍保存着，下次启动时会再次登录：", "暂时已登录，但登录信息无法保存，下次启动时不会保持登录：",
      "（所在文件夹 ", " 无法写入：权限不足）" },
};

// The pop-up menu that is open (the newest modal component), or nullptr.
juce::Component* openMenu()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* c = modal.getModalComponent (i); c != nullptr && dynamic_cast<juce::TopLevelWindow*> (c) == nullptr)
            return c;
    return nullptr;
}

// The item of the open menu that reads the text, as a screen reader reads it; nullptr
// when there is none.
juce::Component* menuItem (juce::Component& menu, const juce::String& text)
{
    for (auto* c : menu.getChildren())
        if (auto* reader = c->getAccessibilityHandler(); reader != nullptr && reader->getTitle() == text)
            return c;
    return nullptr;
}

// The open account window, or nullptr.
juce::DialogWindow* accountDialog()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* d = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (dynamic_cast<Window2Component*> (d->getContentComponent()) != nullptr && d->isShowing())
                return d;
    return nullptr;
}

class SignInFileRoadTest : public AccountWindowTest
{
protected:
    // A new window in the case's language with a model shown, on the screen.
    void startIn (bool chinese)
    {
        window.reset();
        mc.reset();
        pumpMessages (10);
        Language::reset();
        ASSERT_TRUE (! chinese || Language::load (sourceFile ("resources/translations/translate.tnms")));
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();
        mc->setSize (1050, 580);
        mc->cloudRequestTimeoutMs = 1000;
        mc->modelSelector.setSelectedId (8, juce::sendNotificationSync);
        pumpMessages (20);
        Pointer::showOnScreen (*mc);
        // The window system's focus, which an open menu needs to stay open.
        ASSERT_TRUE (giveWindowFocus (*mc));
    }

    // A click on the field through the window, then the keys that select what it holds
    // (a remembered user name) and type the text over it. The window has the window
    // system's focus first, as the window a user types in has it.
    static void typeInto (juce::Component& dialog, juce::TextEditor& field, const juce::String& text)
    {
        Pointer pointer (dialog);
        ASSERT_TRUE (giveWindowFocus (dialog));
        pointer.click (field);
        auto keys = keysOf (text);
        keys.insert (0, juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        pressKeys (dialog, keys);
        EXPECT_EQ (field.getText(), text) << field.getName();
    }

    // The window's Sign in button, then the account window's fields and its sign-in button,
    // each through its window.
    void signInThroughTheWindow (const juce::String& user, const juce::String& pass)
    {
        {
            Pointer pointer (*mc);
            pointer.click (mc->signInButton);
        }
        ASSERT_TRUE (pumpUntil ([] { return accountDialog() != nullptr; }, 3000));
        auto& dialog = *accountDialog();
        auto& content = *dynamic_cast<Window2Component*> (dialog.getContentComponent());
        // The password sign-in screen comes a moment after the window, with its link to
        // the code sign-in, which the window hides until then.
        ASSERT_TRUE (pumpUntil ([&] { return content.codeSignInLink.isVisible(); }, 3000)) << "the first screen did not come";
        ASSERT_TRUE (pumpPostedMessages());
        typeInto (dialog, content.userField, user);
        typeInto (dialog, content.passwordField, pass);
        Pointer pointer (dialog);
        pointer.click (content.signInConfirmButton);
        ASSERT_TRUE (pumpUntil ([] { return accountDialog() == nullptr; }, 5000)) << "the account window stays";
    }

    // Log out picked from the user menu through the window, and the question answered OK.
    void logOutThroughTheWindow()
    {
        ASSERT_TRUE (mc->userMenu.isShowing());
        {
            Pointer pointer (*mc);
            pointer.click (mc->userMenu);
        }
        ASSERT_TRUE (pumpUntil ([] { return openMenu() != nullptr; }, 3000)) << "no menu";
        auto& menu = *openMenu();
        pumpMessages (300);   // a menu takes no click in its first quarter of a second
        auto* item = menuItem (menu, TRANS ("Log out"));
        ASSERT_NE (item, nullptr);
        {
            Pointer pointer (menu);
            pointer.click (*item);
        }
        ASSERT_TRUE (pumpUntil ([] { return openMenu() == nullptr; }, 3000)) << "the menu stays";
        ASSERT_EQ (platform.alerts.questions.size(), 1u);
        EXPECT_EQ (platform.alerts.questions[0].title, TRANS ("Are you sure you want to sign out your account?"));
        ASSERT_TRUE (platform.alerts.answer (true));
        pumpMessages (30);
    }

    juce::File storedFile() const { return config().getChildFile ("user.properties"); }

    juce::String notice (const char* sentence, const NoticeCase& c) const
    {
        return juce::String::fromUTF8 (sentence) + "\n" + storedFile().getFullPathName() + "\n"
               + juce::String::fromUTF8 (c.beforeFolder) + config().getFullPathName() + juce::String::fromUTF8 (c.afterFolder);
    }
};
} // namespace

// Log out with the sign-in file's folder read-only (a managed home): the window is signed
// out for this run, and a notice says that the sign-in stays stored in that file, and why:
// its folder, named, cannot be written to (the file itself could be); the file keeps the
// token, and the next start is signed in with it.
TEST_F (SignInFileRoadTest, ALogOutThatCannotBeStoredSaysTheSignInStaysStored)
{
    for (auto& c : noticeCases)
    {
        SCOPED_TRACE (c.chinese ? "Chinese screen" : "English screen");
        startIn (c.chinese);
        signInThroughTheWindow ("alice", password);
        ASSERT_EQ (mc->signedIn, 1);
        ASSERT_TRUE (contains (bytesOf (storedFile()), token));
        EXPECT_TRUE (platform.alerts.notices.empty()) << lastNotice();

        {
            UnwritableFolder readOnly (config());
            logOutThroughTheWindow();

            EXPECT_EQ (mc->signedIn, 0);
            EXPECT_TRUE (mc->accessToken.isEmpty());
            EXPECT_TRUE (mc->signInButton.isShowing());
            EXPECT_EQ (mc->signInButton.getButtonText(), TRANS ("Sign in"));
            EXPECT_FALSE (mc->userMenu.isVisible());
            ASSERT_EQ (platform.alerts.notices.size(), 1u);
            EXPECT_EQ (platform.alerts.notices[0].message, notice (c.signedOut, c));
            EXPECT_TRUE (contains (bytesOf (storedFile()), token));

            // The next start, on the same folder, is signed in, as the notice said.
            mc.reset();
            MainComponent restarted;
            EXPECT_EQ (restarted.signedIn, 1);
            EXPECT_EQ (restarted.accessToken, token);
            EXPECT_EQ (restarted.userName, "alice");
        }
        // The next case starts with no stored sign-in.
        ASSERT_TRUE (storedFile().deleteFile());
        platform.alerts.notices.clear();
    }
}

// A sign-in with the sign-in file's folder read-only: signed in for this run, and a notice
// says that the sign-in cannot be stored in that file, and why: its folder, named, cannot
// be written to; the next start is signed out.
TEST_F (SignInFileRoadTest, ASignInThatCannotBeStoredSaysSo)
{
    for (auto& c : noticeCases)
    {
        SCOPED_TRACE (c.chinese ? "Chinese screen" : "English screen");
        startIn (c.chinese);
        UnwritableFolder readOnly (config());
        signInThroughTheWindow ("alice", password);

        EXPECT_EQ (mc->signedIn, 1);
        EXPECT_EQ (mc->accessToken, token);
        EXPECT_FALSE (mc->signInButton.isVisible());
        EXPECT_TRUE (mc->userMenu.isShowing());
        EXPECT_EQ (mc->userMenu.getText(), "alice");
        ASSERT_EQ (platform.alerts.notices.size(), 1u);
        EXPECT_EQ (platform.alerts.notices[0].message, notice (c.signedIn, c));
        EXPECT_FALSE (storedFile().exists());

        mc.reset();
        MainComponent restarted;
        EXPECT_EQ (restarted.signedIn, 0);
        platform.alerts.notices.clear();
    }
}

// ---- Screenshots -----------------------------------------------------------------------------

TEST_F (AccountWindowTest, ScreenshotsOfTheFourScreens)
{
    for (const auto* table : { "translate_ES.tnms", "translate.tnms" })
    {
        ASSERT_TRUE (Language::load (sourceFile (juce::String ("resources/translations/") + table)));
        const bool chinese = Language::isChinese();
        mc->modelSelector.setSelectedId (8, juce::sendNotificationSync);
        pumpMessages (20);
        window.reset();
        openWindow();
        const juce::String suffix = chinese ? "-zh.png" : "-en.png";
        type (window->userField, "alice");
        type (window->passwordField, "secret");
        pumpMessages (20);
        const auto signIn = snapshot (*window);
        EXPECT_GT (countPixelsDifferentFrom (signIn, juce::Colour (0xff212121), { 400, 320, 270, 60 }), 500);
        expectTextsReadable (*window, "account sign-in" + suffix, chinese);
        writePng (signIn, "account-sign-in" + suffix);
        // Each shot waits out the clicked button's pressed look (100 ms); each screen's texts
        // are all readable in the language.
        click (window->codeSignInLink);
        pumpMessages (150);
        expectTextsReadable (*window, "account code sign-in" + suffix, chinese);
        writePng (snapshot (*window), "account-code-sign-in" + suffix);
        click (window->signUpTab);
        pumpMessages (150);
        expectTextsReadable (*window, "account registration" + suffix, chinese);
        writePng (snapshot (*window), "account-registration" + suffix);
        click (window->signInTab);
        click (window->forgotPasswordButton);
        pumpMessages (150);
        expectTextsReadable (*window, "account reset" + suffix, chinese);
        writePng (snapshot (*window), "account-reset" + suffix);
    }
}
