/*
 * Splits CSV text into rows of cells in a single forward scan, collecting malformed rows
 * separately. The run loop asks readRow for one row at a time; each call moves the shared position
 * and line count past what it consumed. A quote still open at the end of the text sends the loop
 * back to that row's start, and quoted cells are then held to one line.
 */
#include "engine/services/localization/CsvTable.h"

namespace pd {

namespace {

class CsvReader {
public:
    // The reader keeps a view and two references, so the text and both vectors must outlive it.
    CsvReader(std::string_view text, std::vector<CsvRow>& rows, std::vector<CsvProblem>& skipped)
        : text_(text), rows_(rows), skipped_(skipped) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // byte-order mark from spreadsheet exports
    }

    void run() {
        while (at_ < text_.size()) {
            const std::size_t start = at_;
            const std::size_t startLine = line_;
            CsvRow row;
            row.line = startLine;
            switch (readRow(row.cells)) {
                case Outcome::Row:
                    // A blank line reads as one empty cell and is dropped. A line of just commas
                    // has several cells and is kept.
                    if (!(row.cells.size() == 1 && row.cells[0].empty())) rows_.push_back(std::move(row));
                    break;
                case Outcome::Skipped: break;
                case Outcome::UnclosedAtEnd:
                    // A quote that never closes would swallow the rest of the
                    // file as one cell. Go back once, drop that row's first
                    // line, and from there on let no quoted cell span lines:
                    // every later row is read on its own line.
                    skipped_.push_back({quoteLine_, "unclosed quote"});
                    // The line count must go back together with the position, or later rows would
                    // report wrong line numbers.
                    at_ = start;
                    line_ = startLine;
                    skipLine();
                    multiline_ = false;
                    break;
            }
        }
    }

private:
    enum class Outcome { Row, Skipped, UnclosedAtEnd };

    Outcome readRow(std::vector<std::string>& cells) {
        std::string cell;
        bool quoted = false, started = false;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (quoted) {
                if (c == '"') {
                    // A doubled quote stands for one quote inside the cell: "a""b" reads as a"b. A
                    // single one closes the cell.
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                        cell += '"';
                        at_ += 2;
                    } else {
                        quoted = false;
                        ++at_;
                    }
                    continue;
                }
                if (c == '\n') {
                    // The position is still on the newline, so the skip ends this line alone and
                    // the next row is read normally.
                    if (!multiline_) return skip("unclosed quote", quoteLine_);
                    ++line_;
                }
                cell += c;
                ++at_;
                continue;
            }
            if (c == '"') {
                // A quote may only open a cell. In ab"c the cell has already begun, so the whole
                // row is skipped. started stays true after a closing quote, so a second quoted
                // part in the same cell is refused too.
                if (started) return skip("stray quote", line_);
                quoted = started = true;
                quoteLine_ = line_;
                ++at_;
            } else if (c == ',') {
                cells.push_back(std::move(cell));
                // A moved-from string has no specified content, so it is cleared before the next
                // cell.
                cell.clear();
                started = false;
                ++at_;
            } else if (c == '\r' || c == '\n') {
                skipLine();
                cells.push_back(std::move(cell));
                return Outcome::Row;
            } else {
                cell += c;
                started = true;
                ++at_;
            }
        }
        if (quoted) return Outcome::UnclosedAtEnd;
        // The last row may lack a newline. Text ending in "a," still gives two cells, the second
        // empty.
        if (started || !cells.empty()) cells.push_back(std::move(cell));
        return Outcome::Row;
    }

    Outcome skip(const char* what, std::size_t line) {
        skipped_.push_back({line, what});
        skipLine();
        return Outcome::Skipped;
    }

    // Moves past the end of the current line (\n, \r\n or a lone \r).
    void skipLine() {
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
        if (at_ < text_.size()) {
            if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
            ++at_;
            ++line_;
        }
    }

    std::string_view text_;
    std::vector<CsvRow>& rows_;
    std::vector<CsvProblem>& skipped_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t quoteLine_ = 1;
    bool multiline_ = true;
};

}  // namespace

void parseCsvRows(std::string_view text, std::vector<CsvRow>& rows, std::vector<CsvProblem>& skipped) {
    rows.clear();
    skipped.clear();
    CsvReader(text, rows, skipped).run();
}

}  // namespace pd
