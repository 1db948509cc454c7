/*
 * Starts a program on an X display with its windows already watched, then waits up to a minute for
 * it to mark its first painted frame; a failing step leaves its reason in `problem` and stops
 * there.
 */
#include "ProgramOnScreen.h"

namespace testing_support
{
ProgramOnScreen::ProgramOnScreen (const std::string& displayName, const std::string& file,
                                  std::vector<std::string> environment, const juce::File& scratch,
                                  const std::string& folder, const std::string& startedAs)
    : firstFrame (scratch.getChildFile ("first-frame.txt")), outputFile (scratch.getChildFile ("program-output.txt"))
{
    // A leftover file could already end in a newline and count as painted at once.
    firstFrame.deleteFile();
    windows = std::make_unique<ProgramWindows> (displayName);
    if (! windows->error().empty())
    {
        problem = "cannot watch the X server: " + windows->error();
        return;
    }
    environment.push_back ("TONMESA_FIRST_FRAME_FILE=" + firstFrame.getFullPathName().toStdString());
    started = std::make_unique<StartedProgram> (file, std::vector<std::string> {}, environment, folder,
                                                outputFile.getFullPathName().toStdString(), startedAs);
    if (started->id() <= 0)
    {
        problem = file + " did not start";
        return;
    }

    // Only a finished line counts, so a half-written file is not taken as painted.
    const auto painted = [this] { return firstFrame.loadFileAsString().endsWith ("\n"); };
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    // Stops early if the program ends; follow(20) keeps taking window events meanwhile.
    while (! painted() && started->isRunning() && juce::Time::getMillisecondCounter() < deadline)
        windows->follow (20);
    if (! painted())
        problem = file + " painted no first frame; it printed:\n" + output().toStdString();
}
} // namespace testing_support
