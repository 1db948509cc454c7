#pragma once

namespace testing_support
{
// Moves the window system's pointer to a point of the screen, as the user moves the
// mouse, through a connection of the test's own: the events this brings reach the
// program after everything the window system sent it before. False when there is no
// display to connect to.
bool moveSystemPointer (int screenX, int screenY);
} // namespace testing_support
