/*
 * Checks the layout tables, which hold rectangles as fractions of the window's width and height.
 * Layout::find looks a placement up by key, plus an element index for rows of pictures, and
 * Layout::toPixels rounds it to pixels. The tests trace worked rectangles at 1050 x 580 and again
 * at 1400 x 773. They also check the variants picked by exact model and product-id text, the
 * overlays of each model, and that MainComponent places its children from the same tables. The
 * last test requires the device pictures' own section table to agree with the layout to within a
 * pixel.
 */
#include "MainWindowFixture.h"
#include "resources/pictures/DeviceSections.h"

using R = juce::Rectangle<int>;

namespace
{
// Finds the placement and converts it at w x h; index -1 asks for the placement with no element. A
// missing key fails the test with its key and index and returns an empty rectangle, so the
// caller's comparison fails too instead of dereferencing an empty optional.
R at (const std::vector<Layout::Placement>& table, const char* key, int w, int h, int index = -1)
{
    auto r = Layout::find (table, key, index);
    EXPECT_TRUE (r.has_value()) << key << " " << index;
    return r ? Layout::toPixels (*r, w, h) : R();
}
} // namespace

TEST (Layout, EachValueIsRoundedOnItsOwn)
{
    // 0.234 * 1050 = 245.7, 0.545 * 1050 = 572.25: the right edge is 246 + 572.
    EXPECT_EQ (Layout::toPixels ({ 0.234f, 0.776f, 0.545f, 0.146f }, 1050, 580), R (246, 450, 572, 85));
    // A negative fraction lies left of the component.
    EXPECT_EQ (Layout::toPixels ({ -0.042f, 0.0444f, 0.0328f, 0.042f }, 1050, 580), R (-44, 26, 34, 24));
    // The same as the framework's setBoundsRelative.
    juce::Component parent, child;
    // The same 1400 x 773 size that ScalesWithTheWindow uses, so both tests exercise one rounding.
    parent.setSize (1400, 773);
    parent.addChildComponent (child);
    for (auto r : { Layout::Rel { 0.2371f, 0.7793f, 0.54f, 0.1379f }, Layout::Rel { 0.3704f, 0.742f, 0.029f, 0.049f },
                    Layout::Rel { 0.6613f, 0.765f, 0.026f, 0.043f } })
    {
        // For example, 0.2371 * 1400 = 331.94, and both sides must give x = 332.
        child.setBoundsRelative (r.x, r.y, r.w, r.h);
        EXPECT_EQ (Layout::toPixels (r, 1400, 773), child.getBounds());
    }
}

// The worked rectangles at the window's first size.
TEST (Layout, HeaderAndNoDeviceAt1050By580)
{
    // With the second argument true the no-device label moves 4 pixels left (370 to 366). With a
    // Plexa 25 model the divider spans the whole width at y 425 instead of 20..1030 at y 75.
    const auto english = Layout::header ({}, false);
    // The velocity curve button's x of -44 is the negative-fraction case of
    // EachValueIsRoundedOnItsOwn, placed left of the window.
    const struct { const char* key; R expected; } rows[] = {
        { "modelSelector", { 205, 26, 235, 24 } },   { "blankLabel", { 467, 26, 235, 24 } },
        { "logoButton", { 20, 20, 150, 40 } },       { "menuButton", { 1007, 25, 25, 25 } },
        { "dividerLine", { 20, 75, 1010, 1 } },      { "deviceStatusPicture", { 375, 100, 300, 300 } },
        { "deviceStatusAnimation", { 375, 100, 300, 300 } },
        { "noDeviceLabel", { 370, 410, 320, 30 } },  { "productLogoImage", { 435, 480, 178, 55 } },
        { "velocityCurveButton", { -44, 26, 34, 24 } },
    };
    for (auto& row : rows)
        EXPECT_EQ (at (english, row.key, 1050, 580), row.expected) << row.key;

    EXPECT_EQ (at (Layout::header ({}, true), "noDeviceLabel", 1050, 580), R (366, 410, 320, 30));
    EXPECT_EQ (at (Layout::header ("Plexa 25", false), "dividerLine", 1050, 580), R (0, 425, 1050, 1));
}

TEST (Layout, ModelBlockAt1050By580)
{
    // The Plexa 49 picture uses the standard arrangement. Its rowArrangement flag is what picks
    // the transfer-button table below.
    auto px49 = Layout::devicePicture ("Plexa 49", {});
    ASSERT_TRUE (px49.has_value());
    EXPECT_FALSE (px49->rowArrangement);
    EXPECT_EQ (Layout::toPixels (px49->bounds, 1050, 580), R (200, 442, 645, 100));
    const auto& standard = Layout::transferArrangement (false);
    EXPECT_EQ (at (standard, "readButton", 1050, 580), R (16, 423, 68, 68));
    EXPECT_EQ (at (standard, "sendButton", 1050, 580), R (89, 423, 68, 68));
    EXPECT_EQ (at (standard, "exportButton", 1050, 580), R (16, 491, 68, 68));
    EXPECT_EQ (at (standard, "cloudSaveButton", 1050, 580), R (956, 491, 68, 68));
    EXPECT_EQ (at (standard, "sourceListBox", 1050, 580), R (882, 425, 140, 59));
    EXPECT_EQ (at (standard, "whitePanelImage", 1050, 580), R (167, 425, 708, 133));

    // The Plexa 25 sets rowArrangement, which selects the row table: the read button moves from
    // (16, 423) to (116, 469).
    auto px25 = Layout::devicePicture ("Plexa 25", {});
    ASSERT_TRUE (px25.has_value());
    EXPECT_TRUE (px25->rowArrangement);
    EXPECT_EQ (Layout::toPixels (px25->bounds, 1050, 580), R (433, 440, 187, 121));
    const auto& row = Layout::transferArrangement (true);
    EXPECT_EQ (at (row, "readButton", 1050, 580), R (116, 469, 68, 68));
    EXPECT_EQ (at (row, "sourceListBox", 1050, 580), R (798, 470, 140, 60));

    // An empty model and a lower-case name both find nothing, so the model text must match
    // exactly.
    EXPECT_FALSE (Layout::devicePicture ({}, {}).has_value()) << "no device places no model block";
    EXPECT_FALSE (Layout::devicePicture ("plexa 49", {}).has_value()) << "the text is compared whole and exactly";
}

TEST (Layout, PagesAndViewportsAt1050By580)
{
    const auto& pages = Layout::pages();
    // The Orvex page is 1260 x 1311 and the Lumo page 1260 wide, both larger than the 1050 x 580
    // window. Their views are smaller than the pages.
    EXPECT_EQ (at (pages, "orvxPage", 1050, 580), R (0, 8, 1260, 1311));
    EXPECT_EQ (at (pages, "pedalViewORVX", 1050, 580), R (0, 50, 1049, 370));
    EXPECT_EQ (at (pages, "haldorPage", 1050, 580), R (0, 8, 1050, 650));
    EXPECT_EQ (at (pages, "lumoSeriesPage", 1050, 580), R (0, 8, 1260, 580));
    EXPECT_EQ (at (pages, "pedalViewLumoSeries", 1050, 580), R (0, 50, 877, 580));
    // The Plexa 25 view sits one pixel lower than the other views, which sit at 50.
    EXPECT_EQ (at (pages, "pedalView25", 1050, 580).getY(), 51);
    for (auto* view : { "pedalViewPX49", "pedalViewMote", "pedalViewMoteTwo", "pedalViewKSV", "pedalViewHALDOR" })
        EXPECT_EQ (at (pages, view, 1050, 580).getY(), 50) << view;
}

TEST (Layout, VariantsFollowTheProductIdExactly)
{
    struct Case { const char* model; const char* productId; Layout::Rel picture; };
    // An empty id and the upper-case "2B66" both get the same rectangle as "2b65", so only an
    // exact lower-case id picks a variant. Haldor's "" likewise matches "2b56".
    const Case cases[] = {
        { "Orvex", "2b66", { 0.2704f, 0.746f, 0.4571f, 0.205f } },
        { "Orvex", "2b67", { 0.2304f, 0.767f, 0.53f, 0.16f } },
        { "Orvex", "2b49", { 0.2154f, 0.749f, 0.56f, 0.2f } },
        { "Orvex", "2b65", { 0.2939f, 0.755f, 0.4071f, 0.19f } },
        { "Orvex", "", { 0.2939f, 0.755f, 0.4071f, 0.19f } },
        { "Orvex", "2B66", { 0.2939f, 0.755f, 0.4071f, 0.19f } },
        { "Haldor", "2b57", { 0.194f, 0.762f, 0.608f, 0.17f } },
        { "Haldor", "2b56", { 0.2564f, 0.758f, 0.5071f, 0.177f } },
        { "Haldor", "", { 0.2564f, 0.758f, 0.5071f, 0.177f } },
    };
    for (auto& c : cases)
    {
        auto d = Layout::devicePicture (c.model, c.productId);
        ASSERT_TRUE (d.has_value());
        // Compared after rounding, so float differences smaller than half a pixel do not fail.
        EXPECT_EQ (Layout::toPixels (d->bounds, 1050, 580), Layout::toPixels (c.picture, 1050, 580))
            << c.model << " " << c.productId;
    }
}

TEST (Layout, OverlaysAt1050By580)
{
    // With no model and no id, keyboard50 lands on the rectangle of the first rounding example,
    // (246, 450, 572, 85).
    const auto overlays = Layout::overlays ({}, {});
    EXPECT_EQ (at (overlays, "keyboard50", 1050, 580), R (246, 450, 572, 85));
    EXPECT_EQ (at (overlays, "KeyboardLine", 1050, 580), R (249, 452, 567, 80));
    // The Orvex 4 places no fader glow and no fader hot-spot; the KSR overlays
    // only come with a KSR model.
    EXPECT_FALSE (Layout::find (overlays, "ORVX_FeaderLine").has_value());
    EXPECT_FALSE (Layout::find (overlays, "ORVX__Feader100", 0).has_value());
    EXPECT_FALSE (Layout::find (overlays, "KSR_KeyboardLine").has_value());

    const auto orvex6 = Layout::overlays ("Orvex", "2b66");
    EXPECT_TRUE (Layout::find (orvex6, "ORVX_FeaderLine").has_value());
    // The Orvex 6 places its fader line, but of the fader row only element 0, so element 1 finds
    // nothing.
    EXPECT_FALSE (Layout::find (orvex6, "ORVX__Feader100", 1).has_value()) << "only element 0 of the faders is placed";
    // Rows of pictures: x0 + dx * i, kept to four decimals.
    EXPECT_FLOAT_EQ (Layout::find (orvex6, "ORVX__Knobs100", 3)->x, 0.3704f);
    EXPECT_FLOAT_EQ (Layout::find (orvex6, "ORVX_Transp100", 4)->x, 0.3183f);
    EXPECT_FLOAT_EQ (Layout::find (orvex6, "ORVX_Transp100", 4)->y, 0.78f);
    // An empty model with the Haldor id "2b56" still places the Haldor pad row, and its element 7
    // lies at x 0.6613.
    EXPECT_FLOAT_EQ (Layout::find (Layout::overlays ({}, "2b56"), "HALDOR__Pad100", 7)->x, 0.6613f);

    // Every Orvex 8H section keeps its place on the 8H picture as on the Orvex 8's.
    const auto orvex8 = Layout::overlays ("Orvex", "2b67");
    const auto orvex8H = Layout::overlays ("Orvex", "2b49");
    const auto pic8 = Layout::devicePicture ("Orvex", "2b67")->bounds;
    const auto pic8H = Layout::devicePicture ("Orvex", "2b49")->bounds;
    // Each line's offset from its picture's corner is divided by the picture's size. The results
    // must agree within 0.001, so the line sits at the same relative spot on both pictures.
    for (auto* key : { "ORVX_KeyboardLine", "ORVX_FeaderLine", "ORVX_PadLine" })
    {
        auto a = *Layout::find (orvex8, key), b = *Layout::find (orvex8H, key);
        EXPECT_NEAR ((a.x - pic8.x) / pic8.w, (b.x - pic8H.x) / pic8H.w, 0.001) << key;
        EXPECT_NEAR ((a.y - pic8.y) / pic8.h, (b.y - pic8H.y) / pic8H.h, 0.001) << key;
    }
}

TEST (Layout, KsrOverlaysPerModel)
{
    // A non-KSR model gets an empty list.
    EXPECT_TRUE (Layout::ksrOverlays ("Plexa 49").empty());
    const auto ks6 = Layout::ksrOverlays ("KS6");
    // On the KS6 the keyboard hot-spot and its full glow share one rectangle.
    EXPECT_EQ (at (ks6, "KSR_KeyboardLine", 1050, 580), at (ks6, "ksrKeyboard100", 1050, 580));
    EXPECT_EQ (at (ks6, "KSR_KeyboardLine", 1050, 580), Layout::toPixels ({ 0.255f, 0.804f, 0.518f, 0.138f }, 1050, 580));

    // The KS8H's knob glows and its selected transport glow differ from their hot-spots.
    const auto ks8h = Layout::ksrOverlays ("KS8H");
    // On the KS8H the knob glow starts at 0.2995 while its line starts at 0.3005, so glow and
    // hot-spot are checked apart.
    EXPECT_FLOAT_EQ (Layout::find (ks8h, "ksrKnobs50")->x, 0.2995f);
    EXPECT_FLOAT_EQ (Layout::find (ks8h, "ksrKnobs100")->w, 0.0635f);
    EXPECT_FLOAT_EQ (Layout::find (ks8h, "KSR_KnobsLine")->x, 0.3005f);
    EXPECT_FLOAT_EQ (Layout::find (ks8h, "ksrTransp100")->w, 0.075f);
    EXPECT_FLOAT_EQ (Layout::find (ks8h, "ksrTransp50")->w, 0.073f);
    EXPECT_FLOAT_EQ (Layout::find (ks8h, "KSR_TranspLine")->w, 0.073f);
}

// Another size: the same fractions, rounded at 1400 x 773.
TEST (Layout, ScalesWithTheWindow)
{
    // For example, keyboard50 gives 0.234 * 1400 = 327.6 -> 328, 0.776 * 773 = 599.85 -> 600,
    // 0.545 * 1400 = 763, and 0.146 * 773 = 112.86 -> 113.
    EXPECT_EQ (at (Layout::header ({}, false), "modelSelector", 1400, 773), R (273, 35, 313, 32));
    EXPECT_EQ (at (Layout::header ({}, false), "noDeviceLabel", 1400, 773), R (493, 546, 427, 40));
    EXPECT_EQ (at (Layout::overlays ({}, {}), "keyboard50", 1400, 773), R (328, 600, 763, 113));
    EXPECT_EQ (at (Layout::overlays ({}, {}), "KeyboardLine", 1400, 773), R (332, 602, 756, 107));
    // The read button is 68 x 68 at 1050 x 580 but 91 x 90 here, because width and height each
    // come from their own fraction and are rounded on their own.
    EXPECT_EQ (at (Layout::transferArrangement (false), "readButton", 1400, 773), R (21, 564, 91, 90));
    EXPECT_EQ (at (Layout::pages(), "pedalViewORVX", 1400, 773), R (0, 67, 1399, 493));
    EXPECT_EQ (at (Layout::overlays ("Orvex", "2b66"), "ORVX__Knobs100", 1400, 773, 3), R (519, 574, 41, 38));
    EXPECT_EQ (at (Layout::ksrOverlays ("KS6"), "KSR_KeyboardLine", 1400, 773), R (357, 621, 725, 107));
}

// The component places what the tables say, at any size.
TEST_F (MainWindowTest, ResizedAppliesTheTables)
{
    // The component is not sized here, yet its children already match the 1050 x 580 rectangles of
    // HeaderAndNoDeviceAt1050By580.
    TestPlatform platform;
    MainComponent mc;

    EXPECT_EQ (mc.modelSelector.getBounds(), R (205, 26, 235, 24));
    EXPECT_EQ (mc.noDeviceLabel.getBounds(), R (370, 410, 320, 30));
    EXPECT_EQ (mc.keyboard50.getBounds(), R (246, 450, 572, 85));
    EXPECT_EQ (mc.KeyboardLine.getBounds(), R (249, 452, 567, 80));
    // The update-mode label covers the whole window.
    EXPECT_EQ (mc.updateModeLabel.getBounds(), R (0, 0, 1050, 580));
    EXPECT_EQ (mc.midiMonitorLog.getBounds(), R (410, 50, 360, 400));
    // The viewport keeps its content's top at its own scroll position.
    EXPECT_EQ (mc.orvexPage().getWidth(), 1260) << "placed as the layout says when it is built";
    EXPECT_EQ (mc.orvexPage().getHeight(), 1311);
    EXPECT_EQ (mc.pedalViewORVX.getBounds(), R (0, 50, 1049, 370));
    // With no model selected the transfer buttons stay at the origin, unplaced.
    EXPECT_EQ (mc.readButton.getPosition(), juce::Point<int>()) << "no model block before a model is selected";
    EXPECT_TRUE (mc.ksrKeyboard100.getBounds().isEmpty()) << "the KSR overlays only with a KSR model";

    // Resizing places the children again from the same fractions. The MIDI monitor log keeps (410,
    // 50, 360, 400) both before and after.
    mc.setSize (1400, 773);
    EXPECT_EQ (mc.modelSelector.getBounds(), R (273, 35, 313, 32));
    EXPECT_EQ (mc.keyboard50.getBounds(), R (328, 600, 763, 113));
    EXPECT_EQ (mc.midiMonitorLog.getBounds(), R (410, 50, 360, 400)) << "the hidden controls keep fixed pixels";
}

// The device pictures are painted from their own section table; it must say
// what the layout says, so that sections, glows and hot-spots line up.
TEST (Layout, DevicePicturesAgreeWithTheLayout)
{
    // Allows up to one pixel of difference in each of x, y, width and height.
    auto near = [] (R a, R b) { return std::abs (a.getX() - b.getX()) <= 1 && std::abs (a.getY() - b.getY()) <= 1
                                       && std::abs (a.getWidth() - b.getWidth()) <= 1
                                       && std::abs (a.getHeight() - b.getHeight()) <= 1; };
    // Converts a section-table area at the same 1050 x 580 size as the layout.
    auto px = [] (DeviceSections::Area a) { return Layout::toPixels ({ a.x, a.y, a.w, a.h }, 1050, 580); };

    int sections = 0;
    for (auto& device : DeviceSections::all())
    {
        SCOPED_TRACE (juce::String (device.model) + " " + device.productId);
        auto picture = Layout::devicePicture (device.model, device.productId);
        ASSERT_TRUE (picture.has_value());
        EXPECT_STREQ (picture->picture, device.picture);
        // The panel picture chosen by the layout's row flag must be the one the device's table
        // names.
        EXPECT_STREQ (Layout::panelPicture (picture->rowArrangement), device.panel);
        EXPECT_TRUE (near (Layout::toPixels (picture->bounds, 1050, 580), px (device.pictureArea)));

        const auto overlays = Layout::overlays (device.model, device.productId);
        for (auto& s : device.sections)
        {
            ++sections;
            // A hot-spot is looked up by key alone, with no element index.
            auto line = Layout::find (overlays, s.hotSpot);
            ASSERT_TRUE (line.has_value()) << s.hotSpot;
            EXPECT_TRUE (near (Layout::toPixels (*line, 1050, 580), px (s.hotSpotArea))) << s.hotSpot;
            for (auto& g : s.glows)
            {
                // A glow is looked up first by its element. If the row has no placement for that
                // element, it falls back to the single placement of that key.
                auto glow = Layout::find (overlays, g.component, g.element);
                if (! glow)
                    glow = Layout::find (overlays, g.component, -1);
                ASSERT_TRUE (glow.has_value()) << g.component << " " << g.element;
                EXPECT_TRUE (near (Layout::toPixels (*glow, 1050, 580), px (g.area))) << g.component << " " << g.element;
            }
        }
    }
    // More than 60 sections must have been checked, so an empty or shrunken section table fails
    // instead of passing with nothing compared.
    EXPECT_GT (sections, 60);
}
