#include <gtest/gtest.h>

#include "app/SignInStorage.h"
#include "fakes/TestPlatform.h"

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
    ::chmod (file.getParentDirectory().getFullPathName().toRawUTF8(), 0500);   // no new files in the folder
    p.setValue ("token", "tok-2");
    ::chmod (file.getParentDirectory().getFullPathName().toRawUTF8(), 0700);

    if (::geteuid() != 0)   // root writes anyway
    {
        EXPECT_FALSE (p.lastWriteSucceeded());
        EXPECT_FALSE (fileText (file).contains ("tok-2"));
    }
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
