#include "LumoSeries_MainControl.h"

#include "LumoSeries_AssignmentRules.h"
#include "pages/PageHost.h"
#include "resources/Language.h"
#include "widgets/ComponentColours.h"
#include "widgets/ToldAtOnce.h"

using LumoHotSpots::Family;
using LumoHotSpots::Picture;
using LumoRules::Slot;

namespace
{
const juce::Colour labelBackground { 0xff041416 }; // fader, touch, encoder and jog-wheel labels

// The hover and the selected overlay picture of each family, in the order of Family;
// the page names one of them for every hot-spot it builds.
const juce::String& overlayPictureOf (Family f, bool selected)
{
    static const juce::String names[6][2] = {
        { "lumo_fkey50", "lumo_fkey100" },       { "lumo_solomute50", "lumo_solomute100" },
        { "lumo_squarekey50", "lumo_squarekey100" }, { "lumo_fader50", "lumo_fader100" },
        { "lumo_encoder50", "lumo_encoder100" },  { "lumo_jogwheel50", "lumo_jogwheel100" },
    };
    return names[(int) f][selected ? 1 : 0];
}

// Adds a child shown or hidden, without showing a hidden one first.
void showIn (juce::Component& parent, juce::Component& child, bool visible)
{
    if (visible)
        parent.addAndMakeVisible (child);
    else
        parent.addChildComponent (child);
}

bool hasDarkLabels (Family f)
{
    return f == Family::fader || f == Family::encoder || f == Family::jogWheel;
}

// The function buttons, the jog wheel's switch and "Cycle": only the full surface has
// labels of them, and a refresh rewrites those only while it shows.
bool surfaceOnly (const LumoRules::Slot& slot)
{
    return slot.kind == LumoRules::Slot::Kind::button && slot.index >= 40 && slot.index < LumoRules::firstTouchButton;
}

void setRelative (juce::Component& c, float x, float y, float w, float h)
{
    c.setBoundsRelative (x, y, w, h);
}

void setRelative (juce::Component& c, const LumoHotSpots::Rect& r)
{
    c.setBoundsRelative (r.x, r.y, r.w, r.h);
}

void setRelative (juce::Component& c, const LumoRules::Rel& r)
{
    c.setBoundsRelative (r.x, r.y, r.w, r.h);
}

juce::StringArray channelItems()
{
    juce::StringArray items { TRANS ("Global") };
    for (int i = 1; i <= 16; ++i)
        items.add (juce::String (i));
    return items;
}
// A caption of the edit panels in the program's language. The type and channel captions
// have keys of their own in the Chinese table ("Type1", "Channel1"); in English they read
// "Type" and "Channel", whatever the table holds.
juce::String captionText (const char* key)
{
    const juce::String text (key);
    if (! Language::isChinese() && (text == "Type1" || text == "Channel1"))
        return text.dropLastCharacters (1);
    return juce::translate (text);
}

juce::StringArray translated (const juce::StringArray& keys)
{
    juce::StringArray texts;
    for (const auto& k : keys)
        texts.add (juce::translate (k));
    return texts;
}

// Each number editor's row slot in its panel, in the order of LumoSeries_MainControl::Row.
const int rowSlots[LumoSeries_MainControl::rowCount] = { 4, 2, 3, 4, 2, 3, 4, 1, 2, 3, 1, 2, 3 };

// Refills a combo box with items 1.. of the list and selects the id it had, without telling
// its listeners: the selection, and so the record, stays what it was.
void refill (juce::ComboBox& combo, const juce::StringArray& items)
{
    const int selected = combo.getSelectedId();
    combo.clear (juce::dontSendNotification);
    for (int i = 0; i < items.size(); ++i)
        combo.addItem (items[i], i + 1);
    combo.setSelectedId (selected, juce::dontSendNotification);
}
} // namespace

LumoSeries_MainControl::LumoSeries_MainControl (PageHost& ownerComponent)
    : fontLookAndFeel (ownerComponent.skinsForPages().font),
      owner (&ownerComponent),
      comboLookAndFeel (ownerComponent.skinsForPages().comboboxGreyHighlight),
      editorLookAndFeel (ownerComponent.skinsForPages().textButtonEditor)
{
    setName ("LumoSeries_MainControl");
    // The page's own children draw with the embedded typeface; the program's default
    // look-and-feel stays the program's.
    setLookAndFeel (&fontLookAndFeel);
    settingsRecord = LumoRules::defaultRecord();

    // The two device pictures: the full surface shows until a device names itself.
    addChildComponent (channelStripPicture);
    channelStripPicture.setPicture ("lumo_channel_strip");
    addAndMakeVisible (fullSurfacePicture);
    fullSurfacePicture.setPicture ("lumo_full_surface");

    // The transfer buttons lie over the main window's own buttons: they draw nothing but
    // the picture's shape in grey while held down, and hand the click on.
    const std::pair<PictureButton*, const char*> transfer[] = {
        { &pageSendButton, "Sent" }, { &pageReadButton, "read" }, { &pageExportButton, "Export" }, { &pageImportButton, "Import" },
    };
    for (auto& [button, text] : transfer)
    {
        addAndMakeVisible (*button);
        button->setButtonText (text);
        button->addListener (this);
        button->normalOpacity = button->overOpacity = button->downOpacity = 0.0f;
        button->downOverlay = juce::Colour (0x42424242);
    }
    setTransferPictures();

    buildEditPanels();
    // One font for every overlay label (the page's width sets their size later); the
    // hot-spots are built when their picture first shows.
    overlayFont = juce::Font (6.94f, juce::Font::plain).withTypefaceStyle ("Light");
    labelsRecord = settingsRecord;

    // "F 1" is selected (on both pictures, as they are built), and the button panel shows
    // its Control Change rows at once.
    combMode.setSelectedId (2, juce::dontSendNotification);
    showButtonRows (2);
}

LumoSeries_MainControl::~LumoSeries_MainControl()
{
    for (auto* combo : { &combGlobalChannel, &combMode, &combNote, &combOctave, &combType, &combChannel,
                         &combFaderChannel, &combKnobChannel })
        combo->setLookAndFeel (nullptr);
    for (auto& r : rows)
        if (r.parts != nullptr)
            r.parts->editor.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
// Construction

void LumoSeries_MainControl::setTransferPictures()
{
    const bool chinese = Language::isChinese();
    pageSendButton.setPicture (chinese ? "button_send_zh" : "button_send_en");
    pageReadButton.setPicture (chinese ? "button_read_zh" : "button_read_en");
    pageExportButton.setPicture (chinese ? "button_export_zh" : "button_export_en");
    pageImportButton.setPicture (chinese ? "button_import_zh" : "button_import_en");
}

void LumoSeries_MainControl::applyLanguage()
{
    setTransferPictures();

    for (auto [caption, key] : captionKeys())
        caption->setText (captionText (key), juce::dontSendNotification);

    refill (combType, typeItems());
    for (auto* combo : { &combChannel, &combFaderChannel, &combKnobChannel })
        refill (*combo, channelItems());
    refill (combMode, translated (LumoAssignmentRules::typeItems (touchTypeItems)));
}

std::vector<std::pair<juce::Label*, const char*>> LumoSeries_MainControl::captionKeys()
{
    return { { &globalChannelCaption, NEEDS_TRANS ("Global Channel") }, { &modeCaption, NEEDS_TRANS ("Mode") }, { &noteCaption, NEEDS_TRANS ("Note") },
             { &octaveCaption, NEEDS_TRANS ("Octave") },                 { &typeCaption, NEEDS_TRANS ("Type1") }, { &channelCaption, NEEDS_TRANS ("Channel1") },
             { &velocityCaption, NEEDS_TRANS ("Velocity") },             { &controlChangeCaption, NEEDS_TRANS ("CC Number") },
             { &onValueCaption, NEEDS_TRANS ("On Value") },              { &offValueCaption, NEEDS_TRANS ("Off Value") },
             { &programChangeCaption, NEEDS_TRANS ("Program Number") },  { &bankMSBCaption, NEEDS_TRANS ("Bank MSB") },
             { &bankLSBCaption, NEEDS_TRANS ("Bank LSB") },              { &faderCCCaption, NEEDS_TRANS ("CC Number") },
             { &faderMaxValueCaption, NEEDS_TRANS ("Max Value") },       { &faderMinValueCaption, NEEDS_TRANS ("Min Value") },
             { &faderChannelCaption, NEEDS_TRANS ("Channel1") },         { &knobCCCaption, NEEDS_TRANS ("CC Number") },
             { &knobMaxValueCaption, NEEDS_TRANS ("Max Value") },        { &knobMinValueCaption, NEEDS_TRANS ("Min Value") },
             { &knobChannelCaption, NEEDS_TRANS ("Channel1") } };
}

juce::StringArray LumoSeries_MainControl::typeItems()
{
    return { TRANS ("Gate"), TRANS ("Toggle") };
}

void LumoSeries_MainControl::setupComboBox (juce::ComboBox& combo, const juce::StringArray& items, int selectedId,
                                            const juce::String& name)
{
    combo.setVisible (true);
    for (int i = 0; i < items.size(); ++i)
        if (items[i].isNotEmpty())
            combo.addItem (items[i], i + 1);
    combo.addListener (this);
    jux::setColours (combo, { { juce::ComboBox::outlineColourId, juce::Colour (0x00000000) },
                              { juce::ComboBox::textColourId, juce::Colour (0xffffffff) },
                              { juce::ComboBox::backgroundColourId, juce::Colour (0xff333333) },
                              { juce::Label::textColourId, juce::Colour (0xff000000) } });
    combo.setSelectedId (selectedId, juce::dontSendNotification);
    combo.setName (name);
    combo.setLookAndFeel (&comboLookAndFeel);
}

void LumoSeries_MainControl::setupNumberEditor (juce::TextEditor& editor, PictureButton& up, PictureButton& down,
                                                const juce::String& startText, const juce::String& name)
{
    editor.setFont (juce::Font (18.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
    jux::setColours (editor, { { juce::TextEditor::textColourId, juce::Colour (0xfffffefe) },
                               { juce::TextEditor::outlineColourId, juce::Colour (0xffffffff) },
                               { juce::TextEditor::backgroundColourId, juce::Colour (0xff333333) } });
    editor.setText (startText, false);
    editor.setName (name);
    editor.setOpaque (false);
    editor.addListener (this);
    editor.setInputFilter (this, false);
    editor.setLookAndFeel (&editorLookAndFeel);

    for (auto [button, picture] : { std::pair<PictureButton*, const char*> { &up, "lumo_step_up" },
                                     std::pair<PictureButton*, const char*> { &down, "lumo_step_down" } })
    {
        editor.addAndMakeVisible (*button);
        button->setPicture (picture);
        button->addListener (this);
    }
}

void LumoSeries_MainControl::setupLabel (juce::Component& parent, juce::Label& label, const juce::String& text,
                                         const juce::String& name, juce::Colour background, const juce::Font& font)
{
    parent.addAndMakeVisible (label);
    jux::tellTextAtOnce (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    // The whole control's area for its text: "CC#" over "100" fits a fader's label.
    label.setBorderSize (juce::BorderSize<int> (0));
    label.setEditable (false, false, false);
    label.setWantsKeyboardFocus (false);
    label.setName (name);
    jux::setColours (label, { { juce::Label::outlineColourId, juce::Colour (0x00000000) },
                              { juce::Label::backgroundColourId, background },
                              { juce::Label::textColourId, juce::Colour (0xffffffff) } });
    label.setMouseClickGrabsKeyboardFocus (false);
    label.addMouseListener (this, false);
}

// A caption (visible or hidden) in its parent.
void LumoSeries_MainControl::setupPanelLabel (juce::Component& parent, juce::Label& label, const juce::String& text,
                                              bool visible)
{
    showIn (parent, label, visible);
    jux::tellTextAtOnce (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (16.67f, juce::Font::plain).withTypefaceStyle ("Regular"));
    label.setJustificationType (juce::Justification::left);
    label.setEditable (false, false, false);
    jux::setColours (label, { { juce::Label::outlineColourId, juce::Colour (0x00000000) },
                              { juce::Label::backgroundColourId, juce::Colour (0x00000000) },
                              { juce::Label::textColourId, juce::Colour (0xffffffff) } });
    label.setMouseClickGrabsKeyboardFocus (false);
}

void LumoSeries_MainControl::buildEditPanels()
{
    auto container = [this] (juce::Label& panel, const juce::Colour colour, bool visible)
    {
        showIn (*this, panel, visible);
        panel.setEditable (false, false, false);
        jux::setColours (panel, { { juce::Label::outlineColourId, colour },
                                  { juce::Label::backgroundColourId, colour } });
        panel.setMouseClickGrabsKeyboardFocus (false);
    };

    setupPanelLabel (*this, globalChannelCaption, captionText ("Global Channel"), true);
    juce::StringArray channels;
    for (int i = 1; i <= 16; ++i)
        channels.add (juce::String (i));
    setupComboBox (combGlobalChannel, channels, 1, "combGlobalChannel");
    addAndMakeVisible (combGlobalChannel);

    container (separatorLine, juce::Colour (0xff292929), true);

    setupPanelLabel (*this, selectedControlTitle, "F 1", true);
    selectedControlTitle.setFont (juce::Font (25.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
    jux::setColour (selectedControlTitle, juce::Label::textColourId, juce::Colour (0xfffffefe));

    container (buttonPanel, juce::Colour (0x00000000), true);

    auto comboRow = [this] (juce::Component& panel, juce::Label& caption, const char* text, juce::ComboBox& combo,
                            const juce::StringArray& items, int selectedId, const char* name)
    {
        setupPanelLabel (panel, caption, captionText (text), true);
        setupComboBox (combo, items, selectedId, name);
        panel.addAndMakeVisible (combo);
    };
    // A number editor's caption; the editor itself is built when its row first shows.
    auto editorRow = [this] (juce::Component& panel, Row row, const char* text, const char* startText, bool visible)
    {
        setupPanelLabel (panel, captionOf (row), captionText (text), visible);
        rows[(size_t) row].text = startText;
    };

    juce::StringArray octaves;
    for (int i = 0; i < 11; ++i)
        octaves.add (LumoRules::octaveNameText (i));
    juce::StringArray notes;
    for (int i = 0; i < 12; ++i)
        notes.add (LumoRules::noteNameText (i));

    comboRow (buttonPanel, modeCaption, "Mode", combMode, translated (LumoAssignmentRules::typeItems (false)), 1,
              "combMode");
    comboRow (buttonPanel, noteCaption, "Note", combNote, notes, 1, "combNote");
    comboRow (buttonPanel, octaveCaption, "Octave", combOctave, octaves, 6, "combOctave");
    comboRow (buttonPanel, typeCaption, "Type1", combType, typeItems(), 1, "combType");
    editorRow (buttonPanel, Row::velocity, "Velocity", "100", true);
    comboRow (buttonPanel, channelCaption, "Channel1", combChannel, channelItems(), 1, "combChannel");
    editorRow (buttonPanel, Row::controlChange, "CC Number", "41", false);
    editorRow (buttonPanel, Row::onValue, "On Value", "127", false);
    editorRow (buttonPanel, Row::offValue, "Off Value", "0", false);
    editorRow (buttonPanel, Row::programChange, "Program Number", "1", false);
    editorRow (buttonPanel, Row::bankMSB, "Bank MSB", "0", false);
    editorRow (buttonPanel, Row::bankLSB, "Bank LSB", "0", false);

    container (faderPanel, juce::Colour (0x00000000), false);
    editorRow (faderPanel, Row::faderCC, "CC Number", "88", true);
    editorRow (faderPanel, Row::faderMaxValue, "Max Value", "127", true);
    editorRow (faderPanel, Row::faderMinValue, "Min Value", "0", true);
    comboRow (faderPanel, faderChannelCaption, "Channel1", combFaderChannel, channelItems(), 1, "combFaderChannel");

    container (knobPanel, juce::Colour (0x00000000), false);
    editorRow (knobPanel, Row::knobCC, "CC Number", "59", true);
    editorRow (knobPanel, Row::knobMaxValue, "Max Value", "127", true);
    editorRow (knobPanel, Row::knobMinValue, "Min Value", "0", true);
    comboRow (knobPanel, knobChannelCaption, "Channel1", combKnobChannel, channelItems(), 1, "combKnobChannel");
}

// A picture's hot-spots as they would be had they been built with the page and kept
// since: the font and places of the page's size, "F 1" selected, and every label's text
// as the last refresh left it (a label a refresh skips keeps the factory record's text).
// Nothing else changes a hidden picture's labels without asking for them first.
void LumoSeries_MainControl::buildHotSpots (Picture picture)
{
    // Default-initialised: make_unique would clear the whole block (an unused second label
    // too) before the parts are built, touching every page of it for nothing.
    if (picture == Picture::channelStrip)
        channelStripSpots.reset (new std::array<HotSpot, 48>);
    else
        fullSurfaceSpots.reset (new std::array<HotSpot, 85>);

    auto& parent = pictureComponent (picture);
    const auto factory = LumoRules::defaultRecord();
    for (auto& v : builtSpotsOn (picture))
    {
        // The overlays show on hover and selection only.
        for (auto [overlay, selected] : { std::pair<PictureComponent*, bool> { &v.parts->hover, false },
                                           std::pair<PictureComponent*, bool> { &v.parts->selected, true } })
        {
            overlay->setPicture (overlayPictureOf (v.spec->family, selected));
            parent.addChildComponent (*overlay);
        }
        const auto background = hasDarkLabels (v.spec->family) ? labelBackground : juce::Colour (0x00000000);
        if (v.spec->labelCount > 1)
            v.parts->labels.second.emplace();
        for (int i = 0; i < v.spec->labelCount; ++i)
        {
            const juce::String name (v.spec->names[i]);
            const auto slot = LumoRules::slotOf (name);
            // The full surface is built at latest by the first refresh that shows it (which
            // then rewrites these): until then a refresh skipped its surface-only labels.
            const bool refreshed = slot.kind != LumoRules::Slot::Kind::none && ! surfaceOnly (slot);
            setupLabel (parent, v.parts->labels[i], LumoRules::labelTextFor (refreshed ? labelsRecord : factory, slot),
                        name, background, overlayFont);
        }
    }
    builtSpotArray (picture)[0].selected.setVisible (true);
    layOutSpots (picture);
}

PictureComponent& LumoSeries_MainControl::pictureComponent (Picture picture)
{
    return picture == Picture::channelStrip ? channelStripPicture : fullSurfacePicture;
}

LumoSeries_MainControl::HotSpot* LumoSeries_MainControl::builtSpotArray (Picture picture) const
{
    if (picture == Picture::channelStrip)
        return channelStripSpots != nullptr ? channelStripSpots->data() : nullptr;
    return fullSurfaceSpots != nullptr ? fullSurfaceSpots->data() : nullptr;
}

bool LumoSeries_MainControl::hasBuiltSpots (Picture picture) const
{
    return builtSpotArray (picture) != nullptr;
}

LumoSeries_MainControl::HotSpot* LumoSeries_MainControl::spotArray (Picture picture)
{
    if (! hasBuiltSpots (picture))
        buildHotSpots (picture);
    return builtSpotArray (picture);
}

std::vector<LumoSeries_MainControl::SpotView> LumoSeries_MainControl::builtSpotsOn (Picture picture)
{
    std::vector<SpotView> views;
    auto* parts = builtSpotArray (picture);
    if (parts == nullptr)
        return views;
    const auto& specs = LumoHotSpots::spotsOf (picture);
    views.reserve (specs.size());
    for (size_t i = 0; i < specs.size(); ++i)
        views.push_back ({ &specs[i], &parts[i] });
    return views;
}

std::vector<LumoSeries_MainControl::SpotView> LumoSeries_MainControl::spotsOn (Picture picture)
{
    spotArray (picture);
    return builtSpotsOn (picture);
}

juce::Label* LumoSeries_MainControl::findOverlayLabel (Picture picture, const juce::String& controlName)
{
    for (auto& v : spotsOn (picture))
        for (int i = 0; i < v.spec->labelCount; ++i)
            if (v.parts->labels[i].getName() == controlName)
                return &v.parts->labels[i];
    return nullptr;
}

//==============================================================================
// Pictures, hover, rows

void LumoSeries_MainControl::showModelPicture (const juce::String& deviceName)
{
    const bool strips = LumoRules::pictureForDeviceName (deviceName) == LumoRules::DevicePicture::channelStrip;
    if (strips)
    {
        fullSurfacePicture.setVisible (false);
        channelStripPicture.setVisible (true);
    }
    else
    {
        channelStripPicture.setVisible (false);
        fullSurfacePicture.setVisible (true);
    }
    spotArray (strips ? Picture::channelStrip : Picture::fullSurface);
}

void LumoSeries_MainControl::mouseEnter (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr)
        return;
    const auto entered = e.eventComponent->getName();
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
    {
        if (! pictureComponent (picture).isVisible())
            continue;
        for (auto& v : spotsOn (picture))
            for (int i = 0; i < v.spec->labelCount; ++i)
                if (v.parts->labels[i].getName() == entered)
                    v.parts->hover.setVisible (true);
    }
}

void LumoSeries_MainControl::mouseExit (const juce::MouseEvent&)
{
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
    {
        if (! pictureComponent (picture).isVisible())
            continue;
        for (auto& v : spotsOn (picture))
            v.parts->hover.setVisible (false);
    }
}

void LumoSeries_MainControl::showButtonRows (int modeSelectedId)
{
    const bool noteRows = modeSelectedId == 1;
    const bool controlChangeRows = modeSelectedId == 2;
    const bool programChangeRows = modeSelectedId == 3;

    auto show = [] (bool visible, std::initializer_list<juce::Component*> components)
    {
        for (auto* c : components)
            c->setVisible (visible);
    };
    show (noteRows, { &noteCaption, &combNote, &octaveCaption, &combOctave, &velocityCaption });
    show (noteRows || controlChangeRows, { &typeCaption, &combType });
    show (controlChangeRows, { &controlChangeCaption, &onValueCaption, &offValueCaption });
    show (programChangeRows, { &programChangeCaption, &bankMSBCaption, &bankLSBCaption });
    show (true, { &channelCaption, &combChannel });
    showEditorsWithCaptions();

    const int slot = LumoRules::channelSlotFor (modeSelectedId);
    if (! buttonPanel.getBounds().isEmpty())
        layOutRow (channelCaption, combChannel, slot);
}

//==============================================================================
// Buttons

void LumoSeries_MainControl::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    const std::pair<juce::Button*, juce::Button*> transfer[] = {
        { &pageSendButton, &owner->transferButton (PageHost::TransferButton::send) },
        { &pageReadButton, &owner->transferButton (PageHost::TransferButton::read) },
        { &pageExportButton, &owner->transferButton (PageHost::TransferButton::exportFile) },
        { &pageImportButton, &owner->transferButton (PageHost::TransferButton::importFile) },
    };
    for (auto& [pageButton, mainButton] : transfer)
    {
        if (button == pageButton)
        {
            mainButton->triggerClick();
            return;
        }
    }

    if (auto row = rowOf (button))
    {
        auto& parts = *rows[(size_t) *row].parts;
        const int delta = button == &parts.up ? 1 : button == &parts.down ? -1 : 0;
        if (delta != 0)
            parts.editor.setText (juce::String (LumoRules::steppedValue (parts.editor.getText(), delta)), true);
    }
}

//==============================================================================
// Layout and fonts

void LumoSeries_MainControl::layOutRow (juce::Label& caption, juce::Component& value, int slot)
{
    setRelative (caption, LumoRules::captionSlot (slot));
    setRelative (value, LumoRules::valueSlot (slot));
}

//==============================================================================
// Number editors

juce::Label& LumoSeries_MainControl::captionOf (Row row)
{
    juce::Label* const captions[rowCount] = {
        &velocityCaption, &controlChangeCaption, &onValueCaption, &offValueCaption, &programChangeCaption,
        &bankMSBCaption, &bankLSBCaption, &faderCCCaption, &faderMaxValueCaption, &faderMinValueCaption,
        &knobCCCaption, &knobMaxValueCaption, &knobMinValueCaption,
    };
    return *captions[(size_t) row];
}

LumoAssignmentRules::Editor LumoSeries_MainControl::editorOf (Row row)
{
    using E = LumoAssignmentRules::Editor;
    const E editors[rowCount] = {
        E::velocity, E::controlChange, E::onValue, E::offValue, E::programChange, E::bankMSB, E::bankLSB,
        E::faderCC,  E::faderMax,      E::faderMin, E::knobCC,  E::knobMax,       E::knobMin,
    };
    return editors[(size_t) row];
}

juce::Component& LumoSeries_MainControl::panelOf (Row row)
{
    if (row >= Row::knobCC)
        return knobPanel;
    return row >= Row::faderCC ? faderPanel : buttonPanel;
}

// Built as the page built every editor before: in its panel, shown as its caption is, with
// its look, name, listeners and step buttons; then the text set for it, the page's border
// and its place.
LumoSeries_MainControl::EditorParts& LumoSeries_MainControl::editorParts (Row row)
{
    auto& r = rows[(size_t) row];
    if (r.parts == nullptr)
    {
        r.parts.reset (new EditorParts);
        showIn (panelOf (row), r.parts->editor, captionOf (row).isVisible());
        setupNumberEditor (r.parts->editor, r.parts->up, r.parts->down, r.text, LumoAssignmentRules::editorComponentName (editorOf (row)));
        r.parts->editor.setBorder (editorBorder);
        layOutEditor (row);
    }
    return *r.parts;
}

juce::TextEditor& LumoSeries_MainControl::numberEditor (Row row)
{
    return editorParts (row).editor;
}

PictureButton& LumoSeries_MainControl::stepButton (Row row, bool up)
{
    auto& parts = editorParts (row);
    return up ? parts.up : parts.down;
}

LumoSeries_MainControl::NumberEditor LumoSeries_MainControl::numberEditorOf (Row row)
{
    auto& parts = editorParts (row);
    return { &parts.editor, &parts.up, &parts.down, &captionOf (row) };
}

std::vector<LumoSeries_MainControl::NumberEditor> LumoSeries_MainControl::numberEditors()
{
    std::vector<NumberEditor> all;
    for (int i = 0; i < rowCount; ++i)
        all.push_back (numberEditorOf ((Row) i));
    return all;
}

void LumoSeries_MainControl::layOutEditor (Row row)
{
    if (! hasBuiltEditor (row))
        return;
    auto& parts = *rows[(size_t) row].parts;
    setRelative (parts.editor, LumoRules::valueSlot (rowSlots[(size_t) row]));
    placeStepButtons ({ &parts.editor, &parts.up, &parts.down, &captionOf (row) });
}

void LumoSeries_MainControl::showEditorsWithCaptions()
{
    for (int i = 0; i < rowCount; ++i)
    {
        const auto row = (Row) i;
        const bool shown = captionOf (row).isVisible();
        if (hasBuiltEditor (row))
            rows[(size_t) i].parts->editor.setVisible (shown);
        else if (shown && panelOf (row).isVisible())
            editorParts (row);
    }
}

std::optional<LumoSeries_MainControl::Row> LumoSeries_MainControl::rowOf (const juce::Component* c) const
{
    for (int i = 0; i < rowCount; ++i)
        if (auto* parts = rows[(size_t) i].parts.get())
            if (c == &parts->editor || c == &parts->up || c == &parts->down)
                return (Row) i;
    return std::nullopt;
}

void LumoSeries_MainControl::placeStepButtons (const NumberEditor& e)
{
    const int w = e.editor->getWidth(), h = e.editor->getHeight();
    e.up->setBounds (LumoRules::upStepBounds (w, h));
    e.down->setBounds (LumoRules::downStepBounds (w, h));
}

void LumoSeries_MainControl::resized()
{
    // The fonts and editor borders first: an editor lays its text out again for each, and
    // so does so once, when it gets its bounds.
    setFonts (LumoRules::fontsForWidth (getWidth()));

    setRelative (channelStripPicture, 0.185f, 0.0375f, 0.45f, 0.84f);
    setRelative (fullSurfacePicture, 0.139f, 0.0375f, 0.545f, 0.84f);
    setRelative (pageSendButton, 0.0703f, 0.645f, 0.054f, 0.117f);
    setRelative (pageReadButton, 0.013f, 0.645f, 0.054f, 0.117f);
    setRelative (pageExportButton, 0.013f, 0.76f, 0.054f, 0.117f);
    setRelative (pageImportButton, 0.0703f, 0.76f, 0.054f, 0.117f);
    setRelative (globalChannelCaption, 0.011f, 0.0375f, 0.082f, 0.03f);
    setRelative (combGlobalChannel, 0.015f, 0.07f, 0.112f, 0.0313f);
    setRelative (separatorLine, 0.012f, 0.13f, 0.116f, 0.003f);
    setRelative (selectedControlTitle, 0.01f, 0.135f, 0.15f, 0.039f);
    for (auto* panel : { &buttonPanel, &faderPanel, &knobPanel })
        setRelative (*panel, 0.012f, 0.18f, 0.116f, 0.46f);

    layOutRow (modeCaption, combMode, 1);
    layOutRow (noteCaption, combNote, 2);
    layOutRow (octaveCaption, combOctave, 3);
    layOutRow (typeCaption, combType, 5);
    layOutRow (channelCaption, combChannel, LumoRules::channelSlotFor (combMode.getSelectedId()));
    // Every caption; the editors built so far beside theirs.
    for (int i = 0; i < rowCount; ++i)
    {
        setRelative (captionOf ((Row) i), LumoRules::captionSlot (rowSlots[i]));
        layOutEditor ((Row) i);
    }
    layOutRow (faderChannelCaption, combFaderChannel, 4);
    layOutRow (knobChannelCaption, combKnobChannel, 4);

    // The shown picture's spots are built now if they were not (they lay themselves out).
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
    {
        if (! hasBuiltSpots (picture) && pictureComponent (picture).isVisible())
            buildHotSpots (picture);
        else
            layOutSpots (picture);
    }
}

void LumoSeries_MainControl::layOutSpots (Picture picture)
{
    for (auto& v : builtSpotsOn (picture))
    {
        setRelative (v.parts->hover, v.spec->hover);
        setRelative (v.parts->selected, v.spec->selected);
        for (int i = 0; i < v.spec->labelCount; ++i)
            setRelative (v.parts->labels[i], v.spec->labels[i]);
    }
}

void LumoSeries_MainControl::setFonts (const LumoRules::PageFonts& fonts)
{
    auto regular = [] (float height) { return juce::Font (height, juce::Font::plain).withTypefaceStyle ("Regular"); };
    globalChannelCaption.setFont (regular (fonts.caption));
    selectedControlTitle.setFont (regular (fonts.title));
    for (auto* caption : { &modeCaption, &noteCaption, &octaveCaption, &typeCaption, &channelCaption,
                           &faderChannelCaption, &knobChannelCaption })
        caption->setFont (regular (fonts.caption));
    editorBorder = juce::BorderSize<int> (fonts.borderTop, fonts.borderLeft, 0, 0);
    for (int i = 0; i < rowCount; ++i)
    {
        captionOf ((Row) i).setFont (regular (fonts.caption));
        if (hasBuiltEditor ((Row) i))
            rows[(size_t) i].parts->editor.setBorder (editorBorder);
    }

    // Both pictures, the hidden one too (a picture built later takes the font then): a
    // keyboard that connects later shows its picture at once with the fonts of the page's width.
    overlayFont = juce::Font (fonts.overlay, juce::Font::plain).withTypefaceStyle ("Light");
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
    {
        for (auto& v : builtSpotsOn (picture))
            for (int i = 0; i < v.spec->labelCount; ++i)
                v.parts->labels[i].setFont (overlayFont);
    }
}

//==============================================================================
// Refresh

void LumoSeries_MainControl::refreshFromRecord()
{
    using LumoRules::Panel;

    // The global channel: an id outside 1..16 shows no item; nothing is stored.
    combGlobalChannel.setSelectedId ((int) settingsRecord[(size_t) LumoRules::globalChannelByte],
                                     juce::dontSendNotification);

    // The panel of the selected control's kind.
    const auto panel = LumoRules::panelFor (selectedControlTitle.getText());
    buttonPanel.setVisible (panel == Panel::button);
    faderPanel.setVisible (panel == Panel::fader);
    knobPanel.setVisible (panel == Panel::knob);

    // Every overlay label of both pictures by its control (a label's name is its control's
    // name); the function buttons, the jog wheel's switch and "Cycle" only while the full
    // surface shows them.
    // A picture not built yet shows this record when it is.
    const bool fullSurfaceShown = fullSurfacePicture.isVisible();
    labelsRecord = settingsRecord;
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
    {
        if (pictureComponent (picture).isVisible())
            spotArray (picture);
        for (auto& v : builtSpotsOn (picture))
        {
            for (int i = 0; i < v.spec->labelCount; ++i)
            {
                auto& label = v.parts->labels[i];
                const auto slot = LumoRules::slotOf (label.getName());
                if (slot.kind == LumoRules::Slot::Kind::none || (surfaceOnly (slot) && ! fullSurfaceShown))
                    continue;
                label.setText (LumoRules::labelTextFor (settingsRecord, slot), juce::dontSendNotification);
            }
        }
    }

    // The selected control's panel shows the new values.
    selectControl (selectedControlTitle.getText());
    showEditorsWithCaptions();
}
