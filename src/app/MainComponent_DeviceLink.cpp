// MainComponent: the MIDI device link (port poll, opening ports, incoming queue, monitor).
#include "MainComponent.h"

#include "platform/Platform.h"

void MainComponent::timerCallback()
{
    if (modelSelector.getSelectedId() != 0 && deviceStatusAnimation != nullptr)
    {
        removeChildComponent (deviceStatusAnimation.get());
        deviceStatusAnimation.reset();
    }
}

void MainComponent::setMiDiInput (int inputIndex, int outputIndex)
{
    auto& midi = Platform::get().midi;

    if (midiInput != nullptr)
        midiInput->stop();
    midiInput.reset();
    midiOutput.reset();

    auto outputs = midi.getOutputs();
    if (juce::isPositiveAndBelow (outputIndex, outputs.size()))
        midiOutput = midi.openOutput (outputs[outputIndex].identifier);

    auto inputs = midi.getInputs();
    if (juce::isPositiveAndBelow (inputIndex, inputs.size()))
    {
        midiInput = midi.openInput (inputs[inputIndex].identifier, this);
        if (midiInput != nullptr)
            midiInput->start();
    }

    midiOutputSelector.setSelectedItemIndex (outputIndex, juce::dontSendNotification);
    midiInputSelector.setSelectedItemIndex (inputIndex, juce::dontSendNotification);
    currentInputIndex = inputIndex;
}

// MIDI input thread: keep a copy for the message thread and nothing else.
void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (incomingMidiLock);
        incomingMidiQueue.add (message);
    }
    triggerAsyncUpdate();
}

void MainComponent::handleAsyncUpdate()
{
    juce::Array<juce::MidiMessage> messages;
    {
        const juce::ScopedLock sl (incomingMidiLock);
        messages.swapWith (incomingMidiQueue);
    }
    decodedMessageCount += messages.size();
}

void MainComponent::handleNoteOn (juce::MidiKeyboardState*, int, int, float) {}
void MainComponent::handleNoteOff (juce::MidiKeyboardState*, int, int, float) {}
