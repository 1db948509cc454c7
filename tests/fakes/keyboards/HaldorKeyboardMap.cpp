// The Haldor 6 and Haldor 8 keep 121 settings. Their write block and dump carry them as
// 121 data bytes in this order: the X-knob (mode; number and channel for CC, then for
// DAW), the transport buttons (mode: 3 MCU, 4 HUI, 1 CC; six buttons of number, channel,
// toggle), eight knobs (number, channel), the control buttons (mode; eight buttons of
// number, channel, toggle, program), the keys (channel, velocity curve, scale, scale
// mode), the pads (mode; eight notes, one note channel; eight of number, channel,
// toggle), the two pedals, the two touch strips (the first one's assignment over two
// bytes, high then low) and the fixed velocity.
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
KeyboardByteMap haldorMap()
{
    KeyboardByteMap map;
    map.models = { SimulatedKeyboard::Model::haldor6, SimulatedKeyboard::Model::haldor8 };
    map.payloadSize = 121;
    auto add = [&map] (const std::string& name, int position) { map.settings.push_back ({ name, position }); };
    auto item = [] (const char* prefix, int n) { return std::string (prefix) + std::to_string (n); };

    add ("xKnob.mode", 0);
    add ("xKnob.cc.number", 1);
    add ("xKnob.cc.channel", 2);
    add ("xKnob.daw.number", 3);
    add ("xKnob.daw.channel", 4);
    add ("transport.mode", 5);
    for (int i = 0; i < 6; ++i)
    {
        add (item ("transport.b", i + 1) + ".number", 6 + 3 * i);
        add (item ("transport.b", i + 1) + ".channel", 7 + 3 * i);
        add (item ("transport.b", i + 1) + ".toggle", 8 + 3 * i);
    }
    for (int i = 0; i < 8; ++i)
    {
        add (item ("knob.k", i + 1) + ".number", 24 + 2 * i);
        add (item ("knob.k", i + 1) + ".channel", 25 + 2 * i);
    }
    add ("controlButtons.mode", 40);
    for (int i = 0; i < 8; ++i)
    {
        add (item ("controlButtons.b", i + 1) + ".number", 41 + 4 * i);
        add (item ("controlButtons.b", i + 1) + ".channel", 42 + 4 * i);
        add (item ("controlButtons.b", i + 1) + ".toggle", 43 + 4 * i);
        add (item ("controlButtons.b", i + 1) + ".program", 44 + 4 * i);
    }
    add ("keyboard.channel", 73);
    add ("keyboard.velocityCurve", 74);
    add ("keyboard.scale", 75);
    add ("keyboard.scaleMode", 76);
    add ("pads.mode", 77);
    for (int i = 0; i < 8; ++i)
        add (item ("pads.p", i + 1) + ".note", 78 + i);
    add ("pads.noteChannel", 86);
    for (int i = 0; i < 8; ++i)
    {
        add (item ("pads.p", i + 1) + ".number", 87 + 3 * i);
        add (item ("pads.p", i + 1) + ".channel", 88 + 3 * i);
        add (item ("pads.p", i + 1) + ".toggle", 89 + 3 * i);
    }
    add ("sustain.number", 111);
    add ("sustain.channel", 112);
    add ("expression.number", 113);
    add ("expression.channel", 114);
    add ("touch1.assignment.high", 115);
    add ("touch1.assignment.low", 116);
    add ("touch1.channel", 117);
    add ("touch2.number", 118);
    add ("touch2.channel", 119);
    add ("keyboard.fixedVelocity", 120);
    return map;
}

const bool registered = registerKeyboardByteMap (haldorMap());
// The curve write carries the curve number 1..5.
const bool curveRegistered = registerCurveSetting ({ SimulatedKeyboard::Model::haldor6, SimulatedKeyboard::Model::haldor8 },
                                                   "keyboard.velocityCurve");
} // namespace
