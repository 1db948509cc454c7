#pragma once

// The MIDI monitor's line for one message: time since the monitor started,
// the bytes in lower-case hex and the source's name,
// e.g. "00:00:02.500 -90 3c 64(KS8)".

#include <juce_audio_basics/juce_audio_basics.h>

namespace midi_monitor
{
// Under a flood the monitor keeps the newest: at most this many lines wait for the
// message thread, and the monitor never holds more than this many characters.
inline constexpr int maxWaitingLines = 500;
inline constexpr int maxShownChars = 30000;

// The index of the first of the newest lines whose text, each line with its line break,
// fits in maxChars (lines.size() when not even the newest fits).
inline int firstOfNewestFitting (const juce::StringArray& lines, int maxChars)
{
    int first = lines.size(), chars = 0;
    while (first > 0 && chars + lines[first - 1].length() + 1 <= maxChars)
        chars += lines[--first].length() + 1;
    return first;
}

// "%02d:%02d:%02d.%03d" of the seconds since the start; hours wrap after a day.
// A time before the start (a message without a time stamp) shows as 00:00:00.000.
inline juce::String timeText (double secondsSinceStart)
{
    auto t = juce::jmax (0.0, secondsSinceStart);
    auto hours = (int) ((juce::int64) (t / 3600.0) % 24);
    auto minutes = (int) ((juce::int64) (t / 60.0) % 60);
    auto seconds = (int) ((juce::int64) t % 60);
    auto millis = (int) ((juce::int64) (t * 1000.0) % 1000);
    return juce::String::formatted ("%02d:%02d:%02d.%03d", hours, minutes, seconds, millis);
}

// The bytes in lower-case hex separated by blanks. All Sound Off (CC 120),
// All Notes Off (CC 123) and messages starting with FF get the prefix "::".
inline juce::String describe (const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    juce::String text;
    bool marked = data[0] == 0xff
               || (size >= 2 && (data[0] & 0xf0) == 0xb0 && (data[1] == 120 || data[1] == 123));
    if (marked)
        text << "::";

    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < size; ++i)
    {
        if (i > 0)
            text << ' ';
        text << digits[data[i] >> 4] << digits[data[i] & 15];
    }
    return text;
}

inline juce::String line (const juce::MidiMessage& message, double startSeconds, const juce::String& source)
{
    return timeText (message.getTimeStamp() - startSeconds) + " -"
         + describe (message.getRawData(), message.getRawDataSize()) + "(" + source + ")";
}
} // namespace midi_monitor
