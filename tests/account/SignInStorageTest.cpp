/*
 * Tests SignInProperties and writePrivateFileAtomically by themselves: where the file lives, the
 * writing of every change at once with mode 0600 in a 0700 folder, the dropping of password keys,
 * the reporting of failed writes and the handling of damaged files. The stored form, as these
 * tests build it by hand, is the four bytes PROP, a little-endian 32-bit entry count, then each
 * key and value ended by a zero byte. Two helper classes change the process only while they live,
 * one dropping root's powers over file modes and owners and one capping file size, so real
 * refusals can be caused and then undone.
 */
#include <gtest/gtest.h>

#include "account/SignInStorage.h"
#include "fakes/TestPlatform.h"
#include "support/UnwritableFolder.h"
#include "platform/WebClient.h"

#include <csignal>
#include <linux/capability.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Only the permission bits are kept, so the result compares directly with 0600 or 0700; it is -1
// when stat fails.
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
        // After the first write the folder must be 0700, just as the file must be 0600.
        EXPECT_EQ (modeOf (file.getParentDirectory()), 0700);
        p.setValue ("token", "tok-1");
        p.setValue ("expirationTime", "1700000000000");
        EXPECT_TRUE (p.lastWriteSucceeded());
    }
    // A second object can only read from disk, so these three values prove that each setValue
    // reached the file.
    SignInProperties again (file);
    EXPECT_EQ (again.getValue ("user"), "alice");
    EXPECT_EQ (again.getValue ("token"), "tok-1");
    EXPECT_EQ (again.getValue ("expirationTime"), "1700000000000");
    EXPECT_EQ (modeOf (file), 0600);

    // No temporary file is left behind.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                    | juce::File::ignoreHiddenFiles, "*"), 1);
    // Names beginning with a dot are checked here on their own, because ignoreHiddenFiles left
    // them out of the count above.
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
    // Searching for "pass" also rules out "password", which begins with it, and the search covers
    // every byte, zeros included.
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
        // The value -1 turns off JUCE's timed saving, so only the explicit save below writes the
        // file.
        o.millisecondsBeforeSaving = -1;
        juce::PropertiesFile old (file, o);
        old.setValue ("user", "bob");
        old.setValue ("pass", "1234567890");
        old.setValue ("token", "old-token");
        ASSERT_TRUE (old.save());
    }
    ::chmod (file.getFullPathName().toRawUTF8(), 0644);

    // Opening alone rewrites the file: the hash key leaves memory and disk, and the mode drops
    // from 0644 to 0600, while user and token are kept.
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
        // The write is refused while the folder is read-only, yet the new value is still taken
        // into memory.
        p.setValue ("token", "tok-2");
    }

    EXPECT_FALSE (p.lastWriteSucceeded());
    EXPECT_EQ (p.lastWriteProblem(), "permission denied");
    EXPECT_EQ (p.lastWriteFolderRefusal(), FolderRefusal::notWritable);
    EXPECT_FALSE (fileText (file).contains ("tok-2"));
    // valuesInFile gives what the disk holds and getValue what memory holds; after the refusal
    // they differ by the token.
    EXPECT_EQ (p.valuesInFile()["user"], "alice");
    EXPECT_FALSE (p.valuesInFile().containsKey ("token"));
    EXPECT_EQ (p.getValue ("token"), "tok-2");
    EXPECT_EQ (SignInProperties (file).getValue ("user"), "alice");
}

// A refusal in a failure message: its name.
inline void PrintTo (FolderRefusal refusal, std::ostream* out)
{
    *out << (refusal == FolderRefusal::none ? "none" : refusal == FolderRefusal::notCreated ? "notCreated" : "notWritable");
}

namespace
{
// For the object's life this thread writes as an ordinary user does: root gives up what
// lets it write past a file's mode and owner.
class WritingAsAnOrdinaryUser
{
public:
    // Reads the thread's capability sets, clears the effective bits for DAC override, DAC
    // read-search and file-owner override, and writes them back. These three capabilities are
    // numbered below 32, so only the first of the two data words needs a change. The permitted set
    // is left alone, which lets the destructor raise the saved effective set again.
    WritingAsAnOrdinaryUser()
    {
        EXPECT_EQ (::syscall (SYS_capget, &header, saved), 0);
        __user_cap_data_struct lowered[2] = { saved[0], saved[1] };
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        EXPECT_EQ (::syscall (SYS_capset, &header, lowered), 0);
    }
    ~WritingAsAnOrdinaryUser() { ::syscall (SYS_capset, &header, saved); }

private:
    // Version 3 of the interface takes two data words, hence the arrays of two; pid 0 names the
    // calling thread.
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved[2] {};
};

// For the object's life no file of this process grows past a few bytes: a write beyond
// them is refused with EFBIG (the signal that would end the process is ignored), as a
// full disk refuses one with ENOSPC.
class FilesKeptTiny
{
public:
    FilesKeptTiny()
    {
        ::getrlimit (RLIMIT_FSIZE, &saved);
        // SIGXFSZ is ignored before the limit drops, so no write in between can end the process;
        // with the signal ignored, a write that is too large fails with EFBIG.
        oldHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        // Only the soft limit drops to 4 bytes; the hard limit is kept, so the destructor can
        // raise the soft limit back to the saved value.
        tiny.rlim_cur = 4;
        EXPECT_EQ (::setrlimit (RLIMIT_FSIZE, &tiny), 0);
    }
    ~FilesKeptTiny()
    {
        ::setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, oldHandler);
    }

private:
    rlimit saved {};
    void (*oldHandler) (int) = SIG_DFL;
};
} // namespace

// A failed write says whether the file's folder is what refused it: a folder that takes no
// new file refuses even a file that is writable itself (the write goes through a temporary
// file beside it), and then the folder is what the user is told of. Anything else that
// refuses (the file in the way, the disk) leaves the cause alone. Whatever refused, the old
// file stays as it was and no temporary file is left behind.
TEST (SignInStorage, AFailedWriteSaysWhetherItsFolderRefusedIt)
{
    using Arrangement = std::shared_ptr<void> (*) (const juce::File& folder, const juce::File& file);
    struct Case
    {
        const char* what;
        Arrangement arrange;   // what holds while the file is written; the folder exists
        const char* cause;
        FolderRefusal refusal;
        bool asRootOnly;       // gives files away to another user
    };
    const Case cases[] = {
        { "a read-only folder",
          [] (const juce::File& folder, const juce::File&) -> std::shared_ptr<void>
          { return std::make_shared<testing_support::UnwritableFolder> (folder); },
          "permission denied", FolderRefusal::notWritable, false },
        { "a missing folder in a read-only one",
          [] (const juce::File& folder, const juce::File&) -> std::shared_ptr<void>
          {
              // With the config folder deleted and its parent locked, the write has to create the
              // folder and cannot, so the refusal is notCreated rather than notWritable.
              EXPECT_TRUE (folder.deleteRecursively());
              return std::make_shared<testing_support::UnwritableFolder> (folder.getParentDirectory());
          },
          "permission denied", FolderRefusal::notCreated, false },
        { "another user's file in a shared folder with the sticky bit",
          [] (const juce::File& folder, const juce::File& file) -> std::shared_ptr<void>
          {
              // File and folder are given to another user and the folder is made 01777: anyone may
              // add files to it, but the sticky bit keeps a user who owns neither the folder nor
              // the file from replacing that file.
              EXPECT_EQ (::chown (file.getFullPathName().toRawUTF8(), 65534, 65534), 0);
              EXPECT_EQ (::chown (folder.getFullPathName().toRawUTF8(), 65534, 65534), 0);
              EXPECT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 01777), 0);
              // Returned so that held keeps the capabilities dropped during the write; with them,
              // root would pass the sticky-bit check.
              return std::make_shared<WritingAsAnOrdinaryUser>();
          },
          "permission denied", FolderRefusal::none, true },
        { "a folder in the file's place",
          [] (const juce::File&, const juce::File& file) -> std::shared_ptr<void>
          {
              // A directory stands at the file's name while the folder itself stays writable, so
              // the refusal is none.
              EXPECT_TRUE (file.deleteFile());
              EXPECT_TRUE (file.createDirectory().wasOk());
              return {};
          },
          "Is a directory", FolderRefusal::none, false },
        { "no room for the bytes",
          [] (const juce::File&, const juce::File&) -> std::shared_ptr<void> { return std::make_shared<FilesKeptTiny>(); },
          "File too large", FolderRefusal::none, false },
    };

    // old is PROP and a zero count, 8 bytes. fresh is PROP, the count 1, and the entry user, zero,
    // alice, zero: 4 + 4 + 5 + 6 = 19 bytes, more than the 4 bytes FilesKeptTiny allows.
    const juce::MemoryBlock old ("PROP\0\0\0\0", 8);
    const juce::MemoryBlock fresh ("PROP\x01\0\0\0user\0alice\0", 19);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.asRootOnly && ::geteuid() != 0)
            continue;
        testing_support::TempFolder temp;
        const auto folder = temp.get().getChildFile ("config");
        const auto file = folder.getChildFile ("user.properties");
        // The old file is written before the arrangement, while nothing stands in the way.
        ASSERT_TRUE (writePrivateFileAtomically (file, old));

        // cause and written start at values no case expects, so the checks fail if the call leaves
        // them as they are.
        juce::String cause = "unset";
        auto refusal = FolderRefusal::notCreated;
        bool written = true;
        {
            // held is destroyed at the end of this block, which undoes the arrangement before the
            // checks and the cleanup touch the folder.
            const auto held = c.arrange (folder, file);
            written = writePrivateFileAtomically (file, fresh, &cause, &refusal);
        }
        EXPECT_FALSE (written);
        EXPECT_EQ (cause, c.cause);
        EXPECT_EQ (refusal, c.refusal);

        // The folder may be gone, as in the missing-folder case, so both checks first ask whether
        // it exists.
        if (folder.isDirectory())
        {
            EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*").size(), 0);
        }
        if (folder.isDirectory() && ! file.isDirectory())   // the old file, where there was one
        {
            juce::MemoryBlock now;
            EXPECT_TRUE (file.loadFileAsData (now));
            EXPECT_EQ (now, old);
        }

        // Once nothing stands in the way, the same call writes and says nothing refused.
        file.deleteRecursively();
        ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
        // refusal may still hold a case's notCreated or notWritable here, so the successful call
        // must also reset it to none and cause to empty.
        EXPECT_TRUE (writePrivateFileAtomically (file, fresh, &cause, &refusal));
        EXPECT_EQ (cause, "");
        EXPECT_EQ (refusal, FolderRefusal::none);
    }
}

TEST (SignInStorage, UnreadableOrMissingFileGivesAnEmptySet)
{
    TestPlatform tp;
    const auto file = SignInProperties::defaultFile();
    EXPECT_TRUE (SignInProperties (file).getAllProperties().size() == 0);
    file.getParentDirectory().createDirectory();
    // Text that is not in the stored form must also give an empty set rather than a failure.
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
    // dispatchPendingMessages delivers the pending change message at once, so the count is final
    // before the listener is removed.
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
    // Lowest byte first: le32 (1) gives the bytes 01 00 00 00, the same count that fresh holds
    // above.
    return { (char) (v & 0xff), (char) ((v >> 8) & 0xff), (char) ((v >> 16) & 0xff), (char) (v >> 24) };
}

std::string entry (const std::string& key, const std::string& value)
{
    // Key and value are each ended by a zero byte: entry ("user", "u") is the 7 bytes user, zero,
    // u, zero.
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
    // Each case breaks one rule of the stored form: a different head, a count that does not match
    // the entries or is negative as a signed number, bytes past the last entry, a value that is
    // not UTF-8, a repeated key, or a size over SignIn::maxFileBytes.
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
        // Held through a pointer so it can be destroyed before the file is read back at the end.
        auto p = std::make_unique<SignInProperties> (file);
        const auto err = testing::internal::GetCapturedStderr();

        EXPECT_EQ (p->getAllProperties().size(), 0) << c.what;
        EXPECT_NE (err.find ("user.properties is damaged"), std::string::npos) << c.what;

        // Replaced at once by an empty file in the stored form, mode 0600.
        juce::MemoryBlock now;
        file.loadFileAsData (now);
        // PROP and a zero count: the same 8 bytes as the empty form that
        // WhatTheWriterWritesPassesTheCheck accepts.
        EXPECT_EQ (now, juce::MemoryBlock ("PROP\0\0\0\0", 8)) << c.what;
        EXPECT_EQ (modeOf (file), 0600) << c.what;

        // The start-up restore: signed out.
        auto& web = WebClient::get();
        EXPECT_FALSE (SignIn::restore (*p, web, "http://127.0.0.1:9", tp.clock).signedIn) << c.what;

        // The next sign-in is stored and read back.
        p->setValue ("user", "alice");
        // The object is destroyed first; the fresh read must then print nothing, so the rewritten
        // file passes the damage check.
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
    // An empty string from checkStoredFile means the bytes pass; a non-ASCII user name must also
    // survive the write and the read unchanged.
    EXPECT_EQ (SignIn::checkStoredFile (data.getData(), data.getSize()), "");
    EXPECT_EQ (SignInProperties (file).getValue ("user"), juce::String::fromUTF8 ("李雷"));

    const std::string empty ("PROP\0\0\0\0", 8);
    EXPECT_EQ (SignIn::checkStoredFile (empty.data(), empty.size()), "");
}
