// The velocity-curve road with the simulated keyboards: the page's curve button opens the
// dialog, the request goes out and the keyboard's curve shows in the view; the view is
// driven by mouse events, "Apply" puts exactly the family's messages on the wire, the
// page's record takes the code, the keyboard keeps the curve through its own byte map and
// its acknowledgement brings the notice. Without an output nothing is stored, sent or
// renamed. Closing and reopening keeps both views. Screenshots of the dialog for a KSR, a
// Plexa 25, a MOTE and a Haldor, every curve, in both languages.
#include "support/MainWindowRoad.h"
#include "support/Pointer.h"
#include "support/WindowShotChecks.h"
#include "velocity/Window3Component.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The notice text that each Apply test counts through noticesShown; it is expected exactly once
// after an Apply.
const char* const successText = "Data has been sent to device successfully";
// The curve every keyboard reports here: (0, 200) (100, 180) (200, 160) (300, 120) (400, 60) (512, 20).
const std::array<int, 12> keyboardCurve { 0, 200, 100, 180, 200, 160, 300, 120, 400, 60, 512, 20 };

// Joins the parts in the order given, so a whole expected SysEx message can be written as header,
// data blocks and the closing 0xF7 byte; an empty list gives an empty vector.
Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}

// Copies the view's storedPoints as flat x, y pairs so they can be compared with keyboardCurve
// through asVector or with literal vectors.
std::vector<int> stored (const CurveView& v) { return std::vector<int> (std::begin (v.storedPoints), std::end (v.storedPoints)); }
std::vector<int> asVector (const std::array<int, 12>& a) { return std::vector<int> (a.begin(), a.end()); }

// Flattens the points the view draws into the same x, y order as storedPoints, so a test can check
// that a reply reached the screen and not only the stored copy.
std::vector<int> shown (const CurveView& v)
{
    std::vector<int> out;
    for (auto& p : v.points)
    {
        out.push_back (p.x);
        out.push_back (p.y);
    }
    return out;
}

// A click on a component, through the window it is shown in.
void clickOn (juce::Component& c)
{
    // The pointer is built on the top-level component so the click goes through the window's
    // hit-testing, as a user's click would, and does not call the button directly.
    Pointer pointer (*c.getTopLevelComponent());
    pointer.click (c);
    // Lets handlers that the click posts run before the caller checks the dialog's state.
    pumpMessages (50);
}

using window_road::curveDialog;
using window_road::closeDialogWindows;

// Fixture for the curve-dialog tests: every test plugs in a simulated keyboard or picks a model
// without one, then works through mc, the main window's content.
class VelocityRoadTest : public MainWindowRoad<>
{
protected:
    // A dialog still open goes before the window.
    void TearDown() override
    {
        // Dialog windows are closed and their messages pumped before the base TearDown, so no
        // dialog outlives the window whose views it holds.
        closeDialogWindows();
        pumpMessages (10);
        MainWindowRoad::TearDown();
    }

    // A drag on the view through the window it is shown in, from one of its points to another.
    // A point on the view's edge is grabbed just inside it, where its dot is drawn.
    static void drag (juce::Component& view, juce::Point<int> from, juce::Point<int> to)
    {
        Pointer pointer (*view.getTopLevelComponent());
        // Points on the view's edge are pulled into the bounds shrunk by 2 on each side, so the
        // press lands on the view, where its dot is drawn; a point at x 0 is grabbed at x 2. The
        // drop point is not clamped, so a drag can end outside the view.
        const auto grab = view.getLocalBounds().reduced (2).getConstrainedPoint (from);
        pointer.drag (pointer.at (view, grab), pointer.of (view, to.toFloat()));
        // Lets the release and any posted updates finish before the caller reads the view.
        pumpMessages (20);
    }

    // Plugs the keyboard in with its curve and waits until the page holds its settings.
    void plugIn (SimulatedKeyboard& keyboard, const char* modelText, const std::function<bool()>& pageRead)
    {
        // The curve is set before plug so the keyboard answers the dialog's request with
        // keyboardCurve and openFromPage can wait for exactly those points.
        keyboard.curvePoints = keyboardCurve;
        keyboard.plug();
        poll();
        ASSERT_EQ (mc->modelSelector.getText(), modelText);
        // On a timeout the MIDI monitor's log is printed, to show which messages did pass.
        ASSERT_TRUE (pumpUntil (pageRead, 3000)) << mc->midiMonitorLog.getText();
        pumpMessages (100);
    }

    // A click on the page's curve button opens the dialog; the request goes out and the
    // keyboard's curve reaches the view.
    Window3Component& openFromPage (juce::Button& pageCurveButton, SimulatedKeyboard& keyboard, const Bytes& request,
                                    CurveView& view, bool viewShown = true)
    {
        // Cleared so that the single message checked below is the request the button sends, not
        // the reads sent while plugging in.
        keyboard.clearReceived();
        pageCurveButton.triggerClick();
        EXPECT_TRUE (pumpUntil ([] { return curveDialog() != nullptr; }, 3000));
        auto* dialog = curveDialog();
        // An EXPECT alone would let the test carry on and bind a reference through a null pointer,
        // so the missing dialog ends the test with an exception.
        if (dialog == nullptr)
            throw std::runtime_error ("no dialog");
        // Waits until the keyboard's reply has been stored in the view the caller passed; for a
        // keyboard shown in the other view this times out and fails.
        EXPECT_TRUE (pumpUntil ([&] { return stored (view) == asVector (keyboardCurve); }, 3000));
        pumpMessages (50);
        const auto sent = keyboard.receivedSysEx();
        EXPECT_EQ (sent.size(), 1u);
        // The empty check keeps sent[0] from being read when nothing was sent; the size check
        // above already reports that case.
        EXPECT_EQ (sent.empty() ? Bytes() : sent[0], request);
        EXPECT_EQ (view.isVisible(), viewShown) << "the stored curve's button shows the view or a picture";
        // Cleared again so a test's later receivedSysEx holds only what Apply sends.
        keyboard.clearReceived();
        return *dialog;
    }

    void apply (Window3Component& dialog)
    {
        dialog.applyButton.triggerClick();
        pumpMessages (50);
    }
};

// A separate fixture with no TearDown override, so the screenshot test closes its own dialogs and
// unplugs its own keyboards.
class VelocityScreenshots : public MainWindowRoad<>
{
};
} // namespace

TEST_F (VelocityRoadTest, Ks6FixedLevelDraggedAndApplied)
{
    SimulatedKeyboard ks6 (platform.midi, Model::ks6);
    // The keyboard's setting 1 arrives in the page's record as 2, which the plugIn condition waits
    // for and which the dialog opens as curve 4.
    ks6.setSetting ("velocityCurve", 1); // the keyboard's Fixed: record value 2
    plugIn (ks6, "KS6", [&] { return mc->ksrPage != nullptr && mc->ksrPage->settingsRecord[3] == 2; });
    auto& page = *mc->ksrPage;

    auto& dialog = openFromPage (page.curveNameButton, ks6, { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x05, 0xF7 }, mc->curveGraph);
    EXPECT_EQ (dialog.selectedCurve, 4) << "the stored 2 clicks Fixed";
    ASSERT_EQ (mc->curveGraph.mode, 1);
    // In Fixed mode the points start at one level, the y of the keyboard's first point, 200.
    EXPECT_EQ (mc->curveGraph.points[3], juce::Point<int> (320, 200)) << "the level of the keyboard's first point";
    EXPECT_FALSE (mc->px25CurveGraph.isVisible());

    // Points[2] is grabbed, but in Fixed mode any drag sets one level; y 101 gives the bubble 77,
    // as in the fixed-mode case of the curve view test.
    drag (mc->curveGraph, mc->curveGraph.points[2], { 200, 101 });
    EXPECT_EQ (mc->curveGraph.bubbleText, "77");
    apply (dialog);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (successText) == 1; }, 3000));

    // The curve write (161 bytes), then the silent read that the acknowledgement asks for.
    const auto sent = ks6.receivedSysEx();
    // An ASSERT, not an EXPECT, because sent[0] is read below.
    ASSERT_GE (sent.size(), 1u);
    // The point block of the write, compared as it stands; it comes between the 8-byte header and
    // the 128-byte table.
    const Bytes level101 { 0x00, 0x00, 0x65, 0x00, 0x6E, 0x00, 0x65, 0x00, 0x5C, 0x01, 0x65, 0x00,
                           0x40, 0x02, 0x65, 0x00, 0x29, 0x03, 0x65, 0x00, 0x00, 0x04, 0x65, 0x00 };
    // Header 8 bytes, point block 24, table 128 and end byte 1 make the 161 bytes of the curve
    // write; a flat curve gives a table of one repeated byte.
    EXPECT_EQ (sent[0], concat ({ { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x06, 0x32, 0x01 }, level101, Bytes (128, 0x4D), { 0xF7 } }));
    EXPECT_EQ (ks6.setting ("velocityCurve"), 1) << "Fixed";
    EXPECT_EQ (ks6.curveTable(), Bytes (128, 0x4D));
    // All six points, x unchanged and y at the chosen level 101, as the keyboard stores them.
    EXPECT_EQ (asVector (ks6.storedCurvePoints()), (std::vector<int> { 0, 101, 110, 101, 220, 101, 320, 101, 425, 101, 512, 101 }));
    EXPECT_EQ (page.settingsRecord[3], 2);
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Fixed");
    // Waits for the read that follows the acknowledgement, then lets its dump reach the page
    // before the record is checked again.
    ASSERT_TRUE (pumpUntil ([&] { return ks6.readsReceived() >= 2; }, 3000)) << "the acknowledgement's read";
    pumpMessages (200);
    EXPECT_EQ (page.settingsRecord[3], 2) << "the keyboard's dump holds the curve too";
    // Still one notice after the dump: the read after the write adds none.
    EXPECT_EQ (noticesShown (successText), 1) << "the read after the write is silent";
}

TEST_F (VelocityRoadTest, Plexa25CustomCurveDrawnAndApplied)
{
    SimulatedKeyboard px25 (platform.midi, Model::plexa25);
    px25.setSetting ("velocityCurve", 4); // Custom
    plugIn (px25, "Plexa 25", [&] { return mc->px25Page != nullptr && mc->px25Page->settingsRecord[0] == 4; });
    auto& page = *mc->px25Page;
    // Sets the record to Custom (4), the value the plugIn condition already waited for, before the
    // dialog opens.
    page.settingsRecord[0] = 4;

    auto& dialog = openFromPage (page.curveNameButton, px25,
                                 { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x25, 0x15, 0xF7 }, mc->px25CurveGraph);
    auto& view = mc->px25CurveGraph;
    EXPECT_EQ (dialog.selectedCurve, 5);
    EXPECT_EQ (view.mode, 0);
    // In Custom mode the view shows the keyboard's six points as they came.
    EXPECT_EQ (shown (view), asVector (keyboardCurve)) << "the keyboard's points show in the view";

    // Every point dragged to height 100: a flat curve, whose velocities are all 77.
    for (int i = 0; i < 6; ++i)
        drag (view, view.points[i], { view.points[i].x, 100 });
    // Each drag changed only y: x stays at 0, 100, 200, 300, 400 and 512.
    ASSERT_EQ (stored (view), (std::vector<int> { 0, 100, 100, 100, 200, 100, 300, 100, 400, 100, 512, 100 }));
    apply (dialog);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (successText) == 1; }, 3000));
    // Flushes the simulated keyboard before the pump, so all three messages the test counts below
    // can be read.
    px25.flush();
    pumpMessages (100);

    const auto sent = px25.receivedSysEx();
    // Three messages: the settings record, the table and the points, in that order.
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[0].size(), 123u);
    // Only the first 12 bytes of the 123-byte record are compared; the rest is the page's record
    // as it stood.
    EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 12), (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6E, 0x00 }));
    EXPECT_EQ (px25.setting ("velocityCurve"), 4) << "the record went out with Custom";
    // The table message: an 11-byte header, 256 bytes of one value for the flat curve, and the end
    // byte, 268 bytes in all.
    EXPECT_EQ (sent[1], concat ({ { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x05, 0x10 }, Bytes (256, 0x4D), { 0xF7 } }));
    EXPECT_EQ (sent[2], (Bytes { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x26, 0x15,
                                 0x00, 0x00, 0x64, 0x00, 0x64, 0x00, 0x64, 0x00, 0x48, 0x01, 0x64, 0x00,
                                 0x2C, 0x02, 0x64, 0x00, 0x10, 0x03, 0x64, 0x00, 0x00, 0x04, 0x64, 0x00, 0xF7 }));
    EXPECT_EQ (asVector (px25.storedCurvePoints()), (std::vector<int> { 0, 100, 100, 100, 200, 100, 300, 100, 400, 100, 512, 100 }));
    // The page's record still holds Custom after the write.
    EXPECT_EQ (page.settingsRecord[0], 4);
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Custom");
    EXPECT_EQ (noticesShown (successText), 1) << "the table's acknowledgement, once";
}

TEST_F (VelocityRoadTest, Plexa25LinearIsAnnouncedByTheKeyboardsAcknowledgement)
{
    SimulatedKeyboard px25 (platform.midi, Model::plexa25);
    // Waits on the keyboard having received a read rather than on a record value, since this test
    // sets the record itself below.
    plugIn (px25, "Plexa 25", [&] { return mc->px25Page != nullptr && px25.readsReceived() > 0; });
    auto& page = *mc->px25Page;
    // Hard is written straight into the page's record; the dialog opens on curve 3 and shows a
    // picture, so viewShown is false.
    page.settingsRecord[0] = 2; // Hard
    auto& dialog = openFromPage (page.curveNameButton, px25,
                                 { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x25, 0x15, 0xF7 }, mc->px25CurveGraph, false);
    EXPECT_EQ (dialog.selectedCurve, 3);
    dialog.curveButton1.triggerClick();
    pumpMessages (50);

    // Unplugged keyboards do not answer: the text waits for the acknowledgement.
    apply (dialog);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (successText) == 1; }, 3000));
    const auto sent = px25.receivedSysEx();
    // Linear sends the record alone: no table and no points follow it.
    ASSERT_EQ (sent.size(), 1u) << "the record only";
    EXPECT_EQ (sent[0].size(), 123u);
    // The keyboard's setting reads 0 after the record write, and the page's button is renamed
    // Linear.
    EXPECT_EQ (px25.setting ("velocityCurve"), 0);
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Linear");
}

TEST_F (VelocityRoadTest, MoteTwoLinearSendsTheRecord)
{
    SimulatedKeyboard mote (platform.midi, Model::moteTwo);
    mote.setSetting ("velocityCurve", 1); // Custom
    plugIn (mote, "MOTE+", [&] { return mc->moteTwoPage != nullptr && mc->moteTwoPage->settingsRecord[1] == 1; });
    auto& page = *mc->moteTwoPage;
    // A copy of the record taken before the dialog opens, from which the expected write block is
    // built below.
    const auto record = page.settingsRecord.bytes;

    auto& dialog = openFromPage (page.curveNameButton, mote, { 0xF0, 0x23, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 },
                                 mc->px25CurveGraph);
    EXPECT_EQ (dialog.selectedCurve, 5);
    EXPECT_EQ (shown (mc->px25CurveGraph), asVector (keyboardCurve));
    // This model's dialog hides curveButton2 and moves curveButton5 to the given bounds.
    EXPECT_FALSE (dialog.curveButton2.isVisible());
    EXPECT_EQ (dialog.curveButton5.getBounds(), juce::Rectangle<int> (633, 105, 70, 80));

    dialog.curveButton1.triggerClick();
    pumpMessages (50);
    // Linear shows a picture, so the view is hidden.
    EXPECT_FALSE (mc->px25CurveGraph.isVisible());
    apply (dialog);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (successText) == 1; }, 3000));

    // The write block: the channel, 00 for Linear, record bytes 2 to 95 with the three
    // transport commands (record bytes 83, 88, 93) one lower.
    Bytes expectedData { record[0], 0x00 };
    // Record bytes 2 to 95, 94 bytes; with the channel and the curve byte the block holds 96
    // bytes.
    for (size_t r = 2; r < 96; ++r)
        expectedData.push_back ((uint8_t) (r == 83 || r == 88 || r == 93 ? record[r] - 1 : record[r]));
    const auto sent = mote.receivedSysEx();
    ASSERT_EQ (sent.size(), 1u);
    // An 8-byte header, the 96-byte block and the end byte: the single message sent for Linear.
    EXPECT_EQ (sent[0], concat ({ { 0xF0, 0x23, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 }, expectedData, { 0xF7 } }));
    EXPECT_EQ (mote.setting ("velocityCurve"), 0);
    EXPECT_EQ (page.settingsRecord[1], 0);
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Linear");
}

TEST_F (VelocityRoadTest, Haldor8FixedSendsTheRecordWithTheFixedVelocity)
{
    SimulatedKeyboard haldor (platform.midi, Model::haldor8);
    haldor.setSetting ("keyboard.velocityCurve", 4); // Fixed
    haldor.setSetting ("transport.mode", 3);
    // The keyboard's Fixed (4) lands at record byte 74 and the dialog opens on curve 4, in Fixed
    // mode.
    plugIn (haldor, "Haldor", [&] { return mc->haldorPage != nullptr && mc->haldorPage->settingsRecord[74] == 4; });
    auto& page = *mc->haldorPage;
    const auto record = page.settingsRecord.bytes;
    // transport.mode 3 is read back at record byte 5; the expected write below keeps that byte as
    // it stands.
    ASSERT_EQ (record[5], 3) << "MCU goes out as it stands";

    auto& dialog = openFromPage (page.curvePictureButton, haldor, { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x04, 0x00, 0x00, 0xF7 },
                                 mc->curveGraph);
    EXPECT_EQ (dialog.selectedCurve, 4);
    EXPECT_EQ (mc->curveGraph.mode, 1);
    // A drag to y 101 in Fixed mode gives a fixed velocity of 77, as for the KS6 above.
    drag (mc->curveGraph, mc->curveGraph.points[4], { 430, 101 });
    apply (dialog);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (successText) == 1; }, 3000));

    // The settings write, the keyboard's echo, the commit, and its acknowledgement.
    Bytes expectedData (record.begin(), record.end());
    expectedData[74] = 4;
    expectedData[120] = 77;
    const auto sent = haldor.receivedSysEx();
    // Two messages go out: the settings write and the commit; the echo and the acknowledgement
    // come from the keyboard.
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0], concat ({ { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x79 }, expectedData, { 0xF7 } }));
    EXPECT_EQ (sent[1], (Bytes { 0xF0, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0xF7 }));
    EXPECT_EQ (haldor.setting ("keyboard.fixedVelocity"), 77);
    EXPECT_EQ (haldor.setting ("keyboard.velocityCurve"), 4);
    EXPECT_EQ (page.settingsRecord[120], 77);
    // The page shows the Fixed picture after the write.
    EXPECT_EQ (page.curvePictureButton.getPicture(), "haldor_curve_fixed");
}

TEST_F (VelocityRoadTest, Haldor6CustomSendsPointsAndValues)
{
    SimulatedKeyboard haldor (platform.midi, Model::haldor6);
    haldor.setSetting ("keyboard.velocityCurve", 5); // Custom
    plugIn (haldor, "Haldor", [&] { return mc->haldorPage != nullptr && mc->haldorPage->settingsRecord[74] == 5; });
    auto& dialog = openFromPage (mc->haldorPage->curvePictureButton, haldor,
                                 { 0xF0, 0x01, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0xF7 }, mc->curveGraph);
    auto& view = mc->curveGraph;
    for (int i = 0; i < 6; ++i)
        drag (view, view.points[i], { view.points[i].x, 254 });
    apply (dialog);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (successText) == 1; }, 3000));
    const auto sent = haldor.receivedSysEx();
    ASSERT_EQ (sent.size(), 1u);
    // A 9-byte header, the six points in the keyboard's encoding, and a 128-byte table of zeros
    // for the all-bottom curve.
    EXPECT_EQ (sent[0], concat ({ { 0xF0, 0x01, 0x00, 0x01, 0x00, 0x05, 0x01, 0x25, 0x05,
                                    0x00, 0x00, 0x7E, 0x01, 0x64, 0x00, 0x7E, 0x01, 0x48, 0x01, 0x7E, 0x01,
                                    0x2C, 0x02, 0x7E, 0x01, 0x10, 0x03, 0x7E, 0x01, 0x00, 0x04, 0x7E, 0x01 },
                                  Bytes (128, 0x00), { 0xF7 } }));
    EXPECT_EQ (haldor.setting ("keyboard.velocityCurve"), 5);
    // The curve setting stays Custom and the page's picture follows it.
    EXPECT_EQ (mc->haldorPage->curvePictureButton.getPicture(), "haldor_curve_custom");
}

TEST_F (VelocityRoadTest, Orvex6SoftAfterADrawnCurve)
{
    SimulatedKeyboard orvex (platform.midi, Model::orvex6, orvexOptions (0x2b66));
    orvex.setSetting ("keyboard.velocityCurve", 4); // Custom
    plugIn (orvex, "Orvex", [&] { return mc->orvxPage != nullptr && mc->orvxPage->settingsRecord[5] == 4; });
    auto& page = *mc->orvxPage;

    auto& dialog = openFromPage (page.curveButton, orvex, { 0xF0, 0x66, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 },
                                 mc->curveGraph);
    EXPECT_EQ (dialog.selectedCurve, 5);
    EXPECT_EQ (shown (mc->curveGraph), asVector (keyboardCurve));
    // P2 moves freely to (230, 40) here, inside its range between the points around it.
    drag (mc->curveGraph, mc->curveGraph.points[2], { 230, 40 });
    EXPECT_EQ (mc->curveGraph.points[2], juce::Point<int> (230, 40));

    dialog.curveButton2.triggerClick();
    pumpMessages (50);
    // Soft shows a picture, so the view is hidden and its drawn curve is not sent.
    EXPECT_FALSE (mc->curveGraph.isVisible());
    EXPECT_EQ (dialog.curveNameLabel.getText(), "Soft");
    apply (dialog);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (successText) == 1; }, 3000));

    const auto sent = orvex.receivedSysEx();
    ASSERT_EQ (sent.size(), 1u);
    // A 9-byte header, then 152 zero bytes where a curve would go, then the end byte.
    EXPECT_EQ (sent[0], concat ({ { 0xF0, 0x66, 0x35, 0x00, 0x04, 0x00, 0x19, 0x01, 0x02 }, Bytes (152, 0x00), { 0xF7 } }))
        << "Soft carries no curve";
    EXPECT_EQ (orvex.setting ("keyboard.velocityCurve"), 2);
    EXPECT_EQ (page.settingsRecord[5], 2);
    EXPECT_EQ (page.curveButton.getPicture(), "orvx_curve_soft");
    // The button's place on the page scales with the page: on a page of 1260 by 1311 it would be
    // (533, 640, 66, 87), rounded to the nearest pixels.
    const auto r3 = juce::Rectangle<float> (533.0f / 1260.0f * (float) page.getWidth(), 640.0f / 1311.0f * (float) page.getHeight(),
                                            66.0f / 1260.0f * (float) page.getWidth(), 87.0f / 1311.0f * (float) page.getHeight());
    EXPECT_EQ (page.curveButton.getBounds(), r3.toNearestInt());
}

// The dialog through its window: a click on each curve button picks that curve; on Custom a
// curve point dragged moves and the table follows at once; on Fixed a drag sets the level.
TEST_F (VelocityRoadTest, CurveButtonsAndDragsThroughTheDialogWindow)
{
    // Selects the KS6 page with no keyboard plugged in, so the dialog opens without a reply.
    mc->modelSelector.setSelectedId (4, juce::sendNotificationSync); // KS6, no keyboard
    pumpMessages (50);
    ASSERT_NE (mc->ksrPage, nullptr);
    mc->ksrPage->curveNameButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return curveDialog() != nullptr; }, 3000));
    pumpMessages (50);
    auto& dialog = *curveDialog();
    auto& view = mc->curveGraph;

    // The view's mode where the view shows (-1: a picture instead).
    struct Row { juce::Button* button; int curve; const char* name; int mode; };
    // The picture curves come first and Custom last, so the drag below runs in Custom mode.
    const Row rows[] = {
        { &dialog.curveButton2, 2, "Soft", -1 },  { &dialog.curveButton3, 3, "Hard", -1 },
        { &dialog.curveButton4, 4, "Fixed", 1 },  { &dialog.curveButton1, 1, "Linear", -1 },
        { &dialog.curveButton5, 5, "Custom", 0 },
    };
    for (auto& row : rows)
    {
        clickOn (*row.button);
        EXPECT_EQ (dialog.selectedCurve, row.curve) << row.name;
        EXPECT_EQ (dialog.curveNameLabel.getText(), row.name);
        // A hidden view counts as -1, so one column tests both the picture curves and the mode of
        // Fixed and Custom.
        EXPECT_EQ (view.isVisible() ? view.mode : -1, row.mode) << row.name;
    }

    // Custom: P3 (320, 150) dragged to (330, 90); the table follows without a paint.
    ASSERT_EQ (view.points[3], juce::Point<int> (320, 150));
    const auto tableBefore = view.table();
    drag (view, view.points[3], { 330, 90 });
    EXPECT_EQ (view.points[3], juce::Point<int> (330, 90));
    EXPECT_EQ (stored (view)[6], 330);
    EXPECT_EQ (stored (view)[7], 90);
    // A smaller table value at column 330 means the curve rose there, as P3 moved up from y 150 to
    // y 90.
    EXPECT_LT (view.table()[330], tableBefore[330]) << "the curve rose under the point at once";

    // Fixed: a drag anywhere on the view sets one level for every point.
    clickOn (dialog.curveButton4);
    ASSERT_EQ (view.mode, 1);
    drag (view, view.points[2], { 200, 101 });
    EXPECT_EQ (view.bubbleText, "77");
    EXPECT_EQ (stored (view), (std::vector<int> { 0, 101, 110, 101, 220, 101, 320, 101, 425, 101, 512, 101 }));
    // In Fixed mode every one of the 512 table entries takes the dragged level.
    EXPECT_EQ (std::count (view.table().begin(), view.table().end(), 101), 512);
}

TEST_F (VelocityRoadTest, WithoutAnOutputNothingIsStoredSentOrRenamed)
{
    mc->modelSelector.setSelectedId (4, juce::sendNotificationSync); // KS6, no keyboard
    pumpMessages (50);
    ASSERT_NE (mc->ksrPage, nullptr);
    auto& page = *mc->ksrPage;
    // The record, the button text and the view's points are all taken before the dialog opens, to
    // show afterwards that Apply without an output changed none of them.
    const auto recordBefore = page.settingsRecord.bytes;
    const auto textBefore = page.curveNameButton.getButtonText();
    const auto pointsBefore = stored (mc->curveGraph);

    page.curveNameButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return curveDialog() != nullptr; }, 3000));
    auto& dialog = *curveDialog();
    pumpMessages (50);
    dialog.curveButton2.triggerClick();
    pumpMessages (50);
    EXPECT_EQ (dialog.curveNameLabel.getText(), "Soft");
    apply (dialog);

    EXPECT_EQ (noticesShown ("Please connect the device"), 1);
    // The connect notice is the only notice shown, so no success text came with it.
    EXPECT_EQ (platform.alerts.notices.size(), 1u);
    EXPECT_EQ (page.settingsRecord.bytes, recordBefore);
    EXPECT_EQ (page.curveNameButton.getButtonText(), textBefore);
    EXPECT_EQ (stored (mc->curveGraph), pointsBefore);
}

TEST_F (VelocityRoadTest, ClosingWithTheClickPendingAndReopeningKeepsTheViews)
{
    SimulatedKeyboard ks4 (platform.midi, Model::ks4);
    ks4.setSetting ("velocityCurve", 4); // Custom: record value 5
    // The keyboard's Custom (4) is record value 5 on this page.
    plugIn (ks4, "KS4", [&] { return mc->ksrPage != nullptr && mc->ksrPage->settingsRecord[3] == 5; });
    openFromPage (mc->ksrPage->curveNameButton, ks4, { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x05, 0xF7 }, mc->curveGraph);
    drag (mc->curveGraph, mc->curveGraph.points[3], { 330, 90 });
    const auto points = stored (mc->curveGraph);
    // The Plexa 25 view is not touched in this test; its points must survive the close and reopen
    // as they are.
    const auto px25Points = stored (mc->px25CurveGraph);
    closeDialogWindows();
    pumpMessages (50);
    // Closing the dialog detaches the view but keeps its points.
    EXPECT_EQ (mc->curveGraph.getParentComponent(), nullptr);
    EXPECT_EQ (stored (mc->curveGraph), points);

    // A dialog closed before its posted click arrives: the click is dropped.
    ks4.unplug();
    poll();
    mc->modelSelector.setSelectedId (3, juce::sendNotificationSync);
    pumpMessages (50);
    // With the keyboard unplugged and another model selected, the record is set to the Fixed value
    // 2 before opening.
    mc->ksrPage->settingsRecord[3] = 2;
    // The dialog is opened directly and closed at once, before the click it posts for the stored
    // curve can run.
    mc->openVelocityCurveDialog();
    ASSERT_NE (curveDialog(), nullptr);
    closeDialogWindows();
    pumpMessages (100);
    EXPECT_EQ (curveDialog(), nullptr);
    // Mode 0 shows the posted click found no dialog and did nothing.
    EXPECT_EQ (mc->curveGraph.mode, 0) << "no Fixed click ran";
    EXPECT_EQ (mc->curveGraph.getParentComponent(), nullptr);
    EXPECT_EQ (mc->px25CurveGraph.getParentComponent(), nullptr);

    mc->ksrPage->curveNameButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return curveDialog() != nullptr; }, 3000));
    pumpMessages (50);
    auto* dialog = curveDialog();
    // Reopening puts both views back into the new dialog.
    EXPECT_EQ (mc->curveGraph.getParentComponent(), dialog);
    EXPECT_EQ (mc->px25CurveGraph.getParentComponent(), dialog);
    EXPECT_EQ (stored (mc->px25CurveGraph), px25Points);
    // Fixed shows the level of the kept curve's first point.
    EXPECT_EQ (dialog->selectedCurve, 4);
    // Fixed takes its level from the kept curve's first point: the y stored before the close, the
    // keyboard's 200.
    EXPECT_EQ (mc->curveGraph.points[2].y, points[1]);
}

TEST_F (VelocityRoadTest, LanguageSwitchRetextsAnOpenDialog)
{
    mc->modelSelector.setSelectedId (6, juce::sendNotificationSync); // KS8H, no keyboard
    pumpMessages (50);
    ASSERT_NE (mc->ksrPage, nullptr);
    // Record value 4 is Fixed Max on the KS8H, shown on curve button 4.
    mc->ksrPage->settingsRecord[3] = 4; // Fixed Max
    mc->ksrPage->curveNameButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return curveDialog() != nullptr; }, 3000));
    pumpMessages (50);
    auto& dialog = *curveDialog();
    ASSERT_EQ (dialog.selectedCurve, 4);
    EXPECT_EQ (dialog.curveNameLabel.getText(), "Fixed Max");
    EXPECT_EQ (dialog.curveButton4.getPicture(), "velocity_selected_ks8h_4");
    EXPECT_EQ (dialog.curveButton1.getPicture(), "curvePicGrandPianoEn");

    // Loading the Chinese translation and applying it retexts the open dialog; each text must
    // change from its English form.
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    dialog.applyLanguage();
    EXPECT_EQ (dialog.curveNameLabel.getText(), TRANS ("Fixed Max"));
    EXPECT_NE (dialog.curveNameLabel.getText(), "Fixed Max");
    // With no Chinese Fixed Max picture, the KSR picture for Chinese is used.
    EXPECT_EQ (dialog.curveButton4.getPicture(), "velocity_selected_ksr_4_cn") << "no Chinese Fixed Max picture";
    EXPECT_EQ (dialog.curveButton1.getPicture(), "curvePicGrandPianoCn");
    EXPECT_EQ (dialog.applyButton.getButtonText(), TRANS ("Apply"));
    EXPECT_NE (dialog.applyButton.getButtonText(), "Apply");
}

TEST_F (VelocityScreenshots, EveryCurveOfFourModelsInBothLanguages)
{
    struct Row { Model model; const char* name; std::vector<int> curves; };
    const Row rows[] = {
        { Model::ks6, "ks6", { 1, 2, 3, 4, 5 } },
        { Model::plexa25, "plexa25", { 1, 2, 3, 4, 5 } },
        { Model::mote, "mote", { 1, 5 } },
        { Model::haldor8, "haldor", { 1, 2, 3, 4, 5 } },
    };
    for (bool chinese : { false, true })
    {
        for (auto& row : rows)
        {
            // A fresh window in the language of this pass for each model, so each screenshot
            // starts from the same state.
            ASSERT_TRUE (reopenWindow (chinese));
            SimulatedKeyboard keyboard (platform.midi, row.model);
            keyboard.curvePoints = keyboardCurve;
            keyboard.plug();
            poll (300);
            mc->velocityCurveButton.triggerClick();
            ASSERT_TRUE (pumpUntil ([] { return curveDialog() != nullptr; }, 3000)) << row.name;
            pumpMessages (200);
            auto& dialog = *curveDialog();
            PictureButton* buttons[] = { &dialog.curveButton1, &dialog.curveButton2, &dialog.curveButton3,
                                         &dialog.curveButton4, &dialog.curveButton5 };
            // Collects each curve's screenshot with its button's bounds and at the end checks that
            // the chosen button was lit in each one.
            LitSections lit (2);   // the chosen curve's button is lit: its outline and name
            for (int curve : row.curves)
            {
                buttons[curve - 1]->triggerClick();
                pumpMessages (60);
                EXPECT_EQ (dialog.selectedCurve, curve);
                auto image = snapshot (dialog);
                // More than 5000 pixels in the view's area must differ from the dark background,
                // so a blank or unpainted dialog fails.
                EXPECT_GT (countPixelsDifferentFrom (image, juce::Colour (0xff212121), { 30, 65, 587, 350 }), 5000);
                const auto what = juce::String (row.name) + " curve " + juce::String (curve) + (chinese ? " zh" : " en");
                expectTextsReadable (dialog, what, chinese);
                lit.add (image, buttons[curve - 1]->getBounds(), what);
                // The name holds model, curve and language, so every screenshot of the run has a
                // file of its own.
                writePng (image, juce::String ("velocity-dialog-") + row.name + "-curve" + juce::String (curve)
                                     + (chinese ? "-zh" : "-en") + ".png");
            }
            lit.expectEachLit();
            // This fixture has no TearDown override, so the dialog is closed and the keyboard
            // unplugged here before the next model's window opens.
            closeDialogWindows();
            pumpMessages (20);
            keyboard.unplug();
            poll (50);
        }
    }
}
