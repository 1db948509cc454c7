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

// A message in the current language. A message that the table holds whole gets its
// entry; one that a fixed sentence starts and data continues ("The update was refused:
// the server answered 404.") gets each sentence of the table that it holds translated and
// the numbers, names and marks between them as they are.
juce::String translateMessage (const juce::String& message);

// Back to the built-in English texts (tests).
void reset();
} // namespace Language
