/*
 * Builds the tables of proportional rectangles that MainComponent applies in resized(): page
 * viewports, the device picture and its transfer block, the header, the hot-spot and highlight
 * overlays of each keyboard family, and a few fixed-pixel hidden controls. Each table is a list of
 * Placement rows, keyed by a component's name and, for highlight groups, by an element index.
 * find() looks a row up and toPixels() turns its fractions into pixels of the parent. The fixed
 * tables are function-local statics, built on the first call and returned by reference. The
 * model-dependent lists are built anew on each call from the model text and the USB product id.
 */
#include "Layout.h"

#include "resources/pictures/PictureNames.h"

#include <cmath>

namespace Layout
{
namespace
{
using PN = std::vector<Placement>;

// A value of a row of pictures, x0 + dx * i, kept to four decimals.
float rowValue (double x0, double dx, int i)
{
    // Rounds to four decimals in double before narrowing to float, so a computed row element
    // matches a literal written with four decimals; for example x0 0.335, dx 0.0118 and i 3 give
    // 0.3704.
    return (float) (std::round ((x0 + dx * i) * 10000.0) / 10000.0);
}

// A single component carries index -1, which findPart in MainComponent resolves through its name
// table rather than through a highlight group.
void add (PN& out, const char* key, Rel r) { out.push_back ({ key, -1, r }); }
// Group elements carry index 0 and up, and MainComponent looks them up in the group of pictures
// built under the same key. A group of one still needs index 0, as the keyboard glows below use.
void addGroup (PN& out, const char* key, int index, Rel r) { out.push_back ({ key, index, r }); }

// A row of equal pictures: element i at x0 + dx * i.
void addRow (PN& out, const char* key, int count, double x0, double dx, float y, float w, float h)
{
    // A count of zero or less adds nothing; x0 and dx stay in double until rowValue rounds each
    // element.
    for (int i = 0; i < count; ++i)
        addGroup (out, key, i, { rowValue (x0, dx, i), y, w, h });
}

// ---- Plexa 49, MOTE, Plexa 25: one layout each ------------------------------
void addPlexa49 (PN& out)
{
    // Each section's hot-spot ("Line"), hover glow (50) and selected glow (100) share or nearly
    // share one rectangle, and every rectangle here is a fraction of the main window, not of the
    // device picture.
    add (out, "KeyboardLine", { 0.2371f, 0.7793f, 0.54f, 0.1379f });
    add (out, "keyboard50", { 0.234f, 0.776f, 0.545f, 0.146f });
    add (out, "keyboard100", { 0.234f, 0.776f, 0.545f, 0.146f });
    add (out, "KnobsLine", { 0.2142f, 0.8017f, 0.0209f, 0.0655f });
    add (out, "knobs50", { 0.2142f, 0.798f, 0.0219f, 0.0715f });
    add (out, "knobs100", { 0.2142f, 0.798f, 0.0219f, 0.0715f });
    add (out, "TouchLine", { 0.198f, 0.8689f, 0.0352f, 0.0603f });
    add (out, "TouchPad50", { 0.193f, 0.864f, 0.044f, 0.068f });
    add (out, "TouchPad100", { 0.193f, 0.864f, 0.044f, 0.068f });
    add (out, "TranspLeftLine", { 0.1971f, 0.8017f, 0.0171f, 0.0655f });
    // The left transport glows lie beside their hot-spot as the right ones do.
    add (out, "TransportLeft50", { 0.1958f, 0.8005f, 0.0171f, 0.0655f });
    add (out, "TransportLeft100", { 0.1958f, 0.8005f, 0.0171f, 0.0655f });
    add (out, "TranspRightLine", { 0.7838f, 0.7862f, 0.0171f, 0.0655f });
    add (out, "TransportRight50", { 0.7825f, 0.785f, 0.0171f, 0.0655f });
    add (out, "TransportRight100", { 0.7825f, 0.785f, 0.0171f, 0.0655f });
}

void addMote (PN& out)
{
    // Each MOTE section's hot-spot and its two glows get exactly the same rectangle.
    auto section = [&out] (const char* line, const char* hover, const char* selected, Rel r)
    {
        add (out, line, r);
        add (out, hover, r);
        add (out, selected, r);
    };
    section ("moteOne_KeyboardLine", "moteOne_keyboard50", "moteOne_keyboard100", { 0.3485f, 0.815f, 0.2965f, 0.1194f });
    section ("moteOne_joystickLine", "moteOne_joystick50", "moteOne_joystick100", { 0.3485f, 0.769f, 0.028f, 0.042f });
    section ("mote_TransportLine", "mote_transport50", "mote_transport100", { 0.387f, 0.758f, 0.052f, 0.045f });
    section ("moteTwo_PadsLine", "moteTwo_pads50", "moteTwo_pads100", { 0.5185f, 0.76f, 0.097f, 0.063f });
    section ("moteTwo_KnobsLine", "moteTwo_knobs50", "moteTwo_knobs100", { 0.44f, 0.767f, 0.078f, 0.045f });
}

void addPlexa25 (PN& out)
{
    // The Plexa 25 has only Line and 100 entries. Each glow is a little larger than its hot-spot
    // and sits slightly up and to the left of it.
    add (out, "PX25_KeyboardLine", { 0.419f, 0.8703f, 0.167f, 0.086f });
    add (out, "PX25_Keyboard100", { 0.416f, 0.8673f, 0.172f, 0.095f });
    add (out, "PX25_KnobsLine", { 0.4712f, 0.76f, 0.062f, 0.0325f });
    add (out, "PX25_Knobs100", { 0.4692f, 0.759f, 0.065f, 0.0395f });
    add (out, "PX25_TouchLine", { 0.427f, 0.7679f, 0.0222f, 0.0633f });
    add (out, "PX25_Touch100", { 0.424f, 0.7639f, 0.0272f, 0.0703f });
    add (out, "PX25_TranspLine", { 0.552f, 0.838f, 0.0271f, 0.0165f });
    add (out, "PX25_Transp100", { 0.55f, 0.835f, 0.0321f, 0.0225f });
    add (out, "PX25_PadLine", { 0.471f, 0.799f, 0.062f, 0.0515f });
    add (out, "PX25_Pad100", { 0.467f, 0.793f, 0.069f, 0.0615f });
    add (out, "PX25_ArpLine", { 0.552f, 0.822f, 0.0271f, 0.0145f });
    add (out, "PX25_Arp100", { 0.55f, 0.819f, 0.0321f, 0.0225f });
}

// ---- Orvex: one column per size ----------------------------------------------
void addOrvex6 (PN& out)
{
    // The Line entries are the hot-spots. The second block places the glow groups MainComponent
    // builds, some as one picture and some as rows of eight.
    add (out, "ORVX_KeyboardLine", { 0.312f, 0.81f, 0.404f, 0.127f });
    add (out, "ORVX_XknobLine", { 0.289f, 0.76f, 0.016f, 0.035f });
    add (out, "ORVX_KnobsLine", { 0.345f, 0.757f, 0.092f, 0.017f });
    add (out, "ORVX_TranspLine", { 0.31f, 0.7675f, 0.03f, 0.029f });
    add (out, "ORVX_ButtonLine", { 0.345f, 0.784f, 0.092f, 0.013f });
    add (out, "ORVX_FeaderLine", { 0.597f, 0.756f, 0.09f, 0.038f });
    add (out, "ORVX_PadLine", { 0.477f, 0.7535f, 0.117f, 0.029f });
    add (out, "ORVX_SustainLine", { 0.285f, 0.824f, 0.025f, 0.01f });
    add (out, "ORVX_XbandLine", { 0.2838f, 0.914f, 0.026f, 0.017f });
    add (out, "ORVX_WhileLine", { 0.285f, 0.845f, 0.0235f, 0.063f });

    addGroup (out, "ORVX_Keyboard100", 0, { 0.312f, 0.81f, 0.404f, 0.127f });
    addGroup (out, "ORVX__Xknob100", 0, { 0.2828f, 0.7492f, 0.0292f, 0.0576f });
    // Eight knob glows in one row: element i lies at 0.335 + 0.0118 * i, so the last one, i 7,
    // lies at 0.4176.
    addRow (out, "ORVX__Knobs100", 8, 0.335, 0.0118, 0.742f, 0.029f, 0.049f);
    // Six transport glows in two rows of three. i % 3 picks the column and i < 3 the upper row, so
    // i 4 lands at x 0.308 + 0.0103 = 0.3183, y 0.78.
    for (int i = 0; i < 6; ++i)
        addGroup (out, "ORVX_Transp100", i, { rowValue (0.308, 0.0103, i % 3), i < 3 ? 0.7625f : 0.78f, 0.0145f, 0.0215f });
    addRow (out, "ORVX_Button100", 8, 0.342, 0.0119, 0.78f, 0.0145f, 0.0215f);
    addGroup (out, "ORVX__Feader100", 0, { 0.597f, 0.754f, 0.09f, 0.038f });
    addRow (out, "ORVX__Pad100", 8, 0.4755, 0.0147, 0.75f, 0.0175f, 0.035f);
    // The three pedal glows are placed one by one. The middle one, index 1, is wider and taller
    // and sits higher than the two outer ones.
    addGroup (out, "ORVX_Sustain100", 0, { 0.2798f, 0.8163f, 0.0175f, 0.026f });
    addGroup (out, "ORVX_Sustain100", 1, { 0.2863f, 0.808f, 0.0215f, 0.041f });
    addGroup (out, "ORVX_Sustain100", 2, { 0.2973f, 0.8163f, 0.0175f, 0.026f });
    addGroup (out, "ORVX__Xband100", 0, { 0.2808f, 0.909f, 0.033f, 0.03f });
    // Two wheel glows, side by side at the same height and size.
    addGroup (out, "ORVX__While100", 0, { 0.282f, 0.8365f, 0.017f, 0.078f });
    addGroup (out, "ORVX__While100", 1, { 0.2955f, 0.8365f, 0.017f, 0.078f });
}

void addOrvex8 (PN& out)
{
    // The same keys as the Orvex 6 with the Orvex 8's rectangles. addOrvex8H also reads this list
    // to derive its own rectangles.
    add (out, "ORVX_KeyboardLine", { 0.264f, 0.816f, 0.487f, 0.101f });
    add (out, "ORVX_XknobLine", { 0.2457f, 0.7785f, 0.014f, 0.024f });
    add (out, "ORVX_KnobsLine", { 0.397f, 0.773f, 0.078f, 0.019f });
    add (out, "ORVX_TranspLine", { 0.368f, 0.781f, 0.026f, 0.026f });
    add (out, "ORVX_ButtonLine", { 0.397f, 0.795f, 0.078f, 0.01f });
    add (out, "ORVX_FeaderLine", { 0.612f, 0.769f, 0.076f, 0.038f });
    add (out, "ORVX_PadLine", { 0.508f, 0.772f, 0.098f, 0.023f });
    add (out, "ORVX_SustainLine", { 0.2405f, 0.825f, 0.023f, 0.01f });
    add (out, "ORVX_XbandLine", { 0.2408f, 0.9f, 0.022f, 0.013f });
    add (out, "ORVX_WhileLine", { 0.241f, 0.845f, 0.022f, 0.047f });

    addGroup (out, "ORVX_Keyboard100", 0, { 0.264f, 0.816f, 0.487f, 0.101f });
    addGroup (out, "ORVX__Xknob100", 0, { 0.241f, 0.768f, 0.0225f, 0.046f });
    // The same row pattern as the Orvex 6 with a tighter pitch: element i lies at 0.389 + 0.0099 *
    // i.
    addRow (out, "ORVX__Knobs100", 8, 0.389, 0.0099, 0.759f, 0.025f, 0.046f);
    for (int i = 0; i < 6; ++i)
        addGroup (out, "ORVX_Transp100", i, { rowValue (0.366, 0.0087, i % 3), i < 3 ? 0.7755f : 0.79f, 0.013f, 0.0215f });
    addRow (out, "ORVX_Button100", 8, 0.395, 0.0098, 0.79f, 0.0135f, 0.0215f);
    addGroup (out, "ORVX__Feader100", 0, { 0.612f, 0.769f, 0.076f, 0.038f });
    addRow (out, "ORVX__Pad100", 8, 0.5065, 0.0122, 0.77f, 0.015f, 0.027f);
    addGroup (out, "ORVX_Sustain100", 0, { 0.2368f, 0.8173f, 0.015f, 0.026f });
    addGroup (out, "ORVX_Sustain100", 1, { 0.2438f, 0.81f, 0.016f, 0.041f });
    addGroup (out, "ORVX_Sustain100", 2, { 0.2518f, 0.8173f, 0.015f, 0.026f });
    addGroup (out, "ORVX__Xband100", 0, { 0.2383f, 0.894f, 0.028f, 0.026f });
    addGroup (out, "ORVX__While100", 0, { 0.2398f, 0.8385f, 0.0135f, 0.058f });
    addGroup (out, "ORVX__While100", 1, { 0.2508f, 0.8385f, 0.013f, 0.058f });
}

void addOrvex4 (PN& out)
{
    // The same keys as the Orvex 6 except the fader ones, so resized() sets no bounds for the
    // fader hot-spot or glow while an Orvex 4 id is seen.
    add (out, "ORVX_KeyboardLine", { 0.3388f, 0.814f, 0.351f, 0.12f });
    add (out, "ORVX_XknobLine", { 0.315f, 0.7685f, 0.016f, 0.029f });
    add (out, "ORVX_KnobsLine", { 0.3755f, 0.763f, 0.1f, 0.019f });
    add (out, "ORVX_TranspLine", { 0.339f, 0.7725f, 0.032f, 0.029f });
    add (out, "ORVX_ButtonLine", { 0.3755f, 0.79f, 0.1f, 0.0115f });
    add (out, "ORVX_PadLine", { 0.518f, 0.762f, 0.125f, 0.026f });
    add (out, "ORVX_SustainLine", { 0.308f, 0.825f, 0.029f, 0.01f });
    add (out, "ORVX_XbandLine", { 0.3088f, 0.913f, 0.027f, 0.014f });
    add (out, "ORVX_WhileLine", { 0.31f, 0.845f, 0.0245f, 0.059f });

    addGroup (out, "ORVX_Keyboard100", 0, { 0.3388f, 0.814f, 0.351f, 0.12f });
    addGroup (out, "ORVX__Xknob100", 0, { 0.31f, 0.755f, 0.0275f, 0.0576f });
    addRow (out, "ORVX__Knobs100", 8, 0.367, 0.0126, 0.7485f, 0.0285f, 0.049f);
    for (int i = 0; i < 6; ++i)
        addGroup (out, "ORVX_Transp100", i, { rowValue (0.336, 0.0113, i % 3), i < 3 ? 0.7675f : 0.785f, 0.0145f, 0.0215f });
    addRow (out, "ORVX_Button100", 8, 0.3738, 0.0126, 0.785f, 0.0145f, 0.0215f);
    addRow (out, "ORVX__Pad100", 8, 0.516, 0.0158, 0.757f, 0.0185f, 0.034f);
    addGroup (out, "ORVX_Sustain100", 0, { 0.3048f, 0.8173f, 0.0175f, 0.026f });
    addGroup (out, "ORVX_Sustain100", 1, { 0.3118f, 0.809f, 0.0215f, 0.041f });
    addGroup (out, "ORVX_Sustain100", 2, { 0.3223f, 0.8173f, 0.0175f, 0.026f });
    addGroup (out, "ORVX__Xband100", 0, { 0.3058f, 0.907f, 0.034f, 0.028f });
    addGroup (out, "ORVX__While100", 0, { 0.3073f, 0.8385f, 0.0167f, 0.0715f });
    addGroup (out, "ORVX__While100", 1, { 0.3218f, 0.8385f, 0.0167f, 0.0715f });
}

// The Orvex 8H picture shows the Orvex 8's layout at its own place and size,
// so its sections are the Orvex 8's carried from one picture rectangle onto
// the other.
void addOrvex8H (PN& out)
{
    // from equals the Orvex 8's device picture bounds and to equals the Orvex 8H's, exactly as
    // devicePicture returns them.
    const Rel from { 0.2304f, 0.767f, 0.53f, 0.16f };  // Orvex 8 picture
    const Rel to { 0.2154f, 0.749f, 0.56f, 0.2f };     // Orvex 8H picture
    // The same rounding as rowValue, so the carried values stay at four decimals.
    auto fourDecimals = [] (double v) { return (float) (std::round (v * 10000.0) / 10000.0); };

    // The rows are built into a scratch list so they can be mapped before they reach out.
    PN orvex8;
    addOrvex8 (orvex8);
    // p is a copy, so the scratch list stays as it is; keys and indices pass through unchanged.
    for (auto p : orvex8)
    {
        // The scale factors are 0.56 / 0.53 across and 0.2 / 0.16 = 1.25 down.
        const double sx = (double) to.w / from.w, sy = (double) to.h / from.h;
        // A corner keeps its offset from the picture's corner, scaled, while a size is only
        // scaled. The Orvex 8 keyboard hot-spot's x 0.264 becomes 0.2154 + 0.0336 * 1.0566 =
        // 0.2509, and its w 0.487 becomes 0.5146.
        p.rect = { fourDecimals (to.x + (p.rect.x - from.x) * sx), fourDecimals (to.y + (p.rect.y - from.y) * sy),
                   fourDecimals (p.rect.w * sx), fourDecimals (p.rect.h * sy) };
        out.push_back (p);
    }
}

// ---- Haldor -------------------------------------------------------------------
void addHaldor8 (PN& out)
{
    // Haldor 8: hot-spots first, then the glows. The knobs, transport, control knobs and pads are
    // rows built by addRow; the pedals and touch sliders are placed one by one.
    add (out, "HALDOR_KeyboardLine", { 0.233f, 0.8075f, 0.56f, 0.121f });
    add (out, "HALDOR_XknobLine", { 0.21f, 0.775f, 0.013f, 0.028f });
    add (out, "HALDOR_KnobsLine", { 0.391f, 0.776f, 0.076f, 0.013f });
    add (out, "HALDOR_TranspLine", { 0.33f, 0.7905f, 0.049f, 0.008f });
    add (out, "HALDOR_ControlKnobsLine", { 0.391f, 0.792f, 0.077f, 0.0065f });
    add (out, "HALDOR_PadLine", { 0.521f, 0.775f, 0.125f, 0.027f });
    add (out, "HALDOR_SustainLine", { 0.2035f, 0.8245f, 0.025f, 0.01f });
    add (out, "HALDOR_TouchSlidersLine", { 0.2045f, 0.845f, 0.025f, 0.07f });

    addGroup (out, "HALDOR_Keyboard100", 0, { 0.232f, 0.807f, 0.562f, 0.122f });
    addGroup (out, "HALDOR__Xknob100", 0, { 0.2f, 0.759f, 0.032f, 0.06f });
    addRow (out, "HALDOR__Knobs100", 8, 0.388, 0.01, 0.77f, 0.013f, 0.024f);
    // Six transport glows in a single row here, unlike the Orvex's two rows of three.
    addRow (out, "HALDOR_Transp100", 6, 0.325, 0.0082, 0.783f, 0.018f, 0.025f);
    addRow (out, "HALDOR__ControlKnobs100", 8, 0.388, 0.01, 0.784f, 0.014f, 0.025f);
    addRow (out, "HALDOR__Pad100", 8, 0.516, 0.0159, 0.766f, 0.023f, 0.043f);
    addGroup (out, "HALDOR_Sustain100", 0, { 0.1987f, 0.8173f, 0.0185f, 0.025f });
    addGroup (out, "HALDOR_Sustain100", 1, { 0.2056f, 0.809f, 0.022f, 0.04f });
    addGroup (out, "HALDOR_Sustain100", 2, { 0.2158f, 0.8173f, 0.019f, 0.025f });
    addGroup (out, "HALDOR__TouchSliders100", 0, { 0.1988f, 0.835f, 0.024f, 0.088f });
    addGroup (out, "HALDOR__TouchSliders100", 1, { 0.2118f, 0.835f, 0.025f, 0.088f });
}

void addHaldor6 (PN& out)
{
    // The same keys as the Haldor 8 with the Haldor 6's rectangles; overlays uses exactly one of
    // the two lists, chosen by haldorSize.
    add (out, "HALDOR_KeyboardLine", { 0.301f, 0.806f, 0.451f, 0.125f });
    add (out, "HALDOR_XknobLine", { 0.275f, 0.772f, 0.016f, 0.028f });
    add (out, "HALDOR_KnobsLine", { 0.3865f, 0.772f, 0.088f, 0.013f });
    add (out, "HALDOR_TranspLine", { 0.315f, 0.786f, 0.057f, 0.013f });
    add (out, "HALDOR_ControlKnobsLine", { 0.3865f, 0.789f, 0.088f, 0.008f });
    add (out, "HALDOR_PadLine", { 0.538f, 0.77f, 0.145f, 0.03f });
    add (out, "HALDOR_SustainLine", { 0.268f, 0.823f, 0.029f, 0.01f });
    add (out, "HALDOR_TouchSlidersLine", { 0.27f, 0.845f, 0.028f, 0.07f });

    addGroup (out, "HALDOR_Keyboard100", 0, { 0.3005f, 0.804f, 0.453f, 0.127f });
    addGroup (out, "HALDOR__Xknob100", 0, { 0.265f, 0.755f, 0.035f, 0.06f });
    addRow (out, "HALDOR__Knobs100", 8, 0.383, 0.0115, 0.767f, 0.014f, 0.024f);
    addRow (out, "HALDOR_Transp100", 6, 0.31, 0.0098, 0.78f, 0.018f, 0.025f);
    addRow (out, "HALDOR__ControlKnobs100", 8, 0.38, 0.0117, 0.78f, 0.018f, 0.025f);
    addRow (out, "HALDOR__Pad100", 8, 0.5325, 0.0184, 0.765f, 0.026f, 0.043f);
    addGroup (out, "HALDOR_Sustain100", 0, { 0.2623f, 0.8163f, 0.0215f, 0.025f });
    addGroup (out, "HALDOR_Sustain100", 1, { 0.2703f, 0.808f, 0.025f, 0.04f });
    addGroup (out, "HALDOR_Sustain100", 2, { 0.282f, 0.8163f, 0.0215f, 0.025f });
    addGroup (out, "HALDOR__TouchSliders100", 0, { 0.2628f, 0.835f, 0.025f, 0.09f });
    addGroup (out, "HALDOR__TouchSliders100", 1, { 0.2788f, 0.835f, 0.025f, 0.09f });
}

// ---- KSR: one column per model ---------------------------------------------------
struct KsrColumn
{
    // One rectangle per KSR section, read by ksrOverlays. pedals feeds the KSR_PadLine section and
    // its ksrPad pictures.
    Rel xKnob, keyboard, knobs, transport, wheels, pedals;
};

// The rows follow ksrColumnIndex's order (KS4, KS6, KS8, KS8H), and that index is used directly
// into this array.
const KsrColumn ksrColumns[] = {
    // KS4
    { { 0.258f, 0.7627f, 0.0235f, 0.037f }, { 0.292f, 0.804f, 0.4525f, 0.148f }, { 0.3575f, 0.766f, 0.0665f, 0.03f },
      { 0.437f, 0.764f, 0.1f, 0.033f }, { 0.2505f, 0.846f, 0.04f, 0.094f }, { 0.265f, 0.74f, 0.025f, 0.0235f } },
    // KS6
    { { 0.2244f, 0.7627f, 0.022f, 0.037f }, { 0.255f, 0.804f, 0.518f, 0.138f }, { 0.315f, 0.765f, 0.063f, 0.03f },
      { 0.389f, 0.764f, 0.092f, 0.033f }, { 0.216f, 0.843f, 0.04f, 0.088f }, { 0.23f, 0.74f, 0.025f, 0.0242f } },
    // KS8
    { { 0.18f, 0.7707f, 0.02f, 0.035f }, { 0.208f, 0.808f, 0.6085f, 0.125f }, { 0.2555f, 0.774f, 0.05f, 0.028f },
      { 0.315f, 0.769f, 0.075f, 0.033f }, { 0.1755f, 0.84f, 0.032f, 0.085f }, { 0.185f, 0.753f, 0.022f, 0.019f } },
    // KS8H
    { { 0.1805f, 0.7966f, 0.023f, 0.036f }, { 0.2105f, 0.841f, 0.6f, 0.107f }, { 0.3005f, 0.797f, 0.063f, 0.028f },
      { 0.379f, 0.797f, 0.073f, 0.029f }, { 0.18f, 0.866f, 0.03f, 0.062f }, { 0.192f, 0.747f, 0.018f, 0.019f } },
};

// Maps the model text to its row of ksrColumns by whole, case-sensitive comparison; any other
// text, empty included, gives -1.
int ksrColumnIndex (const juce::String& modelText)
{
    if (modelText == "KS4") return 0;
    if (modelText == "KS6") return 1;
    if (modelText == "KS8") return 2;
    if (modelText == "KS8H") return 3;
    return -1;
}
} // namespace

juce::Rectangle<int> toPixels (Rel r, int width, int height)
{
    // The sizes are made float so that each product is formed in single precision, as the
    // declaration describes.
    const auto w = (float) width, h = (float) height;
    // Each of the four values is rounded on its own. At 1050 by 580, x 0.2371 gives round(248.955)
    // = 249, and w 0.54 gives 567.
    return { juce::roundToInt (r.x * w), juce::roundToInt (r.y * h), juce::roundToInt (r.w * w), juce::roundToInt (r.h * h) };
}

std::optional<Rel> find (const std::vector<Placement>& placements, const juce::String& key, int index)
{
    // A linear search in list order, so a duplicated key and index resolves to its first row. The
    // key is compared as a juce::String against the stored C string, by content.
    for (auto& p : placements)
        if (key == p.key && p.index == index)
            return p.rect;
    // No row has that key and index; callers then leave the part where it is.
    return std::nullopt;
}

OrvexSize orvexSize (const juce::String& productId)
{
    // Whole, case-sensitive comparison; any other id, empty included, falls to the Orvex 4.
    if (productId == "2b66") return OrvexSize::orvex6;
    if (productId == "2b67") return OrvexSize::orvex8;
    if (productId == "2b49") return OrvexSize::orvex8H;
    return OrvexSize::orvex4;
}

HaldorSize haldorSize (const juce::String& productId)
{
    // Only "2b57" selects the Haldor 8. Every other id, empty included, gives the Haldor 6.
    return productId == "2b57" ? HaldorSize::haldor8 : HaldorSize::haldor6;
}

bool isKsrModel (const juce::String& modelText)
{
    // True only for the four texts ksrColumnIndex maps.
    return ksrColumnIndex (modelText) >= 0;
}

const std::vector<Placement>& pages()
{
    // Built once on the first call. The keys must match the page names findPart in MainComponent
    // resolves, or the page is never placed. Several pages are wider or taller than the window
    // itself, up to 2.26 times its height.
    static const PN table = {
        { "px49Page", -1, { 0, 0.0132f, 1.2f, 0.6379f } },
        { "motePage", -1, { 0, 0.0132f, 1.2f, 0.6379f } },
        { "moteTwoPage", -1, { 0, 0.0132f, 1.2f, 1.02f } },
        { "pedalViewPX49", -1, { 0, 0.0862f, 0.999f, 0.6379f } },
        { "pedalViewMote", -1, { 0, 0.0862f, 0.999f, 0.6379f } },
        { "pedalViewMoteTwo", -1, { 0, 0.0862f, 0.999f, 0.6379f } },
        { "lumoSeriesPage", -1, { 0, 0.0132f, 1.2f, 1.0f } },
        { "pedalViewLumoSeries", -1, { 0, 0.0862f, 0.835f, 1.0f } },
        { "px25Page", -1, { 0, 0.0132f, 1.0f, 1.25f } },
        { "pedalView25", -1, { 0, 0.0882f, 1.0f, 0.6379f } },
        { "ksrPage", -1, { 0, 0.0132f, 1.0f, 1.35f } },
        { "pedalViewKSV", -1, { 0, 0.0862f, 1.0f, 0.6379f } },
        { "orvxPage", -1, { 0, 0.0132f, 1.2f, 2.26f } },
        { "pedalViewORVX", -1, { 0, 0.0862f, 0.999f, 0.6379f } },
        { "haldorPage", -1, { 0, 0.0132f, 1.0f, 1.12f } },
        { "pedalViewHALDOR", -1, { 0, 0.0862f, 1.0f, 0.6379f } },
    };
    // A reference to the static table, valid for the program's life.
    return table;
}

std::optional<DevicePicture> devicePicture (const juce::String& modelText, const juce::String& productId)
{
    using namespace PictureNames;
    // The first match wins. Each row gives the picture's bounds, its keyboard picture, and whether
    // the transfer buttons form one row, which only the Plexa 25 sets.
    if (modelText == "Plexa 49") return DevicePicture { { 0.1904f, 0.762f, 0.6142f, 0.1724f }, px49Keyboard, false };
    // The same bounds as the Plexa 49 but no picture, since the Lumo page carries its own.
    if (modelText == "Lumo Series") return DevicePicture { { 0.1904f, 0.762f, 0.6142f, 0.1724f }, nullptr, false };
    if (modelText == "Plexa 25") return DevicePicture { { 0.4125f, 0.759f, 0.1782f, 0.2084f }, px25Keyboard, true };
    if (modelText == "KS4") return DevicePicture { { 0.2374f, 0.745f, 0.52f, 0.21f }, ks4Keyboard, false };
    if (modelText == "KS6") return DevicePicture { { 0.2054f, 0.747f, 0.58f, 0.2f }, ks6Keyboard, false };
    if (modelText == "KS8") return DevicePicture { { 0.1654f, 0.757f, 0.66f, 0.18f }, ks8Keyboard, false };
    if (modelText == "KS8H") return DevicePicture { { 0.1654f, 0.75f, 0.66f, 0.2f }, ks8hKeyboard, false };
    if (modelText == "MOTE") return DevicePicture { { 0.3439f, 0.762f, 0.3071f, 0.1724f }, moteKeyboard, false };
    if (modelText == "MOTE+") return DevicePicture { { 0.3439f, 0.762f, 0.3071f, 0.1724f }, motePlusKeyboard, false };
    // Orvex and Haldor pick bounds and picture by product id, not by the model text alone.
    if (modelText == "Orvex")
    {
        switch (orvexSize (productId))
        {
            case OrvexSize::orvex6: return DevicePicture { { 0.2704f, 0.746f, 0.4571f, 0.205f }, orvex6Keyboard, false };
            case OrvexSize::orvex8: return DevicePicture { { 0.2304f, 0.767f, 0.53f, 0.16f }, orvex8Keyboard, false };
            case OrvexSize::orvex8H: return DevicePicture { { 0.2154f, 0.749f, 0.56f, 0.2f }, orvex8hKeyboard, false };
            // The Orvex 4 leaves the switch and takes the return below it, as any unlisted value
            // would.
            case OrvexSize::orvex4: break;
        }
        return DevicePicture { { 0.2939f, 0.755f, 0.4071f, 0.19f }, orvex4Keyboard, false };
    }
    if (modelText == "Haldor")
    {
        if (haldorSize (productId) == HaldorSize::haldor8)
            return DevicePicture { { 0.194f, 0.762f, 0.608f, 0.17f }, haldor8Keyboard, false };
        return DevicePicture { { 0.2564f, 0.758f, 0.5071f, 0.177f }, haldor6Keyboard, false };
    }
    // No device or an unknown text; resized() then leaves the picture and the transfer block
    // unplaced.
    return std::nullopt;
}

const std::vector<Placement>& transferArrangement (bool row)
{
    // Read and send over export and import on the left, two by two; the cloud buttons sit under
    // the list on the right of the white panel.
    static const PN standard = {
        { "whitePanelImage", -1, { 0.159f, 0.7327f, 0.6742f, 0.2293f } },
        { "readButton", -1, { 0.015f, 0.73f, 0.065f, 0.117f } },
        { "sendButton", -1, { 0.085f, 0.73f, 0.065f, 0.117f } },
        { "exportButton", -1, { 0.015f, 0.847f, 0.065f, 0.117f } },
        { "importButton", -1, { 0.085f, 0.847f, 0.065f, 0.117f } },
        { "cloudNewButton", -1, { 0.84f, 0.847f, 0.065f, 0.117f } },
        { "cloudSaveButton", -1, { 0.91f, 0.847f, 0.065f, 0.117f } },
        { "sourceListBox", -1, { 0.84f, 0.7327f, 0.1333f, 0.1017f } },
    };
    // Every button on one line at y 0.808, spaced 0.07 apart, with a narrow white panel between
    // the two groups.
    static const PN inOneRow = {
        { "whitePanelImage", -1, { 0.4f, 0.7477f, 0.2042f, 0.2293f } },
        { "readButton", -1, { 0.11f, 0.808f, 0.065f, 0.117f } },
        { "sendButton", -1, { 0.18f, 0.808f, 0.065f, 0.117f } },
        { "exportButton", -1, { 0.25f, 0.808f, 0.065f, 0.117f } },
        { "importButton", -1, { 0.32f, 0.808f, 0.065f, 0.117f } },
        { "cloudNewButton", -1, { 0.62f, 0.808f, 0.065f, 0.117f } },
        { "cloudSaveButton", -1, { 0.69f, 0.808f, 0.065f, 0.117f } },
        { "sourceListBox", -1, { 0.76f, 0.81f, 0.1333f, 0.1037f } },
    };
    // Both tables are statics, so the returned reference stays valid after the call.
    return row ? inOneRow : standard;
}

const char* panelPicture (bool row)
{
    // The picture follows the same flag that picks the arrangement, so the panel and the button
    // layout always match.
    return row ? PictureNames::panelWhitePx25 : PictureNames::panelWhite;
}

Rel dividerLineRect (bool plexa25)
{
    // The Plexa 25's divider spans the full width and sits lower, at y 0.732; every other model's
    // divider sits under the header at 0.1293.
    return plexa25 ? Rel { 0.0f, 0.732f, 1.0f, 0.0017f } : Rel { 0.019f, 0.1293f, 0.9619f, 0.0017f };
}

std::vector<Placement> header (const juce::String& modelText, bool chineseActive)
{
    // Built on each call, because the divider depends on the model text and the no-device label's
    // x on the language. The velocity-curve button's negative x puts it just past the window's
    // left edge.
    return {
        { "signInButton", -1, { 0.8321f, 0.0401f, 0.0538f, 0.0501f } },
        { "userIcon", -1, { 0.7991f, 0.0431f, 0.0238f, 0.0431f } },
        { "userMenu", -1, { 0.8321f, 0.038f, 0.1138f, 0.0501f } },
        { "logoButton", -1, { 0.019f, 0.0344f, 0.1428f, 0.0689f } },
        { "velocityCurveButton", -1, { -0.042f, 0.0444f, 0.0328f, 0.042f } },
        { "menuButton", -1, { 0.9591f, 0.0431f, 0.0238f, 0.0431f } },
        { "dividerLine", -1, dividerLineRect (modelText == "Plexa 25") },
        { "deviceStatusAnimation", -1, { 0.3571f, 0.1724f, 0.2857f, 0.5172f } },
        { "deviceStatusPicture", -1, { 0.3571f, 0.1724f, 0.2857f, 0.5172f } },
        { "noDeviceLabel", -1, { chineseActive ? 0.3483f : 0.3523f, 0.7068f, 0.3047f, 0.0517f } },
        { "productLogoImage", -1, { 0.4142f, 0.8275f, 0.17f, 0.0948f } },
        { "modelSelector", -1, { 0.1952f, 0.0448f, 0.2238f, 0.0413f } },
        { "blankLabel", -1, { 0.4452f, 0.0448f, 0.2238f, 0.0413f } },
    };
}

std::vector<Placement> ksrOverlays (const juce::String& modelText)
{
    // An empty list for any text that is not a KSR model.
    PN out;
    const int column = ksrColumnIndex (modelText);
    if (column < 0)
        return out;

    const auto& c = ksrColumns[column];
    // As in addMote, the hot-spot, hover picture and selected picture of each section share one
    // rectangle.
    auto section = [&out] (const char* line, const char* hover, const char* selected, Rel r)
    {
        add (out, line, r);
        add (out, hover, r);
        add (out, selected, r);
    };
    section ("KSR_X_KnobLine", "ksrXKnob50", "ksrXKnob100", c.xKnob);
    section ("KSR_KeyboardLine", "ksrKeyboard50", "ksrKeyboard100", c.keyboard);
    section ("KSR_KnobsLine", "ksrKnobs50", "ksrKnobs100", c.knobs);
    section ("KSR_TranspLine", "ksrTransp50", "ksrTransp100", c.transport);
    section ("KSR_WheelsLine", "ksrWheels50", "ksrWheels100", c.wheels);
    section ("KSR_PadLine", "ksrPad50", "ksrPad100", c.pedals);

    // Runs after all sections exist and overrides only the KS8H's knob pictures and the width of
    // its selected transport picture. The hot-spots keep the column's rectangles.
    if (column == 3)  // the KS8H's knob glows and selected transport glow differ from their hot-spots
        for (auto& p : out)
        {
            // p.key is a C string, so it is wrapped in juce::String for a content comparison
            // rather than a pointer comparison.
            if (juce::String (p.key) == "ksrKnobs50" || juce::String (p.key) == "ksrKnobs100")
                p.rect = { 0.2995f, 0.797f, 0.0635f, 0.028f };
            else if (juce::String (p.key) == "ksrTransp100")
                p.rect.w = 0.075f;
        }
    return out;
}

std::vector<Placement> overlays (const juce::String& modelText, const juce::String& productId)
{
    // Every family except KSR is always present, so switching between these models changes only
    // visibility, not placement. One Orvex variant and one Haldor variant are chosen by product
    // id.
    PN out;
    addPlexa49 (out);
    addMote (out);
    addPlexa25 (out);

    switch (orvexSize (productId))
    {
        case OrvexSize::orvex6: addOrvex6 (out); break;
        case OrvexSize::orvex8: addOrvex8 (out); break;
        case OrvexSize::orvex8H: addOrvex8H (out); break;
        case OrvexSize::orvex4: addOrvex4 (out); break;
    }

    if (haldorSize (productId) == HaldorSize::haldor8)
        addHaldor8 (out);
    else
        addHaldor6 (out);

    // The KSR rows come last, and only for a selected KSR model.
    for (auto& p : ksrOverlays (modelText))
        out.push_back (p);
    return out;
}

const std::vector<PixelPlacement>& hiddenControls()
{
    // Absolute pixels, not fractions: these controls keep these bounds whatever the window's size.
    static const std::vector<PixelPlacement> table = {
        { "midiOutputSelector", { 408, 8, 184, 24 } },
        { "sentMidiButton", { 850, 22, 102, 24 } },
        { "rescanButton", { 200, 8, 72, 24 } },
        { "emptyButton", { 420, 462, 102, 24 } },
        { "midiInputSelector", { 688, 8, 280, 24 } },
        { "onScreenKeyboard", { 10, 502, 765, 80 } },
        { "midiMonitorLog", { 410, 50, 360, 400 } },
    };
    return table;
}
} // namespace Layout
