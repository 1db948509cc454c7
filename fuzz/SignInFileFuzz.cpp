// Feeds arbitrary bytes to the sign-in file's check; each input that passes it is
// written as "user.properties" and opened as the program opens it at start-up, so
// JUCE's reader sees it: it keeps only the stored keys, and its expiry reads as a
// number. (A file that fails the check is replaced unread: the unit tests cover that.)
// The same bytes, as the remembered sign-in fields "tnms.md", are read and then cleared
// of all but the user name as "Log out" does.
#include "account/AccountService.h"
#include "account/SignInStorage.h"
#include "platform/Platform.h"
#include "platform/WebClient.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

const juce::File& folder()
{
    // tmpfs when there is one: every run writes the files.
    static const juce::File f = []
    {
        const juce::File shm ("/dev/shm");
        const auto base = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
        auto dir = base.getChildFile ("tonmesa-signin-fuzz-" + juce::String ((int) ::getpid()));
        dir.createDirectory();
        return dir;
    }();
    return f;
}

const juce::File& file()
{
    static const juce::File f = folder().getChildFile ("user.properties");
    return f;
}

// The config folder the account code sees is the fuzzer's own; nothing else is used.
struct NoMidi final : MidiPortSystem
{
    juce::Array<MidiPortInfo> getInputs() override { return {}; }
    juce::Array<MidiPortInfo> getOutputs() override { return {}; }
    std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback*) override { return {}; }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return {}; }
};
struct NoAlerts final : Alerts
{
    void showNotice (const juce::String&, const juce::String&, const juce::String&) override { std::abort(); }
    void askQuestion (const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                      std::function<void (bool)>) override { std::abort(); }
};

void checkRememberedFields (const uint8_t* data, size_t size)
{
    static NoMidi midi;
    static NoAlerts alerts;
    static SystemClock clock;
    static Platform platform (midi, alerts, clock, AppFolders { folder(), folder(), folder() }, "DE", true);
    static Platform::ScopedOverride useIt (platform);

    const auto remembered = Account::rememberedFile (Account::passwordFieldsFile);
    if (! remembered.replaceWithData (data, size))
        std::abort();

    // The first text of the file, whole, or nothing.
    const auto name = Account::readRemembered (Account::passwordFieldsFile);
    const auto utf8 = name.toStdString();
    check (utf8.size() <= Account::maxRememberedBytes && utf8.size() <= size);
    check (utf8.find_first_of (std::string ("\r\n\0", 3)) == std::string::npos);
    check (name.isEmpty() || (std::memcmp (data, utf8.data(), utf8.size()) == 0
                              && (utf8.size() == size || data[utf8.size()] == 0 || data[utf8.size()] == '\r'
                                  || data[utf8.size()] == '\n')));

    // "Log out" keeps the user name and nothing after the first text.
    Account::forgetRememberedPassword();
    check (Account::readRemembered (Account::passwordFieldsFile) == name);
    size_t first = 0;
    while (first < size && data[first] != 0 && data[first] != '\r' && data[first] != '\n')
        ++first;
    juce::MemoryBlock left;
    check (size == 0 || remembered.loadFileAsData (left));   // no bytes: JUCE removes the file
    check (left.getSize() <= first + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    checkRememberedFields (data, size);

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
