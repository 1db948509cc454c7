// The Lumo Series road from end to end with a simulated Lumo: plug in, the model-name
// answer selects "Lumo Series" and its picture, the read fills the page, two changes,
// the page's own SEND puts the write block on the wire and the keyboard's acknowledgement
// brings the notice, the page's READ brings the same record back; unplugging in the
// middle; and screenshots of both pictures in both languages at two window sizes.
#include "pages/lumo/LumoSeries_MainControl.h"
#include "support/MainWindowRoad.h"
#include "support/Pointer.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;
using LumoHotSpots::Picture;

namespace
{
// The factory settings as the keyboard dumps them, with a few of the user's own:
// "Fader 1" on controller 20, "Solo 1" the note D#-1, "Sel 3" Program Change 5,
// "Track" controller 77, "Fader 2 Touch" disabled (the keyboard says 7F), channel 3.
Bytes keyboardSettings()
{
    auto r = LumoRules::defaultRecord();
    Bytes b (r.bytes.begin(), r.bytes.end());
    b[0] = 20;
    b[165] = 3;
    b[166] = 0;
    b[272] = 2;
    b[273] = 5;
    b[315] = 77;
    b[536] = 0x7F;
    b[578] = 3;
    return b;
}

// The Lumo write block: F0 00 00 5B 02 00 43 04, the 579 data bytes, F7.
Bytes writeBlock (const Bytes& data)
{
    Bytes m { 0xF0, 0x00, 0x00, 0x5B, 0x02, 0x00, 0x43, 0x04 };
    m.insert (m.end(), data.begin(), data.end());
    m.push_back (0xF7);
    return m;
}

class LumoRoadTest : public MainWindowRoad<>
{
protected:
    // Plugs the keyboard in and polls until its model-name answer selected the model and
    // the automatic read filled the page.
    void connect (SimulatedKeyboard& lumo)
    {
        lumo.plug();
        for (int i = 0; i < 6 && mc->modelSelector.getText() != "Lumo Series"; ++i)
            poll();
        ASSERT_EQ (mc->modelSelector.getText(), "Lumo Series") << mc->midiMonitorLog.getText();
        ASSERT_TRUE (pumpUntil ([&] { return record() == lumo.payload(); }, 3000))
            << "reads " << lumo.readsReceived() << "\n" << mc->midiMonitorLog.getText();
        pumpMessages (100);
    }

    LumoSeries_MainControl& page() { return *mc->lumoSeriesPage; }
    Bytes record() { return bytesOf (page().settingsRecord); }

    juce::String textOf (Picture picture, const char* name)
    {
        auto* label = page().findOverlayLabel (picture, name);
        return label != nullptr ? label->getText() : juce::String ("<no label>");
    }
};

class LumoScreenshots : public MainWindowRoad<>
{
};
} // namespace

TEST_F (LumoRoadTest, ReadChangeSendAcknowledgeAndReadBack)
{
    SimulatedKeyboard lumo (platform.midi, Model::lumo);   // answers its model name with "TRV09"
    ASSERT_TRUE (lumo.hasByteMap());
    lumo.setPayload (keyboardSettings());
    connect (lumo);
    auto& p = page();

    // The model name chose the channel strips; the read filled every label there. The
    // page was built for this keyboard: the full surface it never shows was not built.
    EXPECT_TRUE (p.isVisible());
    EXPECT_TRUE (p.channelStripPicture.isVisible());
    EXPECT_FALSE (p.fullSurfacePicture.isVisible());
    EXPECT_FALSE (p.hasBuiltSpots (Picture::fullSurface));
    EXPECT_FALSE (p.hasBuiltEditor (LumoSeries_MainControl::Row::faderCC)) << "nor the editors of panels never shown";
    EXPECT_FALSE (p.hasBuiltEditor (LumoSeries_MainControl::Row::knobMinValue));
    EXPECT_EQ (record(), keyboardSettings());
    EXPECT_EQ (lumo.setting ("fader2.touch.type"), 0x7F);
    const std::pair<const char*, const char*> shown[] = {
        { "Fader 1", "CC#\n20" }, { "Solo 1", "D#-1" }, { "Sel 3", "PC#\n5" }, { "Fader 2 Touch", "NONE" },
        { "Fader 3 Touch", "F#5" }, { "F 1", "CC#41" }, { "VPot 8 Rotate", "CC#77" }, { "Mute 8", "D#5" },
    };
    for (auto& [name, text] : shown)
    {
        EXPECT_EQ (textOf (Picture::channelStrip, name), text) << name;
        EXPECT_EQ (textOf (Picture::fullSurface, name), text) << name;
    }
    // Every label of the shown picture agrees with the keyboard's own settings.
    LumoSeries_SettingsRecord held;
    const auto payload = lumo.payload();
    std::copy (payload.begin(), payload.end(), held.bytes.begin());
    for (auto& v : p.spotsOn (Picture::channelStrip))
        for (int i = 0; i < v.spec->labelCount; ++i)
            EXPECT_EQ (v.parts->labels[i].getText(), LumoRules::labelTextFor (held, v.spec->names[i])) << v.spec->names[i];
    // The function keys are not on the channel strips: their labels wait for the full surface.
    EXPECT_EQ (textOf (Picture::fullSurface, "Track"), "CC#\n9");
    EXPECT_EQ (p.combGlobalChannel.getText(), "3");

    // Two changes: "F 2" to Program Change 5 and the global channel 9.
    p.settingsRecord[74] = 2;
    p.settingsRecord[75] = 5;
    p.settingsRecord[578] = 9;
    auto expected = keyboardSettings();
    expected[74] = 0x02;
    expected[75] = 0x05;
    expected[578] = 0x09;

    // The page's own SEND: exactly the write block, the disabled touch still 7F.
    lumo.clearReceived();
    const int writesBefore = lumo.writesReceived();
    p.pageSendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return lumo.writesReceived() > writesBefore; }, 3000));
    lumo.flush();
    ASSERT_TRUE (pumpUntil ([&] { return noticeShown ("Data has been sent to device successfully"); }, 3000));
    const auto sent = lumo.receivedSysEx();
    ASSERT_EQ (sent.size(), 1u);
    ASSERT_EQ (sent[0].size(), 588u);
    EXPECT_EQ (sent[0], writeBlock (expected));
    EXPECT_EQ (sent[0][8 + 536], 0x7F);
    EXPECT_EQ (lumo.payload(), expected) << "the keyboard took the changes over";
    EXPECT_EQ (lumo.setting ("f2.type"), 2);
    EXPECT_EQ (lumo.setting ("f2.param1"), 5);
    EXPECT_EQ (lumo.setting ("globalChannel"), 9);
    EXPECT_EQ (lumo.setting ("fader2.touch.type"), 0x7F);
    EXPECT_EQ (lumo.messagesRefused(), 0);

    // The page's READ brings the same 579 bytes back.
    const auto before = record();
    const int readsBefore = lumo.readsReceived();
    p.pageReadButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return lumo.readsReceived() > readsBefore; }, 3000));
    lumo.flush();
    pumpMessages (200);
    EXPECT_EQ (record(), before);
    EXPECT_EQ (textOf (Picture::channelStrip, "F 2"), "PC#5");
    EXPECT_EQ (p.combGlobalChannel.getText(), "9");

    // A byte of 200 and a touch of type 1 in the record go out as 00 and 7F.
    p.settingsRecord[4] = 200;
    p.settingsRecord[548] = 1;
    lumo.clearReceived();
    p.pageSendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! lumo.receivedSysEx().empty(); }, 3000));
    const auto again = lumo.receivedSysEx();
    ASSERT_EQ (again[0].size(), 588u);
    EXPECT_EQ (again[0][8 + 4], 0x00);
    EXPECT_EQ (again[0][8 + 548], 0x7F);
    EXPECT_EQ (again[0][8 + 536], 0x7F);
    lumo.flush();
    pumpMessages (100);
    EXPECT_EQ (lumo.setting ("fader2.cc"), 0);
    EXPECT_EQ (lumo.setting ("fader4.touch.type"), 0x7F);
    EXPECT_EQ (p.settingsRecord[4], 200) << "sending changes no record byte";
}

TEST_F (LumoRoadTest, FullSurfaceKeyboardShowsItsFunctionKeys)
{
    SimulatedKeyboard::Options options;
    options.modelName = "TRV08 Lumo";
    SimulatedKeyboard lumo (platform.midi, Model::lumo, options);
    lumo.setPayload (keyboardSettings());
    connect (lumo);
    EXPECT_TRUE (page().fullSurfacePicture.isVisible());
    EXPECT_FALSE (page().channelStripPicture.isVisible());
    EXPECT_FALSE (page().hasBuiltSpots (Picture::channelStrip));
    EXPECT_EQ (textOf (Picture::fullSurface, "Track"), "CC#\n77");
    EXPECT_EQ (textOf (Picture::fullSurface, "Fader 2 Touch"), "NONE");
    EXPECT_EQ (record(), keyboardSettings());
}

TEST_F (LumoRoadTest, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard lumo (platform.midi, Model::lumo);
    lumo.setPayload (keyboardSettings());
    connect (lumo);
    auto* page = mc->lumoSeriesPage.get();

    // A send whose click is still pending when the keyboard goes away.
    page->settingsRecord[74] = 2;
    auto expected = record();
    page->pageSendButton.triggerClick();
    lumo.unplug();
    pumpMessages (100);
    EXPECT_EQ (record(), expected);
    EXPECT_FALSE (noticeShown ("Data has been sent to device successfully"));

    // A read pending while the next poll notices the unplug: the model is cleared, the
    // permanent page keeps its record, and nothing crashes.
    page->pageReadButton.triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    EXPECT_EQ (mc->lumoSeriesPage.get(), page);
    EXPECT_EQ (record(), expected);
    EXPECT_EQ (textOf (Picture::channelStrip, "Sel 3"), "PC#\n5");

    lumo.plug();
    for (int i = 0; i < 6 && mc->modelSelector.getText() != "Lumo Series"; ++i)
        poll();
    ASSERT_EQ (mc->modelSelector.getText(), "Lumo Series");
    EXPECT_TRUE (pumpUntil ([&] { return record() == keyboardSettings(); }, 3000));
}

TEST_F (LumoScreenshots, BothPicturesInBothLanguagesAtTwoSizes)
{
    for (bool chinese : { false, true })
    {
        ASSERT_TRUE (reopenWindow (chinese));
        mc->setSize (1050, 580);
        pumpMessages (20);

        SimulatedKeyboard lumo (platform.midi, Model::lumo);
        lumo.setPayload (keyboardSettings());
        lumo.plug();
        for (int i = 0; i < 6 && mc->modelSelector.getText() != "Lumo Series"; ++i)
            poll();
        ASSERT_EQ (mc->modelSelector.getText(), "Lumo Series");
        auto& page = *mc->lumoSeriesPage;
        ASSERT_TRUE (pumpUntil ([&] { return bytesOf (page.settingsRecord) == keyboardSettings(); }, 3000));

        Pointer pointer (*mc);
        for (auto picture : { Picture::channelStrip, Picture::fullSurface })
        {
            page.showModelPicture (picture == Picture::channelStrip ? "TRV09" : "TRV08");
            for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
            {
                mc->setSize (size.x, size.y);
                page.resized(); // the fonts of the picture just shown
                mc->refreshPageControls();
                // A hovered control beside the selected one.
                auto* hovered = page.findOverlayLabel (picture, "Fader 3");
                pointer.moveTo (pointer.at (*hovered));
                snapshot (*mc);
                // A picture shown at a new size is drawn anew once the size has settled.
                waitForPicturesToSettle();
                auto image = snapshot (*mc);
                auto& shown = picture == Picture::channelStrip ? page.channelStripPicture : page.fullSurfacePicture;
                const auto what = juce::String ("Lumo ") + (picture == Picture::channelStrip ? "channel strips " : "full surface ")
                                  + juce::String (size.x) + (chinese ? " zh" : " en");
                expectWindowShot (*mc, image, shown,
                                  picture == Picture::channelStrip ? "lumo_channel_strip" : "lumo_full_surface", chinese, what);
                expectPictureShown (*mc, image, page.pageReadButton, chinese ? "button_read_zh" : "button_read_en", what);
                writePng (image, juce::String ("lumo-window-")
                                     + (picture == Picture::channelStrip ? "channel-strips-" : "full-surface-")
                                     + juce::String (size.x) + "x" + juce::String (size.y) + (chinese ? "-zh" : "-en") + ".png");
                pointer.moveTo ({ -20.0f, -20.0f }); // the pointer leaves the window
                // The hovered control is lit: the shot differs where its glow lies once the
                // pointer has left.
                const PictureComponent* glow = nullptr;
                for (auto& v : page.spotsOn (picture))
                    for (int i = 0; i < v.spec->labelCount; ++i)
                        glow = &v.parts->labels[i] == hovered ? &v.parts->hover : glow;
                ASSERT_NE (glow, nullptr);
                pumpMessages (50);
                expectSectionLit (image, snapshot (*mc), mc->getLocalArea (glow, glow->getLocalBounds()), what + " Fader 3");
            }
        }
        lumo.unplug();
        poll (50);
    }
}
