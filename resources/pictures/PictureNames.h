#pragma once

// The names of the main window's pictures, as Pictures::get() knows them.
// The size after each name is the picture's nominal size in pixels (its
// aspect ratio; Pictures::nominalBounds gives it). "Glow" pictures are the
// translucent highlights laid over one section of a device picture: the ones
// ending in 100 are the selected glow, the ones ending in 50 the hover glow
// (the same shape at about half the opacity).
namespace PictureNames
{
// ---- Main window chrome ---------------------------------------------------
inline constexpr const char* panelWhite = "panel_white";                 // white panel behind every keyboard but the Plexa 25, 1260 x 263
inline constexpr const char* panelWhitePx25 = "panel_white_px25";        // white panel behind the Plexa 25, 566 x 395
inline constexpr const char* dividerLine = "divider_line";               // divider line, white at alpha 0x4D, 1857 x 1
inline constexpr const char* makerLogo = "logo_maker";                   // logo button picture ("TONMESA" wordmark), 490 x 64
inline constexpr const char* menuIcon = "icon_menu";                     // menu button picture (three bars), 40 x 27
inline constexpr const char* productLogo = "logo_product";               // product logo and name under the no-device caption, 614 x 170
inline constexpr const char* usbPlug = "usb_plug";                       // still picture of a USB plug (no-device screen), 524 x 524
inline constexpr const char* userAvatar = "user_avatar";                 // signed-in user icon, 50 x 50
inline constexpr const char* languageIcon = "icon_language";             // side panel: globe outline, grey, 20 x 20
inline constexpr const char* infoIcon = "icon_info";                     // side panel: "i" in a circle, grey, 20 x 20

// Transfer buttons, 136 x 127 each, English and Chinese captions.
inline constexpr const char* sendButtonEnglish = "button_send_en";       // send button, English, 136 x 127
inline constexpr const char* sendButtonChinese = "button_send_zh";       // send button, Chinese, 136 x 127
inline constexpr const char* readButtonEnglish = "button_read_en";       // read button, English, 136 x 127
inline constexpr const char* readButtonChinese = "button_read_zh";       // read button, Chinese, 136 x 127
inline constexpr const char* exportButtonEnglish = "button_export_en";   // export button, English, 136 x 127
inline constexpr const char* exportButtonChinese = "button_export_zh";   // export button, Chinese, 136 x 127
inline constexpr const char* importButtonEnglish = "button_import_en";   // import button, English, 136 x 127
inline constexpr const char* importButtonChinese = "button_import_zh";   // import button, Chinese, 136 x 127
inline constexpr const char* cloudNewButtonEnglish = "button_cloud_new_en";   // new cloud preset button, English, 136 x 127
inline constexpr const char* cloudNewButtonChinese = "button_cloud_new_zh";   // new cloud preset button, Chinese, 136 x 127
inline constexpr const char* cloudSaveButtonEnglish = "button_cloud_save_en"; // save cloud preset button, English, 136 x 127
inline constexpr const char* cloudSaveButtonChinese = "button_cloud_save_zh"; // save cloud preset button, Chinese, 136 x 127

// ---- Device pictures ("px49_bg_img") --------------------------------------
inline constexpr const char* px49Keyboard = "px49_keyboard";             // Plexa 49 keyboard, 1145 x 191
inline constexpr const char* px25Keyboard = "px25_keyboard";             // Plexa 25 keyboard, 494 x 330
inline constexpr const char* ks4Keyboard = "ks4_keyboard";               // KS4 keyboard, 2985 x 725
inline constexpr const char* ks6Keyboard = "ks6_keyboard";               // KS6 keyboard, 3224 x 648
inline constexpr const char* ks8Keyboard = "ks8_keyboard";               // KS8 keyboard, 3236 x 468
inline constexpr const char* ks8hKeyboard = "ks8h_keyboard";             // KS8H keyboard, 3358 x 623
inline constexpr const char* moteKeyboard = "mote_keyboard";             // MOTE keyboard, 3232 x 1029
inline constexpr const char* motePlusKeyboard = "moteplus_keyboard";     // MOTE+ keyboard, 3132 x 998
inline constexpr const char* orvex4Keyboard = "orvex4_keyboard";         // Orvex 4 keyboard (any other product id), 3612 x 990
inline constexpr const char* orvex6Keyboard = "orvex6_keyboard";         // Orvex 6 keyboard ("2b66"), 3438 x 786
inline constexpr const char* orvex8Keyboard = "orvex8_keyboard";         // Orvex 8 keyboard ("2b67"), 3590 x 588
inline constexpr const char* orvex8hKeyboard = "orvex8h_keyboard";       // Orvex 8H keyboard ("2b49"), 3490 x 715
inline constexpr const char* haldor6Keyboard = "haldor6_keyboard";       // Haldor 6 keyboard (any other product id), 3292 x 676
inline constexpr const char* haldor8Keyboard = "haldor8_keyboard";       // Haldor 8 keyboard ("2b57"), 3343 x 490

// ---- Plexa 49 glows -------------------------------------------------------
inline constexpr const char* px49KeyboardGlow50 = "px49_glow_keyboard50";   // "keyboard50", hover, 1521 x 242
inline constexpr const char* px49KeyboardGlow100 = "px49_glow_keyboard100"; // "keyboard100", selected, 1521 x 242
inline constexpr const char* px49KnobsGlow50 = "px49_glow_knobs50";         // "knobs50", hover, 71 x 125
inline constexpr const char* px49KnobsGlow100 = "px49_glow_knobs100";       // "knobs100", selected, 71 x 125
inline constexpr const char* px49TouchPadGlow50 = "px49_glow_touchpad50";   // "TouchPad50", hover, 116 x 114
inline constexpr const char* px49TouchPadGlow100 = "px49_glow_touchpad100"; // "TouchPad100", selected, 116 x 114
inline constexpr const char* px49TransportGlow50 = "px49_glow_transport50";   // "TransportLeft50" and "TransportRight50", hover, 69 x 111
inline constexpr const char* px49TransportGlow100 = "px49_glow_transport100"; // "TransportLeft100" and "TransportRight100", selected, 69 x 111

// ---- MOTE and MOTE+ glows -------------------------------------------------
inline constexpr const char* moteKeyboardGlow50 = "mote_glow_keyboard50";     // "moteOne_keyboard50", hover, 3103 x 707
inline constexpr const char* moteKeyboardGlow100 = "mote_glow_keyboard100";   // "moteOne_keyboard100", selected, 3103 x 707
inline constexpr const char* moteJoystickGlow50 = "mote_glow_joystick50";     // "moteOne_joystick50", hover, 293 x 293
inline constexpr const char* moteJoystickGlow100 = "mote_glow_joystick100";   // "moteOne_joystick100", selected, 293 x 293
inline constexpr const char* moteTransportGlow50 = "mote_glow_transport50";   // "mote_transport50", hover, 576 x 273
inline constexpr const char* moteTransportGlow100 = "mote_glow_transport100"; // "mote_transport100", selected, 576 x 273
inline constexpr const char* motePlusPadsGlow50 = "moteplus_glow_pads50";     // "moteTwo_pads50", hover, 996 x 380
inline constexpr const char* motePlusPadsGlow100 = "moteplus_glow_pads100";   // "moteTwo_pads100", selected, 996 x 380
inline constexpr const char* motePlusKnobsGlow50 = "moteplus_glow_knobs50";   // "moteTwo_knobs50", hover, 785 x 244
inline constexpr const char* motePlusKnobsGlow100 = "moteplus_glow_knobs100"; // "moteTwo_knobs100", selected, 785 x 244

// ---- Plexa 25 glows (selected only) ---------------------------------------
inline constexpr const char* px25KeyboardGlow100 = "px25_glow_keyboard100";   // "PX25_Keyboard100", 482 x 152
inline constexpr const char* px25KnobsGlow100 = "px25_glow_knobs100";         // "PX25_Knobs100", 186 x 66
inline constexpr const char* px25TouchGlow100 = "px25_glow_touch100";         // "PX25_Touch100", touch strips, 77 x 110
inline constexpr const char* px25TransportGlow100 = "px25_glow_transport100"; // "PX25_Transp100", 74 x 36
inline constexpr const char* px25PadsGlow100 = "px25_glow_pads100";           // "PX25_Pad100", 186 x 98
inline constexpr const char* px25ArpGlow100 = "px25_glow_arp100";             // "PX25_Arp100", 74 x 36 (the same picture as the transport glow)

// ---- Orvex glows (one picture per group element) --------------------------
inline constexpr const char* orvex4KeyboardGlow100 = "orvex4_glow_keyboard100"; // `orvxKeyboard100`, Orvex 4 and any other product id, 6044 x 1158
inline constexpr const char* orvex6KeyboardGlow100 = "orvex6_glow_keyboard100"; // `orvxKeyboard100`, Orvex 6 ("2b66"), 6158 x 958
inline constexpr const char* orvex8KeyboardGlow100 = "orvex8_glow_keyboard100"; // `orvxKeyboard100`, Orvex 8 and 8H ("2b67", "2b49"), 6368 x 686
inline constexpr const char* orvexXKnobGlow100 = "orvex_glow_xknob100";         // `orvxXknob100`, the X-knob, 516 x 510
inline constexpr const char* orvexKnobGlow100 = "orvex_glow_knob100";           // `orvxKnobs100`, one knob, 388 x 414
inline constexpr const char* orvexButtonGlow100 = "orvex_glow_button100";       // `orvxTransp100` and `orvxButton100`, one button, 278 x 214
inline constexpr const char* orvexFadersGlow100 = "orvex_glow_faders100";       // `orvxFeader100`, the fader bank (Orvex 6), 5688 x 1400
inline constexpr const char* orvex8FadersGlow100 = "orvex8_glow_faders100";     // `orvxFeader100`, the fader bank (Orvex 8 and 8H), 4310 x 1140
inline constexpr const char* orvexPadGlow100 = "orvex_glow_pad100";             // `orvxPad100`, one pad, 368 x 366
inline constexpr const char* orvexPedalGlow100 = "orvex_glow_pedal100";         // `orvxSustain100` and `haldorSustain100` elements 0 and 2, 242 x 190
inline constexpr const char* orvexMiddlePedalGlow100 = "orvex_glow_pedal_middle100"; // `orvxSustain100` and `haldorSustain100` element 1, 202 x 198
inline constexpr const char* orvexXBandGlow100 = "orvex_glow_xband100";         // `orvxXband100`, the X-band, 602 x 278
inline constexpr const char* orvexWheelGlow100 = "orvex_glow_wheel100";         // `orvxWhile100`, one wheel, 310 x 644

// ---- Haldor glows (one picture per group element) -------------------------
inline constexpr const char* haldor6KeyboardGlow100 = "haldor6_glow_keyboard100"; // `haldorKeyboard100`, Haldor 6 and any other product id, 5878 x 984
inline constexpr const char* haldor8KeyboardGlow100 = "haldor8_glow_keyboard100"; // `haldorKeyboard100`, Haldor 8 ("2b57"), 6184 x 722
inline constexpr const char* haldorKnobGlow100 = "haldor_glow_knob100";           // `haldorXknob100` and `haldorKnobs100`, one knob, 472 x 466
inline constexpr const char* haldorButtonGlow100 = "haldor_glow_button100";       // `haldorTransp100` and `haldorControlKnobs100`, one button, 232 x 178
inline constexpr const char* haldorPadGlow100 = "haldor_glow_pad100";             // `haldorPad100`, one pad, 322 x 322
inline constexpr const char* haldorTouchSliderGlow100 = "haldor_glow_touchslider100"; // `haldorTouchSliders100`, one touch slider, 310 x 672

// ---- KSR glows --------------------------------------------------------------
inline constexpr const char* ksrXKnobGlow50 = "ksr_glow_xknob50";             // `ksrXKnob50`, hover, 60 x 61
inline constexpr const char* ksrXKnobGlow100 = "ksr_glow_xknob100";           // `ksrXKnob100`, selected, 60 x 61
inline constexpr const char* ksrKnobsGlow50 = "ksr_glow_knobs50";             // `ksrKnobs50`, hover, 137 x 38
inline constexpr const char* ksrKnobsGlow100 = "ksr_glow_knobs100";           // `ksrKnobs100`, selected, 137 x 38
inline constexpr const char* ksrTransportGlow50 = "ksr_glow_transport50";     // `ksrTransp50`, hover, 244 x 54
inline constexpr const char* ksrTransportGlow100 = "ksr_glow_transport100";   // `ksrTransp100`, selected, 244 x 54
inline constexpr const char* ksrWheelsGlow50 = "ksr_glow_wheels50";           // `ksrWheels50`, hover, 104 x 143
inline constexpr const char* ksrWheelsGlow100 = "ksr_glow_wheels100";         // `ksrWheels100`, selected, 104 x 143
inline constexpr const char* ksrPedalGlow50 = "ksr_glow_pedal50";             // `ksrPad50`, pedal jacks, hover, 61 x 21
inline constexpr const char* ksrPedalGlow100 = "ksr_glow_pedal100";           // `ksrPad100`, pedal jacks, selected, 61 x 21
inline constexpr const char* ks4KeyboardGlow50 = "ks4_glow_keyboard50";       // `ksrKeyboard50` for the KS4, hover, 1115 x 214
inline constexpr const char* ks4KeyboardGlow100 = "ks4_glow_keyboard100";     // `ksrKeyboard100` for the KS4, selected, 1115 x 214
inline constexpr const char* ks6KeyboardGlow50 = "ks6_glow_keyboard50";       // `ksrKeyboard50` for the KS6 and at start-up, hover, 1182 x 190
inline constexpr const char* ks6KeyboardGlow100 = "ks6_glow_keyboard100";     // `ksrKeyboard100` for the KS6 and at start-up, selected, 1182 x 190
inline constexpr const char* ks8KeyboardGlow50 = "ks8_glow_keyboard50";       // `ksrKeyboard50` for the KS8, hover, 1254 x 136
inline constexpr const char* ks8KeyboardGlow100 = "ks8_glow_keyboard100";     // `ksrKeyboard100` for the KS8, selected, 1254 x 136
inline constexpr const char* ks8hKeyboardGlow50 = "ks8h_glow_keyboard50";     // `ksrKeyboard50` for the KS8H, hover, 1530 x 168
inline constexpr const char* ks8hKeyboardGlow100 = "ks8h_glow_keyboard100";   // `ksrKeyboard100` for the KS8H, selected, 1530 x 168
} // namespace PictureNames
