#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// File choosers for opening and saving. Asynchronous: choose() returns at once and the
// answer arrives later on the message thread. The program uses JUCE's own file browser
// dialog, in the current language, shown over the window it belongs to as that window's
// dialog, and with the keyboard focus in its name field; a test installs a replacement with
// ScopedOverride and answers for the user.
struct FileChooserRequest
{
    juce::String title;
    juce::File initialFile;     // a folder, or a proposed file in its folder
    juce::String patterns;      // "*.MOTE;*.KS6;..."
    bool save = false;          // save mode (one file); otherwise open mode
    bool several = false;       // open mode: several files may be chosen
};

// A chooser on the screen: deleting it closes it, and its answer then never comes.
class ShownFileChooser
{
public:
    virtual ~ShownFileChooser() = default;
};

class FileChoosers
{
public:
    virtual ~FileChoosers() = default;

    // Shows a chooser kept alive by holder (the caller owns it; a new choice replaces
    // the earlier chooser). onChosen gets the chosen files, none when the user cancelled.
    virtual void choose (std::unique_ptr<ShownFileChooser>& holder, const FileChooserRequest& request,
                         std::function<void (const juce::Array<juce::File>&)> onChosen) = 0;

    // The choosers in use: the program's own unless a test installed others.
    static FileChoosers& get();

    // JUCE's own file browser dialog, the program's choosers.
    static FileChoosers& system();

    class ScopedOverride
    {
    public:
        explicit ScopedOverride (FileChoosers& replacement);
        ~ScopedOverride();

    private:
        FileChoosers* previous;
    };
};
