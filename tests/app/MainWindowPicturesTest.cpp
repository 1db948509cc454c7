/*
 * Takes pictures of the main window in English and Chinese, with no device and with each model's
 * device picture lit in one section by the user's pointer. Each picture is checked and written as
 * a PNG. shootAll walks a table of shots. For each shot it sets the product id, reapplies the
 * model, snapshots the window unlit, then points at the section's hot-spot label and compares the
 * result with the unlit shot. A second test plugs simulated keyboards whose USB product ids tell
 * which Haldor or Orvex variant to draw, and checks the drawn picture after their handshake.
 */
#include "MainWindowFixture.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;

namespace
{
// Each family's device picture with one section lit.
struct Shot
{
    const char* file;
    int model;
    // A pointer to the member label that is the section's hot-spot, read later through mc.*s.line.
    juce::Label MainComponent::*line;
    bool pressToo;   // Haldor sections only light up while hovered
    // Stored in usbProductIdText before the model is selected, so Orvex and Haldor pick their
    // variant; it is empty for the models that have no variant.
    const char* productId;
    const char* devicePicture;   // the picture of that model
};

using namespace PictureNames;
// The second field is the selector id: 1 is Plexa 49, 2 is Plexa 25, 4 is KS6, 8 is MOTE, 9 is
// MOTE+, 10 is Orvex and 11 is Haldor.
const Shot shots[] = {
    { "plexa49", 1, &MainComponent::KeyboardLine, true, "", px49Keyboard },
    { "plexa25", 2, &MainComponent::PX25_PadLine, true, "", px25Keyboard },
    { "ks6", 4, &MainComponent::KSR_KnobsLine, true, "", ks6Keyboard },
    { "mote", 8, &MainComponent::moteOne_joystickLine, true, "", moteKeyboard },
    { "moteplus", 9, &MainComponent::moteTwo_PadsLine, true, "", motePlusKeyboard },
    { "orvex6", 10, &MainComponent::ORVX_KnobsLine, true, "2b66", orvex6Keyboard },
    { "haldor8", 11, &MainComponent::HALDOR_PadLine, false, "2b57", haldor8Keyboard },
};

void shootAll (MainComponent& mc, bool chinese)
{
    // The suffix goes into the PNG names and into every failure message.
    const juce::String language = chinese ? "zh" : "en";
    // No keyboard: the start-up scan selects no device.
    ASSERT_TRUE (pumpUntil ([&] { return mc.noDeviceLabel.isVisible(); }));
    auto noDevice = snapshot (mc);
    expectComponentShown (mc, noDevice, mc.noDeviceLabel, "the no-device caption " + language, 50);
    expectPictureShown (mc, noDevice, mc.productLogoImage, productLogo, "no device " + language);
    expectPictureShown (mc, noDevice, mc.deviceStatusPicture, usbPlug, "no device " + language);
    expectTextsReadable (mc, "no device " + language, chinese);
    writePng (noDevice, "mainwindow-nodevice-" + language + ".png");

    // The user's pointer lights the sections: over a section's hot-spot, and a click on it.
    Pointer pointer (mc);
    for (auto& s : shots)
    {
        // Moving off the window first unlights the previous shot's section before the next model
        // is chosen.
        pointer.moveTo ({ -20.0f, -20.0f }); // off the window
        mc.usbProductIdText = s.productId;
        // Selecting 99 first makes the real id a change even when the same model was last chosen,
        // so the model is applied again and reads the product id just set.
        mc.modelSelector.setSelectedId (99, juce::sendNotificationSync);
        mc.modelSelector.setSelectedId (s.model, juce::sendNotificationSync);
        auto& line = mc.*s.line;
        const juce::String what = juce::String (s.file) + " " + language;
        // Taken before the pointer moves, so expectSectionLit has an unlit picture to compare the
        // lit one against.
        const auto unlit = snapshot (mc);
        expectWindowShot (mc, unlit, s.devicePicture, chinese, what);
        const auto overLine = pointer.at (line);
        pointer.moveTo (overLine);
        if (s.pressToo)
            pointer.click (overLine);
        auto image = snapshot (mc);
        expectPictureShown (mc, image, mc.readButton, chinese ? readButtonChinese : readButtonEnglish, what);
        // The comparison is made within the hot-spot label's own rectangle.
        expectSectionLit (image, unlit, line.getBounds(), what);
        expectTextsReadable (mc, what + " lit", chinese);
        writePng (image, "mainwindow-" + juce::String (s.file) + "-" + language + ".png");
    }
}
} // namespace

TEST_F (MainWindowTest, PicturesInEnglish)
{
    TestPlatform platform;
    MainComponent mc;
    shootAll (mc, false);
}

TEST_F (MainWindowTest, PicturesInChinese)
{
    TestPlatform platform ("CN");
    useChinese (platform);
    MainComponent mc;
    ASSERT_EQ (mc.translationFile.getFileName(), "translate.tnms");
    EXPECT_EQ (mc.noDeviceLabel.getX(), 366);
    shootAll (mc, true);
}

namespace
{
// Supplies the platform, the component mc, and poll, which the test below uses; the template
// arguments stay at their defaults.
class ConnectedKeyboardPictures : public MainWindowRoad<>
{
};
} // namespace

// A keyboard that connects is drawn as the model it is: a Haldor 8 as a Haldor 8, an
// Orvex 6 as an Orvex 6, once its handshake has told which it is.
TEST_F (ConnectedKeyboardPictures, EachKeyboardIsDrawnAsItsOwnModel)
{
    using Model = SimulatedKeyboard::Model;
    struct Case
    {
        const char* file;
        Model model;
        int productId;
        const char* modelText;
        const char* devicePicture;
    };
    const Case cases[] = {
        { "haldor8", Model::haldor8, 0x2b57, "Haldor", haldor8Keyboard },
        { "haldor6", Model::haldor6, 0x2b56, "Haldor", haldor6Keyboard },
        { "orvex6", Model::orvex6, 0x2b66, "Orvex", orvex6Keyboard },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        SimulatedKeyboard::Options options;
        // Every case shares this vendor id, so only the product id tells the Haldor 8, Haldor 6
        // and Orvex 6 apart.
        options.usbVendorId = 0x1c75;
        options.usbProductId = c.productId;
        SimulatedKeyboard keyboard (platform.midi, c.model, options);
        keyboard.plug();
        poll();
        // The family's name in the selector and an open output port show the keyboard was found.
        // This waits up to 3000 ms, since which variant it is comes only with the handshake.
        ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getText() == c.modelText && mc->midiOutput != nullptr; }, 3000));
        // The picture can be the variant's own only once the handshake has told which one it is,
        // so the shot waits for that.
        pumpMessages (300);   // the handshake
        const auto shot = snapshot (*mc);
        writePng (shot, "connected-" + juce::String (c.file) + ".png");
        expectWindowShot (*mc, shot, c.devicePicture, false, c.file);
        // Unplugged and polled, so the next case starts from no keyboard.
        keyboard.unplug();
        poll();
    }
}
