#pragma once

#include <juce_core/juce_core.h>
#include <cstdint>
#include <vector>

#include "device/SysExMessages.h"

// The two outside forms of a settings record, apart from any window:
//
//  - preset text: one decimal number per record byte, in record order, separated by
//    single blanks (the read-only presets and the cloud presets carry it);
//  - preset file: a sequence of strings, each followed by a NUL: the model's tag, then
//    one decimal string per record byte. One extension per model.
//
// Both are outside input. A reader takes exactly the record's count of values, each in
// the range its writer produces, or gives a clear error and no bytes at all, so that a
// damaged text or file never changes a record halfway.
//
// The table in PresetFormat.cpp holds one row per text of the model selector. The rows
// are facts of the formats and already hold every model; a page that gets its
// settingsRecord needs nothing here. What a page adds is its row in the export-import
// road test (tests/presets/PresetRoadTest.cpp, roadCases); MainComponent finds the
// page's record by itself (MainComponent_Presets.cpp, presetRecord()).
namespace Presets
{
// How a record byte is written.
enum class ValueForm
{
    signedByte,   // two's complement: 0..127 as written, 128..255 as -128..-1
    clamped       // 0..127 as written, 128..255 as "0"
};

struct ModelFormat
{
    const char* modelText;   // the model selector's text
    SysEx::Family family;
    int recordSize;          // N: bytes of the family's settings record
    ValueForm form;
    const char* extension;   // with its dot: ".MOTE"
    const char* tag;         // the file's first string
};

// Every row, in the order the commands test the model selector's text.
const std::vector<ModelFormat>& allModels();

// The row of a model selector text; null for no model ("MOTE " with its trailing
// blank has its own row, written and read as "MOTE").
const ModelFormat* formatOf (const juce::String& modelText);

// The outcome of reading a text or a file: the record's bytes, or why not.
struct ReadResult
{
    std::vector<uint8_t> bytes;   // exactly recordSize bytes when ok
    juce::String error;           // empty when ok

    bool ok() const noexcept { return error.isEmpty(); }
};

// ---- Preset text --------------------------------------------------------------------

// Every byte as a decimal number followed by one blank (the text ends with a blank).
juce::String toPresetText (const uint8_t* bytes, size_t count, ValueForm form);

// A preset text of exactly recordSize numbers separated by single blanks; one blank
// after the last number is allowed (the program's own writers put it there). A
// negative number of the signed form stands for its two's-complement byte.
ReadResult parsePresetText (const juce::String& text, const ModelFormat& model);

// ---- Preset file --------------------------------------------------------------------

// Files larger than this are no preset file (the largest one, Orvex, has 4326 bytes).
inline constexpr juce::int64 maxPresetFileBytes = 65536;

// The file's bytes: tag, NUL, then each byte's value string and a NUL.
juce::MemoryBlock toPresetFile (const ModelFormat& model, const uint8_t* bytes, size_t count);

// Reads file bytes. Strings end at a NUL, a line feed, a carriage return or a carriage
// return followed by a line feed, or at the end of the file. The first string must be
// the model's tag; then exactly recordSize value strings, and nothing after them. A
// negative value of the signed form stores 0 (as files always did).
ReadResult parsePresetFile (const void* data, size_t size, const ModelFormat& model);

// Reads a file from disk by parsePresetFile's rules (missing, unreadable, too large:
// an error).
ReadResult readPresetFile (const juce::File& file, const ModelFormat& model);

// The file an export writes for a chosen file: the chosen name without its last
// extension, with the model's extension, in the same folder (song.txt becomes
// song.HALDOR). An empty chosen file gives an empty target.
juce::File exportTarget (const juce::File& chosen, const ModelFormat& model);

// Writes the bytes through a temporary file beside the target, then renames it over
// the target: a failure at any point leaves an existing file as it was.
juce::Result writeFileReplacing (const juce::File& target, const juce::MemoryBlock& content);
} // namespace Presets
