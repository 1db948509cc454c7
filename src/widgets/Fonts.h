#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one embedded typeface ("Tonmesa Sans": Latin-1, the whole GB2312 set and the
// Chinese of our translation tables). It is made once, owned by the program, and lives until
// JUCE shuts down; look-and-feels that draw their own text take it from here.
namespace Fonts
{
juce::Typeface::Ptr embeddedTypeface();

// Makes the embedded typeface the default sans-serif typeface of the default
// look-and-feel, so every text drawn with the default font uses it.
void installAsDefault();

// The embedded typeface at a height.
juce::Font font (float height);

juce::String familyName();

// Whether the typeface reads the font file in the program's font folder ("fonts" beside
// it, or share/tonmesa/fonts of the prefix it is installed in), mapped and read as drawn,
// rather than the copy the program carries inside itself.
bool readFromItsFile();
} // namespace Fonts
