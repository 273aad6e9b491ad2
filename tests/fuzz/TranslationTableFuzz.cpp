// Fuzzes the translation table with any text as terms.csv: it loads (a bad
// row skipped) or refuses, and every language and term it loaded answers.

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/localization/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pd::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pd::Localization table;
    table.loadFromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.csv");
    const std::vector<std::string> terms = table.terms();
    const std::vector<std::string> languages = table.languages();
    for (std::size_t l = 0; l < languages.size() && l < 16; ++l) {
        const std::string& language = languages[l];
        if (!table.setLanguage(language)) __builtin_trap();  // every language read is one to choose
        for (std::size_t i = 0; i < terms.size() && i < 16; ++i) {
            table.translate(terms[i]);
            table.hasTranslation(terms[i], language);
        }
    }
    pd::Log::clear();
    return 0;
}
