#pragma once

// The byte map through which a simulated keyboard keeps its settings: which named
// setting each data byte of the family's write block (and dump) carries. Each family's
// map lives in its own file in this folder and registers itself; see SimulatedKeyboard.h.

#include "fakes/SimulatedKeyboard.h"

#include <string>
#include <vector>

struct KeyboardByteMap
{
    struct Setting
    {
        std::string name;
        int position; // among the data bytes: 0 is the first byte after the header
    };

    std::vector<SimulatedKeyboard::Model> models;
    int payloadSize = 0;
    std::vector<Setting> settings;
};

// Adds a family's map to the table; returns true so that a file can register with a
// namespace-scope constant. A model registered twice, a position outside the payload or
// a name used twice stops the test program at once.
bool registerKeyboardByteMap (KeyboardByteMap map);

// The Plexa 25's second block (block 01) carries one setting of its own: a family's map
// file names it here; the keyboard then keeps it by that name. Null for no such name.
bool registerBlock01Setting (SimulatedKeyboard::Model model, std::string name);
const std::string* findBlock01Setting (SimulatedKeyboard::Model model);

// The setting of the map that holds the keyboard's velocity curve, which the curve's own
// write message sets (the write block sets it too, through the map). A family's map file
// names it here; null where the curve write sets no setting.
bool registerCurveSetting (std::vector<SimulatedKeyboard::Model> models, std::string name);
const std::string* findCurveSetting (SimulatedKeyboard::Model model);

// The map of a model, or null when its family keeps its settings raw.
const KeyboardByteMap* findKeyboardByteMap (SimulatedKeyboard::Model model);
