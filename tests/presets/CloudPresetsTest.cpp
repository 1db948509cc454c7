// The cloud preset requests and replies against the fake services on 127.0.0.1,
// through the program's own web client; and the preset name rules.
#include "presets/CloudPresets.h"
#include "fakes/FakeServices.h"

#include <gtest/gtest.h>

using namespace CloudPresets;

namespace
{
// Each test gets its own FakeServices and an Account that points at the fake's base address. The
// token, serial number and model name in the account are the exact strings the assertions below
// look for in the recorded requests.
struct CloudFixture : ::testing::Test
{
    FakeServices services;
    Account account { services.baseUrl(), "cloud-token-1", "0123456789ABCDEF0123456789ABCDEF", "MOTE", 1000 };

    // Requests go through the program's own WebClient singleton, so each one takes the real HTTP
    // path to the fake server on the local address.
    WebResponse perform (const WebRequest& r) { return WebClient::get().perform (r); }
    // Returns the newest request the fake recorded, or a default Request when none arrived. A
    // request that never came then fails the field comparisons instead of reading past an empty
    // vector.
    FakeServices::Request last() { auto all = services.requests(); return all.empty() ? FakeServices::Request() : all.back(); }
};

// The token never appears in the address or the body.
void expectTokenOnlyInHeader (const FakeServices::Request& r)
{
    // The token may travel only as a bearer header. The three checks after this one catch it
    // leaking as a "token" parameter, anywhere in the request target, or in the body.
    EXPECT_EQ (r.header ("Authorization"), "Bearer cloud-token-1");
    EXPECT_FALSE (r.hasParam ("token"));
    EXPECT_EQ (r.target.find ("cloud-token-1"), std::string::npos);
    EXPECT_EQ (r.body.find ("cloud-token-1"), std::string::npos);
}
} // namespace

TEST_F (CloudFixture, ListRequestAndReply)
{
    // Three presets are seeded under the same serial, two for this account's model and one for
    // another model. The list must return only the two that match both the serial and the model
    // name.
    services.addCloudPreset (account.serialNumber.toStdString(), "MOTE", "Live set", "1 0 0 1 ");
    services.addCloudPreset (account.serialNumber.toStdString(), "MOTE", "Quote \" and \xe4\xb8\xad", "2 3 ");
    services.addCloudPreset (account.serialNumber.toStdString(), "KS6", "Other model", "9 ");

    // The request is built, sent and read in one chain. readListReply turns the raw response into
    // an outcome plus the parsed presets.
    const auto reply = readListReply (perform (listRequest (account)));
    ASSERT_EQ (reply.outcome, Outcome::ok);
    ASSERT_EQ (reply.presets.size(), 2u);
    // The id comes back as text, even though the fake stores ids as numbers.
    EXPECT_EQ (reply.presets[0].id, "101");
    EXPECT_EQ (reply.presets[0].name, "Live set");
    EXPECT_EQ (reply.presets[0].data, "1 0 0 1 ");
    // A double quote inside a name is a character of the name, not a separator.
    EXPECT_EQ (reply.presets[1].name, juce::String::fromUTF8 ("Quote \" and \xe4\xb8\xad"));

    const auto r = last();
    EXPECT_EQ (r.method, "GET");
    // The list is a GET with the serial and the model name as the only query parameters, in that
    // order.
    EXPECT_EQ (r.target, "/api/v2/device/config?device_sn=0123456789ABCDEF0123456789ABCDEF&device_name=MOTE");
    expectTokenOnlyInHeader (r);
}

TEST_F (CloudFixture, SaveRenameAndDeleteSendTheirExactRequests)
{
    // The save is a form-encoded POST in which blanks become %20. "My set" turns into My%20set,
    // and "1 2 3 " into 1%202%203%20, trailing blank included.
    ASSERT_EQ (readSaveReply (perform (saveRequest (account, "My set", "1 2 3 "))), Outcome::ok);
    auto r = last();
    EXPECT_EQ (r.method, "POST");
    EXPECT_EQ (r.target, "/api/v2/device/config");
    EXPECT_EQ (r.body, "device_sn=0123456789ABCDEF0123456789ABCDEF&device_name=MOTE&key=My%20set&data=1%202%203%20");
    expectTokenOnlyInHeader (r);
    // Exactly one preset is stored now. Its numeric id is read back so the rename can name it.
    ASSERT_EQ (services.cloudPresets().size(), 1u);
    const auto id = services.cloudPresets()[0].id;

    // The rename carries the id along with the new name and the data. The checks below read the
    // decoded parameters, so the order of the fields in the body is not pinned here.
    ASSERT_EQ (readSaveReply (perform (renameRequest (account, juce::String (id), "Renamed", "1 2 3 "))), Outcome::ok);
    r = last();
    EXPECT_EQ (r.method, "POST");
    EXPECT_EQ (r.param ("id"), std::to_string (id));
    EXPECT_EQ (r.param ("key"), "Renamed");
    EXPECT_EQ (r.param ("data"), "1 2 3 ");
    expectTokenOnlyInHeader (r);
    EXPECT_EQ (services.cloudPresets()[0].name, "Renamed");

    // Delete goes by name, not by id: a GET to the /delete path with the name as the key
    // parameter.
    ASSERT_EQ (readDeleteReply (perform (deleteRequest (account, "Renamed"))), Outcome::ok);
    r = last();
    EXPECT_EQ (r.method, "GET");
    EXPECT_EQ (r.target, "/api/v2/device/config/delete?device_sn=0123456789ABCDEF0123456789ABCDEF&device_name=MOTE&key=Renamed");
    expectTokenOnlyInHeader (r);
    EXPECT_TRUE (services.cloudPresets().empty());

    // Deleting a preset that is not there is no success.
    EXPECT_NE (readDeleteReply (perform (deleteRequest (account, "Renamed"))), Outcome::ok);
}

TEST_F (CloudFixture, FailedAnswersAreNamedAndNeverSuccess)
{
    // Each failure mode of the fake maps to one outcome. A server error status and an HTML error
    // page both count as errorPage. Unparseable text and well-formed JSON of the wrong shape both
    // count as garbage. A reply slower than the client waits counts as noAnswer.
    struct Case { FakeServices::CloudMode mode; Outcome expected; };
    const Case cases[] = {
        { FakeServices::CloudMode::serverError, Outcome::errorPage },
        { FakeServices::CloudMode::errorPage, Outcome::errorPage },
        { FakeServices::CloudMode::garbage, Outcome::garbage },
        { FakeServices::CloudMode::wrongShape, Outcome::garbage },
        { FakeServices::CloudMode::slow, Outcome::noAnswer },
    };
    // Slow replies are held for 2500 ms, so the slow case can only give noAnswer if the web client
    // gives up sooner than that.
    services.setSlowDelayMs (2500);
    for (auto& c : cases)
    {
        SCOPED_TRACE ((int) c.mode);
        services.setCloudMode (c.mode);
        const auto list = readListReply (perform (listRequest (account)));
        EXPECT_EQ (list.outcome, c.expected);
        // A failed list never carries presets, whatever part of a body came back.
        EXPECT_TRUE (list.presets.empty());
        if (c.mode == FakeServices::CloudMode::slow)
            continue;   // one time-out is enough
        EXPECT_EQ (readSaveReply (perform (saveRequest (account, "x", "1 "))), c.expected);
        EXPECT_EQ (readDeleteReply (perform (deleteRequest (account, "x"))), c.expected);
    }

    services.setCloudMode (FakeServices::CloudMode::normal);
    services.setCloudToken ("another");   // the service refuses our token
    // A refused token comes back as an error page, not as noAnswer or garbage.
    EXPECT_EQ (readListReply (perform (listRequest (account))).outcome, Outcome::errorPage);

    // Once the fake has stopped, the connection itself fails, so the outcome is noAnswer rather
    // than an error page.
    services.stop();   // nothing listening
    EXPECT_EQ (readListReply (perform (listRequest (account))).outcome, Outcome::noAnswer);
}

TEST (CloudReplies, ReplyShapes)
{
    // Builds a response by hand, marked opened, with a status of 200 unless one is given and a
    // UTF-8 body. The reply readers are thus tested with no network at all.
    auto answer = [] (const char* body, int status = 200)
    {
        WebResponse r;
        r.opened = true;
        r.statusCode = status;
        r.body = juce::String::fromUTF8 (body);
        return r;
    };
    // The list: objects of exactly three members, a number first and two texts.
    auto list = readListReply (answer (R"([{"id":12,"name":"A","data":"1 "},{"x":7,"y":"B","z":"2 "}])"));
    ASSERT_EQ (list.outcome, Outcome::ok);
    ASSERT_EQ (list.presets.size(), 2u);
    // The second object names its members x, y and z and still reads. The reader therefore goes by
    // the position and type of the three members, not by their keys, and the number 7 comes back
    // as the text "7".
    EXPECT_EQ (list.presets[1].id, "7");
    EXPECT_EQ (list.presets[1].name, "B");
    // An empty array is a successful list with no presets.
    EXPECT_EQ (readListReply (answer ("[]")).outcome, Outcome::ok);
    // Each of these is garbage: an id given as a string, a missing third member, a name that is a
    // number, a negative id, array items that are not objects, an object in place of the array, an
    // empty body, and plain text.
    for (auto* bad : { R"([{"id":"12","name":"A","data":"1 "}])", R"([{"id":12,"name":"A"}])",
                       R"([{"id":12,"name":3,"data":"1 "}])", R"([{"id":-1,"name":"A","data":"1 "}])", R"([1,2])",
                       R"({"data":[]})", "", "nonsense" })
        EXPECT_EQ (readListReply (answer (bad)).outcome, Outcome::garbage) << bad;
    // A body that starts like an HTML document is an errorPage even under status 200.
    EXPECT_EQ (readListReply (answer ("<!DOCTYPE html>\n<html lang=\"en\">")).outcome, Outcome::errorPage);
    // Status 503 makes an errorPage even when the body is a valid empty list.
    EXPECT_EQ (readListReply (answer ("[]", 503)).outcome, Outcome::errorPage);

    // Save: an object whose first member is "data".
    EXPECT_EQ (readSaveReply (answer (R"({"data":{"id":3}})")), Outcome::ok);
    // An object whose first member is "code" is garbage, even though a "data" member follows.
    EXPECT_EQ (readSaveReply (answer (R"({"code":1,"data":{}})")), Outcome::garbage);
    // An empty body on an opened response is garbage, not noAnswer.
    EXPECT_EQ (readSaveReply (answer ("")), Outcome::garbage);

    // Delete: {"msg": "移除成功"}, escaped or not; nothing else.
    EXPECT_EQ (readDeleteReply (answer (R"({"msg":"\u79fb\u9664\u6210\u529f"})")), Outcome::ok);
    EXPECT_EQ (readDeleteReply (answer ("{\"msg\":\"\xe7\xa7\xbb\xe9\x99\xa4\xe6\x88\x90\xe5\x8a\x9f\"}")), Outcome::ok);
    // Any other message is garbage, even in the same shape.
    EXPECT_EQ (readDeleteReply (answer (R"({"msg":"failed"})")), Outcome::garbage);
    EXPECT_EQ (readDeleteReply (answer ("")), Outcome::garbage);
    WebResponse none;
    // A default-constructed response, never marked opened the way answer marks its own, reads as
    // noAnswer.
    EXPECT_EQ (readDeleteReply (none), Outcome::noAnswer);
}

TEST (PresetNames, CharacterRuleReadOnlyNamesAndDuplicates)
{
    // Puts one code point between "ab" and "c", so each case tests that character in the middle of
    // a name.
    auto u = [] (juce::juce_wchar c) { return juce::String ("ab") + juce::String::charToString (c) + "c"; };
    struct Case { juce::String name; bool valid; };
    // The name of the first case, built from letters, a blank, a hyphen, an underscore and
    // parentheses, is valid. So is the empty name under this character rule. The valid and refused
    // values in the table sit in close pairs, such as 0x3010 beside 0x3011, 0x4DFF beside 0x4E00
    // and 0x29FA5 beside 0x29FA6, so the cases pin the edges of the refused ranges.
    const Case cases[] = {
        { "Live set-2_(B)", true }, { "", true },
        { "a/b", false }, { "a\\b", false },
        { u (0x2019), false }, { u (0x3001), false }, { u (0x3002), false }, { u (0x3011), false },
        { u (0xFF0C), false }, { u (0xFF1B), false }, { u (0x4E2D), false }, { u (0xAC00), false },
        { u (0xFF21), false }, { u (0x4E00), false }, { u (0x29FA5), false },
        { u (0x3000), true }, { u (0x3010), true }, { u (0x4DFF), true }, { u (0x29FA6), true }, { u (0xE9), true },
    };
    for (auto& c : cases)
        EXPECT_EQ (isValidPresetName (c.name), c.valid) << c.name;

    // The two commands' lists of built-in names differ.
    struct NameCase { const char* name; bool newPreset; bool saveAs; };
    // Matching is exact and case-sensitive. "MCU" and "CC" are only in the new-preset list, "DAW"
    // is only in the save-as list, and the lower-case spelling and an unknown name are in neither.
    const NameCase names[] = {
        { "Preset 1(Read only)", true, true },  { "MCU(Read only)", true, false },
        { "CC(Read only)", true, false },       { "DAW(Read only)", false, true },
        { "FL Studio FPC(Read only)", true, true },
        { "Factory Preset(Read only)", false, false }, { "daw(read only)", false, false },
    };
    for (auto& n : names)
    {
        EXPECT_EQ (isReadOnlyNameForNewPreset (n.name), n.newPreset) << n.name;
        EXPECT_EQ (isReadOnlyNameForSaveAs (n.name), n.saveAs) << n.name;
    }

    // A Preset is built from id, name and data, in that order.
    const std::vector<Preset> presets { { "1", "Live", "" }, { "2", "Studio ", "" } };
    // containsName compares exactly: case matters, and a trailing blank is part of the name.
    EXPECT_TRUE (containsName (presets, "Live"));
    EXPECT_FALSE (containsName (presets, "live"));
    EXPECT_FALSE (containsName (presets, "Studio"));
    EXPECT_TRUE (containsName (presets, "Studio "));
}
