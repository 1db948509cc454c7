#include "MainWindowFixture.h"
#include "resources/pictures/PictureNames.h"

#include <map>

namespace
{
// Every text and picture the window shows: labels, buttons, combo boxes and
// pictures of every visible component, keyed by where the component sits.
std::map<juce::String, juce::String> shownTexts (juce::Component& root, const juce::String& path = {})
{
    std::map<juce::String, juce::String> texts;
    int index = 0;
    for (auto* c : root.getChildren())
    {
        const auto where = path + "/" + juce::String (index++) + ":" + c->getName();
        if (! c->isVisible() || dynamic_cast<juce::SidePanel*> (c) != nullptr)
            continue;   // the side panel has texts of its own, tested with it
        if (auto* l = dynamic_cast<juce::Label*> (c))
            texts[where] = l->getText();
        else if (auto* b = dynamic_cast<PictureButton*> (c))
            texts[where] = "picture " + b->getPicture() + " " + b->getButtonText();
        else if (auto* p = dynamic_cast<PictureComponent*> (c))
            texts[where] = "picture " + p->getPicture();
        else if (auto* box = dynamic_cast<juce::ComboBox*> (c))
            texts[where] = box->getText() + " | " + box->getTextWhenNothingSelected();
        else if (auto* button = dynamic_cast<juce::Button*> (c))
            texts[where] = button->getButtonText();
        if (dynamic_cast<juce::ComboBox*> (c) == nullptr)
            texts.merge (shownTexts (*c, where));
    }
    return texts;
}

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

class LanguageSwitch : public MainWindowTest
{
protected:
    // The translation tables beside the program, as installed.
    static void installTables (TestPlatform& platform)
    {
        for (auto* name : { "translate.tnms", "translate_ES.tnms" })
            testing_support::sourceFile (juce::String ("resources/translations/") + name)
                .copyFileTo (platform.platform.folders.executable.getChildFile (name));
    }

    // Delivers what is posted and paints the window once, as it is when shown.
    static void settle (MainComponent& mc)
    {
        testing_support::pumpMessages (50);
        mc.createComponentSnapshot (mc.getLocalBounds());
    }

    static juce::String chineseOf (const juce::String& english)
    {
        static const juce::LocalisedStrings table (
            testing_support::sourceFile ("resources/translations/translate.tnms").loadFileAsString(), false);
        return table.translate (english);
    }
};
} // namespace

// Each model's page, switched to Chinese, shows what a page built in Chinese shows;
// switched back, every text and picture is the one it showed before.
TEST_F (LanguageSwitch, EveryTextOfTheWindowAndEachBuiltPageChangesAndComesBack)
{
    struct Case
    {
        int model;
        const char* name;
        int texts, pictures;   // at least so many change
    };
    // The Lumo page re-texts only its transfer pictures so far.
    const Case cases[] = { { 0, "no model", 1, 0 }, { 1, "Plexa 49", 11, 8 }, { 2, "Plexa 25", 11, 8 },
                           { 4, "KS6", 11, 8 },     { 6, "KS8H", 11, 8 },     { 7, "Lumo Series", 0, 1 },
                           { 8, "MOTE", 11, 8 },    { 9, "MOTE+", 11, 8 },    { 10, "Orvex", 11, 0 },
                           { 11, "Haldor", 11, 8 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestPlatform platform;
        installTables (platform);
        Language::reset();
        auto mc = std::make_unique<MainComponent>();
        mc->setSize (1200, 660);
        select (*mc, c.model);

        settle (*mc);
        const auto english = shownTexts (*mc);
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

        // ...and the window shows what a window built in Chinese shows.
        if (c.model != 0)
        {
            select (*mc, c.model == 1 ? 2 : 1);
            select (*mc, c.model);
            settle (*mc);
            EXPECT_EQ (differences (switched, shownTexts (*mc)), "");
        }
        else
        {
            TestPlatform chinese ("CN");
            installTables (chinese);
            prepareProgramWideState();
            MainComponent built;
            built.setSize (1200, 660);
            settle (built);
            EXPECT_EQ (differences (switched, shownTexts (built)), "");
        }

        mc->chooseLanguage (false);
        EXPECT_FALSE (Language::isChinese());
        EXPECT_EQ (differences (english, shownTexts (*mc)), "");
        mc.reset();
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
