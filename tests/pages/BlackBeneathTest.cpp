// A translucent black veil over a page blends only where something under it may not be
// black, and the window shows exactly what a veil blended over all of it shows.
#include "pages/BlackBeneath.h"
#include "pages/PageFontLookAndFeel.h"
#include "resources/Pictures.h"
#include "widgets/LookAndFeels.h"
#include <gtest/gtest.h>

namespace
{
struct BlackWindow : public juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

struct Square : public juce::Component
{
    juce::Colour colour;
    explicit Square (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
};

// A window that fills black, a page on it that paints nothing, and on the page, in
// order: a mouse catcher over all of it, a section frame (an outline with nothing
// inside), two squares that overlap, a text, then the veil over most of the page.
struct VeiledPage : public ::testing::Test
{
    BlackWindow window;
    juce::Component page;
    PageFontLookAndFeel look;
    juce::Label catcher, text, veil;
    PictureComponent frame { "orvx_button_off" };
    Square red { juce::Colours::red }, grey { juce::Colour (0xff808080) };

    void SetUp() override
    {
        Pictures::clearCache();
        window.setBounds (0, 0, 400, 300);
        window.addAndMakeVisible (page);
        page.setBounds (20, 10, 360, 280);
        page.setLookAndFeel (&look);
        for (auto* c : std::initializer_list<juce::Component*> { &catcher, &frame, &red, &grey, &text, &veil })
            page.addAndMakeVisible (c);
        catcher.setBounds (page.getLocalBounds());
        frame.setBounds (10, 20, 258, 72);   // the picture's proportions
        red.setBounds (30, 120, 50, 40);
        grey.setBounds (60, 140, 50, 40);
        text.setText ("Gate", juce::dontSendNotification);
        text.setColour (juce::Label::textColourId, juce::Colours::white);
        text.setBounds (150, 200, 60, 20);
        veil.setColour (juce::Label::backgroundColourId, juce::Colour (0xb2000000));
        veil.setBounds (5, 15, 300, 250);
        BlackBeneath::markFillsBlack (window);
        BlackBeneath::markPaintsNothing (page);
    }

    void TearDown() override
    {
        page.setLookAndFeel (nullptr);
        Pictures::clearCache();
    }

    juce::Image snapshot() { return window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f); }
};

juce::int64 pixelsOf (const juce::RectangleList<int>& list)
{
    juce::int64 n = 0;
    for (auto r : list)
        n += (juce::int64) r.getWidth() * r.getHeight();
    return n;
}
} // namespace

TEST_F (VeiledPage, TheVeilBlendsOnlyOverWhatIsNotBlackUnderIt)
{
    snapshot();   // the frame's drawing is made and lands pixel for pixel

    const auto under = BlackBeneath::notBlackUnder (veil, veil.getLocalBounds());
    // In the veil's coordinates (the page's less (5, 15)): the squares, overlapping, the
    // text, and the frame only where its drawing has pixels.
    EXPECT_TRUE (under.containsRectangle ({ 25, 105, 50, 40 }));
    EXPECT_TRUE (under.containsRectangle ({ 55, 125, 50, 40 }));
    EXPECT_TRUE (under.containsRectangle ({ 145, 185, 60, 20 }));
    EXPECT_TRUE (under.containsPoint ({ 5, 30 }));            // the frame's left edge
    EXPECT_FALSE (under.containsPoint ({ 134, 50 }));         // the frame's empty middle
    EXPECT_FALSE (under.containsPoint ({ 250, 150 }));        // the page's black
    EXPECT_FALSE (under.containsPoint ({ 120, 110 }));
    // No pixel twice: the two squares overlap by 20 x 20.
    juce::RectangleList<int> merged;
    for (auto r : under)
        merged.add (r);
    EXPECT_EQ (pixelsOf (under), pixelsOf (merged));
    EXPECT_LT (pixelsOf (under), 300 * 250 / 3);
    // Only the part asked for.
    EXPECT_TRUE (BlackBeneath::notBlackUnder (veil, { 265, 100, 35, 80 }).isEmpty());
}

TEST_F (VeiledPage, TheWindowLooksAsUnderAVeilOverAllOfIt)
{
    const auto veiledWhereNeeded = snapshot();
    page.getProperties().clear();   // unknown: the veil blends over all of itself
    EXPECT_EQ (BlackBeneath::notBlackUnder (veil, veil.getLocalBounds()).getBounds(), veil.getLocalBounds());
    const auto veiledAll = snapshot();

    int differing = 0, darkened = 0;
    for (int y = 0; y < veiledAll.getHeight(); ++y)
        for (int x = 0; x < veiledAll.getWidth(); ++x)
        {
            const auto a = veiledWhereNeeded.getPixelAt (x, y), b = veiledAll.getPixelAt (x, y);
            differing += a.getARGB() != b.getARGB() ? 1 : 0;
            darkened += b.getARGB() != 0xff000000 ? 1 : 0;
        }
    EXPECT_EQ (differing, 0);
    EXPECT_GT (darkened, 4000);   // the scene shows something under the veil
}

// Where the veil cannot know what lies under it, it blends over all of itself.
TEST_F (VeiledPage, AnythingUnknownUnderTheVeilMakesItBlendEverywhere)
{
    struct Case
    {
        const char* name;
        std::function<void (VeiledPage&)> change;
    };
    const Case cases[] = {
        { "page not marked", [] (VeiledPage& t) { t.page.getProperties().clear(); } },
        { "no window that fills black", [] (VeiledPage& t) { t.window.getProperties().clear(); } },
        { "a sibling turned", [] (VeiledPage& t) { t.red.setTransform (juce::AffineTransform::rotation (0.1f)); } },
        { "a sibling painting outside itself", [] (VeiledPage& t) { t.grey.setPaintingIsUnclipped (true); } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TearDown();
        page.getProperties().clear();
        window.getProperties().clear();
        red.setTransform ({});
        grey.setPaintingIsUnclipped (false);
        SetUp();
        snapshot();
        c.change (*this);
        EXPECT_EQ (BlackBeneath::notBlackUnder (veil, veil.getLocalBounds()).getBounds(), veil.getLocalBounds());
    }
}

// A knob that lies only on black is copied from its picture flattened onto black; one
// that lies on something else is blended. Either way the window shows what blending
// shows.
TEST_F (VeiledPage, AKnobOnBlackLandsAsBlended)
{
    ORVXSliderLookAndFeel skin;
    juce::Slider onBlack, onRed;
    for (auto* knob : { &onBlack, &onRed })
    {
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob->setRange (0, 127, 1);
        knob->setValue (40);
        knob->setLookAndFeel (&skin);
        page.addChildComponent (knob);
    }
    onBlack.setBounds (262, 150, 94, 94);
    onRed.setBounds (20, 100, 94, 94);   // over the red square
    veil.setVisible (false);

    onBlack.setVisible (true);
    onRed.setVisible (true);
    setBlackUnderTest (nullptr);   // nobody tells: every knob blended
    const auto blendedEverywhere = snapshot();
    const PageFontLookAndFeel tells;   // a page's look tells the knobs again
    EXPECT_TRUE (BlackBeneath::notBlackUnder (onBlack, onBlack.getLocalBounds()).isEmpty());
    EXPECT_FALSE (BlackBeneath::notBlackUnder (onRed, onRed.getLocalBounds()).isEmpty());
    const auto copiedOnBlack = snapshot();

    int differing = 0, knobPixels = 0;
    for (int y = 0; y < blendedEverywhere.getHeight(); ++y)
        for (int x = 0; x < blendedEverywhere.getWidth(); ++x)
        {
            differing += blendedEverywhere.getPixelAt (x, y) != copiedOnBlack.getPixelAt (x, y) ? 1 : 0;
            knobPixels += onBlack.getBounds().translated (20, 10).contains (x, y)
                                  && copiedOnBlack.getPixelAt (x, y).getARGB() != 0xff000000
                              ? 1
                              : 0;
        }
    EXPECT_EQ (differing, 0);
    EXPECT_GT (knobPixels, 1000);
    for (auto* knob : { &onBlack, &onRed })
        knob->setLookAndFeel (nullptr);
}
