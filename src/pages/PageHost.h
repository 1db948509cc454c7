#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "pages/PageSkins.h"

class MidiInputPort;
class MidiOutputPort;
namespace SysEx { enum class Family; }

// What an editor page may ask of the window that shows it, for the page's whole life.
// The window implements it; a page knows nothing else of the window.
class PageHost
{
public:
    virtual ~PageHost() = default;

    // The skins the window lends its pages; they outlive every page.
    virtual PageSkins& skinsForPages() = 0;
    // Shows or hides a highlight picture over the device picture, or every picture of a
    // highlight group, by its name; a name without one does nothing.
    virtual void setHighlightPictureVisible (const char* name, bool visible) = 0;
    // Clicks the window's velocity-curve button (asynchronously, as a user's click).
    virtual void clickVelocityCurveButton() = 0;
    // The scrolling view that shows the page of a family.
    virtual juce::Viewport& pedalView (SysEx::Family) = 0;
    // The window's send, read, export and import buttons (the Lumo page's own click them).
    enum class TransferButton { send, read, exportFile, importFile };
    virtual juce::Button& transferButton (TransferButton) = 0;
    // The model list's text ("KS8H"), the keyboard's USB product id text ("2b66") and
    // the ports open to it (null while none is open) with the input's name.
    virtual juce::String selectedModelText() const = 0;
    virtual juce::String productIdText() const = 0;
    virtual MidiInputPort* openInput() const = 0;
    virtual MidiOutputPort* openOutput() const = 0;
    virtual juce::String openInputPortName() const = 0;
};
