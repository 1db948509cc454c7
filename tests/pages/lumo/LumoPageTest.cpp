// The Lumo Series page inside the main window: its first state, the layout and fonts at
// two window sizes, the hover highlight, the picture switch, the refresh from dumps and
// presets, the step and transfer buttons, and export then import through its own buttons.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "app/ReadOnlyPresets.h"
#include "fakes/FakeFileChoosers.h"
#include "fakes/TestPlatform.h"
#include "pages/lumo/LumoSeries_MainControl.h"
#include "resources/Language.h"
#include "support/Pointer.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace testing_support;
using LumoHotSpots::Picture;
using Bytes = std::vector<uint8_t>;

namespace
{
Bytes presetBytes (const char* name)
{
    const auto table = ReadOnlyPresets::table (ReadOnlyPresets::Family::lumoSeries);
    const int row = table.indexOf (name);
    if (row < 0)
        return {};
    auto parsed = ReadOnlyPresets::parseChecked (table[row + 1], 579, false);
    return parsed ? *parsed : Bytes {};
}

struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

struct LumoPage : public ::testing::Test
{
    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();
        mc->setSize (1050, 580);
        pumpMessages (5);
        mc->modelSelector.setSelectedId (7, juce::sendNotificationSync);
        settle();
    }

    void TearDown() override
    {
        pointer.reset();
        mc.reset();
        pumpMessages (5);
        Language::reset();
    }

    LumoSeries_MainControl& page() { return *mc->lumoSeriesPage; }
    Bytes record() { return Bytes (page().settingsRecord.bytes.begin(), page().settingsRecord.bytes.end()); }
    static Bytes defaults()
    {
        const auto r = LumoRules::defaultRecord();
        return Bytes (r.bytes.begin(), r.bytes.end());
    }

    void load (const Bytes& bytes)
    {
        std::copy (bytes.begin(), bytes.end(), page().settingsRecord.bytes.begin());
        mc->refreshPageControls();
        settle();
    }

    juce::String textOf (Picture picture, const char* name)
    {
        auto* label = page().findOverlayLabel (picture, name);
        return label != nullptr ? label->getText() : juce::String ("<no label>");
    }

    // The visible overlays of a picture, by their spot keys and kind.
    juce::StringArray visibleOverlays (Picture picture)
    {
        juce::StringArray shown;
        for (auto& v : page().spotsOn (picture))
        {
            if (v.parts->hover.isVisible())
                shown.add (juce::String (v.spec->key) + " hover");
            if (v.parts->selected.isVisible())
                shown.add (juce::String (v.spec->key) + " selected");
        }
        return shown;
    }

    static void settle() { pumpMessages (40); }

    // A page of its own shows a record, as the main window's refresh does.
    static void refresh (LumoSeries_MainControl& p, const Bytes& bytes)
    {
        std::copy (bytes.begin(), bytes.end(), p.settingsRecord.bytes.begin());
        p.refreshFromRecord();
    }
    // Laid out at the small window's size, shown `first`; then at the large one, `second`.
    static void refreshAtTwoSizes (LumoSeries_MainControl& p, const Bytes& first, const Bytes& second)
    {
        p.setSize (1260, 580);
        refresh (p, first);
        p.setSize (1920, 884);
        refresh (p, second);
    }

    // The window on the (virtual) screen with the user's pointer over it.
    Pointer& showWindow()
    {
        pointer = std::make_unique<Pointer> (*mc);
        settle();
        return *pointer;
    }

    TestPlatform platform;
    std::unique_ptr<MainComponent> mc;
    std::unique_ptr<Pointer> pointer;
};

} // namespace

TEST_F (LumoPage, FirstStateIsSetWithoutPostingAnything)
{
    auto& p = page();
    EXPECT_TRUE (p.isVisible());
    EXPECT_EQ (record(), defaults());
    // The page draws with its own font look; the program's default look stays the program's.
    EXPECT_EQ (&p.getLookAndFeel(), &p.fontLookAndFeel);
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &p.fontLookAndFeel);
    EXPECT_TRUE (p.fullSurfacePicture.isVisible());
    EXPECT_FALSE (p.channelStripPicture.isVisible());

    // "F 1" selected on both pictures, its Control Change rows shown at once.
    EXPECT_EQ (p.selectedControlTitle.getText(), "F 1");
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray ("F1 selected"));
    EXPECT_EQ (visibleOverlays (Picture::channelStrip), juce::StringArray ("F1 selected"));
    EXPECT_EQ (p.combMode.getText(), "Control Change");
    EXPECT_TRUE (p.buttonPanel.isVisible());
    EXPECT_FALSE (p.faderPanel.isVisible());
    EXPECT_FALSE (p.knobPanel.isVisible());
    for (auto* c : std::initializer_list<juce::Component*> { &p.teControlChange(), &p.teOnValue(), &p.teOffValue(), &p.combType, &p.combChannel })
        EXPECT_TRUE (c->isVisible()) << c->getName();
    for (auto* c : std::initializer_list<juce::Component*> { &p.combNote, &p.combOctave, &p.teVelocity(), &p.teProgramChange(),
                                                             &p.teBankMSB(), &p.teBankLSB() })
        EXPECT_FALSE (c->isVisible()) << c->getName();
    EXPECT_EQ (p.teControlChange().getText(), "41");
    EXPECT_EQ (p.teOnValue().getText(), "127");
    EXPECT_EQ (p.teOffValue().getText(), "0");
    EXPECT_EQ (p.combOctave.getText(), "4");
    EXPECT_EQ (p.combGlobalChannel.getText(), "1");
    EXPECT_EQ (p.combChannel.getText(), "Global");
    EXPECT_EQ (p.teFaderCC().getText(), "88");
    EXPECT_EQ (p.teKnobCC().getText(), "59");

    // The labels show the factory record from the start, on both pictures.
    const std::pair<const char*, const char*> texts[] = {
        { "F 1", "CC#41" },       { "F 2", "CC#44" },          { "Sel 3", "CC#\n53" },    { "Fader 6", "CC#\n100" },
        { "Fader 6 Touch", "A5" }, { "Fader 4 Touch", "G5" },  { "Mute 4", "G4" },        { "Solo 7", "C5" },
        { "VPot 5 Rotate", "CC#63" }, { "VPot 6 Rotate", "CC#75" }, { "VPot 5 Switch", "CC#83" },
    };
    for (auto& [name, text] : texts)
    {
        EXPECT_EQ (textOf (Picture::fullSurface, name), text) << name;
        EXPECT_EQ (textOf (Picture::channelStrip, name), text) << name;
    }
    const std::pair<const char*, const char*> surfaceOnly[] = {
        { "Function", "CC#3" }, { "Track", "CC#\n9" }, { "Rec", "CC#\n31" }, { "Select", "CC#\n35" },
        { "Channel", "CC#\n114" }, { "Jog Wheel Rotate", "CC#115" }, { "Jog Wheel Switch", "CC#116" }, { "Cycle", "CC#\n117" },
    };
    for (auto& [name, text] : surfaceOnly)
    {
        EXPECT_EQ (textOf (Picture::fullSurface, name), text) << name;
        EXPECT_EQ (p.findOverlayLabel (Picture::channelStrip, name), nullptr) << name;
    }
    EXPECT_EQ (p.findOverlayLabel (Picture::fullSurface, "Ctrl"), nullptr);
    EXPECT_EQ (p.findOverlayLabel (Picture::fullSurface, "Mode"), nullptr);

    // Every overlay label is the page's: a component name, a parent picture, the page listening.
    int labels = 0;
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
        for (auto& v : p.spotsOn (picture))
            for (int i = 0; i < v.spec->labelCount; ++i)
            {
                ++labels;
                EXPECT_EQ (v.parts->labels[i].getParentComponent(), picture == Picture::channelStrip
                                                                        ? &p.channelStripPicture : &p.fullSurfacePicture);
                EXPECT_TRUE (v.parts->labels[i].isVisible());
            }
    EXPECT_EQ (labels, 166);

    // Nothing was posted that stores or switches later.
    pumpMessages (200);
    EXPECT_EQ (record(), defaults());
    EXPECT_EQ (p.combMode.getSelectedId(), 2);
    EXPECT_TRUE (p.teControlChange().isVisible());
}

TEST_F (LumoPage, LayoutAndFontsAtTwoWindowSizes)
{
    auto& p = page();
    // 1050 x 580: the page is 1260 x 580, compact fonts.
    ASSERT_EQ (p.getBounds().getWidth(), 1260);
    EXPECT_EQ (p.fullSurfacePicture.getBounds(), juce::Rectangle<int> (175, 22, 687, 487));
    EXPECT_EQ (p.channelStripPicture.getBounds(), juce::Rectangle<int> (233, 22, 567, 487));
    EXPECT_EQ (p.pageReadButton.getBounds(), juce::Rectangle<int> (16, 374, 68, 68));
    EXPECT_EQ (p.buttonPanel.getBounds(), p.faderPanel.getBounds());
    EXPECT_EQ (p.buttonPanel.getBounds(), p.knobPanel.getBounds());
    EXPECT_FLOAT_EQ (p.modeCaption.getFont().getHeight(), 12.67f);
    EXPECT_FLOAT_EQ (p.selectedControlTitle.getFont().getHeight(), 21.0f);
    EXPECT_FLOAT_EQ (p.findOverlayLabel (Picture::fullSurface, "Cycle")->getFont().getHeight(), 8.0f) << "no smaller";
    EXPECT_FLOAT_EQ (p.findOverlayLabel (Picture::channelStrip, "F 1")->getFont().getHeight(), 8.0f) << "the hidden picture too";

    // The channel row on slot 6 (Control Change), exactly on the slot rectangle.
    const auto panel = p.buttonPanel.getLocalBounds().toFloat();
    EXPECT_EQ (p.combChannel.getY(), juce::roundToInt (0.829f * panel.getHeight()));
    p.showButtonRows (3);
    EXPECT_EQ (p.combChannel.getY(), p.combType.getY()) << "Program Change: on the hidden Type1 row";
    EXPECT_EQ (p.channelCaption.getY(), p.typeCaption.getY());
    p.showButtonRows (2);

    // Every step button pair inside its editor, 10 x 7 at the right edge.
    for (auto& e : p.numberEditors())
    {
        const int w = e.editor->getWidth(), h = e.editor->getHeight();
        EXPECT_EQ (e.up->getBounds(), juce::Rectangle<int> (w - 19, h / 2 - 9, 10, 7)) << e.editor->getName();
        EXPECT_EQ (e.down->getBounds(), juce::Rectangle<int> (w - 19, h / 2 + 2, 10, 7)) << e.editor->getName();
        EXPECT_EQ (e.up->getParentComponent(), e.editor);
    }

    // The hot-spots on their rectangles: "Fader 1 Touch" on the full surface.
    auto* touch = p.findOverlayLabel (Picture::fullSurface, "Fader 1 Touch");
    EXPECT_EQ (touch->getBounds(), juce::Rectangle<int> (juce::roundToInt (0.174f * 687), juce::roundToInt (0.547f * 487),
                                                          juce::roundToInt (0.027f * 687), juce::roundToInt (0.03f * 487)));

    // 1600 x 884: the page is 1920 wide, large fonts with overlay delta 3 and borders 5 / 3.
    mc->setSize (1600, 884);
    settle();
    ASSERT_EQ (p.getWidth(), 1920);
    EXPECT_FLOAT_EQ (p.modeCaption.getFont().getHeight(), 16.67f);
    EXPECT_FLOAT_EQ (p.knobChannelCaption.getFont().getHeight(), 16.67f);
    EXPECT_FLOAT_EQ (p.selectedControlTitle.getFont().getHeight(), 25.0f);
    EXPECT_FLOAT_EQ (p.findOverlayLabel (Picture::fullSurface, "Fader 3")->getFont().getHeight(), 9.94f);
    EXPECT_EQ (p.teKnobMinValue().getBorder(), juce::BorderSize<int> (5, 3, 0, 0));
    EXPECT_FLOAT_EQ (p.teKnobMinValue().getFont().getHeight(), 18.0f);
}

TEST_F (LumoPage, HoverLightsTheControlUnderTheMouse)
{
    auto& p = page();
    auto& pointer = showWindow();
    // The pointer over a control's label on a picture, then off the window.
    auto enter = [&] (Picture picture, const char* name) { pointer.moveTo (pointer.at (*p.findOverlayLabel (picture, name))); };
    auto leave = [&] (Picture, const char*) { pointer.moveTo ({ -20.0f, -20.0f }); };
    const auto f1 = juce::String ("F1 selected");

    enter (Picture::fullSurface, "Fader 3 Touch");
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1, "Fader3 hover"));
    leave (Picture::fullSurface, "Fader 3 Touch");
    enter (Picture::fullSurface, "Fader 3");
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1, "Fader3 hover"));
    leave (Picture::fullSurface, "Fader 3");
    enter (Picture::fullSurface, "VPot 2 Switch");
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1, "Knob2 hover"));
    leave (Picture::fullSurface, "VPot 2 Switch");
    enter (Picture::fullSurface, "Jog Wheel Rotate");
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1, "bigKnob hover"));
    leave (Picture::fullSurface, "Jog Wheel Rotate");
    enter (Picture::fullSurface, "Control");
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1, "Ctrl hover"));
    leave (Picture::fullSurface, "Control");
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1));

    // The page's own area matches nothing; the hidden picture is never touched, though its
    // labels bear the same names as the shown one's.
    pointer.moveTo (pointer.at (p, pointer.freePointOf (p)));
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1));
    ASSERT_FALSE (p.findOverlayLabel (Picture::channelStrip, "Sel 2")->isShowing());
    enter (Picture::fullSurface, "Sel 2");
    EXPECT_EQ (visibleOverlays (Picture::channelStrip), juce::StringArray (f1));
    EXPECT_EQ (visibleOverlays (Picture::fullSurface), juce::StringArray (f1, "SEL2 hover")) << "on the shown picture";
    leave (Picture::fullSurface, "Sel 2");

    p.showModelPicture ("TRV09");
    enter (Picture::channelStrip, "Mute 5");
    EXPECT_EQ (visibleOverlays (Picture::channelStrip), juce::StringArray (f1, "M5 hover"));
    leave (Picture::channelStrip, "Mute 5");
    EXPECT_EQ (visibleOverlays (Picture::channelStrip), juce::StringArray (f1));
    EXPECT_EQ (record(), defaults());
}

TEST_F (LumoPage, PictureSwitchByDeviceName)
{
    auto& p = page();
    const struct { const char* name; bool strips; } cases[] = {
        { "TRV09", true }, { "TRV08x", false }, { "TRV09 Lumo", true }, { "trv09", false }, { "TRV09", true }, { "TRV0", false }, { "", false },
    };
    for (auto& c : cases)
    {
        p.showModelPicture (c.name);
        EXPECT_EQ (p.channelStripPicture.isVisible(), c.strips) << c.name;
        EXPECT_EQ (p.fullSurfacePicture.isVisible(), ! c.strips) << c.name;
        EXPECT_EQ (p.selectedControlTitle.getText(), "F 1");
        EXPECT_EQ (visibleOverlays (Picture::channelStrip), juce::StringArray ("F1 selected"));
        EXPECT_EQ (textOf (Picture::channelStrip, "Sel 3"), "CC#\n53");
    }
    EXPECT_EQ (record(), defaults());
}

// A picture's hot-spots are built when it first shows. A page built for a keyboard
// that named itself builds only that keyboard's picture; the other, built when it first
// shows, looks exactly as it would had it been built with the page and kept through the
// same refreshes and window sizes (beside a page whose pictures were both built at once).
TEST_F (LumoPage, APictureBuiltWhenFirstShownLooksAsIfBuiltWithThePage)
{
    auto describe = [] (LumoSeries_MainControl& page, Picture picture)
    {
        juce::StringArray lines;
        for (auto& v : page.spotsOn (picture))
        {
            lines.add (juce::String (v.spec->key) + " hover " + (v.parts->hover.isVisible() ? "shown " : "hidden ")
                       + v.parts->hover.getBounds().toString() + " selected " + (v.parts->selected.isVisible() ? "shown " : "hidden ")
                       + v.parts->selected.getBounds().toString());
            for (int i = 0; i < v.spec->labelCount; ++i)
            {
                auto& l = v.parts->labels[i];
                lines.add (l.getName() + " \"" + l.getText() + "\" " + juce::String (l.getFont().getHeight()) + " "
                           + l.getFont().getTypefaceStyle() + " " + l.getBounds().toString() + " "
                           + l.findColour (juce::Label::outlineColourId).toString() + " "
                           + l.findColour (juce::Label::backgroundColourId).toString() + " "
                           + l.findColour (juce::Label::textColourId).toString() + (l.isVisible() ? " shown" : " hidden")
                           + " in " + l.getParentComponent()->getName());
            }
        }
        return lines;
    };

    // Two records whose function-button labels differ from the factory's: a refresh while the
    // channel strips show leaves the full surface's function buttons as they were.
    const auto programChange = presetBytes ("Program Change(Read only)");
    const auto note = presetBytes ("Note(Read only)");
    ASSERT_EQ (programChange.size(), 579u);
    ASSERT_EQ (note.size(), 579u);

    LumoSeries_MainControl lazy (*mc), early (*mc);
    early.spotsOn (Picture::channelStrip);
    early.spotsOn (Picture::fullSurface);
    for (auto* p : { &lazy, &early })
        p->showModelPicture ("TRV09");
    EXPECT_TRUE (lazy.hasBuiltSpots (Picture::channelStrip));
    EXPECT_FALSE (lazy.hasBuiltSpots (Picture::fullSurface)) << "a picture the keyboard does not show is not built";

    for (auto* p : { &lazy, &early })
        refreshAtTwoSizes (*p, programChange, note);
    EXPECT_EQ (describe (lazy, Picture::channelStrip), describe (early, Picture::channelStrip));
    ASSERT_FALSE (lazy.hasBuiltSpots (Picture::fullSurface));

    // The full surface shows: built now, as the early page's has been all along.
    for (auto* p : { &lazy, &early })
        p->showModelPicture ("TRV08");
    ASSERT_TRUE (lazy.hasBuiltSpots (Picture::fullSurface));
    EXPECT_EQ (describe (lazy, Picture::fullSurface), describe (early, Picture::fullSurface));
    const auto function = LumoRules::slotOf ("Function");
    ASSERT_NE (LumoRules::labelTextFor (LumoRules::defaultRecord(), function), LumoRules::labelTextFor (lazy.settingsRecord, function))
        << "the records must give the function button another text than the factory's, or this proves nothing";
    EXPECT_EQ (lazy.findOverlayLabel (Picture::fullSurface, "Function")->getText(),
               LumoRules::labelTextFor (LumoRules::defaultRecord(), function))
        << "a function button keeps the factory text the refreshes skipped";

    // And both go on alike: a refresh now rewrites the shown function buttons too.
    for (auto* p : { &lazy, &early })
        refresh (*p, programChange);
    EXPECT_EQ (describe (lazy, Picture::fullSurface), describe (early, Picture::fullSurface));
    EXPECT_EQ (describe (lazy, Picture::channelStrip), describe (early, Picture::channelStrip));
}

// A number editor is built when its row first shows (or when it is asked for), and then
// looks as it would had the page built it at once: the text set for it meanwhile (a
// refresh fills hidden rows too), the page's border and fonts, its place, its parts.
TEST_F (LumoPage, ANumberEditorBuiltWhenItsRowFirstShowsLooksAsIfBuiltWithThePage)
{
    using Row = LumoSeries_MainControl::Row;
    auto describe = [] (LumoSeries_MainControl& page)
    {
        juce::StringArray lines;
        for (auto& e : page.numberEditors())
        {
            auto& ed = *e.editor;
            lines.add (ed.getName() + " \"" + ed.getText() + "\" " + ed.getBounds().toString() + " border "
                       + juce::String (ed.getBorder().getTop()) + "," + juce::String (ed.getBorder().getLeft()) + " font "
                       + juce::String (ed.getFont().getHeight()) + (ed.isVisible() ? " shown" : " hidden") + " in "
                       + ed.getParentComponent()->getName() + " caption " + e.caption->getText() + " "
                       + e.caption->getBounds().toString() + (e.caption->isVisible() ? " shown" : " hidden")
                       + " steps " + e.up->getBounds().toString() + " " + e.down->getBounds().toString()
                       + " text " + ed.findColour (juce::TextEditor::textColourId).toString()
                       + " look " + juce::String (&ed.getLookAndFeel() == &page.getLookAndFeel() ? "page's" : "own"));
        }
        return lines;
    };

    LumoSeries_MainControl lazy (*mc), early (*mc);
    early.numberEditors();
    int built = 0;
    for (int i = 0; i < LumoSeries_MainControl::rowCount; ++i)
        built += lazy.hasBuiltEditor ((Row) i) ? 1 : 0;
    EXPECT_EQ (built, 3) << "a new page shows the Control Change rows only";
    EXPECT_FALSE (lazy.hasBuiltEditor (Row::velocity));
    EXPECT_FALSE (lazy.hasBuiltEditor (Row::faderCC));

    // Records whose "F 1" is a Note, then a Program Change: the hidden rows' texts are set meanwhile.
    const auto note = presetBytes ("Note(Read only)");
    const auto programChange = presetBytes ("Program Change(Read only)");
    ASSERT_EQ (note.size(), 579u);
    ASSERT_EQ (programChange.size(), 579u);
    for (auto* p : { &lazy, &early })
        refreshAtTwoSizes (*p, note, programChange);
    EXPECT_TRUE (lazy.hasBuiltEditor (Row::programChange)) << "its row shows now";
    EXPECT_FALSE (lazy.hasBuiltEditor (Row::knobCC));
    EXPECT_EQ (describe (lazy), describe (early));
}

TEST_F (LumoPage, DumpsAndPresetsSurviveRefreshHoverAndPictureSwitch)
{
    auto& p = page();
    auto& pointer = showWindow();

    // A record as a keyboard and an old file may hold it: a disabled touch dumped as 0x7F,
    // a byte 200, a Program Change key, a global channel outside 1..16.
    auto dumped = defaults();
    dumped[536] = 0x7F;          // "Fader 2 Touch" disabled
    dumped[4] = 200;             // "Fader 2" controller
    dumped[272] = 2;             // "Sel 3": Program Change 5
    dumped[273] = 5;
    dumped[80] = 2;              // "F 3": Program Change 5
    dumped[81] = 5;
    dumped[314] = 0;             // "Track": D#-1
    dumped[315] = 3;
    dumped[316] = 0;
    dumped[578] = 17;

    std::vector<Bytes> records { dumped };
    for (auto* name : { "Default(Read only)", "Program Change(Read only)", "Note(Read only)" })
    {
        records.push_back (presetBytes (name));
        ASSERT_EQ (records.back().size(), 579u) << name;
    }

    for (size_t k = 0; k < records.size(); ++k)
    {
        SCOPED_TRACE (k);
        const auto& r = records[k];
        load (r);
        EXPECT_EQ (record(), r);
        for (auto picture : { Picture::fullSurface, Picture::channelStrip })
        {
            p.showModelPicture (picture == Picture::fullSurface ? "TRV08" : "TRV09");
            settle();
            // The pointer passes over every control's label of the picture, then leaves.
            for (auto& v : p.spotsOn (picture))
                for (int i = 0; i < v.spec->labelCount; ++i)
                    pointer.moveTo (pointer.at (v.parts->labels[i]));
            pointer.moveTo ({ -20.0f, -20.0f });
            mc->refreshPageControls();
            settle();
        }
        p.showModelPicture ("TRV08");
        mc->setSize (1600, 884);
        mc->setSize (1050, 580);
        settle();
        EXPECT_EQ (record(), r) << "showing, hovering and switching changed no byte";
    }

    // The dumped record's texts.
    load (dumped);
    EXPECT_EQ (textOf (Picture::fullSurface, "Fader 2 Touch"), "NONE");
    EXPECT_EQ (textOf (Picture::channelStrip, "Fader 2 Touch"), "NONE");
    EXPECT_EQ (textOf (Picture::fullSurface, "Fader 2"), "CC#\n200");
    EXPECT_EQ (textOf (Picture::fullSurface, "Sel 3"), "PC#\n5");
    EXPECT_EQ (textOf (Picture::fullSurface, "F 3"), "PC#5");
    EXPECT_EQ (textOf (Picture::fullSurface, "Track"), "D#-1");
    EXPECT_EQ (p.combGlobalChannel.getSelectedId(), 0) << "no item for channel 17";
    EXPECT_EQ (p.combGlobalChannel.getText(), "");
    pumpMessages (100);
    EXPECT_EQ (record()[578], 17) << "the byte stays as it came";

    // While the channel strips are shown, the function buttons' labels keep their texts.
    p.showModelPicture ("TRV09");
    auto changed = dumped;
    changed[314] = 1;
    changed[315] = 77;
    changed[320] = 1;
    changed[321] = 78;
    changed[578] = 5;
    load (changed);
    EXPECT_EQ (textOf (Picture::fullSurface, "Track"), "D#-1");
    EXPECT_EQ (textOf (Picture::fullSurface, "Pan"), "CC#\n12");
    EXPECT_EQ (p.combGlobalChannel.getText(), "5");
    p.showModelPicture ("TRV08");
    mc->refreshPageControls();
    EXPECT_EQ (textOf (Picture::fullSurface, "Track"), "CC#\n77");
    EXPECT_EQ (textOf (Picture::fullSurface, "Pan"), "CC#\n78");
}

TEST_F (LumoPage, RefreshChoosesThePanelOfTheSelectedControl)
{
    auto& p = page();
    const struct { const char* title; bool button, fader, knob; } cases[] = {
        // A touch ends on the button panel: the refresh selects the control again.
        { "Fader 3 Touch", true, false, false }, { "Fader 3", false, true, false }, { "VPot 4 Rotate", false, false, true },
        { "Jog Wheel Rotate", false, false, true }, { "VPot 4 Switch", true, false, false }, { "Track", true, false, false },
    };
    for (auto& c : cases)
    {
        p.selectedControlTitle.setText (c.title, juce::dontSendNotification);
        mc->refreshPageControls();
        EXPECT_EQ (p.buttonPanel.isVisible(), c.button) << c.title;
        EXPECT_EQ (p.faderPanel.isVisible(), c.fader) << c.title;
        EXPECT_EQ (p.knobPanel.isVisible(), c.knob) << c.title;
    }
    EXPECT_EQ (record(), defaults());
}

TEST_F (LumoPage, StepButtonsChangeOnlyTheirOwnEditor)
{
    auto& p = page();
    auto texts = [&]
    {
        juce::StringArray t;
        for (auto& e : p.numberEditors())
            t.add (e.editor->getText());
        return t;
    };
    const auto start = texts();
    EXPECT_EQ (start.joinIntoString (" "), "100 41 127 0 1 0 0 88 127 0 59 127 0");

    // Each button once: only its editor moves, by one, in its direction (a step that stays
    // inside the editor's limits first, then back).
    for (size_t i = 0; i < p.numberEditors().size(); ++i)
    {
        const auto e = p.numberEditors()[i];
        SCOPED_TRACE (e.editor->getName());
        const int before = e.editor->getText().getIntValue();
        const int step = before >= 127 ? -1 : 1;
        (step > 0 ? e.up : e.down)->triggerClick();
        settle();
        EXPECT_EQ (e.editor->getText(), juce::String (before + step));
        auto expected = start;
        expected.set ((int) i, juce::String (before + step));
        EXPECT_EQ (texts(), expected);
        (step > 0 ? e.down : e.up)->triggerClick();
        settle();
        EXPECT_EQ (texts(), start);
    }

    // At a limit a step stays there: the editor holds its number to 0..127 (the program
    // number to 1..127).
    for (auto [editor, button, text] : { std::tuple<juce::TextEditor*, juce::Button*, const char*> { &p.teOnValue(), &p.teOnValueUp(), "127" },
                                         { &p.teOffValue(), &p.teOffValueDown(), "0" },
                                         { &p.teProgramChange(), &p.teProgramChangeDown(), "1" } })
    {
        editor->setText (text, false);
        button->triggerClick();
        settle();
        EXPECT_EQ (editor->getText(), text) << editor->getName();
    }

    // An empty editor counts as 0.
    p.teKnobCC().setText ({}, false);
    p.teKnobCCDown().triggerClick();
    settle();
    EXPECT_EQ (p.teKnobCC().getText(), "0");
    p.teKnobCCUp().triggerClick();
    settle();
    EXPECT_EQ (p.teKnobCC().getText(), "1");
    EXPECT_EQ (p.teFaderCC().getText(), "88");
}

TEST_F (LumoPage, TransferButtonsClickTheMainWindowsButtons)
{
    auto& p = page();
    ClickCounter send, read, exportClicks, importClicks;
    // The main window's own handling is not wanted here: its buttons only count.
    mc->sendButton.removeListener (mc.get());
    mc->readButton.removeListener (mc.get());
    mc->exportButton.removeListener (mc.get());
    mc->importButton.removeListener (mc.get());
    mc->sendButton.addListener (&send);
    mc->readButton.addListener (&read);
    mc->exportButton.addListener (&exportClicks);
    mc->importButton.addListener (&importClicks);

    p.pageSendButton.triggerClick();
    settle();
    EXPECT_EQ (send.clicks, 1);
    EXPECT_EQ (read.clicks + exportClicks.clicks + importClicks.clicks, 0);
    p.pageReadButton.triggerClick();
    p.pageExportButton.triggerClick();
    p.pageImportButton.triggerClick();
    settle();
    EXPECT_EQ (send.clicks, 1);
    EXPECT_EQ (read.clicks, 1);
    EXPECT_EQ (exportClicks.clicks, 1);
    EXPECT_EQ (importClicks.clicks, 1);

    // The buttons carry the transfer pictures of the language choice; they paint nothing
    // until pressed.
    EXPECT_EQ (p.pageSendButton.getPicture(), "button_send_en");
    EXPECT_EQ (p.pageImportButton.getPicture(), "button_import_en");
    EXPECT_EQ (p.pageSendButton.getButtonText(), "Sent");
    EXPECT_FLOAT_EQ (p.pageSendButton.normalOpacity, 0.0f);
    ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate.tnms")));
    p.applyLanguage();
    EXPECT_EQ (p.pageSendButton.getPicture(), "button_send_zh");
    EXPECT_EQ (p.pageReadButton.getPicture(), "button_read_zh");

    for (auto* b : { &mc->sendButton, &mc->readButton, &mc->exportButton, &mc->importButton })
        b->addListener (mc.get());
}

TEST_F (LumoPage, ExportThenImportThroughThePageGivesTheSameRecord)
{
    FakeFileChoosers choosers;
    auto edited = presetBytes ("Program Change(Read only)");
    ASSERT_EQ (edited.size(), 579u);
    edited[536] = 1;  // a disabled touch
    edited[578] = 9;
    edited[0] = 7;
    load (edited);

    page().pageExportButton.triggerClick();
    settle();
    ASSERT_FALSE (choosers.opened.empty());
    EXPECT_TRUE (choosers.opened.back().request.save);
    const auto chosen = platform.temp.get().getChildFile ("lumo.txt");
    ASSERT_TRUE (choosers.answer ({ chosen }));
    settle();
    const auto written = platform.temp.get().getChildFile ("lumo.LumoSeries");
    ASSERT_TRUE (written.existsAsFile());

    load (defaults());
    ASSERT_NE (record(), edited);
    page().pageImportButton.triggerClick();
    settle();
    EXPECT_FALSE (choosers.opened.back().request.save);
    ASSERT_TRUE (choosers.answer ({ written }));
    settle();
    EXPECT_EQ (record(), edited);
    EXPECT_EQ (textOf (Picture::fullSurface, "Fader 2 Touch"), "NONE");
    EXPECT_TRUE (platform.alerts.notices.empty());
}
