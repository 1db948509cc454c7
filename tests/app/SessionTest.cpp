// A session of model switches keeps no more than the page shown needs: the page left
// lets go of its labels' laid-out texts and its knobs' pictures, and looks the same
// when it is shown again; the version check and the firmware list go one at a time,
// for the model selected last.
#include "MainWindowFixture.h"
#include "support/TestHelpers.h"
#include "widgets/InSight.h"
#include "widgets/LookAndFeels.h"

#include <condition_variable>
#include <mutex>

using testing_support::pumpMessages;
using testing_support::pumpUntil;
using testing_support::snapshot;

namespace
{
template <typename T>
void collectAll (juce::Component& c, std::vector<T*>& into)
{
    if (auto* t = dynamic_cast<T*> (&c))
        into.push_back (t);
    for (auto* child : c.getChildren())
        collectAll (*child, into);
}

int labelsKeepingLayouts (juce::Component& root)
{
    std::vector<juce::Label*> labels;
    collectAll (root, labels);
    int n = 0;
    for (auto* label : labels)
        n += keepsTextLayout (*label) ? 1 : 0;
    return n;
}

int knobsInSight (juce::Component& root)
{
    std::vector<juce::Slider*> sliders;
    collectAll (root, sliders);
    int n = 0;
    for (auto* slider : sliders)
        n += slider->isRotary() && InSight::inSightInItsWindow (*slider) ? 1 : 0;
    return n;
}

// The window once the page's switches have slid to their places.
juce::Image settledSnapshot (juce::Component& c)
{
    pumpMessages (100);
    snapshot (c);
    pumpMessages (400); // longer than a switch takes to slide
    return snapshot (c);
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST_F (MainWindowTest, APageLeftKeepsNoLaidOutTextsNorKnobPicturesAndLooksTheSameShownAgain)
{
    TestPlatform platform;
    MainComponent mc;
    mc.setSize (1050, 580);
    mc.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    mc.setVisible (true);

    select (mc, 10); // Orvex: dozens of labels and knobs
    const auto orvexFirst = settledSnapshot (mc);
    ASSERT_NE (mc.orvxPage, nullptr);
    ASSERT_GT (labelsKeepingLayouts (*mc.orvxPage), 20) << "the shown page's texts are laid out";
    ASSERT_GT (keptKnobPictures(), 0u);

    select (mc, 2); // Plexa 25
    pumpMessages (100);
    snapshot (mc);
    EXPECT_EQ (labelsKeepingLayouts (*mc.orvxPage), 0) << "the hidden Orvex page keeps no laid-out text";
    EXPECT_LE (keptKnobPictures(), (size_t) knobsInSight (mc)) << "only the knobs shown keep pictures";

    select (mc, 10);
    const auto orvexAgain = settledSnapshot (mc);
    EXPECT_GT (labelsKeepingLayouts (*mc.orvxPage), 20);
    EXPECT_TRUE (sameImages (orvexFirst, orvexAgain)) << "shown again, the page is drawn as before";
    mc.removeFromDesktop();
}

namespace
{
// Holds every request until the test lets them through, and notes what each asked for:
// "version <name>" or "firmwares <model>".
class GatedWebClient final : public WebClient
{
public:
    WebResponse perform (const WebRequest& request) override
    {
        std::unique_lock<std::mutex> l (lock);
        const bool version = request.url.endsWith ("/api/v2/app-version");
        asked.add (version ? "version " + request.parameters["name"]
                                 : "firmwares " + request.parameters["model"]);
        const auto n = (int) asked.size();
        open.wait (l, [this] { return isOpen; });
        WebResponse r;
        if (version)
        {
            r.opened = true;
            r.statusCode = 200;
            r.body = "{\"firmware\":\"1.0.0." + juce::String (n) + "\",\"app\":\"1.0.0\"}";
        }
        return r;
    }

    void letThrough()
    {
        {
            const std::lock_guard<std::mutex> l (lock);
            isOpen = true;
        }
        open.notify_all();
    }

    juce::StringArray requests()
    {
        const std::lock_guard<std::mutex> l (lock);
        return asked;
    }

private:
    std::mutex lock;
    std::condition_variable open;
    bool isOpen = false;
    juce::StringArray asked;
};
} // namespace

TEST_F (MainWindowTest, TheVersionCheckAndTheFirmwareListGoOneAtATimeForTheModelSelectedLast)
{
    TestPlatform platform ({}, false); // the requests run on worker threads
    GatedWebClient web;
    WebClient::ScopedOverride useGated (web);
    {
        MainComponent mc;
        mc.setSize (1050, 580);
        struct OpenAtEnd
        {
            GatedWebClient& web;
            ~OpenAtEnd() { web.letThrough(); } // the workers end before the window goes
        } openAtEnd { web };

        // The start-up's no-device screen asks for its versions; that request hangs.
        ASSERT_TRUE (pumpUntil ([&web] { return web.requests().size() == 1; }));
        select (mc, 2);
        select (mc, 1);
        select (mc, 8);
        pumpMessages (200);
        EXPECT_EQ (web.requests().joinIntoString (", "), "version PX49_PRC, firmwares Plexa 25")
            << "nothing more goes while a request of its kind is on its way";

        web.letThrough();
        ASSERT_TRUE (pumpUntil ([&web] { return web.requests().size() == 4; }));
        pumpMessages (200);
        auto requests = web.requests();
        EXPECT_EQ (requests.size(), 4);
        requests.sort (false);
        EXPECT_EQ (requests.joinIntoString (", "), "firmwares MOTE, firmwares Plexa 25, version MOTE, version PX49_PRC")
            << "once the earlier ones ended, the model selected last is asked for";
        EXPECT_TRUE (pumpUntil ([&mc] { return mc.latestFirmwareVersion.isNotEmpty(); }));
        EXPECT_TRUE (mc.latestFirmwareVersion == "1.0.0.3" || mc.latestFirmwareVersion == "1.0.0.4")
            << "the MOTE's answer is taken: " << mc.latestFirmwareVersion;
    }
}
