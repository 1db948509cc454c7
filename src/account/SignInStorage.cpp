#include "SignInStorage.h"

#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::PropertiesFile::Options storageOptions()
{
    juce::PropertiesFile::Options o;
    o.commonToAllUsers = false;
    o.ignoreCaseOfKeyNames = false;
    o.storageFormat = juce::PropertiesFile::storeAsBinary;
    o.millisecondsBeforeSaving = -1;
    o.doNotSave = true;   // JUCE's own writer never runs: writeNow() is the only writer
    o.processLock = nullptr;
    return o;
}

bool writeAll (int fd, const void* data, size_t size)
{
    auto* p = static_cast<const char*> (data);
    while (size > 0)
    {
        const auto n = ::write (fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= (size_t) n;
    }
    return true;
}

// The cause of a failed step in a few words, as the user is told it: the usual ones in
// the program's own words (translated where they are shown), any other as the system
// names it.
juce::String causeOfFailure (int error)
{
    switch (error)
    {
        case EACCES:
        case EPERM:
            return NEEDS_TRANS ("permission denied");
        case EROFS:
            return NEEDS_TRANS ("the disk is read-only");
        case ENOSPC:
        case EDQUOT:
            return NEEDS_TRANS ("the disk is full");
        default:
            return juce::String (std::strerror (error));
    }
}
} // namespace

bool writePrivateFileAtomically (const juce::File& file, const juce::MemoryBlock& data, juce::String* problem,
                                 FolderRefusal* refusal)
{
    auto fail = [problem, refusal] (int error, FolderRefusal byFolder)
    {
        if (problem != nullptr)
            *problem = causeOfFailure (error);
        if (refusal != nullptr)
            *refusal = byFolder;
        return false;
    };
    // A step that makes a name in a folder is refused by that folder when it is denied:
    // EACCES is the folder's mode (or a folder above it), EPERM a folder that takes no new
    // name at all. A read-only disk and a full one are the disk's, whatever the step.
    auto refusedBy = [] (int error, FolderRefusal folder)
    {
        return error == EACCES || error == EPERM ? folder : FolderRefusal::none;
    };
    if (problem != nullptr)
        problem->clear();
    if (refusal != nullptr)
        *refusal = FolderRefusal::none;

    const auto folder = file.getParentDirectory();
    if (! folder.isDirectory())
    {
        errno = 0;
        if (folder.getParentDirectory().createDirectory().failed())
        {
            const int error = errno != 0 ? errno : EACCES;
            return fail (error, refusedBy (error, FolderRefusal::notCreated));
        }
        if (::mkdir (folder.getFullPathName().toRawUTF8(), 0700) != 0 && errno != EEXIST)
            return fail (errno, refusedBy (errno, FolderRefusal::notCreated));
    }

    auto pattern = folder.getChildFile ("." + file.getFileName() + ".XXXXXX").getFullPathName().toStdString();
    const int fd = ::mkstemp (pattern.data());   // created 0600
    if (fd < 0)
        return fail (errno, refusedBy (errno, FolderRefusal::notWritable));

    // From here on the folder has taken the temporary file: a failing write, sync or
    // close is the disk's or the system's.
    int error = 0;
    auto step = [&error] (bool done)
    {
        if (! done && error == 0)
            error = errno != 0 ? errno : EIO;
        return done;
    };
    errno = 0;
    bool ok = step (::fchmod (fd, 0600) == 0) && step (writeAll (fd, data.getData(), data.getSize()))
              && step (::fsync (fd) == 0);
    ok = step (::close (fd) == 0) && ok;
    if (! ok)
    {
        ::unlink (pattern.c_str());
        return fail (error, FolderRefusal::none);
    }
    if (std::rename (pattern.c_str(), file.getFullPathName().toRawUTF8()) != 0)
    {
        error = errno;
        ::unlink (pattern.c_str());
        // EACCES is the folder refusing the name. EPERM is the file in the way: another
        // user's in a folder with the sticky bit, or one made immutable; it is named as
        // the file's own, as any other cause is.
        return fail (error, error == EACCES ? FolderRefusal::notWritable : FolderRefusal::none);
    }

    // The rename itself reaches the disk only with the folder.
    const int dir = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync (dir);
        ::close (dir);
    }
    return true;
}

namespace
{
juce::MemoryBlock binaryForm (const juce::StringArray& keys, const juce::StringArray& values)
{
    // JUCE's binary properties layout: "PROP", the number of pairs, then each key and
    // value as UTF-8 ending in a zero byte.
    juce::MemoryOutputStream out;
    out.writeInt ((int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
    out.writeInt (keys.size());
    for (int i = 0; i < keys.size(); ++i)
    {
        out.writeString (keys[i]);
        out.writeString (values[i]);
    }
    return out.getMemoryBlock();
}

enum class StoredFile
{
    absent,
    readable,   // read and found sound
    damaged,    // read and found damaged: replaced by an empty file
    leftAlone   // not a regular file, or its reading failed: not read, not written
};

// Reads at most `limit` bytes of a regular file without following it into anything
// else: a device, a pipe or a folder in its place is never opened for reading (a pipe
// would hold the start-up until someone writes to it). False with the reason when the
// path is no regular file or cannot be read.
bool readRegularFile (const juce::File& file, size_t limit, juce::MemoryBlock& data, juce::String& problem)
{
    const auto path = file.getFullPathName();
    struct stat st {};
    if (::stat (path.toRawUTF8(), &st) != 0)
    {
        problem = "cannot be examined: " + juce::String (std::strerror (errno));
        return false;
    }
    if (! S_ISREG (st.st_mode))
    {
        problem = "is not a regular file";
        return false;
    }
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        problem = "cannot be opened: " + juce::String (std::strerror (errno));
        return false;
    }
    // The path may have changed between the look and the opening.
    if (::fstat (fd, &st) != 0 || ! S_ISREG (st.st_mode))
    {
        ::close (fd);
        problem = "is not a regular file";
        return false;
    }
    char buffer[4096];
    while (data.getSize() < limit)
    {
        const auto n = ::read (fd, buffer, juce::jmin (sizeof (buffer), limit - data.getSize()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            problem = "cannot be read: " + juce::String (std::strerror (errno));
            ::close (fd);
            return false;
        }
        if (n == 0)
            break;
        data.append (buffer, (size_t) n);
    }
    ::close (fd);
    return true;
}

// Checks the stored file before JUCE's reader sees it. Only a file that was read and
// found damaged is replaced (at once, by an empty one, so that no parser ever reads
// it). A file that cannot be read (its mode, its owner, an I/O error) and anything that
// is no regular file are left exactly as they are: the program runs signed out. Either
// is said on stderr.
StoredFile examineStoredFile (const juce::File& file)
{
    const auto path = file.getFullPathName();
    struct stat st {};
    if (::lstat (path.toRawUTF8(), &st) != 0 && errno == ENOENT)
        return StoredFile::absent;

    juce::MemoryBlock data;
    juce::String problem;
    if (! readRegularFile (file, SignIn::maxFileBytes + 1, data, problem))
    {
        std::fprintf (stderr, "Tonmesa: %s %s; signed out for this run, the file is left as it is\n",
                      path.toRawUTF8(), problem.toRawUTF8());
        return StoredFile::leftAlone;
    }

    problem = SignIn::checkStoredFile (data.getData(), data.getSize());
    if (problem.isEmpty())
        return StoredFile::readable;

    std::fprintf (stderr, "Tonmesa: %s is damaged (%s); signed out\n", path.toRawUTF8(), problem.toRawUTF8());
    if (! writePrivateFileAtomically (file, binaryForm ({}, {})))
        ::chmod (path.toRawUTF8(), 0);   // the folder is read-only: at least no reading it
    return StoredFile::damaged;
}
} // namespace

SignInProperties::SignInProperties (const juce::File& f)
    : SignInProperties (f, examineStoredFile (f) == StoredFile::leftAlone)
{
}

SignInProperties::SignInProperties (const juce::File& f, bool leaveFileAlone)
    // A file left alone is not handed to JUCE's reader either.
    : juce::PropertiesFile (leaveFileAlone ? juce::File() : f, storageOptions()),
      storedFile (f),
      fileLeftAlone (leaveFileAlone)
{
    if (fileLeftAlone)
        return;
    inFile = getAllProperties();
    // A file from elsewhere may hold more than it should, or be readable by others:
    // the keys are cleaned and the mode narrowed to the owner (never widened).
    if (dropForeignKeys())
    {
        writeNow();
    }
    else
    {
        struct stat st {};
        if (::stat (f.getFullPathName().toRawUTF8(), &st) == 0 && S_ISREG (st.st_mode) && (st.st_mode & 077) != 0)
            ::chmod (f.getFullPathName().toRawUTF8(), st.st_mode & 0600);
    }
}

SignInProperties::~SignInProperties() = default;

juce::File SignInProperties::defaultFile()
{
    return Platform::get().folders.userConfig.getChildFile ("user.properties");
}

const juce::StringArray& SignInProperties::storedKeys()
{
    static const juce::StringArray keys { "token", "expirationTime", "user" };
    return keys;
}

bool SignInProperties::dropForeignKeys()
{
    const juce::ScopedLock sl (getLock());
    auto keys = getAllProperties().getAllKeys();
    bool dropped = false;
    dropping = true;
    for (auto& k : keys)
        if (! storedKeys().contains (k))
        {
            removeValue (k);
            dropped = true;
        }
    dropping = false;
    return dropped;
}

void SignInProperties::setValues (const juce::StringPairArray& values)
{
    {
        const juce::ScopedLock sl (getLock());
        const juce::ScopedValueSetter<bool> hold (batching, true);
        for (int i = 0; i < values.size(); ++i)
            setValue (values.getAllKeys()[i], values.getAllValues()[i]);
    }
    propertyChanged();
}

void SignInProperties::propertyChanged()
{
    if (dropping || batching)
        return;
    dropForeignKeys();
    writeNow();
    sendChangeMessage();
}

bool SignInProperties::writeNow()
{
    juce::MemoryBlock data;
    juce::StringPairArray written (false);
    {
        const juce::ScopedLock sl (getLock());
        auto& props = getAllProperties();
        juce::StringArray keys, values;
        for (auto& k : storedKeys())
            if (props.containsKey (k))
            {
                keys.add (k);
                values.add (props[k]);
                written.set (k, props[k]);
            }

        data = binaryForm (keys, values);
    }
    // A file left alone at the start stays as it is for the whole run: the values live
    // in memory only.
    if (fileLeftAlone)
    {
        lastWriteOk = false;
        lastProblem = NEEDS_TRANS ("the file could not be read at the start and is left as it is");
        lastRefusal = FolderRefusal::none;
        return false;
    }
    lastWriteOk = writePrivateFileAtomically (storedFile, data, &lastProblem, &lastRefusal);
    if (lastWriteOk)
        inFile = written;
    return lastWriteOk;
}

namespace SignIn
{
juce::String checkStoredFile (const void* data, size_t size)
{
    if (size > maxFileBytes)
        return "larger than " + juce::String ((int) maxFileBytes) + " bytes";
    auto* p = static_cast<const char*> (data);
    const auto* end = p + size;
    if (size < 8 || std::memcmp (p, "PROP", 4) != 0)
        return "not a sign-in file";
    const auto count = (juce::int32) juce::ByteOrder::littleEndianInt (p + 4);
    if (count < 0 || count > maxStoredPairs)
        return "a count of " + juce::String (count) + " entries";
    p += 8;

    juce::StringArray keys;
    for (int i = 0; i < count * 2; ++i)
    {
        const auto* zero = static_cast<const char*> (std::memchr (p, 0, (size_t) (end - p)));
        if (zero == nullptr)
            return "cut short";
        if (! isStrictUtf8 (p, (size_t) (zero - p)))
            return "not UTF-8 text";
        if (i % 2 == 0)
        {
            const auto key = juce::String::fromUTF8 (p, (int) (zero - p));
            if (key.isEmpty() || keys.contains (key))
                return "an empty or repeated key";
            keys.add (key);
        }
        p = zero + 1;
    }
    if (p != end)
        return "bytes after the last entry";
    return {};
}

juce::int64 parseExpiry (const juce::String& text)
{
    auto p = text.getCharPointer();
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    if (! juce::CharacterFunctions::isDigit (*p))
        return 0;

    juce::uint64 value = 0;
    const juce::uint64 limit = negative ? (juce::uint64) std::numeric_limits<juce::int64>::max() + 1
                                        : (juce::uint64) std::numeric_limits<juce::int64>::max();
    for (; juce::CharacterFunctions::isDigit (*p); ++p)
    {
        const auto digit = (juce::uint64) (*p - '0');
        if (value > (limit - digit) / 10)
        {
            value = limit;   // saturate: a huge number is the furthest moment there is
            break;
        }
        value = value * 10 + digit;
    }
    if (negative)
        return value == limit ? std::numeric_limits<juce::int64>::min() : -(juce::int64) value;
    return (juce::int64) value;
}

juce::String parseRefreshReply (const juce::String& body)
{
    if (! body.contains ("access_token"))
        return {};
    juce::var json;
    if (parseReplyJson (body, json).failed() || ! json.isObject())
        return {};
    const auto token = json.getProperty ("access_token", {});
    if (! (token.isString() || token.isInt() || token.isInt64() || token.isDouble()))
        return {};
    auto text = token.toString();
    // The token goes back out in a header line: nothing that could end or split it.
    if (text.containsAnyOf ("\r\n") || text.length() > 8192)
        return {};
    return text;
}

juce::String requestRefreshedToken (WebClient& web, const juce::String& accountBase, const juce::String& token,
                                    int timeoutMs)
{
    if (accountBase.isEmpty() || token.isEmpty())
        return {};
    WebRequest request;
    request.url = accountBase + refreshPath;
    request.post = true;
    request.headers.set ("Authorization", "Bearer " + token);
    request.timeoutMs = timeoutMs;

    const auto reply = web.perform (request);
    // A reply that is not UTF-8 carries no token we could send back as it was given.
    if (! reply.opened || reply.truncated || ! reply.bodyIsUtf8)
        return {};
    return parseRefreshReply (reply.body);
}

Restored restore (juce::PropertiesFile& properties, WebClient& web, const juce::String& accountBase,
                  const Clock& clock, int timeoutMs)
{
    Restored result;
    const auto token = properties.getValue ("token");
    const auto user = properties.getValue ("user");
    if (token.isEmpty() || user.isEmpty())
        return result;

    const auto expiry = parseExpiry (properties.getValue ("expirationTime"));
    if (clock.nowMillis() < expiry)
    {
        result.signedIn = true;
        result.token = token;
        result.user = user;
        return result;
    }

    const auto fresh = requestRefreshedToken (web, accountBase, token, timeoutMs);
    if (fresh.isEmpty())
        return result;

    const auto newExpiry = juce::String (clock.nowMillis() + tokenLifetimeMs);
    if (auto* stored = dynamic_cast<SignInProperties*> (&properties))
    {
        juce::StringPairArray values;
        values.set ("token", fresh);
        values.set ("expirationTime", newExpiry);
        stored->setValues (values);   // the token and its expiry in one write
    }
    else
    {
        properties.setValue ("token", fresh);
        properties.setValue ("expirationTime", newExpiry);
    }
    properties.saveIfNeeded();

    result.signedIn = true;
    result.refreshed = true;
    result.token = properties.getValue ("token");
    result.user = user;
    return result;
}
} // namespace SignIn
