#pragma once

// Where each control of the Lumo Series lies on the page's two device pictures, as
// fractions of the picture (x, y, width, height). The page lays its hover overlays,
// selected overlays and overlay labels on these rectangles, and the picture painter
// draws the keys, faders, encoders and the jog wheel on the same rectangles, so that
// the hot-spots and the drawing line up. Plain data, no GUI.

#include <array>
#include <cstddef>
#include <vector>

namespace LumoHotSpots
{
struct Rect
{
    float x, y, w, h;
};

// Every kind of control has one pair of overlay pictures (hover and selected).
enum class Family
{
    fKey,      // F 1..F 8 and "Function"
    soloMute,  // Solo 1..8, Mute 1..8
    squareKey, // Sel 1..8, "Track".."Cycle"
    fader,
    encoder,
    jogWheel
};

// One hot-spot: its overlays' rectangles and one or two labels (the label names are
// the control names of the settings record).
struct Spot
{
    const char* key; // names the spot among its picture's spots ("F1", "Fader3", "bigKnob", "S_Clear")
    Family family;
    int labelCount;
    const char* names[2];
    Rect hover, selected;
    Rect labels[2];
};

enum class Picture
{
    channelStrip, // the eight channel strips only, 1009 x 893
    fullSurface   // the whole surface, 1210 x 843
};

inline constexpr int channelStripWidth = 1009, channelStripHeight = 893;
inline constexpr int fullSurfaceWidth = 1210, fullSurfaceHeight = 843;

namespace detail
{
inline const char* const fNames[8] = { "F 1", "F 2", "F 3", "F 4", "F 5", "F 6", "F 7", "F 8" };
inline const char* const fKeys[8] = { "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8" };
inline const char* const soloNames[8] = { "Solo 1", "Solo 2", "Solo 3", "Solo 4", "Solo 5", "Solo 6", "Solo 7", "Solo 8" };
inline const char* const soloKeys[8] = { "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8" };
inline const char* const muteNames[8] = { "Mute 1", "Mute 2", "Mute 3", "Mute 4", "Mute 5", "Mute 6", "Mute 7", "Mute 8" };
inline const char* const muteKeys[8] = { "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8" };
inline const char* const selNames[8] = { "Sel 1", "Sel 2", "Sel 3", "Sel 4", "Sel 5", "Sel 6", "Sel 7", "Sel 8" };
inline const char* const selKeys[8] = { "SEL1", "SEL2", "SEL3", "SEL4", "SEL5", "SEL6", "SEL7", "SEL8" };
inline const char* const faderNames[8] = { "Fader 1", "Fader 2", "Fader 3", "Fader 4", "Fader 5", "Fader 6", "Fader 7", "Fader 8" };
inline const char* const touchNames[8] = { "Fader 1 Touch", "Fader 2 Touch", "Fader 3 Touch", "Fader 4 Touch",
                                           "Fader 5 Touch", "Fader 6 Touch", "Fader 7 Touch", "Fader 8 Touch" };
inline const char* const faderKeys[8] = { "Fader1", "Fader2", "Fader3", "Fader4", "Fader5", "Fader6", "Fader7", "Fader8" };
inline const char* const rotateNames[8] = { "VPot 1 Rotate", "VPot 2 Rotate", "VPot 3 Rotate", "VPot 4 Rotate",
                                            "VPot 5 Rotate", "VPot 6 Rotate", "VPot 7 Rotate", "VPot 8 Rotate" };
inline const char* const switchNames[8] = { "VPot 1 Switch", "VPot 2 Switch", "VPot 3 Switch", "VPot 4 Switch",
                                            "VPot 5 Switch", "VPot 6 Switch", "VPot 7 Switch", "VPot 8 Switch" };
inline const char* const knobKeys[8] = { "Knob1", "Knob2", "Knob3", "Knob4", "Knob5", "Knob6", "Knob7", "Knob8" };

// One row of eight keys: y, w, h shared, x per key.
struct KeyRow
{
    float y, w, h;
    std::array<float, 8> x;
};

struct StripGeometry
{
    KeyRow f, solo, mute, sel;
    KeyRow faderOverlays;
    float firstFaderSelectedY;
    KeyRow faderLabels;
    float touchLabelY;
    KeyRow knobOverlays, rotateLabels;
    float switchLabelY;
};

inline const StripGeometry channelStrip {
    { 0.043f, 0.062f, 0.035f, { 0.073f, 0.185f, 0.297f, 0.409f, 0.521f, 0.633f, 0.745f, 0.857f } },
    { 0.29f, 0.04f, 0.045f, { 0.057f, 0.171f, 0.283f, 0.395f, 0.507f, 0.619f, 0.732f, 0.844f } },
    { 0.29f, 0.04f, 0.045f, { 0.11f, 0.222f, 0.334f, 0.446f, 0.558f, 0.671f, 0.783f, 0.896f } },
    { 0.854f, 0.04f, 0.045f, { 0.083f, 0.196f, 0.309f, 0.42f, 0.5325f, 0.645f, 0.758f, 0.87f } },
    { 0.428f, 0.085f, 0.151f, { 0.0585f, 0.1715f, 0.2845f, 0.3975f, 0.5105f, 0.6225f, 0.7355f, 0.8485f } },
    0.428f,
    { 0.43f, 0.035f, 0.035f, { 0.084f, 0.197f, 0.31f, 0.423f, 0.536f, 0.648f, 0.761f, 0.874f } },
    0.54f,
    { 0.203f, 0.068f, 0.078f, { 0.069f, 0.1815f, 0.294f, 0.406f, 0.519f, 0.6315f, 0.7435f, 0.8555f } },
    { 0.195f, 0.04f, 0.02f, { 0.083f, 0.195f, 0.307f, 0.42f, 0.532f, 0.645f, 0.757f, 0.87f } },
    0.268f,
};

inline const StripGeometry fullSurface {
    { 0.042f, 0.051f, 0.035f, { 0.164f, 0.252f, 0.34f, 0.428f, 0.517f, 0.605f, 0.693f, 0.781f } },
    { 0.29f, 0.033f, 0.045f, { 0.1525f, 0.2405f, 0.329f, 0.417f, 0.505f, 0.5935f, 0.6815f, 0.77f } },
    { 0.29f, 0.033f, 0.045f, { 0.193f, 0.281f, 0.3695f, 0.4575f, 0.546f, 0.634f, 0.722f, 0.8105f } },
    { 0.853f, 0.033f, 0.045f, { 0.1735f, 0.2615f, 0.3495f, 0.438f, 0.526f, 0.614f, 0.702f, 0.7905f } },
    { 0.428f, 0.085f, 0.151f, { 0.1455f, 0.2345f, 0.3225f, 0.4105f, 0.4995f, 0.5875f, 0.6765f, 0.7655f } },
    0.43f, // the first fader's selected overlay lies a little lower than its hover overlay
    { 0.438f, 0.027f, 0.03f, { 0.174f, 0.263f, 0.351f, 0.4395f, 0.528f, 0.616f, 0.7055f, 0.794f } },
    0.547f,
    { 0.205f, 0.055f, 0.075f, { 0.1615f, 0.25f, 0.338f, 0.426f, 0.514f, 0.603f, 0.691f, 0.7795f } },
    { 0.195f, 0.033f, 0.02f, { 0.172f, 0.2605f, 0.3495f, 0.4365f, 0.5255f, 0.6135f, 0.7015f, 0.79f } },
    0.268f,
};

inline void addStrips (std::vector<Spot>& spots, const StripGeometry& g)
{
    auto keys = [&spots] (const KeyRow& row, const char* const* keyNames, const char* const* names, Family family)
    {
        for (int i = 0; i < 8; ++i)
        {
            const Rect r { row.x[(std::size_t) i], row.y, row.w, row.h };
            spots.push_back ({ keyNames[i], family, 1, { names[i], nullptr }, r, r, { r, {} } });
        }
    };
    keys (g.f, fKeys, fNames, Family::fKey);
    keys (g.solo, soloKeys, soloNames, Family::soloMute);
    keys (g.mute, muteKeys, muteNames, Family::soloMute);
    keys (g.sel, selKeys, selNames, Family::squareKey);

    for (int i = 0; i < 8; ++i)
    {
        const auto& o = g.faderOverlays;
        const auto& l = g.faderLabels;
        const float x = o.x[(std::size_t) i], lx = l.x[(std::size_t) i];
        spots.push_back ({ faderKeys[i], Family::fader, 2, { faderNames[i], touchNames[i] },
                           { x, o.y, o.w, o.h }, { x, i == 0 ? g.firstFaderSelectedY : o.y, o.w, o.h },
                           { { lx, l.y, l.w, l.h }, { lx, g.touchLabelY, l.w, l.h } } });
    }
    for (int i = 0; i < 8; ++i)
    {
        const auto& o = g.knobOverlays;
        const auto& l = g.rotateLabels;
        const Rect r { o.x[(std::size_t) i], o.y, o.w, o.h };
        const float lx = l.x[(std::size_t) i];
        spots.push_back ({ knobKeys[i], Family::encoder, 2, { rotateNames[i], switchNames[i] }, r, r,
                           { { lx, l.y, l.w, l.h }, { lx, g.switchLabelY, l.w, l.h } } });
    }
}

// A function button in one of the four columns: its label lies 0.0005 left of its overlays.
inline Spot columnKey (const char* key, const char* name, float overlayX, float y)
{
    const Rect o { overlayX, y, 0.033f, 0.045f };
    return { key, Family::squareKey, 1, { name, nullptr }, o, o, { { overlayX - 0.0005f, y, 0.033f, 0.045f }, {} } };
}
} // namespace detail

// The hot-spots of a picture in construction order (which is also their order on top of
// each other: later above earlier).
inline const std::vector<Spot>& spotsOf (Picture picture)
{
    static const std::vector<Spot> strip = []
    {
        std::vector<Spot> s;
        detail::addStrips (s, detail::channelStrip);
        return s;
    }();
    static const std::vector<Spot> surface = []
    {
        using detail::columnKey;
        std::vector<Spot> s;
        detail::addStrips (s, detail::fullSurface);
        const Rect jog { 0.859f, 0.557f, 0.121f, 0.175f };
        s.push_back ({ "bigKnob", Family::jogWheel, 2, { "Jog Wheel Rotate", "Jog Wheel Switch" }, jog, jog,
                       { { 0.902f, 0.6095f, 0.033f, 0.02f }, { 0.902f, 0.6545f, 0.033f, 0.02f } } });
        const Rect function { 0.055f, 0.042f, 0.051f, 0.035f };
        s.push_back ({ "Mode", Family::fKey, 1, { "Function", nullptr }, function, function, { function, {} } });

        // Left block (overlays at x 0.043 and 0.0835), then right block (0.8795 and 0.92).
        struct Pair
        {
            float y;
            const char *leftKey, *leftName, *rightKey, *rightName;
        };
        const Pair left[] = {
            { 0.105f, "Track", "Track", "Pan", "Pan" },         { 0.166f, "EQ", "EQ", "Send", "Send" },
            { 0.228f, "Plugin", "Plugin", "Inst", "Inst" },     { 0.29f, "S_Clear", "S Clear", "M_Clear", "M Clear" },
            { 0.42f, "Read", "Read", "Write", "Write" },        { 0.482f, "Touch", "Touch", "Latch", "Latch" },
            { 0.544f, "Trim", "Trim", "Group", "Group" },       { 0.62f, "Flip", "Flip", "Global", "Global" },
            { 0.696f, "Shift", "Shift", "Option", "Option" },   { 0.758f, "Ctrl", "Control", "Alt", "Alt" },
            { 0.853f, "Rec", "Rec", "Select", "Select" },
        };
        const Pair right[] = {
            { 0.17f, "Undo", "Undo", "Save", "Save" },          { 0.232f, "Cancel", "Cancel", "Enter", "Enter" },
            { 0.316f, "Cursor", "Cursor", "Scroll", "Scroll" }, { 0.378f, "Zoom", "Zoom", "Master", "Master" },
            { 0.44f, "Marker", "Marker", "Nudge", "Nudge" },    { 0.502f, "Bank", "Bank", "Channel", "Channel" },
        };
        for (auto& p : left)
        {
            s.push_back (columnKey (p.leftKey, p.leftName, 0.043f, p.y));
            s.push_back (columnKey (p.rightKey, p.rightName, 0.0835f, p.y));
        }
        for (auto& p : right)
        {
            s.push_back (columnKey (p.leftKey, p.leftName, 0.8795f, p.y));
            s.push_back (columnKey (p.rightKey, p.rightName, 0.92f, p.y));
        }
        const Rect cycle { 0.88f, 0.8535f, 0.033f, 0.045f };
        s.push_back ({ "Cycle", Family::squareKey, 1, { "Cycle", nullptr }, cycle, cycle, { cycle, {} } });
        return s;
    }();
    return picture == Picture::channelStrip ? strip : surface;
}
} // namespace LumoHotSpots
