#pragma once
// Subtitles are drawn from the dialogue lines, whose stored wording keeps
// its stray punctuation (",,", ",.", "..") as the lines were written; what
// the player reads is tidied.

#include <string>
#include <string_view>

namespace pd {

// Each run of punctuation becomes one mark: "!" and "?" as written, else a
// full stop over a comma; a run that opens with a comma or full stop takes
// no space before it. A comma or full stop is followed by a space before a
// word, a comma ending the line becomes a full stop, and the line starts
// with a capital.
std::string tidySubtitle(std::string_view line);

}  // namespace pd
