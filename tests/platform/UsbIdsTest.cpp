/*
 * Checks how USB vendor and product ids are read: first from a proc text of the form "vvvv:pppp",
 * then, if that fails, from two separate sysfs texts.
 */
#include <gtest/gtest.h>

#include "platform/MidiPorts.h"

TEST (UsbIds, TheKernelsTextsGiveTheIdsAndNothingElseDoes)
{
    struct Case
    {
        const char* proc;
        const char* vendor;
        const char* product;
        int vendorId, productId;   // -1: not read
    };
    // Each id must be exactly four hex digits in either case, and a trailing newline is allowed. A
    // sign, a 0x prefix, a space or a wrong length is refused.
    const Case cases[] = {
        { "1c75:0288\n", "", "", 0x1c75, 0x0288 },
        { "1C75:AF90", "", "", 0x1c75, 0xaf90 },
        { "", "0582\n", "0171\n", 0x0582, 0x0171 },
        { "1c75-0288", "0582", "0171", 0x0582, 0x0171 },   // a damaged proc text: sysfs decides
        { "1c75:028", "", "", -1, -1 },
        { "1c75:02888", "", "", -1, -1 },
        { "-1c7:0288", "", "", -1, -1 },
        { "0x1c:0288", "", "", -1, -1 },
        { "", "0582", "", -1, -1 },
        { "", "+582", "0171", -1, -1 },
        { "", "05 82", "0171", -1, -1 },
        { "", "", "", -1, -1 },
    };
    for (auto& c : cases)
    {
        int vendor = -1, product = -1;
        // The sysfs texts are read only when parseProcText returns false. They must both parse for
        // anything to be written, so a vendor without a product leaves both ids at -1.
        if (! UsbIds::parseProcText (c.proc, vendor, product))
            UsbIds::parseSysfsTexts (c.vendor, c.product, vendor, product);
        EXPECT_EQ (vendor, c.vendorId) << c.proc << "|" << c.vendor << "|" << c.product;
        EXPECT_EQ (product, c.productId) << c.proc << "|" << c.vendor << "|" << c.product;
    }
}
