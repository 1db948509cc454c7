// The curve views by the pointer: picking and dragging points, the fixed level and its
// bubble, the table that follows the points without any paint, and points a reply stores.
#include "support/Pointer.h"
#include "velocity/NthGraph.h"

#include <gtest/gtest.h>

namespace
{
// Presses at one place of the view and drags to another, through the window the view is
// shown in (the view itself when it stands alone).
void drag (juce::Component& view, juce::Point<float> from, juce::Point<float> to)
{
    testing_support::Pointer pointer (*view.getTopLevelComponent());
    pointer.drag (pointer.at (view, from.toInt()), pointer.of (view, to), 1);
}

std::vector<int> stored (const CurveView& v) { return std::vector<int> (std::begin (v.storedPoints), std::end (v.storedPoints)); }

template <typename View>
void shownInDialogSize (View& view)
{
    view.setSize (512, 254);
    view.resetPoints();
}
} // namespace

TEST (CurveView, TableFollowsThePointsWithoutAnyPaint)
{
    for (bool px25 : { false, true })
    {
        std::unique_ptr<CurveView> view;
        if (px25)
            view = std::make_unique<PX25NthGraph>();
        else
            view = std::make_unique<NthGraph>();
        // Never painted, never reset: the table is the default curve's.
        EXPECT_EQ (view->table()[0], 240);
        EXPECT_EQ (view->table()[511], 31);
        EXPECT_EQ (view->selectedIndex, 0);

        view->setSize (512, 254);
        view->mode = 0;
        view->resetPoints();
        const auto before = view->table();
        // P4 (425, 30) dragged to the bottom: the table changes at once.
        drag (*view, { 425.0f, 30.0f }, { 425.0f, 254.0f });
        EXPECT_EQ (stored (*view), (std::vector<int> { 0, 240, 110, 219, 220, 219, 320, 150, 425, 254, 512, 31 }));
        EXPECT_NE (view->table(), before);
        EXPECT_GT (view->table()[420], 150);
    }
}

// The table is made at first need, not when the view is built; a curve that leaves
// columns unreached still finds there what a fresh view's table held: the default curve's
// heights over a cleared table.
TEST (CurveView, ATableMadeAtFirstNeedKeepsWhatTheFreshTableHeldWhereTheCurveDoesNotReach)
{
    const VelocityCurve::Points reply { 0, 37, 124, 150, 162, 178, 286, 26, 449, 105, 512, 242 };
    for (bool px25 : { false, true })
    {
        VelocityCurve::Table fresh {}, overZeros {};
        VelocityCurve::fillCurveTable (VelocityCurve::defaultPoints(), px25, fresh);
        auto expected = fresh;
        VelocityCurve::fillCurveTable (reply, px25, expected);
        VelocityCurve::fillCurveTable (reply, px25, overZeros);
        ASSERT_NE (expected, overZeros) << "the curve leaves columns unreached";

        for (bool lookFirst : { false, true })
        {
            std::unique_ptr<CurveView> view;
            if (px25)
                view = std::make_unique<PX25NthGraph>();
            else
                view = std::make_unique<NthGraph>();
            if (lookFirst)
            {
                EXPECT_EQ (view->table(), fresh);
            }
            view->storePoints (reply);
            EXPECT_EQ (view->table(), expected) << px25 << lookFirst;
            EXPECT_EQ (view->tableForApply(), expected) << px25 << lookFirst;
        }
    }
}

TEST (CurveView, DragsKeepEachPointInItsRange)
{
    NthGraph view;
    shownInDialogSize (view);
    drag (view, { 110.0f, 219.0f }, { 300.0f, 100.0f });
    EXPECT_EQ (view.points[1], juce::Point<int> (128, 100)) << "P1 stops at 128";
    drag (view, { 128.0f, 100.0f }, { 5.0f, 100.0f });
    EXPECT_EQ (view.points[1], juce::Point<int> (15, 100)) << "P1 stops at 15";
    drag (view, { 0.0f, 240.0f }, { 50.0f, -20.0f });
    EXPECT_EQ (view.points[0], juce::Point<int> (0, 0)) << "the first point moves only up and down, within the view";
    drag (view, { 511.0f, 31.0f }, { 400.0f, 400.0f }); // the view's last column
    EXPECT_EQ (view.points[5], juce::Point<int> (512, 254)) << "the last point stays at the right edge";
    EXPECT_EQ (stored (view), (std::vector<int> { 0, 0, 15, 100, 220, 219, 320, 150, 425, 30, 512, 254 }));
}

TEST (CurveView, ClickAwayFromThePointsPicksTheNextOneToTheRight)
{
    NthGraph view;
    shownInDialogSize (view);
    drag (view, { 290.0f, 20.0f }, { 300.0f, 40.0f });
    EXPECT_EQ (view.selectedIndex, 3);
    EXPECT_EQ (view.points[3], juce::Point<int> (300, 40));

    // Points a reply left short of the right edge: a click right of all six keeps the index in range.
    view.storePoints ({ 0, 240, 100, 200, 150, 150, 200, 100, 250, 50, 300, 20 });
    drag (view, { 450.0f, 100.0f }, { 460.0f, 120.0f });
    EXPECT_EQ (view.selectedIndex, 5);
    EXPECT_EQ (view.points[5], juce::Point<int> (512, 120));
}

TEST (CurveView, FixedModeMovesAllPointsToOneLevel)
{
    const struct { int dragTo, level; const char* bubble; } cases[] = {
        { -5, 0, "127" }, { 101, 101, "77" }, { 300, 254, "0" },
    };
    for (auto& c : cases)
    {
        juce::Component dialog;
        dialog.setSize (700, 500);
        NthGraph view;
        dialog.addAndMakeVisible (view);
        view.setBounds (73, 125, 512, 254);
        view.mode = 1;
        view.resetPoints();
        EXPECT_TRUE (view.levelMarker.isVisible());
        EXPECT_EQ (view.points[3], juce::Point<int> (320, 240)) << "the level of the first stored point";

        drag (view, { 220.0f, 240.0f }, { 200.0f, (float) c.dragTo });
        EXPECT_EQ (view.bubbleText, c.bubble);
        EXPECT_EQ (stored (view), (std::vector<int> { 0, c.level, 110, c.level, 220, c.level, 320, c.level, 425, c.level, 512, c.level }));
        EXPECT_EQ (std::count (view.table().begin(), view.table().end(), c.level), 512);
        EXPECT_EQ (view.levelMarker.getBounds(), juce::Rectangle<int> (250, c.level, 30, 2));
        ASSERT_NE (view.valueBubble, nullptr);
        EXPECT_EQ (view.valueBubble->getParentComponent(), &dialog);
    }
}

TEST (CurveView, StoredReplyIsHeldInTheViewAndShown)
{
    PX25NthGraph view;
    shownInDialogSize (view);
    view.storePoints ({ 0, 16383, 600, 130, 220, 219, 320, 150, 425, 30, 512, 300 });
    EXPECT_EQ (stored (view), (std::vector<int> { 0, 254, 512, 130, 220, 219, 320, 150, 425, 30, 512, 254 }));
    EXPECT_EQ (view.points[0], juce::Point<int> (0, 254)) << "shown at once";
    EXPECT_EQ (view.table()[0], 254);
    EXPECT_EQ (view.table()[511], 254);

    // Painting changes nothing of the table.
    const auto table = view.table();
    juce::Image image (juce::Image::ARGB, 512, 254, true);
    juce::Graphics g (image);
    view.paintEntireComponent (g, false);
    EXPECT_EQ (view.table(), table);
}

TEST (CurveView, AccentColourFollowsTheTheme)
{
    NthGraph graph;
    PX25NthGraph px25;
    EXPECT_EQ (graph.accentColour(), juce::Colour (0xffde7200));
    graph.theme = "2";
    px25.theme = "2";
    EXPECT_EQ (graph.accentColour(), juce::Colour (0xff00eaff));
    EXPECT_EQ (px25.accentColour(), juce::Colour (0xffee5712));
    graph.theme = "3";
    EXPECT_EQ (graph.accentColour(), juce::Colour (0xffee5712));
}
