#include <gtest/gtest.h>

#include "account/SignInStorage.h"
#include "fakes/TestPlatform.h"
#include "support/UnwritableFolder.h"
#include "platform/WebClient.h"

#include <sys/stat.h>

namespace
{
int modeOf (const juce::File& f)
{
    struct stat st {};
    if (::stat (f.getFullPathName().toRawUTF8(), &st) != 0)
        return -1;
    return (int) (st.st_mode & 0777);
}

// The file's bytes as text, zero bytes included (so a search sees every byte).
juce::String fileText (const juce::File& f)
{
    juce::MemoryBlock data;
    f.loadFileAsData (data);
    juce::String text;
    for (size_t i = 0; i < data.getSize(); ++i)
        text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) data[i]);
    return text;
}
} // namespace

TEST (SignInStorage, LivesInTheUserConfigFolder)
{
    TestPlatform tp;
    EXPECT_EQ (SignInProperties::defaultFile(), tp.platform.folders.userConfig.getChildFile ("user.properties"));
}

TEST (SignInStorage, EveryChangeIsWrittenAtOnceWithMode0600)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    {
        SignInProperties p (file);
        EXPECT_FALSE (file.exists());   // opening writes nothing
        p.setValue ("user", "alice");
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (modeOf (file), 0600);
        EXPECT_EQ (modeOf (file.getParentDirectory()), 0700);
        p.setValue ("token", "tok-1");
        p.setValue ("expirationTime", "1700000000000");
        EXPECT_TRUE (p.lastWriteSucceeded());
    }
    SignInProperties again (file);
    EXPECT_EQ (again.getValue ("user"), "alice");
    EXPECT_EQ (again.getValue ("token"), "tok-1");
    EXPECT_EQ (again.getValue ("expirationTime"), "1700000000000");
    EXPECT_EQ (modeOf (file), 0600);

    // No temporary file is left behind.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                    | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".*").size(), 0);
}

TEST (SignInStorage, NoPasswordMaterialIsEverWritten)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    SignInProperties p (file);
    p.setValue ("user", "alice");
    p.setValue ("pass", "11160318154034397263");   // what an older program kept: a hash of the password
    p.setValue ("password", "hunter2");
    p.setValue ("token", "tok-1");

    EXPECT_FALSE (p.containsKey ("pass"));
    EXPECT_FALSE (p.containsKey ("password"));
    const auto text = fileText (file);
    EXPECT_FALSE (text.contains ("pass"));
    EXPECT_FALSE (text.contains ("11160318154034397263"));
    EXPECT_FALSE (text.contains ("hunter2"));
    EXPECT_TRUE (text.contains ("tok-1"));
}

TEST (SignInStorage, AnOldFileIsCleanedAndMadePrivateWhenOpened)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    {
        // A file written by JUCE's own writer, readable by everyone, with a password hash.
        juce::PropertiesFile::Options o;
        o.storageFormat = juce::PropertiesFile::storeAsBinary;
        o.millisecondsBeforeSaving = -1;
        juce::PropertiesFile old (file, o);
        old.setValue ("user", "bob");
        old.setValue ("pass", "1234567890");
        old.setValue ("token", "old-token");
        ASSERT_TRUE (old.save());
    }
    ::chmod (file.getFullPathName().toRawUTF8(), 0644);

    SignInProperties p (file);
    EXPECT_EQ (p.getValue ("user"), "bob");
    EXPECT_EQ (p.getValue ("token"), "old-token");
    EXPECT_FALSE (p.containsKey ("pass"));
    EXPECT_EQ (modeOf (file), 0600);
    EXPECT_FALSE (fileText (file).contains ("1234567890"));
}

TEST (SignInStorage, AFailedWriteKeepsTheOldFileAndTheValuesInMemory)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    SignInProperties p (file);
    p.setValue ("user", "alice");
    EXPECT_TRUE (p.lastWriteProblem().isEmpty());
    {
        testing_support::UnwritableFolder readOnly (file.getParentDirectory());   // no new files in the folder
        p.setValue ("token", "tok-2");
    }

    EXPECT_FALSE (p.lastWriteSucceeded());
    EXPECT_EQ (p.lastWriteProblem(), "permission denied");
    EXPECT_FALSE (fileText (file).contains ("tok-2"));
    EXPECT_EQ (p.valuesInFile()["user"], "alice");
    EXPECT_FALSE (p.valuesInFile().containsKey ("token"));
    EXPECT_EQ (p.getValue ("token"), "tok-2");
    EXPECT_EQ (SignInProperties (file).getValue ("user"), "alice");
}

TEST (SignInStorage, UnreadableOrMissingFileGivesAnEmptySet)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    EXPECT_TRUE (SignInProperties (file).getAllProperties().size() == 0);
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("\x01\x02 not a properties file");
    EXPECT_TRUE (SignInProperties (file).getAllProperties().size() == 0);
}

TEST (SignInStorage, SeveralKeysGoOutInOneWrite)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    SignInProperties p (file);
    p.setValue ("user", "alice");

    int writes = 0;
    struct Counter final : juce::ChangeListener
    {
        int& n;
        explicit Counter (int& count) : n (count) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
    } counter (writes);
    p.addChangeListener (&counter);

    juce::StringPairArray values;
    values.set ("token", "tok-9");
    values.set ("expirationTime", "42");
    values.set ("pass", "never");
    p.setValues (values);
    p.dispatchPendingMessages();
    p.removeChangeListener (&counter);

    EXPECT_EQ (writes, 1);
    SignInProperties reread (file);
    EXPECT_EQ (reread.getValue ("token"), "tok-9");
    EXPECT_EQ (reread.getValue ("expirationTime"), "42");
    EXPECT_EQ (reread.getValue ("user"), "alice");
    EXPECT_FALSE (reread.containsKey ("pass"));
    EXPECT_FALSE (p.containsKey ("pass"));
}

namespace
{
std::string le32 (juce::uint32 v)
{
    return { (char) (v & 0xff), (char) ((v >> 8) & 0xff), (char) ((v >> 16) & 0xff), (char) (v >> 24) };
}

std::string entry (const std::string& key, const std::string& value)
{
    return key + std::string (1, '\0') + value + std::string (1, '\0');
}
} // namespace

TEST (SignInStorage, ADamagedFileReadsAsSignedOutSaysSoAndIsReplaced)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::string head = "PROP";
    const Case cases[] = {
        { "XML head then 0xFF", "<PROPERTIES>\xff" },
        { "JUCE's XML form", "<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"token\" val=\"t\"/>\n"
                             "  <VALUE name=\"user\" val=\"u\"/>\n</PROPERTIES>\n" },
        { "JUCE's compressed form", "CPRP\x1f\x8b" },
        { "no count", head },
        { "cut inside a key", head + le32 (1) + "tok" },
        { "a value missing", head + le32 (1) + std::string ("token\0", 6) },
        { "a huge count", head + le32 (0x7fffffff) + entry ("token", "t") },
        { "a negative count", head + le32 (0xffffffff) },
        { "bytes after the last entry", head + le32 (1) + entry ("user", "u") + "x" },
        { "a value that is not UTF-8", head + le32 (1) + entry ("user", "\xc0\xaf") },
        { "a repeated key", head + le32 (2) + entry ("user", "a") + entry ("user", "b") },
        { "larger than a sign-in file", head + le32 (1) + entry ("token", std::string (SignIn::maxFileBytes, 'x')) },
    };

    for (auto& c : cases)
    {
        TestPlatform tp;
        const auto file = SignInProperties::defaultFile();
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));

        testing::internal::CaptureStderr();
        auto p = std::make_unique<SignInProperties> (file);
        const auto err = testing::internal::GetCapturedStderr();

        EXPECT_EQ (p->getAllProperties().size(), 0) << c.what;
        EXPECT_NE (err.find ("user.properties is damaged"), std::string::npos) << c.what;

        // Replaced at once by an empty file in the stored form, mode 0600.
        juce::MemoryBlock now;
        file.loadFileAsData (now);
        EXPECT_EQ (now, juce::MemoryBlock ("PROP\0\0\0\0", 8)) << c.what;
        EXPECT_EQ (modeOf (file), 0600) << c.what;

        // The start-up restore: signed out.
        auto& web = WebClient::get();
        EXPECT_FALSE (SignIn::restore (*p, web, "http://127.0.0.1:9", tp.clock).signedIn) << c.what;

        // The next sign-in is stored and read back.
        p->setValue ("user", "alice");
        p.reset();
        testing::internal::CaptureStderr();
        EXPECT_EQ (SignInProperties (file).getValue ("user"), "alice") << c.what;
        EXPECT_EQ (testing::internal::GetCapturedStderr(), "") << c.what;
    }
}

TEST (SignInStorage, WhatTheWriterWritesPassesTheCheck)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    {
        SignInProperties p (file);
        juce::StringPairArray values;
        values.set ("user", juce::String::fromUTF8 ("李雷"));
        values.set ("token", "tok-1");
        values.set ("expirationTime", "1700000000000");
        p.setValues (values);
    }
    juce::MemoryBlock data;
    ASSERT_TRUE (file.loadFileAsData (data));
    EXPECT_EQ (SignIn::checkStoredFile (data.getData(), data.getSize()), "");
    EXPECT_EQ (SignInProperties (file).getValue ("user"), juce::String::fromUTF8 ("李雷"));

    const std::string empty ("PROP\0\0\0\0", 8);
    EXPECT_EQ (SignIn::checkStoredFile (empty.data(), empty.size()), "");
}
