/*
 * Keeps one translation table installed as JUCE's current mappings and remembers its file in a
 * function-local static. load checks the raw bytes with checkTable before JUCE's reader parses
 * them. It hands the parsed table to JUCE and records the file only once the table holds entries,
 * so a failure at any step leaves both the old table and the remembered file as they were.
 * translateMessage reads whichever table JUCE holds at the time, and reset clears the table and
 * the file together.
 */
#include "Language.h"

#include "platform/WebClient.h"

#include <cstdio>
#include <cstring>

namespace
{
juce::File& current()
{
    // Empty until a load succeeds, and again after reset; currentFile and isChinese read it.
    static juce::File file;
    return file;
}
} // namespace

namespace
{
// The positions of the quotes of a line that end or start a text: a quote right
// after a backslash belongs to the text (JUCE's reader counts it so).
juce::Array<int> quotesOf (const juce::String& line)
{
    juce::Array<int> quotes;
    juce::juce_wchar last = 0;
    int i = 0;
    // i counts characters, not bytes, so the positions agree with substring and length in
    // checkTable.
    for (auto p = line.getCharPointer(); ! p.isEmpty(); ++p, ++i)
    {
        if (*p == '"' && last != '\\')
            quotes.add (i);
        last = *p;
    }
    return quotes;
}
} // namespace

namespace Language
{
juce::String checkTable (const void* data, size_t size)
{
    if (size > maxTableBytes)
        return "larger than " + juce::String ((int) maxTableBytes) + " bytes";
    auto* bytes = static_cast<const char*> (data);
    if (size > 0 && std::memchr (bytes, 0, size) != nullptr)
        return "a zero byte";
    if (! isStrictUtf8 (bytes, size))
        return "not UTF-8 text";

    juce::StringArray lines;
    lines.addLines (juce::String::fromUTF8 (bytes, (int) size));
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].trim();
        const auto quotes = quotesOf (line);
        const auto where = " in line " + juce::String (i + 1);
        if (quotes.size() % 2 != 0)
            return "an unclosed quote" + where;
        // A line that does not start with a quote passes once its quotes pair up. For "Save" =
        // "Keep" the quotes sit at 0, 5, 9 and 14 of a 15-character line, the last at length - 1,
        // and the text between 6 and 9 is " = ", which trims to "=".
        if (! line.startsWithChar ('"'))
            continue;
        // "original" = "translation", nothing else on the line
        if (quotes.size() != 4 || quotes.getLast() != line.length() - 1
            || line.substring (quotes[1] + 1, quotes[2]).trim() != "=")
            return "not \"text\" = \"translation\"" + where;
    }
    return {};
}

bool load (const juce::File& translationFile)
{
    if (! translationFile.existsAsFile())
        return false;

    juce::MemoryBlock data;
    juce::FileInputStream in (translationFile);
    if (! in.openedOk())
        return false;
    // Reads one byte past the limit, so a larger file reaches checkTable above maxTableBytes and
    // is refused there instead of being cut short.
    in.readIntoMemoryBlock (data, (ssize_t) maxTableBytes + 1);
    size_t skip = 0;
    // Skipped so that both checkTable and JUCE's reader start at the text itself.
    if (data.getSize() >= 3 && std::memcmp (data.getData(), "\xef\xbb\xbf", 3) == 0)
        skip = 3;   // a UTF-8 byte order mark
    const auto* bytes = static_cast<const char*> (data.getData()) + skip;
    const auto size = data.getSize() - skip;

    // Checked before JUCE's reader sees it: a damaged table keeps the texts in use.
    const auto problem = checkTable (bytes, size);
    if (problem.isNotEmpty())
    {
        std::fprintf (stderr, "Tonmesa: translation table %s is damaged (%s); the language stays as it is\n",
                      translationFile.getFullPathName().toRawUTF8(), problem.toRawUTF8());
        return false;
    }

    const auto text = juce::String::fromUTF8 (bytes, (int) size);
    if (text.isEmpty())
        return false;

    auto table = std::make_unique<juce::LocalisedStrings> (text, false);
    // A table with no "text" = "translation" line would still replace the current one, so it is
    // refused.
    if (table->getMappings().size() == 0)
        return false;

    // JUCE takes ownership of the released table; the file is recorded only after the install, so
    // the two always agree.
    juce::LocalisedStrings::setCurrentMappings (table.release());
    current() = translationFile;
    return true;
}

juce::File currentFile()
{
    return current();
}

bool isChinese()
{
    return isChineseFile (current());
}

bool isChineseFile (const juce::File& translationFile)
{
    return translationFile.getFileName() == chineseFileName;
}

juce::String translateMessage (const juce::String& message)
{
    auto* table = juce::LocalisedStrings::getCurrentMappings();
    if (table == nullptr || message.isEmpty())
        return message;
    const auto& mappings = table->getMappings();
    if (mappings.containsKey (message))
        return mappings[message];

    // The longest entry that starts at a position and ends at a word's end. Inside a
    // message only entries of more than one word count: a single word there is data.
    auto entryAt = [&] (int at, bool leading)
    {
        juce::String best;
        for (const auto& key : mappings.getAllKeys())
        {
            // Skipping keys no longer than the best so far keeps the longest match; of equal
            // lengths the first one listed wins.
            if (key.length() <= best.length() || (! leading && ! key.containsChar (' ')))
                continue;
            const auto end = at + key.length();
            // The end must fall on a word boundary, so a key "Save" does not match the start of
            // "Saved": its last letter is followed by "d".
            if (message.substring (at, end) == key
                && (end == message.length() || ! juce::CharacterFunctions::isLetterOrDigit (key.getLastCharacter())
                    || ! juce::CharacterFunctions::isLetterOrDigit (message[end])))
                best = key;
        }
        return best;
    };

    juce::String out;
    // With the entry "The update was refused:" and the message "The update was refused: the server
    // answered 404.", position 0 yields that entry. "the", "server" and "answered" start words,
    // but no multi-word key matches there, so they and "404." are copied one character at a time.
    int at = 0;
    while (at < message.length())
    {
        const auto key = juce::CharacterFunctions::isLetter (message[at])
                             && (at == 0 || ! juce::CharacterFunctions::isLetterOrDigit (message[at - 1]))
                             ? entryAt (at, at == 0)
                             : juce::String();
        if (key.isNotEmpty())
        {
            const auto translation = mappings[key];
            out << translation;
            at += key.length();
            // A full-width mark carries its own space.
            const auto last = translation.getLastCharacter();
            // For a translation ending in a full-width colon (U+FF1A), the space that follows it
            // in the message is skipped.
            if (message[at] == ' ' && ((last >= 0x3000 && last <= 0x303f) || (last >= 0xff00 && last <= 0xffef)))
                ++at;
        }
        else
        {
            out << juce::String::charToString (message[at]);
            ++at;
        }
    }
    return out;
}

void reset()
{
    // JUCE drops the installed table; the remembered file is cleared with it so that currentFile
    // and isChinese agree.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    current() = juce::File();
}
} // namespace Language
