#include "MainWindowFixture.h"

using namespace testing_support;

namespace
{
// Each family's device picture with one section lit.
struct Shot
{
    const char* file;
    int model;
    juce::Label MainComponent::*line;
    bool pressToo;   // Haldor sections only light up while hovered
    const char* productId;
};

const Shot shots[] = {
    { "plexa49", 1, &MainComponent::KeyboardLine, true, "" },
    { "plexa25", 2, &MainComponent::PX25_PadLine, true, "" },
    { "ks6", 4, &MainComponent::KSR_KnobsLine, true, "" },
    { "mote", 8, &MainComponent::moteOne_joystickLine, true, "" },
    { "moteplus", 9, &MainComponent::moteTwo_PadsLine, true, "" },
    { "orvex6", 10, &MainComponent::ORVX_KnobsLine, true, "2b66" },
    { "haldor8", 11, &MainComponent::HALDOR_PadLine, false, "2b57" },
};

void shootAll (MainComponent& mc, const juce::String& language)
{
    // No keyboard: the start-up scan selects no device.
    ASSERT_TRUE (pumpUntil ([&] { return mc.noDeviceLabel.isVisible(); }));
    EXPECT_TRUE (mc.productLogoImage.isVisible());
    EXPECT_TRUE (mc.deviceStatusPicture.isVisible());
    auto noDevice = snapshot (mc);
    EXPECT_GT (countPixelsDifferentFrom (noDevice, juce::Colours::black, mc.noDeviceLabel.getBounds()), 50)
        << "the no-device caption is drawn";
    writePng (noDevice, "mainwindow-nodevice-" + language + ".png");

    for (auto& s : shots)
    {
        mc.usbProductIdText = s.productId;
        mc.modelSelector.setSelectedId (99, juce::sendNotificationSync);
        mc.modelSelector.setSelectedId (s.model, juce::sendNotificationSync);
        auto& line = mc.*s.line;
        mc.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0,
                                         &line, &line, {}, {}, {}, 1, false));
        if (s.pressToo)
            mc.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0,
                                            &line, &line, {}, {}, {}, 1, false));
        auto image = snapshot (mc);
        const auto section = line.getBounds();
        EXPECT_GT (countPixelsDifferentFrom (image, juce::Colours::black, mc.px49BackgroundImage.getBounds()), 1000)
            << s.file << ": the device picture is drawn";
        EXPECT_GT (countPixelsDifferentFrom (image, juce::Colours::black, mc.readButton.getBounds()), 100)
            << s.file << ": the read button is drawn";
        EXPECT_FALSE (section.isEmpty()) << s.file;
        writePng (image, "mainwindow-" + juce::String (s.file) + "-" + language + ".png");
    }
}
} // namespace

TEST_F (MainWindowTest, PicturesInEnglish)
{
    TestPlatform platform;
    MainComponent mc;
    shootAll (mc, "en");
}

TEST_F (MainWindowTest, PicturesInChinese)
{
    TestPlatform platform ("CN");
    useChinese (platform);
    MainComponent mc;
    ASSERT_EQ (mc.translationFile.getFileName(), "translate.tnms");
    EXPECT_EQ (mc.noDeviceLabel.getX(), 366);
    shootAll (mc, "zh");
}
