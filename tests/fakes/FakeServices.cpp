/*
 * Runs a local HTTP server for tests that answers the token refresh, cloud preset, account,
 * download and update routes, and records every request it receives. Setters change a mode or the
 * stored data under one mutex. Each handler copies what it needs under that mutex before
 * answering, so a test may change behaviour while the program's requests are in flight. The
 * per-area answer…Failure helpers write a canned failure response and return true, and the route
 * answers normally only when they return false. stop() wakes handlers waiting in slow mode and
 * joins the listening thread.
 */
#include "FakeServices.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

std::string FakeServices::Request::header (const std::string& name) const
{
    // Header names are compared case-insensitively and the first match wins. An absent header
    // gives an empty string, just as param() does for an absent parameter, so absent and empty
    // cannot be told apart.
    for (auto& [k, v] : headers)
        if (juce::String (k).equalsIgnoreCase (juce::String (name)))
            return v;
    return {};
}

std::string FakeServices::Request::param (const std::string& name) const
{
    auto it = params.find (name);
    return it != params.end() ? it->second : std::string();
}

FakeServices::FakeServices() : server (std::make_unique<httplib::Server>())
{
    // These routes are added before the catch-all ".*" handlers below, because cpp-httplib tries
    // handlers in registration order and the first match answers.
    addCloudRoutes();
    addAccountRoutes();
    addDownloadRoute();
    addUpdateRoutes();
    server->set_keep_alive_max_count (1);   // one request per connection: stop() never waits on an idle one

    server->Post ("/api/v2/auth/refresh", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        // Settings are copied under the lock, so the answer follows the mode in force when the
        // request arrived, not one set later.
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
            case RefreshMode::latin1Token:
                res.set_content ("{\"access_token\":\"tok-\xe9\"}", "application/json");
                break;
            case RefreshMode::slow:
            {
                std::unique_lock<std::mutex> g (lock);
                // wait_for releases the lock while it waits and returns as soon as stop() sets
                // stopping, so shutdown never waits out the whole delay. Otherwise the token
                // arrives after slowDelayMs, for example 2000 ms.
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

    // The OS picks a free port on the loopback address, and it is known here, so baseUrl() is
    // valid before any request is served.
    boundPort = server->bind_to_any_port ("127.0.0.1");
    jassert (boundPort > 0);
    // The listening thread serves on the already bound socket. The poll below waits at most 500
    // tries of 2 ms, about one second, for is_running() and carries on regardless.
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
        // Setting the flag under the lock means a handler between checking the predicate and
        // starting to wait cannot miss the notify that follows.
        stopping = true;
    }
    wake.notify_all();
    // server->stop() makes listen_after_bind return so the thread can finish. join is skipped once
    // done, so the destructor's call after an explicit stop() is harmless.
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
    // Fields are copied into the test's own Request, so the record stays usable after cpp-httplib
    // discards its request object.
    r.method = req.method;
    r.path = req.path;
    r.body = req.body;
    r.target = req.target;
    for (auto& p : req.params)
        r.params.emplace (p.first, p.second);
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
    // Compares the path without its query string (target keeps it), so
    // "/api/v2/device/config?device_sn=1" counts under "/api/v2/device/config".
    int n = 0;
    for (auto& r : received)
        n += r.path == path ? 1 : 0;
    return n;
}

// ---- Cloud presets ----------------------------------------------------------------------

namespace
{
std::string jsonString (const std::string& s)
{
    // Produces a quoted, escaped JSON string literal from UTF-8 bytes, so names and data
    // containing quotes or non-ASCII text still form valid JSON.
    return juce::JSON::toString (juce::var (juce::String::fromUTF8 (s.c_str()))).toStdString();
}
} // namespace

void FakeServices::setCloudMode (CloudMode m)
{
    std::lock_guard<std::mutex> g (lock);
    cloudMode = m;
}

void FakeServices::setCloudToken (const std::string& t)
{
    std::lock_guard<std::mutex> g (lock);
    cloudToken = t;
}

int FakeServices::addCloudPreset (const std::string& sn, const std::string& device, const std::string& name,
                                  const std::string& data)
{
    std::lock_guard<std::mutex> g (lock);
    presets.push_back ({ nextPresetId, sn, device, name, data });
    // Returns the id just given; the next preset, added here or through the save route, gets the
    // following number.
    return nextPresetId++;
}

std::vector<FakeServices::CloudPreset> FakeServices::cloudPresets() const
{
    std::lock_guard<std::mutex> g (lock);
    return presets;
}

// Returns true once it has written the whole response, and the route must then return at once.
// Failure modes answer without checking authorization; only normal mode goes on to the bearer
// check.
bool FakeServices::answerCloudFailure (const httplib::Request& req, void* response, bool isList)
{
    auto& res = *static_cast<httplib::Response*> (response);
    CloudMode m;
    int delay;
    std::string expectedToken;
    {
        std::lock_guard<std::mutex> g (lock);
        m = cloudMode;
        delay = slowDelayMs;
        expectedToken = cloudToken;
    }
    switch (m)
    {
        case CloudMode::normal: break;
        case CloudMode::serverError:
            res.status = 500;
            res.set_content ("{\"message\":\"internal error\"}", "application/json");
            return true;
        case CloudMode::errorPage:
            res.set_content ("<!DOCTYPE html>\n<html lang=\"en\"><head><title>Error</title></head>"
                             "<body>Service unavailable</body></html>",
                             "text/html");
            return true;
        case CloudMode::garbage:
            res.set_content (std::string ("[{\"id\":1,\"name\x01\xff", 15) + "]]{", "application/json");
            return true;
        case CloudMode::wrongShape:
            // Sends an object where a list is expected and a list where an object is expected.
            res.set_content (isList ? "{\"data\":[]}" : "[]", "application/json");
            return true;
        case CloudMode::slow:
        {
            std::unique_lock<std::mutex> g (lock);
            wake.wait_for (g, std::chrono::milliseconds (delay), [this] { return stopping; });
            // After the delay the answer is well formed but empty: "[]" for lists, an empty data
            // object otherwise.
            res.set_content (isList ? "[]" : "{\"data\":{}}", "application/json");
            return true;
        }
    }
    // The header must equal "Bearer " plus cloudToken exactly. A missing header or any other token
    // gets 401.
    if (req.get_header_value ("Authorization") != "Bearer " + expectedToken)
    {
        res.status = 401;
        res.set_content ("{\"message\":\"unauthorized\"}", "application/json");
        return true;
    }
    return false;
}

void FakeServices::addCloudRoutes()
{
    server->Get ("/api/v2/device/config", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerCloudFailure (req, &res, true))
            return;
        std::string body = "[";
        std::lock_guard<std::mutex> g (lock);
        // Only presets whose serial number and device name both match are listed. A comma precedes
        // each entry once the body holds more than "[", so two matches give "[{...},{...}]".
        for (auto& p : presets)
            if (p.serialNumber == req.get_param_value ("device_sn") && p.deviceName == req.get_param_value ("device_name"))
                body += std::string (body.size() > 1 ? "," : "") + "{\"id\":" + std::to_string (p.id)
                        + ",\"name\":" + jsonString (p.name) + ",\"data\":" + jsonString (p.data) + "}";
        res.set_content (body + "]", "application/json");
    });

    // Save (no id: a new preset, or the one of that name gets the new text) and rename (id).
    server->Post ("/api/v2/device/config", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerCloudFailure (req, &res, false))
            return;
        const auto sn = req.get_param_value ("device_sn"), device = req.get_param_value ("device_name");
        const auto name = req.get_param_value ("key"), data = req.get_param_value ("data");
        std::lock_guard<std::mutex> g (lock);
        CloudPreset* target = nullptr;
        // With an id the match is by id alone, otherwise by serial number, device and name. There
        // is no break, so when several match, the last in the list is chosen.
        for (auto& p : presets)
            if (req.has_param ("id") ? std::to_string (p.id) == req.get_param_value ("id")
                                     : (p.serialNumber == sn && p.deviceName == device && p.name == name))
                target = &p;
        // A rename with an unknown id fails with 404 rather than creating a preset.
        if (target == nullptr && req.has_param ("id"))
        {
            res.status = 404;
            res.set_content ("{\"message\":\"no such preset\"}", "application/json");
            return;
        }
        if (target == nullptr)
        {
            // target is taken after push_back, because growing the vector may move the elements
            // that earlier pointers referred to.
            presets.push_back ({ nextPresetId++, sn, device, name, data });
            target = &presets.back();
        }
        // Save and rename both overwrite name and data with the request's values, each empty when
        // its parameter is absent.
        target->name = name;
        target->data = data;
        res.set_content ("{\"data\":{\"id\":" + std::to_string (target->id) + "},\"code\":0}", "application/json");
    });

    server->Get ("/api/v2/device/config/delete", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerCloudFailure (req, &res, false))
            return;
        std::lock_guard<std::mutex> g (lock);
        const auto before = presets.size();
        // Removes every preset matching serial number, device name and key, not only the first.
        presets.erase (std::remove_if (presets.begin(), presets.end(), [&] (const CloudPreset& p)
                                       {
                                           return p.serialNumber == req.get_param_value ("device_sn")
                                                  && p.deviceName == req.get_param_value ("device_name")
                                                  && p.name == req.get_param_value ("key");
                                       }),
                       presets.end());
        // An unchanged size means nothing matched, which is answered 404.
        if (presets.size() == before)
        {
            res.status = 404;
            res.set_content ("{\"message\":\"no such preset\"}", "application/json");
            return;
        }
        res.set_content ("{\"msg\":\"\\u79fb\\u9664\\u6210\\u529f\"}", "application/json");
    });
}

// ---- Account service ----------------------------------------------------------------------

void FakeServices::setAccountMode (AccountMode m)
{
    std::lock_guard<std::mutex> g (lock);
    accountMode = m;
}

void FakeServices::addAccountUser (const std::string& name, const std::string& identifier, const std::string& password)
{
    std::lock_guard<std::mutex> g (lock);
    users.push_back ({ name, identifier, password });
}

std::vector<FakeServices::AccountUser> FakeServices::accountUsers() const
{
    std::lock_guard<std::mutex> g (lock);
    return users;
}

// Returns true when it has written a failure response. In normal mode it returns false with no
// authorization test, unlike the cloud check.
bool FakeServices::answerAccountFailure (void* response)
{
    auto& res = *static_cast<httplib::Response*> (response);
    AccountMode m;
    int delay;
    {
        std::lock_guard<std::mutex> g (lock);
        m = accountMode;
        delay = slowDelayMs;
    }
    switch (m)
    {
        case AccountMode::normal: return false;
        case AccountMode::serverError:
            res.status = 500;
            res.set_content ("{\"message\":\"internal error\"}", "application/json");
            return true;
        case AccountMode::errorPage:
            res.set_content ("<!DOCTYPE html>\n<html><head><title>Error</title></head><body>Service unavailable</body></html>",
                             "text/html");
            return true;
        case AccountMode::garbage:
            res.set_content (std::string ("{\"access_token\":\"\x01\xff{", 19) + "]]", "application/json");
            return true;
        case AccountMode::slow:
        {
            std::unique_lock<std::mutex> g (lock);
            wake.wait_for (g, std::chrono::milliseconds (delay), [this] { return stopping; });
            res.set_content ("{\"message\":\"late\"}", "application/json");
            return true;
        }
    }
    return false;
}

void FakeServices::addAccountRoutes()
{
    // Every refusal in this service is status 422 with the message escaped by jsonString.
    auto refuse = [] (httplib::Response& res, const std::string& message)
    {
        res.status = 422;
        res.set_content ("{\"message\":" + jsonString (message) + "}", "application/json");
    };
    // The e-mail parameter, when present, takes precedence over phone.
    auto identifierOf = [] (const httplib::Request& req)
    {
        return req.has_param ("email") ? req.get_param_value ("email") : req.get_param_value ("phone");
    };

    server->Post ("/api/v2/auth/login", [this, refuse] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerAccountFailure (&res))
            return;
        const auto login = req.get_param_value ("login");
        std::lock_guard<std::mutex> g (lock);
        bool ok = false;
        // The login value may be either the user name or the identifier. When several users match,
        // the last one decides ok.
        for (auto& u : users)
            if (u.name == login || u.identifier == login)
            {
                // A password login just compares passwords. Otherwise the code must equal
                // verificationCode, and a code must have been sent to that user's identifier.
                if (req.has_param ("password"))
                    ok = req.get_param_value ("password") == u.password;
                else
                    ok = req.get_param_value ("verifiable_code") == verificationCode
                         && std::find (codesSent.begin(), codesSent.end(), u.identifier) != codesSent.end();
            }
        // reg_type must carry one fixed value even when the credentials are right. The refusal
        // text depends only on whether a password was sent.
        if (req.get_param_value ("reg_type") != "Tonmesa" || ! ok)
            return refuse (res, req.has_param ("password") ? "Wrong user name or password" : "Wrong verification code");
        // The access token returned is cloudToken, so a client that logs in then passes the cloud
        // routes' bearer check.
        res.set_content ("{\"access_token\":" + jsonString (cloudToken) + ",\"token_type\":\"Bearer\",\"expires_in\":518400}",
                         "application/json");
    });

    auto sendCode = [this, refuse, identifierOf] (const httplib::Request& req, httplib::Response& res, bool forRegistration)
    {
        record (req);
        if (answerAccountFailure (&res))
            return;
        // A request without the expected app-name header is refused before its identifier is
        // looked at.
        if (req.get_header_value ("app-name") != "tonmesa")
            return refuse (res, "unknown application");
        const auto id = identifierOf (req);
        std::lock_guard<std::mutex> g (lock);
        bool known = false;
        for (auto& u : users)
            known = known || u.identifier == id;
        // Registration needs an identifier no user has; the other route needs one that some user
        // has.
        if (forRegistration && known)
            return refuse (res, "The phone has already been taken.");
        if (! forRegistration && ! known)
            return refuse (res, "No account with this phone or e-mail");
        // The identifier is appended on every request, so repeats leave duplicates. The code that
        // counts as sent is always verificationCode.
        codesSent.push_back (id);
        res.set_content ("{\"message\":\"\\u83b7\\u53d6\\u6210\\u529f\"}", "application/json");
    };
    server->Post ("/api/v2/verifycodes/register", [sendCode] (const httplib::Request& req, httplib::Response& res)
                  { sendCode (req, res, true); });
    server->Post ("/api/v2/verifycodes", [sendCode] (const httplib::Request& req, httplib::Response& res)
                  { sendCode (req, res, false); });

    server->Post ("/api/v2/users", [this, refuse, identifierOf] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerAccountFailure (&res))
            return;
        const auto id = identifierOf (req), name = req.get_param_value ("name");
        std::lock_guard<std::mutex> g (lock);
        // Names must be unique. Identifiers are not checked for duplicates here.
        for (auto& u : users)
            if (u.name == name)
                return refuse (res, "The name has already been taken.");
        // The code must match and must have been sent to this identifier, through either code
        // route.
        if (req.get_param_value ("verifiable_code") != verificationCode
            || std::find (codesSent.begin(), codesSent.end(), id) == codesSent.end())
            return refuse (res, "The verification code is wrong.");
        users.push_back ({ name, id, req.get_param_value ("password") });
        // Status 201 marks a created account. The reply carries a fixed token string, not
        // cloudToken.
        res.status = 201;
        res.set_content ("{\"token\":\"registered-token\",\"user\":{\"name\":" + jsonString (name) + "}}", "application/json");
    });

    server->Post ("/api/v2/user/retrieve-password", [this, refuse] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerAccountFailure (&res))
            return;
        const auto phone = req.get_param_value ("phone");
        std::lock_guard<std::mutex> g (lock);
        // Only the phone parameter is read. The first user matching the phone, a sent code and a
        // non-empty new password gets that password.
        for (auto& u : users)
            if (u.identifier == phone && req.get_param_value ("verifiable_code") == verificationCode
                && std::find (codesSent.begin(), codesSent.end(), phone) != codesSent.end()
                && ! req.get_param_value ("password").empty())
            {
                u.password = req.get_param_value ("password");
                res.set_content ("{\"message\":\"\"}", "application/json");
                return;
            }
        // Any failed condition, including an unknown phone or an empty password, gives this same
        // refusal.
        refuse (res, "The verification code is wrong.");
    });
}

void FakeServices::setDownload (std::string bytes, DownloadMode m)
{
    std::lock_guard<std::mutex> g (lock);
    downloadBytes = std::move (bytes);
    downloadMode = m;
}

void FakeServices::setDownloadRedirect (std::string location)
{
    std::lock_guard<std::mutex> g (lock);
    downloadLocation = std::move (location);
    // Switching to redirect keeps the bytes set earlier, ready for a later setDownload to reuse
    // the mode change.
    downloadMode = DownloadMode::redirect;
}

void FakeServices::addDownloadRoute()
{
    server->Get (downloadPath, [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        std::string bytes, location;
        DownloadMode m;
        {
            std::lock_guard<std::mutex> g (lock);
            bytes = downloadBytes;
            m = downloadMode;
            location = downloadLocation;
        }
        // Shared ownership keeps the bytes alive for the content providers, which cpp-httplib
        // calls after this handler has returned.
        auto data = std::make_shared<std::string> (std::move (bytes));
        switch (m)
        {
            case DownloadMode::whole:
                res.set_content (*data, "application/zip");
                break;
            case DownloadMode::truncated:
                // Announces the full length but sends only the first half. With 10 bytes the
                // header says 10, 5 are written, and the next call returns false.
                res.set_content_provider (data->size(), "application/zip",
                                          [data] (size_t offset, size_t, httplib::DataSink& sink)
                                          {
                                              const auto half = data->size() / 2;
                                              if (offset < half)
                                                  sink.write (data->data() + offset, half - offset);
                                              return offset < half;   // false closes the connection
                                          });
                break;
            case DownloadMode::noLength:
                // No Content-Length is sent. The first call writes everything from the offset, and
                // the call at the end calls done().
                res.set_chunked_content_provider ("application/zip",
                                                  [data] (size_t offset, httplib::DataSink& sink)
                                                  {
                                                      if (offset < data->size())
                                                          sink.write (data->data() + offset, data->size() - offset);
                                                      else
                                                          sink.done();
                                                      return true;
                                                  });
                break;
            case DownloadMode::redirect:
                // Only the status and Location are set; the target is whatever address the test
                // gave.
                res.status = 302;
                res.set_header ("Location", location);
                break;
        }
    });
}

// ---- Version and firmware services ---------------------------------------------------------

void FakeServices::setUpdatesMode (UpdatesMode m)
{
    std::lock_guard<std::mutex> g (lock);
    updatesMode = m;
}

void FakeServices::setLatestVersions (const std::string& firmware, const std::string& software)
{
    std::lock_guard<std::mutex> g (lock);
    latestFirmware = firmware;
    latestSoftware = software;
}

void FakeServices::addFirmware (const std::string& model, int id, const std::string& version, const std::string& text,
                                const std::string& addressTail)
{
    std::lock_guard<std::mutex> g (lock);
    firmwares.push_back ({ model, id, version, text, addressTail });
}

void FakeServices::setAppVersionBody (const std::string& body)
{
    std::lock_guard<std::mutex> g (lock);
    appVersionBody = body;
}

// Returns true when it has written the response. Modes not listed, including otherHost, idZero and
// tooMany, reach default and are handled by the routes themselves.
bool FakeServices::answerUpdatesFailure (void* response)
{
    auto& res = *static_cast<httplib::Response*> (response);
    UpdatesMode m;
    int delay;
    {
        std::lock_guard<std::mutex> g (lock);
        m = updatesMode;
        delay = slowDelayMs;
    }
    switch (m)
    {
        case UpdatesMode::serverError:
            res.status = 500;
            res.set_content ("{\"message\":\"internal error\"}", "application/json");
            return true;
        case UpdatesMode::garbage:
            res.set_content (std::string ("<html>\"version\"\x01\xff[{\"", 20), "text/html");
            return true;
        case UpdatesMode::wrongShape:
            // A single object where the routes' callers expect a list.
            res.set_content ("{\"version\":\"9.9.9.9\",\"link\":\"https://x.example/a.zip\",\"id\":1}", "application/json");
            return true;
        case UpdatesMode::empty:
            res.set_content ("", "application/json");
            return true;
        case UpdatesMode::slow:
        {
            std::unique_lock<std::mutex> g (lock);
            wake.wait_for (g, std::chrono::milliseconds (delay), [this] { return stopping; });
            res.set_content ("[]", "application/json");
            return true;
        }
        default: return false;
    }
}

void FakeServices::addUpdateRoutes()
{
    server->Get ("/api/v2/app-version", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerUpdatesFailure (&res))
            return;
        std::lock_guard<std::mutex> g (lock);
        // The stored versions are inserted as written, with no JSON escaping.
        res.set_content ("{\"firmware\":\"" + latestFirmware + "\",\"app\":\"" + latestSoftware + "\"}", "application/json");
    });

    server->Get ("/api/v2/app_version", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerUpdatesFailure (&res))
            return;
        std::lock_guard<std::mutex> g (lock);
        // An empty appVersionBody means the built-in one-entry list; any other text is sent as
        // given.
        res.set_content (appVersionBody.empty()
                             ? "[{\"version\":\"1.0.2.2\",\"link\":\"https://downloads.example.com/Tonmesa.zip\"}]"
                             : appVersionBody,
                         "application/json");
    });

    server->Get ("/api/v2/firmwares", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        if (answerUpdatesFailure (&res))
            return;
        std::lock_guard<std::mutex> g (lock);
        const auto model = req.get_param_value ("model");
        const auto host = updatesMode == UpdatesMode::otherHost ? std::string ("localhost") : std::string ("127.0.0.1");
        const auto base = "http://" + host + ":" + std::to_string (boundPort) + "/firmware/";
        auto entry = [&] (int id, const std::string& version, int textId, const std::string& tail = {})
        {
            return "{\"id\":" + std::to_string (id) + ",\"version\":" + jsonString (version)
                 + ",\"firmware\":{\"url\":" + jsonString (base + std::to_string (textId) + tail) + "}}";
        };
        std::string body = "[";
        auto add = [&body] (const std::string& e) { body += (body.size() > 1 ? "," : "") + e; };
        // The extra entries come before the model's own and all point at the first firmware added,
        // whatever its model. tooMany adds ids 1000 to 10999.
        if (updatesMode == UpdatesMode::idZero && ! firmwares.empty())
            add (entry (0, "V0.0.0.1", firmwares.front().id));
        if (updatesMode == UpdatesMode::tooMany && ! firmwares.empty())
            for (int i = 0; i < 10000; ++i)
                add (entry (1000 + i, "V9.9.9." + std::to_string (i), firmwares.front().id));
        for (auto& f : firmwares)
            if (f.model == model)
                add (entry (f.id, f.version, f.id, f.addressTail));
        res.set_content (body + "]", "application/json");
    });

    // The first group captures the id, and any trailing path is accepted and ignored. This route
    // skips answerUpdatesFailure, so the update modes never affect the file itself.
    server->Get (R"(/firmware/(\d+)(/.*)?)", [this] (const httplib::Request& req, httplib::Response& res)
    {
        record (req);
        const int id = std::atoi (req.matches[1].str().c_str());
        std::lock_guard<std::mutex> g (lock);
        // The first firmware with that id is served. None gives 404 with an empty body.
        for (auto& f : firmwares)
            if (f.id == id)
            {
                res.set_content (f.text, "text/plain");
                return;
            }
        res.status = 404;
    });
}
