#include "AnimatedGIFComponent.h"

AnimatedGIFComponent::~AnimatedGIFComponent()
{
    stopTimer();
}

void AnimatedGIFComponent::loadFrames (const GifFrameSet& frameSet)
{
    frames = frameSet.frames;
    delaysMs = frameSet.delaysMs;
    palettes = frameSet.palettes;
    currentFrame = 0;
    repaint();
}

void AnimatedGIFComponent::start()
{
    if (currentDelay == -1)
        currentDelay = (delaysMs.isEmpty() || delaysMs.getFirst() == 0) ? 100 : delaysMs.getFirst();
    startTimer (tickMs);
}

void AnimatedGIFComponent::paint (juce::Graphics& g)
{
    if (! juce::isPositiveAndBelow (currentFrame, frames.size()))
        return;

    const auto& first = frames.getReference (0);
    g.drawImage (frames.getReference (currentFrame), 0, 0, getWidth(), getHeight(),
                 0, 0, first.getWidth(), first.getHeight());
}

void AnimatedGIFComponent::timerCallback()
{
    if (frames.size() > 1)
    {
        currentFrame = currentFrame < frames.size() - 1 ? currentFrame + 1 : 0;
        repaint();
    }
    else
    {
        currentFrame = 0;
        stopTimer();
    }
}
