#pragma once

// A folder that the program cannot write into, as a folder of a managed home is: mode
// 0500 while the object lives. Root writes through a folder's mode, so when the test runs
// as root this thread also gives up, for the object's life, the capabilities that let it
// (overriding and bypassing file modes, acting as any file's owner): the program's writes
// on this thread then fail with "permission denied" as an ordinary user's do. Reading the
// folder and its files stays possible.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support
{
class UnwritableFolder
{
public:
    explicit UnwritableFolder (const juce::File& f) : folder (f)
    {
        EXPECT_TRUE (folder.isDirectory()) << folder.getFullPathName();
        struct stat st {};
        ::stat (folder.getFullPathName().toRawUTF8(), &st);
        mode = st.st_mode & 07777;
        EXPECT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0500), 0);

        EXPECT_EQ (::syscall (SYS_capget, &header, saved), 0);
        __user_cap_data_struct lowered[2] = { saved[0], saved[1] };
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        EXPECT_EQ (::syscall (SYS_capset, &header, lowered), 0);

        // The folder really refuses a new file here.
        const auto probe = folder.getChildFile (".probe").getFullPathName();
        const int fd = ::open (probe.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_LT (fd, 0) << "the folder can still be written";
        if (fd >= 0)
        {
            ::close (fd);
            ::unlink (probe.toRawUTF8());
        }
    }

    ~UnwritableFolder()
    {
        ::syscall (SYS_capset, &header, saved);
        ::chmod (folder.getFullPathName().toRawUTF8(), mode);
    }

    UnwritableFolder (const UnwritableFolder&) = delete;
    UnwritableFolder& operator= (const UnwritableFolder&) = delete;

private:
    juce::File folder;
    mode_t mode = 0700;
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved[2] {};
};
} // namespace testing_support
