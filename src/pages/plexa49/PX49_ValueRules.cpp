/*
 * Computes the values the page's controls step through, show and store, without touching any
 * component. limits gives each Kind its knob range and its bounds for each way of stepping, and
 * step, storedByte and initialRecord all read from it. commandCode and commandPosition map knob
 * positions to stored codes and back. The static controls table ties knob and label names to a
 * Kind and a record byte, and the lookups and initialRecord walk it. The tempo helpers split and
 * join the two record bytes and check typed or stepped tempos against 30..300.
 */
#include "PX49_ValueRules.h"

namespace Px49Rules
{
// Each row fills KindLimits in field order, as the column heads name them. For example, scale's
// "-" stops at 1, while its wheel and drag reach 0.
KindLimits limits (Kind kind)
{
    //                                min max  +   -  wh+ wh- dr+ dr- step skew  name
    switch (kind)
    {
        case Kind::scale:           return { 0, 15, 15, 1, 15, 0, 15, 0, 1, false, true };
        case Kind::keyboardChannel: return { 1, 16, 16, 1, 16, 1, 16, 1, 1, true, false };
        case Kind::fixedVelocity:   return { 1, 127, 127, 1, 127, 1, 127, 1, 1, false, false };
        case Kind::channel:         return { 0, 16, 16, 0, 16, 0, 16, 0, 1, true, false };
        // number alone moves 4 per drag step: dragging up from 125 gives min(129, 127) = 127.
        case Kind::number:          return { 0, 127, 127, 0, 127, 0, 127, 0, 4, false, false };
        case Kind::command:         return { 0, 5, 5, 1, 5, 1, 5, 1, 1, false, true };
    }
    // Reached only for a Kind outside the listed enumerators: every bound is 0 and the drag step
    // is 1.
    return { 0, 0, 0, 0, 0, 0, 0, 0, 1, false, false };
}

// Picks the bound for this direction and source, then moves by 1 (or dragStep for a drag) without
// passing it. For a number dragged up, 127 gives 127, 130 gives nothing and 125 gives 127.
std::optional<int> step (Kind kind, int value, Direction direction, Source source)
{
    const auto l = limits (kind);
    const bool up = direction == Direction::up;
    int bound = 0;
    switch (source)
    {
        case Source::button: bound = up ? l.plusUpTo : l.minusDownTo; break;
        case Source::wheel:  bound = up ? l.wheelUpTo : l.wheelDownTo; break;
        case Source::drag:   bound = up ? l.dragUpTo : l.dragDownTo; break;
    }
    const int size = source == Source::drag ? l.dragStep : 1;

    if (value == bound)
        return value;
    // A value past the bound gives nothing. For example, a scale of 0 stepped down by "-", whose
    // bound is 1, gives nothing.
    if (up ? value > bound : value < bound)
        return std::nullopt;
    // jmin/jmax clamp the move, so a drag step larger than the remaining distance lands exactly on
    // the bound.
    return up ? juce::jmin (value + size, bound) : juce::jmax (value - size, bound);
}

Direction wheelDirection (float deltaY)
{
    // A deltaY of exactly zero counts as down, since only a positive value raises.
    return deltaY > 0.0f ? Direction::up : Direction::down;
}

DragMove dragMove (float x, float y, int lastY, int pageWidth)
{
    // Integer division: a 1351-pixel page gives a band of 67. A page under 20 pixels wide gives 0,
    // so no x passes and no drag ever moves.
    const int band = pageWidth / 20;
    if (! (x > 0.0f && x < (float) band))
        return DragMove::none;
    // JUCE's y grows downward, so a pointer below the stored row lowers the value; an equal y
    // gives none.
    if (y > (float) lastY)
        return DragMove::down;
    if (y < (float) lastY)
        return DragMove::up;
    return DragMove::none;
}

juce::String scaleName (int value)
{
    static const char* const names[] = { "OFF",    "China1",     "China2",      "Japan1",         "Japan2",
                                         "Blues",  "Bebop",      "Whole Tone",  "Egypt",          "Dorian",
                                         "Middle East", "HarMonic Minor", "Minor", "Phrygian", "Hungarian Minor" };
    // Value 1 maps to names[0], "OFF". The range check keeps 0, negatives and values above 15 from
    // indexing outside the array.
    return value >= 1 && value <= 15 ? juce::String (names[value - 1]) : juce::String();
}

juce::String commandName (int position)
{
    static const char* const names[] = { "Stop", "Play", "Fast Forward", "Rewind", "Record" };
    // Same 1-based indexing as scaleName: position 1 is names[0].
    return position >= 1 && position <= 5 ? juce::String (names[position - 1]) : juce::String();
}

juce::String valueText (Kind kind, int value)
{
    // Only the two name-showing kinds go through translation; an empty name stays empty rather
    // than being handed to juce::translate.
    if (kind == Kind::scale || kind == Kind::command)
    {
        const auto name = kind == Kind::scale ? scaleName (value) : commandName (value);
        return name.isEmpty() ? juce::String() : juce::translate (name);
    }
    // Every other kind shows its plain decimal value, untranslated.
    return juce::String (value);
}

int commandCode (int position)
{
    // Positions 0, 1 and 2, and anything lower, give max(1, position), so 0 and negatives become
    // code 1.
    if (position <= 2)
        return juce::jmax (1, position);
    // Positions 3..5 skip code 3: 3 gives 4 and 5 gives 6. Anything above 5 is capped and also
    // gives 6.
    return juce::jmin (position, 5) + 1;
}

int commandPosition (int code)
{
    switch (code)
    {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        case 5: return 4;
        case 6: return 5;
        // Code 3, 0 and every other unlisted code fall back to position 1. Every code commandCode
        // returns (1, 2, 4, 5, 6) has its own case here.
        default: return 1;
    }
}

TempoBytes tempoToBytes (int tempo)
{
    // The tempo is clamped first, so the high byte stays within 0..2 for any input.
    tempo = juce::jlimit (minTempo, maxTempo, tempo);
    // Splits into the low seven bits and the rest: 300 gives low 44 and high 2, and
    // tempoFromRecord joins them back into 44 + 128 x 2 = 300.
    return { (uint8_t) (tempo & 0x7F), (uint8_t) (tempo >> 7) };
}

int tempoFromRecord (const PX49_SettingsRecord& record)
{
    // No clamping here: whatever the two bytes hold comes back, even outside 30..300.
    return (int) record[tempoLowByte] + 128 * (int) record[tempoHighByte];
}

std::optional<int> parseTempoEntry (const juce::String& text)
{
    // The empty check is needed because containsOnly finds no disallowed character in an empty
    // string. Signs, spaces and decimal points are refused here.
    if (text.isEmpty() || ! text.containsOnly ("0123456789"))
        return std::nullopt;

    // Leading zeros are dropped before the length check. So "0120" is accepted as 120, while
    // "0000" trims to an empty string, reads as 0 and fails the range check.
    auto digits = text.trimCharactersAtStart ("0");
    // Capping at three digits means getIntValue only ever reads values up to 999.
    if (digits.length() > 3)
        return std::nullopt;

    const int tempo = digits.getIntValue();
    if (tempo < minTempo || tempo > maxTempo)
        return std::nullopt;
    return tempo;
}

std::optional<int> stepTempo (int shown, Direction direction)
{
    // The test below compares against shown, not from. A shown 500 stepped up clamps to 300 and
    // returns 300, while a shown 300 stepped up gives 300 again and so nothing.
    const int from = juce::jlimit (minTempo, maxTempo, shown);
    const int to = juce::jlimit (minTempo, maxTempo, from + (direction == Direction::up ? 1 : -1));
    if (to == shown)
        return std::nullopt;
    return to;
}

// As a function-local static, the table is built once, so the pointers the lookups return stay
// valid for the rest of the program.
const std::array<ControlInfo, numControls>& controls()
{
    // The first three entries take their byte from named constants; the rest give their record
    // byte as a literal.
    static const std::array<ControlInfo, numControls> table { {
        { "keyboard_slider", "keyboard_sliderScale_font", Kind::scale, scaleByte, Section::keyboard },
        { "keyboard_slider_ch", "keyboard_slider_chfont", Kind::keyboardChannel, keyboardChannelByte, Section::keyboard },
        { "keyboard_slider_value", "keyboard_value_font", Kind::fixedVelocity, velocityByte, Section::keyboard },
        { "Slider_PlayNumber", "Transport_slider_Numberfont", Kind::number, 17, Section::transport },
        { "Slider_PlayChannel", "Transport_slider_Channelfont", Kind::channel, 18, Section::transport },
        { "Slider_StopNumber", "Transport_slider_StopNumberfont", Kind::number, 22, Section::transport },
        { "Slider_StopChannel", "Transport_slider_StopChannelfont", Kind::channel, 23, Section::transport },
        { "Slider_RecordNumber", "Transport_slider_RecordNumberfont", Kind::number, 27, Section::transport },
        { "Slider_RecordChannel", "Transport_slider_RecordChannelfont", Kind::channel, 28, Section::transport },
        { "Slider_XCC", "TouchPad_slider_XCCfont", Kind::number, 1, Section::touchPad },
        { "Slider_XCH", "TouchPad_slider_XCHfont", Kind::channel, 2, Section::touchPad },
        { "Slider_YCC", "TouchPad_slider_YCCfont", Kind::number, 3, Section::touchPad },
        { "Slider_YCH", "TouchPad_slider_YCHfont", Kind::channel, 4, Section::touchPad },
        { "Slider_K1CC", "TouchPad_slider_K1CCfont", Kind::number, 30, Section::knobs },
        { "Slider_K1CH", "TouchPad_slider_K1CHfont", Kind::channel, 31, Section::knobs },
        { "Slider_K2CC", "TouchPad_slider_K2CCfont", Kind::number, 35, Section::knobs },
        { "Slider_K2CH", "TouchPad_slider_K2CHfont", Kind::channel, 36, Section::knobs },
        { "Slider_PlayScale", "Transport_slider_Scalefont", Kind::command, 19, Section::transport },
        { "Slider_StopScale", "Transport_slider__StopScalefont", Kind::command, 24, Section::transport },
        { "Slider_RecordScale", "Transport_slider__RecordScalefont", Kind::command, 29, Section::transport },
    } };
    return table;
}

const ControlInfo* controlForLabelName (const juce::String& labelName)
{
    // Linear search: the first entry whose label name matches exactly wins, and nullptr means no
    // control has that name.
    for (auto& c : controls())
        if (labelName == c.labelName)
            return &c;
    return nullptr;
}

const ControlInfo* controlForKnobName (const juce::String& knobName)
{
    // Same search as controlForLabelName, keyed on the knob name.
    for (auto& c : controls())
        if (knobName == c.knobName)
            return &c;
    return nullptr;
}

Section sectionForComponentName (const juce::String& name)
{
    // The five name lists are built once, on the first call, by this immediately invoked lambda.
    // l[i] pairs with order[i] below.
    static const auto lists = []
    {
        std::array<juce::StringArray, 5> l;
        l[0] = { "Arp_Mode", "Arp_Switch", "Arp_slider_LSBCCText", "Arp_slider_LSBCCText2", "Arp_slider_LSBCCAdd",
                 "Arp_slider_LSBCCDel", "Arp_Order", "Arp_OrderText", "Arp_Range", "Arp_RangeText", "Arp_Swing",
                 "Arp_SwingText", "Arp_Rate", "Arp_RateText", "keyboard_bg_on2", "keyboard_bg_off2" };
        l[1] = { "keyboard_bg_on", "keyboard_bg_off", "keyboard_slider_ch", "keyboard_VelCur_text", "darkModeTitle",
                 "darkModeSwitch", "keyboard_slider_chfont", "keyboard_slider_chText", "keyboard_slider_chText1",
                 "keyboard_slider_chText16", "keyboard_slider_add", "keyboard_slider_del", "keyboard_sliderScale_font",
                 "keyboard_slider", "keyboard_sliderScale_Text", "keyboard_sliderScale_add", "keyboard_sliderScale_del" };
        l[2] = { "transport_bg_on", "transport_bg_off", "Transport_PlayText", "Transport_PlayMode",
                 "Transport_PlaySwitch", "Transport_StopText", "Transport_StopMode", "Transport_StopSwitch",
                 "Transport_RecordText", "Transport_RecordMode", "Transport_RecordSwitch", "Transport_PlayDashend",
                 "Transport_PlayMode2", "Transport_PlaySwitch2", "Transport_StopDashend", "Transport_StopMode3",
                 "Transport_StopSwitch3", "Transport_RecordDashend", "Transport_RecordMode4", "Transport_RecordSwitch4" };
        // Each transport row gives its "-" name separately, since that name does not follow the
        // stem + "Del" pattern the other names use.
        struct Transport { const char* knob; const char* stem; const char* minus; };
        const Transport transport[] = {
            { "Slider_PlayNumber", "Number", "Transport_slider_NumberDel" },
            { "Slider_PlayChannel", "Channel", "Transport_slider_ChannelDel" },
            { "Slider_StopNumber", "StopNumber", "Transport_slider_StipNumberDel" },
            { "Slider_StopChannel", "StopChannel", "Transport_slider_StopChannelDel" },
            { "Slider_RecordNumber", "RecordNumber", "Transport_slider_RecordNumberDel" },
            { "Slider_RecordChannel", "RecordChannel", "Transport_slider_RecordChannelDel" },
        };
        for (auto& t : transport)
        {
            const auto s = "Transport_slider_" + juce::String (t.stem);
            // A stem ending in Number gets a Text127 label and a channel stem gets Text16. For
            // example, "StopNumber" adds Transport_slider_StopNumberText127.
            const bool number = s.endsWith ("Number");
            l[2].addArray (juce::StringArray { t.knob, s + "font", s + "Text", s + "Text1",
                                               s + (number ? "Text127" : "Text16"), s + "Add", t.minus });
        }
        // The leading underscore on the Stop and Record stems yields the double underscore the
        // table's label names use, such as Transport_slider__StopScalefont.
        for (auto* stem : { "Scale", "_StopScale", "_RecordScale" })
        {
            const juce::String s ("Transport_slider_" + juce::String (stem));
            l[2].addArray (juce::StringArray { s + "font", s + "Text", s + "Add", s + "Del" });
        }
        l[2].addArray (juce::StringArray { "Slider_PlayScale", "Slider_StopScale", "Slider_RecordScale" });
        l[3] = { "knobs_bg_on", "knobs_bg_off" };
        l[4] = { "touchpad_bg_on", "touchpad_bg_off", "TouchPad_Text", "TouchPad_Mode", "TouchPad_Switch" };
        for (auto* axis : { "K1CC", "K1CH", "K2CC", "K2CH", "XCC", "XCH", "YCC", "YCH" })
        {
            const juce::String a (axis), s ("TouchPad_slider_" + a);
            // K1/K2 axes go to the knobs list and X/Y axes to the touch pad; CC axes get Text127
            // and CH axes Text16.
            auto& list = a.startsWith ("K") ? l[3] : l[4];
            list.addArray (juce::StringArray { "Slider_" + a, s + "font", s + "Text", s + "Text1", s + (a.endsWith ("CC") ? "Text127" : "Text16"),
                             s + "Add", s + "Del" });
        }
        return l;
    }();
    const Section order[] = { Section::arpeggiator, Section::keyboard, Section::transport, Section::knobs,
                              Section::touchPad };
    // An empty name returns none before any list is searched.
    if (name.isEmpty())
        return Section::none;
    // Lists are tried in order, and the first that holds the exact name decides. The
    // fixed-velocity control's names appear in none, so it yields none.
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i].contains (name))
            return order[i];
    return Section::none;
}

std::optional<uint8_t> storedByte (Kind kind, int knobValue)
{
    const auto l = limits (kind);
    // Out-of-range values are clamped first: a number of 200 stores 127, and a command of 9
    // becomes 5 and stores code 6.
    knobValue = juce::jlimit (l.minimum, l.maximum, knobValue);
    // For scale and command, 0 is the knob's bottom and stores nothing. A negative input clamps to
    // 0 and so also stores nothing.
    if ((kind == Kind::scale || kind == Kind::command) && knobValue == 0)
        return std::nullopt;
    if (kind == Kind::command)
        return (uint8_t) commandCode (knobValue);
    return (uint8_t) knobValue;
}

PX49_SettingsRecord initialRecord()
{
    // Bytes not set below keep what a default-constructed record holds, including the
    // fixed-velocity byte, which the loop skips.
    PX49_SettingsRecord r;
    for (auto& c : controls())
        if (c.kind != Kind::fixedVelocity)
            if (auto b = storedByte (c.kind, 1))
                r[(size_t) c.recordByte] = *b;
    r[touchPadByte] = 1;
    for (int b : { playModeByte, stopModeByte, recordModeByte })
        r[(size_t) b] = mmcMode;
    r[clockSourceByte] = 1;
    // minTempo 30 splits into low 30 and high 0.
    const auto tempo = tempoToBytes (minTempo);
    r[tempoLowByte] = tempo.low;
    r[tempoHighByte] = tempo.high;
    return r;
}
} // namespace Px49Rules
