/*
 * Builds and runs the velocity-curve dialog: five curve buttons over five stacked pictures, a
 * caption and Apply. Buttons 1 to 3 show a preset chart. Button 4 (fixed) and button 5 (custom)
 * show a grid, plus one of the two borrowed curve views chosen by model, in mode 1 or 0. Apply
 * makes the velocity table from the shown view, writes the curve code into the built page's
 * record, tells the host which acknowledgements to expect and sends the SysEx messages, then names
 * the curve on the page. The host supplies model text, ports and pages; nothing here waits for
 * replies.
 */
#include "Window3Component.h"

#include "pages/PageRefreshRules.h"
#include "pages/haldor/HALDOR_MainControl.h"
#include "pages/ksr/KSR_MainControl.h"
#include "pages/mote/MOTE_MainControl.h"
#include "pages/motetwo/MOTETwo_MainControl.h"
#include "pages/orvex/ORVX_MainControl.h"
#include "pages/plexa25/PX25_MainControl.h"
#include "pages/plexa49/PX49_MainControl.h"
#include "platform/Platform.h"
#include "resources/Language.h"
#include "velocity/VelocityDialogHost.h"


namespace
{
// "MOTE " with a trailing blank counts as a MOTE model text, just as "MOTE" does.
bool isMoteText (const juce::String& t) { return t == "MOTE" || t == "MOTE " || t == "MOTE+"; }
bool isKsrText (const juce::String& t) { return t == "KS4" || t == "KS6" || t == "KS8" || t == "KS8H"; }
// The models whose curve lives in curveGraph.
bool usesCurveGraph (const juce::String& t) { return isKsrText (t) || t == "Plexa 49" || t == "Orvex" || t == "Haldor"; }

// Any other text gets nullopt, which leaves the label and Apply colours at their defaults.
std::optional<juce::Colour> groupColour (const juce::String& t)
{
    if (isKsrText (t))
        return juce::Colour (0xff00eaff);
    if (t == "Plexa 49" || t == "Plexa 25" || t == "Orvex" || t == "Haldor")
        return juce::Colour (0xffde7200);
    if (isMoteText (t))
        return juce::Colour (0xffee5712);
    return std::nullopt;
}

// Reads storedPoints, not the shown points; a drag writes them back, so both hold the same values
// once edited.
VelocityCurve::Points pointsOf (const CurveView& view)
{
    VelocityCurve::Points p {};
    std::copy (std::begin (view.storedPoints), std::end (view.storedPoints), p.begin());
    return p;
}

constexpr const char* pleaseConnect = "Please connect the device";
// The Haldor record's fixed velocity (0..127), written with a Fixed curve.
constexpr int haldorFixedVelocityByte = 120;
// The Orvex record's curve code.
constexpr int orvexCurveByte = 5;
} // namespace

Window3Component::Window3Component (VelocityDialogHost& main, NthGraph& graph, PX25NthGraph& px25Graph)
    : owner (main), curveGraph (graph), px25CurveGraph (px25Graph)
{
    // buttonClicked ignores every click once this pointer is null.
    ownerAlive = &main.windowComponent();
    const auto model = modelText();
    const bool chinese = isChinese();

    // The keyboard's own curve: its answer reaches the views through MainComponent. An
    // Orvex or Haldor of unknown model is not asked.
    const auto request = VelocityCurve::curveRequest (model, owner.productIdText());
    // The request is sent only when the model has one, an output is open and the host accepts the
    // model. Input starts first so the answer can be received.
    if (! request.empty() && owner.openOutput() != nullptr && ! owner.refuseUnknownModel (SysEx::familyOfModelText (model)))
    {
        startInput();
        send (request);
    }

    // All five pictures share one frame and start visible; a later selection hides all but one.
    for (int n = 1; n <= 5; ++n)
    {
        auto* picture = curvePicture (n);
        picture->setPicture (VelocityCurve::initialCurvePicture (n));
        picture->setMouseClickGrabsKeyboardFocus (false);
        addAndMakeVisible (*picture);
    }

    for (int n = 1; n <= 5; ++n)
    {
        auto* button = curveButton (n);
        addAndMakeVisible (*button);
        button->setButtonText (n == 1 ? juce::String ("Login_NoSie") : "Login_NoSie" + juce::String (n));
        button->addListener (this);
        const auto picture = VelocityCurve::normalButtonPicture (model, chinese, n);
        // An empty picture name keeps the button's current picture.
        if (picture.isNotEmpty())
            button->setPicture (picture);
        button->setMouseClickGrabsKeyboardFocus (false);
    }

    addAndMakeVisible (curveNameLabel);
    curveNameLabel.setText (TRANS ("Norma1"), juce::dontSendNotification);
    curveNameLabel.setFont (juce::Font (14.0f, juce::Font::plain).withTypefaceStyle ("Regular").withExtraKerningFactor (0.02f));
    curveNameLabel.setJustificationType (juce::Justification::centredLeft);
    curveNameLabel.setEditable (false, false, false);
    curveNameLabel.setColour (juce::Label::outlineColourId, juce::Colour (0xff171719));
    curveNameLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff171719));
    if (auto colour = groupColour (model))
        curveNameLabel.setColour (juce::Label::textColourId, *colour);
    curveNameLabel.setMouseClickGrabsKeyboardFocus (false);
    curveNameLabel.setLookAndFeel (&labelLookAndFeel);

    addAndMakeVisible (applyButton);
    applyButton.setButtonText (TRANS ("Apply"));
    applyButton.addListener (this);
    applyButton.setLookAndFeel (&applyButtonLookAndFeel);
    applyButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    if (auto colour = groupColour (model))
        applyButton.setColour (juce::TextButton::buttonOnColourId, *colour);
    applyButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff858585));
    applyButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    // With a radio group id, a click sets the toggle on instead of flipping it, so Apply keeps its
    // on colours.
    applyButton.setRadioGroupId (42);
    applyButton.setClickingTogglesState (true);
    applyButton.setToggleState (true, juce::dontSendNotification);

    // Adding the borrowed views here moves them from any earlier parent; they stay hidden until an
    // editable curve is chosen.
    addChildComponent (curveGraph);
    addChildComponent (px25CurveGraph);
    curveGraph.setVisible (false);
    px25CurveGraph.setVisible (false);

    // The curve the page's record holds: its button is clicked once the dialog stands
    // (the click is posted; a dialog closed before it arrives drops it).
    int stored = -1;
    // Orvex and Haldor bytes are read as signed 8-bit values, so 0xFF becomes -1, the same value
    // left when no page is built.
    if (model == "Plexa 49" && owner.builtPlexa49Page() != nullptr)
        stored = owner.builtPlexa49Page()->settingsRecord[Px49Rules::velocityByte];
    else if (model == "Plexa 25" && owner.builtPlexa25Page() != nullptr)
        stored = owner.builtPlexa25Page()->settingsRecord[PX25Rules::velocityCurveByte];
    else if (isKsrText (model) && owner.builtKsrPage() != nullptr)
        stored = owner.builtKsrPage()->settingsRecord[KsrRules::velocityCurveByte];
    else if (model == "Orvex")
        stored = (int) (int8_t) owner.orvexPage().settingsRecord[orvexCurveByte];
    else if (model == "Haldor" && owner.builtHaldorPage() != nullptr)
        stored = (int) (int8_t) owner.builtHaldorPage()->settingsRecord[HaldorRules::velocityCurveByte];
    else if ((model == "MOTE" || model == "MOTE ") && owner.builtMotePage() != nullptr)
        stored = owner.builtMotePage()->settingsRecord[MoteRules::velocityCurveByte];
    else if (model == "MOTE+" && owner.builtMoteTwoPage() != nullptr)
        stored = owner.builtMoteTwoPage()->settingsRecord[MoteTwoRules::velocityCurveByte];
    if (auto button = VelocityCurve::buttonForStoredCurve (model, stored))
        curveButton (*button)->triggerClick();

    // MOTE models offer only buttons 1 and 5, the two curves writeCurve accepts for them.
    const bool mote = isMoteText (model);
    for (int n : { 2, 3, 4 })
        curveButton (n)->setVisible (! mote);
}

Window3Component::~Window3Component()
{
    // Unset before the owned look-and-feel objects are destroyed, so neither component keeps
    // pointing at one.
    curveNameLabel.setLookAndFeel (nullptr);
    applyButton.setLookAndFeel (nullptr);
}

bool Window3Component::isChinese() const
{
    return Language::isChinese();
}

juce::String Window3Component::modelText() const
{
    return owner.selectedModelText();
}

PictureComponent* Window3Component::curvePicture (int n)
{
    PictureComponent* pictures[] = { &curvePicture1, &curvePicture2, &curvePicture3, &curvePicture4, &curvePicture5 };
    // Out-of-range numbers are clamped: 0 gives picture 1 and 9 gives picture 5.
    return pictures[juce::jlimit (1, 5, n) - 1];
}

PictureButton* Window3Component::curveButton (int n)
{
    PictureButton* buttons[] = { &curveButton1, &curveButton2, &curveButton3, &curveButton4, &curveButton5 };
    // The same clamping as curvePicture: an out-of-range n selects button 1 or 5.
    return buttons[juce::jlimit (1, 5, n) - 1];
}

void Window3Component::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));
    g.setColour (juce::Colour (0xff000000));
    g.drawRect (getLocalBounds(), 2);
    g.setFont (14.0f);
}

void Window3Component::resized()
{
    const auto model = modelText();
    const bool chinese = isChinese();
    curveNameLabel.setBounds (50, 80, 80, 30);
    applyButton.setBounds (520, 83, 55, 25);
    for (int n = 1; n <= 5; ++n)
        curvePicture (n)->setBounds (30, 65, 587, 350);
    for (int n = 1; n <= 5; ++n)
        curveButton (n)->setBounds (VelocityCurve::buttonBounds (model, chinese, n));
    // Both views get the same frame; at most one of them is visible.
    curveGraph.setBounds (73, 125, 512, 254);
    px25CurveGraph.setBounds (73, 125, 512, 254);
}

void Window3Component::updateCurveButtonImages()
{
    const auto model = modelText();
    const bool chinese = isChinese();
    for (int n = 1; n <= 5; ++n)
    {
        // Every button goes back to its normal picture; selectPresetCurve or selectEditableCurve
        // then gives the chosen one its selected picture.
        const auto picture = VelocityCurve::normalButtonPicture (model, chinese, n);
        if (picture.isNotEmpty())
            curveButton (n)->setPicture (picture);
    }
    for (int n = 1; n <= 5; ++n)
        curveButton (n)->setBounds (VelocityCurve::buttonBounds (model, chinese, n));
}

void Window3Component::buttonClicked (juce::Button* clicked)
{
    // A click that arrives while the dialog waits for its deletion after MainComponent went does nothing.
    if (ownerAlive == nullptr)
        return;
    // Each curve button is checked against the click. The number goes into selectedCurve before
    // the selection runs, so apply and applyLanguage both use it.
    for (int n = 1; n <= 5; ++n)
    {
        if (clicked != curveButton (n))
            continue;
        if (n >= 4)
        {
            // Both views are hidden first; selectEditableCurve shows the one the model uses.
            curveGraph.setVisible (false);
            px25CurveGraph.setVisible (false);
        }
        selectedCurve = n;
        updateCurveButtonImages();
        if (n <= 3)
            selectPresetCurve (n);
        else
            selectEditableCurve (n);
    }
    if (clicked == &applyButton)
        apply();
}

void Window3Component::selectPresetCurve (int n)
{
    const auto model = modelText();
    const bool chinese = isChinese();
    const auto selected = VelocityCurve::selectedButtonPicture (model, chinese, n);
    if (selected.isNotEmpty())
        curveButton (n)->setPicture (selected);
    curveNameLabel.setText (TRANS (VelocityCurve::curveCaption (model, n)), juce::dontSendNotification);
    const auto chart = VelocityCurve::curveChartPicture (model, n);
    if (chart.isNotEmpty())
        curvePicture (n)->setPicture (chart);
    // Only the chart of curve n stays visible.
    for (int i = 1; i <= 5; ++i)
        curvePicture (i)->setVisible (i == n);
    curveButton (n)->setBounds (VelocityCurve::buttonBounds (model, chinese, n));
    curveGraph.setVisible (false);
    px25CurveGraph.setVisible (false);
    // Both views return to curve mode, so a later fixed or custom selection sets its own mode.
    curveGraph.mode = 0;
    px25CurveGraph.mode = 0;
}

void Window3Component::selectEditableCurve (int n)
{
    const auto model = modelText();
    const bool chinese = isChinese();
    const auto selected = VelocityCurve::selectedButtonPicture (model, chinese, n);
    if (selected.isNotEmpty())
        curveButton (n)->setPicture (selected);
    curveNameLabel.setText (TRANS (VelocityCurve::curveCaption (model, n)), juce::dontSendNotification);
    const auto grid = VelocityCurve::gridPicture (model, n);
    if (grid.isNotEmpty())
        curvePicture5.setPicture (grid);
    for (int i = 1; i <= 4; ++i)
        curvePicture (i)->setVisible (false);
    curvePicture5.setVisible (true);
    curveButton (n)->setBounds (VelocityCurve::buttonBounds (model, chinese, n));

    // Button 4 puts the view in fixed mode (1); button 5 puts it in curve mode (0).
    const int mode = n == 4 ? 1 : 0;
    CurveView* shown = nullptr;
    if (usesCurveGraph (model))
    {
        if (n == 5 && isKsrText (model))
        {
            // The first point of the curve the keyboard last reported.
            curveGraph.storedPoints[0] = juce::jlimit (0, VelocityCurve::viewWidth, owner.reportedFirstCurvePoint()[0]);
            curveGraph.storedPoints[1] = juce::jlimit (0, VelocityCurve::viewHeight, owner.reportedFirstCurvePoint()[1]);
        }
        shown = &curveGraph;
    }
    else if (model == "Plexa 25" || (n == 5 && isMoteText (model)))
    {
        shown = &px25CurveGraph;
    }
    if (shown == nullptr)
        return;

    CurveView* other = shown == &curveGraph ? static_cast<CurveView*> (&px25CurveGraph) : &curveGraph;
    shown->mode = mode;
    other->setVisible (false);
    shown->setVisible (true);
    // The view reloads its points in the new mode; resetPoints does not repaint, hence the next
    // call.
    shown->resetPoints();
    shown->repaint();
}

void Window3Component::applyLanguage()
{
    updateCurveButtonImages();
    applyButton.setButtonText (TRANS ("Apply"));
    const auto model = modelText();
    // A curve counts as shown when a view is visible or one of pictures 1 and 5 is hidden. At
    // construction all five pictures are visible, so the default caption stays.
    if (curveGraph.isVisible() || px25CurveGraph.isVisible() || ! curvePicture5.isVisible()
        || ! curvePicture1.isVisible())
    {
        // A curve has been shown: its selected picture and caption in the new language.
        const auto selected = VelocityCurve::selectedButtonPicture (model, isChinese(), selectedCurve);
        if (selected.isNotEmpty())
            curveButton (selectedCurve)->setPicture (selected);
        curveNameLabel.setText (TRANS (VelocityCurve::curveCaption (model, selectedCurve)), juce::dontSendNotification);
        curveButton (selectedCurve)->setBounds (VelocityCurve::buttonBounds (model, isChinese(), selectedCurve));
    }
    else
    {
        curveNameLabel.setText (TRANS ("Norma1"), juce::dontSendNotification);
    }
    repaint();
}

//==============================================================================
// Apply

void Window3Component::apply()
{
    const int curve = selectedCurve;
    // Only curves 1 to 5 are applied; any other value does nothing.
    if (curve < 1 || curve > 5)
        return;

    const auto model = modelText();
    // An Orvex or Haldor of unknown model: nothing is computed, stored, sent or renamed.
    if (owner.openOutput() != nullptr && owner.refuseUnknownModel (SysEx::familyOfModelText (model)))
        return;
    // Both Plexa marks are set before any model branch, whatever model is selected.
    owner.curveWriteAnnounceFlags()[0] = owner.curveWriteAnnounceFlags()[1] = 1;

    // Reset for the editable curves, then set to 508 or 256 below when a table is computed; a
    // model that gets no table leaves them 0. Curves 1 to 3 leave both untouched.
    if (curve == 4)
        graphIndex = tableIndex = 0;
    else if (curve == 5)
        tableIndex = 0;

    // The tables are made from the curve the view shows, connected or not.
    if (curve == 4 || curve == 5)
    {
        const bool fixed = curve == 4;
        if (usesCurveGraph (model))
        {
            (fixed ? fixedValues : customValues)
                = VelocityCurve::values128 (curveGraph.tableForApply(), fixed, model == "Plexa 49");
            graphIndex = 508;
        }
        else if (model == "Plexa 25")
        {
            (fixed ? px25FixedValues : px25CustomValues) = VelocityCurve::values256 (px25CurveGraph.tableForApply());
            tableIndex = 256;
        }
        else if (! fixed && (model == "MOTE" || model == "MOTE "))
        {
            moteCustomValues = VelocityCurve::values256 (px25CurveGraph.tableForApply());
            tableIndex = 256;
        }
        else if (! fixed && model == "MOTE+")
        {
            moteTwoCustomValues = VelocityCurve::values256 (px25CurveGraph.tableForApply());
            tableIndex = 256;
        }
    }

    if (owner.openOutput() == nullptr)
    {
        // Nothing is stored, sent or renamed.
        Platform::get().alerts.showNotice ({}, TRANS (pleaseConnect), TRANS ("OK"));
        return;
    }

    // An exception from writeCurve skips nameCurveOnPage.
    try
    {
        if (writeCurve (curve))
            nameCurveOnPage();
    }
    catch (const std::exception&)
    {
        // What was sent stays sent; the pages keep their names.
    }
}

bool Window3Component::writeCurve (int curve)
{
    using namespace VelocityCurve;
    const auto model = modelText();
    const bool fixed = curve == 4, custom = curve == 5;

    if (isKsrText (model))
    {
        if (owner.builtKsrPage() == nullptr)
            return false;
        // The record keeps the value, and the write is sent with one less.
        const int value = ksrRecordValue (curve, model == "KS8H");
        owner.builtKsrPage()->settingsRecord[KsrRules::velocityCurveByte] = (uint8_t) value;
        startInput();
        // Each branch registers its expected acknowledgements before sending, so a fast reply
        // cannot arrive unannounced.
        owner.beginWrite (SysEx::WriteKind::answered, { { 1, SysEx::Family::ksr } });
        const auto points = pointsOf (curveGraph);
        // Points and table go out only for curves 4 and 5; the presets send the curve index alone.
        send (ksrCurveWrite (value - 1, fixed || custom ? &points : nullptr,
                             fixed ? &fixedValues : custom ? &customValues : nullptr));
        return true;
    }

    if (model == "Plexa 49" || model == "Plexa 25")
    {
        const bool px49 = model == "Plexa 49";
        if (px49 ? owner.builtPlexa49Page() == nullptr : owner.builtPlexa25Page() == nullptr)
            return false;
        if (px49)
            owner.builtPlexa49Page()->settingsRecord[Px49Rules::velocityByte] = (uint8_t) plexaCode (curve);
        else
            owner.builtPlexa25Page()->settingsRecord[PX25Rules::velocityCurveByte] = (uint8_t) plexaCode (curve);

        // The keyboard confirms the record ("E" from the Plexa 49, the acceptance of the one
        // block from the Plexa 25) and, with Fixed and Custom, the velocity table.
        std::vector<SysEx::Acknowledgement> expected { px49 ? SysEx::Acknowledgement { 18, SysEx::Family::plexa49 }
                                                            : SysEx::Acknowledgement { 19, SysEx::Family::plexa25 } };
        // Fixed and Custom also wait for the acknowledgement of the table, which has no family.
        if (fixed || custom)
            expected.push_back ({ 8, SysEx::Family::none });
        owner.beginWrite (SysEx::WriteKind::answered, std::move (expected));
        // The record goes first, then the velocity table, then the curve's points.
        sendPlexaRecord();
        if (fixed || custom)
        {
            startInput();
            if (px49)
                send (plexaVelocityTable (3, (fixed ? fixedValues : customValues).data(), 128));
            else
                send (plexaVelocityTable (4, (fixed ? px25FixedValues : px25CustomValues).data(), 256));
            sendPlexaCurveMessage();
        }
        return true;
    }

    if (isMoteText (model))
    {
        const bool moteTwo = model == "MOTE+";
        // Only Normal (1) and Custom (5) are written for MOTE models; any other curve returns
        // false, so no page is renamed.
        if (curve != 1 && curve != 5)
            return false;
        if (moteTwo ? owner.builtMoteTwoPage() == nullptr : owner.builtMotePage() == nullptr)
            return false;
        auto& curveByte = moteTwo ? owner.builtMoteTwoPage()->settingsRecord[MoteTwoRules::velocityCurveByte]
                                  : owner.builtMotePage()->settingsRecord[MoteRules::velocityCurveByte];
        // The record holds 1 for Custom and 0 for Normal.
        curveByte = custom ? 1 : 0;
        startInput();
        const auto family = moteTwo ? SysEx::Family::moteTwo : SysEx::Family::mote;
        // Custom waits for acknowledgement 5 and Normal for 7.
        owner.beginWrite (SysEx::WriteKind::answered, { { custom ? 5 : 7, family } });
        // Custom sends the points and table of the second view; Normal sends the whole settings
        // record.
        if (custom)
            send (moteCurveWrite (moteTwo ? 0x23 : 0x21, pointsOf (px25CurveGraph),
                                  moteTwo ? moteTwoCustomValues : moteCustomValues));
        else if (moteTwo)
            send (SysEx::frameWriteBlock (owner.builtMoteTwoPage()->settingsRecord));
        else
            send (SysEx::frameWriteBlock (owner.builtMotePage()->settingsRecord));
        return true;
    }

    if (model == "Orvex")
    {
        // No built check is needed here, because the host returns the Orvex page by reference.
        const int code = orvexCode (curve);
        owner.orvexPage().settingsRecord[orvexCurveByte] = (uint8_t) code;
        startInput();
        owner.beginWrite (SysEx::WriteKind::answered, { { 29, SysEx::Family::orvex } });
        const auto points = pointsOf (curveGraph);
        send (orvexCurveWrite (SysEx::orvexModelByte (owner.productIdText()), code, fixed || custom ? &points : nullptr,
                               fixed ? &fixedValues : custom ? &customValues : nullptr));
        showPagePicture (curve);
        return true;
    }

    if (model == "Haldor")
    {
        if (owner.builtHaldorPage() == nullptr)
            return false;
        auto& record = owner.builtHaldorPage()->settingsRecord;
        // The Haldor record holds the curve number itself, 1 to 5.
        record[HaldorRules::velocityCurveByte] = (uint8_t) curve;
        if (fixed)
            record[haldorFixedVelocityByte] = (uint8_t) fixedVelocity (curveGraph.storedPoints[1]);
        startInput();
        // Fixed goes out as the settings record: a Haldor block, confirmed after its commit.
        owner.beginWrite (fixed ? SysEx::WriteKind::haldorBlock : SysEx::WriteKind::answered,
                          { { fixed ? 32 : 34, SysEx::Family::haldor } });
        const auto model8 = SysEx::haldorModel (owner.productIdText());
        if (fixed)
            send (SysEx::frameWriteBlock (record, model8));
        else
        {
            const auto points = pointsOf (curveGraph);
            // Only Custom passes points and table; curves 1 to 4 send the curve number alone.
            send (haldorCurveWrite (model8, curve, custom ? &points : nullptr, custom ? &customValues : nullptr));
        }
        showPagePicture (curve);
        return true;
    }
    // An unrecognised model writes nothing and returns false, so no page is renamed.
    return false;
}

void Window3Component::showPagePicture (int curve)
{
    const auto model = modelText();
    const bool chinese = isChinese();
    if (model == "Orvex")
    {
        const float w = 1260.0f, h = 1311.0f;
        // Bounds are in the page image's 1260 by 1311 pixels and set as fractions of the page; 534
        // / 1260 puts the left edge at about 0.424.
        const auto bounds = curve == 1 ? (chinese ? juce::Rectangle<float> (530, 640, 70, 85) : juce::Rectangle<float> (534, 637, 65, 88))
                                       : juce::Rectangle<float> (533, 640, 66, 87);
        auto& button = owner.orvexPage().curveButton;
        button.setPicture (VelocityCurve::pageCurvePicture (true, curve, chinese));
        button.setBoundsRelative (bounds.getX() / w, bounds.getY() / h, bounds.getWidth() / w, bounds.getHeight() / h);
    }
    else if (model == "Haldor" && owner.builtHaldorPage() != nullptr)
    {
        const auto picture = VelocityCurve::pageCurvePicture (false, curve, chinese);
        const float w = 1050.0f, h = 650.0f;
        auto& button = owner.builtHaldorPage()->curvePictureButton;
        button.setPicture (picture);
        // Only Normal in the non-Chinese picture takes the taller frame; every other case shares
        // one frame.
        if (curve == 1 && ! chinese)
            button.setBoundsRelative (32.0f / w, 48.0f / h, 65.0f / w, 96.0f / h);
        else
            button.setBoundsRelative (30.0f / w, 55.0f / h, 70.0f / w, 85.0f / h);
    }
}

// The page whose record was written names what its record now holds.
void Window3Component::nameCurveOnPage()
{
    using page_refresh::CurveTextColumn;
    const auto model = modelText();
    // The name comes from the byte writeCurve just wrote. Orvex and Haldor are not named here,
    // since showPagePicture already changed their buttons.
    if (isKsrText (model) && owner.builtKsrPage() != nullptr)
        page_refresh::setCurveButtonText (owner.builtKsrPage()->curveNameButton,
                                          model == "KS8H" ? CurveTextColumn::ks8h : CurveTextColumn::ks,
                                          owner.builtKsrPage()->settingsRecord[KsrRules::velocityCurveByte]);
    else if (model == "Plexa 49" && owner.builtPlexa49Page() != nullptr)
        page_refresh::setCurveButtonText (owner.builtPlexa49Page()->curveNameButton, CurveTextColumn::plexa,
                                          owner.builtPlexa49Page()->settingsRecord[Px49Rules::velocityByte]);
    else if (model == "Plexa 25" && owner.builtPlexa25Page() != nullptr)
        page_refresh::setCurveButtonText (owner.builtPlexa25Page()->curveNameButton, CurveTextColumn::plexa,
                                          owner.builtPlexa25Page()->settingsRecord[PX25Rules::velocityCurveByte]);
    else if ((model == "MOTE" || model == "MOTE ") && owner.builtMotePage() != nullptr)
        page_refresh::setCurveButtonText (owner.builtMotePage()->curveButton, CurveTextColumn::mote,
                                          owner.builtMotePage()->settingsRecord[MoteRules::velocityCurveByte]);
    else if (model == "MOTE+" && owner.builtMoteTwoPage() != nullptr)
        page_refresh::setCurveButtonText (owner.builtMoteTwoPage()->curveNameButton, CurveTextColumn::mote,
                                          owner.builtMoteTwoPage()->settingsRecord[MoteTwoRules::velocityCurveByte]);
}

void Window3Component::sendPlexaRecord()
{
    const auto model = modelText();
    if (owner.openOutput() == nullptr)
    {
        Platform::get().alerts.showNotice ({}, TRANS ("Send failed, please check the connectivity of your device"),
                                           TRANS ("OK"));
        return;
    }
    // Sends the whole settings record of whichever Plexa page is built, curve byte included.
    if (model == "Plexa 49" && owner.builtPlexa49Page() != nullptr)
        send (SysEx::frameWriteBlock (owner.builtPlexa49Page()->settingsRecord));
    else if (model == "Plexa 25" && owner.builtPlexa25Page() != nullptr)
        send (SysEx::frameWriteBlock (owner.builtPlexa25Page()->settingsRecord));
}

void Window3Component::sendPlexaCurveMessage()
{
    const auto model = modelText();
    if (owner.openOutput() == nullptr)
    {
        Platform::get().alerts.showNotice ({}, TRANS (pleaseConnect), TRANS ("OK"));
        return;
    }
    startInput();
    // The Plexa 49 points come from the first view and the Plexa 25 points from the second,
    // matching where apply made their tables.
    if (model == "Plexa 49")
        send (VelocityCurve::plexaCurvePoints (3, pointsOf (curveGraph)));
    else if (model == "Plexa 25")
        send (VelocityCurve::plexaCurvePoints (4, pointsOf (px25CurveGraph)));
}

void Window3Component::send (const SysEx::Message& message)
{
    // A closed output or an empty message sends nothing and gives no notice.
    if (owner.openOutput() != nullptr && ! message.empty())
        owner.openOutput()->sendMessageNow (juce::MidiMessage (message.data(), (int) message.size()));
}

void Window3Component::startInput()
{
    // Starting input lets the keyboard's replies be received; with no open input this does
    // nothing.
    if (owner.openInput() != nullptr)
        owner.openInput()->start();
}
