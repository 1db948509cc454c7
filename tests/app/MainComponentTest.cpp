/*
 * Checks the main component as it first comes up without a device, how the start-up language
 * follows the system's country and where the translation table lies, and that MIDI messages sent
 * from another thread are all decoded. Each test builds a TestPlatform before the component. The
 * fixture prepares program-wide state before each test and resets the language after it, so one
 * test's language never carries over into the next.
 */
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "support/WindowShotChecks.h"
#include <gtest/gtest.h>

using namespace testing_support;

class MainComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { prepareProgramWideState(); }
    void TearDown() override { Language::reset(); }
};

TEST_F (MainComponentTest, NoDeviceScreen)
{
    // Declared before the component so that it outlives it, because locals are destroyed in
    // reverse order.
    TestPlatform platform;
    MainComponent mc;

    EXPECT_EQ (mc.getWidth(), 1050);
    EXPECT_EQ (mc.getHeight(), 580);
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 0);
    EXPECT_EQ (mc.modelSelector.getText(), "");
    EXPECT_EQ (mc.modelSelector.getTextWhenNothingSelected(), "Not Connected");
    // Indexes 0 to 10 hold the eleven models, Plexa 49 first and Haldor last, which matches the
    // selector ids 1 to 11 that the other tests select.
    EXPECT_EQ (mc.modelSelector.getNumItems(), 11);
    EXPECT_EQ (mc.modelSelector.getItemText (0), "Plexa 49");
    EXPECT_EQ (mc.modelSelector.getItemText (10), "Haldor");
    EXPECT_EQ (mc.modelSelector.getBounds(), juce::Rectangle<int> (205, 26, 235, 24));
    EXPECT_EQ (mc.sourceListBox.getName(), "sourceListBox");
    EXPECT_EQ (mc.px49BackgroundImage.getName(), "px49_bg_img");
    EXPECT_FALSE (mc.px49BackgroundImage.isVisible());
    EXPECT_FALSE (mc.whitePanelImage.isVisible());
    EXPECT_TRUE (mc.isTimerRunning());
    EXPECT_EQ (mc.getTimerInterval(), 600);
    EXPECT_EQ (mc.midiInput, nullptr);
    // Casting to void* lets the three page pointers, which have different types, share one
    // initializer list.
    for (auto* page : { (void*) mc.px49Page.get(), (void*) mc.motePage.get(), (void*) mc.haldorPage.get() })
        EXPECT_EQ (page, nullptr);

    auto image = snapshot (mc);
    EXPECT_EQ (image.getPixelAt (5, 300), juce::Colours::black);
    expectComponentShown (mc, image, mc.modelSelector, "the model selector with its \"Not Connected\"", 50);
    expectTextsReadable (mc, "no device", false);
    writePng (image, "no-device.png");
}

TEST_F (MainComponentTest, ChineseWhenTheCountryIsCN)
{
    TestPlatform platform ("CN");
    // SetUp already prepared the state with no table present. The table is copied beside the
    // executable first, and prepareProgramWideState is then called a second time so that the new
    // file is picked up.
    auto beside = platform.platform.folders.executable.getChildFile ("translate.tnms");
    sourceFile ("resources/translations/translate.tnms").copyFileTo (beside);
    prepareProgramWideState();
    MainComponent mc;
    EXPECT_EQ (mc.translationFile, beside);
    EXPECT_EQ (mc.modelSelector.getTextWhenNothingSelected(), juce::String::fromUTF8 ("未连接"));
    const auto image = snapshot (mc);
    expectTextsReadable (mc, "no device zh", true);
    writePng (image, "no-device-zh.png");
}

TEST_F (MainComponentTest, StartUpLanguageRules)
{
    // Each row gives the country the platform reports, whether the table sits beside the
    // executable, whether it sits in the install data folder, and whether Chinese is expected.
    // Only the exact code "CN" with a table in at least one place gives Chinese.
    struct Case { const char* country; bool fileBeside; bool fileInstalled; bool chinese; };
    const Case cases[] = {
        { "CN", false, false, false },  // a missing table keeps English
        { "CN", false, true, true },    // found in the install data folder
        { "CN", true, false, true },
        { "TW", true, true, false },    // only exactly "CN"
        { "cn", true, true, false },
        { "", true, true, false },
    };
    for (auto& c : cases)
    {
        // Without this reset, the previous row's language would still be set when this row is
        // checked.
        Language::reset();
        TestPlatform platform (c.country);
        auto table = sourceFile ("resources/translations/translate.tnms");
        if (c.fileBeside)
            table.copyFileTo (platform.platform.folders.executable.getChildFile ("translate.tnms"));
        if (c.fileInstalled)
            table.copyFileTo (platform.platform.folders.installData.getChildFile ("translate.tnms"));
        prepareProgramWideState();
        // The streamed fields name the failing row.
        EXPECT_EQ (Language::isChinese(), c.chinese) << c.country << c.fileBeside << c.fileInstalled;
        // TRANS gives back the English text unchanged unless a table was loaded, so this checks
        // that the table is in use and not only the flag.
        EXPECT_EQ (TRANS ("Not Connected") == "Not Connected", ! c.chinese);
    }
}

TEST_F (MainComponentTest, IncomingMessagesReachTheMessageThread)
{
    TestPlatform platform;
    auto kb = platform.midi.plug ("MOTE", "MOTE");
    MainComponent mc;
    // Index 0 is the only plugged port, so both an input and an output open on it.
    mc.setMiDiInput (0, 0);
    ASSERT_NE (mc.midiInput, nullptr);
    ASSERT_NE (mc.midiOutput, nullptr);

    // The sender is joined before any pumping, so all 100 controller messages are already sent
    // when the wait starts. The count can reach 100 only once each message has been handled.
    std::thread sender ([kb]
                        {
                            for (int i = 0; i < 100; ++i)
                                kb->sendToProgram (juce::MidiMessage::controllerEvent (1, 1, i));
                        });
    sender.join();
    EXPECT_TRUE (pumpUntil ([&] { return mc.getDecodedMessageCount() == 100; }));

    // Indexes outside the lists open nothing.
    mc.setMiDiInput (-1, 5);
    EXPECT_EQ (mc.midiInput, nullptr);
    EXPECT_EQ (mc.midiOutput, nullptr);
    EXPECT_FALSE (kb->inputOpen());
}
