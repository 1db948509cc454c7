#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib
{
class Server;
struct Request;
}

// The maker's web services for tests: a real HTTP server on 127.0.0.1, on a free
// port, answering on its own thread. It speaks the access-token refresh and records
// every request; a test tells it how to answer.
class FakeServices
{
public:
    enum class RefreshMode
    {
        newToken,        // 200 {"access_token": <token>, ...}
        serverError,     // 500 with a JSON error body
        rejected,        // 401 {"message": "token expired"} (no access token)
        emptyToken,      // 200 {"access_token": ""}
        garbage,         // 200, bytes that are no JSON but mention access_token
        latin1Token,     // 200 {"access_token": "tok-\xe9"}: the token's bytes are no UTF-8
        slow             // answers only after the delay (longer than the client waits)
    };

    struct Request
    {
        std::string method, path, body;
        std::string target;                                 // path and query string as sent
        std::multimap<std::string, std::string> headers;   // names as sent
        std::multimap<std::string, std::string> params;    // query string and form body, decoded
        std::string header (const std::string& name) const;
        std::string param (const std::string& name) const;
        bool hasParam (const std::string& name) const { return params.count (name) != 0; }
    };

    // The cloud presets ("/api/v2/device/config": GET list, POST save and rename;
    // "/api/v2/device/config/delete": GET). Presets are filed under (device_sn,
    // device_name); a request without "Authorization: Bearer <cloud token>" gets 401.
    enum class CloudMode
    {
        normal,
        serverError,   // 500 with a JSON error body
        errorPage,     // 200 with the service's HTML error page
        garbage,       // 200, bytes that are no JSON
        wrongShape,    // 200, JSON of another shape ({"data": ...} for a list, [] for a save)
        slow           // answers only after the delay (longer than the client waits)
    };
    struct CloudPreset
    {
        int id = 0;
        std::string serialNumber, deviceName, name, data;
    };
    void setCloudMode (CloudMode mode);
    void setCloudToken (const std::string& token);
    // Files a preset as if it had been saved before; returns its id.
    int addCloudPreset (const std::string& serialNumber, const std::string& deviceName, const std::string& name,
                        const std::string& data);
    std::vector<CloudPreset> cloudPresets() const;

    // The account service: sign-in by password or code ("/api/v2/auth/login"), the two
    // code requests ("/api/v2/verifycodes", "/api/v2/verifycodes/register", which want
    // the header app-name: tonmesa), registration ("/api/v2/users") and password reset
    // ("/api/v2/user/retrieve-password"). Every code it sends is verificationCode; a
    // sign-in answers with the cloud token. Refusals are 422 {"message": "..."}.
    enum class AccountMode
    {
        normal,
        serverError,   // 500 {"message": "internal error"}
        errorPage,     // 200 with an HTML error page
        garbage,       // 200, bytes that are no JSON
        slow           // answers only after the delay (longer than the client waits)
    };
    struct AccountUser
    {
        std::string name, identifier, password;
    };
    static constexpr const char* verificationCode = "246810";
    void setAccountMode (AccountMode mode);
    void addAccountUser (const std::string& name, const std::string& identifier, const std::string& password);
    std::vector<AccountUser> accountUsers() const;

    // The program's installer archive ("/download/Tonmesa.zip"): the bytes a test
    // sets, sent as the mode says.
    enum class DownloadMode
    {
        whole,       // 200 with its Content-Length
        truncated,   // announces the whole length, sends half, then closes
        noLength,    // 200, chunked: no length announced
        redirect     // 302 to the location set with setDownloadRedirect
    };
    static constexpr const char* downloadPath = "/download/Tonmesa.zip";
    void setDownload (std::string bytes, DownloadMode mode = DownloadMode::whole);
    void setDownloadRedirect (std::string location);
    juce::String downloadUrl() const { return baseUrl() + downloadPath; }
    // The version and firmware services: the per-model versions ("/api/v2/app-version",
    // ?name=), the firmware list ("/api/v2/firmwares", ?model=&pid=&vid=) whose entries
    // point at "/firmware/<id>" on this server, and the program's own version
    // ("/api/v2/app_version", ?type=).
    enum class UpdatesMode
    {
        normal,
        serverError,   // 500 with a JSON error body
        garbage,       // 200, bytes that are no JSON
        wrongShape,    // 200, a JSON object where an array belongs
        idZero,        // the firmware list leads with an entry of id 0
        tooMany,       // the firmware list has 10 000 entries
        otherHost,     // the firmware urls name another host
        empty,         // 200 with an empty body
        slow           // answers only after the delay (longer than the client waits)
    };
    void setUpdatesMode (UpdatesMode mode);
    // The per-model reply: {"firmware":"<firmware>","app":"<software>"} for every code.
    void setLatestVersions (const std::string& firmware, const std::string& software);
    // A firmware image listed for the model (the "model" parameter) with its text, at
    // "/firmware/<id>" followed by the tail (a file name, a query) as the list gives it.
    void addFirmware (const std::string& model, int id, const std::string& version, const std::string& text,
                      const std::string& addressTail = {});
    // The body of the program version reply (a JSON array by default: version 1.0.2.2).
    void setAppVersionBody (const std::string& body);

    FakeServices();
    ~FakeServices();

    int port() const noexcept { return boundPort; }
    juce::String baseUrl() const;   // http://127.0.0.1:<port>

    // Writes "settings.conf" into the folder so every service address points here.
    void pointSettingsAt (const juce::File& userConfigFolder) const;

    void setRefreshMode (RefreshMode mode);
    void setRefreshToken (const std::string& token);
    void setSlowDelayMs (int ms);

    std::vector<Request> requests() const;
    int requestCount (const std::string& path) const;

    // Stops answering (the port is closed): later requests fail to connect.
    void stop();

private:
    void record (const httplib::Request& req);
    void addCloudRoutes();
    void addAccountRoutes();
    void addDownloadRoute();
    bool answerAccountFailure (void* response);
    void addUpdateRoutes();
    // The mode's failure answer, or false when the request is to be served normally.
    bool answerUpdatesFailure (void* response);
    // The mode's failure answer, or false when the request is to be served normally.
    bool answerCloudFailure (const httplib::Request& req, void* response, bool isList);

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int boundPort = -1;

    mutable std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    RefreshMode mode = RefreshMode::newToken;
    std::string token = "fresh-token-1";
    int slowDelayMs = 4000;
    std::vector<Request> received;
    CloudMode cloudMode = CloudMode::normal;
    std::string cloudToken = "cloud-token-1";
    std::vector<CloudPreset> presets;
    int nextPresetId = 101;
    AccountMode accountMode = AccountMode::normal;
    std::vector<AccountUser> users;
    std::vector<std::string> codesSent;   // identifiers a code went to
    std::string downloadBytes;
    DownloadMode downloadMode = DownloadMode::whole;
    std::string downloadLocation;
    struct Firmware
    {
        std::string model;
        int id = 0;
        std::string version, text, addressTail;
    };
    UpdatesMode updatesMode = UpdatesMode::normal;
    std::string latestFirmware = "1.0.3.5", latestSoftware = "1.0.3";
    std::vector<Firmware> firmwares;
    std::string appVersionBody;
};
