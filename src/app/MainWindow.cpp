#include "MainWindow.h"
#include "MainComponent.h"

#include <chrono>
#include <utility>

namespace
{
const juce::Displays::Display* mainDisplay()
{
    auto& displays = juce::Desktop::getInstance().getDisplays();
    if (auto* d = displays.getPrimaryDisplay())
        return d;
    return displays.displays.isEmpty() ? nullptr : &displays.displays.getReference (0);
}

bool recentring = false; // one flag for the process: the re-centring move does not re-centre again
} // namespace

namespace WindowRules
{
bool isLargeDisplay (int logicalWidth, int logicalHeight, double scale)
{
    return juce::roundToInt (logicalWidth * scale) >= 1921 || juce::roundToInt (logicalHeight * scale) >= 1081;
}

void configure (juce::ComponentBoundsConstrainer& c, int displayWidth, int displayHeight, double scale,
                int titleBar, int windowWidth, int windowHeight)
{
    c.setMinimumSize (1050, 580);
    if (isLargeDisplay (displayWidth, displayHeight, scale))
        c.setMaximumSize (displayWidth, displayHeight - titleBar);
    c.setFixedAspectRatio ((double) ((float) windowWidth / (float) (windowHeight + titleBar)));
}
} // namespace WindowRules

// The window is built off the screen, with everything that decides its native window
// (the native title bar, resizable, its content and place), and put on the screen once:
// JUCE makes a new native window for each such change of a window already on the screen
// and shows it at once, so the X server saw a window at the screen's top-left taken down
// a moment later, and then the real one shown there before it moved to the centre.
MainWindow::MainWindow (juce::String name)
    : DocumentWindow (name,
                      juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::allButtons, false),
      firstFrameFile (juce::SystemStats::getEnvironmentVariable ("TONMESA_FIRST_FRAME_FILE", {}))
{
    setUsingNativeTitleBar (true);
    // The new window comes up in front of other applications' windows and is an ordinary
    // window from then on. Where the window system can lift a window's always-on-top in
    // place, it is on top for its first 60 ms. An X11 window cannot: JUCE would take the
    // window down and make a new one, which the user saw vanish and come back a moment
    // after it first appeared. There it is brought to the front once shown.
   #if ! (JUCE_LINUX || JUCE_BSD)
    setAlwaysOnTop (true);
   #endif
    setContentOwned (new MainComponent(), true);
    setResizable (true, true);
    // Installed now, filled in below: installing it changes the resizer, which on the
    // screen would bring the window to the front, and on X11 show it.
    setConstrainer (&constrainer);
    centreWithSize (getWidth(), getHeight());

    // The one native window, made where the window is and not shown yet: its frame (the
    // title bar) is known from here on, where the window system tells it before showing.
    addToDesktop();
    if (auto* peer = getPeer())
        if (auto frame = peer->getFrameSizeIfPresent())
            titleBarHeight = frame->getTop();

    if (auto* display = mainDisplay())
        WindowRules::configure (constrainer, display->totalArea.getWidth(), display->totalArea.getHeight(),
                                display->scale, titleBarHeight, getWidth(), getHeight());
    else
        WindowRules::configure (constrainer, 0, 0, 1.0, titleBarHeight, getWidth(), getHeight());

    centreWithSize (getWidth(), getHeight() - titleBarHeight);
    addComponentListener (this);
    if (auto* app = dynamic_cast<juce::ChangeBroadcaster*> (juce::JUCEApplication::getInstance()))
        app->addChangeListener (this);
    setVisible (true);

   #if JUCE_LINUX || JUCE_BSD
    toFront (true);
   #else
    juce::Timer::callAfterDelay (60, [safe = juce::Component::SafePointer<MainWindow> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->setAlwaysOnTop (false);
                                 });
   #endif
}

MainWindow::~MainWindow()
{
    if (auto* app = dynamic_cast<juce::ChangeBroadcaster*> (juce::JUCEApplication::getInstance()))
        app->removeChangeListener (this);
    removeComponentListener (this);
    setConstrainer (nullptr);
}

void MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void MainWindow::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    auto* display = mainDisplay();
    if (display == nullptr || ! wasMoved || ! isFullScreen() || recentring)
        return;

    if (WindowRules::isLargeDisplay (display->totalArea.getWidth(), display->totalArea.getHeight(), display->scale))
    {
        recentring = true;
        centreWithSize (getWidth(), getHeight() - titleBarHeight);
        recentring = false;
    }
}

void MainWindow::changeListenerCallback (juce::ChangeBroadcaster*) {}

// The window is the last to paint in each of its frames. The file is written whole
// (a new file moved into place), so a reader never sees half a line.
void MainWindow::paintOverChildren (juce::Graphics&)
{
    if (firstFrameFile.isEmpty())
        return;
    const auto painted = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
    juce::File::getCurrentWorkingDirectory().getChildFile (std::exchange (firstFrameFile, {})).replaceWithText ("first_frame_ms=" + juce::String (painted, 3) + "\n");
}
