// The MOTE+ keeps 96 settings, one per data byte of its write block and dump: the
// keyboard channel and the velocity curve, the knobs K1..K4 (number, channel), the pad
// mode, sixteen pad notes, one note channel, sixteen pad CC numbers, sixteen CC channels
// and sixteen Gate/Toggle types (slot 4 x (pad - 1) + bank), the joystick, and the three
// transport buttons (Play, Stop, Record: mode, number, command, channel, toggle). The
// command is the keyboard's own code, 0 Stop, 1 Play, 2 Fast Forward, 3 Rewind, 4 Record.
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
KeyboardByteMap moteTwoMap()
{
    KeyboardByteMap map;
    map.models = { SimulatedKeyboard::Model::moteTwo };
    map.payloadSize = 96;
    auto add = [&map] (std::string name, int position) { map.settings.push_back ({ std::move (name), position }); };

    add ("keyboardChannel", 0);
    add ("velocityCurve", 1);
    for (int k = 0; k < 4; ++k)
    {
        add ("knob." + std::to_string (k + 1) + ".number", 2 + 2 * k);
        add ("knob." + std::to_string (k + 1) + ".channel", 3 + 2 * k);
    }
    add ("pads.mode", 10);
    add ("pads.noteChannel", 27);
    for (int slot = 0; slot < 16; ++slot)
    {
        const auto s = "pad.slot" + std::to_string (slot);
        add (s + ".note", 11 + slot);
        add (s + ".number", 28 + slot);
        add (s + ".channel", 44 + slot);
        add (s + ".toggle", 60 + slot);
    }
    add ("joystick.x.number", 76);
    add ("joystick.x.pitch", 77);
    add ("joystick.x.channel", 78);
    add ("joystick.y.number", 79);
    add ("joystick.y.channel", 80);
    const char* const buttons[] = { "play", "stop", "record" };
    for (int b = 0; b < 3; ++b)
    {
        const std::string n (buttons[b]);
        add (n + ".mode", 81 + 5 * b);
        add (n + ".number", 82 + 5 * b);
        add (n + ".command", 83 + 5 * b);
        add (n + ".channel", 84 + 5 * b);
        add (n + ".toggle", 85 + 5 * b);
    }
    return map;
}

const bool registered = registerKeyboardByteMap (moteTwoMap());
// The custom curve write sets 1 (Custom).
const bool curveRegistered = registerCurveSetting ({ SimulatedKeyboard::Model::moteTwo }, "velocityCurve");
} // namespace
