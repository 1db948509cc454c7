// Renders every skin's controls, the switches, the menu rows and the title bar into
// one picture (build/test-output/widgets-gallery.png) for a look by eye.
#include "support/ShotChecks.h"
#include "support/TestHelpers.h"
#include "widgets/Fonts.h"
#include "widgets/LookAndFeels.h"
#include "widgets/SwitchButton.h"

#include <gtest/gtest.h>

using namespace testing_support;
using juce::Colour;

namespace
{
// One skin shown as a gallery row: the name painted at the left of the row and the look-and-feel
// that row's controls use. Index i in the rows vector matches index i in the controls vector.
struct SkinRow
{
    juce::String name;
    // Owned here, while the row's controls only point at it through setLookAndFeel, so the Gallery
    // destructor detaches every child before this is destroyed.
    std::unique_ptr<juce::LookAndFeel> lf;
};

// Draws one skin's popup menu rows (plain, highlighted, disabled, separator, ticked) into a picture.
class MenuRows : public juce::Component
{
public:
    // Keeps a reference, not a copy, so the skin must outlive this component; in Gallery the skins
    // are members declared before the menus array and are therefore destroyed after it.
    MenuRows (juce::LookAndFeel_V4& lookAndFeel, juce::String highlightedText)
        : lf (lookAndFeel), highlighted (std::move (highlightedText)) {}

    // Paints the background over the whole component, then stacks five rows of 22, 22, 10, 22 and
    // 22 pixels, which is 98 in all and matches the 98-pixel height Gallery gives each panel.
    void paint (juce::Graphics& g) override
    {
        const int w = getWidth();
        int y = 0;
        {
            // The saved state keeps whatever colour or font the background drawing sets from
            // reaching the first row.
            juce::Graphics::ScopedSaveState s (g);
            lf.drawPopupMenuBackground (g, w, getHeight());
        }
        // Captures y by reference: each row moves the origin down to y so the skin draws it at (0,
        // 0, w, h), then adds its height. The arguments after the text are no shortcut, no icon
        // and no text colour override, and the skin is told the row has no submenu.
        auto row = [&] (int h, bool separator, bool active, bool hl, bool ticked, juce::String text) {
            juce::Graphics::ScopedSaveState s (g);
            g.setOrigin (0, y);
            lf.drawPopupMenuItem (g, { 0, 0, w, h }, separator, active, hl, ticked, false, text, {}, nullptr, nullptr);
            y += h;
        };
        // In order: a ticked row, a highlighted row carrying the caller's text, a separator, a
        // disabled row and a plain row.
        row (22, false, true, false, true, "Channel 1");
        row (22, false, true, true, false, highlighted);
        row (10, true, true, false, false, {});
        row (22, false, false, false, false, "Disabled");
        row (22, false, true, false, false, "Channel 3");
    }

    juce::LookAndFeel_V4& lf;
    juce::String highlighted;
};

// Lays out one 70-pixel row of eight controls per skin, then below them the switches, six menu
// panels and two title bars, so a single snapshot shows all of them.
class Gallery : public juce::Component
{
public:
    Gallery()
    {
        // Takes ownership of the raw pointer; the order of the add calls is the top-to-bottom
        // order of the rows.
        auto add = [this] (juce::String name, juce::LookAndFeel* lf) { rows.push_back ({ std::move (name), std::unique_ptr<juce::LookAndFeel> (lf) }); };

        auto* lumo = new LumoSliderLookAndFeel();
        add ("LumoSlider", lumo);
        // A second instance of the same skin with redOrangeAccent set, shown as its own row.
        auto* moteLumo = new LumoSliderLookAndFeel();
        moteLumo->redOrangeAccent = true;
        add ("LumoSlider (red-orange)", moteLumo);
        add ("ChannelSlider", new ChannelSliderLookAndFeel());
        add ("NumberSlider", new NumberSliderLookAndFeel());
        add ("ScaleSlider", new ScaleSliderLookAndFeel());
        add ("OVSlider", new OVSliderLookAndFeel());
        add ("ModSlider", new ModSliderLookAndFeel());
        add ("NoteSlider", new NoteSliderLookAndFeel());
        add ("OrderSlider", new OrderSliderLookAndFeel());
        add ("PadSlider", new PadSliderLookAndFeel());
        add ("RangeSlider", new RangeSliderLookAndFeel());
        add ("RateSlider", new RateSliderLookAndFeel());
        add ("ORVXSlider", new ORVXSliderLookAndFeel());
        add ("Sliderto (V2)", new SlidertoLookAndFeel());
        add ("Slider (V2)", new SliderLookAndFeel());
        add ("Combobox", new ComboboxLookAndFeel());
        add ("Textbutton", new TextbuttonLookAndFeel());
        add ("SliderLookAndFeel33", new SliderLookAndFeel33());
        add ("SliderLookAndFeel34", new SliderLookAndFeel34());

        // Runs after every row is added, so buildRow(i) can read rows[i] and controls ends up the
        // same length as rows.
        for (size_t i = 0; i < rows.size(); ++i)
            buildRow ((int) i);

        // Eight switches cycle through the four keys; the third constructor argument is true only
        // for i = 4 and 6, and the toggle is on only for i = 1, 4 and 7.
        const char* keys[] = { "ORG", "ORVX", "GBQ", "Color10" };
        for (int i = 0; i < 8; ++i)
        {
            auto* s = switches.add (new jux::SwitchButton (keys[i % 4], false, i >= 4 && i % 2 == 0));
            s->setToggleState (i % 3 == 1, juce::dontSendNotification);
            addAndMakeVisible (s);
        }

        // Each panel draws with one of the member skins rather than a row skin, with its own
        // highlighted text.
        menus.add (new MenuRows (combo, "KS8H"));
        menus.add (new MenuRows (greyCombo, "5"));
        menus.add (new MenuRows (channel, "Channel 2"));
        menus.add (new MenuRows (rate, "Log out"));
        menus.add (new MenuRows (scale, "Scale 2"));
        menus.add (new MenuRows (preset, "Rename"));
        for (auto* m : menus)
            addAndMakeVisible (m);
        // Set after the panel is made, which is fine because nothing paints before the constructor
        // returns.
        greyCombo.greyHighlight = 1;

        // With 19 rows this is 19 * 70 + 330 = 1660 pixels. The extra 330 covers the switches, the
        // menu panels and the title bars, whose bottom is at 1330 + 10 + 226 = 1566. setSize calls
        // resized, so this must come after buildRow has filled controls.
        setSize (1000, rowHeight * (int) rows.size() + 330);
    }

    // Every child is set back to no look-and-feel before the members holding the skins are
    // destroyed, so no component is left pointing at a deleted skin.
    ~Gallery() override
    {
        for (auto* c : getChildren())
            c->setLookAndFeel (nullptr);
    }

    // Alternating stripes mark the rows, and each name is drawn in the first 170 pixels, left of
    // the controls that start at x = 180.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (Colour (0xFF141414));
        g.setFont (Fonts::font (14.0f));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const int y = (int) i * rowHeight;
            g.setColour (i % 2 == 0 ? Colour (0xFF1C1C1C) : Colour (0xFF141414));
            g.fillRect (0, y, getWidth(), rowHeight);
            g.setColour (juce::Colours::white);
            g.drawText (rows[i].name, 8, y, 170, rowHeight, juce::Justification::centredLeft);
        }

        // Title bars below the switches.
        juce::DocumentWindow window ("Velocity Curve", juce::Colours::black, 0, false);
        // Two 400 by 26 bars side by side at x = 8 and x = 428, at the y that resized stored in
        // titleBarY.
        for (int i = 0; i < 2; ++i)
        {
            // A title bar fills the whole clip area: clip it to the bar.
            juce::Graphics::ScopedSaveState s (g);
            g.setOrigin (8 + 420 * i, titleBarY);
            g.reduceClipRegion (0, 0, 400, 26);
            // The first bar uses the scale skin and the second the combo skin. The window passed
            // in is never put on the desktop and only lends its title; the last argument draws the
            // title on the left only for the first bar.
            auto& lf = i == 0 ? (juce::LookAndFeel&) scale : (juce::LookAndFeel&) combo;
            lf.drawDocumentWindowTitleBar (window, g, 400, 26, 0, 400, nullptr, i == 0);
        }
    }

    // Places each row's eight controls left to right. Each fits inside the 70-pixel row: for
    // example the 30-high button sits at y + 20, which leaves 20 pixels above and below it.
    void resized() override
    {
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const int y = (int) i * rowHeight;
            auto& c = controls[i];
            c.knob->setBounds (180, y, 70, 70);
            c.knobOff->setBounds (250, y + 10, 50, 50);
            c.button->setBounds (310, y + 20, 90, 30);
            c.toggle->setBounds (410, y + 23, 120, 24);
            c.label->setBounds (540, y + 23, 54, 24);
            c.combo->setBounds (604, y + 21, 150, 28);
            c.editor->setBounds (764, y + 21, 95, 28);
            c.bar->setBounds (869, y + 25, 120, 20);
        }

        // The switches start 10 pixels below the last row; the menu panels sit 80 below that and
        // the title bars 200 below.
        const int base = rowHeight * (int) rows.size() + 10;
        // Switches are 70 pixels apart, 60 by 30 or 30 by 60 depending on isVertical.
        for (int i = 0; i < switches.size(); ++i)
            switches[i]->setBounds (8 + i * 70, base, switches[i]->isVertical ? 30 : 60, switches[i]->isVertical ? 60 : 30);
        for (int i = 0; i < menus.size(); ++i)
            menus[i]->setBounds (8 + i * 165, base + 80, 155, 98);
        // paint reads this, so the title bars appear only after a resize; setSize in the
        // constructor triggers one.
        titleBarY = base + 200;
    }

private:
    // Held through unique_ptr so that when the vector grows and moves the struct, the components
    // stay at the same addresses that addAndMakeVisible already recorded.
    struct Controls
    {
        std::unique_ptr<juce::Slider> knob, knobOff, bar;
        std::unique_ptr<juce::TextButton> button;
        std::unique_ptr<juce::ToggleButton> toggle;
        std::unique_ptr<juce::Label> label;
        std::unique_ptr<juce::ComboBox> combo;
        std::unique_ptr<juce::TextEditor> editor;
    };

    // Makes the eight sample controls for row i, gives each one that row's skin and adds it as a
    // visible child.
    void buildRow (int i)
    {
        auto* lf = rows[(size_t) i].lf.get();
        Controls c;
        c.knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        c.knob->setRange (0, 127, 1);
        c.knob->setValue (80);
        // Left at the default range and disabled, so the skin's disabled look is shown next to the
        // enabled knob.
        c.knobOff = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        c.knobOff->setEnabled (false);
        c.bar = std::make_unique<juce::Slider> (juce::Slider::LinearBar, juce::Slider::NoTextBox);
        c.bar->setRange (0, 100);
        c.bar->setValue (60);
        c.bar->setColour (juce::Slider::trackColourId, Colour (Accent::cyan));
        c.button = std::make_unique<juce::TextButton> ("Send");
        c.toggle = std::make_unique<juce::ToggleButton> ("Toggle");
        c.toggle->setToggleState (true, juce::dontSendNotification);
        c.label = std::make_unique<juce::Label> (juce::String(), "64");
        c.label->setColour (juce::Label::backgroundColourId, Colour (0xFF3A3A3A));
        c.label->setColour (juce::Label::textColourId, juce::Colours::white);
        c.label->setColour (juce::Label::outlineColourId, Colour (0xFF6A6A6A));
        c.label->setJustificationType (juce::Justification::centred);
        c.combo = std::make_unique<juce::ComboBox>();
        // addItemList numbers the items from 1, so "Channel 1" gets id 1 and is the one shown.
        c.combo->addItemList ({ "Channel 1", "Channel 2" }, 1);
        c.combo->setSelectedId (1);
        c.combo->setColour (juce::ComboBox::backgroundColourId, Colour (0xFF262626));
        c.combo->setColour (juce::ComboBox::textColourId, juce::Colours::white);
        c.editor = std::make_unique<juce::TextEditor>();
        c.editor->setText ("120");
        c.editor->setColour (juce::TextEditor::backgroundColourId, Colour (0xFF202020));
        c.editor->setColour (juce::TextEditor::textColourId, juce::Colours::white);

        // The casts give the initializer list a single element type so one loop can handle all
        // eight controls.
        for (juce::Component* comp : { (juce::Component*) c.knob.get(), (juce::Component*) c.knobOff.get(),
                                       (juce::Component*) c.bar.get(), (juce::Component*) c.button.get(),
                                       (juce::Component*) c.toggle.get(), (juce::Component*) c.label.get(),
                                       (juce::Component*) c.combo.get(), (juce::Component*) c.editor.get() })
        {
            comp->setLookAndFeel (lf);
            addAndMakeVisible (comp);
        }
        controls.push_back (std::move (c));
    }

public:
    // Every control of every look, named by the look and what it is.
    std::vector<std::pair<juce::Component*, juce::String>> shownControls()
    {
        // Each name joins the row name and the control kind, for example "LumoSlider disabled
        // knob"; bounding by both sizes keeps rows[i] in range.
        std::vector<std::pair<juce::Component*, juce::String>> shown;
        for (size_t i = 0; i < controls.size() && i < rows.size(); ++i)
        {
            auto& c = controls[i];
            for (auto [component, kind] : { std::pair<juce::Component*, const char*> { c.knob.get(), "knob" },
                                            { c.knobOff.get(), "disabled knob" }, { c.bar.get(), "bar" },
                                            { c.button.get(), "button" },         { c.toggle.get(), "toggle" },
                                            { c.label.get(), "label" },           { c.combo.get(), "combo box" },
                                            { c.editor.get(), "editor" } })
                shown.push_back ({ component, rows[i].name + " " + kind });
        }
        return shown;
    }

private:
    // Shared by paint, resized and the size set in the constructor.
    static constexpr int rowHeight = 70;
    std::vector<SkinRow> rows;
    std::vector<Controls> controls;
    juce::OwnedArray<jux::SwitchButton> switches;
    // Skins for the menu panels and title bars, separate from the row skins; greyCombo differs
    // from combo only through greyHighlight.
    ComboboxLookAndFeel combo, greyCombo;
    ChannelSliderLookAndFeel channel;
    RateSliderLookAndFeel rate;
    ScaleSliderLookAndFeel scale;
    PresetPopupLookAndFeel preset;
    juce::OwnedArray<MenuRows> menus;
    // Stays 0 until the first resized call.
    int titleBarY = 0;
};
} // namespace

TEST (WidgetGallery, EveryWidgetIsDrawn)
{
    // Runs before the Gallery is built, so its controls pick up the default fonts.
    Fonts::installAsDefault();
    Gallery gallery;
    snapshot (gallery);   // first paint: the switch knobs start moving
    // Gives the message loop time to run the switch animations started by the first snapshot
    // before the picture that is kept.
    pumpMessages (200);
    auto image = snapshot (gallery);
    auto file = writePng (image, "widgets-gallery.png");
    EXPECT_TRUE (file.existsAsFile());
    // At least a fifth of the pixels must differ from the background colour; at 1000 by 1660 that
    // is more than 332000 pixels.
    EXPECT_GT (countPixelsDifferentFrom (image, Colour (0xFF141414)), image.getWidth() * image.getHeight() / 5);
    // Each control of each look is drawn where it lies, as it draws itself.
    const auto controls = gallery.shownControls();
    // ASSERT rather than EXPECT, so an empty list cannot let the loop below pass with nothing
    // checked.
    ASSERT_FALSE (controls.empty());
    for (auto& [component, name] : controls)
        expectComponentShown (gallery, image, *component, name);
}
