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
