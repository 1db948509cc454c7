#include "PageComboBox.h"

#include "ComponentColours.h"

namespace jux
{
// JUCE's constructor has built the text label with the look it draws with now.
PageComboBox::PageComboBox (const juce::String& componentName)
    : juce::ComboBox (componentName), labelBuiltWith (&getLookAndFeel())
{
}

void PageComboBox::parentHierarchyChanged()
{
    if (labelBuiltWith.get() != &getLookAndFeel())
        lookAndFeelChanged();
}

// JUCE's combo box also calls this for every colour change of its own.
void PageComboBox::lookAndFeelChanged()
{
    auto* label = textLabel();
    if (label == nullptr || labelBuiltWith.get() != &getLookAndFeel())
    {
        labelBuiltWith = &getLookAndFeel();
        juce::ComboBox::lookAndFeelChanged();
        return;
    }
    repaint();
    colourTextLabel (*label);
    resized();
}

juce::Label* PageComboBox::textLabel() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

// The colours juce::ComboBox::lookAndFeelChanged gives a new label.
void PageComboBox::colourTextLabel (juce::Label& label)
{
    const auto text = jux::findColour (*this, juce::ComboBox::textColourId);
    jux::setColours (label, { { juce::Label::backgroundColourId, juce::Colours::transparentBlack },
                              { juce::Label::textColourId, text },
                              { juce::TextEditor::textColourId, text },
                              { juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack },
                              { juce::TextEditor::highlightColourId, findColour (juce::TextEditor::highlightColourId) },
                              { juce::TextEditor::outlineColourId, juce::Colours::transparentBlack } });
}
} // namespace jux
