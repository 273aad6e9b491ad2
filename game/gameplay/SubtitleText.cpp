/*
 * Builds the tidied line in one pass, copying ordinary characters and collapsing each run of
 * marks, then capitalizes the first character that is not a space.
 */
#include "game/gameplay/SubtitleText.h"

#include <cctype>

namespace pd {

namespace {
bool isMark(char c) { return c == ',' || c == '.' || c == '!' || c == '?'; }
// Bytes from 0x80 up belong to multi-byte UTF-8 characters, so accented words also get their
// space.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80; }
}  // namespace

std::string tidySubtitle(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 4);
    std::size_t i = 0;
    while (i < line.size()) {
        if (!isMark(line[i])) {
            out.push_back(line[i++]);
            continue;
        }
        // "worry ,," reads "worry,"; a space before "!" or "?" is the French way and stays.
        if (line[i] == ',' || line[i] == '.')
            while (!out.empty() && out.back() == ' ') out.pop_back();
        std::size_t end = i;
        std::string loud;  // "!" and "?" as written
        bool stop = false;
        while (end < line.size() && isMark(line[end])) {
            if (line[end] == '.') stop = true;
            else if (line[end] != ',') loud.push_back(line[end]);
            ++end;
        }
        const bool last = end == line.size();
        // "Wait..what" becomes "Wait. what", and "no ,," at the end becomes "No.". In "?!.." the
        // loud marks win, giving "?!". The comma in "3,5" gets no space, because a digit follows.
        if (!loud.empty()) out += loud;
        else if (stop || last) out.push_back('.');
        else out.push_back(',');
        if (!last && isLetter(line[end])) out.push_back(' ');
        i = end;
    }
    for (char& c : out) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        break;
    }
    return out;
}

}  // namespace pd
