/*
 * Exercises the version and firmware requests of VersionChecks against local web services,
 * checking both the parsed results and the exact request targets that reach the server. A fixture
 * holds the services, the shared WebClient and the services' base URL, and wraps
 * requestFirmwareList with a 3000 ms timeout. The tests cover the model codes sent to the version
 * service, percent-encoding of plus signs, failure modes that must give empty results, which
 * firmware entries and texts survive filtering, and when a newer program is offered.
 */
#include <gtest/gtest.h>

#include "fakes/FakeServices.h"
#include "fakes/TestPlatform.h"
#include "updates/VersionChecks.h"

using namespace VersionChecks;

namespace
{
// A firmware text of two blocks with the values 0x1A2B and 0x000C.
const std::string twoBlocks = "name\nboard\nVID:7e51\nPID:2b20\nx\ny\nblocks:2\nb0/1A2B\nb1/0C\nAABB\r\nCC=DDEE\r\n";
// A text in the three-part form: blocks:3 with three value lines and one data line holding three
// "="-separated parts. It shows that only the first part becomes a block and the second is kept
// apart.
const std::string ksrText = "name\nboard\nVID:7e51\nPID:2b09\nx\ny\nblocks:3\nv/1\nv/2\nv/3\n0011=2233=4455\n";

class UpdateServices : public ::testing::Test
{
protected:
    TestPlatform tp;
    FakeServices services;
    // WebClient::get() returns one shared client, so every request in a test goes through the same
    // object.
    WebClient& web = WebClient::get();
    juce::String base = services.baseUrl();
    static constexpr int timeoutMs = 3000;

    // The product id is optional. When it is empty, firmwareQuery chooses the model's default
    // variant; for example, Orvex without one is asked for as ORVX4.
    FirmwareList list (const juce::String& model, const juce::String& productId = {})
    {
        return requestFirmwareList (web, base, model, productId, timeoutMs, {});
    }
};
} // namespace

TEST_F (UpdateServices, TheVersionCheckAsksForTheModelsCode)
{
    services.setLatestVersions ("0.1.0.9", "1.0.3");
    const auto v = requestLatestVersions (web, base, "KS6", timeoutMs);
    EXPECT_EQ (v.firmware, "0.1.0.9");
    EXPECT_EQ (v.software, "1.0.3");

    // With no model selected the firmware value is dropped but the program version is still read.
    // The request is still sent, as sent[1] shows, with PX49_PRC, the code versionServiceCode
    // gives for an empty model.
    const auto none = requestLatestVersions (web, base, "", timeoutMs);
    EXPECT_EQ (none.firmware, "");
    EXPECT_EQ (none.software, "1.0.3");

    requestLatestVersions (web, base, "MOTE+", timeoutMs);
    const auto sent = services.requests();
    // Three calls make three requests, recorded in call order.
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[0].target, "/api/v2/app-version?name=KSR");
    EXPECT_EQ (sent[1].param ("name"), "PX49_PRC");
    // The service knows the MOTE+ by "MOTE" and a blank: that is what arrives.
    EXPECT_EQ (sent[2].target, "/api/v2/app-version?name=MOTE%20");
    EXPECT_EQ (sent[2].param ("name"), "MOTE ");
}

TEST_F (UpdateServices, APlusInAFirmwareTextsAddressIsSentAsItself)
{
    // The plus appears both in the path and in the query value. Each must go out as %2B so that
    // the server decodes it back to a plus rather than a space, as sent[1].param shows.
    services.addFirmware ("MOTE+", 31, "V1.0.3.5", twoBlocks, "/MOTE+_V1.0.3.5.txt?sign=a+b");
    const auto l = list ("MOTE+");
    ASSERT_EQ (l.entries.size(), 1u);
    // The data lines "AABB\r" and "CC=DDEE\r" lose their carriage returns, are joined into
    // "AABBCC=DDEE", and are split at "=" into two blocks.
    EXPECT_EQ (l.entries[0].blocks, juce::StringArray ("AABBCC", "DDEE"));

    const auto sent = services.requests();
    ASSERT_EQ (sent.size(), 2u);
    // model, pid and vid come from firmwareQuery for the model, and the parameters appear in
    // alphabetical order.
    EXPECT_EQ (sent[0].target, "/api/v2/firmwares?model=MOTE%2B&pid=0x2B23&vid=0x7E51");
    EXPECT_EQ (sent[1].target, "/firmware/31/MOTE%2B_V1.0.3.5.txt?sign=a%2Bb");
    EXPECT_EQ (sent[1].param ("sign"), "a+b");
}

TEST_F (UpdateServices, AFailedVersionCheckGivesNoVersions)
{
    // Both a server error and a body that cannot be parsed give empty versions rather than partial
    // ones.
    for (auto mode : { FakeServices::UpdatesMode::serverError, FakeServices::UpdatesMode::garbage })
    {
        services.setUpdatesMode (mode);
        const auto v = requestLatestVersions (web, base, "Haldor", timeoutMs);
        EXPECT_EQ (v.firmware, "") << (int) mode;
        EXPECT_EQ (v.software, "") << (int) mode;
    }
    // With the services stopped the request cannot connect, and the program version still comes
    // back empty within the timeout.
    services.stop();
    EXPECT_EQ (requestLatestVersions (web, base, "Haldor", timeoutMs).software, "");
}

TEST_F (UpdateServices, TheFirmwareListBringsEachEntrysBlocks)
{
    // Two entries share one model and one belongs to another, so only the first two match the
    // query.
    services.addFirmware ("MOTE", 5, "V1.0.3.5", twoBlocks);
    services.addFirmware ("MOTE", 9, "V1.0.4.0", twoBlocks);
    services.addFirmware ("Plexa 49", 12, "V2.0.0.0", twoBlocks);

    // The model with a trailing blank is queried as "MOTE", as firmwareQuery maps it.
    const auto l = list ("MOTE ");
    ASSERT_EQ (l.entries.size(), 2u);
    EXPECT_EQ (l.entries[0].id, 5);
    EXPECT_EQ (l.entries[1].id, 9);
    // Of entries 5 and 9, the current one is 9, whose version is V1.0.4.0.
    EXPECT_EQ (l.currentId, 9);
    ASSERT_NE (l.current(), nullptr);
    EXPECT_EQ (l.current()->version, "V1.0.4.0");
    EXPECT_EQ (l.current()->blocks, juce::StringArray ("AABBCC", "DDEE"));
    // 0x000C comes from the value line "b1/0C", read as the hexadecimal after the slash.
    EXPECT_EQ (l.current()->blockValues, (std::vector<uint16_t> { 0x1A2B, 0x000C }));

    const auto requests = services.requests();
    ASSERT_GE (requests.size(), 1u);
    EXPECT_EQ (requests[0].path, "/api/v2/firmwares");
    EXPECT_EQ (requests[0].param ("model"), "MOTE");
    EXPECT_EQ (requests[0].param ("pid"), "0x2B21");
    EXPECT_EQ (requests[0].param ("vid"), "0x7E51");
    // Each listed entry's text is fetched exactly once.
    EXPECT_EQ (services.requestCount ("/firmware/5"), 1);
    EXPECT_EQ (services.requestCount ("/firmware/9"), 1);
}

TEST_F (UpdateServices, TheThirdSeriesKeepsItsSecondPart)
{
    // The firmware is stored under "KS8", the name firmwareQuery uses for KS6, so the KS6 query
    // finds it. Its blocks:3 still yields a count of 1, with the second part kept.
    services.addFirmware ("KS8", 3, "V1.1", ksrText);
    const auto l = list ("KS6");
    ASSERT_EQ (l.entries.size(), 1u);
    EXPECT_EQ (l.entries[0].blockCount, 1);
    EXPECT_EQ (l.entries[0].blocks, juce::StringArray ("0011"));
    EXPECT_EQ (l.entries[0].secondBlock, "2233");
}

TEST_F (UpdateServices, HostileFirmwareListsStoreNothingOfTheirs)
{
    services.addFirmware ("Haldor6", 4, "V0.9", twoBlocks);   // another model's: never listed
    services.addFirmware ("HALDOR6", 7, "V1.2.0.0", twoBlocks);

    struct Case
    {
        FakeServices::UpdatesMode mode;
        std::vector<int> ids;   // entries kept
        int textRequests;       // firmware texts fetched
    };
    const Case cases[] = {
        { FakeServices::UpdatesMode::normal, { 7 }, 1 },
        { FakeServices::UpdatesMode::idZero, { 7 }, 1 },     // the id 0 entry is left out
        { FakeServices::UpdatesMode::tooMany, {}, 0 },       // 10 000 entries: refused whole
        { FakeServices::UpdatesMode::otherHost, {}, 0 },     // texts on another host are never fetched
        { FakeServices::UpdatesMode::serverError, {}, 0 },
        { FakeServices::UpdatesMode::garbage, {}, 0 },
        { FakeServices::UpdatesMode::wrongShape, {}, 0 },
    };
    for (auto& c : cases)
    {
        // The mode stays set until it is changed, so each case sets its own.
        services.setUpdatesMode (c.mode);
        // The services keep counting across cases, so the counts are taken first and the
        // difference afterwards is this case's fetches.
        const int before = services.requestCount ("/firmware/7") + services.requestCount ("/firmware/4");
        const auto l = list ("Haldor");
        std::vector<int> ids;
        for (auto& e : l.entries)
            ids.push_back (e.id);
        EXPECT_EQ (ids, c.ids) << (int) c.mode;
        EXPECT_EQ (services.requestCount ("/firmware/7") + services.requestCount ("/firmware/4") - before, c.textRequests)
            << (int) c.mode;
    }
}

TEST_F (UpdateServices, AnUnreachableFirmwareTextIsLeftOut)
{
    // A two-line text cannot be parsed, so its entry is dropped while the valid one is kept.
    services.addFirmware ("ORVX6", 21, "V1.0", "too\nshort");
    services.addFirmware ("ORVX6", 22, "V1.1", twoBlocks);
    const auto l = list ("Orvex", "2b66");
    ASSERT_EQ (l.entries.size(), 1u);
    EXPECT_EQ (l.entries[0].id, 22);
    // Orvex with product id 2b66 is queried as "ORVX6".
    EXPECT_EQ (services.requests()[0].param ("model"), "ORVX6");
}

TEST_F (UpdateServices, TheProgramVersionCheckOffersOnlyANewerVersion)
{
    struct Case
    {
        std::string body;
        bool offered;
    };
    const Case cases[] = {
        { R"([{"version":"1.0.3.0","link":"https://downloads.example.com/Tonmesa-1.0.3.zip"}])", true },
        { R"([{"version":"1.0.2.2","link":"https://downloads.example.com/Tonmesa.zip"}])", false },
        { R"([{"version":"1.0.1.9","link":"https://downloads.example.com/Tonmesa-old.zip"}])", false },
        { R"([{"version":"2.0","link":"http://downloads.example.com/plain.zip"}])", false },
        { "[]", false },
    };
    for (auto& c : cases)
    {
        services.setAppVersionBody (c.body);
        const auto r = checkProgramVersion (web, base, "1.0.2.2", timeoutMs);
        EXPECT_EQ (r.updateOffered, c.offered) << c.body;
        // A link is returned only together with an offer, so an empty link means no offer.
        EXPECT_EQ (r.link.isNotEmpty(), c.offered) << c.body;
    }
    const auto last = services.requests().back();
    // The program check goes to a different path from the version check, with the platform type in
    // its query.
    EXPECT_EQ (last.target, "/api/v2/app_version?type=mac");

    // Every failure mode, including a reply of the wrong shape, must give no offer.
    for (auto mode : { FakeServices::UpdatesMode::serverError, FakeServices::UpdatesMode::garbage,
                       FakeServices::UpdatesMode::wrongShape })
    {
        services.setUpdatesMode (mode);
        EXPECT_FALSE (checkProgramVersion (web, base, "1.0.2.2", timeoutMs).updateOffered) << (int) mode;
    }
}
