// The KS4, KS6, KS8 and KS8H keep their settings in 16 groups of six data bytes, the
// same in the write block and the dump; a group's last two bytes are 00 7F on the wire.
// Groups: the two wheels (mode, number, channel), the two pedals, the six transport
// buttons (Gate/Toggle, channel, number and the protocol each button carries), the four
// knobs, the X-Knob, and the keyboard group (scale mode, channel, scale, velocity curve).
// Modes, the keyboard channel, the scale and the curve count from 0 on the keyboard.
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
std::vector<KeyboardByteMap::Setting> ksrSettings()
{
    std::vector<KeyboardByteMap::Setting> s {
        { "wheel1.channel", 1 }, { "wheel1.number", 2 }, { "wheel1.mode", 3 },
        { "wheel2.channel", 7 }, { "wheel2.number", 8 }, { "wheel2.mode", 9 },
        { "pedal1.channel", 13 }, { "pedal1.number", 14 },
        { "pedal2.channel", 19 }, { "pedal2.number", 20 },
    };
    for (int k = 0; k < 6; ++k)
    {
        const auto button = "transport" + std::to_string (k + 1) + ".";
        const int at = 24 + 6 * k;
        s.push_back ({ button + "toggle", at });
        s.push_back ({ button + "channel", at + 1 });
        s.push_back ({ button + "number", at + 2 });
        s.push_back ({ button + "protocol", at + 3 });
    }
    for (int j = 0; j < 4; ++j)
    {
        const auto knob = "knob" + std::to_string (j + 1) + ".";
        const int at = 60 + 6 * j;
        s.push_back ({ knob + "channel", at + 1 });
        s.push_back ({ knob + "number", at + 2 });
    }
    s.push_back ({ "xKnob.channel", 85 });
    s.push_back ({ "xKnob.number", 86 });
    s.push_back ({ "xKnob.mode", 87 });
    s.push_back ({ "scaleMode", 90 });
    s.push_back ({ "keyboardChannel", 91 });
    s.push_back ({ "scale", 92 });
    s.push_back ({ "velocityCurve", 93 });
    return s;
}

const bool registered = registerKeyboardByteMap ({
    { SimulatedKeyboard::Model::ks4, SimulatedKeyboard::Model::ks6, SimulatedKeyboard::Model::ks8,
      SimulatedKeyboard::Model::ks8h },
    96,
    ksrSettings(),
});
// The curve write's code (the write block's curve byte counts from 0 too).
const bool curveRegistered = registerCurveSetting ({ SimulatedKeyboard::Model::ks4, SimulatedKeyboard::Model::ks6,
                                                     SimulatedKeyboard::Model::ks8, SimulatedKeyboard::Model::ks8h },
                                                   "velocityCurve");
} // namespace
