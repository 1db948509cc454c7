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
        slow             // answers only after the delay (longer than the client waits)
    };

    struct Request
    {
        std::string method, path, body;
        std::multimap<std::string, std::string> headers;   // names as sent
        std::string header (const std::string& name) const;
    };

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
};
