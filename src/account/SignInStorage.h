#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "platform/Clock.h"
#include "platform/WebClient.h"

// Whether a failed write was refused by the file's folder (the folder holds the temporary
// file and takes the rename, so a read-only folder refuses even a file that is writable
// itself), and how.
enum class FolderRefusal
{
    none,          // the folder was not what refused: the disk, the file, anything else
    notCreated,    // the folder was missing and could not be made (its parent refused)
    notWritable    // the folder takes no new file, or no rename into it
};

// "user.properties": the stored sign-in, in the per-user config folder.
//
// It keeps only "token", "expirationTime" and "user". Nothing derived from the
// password is ever written: a "pass" key (or any other key) set by a caller stays
// out of the file and is dropped from memory. Every change is written at once,
// atomically (a temporary file renamed over the old one), with mode 0600;
// saveIfNeeded() has nothing left to do.
//
// Opening checks the file before JUCE's reader sees it (SignIn::checkStoredFile): a
// file that was read and found damaged reads as signed out, is said on stderr and
// replaced by an empty one. A file that cannot be read, and anything in its place that
// is no regular file, reads as signed out too but is left exactly as it is, and is not
// written for the rest of the run (the values stay in memory).
//
// The file's own name is storedFileName(); getFile() is empty while the file is left alone.
class SignInProperties final : public juce::PropertiesFile
{
public:
    explicit SignInProperties (const juce::File& file);
    ~SignInProperties() override;

    // <per-user config folder>/user.properties
    static juce::File defaultFile();
    static const juce::StringArray& storedKeys();

    // Sets several keys with one write of the file (a token and its expiry together).
    void setValues (const juce::StringPairArray& values);

    // False when the last write failed (the values are kept in memory for this run).
    bool lastWriteSucceeded() const noexcept { return lastWriteOk; }
    // Why the last write failed, in a few words ("permission denied"); empty after one
    // that succeeded.
    const juce::String& lastWriteProblem() const noexcept { return lastProblem; }
    // Whether the file's folder (storedFileName()'s parent) is what refused the last
    // write; none after one that succeeded, and for a file left alone.
    FolderRefusal lastWriteFolderRefusal() const noexcept { return lastRefusal; }
    // What the file holds, as far as this run knows: the values read at the start, then
    // those of each write that succeeded. Empty for a file left alone, which was never read.
    const juce::StringPairArray& valuesInFile() const noexcept { return inFile; }

    const juce::File& storedFileName() const noexcept { return storedFile; }
    // True when the file could not be read or is no regular file: it is not written.
    bool isFileLeftAlone() const noexcept { return fileLeftAlone; }

protected:
    void propertyChanged() override;

private:
    SignInProperties (const juce::File& file, bool leaveFileAlone);
    bool dropForeignKeys();
    bool writeNow();

    const juce::File storedFile;
    const bool fileLeftAlone;
    bool lastWriteOk = true;
    juce::String lastProblem;
    FolderRefusal lastRefusal = FolderRefusal::none;
    juce::StringPairArray inFile { false };
    bool dropping = false;
    bool batching = false;
};

// Writes the bytes to the file through a temporary file in the same folder that is
// renamed over it; the file is created with mode 0600, and the file and then the
// folder are synced to disk. Creates the folder (0700) when it is missing. False on
// failure, leaving the old file as it was, with the cause in a few words in `problem`
// ("permission denied", "the disk is full") and whether the file's folder is what
// refused in `refusal`, each when one is given.
bool writePrivateFileAtomically (const juce::File& file, const juce::MemoryBlock& data,
                                 juce::String* problem = nullptr, FolderRefusal* refusal = nullptr);

namespace SignIn
{
inline constexpr juce::int64 tokenLifetimeMs = 518400000;   // six days
inline constexpr int refreshTimeoutMs = 5000;
inline constexpr const char* refreshPath = "/api/v2/auth/refresh";
inline constexpr size_t maxFileBytes = 64 * 1024;
inline constexpr int maxStoredPairs = 16;

// Why the bytes are not a sign-in file in JUCE's binary properties layout ("PROP",
// a little-endian count, then each key and value as UTF-8 ending in a zero byte,
// nothing after the last); empty when they are one.
juce::String checkStoredFile (const void* data, size_t size);

// The leading decimal number of the text as a signed 64-bit value; 0 when there is none.
juce::int64 parseExpiry (const juce::String& text);

// The "access_token" of a refresh reply; empty when the reply carries none.
juce::String parseRefreshReply (const juce::String& body);

// Asks the account service for a new access token; empty on any failure.
juce::String requestRefreshedToken (WebClient& web, const juce::String& accountBase,
                                    const juce::String& token, int timeoutMs = refreshTimeoutMs);

struct Restored
{
    bool signedIn = false;
    bool refreshed = false;   // a new token was fetched and stored
    juce::String token, user;
};

// The start-up restore: a stored, unexpired token is taken as it is; an expired
// one is refreshed and the new token and expiry stored.
Restored restore (juce::PropertiesFile& properties, WebClient& web, const juce::String& accountBase,
                  const Clock& clock, int timeoutMs = refreshTimeoutMs);
} // namespace SignIn
