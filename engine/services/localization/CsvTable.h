#pragma once
// Rows of a spreadsheet export (RFC 4180, UTF-8, an optional byte-order
// mark). A malformed row is skipped and named by its line, and the rest is
// still read: one stray quote must not cost every other row. One pass over
// the text, at most one step back (see the .cpp).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

struct CsvRow {
    std::vector<std::string> cells;
    std::size_t line = 0;  // where the row starts, counting from 1
};

struct CsvProblem {
    std::size_t line = 0;
    std::string what;  // "stray quote", "unclosed quote"
};

void parseCsvRows(std::string_view text, std::vector<CsvRow>& rows, std::vector<CsvProblem>& skipped);

}  // namespace pd
