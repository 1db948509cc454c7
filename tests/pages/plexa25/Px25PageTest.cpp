// The Plexa 25 page on its own (inside a MainComponent that has no keyboard): the first
// moment, the steppers, the pad addressing through the page's controls, the switches'
// bytes, the 0 V octave limit, the refresh from a record, viewing without writing, wheel
// and drag, fonts.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "pages/plexa25/PX25_MainControl.h"
#include "resources/Language.h"

#include "support/Pointer.h"

#include <gtest/gtest.h>

using namespace testing_support;
namespace R = PX25Rules;
using Record = std::array<uint8_t, 145>;

namespace
{
// A Plexa 25's settings as a dump brings them, every byte inside its range: pad notes
// 36 + p, CC numbers 40 + p, channels 1 + p, odd pads Toggle; Play in CC, Stop and Record
// in MMC; the touch strip in CC; tempo 200.
Record sampleRecord()
{
    Record r {};
    // Bytes 0 to 12: byte 2 is the scale, byte 10 the fourth knob's channel, byte 11 (6) the note
    // view's one pad channel and byte 12 (1) its aftertouch byte, which the page shows with the
    // switch off.
    const uint8_t head[] = { 2, 7, 9, 20, 1, 21, 2, 22, 3, 23, 4, 6, 1 };
    std::copy (std::begin (head), std::end (head), r.begin());
    // Pad p's note sits at 13 + p (13 to 28), then three bytes per pad from 29 hold CC number,
    // channel and mode, so PAD11 (p = 10) uses 59, 60, 61 and PAD16 ends at 76.
    for (int p = 0; p < 16; ++p)
    {
        r[(size_t) (13 + p)] = (uint8_t) (36 + p);
        r[(size_t) (29 + 3 * p)] = (uint8_t) (40 + p);
        r[(size_t) (30 + 3 * p)] = (uint8_t) (1 + p);
        r[(size_t) (31 + 3 * p)] = (uint8_t) (p % 2);
    }
    // Bytes 77 to 88, four per transport control; the first of each is the mode, 0 (CC) at 77 for
    // Play and 1 (MMC) at 81 and 85 for Stop and Record.
    const uint8_t transport[] = { 0, 50, 5, 1, 1, 1, 6, 0, 1, 1, 7, 0 };
    std::copy (std::begin (transport), std::end (transport), r.begin() + 77);
    // Bytes 89 to 109: 89 is the touch mode (1, CC), 98 and 99 hold tempo as 72 + 128 × 1 = 200,
    // 100 is the pitch bend range (23, shown "24"), 103 the zero-volt octave and 109 the input
    // channel.
    const uint8_t rest[] = { 1, 60, 8, 61, 9, 25, 5, 4, 8, 72, 1, 23, 3, 11, 9, 1, 6, 6, 1, 1, 16 };
    std::copy (std::begin (rest), std::end (rest), r.begin() + 89);
    // Byte 120 is auto-shutdown; 4 is shown as "60min".
    r[120] = 4;
    r[140] = 1;
    r[141] = 5;
    r[142] = 2;
    return r;
}

struct Px25PageTest : public ::testing::Test
{
    void SetUp() override { prepareProgramWideState(); }
    // Resets the language after each test, so a change made by one test never carries over to the
    // next.
    void TearDown() override { Language::reset(); }

    // Pumps the message loop so asynchronously posted updates land before the checks that follow.
    static void settle() { pumpMessages (60); }

    static void click (juce::Button& b)
    {
        b.triggerClick();
        settle();
    }

    TestPlatform platform;
};
} // namespace

// The first checks run before any message is pumped, so the constructor alone must leave the
// record equal to R::initialRecord and every control showing it.
TEST_F (Px25PageTest, RecordAndControlsAgreeFromTheFirstMoment)
{
    MainComponent mc;
    PX25_MainControl page (mc);

    const auto expected = R::initialRecord().bytes;
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "before the message loop runs";
    EXPECT_EQ (page.settingsRecord[1], 1) << "keyboard channel 1, as shown";
    EXPECT_EQ (page.value (R::keyboardChannel).label.getText(), "1");
    EXPECT_EQ (page.value (R::padNumber).label.getText(), "C#-1");
    EXPECT_EQ (page.value (R::padChannel).label.getText(), "1");
    EXPECT_EQ (page.value (R::padSelector).label.getText(), "PAD1");
    EXPECT_EQ (page.value (R::tempo).label.getText(), "32");
    EXPECT_EQ (page.value (R::swing).label.getText(), "51");
    EXPECT_EQ (page.value (R::zeroVoltNote).label.getText(), "C#");
    EXPECT_EQ (page.value (R::zeroVoltOctave).label.getText(), "-1");
    EXPECT_EQ (page.value (R::inputChannel).label.getText(), "Omni");
    EXPECT_EQ (page.value (R::autoShutdown).label.getText(), "OFF");
    EXPECT_EQ (page.value (R::scale).label.getText(), "OFF");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Linear");
    // Each of the three transport controls starts in the MMC view: mode byte 1, the command slider
    // shown, the number slider and type switch hidden.
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FALSE (page.modeSwitch (k).getToggleState()) << "MMC view, byte 1";
        EXPECT_EQ (page.settingsRecord[(size_t) R::transportModeByte (k)], 1);
        EXPECT_EQ (page.value (R::transportCommand0 + k).label.getText(), "Record");
        EXPECT_TRUE (page.value (R::transportCommand0 + k).slider.isVisible());
        EXPECT_FALSE (page.value (R::transportNumber0 + k).slider.isVisible());
        EXPECT_FALSE (page.typeSwitch (k).isVisible());
    }
    // The switch is off while byte 12 is 1: in the note view the aftertouch switch shows its byte
    // inverted.
    EXPECT_FALSE (page.padAftertouchSwitch.getToggleState());
    EXPECT_EQ (page.settingsRecord[12], 1) << "aftertouch \"ON\", as the switch stands";
    EXPECT_EQ (page.settingsRecord[104], 1);
    EXPECT_EQ (page.settingsRecord[108], 1);
    EXPECT_FALSE (page.value (R::touchNumber0 + 1).slider.isVisible()) << "PITCH in Pitch Bend";
    EXPECT_TRUE (page.value (R::touchNumber0).slider.isVisible());
    EXPECT_EQ (page.selectedSection(), R::Section::none);

    // After the loop runs, the record must still equal the first one, so nothing was left posted
    // to change it later.
    settle();
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "nothing was left posted to change it later";
}

TEST_F (Px25PageTest, StepButtonsStopAtTheirBounds)
{
    MainComponent mc;
    PX25_MainControl page (mc);

    // Each case sets a start value, clicks + or - once, and checks the slider, its text and the
    // record byte; at a bound the value stays, otherwise it moves one step.
    struct Case { int control; bool plus; int start; int value; const char* text; int byte; int stored; };
    const Case cases[] = {
        { R::keyboardChannel, true, 16, 16, "16", 1, 16 },
        { R::keyboardChannel, false, 1, 1, "1", 1, 1 },
        { R::inputChannel, false, 1, 0, "Omni", 109, 0 },
        { R::inputChannel, false, 0, 0, "Omni", 109, 0 },
        { R::autoShutdown, true, 4, 4, "60min", 120, 4 },
        { R::autoShutdown, true, 2, 3, "30min", 120, 3 },
        { R::scale, true, 15, 15, "Hungarian Minor", 2, 15 },
        { R::pitchBendRange, true, 23, 23, "24", 100, 23 },
        { R::pitchBendRange, false, 0, 0, "1", 100, 0 },
        { R::tempo, true, 300, 300, "300", 98, 44 },
        { R::tempo, false, 30, 30, "30", 98, 30 },
        { R::arpScale0 + 1, true, 4, 4, "4 Oct", 96, 4 },
        { R::swing, false, 1, 0, "OFF", 94, 0 },
        { R::padNumber, false, 0, 0, "C-1", 13, 0 },
        { R::knobNumber0 + 3, true, 126, 127, "127", 9, 127 },
    };
    for (auto& c : cases)
    {
        auto& v = page.value (c.control);
        SCOPED_TRACE (v.info->labelName);
        // Synchronous notification lets the page write the start value before the click, so the
        // byte checked afterwards reflects only the click.
        v.slider.setValue (c.start, juce::sendNotificationSync);
        click (c.plus ? v.addButton : v.delButton);
        EXPECT_EQ ((int) v.slider.getValue(), c.value);
        EXPECT_EQ (v.label.getText(), c.text);
        EXPECT_EQ (page.settingsRecord[(size_t) c.byte], c.stored);
    }
    // Tempo 300 stores 44 and 2.
    page.value (R::tempo).slider.setValue (300, juce::sendNotificationSync);
    // Tempo is stored as low byte 98 plus 128 times byte 99: 44 + 128 × 2 = 300.
    EXPECT_EQ (page.settingsRecord[99], 2);
}

TEST_F (Px25PageTest, PadControlsAddressThePadShown)
{
    MainComponent mc;
    PX25_MainControl page (mc);
    // The sample bytes go straight into the record with no refresh, so the controls only read them
    // when the selector loads a pad.
    page.settingsRecord.bytes = sampleRecord();
    const auto before = page.settingsRecord.bytes;

    auto& selector = page.value (R::padSelector);
    auto& number = page.value (R::padNumber);
    // Selector 3, first bank, note view: the note of PAD3 is byte 15.
    click (selector.addButton);
    // Two clicks move the selector from PAD1 to PAD3; its note, byte 15 = 38, shows as "D2" (38 /
    // 12 − 1 = 2, name D).
    click (selector.addButton);
    EXPECT_EQ (selector.label.getText(), "PAD3");
    EXPECT_EQ (number.label.getText(), "D2");
    EXPECT_EQ (page.settingsRecord.bytes, before) << "loading a pad writes nothing";
    click (number.addButton);
    EXPECT_EQ (page.settingsRecord[15], 39);
    EXPECT_EQ (number.label.getText(), "D#2");

    // Second bank: PAD11 (p = 10); note byte 23; in the CC view bytes 59, 60, 61.
    click (page.padBankSwitch);
    EXPECT_EQ (selector.label.getText(), "PAD9");
    EXPECT_EQ (selector.minLabel->getText(), "9");
    click (selector.addButton);
    click (selector.addButton);
    EXPECT_EQ (selector.label.getText(), "PAD11");
    click (number.delButton);
    EXPECT_EQ (page.settingsRecord[23], 45);
    // In the CC view PAD11 shows its CC number 40 + 10 = 50; its mode byte is 0 (even p), so Gate
    // and the switch off, and here the switch writes byte 61 without inversion.
    click (page.padModeSwitch);
    EXPECT_EQ (number.label.getText(), "50");
    EXPECT_EQ (number.caption->getText(), "CC Number");
    EXPECT_EQ (page.padSwitchLeftTexts[2].getText(), "Gate");
    EXPECT_FALSE (page.padAftertouchSwitch.getToggleState()) << "PAD11 is Gate";
    click (page.padAftertouchSwitch);
    EXPECT_EQ (page.settingsRecord[61], 1);
    click (page.value (R::padChannel).addButton);
    EXPECT_EQ (page.settingsRecord[60], 12);

    // Selector 8 with the second bank: PAD16, bytes 74, 75, 76.
    for (int i = 0; i < 5; ++i)
        click (selector.addButton);
    EXPECT_EQ (selector.label.getText(), "PAD16");
    EXPECT_EQ (number.label.getText(), "55");
    EXPECT_TRUE (page.padAftertouchSwitch.getToggleState()) << "PAD16 toggles";
    click (number.addButton);
    EXPECT_EQ (page.settingsRecord[74], 56);

    // The note view's channel and aftertouch are one for all pads.
    click (page.padModeSwitch);
    click (page.padAftertouchSwitch);
    EXPECT_EQ (page.settingsRecord[12], 0) << "switch on: aftertouch \"OFF\"";
    click (page.value (R::padChannel).addButton);
    EXPECT_EQ (page.settingsRecord[11], 7);

    // Only these seven bytes may differ from the sample, and settle shows no deferred write
    // changes others.
    auto expected = before;
    expected[15] = 39; expected[23] = 45; expected[61] = 1; expected[60] = 12; expected[74] = 56;
    expected[12] = 0; expected[11] = 7;
    settle();
    EXPECT_EQ (page.settingsRecord.bytes, expected) << "nothing else was written, now or later";
}

TEST_F (Px25PageTest, SwitchesWriteTheirBytes)
{
    MainComponent mc;
    PX25_MainControl page (mc);
    struct Case { juce::Button& sw; int byte; int onByte; };
    // The cases differ in polarity: some switches write 1 when on, others 0.
    const Case cases[] = {
        { page.clockSourceSwitch, 107, 1 }, { page.midiThruSwitch, 108, 0 }, { page.retriggerSwitch, 104, 0 },
        { page.touchModeSwitch, 89, 1 },    { page.playModeSwitch, 77, 0 },  { page.stopTypeSwitch, 84, 1 },
    };
    // Two clicks per switch: the first writes onByte, the second the other value, so each switch
    // ends as it began.
    for (auto& c : cases)
    {
        click (c.sw);
        EXPECT_EQ (page.settingsRecord[(size_t) c.byte], c.onByte) << c.byte;
        click (c.sw);
        EXPECT_EQ (page.settingsRecord[(size_t) c.byte], 1 - c.onByte) << c.byte;
    }
    // A third click turns touch mode on (CC), which shows PITCH's number rows.
    click (page.touchModeSwitch);
    EXPECT_TRUE (page.value (R::touchNumber0 + 1).slider.isVisible()) << "PITCH in CC shows its rows";
    // Switching Stop to CC shows its number row and type switch and hides its command; Play's rows
    // are untouched.
    click (page.stopModeSwitch);
    EXPECT_TRUE (page.value (R::transportNumber0 + 1).slider.isVisible());
    EXPECT_TRUE (page.stopTypeSwitch.isVisible());
    EXPECT_FALSE (page.value (R::transportCommand0 + 1).slider.isVisible());
    EXPECT_FALSE (page.value (R::transportNumber0).slider.isVisible()) << "Play keeps its view";
}

TEST_F (Px25PageTest, ZeroVoltOctaveLimitBothWays)
{
    MainComponent mc;
    PX25_MainControl page (mc);
    auto& note = page.value (R::zeroVoltNote);
    auto& octave = page.value (R::zeroVoltOctave);

    // The octave label shows the slider value minus 2: 10 shows "8".
    octave.slider.setValue (10, juce::sendNotificationSync);
    EXPECT_EQ (octave.label.getText(), "8");
    note.slider.setValue (7, juce::sendNotificationSync);
    // With the note at 8 (G#) octave 10 is out of range, so the octave is lowered to 9, written to
    // byte 103 and shown "7".
    click (note.addButton); // 7 -> 8 ("G#")
    EXPECT_EQ (note.label.getText(), "G#");
    EXPECT_EQ ((int) octave.slider.getValue(), 9);
    EXPECT_EQ (page.settingsRecord[103], 9);
    EXPECT_EQ (octave.label.getText(), "7");
    click (octave.addButton);
    EXPECT_EQ ((int) octave.slider.getValue(), 9) << "10 is out of reach from G# on";

    // Returning to note 7 allows octave 10 again but does not raise the octave by itself; one +
    // click reaches 10.
    click (note.delButton); // back to 7: 10 allowed again, the octave stays at 9
    EXPECT_EQ ((int) octave.slider.getValue(), 9);
    click (octave.addButton);
    EXPECT_EQ ((int) octave.slider.getValue(), 10);
    EXPECT_EQ (page.settingsRecord[103], 10);
}

TEST_F (Px25PageTest, RefreshKeepsTheRecordAndViewingNeverWrites)
{
    MainComponent mc;
    mc.setSize (1600, 884);
    // Choosing model 2 in the selector builds the page inside MainComponent, so mc.px25Page is
    // checked before use.
    mc.modelSelector.setSelectedId (2, juce::sendNotificationSync);
    settle();
    ASSERT_NE (mc.px25Page, nullptr);
    auto& page = *mc.px25Page;

    // The second bank is shown before the refresh to check that refreshFromRecord resets it to
    // pads 1 to 8.
    click (page.padBankSwitch); // pads 9..16 shown before the refresh
    page.settingsRecord.bytes = sampleRecord();
    page.refreshFromRecord();
    pumpMessages (200);
    // The record must equal the sample after the refresh and 200 pumps: refreshing only reads.
    ASSERT_EQ (page.settingsRecord.bytes, sampleRecord());
    EXPECT_FALSE (page.padBankSwitch.getToggleState()) << "after a refresh the bank shows pads 1 to 8";
    EXPECT_EQ (page.value (R::padSelector).label.getText(), "PAD1");
    EXPECT_EQ (page.value (R::tempo).label.getText(), "200");
    EXPECT_EQ (page.curveNameButton.getButtonText(), "Hard");
    EXPECT_EQ (page.value (R::autoShutdown).label.getText(), "60min");
    EXPECT_TRUE (page.touchModeSwitch.getToggleState());
    EXPECT_TRUE (page.value (R::touchNumber0 + 1).slider.isVisible());

    // Every pad of both banks in both views, shown through the page's own controls.
    auto& selector = page.value (R::padSelector);
    // Walks both views and banks; each bank switch click resets the selector to the bank's first
    // pad, so s = 1 needs no click and p = s − 1 (+ 8 for the second bank).
    for (bool cc : { false, true })
    {
        if (page.padModeSwitch.getToggleState() != cc)
            click (page.padModeSwitch);
        for (bool bank : { false, true })
        {
            if (page.padBankSwitch.getToggleState() != bank)
                click (page.padBankSwitch);
            for (int s = 1; s <= 8; ++s)
            {
                if (s > 1)
                    click (selector.addButton);
                const int p = s - 1 + (bank ? 8 : 0);
                SCOPED_TRACE (juce::String (p) + (cc ? " CC" : " note"));
                EXPECT_EQ (selector.label.getText(), "PAD" + juce::String (p + 1));
                EXPECT_EQ ((int) page.value (R::padNumber).slider.getValue(), cc ? 40 + p : 36 + p);
                // In the note view every pad shows the shared channel 6 from byte 11 and the
                // switch off for byte 12 = 1; in the CC view each pad's own bytes.
                EXPECT_EQ ((int) page.value (R::padChannel).slider.getValue(), cc ? 1 + p : 6);
                EXPECT_EQ (page.padAftertouchSwitch.getToggleState(), cc ? p % 2 == 1 : false);
            }
        }
    }
    // Every section selected, by a click on its frame.
    Pointer pointer (mc);
    // A click on each frame's free point must hide that frame, and no click may change the record.
    for (auto* frame : { &page.keyOffPicture, &page.knobOffPicture, &page.padOffPicture, &page.transportOffPicture,
                         &page.touchOffPicture, &page.arpOffPicture, &page.cvOffPicture, &page.controllerOffPicture })
    {
        pointer.click (pointer.at (*frame, pointer.freePointOf (*frame)));
        EXPECT_FALSE (frame->isVisible()) << frame->getName();
    }
    settle();
    EXPECT_EQ (page.settingsRecord.bytes, sampleRecord()) << "viewing never writes";
}

TEST_F (Px25PageTest, SectionSelectionAndTheOwnersHighlights)
{
    MainComponent mc;
    mc.setSize (1600, 884);
    mc.modelSelector.setSelectedId (2, juce::sendNotificationSync);
    settle();
    auto& page = *mc.px25Page;
    Pointer pointer (mc);
    auto press = [&] (juce::Component& c) { pointer.click (pointer.at (c, pointer.freePointOf (c))); };

    // A click on a control selects its section and shows that section's highlight in
    // MainComponent; selecting another section hides the first.
    press (page.value (R::keyboardChannel).addButton);
    EXPECT_EQ (page.selectedSection(), R::Section::keyboard);
    EXPECT_TRUE (mc.PX25_Keyboard100.isVisible());
    press (page.clockSourceSwitch);
    EXPECT_EQ (page.selectedSection(), R::Section::arp);
    EXPECT_TRUE (mc.PX25_Arp100.isVisible());
    EXPECT_FALSE (mc.PX25_Keyboard100.isVisible());
    // The input channel selects the controller, which has no highlight, so the arp highlight stays
    // visible.
    press (page.value (R::inputChannel).label);
    EXPECT_EQ (page.selectedSection(), R::Section::controller);
    EXPECT_TRUE (mc.PX25_Arp100.isVisible()) << "the controller has no place on the keyboard's picture";
    press (page.value (R::autoShutdown).label);
    EXPECT_EQ (page.selectedSection(), R::Section::controller) << "the auto-shutdown label selects nothing";
    page.deselectAllSections();
    EXPECT_EQ (page.selectedSection(), R::Section::none);
}

TEST_F (Px25PageTest, WheelAndDrag)
{
    MainComponent mc;
    // At this size the page scrolls inside pedalView25, so wheel events can either change a value
    // or scroll.
    mc.setSize (1050, 580);
    mc.modelSelector.setSelectedId (2, juce::sendNotificationSync);
    settle();
    auto& page = *mc.px25Page;
    Pointer pointer (mc);
    auto& view = mc.pedalView25;

    auto& k4 = page.value (R::knobChannel0 + 3);
    const auto overK4 = pointer.at (k4.label, juce::Point<int> (5, 5));
    const int y = view.getViewPositionY();
    // Over a value label, a notch up raises byte 10 to 2 and two sideways notches (delta 0) step
    // it down to 0, without moving the view.
    pointer.notch (overK4, 0.5f);
    EXPECT_EQ (page.settingsRecord[10], 2);
    pointer.notch (overK4, 0.0f); // sideways: down
    pointer.notch (overK4, 0.0f);
    EXPECT_EQ (page.settingsRecord[10], 0);
    EXPECT_EQ (view.getViewPositionY(), y) << "the wheel over a value label never scrolls";

    pointer.pause();
    view.setViewPosition (0, 0);
    auto& knobFrame = page.knobOffPicture.isVisible() ? page.knobOffPicture : page.knobOnPicture;
    const auto overKnobs = pointer.at (knobFrame, pointer.freePointOf (knobFrame));
    ASSERT_EQ (view.getViewPositionY(), 0);
    // Over a section frame instead, the notch scrolls the page by 60.
    pointer.notch (overKnobs, 0.0f);
    EXPECT_EQ (page.scrollY, 60);
    EXPECT_GT (view.getViewPositionY(), 0);

    // A drag on the keyboard channel label: more than 5 px per step, down lowers.
    auto& channel = page.value (R::keyboardChannel);
    channel.slider.setValue (8, juce::sendNotificationSync);
    const int y0 = channel.label.getHeight() / 2;
    auto in = [&] (float x, float yy) { return pointer.of (channel.label, { x, yy }); };
    // lastDragY starts at the press height y0, so the first move of 6 px lowers the channel from 8
    // to 7 and moves the origin to y0 + 6.
    page.lastDragY = y0;
    pointer.press (pointer.at (channel.label, juce::Point<int> (5, y0)));
    pointer.dragTo (in (5, (float) y0 + 6.0f));
    EXPECT_EQ (page.settingsRecord[1], 7);
    // y0 + 11 is only 5 px past the new origin, not more than 5, so no step.
    pointer.dragTo (in (5, (float) y0 + 11.0f));
    EXPECT_EQ (page.settingsRecord[1], 7) << "within the dead zone";
    // y0 − 6 is 12 px above the origin, yet one event gives one step: 7 back to 8.
    pointer.dragTo (in (5, (float) y0 - 6.0f));
    pointer.release (in (5, (float) y0 - 6.0f));
    EXPECT_EQ (page.settingsRecord[1], 8);
}

TEST_F (Px25PageTest, FontsChangeAtWidth1351)
{
    MainComponent mc;
    PX25_MainControl page (mc);
    // Font sizes switch between widths 1350 and 1351: some labels grow, the touch number stays 22.
    page.setSize (1350, 800);
    EXPECT_FLOAT_EQ (page.value (R::keyboardChannel).label.getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (page.value (R::swing).label.getFont().getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (page.value (R::touchNumber0).label.getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (page.velocityCurveLabel.getFont().getHeight(), 10.4f);
    page.setSize (1351, 800);
    EXPECT_FLOAT_EQ (page.value (R::keyboardChannel).label.getFont().getHeight(), 26.0f);
    EXPECT_FLOAT_EQ (page.value (R::swing).label.getFont().getHeight(), 26.0f);
    EXPECT_FLOAT_EQ (page.value (R::touchNumber0).label.getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (page.velocityCurveLabel.getFont().getHeight(), 14.4f);
    // A larger height at width 1350 keeps the smaller font, since only the width decides.
    page.setSize (1350, 900);
    EXPECT_FLOAT_EQ (page.value (R::keyboardChannel).label.getFont().getHeight(), 22.0f) << "the height plays no part";
}
