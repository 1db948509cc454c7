#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace jux
{
// A look-and-feel that builds a combo box's text label as JUCE's own looks do (a plain
// juce::Label, coloured and given its font by the combo box): a page combo box keeps the
// label it has when its look changes from one such look (or JUCE's default look) to
// another. Every look of the program that combo boxes draw with derives from this.
struct BuildsPlainComboLabel
{
    virtual ~BuildsPlainComboLabel() = default;
};

// A combo box that builds its text label again only when the look-and-feel it draws
// with has changed to one that may build another kind of label (see BuildsPlainComboLabel).
// JUCE's combo box builds a new label whenever its parents change,
// in case the look-and-feel it takes from them has, and whenever a colour of its own
// changes; a page's combo box goes through several such changes while the page is
// built and put in its place. Here a colour change only colours the label it has, as
// JUCE colours a new one.
class PageComboBox : public juce::ComboBox
{
public:
    explicit PageComboBox (const juce::String& componentName = {});

    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

private:
    juce::Label* textLabel() const;
    void colourTextLabel (juce::Label&);

    juce::WeakReference<juce::LookAndFeel> labelBuiltWith;
};
} // namespace jux
