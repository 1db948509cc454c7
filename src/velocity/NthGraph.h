#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "device/CurveRules.h"

// A velocity curve view: six control points joined by four quadratic pieces, drawn over
// the dialog's empty grid. In curve mode (0) the user drags single points; in fixed mode
// (1) a drag moves all six to one level and a bubble shows the fixed velocity.
//
// The view keeps its table (the curve's height per column) in step with the points it
// shows: the table is computed from the points whenever they change (reset, drag, stored
// points), never by painting, so a view that was never painted holds its curve's table.
// A curve may leave some columns unreached, and those keep what the table held before;
// so a fresh view's table is the default curve's over a cleared table, made the first
// time the table is needed rather than when the view is built.
// MainComponent owns two views for its whole life; the velocity-curve dialog borrows them.
class CurveView : public juce::Component, public juce::Timer
{
public:
    ~CurveView() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override {}

    // Reloads the shown points from storedPoints (mode 0) or the level of the first stored
    // point (mode 1), rebuilds the pieces and the table; does not repaint.
    void resetPoints();
    // Rebuilds the four pieces from the shown points.
    void rebuildSegments();

    // Takes points the keyboard reported: held within the view's area, and shown at once
    // when the view is in curve or fixed mode.
    void storePoints (const VelocityCurve::Points& points);

    // The table of the curve the view shows, made afresh (a reset still pending is done
    // first): what Apply turns into velocities.
    VelocityCurve::Table& tableForApply();
    // The table as the changes of the points so far left it.
    const VelocityCurve::Table& table();

    // The accent colour of the theme.
    virtual juce::Colour accentColour() const = 0;

    bool resetPending = true;
    bool rebuildPending = false;
    juce::Array<juce::Point<int>> points;
    int selectedIndex = 0;
    juce::Path segments[4];
    juce::PathStrokeType strokeType { 3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
    int storedPoints[12] = { 0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31 };
    juce::String theme { "1" };
    int mode = 0;
    juce::Label levelMarker;
    std::unique_ptr<juce::BubbleMessageComponent> valueBubble;
    // The text of the last fixed-mode bubble (the fixed velocity).
    juce::String bubbleText;

protected:
    explicit CurveView (bool lastPieceInclusive);

private:
    VelocityCurve::Points shownPoints() const;
    void updateTable();
    void makeFreshTable();
    void showBubble (int y);

    const bool lastPieceInclusive;
    VelocityCurve::Table curveTable {};
    bool freshTablePending = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveView)
};

// The view of the KS4, KS6, KS8, KS8H, Plexa 49, Orvex and Haldor keyboards.
class NthGraph : public CurveView
{
public:
    NthGraph();
    juce::Colour accentColour() const override;
};

// The view of the Plexa 25, MOTE and MOTE+ keyboards.
class PX25NthGraph : public CurveView
{
public:
    PX25NthGraph();
    juce::Colour accentColour() const override;
};
