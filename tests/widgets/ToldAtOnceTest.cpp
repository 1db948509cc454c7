#include "widgets/ToldAtOnce.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testing_support::pumpMessages;

namespace
{
// Counts what a control's value tells, and whether it told before the set returned.
struct ValueEar : juce::Value::Listener
{
    void valueChanged (juce::Value&) override { ++heard; }
    int heard = 0;
};

struct LabelEar : juce::Label::Listener
{
    void labelTextChanged (juce::Label* l) override { texts.add (l->getText()); }
    juce::StringArray texts;
};

struct SliderEar : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider* s) override { values.push_back (s->getValue()); }
    std::vector<double> values;
};
} // namespace

// A label's text value tells its listeners inside setText, so nothing is left to the
// message loop; the label shows the text and tells its own listeners as before. A
// plain label, for contrast, tells its text value's listeners only from the loop.
TEST (ToldAtOnce, ALabelsTextIsToldBeforeTheSetReturns)
{
    struct Case { bool swapped; juce::NotificationType notification; int heardAtOnce; int labelTold; };
    const Case cases[] = {
        { true, juce::dontSendNotification, 1, 0 },
        { true, juce::sendNotification, 1, 1 },
        { false, juce::dontSendNotification, 0, 0 },
        { false, juce::sendNotification, 0, 1 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.swapped ? "swapped, " : "plain, ") + (c.notification == juce::sendNotification ? "notified" : "quiet"));
        juce::Label label ("caption", "before");
        if (c.swapped)
            jux::tellTextAtOnce (label);
        EXPECT_EQ (label.getText(), "before");

        ValueEar valueEar;
        LabelEar labelEar;
        label.getTextValue().addListener (&valueEar);
        label.addListener (&labelEar);

        label.setText ("after", c.notification);
        EXPECT_EQ (valueEar.heard, c.heardAtOnce);
        EXPECT_EQ (label.getText(), "after");
        EXPECT_EQ (labelEar.texts.size(), c.labelTold);

        pumpMessages (30);
        EXPECT_EQ (valueEar.heard, 1) << "told exactly once in all";
        EXPECT_EQ (labelEar.texts.size(), c.labelTold);

        label.setText ("after", juce::sendNotification);
        pumpMessages (10);
        EXPECT_EQ (valueEar.heard, 1) << "the same text again tells nothing";

        label.getTextValue().removeListener (&valueEar);
        label.removeListener (&labelEar);
    }
}

// The label still follows a text set through its text value, and what the user types.
TEST (ToldAtOnce, ALabelFollowsItsTextValueAndItsEditor)
{
    juce::Component window; // the editor takes the keyboard focus, so the label is on screen
    juce::Label label ("value", "12");
    window.setSize (120, 30);
    window.addAndMakeVisible (label);
    label.setBounds (window.getLocalBounds());
    window.addToDesktop (0);
    window.setVisible (true);
    label.setEditable (true, true, false);
    jux::tellTextAtOnce (label);
    LabelEar ear;
    label.addListener (&ear);

    label.getTextValue().setValue ("34");
    EXPECT_EQ (label.getText(), "34");
    EXPECT_EQ (ear.texts, juce::StringArray ({ "34" }));

    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("56", false);
    label.hideEditor (false);
    EXPECT_EQ (label.getText(), "56");
    EXPECT_EQ (label.getTextValue().toString(), "56");
    EXPECT_EQ (ear.texts, juce::StringArray ({ "34", "56" }));
    label.removeListener (&ear);
    window.removeFromDesktop();
}

// A slider's value object tells at once; the slider moves and tells its listeners
// as before, also when its value object is set from outside.
TEST (ToldAtOnce, ASliderMovesAndTellsAsBefore)
{
    juce::Slider slider;
    slider.setRange (0.0, 127.0, 1.0);
    slider.setValue (1.0, juce::dontSendNotification);
    jux::tellValueAtOnce (slider);
    EXPECT_EQ (slider.getValue(), 1.0);

    ValueEar valueEar;
    SliderEar sliderEar;
    slider.getValueObject().addListener (&valueEar);
    slider.addListener (&sliderEar);

    slider.setValue (5.0, juce::dontSendNotification);
    EXPECT_EQ (valueEar.heard, 1);
    EXPECT_TRUE (sliderEar.values.empty());

    slider.setValue (7.0, juce::sendNotificationSync);
    EXPECT_EQ (valueEar.heard, 2);
    EXPECT_EQ (sliderEar.values, std::vector<double> ({ 7.0 }));

    slider.getValueObject().setValue (9.0);
    EXPECT_EQ (slider.getValue(), 9.0);
    slider.getValueObject().setValue (200.0);
    EXPECT_EQ (slider.getValue(), 127.0) << "kept in range as before";

    pumpMessages (30);
    EXPECT_EQ (slider.getValue(), 127.0);
    slider.getValueObject().removeListener (&valueEar);
    slider.removeListener (&sliderEar);
}
