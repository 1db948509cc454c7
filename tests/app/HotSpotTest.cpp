/*
 * Drives a pointer over the hot-spot labels of each device page and checks which pictures show: a
 * glow while hovered (the 50 pictures), a glow while selected (the 100 pictures), and a page's
 * on/off picture pair for the selected section. Each test picks a model by its selector index and
 * moves the pointer with enter, press and leave. Where a page does not build its section pairs,
 * the tests add empty named components so the page's show and hide by name has something to act
 * on. The fixture deletes these after each test. Further tests show that a doubly delivered event
 * changes nothing, that a section press closes the side panel, and that the highlight pictures can
 * be found by name.
 */
#include "MainWindowFixture.h"

using testing_support::Pointer;

namespace
{
// Searches depth-first over all descendants of root, not root itself, and lists a child before its
// own descendants. Pairs added in order therefore come back with the on picture at [0].
juce::Array<juce::Component*> named (juce::Component& root, const juce::String& name)
{
    juce::Array<juce::Component*> found;
    for (auto* c : root.getChildren())
    {
        if (c->getName() == name)
            found.add (c);
        found.addArray (named (*c, name));
    }
    return found;
}

// Section picture pairs for a page that does not build its own yet; the
// pictures live as long as the test.
std::vector<std::unique_ptr<juce::Component>> extraPictures;

// The on picture is added first and hidden and the off picture second and shown, which is the
// unselected state. When both share a name, `name == off` is true for both, so both end visible;
// that is why the KSR and Orvex tests set the visibility again afterwards.
void addSectionPair (juce::Component& page, const juce::String& on, const juce::String& off)
{
    for (auto& name : { on, off })
    {
        extraPictures.push_back (std::make_unique<juce::Component> (name));
        page.addChildComponent (*extraPictures.back());
        extraPictures.back()->setVisible (name == off);
    }
}

class HotSpotTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        // Cleared here so that no later test finds another test's pictures through named.
        extraPictures.clear();
        MainWindowTest::TearDown();
    }
};

// An empty group returns false, so a group with nothing in it cannot pass as all shown or all
// hidden.
bool allVisible (juce::OwnedArray<PictureComponent>& group, bool visible)
{
    for (auto* p : group)
        if (p->isVisible() != visible)
            return false;
    return ! group.isEmpty();
}
} // namespace

TEST_F (HotSpotTest, Plexa49HoverAndPress)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 1);
    Pointer pointer (mc);
    auto& page = *mc.px49Page;
    // Pairs are added only when the page has none, so a page that builds its own is tested with
    // those.
    if (named (page, "keyboard_bg_on").isEmpty())
    {
        addSectionPair (page, "keyboard_bg_on", "keyboard_bg_off");
        addSectionPair (page, "knobs_bg_on", "knobs_bg_off");
    }

    enter (pointer, mc.KeyboardLine);
    EXPECT_TRUE (mc.keyboard50.isVisible());
    EXPECT_FALSE (mc.keyboard100.isVisible());
    leave (pointer);
    EXPECT_FALSE (mc.keyboard50.isVisible());

    enter (pointer, mc.KeyboardLine);
    press (pointer, mc.KeyboardLine);
    EXPECT_TRUE (mc.keyboard100.isVisible());
    EXPECT_FALSE (mc.keyboard50.isVisible()) << "the press hides the hover glow";
    EXPECT_TRUE (named (page, "keyboard_bg_on")[0]->isVisible());
    EXPECT_FALSE (named (page, "keyboard_bg_off")[0]->isVisible());

    // Another section takes the selection over.
    press (pointer, mc.KnobsLine);
    EXPECT_TRUE (mc.knobs100.isVisible());
    EXPECT_FALSE (mc.keyboard100.isVisible());
    EXPECT_FALSE (named (page, "keyboard_bg_on")[0]->isVisible());
    EXPECT_TRUE (named (page, "keyboard_bg_off")[0]->isVisible());
    EXPECT_TRUE (named (page, "knobs_bg_on")[0]->isVisible());

    // The right transport hot-spot lights both halves and marks the right one.
    enter (pointer, mc.TranspRightLine);
    // The right transport hot-spot lights both halves on hover, but a press selects only the right
    // one.
    EXPECT_TRUE (mc.TransportLeft50.isVisible());
    EXPECT_TRUE (mc.TransportRight50.isVisible());
    press (pointer, mc.TranspRightLine);
    EXPECT_TRUE (mc.TransportRight100.isVisible());
    EXPECT_FALSE (mc.TransportLeft100.isVisible());
    EXPECT_FALSE (mc.knobs100.isVisible());
}

TEST_F (HotSpotTest, Plexa25GlowsOnlyWhileHovered)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 2);
    Pointer pointer (mc);
    auto& page = *mc.px25Page;
    // On this page the press changes the section pair while the glow follows only the hover.
    if (named (page, "PadOn").isEmpty())
    {
        addSectionPair (page, "PadOn", "PadOff");
        addSectionPair (page, "keyOn", "keyOff");
    }

    enter (pointer, mc.PX25_PadLine);
    EXPECT_TRUE (mc.PX25_Pad100.isVisible());
    press (pointer, mc.PX25_PadLine);
    EXPECT_TRUE (mc.PX25_Pad100.isVisible()) << "the press changes no glow";
    EXPECT_TRUE (named (page, "PadOn")[0]->isVisible());
    EXPECT_FALSE (named (page, "PadOff")[0]->isVisible());
    leave (pointer);
    EXPECT_FALSE (mc.PX25_Pad100.isVisible());

    press (pointer, mc.PX25_KeyboardLine);
    EXPECT_FALSE (named (page, "PadOn")[0]->isVisible());
    EXPECT_TRUE (named (page, "keyOn")[0]->isVisible());
}

TEST_F (HotSpotTest, KsrPressShowsHoverAndSelectedGlows)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 4);
    Pointer pointer (mc);
    auto& page = *mc.ksrPage;
    if (named (page, "key").isEmpty())
    {
        // Both pictures of a KSR pair bear the section's name; the on picture comes first.
        addSectionPair (page, "key", "key");
        addSectionPair (page, "Knob", "Knob");
        // Resets the pair to unselected: the on picture at [0] hidden and the off picture at [1]
        // shown.
        named (page, "key")[0]->setVisible (false);
        named (page, "key")[1]->setVisible (true);
        named (page, "Knob")[0]->setVisible (false);
        named (page, "Knob")[1]->setVisible (true);
    }

    // On a KSR page a press adds the selected glow and keeps the hover glow; leaving removes only
    // the hover glow.
    enter (pointer, mc.KSR_KnobsLine);
    EXPECT_TRUE (mc.ksrKnobs50.isVisible());
    press (pointer, mc.KSR_KnobsLine);
    EXPECT_TRUE (mc.ksrKnobs50.isVisible());
    EXPECT_TRUE (mc.ksrKnobs100.isVisible());
    EXPECT_TRUE (named (page, "Knob")[0]->isVisible());
    EXPECT_FALSE (named (page, "Knob")[1]->isVisible());
    leave (pointer);
    EXPECT_FALSE (mc.ksrKnobs50.isVisible());
    EXPECT_TRUE (mc.ksrKnobs100.isVisible()) << "the selection stays";

    press (pointer, mc.KSR_KeyboardLine);
    EXPECT_FALSE (mc.ksrKnobs100.isVisible());
    EXPECT_TRUE (mc.ksrKeyboard100.isVisible());
    EXPECT_TRUE (named (page, "key")[0]->isVisible());
    EXPECT_FALSE (named (page, "Knob")[0]->isVisible());
    EXPECT_TRUE (named (page, "Knob")[1]->isVisible());
}

TEST_F (HotSpotTest, MotePressSelectsOnTheMotePageOnly)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 8);
    ASSERT_NE (mc.motePage, nullptr);
    // The second MOTE page exists only once index 9 has been selected, so here section pictures
    // are checked only where the page has them.
    ASSERT_EQ (mc.moteTwoPage, nullptr) << "MOTE+ never selected";
    Pointer pointer (mc);

    enter (pointer, mc.moteOne_joystickLine);
    EXPECT_TRUE (mc.moteOne_joystick50.isVisible());
    press (pointer, mc.moteOne_joystickLine);
    EXPECT_TRUE (mc.moteOne_joystick100.isVisible());
    EXPECT_FALSE (mc.moteOne_joystick50.isVisible());
    if (! named (*mc.motePage, "moteOne_joyStick_bg_on").isEmpty())
    {
        EXPECT_TRUE (named (*mc.motePage, "moteOne_joyStick_bg_on")[0]->isVisible());
        EXPECT_FALSE (named (*mc.motePage, "moteOne_joyStick_bg_off")[0]->isVisible());
        EXPECT_FALSE (named (*mc.motePage, "moteOne_keyboard_bg_on")[0]->isVisible());
    }

    press (pointer, mc.moteOne_KeyboardLine);
    EXPECT_TRUE (mc.moteOne_keyboard100.isVisible());
    EXPECT_FALSE (mc.moteOne_joystick100.isVisible());
    if (! named (*mc.motePage, "moteOne_keyboard_bg_on").isEmpty())
    {
        EXPECT_TRUE (named (*mc.motePage, "moteOne_keyboard_bg_on")[0]->isVisible());
    }
}

TEST_F (HotSpotTest, MoteTwoSectionsActOnBothPages)
{
    TestPlatform platform;
    MainComponent mc;
    // Selecting index 8 and then 9 builds both MOTE pages, so a press on one page can be seen to
    // deselect a section on the other.
    select (mc, 8);
    select (mc, 9);
    ASSERT_NE (mc.motePage, nullptr);
    ASSERT_NE (mc.moteTwoPage, nullptr);
    Pointer pointer (mc);
    auto& two = *mc.moteTwoPage;
    if (named (two, "moteTwo_PadsOn").isEmpty())
    {
        addSectionPair (two, "moteTwo_PadsOn", "moteTwo_PadsOff");
        addSectionPair (two, "moteTwo_keyboard_bg_on", "moteTwo_keyboard_bg_off");
    }

    press (pointer, mc.moteTwo_PadsLine);
    EXPECT_TRUE (mc.moteTwo_pads100.isVisible());
    EXPECT_TRUE (named (two, "moteTwo_PadsOn")[0]->isVisible());

    press (pointer, mc.moteOne_KeyboardLine);
    EXPECT_FALSE (mc.moteTwo_pads100.isVisible());
    EXPECT_TRUE (mc.moteOne_keyboard100.isVisible());
    EXPECT_FALSE (named (two, "moteTwo_PadsOn")[0]->isVisible());
    EXPECT_TRUE (named (two, "moteTwo_keyboard_bg_on")[0]->isVisible());
}

TEST_F (HotSpotTest, OrvexHoverAndPressShowTheWholeGroup)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 10);
    Pointer pointer (mc);
    // Both Orvex pictures bear one name, so after addSectionPair both show; the lines below reset
    // them to unselected.
    if (named (*mc.orvxPage, "Orvx_Knob_combine").isEmpty())
    {
        addSectionPair (*mc.orvxPage, "Orvx_Knob_combine", "Orvx_Knob_combine");
        named (*mc.orvxPage, "Orvx_Knob_combine")[0]->setVisible (false);
        named (*mc.orvxPage, "Orvx_Knob_combine")[1]->setVisible (true);
    }

    enter (pointer, mc.ORVX_KnobsLine);
    EXPECT_TRUE (allVisible (mc.orvxKnobs100, true));
    press (pointer, mc.ORVX_KnobsLine);
    EXPECT_TRUE (allVisible (mc.orvxKnobs100, true)) << "all eight knob glows until the mouse leaves";
    EXPECT_TRUE (allVisible (mc.orvxPad100, false));
    EXPECT_TRUE (named (*mc.orvxPage, "Orvx_Knob_combine")[0]->isVisible());
    leave (pointer);
    EXPECT_TRUE (allVisible (mc.orvxKnobs100, false));
    EXPECT_TRUE (named (*mc.orvxPage, "Orvx_Knob_combine")[0]->isVisible()) << "the page keeps its selection";

    // Moving straight to a neighbour hides the first group and lights the second.
    enter (pointer, mc.ORVX_KnobsLine);
    // Enters the neighbour with no leave in between, as when the pointer passes straight from one
    // hot-spot to the next.
    enter (pointer, mc.ORVX_ButtonLine);
    EXPECT_TRUE (allVisible (mc.orvxKnobs100, false));
    EXPECT_TRUE (allVisible (mc.orvxButton100, true));
}

TEST_F (HotSpotTest, HaldorLightsUpOnlyWhileHovered)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 11);
    Pointer pointer (mc);
    enter (pointer, mc.HALDOR_PadLine);
    EXPECT_TRUE (allVisible (mc.haldorPad100, true));
    press (pointer, mc.HALDOR_PadLine);
    EXPECT_TRUE (allVisible (mc.haldorPad100, true));
    leave (pointer);
    EXPECT_TRUE (allVisible (mc.haldorPad100, false));
}

// One event delivered once or twice leaves the same state, in every family. The framework
// tells the window of an event on a hot-spot twice, through the hot-spot's own listener
// registration and through the nested one; without the first it hears it once.
TEST_F (HotSpotTest, DoubleDeliveryChangesNothing)
{
    // The label is held as a pointer to member, so the same case reaches the matching hot-spot in
    // two separate MainComponents.
    struct Case { int model; juce::Label MainComponent::*line; };
    const Case cases[] = { { 1, &MainComponent::TouchLine },        { 2, &MainComponent::PX25_KnobsLine },
                           { 5, &MainComponent::KSR_WheelsLine },    { 8, &MainComponent::mote_TransportLine },
                           { 9, &MainComponent::moteTwo_KnobsLine }, { 10, &MainComponent::ORVX_SustainLine },
                           { 11, &MainComponent::HALDOR_TouchSlidersLine } };

    // Encodes the visibility of every descendant, depth-first, as a string of 0s and 1s. Two
    // components built for the same model give strings of equal length that can be compared
    // position by position.
    auto stateOf = [] (MainComponent& mc)
    {
        juce::String s;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                s << (child->isVisible() ? '1' : '0');
                walk (*child);
            }
        };
        walk (mc);
        return s;
    };

    // The pointer enters the hot-spot, clicks it and leaves the window; the state after each
    // step. (One pointer is over one window at a time: the windows take their turns.)
    auto statesOf = [&] (MainComponent& mc, juce::Label& line)
    {
        Pointer pointer (mc);
        juce::StringArray states;
        enter (pointer, line);
        states.add (stateOf (mc));
        press (pointer, line);
        states.add (stateOf (mc));
        leave (pointer);
        states.add (stateOf (mc));
        return states;
    };

    for (auto& c : cases)
    {
        TestPlatform platform;
        MainComponent once, twice;
        select (once, c.model);
        select (twice, c.model);
        SCOPED_TRACE (once.modelSelector.getText());
        (once.*c.line).removeMouseListener (&once);
        const auto toldOnce = statesOf (once, once.*c.line);
        const auto toldTwice = statesOf (twice, twice.*c.line);
        ASSERT_EQ (toldOnce.size(), 3);
        ASSERT_EQ (toldTwice.size(), 3);
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ (toldOnce[step], toldTwice[step]) << "step " << step;
        // Without this, equal states could come from a hot-spot that changes nothing, and the
        // comparison above would prove nothing.
        EXPECT_NE (toldOnce[0], toldOnce[2]) << "the hot-spot lights while the pointer is over it";
    }
}

TEST_F (HotSpotTest, PressOutsideClosesTheSidePanel)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 1);
    Pointer pointer (mc);

    // Passing true hands the content to the panel to delete, so the test does not delete it.
    auto* content = new juce::Component();
    mc.sidePanel.setContent (content, true);
    mc.sidePanel.showOrHide (true);
    testing_support::pumpMessages (400);  // the panel slides in
    ASSERT_TRUE (mc.sidePanel.isPanelShowing());

    // Where the menu button lies, the open panel's title lies over it: a press there stays
    // inside the panel.
    const auto overMenu = pointer.of (mc.menuButton, mc.menuButton.getLocalBounds().getCentre().toFloat());
    // Ensures the click lands on the panel; otherwise it would reach the menu button and test
    // something else.
    ASSERT_TRUE (mc.sidePanel.isParentOf (pointer.under (overMenu)));
    pointer.click (overMenu);
    EXPECT_TRUE (mc.sidePanel.isPanelShowing()) << "the menu button is left to its own handling";
    pointer.click (pointer.at (*content, pointer.freePointOf (*content)));
    EXPECT_TRUE (mc.sidePanel.isPanelShowing()) << "a press inside the panel";

    mc.modelSelector.setEnabled (false);  // a firmware upgrade is running
    // With the selector disabled, a section press leaves the panel open.
    press (pointer, mc.KeyboardLine);
    EXPECT_TRUE (mc.sidePanel.isPanelShowing());
    mc.modelSelector.setEnabled (true);

    // Once the selector is enabled again, the same press closes the panel and selects the section.
    press (pointer, mc.KeyboardLine);
    EXPECT_FALSE (mc.sidePanel.isPanelShowing());
    EXPECT_TRUE (mc.keyboard100.isVisible()) << "and the section is selected";
}

// The pages show and hide the highlight pictures by name: each name the pages use is
// borne by exactly one child of the main component, the picture that
// setHighlightPictureVisible shows and hides; an unknown name changes nothing.
TEST_F (HotSpotTest, HighlightPicturesByName)
{
    TestPlatform platform;
    MainComponent mc;
    for (auto* name : { "keyboard50", "keyboard100", "knobs50", "knobs100", "TouchPad50", "TouchPad100",
                        "TransportLeft50", "TransportLeft100", "TransportRight50", "TransportRight100",
                        "moteOne_keyboard50", "moteOne_keyboard100", "moteOne_joystick50", "moteOne_joystick100",
                        "moteTwo_pads50", "moteTwo_pads100", "moteTwo_knobs50", "moteTwo_knobs100",
                        "mote_transport50", "mote_transport100" })
    {
        // Only direct children of the main component are searched, so exactly one bearer per name
        // is required at that level.
        juce::Array<juce::Component*> bearers;
        for (auto* c : mc.getChildren())
            if (c->getName() == name)
                bearers.add (c);
        ASSERT_EQ (bearers.size(), 1) << name;
        auto* picture = bearers[0];
        ASSERT_FALSE (picture->isVisible()) << name;
        mc.setHighlightPictureVisible (name, true);
        EXPECT_TRUE (picture->isVisible()) << name;
        mc.setHighlightPictureVisible (name, false);
        EXPECT_FALSE (picture->isVisible()) << name;
    }

    // Snapshots which children show, then calls with a section-pair name and an empty name,
    // neither of which is a highlight name here; every child must stay as it was.
    juce::Array<juce::Component*> shown;
    for (auto* c : mc.getChildren())
        if (c->isVisible())
            shown.add (c);
    mc.setHighlightPictureVisible ("keyboard_bg_on", true);
    mc.setHighlightPictureVisible ("", false);
    for (auto* c : mc.getChildren())
        EXPECT_EQ (c->isVisible(), shown.contains (c)) << c->getName();
}
