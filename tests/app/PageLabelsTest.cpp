// The page look draws labels as JUCE's own look does, pixel for pixel.
#include "pages/PageFontLookAndFeel.h"
#include "widgets/ComponentColours.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The page look with JUCE's own label drawing.
struct JuceLabels : PageFontLookAndFeel
{
    // Calls JUCE's own label drawing, so this look differs from the page look only in how labels
    // are drawn and serves as the reference.
    void drawLabel (juce::Graphics& g, juce::Label& l) override { juce::LookAndFeel_V2::drawLabel (g, l); }
};

// Paints the label with the given look into a transparent image of the label's size, then clears
// the look so the next call can use another one.
juce::Image drawn (juce::Label& label, juce::LookAndFeel& look)
{
    label.setLookAndFeel (&look);
    juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    {
        // The context is closed at the end of this block, so all drawing is in the image before it
        // is returned.
        juce::Graphics g (image);
        // A label drawing that fails to set its own colour would draw in green and differ from the
        // reference.
        g.setColour (juce::Colours::green); // what the context holds before the label
        label.paintEntireComponent (g, false);
    }
    label.setLookAndFeel (nullptr);
    return image;
}

// Compares at each of a's coordinates, so a's size sets the area checked; 0 means the images match
// there.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (PageLabels, DrawnAsJuceDrawsThem)
{
    struct Case
    {
        const char* name;
        juce::uint32 background, outline, text;
        bool enabled, editing;
        // Defaults let most cases give only the first six fields.
        const char* words = "Velocity 127";
        bool noBorder = false;   // the text may reach the label's edge
    };
    // Colours are ARGB, so 0x00000000 is fully transparent and 0x80ff0000 is red at about half
    // opacity.
    const Case cases[] = {
        { "caption, nothing around it", 0x00000000, 0x00000000, 0xff8d8d8d, true, false },
        { "black box", 0xff000000, 0xff000000, 0xffde7200, true, false },
        { "black box, text reaching its outline", 0xff000000, 0xff000000, 0xffde7200, true, false,
          "Velocity 127 Velocity 127 Velocity 127", true },
        { "outline only", 0x00000000, 0xff00eaff, 0xffffffff, true, false },
        { "half-transparent outline", 0x00000000, 0x80ff0000, 0xffffffff, true, false },
        { "disabled", 0xff292929, 0xffffffff, 0xffffffff, false, false },
        { "disabled, transparent outline", 0x00000000, 0x00000000, 0xffffffff, false, false },
        { "being edited", 0xff333333, 0xffffffff, 0xffffffff, true, true },
        { "being edited, disabled", 0x00000000, 0x00000000, 0xffffffff, false, true },
    };

    PageFontLookAndFeel page;
    JuceLabels reference;
    for (auto& c : cases)
    {
        juce::Label label ({}, c.words);
        // 120 x 30 matches the blank image the drawing is compared against below.
        label.setBounds (0, 0, 120, 30);
        if (c.noBorder)
            label.setBorderSize (juce::BorderSize<int> (0));
        label.setFont (juce::Font (15.0f));
        label.setJustificationType (juce::Justification::centred);
        jux::setColours (label, { { juce::Label::backgroundColourId, juce::Colour (c.background) },
                                  { juce::Label::outlineColourId, juce::Colour (c.outline) },
                                  { juce::Label::textColourId, juce::Colour (c.text) } });
        label.setEnabled (c.enabled);
        if (c.editing)
        {
            label.setEditable (true);
            // While a label is being edited, JUCE's drawing leaves the text to the editor, so
            // these cases check that path.
            label.showEditor();
            ASSERT_TRUE (label.isBeingEdited()) << c.name;
        }
        // Both images come from the same label in the same state, so any difference comes from the
        // look alone.
        const auto ours = drawn (label, page), juces = drawn (label, reference);
        EXPECT_EQ (differingPixels (ours, juces), 0) << c.name;
        // Keeps the test from passing when both looks draw nothing.
        EXPECT_GT (differingPixels (ours, juce::Image (juce::Image::ARGB, 120, 30, true)), 0) << c.name << ": something is drawn";
        if (c.editing)
            label.hideEditor (true);
    }
}

// A label's text is laid out once and kept; a new text, font, size, border or
// justification lays it out again, so the label still draws as JUCE draws it.
TEST (PageLabels, AKeptLayoutFollowsTheTextFontAndArea)
{
    struct Change
    {
        const char* what;
        std::function<void (juce::Label&)> apply;
    };
    const Change changes[] = {
        { "a new text", [] (juce::Label& l) { l.setText ("Channel 16", juce::dontSendNotification); } },
        { "a new font", [] (juce::Label& l) { l.setFont (juce::Font (19.0f)); } },
        { "a new size", [] (juce::Label& l) { l.setSize (96, 40); } },
        { "a new border", [] (juce::Label& l) { l.setBorderSize ({ 2, 12, 2, 2 }); } },
        { "a new justification", [] (juce::Label& l) { l.setJustificationType (juce::Justification::centredLeft); } },
        { "the first text again", [] (juce::Label& l) { l.setText ("Velocity 127", juce::dontSendNotification); } },
    };

    PageFontLookAndFeel page;
    JuceLabels reference;
    juce::Label label ({}, "Velocity 127");
    label.setBounds (0, 0, 120, 30);
    label.setFont (juce::Font (15.0f));
    label.setJustificationType (juce::Justification::centred);
    jux::setColours (label, { { juce::Label::textColourId, juce::Colours::white } });

    auto before = drawn (label, page);
    // The second paint reuses the layout kept from the first and must give the same pixels.
    EXPECT_EQ (differingPixels (before, drawn (label, page)), 0) << "drawn again from the kept layout";
    for (auto& c : changes)
    {
        // Changes build on each other, so the last one, the first text again, is laid out with the
        // new font, size, border and justification.
        c.apply (label);
        const auto ours = drawn (label, page), juces = drawn (label, reference);
        EXPECT_EQ (differingPixels (ours, juces), 0) << c.what;
        // A new size changes the bounds, and the check stops there, so pixels are only compared
        // between images of equal size.
        EXPECT_TRUE (ours.getBounds() != before.getBounds() || differingPixels (ours, before) > 0) << c.what << " shows";
        // Each change is checked against the drawing just before it.
        before = ours;
    }
}
