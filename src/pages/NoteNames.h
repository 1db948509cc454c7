#pragma once

#include <juce_core/juce_core.h>

// The name of a MIDI note as every page shows it: the pitch class with sharps
// ("C", "C#", ... "B") followed by the octave, note 60 being "C4", so that note 0
// is "C-1" and note 127 "G9". A number outside 0..127 has no name: the text is empty.
juce::String noteName (int noteNumber);
