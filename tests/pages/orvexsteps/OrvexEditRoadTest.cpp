// The Orvex road from end to end with a simulated Orvex 8 (USB product id 2b67): plug in,
// the handshake selects "Orvex", the automatic read shows the keyboard's scene, edits
// through the page's "+" button, a drag on a value label and a pedal's mode switch, send,
// the write block on the wire and in the keyboard, the acknowledgement's notice; a send
// while a read-only scene is shown; the firmware gate; presets to and from a file; the
// language switch there and back; unplugging in the middle of it.
#include "fakes/keyboards/KeyboardByteMap.h"
#include "pages/orvex/ORVX_MainControl.h"
#include "presets/PresetFormat.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/Pointer.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
const char* const sentSuccessfully = "Data has been sent to device successfully";

// The keyboard's settings by name, every one within what the page can show: the current
// scene is "Performance 2" (data byte 0 = 11), the modulation channel "Global", the ASSIGN
// and PROG SWITCH pedals (pedals 1 and 2) in CC mode, the SUSTAIN pedal in Program mode,
// scale 5.
int settingFor (const std::string& name, int position)
{
    static const std::map<std::string, int> shared {
        { "scene", 11 }, { "modulation.channel", 0 }, { "global.standby", 2 }, { "global.bankMsb", 3 },
        { "global.bankLsb", 4 }, { "keyboard.velocityCurve", 2 }, { "keyboard.channel", 3 }, { "keyboard.scale", 5 },
        { "keyboard.scaleMode", 1 }, { "keyboard.aftertouch", 0 }, { "unexplained10", 77 }, { "modulation.number", 1 },
        { "arp.swing", 55 }, { "arp.rate", 3 }, { "arp.tempo.low", 22 }, { "arp.tempo.high", 1 }, { "arp.order", 2 },
        { "arp.octave", 1 }, { "arp.gate", 50 }, { "arp.mutate", 40 }, { "arp.latch", 1 }, { "arp.clock", 1 },
        { "pedal1.mode", 1 }, { "pedal2.mode", 1 }, { "pedal3.mode", 0 }, { "split.leftChannel", 2 },
        { "split.rightChannel", 9 }, { "split.point", 40 }, { "split.controlAssign", 0 }, { "xband.high", 0 },
        { "xband.low", 74 }, { "xband.channel", 6 },
    };
    if (auto it = shared.find (name); it != shared.end())
        return it->second;
    auto ends = [&name] (const std::string& suffix)
    { return name.size() >= suffix.size() && name.compare (name.size() - suffix.size(), suffix.size(), suffix) == 0; };
    if (ends (".type"))
        return position % 2;
    if (ends (".third") || ends (".zero"))
        return 0;
    if (ends ("hannel"))   // channel, noteChannel, programChannel
        return position % 17;
    if (ends (".sound.high"))
        return position % 2;
    if (ends (".sound.low"))
        return position % 84;
    if (ends (".aftertouch.on"))
        return 1;
    return position % 128; // numbers, notes, the sixth byte
}

void fillKeyboard (SimulatedKeyboard& keyboard)
{
    for (auto& s : findKeyboardByteMap (keyboard.model)->settings)
        keyboard.setSetting (s.name, settingFor (s.name, s.position));
    // Each scene's pads share their Note channel, as a send leaves them.
    for (int s = 1; s <= 5; ++s)
        for (int j = 1; j <= 16; ++j)
            keyboard.setSetting ("scene" + std::to_string (s) + ".pad" + std::to_string (j) + ".noteChannel", s + 3);
}

// An Orvex 8 write block: F0 67 35 00 01 00 03 08, the 1027 data bytes, F7.
Bytes writeBlock (const Bytes& data)
{
    Bytes m { 0xF0, 0x67, 0x35, 0x00, 0x01, 0x00, 0x03, 0x08 };
    m.insert (m.end(), data.begin(), data.end());
    m.push_back (0xF7);
    return m;
}

// Every text and picture the page shows, with the component's place among its children.
std::vector<juce::String> textsAndPictures (juce::Component& page)
{
    std::vector<juce::String> all;
    std::function<void (juce::Component&, const juce::String&)> visit = [&] (juce::Component& c, const juce::String& path)
    {
        for (int i = 0; i < c.getNumChildComponents(); ++i)
        {
            auto& child = *c.getChildComponent (i);
            const auto where = path + "/" + juce::String (i) + " " + child.getName() + ": ";
            if (auto* l = dynamic_cast<juce::Label*> (&child))
                all.push_back (where + l->getText());
            else if (auto* p = dynamic_cast<PictureComponent*> (&child))
                all.push_back (where + p->getPicture());
            else if (auto* b = dynamic_cast<PictureButton*> (&child))
                all.push_back (where + b->getPicture());
            else if (auto* t = dynamic_cast<juce::TextButton*> (&child))
                all.push_back (where + t->getButtonText());
            else if (auto* box = dynamic_cast<juce::ComboBox*> (&child))
                all.push_back (where + box->getText());
            visit (child, where);
        }
    };
    visit (page, {});
    return all;
}

// A click lets the page settle 40 ms.
class OrvexEditRoad : public MainWindowRoad<>
{
protected:
    void click (juce::Button& b)
    {
        MainWindowRoad::click (b);
        pumpMessages (10);
    }

    // Plugs the keyboard in and waits until its settings fill the page.
    ORVX_MainControl& connect (SimulatedKeyboard& keyboard)
    {
        fillKeyboard (keyboard);
        dumped = keyboard.payload();
        keyboard.plug();
        poll();
        // The dump builds the page, if choosing the model has not built it yet.
        EXPECT_TRUE (pumpUntil ([&] { return mc->modelSelector.getText() == "Orvex" && mc->orvxPage != nullptr
                                             && mc->orvxPage->sceneSelector.getText() == "Performance 2"; }, 3000))
            << mc->modelSelector.getText();
        auto& page = mc->orvexPage();
        pumpMessages (200);
        keyboard.flush();
        keyboard.clearReceived();
        platform.alerts.notices.clear();
        return page;
    }

    // Sends through the send button and returns what went out.
    std::vector<Bytes> send (SimulatedKeyboard& keyboard, bool expectWrite = true)
    {
        keyboard.clearReceived();
        const int before = keyboard.writesReceived();
        mc->sendButton.triggerClick();
        if (expectWrite)
        {
            EXPECT_TRUE (pumpUntil ([&] { return keyboard.writesReceived() > before; }, 3000));
            keyboard.flush();
            EXPECT_TRUE (pumpUntil ([&] { return noticeShown (sentSuccessfully); }, 3000));
        }
        else
        {
            pumpMessages (200);
            keyboard.flush();
        }
        return keyboard.receivedSysEx();
    }

    Bytes dumped;
};
} // namespace

// Read, three edits through the controls, send, the acknowledgement.
TEST_F (OrvexEditRoad, ReadEditSendAcknowledge)
{
    SimulatedKeyboard keyboard (platform.midi, Model::orvex8, orvexOptions (0x2b67));
    auto& page = connect (keyboard);
    const auto shown = bytesOf (page.settingsRecord);
    EXPECT_EQ (page.transportValueLabels[0]->getText(), "T1");
    EXPECT_EQ (page.transportValueLabels[1]->getText(), "122") << "entry 3's number, data byte 250";
    EXPECT_EQ (page.keyboardValueLabels[1]->getText(), juce::translate (OrvexRules::scaleName (5)));
    EXPECT_TRUE (page.pedals[1].modeSwitch.getToggleState()) << "PROG SWITCH in CC mode";

    // "+" on the Transport "CC#" row.
    click (*page.transportPlusButtons[1]);
    EXPECT_EQ (page.transportValueLabels[1]->getText(), "123");

    // One step down by dragging on the scale label through the window: the press, then
    // 10 px below it (nothing), then 11 px (one step).
    auto& scale = *page.keyboardValueLabels[1];
    {
        Pointer pointer (*mc);
        const int y0 = scale.getHeight() / 2;
        pointer.press (pointer.at (scale, juce::Point<int> (5, y0)));
        pointer.dragTo (pointer.of (scale, { 5.0f, (float) y0 + 10.0f }));
        pumpMessages (40);
        EXPECT_EQ (page.keyboardSliders[1]->getValue(), 5);
        pointer.dragTo (pointer.of (scale, { 5.0f, (float) y0 + 11.0f }));
        pointer.release (pointer.of (scale, { 5.0f, (float) y0 + 11.0f }));
        pumpMessages (40);
    }
    EXPECT_EQ (page.keyboardSliders[1]->getValue(), 4);
    EXPECT_EQ (scale.getText(), juce::translate (OrvexRules::scaleName (4)));

    // The PROG SWITCH pedal's mode switch: Program mode.
    click (page.pedals[1].modeSwitch);
    EXPECT_FALSE (page.pedals[1].modeSwitch.getToggleState());

    // The edited record goes out whole; positions of the write block.
    auto expected = dumped;
    expected[250] = 123;   // message 258: scene 2, transport entry 3's number
    expected[7] = 4;       // message 15: scale
    expected[28] = 0;      // message 36: pedal 2's mode, Program
    const auto sent = send (keyboard);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0], writeBlock (expected));
    EXPECT_EQ (keyboard.payload(), expected) << "the keyboard took the edited settings over";
    EXPECT_EQ (keyboard.setting ("scene2.transport3.number"), 123);
    EXPECT_EQ (keyboard.setting ("keyboard.scale"), 4);
    EXPECT_EQ (keyboard.setting ("pedal2.mode"), 0);
    EXPECT_EQ (platform.alerts.notices.size(), 1u) << "the acknowledgement's notice, nothing else";

    // Only those three record bytes changed (record 53 = 249 + 3 + ... entry 3; 7; 28).
    auto changed = shown;
    changed[249 + 8] = 123;
    changed[7] = 4;
    changed[28] = 0;
    EXPECT_EQ (bytesOf (page.settingsRecord), changed);
}

// A send while "Ableton Live (Read only)" is shown: the scene id goes out as 01 and the
// first scene as the user's own; the page keeps showing the DAW set.
TEST_F (OrvexEditRoad, SendWhileAReadOnlySceneIsShown)
{
    SimulatedKeyboard keyboard (platform.midi, Model::orvex8, orvexOptions (0x2b67));
    auto& page = connect (keyboard);
    page.sceneSelector.setSelectedId (2, juce::sendNotificationSync);
    pumpMessages (100);
    ASSERT_EQ (page.sceneSelector.getText(), "Ableton Live (Read only)");
    EXPECT_EQ (page.settingsRecord[68], 107) << "knob 2 shows the DAW set";
    EXPECT_EQ (page.knobValueLabels[2]->getText(), "106");

    const auto sent = send (keyboard);
    ASSERT_EQ (sent.size(), 1u);
    auto expected = dumped;
    expected[0] = 1;
    EXPECT_EQ (sent[0], writeBlock (expected));
    EXPECT_EQ (sent[0][75], dumped[67]) << "knob 2 of the first scene is the user's";
    EXPECT_EQ (page.sceneSelector.getText(), "Ableton Live (Read only)");
    EXPECT_EQ (page.knobValueLabels[2]->getText(), "106");
    EXPECT_EQ (page.transportValueLabels[1]->getText(), "114");
}

// The firmware gate: 1.0.3.9 gets the notice and nothing goes out; 1.0.10.0 sends.
TEST_F (OrvexEditRoad, FirmwareGate)
{
    {
        SimulatedKeyboard old (platform.midi, Model::orvex8, orvexOptions (0x2b67, "1.0.3.9"));
        fillKeyboard (old);
        old.plug();
        poll();
        ASSERT_TRUE (pumpUntil ([&] { return mc->deviceFirmwareVersion == "1.0.3.9"; }, 3000));
        pumpMessages (200);
        if (mc->modelSelector.getText() != "Orvex")
        {
            mc->modelSelector.setSelectedId (10, juce::sendNotificationSync);
            pumpMessages (50);
        }
        ASSERT_EQ (mc->modelSelector.getText(), "Orvex");
        platform.alerts.notices.clear();
        const auto sent = send (old, false);
        EXPECT_TRUE (sent.empty());
        EXPECT_EQ (old.writesReceived(), 0);
        ASSERT_EQ (platform.alerts.notices.size(), 1u);
        EXPECT_EQ (platform.alerts.notices[0].title, "The firmware version is too old. Please upgrade to the latest firmware");
        old.unplug();
        poll();
    }
    SimulatedKeyboard newer (platform.midi, Model::orvex8, orvexOptions (0x2b67, "1.0.10.0"));
    auto& page = connect (newer);
    const auto sent = send (newer);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0], writeBlock (dumped));
    EXPECT_EQ (bytesOf (page.settingsRecord)[0], 12);
}

// Export then import gives the same 1080 bytes. With a read-only scene shown an export
// writes the user's first scene and leaves the page as it is; an import writes the backup
// too, so the scene the file names shows the file's values.
TEST_F (OrvexEditRoad, PresetsToAFileAndBack)
{
    SimulatedKeyboard keyboard (platform.midi, Model::orvex8, orvexOptions (0x2b67));
    auto& page = connect (keyboard);
    const auto record = bytesOf (page.settingsRecord);

    auto exportTo = [&] (const char* name)
    {
        mc->exportButton.triggerClick();
        pumpMessages (20);
        EXPECT_TRUE (choosers.answer ({ platform.temp.get().getChildFile (name) }));
        pumpMessages (30);
        return platform.temp.get().getChildFile (juce::String (name) + ".ORVEX");
    };
    auto importFrom = [&] (const juce::File& file)
    {
        mc->importButton.triggerClick();
        pumpMessages (20);
        EXPECT_TRUE (choosers.answer ({ file }));
        pumpMessages (200);
    };
    auto fileBytes = [] (const juce::File& file)
    {
        const auto read = Presets::readPresetFile (file, *Presets::formatOf ("Orvex"));
        EXPECT_TRUE (read.ok()) << read.error;
        return read.bytes;
    };

    const auto user = exportTo ("user");
    ASSERT_TRUE (user.existsAsFile());
    EXPECT_EQ (fileBytes (user), record);

    // Another record on the page, then the file: the same 1080 bytes.
    click (*page.knobPlusButtons[2]);
    click (*page.keyboardPlusButtons[0]);
    ASSERT_NE (bytesOf (page.settingsRecord), record);
    importFrom (user);
    EXPECT_EQ (bytesOf (page.settingsRecord), record);

    // "Ableton Live (Read only)" shown: the export holds the user's first scene.
    page.sceneSelector.setSelectedId (2, juce::sendNotificationSync);
    pumpMessages (100);
    const auto daw = bytesOf (page.settingsRecord);
    ASSERT_EQ (daw[68], 107);
    const auto whileDaw = exportTo ("daw");
    auto expected = record;
    expected[0] = 2;
    EXPECT_EQ (fileBytes (whileDaw), expected);
    EXPECT_EQ (bytesOf (page.settingsRecord), daw) << "the page keeps the DAW set";
    EXPECT_EQ (page.sceneSelector.getText(), "Ableton Live (Read only)");

    // An import while the DAW set is shown: the file's scene and values, knob 2 included.
    importFrom (user);
    EXPECT_EQ (page.sceneSelector.getText(), "Performance 2");
    EXPECT_EQ (bytesOf (page.settingsRecord), record);
}

// English, Chinese, English with the keyboard's settings shown: every text and picture
// comes back; screenshots of both languages at two window sizes.
TEST_F (OrvexEditRoad, LanguageThereAndBack)
{
    SimulatedKeyboard keyboard (platform.midi, Model::orvex8, orvexOptions (0x2b67));
    auto& page = connect (keyboard);
    // Words in the value labels: a split part, the standby time, the touch allocation.
    const auto english = textsAndPictures (page);
    const auto record = bytesOf (page.settingsRecord);

    auto switchTo = [&] (bool chinese)
    {
        if (chinese)
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
        else
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate_ES.tnms")));
        page.applyLanguage();
        pumpMessages (50);
    };
    // Shots of the window: the Orvex 8 drawn as itself, and the page's texts readable in the
    // page's language (the page alone is switched here).
    auto shoot = [&] (const char* language)
    {
        for (auto size : { juce::Point<int> (1050, 580), juce::Point<int> (1600, 884) })
        {
            mc->setSize (size.x, size.y);
            snapshot (*mc);
            waitForPicturesToSettle();   // pictures shown at a new size drawn anew
            const auto shot = snapshot (*mc);
            const auto what = juce::String ("Orvex 8 edited ") + language + " " + juce::String (size.x);
            expectDevicePicture (*mc, shot, PictureNames::orvex8Keyboard, what);
            expectTextsReadable (page, what, juce::String (language) == "zh");
            writePng (shot, juce::String ("orvex-edit-road-") + language + "-" + juce::String (size.x) + "x"
                                + juce::String (size.y) + ".png");
        }
        mc->setSize (1050, 580);
        pumpMessages (20);
    };

    shoot ("en");
    switchTo (true);
    const auto chinese = textsAndPictures (page);
    EXPECT_EQ (page.sectionTabLabels[0]->getText(), juce::translate ("TRANSPORT"));
    EXPECT_EQ (page.globalValueLabels[1]->getText(), juce::String::fromUTF8 ("30分钟"));
    EXPECT_EQ (page.splitControlAssignValueLabels[0]->getText(), juce::String::fromUTF8 ("左分区"));
    EXPECT_EQ (page.afterTouchTextLabels[0]->getText(), juce::String::fromUTF8 ("通道触后"));
    EXPECT_EQ (page.modulationValueLabels[1]->getText(), juce::String::fromUTF8 ("跟随全局"));
    EXPECT_EQ (page.pedalsTextLabels[4]->getText(), juce::String::fromUTF8 ("音色"));
    int changedCount = 0;
    for (size_t i = 0; i < english.size() && i < chinese.size(); ++i)
        changedCount += english[i] != chinese[i] ? 1 : 0;
    EXPECT_GT (changedCount, 60) << "texts and pictures in Chinese";
    shoot ("zh");

    switchTo (false);
    const auto back = textsAndPictures (page);
    ASSERT_EQ (back.size(), english.size());
    for (size_t i = 0; i < english.size(); ++i)
        EXPECT_EQ (back[i], english[i]);
    EXPECT_EQ (bytesOf (page.settingsRecord), record) << "a language switch writes no setting";
}

// The steppers read the page's modes when they are clicked: the button row reaches 211
// only in sound mode, a pedal's number row 128 only in Program mode; the channel of the
// Global section stops at 1 although its slider holds 0; nothing wraps.
TEST_F (OrvexEditRoad, StepsFollowThePagesModesWhenClicked)
{
    mc->modelSelector.setSelectedId (10, juce::sendNotificationSync);
    pumpMessages (20);
    auto& page = *mc->orvxPage;
    page.sceneSelector.setSelectedId (13, juce::sendNotificationSync);
    pumpMessages (50);

    auto stepFrom = [&] (juce::Slider& slider, double value, juce::Button& step)
    {
        slider.setValue (value, juce::sendNotificationSync);
        click (step);
        return slider.getValue();
    };

    EXPECT_EQ (stepFrom (*page.buttonSliders[2], 127, *page.buttonPlusButtons[2]), 127) << "controller mode";
    click (page.buttonModeOnButton);
    ASSERT_TRUE (page.buttonModeOnButton.getToggleState());
    EXPECT_EQ (stepFrom (*page.buttonSliders[2], 127, *page.buttonPlusButtons[2]), 128) << "sound mode";
    EXPECT_EQ (stepFrom (*page.buttonSliders[2], 211, *page.buttonPlusButtons[2]), 211);
    EXPECT_EQ (stepFrom (*page.buttonSliders[2], 0, *page.buttonMinusButtons[2]), 0);

    ASSERT_TRUE (page.pedals[1].modeSwitch.getToggleState());
    EXPECT_EQ (stepFrom (*page.pedalsSliders[2], 127, *page.pedalsPlusButtons[2]), 127) << "CC mode";
    click (page.pedals[1].modeSwitch);
    EXPECT_EQ (stepFrom (*page.pedalsSliders[2], 127, *page.pedalsPlusButtons[2]), 128) << "Program mode";
    EXPECT_EQ (stepFrom (*page.pedalsSliders[4], 127, *page.pedalsPlusButtons[4]), 127) << "pedal 3 still in CC mode";

    EXPECT_EQ (stepFrom (*page.globalSliders[0], 1, *page.globalMinusButtons[0]), 1);
    EXPECT_EQ (stepFrom (*page.knobSliders[2], 127, *page.knobPlusButtons[2]), 127);
    EXPECT_EQ (stepFrom (*page.knobSliders[2], 0, *page.knobMinusButtons[2]), 0);
    EXPECT_EQ (stepFrom (*page.transportSliders[0], 6, *page.transportPlusButtons[0]), 6);

    // A drag through the window that moves outside the gate (x = 0 or x = W / 20 of the
    // label) changes nothing; inside it steps once.
    auto& label = *page.knobValueLabels[2];
    mc->modelSelector.setSelectedId (10, juce::sendNotificationSync); // the page in the window
    pumpMessages (50);
    ASSERT_EQ (page.sceneSelector.getSelectedId(), 13);
    page.knobSliders[2]->setValue (64, juce::sendNotificationSync);
    const float gate = (float) (page.getWidth() / 20);
    Pointer pointer (*mc);
    const auto onLabel = pointer.at (label, juce::Point<int> (5, label.getHeight() / 2));
    auto dragTo = [&] (float x)
    {
        const auto to = pointer.of (label, { x, (float) label.getHeight() / 2 + 40.0f });
        pointer.press (onLabel);
        pointer.dragTo (to);
        pointer.release (to);
        pumpMessages (30);
    };
    for (float x : { 0.0f, gate })
    {
        dragTo (x);
        EXPECT_EQ (page.knobSliders[2]->getValue(), 64) << x;
    }
    dragTo (gate - 1);
    EXPECT_EQ (page.knobSliders[2]->getValue(), 63);
}

// Unplugging during the road: no crash; the page and its record stay as they were.
TEST_F (OrvexEditRoad, UnplugDuringTheRoadKeepsPageAndRecord)
{
    SimulatedKeyboard keyboard (platform.midi, Model::orvex8, orvexOptions (0x2b67));
    auto& page = connect (keyboard);
    auto expected = bytesOf (page.settingsRecord);

    // A step whose change is still posted when the keyboard goes away.
    page.modulationPlusButtons[0]->triggerClick();
    keyboard.unplug();
    pumpMessages (100);
    expected[11] = (uint8_t) (expected[11] + 1);
    EXPECT_EQ (bytesOf (page.settingsRecord), expected);

    mc->sendButton.triggerClick();
    pumpMessages (200);
    EXPECT_EQ (bytesOf (page.settingsRecord), expected);
    EXPECT_FALSE (noticeShown (sentSuccessfully));

    // Another step pending while the next poll notices the unplug.
    page.arpeggiatorPlusButtons[6]->triggerClick();
    poll();
    pumpMessages (100);
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
    expected[19] = (uint8_t) (expected[19] + 1);
    EXPECT_EQ (bytesOf (page.settingsRecord), expected);
}
