/*
 * Each timer tick moves `currentFrame` on and repaints; paint asks `picture` for that frame, which
 * turns colour indices into colours only when the index differs from the last one drawn, so
 * `loadFrames` resets `shownIndex` to force a fresh conversion.
 */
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
    shownPicture = {};
    shownIndex = -1;
    repaint();
}

const juce::Image& AnimatedGIFComponent::picture (int index)
{
    if (index != shownIndex)
    {
        // An opaque frame needs no alpha: three bytes a pixel, and drawn by plain copying.
        const auto& frame = frames.getReference (index);
        const auto format = frame.isOpaque() ? juce::Image::RGB : juce::Image::ARGB;
        // The image is rebuilt only when size or format changes; otherwise the last frame's image
        // is painted over.
        if (shownPicture.getWidth() != frame.width || shownPicture.getHeight() != frame.height
            || shownPicture.getFormat() != format)
            shownPicture = juce::Image (format, frame.width, frame.height, true, juce::SoftwareImageType());
        // A frame without a palette is shown as a cleared image.
        if ((size_t) index < palettes.size())
            frame.paintInto (palettes[(size_t) index], shownPicture);
        else
            shownPicture.clear (shownPicture.getBounds());
        shownIndex = index;
    }
    return shownPicture;
}

void AnimatedGIFComponent::start()
{
    // Only the first call sets the delay; later calls just restart the timer.
    if (currentDelay == -1)
        currentDelay = (delaysMs.isEmpty() || delaysMs.getFirst() == 0) ? 100 : delaysMs.getFirst();
    startTimer (tickMs);
}

void AnimatedGIFComponent::paint (juce::Graphics& g)
{
    if (! juce::isPositiveAndBelow (currentFrame, frames.size()))
        return;

    const auto& first = frames.getReference (0);
    g.drawImage (picture (currentFrame), 0, 0, getWidth(), getHeight(), 0, 0, first.width, first.height);
}

void AnimatedGIFComponent::timerCallback()
{
    if (frames.size() > 1)
    {
        // With three frames the order is 0, 1, 2, 0.
        currentFrame = currentFrame < frames.size() - 1 ? currentFrame + 1 : 0;
        repaint();
    }
    else
    {
        currentFrame = 0;
        // A single frame needs no ticks, so the timer stops.
        stopTimer();
    }
}
