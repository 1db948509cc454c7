/*
 * Test helpers that run JUCE's message loop until something happens, take off-screen shots and
 * compare their pixels, scale JUCE's shared desktop, and make temporary folders. pumpUntil checks
 * its condition between 5 ms runs of the loop, and both pumpPostedMessages and
 * PaintedWindow::paintNow wait through it. ScaledDesktop changes the Desktop singleton and its
 * displays in place, and its destructor resets them to the unscaled state.
 */
#include "TestHelpers.h"

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support
{
void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    // The condition is checked before the time, so a condition that already holds returns true
    // even with a timeout of zero.
    auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        // A wait that times out may overshoot by up to one 5 ms turn.
        pumpMessages (5);
    }
    return true;
}

bool pumpPostedMessages (int timeoutMilliseconds)
{
    // The message queue is first in, first out: once this marker is delivered, so is
    // everything posted before it.
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    // The flag is shared rather than captured by reference: after a timeout the marker may still
    // run once this function has returned, and it needs the flag alive.
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return pumpUntil ([&] { return delivered->load(); }, timeoutMilliseconds);
}

juce::Image snapshot (juce::Component& component, float scale)
{
    // The shot includes children, and its size is the bounds times the scale: a 100x50 component
    // at scale 2 gives a 200x100 image.
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

juce::File writePng (const juce::Image& image, const juce::String& fileName)
{
    auto folder = juce::File (TONMESA_TEST_OUTPUT_DIR);
    folder.createDirectory();
    auto file = folder.getChildFile (fileName);
    // JUCE's FileOutputStream writes at the end of an existing file, so the old file is removed
    // first and no stale bytes stay behind the new PNG.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    png.writeImageToStream (image, out);
    return file;
}

juce::File sourceFile (const juce::String& relativePath)
{
    return juce::File (TONMESA_SOURCE_DIR).getChildFile (relativePath);
}

int countPixelsDifferentFrom (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area)
{
    // An empty area means the whole image, and any area is clipped so that no pixel outside the
    // image is read.
    if (area.isEmpty())
        area = image.getBounds();
    area = area.getIntersection (image.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            auto p = image.getPixelAt (x, y);
            // The four channel differences are summed: off by 10 in red and 10 in green sums to 20
            // and still matches, while off by 25 in blue alone counts.
            auto d = std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                     + std::abs (p.getBlue() - colour.getBlue()) + std::abs (p.getAlpha() - colour.getAlpha());
            if (d > 24)
                ++n;
        }
    return n;
}

int countPixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Here an empty area counts nothing, and pixels must match exactly, with no tolerance.
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

DrawingInShot compareDrawingWithShot (const juce::Image& shot, const juce::Image& drawing, juce::Point<int> at,
                                      juce::Rectangle<int> within, const juce::RectangleList<int>& leftOut)
{
    within = within.isEmpty() ? shot.getBounds() : within.getIntersection (shot.getBounds());
    DrawingInShot result;
    for (int y = 0; y < drawing.getHeight(); ++y)
        for (int x = 0; x < drawing.getWidth(); ++x)
        {
            const auto d = drawing.getPixelAt (x, y);
            const juce::Point<int> p (at.x + x, at.y + y);
            // Only fully opaque drawing pixels count, since translucent ones take colour from what
            // lies behind; alpha is left out of the comparison below.
            if (d.getAlpha() != 255 || ! within.contains (p))
                continue;
            ++result.opaque;
            // Left-out pixels count as opaque but are not compared, so compared never exceeds
            // opaque.
            if (leftOut.containsPoint (p))
                continue;
            ++result.compared;
            const auto s = shot.getPixelAt (p.x, p.y);
            result.other += std::abs (s.getRed() - d.getRed()) + std::abs (s.getGreen() - d.getGreen())
                                    + std::abs (s.getBlue() - d.getBlue()) > 24 ? 1 : 0;
        }
    return result;
}

ScaledDesktop::ScaledDesktop (float globalScale, double gnomeWindowScale)
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.setGlobalScaleFactor (globalScale);
    if (gnomeWindowScale == 1.0)
        return;
    // JUCE reads GNOME's window scale once, when it opens the display, and this test
    // program's X server published none then: each display takes it here as JUCE would
    // have, in its scale and in its size in logical units.
    for (auto& d : const_cast<juce::Displays&> (desktop.getDisplays()).displays)
    {
        d.scale *= gnomeWindowScale;
        // With a window scale of 2, a 1920x1080 display becomes 960x540 logical units at twice its
        // scale.
        d.totalArea = (d.totalArea.toDouble() / gnomeWindowScale).toNearestInt();
        d.userArea = (d.userArea.toDouble() / gnomeWindowScale).toNearestInt();
    }
}

ScaledDesktop::ScaledDesktop (const DesktopScaleCase& c) : ScaledDesktop (c.globalScale, c.gnomeWindowScale) {}

ScaledDesktop::~ScaledDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    // Refreshing makes JUCE read the displays again, which undoes the edits made by the
    // constructor.
    desktop.setGlobalScaleFactor (1.0f);
    const_cast<juce::Displays&> (desktop.getDisplays()).refresh();
}

bool PaintedWindow::paintNow (int timeoutMilliseconds)
{
    // A count rather than a flag, so only a paint that comes after this repaint ends the wait.
    const auto before = paints;
    repaint();
    return pumpUntil ([&] { return paints > before; }, timeoutMilliseconds);
}

// Test binaries run in parallel: the folder name carries the process id and a
// random part, and the folder is made with mkdir, which fails if it exists.
TempFolder::TempFolder()
{
    // The counter keeps names apart within one process, and the loop retries until mkdir creates a
    // folder that did not exist.
    static std::atomic<int> counter { 0 };
    auto tmp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    for (;;)
    {
        folder = tmp.getChildFile ("tonmesa-test-" + juce::String ((int) ::getpid()) + "-"
                                   + juce::String (++counter) + "-"
                                   + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()));
        if (::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0)
            break;
    }
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}
} // namespace testing_support
