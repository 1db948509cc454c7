/*
 * Checks the MOTE Two page's value rules without any window. It covers how a pad and bank map to a
 * slot, a label and record bytes, which bank button counts, the limits and stepping of each
 * control kind, drags, the wheel, value texts, and how values are stored into and read back from
 * the 96-byte settings record. Each rule takes plain values and returns plain results, so every
 * test runs a table of cases and compares each field. The byte-coverage test ties the tables
 * together: controls, pad slots, the single shared bytes and the transport bytes must claim every
 * record byte exactly once between them.
 */
#include "pages/motetwo/MOTETwo_ValueRules.h"

#include <gtest/gtest.h>

using namespace MoteTwoRules;
using Outcome = Step::Outcome;

// The slot is (pad - 1) * 4 + bank, so pad 2 of bank 2 is slot 6. The label counts banks first, as
// bank * 4 + pad, giving PAD10. The four bytes each sit in a block of sixteen indexed by slot:
// note 11 + slot, CC 28 + slot, channel 44 + slot and type 60 + slot, so slot 6 gives 17, 34, 50
// and 66.
TEST (MoteTwoRules, PadSlotsLabelsAndBytes)
{
    // pad, bank -> slot, label, note byte, CC byte, channel byte, type byte
    struct Case { int pad, bank, slot; const char* label; int note, cc, channel, type; };
    const Case cases[] = {
        { 1, 0, 0, "PAD1", 11, 28, 44, 60 },
        { 1, 1, 1, "PAD5", 12, 29, 45, 61 },
        { 2, 0, 4, "PAD2", 15, 32, 48, 64 },
        { 2, 1, 5, "PAD6", 16, 33, 49, 65 },
        { 2, 2, 6, "PAD10", 17, 34, 50, 66 },
        { 3, 1, 9, "PAD7", 20, 37, 53, 69 },
        { 4, 1, 13, "PAD8", 24, 41, 57, 73 },
        { 4, 3, 15, "PAD16", 26, 43, 59, 75 },
    };
    for (auto& c : cases)
    {
        // The slot found here feeds all four byte functions, so a wrong slot shows up in every
        // byte column at once.
        const int slot = padSlot (c.pad, c.bank);
        EXPECT_EQ (slot, c.slot) << c.pad << "/" << c.bank;
        EXPECT_EQ (padLabel (c.pad, c.bank), c.label);
        EXPECT_EQ (padNoteByte (slot), c.note);
        EXPECT_EQ (padNumberByte (slot), c.cc);
        EXPECT_EQ (padChannelByte (slot), c.channel);
        EXPECT_EQ (padToggleByte (slot), c.type);
    }

    // Every slot once, in the order PAD1 PAD5 PAD9 PAD13 PAD2 ...
    const char* order[] = { "PAD1", "PAD5", "PAD9",  "PAD13", "PAD2", "PAD6", "PAD10", "PAD14",
                            "PAD3", "PAD7", "PAD11", "PAD15", "PAD4", "PAD8", "PAD12", "PAD16" };
    // Walking pads outer and banks inner and indexing the expected order by slot checks that
    // labels and slots agree for all sixteen pairs.
    for (int pad = 1; pad <= 4; ++pad)
        for (int bank = 0; bank < 4; ++bank)
            EXPECT_EQ (padLabel (pad, bank), order[padSlot (pad, bank)]);

    // A pad outside 1..4 or a bank outside 0..3 has no slot: the result is -1 and an empty label.
    // The noSlot view in StoringAndLoading relies on this.
    for (auto [pad, bank] : { std::pair { 0, 0 }, { 5, 0 }, { 1, -1 }, { 1, 4 } })
    {
        EXPECT_EQ (padSlot (pad, bank), -1) << pad << "/" << bank;
        EXPECT_TRUE (padLabel (pad, bank).isEmpty());
    }
}

TEST (MoteTwoRules, BankButtonsAndSelectorText)
{
    // bankOf returns the index of the first button that is on, scanning from bank A, and -1 when
    // none is on.
    EXPECT_EQ (bankOf ({ true, false, false, false }), 0);
    EXPECT_EQ (bankOf ({ false, false, true, false }), 2);
    EXPECT_EQ (bankOf ({ false, true, false, true }), 1) << "the first that is on";
    EXPECT_EQ (bankOf ({ false, false, false, false }), -1);

    // The text names the pad within the chosen bank, so pad 1 with the third button on is bank 2,
    // which reads PAD9.
    EXPECT_EQ (selectorText (1, { false, false, true, false }), "PAD9");
    EXPECT_EQ (selectorText (4, { false, false, false, true }), "PAD16");
    EXPECT_EQ (selectorText (3, { false, false, false, false }), "PAD3") << "no bank reads as bank A";
    // A pad outside 1..4 gives an empty text whatever the bank buttons say.
    EXPECT_TRUE (selectorText (0, { true, false, false, false }).isEmpty());
    EXPECT_TRUE (selectorText (5, { false, false, false, true }).isEmpty());
}

TEST (MoteTwoRules, KindsShareTheMotePageRulesWhereTheyAreTheSame)
{
    // sharedKind maps a kind onto the MOTE page's kind where the two rule sets coincide. A pad
    // note steps like a plain number, and the pad selector has no counterpart, so it gives an
    // empty optional.
    EXPECT_EQ (sharedKind (Kind::channel), MoteRules::Kind::channel);
    EXPECT_EQ (sharedKind (Kind::padNote), MoteRules::Kind::number);
    EXPECT_EQ (sharedKind (Kind::command), MoteRules::Kind::command);
    EXPECT_FALSE (sharedKind (Kind::padSelector).has_value());

    // The fields are minimum, maximum, the bounds that stop a raise and a lower, the drag step and
    // the pixel threshold. Bounds need not equal the range: a command spans 0..5 but stops
    // lowering at 1.
    struct Case { Kind kind; int minimum, maximum, raise, lower, drag, threshold; };
    const Case cases[] = {
        { Kind::keyboardChannel, 1, 16, 16, 1, 1, 2 },
        { Kind::channel, 0, 16, 16, 0, 1, 2 },
        { Kind::joystickXNumber, 0, 128, 128, 0, 4, 2 },
        { Kind::number, 0, 127, 127, 0, 4, 2 },
        { Kind::padNote, 0, 127, 127, 0, 4, 2 },
        { Kind::command, 0, 5, 5, 1, 1, 2 },
        { Kind::padSelector, 0, 4, 4, 1, 1, 10 },
    };
    for (auto& c : cases)
    {
        auto l = limits (c.kind);
        EXPECT_EQ (l.minimum, c.minimum) << (int) c.kind;
        EXPECT_EQ (l.maximum, c.maximum) << (int) c.kind;
        EXPECT_EQ (l.raiseBound, c.raise) << (int) c.kind;
        EXPECT_EQ (l.lowerBound, c.lower) << (int) c.kind;
        EXPECT_EQ (l.dragStep, c.drag) << (int) c.kind;
        EXPECT_EQ (dragThreshold (c.kind), c.threshold) << (int) c.kind;
    }
}

TEST (MoteTwoRules, StepperBounds)
{
    struct Case { Kind kind; int value; Direction dir; int size; Outcome outcome; int knob; };
    const auto up = Direction::raise, down = Direction::lower;
    // atBound means the value already sits on the bound it moves toward, so the knob stays put.
    // moved clamps to the bound: 126 raised by 4 gives 128, and 2 lowered by 4 gives 0. beyond
    // marks a value already past the lower bound, such as command 0, and leaves the knob where it
    // is.
    const Case cases[] = {
        { Kind::keyboardChannel, 16, up, 1, Outcome::atBound, 16 },
        { Kind::keyboardChannel, 1, down, 1, Outcome::atBound, 1 },
        { Kind::channel, 0, down, 1, Outcome::atBound, 0 },
        { Kind::channel, 1, down, 1, Outcome::moved, 0 },
        { Kind::joystickXNumber, 127, up, 1, Outcome::moved, 128 },
        { Kind::joystickXNumber, 128, up, 1, Outcome::atBound, 128 },
        { Kind::joystickXNumber, 128, down, 1, Outcome::moved, 127 },
        { Kind::joystickXNumber, 126, up, 4, Outcome::moved, 128 },
        { Kind::padNote, 127, up, 1, Outcome::atBound, 127 },
        { Kind::padNote, 2, down, 4, Outcome::moved, 0 },
        { Kind::number, 126, up, 4, Outcome::moved, 127 },
        { Kind::command, 1, down, 1, Outcome::atBound, 1 },
        { Kind::command, 5, up, 1, Outcome::atBound, 5 },
        { Kind::command, 0, down, 1, Outcome::beyond, 0 },
        { Kind::padSelector, 4, up, 1, Outcome::atBound, 4 },
        { Kind::padSelector, 1, down, 1, Outcome::atBound, 1 },
        { Kind::padSelector, 3, up, 1, Outcome::moved, 4 },
        { Kind::padSelector, 0, down, 1, Outcome::beyond, 0 },
        { Kind::padSelector, 0, up, 1, Outcome::moved, 1 },
    };
    for (auto& c : cases)
    {
        auto s = step (c.kind, c.value, c.dir, c.size);
        EXPECT_EQ (s.outcome, c.outcome) << (int) c.kind << " " << c.value;
        EXPECT_EQ (s.knobValue, c.knob) << (int) c.kind << " " << c.value;
    }
}

TEST (MoteTwoRules, DragThresholdsAtTheirEdges)
{
    struct Case { Kind kind; float x, y; int lastY, pageWidth; DragMove move; };
    // A drag moves only when the pointer has gone strictly further than the kind's threshold from
    // lastY; moving down lowers and moving up raises. For padSelector starting at 10, y 20 is
    // exactly 10 pixels and stays put, while 20.5 lowers and -0.5 raises. For number the x
    // position matters too: 74.9 moves, while 75 and 0 do not.
    const Case cases[] = {
        { Kind::keyboardChannel, 10, 12.0f, 10, 1512, DragMove::none },  // exactly 2 pixels
        { Kind::keyboardChannel, 10, 12.5f, 10, 1512, DragMove::lower },
        { Kind::keyboardChannel, 10, 7.5f, 10, 1512, DragMove::raise },
        { Kind::padSelector, 10, 20.0f, 10, 1512, DragMove::none },      // exactly 10 pixels
        { Kind::padSelector, 10, 20.5f, 10, 1512, DragMove::lower },
        { Kind::padSelector, 10, -0.5f, 10, 1512, DragMove::raise },
        { Kind::padSelector, 10, 0.0f, 10, 1512, DragMove::none },
        { Kind::number, 74.9f, 30.0f, 10, 1512, DragMove::lower },        // band ends before 1512 / 20 = 75
        { Kind::number, 75.0f, 30.0f, 10, 1512, DragMove::none },
        { Kind::number, 0.0f, 30.0f, 10, 1512, DragMove::none },
    };
    for (auto& c : cases)
        EXPECT_EQ (dragMove (c.kind, c.x, c.y, c.lastY, c.pageWidth), c.move) << c.x << "," << c.y;
}

TEST (MoteTwoRules, WheelScrollsTheViewBySixtyPixels)
{
    struct Case { float delta; int position, viewY; int newPosition; std::optional<int> request; };
    // The new position starts from viewY, the view's actual position, not the stored one, so 120
    // with the view at 90 scrolls down to 150. A positive delta scrolls up by 60 and clamps at 0;
    // any other delta scrolls down. Among these cases only moving up at the top yields no request.
    const Case cases[] = {
        { 1.0f, 0, 0, 0, std::nullopt },   // up at the top: nothing
        { -1.0f, 0, 0, 60, 60 },           // down from the top
        { 0.0f, 0, 0, 60, 60 },            // a zero delta scrolls down too
        { 1.0f, 60, 60, 0, 0 },
        { 1.0f, 10, 30, 0, 0 },            // -30 becomes 0
        { -1.0f, 120, 90, 150, 150 },      // from the view's real position
    };
    for (auto& c : cases)
    {
        auto s = wheelScroll (c.delta, c.position, c.viewY);
        EXPECT_EQ (s.scrollPosition, c.newPosition) << c.delta << " " << c.position;
        EXPECT_EQ (s.viewY, c.request) << c.delta << " " << c.position;
    }
}

TEST (MoteTwoRules, FontSetChangesAt1351)
{
    // Large fonts start strictly above a page width of 1350.
    EXPECT_FALSE (useLargeFonts (1350));
    EXPECT_TRUE (useLargeFonts (1351));
    EXPECT_TRUE (useLargeFonts (1920));
    EXPECT_FALSE (useLargeFonts (0));
}

TEST (MoteTwoRules, ValueTexts)
{
    struct Case { Kind kind; int value; bool noteView; const char* text; };
    // In note view a pad note prints as a note name, 60 being C4 and 127 G9; otherwise values
    // print as digits. Joystick X 128 reads Pitch, and command 0, below the command's lower bound,
    // reads empty.
    const Case cases[] = {
        { Kind::channel, 0, false, "0" },
        { Kind::joystickXNumber, 127, false, "127" },
        { Kind::joystickXNumber, 128, false, "Pitch" },
        { Kind::command, 1, false, "Stop" },
        { Kind::command, 5, false, "Record" },
        { Kind::command, 0, false, "" },
        { Kind::padNote, 60, true, "C4" },
        { Kind::padNote, 127, true, "G9" },
        { Kind::padNote, 60, false, "60" },
    };
    for (auto& c : cases)
        EXPECT_EQ (valueText (c.kind, c.value, c.noteView), juce::String (c.text)) << c.value;
    // The caption over the joystick X value follows the same split at 128.
    EXPECT_EQ (joystickXCaption (127), "CC Number");
    EXPECT_EQ (joystickXCaption (128), "Pitch");
}

TEST (MoteTwoRules, ControlsCoverEveryRecordByteOnce)
{
    // Counts how often each of the 96 record bytes is claimed. A joystick X control claims its own
    // byte and the next one, which holds the Pitch flag seen in StoringAndLoading.
    std::array<int, 96> uses {};
    for (auto& c : controls())
    {
        // Both lookups must return this very entry, so label names and knob names are each unique
        // across the table.
        EXPECT_EQ (controlForLabelName (c.labelName), &c);
        EXPECT_EQ (controlForKnobName (c.knobName), &c);
        // Controls with a negative recordByte write nothing to the record and are left out of the
        // count.
        if (c.recordByte < 0)
            continue;
        uses[(size_t) c.recordByte]++;
        if (c.kind == Kind::joystickXNumber)
            uses[(size_t) c.recordByte + 1]++;
    }
    // Sixteen slots times four blocks make 64 pad bytes.
    for (int slot = 0; slot < 16; ++slot)
        for (int b : { padNoteByte (slot), padNumberByte (slot), padChannelByte (slot), padToggleByte (slot) })
            uses[(size_t) b]++;
    for (int b : { velocityCurveByte, padModeByte, padNoteChannelByte })
        uses[(size_t) b]++;
    // Three transport buttons with a mode byte and a toggle byte each add six more.
    for (int button = 0; button < 3; ++button)
        for (int b : { transportModeByte (button), transportToggleByte (button) })
            uses[(size_t) b]++;
    // Exactly one use per byte, so any gap or overlap between the tables fails here.
    for (size_t i = 0; i < uses.size(); ++i)
        EXPECT_EQ (uses[i], 1) << "byte " << i;
}

TEST (MoteTwoRules, StoringAndLoading)
{
    // Both names must exist in the table, because the results are dereferenced at once.
    const auto& xcc = *controlForKnobName ("moteTwo_joyStick_Slider_XCC");
    const auto& playCommand = *controlForKnobName ("Slider_PlayScale");

    MOTETwo_SettingsRecord r;
    // Pitch (128) is stored as 0 in byte 76 plus 1 in byte 77. A CC number stores itself in byte
    // 76 and clears the flag.
    EXPECT_TRUE (storeValue (r, xcc, 128));
    EXPECT_EQ (r[76], 0);
    EXPECT_EQ (r[77], 1);
    EXPECT_TRUE (storeValue (r, xcc, 127));
    EXPECT_EQ (r[76], 127);
    EXPECT_EQ (r[77], 0);

    // A rejected value returns false and leaves the byte at the 0 of the fresh record.
    EXPECT_FALSE (storeValue (r, playCommand, 0)) << "a command is never 0";
    EXPECT_EQ (r[83], 0);
    EXPECT_TRUE (storeValue (r, playCommand, 3));
    EXPECT_EQ (r[83], 3);

    // Pad 2 of bank C: note view edits 17 and the shared channel 27; CC view 34, 50, 66.
    const PadView note { 2, 2, false }, cc { 2, 2, true }, noSlot { 2, -1, true };
    // Writing the note view first and the CC view second shows that the two views never touch each
    // other's bytes: all five values survive to the checks below.
    EXPECT_TRUE (storePadNumber (r, note, 60));
    EXPECT_TRUE (storePadChannel (r, note, 9));
    EXPECT_TRUE (storePadNumber (r, cc, 70));
    EXPECT_TRUE (storePadChannel (r, cc, 11));
    EXPECT_TRUE (storePadToggle (r, cc, true));
    EXPECT_EQ (r[17], 60);
    EXPECT_EQ (r[27], 9);
    EXPECT_EQ (r[34], 70);
    EXPECT_EQ (r[50], 11);
    EXPECT_EQ (r[66], 1);
    // A full copy, to prove that failed stores leave every byte untouched, not just the pad's.
    auto before = r;
    EXPECT_FALSE (storePadNumber (r, noSlot, 5));
    EXPECT_FALSE (storePadChannel (r, noSlot, 5));
    EXPECT_FALSE (storePadToggle (r, noSlot, false));
    EXPECT_EQ (r.bytes, before.bytes) << "no slot, nothing written";

}

TEST (MoteTwoRules, TheBytesThatLoadingAPadShows)
{
    // padBytes returns the bytes that loading a pad view would show, with -1 for a byte it has
    // none of. The note view has no type byte, and it still returns the shared channel 27 without
    // a bank. An invalid pad gives nothing at all.
    struct Case { int pad, bank; bool ccView; int number, channel, toggle; const char* label; };
    const Case cases[] = {
        { 2, 2, true, 34, 50, 66, "PAD10" },
        { 2, 2, false, 17, 27, -1, "PAD10" },  // the note view: the shared channel, no type
        { 2, 1, true, 33, 49, 65, "PAD6" },
        { 4, 3, true, 43, 59, 75, "PAD16" },
        { 2, -1, false, -1, 27, -1, "" },      // no bank: only the note channel
        { 0, 0, true, -1, -1, -1, "" },        // no pad: nothing
    };
    for (auto& c : cases)
    {
        const auto b = padBytes ({ c.pad, c.bank, c.ccView });
        EXPECT_EQ (b.number, c.number) << c.pad << "/" << c.bank << " " << c.ccView;
        EXPECT_EQ (b.channel, c.channel) << c.pad << "/" << c.bank << " " << c.ccView;
        EXPECT_EQ (b.toggle, c.toggle) << c.pad << "/" << c.bank << " " << c.ccView;
        EXPECT_EQ (b.label, c.label) << c.pad << "/" << c.bank << " " << c.ccView;
    }
}

TEST (MoteTwoRules, SectionNameListsAndScrollNames)
{
    struct Case { Section section; int count; };
    // Each section's name list must have the stated length, and every name must map back to its
    // own section.
    const Case cases[] = { { Section::keyboard, 10 }, { Section::joystick, 34 }, { Section::knobs, 66 },
                           { Section::pads, 25 }, { Section::transport, 77 } };
    for (auto& c : cases)
    {
        const auto names = sectionNames (c.section);
        EXPECT_EQ (names.size(), c.count) << (int) c.section;
        for (auto& n : names)
            EXPECT_EQ (sectionOfName (n), c.section) << n;
    }

    struct NameCase { const char* name; Section section; bool scrolls; };
    // Section membership does not follow a bare prefix: "Transport" alone and
    // "Transport_slider_StopScalefont" belong to no section. Scrolling is a separate property, so
    // names within one section differ, and the font names here do not scroll.
    const NameCase names[] = {
        { "moteTwo_pads_slider_padFont", Section::pads, false },
        { "moteTwo_keyboard_VelCur_text", Section::keyboard, true },
        { "moteTwo_keyboard_slider_ch", Section::keyboard, true },
        { "moteTwo_knobs_Slider_K3CH", Section::knobs, false },
        { "moteTwo_knobs_slider_K4CCText127", Section::knobs, true },
        { "Transport_PlayMode", Section::transport, true },
        { "Transport_slider_StipNumberDel", Section::transport, true },
        { "Transport_slider__RecordScalefont", Section::transport, false },
        { "moteTwo_pads", Section::pads, false },
        { "Transport", Section::none, false },
        { "", Section::none, false },
        { "Transport_slider_StopScalefont", Section::none, false },
    };
    for (auto& n : names)
    {
        EXPECT_EQ (sectionOfName (n.name), n.section) << n.name;
        EXPECT_EQ (scrollsPage (n.name), n.scrolls) << n.name;
    }
    // The scroll list holds 162 names, fewer than the 212 that the five section lists hold
    // together.
    EXPECT_EQ (scrollNames().size(), 162);
}

TEST (MoteTwoRules, InitialRecordAgreesWithTheInitialControls)
{
    // The starting record holds 1 in each listed byte and 0 everywhere else.
    auto r = initialRecord();
    std::array<uint8_t, 96> expected {};
    for (int b : { 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 27, 76, 78, 79, 80, 81, 82, 83, 84, 86, 87, 88, 89, 91, 92, 93, 94 })
        expected[(size_t) b] = 1;
    EXPECT_EQ (r.bytes, expected);
}
