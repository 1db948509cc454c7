// Pictures are drawn when they are shown and at the size they are shown: at
// start-up, after every model switch and after a resize.
#include "support/WindowShotChecks.h"
#include "MainWindowFixture.h"
#include "resources/Pictures.h"
#include "resources/pictures/PictureNames.h"
#include "support/TestHelpers.h"

using testing_support::pumpMessages;
using testing_support::snapshot;
using testing_support::writePng;

namespace
{
const char* const modelFiles[] = { "plexa49", "plexa25", "ks4", "ks6", "ks8", "ks8h",
                                   "lumo", "mote", "moteplus", "orvex", "haldor" };

// Each model's device picture, with no keyboard's product id (the Lumo page shows its own).
using namespace PictureNames;
const char* const devicePictures[] = { px49Keyboard, px25Keyboard, ks4Keyboard, ks6Keyboard, ks8Keyboard, ks8hKeyboard,
                                       "lumo_full_surface", moteKeyboard, motePlusKeyboard, orvex4Keyboard, haldor6Keyboard };

const PictureComponent& devicePictureOf (MainComponent& mc, int id)
{
    return id == 7 ? mc.lumoSeriesPage->fullSurfacePicture : mc.px49BackgroundImage;
}

struct ShownPicture
{
    juce::String name;
    juce::Rectangle<int> area;   // where it lies, in its component
    juce::Image drawn;
    bool visible;                // it and every parent up to the main component
};

void collect (juce::Component& c, bool visible, std::vector<ShownPicture>& out)
{
    visible = visible && c.isVisible();
    if (auto* p = dynamic_cast<PictureComponent*> (&c); p != nullptr && p->getPicture().isNotEmpty())
        out.push_back ({ p->getPicture(), p->getLocalBounds(), p->getDrawnImage(), visible });
    if (auto* b = dynamic_cast<PictureButton*> (&c); b != nullptr && b->getPicture().isNotEmpty())
        out.push_back ({ b->getPicture(), b->pictureArea(), b->getDrawnImage(), visible });
    for (auto* child : c.getChildren())
        collect (*child, visible, out);
}

std::vector<ShownPicture> picturesOf (MainComponent& mc)
{
    std::vector<ShownPicture> out;
    for (auto* child : mc.getChildren())
        collect (*child, true, out);
    return out;
}

// Every drawing kept belongs to a picture that is shown, at the size of the
// area it is shown in (the snapshot paints at scale 1).
void expectDrawnAsShown (MainComponent& mc, const juce::String& when)
{
    const auto shown = picturesOf (mc);
    for (auto& s : shown)
        if (s.drawn.isValid())
        {
            EXPECT_TRUE (s.visible) << when << ": " << s.name << " is drawn but hidden";
            EXPECT_EQ (s.drawn.getBounds(), s.area.withZeroOrigin()) << when << ": " << s.name;
        }

    for (auto& d : Pictures::drawnPictures())
    {
        bool held = false;
        for (auto& s : shown)
            held = held || (s.name == d.name && s.visible && s.area.getWidth() == d.width && s.area.getHeight() == d.height);
        EXPECT_TRUE (held) << when << ": " << d.name << " drawn at " << d.width << " x " << d.height
                           << " where nothing shows it at that size";
        EXPECT_TRUE (Pictures::contains (d.name)) << d.name;
    }
}
} // namespace

TEST_F (MainWindowTest, NoPictureIsDrawnLargerThanWhereItIsShown)
{
    TestPlatform platform;
    Pictures::clearCache();
    MainComponent mc;
    mc.setSize (1050, 580);
    EXPECT_EQ (Pictures::drawnCount(), 0) << "nothing is drawn before the first paint";

    snapshot (mc);
    expectDrawnAsShown (mc, "start");
    EXPECT_GT (Pictures::drawnCount(), 0);
    EXPECT_LT (Pictures::drawnBytes(), (size_t) 4 << 20) << "the no-device screen keeps little";

    for (int id = 1; id <= (int) std::size (modelFiles); ++id)
    {
        select (mc, id);
        snapshot (mc);
        expectDrawnAsShown (mc, modelFiles[id - 1]);
    }
    select (mc, 0);
    snapshot (mc);
    expectDrawnAsShown (mc, "no device again");
}

// Screenshots of every page at the smallest window and at a large one. After a
// resize the pictures are drawn again at the new size, so none is stretched.
TEST_F (MainWindowTest, EveryPageAtTwoWindowSizes)
{
    TestPlatform platform;
    for (int id = 1; id <= (int) std::size (modelFiles); ++id)
    {
        Pictures::clearCache();
        MainComponent mc;
        mc.setSize (1050, 580);
        select (mc, id);
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc.setSize (size.x, size.y);
            snapshot (mc);
            testing_support::waitForPicturesToSettle();
            auto image = snapshot (mc);
            const auto tag = juce::String (modelFiles[id - 1]) + "-" + juce::String (size.x) + "x" + juce::String (size.y);
            EXPECT_TRUE (writePng (image, "page-" + tag + ".png").existsAsFile());
            expectDrawnAsShown (mc, tag);
            testing_support::expectDevicePicture (mc, image, devicePictureOf (mc, id), devicePictures[id - 1], tag);
        }
    }
}
