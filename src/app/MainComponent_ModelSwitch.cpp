// MainComponent: switching between models (and to no device), the sign-out, and
// the hot-spots over the device pictures.
#include "MainComponent.h"

#include "Application.h"

#include "platform/Platform.h"
#include "account/AccountService.h"
#include "presets/SendReadRules.h"
#include "resources/Pictures.h"
#include "resources/pictures/PictureNames.h"
#include "widgets/Fonts.h"

#if defined(__GLIBC__)
 #include <malloc.h>
#endif


namespace
{
using PairList = std::vector<std::pair<const char*, const char*>>;

// Section picture pairs of the pages that mark their sections by their pictures' names
// (on picture, off picture). Where both pictures of a pair bear one name, the on
// picture is the first built.
const PairList motePairs = { { "moteOne_keyboard_bg_on", "moteOne_keyboard_bg_off" },
                             { "moteOne_joyStick_bg_on", "moteOne_joyStick_bg_off" },
                             { "moteOne_transport_bg_on", "moteOne_transport_bg_off" } };
const PairList orvexPairs = {
    { "Orvx_Xknob_combine", "Orvx_Xknob_combine" },           { "Orvx_Transport_combine", "Orvx_Transport_combine" },
    { "Orvx_AfterTouch_combine", "Orvx_AfterTouch_combine" }, { "Orvx_Knob_combine", "Orvx_Knob_combine" },
    { "Orvx_Button_combine", "Orvx_Button_combine" },         { "Orvx_Fader_combine", "Orvx_Fader_combine" },
    { "Orvx_Global_combine", "Orvx_Global_combine" },         { "Orvx_Keyboard_combine", "Orvx_Keyboard_combine" },
    { "Orvx_Modulation_combine", "Orvx_Modulation_combine" }, { "Orvx_Xband_combine", "Orvx_Xband_combine" },
    { "Orvx_Pad_combine", "Orvx_Pad_combine" },               { "Orvx_Pedals_combine", "Orvx_Pedals_combine" },
    { "Orvx_SplitLeftPart_combine", "Orvx_SplitLeftPart_combine" },
    { "Orvx_Arpeggiator_combine", "Orvx_Arpeggiator_combine" },
};

void findNamed (juce::Component& root, const juce::String& name, juce::Array<juce::Component*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (child->getName() == name)
            found.add (child);
        findNamed (*child, name, found);
    }
}

// The on and off pictures of one section of a page.
std::pair<juce::Component*, juce::Component*> findPair (juce::Component& page, const juce::String& on, const juce::String& off)
{
    juce::Array<juce::Component*> ons, offs;
    findNamed (page, on, ons);
    if (on == off)
        return { ons[0], ons[1] };
    findNamed (page, off, offs);
    return { ons[0], offs[0] };
}

void setPair (juce::Component* page, const juce::String& on, const juce::String& off, bool selected)
{
    if (page == nullptr || on.isEmpty())
        return;
    auto [onPicture, offPicture] = findPair (*page, on, off);
    if (onPicture != nullptr)
        onPicture->setVisible (selected);
    if (offPicture != nullptr)
        offPicture->setVisible (! selected);
}

// The Orvex page marks its section between the section's two pictures.
bool selectOrvexSection (ORVX_MainControl& page, juce::Component* on, juce::Component* off, int index)
{
    auto* onPicture = dynamic_cast<juce::ImageComponent*> (on);
    auto* offPicture = dynamic_cast<juce::ImageComponent*> (off);
    if (onPicture == nullptr || offPicture == nullptr)
        return false;
    page.selectSection (onPicture, offPicture, index);
    return true;
}

void setTheme (CurveView& graph, const char* theme)
{
    graph.theme = theme;
}

void setAllVisible (std::initializer_list<juce::Component*> components, bool visible)
{
    for (auto* c : components)
        c->setVisible (visible);
}

void setGroupVisible (juce::OwnedArray<PictureComponent>& group, bool visible)
{
    for (auto* picture : group)
        picture->setVisible (visible);
}

// The model list's ids, their names and the velocity-curve view each uses.
struct ModelRow
{
    const char* name;
    bool px25Graph;
    const char* theme;
};

const ModelRow modelRows[] = {
    { "Plexa 49", false, "1" }, { "Plexa 25", true, "1" }, { "KS4", false, "2" },  { "KS6", false, "2" },
    { "KS8", false, "2" },      { "KS8H", false, "2" },    { "Lumo Series", false, "1" }, { "MOTE", true, "2" },
    { "MOTE+", true, "2" },     { "Orvex", false, "1" },   { "Haldor", false, "1" },
};

// A moment after a switch to a page, when its frame is on screen, the heap's free
// pages go back to the system (glibc keeps them otherwise, for the next allocations,
// unless they lie at the heap's very top). A switch to the no-device screen keeps
// them: what the page left freed is what the next keyboard's page is built in.
//
// Either way a reserve at the heap's top stays, and is touched now: the next page
// built (a keyboard plugged in) takes its memory from there, or from the pages kept,
// instead of faulting fresh pages in one by one while it is built. A first touch of
// a page costs several microseconds (over 10 on a virtual machine), and building a
// page takes a few hundred.
constexpr int tidyAfterSwitchMs = 500;
void returnFreedMemory (bool pageShown)
{
#if defined(__GLIBC__)
    constexpr size_t reserve = Heap::topReserve;
    if (pageShown)
        malloc_trim (reserve);
    // Below the mmap threshold, so taken from the heap's top (or a hole); freed, it
    // stays there: the heap keeps `reserve` at its top (M_TOP_PAD).
    constexpr size_t touched = reserve - (64 << 10);
    if (auto* block = static_cast<volatile char*> (std::malloc (touched)))
    {
        for (size_t i = 0; i < touched; i += 4096)
            block[i] = 0;
        std::free (const_cast<char*> (block));
    }
#else
    juce::ignoreUnused (pageShown);
#endif
}

// The embedded typeface loads a glyph's outline the first time a text asks for it
// (some 30 000 instructions a glyph). Once the first screen is up, a picture thread
// loads the printable ASCII glyphs ahead, so that a page built later (a keyboard
// plugged in) lays out its numbers and captions without loading them.
void loadCommonGlyphsAhead()
{
    static bool handedOver = false;
    if (std::exchange (handedOver, true))
        return;
    Pictures::drawShownAhead ({ [face = Fonts::embeddedTypeface()]
                                {
                                    // One glyph at a time: the typeface's lock is held only that long.
                                    for (juce::juce_wchar c = 0x20; c < 0x7f; ++c)
                                        face->getStringWidth (juce::String::charToString (c));
                                } });
}
} // namespace

// ---- Hot-spots ------------------------------------------------------------------------

void MainComponent::buildHotSpotTable()
{
    using F = HotSpotFamily;
    auto group = [] (juce::OwnedArray<PictureComponent>& g)
    {
        juce::Array<juce::Component*> pictures;
        for (auto* p : g)
            pictures.add (p);
        return pictures;
    };
    auto add = [this] (juce::Label& line, F family, juce::Array<juce::Component*> hover,
                       juce::Array<juce::Component*> selected, juce::String on = {}, juce::String off = {},
                       juce::String secondOn = {}, juce::String secondOff = {}, int orvexSection = 0)
    {
        HotSpot s;
        s.line = &line;
        s.family = family;
        s.hover = std::move (hover);
        s.selected = std::move (selected);
        s.pageOn = on;
        s.pageOff = off;
        s.secondPageOn = secondOn;
        s.secondPageOff = secondOff;
        s.orvexSection = orvexSection;
        s.pressable = family != F::haldor;
        hotSpots.push_back (std::move (s));
    };

    add (KeyboardLine, F::plexa49, { &keyboard50 }, { &keyboard100 }, "keyboard_bg_on", "keyboard_bg_off");
    add (KnobsLine, F::plexa49, { &knobs50 }, { &knobs100 }, "knobs_bg_on", "knobs_bg_off");
    add (TouchLine, F::plexa49, { &TouchPad50 }, { &TouchPad100 }, "touchpad_bg_on", "touchpad_bg_off");
    add (TranspRightLine, F::plexa49, { &TransportLeft50, &TransportRight50 }, { &TransportRight100 },
         "transport_bg_on", "transport_bg_off");
    // The left half of the transport buttons belongs to the same section.
    add (TranspLeftLine, F::plexa49, { &TransportLeft50, &TransportRight50 }, { &TransportLeft100 },
         "transport_bg_on", "transport_bg_off");

    add (moteOne_KeyboardLine, F::mote, { &moteOne_keyboard50 }, { &moteOne_keyboard100 }, "moteOne_keyboard_bg_on",
         "moteOne_keyboard_bg_off", "moteTwo_keyboard_bg_on", "moteTwo_keyboard_bg_off");
    add (moteOne_joystickLine, F::mote, { &moteOne_joystick50 }, { &moteOne_joystick100 }, "moteOne_joyStick_bg_on",
         "moteOne_joyStick_bg_off", "moteTwo_joyStick_bg_on", "moteTwo_joyStick_bg_off");
    add (mote_TransportLine, F::mote, { &mote_transport50 }, { &mote_transport100 }, "moteOne_transport_bg_on",
         "moteOne_transport_bg_off", "moteTwo_transport_bg_on", "moteTwo_transport_bg_off");
    add (moteTwo_PadsLine, F::moteTwo, { &moteTwo_pads50 }, { &moteTwo_pads100 }, {}, {}, "moteTwo_PadsOn", "moteTwo_PadsOff");
    add (moteTwo_KnobsLine, F::moteTwo, { &moteTwo_knobs50 }, { &moteTwo_knobs100 }, {}, {}, "moteTwo_KnobOn", "moteTwo_KnobOff");

    // The Plexa 25's glows are hover glows only; a press selects on the page.
    add (PX25_KeyboardLine, F::plexa25, { &PX25_Keyboard100 }, {}, "keyOn", "keyOff");
    add (PX25_KnobsLine, F::plexa25, { &PX25_Knobs100 }, {}, "KnobOn", "KnobOff");
    add (PX25_TouchLine, F::plexa25, { &PX25_Touch100 }, {}, "TouchOn", "TouchOff");
    add (PX25_TranspLine, F::plexa25, { &PX25_Transp100 }, {}, "TransportOn", "TransportOff");
    add (PX25_PadLine, F::plexa25, { &PX25_Pad100 }, {}, "PadOn", "PadOff");
    add (PX25_ArpLine, F::plexa25, { &PX25_Arp100 }, {}, "ArpOn", "ArpOff");

    // A KSR press shows the hover glow again with the selected one.
    add (KSR_KeyboardLine, F::ksr, { &ksrKeyboard50 }, { &ksrKeyboard50, &ksrKeyboard100 }, "key", "key");
    add (KSR_KnobsLine, F::ksr, { &ksrKnobs50 }, { &ksrKnobs50, &ksrKnobs100 }, "Knob", "Knob");
    add (KSR_X_KnobLine, F::ksr, { &ksrXKnob50 }, { &ksrXKnob50, &ksrXKnob100 }, "X-Knob", "X-Knob");
    add (KSR_TranspLine, F::ksr, { &ksrTransp50 }, { &ksrTransp50, &ksrTransp100 }, "transprot", "transprot");
    add (KSR_PadLine, F::ksr, { &ksrPad50 }, { &ksrPad50, &ksrPad100 }, "pedas", "pedas");
    add (KSR_WheelsLine, F::ksr, { &ksrWheels50 }, { &ksrWheels50, &ksrWheels100 }, "Wheels", "Wheels");

    const std::tuple<juce::Label*, juce::OwnedArray<PictureComponent>*, const char*, int> orvex[] = {
        { &ORVX_KeyboardLine, &orvxKeyboard100, "Orvx_Keyboard_combine", 39 },
        { &ORVX_XknobLine, &orvxXknob100, "Orvx_Xknob_combine", 0 },
        { &ORVX_KnobsLine, &orvxKnobs100, "Orvx_Knob_combine", 13 },
        { &ORVX_TranspLine, &orvxTransp100, "Orvx_Transport_combine", 5 },
        { &ORVX_ButtonLine, &orvxButton100, "Orvx_Button_combine", 20 },
        { &ORVX_FeaderLine, &orvxFeader100, "Orvx_Fader_combine", 27 },
        { &ORVX_PadLine, &orvxPad100, "Orvx_Pad_combine", 52 },
        { &ORVX_SustainLine, &orvxSustain100, "Orvx_Pedals_combine", 33 },
        { &ORVX_WhileLine, &orvxWhile100, "Orvx_Modulation_combine", 43 },
        { &ORVX_XbandLine, &orvxXband100, "Orvx_Xband_combine", 48 },
    };
    for (auto& [line, pictures, section, index] : orvex)
        add (*line, F::orvex, group (*pictures), group (*pictures), section, section, {}, {}, index);

    const std::pair<juce::Label*, juce::OwnedArray<PictureComponent>*> haldor[] = {
        { &HALDOR_KeyboardLine, &haldorKeyboard100 },     { &HALDOR_XknobLine, &haldorXknob100 },
        { &HALDOR_KnobsLine, &haldorKnobs100 },           { &HALDOR_TranspLine, &haldorTransp100 },
        { &HALDOR_ControlKnobsLine, &haldorControlKnobs100 }, { &HALDOR_PadLine, &haldorPad100 },
        { &HALDOR_SustainLine, &haldorSustain100 },       { &HALDOR_TouchSlidersLine, &haldorTouchSliders100 },
    };
    for (auto& [line, pictures] : haldor)
        add (*line, F::haldor, group (*pictures), {});
}

// The hot-spot under the mouse, found by the event component's name.
const MainComponent::HotSpot* MainComponent::hotSpotFor (const juce::MouseEvent& e) const
{
    if (e.eventComponent == nullptr)
        return nullptr;
    const auto name = e.eventComponent->getName();
    if (name.isEmpty())
        return nullptr;
    for (auto& s : hotSpots)
        if (s.line->getName() == name)
            return &s;
    return nullptr;
}

void MainComponent::mouseEnter (const juce::MouseEvent& e)
{
    if (auto* s = hotSpotFor (e))
        for (auto* c : s->hover)
            c->setVisible (true);
}

void MainComponent::mouseExit (const juce::MouseEvent& e)
{
    if (auto* s = hotSpotFor (e))
        for (auto* c : s->hover)
            c->setVisible (false);
}

void MainComponent::mouseDown (const juce::MouseEvent& e)
{
    closeSidePanelOnOutsidePress (e);

    if (auto* s = hotSpotFor (e); s != nullptr && s->pressable)
        pressHotSpot (*s);
}

// A press outside the open side panel (and outside the menu button) closes it,
// except while a firmware upgrade or a program update runs (the model list is
// disabled then).
void MainComponent::closeSidePanelOnOutsidePress (const juce::MouseEvent& e)
{
    if (! sidePanel.isPanelShowing())
        return;
    const auto position = localPointToGlobal (e.getEventRelativeTo (this).getPosition());
    if (! sidePanel.getScreenBounds().contains (position) && ! menuButton.getScreenBounds().contains (position)
        && modelSelector.isEnabled())
        sidePanel.showOrHide (false);
}

void MainComponent::pressHotSpot (const HotSpot& s)
{
    auto showSelected = [&s]
    {
        for (auto* c : s.selected)
            c->setVisible (true);
    };
    switch (s.family)
    {
        case HotSpotFamily::plexa49:
            if (px49Page != nullptr)
            {
                px49Page->deselectAllSections();
                px49Page->hideHighlightImages();
            }
            else
                setAllVisible ({ &keyboard50, &keyboard100, &knobs50, &knobs100, &TouchPad50, &TouchPad100,
                                 &TransportLeft50, &TransportLeft100, &TransportRight50, &TransportRight100 },
                               false);
            setPair (px49Page.get(), s.pageOn, s.pageOff, true);
            showSelected();
            break;

        case HotSpotFamily::mote:
            if (motePage != nullptr)
            {
                for (auto& [on, off] : motePairs)
                    setPair (motePage.get(), on, off, false);
                motePage->hideSectionLines();
            }
            if (moteTwoPage != nullptr)
            {
                moteTwoPage->deselectAllSections();
                moteTwoPage->hideSectionLines();
            }
            setPair (motePage.get(), s.pageOn, s.pageOff, true);
            setPair (moteTwoPage.get(), s.secondPageOn, s.secondPageOff, true);
            showSelected();
            break;

        case HotSpotFamily::moteTwo:
            if (moteTwoPage != nullptr)
            {
                moteTwoPage->deselectAllSections();
                moteTwoPage->hideSectionLines();
                setPair (moteTwoPage.get(), s.secondPageOn, s.secondPageOff, true);
            }
            showSelected();
            break;

        case HotSpotFamily::plexa25:
            if (px25Page != nullptr)
            {
                px25Page->deselectAllSections();
                setPair (px25Page.get(), s.pageOn, s.pageOff, true);
            }
            break;

        case HotSpotFamily::ksr:
            if (ksrPage != nullptr)
            {
                ksrPage->hideHighlightImages();
                ksrPage->deselectAllSections();
            }
            else
                setAllVisible ({ &ksrPad50, &ksrPad100, &ksrXKnob50, &ksrXKnob100, &ksrKeyboard50, &ksrKeyboard100,
                                 &ksrKnobs50, &ksrKnobs100, &ksrTransp50, &ksrTransp100, &ksrWheels50, &ksrWheels100 },
                               false);
            showSelected();
            setPair (ksrPage.get(), s.pageOn, s.pageOff, true);
            break;

        case HotSpotFamily::orvex:
        {
            auto& page = orvexPage();
            auto [on, off] = findPair (page, s.pageOn, s.pageOff);
            if (! selectOrvexSection (page, on, off, s.orvexSection))
            {
                for (auto& [pairOn, pairOff] : orvexPairs)
                    setPair (&page, pairOn, pairOff, false);
                setPair (&page, s.pageOn, s.pageOff, true);
            }
            page.hideSectionPanels();
            showSelected();
            break;
        }

        case HotSpotFamily::haldor:
            break;
    }
}

// ---- Model switching -----------------------------------------------------------------

void MainComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox == &modelSelector)
        switchModel();
    else if (comboBox == &userMenu)
        askToSignOut();
}

// The combo box reports 0 for an id without an item; the model switch needs
// to tell 99 from no device.
int MainComponent::selectedModelId()
{
    return (int) modelSelector.getSelectedIdAsValue().getValue();
}

void MainComponent::switchModel()
{
    userMenu.setVisible (false);
    cloudNewButton.setEnabled (false);
    cloudSaveButton.setEnabled (false);

    if (accessToken.isEmpty())
    {
        cloudPresetCount = 0;
        sourceListBox.deselectAllRows();
        sourceListBox.updateContent();
    }

    const int id = selectedModelId();

    if (id != 0 && deviceStatusAnimation != nullptr)
        deviceStatusAnimation.reset();
    else if (id == 0 && deviceStatusAnimation == nullptr)
        decodeDeviceStatusAnimation();

    closeTrackedDialogs();

    if (id == 0)
        showNoDevice();
    else if (id >= 1 && id <= (int) std::size (modelRows))
        showModel (id);

    // The pictures of the model left go, with its knobs' pictures and its labels'
    // laid-out texts; the new model's are handed to the picture threads, and the
    // frame that shows them waits for each as it paints it. One of the threads lays
    // out the shown labels' texts first.
    Pictures::releaseHidden();
    releaseHiddenLabelTexts();
    auto ahead = paintingsAhead (*this);
    Pictures::drawShownAhead (std::move (ahead.knobs), std::move (ahead.labelTexts));

    // Once the new page is on screen, the heap gives back to the system what the
    // model left freed, so that a session of switches holds no more than it needs
    // (and the first time, the common glyphs are loaded ahead).
    juce::Timer::callAfterDelay (tidyAfterSwitchMs, [pageShown = id != 0]
    {
        returnFreedMemory (pageShown);
        loadCommonGlyphsAhead();
    });
}

void MainComponent::showNoDevice()
{
    hideAllModelViews();

    // Each pointer is null before its page goes.
    px49Page.reset();
    px25Page.reset();
    motePage.reset();
    moteTwoPage.reset();
    ksrPage.reset();
    haldorPage.reset();

    if (sidePanel.isPanelShowing())
        sidePanel.showOrHide (false);

    dividerLine.setBounds (Layout::toPixels (Layout::dividerLineRect (false), getWidth(), getHeight()));
    dividerLine.setVisible (true);

    firmwareList = {};
    doLongAction();

    menuButton.setEnabled (true);
    firmwareListReady = 0;
    noDeviceLabel.setVisible (true);
    modelSelector.setEnabled (true);
    productLogoImage.setVisible (true);
    deviceStatusPicture.setVisible (true);
    setAllVisible ({ &signInButton, &userIcon, &userMenu }, false);
}

namespace
{
// A new page replaces the family's earlier one, which goes after the new one is in place.
template <typename Page>
Page& makePage (MainComponent& owner, std::unique_ptr<Page>& slot, juce::Viewport& view, const char* layoutKey)
{
    auto earlier = std::exchange (slot, std::make_unique<Page> (owner));
    earlier.reset();
    // Laid out at its size before it joins the window (laid out on screen, every part of
    // it would also make its accessibility handler as it moves), and put straight into its
    // viewport, which clips what it repaints. The window's layout places it there.
    if (auto place = Layout::find (Layout::pages(), layoutKey))
        slot->setBounds (Layout::toPixels (*place, owner.getWidth(), owner.getHeight()));
    view.setViewedComponent (slot.get(), false);
    return *slot;
}
} // namespace

void MainComponent::showModel (int id)
{
    using namespace PictureNames;
    const auto& row = modelRows[id - 1];
    const juce::String model (row.name);

    hideAllModelViews();
    if (sidePanel.isPanelShowing())
        sidePanel.showOrHide (false);

    connectedModelName = model;
    if (row.px25Graph)
        setTheme (px25CurveGraph, row.theme);
    else
        setTheme (curveGraph, row.theme);
    firmwareListReady = 0;

    // The page in its viewport.
    juce::Viewport* view = nullptr;
    switch (id)
    {
        case 1: makePage (*this, px49Page, pedalViewPX49, "px49Page"); view = &pedalViewPX49; break;
        case 2: makePage (*this, px25Page, pedalView25, "px25Page"); view = &pedalView25; break;
        case 3: case 4: case 5: case 6:
            makePage (*this, ksrPage, pedalViewKSV, "ksrPage").curveNameButton.setButtonText (id == 6 ? TRANS ("Grand Piano") : TRANS ("Linear"));
            view = &pedalViewKSV;
            break;
        case 7: lumoPage().setVisible (true); view = &pedalViewLumoSeries; break;
        case 8: makePage (*this, motePage, pedalViewMote, "motePage"); view = &pedalViewMote; break;
        case 9: makePage (*this, moteTwoPage, pedalViewMoteTwo, "moteTwoPage"); view = &pedalViewMoteTwo; break;
        case 10: orvexPage().setVisible (true); view = &pedalViewORVX; break;
        case 11: makePage (*this, haldorPage, pedalViewHALDOR, "haldorPage"); view = &pedalViewHALDOR; break;
        default: break;
    }
    setAllVisible ({ &sendButton, &readButton, &exportButton, &importButton, &cloudNewButton, &cloudSaveButton,
                     &sourceListBox, &signInButton, &userIcon },
                   true);
    const bool lumo = id == 7;
    blankLabel.setVisible (! lumo);
    velocityCurveButton.setVisible (! lumo);
    modelSelector.setVisible (true);
    modelSelector.setEnabled (true);
    menuButton.setEnabled (true);
    userMenu.setLookAndFeel (Layout::isKsrModel (model) ? static_cast<juce::LookAndFeel*> (&textbuttonLookAndFeel)
                                                        : &rateSliderLookAndFeel);

    const int w = getWidth(), h = getHeight();
    const auto device = Layout::devicePicture (model, usbProductIdText);
    if (! lumo && device)
    {
        whitePanelImage.setPicture (Layout::panelPicture (device->rowArrangement));
        whitePanelImage.setBounds (Layout::toPixels (*Layout::find (Layout::transferArrangement (device->rowArrangement),
                                                                    "whitePanelImage"),
                                                     w, h));
        px49BackgroundImage.setPicture (device->picture);
        px49BackgroundImage.setBounds (Layout::toPixels (device->bounds, w, h));
        whitePanelImage.setVisible (true);
        px49BackgroundImage.setVisible (true);

        if (id == 2)
        {
            dividerLine.setBounds (Layout::toPixels (Layout::dividerLineRect (true), w, h));
            dividerLine.setVisible (true);
        }

        const auto pid = usbProductIdText;
        switch (id)
        {
            case 1: setAllVisible ({ &KeyboardLine, &KnobsLine, &TouchLine, &TranspLeftLine, &TranspRightLine }, true); break;
            case 2:
                setAllVisible ({ &PX25_KeyboardLine, &PX25_KnobsLine, &PX25_TouchLine, &PX25_TranspLine, &PX25_PadLine,
                                 &PX25_ArpLine },
                               true);
                break;
            case 3: case 4: case 5: case 6:
            {
                const std::pair<const char*, const char*> keyboards[] = {
                    { ks4KeyboardGlow100, ks4KeyboardGlow50 }, { ks6KeyboardGlow100, ks6KeyboardGlow50 },
                    { ks8KeyboardGlow100, ks8KeyboardGlow50 }, { ks8hKeyboardGlow100, ks8hKeyboardGlow50 },
                };
                ksrKeyboard100.setPicture (keyboards[id - 3].first);
                ksrKeyboard50.setPicture (keyboards[id - 3].second);
                applyPlacements (Layout::ksrOverlays (model));
                setAllVisible ({ &KSR_KeyboardLine, &KSR_KnobsLine, &KSR_X_KnobLine, &KSR_TranspLine, &KSR_PadLine,
                                 &KSR_WheelsLine },
                               true);
                break;
            }
            case 8:
                setAllVisible ({ &moteOne_KeyboardLine, &moteOne_joystickLine, &mote_TransportLine }, true);
                setAllVisible ({ &moteTwo_PadsLine, &moteTwo_KnobsLine }, false);
                break;
            case 9:
                setAllVisible ({ &moteOne_KeyboardLine, &moteOne_joystickLine, &moteTwo_PadsLine, &moteTwo_KnobsLine,
                                 &mote_TransportLine },
                               true);
                break;
            case 10:
            {
                setAllVisible ({ &ORVX_KeyboardLine, &ORVX_XknobLine, &ORVX_KnobsLine, &ORVX_TranspLine, &ORVX_ButtonLine,
                                 &ORVX_PadLine, &ORVX_SustainLine, &ORVX_XbandLine, &ORVX_WhileLine },
                               true);
                const auto size = Layout::orvexSize (pid);
                ORVX_FeaderLine.setVisible (size != Layout::OrvexSize::orvex4);
                // The glows follow the product id as the keyboard picture does.
                applyOrvexKeyboardPicture();
                const bool eight = size == Layout::OrvexSize::orvex8 || size == Layout::OrvexSize::orvex8H;
                for (auto* picture : orvxFeader100)
                    picture->setPicture (eight ? orvex8FadersGlow100 : orvexFadersGlow100);
                break;
            }
            case 11:
            {
                setAllVisible ({ &HALDOR_KeyboardLine, &HALDOR_XknobLine, &HALDOR_KnobsLine, &HALDOR_TranspLine,
                                 &HALDOR_ControlKnobsLine, &HALDOR_PadLine, &HALDOR_SustainLine,
                                 &HALDOR_TouchSlidersLine },
                               true);
                applyHaldorKeyboardPicture();
                break;
            }
            default: break;
        }
    }

    if (device)
        for (auto& p : Layout::transferArrangement (device->rowArrangement))
            if (juce::String (p.key) != "whitePanelImage")
                if (auto* c = findPart (p.key, -1))
                    c->setBounds (Layout::toPixels (p.rect, w, h));

    // The firmware list and the version check; each takes the model and the product id now.
    GetDeviceUpgradeVersion();
    doLongAction();

    refreshCloudPresetList();

    if (lumo && midiOutput != nullptr && ! SendRead::isVersionLower (deviceFirmwareVersion, SendRead::lumoMinimumFirmware))
        readButton.triggerClick();

    // The page is laid out while its viewport is hidden and shown once placed:
    // each component moved while the window shows it asks the X server whether
    // the window is minimised, a round trip for each of the page's hundreds of
    // controls.
    resized();
    if (view != nullptr)
        view->setVisible (true);
}

void MainComponent::hideAllModelViews()
{
    const int id = selectedModelId();
    if (id != 0 && deviceStatusAnimation != nullptr)
    {
        deviceStatusAnimation.reset();
    }
    else if (id == 0 && deviceStatusAnimation == nullptr)
    {
        // A placeholder until the decoded animation takes its place; it lies
        // below the update overlay and the side panel.
        deviceStatusAnimation = std::make_unique<AnimatedGIFComponent>();
        addAndMakeVisible (*deviceStatusAnimation, getIndexOfChildComponent (&updateModeLabel));
    }

    if (modelSelector.getText() != "Orvex")
        readNotifyState = 1;

    for (auto* page : std::initializer_list<juce::Component*> { px49Page.get(), px25Page.get(), motePage.get(),
                                                                moteTwoPage.get(), ksrPage.get(), haldorPage.get(),
                                                                lumoSeriesPage.get(), orvxPage.get() })
        if (page != nullptr)
            page->setVisible (false);

    setAllVisible ({ &pedalViewPX49, &pedalView25, &pedalViewKSV, &pedalViewMote,
                     &pedalViewMoteTwo, &pedalViewLumoSeries, &pedalViewORVX, &pedalViewHALDOR },
                   false);
    setAllVisible ({ &whitePanelImage, &px49BackgroundImage, &dividerLine, &noDeviceLabel, &productLogoImage,
                     &deviceStatusPicture, &velocityCurveButton, &sendButton, &readButton, &exportButton,
                     &importButton, &cloudNewButton, &cloudSaveButton, &sourceListBox, &blankLabel, &signInButton,
                     &userIcon, &userMenu },
                   false);

    for (auto& s : hotSpots)
        s.line->setVisible (false);
    setAllVisible ({ &keyboard50, &keyboard100, &knobs50, &knobs100, &TouchPad50, &TouchPad100, &TransportLeft50,
                     &TransportLeft100, &TransportRight50, &TransportRight100, &PX25_Keyboard100, &PX25_Knobs100,
                     &PX25_Touch100, &PX25_Transp100, &PX25_Pad100, &PX25_Arp100, &moteOne_keyboard50,
                     &moteOne_keyboard100, &moteOne_joystick50, &moteOne_joystick100, &moteTwo_pads50, &moteTwo_pads100,
                     &moteTwo_knobs50, &moteTwo_knobs100, &mote_transport50, &mote_transport100, &ksrXKnob50,
                     &ksrXKnob100, &ksrKeyboard50, &ksrKeyboard100, &ksrKnobs50, &ksrKnobs100, &ksrTransp50,
                     &ksrTransp100, &ksrWheels50, &ksrWheels100, &ksrPad50, &ksrPad100 },
                   false);
    for (auto* g : { &haldorKeyboard100, &haldorXknob100, &haldorKnobs100, &haldorTransp100, &haldorControlKnobs100,
                     &haldorPad100, &haldorSustain100, &haldorTouchSliders100, &orvxKeyboard100, &orvxXknob100,
                     &orvxKnobs100, &orvxTransp100, &orvxButton100, &orvxFeader100, &orvxPad100, &orvxSustain100,
                     &orvxXband100, &orvxWhile100 })
        setGroupVisible (*g, false);
}

// ---- Sign-out ------------------------------------------------------------------------

void MainComponent::askToSignOut()
{
    if (userMenu.getText() != TRANS ("Log out"))
        return;
    userMenu.setText (userName, juce::dontSendNotification);

    // OK signs out; Cancel, Escape or closing the box keep the user signed in.
    juce::Component::SafePointer<MainComponent> safe (this);
    Platform::get().alerts.askQuestion (TRANS ("Are you sure you want to sign out your account?"), {}, TRANS ("OK"),
                                        TRANS ("Cancel"),
                                        [safe] (bool ok)
                                        {
                                            if (! ok || safe == nullptr)
                                                return;
                                            auto& mc = *safe;
                                            mc.userName = {};
                                            mc.signInButton.setVisible (true);
                                            mc.cloudSaveButton.setEnabled (false);
                                            mc.cloudNewButton.setEnabled (false);
                                            mc.userMenu.setVisible (false);
                                            mc.cloudPresetCount = 0;
                                            mc.cloudPresets.clear();
                                            mc.sourceListBox.updateContent();
                                            mc.accessToken = {};
                                            mc.signedIn = 0;
                                            if (mc.userProperties != nullptr)
                                            {
                                                mc.userProperties->clear();
                                                mc.userProperties->saveIfNeeded();
                                                mc.tellWhenSignInNotStored (true);
                                            }
                                            Account::forgetRememberedPassword();
                                        });
}

