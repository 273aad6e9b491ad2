/*
 * Compares the text of shortestNumberText, character for character, with fixed expectations and
 * with std::to_chars. The fixed table pins zeros, infinities and the points where notation
 * changes, while the random sweep covers the rest of the float range. A mismatch in either means
 * that numbers would read differently between builds.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace pd {
namespace {

// What the desktop's C++ library writes; the browser build has no
// floating-point to_chars, so both must agree with this.
std::string viaToChars(float value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the buffer's start up to
    // the returned end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

TEST(NumberText, ReadsAsThePlayerExpects) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter notation wins and a tie goes to plain digits: 100000 needs six characters
    // against five for 1e+05, while 10000 and 1e+04 both need five, so it stays plain.
    const Case cases[] = {
        {0.0f, "0"},         {-0.0f, "-0"},      {150.0f, "150"},       {180.0f, "180"},      {12.5f, "12.5"},
        {0.1f, "0.1"},       {0.05f, "0.05"},    {1.0f / 3.0f, "0.33333334"}, {-7.25f, "-7.25"}, {100000.0f, "1e+05"},
        {1e10f, "1e+10"},    {1.5e10f, "1.5e+10"}, {1e-7f, "1e-07"},    {0.0001f, "1e-04"},   {10000.0f, "10000"}, {2434707750912.0f, "2434707750912"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortestNumberText(c.value), c.text) << c.text;
    EXPECT_EQ(shortestNumberText(std::nanf("")), "nan");
}

TEST(NumberText, MatchesToCharsAcrossTheFloats) {
    // The fixed seed makes each run test the same values, so a failure can be repeated.
    std::mt19937 random(20270102u);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<float> timer(0.0f, 600.0f);
    for (int i = 0; i < 40000; ++i) {
        // Any bit pattern (every exponent), and the countdown's own range.
        std::uint32_t pattern = bits(random);
        float any;
        std::memcpy(&any, &pattern, sizeof any);
        for (float value : {any, timer(random), std::round(timer(random) * 10.0f) / 10.0f}) {
            // Random bits can form a NaN, whose sign or payload to_chars may spell out, so only
            // the plain nan above is compared.
            if (std::isnan(value)) continue;
            ASSERT_EQ(shortestNumberText(value), viaToChars(value)) << "bits " << pattern;
        }
    }
}

}  // namespace
}  // namespace pd
