#pragma once
// Non-blocking HTTP GET, driven from the frame loop. Nothing here waits on the
// network: get() only queues a transfer, poll() advances every transfer as far
// as it can without blocking and hands finished ones to their callbacks on the
// calling (main) thread. file:// addresses go through the same path, which is
// how offline settings point the game at local files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pd {

class Object;

struct HttpResponse {
    bool ok = false;          // transfer finished and (for http/https) status 200-299
    long status = 0;          // HTTP status; 0 for file:// or transport failure
    std::string body;
    std::string error;        // human-readable reason when !ok
};

struct HttpOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;  // a stalled peer must not keep a request alive for ever
    std::size_t maxResponseBytes = 4 * 1024 * 1024;  // abort past this
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Aborts in-flight requests without calling back.
    ~HttpClient();

    // Starts a GET and returns at once; the callback runs from a later poll().
    // When `owner` is destroyed first, the request is cancelled and its callback
    // never runs. Only http, https and file URLs are accepted; anything else
    // fails (reported through the callback) without a transfer.
    std::uint64_t get(const std::string& url, Callback onDone, const Object* owner = nullptr,
                      HttpOptions options = {});
    // Drops the request without calling back; unknown or finished ids are ignored.
    void cancel(std::uint64_t id);

    // Once per frame on the main thread. Callbacks may start or cancel requests.
    void poll();
    // Requests started and not yet delivered or cancelled.
    std::size_t activeCount() const;
    // Polls until every current request is done or timeoutMs has passed.
    // Blocks: for tests and shutdown only.
    void drain(long timeoutMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pd
