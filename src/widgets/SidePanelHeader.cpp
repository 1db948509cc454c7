/*
 * Builds a header that draws the side panel's background and title and a cross button that hides
 * the panel. It takes its font, justification and colours from the panel's look-and-feel rather
 * than its own, so lookAndFeelChanged and paint both read them from the panel.
 */
#include "SidePanelHeader.h"

juce::Path SidePanelHeader::crossShape()
{
    // Twelve corners of a single outline on a square about 142 units wide; setShape scales it to
    // the button.
    static const float points[][2] = { { 127.6f, 0.0f },  { 141.8f, 14.2f }, { 85.0f, 70.9f },  { 141.7f, 127.6f },
                                       { 127.5f, 141.8f }, { 70.9f, 85.0f },  { 14.2f, 141.7f }, { 0.0f, 127.6f },
                                       { 56.7f, 70.9f },  { 0.0f, 14.2f },   { 14.2f, 0.0f },   { 70.9f, 56.7f } };
    juce::Path path;
    path.startNewSubPath (points[0][0], points[0][1]);
    for (size_t i = 1; i < std::size (points); ++i)
        path.lineTo (points[i][0], points[i][1]);
    path.closeSubPath();
    path.setUsingNonZeroWinding (true);
    return path;
}

SidePanelHeader::SidePanelHeader (juce::SidePanel& panelToHead)
    : panel (panelToHead)
{
    setOpaque (true);

    // The shape is fitted to the button now, keeps its proportions and gets a drop shadow.
    closeButton.setShape (crossShape(), true, true, true);
    titleLabel.setText (panel.getTitleText(), juce::dontSendNotification);
    addAndMakeVisible (titleLabel);

    closeButton.onClick = [this] { panel.showOrHide (false); };
    addAndMakeVisible (closeButton);

    // Applies the panel's font, justification and colours once at construction.
    lookAndFeelChanged();
}

void SidePanelHeader::lookAndFeelChanged()
{
    auto& lf = panel.getLookAndFeel();
    // If the look lacks the SidePanel methods, the label keeps its own font and justification, but
    // its colour is still set.
    if (auto* methods = dynamic_cast<juce::SidePanel::LookAndFeelMethods*> (&lf))
    {
        titleLabel.setFont (methods->getSidePanelTitleFont (panel));
        titleLabel.setJustificationType (methods->getSidePanelTitleJustification (panel));
    }
    titleLabel.setColour (juce::Label::textColourId, panel.findColour (juce::SidePanel::titleTextColour));
    updateCloseButtonColours();
}

void SidePanelHeader::updateCloseButtonColours()
{
    // The normal and hover colours are the same, so only a press changes how the cross looks.
    const auto normal = panel.isEnabled() ? juce::Colour (0xFFFFFFFF) : juce::Colour (0xFF303030);
    closeButton.setColours (normal, normal, panel.findColour (juce::SidePanel::dismissButtonDownColour));
}

void SidePanelHeader::paint (juce::Graphics& g)
{
    g.fillAll (panel.findColour (juce::SidePanel::backgroundColour));
    // Refreshing the cross's colours here lets it follow the panel's enabled state at each header
    // repaint.
    updateCloseButtonColours();
}

void SidePanelHeader::resized()
{
    auto r = getLocalBounds();
    r.removeFromLeft (10);
    r.removeFromRight (panel.getTitleBarHeight());

    // The cross keeps its place whatever the header's size.
    closeButton.setBounds (240, 30, 22, 22);

    r.removeFromLeft (10);
    r.removeFromRight (10);
    // The label gets what is left. For example, with a header 300 wide and a title bar height of
    // 40, the label spans x 20 to 250, which is 230 wide.
    titleLabel.setBounds (r);
}
