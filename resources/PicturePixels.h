#pragma once

#include <juce_graphics/juce_graphics.h>

// Pixel memory for drawn pictures.
//
// A model's pictures are a few megabytes drawn at once when its page first
// shows. Taken from the heap, each fresh 4 KiB page of them costs a page fault,
// and on a virtual machine a fault costs more than drawing the pixels in it.
// Pictures take their pixels from blocks of 2 MiB instead, asked for as huge
// pages where the system has them; a block whose pictures all went is kept for
// the next model's (one block, the rest go back to the system).
namespace PicturePixels
{
// A cleared ARGB image whose pixels lie in the pictures' blocks. Not `cleared`, memory
// that earlier pictures used keeps their pixels: the caller clears what it draws into
// (a picture drawn in bands on the picture threads clears each band there).
juce::Image make (int width, int height, bool cleared = true);

// Rows [top, top + rows) of an image made by make(), as an image of their own:
// drawing into it draws into those rows. Views of different rows of one image
// may be drawn into on different threads at once (no listener of the image is
// told, unlike JUCE's own sub-images).
juce::Image rows (const juce::Image& image, int top, int rows);

// The memory held in blocks, used or kept for later (tests, benchmark).
size_t reservedBytes();
size_t usedBytes();
} // namespace PicturePixels
