// The pictures of the Plexa 25 editor page: the eight section frames (selected in the
// accent, unselected in white; English and Chinese titles), the dashed panels of the
// knobs, the transport buttons, the touch strips and the CV groups, the dark box under
// the 0 V note and octave, and the three transport symbols. The "+" and "-" buttons
// are the ones the Plexa pages share.
#include "Catalogue.h"
#include "MotePagePainting.h"

#include <string>

namespace
{
const juce::Colour symbolGrey { 0xff858585 };

// A frame whose title is about as tall on screen as the others', whatever the frame's
// height: the share of the page's height the frame takes on the page decides.
Pictures::Painter frame (const char* title, bool on, float pageHeightShare)
{
    const float titleFraction = juce::jlimit (0.03f, 0.12f, 0.016f / pageHeightShare);
    return [title, on, titleFraction] (juce::Graphics& g, juce::Rectangle<float> a)
    { MotePagePainting::sectionFrame (g, a, juce::String::fromUTF8 (title), on, titleFraction); };
}

Pictures::Painter dashedPanel (float radius, int alpha)
{
    return [radius, alpha] (juce::Graphics& g, juce::Rectangle<float> a)
    {
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (a.reduced (2.0f), radius);
        MotePagePainting::dashedRoundedRect (g, a, radius, 3.0f, 9.0f, 4.0f,
                                             juce::Colours::white.withAlpha ((juce::uint8) alpha));
    };
}

struct FrameRow
{
    const char* stem;
    const char* english;
    const char* chinese;
    int width, height, chineseWidth, chineseHeight;
    float pageHeightShare;
};

// clang-format off
const FrameRow frames[] = {
    { "px25_arp_frame",        "ARPEGGIATOR",         "琶音器",     1371, 371, 1238, 378, 0.1931f },
    { "px25_controller_frame", "CONTROLLER SETTINGS", "控制器设置", 735,  446, 735,  452, 0.2206f },
    { "px25_cv_frame",         "CV OUTPUTS",          "CV 输出",    2039, 447, 2039, 453, 0.2206f },
    { "px25_keyboard_frame",   "KEYBOARD",            "键盘",       734,  447, 734,  453, 0.2256f },
    { "px25_knobs_frame",      "CONTROL KNOBS",       "控制旋钮",   2042, 447, 2042, 453, 0.2256f },
    { "px25_pads_frame",       "PADS",                "打击垫",     1061, 596, 1061, 602, 0.2965f },
    { "px25_touch_frame",      "TOUCH STRIPS",        "触摸条",     1404, 369, 1538, 375, 0.1931f },
    { "px25_transport_frame",  "TRANSPORT",           "走带控制",   1713, 596, 1713, 602, 0.2965f },
};
// clang-format on
} // namespace

namespace PictureCatalogue
{
void addPlexa25PagePictures (std::vector<Pictures::Entry>& e)
{
    // The catalogue keeps the names as they stand: spelt out once, here, for the program's life.
    static const auto names = []
    {
        std::vector<std::string> n;
        for (auto& f : frames)
            for (auto* suffix : { "_on", "_off", "_on_cn", "_off_cn" })
                n.push_back (std::string (f.stem) + suffix);
        return n;
    }();
    size_t i = 0;
    for (auto& f : frames)
    {
        e.push_back ({ names[i++].c_str(), f.width, f.height, frame (f.english, true, f.pageHeightShare) });
        e.push_back ({ names[i++].c_str(), f.width, f.height, frame (f.english, false, f.pageHeightShare) });
        e.push_back ({ names[i++].c_str(), f.chineseWidth, f.chineseHeight, frame (f.chinese, true, f.pageHeightShare) });
        e.push_back ({ names[i++].c_str(), f.chineseWidth, f.chineseHeight, frame (f.chinese, false, f.pageHeightShare) });
    }

    e.push_back ({ "px25_knob_frame", 492, 398, dashedPanel (22.0f, 80) });
    e.push_back ({ "px25_transport_panel", 551, 546, dashedPanel (22.0f, 80) });
    e.push_back ({ "px25_mod_strip_frame", 537, 318, dashedPanel (22.0f, 80) });
    e.push_back ({ "px25_pitch_strip_frame", 947, 318, dashedPanel (22.0f, 80) });
    e.push_back ({ "px25_cv_group_wide", 1026, 398, dashedPanel (22.0f, 80) });
    e.push_back ({ "px25_cv_group", 405, 398, dashedPanel (22.0f, 80) });
    e.push_back ({ "px25_cv_note_back", 270, 136, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   {
                       g.setColour (juce::Colour (0xff292929));
                       g.fillRoundedRectangle (a, a.getHeight() * 0.2f);
                   } });

    e.push_back ({ "px25_symbol_play", 12, 14, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   {
                       juce::Path p;
                       p.addTriangle (a.getX() + a.getWidth() * 0.1f, a.getY(), a.getX() + a.getWidth() * 0.1f,
                                      a.getBottom(), a.getRight(), a.getCentreY());
                       g.setColour (symbolGrey);
                       g.fillPath (p);
                   } });
    e.push_back ({ "px25_symbol_stop", 12, 12, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   {
                       g.setColour (symbolGrey);
                       g.fillRect (a.reduced (a.getWidth() * 0.06f));
                   } });
    e.push_back ({ "px25_symbol_record", 12, 12, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   {
                       g.setColour (symbolGrey);
                       g.fillEllipse (a.reduced (a.getWidth() * 0.04f));
                   } });
}
} // namespace PictureCatalogue
