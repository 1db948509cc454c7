// The pictures of the MOTE+ editor page: the five section frames (selected in the
// accent, unselected in white; English and Chinese titles), the dashed frames of the
// joystick axes and knob panels, of the transport buttons and of the pad banks. The
// "+" and "-" buttons and the transport symbols are the MOTE page's own pictures.
#include "Catalogue.h"
#include "MotePagePainting.h"

namespace
{
// A frame whose title is about as tall on screen as the others', whatever the frame's
// height: the share of the page's height the frame takes on the page decides.
Pictures::Painter frame (const char* title, bool on, float pageHeightShare)
{
    const float titleFraction = juce::jlimit (0.03f, 0.09f, 0.021f / pageHeightShare);
    return [title, on, titleFraction] (juce::Graphics& g, juce::Rectangle<float> a)
    { MotePagePainting::sectionFrame (g, a, juce::String::fromUTF8 (title), on, titleFraction); };
}

struct FrameRow
{
    const char* on;
    const char* off;
    const char* onChinese;
    const char* offChinese;
    const char* english;
    const char* chinese;
    int width, height, chineseHeight;
    float pageHeightShare;
};

// clang-format off
const FrameRow frames[] = {
    { "motetwo_keyboard_frame_on", "motetwo_keyboard_frame_off", "motetwo_keyboard_frame_on_cn",
      "motetwo_keyboard_frame_off_cn", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 499, 271, 275, 0.267f },
    { "motetwo_knobs_frame_on", "motetwo_knobs_frame_off", "motetwo_knobs_frame_on_cn", "motetwo_knobs_frame_off_cn",
      "CONTROL KNOBS", "\xe6\x8e\xa7\xe5\x88\xb6\xe6\x97\x8b\xe9\x92\xae", 1414, 321, 325, 0.306f },
    { "motetwo_joystick_frame_on", "motetwo_joystick_frame_off", "motetwo_joystick_frame_on_cn",
      "motetwo_joystick_frame_off_cn", "JOYSTICK", "\xe6\x91\x87\xe6\x9d\x86", 897, 272, 275, 0.267f },
    { "motetwo_pads_frame_on", "motetwo_pads_frame_off", "motetwo_pads_frame_on_cn", "motetwo_pads_frame_off_cn",
      "PADS", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", 405, 605, 609, 0.588f },
    { "motetwo_transport_frame_on", "motetwo_transport_frame_off", "motetwo_transport_frame_on_cn",
      "motetwo_transport_frame_off_cn", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6",
      1839, 388, 391, 0.367f },
};
// clang-format on
} // namespace

namespace PictureCatalogue
{
void addMoteTwoPagePictures (std::vector<Pictures::Entry>& e)
{
    for (auto& f : frames)
    {
        e.push_back ({ f.on, f.width, f.height, frame (f.english, true, f.pageHeightShare) });
        e.push_back ({ f.off, f.width, f.height, frame (f.english, false, f.pageHeightShare) });
        e.push_back ({ f.onChinese, f.width, f.chineseHeight, frame (f.chinese, true, f.pageHeightShare) });
        e.push_back ({ f.offChinese, f.width, f.chineseHeight, frame (f.chinese, false, f.pageHeightShare) });
    }

    e.push_back ({ "motetwo_transport_line", 569, 336, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   { MotePagePainting::dashedRoundedRect (g, a, 22.0f, 2.0f, 8.0f, 4.0f,
                                                          juce::Colours::white.withAlpha ((juce::uint8) 60)); } });
    e.push_back ({ "motetwo_dashed_frame", 543, 317, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   { MotePagePainting::dashedRoundedRect (g, a, 22.0f, 2.0f, 8.5f, 3.5f,
                                                          juce::Colours::white.withAlpha ((juce::uint8) 26)); } });
    e.push_back ({ "motetwo_bank_frame", 125, 154, [] (juce::Graphics& g, juce::Rectangle<float> a)
                   { MotePagePainting::dashedRoundedRect (g, a, 10.0f, 1.5f, 5.0f, 3.0f, juce::Colour (0xff313131)); } });
}
} // namespace PictureCatalogue
