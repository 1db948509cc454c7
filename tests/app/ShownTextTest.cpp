// Every text a user sees, read where it is drawn: on every page, the side panel, the
// velocity-curve dialog and the account window, in English and in Chinese, at the
// smallest window and at a large one. Each text must fit the place it is drawn in at
// the font it is drawn with (no ellipsis, no glyph cut by its bounds or a parent's),
// be drawn at least 8 px high, and on a Chinese screen be Chinese unless it is one of
// the few texts the keyboards themselves print in English.
#include "MainWindowFixture.h"
#include "account/Window2Component.h"
#include "support/MainWindowRoad.h"
#include "support/ShownTextChecks.h"

using namespace testing_support;

namespace
{
// The eight pages, by the model list's ids; the Orvex and the Haldor as their largest
// models, which show the most sections.
struct Page
{
    int id;
    const char* name;
    const char* productId;
};
const Page pages[] = { { 1, "Plexa 49", "" }, { 2, "Plexa 25", "" }, { 4, "KS6", "" },        { 7, "Lumo Series", "" },
                       { 8, "MOTE", "" },     { 9, "MOTE+", "" },    { 10, "Orvex", "2b49" }, { 11, "Haldor", "2b57" } };

class ShownText : public MainWindowTest
{
protected:
    std::vector<TextProblem> found;

    void look (juce::Component& root, const juce::String& screen, bool chineseScreen)
    {
        auto more = findTextProblems (root, screen, chineseScreen);
        found.insert (found.end(), more.begin(), more.end());
    }

    // A click on the button opens a dialog; its texts are looked at, then it is closed.
    template <typename Content>
    void lookAtDialog (juce::Button& opener, const juce::String& screen, bool chinese)
    {
        opener.triggerClick();
        ASSERT_TRUE (pumpUntil ([] { return window_road::dialogContent<Content>() != nullptr; }, 3000)) << screen;
        pumpMessages (50);
        look (*window_road::dialogContent<Content>(), screen, chinese);
        window_road::closeDialogWindows();
    }

    // Every page, the side panel and the two dialogs of a window in one language; at the
    // smallest size the pages that translate most and the side panel are photographed.
    void walk (MainComponent& mc, bool chinese, const juce::String& language)
    {
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc.setSize (size.x, size.y);
            const auto at = language + " " + juce::String (size.x) + "x" + juce::String (size.y) + " ";
            const bool photograph = size.x == 1050;
            for (auto& [id, name, productId] : pages)
            {
                mc.usbProductIdText = productId;
                select (mc, id);
                pumpMessages (20);
                look (mc, at + name, chinese);
                if (photograph && (id == 7 || id == 9 || id == 10))
                    writePng (snapshot (mc), "shown-" + language + "-" + juce::String (name).removeCharacters (" +") + (id == 9 ? "Plus" : "") + ".png");
            }
            auto* panel = window_road::openSidePanel (mc);
            ASSERT_NE (panel, nullptr);
            pumpMessages (300);   // the panel slides in
            look (*panel, at + "side panel", chinese);
            if (photograph)
                writePng (snapshot (mc), "shown-" + language + "-SidePanel.png");
            window_road::closeSidePanel (mc);

            lookAtDialog<Window3Component> (mc.velocityCurveButton, at + "velocity curve", chinese);
            lookAtDialog<Window2Component> (mc.signInButton, at + "account", chinese);
        }
    }

};
} // namespace

// Each page, the side panel, the velocity-curve dialog and the account window, in both
// languages and at both window sizes: every visible label and button shows all of its
// text, legibly, in the chosen language.
TEST_F (ShownText, EveryVisibleTextFitsIsLegibleAndInTheChosenLanguage)
{
    {
        TestPlatform platform;
        window_road::installTranslationTables (platform);
        prepareProgramWideState();
        MainComponent mc;
        walk (mc, false, "English");
    }
    Language::reset();
    {
        TestPlatform platform ("CN");
        useChinese (platform);
        MainComponent mc;
        ASSERT_TRUE (Language::isChinese());
        walk (mc, true, "Chinese");
    }
    EXPECT_EQ (describeTextProblems (found), "");
}

namespace
{
class ShownTextOfAKeyboard : public MainWindowRoad<>
{
};
} // namespace

// A Lumo whose name asks for the channel-strip picture connects to a window of each size:
// the picture that comes up shows its labels at the page's size at once, legibly and whole.
TEST_F (ShownTextOfAKeyboard, ALumoConnectingShowsItsPictureLabelsAtTheWindowsSizeAtOnce)
{
    using LumoHotSpots::Picture;
    struct Case
    {
        int width, height;
        float overlay;   // the labels' font on the device picture
    };
    const Case cases[] = { { 1050, 580, 8.0f }, { 1600, 884, 9.94f } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        mc->setSize (c.width, c.height);
        pumpMessages (20);
        SimulatedKeyboard lumo (platform.midi, SimulatedKeyboard::Model::lumo);
        lumo.plug();
        poll();
        ASSERT_TRUE (pumpUntil ([&] { return mc->lumoSeriesPage != nullptr && mc->lumoSeriesPage->channelStripPicture.isVisible(); }, 3000))
            << mc->modelSelector.getText();
        auto& page = *mc->lumoSeriesPage;
        pumpMessages (50);

        int labels = 0;
        for (auto& v : page.spotsOn (Picture::channelStrip))
            for (int i = 0; i < v.spec->labelCount; ++i, ++labels)
                EXPECT_FLOAT_EQ (v.parts->labels[i].getFont().getHeight(), c.overlay) << v.parts->labels[i].getName();
        EXPECT_EQ (labels, 64);

        expectTextsReadable (*mc, "Lumo TRV09", false);

        lumo.unplug();
        poll();
    }
}
