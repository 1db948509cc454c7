// Preset text and preset files: writing, strict reading, file names, safe replacing.
#include "presets/PresetFormat.h"
#include "app/ReadOnlyPresets.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace Presets;

namespace
{
// A record with every byte 0..127 and neighbours that differ, so a shifted or
// dropped value shows.
std::vector<uint8_t> sampleRecord (int size, int seed = 0)
{
    // Since 37 is odd, i*37 mod 128 runs through all 128 values before it repeats. Size 3 with
    // seed 0 gives 5, 42, 79, and seed 1 shifts each value by 11 to give 16, 53, 90.
    std::vector<uint8_t> r ((size_t) size);
    for (int i = 0; i < size; ++i)
        r[(size_t) i] = (uint8_t) ((i * 37 + seed * 11 + 5) % 128);
    return r;
}

// Copies the block byte for byte, so the NULs inside the file stay in the string.
std::string fileBytes (const juce::MemoryBlock& b) { return std::string (static_cast<const char*> (b.getData()), b.getSize()); }

ReadResult parse (const std::string& bytes, const char* model)
{
    // formatOf gives nullptr for an unknown model text, so callers must pass a name from the model
    // table.
    return parsePresetFile (bytes.data(), bytes.size(), *formatOf (model));
}

// The strings of a file written by hand: tag, values, each with a NUL.
std::string handFile (const std::string& tag, const std::vector<std::string>& values)
{
    // Adding the char '\0' to a std::string appends a real NUL. Adding the literal "\0" would
    // append nothing, because a literal ends at its first NUL.
    std::string s = tag + '\0';
    for (auto& v : values)
        s += v + '\0';
    return s;
}

std::vector<std::string> zeros (int n) { return std::vector<std::string> ((size_t) n, "0"); }
} // namespace

// Export then import gives back the same record, for every model the selector offers;
// the preset text form as well.
TEST (PresetFormat, WriteThenReadGivesBackTheSameRecordForEveryModel)
{
    for (auto& model : allModels())
    {
        SCOPED_TRACE (model.modelText);
        for (int seed : { 0, 1, 2 })
        {
            // Each seed gives a different record of exactly the model's size.
            const auto record = sampleRecord (model.recordSize, seed);

            const auto file = toPresetFile (model, record.data(), record.size());
            const auto fromFile = parsePresetFile (file.getData(), file.getSize(), model);
            ASSERT_TRUE (fromFile.ok()) << fromFile.error;
            EXPECT_EQ (fromFile.bytes, record);

            // The text form is written in the model's own value form. The sample values are all in
            // 0..127, so they survive both the signed and the clamped form.
            const auto text = toPresetText (record.data(), record.size(), model.form);
            const auto fromText = parsePresetText (text, model);
            ASSERT_TRUE (fromText.ok()) << fromText.error;
            EXPECT_EQ (fromText.bytes, record);
        }
    }
}

TEST (PresetFormat, ModelTableHoldsEveryExtensionTagAndSize)
{
    struct Row { const char* model; const char* extension; const char* tag; int size; ValueForm form; };
    const Row rows[] = {
        { "Plexa 49", ".plexa49", "Plexa 49", 60, ValueForm::signedByte },
        { "Plexa 25", ".plexa25", "Plexa 25", 145, ValueForm::signedByte },
        { "KS4", ".KS4", "KS4", 192, ValueForm::signedByte },
        { "KS6", ".KS6", "KS6", 192, ValueForm::signedByte },
        { "KS8", ".KS8", "KS8", 192, ValueForm::signedByte },
        { "KS8H", ".KS8H", "KS8H", 192, ValueForm::signedByte },
        { "MOTE", ".MOTE", "MOTE", 22, ValueForm::signedByte },
        { "MOTE ", ".MOTE", "MOTE", 22, ValueForm::signedByte },
        { "MOTE+", ".MOTE+", "MOTE+", 96, ValueForm::signedByte },
        { "Lumo Series", ".LumoSeries", "LumoSeries", 579, ValueForm::clamped },
        { "Orvex", ".ORVEX", "Orvex", 1080, ValueForm::clamped },
        { "Haldor", ".HALDOR", "Haldor", 121, ValueForm::clamped },
    };
    // The table has one entry for every row here, including both the "MOTE" and the "MOTE "
    // entries, which share extension, tag and size.
    ASSERT_EQ (allModels().size(), std::size (rows));
    for (auto& r : rows)
    {
        SCOPED_TRACE (r.model);
        auto* m = formatOf (r.model);
        ASSERT_NE (m, nullptr);
        EXPECT_STREQ (m->extension, r.extension);
        EXPECT_STREQ (m->tag, r.tag);
        EXPECT_EQ (m->recordSize, r.size);
        EXPECT_EQ (m->form, r.form);
    }
    // formatOf matches the model text exactly. The empty text, the tag "LumoSeries" of the model
    // "Lumo Series", and a lower-case spelling all give nullptr.
    EXPECT_EQ (formatOf (""), nullptr);
    EXPECT_EQ (formatOf ("LumoSeries"), nullptr);
    EXPECT_EQ (formatOf ("mote"), nullptr);
}

TEST (PresetFormat, FileLayoutIsTagThenOneNulTerminatedStringPerByte)
{
    std::vector<uint8_t> mote (22, 0);
    mote[0] = 1;
    mote[3] = 1;
    mote[21] = 127;
    const auto bytes = fileBytes (toPresetFile (*formatOf ("MOTE "), mote.data(), mote.size()));
    // The first 13 bytes are the 4-character tag and its NUL (5 bytes), then four one-digit values
    // with their NULs (8 bytes).
    EXPECT_EQ (bytes.substr (0, 13), std::string ("MOTE\0" "1\0" "0\0" "0\0" "1\0", 13));
    // 23 NULs: one after the tag and one after each of the 22 values, with no extra terminator at
    // the end.
    EXPECT_EQ (std::count (bytes.begin(), bytes.end(), '\0'), 23);
    // The file ends with the last value's own NUL.
    EXPECT_EQ (bytes.substr (bytes.size() - 4), std::string ("127\0", 4));

    // A byte of 200: "-56" in the signed form, "0" in the clamped form.
    std::vector<uint8_t> px49 (60, 0), haldor (121, 0);
    px49[5] = 200;
    haldor[5] = 200;
    const auto signedFile = fileBytes (toPresetFile (*formatOf ("Plexa 49"), px49.data(), px49.size()));
    const auto clampedFile = fileBytes (toPresetFile (*formatOf ("Haldor"), haldor.data(), haldor.size()));
    // In the signed form 200 is written as 200 - 256 = -56, found here right after the NUL of the
    // value before it.
    EXPECT_NE (signedFile.find (std::string ("\0" "-56\0", 5)), std::string::npos);
    EXPECT_EQ (signedFile.find ("200"), std::string::npos);
    EXPECT_EQ (clampedFile.find ("200"), std::string::npos);
    // All 121 values are written as a single "0", byte 200 included, and the tag has no '0' in it,
    // so the count is exactly 121.
    EXPECT_EQ (std::count (clampedFile.begin(), clampedFile.end(), '0'), 121);

    // Written back: both come in as 0 (a file stores a negative value as 0).
    auto back = parse (signedFile, "Plexa 49");
    ASSERT_TRUE (back.ok()) << back.error;
    // The -56 read back through the file becomes 0, so a signed byte of 200 does not survive a
    // file round trip.
    EXPECT_EQ (back.bytes[5], 0);
    back = parse (clampedFile, "Haldor");
    ASSERT_TRUE (back.ok()) << back.error;
    EXPECT_EQ (back.bytes[5], 0);
}

// Damaged, foreign and hand-made files: each is refused with a reason, and no bytes.
TEST (PresetFormat, ReadingRefusesEveryFileThatIsNotExactlyOneRecord)
{
    auto values = [] (int n) { return zeros (n); };
    auto withValue = [] (int n, int at, const std::string& v) { auto z = zeros (n); z[(size_t) at] = v; return z; };

    struct Case { const char* name; std::string bytes; const char* model; const char* errorHas; };
    // Value numbers in the errors count from 1, so index 4 is "value 5". The signed form accepts
    // -128..127 and the clamped form only 0..127. The tag must match exactly, case and blanks
    // included. A NUL after the last value's own NUL counts as one more, empty value.
    const Case cases[] = {
        { "empty file", "", "MOTE", "empty" },
        { "file of NULs", std::string (64, '\0'), "MOTE", "no MOTE preset file" },
        { "another size", handFile ("KS4", values (192)), "KS6", "no KS6 preset file" },
        { "another model", handFile ("MOTE", values (22)), "MOTE+", "no MOTE+ preset file" },
        { "tag in other case", handFile ("mote", values (22)), "MOTE", "no MOTE preset file" },
        { "Lumo tag with a blank", handFile ("Lumo Series", values (579)), "Lumo Series", "no LumoSeries preset file" },
        { "too few values", handFile ("MOTE", values (21)), "MOTE", "holds 21 values, the MOTE record has 22" },
        { "too many values", handFile ("MOTE", values (23)), "MOTE", "holds 23 values" },
        { "one NUL too many", handFile ("MOTE", values (22)) + std::string (1, '\0'), "MOTE", "holds 23 values" },
        { "a value of 200", handFile ("MOTE", withValue (22, 4, "200")), "MOTE", "value 5 (200) lies outside -128..127" },
        { "a value of 300", handFile ("Haldor", withValue (121, 0, "300")), "Haldor", "value 1 (300) lies outside 0..127" },
        { "negative in the clamped form", handFile ("Orvex", withValue (1080, 9, "-7")), "Orvex", "lies outside 0..127" },
        { "below -128", handFile ("Plexa 49", withValue (60, 0, "-129")), "Plexa 49", "lies outside" },
        { "letters after digits", handFile ("MOTE", withValue (22, 2, "12abc")), "MOTE", "value 3 is not a whole number" },
        { "an empty value", handFile ("MOTE", withValue (22, 21, "")), "MOTE", "value 22 is empty" },
        { "a huge number", handFile ("MOTE", withValue (22, 0, "99999999999")), "MOTE", "not a whole number" },
        { "only the tag", handFile ("MOTE", {}), "MOTE", "holds 0 values" },
        // A lead byte of a three-byte UTF-8 sequence with one byte after it, then the
        // string's end: the reader must not run on past the string.
        { "a cut UTF-8 sequence", handFile ("MOTE", withValue (22, 13, "\xe9" "6")), "MOTE", "value 14 is not a whole number" },
        { "a byte above 0x7F", handFile ("MOTE", withValue (22, 0, "\xff")), "MOTE", "value 1 is not a whole number" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Whatever the damage, a refused read returns no bytes at all, never a partial record.
        const auto r = parse (c.bytes, c.model);
        EXPECT_FALSE (r.ok());
        EXPECT_TRUE (r.bytes.empty());
        EXPECT_TRUE (r.error.contains (c.errorHas)) << r.error;
    }
}

TEST (PresetFormat, ReadingTakesLineBreaksForNulsAndTheSecondMoteEntryReadsMoteFiles)
{
    // Line breaks stand in for NULs. CRLF counts as one separator, not as a value followed by an
    // empty value. A trailing break after the last value adds no extra value, while the CR file
    // shows that the last value may also simply end with the file.
    std::string lf = "MOTE\n", crlf = "MOTE\r\n", cr = "MOTE\r";
    for (int i = 0; i < 22; ++i)
    {
        lf += std::to_string (i) + "\n";
        crlf += std::to_string (i) + "\r\n";
        cr += std::to_string (i) + (i == 21 ? "" : "\r");   // the last string ends with the file
    }
    for (auto* file : { &lf, &crlf, &cr })
    {
        // The second entry, "MOTE " with its trailing blank, reads the same files as the first.
        const auto r = parse (*file, "MOTE ");
        ASSERT_TRUE (r.ok()) << r.error;
        for (int i = 0; i < 22; ++i)
            EXPECT_EQ (r.bytes[(size_t) i], i);
    }
}

TEST (PresetFormat, PresetTextIsReadStrictly)
{
    const auto& mote = *formatOf ("MOTE");
    const std::string builtIn = "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0";
    auto r = parsePresetText (builtIn, mote);
    ASSERT_TRUE (r.ok()) << r.error;
    EXPECT_EQ (r.bytes[8], 9);
    // A single trailing blank, as the writers leave, is accepted.
    r = parsePresetText (builtIn + " ", mote);   // the writers' trailing blank
    ASSERT_TRUE (r.ok()) << r.error;

    // A negative number of the signed form is its two's-complement byte.
    r = parsePresetText ("-56 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 -128 ", mote);
    ASSERT_TRUE (r.ok()) << r.error;
    // Two's complement: -56 becomes 256 - 56 = 200, and -128 becomes 128.
    EXPECT_EQ (r.bytes[0], 200);
    EXPECT_EQ (r.bytes[21], 128);

    struct Case { const char* name; std::string text; const char* model; const char* errorHas; };
    // Values are split at each blank. A doubled blank, inside the text or at its end, adds an
    // empty value and gives 23; only one trailing blank is forgiven. The "300" case fails the
    // range even in the signed form, and "12abc" is refused as a whole rather than read as 12.
    const Case cases[] = {
        { "empty text", "", "MOTE", "holds 0 values" },
        { "one blank", " ", "MOTE", "holds 1 values" },
        { "too few", "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0", "MOTE", "holds 21 values" },
        { "too many", builtIn + " 7", "MOTE", "holds 23 values" },
        { "two blanks in a row", "1  0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0", "MOTE", "holds 23 values" },
        { "two trailing blanks", builtIn + "  ", "MOTE", "holds 23 values" },
        { "300", "300 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0", "MOTE", "value 1 (300) lies outside" },
        { "200", "1 0 0 1 0 200 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0", "MOTE", "value 6 (200) lies outside" },
        { "12abc", "1 0 0 12abc 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0", "MOTE", "value 4 is not a whole number" },
        { "abc", "abc 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0", "MOTE", "value 1 is not a whole number" },
        { "negative, clamped form", "-1" + juce::String::repeatedString (" 0", 120).toStdString(), "Haldor",
          "value 1 (-1) lies outside 0..127" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto res = parsePresetText (c.text, *formatOf (c.model));
        EXPECT_FALSE (res.ok());
        EXPECT_TRUE (res.bytes.empty());
        EXPECT_TRUE (res.error.contains (c.errorHas)) << res.error;
    }

    // 1080 Orvex numbers load with or without the writers' trailing blank; 1079 and 1081 do not.
    juce::String orvex;
    // Writes 1080 numbers, i % 100, separated by blanks with no blank after the last one.
    for (int i = 0; i < 1080; ++i)
        orvex << (i % 100) << (i + 1 < 1080 ? " " : "");
    EXPECT_TRUE (parsePresetText (orvex, *formatOf ("Orvex")).ok());
    EXPECT_TRUE (parsePresetText (orvex + " ", *formatOf ("Orvex")).ok());
    // Appending " 1" makes 1081 numbers, and cutting at the last blank leaves 1079.
    EXPECT_FALSE (parsePresetText (orvex + " 1", *formatOf ("Orvex")).ok());
    EXPECT_FALSE (parsePresetText (orvex.upToLastOccurrenceOf (" ", false, false), *formatOf ("Orvex")).ok());
}

// Every compiled-in factory preset is a preset text its model reads.
TEST (PresetFormat, EveryReadOnlyPresetReads)
{
    for (auto& model : allModels())
    {
        SCOPED_TRACE (model.modelText);
        const ReadOnlyPresets::Family family = [&]
        {
            // Maps the model's family to the one the preset tables use. Every family not listed,
            // Haldor's among them, falls to the default.
            switch (model.family)
            {
                case SysEx::Family::plexa49: return ReadOnlyPresets::Family::plexa49;
                case SysEx::Family::plexa25: return ReadOnlyPresets::Family::plexa25;
                case SysEx::Family::ksr:     return ReadOnlyPresets::Family::ksr;
                case SysEx::Family::mote:    return ReadOnlyPresets::Family::mote;
                case SysEx::Family::moteTwo: return ReadOnlyPresets::Family::moteTwo;
                case SysEx::Family::lumo:    return ReadOnlyPresets::Family::lumoSeries;
                case SysEx::Family::orvex:   return ReadOnlyPresets::Family::orvex;
                default:                     return ReadOnlyPresets::Family::haldor;
            }
        }();
        const auto table = ReadOnlyPresets::table (family);
        // The table alternates name and preset text, so row r has its name at 2r and its text at
        // 2r + 1.
        for (int r = 0; r < table.size() / 2; ++r)
        {
            const auto res = parsePresetText (table[2 * r + 1], model);
            EXPECT_TRUE (res.ok()) << table[2 * r] << ": " << res.error;
        }
    }
}

TEST (PresetFormat, ExportTargetTakesTheModelsExtension)
{
    // The folder is never created. exportTarget only computes a file path.
    const juce::File folder ("/tmp/presets");
    struct Case { const char* chosen; const char* model; const char* target; };
    // The chosen name's last extension is replaced and earlier dots are kept. An extension that
    // already matches is not doubled.
    const Case cases[] = {
        { "MyFile", "Plexa 49", "MyFile.plexa49" },
        { "song.txt", "Haldor", "song.HALDOR" },
        { "a.b.c", "MOTE+", "a.b.MOTE+" },
        { "x.MOTE", "MOTE ", "x.MOTE" },
        { "Live", "Lumo Series", "Live.LumoSeries" },
    };
    for (auto& c : cases)
        EXPECT_EQ (exportTarget (folder.getChildFile (c.chosen), *formatOf (c.model)), folder.getChildFile (c.target))
            << c.chosen;
    // An empty file stays empty instead of turning into a bare extension.
    EXPECT_EQ (exportTarget (juce::File(), *formatOf ("MOTE")), juce::File());
}

TEST (PresetFormat, ReplacingAFileGoesThroughATemporaryFile)
{
    testing_support::TempFolder temp;
    const auto target = temp.get().getChildFile ("old.MOTE");
    // The old content, 500 characters, is longer than the new one, so leftovers past the new end
    // would show.
    ASSERT_TRUE (target.replaceWithText (juce::String::repeatedString ("x", 500)));

    juce::MemoryBlock content ("new", 3);
    ASSERT_TRUE (writeFileReplacing (target, content).wasOk());
    EXPECT_EQ (target.loadFileAsString(), "new");   // nothing of the longer old file behind the end
    // The count is 1 both with and without hidden files, so the temporary file is gone, hidden or
    // not.
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);   // no temporary file left

    // A target that is a folder, or lies in a folder that is not there: an error,
    // and nothing is changed.
    const auto folderTarget = temp.get().getChildFile ("dir.MOTE");
    ASSERT_TRUE (folderTarget.createDirectory());
    // A folder at the target path is an error, and the folder is left as it was.
    EXPECT_TRUE (writeFileReplacing (folderTarget, content).failed());
    EXPECT_TRUE (folderTarget.isDirectory());
    // A missing parent folder is an error and is not created on the way.
    EXPECT_TRUE (writeFileReplacing (temp.get().getChildFile ("missing/x.MOTE"), content).failed());
    EXPECT_FALSE (temp.get().getChildFile ("missing").exists());
    // The failed writes left the earlier target untouched.
    EXPECT_EQ (target.loadFileAsString(), "new");
}

TEST (PresetFormat, ReadingFromDiskRefusesMissingAndOversizedFiles)
{
    testing_support::TempFolder temp;
    const auto& mote = *formatOf ("MOTE");
    EXPECT_TRUE (readPresetFile (temp.get().getChildFile ("none.MOTE"), mote).error.contains ("cannot be found"));
    const auto big = temp.get().getChildFile ("big.MOTE");
    // 40000 lines of "0\n" after the tag. The error speaks of the size rather than of the count of
    // values.
    big.replaceWithText ("MOTE\n" + juce::String::repeatedString ("0\n", 40000));
    EXPECT_TRUE (readPresetFile (big, mote).error.contains ("too large"));
    const auto good = temp.get().getChildFile ("good.MOTE");
    const auto record = sampleRecord (22);
    // A well-formed file written to disk reads back as the same record.
    const auto bytes = toPresetFile (mote, record.data(), record.size());
    good.replaceWithData (bytes.getData(), bytes.getSize());
    const auto r = readPresetFile (good, mote);
    ASSERT_TRUE (r.ok()) << r.error;
    EXPECT_EQ (r.bytes, record);
}
