#pragma once

#include "GifFrameReader.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Shows the device-status animation: the current frame stretched over the whole
// component (every frame scaled by the factors of frame 0), one frame per 50 ms
// tick whatever the file's delays say, looping without end.
//
// The frames stay as the file's colour indices, a byte a pixel; only the frame on
// screen is turned into colours, into one image of its size that every frame reuses.
class AnimatedGIFComponent : public juce::Component,
                             public juce::Timer
{
public:
    AnimatedGIFComponent() = default;
    ~AnimatedGIFComponent() override;

    // Takes a copy of the frames (the images are shared), shows frame 0 and repaints.
    void loadFrames (const GifFrameSet& frameSet);

    // Starts the animation: `currentDelay` becomes the first frame's delay (100 when
    // that is 0 or there are no frames) and the 50 ms timer starts.
    void start();

    void paint (juce::Graphics&) override;
    void resized() override {}
    void timerCallback() override;

    int currentFrame = 0;
    juce::Array<GifFrame> frames;
    juce::Array<int> delaysMs;
    std::vector<std::vector<int>> palettes;
    int currentDelay = -1;

    static constexpr int tickMs = 50;

private:
    // The colours of frame `index`, made when another frame was shown last.
    const juce::Image& picture (int index);

    juce::Image shownPicture;
    int shownIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedGIFComponent)
};
