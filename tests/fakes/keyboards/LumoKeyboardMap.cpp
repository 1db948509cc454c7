// The Lumo Series keeps 579 settings, one per data byte of its write block and dump:
// 17 continuous controls of four bytes (controller number, maximum, minimum, channel with
// 0 for the global channel), in the order Fader 1..8, VPot 1..8 rotation, jog wheel
// rotation; then 85 keys of six bytes (message type, then five parameters whose meaning
// the type decides), in the order F 1..8, VPot 1..8 press, Solo and Mute strip by strip
// (Solo 1, Mute 1, Solo 2, ...), Sel 1..8, the 35 function keys, the jog wheel press,
// Cycle and the eight fader touches; last the global channel 1..16.
//
// Names: "fader3.cc", "vpot2.max", "jogWheel.channel"; "f1.type", "mute1.param1",
// "vpot4.switch.param2", "sClear.type", "jogWheel.switch.param1", "cycle.param3",
// "fader3.touch.type" (0 Note, 7F Disable); "globalChannel".
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
KeyboardByteMap lumoMap()
{
    KeyboardByteMap map;
    map.models = { SimulatedKeyboard::Model::lumo };
    map.payloadSize = 579;
    auto numbered = [] (const char* prefix, int n) { return std::string (prefix) + std::to_string (n); };

    std::vector<std::string> continuous;
    for (int i = 1; i <= 8; ++i)
        continuous.push_back (numbered ("fader", i));
    for (int i = 1; i <= 8; ++i)
        continuous.push_back (numbered ("vpot", i));
    continuous.push_back ("jogWheel");

    int position = 0;
    for (auto& control : continuous)
        for (const char* field : { ".cc", ".max", ".min", ".channel" })
            map.settings.push_back ({ control + field, position++ });

    std::vector<std::string> keys;
    for (int i = 1; i <= 8; ++i)
        keys.push_back (numbered ("f", i));
    for (int i = 1; i <= 8; ++i)
        keys.push_back (numbered ("vpot", i) + ".switch");
    for (int i = 1; i <= 8; ++i)
    {
        keys.push_back (numbered ("solo", i));
        keys.push_back (numbered ("mute", i));
    }
    for (int i = 1; i <= 8; ++i)
        keys.push_back (numbered ("sel", i));
    for (const char* key : { "function", "track", "pan", "eq", "send", "plugin", "inst", "sClear", "mClear",
                             "read", "write", "touch", "latch", "trim", "group", "flip", "global", "shift",
                             "option", "control", "alt", "rec", "select", "undo", "save", "cancel", "enter",
                             "cursor", "scroll", "zoom", "master", "marker", "nudge", "bank", "channel" })
        keys.push_back (key);
    keys.push_back ("jogWheel.switch");
    keys.push_back ("cycle");
    for (int i = 1; i <= 8; ++i)
        keys.push_back (numbered ("fader", i) + ".touch");

    for (auto& key : keys)
        for (const char* field : { ".type", ".param1", ".param2", ".param3", ".param4", ".param5" })
            map.settings.push_back ({ key + field, position++ });

    map.settings.push_back ({ "globalChannel", position });
    return map;
}

const bool registered = registerKeyboardByteMap (lumoMap());
} // namespace
