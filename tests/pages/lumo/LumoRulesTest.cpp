// The Lumo Series page's rules without any component: the control names and their
// record slots, the factory record, the label texts, the panel and row rules, the step
// buttons, the fonts by width, the device picture by name and the hot-spot catalogue.
#include "resources/pictures/LumoSeries_HotSpots.h"
#include "pages/lumo/LumoSeries_ValueRules.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

using namespace LumoRules;
using Kind = Slot::Kind;

namespace
{
// Builds a factory record with chosen bytes overwritten, so each case below names only the bytes
// it changes, such as the type and parameter bytes of one entry.
LumoSeries_SettingsRecord withBytes (std::initializer_list<std::pair<int, int>> bytes)
{
    auto r = defaultRecord();
    // Each pair is (byte position, value); values are cast to uint8_t, so 200 and 255 stay
    // unsigned and anything above 255 would wrap.
    for (auto& [at, value] : bytes)
        r[(size_t) at] = (uint8_t) value;
    return r;
}
} // namespace

// Faders take 4 bytes each from byte 0 and buttons 6 bytes each from byte 68, so a slot index
// fixes the byte position: "VPot 6 Rotate" is fader 13 at 13 × 4 = 52, and "Solo 1" is button 16
// at 68 + 16 × 6 = 164, matching the factory rows of the next test.
TEST (LumoRules, EveryControlNameHasItsRecordSlot)
{
    // Literal slots of the device's order: Solo and Mute interleave, the jog wheel's switch
    // sits between "Channel" and "Cycle", the touches come last.
    const struct { const char* name; Kind kind; int index; } cases[] = {
        { "Fader 1", Kind::fader, 0 },         { "Fader 8", Kind::fader, 7 },          { "VPot 1 Rotate", Kind::fader, 8 },
        { "VPot 8 Rotate", Kind::fader, 15 },  { "Jog Wheel Rotate", Kind::fader, 16 }, { "F 1", Kind::button, 0 },
        { "F 8", Kind::button, 7 },            { "VPot 1 Switch", Kind::button, 8 },   { "Solo 1", Kind::button, 16 },
        { "Mute 1", Kind::button, 17 },        { "Solo 2", Kind::button, 18 },         { "Mute 8", Kind::button, 31 },
        { "Sel 1", Kind::button, 32 },         { "Sel 8", Kind::button, 39 },          { "Function", Kind::button, 40 },
        { "Track", Kind::button, 41 },         { "Control", Kind::button, 59 },        { "Select", Kind::button, 62 },
        { "Undo", Kind::button, 63 },          { "Channel", Kind::button, 74 },        { "Jog Wheel Switch", Kind::button, 75 },
        { "Cycle", Kind::button, 76 },         { "Fader 1 Touch", Kind::button, 77 },  { "Fader 8 Touch", Kind::button, 84 },
        { "Ctrl", Kind::none, -1 },            { "Mode", Kind::none, -1 },             { "fader 1", Kind::none, -1 },
        { "", Kind::none, -1 },                { "F 1 ", Kind::none, -1 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The lookup is exact and case-sensitive: "fader 1", a trailing space, the empty name and
        // picture keys such as "Ctrl" all give Kind::none with index −1.
        EXPECT_EQ (slotOf (c.name), (Slot { c.kind, c.index }));
    }

    // All 102 names are distinct and find their own slot.
    std::set<std::string> names;
    // The name tables and slotOf must agree both ways: every listed name maps back to its own kind
    // and index.
    for (int i = 0; i < faderCount; ++i)
    {
        names.insert (faderControlNames()[(size_t) i]);
        EXPECT_EQ (slotOf (faderControlNames()[(size_t) i]), (Slot { Kind::fader, i }));
    }
    for (int i = 0; i < buttonCount; ++i)
    {
        names.insert (buttonControlNames()[(size_t) i]);
        EXPECT_EQ (slotOf (buttonControlNames()[(size_t) i]), (Slot { Kind::button, i }));
    }
    // 102 is faderCount plus buttonCount, which is also the label count of the full-surface
    // picture below, so no two controls share a name.
    EXPECT_EQ (names.size(), 102u);
    // The last button, "Fader 8 Touch" (index 84), starts at 68 + 84 × 6 = 572; its 6 bytes end at
    // 577, so the global channel byte is the next one, 578.
    EXPECT_EQ (buttonByte (84) + 6, globalChannelByte);
}

TEST (LumoRules, FactoryRecord)
{
    const auto r = defaultRecord();
    // The byte sum acts as a checksum over the whole factory record, so a change to any byte shows
    // up here even if no row below covers it.
    EXPECT_EQ (std::accumulate (r.bytes.begin(), r.bytes.end(), 0), 17740);
    // Every factory byte fits in 7 bits, since the record travels as SysEx data.
    EXPECT_LE (*std::max_element (r.bytes.begin(), r.bytes.end()), 127);

    // Whole entries at their byte positions.
    const struct { int at; std::vector<int> bytes; const char* what; } rows[] = {
        { 0, { 88, 127, 0, 0 }, "Fader 1" },
        { 12, { 98, 127, 0, 0 }, "Fader 4" },
        { 52, { 75, 127, 0, 0 }, "VPot 6 Rotate" },
        { 64, { 115, 127, 0, 0 }, "Jog Wheel Rotate" },
        { 68, { 1, 41, 127, 0, 0, 0 }, "F 1" },
        { 74, { 1, 44, 127, 0, 0, 0 }, "F 2" },
        { 140, { 1, 83, 127, 0, 0, 0 }, "VPot 5 Switch" },
        { 164, { 0, 0, 5, 0, 100, 0 }, "Solo 1 C4" },
        { 170, { 0, 1, 5, 0, 100, 0 }, "Mute 1 C#4" },
        { 236, { 0, 0, 6, 0, 100, 0 }, "Solo 7 C5" },
        { 254, { 0, 3, 6, 0, 100, 0 }, "Mute 8 D#5" },
        { 260, { 1, 51, 127, 0, 0, 0 }, "Sel 1" },
        { 308, { 1, 3, 127, 0, 0, 0 }, "Function" },
        { 314, { 1, 9, 127, 0, 0, 0 }, "Track" },
        { 434, { 1, 31, 127, 0, 0, 0 }, "Rec" },
        { 440, { 1, 35, 127, 0, 0, 0 }, "Select" },
        { 512, { 1, 114, 127, 0, 0, 0 }, "Channel" },
        { 518, { 1, 116, 127, 0, 0, 0 }, "Jog Wheel Switch" },
        { 524, { 1, 117, 127, 0, 0, 0 }, "Cycle" },
        { 530, { 0, 4, 6, 0, 127, 0 }, "Fader 1 Touch E5" },
        { 572, { 0, 11, 6, 0, 127, 0 }, "Fader 8 Touch B5" },
        { 578, { 1 }, "global channel" },
    };
    // Entries are read by position: a fader is (controller, 127, 0, 0); a button is (type, number,
    // octave or 127, 0, velocity, 0), where type 1 is a controller and type 0 a note.
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        for (size_t i = 0; i < row.bytes.size(); ++i)
            EXPECT_EQ (r[(size_t) row.at + i], row.bytes[i]) << "byte " << row.at + (int) i;
    }
}

TEST (LumoRules, LabelTexts)
{
    const auto d = defaultRecord();
    // Notes are shown with the octave byte minus one: note 0 with octave 5 is "C4", and note 3
    // with octave 0 is "D#-1". Two-line "CC#\n" texts belong to faders, Sel, Track, Cycle and Solo
    // entries; the others keep one line.
    const struct { LumoSeries_SettingsRecord record; const char* name; const char* text; } cases[] = {
        // The factory record.
        { d, "Fader 1", "CC#\n88" },           { d, "VPot 1 Rotate", "CC#59" },     { d, "Jog Wheel Rotate", "CC#115" },
        { d, "F 1", "CC#41" },                 { d, "VPot 1 Switch", "CC#78" },     { d, "Solo 1", "C4" },
        { d, "Mute 1", "C#4" },                { d, "Mute 4", "G4" },               { d, "Solo 4", "F#4" },
        { d, "Sel 1", "CC#\n51" },             { d, "Function", "CC#3" },           { d, "Track", "CC#\n9" },
        { d, "Jog Wheel Switch", "CC#116" },   { d, "Cycle", "CC#\n117" },          { d, "Fader 1 Touch", "E5" },
        { d, "Fader 6", "CC#\n100" },          { d, "Fader 6 Touch", "A5" },
        // Program Change: two lines on "Sel 3", one on "F 3"; any type above 1 counts.
        { withBytes ({ { 272, 2 }, { 273, 5 } }), "Sel 3", "PC#\n5" },
        { withBytes ({ { 80, 2 }, { 81, 5 } }), "F 3", "PC#5" },
        { withBytes ({ { 80, 9 }, { 81, 5 } }), "F 3", "PC#5" },
        { withBytes ({ { 164, 2 }, { 165, 5 } }), "Solo 1", "PC#\n5" },
        // A touch shows its note, or "NONE" for any other type (0x7F as the keyboard dumps it).
        { withBytes ({ { 536, 1 } }), "Fader 2 Touch", "NONE" },
        { withBytes ({ { 536, 0x7F } }), "Fader 2 Touch", "NONE" },
        // Notes at the ends and outside the name tables.
        { withBytes ({ { 68, 0 }, { 69, 3 }, { 70, 0 } }), "F 1", "D#-1" },
        { withBytes ({ { 68, 0 }, { 69, 11 }, { 70, 10 } }), "F 1", "B9" },
        { withBytes ({ { 68, 0 }, { 69, 12 }, { 70, 5 } }), "F 1", "4" },
        { withBytes ({ { 68, 0 }, { 69, 12 }, { 70, 11 } }), "F 1", "" },
        // Bytes read unsigned.
        { withBytes ({ { 0, 200 } }), "Fader 1", "CC#\n200" },
        { withBytes ({ { 69, 255 } }), "F 1", "CC#255" },
        { d, "Ctrl", "" },
    };
    // A name with no slot, such as "Ctrl", gives the empty text rather than failing.
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (labelTextFor (c.record, c.name), juce::String (c.text));
    }
}

TEST (LumoRules, PanelsRowsAndStepButtons)
{
    // Rotary controls, the jog wheel included, use the knob panel; a fader's touch uses the fader
    // panel; every switch and function key uses the button panel.
    const struct { const char* name; Panel panel; } panels[] = {
        { "VPot 1 Rotate", Panel::knob },  { "VPot 8 Rotate", Panel::knob },   { "Jog Wheel Rotate", Panel::knob },
        { "Fader 3", Panel::fader },       { "Fader 3 Touch", Panel::fader },  { "VPot 1 Switch", Panel::button },
        { "Jog Wheel Switch", Panel::button }, { "F 1", Panel::button },       { "Track", Panel::button },
    };
    for (auto& p : panels)
        EXPECT_EQ (panelFor (p.name), p.panel) << p.name;

    // The channel row: slot 6 for the first two items of the type selector, 5 otherwise.
    const int slots[] = { 5, 6, 6, 5 };
    // Items 1 and 2 of the type selector use slot 6; items 0 and 3 use slot 5.
    for (int id = 0; id <= 3; ++id)
        EXPECT_EQ (channelSlotFor (id), slots[id]) << "id " << id;
    // Slot positions are fractions of the panel, and a caption may start slightly left of it (x =
    // −0.015).
    EXPECT_FLOAT_EQ (captionSlot (5).y, 0.609f);
    EXPECT_FLOAT_EQ (valueSlot (6).y, 0.829f);
    EXPECT_FLOAT_EQ (captionSlot (1).x, -0.015f);

    // The step buttons sit 19 px in from the right edge of a 150 px field, 10 × 7 px each, with
    // the down button 11 px below the up one; a height of 31 instead of 30 moves neither.
    EXPECT_EQ (upStepBounds (150, 30), juce::Rectangle<int> (131, 6, 10, 7));
    EXPECT_EQ (downStepBounds (150, 30), juce::Rectangle<int> (131, 17, 10, 7));
    EXPECT_EQ (upStepBounds (150, 31), juce::Rectangle<int> (131, 6, 10, 7));
    EXPECT_EQ (downStepBounds (150, 31), juce::Rectangle<int> (131, 17, 10, 7));

    // The text's leading integer is stepped with no clamp at 127 ("127" + 1 = 128). Leading spaces
    // and a sign are accepted, trailing junk is dropped, empty or non-numeric text counts as 0,
    // and overlong numbers are held to ±100000 before the step is applied.
    const struct { const char* text; int step; int value; } steps[] = {
        { "127", 1, 128 }, { "0", -1, -1 }, { "", 1, 1 },         { "", -1, -1 },        { "1", -1, 0 },
        { "128", 1, 129 }, { " 12ab", 1, 13 }, { "-5", 1, -4 },   { "abc", -1, -1 },     { "+7", 1, 8 },
        { "99999999999999999999", 1, 100000 }, { "-99999999999999", -1, -100000 },
    };
    for (auto& s : steps)
        EXPECT_EQ (steppedValue (s.text, s.step), s.value) << "\"" << s.text << "\"";
}

// Each case pins every field of fontsForWidth, so a change to any threshold fails here.
TEST (LumoRules, FontsByPageWidth)
{
    // The large fonts begin at 1351 px. The overlay size never drops below 8 px and grows with
    // overlayDelta from 1537 px on. Borders go negative below 1260 px, and width 0, before sizing,
    // gives the small set with zero borders.
    const struct { int width; bool large; int panelDelta, overlayDelta; float caption, title, overlay; int top, left; } cases[] = {
        { 1000, false, 0, 0, 12.67f, 21.0f, 8.0f, -4, -2 },   // never below 8 px
        { 1260, false, 0, 0, 12.67f, 21.0f, 8.0f, 0, 0 },
        { 1350, false, 0, 0, 12.67f, 21.0f, 8.0f, 1, 0 },
        { 1351, true, 0, 0, 16.67f, 25.0f, 8.0f, 1, 0 },
        { 1385, true, 0, 1, 16.67f, 25.0f, 8.0f, 1, 1 },
        { 1537, true, 0, 2, 16.67f, 25.0f, 8.94f, 2, 2 },
        { 1920, true, 0, 3, 16.67f, 25.0f, 9.94f, 5, 3 },
        { 2520, true, 1, 5, 17.67f, 26.0f, 11.94f, 7, 5 },
        { 0, false, 0, 0, 12.67f, 21.0f, 8.0f, 0, 0 }, // not sized yet
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto f = fontsForWidth (c.width);
        EXPECT_EQ (f.large, c.large);
        EXPECT_EQ (f.panelDelta, c.panelDelta);
        EXPECT_EQ (f.overlayDelta, c.overlayDelta);
        EXPECT_FLOAT_EQ (f.caption, c.caption);
        EXPECT_FLOAT_EQ (f.title, c.title);
        EXPECT_FLOAT_EQ (f.overlay, c.overlay);
        EXPECT_EQ (f.borderTop, c.top);
        EXPECT_EQ (f.borderLeft, c.left);
    }
}

TEST (LumoRules, DevicePictureByName)
{
    // Only a name that starts with exactly "TRV09" picks the channel strips. Lower case, a leading
    // space, a shorter prefix and the empty name all fall back to the full surface.
    const struct { const char* name; DevicePicture picture; } cases[] = {
        { "TRV08x", DevicePicture::fullSurface },  { "TRV08", DevicePicture::fullSurface },
        { "TRV09", DevicePicture::channelStrip },  { "TRV09 Lumo 8", DevicePicture::channelStrip },
        { "trv09", DevicePicture::fullSurface },   { "TRV0", DevicePicture::fullSurface },
        { "", DevicePicture::fullSurface },        { " TRV09", DevicePicture::fullSurface },
    };
    for (auto& c : cases)
        EXPECT_EQ (pictureForDeviceName (c.name), c.picture) << "\"" << c.name << "\"";
}

TEST (LumoRules, HotSpotCatalogueCoversEveryControlOnce)
{
    using namespace LumoHotSpots;
    // Some spots carry two labels, such as a fader and its touch. The channel strips show 64 of
    // the 102 controls; the full surface shows all 102, once each.
    const struct { Picture picture; size_t spots; size_t labels; } pictures[] = {
        { Picture::channelStrip, 48, 64 },
        { Picture::fullSurface, 85, 102 },
    };
    for (auto& p : pictures)
    {
        const auto& spots = spotsOf (p.picture);
        EXPECT_EQ (spots.size(), p.spots);
        std::set<std::string> names;
        size_t labels = 0;
        for (auto& s : spots)
        {
            for (int i = 0; i < s.labelCount; ++i)
            {
                ++labels;
                names.insert (s.names[i]);
                // Each label name must be a real control name. A spot's key is not checked and
                // need not be one: spot 68 has the key "Ctrl" but labels "Control".
                EXPECT_NE (slotOf (s.names[i]).kind, Kind::none) << s.names[i];
                const auto& r = s.labels[i];
                // Label rectangles are fractions of the picture and must lie fully inside it.
                EXPECT_TRUE (r.x >= 0 && r.y >= 0 && r.x + r.w <= 1.0f && r.y + r.h <= 1.0f) << s.names[i];
            }
            // The hover overlay is checked against the left, right and bottom edges of the
            // picture.
            EXPECT_TRUE (s.hover.x >= 0 && s.hover.x + s.hover.w <= 1.0f && s.hover.y + s.hover.h <= 1.0f) << s.key;
        }
        EXPECT_EQ (labels, p.labels);
        // Equal label and distinct-name counts show that no control is labelled twice on one
        // picture.
        EXPECT_EQ (names.size(), p.labels);
    }

    // A few places from the layout: a touch label below its fader label, the function
    // columns' labels 0.0005 left of their overlays, the first fader's selected overlay lower.
    const auto& surface = spotsOf (Picture::fullSurface);
    EXPECT_STREQ (surface[0].names[0], "F 1");
    EXPECT_STREQ (surface[32].names[1], "Fader 1 Touch");
    // The first fader's selected overlay sits at 0.43, lower than its own hover overlay and the
    // next fader's selected overlay (both 0.428).
    EXPECT_FLOAT_EQ (surface[32].selected.y, 0.43f);
    EXPECT_FLOAT_EQ (surface[32].hover.y, 0.428f);
    EXPECT_FLOAT_EQ (surface[33].selected.y, 0.428f);
    EXPECT_STREQ (surface[48].key, "bigKnob");
    EXPECT_STREQ (surface[49].names[0], "Function");
    EXPECT_STREQ (surface[50].names[0], "Track");
    // The function columns' labels start 0.0005 left of their overlays.
    EXPECT_FLOAT_EQ (surface[50].labels[0].x, 0.0425f);
    EXPECT_STREQ (surface[68].key, "Ctrl");
    EXPECT_STREQ (surface[68].names[0], "Control");
    EXPECT_STREQ (surface[84].names[0], "Cycle");
    const auto& strip = spotsOf (Picture::channelStrip);
    EXPECT_FLOAT_EQ (strip[35].labels[1].y, 0.54f);
    // Spot 28 of the channel strips is "Sel 5", placed by its hover overlay.
    EXPECT_FLOAT_EQ (strip[28].hover.x, 0.5325f) << "Sel 5";
}
