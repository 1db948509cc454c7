// What the user sees of a write, clicked through the windows as a user clicks: one notice
// when the keyboard confirms it, none for an answer nobody waits for, a time-out notice
// when it never comes (the program's clock is the test's), and nothing at all sent to a
// keyboard whose model cannot be told. And a Haldor 8 looks like a Haldor 8.
#include "app/Layout.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Model = SimulatedKeyboard::Model;

namespace
{
const char* const sentText = "Data has been sent to device successfully";
const char* const notConfirmedText = "The keyboard did not confirm the settings; please check the connection and send again";
const char* const unknownModelText = "The model of this keyboard could not be recognised; nothing was sent";

juce::String hex (const std::vector<uint8_t>& bytes)
{
    juce::StringArray parts;
    for (auto b : bytes)
        parts.add (juce::String::toHexString ((int) b).toUpperCase().paddedLeft ('0', 2));
    return parts.joinIntoString (" ");
}

std::vector<juce::String> hexAll (const std::vector<std::vector<uint8_t>>& messages)
{
    std::vector<juce::String> out;
    for (auto& m : messages)
        out.push_back (hex (m));
    return out;
}

class WriteConversation : public MainWindowRoad<>
{
protected:
    void TearDown() override
    {
        window_road::closeDialogWindows();
        pumpMessages (10);
        MainWindowRoad::TearDown();
    }

    // A user's click: the mouse comes over the component in its window, presses and lets
    // go, and the window system's road finds the component under it.
    void clickOnScreen (juce::Component& target)
    {
        auto& window = *target.getTopLevelComponent();
        Pointer::showOnScreen (window); // and there it stays
        ASSERT_TRUE (target.isShowing()) << target.getName();
        Pointer pointer (window);
        pointer.click (target);
        pumpMessages (40);
    }

    // Plugs the keyboard in and waits until the handshake's automatic read is over.
    void plugIn (SimulatedKeyboard& keyboard, const juce::String& modelText)
    {
        keyboard.plug();
        poll();
        ASSERT_TRUE (pumpUntil ([&] { return mc->modelSelector.getText() == modelText && keyboard.readsReceived() > 0
                                             && mc->readNotifyState == 2; }, 15000))
            << mc->modelSelector.getText() << "\n" << mc->midiMonitorLog.getText();
        keyboard.flush();
        pumpPostedMessages();
        platform.alerts.notices.clear();
    }

    // A keyboard busy a moment: it answers, in order, everything the program sent it while
    // it was paused, and is paused again; the program has not read the answers yet.
    static void answerHeldMessages (SimulatedKeyboard& keyboard)
    {
        keyboard.resume();
        keyboard.flush();
        keyboard.pause();
    }

    // What the notices shown said (title and message), oldest first.
    std::vector<juce::String> noticeTexts() const
    {
        std::vector<juce::String> out;
        for (auto& n : platform.alerts.notices)
            out.push_back ((n.title + " " + n.message).trim());
        return out;
    }

    // The program's clock goes past every write's deadline and the write watch looks.
    void pastTheDeadline()
    {
        platform.clock.advance (SysEx::WritesInFlight::timeoutMs);
        pumpMessages (300);
    }

    // The velocity-curve dialog, opened by the page's curve button.
    Window3Component& openCurveDialog (juce::Button& pageCurveButton)
    {
        clickOnScreen (pageCurveButton);
        EXPECT_TRUE (pumpUntil ([] { return window_road::curveDialog() != nullptr; }, 3000));
        auto* dialog = window_road::curveDialog();
        if (dialog == nullptr)
            throw std::runtime_error ("no dialog");
        pumpMessages (100);
        return *dialog;
    }
};
} // namespace

TEST_F (WriteConversation, AKeyboardOfUnknownModelIsSentNothing)
{
    // Reads: a Haldor port that names no model, without USB ids, and an Orvex whose USB
    // product id is none of the four Orvex models'.
    struct Case
    {
        const char* name;
        Model model;
        SimulatedKeyboard::Options options;
        std::vector<juce::String> sent;   // the handshake's messages, which carry no model byte
    };
    SimulatedKeyboard::Options haldorPort;
    haldorPort.inputName = haldorPort.outputName = "Haldor 8";
    SimulatedKeyboard::Options newOrvex;
    newOrvex.usbVendorId = 0x1c75;
    newOrvex.usbProductId = 0x2b70;
    const Case cases[] = {
        { "haldor", Model::haldor8, haldorPort, { "F0 7E 7F 06 01 F7", "F0 00 01 3C 7F F7" } },
        { "orvex", Model::orvex4, newOrvex, { "F0 7E 7F 06 01 F7" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedKeyboard keyboard (platform.midi, c.model, c.options);
        keyboard.plug();
        poll();
        ASSERT_TRUE (pumpUntil ([&] { return noticesShown (unknownModelText) == 1; }, 5000)) << mc->midiMonitorLog.getText();
        keyboard.flush();
        pumpMessages (100);
        EXPECT_EQ (hexAll (keyboard.receivedSysEx()), c.sent);
        EXPECT_EQ (keyboard.readsReceived(), 0);
        EXPECT_EQ (platform.alerts.notices.size(), 1u);
        EXPECT_EQ (platform.alerts.notices[0].button, "OK");
        keyboard.unplug();
        poll();
        platform.alerts.notices.clear();
    }

    // The Haldor again: its page shows, but Send and the curve dialog's Apply send nothing
    // and leave record and pictures as they are.
    SimulatedKeyboard haldor (platform.midi, Model::haldor8, haldorPort);
    haldor.plug();
    poll();
    ASSERT_TRUE (pumpUntil ([&] { return mc->haldorPage != nullptr && mc->haldorPage->isVisible()
                                         && noticesShown (unknownModelText) == 1; }, 5000));
    haldor.flush();
    haldor.clearReceived();
    const auto record = mc->haldorPage->settingsRecord.bytes;
    const auto devicePicture = mc->px49BackgroundImage.getPicture();
    const auto curvePicture = mc->haldorPage->curvePictureButton.getPicture();

    clickOnScreen (mc->sendButton);
    EXPECT_EQ (noticesShown (unknownModelText), 2);

    auto& dialog = openCurveDialog (mc->haldorPage->curvePictureButton);
    EXPECT_EQ (noticesShown (unknownModelText), 3) << "the dialog does not ask for the curve either";
    clickOnScreen (dialog.curveButton2);
    ASSERT_EQ (dialog.selectedCurve, 2);
    clickOnScreen (dialog.applyButton);
    EXPECT_EQ (noticesShown (unknownModelText), 4);

    haldor.flush();
    pumpMessages (100);
    EXPECT_TRUE (haldor.receivedSysEx().empty()) << hexAll (haldor.receivedSysEx()).front();
    EXPECT_EQ (mc->haldorPage->settingsRecord.bytes, record);
    EXPECT_EQ (mc->px49BackgroundImage.getPicture(), devicePicture);
    EXPECT_EQ (mc->haldorPage->curvePictureButton.getPicture(), curvePicture);
    EXPECT_EQ (platform.alerts.notices.size(), 4u) << "no other notice";
}

TEST_F (WriteConversation, AHaldor8PluggedInLooksLikeAHaldor8)
{
    // No model chosen before: the model switch happens before the handshake reads the
    // product id from "Haldor 8 IN1".
    ASSERT_TRUE (mc->usbProductIdText.isEmpty());
    SimulatedKeyboard haldor (platform.midi, Model::haldor8);
    plugIn (haldor, "Haldor");
    ASSERT_EQ (mc->usbProductIdText, "2b57");

    const int w = mc->getWidth(), h = mc->getHeight();
    EXPECT_EQ (mc->px49BackgroundImage.getPicture(), "haldor8_keyboard");
    EXPECT_EQ (mc->px49BackgroundImage.getBounds(), Layout::toPixels ({ 0.194f, 0.762f, 0.608f, 0.17f }, w, h));
    EXPECT_EQ (mc->haldorKeyboard100[0]->getPicture(), "haldor8_glow_keyboard100");
    EXPECT_EQ (mc->HALDOR_KeyboardLine.getBounds(), Layout::toPixels ({ 0.233f, 0.8075f, 0.56f, 0.121f }, w, h));
    EXPECT_EQ (mc->HALDOR_PadLine.getBounds(), Layout::toPixels ({ 0.521f, 0.775f, 0.125f, 0.027f }, w, h));
    auto image = snapshot (*mc);
    expectWindowShot (*mc, image, "haldor8_keyboard", false, "a Haldor 8 plugged in");
}

TEST_F (WriteConversation, OneMoteTwoCurveAcknowledgementOneNoticeAndAReplayedOneNone)
{
    SimulatedKeyboard mote (platform.midi, Model::moteTwo);
    plugIn (mote, "MOTE+");
    auto& dialog = openCurveDialog (mc->moteTwoPage->curveNameButton);
    ASSERT_TRUE (pumpUntil ([&] { mote.flush(); return ! mote.receivedSysEx().empty(); }, 3000)) << "the curve request";
    pumpMessages (100);
    mote.clearReceived();

    clickOnScreen (dialog.curveButton5);
    ASSERT_EQ (dialog.selectedCurve, 5);
    clickOnScreen (dialog.applyButton);
    ASSERT_TRUE (pumpUntil ([&] { return noticesShown (sentText) > 0; }, 3000));
    mote.flush();
    pumpMessages (200);
    EXPECT_EQ (mote.curveWritesReceived(), 1);
    EXPECT_EQ (noticesShown (sentText), 1) << "the MOTE+ acknowledgement is no Orvex acknowledgement too";
    EXPECT_EQ (platform.alerts.notices.size(), 1u);
    EXPECT_TRUE (mc->writesInFlight.isEmpty());

    // The keyboard says it again: no write waits for it, only the monitor shows it.
    mc->midiMonitorLog.clear();
    ASSERT_TRUE (mote.sendToProgram (std::vector<uint8_t> { 0xF0, 0x23, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00, 0xF7 }));
    ASSERT_TRUE (pumpUntil ([&] { return mc->midiMonitorLog.getText().contains ("-f0 23 35 10 04 00 00 00 f7(MOTE+)"); }, 3000));
    pumpMessages (100);
    EXPECT_EQ (platform.alerts.notices.size(), 1u);
}

TEST_F (WriteConversation, AWriteNotConfirmedWithinFiveSecondsIsReported)
{
    // A Plexa 49 that takes the settings and never answers; a Plexa 25 that accepts only
    // the first of the write's two blocks.
    struct Case
    {
        const char* name;
        Model model;
        const char* modelText;
        int writeAnswers;
        size_t blocks;
        int taken;   // write blocks the keyboard took over (a Haldor only with the commit)
    };
    const Case cases[] = {
        { "plexa49", Model::plexa49, "Plexa 49", 0, 1, 1 },
        { "plexa25", Model::plexa25, "Plexa 25", 1, 2, 1 },
        { "haldor", Model::haldor8, "Haldor", 0, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedKeyboard::Options options;
        options.writeAnswers = c.writeAnswers;
        SimulatedKeyboard keyboard (platform.midi, c.model, options);
        plugIn (keyboard, c.modelText);
        keyboard.clearReceived();

        clickOnScreen (mc->sendButton);
        keyboard.flush();
        pumpMessages (300);
        EXPECT_EQ (keyboard.receivedSysEx().size(), c.blocks) << "the write went out";
        EXPECT_EQ (keyboard.writesReceived(), c.taken);
        platform.clock.advance (4999);
        pumpMessages (300);
        EXPECT_TRUE (platform.alerts.notices.empty()) << "still waiting";

        platform.clock.advance (1);
        ASSERT_TRUE (pumpUntil ([&] { return noticesShown (notConfirmedText) > 0; }, 3000));
        pumpMessages (300);
        ASSERT_EQ (platform.alerts.notices.size(), 1u);
        EXPECT_EQ (platform.alerts.notices[0].message, notConfirmedText);
        EXPECT_EQ (platform.alerts.notices[0].button, "OK");
        EXPECT_EQ (noticesShown (sentText), 0);
        EXPECT_TRUE (mc->writesInFlight.isEmpty());

        keyboard.unplug();
        poll();
        platform.alerts.notices.clear();
    }
}

TEST_F (WriteConversation, TwoHaldorWritesCloseTogetherEndAsTheKeyboardKeptThem)
{
    // The Haldor echoes a write block, keeps the newest one it was sent, and takes it with the
    // next commit. The keyboard is busy while the user writes twice:
    // - both writes reach it before either is committed: the first commit takes the newest
    //   block, the second finds nothing left and gets no answer; one outcome for both;
    // - the first block was echoed and its commit is on its way when the user writes again:
    //   the commit takes the first block, the second block is echoed and committed in its
    //   turn; each write ends once, as it went.
    // Either way the keyboard ends with the second write's settings.
    const auto sendAgain = [this] { clickOnScreen (mc->sendButton); };
    const auto applyFixedCurve = [this]
    {
        auto& dialog = openCurveDialog (mc->haldorPage->curvePictureButton);
        clickOnScreen (dialog.curveButton4);
        EXPECT_EQ (dialog.selectedCurve, 4);
        clickOnScreen (dialog.applyButton);
    };
    // The paused keyboard echoes the first block; the program's commit then waits at the keyboard.
    const auto echoFirstBlockAndHoldItsCommit = [this] (SimulatedKeyboard& haldor)
    {
        answerHeldMessages (haldor);
        return pumpUntil ([&] { auto out = hexAll (haldor.receivedSysEx());
                                return ! out.empty() && out.back() == "F0 01 00 02 00 03 00 00 F7"; }, 3000);
    };
    const juce::String sent = sentText;
    struct Case
    {
        const char* name;
        std::function<void()> secondWrite;
        bool firstCommitOnItsWay;          // when the second write goes out
        int keptCurve;                     // the second write's
        int blocksCommitted;
        std::vector<juce::String> notices;
    };
    const Case cases[] = {
        { "Send twice", sendAgain, false, 2, 1, { sent } },
        { "Send, then a Fixed curve", applyFixedCurve, false, 4, 1, { sent } },
        { "Send twice, the first commit on its way", sendAgain, true, 2, 2, { sent, sent } },
        { "Send, then a Fixed curve, the first commit on its way", applyFixedCurve, true, 4, 2, { sent, sent } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedKeyboard haldor (platform.midi, Model::haldor8);
        haldor.setSetting ("keyboard.velocityCurve", 2);
        plugIn (haldor, "Haldor");
        haldor.clearReceived();

        haldor.pause();
        clickOnScreen (mc->sendButton);
        const bool commitOnItsWay = c.firstCommitOnItsWay && echoFirstBlockAndHoldItsCommit (haldor);
        ASSERT_EQ (commitOnItsWay, c.firstCommitOnItsWay) << mc->midiMonitorLog.getText();
        c.secondWrite();
        haldor.resume();

        ASSERT_TRUE (pumpUntil ([&] { return noticesShown (sentText) == (int) c.notices.size(); }, 3000))
            << mc->midiMonitorLog.getText();
        haldor.flush();
        pumpMessages (200);
        pastTheDeadline();

        EXPECT_EQ (haldor.writesReceived(), c.blocksCommitted);
        EXPECT_EQ (haldor.setting ("keyboard.velocityCurve"), c.keptCurve);
        EXPECT_EQ (noticeTexts(), c.notices) << "one outcome for each write the keyboard answered";
        EXPECT_TRUE (mc->writesInFlight.isEmpty());

        window_road::closeDialogWindows();
        haldor.unplug();
        poll();
        platform.alerts.notices.clear();
    }
}

TEST_F (WriteConversation, TwoWritesCloseTogetherEachEndAsTheKeyboardAnsweredThem)
{
    // Send twice while the keyboard is busy: both writes reach it before it answers either.
    // A keyboard that answers each write confirms each one; one that answers only the first
    // leaves the second unconfirmed, and the user is told so once. The Haldor keeps the newer
    // of two blocks that wait for their commit, and answers the one commit that took it.
    const juce::String sent = sentText, notConfirmed = notConfirmedText;
    using SendOf = juce::Button& (*) (MainComponent&);
    const SendOf windowSend = [] (MainComponent& m) -> juce::Button& { return m.sendButton; };
    // The Lumo Series page has its own SEND in the window's place.
    const SendOf lumoSend = [] (MainComponent& m) -> juce::Button& { return m.lumoSeriesPage->pageSendButton; };
    struct Case
    {
        const char* name;
        Model model;
        const char* modelText;
        const char* firmware;    // the Orvex's the first that takes a write
        SendOf send;
        int answersOfOneWrite;   // the answers to one SEND (the Haldor: the echo of its block)
        std::vector<juce::String> bothAnswered, firstAnswered;
    };
    const Case cases[] = {
        { "plexa49", Model::plexa49, "Plexa 49", "1.0.2.0", windowSend, 1, { sent, sent }, { sent, notConfirmed } },
        { "plexa25", Model::plexa25, "Plexa 25", "1.0.2.0", windowSend, 2, { sent, sent }, { sent, notConfirmed } },
        { "ks6", Model::ks6, "KS6", "1.0.2.0", windowSend, 1, { sent, sent }, { sent, notConfirmed } },
        { "lumo", Model::lumo, "Lumo Series", "1.0.2.0", lumoSend, 1, { sent, sent }, { sent, notConfirmed } },
        { "mote", Model::mote, "MOTE", "1.0.2.0", windowSend, 1, { sent, sent }, { sent, notConfirmed } },
        { "moteTwo", Model::moteTwo, "MOTE+", "1.0.2.0", windowSend, 1, { sent, sent }, { sent, notConfirmed } },
        { "orvex6", Model::orvex6, "Orvex", "1.0.4.0", windowSend, 1, { sent, sent }, { sent, notConfirmed } },
        { "haldor8", Model::haldor8, "Haldor", "1.0.2.0", windowSend, 1, { sent }, { sent } },
    };
    for (const auto& c : cases)
    {
        for (const bool bothAnswered : { true, false })
        {
            SCOPED_TRACE (juce::String (c.name) + (bothAnswered ? ", both answered" : ", the first answered"));
            SimulatedKeyboard::Options options;
            options.firmwareVersion = c.firmware;
            options.writeAnswers = bothAnswered ? -1 : c.answersOfOneWrite;
            SimulatedKeyboard keyboard (platform.midi, c.model, options);
            plugIn (keyboard, c.modelText);
            keyboard.clearReceived();

            keyboard.pause();
            clickOnScreen (c.send (*mc));
            clickOnScreen (c.send (*mc));
            keyboard.resume();

            ASSERT_TRUE (pumpUntil ([&] { return noticesShown (sentText) > 0; }, 3000)) << mc->midiMonitorLog.getText();
            keyboard.flush();
            pumpMessages (200);
            pastTheDeadline();

            EXPECT_EQ (noticeTexts(), bothAnswered ? c.bothAnswered : c.firstAnswered);
            EXPECT_TRUE (mc->writesInFlight.isEmpty());

            keyboard.unplug();
            poll();
            platform.alerts.notices.clear();
        }
    }
}

TEST_F (WriteConversation, AnAnswerThatArrivedBeforeTheUnplugStillConfirmsItsWrite)
{
    // The keyboard's last answer is in the program's queue, not yet read, when the port
    // poll finds the keyboard gone. A Plexa 49 answers the write block itself; a Haldor
    // answers its commit, which the program sends when the keyboard echoes the block.
    struct Case
    {
        const char* name;
        Model model;
        const char* modelText;
        std::vector<juce::String> programAnswers;   // sent by the program before the last answer
    };
    const Case cases[] = {
        { "plexa49", Model::plexa49, "Plexa 49", {} },
        { "haldor", Model::haldor8, "Haldor", { "F0 01 00 02 00 03 00 00 F7" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedKeyboard keyboard (platform.midi, c.model);
        plugIn (keyboard, c.modelText);
        keyboard.clearReceived();

        keyboard.pause();
        clickOnScreen (mc->sendButton);
        for (const auto& message : c.programAnswers)
        {
            answerHeldMessages (keyboard);
            ASSERT_TRUE (pumpUntil ([&] { auto sent = hexAll (keyboard.receivedSysEx());
                                          return ! sent.empty() && sent.back() == message; }, 3000))
                << mc->midiMonitorLog.getText();
        }
        answerHeldMessages (keyboard);
        ASSERT_TRUE (platform.alerts.notices.empty()) << "the answer waits in the queue";

        keyboard.unplug();
        poll();
        pastTheDeadline();

        EXPECT_EQ (noticeTexts(), std::vector<juce::String> { sentText });
        EXPECT_TRUE (mc->writesInFlight.isEmpty());
        keyboard.resume();
        platform.alerts.notices.clear();
    }
}

TEST_F (WriteConversation, AnEchoReadAfterItsKeyboardWasReplacedCommitsNothing)
{
    // The keyboard echoes the block, and the echo is still in the program's queue, not yet
    // read, when the port poll finds it gone and another Haldor in its place. The echo came
    // from the keyboard that went: the one plugged in since holds no block of this write and
    // is sent no commit, and the write ends unconfirmed.
    SimulatedKeyboard first (platform.midi, Model::haldor8);
    plugIn (first, "Haldor");
    first.clearReceived();

    first.pause();
    clickOnScreen (mc->sendButton);
    answerHeldMessages (first);
    ASSERT_TRUE (platform.alerts.notices.empty()) << "the echo waits in the queue";

    first.unplug();
    SimulatedKeyboard second (platform.midi, Model::haldor8);
    second.plug();
    poll();
    ASSERT_TRUE (pumpUntil ([&] { return second.readsReceived() > 0 && mc->readNotifyState == 2; }, 15000))
        << mc->midiMonitorLog.getText();
    second.flush();
    pumpMessages (200);
    pastTheDeadline();

    // The handshake (identity request, model-name request) and the automatic read of the
    // Haldor 8 (model byte 02): no commit (F0 01 00 02 00 03 00 00 F7).
    EXPECT_EQ (hexAll (second.receivedSysEx()), (std::vector<juce::String> { "F0 7E 7F 06 01 F7", "F0 00 01 3C 7F F7",
                                                                             "F0 01 00 02 00 00 00 00 F7" }));
    EXPECT_EQ (second.writesReceived(), 0);
    EXPECT_EQ (noticeTexts(), std::vector<juce::String> { notConfirmedText });
    EXPECT_TRUE (mc->writesInFlight.isEmpty());
    first.resume();
}
