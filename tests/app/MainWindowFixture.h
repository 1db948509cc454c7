#pragma once

#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
#include "support/Pointer.h"
#include <gtest/gtest.h>

// A main window content on fake machine edges, off-screen.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { prepareProgramWideState(); }
    void TearDown() override { Language::reset(); }

    // Makes the Chinese table the program's language, as a CN system does at start-up.
    static void useChinese (TestPlatform& platform)
    {
        auto beside = platform.platform.folders.executable.getChildFile ("translate.tnms");
        testing_support::sourceFile ("resources/translations/translate.tnms").copyFileTo (beside);
        prepareProgramWideState();
    }

    // Selects a model as the user does. What the start-up port scan posted
    // (no keyboard: no device) is delivered first.
    static void select (MainComponent& mc, int id)
    {
        testing_support::pumpMessages (5);
        mc.modelSelector.setSelectedId (id, juce::sendNotificationSync);
    }

    // The user's pointer over a component of the shown window, off the window, and a click
    // on a component, delivered through the window: the framework's hit test picks the
    // component and tells it and every listener registered for it.
    static void enter (testing_support::Pointer& pointer, juce::Component& c) { pointer.moveTo (pointer.at (c)); }
    static void leave (testing_support::Pointer& pointer) { pointer.moveTo ({ -20.0f, -20.0f }); }
    static void press (testing_support::Pointer& pointer, juce::Component& c) { pointer.click (pointer.at (c)); }

    static juce::Rectangle<int> pixels (Layout::Rel r, const juce::Component& parent)
    {
        return Layout::toPixels (r, parent.getWidth(), parent.getHeight());
    }
};
