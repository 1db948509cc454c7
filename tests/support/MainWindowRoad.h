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

    void click (juce::Button& b, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            b.triggerClick();
            pumpMessages (30);
        }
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
};
} // namespace testing_support
