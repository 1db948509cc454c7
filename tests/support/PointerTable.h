#pragma once

// A page's table of pointer rows: for each kind of control and section, where the pointer
// goes (a point of the control's own bounds on screen that the hit test gives to the
// control), what the user does there, and what must follow: the section lit, the value
// label's text, the one record byte that changes (every other byte stays), and whether the
// page scrolled.
#include "support/Pointer.h"

#include <functional>

namespace testing_support
{
enum class PointerAct
{
    click,
    wheelUp,   // one notch away from the user
    wheelDown, // one notch towards the user
    dragUp,    // press at (10, 2) of the control, then four moves of 25 pixels up
};

struct PointerRow
{
    const char* what;
    juce::Component* target;
    PointerAct act;
    int lit = -1;                       // the section lit afterwards; -1: the one lit before
    juce::Label* valueLabel = nullptr;  // with the text it shows afterwards
    const char* text = nullptr;
    int byte = -1, value = 0;           // the record byte that changes, and its new value
    bool scrolls = false;
};

struct PageUnderPointer
{
    juce::Viewport& view;
    std::function<int()> litSection;
    std::function<std::vector<uint8_t>()> record;
    std::function<void()> settle;
};

inline void runPointerRows (Pointer& pointer, const PageUnderPointer& page, const std::vector<PointerRow>& rows)
{
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        pointer.pause(); // the wheel rests between rows
        page.view.setViewPosition (0, 0);
        auto& target = *row.target;
        const auto dragStart = juce::Point<int> (10, 2);
        const auto at = pointer.at (target, row.act == PointerAct::dragUp ? dragStart : pointer.freePointOf (target));
        const int litBefore = page.litSection();
        auto expected = page.record();
        if (row.byte >= 0)
            expected[(size_t) row.byte] = (uint8_t) row.value;
        const int viewBefore = page.view.getViewPositionY();

        switch (row.act)
        {
            case PointerAct::click: pointer.click (at); break;
            case PointerAct::wheelUp: pointer.wheel (at, 1); break;
            case PointerAct::wheelDown: pointer.wheel (at, -1); break;
            case PointerAct::dragUp: pointer.drag (at, at.translated (0.0f, -100.0f)); break;
        }
        page.settle();

        const auto record = page.record();
        juce::String differences;
        for (size_t i = 0; i < record.size() && i < expected.size(); ++i)
            if (record[i] != expected[i])
                differences << " byte " << (int) i << " is " << (int) record[i] << ", not " << (int) expected[i] << ";";
        EXPECT_EQ (record, expected) << differences;
        EXPECT_EQ (page.litSection(), row.lit < 0 ? litBefore : row.lit);
        EXPECT_EQ (row.valueLabel != nullptr ? row.valueLabel->getText() : juce::String(), juce::String (row.text));
        EXPECT_EQ (page.view.getViewPositionY() != viewBefore, row.scrolls)
            << viewBefore << " -> " << page.view.getViewPositionY();
    }
}
} // namespace testing_support
