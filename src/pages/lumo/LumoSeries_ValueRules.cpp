/*
 * Holds the fixed rules of the Lumo Series page: the control name lists, the lookup from a control
 * name to its fader or button slot, the factory record, and the text an overlay label shows for a
 * record entry. It also holds the edit panels' row positions, the number parsing behind the step
 * buttons, the font sizes chosen by page width, and the picture chosen for a device name. slotOf
 * is built from the name lists, labelTextFor uses slotOf with the byte offsets from faderByte and
 * buttonByte, and the label text follows labelFormOf. The only state is function-local tables,
 * each built once on its first call.
 */
#include "LumoSeries_ValueRules.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace LumoRules
{
// Fader slots by index: 0..7 the faders, 8..15 the VPot rotations, 16 the jog wheel's rotation.
const std::array<const char*, faderCount>& faderControlNames()
{
    static const std::array<const char*, faderCount> names {
        "Fader 1",       "Fader 2",       "Fader 3",       "Fader 4",       "Fader 5",       "Fader 6",
        "Fader 7",       "Fader 8",       "VPot 1 Rotate", "VPot 2 Rotate", "VPot 3 Rotate", "VPot 4 Rotate",
        "VPot 5 Rotate", "VPot 6 Rotate", "VPot 7 Rotate", "VPot 8 Rotate", "Jog Wheel Rotate",
    };
    return names;
}

// The function buttons in the order they take button slots 40..74 in buttonControlNames.
const std::array<const char*, 35>& functionButtonNames()
{
    static const std::array<const char*, 35> names {
        "Function", "Track", "Pan",     "EQ",    "Send",    "Plugin", "Inst",   "S Clear", "M Clear",
        "Read",     "Write", "Touch",   "Latch", "Trim",    "Group",  "Flip",   "Global",  "Shift",
        "Option",   "Control", "Alt",   "Rec",   "Select",  "Undo",   "Save",   "Cancel",  "Enter",
        "Cursor",   "Scroll", "Zoom",   "Master", "Marker", "Nudge",  "Bank",   "Channel",
    };
    return names;
}

const std::array<const char*, buttonCount>& buttonControlNames()
{
    // Built once: strip buttons take slots 0..39, function buttons 40..74, the jog wheel's switch
    // 75, "Cycle" 76 and the fader touches 77..84. The assert checks that the total equals
    // buttonCount.
    static const std::array<const char*, buttonCount> names = []
    {
        std::array<const char*, buttonCount> n {};
        static const char* const strips[] = {
            "F 1",           "F 2",           "F 3",           "F 4",           "F 5",           "F 6",
            "F 7",           "F 8",           "VPot 1 Switch", "VPot 2 Switch", "VPot 3 Switch", "VPot 4 Switch",
            "VPot 5 Switch", "VPot 6 Switch", "VPot 7 Switch", "VPot 8 Switch", "Solo 1",        "Mute 1",
            "Solo 2",        "Mute 2",        "Solo 3",        "Mute 3",        "Solo 4",        "Mute 4",
            "Solo 5",        "Mute 5",        "Solo 6",        "Mute 6",        "Solo 7",        "Mute 7",
            "Solo 8",        "Mute 8",        "Sel 1",         "Sel 2",         "Sel 3",         "Sel 4",
            "Sel 5",         "Sel 6",         "Sel 7",         "Sel 8",
        };
        size_t i = 0;
        for (auto* s : strips)
            n[i++] = s;
        for (auto* s : functionButtonNames())
            n[i++] = s;
        n[i++] = "Jog Wheel Switch";
        n[i++] = "Cycle";
        for (auto* s : { "Fader 1 Touch", "Fader 2 Touch", "Fader 3 Touch", "Fader 4 Touch", "Fader 5 Touch",
                         "Fader 6 Touch", "Fader 7 Touch", "Fader 8 Touch" })
            n[i++] = s;
        jassert (i == (size_t) buttonCount);
        return n;
    }();
    return names;
}

Slot slotOf (const juce::String& controlName)
{
    // A page looks up every label's control when it is built and filled: the names are
    // sorted once and searched by their bytes, without a string made or compared anew.
    struct Entry
    {
        const char* name;
        Slot slot;
    };
    static const std::vector<Entry> sorted = []
    {
        std::vector<Entry> entries;
        const auto& faders = faderControlNames();
        for (int i = 0; i < faderCount; ++i)
            entries.push_back ({ faders[(size_t) i], { Slot::Kind::fader, i } });
        const auto& buttons = buttonControlNames();
        for (int i = 0; i < buttonCount; ++i)
            entries.push_back ({ buttons[(size_t) i], { Slot::Kind::button, i } });
        // A fader's name before a button's of the same name, as the lists are searched.
        std::stable_sort (entries.begin(), entries.end(),
                          [] (const Entry& a, const Entry& b) { return std::strcmp (a.name, b.name) < 0; });
        return entries;
    }();
    const char* name = controlName.toRawUTF8();
    const auto found = std::lower_bound (sorted.begin(), sorted.end(), name,
                                         [] (const Entry& e, const char* n) { return std::strcmp (e.name, n) < 0; });
    // Only an exact match counts. A name such as "Fader 9" may land next to a longer or shorter
    // neighbour, but strcmp rejects it, so the default Slot comes back.
    return found != sorted.end() && std::strcmp (found->name, name) == 0 ? found->slot : Slot {};
}

// Entry layouts written here are as follows. A fader holds CC, maximum, minimum and channel. A
// button's first byte is its type (0 Note, 1 Control Change). A Control Change button holds CC,
// on, off, gate and channel. A Note button holds note index, octave index, gate, velocity and
// channel.
LumoSeries_SettingsRecord defaultRecord()
{
    LumoSeries_SettingsRecord r;
    auto& b = r.bytes;

    const int faderCC[faderCount] = { 88, 89, 90, 98, 99, 100, 101, 102, 59, 60, 61, 62, 63, 75, 76, 77, 115 };
    for (int i = 0; i < faderCount; ++i)
    {
        const auto at = (size_t) faderByte (i);
        b[at] = (uint8_t) faderCC[i];
        b[at + 1] = 127; // maximum
        b[at + 2] = 0;   // minimum
        b[at + 3] = 0;   // the global channel
    }

    auto controlChange = [&b] (int button, int cc)
    {
        const auto at = (size_t) buttonByte (button);
        b[at] = 1;
        b[at + 1] = (uint8_t) cc;
        b[at + 2] = 127; // on value
        b[at + 3] = 0;   // off value
        b[at + 4] = 0;   // Gate
        b[at + 5] = 0;   // the global channel
    };
    auto note = [&b] (int button, int noteIndex, int octaveIndex, int velocity)
    {
        const auto at = (size_t) buttonByte (button);
        b[at] = 0;
        b[at + 1] = (uint8_t) noteIndex;
        b[at + 2] = (uint8_t) octaveIndex;
        b[at + 3] = 0; // Gate
        b[at + 4] = (uint8_t) velocity;
        b[at + 5] = 0; // the global channel
    };

    const int fKeys[8] = { 41, 44, 45, 46, 47, 48, 49, 50 };
    const int vpotSwitches[8] = { 78, 79, 80, 81, 83, 85, 86, 87 };
    for (int i = 0; i < 8; ++i)
    {
        controlChange (i, fKeys[i]);
        controlChange (8 + i, vpotSwitches[i]);
        controlChange (32 + i, 51 + i); // Sel
    }
    // Solo and Mute alternate from C4 (octave index 5) upwards.
    for (int n = 0; n < 16; ++n)
        note (16 + n, n % 12, 5 + n / 12, 100);

    // Thirty-five CCs, one per function button in slot order: 3, 9, 12..31 (twenty), 35, then
    // 103..114 (twelve).
    int cc[35] {};
    int k = 0;
    cc[k++] = 3;
    cc[k++] = 9;
    for (int v = 12; v <= 31; ++v)
        cc[k++] = v;
    cc[k++] = 35;
    for (int v = 103; v <= 114; ++v)
        cc[k++] = v;
    for (int i = 0; i < 35; ++i)
        controlChange (40 + i, cc[i]);
    controlChange (75, 116); // the jog wheel's switch
    controlChange (76, 117); // "Cycle"

    // The fader touches: E5 .. B5.
    for (int i = 0; i < 8; ++i)
        note (firstTouchButton + i, 4 + i, 6, 127);

    // The global channel starts at 1; every fader and button channel byte above is 0, which
    // follows it.
    b[(size_t) globalChannelByte] = 1;
    return r;
}

namespace
{
const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
} // namespace

juce::String noteNameText (int noteIndex)
{
    // Gives an empty text outside 0..11, so a damaged record byte shows nothing instead of
    // indexing past the table.
    return juce::isPositiveAndBelow (noteIndex, 12) ? juce::String (noteNames[noteIndex]) : juce::String();
}

juce::String octaveNameText (int octaveIndex)
{
    // Octave indexes 0..10 show as -1..9, so index 5 shows "4".
    return juce::isPositiveAndBelow (octaveIndex, 11) ? juce::String (octaveIndex - 1) : juce::String();
}

// Faders 0..7 take two lines (prefix, line feed, number); the VPot rotations and the jog wheel
// take one. Among buttons, slots 0..15, 40, 75 and the touches take one line.
LabelForm labelFormOf (Slot slot)
{
    if (slot.kind == Slot::Kind::fader)
        return slot.index < 8 ? LabelForm::twoLine : LabelForm::oneLine;
    const int i = slot.index;
    const bool oneLine = i < 16          // F keys and the VPot switches
                         || i == 40      // "Function"
                         || i == 75      // the jog wheel's switch
                         || i >= firstTouchButton;
    return oneLine ? LabelForm::oneLine : LabelForm::twoLine;
}

namespace
{
// A label's text put together in place and made a string once: a page builds one for
// every overlay label when it is built and again when it is filled from a dump.
struct ShortText
{
    // At most 23 characters are kept and the last byte stays zero; longer text is cut without
    // notice.
    char chars[24] {};
    size_t length = 0;

    ShortText& add (const char* s)
    {
        while (*s != 0 && length + 1 < sizeof (chars))
            chars[length++] = *s++;
        return *this;
    }
    // Digits come out lowest first and are written back reversed: 41 gives '1','4' in digits and
    // "41" in chars. A negative value gets its '-' before the digits.
    ShortText& add (int value)
    {
        char digits[12];
        size_t n = 0;
        const bool negative = value < 0;
        auto v = (unsigned) (negative ? -value : value);
        do
            digits[n++] = (char) ('0' + v % 10);
        while ((v /= 10) != 0 && n < sizeof (digits));
        if (negative)
            add ("-");
        while (n > 0 && length + 1 < sizeof (chars))
            chars[length++] = digits[--n];
        return *this;
    }
    juce::String text() const { return juce::String (chars, length); }
};

// The note's name and octave ("C4"); each part empty when out of range.
ShortText noteText (uint8_t noteIndex, uint8_t octaveIndex)
{
    ShortText t;
    if (noteIndex < 12)
        t.add (noteNames[noteIndex]);
    if (octaveIndex < 11)
        t.add ((int) octaveIndex - 1);
    return t;
}

// ("CC#", 41, twoLine) gives "CC#\n41"; oneLine gives "CC#41".
juce::String numberText (const char* prefix, uint8_t value, LabelForm form)
{
    ShortText t;
    t.add (prefix).add (form == LabelForm::twoLine ? "\n" : "").add ((int) value);
    return t.text();
}
} // namespace

// Fader touches show a note or "NONE". Other buttons show a note for type 0, "CC#" for type 1, and
// "PC#" for any other type byte, followed by the first parameter.
juce::String buttonLabelText (int button, uint8_t type, uint8_t param1, uint8_t param2)
{
    if (button >= firstTouchButton)
        return type == 0 ? noteText (param1, param2).text() : juce::String ("NONE");
    const auto form = labelFormOf ({ Slot::Kind::button, button });
    if (type == 0)
        return noteText (param1, param2).text();
    return numberText (type == 1 ? "CC#" : "PC#", param1, form);
}

juce::String faderLabelText (int fader, uint8_t ccNumber)
{
    return numberText ("CC#", ccNumber, labelFormOf ({ Slot::Kind::fader, fader }));
}

juce::String labelTextFor (const LumoSeries_SettingsRecord& record, const juce::String& controlName)
{
    return labelTextFor (record, slotOf (controlName));
}

juce::String labelTextFor (const LumoSeries_SettingsRecord& record, Slot slot)
{
    // Faders show only their CC byte. A slot of neither kind (an unknown name) gives an empty
    // text.
    if (slot.kind == Slot::Kind::fader)
        return faderLabelText (slot.index, record[(size_t) faderByte (slot.index)]);
    if (slot.kind == Slot::Kind::button)
    {
        const auto at = (size_t) buttonByte (slot.index);
        return buttonLabelText (slot.index, record[at], record[at + 1], record[at + 2]);
    }
    return {};
}

// The order matters: VPot rotations and the jog wheel's rotation are checked first. Any other name
// containing "Fader", the "Fader n Touch" buttons included, takes the fader panel. Everything else
// takes the button panel.
Panel panelFor (const juce::String& controlName)
{
    if (controlName == "Jog Wheel Rotate")
        return Panel::knob;
    for (int i = 8; i < 16; ++i)
        if (controlName == faderControlNames()[(size_t) i])
            return Panel::knob;
    if (controlName.contains ("Fader"))
        return Panel::fader;
    return Panel::button;
}

namespace
{
// Six rows as fractions of a panel's height; a value sits about 0.07 below its caption.
constexpr float captionY[6] = { 0.0f, 0.15f, 0.3f, 0.455f, 0.609f, 0.76f };
constexpr float valueY[6] = { 0.069f, 0.219f, 0.369f, 0.524f, 0.678f, 0.829f };
} // namespace

Rel captionSlot (int slot)
{
    // The slot is clamped to 1..6, so slot 0 takes row 1 and slot 9 takes row 6. Slot 3 gives
    // caption y 0.3 and value y 0.369.
    return { -0.015f, captionY[juce::jlimit (1, 6, slot) - 1], 1.0f, 0.06f };
}

Rel valueSlot (int slot)
{
    return { 0.018f, valueY[juce::jlimit (1, 6, slot) - 1], 0.97f, 0.074f };
}

int channelSlotFor (int modeSelectedId) noexcept
{
    // Note (1) and Control Change (2) use five rows above the channel, so it goes to slot 6.
    // Program Change and any other id put it in slot 5.
    return modeSelectedId == 1 || modeSelectedId == 2 ? 6 : 5;
}

juce::Rectangle<int> upStepBounds (int editorWidth, int editorHeight) noexcept
{
    // Both step buttons are 10 by 7 pixels, 19 pixels in from the editor's right edge. For an
    // editor height of 20, up spans y 1..8 and down spans y 12..19.
    return { editorWidth - 19, editorHeight / 2 - 9, 10, 7 };
}

juce::Rectangle<int> downStepBounds (int editorWidth, int editorHeight) noexcept
{
    return { editorWidth - 19, editorHeight / 2 + 2, 10, 7 };
}

// Reads leading spaces, one optional sign and then digits, stopping at the first other character.
// " 12a" with step +1 gives 13, "-5" with step -1 gives -6, and an empty text gives the step
// itself. The magnitude is capped at 99999, and the result is not limited to 0..127 here.
int steppedValue (const juce::String& editorText, int step) noexcept
{
    auto p = editorText.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    int value = 0;
    for (; p.isDigit(); ++p)
        value = juce::jmin (99999, value * 10 + (int) (*p - '0'));
    return (negative ? -value : value) + step;
}

PageFonts fontsForWidth (int pageWidth) noexcept
{
    PageFonts f { false, 0, 0, 12.67f, 21.0f, 4.94f, 0, 0 };
    // A page without a width yet (the owner has not sized it) keeps flat borders.
    const float widthScale = pageWidth > 0 ? 1.0f - 1260.0f / (float) pageWidth : 0.0f;
    f.borderTop = (int) (15.5f * widthScale);
    f.borderLeft = (int) (11.1f * widthScale);
    // At 2520: panelDelta 1, overlayDelta 5, caption 17.67, title 26, overlay 11.94. At 1400 both
    // deltas truncate to 0 and 1, giving caption 16.67 and overlay 7.94.
    if (pageWidth >= 1351)
    {
        f.large = true;
        f.panelDelta = (int) (widthScale + widthScale);
        f.overlayDelta = (int) (widthScale * 11.1f);
        f.caption = 16.67f + (float) f.panelDelta;
        f.title = 25.0f + (float) f.panelDelta;
        f.overlay = 6.94f + (float) f.overlayDelta;
    }
    f.overlay = juce::jmax (minimumOverlayHeight, f.overlay);
    return f;
}

DevicePicture pictureForDeviceName (const juce::String& deviceName)
{
    // Only the first five characters are compared, case-sensitively; a name shorter than five
    // never matches.
    return deviceName.substring (0, 5) == "TRV09" ? DevicePicture::channelStrip : DevicePicture::fullSurface;
}
} // namespace LumoRules
