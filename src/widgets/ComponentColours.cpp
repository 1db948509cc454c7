#include "ComponentColours.h"

#include <deque>
#include <mutex>

namespace jux
{
namespace
{
// The property name Component::setColour stores a colour under: "jcclr_" and the
// colour's id in lower-case hex.
juce::Identifier makeColourName (int colourId)
{
    return juce::Identifier ("jcclr_" + juce::String::toHexString ((juce::uint32) colourId));
}

const juce::Identifier& colourName (int colourId)
{
    // Pages use a few dozen colour ids; a short list searched in order is enough.
    // A deque keeps the names where they are while more are added.
    static std::mutex lock;
    static std::deque<std::pair<int, juce::Identifier>> names;

    const std::lock_guard<std::mutex> hold (lock);
    for (auto& [id, name] : names)
        if (id == colourId)
            return name;
    return names.emplace_back (colourId, makeColourName (colourId)).second;
}

// colourChanged is protected; a member pointer named through a derived class reaches it
// and still calls the component's own override.
struct ColourChangedCaller : juce::Component
{
    using juce::Component::colourChanged;
};
} // namespace

void setColours (juce::Component& c, std::initializer_list<std::pair<int, juce::Colour>> colours)
{
    bool changed = false;
    for (auto& [id, colour] : colours)
        changed = c.getProperties().set (colourName (id), (int) colour.getARGB()) || changed;
    if (changed)
        (c.*(&ColourChangedCaller::colourChanged)) ();
}

juce::Colour findColour (const juce::Component& c, int colourId)
{
    if (auto* v = c.getProperties().getVarPointer (colourName (colourId)))
        return juce::Colour ((juce::uint32) static_cast<int> (*v));
    return c.findColour (colourId);
}
} // namespace jux
