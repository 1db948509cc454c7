#pragma once

#include <juce_graphics/juce_graphics.h>
#include <optional>
#include <vector>

// The main window's proportional layout as plain tables. Every rectangle is a
// fraction of MainComponent's width (x, w) and height (y, h); MainComponent
// applies them, the picture painters can read where each section lies, and the
// tests check the pixels without building a window.
namespace Layout
{
struct Rel
{
    float x = 0, y = 0, w = 0, h = 0;
};

// One rectangle for one component. key: the component's name, or for the
// unnamed members (KSR pictures, controls) the member's name. index: the
// element of a highlight group, -1 for a single component.
struct Placement
{
    const char* key;
    int index;
    Rel rect;
};

// The pixels of a relative rectangle in a parent of width x height, as
// juce::Component::setBoundsRelative and proportionOfWidth/Height give them:
// each product formed in single precision and each value rounded on its own
// (the right edge is round(x * W) + round(w * W), not round((x + w) * W)).
juce::Rectangle<int> toPixels (Rel r, int width, int height);

// The first placement with this key and index, if any.
std::optional<Rel> find (const std::vector<Placement>& placements, const juce::String& key, int index = -1);

// ---- Variants chosen by the connected keyboard's USB product id ------------
// The product id text is compared whole and case-sensitively.
enum class OrvexSize { orvex4, orvex6, orvex8, orvex8H };
enum class HaldorSize { haldor6, haldor8 };
OrvexSize orvexSize (const juce::String& productId);   // "2b66" 6, "2b67" 8, "2b49" 8H, else 4
HaldorSize haldorSize (const juce::String& productId); // "2b57" 8, else 6

bool isKsrModel (const juce::String& modelText);       // "KS4", "KS6", "KS8", "KS8H"

// ---- Pages and their viewports ----------------------------------------------
// Keys: "px49Page", "motePage", "moteTwoPage", "pedalViewPX49", "pedalViewMote",
// "pedalViewMoteTwo", "lumoSeriesPage", "pedalViewLumoSeries", "px25Page",
// "pedalView25", "ksrPage", "pedalViewKSV", "orvxPage", "pedalViewORVX",
// "haldorPage", "pedalViewHALDOR". A page's rectangle lies in its viewport's
// content; the pixels are computed from MainComponent's size all the same.
const std::vector<Placement>& pages();

// ---- The model block: device picture, white panel, transfer buttons, list ---
struct DevicePicture
{
    Rel bounds;                // of the picture component "px49_bg_img"
    const char* picture;       // the keyboard picture (nullptr for the Lumo Series, whose page carries its own)
    bool rowArrangement;       // the Plexa 25's single row of buttons
};

// The row for the model selector's text, or nothing (no device, unknown text).
std::optional<DevicePicture> devicePicture (const juce::String& modelText, const juce::String& productId);

// Keys: "whitePanelImage", "readButton", "sendButton", "exportButton",
// "importButton", "cloudNewButton", "cloudSaveButton", "sourceListBox".
const std::vector<Placement>& transferArrangement (bool row);

// The white panel's picture for the arrangement.
const char* panelPicture (bool row);

// ---- Header and centre -------------------------------------------------------
// Keys: "signInButton", "userIcon", "userMenu", "logoButton",
// "velocityCurveButton", "menuButton", "dividerLine", "deviceStatusAnimation",
// "deviceStatusPicture", "noDeviceLabel", "productLogoImage", "modelSelector",
// "blankLabel". "deviceStatusAnimation" applies only once the animation exists.
std::vector<Placement> header (const juce::String& modelText, bool chineseActive);

Rel dividerLineRect (bool plexa25);

// ---- Hot-spots and highlight pictures over the device pictures ---------------
// Plexa 49, MOTE, Plexa 25, Orvex and Haldor always (by product id); the KSR
// overlays only while a KSR model is selected. Orvex 4 places no fader glow
// and no fader hot-spot. The Orvex 8H has its own rectangles, the Orvex 8's
// carried over onto the 8H picture.
std::vector<Placement> overlays (const juce::String& modelText, const juce::String& productId);

// The KSR hot-spots and pictures of one model ("KS4" ... "KS8H"; empty for any
// other text). Keys: the hot-spot names and the picture members' names.
std::vector<Placement> ksrOverlays (const juce::String& modelText);

// ---- The hidden controls: fixed pixels ------------------------------------
struct PixelPlacement
{
    const char* key;
    juce::Rectangle<int> bounds;
};
// Keys: "midiOutputSelector", "sentMidiButton", "rescanButton", "emptyButton",
// "midiInputSelector", "onScreenKeyboard", "midiMonitorLog".
const std::vector<PixelPlacement>& hiddenControls();
} // namespace Layout
