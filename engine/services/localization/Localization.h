#pragma once
// Translations of the game's terms from one spreadsheet-style table
// (data/i18n/terms.csv, RFC 4180, UTF-8): a header row "Term,<language>...",
// then a row per term with the term itself first. English is the terms
// themselves. A term without a translation shows as it is and is logged once.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pd {

class Localization {
public:
    static constexpr const char* kDefaultLanguage = "English";

    // Reads the table; a missing or malformed file is logged and leaves the
    // terms untranslated.
    bool load(const std::string& path);
    bool loadFromText(const std::string& csv, const std::string& origin);

    // Unknown languages are refused with a log line; the language stays.
    bool setLanguage(const std::string& language);
    const std::string& language() const { return language_; }
    const std::vector<std::string>& languages() const { return languages_; }

    std::string translate(const std::string& term) const;
    bool hasTranslation(const std::string& term, const std::string& language) const;
    std::vector<std::string> terms() const;
    // Every term translate() was asked for in this run, so a check can find
    // the terms that code uses and the table lacks.
    const std::set<std::string>& requestedTerms() const { return requested_; }

    // The language switch: listeners run after every successful
    // setLanguage, so texts on screen follow the new language at once.
    // Whoever subscribes removes itself before it goes away.
    int addLanguageListener(std::function<void()> listener);
    void removeLanguageListener(int id);

    // RFC 4180 rows; exposed for tests and tools.
    static bool parseCsv(const std::string& text, std::vector<std::vector<std::string>>& rows, std::string& error);

private:
    std::vector<std::string> languages_{kDefaultLanguage};
    std::string language_ = kDefaultLanguage;
    // term -> one translation per language (same order as languages_).
    std::map<std::string, std::vector<std::string>> table_;
    mutable std::set<std::string> requested_;
    std::map<int, std::function<void()>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace pd
