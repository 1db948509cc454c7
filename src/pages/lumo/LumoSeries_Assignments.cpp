// Editing a Lumo Series control's assignment: selecting a control on the picture, filling
// the edit panel from its label and record entry, and storing what the user changes.
//
// Showing never writes: a selection, a refresh and a refill of the type list set the
// panel's widgets without change notification. Only a user's edit (typing, a step
// button, a combo box pick) reaches comboBoxChanged or textEditorTextChanged, which store
// the bytes of that edit into settingsRecord. The record is the keyboard's payload, so
// every stored byte is 0..127: editors are held to their limits, combo boxes always show
// an item, and nothing is stored for a widget that has none.
#include "LumoSeries_MainControl.h"
#include "LumoSeries_AssignmentRules.h"
#include "widgets/ComponentColours.h"

using LumoHotSpots::Family;
using LumoHotSpots::Picture;
namespace Rules = LumoAssignmentRules;

namespace
{
// Alpha zero, so a label given this outline shows none; mouseDown uses it to wipe every outline
// mark of the earlier selection.
const juce::Colour clearOutline { 0x00000000 };
const juce::Colour faderOutline { 0xff000000 };
const juce::Colour selectedFaderOutline { 0xffde7200 };
const juce::Colour selectedKnobOutline { 0xff29cee1 };

// Only faders, encoders and the jog wheel carry outline marks; the outline colour of key and touch
// labels is never touched here.
bool hasOutlines (Family family)
{
    return family == Family::fader || family == Family::encoder || family == Family::jogWheel;
}

// The caller must pass a position inside the 579-byte record (0..578); each byte the rules store
// is 0..127, so the int read back lies in that range too.
int byteAt (const LumoSeries_SettingsRecord& record, int position)
{
    return (int) record[(std::size_t) position];
}
} // namespace

//==============================================================================
// Selecting

void LumoSeries_MainControl::mouseDown (const juce::MouseEvent& e)
{
    // The marks of the earlier selection go on the shown pictures.
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
    {
        // A hidden picture is skipped and keeps its marks; selectControl also marks only shown
        // pictures, so a picture switch is expected to be followed by a fresh selection.
        if (! (picture == Picture::channelStrip ? channelStripPicture : fullSurfacePicture).isVisible())
            continue;
        for (auto& v : spotsOn (picture))
        {
            // Every spot on a shown picture loses its mark, not just the one chosen before, so no
            // stale mark survives whatever was selected earlier.
            v.parts->selected.setVisible (false);
            if (hasOutlines (v.spec->family))
                for (int i = 0; i < v.spec->labelCount; ++i)
                    jux::setColour (v.parts->labels[i], juce::Label::outlineColourId, clearOutline);
        }
    }

    // A press on the page itself (or on anything that is not a control's label) selects nothing.
    if (e.eventComponent == nullptr)
        return;
    // The pressed component's name is the control name, and findControl matches it exactly, so a
    // name that differs in case or spacing selects nothing.
    const auto name = e.eventComponent->getName();
    const auto control = Rules::findControl (name);
    if (name.isEmpty() || ! control)
        return;

    // Set without notification; every later edit reads this title to find which record bytes to
    // write, so it must hold the name before selectControl fills the panel.
    selectedControlTitle.setText (name, juce::dontSendNotification);
    const auto panel = Rules::panelForName (name);
    buttonPanel.setVisible (panel == Rules::Panel::button);
    faderPanel.setVisible (panel == Rules::Panel::fader);
    knobPanel.setVisible (panel == Rules::Panel::knob);
    // The type list is refilled before selectControl, so fillEditPanel picks its id from the right
    // list: two items for a touch, three for any other control.
    fillTypeCombo (control->kind == Rules::Kind::faderTouch ? "Feader" : "S&M");
    selectControl (name);
    showEditorsWithCaptions();
}

// Reads the control's record into PanelValues, then fills the panel from each shown label bearing
// that name; kind 1 is a key, 2 a fader, 3 an encoder or the jog wheel, the codes fillEditPanel
// branches on.
void LumoSeries_MainControl::selectControl (const juce::String& name)
{
    const auto control = Rules::findControl (name);
    if (! control)
        return;

    const auto& r = settingsRecord;
    PanelValues values;
    int kind = 1;
    if (Rules::isContinuous (control->kind))
    {
        // base is 4 x record: record 2 gives bytes 8..11, with max at 9, min at 10 and channel at
        // 11; the CC number at byte 8 is not read, as the label text supplies it.
        const int base = Rules::continuousRecordByte (control->record);
        values.maxValue = byteAt (r, base + 1);
        values.minValue = byteAt (r, base + 2);
        values.channel = byteAt (r, base + 3);
        kind = control->kind == Rules::Kind::fader ? 2 : 3;
    }
    else
    {
        // base is 68 + 6 x record: key 3 spans bytes 86..91. Byte base itself is not read, since
        // the label text decides the type; the five parameter bytes are read under every type's
        // meaning, and the chosen type decides which ones fillEditPanel uses.
        const int base = Rules::keyRecordByte (control->record);
        const int p1 = byteAt (r, base + 1), p2 = byteAt (r, base + 2), p3 = byteAt (r, base + 3),
                  p4 = byteAt (r, base + 4), p5 = byteAt (r, base + 5);
        values.note = p1;
        values.octave = p2;
        values.noteType = p3;
        values.velocity = p4;
        values.noteChannel = p5;
        if (control->kind == Rules::Kind::faderTouch)
        {
            // A touch has only Note and Disable, so its gate and channel fields simply repeat the
            // note's bytes 3 and 5.
            values.ccType = p3;
            values.ccChannel = p5;
        }
        else
        {
            // Control Change reads on/off from bytes 2/3, gate from 4 and channel from 5; Program
            // Change reads bank MSB/LSB from the same bytes 2/3 and its channel from 4.
            values.onValue = p2;
            values.offValue = p3;
            values.ccType = p4;
            values.ccChannel = p5;
            values.bankMSB = p2;
            values.bankLSB = p3;
            values.pcChannel = p4;
        }
    }

    // For a continuous control the label "CC#74" is cut to "74" for the CC editor; a key's label
    // goes in whole so that parseOverlayText can read its type.
    auto fillFrom = [&] (juce::String text)
    {
        if (kind != 1)
            text = text.substring (3); // the continuous controls' labels begin "CC#"
        fillEditPanel (kind, text, values);
    };

    // When both pictures show the control, fillFrom runs once per matching label and the later
    // fill replaces the earlier one.
    bool filled = false;
    for (auto picture : { Picture::channelStrip, Picture::fullSurface })
    {
        const bool strips = picture == Picture::channelStrip;
        if (! (strips ? channelStripPicture : fullSurfacePicture).isVisible())
            continue;
        for (auto& v : spotsOn (picture))
        {
            for (int i = 0; i < v.spec->labelCount; ++i)
            {
                auto& label = v.parts->labels[i];
                if (label.getName() != name)
                    continue;
                v.parts->selected.setVisible (true);
                // A selected fader first has every fader outline on its picture set back to black,
                // then gets the orange mark; encoder and jog-wheel labels only get the cyan mark,
                // since mouseDown already cleared their outlines.
                if (v.spec->family == Family::fader)
                {
                    if (strips)
                        resetOverlayOutlines();
                    else
                        resetOverlayOutlines2();
                    jux::setColour (label, juce::Label::outlineColourId, selectedFaderOutline);
                }
                else if (hasOutlines (v.spec->family))
                {
                    jux::setColour (label, juce::Label::outlineColourId, selectedKnobOutline);
                }
                fillFrom (label.getText());
                filled = true;
            }
        }
    }

    // A control the shown picture has no label of (a function button or the jog wheel while
    // the channel strips show) still gets its current values in the panel.
    if (! filled && (channelStripPicture.isVisible() || fullSurfacePicture.isVisible()))
        fillFrom (LumoRules::labelTextFor (settingsRecord, name));
}

void LumoSeries_MainControl::resetOverlayOutlines()
{
    // Picks the channel-strip faders by family, so every label of each fader spot gets the plain
    // black outline.
    for (auto& v : spotsOn (Picture::channelStrip))
        if (v.spec->family == Family::fader)
            for (int i = 0; i < v.spec->labelCount; ++i)
                jux::setColour (v.parts->labels[i], juce::Label::outlineColourId, faderOutline);
}

void LumoSeries_MainControl::resetOverlayOutlines2()
{
    // Picks labels by the "Fader " prefix, which also matches the "Fader n Touch" labels on the
    // full surface.
    for (auto& v : spotsOn (Picture::fullSurface))
        for (int i = 0; i < v.spec->labelCount; ++i)
            if (v.parts->labels[i].getName().startsWith ("Fader "))
                jux::setColour (v.parts->labels[i], juce::Label::outlineColourId, faderOutline);
}

//==============================================================================
// Filling the panel

void LumoSeries_MainControl::setEditor (Row row, const juce::String& text)
{
    // A row with no widget keeps its text in r.text, which editorText returns; passing false to
    // setText sends no change message, so filling never reaches textEditorTextChanged.
    auto& r = rows[(size_t) row];
    if (r.parts != nullptr)
        r.parts->editor.setText (text, false);
    else
        r.text = text;
}

juce::String LumoSeries_MainControl::editorText (Row row) const
{
    const auto& r = rows[(size_t) row];
    return r.parts != nullptr ? r.parts->editor.getText() : r.text;
}

void LumoSeries_MainControl::fillTypeCombo (const juce::String& kind)
{
    // "Feader" chooses the two-item touch list; any other text chooses the three-item list.
    const bool touch = kind == "Feader";
    const int previous = combMode.getSelectedId();
    combMode.clear (juce::dontSendNotification);
    const auto items = Rules::typeItems (touch);
    for (int i = 0; i < items.size(); ++i)
        combMode.addItem (juce::translate (items[i]), i + 1);
    // Records which list is loaded, because id 2 means Disable on the touch list but Control
    // Change on the full one.
    touchTypeItems = touch;
    // The earlier id is kept if the new list has it: Program Change (id 3) becomes Note (id 1)
    // when a touch is selected, and Control Change (id 2) becomes Disable.
    combMode.setSelectedId (Rules::typeIdAfterRefill (touch, previous), juce::dontSendNotification);
    showTypeRows();
}

void LumoSeries_MainControl::showTypeRows()
{
    const int id = combMode.getSelectedId();
    // A disabled touch first gets the rows of id 2, then loses its channel, gate and Control
    // Change captions; its Note rows stay filled but unseen.
    const bool disable = id == 2 && touchTypeItems;
    showButtonRows (disable ? 2 : id);
    if (disable)
    {
        for (juce::Component* c : { (juce::Component*) &channelCaption, (juce::Component*) &combChannel,
                                    (juce::Component*) &typeCaption, (juce::Component*) &combType,
                                    (juce::Component*) &controlChangeCaption, (juce::Component*) &onValueCaption,
                                    (juce::Component*) &offValueCaption })
            c->setVisible (false);
        showEditorsWithCaptions();
    }
}

void LumoSeries_MainControl::rebuildNoteLists (int noteIndex, int octaveIndex, int noteItems, int octaveItems)
{
    // Each list is cleared and refilled with ids equal to index + 1, and both selections are set
    // only once both lists exist, all without notification, so a rebuild never calls
    // comboBoxChanged.
    combNote.clear (juce::dontSendNotification);
    for (int i = 0; i < noteItems; ++i)
        combNote.addItem (Rules::noteNameOf (i), i + 1);
    combOctave.clear (juce::dontSendNotification);
    for (int i = 0; i < octaveItems; ++i)
        combOctave.addItem (Rules::octaveNameOf (i), i + 1);
    combNote.setSelectedId (noteIndex + 1, juce::dontSendNotification);
    combOctave.setSelectedId (octaveIndex + 1, juce::dontSendNotification);
}

void LumoSeries_MainControl::fillNoteRows (int note, int octave, const PanelValues& values)
{
    // With Changed::none, a stored pair above G9 moves its note: B9 (note 11, octave 10) becomes
    // G9 (note 7), leaving 8 note items and 11 octave items.
    const auto choice = Rules::narrow (note, octave, Rules::Changed::none);
    rebuildNoteLists (choice.noteIndex, choice.octaveIndex, choice.noteItems, choice.octaveItems);
    // The gate byte is snapped to the two items: byte 5 maps to index 1 (Toggle), id 2. The
    // channel byte is snapped to the 17 items, Global plus 1..16.
    combType.setSelectedId (Rules::nearestIndex (values.noteType, 2) + 1, juce::dontSendNotification);
    setEditor (Row::velocity, Rules::shownText (Rules::Editor::velocity, values.velocity));
    combChannel.setSelectedId (Rules::nearestIndex (values.noteChannel, 17) + 1, juce::dontSendNotification);
}

void LumoSeries_MainControl::fillEditPanel (int kind, juce::String& text, const PanelValues& values)
{
    using Rules::Editor;
    using Type = Rules::ParsedText::Type;
    // The caller's string loses its line feeds in place, since two-line controls put their number
    // on a second line.
    text = text.removeCharacters ("\n");

    auto channelId = [] (int value) { return Rules::nearestIndex (value, 17) + 1; };

    if (kind != 1)
    {
        const bool fader = kind == 2;
        buttonPanel.setVisible (false);
        faderPanel.setVisible (fader);
        knobPanel.setVisible (! fader);
        // The CC text is clamped (for example "200" shows as "127"); max and min come from record
        // bytes held to 0..127.
        setEditor (fader ? Row::faderCC : Row::knobCC, Rules::clampedText (fader ? Editor::faderCC : Editor::knobCC, text));
        setEditor (fader ? Row::faderMaxValue : Row::knobMaxValue, Rules::shownText (Editor::faderMax, values.maxValue));
        setEditor (fader ? Row::faderMinValue : Row::knobMinValue, Rules::shownText (Editor::faderMin, values.minValue));
        (fader ? combFaderChannel : combKnobChannel).setSelectedId (channelId (values.channel), juce::dontSendNotification);
        showEditorsWithCaptions();
        return;
    }

    buttonPanel.setVisible (true);
    faderPanel.setVisible (false);
    knobPanel.setVisible (false);

    // The label decides the type and the number; the record bytes fill every other field of that
    // type.
    const auto parsed = Rules::parseOverlayText (text);
    switch (parsed.type)
    {
        case Type::controlChange:
            combMode.setSelectedId (2, juce::dontSendNotification);
            setEditor (Row::controlChange, Rules::clampedText (Editor::controlChange, parsed.number));
            setEditor (Row::onValue, Rules::shownText (Editor::onValue, values.onValue));
            setEditor (Row::offValue, Rules::shownText (Editor::offValue, values.offValue));
            combType.setSelectedId (Rules::nearestIndex (values.ccType, 2) + 1, juce::dontSendNotification);
            combChannel.setSelectedId (channelId (values.ccChannel), juce::dontSendNotification);
            break;
        case Type::disable:
            // A disabled touch keeps its note: the hidden Note rows show it, so that turning
            // the touch back on or off again stores the note it had.
            combMode.setSelectedId (2, juce::dontSendNotification);
            fillNoteRows (values.note, values.octave, values);
            break;
        case Type::programChange:
            combMode.setSelectedId (3, juce::dontSendNotification);
            setEditor (Row::programChange, Rules::clampedText (Editor::programChange, parsed.number));
            setEditor (Row::bankMSB, Rules::shownText (Editor::bankMSB, values.bankMSB));
            setEditor (Row::bankLSB, Rules::shownText (Editor::bankLSB, values.bankLSB));
            combChannel.setSelectedId (channelId (values.pcChannel), juce::dontSendNotification);
            break;
        case Type::note:
            combMode.setSelectedId (1, juce::dontSendNotification);
            // Names from the label win; a note or octave part not found in its table falls back to
            // the stored record byte.
            fillNoteRows (parsed.noteIndex.value_or (values.note), parsed.octaveIndex.value_or (values.octave), values);
            break;
    }
    // Runs after the type id is set, so the visible rows match the type just chosen.
    showTypeRows();
}

//==============================================================================
// Storing a user's edit

juce::Label& LumoSeries_MainControl::stripsLabelOf (const juce::String& controlName)
{
    auto* label = findOverlayLabel (Picture::channelStrip, controlName);
    // A control that has no channel-strip label gets spareLabel instead, so refreshOverlayText
    // always has a label to write to.
    return label != nullptr ? *label : spareLabel;
}

void LumoSeries_MainControl::refreshOverlayText (juce::Label& labelOnStrips, juce::Label& labelOnSurface,
                                                 const juce::String& text, const juce::String& tag)
{
    if (! Rules::tagRewritesOverlay (tag))
        return;
    // Both pictures' labels, so that a picture switch shows the edit too.
    labelOnStrips.setText (text, juce::dontSendNotification);
    labelOnSurface.setText (text, juce::dontSendNotification);
}

void LumoSeries_MainControl::narrowNoteLists (bool noteChanged)
{
    // The list the user changed keeps its pick and the other moves: choosing octave 9 while note A
    // (9) is selected moves the note to G (7) and shrinks the note list to 8 items.
    const auto choice = Rules::narrow (combNote.getSelectedItemIndex(), combOctave.getSelectedItemIndex(),
                                       noteChanged ? Rules::Changed::note : Rules::Changed::octave);
    rebuildNoteLists (choice.noteIndex, choice.octaveIndex, choice.noteItems, choice.octaveItems);
}

void LumoSeries_MainControl::comboBoxChanged (juce::ComboBox* box)
{
    const auto title = selectedControlTitle.getText();

    if (box == &combMode || box == &combNote || box == &combOctave || box == &combType || box == &combChannel)
    {
        // The rows are updated and the note pair narrowed before the panel is read, so the stored
        // bytes reflect what the panel now shows.
        if (box == &combMode)
            showTypeRows();
        if (box == &combNote || box == &combOctave)
            narrowNoteLists (box == &combNote);

        Rules::ButtonPanelState panel;
        panel.typeIndex = combMode.getSelectedItemIndex();
        panel.noteIndex = combNote.getSelectedItemIndex();
        panel.octaveIndex = combOctave.getSelectedItemIndex();
        panel.gateIndex = combType.getSelectedItemIndex();
        panel.channelIndex = combChannel.getSelectedItemIndex();
        panel.velocity = editorText (Row::velocity);
        panel.controlChange = editorText (Row::controlChange);
        panel.onValue = editorText (Row::onValue);
        panel.offValue = editorText (Row::offValue);
        panel.programChange = editorText (Row::programChange);
        panel.bankMSB = editorText (Row::bankMSB);
        panel.bankLSB = editorText (Row::bankLSB);

        // This is empty when the title names no key or a needed combo box shows no item; in that
        // case nothing is stored and the overlay is left alone.
        const auto writes = Rules::buttonRecordWrites (title, panel);
        for (auto& w : writes)
            settingsRecord[(std::size_t) w.position] = w.value;
        if (! writes.empty())
            if (auto overlay = Rules::buttonOverlay (title, panel, box->getName()))
                if (auto* surfaceLabel = findOverlayLabel (Picture::fullSurface, title))
                    refreshOverlayText (stripsLabelOf (title), *surfaceLabel, overlay->text, overlay->tag);

        // The panel shows the control again with the rows of its new type.
        if (box == &combMode)
            selectControl (title);
        return;
    }

    if (box == &combFaderChannel || box == &combKnobChannel)
    {
        // The channel comes from the panel of the selected control's kind.
        if (auto position = Rules::channelByte (title))
        {
            auto& source = Rules::channelFromKnobPanel (title) ? combKnobChannel : combFaderChannel;
            // Index -1 (no selection) gives no value, so nothing is stored; otherwise 0 (Global)
            // through 16 is stored.
            if (auto value = Rules::channelValue (source.getSelectedItemIndex()))
                settingsRecord[(std::size_t) *position] = *value;
        }
        return;
    }

    // The global channel is stored as index + 1, so index 0 writes 1 and the last index writes 16.
    if (box == &combGlobalChannel)
        if (auto value = Rules::globalChannelValue (combGlobalChannel.getSelectedItemIndex()))
            settingsRecord[(std::size_t) Rules::globalChannelByte] = *value;
}

juce::String LumoSeries_MainControl::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    // This counts the characters kept after the selection is replaced: with "12" and the "2"
    // selected, one stays and two are free, so pasting "a345" adds "34".
    const int staying = editor.getTotalNumChars() - editor.getHighlightedRegion().getLength();
    return Rules::filterDigits (newInput, Rules::editorMaxDigits - staying);
}

void LumoSeries_MainControl::textEditorTextChanged (juce::TextEditor& changed)
{
    using Rules::Editor;
    const auto row = rowOf (&changed);
    // Only the row's own editor widget is handled; any other editor is ignored.
    if (! row || &changed != &rows[(size_t) *row].parts->editor)
        return;
    const auto editor = editorOf (*row);

    // The editor's number within its limits; a text inside them stays as typed.
    const auto typed = changed.getText();
    // Typing "300" becomes "127"; because the corrected text is set without notification, it does
    // not reenter this handler.
    const auto text = Rules::clampedText (editor, typed);
    if (text != typed)
        changed.setText (text, false);

    const auto title = selectedControlTitle.getText();
    // There is no position when the editor does not serve the selected control, such as the CC
    // editor with "Fader 3 Touch"; then nothing is stored and no label is rewritten.
    const auto position = Rules::editorByte (editor, title);
    if (! position)
        return;

    if (auto overlay = Rules::editorOverlay (editor, title, text))
        if (auto* surfaceLabel = findOverlayLabel (Picture::fullSurface, title))
            refreshOverlayText (stripsLabelOf (title), *surfaceLabel, overlay->text, overlay->tag);

    const auto name = juce::String (Rules::editorComponentName (editor));
    const auto control = *Rules::findControl (title);
    // The continuous fields CC/max/min sit at base..base+2, while a key's sit at base+1..base+3
    // because byte base holds the type: for key 3, CC/on/off are bytes 87, 88 and 89.
    const int base = Rules::isContinuous (control.kind) ? Rules::continuousRecordByte (control.record)
                                                       : Rules::keyRecordByte (control.record);
    switch (editor)
    {
        case Editor::faderCC: case Editor::faderMax: case Editor::faderMin:
            storeFaderField (base, base + 1, base + 2, name, text);
            break;
        case Editor::knobCC: case Editor::knobMax: case Editor::knobMin:
            storeKnobField (base, base + 1, base + 2, name, text);
            break;
        case Editor::controlChange: case Editor::onValue: case Editor::offValue:
            storeControlChangeField (base + 1, base + 2, base + 3, name, text);
            break;
        case Editor::programChange: case Editor::bankMSB: case Editor::bankLSB:
            storeProgramField (base + 1, base + 2, base + 3, name, text);
            break;
        case Editor::velocity:
            // Velocity goes straight to the byte editorByte gave, for example byte 546 for "Fader
            // 3 Touch".
            settingsRecord[(std::size_t) *position] = Rules::storedValue (Editor::velocity, text);
            break;
    }
}

namespace
{
// The store of one of three bytes chosen by the editor's name.
void storeField (LumoSeries_SettingsRecord& record, const int (&positions)[3], const char* const (&names)[3],
                 const juce::String& editorName, const juce::String& text)
{
    // Any name that matches neither of the first two falls to the third byte (min, off or LSB);
    // storedValue then applies the chosen editor's own limits, so a program number is stored
    // within 1..127.
    int chosen = 2;
    if (editorName == names[0])
        chosen = 0;
    else if (editorName == names[1])
        chosen = 1;
    const auto editor = Rules::editorNamed (names[chosen]);
    record[(std::size_t) positions[chosen]] = Rules::storedValue (*editor, text);
}
} // namespace

void LumoSeries_MainControl::storeFaderField (int onCc, int onMax, int otherwise, const juce::String& editorName,
                                              const juce::String& text)
{
    storeField (settingsRecord, { onCc, onMax, otherwise }, { "teFaderCC", "teFaderMaxValue", "teFaderMinValue" },
                editorName, text);
}

void LumoSeries_MainControl::storeKnobField (int onCc, int onMax, int otherwise, const juce::String& editorName,
                                             const juce::String& text)
{
    storeField (settingsRecord, { onCc, onMax, otherwise }, { "teKnobCC", "teKnobMaxValue", "teKnobMinValue" },
                editorName, text);
}

void LumoSeries_MainControl::storeControlChangeField (int onCc, int onOn, int otherwise, const juce::String& editorName,
                                                      const juce::String& text)
{
    storeField (settingsRecord, { onCc, onOn, otherwise }, { "teControlChange", "teOnValue", "teOffValue" },
                editorName, text);
}

void LumoSeries_MainControl::storeProgramField (int onProgram, int onMsb, int otherwise, const juce::String& editorName,
                                                const juce::String& text)
{
    // The program number is stored as shown (1..127).
    storeField (settingsRecord, { onProgram, onMsb, otherwise }, { "teProgramChange", "teBankMSB", "teBankLSB" },
                editorName, text);
}
