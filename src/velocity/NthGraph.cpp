/*
 * Implements the curve view's point handling. storePoints holds reported points within the view
 * and copies them into storedPoints, resetPoints turns storedPoints into six shown points,
 * rebuildSegments joins those with four quadratic pieces, and updateTable refills curveTable from
 * them. A drag edits the shown points and writes them back into storedPoints, so the two agree
 * after each drag. Painting only finishes a pending reset or piece rebuild. The two subclasses
 * differ only in whether the last piece is inclusive and in their theme colours.
 */
#include "NthGraph.h"

#include <utility>

CurveView::CurveView (bool inclusive) : lastPieceInclusive (inclusive)
{
    addAndMakeVisible (levelMarker);
    levelMarker.setText ("", juce::dontSendNotification);
    levelMarker.setJustificationType (juce::Justification::centred);
    levelMarker.setEditable (false, false, false);
    levelMarker.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    // A starting size only; the dialog later gives the view 512 by 254.
    setSize (256, 127);
}

CurveView::~CurveView()
{
    // Deletes the bubble first, which also takes it off the parent component it was added to.
    valueBubble.reset();
}

VelocityCurve::Points CurveView::shownPoints() const
{
    // Zero-filled, so fewer than six shown points leave the remaining values at 0; point i fills
    // slots 2i (x) and 2i+1 (y).
    VelocityCurve::Points p {};
    for (int i = 0; i < 6 && i < points.size(); ++i)
    {
        p[(size_t) (2 * i)] = points[i].x;
        p[(size_t) (2 * i + 1)] = points[i].y;
    }
    return p;
}

void CurveView::makeFreshTable()
{
    // Runs once: the exchange clears the flag and returns its old value, so the default curve goes
    // into the cleared table the first time and later calls leave the table alone.
    if (std::exchange (freshTablePending, false))
        VelocityCurve::fillCurveTable (VelocityCurve::defaultPoints(), lastPieceInclusive, curveTable);
}

const VelocityCurve::Table& CurveView::table()
{
    makeFreshTable();
    return curveTable;
}

void CurveView::updateTable()
{
    makeFreshTable();
    // Six shown points decide the table. Before the first reset it follows storedPoints, and in
    // mode 1 it follows the flat level of storedPoints[1]. A reset that left fewer than six points
    // leaves the table as it was.
    if (points.size() == 6)
        VelocityCurve::fillCurveTable (shownPoints(), lastPieceInclusive, curveTable);
    else if (resetPending)
    {
        // Not shown yet: the table of the stored curve, as the first paint will show it.
        VelocityCurve::Points stored {};
        std::copy (std::begin (storedPoints), std::end (storedPoints), stored.begin());
        VelocityCurve::fillCurveTable (mode == 1 ? VelocityCurve::levelPoints (storedPoints[1]) : stored,
                                       lastPieceInclusive, curveTable);
    }
}

void CurveView::resetPoints()
{
    points.clearQuick();
    for (auto& s : segments)
        s.clear();

    // Fixed mode: six points at fixed x positions, all at the first stored point's y;
    // storedPoints[1] = 240 puts all six at y 240 and the marker at (250, 240). Any mode other
    // than 0 or 1 leaves no points.
    if (mode == 1)
    {
        levelMarker.setVisible (true);
        const int level = storedPoints[1];
        for (int x : { 0, 110, 220, 320, 425, 512 })
            points.add ({ x, level });
        levelMarker.setBounds (250, level, 30, 2);
    }
    else if (mode == 0)
    {
        levelMarker.setVisible (false);
        for (int i = 0; i < 6; ++i)
            points.add ({ storedPoints[2 * i], storedPoints[2 * i + 1] });
    }
    // Cleared before updateTable, so a mode with no shown points keeps the table instead of taking
    // the stored curve.
    resetPending = false;
    rebuildSegments();
    updateTable();
}

void CurveView::rebuildSegments()
{
    for (auto& s : segments)
        s.clear();
    if (points.size() != 6)
        return;
    // The midpoint of shown points i and i+1; (110, 219) and (220, 219) give (165, 219).
    auto mid = [this] (int i)
    {
        return juce::Point<float> ((float) (points[i].x + points[i + 1].x) * 0.5f,
                                   (float) (points[i].y + points[i + 1].y) * 0.5f);
    };
    const juce::Point<float> starts[] = { points[0].toFloat(), mid (1), mid (2), mid (3) };
    const juce::Point<float> ends[] = { mid (1), mid (2), mid (3), points[5].toFloat() };
    // Piece k uses shown point k+1 as its control. The pieces join at the midpoints of points 1–2,
    // 2–3 and 3–4, so the curve passes through points 0 and 5 but only near points 1 to 4.
    for (int k = 0; k < 4; ++k)
    {
        segments[k].startNewSubPath (starts[k]);
        segments[k].quadraticTo (points[k + 1].toFloat(), ends[k]);
    }
}

void CurveView::storePoints (const VelocityCurve::Points& reported)
{
    const auto held = VelocityCurve::holdInView (reported);
    std::copy (held.begin(), held.end(), std::begin (storedPoints));
    // The points are stored whatever the mode; other modes show them at the next resetPoints.
    if (mode == 0 || mode == 1)
    {
        resetPoints();
        repaint();
    }
}

VelocityCurve::Table& CurveView::tableForApply()
{
    // A pending reset first loads storedPoints, so the table comes from the points the view would
    // show.
    if (resetPending)
        resetPoints();
    updateTable();
    return curveTable;
}

void CurveView::mouseDown (const juce::MouseEvent& e)
{
    const auto pick = VelocityCurve::pickPoint (shownPoints(), selectedIndex, e.position.x, e.position.y);
    selectedIndex = pick.index;
    // The selection becomes the picked index; a miss only asks the next paint to rebuild the
    // pieces.
    if (pick.missed)
    {
        rebuildPending = true;
        repaint();
    }
}

void CurveView::mouseDrag (const juce::MouseEvent& e)
{
    // Nothing can move until a reset has produced six points.
    if (points.size() != 6)
        return;
    const auto target = VelocityCurve::dragTarget (selectedIndex, e.x, e.y, getWidth(), getHeight());
    // In fixed mode every point goes to the dragged height at its fixed x, whichever point was
    // picked.
    if (mode == 1)
    {
        levelMarker.setVisible (true);
        const int xs[] = { 0, 110, 220, 320, 425, 512 };
        for (int i = 0; i < 6; ++i)
            points.set (i, { xs[i], target.y });
        levelMarker.setBounds (250, target.y, 30, 2);
        showBubble (target.y);
    }
    else
    {
        levelMarker.setVisible (false);
        points.set (selectedIndex, target);
    }
    // Written back so storedPoints, which the dialog reads when it writes the curve, matches what
    // is shown.
    for (int i = 0; i < 6; ++i)
    {
        storedPoints[2 * i] = points[i].x;
        storedPoints[2 * i + 1] = points[i].y;
    }
    rebuildSegments();
    updateTable();
    rebuildPending = true;
    repaint();
}

void CurveView::showBubble (int y)
{
    bubbleText = juce::String (VelocityCurve::fixedVelocity (y));
    // Replacing the pointer deletes the previous bubble, so each drag step leaves one bubble; with
    // no parent the new one is never shown.
    valueBubble = std::make_unique<juce::BubbleMessageComponent> (150);
    // The bubble stands on the dialog, above the view.
    auto* host = getParentComponent();
    if (host == nullptr)
        return;
    host->addChildComponent (*valueBubble);
    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (bubbleText, juce::Font (15.0f), accentColour());
    // The bubble is shown at the marker and removed after 1000 ms or on a click; the unique_ptr
    // keeps ownership.
    valueBubble->showAt (&levelMarker, text, 1000, true, false);
}

void CurveView::paint (juce::Graphics& g)
{
    // The first paint loads the stored curve; after that, only the flags set by the mouse handlers
    // cause work.
    if (resetPending)
        resetPoints();

    const auto accent = accentColour();
    levelMarker.setColour (juce::Label::backgroundColourId, accent);
    levelMarker.setColour (juce::Label::textColourId, accent);

    g.setColour (juce::Colour (0xff808080));
    const float dashes[] = { 4.0f, 4.0f, 4.0f, 4.0f };
    // Dashed guide lines link consecutive shown points under the curve.
    for (int i = 0; i + 1 < points.size(); ++i)
        g.drawDashedLine (juce::Line<float> (points[i].toFloat(), points[i + 1].toFloat()), dashes, 4, 1.0f);

    if (rebuildPending)
    {
        rebuildSegments();
        rebuildPending = false;
    }
    g.setColour (accent);
    for (auto& s : segments)
        g.strokePath (s, strokeType);
    for (auto& p : points)
        g.fillEllipse ((float) p.x - 7.0f, (float) p.y - 7.0f, 12.0f, 12.0f);
}

void CurveView::resized()
{
    levelMarker.setBounds (250, 0, 30, 2);
    // In fixed mode the marker follows the shown level instead of staying at the top.
    if (mode == 1 && points.size() == 6)
        levelMarker.setBounds (250, points[0].y, 30, 2);
}

NthGraph::NthGraph() : CurveView (false) {}

juce::Colour NthGraph::accentColour() const
{
    // Theme "2" and "3" choose their own accents; any other text gets the default orange.
    if (theme == "2")
        return juce::Colour (0xff00eaff);
    if (theme == "3")
        return juce::Colour (0xffee5712);
    return juce::Colour (0xffde7200);
}

PX25NthGraph::PX25NthGraph() : CurveView (true) {}

juce::Colour PX25NthGraph::accentColour() const
{
    return theme == "2" ? juce::Colour (0xffee5712) : juce::Colour (0xffde7200);
}
