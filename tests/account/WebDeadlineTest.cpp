// The web client against a server on 127.0.0.1 that answers too slowly or sends
// the client elsewhere: every request ends at its deadline, and redirects stay on
// the service's host.
#include <gtest/gtest.h>

#include "account/SignInStorage.h"
#include "fakes/TestPlatform.h"
#include "platform/WebClient.h"

#include <httplib.h>

#include <atomic>
#include <thread>

namespace
{
// Runs an httplib server on a free loopback port in its own thread and records every path it is
// asked for, so tests can count requests, including ones the client gives up on. The constructor
// waits for the server to run, and the destructor stops the trickle, the server and the thread in
// that order.
class SlowServer
{
public:
    SlowServer()
    {
        // Headers at once, then the body one byte every 5 ms (200 bytes a second):
        // fast enough for any "low speed" rule, ten seconds for the whole reply.
        auto trickle = [this] (const httplib::Request& req, httplib::Response& res)
        {
            // Recorded before the body starts, so a request the client abandons mid-reply is still
            // counted.
            record (req.path);
            auto body = std::make_shared<std::string> ("{\"access_token\":\"trickled\"}");
            // The body is padded with spaces to 2000 bytes, so at one byte per 5 ms the full reply
            // takes 2000 × 5 ms = 10 s.
            body->resize (2000, ' ');
            res.set_content_provider (body->size(), "application/json",
                                      [this, body] (size_t offset, size_t, httplib::DataSink& sink)
                                      {
                                          // Returning false ends the reply, so the destructor does
                                          // not wait out the seconds of trickle left before join
                                          // returns.
                                          if (stopping)
                                              return false;
                                          std::this_thread::sleep_for (std::chrono::milliseconds (5));
                                          // Writes the single byte at the offset httplib passes
                                          // in; httplib calls again with the next offset until all
                                          // 2000 bytes are sent.
                                          return sink.write (body->data() + offset, 1);
                                      });
        };
        server.Post ("/api/v2/auth/refresh", trickle);
        server.Get ("/trickle", trickle);

        server.Get ("/target", [this] (const httplib::Request& req, httplib::Response& res)
        {
            record (req.path);
            res.set_content ("arrived", "text/plain");
        });
        // Each redirect answers both GET and POST, and `to` is called for each request because the
        // port is only known after bind_to_any_port below.
        auto redirect = [this] (const char* path, std::function<std::string()> to)
        {
            auto handler = [this, to] (const httplib::Request& req, httplib::Response& res)
            {
                record (req.path);
                res.set_redirect (to(), 302);
            };
            server.Get (path, handler);
            server.Post (path, handler);
        };
        redirect ("/hop", [this] { return base ("127.0.0.1") + "/target"; });
        redirect ("/away", [this] { return base ("localhost") + "/target"; });
        redirect ("/loop", [] { return std::string ("/loop"); });

        port = server.bind_to_any_port ("127.0.0.1");
        thread = std::thread ([this] { server.listen_after_bind(); });
        // Waits at most 500 × 2 ms, about one second, and goes on even if the server is not yet
        // running.
        for (int i = 0; i < 500 && ! server.is_running(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    ~SlowServer()
    {
        // Set before stop so that a provider still trickling returns false and frees its
        // connection.
        stopping = true;
        server.stop();
        thread.join();
    }

    std::string base (const char* host) const { return "http://" + std::string (host) + ":" + std::to_string (port); }
    juce::String url (const char* path) const { return juce::String (base ("127.0.0.1") + path); }

    // Locked because handlers call record on server threads while the test thread counts.
    int count (const std::string& path)
    {
        std::lock_guard<std::mutex> g (lock);
        return (int) std::count (paths.begin(), paths.end(), path);
    }

private:
    void record (const std::string& path)
    {
        std::lock_guard<std::mutex> g (lock);
        paths.push_back (path);
    }

    httplib::Server server;
    std::thread thread;
    int port = -1;
    std::atomic<bool> stopping { false };
    std::mutex lock;
    std::vector<std::string> paths;
};

double millisSince (double start)
{
    return juce::Time::getMillisecondCounterHiRes() - start;
}
} // namespace

// The refresh has a 1000 ms deadline against a reply that would take 10 s; the user ends signed
// out, one refresh is sent, and the stored token stays as it was.
TEST (WebDeadline, ATricklingRefreshEndsAtItsTimeOutAndLeavesTheUserSignedOut)
{
    TestPlatform tp;
    SlowServer server;
    SignInProperties p (SignInProperties::defaultFile());
    juce::StringPairArray values;
    values.set ("token", "tok-old");
    values.set ("user", "alice");
    values.set ("expirationTime", "1000");
    p.setValues (values);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto r = SignIn::restore (p, WebClient::get(), server.url (""), tp.clock, 1000);
    const auto took = millisSince (start);

    EXPECT_FALSE (r.signedIn);
    // The lower bound shows the client waited for its deadline rather than failing at once.
    EXPECT_GE (took, 900.0);
    EXPECT_LT (took, 2500.0);   // the whole reply would take ten seconds
    EXPECT_EQ (server.count ("/api/v2/auth/refresh"), 1);
    EXPECT_EQ (SignInProperties (SignInProperties::defaultFile()).getValue ("token"), "tok-old");
}

TEST (WebDeadline, EveryRequestEndsAtItsDeadlineWithNoAnswer)
{
    SlowServer server;
    // For 300 ms the limit below is 300 + 700 = 1000 ms, so a deadline rounded up to one second
    // would fail.
    for (int timeoutMs : { 300, 1500 })
    {
        WebRequest get;
        get.url = server.url ("/trickle");
        get.timeoutMs = timeoutMs;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto reply = WebClient::get().perform (get);
        const auto took = millisSince (start);
        // A reply cut off by the deadline counts as no answer, not as a partial body.
        EXPECT_FALSE (reply.opened) << timeoutMs;
        EXPECT_TRUE (reply.body.isEmpty()) << timeoutMs;
        EXPECT_LT (took, timeoutMs + 700.0) << timeoutMs;   // not rounded up to whole seconds
    }
}

TEST (WebDeadline, RedirectsAreFollowedOnlyOnTheSameHost)
{
    SlowServer server;
    auto& web = WebClient::get();

    WebRequest hop;
    hop.url = server.url ("/hop");
    const auto followed = web.perform (hop);
    EXPECT_TRUE (followed.ok());
    EXPECT_EQ (followed.body, "arrived");
    EXPECT_EQ (server.count ("/target"), 1);

    // Another host name, even of this machine: not followed, no answer.
    WebRequest away;
    away.url = server.url ("/away");
    // /away is counted once, so the request was sent, while /target stays at 1, so the redirect
    // was not followed.
    EXPECT_FALSE (web.perform (away).opened);
    EXPECT_EQ (server.count ("/away"), 1);
    EXPECT_EQ (server.count ("/target"), 1);

    // An endless chain ends after a few hops.
    WebRequest loop;
    loop.url = server.url ("/loop");
    EXPECT_FALSE (web.perform (loop).opened);
    // The first request plus one per followed hop: with a limit of n redirects the server sees n +
    // 1 requests for /loop.
    EXPECT_EQ (server.count ("/loop"), WebClient::maxRedirects + 1);

    // A POST is never sent on: its reply is the redirect itself.
    WebRequest post;
    post.url = server.url ("/hop");
    post.post = true;
    const auto reply = web.perform (post);
    EXPECT_TRUE (reply.opened);
    // The 302 itself comes back as the reply, and /target is still at 1.
    EXPECT_EQ (reply.statusCode, 302);
    EXPECT_EQ (server.count ("/target"), 1);
}
