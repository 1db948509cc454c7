// The MOTE keeps 22 settings. Its write block and dump carry 96 data bytes: the keyboard
// channel and the velocity curve first, 74 unused bytes, then the joystick and the three
// transport buttons (Play, Stop, Record: mode, number, command, channel, toggle). The
// command is the keyboard's own code, 0 Stop, 1 Play, 2 Fast Forward, 3 Rewind, 4 Record.
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
const bool registered = registerKeyboardByteMap ({
    { SimulatedKeyboard::Model::mote },
    96,
    {
        { "keyboardChannel", 0 },
        { "velocityCurve", 1 },
        { "joystick.x.number", 76 },
        { "joystick.x.pitch", 77 },
        { "joystick.x.channel", 78 },
        { "joystick.y.number", 79 },
        { "joystick.y.channel", 80 },
        { "play.mode", 81 },
        { "play.number", 82 },
        { "play.command", 83 },
        { "play.channel", 84 },
        { "play.toggle", 85 },
        { "stop.mode", 86 },
        { "stop.number", 87 },
        { "stop.command", 88 },
        { "stop.channel", 89 },
        { "stop.toggle", 90 },
        { "record.mode", 91 },
        { "record.number", 92 },
        { "record.command", 93 },
        { "record.channel", 94 },
        { "record.toggle", 95 },
    },
});
// The custom curve write sets 1 (Custom).
const bool curveRegistered = registerCurveSetting ({ SimulatedKeyboard::Model::mote }, "velocityCurve");
} // namespace
