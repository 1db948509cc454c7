/*
 * Implements the MOTE page's value rules. limits gives each kind its knob range, its step bounds
 * and its drag step; stepWithin, dragMove and wheelScroll turn button, drag and wheel input into
 * moves checked against those values. valueText and commandName give the label texts. controls()
 * is the static table tying each knob and label name to a kind, a record byte and a section;
 * storeValue writes a knob value into the settings record, and initialRecord builds a fresh record
 * through it.
 */
#include "MOTE_ValueRules.h"

namespace MoteRules
{
KindLimits limits (Kind kind)
{
    switch (kind)
    {
        // Fields in order: minimum, maximum, raiseBound, lowerBound, dragStep, skewed. The bounds
        // equal the range ends, except that command lowers only above 1 while its knob still
        // reaches 0.
        case Kind::keyboardChannel: return { 1, 16, 16, 1, 1, true };
        case Kind::channel:         return { 0, 16, 16, 0, 1, true };
        case Kind::joystickXNumber: return { 0, 128, 128, 0, 4, false };
        case Kind::number:          return { 0, 127, 127, 0, 4, false };
        case Kind::command:         return { 0, 5, 5, 1, 1, false };
    }
    // A kind outside the switch gets an empty 0..0 range with a step of 1.
    return { 0, 0, 0, 0, 1, false };
}

int limitToRange (Kind kind, int value)
{
    auto l = limits (kind);
    return juce::jlimit (l.minimum, l.maximum, value);
}

Step step (Kind kind, int value, Direction direction, int size)
{
    return stepWithin (limits (kind), value, direction, size);
}

Step stepWithin (const KindLimits& l, int value, Direction direction, int size)
{
    const bool raising = direction == Direction::raise;
    const int bound = raising ? l.raiseBound : l.lowerBound;

    // A move happens only strictly inside the bound. For example, raising number 125 by 4 gives
    // target 129: the label shows 129 and the knob is limited to 127.
    if (raising ? value < bound : value > bound)
    {
        const int target = raising ? value + size : value - size;
        return { Step::Outcome::moved, target, juce::jlimit (l.minimum, l.maximum, target) };
    }

    // At the bound the value is kept as atBound. A value past it, such as command 0 being lowered
    // (0 is not above 1 and is not 1), is beyond, so nothing happens.
    if (value == bound)
        return { Step::Outcome::atBound, value, value };

    return { Step::Outcome::beyond, value, value };
}

Direction wheelDirection (float deltaY)
{
    return deltaY > 0.0f ? Direction::raise : Direction::lower;
}

DragMove dragMove (float x, float y, int lastY, int pageWidth)
{
    return dragMove (x, y, lastY, pageWidth, 2);
}

DragMove dragMove (float x, float y, int lastY, int pageWidth, int threshold)
{
    // With a page width of 800 the band is 40 pixels, so x must lie in 0..40 exclusive. Dragging
    // down (a larger y) lowers the value.
    const int band = pageWidth / 20;
    const bool inBand = x > 0.0f && x < (float) band;

    if (! inBand)
        return DragMove::none;
    if (y > (float) (lastY + threshold))
        return DragMove::lower;
    if (y < (float) (lastY - threshold))
        return DragMove::raise;
    return DragMove::none;
}

WheelScroll wheelScroll (float deltaY, int scrollPosition, int currentViewY)
{
    WheelScroll s { scrollPosition, std::nullopt };
    // Up with position 0 matches neither branch, so the position is returned as it was with no
    // viewY. Up at position 60 with view 30 gives -30, which the check below turns into 0.
    if (deltaY > 0.0f && scrollPosition >= 1)
    {
        s.scrollPosition = currentViewY - scrollStep;
        s.viewY = s.scrollPosition;
    }
    else if (deltaY <= 0.0f && scrollPosition >= 0)
    {
        s.scrollPosition = currentViewY + scrollStep;
        s.viewY = s.scrollPosition;
    }
    if (s.scrollPosition < 0)
    {
        s.scrollPosition = 0;
        s.viewY = 0;
    }
    return s;
}

juce::String commandName (int value)
{
    // 0 and anything above 5 give an empty name, which valueText passes on as an empty label.
    switch (value)
    {
        case 1: return "Stop";
        case 2: return "Play";
        case 3: return "Fast Forward";
        case 4: return "Rewind";
        case 5: return "Record";
        default: return {};
    }
}

juce::String valueText (Kind kind, int value)
{
    // Only the joystick X kind can reach 128, which shows as the translated "Pitch".
    if (kind == Kind::joystickXNumber && value > 127)
        return juce::translate ("Pitch");

    if (kind == Kind::command)
    {
        auto name = commandName (value);
        return name.isEmpty() ? juce::String() : juce::translate (name);
    }

    return juce::String (value);
}

juce::String joystickXCaption (int value)
{
    return value > 127 ? juce::translate ("Pitch") : juce::translate ("CC Number");
}

const std::array<ControlInfo, numControls>& controls()
{
    static const std::array<ControlInfo, numControls> table { {
        { "moteOne_keyboard_slider_ch", "moteOne_keyboard_slider_chfont", Kind::keyboardChannel, 0, Section::keyboard },
        { "moteOne_joyStick_Slider_XCC", "moteOne_joyStick_slider_XCCfont", Kind::joystickXNumber, 2, Section::joystick },
        { "moteOne_joyStick_Slider_XCH", "moteOne_joyStick_slider_XCHfont", Kind::channel, 4, Section::joystick },
        { "moteOne_joyStick_Slider_YCC", "moteOne_joyStick_slider_YCCfont", Kind::number, 5, Section::joystick },
        { "moteOne_joyStick_Slider_YCH", "moteOne_joyStick_slider_YCHfont", Kind::channel, 6, Section::joystick },
        { "Slider_RecordNumber", "Transport_slider_RecordNumberfont", Kind::number, 18, Section::transport },
        { "Slider_RecordChannel", "Transport_slider_RecordChannelfont", Kind::channel, 20, Section::transport },
        { "Slider_RecordScale", "Transport_slider__RecordScalefont", Kind::command, 19, Section::transport },
        { "Slider_StopNumber", "Transport_slider_StopNumberfont", Kind::number, 13, Section::transport },
        { "Slider_StopChannel", "Transport_slider_StopChannelfont", Kind::channel, 15, Section::transport },
        { "Slider_StopScale", "Transport_slider__StopScalefont", Kind::command, 14, Section::transport },
        { "Slider_PlayNumber", "Transport_slider_Numberfont", Kind::number, 8, Section::transport },
        { "Slider_PlayChannel", "Transport_slider_Channelfont", Kind::channel, 10, Section::transport },
        { "Slider_PlayScale", "Transport_slider_Scalefont", Kind::command, 9, Section::transport },
    } };
    return table;
}

const ControlInfo* controlForLabelName (const juce::String& labelName)
{
    // The first control whose label name matches is returned.
    for (auto& c : controls())
        if (labelName == c.labelName)
            return &c;
    return nullptr;
}

bool storeValue (MOTE_SettingsRecord& record, const ControlInfo& control, int value)
{
    value = limitToRange (control.kind, value);
    const auto at = (size_t) control.recordByte;

    // Pitch bend takes two bytes. 128 stores 0 at the byte and 1 after it, while 64 stores 64 and
    // 0, so the second byte marks pitch.
    if (control.kind == Kind::joystickXNumber)
    {
        const bool pitch = value > 127;
        record[at] = (uint8_t) (pitch ? 0 : value);
        record[at + 1] = (uint8_t) (pitch ? 1 : 0);
        return true;
    }

    // A command knob at 0 leaves the record byte as it was and reports false.
    if (control.kind == Kind::command && value == 0)
        return false;

    record[at] = (uint8_t) value;
    return true;
}

MOTE_SettingsRecord initialRecord()
{
    MOTE_SettingsRecord r;
    // Every control is stored as 1. For the joystick X control this writes bytes 2 and 3 as 1 and
    // 0.
    for (auto& c : controls())
        storeValue (r, c, 1);
    // Set the three transport mode bytes to 1. Bytes not written here keep whatever value a new
    // record starts with.
    for (int b : { playModeByte, stopModeByte, recordModeByte })
        r[(size_t) b] = 1;
    return r;
}
} // namespace MoteRules
