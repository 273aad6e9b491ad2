// HttpClient for the browser (and for node, where the runner is tested): the
// same interface, limits and callbacks as the desktop's curl client, carried
// by the JavaScript fetch() that both provide. JavaScript keeps each
// transfer's state; poll() reads finished ones back, so callbacks still run
// from the frame loop and never from inside a JavaScript event.
//
// file:// addresses never reach fetch: they name the game's own packaged
// files (the shipped more-apps descriptor), read from the virtual file system
// as the desktop reads them from disk. A server cannot redirect into them.

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/FinishedTransfers.h"
#include "engine/net/HttpChecks.h"
#include "engine/net/HttpClient.h"

// clang-format off
EM_JS(void, pd_fetch_start, (int id, const char* url, int timeoutMs, double maxBytes), {
    const transfers = globalThis.pdFetches || (globalThis.pdFetches = new Map());
    const t = { done: false, status: 0, body: null, error: "", abort: null };
    transfers.set(id, t);
    const finish = (status, body, error) => { t.done = true; t.status = status; t.body = body; t.error = error; };
    if (typeof fetch !== "function") { finish(0, null, "no fetch here"); return; }
    const controller = new AbortController();
    t.abort = () => controller.abort();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
    const target = UTF8ToString(url);
    (async () => {
        const response = await fetch(target, { signal: controller.signal, redirect: "follow", credentials: "omit",
                                               cache: "no-store" });
        const announced = Number(response.headers.get("content-length") || "0");
        if (announced > maxBytes) { controller.abort(); throw new Error("over"); }
        const chunks = [];
        let size = 0;
        if (response.body && response.body.getReader) {
            // The announced length can be missing or wrong, so the bytes are counted again as they
            // arrive and the transfer stops at the first piece that passes the limit. A body of
            // exactly maxBytes still gets through.
            const reader = response.body.getReader();
            for (;;) {
                const part = await reader.read();  // no destructuring: the optimiser breaks it
                if (part.done) break;
                size += part.value.length;
                if (size > maxBytes) { controller.abort(); throw new Error("over"); }
                chunks.push(part.value);
            }
        } else {
            // Without a readable stream the size is known only once the whole body is in memory,
            // so there is nothing left to abort here.
            const whole = new Uint8Array(await response.arrayBuffer());
            size = whole.length;
            if (size > maxBytes) throw new Error("over");
            chunks.push(whole);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const c of chunks) { body.set(c, at); at += c.length; }
        return { status: response.status, body };
    })().then(
        (r) => { clearTimeout(timer); finish(r.status, r.body, ""); },
        (e) => {
            clearTimeout(timer);
            const why = e && e.message === "over" ? "over" : timedOut ? "timed out" : "could not connect";
            finish(0, null, why);
        });
});

// Answers -2 for an id it does not know, -1 while the transfer runs, 0 when it failed without a
// usable response, and otherwise the HTTP status. collect() branches on these values.
EM_JS(int, pd_fetch_state, (int id), {
    const t = globalThis.pdFetches && globalThis.pdFetches.get(id);
    if (!t) return -2;
    return t.done ? t.status : -1;
});

EM_JS(int, pd_fetch_body_size, (int id), {
    const t = globalThis.pdFetches.get(id);
    return t && t.body ? t.body.length : 0;
});

// Copies the raw bytes with no terminator, so the caller must first size the target from
// pd_fetch_body_size().
EM_JS(void, pd_fetch_copy_body, (int id, char* target), {
    const t = globalThis.pdFetches.get(id);
    if (t && t.body) HEAPU8.set(t.body, target);
});

EM_JS(int, pd_fetch_error, (int id, char* target, int capacity), {
    const t = globalThis.pdFetches.get(id);
    return t ? stringToUTF8(t.error, target, capacity) : 0;
});

// Aborting makes the pending fetch reject later. Its handler then clears the timer and fills in a
// record that is no longer in the map, so no poll sees it.
EM_JS(void, pd_fetch_forget, (int id), {
    const transfers = globalThis.pdFetches;
    const t = transfers && transfers.get(id);
    if (!t) return;
    if (!t.done && t.abort) t.abort();
    transfers.delete(id);
});
// clang-format on

namespace pd {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Value of one hex digit in either case, or -1 for another character: 'F' becomes 'f', then 5 + 10
// = 15.
int fromHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// file:///a/b%20c -> /a/b c; only local (empty or "localhost") hosts.
bool filePath(const std::string& url, std::string& path) {
    std::string rest = url.substr(7);
    std::size_t slash = rest.find('/');
    if (slash == std::string::npos) return false;
    std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return false;
    path.clear();
    for (std::size_t i = slash; i < rest.size(); ++i) {
        // A literal '?' or '#' ends the path. An encoded one does not: "%3F" is decoded below and
        // becomes part of the file name.
        if (rest[i] == '?' || rest[i] == '#') break;
        // Decodes only when two hex digits follow, so "%20" gives 2 * 16 + 0 = 32, a space, while
        // "%zz" or a '%' at the end is kept as written.
        if (rest[i] == '%' && i + 2 < rest.size() && fromHex(rest[i + 1]) >= 0 && fromHex(rest[i + 2]) >= 0) {
            path += static_cast<char>(fromHex(rest[i + 1]) * 16 + fromHex(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return true;
}

// One request from get() until it leaves the map. It holds a JavaScript record and a reference on
// its owner's life block, both given up in the destructor, which is why it cannot be copied.
struct Transfer {
    std::string url;
    HttpClient::Callback onDone;
    LifeBlock* owner = nullptr;
    HttpOptions options;
    bool inFlight = false;  // JavaScript holds its state
    bool finished = false;
    HttpResponse response;
    int id = 0;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // Erasing a map entry is therefore enough to abort its fetch, whether through cancel(), a
        // vanished owner or the client's own destruction.
        if (inFlight) pd_fetch_forget(id);
        releaseLife(owner);
    }

    // A request made without an owner is not tied to an object's life, so it never counts as gone.
    bool ownerGone() const { return owner && owner->target == nullptr; }

    void fail(std::string reason) {
        // Starts from an empty response so that nothing gathered earlier travels along with the
        // error.
        response = HttpResponse{};
        response.error = std::move(reason);
        finished = true;
        net::logFailure(url, response);
    }
};

// Finishes the transfer within the call. An address that is not local and a file that cannot be
// opened give the same reason.
void readFile(Transfer& t) {
    std::string path;
    if (!filePath(t.url, path)) return t.fail("could not read file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return t.fail("could not read file");
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (net::overCap(0, body.size(), t.options.maxResponseBytes)) return t.fail(net::overCapReason(t.options.maxResponseBytes));
    t.response.ok = true;
    t.response.body = std::move(body);
    t.finished = true;
}

// Moves a finished fetch from JavaScript into the response; one still running is left for the next
// poll.
void collect(Transfer& t) {
    int status = pd_fetch_state(t.id);
    if (status == -1) return;
    t.inFlight = false;
    HttpResponse& r = t.response;
    if (status > 0) {
        net::takeStatus(r, status);
        if (r.ok) {
            // The string must have its full size before the copy, because JavaScript writes
            // straight into its memory. The body of a status not accepted as ok is not copied.
            r.body.resize(static_cast<std::size_t>(pd_fetch_body_size(t.id)));
            if (!r.body.empty()) pd_fetch_copy_body(t.id, r.body.data());
        }
    } else {
        // Zeroed first, so an unknown id, which writes nothing, falls back to "could not connect".
        // The marker "over" is swapped for the wording that readFile() uses.
        char reason[128] = {};
        pd_fetch_error(t.id, reason, sizeof reason);
        r.error = std::string(reason) == "over" ? net::overCapReason(t.options.maxResponseBytes)
                                                 : std::string(reason[0] ? reason : "could not connect");
    }
    // Only now may the record go: the body and the error text have both been copied out.
    pd_fetch_forget(t.id);
    if (!r.ok) net::logFailure(t.url, r);
    t.finished = true;
}

}  // namespace

// The map is ordered by id, so poll() visits requests in the order they were made.
struct HttpClient::Impl {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
};

namespace {
// JavaScript's ids are shared by every client of the page.
int gNextFetchId = 1;
}  // namespace

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

// Defined here because Impl is complete only in this file. Fetches still running are aborted with
// their transfers.
HttpClient::~HttpClient() = default;

std::uint64_t HttpClient::get(const std::string& url, Callback onDone, const Object* owner, HttpOptions options) {
    const std::uint64_t id = impl_->nextId++;
    // The caller still gets an id, but no transfer exists behind it, so the callback will not run.
    if (owner && owner->isDestroyed()) return id;
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->onDone = std::move(onDone);
    t->options = net::sanitized(options);
    if (owner) {
        t->owner = owner->lifeBlock();
        retainLife(t->owner);
    }
    std::string scheme;
    if (const std::string problem = net::schemeProblem(url, &scheme); !problem.empty()) {
        // A refused address or a file is finished before get() returns, yet it joins the map like
        // the others, so its callback waits for poll() instead of running inside get().
        t->fail(problem);
    } else if (scheme == "file") {
        readFile(*t);
    } else {
        t->id = gNextFetchId++;
        t->inFlight = true;
        // The cap of 1 << 30 ms, about 12 days, keeps the timeout within an int and within what
        // setTimeout() accepts. The address is copied into a JavaScript string before this call
        // returns, so the pointer need not outlive it.
        pd_fetch_start(t->id, url.c_str(), static_cast<int>(std::min<long>(t->options.totalTimeoutMs, 1L << 30)),
                       static_cast<double>(t->options.maxResponseBytes));
    }
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

// Destroys the transfer without running its callback; an id no longer in the map changes nothing.
void HttpClient::cancel(std::uint64_t id) { impl_->transfers.erase(id); }

void HttpClient::poll() {
    auto& transfers = impl_->transfers;
    // Requests whose owner is gone leave first, which aborts their fetches and keeps their results
    // from being collected or delivered.
    std::erase_if(transfers, [](const auto& entry) { return entry.second->ownerGone(); });
    // collect() does not touch the map, so this loop is stable; callbacks wait until it has ended.
    for (auto& [id, t] : transfers)
        if (t->inFlight) collect(*t);
    net::deliverFinishedTransfers(transfers);
}

// Includes requests that have finished but are still waiting for poll() to deliver them.
std::size_t HttpClient::activeCount() const { return impl_->transfers.size(); }

// A page cannot wait for the network: the best it can do is deliver what has
// already arrived.
void HttpClient::drain(long) { poll(); }

}  // namespace pd
