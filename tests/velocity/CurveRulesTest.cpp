// The velocity-curve rules on their own: the view's pick and drag rules, the curve table,
// the 128- and 256-entry velocity rules, which button a stored byte selects, the codes
// each family stores, the dialog's pictures and places, and every message byte by byte.
#include "resources/Pictures.h"
#include "device/CurveRules.h"

#include <gtest/gtest.h>

using namespace VelocityCurve;
using Bytes = std::vector<uint8_t>;

namespace
{
// Six points as x, y pairs from x 0 to x 512 inside a view 254 high. Each value travels as two
// 7-bit bytes, low byte first: 240 = 1·128 + 112 gives 70 01, 425 = 3·128 + 41 gives 29 03, and
// 512 gives 00 04.
const Points defaults { 0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31 };
// The default points as they travel: 00 00 70 01 6E 00 5B 01 5C 01 5B 01 40 02 16 01 29 03 1E 00 00 04 1F 00.
const Bytes defaultPointBytes { 0x00, 0x00, 0x70, 0x01, 0x6E, 0x00, 0x5B, 0x01, 0x5C, 0x01, 0x5B, 0x01,
                                0x40, 0x02, 0x16, 0x01, 0x29, 0x03, 0x1E, 0x00, 0x00, 0x04, 0x1F, 0x00 };

// Joins byte runs in order, so an expected message can be written as header, body and end.
Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}

Bytes repeat (uint8_t value, size_t count) { return Bytes (count, value); }

// A table holding one height everywhere, as a flat curve would produce.
Table flatTable (int y)
{
    Table t;
    t.fill (y);
    return t;
}
} // namespace

// ---- The view's mouse rules ----------------------------------------------------------------

TEST (CurvePick, NinePointNinePixelsPicksTenDoesNot)
{
    // P2 at (220, 219): 9.9 px away counts as 9, 10 px away misses.
    const struct { float x, y; int index; bool missed; } cases[] = {
        { 220.0f + 9.9f, 219.0f, 2, false },
        { 220.0f, 219.0f - 9.9f, 2, false },
        { 220.0f + 10.0f, 219.0f, 3, true },   // misses: the first point right of it is P3
        { 0.0f, 240.0f, 0, false },
        { 300.0f, 10.0f, 3, true },            // right of P0..P2: P3
        { 510.0f, 200.0f, 5, true },
    };
    // A pick reaches 9 px but not 10, and 9.9 counts as 9. On a miss the index is the first point
    // to the right of the click, so x 300 lands on P3 at 320 and x 510 lands on P5 at 512.
    for (auto& c : cases)
    {
        const auto pick = pickPoint (defaults, 0, c.x, c.y);
        EXPECT_EQ (pick.index, c.index) << c.x << ", " << c.y;
        EXPECT_EQ (pick.missed, c.missed) << c.x << ", " << c.y;
    }
}

TEST (CurvePick, ClickRightOfAllSixPointsStaysWithinTheSix)
{
    // A reply may leave the last point left of the right edge.
    const Points shortCurve { 0, 240, 100, 200, 150, 150, 200, 100, 250, 50, 300, 20 };
    // x 400 lies right of the last point at 300, so the index stops at 5, the last of the six,
    // rather than going past it.
    const auto pick = pickPoint (shortCurve, 0, 400.0f, 100.0f);
    EXPECT_EQ (pick.index, 5);
    EXPECT_TRUE (pick.missed);
    // A click left of every point keeps the index it had.
    const Points shifted { 50, 240, 100, 200, 150, 150, 200, 100, 250, 50, 300, 20 };
    // The second argument is the index held before the click. It is kept at 4, and a held 9 is
    // brought back to 5.
    EXPECT_EQ (pickPoint (shifted, 4, 10.0f, 10.0f).index, 4);
    EXPECT_EQ (pickPoint (shifted, 9, 10.0f, 10.0f).index, 5) << "an index from outside is held too";
}

TEST (CurvePick, NeighbourWithinReachOfTheRightOnePicksTheLeftOne)
{
    // P1 at x 130, P2 at x 135: a click at x 130 within 9 px of P2 is not right of P1.
    const Points close { 0, 240, 130, 100, 135, 100, 320, 150, 425, 30, 512, 31 };
    EXPECT_EQ (pickPoint (close, 0, 130.0f, 111.0f).index, 1);
}

TEST (CurveDrag, EachPointStaysInItsRange)
{
    const struct { int index, mx, my, x, y; } cases[] = {
        { 1, 300, 100, 128, 100 }, { 1, 5, 100, 15, 100 },   { 2, 100, 50, 129, 50 },  { 2, 300, 50, 256, 50 },
        { 3, 200, 50, 257, 50 },   { 3, 400, 50, 384, 50 },  { 4, 600, 50, 505, 50 },  { 4, 300, 50, 385, 50 },
        { 0, 300, 120, 0, 120 },   { 5, 100, 120, 512, 120 }, { 2, 200, -5, 200, 0 },  { 2, 200, 300, 200, 254 },
    };
    // The cases give each point's x range: P1 15..128, P2 129..256, P3 257..384 and P4 385..505.
    // P0 stays at x 0 and P5 at x 512. y is held to 0..254 for every point, so -5 becomes 0 and
    // 300 becomes 254.
    for (auto& c : cases)
        EXPECT_EQ (dragTarget (c.index, c.mx, c.my, 512, 254), juce::Point<int> (c.x, c.y)) << c.index << " to " << c.mx;
}

TEST (CurveDrag, FixedLevelAndItsVelocity)
{
    // A fixed-mode drag to y -5, 101 and 300 holds the level within the view and shows 127, 77, 0.
    const struct { int my, level, velocity; } cases[] = { { -5, 0, 127 }, { 101, 101, 77 }, { 300, 254, 0 }, { 254, 254, 0 } };
    // The cases fit 127 minus half the level, held to 0..127. Level 101 gives 127 − 50 = 77, 254
    // gives 0, and -40 would give 147, which is held to 127.
    for (auto& c : cases)
    {
        const auto target = dragTarget (2, 200, c.my, 512, 254);
        EXPECT_EQ (target.y, c.level);
        EXPECT_EQ (fixedVelocity (target.y), c.velocity) << c.my;
    }
    EXPECT_EQ (fixedVelocity (16383), 0) << "never negative";
    EXPECT_EQ (fixedVelocity (-40), 127);
}

TEST (CurvePoints, LoadedPointsAreHeldInTheView)
{
    const Points reply { 0, 16383, 600, 300, 220, 219, 320, 150, 425, 30, 9000, 31 };
    // holdInView holds each x to 0..512 and each y to 0..254, without the drag ranges. P1's x of
    // 600 therefore becomes 512, although a drag would stop it at 128.
    EXPECT_EQ (holdInView (reply), (Points { 0, 254, 512, 254, 220, 219, 320, 150, 425, 30, 512, 31 }));
    // levelPoints puts all six points at the given height, at the fixed x values 0, 110, 220, 320,
    // 425 and 512.
    EXPECT_EQ (levelPoints (100), (Points { 0, 100, 110, 100, 220, 100, 320, 100, 425, 100, 512, 100 }));
}

// ---- The curve table ------------------------------------------------------------------------

TEST (CurveTable, FlatLineHoldsItsLevelEverywhere)
{
    // Both settings of the second argument must give the same flat table at the floor, the middle
    // and the ceiling.
    for (bool inclusive : { false, true })
        for (int y : { 0, 100, 254 })
        {
            Table t {};
            fillCurveTable (levelPoints (y), inclusive, t);
            EXPECT_EQ (t, flatTable (y)) << "level " << y;
        }
}

TEST (CurveTable, DefaultCurveStartsAndEndsAtItsPoints)
{
    Table t {};
    // The table has 512 entries. t[0] sits at the first point's height of 240 and t[511] at the
    // last point's 31.
    fillCurveTable (defaults, false, t);
    EXPECT_EQ (t[0], 240);
    EXPECT_EQ (t[511], 31) << "the last entry is the last point's height";
    // Every entry stays within the view's 0..254, even where the curve bends.
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_GE (t[(size_t) i], 0);
        ASSERT_LE (t[(size_t) i], 254);
    }
    // The curve falls from the first point to the last: the middle lies between them.
    EXPECT_GT (t[100], 150);
    EXPECT_LT (t[450], 60);
}

// ---- Velocity rules ---------------------------------------------------------------------------

TEST (VelocityRules, FlatCurveAtHundredGivesSeventySevenEverywhere)
{
    // Height 100 gives 77 in every mode and for both sizes, since 127 − 100/2 = 77. Height 0 gives
    // the top value 127, and 254 gives 0.
    auto t = flatTable (100);
    for (bool fixed : { false, true })
        for (bool plexa49 : { false, true })
        {
            const auto v = values128 (t, fixed, plexa49);
            EXPECT_EQ (std::count (v.begin(), v.end(), 77), 128);
        }
    const auto e = values256 (flatTable (100));
    EXPECT_EQ (std::count (e.begin(), e.end(), 77), 256);
    // Top edge 127, bottom edge 0.
    auto top = flatTable (0), bottom = flatTable (254);
    EXPECT_EQ (values128 (top, false, false)[64], 127);
    EXPECT_EQ (values128 (bottom, false, false)[64], 0);
    EXPECT_EQ (values256 (flatTable (254))[100], 0);
}

TEST (VelocityRules, LastEntryOfPlexa49FromTheLastColumn)
{
    // T[x] is entry x - 1: T[511] = entry 510, T[512] = entry 511.
    auto t = flatTable (100);
    t[510] = 40;
    t[511] = 31;
    // Plexa 49 takes T[512] = 31, giving 127 − 15 = 112. The others take T[511] = 40, giving 127 −
    // 20 = 107.
    EXPECT_EQ (values128 (t, false, true)[127], 127 - 15) << "Plexa 49: T[512]";
    EXPECT_EQ (values128 (t, false, false)[127], 127 - 20) << "others: T[511]";
    // Value k averages T[4k+1..4k+4] and value 0 is T[1] alone.
    t = flatTable (100);
    t[0] = 240;
    t[4] = 8;
    t[5] = 8;
    t[6] = 8;
    t[7] = 8;
    // v[0] comes from T[1] = 240 alone: 127 − 120 = 7. v[1] averages t[4..7], all 8, which gives
    // 127 − 4 = 123.
    const auto v = values128 (t, false, false);
    EXPECT_EQ (v[0], 7);
    EXPECT_EQ (v[1], 127 - 32 / 8);
}

TEST (VelocityRules, FixedCopiesThreeEntriesOfTheTable)
{
    auto t = flatTable (100);
    t[0] = 10;
    t[2] = 20;
    t[6] = 30;
    // values128 takes the table by reference. With fixed set, it copies t[0] to t[1], t[2] to t[3]
    // and t[6] to t[7], so the caller's table changes.
    values128 (t, true, false);
    EXPECT_EQ (t[1], 10);
    EXPECT_EQ (t[3], 20);
    EXPECT_EQ (t[7], 30);
    auto custom = flatTable (100);
    custom[0] = 10;
    values128 (custom, false, false);
    EXPECT_EQ (custom[1], 100) << "Custom leaves the table alone";
}

TEST (VelocityRules, Plexa25FirstEntriesFromTheEvenColumns)
{
    // T[1] = 240, T[2] = 240, T[4] = 238, T[510] = 40, T[512] = 31: e[0] 7, e[1] 8, e[255] 112.
    auto t = flatTable (100);
    t[0] = 240;
    t[1] = 240;
    t[3] = 238;
    t[509] = 40;
    t[511] = 31;
    // e[0] comes from T[1] = 240 and gives 7. e[1] averages T[2] = 240 and T[4] = 238 to 239,
    // giving 127 − 119 = 8. e[255] = 112 = 127 − 31/2 matches T[512] = 31.
    const auto e = values256 (t);
    EXPECT_EQ (e[0], 7);
    EXPECT_EQ (e[1], 8);
    EXPECT_EQ (e[255], 112);
    t[2] = 0; // T[3] does not count for e[1]
    EXPECT_EQ (values256 (t)[1], 8);
}

TEST (VelocityRules, EveryValueIsSevenBit)
{
    // Heights far outside the view, and a negative entry, must still give values within 0..127.
    auto t = flatTable (16383);
    t[0] = -500;
    for (int v : values128 (t, false, true))
        ASSERT_TRUE (v >= 0 && v <= 127);
    for (int v : values256 (t))
        ASSERT_TRUE (v >= 0 && v <= 127);
}

// ---- Stored bytes, buttons and codes -------------------------------------------------------

TEST (CurveButtons, StoredByteSelectsTheButton)
{
    const struct { const char* model; int stored; int button; } cases[] = {
        { "KS6", 2, 4 },  { "KS6", 0, 1 },  { "KS6", 1, 1 },  { "KS4", 3, 2 },  { "KS8", 4, 3 },  { "KS8", 5, 5 },
        { "KS8H", 2, 2 }, { "KS8H", 4, 4 }, { "Orvex", 1, 4 }, { "Orvex", 0, 1 }, { "Orvex", 2, 2 }, { "Orvex", 4, 5 },
        { "Haldor", 1, 1 }, { "Haldor", 5, 5 }, { "MOTE ", 1, 5 }, { "MOTE", 0, 1 }, { "MOTE+", 1, 5 },
        { "Plexa 49", 4, 5 }, { "Plexa 25", 0, 1 },
    };
    // Stored bytes are each family's codes read back. KS6 stores button 4 as 2 and button 2 as 3,
    // matching ksrRecordValue, and stored 0 still selects button 1. Orvex stores 4 as 1 and 5 as
    // 4, matching orvexCode. Plexa stores button n as n − 1, while KS8H and Haldor store the
    // button number.
    for (auto& c : cases)
        EXPECT_EQ (buttonForStoredCurve (c.model, c.stored), std::optional<int> (c.button)) << c.model << " " << c.stored;

    const struct { const char* model; int stored; } none[] = {
        { "Haldor", 0 }, { "Haldor", 6 }, { "Orvex", 5 }, { "Orvex", 255 }, { "Plexa 49", 100 }, { "MOTE", 2 },
        { "KS6", 6 }, { "Lumo Series", 0 }, { "", 0 }, { "mote", 0 },
    };
    // Values outside a family's codes, unknown models, the empty model and a lower-case name all
    // give nothing, so model names are matched exactly.
    for (auto& c : none)
        EXPECT_FALSE (buttonForStoredCurve (c.model, c.stored).has_value()) << c.model << " " << c.stored;
}

TEST (CurveCodes, EachFamilyStoresItsOwnNumber)
{
    // ks and orvex hold the code for buttons 1..5 in order. With the second argument true,
    // ksrRecordValue stores the button number, and Plexa stores n − 1.
    const int ks[] = { 1, 3, 4, 2, 5 }, orvex[] = { 0, 2, 3, 1, 4 };
    for (int curve = 1; curve <= 5; ++curve)
    {
        EXPECT_EQ (ksrRecordValue (curve, false), ks[curve - 1]);
        EXPECT_EQ (ksrRecordValue (curve, true), curve);
        EXPECT_EQ (plexaCode (curve), curve - 1);
        EXPECT_EQ (orvexCode (curve), orvex[curve - 1]);
    }
}

TEST (CurveCaptions, NamesPerModel)
{
    EXPECT_STREQ (curveCaption ("KS8H", 2), "Orcjestra");
    EXPECT_STREQ (curveCaption ("KS8H", 4), "Fixed Max");
    EXPECT_STREQ (curveCaption ("KS8H", 5), "Custom");
    EXPECT_STREQ (curveCaption ("Orvex", 1), "Normal");
    EXPECT_STREQ (curveCaption ("Haldor", 2), "Soft");
    EXPECT_STREQ (curveCaption ("Plexa 25", 1), "Linear");
    EXPECT_STREQ (curveCaption ("Lumo Series", 3), "Hard");
}

// ---- Pictures and places -------------------------------------------------------------------

TEST (CurvePictures, UnselectedButtonsByModelAndLanguage)
{
    // The two-button models have pictures only for buttons 1 and 5, the Lumo entry gets none, and
    // several models share one lettered B set.
    const struct { const char* model; bool chinese; const char* names[5]; } cases[] = {
        { "KS6", false, { "curvePicLinearEn", "curvePicSoftEn", "curvePicHardEn", "curvePicFixedEn", "curvePicCustomEn" } },
        { "Plexa 49", true, { "curvePicLinearCn", "curvePicSoftCn", "curvePicHardCn", "curvePicFixedCn", "curvePicCustomCn" } },
        { "KS8H", false, { "curvePicGrandPianoEn", "curvePicOrchestraEn", "curvePicSynthesizerEn", "curvePicFixedMaxEn", "curvePicCustomEn" } },
        { "KS8H", true, { "curvePicGrandPianoCn", "curvePicOrchestraCn", "curvePicSynthesizerCn", "curvePicFixedCn", "curvePicCustomCn" } },
        { "Plexa 25", false, { "curvePicLinearBEn", "curvePicSoftBEn", "curvePicHardBEn", "curvePicFixedBEn", "curvePicCustomBEn" } },
        { "Haldor", false, { "curvePicNormalEn", "curvePicSoftBEn", "curvePicHardBEn", "curvePicFixedBEn", "curvePicCustomBEn" } },
        { "Orvex", true, { "curvePicLinearBCn", "curvePicSoftBCn", "curvePicHardBCn", "curvePicFixedBCn", "curvePicCustomBCn" } },
        { "Plexa 25", true, { "curvePicLinearBCn", "curvePicSoftBCn", "curvePicHardBCn", "curvePicFixedBCn", "curvePicCustomBCn" } },
        { "MOTE ", false, { "curvePicLinearEn", "", "", "", "curvePicCustomEn" } },
        { "MOTE+", true, { "curvePicLinearCn", "", "", "", "curvePicCustomCn" } },
        { "Lumo Series", false, { "", "", "", "", "" } },
    };
    for (auto& c : cases)
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ (normalButtonPicture (c.model, c.chinese, n), juce::String (c.names[n - 1])) << c.model << " " << n;
}

TEST (CurvePictures, SelectedButtonsAndCharts)
{
    EXPECT_EQ (selectedButtonPicture ("KS8H", true, 4), "velocity_selected_ksr_4_cn") << "no Chinese Fixed Max";
    EXPECT_EQ (selectedButtonPicture ("KS8H", false, 4), "velocity_selected_ks8h_4");
    EXPECT_EQ (selectedButtonPicture ("KS8H", false, 5), "velocity_selected_ksr_5");
    EXPECT_EQ (selectedButtonPicture ("Haldor", false, 1), "velocity_selected_orvex_1");
    EXPECT_EQ (selectedButtonPicture ("Orvex", true, 1), "velocity_selected_px25_1_cn");
    EXPECT_EQ (selectedButtonPicture ("MOTE", false, 2), "");
    EXPECT_EQ (selectedButtonPicture ("MOTE+", true, 5), "velocity_selected_mote_5_cn");
    EXPECT_EQ (selectedButtonPicture ("", false, 1), "");

    EXPECT_EQ (curveChartPicture ("KS8H", 2), "velocity_chart_ksr_2");
    EXPECT_EQ (curveChartPicture ("Haldor", 3), "velocity_chart_px25_3");
    EXPECT_EQ (curveChartPicture ("MOTE+", 2), "");
    // The two-button models get a grid only for button 5, and the Lumo model gets none.
    EXPECT_EQ (gridPicture ("Plexa 25", 4), "velocity_chart_grid_b");
    EXPECT_EQ (gridPicture ("KS4", 5), "velocity_chart_grid");
    EXPECT_EQ (gridPicture ("MOTE", 4), "");
    EXPECT_EQ (gridPicture ("MOTE", 5), "velocity_chart_grid");
    EXPECT_EQ (gridPicture ("Lumo Series", 5), "");
    EXPECT_EQ (pageCurvePicture (false, 1, false), "haldor_curve_normal");
    EXPECT_EQ (pageCurvePicture (false, 4, true), "haldor_curve_fixed_cn");
    EXPECT_EQ (pageCurvePicture (true, 2, false), "orvx_curve_soft");
    EXPECT_EQ (pageCurvePicture (true, 5, true), "orvx_curve_custom_cn");
}

TEST (CurvePictures, ButtonPlaces)
{
    using R = juce::Rectangle<int>;
    // Buttons sit 90 px apart from y 15, so button 3 is at 195, button 4 at 285 and button 5 at
    // 375. The 61-px-wide pictures sit at x 637, that is (70 − 61) / 2 = 4 px right of the 70-px
    // ones at 633. The two-button model's button 5 takes the second slot, at y 105.
    EXPECT_EQ (buttonBounds ("Haldor", false, 1), R (637, 15, 61, 80));
    EXPECT_EQ (buttonBounds ("Orvex", false, 1), R (637, 15, 61, 80));
    EXPECT_EQ (buttonBounds ("Haldor", true, 1), R (633, 15, 70, 80));
    EXPECT_EQ (buttonBounds ("Plexa 25", false, 1), R (633, 15, 70, 80));
    EXPECT_EQ (buttonBounds ("MOTE ", false, 5), R (633, 105, 70, 80));
    EXPECT_EQ (buttonBounds ("KS4", true, 5), R (633, 375, 70, 80));
    EXPECT_EQ (buttonBounds ("Lumo Series", false, 3), R (633, 195, 70, 80));
    EXPECT_EQ (buttonBounds ("KS4", false, 4), R (633, 285, 70, 80));
}

TEST (CurvePictures, EveryNamedPictureIsInTheCatalogue)
{
    // Collects every picture name any rule can return for these models, in both languages and for
    // all five buttons. It then drops empty names, which mean no picture, and duplicates, and
    // checks that each remaining name is in the catalogue.
    juce::StringArray names;
    for (auto* model : { "KS4", "KS8H", "Plexa 49", "Plexa 25", "Orvex", "Haldor", "MOTE", "MOTE+" })
        for (bool chinese : { false, true })
            for (int n = 1; n <= 5; ++n)
            {
                names.add (normalButtonPicture (model, chinese, n));
                names.add (selectedButtonPicture (model, chinese, n));
                names.add (curveChartPicture (model, n));
                names.add (gridPicture (model, n));
                names.add (initialCurvePicture (n));
                names.add (pageCurvePicture (false, n, chinese));
                names.add (pageCurvePicture (true, n, chinese));
            }
    names.removeEmptyStrings();
    names.removeDuplicates (false);
    for (auto& name : names)
        EXPECT_TRUE (Pictures::contains (name)) << name;
    // nominalBounds gives a picture's size placed at the origin.
    EXPECT_EQ (Pictures::nominalBounds ("velocity_chart_1"), juce::Rectangle<int> (0, 0, 1200, 720));
    EXPECT_EQ (Pictures::nominalBounds ("velocity_chart_fixed"), juce::Rectangle<int> (0, 0, 600, 360));
    EXPECT_EQ (Pictures::nominalBounds ("curvePicNormalEn").getWidth(), 103);
    EXPECT_EQ (Pictures::nominalBounds ("velocity_selected_mote_5_cn").getWidth(), 103);
}

// ---- Messages ---------------------------------------------------------------------------------

TEST (CurveMessages, RequestPerModel)
{
    // The two-variant models get different bytes chosen by their product id, and KS4 and KS8H send
    // the same request. The Lumo model and the empty model get an empty request.
    const struct { const char* model; const char* product; Bytes bytes; } cases[] = {
        { "Plexa 49", "", { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x25, 0x15, 0xF7 } },
        { "Plexa 25", "", { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x25, 0x15, 0xF7 } },
        { "KS8H", "", { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x05, 0xF7 } },
        { "KS4", "", { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x05, 0xF7 } },
        { "MOTE ", "", { 0xF0, 0x21, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 } },
        { "MOTE", "", { 0xF0, 0x21, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 } },
        { "MOTE+", "", { 0xF0, 0x23, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 } },
        { "Orvex", "2b66", { 0xF0, 0x66, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 } },
        { "Orvex", "2b49", { 0xF0, 0x68, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 } },
        { "Haldor", "2b57", { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x04, 0x00, 0x00, 0xF7 } },
        { "Haldor", "2b56", { 0xF0, 0x01, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0xF7 } },
        { "Lumo Series", "", {} },
        { "", "", {} },
    };
    for (auto& c : cases)
        EXPECT_EQ (curveRequest (c.model, c.product), c.bytes) << c.model;
}

TEST (CurveMessages, KsrWrite)
{
    // KS6 Linear: 00 00 5B 01 06 32 00, then 152 zeros: 161 bytes.
    const auto linear = ksrCurveWrite (0, nullptr, nullptr);
    // Without points and values, the body is 152 zeros, the same length as 24 point bytes plus 128
    // values. Both forms are therefore 161 bytes: 8 header bytes, 152 body bytes and 1 end byte.
    EXPECT_EQ (linear, concat ({ { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x06, 0x32, 0x00 }, repeat (0, 152), { 0xF7 } }));

    Values128 ramp {};
    for (int k = 0; k < 128; ++k)
        ramp[(size_t) k] = k;
    Bytes reversed;
    for (int k = 127; k >= 0; --k)
        reversed.push_back ((uint8_t) k);
    // The first argument becomes the last header byte. The values go out from entry 127 down to
    // entry 0, so the ramp arrives reversed.
    const auto custom = ksrCurveWrite (4, &defaults, &ramp);
    EXPECT_EQ (custom, concat ({ { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x06, 0x32, 0x04 }, defaultPointBytes, reversed, { 0xF7 } }));
    EXPECT_EQ (custom.size(), 161u);
}

TEST (CurveMessages, PlexaTableAndPoints)
{
    Values128 v {};
    v.fill (77);
    v[0] = 7;
    v[1] = 10;
    v[127] = 112;
    // 11 header bytes, 128 values and one end byte make 140. The values go out reversed: v[127] =
    // 112 = 0x70 comes first at index 11, and v[0] = 7 comes last at 138. The first argument fills
    // byte 4.
    const auto table49 = plexaVelocityTable (3, v.data(), 128);
    ASSERT_EQ (table49.size(), 140u);
    EXPECT_EQ (Bytes (table49.begin(), table49.begin() + 11), (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x05, 0x10 }));
    EXPECT_EQ (table49[11], 0x70);
    EXPECT_EQ (table49[137], 0x0A);
    EXPECT_EQ (table49[138], 0x07);
    EXPECT_EQ (table49[139], 0xF7);

    Values256 e {};
    e.fill (77);
    e[0] = 7;
    e[1] = 8;
    e[255] = 112;
    // With 256 values the message is 11 + 256 + 1 = 268 bytes, and byte 4 carries the 4.
    const auto table25 = plexaVelocityTable (4, e.data(), 256);
    ASSERT_EQ (table25.size(), 268u);
    EXPECT_EQ (table25[4], 0x04);
    EXPECT_EQ (table25[11], 0x70);
    EXPECT_EQ (table25[265], 0x08);
    EXPECT_EQ (table25[266], 0x07);
    EXPECT_EQ (table25[267], 0xF7);

    // The points message is the same 11-byte header form, then the 24 point bytes, then the end
    // byte.
    EXPECT_EQ (plexaCurvePoints (4, defaults),
               concat ({ { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x26, 0x15 }, defaultPointBytes, { 0xF7 } }));
    // Single values: 127 7F 00, 128 00 01, 512 00 04, 16383 7F 7F; beyond 14 bits held.
    const auto edge = plexaCurvePoints (3, { 127, 128, 512, 16383, 20000, -3, 0, 0, 0, 0, 0, 0 });
    // Each value is held to 0..16383 before it is split into two 7-bit bytes, low byte first. 128
    // gives 00 01, 20000 gives 7F 7F and -3 gives 00 00.
    EXPECT_EQ (Bytes (edge.begin() + 11, edge.begin() + 23),
               (Bytes { 0x7F, 0x00, 0x00, 0x01, 0x00, 0x04, 0x7F, 0x7F, 0x7F, 0x7F, 0x00, 0x00 }));
}

TEST (CurveMessages, MoteCustomWrite)
{
    Values256 v {};
    v.fill (77);
    v[0] = 7;
    v[1] = 9;
    v[255] = 112;
    // 9 header bytes, 24 point bytes, 256 reversed values and the end byte make 290. The first
    // argument becomes byte 1.
    const auto m = moteCurveWrite (0x23, defaults, v);
    ASSERT_EQ (m.size(), 290u);
    EXPECT_EQ (Bytes (m.begin(), m.begin() + 13), (Bytes { 0xF0, 0x23, 0x35, 0x00, 0x04, 0x00, 0x18, 0x02, 0x01, 0x00, 0x00, 0x70, 0x01 }));
    EXPECT_EQ (Bytes (m.begin() + 9, m.begin() + 33), defaultPointBytes);
    EXPECT_EQ (m[33], 0x70) << "v[255] first";
    EXPECT_EQ (m[287], 0x09);
    EXPECT_EQ (m[288], 0x07);
    EXPECT_EQ (m[289], 0xF7);
}

TEST (CurveMessages, OrvexWrite)
{
    // Orvex 6 Soft: F0 66 35 00 04 00 19 01 02, 152 zeros, F7.
    EXPECT_EQ (orvexCurveWrite (0x66, 2, nullptr, nullptr),
               concat ({ { 0xF0, 0x66, 0x35, 0x00, 0x04, 0x00, 0x19, 0x01, 0x02 }, repeat (0, 152), { 0xF7 } }));
    // Orvex 4 Fixed at y 100 with the values all 77.
    const auto flat = levelPoints (100);
    // The 9-byte header ends in the curve number and takes the first argument as byte 1. Without
    // points and values, the body is 152 zeros, as in the other families.
    Values128 v {};
    v.fill (77);
    // Level 100 is 0x64 in the low byte of each y, and each value of 77 is 0x4D. The x values
    // follow the same pairs, for example 110 as 6E 00 and 320 as 40 02.
    EXPECT_EQ (orvexCurveWrite (0x65, 1, &flat, &v),
               concat ({ { 0xF0, 0x65, 0x35, 0x00, 0x04, 0x00, 0x19, 0x01, 0x01 },
                         { 0x00, 0x00, 0x64, 0x00, 0x6E, 0x00, 0x64, 0x00, 0x5C, 0x01, 0x64, 0x00,
                           0x40, 0x02, 0x64, 0x00, 0x29, 0x03, 0x64, 0x00, 0x00, 0x04, 0x64, 0x00 },
                         repeat (0x4D, 128), { 0xF7 } }));
}

TEST (CurveMessages, HaldorWrite)
{
    // Haldor 8 Soft: F0 01 00 02 00 05 01 25 02, 152 zeros, F7.
    EXPECT_EQ (haldorCurveWrite (2, 2, nullptr, nullptr),
               concat ({ { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x05, 0x01, 0x25, 0x02 }, repeat (0, 152), { 0xF7 } }));
    Values128 v {};
    for (int k = 0; k < 128; ++k)
        v[(size_t) k] = k;
    const auto custom = haldorCurveWrite (1, 5, &defaults, &v);
    // 9 + 24 + 128 + 1 = 162. The values are reversed, so byte 33 carries entry 127 and byte 160
    // carries entry 0. In the header, the first argument fills byte 3 and the curve number fills
    // the last byte.
    ASSERT_EQ (custom.size(), 162u);
    EXPECT_EQ (Bytes (custom.begin() + 9, custom.begin() + 33), defaultPointBytes);
    EXPECT_EQ (custom[33], 127) << "data byte 32: entry 127";
    EXPECT_EQ (custom[160], 0) << "data byte 159: entry 0";
}

TEST (CurveMessages, EveryDataByteIsSevenBit)
{
    const Points wild { -1, 99999, 512, 254, 0, 0, 16384, 3, 0, 0, 0, 0 };
    Values128 v {};
    v.fill (300);
    Values256 w {};
    w.fill (-20);
    // Out-of-range points and values such as 99999, 16384, 300 and -20 must all be held, so no
    // byte between the first and the last reaches 0x80.
    for (auto& m : { ksrCurveWrite (4, &wild, &v), orvexCurveWrite (0x68, 4, &wild, &v), haldorCurveWrite (2, 5, &wild, &v),
                     moteCurveWrite (0x21, wild, w), plexaVelocityTable (3, v.data(), 128), plexaCurvePoints (4, wild) })
        for (size_t i = 1; i + 1 < m.size(); ++i)
            ASSERT_LT (m[i], 0x80) << i;
}

TEST (CurveTables, PresetTablesHoldTheirValues)
{
    // Spot values from the fixed tables, read at their ends and where C steps from 38 to 37.
    EXPECT_EQ (presetCurve128A()[0], 127);
    EXPECT_EQ (presetCurve128A()[127], 21);
    EXPECT_EQ (presetCurve128B()[1], 104);
    EXPECT_EQ (presetCurve128C()[24], 38);
    EXPECT_EQ (presetCurve128C()[25], 37);
    EXPECT_EQ (presetCurve256()[0], 121);
    EXPECT_EQ (presetCurve256()[255], 13);
    // B and C end in the same 43 values.
    EXPECT_TRUE (std::equal (presetCurve128B().end() - 43, presetCurve128B().end(), presetCurve128C().end() - 43));
}
