// The Orvex 4, 6, 8 and 8H keep their settings in 1027 data bytes of the write block and
// the dump (message bytes 8 .. 1034):
//   0        the current scene, counted from 0 (10 .. 14 are the five user scenes)
//   1 .. 43  the shared settings: modulation channel, standby, bank MSB and LSB, velocity
//            curve, keyboard channel, scale, scale mode and aftertouch switches, one byte
//            the keyboard keeps unexplained, modulation number, the arpeggiator (swing, rate,
//            tempo low and high, order, octave, gate, mutate, latch, clock), three pedals of
//            six bytes (mode, number, channel, type, a byte of 0, program channel), the split
//            (left and right channel, split point, control assignment)
//   44 .. 46 the X-band value, high part first, then its low part and its channel
//   47 + 196 (s - 1) .. 242 + 196 (s - 1)  user scene s = 1 .. 5: six transport entries
//            (type, number, channel), eight knobs and eight faders (number, channel), eight
//            buttons (number, channel, type, sound low, sound high, a sixth byte), sixteen
//            pads (note, note channel, a third byte, number, channel, type), aftertouch (on,
//            number)
// Every one of the 1027 bytes is a named setting, so what a write brings comes back whole in
// the next dump.
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
KeyboardByteMap orvexMap()
{
    KeyboardByteMap map;
    map.models = { SimulatedKeyboard::Model::orvex4, SimulatedKeyboard::Model::orvex6,
                   SimulatedKeyboard::Model::orvex8, SimulatedKeyboard::Model::orvex8h };
    map.payloadSize = 1027;
    auto add = [&map] (const std::string& name, int position) { map.settings.push_back ({ name, position }); };
    auto item = [] (const std::string& prefix, int n) { return prefix + std::to_string (n); };

    add ("scene", 0);
    add ("modulation.channel", 1);
    add ("global.standby", 2);
    add ("global.bankMsb", 3);
    add ("global.bankLsb", 4);
    add ("keyboard.velocityCurve", 5);
    add ("keyboard.channel", 6);
    add ("keyboard.scale", 7);
    add ("keyboard.scaleMode", 8);
    add ("keyboard.aftertouch", 9);
    add ("unexplained10", 10);
    add ("modulation.number", 11);
    add ("arp.swing", 12);
    add ("arp.rate", 13);
    add ("arp.tempo.low", 14);
    add ("arp.tempo.high", 15);
    add ("arp.order", 16);
    add ("arp.octave", 17);
    add ("arp.gate", 18);
    add ("arp.mutate", 19);
    add ("arp.latch", 20);
    add ("arp.clock", 21);
    for (int k = 0; k < 3; ++k)
    {
        const auto pedal = item ("pedal", k + 1);
        add (pedal + ".mode", 22 + 6 * k);
        add (pedal + ".number", 23 + 6 * k);
        add (pedal + ".channel", 24 + 6 * k);
        add (pedal + ".type", 25 + 6 * k);
        add (pedal + ".zero", 26 + 6 * k);
        add (pedal + ".programChannel", 27 + 6 * k);
    }
    add ("split.leftChannel", 40);
    add ("split.rightChannel", 41);
    add ("split.point", 42);
    add ("split.controlAssign", 43);
    add ("xband.high", 44);
    add ("xband.low", 45);
    add ("xband.channel", 46);

    for (int s = 0; s < 5; ++s)
    {
        const auto scene = item ("scene", s + 1);
        const int start = 47 + 196 * s;
        for (int e = 0; e < 6; ++e)
        {
            const auto entry = scene + item (".transport", e + 1);
            add (entry + ".type", start + 3 * e);
            add (entry + ".number", start + 3 * e + 1);
            add (entry + ".channel", start + 3 * e + 2);
        }
        for (int i = 0; i < 8; ++i)
        {
            add (scene + item (".knob", i + 1) + ".number", start + 18 + 2 * i);
            add (scene + item (".knob", i + 1) + ".channel", start + 19 + 2 * i);
            add (scene + item (".fader", i + 1) + ".number", start + 34 + 2 * i);
            add (scene + item (".fader", i + 1) + ".channel", start + 35 + 2 * i);
        }
        for (int i = 0; i < 8; ++i)
        {
            const auto button = scene + item (".button", i + 1);
            const int b = start + 50 + 6 * i;
            add (button + ".number", b);
            add (button + ".channel", b + 1);
            add (button + ".type", b + 2);
            add (button + ".sound.low", b + 3);
            add (button + ".sound.high", b + 4);
            add (button + ".sixth", b + 5);
        }
        for (int j = 0; j < 16; ++j)
        {
            const auto pad = scene + item (".pad", j + 1);
            const int p = start + 98 + 6 * j;
            add (pad + ".note", p);
            add (pad + ".noteChannel", p + 1);
            add (pad + ".third", p + 2);
            add (pad + ".number", p + 3);
            add (pad + ".channel", p + 4);
            add (pad + ".type", p + 5);
        }
        add (scene + ".aftertouch.on", start + 194);
        add (scene + ".aftertouch.number", start + 195);
    }
    return map;
}

const bool registered = registerKeyboardByteMap (orvexMap());
// The curve write carries the keyboard's curve code (0 Normal, 1 Fixed, 2 Soft, 3 Hard, 4 Custom).
const bool curveRegistered = registerCurveSetting ({ SimulatedKeyboard::Model::orvex4, SimulatedKeyboard::Model::orvex6,
                                                     SimulatedKeyboard::Model::orvex8, SimulatedKeyboard::Model::orvex8h },
                                                   "keyboard.velocityCurve");
} // namespace
