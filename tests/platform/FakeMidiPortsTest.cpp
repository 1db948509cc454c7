/*
 * Walks a FakeMidiPorts device through its life: plugging it lists it as an input, and its
 * messages reach the program only after the opened input is started. Messages sent through an
 * opened output land in the device's received list, and after unplugging nothing passes either way
 * and the input can no longer be opened.
 */
#include "fakes/FakeMidiPorts.h"
#include <gtest/gtest.h>

namespace
{
// Stores every incoming message so the test can count deliveries.
struct Recorder final : juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override { messages.add (m); }
    juce::Array<juce::MidiMessage> messages;
};
} // namespace

TEST (FakeMidiPorts, PlugOpenSendReceiveUnplug)
{
    FakeMidiPorts ports;
    auto kb = ports.plug ("MOTE", "MOTE", 0x1234, 0x2b66);
    ASSERT_EQ (ports.getInputs().size(), 1);
    EXPECT_EQ (ports.getInputs()[0].usbProductId, 0x2b66);

    Recorder rec;
    auto in = ports.openInput (kb->inputIdentifier, &rec);
    ASSERT_NE (in, nullptr);
    // Sending before start() fails and is reported as false, not queued for later.
    EXPECT_FALSE (kb->sendToProgram (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100))) << "not started yet";
    in->start();
    EXPECT_TRUE (kb->sendToProgram (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)));
    EXPECT_EQ (rec.messages.size(), 1);

    auto out = ports.openOutput (kb->outputIdentifier);
    ASSERT_NE (out, nullptr);
    out->sendMessageNow (juce::MidiMessage::controllerEvent (1, 7, 64));
    EXPECT_EQ (kb->received().size(), 1u);

    // unplug leaves kb and out in the test's hands, so both are used again below to show that they
    // now do nothing.
    ports.unplug (kb);
    EXPECT_TRUE (ports.getInputs().isEmpty());
    EXPECT_FALSE (kb->sendToProgram (juce::MidiMessage::noteOff (1, 60)));
    out->sendMessageNow (juce::MidiMessage::controllerEvent (1, 7, 1));
    EXPECT_EQ (kb->received().size(), 1u) << "nothing reaches an unplugged device";
    EXPECT_EQ (ports.openInput (kb->inputIdentifier, &rec), nullptr);
}
