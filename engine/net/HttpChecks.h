#pragma once
// The rules every HTTP back end applies the same way (the desktop's curl
// client and the browser's fetch client): which URLs may be fetched, the
// timeouts a request always ends by, the size cap, what a status means and
// how a failure is logged.

#include <cstddef>
#include <string>

#include "engine/net/HttpClient.h"

namespace pd::net {

// Empty when the URL's scheme is http, https or file (in any case), else
// why it is refused. `scheme`, when given, gets the scheme in lower case.
std::string schemeProblem(const std::string& url, std::string* scheme = nullptr);
// Non-positive timeouts would mean "wait for ever": they become the
// defaults, with one warning.
HttpOptions sanitized(HttpOptions options);
// Whether `adding` more bytes on top of `have` go past `cap` (the cap
// itself is allowed).
bool overCap(std::size_t have, std::size_t adding, std::size_t cap);
std::string overCapReason(std::size_t cap);
// A finished http(s) transfer's status: 2xx is ok, anything else fails
// naming it.
void takeStatus(HttpResponse& response, long status);
void logFailure(const std::string& url, const HttpResponse& response);

}  // namespace pd::net
