// The plug-in run of the start-up benchmark (bench/StartupBench.cpp starts it):
//
//   plugin_bench [MODEL]   every model (or only MODEL, 1-11) plugged in on simulated
//                          ports, no window: the message thread's own work from the
//                          port poll that finds the keyboard to the page filled from
//                          the dump, then one paint
//
// It is a program of its own because the simulated keyboards register their byte maps
// when the program loads: in the start-up run that work would count as the program's.
// Under callgrind with --instr-atstart=no it counts only each plug-in's own work
// ("plugin N").
#include "BenchClock.h"
#include "BenchRun.h"

#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/FakeAlerts.h"
#include "fakes/FakeMidiPorts.h"
#include "fakes/SimulatedKeyboard.h"
#include "platform/Platform.h"

#include <optional>

namespace
{
using bench::after;
using bench::modelCount;
using bench::say;
using bench::settleMs;

//==============================================================================
// The simulated ports as the program sees them, marking the moment its port poll
// first lists a plugged keyboard: the plug-in's work starts there. What comes before
// is the wait for the next poll, not the program's work.
class PortsSeen final : public MidiPortSystem
{
public:
    explicit PortsSeen (FakeMidiPorts& p) : ports (p) {}

    struct Mark
    {
        double cpu = 0, wall = 0;
        bench::KernelShare kernel;
    };

    void arm() { armed = true; seen.reset(); }
    const std::optional<Mark>& mark() const { return seen; }

    juce::Array<MidiPortInfo> getInputs() override
    {
        Mark m { bench::threadCpuMs(), bench::monotonicMs(), bench::threadKernelShare() };
        auto inputs = ports.getInputs();
        if (armed && ! inputs.isEmpty() && juce::MessageManager::existsAndIsCurrentThread())
        {
            armed = false;
            seen = m;
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
        }
        return inputs;
    }
    juce::Array<MidiPortInfo> getOutputs() override { return ports.getOutputs(); }
    std::unique_ptr<MidiInputPort> openInput (const juce::String& id, juce::MidiInputCallback* cb) override
    {
        return ports.openInput (id, cb);
    }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& id) override { return ports.openOutput (id); }

private:
    FakeMidiPorts& ports;
    bool armed = false;
    std::optional<Mark> seen;
};

//==============================================================================
// Every model plugged in on simulated ports, the main component off screen.
class PlugInRun : private juce::Timer
{
public:
    explicit PlugInRun (int onlyModel)
        : only (onlyModel), seenPorts (ports), platform (seenPorts, alerts, clock, AppFolders::system(), {}, false), scope (platform)
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->setSize (1050, 580);
        after (settleMs, [this] { next(); });
    }

private:
    static SimulatedKeyboard::Model keyboardOf (int id)
    {
        using M = SimulatedKeyboard::Model;
        const M models[] = { M::plexa49, M::plexa25, M::ks4, M::ks6, M::ks8, M::ks8h,
                             M::lumo, M::mote, M::moteTwo, M::orvex4, M::haldor6 };
        return models[id - 1];
    }

    // The idle cost of the message thread (timers) over a while, then the plug-in.
    void next()
    {
        if (only > 0 && modelId < only)
            modelId = only - 1;
        if (++modelId > (only > 0 ? only : modelCount))
        {
            juce::JUCEApplicationBase::quit();
            return;
        }
        idleCpu0 = bench::threadCpuMs();
        idleWall0 = bench::monotonicMs();
        after (600, [this] { plugIn(); });
    }

    void plugIn()
    {
        idleRate = (bench::threadCpuMs() - idleCpu0) / (bench::monotonicMs() - idleWall0);
        keyboard = std::make_unique<SimulatedKeyboard> (ports, keyboardOf (modelId));
        wall0 = bench::monotonicMs();
        seenPorts.arm();
        keyboard->plug();
        startTimer (20);
    }

    void timerCallback() override
    {
        const auto wall = bench::monotonicMs() - wall0;
        const bool filled = mc->modelSelector.getSelectedId() == modelId && mc->readNotifyState == 2;
        if (! filled && wall < (RUNNING_ON_VALGRIND ? 60000.0 : 2500.0))
            return;
        stopTimer();
        // The page's listeners answer the refresh with posted messages: they belong to
        // filling the page, so the clock stops once the messages waiting now have run.
        afterWaitingMessages (2, [this, filled] { measured (filled); });
    }

    static void afterWaitingMessages (int rounds, std::function<void()> f)
    {
        juce::MessageManager::callAsync ([rounds, f = std::move (f)]
        {
            if (rounds > 1)
                afterWaitingMessages (rounds - 1, f);
            else
                f();
        });
    }

    void measured (bool filled)
    {
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT (juce::String ("plugin " + juce::String (modelId)).toRawUTF8());
        const auto cpu = bench::threadCpuMs();
        const auto kernel = bench::threadKernelShare();
        const auto seen = seenPorts.mark().value_or (PortsSeen::Mark {});
        const auto own = cpu - seen.cpu - idleRate * (bench::monotonicMs() - seen.wall);
        filled = filled && seenPorts.mark().has_value();

        const auto p0 = bench::monotonicMs();
        auto frame = mc->createComponentSnapshot (mc->getLocalBounds());
        const auto paint = bench::monotonicMs() - p0;
        juce::ignoreUnused (frame);
        say (juce::String::formatted ("model=%d filled=%d own_ms=%.2f paint_ms=%.2f own_sys_ms=%.2f own_faults=%ld",
                                      modelId, filled ? 1 : 0, own, paint, kernel.sysMs - seen.kernel.sysMs, kernel.faults - seen.kernel.faults));

        keyboard->unplug();
        waitUnplugged();
    }

    void waitUnplugged()
    {
        if (mc->modelSelector.getSelectedId() != 0)
            return after (50, [this] { waitUnplugged(); });
        keyboard.reset();
        next();
    }

    int only;
    FakeMidiPorts ports;
    PortsSeen seenPorts;
    FakeAlerts alerts;
    SystemClock clock;
    Platform platform;
    Platform::ScopedOverride scope;
    std::unique_ptr<MainComponent> mc;
    std::unique_ptr<SimulatedKeyboard> keyboard;
    int modelId = 0;
    double idleCpu0 = 0, idleWall0 = 0, idleRate = 0, wall0 = 0;
};

//==============================================================================
class PlugInBenchApp final : public ZorvankaControllerEditorApplication
{
public:
    void initialise (const juce::String& commandLine) override
    {
        plugIn = std::make_unique<PlugInRun> (juce::StringArray::fromTokens (commandLine, true)[0].getIntValue());
    }

    void shutdown() override
    {
        plugIn.reset();
        ZorvankaControllerEditorApplication::shutdown();
    }

private:
    std::unique_ptr<PlugInRun> plugIn;
};
} // namespace

START_JUCE_APPLICATION (PlugInBenchApp)
