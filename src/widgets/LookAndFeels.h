#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "PageComboBox.h"

#include "KeptShapes.h"

#include <functional>
#include <optional>
#include <vector>

// The program's skins. The main component and the dialogs keep theirs as data
// members; the editor pages borrow theirs from PageSkins. Whoever makes a skin
// writes its public fields once, as it is made; users set colour ids on their
// controls (never on the skin) and set their children's look-and-feel back to none
// before the skin goes.
namespace Accent
{
constexpr juce::uint32 orange = 0xFFDE7200;
constexpr juce::uint32 cyan = 0xFF00EAFF;
constexpr juce::uint32 redOrange = 0xFFEE5712;
constexpr juce::uint32 orvexOrange = 0xFFFF7300;
} // namespace Accent

// The segmented-ring knob shared by sixteen skins: a dashed ring (value part in the
// skin's colour, remainder dark grey) around a grey disc with a pointer.
struct RotaryRingStyle
{
    float dash = 0, gap = 0, thickness = 0;
    juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::mitered;
    juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::square;
    juce::Colour valueColour;
    bool remainderFirst = false;
};

// Whether only opaque black lies under an area of a component in its window. The
// page layer, which knows, gives it; without one a knob is blended as anywhere.
using BlackUnderTest = bool (*) (const juce::Component&, juce::Rectangle<int> area);
void setBlackUnderTest (BlackUnderTest);

void drawSegmentedRotary (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float startAngle, float endAngle, juce::Slider&,
                          const std::function<RotaryRingStyle (float radius)>& styleForRadius);

// The skins that draw that knob, and the style of its ring at a radius.
struct SegmentedRingSkin
{
    virtual ~SegmentedRingSkin() = default;
    virtual RotaryRingStyle ringStyle (float radius) const = 0;
};

// A knob's ring is painted once for its size and value and kept. A model switch
// shows dozens of knobs at once: these jobs paint, ahead of that frame, the kept
// pictures of the rotary knobs shown under `root` that have none yet. Each job may
// run on any thread; the message thread makes the list, and lets go meanwhile of the
// kept pictures of every knob not shown there (a page left keeps none).
std::vector<std::function<void()>> knobPaintingsAhead (juce::Component& root);

// How many knob pictures are kept (tests).
size_t keptKnobPictures();

// A page keeps each label's text laid out for its text, font and area (drawLabelText
// draws from it). A model switch shows dozens of labels at once: this job lays out,
// ahead of that frame, the texts of the labels shown under `root` that have none
// yet, and makes each glyph they show in JUCE's glyph cache. The message thread
// makes the job (empty when there is nothing to do); any one thread may run it while
// no other thread draws text, for the glyph cache is not made for two at once.
std::function<void()> labelTextsAhead (juce::Component& root);

// Both, from one walk over the components under `root` (the model switch); the jobs
// for the knobs also paint the kept shapes of the shaped labels shown (see
// ShapedLabelSkin), and the shapes of labels not shown are let go.
struct PaintingsAhead
{
    std::vector<std::function<void()>> knobs;
    std::function<void()> labelTexts;
};
PaintingsAhead paintingsAhead (juce::Component& root);

// Lets go of the kept layouts of the labels no longer shown in a window; they are
// laid out again when shown. The model switch calls it, so a page left keeps none.
void releaseHiddenLabelTexts();

// Whether the label keeps its text laid out, and as a picture (tests).
bool keepsTextLayout (juce::Label&);
bool keepsTextPicture (juce::Label&);

// Whether every pixel the label's text may touch, as drawLabelText draws it, lies in
// `area` (the label's coordinates); true when no text is drawn.
bool labelTextKeepsWithin (juce::LookAndFeel&, juce::Label&, juce::Rectangle<float> area);

// The skins that draw a label's background and outline as shapes (ellipses, rounded
// rectangles), kept as pictures for their size and colour (KeptShapes): the shapes a
// paint of the label draws, in its colours now. The model switch keeps those of the
// labels shown, painted ahead on the picture threads, and lets go of all others.
struct ShapedLabelSkin
{
    virtual ~ShapedLabelSkin() = default;
    virtual std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const = 0;
};

// Draws a label's text as JUCE's label look does (unless the label is being edited)
// and sets the colour of its outline: `outlineOverride`, else the label's own. Gives
// that colour, or nothing when it left the context's colour as it was (a label being
// edited while disabled).
std::optional<juce::Colour> drawLabelText (juce::LookAndFeel&, juce::Graphics&, juce::Label&,
                                           std::optional<juce::Colour> outlineOverride = {});

//==============================================================================
class LumoSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    bool redOrangeAccent = false;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class ChannelSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin, public ShapedLabelSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    bool redOrangeAccent = false;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool, bool) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool highlighted, bool down) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool, int, int, int, int, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class NumberSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin, public ShapedLabelSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    bool redOrangeAccent = false;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class ScaleSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin, public ShapedLabelSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool, bool) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool highlighted, bool down) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool, int, int, int, int, juce::ComboBox&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
};

class OVSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class ModSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class NoteSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class OrderSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    bool redOrangeAccent = false;

    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class PadSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class RangeSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    bool redOrangeAccent = false;

    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class RateSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool, int, int, int, int, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class ORVXSliderLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin, public ShapedLabelSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class SlidertoLookAndFeel : public juce::LookAndFeel_V2, public SegmentedRingSkin, public ShapedLabelSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class SliderLookAndFeel : public juce::LookAndFeel_V2, public SegmentedRingSkin, public ShapedLabelSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class ComboboxLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin, public ShapedLabelSkin, public jux::BuildsPlainComboLabel
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    int redOrangeAccent = 0;
    int greyHighlight = 0;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool, int, int, int, int, juce::ComboBox&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;

    // The highlight of a model name in the model list, or nothing for any other text.
    static std::optional<juce::Colour> modelFamilyColour (const juce::String& text);
};

class TextbuttonLookAndFeel : public juce::LookAndFeel_V4, public SegmentedRingSkin, public ShapedLabelSkin
{
public:
    RotaryRingStyle ringStyle (float radius) const override;
    int editorStyle = 0;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool, bool) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool highlighted, bool down) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool, int, int, int, int, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
};

class SliderLookAndFeel33 : public juce::LookAndFeel_V4, public ShapedLabelSkin
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    std::vector<KeptShapes::Shape> labelShapes (juce::Label&) const override;
};

class SliderLookAndFeel34 : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

// The preset list's pop-up menu (MainComponent::PopupLF derives from it): a dark
// see-through menu with red separators that fades in over 80 ms.
class PresetPopupLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void preparePopupMenuWindow (juce::Component& newWindow) override;
};
