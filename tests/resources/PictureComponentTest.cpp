#include "resources/PicturePixels.h"
#include "resources/Pictures.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <iterator>

namespace
{
constexpr const char* wide = "panel_white"; // 1260 x 263

struct PictureComponentTest : public ::testing::Test
{
    void SetUp() override { Pictures::clearCache(); }
    void TearDown() override { Pictures::clearCache(); }
};

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                return false;
    return true;
}
} // namespace

TEST_F (PictureComponentTest, NothingIsDrawnUntilThePictureIsPainted)
{
    PictureComponent picture (wide);
    picture.setBounds (0, 0, 315, 66);
    EXPECT_FALSE (picture.getDrawnImage().isValid());
    EXPECT_EQ (Pictures::drawnCount(), 0);
    EXPECT_EQ (picture.getPicture(), wide);
}

// The drawing has the pixel size of the bounds times the scale it is painted
// at, and it is put on screen one to one: the snapshot holds its pixels unchanged.
TEST_F (PictureComponentTest, DrawnAtTheShownSizeTimesTheScaleAndShownOneToOne)
{
    struct Case { int w, h; float scale; int pixelW, pixelH; };
    const Case cases[] = { { 315, 66, 1.0f, 315, 66 }, { 315, 66, 2.0f, 630, 132 }, { 100, 100, 1.5f, 150, 150 } };
    for (auto& c : cases)
    {
        Pictures::clearCache();
        PictureComponent picture (wide);
        picture.setBounds (0, 0, c.w, c.h);
        auto shot = testing_support::snapshot (picture, c.scale);
        EXPECT_EQ (picture.getDrawnImage().getBounds(), juce::Rectangle<int> (c.pixelW, c.pixelH)) << c.w << " x" << c.scale;
        EXPECT_EQ (Pictures::drawnCount(), 1);
        EXPECT_TRUE (samePixels (shot.convertedToFormat (juce::Image::ARGB), Pictures::drawnAt (wide, c.pixelW, c.pixelH)))
            << c.w << " x" << c.scale;
    }
    // The nominal size stays what code asking for the size gets.
    EXPECT_EQ (Pictures::nominalBounds (wide), juce::Rectangle<int> (1260, 263));
}

TEST_F (PictureComponentTest, ANewSizeIsDrawnOnceTheSizeStaysStill)
{
    PictureComponent picture (wide);
    picture.setBounds (0, 0, 315, 66);
    testing_support::snapshot (picture);
    picture.setBounds (0, 0, 630, 132);
    testing_support::snapshot (picture);
    EXPECT_EQ (picture.getDrawnImage().getWidth(), 315) << "the old drawing, stretched, while the size moves";
    EXPECT_EQ (Pictures::Holder::sizesSettling(), 1) << "one picture waits for its size to settle";

    testing_support::pumpMessages (Pictures::Holder::resizeSettleMs + 150);
    EXPECT_EQ (Pictures::Holder::sizesSettling(), 0) << "the size has settled";
    testing_support::snapshot (picture);
    EXPECT_EQ (picture.getDrawnImage().getBounds(), juce::Rectangle<int> (630, 132));
    EXPECT_EQ (Pictures::drawnCount(), 1) << "the old size is let go";

    // A picture that goes while its size settles leaves nothing waiting.
    {
        PictureComponent passing (wide);
        passing.setBounds (0, 0, 315, 66);
        testing_support::snapshot (passing);
        passing.setBounds (0, 0, 200, 42);
        testing_support::snapshot (passing);
        EXPECT_EQ (Pictures::Holder::sizesSettling(), 1);
    }
    EXPECT_EQ (Pictures::Holder::sizesSettling(), 0);
}

TEST_F (PictureComponentTest, ComponentsOfOneSizeShareOneDrawing)
{
    PictureComponent a (wide), b (wide), c (wide);
    for (auto* p : { &a, &b, &c })
    {
        p->setBounds (0, 0, 200, 42);
        testing_support::snapshot (*p);
    }
    EXPECT_EQ (a.getDrawnImage().getPixelData(), b.getDrawnImage().getPixelData());
    EXPECT_EQ (a.getDrawnImage().getPixelData(), c.getDrawnImage().getPixelData());
    EXPECT_EQ (Pictures::drawnCount(), 1);
}

TEST_F (PictureComponentTest, ReleaseHiddenKeepsOnlyWhatIsShown)
{
    juce::Component window;
    window.setBounds (0, 0, 400, 200);
    PictureComponent shown (wide), hidden ("px49_keyboard"), other ("mote_plus");
    for (auto* p : { &shown, &hidden, &other })
    {
        window.addAndMakeVisible (*p);
        p->setBounds (0, 0, 100, 40);
        testing_support::snapshot (*p);
        ASSERT_TRUE (p->getDrawnImage().isValid());
    }
    window.addToDesktop (0);
    window.setVisible (true);
    hidden.setVisible (false);
    other.setPicture ("mote_minus");
    EXPECT_EQ (Pictures::drawnCount(), 2) << "a new name lets the old drawing go";

    Pictures::releaseHidden();
    EXPECT_TRUE (shown.getDrawnImage().isValid());
    EXPECT_FALSE (hidden.getDrawnImage().isValid());
    EXPECT_EQ (Pictures::drawnCount(), 1);
    EXPECT_EQ (Pictures::drawnBytes(), (size_t) 100 * 40 * 4);
    window.removeFromDesktop();
}

TEST_F (PictureComponentTest, PlainImageShowsWhileNoPictureIsNamed)
{
    PictureComponent picture;
    juce::Image red (juce::Image::ARGB, 4, 4, true);
    red.clear (red.getBounds(), juce::Colours::red);
    picture.setImage (red);
    picture.setBounds (0, 0, 4, 4);
    auto shot = testing_support::snapshot (picture);
    EXPECT_EQ (shot.getPixelAt (1, 1), juce::Colours::red);
}

TEST_F (PictureComponentTest, ButtonKeepsTheAspectRatioCentredAndDrawsAtThatSize)
{
    PictureButton button (wide);
    button.setBounds (0, 0, 400, 200);
    const auto area = button.pictureArea();
    EXPECT_EQ (area.getWidth(), 400);
    EXPECT_EQ (area.getHeight(), 83); // 400 * 263 / 1260, rounded
    EXPECT_EQ (area.getY(), (200 - 83) / 2);
    testing_support::snapshot (button, 2.0f);
    EXPECT_EQ (button.getDrawnImage().getBounds(), juce::Rectangle<int> (800, 166));

    // Under the mouse it is opaque, at rest slightly transparent, down it is overlaid.
    button.setBounds (0, 0, 400, 83);
    testing_support::pumpMessages (Pictures::Holder::resizeSettleMs + 150);
    auto rest = testing_support::snapshot (button);
    button.setState (juce::Button::buttonDown);
    auto down = testing_support::snapshot (button);
    EXPECT_NE (rest.getPixelAt (200, 42), down.getPixelAt (200, 42));
}

// A drawing is copied onto the screen only where it has pixels (frames and
// outlines are mostly empty inside): every catalogued picture still lands whole,
// pixel for pixel, at scale 1 and, for the frames that are mostly empty, at 1.5.
TEST_F (PictureComponentTest, EveryPictureLandsWholeWhereverItHasPixels)
{
    const char* const frames[] = { "orvx_page_frame", "px49_transport_frame_off", "px49_touchpad_dash_frame",
                                   "ksr_dashed_frame", "orvx_button_off" };
    for (auto& name : Pictures::allNames())
    {
        const auto nominal = Pictures::nominalBounds (name);
        const double fit = 240.0 / juce::jmax (nominal.getWidth(), nominal.getHeight());
        // Even sizes, so that 1.5 times them is a whole number of pixels.
        const int w = 2 * juce::jmax (1, juce::roundToInt (nominal.getWidth() * fit / 2.0));
        const int h = 2 * juce::jmax (1, juce::roundToInt (nominal.getHeight() * fit / 2.0));
        const bool frame = std::any_of (std::begin (frames), std::end (frames), [&] (const char* f) { return name == f; });
        for (float scale : { 1.0f, 1.5f })
        {
            if (scale != 1.0f && ! frame)
                continue;
            Pictures::clearCache();
            PictureComponent picture (name);
            picture.setBounds (0, 0, w, h);
            auto shot = testing_support::snapshot (picture, scale).convertedToFormat (juce::Image::ARGB);
            const auto drawn = Pictures::drawnAt (name, juce::roundToInt ((float) w * scale), juce::roundToInt ((float) h * scale));
            EXPECT_TRUE (samePixels (shot, drawn)) << name << " at " << w << " x " << h << " x" << scale;
        }
    }
    for (auto* name : frames)
        EXPECT_TRUE (Pictures::contains (name)) << name;
}

// A picture drawn opaque at every size (the device surfaces of the Lumo Series page)
// is kept without alpha, whether drawn at once or ahead on the picture threads, with
// the pixels of a drawing with alpha; its component is opaque, so that nothing under
// it is painted.
TEST_F (PictureComponentTest, AnOpaquePictureIsKeptWithoutAlphaAndNothingUnderItIsPainted)
{
    juce::StringArray opaque;
    for (auto& name : Pictures::allNames())
        if (Pictures::isOpaque (name))
            opaque.add (name);
    EXPECT_EQ (opaque, juce::StringArray ({ "lumo_channel_strip", "lumo_full_surface" }));
    EXPECT_FALSE (Pictures::isOpaque (wide));

    struct Size { int w, h; };
    for (auto& name : opaque)
        for (auto size : { Size { 687, 487 }, Size { 101, 33 } })   // drawn in bands, and in one piece
        {
            Pictures::clearCache();
            const auto kept = Pictures::drawnAt (name, size.w, size.h);
            EXPECT_EQ (kept.getFormat(), juce::Image::RGB) << name << " at " << size.w;
            juce::Image withAlpha (juce::Image::ARGB, size.w, size.h, true, juce::SoftwareImageType());
            {
                juce::Graphics g (withAlpha);
                Pictures::draw (g, name, { 0.0f, 0.0f, (float) size.w, (float) size.h });
            }
            int notOpaque = 0, differing = 0;
            for (int y = 0; y < size.h; ++y)
                for (int x = 0; x < size.w; ++x)
                {
                    notOpaque += withAlpha.getPixelAt (x, y).getAlpha() != 255 ? 1 : 0;
                    differing += withAlpha.getPixelAt (x, y) != kept.getPixelAt (x, y) ? 1 : 0;
                }
            EXPECT_EQ (notOpaque, 0) << name << " at " << size.w;
            // The kept one may be drawn in bands, which rounds a few edges differently.
            EXPECT_LE (differing, size.w * size.h / 1000) << name << " at " << size.w;
        }

    // A parent paints only around an opaque picture; a picture with alpha lets it paint under.
    struct Parent final : public juce::Component
    {
        juce::Rectangle<int> painted;
        void paint (juce::Graphics& g) override
        {
            painted = g.getClipBounds();
            g.fillAll (juce::Colours::red);
        }
    };
    Parent parent;
    parent.setBounds (0, 0, 200, 100);
    PictureComponent surface ("lumo_full_surface");
    parent.addAndMakeVisible (surface);
    surface.setBounds (0, 0, 100, 100);
    EXPECT_TRUE (surface.isOpaque());
    auto shot = testing_support::snapshot (parent);
    EXPECT_EQ (parent.painted, juce::Rectangle<int> (100, 0, 100, 100));
    const auto drawn = Pictures::drawnAt ("lumo_full_surface", 100, 100);
    EXPECT_EQ (shot.getPixelAt (50, 50), drawn.getPixelAt (50, 50));
    EXPECT_EQ (shot.getPixelAt (150, 50), juce::Colours::red);

    surface.setPicture (wide);
    EXPECT_FALSE (surface.isOpaque());
    testing_support::snapshot (parent);
    EXPECT_EQ (parent.painted, parent.getLocalBounds());
}

// A picture that always lies on the window's black is kept flattened onto it: opaque, so
// the window paints nothing under it, and copied rather than blended. The window shows
// it exactly as it shows the picture blended over its black, drawn in bands or in one
// piece, its shaded middle filled row by row or not.
TEST_F (PictureComponentTest, APictureShownOnBlackIsOpaqueAndLandsAsBlendedOverBlack)
{
    struct Window final : public juce::Component
    {
        juce::Rectangle<int> painted;
        void paint (juce::Graphics& g) override
        {
            painted = g.getClipBounds();
            g.fillAll (juce::Colours::black);
        }
    };
    struct Case
    {
        const char* name;
        int w, h;
    };
    for (auto c : { Case { wide, 708, 133 }, Case { wide, 315, 66 }, Case { "orvx_button_off", 585, 180 } })
    {
        SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (c.w));
        Window window;
        window.setBounds (0, 0, c.w + 40, c.h);
        PictureComponent picture (c.name);
        window.addAndMakeVisible (picture);
        picture.setBounds (0, 0, c.w, c.h);

        Pictures::clearCache();
        EXPECT_FALSE (picture.isOpaque());
        const auto blended = testing_support::snapshot (window);

        picture.setShownOnBlack (true);
        EXPECT_TRUE (picture.isOpaque());
        const auto flattened = testing_support::snapshot (window);
        EXPECT_EQ (window.painted, juce::Rectangle<int> (c.w, 0, 40, c.h));
        EXPECT_EQ (picture.getDrawnImage().getFormat(), juce::Image::RGB);
        EXPECT_TRUE (samePixels (blended, flattened));

        // Drawn ahead on the picture threads, the same.
        Pictures::clearCache();
        Pictures::drawShownAhead();
        Pictures::finishDrawingAhead();
        EXPECT_TRUE (samePixels (blended, testing_support::snapshot (window)));
        picture.setPicture (c.name);
        EXPECT_TRUE (picture.isOpaque());
    }
}

// The middle of a picture is kept in a simpler form beside its drawing when it is most
// of it: rows of one colour (a section panel, black inside its outline; the white
// panel, shaded from top to bottom) or opaque pixels (a device picture). At full
// opacity the rows are filled and the pixels copied without alpha; over any
// background the window shows what blending the whole drawing shows, pixel for pixel.
TEST_F (PictureComponentTest, APicturesMiddleIsFilledOrCopiedAndLandsAsBlended)
{
    struct Case
    {
        const char* name;
        int w, h;
        bool rows;
    };
    const Case cases[] = { { "haldor_pad_off", 456, 295, true }, { "panel_white", 708, 133, true },
                           { "ks8h_keyboard", 693, 116, false } };
    auto background = [] (juce::Graphics& g)
    {
        g.setGradientFill ({ juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue.withAlpha (0.5f), 700.0f, 300.0f, false });
        g.fillAll();
    };
    struct Back final : public juce::Component
    {
        std::function<void (juce::Graphics&)> onPaint;
        void paint (juce::Graphics& g) override { onPaint (g); }
    };
    for (auto& c : cases)
        for (float opacity : { 1.0f, 0.5f })   // a picture component; a paint of the picture at half opacity
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (opacity));
            Pictures::clearCache();
            const juce::Rectangle<int> area (20, 30, c.w, c.h);
            Back back;
            back.setBounds (0, 0, c.w + 40, c.h + 60);
            PictureComponent picture;
            back.onPaint = background;
            if (opacity == 1.0f)
            {
                picture.setPicture (c.name);
                back.addAndMakeVisible (picture);
                picture.setBounds (area);
            }
            else
                back.onPaint = [&] (juce::Graphics& g)
                {
                    background (g);
                    Pictures::paint (g, c.name, area.toFloat(), opacity);
                };
            const auto shot = testing_support::snapshot (back);

            const auto core = Pictures::coreOfDrawn (c.name, c.w, c.h);
            EXPECT_GE (core.area.getWidth() * core.area.getHeight() * 2, c.w * c.h);
            EXPECT_EQ ((int) core.rows.size(), c.rows ? core.area.getHeight() : 0);
            EXPECT_EQ (core.pixels.isValid(), ! c.rows);

            juce::Image expected (juce::Image::ARGB, back.getWidth(), back.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (expected);
                background (g);
                g.setOpacity (opacity);
                g.drawImageAt (Pictures::drawnAt (c.name, c.w, c.h), area.getX(), area.getY());
            }
            EXPECT_TRUE (samePixels (shot.convertedToFormat (juce::Image::ARGB), expected));
        }
}

// Drawn ahead on the picture threads, in bands, an opaque picture is kept without alpha too.
TEST_F (PictureComponentTest, AnOpaquePictureDrawnAheadIsKeptWithoutAlpha)
{
    juce::Component window;
    window.setBounds (0, 0, 700, 500);
    PictureComponent surface ("lumo_full_surface");
    window.addAndMakeVisible (surface);
    surface.setBounds (0, 0, 687, 487);
    window.addToDesktop (0);
    window.setVisible (true);

    Pictures::drawShownAhead();
    testing_support::snapshot (surface);
    EXPECT_EQ (surface.getDrawnImage().getFormat(), juce::Image::RGB);
    EXPECT_EQ (surface.getDrawnImage().getPixelData(), Pictures::drawnAt ("lumo_full_surface", 687, 487).getPixelData());
    window.removeFromDesktop();
}

// The model switch draws the shown pictures ahead, on several threads, at the pixels
// they take on the screen; the window's paint then takes exactly those drawings, on a
// scaled desktop too. Hidden ones and ones scrolled out of their viewport are not drawn.
TEST_F (PictureComponentTest, ShownPicturesAreDrawnAheadAndPaintedAsDrawn)
{
    for (auto& c : testing_support::scaledDesktops)
    {
        SCOPED_TRACE (c.desktop);
        Pictures::clearCache();
        const testing_support::ScaledDesktop desktop (c);
        testing_support::PaintedWindow window;
        window.setBounds (0, 0, 400, 300);
        PictureComponent keyboard ("px49_keyboard"), hidden ("mote_plus");
        PictureButton button ("button_send_en");
        juce::Viewport view;
        juce::Component page;
        PictureComponent inSight ("mote_minus"), outOfSight ("ksr_dashed_frame");
        window.addAndMakeVisible (keyboard);
        window.addAndMakeVisible (hidden);
        window.addAndMakeVisible (button);
        window.addAndMakeVisible (view);
        keyboard.setBounds (0, 0, 360, 60);
        hidden.setBounds (0, 60, 50, 50);
        hidden.setVisible (false);
        button.setBounds (0, 120, 100, 60); // the picture keeps its aspect ratio inside
        view.setBounds (200, 120, 100, 100);
        view.setViewedComponent (&page, false);
        page.setBounds (0, 0, 100, 400);
        page.addAndMakeVisible (inSight);
        page.addAndMakeVisible (outOfSight);
        inSight.setBounds (0, 10, 40, 30);
        outOfSight.setBounds (0, 300, 80, 40);
        window.addToDesktop (0);
        window.setVisible (true);

        Pictures::drawShownAhead();

        auto drawn = [] (const juce::String& name, int w, int h)
        {
            for (auto& d : Pictures::drawnPictures())
                if (d.name == name && d.width == w && d.height == h)
                    return true;
            return false;
        };
        const int px = c.pixels;
        const auto buttonArea = button.pictureArea();
        EXPECT_TRUE (drawn ("px49_keyboard", 360 * px, 60 * px));
        EXPECT_TRUE (drawn ("button_send_en", buttonArea.getWidth() * px, buttonArea.getHeight() * px));
        EXPECT_TRUE (drawn ("mote_minus", 40 * px, 30 * px));
        EXPECT_EQ (Pictures::drawnCount(), 3) << "neither the hidden picture nor the one out of sight";

        // The window's paint takes the drawings made ahead and draws none of its own,
        // and each is the picture at that size.
        const auto ahead = Pictures::drawnAt ("px49_keyboard", 360 * px, 60 * px);
        ASSERT_TRUE (window.paintNow()) << "the window was not painted";
        ASSERT_EQ (window.paintedAt, (float) px);
        EXPECT_EQ (keyboard.getDrawnImage().getPixelData(), ahead.getPixelData());
        EXPECT_EQ (Pictures::drawnCount(), 3) << "the paint drew pictures of its own";
        juce::Image whole (juce::Image::ARGB, 360 * px, 60 * px, true, juce::SoftwareImageType());
        {
            juce::Graphics g (whole);
            Pictures::draw (g, "px49_keyboard", { 0.0f, 0.0f, 360.0f * (float) px, 60.0f * (float) px });
        }
        int differing = 0;
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                differing += ahead.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
        EXPECT_LE (differing, whole.getWidth() * whole.getHeight() / 1000);
        window.removeFromDesktop();
    }
}

// The model switch hands the shown pictures to the picture threads and returns at
// once; the frame then waits for each picture as it paints it. What the threads
// drew is pixel for pixel what a paint draws when nothing was drawn ahead.
TEST_F (PictureComponentTest, TheSwitchHandsThePicturesToThePictureThreadsAndThePaintWaitsForThem)
{
    if (juce::SystemStats::getNumCpus() < 2)
        GTEST_SKIP() << "one processor: the pictures are drawn on the message thread";

    juce::Component window;
    window.setBounds (0, 0, 400, 300);
    PictureComponent keyboard ("px49_keyboard"), frame ("orvx_page_frame"), plus ("mote_plus");
    window.addAndMakeVisible (keyboard);
    window.addAndMakeVisible (frame);
    window.addAndMakeVisible (plus);
    keyboard.setBounds (0, 0, 360, 60);   // large: drawn in bands on several threads
    frame.setBounds (0, 60, 300, 200);
    plus.setBounds (320, 80, 30, 30);
    window.addToDesktop (0);
    window.setVisible (true);

    // The memory the pictures are drawn into held other pictures before: the threads
    // clear what they draw into.
    {
        auto earlier = PicturePixels::make (720, 360);
        earlier.clear (earlier.getBounds(), juce::Colours::red);
    }

    // Another painting handed over with the pictures waits until the test lets it
    // go: a switch that drew them itself, or waited for them, would not return.
    std::promise<void> letGo;
    auto released = letGo.get_future().share();
    std::atomic<bool> ranElsewhere { false }, wasLetGo { false };
    std::vector<std::function<void()>> others;
    others.push_back ([released, &ranElsewhere, &wasLetGo]
    {
        ranElsewhere = ! juce::MessageManager::getInstance()->isThisTheMessageThread();
        wasLetGo = released.wait_for (std::chrono::seconds (10)) == std::future_status::ready;
    });
    Pictures::drawShownAhead (std::move (others));
    letGo.set_value();

    // The paint waits for what the threads draw, and keeps exactly that.
    testing_support::snapshot (window);
    Pictures::finishDrawingAhead();
    EXPECT_TRUE (ranElsewhere);
    EXPECT_TRUE (wasLetGo) << "drawShownAhead returned before its paintings had run";
    const auto ahead = Pictures::drawnPictures();
    EXPECT_EQ (ahead.size(), 3u);

    std::vector<juce::Image> drawnAhead;
    for (auto* p : { &keyboard, &frame, &plus })
    {
        ASSERT_TRUE (p->getDrawnImage().isValid()) << p->getPicture();
        drawnAhead.push_back (p->getDrawnImage().createCopy());
    }

    // The same pictures drawn when the paint asks for them.
    Pictures::clearCache();
    testing_support::snapshot (window);
    int i = 0;
    for (auto* p : { &keyboard, &frame, &plus })
        EXPECT_TRUE (samePixels (drawnAhead[(size_t) i++], p->getDrawnImage())) << p->getPicture();
    window.removeFromDesktop();
}
