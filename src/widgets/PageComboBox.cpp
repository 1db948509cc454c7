#include "PageComboBox.h"

#include "ComponentColours.h"

#include <typeinfo>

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

namespace
{
// JUCE's default look (LookAndFeel_V4 itself) and the looks that say so build the plain label.
bool buildsPlainLabel (const juce::LookAndFeel* look)
{
    return look != nullptr
           && (typeid (*look) == typeid (juce::LookAndFeel_V4) || dynamic_cast<const BuildsPlainComboLabel*> (look) != nullptr);
}
} // namespace

// JUCE's combo box also calls this for every colour change of its own.
void PageComboBox::lookAndFeelChanged()
{
    auto* label = textLabel();
    auto& look = getLookAndFeel();
    const bool sameLabel = labelBuiltWith.get() == &look || (buildsPlainLabel (labelBuiltWith.get()) && buildsPlainLabel (&look));
    labelBuiltWith = &look;
    if (label == nullptr || ! sameLabel)
    {
        juce::ComboBox::lookAndFeelChanged();
        return;
    }
    // The label the new look would build: JUCE's colours, and the look's font (resized).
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
