/*
 * Loads a CSV table of terms, keeps one current language and looks up translations in it. load
 * reads the file, loadFromText parses it and builds the table, and translate falls back to the
 * term itself when a cell is missing or empty. languages_ and the cell lists in table_ share one
 * column order, so they must be replaced together. Listeners run from setLanguage alone, not after
 * a load.
 */
#include "engine/services/localization/Localization.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace pd {

// Walks the text one character at a time, with `quoted` telling whether commas and line breaks are
// data or separators. On failure `rows` keeps what was parsed so far, so callers must check the
// result first.
bool Localization::parseCsv(const std::string& text, std::vector<std::vector<std::string>>& rows,
                            std::string& error) {
    rows.clear();
    std::vector<std::string> row;
    std::string field;
    // fieldStarted is set by an opening quote or a first character. It lets a quote open a field
    // only at its start, and lets the end of the text recognise a last field that is quoted but
    // empty.
    bool quoted = false, fieldStarted = false;
    std::size_t line = 1;
    std::size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // byte-order mark from spreadsheet exports
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes inside a quoted field stand for one; skipping the second keeps it
                // from closing the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes belong to the field but still count, so a later error
                // names the right line.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == '"') {
            error = "stray quote on line " + std::to_string(line);
            return false;
        } else if (c == ',') {
            row.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // field.
            field.clear();
            fieldStarted = false;
        } else if (c == '\r' || c == '\n') {
            // CR followed by LF is one line break; a CR alone ends the row too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
            // A blank line yields a single empty field and is dropped. A line holding just a comma
            // yields two empty fields and is kept.
            if (!(row.size() == 1 && row[0].empty())) rows.push_back(std::move(row));
            row.clear();
            ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        error = "unclosed quote at the end of the file";
        return false;
    }
    // Closes a last row that has no line break after it. For "a," the row already holds one field,
    // so the empty second one is kept as well.
    if (fieldStarted || !row.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return true;
}

bool Localization::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Translations " + path + " could not be read; terms show untranslated.");
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return loadFromText(s.str(), path);
}

bool Localization::loadFromText(const std::string& csv, const std::string& origin) {
    // Everything is built in locals and moved into the members at the end, so a failed load leaves
    // the previous table in use.
    std::vector<std::vector<std::string>> rows;
    std::string error;
    if (!parseCsv(csv, rows, error) || rows.empty()) {
        Log::error("Translations " + origin + " are malformed (" + (error.empty() ? "no header row" : error) +
                   "); terms show untranslated.");
        return false;
    }
    // The parser gives every row at least one field, so skipping the first header cell stays in
    // range.
    std::vector<std::string> languages(rows[0].begin() + 1, rows[0].end());
    if (std::find(languages.begin(), languages.end(), kDefaultLanguage) == languages.end())
        languages.insert(languages.begin(), kDefaultLanguage);
    std::map<std::string, std::vector<std::string>> table;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty() || row[0].empty()) continue;
        std::vector<std::string> translations(languages.size());
        // Cells are placed by language name because the default language may have been inserted in
        // front. With the header "Term,French" the languages are English and French, so cell 1
        // happens to go to index 1; with "Term,French,English" nothing is inserted and cell 1 goes
        // to index 0. The search finds each name, as the list was made from this header.
        for (std::size_t c = 1; c < row.size() && c < rows[0].size(); ++c) {
            auto it = std::find(languages.begin(), languages.end(), rows[0][c]);
            translations[static_cast<std::size_t>(it - languages.begin())] = row[c];
        }
        if (row.size() > rows[0].size())
            Log::warning("Translations " + origin + ": row " + std::to_string(r + 1) + " (\"" + row[0] +
                         "\") has more columns than the header; extra cells ignored.");
        // If a term appears twice, the later row replaces the earlier one.
        table[row[0]] = std::move(translations);
    }
    languages_ = std::move(languages);
    table_ = std::move(table);
    // The current language must be one of the loaded columns, so one that the new table lacks
    // falls back to the default.
    if (std::find(languages_.begin(), languages_.end(), language_) == languages_.end()) language_ = kDefaultLanguage;
    return true;
}

bool Localization::setLanguage(const std::string& language) {
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) {
        Log::error("Language '" + language + "' is not in the translation table; keeping " + language_ + ".");
        return false;
    }
    language_ = language;
    // A listener may unsubscribe (or subscribe others) while we notify.
    std::vector<int> ids;
    for (const auto& [id, _] : listeners_) ids.push_back(id);
    for (int id : ids) {
        // The ids were collected beforehand, so one removed by an earlier listener is skipped here
        // and one added meanwhile waits for the next switch. The function is copied before the
        // call because a listener that removes itself would otherwise destroy the function being
        // run.
        auto it = listeners_.find(id);
        if (it != listeners_.end()) {
            auto listener = it->second;
            listener();
        }
    }
    return true;
}

int Localization::addLanguageListener(std::function<void()> listener) {
    // Ids start at 1, which leaves 0 free to mean "not subscribed"; LocalizedText relies on it.
    int id = nextListenerId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void Localization::removeLanguageListener(int id) { listeners_.erase(id); }

std::string Localization::translate(const std::string& term) const {
    // Recorded before the lookup, so found and missing terms both end up in requestedTerms.
    if (!term.empty()) requested_.insert(term);
    auto it = table_.find(term);
    std::size_t column =
        static_cast<std::size_t>(std::find(languages_.begin(), languages_.end(), language_) - languages_.begin());
    // An empty cell counts as missing. A filled cell in an English column wins over the term
    // itself.
    if (it != table_.end() && column < it->second.size() && !it->second[column].empty()) return it->second[column];
    if (language_ == kDefaultLanguage) {
        if (it == table_.end() && !term.empty())
            Log::warningOnce("term:" + term, "Term \"" + term + "\" is not in the translation table.");
        return term;
    }
    // The key includes the language, so a term can be reported once for each language that lacks
    // it.
    Log::warningOnce("term:" + language_ + ":" + term, "Term \"" + term + "\" has no " + language_ + " translation.");
    return term;
}

bool Localization::hasTranslation(const std::string& term, const std::string& language) const {
    auto it = table_.find(term);
    if (it == table_.end()) return false;
    std::size_t column =
        static_cast<std::size_t>(std::find(languages_.begin(), languages_.end(), language) - languages_.begin());
    if (column >= it->second.size()) return false;
    // The default language needs no filled cell, since the term itself is its text; the term must
    // still have a row.
    return language == kDefaultLanguage || !it->second[column].empty();
}

std::vector<std::string> Localization::terms() const {
    std::vector<std::string> out;
    for (const auto& [term, _] : table_) out.push_back(term);
    return out;
}

}  // namespace pd
