/*
 * Builds the fixed table of devices and their sections, with every rectangle a fraction of the
 * reference window. Small builders fill Section and Device records and make glow lists: a
 * hover/selected pair on one rectangle, a single glow, or the numbered elements of an image group.
 * Per-family column structs hold one model's numbers, and a family builder turns them into
 * sections. makeAll runs once, on the first call to all(), and find and findByPicture search that
 * table by model and product id or by picture name.
 */
#include "DeviceSections.h"
#include "PictureNames.h"

#include <cstring>

namespace DeviceSections
{
namespace
{
namespace N = PictureNames;

// The standard panel behind every keyboard but the Plexa 25.
constexpr Area standardPanel { 0.159f, 0.7327f, 0.6742f, 0.2293f };

// first defaults to 0. Keyboards pass a first-note value through it, and transport sections pass
// the first symbol.
Section section (const char* hotSpot, Area a, Look look, int items, std::vector<Glow> glows, int first = 0)
{
    Section s;
    s.hotSpot = hotSpot;
    s.hotSpotArea = a;
    s.look = look;
    s.items = items;
    s.first = first;
    s.glows = std::move (glows);
    return s;
}

// A hover and a selected glow on one rectangle.
std::vector<Glow> pair (const char* hoverComponent, const char* hoverPicture,
                        const char* selectedComponent, const char* selectedPicture, Area a)
{
    // Both glows have element index 0 and share one rectangle. With distinct component names, as
    // every call here passes, isGroup does not treat the pair as a group.
    return { { hoverComponent, 0, a, hoverPicture }, { selectedComponent, 0, a, selectedPicture } };
}

std::vector<Glow> one (const char* component, const char* picture, Area a)
{
    return { { component, 0, a, picture } };
}

// The elements of an image group standing in a row: x0 + dx * i.
std::vector<Glow> row (const char* group, const char* picture, int n, float x0, float dx, float y, float w, float h)
{
    // Every element shares the group name, y, width and height, so a row of two or more makes the
    // section a group.
    std::vector<Glow> glows;
    for (int i = 0; i < n; ++i)
        glows.push_back ({ group, i, { x0 + dx * (float) i, y, w, h }, picture });
    return glows;
}

// Six transport buttons in two rows of three.
std::vector<Glow> twoRowsOfThree (const char* group, const char* picture, float x0, float dx, float y0, float y1, float w, float h)
{
    std::vector<Glow> glows;
    // Elements 0 to 2 lie on y0 and 3 to 5 on y1, with columns taken from i % 3.
    for (int i = 0; i < 6; ++i)
        glows.push_back ({ group, i, { x0 + dx * (float) (i % 3), i < 3 ? y0 : y1, w, h }, picture });
    return glows;
}

// The three pedal buttons; the middle one has a picture of its own.
std::vector<Glow> pedals (const char* group, Area a0, Area a1, Area a2)
{
    // Element 1 uses its own picture. The outer two share one picture, which keeps them the same
    // size in groupCore.
    return { { group, 0, a0, N::orvexPedalGlow100 }, { group, 1, a1, N::orvexMiddlePedalGlow100 }, { group, 2, a2, N::orvexPedalGlow100 } };
}

Device device (const char* model, const char* productId, const char* name, const char* picture, Area area,
               std::vector<Section> sections, const char* panel = N::panelWhite, Area panelArea = standardPanel)
{
    // The panel defaults to the white panel picture and the standard panel rectangle.
    Device d;
    d.model = model;
    d.productId = productId;
    d.name = name;
    d.picture = picture;
    d.pictureArea = area;
    d.panel = panel;
    d.panelArea = panelArea;
    d.sections = std::move (sections);
    return d;
}

Device plexa49()
{
    // The two transport halves have three items each, starting at symbols 0 and 3, so the left
    // shows rewind, forward and stop and the right shows play, record and loop.
    return device ("Plexa 49", "", "Plexa 49", N::px49Keyboard, { 0.1904f, 0.762f, 0.6142f, 0.1724f },
        {
            section ("KeyboardLine", { 0.2371f, 0.7793f, 0.54f, 0.1379f }, Look::keyboard, 29,
                     pair ("keyboard50", N::px49KeyboardGlow50, "keyboard100", N::px49KeyboardGlow100, { 0.234f, 0.776f, 0.545f, 0.146f })),
            section ("KnobsLine", { 0.2142f, 0.8017f, 0.0209f, 0.0655f }, Look::knobs, 2,
                     pair ("knobs50", N::px49KnobsGlow50, "knobs100", N::px49KnobsGlow100, { 0.2142f, 0.798f, 0.0219f, 0.0715f })),
            section ("TouchLine", { 0.198f, 0.8689f, 0.0352f, 0.0603f }, Look::touchPad, 1,
                     pair ("TouchPad50", N::px49TouchPadGlow50, "TouchPad100", N::px49TouchPadGlow100, { 0.193f, 0.864f, 0.044f, 0.068f })),
            // The left pair has no rectangle of its own in the window's layout; it lies
            // beside its hot-spot as the right pair does beside its own.
            section ("TranspLeftLine", { 0.1971f, 0.8017f, 0.0171f, 0.0655f }, Look::transport, 3,
                     pair ("TransportLeft50", N::px49TransportGlow50, "TransportLeft100", N::px49TransportGlow100, { 0.1958f, 0.8005f, 0.0171f, 0.0655f }), 0),
            section ("TranspRightLine", { 0.7838f, 0.7862f, 0.0171f, 0.0655f }, Look::transport, 3,
                     pair ("TransportRight50", N::px49TransportGlow50, "TransportRight100", N::px49TransportGlow100, { 0.7825f, 0.785f, 0.0171f, 0.0655f }), 3),
        });
}

Device plexa25()
{
    // This device uses its own panel picture and panel rectangle. Its transport starts at symbol
    // 2, so it shows stop, play and record.
    return device ("Plexa 25", "", "Plexa 25", N::px25Keyboard, { 0.4125f, 0.759f, 0.1782f, 0.2084f },
        {
            section ("PX25_KeyboardLine", { 0.419f, 0.8703f, 0.167f, 0.086f }, Look::keyboard, 15,
                     one ("PX25_Keyboard100", N::px25KeyboardGlow100, { 0.416f, 0.8673f, 0.172f, 0.095f })),
            section ("PX25_KnobsLine", { 0.4712f, 0.76f, 0.062f, 0.0325f }, Look::knobs, 4,
                     one ("PX25_Knobs100", N::px25KnobsGlow100, { 0.4692f, 0.759f, 0.065f, 0.0395f })),
            section ("PX25_TouchLine", { 0.427f, 0.7679f, 0.0222f, 0.0633f }, Look::touchStrips, 2,
                     one ("PX25_Touch100", N::px25TouchGlow100, { 0.424f, 0.7639f, 0.0272f, 0.0703f })),
            section ("PX25_TranspLine", { 0.552f, 0.838f, 0.0271f, 0.0165f }, Look::transport, 3,
                     one ("PX25_Transp100", N::px25TransportGlow100, { 0.55f, 0.835f, 0.0321f, 0.0225f }), 2),
            section ("PX25_PadLine", { 0.471f, 0.799f, 0.062f, 0.0515f }, Look::pads, 8,
                     one ("PX25_Pad100", N::px25PadsGlow100, { 0.467f, 0.793f, 0.069f, 0.0615f })),
            section ("PX25_ArpLine", { 0.552f, 0.822f, 0.0271f, 0.0145f }, Look::arpeggiator, 1,
                     one ("PX25_Arp100", N::px25ArpGlow100, { 0.55f, 0.819f, 0.0321f, 0.0225f })),
        },
        N::panelWhitePx25, { 0.4f, 0.7477f, 0.2042f, 0.2293f });
}

std::vector<Section> moteSections (bool plus)
{
    // Every glow rectangle equals its hot-spot. The transport's six items show all six symbols
    // from rewind on.
    std::vector<Section> s {
        section ("moteOne_KeyboardLine", { 0.3485f, 0.815f, 0.2965f, 0.1194f }, Look::keyboard, 15,
                 pair ("moteOne_keyboard50", N::moteKeyboardGlow50, "moteOne_keyboard100", N::moteKeyboardGlow100, { 0.3485f, 0.815f, 0.2965f, 0.1194f })),
        section ("moteOne_joystickLine", { 0.3485f, 0.769f, 0.028f, 0.042f }, Look::joystick, 1,
                 pair ("moteOne_joystick50", N::moteJoystickGlow50, "moteOne_joystick100", N::moteJoystickGlow100, { 0.3485f, 0.769f, 0.028f, 0.042f })),
        section ("mote_TransportLine", { 0.387f, 0.758f, 0.052f, 0.045f }, Look::transport, 6,
                 pair ("mote_transport50", N::moteTransportGlow50, "mote_transport100", N::moteTransportGlow100, { 0.387f, 0.758f, 0.052f, 0.045f })),
    };
    // The extended model adds the pads and knobs after the three shared sections.
    if (plus)
    {
        s.push_back (section ("moteTwo_PadsLine", { 0.5185f, 0.76f, 0.097f, 0.063f }, Look::pads, 8,
                              pair ("moteTwo_pads50", N::motePlusPadsGlow50, "moteTwo_pads100", N::motePlusPadsGlow100, { 0.5185f, 0.76f, 0.097f, 0.063f })));
        s.push_back (section ("moteTwo_KnobsLine", { 0.44f, 0.767f, 0.078f, 0.045f }, Look::knobs, 4,
                              pair ("moteTwo_knobs50", N::motePlusKnobsGlow50, "moteTwo_knobs100", N::motePlusKnobsGlow100, { 0.44f, 0.767f, 0.078f, 0.045f })));
    }
    return s;
}

// The KSR sections: one column of the window's KSR table.
struct KsrColumn
{
    const char* model;
    const char* picture;
    Area pictureArea;
    // knobs is the knob hot-spot and knobsGlow its glow rectangle. transport is both the hot-spot
    // and the hover glow, while transportSelected is the selected glow's rectangle.
    Area xKnob, keyboard, knobs, knobsGlow, transport, transportSelected, wheels, pedals;
    const char* keyboardGlow50;
    const char* keyboardGlow100;
    // whiteKeys and firstNote become the keyboard section's items and first.
    int whiteKeys;
    int firstNote;
};

Device ksr (const KsrColumn& c)
{
    // Each glow list is a hover/selected pair, so no section here is a group. The two-item pedal
    // section is drawn as sockets and glows as ellipses.
    return device (c.model, "", c.model, c.picture, c.pictureArea,
        {
            section ("KSR_X_KnobLine", c.xKnob, Look::knob, 1, pair ("ksrXKnob50", N::ksrXKnobGlow50, "ksrXKnob100", N::ksrXKnobGlow100, c.xKnob)),
            section ("KSR_KeyboardLine", c.keyboard, Look::keyboard, c.whiteKeys,
                     pair ("ksrKeyboard50", c.keyboardGlow50, "ksrKeyboard100", c.keyboardGlow100, c.keyboard), c.firstNote),
            section ("KSR_KnobsLine", c.knobs, Look::knobs, 4, pair ("ksrKnobs50", N::ksrKnobsGlow50, "ksrKnobs100", N::ksrKnobsGlow100, c.knobsGlow)),
            section ("KSR_TranspLine", c.transport, Look::transport, 6,
                     { { "ksrTransp50", 0, c.transport, N::ksrTransportGlow50 }, { "ksrTransp100", 0, c.transportSelected, N::ksrTransportGlow100 } }),
            section ("KSR_WheelsLine", c.wheels, Look::wheels, 2, pair ("ksrWheels50", N::ksrWheelsGlow50, "ksrWheels100", N::ksrWheelsGlow100, c.wheels)),
            section ("KSR_PadLine", c.pedals, Look::pedals, 2, pair ("ksrPad50", N::ksrPedalGlow50, "ksrPad100", N::ksrPedalGlow100, c.pedals)),
        });
}

// One column of the Orvex table.
struct OrvexColumn
{
    const char* productId;
    const char* name;
    const char* picture;
    Area pictureArea;
    const char* keyboardGlow;
    int whiteKeys;
    int firstNote;
    // The hot-spot rectangles, one per section.
    Area keyboard, xKnobLine, knobsLine, transpLine, buttonLine, faderLine, padLine, sustainLine, xBandLine, wheelLine;
    // The glow rectangle of the single large knob.
    Area xKnob;
    // Parameters for a group row: start x, step, y, width and height, passed to row().
    float knobsX, knobsDx, knobsY, knobsW, knobsH;
    // The transport's two rows lie at transpY0 and transpY1.
    float transpX, transpDx, transpY0, transpY1, transpW, transpH;
    float buttonX, buttonDx, buttonY, buttonW, buttonH;
    // Whether there is a fader bank. faderLine, faderGlow and faderPicture are read only when this
    // is set.
    bool faders;
    Area faderGlow;
    const char* faderPicture;
    float padX, padDx, padY, padW, padH;
    Area sustain0, sustain1, sustain2;
    Area xBand;
    Area wheel0, wheel1;
};

Device orvex (const OrvexColumn& c)
{
    // Sections built with row, twoRowsOfThree or pedals are groups and get one control per glow.
    // The wheels form a two-element group written out inline.
    std::vector<Section> s {
        section ("ORVX_KeyboardLine", c.keyboard, Look::keyboard, c.whiteKeys, one ("ORVX_Keyboard100", c.keyboardGlow, c.keyboard), c.firstNote),
        section ("ORVX_XknobLine", c.xKnobLine, Look::knob, 1, one ("ORVX__Xknob100", N::orvexXKnobGlow100, c.xKnob)),
        section ("ORVX_KnobsLine", c.knobsLine, Look::knobs, 8, row ("ORVX__Knobs100", N::orvexKnobGlow100, 8, c.knobsX, c.knobsDx, c.knobsY, c.knobsW, c.knobsH)),
        section ("ORVX_TranspLine", c.transpLine, Look::transport, 6,
                 twoRowsOfThree ("ORVX_Transp100", N::orvexButtonGlow100, c.transpX, c.transpDx, c.transpY0, c.transpY1, c.transpW, c.transpH)),
        section ("ORVX_ButtonLine", c.buttonLine, Look::buttons, 8, row ("ORVX_Button100", N::orvexButtonGlow100, 8, c.buttonX, c.buttonDx, c.buttonY, c.buttonW, c.buttonH)),
        section ("ORVX_PadLine", c.padLine, Look::pads, 8, row ("ORVX__Pad100", N::orvexPadGlow100, 8, c.padX, c.padDx, c.padY, c.padW, c.padH)),
        section ("ORVX_SustainLine", c.sustainLine, Look::pedals, 3, pedals ("ORVX_Sustain100", c.sustain0, c.sustain1, c.sustain2)),
        section ("ORVX_XbandLine", c.xBandLine, Look::xBand, 1, one ("ORVX__Xband100", N::orvexXBandGlow100, c.xBand)),
        section ("ORVX_WhileLine", c.wheelLine, Look::wheels, 2,
                 { { "ORVX__While100", 0, c.wheel0, N::orvexWheelGlow100 }, { "ORVX__While100", 1, c.wheel1, N::orvexWheelGlow100 } }),
    };
    // The fader bank's glow is one picture over all eight faders (element 0 of the group).
    if (c.faders)
        s.insert (s.begin() + 5, section ("ORVX_FeaderLine", c.faderLine, Look::faders, 8, one ("ORVX__Feader100", c.faderPicture, c.faderGlow)));
    // Every column shares one model string, so find tells these devices apart only by product id.
    return device ("Orvex", c.productId, c.name, c.picture, c.pictureArea, std::move (s));
}

// Positional aggregate initialisation, so the values must follow OrvexColumn's member order
// exactly.
const OrvexColumn orvex6Column {
    "2b66", "Orvex 6", N::orvex6Keyboard, { 0.2704f, 0.746f, 0.4571f, 0.205f }, N::orvex6KeyboardGlow100, 36, 0,
    { 0.312f, 0.81f, 0.404f, 0.127f }, { 0.289f, 0.76f, 0.016f, 0.035f }, { 0.345f, 0.757f, 0.092f, 0.017f },
    { 0.31f, 0.7675f, 0.03f, 0.029f }, { 0.345f, 0.784f, 0.092f, 0.013f }, { 0.597f, 0.756f, 0.09f, 0.038f },
    { 0.477f, 0.7535f, 0.117f, 0.029f }, { 0.285f, 0.824f, 0.025f, 0.01f }, { 0.2838f, 0.914f, 0.026f, 0.017f },
    { 0.285f, 0.845f, 0.0235f, 0.063f },
    { 0.2828f, 0.7492f, 0.0292f, 0.0576f },
    0.335f, 0.0118f, 0.742f, 0.029f, 0.049f,
    0.308f, 0.0103f, 0.7625f, 0.78f, 0.0145f, 0.0215f,
    0.342f, 0.0119f, 0.78f, 0.0145f, 0.0215f,
    true, { 0.597f, 0.754f, 0.09f, 0.038f }, N::orvexFadersGlow100,
    0.4755f, 0.0147f, 0.75f, 0.0175f, 0.035f,
    { 0.2798f, 0.8163f, 0.0175f, 0.026f }, { 0.2863f, 0.808f, 0.0215f, 0.041f }, { 0.2973f, 0.8163f, 0.0175f, 0.026f },
    { 0.2808f, 0.909f, 0.033f, 0.03f },
    { 0.282f, 0.8365f, 0.017f, 0.078f }, { 0.2955f, 0.8365f, 0.017f, 0.078f },
};

const OrvexColumn orvex8Column {
    "2b67", "Orvex 8", N::orvex8Keyboard, { 0.2304f, 0.767f, 0.53f, 0.16f }, N::orvex8KeyboardGlow100, 52, 9,
    { 0.264f, 0.816f, 0.487f, 0.101f }, { 0.2457f, 0.7785f, 0.014f, 0.024f }, { 0.397f, 0.773f, 0.078f, 0.019f },
    { 0.368f, 0.781f, 0.026f, 0.026f }, { 0.397f, 0.795f, 0.078f, 0.01f }, { 0.612f, 0.769f, 0.076f, 0.038f },
    { 0.508f, 0.772f, 0.098f, 0.023f }, { 0.2405f, 0.825f, 0.023f, 0.01f }, { 0.2408f, 0.9f, 0.022f, 0.013f },
    { 0.241f, 0.845f, 0.022f, 0.047f },
    { 0.241f, 0.768f, 0.0225f, 0.046f },
    0.389f, 0.0099f, 0.759f, 0.025f, 0.046f,
    0.366f, 0.0087f, 0.7755f, 0.79f, 0.013f, 0.0215f,
    0.395f, 0.0098f, 0.79f, 0.0135f, 0.0215f,
    true, { 0.612f, 0.769f, 0.076f, 0.038f }, N::orvex8FadersGlow100,
    0.5065f, 0.0122f, 0.77f, 0.015f, 0.027f,
    { 0.2368f, 0.8173f, 0.015f, 0.026f }, { 0.2438f, 0.81f, 0.016f, 0.041f }, { 0.2518f, 0.8173f, 0.015f, 0.026f },
    { 0.2383f, 0.894f, 0.028f, 0.026f },
    { 0.2398f, 0.8385f, 0.0135f, 0.058f }, { 0.2508f, 0.8385f, 0.013f, 0.058f },
};

// There is no fader bank, so faders is false and the fader fields are empty. Its empty product id
// makes it find's fallback for this model.
const OrvexColumn orvex4Column {
    "", "Orvex 4", N::orvex4Keyboard, { 0.2939f, 0.755f, 0.4071f, 0.19f }, N::orvex4KeyboardGlow100, 29, 0,
    { 0.3388f, 0.814f, 0.351f, 0.12f }, { 0.315f, 0.7685f, 0.016f, 0.029f }, { 0.3755f, 0.763f, 0.1f, 0.019f },
    { 0.339f, 0.7725f, 0.032f, 0.029f }, { 0.3755f, 0.79f, 0.1f, 0.0115f }, {},
    { 0.518f, 0.762f, 0.125f, 0.026f }, { 0.308f, 0.825f, 0.029f, 0.01f }, { 0.3088f, 0.913f, 0.027f, 0.014f },
    { 0.31f, 0.845f, 0.0245f, 0.059f },
    { 0.31f, 0.755f, 0.0275f, 0.0576f },
    0.367f, 0.0126f, 0.7485f, 0.0285f, 0.049f,
    0.336f, 0.0113f, 0.7675f, 0.785f, 0.0145f, 0.0215f,
    0.3738f, 0.0126f, 0.785f, 0.0145f, 0.0215f,
    false, {}, nullptr,
    0.516f, 0.0158f, 0.757f, 0.0185f, 0.034f,
    { 0.3048f, 0.8173f, 0.0175f, 0.026f }, { 0.3118f, 0.809f, 0.0215f, 0.041f }, { 0.3223f, 0.8173f, 0.0175f, 0.026f },
    { 0.3058f, 0.907f, 0.034f, 0.028f },
    { 0.3073f, 0.8385f, 0.0167f, 0.0715f }, { 0.3218f, 0.8385f, 0.0167f, 0.0715f },
};

// The Orvex 8H has no overlay rectangles of its own: its sections are the Orvex 8's,
// carried over from the Orvex 8 picture's rectangle to its own, so that they lie on
// the same parts of the (same-looking) instrument.
Device orvex8H()
{
    auto d = orvex (orvex8Column);
    d.productId = "2b49";
    d.name = "Orvex 8H";
    d.picture = N::orvex8hKeyboard;
    auto from = d.pictureArea;
    Area to { 0.2154f, 0.749f, 0.56f, 0.2f };
    // The same linear mapping as DevicePainting::map, but from one window area to another.
    auto move = [from, to] (Area a)
    {
        return Area { to.x + (a.x - from.x) / from.w * to.w, to.y + (a.y - from.y) / from.h * to.h,
                      a.w / from.w * to.w, a.h / from.h * to.h };
    };
    for (auto& s : d.sections)
    {
        s.hotSpotArea = move (s.hotSpotArea);
        for (auto& g : s.glows)
            g.area = move (g.area);
    }
    // pictureArea is replaced last. move works on its own copy of the old area anyway.
    d.pictureArea = to;
    return d;
}

struct HaldorColumn
{
    const char* productId;
    const char* name;
    const char* picture;
    Area pictureArea;
    const char* keyboardGlow;
    int whiteKeys;
    int firstNote;
    // The hot-spot rectangles, one per section.
    Area keyboardLine, xKnobLine, knobsLine, transpLine, controlLine, padLine, sustainLine, slidersLine;
    // The glow rectangles of the keyboard and the single large knob.
    Area keyboard, xKnob;
    float knobsX, knobsDx, knobsY, knobsW, knobsH;
    // Here the transport is a single row of six, built with row().
    float transpX, transpDx, transpY, transpW, transpH;
    float controlX, controlDx, controlY, controlW, controlH;
    float padX, padDx, padY, padW, padH;
    Area sustain0, sustain1, sustain2;
    Area slider0, slider1;
};

Device haldor (const HaldorColumn& c)
{
    // The touch sliders form a two-element group written out inline, so each slider gets its own
    // glow core.
    return device ("Haldor", c.productId, c.name, c.picture, c.pictureArea,
        {
            section ("HALDOR_KeyboardLine", c.keyboardLine, Look::keyboard, c.whiteKeys, one ("HALDOR_Keyboard100", c.keyboardGlow, c.keyboard), c.firstNote),
            section ("HALDOR_XknobLine", c.xKnobLine, Look::knob, 1, one ("HALDOR__Xknob100", N::haldorKnobGlow100, c.xKnob)),
            section ("HALDOR_KnobsLine", c.knobsLine, Look::knobs, 8, row ("HALDOR__Knobs100", N::haldorKnobGlow100, 8, c.knobsX, c.knobsDx, c.knobsY, c.knobsW, c.knobsH)),
            section ("HALDOR_TranspLine", c.transpLine, Look::transport, 6, row ("HALDOR_Transp100", N::haldorButtonGlow100, 6, c.transpX, c.transpDx, c.transpY, c.transpW, c.transpH)),
            section ("HALDOR_ControlKnobsLine", c.controlLine, Look::buttons, 8,
                     row ("HALDOR__ControlKnobs100", N::haldorButtonGlow100, 8, c.controlX, c.controlDx, c.controlY, c.controlW, c.controlH)),
            section ("HALDOR_PadLine", c.padLine, Look::pads, 8, row ("HALDOR__Pad100", N::haldorPadGlow100, 8, c.padX, c.padDx, c.padY, c.padW, c.padH)),
            section ("HALDOR_SustainLine", c.sustainLine, Look::pedals, 3, pedals ("HALDOR_Sustain100", c.sustain0, c.sustain1, c.sustain2)),
            section ("HALDOR_TouchSlidersLine", c.slidersLine, Look::touchStrips, 2,
                     { { "HALDOR__TouchSliders100", 0, c.slider0, N::haldorTouchSliderGlow100 },
                       { "HALDOR__TouchSliders100", 1, c.slider1, N::haldorTouchSliderGlow100 } }),
        });
}

// Positional aggregate initialisation, following HaldorColumn's member order.
const HaldorColumn haldor8Column {
    "2b57", "Haldor 8", N::haldor8Keyboard, { 0.194f, 0.762f, 0.608f, 0.17f }, N::haldor8KeyboardGlow100, 52, 9,
    { 0.233f, 0.8075f, 0.56f, 0.121f }, { 0.21f, 0.775f, 0.013f, 0.028f }, { 0.391f, 0.776f, 0.076f, 0.013f },
    { 0.33f, 0.7905f, 0.049f, 0.008f }, { 0.391f, 0.792f, 0.077f, 0.0065f }, { 0.521f, 0.775f, 0.125f, 0.027f },
    { 0.2035f, 0.8245f, 0.025f, 0.01f }, { 0.2045f, 0.845f, 0.025f, 0.07f },
    { 0.232f, 0.807f, 0.562f, 0.122f }, { 0.2f, 0.759f, 0.032f, 0.06f },
    0.388f, 0.01f, 0.77f, 0.013f, 0.024f,
    0.325f, 0.0082f, 0.783f, 0.018f, 0.025f,
    0.388f, 0.01f, 0.784f, 0.014f, 0.025f,
    0.516f, 0.0159f, 0.766f, 0.023f, 0.043f,
    { 0.1987f, 0.8173f, 0.0185f, 0.025f }, { 0.2056f, 0.809f, 0.022f, 0.04f }, { 0.2158f, 0.8173f, 0.019f, 0.025f },
    { 0.1988f, 0.835f, 0.024f, 0.088f }, { 0.2118f, 0.835f, 0.025f, 0.088f },
};

// An empty product id makes this column find's fallback for its model.
const HaldorColumn haldor6Column {
    "", "Haldor 6", N::haldor6Keyboard, { 0.2564f, 0.758f, 0.5071f, 0.177f }, N::haldor6KeyboardGlow100, 36, 0,
    { 0.301f, 0.806f, 0.451f, 0.125f }, { 0.275f, 0.772f, 0.016f, 0.028f }, { 0.3865f, 0.772f, 0.088f, 0.013f },
    { 0.315f, 0.786f, 0.057f, 0.013f }, { 0.3865f, 0.789f, 0.088f, 0.008f }, { 0.538f, 0.77f, 0.145f, 0.03f },
    { 0.268f, 0.823f, 0.029f, 0.01f }, { 0.27f, 0.845f, 0.028f, 0.07f },
    { 0.3005f, 0.804f, 0.453f, 0.127f }, { 0.265f, 0.755f, 0.035f, 0.06f },
    0.383f, 0.0115f, 0.767f, 0.014f, 0.024f,
    0.31f, 0.0098f, 0.78f, 0.018f, 0.025f,
    0.38f, 0.0117f, 0.78f, 0.018f, 0.025f,
    0.5325f, 0.0184f, 0.765f, 0.026f, 0.043f,
    { 0.2623f, 0.8163f, 0.0215f, 0.025f }, { 0.2703f, 0.808f, 0.025f, 0.04f }, { 0.282f, 0.8163f, 0.0215f, 0.025f },
    { 0.2628f, 0.835f, 0.025f, 0.09f }, { 0.2788f, 0.835f, 0.025f, 0.09f },
};

std::vector<Device> makeAll()
{
    // The order matters: find keeps the last empty-id device of a model, findByPicture returns the
    // first match, and findUse keeps the first of equally good glows.
    std::vector<Device> d;
    d.push_back (plexa49());
    d.push_back (plexa25());
    d.push_back (ksr ({ "KS4", N::ks4Keyboard, { 0.2374f, 0.745f, 0.52f, 0.21f },
                        { 0.258f, 0.7627f, 0.0235f, 0.037f }, { 0.292f, 0.804f, 0.4525f, 0.148f },
                        { 0.3575f, 0.766f, 0.0665f, 0.03f }, { 0.3575f, 0.766f, 0.0665f, 0.03f },
                        { 0.437f, 0.764f, 0.1f, 0.033f }, { 0.437f, 0.764f, 0.1f, 0.033f },
                        { 0.2505f, 0.846f, 0.04f, 0.094f }, { 0.265f, 0.74f, 0.025f, 0.0235f },
                        N::ks4KeyboardGlow50, N::ks4KeyboardGlow100, 29, 0 }));
    d.push_back (ksr ({ "KS6", N::ks6Keyboard, { 0.2054f, 0.747f, 0.58f, 0.2f },
                        { 0.2244f, 0.7627f, 0.022f, 0.037f }, { 0.255f, 0.804f, 0.518f, 0.138f },
                        { 0.315f, 0.765f, 0.063f, 0.03f }, { 0.315f, 0.765f, 0.063f, 0.03f },
                        { 0.389f, 0.764f, 0.092f, 0.033f }, { 0.389f, 0.764f, 0.092f, 0.033f },
                        { 0.216f, 0.843f, 0.04f, 0.088f }, { 0.23f, 0.74f, 0.025f, 0.0242f },
                        N::ks6KeyboardGlow50, N::ks6KeyboardGlow100, 36, 0 }));
    d.push_back (ksr ({ "KS8", N::ks8Keyboard, { 0.1654f, 0.757f, 0.66f, 0.18f },
                        { 0.18f, 0.7707f, 0.02f, 0.035f }, { 0.208f, 0.808f, 0.6085f, 0.125f },
                        { 0.2555f, 0.774f, 0.05f, 0.028f }, { 0.2555f, 0.774f, 0.05f, 0.028f },
                        { 0.315f, 0.769f, 0.075f, 0.033f }, { 0.315f, 0.769f, 0.075f, 0.033f },
                        { 0.1755f, 0.84f, 0.032f, 0.085f }, { 0.185f, 0.753f, 0.022f, 0.019f },
                        N::ks8KeyboardGlow50, N::ks8KeyboardGlow100, 52, 9 }));
    d.push_back (ksr ({ "KS8H", N::ks8hKeyboard, { 0.1654f, 0.75f, 0.66f, 0.2f },
                        { 0.1805f, 0.7966f, 0.023f, 0.036f }, { 0.2105f, 0.841f, 0.6f, 0.107f },
                        { 0.3005f, 0.797f, 0.063f, 0.028f }, { 0.2995f, 0.797f, 0.0635f, 0.028f },
                        { 0.379f, 0.797f, 0.073f, 0.029f }, { 0.379f, 0.797f, 0.075f, 0.029f },
                        { 0.18f, 0.866f, 0.03f, 0.062f }, { 0.192f, 0.747f, 0.018f, 0.019f },
                        N::ks8hKeyboardGlow50, N::ks8hKeyboardGlow100, 52, 9 }));
    d.push_back (device ("MOTE", "", "MOTE", N::moteKeyboard, { 0.3439f, 0.762f, 0.3071f, 0.1724f }, moteSections (false)));
    d.push_back (device ("MOTE+", "", "MOTE+", N::motePlusKeyboard, { 0.3439f, 0.762f, 0.3071f, 0.1724f }, moteSections (true)));
    d.push_back (orvex (orvex6Column));
    d.push_back (orvex (orvex8Column));
    // This entry is derived from the same column as the device before it, with every rectangle
    // moved into its own picture area.
    d.push_back (orvex8H());
    d.push_back (orvex (orvex4Column));
    d.push_back (haldor (haldor8Column));
    d.push_back (haldor (haldor6Column));
    return d;
}
} // namespace

const std::vector<Device>& all()
{
    // A function-local static, built once on the first call, with thread-safe initialisation in
    // C++11 and later. The reference and pointers to its elements stay valid for the rest of the
    // program.
    static const auto devices = makeAll();
    return devices;
}

const Device* find (const char* model, const char* productId)
{
    // A null model finds nothing.
    if (model == nullptr)
        return nullptr;
    const Device* fallback = nullptr;
    for (auto& d : all())
    {
        if (std::strcmp (d.model, model) != 0)
            continue;
        // A device whose model and non-empty product id both match is returned at once. A null
        // productId skips this test.
        if (productId != nullptr && *d.productId != 0 && std::strcmp (d.productId, productId) == 0)
            return &d;
        // Otherwise the last device of that model with an empty product id is kept and returned,
        // or null when there is none.
        if (*d.productId == 0)
            fallback = &d;
    }
    return fallback;
}

const Device* findByPicture (const char* pictureName)
{
    if (pictureName == nullptr)
        return nullptr;
    // Returns the first device whose picture name matches, or null when none does.
    for (auto& d : all())
        if (std::strcmp (d.picture, pictureName) == 0)
            return &d;
    return nullptr;
}
} // namespace DeviceSections
