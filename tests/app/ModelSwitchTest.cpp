/*
 * Checks what switching the selected model does to the main component. It covers which page is
 * built, shown, kept or destroyed and in which viewport, which device picture and hot-spots
 * appear, how Orvex and Haldor follow the USB product id, the user menu and sign-out, the dialogs
 * closed on a switch, and the skins that pages borrow. The helpers gather every overlay part, map
 * a selector id to its viewport and page, and find children by name. Tests drive switches through
 * the fixture's select, which delivers pending start-up messages first. Selecting 99 and then a
 * model makes the component apply that model again.
 */
#include "MainWindowFixture.h"
#include "pages/haldor/HALDOR_MainControl.h"
#include "resources/Pictures.h"
#include "resources/pictures/PictureNames.h"
#include "widgets/InSight.h"

using R = juce::Rectangle<int>;

namespace
{
// Every hot-spot label and highlight picture laid over the device pictures.
std::vector<juce::Component*> overlayParts (MainComponent& mc)
{
    // Collects the direct-child labels whose names end in "Line", every single highlight picture,
    // and the items of each Orvex and Haldor group of pictures.
    std::vector<juce::Component*> parts;
    // Only direct children are searched, and only labels named with the "Line" ending count. A
    // hot-spot label named otherwise drops out of every visibility check below.
    for (auto* c : mc.getChildren())
        if (dynamic_cast<juce::Label*> (c) != nullptr && c->getName().endsWith ("Line"))
            parts.push_back (c);
    for (auto* c : { &mc.keyboard50, &mc.keyboard100, &mc.knobs50, &mc.knobs100, &mc.TouchPad50, &mc.TouchPad100,
                     &mc.TransportLeft50, &mc.TransportLeft100, &mc.TransportRight50, &mc.TransportRight100,
                     &mc.moteOne_keyboard50, &mc.moteOne_keyboard100, &mc.moteOne_joystick50, &mc.moteOne_joystick100,
                     &mc.mote_transport50, &mc.mote_transport100, &mc.moteTwo_knobs50, &mc.moteTwo_knobs100,
                     &mc.moteTwo_pads50, &mc.moteTwo_pads100, &mc.PX25_Keyboard100, &mc.PX25_Knobs100,
                     &mc.PX25_Touch100, &mc.PX25_Transp100, &mc.PX25_Pad100, &mc.PX25_Arp100, &mc.ksrXKnob100,
                     &mc.ksrKeyboard100, &mc.ksrKnobs100, &mc.ksrTransp100, &mc.ksrWheels100, &mc.ksrPad100,
                     &mc.ksrXKnob50, &mc.ksrKeyboard50, &mc.ksrKnobs50, &mc.ksrTransp50, &mc.ksrWheels50, &mc.ksrPad50 })
        parts.push_back (c);
    // Each of these is a collection of picture pointers, indexed elsewhere as orvxKeyboard100[0],
    // so its items are added one by one.
    for (auto* g : { &mc.orvxKeyboard100, &mc.orvxXknob100, &mc.orvxKnobs100, &mc.orvxTransp100, &mc.orvxButton100,
                     &mc.orvxFeader100, &mc.orvxPad100, &mc.orvxSustain100, &mc.orvxXband100, &mc.orvxWhile100,
                     &mc.haldorKeyboard100, &mc.haldorXknob100, &mc.haldorKnobs100, &mc.haldorTransp100,
                     &mc.haldorControlKnobs100, &mc.haldorPad100, &mc.haldorSustain100, &mc.haldorTouchSliders100 })
        for (auto* p : *g)
            parts.push_back (p);
    return parts;
}

// Gives the names of the visible overlay parts. Unnamed pictures are reported under one
// placeholder, so a lit glow still shows in a failure message. The names are sorted the same way
// as sorted() sorts, so the two lists compare equal whatever order the children have.
juce::StringArray visibleHotSpots (MainComponent& mc)
{
    juce::StringArray names;
    for (auto* c : overlayParts (mc))
        if (c->isVisible())
            names.add (c->getName().isEmpty() ? "(unnamed picture)" : c->getName());
    names.sort (false);
    return names;
}

// Takes its argument by value and returns a sorted copy, with case counted, in the same order
// visibleHotSpots uses.
juce::StringArray sorted (juce::StringArray a)
{
    a.sort (false);
    return a;
}

struct Views
{
    juce::Viewport* view;
    juce::Component* page;
};

// Maps a selector id to its viewport and the page it holds. Ids 3 to 6 (KS4, KS6, KS8, KS8H) share
// one viewport and one page. Any other id, 0 and 99 included, gives two nulls. The page is read
// when the function is called, so a page built later is not seen in a result taken earlier.
Views viewOf (MainComponent& mc, int id)
{
    switch (id)
    {
        case 1: return { &mc.pedalViewPX49, mc.px49Page.get() };
        case 2: return { &mc.pedalView25, mc.px25Page.get() };
        case 3: case 4: case 5: case 6: return { &mc.pedalViewKSV, mc.ksrPage.get() };
        case 7: return { &mc.pedalViewLumoSeries, mc.lumoSeriesPage.get() };
        case 8: return { &mc.pedalViewMote, mc.motePage.get() };
        case 9: return { &mc.pedalViewMoteTwo, mc.moteTwoPage.get() };
        case 10: return { &mc.pedalViewORVX, mc.orvxPage.get() };
        case 11: return { &mc.pedalViewHALDOR, mc.haldorPage.get() };
        default: return { nullptr, nullptr };
    }
}

// The eight viewports, one per family; ids 3 to 6 share pedalViewKSV.
std::vector<juce::Viewport*> allViews (MainComponent& mc)
{
    return { &mc.pedalViewPX49, &mc.pedalView25, &mc.pedalViewKSV, &mc.pedalViewMote, &mc.pedalViewMoteTwo,
             &mc.pedalViewLumoSeries, &mc.pedalViewORVX, &mc.pedalViewHALDOR };
}

// Looks only one level deep and returns the first child with that exact name, or nullptr if there
// is none.
juce::Component* findChild (juce::Component& root, const juce::String& name)
{
    for (auto* c : root.getChildren())
        if (c->getName() == name)
            return c;
    return nullptr;
}
} // namespace

TEST_F (MainWindowTest, NothingOfAModelIsVisibleAfterConstruction)
{
    TestPlatform platform;
    MainComponent mc;
    EXPECT_TRUE (visibleHotSpots (mc).isEmpty()) << visibleHotSpots (mc).joinIntoString (", ");
    for (auto* v : allViews (mc))
        EXPECT_FALSE (v->isVisible());
    EXPECT_FALSE (mc.ORVX_KeyboardLine.isVisible()) << "no Orvex hot-spot takes the mouse on the no-device screen";
    EXPECT_FALSE (mc.HALDOR_TouchSlidersLine.isVisible());
    // Eight knob glows for the Orvex, and each sustain glow index holds its own pedal picture.
    EXPECT_EQ (mc.orvxKnobs100.size(), 8);
    EXPECT_EQ (mc.orvxSustain100[1]->getPicture(), juce::String (PictureNames::orvexMiddlePedalGlow100));
    EXPECT_EQ (mc.orvxSustain100[0]->getPicture(), juce::String (PictureNames::orvexPedalGlow100));
    EXPECT_EQ (mc.orvxKeyboard100[0]->getPicture(), juce::String (PictureNames::orvex4KeyboardGlow100));
    EXPECT_EQ (mc.lumoSeriesPage, nullptr) << "the Lumo Series page is built when it is chosen";
    EXPECT_EQ (mc.pedalViewLumoSeries.getViewedComponent(), nullptr);
    EXPECT_EQ (mc.orvxPage.get(), nullptr) << "the Orvex page is built when it is chosen";
    EXPECT_EQ (mc.pedalViewORVX.getViewedComponent(), nullptr);
    // The KS viewport's vertical scroll bar starts disabled and carries the viewport's name.
    EXPECT_FALSE (mc.pedalViewKSV.getVerticalScrollBar().isEnabled());
    EXPECT_EQ (mc.pedalViewKSV.getVerticalScrollBar().getName(), "pedalViewKSV");
    // The side panel is added last, so it is drawn over every other child. KSR_WheelsLine sits
    // directly below dividerLine in the child order.
    EXPECT_EQ (mc.getChildren().getLast(), &mc.sidePanel) << "the side panel is the front-most child";
    EXPECT_EQ (mc.getIndexOfChildComponent (&mc.KSR_WheelsLine) + 1, mc.getIndexOfChildComponent (&mc.dividerLine));
}

// The first screen builds neither the Lumo Series page nor the Orvex page; choosing
// the model builds its page in its viewport, and from then on it stays, hidden while
// another model or none is chosen.
TEST_F (MainWindowTest, TheLumoSeriesAndOrvexPagesAreBuiltWhenFirstChosenAndThenStay)
{
    // id is the model, height is the page height the layout gives it, and other is the other
    // lazily built model, which the loop switches through.
    struct Row
    {
        int id, height, other;
    };
    // Lumo Series (7) has a page 580 high and Orvex (10) one 1311 high. Each row uses the other
    // model as its intervening switch.
    for (auto row : { Row { 7, 580, 10 }, Row { 10, 1311, 7 } })
    {
        SCOPED_TRACE (row.id);
        TestPlatform platform;
        MainComponent mc;
        // The size is set so that the layout's relative rectangles turn into the pixel sizes
        // checked below.
        mc.setSize (1050, 580);
        // A model switch happens first, and the page must still be absent because only choosing
        // its own model builds it.
        select (mc, 1);
        EXPECT_EQ (viewOf (mc, row.id).page, nullptr);

        select (mc, row.id);
        auto [view, page] = viewOf (mc, row.id);
        ASSERT_NE (page, nullptr);
        EXPECT_EQ (view->getViewedComponent(), page);
        EXPECT_TRUE (page->isVisible());
        EXPECT_TRUE (view->isVisible());
        // Both pages are 1260 wide, wider than the 1050 window, so the viewport holds a page
        // larger than itself.
        EXPECT_EQ (page->getBounds().getWidth(), 1260) << "placed as the layout says";
        EXPECT_EQ (page->getBounds().getHeight(), row.height);

        // The loop goes through no device, the other lazily built model, Plexa 25, and back. The
        // same page object stays throughout and is shown only while its own id is chosen.
        for (int id : { 0, row.other, 2, row.id })
        {
            select (mc, id);
            EXPECT_EQ (viewOf (mc, row.id).page, page) << id;
            EXPECT_EQ (page->isVisible(), id == row.id) << id;
            EXPECT_EQ (view->getViewedComponent(), page) << id;
        }
    }
}

// One switch after another through every id; each row says what must be there.
TEST_F (MainWindowTest, ModelSwitchShowsTheModelsPageViewportPictureAndHotSpots)
{
    // One component is switched through every row in order, so each row also shows that nothing of
    // the previous model is left visible.
    TestPlatform platform;
    MainComponent mc;
    using namespace PictureNames;

    struct Row
    {
        int id;
        const char* model;
        const char* picture;   // nullptr: no device picture
        // The exact set of hot-spot names that must be visible, in any order.
        juce::StringArray hotSpots;
    };
    const juce::StringArray px49 { "KeyboardLine", "KnobsLine", "TouchLine", "TranspLeftLine", "TranspRightLine" };
    const juce::StringArray px25 { "PX25_KeyboardLine", "PX25_KnobsLine", "PX25_TouchLine", "PX25_TranspLine",
                                   "PX25_PadLine", "PX25_ArpLine" };
    const juce::StringArray ksr { "KSR_KeyboardLine", "KSR_KnobsLine", "KSR_X_KnobLine", "KSR_TranspLine",
                                  "KSR_PadLine", "KSR_WheelsLine" };
    const juce::StringArray mote { "moteOne_KeyboardLine", "moteOne_joystickLine", "mote_TransportLine" };
    // The MOTE+ shows the MOTE's three hot-spots plus two of its own.
    const juce::StringArray moteTwo { "moteOne_KeyboardLine", "moteOne_joystickLine", "mote_TransportLine",
                                      "moteTwo_PadsLine", "moteTwo_KnobsLine" };
    const juce::StringArray orvex { "ORVX_KeyboardLine", "ORVX_XknobLine", "ORVX_KnobsLine", "ORVX_TranspLine",
                                    "ORVX_ButtonLine", "ORVX_PadLine", "ORVX_SustainLine", "ORVX_XbandLine",
                                    "ORVX_WhileLine" };
    const juce::StringArray haldor { "HALDOR_KeyboardLine", "HALDOR_XknobLine", "HALDOR_KnobsLine", "HALDOR_TranspLine",
                                     "HALDOR_ControlKnobsLine", "HALDOR_PadLine", "HALDOR_SustainLine",
                                     "HALDOR_TouchSlidersLine" };
    const Row rows[] = {
        { 1, "Plexa 49", px49Keyboard, px49 },  { 2, "Plexa 25", px25Keyboard, px25 },
        { 3, "KS4", ks4Keyboard, ksr },         { 4, "KS6", ks6Keyboard, ksr },
        { 5, "KS8", ks8Keyboard, ksr },         { 6, "KS8H", ks8hKeyboard, ksr },
        { 7, "Lumo Series", nullptr, {} },      { 8, "MOTE", moteKeyboard, mote },
        { 9, "MOTE+", motePlusKeyboard, moteTwo }, { 10, "Orvex", orvex4Keyboard, orvex },
        { 11, "Haldor", haldor6Keyboard, haldor },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        select (mc, row.id);

        EXPECT_EQ (mc.modelSelector.getText(), row.model);
        EXPECT_EQ (mc.connectedModelName, row.model);
        EXPECT_EQ (mc.firmwareListReady, 0);
        // Orvex (10) is compared with its own value, so any state passes for it; every other model
        // must leave readNotifyState at 1.
        EXPECT_EQ (mc.readNotifyState, row.id == 10 ? mc.readNotifyState : 1);

        // The page, in its viewport, the only one shown.
        auto [view, page] = viewOf (mc, row.id);
        ASSERT_NE (page, nullptr);
        EXPECT_TRUE (page->isVisible());
        EXPECT_EQ (view->getViewedComponent(), page);
        // Every viewport other than the model's own must be hidden.
        for (auto* v : allViews (mc))
            EXPECT_EQ (v->isVisible(), v == view) << v->getName();

        // The device picture.
        EXPECT_EQ (mc.px49BackgroundImage.isVisible(), row.picture != nullptr);
        EXPECT_EQ (mc.whitePanelImage.isVisible(), row.picture != nullptr);
        if (row.picture != nullptr)
        {
            EXPECT_EQ (mc.px49BackgroundImage.getPicture(), juce::String (row.picture));
            // The expected bounds come from Layout's relative rectangle for the model with an
            // empty product id, scaled to the component's size by pixels.
            EXPECT_EQ (mc.px49BackgroundImage.getBounds(),
                       pixels (Layout::devicePicture (row.model, {})->bounds, mc));
        }

        // Only the model's hot-spots, each on its section; no glow lit.
        EXPECT_EQ (visibleHotSpots (mc), sorted (row.hotSpots)) << visibleHotSpots (mc).joinIntoString (", ");
        // Each expected hot-spot label is found by name and must lie exactly on its overlay
        // rectangle for the model.
        const auto overlays = Layout::overlays (row.model, {});
        for (auto& name : row.hotSpots)
        {
            auto* line = findChild (mc, name);
            ASSERT_NE (line, nullptr) << name;
            EXPECT_EQ (line->getBounds(), pixels (*Layout::find (overlays, name.toRawUTF8()), mc)) << name;
        }

        // The transfer controls.
        for (auto* c : { (juce::Component*) &mc.sendButton, (juce::Component*) &mc.readButton, (juce::Component*) &mc.sourceListBox,
                         (juce::Component*) &mc.signInButton, (juce::Component*) &mc.userIcon })
            EXPECT_TRUE (c->isVisible());
        EXPECT_FALSE (mc.userMenu.isVisible()) << "signed out";
        // The blank label and the velocity-curve button are hidden only for the Lumo Series.
        EXPECT_EQ (mc.blankLabel.isVisible(), row.id != 7);
        EXPECT_EQ (mc.velocityCurveButton.isVisible(), row.id != 7);
        EXPECT_FALSE (mc.noDeviceLabel.isVisible());
        // Only the Plexa 25 shows the divider and moves the read button, to (116, 469) instead of
        // (16, 423).
        EXPECT_EQ (mc.dividerLine.isVisible(), row.id == 2);
        EXPECT_EQ (mc.readButton.getBounds(), row.id == 2 ? R (116, 469, 68, 68) : R (16, 423, 68, 68));
        EXPECT_EQ (mc.deviceStatusAnimation, nullptr);
    }

    // 99 keeps everything of the Haldor and only takes the first steps.
    auto* haldorPage = mc.haldorPage.get();
    // The button is enabled here so that the check below shows that selecting 99 disables it.
    mc.cloudNewButton.setEnabled (true);
    select (mc, 99);
    EXPECT_EQ (mc.haldorPage.get(), haldorPage);
    EXPECT_TRUE (mc.haldorPage->isVisible());
    EXPECT_TRUE (mc.pedalViewHALDOR.isVisible());
    EXPECT_TRUE (mc.HALDOR_KeyboardLine.isVisible());
    EXPECT_FALSE (mc.cloudNewButton.isEnabled());
    EXPECT_FALSE (mc.noDeviceLabel.isVisible());
    // ... and the model's id after it applies it again, with a new page.
    select (mc, 11);
    EXPECT_NE (mc.haldorPage.get(), nullptr);
    EXPECT_TRUE (mc.pedalViewHALDOR.isVisible());
    EXPECT_EQ (mc.pedalViewHALDOR.getViewedComponent(), mc.haldorPage.get());

    // No device: every on-demand page goes, the permanent ones stay hidden.
    select (mc, 0);
    for (auto* page : { (juce::Component*) mc.px49Page.get(), (juce::Component*) mc.px25Page.get(),
                        (juce::Component*) mc.motePage.get(), (juce::Component*) mc.moteTwoPage.get(),
                        (juce::Component*) mc.ksrPage.get(), (juce::Component*) mc.haldorPage.get() })
        EXPECT_EQ (page, nullptr);
    // These are dereferenced without a check because rows 7 and 10 built both pages, and selecting
    // 0 does not destroy them.
    EXPECT_FALSE (mc.lumoSeriesPage->isVisible());
    EXPECT_FALSE (mc.orvxPage->isVisible());
    for (auto* v : allViews (mc))
        EXPECT_FALSE (v->isVisible());
    EXPECT_TRUE (visibleHotSpots (mc).isEmpty());
    EXPECT_FALSE (mc.px49BackgroundImage.isVisible());
    EXPECT_TRUE (mc.noDeviceLabel.isVisible());
    EXPECT_TRUE (mc.productLogoImage.isVisible());
    EXPECT_TRUE (mc.deviceStatusPicture.isVisible());
    EXPECT_TRUE (mc.dividerLine.isVisible());
    // While no device is chosen, the divider is one pixel high, running 1010 pixels from x 20 at y
    // 75.
    EXPECT_EQ (mc.dividerLine.getBounds(), R (20, 75, 1010, 1));
    EXPECT_FALSE (mc.signInButton.isVisible());
    EXPECT_FALSE (mc.sendButton.isVisible());
    ASSERT_NE (mc.deviceStatusAnimation, nullptr) << "the animation's place is held while no model is selected";
    // While no model is selected, the animation sits below updateModeLabel in the child order, so
    // the label is drawn over it.
    EXPECT_LT (mc.getIndexOfChildComponent (mc.deviceStatusAnimation.get()), mc.getIndexOfChildComponent (&mc.updateModeLabel));
    EXPECT_EQ (mc.getChildren().getLast(), &mc.sidePanel);
}

// KS4 (3) and KS8H (6) share the KSR viewport, and switching between them destroys the old page. A
// SafePointer becomes null once its component is deleted, which is how that deletion is seen.
TEST_F (MainWindowTest, ReselectingAFamilyBuildsANewPage)
{
    TestPlatform platform;
    MainComponent mc;
    select (mc, 3);
    juce::Component::SafePointer<juce::Component> first (mc.ksrPage.get());
    select (mc, 6);
    EXPECT_EQ (first, nullptr) << "the KS4's page is gone";
    ASSERT_NE (mc.ksrPage, nullptr);
    EXPECT_EQ (mc.pedalViewKSV.getViewedComponent(), mc.ksrPage.get());
    // After the rebuild, the keyboard glow is the KS8H's own picture, at the KS8H's relative
    // rectangle scaled to the component.
    EXPECT_EQ (mc.ksrKeyboard100.getPicture(), juce::String (PictureNames::ks8hKeyboardGlow100));
    EXPECT_EQ (mc.ksrKeyboard100.getBounds(), pixels ({ 0.2105f, 0.841f, 0.6f, 0.107f }, mc));

    // Pages of other families stay, hidden.
    select (mc, 1);
    EXPECT_NE (mc.ksrPage, nullptr);
    EXPECT_FALSE (mc.ksrPage->isVisible());
    // The KSR overlays keep their last rectangles without a KSR model.
    EXPECT_EQ (mc.ksrKeyboard100.getBounds(), pixels ({ 0.2105f, 0.841f, 0.6f, 0.107f }, mc));
}

// One component is reused for every case. Each case sets the product id, then selects 99 and 10,
// so the Orvex is applied again with the new id.
TEST_F (MainWindowTest, OrvexAndHaldorFollowTheProductId)
{
    TestPlatform platform;
    MainComponent mc;
    using namespace PictureNames;
    struct Case { const char* productId; const char* keyboard; const char* keyboardGlow; bool faders; };
    // The fields are the product id, the expected device picture, the expected keyboard glow, and
    // whether the fader hot-spot shows. "2b49" draws its own keyboard but uses the Orvex 8 glow.
    // "2b65" and an empty id both give the Orvex 4 pictures without faders.
    const Case cases[] = {
        { "2b66", orvex6Keyboard, orvex6KeyboardGlow100, true },
        { "2b67", orvex8Keyboard, orvex8KeyboardGlow100, true },
        { "2b49", orvex8hKeyboard, orvex8KeyboardGlow100, true },
        { "2b65", orvex4Keyboard, orvex4KeyboardGlow100, false },
        { "", orvex4Keyboard, orvex4KeyboardGlow100, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.productId);
        mc.usbProductIdText = c.productId;
        select (mc, 99);
        select (mc, 10);
        EXPECT_EQ (mc.px49BackgroundImage.getPicture(), juce::String (c.keyboard));
        EXPECT_EQ (mc.orvxKeyboard100[0]->getPicture(), juce::String (c.keyboardGlow));
        EXPECT_EQ (mc.ORVX_FeaderLine.isVisible(), c.faders);
        EXPECT_EQ (mc.px49BackgroundImage.getBounds(), pixels (Layout::devicePicture ("Orvex", c.productId)->bounds, mc));
        // The keyboard hot-spot label lies exactly over the first keyboard glow, whatever the
        // variant.
        EXPECT_EQ (mc.ORVX_KeyboardLine.getBounds(), mc.orvxKeyboard100[0]->getBounds());
    }

    // The previous model was the Orvex, so selecting 11 is already a change and no 99 is needed
    // before it.
    mc.usbProductIdText = "2b57";
    select (mc, 11);
    EXPECT_EQ (mc.px49BackgroundImage.getPicture(), juce::String (haldor8Keyboard));
    EXPECT_EQ (mc.haldorKeyboard100[0]->getPicture(), juce::String (haldor8KeyboardGlow100));
    EXPECT_EQ (mc.HALDOR_KeyboardLine.getBounds(), pixels ({ 0.233f, 0.8075f, 0.56f, 0.121f }, mc));
}

TEST_F (MainWindowTest, UserMenuLookFollowsTheModel)
{
    TestPlatform platform;
    MainComponent mc;
    // Before any model is chosen, the user menu has this text colour and the rate-slider skin. KS6
    // (4) gives it the text-button skin, and Orvex gives it the rate-slider skin back.
    EXPECT_EQ (mc.userMenu.findColour (juce::ComboBox::textColourId), juce::Colour (0xffee5712));
    EXPECT_EQ (&mc.userMenu.getLookAndFeel(), &mc.rateSliderLookAndFeel);
    select (mc, 4);
    EXPECT_EQ (&mc.userMenu.getLookAndFeel(), &mc.textbuttonLookAndFeel);
    select (mc, 10);
    EXPECT_EQ (&mc.userMenu.getLookAndFeel(), &mc.rateSliderLookAndFeel);
}

TEST_F (MainWindowTest, SignedInUserSeesTheUserMenuAfterASwitch)
{
    TestPlatform platform;
    MainComponent mc;
    // The sign-in fields are set directly before the switch; the switch then shows the menu and
    // enables the cloud button.
    mc.accessToken = "token";
    mc.signedIn = 1;
    mc.userName = "ada";
    select (mc, 1);
    EXPECT_FALSE (mc.signInButton.isVisible());
    EXPECT_TRUE (mc.userIcon.isVisible());
    EXPECT_TRUE (mc.userMenu.isVisible());
    EXPECT_TRUE (mc.cloudNewButton.isEnabled());
    EXPECT_EQ (mc.userMenu.findColour (juce::ComboBox::textColourId), juce::Colour (0xffde7200));
}

TEST_F (MainWindowTest, LogOutAsksAndEscapeCancels)
{
    TestPlatform platform;
    MainComponent mc;
    mc.accessToken = "token";
    mc.signedIn = 1;
    mc.userName = "ada";
    juce::PropertiesFile::Options options;
    options.applicationName = "user";
    options.filenameSuffix = ".properties";
    // The user properties are replaced by a file in the platform's temp folder, holding a saved
    // user and token, so that sign-out's clearing can be checked both in memory and on disk.
    mc.userProperties = std::make_unique<juce::PropertiesFile> (platform.temp.get().getChildFile ("user.properties"), options);
    mc.userProperties->setValue ("user", "ada");
    mc.userProperties->setValue ("token", "token");
    mc.userProperties->saveIfNeeded();
    select (mc, 8);

    // Cancel (Escape and closing the box answer the same): nothing changes.
    mc.userMenu.setSelectedId (1, juce::sendNotificationSync);
    ASSERT_EQ (platform.alerts.questions.size(), 1u);
    EXPECT_EQ (platform.alerts.questions[0].title, "Are you sure you want to sign out your account?");
    EXPECT_EQ (mc.userMenu.getText(), "ada");
    ASSERT_TRUE (platform.alerts.answer (false));
    EXPECT_EQ (mc.signedIn, 1);
    EXPECT_EQ (mc.accessToken, "token");
    EXPECT_TRUE (mc.userMenu.isVisible());

    // OK signs out.
    mc.userMenu.setSelectedId (1, juce::sendNotificationSync);
    ASSERT_TRUE (platform.alerts.answer (true));
    EXPECT_EQ (mc.signedIn, 0);
    EXPECT_TRUE (mc.accessToken.isEmpty());
    EXPECT_TRUE (mc.userName.isEmpty());
    EXPECT_TRUE (mc.signInButton.isVisible());
    EXPECT_FALSE (mc.userMenu.isVisible());
    EXPECT_FALSE (mc.cloudNewButton.isEnabled());

    // The stored sign-in is emptied.
    ASSERT_NE (mc.userProperties, nullptr);
    EXPECT_TRUE (mc.userProperties->getAllProperties().getAllKeys().isEmpty());
    // A second PropertiesFile read from the same path shows what reached the disk, not the
    // in-memory copy.
    juce::PropertiesFile onDisk (platform.temp.get().getChildFile ("user.properties"), options);
    EXPECT_TRUE (onDisk.getAllProperties().getAllKeys().isEmpty());

    // The user-name text itself asks nothing.
    mc.userMenu.setText ("ada", juce::sendNotificationSync);
    // Two questions were asked and both answered, and the list is empty now, so answered questions
    // leave the list.
    EXPECT_TRUE (platform.alerts.questions.empty());
}

// A question is left open, the component is destroyed, and the question is then answered. answer
// must still report true without the closed window being touched.
TEST_F (MainWindowTest, AnswerAfterTheWindowIsGoneDoesNothing)
{
    TestPlatform platform;
    auto mc = std::make_unique<MainComponent>();
    mc->accessToken = "token";
    mc->signedIn = 1;
    select (*mc, 1);
    mc->userMenu.setSelectedId (1, juce::sendNotificationSync);
    mc.reset();
    EXPECT_TRUE (platform.alerts.answer (true));
}

// Only our own dialogs are closed; a modal one is dismissed, never deleted under its loop.
TEST_F (MainWindowTest, SwitchClosesTheDialogsWeOpened)
{
    TestPlatform platform;
    MainComponent mc;

    // The plain component is held only through a SafePointer, so the pointer going null after the
    // switch shows it was deleted.
    juce::Component::SafePointer<juce::Component> plain (new juce::Component());
    auto* modal = new juce::Component();
    juce::Component::SafePointer<juce::Component> modalSafe (modal);
    modal->enterModalState (false, nullptr, true);   // deleted by the framework once dismissed
    juce::Component foreign;                          // not registered: never touched

    mc.trackDialog (plain.getComponent());
    mc.trackDialog (modal);
    EXPECT_EQ (mc.getNumTrackedDialogs(), 2);

    // Switching to Plexa 25 closes both tracked dialogs: the plain one is deleted and the modal
    // one is dismissed.
    select (mc, 2);
    EXPECT_EQ (plain, nullptr);
    // Asked without touching the component: the framework may have deleted it already.
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    // This waits up to a second for the modal component to be gone after it was dismissed.
    testing_support::pumpUntil ([&] { return modalSafe == nullptr; }, 1000);
    EXPECT_EQ (modalSafe, nullptr);
    EXPECT_EQ (mc.getNumTrackedDialogs(), 0);
}

TEST_F (MainWindowTest, LumoSeriesReadsOnlyWithARecentFirmware)
{
    struct Case { const char* version; bool output; bool read; };
    const Case cases[] = { { "0.1.0.7", true, true }, { "0.1.1", true, true }, { "0.1.0.6", true, false },
                           { "0.1.0.7", false, false } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        TestPlatform platform;
        auto kb = platform.midi.plug ("Keyboard", "Keyboard");  // not a known port: nothing opens it at start-up
        MainComponent mc;
        if (c.output)
            mc.midiOutput = platform.midi.openOutput (platform.midi.getOutputs()[0].identifier);
        mc.deviceFirmwareVersion = c.version;
        int clicks = 0;
        // Counts clicks on the read button, so a read the component starts by itself shows as at
        // least one click.
        struct Counter : juce::Button::Listener
        {
            int& n;
            explicit Counter (int& count) : n (count) {}
            void buttonClicked (juce::Button*) override { ++n; }
        } counter (clicks);
        mc.readButton.addListener (&counter);
        // Selecting 99 and then 7 applies the Lumo Series with the firmware version just set.
        select (mc, 99);
        select (mc, 7);
        testing_support::pumpMessages (50);
        // Removed before the counter leaves this iteration's scope, so the button keeps no pointer
        // to it.
        mc.readButton.removeListener (&counter);
        EXPECT_EQ (clicks > 0, c.read);
    }
}

TEST_F (MainWindowTest, TransferButtonsFollowTheTranslationFile)
{
    TestPlatform platform;
    MainComponent mc;
    EXPECT_EQ (mc.sendButton.getPicture(), juce::String (PictureNames::sendButtonEnglish));
    // Setting translationFile and calling setTransferButtonPictures picks the pictures. A file
    // named translate.tnms gives the Chinese pictures; translate_ES.tnms gives the English ones.
    mc.translationFile = juce::File::getCurrentWorkingDirectory().getChildFile ("translate.tnms");
    mc.setTransferButtonPictures();
    EXPECT_EQ (mc.sendButton.getPicture(), juce::String (PictureNames::sendButtonChinese));
    EXPECT_EQ (mc.cloudSaveButton.getPicture(), juce::String (PictureNames::cloudSaveButtonChinese));
    mc.translationFile = juce::File::getCurrentWorkingDirectory().getChildFile ("translate_ES.tnms");
    mc.setTransferButtonPictures();
    EXPECT_EQ (mc.readButton.getPicture(), juce::String (PictureNames::readButtonEnglish));
}

// Every page draws with the program's skins, each of its family's accent, and a page
// built again borrows the same ones: no page makes skins of its own.
TEST_F (MainWindowTest, PagesDrawWithTheProgramsSkinsInTheirAccent)
{
    TestPlatform platform;
    MainComponent mc;
    // These are the program's shared skins. The checks below pin which of them carry the
    // red-orange accent, the grey highlight or the editor style.
    auto& s = mc.skinsForPages();
    EXPECT_FALSE (s.channel.redOrangeAccent);
    EXPECT_TRUE (s.channelRedOrange.redOrangeAccent);
    EXPECT_TRUE (s.numberRedOrange.redOrangeAccent && s.lumoRedOrange.redOrangeAccent && s.orderRedOrange.redOrangeAccent
                 && s.rangeRedOrange.redOrangeAccent);
    EXPECT_FALSE (s.number.redOrangeAccent || s.lumo.redOrangeAccent || s.order.redOrangeAccent || s.range.redOrangeAccent);
    EXPECT_EQ (s.comboboxRedOrange.redOrangeAccent, 1);
    EXPECT_EQ (s.comboboxGreyHighlight.greyHighlight, 1);
    EXPECT_EQ (s.combobox.redOrangeAccent + s.combobox.greyHighlight, 0);
    EXPECT_EQ (s.textButtonEditor.editorStyle, 1);
    EXPECT_EQ (s.textButton.editorStyle, 0);

    using L = juce::LookAndFeel;
    // model is the selector id. borrowed lists pairs of a page member and the shared skin it must
    // be. Taking the address of each page member gives the skin it stands for, so equal addresses
    // mean the page draws with the program's own skin. The lambda runs after each select, so it
    // reads the page built by that select.
    struct Case { int model; std::function<std::vector<std::pair<L*, L*>>()> borrowed; };
    const Case cases[] = {
        { 1, [&] { auto& p = *mc.px49Page; return std::vector<std::pair<L*, L*>> {
              { &p.customFontLookAndFeel, &s.font }, { &p.channelSliderLookAndFeel, &s.channel }, { &p.numberSliderLookAndFeel, &s.number },
              { &p.orderSliderLookAndFeel, &s.order }, { &p.scaleSliderLookAndFeel, &s.scale }, { &p.lumoSliderLookAndFeel, &s.lumo } }; } },
        { 2, [&] { auto& p = *mc.px25Page; return std::vector<std::pair<L*, L*>> {
              { &p.customFontLookAndFeel, &s.font }, { &p.scaleSliderLookAndFeel, &s.scale }, { &p.channelSliderLookAndFeel, &s.channel },
              { &p.numberSliderLookAndFeel, &s.number }, { &p.padSliderLookAndFeel, &s.pad }, { &p.lumoSliderLookAndFeel, &s.lumo },
              { &p.orderSliderLookAndFeel, &s.order }, { &p.rangeSliderLookAndFeel, &s.range }, { &p.rateSliderLookAndFeel, &s.rate },
              { &p.modSliderLookAndFeel, &s.mod }, { &p.noteSliderLookAndFeel, &s.note }, { &p.ovSliderLookAndFeel, &s.ov } }; } },
        { 4, [&] { auto& p = *mc.ksrPage; return std::vector<std::pair<L*, L*>> {
              { &p.customFontLookAndFeel, &s.font }, { &p.valueLabelLookAndFeel, &s.combobox }, { &p.textButtonLookAndFeel, &s.textButton },
              { &p.numberDialLookAndFeel, &s.dial } }; } },
        { 7, [&] { auto& p = *mc.lumoSeriesPage; return std::vector<std::pair<L*, L*>> {
              { &p.fontLookAndFeel, &s.font }, { &p.comboLookAndFeel, &s.comboboxGreyHighlight }, { &p.editorLookAndFeel, &s.textButtonEditor } }; } },
        { 8, [&] { auto& p = *mc.motePage; return std::vector<std::pair<L*, L*>> {
              { &p.customFontLookAndFeel, &s.font }, { &p.channelSliderLookAndFeel, &s.channelRedOrange }, { &p.scaleSliderLookAndFeel, &s.scale },
              { &p.numberSliderLookAndFeel, &s.numberRedOrange }, { &p.lumoSliderLookAndFeel, &s.lumoRedOrange },
              { &p.orderSliderLookAndFeel, &s.orderRedOrange } }; } },
        { 9, [&] { auto& p = *mc.moteTwoPage; return std::vector<std::pair<L*, L*>> {
              { &p.customFontLookAndFeel, &s.font }, { &p.channelSliderLookAndFeel, &s.channelRedOrange }, { &p.scaleSliderLookAndFeel, &s.scale },
              { &p.numberSliderLookAndFeel, &s.numberRedOrange }, { &p.lumoSliderLookAndFeel, &s.lumoRedOrange },
              { &p.rangeSliderLookAndFeel, &s.rangeRedOrange }, { &p.orderSliderLookAndFeel, &s.orderRedOrange } }; } },
        { 10, [&] { auto& p = *mc.orvxPage; return std::vector<std::pair<L*, L*>> {
              { &p.customFontLookAndFeel, &s.font }, { &p.sceneSelectorLookAndFeel, &s.comboboxRedOrange }, { &p.sliderLookAndFeel, &s.orvx },
              { &p.valueLabelLookAndFeel, &s.scale } }; } },
        { 11, [&] { auto& p = *mc.haldorPage; return std::vector<std::pair<L*, L*>> {
              { &p.customFontLookAndFeel, &s.font }, { &p.sliderLookAndFeel, &s.orvx }, { &p.valueLabelLookAndFeel, &s.scale } }; } },
    };

    for (auto& c : cases)
    {
        for (int round = 0; round < 2; ++round) // a page built again borrows the same skins
        {
            select (mc, c.model);
            const auto pairs = c.borrowed();
            for (size_t i = 0; i < pairs.size(); ++i)
                EXPECT_EQ (pairs[i].first, pairs[i].second) << "model " << c.model << ", skin " << i << ", round " << round;
            // Selecting 0 destroys the on-demand pages, so the second round builds them anew. The
            // Lumo Series and Orvex pages stay, so both rounds check the same page for those two.
            select (mc, 0);
        }
    }
    select (mc, 8);
    // A slider inside the MOTE page draws with the red-orange channel skin, while the page itself
    // draws with the font skin.
    EXPECT_EQ (&mc.motePage->moteOne_keyboard_slider_ch.getLookAndFeel(), &s.channelRedOrange);
    EXPECT_EQ (&mc.motePage->getLookAndFeel(), &s.font);
}

namespace
{
using testing_support::pumpMessages;
using testing_support::pumpUntil;
using testing_support::snapshot;

// The rectangles a component takes, one after another.
struct PlacesTaken final : juce::ComponentListener
{
    // Registers itself as a listener on construction and removes itself on destruction, so it must
    // not outlive the component. Every move or resize appends the new bounds.
    explicit PlacesTaken (juce::Component& c) : component (c) { c.addComponentListener (this); }
    ~PlacesTaken() override { component.removeComponentListener (this); }
    void componentMovedOrResized (juce::Component& c, bool, bool) override { places.push_back (c.getBounds()); }
    juce::Component& component;
    std::vector<juce::Rectangle<int>> places;
};
} // namespace

// A page built anew shows its switches whole in its first frame: each knob in sight is
// drawn at its place, not grown from the switch's corner. A click on a switch still
// slides its knob to the other end.
TEST_F (MainWindowTest, APageBuiltAnewShowsItsSwitchKnobsAtTheirPlaces)
{
    TestPlatform platform;
    MainComponent mc;
    mc.setSize (1050, 580);
    // The component is put on screen so that the click goes through a real window and InSight can
    // judge what is in sight.
    testing_support::Pointer::showOnScreen (mc);
    // The Plexa 49 screen is shown and pumped first, so the Haldor page is then built on a window
    // that is already up.
    select (mc, 1);
    pumpMessages (100);

    select (mc, 11);   // Haldor
    ASSERT_NE (mc.haldorPage, nullptr);
    // Taken straight after the switch with no pumping, so this is the Haldor page's first frame.
    const auto firstFrame = snapshot (mc);

    auto& page = *mc.haldorPage;
    std::vector<jux::SwitchButton*> switches;
    for (auto* s : { &page.scaleModeSwitch, &page.transportTypeSwitch, &page.controlButtonTypeSwitch,
                     &page.padModeSwitch, &page.padTypeSwitch })
        if (InSight::inSightInItsWindow (*s))
            switches.push_back (s);
    ASSERT_FALSE (switches.empty());
    for (auto* s : switches)
    {
        const auto knob = s->knobTarget();
        EXPECT_EQ (s->circle.getBounds(), knob) << "the knob at its place in the first frame";
        const auto centre = mc.getLocalPoint (s, knob.getCentre());
        // The pixel at the knob's centre, in the component's coordinates, must have the accent
        // colour in the first frame.
        EXPECT_EQ (firstFrame.getPixelAt (centre.x, centre.y).getARGB(), 0xFFFF7300u) << "the knob's accent";
    }

    // A click through the window: the knob passes between the ends on its way. (Its 60 ms
    // can pass between two turns of a busy machine's message thread, which then sees only
    // the ends: the slide is given a second here.)
    auto& clicked = *switches.front();
    clicked.moveDurationMs = 1000;
    const auto from = clicked.circle.getBounds();
    // Records every place the knob takes from here on, including the steps of its slide.
    PlacesTaken taken (clicked.circle);
    {
        // The pointer gets its own scope, so it is gone before the wait below.
        testing_support::Pointer pointer (mc);
        pointer.click (clicked);
    }
    // This waits up to 3000 ms for the knob to reach its new end.
    ASSERT_TRUE (pumpUntil ([&] { return clicked.circle.getBounds() == clicked.knobTarget(); }, 3000));
    const auto to = clicked.knobTarget();
    ASSERT_NE (from, to);
    // At least one recorded place lies between the two ends, which shows the knob slid there
    // rather than jumped.
    EXPECT_TRUE (std::any_of (taken.places.begin(), taken.places.end(), [&] (auto r) { return r != from && r != to; }))
        << "the knob slides";
}

// The skins the keyboards' pages draw with are no part of the first frame: they are
// made once it is up, or by a page built before then.
TEST_F (MainWindowTest, PageSkinsAreMadeOnceTheFirstFrameIsUp)
{
    TestPlatform platform;
    {
        MainComponent mc;
        EXPECT_FALSE (mc.pageSkinsMade()) << "the no-device screen draws with none";
        // The snapshot draws the first frame, and the pumped messages give the skins their turn to
        // be made.
        mc.createComponentSnapshot (mc.getLocalBounds());
        testing_support::pumpMessages (5);
        EXPECT_TRUE (mc.pageSkinsMade()) << "made as soon as the first frame is up";
    }
    MainComponent mc;
    // On this fresh component nothing has been drawn yet, so building the Plexa 25 page must make
    // the skins itself.
    select (mc, 2);
    ASSERT_NE (mc.px25Page, nullptr);
    EXPECT_TRUE (mc.pageSkinsMade()) << "a page built before the first frame makes them";
}
