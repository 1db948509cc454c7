// The program as a user meets it on a desktop: a window manager (openbox, icewm) or none on
// an X server of the test's own, the program started as a shell starts it, and everything
// done through the X server as a user does it (XTEST): clicks on the controls where the
// window shows them, on the window manager's title bars, keys, a double click that
// maximises, a drag with Alt and the right button that resizes. What is checked is what the
// window manager and the screen show: where each window is, how large, its frame, whose
// dialog it is and which is in front, what the user's keys did, which pop-ups stay open,
// and what the program tells the window manager of its window.
#include "ProgramOnScreen.h"
#include "ScreenImages.h"
#include "account/SignInStorage.h"
#include "fakes/FakeServices.h"
#include "support/StartedProgram.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// A picture of the whole screen, for a failure: "window-manager-<what>-<n>.png".
void writeScreenOfAFailure (ProgramWindows& watch, const juce::String& what)
{
    static int n = 0;
    writePng (imageOf (watch.pixels ({ 0, 0, watch.screenWidth(), watch.screenHeight() })),
              "window-manager-" + what + "-" + juce::String (++n) + ".png");
}

// A desktop: its screen, what it says of its scale (Xft.dpi, 0 for none; GNOME's window
// scale, 0 for none), the scale the program draws at, and its window manager (none: a bare X
// server, where the program's windows are where it puts them and have no frames).
struct DesktopCase
{
    const char* name;
    int width, height;
    int xftDpi, gnomeWindowScale;
    double scale;
    std::optional<WindowManager::Kind> windowManager = WindowManager::Kind::openbox;
    // The window manager says the frame of the program's window only after the program has
    // stopped waiting for it: it is stopped while the program starts, until its first frame.
    bool frameToldLate = false;
};

const DesktopCase onePlainScreen { "1920 x 1080 at 1x", 1920, 1080, 0, 0, 1.0 };
const DesktopCase aBareXServer { "1920 x 1080 at 1x, no window manager", 1920, 1080, 0, 0, 1.0, std::nullopt };
const DesktopCase icewmScreen { "1920 x 1080 at 1x under icewm", 1920, 1080, 0, 0, 1.0, WindowManager::Kind::icewm };
const DesktopCase xfwm4Screen { "1920 x 1080 at 1x under xfwm4", 1920, 1080, 0, 0, 1.0, WindowManager::Kind::xfwm4 };
const DesktopCase fourKScreens[] = {
    { "4K, no scale said", 3840, 2160, 0, 0, 1.0 },
    { "4K at Xft.dpi 120", 3840, 2160, 120, 0, 1.25 },
    { "4K at Xft.dpi 144", 3840, 2160, 144, 0, 1.5 },
    { "4K at Xft.dpi 192", 3840, 2160, 192, 0, 2.0 },
    { "4K with GNOME's window scale 2 and its Xft.dpi 192", 3840, 2160, 192, 2, 2.0 },
};

// Waits are long enough for a program under a sanitizer, many times slower; each ends as
// soon as what it waits for is there.
constexpr int seconds (int n) { return n * 1000; }

// JUCE lets a window's picture go after three seconds without painting, and at its next
// paint makes a new one and tells the X server the window's place again: a user who leaves
// the program alone for longer meets the program as it is then.
constexpr int longerThanJuceKeepsAPicture = 3500;

std::string text (const Place& p)
{
    std::ostringstream out;
    out << "(" << p.x << "," << p.y << ") " << p.width << "x" << p.height;
    return out.str();
}

std::string describe (const ManagedWindow& w)
{
    std::ostringstream out;
    out << "\"" << w.title << "\"" << (w.popup ? " (a pop-up)" : "") << " at " << text (w.place) << " in a frame of "
        << w.frame.left << "," << w.frame.right << "," << w.frame.top << "," << w.frame.bottom << ", limits " << w.minWidth
        << "x" << w.minHeight << " to " << w.maxWidth << "x" << w.maxHeight << (w.givesPlace ? ", its place given" : ", no place given") << ", dialog of 0x" << std::hex << w.transientFor
        << std::dec << ", types";
    for (auto& t : w.types)
        out << " " << t;
    out << ", states";
    for (auto& t : w.states)
        out << " " << t;
    return out.str();
}

bool has (const std::vector<std::string>& names, const std::string& name)
{
    return std::find (names.begin(), names.end(), name) != names.end();
}

juce::Point<int> centreOf (const Place& p) { return { p.x + p.width / 2, p.y + p.height / 2 }; }

bool inside (const Place& inner, const Place& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
           && inner.y + inner.height <= outer.y + outer.height;
}

// The share of the pixels in the area that are of the accent (orange 0xDE7200), in any of
// the shades a button takes (pressed it is darker), and not the beige of the keys.
double shareOfAccent (const ScreenPixels& p)
{
    int accent = 0;
    for (auto rgb : p.rgb)
    {
        const int r = (int) (rgb >> 16) & 0xff, g = (int) (rgb >> 8) & 0xff, b = (int) rgb & 0xff;
        accent += r >= 0x90 && g >= 0x40 && g * 10 <= r * 7 && b <= 0x40 ? 1 : 0;
    }
    return p.rgb.empty() ? 0.0 : (double) accent / (double) p.rgb.size();
}

// The names of the files in the folder that end in `ending` (".MOTE"), sorted; "MyFile.MOTE".
std::vector<std::string> filesEndingIn (const juce::File& folder, const juce::String& ending)
{
    std::vector<std::string> names;
    for (auto& f : folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*" + ending))
        names.push_back (f.getFileName().toStdString());
    std::sort (names.begin(), names.end());
    return names;
}

std::vector<std::string> foldersIn (const juce::File& folder)
{
    std::vector<std::string> names;
    for (auto& f : folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false))
        names.push_back (f.getFileName().toStdString());
    std::sort (names.begin(), names.end());
    return names;
}

std::string listed (const std::vector<std::string>& names)
{
    std::string out;
    for (auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}

// The models of the list at the top of the main window, by their place in it (the first is
// reached with one Down), and the extension of their preset files.
struct Model
{
    const char* name;
    int place;
    const char* extension;
};
const Model plexa49 { "Plexa 49", 1, ".plexa49" }, mote { "MOTE", 8, ".MOTE" };

// Controls of the main window, at fractions of its width and height: the model list, an
// empty stretch of the bar at its top, the user menu that stands in the place of "Sign in"
// once the user is signed in, the Export button, and the "+" of the Keyboard section's
// channel on the MOTE page.
const juce::Point<float> modelList { 0.3071f, 0.0655f }, emptyTopBar { 0.6f, 0.0655f }, userMenu { 0.889f, 0.063f },
    exportButton { 0.0475f, 0.9055f }, moteChannelPlus { 0.1229f, 0.4517f };

// A user's session on a desktop of its own: an X server with the desktop's settings, a
// window manager (or none), and the program started as the user starts it, in a home folder
// of its own. `beforeStart` is given the program's config folder (the home folder's
// ".config/Tonmesa") before the program starts, to put there what an earlier run left.
class Session
{
public:
    explicit Session (const DesktopCase& c, const std::function<void (const juce::File&)>& beforeStart = {})
        : scale (c.scale), managed (c.windowManager.has_value()), display (c.width, c.height)
    {
        if (! display.error().empty())
        {
            problem = display.error();
            return;
        }
        settings = std::make_unique<DesktopSettings> (display.name());
        if (c.xftDpi != 0)
            settings->setResources ("Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t" + std::to_string (c.xftDpi) + "\n");
        if (c.gnomeWindowScale != 0)
            settings->publishIntegerSetting ("Gdk/WindowScalingFactor", c.gnomeWindowScale);
        if (c.windowManager)
        {
            windowManager = std::make_unique<WindowManager> (display.name(), home.get().getFullPathName().toStdString(),
                                                             *c.windowManager);
            if (! windowManager->error().empty())
            {
                problem = "the window manager: " + windowManager->error();
                return;
            }
        }
        input = std::make_unique<UserInput> (display.name());
        if (! input->error().empty())
        {
            problem = input->error();
            return;
        }
        if (beforeStart)
            beforeStart (configFolder());
        const auto path = [] (const juce::File& f) { return f.getFullPathName().toStdString(); };
        if (c.frameToldLate && windowManager != nullptr)
        {
            // Stopped once it has started, in its event loop: it answers a question first. (A
            // window manager that has just taken the screen may not hear the first questions.)
            ProgramWindows asking (display.name());
            bool answers = false;
            for (int waited = 0; ! answers && waited < seconds (20); waited += 500)
                answers = asking.waitForWindowManager (500);
            if (! answers)
            {
                problem = "the window manager does not answer";
                return;
            }
            windowManager->stopAnswering();
        }
        program = std::make_unique<ProgramOnScreen> (
            display.name(), TONMESA_PROGRAM_FILE,
            environmentWith ({ "DISPLAY=" + display.name(), "HOME=" + path (home.get()),
                               "XDG_CONFIG_HOME=" + path (home.get().getChildFile (".config")) }),
            home.get());
        if (windowManager != nullptr)
            windowManager->answerAgain();
        problem = program->error();
        if (problem.empty() && ! waitForWindow ("Tonmesa", seconds (20), [] (auto&) { return true; }))
        {
            problem = "no main window on the screen; the program's windows:";
            for (auto& w : watch().shownWindows (pid()))
                problem += "\n" + describe (w);
            problem += "\nand the windows made: " + testing_support::describe (watch().windowsOf (pid()));
        }
    }

    const std::string& error() const { return problem; }
    // What the program and its toolkit printed so far.
    std::string output() const { return program != nullptr ? program->output().toStdString() : std::string(); }
    ProgramWindows& watch() { return program->watch(); }
    int pid() const { return program->program().id(); }
    UserInput& user() { return *input; }
    int screenWidth() { return watch().screenWidth(); }
    int screenHeight() { return watch().screenHeight(); }
    // The user's home folder, where the program's choosers start (it has no Documents folder).
    const juce::File& homeFolder() const { return home.get(); }
    juce::File configFolder() const { return home.get().getChildFile (".config").getChildFile ("Tonmesa"); }

    // The main window, once a window manager has it in its frame (on a bare X server, once
    // it is shown).
    ManagedWindow mainWindow()
    {
        auto w = waitForWindow ("Tonmesa", seconds (20),
                                [this] (auto& m) { return ! m.popup && (! managed || (m.framed && m.frame.top > 0)); });
        EXPECT_TRUE (w.has_value()) << "the main window is not on the screen" << (managed ? " in a frame" : "");
        return w.value_or (ManagedWindow {});
    }

    // The point of the main window at fractions of its width and height, where the window
    // shows the control placed there (its layout is in fractions of the window).
    juce::Point<int> at (float fx, float fy)
    {
        const auto m = mainWindow().place;
        return { m.x + juce::roundToInt (fx * (float) m.width), m.y + juce::roundToInt (fy * (float) m.height) };
    }
    juce::Point<int> at (juce::Point<float> f) { return at (f.x, f.y); }

    void clickAt (juce::Point<int> p) { input->click (p.x, p.y); }

    // A click on the middle of the main window's title bar, left of its title, once the
    // window manager has handled it (raised a window, given one the keyboard focus).
    void clickMainTitleBar()
    {
        const auto m = mainWindow();
        input->click (m.place.x + m.place.width / 4, m.place.y - m.frame.top / 2);
        EXPECT_TRUE (watch().waitForWindowManager (seconds (20))) << "the window manager does not answer";
    }

    // The program's pop-up on the screen (a list, a menu): a window of its own that no
    // window manager handles.
    std::optional<ManagedWindow> popup()
    {
        for (auto& w : watch().shownWindows (pid()))
            if (w.popup)
                return w;
        return std::nullopt;
    }

    std::optional<ManagedWindow> waitForPopup (int ms = seconds (20))
    {
        std::optional<ManagedWindow> shown;
        pumpUntilScreen ([&] { return (shown = popup()).has_value(); }, ms);
        return shown;
    }

    bool waitUntilNoPopup() { return pumpUntilScreen ([&] { return ! popup().has_value(); }, seconds (20)); }

    // How long the pop-up stays on the screen, looked at for `ms` at most.
    int popupHeldFor (const ManagedWindow& shownPopup, int ms)
    {
        return heldFor ([&]
                        {
                            const auto shown = popup();
                            return shown && shown->id == shownPopup.id;
                        },
                        ms);
    }

    // The model's page is there once "Sign in" (or the signed-in user's menu in its place)
    // shows at the top right.
    bool waitForModelPage()
    {
        return pumpUntilScreen ([&]
                                {
                                    const auto m = mainWindow().place;
                                    const Place signIn { m.x + (int) (0.8321f * (float) m.width), m.y + (int) (0.0401f * (float) m.height),
                                                         (int) (0.0538f * (float) m.width), (int) (0.0501f * (float) m.height) };
                                    int bright = 0;
                                    for (auto rgb : watch().pixels (signIn).rgb)
                                        bright += std::max ({ rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff }) > 0x80 ? 1 : 0;
                                    return bright > 10;
                                },
                                seconds (20));
    }

    // The model chosen in the model list as a user chooses it with the keys: a click opens the
    // list, Down as often as the model's place and Return take it.
    bool chooseInList (const Model& model)
    {
        clickAt (at (modelList));
        if (! waitForPopup())
            return false;
        for (int i = 0; i < model.place; ++i)
            input->key ("Down");
        input->key ("Return");
        return true;
    }

    // The model chosen, and its page shown (a picture of the screen written where it is not).
    bool choose (const Model& model)
    {
        const bool chosen = chooseInList (model) && waitForModelPage();
        if (! chosen)
            writeScreenOfAFailure (watch(), juce::String ("no ") + model.name + " page");
        return chosen;
    }

    // Until `done` holds, or `ms` have passed; the user's hand stays on the mouse meanwhile.
    template <typename Condition>
    bool pumpUntilScreen (Condition done, int ms)
    {
        for (int waited = 0; waited < ms; waited += 50)
        {
            if (done())
                return true;
            if (waited % 250 == 0)
                input->stir();
            watch().follow (50);
        }
        return done();
    }

    // How long `holds` held, looked at again and again for `ms` (the user's hand on the mouse
    // meanwhile): `ms` when it held throughout, else when it was first seen not to.
    template <typename Condition>
    int heldFor (Condition holds, int ms)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto elapsed = [start] { return (int) (juce::Time::getMillisecondCounterHiRes() - start); };
        for (int n = 0; elapsed() < ms; ++n)
        {
            if (! holds())
                return std::min (elapsed(), ms - 1);
            if (n % 5 == 0)
                input->stir();
            watch().follow (50);
        }
        return holds() ? ms : ms - 1;
    }

    // The program busy with something else while `what` happens, as on a slow machine or under
    // a sanitizer: it is stopped meanwhile (SIGSTOP), so that all that `what` does waits for it
    // at once, and goes on after (SIGCONT).
    template <typename What>
    void whileBusy (What what)
    {
        ::kill (pid(), SIGSTOP);
        const auto stat = juce::File ("/proc/" + juce::String (pid()) + "/stat");
        const auto stopped = [&] { return stat.loadFileAsString().fromLastOccurrenceOf (")", false, false).trim().startsWithChar ('T'); };
        EXPECT_TRUE (pumpUntilScreen (stopped, seconds (20))) << "the program does not stop";
        what();
        ::kill (pid(), SIGCONT);
    }

    // No input at all for `ms`: the user leaves the program alone.
    void leaveAlone (int ms) { watch().follow (ms); }

    // The program's window with this title once `until` holds for it, the user's hand on the
    // mouse meanwhile; nothing when it does not within `ms`.
    template <typename Condition>
    std::optional<ManagedWindow> waitForWindow (const std::string& title, int ms, Condition until)
    {
        std::optional<ManagedWindow> found;
        const bool held = pumpUntilScreen ([&]
                                           {
                                               found = watch().shownWindow (pid(), title);
                                               return found && until (*found);
                                           },
                                           ms);
        return held ? found : std::nullopt;
    }

    // The program's window that `which` picks once it is on the screen, where the window
    // manager put it: the window manager has framed it (a window without decoration is
    // "framed" too; on a bare X server none is), and it has stayed where it is for a tenth of
    // a second.
    template <typename Which>
    std::optional<ManagedWindow> waitForSettled (Which which)
    {
        std::optional<ManagedWindow> before, found;
        pumpUntilScreen ([&]
                         {
                             found.reset();
                             for (auto& w : watch().shownWindows (pid()))
                                 if (which (w))
                                     found = w;
                             const bool settled = found && before && before->id == found->id && before->place == found->place
                                                  && before->frame.top == found->frame.top;
                             before = found;
                             if (! settled)
                                 watch().follow (100);
                             return settled && found->place.width > 1 && (found->framed || ! managed);
                         },
                         seconds (20));
        return found && (found->framed || ! managed) ? found : std::nullopt;
    }

    std::optional<ManagedWindow> waitForDialog (const std::string& title)
    {
        return waitForSettled ([&] (const ManagedWindow& w) { return w.title == title && ! w.popup; });
    }

    // The main window once `until` holds for it and it has kept its place, frame and size
    // limits for `calmMs`; nothing when that does not come within 20 seconds.
    template <typename Condition>
    std::optional<ManagedWindow> settledMainWindow (Condition until, int calmMs)
    {
        const auto same = [] (const ManagedWindow& a, const ManagedWindow& b)
        {
            return a.place == b.place && a.frame.left == b.frame.left && a.frame.right == b.frame.right && a.frame.top == b.frame.top
                   && a.frame.bottom == b.frame.bottom && a.minWidth == b.minWidth && a.minHeight == b.minHeight
                   && a.maxWidth == b.maxWidth && a.maxHeight == b.maxHeight;
        };
        std::optional<ManagedWindow> calm;
        double calmSince = 0;
        const bool settled = pumpUntilScreen ([&]
                                              {
                                                  const auto now = juce::Time::getMillisecondCounterHiRes();
                                                  auto w = watch().shownWindow (pid(), "Tonmesa");
                                                  if (! w || ! until (*w))
                                                      calm.reset();
                                                  else if (! calm || ! same (*calm, *w))
                                                      calm = w, calmSince = now;
                                                  return calm && now - calmSince >= calmMs;
                                              },
                                              seconds (20));
        return settled ? calm : std::nullopt;
    }

    // The window is gone, and the program shows `windowsLeft` windows again (the window
    // manager has handled that too).
    bool waitUntilGone (const std::string& title, size_t windowsLeft = 1)
    {
        const auto gone = pumpUntilScreen ([&]
                                           {
                                               return ! watch().shownWindow (pid(), title).has_value()
                                                      && watch().shownWindows (pid()).size() == windowsLeft;
                                           },
                                           seconds (20));
        if (managed)
            watch().waitForWindowManager (seconds (20));
        return gone;
    }

    const double scale;
    const bool managed;   // a window manager runs

private:
    OwnDisplay display;
    std::unique_ptr<DesktopSettings> settings;
    TempFolder home;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<UserInput> input;
    std::unique_ptr<ProgramOnScreen> program;
    std::string problem;
};

// A size of the program's window at the session's scale.
int scaled (const Session& s, int size) { return (int) std::lround (size * s.scale); }

// The window is the owner's dialog (WM_TRANSIENT_FOR, the dialog type), modal as the window
// manager knows it (_NET_WM_STATE_MODAL: the user cannot work the window it waits for),
// centred over it within `near` pixels, and stays in front of the main window and of its
// owner when the main window's title bar is clicked, looked at for two seconds.
void expectDialogOf (Session& s, const ManagedWindow& dialog, const ManagedWindow& owner, int near)
{
    SCOPED_TRACE (describe (dialog) + "\nover " + describe (owner));
    EXPECT_EQ (dialog.transientFor, owner.id) << "not its owner's dialog";
    EXPECT_TRUE (has (dialog.types, "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_TRUE (has (dialog.states, "_NET_WM_STATE_MODAL")) << dialog.title << " is not modal to the window manager";
    EXPECT_NEAR (centreOf (dialog.place).x, centreOf (owner.place).x, near);
    EXPECT_NEAR (centreOf (dialog.place).y, centreOf (owner.place).y, near);

    s.clickMainTitleBar();
    const auto main = s.mainWindow();
    std::string behind;
    const auto inFront = s.heldFor ([&]
                                    {
                                        behind = ! s.watch().inFront (dialog.id, main.id)                           ? "the main window"
                                                 : owner.id != main.id && ! s.watch().inFront (dialog.id, owner.id) ? "its owner"
                                                                                                                     : "";
                                        return behind.empty();
                                    },
                                    seconds (2));
    EXPECT_EQ (inFront, seconds (2)) << dialog.title << " went behind " << behind << " after a click on the main window's title bar"
                                     << " (seen there " << inFront << " ms into the two seconds looked at)";
}

// A dialog as it must be, every time it opens: its designed size (at the desktop's scale),
// whole on the screen with its frame, the part of it named `control` painted as the dialog
// paints it, and the main window's dialog in front of it, centred over it.
void expectWholeDialogOverTheMainWindow (Session& s, const ManagedWindow& dialog, int width, int height,
                                         const Place& control, double accentShare)
{
    const bool failedBefore = ::testing::Test::HasFailure();
    SCOPED_TRACE (describe (dialog));
    EXPECT_NEAR (dialog.place.width, scaled (s, width), 1);
    EXPECT_NEAR (dialog.place.height, scaled (s, height), 1);
    EXPECT_TRUE (inside (dialog.outer(), { 0, 0, s.screenWidth(), s.screenHeight() })) << "runs off the screen";

    const Place shown { dialog.place.x + scaled (s, control.x), dialog.place.y + scaled (s, control.y), scaled (s, control.width),
                        scaled (s, control.height) };
    s.pumpUntilScreen ([&] { return shareOfAccent (s.watch().pixels (shown)) >= accentShare; }, seconds (10));
    EXPECT_GE (shareOfAccent (s.watch().pixels (shown)), accentShare) << "the control at " << text (shown) << " is not painted";

    // Within two of the window's own pixels (at GNOME's scale 2 a frame of one screen pixel
    // is half a pixel of the window's).
    expectDialogOf (s, dialog, s.mainWindow(), 2 * (int) std::ceil (s.scale));
    if (! failedBefore && ::testing::Test::HasFailure())
    {
        std::fprintf (stderr, "the program printed:\n%s\n", s.output().c_str());
        writeScreenOfAFailure (s.watch(), dialog.title);
    }
}

// Opens a dialog with a click on the main window, checks it, and closes it with Escape after
// a click into it.
void openAndCloseDialog (Session& s, juce::Point<float> button, const std::string& title, int width, int height,
                         const Place& control, double accentShare)
{
    s.clickAt (s.at (button.x, button.y));
    const auto dialog = s.waitForDialog (title);
    if (! dialog)
        writeScreenOfAFailure (s.watch(), "no " + title);
    ASSERT_TRUE (dialog.has_value()) << title << " did not open after a click at " << s.at (button.x, button.y).toString()
                                     << " on " << describe (s.mainWindow());
    expectWholeDialogOverTheMainWindow (s, *dialog, width, height, control, accentShare);

    s.user().click (dialog->place.x + scaled (s, 20), dialog->place.y + scaled (s, 20));
    s.user().key ("Escape");
    ASSERT_TRUE (s.waitUntilGone (title)) << title << " stays open after Escape";
}

// The account window's "Sign in" tab, and the velocity-curve window's Apply button, in their
// own units (730 x 440 and 730 x 510).
const Place signInTab { 432, 336, 100, 30 };
const Place applyButton { 526, 87, 44, 17 };
const juce::Point<float> signInButton { 0.859f, 0.0652f }, velocityCurveButton { 0.0876f, 0.1966f };
} // namespace

// The account window and the velocity-curve window, opened again and again on a plain screen,
// in sessions whose window manager has just started (as at a log-in) and in one where it has
// run for a while: each opens at its designed size, whole, centred over the main window, as
// its dialog, its controls painted, and stays in front when the main window's title bar is
// clicked.
TEST (UnderAWindowManager, TheDialogsOpenWholeOverTheMainWindowAndStayInFront)
{
    for (int session = 0; session < 4; ++session)
    {
        SCOPED_TRACE ("session " + std::to_string (session + 1));
        Session s (onePlainScreen);
        ASSERT_EQ (s.error(), "");
        ASSERT_TRUE (s.choose (plexa49)) << "no Plexa 49 page";
        const int times = session == 0 ? 4 : 2;   // 10 times each in all
        for (int i = 0; i < times; ++i)
        {
            SCOPED_TRACE ("time " + std::to_string (i + 1));
            openAndCloseDialog (s, signInButton, "User Center", 730, 440, signInTab, 0.6);
            openAndCloseDialog (s, velocityCurveButton, "Velocity Curve", 730, 510, applyButton, 0.4);
        }
    }
}

// The same at every scale a desktop may say, twice each.
TEST (UnderAWindowManager, TheDialogsOpenWholeAtEveryScale)
{
    for (auto& c : fourKScreens)
    {
        SCOPED_TRACE (c.name);
        Session s (c);
        ASSERT_EQ (s.error(), "");
        ASSERT_TRUE (s.choose (plexa49)) << "no Plexa 49 page";
        for (int i = 0; i < 2; ++i)
        {
            openAndCloseDialog (s, signInButton, "User Center", 730, 440, signInTab, 0.6);
            openAndCloseDialog (s, velocityCurveButton, "Velocity Curve", 730, 510, applyButton, 0.4);
        }
    }
}

// A notice, the Export chooser and its New Folder box are dialogs too: each is the dialog of
// the window it was opened from, placed over it, and stays in front of the main window.
TEST (UnderAWindowManager, NoticesAndTheChooserAreDialogsOfTheirWindows)
{
    Session s (onePlainScreen);
    ASSERT_EQ (s.error(), "");
    ASSERT_TRUE (s.choose (plexa49)) << "no Plexa 49 page";
    const auto main = s.mainWindow();

    // Read with no keyboard: the notice that says so.
    s.clickAt (s.at (0.0475f, 0.7885f));
    auto notice = s.waitForWindow ("", seconds (20), [&] (auto& w) { return w.id != main.id; });
    ASSERT_TRUE (notice.has_value()) << "no notice";
    expectDialogOf (s, *notice, main, 2);
    s.user().click (notice->place.x + 10, notice->place.y + 10);
    s.user().key ("Return");
    EXPECT_TRUE (s.pumpUntilScreen ([&] { return s.watch().shownWindows (s.pid()).size() == 1; }, seconds (20))) << "the notice stays";

    // Export's chooser, and its New Folder box (its button at the chooser's bottom left).
    s.clickAt (s.at (exportButton));
    const auto chooser = s.waitForDialog ("Export your preset...");
    ASSERT_TRUE (chooser.has_value()) << "no chooser";
    EXPECT_EQ (chooser->place.width, 600);
    EXPECT_EQ (chooser->place.height, 500);
    expectDialogOf (s, *chooser, main, 2);

    s.user().click (chooser->place.x + 60, chooser->place.y + chooser->place.height - 24);
    const auto box = s.waitForDialog ("New Folder");
    ASSERT_TRUE (box.has_value()) << "no New Folder box";
    expectDialogOf (s, *box, *chooser, 2);

    // Escape in the box's name field, then in the chooser's.
    s.user().click (box->place.x + 10, box->place.y + 10);
    s.user().key ("Escape");
    ASSERT_TRUE (s.waitUntilGone ("New Folder", 2));
    s.user().click (chooser->place.x + 10, chooser->place.y + 10);
    s.user().key ("Escape");
    EXPECT_TRUE (s.waitUntilGone ("Export your preset..."));
}

// The main window's limits reach the window manager in the screen's pixels at every scale,
// and where the window manager says the window's frame only after the program stopped
// waiting for it: it opens at 1050 x 580 times the scale, its smallest size is that less the
// frame, its largest never below the screen, however late the frame was told; a double click
// on its title bar maximises it to the whole work area and back, and a drag with Alt and the
// right button (openbox's resize) cannot make it smaller than its smallest size.
TEST (UnderAWindowManager, TheMainWindowsLimitsReachTheWindowManagerInScreenPixels)
{
    std::vector<DesktopCase> desktops (std::begin (fourKScreens), std::end (fourKScreens));
    for (auto late : { fourKScreens[0], fourKScreens[2] })
    {
        late.frameToldLate = true;
        desktops.push_back (late);
    }
    for (auto& c : desktops)
    {
        SCOPED_TRACE (c.frameToldLate ? "the frame told late" : "the frame told at once");
        SCOPED_TRACE (c.name);
        Session s (c);
        ASSERT_EQ (s.error(), "");
        // The limits are with the window manager once the program has settled (a program
        // under a sanitizer takes seconds), and stay there.
        const auto first = s.waitForWindow ("Tonmesa", seconds (20), [] (auto& w) { return w.framed && w.minWidth > 0; })
                               .value_or (s.mainWindow());
        SCOPED_TRACE (describe (first));
        const Place screen { 0, 0, s.screenWidth(), s.screenHeight() };
        const int frameWidth = first.frame.left + first.frame.right, frameHeight = first.frame.top + first.frame.bottom;
        EXPECT_NEAR (first.place.width, scaled (s, 1050), 1);
        EXPECT_NEAR (first.place.height, scaled (s, 580), 1);
        // The scaled minimum less the frame. (Under GNOME's own scale JUCE takes off half the
        // frame, as it always has: a little more, never less.)
        EXPECT_GE (first.minWidth, scaled (s, 1050) - frameWidth - 2);
        EXPECT_LE (first.minWidth, scaled (s, 1050));
        EXPECT_GE (first.minHeight, scaled (s, 580) - frameHeight - 2);
        EXPECT_LE (first.minHeight, scaled (s, 580));
        // Never below the screen: maximised, where the window manager takes the frame's sides
        // away, the window covers the whole screen.
        EXPECT_GE (first.maxWidth, screen.width);
        EXPECT_GE (first.maxHeight, screen.height);
        // And once the window has settled, its frame as the window manager has it by then.
        const auto settled = s.settledMainWindow ([] (auto& w) { return w.framed && w.minWidth > 0; }, seconds (1));
        ASSERT_TRUE (settled.has_value()) << "the main window does not settle";
        EXPECT_GE (settled->maxWidth, screen.width) << "settled: " << describe (*settled);
        EXPECT_GE (settled->maxHeight, screen.height) << "settled: " << describe (*settled);

        // (On its title bar where it has settled.)
        s.user().doubleClick (settled->place.x + settled->place.width / 4, settled->place.y - settled->frame.top / 2);
        const auto maximised = s.waitForWindow ("Tonmesa", seconds (10),
                                                        [&] (auto& w) { return w.place.width > first.place.width; });
        if (! maximised)
            writeScreenOfAFailure (s.watch(), "not maximised");
        ASSERT_TRUE (maximised.has_value()) << "a double click on the title bar does not maximise: " << describe (s.mainWindow());
        EXPECT_TRUE (maximised->outer() == screen) << "maximised: " << describe (*maximised);

        s.user().doubleClick (maximised->place.x + maximised->place.width / 4, maximised->place.y - maximised->frame.top / 2);
        const auto back = s.waitForWindow ("Tonmesa", seconds (10),
                                                   [&] (auto& w) { return w.place.width == first.place.width; });
        ASSERT_TRUE (back.has_value()) << "a second double click does not give the size back";
        EXPECT_EQ (back->place.height, first.place.height);

        // Dragged smaller, from its lower right towards its upper left, far beyond its smallest
        // size, once its limits are with the window manager again.
        const auto beforeDrag = s.waitForWindow ("Tonmesa", seconds (10), [] (auto& w) { return w.minWidth > 0; });
        ASSERT_TRUE (beforeDrag.has_value());
        const auto from = juce::Point<int> (back->place.x + back->place.width * 3 / 4, back->place.y + back->place.height * 3 / 4);
        s.user().drag (from.x, from.y, back->place.x + back->place.width / 8, back->place.y + back->place.height / 8, 3, "Alt_L");
        const auto shrunk = s.settledMainWindow ([&] (auto& w) { return w.place.width + w.place.height < back->place.width + back->place.height; },
                                                 500)
                                .value_or (s.mainWindow());
        SCOPED_TRACE ("shrunk: " + describe (shrunk));
        EXPECT_LT (shrunk.place.width + shrunk.place.height, first.place.width + first.place.height)
            << "the drag did not resize the window";
        // (The smallest size given when the window was dragged: where the frame became known
        // late, the first one given did not have it taken off yet.)
        EXPECT_EQ (shrunk.place.width, beforeDrag->minWidth);
        EXPECT_EQ (shrunk.place.height, beforeDrag->minHeight);
    }
}

// On a screen too small for the window at the desktop's scale (1920 x 1080 at Xft.dpi 192:
// 2100 x 1160), the window takes the largest scale at which it fits with its frame: all of it
// is on the screen, its title bar included, and it fills the screen on one side.
TEST (UnderAWindowManager, TheWindowFitsAScreenTooSmallForItsScale)
{
    const DesktopCase small { "1920 x 1080 at Xft.dpi 192", 1920, 1080, 192, 0, 2.0 };
    Session s (small);
    ASSERT_EQ (s.error(), "");
    const auto main = s.mainWindow();
    SCOPED_TRACE (describe (main));
    const auto whole = main.outer();
    EXPECT_TRUE (inside (whole, { 0, 0, 1920, 1080 })) << "runs off the screen: " << text (whole);
    EXPECT_GT (main.place.width, 1050) << "not scaled at all";
    EXPECT_TRUE (whole.width >= 1917 || whole.height >= 1077) << "a larger scale would fit: " << text (whole);
    // Drawn at its scale: the proportions of 1050 x 580.
    EXPECT_NEAR ((double) main.place.width / main.place.height, 1050.0 / 580.0, 0.01);
}

// ---- Keys after a click on the main window ------------------------------------------------

namespace
{
std::optional<ManagedWindow> openExportChooser (Session& s)
{
    s.clickAt (s.at (exportButton));
    return s.waitForDialog ("Export your preset...");
}

// The chooser's New Folder button (at its bottom left), and the box it opens.
std::optional<ManagedWindow> openNewFolderBox (Session& s, const ManagedWindow& chooser)
{
    s.user().click (chooser.place.x + 60, chooser.place.y + chooser.place.height - 24);
    return s.waitForDialog ("New Folder");
}

// The model's preset files in the folder once there is one; none after 20 seconds.
std::string presetsSavedIn (Session& s, const juce::File& folder, const Model& model)
{
    s.pumpUntilScreen ([&] { return ! filesEndingIn (folder, model.extension).empty(); }, seconds (20));
    return listed (filesEndingIn (folder, model.extension));
}
} // namespace

// How the user's keys meet the program: as it keeps up with them, or typed ahead while it is
// busy with something else (a slow machine, a program under a sanitizer), all waiting for it
// at once.
struct Pace
{
    const char* name;
    bool busy;
};
const Pace paces[] = { { "the program keeping up", false }, { "typed ahead while the program is busy", true } };

// What the user does at the pace: the program busy meanwhile, or not.
template <typename What>
void atPace (Session& s, const Pace& pace, What what)
{
    if (pace.busy)
        s.whileBusy (what);
    else
        what();
}

// At each pace, in a session of its own: the MOTE page, the Export chooser opened, then `steps`
// with the chooser.
void withTheExportChooserAtEachPace (const std::function<void (Session&, const Pace&, const ManagedWindow&)>& steps)
{
    for (auto& pace : paces)
        [&]
        {
            SCOPED_TRACE (pace.name);
            Session s (onePlainScreen);
            ASSERT_EQ (s.error(), "");
            ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
            const auto chooser = openExportChooser (s);
            ASSERT_TRUE (chooser.has_value()) << "no chooser";
            steps (s, pace, *chooser);
        }();
}

// A click on the main window's title bar, then `text` typed and Return, at the pace.
void typeAfterAClickOnTheMainTitleBar (Session& s, const Pace& pace, const std::string& text)
{
    atPace (s, pace,
            [&]
            {
                s.clickMainTitleBar();
                s.user().type (text);
                s.user().key ("Return");
            });
}

// A click on the main window's title bar while the Export chooser is open, then a name typed
// and Return, as a user who clicked beside the chooser types on: the keys reach the chooser
// (the window manager hands the keyboard to the dialog the main window waits for), the preset
// is saved under the typed name in the folder shown (the home folder), and the chooser closes.
TEST (UnderAWindowManager, ANameTypedAfterAClickOnTheMainWindowNamesTheExportedPreset)
{
    withTheExportChooserAtEachPace (
        [] (Session& s, const Pace& pace, const ManagedWindow&)
        {
            typeAfterAClickOnTheMainTitleBar (s, pace, "Typed");
            EXPECT_EQ (presetsSavedIn (s, s.homeFolder(), mote), "Typed.MOTE")
                << "the presets in the home folder after \"Typed\" and Return were typed";
            EXPECT_TRUE (s.waitUntilGone ("Export your preset...")) << "the chooser stays open";
        });
}

// The same in the chooser's New Folder box: after a click on the main window's title bar, a
// folder's name typed and Return make that folder in the folder shown and close the box; the
// chooser then shows the new folder, and the name typed next and Return save the preset there.
TEST (UnderAWindowManager, AFolderNameTypedAfterAClickOnTheMainWindowMakesTheNewFolder)
{
    withTheExportChooserAtEachPace (
        [] (Session& s, const Pace& pace, const ManagedWindow& chooser)
        {
            ASSERT_TRUE (openNewFolderBox (s, chooser).has_value()) << "no New Folder box";

            typeAfterAClickOnTheMainTitleBar (s, pace, "Kept");
            const auto kept = s.homeFolder().getChildFile ("Kept");
            s.pumpUntilScreen ([&] { return kept.isDirectory(); }, seconds (20));
            ASSERT_TRUE (kept.isDirectory()) << "no folder \"Kept\" after \"Kept\" and Return were typed; the home folder has the folders "
                                             << listed (foldersIn (s.homeFolder()));
            ASSERT_TRUE (s.waitUntilGone ("New Folder", 2)) << "the New Folder box stays open";

            atPace (s, pace,
                    [&]
                    {
                        s.user().type ("Inside");
                        s.user().key ("Return");
                    });
            EXPECT_EQ (presetsSavedIn (s, kept, mote), "Inside.MOTE") << "the presets in the new folder";
            EXPECT_EQ (listed (filesEndingIn (s.homeFolder(), mote.extension)), "nothing") << "the presets in the home folder";
            EXPECT_TRUE (s.waitUntilGone ("Export your preset...")) << "the chooser stays open";
        });
}

// Return in the New Folder box while its name is empty makes no folder, and the box stays open
// for a name (looked at for two seconds).
TEST (UnderAWindowManager, TheNewFolderBoxStaysOpenOnReturnWithNoName)
{
    Session s (onePlainScreen);
    ASSERT_EQ (s.error(), "");
    ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
    const auto chooser = openExportChooser (s);
    ASSERT_TRUE (chooser.has_value()) << "no chooser";
    const auto folders = listed (foldersIn (s.homeFolder()));
    ASSERT_TRUE (openNewFolderBox (s, *chooser).has_value()) << "no New Folder box";

    // The box has the keyboard as it opens, once the window manager has shown it.
    ASSERT_TRUE (s.watch().waitForWindowManager (seconds (20))) << "the window manager does not answer";
    s.user().key ("Return");
    const auto open = s.heldFor ([&] { return s.watch().shownWindow (s.pid(), "New Folder").has_value(); }, seconds (2));
    EXPECT_EQ (open, seconds (2)) << "the New Folder box closed on Return with no name (seen gone " << open
                                  << " ms into the two seconds looked at)";
    EXPECT_EQ (listed (foldersIn (s.homeFolder())), folders) << "the folders in the home folder";

    // The Return reached the box: a name typed into it now, and Return, make that folder.
    s.user().type ("Named");
    s.user().key ("Return");
    const auto named = s.homeFolder().getChildFile ("Named");
    s.pumpUntilScreen ([&] { return named.isDirectory(); }, seconds (20));
    EXPECT_TRUE (named.isDirectory()) << "no folder \"Named\" after \"Named\" and Return were typed into the box; the home folder has "
                                      << listed (foldersIn (s.homeFolder()));
    EXPECT_TRUE (s.waitUntilGone ("New Folder", 2)) << "the New Folder box stays open";
}

// A key pressed while the keyboard is on the main window (where a window manager that knows
// nothing of modal dialogs leaves it after a click there) works the dialog the main window
// waits for, as if it was pressed there: Escape closes the account window, Return saves the
// preset under the name the Export chooser proposes and closes it. The program is busy while
// the keyboard goes to the main window and the key is pressed, so that the key is the main
// window's whatever the program does with the keyboard afterwards.
TEST (UnderAWindowManager, AKeyOnTheMainWindowWorksTheDialogItWaitsFor)
{
    struct Case
    {
        const char* dialog;
        juce::Point<float> openedBy;
        const char* key;
        const char* saved;   // the presets in the home folder after it
    };
    const Case cases[] = { { "User Center", signInButton, "Escape", "nothing" },
                           { "Export your preset...", exportButton, "Return", "MyFile.MOTE" } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.dialog) + ", " + c.key);
        Session s (onePlainScreen);
        ASSERT_EQ (s.error(), "");
        ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
        const auto main = s.mainWindow();
        s.clickAt (s.at (c.openedBy));
        ASSERT_TRUE (s.waitForDialog (c.dialog).has_value()) << "no " << c.dialog;

        s.whileBusy ([&]
                     {
                         s.user().focus (main.id);
                         s.user().key (c.key);
                     });
        EXPECT_TRUE (s.waitUntilGone (c.dialog)) << c.dialog << " stays open after " << c.key
                                                 << " was pressed with the keyboard on the main window";
        if (std::string (c.saved) != "nothing")
            s.pumpUntilScreen ([&] { return ! filesEndingIn (s.homeFolder(), mote.extension).empty(); }, seconds (20));
        EXPECT_EQ (listed (filesEndingIn (s.homeFolder(), mote.extension)), c.saved) << "the presets in the home folder";
    }
}

// ---- Pop-ups, after the program was left alone ------------------------------------------

namespace
{
// The main window watched closely from now on, and the times its size hints were written.
int watchedHintWrites (Session& s, unsigned long main)
{
    s.watch().watch (main);
    return s.watch().reportsOf (main).sizeHintWrites;
}

// What leaving the program alone is about: JUCE let the main window's picture go in the
// pause and made a new one at its next paint. It sends the window's bounds anew then, its
// size hints with them, as it does at no other time while nothing moves or sizes the window:
// they were written since `writesBefore`, counted as the pause ended.
void expectThePictureMadeAnew (Session& s, unsigned long main, int writesBefore)
{
    s.pumpUntilScreen ([&] { return s.watch().reportsOf (main).sizeHintWrites > writesBefore; }, seconds (5));
    EXPECT_GT (s.watch().reportsOf (main).sizeHintWrites, writesBefore)
        << "JUCE kept the main window's picture through the pause: what follows a pause was not tried";
}
} // namespace

// One click on the model list opens it, and it stays open (looked at for three seconds),
// whatever happened before and however long the program was then left alone (longer than
// JUCE keeps a window's picture), on a bare X server, under openbox and under xfwm4, on the
// MOTE page: after the list was opened and closed with a click on the page, after Escape
// with no list open, after the list was opened again at once when the model was chosen and
// closed with Escape, and after nothing else.
TEST (OnEveryDesktop, OneClickOpensTheModelListAfterTheProgramWasLeftAlone)
{
    // What happens before, each in a session of its own: "" once done, else what went wrong.
    struct Case
    {
        const char* before;
        std::function<std::string (Session&)> run;
    };
    const Case cases[] = {
        { "the list opened and closed with a click on the page",
          [] (Session& s) -> std::string
          {
              if (! s.choose (mote))
                  return "no MOTE page";
              s.clickAt (s.at (modelList));
              if (! s.waitForPopup())
                  return "the list does not open";
              s.clickAt (s.at (emptyTopBar));
              return s.waitUntilNoPopup() ? "" : "a click on the page leaves the list open";
          } },
        { "Escape with no list open",
          [] (Session& s) -> std::string
          {
              if (! s.choose (mote))
                  return "no MOTE page";
              s.user().key ("Escape");
              return "";
          } },
        { "the list opened again at once when the model was chosen, and closed with Escape",
          [] (Session& s) -> std::string
          {
              if (! s.chooseInList (mote))
                  return "the list does not open";
              const auto first = s.popup();
              s.clickAt (s.at (modelList));
              std::optional<ManagedWindow> again;
              s.pumpUntilScreen ([&] { return (again = s.popup()) && (! first || again->id != first->id); }, seconds (20));
              if (! again || (first && again->id == first->id))
                  return "the list does not open again";
              s.user().key ("Escape");
              if (! s.waitUntilNoPopup())
                  return "Escape leaves the list open";
              return s.waitForModelPage() ? "" : "no MOTE page";
          } },
        { "nothing else", [] (Session& s) -> std::string { return s.choose (mote) ? "" : "no MOTE page"; } },
    };
    for (auto* desktop : { &aBareXServer, &onePlainScreen, &xfwm4Screen })
        for (auto& c : cases)
            [&]
            {
                SCOPED_TRACE (std::string (desktop->name) + ": after " + c.before);
                Session s (*desktop);
                ASSERT_EQ (s.error(), "");
                ASSERT_EQ (c.run (s), "");
                const auto main = s.mainWindow().id;
                watchedHintWrites (s, main);

                s.leaveAlone (longerThanJuceKeepsAPicture);
                const auto writes = s.watch().reportsOf (main).sizeHintWrites;
                s.clickAt (s.at (modelList));
                const auto list = s.waitForPopup (seconds (10));
                ASSERT_TRUE (list.has_value()) << "one click on the model list does not open it";
                const auto open = s.popupHeldFor (*list, seconds (3));
                EXPECT_EQ (open, seconds (3)) << "the model list closed again " << open << " ms after it was seen open";
                expectThePictureMadeAnew (s, main, writes);
            }();
}

namespace
{
// The sign-in an earlier run stored, its token good for days yet: "user.properties" in the
// config folder, written as the program writes it.
void storeSignIn (const juce::File& configFolder, const juce::String& user, const juce::String& token)
{
    juce::StringPairArray values;
    values.set ("token", token);
    values.set ("expirationTime", juce::String (juce::Time::currentTimeMillis() + 5 * 24 * 3600 * (juce::int64) 1000));
    values.set ("user", user);
    configFolder.createDirectory();
    SignInProperties (configFolder.getChildFile ("user.properties")).setValues (values);
}

const juce::String storedToken = "cloud-token-1";

// A session signed in: the sign-in an earlier run stored for "Tester", and the maker's web
// services on this machine.
struct SignedInSession
{
    explicit SignedInSession (const DesktopCase& c)
        : session (c,
                   [this] (const juce::File& config)
                   {
                       services.pointSettingsAt (config);
                       storeSignIn (config, "Tester", storedToken);
                   })
    {
    }

    FakeServices services;   // made first, gone last
    Session session;
};

// The program's window that is not a pop-up and not the main window, once it has settled.
std::optional<ManagedWindow> dialogOver (Session& s, const ManagedWindow& main)
{
    return s.waitForSettled ([&] (const ManagedWindow& w) { return ! w.popup && w.id != main.id; });
}
} // namespace

// Signed in (a sign-in stored by an earlier run, the maker's web services on this machine),
// "Log out" chosen in the user menu asks its question every time, ten times in a row, on a
// bare X server and under openbox: the menu stays open while the user reads it (two seconds),
// also when the user has left the program alone for a while before opening it (every third
// time, longer than JUCE keeps a window's picture); the question is the main window's dialog
// (not that of the menu it was chosen in); Escape answers Cancel, and the user stays signed in.
TEST (OnEveryDesktop, LogOutAsksItsQuestionAsTheMainWindowsDialogEveryTime)
{
    for (auto* desktop : { &aBareXServer, &onePlainScreen })
        [&]
        {
            SCOPED_TRACE (desktop->name);
            SignedInSession signedIn (*desktop);
            auto& s = signedIn.session;
            ASSERT_EQ (s.error(), "");
            ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
            const auto main = s.mainWindow();
            watchedHintWrites (s, main.id);
            for (int time = 1; time <= 10; ++time)
            {
                SCOPED_TRACE ("time " + std::to_string (time));
                const bool leftAlone = time % 3 == 0;
                if (leftAlone)
                    s.leaveAlone (longerThanJuceKeepsAPicture);
                const auto writes = s.watch().reportsOf (main.id).sizeHintWrites;
                s.clickAt (s.at (userMenu));
                const auto menu = s.waitForPopup (seconds (10));
                ASSERT_TRUE (menu.has_value()) << "the user menu does not open";
                const auto open = s.popupHeldFor (*menu, seconds (2));
                ASSERT_EQ (open, seconds (2)) << "the user menu closed again " << open << " ms after it was seen open";
                if (leftAlone)
                    expectThePictureMadeAnew (s, main.id, writes);
                s.clickAt (centreOf (menu->place));   // its one item, "Log out"
                const auto question = dialogOver (s, main);
                ASSERT_TRUE (question.has_value()) << "no question after \"Log out\"";
                EXPECT_EQ (question->transientFor, main.id) << "not the main window's dialog: " << describe (*question);

                s.user().click (question->place.x + 10, question->place.y + 10);
                s.user().key ("Escape");
                ASSERT_TRUE (s.waitUntilGone (question->title)) << "the question stays after Escape";
            }
            juce::MemoryBlock stored;
            s.configFolder().getChildFile ("user.properties").loadFileAsData (stored);
            const std::string bytes ((const char*) stored.getData(), stored.getSize());
            EXPECT_NE (bytes.find (storedToken.toStdString()), std::string::npos) << "the stored sign-in is gone";
        }();
}

// ---- The main window's size limits ---------------------------------------------------------

namespace
{
// A click on the page after the program was left alone for longer than JUCE keeps a
// window's picture (its next paint tells the X server the window's place again), watched
// until the window's new picture is on the screen and for two seconds more.
void clickThePageAfterALongWhile (Session& s, unsigned long main)
{
    s.leaveAlone (longerThanJuceKeepsAPicture);
    const auto before = s.watch().reportsOf (main);
    s.clickAt (s.at (moteChannelPlus));
    s.pumpUntilScreen ([&] { return s.watch().reportsOf (main).repaints > before.repaints; }, seconds (20));
    s.heldFor ([] { return true; }, seconds (2));
    expectThePictureMadeAnew (s, main, before.sizeHintWrites);
}
} // namespace

// The main window's size limits (its minimum size) are with the window manager at every
// picture of it that reaches the screen, on a bare X server and under openbox: after the
// program was left alone and a click on the page repaints it, twice.
TEST (OnEveryDesktop, TheMainWindowsSizeLimitsAreThereAtEveryRepaint)
{
    for (auto* desktop : { &aBareXServer, &onePlainScreen })
    {
        SCOPED_TRACE (desktop->name);
        Session s (*desktop);
        ASSERT_EQ (s.error(), "");
        ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
        const auto main = s.waitForWindow ("Tonmesa", seconds (20), [] (auto& w) { return ! w.popup && w.minWidth > 0; });
        ASSERT_TRUE (main.has_value()) << "the main window gives no minimum size";
        s.watch().watch (main->id);
        for (int time = 1; time <= 2; ++time)
        {
            SCOPED_TRACE ("time " + std::to_string (time));
            const auto before = s.watch().reportsOf (main->id);
            clickThePageAfterALongWhile (s, main->id);
            const auto after = s.watch().reportsOf (main->id);
            EXPECT_GT (after.repaints, before.repaints) << "the click repainted nothing (or the X server has no DAMAGE extension)";
            EXPECT_EQ (after.repaintsWithoutMinimumSize - before.repaintsWithoutMinimumSize, 0)
                << "of the window's " << after.repaints - before.repaints
                << " new pictures after the click, so many came while its size limits gave no minimum size";
        }
    }
}

// On a bare X server nothing but the program itself could send its main window a
// ConfigureNotify (the server's own are not sent ones): it sends none, watched for more than
// five seconds, the program left alone and then clicked.
TEST (OnABareXServer, TheProgramSendsItsMainWindowNoConfigureNotify)
{
    Session s (aBareXServer);
    ASSERT_EQ (s.error(), "");
    ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
    const auto main = s.mainWindow();
    s.watch().watch (main.id);
    clickThePageAfterALongWhile (s, main.id);
    EXPECT_EQ (s.watch().reportsOf (main.id).sentConfigures, 0) << "ConfigureNotify events sent to the main window";
}

// ---- icewm ----------------------------------------------------------------------------------

namespace
{
const DesktopCase icewmAtXftDpi192 { "1920 x 1080 at Xft.dpi 192 under icewm", 1920, 1080, 192, 0, 2.0, WindowManager::Kind::icewm };
} // namespace

// Under icewm, whose task bar along the bottom of the screen leaves a work area shorter than
// the screen, on a screen too small for the window at the desktop's scale (1920 x 1080 at
// Xft.dpi 192): the window with its frame lies whole in the work area, and fills it on one
// side (the largest scale at which it fits).
TEST (UnderIcewm, TheWindowFitsTheWorkAreaTheTaskBarLeaves)
{
    Session s (icewmAtXftDpi192);
    ASSERT_EQ (s.error(), "");
    const auto area = s.watch().workArea();
    ASSERT_TRUE (area.has_value()) << "icewm says no work area";
    ASSERT_LT (area->height, 1080) << "icewm's task bar takes no room: " << text (*area);
    const auto main = s.settledMainWindow ([] (auto& w) { return w.framed && w.frame.top > 0; }, seconds (1));
    ASSERT_TRUE (main.has_value()) << "the main window does not settle in a frame";
    SCOPED_TRACE (describe (*main) + "\nin the work area " + text (*area));
    const auto whole = main->outer();
    EXPECT_TRUE (inside (whole, *area)) << "with its frame at " << text (whole) << " it runs out of the work area";
    EXPECT_GT (main->place.width, 1050) << "not scaled at all";
    EXPECT_TRUE (whole.width >= area->width - 3 || whole.height >= area->height - 3) << "a larger scale would fit: " << text (whole);
}

// Under icewm the account window and the velocity-curve window open as under openbox: each at
// its designed size, whole, centred over the main window, as its dialog, its controls
// painted, and stays in front when the main window's title bar is clicked.
TEST (UnderIcewm, TheDialogsOpenWholeOverTheMainWindow)
{
    Session s (icewmScreen);
    ASSERT_EQ (s.error(), "");
    ASSERT_TRUE (s.choose (plexa49)) << "no Plexa 49 page";
    openAndCloseDialog (s, signInButton, "User Center", 730, 440, signInTab, 0.6);
    openAndCloseDialog (s, velocityCurveButton, "Velocity Curve", 730, 510, applyButton, 0.4);
}

// ---- Every window manager -------------------------------------------------------------------

namespace
{
const DesktopCase* const everyWindowManager[] = { &onePlainScreen, &icewmScreen, &xfwm4Screen };

// The "+" under the preset list, which makes a new cloud preset (signed in).
const juce::Point<float> newPresetButton { 0.8725f, 0.9055f };
} // namespace

// The preset questions are dialogs like every other, under openbox and under xfwm4, signed
// in (a sign-in stored by an earlier run, the maker's web services on this machine): the
// question whether a preset exported again under the same name may replace the file, and the
// New preset dialog, are each the main window's modal dialog, centred over it, and stay in
// front of it when its title bar is clicked. Escape answers Cancel: the file stays as it was.
TEST (UnderEveryWindowManager, ThePresetQuestionsAreTheMainWindowsDialogs)
{
    for (auto* desktop : { &onePlainScreen, &xfwm4Screen })
        [&]
        {
            SCOPED_TRACE (desktop->name);
            SignedInSession signedIn (*desktop);
            auto& s = signedIn.session;
            ASSERT_EQ (s.error(), "");
            ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
            const auto main = s.mainWindow();

            ASSERT_TRUE (openExportChooser (s).has_value()) << "no chooser";
            s.user().type ("Twice");
            s.user().key ("Return");
            const auto twice = s.homeFolder().getChildFile ("Twice.MOTE");
            s.pumpUntilScreen ([&] { return twice.existsAsFile(); }, seconds (20));
            ASSERT_TRUE (twice.existsAsFile()) << "the first export saved " << presetsSavedIn (s, s.homeFolder(), mote);
            ASSERT_TRUE (s.waitUntilGone ("Export your preset...")) << "the chooser stays open";
            ASSERT_TRUE (twice.replaceWithText ("kept"));

            ASSERT_TRUE (openExportChooser (s).has_value()) << "no chooser the second time";
            s.user().type ("Twice");
            s.user().key ("Return");
            const auto question = dialogOver (s, main);
            ASSERT_TRUE (question.has_value()) << "no question after the same name was given again";
            EXPECT_EQ (question->title, "The file already exists, do you want to replace it?");
            expectDialogOf (s, *question, main, 2);
            s.user().click (question->place.x + 10, question->place.y + 10);
            s.user().key ("Escape");
            ASSERT_TRUE (s.waitUntilGone (question->title)) << "the question stays after Escape";
            EXPECT_EQ (twice.loadFileAsString(), "kept") << "the file was replaced after Escape";

            s.clickAt (s.at (newPresetButton));
            const auto name = dialogOver (s, main);
            ASSERT_TRUE (name.has_value()) << "no dialog after a click on the New preset button";
            EXPECT_EQ (name->title, "New  preset");
            expectDialogOf (s, *name, main, 2);
            s.user().click (name->place.x + 10, name->place.y + 10);
            s.user().key ("Escape");
            EXPECT_TRUE (s.waitUntilGone (name->title)) << "the New preset dialog stays after Escape";
        }();
}

// A name typed while the keyboard is on the main window (as a window manager that knows
// nothing of modal dialogs gives it after a click there) goes whole into the Export chooser
// the main window waits for, in the order typed, and Return saves the preset under it: five
// names in a row, on every window manager, as the program keeps up and typed ahead while it
// is busy.
TEST (UnderEveryWindowManager, ANameTypedIntoTheMainWindowGoesWholeIntoItsDialog)
{
    const char* const names[] = { "lambda1", "kappa8", "k5", "Mu Two", "n" };
    for (auto* desktop : everyWindowManager)
        for (auto& pace : paces)
            [&]
            {
                SCOPED_TRACE (std::string (desktop->name) + ", " + pace.name);
                Session s (*desktop);
                ASSERT_EQ (s.error(), "");
                ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
                const auto main = s.mainWindow();
                for (auto* name : names)
                {
                    SCOPED_TRACE (name);
                    ASSERT_TRUE (openExportChooser (s).has_value()) << "no chooser";
                    atPace (s, pace,
                            [&]
                            {
                                s.user().focus (main.id);
                                s.user().type (name);
                                s.user().key ("Return");
                            });
                    const auto file = s.homeFolder().getChildFile (juce::String (name) + mote.extension);
                    s.pumpUntilScreen ([&] { return file.existsAsFile(); }, seconds (20));
                    ASSERT_TRUE (file.existsAsFile()) << "the presets in the home folder: " << presetsSavedIn (s, s.homeFolder(), mote);
                    ASSERT_TRUE (s.waitUntilGone ("Export your preset...")) << "the chooser stays open";
                }
            }();
}

// The main window takes keys again once a dialog is gone, on openbox and icewm: after the
// Export chooser was opened and closed with Escape, the model list is worked with the keys
// (from MOTE one Down to MOTE+, and Return), and the preset then exported is a MOTE+ preset.
TEST (UnderEveryWindowManager, TheMainWindowTakesKeysAgainAfterADialogClosed)
{
    for (auto* desktop : { &onePlainScreen, &icewmScreen })
        [&]
        {
            SCOPED_TRACE (desktop->name);
            Session s (*desktop);
            ASSERT_EQ (s.error(), "");
            ASSERT_TRUE (s.choose (mote)) << "no MOTE page";
            const auto chooser = openExportChooser (s);
            ASSERT_TRUE (chooser.has_value()) << "no chooser";
            s.user().click (chooser->place.x + 10, chooser->place.y + 10);
            s.user().key ("Escape");
            ASSERT_TRUE (s.waitUntilGone ("Export your preset...")) << "the chooser stays open after Escape";

            const Model moteTwoFromMote { "MOTE+", 1, ".MOTE+" };   // one below MOTE in the list
            ASSERT_TRUE (s.choose (moteTwoFromMote)) << "no MOTE+ page after the model was chosen with the keys";
            ASSERT_TRUE (openExportChooser (s).has_value()) << "no chooser";
            s.user().type ("Chosen");
            s.user().key ("Return");
            EXPECT_EQ (presetsSavedIn (s, s.homeFolder(), moteTwoFromMote), "Chosen.MOTE+")
                << "the model chosen with the keys; the files in the home folder: " << listed (filesEndingIn (s.homeFolder(), ""));
        }();
}

// The main window's size hints hold its place and its size limits together, on every window
// manager: as the window manager first takes the window (it places a window by its own rule
// where they give no place), after the user moved it by its title bar and after the user
// sized it by its frame's lower right corner. The window's first place is where the program
// put it: whole and centred in the work area, its frame included.
TEST (UnderEveryWindowManager, TheMainWindowsHintsHoldItsPlaceAndItsLimits)
{
    for (auto* desktop : everyWindowManager)
        [&]
        {
            SCOPED_TRACE (desktop->name);
            Session s (*desktop);
            ASSERT_EQ (s.error(), "");
            const auto first = s.mainWindow();
            SCOPED_TRACE (describe (first));
            const auto shown = s.watch().hintsWhenFirstShown (first.id);
            ASSERT_TRUE (shown.has_value()) << "the main window was not seen going on the screen";
            EXPECT_TRUE (shown->givesPlace) << "the size hints gave no place as the window manager took the window";
            EXPECT_GT (shown->minWidth, 0) << "the size hints gave no minimum size as the window manager took the window";
            const auto area = s.watch().workArea().value_or (Place { 0, 0, s.screenWidth(), s.screenHeight() });
            EXPECT_NEAR (centreOf (first.outer()).x, centreOf (area).x, 2) << "not centred in the work area " << text (area);
            EXPECT_NEAR (centreOf (first.outer()).y, centreOf (area).y, 2) << "not centred in the work area " << text (area);

            // Moved by its title bar.
            const juce::Point<int> title { first.place.x + first.place.width / 4, first.place.y - first.frame.top / 2 };
            s.user().drag (title.x, title.y, title.x - 120, title.y - 60, 1);
            const auto moved = s.settledMainWindow ([&] (auto& w) { return w.place.x != first.place.x; }, 500);
            ASSERT_TRUE (moved.has_value()) << "a drag of the title bar did not move the window";
            EXPECT_TRUE (moved->givesPlace) << "moved: " << describe (*moved);
            EXPECT_GT (moved->minWidth, 0) << "moved: " << describe (*moved);

            // Sized by the frame's lower right corner (the middle of its borders there).
            const auto outer = moved->outer();
            const auto corner = juce::Point<int> (outer.x + outer.width - 1 - moved->frame.right / 2,
                                                  outer.y + outer.height - 1 - moved->frame.bottom / 2);
            s.user().drag (corner.x, corner.y, corner.x + 150, corner.y + 90, 1);
            const auto sized = s.settledMainWindow ([&] (auto& w) { return w.place.width > moved->place.width; }, 500);
            ASSERT_TRUE (sized.has_value()) << "a drag of the frame's corner did not size the window";
            EXPECT_TRUE (sized->givesPlace) << "sized: " << describe (*sized);
            EXPECT_GT (sized->minWidth, 0) << "sized: " << describe (*sized);
        }();
}
