/*
 * Checks how MainComponent restores a stored sign-in at construction. Each test writes, spoils or
 * leaves out the sign-in file, constructs MainComponent, and then inspects its sign-in fields, the
 * requests the services object received, the notices raised and what is left on disk. Expiry times
 * are set relative to tp.clock.now, so expired and unexpired do not depend on real time. The last
 * test puts several kinds of thing at the file's place and describes each one before and after the
 * start. The start must leave each one exactly as it found it and send no refresh.
 */
#include <gtest/gtest.h>

#include "app/MainComponent.h"
#include "account/SignInStorage.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "support/UnwritableFolder.h"

#include <sys/stat.h>
#include <unistd.h>

using testing_support::pumpMessages;

namespace
{
// Each setValue is expected to reach the disk by itself (see
// EveryChangeIsWrittenAtOnceWithMode0600), so the object can go out of scope here and
// MainComponent still finds all three keys; the expiry is stored as decimal milliseconds.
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
    // One millisecond before now counts as expired, so the refresh must be done by the time the
    // constructor returns, since the checks run straight after it.
    storeSignIn ("tok-old", "alice", tp.clock.now - 1);

    MainComponent mc;
    EXPECT_EQ (mc.signedIn, 1);
    EXPECT_EQ (mc.accessToken, "tok-fresh");
    EXPECT_EQ (mc.userMenu.getText(), "alice");
    EXPECT_EQ (services.requestCount ("/api/v2/auth/refresh"), 1);
    // The new expiry, now plus 518400000 ms (six days), is already on disk when the constructor
    // has returned.
    EXPECT_EQ (SignInProperties (SignInProperties::defaultFile()).getValue ("expirationTime"),
               juce::String (tp.clock.now + 518400000));
    pumpMessages (50);
}

// The sign-in file's folder is read-only (a managed home): the new token is used for this
// run, and a notice says that it cannot be stored in that file, and why (its folder cannot
// be written to); the file keeps the old token.
TEST (SignInRestore, ARefreshedTokenThatCannotBeStoredSaysSo)
{
    TestPlatform tp;
    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
    services.setRefreshToken ("tok-fresh");
    storeSignIn ("tok-old", "alice", tp.clock.now - 1);
    const auto file = SignInProperties::defaultFile();
    // The folder turns read-only only after tok-old was stored, so just the refresh's write is
    // refused.
    testing_support::UnwritableFolder readOnly (file.getParentDirectory());

    MainComponent mc;
    EXPECT_EQ (mc.signedIn, 1);
    EXPECT_EQ (mc.accessToken, "tok-fresh");
    EXPECT_EQ (mc.userMenu.getText(), "alice");
    ASSERT_EQ (tp.alerts.notices.size(), 1u);
    // The cause text "permission denied" is the same one SignInProperties reports for a folder
    // that takes no new file.
    EXPECT_EQ (tp.alerts.notices[0].message, "Signed in for now, but the sign-in cannot be stored, so you will not stay signed in:\n"
                                                 + file.getFullPathName() + "\n(its folder " + file.getParentDirectory().getFullPathName()
                                                 + " cannot be written to: permission denied)");
    EXPECT_EQ (SignInProperties (file).getValue ("token"), "tok-old");
    pumpMessages (50);
}

TEST (SignInRestore, AFailedRefreshStartsSignedOut)
{
    TestPlatform tp;
    FakeServices services;
    services.pointSettingsAt (tp.platform.folders.userConfig);
    services.setRefreshMode (FakeServices::RefreshMode::rejected);
    // An expiry of 0 is far in the past, so the refresh is tried; when it is rejected every
    // sign-in field stays empty.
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
    // The start must not create the file: opening alone writes nothing.
    EXPECT_FALSE (SignInProperties::defaultFile().exists());
    pumpMessages (50);
}

TEST (SignInRestore, ASignInFileThatCannotBeReadIsLeftAsItIs)
{
    // What lies at the sign-in file's place, and whether the start reads it: root reads a
    // file of mode 000 all the same; a link to /proc/self/mem is a regular file whose
    // reading fails with an I/O error, for root too.
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&, juce::int64 now)> make;
        // True only for the mode-000 file when the effective uid is 0, the one case the start can
        // read and sign in from.
        bool readable;
    };
    auto fileOfMode000 = [] (const juce::File& f, juce::int64 now)
    {
        // A sign-in valid for another hour (3600000 ms), so a readable file signs in without a
        // refresh.
        storeSignIn ("tok-valid", "alice", now + 3600000);
        ASSERT_EQ (::chmod (f.getFullPathName().toRawUTF8(), 0), 0);
    };
    const Case cases[] = {
        { "a file of mode 000", fileOfMode000, ::geteuid() == 0 },
        { "a file whose reading fails",
          [] (const juce::File& f, juce::int64) { ASSERT_EQ (::symlink ("/proc/self/mem", f.getFullPathName().toRawUTF8()), 0); }, false },
        { "a folder",
          [] (const juce::File& f, juce::int64)
          {
              ASSERT_TRUE (f.createDirectory());
              ASSERT_TRUE (f.getChildFile ("keep").replaceWithText ("mine"));
              ASSERT_EQ (::chmod (f.getFullPathName().toRawUTF8(), 0755), 0);
          }, false },
        { "a pipe", [] (const juce::File& f, juce::int64) { ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0644), 0); }, false },
    };

    // Everything the start could change: the kind, the mode, the target of a link, the
    // bytes of a file, the names in a folder.
    auto describe = [] (const juce::File& f)
    {
        struct stat st {};
        // lstat rather than stat, so a link is described as a link and never followed to its
        // target.
        if (::lstat (f.getFullPathName().toRawUTF8(), &st) != 0)
            return juce::String ("missing");
        juce::String d;
        // S_IFMT keeps the file type bits and 07777 keeps the permission, set-id and sticky bits,
        // printed in octal.
        d << "type " << (int) (st.st_mode & S_IFMT) << " mode " << juce::String::formatted ("%o", (unsigned) (st.st_mode & 07777));
        if (S_ISLNK (st.st_mode))
            d << " -> " << f.getLinkedTarget().getFullPathName();
        else if (S_ISDIR (st.st_mode))
            for (auto& child : f.findChildFiles (juce::File::findFilesAndDirectories, false))
                d << " " << child.getFileName() << "=" << child.loadFileAsString();
        else if (S_ISREG (st.st_mode))
        {
            ::chmod (f.getFullPathName().toRawUTF8(), 0600);
            // A regular file may be mode 000: the chmod above opens it for this read and the one
            // below puts the saved mode back, so describing changes nothing.
            juce::MemoryBlock bytes;
            f.loadFileAsData (bytes);
            ::chmod (f.getFullPathName().toRawUTF8(), st.st_mode & 07777);
            d << " bytes " << juce::String::toHexString (bytes.getData(), (int) bytes.getSize());
        }
        return d;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Built inside the loop, so each case starts from its own objects and the request count at
        // the end counts this case only.
        TestPlatform tp;
        FakeServices services;
        services.pointSettingsAt (tp.platform.folders.userConfig);
        const auto file = SignInProperties::defaultFile();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        c.make (file, tp.clock.now);
        const auto before = describe (file);

        testing::internal::CaptureStderr();
        {
            MainComponent mc;
            EXPECT_EQ (mc.signedIn, c.readable ? 1 : 0);
            ASSERT_NE (mc.userProperties, nullptr);
            // A sign-in during this run is kept in memory; a file left alone stays as it is.
            if (! c.readable)
                mc.userProperties->setValue ("user", "bob");
            pumpMessages (20);
        }
        const auto err = testing::internal::GetCapturedStderr();
        EXPECT_EQ (describe (file), before);
        // An unreadable thing must not be reported as damaged, and every unreadable case must say
        // it is left as it is; no refresh goes out, not even for the mode-000 file, whose token is
        // still valid.
        EXPECT_EQ (err.find ("is damaged"), std::string::npos) << err;
        EXPECT_TRUE (c.readable || err.find ("left as it is") != std::string::npos) << err;
        EXPECT_EQ (services.requestCount ("/api/v2/auth/refresh"), 0);
        ::chmod (file.getFullPathName().toRawUTF8(), 0700);
    }
}
