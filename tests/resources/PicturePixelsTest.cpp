#include "resources/PicturePixels.h"
#include "resources/Pictures.h"
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
int countPixels (const juce::Image& image, juce::Colour c, juce::Rectangle<int> within)
{
    int n = 0;
    for (int y = within.getY(); y < within.getBottom(); ++y)
        for (int x = within.getX(); x < within.getRight(); ++x)
            n += image.getPixelAt (x, y).getARGB() == c.getARGB() ? 1 : 0;
    return n;
}

// The largest difference of one channel between two drawings of one size, and how
// many pixels differ at all.
struct Difference
{
    int largest = 0;
    int pixels = 0;
};

// The premultiplied pixel as kept (an opaque picture is kept without alpha, three bytes a pixel).
juce::PixelARGB pixelAt (const juce::Image::BitmapData& d, int x, int y)
{
    juce::PixelARGB p;
    if (d.pixelFormat == juce::Image::RGB)
        p.set (*reinterpret_cast<const juce::PixelRGB*> (d.getPixelPointer (x, y)));
    else
        p = *reinterpret_cast<const juce::PixelARGB*> (d.getPixelPointer (x, y));
    return p;
}

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto pa = pixelAt (da, x, y), pb = pixelAt (db, x, y);
            int most = 0;
            for (auto [ca, cb] : { std::pair { pa.getAlpha(), pb.getAlpha() }, std::pair { pa.getRed(), pb.getRed() },
                                   std::pair { pa.getGreen(), pb.getGreen() }, std::pair { pa.getBlue(), pb.getBlue() } })
                most = juce::jmax (most, std::abs ((int) ca - (int) cb));
            d.largest = juce::jmax (d.largest, most);
            d.pixels += most > 0 ? 1 : 0;
        }
    return d;
}
} // namespace

// Memory a model's pictures let go is used again for the next model's: what is
// made must still come out cleared.
TEST (PicturePixelsTest, AnImageIsClearWhenItsMemoryIsUsedAgain)
{
    const auto usedBefore = PicturePixels::usedBytes();
    {
        auto first = PicturePixels::make (300, 200);
        juce::Graphics (first).fillAll (juce::Colours::red);
        ASSERT_EQ (countPixels (first, juce::Colours::red, first.getBounds()), 300 * 200);
        EXPECT_GE (PicturePixels::usedBytes(), usedBefore + 300 * 200 * 4);
    }
    EXPECT_EQ (PicturePixels::usedBytes(), usedBefore);

    auto second = PicturePixels::make (300, 200);
    EXPECT_EQ (countPixels (second, juce::Colours::transparentBlack, second.getBounds()), 300 * 200);
}

TEST (PicturePixelsTest, AViewOfRowsDrawsIntoThoseRowsOnly)
{
    auto image = PicturePixels::make (64, 90);
    {
        auto middle = PicturePixels::rows (image, 30, 20);
        ASSERT_EQ (middle.getBounds(), juce::Rectangle<int> (0, 0, 64, 20));
        juce::Graphics g (middle);
        g.setOrigin (0, -30);
        // Drawn in the whole picture's coordinates, cut to the view's rows.
        g.setColour (juce::Colours::blue);
        g.fillRect (0, 0, 64, 90);
    }
    EXPECT_EQ (countPixels (image, juce::Colours::blue, { 0, 30, 64, 20 }), 64 * 20);
    EXPECT_EQ (countPixels (image, juce::Colours::transparentBlack, { 0, 0, 64, 30 }), 64 * 30);
    EXPECT_EQ (countPixels (image, juce::Colours::transparentBlack, { 0, 50, 64, 40 }), 64 * 40);

    // Copies are images of their own.
    auto copy = image.createCopy();
    juce::Graphics (image).fillAll (juce::Colours::green);
    EXPECT_EQ (countPixels (copy, juce::Colours::blue, { 0, 30, 64, 20 }), 64 * 20);
}

TEST (PicturePixelsTest, RowsOutsideTheImageGiveNoView)
{
    auto image = PicturePixels::make (10, 10);
    EXPECT_TRUE (PicturePixels::rows (image, 5, 6).isNull());
    EXPECT_TRUE (PicturePixels::rows (image, -1, 2).isNull());
    EXPECT_TRUE (PicturePixels::rows (image, 0, 0).isNull());
    EXPECT_TRUE (PicturePixels::make (0, 10).isNull());
}

// A picture larger than a block has memory of its own, which goes back when the
// picture goes; one empty block of the usual size is kept for the next pictures.
TEST (PicturePixelsTest, AVeryLargePictureGivesItsMemoryBack)
{
    const auto reservedBefore = PicturePixels::reservedBytes();
    {
        auto large = PicturePixels::make (2400, 800); // 7.3 MiB
        EXPECT_GE (PicturePixels::reservedBytes(), reservedBefore + 2400 * 800 * 4);
    }
    EXPECT_LE (PicturePixels::reservedBytes(), reservedBefore + ((size_t) 2 << 20));
}

// Large pictures are drawn in bands of rows on several threads at once. Each band
// draws the whole picture cut to its rows, which lands on the same pixels as one
// drawing: shapes, gradients and the captions of every picture.
TEST (PicturePixelsTest, EveryPictureDrawnInBandsMatchesOneDrawing)
{
    int banded = 0;
    for (auto& name : Pictures::allNames())
    {
        const auto nominal = Pictures::nominalBounds (name);
        const double fit = 720.0 / juce::jmax (nominal.getWidth(), nominal.getHeight());
        const int w = juce::jmax (1, juce::roundToInt (nominal.getWidth() * fit));
        const int h = juce::jmax (1, juce::roundToInt (nominal.getHeight() * fit));
        if (w * h < 200 * 200 || h < 48)
            continue;
        ++banded;

        Pictures::clearCache();
        const auto bands = Pictures::drawnAt (name, w, h);
        juce::Image whole (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        {
            juce::Graphics g (whole);
            Pictures::draw (g, name, { 0.0f, 0.0f, (float) w, (float) h });
        }
        const auto d = compare (bands, whole);
        // Moving a shape by a whole number of rows may round an edge's coverage or
        // a gradient's step differently on a few pixels; nothing that shows.
        EXPECT_LE (d.largest, 32) << name << " at " << w << " x " << h;
        EXPECT_LE (d.pixels, w * h / 1000) << name << " at " << w << " x " << h;
    }
    Pictures::clearCache();
    EXPECT_GT (banded, 0);
}
