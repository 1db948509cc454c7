// The Plexa 25 keeps its settings in two blocks. The main block (6E) carries 110 data
// bytes: the touch strips (PITCH mode, number, channel; MOD number, channel), the three
// transport buttons (mode, value, channel, toggle; the value is the CC number in the CC
// mode and the MMC command in the MMC mode), the knobs K1..K4 (number, channel), the
// velocity curve, the keyboard channel and scale, the CV outputs, the arpeggiator, the
// pads (note channel, aftertouch, sixteen notes, then number, channel and type of each
// pad) and the controller settings. Scale, note priority, maximum voltage, control
// source, order, range, rate and the MMC command count from 0 on the keyboard.
// Block 01 carries one byte, the auto shutdown (0 OFF, 1 15min, 2 30min, 3 60min).
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
KeyboardByteMap plexa25Map()
{
    KeyboardByteMap map;
    map.models = { SimulatedKeyboard::Model::plexa25 };
    map.payloadSize = 110;
    auto add = [&map] (std::string name, int position) { map.settings.push_back ({ std::move (name), position }); };

    add ("touch.pitch.mode", 0);
    add ("touch.pitch.number", 1);
    add ("touch.pitch.channel", 2);
    add ("touch.mod.number", 3);
    add ("touch.mod.channel", 4);
    const char* const buttons[] = { "play", "stop", "record" };
    for (int b = 0; b < 3; ++b)
    {
        const std::string n (buttons[b]);
        add (n + ".mode", 5 + 4 * b);
        add (n + ".value", 6 + 4 * b);
        add (n + ".channel", 7 + 4 * b);
        add (n + ".toggle", 8 + 4 * b);
    }
    for (int k = 0; k < 4; ++k)
    {
        add ("knob." + std::to_string (k + 1) + ".number", 17 + 2 * k);
        add ("knob." + std::to_string (k + 1) + ".channel", 18 + 2 * k);
    }
    add ("velocityCurve", 25);
    add ("keyboardChannel", 26);
    add ("scale", 27);
    add ("cv.pitchBendRange", 28);
    add ("cv.notePriority", 29);
    add ("cv.zeroVoltNote", 30);
    add ("cv.zeroVoltOctave", 31);
    add ("cv.retrigger", 32);
    add ("cv.maxVoltage", 33);
    add ("cv.controlSource", 34);
    add ("arp.swing", 35);
    add ("arp.order", 36);
    add ("arp.range", 37);
    add ("arp.rate", 38);
    add ("arp.tempo.low", 39);
    add ("arp.tempo.high", 40);
    add ("pads.noteChannel", 41);
    add ("pads.aftertouch", 42);
    for (int p = 0; p < 16; ++p)
        add ("pad." + std::to_string (p + 1) + ".note", 43 + p);
    for (int p = 0; p < 16; ++p)
    {
        const auto s = "pad." + std::to_string (p + 1);
        add (s + ".number", 59 + 3 * p);
        add (s + ".channel", 60 + 3 * p);
        add (s + ".type", 61 + 3 * p);
    }
    add ("clockSource", 107);
    add ("midiThru", 108);
    add ("inputChannel", 109);
    return map;
}

const bool registered = registerKeyboardByteMap (plexa25Map())
                        && registerBlock01Setting (SimulatedKeyboard::Model::plexa25, "autoShutdown");
} // namespace
