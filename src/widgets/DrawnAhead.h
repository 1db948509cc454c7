#pragma once

// Paintings a model switch hands to the picture threads (knob skins among them) are
// finished by whoever runs those threads. A widget that finds its painting not kept yet
// waits for them through this hook; with no picture threads it returns at once.
namespace DrawnAhead
{
using Finisher = void (*)();

// Set by the owner of the picture threads while they exist, cleared when they go.
void setFinisher (Finisher);

// Message thread: returns when everything handed to the picture threads is painted.
void finish();
} // namespace DrawnAhead
