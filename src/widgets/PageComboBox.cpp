#include "PageComboBox.h"

namespace jux
{
void PageComboBox::parentHierarchyChanged()
{
    if (labelBuiltWith.get() != &getLookAndFeel())
        juce::ComboBox::parentHierarchyChanged();
}

void PageComboBox::lookAndFeelChanged()
{
    labelBuiltWith = &getLookAndFeel();
    juce::ComboBox::lookAndFeelChanged();
}
} // namespace jux
