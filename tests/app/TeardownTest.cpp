#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include <gtest/gtest.h>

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

TEST (Teardown, WorkersAreJoinedBeforeTheComponentGoes)
{
    TestPlatform platform ({}, false);
    auto mc = std::make_unique<MainComponent>();
    mc.reset(); // the start-up worker is joined here; a leak or use-after-free shows under the sanitizers
    SUCCEED();
}
