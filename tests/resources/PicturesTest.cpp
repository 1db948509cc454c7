/*
 * Tests the picture catalogue and the device section tables that place pictures in the main
 * window. The early tests check each catalogued name's size, pixels and caching, and the section
 * tables' lookups by model and product id. The later ones check that hover glows are fainter than
 * selected ones and that the device and glow painters put each control in one window spot. The
 * last test writes three PNG sheets to look at, then checks them for drawn pictures, lit glows in
 * each family's colour, and distinct variants.
 */
#include "resources/Pictures.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

TEST (Pictures, EveryCataloguedNameResolvesAtItsNominalSize)
{
    auto names = Pictures::allNames();
    ASSERT_FALSE (names.isEmpty());
    for (auto& name : names)
    {
        auto nominal = Pictures::nominalBounds (name);
        ASSERT_GT (nominal.getWidth(), 0) << name;
        ASSERT_GT (nominal.getHeight(), 0) << name;
        auto image = Pictures::get (name);
        ASSERT_TRUE (image.isValid()) << name;
        // A picture whose longer side exceeds maxDrawnSide comes back scaled so that its longer
        // side is exactly maxDrawnSide, with the shorter side following the nominal aspect ratio;
        // otherwise it comes back at its nominal size.
        if (juce::jmax (nominal.getWidth(), nominal.getHeight()) <= Pictures::maxDrawnSide)
            EXPECT_EQ (image.getBounds(), nominal) << name;
        else
        {
            EXPECT_EQ (juce::jmax (image.getWidth(), image.getHeight()), Pictures::maxDrawnSide) << name;
            // Same aspect ratio, to the rounding of one pixel.
            EXPECT_NEAR (image.getHeight(), (double) nominal.getHeight() * image.getWidth() / nominal.getWidth(), 1.0) << name;
        }
        // A picture that resolves but draws nothing would stay all transparent black, so at least
        // one pixel must differ.
        EXPECT_GT (testing_support::countPixelsDifferentFrom (image, juce::Colours::transparentBlack), 0)
            << name << " is empty";
    }
}

TEST (Pictures, NamesTheMainWindowUses)
{
    EXPECT_EQ (Pictures::nominalBounds ("panel_white"), juce::Rectangle<int> (1260, 263));
    EXPECT_EQ (Pictures::nominalBounds ("px49_keyboard"), juce::Rectangle<int> (1145, 191));
    // An unknown name gives an invalid image and empty bounds rather than failing, which is how
    // callers can tell it is missing.
    EXPECT_FALSE (Pictures::get ("no such picture").isValid());
    EXPECT_TRUE (Pictures::nominalBounds ("no such picture").isEmpty());
}

TEST (Pictures, CachedImageIsTheSameObject)
{
    auto a = Pictures::get ("panel_white");
    auto b = Pictures::get ("panel_white");
    // Comparing the pixel data pointers, not the pixels, checks that both gets share one bitmap
    // rather than drawing the picture twice.
    EXPECT_EQ (a.getPixelData(), b.getPixelData());
}

// ---- The main window's pictures ---------------------------------------------

#include "resources/pictures/DevicePainting.h"
#include "resources/pictures/DeviceSections.h"
#include "resources/pictures/PictureNames.h"

namespace
{
// Areas are fractions of the window, so scaling by the window size gives pixels: { 0.15, 0.72,
// 0.7, 0.26 } in a 2100 x 1160 window is x 315, y 835.2, 1470 wide, 301.6 high.
juce::Rectangle<float> inWindow (DeviceSections::Area a, float w, float h)
{
    return { a.x * w, a.y * h, a.w * w, a.h * h };
}

// Where the contact sheet draws a picture in its cell: centred, as large as fits, and at
// least two pixels thick so that hairlines show too.
juce::Rectangle<float> placeOnSheet (const juce::Image& image, juce::Rectangle<float> frame)
{
    // Centred placement scales the picture to fit the frame with its aspect ratio kept, then
    // widens a side under 2 pixels about the centre: a 1000 x 1 hairline in a 308 x 148 frame is
    // placed 308 x 0.308 and comes out 308 x 2.
    auto placed = juce::RectanglePlacement (juce::RectanglePlacement::centred).appliedTo (image.getBounds().toFloat(), frame);
    return placed.withSizeKeepingCentre (juce::jmax (2.0f, placed.getWidth()), juce::jmax (2.0f, placed.getHeight()));
}

float maxAlpha (const juce::Image& image)
{
    // Reads every pixel, so the result is the peak alpha anywhere in the picture, scaled to 0 to
    // 1.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    int best = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            best = juce::jmax (best, (int) data.getPixelColour (x, y).getAlpha());
    return (float) best / 255.0f;
}
} // namespace

TEST (Pictures, EveryPictureTheSectionTablesNameIsCatalogued)
{
    for (auto& d : DeviceSections::all())
    {
        // Picture and panel names are both looked up, since the sheets below draw each device over
        // its panel.
        EXPECT_TRUE (Pictures::contains (d.picture)) << d.picture;
        EXPECT_TRUE (Pictures::contains (d.panel)) << d.panel;
        auto picture = d.pictureArea;
        for (auto& s : d.sections)
        {
            // Each hot-spot's centre lies on its device picture.
            auto cx = s.hotSpotArea.x + s.hotSpotArea.w * 0.5f, cy = s.hotSpotArea.y + s.hotSpotArea.h * 0.5f;
            // The test is strict, so a centre on the picture's very edge fails; both areas are in
            // the same window fractions.
            EXPECT_TRUE (cx > picture.x && cx < picture.x + picture.w && cy > picture.y && cy < picture.y + picture.h)
                << d.name << " " << s.hotSpot;
            for (auto& g : s.glows)
                EXPECT_TRUE (Pictures::contains (g.picture)) << g.picture;
        }
    }
}

TEST (Pictures, SectionTablesFollowTheModelAndProductId)
{
    struct Case { const char* model; const char* productId; const char* picture; };
    // Orvex and Haldor pick their table by product id, matched as the exact string: an unknown or
    // differently cased id ("2B66") falls to the same table as no id, the Orvex 4.
    const Case cases[] = {
        { "Plexa 49", "", PictureNames::px49Keyboard },
        { "Plexa 25", "", PictureNames::px25Keyboard },
        { "KS8H", "", PictureNames::ks8hKeyboard },
        { "MOTE+", "", PictureNames::motePlusKeyboard },
        { "Orvex", "2b66", PictureNames::orvex6Keyboard },
        { "Orvex", "2b67", PictureNames::orvex8Keyboard },
        { "Orvex", "2b49", PictureNames::orvex8hKeyboard },
        { "Orvex", "2b65", PictureNames::orvex4Keyboard },
        { "Orvex", "2B66", PictureNames::orvex4Keyboard },
        { "Orvex", "", PictureNames::orvex4Keyboard },
        { "Haldor", "2b57", PictureNames::haldor8Keyboard },
        { "Haldor", "2b56", PictureNames::haldor6Keyboard },
    };
    for (auto& c : cases)
    {
        auto* d = DeviceSections::find (c.model, c.productId);
        ASSERT_NE (d, nullptr) << c.model << " " << c.productId;
        EXPECT_STREQ (d->picture, c.picture) << c.model << " " << c.productId;
    }
    // An unknown model and an empty model both give null, not a default table.
    EXPECT_EQ (DeviceSections::find ("Lumo Series", ""), nullptr);
    EXPECT_EQ (DeviceSections::find ("", ""), nullptr);

    // The Orvex 4 has no fader bank; the Orvex 6 has one glow over all eight faders.
    auto hasFaders = [] (const DeviceSections::Device* d)
    {
        // True only when the fader-line section exists and has exactly one glow; a section with
        // several glows counts as no fader bank.
        for (auto& s : d->sections)
            if (juce::String (s.hotSpot) == "ORVX_FeaderLine")
                return s.glows.size() == 1;
        return false;
    };
    EXPECT_FALSE (hasFaders (DeviceSections::find ("Orvex", "")));
    EXPECT_TRUE (hasFaders (DeviceSections::find ("Orvex", "2b66")));
}

TEST (Pictures, HoverGlowIsTheSelectedGlowAtAboutHalfOpacity)
{
    // Each pair is a hover glow (the "50" name) and the selected glow (the "100" name) of one
    // control.
    const std::pair<const char*, const char*> pairs[] = {
        { PictureNames::px49KeyboardGlow50, PictureNames::px49KeyboardGlow100 },
        { PictureNames::px49KnobsGlow50, PictureNames::px49KnobsGlow100 },
        { PictureNames::moteJoystickGlow50, PictureNames::moteJoystickGlow100 },
        { PictureNames::motePlusPadsGlow50, PictureNames::motePlusPadsGlow100 },
        { PictureNames::ksrXKnobGlow50, PictureNames::ksrXKnobGlow100 },
        { PictureNames::ksrPedalGlow50, PictureNames::ksrPedalGlow100 },
    };
    for (auto& [hover, selected] : pairs)
    {
        // Peak alphas are compared because the glows have soft edges: peaks of 128 and 255 give
        // 0.50, inside the allowed 0.45 to 0.65.
        auto ratio = maxAlpha (Pictures::get (hover)) / maxAlpha (Pictures::get (selected));
        EXPECT_GT (ratio, 0.45f) << hover;
        EXPECT_LT (ratio, 0.65f) << hover;
    }
}

TEST (Pictures, GlowsAndDevicePicturesPlaceEachControlAlike)
{
    // The device painter places the controls within its picture's rectangle, the
    // glow painter within the glow's: in window terms they must coincide.
    const float w = 1050.0f, h = 580.0f;
    for (auto& d : DeviceSections::all())
        for (auto& s : d.sections)
        {
            // The device painter gets the device's picture area and its window rectangle, the glow
            // painter the glow's area and rectangle; control i of one list must match control i of
            // the other.
            auto onDevice = DevicePainting::itemsIn (d, s, d.pictureArea, inWindow (d.pictureArea, w, h));
            for (auto& glow : s.glows)
            {
                auto onGlow = DevicePainting::itemsIn (d, s, glow.area, inWindow (glow.area, w, h));
                ASSERT_EQ (onGlow.size(), onDevice.size()) << d.name << " " << s.hotSpot;
                for (size_t i = 0; i < onGlow.size(); ++i)
                {
                    // Centres and width must agree within half a pixel; heights are not compared.
                    EXPECT_NEAR (onGlow[i].getCentreX(), onDevice[i].getCentreX(), 0.5f) << d.name << " " << s.hotSpot << " " << i;
                    EXPECT_NEAR (onGlow[i].getCentreY(), onDevice[i].getCentreY(), 0.5f) << d.name << " " << s.hotSpot << " " << i;
                    EXPECT_NEAR (onGlow[i].getWidth(), onDevice[i].getWidth(), 0.5f) << d.name << " " << s.hotSpot << " " << i;
                }
            }
            // Each control lies (mostly) under its hot-spot or, in a group, under its own glow.
            for (size_t i = 0; i < onDevice.size(); ++i)
            {
                // In a group each control is checked against its own glow's rectangle, indexed
                // alike, otherwise against the section's hot-spot; the 1 pixel expansion lets a
                // centre sit on the border.
                auto under = DevicePainting::isGroup (s) ? inWindow (s.glows[i].area, w, h) : inWindow (s.hotSpotArea, w, h);
                EXPECT_TRUE (under.expanded (1.0f).contains (onDevice[i].getCentre())) << d.name << " " << s.hotSpot << " " << i;
            }
        }
}

// Writes two sheets to look at: every picture on its own, and every device
// picture in its window place with its selected glows laid over it (hot-spots
// outlined in green), as the window shows them.
TEST (Pictures, ContactSheets)
{
    // Rows round up: 13 names need (13 + 5) / 6 = 3 rows, a sheet of 1920 x 570.
    const int cellW = 320, cellH = 190, cols = 6;
    auto names = Pictures::allNames();
    juce::Image sheet (juce::Image::RGB, cellW * cols, cellH * ((names.size() + cols - 1) / cols), true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff050506));
        for (int i = 0; i < names.size(); ++i)
        {
            // Cell i lies in column i % 6 and row i / 6, so cell 7 starts at (320, 190).
            juce::Rectangle<float> cell ((float) (cellW * (i % cols)), (float) (cellH * (i / cols)), (float) cellW, (float) cellH);
            auto image = Pictures::get (names[i]);
            auto nominal = Pictures::nominalBounds (names[i]);
            g.setColour (juce::Colour (0xff202024));
            g.drawRect (cell);
            // The bottom 30 pixels are kept for the caption, leaving 320 x 160 for the picture;
            // the check below rebuilds this frame as cellH - 30.
            auto label = cell.removeFromBottom (30.0f);
            // stretchToFit draws into the rectangle placeOnSheet already chose, so the placement
            // checked below is the one drawn.
            g.drawImage (image, placeOnSheet (image, cell.reduced (6.0f)), juce::RectanglePlacement::stretchToFit);
            g.setColour (juce::Colours::white);
            g.setFont (12.0f);
            g.drawText (names[i] + "  " + juce::String (nominal.getWidth()) + " x " + juce::String (nominal.getHeight()),
                        label.toNearestInt(), juce::Justification::centred);
        }
    }
    auto file = testing_support::writePng (sheet, "pictures-contact-sheet.png");
    EXPECT_TRUE (file.existsAsFile());

    // Every cell shows its picture: a part of where it lies differs from the background
    // (outlines and frames cover little of their rectangle, filled pictures much).
    for (int i = 0; i < names.size(); ++i)
    {
        juce::Rectangle<float> frame ((float) (cellW * (i % cols)), (float) (cellH * (i / cols)), (float) cellW, (float) cellH - 30.0f);
        const auto placed = placeOnSheet (Pictures::get (names[i]), frame.reduced (6.0f)).getSmallestIntegerContainer();
        // Needs more than one pixel in 200 of the placed rectangle to differ from the background:
        // a 308 x 64 placement needs over 98.
        EXPECT_GT (testing_support::countPixelsDifferentFrom (sheet, juce::Colour (0xff050506), placed), placed.getWidth() * placed.getHeight() / 200)
            << names[i] << " shows on the sheet";
    }

    // The window is drawn at twice 1050 x 580, and only its lower band, where the device pictures
    // lie, is kept; each device gets a row as high as that band.
    const float w = 2100.0f, h = 1160.0f;
    auto crop = inWindow ({ 0.15f, 0.72f, 0.7f, 0.26f }, w, h);
    auto& devices = DeviceSections::all();
    juce::Image overlay (juce::Image::RGB, (int) crop.getWidth(), (int) crop.getHeight() * (int) devices.size(), true);
    {
        juce::Graphics g (overlay);
        g.fillAll (juce::Colours::black);
        int row = 0;
        for (auto& d : devices)
        {
            juce::Graphics::ScopedSaveState state (g);
            // The clip keeps a device inside its own row; the translation moves the band's
            // top-left to that row's top, so every device is drawn in its own window place.
            g.reduceClipRegion (0, (int) crop.getHeight() * row, (int) crop.getWidth(), (int) crop.getHeight());
            g.addTransform (juce::AffineTransform::translation (-crop.getX(), -crop.getY() + crop.getHeight() * (float) row++));
            Pictures::draw (g, d.panel, inWindow (d.panelArea, w, h));
            Pictures::draw (g, d.picture, inWindow (d.pictureArea, w, h));
            for (auto& s : d.sections)
            {
                for (auto& glow : s.glows)
                    if (! juce::String (glow.component).endsWith ("50"))
                    {
                        // The previous section's outline colour left 0.7 opacity in the context,
                        // which drawImage would otherwise apply to the glow.
                        g.setOpacity (1.0f);
                        g.drawImage (Pictures::get (glow.picture), inWindow (glow.area, w, h), juce::RectanglePlacement::stretchToFit);
                    }
                g.setColour (juce::Colours::lime.withAlpha (0.7f));
                g.drawRect (inWindow (s.hotSpotArea, w, h), 1.0f);
            }
            g.setColour (juce::Colours::white);
            g.setFont (16.0f);
            // Under the transform, the crop's own top strip lands at the top of this device's row.
            g.drawText (d.name, crop.withHeight (24.0f).toNearestInt(), juce::Justification::topLeft);
        }
    }
    file = testing_support::writePng (overlay, "pictures-overlays.png");
    EXPECT_TRUE (file.existsAsFile());

    // The same without glows, to see the bare keyboards.
    juce::Image bare (juce::Image::RGB, (int) crop.getWidth(), (int) crop.getHeight() * (int) devices.size(), true);
    {
        juce::Graphics g (bare);
        g.fillAll (juce::Colours::black);
        int row = 0;
        for (auto& d : devices)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (0, (int) crop.getHeight() * row, (int) crop.getWidth(), (int) crop.getHeight());
            g.addTransform (juce::AffineTransform::translation (-crop.getX(), -crop.getY() + crop.getHeight() * (float) row++));
            Pictures::draw (g, d.panel, inWindow (d.panelArea, w, h));
            g.setOpacity (1.0f);
            // The device picture is drawn from the cached image here, while the overlay sheet drew
            // it through Pictures::draw.
            g.drawImage (Pictures::get (d.picture), inWindow (d.pictureArea, w, h), juce::RectanglePlacement::stretchToFit);
        }
    }
    testing_support::writePng (bare, "pictures-devices.png");

    // What the sheets show: each device covers most of its picture's rectangle, and each
    // section's glow lights its area in the family's accent (cyan for the KSR family,
    // orange to red for the others) over the bare keyboard.
    int row = 0;
    for (auto& d : devices)
    {
        // onSheet maps a window area into this device's row of the sheet and cuts it to that row,
        // so a glow reaching past the band is only checked where it shows.
        const juce::Rectangle<int> rowArea (0, (int) crop.getHeight() * row, (int) crop.getWidth(), (int) crop.getHeight());
        auto onSheet = [&] (DeviceSections::Area a)
        {
            return inWindow (a, w, h).translated (-crop.getX(), -crop.getY() + crop.getHeight() * (float) row)
                       .toNearestInt().getIntersection (rowArea);
        };
        const auto picture = onSheet (d.pictureArea);
        ASSERT_FALSE (picture.isEmpty()) << d.name;
        // More than half of the picture's rectangle must differ from the black background.
        EXPECT_GT (testing_support::countPixelsDifferentFrom (bare, juce::Colours::black, picture), picture.getWidth() * picture.getHeight() / 2)
            << d.name << " is drawn over its rectangle";

        // The KSR family, whose models start with "KS", glows cyan, so its summed blue must exceed
        // its summed red; every other family must show the reverse.
        const bool cyan = juce::String (d.model).startsWith ("KS");
        for (auto& s : d.sections)
            for (auto& glow : s.glows)
            {
                if (juce::String (glow.component).endsWith ("50"))
                    continue; // the hover glows are not laid over the sheet
                const auto area = onSheet (glow.area);
                ASSERT_FALSE (area.isEmpty()) << d.name << " " << glow.picture;
                juce::Image::BitmapData lit (overlay, juce::Image::BitmapData::readOnly);
                juce::Image::BitmapData unlit (bare, juce::Image::BitmapData::readOnly);
                int changed = 0;
                double red = 0, blue = 0;
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                    {
                        auto c = lit.getPixelColour (x, y);
                        // Pixels the glow left unchanged are skipped, so the colour sums measure
                        // only what the glow lit, and the lit count must exceed one in 20 of the
                        // area.
                        if (c == unlit.getPixelColour (x, y))
                            continue;
                        ++changed;
                        red += c.getRed();
                        blue += c.getBlue();
                    }
                EXPECT_GT (changed, area.getWidth() * area.getHeight() / 20) << d.name << " " << glow.picture << " lights its area";
                EXPECT_EQ (blue > red, cyan) << d.name << " " << glow.picture << " red " << red << " blue " << blue;
            }
        ++row;
    }

    // The variants of one model are drawn as themselves: an Orvex 8 is not an Orvex 6, a
    // Haldor 8 not a Haldor 6. Their rows of the bare sheet differ over their pictures.
    std::vector<std::pair<size_t, size_t>> variants;
    // Every pair of devices with one model string is a pair of variants to tell apart, such as two
    // Orvex product ids.
    for (size_t i = 0; i < devices.size(); ++i)
        for (size_t j = i + 1; j < devices.size(); ++j)
            if (juce::String (devices[i].model) == devices[j].model)
                variants.push_back ({ i, j });
    ASSERT_FALSE (variants.empty());
    const int rowHeight = (int) crop.getHeight();
    for (auto [i, j] : variants)
    {
        // Both pictures' areas are joined in the coordinates of row 0; the same offset is then
        // read in row i and in row j, and more than a tenth of the pixels must differ.
        const auto area = inWindow (devices[i].pictureArea, w, h).getUnion (inWindow (devices[j].pictureArea, w, h))
                              .translated (-crop.getX(), -crop.getY()).toNearestInt()
                              .getIntersection ({ 0, 0, (int) crop.getWidth(), rowHeight });
        int differing = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                differing += bare.getPixelAt (x, y + rowHeight * (int) i) != bare.getPixelAt (x, y + rowHeight * (int) j) ? 1 : 0;
        EXPECT_GT (differing, area.getWidth() * area.getHeight() / 10) << devices[i].name << " against " << devices[j].name;
    }
}
