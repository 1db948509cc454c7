// The presets in the main window, driven as a user drives them: rows of the preset list
// clicked with the mouse, the Export, Import, cloud save and new-preset buttons, the
// file chooser answered, the dialogs' editors filled and their buttons clicked; the
// cloud presets against the fake services on 127.0.0.1.
#include "fakes/FakeServices.h"
#include "resources/pictures/PictureNames.h"
#include "support/Keys.h"
#include "support/MainWindowRoad.h"
#include "support/WindowShotChecks.h"

using namespace testing_support;
using Bytes = std::vector<uint8_t>;

namespace
{
// One row per model whose page keeps its record: the selector id, the model text, and
// a record that the page shows and keeps unchanged (every byte within its control's
// range). A page adds its row here when it gets its settingsRecord.
struct RoadCase
{
    int modelId;
    const char* modelText;
    Bytes record;
};

// A KS6 record with every switch, the HUI protocol and its echoes, and values at the
// ends of their ranges.
Bytes ksrRoadRecord()
{
    Bytes r (192, 0);
    r[0] = 2; r[1] = 16; r[2] = 17; r[3] = 4;
    r[32] = 127; r[33] = 0; r[34] = 1;
    for (size_t k = 0; k < 6; ++k)
    {
        r[64 + 4 * k] = 2;
        r[65 + 4 * k] = (uint8_t) (10 + k);
        r[66 + 4 * k] = (uint8_t) (1 + k % 2);
        r[67 + 4 * k] = (uint8_t) (16 - k);
    }
    for (size_t j = 0; j < 4; ++j)
    {
        r[96 + 4 * j] = (uint8_t) (100 + j);
        r[97 + 4 * j] = (uint8_t) j;
    }
    r[128] = 1; r[129] = 5; r[130] = 0;
    r[132] = 2; r[133] = 127; r[134] = 16;
    r[160] = 64; r[161] = 0; r[164] = 7; r[165] = 10;
    return r;
}

// A Lumo Series record: the factory settings with a Program Change key, a Note key, a
// disabled fader touch, a fader on its own channel and global channel 12.
Bytes lumoRoadRecord()
{
    Bytes r { 88, 127, 0, 0, 89, 127, 0, 0, 90, 127, 0, 0, 98, 127, 0, 0, 99, 127, 0, 0, 100, 127, 0, 0,
              101, 127, 0, 0, 102, 127, 0, 0, 59, 127, 0, 0, 60, 127, 0, 0, 61, 127, 0, 0, 62, 127, 0, 0,
              63, 127, 0, 0, 75, 127, 0, 0, 76, 127, 0, 0, 77, 127, 0, 0, 115, 127, 0, 0 };
    const int cc[77] = { 41, 44, 45, 46, 47, 48, 49, 50, 78, 79, 80, 81, 83, 85, 86, 87, 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 52, 53, 54, 55, 56, 57, 58,
                         3, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                         30, 31, 35, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 116, 117 };
    for (int k = 0; k < 77; ++k)
    {
        if (k >= 16 && k < 32)
            r.insert (r.end(), { 0, (uint8_t) ((k - 16) % 12), (uint8_t) (5 + (k - 16) / 12), 0, 100, 0 });
        else
            r.insert (r.end(), { 1, (uint8_t) cc[k], 127, 0, 0, 0 });
    }
    for (int k = 0; k < 8; ++k)
        r.insert (r.end(), { 0, (uint8_t) (4 + k), 6, 0, 127, 0 });
    r.push_back (12);
    r[7] = 5;                                       // "Fader 2" on channel 5
    r[68 + 6 * 2] = 2; r[68 + 6 * 2 + 1] = 77;      // "F 3": Program Change 77, bank 1 / 2
    r[68 + 6 * 2 + 2] = 1; r[68 + 6 * 2 + 3] = 2;
    r[68 + 6 * 41] = 0; r[68 + 6 * 41 + 1] = 11;    // "Track": Note B9, Toggle
    r[68 + 6 * 41 + 2] = 10; r[68 + 6 * 41 + 3] = 1;
    r[68 + 6 * 78] = 1;                             // "Fader 2 Touch" disabled
    return r;
}

const RoadCase roadCases[] = {
    { 8, "MOTE", { 4, 0, 33, 0, 2, 71, 3, 1, 40, 3, 5, 0, 0, 50, 1, 6, 1, 1, 60, 5, 7, 0 } },
    { 9, "MOTE+", { 5,  1,  20, 2,  21, 3,  22, 4,  23, 5,  0,  36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                    49, 50, 51, 10, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 1,  2,  3,  4,
                    5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 0,  1,  0,  1,  0,  1,  0,  1,  0,  1,  0,  1,
                    0,  1,  0,  1,  74, 0,  1,  75, 2,  1,  40, 2,  3,  0,  0,  41, 1,  4,  1,  1,  42, 5,  5,  0 } },
    { 1, "Plexa 49", { 1, 20, 2, 21, 3,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 40, 4, 4, 1, 1, 41, 9, 1, 2, 0, 42, 6, 6,
                       70, 11, 0, 0, 0, 71, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 0, 0, 2, 3, 4,  5, 0, 1, 44, 1, 0, 0 } },
    { 11, "Haldor", { 5, 0, 0, 85, 1, 5, 114, 1, 0, 115, 1, 0, 116, 1, 1, 117, 1, 0, 118, 1,
                      0, 119, 1, 0, 106, 1, 107, 1, 108, 1, 109, 1, 110, 1, 111, 1, 112, 1, 113, 1,
                      1, 24, 1, 0, 0, 25, 1, 0, 0, 26, 1, 0, 0, 27, 1, 0, 0, 28, 1, 0,
                      0, 29, 1, 0, 0, 30, 1, 0, 0, 31, 1, 0, 0, 4, 1, 7, 1, 1, 36, 37,
                      38, 39, 40, 41, 42, 43, 10, 31, 1, 0, 32, 1, 0, 33, 1, 0, 34, 1, 0, 35,
                      1, 0, 36, 1, 0, 37, 1, 0, 38, 1, 0, 65, 0, 11, 0, 0, 20, 0, 7, 0,
                      90 } },
    { 4, "KS6", ksrRoadRecord() },
    { 7, "Lumo Series", lumoRoadRecord() },
    { 2, "Plexa 25", { 2, 7, 9, 20, 1, 21, 2, 22, 3, 23, 4, 6, 1, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46,
                       47, 48, 49, 50, 51, 40, 1, 0, 41, 2, 1, 42, 3, 0, 43, 4, 1, 44, 5, 0, 45, 6, 1, 46,
                       7, 0, 47, 8, 1, 48, 9, 0, 49, 10, 1, 50, 11, 0, 51, 12, 1, 52, 13, 0, 53, 14, 1, 54,
                       15, 0, 55, 16, 1, 0, 50, 5, 1, 1, 1, 6, 0, 1, 1, 7, 0, 1, 60, 8, 61, 9, 25, 5,
                       4, 8, 72, 1, 23, 3, 11, 9, 1, 6, 6, 1, 1, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 2, 0,
                       0 } },
};

const char* const serial = "0123456789ABCDEF0123456789ABCDEF";
const char* const token = "cloud-token-1";

class PresetRoadTest : public MainWindowRoad<>
{
protected:
    // The window finds the fake services in its settings, and its cloud requests give up
    // after a second; a dialog still open is closed before the window goes.
    void SetUp() override
    {
        services.pointSettingsAt (platform.platform.folders.userConfig);
        MainWindowRoad::SetUp();
        mc->cloudRequestTimeoutMs = 1000;
    }

    void TearDown() override
    {
        closeDialogs();
        MainWindowRoad::TearDown();
    }

    void select (int id)
    {
        pumpMessages (5);
        mc->modelSelector.setSelectedId (id, juce::sendNotificationSync);
        pumpMessages (20);
    }

    void signIn()
    {
        mc->accessToken = token;
        mc->signedIn = 1;
        mc->deviceSerialNumber = serial;
        mc->refreshCloudPresetList();
    }

    void setRecord (const Bytes& bytes)
    {
        auto r = mc->presetRecord();
        ASSERT_NE (r.bytes, nullptr);
        std::copy (bytes.begin(), bytes.end(), r.bytes);
        mc->refreshPageControls();
        pumpMessages (50);
    }

    juce::StringArray rowNames()
    {
        juce::StringArray names;
        const int k = mc->builtInPresetCount();
        for (int r = 0; r < mc->getNumRows(); ++r)
            names.add (r < k ? mc->moteReadOnlyPresets[2 * r] : mc->cloudPresets[(size_t) (r - k)].name);
        return names;
    }

    static juce::AlertWindow* openDialog()
    {
        auto& mcm = *juce::ModalComponentManager::getInstance();
        for (int i = 0; i < mcm.getNumModalComponents(); ++i)
            if (auto* w = dynamic_cast<juce::AlertWindow*> (mcm.getModalComponent (i)))
                return w;
        return nullptr;
    }

    static juce::Button* buttonOf (juce::AlertWindow& w, const juce::String& text)
    {
        for (auto* child : w.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child))
                if (b->getButtonText() == text)
                    return b;
        return nullptr;
    }

    // Fills the dialog's name (if it has one) and clicks its button.
    static void answerDialog (const juce::String& button, const juce::String& name = {}, bool setName = false)
    {
        auto* w = openDialog();
        ASSERT_NE (w, nullptr) << "no dialog open";
        if (setName)
        {
            auto* editor = w->getTextEditor ("option");
            ASSERT_NE (editor, nullptr);
            editor->setText (name, true);
        }
        auto* target = buttonOf (*w, button);
        ASSERT_NE (target, nullptr) << "no button " << button;
        target->triggerClick();
        ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 2000));
        pumpMessages (30);
    }

    // The row's menu opened with a right click through the window, and one of its items
    // picked (0: the menu dismissed).
    void chooseFromRowMenu (int row, int item)
    {
        clickPresetRow (row, true);
        ASSERT_TRUE (pumpUntil ([] { return openMenu() != nullptr; }, 2000));
        ASSERT_EQ (dynamic_cast<juce::AlertWindow*> (openMenu()), nullptr) << "a menu, not a dialog";
        openMenu()->exitModalState (item);   // the item the user picks
        pumpMessages (50);
    }

    static juce::Component* openMenu()
    {
        auto& mcm = *juce::ModalComponentManager::getInstance();
        return mcm.getNumModalComponents() > 0 ? mcm.getModalComponent (0) : nullptr;
    }

    static void closeDialogs()
    {
        while (auto* w = openDialog())
        {
            w->exitModalState (0);
            pumpMessages (20);
        }
    }

    bool noticeHas (const juce::String& text) const
    {
        for (auto& n : platform.alerts.notices)
            if (n.message.contains (text) || n.title.contains (text))
                return true;
        return false;
    }

    // The newest request of this method to this path.
    FakeServices::Request lastRequest (const std::string& method, const std::string& path = "/api/v2/device/config")
    {
        auto all = services.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->method == method && it->path == path)
                return *it;
        return {};
    }
    int cloudRequestCount() { return services.requestCount ("/api/v2/device/config") + services.requestCount ("/api/v2/device/config/delete"); }

    FakeServices services;
};

juce::String textOf (const Bytes& b)
{
    juce::String s;
    for (auto v : b)
        s << (int) v << ' ';
    return s;
}
} // namespace

// ---- Files -------------------------------------------------------------------------------

// Export then import gives back the same record, for every model that has a page.
TEST_F (PresetRoadTest, ExportThenImportGivesBackTheSameRecord)
{
    for (auto& c : roadCases)
    {
        SCOPED_TRACE (c.modelText);
        select (c.modelId);
        ASSERT_EQ (mc->modelSelector.getText(), c.modelText);
        setRecord (c.record);
        ASSERT_EQ (pageRecord(), c.record) << "the page keeps the case's record";

        mc->exportButton.triggerClick();
        pumpMessages (20);
        ASSERT_FALSE (choosers.opened.empty());
        const auto& request = choosers.opened.back().request;
        EXPECT_TRUE (request.save);
        EXPECT_EQ (request.title, "Export your preset...");
        EXPECT_EQ (request.initialFile.getFileName(), "MyFile");
        EXPECT_TRUE (request.patterns.contains (juce::String ("*") + Presets::formatOf (c.modelText)->extension + ";"));
        const auto chosen = platform.temp.get().getChildFile ("road.txt");
        ASSERT_TRUE (choosers.answer ({ chosen }));
        const auto written = platform.temp.get().getChildFile (juce::String ("road") + Presets::formatOf (c.modelText)->extension);
        ASSERT_TRUE (written.existsAsFile());
        EXPECT_FALSE (chosen.exists());

        // Another record on the page (the first factory preset), then the file again.
        clickPresetRow (0);
        ASSERT_NE (pageRecord(), c.record);
        mc->importButton.triggerClick();
        pumpMessages (20);
        EXPECT_FALSE (choosers.opened.back().request.save);
        EXPECT_TRUE (choosers.opened.back().request.several);
        ASSERT_TRUE (choosers.answer ({ written }));
        pumpMessages (50);
        EXPECT_EQ (pageRecord(), c.record);
        EXPECT_TRUE (platform.alerts.notices.empty());
    }
}

TEST_F (PresetRoadTest, ExportAsksBeforeReplacingAFile)
{
    select (8);
    const Bytes first (22, 1), second (22, 0);
    setRecord (roadCases[0].record);
    const auto target = platform.temp.get().getChildFile ("set.MOTE");
    target.replaceWithText ("old content");

    mc->exportButton.triggerClick();
    pumpMessages (20);
    ASSERT_TRUE (choosers.answer ({ target }));
    pumpMessages (30);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (mc->getNumTrackedDialogs(), 1);
    expectTextsReadable (*dialog, "the replace-file question", false);
    writePng (snapshot (*dialog), "preset-dialog-replace-file.png");
    answerDialog ("Cancel");
    EXPECT_EQ (target.loadFileAsString(), "old content");

    mc->exportButton.triggerClick();
    pumpMessages (20);
    ASSERT_TRUE (choosers.answer ({ target }));
    pumpMessages (30);
    answerDialog ("OK");
    const auto back = Presets::readPresetFile (target, *Presets::formatOf ("MOTE"));
    ASSERT_TRUE (back.ok()) << back.error;
    EXPECT_EQ (back.bytes, roadCases[0].record);

    // Cancelling the chooser writes nothing.
    const auto count = platform.temp.get().getNumberOfChildFiles (juce::File::findFiles);
    mc->exportButton.triggerClick();
    pumpMessages (20);
    ASSERT_TRUE (choosers.answer ({}));
    EXPECT_EQ (platform.temp.get().getNumberOfChildFiles (juce::File::findFiles), count);
}

// The file choosers open in a folder that exists: on a machine without a documents folder
// export starts in home and its file is written there; later choosers start in the folder
// of the file the user chose last, for export and import alike; where that folder is gone,
// and in a new window, they start in the documents folder once there is one.
TEST_F (PresetRoadTest, FileChoosersStartInAFolderThatExists)
{
    const auto& folders = platform.platform.folders;
    ASSERT_FALSE (folders.documents.exists());
    select (8);
    setRecord (roadCases[0].record);
    showWindow();

    auto openChooser = [&] (juce::Button& button)
    {
        const auto before = choosers.opened.size();
        clickInWindow (button);
        EXPECT_EQ (choosers.opened.size(), before + 1);
        return choosers.opened.empty() ? FakeFileChoosers::Open() : choosers.opened.back();
    };
    auto expectRecordIn = [] (const juce::File& file)
    {
        const auto back = Presets::readPresetFile (file, *Presets::formatOf ("MOTE"));
        ASSERT_TRUE (back.ok()) << file.getFullPathName() << ": " << back.error;
        EXPECT_EQ (back.bytes, roadCases[0].record);
    };

    // Save on the proposed name (checked to be in the test's home before it is written).
    const auto first = openChooser (mc->exportButton);
    ASSERT_EQ (first.startFolder, folders.home);
    EXPECT_EQ (first.request.initialFile, folders.home.getChildFile ("MyFile"));
    ASSERT_TRUE (choosers.answer ({ first.request.initialFile }));
    expectRecordIn (folders.home.getChildFile ("MyFile.MOTE"));

    // Export into another folder; import starts there, and from there the user picks a
    // file at home, where the next chooser starts.
    const auto elsewhere = platform.temp.get().getChildFile ("presets");
    ASSERT_TRUE (elsewhere.createDirectory());
    EXPECT_EQ (openChooser (mc->exportButton).startFolder, folders.home);
    ASSERT_TRUE (choosers.answer ({ elsewhere.getChildFile ("live") }));
    expectRecordIn (elsewhere.getChildFile ("live.MOTE"));

    EXPECT_EQ (openChooser (mc->importButton).startFolder, elsewhere);
    ASSERT_TRUE (choosers.answer ({ folders.home.getChildFile ("MyFile.MOTE") }));
    EXPECT_EQ (openChooser (mc->exportButton).startFolder, folders.home);
    ASSERT_TRUE (choosers.answer ({}));
    EXPECT_EQ (openChooser (mc->importButton).startFolder, folders.home);
    ASSERT_TRUE (choosers.answer ({ elsewhere.getChildFile ("live.MOTE") }));
    EXPECT_TRUE (platform.alerts.notices.empty());

    // The folder used last is gone; there is a documents folder now.
    ASSERT_TRUE (folders.documents.createDirectory());
    ASSERT_TRUE (elsewhere.deleteRecursively());
    EXPECT_EQ (openChooser (mc->exportButton).startFolder, folders.documents);
    ASSERT_TRUE (choosers.answer ({}));

    reopenWindow (false);
    select (8);
    showWindow();
    EXPECT_EQ (openChooser (mc->importButton).startFolder, folders.documents);
    ASSERT_TRUE (choosers.answer ({}));
}

// ---- JUCE's own file chooser, as the program shows it -------------------------------------

namespace
{
// The chooser dialog that is open, or nullptr.
juce::FileChooserDialogBox* openChooser()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* d = dynamic_cast<juce::FileChooserDialogBox*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (d->isCurrentlyModal (false))
                return d;
    return nullptr;
}

template <typename Type>
Type* findIn (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<Type*> (child))
            return found;
        if (auto* found = findIn<Type> (*child))
            return found;
    }
    return nullptr;
}

// The texts a window shows of its own: the visible labels and text buttons under it (an
// alert window keeps its title and message in a label for screen readers, as "title.
// message"). The chooser's folder path (in its path box) and the text of an editor are the
// user's, not the program's, and are left out; so is the chooser's up button, which shows
// only its arrow.
void collectOwnTexts (juce::Component& parent, juce::StringArray& texts)
{
    for (auto* c : parent.getChildren())
    {
        if (! c->isVisible() || dynamic_cast<juce::ComboBox*> (c) != nullptr || dynamic_cast<juce::TextEditor*> (c) != nullptr)
            continue;
        if (auto* label = dynamic_cast<juce::Label*> (c))
            texts.add (label->getText());
        else if (auto* button = dynamic_cast<juce::TextButton*> (c))
            texts.add (button->getButtonText());
        collectOwnTexts (*c, texts);
    }
}

// The texts in the order of the alphabet, one line.
juce::String inOrder (juce::StringArray texts)
{
    texts.sort (false);
    return texts.joinIntoString (" | ");
}

juce::String ownTextsOf (juce::Component& window)
{
    juce::StringArray texts;
    collectOwnTexts (window, texts);
    return inOrder (texts);
}

// Texts written here in UTF-8.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

juce::String texts (std::initializer_list<const char*> list)
{
    juce::StringArray all;
    for (auto* t : list)
        all.add (utf8 (t));
    return inOrder (all);
}

// The rows of the chooser's list (its folders and the files it offers).
int rowsOf (juce::ListBox& list)
{
    return list.getModel()->getNumRows();
}

juce::TextButton* textButtonOf (juce::Component& parent, const juce::String& text)
{
    for (auto* c : parent.getChildren())
    {
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == text && b->isVisible())
            return b;
        if (auto* b = textButtonOf (*c, text))
            return b;
    }
    return nullptr;
}

// A click through the window on the visible text button with this text.
void clickText (juce::Component& window, const juce::String& text)
{
    auto* button = textButtonOf (window, text);
    ASSERT_NE (button, nullptr) << "no button " << text;
    Pointer pointer (window);
    pointer.click (*button);
    pumpMessages (60);
}
} // namespace

// Export's chooser, JUCE's own dialog, in the screen's language: its title, file name
// label and buttons, the folders its path box offers, the size and time of the files in
// its list, and the dialog of its New Folder button with the message when a folder
// cannot be made; Import's chooser with its Open button. New Folder's dialog takes the
// typed name at once: Return makes the folder, Escape makes none, and the chooser stays.
TEST_F (PresetRoadTest, TheFileChooserIsInTheScreensLanguage)
{
    struct Case
    {
        bool chinese;
        const char* exportTitle;
        juce::String exportTexts;        // its labels and buttons
        juce::String places;             // the folders its path box names
        const char* size;                // of a file of 12 bytes
        const char* time;                // of 21 March 2024, 10:05
        const char* newFolder;
        juce::String newFolderTexts;     // the message and buttons of New Folder's question
        const char* createFolder;
        juce::String cannotCreateTexts;  // and when the folder cannot be made
        const char* ok;
        const char* cancel;
        const char* importTitle;
        juce::String importTexts;
        const char* folderName;          // typed into New Folder's dialog
    };
    const Case cases[] = {
        { true, "导出预设...", texts ({ "文件名", "保存", "取消", "新建文件夹" }), texts ({ "主文件夹", "桌面" }), "12 字节",
          "2024/03/21 10:05", "新建文件夹", texts ({ "新建文件夹. 请输入文件夹名称", "创建文件夹", "取消" }), "创建文件夹",
          texts ({ "新建文件夹. 无法创建文件夹！", "确定" }), "确定", "取消", "导入预设...", texts ({ "文件名", "打开", "取消" }), "现场演出" },
        { false, "Export your preset...", texts ({ "file:", "Save", "Cancel", "New Folder" }), texts ({ "Desktop", "Home folder" }),
          "12 bytes", "21 Mar '24 10:05", "New Folder", texts ({ "New Folder. Please enter the name for the folder", "Create Folder", "Cancel" }),
          "Create Folder", texts ({ "New Folder. Couldn't create the folder!", "OK" }), "OK", "Cancel", "Import your preset...",
          texts ({ "file:", "Open", "Cancel" }), "Live Sets" },
    };
    FileChoosers::ScopedOverride realChoosers (FileChoosers::system());
    const auto& home = platform.platform.folders.home;
    const auto existing = home.getChildFile ("old.MOTE");
    ASSERT_TRUE (existing.replaceWithText ("twelve bytes"));
    ASSERT_TRUE (existing.setLastModificationTime (juce::Time (2024, 2, 21, 10, 5, 0, 0, true)));

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.chinese ? "Chinese screen" : "English screen");
        ASSERT_TRUE (reopenWindow (c.chinese));
        if (! c.chinese)
        {
            // English chosen in the side panel: the English table.
            ASSERT_TRUE (Language::load (sourceFile ("resources/translations/translate_ES.tnms")));
        }
        select (8);
        showWindow();

        clickInWindow (mc->exportButton);
        ASSERT_TRUE (pumpUntil ([] { return openChooser() != nullptr; }, 3000));
        auto& chooser = *openChooser();
        EXPECT_EQ (chooser.getName(), utf8 (c.exportTitle));   // the title it draws above the list
        EXPECT_EQ (ownTextsOf (chooser), c.exportTexts);
        auto problems = findTextProblems (chooser, "the export chooser", c.chinese);
        problems.erase (std::remove_if (problems.begin(), problems.end(), [] (auto& p) { return p.where.contains ("/path/"); }),
                        problems.end());
        EXPECT_EQ (describeTextProblems (problems), "");

        auto* pathBox = findIn<juce::ComboBox> (chooser);
        ASSERT_NE (pathBox, nullptr);
        juce::StringArray places;
        for (int i = 0; i < pathBox->getNumItems(); ++i)
            if (! pathBox->getItemText (i).startsWith ("/"))
                places.add (pathBox->getItemText (i));
        EXPECT_EQ (inOrder (places), c.places);

        // The list's one row is drawn as JUCE draws a row with the file's size and time in
        // the screen's language.
        auto* list = findIn<juce::FileListComponent> (chooser);
        ASSERT_NE (list, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return rowsOf (*list) == 1; }, 3000));
        pumpMessages (100);
        auto* row = list->getComponentForRowNumber (0);
        ASSERT_NE (row, nullptr);
        const auto shot = snapshot (*row);
        juce::Image expected (shot.getFormat(), shot.getWidth(), shot.getHeight(), true);
        {
            juce::Graphics g (expected);
            juce::LookAndFeel_V4 look;
            look.drawFileBrowserRow (g, row->getWidth(), row->getHeight(), existing, "old.MOTE", nullptr, utf8 (c.size),
                                     utf8 (c.time), false, false, 0, *list);
        }
        EXPECT_EQ (countPixelsDiffering (shot, expected, shot.getBounds()), 0);
        writePng (shot, c.chinese ? "chooser-row-chinese.png" : "chooser-row-english.png");
        writePng (snapshot (chooser), c.chinese ? "chooser-export-chinese.png" : "chooser-export-english.png");

        // New Folder asks for a name; a name that is taken by a file cannot be a folder.
        clickText (chooser, utf8 (c.newFolder));
        auto* ask = openDialog();
        ASSERT_NE (ask, nullptr);
        EXPECT_EQ (ask->getName(), utf8 (c.newFolder));
        EXPECT_EQ (ownTextsOf (*ask), c.newFolderTexts);
        auto* folderName = findIn<juce::TextEditor> (*ask);
        ASSERT_NE (folderName, nullptr);
        {
            Pointer pointer (*ask);
            pointer.click (*folderName);
        }
        typeText (*ask, "old.MOTE");
        clickText (*ask, utf8 (c.createFolder));
        ASSERT_TRUE (pumpUntil ([&] { return openDialog() != nullptr && openDialog() != ask; }, 3000));
        auto* cannot = openDialog();
        EXPECT_EQ (cannot->getName(), utf8 (c.newFolder));
        EXPECT_EQ (ownTextsOf (*cannot), c.cannotCreateTexts);
        clickText (*cannot, utf8 (c.ok));
        ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 3000));
        EXPECT_TRUE (existing.existsAsFile());

        // The name typed the moment the dialog opens, then Return or Escape, as the window
        // system delivers keys to the focused window.
        const auto folder = home.getChildFile (utf8 (c.folderName));
        for (const auto key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
        {
            const bool made = key == juce::KeyPress::returnKey;
            SCOPED_TRACE (made ? "Return" : "Escape");
            clickText (chooser, utf8 (c.newFolder));
            auto* named = openDialog();
            ASSERT_NE (named, nullptr);
            ASSERT_TRUE (focusWindow (*named));
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), findIn<juce::TextEditor> (*named));
            auto keys = keysOf (utf8 (c.folderName));
            keys.add (juce::KeyPress (key));
            pressKeys (*named, keys);
            ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 3000));
            pumpMessages (50);
            EXPECT_EQ (folder.isDirectory(), made) << folder.getFullPathName();
            EXPECT_EQ (openChooser(), &chooser);
            folder.deleteRecursively();
        }

        clickText (chooser, utf8 (c.cancel));
        ASSERT_TRUE (pumpUntil ([] { return openChooser() == nullptr; }, 3000));

        clickInWindow (mc->importButton);
        ASSERT_TRUE (pumpUntil ([] { return openChooser() != nullptr; }, 3000));
        EXPECT_EQ (openChooser()->getName(), utf8 (c.importTitle));
        EXPECT_EQ (ownTextsOf (*openChooser()), c.importTexts);
        clickText (*openChooser(), utf8 (c.cancel));
        ASSERT_TRUE (pumpUntil ([] { return openChooser() == nullptr; }, 3000));
        EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFiles), 1);
    }
}

// Export's chooser opens with the keyboard focus in its file name field, the proposed
// name selected: the letters typed at once are the name, Return saves the preset under
// it and Escape cancels; a name that is taken is replaced after the question. Import's
// chooser opens with the focus in its name field too: the name typed and Return load
// that file.
TEST_F (PresetRoadTest, TheFileChooserTakesTheTypedNameAtOnce)
{
    FileChoosers::ScopedOverride realChoosers (FileChoosers::system());
    ASSERT_TRUE (reopenWindow (true));
    select (8);
    setRecord (roadCases[0].record);
    showWindow();
    const auto file = platform.platform.folders.home.getChildFile ("Studio.MOTE");
    auto fileRecord = [&]
    {
        const auto back = Presets::readPresetFile (file, *Presets::formatOf ("MOTE"));
        EXPECT_TRUE (back.ok()) << back.error;
        return back.bytes;
    };

    // The chooser that the button opens, with the component the keys go to.
    auto open = [&] (juce::Button& button) -> juce::Component*
    {
        clickInWindow (button);
        if (! pumpUntil ([] { return openChooser() != nullptr; }, 3000))
            return nullptr;
        EXPECT_TRUE (focusWindow (*openChooser()));
        return juce::Component::getCurrentlyFocusedComponent();
    };
    auto exportAs = [&] (const char* name)
    {
        auto* focused = open (mc->exportButton);
        ASSERT_NE (openChooser(), nullptr);
        auto* field = dynamic_cast<juce::TextEditor*> (focused);
        ASSERT_NE (field, nullptr) << "the focus is not in a text field";
        EXPECT_EQ (field->getText(), "MyFile");
        EXPECT_EQ (field->getHighlightedText(), "MyFile");
        typeText (*openChooser(), name);
        EXPECT_EQ (field->getText(), juce::String (name));
        pressKeys (*openChooser(), { juce::KeyPress (juce::KeyPress::returnKey) });
        ASSERT_TRUE (pumpUntil ([] { return openChooser() == nullptr; }, 3000));
        pumpMessages (50);
    };

    exportAs ("Studio");
    EXPECT_EQ (fileRecord(), roadCases[0].record);

    // Escape closes the chooser, as its Cancel button does, and saves nothing.
    open (mc->exportButton);
    ASSERT_NE (openChooser(), nullptr);
    typeText (*openChooser(), "Other");
    pressKeys (*openChooser(), { juce::KeyPress (juce::KeyPress::escapeKey) });
    ASSERT_TRUE (pumpUntil ([] { return openChooser() == nullptr; }, 3000));
    pumpMessages (50);
    EXPECT_EQ (platform.platform.folders.home.getNumberOfChildFiles (juce::File::findFiles), 1);

    // Another record, saved over the file after the question.
    clickPresetRow (0);
    const auto factory = pageRecord();
    ASSERT_NE (factory, roadCases[0].record);
    exportAs ("Studio");
    auto* question = openDialog();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getName(), utf8 ("文件已存在，是否替换？"));
    EXPECT_EQ (ownTextsOf (*question), texts ({ "文件已存在，是否替换？. Studio.MOTE", "确定", "取消" }));
    EXPECT_EQ (fileRecord(), roadCases[0].record);
    clickText (*question, utf8 ("确定"));
    ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 3000));
    EXPECT_EQ (fileRecord(), factory);

    setRecord (roadCases[0].record);
    auto* focused = open (mc->importButton);
    ASSERT_NE (openChooser(), nullptr);
    auto* field = dynamic_cast<juce::TextEditor*> (focused);
    ASSERT_NE (field, nullptr) << "the focus is not in a text field";
    EXPECT_EQ (field->getText(), "");
    typeText (*openChooser(), "Studio.MOTE");
    pressKeys (*openChooser(), { juce::KeyPress (juce::KeyPress::returnKey) });
    ASSERT_TRUE (pumpUntil ([] { return openChooser() == nullptr; }, 3000));
    pumpMessages (50);
    EXPECT_EQ (pageRecord(), factory);
    EXPECT_TRUE (platform.alerts.notices.empty());
}

// The chooser keeps the keyboard in its name field, on a Chinese screen and an English one:
// after New Folder makes a folder, which becomes the folder shown, so that the name typed
// next and Return save into it; after a folder is opened in the list, by a double click or
// by Return on the row picked; and in Import's chooser, where the name typed and Return load
// that file from the folder shown.
TEST_F (PresetRoadTest, TheChooserKeepsTheKeyboardInItsNameField)
{
    struct Case
    {
        bool chinese;
        const char* table;          // the language table in use
        const char* newFolder;      // the button's text
        const char* folderName;     // typed into New Folder's box
    };
    const Case cases[] = { { true, "resources/translations/translate.tnms", "新建文件夹", "现场演出" },
                           { false, "resources/translations/translate_ES.tnms", "New Folder", "Live Sets" } };
    FileChoosers::ScopedOverride realChoosers (FileChoosers::system());
    const auto& home = platform.platform.folders.home;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.chinese ? "Chinese screen" : "English screen");
        ASSERT_TRUE (reopenWindow (c.chinese));
        ASSERT_TRUE (Language::load (sourceFile (c.table)));
        select (8);
        setRecord (roadCases[0].record);
        showWindow();
        ASSERT_TRUE (home.getChildFile ("Band").createDirectory());

        // The chooser the button opens, its name field, and where the keyboard is.
        auto open = [&] (juce::Button& button) -> juce::FileChooserDialogBox*
        {
            clickInWindow (button);
            if (! pumpUntil ([] { return openChooser() != nullptr; }, 3000))
                return nullptr;
            EXPECT_TRUE (focusWindow (*openChooser()));
            return openChooser();
        };
        auto nameField = [] (juce::Component& chooser) { return findIn<juce::TextEditor> (chooser); };
        auto shownFolder = [] (juce::Component& chooser) { return findIn<juce::FileBrowserComponent> (chooser)->getRoot(); };
        auto typingGoesToTheNameField = [&] (juce::Component& chooser)
        {
            return pumpUntil ([&] { return juce::Component::getCurrentlyFocusedComponent() == nameField (chooser); }, 2000);
        };
        auto saveAs = [&] (juce::Component& chooser, const char* name)
        {
            typeText (chooser, name);
            pressKeys (chooser, { juce::KeyPress (juce::KeyPress::returnKey) });
            ASSERT_TRUE (pumpUntil ([] { return openChooser() == nullptr; }, 3000));
            pumpMessages (50);
        };
        auto savedIn = [&] (const juce::File& file)
        {
            const auto back = Presets::readPresetFile (file, *Presets::formatOf ("MOTE"));
            EXPECT_TRUE (back.ok()) << file.getFullPathName() << ": " << back.error;
            return back.ok() && back.bytes == roadCases[0].record;
        };

        // New Folder, its name typed and Return: the chooser shows the new folder, with the
        // keyboard in its name field; the name typed next is saved in the new folder.
        auto* chooser = open (mc->exportButton);
        ASSERT_NE (chooser, nullptr);
        ASSERT_EQ (shownFolder (*chooser), home);
        clickText (*chooser, utf8 (c.newFolder));
        auto* named = openDialog();
        ASSERT_NE (named, nullptr);
        ASSERT_TRUE (focusWindow (*named));
        auto keys = keysOf (utf8 (c.folderName));
        keys.add (juce::KeyPress (juce::KeyPress::returnKey));
        pressKeys (*named, keys);
        ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 3000));
        const auto made = home.getChildFile (utf8 (c.folderName));
        ASSERT_TRUE (made.isDirectory());
        EXPECT_EQ (shownFolder (*chooser), made);
        ASSERT_TRUE (focusWindow (*chooser));
        EXPECT_TRUE (typingGoesToTheNameField (*chooser)) << "after New Folder";
        saveAs (*chooser, "set");
        EXPECT_TRUE (savedIn (made.getChildFile ("set.MOTE")));
        EXPECT_FALSE (home.getChildFile ("set.MOTE").exists());

        // A folder opened in the list with a double click, then with Return on its row: the
        // keyboard is back in the name field each time, and the name is saved there.
        for (const bool byReturn : { false, true })
        {
            SCOPED_TRACE (byReturn ? "Return on the row" : "double click");
            // It starts in the folder of the last file saved, one below home: up to home.
            chooser = open (mc->exportButton);
            ASSERT_NE (chooser, nullptr);
            ASSERT_EQ (shownFolder (*chooser).getParentDirectory(), home);
            auto* up = findIn<juce::DrawableButton> (*chooser);
            ASSERT_NE (up, nullptr);
            {
                Pointer pointer (*chooser);
                pointer.click (*up);
            }
            ASSERT_TRUE (pumpUntil ([&] { return shownFolder (*chooser) == home; }, 3000));
            EXPECT_TRUE (typingGoesToTheNameField (*chooser)) << "after the up button";
            auto* list = findIn<juce::FileListComponent> (*chooser);
            ASSERT_NE (list, nullptr);
            ASSERT_TRUE (pumpUntil ([&] { return rowsOf (*list) >= 2; }, 3000));
            int bandRow = -1;
            for (int r = 0; r < rowsOf (*list); ++r)
                if (list->directoryContentsList.getFile (r) == home.getChildFile ("Band"))
                    bandRow = r;
            auto* row = list->getComponentForRowNumber (bandRow);
            ASSERT_NE (row, nullptr);
            {
                Pointer pointer (*chooser);
                pointer.click (*row);
                ASSERT_EQ (list->getSelectedFile (0), home.getChildFile ("Band"));
                if (byReturn)
                    pressKeys (*chooser, { juce::KeyPress (juce::KeyPress::returnKey) });
                else
                    pointer.click (*row);
            }
            ASSERT_TRUE (pumpUntil ([&] { return shownFolder (*chooser) == home.getChildFile ("Band"); }, 3000));
            EXPECT_TRUE (typingGoesToTheNameField (*chooser));
            const auto name = byReturn ? "byReturn" : "byDoubleClick";
            saveAs (*chooser, name);
            EXPECT_TRUE (savedIn (home.getChildFile ("Band").getChildFile (juce::String (name) + ".MOTE")));
        }

        // Import's chooser starts with the keyboard in its name field: the name typed and
        // Return load that file from the folder shown (Band, where the last file was saved).
        clickPresetRow (0);
        ASSERT_NE (pageRecord(), roadCases[0].record);
        chooser = open (mc->importButton);
        ASSERT_NE (chooser, nullptr);
        EXPECT_EQ (shownFolder (*chooser), home.getChildFile ("Band"));
        EXPECT_TRUE (typingGoesToTheNameField (*chooser)) << "when Import's chooser opens";
        saveAs (*chooser, "byReturn.MOTE");
        EXPECT_EQ (pageRecord(), roadCases[0].record);
        EXPECT_TRUE (platform.alerts.notices.empty()) << platform.alerts.notices[0].message;

        ASSERT_TRUE (made.deleteRecursively());
        ASSERT_TRUE (home.getChildFile ("Band").deleteRecursively());
    }
}

// Damaged and foreign files: the warning, and the record as it was.
TEST_F (PresetRoadTest, ImportRefusesBadFilesAndLeavesTheRecordUnchanged)
{
    select (8);
    setRecord (roadCases[0].record);
    auto fileOf = [&] (const char* name, const std::string& bytes)
    {
        const auto f = platform.temp.get().getChildFile (name);
        f.replaceWithData (bytes.data(), bytes.size());
        return f;
    };
    auto valuesFile = [] (const std::string& tag, int count, const std::string& value = "1")
    {
        std::string s = tag + '\0';
        for (int i = 0; i < count; ++i)
            s += value + '\0';
        return s;
    };
    std::string with200 = valuesFile ("MOTE", 21) + "200" + '\0';

    struct Case { const char* name; juce::File file; };
    const Case cases[] = {
        { "wrong model tag", fileOf ("a.MOTE", valuesFile ("MOTE+", 22)) },
        { "too few values", fileOf ("b.MOTE", valuesFile ("MOTE", 21)) },
        { "too many values", fileOf ("c.MOTE", valuesFile ("MOTE", 23)) },
        { "a value of 200", fileOf ("d.MOTE", with200) },
        { "empty file", fileOf ("e.MOTE", "") },
        { "file of NULs", fileOf ("f.MOTE", std::string (200, '\0')) },
        { "missing file", platform.temp.get().getChildFile ("none.MOTE") },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        platform.alerts.notices.clear();
        mc->importButton.triggerClick();
        pumpMessages (20);
        ASSERT_TRUE (choosers.answer ({ c.file }));
        pumpMessages (30);
        ASSERT_EQ (platform.alerts.notices.size(), 1u);
        EXPECT_TRUE (platform.alerts.notices[0].message.startsWith ("Unable to load file, please verify and try again"));
        EXPECT_TRUE (platform.alerts.notices[0].message.contains (c.file.getFileName()));
        EXPECT_EQ (pageRecord(), roadCases[0].record);
    }

    // Several files at once: each is read on its own, the bad one refused, the good one loaded.
    Bytes other (22, 0);
    other[0] = 2;
    const auto good = Presets::toPresetFile (*Presets::formatOf ("MOTE"), other.data(), other.size());
    const auto goodFile = fileOf ("good.MOTE", std::string (static_cast<const char*> (good.getData()), good.getSize()));
    platform.alerts.notices.clear();
    mc->importButton.triggerClick();
    pumpMessages (20);
    ASSERT_TRUE (choosers.answer ({ cases[0].file, goodFile }));
    pumpMessages (50);
    EXPECT_EQ (platform.alerts.notices.size(), 1u);
    EXPECT_EQ (pageRecord()[0], 2);
}

// ---- The list and change detection --------------------------------------------------------

TEST_F (PresetRoadTest, LoadChangeAndChangeBack)
{
    select (8);
    ASSERT_NE (mc->motePage, nullptr);
    auto& page = *mc->motePage;
    ASSERT_EQ (mc->getNumRows(), 1);

    clickPresetRow (0);
    EXPECT_EQ (mc->selectedPresetRow, 0);
    EXPECT_EQ (textOf (pageRecord()), "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0 ");
    EXPECT_FALSE (mc->isPresetModified());
    EXPECT_FALSE (mc->cloudSaveButton.isEnabled());

    // One value changed through the page: modified; changed back: not.
    page.moteOne_joyStick_slider_YCCAdd.triggerClick();
    pumpMessages (100);
    EXPECT_EQ (pageRecord()[5], 2);
    EXPECT_TRUE (mc->isPresetModified());
    page.moteOne_joyStick_slider_YCCDel.triggerClick();
    pumpMessages (100);
    EXPECT_EQ (pageRecord()[5], 1);
    EXPECT_FALSE (mc->isPresetModified());

    // With a row selected, a send of a modified record asks first.
    page.moteOne_joyStick_slider_YCCAdd.triggerClick();
    pumpMessages (100);
    ASSERT_GE (mc->sourceListBox.getSelectedRow(), 0);
    mc->sendButton.triggerClick();
    pumpMessages (30);
    ASSERT_EQ (platform.alerts.questions.size(), 1u);
    EXPECT_EQ (platform.alerts.questions[0].title, "Modified Preset");
}

TEST_F (PresetRoadTest, Plexa25BuiltInPresetsChooseThePadsMode)
{
    select (2);
    ASSERT_NE (mc->px25Page, nullptr);
    auto& page = *mc->px25Page;
    ASSERT_EQ (mc->getNumRows(), 2);
    showWindow();
    auto clickListRow = [&] (int row)
    {
        auto& list = mc->sourceListBox;
        list.updateContent();
        list.scrollToEnsureRowIsOnscreen (row);
        auto* rowComponent = list.getComponentAt (list.getRowPosition (row, true).getCentre());
        ASSERT_NE (rowComponent, nullptr) << "row " << row;
        clickInWindow (*rowComponent);
    };
    auto& padNumber = page.value (PX25Rules::padNumber);

    // "Preset 2" puts the pads into their CC mode: the switch, the captions and pad 1's CC
    // number 16.
    ASSERT_FALSE (page.padModeSwitch.getToggleState());
    clickListRow (1);
    EXPECT_EQ (mc->selectedPresetRow, 1);
    EXPECT_TRUE (page.padModeSwitch.getToggleState());
    EXPECT_EQ (padNumber.caption->getText(), "CC Number");
    EXPECT_EQ (padNumber.slider.getValue(), 16.0);
    const auto afterPreset2 = pageRecord();
    pumpMessages (100);
    EXPECT_TRUE (page.padModeSwitch.getToggleState()) << "nothing posted turns it back";
    EXPECT_EQ (padNumber.caption->getText(), "CC Number");
    EXPECT_EQ (padNumber.slider.getValue(), 16.0);

    // Choosing "Preset 2" again leaves the switch on; "Preset 1" puts the pads back into
    // their Note mode, pad 1 on note 36.
    clickListRow (1);
    EXPECT_TRUE (page.padModeSwitch.getToggleState());
    clickListRow (0);
    EXPECT_FALSE (page.padModeSwitch.getToggleState());
    EXPECT_EQ (padNumber.caption->getText(), "MIDI Note");
    EXPECT_EQ (padNumber.slider.getValue(), 36.0);
    EXPECT_EQ (pageRecord(), afterPreset2) << "the two presets hold the same bytes; the mode is no byte of them";
}

TEST_F (PresetRoadTest, APlexa49CommandThePageDoesNotKnowLoadsAsTheStopItShows)
{
    // STOP in CC on channel 9, its command byte holding the 9 as well (no command).
    auto stored = roadCases[2].record;
    ASSERT_STREQ (roadCases[2].modelText, "Plexa 49");
    stored[24] = 9;
    services.addCloudPreset (serial, "Plexa 49", "Channel 9 stop", textOf (stored).toStdString());
    select (1);
    signIn();
    ASSERT_EQ (mc->getNumRows(), 4);
    ASSERT_NE (mc->px49Page, nullptr);

    clickPresetRow (3);
    pumpMessages (100);
    EXPECT_EQ (pageRecord(), roadCases[2].record) << "the record holds Stop's code 1";
    EXPECT_EQ (mc->px49Page->control ("Slider_StopScale").valueLabel.getText(), "Stop");
    EXPECT_FALSE (mc->isPresetModified()) << "loading is no change of the preset";
}

TEST_F (PresetRoadTest, DamagedCloudTextIsRefusedAndChangesNothing)
{
    services.addCloudPreset (serial, "MOTE", "Short", "1 2 3 ");
    services.addCloudPreset (serial, "MOTE", "Wraps", "300 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0 ");
    select (8);
    signIn();
    ASSERT_EQ (mc->getNumRows(), 3);
    setRecord (roadCases[0].record);
    for (int row : { 1, 2 })
    {
        platform.alerts.notices.clear();
        clickPresetRow (row);
        EXPECT_EQ (pageRecord(), roadCases[0].record);
        ASSERT_EQ (platform.alerts.notices.size(), 1u);
        EXPECT_TRUE (platform.alerts.notices[0].message.startsWith ("The preset cannot be loaded"));
        EXPECT_FALSE (mc->cloudSaveButton.isEnabled());
    }
}

TEST_F (PresetRoadTest, ScreenshotOfTheListWithFactoryAndCloudRows)
{
    services.addCloudPreset (serial, "MOTE+", "Studio drums", "1 ");
    services.addCloudPreset (serial, "MOTE+", "Live keys", "1 ");
    services.addCloudPreset (serial, "MOTE+", "A name much longer than the list is wide", "1 ");
    select (9);
    signIn();
    ASSERT_EQ (mc->getNumRows(), 5);
    clickPresetRow (3);
    EXPECT_EQ (mc->selectedPresetRow, 3);

    // In the window the list shows about three rows at a time.
    mc->sourceListBox.getViewport()->setViewPosition (0, mc->sourceListBox.getRowHeight());
    pumpMessages (30);
    const auto window = snapshot (*mc);
    expectWindowShot (*mc, window, PictureNames::motePlusKeyboard, false, "the MOTE+ window with its cloud presets");
    writePng (window, "preset-list-main-window.png");

    // Every row at once: the list made tall enough for all five.
    auto& list = mc->sourceListBox;
    list.setBounds (list.getX(), 100, 240, 5 * list.getRowHeight());
    pumpMessages (30);
    const auto shot = snapshot (list, 2.0f);
    writePng (shot, "preset-list-mote-plus.png");
    // The selected cloud row is drawn in the family's colour; the factory rows in white.
    const int rowH = list.getRowHeight() * 2;
    EXPECT_GT (countPixelsDifferentFrom (shot, juce::Colour (0xff1a1a1a), { 0, 0, 300, rowH }), 20);
    int accentPixels = 0;
    for (int y = 3 * rowH; y < 4 * rowH; ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            accentPixels += shot.getPixelAt (x, y).getRed() > 200 && shot.getPixelAt (x, y).getBlue() < 80 ? 1 : 0;
    EXPECT_GT (accentPixels, 20);
    mc->resized();
}

// ---- Cloud -------------------------------------------------------------------------------

TEST_F (PresetRoadTest, CloudListFollowsTheModelAndSaysWhenItFails)
{
    services.addCloudPreset (serial, "MOTE", "Live", "1 0 0 1 0 1 0 1 20 2 0 0 1 10 1 0 0 1 11 5 0 0 ");
    services.addCloudPreset (serial, "MOTE", "Studio", "1 0 0 1 0 1 0 1 21 2 0 0 1 10 1 0 0 1 11 5 0 0 ");
    select (8);
    signIn();
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Preset 1(Read only)", "Live", "Studio" }));
    const auto list = lastRequest ("GET");
    EXPECT_EQ (list.target, std::string ("/api/v2/device/config?device_sn=") + serial + "&device_name=MOTE");
    EXPECT_EQ (list.header ("Authorization"), "Bearer cloud-token-1");

    // A cloud row loads its text and enables the cloud save.
    clickPresetRow (2);
    EXPECT_EQ (pageRecord()[8], 21);
    EXPECT_TRUE (mc->cloudSaveButton.isEnabled());
    EXPECT_FALSE (mc->isPresetModified());

    services.setSlowDelayMs (2500);
    for (auto mode : { FakeServices::CloudMode::errorPage, FakeServices::CloudMode::garbage,
                       FakeServices::CloudMode::slow, FakeServices::CloudMode::serverError })
    {
        SCOPED_TRACE ((int) mode);
        services.setCloudMode (mode);
        platform.alerts.notices.clear();
        mc->refreshCloudPresetList();
        EXPECT_EQ (mc->getNumRows(), 1);
        ASSERT_EQ (platform.alerts.notices.size(), 1u);
        const auto expected = mode == FakeServices::CloudMode::errorPage || mode == FakeServices::CloudMode::serverError
                                  ? "Please connect the device"
                                  : "Network abnormal, please check your network connection";
        EXPECT_EQ (platform.alerts.notices[0].message, expected);
    }

    // Signed out: nothing is asked.
    services.setCloudMode (FakeServices::CloudMode::normal);
    mc->accessToken = {};
    const int before = cloudRequestCount();
    mc->refreshCloudPresetList();
    mc->cloudSaveButton.setEnabled (true);
    mc->cloudSaveButton.triggerClick();
    pumpMessages (30);
    EXPECT_EQ (cloudRequestCount(), before);
    EXPECT_TRUE (noticeHas ("Please log in first"));
}

TEST_F (PresetRoadTest, CloudSaveSendsTheRecordAndFailureKeepsItModified)
{
    services.addCloudPreset (serial, "MOTE", "Live", "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 1 ");
    select (8);
    signIn();
    clickPresetRow (1);
    ASSERT_TRUE (mc->cloudSaveButton.isEnabled());
    mc->motePage->moteOne_joyStick_slider_YCCAdd.triggerClick();
    pumpMessages (100);
    ASSERT_TRUE (mc->isPresetModified());
    const auto edited = pageRecord();

    // A failing service: said so, the page stays modified, the list as it was.
    for (auto mode : { FakeServices::CloudMode::serverError, FakeServices::CloudMode::garbage,
                       FakeServices::CloudMode::errorPage, FakeServices::CloudMode::wrongShape })
    {
        SCOPED_TRACE ((int) mode);
        services.setCloudMode (mode);
        platform.alerts.notices.clear();
        mc->cloudSaveButton.triggerClick();
        pumpMessages (30);
        EXPECT_TRUE (noticeHas ("Network abnormal, please check your network connection"));
        EXPECT_TRUE (mc->isPresetModified());
        EXPECT_EQ (rowNames(), juce::StringArray ({ "Preset 1(Read only)", "Live" }));
        EXPECT_EQ (services.cloudPresets()[0].data, "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 1 ");
    }

    services.setCloudMode (FakeServices::CloudMode::normal);
    platform.alerts.notices.clear();
    mc->cloudSaveButton.triggerClick();
    pumpMessages (30);
    const auto save = [&]
    {
        for (auto& r : services.requests())
            if (r.method == "POST")
                return r;
        return FakeServices::Request();
    }();
    EXPECT_EQ (save.body, std::string ("device_sn=") + serial + "&device_name=MOTE&key=Live&data="
                              + juce::URL::addEscapeChars (textOf (edited), true).toStdString());
    EXPECT_EQ (save.header ("Authorization"), "Bearer cloud-token-1");
    EXPECT_EQ (services.cloudPresets()[0].data, textOf (edited).toStdString());
    EXPECT_TRUE (noticeHas ("Saved successfully"));
    EXPECT_FALSE (mc->isPresetModified());
}

TEST_F (PresetRoadTest, NewPresetRenameSaveAsAndDelete)
{
    services.addCloudPreset (serial, "MOTE", "Live", "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 1 ");
    select (8);
    signIn();

    // New preset: the name dialog, then the model's starting text is saved.
    mc->cloudNewButton.triggerClick();
    pumpMessages (30);
    ASSERT_NE (openDialog(), nullptr);
    EXPECT_EQ (openDialog()->getComponentID(), "presetDialog");
    EXPECT_EQ (openDialog()->getName(), "New  preset");
    expectTextsReadable (*openDialog(), "the new-preset dialog", false);
    writePng (snapshot (*openDialog()), "preset-dialog-new.png");
    answerDialog ("OK", "Studio", true);
    auto r = lastRequest ("POST");
    EXPECT_EQ (r.param ("key"), "Studio");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Preset 1(Read only)", "Live", "Studio" }));
    EXPECT_EQ (services.cloudPresets()[1].data, "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0");

    // The same name again, an invalid one, a read-only one: refused, nothing saved.
    for (auto* name : { "Studio", "a/b", "MCU(Read only)", "" })
    {
        SCOPED_TRACE (name);
        platform.alerts.notices.clear();
        mc->cloudNewButton.triggerClick();
        pumpMessages (30);
        answerDialog ("OK", name, true);
        EXPECT_EQ (platform.alerts.notices.size(), 1u);
        EXPECT_EQ (services.cloudPresets().size(), 2u);
    }

    // Rename: the dialog starts with the name; the own name is a duplicate.
    platform.alerts.notices.clear();
    mc->handlePresetMenuResult (1, 1);
    pumpMessages (30);
    ASSERT_NE (openDialog(), nullptr);
    EXPECT_EQ (openDialog()->getTextEditor ("option")->getText(), "Live");
    expectTextsReadable (*openDialog(), "the rename dialog", false);
    writePng (snapshot (*openDialog()), "preset-dialog-rename.png");
    answerDialog ("OK");
    EXPECT_TRUE (noticeHas ("A preset with the same name already exists"));

    mc->handlePresetMenuResult (1, 1);
    pumpMessages (30);
    answerDialog ("OK", "Live 2", true);
    r = lastRequest ("POST");
    EXPECT_EQ (r.param ("id"), "101");
    EXPECT_EQ (r.param ("key"), "Live 2");
    EXPECT_EQ (r.param ("data"), "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 1 ");
    EXPECT_FALSE (r.hasParam ("token"));
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Preset 1(Read only)", "Live 2", "Studio" }));

    // Save as on the built-in row: the page's settings under a new name.
    setRecord (roadCases[0].record);
    mc->handlePresetMenuResult (0, 2);
    pumpMessages (30);
    expectTextsReadable (*openDialog(), "the save-as dialog", false);
    writePng (snapshot (*openDialog()), "preset-dialog-save-as.png");
    answerDialog ("OK", "Mine", true);
    EXPECT_EQ (lastRequest ("POST").param ("data"), textOf (roadCases[0].record).toStdString());
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Preset 1(Read only)", "Live 2", "Studio", "Mine" }));

    // Delete: confirmed; a failing service changes nothing and says so.
    mc->handlePresetMenuResult (2, 3);
    pumpMessages (30);
    ASSERT_NE (openDialog(), nullptr);
    expectTextsReadable (*openDialog(), "the delete question", false);
    writePng (snapshot (*openDialog()), "preset-dialog-delete.png");
    answerDialog ("Cancel");
    EXPECT_EQ (services.cloudPresets().size(), 3u);

    services.setCloudMode (FakeServices::CloudMode::garbage);
    platform.alerts.notices.clear();
    mc->handlePresetMenuResult (2, 3);
    pumpMessages (30);
    answerDialog ("OK");
    EXPECT_TRUE (noticeHas ("Network abnormal"));
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Preset 1(Read only)", "Live 2", "Studio", "Mine" }));

    services.setCloudMode (FakeServices::CloudMode::normal);
    mc->handlePresetMenuResult (2, 3);
    pumpMessages (30);
    answerDialog ("OK");
    r = lastRequest ("GET", "/api/v2/device/config/delete");
    EXPECT_EQ (r.target, std::string ("/api/v2/device/config/delete?device_sn=") + serial + "&device_name=MOTE&key=Studio");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Preset 1(Read only)", "Live 2", "Mine" }));
    EXPECT_LT (mc->sourceListBox.getSelectedRow(), 0);
}

TEST_F (PresetRoadTest, SaveAsChecksNamesAndAModelSwitchClosesTheDialog)
{
    select (8);
    signIn();
    struct Case { const char* name; juce::StringArray notices; };
    const Case cases[] = {
        { "a\\b", { "The name contains invalid characters, please change the name and try again" } },
        { "", { "Please enter the preset name" } },
        { "DAW(Read only)", { "The default default name cannot be the same" } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        platform.alerts.notices.clear();
        mc->handlePresetMenuResult (0, 2);
        pumpMessages (30);
        answerDialog ("OK", c.name, true);
        juce::StringArray shown;
        for (auto& n : platform.alerts.notices)
            shown.add (n.message);
        EXPECT_EQ (shown, c.notices);
        EXPECT_TRUE (services.cloudPresets().empty());
    }

    // No keyboard (no serial number) and an empty name: both said, nothing sent.
    mc->deviceSerialNumber = {};
    platform.alerts.notices.clear();
    mc->handlePresetMenuResult (0, 2);
    pumpMessages (30);
    answerDialog ("OK", "", true);
    ASSERT_EQ (platform.alerts.notices.size(), 2u);
    EXPECT_EQ (platform.alerts.notices[1].message, "Save failed, device not connected");

    // A dialog still open when the model changes is closed and does nothing.
    mc->deviceSerialNumber = serial;
    mc->handlePresetMenuResult (0, 2);
    pumpMessages (30);
    ASSERT_NE (openDialog(), nullptr);
    openDialog()->getTextEditor ("option")->setText ("Late");
    const int before = cloudRequestCount();
    select (9);
    ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 2000));
    pumpMessages (30);
    EXPECT_EQ (services.cloudPresets().size(), 0u);
    EXPECT_EQ (services.requestCount ("/api/v2/device/config"), before + 1);   // only the new model's list
}

// Every preset dialog with a name opens with the keyboard focus in the name field: the
// letters the user types at once are the name, and the preset is saved under it. New
// preset takes Return for OK; Save as and Rename are confirmed with a click on OK.
TEST_F (PresetRoadTest, NameDialogsTakeTheTypedNameAtOnce)
{
    services.addCloudPreset (serial, "MOTE", "Live", "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 1 ");
    select (8);
    signIn();
    showWindow();

    struct Case
    {
        const char* title;
        std::function<void()> open;
        const char* typed;
        bool returnConfirms;
        juce::StringArray rows;   // the preset list afterwards
    };
    const Case cases[] = {
        { "New  preset", [&] { clickInWindow (mc->cloudNewButton); }, "Studio", true,
          { "Preset 1(Read only)", "Live", "Studio" } },
        { "Save as new preset", [&] { chooseFromRowMenu (0, 2); }, "Mine", false,
          { "Preset 1(Read only)", "Live", "Studio", "Mine" } },
        { "Rename", [&] { chooseFromRowMenu (1, 1); }, "Live 2", false,
          { "Preset 1(Read only)", "Live 2", "Studio", "Mine" } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        platform.alerts.notices.clear();
        c.open();
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        ASSERT_EQ (dialog->getName(), c.title);
        auto* nameField = dialog->getTextEditor ("option");
        ASSERT_NE (nameField, nullptr);
        ASSERT_TRUE (focusWindow (*dialog));
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nameField);

        typeText (*dialog, c.typed);
        EXPECT_EQ (nameField->getText(), juce::String (c.typed));
        if (c.returnConfirms)
            pressKeys (*dialog, { juce::KeyPress (juce::KeyPress::returnKey) });
        else
        {
            auto* ok = buttonOf (*dialog, "OK");
            ASSERT_NE (ok, nullptr);
            Pointer pointer (*dialog);
            pointer.click (*ok);
        }
        ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 2000));
        pumpMessages (30);

        EXPECT_EQ (lastRequest ("POST").param ("key"), c.typed);
        EXPECT_EQ (rowNames(), c.rows);
        EXPECT_TRUE (platform.alerts.notices.empty());
    }
}

// A right click opens the preset menu; the item chosen there starts its command for the
// row that was clicked.
TEST_F (PresetRoadTest, RightClickMenuStartsTheCommandOfItsRow)
{
    services.addCloudPreset (serial, "MOTE", "Live", "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0 ");
    select (8);
    signIn();

    auto choose = [&] (int row, int item) { chooseFromRowMenu (row, item); };

    // "Delete" on the cloud row asks about that preset.
    choose (1, 3);
    ASSERT_NE (openDialog(), nullptr);
    EXPECT_EQ (openDialog()->getName(), "Are you want to delete the preset?");
    answerDialog ("OK");
    EXPECT_TRUE (services.cloudPresets().empty());
    EXPECT_EQ (mc->getNumRows(), 1);

    // "Save as" works on the built-in row; "Rename" there does nothing.
    choose (0, 1);
    EXPECT_EQ (openDialog(), nullptr);
    choose (0, 2);
    ASSERT_NE (openDialog(), nullptr);
    EXPECT_EQ (openDialog()->getName(), "Save as new preset");
    answerDialog ("Cancel");

    // Dismissing the menu (result 0) does nothing.
    const int before = (int) services.requests().size();
    choose (0, 0);
    EXPECT_EQ (openDialog(), nullptr);
    EXPECT_EQ ((int) services.requests().size(), before);
}

// The main component going away while a preset dialog is open takes the dialog with it;
// nothing is sent afterwards.
TEST_F (PresetRoadTest, ClosingTheWindowWithADialogOpen)
{
    select (8);
    signIn();
    mc->handlePresetMenuResult (0, 2);
    pumpMessages (30);
    ASSERT_NE (openDialog(), nullptr);
    openDialog()->getTextEditor ("option")->setText ("Late");
    const auto before = services.requests().size();
    mc.reset();
    ASSERT_TRUE (pumpUntil ([] { return openDialog() == nullptr; }, 2000));
    pumpMessages (50);
    EXPECT_EQ (services.requests().size(), before);
    EXPECT_TRUE (services.cloudPresets().empty());
}

TEST_F (PresetRoadTest, NewPresetWithoutSerialNumberAndLumoImportCancel)
{
    // A keyboard that has not told its serial number is filed under 32 "F".
    select (8);
    mc->accessToken = token;
    mc->signedIn = 1;
    mc->refreshCloudPresetList();
    EXPECT_EQ (mc->deviceSerialNumber, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_EQ (lastRequest ("GET").param ("device_sn"), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    mc->cloudNewButton.triggerClick();
    pumpMessages (30);
    answerDialog ("OK", "First", true);
    const auto save = lastRequest ("POST");
    EXPECT_EQ (save.param ("device_sn"), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_EQ (save.param ("key"), "First");
    EXPECT_EQ (mc->getNumRows(), 2);

    // Lumo Series: Import clears the list's selection and the cloud save, also when cancelled.
    select (7);
    clickPresetRow (1);
    ASSERT_EQ (mc->sourceListBox.getSelectedRow(), 1);
    mc->cloudSaveButton.setEnabled (true);
    mc->importButton.triggerClick();
    pumpMessages (20);
    ASSERT_TRUE (choosers.answer ({}));
    EXPECT_LT (mc->sourceListBox.getSelectedRow(), 0);
    EXPECT_FALSE (mc->cloudSaveButton.isEnabled());
}

TEST_F (PresetRoadTest, KsrCloudSaveThenListLoadGivesBackTheSameRecord)
{
    const auto factory = ReadOnlyPresets::table (ReadOnlyPresets::Family::ksr);
    services.addCloudPreset (serial, "KS6", "Live", factory[5].toStdString());   // "CC(Read only)"'s text
    select (4);
    signIn();
    const int cloudRow = mc->builtInPresetCount();
    clickPresetRow (cloudRow);
    ASSERT_TRUE (mc->cloudSaveButton.isEnabled());

    const auto edited = ksrRoadRecord();
    setRecord (edited);
    ASSERT_EQ (pageRecord(), edited);
    mc->cloudSaveButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return noticeHas ("Saved successfully"); }, 3000));

    // Another record on the page, then the cloud row again: the same 192 bytes.
    clickPresetRow (0);
    ASSERT_NE (pageRecord(), edited);
    clickPresetRow (cloudRow);
    EXPECT_EQ (pageRecord(), edited);
    EXPECT_FALSE (mc->isPresetModified());
}

