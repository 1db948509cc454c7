// MainComponent: the device-status animation of the no-device screen.
#include "MainComponent.h"

void MainComponent::gifstate (const std::atomic<bool>&)
{
    // The device-status animation arrives with the shared widgets.
}

void MainComponent::showDeviceStatusAnimation (std::unique_ptr<AnimatedGIFComponent> animation)
{
    deviceStatusAnimation = std::move (animation);
    deviceStatusAnimationReady = 1;
    addAndMakeVisible (*deviceStatusAnimation);
    resized();
}
