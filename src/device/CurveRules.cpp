/*
 * Pure arithmetic for the velocity-curve editor. Six control points, twelve numbers as x/y pairs,
 * are kept in view, picked and dragged, then drawn through four quadratic pieces into a table read
 * up to entry 511. The table is reduced to 128 or 256 velocity values. The model text chooses the
 * button codes, captions, picture names and SysEx headers, and the write messages pack the points
 * and values into 7-bit bytes. The preset curves are expanded from run lists on first use and kept
 * in statics.
 */
#include "device/CurveRules.h"

#include <cmath>

namespace VelocityCurve
{
namespace
{
// Each (value, count) run writes count copies of value. The runs must total exactly N: any excess
// is asserted and dropped, and a shortfall is asserted and leaves zeros at the end. For example
// {127, 1}, {82, 3} gives 127, 82, 82, 82.
template <size_t N>
std::array<int, N> expandRuns (std::initializer_list<std::pair<int, int>> runs)
{
    std::array<int, N> out {};
    size_t i = 0;
    for (auto [value, count] : runs)
        for (int k = 0; k < count; ++k)
        {
            jassert (i < N);
            if (i < N)
                out[i++] = value;
        }
    jassert (i == N);
    return out;
}

// SysEx data bytes must stay below 128.
int clamp7 (int v) noexcept { return juce::jlimit (0, 127, v); }

// Each number is clamped to 14 bits and sent low 7 bits first. For example 240 gives 0x70, 0x01,
// and twelve points give 24 bytes.
void appendPoints (SysEx::Message& m, const Points& points)
{
    for (int v : points)
    {
        const int held = juce::jlimit (0, 16383, v);
        m.push_back ((uint8_t) (held & 0x7F));
        m.push_back ((uint8_t) ((held >> 7) & 0x7F));
    }
}

// The table highest entry first, one byte per entry.
void appendReversed (SysEx::Message& m, const int* values, int count)
{
    // values[count - 1] goes first; each value is clamped to 0..127.
    for (int j = 0; j < count; ++j)
        m.push_back ((uint8_t) clamp7 (values[count - 1 - j]));
}

void appendZeros (SysEx::Message& m, int count)
{
    // Stands in for absent points or values with the same number of bytes, so the message keeps
    // its layout.
    m.insert (m.end(), (size_t) count, uint8_t (0));
}

// Every header number is masked to 7 bits after the 0xF0 start byte.
SysEx::Message startMessage (std::initializer_list<int> header)
{
    SysEx::Message m { 0xF0 };
    for (int b : header)
        m.push_back ((uint8_t) (b & 0x7F));
    return m;
}

SysEx::Message finish (SysEx::Message m)
{
    m.push_back (0xF7);
    return m;
}

// The text is compared exactly, so "MOTE " with its trailing blank is a model of its own here.
bool isMote (const juce::String& t) { return t == "MOTE" || t == "MOTE " || t == "MOTE+"; }
bool isKsr (const juce::String& t) { return t == "KS4" || t == "KS6" || t == "KS8" || t == "KS8H"; }
// KS8H and Plexa 25 are outside this group.
bool isKeyboardGroup (const juce::String& t) { return t == "Plexa 49" || t == "KS4" || t == "KS6" || t == "KS8"; }
bool isOrvexOrHaldor (const juce::String& t) { return t == "Orvex" || t == "Haldor"; }
bool isSecondSet (const juce::String& t) { return t == "Plexa 25" || isOrvexOrHaldor (t); }

// For example ("ksr", 2, true) gives "velocity_selected_ksr_2_cn".
juce::String selectedName (const char* set, int button, bool chinese)
{
    return juce::String ("velocity_selected_") + set + "_" + juce::String (button) + (chinese ? "_cn" : "");
}
} // namespace

Points defaultPoints()
{
    return { 0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31 };
}

// Even indices are x values, clamped to 0..width; odd ones are y values, clamped to 0..height.
Points holdInView (const Points& points, int width, int height)
{
    Points held {};
    for (size_t i = 0; i < held.size(); ++i)
        held[i] = juce::jlimit (0, i % 2 == 0 ? width : height, points[i]);
    return held;
}

// The inner x columns are those of defaultPoints, and only the last point follows the width.
Points levelPoints (int y, int width)
{
    return { 0, y, 110, y, 220, y, 320, y, 425, y, width, y };
}

// counter counts the points left of the mouse seen so far, so a hit returns that count rather than
// i. With the default points and the mouse at x 112 near point 1, counter is 1 when the hit comes.
// On a miss the index names the point after which the mouse lies: at x 200 it is 2. With the mouse
// at or left of every point, currentIndex stays.
Pick pickPoint (const Points& shown, int currentIndex, float mx, float my)
{
    Pick pick { juce::jlimit (0, 5, currentIndex), false };
    int counter = 0;
    for (int i = 0; i < 6; ++i)
    {
        const float px = (float) shown[(size_t) (2 * i)], py = (float) shown[(size_t) (2 * i + 1)];
        const int distance = (int) std::hypot (mx - px, my - py);
        if (distance <= 9)
        {
            pick.index = juce::jlimit (0, 5, counter);
            return pick;
        }
        if (mx > px)
        {
            ++counter;
            pick.index = juce::jlimit (0, 5, counter);
        }
    }
    pick.missed = true;
    return pick;
}

// The end points are pinned to x 0 and x width; each inner point stays in its band. For example
// index 2 with mx 300 gives x 256. A negative height keeps y at 0.
juce::Point<int> dragTarget (int index, int mx, int my, int width, int height)
{
    static const int low[] = { 0, 15, 129, 257, 385, 0 };
    static const int high[] = { 0, 128, 256, 384, 505, 0 };
    index = juce::jlimit (0, 5, index);
    const int y = juce::jlimit (0, juce::jmax (0, height), my);
    int x = 0;
    if (index == 5)
        x = width;
    else if (index > 0)
        x = juce::jlimit (low[index], high[index], mx);
    return { x, y };
}

// y 0 gives 127, y 100 gives 77, and y 256 or more gives 0.
int fixedVelocity (int y) noexcept
{
    return clamp7 (127 - y / 2);
}

// The curve starts at point 0 and ends at point 5. Points 1 to 4 are the controls, and the pieces
// meet at the midpoints between them. Later pieces overwrite entries that earlier ones wrote.
// Entries no piece reaches keep what the caller's table held.
void fillCurveTable (const Points& shown, bool lastPieceInclusive, Table& table)
{
    juce::Point<float> p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = { (float) shown[(size_t) (2 * i)], (float) shown[(size_t) (2 * i + 1)] };
    auto mid = [&shown] (int i)
    {
        const int x = shown[(size_t) (2 * i)] + shown[(size_t) (2 * i + 2)];
        const int y = shown[(size_t) (2 * i + 1)] + shown[(size_t) (2 * i + 3)];
        return juce::Point<float> ((float) x * 0.5f, (float) y * 0.5f);
    };
    // With the default points m1 is ((110 + 220) / 2, (219 + 219) / 2) = (165, 219).
    const juce::Point<float> m1 = mid (1), m2 = mid (2), m3 = mid (3);

    juce::Path pieces[4];
    const juce::Point<float> starts[] = { p[0], m1, m2, m3 };
    const juce::Point<float> controls[] = { p[1], p[2], p[3], p[4] };
    const juce::Point<float> ends[] = { m1, m2, m3, p[5] };
    for (int k = 0; k < 4; ++k)
    {
        pieces[k].startNewSubPath (starts[k]);
        pieces[k].quadraticTo (controls[k], ends[k]);
    }

    auto trunc = [] (float v) { return (int) v; };
    auto put = [&table] (int index, int value)
    {
        if (index >= 0 && index < (int) table.size())
            table[(size_t) index] = value;
    };
    // The sampling length of a piece from the height of its start: `flat` for a start near
    // the top, 100 more at the very top, and the steep rule below that.
    auto length = [] (int y, int flat, int steep) { return y == 0 ? flat + 100 : y <= 50 ? flat : steep; };

    // Piece 1: entries indexed by arc length.
    {
        const int x1 = trunc (starts[0].x), y1 = trunc (starts[0].y), x2 = trunc (starts[1].x);
        // With the default points y1 is 240, over 50, so the steep rule gives n = 240 - 0 + 165 +
        // 4 = 409. Entries 0..409 are then sampled by distance along the piece.
        const int n = length (y1, x2 - x1 + shown[3], y1 - x1 + x2 + 4);
        for (int d = 0; d <= n; ++d)
            put (d, trunc (pieces[0].getPointAlongPath ((float) d).y));
    }
    // Pieces 2 to 4: entries indexed by column.
    for (int k = 1; k < 4; ++k)
    {
        const int xk = trunc (starts[k].x), yk = trunc (starts[k].y), qk = shown[(size_t) (2 * (k + 1))];
        // qk is the x of the piece's control point. For the default second piece, which starts at
        // (165, 219), n = 219 - 165 + 516 = 570.
        const int n = length (yk, 512 - xk + qk, yk - xk + 516);
        const bool inclusive = k == 3 && lastPieceInclusive;
        // Only the last piece may take its final sample d = n, and only when lastPieceInclusive
        // asks for it.
        const int last = inclusive ? n : n - 1;
        for (int d = 0; d <= last; ++d)
        {
            const auto point = pieces[k].getPointAlongPath ((float) d);
            // Column x goes to entry x - 1, so column 0 gives index -1, which put skips.
            put (trunc (point.x) - 1, trunc (point.y));
        }
    }
    // Set last, so the two ends hold the exact start and end heights whatever the sampling wrote.
    table[0] = trunc (starts[0].y);
    table[511] = trunc (ends[3].y);
}

Values128 values128 (Table& table, bool fixed, bool plexa49)
{
    if (fixed)
    {
        // This writes into the caller's table, which the fixed curve's later use also sees.
        table[1] = table[0];
        table[3] = table[2];
        table[7] = table[6];
    }
    Values128 v {};
    for (int k = 0; k < 127; ++k)
    {
        const auto i = (size_t) (4 * k);
        // Four entries summed and divided by 8 is their mean halved. Entries 4k..4k+3 all at 100
        // give 127 - 400 / 8 = 77. v[0] is overwritten below, and v[127] is only set below.
        v[(size_t) k] = clamp7 (127 - (table[i] + table[i + 1] + table[i + 2] + table[i + 3]) / 8);
    }
    v[0] = clamp7 (127 - table[0] / 2);
    // Plexa 49 takes its top value from entry 511, every other caller from 510.
    v[127] = clamp7 (127 - table[plexa49 ? 511 : 510] / 2);
    return v;
}

Values256 values256 (const Table& table)
{
    Values256 e {};
    for (int k = 1; k <= 254; ++k)
        e[(size_t) k] = clamp7 (127 - (table[(size_t) (2 * k - 1)] + table[(size_t) (2 * k + 1)]) / 4);
    e[0] = clamp7 (127 - table[0] / 2);
    e[255] = clamp7 (127 - table[511] / 2);
    return e;
}

// An unknown model or a byte its row lacks gives nullopt. For KS4, KS6 and KS8 both bytes 0 and 1
// mean button 1, and Haldor has no byte 0.
std::optional<int> buttonForStoredCurve (const juce::String& t, int storedByte)
{
    auto row = [storedByte] (std::initializer_list<std::pair<int, int>> pairs) -> std::optional<int>
    {
        for (auto [stored, button] : pairs)
            if (stored == storedByte)
                return button;
        return std::nullopt;
    };
    if (t == "Plexa 49" || t == "Plexa 25")
        return row ({ { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 } });
    if (t == "KS4" || t == "KS6" || t == "KS8")
        return row ({ { 0, 1 }, { 1, 1 }, { 2, 4 }, { 3, 2 }, { 4, 3 }, { 5, 5 } });
    if (t == "KS8H")
        return row ({ { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } });
    if (t == "Orvex")
        return row ({ { 0, 1 }, { 1, 4 }, { 2, 2 }, { 3, 3 }, { 4, 5 } });
    if (t == "Haldor")
        return row ({ { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } });
    if (isMote (t))
        return row ({ { 0, 1 }, { 1, 5 } });
    return std::nullopt;
}

// The reverse of the KS4/KS6/KS8 row of buttonForStoredCurve: button 2 gives 3 and button 4 gives
// 2. For KS8H the button is the value.
int ksrRecordValue (int curve, bool ks8h) noexcept
{
    static const int ks[] = { 1, 3, 4, 2, 5 };
    curve = juce::jlimit (1, 5, curve);
    return ks8h ? curve : ks[curve - 1];
}

// Matches the Plexa rows: button 1..5 is stored as 0..4.
int plexaCode (int curve) noexcept
{
    return juce::jlimit (1, 5, curve) - 1;
}

int orvexCode (int curve) noexcept
{
    // The reverse of the Orvex row: button 4 gives 1 and button 2 gives 2.
    static const int codes[] = { 0, 2, 3, 1, 4 };
    return codes[juce::jlimit (1, 5, curve) - 1];
}

const char* curveCaption (const juce::String& t, int curve)
{
    static const char* const standard[] = { "Linear", "Soft", "Hard", "Fixed", "Custom" };
    static const char* const ks8h[] = { "Grand Piano", "Orcjestra", "Synthesizer", "Fixed Max", "Custom" };
    // An out-of-range curve is clamped to 1..5 instead of failing.
    curve = juce::jlimit (1, 5, curve);
    if (t == "KS8H")
        return ks8h[curve - 1];
    if (curve == 1 && isOrvexOrHaldor (t))
        return "Normal";
    return standard[curve - 1];
}

// An unknown model or a button outside 1..5 gives an empty name, and MOTE models have pictures
// only for buttons 1 and 5. For example Plexa 25, button 2 in Chinese gives "curvePicSoftBCn", and
// Orvex button 1 in English gives "curvePicNormalEn".
juce::String normalButtonPicture (const juce::String& t, bool chinese, int button)
{
    static const char* const first[] = { "curvePicLinear", "curvePicSoft", "curvePicHard", "curvePicFixed", "curvePicCustom" };
    static const char* const ks8h[] = { "curvePicGrandPiano", "curvePicOrchestra", "curvePicSynthesizer", "curvePicFixedMax",
                                        "curvePicCustom" };
    static const char* const second[] = { "curvePicLinearB", "curvePicSoftB", "curvePicHardB", "curvePicFixedB",
                                          "curvePicCustomB" };
    if (button < 1 || button > 5)
        return {};
    const juce::String language = chinese ? "Cn" : "En";
    const int i = button - 1;
    if (isKeyboardGroup (t))
        return first[i] + language;
    if (t == "KS8H")
    {
        if (button == 4 && chinese)
            return "curvePicFixedCn";
        if (button == 5)
            return first[i] + language;
        return ks8h[i] + language;
    }
    if (isSecondSet (t))
    {
        if (button == 1 && ! chinese && isOrvexOrHaldor (t))
            return "curvePicNormalEn";
        return second[i] + language;
    }
    if (isMote (t) && (button == 1 || button == 5))
        return first[i] + language;
    return {};
}

juce::String selectedButtonPicture (const juce::String& t, bool chinese, int button)
{
    if (button < 1 || button > 5)
        return {};
    if (t == "KS4" || t == "KS6" || t == "KS8")
        return selectedName ("ksr", button, chinese);
    // KS8H uses its own set for buttons 1 to 3 and for English button 4; the rest come from the
    // KSR set.
    if (t == "KS8H")
        return selectedName (button <= 3 || (button == 4 && ! chinese) ? "ks8h" : "ksr", button, chinese);
    if (t == "Plexa 49")
        return selectedName ("plexa49", button, chinese);
    if (t == "Plexa 25")
        return selectedName ("px25", button, chinese);
    // For example Haldor button 1 in Chinese gives "velocity_selected_px25_1_cn".
    if (isOrvexOrHaldor (t))
        return selectedName (button == 1 && ! chinese ? "orvex" : "px25", button, chinese);
    if (isMote (t) && (button == 1 || button == 5))
        return selectedName ("mote", button, chinese);
    return {};
}

juce::Rectangle<int> buttonBounds (const juce::String& t, bool chinese, int button)
{
    // The slots sit 90 apart from y 15.
    static const int ys[] = { 15, 105, 195, 285, 375 };
    button = juce::jlimit (1, 5, button);
    // A MOTE model has only buttons 1 and 5, so button 5 takes the second slot.
    if (button == 5 && isMote (t))
        return { 633, 105, 70, 80 };
    if (button == 1 && ! chinese && isOrvexOrHaldor (t))
        return { 637, 15, 61, 80 };
    return { 633, ys[button - 1], 70, 80 };
}

juce::String curveChartPicture (const juce::String& t, int button)
{
    // Charts exist only for buttons 1 to 3, and for MOTE models only for button 1.
    if (button < 1 || button > 3)
        return {};
    const juce::String n (button);
    if (isKsr (t))
        return "velocity_chart_ksr_" + n;
    if (t == "Plexa 49")
        return "velocity_chart_plexa49_" + n;
    if (isSecondSet (t))
        return "velocity_chart_px25_" + n;
    if (isMote (t) && button == 1)
        return "velocity_chart_mote_1";
    return {};
}

juce::String gridPicture (const juce::String& t, int button)
{
    // Grids exist only for buttons 4 and 5, and for MOTE models only for 5.
    if (button != 4 && button != 5)
        return {};
    if (isSecondSet (t))
        return "velocity_chart_grid_b";
    if (isKsr (t) || t == "Plexa 49" || (button == 5 && isMote (t)))
        return "velocity_chart_grid";
    return {};
}

juce::String initialCurvePicture (int picture)
{
    static const char* const names[] = { "velocity_chart_1", "velocity_chart_2", "velocity_chart_3", "velocity_chart_fixed",
                                         "velocity_chart_grid" };
    return names[juce::jlimit (1, 5, picture) - 1];
}

juce::String pageCurvePicture (bool orvex, int curve, bool chinese)
{
    static const char* const kinds[] = { "normal", "soft", "hard", "fixed", "custom" };
    // For example (true, 4, false) gives "orvx_curve_fixed".
    return juce::String (orvex ? "orvx_curve_" : "haldor_curve_") + kinds[juce::jlimit (1, 5, curve) - 1] + (chinese ? "_cn" : "");
}

SysEx::Message curveRequest (const juce::String& t, const juce::String& usbProductIdText)
{
    // Each model has its own read request. An unknown model gives an empty message, without even
    // the 0xF0. Orvex and Haldor take a model byte from the USB product id text.
    if (t == "Plexa 49" || t == "Plexa 25")
        return finish (startMessage ({ 0, 0, 0x5B, t == "Plexa 49" ? 3 : 4, 0x51, 0x58, 1, 0, 0x25, 0x15 }));
    if (isKsr (t))
        return finish (startMessage ({ 0, 0, 0x5B, 1, 5 }));
    if (t == "Orvex")
        return finish (startMessage ({ SysEx::orvexModelByte (usbProductIdText), 0x35, 0, 3, 0, 0, 0 }));
    if (t == "Haldor")
        return finish (startMessage ({ 1, 0, SysEx::haldorModel (usbProductIdText), 0, 4, 0, 0 }));
    if (t == "MOTE" || t == "MOTE ")
        return finish (startMessage ({ 0x21, 0x35, 0, 3, 0, 0, 0 }));
    if (t == "MOTE+")
        return finish (startMessage ({ 0x23, 0x35, 0, 3, 0, 0, 0 }));
    return {};
}

// The layout is header, 24 point bytes or zeros, then 128 values highest first or zeros, so the
// message is always 161 bytes.
SysEx::Message ksrCurveWrite (int deviceCode, const Points* points, const Values128* values)
{
    auto m = startMessage ({ 0, 0, 0x5B, 1, 6, 0x32, clamp7 (deviceCode) });
    if (points != nullptr)
        appendPoints (m, *points);
    else
        appendZeros (m, 24);
    if (values != nullptr)
        appendReversed (m, values->data(), 128);
    else
        appendZeros (m, 128);
    return finish (std::move (m));
}

// count values are sent, highest first; no count is enforced here.
SysEx::Message plexaVelocityTable (uint8_t device, const int* values, int count)
{
    auto m = startMessage ({ 0, 0, 0x5B, device, 0x51, 0x58, 1, 0, 5, 0x10 });
    appendReversed (m, values, count);
    return finish (std::move (m));
}

SysEx::Message plexaCurvePoints (uint8_t device, const Points& points)
{
    auto m = startMessage ({ 0, 0, 0x5B, device, 0x51, 0x58, 1, 0, 0x26, 0x15 });
    appendPoints (m, points);
    return finish (std::move (m));
}

// Both parts are always present: 1 + 8 + 24 + 256 + 1 = 290 bytes.
SysEx::Message moteCurveWrite (uint8_t modelByte, const Points& points, const Values256& values)
{
    auto m = startMessage ({ modelByte, 0x35, 0, 4, 0, 0x18, 2, 1 });
    appendPoints (m, points);
    appendReversed (m, values.data(), 256);
    return finish (std::move (m));
}

SysEx::Message orvexCurveWrite (uint8_t modelByte, int code, const Points* points, const Values128* values)
{
    // The same layout as ksrCurveWrite, with the code clamped to 7 bits.
    auto m = startMessage ({ modelByte, 0x35, 0, 4, 0, 0x19, 1, clamp7 (code) });
    if (points != nullptr)
        appendPoints (m, *points);
    else
        appendZeros (m, 24);
    if (values != nullptr)
        appendReversed (m, values->data(), 128);
    else
        appendZeros (m, 128);
    return finish (std::move (m));
}

SysEx::Message haldorCurveWrite (uint8_t model, int curve, const Points* points, const Values128* values)
{
    // The same layout again, with the curve number clamped to 7 bits.
    auto m = startMessage ({ 1, 0, model, 0, 5, 1, 0x25, clamp7 (curve) });
    if (points != nullptr)
        appendPoints (m, *points);
    else
        appendZeros (m, 24);
    if (values != nullptr)
        appendReversed (m, values->data(), 128);
    else
        appendZeros (m, 128);
    return finish (std::move (m));
}

const Values128& presetCurve128A()
{
    // Expanded on the first call and kept; expandRuns asserts that the runs total exactly 128.
    static const auto t = expandRuns<128> ({
        { 127, 1 }, { 125, 1 }, { 123, 1 }, { 121, 1 }, { 118, 1 }, { 114, 1 }, { 111, 1 }, { 107, 1 }, { 102, 1 },
        { 99, 1 }, { 94, 1 }, { 91, 1 }, { 89, 1 }, { 86, 1 }, { 85, 1 }, { 84, 1 }, { 83, 1 }, { 82, 3 }, { 81, 1 },
        { 80, 1 }, { 79, 3 }, { 78, 1 }, { 77, 1 }, { 75, 1 }, { 74, 4 }, { 73, 1 }, { 72, 2 }, { 71, 1 }, { 70, 3 },
        { 69, 1 }, { 68, 2 }, { 67, 1 }, { 66, 1 }, { 65, 3 }, { 64, 3 }, { 63, 2 }, { 62, 3 }, { 61, 1 }, { 60, 5 },
        { 59, 3 }, { 58, 2 }, { 57, 4 }, { 56, 1 }, { 55, 3 }, { 54, 3 }, { 53, 4 }, { 52, 2 }, { 51, 3 }, { 50, 1 },
        { 49, 3 }, { 48, 2 }, { 47, 1 }, { 46, 1 }, { 45, 3 }, { 44, 1 }, { 43, 1 }, { 42, 2 }, { 41, 1 }, { 40, 1 },
        { 39, 1 }, { 38, 2 }, { 37, 1 }, { 36, 2 }, { 35, 1 }, { 34, 2 }, { 33, 1 }, { 32, 1 }, { 31, 2 }, { 29, 1 },
        { 28, 1 }, { 27, 1 }, { 26, 1 }, { 24, 2 }, { 23, 1 }, { 22, 2 }, { 21, 3 } });
    return t;
}

const Values128& presetCurve128B()
{
    static const auto t = expandRuns<128> ({
        { 127, 1 }, { 104, 1 }, { 94, 1 }, { 83, 1 }, { 74, 1 }, { 66, 1 }, { 62, 1 }, { 59, 1 }, { 56, 1 }, { 53, 1 },
        { 50, 1 }, { 48, 1 }, { 46, 1 }, { 43, 1 }, { 41, 1 }, { 39, 1 }, { 38, 1 }, { 37, 1 }, { 36, 2 }, { 35, 2 },
        { 34, 2 }, { 33, 3 }, { 32, 3 }, { 31, 3 }, { 30, 2 }, { 29, 4 }, { 28, 4 }, { 27, 4 }, { 26, 7 }, { 25, 7 },
        { 24, 7 }, { 23, 6 }, { 22, 4 }, { 21, 4 }, { 20, 2 }, { 19, 2 }, { 18, 1 }, { 17, 2 }, { 16, 2 }, { 15, 8 },
        { 14, 3 }, { 13, 11 }, { 12, 1 }, { 11, 3 }, { 10, 3 }, { 9, 5 }, { 8, 2 }, { 7, 1 } });
    return t;
}

const Values128& presetCurve128C()
{
    static const auto t = expandRuns<128> ({
        { 127, 1 }, { 119, 1 }, { 113, 1 }, { 108, 1 }, { 100, 1 }, { 92, 1 }, { 85, 1 }, { 80, 1 }, { 75, 1 }, { 71, 1 },
        { 68, 1 }, { 64, 1 }, { 61, 1 }, { 56, 1 }, { 53, 1 }, { 50, 1 }, { 46, 1 }, { 45, 1 }, { 43, 1 }, { 42, 1 },
        { 41, 1 }, { 40, 2 }, { 39, 1 }, { 38, 1 }, { 37, 10 }, { 36, 2 }, { 35, 2 }, { 34, 3 }, { 33, 3 }, { 32, 3 },
        { 31, 7 }, { 30, 1 }, { 29, 5 }, { 28, 9 }, { 27, 4 }, { 26, 3 }, { 25, 1 }, { 24, 2 }, { 23, 1 }, { 22, 1 },
        { 21, 2 }, { 20, 1 }, { 19, 1 }, { 18, 1 }, { 17, 2 }, { 16, 2 }, { 15, 8 }, { 14, 3 }, { 13, 11 }, { 12, 1 },
        { 11, 3 }, { 10, 3 }, { 9, 5 }, { 8, 2 }, { 7, 1 } });
    return t;
}

const Values256& presetCurve256()
{
    // The same scheme, with runs that must total 256.
    static const auto t = expandRuns<256> ({
        { 121, 1 }, { 120, 2 }, { 119, 2 }, { 118, 2 }, { 117, 2 }, { 116, 1 }, { 115, 1 }, { 112, 1 }, { 110, 1 },
        { 107, 1 }, { 105, 1 }, { 102, 1 }, { 99, 1 }, { 97, 1 }, { 96, 1 }, { 95, 1 }, { 94, 2 }, { 93, 1 }, { 92, 1 },
        { 91, 1 }, { 89, 1 }, { 87, 1 }, { 86, 1 }, { 85, 1 }, { 84, 1 }, { 83, 1 }, { 81, 1 }, { 80, 1 }, { 78, 1 },
        { 77, 1 }, { 75, 1 }, { 74, 1 }, { 72, 1 }, { 71, 1 }, { 69, 1 }, { 68, 1 }, { 67, 1 }, { 66, 1 }, { 65, 2 },
        { 64, 2 }, { 63, 2 }, { 62, 1 }, { 61, 1 }, { 60, 1 }, { 59, 1 }, { 58, 2 }, { 56, 1 }, { 55, 1 }, { 54, 1 },
        { 53, 1 }, { 52, 1 }, { 51, 1 }, { 50, 1 }, { 48, 1 }, { 47, 1 }, { 46, 1 }, { 45, 4 }, { 44, 3 }, { 43, 3 },
        { 42, 3 }, { 41, 2 }, { 40, 4 }, { 39, 4 }, { 38, 4 }, { 37, 4 }, { 36, 4 }, { 35, 4 }, { 34, 4 }, { 33, 4 },
        { 32, 4 }, { 31, 2 }, { 30, 6 }, { 29, 6 }, { 28, 6 }, { 27, 8 }, { 26, 8 }, { 25, 8 }, { 24, 8 }, { 23, 8 },
        { 22, 8 }, { 21, 8 }, { 20, 8 }, { 19, 8 }, { 18, 8 }, { 17, 8 }, { 16, 8 }, { 15, 8 }, { 14, 8 }, { 13, 8 } });
    return t;
}
} // namespace VelocityCurve
