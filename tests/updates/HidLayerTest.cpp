/*
 * Tests the free HID functions against devices plugged into a SimulatedBootloader: listing,
 * lookup, display names, the single current session, feature-report transfers and their error
 * texts. Every function returns its error as text, with an empty string for success and "Unknown
 * Error" for a null device. The current session is kept outside the fixture, so TearDown closes it
 * and each test starts with none open. Opening a device through accessHidSession replaces whatever
 * session was open before.
 */
#include <gtest/gtest.h>

#include "fakes/SimulatedBootloader.h"
#include "updates/HidDevices.h"

namespace
{
// Unlike the helper in the detection tests, this one takes the manufacturer before the product
// name.
HidDeviceInfo device (uint16_t vendor, uint16_t product, const char* manufacturer, const char* productName,
                      const char* serial = "")
{
    HidDeviceInfo d;
    d.vendorId = vendor;
    d.productId = product;
    d.manufacturer = manufacturer;
    d.product = productName;
    d.serialNumber = serial;
    return d;
}

class HidLayer : public ::testing::Test
{
protected:
    void TearDown() override { closeHidSession(); }
    SimulatedBootloader bus;
};
} // namespace

TEST_F (HidLayer, NoDevicesListsNothingAndFindsNothing)
{
    EXPECT_TRUE (enumerateHidDevices().isEmpty());
    EXPECT_FALSE (isHidDevicePresent (0x7E51, 0x2B06));
    // A lookup that finds nothing returns a record with an empty path and vendor 0, not an error.
    const auto none = getFirstHidDevice (0x7E51, 0x2B06);
    EXPECT_TRUE (none.path.isEmpty());
    EXPECT_EQ (none.vendorId, 0);
}

TEST_F (HidLayer, DevicesAreListedInOrderAndFoundByBothIds)
{
    bus.plug (device (0x046D, 0xC52B, "Logitech", "USB Receiver"));
    // It is plugged second, so it is listed at index 1; its serial identifies it in the list.
    auto boot = bus.plug (device (0x7E51, 0x2B06, "ZORVANKA", "bootloader", "VNQ4M123"));
    bus.plug (device (0x7E51, 0x2B09, "ZORVANKA", "bootloader"));

    const auto all = enumerateHidDevices();
    ASSERT_EQ (all.size(), 3);
    EXPECT_EQ (all[0].product, "USB Receiver");
    EXPECT_EQ (all[1].serialNumber, "VNQ4M123");
    EXPECT_TRUE (isHidDevicePresent (0x7E51, 0x2B06));
    EXPECT_FALSE (isHidDevicePresent (0x7E51, 0x2B07));
    // The receiver's vendor id paired with the bootloader's product id matches no device.
    EXPECT_FALSE (isHidDevicePresent (0x046D, 0x2B06)) << "both ids must match";
    EXPECT_EQ (getFirstHidDevice (0x7E51, 0x2B06).path, boot.path);
}

TEST_F (HidLayer, DisplayNameIsManufacturerBlankProduct)
{
    EXPECT_EQ (getHidDisplayName (device (1, 2, "ZORVANKA", "KS8")), "ZORVANKA KS8");
    // The blank between the two parts stays even when one of them is empty.
    EXPECT_EQ (getHidDisplayName (device (1, 2, "", "bootloader")), " bootloader");
    EXPECT_EQ (getHidDisplayName (device (1, 2, "ZORVANKA", "")), "ZORVANKA ");
}

TEST_F (HidLayer, SessionOpensQueriesAndClosesOneDevice)
{
    const auto before = getCurrentHidSession();
    EXPECT_EQ (before.device, nullptr);
    EXPECT_TRUE (before.info.path.isEmpty());
    EXPECT_FALSE (isHidSessionOpen());

    auto boot = bus.plug (device (0x7E51, 0x2B06, "ZORVANKA", "bootloader"));
    const auto opened = accessHidSession (true, getFirstHidDevice (0x7E51, 0x2B06), false);
    ASSERT_NE (opened.device, nullptr);
    EXPECT_TRUE (isHidSessionOpen());
    EXPECT_EQ (getCurrentHidSession().device, opened.device);
    EXPECT_EQ (getCurrentHidSession().info.path, boot.path);
    // An empty result means the call succeeded.
    EXPECT_EQ (setHidNonBlocking (opened.device), "");

    closeHidSession();
    EXPECT_FALSE (isHidSessionOpen());
    EXPECT_EQ (getCurrentHidSession().device, nullptr);

    // A failed open keeps the earlier device's record, with no device and the flag clear.
    HidDeviceInfo gone;
    gone.path = "/dev/hidraw99";
    // Opening a path that no device has fails. The session record still shows the earlier path,
    // though the device is gone and the flag is clear.
    const auto failed = accessHidSession (true, gone, false);
    EXPECT_EQ (failed.device, nullptr);
    EXPECT_FALSE (isHidSessionOpen());
    EXPECT_EQ (getCurrentHidSession().info.path, boot.path);
}

TEST_F (HidLayer, ADeviceWithoutAccessIsNotOpened)
{
    auto boot = bus.plug (device (0x7E51, 0x2B06, "ZORVANKA", "bootloader"));
    // The device is listed but refuses to be opened, so no session opens.
    bus.refuseOpen (boot.path);
    EXPECT_EQ (accessHidSession (true, boot, false).device, nullptr);
    EXPECT_FALSE (isHidSessionOpen());
}

TEST_F (HidLayer, ReportsReachTheDeviceByteForByte)
{
    // The responder answers every read by writing 0x5A at byte 1 and reporting the full length as
    // read.
    auto boot = bus.plug (device (0x7E51, 0x2B06, "ZORVANKA", "bootloader"),
                          [] (const std::vector<SimulatedBootloader::Report>&, uint8_t* buffer, size_t length)
                          {
                              buffer[1] = 0x5A;
                              return (int) length;
                          });
    auto* d = accessHidSession (true, boot, false).device;
    ASSERT_NE (d, nullptr);

    // The leading 0x00 is sent as it is: the bus records all four bytes.
    const uint8_t command[] = { 0x00, 0x01, 0x02, 0xFE };
    EXPECT_EQ (sendHidFeatureReport (d, command, sizeof (command)), "");
    uint8_t answer[64] = { 0x00 };
    EXPECT_EQ (getHidFeatureReport (d, answer), "");
    EXPECT_EQ (answer[1], 0x5A);

    const auto sent = bus.reports();
    // Only the send is recorded; the read does not add a report.
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].path, boot.path);
    EXPECT_EQ (sent[0].bytes, (std::vector<uint8_t> { 0x00, 0x01, 0x02, 0xFE }));
}

TEST_F (HidLayer, TransfersSayWhatWentWrong)
{
    // Every read returns one byte, which the layer treats as no answer.
    auto boot = bus.plug (device (0x7E51, 0x2B06, "ZORVANKA", "bootloader"),
                          [] (const std::vector<SimulatedBootloader::Report>&, uint8_t*, size_t) { return 1; });
    auto* d = accessHidSession (true, boot, false).device;
    ASSERT_NE (d, nullptr);

    const uint8_t none[] = { 0 };
    // A length of zero is reported as nothing written, whatever the buffer holds.
    EXPECT_EQ (sendHidFeatureReport (d, none, 0), "no bytes written");
    uint8_t buffer[64] = {};
    EXPECT_EQ (getHidFeatureReport (d, buffer), "no bytes read") << "one byte is no answer";

    bus.unplug (boot.path);
    const uint8_t command[] = { 0x00, 0x01 };
    // The handle opened before the unplug stays non-null, but every transfer through it now
    // reports the disconnection.
    EXPECT_EQ (sendHidFeatureReport (d, command, sizeof (command)), "device disconnected");
    EXPECT_EQ (getHidFeatureReport (d, buffer), "device disconnected");

    EXPECT_EQ (setHidNonBlocking (nullptr), "Unknown Error");
    EXPECT_EQ (sendHidFeatureReport (nullptr, command, sizeof (command)), "Unknown Error");
    EXPECT_EQ (getHidFeatureReport (nullptr, buffer), "Unknown Error");
}

TEST_F (HidLayer, OpeningAnotherDeviceClosesTheFirst)
{
    auto first = bus.plug (device (0x7E51, 0x2B06, "ZORVANKA", "bootloader"));
    auto second = bus.plug (device (0x7E51, 0x2B09, "ZORVANKA", "bootloader"));
    accessHidSession (true, first, false);
    // The second open replaces the first session. The bus counts two opens, one for each device.
    const auto now = accessHidSession (true, second, false);
    ASSERT_NE (now.device, nullptr);
    EXPECT_EQ (now.device->info().path, second.path);
    EXPECT_EQ (bus.openCount(), 2);
}

TEST (HidText, WideStringsBecomeUtf8AndInvalidCodePointsAreDropped)
{
    // 0x4E2D becomes the three UTF-8 bytes E4 B8 AD. 0xD800 is a lone surrogate and 0x110000 lies
    // above the Unicode range, so both are dropped, and the text reads "KS", the CJK character,
    // then "8".
    const wchar_t text[] = { L'K', L'S', 0x4E2D, (wchar_t) 0xD800, (wchar_t) 0x110000, L'8', 0 };
    EXPECT_EQ (textFromWide (text), juce::String::fromUTF8 ("KS\xe4\xb8\xad" "8"));
    EXPECT_EQ (textFromWide (nullptr), "");
}
