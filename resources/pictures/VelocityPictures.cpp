// The pictures of the velocity-curve dialog: the curve charts (a dark chart with input
// 0..256 across and velocity 0..127 up, the curve in the group's colour), the fixed-level
// chart, the two empty grids, the 28 unselected curve buttons (grey curve on a dark tile,
// the name below in English or Chinese) and the selected buttons in each group's colour.
#include "Catalogue.h"
#include "Painting.h"
#include "widgets/Fonts.h"
#include "device/CurveRules.h"

#include <cmath>
#include <functional>

namespace
{
using Shape = std::function<float (float)>; // input 0..1 -> velocity 0..1

// Grey marks unselected buttons, and buttonTile compares against it to decide whether to brighten
// the caption. Cyan, orange and red-orange are the colours of the groups' selected buttons and
// charts.
const juce::Colour grey { 0xffa8a8a8 };
const juce::Colour cyan { 0xff00eaff };
const juce::Colour orange { 0xffde7200 };
const juce::Colour redOrange { 0xffee5712 };

// A preset table read from its last value to its first along the input axis.
Shape fromTable (const VelocityCurve::Values128& table)
{
    return [&table] (float t)
    {
        // Input 0..1 maps to the nearest of 128 slots, read in reverse: t = 0 reads table[127], t
        // = 1 reads table[0], and t = 0.5 rounds 63.5 to 64 and reads table[63]. Values are
        // divided by 127, so a stored 127 plots at the top.
        const int i = juce::jlimit (0, 127, (int) std::lround (t * 127.0f));
        return (float) table[(size_t) (127 - i)] / 127.0f;
    };
}

Shape normalShape()
{
    return [] (float t)
    {
        const auto& table = VelocityCurve::presetCurve256();
        // The same reversed reading is done over the 256-entry preset: t = 0.5 rounds 127.5 to 128
        // and reads table[127]. The divisor stays 127, so entries are taken as velocities 0..127,
        // like the 128-entry tables.
        const int i = juce::jlimit (0, 255, (int) std::lround (t * 255.0f));
        return (float) table[(size_t) (255 - i)] / 127.0f;
    };
}

// Gives a flat line at v for every input; the fixed pictures pass 0.5, which is mid-height.
Shape level (float v) { return [v] (float) { return v; }; }
// Half a cosine squeezed into 0.08..0.92: t = 0 gives 0.08, t = 0.5 gives 0.5 and t = 1 gives
// 0.92.
Shape sShape() { return [] (float t) { return 0.08f + 0.84f * (0.5f - 0.5f * std::cos (t * juce::MathConstants<float>::pi)); }; }
// A power curve from 0.06 at t = 0 to 1.0 at t = 1, flat at first and steep near the end.
Shape smoothRise() { return [] (float t) { return 0.06f + 0.94f * std::pow (t, 2.2f); }; }
Shape stepRise()
{
    // Three straight pieces: steep up to 0.46 at t = 0.15, then nearly flat to about 0.517 at t =
    // 0.86, then steep again from 0.52 to about 0.996 at t = 1.
    return [] (float t) { return t < 0.15f ? 0.1f + t * 2.4f : t < 0.86f ? 0.46f + (t - 0.15f) * 0.08f : 0.52f + (t - 0.86f) * 3.4f; };
}
// A straight rise from 0.05 to 0.81 at t = 0.95, then a steep last piece that reaches 1.0 at t =
// 1.
Shape diagonal() { return [] (float t) { return t < 0.95f ? 0.05f + t * 0.8f : 0.81f + (t - 0.95f) * 3.8f; }; }

// Samples the shape at steps + 1 evenly spaced inputs, so 256 steps give 257 points joined by
// straight lines; the first point starts the subpath.
juce::Path curvePath (const Shape& shape, juce::Rectangle<float> r, int steps)
{
    juce::Path p;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        // Shapes may leave 0..1, and clamping keeps the line inside r.
        const float v = juce::jlimit (0.0f, 1.0f, shape (t));
        // Input runs left to right across r, and velocity is measured up from the bottom edge
        // because screen y grows downward.
        const juce::Point<float> point (r.getX() + t * r.getWidth(), r.getBottom() - v * r.getHeight());
        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }
    return p;
}

// The chart: labelled axes, a grid, and the curve when there is one.
void chart (juce::Graphics& g, juce::Rectangle<float> a, const Shape* shape, juce::Colour colour)
{
    // The dark ground fills the whole area, axis labels included.
    g.setColour (juce::Colour (0xff161616));
    g.fillRect (a);
    // For a 1200 x 720 chart, the plot below starts near (87.9, 123.4) and is about 1046.7 by
    // 522.5. Every size in the chart scales with w or h, so the 600 x 360 fixed chart keeps the
    // same layout.
    const float w = a.getWidth(), h = a.getHeight();
    // The plot lies where the dialog puts its curve view over the chart (512 x 254 of 587 x 350).
    juce::Rectangle<float> plot (a.getX() + w * (43.0f / 587.0f), a.getY() + h * (60.0f / 350.0f), w * (512.0f / 587.0f),
                                 h * (254.0f / 350.0f));

    g.setColour (juce::Colour (0xff2c2c2c));
    // Seven inner vertical lines split the input axis into eighths. The line width scales with h
    // but never drops under one pixel; at h = 720 it is 1.44.
    for (int i = 1; i < 8; ++i)
        g.drawLine (plot.getX() + plot.getWidth() * (float) i / 8.0f, plot.getY(),
                    plot.getX() + plot.getWidth() * (float) i / 8.0f, plot.getBottom(), juce::jmax (1.0f, h * 0.002f));
    // Three inner horizontal lines split the velocity axis into quarters.
    for (int i = 1; i < 4; ++i)
        g.drawLine (plot.getX(), plot.getY() + plot.getHeight() * (float) i / 4.0f, plot.getRight(),
                    plot.getY() + plot.getHeight() * (float) i / 4.0f, juce::jmax (1.0f, h * 0.002f));
    g.setColour (juce::Colour (0xff6a6a6a));
    // The bottom and left axes are drawn brighter and a little thicker than the grid.
    g.drawLine (plot.getX(), plot.getBottom(), plot.getRight(), plot.getBottom(), juce::jmax (1.0f, h * 0.003f));
    g.drawLine (plot.getX(), plot.getY(), plot.getX(), plot.getBottom(), juce::jmax (1.0f, h * 0.003f));

    g.setFont (Fonts::font (h * 0.04f));
    g.setColour (juce::Colour (0xff9a9a9a));
    // Each axis gets five labels at the quarter marks. Under the plot they read 0, 64, 128, 192
    // and 256; up the side they read 0, 32, 64, 96 and then 127 at the top, since the top value is
    // 127 rather than 128.
    for (int i = 0; i <= 4; ++i)
    {
        const float x = plot.getX() + plot.getWidth() * (float) i / 4.0f;
        Painting::drawText (g, juce::String (i * 64), juce::Rectangle<float> (x - w * 0.04f, plot.getBottom() + h * 0.015f, w * 0.08f, h * 0.05f),
                    juce::Justification::centred);
        const float y = plot.getBottom() - plot.getHeight() * (float) i / 4.0f;
        Painting::drawText (g, juce::String (i == 4 ? 127 : i * 32), juce::Rectangle<float> (a.getX(), y - h * 0.025f, w * 0.065f, h * 0.05f),
                    juce::Justification::centredRight);
    }

    // A null shape leaves just the axes and grid, which is how the two empty grid pictures are
    // made.
    if (shape != nullptr)
    {
        g.setColour (colour);
        // 256 steps give one sample per input unit on the 0..256 axis.
        g.strokePath (curvePath (*shape, plot, 256), juce::PathStrokeType (juce::jmax (1.5f, h * 0.007f),
                                                                              juce::PathStrokeType::curved,
                                                                              juce::PathStrokeType::rounded));
    }
}

// A curve button: a dark rounded tile with a 5 x 5 grid, the curve, the name below.
void buttonTile (juce::Graphics& g, juce::Rectangle<float> a, const Shape& shape, juce::Colour colour,
                 const juce::String& name)
{
    // The bottom 22% holds the caption and the rest holds the tile.
    auto caption = a.removeFromBottom (a.getHeight() * 0.22f);
    auto tile = a.reduced (a.getWidth() * 0.05f);
    // The tile is made square from its shorter side and centred. A 103 x 136 picture leaves 103 x
    // 106.08 above the caption, which becomes 92.7 x 95.93 after the 5% inset, so the tile is a
    // 92.7 square.
    tile = tile.withSizeKeepingCentre (juce::jmin (tile.getWidth(), tile.getHeight()), juce::jmin (tile.getWidth(), tile.getHeight()));

    g.setColour (juce::Colour (0xff1b1b1b));
    g.fillRoundedRectangle (tile, tile.getWidth() * 0.08f);
    g.setColour (juce::Colour (0xff3a3a3a));
    g.drawRoundedRectangle (tile, tile.getWidth() * 0.08f, juce::jmax (1.0f, tile.getWidth() * 0.012f));
    // The grid sits 10% inside the tile, and four lines each way make the 5 x 5 cells.
    auto grid = tile.reduced (tile.getWidth() * 0.1f);
    g.setColour (juce::Colour (0xff303030));
    for (int i = 1; i < 5; ++i)
    {
        const float x = grid.getX() + grid.getWidth() * (float) i / 5.0f;
        const float y = grid.getY() + grid.getHeight() * (float) i / 5.0f;
        g.drawLine (x, grid.getY(), x, grid.getBottom(), 1.0f);
        g.drawLine (grid.getX(), y, grid.getRight(), y, 1.0f);
    }
    g.setColour (colour);
    // 64 steps are enough at tile size; the stroke scales with the tile but is at least 1.5.
    g.strokePath (curvePath (shape, grid, 64), juce::PathStrokeType (juce::jmax (1.5f, tile.getWidth() * 0.035f),
                                                                    juce::PathStrokeType::curved,
                                                                    juce::PathStrokeType::rounded));
    // Grey captions stay grey on unselected buttons, while coloured captions are drawn a little
    // brighter than their curve.
    g.setColour (colour == grey ? grey : colour.brighter (0.2f));
    g.setFont (Fonts::font (caption.getHeight() * 0.62f));
    // The caption is limited to one line, with 0.55 passed as the minimum horizontal scale.
    Painting::drawFittedText (g, name, caption.toNearestInt(), juce::Justification::centred, 1, 0.55f);
}

// Holds a caption in two languages; the Chinese text is stored as UTF-8 bytes and converted with
// fromUTF8 when a tile is added.
struct Name
{
    const char* english;
    const char* chinese;
};
const Name linearName { "Linear", "\xe6\xa0\x87\xe5\x87\x86" };
const Name normalName { "Normal", "\xe6\xa0\x87\xe5\x87\x86" };
const Name softName { "Soft", "\xe6\x9f\x94\xe5\x92\x8c" };
const Name hardName { "Hard", "\xe5\xbc\xba\xe7\xa1\xac" };
const Name fixedName { "Fixed", "\xe5\x9b\xba\xe5\xae\x9a" };
const Name customName { "Custom", "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89" };
const Name grandName { "Grand Piano", "\xe4\xb8\x89\xe8\xa7\x92\xe9\x92\xa2\xe7\x90\xb4" };
const Name orchestraName { "Orcjestra", "\xe7\xae\xa1\xe5\xbc\xa6\xe4\xb9\x90" };
const Name synthName { "Synthesizer", "\xe5\x90\x88\xe6\x88\x90\xe5\x99\xa8" };
const Name fixedMaxName { "Fixed Max", "\xe5\x9b\xba\xe5\xae\x9a\xe6\x9c\x80\xe5\xa4\xa7" };

// Every button picture is 103 wide and only the height varies. The caption text is chosen once
// here, and the painter captures it by value together with the shape and colour, so the picture no
// longer depends on the Name after this call.
void addTile (std::vector<Pictures::Entry>& e, const juce::String& name, int height, Shape shape, juce::Colour colour,
              const Name& caption, bool chinese)
{
    const auto text = chinese ? juce::String::fromUTF8 (caption.chinese) : juce::String (caption.english);
    e.push_back ({ PictureCatalogue::keep (name), 103, height,
                   [shape, colour, text] (juce::Graphics& g, juce::Rectangle<float> a) { buttonTile (g, a, shape, colour, text); } });
}

// A shape of nullopt makes a chart without a curve. Otherwise the painter passes chart a pointer
// into its own captured copy of the shape.
void addChart (std::vector<Pictures::Entry>& e, const juce::String& name, int width, int height, std::optional<Shape> shape,
               juce::Colour colour)
{
    e.push_back ({ PictureCatalogue::keep (name), width, height, [shape, colour] (juce::Graphics& g, juce::Rectangle<float> a)
                   { chart (g, a, shape ? &*shape : nullptr, colour); } });
}
} // namespace

namespace PictureCatalogue
{
void addVelocityPictures (std::vector<Pictures::Entry>& e)
{
    using namespace VelocityCurve;
    // The preset tables map crosswise: the linear shape reads table C, soft reads B and hard reads
    // A.
    const Shape linearA = fromTable (presetCurve128C()), softA = fromTable (presetCurve128B()),
                hardA = fromTable (presetCurve128A());

    // The charts: the three first pictures of a fresh dialog, the fixed level, two grids.
    addChart (e, "velocity_chart_1", 1200, 720, linearA, cyan);
    addChart (e, "velocity_chart_2", 1200, 720, softA, cyan);
    addChart (e, "velocity_chart_3", 1200, 720, hardA, cyan);
    addChart (e, "velocity_chart_fixed", 600, 360, level (0.5f), cyan);
    addChart (e, "velocity_chart_grid", 1200, 720, std::nullopt, cyan);
    addChart (e, "velocity_chart_grid_b", 1200, 720, std::nullopt, orange);
    // Each group's preset curves in its colour.
    const Shape firstSet[] = { linearA, softA, hardA };
    // The second set uses the 256-entry preset and the two piecewise shapes, and only the px25
    // charts use it.
    const Shape secondSet[] = { normalShape(), stepRise(), diagonal() };
    // Chart names run _1 to _3, and n - 1 indexes the sets.
    for (int n = 1; n <= 3; ++n)
    {
        addChart (e, "velocity_chart_ksr_" + juce::String (n), 1200, 720, firstSet[n - 1], cyan);
        addChart (e, "velocity_chart_plexa49_" + juce::String (n), 1200, 720, firstSet[n - 1], orange);
        addChart (e, "velocity_chart_px25_" + juce::String (n), 1200, 720, secondSet[n - 1], orange);
    }
    // The mote group gets only a linear chart.
    addChart (e, "velocity_chart_mote_1", 1200, 720, linearA, redOrange);

    // The 28 unselected buttons: grey curves, the name below.
    struct Plain { const char* name; int height; Shape shape; const Name* caption; bool chinese; };
    // Each entry has its own picture height; the English and Chinese versions of one button differ
    // by a few pixels.
    const Plain plain[] = {
        { "curvePicLinearEn", 134, linearA, &linearName, false },     { "curvePicLinearCn", 136, linearA, &linearName, true },
        { "curvePicSoftEn", 135, softA, &softName, false },           { "curvePicSoftCn", 137, softA, &softName, true },
        { "curvePicHardEn", 136, hardA, &hardName, false },           { "curvePicHardCn", 137, hardA, &hardName, true },
        { "curvePicFixedEn", 136, level (0.5f), &fixedName, false },  { "curvePicFixedCn", 140, level (0.5f), &fixedName, true },
        { "curvePicCustomEn", 136, sShape(), &customName, false },    { "curvePicCustomCn", 137, sShape(), &customName, true },
        { "curvePicGrandPianoEn", 134, linearA, &grandName, false },  { "curvePicGrandPianoCn", 136, linearA, &grandName, true },
        { "curvePicOrchestraEn", 135, softA, &orchestraName, false }, { "curvePicOrchestraCn", 137, softA, &orchestraName, true },
        { "curvePicSynthesizerEn", 136, hardA, &synthName, false },   { "curvePicSynthesizerCn", 137, hardA, &synthName, true },
        { "curvePicFixedMaxEn", 136, level (0.5f), &fixedMaxName, false },
        { "curvePicLinearBEn", 134, smoothRise(), &linearName, false },
        { "curvePicNormalEn", 125, normalShape(), &normalName, false },
        { "curvePicSoftBEn", 134, stepRise(), &softName, false },     { "curvePicHardBEn", 134, diagonal(), &hardName, false },
        { "curvePicFixedBEn", 134, level (0.5f), &fixedName, false }, { "curvePicCustomBEn", 133, sShape(), &customName, false },
        { "curvePicLinearBCn", 128, normalShape(), &linearName, true },
        { "curvePicSoftBCn", 127, stepRise(), &softName, true },      { "curvePicHardBCn", 128, diagonal(), &hardName, true },
        { "curvePicFixedBCn", 128, level (0.5f), &fixedName, true },  { "curvePicCustomBCn", 128, sShape(), &customName, true },
    };
    // Every plain tile is drawn in grey, whatever its shape.
    for (auto& p : plain)
        addTile (e, p.name, p.height, p.shape, grey, *p.caption, p.chinese);

    // The selected buttons: each group's curves in its colour.
    struct Group { const char* set; juce::Colour colour; Shape shapes[5]; const Name* names[5]; int heightEn, heightCn; };
    // There are six groups of five buttons, and each shapes[k] is paired with names[k]. The two
    // heights are per language and shared by all five buttons of a group.
    const Group groups[] = {
        { "ksr", cyan, { linearA, softA, hardA, level (0.5f), sShape() },
          { &linearName, &softName, &hardName, &fixedName, &customName }, 136, 137 },
        { "ks8h", cyan, { linearA, softA, hardA, level (0.5f), sShape() },
          { &grandName, &orchestraName, &synthName, &fixedMaxName, &customName }, 136, 137 },
        { "plexa49", orange, { linearA, softA, hardA, level (0.5f), sShape() },
          { &linearName, &softName, &hardName, &fixedName, &customName }, 136, 137 },
        { "px25", orange, { smoothRise(), stepRise(), diagonal(), level (0.5f), sShape() },
          { &linearName, &softName, &hardName, &fixedName, &customName }, 134, 128 },
        { "orvex", orange, { normalShape(), stepRise(), diagonal(), level (0.5f), sShape() },
          { &normalName, &softName, &hardName, &fixedName, &customName }, 125, 128 },
        { "mote", redOrange, { linearA, softA, hardA, level (0.5f), sShape() },
          { &linearName, &softName, &hardName, &fixedName, &customName }, 131, 125 },
    };
    // The loops produce 6 x 5 x 2 = 60 tiles, with the English tile first and then the Chinese one
    // for each button.
    for (auto& group : groups)
        for (int n = 1; n <= 5; ++n)
            for (bool chinese : { false, true })
            {
                // The Chinese standard curve of the second set is the Orvex and Haldor one.
                auto shape = group.shapes[n - 1];
                // Only the px25 group's first Chinese button changes shape; its English
                // counterpart keeps smoothRise.
                if (chinese && n == 1 && juce::String (group.set) == "px25")
                    shape = normalShape();
                // For example, the ksr group's third Chinese button is named
                // velocity_selected_ksr_3_cn, is 137 high and shows hardA in cyan.
                addTile (e, "velocity_selected_" + juce::String (group.set) + "_" + juce::String (n) + (chinese ? "_cn" : ""),
                         chinese ? group.heightCn : group.heightEn, shape, group.colour, *group.names[n - 1], chinese);
            }
}
} // namespace PictureCatalogue
