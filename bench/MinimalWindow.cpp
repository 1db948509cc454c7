// The yardstick of the start-up benchmark: a JUCE window of the program's size
// that paints one colour, built from the same JUCE library in the same run.
// It is started and timed as the program is: with TONMESA_FIRST_FRAME_FILE naming
// a file, it writes there the moment (monotonic ms) of its first painted frame, as
// the program's window does. It quits on its own 2 s later, unless stopped before.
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
class Content final : public juce::Component, private juce::Timer
{
public:
    Content() { setOpaque (true); setSize (1050, 580); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        if (std::exchange (firstPaint, false))
        {
            CALLGRIND_DUMP_STATS_AT ("first frame");
            const auto painted = bench::monotonicMs();
            const auto file = juce::SystemStats::getEnvironmentVariable ("TONMESA_FIRST_FRAME_FILE", {});
            if (file.isNotEmpty())
                juce::File (file).replaceWithText ("first_frame_ms=" + juce::String (painted, 3) + "\n");
            startTimer (2000);
        }
    }

private:
    void timerCallback() override
    {
        stopTimer();
        juce::JUCEApplicationBase::quit();
    }

    bool firstPaint = true;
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
    void initialise (const juce::String&) override { window = std::make_unique<Window>(); }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<Window> window;
};
} // namespace

START_JUCE_APPLICATION (MinimalApp)
