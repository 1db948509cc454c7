/*
 * Pixel tests for the slider, menu, combo box, button, label, editor and title bar skins. Each
 * test either paints a JUCE component or calls a skin's draw method straight into an ARGB image,
 * then samples chosen pixels against expected colours; the near helper allows for anti-aliased
 * edges. The Knob helper paints a rotary slider at 100 x 100 and maps an angle on its radius-40
 * ring to a pixel, and most knob tests sample through it. The later tests cover the kept pictures
 * of knobs, label shapes and label texts: how many are kept and how many bytes they take, that
 * paintings done ahead are reused by the frame, and that a copied picture matches the same content
 * drawn straight within 2 per channel. Every test that sets a skin on a component clears it again
 * before the skin goes out of scope.
 */
#include "widgets/Fonts.h"
#include "support/TestHelpers.h"
#include "widgets/LookAndFeels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace testing_support;
using juce::Colour;

namespace
{
// Colours within a small distance count as equal (edges are anti-aliased).
::testing::AssertionResult near (Colour actual, juce::uint32 expected, int tolerance = 40)
{
    // Sums the absolute differences of all four channels, so the default 40 is a budget shared
    // between them: 0xFFFA6E00 against 0xFFFF7300 gives 5 + 5 + 0 + 0 = 10 and passes.
    const Colour e (expected);
    const int d = std::abs (actual.getRed() - e.getRed()) + std::abs (actual.getGreen() - e.getGreen())
                  + std::abs (actual.getBlue() - e.getBlue()) + std::abs (actual.getAlpha() - e.getAlpha());
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    // The failure message prints both colours with alpha, so a failed sample shows the colour that
    // was actually drawn.
    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is not "
                                         << e.toDisplayString (true);
}

class LookAndFeels : public ::testing::Test
{
protected:
    // Runs before every test, so each check on text pixels or font heights below is made with
    // Fonts::installAsDefault already applied.
    void SetUp() override { Fonts::installAsDefault(); }
};

// A rotary knob 100 x 100: ring radius 40 about (50, 50); the framework's default
// angles run from 1.2 pi to 2.8 pi.
struct Knob
{
    // Builds the slider without a text box and applies the skin last, after range, value and
    // enabled state. It takes the image only once, at the end; later changes to the slider leave
    // image as it was, and tests call snapshot again to see them.
    Knob (juce::LookAndFeel& lf, double value, bool enabled = true, int size = 100)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setEnabled (enabled);
        slider.setLookAndFeel (&lf);
        slider.setBounds (0, 0, size, size);
        image = snapshot (slider);
    }
    // Clears the slider's skin before the skin can go away. Tests declare the skin before the
    // Knob, so the Knob is destroyed first, and JUCE complains if a LookAndFeel is deleted while a
    // component still uses it.
    ~Knob() { slider.setLookAndFeel (nullptr); }

    // The pixel on the ring at an angle (0 at 12 o'clock, clockwise).
    Colour ringAt (double angle) const
    {
        // Maps the angle onto the circle of radius 40 about (50, 50) and floors it to a pixel. For
        // 1.6 pi, sin is about -0.951 and cos about 0.309, which gives x = floor(11.96) = 11 and y
        // = floor(37.64) = 37. The centre and radius are fixed, so the mapping only fits a knob of
        // size 100.
        return image.getPixelAt ((int) std::floor (50.0 + 40.0 * std::sin (angle)),
                                 (int) std::floor (50.0 - 40.0 * std::cos (angle)));
    }

    juce::Slider slider;
    // Holds the first painting of the slider. The repaint test compares later snapshots against
    // it.
    juce::Image image;
};

constexpr double pi = juce::MathConstants<double>::pi;
} // namespace

TEST_F (LookAndFeels, SolidOrvexRingEndsAtTheValue)
{
    ORVXSliderLookAndFeel lf;
    Knob knob (lf, 0.5);   // value angle: 2 pi, straight up
    // With range 0 to 1, the value angle is 1.2 pi + value * 1.6 pi. Value 0.5 gives 2 pi, so 1.6
    // pi lies inside the value part and 2.4 pi inside the remainder.
    EXPECT_TRUE (near (knob.ringAt (1.6 * pi), 0xFFFF7300)) << "value part";
    EXPECT_TRUE (near (knob.ringAt (2.4 * pi), 0xFF555555)) << "remainder";
    // (50, 10) is the top of the ring, the exact point where the value part ends and the remainder
    // begins. Finding the value colour there fixes which of the two is painted second.
    EXPECT_TRUE (near (knob.image.getPixelAt (50, 10), 0xFFFF7300)) << "the value part is drawn last, over the remainder";
    // An angle of 6 / 40 radians on a radius of 40 is an arc of 6 pixels past the value angle, so
    // the value part must not reach 6 pixels beyond its end.
    EXPECT_TRUE (near (knob.ringAt (2.0 * pi + 6.0 / 40.0), 0xFF555555)) << "just past the arc's end";
    writePng (knob.image, "widgets-orvx-knob.png");
}

TEST_F (LookAndFeels, RedOrangeAccentIsPerInstance)
{
    LumoSliderLookAndFeel mote, plexa;
    mote.redOrangeAccent = true;
    // 8 / 40 radians is 8 pixels along the ring past the start angle 1.2 pi. At value 1.0 the
    // value part covers this point, so only the accent flag decides its colour.
    const double justAfterStart = 1.2 * pi + 8.0 / 40.0;   // inside the first dash
    // Each Knob here is a temporary. It paints, is sampled and is destroyed within the one
    // expression, clearing its skin each time.
    EXPECT_TRUE (near (Knob (mote, 1.0).ringAt (justAfterStart), 0xFFEE5712));
    EXPECT_TRUE (near (Knob (plexa, 1.0).ringAt (justAfterStart), 0xFFDE7200));
    // At value 0 the value angle equals the start angle, so the same sample belongs to the
    // remainder.
    EXPECT_TRUE (near (Knob (plexa, 0.0).ringAt (justAfterStart), 0xFF555555)) << "at 0 the remainder covers the ring";

    ComboboxLookAndFeel combo;
    // The flag is assigned an int here and a bool above. The sample 3 pixels past the start still
    // shows 0xFF00EAFF, so this skin's ring does not follow the flag.
    combo.redOrangeAccent = 1;
    EXPECT_TRUE (near (Knob (combo, 1.0).ringAt (1.2 * pi + 3.0 / 40.0), 0xFF00EAFF)) << "the combo box skin stays cyan";
}

TEST_F (LookAndFeels, DottedRingStartsWithADotAtTheStartAngle)
{
    ChannelSliderLookAndFeel lf;
    lf.redOrangeAccent = true;
    Knob knob (lf, 1.0);
    // The sample sits exactly on the start angle, where the first dot must already begin. The
    // wider tolerance of 90 leaves room for the dot's edge at that point.
    EXPECT_TRUE (near (knob.ringAt (1.2 * pi), 0xFFEE5712, 90));
}

TEST_F (LookAndFeels, DisabledKnobHasNoRing)
{
    ORVXSliderLookAndFeel lf;
    juce::Component parent;
    Knob knob (lf, 0.5, false);
    // At value 0.5 the 1.6 pi sample would be in the value part, so a fully transparent pixel
    // there means no ring at all when disabled. The centre checks then require the disc to be
    // opaque, with a red channel between 0x2a and 0x80.
    EXPECT_EQ (knob.ringAt (1.6 * pi).getAlpha(), 0);
    const auto centre = knob.image.getPixelAt (50, 50);
    EXPECT_EQ (centre.getAlpha(), 255) << "the knob disc is drawn";
    EXPECT_GE (centre.getRed(), 0x2a);
    EXPECT_LE (centre.getRed(), 0x80);
}

TEST_F (LookAndFeels, TinyKnobIsADotAndTextBoxBecomesReadOnly)
{
    NumberSliderLookAndFeel lf;
    // A 20 x 20 knob must be drawn at its centre (10, 10) and stay transparent near the corner (2,
    // 2).
    Knob knob (lf, 0.3, true, 20);
    EXPECT_GT (knob.image.getPixelAt (10, 10).getAlpha(), 0);
    EXPECT_EQ (knob.image.getPixelAt (2, 2).getAlpha(), 0);

    // A second slider, this one with a text box below, is set editable before the skin is applied.
    // After one paint with the skin, the box must report that it can't be edited.
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setTextBoxIsEditable (true);
    slider.setLookAndFeel (&lf);
    slider.setBounds (0, 0, 80, 100);
    snapshot (slider);
    EXPECT_FALSE (slider.isTextBoxEditable());
    slider.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, ProgressBarIsTheTrackColourDarkenedTwice)
{
    ModSliderLookAndFeel lf;
    juce::Slider bar (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    // With range 0 to 100 and value 50 on a bar 100 wide, x = 20 lies in the filled half and x =
    // 90 in the empty half. The fill must be exactly 0xFF007782, given the track colour
    // 0xFF00EAFF.
    bar.setRange (0, 100);
    bar.setValue (50);
    bar.setColour (juce::Slider::trackColourId, Colour (0xFF00EAFF));
    // The bar's own outline colour is set to 0xFFFF0000 before the skin is applied. The check
    // below expects 0xFF000000 afterwards, so applying or painting this skin replaces that colour
    // on the bar.
    bar.setColour (juce::Slider::textBoxOutlineColourId, Colour (0xFFFF0000));
    bar.setLookAndFeel (&lf);
    bar.setBounds (0, 0, 100, 20);
    auto image = snapshot (bar);
    EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), 0xFF007782u);
    EXPECT_EQ (image.getPixelAt (90, 10).getAlpha(), 0);
    EXPECT_EQ (bar.findColour (juce::Slider::textBoxOutlineColourId), Colour (0xFF000000));
    bar.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, PopupRowHighlights)
{
    // Each case builds a fresh skin through make, draws one 200 x 22 row and checks two pixels:
    // (2, 2) inside the row and the corner (0, 0). An expected value of 0 means fully transparent.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<juce::LookAndFeel_V4>()> make;
        juce::String text;
        bool highlighted, active;
        juce::uint32 fillAt2x2, cornerFill;
    };
    // Returns a factory rather than a skin, so each case gets its own ComboboxLookAndFeel with
    // both flags set as given.
    auto combo = [] (int red, int grey) {
        return [=] {
            auto lf = std::make_unique<ComboboxLookAndFeel>();
            lf->redOrangeAccent = red;
            lf->greyHighlight = grey;
            return std::unique_ptr<juce::LookAndFeel_V4> (std::move (lf));
        };
    };
    // The null pointer only carries a type. T is deduced from it and a new T is created on each
    // call, so one helper serves every column skin.
    auto make = [] (auto* tag) {
        using T = std::remove_pointer_t<decltype (tag)>;
        return [] { return std::unique_ptr<juce::LookAndFeel_V4> (new T()); };
    };

    // Highlighted model-list rows take their colour from the text. KS8H and its lower-case form
    // give 0xFF00EAFF, MOTE+ gives 0xFFEE5712 and Lumo Series gives 0xFFDE7200, while MOTE with a
    // trailing blank gives 0xFF00EAFF. Grey style turns a plain row 0xFF616161 but not a model
    // name, and it wins over red-orange. A row that is not highlighted or not active shows
    // 0xFF101010.
    const Case cases[] = {
        { "model list KS8H", combo (0, 0), "KS8H", true, true, 0xFF00EAFF, 0 },
        { "model list MOTE+", combo (0, 0), "MOTE+", true, true, 0xFFEE5712, 0 },
        { "model list Lumo Series", combo (0, 0), "Lumo Series", true, true, 0xFFDE7200, 0 },
        { "case differs", combo (0, 0), "ks8h", true, true, 0xFF00EAFF, 0 },
        { "trailing blank", combo (0, 0), "MOTE ", true, true, 0xFF00EAFF, 0 },
        { "grey style", combo (0, 1), "5", true, true, 0xFF616161, 0 },
        { "grey style, model name", combo (0, 1), "Orvex", true, true, 0xFFEE5712, 0 },
        { "grey wins over red-orange", combo (1, 1), "5", true, true, 0xFF616161, 0 },
        { "scene list", combo (1, 0), "Scene 1", true, true, 0xFFEE5712, 0 },
        { "not highlighted", combo (0, 0), "KS8H", false, true, 0xFF101010, 0 },
        { "disabled under the mouse", combo (0, 0), "KS8H", true, false, 0xFF101010, 0 },
        { "channel column", make ((ChannelSliderLookAndFeel*) nullptr), "1", true, true, 0xFF121212, 0xFF121212 },
        { "channel column, plain row", make ((ChannelSliderLookAndFeel*) nullptr), "1", false, true, 0xFF212121, 0xFF212121 },
        { "text button column", make ((TextbuttonLookAndFeel*) nullptr), "1", true, true, 0xFF121212, 0xFF121212 },
        { "rate column", make ((RateSliderLookAndFeel*) nullptr), "1", false, true, 0xFF212121, 0xFF212121 },
        { "scale column", make ((ScaleSliderLookAndFeel*) nullptr), "1", true, true, 0xFF00EAFF, 0xFF00EAFF },
        { "scale column, plain row", make ((ScaleSliderLookAndFeel*) nullptr), "1", false, true, 0xFF101010, 0xFF101010 },
        { "preset menu", make ((PresetPopupLookAndFeel*) nullptr), "Rename", true, true, 0xFF181F22, 0 },
        { "preset menu, plain row", make ((PresetPopupLookAndFeel*) nullptr), "Rename", false, true, 0, 0 },
    };

    for (auto& c : cases)
    {
        auto lf = c.make();
        juce::Image image (juce::Image::ARGB, 200, 22, true);
        {
            // The Graphics lives in its own block, so drawing is finished before the pixels are
            // read.
            juce::Graphics g (image);
            // Each row is drawn as a non-separator with no tick, sub-menu, shortcut, icon or text
            // colour; only active, highlighted and the text change from case to case.
            lf->drawPopupMenuItem (g, { 0, 0, 200, 22 }, false, c.active, c.highlighted, false, false, c.text, {},
                                   nullptr, nullptr);
        }
        EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), c.fillAt2x2) << c.what;
        EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), c.cornerFill) << c.what;
    }
}

TEST_F (LookAndFeels, PopupRowTextColours)
{
    ComboboxLookAndFeel grey;
    grey.greyHighlight = 1;
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    {
        juce::Graphics g (image);
        // A row of W glyphs, neither active nor highlighted, gives enough solid text that the
        // brightest red channel over the whole image is the text colour itself rather than an
        // anti-aliased edge.
        grey.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, false, false, false, false, "WWWWWWWW", {}, nullptr, nullptr);
    }
    // The brightest text pixel is the grey text colour, also for a disabled row.
    int brightest = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
    EXPECT_NEAR (brightest, 0xA7, 3);
}

TEST_F (LookAndFeels, MenuSeparators)
{
    PresetPopupLookAndFeel preset;
    ComboboxLookAndFeel combo;
    RateSliderLookAndFeel rate;
    // Draws a separator row 100 x 10 with isSeparator true, active, not highlighted and with no
    // text, then returns the image.
    auto draw = [] (juce::LookAndFeel_V4& lf) {
        juce::Image image (juce::Image::ARGB, 100, 10, true);
        juce::Graphics g (image);
        lf.drawPopupMenuItem (g, { 0, 0, 100, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        return image;
    };
    // The line lies at row round(10 * 0.5 - 0.5) = 5 (rounded half to even by the framework: 4 or 5).
    auto lineRow = [] (const juce::Image& image) {
        // Scans column 50 from the top and returns the first row with any alpha, or -1 when
        // nothing was drawn, which the ASSERT below turns into a stop.
        for (int y = 0; y < 10; ++y)
            if (image.getPixelAt (50, y).getAlpha() > 0)
                return y;
        return -1;
    };
    auto p = draw (preset), c = draw (combo), r = draw (rate);
    // The row found for the preset separator is also used to sample the combo box and rate
    // separators, so all three must put their line on the same row.
    const int row = lineRow (p);
    ASSERT_GE (row, 0);
    EXPECT_EQ (p.getPixelAt (50, row).getARGB(), 0xFFFF0000u);
    EXPECT_EQ (p.getPixelAt (2, row).getAlpha(), 0) << "5 pixels left free on each side";
    EXPECT_GT (c.getPixelAt (50, row).getAlpha(), r.getPixelAt (50, row).getAlpha()) << "three fills are denser than one";
    // The rate separator's alpha at the line must be within 2 of 0x4C, while the combo box's must
    // be higher.
    EXPECT_NEAR (r.getPixelAt (50, row).getAlpha(), 0x4C, 2);
}

TEST_F (LookAndFeels, MenuBackgrounds)
{
    ComboboxLookAndFeel combo;
    PresetPopupLookAndFeel preset;
    juce::Image image (juce::Image::ARGB, 50, 50, true);
    {
        juce::Graphics g (image);
        // The current colour is set to black before the call. The frame pixel at x = 0 must equal
        // it exactly, while the inside at (25, 25) is the skin's 0xFF101010.
        g.setColour (juce::Colours::black);
        combo.drawPopupMenuBackground (g, 50, 50);
    }
    EXPECT_EQ (image.getPixelAt (25, 25).getARGB(), 0xFF101010u);
    EXPECT_EQ (image.getPixelAt (0, 25).getARGB(), 0xFF000000u) << "the frame takes the current colour";

    juce::Image white (juce::Image::ARGB, 50, 50, true);
    {
        juce::Graphics g (white);
        // The preset background is drawn over opaque white, so a centre within 6 of 0xFF262626
        // shows that its fill covers the white.
        g.fillAll (juce::Colours::white);
        preset.drawPopupMenuBackground (g, 50, 50);
    }
    EXPECT_TRUE (near (white.getPixelAt (25, 25), 0xFF262626, 6));
}

TEST_F (LookAndFeels, PresetMenuFadesIn)
{
    PresetPopupLookAndFeel lf;
    juce::Component window;
    window.setBounds (0, 0, 100, 100);
    // The window starts hidden. Preparing it must make it visible at alpha 0, and the fade must
    // then reach exactly 1.0f while pumpUntil waits, with 1000 as its limit.
    window.setVisible (false);
    lf.preparePopupMenuWindow (window);
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (window.getAlpha(), 0.0f);
    pumpUntil ([&] { return window.getAlpha() == 1.0f; }, 1000);
    EXPECT_EQ (window.getAlpha(), 1.0f);

    // A second call on a window that is already visible at full alpha must not restart the fade.
    lf.preparePopupMenuWindow (window);   // already visible at full alpha: unchanged
    EXPECT_EQ (window.getAlpha(), 1.0f);
}

TEST_F (LookAndFeels, ComboBoxArrows)
{
    // In every case, outsideArrow is 4 pixels straight above insideArrow. The inside sample must
    // be near the arrow colour, and the outside one must be transparent.
    struct Case
    {
        const char* what;
        juce::LookAndFeel_V4* lf;
        int width, height;
        juce::Point<int> insideArrow, outsideArrow;
        juce::uint32 arrow;
        bool frame;
    };
    ChannelSliderLookAndFeel channel;
    TextbuttonLookAndFeel textbutton;
    RateSliderLookAndFeel rate;
    ComboboxLookAndFeel combo;
    ScaleSliderLookAndFeel scale;
    // The scale skin's arrow moves with width: its inside sample sits at y = 17 for 200 wide, 14
    // for 320 and 11 for 340. For the rate, model list and scale cases the arrow's x stays 14
    // pixels in from the right edge; for channel and text button it is 9.
    const Case cases[] = {
        { "channel", &channel, 100, 30, { 91, 15 }, { 91, 11 }, 0xFF00EAFF, false },
        { "text button", &textbutton, 100, 30, { 91, 15 }, { 91, 11 }, 0xFF00EAFF, false },
        { "rate, 28 high", &rate, 100, 28, { 86, 13 }, { 86, 9 }, 0xFFDE7200, false },
        { "model list", &combo, 100, 28, { 86, 13 }, { 86, 9 }, 0xFFFFFFFF, true },
        { "scale, 320 wide", &scale, 320, 30, { 306, 14 }, { 306, 10 }, 0xFFFFFFFF, true },
        { "scale, 340 wide", &scale, 340, 30, { 326, 11 }, { 326, 7 }, 0xFFFFFFFF, true },
        { "scale, 200 wide", &scale, 200, 30, { 186, 17 }, { 186, 13 }, 0xFFFFFFFF, true },
    };
    for (auto& c : cases)
    {
        juce::ComboBox box;
        // A transparent background colour keeps any fill taken from the box's own colour out of
        // the samples, so only the skin's frame and arrow can show.
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        box.setSize (c.width, c.height);
        juce::Image image (juce::Image::ARGB, c.width, c.height, true);
        {
            juce::Graphics g (image);
            // The box supplies only colours and size; drawComboBox paints straight into the image
            // with the button position all zero.
            c.lf->drawComboBox (g, c.width, c.height, false, 0, 0, 0, 0, box);
        }
        EXPECT_TRUE (near (image.getPixelAt (c.insideArrow.x, c.insideArrow.y), c.arrow)) << c.what;
        EXPECT_EQ (image.getPixelAt (c.outsideArrow.x, c.outsideArrow.y).getAlpha(), 0) << c.what;
        // Skins with a frame must show near-white at the left edge on the middle row (row 14 for a
        // box 28 high, 15 for 30); the others leave it transparent.
        if (c.frame)
            EXPECT_TRUE (near (image.getPixelAt (0, c.height / 2), 0xFFFFFFFF, 120)) << c.what;
        else
            EXPECT_EQ (image.getPixelAt (0, c.height / 2).getAlpha(), 0) << c.what;
    }

    // The temporary box exists only to fill the reference parameter. The channel skin's combo font
    // must be 19 high.
    EXPECT_EQ (channel.getComboBoxFont (*std::make_unique<juce::ComboBox>()).getHeight(), 19.0f);
}

TEST_F (LookAndFeels, TextButtons)
{
    struct Case
    {
        const char* what;
        juce::LookAndFeel* lf;
        juce::uint32 fillNearLeftEdge;
        juce::uint32 textColour;
    };
    LumoSliderLookAndFeel lumo, moteLumo;
    moteLumo.redOrangeAccent = true;
    ChannelSliderLookAndFeel channel;
    TextbuttonLookAndFeel textbutton;
    SlidertoLookAndFeel sliderto;
    // Each skin paints a disabled 80 x 30 Send button. The fill sampled at (6, 15) is 0 for
    // channel and text button, meaning nothing is drawn there, and every skin must draw x = 0 near
    // 0xFF008000.
    const Case cases[] = {
        { "Lumo", &lumo, 0xFFDE6200, 0xFFFFFFFF },
        { "Lumo, red-orange", &moteLumo, 0xFFEE5712, 0xFFFFFFFF },
        { "channel", &channel, 0, 0xFFFFFFFF },
        { "text button", &textbutton, 0, 0xFFFFFFFF },
        { "sliderto", &sliderto, 0xFF00EAFF, 0xFF292929 },
    };
    for (auto& c : cases)
    {
        juce::TextButton button ("Send");
        button.setLookAndFeel (c.lf);
        button.setBounds (0, 0, 80, 30);
        button.setEnabled (false);   // the fill does not depend on the state
        auto image = snapshot (button);
        EXPECT_EQ (image.getPixelAt (6, 15).getARGB(), c.fillNearLeftEdge) << c.what;
        // findColour falls back to the skin's colour table when the button has no colour of its
        // own, so this checks the text colour each skin provides.
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId).getARGB(), c.textColour) << c.what;
        EXPECT_TRUE (near (image.getPixelAt (0, 15), 0xFF008000, 300)) << c.what << ": green outline";
        button.setLookAndFeel (nullptr);
    }

    // These are font heights for buttons 40 and 60 high. The channel skin gives 24 and then 28, so
    // its font grows with the button; ORVX gives 18 and text button 20 at height 40.
    EXPECT_EQ (channel.getTextButtonFont (*std::make_unique<juce::TextButton>(), 40).getHeight(), 24.0f);
    EXPECT_EQ (channel.getTextButtonFont (*std::make_unique<juce::TextButton>(), 60).getHeight(), 28.0f);
    ORVXSliderLookAndFeel orvx;
    EXPECT_EQ (orvx.getTextButtonFont (*std::make_unique<juce::TextButton>(), 40).getHeight(), 18.0f);
    EXPECT_EQ (textbutton.getTextButtonFont (*std::make_unique<juce::TextButton>(), 40).getHeight(), 20.0f);
}

TEST_F (LookAndFeels, ConnectedButtonHasSquareCornersOnThatEdge)
{
    SlidertoLookAndFeel lf;
    juce::TextButton button;
    button.setLookAndFeel (&lf);
    button.setBounds (0, 0, 80, 30);
    auto rounded = snapshot (button);
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    auto connected = snapshot (button);
    // The same button is painted twice. Rounded, (1, 1) is under half alpha; connected on the
    // left, that corner is filled near 0xFF00EAFF, while (78, 1) at the right stays under half
    // alpha.
    EXPECT_LT (rounded.getPixelAt (1, 1).getAlpha(), 128);
    EXPECT_TRUE (near (connected.getPixelAt (1, 1), 0xFF00EAFF, 120));
    EXPECT_LT (connected.getPixelAt (78, 1).getAlpha(), 128) << "the right corners stay rounded";
    button.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, ShadedButtonGeometry)
{
    NumberSliderLookAndFeel lf;
    juce::TextButton button;
    button.setColour (juce::TextButton::buttonColourId, Colour (0xFF3050A0));
    button.setLookAndFeel (&lf);
    button.setBounds (0, 0, 41, 21);
    auto image = snapshot (button);
    // A 41 x 21 button must be nearly opaque at its centre (20, 10) and clear at its corner.
    EXPECT_GT (image.getPixelAt (20, 10).getAlpha(), 200);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

    // The same button shrunk to 1 pixel high must leave even its middle pixel transparent.
    button.setBounds (0, 0, 41, 1);
    auto flat = snapshot (button);
    EXPECT_EQ (flat.getPixelAt (20, 0).getAlpha(), 0) << "a button 1 pixel high draws nothing";
    button.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, ToggleBoxes)
{
    ScaleSliderLookAndFeel scale;
    TextbuttonLookAndFeel textbutton;

    juce::ToggleButton toggle;
    toggle.setBounds (0, 0, 100, 24);
    toggle.setLookAndFeel (&scale);
    toggle.setToggleState (true, juce::dontSendNotification);
    // (4, 12) sits on the middle row of a 24-high toggle, inside the box. Ticked, it shows the
    // dot; unticked, it stays transparent inside the ring.
    EXPECT_TRUE (near (snapshot (toggle).getPixelAt (4, 12), 0xFFEE5712)) << "the red-orange dot";
    toggle.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (snapshot (toggle).getPixelAt (4, 12).getAlpha(), 0) << "inside the grey ring";

    // Text button skin, disabled and ticked: ring and tick in 0xFF303030.
    toggle.setLookAndFeel (&textbutton);
    toggle.setToggleState (true, juce::dontSendNotification);
    toggle.setEnabled (false);
    auto image = snapshot (toggle);
    // box at (4, 9.215): ring (5, 10.215, 13, 13); its left edge at x = 5.
    EXPECT_TRUE (near (image.getPixelAt (5, 16), 0xFF303030, 200));
    toggle.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, LabelShapes)
{
    ORVXSliderLookAndFeel orvx;
    juce::Label label;
    label.setColour (juce::Label::backgroundColourId, Colour (0xFFFF0000));
    label.setLookAndFeel (&orvx);
    label.setBounds (0, 0, 36, 36);
    auto image = snapshot (label);
    // A 36 x 36 ORVX label must fill its centre exactly with the red background, show the black
    // ring at x = 4 on the middle row, and leave the corner empty.
    EXPECT_EQ (image.getPixelAt (18, 18).getARGB(), 0xFFFF0000u) << "inner disc";
    EXPECT_EQ (image.getPixelAt (4, 18).getARGB(), 0xFF000000u) << "black ring";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

    ChannelSliderLookAndFeel channel;
    label.setColour (juce::Label::backgroundColourId, Colour (0xFF0000FF));
    label.setLookAndFeel (&channel);
    // A 54 x 20 channel label must take the blue background at its centre (27, 10) and leave (1,
    // 1) outside its rounded shape.
    label.setBounds (0, 0, 54, 20);
    auto pill = snapshot (label);
    EXPECT_EQ (pill.getPixelAt (27, 10).getARGB(), 0xFF0000FFu);
    EXPECT_EQ (pill.getPixelAt (1, 1).getAlpha(), 0) << "corner 20 makes a pill";

    SliderLookAndFeel34 plain;
    label.setLookAndFeel (&plain);
    // The plain skin fills the label's whole box with the background, corner pixel included.
    EXPECT_EQ (snapshot (label).getPixelAt (1, 1).getARGB(), 0xFF0000FFu) << "the whole label is filled";
    label.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, DisabledLabelTextAtHalfAlpha)
{
    NumberSliderLookAndFeel lf;
    // The parent exists so that disabling it disables the label too, since a JUCE component
    // reports itself disabled when any parent is. In white at 24 points, 8888 has pixels at full
    // alpha 255; disabled, its most opaque pixel must be near 128.
    juce::Component parent;
    juce::Label label ({}, "8888");
    parent.addAndMakeVisible (label);
    parent.setBounds (0, 0, 60, 30);
    label.setBounds (0, 0, 60, 30);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setFont (juce::Font (24.0f));
    label.setLookAndFeel (&lf);
    // Takes a fresh snapshot of the label and returns the highest alpha over all 60 x 30 pixels.
    auto maxAlpha = [&] {
        auto image = snapshot (label);
        int m = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                m = juce::jmax (m, (int) image.getPixelAt (x, y).getAlpha());
        return m;
    };
    EXPECT_EQ (maxAlpha(), 255);
    parent.setEnabled (false);
    EXPECT_NEAR (maxAlpha(), 128, 2);
    label.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, EditorStyles)
{
    TextbuttonLookAndFeel lumo;
    // The text button skin with editorStyle 1. The left-edge pixel (0, 15) must be near white
    // while the editor is enabled, and must not be near white once it is disabled.
    lumo.editorStyle = 1;
    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::backgroundColourId, Colour (0xFF202020));
    editor.setLookAndFeel (&lumo);
    editor.setBounds (0, 0, 95, 30);
    auto image = snapshot (editor);
    EXPECT_TRUE (near (image.getPixelAt (0, 15), 0xFFFFFFFF, 60)) << "white outline 3.5 thick";

    editor.setEnabled (false);
    auto disabled = snapshot (editor);
    EXPECT_FALSE (near (disabled.getPixelAt (0, 15), 0xFFFFFFFF, 60)) << "no outline while disabled";
    editor.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeels, TitleBarIsGreyWithWhiteText)
{
    ScaleSliderLookAndFeel lf;
    juce::DocumentWindow window ("Velocity Curve", juce::Colours::black, 0, false);
    // The window's text colour is set to red, and no reddish pixel may appear, so the title text
    // must not follow it. More than 20 near-white pixels show that the title text is drawn, and
    // (299, 1) at the top right must be exactly 0xFF6D6D6D.
    window.setColour (juce::DocumentWindow::textColourId, juce::Colours::red);
    juce::Image image (juce::Image::ARGB, 300, 26, true);
    {
        juce::Graphics g (image);
        lf.drawDocumentWindowTitleBar (window, g, 300, 26, 0, 300, nullptr, true);
    }
    EXPECT_EQ (image.getPixelAt (299, 1).getARGB(), 0xFF6D6D6Du);
    int white = 0, red = 0;
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 300; ++x)
        {
            auto p = image.getPixelAt (x, y);
            white += p.getRed() > 0xF0 && p.getGreen() > 0xF0;
            red += p.getRed() > 0xC0 && p.getGreen() < 0x60;
        }
    EXPECT_GT (white, 20);
    EXPECT_EQ (red, 0);

    juce::Image empty (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (empty);
        // Called with height 0 on a 10 x 10 image, the title bar must leave its centre
        // transparent.
        lf.drawDocumentWindowTitleBar (window, g, 300, 0, 0, 300, nullptr, true);
    }
    EXPECT_EQ (empty.getPixelAt (5, 5).getAlpha(), 0) << "a zero-height bar paints nothing";
}

// A painted knob is kept as a picture of its pixels and copied on the next
// paint: the copy must follow the knob's value, its enabled state and the
// resolution it is painted at.
TEST_F (LookAndFeels, AKnobPaintedAgainFollowsItsValueStateAndScale)
{
    ORVXSliderLookAndFeel lf;
    Knob knob (lf, 0.1);
    // Uses the same mapping as Knob::ringAt, scaled with the picture. At scale 2 the 1.6 pi sample
    // moves from (11, 37) to floor(23.92), floor(75.28) = (23, 75).
    auto ringAt = [] (const juce::Image& image, double angle, float scale = 1.0f)
    {
        return image.getPixelAt ((int) std::floor (scale * (50.0 + 40.0 * std::sin (angle))),
                                 (int) std::floor (scale * (50.0 - 40.0 * std::cos (angle))));
    };
    // At 0.1 the value angle is 1.2 pi + 0.16 pi = 1.36 pi, short of 1.6 pi, so that sample is the
    // remainder. At 0.5 the value angle moves to 2 pi, and the same sample becomes the value part.
    EXPECT_TRUE (near (knob.ringAt (1.6 * pi), 0xFF555555)) << "at 0.1 the ring at 1.6 pi is the remainder";

    knob.slider.setValue (0.5, juce::dontSendNotification);
    EXPECT_TRUE (near (ringAt (snapshot (knob.slider), 1.6 * pi), 0xFFFF7300)) << "the new value is shown";

    knob.slider.setValue (0.1, juce::dontSendNotification);
    const auto again = snapshot (knob.slider);
    EXPECT_TRUE (near (ringAt (again, 1.6 * pi), 0xFF555555)) << "and the old one again";
    // Every seventh pixel of the repaint at 0.1 must equal the first painting exactly, so
    // returning to a value reproduces its original pixels.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 100; x += 7)
            ASSERT_EQ (again.getPixelAt (x, y).getARGB(), knob.image.getPixelAt (x, y).getARGB()) << x << ", " << y;

    knob.slider.setEnabled (false);
    // The 2.4 pi sample is checked on a fresh snapshot taken right after disabling, so a picture
    // kept from the enabled paint can't pass the check.
    EXPECT_EQ (ringAt (snapshot (knob.slider), 2.4 * pi).getAlpha(), 0) << "a disabled knob has no ring";
    knob.slider.setEnabled (true);

    // Twice the resolution: the ring lies at twice the pixel distance, as sharp.
    knob.slider.setValue (0.5, juce::dontSendNotification);
    // A snapshot at scale 2 gives a 200 x 200 picture, with the ring at radius 80 about (100,
    // 100); (4, 4) lies well outside it.
    const auto large = knob.slider.createComponentSnapshot (knob.slider.getLocalBounds(), true, 2.0f);
    ASSERT_EQ (large.getWidth(), 200);
    EXPECT_TRUE (near (ringAt (large, 1.6 * pi, 2.0f), 0xFFFF7300));
    EXPECT_TRUE (near (ringAt (large, 2.4 * pi, 2.0f), 0xFF555555));
    EXPECT_EQ (large.getPixelAt (4, 4).getAlpha(), 0) << "nothing outside the ring";

    // An odd scale paints the knob straight, the same ring.
    const auto odd = knob.slider.createComponentSnapshot (knob.slider.getLocalBounds(), true, 1.5f);
    EXPECT_TRUE (near (ringAt (odd, 1.6 * pi, 1.5f), 0xFFFF7300));
}

// A model switch paints the kept pictures of the shown knobs ahead, on other
// threads, at the pixels they take on the screen; the window's paint then copies
// them rather than painting any knob itself, on a scaled desktop too.
TEST_F (LookAndFeels, KnobsShownArePaintedAheadAndTheFrameUsesThosePictures)
{
    // Each case carries c.pixels, the factor by which every screen coordinate below is multiplied.
    for (auto& c : scaledDesktops)
    {
        SCOPED_TRACE (c.desktop);
        const ScaledDesktop desktop (c);
        ORVXSliderLookAndFeel lf;
        PaintedWindow window;
        window.setBounds (0, 0, 500, 200);
        // Four rotary knobs and one linear slider are placed side by side, each 100 wide. same1
        // and same2 share value and size, and hidden is made invisible after being added.
        juce::Slider same1, same2, other, hidden, linear;
        for (auto* s : { &same1, &same2, &other, &hidden })
        {
            s->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            s->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            s->setRange (0.0, 1.0);
        }
        same1.setValue (0.25, juce::dontSendNotification);
        same2.setValue (0.25, juce::dontSendNotification);
        other.setValue (0.75, juce::dontSendNotification);
        hidden.setValue (0.5, juce::dontSendNotification);
        linear.setSliderStyle (juce::Slider::LinearHorizontal);
        int x = 0;
        for (auto* s : { &same1, &same2, &other, &hidden, &linear })
        {
            s->setLookAndFeel (&lf);
            window.addAndMakeVisible (*s);
            s->setBounds (x, 0, 100, 100);
            x += 100;
        }
        hidden.setVisible (false);
        window.addToDesktop (0);
        window.setVisible (true);

        auto jobs = knobPaintingsAhead (window);
        // One picture for the two knobs alike (same size, place within the knob and
        // value: a kept knob is keyed by its box in the knob's own coordinates).
        EXPECT_EQ (jobs.size(), 2u);
        // Each job runs on its own thread, and all of them are joined before the kept pictures are
        // read.
        std::vector<std::thread> threads;
        for (auto& job : jobs)
            threads.emplace_back (job);
        for (auto& t : threads)
            t.join();
        // kept is taken once the jobs are done. Comparing later values with it shows whether
        // painting or taking a snapshot added a knob picture.
        const auto kept = keptKnobPictures();
        EXPECT_TRUE (knobPaintingsAhead (window).empty()) << "nothing left to paint";

        ASSERT_TRUE (window.paintNow()) << "the window was not painted";
        ASSERT_EQ (window.paintedAt, (float) c.pixels);
        EXPECT_EQ (keptKnobPictures(), kept) << "the window's paint painted a knob of its own";
        const auto shot = snapshot (window, (float) c.pixels);
        EXPECT_EQ (keptKnobPictures(), kept) << "the frame painted no knob of its own";
        // Shifts x by the knob's left edge, 0 or 200, and multiplies both coordinates by c.pixels.
        auto ringAt = [&shot, &c] (int left, double angle)
        {
            return shot.getPixelAt (c.pixels * left + (int) std::floor (c.pixels * (50.0 + 40.0 * std::sin (angle))),
                                    (int) std::floor (c.pixels * (50.0 - 40.0 * std::cos (angle))));
        };
        // The knob at 0.25 ends at 1.2 pi + 0.4 pi = 1.6 pi, so 1.4 pi lies in its value part and
        // 2.4 pi in its remainder. The knob at 0.75 ends exactly at 2.4 pi.
        EXPECT_TRUE (near (ringAt (0, 1.4 * pi), 0xFFFF7300)) << "value part of the knob at 0.25";
        EXPECT_TRUE (near (ringAt (0, 2.4 * pi), 0xFF555555));
        EXPECT_TRUE (near (ringAt (200, 2.4 * pi), 0xFFFF7300)) << "value part of the knob at 0.75";

        window.removeFromDesktop();
        EXPECT_TRUE (knobPaintingsAhead (window).empty()); // a window left keeps no knob pictures
        for (auto* s : { &same1, &same2, &other, &hidden, &linear })
            s->setLookAndFeel (nullptr);
    }
}

// The kept picture of a wide knob covers its ring, not the whole box: the ring
// still shows whole at its left, top and right, and nothing beside it.
TEST_F (LookAndFeels, AWideKnobShowsItsWholeRing)
{
    ORVXSliderLookAndFeel lf;
    juce::Slider wide;
    wide.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    wide.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    wide.setRange (0.0, 1.0);
    wide.setValue (1.0, juce::dontSendNotification);
    wide.setLookAndFeel (&lf);
    // 300 wide and 100 high at value 1.0, so the whole ring shows the value colour. x = 189 rather
    // than 190 keeps the right sample inside the edge, while x = 20 and x = 280 lie beside the
    // ring.
    wide.setBounds (0, 0, 300, 100);
    const auto shot = snapshot (wide);
    // Ring radius 40 about (150, 50).
    EXPECT_TRUE (near (shot.getPixelAt (110, 50), 0xFFFF7300)) << "left";
    EXPECT_TRUE (near (shot.getPixelAt (150, 10), 0xFFFF7300)) << "top";
    EXPECT_TRUE (near (shot.getPixelAt (189, 50), 0xFFFF7300)) << "right";
    EXPECT_EQ (shot.getPixelAt (20, 50).getAlpha(), 0);
    EXPECT_EQ (shot.getPixelAt (280, 50).getAlpha(), 0);
    wide.setLookAndFeel (nullptr);
}

namespace
{
// A shaped label as the skins drew it before they kept their shapes: the shape
// filled, the text, then the outline, each straight onto the picture.
juce::Image shapedLabelDrawnStraight (juce::LookAndFeel& lf, juce::Label& label,
                                      const std::vector<KeptShapes::Shape>& shapes, std::optional<Colour> firstOutline)
{
    juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    juce::Graphics g (image);
    // Per shape the order is fill, then the label text, then that shape's outline. firstOutline
    // reaches the text call for the first shape only; every later shape passes nullopt.
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        KeptShapes::fillDirectly (g, shapes[i]);
        drawLabelText (lf, g, label, i == 0 ? firstOutline : std::nullopt);
        KeptShapes::outlineDirectly (g, shapes[i]);
    }
    return image;
}

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    // Returns the largest absolute difference in any one channel over a's extent. b is read at the
    // same coordinates, so the two images are expected to be the same size.
    int most = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                            p.getAlpha() - q.getAlpha() })
                most = juce::jmax (most, std::abs (d));
        }
    return most;
}
} // namespace

// A label skin keeps its shape and outline as one picture when the text keeps clear of
// the outline, and draws them straight around the text when it does not: either way the
// label looks as its shapes drawn straight, but for rounding at the shape's edges.
TEST_F (LookAndFeels, AShapedLabelLooksAsItsShapesDrawnStraight)
{
    ScaleSliderLookAndFeel scale;
    ChannelSliderLookAndFeel channel;
    ORVXSliderLookAndFeel orvx;
    struct Case
    {
        const char* name;
        juce::LookAndFeel* lf;
        ShapedLabelSkin* skin;
        int w, h;
        const char* text;
        juce::uint32 background, outline;
        // kept is false only for the text long enough to reach the ring, where the shapes are
        // drawn straight around the text.
        bool kept;   // whether the paint keeps a picture for the label's shapes
    };
    const Case cases[] = {
        { "ellipse, short value", &scale, &scale, 44, 44, "20", 0xFF000000, 0xFF000000, true },
        { "ellipse, text reaching the ring", &scale, &scale, 44, 44, "Japan1234", 0xFF000000, 0xFF000000, false },
        { "ellipse in two colours", &scale, &scale, 49, 49, "7", 0xFF203040, 0xFFDE7200, true },
        { "rounded", &channel, &channel, 60, 30, "8", 0xFF0000FF, 0xFFFFFFFF, true },
        { "ORVX, two ellipses", &orvx, &orvx, 50, 50, "3", 0xFFFF0000, 0xFF00FF00, true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from keepOnly with an empty list, so the kept count checked below comes
        // from that case's own paint.
        KeptShapes::keepOnly ({});
        juce::Label label ({}, c.text);
        label.setFont (juce::Font (18.0f));
        label.setBorderSize (juce::BorderSize<int> (0));   // a long text reaches the outline
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, Colour (c.background));
        label.setColour (juce::Label::outlineColourId, Colour (c.outline));
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setLookAndFeel (c.lf);
        label.setBounds (0, 0, c.w, c.h);

        // The reference is drawn from the same shapes the skin reports. For ORVX it gets a black
        // first outline, matching the black ring seen in the label shapes test.
        const auto shapes = c.skin->labelShapes (label);
        ASSERT_FALSE (shapes.empty());
        const auto shot = snapshot (label);
        const auto straight = shapedLabelDrawnStraight (*c.lf, label, shapes,
                                                        c.lf == &orvx ? std::optional<Colour> (Colour (0xFF000000)) : std::nullopt);
        // The snapshot and the straight drawing may differ by at most 2 in any channel, and
        // whether a picture is now kept must match c.kept.
        EXPECT_LE (largestDifference (shot, straight), 2);
        EXPECT_EQ (KeptShapes::keptCount() > 0, c.kept);
        label.setLookAndFeel (nullptr);
    }
    KeptShapes::keepOnly ({});
}

// A window dragged larger and back draws its shaped label at every size it passes
// through: the pictures kept stay within their bound however many sizes were drawn
// (in colour, or with no pixel at all), and the label at the size the drag ends at
// keeps its shapes, drawn from their pictures as the shapes drawn straight.
TEST_F (LookAndFeels, ALabelDrawnAtEverySizeOfAWindowDragKeepsABoundedNumberOfPictures)
{
    struct Case
    {
        const char* name;
        juce::uint32 background, outline;
    };
    const Case cases[] = { { "in colour", 0xFF203040, 0xFFDE7200 }, { "no pixel", 0x00000000, 0x00000000 } };
    // mostBytes is 2u << 20 = 2,097,152 bytes, and mostPictures is 32. The no-pixel case uses
    // fully transparent colours, so both bounds must hold even when the pictures show nothing.
    constexpr size_t mostBytes = 2u << 20, mostPictures = 32;

    // The window's content: the label fills it.
    struct Window final : juce::Component
    {
        // Keeps the label the size of the window, so each setSize in the drag resizes the label
        // too.
        void resized() override { label.setBounds (getLocalBounds()); }
        juce::Label label { {}, "7" };
    };
    ScaleSliderLookAndFeel lf;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KeptShapes::keepOnly ({});
        Window window;
        auto& label = window.label;
        label.setFont (juce::Font (18.0f));
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, Colour (c.background));
        label.setColour (juce::Label::outlineColourId, Colour (c.outline));
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setLookAndFeel (&lf);
        window.addAndMakeVisible (label);

        // The drag grows from 44 to 300 in steps of 4, which is 65 sizes, then shrinks from 298 to
        // 64 in steps of 6, which is 40 more; the label ends at 64 x 64.
        std::vector<int> drag;
        for (int size = 44; size <= 300; size += 4)
            drag.push_back (size);
        for (int size = 298; size >= 60; size -= 6)
            drag.push_back (size);
        for (int size : drag)
        {
            window.setSize (size, size);
            (void) snapshot (window);
            // The bounds are checked after every size, and the size is printed when one is
            // exceeded.
            ASSERT_LE (KeptShapes::keptBytes(), mostBytes) << size;
            ASSERT_LE (KeptShapes::keptCount(), mostPictures) << size;
        }

        const auto shapes = lf.labelShapes (label);
        ASSERT_FALSE (shapes.empty());
        // Every shape at the final size must already be kept, and a further snapshot must leave
        // the count unchanged.
        for (auto& shape : shapes)
            EXPECT_TRUE (KeptShapes::isKept (shape)) << "the shape shown is kept";
        const auto kept = KeptShapes::keptCount();
        const auto shot = snapshot (window);
        EXPECT_EQ (KeptShapes::keptCount(), kept) << "drawn again from the pictures kept";
        EXPECT_LE (largestDifference (shot, shapedLabelDrawnStraight (lf, label, shapes, std::nullopt)), 2);
        label.setLookAndFeel (nullptr);
    }
    KeptShapes::keepOnly ({});
}

// The model switch paints the shapes of the labels shown ahead, one picture for labels
// alike, and lets go of the pictures of labels no longer shown.
TEST_F (LookAndFeels, KeptLabelShapesAreSharedAndLetGoWhenTheirLabelsGo)
{
    KeptShapes::keepOnly ({});
    ScaleSliderLookAndFeel lf;
    juce::Component window;
    window.setBounds (0, 0, 300, 100);
    juce::Label same1 ({}, "1"), same2 ({}, "2"), other ({}, "3"), hidden ({}, "4");
    int x = 0;
    for (auto* l : { &same1, &same2, &other, &hidden })
    {
        l->setColour (juce::Label::backgroundColourId, juce::Colours::black);
        l->setColour (juce::Label::outlineColourId, juce::Colours::black);
        l->setLookAndFeel (&lf);
        window.addAndMakeVisible (*l);
        // The labels sit at x = 0, 60, 120 and 180, all 44 x 44. other then grows to 49 x 49, and
        // hidden shrinks to 30 x 30 and is hidden.
        l->setBounds (x, 0, 44, 44);
        x += 60;
    }
    other.setSize (49, 49);
    hidden.setSize (30, 30);
    hidden.setVisible (false);
    window.addToDesktop (0);
    window.setVisible (true);

    // paintingsAhead returns knob jobs and an optional labelTexts job; here they all run on the
    // calling thread, in order.
    auto ahead = paintingsAhead (window);
    for (auto& job : ahead.knobs)
        job();
    if (ahead.labelTexts)
        ahead.labelTexts();
    EXPECT_EQ (KeptShapes::keptCount(), 2u) << "one picture for the two labels alike, none for the hidden one";
    // One 44 x 44 picture is shared by same1 and same2 and one 49 x 49 picture serves other, at
    // four bytes a pixel: (1936 + 2401) * 4 = 17,348 bytes.
    EXPECT_EQ (KeptShapes::keptBytes(), (size_t) (44 * 44 + 49 * 49) * 4);

    (void) testing_support::snapshot (window);
    EXPECT_EQ (KeptShapes::keptCount(), 2u) << "the frame used the pictures painted ahead";

    for (auto* l : { &same1, &same2, &other })
        l->setVisible (false);
    (void) paintingsAhead (window);
    EXPECT_EQ (KeptShapes::keptCount(), 0u) << "a page left keeps none";
    EXPECT_EQ (KeptShapes::keptBytes(), 0u);

    for (auto* l : { &same1, &same2, &other, &hidden })
        l->setLookAndFeel (nullptr);
    window.removeFromDesktop();
}

// The model switch lays out the texts of the labels shown ahead, and keeps as a
// picture a text that costs more to draw glyph by glyph than to copy: the label then
// looks as its text drawn straight, but for rounding at the glyphs' edges; a picture
// goes with its label's layout when the label is no longer shown. On a scaled desktop
// the texts are drawn ahead at the screen's pixels, where the paint draws them glyph by
// glyph: a picture at one pixel a unit would be of no use to it.
TEST_F (LookAndFeels, ALabelTextKeptAsAPictureLooksAsItsTextDrawnStraight)
{
    for (auto& c : scaledDesktops)
    {
        SCOPED_TRACE (c.desktop);
        const ScaledDesktop desktop (c);
        SliderLookAndFeel34 lf;   // the background, the text, the outline
        PaintedWindow window;
        window.setBounds (0, 0, 400, 40);
        juce::Label longText ({}, "CC Number Channel Velocity"), shortText ({}, "7");
        // Both labels use one fixed font from the embedded typeface, so the hand-drawn reference
        // below can use the same one.
        const auto font = juce::Font (Fonts::embeddedTypeface()).withHeight (15.0f);
        for (auto* l : { &longText, &shortText })
        {
            l->setFont (font);
            l->setColour (juce::Label::backgroundColourId, Colour (0xFF202020));
            l->setColour (juce::Label::textColourId, Colour (0xFFDE7200));
            l->setColour (juce::Label::outlineColourId, Colour (0xFF505050));
            l->setLookAndFeel (&lf);
            window.addAndMakeVisible (*l);
        }
        // The long text gets a 300 x 30 box and the short one a 40 x 30 box; both lie within the
        // 400 x 40 window.
        longText.setBounds (7, 3, 300, 30);
        shortText.setBounds (320, 3, 40, 30);
        window.addToDesktop (0);
        window.setVisible (true);

        auto ahead = paintingsAhead (window);
        ASSERT_TRUE (ahead.labelTexts != nullptr);
        ahead.labelTexts();
        // For any pixel count other than 1, the long label must report no kept picture either.
        EXPECT_EQ (keepsTextPicture (longText), c.pixels == 1);
        EXPECT_FALSE (keepsTextPicture (shortText)) << "one glyph is drawn as a glyph";

        ASSERT_TRUE (window.paintNow()) << "the window was not painted";
        ASSERT_EQ (window.paintedAt, (float) c.pixels);
        const auto px = (float) c.pixels;
        const auto shot = snapshot (window, px);
        for (auto* l : { &longText, &shortText })
        {
            // The reference redraws the label by hand at c.pixels. It paints the same background,
            // then the text fitted inside the skin's label border with the label's justification,
            // one line and its minimum horizontal scale, then a 1-unit outline.
            juce::Image straight (juce::Image::ARGB, l->getWidth() * c.pixels, l->getHeight() * c.pixels, true);
            {
                juce::Graphics g (straight);
                g.addTransform (juce::AffineTransform::scale (px));
                g.fillAll (Colour (0xFF202020));
                g.setColour (Colour (0xFFDE7200));
                g.setFont (font);
                g.drawFittedText (l->getText(), lf.getLabelBorderSize (*l).subtractedFrom (l->getLocalBounds()),
                                  l->getJustificationType(), 1, l->getMinimumHorizontalScale());
                g.setColour (Colour (0xFF505050));
                g.drawRect (l->getLocalBounds());
            }
            // The window shot is clipped to the label's bounds times c.pixels, so it matches the
            // reference in size.
            EXPECT_LE (largestDifference (shot.getClippedImage (l->getBounds() * c.pixels), straight), 2) << l->getText();
        }

        // Hiding the long label and calling releaseHiddenLabelTexts must leave it with no kept
        // text picture.
        longText.setVisible (false);
        releaseHiddenLabelTexts();
        EXPECT_FALSE (keepsTextPicture (longText));
        for (auto* l : { &longText, &shortText })
            l->setLookAndFeel (nullptr);
        window.removeFromDesktop();
    }
}
