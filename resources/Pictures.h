#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <optional>
#include <vector>

// Every picture the program shows is drawn by our own code. A picture has a
// name and a nominal pixel size: its aspect ratio, and the size code that asks
// for it gets. It is drawn when it is first shown, at the size it is shown
// (times the display scale), never larger.
//
// How a page shows a picture:
//
//     PictureComponent keyboard { "mote_keyboard_frame_off" };  // or keyboard.setPicture (name)
//     addAndMakeVisible (keyboard);
//     keyboard.setBounds (area);          // the picture is stretched to these bounds
//
//     PictureButton plus;                 // a juce::ImageButton showing a picture
//     plus.setPicture ("mote_plus");
//
//     Pictures::paint (g, "mote_symbol_play", area);   // inside a paint() of your own
//
// Use Pictures::nominalBounds (name) for a picture's size or aspect ratio.
// Never give a component an image from Pictures::get(): that one is drawn at
// the nominal size (up to 2400 px) and kept.
namespace Pictures
{
using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float> area)>;

struct Entry
{
    const char* name;
    int width;
    int height;
    Painter paint;
    // Every pixel opaque at any size (the painter covers its whole area with an opaque
    // colour first). Such a drawing is kept without alpha, three bytes a pixel: put on
    // the window it is copied rather than blended, and nothing under it is painted.
    bool opaque = false;
};

bool contains (const juce::String& name);

// True for a picture drawn opaque at every size (Entry::opaque).
bool isOpaque (const juce::String& name);
juce::StringArray allNames();

// The nominal size; empty for an unknown name.
juce::Rectangle<int> nominalBounds (const juce::String& name);

// Paints the picture stretched into `area`, drawn at the resolution g paints
// at (a drawing of that pixel size is kept until a model switch lets it go).
void paint (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area, float opacity = 1.0f);

// The picture drawn at exactly this pixel size, shared while anyone holds it.
// An unknown name or an empty size gives a null image.
juce::Image drawnAt (const juce::String& name, int pixelWidth, int pixelHeight);

struct Core;
// The core kept with that drawing (tests).
Core coreOfDrawn (const juce::String& name, int pixelWidth, int pixelHeight);

// Lets go of every drawn picture that no shown component needs: hidden picture
// components drop theirs, and drawings nobody holds are freed. The model switch
// calls it, so the pictures of the model left go.
void releaseHidden();

// Hands to the picture threads each picture that a picture component or button
// now shown in a window will ask for at its next paint and that is not drawn yet,
// and returns at once. The model switch calls it once the new page is laid out:
// the message thread goes on to its frame while the threads draw, and each paint
// that needs one of these pictures waits for it. `alsoRun` are other paintings
// for that frame (any thread may run them); they run after the pictures. `first`
// runs on one of the threads before any picture, and drawShownAhead returns once
// it has run, the message thread only waiting meanwhile (laying out texts, which
// must not meet the message thread drawing text).
void drawShownAhead (std::vector<std::function<void()>> alsoRun = {}, std::function<void()> first = {});

// Waits until everything drawShownAhead handed over is drawn (a paint that finds
// one of the other paintings missing; tests).
void finishDrawingAhead();

// Visible, as are all its parents, up to a window on the desktop, and some part
// of it inside each parent (a page scrolled in its viewport shows only part of
// its controls). Unlike Component::isShowing() it does not ask whether the
// window is minimised, which on X is a round trip to the server each time.
bool inSightInItsWindow (const juce::Component&);

// How many pictures are drawn and kept, their pixel bytes, and which at what
// pixel size (tests, benchmark).
int drawnCount();
size_t drawnBytes();
struct Drawn
{
    juce::String name;
    int width, height;
};
std::vector<Drawn> drawnPictures();

// The picture at its nominal size (longest side at most maxDrawnSide), drawn
// once and kept: for tests and tools, never for showing.
juce::Image get (const juce::String& name);
inline constexpr int maxDrawnSide = 2400;

// Draws the picture straight into an area, at that area's resolution, keeping nothing.
void draw (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area);

// Drops every cached image (tests; the language switch).
void clearCache();

// The middle of a drawing that is most of it and simpler than pixels to put on the
// window: rows of one colour each (a panel, shaded from top to bottom), or opaque
// pixels (a device picture). At full opacity, one to one, its rows are filled with
// their colours, its opaque pixels copied without alpha, rather than blended.
struct Core
{
    juce::Rectangle<int> area;        // in the drawing; empty: none
    std::vector<juce::Colour> rows;   // each row's colour, top down; empty when it is pixels
    juce::Image pixels;               // opaque, without alpha; null when it is rows
};

// What a component showing a picture keeps: its name and its drawing at the
// size last shown. When the shown size changes it keeps painting the old
// drawing stretched and draws the new size once the size has been still for a
// moment (while a window is dragged); the first drawing is made at once.
class Holder : private juce::Timer
{
public:
    // `shownArea` tells where in the owner the picture is painted (the owner's
    // bounds when not given).
    explicit Holder (juce::Component& owner, std::function<juce::Rectangle<float>()> shownArea = {});
    ~Holder() override;

    juce::Rectangle<float> areaShown() const;

    void setName (const juce::String& newName);
    const juce::String& getName() const noexcept { return name; }

    // The owner always lies on opaque black (its parent fills black and nothing else
    // lies under it): the drawing is kept flattened onto black, opaque, and copied
    // rather than blended; what the window shows is the same.
    void setShownOnBlack (bool);
    bool isShownOnBlack() const noexcept { return onBlack; }

    // The drawing for `area` at g's resolution (null for no picture).
    juce::Image imageFor (juce::Graphics& g, juce::Rectangle<float> area);
    void paint (juce::Graphics& g, juce::Rectangle<float> area, float opacity = 1.0f);

    // Where the last paint put any pixel that is not wholly transparent, in the owner's
    // coordinates: a drawing that landed pixel for pixel tells where it has pixels, any
    // other paint may have touched the owner's whole bounds.
    juce::RectangleList<int> paintedArea() const;

    void release();
    const juce::Image& current() const noexcept { return image; }
    juce::Component& getOwner() const noexcept { return owner; }

    static constexpr int resizeSettleMs = 150;

    // How many holders are waiting for a new size to settle before drawing it anew
    // (message thread): none once every picture shown is drawn at its size or about to be.
    static int sizesSettling() noexcept;

private:
    void timerCallback() override;
    void startSettling();
    void stopSettling();

    juce::Component& owner;
    std::function<juce::Rectangle<float>()> shownArea;
    juce::String name;
    juce::Image image;
    juce::RectangleList<int> content;   // where the drawing has pixels (empty: everywhere)
    Core core;
    std::optional<juce::Point<int>> shownAt;   // where the drawing last landed pixel for pixel
    juce::Point<int> pendingSize;
    bool redrawNow = false;
    bool onBlack = false;
};
} // namespace Pictures

// A picture stretched to the component's bounds. It is an ImageComponent, so
// it stands where one stood; an image set with setImage() is shown only while
// no picture name is set. It is opaque while its picture is.
class PictureComponent : public juce::ImageComponent
{
public:
    PictureComponent();
    explicit PictureComponent (const juce::String& pictureName);

    void setPicture (const juce::String& pictureName);
    const juce::String& getPicture() const noexcept { return holder.getName(); }

    // Only for a picture that always lies on opaque black (Holder::setShownOnBlack):
    // it becomes opaque, so nothing under it is painted, and it is copied, not blended.
    void setShownOnBlack (bool);

    // The drawing last painted (null before the first paint or after a release).
    const juce::Image& getDrawnImage() const noexcept { return holder.current(); }

    // Where its last paint put any pixel (Holder::paintedArea); its whole bounds when it
    // shows an image of its own.
    juce::RectangleList<int> paintedArea() const;

    void paint (juce::Graphics& g) override;

private:
    Pictures::Holder holder { *this };
};

// An ImageButton showing a named picture, kept in its aspect ratio and
// centred in the bounds, as ImageButton places its image. Normal: 96.5 %
// opacity; under the mouse: full; down or on: a grey overlay.
class PictureButton : public juce::ImageButton
{
public:
    PictureButton();
    explicit PictureButton (const juce::String& pictureName);

    void setPicture (const juce::String& pictureName);
    const juce::String& getPicture() const noexcept { return holder.getName(); }
    const juce::Image& getDrawnImage() const noexcept { return holder.current(); }

    float normalOpacity = 0.965f, overOpacity = 1.0f, downOpacity = 1.0f;
    juce::Colour downOverlay { 0x42424242 };

    // Where the picture lies inside the button.
    juce::Rectangle<int> pictureArea() const;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    Pictures::Holder holder { *this, [this] { return pictureArea().toFloat(); } };
};
