#pragma once

// A program started as a user's shell starts it, on an X display, watched from before it
// starts (its windows, as the X server reports them) until it has painted its first frame:
// the program writes that moment into the file TONMESA_FIRST_FRAME_FILE names.
#include "ProgramWindows.h"
#include "support/StartedProgram.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support
{
class ProgramOnScreen
{
public:
    // The program's file started with the whole environment given (the first-frame file is
    // added to it) in `folder`, under the name `startedAs` (see StartedProgram). Its output
    // and first-frame files go into `scratch`.
    ProgramOnScreen (const std::string& displayName, const std::string& file, std::vector<std::string> environment,
                     const juce::File& scratch, const std::string& folder = {}, const std::string& startedAs = {});

    // Empty once the program painted its first frame; otherwise why it did not.
    const std::string& error() const { return problem; }

    ProgramWindows& watch() { return *windows; }
    const StartedProgram& program() const { return *started; }
    // What the program and its toolkit printed.
    juce::String output() const { return outputFile.loadFileAsString(); }

private:
    const juce::File firstFrame, outputFile;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<StartedProgram> started;
    std::string problem;
};
} // namespace testing_support
