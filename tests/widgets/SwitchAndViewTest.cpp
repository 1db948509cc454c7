/*
 * Tests two widgets: the switch button and the animated GIF view. For the switch, they check how a
 * style key picks the accent colour, the one-time registration of default colours, where the knob
 * sits for each size, orientation, inversion and state, that the track paints exactly like a
 * straight drawing, and that the knob moves after a click. For the GIF view, hand-built solid
 * frames drive the timer, frame cycling and scaling. The shipped DeviceStatus.gif is also decoded
 * and checked against the framework's loader and per-frame pixel sums.
 */
#include "GifBuilder.h"
#include "support/TestHelpers.h"
#include "widgets/AnimatedGIFComponent.h"
#include "widgets/SwitchButton.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST (SwitchButton, AccentByStyleKey)
{
    struct Case { const char* key; juce::uint32 accent; };
    // Only the exact upper-case keys listed get their own accents; lower case, empty and unknown
    // keys all get the same fallback colour.
    for (auto c : { Case { "ORG", 0xFFDE7200 }, Case { "ORVX", 0xFFFF7300 }, Case { "HALDOR", 0xFFFF7300 },
                    Case { "GBQ", 0xFFEE5712 }, Case { "org", 0xFF00EAFF }, Case { "", 0xFF00EAFF },
                    Case { "Color12", 0xFF00EAFF } })
        EXPECT_EQ (jux::SwitchButton::accentForStyleKey (c.key).getARGB(), c.accent) << c.key;
}

TEST (SwitchButton, RegistersDefaultsOnceAndEachKnobKeepsItsAccent)
{
    // Constructing the first switch registers the default colours; the second switch below must
    // not replace them.
    jux::SwitchButton first ("ORG", false, false);
    auto& defaults = juce::LookAndFeel::getDefaultLookAndFeel();
    ASSERT_TRUE (defaults.isColourSpecified (jux::SwitchButton::knobColourId));
    const auto registered = defaults.findColour (jux::SwitchButton::knobColourId);
    EXPECT_EQ (defaults.findColour (jux::SwitchButton::trackColourId).getARGB(), 0xFF292929u);
    EXPECT_EQ (defaults.findColour (jux::SwitchButton::trackOutlineColourId).getARGB(), 0xFF292929u);

    jux::SwitchButton second ("GBQ", false, false);
    EXPECT_EQ (defaults.findColour (jux::SwitchButton::knobColourId), registered) << "never overwritten";
    // The accent is set on the knob component itself, so each switch keeps its own colour even
    // though the default is shared.
    EXPECT_EQ (second.circle.findColour (jux::SwitchButton::knobColourId).getARGB(), 0xFFEE5712u);
    EXPECT_EQ (second.getName(), "SwitchButton");
    EXPECT_TRUE (second.getClickingTogglesState());
    bool clicks = true, childClicks = true;
    second.circle.getInterceptsMouseClicks (clicks, childClicks);
    // The knob ignores the mouse, so clicks on it reach the switch underneath.
    EXPECT_FALSE (clicks || childClicks);
}

TEST (SwitchButton, KnobPlaces)
{
    struct Case
    {
        int w, h;
        bool vertical, inverted, on;
        juce::Rectangle<int> knob;
    };
    // Going from off to on at width 60 moves the knob 32 px to the right, and at width 61 it moves
    // 34 px. This is because 40.5 rounds to 40 and the next half-value rounds to 42. A track only
    // 18 px tall leaves a zero-sized knob at the usual origin.
    const Case cases[] = {
        { 60, 30, false, false, false, { 8, 9, 12, 12 } },
        { 60, 30, false, false, true, { 40, 9, 12, 12 } },   // 40.5 rounds to even
        { 61, 30, false, false, true, { 42, 9, 12, 12 } },
        { 60, 30, false, true, false, { 40, 9, 12, 12 } },   // inverted: off sits at the right
        { 30, 60, true, false, false, { 9, 10, 12, 12 } },
        { 30, 60, true, false, true, { 9, 38, 12, 12 } },    // 52 - 22 + 7.5 = 37.5 rounds to 38
        { 60, 18, false, false, false, { 8, 9, 0, 0 } },
    };
    for (auto& c : cases)
    {
        jux::SwitchButton s ("ORG", c.inverted, c.vertical);
        s.setSize (c.w, c.h);
        s.setToggleState (c.on, juce::dontSendNotification);
        EXPECT_EQ (s.knobTarget(), c.knob) << c.w << "x" << c.h << (c.on ? " on" : " off");
        // For an inverted switch, the switch state is the opposite of the toggle state.
        EXPECT_EQ (s.getSwitchState(), c.inverted ? ! c.on : c.on);
    }
}

// The track's faint outline is stroked once for each size and kept: switches of two
// sizes painted in turn (and at twice the scale) show exactly the track drawn straight.
TEST (SwitchButton, TrackLooksAsDrawnStraightWhateverSizesAreShown)
{
    struct Case { int w, h; bool vertical; float scale; };
    // The last case repeats the first size after other sizes and a 2x scale have been painted. A
    // stored outline must therefore still match what was first drawn for that size.
    const Case cases[] = { { 70, 36, false, 1.0f }, { 50, 28, false, 1.0f }, { 70, 36, false, 2.0f },
                           { 36, 70, true, 1.0f }, { 70, 36, false, 1.0f } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + " at " + juce::String (c.scale));
        jux::SwitchButton s ("ORG", false, c.vertical);
        s.setBounds (0, 0, c.w, c.h);
        // Hiding the knob leaves only the track in the snapshot.
        s.circle.setVisible (false);
        const auto shot = s.createComponentSnapshot (s.getLocalBounds(), false, c.scale);

        juce::Image straight (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
        {
            juce::Graphics g (straight);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            // The track is inset 4 px on each side, with a corner radius of half its short side.
            // For 70x36, that gives a 62x28 track with radius 14.
            const float tw = (float) (c.w - 8), th = (float) (c.h - 8);
            const juce::Rectangle<float> track (4.0f, 4.0f, tw, th);
            const float corner = 0.5f * (c.vertical ? tw : th);
            // The faint outline is stroked first and the fill is drawn over it, so only the outer
            // half of the stroke stays visible.
            g.setColour (juce::Colour (0x1A000000));
            g.drawRoundedRectangle (track, corner, 2.0f);
            g.setColour (juce::Colour (0xFF292929));
            g.fillRoundedRectangle (track, corner);
        }
        int differing = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
                differing += shot.getPixelAt (x, y) != straight.getPixelAt (x, y) ? 1 : 0;
        // Every pixel must match exactly; there is no tolerance.
        EXPECT_EQ (differing, 0);
    }
}

TEST (SwitchButton, KnobIsAtItsPlaceFromTheFirstPaintAndGoesToTheOtherEndWhenClicked)
{
    jux::SwitchButton s ("GBQ", false, false);
    s.setSize (60, 30);
    // The knob has no bounds until the first paint places it.
    EXPECT_EQ (s.circle.getBounds(), juce::Rectangle<int>());
    auto image = snapshot (s);
    EXPECT_EQ (image.getPixelAt (30, 4 + 11).getARGB(), 0xFF292929u) << "the track";
    EXPECT_EQ (s.circle.getBounds(), juce::Rectangle<int> (8, 9, 12, 12));
    // The pixel (14, 15) is the centre of the 12-pixel knob at (8, 9).
    EXPECT_EQ (snapshot (s).getPixelAt (14, 15).getARGB(), 0xFFEE5712u) << "the knob";

    s.triggerClick();
    pumpMessages (10);
    EXPECT_TRUE (s.getToggleState());
    // This paint comes after the toggle. The knob then travels in steps, so the test waits up to a
    // second for it to reach the on position.
    snapshot (s);
    ASSERT_TRUE (pumpUntil ([&] { return s.circle.getBounds() == juce::Rectangle<int> (40, 9, 12, 12); }, 1000));
    auto on = snapshot (s);
    EXPECT_EQ (on.getPixelAt (46, 15).getARGB(), 0xFFEE5712u) << "the knob";
}

//==============================================================================
namespace
{
// Builds frames in which every index is 7. Each frame's palette is all zeros except entry 7, which
// holds the given colour, so each frame shows as one solid colour. Every frame is fully reached
// and has a 1000 ms delay.
GifFrameSet solidFrames (std::initializer_list<std::pair<juce::Colour, juce::Point<int>>> frames)
{
    GifFrameSet set;
    for (auto& [colour, size] : frames)
    {
        GifFrame frame;
        frame.width = size.x;
        frame.height = size.y;
        frame.pixelsReached = size.x * size.y;
        frame.indices = std::make_shared<std::vector<uint8_t>> ((size_t) (size.x * size.y), (uint8_t) 7);
        set.frames.add (frame);
        set.delaysMs.add (1000);
        std::vector<int> palette (256, 0);
        palette[7] = (int) colour.getARGB();
        set.palettes.push_back (palette);
    }
    return set;
}
} // namespace

TEST (AnimatedGIFComponent, EmptyViewPaintsNothingAndItsTimerStops)
{
    AnimatedGIFComponent view;
    view.setSize (50, 50);
    EXPECT_EQ (countPixelsDifferentFrom (snapshot (view), juce::Colours::transparentBlack), 0);
    view.start();
    // With no frames, start still uses a 100 ms delay, and the timer then stops itself within half
    // a second.
    EXPECT_EQ (view.currentDelay, 100);
    EXPECT_TRUE (view.isTimerRunning());
    pumpUntil ([&] { return ! view.isTimerRunning(); }, 500);
    EXPECT_FALSE (view.isTimerRunning());
}

TEST (AnimatedGIFComponent, OneFrameStaysAndStopsTheTimer)
{
    AnimatedGIFComponent view;
    view.setSize (50, 50);
    view.loadFrames (solidFrames ({ { juce::Colours::red, { 10, 10 } } }));
    view.start();
    EXPECT_EQ (view.currentDelay, 1000);
    EXPECT_EQ (snapshot (view).getPixelAt (25, 25), juce::Colours::red);
    // A single frame has nothing to advance to, so the tick leaves frame 0 in place and stops the
    // timer.
    view.timerCallback();
    EXPECT_EQ (view.currentFrame, 0);
    EXPECT_FALSE (view.isTimerRunning());
}

TEST (AnimatedGIFComponent, FramesCycleEveryTickWhateverTheirDelays)
{
    AnimatedGIFComponent view;
    view.setSize (40, 40);
    view.loadFrames (solidFrames ({ { juce::Colours::red, { 10, 10 } }, { juce::Colours::green, { 10, 10 } },
                                    { juce::Colours::blue, { 10, 10 } } }));
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
    {
        view.timerCallback();
        seen.push_back (view.currentFrame);
    }
    // Each tick advances one frame modulo the count, so three frames give 1, 2, 0, 1, 2.
    EXPECT_EQ (seen, (std::vector<int> { 1, 2, 0, 1, 2 }));

    view.currentFrame = 0;
    view.start();
    // The timer runs every 50 ms whatever the frame delays are, which is why frame 2 is reached
    // long before one 1000 ms delay would pass.
    EXPECT_EQ (view.getTimerInterval(), 50);
    ASSERT_TRUE (pumpUntil ([&] { return view.currentFrame == 2; }, 1000)) << "1 s delays do not set the pace";

    view.setSize (80, 80);
    EXPECT_NE (view.currentFrame, -1);
    EXPECT_TRUE (view.isTimerRunning()) << "resizing does not reset the animation";
}

TEST (AnimatedGIFComponent, SmallerFrameUsesTheScaleOfFrameZero)
{
    AnimatedGIFComponent view;
    view.setSize (100, 100);
    // Frame 0 is 10x10 in a 100x100 view, a scale of 10. The 5x5 frame 1 therefore covers only the
    // top-left 50x50, so (25, 25) is blue and (75, 75) is transparent.
    view.loadFrames (solidFrames ({ { juce::Colours::red, { 10, 10 } }, { juce::Colours::blue, { 5, 5 } } }));
    view.currentFrame = 1;
    auto image = snapshot (view);
    EXPECT_EQ (image.getPixelAt (25, 25), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (75, 75).getAlpha(), 0);

    view.currentFrame = 7;
    EXPECT_EQ (countPixelsDifferentFrom (snapshot (view), juce::Colours::transparentBlack), 0)
        << "an index outside the frames draws nothing";
}

TEST (AnimatedGIFComponent, ShippedAnimationDecodes)
{
    auto file = sourceFile ("resources/gif/DeviceStatus.gif");
    juce::FileInputStream in (file);
    ASSERT_TRUE (in.openedOk());
    auto set = GifFrameReader::read (in);
    ASSERT_EQ (set.frames.size(), 12);
    EXPECT_EQ (set.image (0).getWidth(), 300);
    EXPECT_EQ (set.image (0).getHeight(), 300);
    EXPECT_EQ (set.delaysMs[0], 80);

    // The framework's own loader reads the first frame: the two agree.
    auto reference = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reference.isValid());
    const auto first = set.image (0);
    int differing = 0;
    // Every third pixel in each direction is compared, which makes 10,000 samples.
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 300; x += 3)
            differing += first.getPixelAt (x, y).getARGB() != reference.getPixelAt (x, y).getARGB();
    EXPECT_EQ (differing, 0);

    AnimatedGIFComponent view;
    view.setSize (300, 300);
    view.loadFrames (set);
    view.currentFrame = 6;
    // Saves frame 6 as an image file so it can be looked at.
    writePng (snapshot (view), "widgets-device-status-frame6.png");
}

// Every frame on screen, at the size the no-device screen shows it, has the pixels of the
// file's frame: the sums below are of the frames as ImageMagick decodes them
// (`convert 'DeviceStatus.gif[i]' rgba:-`), ARGB words in rows from the top.
TEST (AnimatedGIFComponent, EveryFrameShowsTheFilesPixelsAtTheShownSize)
{
    // This table is indexed by frame number. Frames 1 to 11 repeat in mirrored order, so frames 1
    // and 11, 2 and 10 and so on must render identically.
    const juce::uint32 expected[] = { 0xc257a24bu, 0x676c6ce3u, 0x76791f16u, 0xaaabfa49u, 0x5a29def0u, 0x626b9f84u,
                                      0xe470d510u, 0x626b9f84u, 0x5a29def0u, 0xaaabfa49u, 0x76791f16u, 0x676c6ce3u };
    auto sumOf = [] (const juce::Image& image)
    {
        juce::uint32 h = 2166136261u;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                h = (h ^ image.getPixelAt (x, y).getARGB()) * 16777619u;
        return h;
    };

    juce::FileInputStream in (sourceFile ("resources/gif/DeviceStatus.gif"));
    ASSERT_TRUE (in.openedOk());
    AnimatedGIFComponent view;
    view.setSize (300, 300);
    view.loadFrames (GifFrameReader::read (in));
    ASSERT_EQ (view.frames.size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (view.frames[i].indices->size(), 300u * 300u) << "a byte a pixel";
        // The tick comes before the snapshot, so pass i checks frame (i + 1) % 12. The last pass
        // wraps round to frame 0, so all twelve frames are checked.
        view.timerCallback();   // the frame after the one shown, as the animation steps
        const int shown = (i + 1) % 12;
        ASSERT_EQ (view.currentFrame, shown);
        EXPECT_EQ (sumOf (snapshot (view)), expected[shown]) << "frame " << shown;
    }
}
