#pragma once

#include <juce_core/juce_core.h>

// The program's one language choice. At start-up the country code decides; the
// side panel switches it later. Pages and dialogs read it and never install a
// translation table of their own.
namespace Language
{
inline constexpr const char* chineseFileName = "translate.tnms";
inline constexpr const char* englishFileName = "translate_ES.tnms";

inline constexpr size_t maxTableBytes = 1024 * 1024;

// Why the bytes are not a translation table; empty when they are one. A table is
// UTF-8 text of at most maxTableBytes with no zero byte; every line has its quotes
// in pairs, and a line that starts with a quote is "text" = "translation".
juce::String checkTable (const void* data, size_t size);

// Installs the table in the file as JUCE's current translation and remembers the
// file. A missing, unreadable, empty or damaged file (checkTable, said on stderr)
// changes nothing and returns false.
bool load (const juce::File& translationFile);

// The file of the table in use; empty while the built-in English texts are used.
juce::File currentFile();

// True when the table in use is the Chinese one (its file is "translate.tnms").
bool isChinese();

// True when a table file is the Chinese one: its name is exactly "translate.tnms",
// in any folder.
bool isChineseFile (const juce::File& translationFile);

// Back to the built-in English texts (tests).
void reset();
} // namespace Language
