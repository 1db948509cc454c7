/*
 * Converts a model's settings record between bytes and its two outside forms, the preset text and
 * the preset file, guided by one row per model text. Both readers split their input into value
 * strings and hand them to readValues. readValues checks the count first, then checks each value
 * through parseValue, and returns every byte or none. Exports go through toPresetFile, then
 * exportTarget for the name, then writeFileReplacing for the disk. readPresetFile checks the
 * file's size before it loads anything.
 */
#include "PresetFormat.h"

#include "platform/WebClient.h"

namespace Presets
{
namespace
{
using SysEx::Family;

// How a page adds its model: nothing here (every model's row is below); see PresetFormat.h.
const std::vector<ModelFormat> models = {
    { "Plexa 49",    Family::plexa49, 60,   ValueForm::signedByte, ".plexa49",    "Plexa 49" },
    { "Plexa 25",    Family::plexa25, 145,  ValueForm::signedByte, ".plexa25",    "Plexa 25" },
    { "KS4",         Family::ksr,     192,  ValueForm::signedByte, ".KS4",        "KS4" },
    { "KS6",         Family::ksr,     192,  ValueForm::signedByte, ".KS6",        "KS6" },
    { "KS8",         Family::ksr,     192,  ValueForm::signedByte, ".KS8",        "KS8" },
    { "KS8H",        Family::ksr,     192,  ValueForm::signedByte, ".KS8H",       "KS8H" },
    { "MOTE",        Family::mote,    22,   ValueForm::signedByte, ".MOTE",       "MOTE" },
    // The second MOTE entry of the selector writes and reads the same files as "MOTE".
    { "MOTE ",       Family::mote,    22,   ValueForm::signedByte, ".MOTE",       "MOTE" },
    { "MOTE+",       Family::moteTwo, 96,   ValueForm::signedByte, ".MOTE+",      "MOTE+" },
    { "Lumo Series", Family::lumo,    579,  ValueForm::clamped,    ".LumoSeries", "LumoSeries" },
    { "Orvex",       Family::orvex,   1080, ValueForm::clamped,    ".ORVEX",      "Orvex" },
    { "Haldor",      Family::haldor,  121,  ValueForm::clamped,    ".HALDOR",     "Haldor" },
};

int lowestValue (ValueForm form) { return form == ValueForm::signedByte ? -128 : 0; }

// Signed: byte 200 casts to int8_t -56 and is written "-56". Clamped: 200 is written "0" and 100
// is written "100".
juce::String valueText (uint8_t byte, ValueForm form)
{
    if (form == ValueForm::signedByte)
        return juce::String ((int) (int8_t) byte);
    return juce::String (byte < 128 ? (int) byte : 0);
}

// One value string: an optional minus sign and one to three digits, within the form's
// range. Anything else is refused with the reason.
bool parseValue (const juce::String& s, ValueForm form, int& value, juce::String& why)
{
    // A lone "-" leaves no digits and is refused; so are "--5" and "+5". "007" passes as 7. With
    // at most three digits, "-128" fits, and "999" is caught by the range test instead.
    auto digits = s.startsWithChar ('-') ? s.substring (1) : s;
    if (digits.isEmpty() || digits.length() > 3 || ! digits.containsOnly ("0123456789"))
    {
        why = s.isEmpty() ? juce::String ("is empty") : "is not a whole number: \"" + s.substring (0, 20) + "\"";
        return false;
    }
    value = digits.getIntValue() * (s.startsWithChar ('-') ? -1 : 1);
    // For example, -129 is refused in the signed form, and -1 is refused in the clamped form,
    // whose lowest value is 0.
    if (value < lowestValue (form) || value > 127)
    {
        why = "(" + s + ") lies outside " + juce::String (lowestValue (form)) + "..127";
        return false;
    }
    return true;
}

juce::String countError (int found, const ModelFormat& model)
{
    return "holds " + juce::String (found) + " values, the " + juce::String (model.tag).trim() + " record has "
           + juce::String (model.recordSize);
}

// Reads the values into a result; negativeAsZero: files store a negative value as 0.
ReadResult readValues (const juce::StringArray& values, const ModelFormat& model, bool negativeAsZero)
{
    ReadResult r;
    // A wrong count is reported before any value is examined.
    if (values.size() != model.recordSize)
    {
        r.error = countError (values.size(), model);
        return r;
    }
    r.bytes.reserve ((size_t) model.recordSize);
    for (int i = 0; i < values.size(); ++i)
    {
        int v = 0;
        juce::String why;
        if (! parseValue (values[i], model.form, v, why))
        {
            // Clearing the bytes, with the error set, keeps a failed result from holding part of a
            // record.
            r.bytes.clear();
            r.error = "value " + juce::String (i + 1) + " " + why;
            return r;
        }
        // v & 0xFF turns -56 back into 200, so signed text round-trips. A file's -56 is stored as
        // 0.
        r.bytes.push_back ((uint8_t) (v < 0 && negativeAsZero ? 0 : (v & 0xFF)));
    }
    return r;
}
} // namespace

const std::vector<ModelFormat>& allModels() { return models; }

// Exact, case-sensitive match that returns the first matching row.
const ModelFormat* formatOf (const juce::String& modelText)
{
    for (auto& m : models)
        if (modelText == m.modelText)
            return &m;
    return nullptr;
}

juce::String toPresetText (const uint8_t* bytes, size_t count, ValueForm form)
{
    juce::String text;
    // Only a capacity guess; "-128 " needs five bytes, and the string grows as needed.
    text.preallocateBytes (count * 4);
    for (size_t i = 0; i < count; ++i)
        text << valueText (bytes[i], form) << ' ';
    return text;
}

ReadResult parsePresetText (const juce::String& text, const ModelFormat& model)
{
    juce::StringArray values;
    // Each blank separates tokens, so a doubled blank makes an empty token that parseValue refuses
    // as "is empty".
    values.addTokens (text, " ", {});
    // One blank after the last number is how the program's writers end a text.
    if (values.size() > 1 && values[values.size() - 1].isEmpty())
        values.remove (values.size() - 1);
    // An empty text is treated as zero values whatever the tokenizer gave, so it fails with a
    // count error.
    if (text.isEmpty())
        values.clear();
    // Text keeps negatives as their two's-complement bytes, unlike files.
    return readValues (values, model, false);
}

juce::MemoryBlock toPresetFile (const ModelFormat& model, const uint8_t* bytes, size_t count)
{
    juce::MemoryOutputStream out;
    // Every string, the tag included, is written as its UTF-8 bytes followed by one NUL.
    auto writeString = [&out] (const juce::String& s)
    {
        out.write (s.toRawUTF8(), s.getNumBytesAsUTF8());
        out.writeByte (0);
    };
    writeString (model.tag);
    for (size_t i = 0; i < count; ++i)
        writeString (valueText (bytes[i], model.form));
    return out.getMemoryBlock();
}

ReadResult parsePresetFile (const void* data, size_t size, const ModelFormat& model)
{
    ReadResult r;
    if (size == 0)
    {
        r.error = "the file is empty";
        return r;
    }

    // Split into strings; a terminator at the very end closes the last string.
    juce::StringArray strings;
    const auto* p = static_cast<const char*> (data);
    size_t start = 0;
    // Running i up to size closes a last string that has no terminator.
    for (size_t i = 0; i <= size; ++i)
    {
        const bool end = i == size;
        if (! end && p[i] != '\0' && p[i] != '\n' && p[i] != '\r')
            continue;
        // At the end, only a non-empty remainder is added, so a trailing NUL adds no empty string.
        // Two terminators in a row still give an empty string, which is refused as a value.
        if (! end || i > start)
            strings.add (textFromBytes (p + start, i - start)); // strict UTF-8, else Latin-1: never read past the string
        // CR LF counts as one terminator; LF CR counts as two.
        if (! end && p[i] == '\r' && i + 1 < size && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }

    if (strings.isEmpty() || strings[0] != juce::String (model.tag))
    {
        r.error = "this is no " + juce::String (model.tag) + " preset file";
        return r;
    }
    // Any strings beyond recordSize fail the count check.
    strings.remove (0);
    return readValues (strings, model, true);
}

ReadResult readPresetFile (const juce::File& file, const ModelFormat& model)
{
    ReadResult r;
    if (! file.existsAsFile())
    {
        r.error = "the file cannot be found";
        return r;
    }
    // The size is checked before loading, so an oversized file is never read into memory.
    if (file.getSize() > maxPresetFileBytes)
    {
        r.error = "the file is too large for a preset file";
        return r;
    }
    juce::MemoryBlock content;
    if (! file.loadFileAsData (content))
    {
        r.error = "the file cannot be read";
        return r;
    }
    return parsePresetFile (content.getData(), content.getSize(), model);
}

juce::File exportTarget (const juce::File& chosen, const ModelFormat& model)
{
    if (chosen == juce::File())
        return {};
    auto name = chosen.getFileName();
    // Only the last extension goes: "a.b.txt" becomes "a.b" plus the model's extension, and ".cfg"
    // becomes just the extension.
    if (name.containsChar ('.'))
        name = name.upToLastOccurrenceOf (".", false, false);
    return chosen.getParentDirectory().getChildFile (name + model.extension);
}

juce::Result writeFileReplacing (const juce::File& target, const juce::MemoryBlock& content)
{
    if (target == juce::File() || target.isDirectory())
        return juce::Result::fail ("cannot write " + target.getFullPathName());

    // The temporary file sits in the target's folder. An early return lets its destructor delete
    // it.
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        // Scoped so the stream is closed before the temporary file replaces the target.
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return juce::Result::fail ("cannot write in " + target.getParentDirectory().getFullPathName());
        if (! out.write (content.getData(), content.getSize()))
            return juce::Result::fail ("cannot write " + temp.getFile().getFullPathName());
        // A write error that only surfaces on flush is caught by the status check after it.
        out.flush();
        if (out.getStatus().failed())
            return out.getStatus();
    }
    if (! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot replace " + target.getFullPathName());
    return juce::Result::ok();
}
} // namespace Presets
