// Every model, one road: for each model id a simulated keyboard is plugged in, the
// handshake selects the model, the automatic read fills its page, one control of the
// page is clicked, SEND puts the write on the wire (its length and the changed byte
// written here from the keyboard's byte map), the acknowledgement's notice shows, the
// record goes out to a file and comes back from it; the page's curve button opens the
// velocity-curve dialog (every model but the Lumo Series has one), a click chooses a curve
// and "Apply" puts the family's curve write on the wire (written here from the keyboard's
// protocol) and brings the notice; the side panel's language buttons switch the window to
// Chinese and back; and the keyboard is unplugged. Each row leaves screenshots of its page,
// its dialog and its page in Chinese.
#include "pages/lumo/LumoUser.h"
#include "pages/orvex/ORVX_MainControl.h"
#include "presets/PresetFormat.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// The velocity-curve step: a click on the page's curve button opens the dialog, a click
// chooses a curve, "Apply" puts its write on the wire. The write as the keyboard's protocol
// lays it out: its first bytes, its length, the curve's byte, and the bytes from zerosFrom
// up to the closing F7 carry 00 (a curve without points and table); the keyboard keeps the
// curve by its own byte map's name.
struct CurveStep
{
    juce::Button& (*pageButton) (MainComponent&);
    int curve;                    // the dialog's curve button clicked, 1 .. 5
    Bytes head;
    size_t length;
    size_t curvePosition;
    uint8_t curveByte;
    size_t zerosFrom;             // length - 1: no zeros to check (a settings write)
    const char* setting;
    int value;
};

struct Row
{
    const char* name;             // the row's name and its screenshots'
    int modelId;                  // the model list's item id the handshake selects
    const char* modelText;
    Model model;
    // One setting of the keyboard followed along the road: its value in the keyboard
    // before plug-in, where the read puts it in the page's record, and its value in the
    // keyboard after the clicked edit has been sent.
    const char* setting;
    int keyboardValue;
    size_t recordIndex;
    uint8_t recordValue;
    int sentValue;
    void (*edit) (MainComponent&, LumoUser*);
    // The write as it travels: the frame's length and the edited byte's position.
    size_t frameLength;
    size_t framePosition;
    uint8_t frameByte;
    int writes;                   // messages one SEND puts on the wire
    // Further settings of the keyboard before plug-in, and its firmware version.
    std::vector<std::pair<const char*, int>> keyboardSettings;
    const char* firmware;
    // The velocity-curve dialog: one step, or none where the model has no dialog.
    std::vector<CurveStep> curveSteps;
    int chineseTexts;             // texts and pictures of the window that change in Chinese, at least
};

const char* const usual = "1.0.2.0";

class ModelRoad : public MainWindowRoad<::testing::TestWithParam<Row>>
{
public:
    // The rows' edits: one click on a page control, as the fixture clicks.
    static void plexa49ChannelUp (MainComponent& mc, LumoUser*) { click (mc.px49Page->control ("keyboard_slider_ch").plus); }
    static void plexa25ChannelUp (MainComponent& mc, LumoUser*) { click (mc.px25Page->value (PX25Rules::keyboardChannel).addButton); }
    static void ksrKnobUp (MainComponent& mc, LumoUser*) { click (mc.ksrPage->xKnobNumberIncrementButton); }
    static void moteChannelUp (MainComponent& mc, LumoUser*) { click (mc.motePage->moteOne_keyboard_slider_add); }
    static void moteTwoChannelUp (MainComponent& mc, LumoUser*) { click (mc.moteTwoPage->keyboardChannel.plus); }
    static void orvexChannelUp (MainComponent& mc, LumoUser*) { click (*mc.orvxPage->keyboardPlusButtons[0]); }
    static void haldorSustainUp (MainComponent& mc, LumoUser*) { click (*mc.haldorPage->sustainPlusButtons[0]); }
};

// The KSR family (KS4, KS6, KS8, KS8H): the X knob's number "+". The dialog's second curve
// is Soft (the keyboard's code 2), on the KS8H its own second curve (code 1).
juce::Button& ksrCurveButton (MainComponent& mc) { return mc.ksrPage->curveNameButton; }

Row ksrRow (const char* name, int modelId, Model model, uint8_t secondCurveCode)
{
    return { name, modelId, name, model, "xKnob.number", 74, 32, 74, 75, ModelRoad::ksrKnobUp, 109, 12 + 86, 75, 1, {}, usual,
             { { ksrCurveButton, 2, { 0xF0, 0x00, 0x00, 0x5B, 0x01, 0x06, 0x32 }, 161, 7, secondCurveCode, 8, "velocityCurve",
                 secondCurveCode } },
             30 };
}

// The Orvex family (model id 10): the channel "+" of the Keyboard section. The keyboard
// shows its first user scene (data byte 0 = 10): a read-only scene sends the user's own.
// Its firmware is the first that takes the write block. The dialog's Soft is code 2.
juce::Button& orvexCurveButton (MainComponent& mc) { return mc.orvxPage->curveButton; }

Row orvexRow (const char* name, Model model, uint8_t modelByte)
{
    return { name, 10, "Orvex", model, "keyboard.channel", 3, 6, 3, 4, ModelRoad::orvexChannelUp, 1036, 8 + 6, 4, 1,
             { { "scene", 10 } }, "1.0.4.0",
             { { orvexCurveButton, 2, { 0xF0, modelByte, 0x35, 0x00, 0x04, 0x00, 0x19, 0x01 }, 162, 8, 2, 9,
                 "keyboard.velocityCurve", 2 } },
             90 };
}

// The MOTE family offers Linear and Custom: the keyboard holds Custom, the dialog's Linear
// goes out in the settings write (data byte 1 = 00).
juce::Button& moteCurveButton (MainComponent& mc) { return mc.motePage->curveButton; }
juce::Button& moteTwoCurveButton (MainComponent& mc) { return mc.moteTwoPage->curveNameButton; }

// The Plexa family: Soft goes out in the settings write (code 1).
juce::Button& px49CurveButton (MainComponent& mc) { return mc.px49Page->curveNameButton; }
juce::Button& px25CurveButton (MainComponent& mc) { return mc.px25Page->curveNameButton; }

// The Haldor family (model id 11, the Haldor 6 and 8): the first sustain "+"; the settings
// go out with their commit. The keyboard holds Linear; Soft goes out in the curve's own
// message, with the model's byte.
juce::Button& haldorCurveButton (MainComponent& mc) { return mc.haldorPage->curvePictureButton; }

Row haldorRow (const char* name, Model model, uint8_t modelByte)
{
    return { name, 11, "Haldor", model, "sustain.number", 64, 111, 64, 65, ModelRoad::haldorSustainUp, 130, 8 + 111, 65, 2,
             { { "keyboard.velocityCurve", 1 } }, usual,
             { { haldorCurveButton, 2, { 0xF0, 0x01, 0x00, modelByte, 0x00, 0x05, 0x01, 0x25 }, 162, 8, 2, 9,
                 "keyboard.velocityCurve", 2 } },
             50 };
}

const Row rows[] = {
    { "Plexa49", 1, "Plexa 49", Model::plexa49, "keyboardChannel", 4, 46, 4, 5,
      ModelRoad::plexa49ChannelUp, 51, 12 + 33, 5, 1, {}, usual,
      { { px49CurveButton, 2, { 0xF0, 0x00, 0x00, 0x5B, 0x03, 0x51, 0x58, 0x01, 0x00, 0x01, 0x2C, 0x00 }, 51, 12 + 32, 1, 50,
          "velocity", 1 } },
      40 },
    { "Plexa25", 2, "Plexa 25", Model::plexa25, "keyboardChannel", 2, 1, 2, 3,
      ModelRoad::plexa25ChannelUp, 123, 12 + 26, 3, 2, {}, usual,
      { { px25CurveButton, 2, { 0xF0, 0x00, 0x00, 0x5B, 0x04, 0x51, 0x58, 0x01, 0x00, 0x01, 0x6E, 0x00 }, 123, 12 + 25, 1, 122,
          "velocityCurve", 1 } },
      80 },
    ksrRow ("KS4", 3, Model::ks4, 2),
    ksrRow ("KS6", 4, Model::ks6, 2),
    ksrRow ("KS8", 5, Model::ks8, 2),
    ksrRow ("KS8H", 6, Model::ks8h, 1),
    { "Lumo", 7, "Lumo Series", Model::lumo, "vpot4.cc", 31, 44, 31, 32,
      [] (MainComponent& mc, LumoUser* user)
      {
          user->clickControl ("VPot 4 Rotate");
          user->click (mc.lumoSeriesPage->teKnobCCUp());
      },
      588, 8 + 44, 32, 1, {}, usual,
      {}, // the Lumo Series has no velocity-curve dialog
      10 },
    { "MOTE", 8, "MOTE", Model::mote, "keyboardChannel", 4, 0, 4, 5,
      ModelRoad::moteChannelUp, 105, 8 + 0, 5, 1,
      { { "velocityCurve", 1 } }, usual,
      { { moteCurveButton, 1, { 0xF0, 0x21, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 }, 105, 8 + 1, 0, 104, "velocityCurve", 0 } },
      30 },
    { "MOTEPlus", 9, "MOTE+", Model::moteTwo, "keyboardChannel", 5, 0, 5, 6,
      ModelRoad::moteTwoChannelUp, 105, 8 + 0, 6, 1,
      { { "velocityCurve", 1 } }, usual,
      { { moteTwoCurveButton, 1, { 0xF0, 0x23, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00 }, 105, 8 + 1, 0, 104, "velocityCurve", 0 } },
      50 },
    orvexRow ("Orvex4", Model::orvex4, 0x65),
    orvexRow ("Orvex6", Model::orvex6, 0x66),
    orvexRow ("Orvex8", Model::orvex8, 0x67),
    orvexRow ("Orvex8H", Model::orvex8h, 0x68),
    haldorRow ("Haldor6", Model::haldor6, 0x01),
    haldorRow ("Haldor8", Model::haldor8, 0x02),
};

// A failing row names itself.
void PrintTo (const Row& row, std::ostream* out) { *out << row.name; }

// Each row's keyboard as the window draws it: its own picture (the simulated Lumo asks for
// the channel strips).
using namespace PictureNames;
const std::map<std::string, const char*> devicePictures {
    { "Plexa49", px49Keyboard },   { "Plexa25", px25Keyboard },   { "KS4", ks4Keyboard },
    { "KS6", ks6Keyboard },        { "KS8", ks8Keyboard },        { "KS8H", ks8hKeyboard },
    { "Lumo", "lumo_channel_strip" }, { "MOTE", moteKeyboard },   { "MOTEPlus", motePlusKeyboard },
    { "Orvex4", orvex4Keyboard },  { "Orvex6", orvex6Keyboard },  { "Orvex8", orvex8Keyboard },
    { "Orvex8H", orvex8hKeyboard }, { "Haldor6", haldor6Keyboard }, { "Haldor8", haldor8Keyboard },
};

// What a shot of the window shows of the row's keyboard, and every text readable.
void expectRowShot (MainComponent& mc, const juce::Image& shot, const Row& row, bool chinese)
{
    const auto& device = row.model == Model::lumo ? mc.lumoSeriesPage->channelStripPicture : mc.px49BackgroundImage;
    expectWindowShot (mc, shot, device, devicePictures.at (row.name), chinese,
                      juce::String (row.name) + (chinese ? " zh" : " en"));
}

PictureButton& curveButtonOf (Window3Component& dialog, int curve)
{
    PictureButton* buttons[] = { &dialog.curveButton1, &dialog.curveButton2, &dialog.curveButton3, &dialog.curveButton4,
                                 &dialog.curveButton5 };
    return *buttons[curve - 1];
}

juce::String hex (const Bytes& b)
{
    return juce::String::toHexString (b.data(), (int) b.size());
}
} // namespace

TEST_P (ModelRoad, PlugReadEditSendExportImportCurveLanguageUnplug)
{
    const auto& row = GetParam();
    std::unique_ptr<LumoUser> user;

    // Plug in: the handshake selects the model, the automatic read fills the page.
    SimulatedKeyboard::Options options;
    options.firmwareVersion = row.firmware;
    SimulatedKeyboard keyboard (platform.midi, row.model, options);
    giveSettings (keyboard, row.keyboardSettings);
    keyboard.setSetting (row.setting, row.keyboardValue);
    keyboard.plug();
    poll();
    ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getSelectedId() == row.modelId; }, 3000))
        << mc->modelSelector.getText();
    EXPECT_EQ (mc->modelSelector.getText(), row.modelText);
    ASSERT_TRUE (pumpUntil ([&] {
        const auto r = pageRecord();
        return r.size() > row.recordIndex && r[row.recordIndex] == row.recordValue;
    }, 5000)) << "reads " << keyboard.readsReceived() << "\n" << mc->midiMonitorLog.getText();
    pumpMessages (150);
    const auto afterRead = pageRecord();
    const auto pageShot = snapshot (*mc);
    expectRowShot (*mc, pageShot, row, false);
    writePng (pageShot, juce::String ("model-road-") + row.name + "-page.png");

    // One edit by a click on the page.
    if (row.model == Model::lumo)
        user = std::make_unique<LumoUser> (*mc);
    row.edit (*mc, user.get());
    auto edited = afterRead;
    edited[row.recordIndex] = (uint8_t) (row.recordValue + 1);
    ASSERT_EQ (pageRecord(), edited);

    // SEND: the write on the wire, the keyboard takes it, the acknowledgement's notice.
    keyboard.flush();
    keyboard.clearReceived();
    platform.alerts.notices.clear();
    click (mc->sendButton);
    ASSERT_TRUE (pumpUntil ([&] {
        keyboard.flush();
        return noticeShown ("Data has been sent to device successfully");
    }, 3000));
    const auto sent = keyboard.receivedSysEx();
    ASSERT_EQ ((int) sent.size(), row.writes) << hex (sent.empty() ? Bytes() : sent[0]);
    ASSERT_EQ (sent[0].size(), row.frameLength) << hex (sent[0]);
    EXPECT_EQ (sent[0][row.framePosition], row.frameByte) << hex (sent[0]);
    EXPECT_EQ (keyboard.setting (row.setting), row.sentValue);
    EXPECT_EQ (pageRecord(), edited) << "sending changed nothing on the page";

    // Export the record to a file, change the page, import the file: the record is back.
    const auto* format = Presets::formatOf (row.modelText);
    ASSERT_NE (format, nullptr);
    click (mc->exportButton);
    ASSERT_TRUE (choosers.answer ({ platform.temp.get().getChildFile ("road.txt") }));
    pumpMessages (30);
    const auto written = platform.temp.get().getChildFile (juce::String ("road") + format->extension);
    ASSERT_TRUE (written.existsAsFile());
    row.edit (*mc, user.get());
    ASSERT_NE (pageRecord(), edited);
    click (mc->importButton);
    ASSERT_TRUE (choosers.answer ({ written }));
    pumpMessages (50);
    EXPECT_EQ (pageRecord(), edited);

    // The velocity-curve dialog, where the model has one: the page's curve button opens it
    // (the window's own curve button shows for exactly those models), its request is
    // answered, a click chooses the row's curve, "Apply" writes it.
    EXPECT_EQ (mc->velocityCurveButton.isVisible(), ! row.curveSteps.empty());
    for (const auto& step : row.curveSteps)
    {
        keyboard.flush();
        keyboard.clearReceived();
        click (step.pageButton (*mc));
        ASSERT_TRUE (pumpUntil ([] { return window_road::curveDialog() != nullptr; }, 3000));
        auto& dialog = *window_road::curveDialog();
        ASSERT_TRUE (pumpUntil ([&] { keyboard.flush(); return keyboard.receivedSysEx().size() == 1; }, 3000))
            << "the dialog asks the keyboard for its curve";
        pumpMessages (100);
        keyboard.clearReceived();
        platform.alerts.notices.clear();
        click (curveButtonOf (dialog, step.curve));
        EXPECT_EQ (dialog.selectedCurve, step.curve);
        click (dialog.applyButton);
        ASSERT_TRUE (pumpUntil ([&] {
            keyboard.flush();
            return noticeShown ("Data has been sent to device successfully");
        }, 3000));
        const auto curveSent = keyboard.receivedSysEx();
        ASSERT_GE (curveSent.size(), 1u);
        const auto& write = curveSent[0];
        ASSERT_EQ (write.size(), step.length) << hex (write);
        EXPECT_EQ (Bytes (write.begin(), write.begin() + (long) step.head.size()), step.head) << hex (write);
        EXPECT_EQ (write[step.curvePosition], step.curveByte) << hex (write);
        EXPECT_EQ (Bytes (write.begin() + (long) step.zerosFrom, write.end() - 1), Bytes (step.length - 1 - step.zerosFrom, 0))
            << hex (write);
        EXPECT_EQ (write.back(), 0xF7);
        EXPECT_EQ (keyboard.setting (step.setting), step.value);
        pumpMessages (100);
        expectTextsReadable (dialog, juce::String (row.name) + " curve dialog", false);
        writePng (snapshot (dialog), juce::String ("model-road-") + row.name + "-dialog.png");
        window_road::closeDialogWindows();
        EXPECT_EQ (window_road::curveDialog(), nullptr);
    }

    // The side panel's language buttons: Chinese, then English again. The window's texts
    // and pictures change, the page in Chinese is shot, and everything comes back.
    window_road::installTranslationTables (platform);
    const auto record = pageRecord();
    snapshot (*mc);
    const auto english = window_road::shownTexts (*mc);
    auto* panel = window_road::openSidePanel (*mc);
    ASSERT_NE (panel, nullptr);
    click (panel->chineseButton);
    window_road::closeSidePanel (*mc);
    EXPECT_TRUE (Language::isChinese());
    snapshot (*mc);
    pumpMessages (100); // pictures are drawn when first shown
    const auto chinese = window_road::shownTexts (*mc);
    EXPECT_GE (window_road::changedTexts (english, chinese), row.chineseTexts);
    EXPECT_EQ (mc->sendButton.getPicture(), PictureNames::sendButtonChinese);
    const auto chineseShot = snapshot (*mc);
    expectRowShot (*mc, chineseShot, row, true);
    writePng (chineseShot, juce::String ("model-road-") + row.name + "-page-zh.png");

    panel = window_road::openSidePanel (*mc);
    ASSERT_NE (panel, nullptr);
    click (panel->englishButton);
    window_road::closeSidePanel (*mc);
    EXPECT_FALSE (Language::isChinese());
    EXPECT_EQ (mc->sendButton.getPicture(), PictureNames::sendButtonEnglish);
    EXPECT_EQ (window_road::shownTexts (*mc), english);
    EXPECT_EQ (pageRecord(), record) << "a language switch writes no setting";

    // Unplug: the next poll clears the model.
    user.reset();
    keyboard.unplug();
    poll();
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
}

INSTANTIATE_TEST_SUITE_P (EveryModel, ModelRoad, ::testing::ValuesIn (rows),
                          [] (const ::testing::TestParamInfo<Row>& p) { return std::string (p.param.name); });
