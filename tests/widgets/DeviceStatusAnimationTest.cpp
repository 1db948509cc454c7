/*
 * Tests the device status animation of the main component: a GIF copied beside the program is
 * decoded, handed over to the main component, shown over the still picture while no model is
 * selected, and dropped once a model is chosen or a page takes the screen. The fixture prepares
 * program-wide state before each test and resets the language after it. Each test builds its
 * TestPlatform before its MainComponent and waits for the hand-over flag to read 1 before touching
 * the animation. Further tests cover repeated and overlapping decoding runs, missing and truncated
 * files, and the side panel header's layout and close button.
 */
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "widgets/GifFrameReader.h"
#include "widgets/SidePanelHeader.h"

#include <gtest/gtest.h>

using namespace testing_support;

class DeviceStatusAnimation : public ::testing::Test
{
protected:
    void SetUp() override { prepareProgramWideState(); }
    void TearDown() override { Language::reset(); }

    // The main component may show an empty placeholder first; the decoded animation
    // takes its place when the hand-over runs.
    static bool waitForHandOver (MainComponent& mc)
    {
        // Returns whether the flag reached 1 while messages were pumped; callers assert on it, so
        // a hand-over that never comes stops the test before the animation pointer is
        // dereferenced.
        return pumpUntil ([&] { return mc.deviceStatusAnimationReady == 1; });
    }

    static void placeAnimationBesideTheProgram (TestPlatform& platform)
    {
        // The copy goes into the fake platform's executable folder and is asserted, so a missing
        // source file fails here instead of passing as the missing-file case.
        ASSERT_TRUE (sourceFile ("resources/gif/DeviceStatus.gif")
                         .copyFileTo (platform.platform.folders.executable.getChildFile ("DeviceStatus.gif")));
    }
};

TEST_F (DeviceStatusAnimation, NoDeviceScreenShowsTheAnimationUntilAModelIsSelected)
{
    TestPlatform platform;
    placeAnimationBesideTheProgram (platform);
    MainComponent mc;

    ASSERT_TRUE (waitForHandOver (mc));
    auto* animation = mc.deviceStatusAnimation.get();
    EXPECT_EQ (animation->frames.size(), 12);
    EXPECT_EQ (animation->getParentComponent(), &mc);
    EXPECT_TRUE (animation->isVisible());
    // This rectangle's origin, 375 by 100, is the offset used below to line the decoded frames up
    // with the snapshot.
    EXPECT_EQ (animation->getBounds(), juce::Rectangle<int> (375, 100, 300, 300));
    EXPECT_TRUE (animation->isTimerRunning());
    EXPECT_EQ (animation->currentDelay, 80);
    EXPECT_EQ (mc.deviceStatusAnimationReady, 1);
    EXPECT_TRUE (mc.logoButton.isEnabled());
    // A higher child index draws later, so the animation covers the still picture.
    EXPECT_GT (mc.getIndexOfChildComponent (animation), mc.getIndexOfChildComponent (&mc.deviceStatusPicture))
        << "the animation lies over the still picture";

    const int before = animation->currentFrame;
    // Waits up to 1000 ms for the timer to advance the frame at least once.
    ASSERT_TRUE (pumpUntil ([&] { return animation->currentFrame != before; }, 1000)) << "the animation runs";

    auto image = snapshot (mc);
    const int shownFrame = animation->currentFrame;   // the timer cannot tick during the snapshot
    writePng (image, "widgets-no-device-animation.png");

    // The shot shows the file's frame of that moment, decoded anew here and stretched over
    // the animation's place, and not another frame of it.
    juce::MemoryBlock file;
    ASSERT_TRUE (sourceFile ("resources/gif/DeviceStatus.gif").loadFileAsData (file));
    // The same bytes are decoded again here, independently of the component, to give a reference
    // for each frame.
    const auto decoded = GifFrameReader::read (static_cast<const uint8_t*> (file.getData()), file.getSize(), {});
    ASSERT_EQ (decoded.frames.size(), 12);
    auto frameAsShown = [&] (int index)
    {
        juce::Image drawn (juce::Image::ARGB, 300, 300, true);
        juce::Graphics g (drawn);
        // Every frame is scaled from frame 0's width and height into 300 by 300, the size of the
        // animation's place.
        g.drawImage (decoded.image (index), 0, 0, 300, 300, 0, 0, decoded.frames[0].width, decoded.frames[0].height);
        return drawn;
    };
    const auto shown = frameAsShown (shownFrame);
    const auto seen = compareDrawingWithShot (image, shown, { 375, 100 });
    // More than 45000 of the 90000 pixels must be opaque, so an empty or transparent drawing
    // cannot pass.
    EXPECT_GT (seen.opaque, 300 * 300 / 2) << "the frame covers the animation's place";
    EXPECT_EQ (seen.other, 0) << "the shot shows frame " << shownFrame;
    // Each frame must differ from the shot exactly when it differs from the shown frame, so
    // repeated identical frames still pass but any distinct frame on screen fails.
    for (int i = 0; i < decoded.frames.size(); ++i)
    {
        const auto drawn = frameAsShown (i);
        const bool looksOther = compareDrawingWithShot (shown, drawn, {}).other > 0;
        EXPECT_EQ (compareDrawingWithShot (image, drawn, { 375, 100 }).other > 0, looksOther)
            << "frame " << i << " against the frame shown, " << shownFrame;
    }

    // A model selected: the next tick removes the animation.
    mc.modelSelector.setSelectedId (1, juce::dontSendNotification);
    // Calling the callback directly runs the port poll's tick without waiting for the timer.
    mc.timerCallback();
    EXPECT_EQ (mc.deviceStatusAnimation, nullptr);
    for (auto* child : mc.getChildren())
        EXPECT_EQ (dynamic_cast<AnimatedGIFComponent*> (child), nullptr);
}

TEST_F (DeviceStatusAnimation, ItsFramesGoWhenAPageReplacesTheNoDeviceScreen)
{
    TestPlatform platform;
    placeAnimationBesideTheProgram (platform);
    MainComponent mc;
    ASSERT_TRUE (waitForHandOver (mc));
    ASSERT_EQ (mc.deviceStatusAnimation->frames.size(), 12);
    // The weak pointer expires only once every owner of the first frame's index buffer has
    // released it.
    std::weak_ptr<const std::vector<uint8_t>> firstFrame = mc.deviceStatusAnimation->frames[0].indices;
    ASSERT_FALSE (firstFrame.expired());

    // A synchronous notification runs the selector's handler before the next line checks the
    // animation.
    mc.modelSelector.setSelectedId (8, juce::sendNotificationSync);
    EXPECT_EQ (mc.deviceStatusAnimation, nullptr);
    EXPECT_TRUE (firstFrame.expired()) << "no copy of the frames stays behind";
}

// Each animation the main component shows, counted as it becomes a child.
struct AnimationsShown final : public juce::ComponentListener
{
    // Listens from construction to destruction, so this object must be destroyed before the main
    // component it watches, as its declaration order ensures.
    explicit AnimationsShown (MainComponent& m) : mc (m) { mc.addComponentListener (this); }
    ~AnimationsShown() override { mc.removeComponentListener (this); }

    void componentChildrenChanged (juce::Component&) override
    {
        for (auto* child : mc.getChildren())
            if (auto* animation = dynamic_cast<AnimatedGIFComponent*> (child); animation != nullptr && animation != last)
            {
                last = animation;
                ++count;
            }
    }

    MainComponent& mc;
    AnimatedGIFComponent* last = nullptr;
    int count = 0;
};

TEST_F (DeviceStatusAnimation, AReturnToNoDeviceWhileTheFileIsDecodedDecodesItOnce)
{
    TestPlatform platform ({}, false);
    placeAnimationBesideTheProgram (platform);
    MainComponent mc;
    // With the timer stopped, only the selector changes below move the screen between states.
    mc.stopTimer();
    AnimationsShown shown (mc);

    // Through an id without an item, as the port poll reports no device, before the
    // decoding started by the constructor has handed anything over.
    mc.modelSelector.setSelectedId (99, juce::sendNotificationSync);
    mc.modelSelector.setSelectedId (0, juce::sendNotificationSync);
    ASSERT_TRUE (waitForHandOver (mc));
    // The result is ignored: this wait should run out after 3000 ms, and a count above 2 would
    // mean a second decoding reached the screen.
    pumpUntil ([&] { return shown.count > 2; }, 3000);   // time for a second decoding to arrive

    EXPECT_EQ (shown.count, 2) << "the placeholder, then the one decoded animation";
    EXPECT_EQ (mc.deviceStatusAnimation->frames.size(), 12);
    EXPECT_TRUE (mc.deviceStatusAnimation->isTimerRunning());
}

TEST_F (DeviceStatusAnimation, ModelAlreadySelectedLeavesTheAnimationHidden)
{
    TestPlatform platform;
    placeAnimationBesideTheProgram (platform);
    MainComponent mc;
    mc.stopTimer(); // the port poll would take the animation away once a model is selected
    ASSERT_TRUE (waitForHandOver (mc));
    pumpMessages (50);

    // A model is selected while a second run decodes the file.
    mc.modelSelector.setSelectedId (8, juce::dontSendNotification);
    // Recorded after the model is selected so the check below sees whether the second run touched
    // the picture.
    const bool pictureWasVisible = mc.deviceStatusPicture.isVisible();
    auto* first = mc.deviceStatusAnimation.get();
    std::atomic<bool> keepGoing { false };
    mc.gifstate (keepGoing);
    // Ends once a new animation object replaces the first, within 500 ms.
    ASSERT_TRUE (pumpUntil ([&] { return mc.deviceStatusAnimation != nullptr && mc.deviceStatusAnimation.get() != first; }, 500));

    EXPECT_EQ (mc.deviceStatusAnimation->frames.size(), 12);
    // With a model selected the new animation is kept but not added as a child, and its timer
    // stays off.
    EXPECT_EQ (mc.deviceStatusAnimation->getParentComponent(), nullptr);
    EXPECT_FALSE (mc.deviceStatusAnimation->isTimerRunning());
    EXPECT_EQ (mc.deviceStatusPicture.isVisible(), pictureWasVisible);
    EXPECT_TRUE (mc.logoButton.isEnabled());
}

TEST_F (DeviceStatusAnimation, ASecondRunReplacesTheFirst)
{
    TestPlatform platform;
    placeAnimationBesideTheProgram (platform);
    MainComponent mc;
    std::atomic<bool> keepGoing { false };
    mc.gifstate (keepGoing);
    // Two runs back to back; after 100 ms of messages only one animation may be a child.
    mc.gifstate (keepGoing);
    pumpMessages (100);

    int animations = 0;
    for (auto* child : mc.getChildren())
        animations += dynamic_cast<AnimatedGIFComponent*> (child) != nullptr;
    EXPECT_EQ (animations, 1);
    EXPECT_EQ (mc.deviceStatusAnimation->getParentComponent(), &mc);
}

TEST_F (DeviceStatusAnimation, DecodedOnAWorkerThread)
{
    TestPlatform platform ({}, false);
    placeAnimationBesideTheProgram (platform);
    MainComponent mc;
    ASSERT_TRUE (waitForHandOver (mc));
    EXPECT_EQ (mc.deviceStatusAnimation->frames.size(), 12);
}

TEST_F (DeviceStatusAnimation, FramesArrivingAfterTheComponentIsGoneAreDropped)
{
    TestPlatform platform;
    placeAnimationBesideTheProgram (platform);
    {
        // The component is destroyed at the end of this scope, before any message is pumped.
        MainComponent mc;   // the frames are posted but not yet delivered
    }
    pumpMessages (50);   // the posted hand-over finds no component and does nothing
    // Passing only means the delivery after destruction did not crash.
    SUCCEED();
}

TEST_F (DeviceStatusAnimation, MissingFileGivesAnEmptyAnimation)
{
    TestPlatform platform;
    MainComponent mc;
    ASSERT_TRUE (waitForHandOver (mc));
    // A missing file still completes the hand-over, with zero frames.
    EXPECT_EQ (mc.deviceStatusAnimation->frames.size(), 0);
    EXPECT_EQ (mc.deviceStatusAnimationReady, 1);
    EXPECT_TRUE (pumpUntil ([&] { return ! mc.deviceStatusAnimation->isTimerRunning(); }, 1000))
        << "an empty animation stops at its first tick";
}

TEST_F (DeviceStatusAnimation, CorruptFileLosesNothingButTheBadFrames)
{
    TestPlatform platform;
    auto file = platform.platform.folders.executable.getChildFile ("DeviceStatus.gif");
    juce::MemoryBlock bytes;
    sourceFile ("resources/gif/DeviceStatus.gif").loadFileAsData (bytes);
    // Halving the bytes keeps the header and early frames but cuts the later ones.
    bytes.setSize (bytes.getSize() / 2);   // cut in the middle of the frames
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    MainComponent mc;
    ASSERT_TRUE (waitForHandOver (mc));
    EXPECT_GT (mc.deviceStatusAnimation->frames.size(), 0);
    // Between 1 and 11 frames: the frames before the cut survive.
    EXPECT_LT (mc.deviceStatusAnimation->frames.size(), 12);
}

TEST_F (DeviceStatusAnimation, SidePanelHeaderLayoutAndClose)
{
    TestPlatform platform;
    MainComponent mc;
    auto* header = new SidePanelHeader (mc.sidePanel);
    mc.sidePanel.setTitleBarComponent (header, false, true);
    header->setSize (285, 40);

    EXPECT_TRUE (header->isOpaque());
    // 10 px and the title bar's height off the right, 10 px more on each side.
    const int titleBarHeight = mc.sidePanel.getTitleBarHeight();
    // With a title bar height of 40, for example, the label starts at x 20 and is 285 - 30 - 40 =
    // 215 wide.
    EXPECT_EQ (header->titleLabel.getBounds(), juce::Rectangle<int> (20, 0, 285 - 30 - titleBarHeight, 40));
    EXPECT_EQ (header->closeButton.getBounds(), juce::Rectangle<int> (240, 30, 22, 22));
    EXPECT_EQ (header->closeButton.getName(), "Home");
    EXPECT_EQ (header->titleLabel.getText(), mc.sidePanel.getTitleText());

    auto image = snapshot (*header);
    // The header is opaque, so it fills with the panel's background colour at full alpha even when
    // that colour is translucent.
    EXPECT_EQ (image.getPixelAt (5, 5), mc.sidePanel.findColour (juce::SidePanel::backgroundColour).withAlpha (1.0f));

    // The panel slides with a proxy component, which needs a display.
    mc.sidePanel.showOrHide (true);
    EXPECT_TRUE (mc.sidePanel.isPanelShowing());
    header->closeButton.triggerClick();
    // Twenty milliseconds of messages let the hide triggered by the click take effect.
    pumpMessages (20);
    EXPECT_FALSE (mc.sidePanel.isPanelShowing());
}
