/*
 * Puts the MOTE+ page's value rules into code. Each kind maps onto the shared MOTE kind with the
 * same bounds where one exists, so limits, steps and drags are delegated to MoteRules; only the
 * pad selector has bounds of its own. The pad arithmetic turns a pad 1..4 and a bank 0..3 into one
 * of sixteen slots, and the labels and slot-dependent record bytes come from that slot. One static
 * table of the 25 value controls drives the lookups by component name, the name lists that select
 * a section or let the wheel scroll, and storeValue, which initialRecord runs over every entry to
 * build a fresh record.
 */
#include "MOTETwo_ValueRules.h"

#include "pages/NoteNames.h"

namespace MoteTwoRules
{
std::optional<MoteRules::Kind> sharedKind (Kind kind)
{
    switch (kind)
    {
        case Kind::keyboardChannel: return MoteRules::Kind::keyboardChannel;
        case Kind::channel:         return MoteRules::Kind::channel;
        case Kind::joystickXNumber: return MoteRules::Kind::joystickXNumber;
        case Kind::number:          return MoteRules::Kind::number;
        // A pad note keeps a plain number's 0..127 bounds and steps, so it borrows that kind; only
        // its text differs, in valueText.
        case Kind::padNote:         return MoteRules::Kind::number;
        case Kind::command:         return MoteRules::Kind::command;
        // Every enumerator has a case, and this break is the only way out of the switch, so the
        // pad selector alone reaches nullopt and limits() supplies its bounds.
        case Kind::padSelector:     break;
    }
    return std::nullopt;
}

KindLimits limits (Kind kind)
{
    // Where a shared kind exists its limits are taken unchanged, so a change in MoteRules::limits
    // moves both pages at once.
    if (auto shared = sharedKind (kind))
        return MoteRules::limits (*shared);
    // Only the pad selector gets here, since sharedKind maps every other kind.
    return { 0, 4, 4, 1, 1, false }; // the pad selector
}

int dragThreshold (Kind kind)
{
    // The selector needs five times the travel of any other kind for one step, so a drag over the
    // same distance moves it far less.
    return kind == Kind::padSelector ? 10 : 2;
}

Step step (Kind kind, int value, Direction direction, int size)
{
    // The kind only chooses the limits; the stepping itself, including what happens at a bound, is
    // MoteRules::stepWithin's.
    return MoteRules::stepWithin (limits (kind), value, direction, size);
}

DragMove dragMove (Kind kind, float x, float y, int lastY, int pageWidth)
{
    // As with step, the kind contributes only its threshold from dragThreshold.
    return MoteRules::dragMove (x, y, lastY, pageWidth, dragThreshold (kind));
}

int padSlot (int pad, int bank)
{
    // A pad outside 1..numPads or a bank outside 0..numBanks-1 gives -1, and that includes the -1
    // that bankOf returns when no bank is on. Every store and padBytes treat -1 as "no slot".
    if (pad < 1 || pad > numPads || bank < 0 || bank >= numBanks)
        return -1;
    // The slots are pad-major: pad 1 holds slots 0..3 for banks A..D, pad 2 holds 4..7, and so on.
    // Pad 3 in bank C (2) gives 4 x 2 + 2 = 10, and pad 4 in bank D gives 15.
    return 4 * (pad - 1) + bank;
}

juce::String padLabel (int pad, int bank)
{
    // Checked through padSlot so that the label and the slot share one validity rule.
    if (padSlot (pad, bank) < 0)
        return {};
    // The label counts bank-major, unlike the slot: pad 3 in bank C is "PAD11" (3 + 4 x 2) while
    // its slot is 10.
    return "PAD" + juce::String (pad + 4 * bank);
}

int bankOf (const std::array<bool, numBanks>& on)
{
    // With several banks on, the lowest index wins; with none on, -1 comes back and padSlot
    // rejects it.
    for (int b = 0; b < numBanks; ++b)
        if (on[(size_t) b])
            return b;
    return -1;
}

juce::String selectorText (int value, const std::array<bool, numBanks>& on)
{
    // B, C and D are tested in that order and A is never tested. The first of B..D that is on sets
    // the offset; otherwise nothing is added. Example: value 3 with C on gives 3 + 8 = 11.
    const int n = on[1] ? value + 4 : on[2] ? value + 8 : on[3] ? value + 12 : value;
    // Numbers outside 1..16 give an empty text, so a selector value of 0 under bank A, or under no
    // bank, shows nothing.
    if (n < 1 || n > 16)
        return {};
    return "PAD" + juce::String (n);
}

namespace
{
juce::String translated (const juce::String& name)
{
    // An empty name is returned as it is rather than looked up, so a command value without a name
    // leaves the label blank.
    return name.isEmpty() ? name : juce::translate (name);
}
} // namespace

juce::String valueText (Kind kind, int value, bool padNoteView)
{
    switch (kind)
    {
        // Any value above 127 (the header's 128 for pitch bend) reads "Pitch". joystickXCaption
        // switches on the same test.
        case Kind::joystickXNumber: return value > 127 ? juce::translate ("Pitch") : juce::String (value);
        // The command's name comes from the MOTE rules and is translated here.
        case Kind::command:         return translated (MoteRules::commandName (value));
        // The note view shows the value's note name; the CC view shows the plain number.
        case Kind::padNote:         return padNoteView ? noteName (value) : juce::String (value);
        case Kind::padSelector:
        case Kind::keyboardChannel:
        case Kind::channel:
        // These kinds fall through to the plain number below.
        case Kind::number:          break;
    }
    return juce::String (value);
}

juce::String joystickXCaption (int value)
{
    // Uses the same test as valueText, so the caption and the value text change together at 128.
    return juce::translate (value > 127 ? "Pitch" : "CC Number");
}

// The table is built once, on the first call, and the reference to it stays valid for the
// program's life, so the pointers the lookups below hand out stay valid too. Entries run keyboard,
// joystick, knobs, pads, transport. A recordByte of -1 marks the three pad controls, whose byte
// depends on the slot, and null low/high names mark the command and pad-selector controls, which
// have no range labels. The transport bytes follow the header's helpers: Stop's 87, 88 and 89 are
// 82, 83 and 84 plus 5 x 1.
const std::array<ControlInfo, numControls>& controls()
{
    using K = Kind;
    using S = Section;
    // clang-format off
    static const std::array<ControlInfo, numControls> table { {
        { "moteTwo_keyboard_slider_ch", "moteTwo_keyboard_slider_chfont", "moteTwo_keyboard_slider_chText",
          "moteTwo_keyboard_slider_chText1", "moteTwo_keyboard_slider_chText16", "moteTwo_keyboard_slider_add",
          "moteTwo_keyboard_slider_del", K::keyboardChannel, 0, S::keyboard },

        { "moteTwo_joyStick_Slider_XCC", "moteTwo_joyStick_slider_XCCfont", "moteTwo_joyStick_slider_XCCText",
          "moteTwo_joyStick_slider_XCCText1", "moteTwo_joyStick_slider_XCCText127", "moteTwo_joyStick_slider_XCCAdd",
          "moteTwo_joyStick_slider_XCCDel", K::joystickXNumber, 76, S::joystick },
        { "moteTwo_joyStick_Slider_XCH", "moteTwo_joyStick_slider_XCHfont", "moteTwo_joyStick_slider_XCHText",
          "moteTwo_joyStick_slider_XCHText1", "moteTwo_joyStick_slider_XCHText16", "moteTwo_joyStick_slider_XCHAdd",
          "moteTwo_joyStick_slider_XCHDel", K::channel, 78, S::joystick },
        { "moteTwo_joyStick_Slider_YCC", "moteTwo_joyStick_slider_YCCfont", "moteTwo_joyStick_slider_YCCText",
          "moteTwo_joyStick_slider_YCCText1", "moteTwo_joyStick_slider_YCCText127", "moteTwo_joyStick_slider_YCCAdd",
          "moteTwo_joyStick_slider_YCCDel", K::number, 79, S::joystick },
        { "moteTwo_joyStick_Slider_YCH", "moteTwo_joyStick_slider_YCHfont", "moteTwo_joyStick_slider_YCHText",
          "moteTwo_joyStick_slider_YCHText1", "moteTwo_joyStick_slider_YCHText16", "moteTwo_joyStick_slider_YCHAdd",
          "moteTwo_joyStick_slider_YCHDel", K::channel, 80, S::joystick },

        { "moteTwo_knobs_Slider_K1CC", "moteTwo_knobs_slider_K1CCfont", "moteTwo_knobs_slider_K1CCText",
          "moteTwo_knobs_slider_K1CCText1", "moteTwo_knobs_slider_K1CCText127", "moteTwo_knobs_slider_K1CCAdd",
          "moteTwo_knobs_slider_K1CCDel", K::number, 2, S::knobs },
        { "moteTwo_knobs_Slider_K1CH", "moteTwo_knobs_slider_K1CHfont", "moteTwo_knobs_slider_K1CHText",
          "moteTwo_knobs_slider_K1CHText1", "moteTwo_knobs_slider_K1CHText16", "moteTwo_knobs_slider_K1CHAdd",
          "moteTwo_knobs_slider_K1CHDel", K::channel, 3, S::knobs },
        { "moteTwo_knobs_Slider_K2CC", "moteTwo_knobs_slider_K2CCfont", "moteTwo_knobs_slider_K2CCText",
          "moteTwo_knobs_slider_K2CCText1", "moteTwo_knobs_slider_K2CCText127", "moteTwo_knobs_slider_K2CCAdd",
          "moteTwo_knobs_slider_K2CCDel", K::number, 4, S::knobs },
        { "moteTwo_knobs_Slider_K2CH", "moteTwo_knobs_slider_K2CHfont", "moteTwo_knobs_slider_K2CHText",
          "moteTwo_knobs_slider_K2CHText1", "moteTwo_knobs_slider_K2CHText16", "moteTwo_knobs_slider_K2CHAdd",
          "moteTwo_knobs_slider_K2CHDel", K::channel, 5, S::knobs },
        { "moteTwo_knobs_Slider_K3CC", "moteTwo_knobs_slider_K3CCfont", "moteTwo_knobs_slider_K3CCText",
          "moteTwo_knobs_slider_K3CCText1", "moteTwo_knobs_slider_K3CCText127", "moteTwo_knobs_slider_K3CCAdd",
          "moteTwo_knobs_slider_K3CCDel", K::number, 6, S::knobs },
        { "moteTwo_knobs_Slider_K3CH", "moteTwo_knobs_slider_K3CHfont", "moteTwo_knobs_slider_K3CHText",
          "moteTwo_knobs_slider_K3CHText1", "moteTwo_knobs_slider_K3CHText16", "moteTwo_knobs_slider_K3CHAdd",
          "moteTwo_knobs_slider_K3CHDel", K::channel, 7, S::knobs },
        { "moteTwo_knobs_Slider_K4CC", "moteTwo_knobs_slider_K4CCfont", "moteTwo_knobs_slider_K4CCText",
          "moteTwo_knobs_slider_K4CCText1", "moteTwo_knobs_slider_K4CCText127", "moteTwo_knobs_slider_K4CCAdd",
          "moteTwo_knobs_slider_K4CCDel", K::number, 8, S::knobs },
        { "moteTwo_knobs_Slider_K4CH", "moteTwo_knobs_slider_K4CHfont", "moteTwo_knobs_slider_K4CHText",
          "moteTwo_knobs_slider_K4CHText1", "moteTwo_knobs_slider_K4CHText16", "moteTwo_knobs_slider_K4CHAdd",
          "moteTwo_knobs_slider_K4CHDel", K::channel, 9, S::knobs },

        { "moteTwo_pads_Slider_CC", "moteTwo_pads_slider_CCfont", "moteTwo_pads_slider_CCText",
          "moteTwo_pads_slider_CCText1", "moteTwo_pads_slider_CCText127", "moteTwo_pads_slider_CCAdd",
          "moteTwo_pads_slider_CCDel", K::padNote, -1, S::pads },
        { "moteTwo_pads_Slider_CH", "moteTwo_pads_slider_CHfont", "moteTwo_pads_slider_CHText",
          "moteTwo_pads_slider_CHText1", "moteTwo_pads_slider_CHText16", "moteTwo_pads_slider_CHAdd",
          "moteTwo_pads_slider_CHDel", K::channel, -1, S::pads },
        { "moteTwo_pads_Slider_pad", "moteTwo_pads_slider_padFont", "moteTwo_pads_slider_padText", nullptr, nullptr,
          "moteTwo_pads_slider_padAdd", "moteTwo_pads_slider_padDel", K::padSelector, -1, S::pads },

        { "Slider_PlayNumber", "Transport_slider_Numberfont", "Transport_slider_NumberText",
          "Transport_slider_NumberText1", "Transport_slider_NumberText127", "Transport_slider_NumberAdd",
          "Transport_slider_NumberDel", K::number, 82, S::transport },
        { "Slider_PlayChannel", "Transport_slider_Channelfont", "Transport_slider_ChannelText",
          "Transport_slider_ChannelText1", "Transport_slider_ChannelText16", "Transport_slider_ChannelAdd",
          "Transport_slider_ChannelDel", K::channel, 84, S::transport },
        { "Slider_PlayScale", "Transport_slider_Scalefont", "Transport_slider_ScaleText", nullptr, nullptr,
          "Transport_slider_ScaleAdd", "Transport_slider_ScaleDel", K::command, 83, S::transport },
        { "Slider_StopNumber", "Transport_slider_StopNumberfont", "Transport_slider_StopNumberText",
          "Transport_slider_StopNumberText1", "Transport_slider_StopNumberText127", "Transport_slider_StopNumberAdd",
          "Transport_slider_StipNumberDel", K::number, 87, S::transport },
        { "Slider_StopChannel", "Transport_slider_StopChannelfont", "Transport_slider_StopChannelText",
          "Transport_slider_StopChannelText1", "Transport_slider_StopChannelText16", "Transport_slider_StopChannelAdd",
          "Transport_slider_StopChannelDel", K::channel, 89, S::transport },
        { "Slider_StopScale", "Transport_slider__StopScalefont", "Transport_slider__StopScaleText", nullptr, nullptr,
          "Transport_slider__StopScaleAdd", "Transport_slider__StopScaleDel", K::command, 88, S::transport },
        { "Slider_RecordNumber", "Transport_slider_RecordNumberfont", "Transport_slider_RecordNumberText",
          "Transport_slider_RecordNumberText1", "Transport_slider_RecordNumberText127",
          "Transport_slider_RecordNumberAdd", "Transport_slider_RecordNumberDel", K::number, 92, S::transport },
        { "Slider_RecordChannel", "Transport_slider_RecordChannelfont", "Transport_slider_RecordChannelText",
          "Transport_slider_RecordChannelText1", "Transport_slider_RecordChannelText16",
          "Transport_slider_RecordChannelAdd", "Transport_slider_RecordChannelDel", K::channel, 94, S::transport },
        { "Slider_RecordScale", "Transport_slider__RecordScalefont", "Transport_slider__RecordScaleText", nullptr,
          nullptr, "Transport_slider__RecordScaleAdd", "Transport_slider__RecordScaleDel", K::command, 93,
          S::transport },
    } };
    // clang-format on
    return table;
}

const ControlInfo* controlForLabelName (const juce::String& labelName)
{
    // A linear walk over the 25 entries; the first match wins, and nullptr comes back when none
    // matches.
    for (auto& c : controls())
        if (labelName == c.labelName)
            return &c;
    return nullptr;
}

const ControlInfo* controlForKnobName (const juce::String& knobName)
{
    // The same walk as controlForLabelName, matching knob names instead.
    for (auto& c : controls())
        if (knobName == c.knobName)
            return &c;
    return nullptr;
}

namespace
{
// Names of each section besides its value controls' (pictures, frames, switches,
// captions); all of them select the section, and the wheel scrolls over them.
const juce::StringArray& sectionExtras (Section section)
{
    static const juce::StringArray keyboard { "moteTwo_keyboard_bg_on", "moteTwo_keyboard_bg_off",
                                              "moteTwo_keyboard_VelCur_text" };
    static const juce::StringArray joystick { "moteTwo_joyStick_bg_on", "moteTwo_joyStick_bg_off",
                                              "moteTwo_joyStick_Ximg",  "moteTwo_joyStick_Yimg",
                                              "moteTwo_joyStick_Mode3", "moteTwo_joyStick_Mode4" };
    static const juce::StringArray knobs { "moteTwo_KnobOn",      "moteTwo_KnobOff",     "moteTwo_knobs_K1Img",
                                           "moteTwo_knobs_K2Img", "moteTwo_knobs_K3Img", "moteTwo_knobs_K4Img",
                                           "moteTwo_knobs_K1Lab", "moteTwo_knobs_K2Lab", "moteTwo_knobs_K3Lab",
                                           "moteTwo_knobs_K4Lab" };
    static const juce::StringArray pads { "moteTwo_PadsOn", "moteTwo_PadsOff", "moteTwo_PADs_Mode_Switch",
                                          "moteTwo_PADs_type_Switch", "moteTwo_pads_bank_bg" };
    static const juce::StringArray transport {
        "moteTwo_transport_bg_on", "moteTwo_transport_bg_off", "moteTwo_transport_play_line",
        "moteTwo_transport_stop_line", "moteTwo_transport_record_line", "Transport_PlayText", "Transport_StopText",
        "Transport_RecordText", "Transport_PlaySwitch", "Transport_StopSwitch", "Transport_RecordSwitch",
        "Transport_PlayMode", "Transport_StopMode", "Transport_RecordMode", "Transport_PlaySwitch2",
        "Transport_StopSwitch3", "Transport_RecordSwitch4", "Transport_PlayMode2", "Transport_StopMode3",
        "Transport_RecordMode4"
    };
    // The empty list is kept static so that Section::none can also be answered with a reference
    // that outlives the call.
    static const juce::StringArray none;
    switch (section)
    {
        case Section::keyboard:  return keyboard;
        case Section::joystick:  return joystick;
        case Section::knobs:     return knobs;
        case Section::pads:      return pads;
        case Section::transport: return transport;
        case Section::none:      break;
    }
    // Section::none, and any value not listed above, gets the empty list.
    return none;
}

void addNonNull (juce::StringArray& names, std::initializer_list<const char*> list)
{
    // The null entries are the missing range labels of the command and pad-selector controls;
    // skipping them keeps nullptr out of the name lists.
    for (auto* n : list)
        if (n != nullptr)
            names.add (n);
}
} // namespace

juce::StringArray sectionNames (Section section)
{
    // Nothing selects "none", so an empty list comes back at once.
    if (section == Section::none)
        return {};
    // A copy of the extras, so the appends below never touch the static lists.
    auto names = sectionExtras (section);
    // Each control of the section adds its seven names in table order, leaving out the nulls.
    for (auto& c : controls())
        if (c.section == section)
            addNonNull (names, { c.knobName, c.labelName, c.captionName, c.lowName, c.highName, c.plusName,
                                 c.minusName });
    if (section == Section::pads)
        names.add ("moteTwo_pads"); // the "Note", "CC", "TYPE", "Gate" and "Toggle" labels
    return names;
}

Section sectionOfName (const juce::String& componentName)
{
    // The empty name is answered before the lists are built or searched, so it never matches
    // anything.
    if (componentName.isEmpty())
        return Section::none;
    // Built from sectionNames once, on the first call that gets past the empty-name test; later
    // calls only search.
    static const std::array<std::pair<Section, juce::StringArray>, 5> lists {
        { { Section::keyboard, sectionNames (Section::keyboard) },
          { Section::joystick, sectionNames (Section::joystick) },
          { Section::knobs, sectionNames (Section::knobs) },
          { Section::pads, sectionNames (Section::pads) },
          { Section::transport, sectionNames (Section::transport) } }
    };
    // Sections are searched in keyboard-to-transport order, and the first list holding the name
    // decides.
    for (auto& [section, names] : lists)
        if (names.contains (componentName))
            return section;
    return Section::none;
}

const juce::StringArray& scrollNames()
{
    // Built once, on the first call, from every section's extras plus each control's caption,
    // range labels and plus/minus buttons. Knobs and value labels are left out, so the wheel steps
    // their values; one knob is the exception added below.
    static const juce::StringArray names = []
    {
        juce::StringArray n;
        for (auto s : { Section::keyboard, Section::joystick, Section::knobs, Section::pads, Section::transport })
            n.addArray (sectionExtras (s));
        for (auto& c : controls())
            addNonNull (n, { c.captionName, c.lowName, c.highName, c.plusName, c.minusName });
        n.add ("moteTwo_keyboard_slider_ch"); // the one knob over which the wheel also scrolls
        return n;
    }();
    return names;
}

bool storeValue (MOTETwo_SettingsRecord& record, const ControlInfo& control, int value)
{
    // The pad controls carry -1 and are refused here, because their bytes depend on the slot; they
    // go through the storePad functions instead.
    if (control.recordByte < 0)
        return false;

    const auto l = limits (control.kind);
    // The value is clamped to the kind's bounds before any byte is written, so an out-of-range
    // value lands on the nearest bound.
    value = juce::jlimit (l.minimum, l.maximum, value);
    const auto at = (size_t) control.recordByte;

    if (control.kind == Kind::joystickXNumber)
    {
        // Pitch bend is stored as 0 in byte 76 with 1 in byte 77; a CC number is stored as itself
        // with 0 beside it. Example: 128 writes 0 and 1; 64 writes 64 and 0.
        const bool pitch = value > 127;
        record[at] = (uint8_t) (pitch ? 0 : value);
        record[at + 1] = (uint8_t) (pitch ? 1 : 0);
        return true;
    }

    // A command of 0 is refused, so the record keeps the command it already held.
    if (control.kind == Kind::command && value == 0)
        return false;

    // Every other kind writes its clamped value into its single byte.
    record[at] = (uint8_t) value;
    return true;
}

bool storePadNumber (MOTETwo_SettingsRecord& record, const PadView& view, int value)
{
    // No slot (a pad outside 1..4, or no bank) means nothing is written and false comes back.
    const int slot = padSlot (view.pad, view.bank);
    if (slot < 0)
        return false;
    // The CC view writes byte 28 + slot and the note view 11 + slot, clamped to 0..127. Pad 2 in
    // bank B (slot 5) in the CC view writes byte 33.
    record[(size_t) (view.ccView ? padNumberByte (slot) : padNoteByte (slot))] = (uint8_t) juce::jlimit (0, 127, value);
    return true;
}

bool storePadChannel (MOTETwo_SettingsRecord& record, const PadView& view, int value)
{
    value = juce::jlimit (0, 16, value);
    // The note view has one channel for all pads, byte 27, so it is written even without a slot.
    if (! view.ccView)
    {
        record[padNoteChannelByte] = (uint8_t) value;
        return true;
    }
    // Only the CC view needs a slot: pad 2 in bank B writes byte 44 + 5 = 49.
    const int slot = padSlot (view.pad, view.bank);
    if (slot < 0)
        return false;
    record[(size_t) padChannelByte (slot)] = (uint8_t) value;
    return true;
}

bool storePadToggle (MOTETwo_SettingsRecord& record, const PadView& view, bool toggle)
{
    const int slot = padSlot (view.pad, view.bank);
    if (slot < 0)
        return false;
    // The type switch writes 1 for on and 0 for off at byte 60 + slot.
    record[(size_t) padToggleByte (slot)] = toggle ? 1 : 0;
    return true;
}

PadBytes padBytes (const PadView& view)
{
    // Every byte starts at -1 and the label empty, meaning "leave that control as it is".
    PadBytes bytes;
    const int slot = padSlot (view.pad, view.bank);
    // With a slot, the number and the label are filled. The channel and toggle are filled only in
    // the CC view, since the note view's channel is shared and the note view has no type switch.
    if (slot >= 0)
    {
        bytes.number = view.ccView ? padNumberByte (slot) : padNoteByte (slot);
        bytes.label = padLabel (view.pad, view.bank);
        if (view.ccView)
        {
            bytes.channel = padChannelByte (slot);
            bytes.toggle = padToggleByte (slot);
        }
    }
    // Set after the slot test so that the note view still loads byte 27 when no bank is on. Pad 2
    // with bank -1 in the note view gives number -1, channel 27, toggle -1 and no label.
    if (! view.ccView)
        bytes.channel = padNoteChannelByte;
    return bytes;
}

MOTETwo_SettingsRecord initialRecord()
{
    // Starts from whatever a default-constructed record holds; only the bytes written below are
    // set here.
    MOTETwo_SettingsRecord r;
    // Every value control stores 1. The three pad controls are refused by storeValue, the commands
    // store 1, and joystick X stores 1 in byte 76 and 0 in byte 77.
    for (auto& c : controls())
        storeValue (r, c, 1);
    // Pad 1 of bank A in the note view is slot 0, so byte 11 gets 1 and the shared channel byte 27
    // gets 1.
    const PadView firstPad { 1, 0, false };
    storePadNumber (r, firstPad, 1);
    storePadChannel (r, firstPad, 1);
    // Bytes 81, 86 and 91, the mode bytes of Play, Stop and Record, are set to 1.
    for (int button = 0; button < 3; ++button)
        r[(size_t) transportModeByte (button)] = 1;
    return r;
}
} // namespace MoteTwoRules
