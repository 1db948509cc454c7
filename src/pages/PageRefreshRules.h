#pragma once

// The rules every page's refreshFromRecord() shares when it sets its controls from
// its settings record: how record bytes are read, how sliders, switches and the
// velocity-curve button are set. The pages' listeners then react as to the user.
//
// Record bytes are unsigned (0..255). A value from outside (a dump, a preset) that lies
// outside its control's range is limited once, here, where it arrives: the control is
// set to the limited value, and the byte forms below write the limited value back into
// the record, so that record and control agree even when the control already showed
// that value and its listener does not run.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace page_refresh
{
// A record byte as a value.
inline int recordValue (uint8_t b) noexcept { return (int) b; }

// A value over two bytes: low + 128 x high.
inline int twoByteValue (uint8_t low, uint8_t high) noexcept { return (int) low + 128 * (int) high; }

// A value limited to a whole-number slider's range.
inline int limitToSlider (const juce::Slider& slider, int value)
{
    return juce::jlimit ((int) std::ceil (slider.getMinimum()), (int) std::floor (slider.getMaximum()), value);
}

// A value slider: set to the value limited to its range; its listener runs later when
// the slider's value changed. Returns the limited value.
inline int setSlider (juce::Slider& slider, int value)
{
    const auto limited = limitToSlider (slider, value);
    slider.setValue (limited, juce::sendNotificationAsync);
    return limited;
}

// A value slider of one record byte: the byte becomes the limited value at once.
inline void setSliderFromByte (juce::Slider& slider, uint8_t& byte)
{
    byte = (uint8_t) setSlider (slider, recordValue (byte));
}

// A forced slider: 0 first, then the limited value, so the listener runs even when the
// value is unchanged (unless both are 0). Returns the limited value.
inline int setForcedSlider (juce::Slider& slider, int value)
{
    const auto limited = limitToSlider (slider, value);
    slider.setValue (0.0, juce::sendNotificationAsync);
    slider.setValue (limited, juce::sendNotificationAsync);
    return limited;
}

// A combo box: the item with that id (none for an id it does not hold); its listener runs later.
inline void setComboBox (juce::ComboBox& box, int id)
{
    box.setSelectedId (id, juce::sendNotificationAsync);
}

// A label's number, in decimal, without notification.
inline void setLabelNumber (juce::Label& label, int value)
{
    label.setText (juce::String (value), juce::dontSendNotification);
}

// Switches ------------------------------------------------------------------------------

// Posted-click rule (KSR, Plexa 49, Plexa 25): the on code switches on at once (the
// listener runs if it was off); the off code shows on and posts a click that turns it
// off; any other code leaves the switch.
inline void setPostedClickSwitch (juce::Button& button, int code, int onCode, int offCode)
{
    if (code == onCode)
    {
        button.setToggleState (true, juce::sendNotification);
    }
    else if (code == offCode)
    {
        button.setToggleState (true, juce::dontSendNotification);
        button.triggerClick();
    }
}

// Direct rule (MOTE and MOTE Two transport switches): every code but 0 is on; the
// listener runs at once when the state changes. The byte becomes 1 or 0 at once.
inline void setDirectSwitch (juce::Button& button, uint8_t& byte)
{
    byte = byte != 0 ? 1 : 0;
    button.setToggleState (byte != 0, juce::sendNotification);
}

// Forced rule (Orvex, Haldor): the switch ends at the target and its listener runs
// exactly once, whatever it showed before.
inline void setForcedSwitch (juce::Button& button, bool target)
{
    button.setToggleState (! target, juce::dontSendNotification);
    button.setToggleState (target, juce::sendNotification);
}

// Silent rule (the MOTE Two pad type switch): no listener runs. The byte becomes 1 or 0.
inline void setSilentSwitch (juce::Button& button, uint8_t& byte)
{
    byte = byte != 0 ? 1 : 0;
    button.setToggleState (byte != 0, juce::dontSendNotification);
}

// Velocity-curve button ---------------------------------------------------------------

// The columns of the text rule.
enum class CurveTextColumn
{
    plexa,  // Plexa 49 (byte 45), Plexa 25 (byte 0)
    ks,     // KS4, KS6, KS8 (byte 3)
    ks8h,   // KS8H (byte 3)
    mote    // MOTE, MOTE Two (byte 1)
};

// The curve's name (untranslated), or null when the code leaves the text unchanged.
inline const char* curveName (CurveTextColumn column, int code) noexcept
{
    static const char* const plexa[] = { "Linear", "Soft", "Hard", "Fixed", "Custom" };
    static const char* const ks[] = { "Linear", "Linear", "Fixed", "Soft", "Hard", "Custom" };
    static const char* const ks8h[] = { "Grand Piano", "Grand Piano", "Orcjestra", "Synthesizer", "Fixed Max", "Custom" };
    static const char* const mote[] = { "Linear", "Custom" };

    auto pick = [code] (const auto& names) -> const char*
    {
        return code >= 0 && code < (int) std::size (names) ? names[code] : nullptr;
    };
    switch (column)
    {
        case CurveTextColumn::plexa: return pick (plexa);
        case CurveTextColumn::ks:    return pick (ks);
        case CurveTextColumn::ks8h:  return pick (ks8h);
        case CurveTextColumn::mote:  return pick (mote);
    }
    return nullptr;
}

// Text rule: the translated curve name; a code without a name leaves the text.
inline void setCurveButtonText (juce::Button& button, CurveTextColumn column, int code)
{
    if (auto* name = curveName (column, code))
        button.setButtonText (TRANS (name));
}

// The curve pictures of the picture rule (Orvex, Haldor).
enum class CurvePicture { normal, fixed, soft, hard, custom };

// Orvex byte 5: 0 Normal, 1 Fixed, 2 Soft, 3 Hard, 4 Custom; others unchanged.
inline std::optional<CurvePicture> orvexCurvePicture (int code) noexcept
{
    static const CurvePicture pictures[] = { CurvePicture::normal, CurvePicture::fixed, CurvePicture::soft,
                                             CurvePicture::hard, CurvePicture::custom };
    if (code >= 0 && code < 5)
        return pictures[code];
    return std::nullopt;
}

// Haldor byte 74: 1 Normal, 2 Soft, 3 Hard, 4 Fixed, 5 Custom; others unchanged.
inline std::optional<CurvePicture> haldorCurvePicture (int code) noexcept
{
    static const CurvePicture pictures[] = { CurvePicture::normal, CurvePicture::soft, CurvePicture::hard,
                                             CurvePicture::fixed, CurvePicture::custom };
    if (code >= 1 && code <= 5)
        return pictures[code - 1];
    return std::nullopt;
}

// Picture rule: the button takes the picture's size and shows it slightly faded,
// darker while pressed.
inline void setCurvePicture (juce::ImageButton& button, const juce::Image& picture)
{
    button.setImages (true, true, true,
                      picture, 0.965f, juce::Colours::transparentBlack,
                      juce::Image(), 1.0f, juce::Colours::transparentBlack,
                      juce::Image(), 1.0f, juce::Colour (0x42424242),
                      0.0f);
}
} // namespace page_refresh
