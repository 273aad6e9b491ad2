/*
 * Holds the checks made around a transfer: a URL's scheme before it starts, its timeouts and size
 * cap, and the verdict on its status with the log line at the end.
 */
#include "engine/net/HttpChecks.h"

#include "engine/core/Log.h"

namespace pd::net {

namespace {
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string schemeProblem(const std::string& url, std::string* schemeOut) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        const bool valid = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (!scheme.empty() && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!valid) return "no scheme in URL";
        scheme += lowerAscii(c);
    }
    // Equal sizes mean no colon was met, as in "localhost"; a leading colon leaves the scheme
    // empty.
    if (scheme.size() == url.size() || scheme.empty()) return "no scheme in URL";
    if (scheme != "http" && scheme != "https" && scheme != "file") return "scheme not allowed: " + scheme;
    if (schemeOut) *schemeOut = scheme;
    return {};
}

HttpOptions sanitized(HttpOptions options) {
    const HttpOptions defaults;
    if (options.connectTimeoutMs <= 0 || options.totalTimeoutMs <= 0) {
        Log::warningOnce("http.timeouts", "HTTP: non-positive timeout replaced by the default");
        if (options.connectTimeoutMs <= 0) options.connectTimeoutMs = defaults.connectTimeoutMs;
        if (options.totalTimeoutMs <= 0) options.totalTimeoutMs = defaults.totalTimeoutMs;
    }
    return options;
}

// Subtracts instead of adding so that a huge count cannot wrap round: with 3 held and a cap of 4,
// adding 2 exceeds the 1 left.
bool overCap(std::size_t have, std::size_t adding, std::size_t cap) { return have > cap || adding > cap - have; }

std::string overCapReason(std::size_t cap) { return "response over " + std::to_string(cap) + " bytes"; }

void takeStatus(HttpResponse& response, long status) {
    response.status = status;
    response.ok = status >= 200 && status <= 299;
    if (!response.ok) response.error = "HTTP status " + std::to_string(status);
}

void logFailure(const std::string& url, const HttpResponse& response) {
    Log::warning("HTTP GET " + url + " failed: " + response.error);
}

}  // namespace pd::net
