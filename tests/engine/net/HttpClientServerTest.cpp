// The client against a real HTTP server on 127.0.0.1.
//
// Debian's cpp-httplib is a compiled library whose header changes its class
// layouts with CPPHTTPLIB_OPENSSL_SUPPORT and friends; those come with the
// library's pkg-config flags. Without them the header would not match the
// library, so these tests are built only when the test target links cpp-httplib
// through pkg-config.

#include <gtest/gtest.h>

#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEscape.h"
#include "tests/engine/net/HttpTestSupport.h"

namespace pd {
namespace {

using test::pollUntil;
using test::ScratchFolder;

// The oversize test spells this value out as 1048576 in its expected error, so the two must change
// together.
constexpr std::size_t kLimit = 1024 * 1024;

// Runs the server on its own thread while the client is polled from the test's thread. Handlers
// therefore touch only their request and secretFile_, which is set before the thread starts.
class HttpClientServer : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        secretFile_ = folder_.write("secret.txt", "local secret");
        // Needs secretFile_ to be written already, and has to finish before the server starts
        // listening.
        route();
        // One request per connection: a connection curl keeps open would hold one
        // of the server's few worker threads until its keep-alive timeout.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so parallel runs do not collide. Binding before the thread
        // starts means port_ is known and never written while the server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // listen_after_bind starts on another thread, so wait for it, giving up after 2000 sleeps
        // of at least 1 ms each.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override {
        // stop makes listen_after_bind return, without which join would wait forever. GoogleTest
        // calls TearDown even when SetUp failed an assertion, so the thread may never have been
        // started; hence the joinable check.
        server_.stop();
        if (thread_.joinable()) thread_.join();
        Log::setEcho(true);
    }

    std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }

    // Makes the callback interface look like a blocking call: start the request, poll until the
    // callback has run, return a copy of what it got. If nothing arrives in time, the expectations
    // fail and the caller sees a default response.
    HttpResponse fetch(const std::string& target, HttpOptions options = {}) {
        HttpResponse got;
        int calls = 0;
        client.get(url(target), [&](const HttpResponse& r) {
            got = r;
            ++calls;
        }, nullptr, options);
        EXPECT_TRUE(pollUntil(client, [&] { return calls > 0; })) << target;
        EXPECT_EQ(calls, 1) << target;
        return got;
    }

    // Used directly by tests that need several requests at once, which fetch cannot express.
    HttpClient client;

private:
    void route() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello from loopback", "text/plain");
        });
        server_.Get("/created", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_content("made", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The whole body is set at once, so its length is announced up front, unlike in the
            // chunked route below.
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            // The library calls the provider repeatedly with the number of bytes sent so far,
            // until done is called. No total length is announced, so the client must count for
            // itself.
            res.set_chunked_content_provider("application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // The last piece may be shorter: a total of 1048577 goes out as sixteen pieces of
                // 65536 bytes and one of a single byte.
                const std::string chunk(std::min<std::size_t>(64 * 1024, total - offset), 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // The number is how many redirects are still to come: /hop/2 leads to /hop/1, then /hop/0,
        // which answers with the body.
        server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) res.set_content("arrived", "text/plain");
            else res.set_redirect("/hop/" + std::to_string(left - 1));
        });
        server_.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            // Points at a file that really exists, so a client that followed the redirect would
            // deliver its text and be caught.
            res.set_redirect("file://" + secretFile_);
        });
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The target as it came over the wire, then the decoded parameter, so a test can check
            // both the escaping and the round trip.
            res.set_content(req.target + "\n" + req.get_param_value("cd"), "text/plain");
        });
        server_.Get(R"(/id/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("id " + std::string(req.matches[1]), "text/plain");
        });
    }

    ScratchFolder folder_{"policeday-http-server"};
    std::string secretFile_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpClientServer, StatusDecidesOk) {
    struct Case {
        const char* target;
        long status;
        bool ok;
        const char* body;
    };
    const Case cases[] = {
        {"/hello", 200, true, "hello from loopback"},
        {"/created", 201, true, "made"},
        {"/missing", 404, false, "no such page"},
        {"/broken", 500, false, nullptr},
    };
    for (const auto& c : cases) {
        const HttpResponse r = fetch(c.target);
        EXPECT_EQ(r.status, c.status) << c.target;
        EXPECT_EQ(r.ok, c.ok) << c.target;
        // A null body means the case makes no claim about the content. For 404 the page is
        // checked: an error status does not discard the body.
        if (c.body) {
            EXPECT_EQ(r.body, c.body) << c.target;
        }
        if (c.ok) {
            EXPECT_TRUE(r.error.empty()) << c.target;
        } else {
            EXPECT_EQ(r.error, "HTTP status " + std::to_string(c.status)) << c.target;
        }
    }
}

TEST_F(HttpClientServer, OversizedBodyIsCutOffWithItsError) {
    struct Case {
        std::string target;
        bool ok;
    };
    // Both sides of the limit, each with and without an announced length, since the client learns
    // the size differently in the two. The last case runs far past the limit.
    const Case cases[] = {
        {"/bytes/" + std::to_string(kLimit), true},
        {"/bytes/" + std::to_string(kLimit + 1), false},     // announced length
        {"/chunked/" + std::to_string(kLimit), true},
        {"/chunked/" + std::to_string(kLimit + 1), false},   // no length: counted while it arrives
        {"/chunked/" + std::to_string(8 * kLimit), false},
    };
    HttpOptions options;
    options.maxResponseBytes = kLimit;
    for (const auto& c : cases) {
        const HttpResponse r = fetch(c.target, options);
        EXPECT_EQ(r.ok, c.ok) << c.target << ": " << r.error;
        if (c.ok) {
            EXPECT_EQ(r.body.size(), kLimit) << c.target;
        } else {
            // A response that was cut off leaves nothing partial behind: the body is empty and the
            // status is 0, although the server had answered with a success status.
            EXPECT_EQ(r.error, "response over 1048576 bytes") << c.target;
            EXPECT_TRUE(r.body.empty()) << c.target;
            EXPECT_EQ(r.status, 0) << c.target;
        }
    }
}

TEST_F(HttpClientServer, FollowsAtMostFiveRedirects) {
    // Takes exactly five redirects to reach /hop/0, the most allowed; the next request needs a
    // sixth.
    const HttpResponse five = fetch("/hop/5");
    EXPECT_TRUE(five.ok) << five.error;
    EXPECT_EQ(five.body, "arrived");

    const HttpResponse six = fetch("/hop/6");
    EXPECT_FALSE(six.ok);
    EXPECT_NE(six.error.find("too many redirects"), std::string::npos) << six.error;
}

TEST_F(HttpClientServer, RedirectToALocalFileIsRefused) {
    const HttpResponse r = fetch("/to-file");
    EXPECT_FALSE(r.ok);
    // Checked apart from ok, since a failed response could still carry the file's text.
    EXPECT_EQ(r.body.find("local secret"), std::string::npos);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientServer, EscapedQueryArrivesByteForByte) {
    // Holds characters with a meaning of their own in a query (&, =, +), spaces, a colon and a
    // two-byte UTF-8 letter.
    const std::string title = "Complete Level : 3 \xC3\xA9&x=y+z";
    const HttpResponse r = fetch("/echo?cd=" + urlEscape(title));
    ASSERT_TRUE(r.ok) << r.error;
    // The first line pins the exact escapes, such as %20 for a space and %2B for a plus; the
    // second shows that the server decodes them to the original bytes.
    EXPECT_EQ(r.body, "/echo?cd=Complete%20Level%20%3A%203%20%C3%A9%26x%3Dy%2Bz\n" + title);
}

TEST_F(HttpClientServer, ConcurrentRequestsEachGetTheirOwnBody) {
    constexpr int kCount = 16;
    // Sized in advance and written by index, so the order in which responses arrive does not
    // matter.
    std::vector<std::string> bodies(kCount);
    int done = 0;
    for (int i = 0; i < kCount; ++i)
        client.get(url("/id/" + std::to_string(i)), [&, i](const HttpResponse& r) {
            // The error text goes into the slot, so a failed request explains itself in the
            // comparison below.
            bodies[i] = r.ok ? r.body : "failed: " + r.error;
            ++done;
        });
    // Nothing has polled yet, so no callback can have run and all sixteen must still be counted.
    EXPECT_EQ(client.activeCount(), static_cast<std::size_t>(kCount));
    ASSERT_TRUE(pollUntil(client, [&] { return done == kCount; }));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(bodies[i], "id " + std::to_string(i));
}

TEST_F(HttpClientServer, CallbackMayStartAnotherRequest) {
    std::vector<std::string> bodies;
    client.get(url("/hello"), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        // Started from inside a running callback, so the client must cope with its set of requests
        // growing while it delivers one.
        client.get(url("/created"), [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(pollUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello from loopback", "made"}));
}

}  // namespace
}  // namespace pd

#else

// Leaves a visible skip in the report instead of silently having no tests. It can share the
// fixture's suite name only because the two branches are never compiled together.
TEST(HttpClientServer, NeedsCppHttplib) {
    GTEST_SKIP() << "loopback server tests need the test target linked with pkg-config's cpp-httplib";
}

#endif
