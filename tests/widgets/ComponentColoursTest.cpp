#include "widgets/ComponentColours.h"

#include <gtest/gtest.h>

namespace
{
struct CountingLabel : juce::Label
{
    void colourChanged() override
    {
        ++told;
        juce::Label::colourChanged();
    }
    int told = 0;
};
} // namespace

// The colours land where Component::setColour puts them: a component coloured either
// way holds the same properties, finds the same colours, and JUCE's own setter sees
// a colour set here as already set.
TEST (ComponentColours, StoredUnderTheNamesJuceUses)
{
    const std::pair<int, juce::Colour> colours[] = {
        { juce::Label::textColourId, juce::Colour (0xff123456) },
        { juce::Label::backgroundColourId, juce::Colours::transparentBlack },
        { juce::TextEditor::outlineColourId, juce::Colour (0x80ffffff) },
        { 0x1B06001, juce::Colour (0xff292929) }, // one of our own ids
        { 0x1, juce::Colours::red },
        { -2, juce::Colours::blue },
    };

    for (auto& [id, colour] : colours)
    {
        juce::Label byJuce, byUs;
        byJuce.setColour (id, colour);
        jux::setColour (byUs, id, colour);

        EXPECT_EQ (byUs.getProperties(), byJuce.getProperties()) << std::hex << id;
        EXPECT_TRUE (byUs.isColourSpecified (id)) << std::hex << id;
        EXPECT_EQ (byUs.findColour (id), colour) << std::hex << id;

        CountingLabel counted;
        jux::setColour (counted, id, colour);
        counted.setColour (id, colour);
        EXPECT_EQ (counted.told, 1) << "JUCE's setter found the colour already set, id " << std::hex << id;
    }
}

TEST (ComponentColours, TellsTheComponentOnceAndOnlyOfAChange)
{
    CountingLabel label;
    jux::setColours (label, { { juce::Label::outlineColourId, juce::Colours::black },
                              { juce::Label::backgroundColourId, juce::Colours::black },
                              { juce::Label::textColourId, juce::Colours::white } });
    EXPECT_EQ (label.told, 1);

    jux::setColours (label, { { juce::Label::backgroundColourId, juce::Colours::black },
                              { juce::Label::textColourId, juce::Colours::white } });
    EXPECT_EQ (label.told, 1) << "nothing changed";

    jux::setColours (label, { { juce::Label::backgroundColourId, juce::Colours::black },
                              { juce::Label::textColourId, juce::Colours::grey } });
    EXPECT_EQ (label.told, 2);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::grey);
}

// A combo box answers colourChanged by building its text label anew with its colours.
TEST (ComponentColours, AComboBoxTakesItsNewColoursIntoItsTextLabel)
{
    juce::ComboBox box;
    jux::setColours (box, { { juce::ComboBox::textColourId, juce::Colour (0xffabcdef) },
                            { juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack } });

    juce::Label* text = nullptr;
    for (auto* child : box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            text = l;
    ASSERT_NE (text, nullptr);
    EXPECT_EQ (text->findColour (juce::Label::textColourId), juce::Colour (0xffabcdef));
}

//==============================================================================
#include "widgets/PageComboBox.h"

namespace
{
juce::Label* textLabelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            return l;
    return nullptr;
}

// Marks the combo box's present text label; a label built later carries no mark
// (a new one may take the old one's address, so the address tells nothing).
void markTextLabel (juce::ComboBox& box)
{
    if (auto* l = textLabelOf (box))
        l->getProperties().set ("seen", true);
}

bool textLabelIsMarked (juce::ComboBox& box)
{
    auto* l = textLabelOf (box);
    return l != nullptr && l->getProperties().contains ("seen");
}

// Our box's text label shows "One" in every colour JUCE's box gives its label.
void expectLabelColouredAsJuce (juce::ComboBox& ours, juce::ComboBox& byJuce)
{
    auto* juceText = textLabelOf (byJuce);
    auto* ourText = textLabelOf (ours);
    ASSERT_NE (juceText, nullptr);
    ASSERT_NE (ourText, nullptr);
    EXPECT_EQ (ourText->getText(), "One");
    for (int id : { (int) juce::Label::backgroundColourId, (int) juce::Label::textColourId, (int) juce::TextEditor::textColourId,
                    (int) juce::TextEditor::backgroundColourId, (int) juce::TextEditor::highlightColourId,
                    (int) juce::TextEditor::outlineColourId })
        EXPECT_EQ (ourText->findColour (id), juceText->findColour (id)) << std::hex << id;
}
} // namespace

// A look that builds a combo box's text label of its own.
struct OwnLabelLook : juce::LookAndFeel_V4
{
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override { return new juce::Label ({}, "own"); }
};

// Moving a page combo box under new parents keeps its text label while the look it
// draws with stays the same, and builds it again when a new parent brings another that
// builds labels of its own.
TEST (PageComboBox, BuildsItsTextLabelAgainOnlyForAnotherLook)
{
    OwnLabelLook outerLook, innerLook;
    juce::Component window, outer, inner;
    outer.setLookAndFeel (&outerLook);

    jux::PageComboBox box;
    box.addItem ("One", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    inner.addAndMakeVisible (box);
    markTextLabel (box);

    outer.addAndMakeVisible (inner);
    EXPECT_FALSE (textLabelIsMarked (box)) << "drawn with outerLook now: a new label";
    ASSERT_NE (textLabelOf (box), nullptr);
    EXPECT_EQ (textLabelOf (box)->getText(), "One");

    markTextLabel (box);
    window.addAndMakeVisible (outer); // as a page goes into its place: still outerLook
    EXPECT_TRUE (textLabelIsMarked (box)) << "the same look keeps the label";

    inner.setLookAndFeel (&innerLook);
    EXPECT_FALSE (textLabelIsMarked (box)) << "innerLook: a new label";
    ASSERT_NE (textLabelOf (box), nullptr);
    EXPECT_EQ (textLabelOf (box)->getText(), "One");

    inner.setLookAndFeel (nullptr);
    outer.setLookAndFeel (nullptr);
}

// A look that builds the plain label JUCE's looks build (as every look of the program
// does) keeps the label a page combo box has: coloured and sized as JUCE gives a new one.
TEST (PageComboBox, KeepsItsTextLabelBetweenLooksThatBuildThePlainOne)
{
    struct PlainLook : juce::LookAndFeel_V4, jux::BuildsPlainComboLabel
    {
        juce::Font getComboBoxFont (juce::ComboBox&) override { return juce::Font (21.0f); }
    };
    PlainLook pageLook, comboLook;
    comboLook.setColour (juce::ComboBox::textColourId, juce::Colour (0xff123456));
    comboLook.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff654321));
    juce::Component page;
    page.setLookAndFeel (&pageLook);

    juce::ComboBox byJuce;
    jux::PageComboBox ours;
    for (juce::ComboBox* box : { &byJuce, static_cast<juce::ComboBox*> (&ours) })
    {
        box->addItem ("One", 1);
        box->setSelectedId (1, juce::dontSendNotification);
        box->setBounds (0, 0, 120, 30);
    }
    markTextLabel (ours);  // built by JUCE's default look
    page.addAndMakeVisible (ours);
    EXPECT_TRUE (textLabelIsMarked (ours)) << "the page's look builds the same label";
    for (juce::ComboBox* box : { &byJuce, static_cast<juce::ComboBox*> (&ours) })
        box->setLookAndFeel (&comboLook);
    EXPECT_TRUE (textLabelIsMarked (ours)) << "and so does the combo box's own";

    expectLabelColouredAsJuce (ours, byJuce);
    auto* ourText = textLabelOf (ours);
    ASSERT_NE (ourText, nullptr);
    EXPECT_EQ (ourText->findColour (juce::Label::textColourId), juce::Colour (0xff123456));
    EXPECT_FLOAT_EQ (ourText->getFont().getHeight(), 21.0f);
    ASSERT_NE (textLabelOf (byJuce), nullptr);
    EXPECT_EQ (ourText->getBounds(), textLabelOf (byJuce)->getBounds());

    for (juce::ComboBox* box : { &byJuce, static_cast<juce::ComboBox*> (&ours) })
        box->setLookAndFeel (nullptr);
    page.setLookAndFeel (nullptr);
}

// A colour change colours the text label a page combo box has, as JUCE colours the
// new label it builds: the same colours, without a new label.
TEST (PageComboBox, ColoursItsTextLabelAsJuceDoesWithoutANewOne)
{
    juce::LookAndFeel_V4 look;
    look.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff102030));
    juce::Component page;
    page.setLookAndFeel (&look);

    juce::ComboBox byJuce;
    jux::PageComboBox ours;
    for (juce::ComboBox* box : { &byJuce, static_cast<juce::ComboBox*> (&ours) })
    {
        page.addAndMakeVisible (box);
        box->addItem ("One", 1);
        box->setSelectedId (1, juce::dontSendNotification);
    }
    markTextLabel (ours);

    for (juce::ComboBox* box : { &byJuce, static_cast<juce::ComboBox*> (&ours) })
    {
        jux::setColours (*box, { { juce::ComboBox::textColourId, juce::Colour (0xffabcdef) },
                                 { juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack } });
        box->setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff405060));
    }
    EXPECT_TRUE (textLabelIsMarked (ours)) << "no new label for a colour";

    expectLabelColouredAsJuce (ours, byJuce);
    auto* ourText = textLabelOf (ours);
    ASSERT_NE (ourText, nullptr);
    EXPECT_EQ (ourText->findColour (juce::Label::textColourId), juce::Colour (0xffabcdef));
    EXPECT_EQ (ourText->findColour (juce::TextEditor::highlightColourId), juce::Colour (0xff405060));

    page.setLookAndFeel (nullptr);
}
