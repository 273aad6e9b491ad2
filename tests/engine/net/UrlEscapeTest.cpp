/*
 * Pins percent-encoding in both directions: tables fix the exact output of urlEscape and the
 * leniency of urlUnescape, and a round trip over all 256 byte values ties the two together. The
 * tables are needed because a round trip alone would also pass if both functions shared the same
 * mistake.
 */
#include "engine/net/UrlEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace pd {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(UrlEscape, EscapesEveryByteOutsideTheUnreservedSet) {
    using namespace std::string_literals;
    // The NUL row needs the s suffix: read as a plain C string, it would end at its first byte and
    // be empty.
    const TextCase cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {" ", "%20"},
        {"\xC3\xA9", "%C3%A9"},  // é as UTF-8
        {"Complete Level : 3", "Complete%20Level%20%3A%203"},
        {"a+b&c=d/e?f#g%h", "a%2Bb%26c%3Dd%2Fe%3Ff%23g%25h"},
        {"\0\x1F\x7F\xFF"s, "%00%1F%7F%FF"},  // upper-case hex, control bytes and NUL too
        {"\xE2\x82\xAC!*'()", "%E2%82%AC%21%2A%27%28%29"},
    };
    for (const auto& c : cases) EXPECT_EQ(urlEscape(c.input), c.expected) << "input: " << c.input;
}

TEST(UrlEscape, UnescapeReversesEscapeForEveryByte) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::string escaped = urlEscape(everyByte);
    EXPECT_EQ(urlUnescape(escaped), everyByte);
}

TEST(UrlEscape, UnescapeAcceptsEitherCaseAndKeepsWhatIsNotAnEscape) {
    const TextCase cases[] = {
        {"%c3%A9", "\xC3\xA9"},
        {"a+b", "a+b"},  // a query's '+' is not turned into a space
        {"100%", "100%"},
        {"%4", "%4"},
        {"%G1x", "%G1x"},
        {"%%41", "%A"},
        {"%2", "%2"},
        {"end%41", "endA"},
    };
    for (const auto& c : cases) EXPECT_EQ(urlUnescape(c.input), c.expected) << "input: " << c.input;
}

}  // namespace
}  // namespace pd
