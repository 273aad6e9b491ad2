// Fuzzes the scenario language's reader: any text, line by line, splits
// into words (or says why not), and each word reads as a value and goes
// through the strict readers of numbers, stored integers and flags, which
// take it or say why not.

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/Scenario.h"
#include "app/common/ScenarioArgs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::vector<pd::Token> tokens;
        std::string error;
        if (pd::tokenizeLine(text.substr(start, end - start), tokens, error)) {
            for (const pd::Token& token : tokens) {
                token.value();
                pd::isPlainDecimal(token.text);
                double number = 0;
                int stored = 0;
                bool flag = false;
                std::string why;
                if (!pd::scenario::parseNumber(token, number, why) && why.empty()) __builtin_trap();
                why.clear();
                if (!pd::scenario::parseStoredInt(token, stored, why) && why.empty()) __builtin_trap();
                why.clear();
                if (!pd::scenario::parseBool(token, flag, why) && why.empty()) __builtin_trap();
            }
        } else if (error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        start = end + 1;
    }
    return 0;
}
