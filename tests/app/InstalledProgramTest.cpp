#include "ProgramOnScreen.h"
#include "ScreenImages.h"
#include "support/StartedProgram.h"
#include "support/TestHelpers.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace
{
// The program this build made, installed with `cmake --install` into a prefix of its own.
juce::String installInto (const juce::File& prefix)
{
    juce::ChildProcess install;
    if (! install.start (juce::StringArray { TONMESA_CMAKE_COMMAND, "--install", TONMESA_BUILD_DIR, "--prefix",
                                             prefix.getFullPathName() }))
        return "cmake did not start";
    const auto output = install.readAllProcessOutput();
    if (! install.waitForProcessToFinish (120000) || install.getExitCode() != 0)
        return "cmake --install failed: " + output;
    return {};
}

std::string path (const juce::File& f) { return f.getFullPathName().toStdString(); }

// The environment of a session on the display, as a user's shell starts a program: the home
// folder, the PATH and the language it is given, and nothing else of this test's (among it
// the font folder this test program set for itself).
std::vector<std::string> sessionEnvironment (const juce::File& home, const std::string& display, const std::string& searchPath,
                                             const std::string& language)
{
    return { "HOME=" + path (home), "PATH=" + searchPath, "LC_ALL=" + language, "DISPLAY=" + display };
}

// What a shell runs for a command without a slash: the first file of that name on the PATH
// that it may execute (the file itself, not what a symlink points at).
juce::File foundOnPath (const juce::String& name, const juce::String& searchPath)
{
    for (auto& folder : juce::StringArray::fromTokens (searchPath, ":", {}))
        if (auto f = juce::File (folder).getChildFile (name); f.existsAsFile() && ::access (path (f).c_str(), X_OK) == 0)
            return f;
    return {};
}

// The installed program, started as a shell starts it, on an X server of the test's own,
// up to its first frame.
class RunningProgram
{
public:
    RunningProgram (const juce::File& file, const std::string& startedAs, const juce::File& folder, const juce::File& home,
                    const std::string& searchPath, const std::string& language)
    {
        if (! display.error().empty())
        {
            problem = "no X server: " + display.error();
            return;
        }
        shown = std::make_unique<ProgramOnScreen> (display.name(), path (file),
                                                   sessionEnvironment (home, display.name(), searchPath, language), home,
                                                   path (folder), startedAs);
        problem = shown->error();
        if (! problem.empty())
            return;
        const auto windows = shown->watch().windowsOf (shown->program().id());
        if (windows.empty() || windows.back().shown.empty())
            problem = "the program shows no window:\n" + describe (windows);
        else
            window = windows.back().shown.back();
    }

    const std::string& error() const { return problem; }

    // What the window shows in an area of it, in the window's own coordinates.
    juce::Image shot (juce::Rectangle<int> area)
    {
        shown->watch().follow (0);
        return imageOf (shown->watch().pixels ({ window.x + area.getX(), window.y + area.getY(), area.getWidth(), area.getHeight() }));
    }

    // The files below the folder that the program has mapped (FreeType keeps the font file it
    // reads from mapped for as long as the face lives).
    juce::StringArray filesMappedBelow (const juce::File& folder) const
    {
        const auto maps = juce::StringArray::fromLines (
            juce::File ("/proc/" + juce::String (shown->program().id()) + "/maps").loadFileAsString());
        juce::StringArray mapped;
        for (auto& line : maps)
            if (line.contains (folder.getFullPathName()))
                mapped.addIfNotAlreadyThere (line.fromFirstOccurrenceOf (folder.getFullPathName(), true, false));
        return mapped;
    }

private:
    const OwnDisplay display;
    std::unique_ptr<ProgramOnScreen> shown;
    Place window;
    std::string problem;
};

// The window's areas that say something in words on the screen shown with no keyboard: the
// model selector's "Not Connected" and the "NO DEVICE CONNECTED" below the status picture;
// and the square of the status picture itself.
const juce::Rectangle<int> selectorText { 207, 28, 205, 20 };
const juce::Rectangle<int> noDeviceText { 375, 410, 300, 30 };
const juce::Rectangle<int> statusPicture { 375, 100, 300, 300 };
} // namespace

// The program installed once with `cmake --install` into a prefix of the test's own, for
// every test here.
class InstalledProgram : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefixFolder = new TempFolder();
        installError = new juce::String (installInto (prefixFolder->get()));
    }

    static void TearDownTestSuite()
    {
        delete installError;
        delete prefixFolder;
    }

    void SetUp() override { ASSERT_TRUE (installError->isEmpty()) << *installError; }

    static const juce::File& prefix() { return prefixFolder->get(); }
    static juce::File installedProgram() { return prefix().getChildFile ("bin/Tonmesa"); }

    static inline TempFolder* prefixFolder = nullptr;
    static inline juce::String* installError = nullptr;
};

// Installed with `cmake --install` and started from the prefix's bin folder, the program
// finds its font in the installed data folder (share/tonmesa/fonts, its licence beside it)
// and maps that file, reading only what it draws, as the program in the build tree does with
// the font folder beside it; it does not copy the whole font built into it into memory at
// each start. The rest of its data is installed as well.
TEST_F (InstalledProgram, ReadsItsFontFromTheInstalledFileNotACopy)
{
    const char* const installed[] = { "bin/Tonmesa",
                                      "share/tonmesa/fonts/TonmesaSans.otf",
                                      "share/tonmesa/fonts/NOTO-COPYRIGHT",
                                      "share/tonmesa/translate.tnms",
                                      "share/tonmesa/translate_ES.tnms",
                                      "share/tonmesa/DeviceStatus.gif",
                                      "lib/udev/rules.d/70-tonmesa-keyboards.rules" };
    for (auto* file : installed)
        EXPECT_TRUE (prefix().getChildFile (file).existsAsFile()) << file << " is not installed";
    const auto font = prefix().getChildFile ("share/tonmesa/fonts/TonmesaSans.otf");
    ASSERT_TRUE (font.hasIdenticalContentTo (sourceFile ("resources/font/TonmesaSans.otf")));
    ASSERT_FALSE (prefix().getChildFile ("bin/fonts").exists()) << "the installed program has no font folder beside it";

    const TempFolder home;
    RunningProgram program (installedProgram(), {}, home.get(), home.get(), "/usr/local/bin:/usr/bin:/bin", "C.UTF-8");
    ASSERT_EQ (program.error(), "");
    const auto mapped = program.filesMappedBelow (prefix());
    EXPECT_TRUE (mapped.contains (font.getFullPathName())) << "the installed files it maps: " << mapped.joinIntoString (", ");
}

// However a user's shell starts the installed program, from whatever folder, it reads the
// data installed with it: on a Chinese screen its language table (the window speaks
// Chinese), its status animation (the picture moves) and its font file (mapped). Started by
// its name, the program is told only that name: it finds its own folder from the file the
// system ran, not from the name resolved against the folder the user is in.
TEST_F (InstalledProgram, FindsItsDataHoweverItIsStarted)
{
    const TempFolder home, elsewhere;
    const auto systemPath = std::string ("/usr/local/bin:/usr/bin:/bin");
    const auto installedBin = path (installedProgram().getParentDirectory());
    const auto linkFolder = elsewhere.get().getChildFile ("bin");
    ASSERT_TRUE (linkFolder.createDirectory());
    const auto link = linkFolder.getChildFile ("Tonmesa");
    ASSERT_TRUE (installedProgram().createSymbolicLink (link, true));

    // The same program on an English screen, started by its full path: what the window says
    // in English, to tell the Chinese from.
    RunningProgram english (installedProgram(), {}, home.get(), home.get(), systemPath, "C.UTF-8");
    ASSERT_EQ (english.error(), "");
    const auto englishSelector = english.shot (selectorText), englishNoDevice = english.shot (noDeviceText);

    struct Start
    {
        const char* how;
        juce::File folder;         // where the user is
        std::string typed;         // what the user typed
        std::string searchPath;    // the PATH of the session
    };
    const Start starts[] = {
        { "by its name through PATH", home.get(), "Tonmesa", installedBin + ":" + systemPath },
        { "by its name through a symlink on PATH", home.get(), "Tonmesa", path (linkFolder) + ":" + systemPath },
        { "by a relative path", home.get(), installedProgram().getRelativePathFrom (home.get()).toStdString(), systemPath },
        { "by its full path", home.get(), path (installedProgram()), systemPath },
    };
    for (auto& start : starts)
    {
        SCOPED_TRACE (start.how);
        // The file the shell runs for what was typed.
        const auto file = juce::String (start.typed).containsChar ('/')
                              ? start.folder.getChildFile (start.typed)
                              : foundOnPath (start.typed, start.searchPath);
        ASSERT_TRUE (file.existsAsFile()) << start.typed;

        RunningProgram program (file, start.typed, start.folder, home.get(), start.searchPath, "zh_CN.UTF-8");
        ASSERT_EQ (program.error(), "");

        EXPECT_GT (countPixelsDiffering (program.shot (selectorText), englishSelector, { 0, 0, selectorText.getWidth(), selectorText.getHeight() }), 20)
            << "the model selector reads as on the English screen: the language table was not read";
        EXPECT_GT (countPixelsDiffering (program.shot (noDeviceText), englishNoDevice, { 0, 0, noDeviceText.getWidth(), noDeviceText.getHeight() }), 20)
            << "\"NO DEVICE CONNECTED\" reads as on the English screen: the language table was not read";

        // The animation moves: shots of its square a moment apart show several pictures
        // (a still picture, or an empty animation in its place, shows at most two).
        std::vector<juce::Image> seen;
        const juce::Rectangle<int> square { 0, 0, statusPicture.getWidth(), statusPicture.getHeight() };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (seen.size() < 3 && std::chrono::steady_clock::now() < until)
        {
            const auto picture = program.shot (statusPicture);
            if (std::none_of (seen.begin(), seen.end(), [&] (const juce::Image& s) { return countPixelsDiffering (s, picture, square) == 0; }))
                seen.push_back (picture);
            std::this_thread::sleep_for (std::chrono::milliseconds (60));
        }
        EXPECT_GE (seen.size(), 3u) << "the status picture does not move: the animation was not read";

        const auto mapped = program.filesMappedBelow (prefix());
        EXPECT_TRUE (mapped.contains (path (prefix().getChildFile ("share/tonmesa/fonts/TonmesaSans.otf"))))
            << "the installed files it maps: " << mapped.joinIntoString (", ");
    }
}
