#include "MainWindow.h"
#include "MainComponent.h"

#include "platform/DialogWindows.h"

#include <chrono>
#include <cmath>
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
                int titleBar, int windowWidth, int windowHeight, std::optional<juce::BorderSize<int>> frameInLimits)
{
    c.setMinimumSize (1050, 580);
    if (isLargeDisplay (displayWidth, displayHeight, scale))
    {
        if (frameInLimits)
            c.setMaximumSize (displayWidth + frameInLimits->getLeftAndRight(), displayHeight + frameInLimits->getTopAndBottom());
        else
            c.setMaximumSize (displayWidth, displayHeight - titleBar);
    }
    c.setFixedAspectRatio ((double) ((float) windowWidth / (float) (windowHeight + titleBar)));
}

juce::Point<int> placeInside (juce::Rectangle<int> area, int width, int height, juce::BorderSize<int> frame)
{
    const auto whole = juce::Rectangle<int> (width + frame.getLeftAndRight(), height + frame.getTopAndBottom())
                           .withCentre (area.getCentre());
    return { whole.getX() + frame.getLeft(), whole.getY() + frame.getTop() };
}

juce::Rectangle<int> inWindowUnits (juce::Rectangle<int> pixels, juce::Point<int> displayCornerPixels, juce::Point<int> displayCorner,
                                    double scale)
{
    if (scale <= 0.0)
        scale = 1.0;
    // (A hair of slack, so that a unit that is whole but for the floating point is kept.)
    const auto units = [&] (int pixel, int cornerPixel, int corner) { return (pixel - cornerPixel) / scale + corner; };
    const auto left = (int) std::ceil (units (pixels.getX(), displayCornerPixels.x, displayCorner.x) - 1.0e-6);
    const auto top = (int) std::ceil (units (pixels.getY(), displayCornerPixels.y, displayCorner.y) - 1.0e-6);
    const auto right = (int) std::floor (units (pixels.getRight(), displayCornerPixels.x, displayCorner.x) + 1.0e-6);
    const auto bottom = (int) std::floor (units (pixels.getBottom(), displayCornerPixels.y, displayCorner.y) + 1.0e-6);
    return juce::Rectangle<int>::leftTopRightBottom (left, top, std::max (left, right), std::max (top, bottom));
}
} // namespace WindowRules

namespace
{
// `to` takes the limits and aspect ratio of `from`, each size converted; a maximum that is
// JUCE's "no limit" stays one.
template <typename Convert>
void copyLimits (const juce::ComponentBoundsConstrainer& from, juce::ComponentBoundsConstrainer& to, Convert convert)
{
    const auto limit = [&convert] (int size) { return size >= 0x3fffffff ? size : convert (size); };
    to.setSizeLimits (limit (from.getMinimumWidth()), limit (from.getMinimumHeight()), limit (from.getMaximumWidth()),
                      limit (from.getMaximumHeight()));
    to.setFixedAspectRatio (from.getFixedAspectRatio());
}
} // namespace

void WindowLimits::set (const juce::ComponentBoundsConstrainer& inWindowUnits, double scale)
{
    addedScale = scale > 0.0 ? scale : 1.0;
    copyLimits (inWindowUnits, *this, [this] (int size) { return juce::roundToInt (size * addedScale); });
}

void WindowLimits::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                                bool isStretchingBottom, bool isStretchingRight)
{
    // The same rules (JUCE's default amounts that must stay on the screen) in the window's units.
    juce::ComponentBoundsConstrainer inWindowUnits;
    copyLimits (*this, inWindowUnits, [this] (int size) { return juce::roundToInt (size / addedScale); });
    inWindowUnits.checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft, isStretchingBottom,
                               isStretchingRight);
}

// The window is built off the screen, with everything that decides its native window
// (the native title bar, resizable, its content and place), and put on the screen once:
// JUCE makes a new native window for each such change of a window already on the screen
// and shows it at once, so the X server saw a window at the screen's top-left taken down
// a moment later, and then the real one shown there before it moved to the centre.
MainWindow::MainWindow (juce::String name, const X11Windows::Desktop& desktop)
    : DocumentWindow (name,
                      juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::allButtons, false),
      firstFrameFile (juce::SystemStats::getEnvironmentVariable ("TONMESA_FIRST_FRAME_FILE", {}))
{
   #if JUCE_LINUX
    X11Windows::readWindowManagerNotes();
   #endif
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
    // title bar) is known from here on where the window system tells it before showing;
    // under an X window manager it is the frame the manager said it puts around a window.
    addToDesktop();
   #if JUCE_LINUX
    // Its size hints hold its place and its size limits together from here on, so that the
    // window manager shows it where it is put, with its limits from the first frame.
    followedWindow = (unsigned long) (juce::pointer_sized_uint) getWindowHandle();
    X11Windows::keepPlaceAndLimitsTogether (followedWindow);
   #endif
    const auto addedScale = (double) juce::Desktop::getInstance().getGlobalScaleFactor();
    auto* display = mainDisplay();
    // Screen pixels in the window's units.
    const auto inWindowUnits = [&] (int pixels)
    {
        return display != nullptr ? juce::roundToInt (pixels / display->scale) : pixels;
    };
    std::optional<juce::BorderSize<int>> frame;
    bool frameKnownToJuce = false;
    if (auto* peer = getPeer())
        if (auto known = peer->getFrameSizeIfPresent(); known && (known->getTopAndBottom() != 0 || known->getLeftAndRight() != 0))
        {
            // JUCE keeps it in its native window's units.
            frame = juce::BorderSize<int> (juce::roundToInt (known->getTop() / addedScale), juce::roundToInt (known->getLeft() / addedScale),
                                           juce::roundToInt (known->getBottom() / addedScale), juce::roundToInt (known->getRight() / addedScale));
            frameKnownToJuce = true;
        }
    if (! frame && desktop.frameOfNewWindow)
    {
        const auto& f = *desktop.frameOfNewWindow;
        frame = juce::BorderSize<int> (inWindowUnits (f.top), inWindowUnits (f.left), inWindowUnits (f.bottom), inWindowUnits (f.right));
    }
    if (frame)
        titleBarHeight = frame->getTop();

    // The limits, the largest size with the frame asked for, each side rounded up to the
    // window's units (a frame of one screen pixel is not lost at 2x). Where no frame was told
    // (no window manager, or one that answered late), the largest size leaves room for any
    // frame, so that it is not below the display once JUCE takes a frame it learns later off
    // it; it is made anew with that frame as soon as JUCE has it.
    builtWidth = getWidth();
    builtHeight = getHeight();
   #if JUCE_LINUX
    auto frameInLimits = std::optional<juce::BorderSize<int>> (juce::BorderSize<int> (WindowRules::roomForAnyFrame));
    if (frame && display != nullptr && desktop.frameOfNewWindow && ! frameKnownToJuce)
    {
        const auto& f = *desktop.frameOfNewWindow;
        const auto up = [&] (int pixels) { return (int) std::ceil (pixels / display->scale); };
        frameInLimits = juce::BorderSize<int> (up (f.top), up (f.left), up (f.bottom), up (f.right));
    }
    else if (frame)
        frameInLimits = frame;
    if (frameKnownToJuce)
        frameKnownInLimits = *getPeer()->getFrameSizeIfPresent();
   #else
    const auto frameInLimits = std::optional<juce::BorderSize<int>>();
   #endif
    setLimits (frameInLimits);

    if (frame && display != nullptr)
    {
        // Whole and centred in the work area, the frame included. A window manager puts a
        // new window's frame where the window asks to be, so until JUCE knows the frame
        // the frame's corner is asked for.
        auto area = display->totalArea;
        if (desktop.workArea)
        {
            const auto& w = *desktop.workArea;
            area = area.getIntersection (WindowRules::inWindowUnits ({ w.x, w.y, w.width, w.height }, display->topLeftPhysical,
                                                                     display->totalArea.getPosition(), display->scale));
            if (area.isEmpty())
                area = display->totalArea;
        }
        auto place = WindowRules::placeInside (area, getWidth(), getHeight(), *frame);
        if (! frameKnownToJuce)
            place -= juce::Point<int> (frame->getLeft(), frame->getTop());
        setTopLeftPosition (place);
    }
    else
    {
        centreWithSize (getWidth(), getHeight() - titleBarHeight);
    }
    addComponentListener (this);
    if (auto* app = dynamic_cast<juce::ChangeBroadcaster*> (juce::JUCEApplication::getInstance()))
        app->addChangeListener (this);
    DialogWindows::setMainWindow (this);
    setVisible (true);

   #if JUCE_LINUX
    // What the window manager says of the window's place and frame is followed from now on.
    X11Windows::followFrameNews (followedWindow, [this] { triggerAsyncUpdate(); });
   #endif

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
   #if JUCE_LINUX
    X11Windows::followFrameNews (followedWindow, {});
    X11Windows::keepPlaceAndLimitsTogether (followedWindow, false);
   #endif
    cancelPendingUpdate();
    if (DialogWindows::mainWindow() == this)
        DialogWindows::setMainWindow (nullptr);
    if (auto* app = dynamic_cast<juce::ChangeBroadcaster*> (juce::JUCEApplication::getInstance()))
        app->removeChangeListener (this);
    removeComponentListener (this);
    setConstrainer (nullptr);
}

void MainWindow::setLimits (std::optional<juce::BorderSize<int>> frame)
{
    juce::ComponentBoundsConstrainer rules;
    if (auto* display = mainDisplay())
        WindowRules::configure (rules, display->totalArea.getWidth(), display->totalArea.getHeight(), display->scale,
                                titleBarHeight, builtWidth, builtHeight, frame);
    else
        WindowRules::configure (rules, 0, 0, 1.0, titleBarHeight, builtWidth, builtHeight, frame);
    constrainer.set (rules, (double) juce::Desktop::getInstance().getGlobalScaleFactor());
}

void MainWindow::handleAsyncUpdate()
{
   #if JUCE_LINUX
    auto* peer = getPeer();
    if (peer == nullptr)
        return;
    const auto known = peer->getFrameSizeIfPresent();
    if (! known || (known->getTopAndBottom() == 0 && known->getLeftAndRight() == 0)
        || (frameKnownInLimits && *frameKnownInLimits == *known))
        return;
    // JUCE keeps the frame in its native window's units; in the window's, each side rounded up.
    const auto added = (double) juce::Desktop::getInstance().getGlobalScaleFactor();
    const auto up = [added] (int size) { return (int) std::ceil (size / added - 1.0e-9); };
    frameKnownInLimits = *known;
    setLimits (juce::BorderSize<int> (up (known->getTop()), up (known->getLeft()), up (known->getBottom()), up (known->getRight())));
    giveLimitsAgain();
   #endif
}

void MainWindow::giveLimitsAgain()
{
   #if JUCE_LINUX
    if (getPeer() != nullptr && isOnDesktop())
        X11Windows::giveSizeLimitsAgain ((unsigned long) (juce::pointer_sized_uint) getWindowHandle());
   #endif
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
