#include "FakeServices.h"

#include <httplib.h>

#include <chrono>

std::string FakeServices::Request::header (const std::string& name) const
{
    for (auto& [k, v] : headers)
        if (juce::String (k).equalsIgnoreCase (juce::String (name)))
            return v;
    return {};
}

FakeServices::FakeServices() : server (std::make_unique<httplib::Server>())
{
    server->set_keep_alive_max_count (1);   // one request per connection: stop() never waits on an idle one

    server->Post ("/api/v2/auth/refresh", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        RefreshMode m;
        std::string t;
        int delay;
        {
            std::lock_guard<std::mutex> g (lock);
            m = mode;
            t = token;
            delay = slowDelayMs;
        }

        switch (m)
        {
            case RefreshMode::newToken:
                res.set_content ("{\"code\":0,\"access_token\":\"" + t + "\",\"token_type\":\"Bearer\"}",
                                 "application/json");
                break;
            case RefreshMode::serverError:
                res.status = 500;
                res.set_content ("{\"message\":\"internal error\"}", "application/json");
                break;
            case RefreshMode::rejected:
                res.status = 401;
                res.set_content ("{\"message\":\"token expired\"}", "application/json");
                break;
            case RefreshMode::emptyToken:
                res.set_content ("{\"access_token\":\"\"}", "application/json");
                break;
            case RefreshMode::garbage:
                res.set_content (std::string ("<html>access_token\x01\xff{{\"", 20) + "]]", "text/html");
                break;
            case RefreshMode::slow:
            {
                std::unique_lock<std::mutex> g (lock);
                wake.wait_for (g, std::chrono::milliseconds (delay), [this] { return stopping; });
                res.set_content ("{\"access_token\":\"" + t + "\"}", "application/json");
                break;
            }
        }
    });

    // Anything else: recorded, and answered 404.
    auto other = [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        res.status = 404;
        res.set_content ("{\"message\":\"not found\"}", "application/json");
    };
    server->Get (".*", other);
    server->Post (".*", other);

    boundPort = server->bind_to_any_port ("127.0.0.1");
    jassert (boundPort > 0);
    thread = std::thread ([this] { server->listen_after_bind(); });

    // cpp-httplib has no wait-until-ready: poll.
    for (int i = 0; i < 500 && ! server->is_running(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
}

FakeServices::~FakeServices()
{
    stop();
}

void FakeServices::stop()
{
    {
        std::lock_guard<std::mutex> g (lock);
        stopping = true;
    }
    wake.notify_all();
    if (server != nullptr)
        server->stop();
    if (thread.joinable())
        thread.join();
}

juce::String FakeServices::baseUrl() const
{
    return "http://127.0.0.1:" + juce::String (boundPort);
}

void FakeServices::pointSettingsAt (const juce::File& folder) const
{
    folder.createDirectory();
    folder.getChildFile ("settings.conf")
        .replaceWithText ("accountService = " + baseUrl() + "\nversionService = " + baseUrl()
                          + "\nfirmwareService = " + baseUrl() + "\n");
}

void FakeServices::setRefreshMode (RefreshMode m)
{
    std::lock_guard<std::mutex> g (lock);
    mode = m;
}

void FakeServices::setRefreshToken (const std::string& t)
{
    std::lock_guard<std::mutex> g (lock);
    token = t;
}

void FakeServices::setSlowDelayMs (int ms)
{
    std::lock_guard<std::mutex> g (lock);
    slowDelayMs = ms;
}

void FakeServices::record (const httplib::Request& req)
{
    Request r;
    r.method = req.method;
    r.path = req.path;
    r.body = req.body;
    for (auto& h : req.headers)
        r.headers.emplace (h.first, h.second);
    std::lock_guard<std::mutex> g (lock);
    received.push_back (std::move (r));
}

std::vector<FakeServices::Request> FakeServices::requests() const
{
    std::lock_guard<std::mutex> g (lock);
    return received;
}

int FakeServices::requestCount (const std::string& path) const
{
    std::lock_guard<std::mutex> g (lock);
    int n = 0;
    for (auto& r : received)
        n += r.path == path ? 1 : 0;
    return n;
}
