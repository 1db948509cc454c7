// The Plexa 49 keeps its settings in a 38-byte block (block 2C). The touch-pad mode
// comes first, then the touch pad's X and Y number and channel, the three transport
// buttons (Play, Stop, Record: mode 0 CC / 1 MMC, toggle, number, and one byte that is
// the channel in CC mode and the MMC command in MMC mode), the knobs K1 and K2 (number,
// channel), the velocity byte (curve or fixed velocity), the keyboard channel and the
// scale (0 = off). The MMC command is the keyboard's own code: 1 Stop, 2 Play,
// 4 Fast Forward, 5 Rewind, 6 Record.
#include "fakes/keyboards/KeyboardByteMap.h"

namespace
{
const bool registered = registerKeyboardByteMap ({
    { SimulatedKeyboard::Model::plexa49 },
    38,
    {
        { "touchPad.mode", 0 },
        { "touchPad.x.number", 2 },
        { "touchPad.x.channel", 3 },
        { "touchPad.y.number", 4 },
        { "touchPad.y.channel", 5 },
        { "play.mode", 6 },
        { "play.toggle", 7 },
        { "play.number", 8 },
        { "play.channelOrCommand", 9 },
        { "stop.mode", 12 },
        { "stop.toggle", 13 },
        { "stop.number", 14 },
        { "stop.channelOrCommand", 15 },
        { "record.mode", 18 },
        { "record.toggle", 19 },
        { "record.number", 20 },
        { "record.channelOrCommand", 21 },
        { "knob1.number", 24 },
        { "knob1.channel", 25 },
        { "knob2.number", 28 },
        { "knob2.channel", 29 },
        { "velocity", 32 },
        { "keyboardChannel", 33 },
        { "scale", 34 },
    },
});
} // namespace
