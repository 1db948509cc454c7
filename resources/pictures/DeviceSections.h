#pragma once

#include <vector>

// Where the device picture of each model lies in the main window, and where
// its sections (keyboard, knobs, pads, ...) lie: the hot-spot label over each
// section and the glow pictures laid over it. Every rectangle is a fraction of
// the main window's width and height (as setBoundsRelative takes it).
//
// The device painters draw each section where its hot-spot lies, and the glow
// painters draw each glow around the same section, so pictures, glows and
// hot-spots line up at any window size.
namespace DeviceSections
{
struct Area
{
    float x = 0, y = 0, w = 0, h = 0;
};

// What the device picture shows in a section.
enum class Look
{
    keyboard,     // items = white keys, from the white key "first"
    knobs,        // items knobs, laid out in a grid that fits the section
    knob,         // one big knob (the X-knob)
    touchPad,     // a square touch pad
    touchStrips,  // items vertical touch strips (pitch and modulation)
    wheels,       // items wheels (pitch and modulation)
    joystick,     // a joystick on a round base
    transport,    // items transport buttons with their symbols
    buttons,      // items small buttons in a row
    pads,         // items rubber pads, laid out in a grid
    faders,       // items faders in a row
    pedals,       // items pedal sockets
    xBand,        // a short touch band
    arpeggiator   // one button lettered ARP
};

// One glow picture over a section: the component (or member) it goes to, its
// element number within an image group, its rectangle and the picture's name.
// Members whose name ends in "50" carry the hover glow.
struct Glow
{
    const char* component = nullptr;
    int element = 0;
    Area area;
    const char* picture = nullptr;
};

struct Section
{
    const char* hotSpot = nullptr; // the hot-spot label's component name
    Area hotSpotArea;
    Look look = Look::buttons;
    int items = 1;
    int first = 0; // keyboard: the lowest key in its octave (0 = C, 9 = A); transport: the first symbol
    std::vector<Glow> glows; // empty when the layout gives the section no glow
};

struct Device
{
    const char* model = nullptr;     // the model selector's text
    const char* productId = nullptr; // usbProductIdText of this variant; "" for any other text
    const char* name = nullptr;      // the product's own name as printed on it ("Orvex 6")
    const char* picture = nullptr;   // the device picture's name
    Area pictureArea;                // the device picture's rectangle
    const char* panel = nullptr;     // the white panel behind it
    Area panelArea;
    std::vector<Section> sections;
};

// Every device picture with its sections, one entry per model and product variant.
const std::vector<Device>& all();

// The variant shown for a model selector text and product id text (exact,
// case-sensitive comparisons); nullptr for no device and the Lumo Series.
const Device* find (const char* model, const char* productId);

// The device whose picture has this name; nullptr when none.
const Device* findByPicture (const char* pictureName);
} // namespace DeviceSections
