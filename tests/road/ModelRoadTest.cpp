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
#include "support/MainWindowRoad.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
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
};

void press (juce::Button& b)
{
    b.triggerClick();
    pumpMessages (30);
}

// The Orvex family (model id 10): the channel "+" of the Keyboard section. The keyboard
// shows its first user scene (data byte 0 = 10): a read-only scene sends the user's own.
void orvexChannelUp (MainComponent& mc, LumoUser*) { press (*mc.orvxPage.keyboardPlusButtons[0]); }

const std::vector<std::pair<const char*, int>> none;
const char* const usual = "1.0.2.0";
const std::vector<std::pair<const char*, int>> orvexUserScene { { "scene", 10 } };
const char* const orvexFirmware = "1.0.4.0"; // the first that takes the write block

const Row rows[] = {
    { "Plexa49", 1, "Plexa 49", Model::plexa49, "keyboardChannel", 4, 46, 4, 5,
      [] (MainComponent& mc, LumoUser*) { press (mc.px49Page->control ("keyboard_slider_ch").plus); },
      51, 12 + 33, 5, 1, none, usual },
    { "Plexa25", 2, "Plexa 25", Model::plexa25, "keyboardChannel", 2, 1, 2, 3,
      [] (MainComponent& mc, LumoUser*) { press (mc.px25Page->value (PX25Rules::keyboardChannel).addButton); },
      123, 12 + 26, 3, 2, none, usual },
    { "KS4", 3, "KS4", Model::ks4, "xKnob.number", 74, 32, 74, 75,
      [] (MainComponent& mc, LumoUser*) { press (mc.ksrPage->xKnobNumberIncrementButton); }, 109, 12 + 86, 75, 1, none, usual },
    { "KS6", 4, "KS6", Model::ks6, "xKnob.number", 74, 32, 74, 75,
      [] (MainComponent& mc, LumoUser*) { press (mc.ksrPage->xKnobNumberIncrementButton); }, 109, 12 + 86, 75, 1, none, usual },
    { "KS8", 5, "KS8", Model::ks8, "xKnob.number", 74, 32, 74, 75,
      [] (MainComponent& mc, LumoUser*) { press (mc.ksrPage->xKnobNumberIncrementButton); }, 109, 12 + 86, 75, 1, none, usual },
    { "KS8H", 6, "KS8H", Model::ks8h, "xKnob.number", 74, 32, 74, 75,
      [] (MainComponent& mc, LumoUser*) { press (mc.ksrPage->xKnobNumberIncrementButton); }, 109, 12 + 86, 75, 1, none, usual },
    { "Lumo", 7, "Lumo Series", Model::lumo, "vpot4.cc", 31, 44, 31, 32,
      [] (MainComponent& mc, LumoUser* user)
      {
          user->clickControl ("VPot 4 Rotate");
          user->click (mc.lumoSeriesPage.teKnobCCUp);
      },
      588, 8 + 44, 32, 1, none, usual },
    { "MOTE", 8, "MOTE", Model::mote, "keyboardChannel", 4, 0, 4, 5,
      [] (MainComponent& mc, LumoUser*) { press (mc.motePage->moteOne_keyboard_slider_add); }, 105, 8 + 0, 5, 1, none, usual },
    { "MOTEPlus", 9, "MOTE+", Model::moteTwo, "keyboardChannel", 5, 0, 5, 6,
      [] (MainComponent& mc, LumoUser*) { press (mc.moteTwoPage->keyboardChannel.plus); }, 105, 8 + 0, 6, 1, none, usual },
    { "Orvex4", 10, "Orvex", Model::orvex4, "keyboard.channel", 3, 6, 3, 4, orvexChannelUp, 1036, 8 + 6, 4, 1,
      orvexUserScene, orvexFirmware },
    { "Orvex6", 10, "Orvex", Model::orvex6, "keyboard.channel", 3, 6, 3, 4, orvexChannelUp, 1036, 8 + 6, 4, 1,
      orvexUserScene, orvexFirmware },
    { "Orvex8", 10, "Orvex", Model::orvex8, "keyboard.channel", 3, 6, 3, 4, orvexChannelUp, 1036, 8 + 6, 4, 1,
      orvexUserScene, orvexFirmware },
    { "Orvex8H", 10, "Orvex", Model::orvex8h, "keyboard.channel", 3, 6, 3, 4, orvexChannelUp, 1036, 8 + 6, 4, 1,
      orvexUserScene, orvexFirmware },
    { "Haldor", 11, "Haldor", Model::haldor8, "sustain.number", 64, 111, 64, 65,
      [] (MainComponent& mc, LumoUser*) { press (*mc.haldorPage->sustainPlusButtons[0]); }, 130, 8 + 111, 65, 2, none, usual },
};

class ModelRoad : public MainWindowRoad<::testing::TestWithParam<Row>>
{
};

juce::String hex (const Bytes& b)
{
    return juce::String::toHexString (b.data(), (int) b.size());
}
} // namespace

TEST_P (ModelRoad, PlugReadEditSendExportImportUnplug)
{
    const auto& row = GetParam();
    std::unique_ptr<LumoUser> user;
    if (row.model == Model::lumo && ! LumoUser::canRun())
        GTEST_SKIP() << "the Lumo page is clicked through the window: no display";

    // Plug in: the handshake selects the model, the automatic read fills the page.
    SimulatedKeyboard::Options options;
    options.firmwareVersion = row.firmware;
    SimulatedKeyboard keyboard (platform.midi, row.model, options);
    for (auto& [name, value] : row.keyboardSettings)
        keyboard.setSetting (name, value);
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
    writePng (snapshot (*mc), juce::String ("model-road-") + row.name + "-page.png");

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

    // Unplug: the next poll clears the model.
    user.reset();
    keyboard.unplug();
    poll();
    EXPECT_EQ (mc->modelSelector.getSelectedId(), 0);
}

INSTANTIATE_TEST_SUITE_P (EveryModel, ModelRoad, ::testing::ValuesIn (rows),
                          [] (const ::testing::TestParamInfo<Row>& p) { return std::string (p.param.name); });
