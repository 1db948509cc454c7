/*
 * Tests how MainComponent's detectBootloaderDevice picks a model from the HID devices a
 * TestPlatform reports, and what it records about the device it picks. Each test plugs devices
 * into the fake, calls detectBootloaderDevice and reads back the selector id, the product name and
 * serial, the product id, the mark and the shown page. A device counts only when its vendor id,
 * product id and name all match. The serial number can then change which model is picked. The
 * platform member is declared before mc, so it is built first and destroyed last.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/MainComponent.h"
#include "fakes/TestPlatform.h"
#include "resources/Language.h"

namespace
{
// Vendor id of every device these tests expect to be detected; every device with another vendor is
// left alone.
constexpr uint16_t maker = 0x7E51;

// The serial number defaults to empty and the manufacturer to the maker's name, so most cases give
// only ids and a product name.
HidDeviceInfo hid (uint16_t vendor, uint16_t product, const char* productName, const char* serial = "",
                   const char* manufacturer = "ZORVANKA")
{
    HidDeviceInfo d;
    d.vendorId = vendor;
    d.productId = product;
    d.product = productName;
    d.serialNumber = serial;
    d.manufacturer = manufacturer;
    return d;
}

class BootloaderDetection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepareProgramWideState();
        // Pumping here keeps messages queued during start-up from arriving in the middle of a
        // test.
        testing_support::pumpMessages (5);   // what the start-up port scan posted
    }
    void TearDown() override { Language::reset(); }

    TestPlatform platform;
    MainComponent mc;
};
} // namespace

TEST_F (BootloaderDetection, EachModelsBootloaderSelectsItsModel)
{
    // A device paired with the selector id it should select and the usbProductIdText it should
    // leave.
    struct Case
    {
        HidDeviceInfo device;
        int modelId;
        const char* productIdText;   // nullptr: left as it was
    };
    // One product id can mean several models. Under 0x2B06, "bootloader" selects 2 and "Plexa 49"
    // selects 1. "ZORVANKA DFU Device" selects 4, 5 or 3 by serial. Only the 0x2B64 rows set a
    // product id text, taken from the serial: VNQ6M001 gives "2b66" and VNE8HM01 gives "2b49".
    const Case cases[] = {
        { hid (maker, 0x2B06, "bootloader"), 2, nullptr },
        { hid (maker, 0x2B06, "Plexa 49"), 1, nullptr },
        { hid (maker, 0x2B06, "ZORVANKA DFU Device", "VNQ6A1"), 4, nullptr },
        { hid (maker, 0x2B06, "ZORVANKA DFU Device", "VNQ8H001"), 5, nullptr },   // no 8H under 0x2B06
        { hid (maker, 0x2B06, "ZORVANKA DFU Device", "XX"), 3, nullptr },
        { hid (maker, 0x2B09, "bootloader", "VNE8H001"), 6, nullptr },
        { hid (maker, 0x2B09, "bootloader", "VNE8A001"), 5, nullptr },
        { hid (maker, 0x2B09, "bootloader", "VNE4A001"), 3, nullptr },
        { hid (maker, 0x2B09, "bootloader", ""), 3, nullptr },
        { hid (maker, 0x2B03, "TRV89 Update", "TRV09X"), 7, nullptr },
        { hid (maker, 0x2B03, "LUMO SERIES DFU"), 7, nullptr },
        { hid (maker, 0x2B20, "MOTE DFU", "GBQ32001"), 8, nullptr },
        { hid (maker, 0x2B20, "MOTE DFU", "GB32001"), 9, nullptr },
        { hid (maker, 0x2B64, "ORVX Update", "VNQ6M001"), 10, "2b66" },
        { hid (maker, 0x2B64, "ORVX Update", "VNE8HM01"), 10, "2b49" },
        { hid (maker, 0x2B55, "Haldor DFU"), 11, nullptr },
    };
    for (auto& c : cases)
    {
        // Reset before every case: the case checks that the text stays "none" when nothing should
        // set it.
        mc.usbProductIdText = "none";
        platform.hid.unplugAll();
        // A device still plugged in selects only once. This empty pass clears that, so the next
        // device selects even when it picks the same model as before.
        mc.detectBootloaderDevice();   // nothing attached: the search starts again
        platform.hid.plug (c.device);
        mc.detectBootloaderDevice();
        // The product and serial are printed so a failing row can be told apart from the others.
        EXPECT_EQ (mc.modelSelector.getSelectedId(), c.modelId) << c.device.product << " " << c.device.serialNumber;
        EXPECT_EQ (mc.usbProductIdText, c.productIdText != nullptr ? c.productIdText : "none") << c.device.serialNumber;
        EXPECT_EQ (mc.bootloaderProductName, c.device.product);
        EXPECT_EQ (mc.bootloaderSerialNumber, c.device.serialNumber);
    }
}

TEST_F (BootloaderDetection, ALumoBootloaderShowsThePictureItsSerialNumberNames)
{
    platform.hid.plug (hid (maker, 0x2B03, "TRV89 Update", "TRV09X01"));
    mc.detectBootloaderDevice();
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 7);
    // The serial "TRV09X01" decides which of the two pictures on the model's page is visible.
    EXPECT_TRUE (mc.lumoSeriesPage->channelStripPicture.isVisible());
    EXPECT_FALSE (mc.lumoSeriesPage->fullSurfacePicture.isVisible());
}

TEST_F (BootloaderDetection, ForeignDevicesWithTheSameNamesAreIgnored)
{
    const HidDeviceInfo foreign[] = {
        hid (0x1234, 0x2B06, "bootloader"),          // another maker's bootloader
        hid (0x0483, 0x2B09, "bootloader", "VNE8H"), // same product id, other vendor
        hid (0x1234, 0x2B64, "ORVX Update"),
        hid (maker, 0x2B06, "bootloader2"),          // our ids, another name
        hid (0x046D, 0xC52B, "USB Receiver", "", "Logitech"),
    };
    // The selector starts at 0, so any selection made by a foreign device would show.
    mc.modelSelector.setSelectedId (0, juce::dontSendNotification);
    for (auto& d : foreign)
        platform.hid.plug (d);
    mc.detectBootloaderDevice();
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 0);
    // All five devices are foreign, and the expected mark equals how many devices were listed.
    EXPECT_EQ (mc.hidDeviceMark, 5) << "no candidate: the mark is the device count";
}

TEST_F (BootloaderDetection, ACandidateSelectsOnceAndItsLeavingResetsTheSelector)
{
    auto boot = platform.hid.plug (hid (maker, 0x2B06, "bootloader"));
    mc.detectBootloaderDevice();
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 2);
    // The bootloader is the first and only device listed, so the mark is its index, 0.
    EXPECT_EQ (mc.hidDeviceMark, 0);

    // While it stays, a user's other choice is left alone.
    mc.modelSelector.setSelectedId (8, juce::dontSendNotification);
    // A second pass with the same device present must not overwrite the user's choice.
    mc.detectBootloaderDevice();
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 8);

    platform.hid.unplug (boot.path);
    mc.detectBootloaderDevice();
    // Unplugging resets the selector to 0 on the next pass only; the following pass keeps the
    // user's 8.
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 0);
    mc.modelSelector.setSelectedId (8, juce::dontSendNotification);
    mc.detectBootloaderDevice();
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 8) << "the reset happens once";

    // Plugged in again, it selects again.
    platform.hid.plug (hid (maker, 0x2B55, "Haldor DFU"));
    mc.detectBootloaderDevice();
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 11);
}

TEST_F (BootloaderDetection, OfTwoCandidatesTheLaterOneWins)
{
    platform.hid.plug (hid (maker, 0x2B06, "bootloader"));
    platform.hid.plug (hid (maker, 0x2B55, "Haldor DFU", "HD1"));
    mc.detectBootloaderDevice();
    // Both devices are candidates and the one listed second wins; its index, 1, becomes the mark.
    EXPECT_EQ (mc.modelSelector.getSelectedId(), 11);
    EXPECT_EQ (mc.bootloaderProductId, 0x2B55);
    EXPECT_EQ (mc.hidDeviceMark, 1);
}

TEST_F (BootloaderDetection, TheSelectionShowsTheModelsPage)
{
    platform.hid.plug (hid (maker, 0x2B20, "MOTE DFU", "GBQ32001"));
    mc.detectBootloaderDevice();
    // The page is not checked at once: messages are pumped until it exists and is visible.
    ASSERT_TRUE (testing_support::pumpUntil ([this] { return mc.motePage != nullptr && mc.motePage->isVisible(); }));
    EXPECT_EQ (mc.modelSelector.getText(), "MOTE");
}

TEST (BootloaderTable, TheDeviceToFlashComesFromTheProgramsOwnList)
{
    using B = BootloaderIds;
    EXPECT_EQ (Bootloaders::idsForModel ("Plexa 25"), (std::vector<B> { { maker, 0x2B06 } }));
    // The ids come back in a fixed order, and a model can have more than one pair. An empty model
    // name gives an empty list.
    EXPECT_EQ (Bootloaders::idsForModel ("KS6"), (std::vector<B> { { maker, 0x2B09 }, { maker, 0x2B06 } }));
    EXPECT_EQ (Bootloaders::idsForModel ("Lumo Series"), (std::vector<B> { { maker, 0x2B03 } }));
    EXPECT_EQ (Bootloaders::idsForModel ("MOTE+"), (std::vector<B> { { maker, 0x2B20 } }));
    EXPECT_EQ (Bootloaders::idsForModel ("Orvex"), (std::vector<B> { { maker, 0x2B64 } }));
    EXPECT_EQ (Bootloaders::idsForModel ("Haldor"), (std::vector<B> { { maker, 0x2B55 } }));
    EXPECT_TRUE (Bootloaders::idsForModel ("").empty());
}
