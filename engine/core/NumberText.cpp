#include "engine/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pd {

namespace {

// The fewest significant digits that read back as `value`, and the power
// of ten of the first one: 150 is "15" and 2.
void shortestDigits(float value, std::string& digits, int& exponent) {
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    // buffer: "d.ddde+XX" (no sign: the caller passes a positive value).
    digits.clear();
    const char* at = buffer;
    for (; *at && *at != 'e'; ++at)
        if (*at != '.') digits.push_back(*at);
    exponent = *at == 'e' ? std::atoi(at + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string shortestNumberText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";

    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);
    const int count = static_cast<int>(digits.size());

    std::string plain;
    if (exponent < 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // Whole digits only: the float is that integer exactly, and written
        // out in full it is, as std::to_chars writes it (the nearest text).
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        plain = whole;
    } else {
        plain = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) scientific += "0";
    scientific += std::to_string(magnitude);

    // Plain wins a tie, as std::to_chars decides.
    return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace pd
