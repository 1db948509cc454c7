// The yardstick of the start-up benchmark: a JUCE window of the program's size
// that paints one colour, built from the same JUCE library in the same run.
// Prints the time from the spawn (argv[1], monotonic ms) to its first painted
// frame and its resident memory once it has settled, then quits.
#include "BenchClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Under callgrind the counts up to the first paint are written as "first frame".
#if __has_include(<valgrind/callgrind.h>)
 #include <valgrind/callgrind.h>
#else
 #define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace
{
double spawnMs = 0.0;

class Content final : public juce::Component, private juce::Timer
{
public:
    Content() { setOpaque (true); setSize (1050, 580); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        if (firstPaintMs < 0.0)
        {
            CALLGRIND_DUMP_STATS_AT ("first frame");
            firstPaintMs = bench::monotonicMs();
            startTimer (700);
        }
    }

private:
    void timerCallback() override
    {
        stopTimer();
        std::printf ("start_ms=%.2f rss_kib=%ld\n", firstPaintMs - spawnMs, bench::residentKib());
        std::fflush (stdout);
        juce::JUCEApplicationBase::quit();
    }

    double firstPaintMs = -1.0;
};

class Window final : public juce::DocumentWindow
{
public:
    Window() : juce::DocumentWindow ("Minimal", juce::Colours::black, juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (new Content(), true);
        setVisible (true);
    }
    void closeButtonPressed() override { juce::JUCEApplicationBase::quit(); }
};

class MinimalApp final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Minimal"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise (const juce::String& commandLine) override
    {
        spawnMs = commandLine.trim().getDoubleValue();
        window = std::make_unique<Window>();
    }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<Window> window;
};
} // namespace

START_JUCE_APPLICATION (MinimalApp)
