// Start-up benchmark of the program as `make run` builds it, beside a minimal
// JUCE window of the same size built in the same run (bench/MinimalWindow.cpp).
// It lies in the program's own folder, so it finds the data the program finds there
// ("DeviceStatus.gif", the translation tables); it fails when the animation is missing.
//
//   startup_bench                  runs everything and prints the table (medians)
//   startup_bench app T MODEL      one start of the program spawned at T (monotonic ms):
//                                  first painted frame, memory on the no-device screen,
//                                  then the switch to MODEL (1-11) to its next painted
//                                  frame and the memory with its page shown
//   startup_bench session T N      a start, then N switches through the eleven models,
//                                  each to its painted frame, and the memory after them
//
// The plug-in (every model plugged in on simulated ports) runs in plugin_bench, beside
// it (bench/PlugInBench.cpp): the simulated keyboards it links have no place in the
// program whose start is measured here.
//
// Times drift on a shared machine; the ratio to the minimal window is the figure.
// The model switch also shows the message thread's CPU time from the switch to
// the end of its frame, which a loaded machine stretches less than wall time.
// Instruction counts do not drift: with valgrind installed, each run is repeated once
// under callgrind, and the message thread's instructions are shown beside the times.
#include "BenchClock.h"
#include "BenchRun.h"

#include "app/Application.h"
#include "app/MainComponent.h"
#include "platform/Platform.h"
#include "resources/PicturePixels.h"
#include "resources/Pictures.h"

#include <algorithm>
#include <map>
#if defined(__GLIBC__)
 #include <malloc.h>
#endif
#include <optional>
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
        mc->modelSelector.setSelectedId (modelId, juce::sendNotificationSync);
        buildMs = bench::monotonicMs() - t0;
        probe.toFront (false);
        probe.repaint();
    }

    void pageSettled()
    {
        rssPage = bench::residentKib();
        pageFields = memoryFields ("page");
        finish();
    }

    void finish()
    {
        say (juce::String::formatted ("start_ms=%.2f rss_nodevice_kib=%ld switch_ms=%.2f switch_cpu_ms=%.2f switch_sys_ms=%.2f "
                                      "switch_faults=%ld build_ms=%.2f rss_page_kib=%ld pictures_kib=%ld animation_frames=%d",
                                      startMs, rssNoDevice, switchMs, switchCpuMs, switchSysMs, switchFaults, buildMs, rssPage,
                                      (long) (Pictures::drawnBytes() / 1024), animationFrames)
             + noDeviceFields + pageFields);
        juce::JUCEApplicationBase::quit();
    }

    double spawnMs;
    int modelId;
    MainComponent* mc = nullptr;
    FrameProbe probe;
    double startMs = -1, switchMs = -1, switchCpuMs = -1, switchSysMs = -1, buildMs = -1;
    long switchFaults = -1;
    long rssNoDevice = -1, rssPage = -1;
    juce::String noDeviceFields, pageFields;
    int animationFrames = 0;
};

//==============================================================================
// A start, then switch after switch through the eleven models, each as soon as the
// previous one has painted its frame; the memory once the last has settled.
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
        probe.onFrame = [this] { next(); };
        mc->modelSelector.setSelectedId (model, juce::sendNotificationSync);
        probe.toFront (false);
        probe.repaint();
    }

    void finish()
    {
        say (juce::String::formatted ("switches=%d rss_session_kib=%ld", made, bench::residentKib()) + memoryFields ("session"));
        juce::JUCEApplicationBase::quit();
    }

    int switches, made = 0;
    MainComponent* mc = nullptr;
    FrameProbe probe;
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

// Runs a child to its end; an argument "T" becomes the time of the spawn.
juce::StringArray spawn (juce::StringArray args)
{
    juce::ChildProcess child;
    const auto stampAt = args.indexOf ("T");
    if (stampAt >= 0)
        args.set (stampAt, juce::String (bench::monotonicMs(), 3));
    if (! child.start (args))
        return {};
    auto out = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    return juce::StringArray::fromLines (out);
}

double median (std::vector<double> v)
{
    v.erase (std::remove_if (v.begin(), v.end(), [] (double x) { return x < 0.0; }), v.end());
    if (v.empty())
        return -1.0;
    std::sort (v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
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
                                fromStart ? "--instr-atstart=yes" : "--instr-atstart=no" };
    command.addArray (args);
    spawn (command);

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

bool drive()
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    const auto minimal = self.getSiblingFile ("minimal_window");
    const auto plugInRun = self.getSiblingFile ("plugin_bench");
    const int repeats = juce::jmax (1, juce::SystemStats::getEnvironmentVariable ("BENCH_REPEATS", "5").getIntValue());
    const int only = juce::SystemStats::getEnvironmentVariable ("BENCH_MODEL", "0").getIntValue(); // one model, while working
    const int sessionSwitches = 200;
    const auto loadAtStart = loadAverage();
    const auto startedAt = juce::Time::getCurrentTime();

    std::vector<double> minStart, minRss, appStart, appRss, sessionRss;
    std::map<juce::String, std::vector<double>> parts;   // the memory's parts, by field
    std::map<int, std::vector<double>> switchMs, switchCpu, buildMs, pageRss, ownMs, paintMs;
    std::map<int, int> filledCount;
    std::vector<double> animationFrames;

    for (int r = 0; r < repeats; ++r)
    {
        for (int model = 1; model <= modelCount; ++model)
        {
            if (only > 0 && model != only)
                continue;
            for (auto& line : spawn ({ minimal.getFullPathName(), "T" }))
                if (line.startsWith ("start_ms"))
                {
                    auto f = parse (line);
                    minStart.push_back (f["start_ms"]);
                    minRss.push_back (f["rss_kib"]);
                }
            for (auto& line : spawn ({ self.getFullPathName(), "app", "T", juce::String (model) }))
                if (line.startsWith ("start_ms"))
                {
                    auto f = parse (line);
                    appStart.push_back (f["start_ms"]);
                    appRss.push_back (f["rss_nodevice_kib"]);
                    keepParts (f, "nodevice_", parts);
                    switchMs[model].push_back (f["switch_ms"]);
                    switchCpu[model].push_back (f["switch_cpu_ms"]);
                    buildMs[model].push_back (f["build_ms"]);
                    pageRss[model].push_back (f["rss_page_kib"]);
                    animationFrames.push_back (f["animation_frames"]);
                }
        }
        for (auto& line : spawn ({ plugInRun.getFullPathName(), juce::String (only) }))
            if (line.startsWith ("model="))
            {
                auto f = parse (line);
                const int model = (int) f["model"];
                filledCount[model] += (int) f["filled"];
                ownMs[model].push_back (f["filled"] > 0 ? f["own_ms"] : -1.0);
                paintMs[model].push_back (f["paint_ms"]);
            }
        if (r < 3)
            for (auto& line : spawn ({ self.getFullPathName(), "session", "T", juce::String (sessionSwitches) }))
                if (line.startsWith ("switches="))
                {
                    auto f = parse (line);
                    sessionRss.push_back (f["rss_session_kib"]);
                    keepParts (f, "session_", parts);
                }
    }

    // Instructions: once each, they do not drift.
    const auto valgrind = findValgrind();
    std::vector<double> minInstr, appInstr;
    std::map<int, double> switchInstr, plugInstr;
    if (valgrind.existsAsFile())
    {
        auto m = underCallgrind (valgrind, { minimal.getFullPathName(), "0" }, true);
        minInstr.push_back (m.messageThread.count ("first frame") ? m.messageThread["first frame"] : -1.0);
        for (int model = 1; model <= modelCount; ++model)
        {
            if (only > 0 && model != only)
                continue;
            auto c = underCallgrind (valgrind, { self.getFullPathName(), "app", "0", juce::String (model) }, true);
            if (c.messageThread.count ("first frame"))
                appInstr.push_back (c.messageThread["first frame"]);
            switchInstr[model] = c.messageThread.count ("switch") ? c.messageThread["switch"] : -1.0;
        }
        auto p = underCallgrind (valgrind, { plugInRun.getFullPathName(), juce::String (only) }, false);
        for (auto& [name, instr] : p.messageThread)
            if (name.startsWith ("plugin "))
                plugInstr[name.fromFirstOccurrenceOf (" ", false, false).getIntValue()] = instr;
    }

    const auto gif = self.getSiblingFile ("DeviceStatus.gif");
    const bool animationShown = ! animationFrames.empty()
                                && std::all_of (animationFrames.begin(), animationFrames.end(), [] (double n) { return n > 0; });

    const auto ms0 = median (minStart), ms1 = median (appStart);
    say ("Tonmesa start-up benchmark: the program `make run` starts (" + self.getParentDirectory().getFullPathName()
         + "), medians of " + juce::String ((int) appStart.size()) + " starts (" + juce::String (repeats)
         + " per model), beside a minimal JUCE window of 1050 x 580 built in the same run.");
    say ("Started " + startedAt.toString (true, true) + " with load average " + loadAtStart + "; ended with "
         + loadAverage() + " (" + juce::String (juce::SystemStats::getNumCpus()) + " cores).");
    say ("Status animation: " + (animationShown ? "loaded and running in every start, " + juce::String ((int) animationFrames.front())
                                                      + " frames of " + gif.getFullPathName()
                                                : juce::String ("MISSING (") + gif.getFullPathName() + ")"));
    say (valgrind.existsAsFile() ? "Instructions: the message thread's, counted by callgrind in one run each."
                                 : "Instructions: not counted (valgrind is not installed: make bench installs it).");
    say ({});
    say (col ("measure", 44) + col ("minimal", 12) + col ("Tonmesa", 12) + col ("ratio", 8) + "goal");
    say (col ("start to first painted frame", 44) + col (ms (ms0), 12) + col (ms (ms1), 12)
         + col (juce::String (ms1 / ms0, 2), 8) + "ratio <= 1.5");
    say (col ("  message-thread instructions", 44) + col (minstr (median (minInstr)), 12) + col (minstr (median (appInstr)), 12)
         + col ({}, 8) + "<= 55 M");
    say (col ("resident memory, no-device screen", 44) + col (mib (median (minRss)), 12) + col (mib (median (appRss)), 12)
         + col ({}, 8) + "<= 32 MiB");
    say (col ("resident memory after " + juce::String (sessionSwitches) + " switches", 44) + col ({}, 12)
         + col (mib (median (sessionRss)), 12) + col ({}, 8) + "<= 40 MiB");
    juce::StringArray eachSession;
    for (auto kib : sessionRss)
        eachSession.add (mib (kib));
    say ("  each session: " + eachSession.joinIntoString (", "));
    for (auto* where : { "nodevice", "session" })
    {
        auto part = [&parts, where] (const char* name) { return mib (median (parts[juce::String (where) + "_" + name + "_kib"])); };
        say (juce::String ("  ") + (juce::String (where) == "nodevice" ? "no-device screen" : "after the switches")
             + ": anonymous " + part ("anon") + " (heap " + part ("heap_used") + " used of " + part ("heap_held")
             + ", picture blocks " + part ("blocks_used") + " used of " + part ("blocks_held") + "), program and libraries "
             + part ("file") + ", window pixels " + part ("shmem"));
    }
    say ({});
    say (col ("model", 13) + col ("switch to next frame", 22) + col ("(switch call)", 15) + col ("(thread CPU)", 14)
         + col ("(instructions)", 16) + col ("memory, page shown", 20) + col ("plug-in own work", 18) + col ("(instructions)", 16)
         + "+ one paint");
    for (int model = 1; model <= modelCount; ++model)
    {
        auto instr = [] (const std::map<int, double>& m, int id) { return m.count (id) ? minstr (m.at (id)) : juce::String ("n/a"); };
        say (col (modelNames[model - 1], 13) + col (ms (median (switchMs[model])), 22) + col ("(" + ms (median (buildMs[model])) + ")", 15)
             + col ("(" + ms (median (switchCpu[model])) + ")", 14) + col ("(" + instr (switchInstr, model) + ")", 16)
             + col (mib (median (pageRss[model])), 20)
             + col (filledCount[model] > 0 ? ms (median (ownMs[model])) : juce::String ("not filled"), 18)
             + col ("(" + instr (plugInstr, model) + ")", 16) + ms (median (paintMs[model])));
    }
    say (col ("goal", 13) + col ("<= 20 ms", 22) + col ({}, 15) + col ({}, 14) + col ("(<= 25 M)", 16) + col ("<= 40 MiB", 20)
         + col ("<= 5 ms", 18) + col ({}, 16) + "one paint");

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
