// Feeds arbitrary bytes to the sign-in file's check; each input that passes it is
// written as "user.properties" and opened as the program opens it at start-up, so
// JUCE's reader sees it: it keeps only the stored keys, and its expiry reads as a
// number. (A file that fails the check is replaced unread: the unit tests cover that.)
#include "app/SignInStorage.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace
{
const juce::File& file()
{
    // tmpfs when there is one: every run writes the file.
    static const juce::File f = []
    {
        const juce::File shm ("/dev/shm");
        const auto base = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
        auto folder = base.getChildFile ("tonmesa-signin-fuzz-" + juce::String ((int) ::getpid()));
        folder.createDirectory();
        return folder.getChildFile ("user.properties");
    }();
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (SignIn::checkStoredFile (data, size).isNotEmpty())
        return 0;
    if (! file().replaceWithData (data, size))
        std::abort();

    SignInProperties p (file());
    const auto keys = p.getAllProperties().getAllKeys();
    for (auto& k : keys)
        if (! SignInProperties::storedKeys().contains (k))
            std::abort();
    (void) SignIn::parseExpiry (p.getValue ("expirationTime"));
    return 0;
}
