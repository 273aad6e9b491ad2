// The client against local files and raw loopback sockets: everything that
// needs no HTTP server on the other end.

#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/engine/net/HttpTestSupport.h"

namespace pd {
namespace {

using test::LoopbackSocket;
using test::pollUntil;
using test::ScratchFolder;

// Stands in for a scene object: destroy() does to the object what the engine's
// destroy does at once (the memory stays until the end of the frame).
class Owner : public Object {
public:
    // Clears the life block's target while the object itself stays in memory, so a holder of the
    // block can see that the owner is dead.
    void destroy() { lifeBlock()->target = nullptr; }
};

// Records the one response a request is expected to deliver.
struct Outcome {
    // A count and not a flag, so that a callback delivered twice is noticed.
    int calls = 0;
    HttpResponse response;
    // The callback writes through this, so an Outcome must stay in place for as long as its
    // request can still call back.
    HttpClient::Callback record() {
        return [this](const HttpResponse& r) {
            ++calls;
            response = r;
        };
    }
};

class HttpClientLocal : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }

    // Declared before the client and therefore destroyed after it, so the files outlast any
    // request still reading them.
    ScratchFolder folder{"policeday-http-files"};
    HttpClient client;
};

TEST_F(HttpClientLocal, DeliversFileContentsOnALaterPollWithoutLogging) {
    // The length is given because the text contains a zero byte, where a plain C string would end.
    // The final 0xFF is not valid UTF-8, so any treatment of the body as text would show.
    const std::string bytes = std::string("line one\n\0second \xC3\xA9\xFF", 20);
    folder.write("data.bin", bytes);
    const std::size_t linesBefore = Log::lineCount();

    Outcome outcome;
    client.get(folder.url("data.bin"), outcome.record());
    EXPECT_EQ(outcome.calls, 0) << "get must return before the callback runs";
    EXPECT_EQ(client.activeCount(), 1u);

    ASSERT_TRUE(pollUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.response.ok);
    // A file has no HTTP status, so it stays 0 even on success. Callers must judge by ok, not by
    // the status.
    EXPECT_EQ(outcome.response.status, 0);
    EXPECT_EQ(outcome.response.body, bytes);
    EXPECT_TRUE(outcome.response.error.empty());
    EXPECT_EQ(client.activeCount(), 0u);
    EXPECT_EQ(Log::lineCount(), linesBefore) << "a successful request writes no log line";
}

TEST_F(HttpClientLocal, MissingFileFailsWithAReasonAndAWarningNamingTheUrl) {
    const std::string url = folder.url("not-there.json");
    const std::size_t linesBefore = Log::lineCount();

    Outcome outcome;
    client.get(url, outcome.record());
    ASSERT_TRUE(pollUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 0);
    EXPECT_TRUE(outcome.response.body.empty());
    EXPECT_NE(outcome.response.error.find("could not read file"), std::string::npos) << outcome.response.error;
    // Both the URL and the very reason handed to the callback must be in the log, so the two
    // reports cannot drift apart.
    EXPECT_TRUE(Log::containsSince(url, linesBefore));
    EXPECT_TRUE(Log::containsSince(outcome.response.error, linesBefore));
}

TEST_F(HttpClientLocal, ResponseSizeLimitIsInclusive) {
    struct Case {
        std::size_t fileBytes;
        std::size_t limit;
        bool ok;
    };
    // A limit of 0 really means no bytes, not "unlimited": an empty file passes and a single byte
    // fails. The 4096 and 4097 pair pins the boundary itself.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {4096, 4096, true}, {4097, 4096, false}, {300000, 65536, false}};
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.fileBytes) + "-bytes-limit-" + std::to_string(c.limit);
        folder.write(name, std::string(c.fileBytes, 'x'));
        HttpOptions options;
        options.maxResponseBytes = c.limit;
        Outcome outcome;
        client.get(folder.url(name), outcome.record(), nullptr, options);
        ASSERT_TRUE(pollUntil(client, [&] { return outcome.calls > 0; })) << name;
        EXPECT_EQ(outcome.response.ok, c.ok) << name << ": " << outcome.response.error;
        if (c.ok) {
            EXPECT_EQ(outcome.response.body.size(), c.fileBytes) << name;
        } else {
            EXPECT_EQ(outcome.response.error, "response over " + std::to_string(c.limit) + " bytes") << name;
            EXPECT_TRUE(outcome.response.body.empty()) << name;
        }
    }
}

TEST_F(HttpClientLocal, RefusesOtherSchemesWithoutConnecting) {
    // A live listener behind the refused URLs: if the client tried to connect before checking the
    // scheme, hadConnection would reveal it at the end.
    LoopbackSocket listener(LoopbackSocket::Mode::Stall);
    const std::string target = listener.address();
    const std::string urls[] = {
        "ftp://" + target + "/file",
        "dict://" + target + "/word",
        "gopher://" + target + "/",
        "telnet://" + target,
        "FTP://" + target + "/upper",
        target + "/no-scheme",
        "javascript:alert(1)",
        "",
    };
    for (const auto& url : urls) {
        Outcome outcome;
        client.get(url, outcome.record());
        // Callers may rely on get never calling back itself, even when the failure is known at
        // once.
        EXPECT_EQ(outcome.calls, 0) << "even a refusal is reported from poll: " << url;
        ASSERT_TRUE(pollUntil(client, [&] { return outcome.calls > 0; })) << url;
        EXPECT_FALSE(outcome.response.ok) << url;
        EXPECT_NE(outcome.response.error.find("scheme"), std::string::npos) << url << ": " << outcome.response.error;
    }
    EXPECT_FALSE(listener.hadConnection());
}

TEST_F(HttpClientLocal, UpperCaseAllowedSchemeIsAccepted) {
    folder.write("upper.txt", "fine");
    Outcome outcome;
    client.get("FILE://" + folder.url("upper.txt").substr(7), outcome.record());
    ASSERT_TRUE(pollUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.response.ok) << outcome.response.error;
    EXPECT_EQ(outcome.response.body, "fine");
}

TEST_F(HttpClientLocal, CancelledRequestsNeverCallBack) {
    folder.write("a.txt", "a");
    LoopbackSocket stalled(LoopbackSocket::Mode::Stall);

    // Two moments for cancelling: before the request was ever polled, and while it waits on a peer
    // that does not answer.
    Outcome beforePoll, inFlight;
    const auto first = client.get(folder.url("a.txt"), beforePoll.record());
    const auto second = client.get("http://" + stalled.address() + "/", inFlight.record());
    client.cancel(first);
    client.poll();
    client.poll();
    // The cancelled file request is already gone, and only the stalled one is left.
    EXPECT_EQ(client.activeCount(), 1u);
    client.cancel(second);
    client.cancel(second);  // twice, and an id never handed out, are harmless
    client.cancel(987654);
    EXPECT_EQ(client.activeCount(), 0u);

    // Extra polls give a wrongly kept request the chance to call back before the counts are
    // checked.
    for (int i = 0; i < 20; ++i) client.poll();
    EXPECT_EQ(beforePoll.calls, 0);
    EXPECT_EQ(inFlight.calls, 0);
}

TEST_F(HttpClientLocal, CallbackMayCancelAnotherRequestOrItself) {
    folder.write("a.txt", "a");
    folder.write("b.txt", "b");
    // The callback captures these by reference because the ids exist only once get has returned.
    // That works because no callback runs before the first poll.
    std::uint64_t other = 0, self = 0;
    Outcome b;
    int aCalls = 0;
    self = client.get(folder.url("a.txt"), [&](const HttpResponse&) {
        ++aCalls;
        client.cancel(other);
        // Cancels the request whose callback is running, so the client has to keep that callback
        // alive until it returns.
        client.cancel(self);
    });
    other = client.get(folder.url("b.txt"), b.record());
    // Waits for the client to become idle, since b's callback must never come. The test counts on
    // the first request being delivered before the second.
    ASSERT_TRUE(pollUntil(client, [&] { return client.activeCount() == 0; }));
    for (int i = 0; i < 5; ++i) client.poll();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(b.calls, 0);
}

TEST_F(HttpClientLocal, CallbackMayStartAnotherRequest) {
    folder.write("first.txt", "first");
    folder.write("second.txt", "second");
    std::vector<std::string> bodies;
    bool secondRanInsideFirst = false;
    client.get(folder.url("first.txt"), [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        client.get(folder.url("second.txt"), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
        // Looked at right after the inner get: a second body already here would mean that get had
        // called back from within.
        secondRanInsideFirst = bodies.size() > 1;
    });
    ASSERT_TRUE(pollUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_FALSE(secondRanInsideFirst);
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientLocal, DestroyedOwnerCancelsItsRequests) {
    folder.write("a.txt", "a");
    LoopbackSocket stalled(LoopbackSocket::Mode::Stall);

    Owner survivor, markedInFlight, deadAtStart;
    // Held by pointer so that its memory can really be released, which the destroy of the other
    // owners does not do.
    auto freedBeforePoll = std::make_unique<Owner>();
    deadAtStart.destroy();
    Outcome kept, inFlight, freed, neverStarted;
    client.get(folder.url("a.txt"), kept.record(), &survivor);
    client.get("http://" + stalled.address() + "/", inFlight.record(), &markedInFlight);
    client.get(folder.url("a.txt"), freed.record(), freedBeforePoll.get());
    client.get(folder.url("a.txt"), neverStarted.record(), &deadAtStart);
    // Four requests were made but three count: the one whose owner was already dead is never taken
    // on.
    EXPECT_EQ(client.activeCount(), 3u);

    // The owner's memory is gone before the first poll, so the client must learn of the death
    // without reading the owner itself.
    freedBeforePoll.reset();
    client.poll();
    client.poll();
    // The peer stays silent, so this request can only leave the active count because poll notices
    // that its owner died.
    markedInFlight.destroy();
    ASSERT_TRUE(pollUntil(client, [&] { return client.activeCount() == 0; }));
    EXPECT_EQ(kept.calls, 1);
    EXPECT_EQ(inFlight.calls, 0);
    EXPECT_EQ(freed.calls, 0);
    EXPECT_EQ(neverStarted.calls, 0);
}

TEST_F(HttpClientLocal, OwnerDestroyedByAnEarlierCallbackOfTheSamePollIsHonoured) {
    folder.write("a.txt", "a");
    Owner second;
    Outcome late;
    int firstCalls = 0;
    client.get(folder.url("a.txt"), [&](const HttpResponse&) {
        ++firstCalls;
        // Both files may be ready in the same poll, so the owner must be looked at just before
        // each callback; one check at the start of the poll would come too early.
        second.destroy();
    });
    client.get(folder.url("a.txt"), late.record(), &second);
    ASSERT_TRUE(pollUntil(client, [&] { return client.activeCount() == 0; }));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(late.calls, 0);
}

TEST_F(HttpClientLocal, DestructorAbortsWithoutCallingBack) {
    LoopbackSocket stalled(LoopbackSocket::Mode::Stall);
    // Declared outside the block so they outlive the client: a wrong call from its destructor
    // would be counted, not written to dead memory.
    Outcome inFlight, delivered, pending;
    {
        HttpClient local;
        local.get("http://" + stalled.address() + "/", inFlight.record());
        // Refused for its scheme, so the single poll below delivers it, while the stalled request
        // stays active.
        local.get("ftp://" + stalled.address() + "/", delivered.record());
        local.poll();
        EXPECT_EQ(local.activeCount(), 1u);
        local.get("gopher://" + stalled.address() + "/", pending.record());  // failed, not yet delivered
    }
    // The block has ended, so the destructor has already run with one request in flight and one
    // failure undelivered. Neither may be reported.
    EXPECT_EQ(inFlight.calls, 0);
    EXPECT_EQ(delivered.calls, 1);
    EXPECT_EQ(pending.calls, 0);
}

TEST_F(HttpClientLocal, DrainFinishesWhatItCanAndGivesUpAtItsTimeout) {
    folder.write("a.txt", "a");
    Outcome quick;
    client.get(folder.url("a.txt"), quick.record());
    // Polls by itself, so no pollUntil is needed, and the callback has run by the time it returns.
    client.drain(5000);
    EXPECT_EQ(quick.calls, 1);
    EXPECT_EQ(client.activeCount(), 0u);

    LoopbackSocket stalled(LoopbackSocket::Mode::Stall);
    Outcome slow;
    client.get("http://" + stalled.address() + "/", slow.record());
    client.drain(100);
    // Giving up is not cancelling: the request stays active without an answer. slow dies before
    // the fixture's client does, which relies on the destructor not calling back.
    EXPECT_EQ(client.activeCount(), 1u);
    EXPECT_EQ(slow.calls, 0);
}

TEST_F(HttpClientLocal, RefusedConnectionFails) {
    // Its address turns connections away, so the request should fail promptly, unlike with the
    // stalled peer.
    LoopbackSocket closed(LoopbackSocket::Mode::Refuse);
    const std::string url = "http://" + closed.address() + "/hit";
    const std::size_t linesBefore = Log::lineCount();
    Outcome outcome;
    client.get(url, outcome.record());
    ASSERT_TRUE(pollUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 0);
    EXPECT_NE(outcome.response.error.find("connection refused"), std::string::npos) << outcome.response.error;
    EXPECT_TRUE(Log::containsSince(url, linesBefore));
}

TEST_F(HttpClientLocal, StalledPeerTimesOutWhilePollKeepsReturning) {
    LoopbackSocket stalled(LoopbackSocket::Mode::Stall);
    HttpOptions options;
    options.totalTimeoutMs = 1000;
    Outcome outcome;
    client.get("http://" + stalled.address() + "/never", outcome.record(), nullptr, options);

    using Clock = std::chrono::steady_clock;
    // A second way out next to the poll count, so a request that never ends fails the test instead
    // of hanging it. With 2 ms sleeps, a timeout of one second takes at most about 500 polls.
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    Clock::duration slowestPoll{};
    int polls = 0;
    while (outcome.calls == 0 && polls < 5000 && Clock::now() < giveUp) {
        const auto before = Clock::now();
        client.poll();
        // Times each poll alone, without the sleep, because the promise under test is that a
        // single call returns quickly.
        slowestPoll = std::max(slowestPoll, Clock::now() - before);
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool finished = outcome.calls > 0;
    ASSERT_TRUE(finished);
    EXPECT_GT(polls, 5) << "a blocking poll would have finished the request at once";
    EXPECT_LT(slowestPoll, std::chrono::milliseconds(500)) << "generous bound, well under the timeout";
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 0);
    EXPECT_NE(outcome.response.error.find("timed out"), std::string::npos) << outcome.response.error;
    // Shows that the peer was reached, so the timeout came from waiting for an answer and not from
    // failing to connect.
    EXPECT_TRUE(stalled.hadConnection());
}

}  // namespace
}  // namespace pd
