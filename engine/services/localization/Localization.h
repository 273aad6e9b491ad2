#pragma once
// Translations of the game's terms from one spreadsheet-style table
// (data/i18n/terms.csv, RFC 4180, UTF-8): a header row "Term,<language>...",
// then a row per term with the term itself first. English is the terms
// themselves. A term without a translation shows as it is and is logged once.

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pd {

class Localization {
public:
    static constexpr const char* kDefaultLanguage = "English";
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;

    // Reads the table (at most kMaxFileBytes). A malformed row is skipped
    // with its line number and the rest is loaded; a missing file, or one
    // without a usable header row, is logged and leaves the terms
    // untranslated. Linear in the size of the text.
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

private:
    std::size_t columnOf(const std::string& language) const;

    std::vector<std::string> languages_{kDefaultLanguage};
    std::string language_ = kDefaultLanguage;
    std::size_t languageColumn_ = 0;
    // term -> one translation per language (same order as languages_).
    std::map<std::string, std::vector<std::string>> table_;
    mutable std::set<std::string> requested_;
    std::map<int, std::function<void()>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace pd
