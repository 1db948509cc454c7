/*
 * Checks the helpers that turn a received record byte into what a slider, toggle button or text
 * button shows, and which of those updates reach the control's listeners. The two listener structs
 * record every callback so a test can count notifications. pumpMessages runs the message loop
 * before most checks, so updates a helper posts asynchronously are counted as well. The tests
 * cover unsigned byte reading, slider limiting and forced notification, the switch variants, and
 * the lookups from curve code to name and picture.
 */
#include "pages/PageRefreshRules.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace page_refresh;
using namespace testing_support;

namespace
{
// Keeps each value the slider reports, in order, so a test can tell none, one or several
// notifications apart.
struct SliderCalls final : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider* s) override { values.add (s->getValue()); }
    juce::Array<double> values;
};

struct ButtonCalls final : juce::Button::Listener
{
    // Keeps the toggle state seen at each click callback; an empty array means the helper changed
    // the button without notifying.
    void buttonClicked (juce::Button* b) override { states.add (b->getToggleState()); }
    juce::Array<bool> states;
};
} // namespace

TEST (PageRefreshRules, BytesAreReadUnsigned)
{
    EXPECT_EQ (recordValue (200), 200);
    EXPECT_EQ (recordValue (127), 127);
    EXPECT_EQ (recordValue (0xFF), 255);
    // The cases fit low + 128 × high: (5, 1) gives 5 + 128 = 133, and a low byte of 0xFF still
    // reads as 255.
    EXPECT_EQ (twoByteValue (5, 1), 133);
    EXPECT_EQ (twoByteValue (0, 1), 128);
    EXPECT_EQ (twoByteValue (20, 0), 20);
    EXPECT_EQ (twoByteValue (0xFF, 0), 255);
}

TEST (PageRefreshRules, Sliders)
{
    juce::Slider slider;
    slider.setRange (0, 127, 1);
    SliderCalls calls;
    slider.addListener (&calls);

    // Values outside the range arrive limited to it.
    EXPECT_EQ (setSlider (slider, 200), 127);
    // The listener array is checked only after pumping, so a notification posted to the message
    // loop is counted too.
    pumpMessages (20);
    EXPECT_EQ (calls.values, juce::Array<double> { 127.0 });
    EXPECT_EQ (setSlider (slider, -3), 0);
    EXPECT_EQ (slider.getValue(), 0.0);
    // Flushes the notification from the change to 0 so the clear on the next line drops it and it
    // does not leak into the 40 check.
    pumpMessages (20);

    calls.values.clear();
    EXPECT_EQ (setSlider (slider, 40), 40);
    pumpMessages (20);
    EXPECT_EQ (calls.values, juce::Array<double> { 40.0 });

    // A forced slider to its current value still makes the listener run once.
    calls.values.clear();
    // The slider already shows 40, so a plain setValue would not notify; the forced helper must
    // still produce exactly one callback.
    setForcedSlider (slider, 40);
    pumpMessages (20);
    EXPECT_EQ (calls.values, juce::Array<double> { 40.0 });

    // Both 0: nothing.
    slider.setValue (0, juce::dontSendNotification);
    calls.values.clear();
    // Unlike the 40 case above, a forced 0 onto a slider already at 0 is expected to produce no
    // callback at all.
    setForcedSlider (slider, 0);
    pumpMessages (20);
    EXPECT_TRUE (calls.values.isEmpty());
    slider.removeListener (&calls);
}

// The byte form limits the record byte where it arrives, also when the slider already
// shows the limited value and its listener never runs.
TEST (PageRefreshRules, ARecordByteOutsideTheRangeIsLimitedWhereItArrives)
{
    juce::Slider channel;
    // The channel slider runs from 1 to 16 and starts at 16 without notifying, so limited values
    // that equal 16 cause no listener call.
    channel.setRange (1, 16, 1);
    channel.setValue (16, juce::dontSendNotification);
    SliderCalls calls;
    channel.addListener (&calls);

    struct Case { uint8_t arrives; uint8_t stored; double shown; };
    const Case cases[] = { { 200, 16, 16 }, { 20, 16, 16 }, { 0, 1, 1 }, { 9, 9, 9 }, { 255, 16, 16 } };
    for (auto& c : cases)
    {
        uint8_t byte = c.arrives;
        // The byte is passed by reference and rewritten with the limited value. For example, 200
        // arrives while 16 is shown, so the slider does not change, yet the byte still becomes 16.
        setSliderFromByte (channel, byte);
        pumpMessages (10);
        EXPECT_EQ (byte, c.stored) << (int) c.arrives;
        EXPECT_EQ (channel.getValue(), c.shown) << (int) c.arrives;
    }
    channel.removeListener (&calls);

    juce::ToggleButton sw;
    // Every nonzero code is stored back as 1 by both the direct and the silent switch helper, and
    // the direct helper turns the switch on.
    for (uint8_t code : { 5, 1, 0xFF })
    {
        uint8_t byte = code;
        setDirectSwitch (sw, byte);
        EXPECT_EQ (byte, 1) << (int) code;
        EXPECT_TRUE (sw.getToggleState());
        byte = code;
        setSilentSwitch (sw, byte);
        EXPECT_EQ (byte, 1) << (int) code;
    }
}

TEST (PageRefreshRules, Switches)
{
    juce::ToggleButton button;
    button.setClickingTogglesState (true);
    ButtonCalls calls;
    button.addListener (&calls);

    // Posted click: already off and told off, the switch turns on silently and the posted click turns it off.
    setPostedClickSwitch (button, 1, 2, 1);
    // Checked before pumping: the button is already on and no callback has run; only the click
    // that the message loop delivers turns it off and notifies.
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (calls.states.isEmpty());
    pumpMessages (20);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (calls.states, juce::Array<bool> { false });

    // Posted click: on code switches on at once; already on: no call.
    calls.states.clear();
    setPostedClickSwitch (button, 2, 2, 1);
    setPostedClickSwitch (button, 2, 2, 1);
    setPostedClickSwitch (button, 7, 2, 1); // other codes leave it
    pumpMessages (20);
    EXPECT_EQ (calls.states, juce::Array<bool> { true });

    // Forced: exactly one call, whatever it showed before.
    calls.states.clear();
    setForcedSwitch (button, true);
    // Checked without pumping, so the forced callback runs synchronously.
    EXPECT_EQ (calls.states, juce::Array<bool> { true });

    // Direct: runs only on a change; every code but 0 is on.
    calls.states.clear();
    uint8_t five = 5, zero = 0, one = 1;
    // The button is on after the forced call, so code 5 changes nothing and gives no call; code 0
    // turns it off, and that is the single false recorded.
    setDirectSwitch (button, five);
    setDirectSwitch (button, zero);
    EXPECT_EQ (calls.states, (juce::Array<bool> { false }));

    // Silent: no call.
    calls.states.clear();
    // The button is off here, so the silent helper really changes it, and still no listener runs.
    setSilentSwitch (button, one);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (calls.states.isEmpty());
    button.removeListener (&calls);
}

TEST (PageRefreshRules, CurveNames)
{
    // A nullptr name means the column has no entry for that code; this includes codes past the end
    // and the negative code -1.
    struct Case { CurveTextColumn column; int code; const char* name; };
    const Case cases[] = {
        { CurveTextColumn::plexa, 0, "Linear" }, { CurveTextColumn::plexa, 4, "Custom" }, { CurveTextColumn::plexa, 5, nullptr },
        { CurveTextColumn::ks, 1, "Linear" }, { CurveTextColumn::ks, 3, "Soft" }, { CurveTextColumn::ks, 6, nullptr },
        { CurveTextColumn::ks8h, 2, "Orcjestra" }, { CurveTextColumn::ks8h, 3, "Synthesizer" }, { CurveTextColumn::ks8h, 4, "Fixed Max" },
        { CurveTextColumn::mote, 1, "Custom" }, { CurveTextColumn::mote, 2, nullptr }, { CurveTextColumn::mote, -1, nullptr },
    };
    for (auto& c : cases)
    {
        auto* name = curveName (c.column, c.code);
        if (c.name == nullptr)
            EXPECT_EQ (name, nullptr) << c.code;
        else
            EXPECT_STREQ (name, c.name) << c.code;
    }

    juce::TextButton button ("Before");
    // Code 6 has no name in the ks column, so the button keeps its old text instead of being
    // blanked.
    setCurveButtonText (button, CurveTextColumn::ks, 6);
    EXPECT_EQ (button.getButtonText(), "Before");
    setCurveButtonText (button, CurveTextColumn::ks, 5);
    EXPECT_EQ (button.getButtonText(), "Custom");

    // The picture lookups return an optional; it is empty for codes that have no picture in that
    // family.
    EXPECT_EQ (orvexCurvePicture (0), CurvePicture::normal);
    EXPECT_EQ (orvexCurvePicture (1), CurvePicture::fixed);
    EXPECT_FALSE (orvexCurvePicture (7).has_value());
    EXPECT_FALSE (haldorCurvePicture (0).has_value());
    EXPECT_EQ (haldorCurvePicture (4), CurvePicture::fixed);
    EXPECT_EQ (haldorCurvePicture (5), CurvePicture::custom);
}
