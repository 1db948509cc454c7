#pragma once

#include "resources/pictures/LumoSeries_HotSpots.h"
#include "device/records/LumoSeries_SettingsRecord.h"
#include "LumoSeries_ValueRules.h"
#include "resources/Pictures.h"
#include "widgets/LookAndFeels.h"
#include "widgets/PageComboBox.h"
#include "pages/PageFontLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class PageHost;
namespace LumoAssignmentRules
{
enum class Editor;
}

// The Lumo Series editor page: one of two device pictures (the eight channel strips, or
// the whole surface with its function buttons and jog wheel) with a hot-spot on every
// control, the global channel row, the button, fader and knob edit panels, and four
// transfer buttons that hand their clicks to the main window's buttons.
//
// A hot-spot is a hover overlay, a selected overlay and one or two overlay labels; a
// label's component name is its control's name in the settings record, and its text
// shows that control's assignment ("CC#41", "C4", "PC#5", "NONE"). The page is the mouse
// listener of every overlay label.
//
// It holds the surface's 579 settings bytes; the main window's device and preset code
// read and write them in place and then call refreshFromRecord(). Record and page agree
// from the start: the constructor sets everything from the record, nothing is posted.
class LumoSeries_MainControl : public juce::Component,
                               public juce::Slider::Listener,
                               public juce::Button::Listener,
                               public juce::ComboBox::Listener,
                               public juce::Label::Listener,
                               public juce::TextEditor::InputFilter,
                               public juce::TextEditor::Listener
{
public:
    explicit LumoSeries_MainControl (PageHost& owner);
    ~LumoSeries_MainControl() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override {}
    void labelTextChanged (juce::Label*) override {}

    // Selecting a control and storing a user's edit of its assignment
    // (LumoSeries_Assignments.cpp). Showing a control fills the panel without any change
    // notification, so only a user's edit of a panel widget reaches these listeners and
    // stores; every stored byte is 0..127.
    void mouseDown (const juce::MouseEvent&) override;
    void comboBoxChanged (juce::ComboBox*) override;
    juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    // Marks the control on the shown picture and fills the edit panel from its label's text
    // and its record bytes (from the record alone where the shown picture has no label of it).
    void selectControl (const juce::String& name);

    // The values a panel fill takes from a control's record entry.
    struct PanelValues
    {
        int noteType = 0, velocity = 0, noteChannel = 0;            // Note: p3, p4, p5
        int onValue = 0, offValue = 0, ccType = 0, ccChannel = 0;   // Control Change: p2, p3, p4, p5
        int bankMSB = 0, bankLSB = 0, pcChannel = 0;                 // Program Change: p2, p3, p4
        int maxValue = 0, minValue = 0, channel = 0;                 // faders, encoders, jog wheel
        int note = 0, octave = 0;                                     // Note: p1, p2 (a text without a note)
    };
    // Kind 1 the button panel, 2 the fader panel, any other the knob panel; the text is the
    // label's (without "CC#" for the continuous controls), line feeds removed in place.
    void fillEditPanel (int kind, juce::String& text, const PanelValues& values);
    // Refills the type selector: "Note", "Disable" for "Feader" (the fader touches), "Note",
    // "Control Change", "Program Change" otherwise; keeps the selected id where it exists.
    void fillTypeCombo (const juce::String& kind);
    // Rewrites a control's labels (the channel-strip one, or spareLabel, and the full-surface
    // one) for the tags that name a value a label shows.
    void refreshOverlayText (juce::Label& labelOnStrips, juce::Label& labelOnSurface, const juce::String& text,
                             const juce::String& tag);
    // Each writes an editor's number into the first, second or third byte by the editor's name.
    void storeFaderField (int onCc, int onMax, int otherwise, const juce::String& editorName, const juce::String& text);
    void storeKnobField (int onCc, int onMax, int otherwise, const juce::String& editorName, const juce::String& text);
    void storeControlChangeField (int onCc, int onOn, int otherwise, const juce::String& editorName, const juce::String& text);
    void storeProgramField (int onProgram, int onMsb, int otherwise, const juce::String& editorName, const juce::String& text);
    // Black outlines on the 16 fader and fader-touch labels of the channel-strip / full-surface picture.
    void resetOverlayOutlines();
    void resetOverlayOutlines2();

    // Shows the record (after a device dump, a preset or an import): the global channel,
    // the edit panel of the selected control and every overlay label of both pictures (the
    // function buttons' and the jog wheel's switch only while the full surface is shown).
    // It writes no record byte and sends no change notification: a global channel outside
    // 1..16 leaves the selector without an item and the byte as it came. Last, the selected
    // control is selected again, so that its panel shows the new values.
    void refreshFromRecord();

    // Shows the channel strips for a device name starting "TRV09", the full surface
    // otherwise; touches nothing else.
    void showModelPicture (const juce::String& deviceName);

    // Takes the transfer pictures, the captions and the combo box items of the program's
    // language choice (after the side panel switched it); every selection stays.
    void applyLanguage();

    // Shows the button panel's rows of a type selector item (1 Note, 2 Control Change,
    // 3 Program Change) and moves the channel row to its slot.
    void showButtonRows (int modeSelectedId);

    // The overlay label of a control on a picture; null when that picture has none.
    juce::Label* findOverlayLabel (LumoHotSpots::Picture picture, const juce::String& controlName);

    // The font look of the page: every text takes the program's one embedded typeface.
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    // A hot-spot's overlay labels: every spot has the first; the second (faders, encoders
    // and the jog wheel only) is made when the page builds a spot that has one.
    struct SpotLabels
    {
        juce::Label& operator[] (int i)
        {
            jassert (i == 0 || second.has_value());
            return i == 0 ? first : *second;
        }
        juce::Label first;
        std::optional<juce::Label> second;
    };

    // One hot-spot's components.
    struct HotSpot
    {
        PictureComponent hover, selected;
        SpotLabels labels;
    };

    // Members in declaration order: a parent before its children. The look-and-feels are
    // the main component's, lent to the page.
    CustomFontLookAndFeel& fontLookAndFeel;
    PageHost* owner; // the window: pages/PageHost.h names all a page may ask of it
    LumoSeries_SettingsRecord settingsRecord;

    PictureComponent channelStripPicture, fullSurfacePicture;
    PictureButton pageSendButton, pageReadButton, pageExportButton, pageImportButton;

    juce::Label globalChannelCaption;
    jux::PageComboBox combGlobalChannel;
    ComboboxLookAndFeel& comboLookAndFeel;
    TextbuttonLookAndFeel& editorLookAndFeel;
    juce::Label separatorLine, selectedControlTitle, buttonPanel;

    juce::Label modeCaption;
    jux::PageComboBox combMode;
    juce::Label noteCaption;
    jux::PageComboBox combNote;
    juce::Label octaveCaption;
    jux::PageComboBox combOctave;
    juce::Label typeCaption;
    jux::PageComboBox combType;
    juce::Label velocityCaption;
    juce::Label channelCaption;
    jux::PageComboBox combChannel;
    juce::Label controlChangeCaption;
    juce::Label onValueCaption;
    juce::Label offValueCaption;
    juce::Label programChangeCaption;
    juce::Label bankMSBCaption;
    juce::Label bankLSBCaption;

    juce::Label faderPanel;
    juce::Label faderCCCaption;
    juce::Label faderMaxValueCaption;
    juce::Label faderMinValueCaption;
    juce::Label faderChannelCaption;
    jux::PageComboBox combFaderChannel;

    juce::Label knobPanel;
    juce::Label knobCCCaption;
    juce::Label knobMaxValueCaption;
    juce::Label knobMinValueCaption;
    juce::Label knobChannelCaption;
    jux::PageComboBox combKnobChannel;

    // The thirteen number editors, each with its two step buttons, in the panels' order.
    // An editor is built when its row first shows, or when it is asked for: the page
    // shows at most three at once, and each costs the message thread a round trip to the
    // display server when made and a stream of posted scroll-bar updates whenever its
    // size or text changes. One built later looks as if built with the page: its text is
    // what was set for it meanwhile, and it takes the page's fonts and places.
    enum class Row
    {
        velocity, controlChange, onValue, offValue, programChange, bankMSB, bankLSB,
        faderCC, faderMaxValue, faderMinValue, knobCC, knobMaxValue, knobMinValue
    };
    static constexpr int rowCount = 13;
    juce::TextEditor& teVelocity() { return numberEditor (Row::velocity); }
    PictureButton& teVelocityUp() { return stepButton (Row::velocity, true); }
    PictureButton& teVelocityDown() { return stepButton (Row::velocity, false); }
    juce::TextEditor& teControlChange() { return numberEditor (Row::controlChange); }
    PictureButton& teControlChangeUp() { return stepButton (Row::controlChange, true); }
    PictureButton& teControlChangeDown() { return stepButton (Row::controlChange, false); }
    juce::TextEditor& teOnValue() { return numberEditor (Row::onValue); }
    PictureButton& teOnValueUp() { return stepButton (Row::onValue, true); }
    PictureButton& teOnValueDown() { return stepButton (Row::onValue, false); }
    juce::TextEditor& teOffValue() { return numberEditor (Row::offValue); }
    PictureButton& teOffValueUp() { return stepButton (Row::offValue, true); }
    PictureButton& teOffValueDown() { return stepButton (Row::offValue, false); }
    juce::TextEditor& teProgramChange() { return numberEditor (Row::programChange); }
    PictureButton& teProgramChangeUp() { return stepButton (Row::programChange, true); }
    PictureButton& teProgramChangeDown() { return stepButton (Row::programChange, false); }
    juce::TextEditor& teBankMSB() { return numberEditor (Row::bankMSB); }
    PictureButton& teBankMSBUp() { return stepButton (Row::bankMSB, true); }
    PictureButton& teBankMSBDown() { return stepButton (Row::bankMSB, false); }
    juce::TextEditor& teBankLSB() { return numberEditor (Row::bankLSB); }
    PictureButton& teBankLSBUp() { return stepButton (Row::bankLSB, true); }
    PictureButton& teBankLSBDown() { return stepButton (Row::bankLSB, false); }
    juce::TextEditor& teFaderCC() { return numberEditor (Row::faderCC); }
    PictureButton& teFaderCCUp() { return stepButton (Row::faderCC, true); }
    PictureButton& teFaderCCDown() { return stepButton (Row::faderCC, false); }
    juce::TextEditor& teFaderMaxValue() { return numberEditor (Row::faderMaxValue); }
    PictureButton& teFaderMaxValueUp() { return stepButton (Row::faderMaxValue, true); }
    PictureButton& teFaderMaxValueDown() { return stepButton (Row::faderMaxValue, false); }
    juce::TextEditor& teFaderMinValue() { return numberEditor (Row::faderMinValue); }
    PictureButton& teFaderMinValueUp() { return stepButton (Row::faderMinValue, true); }
    PictureButton& teFaderMinValueDown() { return stepButton (Row::faderMinValue, false); }
    juce::TextEditor& teKnobCC() { return numberEditor (Row::knobCC); }
    PictureButton& teKnobCCUp() { return stepButton (Row::knobCC, true); }
    PictureButton& teKnobCCDown() { return stepButton (Row::knobCC, false); }
    juce::TextEditor& teKnobMaxValue() { return numberEditor (Row::knobMaxValue); }
    PictureButton& teKnobMaxValueUp() { return stepButton (Row::knobMaxValue, true); }
    PictureButton& teKnobMaxValueDown() { return stepButton (Row::knobMaxValue, false); }
    juce::TextEditor& teKnobMinValue() { return numberEditor (Row::knobMinValue); }
    PictureButton& teKnobMinValueUp() { return stepButton (Row::knobMinValue, true); }
    PictureButton& teKnobMinValueDown() { return stepButton (Row::knobMinValue, false); }
    bool hasBuiltEditor (Row row) const { return rows[(size_t) row].parts != nullptr; }

    // The hot-spots of each picture, in the order of LumoHotSpots::spotsOf(). A picture's
    // spots are built when the picture is first shown or its labels are first asked for:
    // a keyboard shows one picture only, and the other's 50 to 90 labels would be built
    // for nothing. Built late, they look as if built with the page (see buildHotSpots).
    std::unique_ptr<std::array<HotSpot, 48>> channelStripSpots;
    std::unique_ptr<std::array<HotSpot, 85>> fullSurfaceSpots;

    // Stands for a channel-strip label of the controls that picture lacks (the jog wheel
    // and the function buttons); never shown.
    juce::Label spareLabel;

    // A number editor with its step buttons and caption, in the panels' order.
    struct NumberEditor
    {
        juce::TextEditor* editor;
        PictureButton* up;
        PictureButton* down;
        juce::Label* caption;
    };
    // Every number editor (all built first).
    std::vector<NumberEditor> numberEditors();

    // The hot-spots of a picture paired with their catalogue entries (built first if they
    // were not).
    struct SpotView
    {
        const LumoHotSpots::Spot* spec;
        HotSpot* parts;
    };
    std::vector<SpotView> spotsOn (LumoHotSpots::Picture picture);
    bool hasBuiltSpots (LumoHotSpots::Picture picture) const;

private:
    void setupComboBox (juce::ComboBox& combo, const juce::StringArray& items, int selectedId, const juce::String& name);
    void setupNumberEditor (juce::TextEditor& editor, PictureButton& up, PictureButton& down,
                            const juce::String& startText, const juce::String& name);
    void setupLabel (juce::Component& parent, juce::Label& label, const juce::String& text, const juce::String& name,
                     juce::Colour background, const juce::Font& font);
    void setupPanelLabel (juce::Component& parent, juce::Label& label, const juce::String& text, bool visible);
    void buildEditPanels();
    void buildHotSpots (LumoHotSpots::Picture picture);
    void setTransferPictures();
    // The edit panels' captions with their English keys, and the type selector's items.
    std::vector<std::pair<juce::Label*, const char*>> captionKeys();
    static juce::StringArray typeItems();
    // The type selector holds the fader touches' items ("Note", "Disable").
    bool touchTypeItems = false;

    void layOutRow (juce::Label& caption, juce::Component& value, int slot);
    void placeStepButtons (const NumberEditor& e);
    void setFonts (const LumoRules::PageFonts& fonts);

    // A number editor's row: its parts once built, and until then the text set for it.
    struct EditorParts
    {
        juce::TextEditor editor;
        PictureButton up, down;
    };
    struct EditorRow
    {
        std::unique_ptr<EditorParts> parts;
        juce::String text;
    };
    std::array<EditorRow, rowCount> rows;
    juce::BorderSize<int> editorBorder { 1, 1, 1, 3 };
    juce::TextEditor& numberEditor (Row row);
    PictureButton& stepButton (Row row, bool up);
    EditorParts& editorParts (Row row);
    static LumoAssignmentRules::Editor editorOf (Row row);
    juce::Label& captionOf (Row row);
    juce::Component& panelOf (Row row);
    NumberEditor numberEditorOf (Row row);
    void layOutEditor (Row row);
    // Builds each editor whose row now shows, and shows or hides each built one with its caption.
    void showEditorsWithCaptions();
    // A row's editor text, built or not; setting it sets the editor's text (without telling
    // the page) or keeps it for when the editor is built.
    juce::String editorText (Row row) const;
    void setEditor (Row row, const juce::String& text);
    // The row of a built editor or of one of its step buttons.
    std::optional<Row> rowOf (const juce::Component* c) const;

    PictureComponent& pictureComponent (LumoHotSpots::Picture picture);
    // A picture's spots, built first if they were not; null only from builtSpotArray when not.
    HotSpot* spotArray (LumoHotSpots::Picture picture);
    HotSpot* builtSpotArray (LumoHotSpots::Picture picture) const;
    // The spots of a picture as far as built (none when not).
    std::vector<SpotView> builtSpotsOn (LumoHotSpots::Picture picture);
    void layOutSpots (LumoHotSpots::Picture picture);
    // The overlay labels' font: the page's width sets its size.
    juce::Font overlayFont;
    // The record the overlay labels showed at the last refresh (the factory record before
    // any): the labels of a picture built later show it as if they had been refreshed.
    LumoSeries_SettingsRecord labelsRecord;


    void showTypeRows();
    void rebuildNoteLists (int noteIndex, int octaveIndex, int noteItems, int octaveItems);
    void narrowNoteLists (bool noteChanged);
    void fillNoteRows (int note, int octave, const PanelValues& values);
    juce::Label& stripsLabelOf (const juce::String& controlName);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumoSeries_MainControl)
};
