/*
 * Sets up the test platform over a fresh per-test temporary folder, and gives web requests a
 * client that lets only loopback addresses through.
 */
#include "TestPlatform.h"

namespace
{
AppFolders foldersIn (const juce::File& root)
{
    AppFolders f;
    f.userConfig = root.getChildFile ("config");
    f.executable = root.getChildFile ("bin");
    f.installData = root.getChildFile ("share");
    f.home = root.getChildFile ("home");
    f.documents = f.home.getChildFile ("Documents");   // a fresh home folder: none until a test makes it
    // Only bin, share and home are created here; config and Documents stay absent.
    f.executable.createDirectory();
    f.installData.createDirectory();
    f.home.createDirectory();
    return f;
}
} // namespace

TestPlatform::TestPlatform (juce::String countryCode, bool inlineWorkers)
    : platform (midi, alerts, clock, foldersIn (temp.get()), std::move (countryCode), inlineWorkers),
      override_ (platform)
{
}

WebResponse LocalOnlyWebClient::perform (const WebRequest& request)
{
    // One system client, made on the first call, serves every instance.
    static auto system = createSystemWebClient();
    const auto address = parseWebAddress (request.url, true);
    if (address && (address->host == "127.0.0.1" || address->host == "localhost" || address->host == "::1"))
        return system->perform (request);
    // Refused requests are counted and get an empty response at once.
    ++refused;
    return {};
}
