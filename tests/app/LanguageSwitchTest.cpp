#include "MainWindowFixture.h"
#include "pages/motetwo/MOTETwo_MainControl.h"
#include "resources/pictures/PictureNames.h"
#include "support/MainWindowRoad.h"

#include <functional>
#include <map>

namespace
{
// The window's shown texts and the installed tables, as the road tests take them.
using testing_support::window_road::installTranslationTables;
using testing_support::window_road::shownTexts;

std::string differences (const std::map<juce::String, juce::String>& a, const std::map<juce::String, juce::String>& b)
{
    juce::StringArray out;
    for (auto& [k, v] : a)
    {
        auto it = b.find (k);
        if (it == b.end())
            out.add (k + " only before: " + v);
        else if (it->second != v)
            out.add (k + ": " + v + " -> " + it->second);
    }
    for (auto& [k, v] : b)
        if (a.count (k) == 0)
            out.add (k + " only after: " + v);
    return out.joinIntoString ("\n").toStdString();
}

// A user at the window: it is on the (virtual) screen, and a click arrives through the
// window system, so JUCE finds the component under the mouse. A page's view is scrolled
// first so that the component lies inside it, as a user scrolls.
struct WindowUser
{
    explicit WindowUser (MainComponent& m) : mc (m), pointer (m) {}

    void click (juce::Component& c)
    {
        ASSERT_TRUE (c.isShowing()) << c.getName();
        pointer.click (c);
        testing_support::pumpMessages (40);
    }

    // Picks an item of a combo box with the arrow keys, as the framework's combo box
    // moves for a user.
    static void pick (juce::ComboBox& combo, int id)
    {
        for (int guard = 0; combo.getSelectedId() != id && guard < 20; ++guard)
            combo.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        testing_support::pumpMessages (40);
        ASSERT_EQ (combo.getSelectedId(), id);
    }

    MainComponent& mc;
    testing_support::Pointer pointer;
};

class LanguageSwitch : public MainWindowTest
{
protected:
    // Delivers what is posted and paints the window once, as it is when shown.
    static void settle (MainComponent& mc)
    {
        testing_support::pumpMessages (50);
        mc.createComponentSnapshot (mc.getLocalBounds());
    }

    // The shown model's record and the bytes kept with it, as one list.
    static std::vector<uint8_t> recordOf (MainComponent& mc)
    {
        std::vector<uint8_t> bytes;
        const auto r = mc.presetRecord();
        if (r.format == nullptr)
            return bytes;
        for (auto* p : { r.bytes, r.reference, r.backup })
            if (p != nullptr)
                bytes.insert (bytes.end(), p, p + r.format->recordSize);
        return bytes;
    }

    static juce::String chineseOf (const juce::String& english)
    {
        static const juce::LocalisedStrings table (
            testing_support::sourceFile ("resources/translations/translate.tnms").loadFileAsString(), false);
        return table.translate (english);
    }
};
} // namespace

// Each model's page, switched to Chinese, shows what a page built in Chinese shows (the
// Orvex and Lumo pages, built with the window, included); switched back, every text,
// picture and record byte is the one it showed before.
TEST_F (LanguageSwitch, EveryTextOfTheWindowAndEachBuiltPageChangesAndComesBack)
{
    struct Case
    {
        int model;
        const char* name;
        int texts, pictures;   // at least so many change
    };
    const Case cases[] = { { 0, "no model", 1, 0 }, { 1, "Plexa 49", 11, 8 }, { 2, "Plexa 25", 11, 8 },
                           { 4, "KS6", 11, 8 },     { 6, "KS8H", 11, 8 },     { 7, "Lumo Series", 8, 1 },
                           { 8, "MOTE", 11, 8 },    { 9, "MOTE+", 11, 8 },    { 10, "Orvex", 11, 0 },
                           { 11, "Haldor", 11, 8 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestPlatform platform;
        installTranslationTables (platform);
        Language::reset();
        auto mc = std::make_unique<MainComponent>();
        mc->setSize (1200, 660);
        select (*mc, c.model);

        settle (*mc);
        const auto english = shownTexts (*mc);
        const auto record = recordOf (*mc);
        mc->chooseLanguage (true);
        EXPECT_TRUE (Language::isChinese());
        settle (*mc);
        const auto switched = shownTexts (*mc);

        // The texts change to their translations, the pictures with words to their
        // Chinese forms...
        int translated = 0, pictures = 0;
        for (auto& [where, text] : english)
        {
            if (text.startsWith ("picture "))
                pictures += switched.at (where) != text ? 1 : 0;
            else if (chineseOf (text) != text && switched.at (where) == chineseOf (text))
                ++translated;
        }
        EXPECT_GE (translated, c.texts);
        EXPECT_GE (pictures, c.pictures);   // with no model the transfer buttons are hidden

        // ...and the window shows what a window built in Chinese shows, the page built
        // again with it...
        {
            TestPlatform chinese ("CN");
            installTranslationTables (chinese);
            prepareProgramWideState();
            MainComponent built;
            built.setSize (1200, 660);
            select (built, c.model);
            settle (built);
            EXPECT_EQ (differences (switched, shownTexts (built)), "");
        }
        // ...or the page built again in the switched window.
        if (c.model != 0)
        {
            select (*mc, c.model == 1 ? 2 : 1);
            select (*mc, c.model);
            settle (*mc);
            EXPECT_EQ (differences (switched, shownTexts (*mc)), "");
        }

        mc->chooseLanguage (false);
        EXPECT_FALSE (Language::isChinese());
        settle (*mc);
        EXPECT_EQ (differences (english, shownTexts (*mc)), "");
        EXPECT_EQ (recordOf (*mc), record);
        mc.reset();
        Language::reset();
    }
}

// The Orvex page's tabs, section captions, mode buttons and control-assignment rows all
// have their Chinese texts: none stays English in Chinese, and English comes back.
TEST_F (LanguageSwitch, TheOrvexPagesTabsCaptionsModeButtonsAndSectionFramesChangeAndComeBack)
{
    TestPlatform platform;
    installTranslationTables (platform);
    Language::reset();
    auto mc = std::make_unique<MainComponent>();
    mc->setSize (1200, 660);
    select (*mc, 10);
    auto& page = *mc->orvxPage;

    struct Text
    {
        std::function<juce::String()> shown;
        const char* english;
        const char* chineseKey;   // the key the page shows in Chinese
    };
    auto label = [] (juce::Label& l) { return [&l] { return l.getText(); }; };
    auto button = [] (juce::Button& b) { return [&b] { return b.getButtonText(); }; };
    std::vector<Text> texts;
    const char* const tabs[] = { "TRANSPORT", "KNOB",   "BUTTON", "FADER", "PAD",    "MODULATION", "X BAND",
                                 "KEYBOARD",  "GLOBAL", "AFTERTOUCH", "SPLIT", "PEDALS", "ARPEGGIATOR" };
    ASSERT_EQ (page.sectionTabLabels.size(), 13);
    for (int t = 0; t < 13; ++t)
        texts.push_back ({ label (*page.sectionTabLabels[t]), tabs[t], tabs[t] });
    texts.push_back ({ button (page.buttonModeOffButton), "BUTTON MODE OFF", "BUTTON MODE OFF" });
    texts.push_back ({ button (page.buttonModeOnButton), "BUTTON MODE ON", "BUTTON MODE ON" });
    texts.push_back ({ button (page.padModeOffButton), "Pad MODE OFF", "Pad MODE OFF" });
    texts.push_back ({ button (page.padModeOnButton), "Pad MODE ON", "Pad MODE ON" });
    texts.push_back ({ label (*page.transportTextLabels[0]), "Transport", "Transport" });
    texts.push_back ({ label (*page.faderTextLabels[1]), "Fader", "Fader" });
    texts.push_back ({ label (*page.knobTextLabels[4]), "Color", "Color" });
    texts.push_back ({ label (*page.keyboardTextLabels[0]), "Channel", "channel" });
    texts.push_back ({ label (*page.arpeggiatorTextLabels[5]), "Gate", "gate" });
    // The X band's depth 0, as a record shows it.
    page.settingsRecord[OrvexRules::xbandLowByte] = 0;
    page.settingsRecord[OrvexRules::xbandHighByte] = 0;
    mc->refreshPageControls();
    texts.push_back ({ label (*page.xbandValueLabels[0]), "OFF", "OFF" });
    const char* const assigned[] = { "Octave1", "Transpose1", "Pitch Bend1", "Modulation1",
                                     "Arpeggiator1", "Chord1", "Sustain1", "Aftertouch1" };
    for (int i = 0; i < 8; ++i)
        texts.push_back ({ label (*page.splitControlAssignTextLabels[i + 1]), assigned[i], assigned[i] });
    // The page lays its sections out for the language: in Chinese the keyboard section's
    // frame lies higher and is taller.
    auto& frame = page.sectionPictures[2 * (size_t) OrvexRules::PictureSection::keyboard];
    const auto englishFrame = frame.getBounds();
    ASSERT_FALSE (englishFrame.isEmpty());

    mc->chooseLanguage (true);
    settle (*mc);
    for (auto& t : texts)
    {
        EXPECT_NE (chineseOf (t.chineseKey), t.chineseKey) << t.english << ": no Chinese text";
        EXPECT_EQ (t.shown(), chineseOf (t.chineseKey)) << t.english;
    }
    EXPECT_LT (frame.getY(), englishFrame.getY());
    EXPECT_GT (frame.getHeight(), englishFrame.getHeight());
    EXPECT_EQ (frame.getX(), englishFrame.getX());

    mc->chooseLanguage (false);
    settle (*mc);
    for (auto& t : texts)
        EXPECT_EQ (t.shown(), t.english);
    EXPECT_EQ (frame.getBounds(), englishFrame);
}

// A mode switch clicked on a Chinese screen names its row in Chinese, both ways: the MOTE+
// pads' number row, the Orvex pads', buttons' and first pedal's.
TEST_F (LanguageSwitch, AModeSwitchClickedInChineseNamesItsRowInChinese)
{
    using Get = std::function<juce::Component& (MainComponent&)>;
    struct Case
    {
        const char* name;
        int model, orvexTab;   // the Orvex section's tab, -1 on the MOTE+ page
        Get controls[2];       // clicked one after the other
        Get caption;
        const char* keys[2];   // the row's names in the two modes
    };
    auto moteTwoPads = [] (MainComponent& mc) -> juce::Component& { return mc.moteTwoPage->moteTwo_PADs_Mode_Switch; };
    auto pedalSwitch = [] (MainComponent& mc) -> juce::Component& { return mc.orvxPage->pedals[0].modeSwitch; };
    const Case cases[] = {
        { "MOTE+ pads", 9, -1, { moteTwoPads, moteTwoPads },
          [] (MainComponent& mc) -> juce::Component& { return mc.moteTwoPage->padNumber.caption; }, { "MIDI Note", "CC Number" } },
        { "Orvex pads", 10, 4,
          { [] (MainComponent& mc) -> juce::Component& { return mc.orvxPage->padModeOnButton; },
            [] (MainComponent& mc) -> juce::Component& { return mc.orvxPage->padModeOffButton; } },
          [] (MainComponent& mc) -> juce::Component& { return *mc.orvxPage->padTextLabels[1]; }, { "Note", "CC#" } },
        { "Orvex buttons", 10, 2,
          { [] (MainComponent& mc) -> juce::Component& { return mc.orvxPage->buttonModeOnButton; },
            [] (MainComponent& mc) -> juce::Component& { return mc.orvxPage->buttonModeOffButton; } },
          [] (MainComponent& mc) -> juce::Component& { return *mc.orvxPage->buttonTextLabels[2]; }, { "CC#", "Voice" } },
        { "Orvex pedal", 10, 11, { pedalSwitch, pedalSwitch },
          [] (MainComponent& mc) -> juce::Component& { return *mc.orvxPage->pedalsTextLabels[0]; }, { "Program", "CC#" } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestPlatform platform ("CN");
        installTranslationTables (platform);
        prepareProgramWideState();
        ASSERT_TRUE (Language::isChinese());
        MainComponent mc;
        mc.setSize (1050, 580);
        select (mc, c.model);
        settle (mc);
        WindowUser user (mc);
        if (c.orvexTab >= 0)
        {
            WindowUser::pick (mc.orvxPage->sceneSelector, 11);   // an editable scene
            user.click (*mc.orvxPage->sectionTabLabels[c.orvexTab]);
        }
        auto& caption = dynamic_cast<juce::Label&> (c.caption (mc));
        const juce::String chinese[] = { chineseOf (c.keys[0]), chineseOf (c.keys[1]) };
        ASSERT_NE (chinese[0], c.keys[0]);
        ASSERT_NE (chinese[1], c.keys[1]);
        for (int click = 0; click < 2; ++click)
        {
            const auto before = caption.getText();
            user.click (c.controls[click] (mc));
            EXPECT_NE (caption.getText(), before) << "click " << click;
            EXPECT_TRUE (caption.getText() == chinese[0] || caption.getText() == chinese[1])
                << "click " << click << ": " << caption.getText();
        }
        Language::reset();
    }
}

TEST_F (LanguageSwitch, AMissingEnglishTableGivesTheBuiltInTextsAndAMissingChineseOneKeepsTheLanguage)
{
    TestPlatform platform;
    Language::reset();
    MainComponent mc;
    mc.setSize (1200, 660);

    mc.chooseLanguage (true);   // no table anywhere
    EXPECT_FALSE (Language::isChinese());
    EXPECT_EQ (mc.noDeviceLabel.getText(), "NO DEVICE CONNECTED");

    testing_support::sourceFile ("resources/translations/translate.tnms")
        .copyFileTo (platform.platform.folders.executable.getChildFile ("translate.tnms"));
    mc.chooseLanguage (true);
    EXPECT_TRUE (Language::isChinese());
    EXPECT_EQ (mc.translationFile.getFileName(), "translate.tnms");
    EXPECT_EQ (mc.noDeviceLabel.getText(), chineseOf ("NO DEVICE CONNECTED"));
    EXPECT_EQ (mc.userMenu.getItemText (0), chineseOf ("Log out"));
    EXPECT_EQ (mc.sendButton.getPicture(), PictureNames::sendButtonChinese);
    EXPECT_EQ (mc.cloudSaveButton.getPicture(), PictureNames::cloudSaveButtonChinese);

    mc.chooseLanguage (false);   // "translate_ES.tnms" is missing: the built-in English texts
    EXPECT_FALSE (Language::isChinese());
    EXPECT_EQ (mc.noDeviceLabel.getText(), "NO DEVICE CONNECTED");
    EXPECT_EQ (mc.userMenu.getItemText (0), "Log out");
    EXPECT_EQ (mc.signInButton.getButtonText(), "Sign in");
    EXPECT_EQ (mc.modelSelector.getTextWhenNothingSelected(), "Not Connected");
    EXPECT_EQ (mc.sendButton.getPicture(), PictureNames::sendButtonEnglish);
}
