#pragma once

// The SysEx codec of the keyboard families: the messages the program sends and the
// recognition of the replies. Plain functions over bytes; no GUI.
#include "device/SysExMessages.h"
#include "device/ReplyDecoder.h"
#include "device/WritesInFlight.h"
