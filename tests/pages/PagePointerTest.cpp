// Every page driven by the pointer through the shown main window: one table per page, one
// row per kind of control and section. Each row points at a control found from its own
// bounds on screen, presses, drags or turns the wheel there as a user does, and names what
// must follow: the section lit, the value label, the one record byte that changes (all
// others stay) and whether the page scrolled. The window's hit test picks the component
// and the component's forwarding brings the event to the page.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "pages/haldor/HALDOR_MainControl.h"
#include "pages/ksr/KSR_MainControl.h"
#include "pages/lumo/LumoSeries_MainControl.h"
#include "pages/mote/MOTE_MainControl.h"
#include "pages/motetwo/MOTETwo_MainControl.h"
#include "pages/orvex/ORVX_MainControl.h"
#include "pages/plexa25/PX25_MainControl.h"
#include "pages/plexa49/PX49_MainControl.h"
#include "resources/Language.h"
#include "support/PointerTable.h"

using namespace testing_support;
using A = PointerAct;

namespace
{
// Copies the record's bytes into a vector so a row can compare the whole record before and after
// its action.
template <typename Record>
std::vector<uint8_t> bytesOf (const Record& r)
{
    return std::vector<uint8_t> (r.bytes.begin(), r.bytes.end());
}

// Each test gets a fresh 1050 by 580 main window; the pointer is created in show, once the chosen
// model's page exists.
struct PagePointer : public ::testing::Test
{
    void SetUp() override
    {
        // Runs before the window is built so that each test's window starts from the same shared
        // state.
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer(); // no port poll selects "no device" under the test
        mc->setSize (1050, 580);
        // Lets the messages posted by the new window run before any model is chosen.
        pumpMessages (5);
    }

    void TearDown() override
    {
        // The pointer was made from the window, so it goes first; the pump then drains what the
        // teardown posted, and the language is reset so a test that loads a translation leaves the
        // next one untouched.
        pointer.reset();
        mc.reset();
        pumpMessages (10);
        Language::reset();
    }

    // Chooses the model as the user does and shows the window.
    void show (int modelId)
    {
        // A synchronous notification handles the model change at once, as a user's choice would,
        // before settle drains what it posted.
        mc->modelSelector.setSelectedId (modelId, juce::sendNotificationSync);
        settle();
        // Made only after the page is up, then settled again so the shown window has handled
        // everything before the first row runs.
        pointer = std::make_unique<Pointer> (*mc);
        settle();
    }

    // Forty rounds of the message loop, run after each action so asynchronous slider notifications
    // reach the page before anything is checked.
    static void settle() { pumpMessages (40); }

    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
    std::unique_ptr<Pointer> pointer;
};

} // namespace

TEST_F (PagePointer, Mote)
{
    // Model 8 is chosen through the selector; the rows then drive the page held in motePage.
    show (8);
    auto& p = *mc->motePage;
    using S = MoteRules::Section;
    // Turns a section enum into the plain int that the lit-section getter returns, so rows compare
    // numbers.
    auto lit = [] (S s) { return (int) s; };
    // The first brace holds the page's scrolling view, a getter for the lit section, a getter for
    // the record bytes and the settle step. Each row gives a description, the component, the
    // action and the expected section, then optionally the value label and its text, the one byte
    // that changes and its new value, and a final true when the view must scroll. A byte of -1
    // names none, so the whole record must stay. Here a wheel up over the keyboard channel shows 2
    // and stores 2 in byte 0.
    runPointerRows (*pointer, { mc->pedalViewMote, [&] { return (int) p.selectedSection(); }, [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a joystick picture", &p.moteOne_joyStick_Ximg, A::click, lit (S::joystick) },
        { "click on the curve panel", &p.velocityCurvePanel, A::click, lit (S::keyboard) },
        { "click on a switch", &p.Transport_PlaySwitch, A::click, lit (S::transport), nullptr, nullptr, 7, 0 },
        { "wheel up over a channel label", &p.moteOne_keyboard_slider_chfont, A::wheelUp, lit (S::keyboard),
          &p.moteOne_keyboard_slider_chfont, "2", 0, 2 },
        { "wheel down over a number label", &p.moteOne_joyStick_slider_YCCfont, A::wheelDown, lit (S::joystick),
          &p.moteOne_joyStick_slider_YCCfont, "0", 5, 0 },
        { "drag up on a channel label", &p.moteOne_joyStick_slider_XCHfont, A::dragUp, lit (S::joystick),
          &p.moteOne_joyStick_slider_XCHfont, "5", 4, 5 },
        { "wheel over a section picture", &p.moteOne_keyboard_bg_off, A::wheelDown, -1 },
    });
}

TEST_F (PagePointer, MoteTwo)
{
    // Rows ending in true expect a wheel over a section picture or a caption to scroll
    // pedalViewMoteTwo, while over a value label it changes the number instead.
    show (9);
    auto& p = *mc->moteTwoPage;
    using S = MoteTwoRules::Section;
    auto lit = [] (S s) { return (int) s; };
    // The drag on the joystick Y number reaches 17 in byte 79, and a wheel over a knob's ring
    // changes the value in that knob's label: knob channel 2, stored in byte 5.
    runPointerRows (*pointer, { mc->pedalViewMoteTwo, [&] { return (int) p.selectedSection(); }, [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a section picture", &p.moteTwo_KnobOff, A::click, lit (S::knobs) },
        { "click on the curve caption", &p.velocityCurveCaption, A::click, lit (S::keyboard) },
        { "click on a value label", &p.padSelector.value, A::click, lit (S::pads) },
        { "click on a '+'", &p.knobNumbers[0].plus, A::click, lit (S::knobs), &p.knobNumbers[0].value, "2", 2, 2 },
        { "click on a switch", &p.transport[0].modeSwitch, A::click, lit (S::transport), nullptr, nullptr, 81, 0 },
        { "wheel up over a channel label", &p.keyboardChannel.value, A::wheelUp, lit (S::keyboard), &p.keyboardChannel.value,
          "2", 0, 2 },
        { "wheel down over a number label", &p.knobNumbers[3].value, A::wheelDown, lit (S::knobs), &p.knobNumbers[3].value,
          "0", 8, 0 },
        { "drag up on a number label", &p.joystickYNumber.value, A::dragUp, lit (S::joystick), &p.joystickYNumber.value,
          "17", 79, 17 },
        { "wheel up over a knob's ring", &p.knobChannels[1].knob, A::wheelUp, lit (S::knobs), &p.knobChannels[1].value, "2",
          5, 2 },
        { "wheel down over a section picture", &p.moteTwo_transport_bg_off, A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
        { "wheel down over a caption", &p.keyboardChannel.caption, A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
    });
}

TEST_F (PagePointer, Ksr)
{
    // Model 4 is chosen; rows reach the controls through the label names in the rules table.
    show (4);
    auto& p = *mc->ksrPage;
    using S = KsrRules::Section;
    auto lit = [] (S s) { return (int) s; };
    // Finds a value label through the control that the rules table gives for a label name. The
    // result is dereferenced directly, so every name used here must be one the table knows.
    auto label = [&] (const char* name) -> juce::Label& { return p.valueLabelOf (*KsrRules::controlForLabelName (name)); };
    // Same lookup, but it returns the control's info, which the page uses to find that control's
    // plus, minus and dial components.
    auto info = [] (const char* name) -> const KsrRules::ControlInfo& { return *KsrRules::controlForLabelName (name); };
    // Besides the steps, rows here cover frames, a dial's ring and a protocol button. The '-' on
    // X_Knob_Channelfont takes byte 33 to 0, and the protocol button lights the transport section
    // and writes 2 into byte 64.
    runPointerRows (*pointer, { mc->pedalViewKSV, [&] { return (int) p.selectedSection(); }, [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a section picture", &p.knobPictureOff, A::click, lit (S::knobs) },
        { "click on a strip label", &p.stripLabel3, A::click, lit (S::keyboard) },
        { "click on a value label", &label ("Knob_chfont2"), A::click, lit (S::knobs) },
        { "click on a '+'", &p.incrementButtonOf (info ("Transport_Numberfont3")), A::click, lit (S::transport),
          &label ("Transport_Numberfont3"), "2", 77, 2 },
        { "click on a '-'", &p.decrementButtonOf (info ("X_Knob_Channelfont")), A::click, lit (S::xKnob),
          &label ("X_Knob_Channelfont"), "0", 33, 0 },
        { "click on a switch", &p.wheelModeSwitch, A::click, lit (S::wheels), nullptr, nullptr, 128, 1 },
        { "click on a frame", &p.pedalFrame2, A::click, lit (S::pedals) },
        { "wheel up over a channel label", &label ("Knob_chfont"), A::wheelUp, lit (S::knobs), &label ("Knob_chfont"), "2",
          97, 2 },
        { "wheel down over a number label", &label ("Wheels_Numberfont1"), A::wheelDown, lit (S::wheels),
          &label ("Wheels_Numberfont1"), "0", 133, 0 },
        { "drag up on a number label", &label ("Knob_Numberfont1"), A::dragUp, lit (S::knobs), &label ("Knob_Numberfont1"),
          "17", 100, 17 },
        // The drag's first move compares with the anchor the last drag left, 100 px up: one
        // step down (the keyboard channel stays at 1), then three up.
        { "drag up on a channel label", &label ("keyboard_slider_chfont"), A::dragUp, lit (S::keyboard),
          &label ("keyboard_slider_chfont"), "4", 1, 4 },
        { "wheel down over a frame", p.transportFrames[1], A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
        { "wheel down over a dial's ring", &p.dialOf (info ("Pedas_chfont")), A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
        { "click on a protocol button", &p.huiButton, A::click, lit (S::transport), nullptr, nullptr, 64, 2 },
    });
}

TEST_F (PagePointer, Plexa49)
{
    // Model 1 is chosen; the two controls below are looked up by name on this page.
    show (1);
    auto& p = *mc->px49Page;
    using S = Px49Rules::Section;
    auto lit = [] (S s) { return (int) s; };
    // The keyboard channel, and beneath it the keyboard control whose wheel-up row expects the
    // text China1 and the value 2 in byte 47.
    auto& channel = p.control ("keyboard_slider_ch");
    auto& scale = p.control ("keyboard_slider");
    // Rows run in order, each from the state the last one left: the '+' takes the channel in byte
    // 46 to 2, and the later drag carries it on to 6.
    runPointerRows (*pointer, { mc->pedalViewPX49, [&] { return (int) p.selectedSection(); }, [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a section picture", &p.keyboard_bg_off, A::click, lit (S::keyboard) },
        { "click on a caption", &p.touchPadModeCaption, A::click, lit (S::touchPad) },
        { "click on a transport caption", &p.transportButtons[1].caption, A::click, lit (S::transport) },
        { "click on a frame", &p.touchPadFrames[0], A::click, lit (S::touchPad) },
        { "click on a '+'", &channel.plus, A::click, lit (S::keyboard), &channel.valueLabel, "2", 46, 2 },
        { "click on a switch", &p.TouchPad_Switch, A::click, lit (S::touchPad), nullptr, nullptr, 0, 0 },
        { "wheel up over a value label", &scale.valueLabel, A::wheelUp, lit (S::keyboard), &scale.valueLabel, "China1", 47, 2 },
        { "drag up on a channel label", &channel.valueLabel, A::dragUp, lit (S::keyboard), &channel.valueLabel, "6", 46, 6 },
        { "wheel over a section picture", &p.knobs_bg_off, A::wheelDown, -1 },
    });
}

TEST_F (PagePointer, Plexa25)
{
    // Model 2 is chosen; on this page values are found by the rules' control enum.
    show (2);
    auto& p = *mc->px25Page;
    using R = PX25Rules::Control;
    using S = PX25Rules::Section;
    auto lit = [] (S s) { return (int) s; };
    // knobChannel0 + 3 is the control three places after knobChannel0; its row expects its
    // wheel-up value 2 in byte 10.
    auto& channel = p.value (R::keyboardChannel);
    auto& k4 = p.value (R::knobChannel0 + 3);
    // The switch row lights the arp section and sets byte 107 to 1; the wheel rows over the knob
    // picture and a title label expect the view to scroll.
    runPointerRows (*pointer, { mc->pedalView25, [&] { return (int) p.selectedSection(); }, [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a section picture", &p.knobOffPicture, A::click, lit (S::knobs) },
        { "click on a '+'", &channel.addButton, A::click, lit (S::keyboard), &channel.label, "2", 1, 2 },
        { "click on a switch", &p.clockSourceSwitch, A::click, lit (S::arp), nullptr, nullptr, 107, 1 },
        { "click on a transport picture", &p.transportIconImages[1], A::click, lit (S::transport) },
        { "wheel up over a value label", &k4.label, A::wheelUp, lit (S::knobs), &k4.label, "2", 10, 2 },
        { "drag up on a channel label", &channel.label, A::dragUp, lit (S::keyboard), &channel.label, "6", 1, 6 },
        { "wheel down over a section picture", &p.knobOffPicture, A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
        { "wheel down over a caption", &p.knobTitleLabels[2], A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
    });
}

TEST_F (PagePointer, Orvex)
{
    // Model 10 is chosen; the scene set below must be editable before any row runs.
    show (10);
    auto& p = *mc->orvxPage;
    p.sceneSelector.setSelectedId (12, juce::sendNotificationSync); // a scene of the user's own: editable
    // Settled so the scene change reaches the page before the pointer acts.
    settle();
    using S = OrvexRules::PictureSection;
    auto lit = [] (S s) { return (int) s; };
    // selectedPictureSection already returns an int, so it is passed without a cast.
    runPointerRows (*pointer, { mc->pedalViewORVX, [&] { return p.selectedPictureSection(); }, [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a value label", p.keyboardValueLabels[1], A::click, lit (S::keyboard) },
        { "click on a pad value label", p.padValueLabels[2], A::click, lit (S::pad) },
        // The transport selector stores its entry: T1 is entry 3, T2 entry 2.
        { "click on a selector's '+'", p.transportPlusButtons[0], A::click, lit (S::transport), p.transportValueLabels[0],
          "T2", 249, 2 },
        { "click on a switch", &p.keyboardAftertouchSwitch, A::click, lit (S::keyboard), nullptr, nullptr, 9, 1 },
        { "click on the page's background", &p.pageBackgroundLabel, A::click, -1 },
        { "wheel down over a pad value label", p.padValueLabels[0], A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
        { "wheel down over a section frame", &p.sectionPictures[21], A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
        { "wheel down over a transport value label", p.transportValueLabels[1], A::wheelDown, -1 },
    });
}

TEST_F (PagePointer, Haldor)
{
    // Model 11 is chosen, the same page the Haldor page tests drive directly.
    show (11);
    auto& p = *mc->haldorPage;
    using S = HaldorRules::Panel;
    auto lit = [] (S s) { return (int) s; };
    // The sustain label's wheel-down row expects section -1 yet still writes 0 into byte 111,
    // while the expression drag lights the pedal panel and writes 5 into byte 113.
    runPointerRows (*pointer, { mc->pedalViewHALDOR, [&] { return (int) p.selectedPanel(); }, [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a section picture", &p.knobPicture, A::click, lit (S::knob) },
        { "click on a caption", p.padTextLabels[0], A::click, lit (S::pad) },
        { "click on a '+'", p.keyboardPlusButtons[1], A::click, lit (S::keyboard), p.keyboardValueLabels[1], "2", 73, 2 },
        { "click on a switch", &p.scaleModeSwitch, A::click, lit (S::keyboard), nullptr, nullptr, 76, 1 },
        { "wheel down over a number label", p.sustainValueLabels[0], A::wheelDown, -1, p.sustainValueLabels[0], "0", 111, 0 },
        { "drag up on a number label", p.expressionValueLabels[0], A::dragUp, lit (S::pedals), p.expressionValueLabels[0],
          "5", 113, 5 },
        { "wheel down over the background", &p.backgroundLabel, A::wheelDown, -1, nullptr, nullptr, -1, 0, true },
        { "wheel up over a caption", p.padTextLabels[0], A::wheelUp, -1, nullptr, nullptr, -1, 0, true },
    });
}

TEST_F (PagePointer, Lumo)
{
    show (7);
    // The page pointer can be null, so it is asserted before it is dereferenced.
    ASSERT_NE (mc->lumoSeriesPage, nullptr);
    auto& p = *mc->lumoSeriesPage;
    using P = LumoHotSpots::Picture;
    // The getter maps the shown title to its index in this list, so the three label rows expect 0,
    // 1 and 2, and any other title gives -1.
    const juce::StringArray titles { "F 1", "Fader 2", "VPot 4 Rotate" };
    // Overlay labels belong to one picture; the rows search whichever picture is visible, and the
    // wheel row targets that same picture.
    auto picture = p.channelStripPicture.isVisible() ? P::channelStrip : P::fullSurface;
    runPointerRows (*pointer, { mc->pedalViewLumoSeries, [&] { return titles.indexOf (p.selectedControlTitle.getText()); },
                                [&] { return bytesOf (p.settingsRecord); }, settle },
    {
        { "click on a key's label", p.findOverlayLabel (picture, "F 1"), A::click, 0 },
        { "click on a fader's label", p.findOverlayLabel (picture, "Fader 2"), A::click, 1 },
        { "click on a knob's label", p.findOverlayLabel (picture, "VPot 4 Rotate"), A::click, 2 },
        { "wheel over the picture", p.channelStripPicture.isVisible() ? &p.channelStripPicture : &p.fullSurfacePicture,
          A::wheelDown, -1 },
    });
}
