#include "support/TestHelpers.h"
#include "widgets/InSight.h"

#include <gtest/gtest.h>

// What draws ahead sizes its pictures by the pixels a unit of the component takes on the
// screen: the physical pixel scale its paint in its window finds, at every desktop scale.
TEST (InSight, PixelsPerUnitAreThoseThePaintInTheWindowFinds)
{
    struct Case { const char* desktop; float globalScale; double gnomeWindowScale; float pixels; };
    const Case cases[] = {
        { "no scale", 1.0f, 1.0, 1.0f },
        { "Xft.dpi 144: global scale 1.5", 1.5f, 1.0, 1.5f },
        { "Xft.dpi 192: global scale 2", 2.0f, 1.0, 2.0f },
        { "GNOME's window scale 2", 1.0f, 2.0, 2.0f },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.desktop);
        const testing_support::ScaledDesktop desktop (c.globalScale, c.gnomeWindowScale);
        testing_support::PaintedWindow window;
        juce::Component inside;
        window.addAndMakeVisible (inside);
        window.setBounds (0, 0, 400, 300);
        inside.setBounds (20, 30, 100, 50);
        EXPECT_FLOAT_EQ (InSight::pixelsPerUnit (inside), 1.0f) << "in no window";

        window.addToDesktop (0);
        window.setVisible (true);
        ASSERT_TRUE (window.paintNow()) << "the window was not painted";
        EXPECT_FLOAT_EQ (window.paintedAt, c.pixels);
        EXPECT_FLOAT_EQ (InSight::pixelsPerUnit (window), window.paintedAt);
        EXPECT_FLOAT_EQ (InSight::pixelsPerUnit (inside), window.paintedAt);
        window.removeFromDesktop();
    }
}
