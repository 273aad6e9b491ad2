/*
 * Percent-escapes text byte by byte and turns it back. Each direction makes one pass into a new
 * string, and malformed escapes pass through, so decoding has no failure result.
 */
#include "engine/net/UrlEscape.h"

namespace pd {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string urlEscape(std::string_view utf8) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        // The unsigned copy matters: where char is signed, 0xE9 would be negative and c >> 4 would
        // index before the table.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::string urlUnescape(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // An escape needs two characters after the '%', so a trailing "%4" is copied as is, while
        // "%41" gives 4 * 16 + 1 = 65, 'A'.
        const bool hasTwoMore = i + 2 < escaped.size();
        const int high = escaped[i] == '%' && hasTwoMore ? hexValue(escaped[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(escaped[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

}  // namespace pd
