#include "NoteNames.h"

#include <array>

juce::String noteName (int noteNumber)
{
    static const std::array<juce::String, 128> names = []
    {
        static const char* const pitchClasses[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
        std::array<juce::String, 128> table;
        for (int n = 0; n < 128; ++n)
            table[(size_t) n] = juce::String (pitchClasses[n % 12]) + juce::String (n / 12 - 1);
        return table;
    }();

    if (noteNumber < 0 || noteNumber >= (int) names.size())
        return {};
    return names[(size_t) noteNumber];
}
