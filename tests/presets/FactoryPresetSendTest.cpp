// Every factory preset of every model, as a user meets it: the keyboard is plugged in (the
// handshake chooses its model), a row of the preset list is clicked through the window, and
// SEND is pressed through the window. A preset just chosen and left as it is counts as
// unchanged: SEND asks nothing and writes what the page shows, also where the page has
// limited a value of the preset that its control cannot hold.
#include "support/MainWindowRoad.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;
using Bytes = std::vector<uint8_t>;

namespace
{
// A byte of the settings write, its place in the message counted from F0 (the write's
// header, then the data bytes of the keyboard's byte map).
struct WireByte
{
    size_t position;
    uint8_t value;
};

// The SEND the user sees: the window's, or on the Lumo Series the page's own in its place.
juce::Button& windowSend (MainComponent& mc) { return mc.sendButton; }
juce::Button& lumoSend (MainComponent& mc) { return mc.lumoSeriesPage->pageSendButton; }

struct Row
{
    const char* name;
    Model model;
    int modelId;                  // the model list's item id the handshake selects
    const char* modelText;
    int presets;                  // the factory rows of the preset list
    int writes;                   // messages one SEND puts on the wire
    const char* firmware;
    juce::Button& (*send) (MainComponent&);
    // One setting as the page's record holds it (its byte) and as the write carries it
    // (its place in the message): the same value in both.
    size_t recordIndex;
    size_t wirePosition;
    // Bytes of the write that every factory preset of the model sends as the page limited
    // them, written from the byte map: the presets hold other values there.
    std::vector<WireByte> limited;
};

const Row rows[] = {
    { "Plexa49", Model::plexa49, 1, "Plexa 49", 3, 1, "1.0.2.0", windowSend, 46, 12 + 33, {} },
    // The presets hold keyboard channel 0; the page shows channel 1, which data byte 26
    // of the main block carries.
    { "Plexa25", Model::plexa25, 2, "Plexa 25", 2, 2, "1.0.2.0", windowSend, 1, 12 + 26, { { 12 + 26, 0x01 } } },
    { "KS4", Model::ks4, 3, "KS4", 3, 1, "1.0.2.0", windowSend, 32, 12 + 86, {} },
    { "KS6", Model::ks6, 4, "KS6", 3, 1, "1.0.2.0", windowSend, 32, 12 + 86, {} },
    { "KS8", Model::ks8, 5, "KS8", 3, 1, "1.0.2.0", windowSend, 32, 12 + 86, {} },
    { "KS8H", Model::ks8h, 6, "KS8H", 3, 1, "1.0.2.0", windowSend, 32, 12 + 86, {} },
    { "Lumo", Model::lumo, 7, "Lumo Series", 3, 1, "1.0.2.0", lumoSend, 44, 8 + 44, {} },
    { "MOTE", Model::mote, 8, "MOTE", 1, 1, "1.0.2.0", windowSend, 0, 8 + 0, {} },
    { "MOTEPlus", Model::moteTwo, 9, "MOTE+", 2, 1, "1.0.2.0", windowSend, 0, 8 + 0, {} },
    // The preset holds pedal type 127 for the three pedals; the page's type switches show
    // it off (0), which data bytes 25, 31 and 37 carry. Its firmware is the first that
    // takes the write.
    { "Orvex", Model::orvex6, 10, "Orvex", 1, 1, "1.0.4.0", windowSend, 6, 8 + 6, { { 8 + 25, 0x00 }, { 8 + 31, 0x00 }, { 8 + 37, 0x00 } } },
    { "Haldor", Model::haldor6, 11, "Haldor", 2, 2, "1.0.2.0", windowSend, 111, 8 + 111, {} },
};

void PrintTo (const Row& row, std::ostream* out) { *out << row.name; }

juce::String hex (const Bytes& b) { return juce::String::toHexString (b.data(), (int) b.size()); }

using FactoryPresetSend = MainWindowRoad<::testing::TestWithParam<Row>>;
} // namespace

TEST_P (FactoryPresetSend, AChosenFactoryPresetIsUnchangedAndSendsWhatThePageShows)
{
    const auto& row = GetParam();

    // Plug in: the handshake selects the model, the automatic read fills the page.
    SimulatedKeyboard::Options options;
    options.firmwareVersion = row.firmware;
    SimulatedKeyboard keyboard (platform.midi, row.model, options);
    keyboard.plug();
    poll();
    ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getSelectedId() == row.modelId; }, 3000))
        << mc->modelSelector.getText();
    ASSERT_EQ (mc->modelSelector.getText(), row.modelText);
    ASSERT_TRUE (pumpUntil ([&] { return keyboard.readsReceived() > 0; }, 3000));
    pumpMessages (300);
    showWindow();
    ASSERT_EQ (mc->getNumRows(), row.presets);

    for (int preset = 0; preset < row.presets; ++preset)
    {
        SCOPED_TRACE ("factory row " + std::to_string (preset));
        clickPresetRow (preset);
        pumpPostedMessages();   // what the page posted while it refreshed
        pumpMessages (100);
        ASSERT_EQ (mc->sourceListBox.getSelectedRow(), preset);
        EXPECT_FALSE (mc->isPresetModified());
        const auto shown = pageRecord();

        // SEND asks nothing; the write goes out and the keyboard confirms it.
        keyboard.flush();
        keyboard.clearReceived();
        platform.alerts.notices.clear();
        clickInWindow (row.send (*mc));
        ASSERT_TRUE (platform.alerts.questions.empty()) << platform.alerts.questions[0].title;
        ASSERT_TRUE (pumpUntil ([&] {
            keyboard.flush();
            return noticeShown ("Data has been sent to device successfully");
        }, 3000));
        const auto sent = keyboard.receivedSysEx();
        ASSERT_EQ ((int) sent.size(), row.writes);
        const auto& write = sent[0];
        ASSERT_GT (write.size(), row.wirePosition) << hex (write);
        EXPECT_EQ (write[row.wirePosition], shown[row.recordIndex]) << hex (write);
        for (auto& b : row.limited)
        {
            ASSERT_GT (write.size(), b.position) << hex (write);
            EXPECT_EQ (write[b.position], b.value) << "at " << b.position << ": " << hex (write);
        }
    }
    keyboard.unplug();
    poll();
}

INSTANTIATE_TEST_SUITE_P (EveryModel, FactoryPresetSend, ::testing::ValuesIn (rows),
                          [] (const ::testing::TestParamInfo<Row>& p) { return std::string (p.param.name); });
