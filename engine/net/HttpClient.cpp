/*
 * Runs GET requests on one curl multi handle, with no thread of its own. get() numbers a request,
 * starts a Transfer and puts it in the map; poll() drops those whose owner is gone, lets curl move
 * data, settles completed ones through Impl::finish and then delivers the callbacks. A request
 * that fails to start is only marked finished, so it is reported by the same delivery step. While
 * a transfer runs, curl holds raw pointers into its Transfer, which therefore lives on the heap at
 * a fixed address until its handle is released.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/FinishedTransfers.h"
#include "engine/net/HttpChecks.h"

namespace pd {
namespace {

// The outcome is kept for the life of the process: a failed global init is logged once and not
// tried again.
bool curlReady() {
    // Function-local static: initialised exactly once even if two threads race here.
    static const bool ready = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) Log::error(std::string("HTTP: curl_global_init failed: ") + curl_easy_strerror(code));
        return code == CURLE_OK;
    }();
    return ready;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The loop ends with the shorter string, and the last comparison holds only if both ended there:
// "file" against "files" compares the terminator with 's' and fails.
bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (lowerAscii(*a) != lowerAscii(*b)) return false;
    return *a == *b;
}

struct Transfer {
    std::string url;
    HttpClient::Callback onDone;
    LifeBlock* owner = nullptr;  // retained; null when the request has no owner
    HttpOptions options;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;        // null once finished (or never started)
    bool finished = false;
    bool overflowed = false;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The handle goes first, because curl may still point at this object's buffers.
    ~Transfer() {
        releaseHandle();
        releaseLife(owner);
    }

    // The retained life block can still be read after the owner itself has gone; a request without
    // an owner never counts as orphaned.
    bool ownerGone() const { return owner && owner->target == nullptr; }

    // A handle has to leave the multi handle before it is cleaned up. Clearing the pointer makes a
    // second call do nothing, which matters because finish() releases the handle and the
    // destructor calls this again.
    void releaseHandle() {
        if (!easy) return;
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        easy = nullptr;
    }

    // Only marks the transfer as finished; the callback runs from the delivery step of a later
    // poll(), not from inside get().
    void failEarly(std::string reason) {
        response = HttpResponse{};
        response.error = std::move(reason);
        finished = true;
        net::logFailure(url, response);
    }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // With the default cap of 4194304 bytes and 4000000 received, 194304 more still fit and a
    // chunk of 200000 is refused whole.
    if (net::overCap(t->response.body.size(), bytes, t->options.maxResponseBytes)) {
        // curl will report a plain write error for the abort, so this flag is what lets
        // describeFailure name the size cap.
        t->overflowed = true;
        return 0;  // anything other than `bytes` makes curl abort the transfer
    }
    t->response.body.append(data, bytes);
    return bytes;
}

// Needs the easy handle still open, since the system error is read from it; finish() therefore
// calls this before releasing the handle.
std::string describeFailure(const Transfer& t, CURLcode code) {
    if (t.overflowed || code == CURLE_FILESIZE_EXCEEDED)
        return net::overCapReason(t.options.maxResponseBytes);
    std::string reason;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: reason = "timed out"; break;
        case CURLE_COULDNT_CONNECT: {
            long osError = 0;
            // curl gives one code for every failed connection; the system error singles out a peer
            // that refused it.
            curl_easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osError);
            reason = osError == ECONNREFUSED ? "connection refused" : "could not connect";
            break;
        }
        case CURLE_COULDNT_RESOLVE_HOST: reason = "could not resolve host"; break;
        case CURLE_TOO_MANY_REDIRECTS: reason = "too many redirects"; break;
        case CURLE_UNSUPPORTED_PROTOCOL: reason = "scheme not allowed"; break;
        case CURLE_FILE_COULDNT_READ_FILE: reason = "could not read file"; break;
        default: reason = curl_easy_strerror(code); break;
    }
    // curl's own text, when there is any, is added in brackets unless it merely repeats the
    // reason.
    std::string detail = t.errorBuffer;
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) detail.pop_back();
    if (!detail.empty() && detail != reason) reason += " (" + detail + ")";
    return reason;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::uint64_t nextId = 1;
    // Ordered by id, so callbacks of one poll run in the order requests were made.
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;

    Impl() {
        if (curlReady()) multi = curl_multi_init();
        if (!multi) Log::error("HTTP: could not create the transfer pool; requests will fail");
    }
    ~Impl() {
        transfers.clear();  // each transfer leaves the pool before the pool goes
        if (multi) curl_multi_cleanup(multi);
    }

    void start(Transfer& t);
    void finish(Transfer& t, CURLcode code);
};

void HttpClient::Impl::start(Transfer& t) {
    // Checked here as well as by curl's protocol list, so that a refused URL
    // never reaches curl's guessing of schemes for bare host names.
    if (const std::string problem = net::schemeProblem(t.url); !problem.empty()) return t.failEarly(problem);
    if (!multi) return t.failEarly("HTTP client unavailable");
    // From here on, a failure must leave easy null or a handle that releaseHandle can take out of
    // the pool.
    t.easy = curl_easy_init();
    if (!t.easy) return t.failEarly("could not create a transfer");
    t.multi = multi;

    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // Lets poll() get from a curl message back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&t));
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A web server must not be able to send us to a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.options.connectTimeoutMs);
    // Already made positive by sanitized(); curl would read zero as no limit at all.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.options.totalTimeoutMs);
    // Refuses early when the peer announces a length; onBody catches the rest.
    if (t.options.maxResponseBytes < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxResponseBytes));

    // The handle never joined the pool, so it is cleaned up directly, and the null pointer keeps
    // the destructor from releasing it again.
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t.easy = nullptr;
        t.failEarly("could not queue the transfer");
    }
}

// Turns curl's result into the response. An HTTP error such as 404 keeps its body, while a
// transfer that broke off loses it.
void HttpClient::Impl::finish(Transfer& t, CURLcode code) {
    HttpResponse& r = t.response;
    if (code == CURLE_OK) {
        long status = 0;
        char* scheme = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(t.easy, CURLINFO_SCHEME, &scheme);
        // A file transfer has no HTTP status, so takeStatus would fail it for its 0. Case is
        // ignored because curl may spell the scheme in capitals.
        if (scheme && equalsIgnoringCase(scheme, "file")) {
            r.ok = true;
        } else {
            net::takeStatus(r, status);
        }
    } else {
        r.body.clear();  // a cut-off body is of no use to anyone
        r.error = describeFailure(t, code);
    }
    if (!r.ok) net::logFailure(t.url, r);
    // Comes last because the queries above read from the handle.
    t.releaseHandle();
    t.finished = true;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

std::uint64_t HttpClient::get(const std::string& url, Callback onDone, const Object* owner, HttpOptions options) {
    const std::uint64_t id = impl_->nextId++;
    // The id is used up even so, and cancelling it later finds nothing to erase.
    if (owner && owner->isDestroyed()) return id;  // cancelled before it began

    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->onDone = std::move(onDone);
    transfer->options = net::sanitized(options);
    if (owner) {
        transfer->owner = owner->lifeBlock();
        retainLife(transfer->owner);
    }
    // The transfer is stored whether or not it started, so that a refusal also reaches its
    // callback.
    impl_->start(*transfer);
    impl_->transfers.emplace(id, std::move(transfer));
    return id;
}

// Erasing destroys the Transfer, whose destructor takes the handle out of the pool. A request
// whose callback is running has already left the map, so cancelling it from there changes nothing.
void HttpClient::cancel(std::uint64_t id) { impl_->transfers.erase(id); }

void HttpClient::poll() {
    auto& transfers = impl_->transfers;
    // Done before curl runs, so no more data is moved for a request nobody will hear about.
    std::erase_if(transfers, [](const auto& entry) { return entry.second->ownerGone(); });

    if (impl_->multi) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            const CURLcode code = message->data.result;  // the message dies with its handle
            char* priv = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
            if (auto* t = reinterpret_cast<Transfer*>(priv)) impl_->finish(*t, code);
        }
    }

    net::deliverFinishedTransfers(transfers);
}

std::size_t HttpClient::activeCount() const { return impl_->transfers.size(); }

void HttpClient::drain(long timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // A negative timeout counts as zero, which still gives one poll.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0L, timeoutMs));
    for (;;) {
        poll();
        const auto now = Clock::now();
        // Requests started by callbacks count too, so the wait extends to them until the deadline.
        if (impl_->transfers.empty() || now >= deadline) return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // With 350 ms left it waits at most 20; with less than a millisecond left it waits 1
        // instead of spinning.
        const int waitMs = static_cast<int>(std::clamp<long long>(left, 1, 20));
        if (impl_->multi) {
            curl_multi_poll(impl_->multi, nullptr, 0, waitMs, nullptr);
        }
    }
}

}  // namespace pd
