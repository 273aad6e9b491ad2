/*
 * Loads a table of translations and looks terms up in the current language. Loading parses the CSV
 * into local tables and swaps them in at the end, so a failed load keeps whatever was there
 * before. Lookups go through languageColumn_, which must be recomputed whenever the language or
 * the list of languages changes. setLanguage does this before it notifies listeners, so they
 * already read the new language; a load does not notify them.
 */
#include "engine/services/localization/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/services/localization/CsvTable.h"

namespace pd {

bool Localization::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!in || ec) {
        Log::error("Translations " + path + " could not be read; terms show untranslated.");
        return false;
    }
    if (size > kMaxFileBytes) {
        Log::error("Translations " + path + " are larger than " + std::to_string(kMaxFileBytes) +
                   " bytes; terms show untranslated.");
        return false;
    }
    std::string text;
    // The size only reserves room; the text is whatever the stream then delivers.
    text.reserve(static_cast<std::size_t>(size));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return loadFromText(text, path);
}

bool Localization::loadFromText(const std::string& csv, const std::string& origin) {
    std::vector<CsvRow> rows;
    std::vector<CsvProblem> skipped;
    parseCsvRows(csv, rows, skipped);
    if (rows.empty() || (!skipped.empty() && skipped.front().line <= rows.front().line)) {
        const std::string why = rows.empty() && skipped.empty() ? "no header row"
                                                                : "the header row is malformed (" +
                                                                      (skipped.empty() ? std::string("missing")
                                                                                       : skipped.front().what) +
                                                                      ")";
        Log::error("Translations " + origin + " are malformed (" + why + "); terms show untranslated.");
        return false;
    }
    for (const CsvProblem& problem : skipped)
        Log::warning("Translations " + origin + ": line " + std::to_string(problem.line) + " skipped (" +
                     problem.what + "); the other rows are loaded.");

    const std::vector<std::string>& header = rows[0].cells;
    // The parser gives every row at least one cell, so begin() + 1 stays within the header.
    std::vector<std::string> languages(header.begin() + 1, header.end());
    // English always needs a place, even without a column of its own. A header "Term,German" gives
    // the languages English, German, so from here on a language's index can differ from its cell's
    // position in the file.
    if (std::find(languages.begin(), languages.end(), kDefaultLanguage) == languages.end())
        languages.insert(languages.begin(), kDefaultLanguage);
    // Each header cell's place among the languages, found once: a repeated
    // language name goes to its first column, as a lookup would find it.
    std::unordered_map<std::string_view, std::size_t> firstColumn;
    // The keys are views into the strings of languages, so this must come after the insert above,
    // which may move them. emplace keeps the first index for a repeated name.
    for (std::size_t i = 0; i < languages.size(); ++i) firstColumn.emplace(languages[i], i);
    std::vector<std::size_t> target(header.size(), 0);
    for (std::size_t c = 1; c < header.size(); ++c) target[c] = firstColumn.at(header[c]);

    std::map<std::string, std::vector<std::string>> table;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r].cells;
        if (row.empty() || row[0].empty()) continue;
        // As long as the row's own cells reach, so memory follows the text.
        std::vector<std::string> translations;
        // With the header "Term,German", the row "Play,Spielen" has target[1] = 1, so translations
        // grows to two entries: an empty one for English and "Spielen". The empty entry makes
        // translate fall back to the term.
        for (std::size_t c = 1; c < row.size() && c < header.size(); ++c) {
            if (target[c] >= translations.size()) translations.resize(target[c] + 1);
            translations[target[c]] = row[c];
        }
        if (row.size() > header.size())
            Log::warning("Translations " + origin + ": row " + std::to_string(r + 1) + " (\"" + row[0] +
                         "\") has more columns than the header; extra cells ignored.");
        // When a term appears in several rows, the last one wins.
        table[row[0]] = std::move(translations);
    }
    languages_ = std::move(languages);
    table_ = std::move(table);
    // The new table may lack the language in use; falling back to English keeps language_ a member
    // of languages_.
    if (std::find(languages_.begin(), languages_.end(), language_) == languages_.end()) language_ = kDefaultLanguage;
    languageColumn_ = columnOf(language_);
    return true;
}

// Gives languages_.size() for an unknown language, which callers have to check for.
std::size_t Localization::columnOf(const std::string& language) const {
    return static_cast<std::size_t>(std::find(languages_.begin(), languages_.end(), language) - languages_.begin());
}

bool Localization::setLanguage(const std::string& language) {
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) {
        Log::error("Language '" + language + "' is not in the translation table; keeping " + language_ + ".");
        return false;
    }
    language_ = language;
    languageColumn_ = columnOf(language_);
    // A listener may unsubscribe (or subscribe others) while we notify.
    std::vector<int> ids;
    // The ids are fixed before the first call, so a listener added during the round waits for the
    // next switch, and one removed meanwhile is not found below and is passed over.
    for (const auto& [id, _] : listeners_) ids.push_back(id);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it != listeners_.end()) {
            // Called through a copy, because a listener that removes itself would otherwise
            // destroy the function while it runs.
            auto listener = it->second;
            listener();
        }
    }
    return true;
}

int Localization::addLanguageListener(std::function<void()> listener) {
    int id = nextListenerId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void Localization::removeLanguageListener(int id) { listeners_.erase(id); }

std::string Localization::translate(const std::string& term) const {
    // Recorded before the lookup, so terms the table lacks are included. The set is mutable, which
    // means this const method does change the object.
    if (!term.empty()) requested_.insert(term);
    auto it = table_.find(term);
    const std::size_t column = languageColumn_;
    // Rows end at their last filled column, so the index is checked against this row's own length.
    // A short row and an empty cell both count as untranslated.
    if (it != table_.end() && column < it->second.size() && !it->second[column].empty()) return it->second[column];
    // In English the term is its own text, so only a term with no row at all is worth a warning.
    if (language_ == kDefaultLanguage) {
        if (it == table_.end() && !term.empty())
            Log::warningOnce("term:" + term, "Term \"" + term + "\" is not in the translation table.");
        return term;
    }
    // The language is part of the key, so a term missing in two languages is logged once for each.
    Log::warningOnce("term:" + language_ + ":" + term, "Term \"" + term + "\" has no " + language_ + " translation.");
    return term;
}

bool Localization::hasTranslation(const std::string& term, const std::string& language) const {
    auto it = table_.find(term);
    if (it == table_.end()) return false;
    const std::size_t column = columnOf(language);
    if (column >= languages_.size()) return false;
    // English is the terms themselves; a row shorter than the header has no
    // text in the columns it does not reach.
    if (language == kDefaultLanguage) return true;
    return column < it->second.size() && !it->second[column].empty();
}

std::vector<std::string> Localization::terms() const {
    std::vector<std::string> out;
    // The table is an ordered map, so the terms come out sorted, not in file order.
    for (const auto& [term, _] : table_) out.push_back(term);
    return out;
}

}  // namespace pd
