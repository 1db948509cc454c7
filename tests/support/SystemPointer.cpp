#include "support/SystemPointer.h"

#include <X11/Xlib.h>

namespace testing_support
{
bool moveSystemPointer (int screenX, int screenY)
{
    // The display the test program runs on (TestMain sets DISPLAY), kept for the
    // program's life.
    static Display* const display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    XWarpPointer (display, 0L, DefaultRootWindow (display), 0, 0, 0, 0, screenX, screenY);
    XFlush (display);
    return true;
}
} // namespace testing_support
