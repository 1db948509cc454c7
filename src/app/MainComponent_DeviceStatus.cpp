// MainComponent: the device-status animation of the no-device screen.
#include "MainComponent.h"

#include "platform/Platform.h"

#include <utility>

void MainComponent::decodeDeviceStatusAnimation()
{
    if (std::exchange (deviceStatusDecoding, true))
        return;
    workers.launch ([this] (const std::atomic<bool>& stop) { gifstate (stop); });
}

void MainComponent::gifstate (const std::atomic<bool>& shouldStop)
{
    // Worker thread: no member is read here but the safe pointer made at construction.
    GifFrameSet frameSet;
    const auto file = Platform::get().folders.findDataFile ("DeviceStatus.gif");
    if (file.existsAsFile())
        if (auto stream = file.createInputStream())
            frameSet = GifFrameReader::read (*stream);

    if (shouldStop)
        return;

    juce::MessageManager::callAsync ([self = messageThreadSelf, frameSet]
    {
        if (auto* mc = self.getComponent())
            mc->showDeviceStatusAnimation (frameSet);
    });
}

void MainComponent::showDeviceStatusAnimation (const GifFrameSet& frameSet)
{
    deviceStatusDecoding = false;

    // The new animation replaces the old one (deleting it takes it off the screen).
    deviceStatusAnimation = std::make_unique<AnimatedGIFComponent>();
    deviceStatusAnimation->loadFrames (frameSet);
    deviceStatusAnimation->currentDelay = -1;

    logoButton.setEnabled (true);

    if (midiOutput == nullptr && modelSelector.getSelectedId() == 0)
    {
        if (px49Page != nullptr)
            px49Page->setVisible (false);
        deviceStatusPicture.setVisible (false);

        deviceStatusAnimation->start();
        addAndMakeVisible (*deviceStatusAnimation);
        deviceStatusAnimation->setBoundsRelative (0.3571f, 0.1724f, 0.2857f, 0.5172f);
    }

    deviceStatusAnimationReady = 1;
}
