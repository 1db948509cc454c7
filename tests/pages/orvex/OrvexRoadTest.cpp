// The Orvex road with a simulated Orvex 8 and Orvex 4: plug in, the keyboard's answers
// select "Orvex", the automatic read fills every section of the dumped scene; viewing
// every scene, section, mode, item and pedal mode and coming back changes no byte that
// is sent; the split key of the 49-key Orvex 4 is limited to its keys; screenshots of
// every section in both languages.
#include "pages/orvex/ORVX_MainControl.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/Pointer.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The keyboard's settings as they travel on the wire (its 1027 data bytes), every value
// within its control's range. The dump names user scene 2 ("Performance 2"); the pad
// third bytes and the pedal zero bytes hold 0, and in each scene every pad's Note-mode
// channel equals pad 1's, as the keyboard keeps them.
Bytes keyboardSettings (uint8_t splitPoint = 50)
{
    Bytes p (1027, 0);
    p[0] = 11;                                    // scene id 12, counted from 0
    const uint8_t shared[] = { 0, 3, 2, 5, 6, 2, 9, 4, 1, 0, 77, 74, 60, 3, 120, 0, 2, 1, 50, 33, 1, 2 };
    for (size_t i = 1; i < sizeof (shared); ++i)
        p[i] = shared[i];
    const uint8_t pedals[3][6] = { { 1, 11, 2, 1, 0, 5 }, { 0, 20, 3, 0, 0, 7 }, { 1, 64, 0, 1, 0, 4 } };
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 6; ++b)
            p[(size_t) (22 + 6 * k + b)] = pedals[k][b];
    p[40] = 2;
    p[41] = 3;
    p[42] = splitPoint;
    p[43] = 0;
    p[44] = 0;     // X-band high part
    p[45] = 100;   // X-band low part
    p[46] = 6;     // X-band channel

    for (int s = 0; s < 5; ++s)
    {
        const size_t start = (size_t) (47 + 196 * s);
        for (int e = 0; e < 6; ++e)
        {
            p[start + (size_t) (3 * e)] = (uint8_t) (e % 2);
            p[start + (size_t) (3 * e + 1)] = (uint8_t) (100 + e + s);
            p[start + (size_t) (3 * e + 2)] = (uint8_t) ((e + s) % 17);
        }
        for (int i = 0; i < 8; ++i)
        {
            p[start + (size_t) (18 + 2 * i)] = (uint8_t) (20 + i + s);
            p[start + (size_t) (19 + 2 * i)] = (uint8_t) ((i + 2 * s) % 17);
            p[start + (size_t) (34 + 2 * i)] = (uint8_t) (40 + i + s);
            p[start + (size_t) (35 + 2 * i)] = (uint8_t) ((i + 3) % 17);
            const size_t button = start + (size_t) (50 + 6 * i);
            p[button] = (uint8_t) (60 + i + s);
            p[button + 1] = (uint8_t) ((i + s) % 17);
            p[button + 2] = (uint8_t) (i % 2);
            p[button + 3] = (uint8_t) (i * 10 + s);
            p[button + 4] = i == 7 ? 1 : 0;
            p[button + 5] = (uint8_t) (90 + i);
        }
        for (int j = 0; j < 16; ++j)
        {
            const size_t pad = start + (size_t) (98 + 6 * j);
            p[pad] = (uint8_t) (36 + j + s);
            p[pad + 1] = (uint8_t) (s + 4);
            p[pad + 2] = 0;
            p[pad + 3] = (uint8_t) (50 + j);
            p[pad + 4] = (uint8_t) ((j + s) % 17);
            p[pad + 5] = (uint8_t) (j % 2);
        }
        p[start + 194] = 1;
        p[start + 195] = (uint8_t) (42 + s);
    }
    return p;
}

// Where the keyboard's data bytes land in the page's record (the byte map's order):
// data 0 is the scene id minus one, data 1..43 the shared block, data 44..46 the X-band
// high part, low part and channel at 1065, 44, 45; each user scene's 196 bytes fill its
// 203-byte scene record around the page's seven selection bytes.
std::vector<std::pair<size_t, size_t>> wireToRecord()
{
    std::vector<std::pair<size_t, size_t>> m;
    for (size_t i = 1; i <= 43; ++i)
        m.push_back ({ i, i });
    m.push_back ({ 44, 1065 });
    m.push_back ({ 45, 44 });
    m.push_back ({ 46, 45 });
    struct Run { size_t wire, scene, count; };
    const Run runs[] = { { 0, 1, 18 }, { 18, 20, 16 }, { 34, 37, 16 }, { 50, 55, 48 }, { 98, 105, 96 }, { 194, 201, 2 } };
    for (size_t s = 0; s < 5; ++s)
        for (auto& run : runs)
            for (size_t i = 0; i < run.count; ++i)
                m.push_back ({ 47 + 196 * s + run.wire + i, 46 + 203 * s + run.scene + i });
    return m;
}

bool recordHolds (const ORVX_SettingsRecord& r, const Bytes& wire)
{
    if (r.bytes[0] != wire[0] + 1)
        return false;
    for (auto [w, i] : wireToRecord())
        if (r.bytes[i] != wire[w])
            return false;
    return true;
}

class OrvexRoadTest : public MainWindowRoad<>
{
};

class OrvexScreenshots : public MainWindowRoad<>
{
};
} // namespace

TEST_F (OrvexRoadTest, Orvex8ReadFillsTheSceneAndViewingNeverWrites)
{
    SimulatedKeyboard orvex (platform.midi, Model::orvex8, orvexOptions (0x2b67));
    orvex.setPayload (keyboardSettings());
    ASSERT_EQ (mc->orvxPage.get(), nullptr) << "no Orvex page before an Orvex is chosen or plugged in";
    orvex.plug();
    poll();
    ASSERT_EQ (mc->modelSelector.getText(), "Orvex");
    auto& page = *mc->orvxPage;
    ASSERT_TRUE (pumpUntil ([&] { return recordHolds (page.settingsRecord, keyboardSettings()); }, 3000))
        << "reads " << orvex.readsReceived() << "\n" << mc->midiMonitorLog.getText();
    pumpMessages (150);
    ASSERT_TRUE (recordHolds (page.settingsRecord, keyboardSettings())) << "showing the record changed nothing";

    // Every section of the dumped scene, "Performance 2".
    EXPECT_EQ (page.sceneSelector.getSelectedId(), 12);
    EXPECT_FALSE (page.readOnlyOverlay.isVisible());
    struct Text { juce::Label* label; const char* text; };
    const Text texts[] = {
        { page.modulationValueLabels[0], "74" },      { page.modulationValueLabels[1], "3" },
        { page.xbandValueLabels[0], "99" },           { page.xbandValueLabels[1], "6" },
        { page.keyboardValueLabels[0], "9" },         { page.keyboardValueLabels[1], "Japan2" },
        { page.globalValueLabels[1], "30 MIN" },
        { page.pedalsValueLabels[0], "11" },          { page.pedalsValueLabels[1], "2" },
        { page.pedalsValueLabels[3], "7" },           { page.pedalsValueLabels[4], "64" },
        { page.pedalsValueLabels[5], "Global" },
        { page.splitLeftPartValueLabels[0], "2" },    { page.splitRightPartValueLabels[0], "B4" },
        { page.splitRightPartValueLabels[1], "3" },   { page.splitControlAssignValueLabels[0], "Left Part" },
        { page.arpeggiatorValueLabels[0], "60%" },    { page.arpeggiatorValueLabels[1], "1/8T" },
        { page.arpeggiatorValueLabels[2], "120BPM" }, { page.arpeggiatorValueLabels[3], "Excl" },
        { page.arpeggiatorValueLabels[4], "2" },      { page.arpeggiatorValueLabels[5], "50%" },
        { page.arpeggiatorValueLabels[6], "33" },     { page.arpeggiatorValueLabels[7], "ON" },
        { page.arpeggiatorValueLabels[8], "MIDI In" },
        // Scene 2's first items: transport position 1 is entry 3.
        { page.transportValueLabels[0], "T1" },       { page.transportValueLabels[1], "103" },
        { page.transportValueLabels[2], "3" },        { page.knobValueLabels[1], "K1" },
        { page.knobValueLabels[2], "21" },            { page.knobValueLabels[3], "2" },
        { page.faderValueLabels[2], "41" },           { page.faderValueLabels[3], "3" },
        { page.buttonValueLabels[1], "B1" },          { page.buttonValueLabels[2], "61" },
        { page.buttonValueLabels[3], "1" },           { page.padValueLabels[0], "P1" },
        { page.padValueLabels[1], "C#2" },            { page.padValueLabels[2], "5" },
        { page.afterTouchValueLabels[0], "CC43" },
    };
    for (auto& t : texts)
        EXPECT_EQ (t.label->getText(), juce::String (t.text)) << t.label->getName();
    EXPECT_FALSE (page.keyboardScaleModeSwitch.getToggleState()) << "byte 8 = 1";
    EXPECT_TRUE (page.keyboardAftertouchSwitch.getToggleState()) << "byte 9 = 0";
    EXPECT_TRUE (page.pedals[0].modeSwitch.getToggleState());
    EXPECT_FALSE (page.pedals[1].modeSwitch.getToggleState());
    EXPECT_FALSE (page.pedalsSliders[2]->isVisible()) << "pedal 2 in Program mode";
    EXPECT_TRUE (page.pedals[0].typeSwitch.getToggleState());
    EXPECT_TRUE (page.transportTypeSwitch.getToggleState()) << "entry 3's type byte is 0";
    EXPECT_EQ (page.curveButton.getPicture(), "orvx_curve_soft");
    EXPECT_EQ (page.splitRightPartSliders[0]->getMaximum(), 87.0);

    // Viewing: every scene, section, mode, item and pedal mode, then back.
    for (int id : { 1, 2, 4, 5, 6, 11, 13, 14, 15, 12 })
    {
        page.sceneSelector.setSelectedId (id, juce::sendNotificationSync);
        pumpMessages (40);
    }
    {
        Pointer pointer (*mc);
        auto press = [&] (juce::Component& c) { pointer.click (pointer.at (c, pointer.freePointOf (c))); };
        for (auto* tab : page.sectionTabLabels)
            press (*tab);
        for (auto* name : { "Orvx_Xknob", "Orvx_Pedals_combine", "Orvx_SplitControlAssign_font" })
            for (auto* c : page.getChildren())
                if (c->getName() == name && c->isShowing() && dynamic_cast<juce::Button*> (c) == nullptr)
                    press (*c);
    }
    click (*page.transportPlusButtons[0], 6);
    click (*page.transportMinusButtons[0], 6);
    click (*page.knobPlusButtons[1], 8);
    click (*page.knobMinusButtons[1], 8);
    click (*page.faderPlusButtons[1], 8);
    click (*page.faderMinusButtons[1], 8);
    click (*page.buttonPlusButtons[1], 8);
    click (page.buttonModeOnButton);
    click (*page.buttonPlusButtons[1], 8);
    click (*page.buttonMinusButtons[1], 8);
    click (page.buttonModeOffButton);
    click (*page.buttonMinusButtons[1], 8);
    for (bool cc : { false, true })
    {
        click (cc ? page.padModeOnButton : page.padModeOffButton);
        for (int bank = 0; bank < 2; ++bank)
        {
            click (*page.padPlusButtons[0], 8);
            click (*page.padMinusButtons[0], 8);
            click (page.padBankSwitch);
        }
    }
    click (page.padModeOffButton);
    for (auto& pedal : page.pedals)
        click (pedal.modeSwitch, 2);
    page.sceneSelector.setSelectedId (12, juce::sendNotificationSync);
    pumpMessages (100);

    // Send: what goes out is what was dumped.
    const int writesBefore = orvex.writesReceived();
    mc->sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return orvex.writesReceived() > writesBefore; }, 3000));
    ASSERT_TRUE (pumpUntil ([&] { return noticeShown ("Data has been sent to device successfully"); }, 3000));
    const auto took = orvex.payload();
    const auto dumped = keyboardSettings();
    ASSERT_EQ (took.size(), dumped.size());
    for (size_t i = 0; i < dumped.size(); ++i)
        EXPECT_EQ (took[i], dumped[i]) << "data byte " << i;
}

TEST_F (OrvexRoadTest, Orvex4ShowsSplitKey70As63)
{
    SimulatedKeyboard orvex (platform.midi, Model::orvex4, orvexOptions (0x2b65));
    orvex.setPayload (keyboardSettings (70));
    orvex.plug();
    poll();
    ASSERT_EQ (mc->modelSelector.getText(), "Orvex");
    auto& page = *mc->orvxPage;
    ASSERT_TRUE (pumpUntil ([&] { return page.splitRightPartSliders[0]->getValue() == 63.0; }, 3000));
    pumpMessages (100);
    EXPECT_EQ (page.splitRightPartSliders[0]->getMinimum(), 15.0);
    EXPECT_EQ (page.settingsRecord[42], 63);
    EXPECT_EQ (page.splitRightPartValueLabels[0]->getText(), "C6");
}

TEST_F (OrvexScreenshots, EverySectionInBothLanguagesAtTwoSizes)
{
    for (bool chinese : { false, true })
    {
        ASSERT_TRUE (reopenWindow (chinese));

        SimulatedKeyboard orvex (platform.midi, Model::orvex8, orvexOptions (0x2b67));
        orvex.setPayload (keyboardSettings());
        orvex.plug();
        poll();
        auto& page = *mc->orvxPage;
        ASSERT_TRUE (pumpUntil ([&] { return recordHolds (page.settingsRecord, keyboardSettings()); }, 3000));

        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            pumpMessages (20);
            Pointer pointer (*mc);
            auto& view = mc->pedalViewORVX;
            auto shoot = [&] (const juce::String& name, juce::Component& shown)
            {
                // Sections below the fold are scrolled into view, as a user does.
                view.setViewPosition (0, juce::jmax (0, shown.getBottom() + 10 - view.getHeight()));
                snapshot (*mc);
                // The switches slide their knobs after the first paint, and a picture shown at a new
                // size is drawn anew once the size has settled.
                waitForPicturesToSettle();
                auto image = snapshot (*mc);
                const auto what = "Orvex 8 " + name + " " + juce::String (size.x) + (chinese ? " zh" : " en");
                expectWindowShot (*mc, image, PictureNames::orvex8Keyboard, chinese, what);
                writePng (image, "orvex-window-" + name + "-" + juce::String (size.x) + "x" + juce::String (size.y)
                                     + (chinese ? "-zh" : "-en") + ".png");
                return image;
            };
            // Each tab and the section frame it lights on the page (the X BAND's title is English
            // in both languages).
            const char* const litFrames[] = { "orvx_transport_on",  "orvx_knob_on",       "orvx_button_on",
                                              "orvx_fader_on",      "orvx_pad_on",        "orvx_modulation_on",
                                              "orvx_xband_on",      "orvx_keyboard_on",   "orvx_global_on",
                                              "orvx_aftertouch_on", "orvx_split_on",      "orvx_pedals_on",
                                              "orvx_arpeggiator_on" };
            ASSERT_EQ (page.sectionTabLabels.size(), (int) std::size (litFrames));
            for (int t = 0; t < page.sectionTabLabels.size(); ++t)
            {
                auto* tab = page.sectionTabLabels[t];
                pointer.click (pointer.at (*tab, pointer.freePointOf (*tab)));
                auto& frame = page.sectionPictures[(size_t) (2 * page.selectedPictureSection())];
                const auto name = juce::String (OrvexRules::tabTexts()[(size_t) t]).removeCharacters (" ").toLowerCase();
                const auto image = shoot (name, frame);
                const juce::String litFrame (litFrames[t]);
                juce::RectangleList<int> tabTitles;   // the tabs lie over the frames' own titles
                for (auto* title : page.sectionTabLabels)
                    tabTitles.add (mc->getLocalArea (title, title->getLocalBounds()));
                expectFrameShown (*mc, image, frame, litFrame + (chinese && litFrame != "orvx_xband_on" ? "_cn" : ""),
                                  "Orvex 8 " + name + " " + juce::String (size.x) + (chinese ? " zh" : " en"), tabTitles);
            }
            page.sceneSelector.setSelectedId (2, juce::sendNotificationSync);
            pumpMessages (40);
            shoot ("read-only-scene", page.readOnlyOverlay);
            page.sceneSelector.setSelectedId (12, juce::sendNotificationSync);
            pumpMessages (40);
        }
        orvex.unplug();
        poll (50);
    }
}
