#include "app/MainComponent.h"
#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

// A keyboard that never stops talking: its own thread delivers messages while
// the main component is destroyed. Run under the address and thread sanitizers
// (make sanitize) this shows any use of the queue or its lock after they are gone.
TEST (Teardown, InputThreadDeliveringDuringDestruction)
{
    for (int round = 0; round < 5; ++round)
    {
        TestPlatform platform ({}, false);
        auto kb = platform.midi.plug ("MOTE", "MOTE");
        std::atomic<bool> running { true };
        std::atomic<int> delivered { 0 };
        std::thread sender ([&]
                            {
                                int i = 0;
                                // Far faster than MIDI's 3125 bytes a second, yet leaving the
                                // message thread room to work under the sanitizers.
                                while (running.load())
                                {
                                    if (kb->sendToProgram (juce::MidiMessage::controllerEvent (1, 1, (i++) & 127)))
                                        ++delivered;
                                    std::this_thread::sleep_for (std::chrono::microseconds (100));
                                }
                            });

        auto mc = std::make_unique<MainComponent>();
        mc->setMiDiInput (0, 0);
        ASSERT_TRUE (pumpUntil ([&] { return delivered.load() > 200; }));
        pumpMessages (round * 3);
        mc.reset();

        auto afterDestruction = delivered.load();
        pumpMessages (20);
        EXPECT_EQ (delivered.load(), afterDestruction) << "nothing is delivered to a destroyed component";
        EXPECT_FALSE (kb->inputOpen());
        running = false;
        sender.join();
    }
}

// The start-up worker reads the device-status animation. Here that file is a pipe the
// test feeds, so the worker is held inside its read while the component is destroyed:
// the destruction must wait until the worker has finished, which it can only do once the
// test closes the pipe, well after the destruction began.
TEST (Teardown, WorkersAreJoinedBeforeTheComponentGoes)
{
    TestPlatform platform ({}, false);
    const auto pipe = platform.temp.get().getChildFile ("bin").getChildFile ("DeviceStatus.gif");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    std::atomic<bool> destroying { false }, workerReading { false }, pipeClosed { false };
    std::thread feeder ([&]
    {
        // Opening for writing without waiting succeeds once the worker has the pipe open.
        int fd = -1;
        for (int i = 0; i < 500 && fd < 0; ++i)
        {
            fd = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        if (fd < 0)
            return;
        workerReading = true;
        const char start[] = "GIF89a";
        juce::ignoreUnused (::write (fd, start, 6));
        while (! destroying)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        std::this_thread::sleep_for (std::chrono::milliseconds (300));
        pipeClosed = true;
        ::close (fd);
    });

    auto mc = std::make_unique<MainComponent>();
    const bool held = pumpUntil ([&] { return workerReading.load(); }, 5000);
    destroying = true;
    mc.reset();
    const bool closedBeforeTheComponentWent = pipeClosed.load();
    feeder.join();
    ASSERT_TRUE (held) << "the worker opened the animation";
    EXPECT_TRUE (closedBeforeTheComponentWent) << "the destruction waited for the busy worker";
}

// The version and firmware services take every request and never answer, as a network
// that drops packets does. Closing the window while the model switch's version check and
// firmware list and the side panel's program version check wait for their answers
// abandons all three: the window goes at once, not when the requests give up (8 s).
TEST (Teardown, ClosingDoesNotWaitForTheNetwork)
{
    TestPlatform platform ({}, false);
    FakeServices services;
    services.pointSettingsAt (platform.platform.folders.userConfig);
    services.setSlowDelayMs (60000);
    services.setUpdatesMode (FakeServices::UpdatesMode::slow);

    auto mc = std::make_unique<MainComponent>();
    mc->setSize (1050, 580);
    pumpMessages (5);
    mc->modelSelector.setSelectedId (10, juce::sendNotificationSync);   // Orvex
    mc->menuButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&]
    {
        return services.requestCount ("/api/v2/app-version") == 1 && services.requestCount ("/api/v2/firmwares") == 1
            && services.requestCount ("/api/v2/app_version") == 1;
    })) << "the three requests are waiting for their answers";

    const auto closing = juce::Time::getMillisecondCounterHiRes();
    mc.reset();
    const auto tookMs = juce::Time::getMillisecondCounterHiRes() - closing;
    EXPECT_LT (tookMs, 2000.0) << "closing waited for requests that were never going to be answered";
}
