/*
 * Holds the Orvex page's fixed knowledge of the settings bytes and how they are shown. It places
 * each scene field within the record and encodes tempo, gate and aftertouch rows to bytes and
 * back. It switches between read-only and editable scenes, keeping a backup, and turns row values
 * into texts. It also maps component names to section pictures, tabs, highlights and wheel
 * scrolling. fieldSceneByte gives a field's offset within a scene and sceneByte places that offset
 * in a scene's block; fieldByte combines the two. selectSceneInRecord stores the scene id, then
 * either backs up the record and writes fixed assignments or restores the listed bytes. The tables
 * are function-local statics built on first use.
 */
#include "ORVX_ValueRules.h"

#include "device/SysExMessages.h"

#include <regex>

namespace OrvexRules
{
// Record layout ---------------------------------------------------------------------------

std::optional<size_t> sceneByte (int sceneId, int b)
{
    // Only editable scene ids have a block. Byte b of the first editable scene is firstSceneByte +
    // b, and each later scene starts sceneSize bytes further on.
    if (! isEditableScene (sceneId) || b < 0 || b >= sceneSize)
        return std::nullopt;
    return (size_t) (firstSceneByte + sceneSize * (sceneId - firstEditableScene) + b);
}

std::optional<int> fieldSceneByte (Field field, int item)
{
    // Items are numbered from 1; item 0, or an item past the field's count, gives nothing.
    auto within = [item] (int last) { return item >= 1 && item <= last; };
    const int e = item;
    switch (field)
    {
        // Each transport entry takes three bytes starting at scene byte 1: entry 1 uses bytes 1, 2
        // and 3, and entry 6 uses bytes 16, 17 and 18.
        case Field::transportType:    if (within (6)) return 3 * e - 2; break;
        case Field::transportCc:      if (within (6)) return 3 * e - 1; break;
        case Field::transportChannel: if (within (6)) return 3 * e; break;
        // Each knob takes two bytes: knob 1 has CC at 20 and channel at 21, and knob 8 uses 34 and
        // 35. The faders follow the same pattern from byte 37.
        case Field::knobCc:           if (within (8)) return 2 * e + 18; break;
        case Field::knobChannel:      if (within (8)) return 2 * e + 19; break;
        case Field::faderCc:          if (within (8)) return 2 * e + 35; break;
        case Field::faderChannel:     if (within (8)) return 2 * e + 36; break;
        // Each button takes five of six bytes: button 1 uses 55 to 59, and button 8 uses 97 to
        // 101.
        case Field::buttonCc:         if (within (8)) return 6 * e + 49; break;
        case Field::buttonChannel:    if (within (8)) return 6 * e + 50; break;
        case Field::buttonType:       if (within (8)) return 6 * e + 51; break;
        case Field::buttonSoundLow:   if (within (8)) return 6 * e + 52; break;
        case Field::buttonSoundHigh:  if (within (8)) return 6 * e + 53; break;
        // Each pad has a six-byte block with its second byte skipped: pad 1 has its note at 105,
        // third at 107 and CC bytes at 108 to 110. Pad 16 ends at 200.
        case Field::padNote:          if (within (16)) return 6 * e + 99; break;
        case Field::padThird:         if (within (16)) return 6 * e + 101; break;
        case Field::padCc:            if (within (16)) return 6 * e + 102; break;
        case Field::padCcChannel:     if (within (16)) return 6 * e + 103; break;
        case Field::padType:          if (within (16)) return 6 * e + 104; break;
        // The pad note channel is one shared byte, 106, for any pad 1 to 16; it is the byte
        // skipped in pad 1's block.
        case Field::padNoteChannel:   if (within (16)) return 106; break;
        // The aftertouch bytes ignore the item, so any item number gives 201 or 202.
        case Field::aftertouchOn:     return 201;
        case Field::aftertouchController: return 202;
    }
    return std::nullopt;
}

std::optional<size_t> fieldByte (int sceneId, Field field, int item)
{
    // Gives nothing when the field has no byte for this item or the scene is not editable.
    if (auto b = fieldSceneByte (field, item))
        return sceneByte (sceneId, *b);
    return std::nullopt;
}

int transportEntryForPosition (int position) noexcept
{
    // Swaps positions 1 and 3 and returns every other value unchanged, so applying it twice gives
    // the original value back.
    return position == 1 ? 3 : position == 3 ? 1 : position;
}

// Encodings ---------------------------------------------------------------------------------

TwoBytes splitValue (int value)
{
    // Negative values become 0. The value is split into a low and a high 7-bit part; for example,
    // 300 gives low 44 and high 2.
    value = juce::jmax (0, value);
    return { (uint8_t) (value % 128), (uint8_t) (value / 128) };
}

// Tempo rows are stored with an offset of 30, so row 90 is stored as 120 (low 120, high 0).
TwoBytes tempoBytes (int rowValue) { return splitValue (rowValue + 30); }

// Reverses tempoBytes by joining the two bytes and removing the same offset of 30.
int tempoRowValue (uint8_t low, uint8_t high) noexcept { return joinValue (low, high) - 30; }

// Row 0 is stored as 5 and row 19 as 100. gateRowValue drops any remainder, so byte 52 reads back
// as row 9.
int gateByte (int rowValue) noexcept { return (rowValue + 1) * 5; }

int gateRowValue (uint8_t byte) noexcept { return (int) byte / 5 - 1; }

TwoBytes aftertouchBytes (int rowValue)
{
    // Row 0 switches aftertouch off, with both bytes 0. Row n above 0 switches it on with
    // controller n - 1, so row 1 gives controller 0 and row 128 gives controller 127.
    if (rowValue <= 0)
        return { 0, 0 };
    return { 1, (uint8_t) ((rowValue - 1) % 128) };
}

int aftertouchRowValue (uint8_t on, uint8_t controller) noexcept
{
    // Either byte being non-zero counts as on, so on 0 with controller 5 still reads as row 6.
    return (on != 0 || controller != 0) ? (int) controller + 1 : 0;
}

// Read-only scenes and the backup -----------------------------------------------------------

const std::array<uint16_t, 37>& restoreList() { return SysEx::orvexRestoreList(); }

// Overwrites CC bytes in the first editable scene's block, using the same scene byte numbers as
// fieldSceneByte. Kind 1 takes the performance set and any other kind takes the DAW set.
void writeReadOnlyAssignments (ORVX_SettingsRecord& record, int kind)
{
    const bool performance = kind == 1;
    auto put = [&record] (int sceneByteNumber, int value)
    {
        // A negative entry leaves its byte unchanged, so knob 2 keeps its stored CC in the
        // performance set.
        if (value >= 0)
            record.bytes[(size_t) (firstSceneByte + sceneByteNumber)] = (uint8_t) value;
    };

    const int transportPerformance[] = { 116, 115, 114, 117, 118, 119 };
    const int transportDaw[] = { 114, 115, 116, 117, 118, 119 };
    const int knobPerformance[] = { 5, -1, 71, 74, 93, 91, 10, 7 };
    const int knobDaw[] = { 106, 107, 108, 109, 110, 111, 112, 113 };
    const int faderPerformance[] = { 2, 76, 77, 94, 92, 95, 73, 72 };
    const int faderDaw[] = { 87, 88, 89, 90, 102, 103, 104, 105 };
    const int buttonPerformance[] = { 65, 66, 67, 68, 80, 81, 82, 83 };
    const int buttonDaw[] = { 24, 25, 26, 27, 28, 29, 30, 31 };

    // Only the CC byte of each transport entry, knob, fader and button is written; types and
    // channels keep their stored values.
    for (int e = 1; e <= 6; ++e)
        put (3 * e - 1, (performance ? transportPerformance : transportDaw)[e - 1]);
    for (int i = 1; i <= 8; ++i)
    {
        put (2 * i + 18, (performance ? knobPerformance : knobDaw)[i - 1]);
        put (2 * i + 35, (performance ? faderPerformance : faderDaw)[i - 1]);
        put (6 * i + 49, (performance ? buttonPerformance : buttonDaw)[i - 1]);
    }
    // Scene bytes 201 and 202 are the aftertouch on and controller bytes. Performance sets both to
    // 1 and DAW clears both. Scene byte 1, transport 1's type, is set to 0 in both sets.
    put (201, performance ? 1 : 0);
    put (202, performance ? 1 : 0);
    put (1, 0);
}

void selectSceneInRecord (ORVX_SettingsRecord& record, int id)
{
    // The id is limited to 0..255 because it is stored in a single byte.
    record.bytes[sceneIdByte] = (uint8_t) juce::jlimit (0, 255, id);
    if (isReadOnlyScene (id))
    {
        // The backup is taken only once. Moving from one read-only scene to another keeps the
        // first copy, which still holds the user's bytes rather than the other read-only scene's
        // assignments.
        if (record.backupValid == 0)
        {
            record.backup = record.bytes;
            record.backupValid = 1;
        }
        // Id 1 gets the performance set, and every other read-only id gets the DAW set.
        writeReadOnlyAssignments (record, id == 1 ? 1 : 2);
        return;
    }

    // On return to an editable scene, only the listed bytes are copied back. The backup is then
    // marked unused, so the next read-only scene takes a fresh copy.
    if (record.backupValid == 1)
    {
        for (auto i : restoreList())
            record.bytes[i] = record.backup[i];
        record.backupValid = 0;
    }
    // Each call for an editable scene swaps positions 1 and 3 in that scene's transport selection
    // byte.
    if (auto b = sceneByte (id, transportSelectionByte))
        record.bytes[*b] = (uint8_t) transportEntryForPosition (record.bytes[*b]);
}

void restoreUserScene (ORVX_SettingsRecord& record)
{
    // Copies the listed bytes back only while a read-only id is stored; the scene id byte and the
    // backup flag stay as they are.
    if (isReadOnlyScene (record.bytes[sceneIdByte]))
        for (auto i : restoreList())
            record.bytes[i] = record.backup[i];
}

// Name tables -------------------------------------------------------------------------------

const std::array<const char*, 21>& scaleNames()
{
    // Indexed by the scale row's value 0..20, matching the 0..20 range of Orvx_Keyboard_font2.
    static const std::array<const char*, 21> names { "OFF",         "China1",         "China2",   "Japan1",
                                                     "Japan2",      "Blues1",         "Blues2",   "Bebop",
                                                     "Whole Tone",  "Middle East",    "Dorian",   "Lydian",
                                                     "HarMonic Minor", "Minor",       "Phrygian", "Hungarian Minor",
                                                     "Egypt",       "Vapour",         "Diminished Seventh",
                                                     "Island",      "Western US" };
    return names;
}

const std::array<const char*, 212>& soundNames()
{
    // One name for each value 0..211 of the button row in sound mode.
    static const std::array<const char*, 212> names {
        "Grand Piano", "Grand Piano 2", "Grand Piano 3", "Grand Piano 4", "Dyno E.Piano", "Dyno E.Piano 4",
        "Elec.Grand 80", "A200 E.Piano", "A200 E.Piano 2", "FM E.Piano DX",
        "FM E.Piano SA", "FM EP Soft", "FM EP Hard", "E.Piano", "E.Piano 2", "E.Piano 3", "E.Piano 4", "E.Piano 5",
        "60's E.Piano", "Detuned EP",
        "Detuned EP 2", "Detuned EP 3", "Harpsichord", "Harpsichord 2", "Clavinet", "Celesta", "Glockenspiel",
        "Music Box", "Music Box 2", "Vibraphone",
        "Vibraphone 2", "Marimba", "Marimba 2", "Xylophone", "Tubular Bell", "Tinkle Bell", "Hammond Organ",
        "Hammond Organ 2", "Percussive Organ", "Rock Organ",
        "Church Organ", "Church Organ 2", "Organ 109", "60's Organ", "Even Bar", "Organ Bass", "Organ",
        "Detuned Organ", "Rotary Organ", "Rotary Organ 2",
        "Reed Organ", "French Accordion", "Harmonica", "Bandoneon", "Nylon Guitar", "Nylon Guitar 2", "Ukulele",
        "Steel Guitar", "Steel Guitar 2", "12 String Guitar",
        "12 String Guitar 2", "Santur", "Santur 2", "Mandolin", "Jazz Guitar", "Hawaiian Guitar", "Clean Guitar",
        "Clean Guitar 2", "Chorus Guitar", "Chorus Guitar 2",
        "Muted E.Guitar", "Funk Guitar", "Overdrive Guitar", "Overdrive Guitar 2", "Distortion Guitar",
        "Guitar Harmonics", "Guitar Feedback", "E-Bass", "E-Bass 2", "Acoustic Bass",
        "Fingered Bass", "Fingered Bass 2", "Picked Bass", "Picked Bass 2", "Picked Bass 3", "Fretless Bass",
        "Slap Bass", "Slap Bass 2", "Slap Bass 3", "Atmosphere",
        "TB303 Bass", "Tekno Bass", "Tekno Bass 2", "Seq 303 Overdrive", "Seq 303", "Reso SH Bass",
        "Modular Bass 2", "Seq Bass", "Analog Bass", "Rubber Bass",
        "SH101 Bass", "SH101 Bass 2", "Synth Bass", "Synth Bass 2", "Synth Bass 3", "Synth Bass 4", "Synth Bass 5",
        "Synth Bass 6", "Synth Bass 7", "Smooth Bass",
        "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzico Strings", "Harp", "Classic String+Pad",
        "String Ensemble", "Classic Poly Synth",
        "Orchestra", "Slow String Ensemble", "OB String", "Synth Strings", "Synth Strings 2", "Synth Strings 3",
        "Choir Aahs", "Rotary String", "Voice Oohs", "Synth Voice",
        "Trumpet", "Trumpet", "Flugel Horn ", "Bright Trumpet", "Muted Trumpet", "Muted Trumpet 2", "Trombone",
        "Tuba", "French Horns", "Brass Section",
        "Brass Section 2", "M12 Brass", "Synth Brass", "Synth Brass 2", "Synth Brass 3", "Synth Brass 4",
        "Soprano Sax", "Soprano Sax 2", "Alto Sax", "Alto Sax 2",
        "Tenor Sax", "Breathy Tenor", "Baritone Sax", "Baritone Sax 2", "English Horn", "English Horn 2",
        "Bassoon", "Clarinet", "Bass Clarinet", "Oboe",
        "Piccolo", "Flute", "Recorder", "Pan Flute", "Bottle Blow", "Whistle", "Ocarina", "OB Lead", "Saw Lead ",
        "Square Lead",
        "Chiffer Lead", "Square Wave", "Sine Wave", "Saw Wave", "Solo Syn.Vox", "5th Saw Wave", "Bass & Lead",
        "Soft Pad", "OBX Softpad", "Hook",
        "K500 Bell", "Fantasia Pad", "Syn.Calliope", "Bow.Glass Pad", "Soundtrack", "Warm Pad", "Polysyn.Pad",
        "Space Vox Pad", "Halo Pad", "Sweep Pad",
        "Brightness", "Goblin", "Echo Drops", "Echo Pan", "Star Theme", "Sitar", "Banjo", "Shamisen", "Koto",
        "Taisho Koto",
        "Kalimba", "Bagpipe", "Qudi", "Bangdi", "Bawu", "Hulusi", "DongXiao", "Erhu", "Matouqin", "Guzheng",
        "Suona", "Xun"
    };
    return names;
}

const std::array<const char*, 8>& arpRateNames()
{
    static const std::array<const char*, 8> names { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" };
    return names;
}

const std::array<const char*, 7>& arpOrderNames()
{
    static const std::array<const char*, 7> names { "Up", "Down", "Excl", "Incl", "Played", "Random", "Mutate" };
    return names;
}

namespace
{
template <size_t N>
juce::String entry (const std::array<const char*, N>& table, int index)
{
    // An index outside the table gives an empty string instead of reading past the array.
    return index >= 0 && index < (int) N ? juce::String (table[(size_t) index]) : juce::String();
}
} // namespace

juce::String scaleName (int index) { return entry (scaleNames(), index); }
juce::String soundName (int index) { return entry (soundNames(), index); }
juce::String arpRateName (int index) { return entry (arpRateNames(), index); }
juce::String arpOrderName (int index) { return entry (arpOrderNames(), index); }

juce::String noteName (int index)
{
    static const char* const pitchClasses[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    if (index < 0 || index > 127)
        return {};
    // Uses MIDI note numbering with 60 as C4: 60 gives "C4", 0 gives "C-1" and 127 gives "G9".
    return juce::String (pitchClasses[index % 12]) + juce::String (index / 12 - 1);
}

// Keys 0..87 start at note 21, so key 0 is "A0" and key 87 is "C8".
juce::String keyName (int index) { return index >= 0 && index < 88 ? noteName (index + 21) : juce::String(); }

juce::String padName (int index) { return index >= 0 && index <= 16 ? "P" + juce::String (index) : juce::String(); }

std::optional<juce::Colour> colourOf (int v)
{
    // Values 1..30 select entries 0..29 in order; any other value gives nothing.
    static const uint32_t colours[30] = {
        0xFFFF0000, 0xFFFF6347, 0xFFFF7F00, 0xFFFF7300, 0xFFFFD747, 0xFFFFFF00, 0xFFFFF68F, 0xFFCAFF70,
        0xFF7FFF00, 0xFF00FF00, 0xFF54FF9F, 0xFF7FFFD4, 0xFF00FFFF, 0xFF00CED1, 0xFF00BFFF, 0xFF1E90FF,
        0xFF0000FF, 0xFF4169E1, 0xFF836FFF, 0xFFAB82FF, 0xFF9B30FF, 0xFFE066FF, 0xFFFF83FA, 0xFFFF00FF,
        0xFFFF6EB4, 0xFFFF1493, 0x00000000, 0x00000000, 0x00000000, 0x00000000
    };
    if (v < 1 || v > 30)
        return std::nullopt;
    return juce::Colour (colours[v - 1]);
}

// Value texts -------------------------------------------------------------------------------

juce::String numberText (int value) { return juce::String (value); }

// Channel 0 shows the translated word "Global"; every other channel shows its number.
juce::String channelText (int value) { return value == 0 ? juce::translate ("Global") : juce::String (value); }

std::optional<juce::String> valueText (const juce::String& labelName, int v, bool padBankOn)
{
    // Empty texts, such as the one an out-of-range index gives, are returned without being passed
    // to translate.
    auto tr = [] (const juce::String& s) { return s.isEmpty() ? s : juce::translate (s); };
    auto listed = [v] (std::initializer_list<const char*> texts) -> std::optional<juce::String>
    {
        if (v < 0 || v >= (int) texts.size())
            return std::nullopt;
        return juce::translate (texts.begin()[v]);
    };

    if (labelName == "Orvx_Arpeggiator_font2") return tr (arpRateName (v));
    if (labelName == "Orvx_Arpeggiator_font4") return tr (arpOrderName (v));
    if (labelName == "Orvx_Arpeggiator_font8") return listed ({ "OFF", "ON" });
    if (labelName == "Orvx_Arpeggiator_font9") return listed ({ "Internal", "USB", "MIDI In" });
    if (labelName == "Orvx_Keyboard_font2") return tr (scaleName (v));
    // Sound names are returned untranslated, unlike the other name tables.
    if (labelName == "Orvx_Button_font3") return soundName (v);
    if (labelName == "Orvx_Pad_font2") return tr (noteName (v));
    if (labelName == "Orvx_SplitRightPart_font") return tr (keyName (v));
    if (labelName == "Orvx_SplitControlAssign_font") return listed ({ "Left Part", "Right Part", "ALL" });
    if (labelName == "Orvx_Global_font2") return listed ({ "OFF", "20 MIN", "30 MIN", "60 MIN" });

    // The four selector rows show a letter and a number, so knob selector 3 shows "K3"; a value
    // outside 1..8 gives nothing.
    const struct { const char* name; const char* letter; } selectors[] = {
        { "Orvx_Transport_font", "T" }, { "Orvx_Knob_font2", "K" }, { "Orvx_Button_font2", "B" }, { "Orvx_Fader_font2", "F" }
    };
    for (auto& s : selectors)
        if (labelName == s.name)
            return v >= 1 && v <= 8 ? std::optional<juce::String> (s.letter + juce::String (v)) : std::nullopt;

    if (labelName == "Orvx_Pad_font")
        return tr (padName (padItem (v, padBankOn)));
    // Any other label name gives nothing, which leaves the text to the caller.
    return std::nullopt;
}

// Swing 50 shows the translated "OFF"; any other value shows as a percentage, so 62 gives "62%".
juce::String swingText (int value) { return value == 50 ? juce::translate ("OFF") : juce::String (value) + "%"; }
// Uses the same offset as tempoBytes, so row 90 shows "120BPM".
juce::String tempoText (int rowValue) { return juce::String (rowValue + 30) + "BPM"; }
// Shows the stored gate byte, so row 9 shows "50%".
juce::String gateText (int rowValue) { return juce::String (gateByte (rowValue)) + "%"; }
// 0 means off; value n shows n - 1, so 1 shows "0" and 128 shows "127".
juce::String xbandText (int value) { return value == 0 ? juce::translate ("OFF") : juce::String (value - 1); }
// 0 shows "+/-"; value n shows program n - 1.
juce::String pedalProgramText (int value) { return value == 0 ? juce::String ("+/-") : juce::String (value - 1); }

juce::String aftertouchText (int value, bool chinese)
{
    // Value 5 shows "CC4". Value 0 shows the allocation text, which is translated only for the
    // Chinese choice.
    if (value != 0)
        return "CC" + juce::String (value - 1);
    return chinese ? juce::translate ("touch Allocation") : juce::String ("Touch Allocation");
}

juce::Range<int> splitPointRange (const juce::String& usbProductId)
{
    // The range depends on the product id text; any id not listed here gets 15..63.
    if (usbProductId == "2b66")
        return { 15, 75 };
    if (usbProductId == "2b67" || usbProductId == "2b49")
        return { 0, 87 };
    return { 15, 63 };
}

// Sections, selection and scrolling -------------------------------------------------------

juce::String pictureSectionName (PictureSection s)
{
    static const char* const names[] = { "Orvx_Xknob_combine",    "Orvx_Transport_combine",  "Orvx_AfterTouch_combine",
                                         "Orvx_Knob_combine",     "Orvx_Button_combine",     "Orvx_Fader_combine",
                                         "Orvx_Global_combine",   "Orvx_Keyboard_combine",   "Orvx_Modulation_combine",
                                         "Orvx_Xband_combine",    "Orvx_Pad_combine",        "Orvx_Pedals_combine",
                                         "Orvx_SplitLeftPart_combine", "Orvx_Arpeggiator_combine" };
    // Indexed by the enum's numeric value, so these 14 names must follow PictureSection's order.
    return names[(int) s];
}

bool matchesNamePattern (const juce::String& componentName)
{
    // Whole names only: "Orvx_", then words of letters joined by underscores, with an optional
    // "_font" and digits at the end. Both "Orvx_Knob_font3" and "Orvx_Selec_PAD" match. The
    // pattern is compiled once.
    static const std::regex pattern ("Orvx_[a-zA-Z]+(_[a-zA-Z]+)*(_font\\d*)?");
    return std::regex_match (componentName.toStdString(), pattern);
}

const std::array<const char*, 13>& tabNames()
{
    static const std::array<const char*, 13> names {
        "Orvx_Selec_TRANSPORT", "Orvx_Selec_KNOB",       "Orvx_Selec_BUTTON",      "Orvx_Selec_FADER",
        "Orvx_Selec_PAD",       "Orvx_Selec_MODULATION", "Orvx_Selec_XBAND",       "Orvx_Selec_KEYBOARD",
        "Orvx_Selec_GLOBAL",    "Orvx_Selec_AFTERTOUCH", "Orvx_Selec_SPLIT",       "Orvx_Selec_PEDALS",
        "Orvx_Selec_ARPEGGIATOR"
    };
    return names;
}

const std::array<const char*, 13>& tabTexts()
{
    // Display texts in the same order as tabNames, index for index.
    static const std::array<const char*, 13> texts { "TRANSPORT",  "KNOB",     "BUTTON", "FADER",      "PAD",
                                                     "MODULATION", "X BAND",   "KEYBOARD", "GLOBAL",   "AFTERTOUCH",
                                                     "SPLIT",      "PEDALS",   "ARPEGGIATOR" };
    return texts;
}

namespace
{
// Names are made once and kept for the program's life.
const char* kept (const juce::String& s)
{
    // Each call stores a new owned copy, even of a repeated text. Because each string sits behind
    // a unique_ptr, its c_str stays valid when the vector grows.
    static std::vector<std::unique_ptr<std::string>> store;
    store.push_back (std::make_unique<std::string> (s.toStdString()));
    return store.back()->c_str();
}

void addSection (std::vector<NameRow>& rows, const juce::String& base, int valueLabels, PictureSection pictures)
{
    // Adds the base name, its "_combine" frame and value labels "_font", "_font2" and so on, all
    // tied to one picture section; for example, 3 labels give 5 rows.
    rows.push_back ({ kept (base), pictures });
    rows.push_back ({ kept (base + "_combine"), pictures });
    for (int i = 0; i < valueLabels; ++i)
        rows.push_back ({ kept (base + "_font" + (i == 0 ? juce::String() : juce::String (i + 1))), pictures });
}
} // namespace

const std::vector<NameRow>& sectionNameTable()
{
    // The order here fixes the row numbers that nameRow returns. Transport covers rows 5 to 9, the
    // arpeggiator rows 84 to 94, and the 13 tabs rows 95 to 107, for 107 rows in all.
    static const std::vector<NameRow> rows = []
    {
        using P = PictureSection;
        std::vector<NameRow> r;
        addSection (r, "Orvx_Xknob", 2, P::xknob);
        addSection (r, "Orvx_Transport", 3, P::transport);
        addSection (r, "Orvx_AfterTouch", 1, P::afterTouch);
        addSection (r, "Orvx_Knob", 5, P::knob);
        addSection (r, "Orvx_Button", 5, P::button);
        addSection (r, "Orvx_Fader", 4, P::fader);
        addSection (r, "Orvx_Global", 4, P::global);
        addSection (r, "Orvx_Keyboard", 3, P::keyboard);
        addSection (r, "Orvx_Modulation", 2, P::modulation);
        addSection (r, "Orvx_Xband", 2, P::xband);
        addSection (r, "Orvx_Pad", 4, P::pad);
        addSection (r, "Orvx_Pedals", 6, P::pedals);
        addSection (r, "Orvx_SplitLeftPart", 1, P::split);
        addSection (r, "Orvx_SplitRightPart", 2, P::split);
        addSection (r, "Orvx_SplitControlAssign", 9, P::split);
        addSection (r, "Orvx_Arpeggiator", 9, P::arpeggiator);
        const P tabPictures[] = { P::transport, P::knob,     P::button, P::fader,      P::pad,   P::modulation,
                                  P::xband,     P::keyboard, P::global, P::afterTouch, P::split, P::pedals,
                                  P::arpeggiator };
        // Each tab is tied to the picture section of its own panel.
        for (int t = 0; t < 13; ++t)
            r.push_back ({ tabNames()[(size_t) t], tabPictures[t] });
        return r;
    }();
    return rows;
}

int nameRow (const juce::String& componentName)
{
    const auto& rows = sectionNameTable();
    // Returns the first exact match's position counted from 1; for example, "Orvx_Transport" gives
    // 5 and "Orvx_Selec_TRANSPORT" gives 95. No match gives 0.
    for (size_t i = 0; i < rows.size(); ++i)
        if (componentName == rows[i].name)
            return (int) i + 1;
    return 0;
}

RowLights lightsOfRow (int row)
{
    using H = Highlight;
    struct Range { int first, last, tab; H highlight; };
    static const Range ranges[] = {
        { 5, 9, 0, H::transport },  { 10, 12, 9, H::none },   { 13, 19, 1, H::knobs },   { 20, 26, 2, H::buttons },
        { 27, 32, 3, H::faders },   { 33, 34, 8, H::none },   { 36, 36, 8, H::none },    { 39, 42, 7, H::keyboard },
        { 43, 47, 5, H::wheels },   { 48, 51, 6, H::xband },  { 52, 56, 4, H::pads },    { 57, 65, 11, H::none },
        { 66, 75, 10, H::none },    { 84, 94, 12, H::none },
    };
    // A row inside a range gets that range's tab index into tabNames and its highlight. Rows
    // outside every range, including 0, get RowLights' defaults.
    for (auto& r : ranges)
        if (row >= r.first && row <= r.last)
            return { r.tab, r.highlight };
    // Tab rows light their own tab: row 95 gives tab 0 (TRANSPORT), and row 107 gives tab 12
    // (ARPEGGIATOR).
    if (row >= 95 && row <= 107)
        return { row - 95, H::none };
    return {};
}

const juce::StringArray& wheelScrollNames()
{
    static const juce::StringArray names = []
    {
        juce::StringArray n { "Orvx_Xknob_combine",       "Orvx_Transport_combine",     "Orvx_Knob_combine",
                              "Orvx_Button_combine",      "Orvx_Fader_combine",         "Orvx_Global_combine",
                              "Orvx_Keyboard_combine",    "Orvx_Modulation_combine",    "Orvx_Xband_combine",
                              "Orvx_Pad_combine",         "Orvx_Pedals_combine",        "Orvx_SplitLeftPart_combine",
                              "Orvx_SplitRightPart_combine", "Orvx_SplitControlAssign_combine",
                              "Orvx_Arpeggiator_combine", "ORVX_one_bg",                "ORVX_to_bg",
                              "pickmode",                 "Orvx_AfterTouch_combine" };
        const char* const tabOrder[] = { "Orvx_Selec_TRANSPORT",  "Orvx_Selec_FADER",      "Orvx_Selec_KNOB",
                                         "Orvx_Selec_PAD",        "Orvx_Selec_XBAND",      "Orvx_Selec_AFTERTOUCH",
                                         "Orvx_Selec_ARPEGGIATOR", "Orvx_Selec_BUTTON",    "Orvx_Selec_MODULATION",
                                         "Orvx_Selec_KEYBOARD",   "Orvx_Selec_SPLIT",      "Orvx_Selec_GLOBAL",
                                         "Orvx_Selec_PEDALS" };
        // The tabs appear here in a different order from tabNames; isWheelScrollName only tests
        // whether a name is present.
        for (auto* t : tabOrder)
            n.add (t);
        return n;
    }();
    return names;
}

const juce::StringArray& wheelScrollControlNames()
{
    static const juce::StringArray names = []
    {
        juce::StringArray n;
        const std::pair<const char*, int> sections[] = {
            { "Orvx_Xknob", 3 },      { "Orvx_Transport", 1 }, { "Orvx_Knob", 5 },       { "Orvx_Button", 5 },
            { "Orvx_Fader", 4 },      { "Orvx_Global", 4 },    { "Orvx_Keyboard", 2 },   { "Orvx_Modulation", 2 },
            { "Orvx_Xband", 2 },      { "Orvx_Pad", 4 },       { "Orvx_Pedals", 6 },     { "Orvx_SplitLeftPart", 4 },
            { "Orvx_SplitRightPart", 5 }, { "Orvx_SplitControlAssign", 8 }, { "Orvx_Arpeggiator", 9 },
            { "Orvx_AfterTouch", 1 },
        };
        for (auto& [base, labels] : sections)
        {
            n.add (base);
            // Each base name is followed by its first n value-label names; for example, the pair
            // ("Orvx_Transport", 1) adds "Orvx_Transport" and "Orvx_Transport_font".
            for (int i = 0; i < labels; ++i)
                n.add (juce::String (base) + "_font" + (i == 0 ? juce::String() : juce::String (i + 1)));
        }
        return n;
    }();
    return names;
}

bool isWheelScrollName (const juce::String& componentName)
{
    return wheelScrollNames().contains (componentName) || wheelScrollControlNames().contains (componentName);
}

int scrollTarget (float deltaY, int viewY, int viewHeight, int pageHeight) noexcept
{
    // A positive deltaY moves the view up by one scrollStep while viewY is at least 1; otherwise
    // the view moves down by one step while its bottom is above the page's. For example, viewY 500
    // with height 600 on a page of 1100 stays at 500.
    if (deltaY > 0.0f)
        return viewY >= 1 ? viewY - scrollStep : viewY;
    return viewY + viewHeight < pageHeight ? viewY + scrollStep : viewY;
}

// Layout and language -----------------------------------------------------------------------

float fontScale (int pageWidth, int pageHeight) noexcept
{
    // Takes the smaller of the two ratios so that the page scales evenly. Twice the design width
    // at the design height gives 1.
    return juce::jmin ((float) pageWidth / designWidth, (float) pageHeight / designHeight);
}
} // namespace OrvexRules
