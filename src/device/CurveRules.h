#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

#include "device/SysExMessages.h"

// The rules of the velocity-curve editor as plain functions: the curve view's
// geometry and table, the velocity tables made from it, which curve button a page's
// stored byte selects, the codes each family stores, the pictures and places of the
// dialog's buttons, and every velocity-curve message. No component in here.
//
// A curve lives in view pixels of a 512 x 254 area: x runs from low to high input
// velocity, a height y stands for the output velocity 127 - y / 2 (y 0 is 127, y 254 is 0).
namespace VelocityCurve
{
inline constexpr int viewWidth = 512, viewHeight = 254;

// Six points x0, y0, x1, y1 .. x5, y5.
using Points = std::array<int, 12>;
// The curve's height per column: entry i holds the height at x = i + 1.
using Table = std::array<int, 512>;
using Values128 = std::array<int, 128>;
using Values256 = std::array<int, 256>;

// (0, 240) (110, 219) (220, 219) (320, 150) (425, 30) (512, 31): the curve of a fresh view.
Points defaultPoints();
// Points held in the view's area: x 0..width, y 0..height.
Points holdInView (const Points& points, int width = viewWidth, int height = viewHeight);
// The fixed mode's six points: x 0, 110, 220, 320, 425, 512 (the last at `width`), all at level y.
Points levelPoints (int y, int width = viewWidth);

// ---- The view's mouse rules -------------------------------------------------------------
// A press at (mx, my): the point within 9 px (distance truncated) is picked; otherwise the
// first point right of the press, and `missed` asks for a repaint. The index stays 0..5.
struct Pick
{
    int index = 0;
    bool missed = false;
};
Pick pickPoint (const Points& shown, int currentIndex, float mx, float my);

// Where a drag to (mx, my) puts point `index` of a view of this size: P0 at x 0, P5 at the
// width, P1..P4 within their ranges (15..128, 129..256, 257..384, 385..505), y within 0..height.
juce::Point<int> dragTarget (int index, int mx, int my, int width, int height);

// The fixed velocity of a level: 127 - y / 2, held within 0..127.
int fixedVelocity (int y) noexcept;

// ---- The curve table ------------------------------------------------------------------
// Samples the curve of six points (four quadratic pieces through the midpoints) into the
// table, piece by piece by arc length. Entries no piece reaches keep their values.
// `lastPieceInclusive`: the Plexa 25 / MOTE view also samples the last piece at its end length.
void fillCurveTable (const Points& shown, bool lastPieceInclusive, Table& table);

// The 128 velocities of a table (KSR, Plexa 49, Orvex, Haldor). Fixed first copies entries
// 0, 2 and 6 into 1, 3 and 7 of the table. The last value comes from the table's last entry
// for the Plexa 49, from the one before it for the others. Every value 0..127.
Values128 values128 (Table& table, bool fixed, bool plexa49);
// The 256 velocities of a table (Plexa 25, MOTE, MOTE+). Every value 0..127.
Values256 values256 (const Table& table);

// ---- Curves, buttons and codes --------------------------------------------------------
// Curve numbers 1..5: Linear, Soft, Hard, Fixed, Custom.
// The curve button (1..5) that a page's stored byte selects, none for a byte outside the
// model's row or a model without curves. `storedByte` is the record byte as stored (0..255).
std::optional<int> buttonForStoredCurve (const juce::String& modelText, int storedByte);

// The value a family's record takes for a curve.
int ksrRecordValue (int curve, bool ks8h) noexcept;      // 1..5; the keyboard's code is this - 1
int plexaCode (int curve) noexcept;                      // 0..4
int orvexCode (int curve) noexcept;                      // 0 Normal, 1 Fixed, 2 Soft, 3 Hard, 4 Custom

// The curve's caption (untranslated) in the dialog for a model.
const char* curveCaption (const juce::String& modelText, int curve);

// ---- Pictures and places of the dialog ------------------------------------------------
// The unselected picture of a curve button; empty where the button keeps its picture.
juce::String normalButtonPicture (const juce::String& modelText, bool chinese, int button);
// The selected picture of a curve button; empty where there is none.
juce::String selectedButtonPicture (const juce::String& modelText, bool chinese, int button);
// Where a curve button stands in the dialog.
juce::Rectangle<int> buttonBounds (const juce::String& modelText, bool chinese, int button);
// The curve picture that buttons 1..3 show for a model; empty where it keeps its picture.
juce::String curveChartPicture (const juce::String& modelText, int button);
// The grid behind the editable view that Fixed (4) and Custom (5) show; empty: unchanged.
juce::String gridPicture (const juce::String& modelText, int button);
// The five curve pictures a fresh dialog shows.
juce::String initialCurvePicture (int picture);

// The Orvex or Haldor page's curve picture for a curve.
juce::String pageCurvePicture (bool orvex, int curve, bool chinese);

// ---- Messages -------------------------------------------------------------------------
// The velocity-curve request of a model; empty for a model without one.
SysEx::Message curveRequest (const juce::String& modelText, const juce::String& usbProductIdText);

// KSR write (161 bytes): F0 00 00 5B 01 06 32 <code>, 24 point bytes, 128 table bytes, F7.
// Without points and values both parts are zeros.
SysEx::Message ksrCurveWrite (int deviceCode, const Points* points, const Values128* values);
// Plexa velocity table (140 bytes for 128 values, 268 for 256): highest entry first.
SysEx::Message plexaVelocityTable (uint8_t device, const int* values, int count);
// Plexa curve points (36 bytes).
SysEx::Message plexaCurvePoints (uint8_t device, const Points& points);
// MOTE / MOTE+ custom curve write (290 bytes).
SysEx::Message moteCurveWrite (uint8_t modelByte, const Points& points, const Values256& values);
// Orvex write (162 bytes); zeros after the code without points and values.
SysEx::Message orvexCurveWrite (uint8_t modelByte, int code, const Points* points, const Values128* values);
// Haldor write (162 bytes); zeros after the curve number without points and values.
SysEx::Message haldorCurveWrite (uint8_t model, int curve, const Points* points, const Values128* values);

// The dialog's preset tables, first value first.
const Values128& presetCurve128A();
const Values128& presetCurve128B();
const Values128& presetCurve128C();
const Values256& presetCurve256();
} // namespace VelocityCurve
