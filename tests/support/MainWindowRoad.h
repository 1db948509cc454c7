#pragma once

// The main window on the test platform, the way the road tests drive it: the port poll
// runs by hand, simulated keyboards are plugged into the fake MIDI ports, file choosers
// and alerts are answered by the test, and the page's record is reached as the preset
// commands reach it.
#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/FakeFileChoosers.h"
#include "fakes/SimulatedKeyboard.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "support/Pointer.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace testing_support
{
template <typename Base = ::testing::Test>
class MainWindowRoad : public Base
{
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        prepareProgramWideState();
        mc = std::make_unique<MainComponent>();
        mc->stopTimer(); // the port poll runs by hand
        mc->setSize (1050, 580);
        pumpMessages (20);
    }

    void TearDown() override
    {
        mc.reset();
        pumpMessages (10);
        Language::reset();
    }

    // One port poll, then the messages it causes.
    void poll (int settleMs = 200)
    {
        mc->timerCallback();
        pumpMessages (settleMs);
    }

    static void click (juce::Button& b, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            b.triggerClick();
            pumpMessages (30);
        }
    }

    // The window on the (virtual) screen; a click arrives through the window system, so
    // JUCE finds the component under the pointer as it does for a user. A control in the
    // page's view is scrolled into sight first, as a user scrolls.
    void showWindow() { Pointer::showOnScreen (*mc); }

    void clickInWindow (juce::Component& c)
    {
        Pointer pointer (*mc);
        pointer.click (c);
        pumpMessages (60);
    }

    // A click on a row of the preset list, through the window (the right button for the
    // row's menu).
    void clickPresetRow (int row, bool right = false)
    {
        auto& list = mc->sourceListBox;
        list.updateContent();
        list.scrollToEnsureRowIsOnscreen (row);
        // The row's own component, as the mouse finds it under the pointer.
        const auto centre = list.getRowPosition (row, true).getCentre();
        auto* rowComponent = list.getComponentAt (centre);
        ASSERT_NE (rowComponent, nullptr) << "row " << row;
        ASSERT_EQ (list.getRowContainingPosition (centre.x, centre.y), row);
        Pointer pointer (*mc);
        pointer.click (pointer.at (*rowComponent, rowComponent->getLocalPoint (&list, centre)),
                       right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
        pumpMessages (30);
    }

    bool noticeShown (const juce::String& text) const
    {
        for (auto& n : platform.alerts.notices)
            if (n.message == text || n.title == text)
                return true;
        return false;
    }

    // The shown page's record, as the preset commands reach it (empty without one).
    Bytes pageRecord()
    {
        auto r = mc->presetRecord();
        return r.bytes == nullptr || r.format == nullptr ? Bytes() : Bytes (r.bytes, r.bytes + r.format->recordSize);
    }

    TestPlatform platform;
    FakeFileChoosers choosers;
    std::unique_ptr<MainComponent> mc;

protected:
    // The bytes of a page's own settings record.
    template <typename Record>
    static Bytes bytesOf (const Record& r)
    {
        return Bytes (r.bytes.begin(), r.bytes.end());
    }

    // How many notices said this text, as their message or their title.
    int noticesShown (const juce::String& text) const
    {
        int n = 0;
        for (auto& notice : platform.alerts.notices)
            if (notice.message == text || notice.title == text)
                ++n;
        return n;
    }

    // A simulated keyboard's settings by the names of its byte map.
    template <typename Settings>
    static void giveSettings (SimulatedKeyboard& keyboard, const Settings& settings)
    {
        for (auto& [name, value] : settings)
            keyboard.setSetting (name, value);
    }

    // An Orvex keyboard's USB ids and firmware, as its answers give them.
    static SimulatedKeyboard::Options orvexOptions (int productId, const char* firmware = "1.0.4.0")
    {
        SimulatedKeyboard::Options o;
        o.usbVendorId = 0x1c75;
        o.usbProductId = productId;
        o.firmwareVersion = firmware;
        return o;
    }

    // Closes the window and opens a new one in Chinese or in English, its port poll run
    // by hand; false when the Chinese table does not load.
    bool reopenWindow (bool chinese)
    {
        mc.reset();
        pumpMessages (10);
        Language::reset();
        const bool loaded = ! chinese || Language::load (sourceFile ("resources/translations/translate.tnms"));
        mc = std::make_unique<MainComponent>();
        mc->stopTimer();
        return loaded;
    }
};
} // namespace testing_support

// ---- The velocity-curve dialog, the side panel and the window's texts, for the road tests.
// In a namespace of their own, beside the tests' own helpers of the same kind.
#include "updates/SidePanelMain.h"
#include "velocity/Window3Component.h"

#include <map>

namespace testing_support::window_road
{
// The content of the open dialog window of that kind, or nullptr.
template <typename Content>
Content* dialogContent()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* d = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (auto* content = dynamic_cast<Content*> (d->getContentComponent()))
                return content;
    return nullptr;
}

// The content of the open velocity-curve dialog, or nullptr.
inline Window3Component* curveDialog() { return dialogContent<Window3Component>(); }

// Closes every open dialog window, as the user closes it.
inline void closeDialogWindows()
{
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* d = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            delete d;
    pumpMessages (30);
}

// The translation tables beside the program, as installed.
inline void installTranslationTables (TestPlatform& platform)
{
    for (auto* name : { "translate.tnms", "translate_ES.tnms" })
        sourceFile (juce::String ("resources/translations/") + name)
            .copyFileTo (platform.platform.folders.executable.getChildFile (name));
}

// A click on the menu button opens the side panel; its content once it is built.
inline SidePanelMain* openSidePanel (MainComponent& mc)
{
    auto* previous = mc.sidePanel.getContent();
    mc.menuButton.triggerClick();
    pumpUntil ([&] { return mc.sidePanel.getContent() != previous && dynamic_cast<SidePanelMain*> (mc.sidePanel.getContent()) != nullptr; },
               3000);
    pumpMessages (60);
    return dynamic_cast<SidePanelMain*> (mc.sidePanel.getContent());
}

// A click on the window outside the open side panel, through the window, closes it. The
// click goes to the window's own background, where it presses nothing else.
inline void closeSidePanel (MainComponent& mc)
{
    Pointer pointer (mc);
    const auto outside = pointer.at (mc, pointer.freePointOf (mc));
    EXPECT_FALSE (mc.sidePanel.getBounds().toFloat().contains (outside));
    pointer.click (outside);
    pumpMessages (400);   // the panel slides out
    EXPECT_FALSE (mc.sidePanel.isPanelShowing());
}

// Every text and picture the window shows (labels, buttons, combo boxes, pictures of the
// visible components), keyed by where the component sits; the side panel is left out.
inline std::map<juce::String, juce::String> shownTexts (juce::Component& root, const juce::String& path = {})
{
    std::map<juce::String, juce::String> texts;
    int index = 0;
    for (auto* c : root.getChildren())
    {
        const auto where = path + "/" + juce::String (index++) + ":" + c->getName();
        if (! c->isVisible() || dynamic_cast<juce::SidePanel*> (c) != nullptr)
            continue;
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

// How many of the places show another text or picture in the second map.
inline int changedTexts (const std::map<juce::String, juce::String>& before, const std::map<juce::String, juce::String>& after)
{
    int n = 0;
    for (auto& [where, text] : before)
        if (auto it = after.find (where); it != after.end() && it->second != text)
            ++n;
    return n;
}
} // namespace testing_support::window_road
