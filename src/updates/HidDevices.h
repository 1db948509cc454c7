#pragma once

#include <juce_core/juce_core.h>

#include "platform/HidBus.h"

// The program's HID layer: lists the devices, finds one by its ids and keeps the one
// device the firmware upgrade talks to in a session. Every function goes through
// HidBus::get(); failures come back as texts (empty on success), never as exceptions.

juce::Array<HidDeviceInfo> enumerateHidDevices();

// Manufacturer, one blank, product (the blank is there when either is empty).
juce::String getHidDisplayName (const HidDeviceInfo&);

bool isHidDevicePresent (uint16_t vendorId, uint16_t productId);

// The first device with both ids; an empty record when there is none.
HidDeviceInfo getFirstHidDevice (uint16_t vendorId, uint16_t productId);

// The session's device as it stands. `device` is owned by the session: it is valid until
// the session opens another device or is closed.
struct HidSession
{
    HidDevice* device = nullptr;
    HidDeviceInfo info;
};

// One entry point for three requests: query (query set) changes nothing; open (open set)
// closes the device held, then opens info.path; close (both clear) closes the device held.
// The held info is the last device opened successfully; it is kept after a close or a
// failed open. The session is shared by the whole process and locked for each request.
HidSession accessHidSession (bool open, const HidDeviceInfo& info, bool query);
HidSession getCurrentHidSession();
void closeHidSession();
// True from a successful open until the next open or close request.
bool isHidSessionOpen();

// Reads of the device switch to non-blocking; the failure text with no device.
juce::String setHidNonBlocking (HidDevice* device);

// Sends the bytes as one feature report (the first byte is the report id): empty when
// sent, "no bytes written" (translated) when nothing went, else the failure text.
juce::String sendHidFeatureReport (HidDevice* device, const uint8_t* data, size_t length);

// Reads one 64-byte feature report into the buffer (byte 0 holds the wanted report id
// on entry; the buffer holds 64 bytes): empty when 2 or more bytes came back, "no bytes
// read" (translated) when fewer, else the failure text.
juce::String getHidFeatureReport (HidDevice* device, uint8_t* buffer);
inline constexpr size_t hidCommandReportSize = 64;
