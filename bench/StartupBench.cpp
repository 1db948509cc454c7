// Start-up benchmark of the program as `make run` builds it, beside a minimal
// JUCE window of the same size built in the same run (bench/MinimalWindow.cpp).
// It lies in the program's own folder, so it finds the data the program finds there
// ("DeviceStatus.gif", the translation tables); it fails when the animation is missing.
//
//   startup_bench                  runs everything and prints the table (medians)
//   startup_bench app T MODEL      one start of the program spawned at T (monotonic ms):
//                                  first painted frame, memory on the no-device screen,
//                                  then the switch to MODEL (1-11) to its next painted
//                                  frame and the memory with its page shown; then a
//                                  switch to the model before it and back: the second
//                                  visit, from page to page
//   startup_bench session T N      a start, then N switches through the eleven models,
//                                  each to its painted frame: the memory with every page
//                                  shown after the first round, and the memory after them
//
// The start itself is timed on the program `make run` starts (Tonmesa, beside this
// benchmark), not on this one: the driver starts it and the minimal window as a shell
// does, in turn, which one first alternating, and times each to its first frame on
// screen, as the X server sees it drawn (FirstFrameWatch.h); the ratio is the median of
// the pairs'. Each also writes the moment it painted that frame to the file named in
// TONMESA_FIRST_FRAME_FILE, shown beside. outside-start.sh times the same two from the
// shell, between the pairs; its figure is shown beside, and should agree within 0.1.
//
// The plug-in (every model plugged in on simulated ports) runs in plugin_bench, beside
// it (bench/PlugInBench.cpp): the simulated keyboards it links have no place in the
// program whose start is measured here.
//
// Every run is a plain process of its own (posix_spawn, as a shell starts it); its
// results go to a file named in TONMESA_BENCH_OUT, never through a pipe.
// Times drift on a shared machine; the ratio to the minimal window is the figure.
// The model switch also shows the message thread's CPU time from the switch to
// the end of its frame, which a loaded machine stretches less than wall time.
// Instruction counts do not drift: with valgrind installed, each run is repeated once
// under callgrind, and the message thread's instructions are shown beside the times.
#include "BenchClock.h"
#include "BenchRun.h"
#include "FirstFrameWatch.h"

#include "app/Application.h"
#include "app/MainComponent.h"
#include "platform/Platform.h"
#include "resources/PicturePixels.h"
#include "resources/Pictures.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <iterator>
#include <map>
#if defined(__GLIBC__)
 #include <malloc.h>
#endif
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Under callgrind, `app` writes the counts from the start to its first painted frame
// ("first frame") and from the model switch to the probe's paint in its frame ("switch").

namespace
{
using bench::after;
using bench::modelCount;
using bench::say;
using bench::settleMs;

const char* const modelNames[] = { "Plexa 49", "Plexa 25", "KS4", "KS6", "KS8", "KS8H",
                                   "Lumo Series", "MOTE", "MOTE+", "Orvex", "Haldor" };

// The middle of the figures measured (a figure below zero was not measured).
double median (std::vector<double> v)
{
    v.erase (std::remove_if (v.begin(), v.end(), [] (double x) { return x < 0.0; }), v.end());
    if (v.empty())
        return -1.0;
    std::sort (v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// Where the resident memory lies, as fields `<prefix>_anon_kib` and so on: anonymous
// memory, of it the heap in use and held and the picture blocks in use and held, file
// pages (code), shared memory (the window's pixels).
juce::String memoryFields (const char* prefix)
{
    const auto shares = bench::residentShares();
    long heapUsed = -1, heapHeld = -1;
   #if defined(__GLIBC__)
    const auto info = mallinfo2();
    heapUsed = (long) ((info.uordblks + info.hblkhd) / 1024);
    heapHeld = (long) ((info.arena + info.hblkhd) / 1024);
   #endif
    juce::String out;
    auto add = [&] (const char* name, long kib) { out << " " << prefix << "_" << name << "_kib=" << juce::String (kib); };
    add ("anon", shares.anonKib);
    add ("heap_used", heapUsed);
    add ("heap_held", heapHeld);
    add ("blocks_used", (long) (PicturePixels::usedBytes() / 1024));
    add ("blocks_held", (long) (PicturePixels::reservedBytes() / 1024));
    add ("file", shares.fileKib);
    add ("shmem", shares.shmemKib);
    return out;
}

// A one-pixel component laid over everything: it is painted last in every frame
// that paints the window's corner, and tells when.
class FrameProbe final : public juce::Component
{
public:
    FrameProbe() { setInterceptsMouseClicks (false, false); }
    std::function<void()> onFrame;

    void paint (juce::Graphics&) override
    {
        if (auto* mark = std::exchange (dumpAs, nullptr))
            CALLGRIND_DUMP_STATS_AT (mark);
        if (auto f = std::exchange (onFrame, nullptr))
            juce::MessageManager::callAsync (f);
        painted = bench::monotonicMs();
    }
    double painted = 0.0;
    const char* dumpAs = "first frame";   // callgrind writes its counts so far at the next paint
};

// Chooses a model in the list, as the user does, and asks for a frame that paints the
// probe. Returns when the choice has been handled (the page built), on the monotonic clock.
double chooseModel (MainComponent& mc, FrameProbe& probe, int model)
{
    mc.modelSelector.setSelectedId (model, juce::sendNotificationSync);
    const auto handled = bench::monotonicMs();
    probe.toFront (false);
    probe.repaint();
    return handled;
}

//==============================================================================
// One start of the program, as its application object starts it.
class AppRun
{
public:
    AppRun (ZorvankaControllerEditorApplication& app, double spawn, int model) : spawnMs (spawn), modelId (model)
    {
        mc = dynamic_cast<MainComponent*> (app.mainWindow->getContentComponent());
        jassert (mc != nullptr);
        mc->addAndMakeVisible (probe);
        probe.setBounds (0, 0, 1, 1);
        probe.onFrame = [this] { firstFrame(); };
    }

private:
    void firstFrame()
    {
        startMs = probe.painted - spawnMs;
        after (settleMs, [this] { noDeviceSettled(); });
    }

    void noDeviceSettled()
    {
        rssNoDevice = bench::residentKib();
        noDeviceFields = memoryFields ("nodevice");
        if (auto* animation = mc->deviceStatusAnimation.get())
            animationFrames = animation->getParentComponent() == mc && animation->isVisible() && animation->isTimerRunning()
                                  ? animation->frames.size()
                                  : 0;
        if (modelId < 1)
            return finish();
        const auto t0 = bench::monotonicMs();
        const auto cpu0 = bench::threadCpuMs();
        const auto kernel0 = bench::threadKernelShare();
        probe.onFrame = [this, t0, cpu0, kernel0]
        {
            switchMs = probe.painted - t0;
            switchCpuMs = bench::threadCpuMs() - cpu0;
            const auto kernel = bench::threadKernelShare();
            switchSysMs = kernel.sysMs - kernel0.sysMs;
            switchFaults = kernel.faults - kernel0.faults;
            after (settleMs, [this] { pageSettled(); });
        };
        probe.dumpAs = "switch";
        CALLGRIND_ZERO_STATS;
        buildMs = chooseModel (*mc, probe, modelId) - t0;
    }

    void pageSettled()
    {
        rssPage = bench::residentKib();
        pageFields = memoryFields ("page");
        // Away to the page of the model before it, then back: the old page is taken down
        // and this model's page shown a second time, as in a session.
        probe.dumpAs = nullptr;
        probe.onFrame = [this] { after (settleMs, [this] { secondVisit(); }); };
        chooseModel (*mc, probe, (modelId + modelCount - 2) % modelCount + 1);
    }

    void secondVisit()
    {
        const auto t0 = bench::monotonicMs();
        const auto cpu0 = bench::threadCpuMs();
        probe.onFrame = [this, t0, cpu0]
        {
            revisitMs = probe.painted - t0;
            revisitCpuMs = bench::threadCpuMs() - cpu0;
            finish();
        };
        probe.dumpAs = "second visit";
        CALLGRIND_ZERO_STATS;
        chooseModel (*mc, probe, modelId);
    }

    void finish()
    {
        say (juce::String::formatted ("start_ms=%.2f rss_nodevice_kib=%ld switch_ms=%.2f switch_cpu_ms=%.2f switch_sys_ms=%.2f "
                                      "switch_faults=%ld build_ms=%.2f rss_page_kib=%ld pictures_kib=%ld animation_frames=%d "
                                      "revisit_ms=%.2f revisit_cpu_ms=%.2f",
                                      startMs, rssNoDevice, switchMs, switchCpuMs, switchSysMs, switchFaults, buildMs, rssPage,
                                      (long) (Pictures::drawnBytes() / 1024), animationFrames, revisitMs, revisitCpuMs)
             + noDeviceFields + pageFields);
        juce::JUCEApplicationBase::quit();
    }

    double spawnMs;
    int modelId;
    MainComponent* mc = nullptr;
    FrameProbe probe;
    double startMs = -1, switchMs = -1, switchCpuMs = -1, switchSysMs = -1, buildMs = -1, revisitMs = -1, revisitCpuMs = -1;
    long switchFaults = -1;
    long rssNoDevice = -1, rssPage = -1;
    juce::String noDeviceFields, pageFields;
    int animationFrames = 0;
};

//==============================================================================
// A start, then switch after switch through the eleven models, each as soon as the
// previous one has painted its frame. After the first round, the memory with each page
// shown (at its painted frame) and the time of each switch, by model; the memory once
// the last has settled.
class SessionRun
{
public:
    SessionRun (ZorvankaControllerEditorApplication& app, int switchesToMake) : switches (switchesToMake)
    {
        mc = dynamic_cast<MainComponent*> (app.mainWindow->getContentComponent());
        jassert (mc != nullptr);
        mc->addAndMakeVisible (probe);
        probe.setBounds (0, 0, 1, 1);
        probe.dumpAs = nullptr;
        probe.onFrame = [this] { after (settleMs, [this] { next(); }); };
    }

private:
    void next()
    {
        if (made == switches)
            return after (settleMs, [this] { finish(); });
        const int model = made++ % modelCount + 1;
        const auto t0 = bench::monotonicMs();
        probe.onFrame = [this, model, t0]
        {
            if (made > modelCount)
            {
                const auto kib = bench::residentKib();
                auto& most = largestByModel[model];
                most = std::max (most, kib);
                if (kib > largest)
                {
                    largest = kib;
                    largestModel = model;
                    largestAt = made;
                }
                laterMs[model].push_back (probe.painted - t0);
            }
            next();
        };
        chooseModel (*mc, probe, model);
    }

    void finish()
    {
        auto line = juce::String::formatted ("switches=%d rss_session_kib=%ld rss_largest_kib=%ld largest_model=%d largest_switch=%d",
                                             made, bench::residentKib(), largest, largestModel, largestAt);
        for (auto& [model, kib] : largestByModel)
            line << " rss_most_" << model << "_kib=" << juce::String (kib);
        for (auto& [model, times] : laterMs)
            line << " later_ms_" << model << "=" << juce::String (median (times), 2);
        say (line + memoryFields ("session"));
        juce::JUCEApplicationBase::quit();
    }

    int switches, made = 0;
    MainComponent* mc = nullptr;
    FrameProbe probe;
    long largest = -1;
    int largestModel = 0, largestAt = 0;
    std::map<int, long> largestByModel;
    std::map<int, std::vector<double>> laterMs;
};

//==============================================================================
// The driver: spawns the runs, interleaving the minimal window and the program.
using Fields = std::map<juce::String, double>;

Fields parse (const juce::String& line)
{
    Fields f;
    for (auto& token : juce::StringArray::fromTokens (line, " \n", {}))
        if (token.contains ("="))
            f[token.upToFirstOccurrenceOf ("=", false, false)] = token.fromFirstOccurrenceOf ("=", false, false).getDoubleValue();
    return f;
}

// Starts a program as a shell does: a process of its own (posix_spawn) in this one's
// folder, with this one's output and environment, `extra` ("NAME=value") added to it.
// Its standard output goes to `output` when one is named. Returns its id, or -1.
pid_t startPlain (const juce::StringArray& args, const juce::StringArray& extra, const juce::File& output = {})
{
    std::vector<std::string> argStore, envStore;
    for (auto& a : args)
        argStore.push_back (a.toStdString());
    for (char** e = environ; *e != nullptr; ++e)
        if (! std::any_of (extra.begin(), extra.end(), [e] (const juce::String& x)
                           { return juce::String (*e).startsWith (x.upToFirstOccurrenceOf ("=", true, false)); }))
            envStore.push_back (*e);
    for (auto& x : extra)
        envStore.push_back (x.toStdString());
    auto pointers = [] (std::vector<std::string>& from)
    {
        std::vector<char*> to;
        for (auto& x : from)
            to.push_back (x.data());
        to.push_back (nullptr);
        return to;
    };
    auto argv = pointers (argStore), envp = pointers (envStore);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    if (output != juce::File())
        posix_spawn_file_actions_addopen (&actions, 1, output.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const bool started = posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy (&actions);
    return started ? pid : -1;
}

void waitEnd (pid_t pid)
{
    int status = 0;
    while (pid > 0 && waitpid (pid, &status, 0) < 0 && errno == EINTR)
        continue;
}

void pause (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

// Runs a child to its end and returns the lines it wrote to TONMESA_BENCH_OUT; an
// argument "T" becomes the time it was started.
juce::StringArray runToEnd (juce::StringArray args)
{
    juce::TemporaryFile results (".txt");
    if (const auto stampAt = args.indexOf ("T"); stampAt >= 0)
        args.set (stampAt, juce::String (bench::monotonicMs(), 3));
    waitEnd (startPlain (args, { "TONMESA_BENCH_OUT=" + results.getFile().getFullPathName() }));
    return juce::StringArray::fromLines (results.getFile().loadFileAsString());
}

// One start of a program (the one `make run` starts, or the minimal window) as a shell
// starts it, timed to its first frame on screen, as the X server sees it drawn
// (FirstFrameWatch.h), and to the moment it says it painted that frame: it writes that to
// the file named in TONMESA_FIRST_FRAME_FILE. A window made again within 300 ms of the
// first frame is timed to its own first frame as well, and the windows it showed (mapped) up
// to its first frame are counted. With `memory`, its resident memory is read from outside it
// once it has settled. Then it is stopped.
struct Start
{
    double ms = -1, paintedMs = -1, madeAgainMs = -1;
    int windowsShown = -1;
    long rssKib = -1;
};

Start startOnce (const juce::File& program, bool memory)
{
    juce::TemporaryFile stamp (".txt");
    bench::FirstFrameWatch watch;
    Start s;
    if (! watch.error().empty())
    {
        say ("No start timed: " + juce::String (watch.error()));
        return s;
    }
    const auto t0 = bench::monotonicMs();
    const auto pid = startPlain ({ program.getFullPathName() }, { "TONMESA_FIRST_FRAME_FILE=" + stamp.getFile().getFullPathName() });
    if (pid < 0)
        return s;
    const auto seen = watch.waitForFirstFrame (30000);
    if (seen.steadyMs >= 0)
    {
        s.ms = seen.steadyMs - t0;
        s.windowsShown = seen.windowsShown;
        for (int waited = 0; waited < 2000 && ! stamp.getFile().loadFileAsString().endsWith ("\n"); waited += 5)
            pause (5);
        if (const auto text = stamp.getFile().loadFileAsString(); text.endsWith ("\n"))
            s.paintedMs = text.fromFirstOccurrenceOf ("first_frame_ms=", false, false).getDoubleValue() - t0;
        // A window taken down and made again soon after shows itself a second time.
        if (const auto again = watch.waitForNextWindowsFrame ((int) (seen.steadyMs + 300 - bench::monotonicMs())); again.steadyMs >= 0)
            s.madeAgainMs = again.steadyMs - t0;
        if (memory)
        {
            pause (juce::jmax (0, (int) (seen.steadyMs + settleMs - bench::monotonicMs())));
            s.rssKib = bench::residentKibOf (pid);
        }
    }
    kill (pid, SIGTERM);
    waitEnd (pid);
    return s;
}

// One pair from outside (outside-start.sh), `first` starting first: its line of figures.
Fields outsidePair (const juce::File& script, const juce::String& first)
{
    juce::TemporaryFile results (".txt");
    waitEnd (startPlain ({ "/bin/bash", script.getFullPathName(), "1", first }, {}, results.getFile()));
    for (auto& line : juce::StringArray::fromLines (results.getFile().loadFileAsString()))
        if (line.startsWith ("pair="))
            return parse (line);
    return {};
}

void keepParts (const Fields& f, const juce::String& prefix, std::map<juce::String, std::vector<double>>& parts)
{
    for (auto& [name, value] : f)
        if (name.startsWith (prefix))
            parts[name].push_back (value);
}

juce::String ms (double v) { return v < 0 ? juce::String ("n/a") : juce::String (v, 1) + " ms"; }
juce::String mib (double kib) { return kib < 0 ? juce::String ("n/a") : juce::String (kib / 1024.0, 1) + " MiB"; }
juce::String col (const juce::String& s, int w) { return s.paddedRight (' ', w); }

juce::String loadAverage()
{
    return juce::File ("/proc/loadavg").loadFileAsString().upToFirstOccurrenceOf ("/", false, false).trim()
        .upToLastOccurrenceOf (" ", false, false);
}

//==============================================================================
// Message-thread instructions under callgrind: each child writes one file per dump and
// thread; thread 1 is the message thread.
struct Counts
{
    std::map<juce::String, double> messageThread;   // by dump name, instructions
};

juce::File findValgrind()
{
    for (auto dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin"), ":", {}))
        if (auto f = juce::File (dir).getChildFile ("valgrind"); dir.startsWith ("/") && f.existsAsFile())
            return f;
    return {};
}

Counts underCallgrind (const juce::File& valgrind, juce::StringArray args, bool fromStart)
{
    auto dir = juce::File::createTempFile ("callgrind");
    dir.createDirectory();
    juce::StringArray command { valgrind.getFullPathName(), "--tool=callgrind", "--separate-threads=yes",
                                "--callgrind-out-file=" + dir.getChildFile ("out.%p").getFullPathName(),
                                "--log-file=" + dir.getChildFile ("log.%p").getFullPathName(),
                                fromStart ? "--instr-atstart=yes" : "--instr-atstart=no" };
    command.addArray (args);
    runToEnd (command);

    Counts counts;
    for (auto& f : dir.findChildFiles (juce::File::findFiles, false, "out.*"))
    {
        juce::String trigger;
        double total = -1;
        for (auto& line : juce::StringArray::fromLines (f.loadFileAsString()))
        {
            if (line.startsWith ("desc: Trigger: Client Request: "))
                trigger = line.fromFirstOccurrenceOf ("Client Request: ", false, false).trim();
            else if (line.startsWith ("summary:") || line.startsWith ("totals:"))
                total = line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue();
        }
        if (trigger.isEmpty() || total < 0)
            continue;
        if (f.getFileName().endsWith ("-01"))
            counts.messageThread[trigger] += total;
    }
    dir.deleteRecursively();
    return counts;
}

juce::String minstr (double v) { return v < 0 ? juce::String ("n/a") : juce::String (v / 1.0e6, 1) + " M"; }

// The figures beside their goals, for the summary at the end.
struct Goals
{
    juce::StringArray missed;
    void check (bool met, const juce::String& what)
    {
        if (! met)
            missed.add (what);
    }
};

bool drive()
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    const auto program = self.getSiblingFile ("Tonmesa");
    const auto minimal = self.getSiblingFile ("minimal_window");
    const auto plugInRun = self.getSiblingFile ("plugin_bench");
    const auto outside = self.getSiblingFile ("outside-start.sh");
    const int repeats = juce::jmax (1, juce::SystemStats::getEnvironmentVariable ("BENCH_REPEATS", "5").getIntValue());
    const int only = juce::SystemStats::getEnvironmentVariable ("BENCH_MODEL", "0").getIntValue(); // one model, while working
    const int sessionSwitches = 200;
    const int startPause = 200;   // ms between starts: the one before has left, as between a user's starts
    const auto loadAtStart = loadAverage();
    const auto startedAt = juce::Time::getCurrentTime();

    std::vector<double> minStart, minRss, appStart, appRss, startRatio, minPainted, appPainted, paintedRatio, minAgain, appAgain, minShown, appShown, benchAppRss, sessionRss, sessionLargest;
    std::vector<double> outMin, outApp, outRatio;
    std::map<juce::String, std::vector<double>> parts;   // the memory's parts, by field
    std::map<int, std::vector<double>> switchMs, switchCpu, buildMs, pageRss, ownMs, paintMs, revisitMs, revisitCpu, sessionMost, laterMs;
    std::map<int, int> filledCount, largestIn;
    std::vector<double> animationFrames;

    int pair = 0;
    for (int r = 0; r < repeats; ++r)
    {
        for (int model = 1; model <= modelCount; ++model)
        {
            if (only > 0 && model != only)
                continue;
            // The start: the program and the minimal window in turn, which goes first
            // alternating from pair to pair; then the same two timed from outside, the
            // other one first.
            const bool minimalFirst = pair % 2 == 0;
            Start m, a;
            for (int i = 0; i < 2; ++i)
            {
                pause (startPause);
                if ((i == 0) == minimalFirst)
                    m = startOnce (minimal, r == 0);
                else
                    a = startOnce (program, r == 0);
            }
            minStart.push_back (m.ms);
            appStart.push_back (a.ms);
            minRss.push_back (m.rssKib);
            appRss.push_back (a.rssKib);
            startRatio.push_back (m.ms > 0 && a.ms > 0 ? a.ms / m.ms : -1.0);
            minAgain.push_back (m.madeAgainMs);
            appAgain.push_back (a.madeAgainMs);
            minShown.push_back (m.windowsShown);
            appShown.push_back (a.windowsShown);
            minPainted.push_back (m.paintedMs);
            appPainted.push_back (a.paintedMs);
            paintedRatio.push_back (m.paintedMs > 0 && a.paintedMs > 0 ? a.paintedMs / m.paintedMs : -1.0);
            if (outside.existsAsFile())
            {
                auto f = outsidePair (outside, minimalFirst ? "tonmesa" : "minimal");
                outMin.push_back (f.count ("minimal_ms") ? f["minimal_ms"] : -1.0);
                outApp.push_back (f.count ("tonmesa_ms") ? f["tonmesa_ms"] : -1.0);
                outRatio.push_back (f.count ("ratio") ? f["ratio"] : -1.0);
            }
            ++pair;

            for (auto& line : runToEnd ({ self.getFullPathName(), "app", "T", juce::String (model) }))
                if (line.startsWith ("start_ms"))
                {
                    auto f = parse (line);
                    benchAppRss.push_back (f["rss_nodevice_kib"]);
                    keepParts (f, "nodevice_", parts);
                    switchMs[model].push_back (f["switch_ms"]);
                    switchCpu[model].push_back (f["switch_cpu_ms"]);
                    buildMs[model].push_back (f["build_ms"]);
                    pageRss[model].push_back (f["rss_page_kib"]);
                    revisitMs[model].push_back (f["revisit_ms"]);
                    revisitCpu[model].push_back (f["revisit_cpu_ms"]);
                    animationFrames.push_back (f["animation_frames"]);
                }
        }
        for (auto& line : runToEnd ({ plugInRun.getFullPathName(), juce::String (only) }))
            if (line.startsWith ("model="))
            {
                auto f = parse (line);
                const int model = (int) f["model"];
                filledCount[model] += (int) f["filled"];
                ownMs[model].push_back (f["filled"] > 0 ? f["own_ms"] : -1.0);
                paintMs[model].push_back (f["paint_ms"]);
            }
        if (r < 3)
            for (auto& line : runToEnd ({ self.getFullPathName(), "session", "T", juce::String (sessionSwitches) }))
                if (line.startsWith ("switches="))
                {
                    auto f = parse (line);
                    sessionRss.push_back (f["rss_session_kib"]);
                    sessionLargest.push_back (f["rss_largest_kib"]);
                    largestIn[(int) f["largest_model"]]++;
                    for (int model = 1; model <= modelCount; ++model)
                    {
                        const auto key = "rss_most_" + juce::String (model) + "_kib";
                        if (f.count (key))
                            sessionMost[model].push_back (f[key]);
                        if (f.count ("later_ms_" + juce::String (model)))
                            laterMs[model].push_back (f["later_ms_" + juce::String (model)]);
                    }
                    keepParts (f, "session_", parts);
                }
    }

    // Instructions: once each, they do not drift.
    const auto valgrind = findValgrind();
    std::vector<double> minInstr, appInstr;
    std::map<int, double> switchInstr, revisitInstr, plugInstr;
    auto count = [] (Counts& c, const char* name) { return c.messageThread.count (name) ? c.messageThread[name] : -1.0; };
    if (valgrind.existsAsFile())
    {
        auto m = underCallgrind (valgrind, { minimal.getFullPathName() }, true);
        minInstr.push_back (count (m, "first frame"));
        for (int model = 1; model <= modelCount; ++model)
        {
            if (only > 0 && model != only)
                continue;
            auto c = underCallgrind (valgrind, { self.getFullPathName(), "app", "0", juce::String (model) }, true);
            if (c.messageThread.count ("first frame"))
                appInstr.push_back (c.messageThread["first frame"]);
            switchInstr[model] = count (c, "switch");
            revisitInstr[model] = count (c, "second visit");
        }
        auto p = underCallgrind (valgrind, { plugInRun.getFullPathName(), juce::String (only) }, false);
        for (auto& [name, instr] : p.messageThread)
            if (name.startsWith ("plugin "))
                plugInstr[name.fromFirstOccurrenceOf (" ", false, false).getIntValue()] = instr;
    }

    const auto gif = self.getSiblingFile ("DeviceStatus.gif");
    const bool animationShown = ! animationFrames.empty()
                                && std::all_of (animationFrames.begin(), animationFrames.end(), [] (double n) { return n > 0; });

    Goals goals;
    const auto ratio = median (startRatio), outsideRatio = median (outRatio);
    say ("Tonmesa start-up benchmark: the program `make run` starts (" + program.getFullPathName() + ", with the data beside it), "
         + juce::String ((int) startRatio.size()) + " starts (" + juce::String (repeats)
         + " per model) beside a minimal JUCE window of 1050 x 580 built in the same run, each started as a shell does, in turn.");
    say ("Started " + startedAt.toString (true, true) + " with load average " + loadAtStart + "; ended with "
         + loadAverage() + " (" + juce::String (juce::SystemStats::getNumCpus()) + " cores).");
    say ("Status animation: " + (animationShown ? "loaded and running in every start, " + juce::String ((int) animationFrames.front())
                                                      + " frames of " + gif.getFullPathName()
                                                : juce::String ("MISSING (") + gif.getFullPathName() + ")"));
    say (valgrind.existsAsFile() ? "Instructions: the message thread's, counted by callgrind in one run each (the benchmark's build of the program)."
                                 : "Instructions: not counted (valgrind is not installed: make bench installs it).");
    say ({});
    say (col ("measure", 50) + col ("minimal", 12) + col ("Tonmesa", 12) + col ("ratio", 8) + "goal");
    say (col ("start to first frame on screen (pair ratios)", 50) + col (ms (median (minStart)), 12) + col (ms (median (appStart)), 12)
         + col (juce::String (ratio, 2), 8) + "ratio <= 1.5");
    goals.check (ratio > 0 && ratio <= 1.5, "start " + juce::String (ratio, 2) + "x the minimal window (<= 1.5)");
    say (col ("  painted, by the programs' own clocks", 50) + col (ms (median (minPainted)), 12) + col (ms (median (appPainted)), 12)
         + col (juce::String (median (paintedRatio), 2), 8) + "(the frame reaches the screen after)");
    const auto again = [] (const std::vector<double>& v)
    {
        const auto n = std::count_if (v.begin(), v.end(), [] (double x) { return x >= 0; });
        return n == 0 ? juce::String ("none") : ms (median (v)) + " (" + juce::String ((int) n) + ")";
    };
    // The fewest and the most windows shown before the first frame, over the starts.
    const auto shown = [] (const std::vector<double>& v)
    {
        std::vector<double> counted;
        std::copy_if (v.begin(), v.end(), std::back_inserter (counted), [] (double x) { return x >= 0; });
        if (counted.empty())
            return juce::String ("n/a");
        const auto [least, most] = std::minmax_element (counted.begin(), counted.end());
        return juce::String ((int) *least) + (*least == *most ? juce::String() : " to " + juce::String ((int) *most));
    };
    const auto appShownMost = appShown.empty() ? -1.0 : *std::max_element (appShown.begin(), appShown.end());
    const auto appShownLeast = appShown.empty() ? -1.0 : *std::min_element (appShown.begin(), appShown.end());
    say (col ("  windows shown before the first frame", 50) + col (shown (minShown), 12) + col (shown (appShown), 12)
         + col ({}, 8) + "1 (in every start)");
    goals.check (appShownLeast == 1 && appShownMost == 1, "windows shown before the first frame " + shown (appShown) + " (1)");
    say (col ("  window made again: its first frame", 50) + col (again (minAgain), 12) + col (again (appAgain), 12)
         + col ({}, 8) + "(in how many starts)");
    say (col ("  the same, from outside (shell, X server)", 50) + col (ms (median (outMin)), 12) + col (ms (median (outApp)), 12)
         + col (juce::String (outsideRatio, 2), 8) + "agrees within 0.1: "
         + (ratio > 0 && outsideRatio > 0 && std::abs (ratio - outsideRatio) <= 0.1 ? "yes" : "NO")
         + " (" + juce::String ((int) outRatio.size()) + " pairs)");
    goals.check (ratio > 0 && outsideRatio > 0 && std::abs (ratio - outsideRatio) <= 0.1,
                 "the start ratio " + juce::String (ratio, 2) + " against " + juce::String (outsideRatio, 2) + " from outside (within 0.1)");
    const auto startInstr = median (appInstr);
    say (col ("  message-thread instructions", 50) + col (minstr (median (minInstr)), 12) + col (minstr (startInstr), 12)
         + col ({}, 8) + "<= 55 M");
    goals.check (startInstr <= 55.0e6, "start instructions " + minstr (startInstr) + " (<= 55 M)");
    const auto noDevice = median (appRss);
    say (col ("resident memory, no-device screen", 50) + col (mib (median (minRss)), 12) + col (mib (noDevice), 12)
         + col ({}, 8) + "<= 32 MiB");
    goals.check (noDevice > 0 && noDevice <= 32 * 1024, "no-device screen " + mib (noDevice) + " (<= 32 MiB)");
    juce::String largestWhere;
    for (auto& [model, times] : largestIn)
        largestWhere << (largestWhere.isEmpty() ? "" : ", ") << modelNames[model - 1] << " in " << times << " of "
                     << (int) sessionLargest.size() << " sessions";
    const auto largest = sessionLargest.empty() ? -1.0 : *std::max_element (sessionLargest.begin(), sessionLargest.end());
    say (col ("resident memory, largest in a session", 50) + col ({}, 12) + col (mib (largest), 12) + col ({}, 8)
         + "<= 40 MiB (every page after the first round of " + juce::String (sessionSwitches) + " switches)");
    goals.check (largest > 0 && largest <= 40 * 1024, "a page in a session " + mib (largest) + " (<= 40 MiB)");
    juce::StringArray eachSession;
    for (size_t i = 0; i < sessionRss.size(); ++i)
        eachSession.add (mib (sessionLargest[i]) + " (" + mib (sessionRss[i]) + " at the end)");
    say ("  largest in each session: " + eachSession.joinIntoString (", ") + "; the page of the largest: " + largestWhere);
    say ("  the benchmark's build of the program, no-device screen: " + mib (median (benchAppRss)));
    for (auto* where : { "nodevice", "session" })
    {
        auto part = [&parts, where] (const char* name) { return mib (median (parts[juce::String (where) + "_" + name + "_kib"])); };
        say (juce::String ("  ") + (juce::String (where) == "nodevice" ? "no-device screen" : "after the switches")
             + ": anonymous " + part ("anon") + " (heap " + part ("heap_used") + " used of " + part ("heap_held")
             + ", picture blocks " + part ("blocks_used") + " used of " + part ("blocks_held") + "), program and libraries "
             + part ("file") + ", window pixels " + part ("shmem"));
    }
    say ({});
    auto instr = [] (const std::map<int, double>& m, int id) { return m.count (id) ? minstr (m.at (id)) : juce::String ("n/a"); };
    say (col ("model", 13) + col ("first switch", 14) + col ("(call)", 11) + col ("(CPU)", 11) + col ("(instr.)", 10)
         + col ("second visit", 14) + col ("(CPU)", 11) + col ("(instr.)", 10) + col ("later, session", 16)
         + col ("memory: fresh page", 20) + col ("most in session", 17) + col ("plug-in", 11) + col ("(instr.)", 10) + "+ one paint");
    for (int model = 1; model <= modelCount; ++model)
    {
        const auto name = juce::String (modelNames[model - 1]);
        const double first = median (switchMs[model]), second = median (revisitMs[model]), later = median (laterMs[model]);
        const double fresh = median (pageRss[model]), most = median (sessionMost[model]), own = median (ownMs[model]);
        say (col (name, 13) + col (ms (first), 14) + col ("(" + ms (median (buildMs[model])) + ")", 11)
             + col ("(" + ms (median (switchCpu[model])) + ")", 11) + col ("(" + instr (switchInstr, model) + ")", 10)
             + col (ms (second), 14) + col ("(" + ms (median (revisitCpu[model])) + ")", 11)
             + col ("(" + instr (revisitInstr, model) + ")", 10) + col (ms (later), 16) + col (mib (fresh), 20) + col (mib (most), 17)
             + col (filledCount[model] > 0 ? ms (own) : juce::String ("not filled"), 11)
             + col ("(" + instr (plugInstr, model) + ")", 10) + ms (median (paintMs[model])));
        if (only > 0 && model != only)
            continue;
        goals.check (first > 0 && first <= 20, name + " first switch " + ms (first) + " (<= 20 ms)");
        goals.check (second > 0 && second <= 20, name + " second visit " + ms (second) + " (<= 20 ms)");
        goals.check (later <= 20, name + " later visits in a session " + ms (later) + " (<= 20 ms)");
        for (auto* counted : { &switchInstr, &revisitInstr })
            goals.check (! counted->count (model) || counted->at (model) <= 25.0e6,
                         name + (counted == &switchInstr ? " first switch " : " second visit ") + instr (*counted, model) + " (<= 25 M)");
        goals.check (fresh > 0 && fresh <= 40 * 1024, name + " fresh page " + mib (fresh) + " (<= 40 MiB)");
        goals.check (most <= 40 * 1024, name + " page in a session " + mib (most) + " (<= 40 MiB)");
        goals.check (filledCount[model] > 0 && own <= 5, name + " plug-in " + ms (own) + " (<= 5 ms)");
    }
    say (col ("goal", 13) + col ("<= 20 ms", 14) + col ({}, 11) + col ({}, 11) + col ("(<= 25 M)", 10) + col ("<= 20 ms", 14)
         + col ({}, 11) + col ("(<= 25 M)", 10) + col ("<= 20 ms", 16) + col ("<= 40 MiB", 20) + col ("<= 40 MiB", 17)
         + col ("<= 5 ms", 11) + col ({}, 10) + "one paint");
    say ("  second visit: from the page of the model before it, once the first visit has settled; later, session: "
         "the median switch to the model's page in the 200-switch sessions after their first round.");
    say ({});
    say (goals.missed.isEmpty() ? juce::String ("Every goal met.")
                                : "Goals missed (" + juce::String (goals.missed.size()) + "): " + goals.missed.joinIntoString ("; "));

    if (! animationShown)
        say ("FAILED: the status animation was not loaded; the benchmark measured a program without its data.");
    return animationShown;
}

//==============================================================================
class BenchApp final : public ZorvankaControllerEditorApplication
{
public:
    void initialise (const juce::String& commandLine) override
    {
        auto args = juce::StringArray::fromTokens (commandLine, true);
        if (args[0] == "app")
        {
            ZorvankaControllerEditorApplication::initialise (commandLine);
            if (mainWindow != nullptr)
                run = std::make_unique<AppRun> (*this, args[1].getDoubleValue(), args[2].getIntValue());
        }
        else if (args[0] == "session")
        {
            ZorvankaControllerEditorApplication::initialise (commandLine);
            if (mainWindow != nullptr)
                session = std::make_unique<SessionRun> (*this, args[2].getIntValue());
        }
        else
        {
            if (! drive())
                setApplicationReturnValue (1);
            quit();
        }
    }

    void shutdown() override
    {
        run.reset();
        session.reset();
        ZorvankaControllerEditorApplication::shutdown();
    }

private:
    std::unique_ptr<AppRun> run;
    std::unique_ptr<SessionRun> session;
};
} // namespace

START_JUCE_APPLICATION (BenchApp)
