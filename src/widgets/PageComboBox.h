#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace jux
{
// A combo box that builds its text label again only when the look-and-feel it draws
// with has changed. JUCE's combo box builds a new label whenever its parents change,
// in case the look-and-feel it takes from them has; a page's combo box goes through
// several such changes while the page is built and put in its place.
class PageComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;

    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

private:
    juce::WeakReference<juce::LookAndFeel> labelBuiltWith;
};
} // namespace jux
