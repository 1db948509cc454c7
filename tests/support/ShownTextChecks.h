#pragma once

// What a user reads on a screen: every visible label and button under a component,
// laid out as its look draws it, checked for what keeps it readable.
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace testing_support
{
// One thing wrong with one text shown, named by the component path it is drawn by.
struct TextProblem
{
    juce::String where, text, problem;
};

// Every problem of the texts shown under the root (the root's own included): a text that
// does not fit its place at its font (an ellipsis, a glyph cut by its bounds or a
// parent's), is drawn less than 8 px high, is drawn over another text, or is in the
// other language (on a Chinese screen: neither Chinese nor kept in English). A scrolling
// view counts with all of its content, as scrolling brings every part of it in.
std::vector<TextProblem> findTextProblems (juce::Component& root, const juce::String& screen, bool chineseScreen);

// One line per problem, for a failure message; empty when there is none.
std::string describeTextProblems (const std::vector<TextProblem>& problems);

// Expects no problem with the texts shown under the root.
void expectTextsReadable (juce::Component& root, const juce::String& screen, bool chineseScreen);

// True when the text holds a Chinese character.
bool hasChinese (const juce::String& text);

// The texts that stay English on a Chinese screen, as the keyboards print them: model
// names, numbers and versions, note names, "CC#"/"PC#" with their numbers and "NONE" on
// the Lumo picture, the names printed on the controls, the language names and the
// maker's web site.
bool keptInEnglish (const juce::String& text);
} // namespace testing_support
