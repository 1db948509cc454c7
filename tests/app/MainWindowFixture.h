#pragma once

#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"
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

    // A mouse event on a component, as the framework hands it to every listener.
    static juce::MouseEvent eventOn (juce::Component& c)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        auto centre = c.getLocalBounds().getCentre().toFloat();
        auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, centre, {}, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, now, centre, now, 1, false);
    }

    // The framework delivers an event on a hot-spot twice: once through the
    // hot-spot's own listener registration, once through the nested one.
    static void enter (MainComponent& mc, juce::Component& c, int times = 2)
    {
        for (int i = 0; i < times; ++i)
            mc.mouseEnter (eventOn (c));
    }
    static void exit (MainComponent& mc, juce::Component& c, int times = 2)
    {
        for (int i = 0; i < times; ++i)
            mc.mouseExit (eventOn (c));
    }
    static void press (MainComponent& mc, juce::Component& c, int times = 2)
    {
        for (int i = 0; i < times; ++i)
            mc.mouseDown (eventOn (c));
    }

    static juce::Rectangle<int> pixels (Layout::Rel r, const juce::Component& parent)
    {
        return Layout::toPixels (r, parent.getWidth(), parent.getHeight());
    }
};
