/*
 * Holds the constant table of the page's controls and answers every lookup the page makes from it:
 * the record byte a pad dial or switch edits for the pad shown, the byte each switch state writes
 * and reads back, tempo split over two bytes, value and list texts, steps and drags passed on to
 * MoteRules, and which component names belong to which section. All data here is constant (the
 * table, the name lists and the function-local static name lists), so each function is a pure
 * lookup and calls need no order. initialRecord combines the table's settled values with the pad,
 * tempo and switch bytes the table cannot express.
 */
#include "PX25_ValueRules.h"

#include "pages/NoteNames.h"

namespace PX25Rules
{
namespace
{
using F = Family;
using S = Section;
using T = TextKind;

// clang-format off
const std::array<ControlInfo, numControls> table { {
    { "keyboard_channel_chfont",  "key_slider",        F::value,  1,  16,  1,  5, S::keyboard,   T::number,        1,   1, true  },
    { "keyboard_Scale_font",      "key_slider",        F::value,  0,  15,  1,  5, S::keyboard,   T::list,          2,   1, false },
    { "Knob_K1Number_font",       "knob_slider",       F::option, 0, 127,  0,  0, S::knobs,      T::number,        3,   1, false },
    { "Knob_K1Number_font1",      "knob_slider",       F::option, 0, 127,  0,  0, S::knobs,      T::number,        5,   1, false },
    { "Knob_K1Number_font2",      "knob_slider",       F::option, 0, 127,  0,  0, S::knobs,      T::number,        7,   1, false },
    { "Knob_K1Number_font3",      "knob_slider",       F::option, 0, 127,  0,  0, S::knobs,      T::number,        9,   1, false },
    { "Knob_K1ch_chfont",         "knob_slider",       F::option, 0,  16,  0,  5, S::knobs,      T::number,        4,   1, true  },
    { "Knob_K1ch_chfont1",        "knob_slider",       F::option, 0,  16,  0,  5, S::knobs,      T::number,        6,   1, true  },
    { "Knob_K1ch_chfont2",        "knob_slider",       F::option, 0,  16,  0,  5, S::knobs,      T::number,        8,   1, true  },
    { "Knob_K1ch_chfont3",        "knob_slider",       F::option, 0,  16,  0,  5, S::knobs,      T::number,       10,   1, true  },
    { "PAD_Pad_font",             "pad_slider",        F::value,  1,   8,  1,  5, S::pads,       T::list,         -1,   1, false },
    { "PAD_Number_font",          "pad_slider",        F::value,  0, 127,  0,  0, S::pads,       T::padNumber,    -1,   1, false },
    { "PAD_channel_chfont",       "pad_slider",        F::value,  0,  16,  0,  5, S::pads,       T::number,       -1,   1, true  },
    { "transport_chfont",         "Transport_slider",  F::option, 0,  16,  0,  5, S::transport,  T::number,       79,   1, true  },
    { "transport_chfont1",        "Transport_slider",  F::option, 0,  16,  0,  5, S::transport,  T::number,       83,   1, true  },
    { "transport_chfont2",        "Transport_slider",  F::option, 0,  16,  0,  5, S::transport,  T::number,       87,   1, true  },
    { "transport_Numberfont",     "Transport_slider",  F::option, 0, 127,  0,  0, S::transport,  T::number,       78,   1, false },
    { "transport_Numberfont1",    "Transport_slider",  F::option, 0, 127,  0,  0, S::transport,  T::number,       82,   1, false },
    { "transport_Numberfont2",    "Transport_slider",  F::option, 0, 127,  0,  0, S::transport,  T::number,       86,   1, false },
    { "transport_Scalefont",      "Transport_slider",  F::option, 0,   5,  1, 10, S::transport,  T::list,        140,   1, false },
    { "transport_Scalefont1",     "Transport_slider",  F::option, 0,   5,  1, 10, S::transport,  T::list,        141,   1, false },
    { "transport_Scalefont2",     "Transport_slider",  F::option, 0,   5,  1, 10, S::transport,  T::list,        142,   1, false },
    { "Touch__chfont",            "touch_slider",      F::option, 0,  16,  0,  5, S::touch,      T::number,       93,   1, false },
    { "Touch__chfont1",           "touch_slider",      F::option, 0,  16,  0,  5, S::touch,      T::number,       91,   1, false },
    { "Touch_Numberfont",         "touch_slider",      F::option, 0, 127,  0,  0, S::touch,      T::number,       92,   1, false },
    { "Touch_Numberfont1",        "touch_slider",      F::option, 0, 127,  0,  0, S::touch,      T::number,       90,   1, false },
    { "Arpegglo_Numberfont",      "arp_slider",        F::option, 0,  25,  0, 10, S::arp,        T::list,         94,   1, false },
    { "Arpegglo_Numberfont1",     "arp_slider",        F::option, 30, 300, 30, 5, S::arp,        T::number,       98,  32, false },
    { "Arpegglo_Scalefont",       "arp_slider",        F::option, 0,   5,  1, 10, S::arp,        T::list,         95,   1, false },
    { "Arpegglo_Scalefont1",      "arp_slider",        F::option, 0,   4,  1, 10, S::arp,        T::list,         96,   1, false },
    { "Arpegglo_Scalefont2",      "arp_slider",        F::option, 0,   8,  1, 10, S::arp,        T::list,         97,   1, false },
    { "CV__chfont",               "cv_slider",         F::option, 0,  23,  0,  0, S::cv,         T::numberPlusOne, 100, 1, false },
    { "CV__chfont1",              "cv_slider",         F::option, 0,  11,  0, 10, S::cv,         T::list,        102,   1, false },
    { "CV__chfont2",              "cv_slider",         F::option, 0,  10,  0, 10, S::cv,         T::list,        103,   1, false },
    { "CV_Scalefont",             "cv_slider",         F::option, 0,   3,  1, 10, S::cv,         T::list,        101,   1, false },
    { "CV_Scalefont1",            "cv_slider",         F::option, 0,   6,  1, 10, S::cv,         T::list,        105,   1, false },
    { "CV_Scalefont2",            "cv_slider",         F::option, 0,   6,  1, 10, S::cv,         T::list,        106,   1, false },
    { "Controller_channel_chfont", "Controller_slider", F::value, 0,  16,  0,  5, S::controller, T::omni,         109,   0, false },
    { "Controller_Scalefont",     "Controller_Scale",  F::value,  0,   4,  1,  5, S::controller, T::list,        120,   1, false },
} };
// clang-format on

const char* const scaleNames[] = { "OFF", "China1", "China2", "Japan1", "Japan2", "Blues", "Bebop", "Whole Tone",
                                   "Egypt", "Dorian", "Middle East", "HarMonic Minor", "Minor", "Phrygian",
                                   "Hungarian Minor" };
// Each list is indexed from the first value that its pick call in listText names. Every list
// starting at 1 sits on a dial whose range starts at 0 and whose lowerBound in the table is 1, so
// the dial's 0 has no entry. For example, the auto-shutdown dial 0..4 maps 1 to "OFF" and 4 to
// "60min".
const char* const shutdownNames[] = { "OFF", "15min", "30min", "60min" };
const char* const sourceNames[] = { "Mod Touch Strip", "Velocity", "Encoder K1", "Encoder K2", "Encoder K3", "Encoder K4" };
const char* const voltageNames[] = { "5V", "6V", "7V", "8V", "9V", "10V" };
const char* const priorityNames[] = { "Low", "High", "Last" };
// The only list starting at 0: the 0 V note's dial 0..11 covers all twelve entries, and index 8 is
// "G#", the threshold that zeroVoltOctaveMaximum tests.
const char* const pitchClassNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const char* const orderNames[] = { "0rder", "Up", "Down", "Up and Down", "Random" };
const char* const rangeNames[] = { "1 Oct", "2 Oct", "3 Oct", "4 Oct" };
const char* const rateNames[] = { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" };
const char* const commandNames[] = { "Record", "Play", "Stop", "Rewind", "Fast Forward" };

// Entry v - first of a list, or none.
template <size_t N>
std::optional<juce::String> pick (const char* const (&names)[N], int value, int first)
{
    // Shifts the value to a zero-based index: shutdown value 3 with first 1 gives i = 2, "30min".
    // Value 0 gives -1, and a value past the list's end also gives none rather than reading
    // outside the array.
    const int i = value - first;
    if (i < 0 || i >= (int) N)
        return std::nullopt;
    return juce::String (names[i]);
}

// Maps each section to the component names whose press selects it. sectionOfName searches these
// lists in a fixed order and takes the first that holds the name.
const juce::StringArray& namesOf (Section s)
{
    static const juce::StringArray keyboard { "key", "key_slider", "keyboard_value_font", "keyboard_channel_chfont",
                                              "keyboard_Scale_font", "keyOn", "keyOff", "key3" };
    static const juce::StringArray knobs { "knob", "knob_slider", "Knob_K1ch_chfont", "Knob_K1ch_chfont1",
                                           "Knob_K1ch_chfont2", "KnobOn", "KnobOff", "Knob_K1ch_chfont3",
                                           "Knob_K1Number_font", "Knob_K1Number_font1", "Knob_K1Number_font2",
                                           "Knob_K1Number_font3" };
    static const juce::StringArray pads { "pad", "pad_slider", "PAD_channel_chfont", "PAD_Number_font", "PAD_Pad_font",
                                          "PadOn", "PadOff" };
    static const juce::StringArray transport { "Transport", "Transport_slider", "transport_chfont", "transport_chfont1",
                                               "transport_chfont2", "transport_Numberfont", "transport_Numberfont1",
                                               "transport_Numberfont2", "TransportOn", "TransportOff",
                                               "transport_Scalefont", "transport_Scalefont1", "transport_Scalefont2" };
    static const juce::StringArray touch { "touch", "touch_slider", "Touch__chfont", "Touch__chfont1",
                                           "Touch_Numberfont", "Touch_Numberfont1", "TouchOn", "TouchOff" };
    static const juce::StringArray arp { "arp", "arp_slider", "ArpOn", "ArpOff", "Arpegglo_Scalefont",
                                         "Arpegglo_Scalefont1", "Arpegglo_Scalefont2", "Arpegglo_Numberfont",
                                         "Arpegglo_Numberfont1" };
    static const juce::StringArray cv { "cv", "cv_slider", "CVOn", "CVOff", "CV__chfont", "CV__chfont1", "CV__chfont2",
                                        "CV_Scalefont", "CV_Scalefont1", "CV_Scalefont2" };
    static const juce::StringArray controller { "Controller", "Controller_slider", "ControllerOn", "ControllerOff",
                                                "Controller_channel_chfont" };
    // The empty list for Section::none, so that contains() on it is false for every name.
    static const juce::StringArray none;
    switch (s)
    {
        case S::keyboard:   return keyboard;
        case S::knobs:      return knobs;
        case S::pads:       return pads;
        case S::transport:  return transport;
        case S::touch:      return touch;
        case S::arp:        return arp;
        case S::cv:         return cv;
        case S::controller: return controller;
        // none falls through to the empty list below, as does any value outside the enumerators.
        case S::none:       break;
    }
    return none;
}
} // namespace

// The rows are in the order of the Control enum, so controls()[tempo] is the tempo row and
// controls()[padSelector] is the pad selector.
const std::array<ControlInfo, numControls>& controls()
{
    return table;
}

// A linear search by exact label name; the label names in the table are all distinct. The pointer
// refers into the static table and stays valid for the program's life. An unknown name gives
// nullptr.
const ControlInfo* controlForLabelName (const juce::String& labelName)
{
    for (auto& c : table)
        if (labelName == c.labelName)
            return &c;
    return nullptr;
}

int padIndex (int selector, bool secondBank)
{
    // Selector 3 in the second bank gives 3 + 8 - 1 = 10, and selector 8 in the second bank gives
    // 15. Selector 0 in the first bank gives -1, so callers write nothing.
    const int p = selector + (secondBank ? 8 : 0) - 1;
    return p >= 0 && p < 16 ? p : -1;
}

int padNumberByteFor (int selector, bool secondBank, bool ccView)
{
    const int p = padIndex (selector, secondBank);
    if (p < 0)
        return -1;
    // Pad 10 addresses byte 59 (29 + 3 * 10) in the CC view and byte 23 (13 + 10) in the note
    // view.
    return ccView ? padCcNumberByte (p) : padNoteByte (p);
}

int padChannelByteFor (int selector, bool secondBank, bool ccView)
{
    // The note view returns byte 11 before the pad is checked, so it answers even for a selector
    // that addresses no pad.
    if (! ccView)
        return padNoteChannelByte; // one channel for every pad in the note view
    const int p = padIndex (selector, secondBank);
    return p < 0 ? -1 : padCcChannelByte (p);
}

int padFlagByteFor (int selector, bool secondBank, bool ccView)
{
    // Like the channel, the note view's aftertouch flag is one byte shared by every pad, returned
    // whatever the selector.
    if (! ccView)
        return padAftertouchByte;
    const int p = padIndex (selector, secondBank);
    return p < 0 ? -1 : padCcTypeByte (p);
}

namespace
{
// The byte the on state writes.
bool onWritesOne (Switch s)
{
    // Switches where on writes 1 return true here; the others write 0 when on and 1 when off.
    switch (s)
    {
        case Switch::padType:
        case Switch::transportType:
        case Switch::touchMode:
        case Switch::clockSource:   return true;
        case Switch::padAftertouch:
        case Switch::transportMode:
        case Switch::retrigger:
        case Switch::midiThru:      break;
    }
    return false;
}
} // namespace

uint8_t switchByte (Switch s, bool on)
{
    // Writes 1 exactly when the state matches the switch's polarity. Touch mode on gives 1 and off
    // gives 0; MIDI thru off gives 1 (its "ON" side) and on gives 0.
    return (uint8_t) (on == onWritesOne (s) ? 1 : 0);
}

std::optional<bool> switchStateFor (Switch s, int byte)
{
    if (byte != 0 && byte != 1)
        return std::nullopt;
    // The inverse of switchByte: for retrigger, byte 1 gives (true == false), so the switch is
    // off. Bytes 2..255 are rejected instead of being read as on.
    return (byte == 1) == onWritesOne (s);
}

TempoBytes tempoBytes (int tempo)
{
    // Tempo 300 splits into low 44 (300 % 128) and high 2; tempo 32 splits into 32 and 0.
    return { (uint8_t) (tempo % 128), (uint8_t) (tempo / 128) };
}

int tempoFromBytes (uint8_t low, uint8_t high)
{
    // Rebuilds the tempo: 44 + 128 * 2 = 300.
    return (int) low + 128 * (int) high;
}

int zeroVoltOctaveMaximum (int note)
{
    // Notes 8..11 (G# to B) cap the octave dial at 9; notes 0..7 allow 10.
    return note >= 8 ? 9 : 10;
}

std::optional<juce::String> listText (const juce::String& n, int v, bool secondBank)
{
    // The input channel's row formats through TextKind::omni in valueText; this branch gives the
    // same texts to direct callers of listText and rejects values above 16.
    if (n == "Controller_channel_chfont")
        return v == 0 ? std::optional<juce::String> ("Omni")
                      : (v >= 1 && v <= 16 ? std::optional<juce::String> (juce::String (v)) : std::nullopt);
    if (n == "keyboard_Scale_font")
        return pick (scaleNames, v, 1);
    if (n == "PAD_Pad_font")
    {
        // The bank shifts the number shown: selector 3 with the second bank reads "PAD11". Sums
        // outside 1..16 give none.
        const int pad = v + (secondBank ? 8 : 0);
        return pad >= 1 && pad <= 16 ? std::optional<juce::String> ("PAD" + juce::String (pad)) : std::nullopt;
    }
    if (n == "Controller_Scalefont")
        return pick (shutdownNames, v, 1);
    if (n == "CV_Scalefont2")
        return pick (sourceNames, v, 1);
    if (n == "CV_Scalefont1")
        return pick (voltageNames, v, 1);
    if (n == "CV_Scalefont")
        return pick (priorityNames, v, 1);
    if (n == "CV__chfont1")
        return pick (pitchClassNames, v, 0);
    // The 0 V octave shows its value minus 2, so dial 0 reads "-2" and dial 10 reads "8".
    if (n == "CV__chfont2")
        return v >= 0 && v <= 10 ? std::optional<juce::String> (juce::String (v - 2)) : std::nullopt;
    if (n == "Arpegglo_Scalefont")
        return pick (orderNames, v, 1);
    if (n == "Arpegglo_Scalefont1")
        return pick (rangeNames, v, 1);
    if (n == "Arpegglo_Scalefont2")
        return pick (rateNames, v, 1);
    // The three transport command labels share one command list.
    if (n == "transport_Scalefont" || n == "transport_Scalefont1" || n == "transport_Scalefont2")
        return pick (commandNames, v, 1);
    // Swing 0 reads "OFF", and 1..25 read as the value plus 50, so 5 reads "55".
    if (n == "Arpegglo_Numberfont")
        return v == 0 ? std::optional<juce::String> ("OFF")
                      : (v >= 1 && v <= 25 ? std::optional<juce::String> (juce::String (v + 50)) : std::nullopt);
    // Any other label name has no list.
    return std::nullopt;
}

juce::String valueText (const ControlInfo& c, int value, bool padNoteView, bool secondBank)
{
    // Each TextKind has a case. numberPlusOne turns the pitch-bend value 0 into "1". A list value
    // without an entry becomes an empty string.
    switch (c.text)
    {
        case T::number:        return juce::String (value);
        case T::numberPlusOne: return juce::String (value + 1);
        case T::omni:          return value == 0 ? juce::String ("Omni") : juce::String (value);
        case T::padNumber:     return padNoteView ? noteName (value) : juce::String (value);
        case T::list:          return listText (c.labelName, value, secondBank).value_or (juce::String());
    }
    return {};
}

Step step (const ControlInfo& c, int value, int upperBound, Direction direction)
{
    // Passes the caller's upperBound in place of the table's maximum, so a 0 V octave capped at 9
    // by zeroVoltOctaveMaximum is stepped within 0..9. The table supplies the minimum, lowerBound
    // and skew.
    const MoteRules::KindLimits limits { c.minimum, upperBound, upperBound, c.lowerBound, 1, c.skewed };
    return MoteRules::stepWithin (limits, value, direction, 1);
}

DragMove dragMove (const ControlInfo& c, float x, float y, int lastY, int pageWidth)
{
    // Only the dead zone comes from the control; position, last y and page width pass through
    // unchanged.
    return MoteRules::dragMove (x, y, lastY, pageWidth, c.deadZone);
}

bool scrollsPage (const juce::String& name)
{
    // Only these exact, case-sensitive names scroll the page; a name missing from the list, such
    // as a dial's value label, never scrolls it.
    static const juce::StringArray names { "key",        "keyOn",      "keyOff",        "key3",   "ArpOn",
                                           "ArpOff",     "ControllerOn", "ControllerOff", "CVOn", "CVOff",
                                           "KnobOn",     "KnobOff",    "PadOn",         "PadOff", "TouchOn",
                                           "TouchOff",   "TransportOn", "TransportOff",  "knob",   "pad",
                                           "Transport",  "touch",      "arp",           "cv",     "Controller" };
    return names.contains (name);
}

Section sectionOfName (const juce::String& name)
{
    // The first section whose list holds the name wins; a name in no list gives none.
    for (auto s : { S::keyboard, S::knobs, S::pads, S::transport, S::touch, S::arp, S::cv, S::controller })
        if (namesOf (s).contains (name))
            return s;
    return S::none;
}

juce::StringArray sectionNames (Section s)
{
    // Returns its own copy of the section's name list.
    return namesOf (s);
}

PX25_SettingsRecord initialRecord()
{
    // Bytes that nothing below writes keep what a default-constructed record holds.
    PX25_SettingsRecord r;
    // Pad dials (recordByte -1) are skipped because their byte depends on the pad shown. Each
    // other dial writes its settled value, such as keyboard channel 1 at byte 1.
    for (auto& c : table)
        if (c.recordByte >= 0)
            r[(size_t) c.recordByte] = (uint8_t) c.settled;

    // Must follow the loop: the loop wrote the tempo's settled 32 straight into byte 98, and this
    // writes the split form over it (low 32, high 0) and sets byte 99. A settled tempo above 127
    // would otherwise be cut to one byte.
    const auto t = tempoBytes (table[tempo].settled);
    r[tempoLowByte] = t.low;
    r[tempoHighByte] = t.high;

    // Pad 1 in the note view: its note and the common note channel at 1.
    r[padNoteChannelByte] = 1;
    // Byte 11 (the shared note channel) and byte 13 (pad 1's note) both start at 1.
    r[(size_t) padNoteByte (0)] = 1;

    // Every switch starts off; its byte is the one its off side stands for.
    r[padAftertouchByte] = switchByte (Switch::padAftertouch, false);
    // For Play, Stop and Record, bytes 77, 81 and 85 get the mode's off byte, 1, and bytes 80, 84
    // and 88 get the type's off byte, 0.
    for (int k = 0; k < 3; ++k)
    {
        r[(size_t) transportModeByte (k)] = switchByte (Switch::transportMode, false);
        r[(size_t) transportToggleByte (k)] = switchByte (Switch::transportType, false);
    }
    // By the same polarity rule, touch mode and clock source start at 0, and retrigger and MIDI
    // thru start at 1.
    r[touchModeByte] = switchByte (Switch::touchMode, false);
    r[retriggerByte] = switchByte (Switch::retrigger, false);
    r[clockSourceByte] = switchByte (Switch::clockSource, false);
    r[midiThruByte] = switchByte (Switch::midiThru, false);
    return r;
}
} // namespace PX25Rules
